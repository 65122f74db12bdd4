/*
** A scenario's simulation set "scenario" inside its simulation sequence:
** found or made on first use and refreshed from the sequence, its
** configuration (duration, units, collect count, seed, log flag, program),
** the values it gives the network's simulation attributes, and its
** animation history.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// pj_tool_scenario_results_status_get looks the set up by the same text, written out there, so the
// two must stay equal.
constexpr const char *kSetName = "scenario";

// Both flags go together: a cleared saved flag is what makes the next store write the sequence.
void unsave(ExT_Model *seq) { seq->saved = seq->backed_up = 0; }

// The copy comes from Kel_Alloc_Memory because pj_tool_text_list_destroy gives the strings back
// with Kel_Free_Memory. The size counts the terminator, so "abc" takes 4 bytes. The text must not
// be null; a failed allocation returns null.
char *text_copy(const char *text) {
    size_t n = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

} // namespace

// Finds the set or makes it, then refreshes its file attributes from the sequence on each call, so
// they follow a sequence that was renamed. The functions below get the set through here, which
// means that even a read can create it and clear the sequence's saved flag. Returns null without a
// sequence or when the set can't be made.
extern "C" ExT_Simset *pj_tool_scenario_simulation_set_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_simulation_set_get");
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(sc_ptr);
    if (!seq) return nullptr;
    ExT_Simset *set = ex_sequence_find_simset(seq, kSetName);
    if (!set) {
        set = ex_simset_create();
        if (!set) return nullptr;
        ex_sequence_place_simset(seq, set);
        ex_simset_set_essential_attributes(kSetName, set, seq);
        set->run_count = 1;
        // A set the object base refuses is destroyed here, and the sequence is marked unsaved only
        // once the set is in.
        if (ex_objbase_simset_add(seq, set) != 1) {
            ex_simset_destroy(set);
            return nullptr;
        }
        unsave(seq);
    }
    char network[OBJC_TEXT_SIZE] = "";
    // The held name must be read before the refresh below replaces it. A name that differs from
    // the sequence's, apart from case, means the stored file is out of date, so the sequence
    // becomes unsaved.
    obj_attr_get(nullptr, set->object, "network", network);
    if (strcasecmp(network, seq->name) != 0) seq->saved = 0;
    ex_simset_set_network_model_name(seq, set);
    ex_simset_set_probe_file_attr(seq, set);
    ex_simset_set_vector_file_attr(seq, set);
    ex_simset_set_anim_history_attr(seq, set);
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    // Traffic counts when its manager is in memory or when a traffic file of the sequence's name
    // is on disk; otherwise the attribute is set from a null sequence.
    bool traffic =
        (st && st->traffic && st->traffic->manager) || Kel_Tfile_Exists(76, seq->name) == 1;
    ex_simset_set_wyt_file_attr(traffic ? seq : nullptr, set);
    return set;
}

// Each output pointer may be null, and that value is then skipped. Returns -1 when there is no
// set, with no output touched.
extern "C" int pj_tool_scenario_simulation_configuration_get(PjT_Scenario *sc_ptr,
                                                             double *duration_ptr,
                                                             char *duration_units,
                                                             int *collect_count_ptr, int *seed_ptr,
                                                             int *log_ptr, char *sim_prog_buf) {
    KEL_FN("pj_tool_scenario_simulation_configuration_get");
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(sc_ptr);
    if (!set) return -1;
    if (duration_ptr) *duration_ptr = ex_simset_duration_attr_get(set);
    if (duration_units) ex_simset_duration_units_attr_get(set, duration_units);
    if (collect_count_ptr) *collect_count_ptr = ex_simset_collect_count_attr_get(set);
    // One call yields both seed and log flag, so it runs into locals and each is handed out only
    // if wanted.
    int seed = 0;
    int log = ex_simset_seed_and_log_get(set, &seed);
    if (sim_prog_buf) ex_simset_prog_get(set, sim_prog_buf);
    if (seed_ptr) *seed_ptr = seed;
    if (log_ptr) *log_ptr = log;
    return 1;
}

extern "C" int pj_tool_scenario_simulation_configuration_set(PjT_Scenario *sc_ptr, double duration,
                                                             const char *duration_units,
                                                             int collect_count, int seed, int log,
                                                             const char *sim_prog) {
    KEL_FN("pj_tool_scenario_simulation_configuration_set");
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(sc_ptr);
    ExT_Simset *set = seq ? pj_tool_scenario_simulation_set_get(sc_ptr) : nullptr;
    if (!set) return -1;
    // Marked unsaved before the first change, because the chain stops at the first refusal and
    // keeps what was already set. If the collect count is refused, the new duration and units
    // stay, the seed, program and log flag are not tried, and -1 is returned.
    unsave(seq);
    if (ex_simset_duration_attr_set(set, duration) != 1 ||
        ex_simset_duration_units_attr_set(set, duration_units) != 1 ||
        ex_simset_collect_count_attr_set(set, collect_count) != 1 ||
        ex_simset_seed_set(set, seed) != 1 || ex_simset_prog_set(set, sim_prog) != 1 ||
        ex_simset_enable_log_set(set, log) != 1)
        return -1;
    return 1;
}

// Returns a new list parallel to the definitions: entry i is the text for definition i, or null
// where the definition is null. The caller owns it and frees it with pj_tool_text_list_destroy.
extern "C" KelT_Ll_Desc *
pj_tool_scenario_simulation_attributes_get(PjT_Scenario *sc_ptr, KelT_Ll_Desc *attr_def_list_ptr) {
    KEL_FN("pj_tool_scenario_simulation_attributes_get");
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(sc_ptr);
    if (!set || !attr_def_list_ptr) return nullptr;
    if (NtT_Model *net = pj_tool_scenario_network_model_get(sc_ptr))
        ex_model_attrinfo_repair(set, net);
    KelT_Ll_Desc *values = Kel_Ll_Create();
    if (!values) return nullptr;
    for (int i = 0; i < Kel_Ll_Count(attr_def_list_ptr); i++) {
        auto *def = static_cast<AttrT_Def *>(Kel_Ll_Position_N(attr_def_list_ptr, i));
        char *value = nullptr;
        if (def) {
            // A value held by the set wins, then the definition's own value shown as text, then an
            // empty string. With names a, b and values 1, 2, definition b is found at 1 and gives
            // "2".
            int at = def->name ? Kel_Textlist_Line_Find(set->simattr_names, def->name) : -1;
            const char *held = at >= 0 ? Kel_Textlist_Line_Get(set->simattr_values, at) : nullptr;
            char shown[OBJC_TEXT_SIZE] = "";
            if (!held && def->props) obj_attr_value_present(&def->props->value, def, shown);
            value = text_copy(held ? held : shown);
            // Null here means no memory, unlike the null entry of a null definition, so the whole
            // list is given up.
            if (!value) {
                pj_tool_text_list_destroy(values);
                return nullptr;
            }
        }
        // A value that was not appended is not in the list yet and has to be freed apart from it.
        if (Kel_Ll_Append_Tail(values, value) != 1) {
            Kel_Free_Memory(value);
            pj_tool_text_list_destroy(values);
            return nullptr;
        }
    }
    return values;
}

// Frees the entries as well as the list, so it suits only lists that own Kel-allocated strings,
// never a list of attribute definitions.
extern "C" void pj_tool_text_list_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < Kel_Ll_Count(list); i++)
        Kel_Free_Memory(Kel_Ll_Position_N(list, i));
    Kel_Ll_Destroy(list);
}

// Takes values by position, so a list from pj_tool_scenario_simulation_attributes_get fits the
// same definitions. Pairs lacking a definition, a name or a value are skipped. The first refusal
// returns -1 and leaves the earlier values set.
extern "C" int pj_tool_scenario_simulation_attributes_set(PjT_Scenario *sc_ptr,
                                                          KelT_Ll_Desc *attr_def_list_ptr,
                                                          KelT_Ll_Desc *value_strings_ptr) {
    KEL_FN("pj_tool_scenario_simulation_attributes_set");
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(sc_ptr);
    ExT_Simset *set = seq ? pj_tool_scenario_simulation_set_get(sc_ptr) : nullptr;
    if (!set) return -1;
    NtT_Model *net = pj_tool_scenario_network_model_get(sc_ptr);
    // If either list is null the count is 0, and the call succeeds without setting a value.
    int n = attr_def_list_ptr && value_strings_ptr ? Kel_Ll_Count(attr_def_list_ptr) : 0;
    for (int i = 0; i < n; i++) {
        auto *def = static_cast<AttrT_Def *>(Kel_Ll_Position_N(attr_def_list_ptr, i));
        auto *value = static_cast<const char *>(Kel_Ll_Position_N(value_strings_ptr, i));
        if (!def || !def->name || !value) continue;
        // Clearing the flags before the store keeps the sequence unsaved even when a later value
        // is refused.
        unsave(seq);
        if (ex_simset_simattr_value_set(set, def->name, value) != 1) return -1;
    }
    if (n > 0 && net) ex_model_attrinfo_repair(set, net);
    return 1;
}

extern "C" void pj_tool_scenario_simulation_animtion_enable(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_simulation_animtion_enable");
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(sc_ptr);
    ExT_Simset *set = seq ? pj_tool_scenario_simulation_set_get(sc_ptr) : nullptr;
    if (set) ex_simset_anim_history_enable(seq, set);
}
