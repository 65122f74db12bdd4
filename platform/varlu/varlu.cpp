/*
** The five entry points of a topology import library.  Built twice, as
** libvarlu.so (VLIMPORT_PLATFORM 0) and libpelso.so (1), from this file.
*/
#include <string>

#include "varlu.h"

#ifndef VLIMPORT_PLATFORM
#error "VLIMPORT_PLATFORM must be 0 or 1"
#endif

namespace {

/* The last conversion's arguments and the texts behind them. */
struct Convert_Record {
    std::string texts[5];
    VlimportT_Convert_Args args{"", "", "", "", 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0};
};
Convert_Record &convert_record() {
    static Convert_Record record;
    return record;
}

} // namespace

extern "C" Gaw_Model *Vlimport_Convert(const char *server, const char *parent_path,
                                       const char *submap_id, const char *submap_name, int arg5,
                                       int arg6, const char *arg7, int arg8, int icons_flag,
                                       int arg10, int agg_level, int repair_flag, int max_per_hub,
                                       int max_per_switch) {
    Convert_Record &r = convert_record();
    const char *given[5] = {server, parent_path, submap_id, submap_name, arg7};
    for (int i = 0; i < 5; i++) r.texts[i] = given[i] ? given[i] : "";
    VlimportT_Convert_Args &a = r.args;
    a.server = r.texts[0].c_str();
    a.parent_path = r.texts[1].c_str();
    a.submap_id = r.texts[2].c_str();
    a.submap_name = r.texts[3].c_str();
    a.arg7 = r.texts[4].c_str();
    a.arg5 = arg5, a.arg6 = arg6, a.arg8 = arg8, a.icons_flag = icons_flag, a.arg10 = arg10;
    a.agg_level = agg_level, a.repair_flag = repair_flag;
    a.max_per_hub = max_per_hub, a.max_per_switch = max_per_switch;
    a.calls++;
    return nullptr;
}

extern "C" VlimportT_Tree_Element *Vlimport_Submap_Name_Tree(const char *server) {
    (void)server;
    return nullptr;
}

extern "C" void Vlimport_Convert_State_Reset(void) { convert_record().args.resets++; }

extern "C" VlimportT_Tree_Element *Vlimport_Tree_Element_Create(void) {
    auto *e = static_cast<VlimportT_Tree_Element *>(Kel_Alloc_Memory(sizeof(VlimportT_Tree_Element)));
    if (!e) return nullptr;
    e->name = e->icon_name = e->identifier = nullptr;
    Kel_Str_Dyn_Replace(&e->name, "");
    Kel_Str_Dyn_Replace(&e->icon_name, "");
    Kel_Str_Dyn_Replace(&e->identifier, "");
    e->children = Kel_Ll_Create();
    return e;
}

extern "C" void Vlimport_Tree_Element_Destroy(VlimportT_Tree_Element *root) {
    if (!root) return;
    if (root->children) {
        for (int i = 0; i < root->children->count; i++)
            Vlimport_Tree_Element_Destroy(
                static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(root->children, i)));
        Kel_Ll_Destroy(root->children);
    }
    Kel_Free_Memory(root->name);
    Kel_Free_Memory(root->icon_name);
    Kel_Free_Memory(root->identifier);
    Kel_Free_Memory(root);
}

extern "C" const VlimportT_Convert_Args *VlimportX_Convert_Args_Get(void) {
    return &convert_record().args;
}
