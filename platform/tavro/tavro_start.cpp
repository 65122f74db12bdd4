/*
** The simulation-set library stand-in: the start date and time dialog of a
** set, a dependant of the dialog that opens it (it goes with it, and with
** the set that dialog holds).
*/
#include "tavro.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Builds a dialog for a set's start date, start time and date recording, and writes them back on
// OK. The opening function fills the controls from the set's attributes and gives each input
// control its attribute's name, by which ok_handle finds it again. The shared Start_State belongs
// to the dialog once that exists and is freed by destroy_handle, whether OK or Cancel closed it.
// The texts in this table are both the popup's items and the values stored, so changing one
// changes what is written.
const char *const kRecording[] = {"none", "current", "specified as", "not set"};

// Borrows the set without owning it, so the set has to outlive the dialog.
struct Start_State {
    ExT_Simset *set;
};

// An attribute that cannot be obtained reads as empty text, the same as one with an empty value.
std::string text_of(ObjT_Object *obj, const char *name) {
    ObjT_Attr *attr = nullptr;
    char text[OBJC_TEXT_SIZE] = "";
    if (obj_attr_obtain_by_name(obj, name, &attr) == 1) obj_attr_value_get(nullptr, attr, text);
    return text;
}

int destroy_handle(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    delete static_cast<Start_State *>(Hux_Dbox_State_Get(dbox));
    // Clears the dialog's pointer so that it does not refer to the deleted state.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}

// Works in two passes, first trying all three texts and then writing them. On a refused text the
// dialog stays open with the user's entries still in it.
int ok_handle(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    auto *s = static_cast<Start_State *>(Hux_Dbox_State_Get(dbox));
    ObjT_Object *obj = s->set->object;
    struct {
        const char *attr;
        std::string value;
    } writes[] = {
        {"Start date", static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "Start date")))},
        {"Start time", static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "Start time")))},
        {"Date recording", Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(dbox, "Date recording"))},
    };
    /* Every value is tried on its own first: a refused one writes none. */
    for (auto &w : writes) {
        ObjT_Attr *attr = nullptr;
        ObjT_Attr_Value v;
        obj_attr_value_init(&v);
        bool ok = obj_attr_obtain_by_name(obj, w.attr, &attr) == 1 &&
                  obj_value_set_from_text_symbol(attr->def, w.value.c_str(), &v) == 1;
        // Reset before the result is looked at, so the early return below does not skip it.
        obj_attr_value_reset(&v);
        if (!ok) {
            std::string line = "Value (" + w.value + ") is not valid for attribute (" + w.attr + ").";
            Hux_Msg(1, line.c_str(), nullptr, nullptr);
            return 0;
        }
    }
    for (auto &w : writes) {
        ObjT_Attr *attr = nullptr;
        obj_attr_obtain_by_name(obj, w.attr, &attr);
        obj_attr_value_set(nullptr, obj, attr, 0, 1, w.value.c_str());
    }
    // This also ends the life of s, so nothing after it may touch the state.
    Hux_Dbox_Destroy(dbox);
    return 0;
}

int cancel_handle(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

} // namespace

extern "C" HuxT_Dbox *ex_simattr_start_time_dbox_open(HuxT_Dbox *parent, ExT_Simset *set) {
    if (!set || !set->object) return nullptr;
    auto *s = new (std::nothrow) Start_State{set};
    if (!s) return nullptr;
    HuxT_Bbox rect{20, 20, 300, 170};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Simulation Start Time", &rect, 11, s);
    if (!dbox) {
        // Without a dialog there is no destroy_handle to free the state, so it is freed here.
        delete s;
        return nullptr;
    }
    Hux_Dbox_Action_Set(dbox, 6, destroy_handle);
    struct Row {
        const char *label, *name;
    } rows[] = {{"Start Date:", "Start date"}, {"Start Time:", "Start time"}};
    for (int i = 0; i < 2; i++) {
        // Rows are 32 units apart and 22 high: the first spans 10 to 32, the second 42 to 64. The
        // date recording row placed by hand below continues the step at 74 to 96.
        HuxT_Bbox l{10, 10 + 32 * i, 100, 32 + 32 * i}, f{110, 10 + 32 * i, 270, 32 + 32 * i};
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create((std::string(rows[i].name) + " label").c_str(), &l,
                                                    0, rows[i].label));
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Field_Create(rows[i].name, &f, 0,
                                                         text_of(set->object, rows[i].name).c_str()));
    }
    KelT_Textlist *items = Kel_Textlist_Create();
    // Index 3 is "not set", which stays selected when the stored text is empty or matches no item.
    // A stored "current" selects index 1.
    int current = 3;
    std::string recording = text_of(set->object, "Date recording");
    for (int i = 0; i < 4; i++) {
        Kel_Textlist_Append(items, kRecording[i]);
        if (recording == kRecording[i]) current = i;
    }
    HuxT_Bbox l{10, 74, 100, 96}, p{110, 74, 270, 96};
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create("Date recording label", &l, 0, "Date Recording:"));
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Popup_Menu_Create("Date recording", &p, 0, items, current, 0));
    Kel_Textlist_Destroy(items);
    HuxT_Bbox c{100, 110, 180, 134}, o{190, 110, 270, 134};
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("Cancel", &c, 0, "Cancel", cancel_handle));
    HuxT_Control *ok = Hux_Ctl_Button_Create("Ok", &o, 0, "OK", ok_handle);
    Hux_Dbox_Ctl_Add(dbox, ok);
    Hux_Dbox_Ctl_Default_Set(dbox, ok);
    // A parent is optional; without one the dialog stands alone.
    if (parent) Hux_Dbox_Depend_Register(dbox, parent);
    Hux_Dbox_Show(dbox);
    return dbox;
}
