/*
** Attribute special handlers of node model objects, called by the object
** library while the user edits an attribute: name rules, redrawing names
** and icons around a change, typed-file checks of process and external
** system models, the external system's "edit process model" action, the
** submodule, input statistic and stream port enumerations, the stream
** port presentation, range tests, and the count handlers that keep a
** compound's sub-objects as many as its count.  Each reaches its module or
** connection through the owner of the attribute object it is handed and
** works on the current node model.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nd_int.h"

namespace {

NdT_Module *module_of(ObjT_Object *obj) {
    // The owner is cast without a check of its kind, so this may be used only in handlers bound to
    // attributes of modules; connection_of is the counterpart for connections.
    return obj ? static_cast<NdT_Module *>(obj_object_owner_get(obj)) : nullptr;
}

NdT_Connection *connection_of(ObjT_Object *obj) {
    return obj ? static_cast<NdT_Connection *>(obj_object_owner_get(obj)) : nullptr;
}

const char *text_of(const ObjT_Attr_Value *value) {
    // Gives an empty string for a null value or null text, so callers can compare and search
    // without a test. The result points into the value and must not outlive it.
    return value && value->text ? value->text : "";
}

std::string attr_text(ObjT_Object *obj, const char *name) {
    // Starts empty, so a null object, or a read that stores nothing, yields an empty string.
    char text[OBJC_TEXT_SIZE] = "";
    if (obj) obj_attr_get(nullptr, obj, name, text);
    return text;
}

int refuse(const char *text) {
    // Stores the reason and returns the refusing status in one step, so a test handler can write
    // return refuse(...).
    obj_attr_error_string_set(text);
    return -1;
}

/* Kel_Tfile_Check of the kind; a file that does not check is reported. */
int typed_file_test(int kind, const char *what, const ObjT_Attr_Value *value) {
    const char *name = text_of(value);
    int rc = Kel_Tfile_Check(kind, name, 0);
    // Only -1 brings up the message box; every result, -1 included, is passed back to the caller
    // unchanged.
    if (rc == -1) {
        char line[512];
        snprintf(line, sizeof line, "Unable to load %s: %s", what, name);
        Hux_Msg(2, line, "File is not valid.", nullptr);
    }
    return rc;
}

int range_test(double v, double low, double high, const char *refusal) {
    // Both bounds are allowed: with 0.0 and 360.0, 360.0 gives 1 and 360.5 is refused with the
    // given text.
    return v < low || v > high ? refuse(refusal) : 1;
}

/* The count of a compound attribute of the module: 0 when absent or when
** the compound carries no value here (flag bit 0). */
int compound_count(NdT_Module *m, const char *name) {
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(m->attr_obj, name, &attr) != 1 || !attr) return 0;
    obj_comp_attr_update(attr);
    // Gives -1 here, not 0, so callers can tell a compound without a value from one whose count is
    // really zero. The attribute is updated first so that the flag and count are current.
    if (attr->value.flags & 1) return -1;
    int count = 0;
    if (ObjT_Object *comp = obj_comp_attr_obj_ptr_get(attr)) obj_attr_get(nullptr, comp, "count", &count);
    return count;
}

void module_and_connections_draw(NdT_Module *m) {
    // Connections end on the module's icon, so a change of icon affects them too. Called before
    // and after such a change, this takes the old picture off and puts the new one on.
    nd_module_draw(m, &NdI_Hndl_Org);
    nd_module_connections_draw(NdI_Model_Ptr, m, &NdI_Hndl_Org);
}

} // namespace

extern "C" void nd_default_icon_set(NdT_Module *module) {
    if (module) module->icon = Hux_Find_Icon(nd_module_default_icon(module->type), 0);
}

/* ========================================================================
** Names and icons
*/
extern "C" int ndsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value) {
    KEL_FN("ndsp_hndl_name_test");
    const char *name = text_of(value);
    // The object's present name is read first and accepted at once. nd_object_name_exists gets
    // only the text and cannot tell this object from another, so without this step, confirming an
    // unchanged name could be refused.
    char current[OBJC_TEXT_SIZE] = "";
    int status = 0;
    if (attr && obj_attr_value_get(&status, attr, current) == 1 && strcmp(current, name) == 0)
        return 1; /* its own name */
    if (nd_object_name_exists(name)) return refuse("Name already exists for another object.");
    if (strchr(name, '.')) return refuse("Name may not contain a '.'");
    if (strcmp(name, "NONE") == 0) return refuse("The name 'NONE' is invalid.");
    // The general string test runs last, and any result of it other than -1 counts as acceptance.
    return obj_hndl_string_test(obj, attr, value) == -1 ? -1 : 1;
}

extern "C" void ndsp_hndl_name_pre_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    // Runs while the attribute still has the old name and takes that name off the screen; the
    // post-insert handler makes the same call to draw the new one. The two must stay paired, with
    // the same origin.
    if (NdT_Module *m = module_of(obj)) nd_module_name_draw(m, &NdI_Hndl_Org);
}

extern "C" void ndsp_hndl_name_post_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    if (NdT_Module *m = module_of(obj)) nd_module_name_draw(m, &NdI_Hndl_Org);
}

extern "C" void ndsp_hndl_icon_pre_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    // Must run while m->icon is still the old one, since this drawing removes the old picture.
    if (NdT_Module *m = module_of(obj)) module_and_connections_draw(m);
}

extern "C" void ndsp_hndl_icon_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                           const ObjT_Attr_Value *value) {
    NdT_Module *m = module_of(obj);
    if (!m) return;
    // m->icon is a pointer looked up from the name, so it is refreshed here before drawing. A name
    // with no icon falls back to the default for the module's type.
    m->icon = Hux_Find_Icon(text_of(value), 0);
    if (!m->icon) nd_default_icon_set(m);
    module_and_connections_draw(m);
}

/* ========================================================================
** Process and external system models
*/
extern "C" int ndsp_hndl_model_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    return typed_file_test(9, "process model", value);
}

extern "C" int ndsp_hndl_esys_model_test(ObjT_Object *, ObjT_Attr *,
                                         const ObjT_Attr_Value *value) {
    return typed_file_test(57, "external system model", value);
}

extern "C" void ndsp_hndl_prmodel_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *value) {
    NdT_Module *m = module_of(obj);
    if (!m) return;
    // The module's attributes are brought in line with the newly chosen process model, then that
    // model is registered among the references of the current node model.
    nd_object_attr_module_update(obj, m->type, text_of(value), 0);
    nd_refs_new_process_reg(NdI_Model_Ptr, text_of(value));
}

// Takes no action: choosing another external system model changes nothing here beyond the
// attribute itself.
extern "C" void ndsp_hndl_esys_model_post_insert(ObjT_Object *, ObjT_Attr *,
                                                 const ObjT_Attr_Value *) {}

extern "C" void ndsp_hndl_esys_editproc(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ndsp_hndl_esys_editproc");
    if (!obj) return;
    // The name is cut to at most 511 characters; shorter names pass unchanged.
    std::string name = attr_text(obj, "process model").substr(0, 511);
    eds_env_show("process", name.c_str());
}

/* ========================================================================
** Statistic wires and streams
*/
extern "C" void ndsp_hndl_submodule_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    if (!list) return;
    // The old lines go before the connection is looked up, so a connection without a source module
    // ends with an empty list, not a stale one.
    Kel_Textlist_Lines_Dealloc(list);
    NdT_Connection *c = connection_of(obj);
    NdT_Module *src = c ? nd_module_id_to_ptr(NdI_Model_Ptr, c->src_module_id) : nullptr;
    if (!src) return;
    // The word serves both as the name of the compound attribute and as the label. A source with
    // three subqueues lists NONE, subqueue [0], subqueue [1] and subqueue [2]; a module type with
    // no word lists only NONE.
    const char *word = nd_submodule_word(src->type);
    int count = 0;
    if (!word) {
        Kel_Textlist_Append(list, "NONE");
    } else if (strcmp(word, "subqueue") == 0) {
        Kel_Textlist_Append(list, "NONE");
        // Brings the source's attributes up to date with its process model before the subqueues
        // are counted, so the count is not an outdated one.
        nd_attr_module_update(src, attr_text(src->attr_obj, "process model").c_str(), 0);
        count = compound_count(src, word);
        if (count < 0) count = 0;
    } else {
        count = compound_count(src, word);
        // For words other than subqueue, NONE is offered only when the compound has no value. A
        // real count of 0 gives an empty list.
        if (count < 0) { /* the channels carry no value here */
            Kel_Textlist_Append(list, "NONE");
            count = 0;
        }
    }
    for (int i = 0; i < count; i++) {
        char text[64];
        snprintf(text, sizeof text, "%s [%d]", word, i);
        Kel_Textlist_Append(list, text);
    }
}

extern "C" void ndsp_hndl_stat_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    NdT_Connection *c = connection_of(obj);
    int dest = c ? c->dest_module_id : -1;
    // Offers inputs 0 to 99. Those taken at the destination stay in the list with a mark, which
    // ndsp_hndl_stat_pre_insert strips when one is chosen.
    for (int n = 0; n < 100; n++) {
        char text[64];
        snprintf(text, sizeof text, "instat [%d]%s", n,
                 c && nd_stat_available(dest, 1, n) == 0 ? " <in use>" : "");
        Kel_Textlist_Append(list, text);
    }
}

extern "C" void ndsp_hndl_stat_pre_insert(ObjT_Object *, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value) {
    if (!attr || !attr->def || !attr->def->name || strcmp(attr->def->name, "dest stat") != 0)
        return;
    if (!value || !value->text) return;
    // Shortens the text in place before it is stored, so "instat [4] <in use>" becomes "instat
    // [4]". The searched text must match the suffix written by ndsp_hndl_stat_enum, leading space
    // included.
    if (char *mark = strstr(value->text, " <in use>")) *mark = '\0';
}

extern "C" void ndsp_hndl_strm_present(const ObjT_Attr_Value *value, const AttrT_Def *,
                                       const char *attr_name, char *out) {
    if (!out) return;
    // Shows a port by its index only: a value whose index is 2 appears as "src stream [2]". The
    // out buffer must hold OBJC_TEXT_SIZE bytes.
    snprintf(out, OBJC_TEXT_SIZE, "%s [%d]", attr_name ? attr_name : "",
             nd_attr_strm_index_get(text_of(value)));
}

extern "C" void ndsp_hndl_strm_src_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                           const AttrT_Def *def, char *out) {
    ndsp_hndl_strm_present(value, def, "src stream", out);
}

extern "C" void ndsp_hndl_strm_dest_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                            const AttrT_Def *def, char *out) {
    ndsp_hndl_strm_present(value, def, "dest stream", out);
}

/* Port texts in port order. */
extern "C" int nd_attr_strm_order(const char *a, const char *b) {
    int ia = nd_attr_strm_index_get(a), ib = nd_attr_strm_index_get(b);
    // The sign is the reverse of strcmp: 1 when a has the lower port, so ports 2 and 5 give 1. It
    // follows what Kel_Textlist_Insert_Ordered is given here, so do not reuse it as an ordinary
    // comparison.
    return ia < ib ? 1 : ia > ib ? -1 : 0;
}

extern "C" void ndsp_hndl_strm_src_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    NdT_Connection *c = connection_of(obj);
    if (!list || !c) return;
    // One handler serves both ends: the attribute's name picks the source side, and any other
    // name, or no attribute, means the destination.
    bool source = attr && attr->def && attr->def->name && strcmp(attr->def->name, "src stream") == 0;
    const char *name = source ? "src stream" : "dest stream";
    ObjT_Attr *port = nullptr;
    char current[OBJC_TEXT_SIZE] = "";
    if (obj_attr_obtain_by_name(c->attr_obj, name, &port) == 1 && port)
        ndsp_hndl_strm_present(&port->value, port->def, name, current);
    nd_stream_list_build(source ? c->src_module_id : c->dest_module_id, source ? 0 : 1, list, 8);
    // The connection's present port is inserted by index after the list is built, in the same text
    // form, so the user can keep the current choice.
    if (current[0]) Kel_Textlist_Insert_Ordered(list, current, nd_attr_strm_order);
}

/* ========================================================================
** Range tests, bound by name
*/
extern "C" int ndsp_hndl_prio_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    // A missing value is tested as 0, which lies inside the range and so passes; the angle and
    // position tests below do the same.
    return range_test(value ? value->ival : 0, -32000, 32000,
                      "Value must be between +-32000, inclusive.");
}

extern "C" int ndsp_hndl_theta_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    return range_test(value ? value->dval : 0, 0.0, 360.0,
                      "Value must be between 0.0 and 360.0, inclusive.");
}

extern "C" int ndsp_hndl_phi_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    return range_test(value ? value->dval : 0, -90.0, 90.0,
                      "Value must be between -90.0 and 90.0, inclusive.");
}

extern "C" int ndsp_hndl_lat_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    return range_test(value ? value->dval : 0, -90.0, 90.0,
                      "Value must be between -90.0 and 90.0, inclusive.");
}

extern "C" int ndsp_hndl_lon_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    return range_test(value ? value->dval : 0, -180.0, 180.0,
                      "Value must be between -180.0 and 180.0, inclusive.");
}

/* ========================================================================
** Counts of sub-objects
*/
extern "C" void ndsp_subcount_post_insert(ObjT_Object *obj, ObjT_Attr *, int count,
                                          const char *list_attr, AttrT_Def *defs, int attr_count) {
    ObjT_Attr *list = nullptr;
    if (!obj || obj_attr_obtain_by_name(obj, list_attr, &list) != 1 || !list) return;
    // A compound that never had rows gets its list here, stored in the attribute, so later changes
    // work on the same list.
    if (!list->value.rows && !(list->value.rows = Kel_Ll_Create())) return;
    KelT_Ll_Desc *rows = list->value.rows;
    // Rows are removed from the tail, so the lower ones keep their settings: going from 5 to 3
    // destroys rows 4 and 3. The second condition ends the loop at an empty list even for a
    // negative count.
    while (rows->count > count && rows->count > 0)
        obj_object_destroy(static_cast<ObjT_Object *>(Kel_Ll_Delete_Position(rows, rows->count - 1)));
    while (rows->count < count) {
        ObjT_Object *row = nullptr;
        // Each new row gets the same owner as the compound, so handlers called on a row reach the
        // same module. If a row cannot be made, the rows added so far stay and the list remains
        // shorter than the count.
        if (!defs || obj_object_create(obj->owner, defs, attr_count, &row) == -1 || !row) return;
        row->parent = obj->parent;
        if (Kel_Ll_Append_Tail(rows, row) != 1) {
            // A row that did not get into the list belongs to nobody, so it is destroyed here.
            obj_object_destroy(row);
            return;
        }
    }
}

namespace {
void subcount(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value, int type_id) {
    // The definition array and its length must come from the same type id. A missing value counts
    // as 0 and empties the list.
    ndsp_subcount_post_insert(obj, attr, value ? value->ival : 0, "list",
                              obj_attr_def_array_get(type_id), obj_attr_def_count_get(type_id));
}
} // namespace

// This handler and those below differ only in the type id, which decides the attributes a new row
// gets. A wrong id would still give the right number of rows, but with the attributes of another
// type.
extern "C" void ndsp_hndl_subqnum_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 31);
}
extern "C" void ndsp_hndl_pttxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 23);
}
extern "C" void ndsp_hndl_ptrxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 21);
}
extern "C" void ndsp_hndl_butxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 16);
}
extern "C" void ndsp_hndl_burxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 14);
}
extern "C" void ndsp_hndl_ratxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 28);
}
extern "C" void ndsp_hndl_rarxcc_post_insert(ObjT_Object *o, ObjT_Attr *a, const ObjT_Attr_Value *v) {
    subcount(o, a, v, 26);
}
