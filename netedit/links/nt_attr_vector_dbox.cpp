/*
** The value dialog of the vector speeds of mobile sites ("ground speed",
** "ascent rate"): a number with either one speed unit or a length unit
** per time unit.  The value text's syntax and the unit lists are the model
** utilities' (Nt_Vector_Speed_Parse / _Format).
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "nt_int.h"

/* 1 while the dialog created last edits "ground speed": its number must
** pass the strict number test. */
int nt_vector_ground_speed_dbox_is = 0;

namespace {

/* One control of the dialog's table of controls. */
struct Ctl_Spec {
    // The name is also the lookup key: handlers find a control again by passing this text to
    // Hux_Dbox_Ctl_Get, so creation and lookup must go through the same constant.
    const char *name;
    HuxT_Bbox rect;
};

const Ctl_Spec kOk = {"ok", {220, 110, 300, 134}};
const Ctl_Spec kCancel = {"cancel", {120, 110, 200, 134}};
const Ctl_Spec kLValue = {"l_value", {10, 10, 80, 26}};
const Ctl_Spec kLUnit = {"l_unit", {110, 10, 198, 26}};
const Ctl_Spec kLSlash = {"l_slash", {215, 64, 225, 80}};
// The two check boxes line up with the form they choose: b_speed is centred on y 42 like p_speed
// (30 to 54), b_length_time on y 72 like p_length, l_slash and p_time. A change to one row has to
// move all of its controls.
const Ctl_Spec kBSpeed = {"b_speed", {90, 33, 108, 51}};
const Ctl_Spec kBLengthTime = {"b_length_time", {90, 63, 108, 81}};
const Ctl_Spec kPSpeed = {"p_speed", {110, 30, 300, 54}};
const Ctl_Spec kPLength = {"p_length", {110, 60, 210, 84}};
const Ctl_Spec kPTime = {"p_time", {230, 60, 300, 84}};
const Ctl_Spec kFValue = {"f_value", {10, 47, 80, 69}};

// The state is the query given to Hux_Dbox_Create by nt_vector_dbox_create. The cast is unchecked,
// so only dialogs built there may be passed.
ObjT_Attr_Query_State *qstate_of(HuxT_Dbox *dbox) {
    return dbox ? static_cast<ObjT_Attr_Query_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

// Check boxes and popup menus keep a small integer in the data pointer itself, hence the cast
// through intptr_t. A missing control reads as 0, the same as an unchecked box or menu index 0.
int data_int(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    return c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
}

void enable(HuxT_Dbox *dbox, const char *name, int on) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name)) Hux_Ctl_Enable_Set(c, on);
}

/* Enables one form and disables the other. */
void forms_enable(HuxT_Dbox *dbox, int speed) {
    // Only the enabled state changes. A disabled menu keeps its index, which is why
    // nt_vector_dbox_ok zeroes the indexes of the form not in use.
    enable(dbox, kPSpeed.name, speed);
    enable(dbox, kPLength.name, !speed);
    enable(dbox, kLSlash.name, !speed);
    enable(dbox, kPTime.name, !speed);
}

// Treats a control that could not be created (null) like one that could not be added, so that
// creation calls can be nested here and chained with &&.
bool add(HuxT_Dbox *dbox, HuxT_Control *ctl) { return ctl && Hux_Dbox_Ctl_Add(dbox, ctl) == 1; }

bool popup_add(HuxT_Dbox *dbox, const Ctl_Spec &spec, const char *const *names, int count,
               int current) {
    // The list is owned here and destroyed whether or not the menu was added. When it cannot be
    // created the loop is skipped and the result is false.
    KelT_Textlist *items = Kel_Textlist_Create();
    for (int i = 0; items && i < count; i++) Kel_Textlist_Append(items, names[i]);
    bool ok = items &&
              add(dbox, Hux_Ctl_Popup_Menu_Create(spec.name, &spec.rect, 0, items, current, count));
    Kel_Textlist_Destroy(items);
    return ok;
}

/* Ends the dialog: the query is answered, the sensitive area goes. */
void dialog_end(HuxT_Dbox *dbox, const char *text, int cancelled) {
    // The query must be fetched before the dialog is destroyed, because it is reached through the
    // dialog's state.
    ObjT_Attr_Query_State *q = qstate_of(dbox);
    if (q) obj_attr_query_complete(q, text, cancelled);
    if (!cancelled) Hux_Tool_Saved_Reset();
    obj_hux_sensarea_deregister(q ? q->object : nullptr, dbox);
    Hux_Dbox_Destroy(dbox);
}

} // namespace

extern "C" void *nt_attr_vector_speed_query_proc(ObjT_Attr_Query_State *qstate) {
    KEL_FN("nt_attr_vector_speed_query_proc");
    if (!qstate) return nullptr;
    // The buffers start empty so that a query without an object or attribute still gives a valid
    // title and value text.
    char obj_name[OBJC_TEXT_SIZE] = "", attr_name[OBJC_TEXT_SIZE] = "", value[OBJC_TEXT_SIZE] = "";
    if (qstate->object) obj_attr_get(nullptr, qstate->object, "name", obj_name);
    if (qstate->attr) {
        obj_attr_name_get(qstate->attr, attr_name);
        obj_attr_value_get(nullptr, qstate->attr, value);
    }
    HuxT_Dbox *owner = qstate->control ? Hux_Ctl_Owner(static_cast<HuxT_Control *>(qstate->control))
                                       : static_cast<HuxT_Dbox *>(qstate->dbox);
    int point = Hux_Dbox_Next_Point(owner);
    HuxT_Dbox *dbox = nt_vector_dbox_create(obj_name, attr_name, value, point, qstate);
    if (!dbox) {
        // nt_vector_dbox_create does not answer the query when it fails, so it is completed here
        // as cancelled; otherwise the asker would get no answer.
        obj_attr_query_complete(qstate, nullptr, 1);
        return nullptr;
    }
    Hux_Dbox_Show(dbox);
    // Paired with the deregistration in dialog_end, which uses the same object and dialog.
    obj_hux_sensarea_register(qstate->object, dbox);
    return dbox;
}

// Builds the dialog without showing or registering it; the query procedure does both. Returns
// null, with the partly built dialog destroyed, when a control fails.
extern "C" HuxT_Dbox *nt_vector_dbox_create(const char *obj_name, const char *attr_name,
                                            const char *value, int point,
                                            ObjT_Attr_Query_State *qstate) {
    KEL_FN("nt_vector_dbox_create");
    // The result of the parse is not tested, so these defaults (speed form, first units, number 0)
    // apply to whatever the parse leaves unset.
    int is_speed = 1, speed = 0, length = 0, time = 0;
    double number = 0.0;
    Nt_Vector_Speed_Parse(value, &is_speed, &number, &speed, &length, &time);
    // Room for two texts of OBJC_TEXT_SIZE, the full stop and the terminator.
    char title[2 * OBJC_TEXT_SIZE + 2];
    snprintf(title, sizeof title, "%s.%s", obj_name ? obj_name : "", attr_name ? attr_name : "");
    HuxT_Bbox at = {Hux_Point_X(point), Hux_Point_Y(point), 0, 0};
    HuxT_Dbox *dbox = Hux_Dbox_Create(title, &at, 17, qstate);
    if (!dbox) return nullptr;
    Hux_Dbox_Help_Card_Set(dbox, "nt_set_vector_speed");
    nt_vector_ground_speed_dbox_is = attr_name && strcmp(attr_name, "ground speed") == 0;

    char number_text[KELC_NUM_TEXT_SIZE] = "";
    // A number of 0 leaves the field blank, and OK refuses a blank field until something is typed.
    if (number != 0.0) Kel_Str_From_Double(number, number_text);
    HuxT_Control *ok = Hux_Ctl_Button_Create(kOk.name, &kOk.rect, 0, "OK", nt_vector_dbox_ok);
    HuxT_Control *b_speed = Hux_Ctl_Checkbox_Create(kBSpeed.name, &kBSpeed.rect, 1, "", is_speed);
    HuxT_Control *b_lt =
        Hux_Ctl_Checkbox_Create(kBLengthTime.name, &kBLengthTime.rect, 1, "", !is_speed);
    HuxT_Control *field = Hux_Ctl_Edit_Field_Create(kFValue.name, &kFValue.rect, 0, number_text);
    bool built =
        add(dbox, ok) &&
        add(dbox, Hux_Ctl_Button_Create(kCancel.name, &kCancel.rect, 0, "Cancel",
                                        nt_vector_dbox_cancel)) &&
        add(dbox, Hux_Ctl_Label_Create(kLValue.name, &kLValue.rect, 0, "Value")) &&
        add(dbox, Hux_Ctl_Label_Create(kLUnit.name, &kLUnit.rect, 0, "Unit")) &&
        add(dbox, Hux_Ctl_Label_Create(kLSlash.name, &kLSlash.rect, 0, "/")) &&
        add(dbox, b_speed) && add(dbox, b_lt) &&
        popup_add(dbox, kPSpeed, NtI_Vector_Speed_Strings, NtI_Vector_Speed_Strings_Count, speed) &&
        popup_add(dbox, kPLength, NtI_Vector_Length_Strings, NtI_Vector_Length_Strings_Count,
                  length) &&
        popup_add(dbox, kPTime, NtI_Vector_Time_Strings, NtI_Vector_Time_Strings_Count, time) &&
        add(dbox, field);
    if (!built) {
        Hux_Dbox_Destroy(dbox);
        return nullptr;
    }
    Hux_Dbox_Ctl_Default_Set(dbox, ok);
    Hux_Ctl_Action_Set(b_speed, 0, nt_vector_dbox_radio_left);
    Hux_Ctl_Action_Set(b_lt, 0, nt_vector_dbox_radio_left);
    Hux_Ctl_Action_Set(field, 8, nt_vector_dbox_field_focus);
    // Must follow the adding of the controls: they are looked up by name, and enable() skips
    // silently any it does not find.
    if (is_speed) nt_vector_speed_ctls_enable(dbox);
    else nt_vector_length_time_ctls_enable(dbox);
    return dbox;
}

/* Refuses (-1, the dialog stays open with the user's text) an empty or
** non-numeric value; "ground speed" takes only the strict number form. */
extern "C" int nt_vector_dbox_ok(HuxT_Control *ctl) {
    KEL_FN("nt_vector_dbox_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    HuxT_Control *field = Hux_Dbox_Ctl_Get(dbox, kFValue.name);
    // The data of an edit field is its text, not an integer, so data_int must not be used on it.
    const char *text = field ? static_cast<const char *>(Hux_Ctl_Data_Get(field)) : nullptr;
    if (!text || !*text) {
        Hux_Msg(1, "No data entered for speed value", nullptr, nullptr);
        return -1;
    }
    int number_ok =
        nt_vector_ground_speed_dbox_is ? Kel_Str_Is_Double_Strict(text) : Kel_Str_Is_Double(text);
    if (!number_ok) {
        Hux_Msg(1, "Illegal data entered for speed value", nullptr, nullptr);
        return -1;
    }
    double number = Kel_Str_To_Double(text);
    // Only b_speed is read. The other box is taken to be its opposite, which
    // nt_vector_dbox_radio_left maintains.
    int is_speed = data_int(dbox, kBSpeed.name) != 0;
    int speed = is_speed ? data_int(dbox, kPSpeed.name) : 0;
    int length = is_speed ? 0 : data_int(dbox, kPLength.name);
    int time = is_speed ? 0 : data_int(dbox, kPTime.name);
    char value[OBJC_TEXT_SIZE];
    Nt_Vector_Speed_Format(is_speed, number, speed, length, time, value);
    dialog_end(dbox, value, 0);
    return 0;
}

extern "C" int nt_vector_dbox_cancel(HuxT_Control *ctl) {
    KEL_FN("nt_vector_dbox_cancel");
    dialog_end(Hux_Ctl_Owner(ctl), nullptr, 1);
    return 0;
}

extern "C" int nt_vector_dbox_radio_left(HuxT_Control *ctl) {
    KEL_FN("nt_vector_dbox_radio_left");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    bool speed = strcmp(Hux_Ctl_Name_Get(ctl), kBSpeed.name) == 0;
    HuxT_Control *other = Hux_Dbox_Ctl_Get(dbox, speed ? kBLengthTime.name : kBSpeed.name);
    // The clicked box is set to 1 whatever it held, so clicking the chosen form again cannot leave
    // both boxes off.
    Hux_Ctl_Data_Set(ctl, reinterpret_cast<void *>(intptr_t{1}));
    if (other) {
        Hux_Ctl_Data_Set(other, nullptr);
        Hux_Ctl_Refresh(other);
    }
    if (speed) nt_vector_speed_ctls_enable(dbox);
    else nt_vector_length_time_ctls_enable(dbox);
    return 0;
}

extern "C" int nt_vector_dbox_field_focus(HuxT_Control *) { return 0; }

// Changes which menus are enabled but not the check boxes; a caller that switches the form must
// set those itself.
extern "C" void nt_vector_speed_ctls_enable(HuxT_Dbox *dbox) {
    KEL_FN("nt_vector_speed_ctls_enable");
    forms_enable(dbox, 1);
}

extern "C" void nt_vector_length_time_ctls_enable(HuxT_Dbox *dbox) {
    KEL_FN("nt_vector_length_time_ctls_enable");
    forms_enable(dbox, 0);
}
