/*
** This is the implementation of the parameter model editors' output: the
** printed report of an ICI format (one box per field under its number)
** and of a link model (its header, attributes and interface attributes,
** through the object report writer), the
** graphic print of a graph, and the verification element "Model", which
** dumps the installed model and its sampled functions.
*/
#include "pm_int.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cavo.h"
#include "obj.h"
#include "yarutl_node_edit.h"
#include "zor.h"

namespace {

/* The report writer's layout: the box, its soft tabs and the title of a
** field in the middle. */
constexpr int kBoxLeft = 250, kBoxRight = 1000, kMiddle = 625;
// Each tab lies ten units right of a vertical rule, 260 after the box's left edge at 250 and 635
// after the middle at 625, so that text does not touch the line. Move a rule and its tab has to
// move with it.
constexpr int kTabName = 260, kTabValue = 635;

// The prefix of the labels in the dump, and also handed over when the element is registered.
const char *const kPref = "Parameter Model";

/* The samples of a function dumped all when it holds at most this many,
** else the first and the last half of them. */
constexpr int kDumpAll = 40;

// Prints the table row by row. Returning early is only right before the report is open: once
// Hux_Hc_Rep_Open has succeeded, control has to reach Hux_Hc_Rep_Close.
void ici_report(PmT_Model *m) {
    if (m->table_index == -1 ||
        Hux_Hc_Rep_Open("icrep", "Interface Control Information Format Report: ", m->name) == -1)
        return;
    Rep_Header(ZorE_Doc_Header_1, ZorE_Doc_Header_2, 2);
    Rep_Font_Load(1, 12, 0);
    Rep_Font_Load(1, 12, 2);
    Rep_Text_Init(0);
    // Counts printed fields, not rows: pm_rep_field_format raises it only for a row that it
    // prints. With rows 0 and 2 filled and row 1 blank the report shows Field 0 and Field 1.
    int field = 0;
    for (int row = 0; row < Hux_Table_Num_Rows(m->table_index); row++)
        pm_rep_field_format(m->table_index, row, PmI_Icf_Col_Header, PmI_Icf_Col_Req, &field);
    Hux_Hc_Rep_Close();
}

// Prints up to three sections in a fixed order: the header with its kinds and icons, the model
// attributes if there are some, and the interface attributes if the merge below yields rows. The
// lists built here belong to this function and are destroyed before it returns.
void link_report(PmT_Model *m) {
    PmT_Link_Model *lm = m->link_model;
    if (!lm || obj_rep_open("pmlnkrep", "Link Model Report: ", m->name, ZorE_Doc_Header_1,
                            ZorE_Doc_Header_2) == -1)
        return;
    KelT_Textlist *kinds = Kel_Textlist_Create(), *icons = Kel_Textlist_Create();
    const NtT_Link_Model_Data *d = lm->data;
    // This array and icon_of run in parallel, joined by index, and the loop's bound of 4 is the
    // length of both. A further kind of link needs an entry in each and a new bound.
    const char *const names[] = {"ptsimp", "ptdup", "bus", "bus tap"};
    // A model without data still lists its four kinds, each with a null icon pointer.
    const char *const icon_of[] = {d ? d->simplex_icon : nullptr, d ? d->duplex_icon : nullptr,
                                   d ? d->bus_icon : nullptr, d ? d->tap_icon : nullptr};
    for (int i = 0; i < 4 && kinds && icons; i++) {
        Kel_Textlist_Append(kinds, names[i]);
        Kel_Textlist_Append(icons, icon_of[i]);
    }
    obj_rep_model_header_print(lm->comments, lm->keywords, kinds, icons, "Link ");
    Kel_Textlist_Destroy(kinds);
    Kel_Textlist_Destroy(icons);
    if (lm->model_attrs && lm->model_attrs->count > 0)
        obj_rep_adef_list_print(lm->model_attrs, nullptr, nullptr, 0, "Link Model Attributes");
    /* The interface is seen through a copy of the descriptions, so that
    ** printing changes nothing of the model. */
    KelT_Ll_Desc *defs = pm_lnk_intf_attr_defs(lm);
    KelT_Ll_Desc *ids = obj_attr_idlist_copy(lm->intf_descs);
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    // The merge fills rows from the definitions and the copied descriptions. Only a positive
    // result is put in order and printed, so an interface without attributes gets no empty
    // section.
    if (defs && ids && rows && obj_attrdlist_idlist_apply(defs, ids, rows) > 0) {
        obj_attr_def_order(rows);
        obj_rep_adef_list_print(rows, ids, lm->assignments, 0, "Link Model Interface Attributes");
    }
    // Destroyed on both paths, and only after the print, which still reads rows and ids.
    obj_attrdlist_destroy(rows);
    obj_attr_idlist_destroy(ids);
    obj_attrdlist_destroy(defs);
    obj_rep_close();
}

// The print service calls back without arguments, so the model has to come from Pmptr at the time
// of the call.
void draw_installed(void) { pm_draw_model(Pmptr); }

void append_function(const std::string &pref, PmT_Function *f, KelT_Textlist *tl) {
    Pm_Verify_Function_Dump(pref.c_str(), f, tl);
}

} // namespace

/* ========================================================================
** Reports
*/
void pm_rep_field_format(int table_index, int row, const char *const *name_array,
                         const int *req_array, int *fdnum_ptr) {
    // Works in two passes over the columns. The first collects the texts and counts the lines,
    // because the page space must be reserved before anything is printed; the second prints the
    // columns marked as shown.
    const int cols = Hux_Table_Num_Cols(table_index);
    // A negative column count is taken as 0: both vectors are then empty, the loops do not run,
    // and the function returns at the test of filled.
    std::vector<const char *> texts(static_cast<size_t>(cols > 0 ? cols : 0), "");
    std::vector<bool> shown(texts.size(), false);
    int shown_count = 0, filled = 0;
    for (int c = 0; c < cols; c++) {
        const char *text = Hux_Table_Cell_Value(Hux_Table_Cell_Ptr(table_index, row, c));
        texts[c] = text ? text : "";
        const bool empty = *texts[c] == '\0';
        // A required column is printed even when it is blank, an optional one only with a text. A
        // row with a name, a blank required type and a blank optional comment has shown_count 2
        // and filled 1.
        shown[c] = !empty || req_array[c] == 1;
        shown_count += shown[c];
        filled += !empty;
    }
    // A wholly blank row prints nothing and leaves the field number alone, even if it has required
    // columns.
    if (filled == 0) return;
    // The two extra lines are the field title and the column headings: two shown components
    // reserve 4 lines. The blank lines put after the box are not counted.
    Rep_Page_Reserve(shown_count + 2);
    Rep_Softtab_Set(kTabName, kTabValue, -1);
    Rep_Vbox(kBoxLeft, kBoxRight, 2, 1);
    // The number is printed first and raised afterwards, so the caller's starting value is the
    // number of the first box.
    Rep_Put("@:f01@:c(%d,Field %d)@:n", kMiddle, (*fdnum_ptr)++);
    Rep_Vline_Start(kMiddle);
    Rep_Hline(kBoxLeft, kBoxRight);
    Rep_Put("@:t@:f01Component Name:@:tComponent Value:@:f00@:n");
    Rep_Vline_Start(kBoxLeft);
    Rep_Vline_Start(kBoxRight);
    for (int c = 0; c < cols; c++)
        if (shown[c]) Rep_Put("@:t%s@:t%s@:n", name_array[c] ? name_array[c] : "", texts[c]);
    Rep_Vline_Stop(kBoxLeft);
    Rep_Vline_Stop(kMiddle);
    Rep_Vline_Stop(kBoxRight);
    Rep_Hline(kBoxLeft, kBoxRight);
    Rep_Put("@:n@:n");
}

// Chooses the report by the kind of the installed model; no model at all ends in the message too.
// The report functions return early on failure instead of leaving this function, so the button is
// restored on every path.
extern "C" void pm_print_rep(void) {
    KEL_FN("pm_print_rep");
    PmT_Model *m = Pmptr;
    if (m && m->ed_mode == PMC_KIND_ICI) ici_report(m);
    else if (m && m->ed_mode == PMC_KIND_LINK) link_report(m);
    else Hux_Msg(2, "report printing is currently supported", "only for packet and ICI formats", "");
    Hux_Restore_Button();
}

// Only a kind with a graph reaches the print. Without a model nothing is printed or said, but the
// button is still restored.
extern "C" void pm_print_gr(void) {
    KEL_FN("pm_print_gr");
    PmT_Model *m = Pmptr;
    if (m && m->ed_mode == PMC_KIND_ICI)
        Hux_Msg(1, "Graphics output from ICI format not supported.", nullptr, nullptr);
    else if (m && m->ed_mode == PMC_KIND_LINK)
        Hux_Msg(1, "Graphics output from link editor not supported.", nullptr, nullptr);
    else if (m)
        eds_graphic_print("pmgfx", "Parameter Model Graphic: %s", m->name, draw_installed, 1);
    Hux_Restore_Button();
}

/* ========================================================================
** Verification
*/
extern "C" void pm_verify_elements_register(const char *name) {
    KEL_FN("pm_verify_elements_register");
    // The function registered here compares the chosen option with the texts "Generic *" and
    // "Functions *", so those must stay the same in the options below and in
    // pm_verify_function_model.
    const EdsT_Verify_Element elements[] = {{"Model", pm_verify_function_model, kPref, 0}};
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "Generic *", "Generic model info"},
        {"Model", "Functions *", "Function related info"},
        {"Model", "Vector *", "Vector related info"},
        {"Model", "Panel *", "Panel related info"},
    };
    eds_verify_register(name, elements, options, nullptr, nullptr);
}

// Dumps the model installed in Pmptr and ignores the state argument.
void pm_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    const PmT_Model *m = Pmptr;
    if (!m || !tl_ptr) return;
    const char *option = Hux_Verify_Current_Option_Get();
    const std::string p = std::string(kPref) + ":";
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, m->name);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, m->saved);
        Hux_Verify_Append_Int(p.c_str(), "locked", tl_ptr, m->locked);
        Hux_Verify_Append_Double(p.c_str(), "Abc_Lb", tl_ptr, m->Abc_Lb);
        Hux_Verify_Append_Double(p.c_str(), "Abc_Ub", tl_ptr, m->Abc_Ub);
        Hux_Verify_Append_Double(p.c_str(), "Ord_Lb", tl_ptr, m->Ord_Lb);
        Hux_Verify_Append_Double(p.c_str(), "Ord_Ub", tl_ptr, m->Ord_Ub);
        // This can be NaN: pm_pdf_impulse_area stores one when the abscissa typed is no number.
        Hux_Verify_Append_Double(p.c_str(), "Linear_Abc", tl_ptr, m->Linear_Abc);
        Hux_Verify_Append_Int(p.c_str(), "ed_mode", tl_ptr, m->ed_mode);
        Hux_Verify_Append_Int(p.c_str(), "table_index", tl_ptr, m->table_index);
        Hux_Verify_Append_Int(p.c_str(), "last_entry", tl_ptr, m->last_entry);
        Hux_Verify_Append_Double(p.c_str(), "last_value", tl_ptr, m->last_value);
        Hux_Verify_Append_Int(p.c_str(), "num_phi_planes", tl_ptr, m->num_phi_planes);
        Hux_Verify_Append_Int(p.c_str(), "current_plane", tl_ptr, m->current_plane);
        Hux_Verify_Append_Int(p.c_str(), "rot3d_angle", tl_ptr, m->rot3d_angle);
    }
    if (eds_verify_runs(option, "Functions *")) {
        // The cast only serves append_function's parameter type; Pm_Verify_Function_Dump turns the
        // pointer back to const and just reads.
        auto *model = const_cast<PmT_Model *>(m);
        append_function(eds_verify_sub(kPref, "Function"), &model->Function, tl_ptr);
        // In the curve editors Function_Ptr is the address of Function, so the same samples appear
        // twice, under two labels.
        if (m->Function_Ptr)
            append_function(eds_verify_sub(kPref, "Function_Ptr"), m->Function_Ptr, tl_ptr);
        // The array is passed as a single function, so only plane 0 is dumped.
        if (m->phi_plane_array)
            append_function(eds_verify_sub(kPref, "phi_plane_array"), m->phi_plane_array, tl_ptr);
    }
    /* "Vector *" and "Panel *" are offered and dump nothing. */
}

void Pm_Verify_Function_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr) {
    const auto *f = static_cast<const PmT_Function *>(state_ptr);
    if (!f || !tl_ptr) return;
    const std::string p = std::string(pref ? pref : "") + ":";
    Hux_Verify_Append_Double(p.c_str(), "x_min", tl_ptr, f->x_min);
    Hux_Verify_Append_Double(p.c_str(), "x_spacing", tl_ptr, f->x_spacing);
    Hux_Verify_Append_Double(p.c_str(), "y_min", tl_ptr, f->y_min);
    Hux_Verify_Append_Double(p.c_str(), "y_max", tl_ptr, f->y_max);
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, f->name);
    // Without a sample array no sample is read, whatever num_samples says.
    const int n = f->values ? f->num_samples : 0;
    for (int i = 0; i < n; i++) {
        // Jumps over the middle once. With n = 100 the index goes from 19 to 80, giving 0 to 19
        // and 80 to 99; with n = 41 only sample 20 is left out. The new index is at least 21, so
        // the test cannot match again.
        if (n > kDumpAll && i == kDumpAll / 2) i = n - kDumpAll / 2;
        char label[32];
        std::snprintf(label, sizeof label, "Value (%d)", i);
        Hux_Verify_Append_Double(p.c_str(), label, tl_ptr, f->values[i]);
    }
    // Impulses are all dumped, with no cut in the middle. A null list ends the loop at once.
    for (int i = 0; f->impulses && i < f->impulses->count; i++) {
        const auto *p = static_cast<const PmT_Impulse *>(f->impulses->items[i]);
        const std::string sub = eds_verify_member(pref, "Impulse", i) + ":";
        Hux_Verify_Append_Double(sub.c_str(), "x", tl_ptr, p->x);
        Hux_Verify_Append_Double(sub.c_str(), "area", tl_ptr, p->area);
    }
}
