/*
** This is the implementation of the traffic file (typed file kind 76,
** docs/traffic-file.md): its writer, and its checked reader, which parses
** the whole document first (simdjson, nesting bounded as the model files
** are) and refuses a file that no manager could hold, leaving the manager
** as it was.
*/
#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "kel.h"
#include "obj.h"
#include "wyt.h"

namespace {

// Turns a traffic manager's data into JSON text and back. file_text walks the sorted locations and
// sources, and write_file hands the finished text to Kel_Tfile_Write. Reading goes from load to
// read_text, which parses the whole text, has traffic_in and elements_in check it and gather it in
// a Read_Traffic, and swaps the result into the manager only when all of it has passed. Locations
// are read before sources, because the ids of sources and destinations are checked against them.
constexpr const char *kFormat = "nme-traffic";
constexpr int kVersion = 1;
constexpr const char *kPackage = "Traffic Data";

namespace dom = simdjson::dom;

/* ------------------------------------------------------------------------
** Writing
*/
void number(std::string &out, double v) {
    // to_chars gives the shortest text that reads back as the same double, so a save and a load
    // keep values exactly: 0.1 is written as 0.1. A finite double takes at most 24 characters, so
    // 32 bytes are enough and r.ec needs no check.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void text(std::string &out, const std::string &s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += (char)c;
        }
    }
    out += '"';
}

/* ------------------------------------------------------------------------
** Reading
*/
[[noreturn]] void bad(const std::string &why) { throw WytT_File_Exception(why); }

// get returns an error code that is 0 on success, so an absent key, a value of another type and a
// look-up in something that is no object all end in the same message.
template <class T> T got(simdjson::simdjson_result<T> r, const char *what) {
    T v;
    if (std::move(r).get(v)) bad(std::string(what) + " is missing or of the wrong type");
    return v;
}

double finite(dom::element e, const char *what) {
    double d;
    if (e.get_double().get(d)) bad(std::string(what) + " is not a number");
    if (!std::isfinite(d)) bad(std::string(what) + " is not finite");
    return d;
}

int id_of(dom::element e, const char *what) {
    int64_t v;
    // A number written with a fraction, even 1.0, fails get_int64. The upper bound keeps the cast
    // to int from changing the value: 2147483648 is refused, not wrapped.
    if (e.get_int64().get(v) || v < 0 || v > 0x7fffffff)
        bad(std::string(what) + " is not an id (an integer from 0)");
    return (int)v;
}

/* What a read builds before it replaces a manager's data. */
struct Read_Traffic {
    std::map<int, std::string> locations;
    std::map<std::string, int> ids;
    // The nested maps show duplicates by id and also sort: the file may list its sources in any
    // order, and read_text can still append them in the id order the manager's arrays need.
    std::map<int, std::map<int, WytT_Data_List>> sources;
};

void elements_in(dom::array a, WytT_Data_List &list, int src, int dst) {
    double last_end = -INFINITY;
    for (dom::element e : a) {
        dom::array q;
        if (e.get_array().get(q) || q.size() != 4)
            bad("an element is not [start, end, bits, packets]");
        double v[4];
        int k = 0;
        for (dom::element x : q) v[k++] = finite(x, "an element's value");
        std::string pair = " (source " + std::to_string(src) + ", destination " +
                           std::to_string(dst) + ")";
        if (!(v[1] > v[0])) bad("an element's end is not after its start" + pair);
        if (v[2] < 0 || v[3] < 0) bad("an element's bits or packets are negative" + pair);
        // Touching intervals pass because an end is exclusive: after [0, 10) a start of 10 is
        // accepted and a start of 9 refused. Checking before append lets the message name the
        // pair.
        if (v[0] < last_end) bad("elements overlap or are out of time order" + pair);
        last_end = v[1];
        list.append(v[0], v[1], v[2], v[3]);
    }
}

void traffic_in(dom::element root, Read_Traffic &r) {
    dom::object top;
    if (root.get_object().get(top)) bad("the file is not a JSON object");
    std::string_view format;
    if (top["format"].get_string().get(format) || format != kFormat)
        bad("not a traffic file");
    int64_t version = 0;
    if (top["version"].get_int64().get(version)) bad("it has no version");
    if (version > kVersion) bad("written by a later release");
    if (version < 1) bad("version " + std::to_string(version) + " is unknown");
    for (dom::element loc : got(top["locations"].get_array(), "locations")) {
        int id = id_of(got(loc["id"], "a location's id"), "a location's id");
        // Copied, because get_string gives a view into the parser's buffers, which are gone once
        // read_text leaves its try block.
        std::string name(got(loc["name"].get_string(), "a location's name"));
        if (!r.locations.emplace(id, name).second)
            bad("two locations have the id " + std::to_string(id));
        if (!r.ids.emplace(name, id).second) bad("two locations are named \"" + name + "\"");
    }
    for (dom::element s : got(top["sources"].get_array(), "sources")) {
        int src = id_of(got(s["id"], "a source's id"), "a source's id");
        if (!r.locations.count(src))
            bad("the source id " + std::to_string(src) + " names no location");
        if (r.sources.count(src)) bad("the source " + std::to_string(src) + " is listed twice");
        // Indexing creates the source, so one with an empty destinations list is kept. The same
        // holds for dests[dst] and a pair without elements.
        auto &dests = r.sources[src];
        for (dom::element d : got(s["destinations"].get_array(), "a source's destinations")) {
            int dst = id_of(got(d["id"], "a destination's id"), "a destination's id");
            if (!r.locations.count(dst))
                bad("the destination id " + std::to_string(dst) + " names no location");
            if (dests.count(dst))
                bad("the destination " + std::to_string(dst) + " of source " +
                    std::to_string(src) + " is listed twice");
            elements_in(got(d["elements"].get_array(), "a destination's elements"), dests[dst],
                        src, dst);
        }
    }
}

} // namespace

/* ========================================================================
** Entries
*/

std::string WytT_Manager::file_text() const {
    std::string out;
    size_t elements = 0;
    for (const Source &s : sources_)
        for (const Destination &d : s.destinations) elements += d.list.elements_.size();
    // An estimate that spares the string repeated growth; a longer text still fits, as the string
    // grows when needed. Two locations and ten elements reserve 256 + 96 + 560 = 912 bytes.
    out.reserve(256 + locations_.size() * 48 + elements * 56);
    out += "{\n \"format\": \"nme-traffic\",\n \"locations\": [";
    bool first = true;
    for (const auto &l : locations_) {
        out += first ? "\n  {\"id\": " : ",\n  {\"id\": ";
        first = false;
        out += std::to_string(l.first);
        out += ", \"name\": ";
        text(out, l.second);
        out += "}";
    }
    // If first is still true, no entry was written and the bracket closes on the same line, giving
    // []. The lists of destinations and elements end the same way.
    out += first ? "],\n \"sources\": [" : "\n ],\n \"sources\": [";
    first = true;
    for (const Source &s : sources_) {
        out += first ? "\n  {\"destinations\": [" : ",\n  {\"destinations\": [";
        first = false;
        bool first_d = true;
        for (const Destination &d : s.destinations) {
            out += first_d ? "\n   {\"elements\": [" : ",\n   {\"elements\": [";
            first_d = false;
            bool first_e = true;
            for (const WytT_Data_Element &e : d.list.elements_) {
                out += first_e ? "\n    [" : ",\n    [";
                first_e = false;
                number(out, e.start_);
                out += ", ";
                number(out, e.end_);
                out += ", ";
                number(out, e.bits_);
                out += ", ";
                number(out, e.packets_);
                out += "]";
            }
            out += first_e ? "], \"id\": " : "\n   ], \"id\": ";
            out += std::to_string(d.id);
            out += "}";
        }
        out += first_d ? "], \"id\": " : "\n  ], \"id\": ";
        out += std::to_string(s.id);
        out += "}";
    }
    out += first ? "],\n \"version\": " : "\n ],\n \"version\": ";
    out += std::to_string(kVersion);
    out += "\n}\n";
    return out;
}

void WytT_Manager::read_text(const char *text_in, size_t size, const char *source) {
    Read_Traffic r;
    std::vector<Source> sources;
    try {
        if (!text_in) bad("no text");
        dom::parser parser;
        // Called by hand to set the nesting limit that parse then keeps to; it reports failure by
        // an error code.
        if (parser.allocate(size + 1, OBJC_JSON_DEPTH_MAX)) bad("memory ran out");
        dom::element root;
        // simdjson may read a little past the end of its input, so the text is copied into a
        // string with padding behind it.
        simdjson::padded_string padded(text_in, size);
        auto err = parser.parse(padded).get(root);
        if (err == simdjson::DEPTH_ERROR) bad("nested too deeply");
        if (err) bad(std::string("malformed JSON: ") + simdjson::error_message(err));
        traffic_in(root, r);
        /* The pairs come out of the maps in id order: appended. */
        sources.reserve(r.sources.size());
        for (auto &s : r.sources) {
            sources.push_back(Source{s.first, {}});
            std::vector<Destination> &to = sources.back().destinations;
            to.reserve(s.second.size());
            for (auto &d : s.second) to.push_back(Destination{d.first, std::move(d.second)});
        }
    } catch (const std::bad_alloc &) {
        Kel_Error_Print(2, kPackage, "Traffic file cannot be read:", source ? source : "",
                        "memory ran out");
        throw WytT_Mem_Exception("memory ran out");
    } catch (const WytT_File_Exception &e) {
        Kel_Error_Print(2, kPackage, "Traffic file cannot be read:", source ? source : "",
                        e.what());
        throw;
    }
    // Nothing was changed in the manager before this point, and these swaps do not throw, so a
    // read succeeds whole or not at all. The old data are freed with r and sources on return.
    locations_.swap(r.locations);
    location_ids_.swap(r.ids);
    sources_.swap(sources);
    next_id_ = locations_.empty() ? 0 : locations_.rbegin()->first + 1;
    need_saving_ = false;
}

WytT_Manager::WytT_Manager(const char *base_name) { load(base_name); }

void WytT_Manager::load(const char *name) {
    std::string shown = std::string(name ? name : "") + Kel_Tfile_Suffix(WYTC_TRAFFIC_FILE_KIND);
    /* A missing file is no fault to print: a scenario has none until its
    ** traffic is first saved. */
    if (!name || Kel_Valid_Name(name) != 1 ||
        Kel_Tfile_Exists(WYTC_TRAFFIC_FILE_KIND, name) != 1)
        throw WytT_File_Exception("there is no traffic file " + shown);
    size_t size = 0;
    char *text_block = Kel_Tfile_Read_Text(WYTC_TRAFFIC_FILE_KIND, name, &size);
    if (!text_block) throw WytT_File_Exception("the traffic file " + shown + " cannot be read");
    try {
        read_text(text_block, size, shown.c_str());
    } catch (...) {
        // The block is this method's to free on both ways out; the exception then goes on
        // unchanged.
        Kel_Free_Memory(text_block);
        throw;
    }
    Kel_Free_Memory(text_block);
    // Set last, so that a failed load keeps the earlier attachment.
    file_ = name;
}

void WytT_Manager::write_file(const char *name) const {
    std::string t;
    try {
        // The whole text is made before the file is touched, so running out of memory here leaves
        // the file on disk alone.
        t = file_text();
    } catch (const std::bad_alloc &) {
        throw WytT_Mem_Exception("memory ran out");
    }
    int lock = 0; /* traffic files take no lock */
    if (Kel_Tfile_Write(WYTC_TRAFFIC_FILE_KIND, name, t.data(), t.size(), &lock) != 1)
        throw WytT_File_Exception(std::string("the traffic file ") + name +
                                  " cannot be written");
}
