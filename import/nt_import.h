/*
** The network import (library tovanimport): what the network editor calls
** to start a topology import from one of the two network management
** platforms, and what the project editor calls of the import logs, the
** project's edge devices and the traffic import.  Only what this header
** declares is exported.
*/
#ifndef NT_IMPORT_H
#define NT_IMPORT_H

#include "hux.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define NT_IMPORT_EXPORT __attribute__((visibility("default")))
#else
#define NT_IMPORT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the topology import from the first (nt_import) or the second
** (nt_pelso_import) platform.  One platform serves a run of the program:
** once one of them has started, the other is refused with an error print
** (severity 2) that asks for a restart, and nothing else happens. */
NT_IMPORT_EXPORT void nt_import(void);
NT_IMPORT_EXPORT void nt_pelso_import(void);

/* Opens the question and answer browser of the current scenario, for
** imports of the platform import_type (0 the first, any other the
** second): the part of the project's database (typed file kind 69, named
** after the project) that the scenario's last import filled.  Nothing
** happens while the scenario's browser is open; a database that is
** missing or does not read is said so, and nothing opens. */
NT_IMPORT_EXPORT void nt_response_db_edit(int import_type);

/* What the imports were asked so far: the platform of the run (0 none yet,
** 1 the first, 2 the second) and how many starts were accepted.  Kept by
** the stub until the import is built, so that its callers can be tested. */
NT_IMPORT_EXPORT int nt_import_platform_get(void);
NT_IMPORT_EXPORT int nt_import_start_count(void);

/* ------------------------------------------------------------------------
** Import logs: one typed file of kind 83 per scenario, named by its
** project-scenario name "<project>-<scenario>".  Failures are error prints
** of the package "Network Data Import / Message Logging Subpackage".
*/
typedef struct NtT_Import_Log_State NtT_Import_Log_State;
/* A state of own copies of the names (a null name stays null); null, after
** "Out of memory.", when it cannot be made. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_State_Create(const char *project_name,
                                                                   const char *scenario_name);
NT_IMPORT_EXPORT void Nt_Import_Log_State_Destroy(NtT_Import_Log_State *state);
/* The log's file name in a buffer shared by every call, or null (after an
** error print) for a state without both names. */
NT_IMPORT_EXPORT const char *Nt_Import_Log_Tfile_Name_Get(NtT_Import_Log_State *state);
/* A state for the same project and the new scenario, the log copied to it
** when there is one ("Unable to copy import log file." when the copy
** fails); null when no state can be made. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_Duplicate(NtT_Import_Log_State *state,
                                                                const char *new_scenario_name);
/* Renames the state (a null project name keeps the project) and moves the
** log when there is one ("Unable to rename import log file." when the move
** fails): 1, or -1 for a null state. */
NT_IMPORT_EXPORT int Nt_Import_Log_Rename(NtT_Import_Log_State *state, const char *new_project_name,
                                          const char *new_scenario_name);
/* Removes the log: the OS layer's result, or -1 when no name can be made. */
NT_IMPORT_EXPORT int Nt_Import_Log_Delete(NtT_Import_Log_State *state);

/* ------------------------------------------------------------------------
** The project's edge devices: nodes at which traffic enters or leaves, each
** with a weight, kept in the project's edge device file (kind 79, named by
** the project).  Until the import is built its reader takes the file as
** portable-table values (a count, then each device's hierarchical name and
** weight) and its browser and traffic import record the request.
*/
typedef struct Nt_Edge_Device_Array Nt_Edge_Device_Array;
typedef void (*NtT_Edge_Devices_Cancel_Proc)(Nt_Edge_Device_Array *before);
/* The project's devices from its file (none when there is none), matched
** against the network model, not modified; null when memory runs out. */
NT_IMPORT_EXPORT Nt_Edge_Device_Array *Nt_Edge_Devices_Open(const char *project_name,
                                                            NtT_Model *network_model);
/* Destroys the list; null is accepted. */
NT_IMPORT_EXPORT void Nt_Edge_Devices_Delete(Nt_Edge_Device_Array *edge_devices);
/* Writes a modified list to the file of the project (an empty list removes
** it); nothing for a null or unmodified list. */
NT_IMPORT_EXPORT void Nt_Edge_Devices_Save(Nt_Edge_Device_Array *edge_devices,
                                           const char *project_name);
/* With a list, writes it under the new name; without, copies the old
** name's file, when there is one, to the new name. */
NT_IMPORT_EXPORT void Nt_Edge_Devices_Save_As(Nt_Edge_Device_Array *edge_devices,
                                              const char *old_name, const char *new_name);
/* 1 for a null list or one without unsaved changes, else 0. */
NT_IMPORT_EXPORT int Nt_Edge_Devices_Saved_Is(Nt_Edge_Device_Array *edge_devices);
NT_IMPORT_EXPORT void Nt_Edge_Devices_Browser(Nt_Edge_Device_Array *edge_devices,
                                              NtT_Model *network_model,
                                              NtT_Edge_Devices_Cancel_Proc cancel);
NT_IMPORT_EXPORT HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *edge_devices,
                                          NtT_Model *network_model,
                                          NtT_Edge_Devices_Cancel_Proc cancel);
/* The stand-in's own accessors, for its callers' tests: the number of
** devices, device n's name, weight and match, an added device (which
** modifies the list), and how often the browser ("edge devices") and the
** traffic import ("traffic import") were asked for. */
NT_IMPORT_EXPORT int Nt_Edge_Devices_Count(const Nt_Edge_Device_Array *edge_devices);
NT_IMPORT_EXPORT const char *Nt_Edge_Devices_Name(const Nt_Edge_Device_Array *edge_devices, int n);
NT_IMPORT_EXPORT int Nt_Edge_Devices_Weight(const Nt_Edge_Device_Array *edge_devices, int n);
NT_IMPORT_EXPORT int Nt_Edge_Devices_Matched(const Nt_Edge_Device_Array *edge_devices, int n);
NT_IMPORT_EXPORT int Nt_Edge_Devices_Add(Nt_Edge_Device_Array *edge_devices, const char *hname,
                                         int weight);
NT_IMPORT_EXPORT int nt_import_request_count(const char *what);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_IMPORT_H */
