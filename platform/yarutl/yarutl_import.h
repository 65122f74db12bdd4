/*
** Model utilities, network import section: the import settings a
** scenario keeps (NtT_Import_State), which the topology import prefills
** its dialog from and saves after a run, and the traffic import keeps its
** chosen archives and merge mode in.  The scenario owns its state: it is
** made with the scenario, kept in the project file
** (docs/project-file.md, "Import settings") and freed with it.
**
** The record is opaque: it is read and written only through the
** accessors below.  Texts handed out are the state's own, valid until the
** next set or the state's end; texts given are copied.  A null state is
** accepted everywhere: getters answer 0, "" or null, setters do nothing.
** A number outside its field's range (aggregation and merge mode 0 to 2,
** flags 0 or 1, maxima 0 to NT_IMPORT_MAX_LIMIT) leaves the field as it
** was: the project file keeps no other.
*/
#ifndef YARUTL_IMPORT_H
#define YARUTL_IMPORT_H

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NtT_Import_State NtT_Import_State;

/* The largest maximum of devices per hub or switch. */
#define NT_IMPORT_MAX_LIMIT (1 << 30)

/* One traffic archive chosen in the last traffic import: its long name
** with its server ("<server>:<archive path>", a Kel_Alloc_Memory text or
** null) and the interval requested of it, in seconds.  Made by
** Nt_Import_Archive_State_Create, freed by the list's dealloc (or
** Kel_Free_Memory of the path, then of the record). */
typedef struct NtT_Import_Archive_State {
    char *path;
    double start;
    double end;
} NtT_Import_Archive_State;

/* A new state of the defaults: empty texts, every integer 0, no archive,
** not modified; null when memory runs out. */
/* ours */
NtT_Import_State *Nt_Import_State_Create(void);
/* Frees the state with its archives.  Null does nothing. */
/* ours */
void Nt_Import_State_Destroy(NtT_Import_State *state);
/* A copy with texts and archives of its own, not modified and owned by
** no scenario; null for a null state or when memory runs out. */
NtT_Import_State *Nt_Import_State_Copy(const NtT_Import_State *state);

/* The topology import's fields.  Server: the server of the first
** platform, or the host name of the second; Subnet: the submap path, the
** tree's texts joined by the character 1; Aggregation 0 "None", 1
** "Segment Level", 2 "Subnet Level".  The text setters answer 1, or -1
** when memory runs out (the text then stays). */
const char *Nt_Import_State_Server_Get(const NtT_Import_State *state);
int Nt_Import_State_Server_Set(NtT_Import_State *state, const char *server);
const char *Nt_Import_State_Subnet_Get(const NtT_Import_State *state);
int Nt_Import_State_Subnet_Set(NtT_Import_State *state, const char *subnet);
int Nt_Import_State_Aggregation_Get(const NtT_Import_State *state);
void Nt_Import_State_Aggregation_Set(NtT_Import_State *state, int aggregation);
int Nt_Import_State_Repair_Flag_Get(const NtT_Import_State *state);
void Nt_Import_State_Repair_Flag_Set(NtT_Import_State *state, int flag);
int Nt_Import_State_Max_Per_Hub_Flag_Get(const NtT_Import_State *state);
void Nt_Import_State_Max_Per_Hub_Flag_Set(NtT_Import_State *state, int flag);
int Nt_Import_State_Max_Per_Hub_Get(const NtT_Import_State *state);
void Nt_Import_State_Max_Per_Hub_Set(NtT_Import_State *state, int max);
int Nt_Import_State_Max_Per_Switch_Flag_Get(const NtT_Import_State *state);
void Nt_Import_State_Max_Per_Switch_Flag_Set(NtT_Import_State *state, int flag);
int Nt_Import_State_Max_Per_Switch_Get(const NtT_Import_State *state);
void Nt_Import_State_Max_Per_Switch_Set(NtT_Import_State *state, int max);
int Nt_Import_State_Icons_Flag_Get(const NtT_Import_State *state);
void Nt_Import_State_Icons_Flag_Set(NtT_Import_State *state, int flag);

/* The traffic import's fields: the archives of the last run
** (NtT_Import_Archive_State *, the state's list, never null for a state)
** and the merge mode (0 maximum, 1 minimum, 2 sum). */
KelT_Ll_Desc *Nt_Import_State_Archives_Get(const NtT_Import_State *state);
int Nt_Import_State_Merge_Mode_Get(const NtT_Import_State *state);
void Nt_Import_State_Merge_Mode_Set(NtT_Import_State *state, int mode);

/* The modified mark: set to 1 it also marks the project of the scenario
** that owns the state unsaved; a save of that project clears it. */
void Nt_Import_State_Dirty_Set(NtT_Import_State *state, int dirty);
/* ours */
int Nt_Import_State_Dirty_Get(const NtT_Import_State *state);

/* A new archive state: no path, interval 0 to 0; null when memory runs
** out. */
NtT_Import_Archive_State *Nt_Import_Archive_State_Create(void);
/* Replaces the path by a copy: 1, or -1 when memory runs out (the path
** then stays). */
int Nt_Import_Archive_State_Path_Set(NtT_Import_Archive_State *archive, const char *path);
/* Frees every archive state of the list and leaves it empty; null does
** nothing. */
void Nt_Import_Archive_State_List_Dealloc(KelT_Ll_Desc *list);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_IMPORT_H */
