/*
** The selection dialog: picks one statistic of a list of StatT_Desc, and
** for a Dimensioned statistic an instance index below its count, showing
** the chosen statistic's description beside the list.
*/
#include "stat_dbox_int.h"

/* ------------------------------------------------------------------------
** State and static description
*/

namespace {

// One of these is allocated for each opened dialog and attached to it as its state. The destroy
// handler frees it together with the list copy.
struct StatT_Dbox_Sel_State {
    // Either procedure may be null; the dialog then closes without a call.
    StatT_Dbox_Sel_Proc ok_hndl;
    StatT_Dbox_Sel_Proc cancel_hndl;
    // Never read here, only handed back as the first argument of ok_hndl or cancel_hndl.
    void *caller_state;
    KelT_Ll_Desc *list;   /* working copy */
    StatT_Desc *selected; /* an element of list, or null */
    HuxT_Dbox *dbox;
};

// Col_Total is the column count, so the title and width arrays sized by it must be kept in this
// same order.
enum { Col_Name, Col_Dim, Col_Total };

const char *const StatI_Dbox_Sel_Table_Titles[Col_Total] = {"Name", "Dim."};
const int stat_sel_widths[Col_Total] = {310, 75};

// Filled in by stat_dbox_sel_calc_hndl. The descriptors below hold the addresses of these
// rectangles, so they can be set up before any layout has been computed.
HuxT_Bbox stat_sel_ok_rect, stat_sel_cancel_rect, stat_sel_index_label_rect,
    stat_sel_div_label_rect, stat_sel_table_rect, stat_sel_index_field_rect, stat_sel_desc_rect;

const StatT_Dbox_Button_Desc stat_sel_buttons[] = {
    {"ok", &stat_sel_ok_rect, "OK", stat_dbox_sel_ok, "", "Accept Changes"},
    {"cancel", &stat_sel_cancel_rect, "Cancel", stat_dbox_sel_cancel, "", "Cancel Changes"},
};
const StatT_Dbox_Label_Desc stat_sel_labels[] = {
    {"l_index", &stat_sel_index_label_rect, 2, "Index:"},
    {"l_div", &stat_sel_div_label_rect, 0, ""},
};
const StatT_Dbox_Table_Desc stat_sel_tables[] = {
    {"t_stat_pb", &stat_sel_table_rect, 0, 4, Col_Total, stat_sel_widths,
     stat_dbox_sel_stat_pb_action_proc, stat_dbox_sel_stat_pb_display_proc,
     stat_dbox_sel_stat_pb_convert_proc, stat_dbox_sel_stat_pb_store_proc,
     stat_dbox_sel_stat_pb_tab_proc, "", "Edit Table Cell"},
};
const StatT_Dbox_Field_Desc stat_sel_fields[] = {{"f_index", &stat_sel_index_field_rect, "0"}};
const StatT_Dbox_Epad_Desc stat_sel_epads[] = {{"e_desc", &stat_sel_desc_rect, 19, 2147483647}};

// The six numbers are the lengths of the six arrays above them, in the same order: 2 buttons, 2
// labels, 0 for the null entry, then 1 table, 1 field and 1 text pad. Adding a control to an array
// means changing its number here too.
const StatT_Dbox_Desc StatI_Dbox_Sel_Dbox = {"Available Statistics",
                                             stat_sel_buttons,
                                             stat_sel_labels,
                                             nullptr,
                                             stat_sel_tables,
                                             stat_sel_fields,
                                             stat_sel_epads,
                                             2,
                                             2,
                                             0,
                                             1,
                                             1,
                                             1,
                                             stat_dbox_sel_draw_hndl,
                                             stat_dbox_sel_calc_hndl};

// Shared by all openings; each dialog is a copy made from it.
HuxT_Dbox *stat_sel_template = nullptr;

// May give null, and each caller tests for that before using the state.
StatT_Dbox_Sel_State *stat_sel_state(HuxT_Control *ctl) {
    return stat_dbox_state_of<StatT_Dbox_Sel_State>(ctl);
}

int stat_dbox_sel_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<StatT_Dbox_Sel_State *>(Hux_Dbox_State_Get(dbox));
    if (!st) return 1;
    // Detached before it is freed, so a later lookup finds null instead of a dangling pointer, and
    // a second run of this handler returns at the test above.
    Hux_Dbox_State_Set(dbox, nullptr);
    Stat_Desc_List_Destroy(st->list);
    delete st;
    return 1;
}

/* The index label and its controls follow the statistic's count. */
void stat_dbox_sel_div_label_set(HuxT_Dbox *dbox, int count) {
    HuxT_Control *div = Hux_Dbox_Ctl_Get(dbox, "l_div");
    // A count of 12 enables the three controls and shows "(< 12)"; a count of 0 blanks the label
    // and disables them.
    int on = count >= 1;
    Hux_Ctl_Label_Set(div, on ? stat_format("(< %d)", count).c_str() : "");
    Hux_Ctl_Enable_Set(div, on);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(dbox, "l_index"), on);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(dbox, "f_index"), on);
}

/* The index field read as an integer, 0 when it holds none. */
int stat_sel_index(HuxT_Dbox *dbox) {
    auto *text = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "f_index")));
    // "7" gives 7 and "abc" gives 0, so a caller can't tell bad text from a typed 0.
    return Kel_Str_Is_Integer(text) ? Kel_Str_To_Int(text) : 0;
}

// The procedure has to run before the dialog is destroyed, because selected points into the list
// copy that the destroy handler releases. A procedure that needs the statistic later must copy
// what it wants, not keep the pointer. After the destroy call st must not be touched.
void stat_sel_finish(StatT_Dbox_Sel_State *st, StatT_Dbox_Sel_Proc proc, int index) {
    if (proc) proc(st->caller_state, st->selected, index);
    Hux_Dbox_Destroy(st->dbox);
}

} // namespace

/* ------------------------------------------------------------------------
** Open and layout
*/

HuxT_Dbox *Stat_Dbox_Sel_Desc_Open(KelT_Ll_Desc *stat_lptr, StatT_Dbox_Sel_Proc ok_hndl,
                                   StatT_Dbox_Sel_Proc cancel_hndl, StatT_Desc *current, int index,
                                   void *state, int position) {
    KEL_FN("Stat_Dbox_Sel_Desc_Open");
    stat_dbox_template_build(&stat_sel_template, &StatI_Dbox_Sel_Dbox);
    if (!stat_lptr || stat_lptr->count == 0) return nullptr;
    HuxT_Dbox *dbox = stat_dbox_template_copy(&stat_sel_template, &StatI_Dbox_Sel_Dbox,
                                              stat_dbox_sel_destroy_hndl);
    if (!dbox) return nullptr;
    // Without a current statistic the first of the caller's list is used; the list is known to be
    // non-empty here.
    if (!current) current = static_cast<StatT_Desc *>(Kel_Ll_Position_N(stat_lptr, 0));

    KelT_Ll_Desc *list = Stat_Desc_List_Copy(stat_lptr);
    if (!list) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        // No state is attached yet, so the destroy handler has nothing to free.
        Hux_Dbox_Destroy(dbox);
        return nullptr;
    }
    auto *st = new StatT_Dbox_Sel_State{ok_hndl, cancel_hndl, state, list, nullptr, dbox};
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(dbox, "t_stat_pb");
    Hux_Ctl_Table_Rows_Set(tbl, list->count, 0);

    // Starts one past the last row and stays there if nothing matches: with 5 statistics the rows
    // are 0 to 4 and row remains 5. In that case selected stays null, though the description and
    // count shown below still come from current.
    int row = list->count;
    for (int i = 0; i < list->count; i++) {
        auto *desc = static_cast<StatT_Desc *>(Kel_Ll_Position_N(list, i));
        // current may belong to the caller's list, so it is matched by text and not by address.
        // Comparing the group as well keeps equal names in different groups apart.
        if (stat_text_equal(desc->name, current->name) &&
            stat_text_equal(desc->group, current->group)) {
            st->selected = desc;
            row = i;
            break;
        }
    }
    // For a statistic without a dimension, or a negative index, the field keeps its initial "0".
    // The upper bound is not tested here but when OK is pressed.
    if (current->count >= 1 && index >= 0)
        Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(dbox, "f_index"),
                         (void *)stat_format("%d", index).c_str());
    Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(dbox, "e_desc"), current->desc_tl);
    stat_dbox_sel_div_label_set(dbox, current->count);

    // Attached before the dialog is shown, since without it the display procedure returns blank
    // cells and the action procedure makes them read-only.
    Hux_Dbox_State_Set(dbox, st);
    if (position != 0) Hux_Dbox_Move(dbox, position);
    Hux_Dbox_Show(dbox);
    Hux_Dbox_Activate(dbox);
    Hux_Ctl_Table_Selection_Set(tbl, row, 0);
    Hux_Ctl_Table_Row_Show(tbl, row);
    return dbox;
}

void stat_dbox_sel_calc_hndl(void) {
    KEL_FN("stat_dbox_sel_calc_hndl");
    int width = 0;
    for (int w : stat_sel_widths) width += w;
    // The columns add up to 310 + 75 = 385, which puts the right edge at 670. The description
    // takes the space from 10 past the table up to that edge.
    int right = width + 285;
    stat_dbox_first_table(&stat_sel_table_rect, width, 4);
    stat_sel_desc_rect = {stat_sel_table_rect.x2 + 10, stat_sel_table_rect.y1, right,
                          stat_sel_table_rect.y2};
    // The order of the calls below matters, as each rectangle is placed from one already computed:
    // label, field, then count label from the left, OK from the right edge, and Cancel beside OK.
    int y = stat_sel_table_rect.y2 + 10;
    stat_dbox_first_label(&stat_sel_index_label_rect, y, 50);
    stat_dbox_right_field(&stat_sel_index_field_rect, &stat_sel_index_label_rect, 50);
    stat_dbox_right_label(&stat_sel_div_label_rect, &stat_sel_index_field_rect, 75);
    stat_dbox_last_button(&stat_sel_ok_rect, y, right);
    stat_dbox_left_button(&stat_sel_cancel_rect, &stat_sel_ok_rect);
}

int stat_dbox_sel_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    KEL_FN("stat_dbox_sel_draw_hndl");
    return 1;
}

/* ------------------------------------------------------------------------
** Cell procedures
*/

int stat_dbox_sel_stat_pb_action_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_sel_stat_pb_action_proc");
    StatT_Dbox_Sel_State *st = stat_sel_state(tbl);
    auto *desc =
        st && row >= 0 ? static_cast<StatT_Desc *>(Kel_Ll_Position_N(st->list, row)) : nullptr;
    // Covers the title row, whose row is -1, as well as a missing state or statistic.
    if (!desc) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 1;
    }
    HuxT_Control *area = Hux_Dbox_Ctl_Get(st->dbox, "e_desc");
    Hux_Ctl_Data_Set(area, desc->desc_tl);
    Hux_Ctl_Refresh(area);
    // The index text itself is left alone, so an index typed for the previous statistic carries
    // over and is checked against the new count on OK.
    stat_dbox_sel_div_label_set(st->dbox, desc->count);
    st->selected = desc;
    Hux_Ctl_Table_Selection_Set(tbl, row, 0);
    if (col == Col_Name) Hux_Ctl_Table_Cell_Read_Only(tbl); /* names are never edited */
    return 1;
}

const char *stat_dbox_sel_stat_pb_display_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_sel_stat_pb_display_proc");
    static std::string text; /* valid until the next call */
    // The column is checked first because it indexes the title array; titles are then answered
    // without needing any state.
    if (col < 0 || col >= Col_Total) return "Error";
    if (row == -1) return StatI_Dbox_Sel_Table_Titles[col];
    StatT_Dbox_Sel_State *st = stat_sel_state(tbl);
    auto *desc =
        st && row >= 0 ? static_cast<StatT_Desc *>(Kel_Ll_Position_N(st->list, row)) : nullptr;
    if (!desc) return "";
    // Group "disk" and name "reads" show as "disk.reads"; with an empty group only "reads" is
    // shown.
    if (col == Col_Name) {
        if (!desc->name) text.clear();
        else if (*stat_nz(desc->group)) text = stat_format("%s.%s", desc->group, desc->name);
        else text = desc->name;
    } else {
        // A count of 4 shows as "4", a count of 0 as "n/a".
        text = desc->count >= 1 ? stat_format("%d", desc->count) : "n/a";
    }
    return text.c_str();
}

int stat_dbox_sel_stat_pb_convert_proc(HuxT_Control *, int, int, const char *, HuxT_Value *) {
    KEL_FN("stat_dbox_sel_stat_pb_convert_proc");
    return 1;
}

int stat_dbox_sel_stat_pb_store_proc(HuxT_Control *, int, int, HuxT_Value *) {
    // Reports success but stores nothing, so the table can't alter the list copy.
    KEL_FN("stat_dbox_sel_stat_pb_store_proc");
    return 1;
}

int stat_dbox_sel_stat_pb_tab_proc(HuxT_Control *, int, int) {
    KEL_FN("stat_dbox_sel_stat_pb_tab_proc");
    return 0;
}

/* ------------------------------------------------------------------------
** Buttons
*/

int stat_dbox_sel_ok(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_sel_ok");
    StatT_Dbox_Sel_State *st = stat_sel_state(ctl);
    if (!st) return 1;
    int index = stat_sel_index(st->dbox);
    // With a count of 8, index 7 passes and 8 is refused, leaving the dialog open for a
    // correction. The test is skipped when nothing is selected or the statistic has no dimension,
    // and the index is passed on as read.
    if (st->selected && st->selected->count >= 1 && index >= st->selected->count) {
        Hux_Msg(1, "Index must be less than count.", nullptr, nullptr);
        return 1;
    }
    stat_sel_finish(st, st->ok_hndl, index);
    return 1;
}

int stat_dbox_sel_cancel(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_sel_cancel");
    StatT_Dbox_Sel_State *st = stat_sel_state(ctl);
    if (!st) return 1;
    // The cancel procedure also receives the present selection and index, without the range test
    // made by OK.
    stat_sel_finish(st, st->cancel_hndl, stat_sel_index(st->dbox));
    return 1;
}

/* ========================================================================
** The dialog of an attribute query
*/
HuxT_Dbox *Stat_Dbox_Sel_Query_Open(ObjT_Attr_Query_State *qstate, KelT_Ll_Desc *list,
                                    StatT_Dbox_Sel_Proc ok_hndl, StatT_Dbox_Sel_Proc cancel_hndl,
                                    StatT_Desc *current, int index, const char *context) {
    KEL_FN("Stat_Dbox_Sel_Query_Open");
    if (!qstate) return nullptr;
    // The position is derived from the query's own dialog.
    int position = Hux_Dbox_Next_Point(static_cast<HuxT_Dbox *>(qstate->dbox));
    // qstate travels as the caller state, so both procedures get it back as their first argument.
    HuxT_Dbox *dbox =
        Stat_Dbox_Sel_Desc_Open(list, ok_hndl, cancel_hndl, current, index, qstate, position);
    if (dbox) {
        obj_hux_sensarea_register(qstate->object, dbox);
    } else {
        Kel_Error_Print(2, context, "The statistic selection dialog box could not be opened.",
                        nullptr, nullptr);
        // With no dialog neither procedure will ever be called, so the query is completed here
        // with a null value. An empty or null list ends up here too.
        obj_attr_query_complete(qstate, nullptr, 1);
    }
    return dbox;
}

const char *Stat_Query_Current_Text(const ObjT_Attr_Query_State *qstate) {
    const AttrT_Def *def = qstate ? qstate->attr_def : nullptr;
    // props takes precedence: if it exists, its text is returned even when null, and sdef is not
    // consulted. The text still belongs to the definition.
    return def && def->props ? def->props->default_text
           : def && def->sdef ? def->sdef->default_text
                              : nullptr;
}
