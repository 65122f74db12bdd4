/*
** The model attributes dialog: the attribute definitions a model declares
** for itself, edited on a copy, with the names a new model attribute may
** not take.
*/
#include <string.h>

#include <new>
#include <set>
#include <string>

#include "cavo_internal.h"

namespace {

struct Mdl_Attr_Dbox {
    HuxT_Dbox *dbox = nullptr;
    KelT_Ll_Desc *original = nullptr; /* the caller's list */
    KelT_Ll_Desc *edited = nullptr;   /* the dialog's copy, until OK hands it on */
    KelT_Ll_Desc *invalid = nullptr;
    ObjT_Mdl_Attrs_Proc ok = nullptr;
    ObjT_Mdl_Attrs_Proc cancel = nullptr;
    void *state = nullptr;
};

/* The refused names' texts, kept for the life of the process: the lists
** that name them hold no storage of their own. */
const char *interned(const char *name) {
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

void defs_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

KelT_Ll_Desc *defs_copy(const KelT_Ll_Desc *list) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    for (int i = 0; out && list && i < list->count; i++) {
        AttrT_Def *copy = obj_attr_def_create(0);
        if (!copy || obj_attr_def_transfer(static_cast<AttrT_Def *>(list->items[i]), copy, 0) != 1 ||
            Kel_Ll_Append_Tail(out, copy) != 1) {
            obj_attr_def_destroy(copy);
            defs_destroy(out);
            return nullptr;
        }
    }
    return out;
}

bool listed(const KelT_Ll_Desc *list, const char *name, bool defs) {
    for (int i = 0; list && i < list->count; i++) {
        const char *n = defs ? static_cast<AttrT_Def *>(list->items[i])->name
                             : static_cast<const char *>(list->items[i]);
        if (n && strcmp(n, name) == 0) return true;
    }
    return false;
}

Mdl_Attr_Dbox *state_of(HuxT_Control *ctl) {
    return static_cast<Mdl_Attr_Dbox *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

void names_show(Mdl_Attr_Dbox *d) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    for (int i = 0; lines && d->edited && i < d->edited->count; i++)
        Kel_Textlist_Append(lines, static_cast<AttrT_Def *>(d->edited->items[i])->name);
    Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d->dbox, "lines"), lines);
    Kel_Textlist_Destroy(lines);
}

int add_pressed(HuxT_Control *ctl) {
    Mdl_Attr_Dbox *d = state_of(ctl);
    if (!d) return 1;
    auto *text = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d->dbox, "f_name")));
    std::string name = text ? text : "";
    if (name.empty()) return 1;
    if (listed(d->invalid, name.c_str(), false)) {
        Hux_Msg(1, ("This attribute name is reserved: " + name).c_str(), nullptr, nullptr);
        return 1;
    }
    if (listed(d->edited, name.c_str(), true)) {
        Hux_Msg(1, ("The model already has an attribute named " + name).c_str(), nullptr, nullptr);
        return 1;
    }
    AttrT_Def *def = obj_attr_def_named_create(name.c_str(), AttrC_String);
    if (!def || Kel_Ll_Append_Tail(d->edited, def) != 1) {
        obj_attr_def_destroy(def);
        return 1;
    }
    names_show(d);
    return 1;
}

int ok_pressed(HuxT_Control *ctl) {
    Mdl_Attr_Dbox *d = state_of(ctl);
    if (!d) return 1;
    KelT_Ll_Desc *edited = d->edited;
    d->edited = nullptr; /* the caller's now */
    ObjT_Mdl_Attrs_Proc ok = d->ok;
    void *state = d->state;
    Hux_Dbox_Destroy(d->dbox);
    if (ok) ok(state, edited);
    else defs_destroy(edited);
    return 1;
}

int cancel_pressed(HuxT_Control *ctl) {
    Mdl_Attr_Dbox *d = state_of(ctl);
    if (!d) return 1;
    ObjT_Mdl_Attrs_Proc cancel = d->cancel;
    void *state = d->state;
    KelT_Ll_Desc *original = d->original;
    Hux_Dbox_Destroy(d->dbox);
    if (cancel) cancel(state, original);
    return 1;
}

int destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *d = static_cast<Mdl_Attr_Dbox *>(Hux_Dbox_State_Get(dbox));
    if (!d) return 1;
    defs_destroy(d->edited);
    delete d;
    Hux_Dbox_State_Set(dbox, nullptr);
    return 1;
}

} // namespace

extern "C" void mdl_attr_dbox_setup_invalid_list(KelT_Textlist *names, KelT_Ll_Desc *invalid_list) {
    if (!invalid_list) return;
    Kel_Ll_Clear(invalid_list);
    for (int i = 0; i < Kel_Textlist_Count(names); i++)
        Kel_Ll_Append_Tail(invalid_list, const_cast<char *>(interned(Kel_Textlist_Line_Get(names, i))));
}

extern "C" HuxT_Dbox *mdl_attrs_edit_dbox_open(KelT_Ll_Desc *attr_list, KelT_Ll_Desc *invalid_list,
                                               ObjT_Mdl_Attrs_Proc ok_proc,
                                               ObjT_Mdl_Attrs_Proc cancel_proc, void *state) {
    auto *d = new (std::nothrow) Mdl_Attr_Dbox;
    if (!d) return nullptr;
    d->edited = defs_copy(attr_list);
    HuxT_Bbox rect = {0, 0, 320, 260};
    d->dbox = d->edited ? Hux_Dbox_Create("Model Attributes", &rect, 0, d) : nullptr;
    if (!d->dbox) {
        defs_destroy(d->edited);
        delete d;
        return nullptr;
    }
    d->original = attr_list;
    d->invalid = invalid_list;
    d->ok = ok_proc;
    d->cancel = cancel_proc;
    d->state = state;
    Hux_Dbox_Action_Set(d->dbox, 6, destroyed);
    HuxT_Bbox arect = {10, 10, 310, 170}, frect = {10, 180, 220, 204}, addrect = {230, 180, 310, 204};
    HuxT_Bbox okrect = {140, 220, 220, 244}, cancelrect = {230, 220, 310, 244};
    HuxT_Control *ctls[] = {
        Hux_Ctl_Edit_Area_Create("lines", &arect, 0, 0, nullptr),
        Hux_Ctl_Edit_Field_Create("f_name", &frect, 0, ""),
        Hux_Ctl_Button_Create("b_add", &addrect, 0, "Add", add_pressed),
        Hux_Ctl_Button_Create("b_ok", &okrect, 0, "OK", ok_pressed),
        Hux_Ctl_Button_Create("b_cancel", &cancelrect, 0, "Cancel", cancel_pressed)};
    for (HuxT_Control *c : ctls)
        if (c && Hux_Dbox_Ctl_Add(d->dbox, c) != 1)
            Kel_Error_Print(2, "cavo", "Could not add the control", Hux_Ctl_Name_Get(c), nullptr);
    names_show(d);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}
