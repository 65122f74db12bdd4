/*
** The topology import's conversions of its settings: the submap path into
** the paths the import library and the question and answer database name
** it by, and the aggregation choice into their levels.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "nt_import_int.h"

namespace {

void copy_out(const std::string &text, char *out, size_t size) {
    if (!out || size == 0) return;
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace

/* The root's name is not assumed to be of any length: everything up to
** and including the first separator is the root's. */
void nt_import_submap_path_convert(const char *submap_path, char *full_path, char *parent_path, size_t size) {
    std::string path = submap_path ? submap_path : "";
    size_t sep = path.find('\x01');
    std::string full = sep == std::string::npos ? "" : path.substr(sep + 1);
    for (char &c : full)
        if (c == '.') c = '_';
    for (char &c : full)
        if (c == '\x01') c = '.';
    size_t dot = full.rfind('.');
    copy_out(full, full_path, size);
    copy_out(dot == std::string::npos ? "" : full.substr(0, dot), parent_path, size);
}

void nt_import_convert_aggregation(int llm_index, int *vlimport_agg_ptr, int *response_agg_ptr) {
    int level = llm_index >= 0 && llm_index <= 2 ? llm_index : 0;
    if (vlimport_agg_ptr) *vlimport_agg_ptr = level;
    if (response_agg_ptr) *response_agg_ptr = level;
}

void nt_import_scenario_submap(PjT_Scenario *scenario, char *full_path, size_t size, int *level) {
    NtT_Import_State *state = scenario ? pj_scenario_import_state_get(scenario) : nullptr;
    const char *subnet = state ? Nt_Import_State_Subnet_Get(state) : nullptr;
    nt_import_submap_path_convert(subnet ? subnet : "", full_path, nullptr, size);
    nt_import_convert_aggregation(state ? Nt_Import_State_Aggregation_Get(state) : 0, nullptr, level);
}
