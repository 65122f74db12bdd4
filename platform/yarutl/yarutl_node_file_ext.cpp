/*
** Model utilities, node section: the node editor's part of the node model
** file, "editor" (docs/node-model-file.md, version 3): the promoted
** statistics, the core assignments, the interface descriptions and the
** self-description
** (a core and ordered, named port sets).  Every member is checked for its
** JSON type; a fault throws with the reason and the reader of the whole
** file reports it.
*/
#include "yarutl_node_file_ext.h"

#include <string.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "yarutl_mdata.h"
#include "yarutl_node.h"
#include "yarutl_node_edit.h"
#include "yarutl_stat.h"

using json = nlohmann::json;

namespace {

// Every fault in the reading code ends here, so a caller has one exception type with one reason
// text to handle. The noreturn mark lets code after a failed check go on without a return of its
// own.
[[noreturn]] void bad(const std::string &why) { throw std::runtime_error(why); }

// The result points into j, so it holds only while j lives unchanged. A member that is present
// with the value null still gives a pointer, not nullptr. The object check also covers list
// elements: a number inside "promoted_stats" is refused at its first member look-up.
const json *optional(const json &j, const char *key) {
    if (!j.is_object()) bad("an object was expected in the editor part");
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Gives back the same reference, so a range-for can check and walk the array in one expression
// without copying it.
const json &array_of(const json &j, const char *what) {
    if (!j.is_array()) bad(std::string(what) + " is not an array");
    return j;
}

// A null text and an empty one stay apart in the file: null is written as JSON null, "" as an
// empty string.
json text_out(const char *t) { return t ? json(t) : json(nullptr); }

/* A text member into a record's text field (null or absent: null). */
void text_in(const json &j, const char *key, char **field) {
    const json *v = optional(j, key);
    // An absent or null member leaves the field as the record's create function made it.
    if (!v || v->is_null()) return;
    if (!v->is_string()) bad(std::string(key) + " is not a text");
    if (Yar_Text_Set(field, v->get_ref<const std::string &>().c_str()) != 1) bad("out of memory");
}

// The value of an integer member within lo to hi, both included. Unlike text_in, a present null is
// refused, and so is 2.0, which JSON holds as a float.
int int_in(const json &j, const char *key, int lo, int hi) {
    const json *v = optional(j, key);
    // The value for an absent member is 0 when the range spans it, else the lower bound:
    // "priority" (INT32_MIN to INT32_MAX) gives 0, "comparator" gives SelfdescC_Equals.
    if (!v) return lo < 0 && hi > 0 ? 0 : lo;
    if (!v->is_number_integer()) bad(std::string(key) + " is not an integer");
    // Compared in the wider type before the cast, so 4294967296 is refused instead of being cut to
    // 0.
    long long n = v->get<long long>();
    if (n < lo || n > hi) bad(std::string(key) + " is out of range");
    return static_cast<int>(n);
}

// A null list is written as an empty array, so the member is present in either case.
json lines_out(const KelT_Textlist *list) {
    json a = json::array();
    for (int i = 0; list && i < list->count; i++) a.push_back(Kel_Textlist_Line_Get(list, i));
    return a;
}

// Lines are added behind those the list already has; a fault at the third line leaves the first
// two in it.
void lines_in(const json &a, const char *what, KelT_Textlist *list) {
    for (const json &line : array_of(a, what)) {
        if (!line.is_string()) bad(std::string(what) + " holds a line that is not a text");
        if (Kel_Textlist_Append(list, line.get_ref<const std::string &>().c_str()) != 1)
            bad("out of memory");
    }
}

/* The JSON of a list the object library wrote (null: out of memory). */
json obj_list_out(char *text) {
    if (!text) bad("out of memory");
    // Parsed with exceptions off, so a parse error cannot throw past the freeing of text, which
    // this function owns.
    json j = json::parse(text, nullptr, false);
    Kel_Free_Memory(text);
    return j;
}

/* ------------------------------------------------------------------------
** Promoted statistics
*/
json stats_out(const KelT_Ll_Desc *list) {
    // The array keeps the list's order, and stats_in appends in array order, so the order survives
    // a round trip.
    json a = json::array();
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<const StatT_Intf_Desc *>(list->items[i]);
        a.push_back({{"orig_name", text_out(d->orig_name)},
                     {"prom_name", text_out(d->prom_name)},
                     {"override_desc", d->override_desc},
                     {"prom_desc", lines_out(d->prom_desc_tl)},
                     {"prom_group", text_out(d->prom_group)},
                     {"orig_group", text_out(d->orig_group)},
                     {"capture_mode", text_out(d->capture_mode)},
                     {"draw_style", text_out(d->draw_style)}});
    }
    return a;
}

void stats_in(const json &a, KelT_Ll_Desc *list) {
    for (const json &j : array_of(a, "promoted_stats")) {
        StatT_Intf_Desc *d = Stat_Intf_Desc_Create();
        // The record joins the list before its members are read. A member refused later then
        // leaves it owned by the list, and only a record that was not appended has to be destroyed
        // here.
        if (!d || Kel_Ll_Append_Tail(list, d) != 1) {
            Stat_Intf_Desc_Destroy(d);
            bad("out of memory");
        }
        text_in(j, "orig_name", &d->orig_name);
        text_in(j, "prom_name", &d->prom_name);
        d->override_desc = int_in(j, "override_desc", 0, 1);
        // Absent is accepted and leaves the description empty as created, but a present null is
        // refused, since lines_in takes only an array.
        if (const json *lines = optional(j, "prom_desc"))
            lines_in(*lines, "prom_desc", d->prom_desc_tl);
        text_in(j, "prom_group", &d->prom_group);
        text_in(j, "orig_group", &d->orig_group);
        text_in(j, "capture_mode", &d->capture_mode);
        text_in(j, "draw_style", &d->draw_style);
    }
}

/* ------------------------------------------------------------------------
** Self-description
*/
json base_out_impl(const SelfdescT_Base *b) {
    // Both arrays start empty and the loops test b and its lists, so a null b gives priority 0
    // with two empty arrays, a form base_in_impl reads back.
    json reqs = json::array(), assgns = json::array();
    for (int i = 0; b && b->reqs && i < b->reqs->count; i++) {
        auto *r = static_cast<const SelfdescT_Req *>(b->reqs->items[i]);
        reqs.push_back({{"name", text_out(r->name)},
                        {"comparator", r->comparator},
                        {"value", text_out(r->value)}});
    }
    for (int i = 0; b && b->assgns && i < b->assgns->count; i++) {
        auto *a = static_cast<const SelfdescT_Assgn *>(b->assgns->items[i]);
        assgns.push_back(
            {{"name", text_out(a->name)}, {"type", a->type}, {"value", text_out(a->value)}});
    }
    // nlohmann/json makes an object of a braced list only when each element is a pair that starts
    // with a string; adding an element of another shape would turn the result into an array.
    return {{"priority", b ? b->priority : 0}, {"reqs", reqs}, {"assgns", assgns}};
}

// Fills a base that already exists with its two lists. Members may be missing, but a wrong type
// throws, and the records appended so far stay in b for its owner to free.
void base_in_impl(const json &j, SelfdescT_Base *b) {
    if (!j.is_object()) bad("a self-description base is not an object");
    b->priority = int_in(j, "priority", INT32_MIN, INT32_MAX);
    if (const json *reqs = optional(j, "reqs")) {
        for (const json &rj : array_of(*reqs, "reqs")) {
            SelfdescT_Req *r = selfdesc_base_req_create();
            // As in stats_in, appending first hands the record to the list, so the reads below
            // need no clean-up.
            if (!r || Kel_Ll_Append_Tail(b->reqs, r) != 1) {
                selfdesc_base_req_destroy(r);
                bad("out of memory");
            }
            text_in(rj, "name", &r->name);
            // The two constants serve as the lowest and highest accepted values; a comparator
            // numbered above SelfdescC_Contains would be written by base_out_impl but refused
            // here.
            r->comparator = int_in(rj, "comparator", SelfdescC_Equals, SelfdescC_Contains);
            text_in(rj, "value", &r->value);
        }
    }
    if (const json *assgns = optional(j, "assgns")) {
        for (const json &aj : array_of(*assgns, "assgns")) {
            SelfdescT_Assgn *a = selfdesc_base_assgn_create();
            if (!a || Kel_Ll_Append_Tail(b->assgns, a) != 1) {
                selfdesc_base_assgn_destroy(a);
                bad("out of memory");
            }
            text_in(aj, "name", &a->name);
            // Bounded like the comparator; an absent type reads as SelfdescC_Constant.
            a->type = int_in(aj, "type", SelfdescC_Constant, SelfdescC_Characteristic);
            text_in(aj, "value", &a->value);
        }
    }
}

/* A port set's name for readers that know no more of a port set: its
** transmitter and receiver names joined by " / ". */
std::string portgroup_name(const NdT_Selfdesc_Portgroup *g) {
    // Null names become "" because a std::string must not be built from a null pointer. "tx" and
    // "rx" give "tx / rx"; with no receiver name the result is "tx / ".
    return std::string(g->xmit_name ? g->xmit_name : "") + " / " + (g->rcv_name ? g->rcv_name : "");
}

json selfdesc_out(const NdT_Selfdesc *s) {
    // Null is written as JSON null, which selfdesc_in turns back into a null pointer, so a model
    // without a self-description stays different from one with an empty one.
    if (!s) return nullptr;
    json sets = json::array();
    for (int i = 0; s->portgroups && i < s->portgroups->count; i++) {
        auto *g = static_cast<const NdT_Selfdesc_Portgroup *>(s->portgroups->items[i]);
        // The "name" is derived from the two names after it. When "xmit_name" is present,
        // selfdesc_in requires "name" to be a string but does not use its content.
        sets.push_back({{"name", portgroup_name(g)},
                        {"xmit_name", text_out(g->xmit_name)},
                        {"rcv_name", text_out(g->rcv_name)},
                        {"from", g->from},
                        {"to", g->to},
                        {"padding", g->padding},
                        {"base", base_out_impl(g->selfdesc)}});
    }
    return {{"core", base_out_impl(s->core)}, {"port_sets", sets}};
}

// Builds a new self-description that the caller owns. Nothing outside sees it until it is
// complete, so a fault never leaves a half-read one behind.
NdT_Selfdesc *selfdesc_in(const json &j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) bad("the self-description is not an object");
    NdT_Selfdesc *s = Nd_Selfdesc_Create();
    if (!s) bad("out of memory");
    try {
        // An absent "core" leaves the core as Nd_Selfdesc_Create made it.
        if (const json *core = optional(j, "core")) base_in_impl(*core, s->core);
        if (const json *sets = optional(j, "port_sets")) {
            for (const json &pj : array_of(*sets, "port_sets")) {
                const json *name = optional(pj, "name");
                // Checked before the port set is created, so there is nothing to free when it
                // throws.
                if (!name || !name->is_string()) bad("a port set has no name");
                NdT_Selfdesc_Portgroup *g = nd_selfdesc_portgroup_create();
                if (!g || Kel_Ll_Append_Tail(s->portgroups, g) != 1) {
                    nd_selfdesc_portgroup_destroy(g);
                    bad("out of memory");
                }
                /* A port set written before the names and range were kept
                ** has its name as the transmitter name. */
                if (optional(pj, "xmit_name")) text_in(pj, "xmit_name", &g->xmit_name);
                else text_in(pj, "name", &g->xmit_name);
                text_in(pj, "rcv_name", &g->rcv_name);
                g->from = int_in(pj, "from", 0, INT32_MAX);
                g->to = int_in(pj, "to", 0, INT32_MAX);
                // Accepts 0 to 11; a 12 refuses the whole self-description.
                g->padding = int_in(pj, "padding", 0, 11);
                if (const json *base = optional(pj, "base")) base_in_impl(*base, g->selfdesc);
            }
        }
    } catch (...) {
        // Port sets already appended hang on s, so destroying s is the only clean-up. The bare
        // throw passes on the original exception with its reason.
        Nd_Selfdesc_Destroy(s);
        throw;
    }
    return s;
}

} // namespace

namespace yarnode {

// The implementations sit in the unnamed namespace; these two wrappers make them reachable from
// other sources.
json selfdesc_base_out(const SelfdescT_Base *b) { return base_out_impl(b); }
void selfdesc_base_in(const json &j, SelfdescT_Base *b) { base_in_impl(j, b); }

std::string editor_part_text(NdT_Model *m) {
    // The object library hands over its lists as JSON text. Parsing that text again nests them as
    // real arrays or objects rather than as strings holding escaped JSON.
    json part{{"promoted_stats", stats_out(m->promoted_stats)},
              {"assignments", obj_list_out(obj_attr_assignlist_text_write(
                                  static_cast<const KelT_Ll_Desc *>(m->assignments)))},
              {"intf_descs", obj_list_out(obj_attr_idlist_text_write(m->intf_descs))},
              {"model_attrs", obj_list_out(obj_attrdlist_text_write(m->model_attrs))},
              {"selfdesc", selfdesc_out(static_cast<const NdT_Selfdesc *>(m->selfdesc))}};
    /* As the rest of the file: a byte that is not UTF-8 is written as
    ** U+FFFD rather than refusing the model. */
    return part.dump(-1, ' ', false, json::error_handler_t::replace);
}

/* A member in one of the object library's list forms, read by read into
** *slot (its list before destroyed), the reason of a refusal with the
** member's name; absent: *slot as it was. */
template <class Slot>
void list_member_in(const json &part, const char *key, Slot **slot,
                    int (*read)(const char *, size_t, KelT_Ll_Desc **, char *),
                    void (*destroy)(KelT_Ll_Desc *)) {
    const json *member = optional(part, key);
    if (!member) return;
    // The library's readers take text, so the parsed member is turned back into text for them.
    std::string text = member->dump();
    KelT_Ll_Desc *list = nullptr;
    // Starts empty, so the message is well formed even when read gives no reason.
    char why[OBJC_TEXT_SIZE] = "";
    // The new list is read in full before the old one is destroyed; a refusal throws here with
    // *slot still holding its valid list.
    if (read(text.data(), text.size(), &list, why) != 1) bad(std::string(key) + ": " + why);
    destroy(static_cast<KelT_Ll_Desc *>(*slot));
    *slot = list;
}

// Members are applied one after another, so a fault in "model_attrs" leaves the statistics and
// assignments already read in the model. The text needs no terminator, as size bounds it.
void editor_part_read(NdT_Model *m, const char *text, size_t size) {
    /* The part stands one level inside the file's top-level object. */
    if (obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX - 1) != 1) bad("the editor part is nested too deeply");
    json part;
    try {
        part = json::parse(text, text + size);
    } catch (const json::exception &) {
        // The library's exception is not a std::runtime_error, so it is translated into the type
        // callers are told to expect.
        bad("the editor part is not JSON");
    }
    if (!part.is_object()) bad("the editor part is not an object");
    if (const json *stats = optional(part, "promoted_stats")) {
        if (!m->promoted_stats && !(m->promoted_stats = Kel_Ll_Create())) bad("out of memory");
        stats_in(*stats, m->promoted_stats);
    }
    list_member_in(part, "assignments", &m->assignments, obj_attr_assignlist_text_read,
                   obj_attr_assignlist_destroy);
    list_member_in(part, "intf_descs", &m->intf_descs, obj_attr_idlist_text_read,
                   obj_attr_idlist_destroy);
    list_member_in(part, "model_attrs", &m->model_attrs, obj_attrdlist_text_read,
                   obj_attrdlist_destroy);
    if (const json *sd = optional(part, "selfdesc")) {
        // Read before the old one is destroyed, so a fault keeps the old one. A null member clears
        // the self-description, while an absent one leaves it alone.
        NdT_Selfdesc *s = selfdesc_in(*sd);
        Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(m->selfdesc));
        m->selfdesc = s;
    }
}

} // namespace yarnode

/* ========================================================================
** The self-description of derived node models (docs/derived-model-file.md)
*/
namespace {

/* The members "selfdesc_inherited" and "selfdesc" of a derived model file
** into the record, the latter read by in (not read when inherited): 1, or
** -1 for a text that is no object or a member of another type. */
template <typename In> int derived_selfdesc_read(ObjT_Deriv_Mod *record, const char *text,
                                                 size_t size, In in) {
    // The callers are C entry points, so refusals come back as -1 and the reasons thrown below are
    // dropped.
    if (!record || !text || obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) != 1) return -1;
    json doc = json::parse(text, text + size, nullptr, false);
    // With exceptions off, a parse error gives a discarded value, which is no object either, so
    // this test covers both cases.
    if (!doc.is_object()) return -1;
    try {
        int inherited = 0;
        // Both a boolean and a number are taken: true and 1 give 1, an absent member gives 0, and
        // 2 is refused.
        if (const json *f = optional(doc, "selfdesc_inherited")) {
            if (f->is_boolean()) inherited = f->get<bool>() ? 1 : 0;
            else inherited = int_in(doc, "selfdesc_inherited", 0, 1);
        }
        void *s = nullptr;
        // When inherited, s stays null even if the file holds a "selfdesc" member, which is then
        // not checked either.
        if (const json *sd = optional(doc, "selfdesc"); sd && !inherited) s = in(*sd);
        // Stored only after everything was read, so a return of -1 leaves the record as it was.
        record->selfdesc_inherited = inherited;
        record->selfdesc = s;
    } catch (const std::exception &) {
        return -1;
    }
    return 1;
}

/* The members of derived_selfdesc_read, the self-description written by out. */
template <typename Out> int derived_selfdesc_write(ObjT_Deriv_Mod *record, char **members_out,
                                                   Out out) {
    if (!record || !members_out) return -1;
    // Written as a JSON boolean, not as the record's integer. An inherited record gives just
    // {"selfdesc_inherited":true}.
    json part = {{"selfdesc_inherited", record->selfdesc_inherited ? true : false}};
    if (!record->selfdesc_inherited) part["selfdesc"] = out(record->selfdesc);
    std::string text = part.dump(-1, ' ', false, json::error_handler_t::replace);
    *members_out = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    // The block, with its closing zero byte, belongs to the caller once 1 is returned.
    if (!*members_out) return -1;
    memcpy(*members_out, text.c_str(), text.size() + 1);
    return 1;
}

} // namespace

// The record holds an untyped pointer, so a record read here must be written by
// Nd_File_Selfdesc_Write; the Selfdesc_File_Base pair would take the pointer for a SelfdescT_Base.
extern "C" int Nd_File_Selfdesc_Read(ObjT_Deriv_Mod *record, const char *text, size_t size) {
    return derived_selfdesc_read(record, text, size,
                                 [](const json &j) -> void * { return selfdesc_in(j); });
}

extern "C" int Nd_File_Selfdesc_Write(ObjT_Deriv_Mod *record, char **members_out) {
    return derived_selfdesc_write(record, members_out, [](const void *s) {
        return selfdesc_out(static_cast<const NdT_Selfdesc *>(s));
    });
}

/* A derived link model's self-description is one base; null is written
** as an empty one. */
extern "C" int Selfdesc_File_Base_Read(ObjT_Deriv_Mod *record, const char *text, size_t size) {
    return derived_selfdesc_read(record, text, size, [](const json &j) -> void * {
        if (j.is_null()) return nullptr;
        SelfdescT_Base *b = Selfdesc_Base_Create();
        if (!b) bad("out of memory");
        // Until it is returned, b is known only to this function, so a fault has to free it here
        // before the exception goes on to become -1.
        try {
            base_in_impl(j, b);
        } catch (...) {
            Selfdesc_Base_Destroy(b);
            throw;
        }
        return b;
    });
}

// A null self-description that is not inherited gives
// {"selfdesc":{"assgns":[],"priority":0,"reqs":[]},"selfdesc_inherited":false}, with the keys in
// the library's sorted order.
extern "C" int Selfdesc_File_Base_Write(ObjT_Deriv_Mod *record, char **members_out) {
    return derived_selfdesc_write(record, members_out, [](const void *s) {
        return base_out_impl(static_cast<const SelfdescT_Base *>(s));
    });
}

// Hands out a self-description separate from the model's own. A model that has none gives a new
// empty one, which sets that case apart from the null returned for a missing name or a model that
// could not be read.
extern "C" void *Nd_Model_Selfdesc_Get(const char *name) {
    NdT_Model *m = nullptr;
    if (!name || nt_node_base_model_read(name, &m) != 1 || !m) return nullptr;
    if (m->selfdesc) return Nd_Selfdesc_Copy(static_cast<const NdT_Selfdesc *>(m->selfdesc));
    return Nd_Selfdesc_Create();
}
