/*
** The network import (library tovanimport): what the network editor calls
** to start a topology import from one of the two network management
** platforms, and what the project editor and the host call of the import
** logs, the project's edge devices and the traffic import.  Only what this header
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
** (severity 2) that asks for a restart, and nothing else happens.  A
** network of more than its top subnet is overwritten only when the user
** says yes to "Overwrite current network model?"; then the import dialog
** of the platform opens on the current scenario's settings. */
NT_IMPORT_EXPORT void nt_import(void);
NT_IMPORT_EXPORT void nt_pelso_import(void);
/* Runs the first platform's import on the scenario without a user, with
** the settings its last import saved: 1 when the run reached its end
** (even without a converted model), -1 when it stopped earlier. */
NT_IMPORT_EXPORT int nt_import_topology_automatic(PjT_Scenario *sc_ptr);

/* Opens the question and answer browser of the current scenario, for
** imports of the platform import_type (0 the first, any other the
** second): the part of the project's database (typed file kind 69, named
** after the project) that the scenario's last import filled.  Nothing
** happens while the scenario's browser is open; a database that is
** missing or does not read is said so, and nothing opens. */
NT_IMPORT_EXPORT void nt_response_db_edit(int import_type);
/* Menu commands over the current project's question and answer database.
** Import offers every database (kind 69), the project's own chosen when
** it has one, and merges the chosen ones into the project's, the oldest
** file first, so that among them the older file's answer stands.  Export
** asks for a name and copies the project's database file under it, after
** asking first when a database of that name exists.  While the preference
** NtE_Apply_All_QADBs is set, each shows a notice instead and does
** nothing. */
NT_IMPORT_EXPORT void nt_response_db_import(void);
NT_IMPORT_EXPORT void nt_response_db_export(void);

/* ------------------------------------------------------------------------
** Import logs: one typed file of kind 83 per scenario, named by its
** project-scenario name "<project>-<scenario>" (docs/import-log-file.md).
** Failures are error prints (severity 2) of the package "Network Data
** Import / Message Logging Subpackage"; none stops the caller.  Every
** accessor given a null state prints "Attempt to access a null" / "import
** log state object." and gives null, 0 or -1 (a setter does nothing).
*/
typedef struct NtT_Import_Log_State NtT_Import_Log_State;
/* A state of own copies of the names (a null name stays null); null, after
** "Out of memory.", when it cannot be made. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_State_Create(const char *project_name_str,
                                                                   const char *scenario_name_str);
/* A state with neither name. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_State_Blank_Create(void);
/* Frees the names and the state; null is accepted. */
NT_IMPORT_EXPORT void Nt_Import_Log_State_Destroy(NtT_Import_Log_State *state_ptr);
/* The names, the state's own (null when unset); the setters take copies. */
NT_IMPORT_EXPORT const char *Nt_Import_Log_Project_Name_Get(NtT_Import_Log_State *state_ptr);
NT_IMPORT_EXPORT const char *Nt_Import_Log_Scenario_Name_Get(NtT_Import_Log_State *state_ptr);
NT_IMPORT_EXPORT void Nt_Import_Log_Project_Name_Set(NtT_Import_Log_State *state_ptr,
                                                     const char *project_name_str);
NT_IMPORT_EXPORT void Nt_Import_Log_Scenario_Name_Set(NtT_Import_Log_State *state_ptr,
                                                      const char *scenario_name_str);
/* The log's file name "<project>-<scenario>" in one buffer shared by every
** call (the next call overwrites it), or null (after an error print) for
** a state without both names or whose names form no valid file name:
** then no operation touches any file. */
NT_IMPORT_EXPORT const char *Nt_Import_Log_Tfile_Name_Get(NtT_Import_Log_State *state_ptr);
/* Appends the message as lines (each "\n" ends one; a null message writes
** nothing and gives 1), creating the log when missing: 1, or -1 after
** "Unable to open log file corresponding" / "to import log state
** object." / "Error should be reported earlier." or "Error writing to log
** file." (the log then as it was). */
NT_IMPORT_EXPORT int Nt_Import_Log_Message_String_Append(NtT_Import_Log_State *state_ptr,
                                                         const char *str);
/* Appends every line of the text list in order, stopping at a missing
** line: 1, or -1 as above. */
NT_IMPORT_EXPORT int Nt_Import_Log_Message_List_Append(NtT_Import_Log_State *state_ptr,
                                                       KelT_Ll_Desc *tlptr);
/* A state for the same project and the new scenario, the log copied to it
** when there is one ("Unable to copy import log file." when the copy
** fails); null when no state can be made.  The caller destroys it. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_Duplicate(NtT_Import_Log_State *orig_state_ptr,
                                                                const char *new_scenario_name_str);
/* Ours: as Nt_Import_Log_Duplicate, into the named project (a null project
** name keeps the original's).  A scenario saved into a project under a new
** name takes a copy, so the project it leaves keeps its log. */
NT_IMPORT_EXPORT NtT_Import_Log_State *Nt_Import_Log_Copy_To(NtT_Import_Log_State *orig_state_ptr,
                                                              const char *new_project_name_str,
                                                              const char *new_scenario_name_str);
/* Renames the state (a null project name keeps the project) and moves the
** log when there is one ("Unable to rename import log file." when the move
** fails): 1, or -1 for a null state. */
NT_IMPORT_EXPORT int Nt_Import_Log_Rename(NtT_Import_Log_State *state_ptr,
                                          const char *new_project_name_str,
                                          const char *new_scenario_name_str);
/* Removes the log: the OS layer's result, or -1 when no name can be made. */
NT_IMPORT_EXPORT int Nt_Import_Log_Delete(NtT_Import_Log_State *state_ptr);
/* Menu command: shows the current scenario's log in a text pad, or the
** message "There is no import log for this scenario.". */
NT_IMPORT_EXPORT void nt_import_log_edit(void);

/* ------------------------------------------------------------------------
** The project's edge devices: nodes at which traffic enters or leaves, each
** with a weight, kept in the project's edge device file (kind 79, named by
** the project, docs/edge-device-file.md).  The list is a C++ record of the
** import's internals; until the traffic import is built it records the
** request.
*/
typedef struct Nt_Edge_Device_Array Nt_Edge_Device_Array;
typedef void (*NtT_Edge_Devices_Cancel_Proc)(Nt_Edge_Device_Array *before);
/* The project's devices from its file (none when there is none), matched
** against the network model, not modified; null when memory runs out. */
NT_IMPORT_EXPORT Nt_Edge_Device_Array *Nt_Edge_Devices_Open(const char *project_name,
                                                            NtT_Model *network_model);
/* Destroys the list, closing first a browser open over it (its changes
** go with the list); null is accepted. */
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
/* Opens "Selecting Edge Devices" over the list and the network: the user
** marks nodes as edge devices, weighs them and imports the lists of other
** projects, all in the list itself.  OK keeps the changes (the list stays
** modified until saved).  Cancel after changes hands cancel the list as it
** was when the browser opened, which the caller adopts: the changed list
** is destroyed.  Without a cancel procedure the list is put back as it
** was in place.  A list whose browser is open already gets that one; a
** null list opens nothing. */
NT_IMPORT_EXPORT void Nt_Edge_Devices_Browser(Nt_Edge_Device_Array *edge_devices,
                                              NtT_Model *network_model,
                                              NtT_Edge_Devices_Cancel_Proc cancel);
/* ------------------------------------------------------------------------
** The traffic import: the dialog "Traffic Import" over the traffic servers
** and the archive directory the preferences name (NtE_Traffic_Archive_Path,
** NtE_Vex_Servers, NtE_Netscout_Servers), shown with the current
** scenario's last selection; its Import fills the scenario's traffic,
** writes the import log and opens the Unrecognized Traffic Assistant on
** the sources no node carries.  The edge devices and the model stay the
** caller's; cancel is what the edge device browser calls on Cancel (null:
** none).  The dialog, or null when it could not be built.
*/
NT_IMPORT_EXPORT HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *edge_devices,
                                          NtT_Model *network_model,
                                          NtT_Edge_Devices_Cancel_Proc cancel);
/* Imports the scenario's traffic again with its last choices, assigning
** the sources no node carries without asking and importing a second time
** when there were any: 1, or -1 when the dialog could not be built or the
** second pass failed. */
NT_IMPORT_EXPORT int nt_import_traffic_automatic(PjT_Scenario *sc_ptr);

/* ------------------------------------------------------------------------
** The packet trace import: the dialog "Import Packet Trace", in which the
** user picks a comma-separated trace (typed file kind 78,
** docs/packet-trace-csv.md), its client and server hosts, the quantity and
** method of a density, and names it; OK writes the density model and shows
** the calculation's result lines, kept in a typed file of kind 25 named
** like the model.
*/
NT_IMPORT_EXPORT void nt_import_packet_trace(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_IMPORT_H */
