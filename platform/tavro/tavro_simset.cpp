/*
** The simulation-set library stand-in: a sequence's simulation sets by
** name and place, the attributes every set of a sequence takes from it,
** the set's configuration accessors and its simulation attribute values.
*/
#include "tavro.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

/* Where the n-th set of a sequence goes in the sequence editor: rows of
** eight, 75 units apart. */
constexpr int kPlaceStep = 75;
constexpr int kPlaceRow = 8;
constexpr int kPlaceOrigin = 50;

/* The set's run configuration, each value an attribute of the set's
** object; the accessors below get and set them through this table. */
enum Config { Duration, Duration_Units, Collect_Count, Seed, Enable_Logging, Sim_Program };
constexpr const char *kConfigAttr[] = {"duration",       "duration units", "collect count",
                                       "seed",           "enable logging", "sim program"};

/* A value stored as the attribute's setter tests it: 1, or -1 when the set
** has no object or the attribute refuses the value. */
template <typename T> int config_set(ExT_Simset *set, Config c, T value) {
    if (!set || !set->object) return -1;
    int rc;
    if constexpr (std::is_same_v<T, double>)
        rc = obj_attr_set_dbl(set->object, kConfigAttr[c], ObjC_Set_Test, value);
    else if constexpr (std::is_same_v<T, int>)
        rc = obj_attr_set_int(set->object, kConfigAttr[c], ObjC_Set_Test, value);
    else
        rc = obj_attr_set_str(set->object, kConfigAttr[c], ObjC_Set_Test, value);
    return rc == 1 ? 1 : -1;
}

/* A number's value, 0 when the set has none. */
template <typename T> T config_get(const ExT_Simset *set, Config c) {
    T value = 0;
    if (set && set->object) obj_attr_get(nullptr, set->object, kConfigAttr[c], &value);
    return value;
}

void text_get(const ExT_Simset *set, const char *attr, char *buf) {
    char text[OBJC_TEXT_SIZE] = "";
    if (set && set->object) obj_attr_get(nullptr, set->object, attr, text);
    if (buf) std::snprintf(buf, OBJC_TEXT_SIZE, "%s", text);
}

/* The sequence's name for a file attribute, or none when no sequence is
** given. */
void name_from(ExT_Model *seq, ExT_Simset *set, const char *attr) {
    if (set && set->object) obj_attr_set_str(set->object, attr, 0, seq ? seq->name : nullptr);
}

} // namespace

extern "C" ExT_Simset *ex_sequence_find_simset(ExT_Model *seq, const char *name) {
    return ex_model_simset_find(seq, name);
}

extern "C" void ex_sequence_place_simset(ExT_Model *seq, ExT_Simset *set) {
    if (!seq || !set) return;
    int n = Kel_Ll_Count(seq->simsets);
    set->x = static_cast<short>(kPlaceOrigin + kPlaceStep * (n % kPlaceRow));
    set->y = static_cast<short>(kPlaceOrigin + kPlaceStep * (n / kPlaceRow));
}

extern "C" void ex_simset_set_essential_attributes(const char *name, ExT_Simset *set,
                                                   ExT_Model *seq) {
    KEL_FN("ex_simset_set_essential_attributes");
    if (!set || !set->object) return;
    if (name) obj_attr_set_str(set->object, "name", 0, name);
    ex_simset_set_network_model_name(seq, set);
    ex_simset_set_probe_file_attr(seq, set);
    ex_simset_set_vector_file_attr(seq, set);
}

extern "C" void ex_simset_set_network_model_name(ExT_Model *seq, ExT_Simset *set) {
    name_from(seq, set, "network");
}
extern "C" void ex_simset_set_probe_file_attr(ExT_Model *seq, ExT_Simset *set) {
    name_from(seq, set, "probe file");
}
extern "C" void ex_simset_set_vector_file_attr(ExT_Model *seq, ExT_Simset *set) {
    name_from(seq, set, "vector file");
}
extern "C" void ex_simset_set_wyt_file_attr(ExT_Model *seq, ExT_Simset *set) {
    name_from(seq, set, "wyt file");
}

extern "C" void ex_simset_set_anim_history_attr(ExT_Model *seq, ExT_Simset *set) {
    char kept[OBJC_TEXT_SIZE];
    text_get(set, "anim hist", kept);
    if (*kept) name_from(seq, set, "anim hist");
}

extern "C" void ex_simset_anim_history_enable(ExT_Model *seq, ExT_Simset *set) {
    if (seq) name_from(seq, set, "anim hist");
}

extern "C" double ex_simset_duration_attr_get(const ExT_Simset *set) {
    return config_get<double>(set, Duration);
}
extern "C" int ex_simset_duration_attr_set(ExT_Simset *set, double duration) {
    return config_set(set, Duration, duration);
}

extern "C" void ex_simset_duration_units_attr_get(const ExT_Simset *set, char *buf) {
    text_get(set, kConfigAttr[Duration_Units], buf);
}
extern "C" int ex_simset_duration_units_attr_set(ExT_Simset *set, const char *units) {
    return config_set(set, Duration_Units, units);
}

extern "C" int ex_simset_collect_count_attr_get(const ExT_Simset *set) {
    return config_get<int>(set, Collect_Count);
}
extern "C" int ex_simset_collect_count_attr_set(ExT_Simset *set, int count) {
    return config_set(set, Collect_Count, count);
}

extern "C" int ex_simset_seed_and_log_get(const ExT_Simset *set, int *seed_ptr) {
    if (seed_ptr) *seed_ptr = config_get<int>(set, Seed);
    return config_get<int>(set, Enable_Logging);
}
extern "C" int ex_simset_seed_set(ExT_Simset *set, int seed) { return config_set(set, Seed, seed); }
extern "C" int ex_simset_enable_log_set(ExT_Simset *set, int on) {
    return config_set(set, Enable_Logging, on ? 1 : 0);
}

extern "C" void ex_simset_prog_get(const ExT_Simset *set, char *buf) {
    text_get(set, kConfigAttr[Sim_Program], buf);
}
extern "C" int ex_simset_prog_set(ExT_Simset *set, const char *prog) {
    if (!prog || !*prog) return -1;
    return config_set(set, Sim_Program, prog);
}

extern "C" int ex_simset_simattr_value_set(ExT_Simset *set, const char *name, const char *value) {
    if (!set || !name || !value) return -1;
    int at = Kel_Textlist_Line_Find(set->simattr_names, name);
    if (at >= 0) return Kel_Textlist_Line_Set(set->simattr_values, at, value);
    if (Kel_Textlist_Append(set->simattr_names, name) != 1) return -1;
    if (Kel_Textlist_Append(set->simattr_values, value) == 1) return 1;
    Kel_Textlist_Delete_Position(set->simattr_names, Kel_Textlist_Count(set->simattr_names) - 1);
    return -1;
}

extern "C" int ex_model_attrinfo_repair(ExT_Simset *set, NtT_Model *network) {
    KEL_FN("ex_model_attrinfo_repair");
    if (!set || !network) return -1;
    /* The two lists run parallel again and each name is listed once (its
    ** first value holds). */
    while (Kel_Textlist_Count(set->simattr_values) < Kel_Textlist_Count(set->simattr_names))
        if (Kel_Textlist_Append(set->simattr_values, "") != 1) return -1;
    while (Kel_Textlist_Count(set->simattr_values) > Kel_Textlist_Count(set->simattr_names))
        Kel_Textlist_Delete_Position(set->simattr_values,
                                     Kel_Textlist_Count(set->simattr_values) - 1);
    for (int i = Kel_Textlist_Count(set->simattr_names) - 1; i > 0; i--) {
        if (Kel_Textlist_Line_Find(set->simattr_names,
                                   Kel_Textlist_Line_Get(set->simattr_names, i)) < i) {
            Kel_Textlist_Delete_Position(set->simattr_names, i);
            Kel_Textlist_Delete_Position(set->simattr_values, i);
        }
    }
    return 1;
}
