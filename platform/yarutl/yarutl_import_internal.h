/*
** The import settings record of the model utilities, shared by its
** accessors (yarutl_import.cpp), the scenario that owns it
** (yarutl_project.cpp) and the project file (yarutl_project_file.cpp);
** not part of the public header.
*/
#ifndef YARUTL_IMPORT_INTERNAL_H
#define YARUTL_IMPORT_INTERNAL_H

#include "yarutl_import.h"
#include "yarutl_project.h"

struct NtT_Import_State {
    char *server; /* Kel_Alloc_Memory texts, or null for "" */
    char *subnet;
    int aggregation;
    int repair_flag;
    int max_per_hub_flag;
    int max_per_hub;
    int max_per_switch_flag;
    int max_per_switch;
    int icons_flag;
    KelT_Ll_Desc *archives; /* NtT_Import_Archive_State *, never null */
    int merge_mode;
    int dirty;           /* changed since the project was saved */
    PjT_Scenario *owner; /* the scenario that holds it, or null */
};

namespace yarimport {
/* Appends an archive of a copy of the path: true, or false when memory
** runs out (the list then unchanged). */
bool archive_append(NtT_Import_State *state, const char *path, double start, double end);
/* The scenario now holding the state (its project is marked unsaved by a
** modified mark). */
void owner_set(NtT_Import_State *state, PjT_Scenario *owner);
/* The owning project was saved: the modified mark goes. */
void saved(NtT_Import_State *state);
} // namespace yarimport

#endif /* YARUTL_IMPORT_INTERNAL_H */
