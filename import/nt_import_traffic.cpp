/*
** The traffic import core: the choices of the "Traffic Import" dialog
** turned into the current scenario's traffic (each server's archives
** combined by the traffic archive library, the servers' managers merged),
** the choices kept in the scenario's import settings for the next run, the
** run's lines in the scenario's import log, and the sources no node
** carries handed to the Unrecognized Traffic Assistant.  The automatic
** import reuses the last run's choices and assigns those sources itself.
*/
#include <dlfcn.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>

#include "dro.h"
#include "kel.h"
#include "nt_fsb.h"
#include "nt_unrec.h"
#include "pj.h"
#include "wyt.h"

namespace {

// Indexed by merge mode, in the numbering merge_mode_of returns; a new mode needs an entry in both
// places.
const char *const kMergeWords[] = {"maximum of traffic", "minimum of traffic", "sum of traffic"};
constexpr int kAliasScriptKind = 16;

// Looks the name up among the symbols loaded in the running process, so this code needs no link
// dependency on the project editor. The result is null when the symbol is absent, and callers must
// test it. T must be a pointer type that matches the symbol's real type, since nothing checks the
// cast.
template <typename T> T editor_symbol(const char *name) {
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

/* The lines waiting for the log.  Each append rewrites the log file
** whole, so lines wait here and go in one append at the end of each log
** writer (and of the run's header and trailer), not one append a line. */
std::string pending_lines;

/* Writes the waiting lines; a failure is printed and the run goes on. */
void log_flush(NtT_Import_Log_State *log) {
    if (pending_lines.empty()) return;
    nt_import_log_text(log, pending_lines);
    pending_lines.clear();
}

/* Adds a line for the log's next append. */
void log_line(NtT_Import_Log_State *, const std::string &text) {
    pending_lines += text;
    if (text.empty() || text.back() != '\n') pending_lines += '\n'; /* a text's own end ends it */
}

/* "<what> <current date and time>.", or nothing after a print. */
void log_time_line(NtT_Import_Log_State *log, const char *format) {
    const std::string line = nt_import_log_time_text(format);
    if (!line.empty()) log_line(log, line);
}

/* "<lead><length in words>." when both dates are known. */
void log_duration(NtT_Import_Log_State *log, const char *lead, long long start, long long end) {
    const std::string line = nt_import_log_duration_text(lead, start, end);
    if (!line.empty()) log_line(log, line);
}

// Null and empty are treated alike, so an absent archive attribute still gets a readable log line.
std::string or_unspecified(const char *text) {
    return text && *text ? text : "(not specified)";
}

/* The threshold text as a number: the whole text (blanks around it
** allowed) must be one finite number. */
bool threshold_parse(const char *text, double *value) {
    if (!text) return false;
    char *end = nullptr;
    double v = strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t') end++;
    // Anything left after the trailing blanks means the text was more than a number.
    if (*end != '\0' || !isfinite(v)) return false;
    *value = v;
    return true;
}

// Null and any other text mean 0, the maximum, so an unknown choice still gives a valid index into
// kMergeWords.
int merge_mode_of(const char *text) {
    if (text && strcmp(text, "Minimum") == 0) return 1;
    if (text && strcmp(text, "Addition") == 0) return 2;
    return 0;
}

// Frees the items and their archive lists but not the descriptors in them, which were borrowed
// from the server elements of the dialog's tree.
void selection_list_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; i < Kel_Ll_Count(list); ++i) {
        auto *item = static_cast<NtT_Fsb_Selection_Item *>(Kel_Ll_Position_N(list, i));
        Kel_Ll_Destroy(item->archive_lptr);
        Kel_Free_Memory(item);
    }
    Kel_Ll_Destroy(list);
}

// Uses the same comparison as the ordered insertion, so a search and an insertion agree on which
// servers are equal.
int selection_item_match(const void *element, const void *key) {
    auto *item = static_cast<const NtT_Fsb_Selection_Item *>(element);
    return nt_fsb_selection_item_test(item, key);
}

/* Appends the descriptor to its server's item, made (in order) when
** missing: 1, or -1 when memory runs out. */
int selection_add(KelT_Ll_Desc *list, Vex_Archive_Desc *desc) {
    // The comparison reads just the server's name, so a probe without an archive list is enough
    // for the search.
    NtT_Fsb_Selection_Item probe = {desc->get_server(), nullptr};
    auto *item = static_cast<NtT_Fsb_Selection_Item *>(
        Kel_Ll_Element_Search(list, &probe, selection_item_match));
    if (!item) {
        item = static_cast<NtT_Fsb_Selection_Item *>(Kel_Alloc_Memory(sizeof *item));
        if (!item) return -1;
        item->server = desc->get_server();
        item->archive_lptr = Kel_Ll_Create();
        // Groups are kept in order of server name, which is also the order in which they are
        // imported and logged. If the insertion fails, the new item belongs to nobody yet and is
        // freed here.
        if (!item->archive_lptr || Kel_Ll_Ordered_Insert(list, item, nt_fsb_selection_item_test) != 1) {
            Kel_Ll_Destroy(item->archive_lptr);
            Kel_Free_Memory(item);
            return -1;
        }
    }
    // Within a group the descriptors keep the order in which they were added, that of the
    // selection tree.
    return Kel_Ll_Append_Tail(item->archive_lptr, desc);
}

// Progress is optional, so a null procedure is skipped. The cast is there because the procedure's
// type takes a writable title.
void traf_progress_call(TrafT_Update_Progress_Proc progress, const char *title, int n) {
    if (progress) progress(const_cast<char *>(title), n);
}

} // namespace

/* ========================================================================
** Services of the project editor reached at run time
*/

WytT_Manager *nt_import_scenario_wyt_get(PjT_Scenario *sc_ptr) {
    auto *state = sc_ptr ? static_cast<PjT_Tool_Scenario_State *>(pj_scenario_model_state_get(sc_ptr))
                         : nullptr;
    if (!state || !state->traffic) return nullptr;
    using Getter = WytT_Manager *(*)(PjT_Wyt_Manager_Wrap *);
    auto get = editor_symbol<Getter>("pj_wyt_get");
    return get ? get(state->traffic) : nullptr;
}

NtT_Model *nt_import_scenario_network_model(PjT_Scenario *sc_ptr) {
    auto *state = sc_ptr ? static_cast<PjT_Tool_Scenario_State *>(pj_scenario_model_state_get(sc_ptr))
                         : nullptr;
    return state && state->network_env ? state->network_env->model : nullptr;
}

/* Hands the manager to the current scenario's traffic wrapper. */
static void scenario_wyt_set(WytT_Manager *manager) {
    using Setter = void (*)(WytT_Manager *);
    // The caller gives up the manager whichever branch runs and must not use it afterwards.
    auto set = editor_symbol<Setter>("pj_wyt_manager_set");
    if (set) set(manager);
    else delete manager; /* no project editor: nobody to take it */
}

/* ========================================================================
** Procedures handed to the servers
*/

void nt_import_traf_progress(char *title, int count_or_option) {
    if (count_or_option >= 0) Hux_Progress_Bar_Start(title ? title : "", count_or_option);
    else if (count_or_option == -1) Hux_Progress_Bar_Advance(1);
    else if (count_or_option == -2) Hux_Progress_Bar_End();
    else if (count_or_option == -3 && title) Hux_Progress_Bar_Title_Set(title);
}

void nt_import_traf_message(const char *text) { Hux_Msg(1, text, "", ""); }

// Servers are compared by name, not by address, so two server objects with the same name fall into
// one archive group.
int nt_fsb_selection_item_test(const void *a, const void *b) {
    auto *x = static_cast<const NtT_Fsb_Selection_Item *>(a);
    auto *y = static_cast<const NtT_Fsb_Selection_Item *>(b);
    return Kel_String_Order(x->server->get_name(), y->server->get_name());
}

/* ========================================================================
** Log lines
*/

void nt_import_archive_group_info_log(NtT_Import_Log_State *log, const NtT_Fsb_Selection_Item *item) {
    KEL_FN("nt_import_archive_group_info_log");
    const char *name = item->server->get_name();
    // A slash or backslash in the name marks a directory of archives rather than a server; it
    // changes just the heading of the group.
    const bool directory = strchr(name, '/') || strchr(name, '\\');
    log_line(log, std::string(directory ? "\nPath: " : "\nServer: ") + name);
    for (int i = 0; i < Kel_Ll_Count(item->archive_lptr); ++i) {
        auto *a = static_cast<Vex_Archive_Desc *>(Kel_Ll_Position_N(item->archive_lptr, i));
        log_line(log, std::string("  ") + a->get_filename());
        log_line(log, "    Host: " + or_unspecified(a->get_host()));
        log_line(log, "    Media: " + or_unspecified(a->get_media_type()));
        log_line(log, "    Device: " + or_unspecified(a->get_device()));
        char date[KELC_DATE_TEXT_SIZE];
        // Only the whole seconds of the time are used.
        Kel_Date_To_Str(a->get_start_time().tv_sec, date);
        log_line(log, std::string("    Traffic start time: ") + date + " GMT");
        Kel_Date_To_Str(a->get_end_time().tv_sec, date);
        log_line(log, std::string("    Traffic end time: ") + date + " GMT");
        // The text stands for an interval of zero or less and is overwritten when the duration is
        // positive.
        char interval[64] = "    Interval: N/A";
        if (a->get_interval_duration() > 0)
            snprintf(interval, sizeof interval, "    Interval: %d sec.", a->get_interval_duration());
        log_line(log, interval);
    }
    log_flush(log);
}

// Besides logging, this changes the groups: a missing hint list is created and the sources are
// sorted in place. The importer logs a group before merging its descriptor into the run's, so
// these changes are made first.
void nt_import_unrec_srcs_log(NtT_Import_Log_State *log, TrafT_Unrec_Srcs_Desc *unrec_src_dptr) {
    KEL_FN("nt_import_unrec_srcs_log");
    // No descriptor or two empty lists leave the log untouched, without even the heading.
    if (!unrec_src_dptr) return;
    if (Kel_Ll_Count(unrec_src_dptr->archive_groups) == 0 &&
        Kel_Ll_Count(unrec_src_dptr->subnet_groups) == 0)
        return;
    log_line(log, "    The following traffic sources from this archive were unrecognized\n"
                  "    and therefore ignored:");
    for (KelT_Ll_Desc *groups : {unrec_src_dptr->archive_groups, unrec_src_dptr->subnet_groups}) {
        for (int i = 0; i < Kel_Ll_Count(groups); ++i) {
            auto *g = static_cast<TrafT_Unrec_Group *>(Kel_Ll_Position_N(groups, i));
            if (!g->hints) g->hints = Kel_Textlist_Create();
            log_line(log, std::string("      ") + (g->name ? g->name : ""));
            Kel_Textlist_Sort(g->sources, Kel_String_Order);
            for (int k = 0; k < Kel_Textlist_Count(g->sources); ++k)
                log_line(log, std::string("        ") + Kel_Textlist_Line_Get(g->sources, k));
        }
    }
    log_flush(log);
}

void nt_import_summary_data_init(NtT_import_traffic_summary_data *summary) {
    summary->bits = 0;
    summary->packets = 0;
    summary->span = 1.0; /* so that the averages never divide by zero */
}

// Adds one group's manager to the run's totals by visiting each data element of each source and
// destination pair. Bits and packets are summed over the groups, while the span is the longest of
// any group: spans of 600 and 3600 seconds leave 3600, not 4200.
void nt_import_summary_data_record(NtT_import_traffic_summary_data *summary, WytT_Manager *wyt_ptr) {
    KEL_FN("nt_import_summary_data_record");
    double bits = 0, packets = 0;
    // Starting from the infinities lets the first element set both ends. With no elements, last
    // stays below first and the span is not touched.
    double first = HUGE_VAL, last = -HUGE_VAL;
    const int sources = wyt_ptr->get_num_sources();
    Hux_Progress_Bar_Start("Collecting traffic summary", sources);
    for (int i = 0; i < sources; ++i) {
        const int s = wyt_ptr->get_source_id(i);
        for (int j = 0; j < wyt_ptr->get_num_destinations(s); ++j) {
            WytT_Data_List *data = wyt_ptr->get_data(s, wyt_ptr->get_destination_id(s, j));
            for (int k = 0; data && k < data->size(); ++k) {
                const WytT_Data_Element *e = (*data)[k];
                bits += e->get_bits();
                packets += e->get_packets();
                if (e->get_start_time() < first) first = e->get_start_time();
                if (e->get_end_time() > last) last = e->get_end_time();
            }
            // The list from get_data is freed here after each pair; deleting a null one does
            // nothing.
            delete data;
        }
        Hux_Progress_Bar_Advance(1);
    }
    Hux_Progress_Bar_End();
    summary->bits += bits;
    summary->packets += packets;
    // The span grows but does not shrink, so it stays at least the 1.0 set at the start.
    if (last > first && last - first > summary->span) summary->span = last - first;
}

// Mb means a million bits here. With 360000000 bits, 7200 packets and a span of 3600 the lines
// give 360.0 Mb and 7200 packets, then 0.100 Mb and 2.000 packets per second.
void nt_import_summary_information_log(NtT_Import_Log_State *log,
                                       NtT_import_traffic_summary_data summary) {
    char text[512];
    snprintf(text, sizeof text,
             "Successfully imported a total traffic volume\nof %.1f Mb and %.0f packets, with an "
             "average\nof %.3f Mb per second and %.3f packets per second.",
             summary.bits / 1000000, summary.packets, summary.bits / 1000000 / summary.span,
             summary.packets / summary.span);
    log_line(log, text);
    log_flush(log);
}

/* ========================================================================
** Alias sets
*/

int nt_import_qlt_alias_sets_order(const void *file1, const void *file2) {
    const long a = Kel_Tfile_Mod_Date_Get(kAliasScriptKind, static_cast<const char *>(file1));
    const long b = Kel_Tfile_Mod_Date_Get(kAliasScriptKind, static_cast<const char *>(file2));
    return a > b ? 1 : -1; /* newest first; never "equal" */
}

// Merges the alias sets into the project's and applies the resulting script to the loaded network
// model. It does nothing without a project or a list of names.
void nt_import_qlt_alias_merge_all(TrafT_Update_Progress_Proc progress) {
    KEL_FN("nt_import_qlt_alias_merge_all");
    PjT_Project *project = nt_import_current_project();
    KelT_Textlist *all = Kel_Tfile_Name_List(kAliasScriptKind);
    KelT_Textlist *names = all ? Kel_Textlist_Copy(all) : nullptr;
    Kel_Textlist_Destroy(all);
    if (!project || !names) {
        Kel_Textlist_Destroy(names);
        return;
    }
    const char *project_name = pj_project_name_get(project);
    // A single set that bears the project's name is the project's own, so there is nothing to
    // merge.
    if (Kel_Textlist_Count(names) == 1 && project_name &&
        strcmp(Kel_Textlist_Line_Get(names, 0), project_name) == 0) {
        Kel_Textlist_Destroy(names);
        return;
    }
    Kel_Ll_Sort(names, nt_import_qlt_alias_sets_order);
    traf_progress_call(progress, "Merging alias sets", -3);
    // Must precede the test of project->alias_script below, so that the script applied is the one
    // left by the merge.
    nt_node_alias_merge(names, project, project_name, 0);
    // The symbol is a variable, so the lookup gives its address. Both that address and the model
    // pointer stored there may be null.
    auto *model_ptr = editor_symbol<NtT_Model **>("NtI_Model_Ptr");
    if (project->alias_script && model_ptr && *model_ptr)
        nt_node_alias_apply_mods(static_cast<DroT_Script *>(project->alias_script), *model_ptr,
                                 nullptr);
    Kel_Textlist_Destroy(names);
}

/* ========================================================================
** Importing the selected archives
*/

Nt_Unrec_Dbox_State *nt_import_traf_ok(KelT_Ll_Desc *selection_lptr, HuxT_Dbox *dbox_ptr) {
    KEL_FN("nt_import_traf_ok");
    NtT_FSB_State *st = nt_fsb_state_get(dbox_ptr);
    PjT_Scenario *sc = nt_import_current_scenario();
    if (!st || !sc) return nullptr;
    NtT_Import_State *is = pj_scenario_import_state_get(sc);
    // The mode comes from the import settings, not from the pop-up. The core stores the user's
    // choice there before calling, and without settings the maximum is used.
    const int mode = is ? Nt_Import_State_Merge_Mode_Get(is) : 0;
    WytT_Manager *existing = nt_import_scenario_wyt_get(sc);
    // Non-null control data means the box is ticked.
    const bool overwrite = Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox_ptr, "overwrite_wyt")) != nullptr;
    if (existing && overwrite) existing = nullptr; /* the new traffic replaces it */

    PjT_Project *project = pj_scenario_project_get(sc);
    NtT_Import_Log_State *log = Nt_Import_Log_State_Create(project ? pj_project_name_get(project) : nullptr,
                                                           pj_scenario_name_get(sc));
    // Without a log nothing is imported, and the scenario's traffic stays as it was.
    if (!log) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Import log state could not be created", nullptr);
        return nullptr;
    }
    log_time_line(log, "\nTraffic import started %s.\n");
    std::string mode_line = "Archive merging mode: ";
    // Guards the index into kMergeWords.
    if (mode >= 0 && mode <= 2) {
        mode_line += kMergeWords[mode];
    } else {
        char text[64];
        snprintf(text, sizeof text, "Invalid merge mode: %d", mode);
        Kel_Error_Print(2, KelS_Program_Name, text, nullptr, nullptr);
    }
    log_line(log, mode_line);
    // The text is put together from halves: "O" gives "Overwriting existing traffic in scenario",
    // "Not o" gives "Not overwriting existing traffic in scenario".
    log_line(log, std::string(overwrite ? "O" : "Not o") + "verwriting existing traffic in scenario");
    char threshold[128];
    snprintf(threshold, sizeof threshold, "Ignoring traffic less than %f octets per second",
             st->threshold);
    log_line(log, threshold);
    // Flushed now so that the header is written before the long work starts.
    log_flush(log);
    const long long run_start = nt_import_log_date_now();

    // Done before any archive is processed, so that the sources are looked up with the merged
    // aliases in place.
    if (Kel_Pref_Bool("NtE_Apply_All_Aliases")) nt_import_qlt_alias_merge_all(nt_import_traf_progress);

    NtT_import_traffic_summary_data summary;
    nt_import_summary_data_init(&summary);
    // Starts as the scenario's own manager, or null when there is none or it is to be replaced. In
    // the null case the first manager produced takes this role.
    WytT_Manager *accumulated = existing;
    TrafT_Unrec_Srcs_Desc *unrec = nullptr;
    for (int i = 0; i < Kel_Ll_Count(selection_lptr); ++i) {
        auto *item = static_cast<NtT_Fsb_Selection_Item *>(Kel_Ll_Position_N(selection_lptr, i));
        nt_import_archive_group_info_log(log, item);
        TrafT_Unrec_Srcs_Desc *group_unrec = Traf_Unrec_Srcs_Desc_Create();
        const long long group_start = nt_import_log_date_now();
        WytT_Manager *manager = nullptr;
        // An exception costs just this group: it is printed, the manager stays null and the loop
        // goes on to the next server.
        try {
            manager = Traf_Api::create_wyt(st->nt_model_ptr, item->server, item->archive_lptr, mode,
                                           group_unrec, "Processing Archives", nullptr, st->threshold);
        } catch (const std::exception &e) {
            Kel_Error_Print(2, KelS_Program_Name, "Unable to import the archives of", item->server->get_name(),
                            e.what());
            manager = nullptr;
        }
        // Logged while the descriptor still holds this group's sources alone; further down it is
        // merged into the run's and destroyed.
        nt_import_unrec_srcs_log(log, group_unrec);
        log_duration(log, "Importing this archive group took ", group_start,
                     group_start ? nt_import_log_date_now() : 0);
        // The source log returns without flushing when it has nothing to list, so the duration
        // line needs its own flush.
        log_flush(log);
        if (manager) {
            // Counted before the merge, and before the manager may be deleted. The totals are thus
            // what the groups delivered, which can exceed what the scenario holds after a maximum
            // or minimum merge: 10 and 8 units for the same traffic count as 18.
            nt_import_summary_data_record(&summary, manager);
            if (accumulated) {
                try {
                    accumulated->merge(*manager, mode);
                } catch (const std::exception &e) {
                    Kel_Error_Print(2, KelS_Program_Name, "Unable to merge the traffic of",
                                    item->server->get_name(), e.what());
                }
                // The merge leaves its argument with this function, which has to free it. In the
                // other branch the manager lives on as the accumulator.
                delete manager;
            } else {
                accumulated = manager;
            }
        }
        // The descriptor may not have been created; the group's traffic has been dealt with by
        // then, so just the collecting of sources is skipped.
        if (!group_unrec) continue;
        if (unrec) {
            Traf_Unrec_Srcs_Desc_Merge(unrec, group_unrec);
            Traf_Unrec_Srcs_Desc_Destroy(group_unrec);
        } else {
            // The first descriptor becomes the run's collection and must not be destroyed here.
            unrec = group_unrec;
        }
    }
    /* Without overwriting the existing manager holds the merged traffic;
    ** a run that yielded none leaves the scenario's traffic alone. */
    if (accumulated && accumulated != existing) scenario_wyt_set(accumulated);

    Nt_Unrec_Dbox_State *assistant = nullptr;
    // With at least one unrecognized group the descriptor is passed to the assistant; otherwise it
    // is freed here.
    if (unrec && (Kel_Ll_Count(unrec->archive_groups) > 0 || Kel_Ll_Count(unrec->subnet_groups) > 0))
        assistant = Nt_Unrec_Sources_Browser(unrec, st->edge_devices_ptr, st->nt_model_ptr,
                                             st->cancel_proc);
    else Traf_Unrec_Srcs_Desc_Destroy(unrec);

    log_time_line(log, "\nTraffic import ended %s.\n");
    // A start of 0 stands for an unknown date; the end is then passed as 0 too and no duration
    // line is written.
    log_duration(log, "This traffic import took ", run_start, run_start ? nt_import_log_date_now() : 0);
    // Flushes the trailer lines as well, so it has to come before the log state is destroyed.
    nt_import_summary_information_log(log, summary);
    Nt_Import_Log_State_Destroy(log);
    return assistant;
}

/* ========================================================================
** The core
*/

int nt_import_traffic_core(HuxT_Control *ctl_ptr, PjT_Scenario *sc_ptr, NtT_Import_Mode import_mode) {
    KEL_FN("nt_import_traffic_core");
    // Automatic modes need a scenario and no control, the dialog modes a control and no scenario;
    // any other mix is rejected before something is touched.
    const bool automatic = import_mode == 0 || import_mode == 1;
    const bool valid = import_mode >= 0 && import_mode <= 3 &&
                       (automatic ? sc_ptr && !ctl_ptr : ctl_ptr && !sc_ptr);
    if (!valid) {
        Kel_Error_Print(2, KelS_Program_Name, "Internal error:", "Invalid arguments.",
                        "Please see subroutine meta-comments.");
        return -1;
    }
    HuxT_Dbox *dbox = nullptr;
    PjT_Scenario *sc = sc_ptr;
    if (automatic) {
        NtT_Model *model = nt_import_scenario_network_model(sc);
        PjT_Project *project = pj_scenario_project_get(sc);
        auto *devices = project ? static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(project))
                                : nullptr;
        // The edge devices are opened at the first need and kept with the project, so a later
        // import finds them there.
        if (project && !devices) {
            devices = Nt_Edge_Devices_Open(pj_project_name_get(project), model);
            pj_project_edge_devices_set(project, devices);
        }
        // The automatic run builds the same dialog and reads its controls, so both ways share the
        // code below.
        dbox = nt_import_qlt(devices, model, nullptr);
        if (!dbox) return -1; /* no dialog: nothing to import from */
    } else {
        sc = nt_import_current_scenario();
        dbox = Hux_Ctl_Owner(ctl_ptr);
    }
    NtT_FSB_State *st = nt_fsb_state_get(dbox);
    if (!st) return -1;

    if (nt_fsb_update(dbox) != 1) return 1; /* the date message was shown */
    const char *threshold_text =
        static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "o_rate_field")));
    double threshold = 0;
    // Zero is accepted. The text must be a complete number, as threshold_parse requires.
    if (!threshold_parse(threshold_text, &threshold) || threshold < 0) {
        Hux_Msg(1, "Invalid octet rate threshold", "", "");
        return 1;
    }
    // Stored in the dialog's state because nt_import_traf_ok reads the threshold from there.
    st->threshold = threshold;
    Hux_Dbox_Hide(dbox);

    NtT_Import_State *is = sc ? pj_scenario_import_state_get(sc) : nullptr;
    KelT_Ll_Desc *archives = is ? Nt_Import_State_Archives_Get(is) : nullptr;
    // The remembered archives are cleared just after the input has passed the checks, so a refused
    // date or threshold keeps the previous choices. The loop below refills the list.
    Nt_Import_Archive_State_List_Dealloc(archives);
    KelT_Ll_Desc *selection = Kel_Ll_Create();
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(dbox, "selection_tree"));
    for (int i = 0; selection && i < Hux_Tree_Node_Child_Count(root); ++i) {
        NtT_FSB_Element_State *es = nt_fsb_element_state_get(Hux_Tree_Node_Child_Get(root, i));
        // A tree node may lack a state or a server element; it is then passed over like one that
        // is not selected.
        Vex_Archive_Desc *desc = es && es->server_elem ? es->server_elem->get_archive_desc() : nullptr;
        if (!desc || !es->selected) continue; /* listed, neither imported nor remembered */
        if (selection_add(selection, desc) != 1) continue;
        // Without import settings the archive is still imported, it is just not remembered.
        NtT_Import_Archive_State *as = archives ? Nt_Import_Archive_State_Create() : nullptr;
        if (!as) continue;
        double start = 0, end = 0;
        desc->get_request_interval(start, end);
        as->start = start;
        as->end = end;
        // An entry is kept only with both its path and its place in the list; if either fails, it
        // is freed here because the list does not own it.
        if (Nt_Import_Archive_State_Path_Set(as, es->server_elem->get_long_name(true)) != 1 ||
            Kel_Ll_Append_Tail(archives, as) != 1) {
            Kel_Free_Memory(as->path);
            Kel_Free_Memory(as);
        }
    }
    // Marked as changed only for a real edit in the dialog, or for a new merge mode below, so
    // repeating a run unchanged does not mark the settings.
    if (is && st->modified) Nt_Import_State_Dirty_Set(is, 1);
    // Must be stored before the import starts, since nt_import_traf_ok takes the mode from the
    // settings.
    const int mode = merge_mode_of(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(dbox, "merge_mode_popup")));
    if (is && mode != Nt_Import_State_Merge_Mode_Get(is)) {
        Nt_Import_State_Merge_Mode_Set(is, mode);
        Nt_Import_State_Dirty_Set(is, 1);
    }

    if (import_mode != 3) {
        Nt_Unrec_Dbox_State *assistant = nt_import_traf_ok(selection, dbox);
        // Mode 1 differs from 0 in this test alone. The second pass runs with 1, so it does not
        // assign again and the recursion ends after one level.
        if (import_mode == 0 && assistant) {
            /* Assigned without asking; the second pass sees the aliases. */
            nt_import_unrec_auto_assign_and_delete(assistant);
            // The inner call makes its own dialog and selection, so those of this call are still
            // to be freed on both ways out.
            if (nt_import_traffic_core(nullptr, sc, 1) == -1) {
                selection_list_destroy(selection);
                Hux_Dbox_Destroy(dbox);
                return -1;
            }
        }
    }
    // Freed after the import, which walks the groups, and before the dialog whose tree supplied
    // the descriptors.
    selection_list_destroy(selection);
    Hux_Dbox_Destroy(dbox);
    return 1;
}

// Starts the first automatic pass, which may add a second one itself. The C linkage keeps the
// symbol's name plain. The result is that of the core: 1, or -1 on an error.
extern "C" int nt_import_traffic_automatic(PjT_Scenario *sc_ptr) {
    KEL_FN("nt_import_traffic_automatic");
    return nt_import_traffic_core(nullptr, sc_ptr, 0);
}
