/*
** The model attribute dialogs: the model attributes and the simulation
** attributes of a model, each a dialog over a list of attribute
** definitions with OK and Cancel, kept in the caller's list of open model
** attribute dialogs while it is open.
*/
#include <string.h>

#include <initializer_list>
#include <map>
#include <new>
#include <set>
#include <string>

#include "cavo.h"

namespace {

struct Mdl_Dbox {
    KelT_Ll_Desc *attrs = nullptr; /* the caller's list, read only */
    KelT_Ll_Desc *dboxes = nullptr;
    ObjT_Mdl_Attrs_Proc ok = nullptr;
    ObjT_Mdl_Attrs_Proc cancel = nullptr;
    void *state = nullptr;
    KelT_Ll_Desc *added = nullptr; /* definitions added here, owned until OK */
};

/* The names refused by the dialogs of each dboxes list. */
std::map<const KelT_Ll_Desc *, std::set<std::string>> &refused() {
    static auto *r = new std::map<const KelT_Ll_Desc *, std::set<std::string>>;
    return *r;
}

void defs_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

bool held(const KelT_Ll_Desc *list, const std::string &name) {
    for (int i = 0; list && i < list->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(list->items[i]);
        if (def->name && name == def->name) return true;
    }
    return false;
}

Mdl_Dbox *mdl_of(HuxT_Dbox *dbox) { return static_cast<Mdl_Dbox *>(Hux_Dbox_State_Get(dbox)); }

/* The button's callback with a new list of the same definitions, then the
** dialog closes. */
int button(HuxT_Control *ctl, bool ok) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Mdl_Dbox *d = mdl_of(dbox);
    if (!d) return 1;
    KelT_Ll_Desc *list = d->attrs ? Kel_Ll_Clone_Addresses(d->attrs) : Kel_Ll_Create();
    for (int i = 0; ok && list && d->added && i < d->added->count; i++)
        if (Kel_Ll_Append_Tail(list, d->added->items[i]) == 1) d->added->items[i] = nullptr;
    ObjT_Mdl_Attrs_Proc proc = ok ? d->ok : d->cancel;
    void *state = d->state;
    Hux_Dbox_Destroy(dbox);
    if (proc) proc(state, list);
    else Kel_Ll_Destroy(list);
    return 1;
}

int add_pressed(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Mdl_Dbox *d = mdl_of(dbox);
    if (!d) return 1;
    auto *text = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "f_name")));
    std::string name = text ? text : "";
    if (name.empty()) return 1;
    auto it = refused().find(d->dboxes);
    if (it != refused().end() && it->second.count(name)) {
        Hux_Msg(1, ("This attribute name is reserved: " + name).c_str(), nullptr, nullptr);
        return 1;
    }
    if (held(d->attrs, name) || held(d->added, name)) {
        Hux_Msg(1, ("The model already has an attribute named " + name).c_str(), nullptr, nullptr);
        return 1;
    }
    if (!d->added) d->added = Kel_Ll_Create();
    AttrT_Def *def = obj_attr_def_named_create(name.c_str(), AttrC_String);
    if (!def || !d->added || Kel_Ll_Append_Tail(d->added, def) != 1) obj_attr_def_destroy(def);
    return 1;
}

int ok_pressed(HuxT_Control *ctl) { return button(ctl, true); }
int cancel_pressed(HuxT_Control *ctl) { return button(ctl, false); }

int destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Mdl_Dbox *d = mdl_of(dbox);
    if (!d) return 1;
    if (d->dboxes) Kel_Ll_Delete_Element(d->dboxes, dbox);
    Hux_Dbox_State_Set(dbox, nullptr);
    if (d->added) /* slots handed on by OK are null */
        for (int i = d->added->count - 1; i >= 0; i--)
            if (!d->added->items[i]) Kel_Ll_Delete_Position(d->added, i);
    defs_destroy(d->added);
    delete d;
    return 1;
}

HuxT_Dbox *open(const char *title, KelT_Ll_Desc *attrs, KelT_Ll_Desc *dboxes,
                ObjT_Mdl_Attrs_Proc ok, ObjT_Mdl_Attrs_Proc cancel, void *state) {
    auto *d = new (std::nothrow) Mdl_Dbox{attrs, dboxes, ok, cancel, state};
    if (!d) return nullptr;
    HuxT_Bbox rect = {100, 100, 500, 400};
    HuxT_Dbox *dbox = Hux_Dbox_Create(title, &rect, 0, nullptr);
    if (!dbox) {
        delete d;
        return nullptr;
    }
    Hux_Dbox_State_Set(dbox, d);
    Hux_Dbox_Action_Set(dbox, 6, destroyed);
    HuxT_Bbox okrect = {220, 260, 300, 284}, cancelrect = {310, 260, 390, 284};
    HuxT_Control *okc = Hux_Ctl_Button_Create("b_ok", &okrect, 0, "OK", ok_pressed);
    HuxT_Control *cc = Hux_Ctl_Button_Create("b_cancel", &cancelrect, 0, "Cancel", cancel_pressed);
    HuxT_Bbox frect = {10, 220, 200, 244}, addrect = {210, 220, 290, 244};
    HuxT_Control *field = Hux_Ctl_Edit_Field_Create("f_name", &frect, 0, "");
    HuxT_Control *add = Hux_Ctl_Button_Create("b_add", &addrect, 0, "Add", add_pressed);
    for (HuxT_Control *c : {okc, cc, field, add})
        if (c) Hux_Dbox_Ctl_Add(dbox, c);
    if (dboxes) Kel_Ll_Append_Tail(dboxes, dbox);
    Hux_Dbox_Show(dbox);
    return dbox;
}

} // namespace

extern "C" void mdl_attr_dbox_setup_invalid_list(KelT_Ll_Desc *dboxes, KelT_Textlist *names) {
    std::set<std::string> &set = refused()[dboxes];
    set.clear();
    for (int i = 0; i < Kel_Textlist_Count(names); i++) set.insert(Kel_Textlist_Line_Get(names, i));
    Kel_Textlist_Destroy(names);
}

extern "C" HuxT_Dbox *mdl_attrs_edit_dbox_open(KelT_Ll_Desc *attrs, KelT_Ll_Desc *dboxes,
                                               ObjT_Mdl_Attrs_Proc ok, ObjT_Mdl_Attrs_Proc cancel,
                                               void *state) {
    return open("Model Attributes", attrs, dboxes, ok, cancel, state);
}

extern "C" HuxT_Dbox *Obj_Attrs_Edit_Simattrs_Dbox_Open(const char *title, KelT_Ll_Desc *attrs,
                                                        KelT_Ll_Desc *dboxes,
                                                        ObjT_Mdl_Attrs_Proc ok,
                                                        ObjT_Mdl_Attrs_Proc cancel, void *state) {
    return open(title, attrs, dboxes, ok, cancel, state);
}
