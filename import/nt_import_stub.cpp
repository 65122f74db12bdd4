/*
** Stand-in for the network import until it is built: the two entries that
** start a topology import, the import logs of scenarios, the network
** import state a scenario carries, and the project's edge devices.  The
** topology entries keep the rule that one platform serves a run of the
** program and record each start they accept; the import dialog does not
** exist yet, so an accepted start opens nothing.  The import logs are
** copied, renamed and removed with their scenarios as the import's own
** would be.  The edge devices come from the project's edge device file,
** read here as portable-table values (a count, then each device's name
** and weight); their browser and the traffic import record the request.
** This file is replaced whole by the import's sources.
*/
#include <stdio.h>

#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "kel.h"
#include "nt_import.h"

namespace {
int platform_of_run = 0; /* 0 none yet, 1 first platform, 2 second */
int starts = 0;

const char *const kPackage = "Network Import";
const char *const kLogPackage = "Network Data Import / Message Logging Subpackage";
const char *const kPlatformNames[3] = {"", "Orvane QXV", "NetView"};
constexpr int kLogKind = 83;
constexpr int kEdgeKind = 79;

std::map<std::string, int> &requests() {
    static std::map<std::string, int> counts;
    return counts;
}

/* Starts the import from platform (1 or 2), or refuses it after the other
** platform's import in this run. */
void import_start(int platform) {
    KEL_FN("nt_import_start");
    if (platform_of_run != 0 && platform_of_run != platform) {
        char first[128], second[128];
        snprintf(first, sizeof first, "An import from %s cannot follow an import from %s.",
                 kPlatformNames[platform], kPlatformNames[platform_of_run]);
        snprintf(second, sizeof second, "Restart the application to import from %s.",
                 kPlatformNames[platform]);
        Kel_Error_Print(2, kPackage, first, second, nullptr);
        return;
    }
    platform_of_run = platform;
    starts++;
}
} // namespace

extern "C" void nt_import(void) { import_start(1); }
extern "C" void nt_pelso_import(void) { import_start(2); }
extern "C" int nt_import_platform_get(void) { return platform_of_run; }
extern "C" int nt_import_start_count(void) { return starts; }

/* ========================================================================
** Import logs
*/

struct NtT_Import_Log_State {
    char *scenario_name; /* Kel_Alloc_Memory texts, or null */
    char *project_name;
};

extern "C" NtT_Import_Log_State *Nt_Import_Log_State_Create(const char *project_name,
                                                             const char *scenario_name) {
    KEL_FN("Nt_Import_Log_State_Create");
    auto *s =
        static_cast<NtT_Import_Log_State *>(Kel_Alloc_Memory(sizeof(NtT_Import_Log_State)));
    if (!s || Kel_Str_Dyn_Replace(&s->project_name, project_name) != 1 ||
        Kel_Str_Dyn_Replace(&s->scenario_name, scenario_name) != 1) {
        Nt_Import_Log_State_Destroy(s);
        Kel_Error_Print(2, kLogPackage, "Out of memory.", nullptr, nullptr);
        return nullptr;
    }
    return s;
}

extern "C" void Nt_Import_Log_State_Destroy(NtT_Import_Log_State *state) {
    if (!state) return;
    Kel_Free_Memory(state->project_name);
    Kel_Free_Memory(state->scenario_name);
    Kel_Free_Memory(state);
}

extern "C" const char *Nt_Import_Log_Tfile_Name_Get(NtT_Import_Log_State *state) {
    static char name[KELC_TFILE_NAME_MAX + 1]; /* shared by every call */
    if (!state) {
        Kel_Error_Print(2, kLogPackage, "Attempt to access a null", "import log state object.",
                        nullptr);
        return nullptr;
    }
    if (!state->project_name || !state->scenario_name) {
        Kel_Error_Print(2, kLogPackage, "Operation requires complete", "import log state object.",
                        nullptr);
        return nullptr;
    }
    std::string n = std::string(state->project_name) + "-" + state->scenario_name;
    if (!Kel_Valid_Name(n.c_str())) return nullptr;
    snprintf(name, sizeof name, "%s", n.c_str());
    return name;
}

extern "C" NtT_Import_Log_State *Nt_Import_Log_Duplicate(NtT_Import_Log_State *state,
                                                          const char *new_scenario_name) {
    KEL_FN("Nt_Import_Log_Duplicate");
    if (!state) return nullptr;
    NtT_Import_Log_State *copy = Nt_Import_Log_State_Create(state->project_name, new_scenario_name);
    if (!copy) return nullptr;
    const char *from = Nt_Import_Log_Tfile_Name_Get(state);
    std::string old = from ? from : "";
    const char *to = Nt_Import_Log_Tfile_Name_Get(copy);
    if (!old.empty() && to && Kel_Tfile_Exists(kLogKind, old.c_str()) &&
        Kel_Tfile_Copy(kLogKind, old.c_str(), to) != 1)
        Kel_Error_Print(2, kLogPackage, "Unable to copy import log file.", nullptr, nullptr);
    return copy;
}

extern "C" int Nt_Import_Log_Rename(NtT_Import_Log_State *state, const char *new_project_name,
                                    const char *new_scenario_name) {
    KEL_FN("Nt_Import_Log_Rename");
    if (!state) {
        Kel_Error_Print(2, kLogPackage, "Attempt to access a null", "import log state object.",
                        nullptr);
        return -1;
    }
    std::string old;
    if (state->project_name && state->scenario_name) {
        const char *from = Nt_Import_Log_Tfile_Name_Get(state);
        old = from ? from : "";
    }
    if (new_project_name) Kel_Str_Dyn_Replace(&state->project_name, new_project_name);
    Kel_Str_Dyn_Replace(&state->scenario_name, new_scenario_name);
    if (!old.empty() && Kel_Tfile_Exists(kLogKind, old.c_str())) {
        const char *to = Nt_Import_Log_Tfile_Name_Get(state);
        if (!to || Kel_Tfile_Move(kLogKind, old.c_str(), to) != 1)
            Kel_Error_Print(2, kLogPackage, "Unable to rename import log file.", nullptr, nullptr);
    }
    return 1;
}

extern "C" int Nt_Import_Log_Delete(NtT_Import_Log_State *state) {
    KEL_FN("Nt_Import_Log_Delete");
    const char *name = Nt_Import_Log_Tfile_Name_Get(state);
    if (!name) {
        Kel_Error_Print(2, kLogPackage, "Unable to generate log file name",
                        "from import log state object.", "Error should be reported earlier.");
        return -1;
    }
    return Kel_Tfile_Remove(kLogKind, name);
}

/* ========================================================================
** Edge devices
*/

struct Nt_Edge_Device_Array {
    struct Device {
        std::string hname;
        int weight;
        int matched;
    };
    std::vector<Device> devices;
    int modified = 0;
};

namespace {

/* Appends the devices of the file; a record that does not read ends the
** read with an error print (those before it stay), a name read before is
** skipped (its first weight wins). */
void devices_read(Nt_Edge_Device_Array *a, const char *name, NtT_Model *model) {
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, kEdgeKind, name, nullptr, 0);
    if (!f) return;
    int count = 0;
    if (Kel_File_Ptbl_Read_Int(f, &count) != 1 || count < 0) {
        Kel_Error_Print(2, kPackage, "Edge device file: no device count:", name, nullptr);
        Kel_File_Close(f);
        return;
    }
    std::set<std::string> seen;
    for (const auto &d : a->devices) seen.insert(d.hname);
    for (int i = 0; i < count; i++) {
        char hname[512];
        int weight = 0;
        if (Kel_File_Ptbl_Read_String(f, hname, sizeof hname) != 1 ||
            Kel_File_Ptbl_Read_Int(f, &weight) != 1 || weight < 1) {
            Kel_Error_Print(2, kPackage, "Edge device file: a device does not read:", name,
                            std::to_string(i).c_str());
            break;
        }
        if (!seen.insert(hname).second) continue;
        int matched = model && nt_tree_full_name_obj_find(model, hname, nullptr, 1) ? 1 : 0;
        a->devices.push_back({hname, weight, matched});
    }
    Kel_File_Close(f);
}

int devices_write(Nt_Edge_Device_Array *a, const char *name) {
    if (a->devices.empty()) {
        if (Kel_Tfile_Exists(kEdgeKind, name)) Kel_Tfile_Remove(kEdgeKind, name);
        return 1;
    }
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, kEdgeKind, name, nullptr, 0);
    if (!f) return -1;
    bool ok = Kel_File_Ptbl_Write_Int(f, (int)a->devices.size()) == 1;
    for (const auto &d : a->devices)
        ok = ok && Kel_File_Ptbl_Write_String(f, d.hname.c_str()) == 1 &&
             Kel_File_Ptbl_Write_Int(f, d.weight) == 1;
    if (!ok) {
        Kel_File_Abort(f);
        return -1;
    }
    return Kel_File_Close(f);
}

} // namespace

extern "C" Nt_Edge_Device_Array *Nt_Edge_Devices_Open(const char *project_name,
                                                      NtT_Model *network_model) {
    KEL_FN("Nt_Edge_Devices_Open");
    auto *a = new (std::nothrow) Nt_Edge_Device_Array;
    if (!a) return nullptr;
    if (project_name && Kel_Tfile_Exists(kEdgeKind, project_name))
        devices_read(a, project_name, network_model);
    a->modified = 0;
    return a;
}

extern "C" void Nt_Edge_Devices_Delete(Nt_Edge_Device_Array *edge_devices) { delete edge_devices; }

extern "C" void Nt_Edge_Devices_Save(Nt_Edge_Device_Array *edge_devices,
                                     const char *project_name) {
    KEL_FN("Nt_Edge_Devices_Save");
    if (!edge_devices || !edge_devices->modified || !project_name) return;
    if (devices_write(edge_devices, project_name) == 1) edge_devices->modified = 0;
}

extern "C" void Nt_Edge_Devices_Save_As(Nt_Edge_Device_Array *edge_devices, const char *old_name,
                                        const char *new_name) {
    KEL_FN("Nt_Edge_Devices_Save_As");
    if (!new_name) return;
    if (edge_devices) {
        if (devices_write(edge_devices, new_name) == 1) edge_devices->modified = 0;
    } else if (old_name && Kel_Tfile_Exists(kEdgeKind, old_name)) {
        Kel_Tfile_Copy(kEdgeKind, old_name, new_name);
    }
}

extern "C" int Nt_Edge_Devices_Saved_Is(Nt_Edge_Device_Array *edge_devices) {
    return !edge_devices || !edge_devices->modified ? 1 : 0;
}

extern "C" void Nt_Edge_Devices_Browser(Nt_Edge_Device_Array *, NtT_Model *,
                                        NtT_Edge_Devices_Cancel_Proc) {
    requests()["edge devices"]++;
}

extern "C" HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *, NtT_Model *,
                                    NtT_Edge_Devices_Cancel_Proc) {
    requests()["traffic import"]++;
    return nullptr;
}

extern "C" int Nt_Edge_Devices_Count(const Nt_Edge_Device_Array *a) {
    return a ? (int)a->devices.size() : 0;
}

extern "C" const char *Nt_Edge_Devices_Name(const Nt_Edge_Device_Array *a, int n) {
    return a && n >= 0 && n < (int)a->devices.size() ? a->devices[(size_t)n].hname.c_str()
                                                     : nullptr;
}

extern "C" int Nt_Edge_Devices_Weight(const Nt_Edge_Device_Array *a, int n) {
    return a && n >= 0 && n < (int)a->devices.size() ? a->devices[(size_t)n].weight : 0;
}

extern "C" int Nt_Edge_Devices_Matched(const Nt_Edge_Device_Array *a, int n) {
    return a && n >= 0 && n < (int)a->devices.size() ? a->devices[(size_t)n].matched : 0;
}

extern "C" int Nt_Edge_Devices_Add(Nt_Edge_Device_Array *a, const char *hname, int weight) {
    if (!a || !hname || weight < 1) return -1;
    a->devices.push_back({hname, weight, 1});
    a->modified = 1;
    return 1;
}

extern "C" int nt_import_request_count(const char *what) {
    auto it = requests().find(what ? what : "");
    return it == requests().end() ? 0 : it->second;
}
