/*
** The Node Locate dialog ("Find Node"): finds the nodes and subnets whose
** name, or one of whose aliases, contains a text, lists them with their
** subnets and goes to the one picked.  The go-to operations are published
** for other editors' object lists, which build a locate state of one row.
*/
#include <string.h>

#include <functional>
#include <string>

#include "nt_dbox_layout.h"
#include "nt_int.h"

namespace {

// Runs a dialog whose state is a list of rows, each holding an object pointer and copied texts for
// the two table columns. nt_locate_find refills that list and selects every match at once; a click
// on a filled row enables the "apply" button, which narrows the selection to that row's object.
// Nodes and links both end in go_to, which installs the object's subnet, centres the view and
// calls back to set the selected flag. The dialog owns its state and the destroy handler frees it,
// except in nt_locate_ok, which detaches it first.
const char *const kPackage = "Node Locate";
const int kWidth = 360; /* the dialog's width W */
const int kMinRows = 4; /* the table never shows fewer */

HuxT_Bbox nti_locate_l_name_bounds, nti_locate_f_name_bounds, nti_locate_find_bounds,
    nti_locate_t_node_sel_bounds, nti_locate_cancel_bounds, nti_locate_apply_bounds;

int NtI_Locate_Table_Attr_Col_Widths[2] = {150, 200};
const char *const NtI_Locate_Table_Titles[2] = {"Node Name", "Subnet Name"};

NtT_Locate_State *state_of(HuxT_Control *ctl) {
    return static_cast<NtT_Locate_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

// Null for a missing state; callers also take a null from the list as "no such row", as when the
// table shows more rows than there are results.
NtT_Locate_Table_Row *row_at(NtT_Locate_State *state, int row) {
    return state && state->rows ? static_cast<NtT_Locate_Table_Row *>(
                                      Kel_Ll_Position_N(state->rows, row))
                                : nullptr;
}

// Frees the rows but keeps the emptied list, so nt_locate_find can fill it again. The objects the
// rows point to belong to the model and are left alone.
void rows_free(KelT_Ll_Desc *rows) {
    for (int i = 0; rows && i < rows->count; i++) Kel_Free_Memory(rows->items[i]);
    if (rows) Kel_Ll_Clear(rows);
}

/* Copies text into a field of the row, cut to fit. */
void field_copy(char *field, const char *text) {
    // Stopping one short of the field's size leaves room for the terminator; a null text gives an
    // empty field.
    size_t n = text ? strnlen(text, NTC_LOCATE_NAME_SIZE - 1) : 0;
    if (n) memcpy(field, text, n);
    field[n] = '\0';
}

double attr_double(ObjT_Object *obj, const char *name) {
    double v = 0;
    if (obj_attr_get(nullptr, obj, name, &v) != 1) v = 0;
    return v;
}

/* Steps 2 to 9 of going to an object at (x, y) of the subnet parent_id;
** select sets the object's selected flag at the end. */
void go_to(int parent_id, double x, double y, const std::function<void()> &select) {
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || parent_id < 0) return;
    NtT_Map_View *view = nt_current_map_view(m);
    // The scroll bars are saved into the view being left, which has to happen before
    // nt_subnet_install changes what is current.
    if (view) Hux_Get_Scroll_Bars(&view->sbar_x, &view->sbar_y);
    nt_obj_attr_dboxes_hide(nt_current_subnet(m));
    nt_subnet_install(parent_id);
    NtT_Site *sub = nt_current_subnet(m);
    view = nt_current_map_view(m);
    if (sub && sub->subnet_data && view && view->resolution > 0) {
        NtT_Subnet_Data *d = sub->subnet_data;
        // Dividing the tool's size by the resolution gives the visible span in subnet units: a
        // width of 800 at resolution 4 shows 200.
        double w = Hux_Tool_Width() / view->resolution, h = Hux_Tool_Height() / view->resolution;
        // Half a span back from the object, against the axis direction, puts it in the middle:
        // with w = 200 and x = 500 the origin is 400 for x_dir 1 and 600 for x_dir -1. With x_dir
        // 1 and min_x = 450, the limit below then raises 400 to 450.
        double ox = x - 0.5 * w * d->x_dir, oy = y - 0.5 * h * d->y_dir;
        /* No further than the subnet's origin. */
        if ((d->x_dir >= 1 && ox < d->min_x) || (d->x_dir < 0 && ox > d->min_x)) ox = d->min_x;
        if ((d->y_dir >= 1 && oy < d->min_y) || (d->y_dir < 0 && oy > d->min_y)) oy = d->min_y;
        nt_scroll(ox, oy);
    }
    // Called even when the centring was skipped, and before Hux_Reset, so the flag is set by the
    // time the display is reset.
    select();
    Hux_Reset();
    nt_obj_attr_dboxes_show(nt_current_subnet(m));
}

} // namespace

/* ========================================================================
** The locate state and the go-to operations
*/
extern "C" void nt_locate_state_destroy(NtT_Locate_State *state) {
    KEL_FN("nt_locate_state_destroy");
    if (!state) return;
    rows_free(state->rows);
    Kel_Ll_Destroy(state->rows);
    Kel_Free_Memory(state);
}

// Covers every site and link of the model, not just the current subnet, because nt_locate_find
// selects across subnets.
extern "C" void nt_locate_deselect_all(void) {
    KEL_FN("nt_locate_deselect_all");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    nt_selection_touch();
    for (int i = 0; m->site_list && i < m->site_list->count; i++)
        static_cast<NtT_Site *>(m->site_list->items[i])->selected = 0;
    for (int i = 0; m->link_list && i < m->link_list->count; i++)
        static_cast<NtT_Link *>(m->link_list->items[i])->selected = 0;
}

// Adds to the selection without clearing it; nt_locate_state_node_select clears first. A negative
// parent_id leaves everything as it was, and a position that cannot be read counts as 0.
extern "C" void nt_locate_node_select(NtT_Site *site) {
    KEL_FN("nt_locate_node_select");
    if (!site || site->parent_id < 0) return;
    go_to(site->parent_id, attr_double(site->attr_obj, "x position"),
          attr_double(site->attr_obj, "y position"), [site] {
              site->selected = 1;
              nt_selection_note(0, site);
              nt_selection_touch();
          });
}

extern "C" void nt_locate_state_node_select(NtT_Locate_State *state, int row) {
    KEL_FN("nt_locate_state_node_select");
    NtT_Locate_Table_Row *r = row_at(state, row);
    // Looked up before anything is deselected, so a row without a result leaves the selection
    // alone.
    if (!r) return;
    nt_locate_deselect_all();
    nt_locate_node_select(static_cast<NtT_Site *>(r->object));
}

extern "C" void nt_locate_state_link_select(NtT_Locate_State *state, int row) {
    KEL_FN("nt_locate_state_link_select");
    NtT_Locate_Table_Row *r = row_at(state, row);
    if (!r) return;
    nt_locate_deselect_all();
    auto *link = static_cast<NtT_Link *>(r->object);
    if (!link || link->parent_id < 0) return;
    double x = 0, y = 0; /* an empty path: (0, 0) of the subnet */
    if (link->path && link->path->count > 0) {
        auto *first = static_cast<NtT_Coord *>(link->path->items[0]);
        auto *last = static_cast<NtT_Coord *>(link->path->items[link->path->count - 1]);
        // Only the two ends count, not the bends between: (100, 40) and (300, 80) centre the view
        // on (200, 60). A path of one point gives that point.
        x = (first->x + last->x) / 2;
        y = (first->y + last->y) / 2;
    }
    go_to(link->parent_id, x, y, [link] {
        link->selected = 1;
        nt_selection_note(1, link);
        nt_selection_touch();
    });
}

/* ========================================================================
** The dialog
*/
extern "C" int nt_locate_row_order(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const NtT_Locate_Table_Row *>(a)->node_name,
                            static_cast<const NtT_Locate_Table_Row *>(b)->node_name);
}

// Builds the result afresh: old rows are freed and everything is deselected, then each match is
// selected and given a row. An empty pattern is found in every name, so it lists all the sites the
// loop visits.
extern "C" int nt_locate_find(HuxT_Control *ctl) {
    KEL_FN("nt_locate_find");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Locate_State *state = state_of(ctl);
    NtT_Model *m = NtI_Model_Ptr;
    HuxT_Control *table = Hux_Dbox_Ctl_Get(d, "t_node_sel");
    // The button stays off until nt_locate_attr_sel_action_proc sees a click on a filled row,
    // since the rows behind the old selection are about to be freed.
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "apply"), 0);
    Hux_Ctl_Table_Selection_Set(table, -2, 0);
    if (!state || !m) return 0;
    rows_free(state->rows);
    const char *text = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "name")));
    std::string pattern = text ? text : "";
    nt_locate_deselect_all();
    int found = 0;
    char name[OBJC_TEXT_SIZE], subnet_name[OBJC_TEXT_SIZE];
    // Starts at 1, so the first entry of the site list is not tested, selected or listed.
    for (int i = 1; m->site_list && i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        nt_object_name_get(s->attr_obj, name);
        // The name test is case-sensitive and finds the text anywhere: "ode" matches "node_3",
        // "Ode" does not. It uses the name as read, before field_copy cuts it for the row.
        bool match = strstr(name, pattern.c_str()) != nullptr ||
                     (s->alias_obj &&
                      nt_node_alias_contains_substring(Nt_Node_Aliases_Get(s), pattern.c_str()));
        if (!match) continue;
        // Counts matches, not rows, so the message can report more than the table lists when
        // memory runs out.
        found++;
        s->selected = 1;
        nt_selection_note(0, s);
        nt_selection_touch();
        auto *row = static_cast<NtT_Locate_Table_Row *>(Kel_Alloc_Memory(sizeof(NtT_Locate_Table_Row)));
        if (!row) continue; /* out of memory: the site is selected, not listed */
        row->object = s;
        field_copy(row->node_name, name);
        NtT_Site *parent = nt_site_id_to_ptr(m, s->parent_id);
        nt_object_name_get(parent ? parent->attr_obj : nullptr, subnet_name);
        field_copy(row->subnet_name, subnet_name);
        if (Kel_Ll_Append_Tail(state->rows, row) != 1) Kel_Free_Memory(row);
    }
    Kel_Ll_Sort(state->rows, nt_locate_row_order);
    // 0 to 4 results give 4 rows, 5 give 5. Spare rows have no entry in the list and display as
    // blanks.
    Hux_Ctl_Table_Rows_Set(table, state->rows->count < kMinRows + 1 ? kMinRows : state->rows->count,
                           1);
    Hux_Reset();
    std::string msg = "(" + std::to_string(found) + ") sites found.";
    Hux_Msg(1, msg.c_str(), nullptr, nullptr);
    return 0;
}

extern "C" int nt_locate_apply(HuxT_Control *ctl) {
    KEL_FN("nt_locate_apply");
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(ctl), "t_node_sel"), &row, &col);
    nt_locate_state_node_select(state_of(ctl), row);
    return 0;
}

extern "C" int nt_locate_cancel(HuxT_Control *ctl) {
    KEL_FN("nt_locate_cancel");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl)); /* the destroy handler frees the state */
    return 0;
}

extern "C" int nt_locate_ok(HuxT_Control *ctl) {
    KEL_FN("nt_locate_ok");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(Hux_Dbox_Ctl_Get(d, "t_node_sel"), &row, &col);
    NtT_Locate_State *state = static_cast<NtT_Locate_State *>(Hux_Dbox_State_Get(d));
    // Detached first: with a null state the destroy handler frees nothing, and the row is still
    // there to go to once the dialog is gone. The state is then freed here.
    Hux_Dbox_State_Set(d, nullptr);
    Hux_Dbox_Destroy(d);
    nt_locate_state_node_select(state, row);
    nt_locate_state_destroy(state);
    return 0;
}

extern "C" int nt_locate_attr_sel_action_proc(HuxT_Control *tbl, int row, int) {
    // A click on the titles or on a blank row changes neither the selection nor the button.
    if (row >= 0 && row_at(state_of(tbl), row)) {
        Hux_Ctl_Table_Selection_Set(tbl, row, 0);
        Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(tbl), "apply"), 1);
    }
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* the cells cannot be edited */
    return 1;
}

extern "C" const char *nt_locate_attr_sel_display_proc(HuxT_Control *tbl, int row, int col) {
    if (row == -1) return col >= 0 && col < 2 ? NtI_Locate_Table_Titles[col] : "Error";
    NtT_Locate_Table_Row *r = row_at(state_of(tbl), row);
    if (!r) return "";
    return col == 0 ? r->node_name : col == 1 ? r->subnet_name : "Error";
}

extern "C" int nt_locate_attr_sel_convert_proc(HuxT_Control *, int, int, const char *,
                                               HuxT_Value *) {
    return 1;
}
extern "C" int nt_locate_attr_sel_store_proc(HuxT_Control *, int, int, HuxT_Value *) { return 1; }
extern "C" int nt_locate_attr_sel_tab_proc(HuxT_Control *, int, int) { return 0; }

extern "C" int nt_locate_destroy_hndl(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    nt_locate_state_destroy(static_cast<NtT_Locate_State *>(Hux_Dbox_State_Get(d)));
    // Cleared after the free, so a later state_of cannot hand out freed memory.
    Hux_Dbox_State_Set(d, nullptr);
    return 0;
}

extern "C" int nt_locate_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; }

// Must run before the dialog is created, as the rectangles are zero until then. With a row height
// of 25 the label is (10, 10, 110, 34), the table (10, 44, 370, 175), Close (290, 183, 370, 207)
// and the "apply" button, one step to its left, (200, 183, 280, 207).
extern "C" void nt_locate_bounds_calc(void) {
    using namespace nt_layout;
    const int u = 24, h = row_height();
    nti_locate_l_name_bounds = first_label(10, 100, u);
    nti_locate_f_name_bounds = right_label(nti_locate_l_name_bounds, 150, u);
    nti_locate_find_bounds = last_button(10, kWidth + 10);
    nti_locate_t_node_sel_bounds = below_table(nti_locate_l_name_bounds, kWidth, kMinRows, h);
    nti_locate_cancel_bounds = last_button(nti_locate_t_node_sel_bounds.y2 + 8, kWidth + 10);
    nti_locate_apply_bounds = left_button(nti_locate_cancel_bounds);
}

namespace {
using nt_layout::Button;
// The order matters: buttons_add makes the first button added, normally "find", the default.
const Button NtI_Locate_Button[] = {
    {"find", &nti_locate_find_bounds, "Find All", nt_locate_find, "", "Find"},
    {"cancel", &nti_locate_cancel_bounds, "Close", nt_locate_cancel, "", "Cancel"},
    {"apply", &nti_locate_apply_bounds, "Find", nt_locate_apply, "", "Locate Object"},
};
} // namespace

extern "C" HuxT_Dbox *nt_locate_dbox_create(void) {
    KEL_FN("nt_locate_dbox_create");
    auto *state = static_cast<NtT_Locate_State *>(Kel_Alloc_Memory(sizeof(NtT_Locate_State)));
    // A failed list leaves rows null and takes the same way out as a failed dialog.
    if (state) state->rows = Kel_Ll_Create();
    HuxT_Bbox rect = nt_layout::box(10, 10, 110, 110);
    HuxT_Dbox *d = state && state->rows ? Hux_Dbox_Create("Find Node", &rect, 17, state) : nullptr;
    if (!d) {
        nt_locate_state_destroy(state);
        Kel_Error_Print(1, kPackage, "Dialog box could not be created.", nullptr, nullptr);
        return nullptr;
    }
    // From here on the state goes with the dialog: destroying it runs the handler that frees the
    // state.
    Hux_Dbox_Action_Set(d, 6, nt_locate_destroy_hndl);
    Hux_Dbox_Action_Set(d, 4, nt_locate_draw_hndl);
    Hux_Dbox_Title_Set(d, "Find Node");
    Hux_Dbox_Help_Card_Set(d, "find_node");
    nt_layout::buttons_add(d, NtI_Locate_Button);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create("name", &nti_locate_f_name_bounds, 0, ""));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("l_name", &nti_locate_l_name_bounds, 0,
                                             "Name contains"));
    HuxT_Control *t = Hux_Ctl_Table_Create(
        "t_node_sel", &nti_locate_t_node_sel_bounds, 0, 0, kMinRows, 2,
        NtI_Locate_Table_Attr_Col_Widths, nt_locate_attr_sel_action_proc,
        nt_locate_attr_sel_display_proc, nt_locate_attr_sel_convert_proc,
        nt_locate_attr_sel_store_proc, nt_locate_attr_sel_tab_proc);
    if (Hux_Dbox_Ctl_Add(d, t) == 1) Hux_Ctl_Strings_Set(t, "Edit Table Cell Value", "Edit Cell", "", "");
    return d;
}

// Each call makes a new dialog with its own state; only the rectangles are shared.
extern "C" void nt_locate_init(void) {
    KEL_FN("nt_locate_init");
    nt_locate_bounds_calc();
    HuxT_Dbox *d = nt_locate_dbox_create();
    if (!d) return;
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "apply"), 0);
    Hux_Dbox_Show(d);
    Hux_Dbox_Activate(d);
}
