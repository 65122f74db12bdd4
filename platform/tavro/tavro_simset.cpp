/*
** The simulation-set library stand-in: a sequence's simulation sets by
** name and place, the attributes every set of a sequence takes from it,
** the set's configuration accessors and its simulation attribute values.
*/
#include "tavro.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

/* Where the n-th set of a sequence goes in the sequence editor: rows of
** eight, 75 units apart. */
constexpr int kPlaceStep = 75;
constexpr int kPlaceRow = 8;
constexpr int kPlaceOrigin = 50;

int text_set(ExT_Simset *set, const char *attr, const char *value) {
    if (!set || !set->object) return -1;
    return obj_attr_set_str(set->object, attr, ObjC_Set_Test, value) == 1 ? 1 : -1;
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
    double d = 0;
    if (set && set->object) obj_attr_get(nullptr, set->object, "duration", &d);
    return d;
}

extern "C" int ex_simset_duration_attr_set(ExT_Simset *set, double duration) {
    if (!set || !set->object) return -1;
    return obj_attr_set_dbl(set->object, "duration", ObjC_Set_Test, duration) == 1 ? 1 : -1;
}

extern "C" void ex_simset_duration_units_attr_get(const ExT_Simset *set, char *buf) {
    text_get(set, "duration units", buf);
}

extern "C" int ex_simset_duration_units_attr_set(ExT_Simset *set, const char *units) {
    return text_set(set, "duration units", units);
}

extern "C" int ex_simset_collect_count_attr_get(const ExT_Simset *set) {
    int n = 0;
    if (set && set->object) obj_attr_get(nullptr, set->object, "collect count", &n);
    return n;
}

extern "C" int ex_simset_collect_count_attr_set(ExT_Simset *set, int count) {
    if (!set || !set->object) return -1;
    return obj_attr_set_int(set->object, "collect count", ObjC_Set_Test, count) == 1 ? 1 : -1;
}

extern "C" int ex_simset_seed_and_log_get(const ExT_Simset *set, int *seed_ptr) {
    int seed = 0, log = 0;
    if (set && set->object) {
        obj_attr_get(nullptr, set->object, "seed", &seed);
        obj_attr_get(nullptr, set->object, "enable logging", &log);
    }
    if (seed_ptr) *seed_ptr = seed;
    return log;
}

extern "C" int ex_simset_seed_set(ExT_Simset *set, int seed) {
    if (!set || !set->object) return -1;
    return obj_attr_set_int(set->object, "seed", ObjC_Set_Test, seed) == 1 ? 1 : -1;
}

extern "C" void ex_simset_prog_get(const ExT_Simset *set, char *buf) {
    text_get(set, "sim program", buf);
}

extern "C" int ex_simset_prog_set(ExT_Simset *set, const char *prog) {
    if (!prog || !*prog) return -1;
    return text_set(set, "sim program", prog);
}

extern "C" int ex_simset_enable_log_set(ExT_Simset *set, int on) {
    if (!set || !set->object) return -1;
    return obj_attr_set_int(set->object, "enable logging", ObjC_Set_Test, on ? 1 : 0) == 1 ? 1 : -1;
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
