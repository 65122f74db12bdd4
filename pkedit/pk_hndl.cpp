/*
** The attribute special handlers of the packet (row 56) and of a field
** (row 57): fill pattern, name, default value and size tests; the size,
** encoding, "set at creation" and conversion order lists; the resets of a
** type change; keeping the conversion orders a permutation; the field box
** kept in step with name, size and colour; and the text pads of the
** conversion method files, one per method.
*/
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "pk_int.h"

namespace {

enum { kInteger = 1, kFloat = 2, kStructure = 3, kPacket = 4, kInformation = 5 };

const char *const kFillPatternError = "Value must be of the form '0x1f', '1fh', or '011111'.";

PkT_Field *field_of(ObjT_Object *obj) {
    return obj ? static_cast<PkT_Field *>(obj_object_owner_get(obj)) : nullptr;
}

std::string text_of(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE] = "";
    ObjT_Attr *attr = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, name, &attr) == 1 && attr)
        obj_attr_value_get(nullptr, attr, text);
    return text;
}

const char *value_text(const ObjT_Attr_Value *val) { return val && val->text ? val->text : ""; }

/* The fill pattern test after leading white space: empty, hexadecimal or
** binary. */
bool fill_pattern_ok(const char *value) {
    while (isspace(static_cast<unsigned char>(*value))) value++;
    return !*value || Kel_Str_Is_Hexidecimal_Strict(value) || Kel_Str_Is_Binary_Strict(value);
}

/* A conversion order as a number.  An empty order has no place among the
** orders 1 to N of the model's N fields: it reads as N + 1, so that giving
** a field its first order moves the later ones up and emptying an order
** moves them down, and the orders stay a permutation. */
int order_of(const std::string &text) {
    if (text.empty()) return (PkI_Model_Ptr ? PkI_Model_Ptr->fields->count : 0) + 1;
    return Kel_Str_To_Int(text.c_str());
}

} // namespace

/* ========================================================================
** The packet's bulk fill pattern
*/
extern "C" int pksp_hndl_fillpat_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fillpat_test");
    if (fill_pattern_ok(value_text(val))) return 1;
    obj_attr_error_string_set(kFillPatternError);
    return -1;
}

extern "C" void pksp_hndl_fillpat_pre_insert(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *) {
}

extern "C" void pksp_hndl_fillpat_post_insert(ObjT_Object *, ObjT_Attr *,
                                              const ObjT_Attr_Value *) {}

/* ========================================================================
** Name
*/
extern "C" int pksp_hndl_fd_name_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fd_name_test");
    const char *name = value_text(val);
    PkT_Field *other = pk_index_field_named(PkI_Model_Ptr, name);
    if (other && other != field_of(obj)) {
        char line[OBJC_TEXT_SIZE + 64];
        snprintf(line, sizeof line, "Field name (%s) already in use.", name);
        obj_attr_error_string_set(line);
        return -1;
    }
    if (!*name) {
        obj_attr_error_string_set("Field name can not be empty.");
        return -1;
    }
    return 1;
}

extern "C" void pksp_hndl_fd_name_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *) {
    pk_field_erase(field_of(obj), &PkI_Org);
}

extern "C" void pksp_hndl_fd_name_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *) {
    pk_field_draw(field_of(obj), &PkI_Org);
}

/* ========================================================================
** Default value
*/
extern "C" int pksp_hndl_fd_def_val_test(ObjT_Object *obj, ObjT_Attr *,
                                         const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fd_def_val_test");
    const char *value = value_text(val);
    if (!*value) return 1;
    switch (pk_field_type(obj)) {
    case kInteger:
    case kFloat:
        if (Kel_Str_Is_Double(value)) return 1;
        obj_attr_error_string_set("Value must be numeric, or empty");
        return -1;
    case kInformation:
        if (fill_pattern_ok(value)) return 1;
        obj_attr_error_string_set(kFillPatternError);
        return -1;
    default:
        obj_attr_error_string_set("Field type does not allow a default value");
        return -1;
    }
}

/* ========================================================================
** Size
*/
extern "C" int pksp_hndl_fd_size_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fd_size_test");
    const char *value = value_text(val);
    bool packet = pk_field_type(obj) == kPacket;
    const char *reason = packet ? "Field size must be 'inherited' or a non-negative number."
                                : "Field size must a non-negative number.";
    int size = 0;
    bool accepted = false;
    if (Kel_Str_Is_Integer_Strict(value)) {
        size = Kel_Str_To_Int(value);
        accepted = size >= 0;
    } else if (strcmp(value, "inherited") == 0) {
        if (packet) {
            size = -1;
            accepted = true;
        } else {
            reason = "Value 'inherited' is only permitted for packet fields.";
        }
    }
    if (!accepted) { /* the box says why; the old value stays */
        Hux_Msg(3, "Value entered for attribute 'size' is invalid.", reason,
                "Original value for 'size' restored.");
        return -1;
    }
    if (PkT_Field *f = field_of(obj)) f->size = size; /* before the value is stored */
    return 1;
}

extern "C" void pksp_hndl_fd_size_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *) {
    pk_field_erase(field_of(obj), &PkI_Org);
}

extern "C" void pksp_hndl_fd_size_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *) {
    PkT_Field *f = field_of(obj);
    if (!f) return;
    pk_field_gfx_w_h_assign(f->size, &f->box);
    pk_field_draw(f, &PkI_Org);
}

extern "C" void pksp_hndl_fd_size_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *tlptr) {
    KEL_FN("pksp_hndl_fd_size_enum");
    if (!tlptr) return;
    for (const char *s : {"0", "4", "8", "16", "32", "64", "128"}) Kel_Textlist_Append(tlptr, s);
    if (pk_field_type(obj) == kPacket) Kel_Textlist_Append(tlptr, "inherited");
    std::string current = text_of(obj, "size");
    if (Kel_Textlist_Line_Find(tlptr, current.c_str()) < 0)
        Kel_Textlist_Insert_Position(tlptr, current.c_str(), 0);
    Kel_Textlist_Append(tlptr, "Edit...");
}

/* ========================================================================
** Encoding, set at creation
*/
extern "C" void pksp_hndl_fd_encoding_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *tlptr) {
    KEL_FN("pksp_hndl_fd_encoding_enum");
    if (!tlptr) return;
    int type = pk_field_type(obj);
    if (type == kInteger)
        for (const char *s : {"signed, big endian", "signed, little endian", "unsigned, big endian",
                              "unsigned, little endian"})
            Kel_Textlist_Append(tlptr, s);
    else if (type == kFloat)
        for (const char *s : {"big endian", "little endian"}) Kel_Textlist_Append(tlptr, s);
    Kel_Textlist_Append(tlptr, "Edit...");
}

extern "C" void pksp_hndl_fd_set_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *tlptr) {
    KEL_FN("pksp_hndl_fd_set_enum");
    if (!tlptr) return;
    Kel_Textlist_Append(tlptr, "unset");
    int type = pk_field_type(obj);
    if (type != kPacket && type != kStructure) Kel_Textlist_Append(tlptr, "set");
}

/* ========================================================================
** Type change
*/
extern "C" void pksp_hndl_fd_type_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *) {
    KEL_FN("pksp_hndl_fd_type_post_insert");
    if (!obj) return;
    int type = pk_field_type(obj);
    std::string note; /* the attributes reset, each "'name', " */
    if (text_of(obj, "size") == "inherited" && type != kPacket) {
        obj_attr_set(nullptr, obj, "size", 15, "32"); /* through the size handlers */
        note += "'size', ";
    }
    if (type != kInteger && type != kFloat && type != kInformation &&
        !text_of(obj, "default value").empty()) {
        obj_attr_set(nullptr, obj, "default value", 0, "");
        note += "'default value', ";
    }
    std::string enc = text_of(obj, "encoding"), new_enc;
    if (type == kInteger) {
        if (enc == "big endian") new_enc = "signed, big endian";
        else if (enc == "little endian") new_enc = "signed, little endian";
    } else if (type == kFloat) {
        if (enc == "signed, big endian" || enc == "unsigned, big endian") new_enc = "big endian";
        else if (enc == "signed, little endian" || enc == "unsigned, little endian")
            new_enc = "little endian";
    }
    if (!new_enc.empty()) {
        obj_attr_set(nullptr, obj, "encoding", 0, new_enc.c_str());
        note += "'encoding', ";
    }
    if ((type == kPacket || type == kStructure) && text_of(obj, "set at creation") == "set") {
        obj_attr_set(nullptr, obj, "set at creation", 0, "unset");
        note += "'set at creation', ";
    }
    if (note.empty()) return;
    note.resize(note.size() - 2);
    Hux_Msg(2, "Change of field type has reset attributes", note.c_str(), nullptr);
}

/* ========================================================================
** Colour
*/
extern "C" void pksp_hndl_fd_color_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                               const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fd_color_post_insert");
    PkT_Field *f = field_of(obj);
    if (!f || !val) return;
    pk_field_erase(f, &PkI_Org);
    f->color = Hux_Mid_Color_Get(val->ival);
    obj_attr_set(nullptr, obj, "color", 0, f->color);
    pk_field_draw(f, &PkI_Org);
}

/* ========================================================================
** Conversion order
*/
extern "C" void pksp_hndl_fd_conv_order_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                                   const ObjT_Attr_Value *val) {
    KEL_FN("pksp_hndl_fd_conv_order_pre_insert");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m || !obj) return;
    int old_order = order_of(text_of(obj, "conversion order"));
    int new_order = order_of(value_text(val));
    if (new_order == old_order) return;
    for (int i = 0; i < m->fields->count; i++) {
        auto *f = static_cast<PkT_Field *>(m->fields->items[i]);
        if (f->object == obj) continue; /* its own order is the insert's */
        std::string text = text_of(f->object, "conversion order");
        if (text.empty()) continue;
        int o = order_of(text);
        int shifted = o;
        if (new_order > old_order && old_order < o && o <= new_order) shifted = o - 1;
        else if (new_order < old_order && new_order <= o && o < old_order) shifted = o + 1;
        if (shifted == o) continue;
        char out[16];
        snprintf(out, sizeof out, "%d", shifted);
        obj_attr_set(nullptr, f->object, "conversion order", 0, out);
    }
}

extern "C" void pksp_hndl_fd_conv_order_enum(ObjT_Object *obj, ObjT_Attr *,
                                             KelT_Textlist *tlptr) {
    KEL_FN("pksp_hndl_fd_conv_order_enum");
    if (!tlptr) return;
    std::string current = text_of(obj, "conversion order");
    Kel_Textlist_Append(tlptr, current.c_str());
    int n = PkI_Model_Ptr ? PkI_Model_Ptr->fields->count : 0;
    for (int i = 1; i <= n; i++) {
        char text[16];
        snprintf(text, sizeof text, "%d", i);
        if (current != text) Kel_Textlist_Append(tlptr, text);
    }
}

/* ========================================================================
** Conversion method pads
*/
extern "C" void pksp_hndl_edit_conv_core(ObjT_Object *objptr, int edit_type) {
    KEL_FN("pksp_hndl_edit_conv_core");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m || !objptr) return;
    std::string name = text_of(objptr, "conversion method");
    int kind = edit_type == 0 ? PKC_PK_CONV_FILE_KIND : PKC_FD_CONV_FILE_KIND;
    char title[700];
    snprintf(title, sizeof title,
             edit_type == 0 ? "Packet Conversion Method (%s)" : "Field Conversion Method (%s)",
             name.c_str());
    for (int i = 0; i < m->conv_dboxes->count; i++) {
        auto *st = static_cast<PkT_Conv_Edit_State *>(m->conv_dboxes->items[i]);
        if (st->edit_type == edit_type && name == st->name) { /* one pad per method */
            Hux_Dbox_Activate(st->dbox);
            return;
        }
    }
    if (name == "NONE") return;
    char path[4096];
    if (Kel_Tfile_Path_Get(kind, name.c_str(), path, sizeof path) != 1) {
        char line[700];
        snprintf(line, sizeof line, "Unable to locate model (%s) for editing", name.c_str());
        Hux_Msg(1, line, nullptr, nullptr);
        return;
    }
    auto *st = static_cast<PkT_Conv_Edit_State *>(Kel_Alloc_Memory(sizeof(PkT_Conv_Edit_State)));
    if (!st) return; /* silently: nothing was opened */
    st->edit_type = edit_type;
    st->kind = kind;
    snprintf(st->name, sizeof st->name, "%s", name.c_str());
    HuxT_Bbox rect = {0, 0, HuxE_Epad_Width, HuxE_Epad_Height};
    int status = -1;
    HuxT_Dbox *pad = Hux_Pad_Dbox_File_Open_Generic(title, path, &rect, 0, 8, st,
                                                    pksp_edit_conv_stage_save_proc,
                                                    pksp_edit_conv_stage_close_proc, &status);
    if (status != 1 || Kel_Ll_Append_Tail(m->conv_dboxes, st) != 1) {
        if (status == 1) Hux_Dbox_Destroy(pad);
        pksp_hndl_edit_state_destroy(st);
        return;
    }
    st->dbox = pad;
}

/* Takes the pad's record out of the current model's list and frees it. */
static void conv_state_drop(PkT_Conv_Edit_State *st) {
    if (PkI_Model_Ptr) Kel_Ll_Delete_Element(PkI_Model_Ptr->conv_dboxes, st);
    pksp_hndl_edit_state_destroy(st);
}

extern "C" int pksp_edit_conv_stage_save_proc(HuxT_Dbox *dbox_ptr, void *state_ptr) {
    KEL_FN("pksp_edit_conv_stage_save_proc");
    auto *st = static_cast<PkT_Conv_Edit_State *>(state_ptr);
    if (!st) return 1;
    char path[4096];
    if (Kel_Tfile_Path_Get(st->kind, st->name, path, sizeof path) == 1)
        Hux_Pad_Dbox_File_Write(dbox_ptr, path);
    conv_state_drop(st);
    return 1;
}

extern "C" int pksp_edit_conv_stage_close_proc(HuxT_Dbox *, void *state_ptr) {
    KEL_FN("pksp_edit_conv_stage_close_proc");
    if (state_ptr) conv_state_drop(static_cast<PkT_Conv_Edit_State *>(state_ptr));
    return 1;
}

extern "C" void pksp_hndl_edit_conv_stage(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    pksp_hndl_edit_conv_core(obj, 0);
}

extern "C" void pksp_hndl_edit_fd_conv_stage(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *) {
    pksp_hndl_edit_conv_core(obj, 1);
}
