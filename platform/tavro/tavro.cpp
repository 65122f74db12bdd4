/*
** The simulation-set library stand-in: a fixed list of simulation
** attributes, built once per process.
*/
#include "tavro.h"

#include <string.h>

#include <cmath>
#include <cstring>

namespace {

struct Simattr {
    const char *name;
    int type;
};

/* The traffic level a run offers: 1 as modelled, 2 twice that. */
constexpr const char *kScaling = "Traffic Scaling Factor";

const Simattr kSimattrs[] = {
    {kScaling, AttrC_Double},          {"duration", AttrC_Double},       {"seed", AttrC_Integer},
    {"update interval", AttrC_Double}, {"animation", AttrC_Toggle},
    {"value vector file", AttrC_String}, {"kernel type", AttrC_String},
    {"time limit", AttrC_Symbolic_Double}};
constexpr int kCount = sizeof kSimattrs / sizeof kSimattrs[0];

AttrT_Def **defs_built() {
    static AttrT_Def *defs[kCount] = {};
    static bool built = false;
    if (!built) {
        for (int i = 0; i < kCount; i++) defs[i] = obj_attr_def_named_create(kSimattrs[i].name, kSimattrs[i].type);
        if (defs[0] && defs[0]->props) defs[0]->props->value.dval = 1;
        built = true;
    }
    return defs;
}

} // namespace

extern "C" int ex_simattr_obtain_simattrs(NtT_Model *network, KelT_Ll_Desc *defs) {
    if (!network || !defs) return -1;
    AttrT_Def **all = defs_built();
    for (int i = 0; i < kCount; i++)
        if (!all[i] || Kel_Ll_Append_Tail(defs, all[i]) != 1) return -1;
    return 1;
}

extern "C" int ex_simattr_attr_list_compare(const AttrT_Def *a, const AttrT_Def *b) {
    return strcmp(a && a->name ? a->name : "", b && b->name ? b->name : "");
}

extern "C" int ex_simattr_attr_test(const AttrT_Def *def, const char *text) {
    if (!def || !text) return 0;
    ObjT_Attr_Value value;
    obj_attr_value_init(&value);
    int ok = obj_value_set_from_text_symbol(def, text, &value) == 1;
    /* A traffic level is a number of 0 or more. */
    if (ok && def->name && std::strcmp(def->name, kScaling) == 0)
        ok = std::isfinite(value.dval) && value.dval >= 0;
    obj_attr_value_reset(&value);
    return ok ? 1 : 0;
}
