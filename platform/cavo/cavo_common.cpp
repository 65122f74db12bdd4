/*
** What the object editing dialogs share: the list of open dialogs, the
** watch that closes an object's dialogs when the object is destroyed,
** value texts and stores, and the description texts of objects.
*/
#include <algorithm>
#include <new>

#include "cavo_internal.h"

namespace cavo {

namespace {

/* An object's watch: kept in a client state slot of the object, whose
** destroy procedure runs while the object is destroyed. */
struct Watch {
    // Not owned; watch_destroy compares it with the object of each open dialog.
    ObjT_Object *obj;
};

void watch_destroy(const KelT_Pstate_Id *, void *state) {
    auto *w = static_cast<Watch *>(state);
    // Read before the watch is freed, because the loop below needs it.
    ObjT_Object *gone = w->obj;
    delete w;
    std::vector<Obj_Dbox *> all = open_dboxes(); /* closing changes the list */
    for (Obj_Dbox *d : all) {
        auto &now = open_dboxes();
        // The list is searched before d->obj is read: closing one dialog can close and delete a
        // later one of the copy, and then the pointer may be compared but not followed.
        if (std::find(now.begin(), now.end(), d) == now.end() || d->obj != gone) continue;
        // Cleared before the destroy so that unwatch returns early. Otherwise it would ask an
        // object in the middle of its destruction for a watch that is already freed.
        d->obj = nullptr;
        Hux_Dbox_Destroy(d->dbox);
    }
}

const KelT_Pstate_Id *watch_id() {
    // Registered once, on the first call. If that gives null it stays null, and dialogs then open
    // without a watch.
    static const KelT_Pstate_Id *id =
        Kel_Pstate_Handlers_Register("cavo dialog watch", nullptr, watch_destroy, nullptr, nullptr,
                                     nullptr);
    return id;
}

} // namespace

std::vector<Obj_Dbox *> &open_dboxes() {
    // Made on first use and not freed, so the reference stays good until the program ends.
    // Iterators into it do not survive an open or a close.
    static auto *all = new std::vector<Obj_Dbox *>;
    return *all;
}

void watch(Obj_Dbox *d) {
    // The dialog is listed even when it has no object or the watch cannot be made, because dbox_of
    // finds it through this list.
    open_dboxes().push_back(d);
    const KelT_Pstate_Id *id = watch_id();
    // An object has one watch however many dialogs are open on it; a second dialog finds it there
    // and adds none.
    if (!id || !d->obj || Obj_Object_Client_State_Access(d->obj, id)) return;
    auto *w = new (std::nothrow) Watch{d->obj};
    if (w && Obj_Object_Client_State_Store(d->obj, id, w) != 1) delete w;
}

void unwatch(Obj_Dbox *d) {
    auto &all = open_dboxes();
    // Taken out first, so that the loop below sees just the other dialogs. With two open on one
    // object, closing the first leaves the watch in place and closing the second frees it.
    all.erase(std::remove(all.begin(), all.end(), d), all.end());
    if (!d->obj) return;
    for (Obj_Dbox *other : all)
        if (other->obj == d->obj) return;
    if (const KelT_Pstate_Id *id = watch_id())
        delete static_cast<Watch *>(Obj_Object_Client_State_Fetch(d->obj, id));
}

Obj_Dbox *dbox_of(HuxT_Dbox *dbox) {
    if (!dbox) return nullptr;
    // Finds a dialog only between its watch and unwatch calls, so a control procedure that runs
    // outside that span gets null.
    for (Obj_Dbox *d : open_dboxes())
        if (d->dbox == dbox) return d;
    return nullptr;
}

int attr_type(const ObjT_Attr *attr) {
    // Also -1 for a null attribute.
    return attr && attr->def && attr->def->props ? attr->def->props->type : -1;
}

std::string value_text(ObjT_Attr *attr, ObjT_Object *holder) {
    // Four types have no single value and get a fixed text. After them a promoted value goes
    // first, then the definition's own presentation procedure, then the plain value. attr must not
    // be null, since the flags are read without a test.
    switch (attr_type(attr)) {
    case AttrC_Action: return "(action)";
    case AttrC_Compound: return "(compound)";
    case AttrC_Row_List: return "(rows)";
    case AttrC_Extended: return "(user attributes)";
    default: break;
    }
    if (attr->value.flags & ObjC_Value_Promoted) return "promoted";
    char out[OBJC_TEXT_SIZE] = "";
    const AttrT_Static_Def *sd = attr->def->sdef;
    if (sd && sd->present_hndl)
        sd->present_hndl(attr->object ? attr->object : holder, &attr->value, attr->def, out);
    else if (obj_attr_value_get(nullptr, attr, out) != 1) out[0] = '\0';
    // Ends the text even if the presentation procedure filled the buffer to its last byte.
    out[OBJC_TEXT_SIZE - 1] = '\0';
    return out;
}

bool value_store(ObjT_Object *obj, ObjT_Attr *attr, const char *text) {
    // Filled in by a failing store and passed on to obj_attr_error with the definition.
    int error = ObjC_Err_None;
    /* A compound row's attribute is stored in the row that holds it. */
    ObjT_Object *holder = attr->object ? attr->object : obj;
    if (obj_attr_value_set(&error, holder, attr, 0,
                           ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local, text) == 1)
        return true;
    obj_attr_error(attr->def, error);
    return false;
}

} // namespace cavo

using namespace cavo;

namespace {

void line_add(KelT_Textlist *lines, const std::string &label, const std::string &value) {
    std::string line = label + ": " + value;
    Kel_Textlist_Append(lines, line.c_str());
}

/* Appends "<indent><attribute>: <value>" for each attribute of the object
** that holds a value (actions, user attributes, compounds, row lists and
** promoted values left out).  Null does nothing. */
void described_attrs_add(ObjT_Object *obj, KelT_Textlist *lines, const char *indent) {
    for (int i = 0; obj && i < obj->count; i++) {
        ObjT_Attr *attr = obj->attrs[i];
        int t = attr_type(attr);
        if (t == AttrC_Action || t == AttrC_Extended || t == AttrC_Compound ||
            t == AttrC_Row_List || (attr->value.flags & ObjC_Value_Promoted))
            continue;
        line_add(lines, indent + std::string(attr->def->name), value_text(attr, obj));
    }
}

} // namespace

/* ========================================================================
** Descriptions
*/
extern "C" void Obj_Object_Tooltip_Description_Create(ObjT_Object *obj, const KelT_Textlist *names,
                                                      KelT_Textlist *lines) {
    // Names the object does not have are skipped without a line. Unlike described_attrs_add,
    // compounds and promoted values do get a line here, with their fixed texts.
    if (!obj || !names || !lines) return;
    for (int i = 0; i < Kel_Textlist_Count(names); i++) {
        const char *name = Kel_Textlist_Line_Get(names, i);
        ObjT_Attr *attr = nullptr;
        if (name && obj_attr_obtain_by_name(obj, name, &attr) == 1 && attr)
            line_add(lines, name, value_text(attr, obj));
    }
}

extern "C" void Obj_Object_Description_Create(ObjT_Object *obj, const char *full_name,
                                              const char *type, KelT_Textlist *lines) {
    if (!lines) return;
    // The name and type lines are written even when the object is null; its attributes then add
    // nothing.
    line_add(lines, "name", full_name ? full_name : "");
    line_add(lines, "type", type ? type : "");
    described_attrs_add(obj, lines, "");
}

/* ========================================================================
** Verification dumps
*/
extern "C" void Obj_Verify_Object_Dump(const char *pref, ObjT_Object *obj, KelT_Textlist *tl_ptr) {
    // The prefix and a colon serve as the indent: "p" and an attribute "x" with the text 3 give
    // "p:x: 3". A null prefix leaves just the colon.
    if (tl_ptr) described_attrs_add(obj, tl_ptr, (std::string(pref ? pref : "") + ":").c_str());
}

extern "C" void Obj_Verify_Attr_Def_Dump(const char *pref, AttrT_Def *def, KelT_Textlist *tl_ptr) {
    std::string p = std::string(pref ? pref : "") + ":";
    // A null definition still gives both lines, with an empty name and type -1, so the dump keeps
    // its shape.
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, def && def->name ? def->name : "");
    Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, def && def->props ? def->props->type : -1);
}

extern "C" void Obj_Verify_Attr_Intf_Desc_Dump(const char *pref, ObjT_Attr_Intf_Desc *desc,
                                               KelT_Textlist *tl_ptr) {
    std::string p = std::string(pref ? pref : "") + ":";
    Hux_Verify_Append_String(p.c_str(), "attr_name", tl_ptr, desc ? desc->attr_name : "");
    Hux_Verify_Append_Int(p.c_str(), "status", tl_ptr, desc ? desc->status : 0);
    Hux_Verify_Append_String(p.c_str(), "default", tl_ptr,
                             desc && desc->default_text ? desc->default_text : "");
    std::string names;
    // The separator goes before every name but the first, so a and b give "a, b".
    for (int i = 0; desc && i < Kel_Textlist_Count(desc->names); i++)
        names += (i ? ", " : "") + std::string(Kel_Textlist_Line_Get(desc->names, i));
    Hux_Verify_Append_String(p.c_str(), "names", tl_ptr, names.c_str());
}

extern "C" void Obj_Verify_Attr_Assign_Dump(const char *pref, ObjT_Attr_Assign *assign,
                                            KelT_Textlist *tl_ptr) {
    std::string p = std::string(pref ? pref : "") + ":";
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, assign ? assign->name : "");
    Hux_Verify_Append_String(p.c_str(), "status", tl_ptr,
                             obj_attr_assign_op_name(assign ? assign->status : 0));
    std::string value;
    // Stays empty for a null or promoted assignment. Otherwise text is taken first, then the first
    // line of a list, then the number by its type. std::to_string writes six decimals, so 1.5 is
    // dumped as "1.500000".
    if (assign && assign->status != ObjC_Assign_Promoted) {
        const ObjT_Attr_Value &v = assign->value;
        if (v.text) value = v.text;
        else if (v.lines) value = Kel_Textlist_Count(v.lines) ? Kel_Textlist_Line_Get(v.lines, 0) : "";
        else if (v.type == AttrC_Double || v.type == AttrC_Symbolic_Double) value = std::to_string(v.dval);
        else value = std::to_string(v.ival);
    }
    Hux_Verify_Append_String(p.c_str(), "value", tl_ptr, value.c_str());
}
