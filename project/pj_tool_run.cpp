/*
** The runs of a scenario in an execution sequence: one copy of its
** simulation set for an ordinary run, one per run of a traffic growth
** study with its own period result file and traffic level.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>

namespace {

// Run i is placed at the set's x plus 75 times i, so the third run lies 150 to the right and the
// copies do not share one position.
constexpr int kRunStep = 75; /* growth runs placed this far apart to the right */

/* "Date recording" holds one of its symbols. */
void date_default(ExT_Simset *copy, const char *when_not_set) {
    ObjT_Attr *attr = nullptr;
    char date[OBJC_TEXT_SIZE] = "";
    if (obj_attr_obtain_by_name(copy->object, "Date recording", &attr) != 1 ||
        obj_attr_value_get(nullptr, attr, date) != 1 || std::strcmp(date, "not set") != 0)
        return;
    obj_attr_value_set(nullptr, copy->object, attr, 0, 0, when_not_set);
}

// An attribute that cannot be read counts as an empty list.
bool lists_some(ExT_Simset *set, const char *attr) {
    KelT_Textlist *lines = nullptr;
    return obj_attr_get(nullptr, set->object, attr, &lines) == 1 && lines &&
           Kel_Textlist_Count(lines) > 0;
}

} // namespace

extern "C" int pj_tool_simulation_sequence_scenario_add(ExT_Model *simseq_ptr, PjT_Scenario *sc_ptr,
                                                        KelT_Textlist **err_msgs_ptr) {
    KEL_FN("pj_tool_simulation_sequence_scenario_add");
    if (err_msgs_ptr) *err_msgs_ptr = nullptr;
    NtT_Model *net = pj_tool_scenario_network_model_get(sc_ptr);
    PbT_Model *probes = pj_tool_scenario_probe_model_get(sc_ptr);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(sc_ptr);
    // These checks come before the first copy is made, so a failure here leaves the sequence
    // unchanged.
    if (!simseq_ptr || !net || !probes || !set) return -1;
    char ps_name[PJC_NAME_SIZE];
    if (pj_tool_scenario_ps_name(sc_ptr, ps_name) != 1) return -1;
    const char *project = pj_project_name_get(pj_scenario_project_get(sc_ptr));
    // Remembers the copies from either branch, so that the probe file step at the end can reach
    // them.
    KelT_Ll_Desc *added = Kel_Ll_Create();
    if (!added) return -1;
    const PjT_Traf_Trend &study = sc_ptr->study;
    // A copy is destroyed here only if the sequence refuses it; once accepted it belongs to the
    // sequence. The original set is left unaltered, as name, position and prompting are set on the
    // copy.
    auto add_copy = [&](const char *name, short x) -> ExT_Simset * {
        ExT_Simset *copy = ex_simset_copy(set);
        if (!copy) return nullptr;
        obj_attr_set_str(copy->object, "name", 0, name);
        copy->x = x;
        copy->y = set->y;
        obj_attr_set_int(copy->object, "noprompt", 0, 1);
        if (ex_objbase_simset_add(simseq_ptr, copy) != 1) {
            ex_simset_destroy(copy);
            return nullptr;
        }
        Kel_Ll_Append_Tail(added, copy);
        return copy;
    };
    int rc = 1;
    if (study.run_count == 1) {
        ExT_Simset *copy = add_copy(sc_ptr->name, set->x);
        if (copy) {
            obj_attr_set_str(copy->object, "vector file", 0, ps_name);
            date_default(copy, "none");
        } else {
            rc = -1;
        }
    } else {
        int log = ex_simset_seed_and_log_get(set, nullptr);
        // The level is a percentage carried from run to run: pj_iter_level_next gets the previous
        // one and returns the next. It is divided by 100 for the attribute, so a level of 150 is
        // written as "1.5".
        double level = 100.0;
        for (int i = 0; rc == 1 && i < study.run_count; i++) {
            char name[PJC_NAME_SIZE * 2];
            // Names count from 1 while the file suffix uses i itself, so the run ending in "_1"
            // has the suffix for index 0.
            std::snprintf(name, sizeof name, "%s_%d", sc_ptr->name, i + 1);
            ExT_Simset *copy = add_copy(name, static_cast<short>(set->x + kRunStep * i));
            if (!copy) {
                rc = -1;
                break;
            }
            int unit = 0;
            double length = 0;
            pj_iter_delta_to_ov_delta(study.time_unit, study.interval, &unit, &length);
            char suffix[OvC_Text_Max + 1], file[PJC_NAME_SIZE];
            Ov_File_Collate_Suffix_Build(unit, length, i, suffix);
            if (pj_files_project_scenario_period_name_compose(project, sc_ptr->name, suffix,
                                                              file) == 1)
                obj_attr_set_str(copy->object, "vector file", 0, file);
            date_default(copy, "current");
            // The set's log setting goes to the first run alone; the later ones get 0.
            ex_simset_enable_log_set(copy, i == 0 ? log : 0);
            level = pj_iter_level_next(&study, i, level);
            char factor[32];
            std::snprintf(factor, sizeof factor, "%g", level / 100);
            if (ex_simset_simattr_value_set(copy, "Traffic Scaling Factor", factor) != 1) rc = -1;
        }
    }
    // An unsaved scenario is saved before it can run, and a failed save fails the whole call. This
    // is the one step that can fill err_msgs_ptr.
    if (rc == 1 && pj_tool_scenario_saved_is(sc_ptr) != 1 &&
        pj_tool_scenario_preserve(sc_ptr, err_msgs_ptr) != 1)
        rc = -1;
    // Tested after the save, so the files are seen as the save left them. Lacking the file or any
    // probe does not stop the run: the copies just lose their probe file, and the message appears
    // only if the set lists no SLA or report probe files either.
    if (rc == 1 &&
        (Kel_Tfile_Exists(27, ps_name) != 1 || pb_objbase_probe_count_get(probes->probes) < 1)) {
        for (int i = 0; i < Kel_Ll_Count(added); i++)
            obj_attr_set_str(static_cast<ExT_Simset *>(Kel_Ll_Position_N(added, i))->object,
                             "probe file", 0, "");
        if (!lists_some(set, "SLA probe files") && !lists_some(set, "Report probe files"))
            Hux_Msg(2, "No statistics chosen for collection.", "Running simulation anyway.",
                    nullptr);
    }
    Kel_Ll_Destroy(added);
    return rc;
}
