/*
** This is the implementation of a scenario's results as the project
** window offers them: the sets of results files registered with the
** scenario's analysis configuration for the result chooser ("this", the
** growth study's "Period" and "SelectedPeriod", the project's "Scenario"
** and "SelectedScenario"), rebuilt from the files on disk each time; the
** result chooser opened to view or compare them, limited to the selected
** objects when asked; the top results browser with its "Find Object"
** button, which goes to the object of a ranked row; and the scenario-wide
** statistics chooser.
*/
#include "pj_int.h"

#include <stdio.h>

#include <string>

#include "an_int.h"

namespace {

/* The study's summary and its period, as the scenario's results file says. */
struct Study_Period {
    // The zeros stand for "no study": they are what study_period_read hands back when it can read
    // nothing, and a zero here makes pj_tool_scenario_results_register treat the scenario as an
    // ordinary one.
    int collated = 0;
    int unit = 0;
    double length = 0;
};

// A file that is absent or will not open gives the all-zero summary and no error, so callers need
// no separate failure path. The file is held open just for the three reads.
Study_Period study_period_read(const char *ps) {
    Study_Period p;
    if (!Ov_File_Exists(ps)) return p;
    if (OvT_File *f = Ov_File_Open(ps)) {
        p.collated = Ov_File_Trend_Collated_Get(f);
        p.unit = Ov_File_Trend_Time_Units_Get(f);
        p.length = Ov_File_Trend_Time_Delta_Get(f);
        Ov_File_Close(f);
    }
    return p;
}

// Registration takes parallel lists of files and nicknames, so a single file is wrapped in two
// lists of one line each. If either list cannot be created or filled, the set is silently left
// out.
void set_register_one(AnT_Model *model, const char *name, const char *title, const char *file,
                      const char *nickname) {
    KelT_Textlist *files = Kel_Textlist_Create(), *nicknames = Kel_Textlist_Create();
    if (files && nicknames && Kel_Textlist_Append(files, file) == 1 &&
        Kel_Textlist_Append(nicknames, nickname) == 1)
        an_model_file_set_register(model, name, title, files, nicknames, -1);
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(nicknames);
}

/* "Period" and "SelectedPeriod": the period files of the study's runs
** that exist, in run order, with their suffixes as nicknames. */
void period_sets_register(AnT_Model *model, PjT_Scenario *sc, const Study_Period &read) {
    const PjT_Traf_Trend &study = sc->study;
    KelT_Textlist *files = Kel_Textlist_Create(), *suffixes = Kel_Textlist_Create();
    if (!files || !suffixes) {
        Kel_Textlist_Destroy(files);
        Kel_Textlist_Destroy(suffixes);
        return;
    }
    PjT_Project *p = pj_scenario_project_get(sc);
    // The run index goes into the suffix zero-based, and the name is built by the same calls as in
    // pj_tool_simulation_sequence_scenario_add, which tells each run where to write. Change the
    // two together, or the files written by the runs will no longer be found here.
    for (int i = 0; i < study.run_count; i++) {
        int unit = 0;
        double length = 0;
        pj_iter_delta_to_ov_delta(study.time_unit, study.interval, &unit, &length);
        char suffix[OvC_Text_Max + 1], name[PJC_NAME_SIZE];
        Ov_File_Collate_Suffix_Build(unit, length, i, suffix);
        if (pj_files_project_scenario_period_name_compose(pj_project_name_get(p),
                                                          pj_scenario_name_get(sc), suffix,
                                                          name) != 1)
            continue;
        // Both lists grow together, so line n of one belongs to line n of the other. A skipped run
        // leaves no gap: if runs 0 and 2 have files and run 1 has none, run 2 sits at position 1,
        // so a position here is not a run index.
        if (Kel_Tfile_Exists(PJC_RESULTS_FILE_KIND, name)) {
            Kel_Textlist_Append(files, name);
            Kel_Textlist_Append(suffixes, suffix);
        }
    }
    char title[128];
    pj_tool_period_title(read.unit, read.length, title);
    an_model_file_set_register(model, "Period", title, files, suffixes, -1);
    // The count is one past the last position, which means that no period is selected at first.
    an_model_file_set_register(model, "SelectedPeriod", "Select Time Periods", files, suffixes,
                               Kel_Textlist_Count(files));
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(suffixes);
}

/* The hierarchical name of a site's or link's object in the installed
** network. */
std::string full_name(NtT_Model *model, ObjT_Object *obj, int parent_id) {
    char text[1024] = "";
    nt_tree_full_name_get(model, obj, parent_id, text);
    return text;
}

// Hux_Point_Pack folds both coordinates into the single int that nt_global_collect_browser_create
// takes.
int packed_point(const HuxT_Point &p) { return Hux_Point_Pack(p.x, p.y); }

/* The top results browser of the results file at the point, whose top
** objects dialog offers "Find Object" for the object selected in it. */
void topn_browser_open(const char *ps, HuxT_Point at) {
    // The callback receives just a name, so the search runs in whichever network model is the
    // global one when the button is pressed, not necessarily the one in use when the browser was
    // opened.
    an_collected_stat_minmax_browser_create(ps, at, "Find Object", pj_tool_netobj_by_name_find);
}

} // namespace

// The caller's buffer must hold at least 128 characters, since that size is assumed and not passed
// in. Unit 1 counts months, unit 0 counts seconds, and other units get a general title. Tests run
// from the largest unit down and the first match wins, so their order matters.
extern "C" void pj_tool_period_title(int unit, double d, char *out) {
    /* The tests are exact: a period is named in a larger unit only when it
    ** is a whole number of weeks, or a year, day or month exactly. */
    const size_t n = 128;
    // For example, 12 months gives "Every Year", 18 gives "Every 1.5 Years" and 6 falls through to
    // "Every 6 Months".
    if (unit == 1) {
        const double years = d / 12;
        if (years > 1) snprintf(out, n, "Every %g Years", years);
        else if (years == 1) snprintf(out, n, "Every Year");
        else if (d == 1) snprintf(out, n, "Every Month");
        else snprintf(out, n, "Every %g Months", d);
    } else if (unit == 0) {
        // A year is 365.25 days of 86400 seconds. The cast to long long further down drops the
        // fraction, so weeks are used just for whole numbers: 1209600 seconds gives "Every 2
        // Weeks", while 864000 is about 1.43 weeks and becomes "Every 10 Days". An hour is less
        // than a day and reads "Every 3600 Seconds".
        const double years = d / 31557600, weeks = d / 604800, days = d / 86400;
        if (years > 1) snprintf(out, n, "Every %g Years", years);
        else if (years == 1) snprintf(out, n, "Every Year");
        else if (weeks > 1 && weeks == static_cast<double>(static_cast<long long>(weeks)))
            snprintf(out, n, "Every %g Weeks", weeks);
        else if (weeks == 1) snprintf(out, n, "Every Week");
        else if (days > 1) snprintf(out, n, "Every %g Days", days);
        else if (days == 1) snprintf(out, n, "Every Day");
        else if (d == 1) snprintf(out, n, "Every Second");
        else snprintf(out, n, "Every %g Seconds", d);
    } else {
        snprintf(out, n, "Every Time Period");
    }
}

extern "C" void pj_tool_scenario_results_register(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_results_register");
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st || !st->analysis_env) return;
    AnT_Model *model = st->analysis_env;
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    // This comes before the list checks, so even when one of them ends the function early the
    // model already points at this scenario's results file.
    an_model_ov_file_name_set(model, ps);
    const Study_Period read = study_period_read(ps);

    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    // The two lists are read by the same line number below, so they must match line for line. Both
    // are released here once the existing entries have been copied out.
    KelT_Textlist *files = pj_project_scenario_file_names_get(p);
    KelT_Textlist *names = pj_project_scenario_names_get(p);
    if (!files || !names) {
        Kel_Textlist_Destroy(files);
        Kel_Textlist_Destroy(names);
        return;
    }
    /* Every file is tested once; the kept entries are compacted in place. */
    int index = pj_project_scenario_index_get(p, sc_ptr);
    const int count = Kel_Textlist_Count(files);
    // own is the scenario's position among the kept entries, not in the project. With four
    // scenarios, index 2 and no file for scenario 0, scenario 1 is kept at 0 and own becomes 1.
    int kept = 0, own = -1;
    KelT_Textlist *kept_files = Kel_Textlist_Create(), *kept_names = Kel_Textlist_Create();
    for (int i = 0; kept_files && kept_names && i < count; i++) {
        if (!Kel_Tfile_Exists(PJC_RESULTS_FILE_KIND, Kel_Textlist_Line_Get(files, i))) continue;
        // This must come before kept is raised, while kept still equals the position the entry is
        // about to take.
        if (i == index) own = kept;
        Kel_Textlist_Append(kept_files, Kel_Textlist_Line_Get(files, i));
        Kel_Textlist_Append(kept_names, Kel_Textlist_Line_Get(names, i));
        kept++;
    }
    Kel_Textlist_Destroy(files);
    Kel_Textlist_Destroy(names);
    if (!kept_files || !kept_names) {
        Kel_Textlist_Destroy(kept_files);
        Kel_Textlist_Destroy(kept_names);
        return;
    }
    /* The scenario's own entry, or none selected when it has no file. */
    index = own >= 0 ? own : kept;

    // Old sets are dropped only once the new lists are ready, so the early returns above leave the
    // earlier registration in place. Clearing also removes period or scenario sets that no longer
    // apply.
    an_model_file_sets_clear(model);
    // Unlike the period and scenario entries, this one is registered without testing that the file
    // exists.
    set_register_one(model, "this", read.collated ? "Traffic Growth" : "This Scenario", ps,
                     pj_scenario_name_get(sc_ptr));
    // Both conditions are needed: the results file must be marked as collated, and the scenario's
    // present study must have several runs to look for.
    if (read.collated && sc_ptr->study.run_count > 1) period_sets_register(model, sc_ptr, read);
    // A choice between scenarios needs at least two with results on disk; with fewer, neither name
    // is registered.
    if (kept > 1) {
        an_model_file_set_register(model, "Scenario", "All Scenarios", kept_files, kept_names, -1);
        an_model_file_set_register(model, "SelectedScenario", "Select Scenarios", kept_files,
                                   kept_names, index);
    }
    Kel_Textlist_Destroy(kept_files);
    Kel_Textlist_Destroy(kept_names);
}

extern "C" void pj_tool_target_paths_get(KelT_Textlist *target_paths) {
    KEL_FN("pj_tool_target_paths_get");
    if (!target_paths) return;
    // Emptying the list first means the early returns below leave it empty rather than holding an
    // older selection. pj_tool_results_view reads an empty list as "no restriction".
    Kel_Textlist_Lines_Dealloc(target_paths);
    if (!PjI_Tool_Scenario_State_Ptr || !PjI_Tool_Scenario_State_Ptr->network_env) return;
    NtT_Model *model = pj_tool_global_network_model_get();
    if (!model) return;
    // Selected sites come first and links after them, each group in the model's list order.
    for (int i = 0; i < Kel_Ll_Count(model->site_list); i++) {
        auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(model->site_list, i));
        if (s && s->selected)
            Kel_Textlist_Append(target_paths, full_name(model, s->attr_obj, s->parent_id).c_str());
    }
    for (int i = 0; i < Kel_Ll_Count(model->link_list); i++) {
        auto *l = static_cast<NtT_Link *>(Kel_Ll_Position_N(model->link_list, i));
        if (l && l->selected)
            Kel_Textlist_Append(target_paths, full_name(model, l->attr_obj, l->parent_id).c_str());
    }
}

extern "C" void pj_tool_results_view(KelT_Textlist *target_paths, int compare_scenarios) {
    KEL_FN("pj_tool_results_view");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    AnT_Model *model = sc ? pj_tool_scenario_analysis_model_get(sc) : nullptr;
    if (!model) {
        Hux_Msg(1, "Cannot View or Compare Results because Advanced editor is open.", "", "");
        return;
    }
    // The panels are shown before the status is tested, so they appear even when there turns out
    // to be nothing to choose from.
    an_model_show_panels();
    // Statuses 0 and 1 end here because there is nothing to open. Status 2 just warns, and the
    // outdated results can still be viewed.
    switch (pj_tool_scenario_results_status_get(sc)) {
    case 0: Hux_Msg(2, "No statistics chosen for collection.", "", ""); return;
    case 1: Hux_Msg(2, "No results have been collected yet.", "", ""); return;
    case 2: Hux_Msg(1, "Current results are out of date", "", ""); break;
    default: break;
    }
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc, ps);
    if (Amptr) an_model_ov_file_name_set(Amptr, ps);
    // This has to precede the chooser, which is opened on a set by name, "Scenario" or "this", and
    // those names are defined by this call. It also picks up files that appeared or vanished since
    // the last time.
    pj_tool_scenario_results_register(sc);
    int options = AnC_Chooser_Displayed_Stats;
    // Without chosen objects the object and global groups are offered as well; with some, they are
    // withheld so that the choice stays on those objects.
    if (!target_paths || Kel_Textlist_Count(target_paths) == 0)
        options |= AnC_Chooser_Object_Group | AnC_Chooser_Global_Group;
    options |= AnC_Chooser_Model_Results;
    if (compare_scenarios) options |= AnC_Chooser_Compare;
    HuxT_Point corner{};
    Hux_Sector_Corner(&corner);
    an_chooser_dbox_open(corner, 1, options, compare_scenarios ? "Scenario" : "this", target_paths,
                         nullptr, pj_tool_results_view_show, pj_tool_results_view_add,
                         pj_tool_results_view_abort);
}

extern "C" int pj_tool_results_view_show(void *client_state, AnT_Panel *panel) {
    KEL_FN("pj_tool_results_view_show");
    (void)client_state;
    an_insert_panel(panel, 1);
    return 1;
}

extern "C" int pj_tool_results_view_add(void *client_state, AnT_Panel *panel) {
    KEL_FN("pj_tool_results_view_add");
    (void)client_state;
    an_enhance_panel(panel);
    return 1;
}

// There is nothing to release, as the show and add handlers keep no state of their own.
extern "C" void pj_tool_results_view_abort(void *client_state) { (void)client_state; }

extern "C" void pj_tool_topn_results_chooser_open(void) {
    KEL_FN("pj_tool_topn_results_chooser_open");
    // The empty start lets a missing scenario and a missing results file end in the same message
    // below.
    char ps[PJC_NAME_SIZE] = "";
    if (PjT_Scenario *sc = pj_tool_global_scenario_get()) pj_tool_scenario_ps_name(sc, ps);
    if (!ps[0] || !Ov_File_Exists(ps)) {
        Hux_Msg(1, "No results currently available", "", "");
        return;
    }
    HuxT_Point corner{};
    Hux_Sector_Corner(&corner);
    topn_browser_open(ps, corner);
}

extern "C" void pj_tool_netobj_by_name_find(const char *site_name) {
    KEL_FN("pj_tool_netobj_by_name_find");
    NtT_Model *model = pj_tool_global_network_model_get();
    if (!model || !site_name) return;
    // The full name is split at its dots, so "A.B.C" is looked up as three parts. A name that
    // matches neither a site nor a link ends the function without a message.
    KelT_Textlist *parts = Kel_String_To_List(site_name, ".");
    NtT_Site *site = nullptr;
    NtT_Link *link = nullptr;
    if (parts) nt_tree_full_name_find(model, parts, &site, &link);
    Kel_Textlist_Destroy(parts);
    if (!site && !link) return;
    auto *state = static_cast<NtT_Locate_State *>(Kel_Alloc_Memory(sizeof(NtT_Locate_State)));
    auto *row = static_cast<NtT_Locate_Table_Row *>(Kel_Alloc_Memory(sizeof(NtT_Locate_Table_Row)));
    if (state) state->rows = Kel_Ll_Create();
    // The row joins the state's list only if the append succeeds. On failure it is still separate
    // and has to be freed by itself, next to the state.
    if (!state || !row || !state->rows || Kel_Ll_Append_Tail(state->rows, row) != 1) {
        Kel_Free_Memory(row);
        nt_locate_state_destroy(state);
        return;
    }
    state->flag = 1;
    // The locate table has this one row, which is why row 0 is selected below. If both a site and
    // a link were found, the site wins.
    row->object = site ? static_cast<void *>(site) : static_cast<void *>(link);
    if (site) nt_locate_state_node_select(state, 0);
    else nt_locate_state_link_select(state, 0);
    nt_locate_state_destroy(state);
}

extern "C" void pj_tool_results_choose(void) {
    KEL_FN("pj_tool_results_choose");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc) return;
    // One dialog per scenario: the browser recorded at the end of this function is what this test
    // finds on a second call.
    if (pj_tool_collect_chooser_global_get(sc)) {
        Hux_Msg(1, "A 'Choose Results' dialog is already up.", "", "");
        return;
    }
    PbT_Model *probes = pj_tool_scenario_probe_model_get(sc);
    if (!probes) {
        Hux_Msg(1, "Cannot Choose Results because Advanced editor is open.", "", "");
        return;
    }
    HuxT_Dbox *browser = nt_global_collect_browser_create(pj_tool_scenario_network_model_get(sc),
                                                          probes, packed_point(Hux_Point));
    // Nothing has been recorded yet, so after a failed creation the command can be tried again.
    if (!browser) return;
    pj_tool_collect_chooser_global_set(sc, browser);
    Hux_Dbox_Show(browser);
}
