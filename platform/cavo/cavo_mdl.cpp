/*
** The model attribute dialogs: the model attributes and the simulation
** attributes of a model, each a dialog over a list of attribute
** definitions with OK and Cancel, kept in the caller's list of open model
** attribute dialogs while it is open.
*/
#include <initializer_list>
#include <new>

#include "cavo.h"

namespace {

struct Mdl_Dbox {
    KelT_Ll_Desc *attrs = nullptr; /* the caller's list, read only */
    KelT_Ll_Desc *dboxes = nullptr;
    ObjT_Mdl_Attrs_Proc ok = nullptr;
    ObjT_Mdl_Attrs_Proc cancel = nullptr;
    void *state = nullptr;
};

Mdl_Dbox *mdl_of(HuxT_Dbox *dbox) { return static_cast<Mdl_Dbox *>(Hux_Dbox_State_Get(dbox)); }

/* The button's callback with a new list of the same definitions, then the
** dialog closes. */
int button(HuxT_Control *ctl, bool ok) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Mdl_Dbox *d = mdl_of(dbox);
    if (!d) return 1;
    KelT_Ll_Desc *list = d->attrs ? Kel_Ll_Clone_Addresses(d->attrs) : Kel_Ll_Create();
    ObjT_Mdl_Attrs_Proc proc = ok ? d->ok : d->cancel;
    void *state = d->state;
    Hux_Dbox_Destroy(dbox);
    if (proc) proc(state, list);
    else Kel_Ll_Destroy(list);
    return 1;
}

int ok_pressed(HuxT_Control *ctl) { return button(ctl, true); }
int cancel_pressed(HuxT_Control *ctl) { return button(ctl, false); }

int destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Mdl_Dbox *d = mdl_of(dbox);
    if (!d) return 1;
    if (d->dboxes) Kel_Ll_Delete_Element(d->dboxes, dbox);
    Hux_Dbox_State_Set(dbox, nullptr);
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
    for (HuxT_Control *c : {okc, cc})
        if (c) Hux_Dbox_Ctl_Add(dbox, c);
    if (dboxes) Kel_Ll_Append_Tail(dboxes, dbox);
    Hux_Dbox_Show(dbox);
    return dbox;
}

} // namespace

extern "C" void mdl_attr_dbox_setup_invalid_list(KelT_Ll_Desc *, KelT_Textlist *names) {
    Kel_Textlist_Destroy(names); /* kept by the dialogs' library: recorded only here */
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
