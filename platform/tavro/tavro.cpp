/*
** The simulation-set library stand-in: a fixed list of simulation
** attributes, built once per process.
*/
#include "tavro.h"

#include <string.h>

namespace {

struct Simattr {
    const char *name;
    int type;
};

const Simattr kSimattrs[] = {
    {"duration", AttrC_Double},       {"seed", AttrC_Integer},
    {"update interval", AttrC_Double}, {"animation", AttrC_Toggle},
    {"value vector file", AttrC_String}, {"kernel type", AttrC_String},
    {"time limit", AttrC_Symbolic_Double}};
constexpr int kCount = sizeof kSimattrs / sizeof kSimattrs[0];

AttrT_Def **defs_built() {
    static AttrT_Def *defs[kCount] = {};
    static bool built = false;
    if (!built) {
        for (int i = 0; i < kCount; i++) defs[i] = obj_attr_def_named_create(kSimattrs[i].name, kSimattrs[i].type);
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
