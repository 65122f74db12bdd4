/*
** Model utilities, external system section: the records of an external
** system definition and its file (typed-file kind 57), a JSON document of
** our own described in docs/esd-model-file.md.
**
** The reader never trusts the file: every member is checked for its JSON
** type and range, and the geometry the editor relies on is checked as a
** whole (chip size at least one port each way, every port on its side
** within the chip's size, no two ports on one cell, port names unique and
** without '.', the picture within 16-bit canvas coordinates).  Any fault
** ends the read with one error print naming the file and the reason,
** leaving the model empty.
*/
#include <stdio.h>
#include <string.h>

#include <climits>
#include <set>
#include <string>
#include <unordered_set>

#include "yarutl_esd.h"
#include "yarutl_ids.h"
#include "yarutl_json.h"
#include "yarutl_net_internal.h"

using namespace yarjson;

// Converts external system definitions between records in memory and JSON text. Writing goes from
// model_out through model_text to a text block or a file. Reading always passes through
// model_text_read, which empties the model, lets model_in fill it and check it as a whole, and
// empties it again when anything throws. The readers signal faults by exceptions, which are caught
// there, so half-built records must already hang on the model when a later step throws.
static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-esd-model";
static const int kVersion = 1;

/* ========================================================================
** Records
*/
extern "C" void esd_display_options_default(EsdT_Display_Options *o) {
    if (o) *o = EsdT_Display_Options{18, 6, 36, 1, 24};
}

extern "C" int esd_attr_int(ObjT_Object *obj, const char *name) {
    int v = 0;
    // A failed get gives 0 as well, so a caller cannot tell a missing attribute from one that
    // holds 0.
    if (!obj || obj_attr_get(nullptr, obj, name, &v) != 1) return 0;
    return v;
}

extern "C" void esd_attr_text(ObjT_Object *obj, const char *name, char *text) {
    // Emptied first, so a null object leaves "" in the buffer. The buffer must not be null;
    // str_attr gives it OBJC_TEXT_SIZE bytes.
    text[0] = '\0';
    if (obj) obj_attr_get(nullptr, obj, name, text);
}

extern "C" int esd_model_init(EsdT_Model *model) {
    if (!model) return -1;
    // Lists already present are kept with their contents and only missing ones are made, so both
    // pointers must be null or valid before the call. The id counter restarts at 0 in any case.
    if (!model->ports) model->ports = Kel_Ll_Create();
    if (!model->comments) model->comments = Kel_Textlist_Create();
    model->next_port_id = 0;
    model->chip_selected = 0;
    return model->ports && model->comments ? 1 : -1;
}

extern "C" void esd_model_free(EsdT_Model *model) {
    if (!model) return;
    for (int i = 0; model->ports && i < model->ports->count; i++)
        esd_port_free(static_cast<EsdT_Port *>(model->ports->items[i]));
    // Each pointer is set to null after its release, so the model can be initialised and filled
    // again. The name, the chip position and the display options are left alone; model_text_read
    // relies on this for the options.
    Kel_Ll_Destroy(model->ports);
    model->ports = nullptr;
    Kel_Textlist_Destroy(model->comments);
    model->comments = nullptr;
    obj_object_destroy(model->attr_obj);
    model->attr_obj = nullptr;
    model->next_port_id = 0;
    model->chip_selected = 0;
}

extern "C" EsdT_Port *esd_port_alloc(EsdT_Model *model) {
    // The id is checked before the allocation, so a refused id uses up neither memory nor a
    // number. Without a model the id stays 0 for the caller to set. The port is not put on the
    // model's list here.
    if (model && yar_object_id_check(model->next_port_id, "esd_port_alloc:") != 1) return nullptr;
    auto *p = static_cast<EsdT_Port *>(Kel_Alloc_Memory(sizeof(EsdT_Port)));
    if (!p) return nullptr;
    memset(p, 0, sizeof *p);
    if (model) p->id = model->next_port_id++;
    return p;
}

// Releases the record alone. It is for a port whose attribute object is absent or belongs to
// another record; esd_port_free releases both.
extern "C" void esd_port_dealloc(EsdT_Port *port) { Kel_Free_Memory(port); }

extern "C" void esd_port_free(EsdT_Port *port) {
    if (!port) return;
    obj_object_destroy(port->attr_obj);
    Kel_Free_Memory(port);
}

extern "C" void esd_port_copy(EsdT_Port *dest, const EsdT_Port *src) {
    // A plain record copy: the id and the attribute object pointer come along, so both ports then
    // refer to one object and only one of them may free it. An object dest held before is not
    // released.
    if (dest && src) *dest = *src;
}

/* ========================================================================
** The file
*/
namespace {

int int_attr(ObjT_Object *obj, const char *name) { return esd_attr_int(obj, name); }

std::string str_attr(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE];
    esd_attr_text(obj, name, text);
    return text;
}

// Members are written in alphabetical order at each level built here. Values that can be derived,
// such as the grid unit, the colours and the drawn direction, are not written; the reader works
// them out again. The port list must exist, which the callers test.
void model_out(Json_Out &out, EsdT_Model *m) {
    const EsdT_Display_Options &d = m->display_options;
    out.begin_object();
    out.key("chip");
    out.begin_array();
    out.int_value(m->chip_x);
    out.int_value(m->chip_y);
    out.end_array();
    out.key("comments");
    text_list_out(out, m->comments);
    out.key("display_options");
    out.begin_object();
    out.int_member("footprint", d.port_footprint);
    out.int_member("length", d.port_length);
    out.int_member("show_names", d.show_names);
    out.int_member("spacing", d.port_spacing);
    out.end_object();
    out.str_member("format", kFormat);
    // Saved so that the number of a deleted port is not handed out again after a reload, even when
    // it was the highest.
    out.int_member("next_port_id", m->next_port_id);
    out.key("object");
    attr_object_out(out, m->attr_obj);
    out.key("ports");
    out.begin_array();
    for (int i = 0; i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        out.begin_object();
        out.int_member("id", p->id);
        out.key("object");
        attr_object_out(out, p->attr_obj);
        out.int_member("offset", p->offset);
        out.int_member("side", p->side);
        out.end_object();
    }
    out.end_array();
    out.int_member("version", kVersion);
    out.end_object();
}

void options_in(EsdT_Display_Options *d, od::value v) {
    static const char *const keys[] = {"footprint", "spacing", "length", "show_names"};
    Required req(keys);
    for_each_member(as_object(v, "display_options is not an object"),
                    [&](std::string_view k, od::value m) {
                        req.seen(k);
                        if (k == "footprint")
                            d->port_footprint = (int)as_int64(m, "port footprint", 1, 1000);
                        else if (k == "spacing")
                            d->port_spacing = (int)as_int64(m, "port spacing", 0, 1000);
                        else if (k == "length")
                            d->port_length = (int)as_int64(m, "port length", 1, 1000);
                        else if (k == "show_names")
                            d->show_names = (int)as_int64(m, "show_names", 0, 1);
                        else consume(m);
                    });
    req.check();
    // The limits above make the footprint at least 1 and the spacing at least 0, so the grid unit
    // is never 0 and geometry_check can divide by it. A footprint of 18 and a spacing of 6 give
    // 24.
    d->grid_unit = d->port_footprint + d->port_spacing;
}

// Goes through the port's members twice. The first pass collects the numbers, whatever their order
// in the file; the second makes the attribute object, which needs the port record as its owner.
void port_in(EsdT_Model *m, od::value pv, std::unordered_set<int> &ids) {
    od::object o = as_object(pv, "a port is not an object");
    static const char *const keys[] = {"id", "side", "offset", "object"};
    Required req(keys);
    int id = 0, side = 0, offset = 0;
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        // The top value is left out so that model_in can add 1 to the highest id without overflow.
        if (k == "id") id = (int)as_int64(v, "port id", 0, INT_MAX - 1);
        else if (k == "side") side = (int)as_int64(v, "port side", 1, 4);
        else if (k == "offset") offset = (int)as_int64(v, "port offset", 0, 32767);
        else if (k != "object") consume(v);
    });
    req.check();
    if (!ids.insert(id).second) bad("port id " + std::to_string(id) + " is used twice");
    EsdT_Port *p = esd_port_alloc(nullptr); /* the file's id, not one of the counter */
    if (!p) bad("out of memory");
    p->id = id;
    p->side = side;
    p->offset = offset;
    // The port joins the model before its attribute object is made. If that step throws,
    // esd_model_free finds the port on the list; until the append succeeds it has to be released
    // here.
    if (Kel_Ll_Append_Tail(m->ports, p) != 1) {
        esd_port_dealloc(p);
        bad("out of memory");
    }
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (k != "object") return;
        // A second object would overwrite the pointer to the first, which nothing could then free.
        if (p->attr_obj) bad("port " + std::to_string(id) + " has two objects");
        p->attr_obj = attr_object_make(p, ESDC_PORT_OBJ_TYPE, v);
    });
}

/* The geometry the editor keeps, checked on the whole model. */
void geometry_check(EsdT_Model *m) {
    // Runs only after the whole file is read, since the size, the grid and the ports depend on
    // each other and may come in any order.
    int width = int_attr(m->attr_obj, "width"), height = int_attr(m->attr_obj, "height");
    if (width < 1 || height < 1) bad("the chip's width and height must be at least 1");
    const EsdT_Display_Options &d = m->display_options;
    int g = d.grid_unit;
    if (m->chip_x % g != 0 || m->chip_y % g != 0) bad("the chip does not lie on the grid");
    // Computed in long long because the width and height have no upper limit yet, and their
    // product with the grid unit could overflow an int. A chip at 48, 10 cells wide, with grid
    // unit 24 and port length 36 reaches 48 + 240 + 36 + 2 = 326.
    long long right = (long long)m->chip_x + (long long)width * g + d.port_length + 2;
    long long bottom = (long long)m->chip_y + (long long)height * g + d.port_length + 2;
    if (m->chip_x - d.port_length < -32768 || m->chip_y - d.port_length < -32768 || right > 32767 ||
        bottom > 32767)
        bad("the chip does not fit on the canvas");
    std::set<std::string> names;
    std::set<std::pair<int, int>> cells; /* (side, offset) */
    for (int i = 0; i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        std::string name = str_attr(p->attr_obj, "name");
        if (name.find('.') != std::string::npos) bad("port name " + name + " holds a '.'");
        // An empty name counts like any other, so at most one port can be without a name.
        if (!names.insert(name).second) bad("port name " + name + " is used twice");
        int dim = int_attr(p->attr_obj, "dimension");
        if (dim < 0) bad("port " + name + " has a negative dimension");
        // An expanded vector port takes one cell for each element: dimension 4 at offset 3 covers
        // cells 3 to 6 and needs a side of at least 7. Other ports take one cell. Sides 1 and 2
        // are measured along the width, 3 and 4 along the height.
        int cover = dim > 0 && int_attr(p->attr_obj, "expand vector") ? dim : 1;
        int side_len = p->side <= 2 ? width : height;
        if ((long long)p->offset + cover > side_len)
            bad("port " + name + " lies beyond the end of its side");
        // The check above has already limited cover to the side's length, and the canvas check has
        // limited that, so a huge dimension in the file cannot make this loop run away. Cells are
        // kept by side, so equal offsets on different sides do not clash.
        for (int k = 0; k < cover; k++)
            if (!cells.insert({p->side, p->offset + k}).second)
                bad("port " + name + " lies on the place of another port");
    }
}

void model_in(EsdT_Model *m, Reader &reader) {
    // The format and version are settled in a pass of their own, then the members are read from
    // the top again, so a file of another kind is refused before the model is filled.
    header_check(reader.root("the file is not a JSON object"), kFormat, kVersion,
                 "not an external system definition file");
    od::object top = reader.again();
    // Comments and next_port_id are not required: without them the comment list stays empty and
    // the counter comes from the ports alone.
    static const char *const keys[] = {"chip", "display_options", "object", "ports"};
    Required req(keys);
    std::unordered_set<int> ids;
    int next_id = 0, highest = -1;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "chip") {
            od::array a;
            // Exactly two elements are demanded before the loop, which writes into xy without
            // testing the index.
            if (!exact_array(v, 2, a)) bad("chip is not a point");
            short xy[2];
            int i = 0;
            for_each_element(a, [&](od::value n) {
                xy[i++] = (short)as_int64(n, "chip position", -32768, 32767);
            });
            m->chip_x = xy[0];
            m->chip_y = xy[1];
        } else if (k == "comments") {
            text_list_in(v, "comments", m->comments);
        } else if (k == "display_options") {
            options_in(&m->display_options, v);
        } else if (k == "next_port_id") {
            next_id = (int)as_int64(v, "next_port_id", 0, INT_MAX);
        } else if (k == "object") {
            if (m->attr_obj) bad("member \"object\" is given twice");
            m->attr_obj = attr_object_make(m, ESDC_MODEL_OBJ_TYPE, v);
        } else if (k == "ports") {
            for_each_element(as_array(v, "ports"), [&](od::value pv) { port_in(m, pv, ids); });
        } else {
            consume(v);
        }
    });
    reader.finish();
    // Must come before geometry_check, which uses the attribute object and the grid unit taken
    // from these members.
    req.check();
    for (int id : ids) highest = id > highest ? id : highest;
    // The counter always ends above every id in use, even if the file gives it too low: ids 0 and
    // 4 with a stored 3 give 5, and with a stored 9 give 9. Without ports, highest is -1 and a
    // missing counter gives 0.
    m->next_port_id = next_id > highest + 1 ? next_id : highest + 1;
    geometry_check(m);
    // The colours and directions held in the records are copies of attributes, refreshed here
    // because the file holds only the attributes.
    m->color = int_attr(m->attr_obj, "color");
    for (int i = 0; i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        p->color = int_attr(p->attr_obj, "color");
        p->drawn_direction = int_attr(p->attr_obj, "direction");
    }
}

bool model_text(EsdT_Model *model, std::string &text) {
    Json_Out out(' ', 1);
    try {
        model_out(out, model);
    } catch (const std::exception &e) { /* memory */
        Kel_Error_Print(2, kProgram, "External system definition cannot be written:", model->name,
                        e.what());
        return false;
    }
    out.text() += "\n";
    text = std::move(out.text());
    return true;
}

int model_text_read(EsdT_Model *model, const char *text, size_t size, const char *source,
                    bool padded) {
    if (!model) return -1;
    esd_model_free(model);
    // options_in writes straight into the model's display options, so a read that fails halfway
    // would leave them mixed. They are kept here and put back in the handler.
    EsdT_Display_Options kept = model->display_options;
    if (esd_model_init(model) != 1) return -1;
    try {
        // A null text is thrown like any other fault, so it gets the same error print and
        // clean-up.
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(model, reader);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram,
                        "External system definition cannot be read:", source ? source : "",
                        e.what());
        esd_model_free(model);
        model->display_options = kept;
        return -1;
    }
    return 1;
}

} // namespace

extern "C" char *esd_model_file_text(EsdT_Model *model, size_t *size_out) {
    std::string text;
    if (!model || !model->ports || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

extern "C" int esd_model_file_text_read(EsdT_Model *model, const char *text, size_t size,
                                        const char *source) {
    // The caller's text is passed as not padded, unlike the block that esd_model_read_file
    // receives.
    return model_text_read(model, text, size, source, false);
}

extern "C" int esd_model_read_file(EsdT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    return yarnet::model_file_read(
        ESDC_MODEL_FILE_KIND, name, lock_flag, model->name, sizeof model->name, &model->locked,
        [&](const char *text, size_t size) { /* a padded block */
                                             // Faults are reported under the name asked for, not
                                             // under model->name, which is handed to
                                             // model_file_read as a buffer.
                                             return model_text_read(model, text, size, name, true);
        },
        [&] { esd_model_free(model); });
}

extern "C" int esd_model_write_file(EsdT_Model *model) {
    std::string text;
    // The text is complete before the file step starts, so a model that cannot be turned into text
    // never reaches model_file_put.
    if (!model || !model->ports || !model_text(model, text)) return -1;
    return yarnet::model_file_put(ESDC_MODEL_FILE_KIND, model->name, text, &model->locked);
}
