/*
** Model utilities, probe section: the probe model file of the three model
** types (typed-file kinds 27, 80 and 81), a JSON document of our own
** described in docs/probe-model-file.md.  The writer writes the model
** straight into the text; the reader walks the text once, checking every
** member, and refuses the whole file on the first fault with one error
** print naming the file and the reason, leaving an empty model.
*/
#include <stdio.h>
#include <string.h>

#include <climits>
#include <string>
#include <unordered_set>

#include "yarutl_json.h"
#include "yarutl_net_internal.h"
#include "yarutl_probe.h"

using namespace yarjson;

namespace yarprobe {
// The reader gives the new record the id found in the text, and passes that id to id_seen once the
// probe is complete.
PbT_Probe *probe_read_alloc();
void id_seen(int id);
}

static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-probe-model";
static const int kVersion = 1;

namespace {

void pair_out(Json_Out &out, const short xy[2]) {
    out.begin_array();
    out.int_value(xy[0]);
    out.int_value(xy[1]);
    out.end_array();
}

// The length is checked before the elements are walked, so i cannot run past xy[1]. The bounds
// given to as_int64 are those of a short, so the cast loses nothing.
void pair_in(od::value v, const char *what, short xy[2]) {
    od::array a;
    if (!exact_array(v, 2, a)) bad(std::string(what) + " is not a pair of integers");
    int i = 0;
    for_each_element(
        a, [&](od::value n) { xy[i++] = static_cast<short>(as_int64(n, what, -32768, 32767)); });
}

/* A scroll offset: 0 to 10000 each way. */
void origin_in(od::value v, const char *what, short xy[2]) {
    // Read into a local pair first, so a refused offset leaves the caller's xy as it was. For
    // example [0, 10001] passes pair_in as two shorts but is refused here.
    short in[2];
    pair_in(v, what, in);
    if (in[0] < 0 || in[0] > 10000 || in[1] < 0 || in[1] > 10000)
        bad(std::string(what) + " is outside 0 to 10000");
    xy[0] = in[0];
    xy[1] = in[1];
}

// Members go out in byte order of their names, at the top level and in each probe. The reader does
// not depend on that order, but it does have to cope with "type" coming after "probes" and
// "object".
void model_out(Json_Out &out, PbT_Model *m) {
    out.begin_object();
    out.str_member("format", kFormat);
    out.key("net_origin");
    pair_out(out, m->net_origin);
    out.str_member("network", m->own_network.name);
    out.key("node_origin");
    pair_out(out, m->node_origin);
    out.key("probe_origin");
    pair_out(out, m->probe_origin);
    out.key("probes");
    out.begin_array();
    for (int i = 0; i < m->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(m->probes->items[i]);
        out.begin_object();
        out.int_member("id", p->id);
        out.key("object");
        attr_object_out(out, p->object);
        short pos[2] = {p->x, p->y};
        out.key("pos");
        pair_out(out, pos);
        out.int_member("type", p->type);
        out.end_object();
    }
    out.end_array();
    out.int_member("type", m->type);
    out.int_member("version", kVersion);
    out.end_object();
}

// Reads one probe in two walks over the same object. The attribute object can only be made once
// the type is known, and in written files "object" comes before "type", so the first walk takes
// id, type and position and the second takes the object.
void probe_in(PbT_Model *m, od::value pv, std::unordered_set<int> &ids) {
    od::object o = as_object(pv);
    static const char *const keys[] = {"id", "type", "pos", "object"};
    Required req(keys);
    int id = 0, type = 0;
    short pos[2] = {0, 0};
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        // The upper bound is one below INT_MAX, so id + 1 still fits in an int.
        if (k == "id") id = static_cast<int>(as_int64(v, "probe id", 0, INT_MAX - 1));
        else if (k == "type")
            type = static_cast<int>(as_int64(v, "probe type", 0, PBC_PROBE_TYPE_COUNT - 1));
        else if (k == "pos") pair_in(v, "probe position", pos);
        else if (k != "object") consume(v);
    });
    req.check();
    // ids is shared by all probes of one read; insert reports false in second when the id is
    // already there.
    if (!ids.insert(id).second) bad("probe id " + std::to_string(id) + " is used twice");
    PbT_Probe *p = yarprobe::probe_read_alloc();
    if (!p) bad("out of memory");
    p->id = id;
    p->type = type;
    p->x = pos[0];
    p->y = pos[1];
    // Until the append succeeds the probe belongs to this function and is freed by hand.
    // Afterwards the model's list holds it, so a fault in the object below needs no freeing here:
    // text_read empties the whole model.
    if (Kel_Ll_Append_Tail(m->probes, p) != 1) {
        pb_probe_dealloc(p);
        bad("out of memory");
    }
    // Rewinds the object for the second walk.
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (k != "object") return;
        // A repeated "object" member would otherwise overwrite the pointer and lose the first
        // object.
        if (p->object) bad("probe " + std::to_string(id) + " has two objects");
        p->object = attr_object_make(p, pb_probe_type_id(type), v);
    });
    // Reached only when the whole probe was accepted, so an id from a probe that failed above is
    // not reported.
    yarprobe::id_seen(id);
}

// Runs as a walk of its own before anything is stored, because the type and version may stand
// after the probes in the text.
void header_check(od::object top, int model_type) {
    static const char *const keys[] = {"format", "version", "type"};
    Required req(keys);
    std::string_view format;
    int version = 0, type = -1;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "format") format = as_str(v, "format");
        else if (k == "version") version = as_int(v, "version");
        else if (k == "type") type = as_int(v, "type");
        else consume(v);
    });
    // Tested before the required members, so a JSON object of some other kind, with no "format" at
    // all, is reported as not being a probe model file rather than as lacking a member.
    if (format != kFormat) bad("not a probe model file");
    req.check();
    // With kVersion at 1, only version 1 passes; 0 and 2 are both refused.
    if (version < 1 || version > kVersion)
        bad("version " + std::to_string(version) + " is not known");
    if (type != model_type)
        bad("a probe model of type " + std::to_string(type) + ", not of type " +
            std::to_string(model_type));
}

// Fills a model that text_read has just emptied. Only "probes" and "network" are required: an
// absent origin keeps the value the fresh model had, and unknown members are skipped.
void model_in(PbT_Model *m, int model_type, Reader &reader) {
    header_check(reader.root("the file is not a JSON object"), model_type);
    od::object top = reader.again();
    static const char *const keys[] = {"probes", "network"};
    Required req(keys);
    std::unordered_set<int> ids;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "probes")
            for_each_element(as_array(v, "probes"), [&](od::value pv) { probe_in(m, pv, ids); });
        else if (k == "network") {
            // The view is not zero-terminated, so the copy below passes its length as the
            // precision. The size test counts the terminating zero, so an accepted name is not
            // cut.
            std::string_view n = as_str(v, "network");
            if (n.empty() || n.size() >= sizeof m->own_network.name)
                bad("the network name is empty or longer than 127 characters");
            snprintf(m->own_network.name, sizeof m->own_network.name, "%.*s",
                     static_cast<int>(n.size()), n.data());
        } else if (k == "net_origin") origin_in(v, "net_origin", m->net_origin);
        else if (k == "node_origin") origin_in(v, "node_origin", m->node_origin);
        else if (k == "probe_origin") origin_in(v, "probe_origin", m->probe_origin);
        else consume(v);
    });
    reader.finish();
    req.check();
    // header_check has already matched the file's type against model_type.
    m->type = model_type;
}

// text is assigned only on success; when writing fails the error is printed and the caller's
// string is left alone.
bool model_text(PbT_Model *model, std::string &text) {
    Json_Out out(' ', 1);
    try {
        model_out(out, model);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Probe model file cannot be written:", model->name, e.what());
        return false;
    }
    out.text() += "\n";
    text = std::move(out.text());
    return true;
}

/* Empties the record into a fresh model, keeping name and lock. */
bool fresh(PbT_Model *model) {
    // Copied out, since the record is about to be freed and initialised again. Name and lock are
    // put back even when the initialisation fails, and only then is its result tested.
    std::string name = model->name;
    int lock = model->lock;
    pb_model_free(model);
    int rc = pb_model_init(model);
    snprintf(model->name, sizeof model->name, "%s", name.c_str());
    model->lock = lock;
    return rc == 1;
}

// Common path of both readers: empty the model, parse, then set the flags. padded goes on to
// Reader; it is true for text from Kel_Tfile_Read_Text and false for a caller's own buffer.
int text_read(PbT_Model *model, int model_type, const char *text, size_t size, const char *source,
              bool padded) {
    if (!model) return -1;
    // An out-of-range type, such as -1, is read as the standard type, and the file's own "type"
    // must then be the standard one too.
    if (model_type < 0 || model_type >= PBC_MODEL_TYPE_COUNT) model_type = PbC_Model_Standard;
    if (!fresh(model)) return -1;
    try {
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(model, model_type, reader);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Probe model file cannot be read:", source ? source : "",
                        e.what());
        // Drops whatever was read before the fault. fresh keeps just the name and lock, so the
        // type has to be set again.
        fresh(model);
        model->type = model_type;
        return -1;
    }
    model->saved = 1;
    model->backed_up = 1;
    model->new_file = 0;
    return 1;
}

} // namespace

extern "C" char *pb_model_file_text(PbT_Model *model, size_t *size_out) {
    std::string text;
    // model_out walks the probe list without testing it, so a model with no list is turned away
    // here.
    if (!model || !model->probes || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

extern "C" int pb_model_file_text_read(PbT_Model *model, int model_type, const char *text,
                                       size_t size, const char *source) {
    return text_read(model, model_type, text, size, source, false);
}

extern "C" int Pb_Model_Read_File(PbT_Model *model, int model_type, const char *name,
                                  int lock_flag) {
    if (!model || !name) return -1;
    std::string chosen = name; /* name may be the model's own name field */
    int kind = pb_model_type_to_tfile_type(model_type);
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, chosen.c_str(), &size);
    if (!text) {
        // A file that cannot be fetched leaves an empty model too, the same outcome as a refused
        // text.
        fresh(model);
        model->type = model_type;
        return -1;
    }
    int rc = text_read(model, model_type, text, size, chosen.c_str(), true);
    // Freed before the result is looked at, so success and failure both release it.
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    // Reached only after a complete read, so a refused file does not get adopted under its name or
    // lock.
    yarnet::model_file_adopt(kind, chosen.c_str(), lock_flag, model->name, sizeof model->name,
                             &model->lock);
    return 1;
}

// Reads with the type the model already has and no lock; the last argument is ignored.
extern "C" int pb_model_read_file(PbT_Model *model, const char *name, int) {
    if (!model) return -1;
    return Pb_Model_Read_File(model, model->type, name, 0);
}

extern "C" int pb_model_write_file(PbT_Model *model) {
    std::string text;
    if (!model || !model->probes || !model_text(model, text)) return -1;
    if (yarnet::model_file_put(pb_model_type_to_tfile_type(model->type), model->name, text,
                               &model->lock) != 1)
        return -1;
    // Cleared only once the file has been put, so a failed write leaves the model marked as it
    // was.
    model->new_file = 0;
    return 1;
}
