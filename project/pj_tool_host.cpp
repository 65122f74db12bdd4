/*
** This is the implementation of the entries the host calls on a project
** window as on any editor's: the registration of the verification
** elements of the current scenario's four editors, the handler of command
** packets, and the current objects and model-access conversion that the
** network editor answers for the scenario's network.
*/
#include "pj_int.h"

#include <cstring>
#include <string>

#include "an.h"

extern "C" void pj_tool_verify_elements_register(const char *tool_name) {
    KEL_FN("pj_tool_verify_elements_register");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    char name[PJC_NAME_SIZE];
    if (!sc || !tool_name ||
        pj_files_project_scenario_name_compose(tool_name, pj_scenario_name_get(sc), name) != 1)
        return;
    nt_verify_elements_register(name);
    pb_verify_elements_register(name);
    ex_verify_elements_register(name);
    an_verify_elements_register(name);
}

namespace {

void rename_refused(int level, const std::string &name, const char *why, const char *third) {
    std::string line = "Attempt to change scenario name to (" + name + ")";
    Hux_Msg(level, line.c_str(), why, third);
}

/* The rename packet: the name is outside input, and the project builds
** file paths from it, so it is checked before any file is looked for. */
void scenario_rename(YatT_Packet packet, PjT_Project *p) {
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc) return;
    char name[YATC_TEXT_SIZE] = "";
    const bool read =
        Yat_Packet_Field_Get(packet, PJC_ACI_NAME_OFFSET, "scenario name", YATC_TEXT, name) == 1;
    /* A slot without its end is no name, whatever its first bytes say. */
    const bool ended =
        read && std::memchr(packet.data + PJC_ACI_NAME_OFFSET, '\0', YATC_TEXT_SIZE) != nullptr;
    if (!ended || !pj_command_scenario_name_valid(name)) {
        rename_refused(2, name, "failed: this name is not a valid scenario name", "");
        return;
    }
    if (pj_project_scenario_find(p, name) || pj_files_scenario_exists(p, name)) {
        std::string keep = "Scenario name will remain (" + std::string(sc->name) + ").";
        rename_refused(3, name, "failed: a scenario with that name already exists.", keep.c_str());
        return;
    }
    pj_tool_scenario_rename(sc, pj_project_name_get(p), name);
}

} // namespace

extern "C" void pj_tool_aci_cmd_handler(YatT_Packet pk_hndl, PjT_Tool_Env_State *) {
    KEL_FN("pj_tool_aci_cmd_handler");
    PjT_Project *p = pj_tool_global_project_get();
    int command = 0;
    if (!p || Yat_Packet_Field_Get(pk_hndl, PJC_ACI_COMMAND_OFFSET, "command", YATC_INTEGER,
                                   &command) != 1)
        return;
    if (command == PJC_ACI_SCENARIO_NEW) pj_command_scenario_new_or_dup(nullptr, 0, 0);
    else if (command == PJC_ACI_SCENARIO_RENAME) scenario_rename(pk_hndl, p);
}

extern "C" KelT_Ll_Desc *pj_tool_current_objects_return(void) {
    return nt_current_objects_return();
}

extern "C" void *pj_tool_to_bim_convert(int options) { return nt_model_to_bim_convert(options); }
