/*
** Model utilities, packet format section: the packet format and field
** records and the packet format file (typed-file kind 64).  The file is a
** JSON document of our own, described in docs/packet-format-file.md; this
** source writes a model straight into that text and reads the text straight
** into a model through the model files' shared JSON writer and readers
** (yarutl_json.h).
**
** The reader never trusts the file: every member is checked for its JSON
** type, every field must lie on the grid, carry a name no other field
** carries and a size the editor could have given it; any fault ends the read
** with one error print naming the file and the reason, leaving the model
** empty.
*/
#include "yarutl_pk.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_set>

#include "yarutl_json.h"
#include "yarutl_net_internal.h"

using namespace yarjson;

// Builds, edits and frees packet format models and carries them to and from JSON text. Reading
// from a file or from memory meets in text_read, which empties the model, lets model_in fill it
// and empties it again if an exception reports a fault; writing goes through model_text in the
// same way. The attributes in each field's object are the source for its size, colour and box
// extent, which the reader derives after the object is loaded. A model owns the fields in its
// list, so a field must be taken out before it is destroyed on its own.
static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-packet-format";
static const int kVersion = 1;

/* ========================================================================
** Records
*/
static ObjT_Object *object_new(int type_id, void *owner) {
    // The object table supplies the attribute definitions for the type; without them, or when
    // creation fails, the result is null. The owner is the record that holds the object.
    AttrT_Def *defs = obj_attr_def_array_get(type_id);
    int count = obj_attr_def_count_get(type_id);
    ObjT_Object *obj = nullptr;
    if (!defs || count <= 0 || obj_object_create(owner, defs, count, &obj) != 1) return nullptr;
    return obj;
}

static void text_of(ObjT_Object *obj, const char *name, char *text) {
    // Cleared first, so a missing object or attribute reads as "". The buffer must hold
    // OBJC_TEXT_SIZE bytes, as the callers here provide.
    text[0] = '\0';
    ObjT_Attr *attr = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, name, &attr) == 1 && attr)
        obj_attr_value_get(nullptr, attr, text);
}

extern "C" void pk_field_gfx_w_h_assign(int size, HuxT_Rect *box) {
    if (!box) return;
    // Only the drawn width is clamped, not the field's size: 16 bits give 80, 2 bits are drawn as
    // 4 and give 20, 200 bits are drawn as 128 and give 640. A negative size is drawn as 32 bits,
    // 160 wide.
    int bits = size < 0 ? 32 : size < 4 ? 4 : size > 128 ? 128 : size;
    box->width = static_cast<short>(bits * PKC_GRID_X);
    box->height = static_cast<short>(PKC_GRID_Y);
}

extern "C" PkT_Field *pk_field_create(void) {
    auto *f = static_cast<PkT_Field *>(Kel_Alloc_Memory(sizeof(PkT_Field)));
    if (!f) return nullptr;
    // Also puts the box at 0, 0 and leaves the field unselected.
    memset(f, 0, sizeof *f);
    f->object = object_new(PKC_FIELD_OBJ_TYPE, f);
    if (!f->object) {
        Kel_Free_Memory(f);
        return nullptr;
    }
    // Preset to the default colour in case the attribute yields nothing. The attribute holds a
    // colour number; the record keeps the toolkit value made from it.
    int color = 42;
    obj_attr_get(nullptr, f->object, "color", &color);
    f->color = Hux_Mid_Color_Get(color);
    f->size = 32;
    pk_field_gfx_w_h_assign(32, &f->box);
    return f;
}

extern "C" PkT_Field *pk_field_copy(const PkT_Field *field) {
    if (!field) return nullptr;
    auto *f = static_cast<PkT_Field *>(Kel_Alloc_Memory(sizeof(PkT_Field)));
    if (!f) return nullptr;
    *f = *field;
    // The structure copy brought over the source's object pointer. It is cleared so that the two
    // fields do not share one object, and the new object gets the copy as its owner.
    f->object = nullptr;
    if (obj_object_copy(field->object, &f->object, f) != 1 || !f->object) {
        Kel_Free_Memory(f);
        return nullptr;
    }
    return f;
}

// Does not unlink the field from a model. One still in a list would be freed a second time by
// fields_free.
extern "C" void pk_field_destroy(PkT_Field *field) {
    if (!field) return;
    obj_object_destroy(field->object);
    Kel_Free_Memory(field);
}

extern "C" int pk_field_type(ObjT_Object *obj) {
    int position = -1;
    if (!obj || obj_attr_get(nullptr, obj, "type", &position) != 1 || position < 0) return 0;
    // The attribute counts from 0 and callers count from 1, which leaves 0 free for "no type":
    // stored position 3 is returned as 4, packet.
    return position + 1;
}

extern "C" void pk_field_name_get(const PkT_Field *field, char *text) {
    text_of(field ? field->object : nullptr, "name", text);
}

// On 1 the model owns the field; on -1 it still belongs to the caller. Names are not compared
// here, only when a file is read.
extern "C" int pk_model_field_add(PkT_Model *model, PkT_Field *field) {
    if (!model || !model->fields || !field) return -1;
    return Kel_Ll_Append_Tail(model->fields, field) == 1 ? 1 : -1;
}

extern "C" int pk_model_field_remove(PkT_Model *model, PkT_Field *field) {
    if (!model || !model->fields || !field) return -1;
    return Kel_Ll_Delete_Element(model->fields, field) == 1 ? 1 : -1;
}

// The flags are ignored. As adding appends at the tail, a field taken out and put back ends up
// last in drawing and report order.
extern "C" int pk_model_field_remove_core(PkT_Model *model, PkT_Field *field, int) {
    return pk_model_field_remove(model, field);
}

extern "C" int pk_model_field_add_core(PkT_Model *model, PkT_Field *field, int) {
    return pk_model_field_add(model, field);
}

// Compares the whole name, case included, in list order.
extern "C" PkT_Field *pk_model_field_lookup(PkT_Model *model, const char *name) {
    if (!model || !model->fields || !name) return nullptr;
    char text[OBJC_TEXT_SIZE];
    for (int i = 0; i < model->fields->count; i++) {
        auto *f = static_cast<PkT_Field *>(model->fields->items[i]);
        pk_field_name_get(f, text);
        if (strcmp(text, name) == 0) return f;
    }
    return nullptr;
}

extern "C" void pksp_hndl_edit_state_destroy(PkT_Conv_Edit_State *state) { Kel_Free_Memory(state); }

// Destroys the fields while the list still holds their pointers, then clears the list but keeps it
// for reuse. The null test serves a model whose creation stopped halfway.
static void fields_free(PkT_Model *model) {
    if (!model->fields) return;
    for (int i = 0; i < model->fields->count; i++)
        pk_field_destroy(static_cast<PkT_Field *>(model->fields->items[i]));
    Kel_Ll_Clear(model->fields);
}

// Replaces the packet object, so pointers to the old one or to any field are dead afterwards, even
// when -1 is returned.
extern "C" int pk_model_empty(PkT_Model *model) {
    if (!model) return -1;
    fields_free(model);
    obj_object_destroy(model->packet);
    model->packet = object_new(PKC_PACKET_OBJ_TYPE, model);
    return model->packet ? 1 : -1;
}

extern "C" PkT_Model *pk_empty_model_create(void) {
    auto *m = static_cast<PkT_Model *>(Kel_Alloc_Memory(sizeof(PkT_Model)));
    if (!m) return nullptr;
    // Makes the pointers null, so that pk_model_destroy can tell what was created if one of the
    // steps below fails.
    memset(m, 0, sizeof *m);
    snprintf(m->name, sizeof m->name, "%s", "unnamed");
    m->fields = Kel_Ll_Create();
    m->conv_dboxes = Kel_Ll_Create();
    m->packet = object_new(PKC_PACKET_OBJ_TYPE, m);
    if (!m->fields || !m->conv_dboxes || !m->packet) {
        pk_model_destroy(m);
        return nullptr;
    }
    m->saved = 1;
    m->backed_up = 1;
    return m;
}

// The fields go before the list that holds them, and the pad records before theirs.
extern "C" void pk_model_destroy(PkT_Model *model) {
    if (!model) return;
    fields_free(model);
    Kel_Ll_Destroy(model->fields);
    for (int i = 0; model->conv_dboxes && i < model->conv_dboxes->count; i++)
        pksp_hndl_edit_state_destroy(static_cast<PkT_Conv_Edit_State *>(model->conv_dboxes->items[i]));
    Kel_Ll_Destroy(model->conv_dboxes);
    obj_object_destroy(model->packet);
    Kel_Free_Memory(model);
}

extern "C" void pk_model_set_name(PkT_Model *model, const char *name) {
    // Cuts a name longer than 127 bytes to fit the field; a null name becomes "". The saved flag
    // is left alone.
    if (model) snprintf(model->name, sizeof model->name, "%s", name ? name : "");
}

/* ========================================================================
** The file
*/
namespace {

// Members are written in alphabetical order, which puts "format" and "version" behind the fields;
// model_in therefore looks for them in a walk of its own. Size, colour and box extent are not
// written separately because field_in derives them from the object, and the selected flag is not
// kept.
void model_out(Json_Out &out, PkT_Model *m) {
    out.begin_object();
    out.key("fields");
    out.begin_array();
    for (int i = 0; i < m->fields->count; i++) {
        auto *f = static_cast<PkT_Field *>(m->fields->items[i]);
        out.begin_object();
        out.key("object");
        attr_object_out(out, f->object);
        out.key("pos");
        out.begin_array();
        out.int_value(f->box.x);
        out.int_value(f->box.y);
        out.end_array();
        out.end_object();
    }
    out.end_array();
    out.str_member("format", kFormat);
    out.str_member("name", m->name);
    out.key("packet");
    attr_object_out(out, m->packet);
    out.int_member("version", kVersion);
    out.end_object();
}

/* The size a field's "size" text gives: 0 or more bits, or -1 for
** "inherited" on a field of type packet (4); anything else is refused. */
int size_of(ObjT_Object *obj, const std::string &name) {
    // "16" gives 16 and "0" gives 0, while "-3" or "12 bits" is refused. The name serves only the
    // error text.
    char text[OBJC_TEXT_SIZE];
    text_of(obj, "size", text);
    if (strcmp(text, "inherited") == 0) {
        if (pk_field_type(obj) != 4)
            bad("field \"" + name + "\" has the size 'inherited' but is not of type packet");
        return -1;
    }
    if (!Kel_Str_Is_Integer_Strict(text) || Kel_Str_To_Int(text) < 0)
        bad("field \"" + name + "\" has the size \"" + text + "\"");
    return Kel_Str_To_Int(text);
}

// The bounds are those of a short, so the cast at the end loses nothing. With step 5, 35 and -10
// pass and 37 is refused with remainder 2; with step 30, 60 passes and 45 does not.
short grid_coord(od::value v, int step, const char *what) {
    long long c = as_int64(v, what, -32768, 32767);
    if (c % step != 0) bad(std::string(what) + " " + std::to_string(c) + " is off the grid");
    return static_cast<short>(c);
}

void field_in(PkT_Model *m, od::value fv, std::unordered_set<std::string> &names) {
    od::object o = as_object(fv, "a field is not an object");
    static const char *const keys[] = {"pos", "object"};
    Required req(keys);
    PkT_Field *f = pk_field_create();
    if (!f) bad("out of memory");
    // The field joins the model before its members are read, so that a fault further down leaves
    // it where text_read's clean-up finds it. If joining fails, nobody owns it yet and it is
    // destroyed here.
    if (pk_model_field_add(m, f) != 1) {
        pk_field_destroy(f);
        bad("out of memory");
    }
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "pos") {
            od::array a;
            if (!exact_array(v, 2, a)) bad("field position is not a point");
            // Counts the elements: the first is x on the 5 grid, the second y on the 30 grid.
            int i = 0;
            for_each_element(a, [&](od::value c) {
                if (i++ == 0) f->box.x = grid_coord(c, PKC_GRID_X, "field x");
                else f->box.y = grid_coord(c, PKC_GRID_Y, "field y");
            });
        } else if (k == "object") {
            attr_object_in(f->object, v);
        } else {
            consume(v);
        }
    });
    // The steps below need the loaded object, and members may come in either order, so they wait
    // until the loop has ended and both members are known to be present.
    req.check();
    char name[OBJC_TEXT_SIZE];
    pk_field_name_get(f, name);
    if (!*name) bad("a field has an empty name");
    if (!names.insert(name).second) bad(std::string("field name \"") + name + "\" is used twice");
    f->size = size_of(f->object, name);
    // Sets width and height only; the position read from "pos" stays.
    pk_field_gfx_w_h_assign(f->size, &f->box);
    int color = 0;
    obj_attr_get(nullptr, f->object, "color", &color);
    f->color = Hux_Mid_Color_Get(color);
}

// Walks the document twice: first for format and version alone, then for the content, so that
// nothing is built from a file of another kind or version. The "name" member is passed over, as
// the model's name comes from the file's name.
void model_in(PkT_Model *m, Reader &reader) {
    od::object top = reader.root("the file is not a JSON object");
    static const char *const head[] = {"format", "version"};
    Required req_head(head);
    std::string_view format;
    int version = 0;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req_head.seen(k);
        if (k == "format") format = as_str(v, "format");
        else if (k == "version") version = as_int(v, "version");
        else consume(v);
    });
    req_head.check();
    if (format != kFormat) bad("not a packet format file");
    // With kVersion 1, version 2 is reported as a later release and version 0 as unknown; only 1
    // goes on.
    if (version > kVersion) bad("written by a later release");
    if (version < 1) bad("version " + std::to_string(version) + " is unknown");
    static const char *const keys[] = {"fields", "packet"};
    Required req(keys);
    // Shared by all calls of field_in, which is how a name used by two fields is noticed.
    std::unordered_set<std::string> names;
    for_each_member(reader.again(), [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "fields")
            for_each_element(as_array(v, "fields"), [&](od::value fv) { field_in(m, fv, names); });
        else if (k == "packet") attr_object_in(m->packet, v);
        else consume(v);
    });
    reader.finish();
    req.check();
}

int text_read(PkT_Model *model, const char *text, size_t size, const char *source, bool padded) {
    if (!model) return -1;
    if (pk_model_empty(model) != 1) return -1;
    try {
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(model, reader);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Packet format file cannot be read:", source ? source : "",
                        e.what());
        // Drops the fields and attributes loaded before the fault. The name and the lock word are
        // not touched.
        pk_model_empty(model);
        return -1;
    }
    // Set only after a complete read, when the model equals its source.
    model->saved = 1;
    model->backed_up = 1;
    return 1;
}

// Exceptions end here, because the callers are extern "C" functions that report by return value.
// The caller's text is assigned only on success.
bool model_text(PkT_Model *model, std::string &text) {
    Json_Out out(' ', 1);
    try {
        model_out(out, model);
    } catch (const std::exception &e) { /* memory */
        Kel_Error_Print(2, kProgram, "Packet format file cannot be written:", model->name,
                        e.what());
        return false;
    }
    out.text() += "\n";
    text = std::move(out.text());
    return true;
}

} // namespace

extern "C" char *pk_model_file_text(PkT_Model *model, size_t *size_out) {
    std::string text;
    if (!model || !model->fields || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

// The caller's block carries no promise of padding, hence the false; pk_model_read_file passes
// true for the block it loaded itself.
extern "C" int pk_model_file_text_read(PkT_Model *model, const char *text, size_t size,
                                       const char *source) {
    return text_read(model, text, size, source, false);
}

extern "C" int pk_model_read_file(PkT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    std::string chosen = name; /* name may be the model's own name field */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(PKC_MODEL_FILE_KIND, chosen.c_str(), &size);
    if (!text) {
        pk_model_empty(model);
        return -1;
    }
    int rc = text_read(model, text, size, chosen.c_str(), true); /* a padded block */
    // Freed before the result is tested, so both outcomes release the block.
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    // Comes only after a successful read: a failed one leaves the model with its earlier name and
    // lock word, though without content.
    yarnet::model_file_adopt(PKC_MODEL_FILE_KIND, chosen.c_str(), lock_flag, model->name,
                             sizeof model->name, &model->lock);
    return 1;
}

// The whole text is built before the file is touched, so running out of memory there leaves the
// file as it was. The saved and backed_up flags are not changed here.
extern "C" int pk_model_write_file(PkT_Model *model) {
    std::string text;
    if (!model || !model->fields || !model_text(model, text)) return -1;
    return yarnet::model_file_put(PKC_MODEL_FILE_KIND, model->name, text, &model->lock) == 1 ? 1
                                                                                           : -1;
}
