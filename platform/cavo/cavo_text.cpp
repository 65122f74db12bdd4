/*
** The text-list dialog: the lines of one text-list attribute in an edit
** area, stored into the attribute on OK, with the hook that runs when the
** dialog goes.
*/
#include <new>

#include "cavo_internal.h"

using namespace cavo;

namespace {

/* obj is the object that holds the attribute (a compound row for a row's
** attribute); the attribute is found again by name when the lines are
** stored, because rows may be rebuilt while the dialog is open. */
struct Text_Dbox : Obj_Dbox {
    std::string attr_name;
    int flags = 0;
    int options = 0;
    ObjT_Dbox_Textlist_Destroy_Hook hook = nullptr;
    void *hook_state = nullptr;
};

Text_Dbox *text_dbox_of(HuxT_Dbox *dbox) { return dynamic_cast<Text_Dbox *>(dbox_of(dbox)); }

int ok_pressed(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Text_Dbox *d = text_dbox_of(dbox);
    HuxT_Control *area = Hux_Dbox_Ctl_Get(dbox, "lines");
    ObjT_Attr *attr = nullptr;
    if (!d || !d->obj || !area || obj_attr_obtain_by_name(d->obj, d->attr_name.c_str(), &attr) != 1)
        return 1;
    auto *lines = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area));
    std::string text;
    for (int i = 0; i < Kel_Textlist_Count(lines); i++) {
        if (i) text += '\n';
        text += Kel_Textlist_Line_Get(lines, i);
    }
    if (value_store(d->obj, attr, text.c_str())) Hux_Dbox_Destroy(dbox);
    return 1;
}

int cancel_pressed(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int text_dbox_destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Text_Dbox *d = text_dbox_of(dbox);
    if (!d) return 1;
    bool object_alive = d->obj != nullptr;
    ObjT_Dbox_Textlist_Destroy_Hook hook = d->hook;
    void *state = d->hook_state;
    unwatch(d);
    delete d;
    /* With its object gone the hook would act on a destroyed object. */
    if (hook && object_alive) hook(dbox, state);
    return 1;
}

} // namespace

extern "C" HuxT_Dbox *Obj_Dbox_Textlist_Open(int flags, ObjT_Object *obj, ObjT_Attr *attr,
                                             HuxT_Point *point, int options) {
    if (!obj || !attr || attr_type(attr) != AttrC_Text_List || !attr->object) return nullptr;
    auto *d = new (std::nothrow) Text_Dbox;
    if (!d) return nullptr;
    d->obj = attr->object;
    d->attr_name = attr->def->name;
    d->flags = flags;
    d->options = options;
    int x = point ? point->x : 0, y = point ? point->y : 0;
    HuxT_Bbox rect = {(short)x, (short)y, (short)(x + 320), (short)(y + 220)};
    d->dbox = Hux_Dbox_Create("Text", &rect, 0, nullptr);
    if (!d->dbox) {
        delete d;
        return nullptr;
    }
    watch(d);
    Hux_Dbox_Action_Set(d->dbox, 6, text_dbox_destroyed);
    KelT_Textlist *lines = nullptr;
    obj_attr_get(nullptr, d->obj, d->attr_name.c_str(), &lines); /* the attribute's own list */
    HuxT_Bbox arect = {10, 10, 310, 170};
    HuxT_Control *area = Hux_Ctl_Edit_Area_Create("lines", &arect, 0, 0, lines);
    HuxT_Bbox okrect = {140, 180, 220, 204}, cancelrect = {230, 180, 310, 204};
    HuxT_Control *ok = Hux_Ctl_Button_Create("b_ok", &okrect, 0, "OK", ok_pressed);
    HuxT_Control *cancel =
        Hux_Ctl_Button_Create("b_cancel", &cancelrect, 0, "Cancel", cancel_pressed);
    for (HuxT_Control *c : {area, ok, cancel})
        if (c && Hux_Dbox_Ctl_Add(d->dbox, c) != 1)
            Kel_Error_Print(2, "cavo", "Could not add the control", Hux_Ctl_Name_Get(c), nullptr);
    if (ok) Hux_Dbox_Ctl_Default_Set(d->dbox, ok);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

extern "C" HuxT_Dbox *Obj_Dbox_Textlist_Dbox_Get(ObjT_Object *obj, ObjT_Attr *attr,
                                                HuxT_Point *point) {
    (void)point;
    if (!obj || !attr || !attr->def || !attr->def->name) return nullptr;
    for (Obj_Dbox *d : open_dboxes()) {
        auto *t = dynamic_cast<Text_Dbox *>(d);
        if (t && t->obj == attr->object && t->attr_name == attr->def->name) return t->dbox;
    }
    return nullptr;
}

extern "C" void Obj_Dbox_Textlist_Destroy_Hook_Set(HuxT_Dbox *dbox,
                                                   ObjT_Dbox_Textlist_Destroy_Hook hook,
                                                   void *state) {
    if (Text_Dbox *d = text_dbox_of(dbox)) {
        d->hook = hook;
        d->hook_state = state;
    }
}
