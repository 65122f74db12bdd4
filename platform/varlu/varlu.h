/*
** The topology import libraries of the two network management platforms:
** libvarlu.so (platform 0, dictionary "varqx") and libpelso.so (platform
** 1, dictionary "pelso"), built from the same sources and loaded at run
** time from the system's program directory (Kel_Sys_Bin_Dir_Get).  Each
** serves the submaps and devices of a server from a topology source file
** of ours, "<server>.topo" in the folder the preference
** VlimportE_Topology_Source_Dir names (docs/topology-source-file.md); a
** server without a file, or whose file is refused or names the other
** platform, is not responding.
**
** The five entry points have C linkage and are found by name; a caller
** binds them through the typedefs below.  Names this stand-in invented
** carry the tag "ours" in a comment just before their declaration.
*/
#ifndef VARLU_H
#define VARLU_H

#include "gaw.h"
#include "kel.h"

/* A node of the submap tree: name, icon name, children (a list of
** VlimportT_Tree_Element *, in the file's order) and identifier.  Texts
** are set with Kel_Str_Dyn_Replace; elements are made and destroyed only
** by the entry points below. */
typedef struct VlimportT_Tree_Element {
    char *name;
    char *icon_name;
    KelT_Ll_Desc *children;
    char *identifier;
} VlimportT_Tree_Element;

/* ours: the platform a library serves, and the preference of the folder of
** the topology source files ("" or unset: the current directory). */
#define VLIMPORTC_PLATFORM_VARQX 0
#define VLIMPORTC_PLATFORM_PELSO 1
#define VLIMPORTC_SOURCE_DIR_PREF "VlimportE_Topology_Source_Dir"

/* ours: the types of the five entry points, for callers that bind them. */
typedef Gaw_Model *(*VlimportT_Convert_Proc)(const char *server, const char *parent_path,
                                             const char *submap_id, const char *submap_name,
                                             int arg5, int arg6, const char *arg7, int arg8,
                                             int icons_flag, int arg10, int agg_level,
                                             int repair_flag, int max_per_hub,
                                             int max_per_switch);
typedef VlimportT_Tree_Element *(*VlimportT_Submap_Name_Tree_Proc)(const char *server);
typedef void (*VlimportT_Convert_State_Reset_Proc)(void);
typedef VlimportT_Tree_Element *(*VlimportT_Tree_Element_Create_Proc)(void);
typedef void (*VlimportT_Tree_Element_Destroy_Proc)(VlimportT_Tree_Element *root);

/* ours: what the last Vlimport_Convert was called with, its fourteen
** arguments in order (texts copied; null given reads ""), with the count
** of calls and of state resets since the library was loaded. */
typedef struct VlimportT_Convert_Args {
    const char *server;
    const char *parent_path;
    const char *submap_id;
    const char *submap_name;
    int arg5;
    int arg6;
    const char *arg7;
    int arg8;
    int icons_flag;
    int arg10;
    int agg_level;
    int repair_flag;
    int max_per_hub;
    int max_per_switch;
    int calls;
    int resets;
} VlimportT_Convert_Args;
typedef const VlimportT_Convert_Args *(*VlimportT_Convert_Args_Get_Proc)(void);

extern "C" {
/* A new model of the submap (found by its identifier, else by its parent's
** dotted path and its name) on the server: its subnets, devices with their
** cards and ports, and links, positions and characteristics; with icons_flag
** 0 the platform's icon names are left out; agg_level 1 makes every submap
** without submaps one node, 2 every submap directly below the converted
** one.  Null when the server is not responding or holds no such submap.
** The model is the caller's. */
Gaw_Model *Vlimport_Convert(const char *server, const char *parent_path, const char *submap_id,
                            const char *submap_name, int arg5, int arg6, const char *arg7,
                            int arg8, int icons_flag, int arg10, int agg_level, int repair_flag,
                            int max_per_hub, int max_per_switch);
/* The root of the server's submap tree (the caller's, destroyed with
** Vlimport_Tree_Element_Destroy), or null when the server is not
** responding. */
VlimportT_Tree_Element *Vlimport_Submap_Name_Tree(const char *server);
/* Forgets what earlier conversions left (the source files read). */
void Vlimport_Convert_State_Reset(void);
/* A new element with empty texts and no children. */
VlimportT_Tree_Element *Vlimport_Tree_Element_Create(void);
/* Destroys the element and its subtree; null does nothing. */
void Vlimport_Tree_Element_Destroy(VlimportT_Tree_Element *root);
/* ours */
const VlimportT_Convert_Args *VlimportX_Convert_Args_Get(void);
}

#endif /* VARLU_H */
