/*
** The five entry points of a topology import library.  Built twice, as
** libvarlu.so (VLIMPORT_PLATFORM 0) and libpelso.so (1), from this file.
*/
#include <map>
#include <memory>
#include <string>

#include "varlu_int.h"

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

/* The source files read since the last state reset, by server. */
std::map<std::string, std::unique_ptr<Vlimport_Source>> &sources() {
    static std::map<std::string, std::unique_ptr<Vlimport_Source>> read;
    return read;
}

/* The server's source, read now when fresh is set or it was not read
** since the last reset; null when the server is not responding. */
const Vlimport_Source *source_get(const char *server, bool fresh) {
    std::string key = server ? server : "";
    auto &read = sources();
    auto it = read.find(key);
    if (it != read.end() && !fresh) return it->second.get();
    if (it != read.end()) read.erase(it);
    auto s = std::make_unique<Vlimport_Source>();
    if (vlimport_source_load(server, VLIMPORT_PLATFORM, *s) != 1) return nullptr;
    return read.emplace(key, std::move(s)).first->second.get();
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
    const Vlimport_Source *s = source_get(server, false);
    if (!s) return nullptr;
    int sm = vlimport_source_submap_find(*s, parent_path, submap_id, submap_name);
    return sm < 0 ? nullptr : vlimport_source_convert(*s, sm, icons_flag, agg_level);
}

extern "C" VlimportT_Tree_Element *Vlimport_Submap_Name_Tree(const char *server) {
    KEL_FN("Vlimport_Submap_Name_Tree");
    const Vlimport_Source *s = source_get(server, true);
    return s ? vlimport_source_tree(*s) : nullptr;
}

extern "C" void Vlimport_Convert_State_Reset(void) {
    sources().clear();
    convert_record().args.resets++;
}

extern "C" const VlimportT_Convert_Args *VlimportX_Convert_Args_Get(void) {
    return &convert_record().args;
}
