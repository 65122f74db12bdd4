/*
** The Logical Object Selection dialog: object kinds, search scope and
** selection mode as check boxes, attribute criteria as a four-column table
** ("Prop.", "Attr. Name", " =? ", "Value").  One logical selection state
** per network environment, made on the first opening and kept (its dialog
** hidden between uses) until the core releases it.  The candidates and the
** application of the criteria are in nt_logic_sel.cpp.
*/
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "cavo.h"
#include "nt_dbox_layout.h"
#include "nt_int.h"

namespace {

// Keeps one state per environment: the dialog, the list of criteria and the selection data that
// fills the menus. Control procedures reach it through state_of. A table choice runs from the
// action procedure, which offers a menu, through the convert procedure to the store procedure,
// which writes the criterion; check box settings live in the controls and are read with
// nt_logic_ckbox_get. nt_logic makes the state on first use and shows the dialog, OK and Cancel
// hide it, and nt_logic_dealloc releases both.
const char *const kPackage = "Logical Object Selection";
const int kWidth = 480; /* W */
const int kMinRows = 4;
const int kU = 18; /* height of labels and check boxes */

/* The control rectangles, filled by nt_logic_bounds_calc. */
HuxT_Bbox nti_logic_ok_bounds, nti_logic_cancel_bounds, nti_logic_apply_bounds,
    nti_logic_delete_bounds, nti_logic_update_bounds, nti_logic_l_types_bounds,
    nti_logic_l_scope_bounds, nti_logic_l_include_bounds, nti_logic_l_sel_mode_bounds,
    nti_logic_l_attrs_bounds, nti_logic_c_node_bounds, nti_logic_c_node_fix_bounds,
    nti_logic_c_node_mob_bounds, nti_logic_c_node_sat_bounds, nti_logic_c_link_bounds,
    nti_logic_c_sim_bounds, nti_logic_c_dup_bounds, nti_logic_c_bus_bounds, nti_logic_c_tap_bounds,
    nti_logic_c_subnet_bounds, nti_logic_c_subnet_fix_bounds, nti_logic_c_subnet_mob_bounds,
    nti_logic_c_subnet_sat_bounds, nti_logic_c_current_bounds, nti_logic_c_child_bounds,
    nti_logic_c_other_bounds, nti_logic_c_replace_bounds, nti_logic_c_add_bounds,
    nti_logic_c_sub_bounds, nti_logic_t_attr_sel_bounds;
// Positions of the dividing lines, computed with the rectangles and read by nt_logic_draw_hndl:
// one upright between object types and search scope, two level ones above and below the criteria.
int nti_logic_groove1x, nti_logic_groove1end1, nti_logic_groove1end2, nti_logic_groove2,
    nti_logic_groove3;

int NtI_Logic_Table_Attr_Col_Widths[4] = {75, 125, 40, 100};
const char *const NtI_Logic_Table_Titles[4] = {"Prop.", "Attr. Name", " =? ", "Value"};

using nt_layout::Button;
struct Label {
    const char *name;
    const HuxT_Bbox *rect;
    const char *text;
};
// One check box as nt_logic_dbox_create builds it. The style is 1 for the three selection modes,
// which exclude each other through nt_logic_set_radio_select, and 0 for the independent boxes.
struct Checkbox {
    const char *name;
    const HuxT_Bbox *rect;
    int style;
    const char *label;
    HuxT_Ctl_Proc proc;
    const char *help;
    const char *tooltip;
};

/* The group boxes with their kind boxes. */
struct Group {
    const char *group;
    const char *kinds[4];
};
// The index is the g that the check box procedures pass to group_set and kind_set: 0 node, 1 link,
// 2 subnet. The names must match those in NtI_Logic_Checkbox, since the controls are looked up by
// name; a null fills the place of a missing fourth kind.
const Group kGroups[3] = {{"c_node", {"c_node_fix", "c_node_mob", "c_node_sat", nullptr}},
                          {"c_link", {"c_sim", "c_dup", "c_bus", "c_tap"}},
                          {"c_subnet", {"c_subnet_fix", "c_subnet_mob", "c_subnet_sat", nullptr}}};

// The lists made here are kept in function statics by their callers, so each is built once, on
// first use, and then shared.
KelT_Textlist *textlist_of(std::initializer_list<const char *> lines) {
    KelT_Textlist *t = Kel_Textlist_Create();
    for (const char *l : lines) Kel_Textlist_Append(t, l);
    return t;
}

/* The state when the control belongs to the installed environment's
** dialog, else null: a dialog of another environment acts on nothing. */
NtT_Logic_State *state_of(HuxT_Control *ctl) {
    // The comparison with s->dbox also fails once nt_logic_destroy_hndl has cleared it, so a
    // dialog on its way out no longer acts on the state.
    NtT_Logic_State *s = nt_logic_state();
    return s && ctl && Hux_Ctl_Owner(ctl) == s->dbox ? s : nullptr;
}

// Null for a missing state, and callers treat a null from the list the same way: the table shows
// rows that have no criterion yet.
NtT_Logic_Criterion *criterion_at(NtT_Logic_State *s, int row) {
    return s ? static_cast<NtT_Logic_Criterion *>(Kel_Ll_Position_N(s->criteria, row)) : nullptr;
}

/* The value record knows what it holds, whatever the attribute's type. */
void criterion_free(NtT_Logic_Criterion *c) {
    Kel_Free_Memory(c->attr_name);
    Kel_Free_Memory(c->value_text);
    obj_attr_value_reset(&c->value);
    Kel_Free_Memory(c);
}

/* Offers the lines of the list as the cell's menu. */
void menu_edit(HuxT_Control *tbl, const KelT_Textlist *list) {
    std::vector<const char *> names;
    // The vector holds pointers into the list, not copies, so the list must stay unchanged until
    // the menu call returns. A null list gives a menu of no lines.
    for (int i = 0; list && i < list->count; i++)
        names.push_back(static_cast<const char *>(list->items[i]));
    Hux_Ctl_Table_Cell_Menu_Edit(tbl, names.data(), static_cast<int>(names.size()));
}

// Keeps an empty row below the last criterion: 3 criteria give 4 rows, 5 give 6. With 2 or fewer
// the count is left alone, since the table starts with kMinRows and so has room to spare.
void rows_fit(NtT_Logic_State *s) {
    if (s->criteria->count > 2)
        Hux_Ctl_Table_Rows_Set(Hux_Dbox_Ctl_Get(s->dbox, "t_attr_sel"), s->criteria->count + 1, 1);
}

/* The criterion at the row, new rows appended up to it (empty, " = ",
** considered) and the table's rows fitted; null when memory runs out. */
NtT_Logic_Criterion *criterion_make(NtT_Logic_State *s, int row) {
    if (!s || row < 0) return nullptr;
    // Fills the gap when a row further down is used first: with 1 criterion and row 3, three are
    // appended and the count ends at 4. The ones between have an empty attribute name, which
    // nt_logic_row_valid reports as not valid. Each criterion is allocated on its own, so growing
    // the list does not move a value that a compound table is open on.
    while (s->criteria->count <= row) {
        auto *c = static_cast<NtT_Logic_Criterion *>(Kel_Alloc_Memory(sizeof(NtT_Logic_Criterion)));
        if (!c) return nullptr;
        obj_attr_value_init(&c->value);
        Kel_Str_Dyn_Replace(&c->attr_name, "");
        Kel_Str_Dyn_Replace(&c->value_text, "");
        if (Kel_Ll_Append_Tail(s->criteria, c) != 1) {
            // Not in the list yet, so it has to be freed here; the rows appended before it stay.
            criterion_free(c);
            return nullptr;
        }
    }
    rows_fit(s);
    return criterion_at(s, row);
}

/* The compound value tables opened on the criteria go before a row or
** the dialog may. */
void compound_tables_close(NtT_Logic_State *s) {
    // Tolerates a missing state or dialog, so nt_logic_dealloc can call it after the dialog was
    // destroyed from outside.
    if (s && s->dbox) obj_value_tblcell_compound_close(Hux_Dbox_Ctl_Get(s->dbox, "t_attr_sel"));
}

} // namespace

/* ========================================================================
** The state
*/
extern "C" NtT_Logic_State *nt_logic_state(void) {
    // Looked up anew on each call, so it follows whichever environment is installed; null before
    // the first opening.
    return NtI_Env_State_Ptr ? static_cast<NtT_Logic_State *>(NtI_Env_State_Ptr->logic) : nullptr;
}

/* Releasing the state also destroys its dialog, criteria and selection
** data, so no dialog procedure can reach a released state. */
extern "C" void nt_logic_dealloc(void) {
    KEL_FN("nt_logic_dealloc");
    NtT_Logic_State *s = nt_logic_state();
    if (!s) return;
    // The order matters: the compound tables work on values inside the criteria, and the dialog's
    // destroy handler writes to the state. So the tables close first, the dialog goes next, and
    // the criteria and the state itself are freed after both.
    compound_tables_close(s);
    Hux_Dbox_Destroy(s->dbox); /* its destroy handler forgets it */
    for (int i = 0; s->criteria && i < s->criteria->count; i++)
        criterion_free(static_cast<NtT_Logic_Criterion *>(s->criteria->items[i]));
    Kel_Ll_Destroy(s->criteria);
    Obj_Sel_Data_Destroy(s->sel_data);
    Kel_Free_Memory(s);
}

extern "C" int nt_logic_ckbox_get(HuxT_Dbox *dbox, const char *name) {
    // A check box keeps its 0 or 1 in the data pointer itself, not in memory it points to, so the
    // pointer is converted and must not be dereferenced. The code that ticks boxes stores the
    // value the same way.
    return static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, name))));
}

/* ========================================================================
** Text lists and conversions
*/
extern "C" KelT_Textlist *nt_logic_prop_tl(void) {
    static KelT_Textlist *list = textlist_of({"Consider", "Require"});
    return list;
}
extern "C" KelT_Textlist *nt_logic_comp_tl(void) {
    // A criterion stores its comparison as a position in this list, and the display procedure
    // turns it back into text by that position, so reordering the lines would change what stored
    // criteria show. The blanks are part of each line.
    static KelT_Textlist *list = textlist_of({" = ", " != ", " > ", " < ", " >= ", " <= "});
    return list;
}
extern "C" KelT_Textlist *nt_logic_none_tl(void) {
    static KelT_Textlist *list = textlist_of({"NONE"});
    return list;
}
// Any value but 0 reads as "Require", and in the other direction any text but "Consider" gives 1,
// so the two agree on 0 and 1.
extern "C" const char *nt_logic_prop_to_text(int prop) { return prop ? "Require" : "Consider"; }
extern "C" int nt_logic_text_to_prop(const char *text) {
    return Kel_String_Equal(text, "Consider") ? 0 : 1;
}
extern "C" int nt_logic_text_to_comp(const char *text) {
    return Kel_Textlist_Line_Find(nt_logic_comp_tl(), text);
}

// A row counts as valid once it has an attribute name. The comparison and value cells offer
// nothing before that, as both depend on the attribute.
extern "C" int nt_logic_row_valid(int row) {
    NtT_Logic_Criterion *c = criterion_at(nt_logic_state(), row);
    return c && c->attr_name && *c->attr_name ? 1 : 0;
}

extern "C" AttrT_Def *nt_logic_attr_desc(int row) {
    NtT_Logic_State *s = nt_logic_state();
    NtT_Logic_Criterion *c = criterion_at(s, row);
    return c ? Obj_Sel_Data_Attr_Def_Get(s->sel_data, c->attr_name) : nullptr;
}

extern "C" KelT_Textlist *nt_logic_name_tl(void) {
    NtT_Logic_State *s = nt_logic_state();
    KelT_Textlist *names = s ? Obj_Sel_Data_Name_Tl(s->sel_data) : nullptr;
    // An empty list is replaced by the shared "NONE" list, so the menu has at least one line to
    // show.
    return names && names->count > 0 ? names : nt_logic_none_tl();
}

extern "C" KelT_Textlist *nt_logic_val_tl(int row) {
    NtT_Logic_State *s = nt_logic_state();
    NtT_Logic_Criterion *c = criterion_at(s, row);
    KelT_Textlist *values = c ? Obj_Sel_Data_Val_Tl_Get(s->sel_data, c->attr_name) : nullptr;
    if (!values) return nt_logic_none_tl();
    // Added to the list held by the selection data, not to a copy. The same list can come back on
    // the next click, so the line is appended only when it is not there yet.
    Kel_Textlist_Append_Unique(values, "Edit...");
    return values;
}

// True only for an attribute with a definition, properties and the compound type; an unknown
// attribute is therefore edited as plain text.
static bool is_compound(const AttrT_Def *def) {
    return def && def->props && def->props->type == AttrC_Compound;
}

/* ========================================================================
** The criteria table
*/
extern "C" int nt_logic_attr_sel_action_proc(HuxT_Control *tbl, int row, int col) {
    NtT_Logic_State *s = state_of(tbl);
    if (!s || row < 0) return 1;
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    nt_logic_sel_data_build(s->sel_data);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    // Set before the switch, so a comparison or value cell of a row without an attribute, which
    // gets no menu below, stays closed.
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* every cell is chosen from a menu */
    switch (col) {
    case 0: menu_edit(tbl, nt_logic_prop_tl()); break;
    case 1: menu_edit(tbl, nt_logic_name_tl()); break;
    case 2:
        if (nt_logic_row_valid(row)) menu_edit(tbl, nt_logic_comp_tl());
        break;
    case 3: {
        if (!nt_logic_row_valid(row)) break;
        AttrT_Def *def = nt_logic_attr_desc(row);
        if (is_compound(def)) {
            /* Its value is rows: "Edit..." opens their table. */
            obj_value_tblcell_text_proc_reg(nullptr, nullptr);
            // nt_logic_row_valid has already found the criterion, so the pointer is not null here.
            // The table works on the criterion's own value, which is why compound_tables_close
            // must run before that criterion is freed.
            obj_value_tblcell_input_open(0, 0, def, &criterion_at(s, row)->value, tbl, row, col, 1);
        } else {
            menu_edit(tbl, nt_logic_val_tl(row));
        }
        break;
    }
    }
    return 1;
}

extern "C" const char *nt_logic_attr_sel_display_proc(HuxT_Control *tbl, int row, int col) {
    // Row -1 asks for the column titles. Rows past the last criterion, and tables of another
    // environment's dialog, show blanks.
    if (row == -1) return col >= 0 && col < 4 ? NtI_Logic_Table_Titles[col] : "Error";
    NtT_Logic_Criterion *c = criterion_at(state_of(tbl), row);
    if (!c) return "";
    switch (col) {
    case 0: return nt_logic_prop_to_text(c->prop);
    case 1: return c->attr_name ? c->attr_name : "";
    case 2: {
        const char *t = Kel_Textlist_Line_Get(nt_logic_comp_tl(), c->comp);
        return t ? t : "";
    }
    case 3: return c->value_text ? c->value_text : "";
    default: return "Error";
    }
}

// Turns the chosen text into the value for the store procedure: a number for the property and
// comparison columns, a string for the others. For "Edit..." in the value column a plain attribute
// opens the cell for typing, while a compound one gets the text "(...)" and its table of rows.
extern "C" int nt_logic_attr_sel_convert_proc(HuxT_Control *tbl, int row, int col,
                                              const char *text, HuxT_Value *value) {
    switch (col) {
    case 0: Hux_Dbox_Value_Int_Set(value, nt_logic_text_to_prop(text)); break;
    case 2: Hux_Dbox_Value_Int_Set(value, nt_logic_text_to_comp(text)); break;
    case 3: {
        AttrT_Def *def = nt_logic_attr_desc(row);
        if (Kel_String_Equal(text, "Edit...") && !is_compound(def)) {
            Hux_Ctl_Table_Cell_Edit_Begin(tbl, row, col);
            // There is no value yet: the text still has to be typed, and value is left unset.
            return 0;
        }
        // Still true only for a compound attribute, as the test above has returned for the others.
        bool edit = Kel_String_Equal(text, "Edit...");
        Hux_Dbox_Value_String_Set(value, edit ? "(...)" : text);
        /* The criterion the rows go to: the one at the row, made when the
        ** row had none yet (as the store would). */
        NtT_Logic_Criterion *c = edit ? criterion_make(state_of(tbl), row) : nullptr;
        if (c) obj_value_tblcell_open_compound(0, 0, def, &c->value, tbl, 0);
        break;
    }
    default: Hux_Dbox_Value_String_Set(value, text); break;
    }
    return 1;
}

// Writes one converted cell into its criterion, making the criterion and any missing ones above it
// on first use. A null value stores 0 in the number columns and leaves the value text unchanged.
extern "C" int nt_logic_attr_sel_store_proc(HuxT_Control *tbl, int row, int col,
                                            HuxT_Value *value) {
    NtT_Logic_State *s = state_of(tbl);
    if (!s || row < 0) return 1;
    NtT_Logic_Criterion *c = criterion_make(s, row);
    if (!c) return 1; /* out of memory: nothing stored */
    // Only a value of kind 3 is read as text; for the number columns text is null and ival is used
    // instead.
    const char *text = value && value->kind == 3 ? value->text : nullptr;
    switch (col) {
    case 0: c->prop = value ? value->ival : 0; break;
    case 1:
        // Choosing the same attribute again keeps its value; only a real change clears it.
        if (!Kel_String_Equal(text, c->attr_name)) {
            /* The rows of another attribute are no value of this one: its
            ** table goes, and the value with it. */
            obj_value_tblcell_compound_close(tbl);
            // Follows the closing of the tables, which may still be open on this value.
            obj_attr_value_reset(&c->value);
            Kel_Str_Dyn_Replace(&c->attr_name, text ? text : "");
            Kel_Str_Dyn_Replace(&c->value_text, "");
        }
        break;
    case 2: c->comp = value ? value->ival : 0; break;
    case 3:
        if (text) Kel_Str_Dyn_Replace(&c->value_text, text);
        break;
    }
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 1;
}

extern "C" int nt_logic_attr_sel_tab_proc(HuxT_Control *, int, int) { return 0; }

/* ========================================================================
** Check boxes
*/
static void group_set(HuxT_Control *ctl, int g) {
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return;
    int on = nt_logic_ckbox_get(s->dbox, kGroups[g].group);
    for (const char *k : kGroups[g].kinds)
        if (k) Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(s->dbox, k), on);
    s->dirty = 1;
}

// Turning off the last ticked kind turns off the whole group: with only "c_node_fix" ticked,
// clearing it also clears "c_node" and disables all three node kinds. While another kind is still
// ticked the group stays as it is.
static void kind_set(HuxT_Control *ctl, int g) {
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return;
    // Marked before the early return below, so a change counts even when the group stays on.
    s->dirty = 1;
    for (const char *k : kGroups[g].kinds)
        if (k && nt_logic_ckbox_get(s->dbox, k)) return;
    HuxT_Control *group = Hux_Dbox_Ctl_Get(s->dbox, kGroups[g].group);
    Hux_Ctl_Data_Set(group, reinterpret_cast<void *>(intptr_t{0}));
    // Called directly so that the kinds are disabled along with the cleared group. group_set reads
    // the group's box, so the 0 has to be stored first.
    group_set(group, g);
    Hux_Ctl_Refresh(group);
}

extern "C" int nt_logic_node_select(HuxT_Control *ctl) { return group_set(ctl, 0), 0; }
extern "C" int nt_logic_link_select(HuxT_Control *ctl) { return group_set(ctl, 1), 0; }
extern "C" int nt_logic_subnet_select(HuxT_Control *ctl) { return group_set(ctl, 2), 0; }
extern "C" int nt_logic_set_node(HuxT_Control *ctl) { return kind_set(ctl, 0), 0; }
extern "C" int nt_logic_set_link(HuxT_Control *ctl) { return kind_set(ctl, 1), 0; }
extern "C" int nt_logic_set_subnet(HuxT_Control *ctl) { return kind_set(ctl, 2), 0; }

extern "C" int nt_logic_set_dirty(HuxT_Control *ctl) {
    if (NtT_Logic_State *s = state_of(ctl)) s->dirty = 1;
    return 0;
}

extern "C" int nt_logic_set_radio_select(HuxT_Control *ctl) {
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return 0;
    for (const char *n : {"c_replace", "c_add", "c_sub"}) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(s->dbox, n);
        // The clicked box is set to 1 whatever it held, so clicking the chosen mode again keeps it
        // chosen. The selection mode does not mark the state dirty, unlike the kinds and the
        // scope.
        Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(intptr_t{c == ctl ? 1 : 0}));
        Hux_Ctl_Refresh(c);
    }
    return 0;
}

/* ========================================================================
** Buttons
*/
static void dbox_close(NtT_Logic_State *s) {
    // Hiding does not destroy the dialog, so tables open on its criteria have to be closed here.
    // Criteria and check boxes keep their contents for the next opening.
    compound_tables_close(s);
    Hux_Dbox_Hide(s->dbox);
    Hux_Restore_Button();
    s->up = 0;
}

extern "C" int nt_logic_ok(HuxT_Control *ctl) {
    KEL_FN("nt_logic_ok");
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return 0;
    // Closed before the criteria are applied; the controls still exist, as the dialog is only
    // hidden.
    dbox_close(s);
    nt_logic_sel_crit_apply();
    return 0;
}

extern "C" int nt_logic_cancel(HuxT_Control *ctl) {
    KEL_FN("nt_logic_cancel");
    // Only closes. Cells already stored in the criteria stay there, since the store procedure
    // writes each one at once.
    if (NtT_Logic_State *s = state_of(ctl)) dbox_close(s);
    return 0;
}

extern "C" int nt_logic_apply(HuxT_Control *ctl) {
    KEL_FN("nt_logic_apply");
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return 0;
    // Out of sight only while the criteria are applied: up stays 1 and the compound tables stay
    // open, unlike with OK.
    Hux_Dbox_Hide(s->dbox);
    nt_logic_sel_crit_apply();
    Hux_Dbox_Show(s->dbox);
    return 0;
}

extern "C" int nt_logic_delete_row(HuxT_Control *ctl) {
    KEL_FN("nt_logic_delete_row");
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return 0;
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(s->dbox, "t_attr_sel");
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    NtT_Logic_Criterion *c = criterion_at(s, row);
    // A blank row has no criterion behind it, so nothing is deleted.
    if (!c) return 0;
    // The compound tables must go while the criterion still exists. It is then taken out of the
    // list before it is freed, so the list never holds a released entry and the refresh at the end
    // reads only live ones.
    compound_tables_close(s);
    Kel_Ll_Delete_Position(s->criteria, row);
    criterion_free(c);
    rows_fit(s);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 0;
}

extern "C" int nt_logic_update(HuxT_Control *ctl) {
    KEL_FN("nt_logic_update");
    NtT_Logic_State *s = state_of(ctl);
    if (!s) return 0;
    // Set before the call, so the build finds the state marked as changed even if no check box was
    // touched.
    s->dirty = 1;
    nt_logic_sel_data_build(s->sel_data);
    return 0;
}

/* ========================================================================
** Layout, construction, opening
*/
/* A dialog destroyed from outside (the toolkit's reset) leaves its state
** without a dialog; the next opening makes a new one.  The dialog's state
** is the logical selection state, for this handler only. */
extern "C" int nt_logic_destroy_hndl(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<NtT_Logic_State *>(Hux_Dbox_State_Get(d));
    // Cleared only when d is the dialog on record, so destroying another one leaves the current
    // one alone. The state is not freed here: nt_logic_dealloc destroys the dialog first and still
    // uses the state afterwards.
    if (s && s->dbox == d) {
        s->dbox = nullptr;
        s->up = 0;
    }
    return 0;
}

extern "C" int nt_logic_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    Hux_Dbox_Draw_Groove(0, nti_logic_groove1x, nti_logic_groove1end1, nti_logic_groove1end2);
    Hux_Dbox_Draw_Horiz_Groove(nti_logic_groove2);
    Hux_Dbox_Draw_Horiz_Groove(nti_logic_groove3);
    return 0;
}

// Works from the top down, each rectangle taken from ones already computed, so the order of the
// lines matters. The first label starts at (10, 10), the "c_subnet" box is (10, 36, 115, 54), its
// kinds begin 8 further right, and each following box in a column is 26 lower.
extern "C" void nt_logic_bounds_calc(void) {
    using namespace nt_layout;
    const int h = row_height();
    HuxT_Area cw_area = {0, 0};
    int descent = 0;
    Hux_Char_Area(1, &cw_area, &descent);
    const int cw = cw_area.width;
    nti_logic_l_types_bounds = first_label(10, 335, kU);
    nti_logic_c_subnet_bounds = below_ckbox(nti_logic_l_types_bounds, 0, 105, kU);
    nti_logic_c_subnet_fix_bounds = below_ckbox(nti_logic_c_subnet_bounds, 8, 105, kU);
    nti_logic_c_subnet_mob_bounds = below_ckbox(nti_logic_c_subnet_fix_bounds, 0, 105, kU);
    nti_logic_c_subnet_sat_bounds = below_ckbox(nti_logic_c_subnet_mob_bounds, 0, 105, kU);
    nti_logic_c_node_bounds = right_ckbox(nti_logic_c_subnet_bounds, 105, kU);
    nti_logic_c_node_fix_bounds = below_ckbox(nti_logic_c_node_bounds, 8, 105, kU);
    nti_logic_c_node_mob_bounds = below_ckbox(nti_logic_c_node_fix_bounds, 0, 105, kU);
    nti_logic_c_node_sat_bounds = below_ckbox(nti_logic_c_node_mob_bounds, 0, 105, kU);
    nti_logic_c_link_bounds = right_ckbox(nti_logic_c_node_bounds, 105, kU);
    nti_logic_c_sim_bounds = below_ckbox(nti_logic_c_link_bounds, 8, 105, kU);
    nti_logic_c_dup_bounds = below_ckbox(nti_logic_c_sim_bounds, 0, 105, kU);
    nti_logic_c_bus_bounds = below_ckbox(nti_logic_c_dup_bounds, 0, 105, kU);
    nti_logic_c_tap_bounds = below_ckbox(nti_logic_c_bus_bounds, 0, 105, kU);
    // Uses the right edge of l_types at its first width: 345, moved on by 20, starts the scope
    // column at 365, clear of the link boxes. Only afterwards is l_types cut back to end at 250;
    // cutting it first would put the scope column over the links.
    nti_logic_l_scope_bounds = right_label(nti_logic_l_types_bounds, kWidth / 3, kU);
    nti_logic_l_scope_bounds.x1 += 20;
    nti_logic_l_types_bounds.x2 = (kWidth + 20) / 2;
    nti_logic_l_include_bounds = below_label(nti_logic_l_scope_bounds, kU);
    nti_logic_c_current_bounds = below_ckbox(nti_logic_l_include_bounds, 8, 125, kU);
    nti_logic_c_child_bounds = below_ckbox(nti_logic_c_current_bounds, 0, 125, kU);
    nti_logic_c_other_bounds = below_ckbox(nti_logic_c_child_bounds, 0, 125, kU);
    // Taken from "c_tap" because the link column, with four kinds, is the longest: it ends at 158,
    // which puts the line at 168.
    nti_logic_groove2 = nti_logic_c_tap_bounds.y2 + 10;
    nti_logic_groove1x = nti_logic_l_scope_bounds.x1 - 10;
    nti_logic_groove1end1 = 0;
    nti_logic_groove1end2 = nti_logic_groove2 - 2;
    nti_logic_l_attrs_bounds = first_label(nti_logic_groove2 + 10, kWidth, kU);
    nti_logic_t_attr_sel_bounds = below_table(nti_logic_l_attrs_bounds, kWidth, kMinRows, h);
    // Sized for its label, 14 characters with the blanks: at a character width of 7 that is 14 * 7
    // + 5 = 103. "update" follows it, so it moves with the font too.
    nti_logic_delete_bounds =
        first_button_width(nti_logic_t_attr_sel_bounds.y2 + 10,
                           static_cast<int>(strlen("  Delete Row  ")) * cw + 5);
    nti_logic_update_bounds = right_button(nti_logic_delete_bounds);
    nti_logic_groove3 = nti_logic_delete_bounds.y2 + 10;
    nti_logic_l_sel_mode_bounds = first_label(nti_logic_groove3 + 10, kWidth - 225, kU);
    nti_logic_c_replace_bounds = right_ckbox(nti_logic_l_sel_mode_bounds, 75, kU);
    nti_logic_c_add_bounds = right_ckbox(nti_logic_c_replace_bounds, 75, kU);
    nti_logic_c_sub_bounds = right_ckbox(nti_logic_c_add_bounds, 75, kU);
    // The bottom row is laid out from the right: "ok" ends at kWidth + 10, then "cancel" and
    // "apply" each start 90 further left.
    nti_logic_ok_bounds = last_button(nti_logic_c_replace_bounds.y2 + 8, kWidth + 10);
    nti_logic_cancel_bounds = left_button(nti_logic_ok_bounds);
    nti_logic_apply_bounds = left_button(nti_logic_cancel_bounds);
}

// Returns the address of the live rectangle, so what it shows follows nt_logic_bounds_calc and is
// zero before the first run. Names not in the table, such as "c_node", give null.
extern "C" const HuxT_Bbox *nt_logic_control_bounds(const char *name) {
    static const struct {
        const char *name;
        const HuxT_Bbox *rect;
    } all[] = {{"ok", &nti_logic_ok_bounds},
               {"cancel", &nti_logic_cancel_bounds},
               {"apply", &nti_logic_apply_bounds},
               {"delete", &nti_logic_delete_bounds},
               {"update", &nti_logic_update_bounds},
               {"l_types", &nti_logic_l_types_bounds},
               {"l_scope", &nti_logic_l_scope_bounds},
               {"l_include", &nti_logic_l_include_bounds},
               {"l_sel_mode", &nti_logic_l_sel_mode_bounds},
               {"l_attrs", &nti_logic_l_attrs_bounds},
               {"c_current", &nti_logic_c_current_bounds},
               {"c_other", &nti_logic_c_other_bounds},
               {"c_sub", &nti_logic_c_sub_bounds},
               {"c_tap", &nti_logic_c_tap_bounds},
               {"t_attr_sel", &nti_logic_t_attr_sel_bounds}};
    for (const auto &a : all)
        if (Kel_String_Equal(a.name, name)) return a.rect;
    return nullptr;
}

namespace {
// buttons_add makes the first button added the default, so "ok" stays at the head.
const Button NtI_Logic_Button[] = {
    {"ok", &nti_logic_ok_bounds, "OK", nt_logic_ok, "", "Apply Changes"},
    {"cancel", &nti_logic_cancel_bounds, "Cancel", nt_logic_cancel, "", "Cancel Changes"},
    {"apply", &nti_logic_apply_bounds, "Apply", nt_logic_apply, "", "Select Objects"},
    {"delete", &nti_logic_delete_bounds, "  Delete Row  ", nt_logic_delete_row,
     "Delete Selected Row", "Invoke Operation"},
    {"update", &nti_logic_update_bounds, "Update", nt_logic_update,
     "Update list of available attributes and values", "Invoke Operation"},
};
const Label NtI_Logic_Label[] = {
    {"l_types", &nti_logic_l_types_bounds, "Object Types"},
    {"l_scope", &nti_logic_l_scope_bounds, "Search Scope"},
    {"l_include", &nti_logic_l_include_bounds, "Include Objects in:"},
    {"l_sel_mode", &nti_logic_l_sel_mode_bounds, "Selection mode:"},
    {"l_attrs", &nti_logic_l_attrs_bounds, "Attribute Criteria"},
};
// The names tie the table to the rest of the code: kGroups, nt_logic_ckbox_get and dbox_defaults
// find the boxes by them. Group boxes, kinds, scope and modes each have their own kind of
// procedure.
const Checkbox NtI_Logic_Checkbox[] = {
    {"c_node", &nti_logic_c_node_bounds, 0, "Node", nt_logic_node_select,
     "Modify Node Type Settings", "Toggle Mode"},
    {"c_node_fix", &nti_logic_c_node_fix_bounds, 0, "Fixed", nt_logic_set_node,
     "Select/Deselect Fixed Nodes", "Toggle Mode"},
    {"c_node_mob", &nti_logic_c_node_mob_bounds, 0, "Mobile", nt_logic_set_node,
     "Select/Deselect Mobile Nodes", "Toggle Mode"},
    {"c_node_sat", &nti_logic_c_node_sat_bounds, 0, "Satellite", nt_logic_set_node,
     "Select/Deselect Satellite Nodes", "Toggle Mode"},
    {"c_link", &nti_logic_c_link_bounds, 0, "Link", nt_logic_link_select,
     "Modify Link Type Settings", "Toggle Mode"},
    {"c_sim", &nti_logic_c_sim_bounds, 0, "Simplex", nt_logic_set_link,
     "Select/Deselect Simplex Links", "Toggle Mode"},
    {"c_dup", &nti_logic_c_dup_bounds, 0, "Duplex", nt_logic_set_link,
     "Select/Deselect Duplex Links", "Toggle Mode"},
    {"c_bus", &nti_logic_c_bus_bounds, 0, "Bus", nt_logic_set_link, "Select/Deselect Buses",
     "Toggle Mode"},
    {"c_tap", &nti_logic_c_tap_bounds, 0, "Tap", nt_logic_set_link, "Select/Deselect Taps",
     "Toggle Mode"},
    {"c_subnet", &nti_logic_c_subnet_bounds, 0, "Subnet", nt_logic_subnet_select,
     "Select/Deselect Subnets", "Toggle Mode"},
    {"c_subnet_fix", &nti_logic_c_subnet_fix_bounds, 0, "Fixed", nt_logic_set_subnet,
     "Select/Deselect Fixed Subnets", "Toggle Mode"},
    {"c_subnet_mob", &nti_logic_c_subnet_mob_bounds, 0, "Mobile", nt_logic_set_subnet,
     "Select/Deselect Mobile Subnets", "Toggle Mode"},
    {"c_subnet_sat", &nti_logic_c_subnet_sat_bounds, 0, "Satellite", nt_logic_set_subnet,
     "Select/Deselect Satellite Subnets", "Toggle Mode"},
    {"c_current", &nti_logic_c_current_bounds, 0, "Current Subnet", nt_logic_set_dirty,
     "Select/Deselect Objects in Current Subnet", "Toggle Mode"},
    {"c_child", &nti_logic_c_child_bounds, 0, "Child Subnets", nt_logic_set_dirty,
     "Select/Deselect Objects in Child Subnets", "Toggle Mode"},
    {"c_other", &nti_logic_c_other_bounds, 0, "Other Subnets", nt_logic_set_dirty,
     "Select/Deselect Objects in Other Subnets", "Toggle Mode"},
    {"c_replace", &nti_logic_c_replace_bounds, 1, "Reselect", nt_logic_set_radio_select,
     "Reselect Matching Objects", "Specify Mode"},
    {"c_add", &nti_logic_c_add_bounds, 1, "Select", nt_logic_set_radio_select,
     "Select Matching Objects", "Specify Mode"},
    {"c_sub", &nti_logic_c_sub_bounds, 1, "Deselect", nt_logic_set_radio_select,
     "Deselect Matching Objects", "Specify Mode"},
};
} // namespace

// Only builds the dialog; the caller must store it in state->dbox, because state_of accepts no
// control before that. It needs the rectangles from nt_logic_bounds_calc.
extern "C" HuxT_Dbox *nt_logic_dbox_create(NtT_Logic_State *state) {
    KEL_FN("nt_logic_dbox_create");
    HuxT_Bbox rect = nt_layout::box(10, 10, 110, 110);
    HuxT_Dbox *d = Hux_Dbox_Create(kPackage, &rect, 17, state);
    if (!d) {
        Kel_Error_Print(1, kPackage, "Dialog box could not be created.", nullptr, nullptr);
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 4, nt_logic_draw_hndl);
    Hux_Dbox_Action_Set(d, 6, nt_logic_destroy_hndl);
    Hux_Dbox_Title_Set(d, kPackage);
    Hux_Dbox_Help_Card_Set(d, "logical_object_selection");
    nt_layout::buttons_add(d, NtI_Logic_Button);
    for (const Label &l : NtI_Logic_Label)
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(l.name, l.rect, 0, l.text));
    for (const Checkbox &k : NtI_Logic_Checkbox) {
        HuxT_Control *c = Hux_Ctl_Checkbox_Create(k.name, k.rect, k.style, k.label, 0);
        if (!c) continue;
        Hux_Ctl_Action_Set(c, 0, k.proc);
        if (Hux_Dbox_Ctl_Add(d, c) == 1) Hux_Ctl_Strings_Set(c, k.help, k.tooltip, "", "");
    }
    HuxT_Control *t = Hux_Ctl_Table_Create(
        "t_attr_sel", &nti_logic_t_attr_sel_bounds, 0, 0, kMinRows, 4,
        NtI_Logic_Table_Attr_Col_Widths, nt_logic_attr_sel_action_proc,
        nt_logic_attr_sel_display_proc, nt_logic_attr_sel_convert_proc,
        nt_logic_attr_sel_store_proc, nt_logic_attr_sel_tab_proc);
    if (Hux_Dbox_Ctl_Add(d, t) == 1)
        Hux_Ctl_Strings_Set(t, "Edit Table Cell Value", "Edit Cell", nullptr, nullptr);
    return d;
}

/* The check boxes as a new dialog shows them. */
static void dbox_defaults(NtT_Logic_State *s) {
    auto tick = [s](const char *name, int on) {
        Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(s->dbox, name), reinterpret_cast<void *>(intptr_t{on}));
    };
    tick("c_node", 1);
    tick("c_link", 0);
    nt_logic_link_select(Hux_Dbox_Ctl_Get(s->dbox, "c_link"));
    tick("c_subnet", 0);
    nt_logic_subnet_select(Hux_Dbox_Ctl_Get(s->dbox, "c_subnet"));
    for (const char *n : {"c_node_fix", "c_node_mob", "c_node_sat", "c_current", "c_replace"})
        tick(n, 1);
}

extern "C" void nt_logic_init(void) {
    KEL_FN("nt_logic_init");
    nt_logic_bounds_calc();
    if (!NtI_Env_State_Ptr) return;
    // A second state would lose the first with its dialog and criteria, so an existing one is
    // reported and kept.
    if (NtI_Env_State_Ptr->logic) {
        Kel_Error_Print(4, kPackage, "Functional Error", "", "");
        return;
    }
    auto *s = static_cast<NtT_Logic_State *>(Kel_Alloc_Memory(sizeof(NtT_Logic_State)));
    if (!s) return;
    s->criteria = Kel_Ll_Create();
    s->sel_data = Obj_Sel_Data_Create();
    // Skipped when the list or the selection data is missing; dbox is then null and the cleanup
    // below covers all three failures.
    s->dbox = s->criteria && s->sel_data ? nt_logic_dbox_create(s) : nullptr;
    if (!s->dbox) { /* no state without its dialog: the next opening tries again */
        Kel_Ll_Destroy(s->criteria);
        Obj_Sel_Data_Destroy(s->sel_data);
        Kel_Free_Memory(s);
        return;
    }
    // Installed before dbox_defaults, whose check box procedures find the state through the
    // environment.
    NtI_Env_State_Ptr->logic = s;
    dbox_defaults(s);
    s->dirty = 1;
}

extern "C" void nt_logic(void) {
    KEL_FN("nt_logic");
    if (!nt_logic_state()) nt_logic_init();
    NtT_Logic_State *s = nt_logic_state();
    // The criteria and selection data outlive a dialog destroyed from outside and serve the new
    // one; only the check boxes go back to their defaults. The rectangles are still those computed
    // by nt_logic_init.
    if (s && !s->dbox && (s->dbox = nt_logic_dbox_create(s))) { /* destroyed from outside */
        dbox_defaults(s);
        s->dirty = 1;
    }
    if (!s || !s->dbox) return;
    nt_logic_site_update(s);
    // One dialog serves the environment, so a second request while it is showing gives a message
    // instead. dbox_close and the destroy handler set up back to 0.
    if (s->up) {
        Hux_Msg(2, "Logical Object Selection package is already up.", "Operation cancelled.",
                nullptr);
        return;
    }
    Hux_Dbox_Show(s->dbox);
    Hux_Dbox_Activate(s->dbox);
    s->up = 1;
}
