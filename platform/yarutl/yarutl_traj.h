/*
** Model utilities, trajectory section: trajectory files (typed-file kind
** 24) and their depot, and the orbit and trajectory descriptions that a
** network model keeps for the satellites on one orbit and the mobile
** objects on one absolute trajectory.
**
** The trajectory file's format, how it is written and what its reader
** refuses: docs/trajectory-file.md.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_TRAJ_H
#define YARUTL_TRAJ_H

#include "kel.h"
#include "yarutl_net.h"

#ifdef __cplusplus
extern "C" {
#endif

#define NTC_TRAJ_FILE_KIND 24

/* ------------------------------------------------------------------------
** Trajectories
*/
typedef struct NtT_Traj_Point {
    double x;
    double y;
    double alt;
} NtT_Traj_Point;

typedef struct NtT_Trajectory {
    char name[128];
    double time_step;       /* seconds between points */
    int unit;               /* unit index of the points */
    int relative;           /* 1 relative, 0 absolute */
    int count;              /* number of points */
    NtT_Traj_Point *points; /* count points, in order */
} NtT_Trajectory;

/* Reads the trajectory file of that name into a new record (free it with
** nt_traj_free).  Null with an error print when the file is missing or
** does not read as a trajectory (bad counts, numbers or words). */
/* ours */
NtT_Trajectory *nt_traj_read(const char *name);
/* ours */
void nt_traj_free(NtT_Trajectory *traj);

/* Depot of trajectories by name (NtT_Trajectory, read from kind-24 files).
** yardep_replace on it makes the next load read the file again. */
extern YarT_Depot *YarI_Trajectory_Model_Depot;

/* *traj_out receives the depot's trajectory of the name (the depot keeps
** it: never free it).  1, or -1 with *traj_out null when it cannot be
** read ("NONE" and "VECTOR" name no file and never load). */
int nt_traj_load(const char *name, NtT_Trajectory **traj_out);

/* ------------------------------------------------------------------------
** Orbit and trajectory descriptions of a network model.  Each list holds
** NtT_Cdesc records (ours); the model keeps the two lists, created on
** first use and freed with the model (nt_model_free).
*/
typedef struct NtT_Cdesc {
    char name[128];
    int count; /* objects using the orbit or trajectory */
    int color; /* the colour its one drawing is drawn in */
} NtT_Cdesc;

/* The place of the model's list (for nt_cdesc_counters_update), and the
** list itself (null while none was made). */
KelT_Ll_Desc **nt_cdesc_orb_lpptr_obtain(NtT_Model *model);
KelT_Ll_Desc **nt_cdesc_traj_lpptr_obtain(NtT_Model *model);
KelT_Ll_Desc *nt_cdesc_orb_lptr_obtain(NtT_Model *model);
KelT_Ll_Desc *nt_cdesc_traj_lptr_obtain(NtT_Model *model);
/* The description of the name in the list (null list allowed), or null. */
NtT_Cdesc *nt_cdesc_find(KelT_Ll_Desc *list, const char *name);
/* Takes the description out of the list and frees it. */
void nt_cdesc_delete(KelT_Ll_Desc *list, NtT_Cdesc *desc);
/* Counts one more user of the name: its description (made with the colour
** when missing, the list made when *place is null).  Null when memory runs
** out (nothing counted). */
NtT_Cdesc *nt_cdesc_counters_update(KelT_Ll_Desc **place, const char *name, int color);
/* Brings the descriptions in line with the objects: every satellite (orbits)
** or mobile site (trajectories) whose "orbit" / "trajectory" has a
** description takes the description's colour; with recount 1 every count
** becomes the number of such objects. */
void nt_cdesc_orbits_sync(NtT_Model *model, int recount);
void nt_cdesc_trajs_sync(NtT_Model *model, int recount);
/* Removes the descriptions whose count is 0 (no object uses them; run a
** sync with recount first). */
void nt_cdesc_orbits_purge(NtT_Model *model);
void nt_cdesc_trajs_purge(NtT_Model *model);
/* Frees both lists of the model (nt_model_free calls it). */
/* ours */
void nt_cdesc_lists_free(NtT_Model *model);

#ifdef __cplusplus
}
#endif

#endif /* YARUTL_TRAJ_H */
