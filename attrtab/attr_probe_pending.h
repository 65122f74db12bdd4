/*
** Attribute definition tables, probe section: the handler slots that name
** the probe editor's special handlers (pbsp_hndl_...), in one place, one
** line per handler in the shape of the node sets' binding lines
** (attr_node_pending.h): its name, slot kind, the function its slots
** hold, and the attributes and sets (object type ids) that name it.
**
** Each line holds the probe editor's exported handler of that name, except
** the statistic queries, which hold the object library's default (no
** query) until the probe editor exports them.  The window-name test is
** bound on the custom animation probe's "window name" as well as on the
** statistic animation probe's, so that a statistic animation panel and a
** custom animation never share a window whichever of the two is edited
** second.
*/
#ifndef ATTR_PROBE_PENDING_H
#define ATTR_PROBE_PENDING_H

#include "attr_node_pending.h"
#include "pb.h" /* the probe editor's handlers */

/* The sets of each probe kind, current one first. */
#define PB_NODE 48, 70, 69, 68
#define PB_LINK 47, 73, 72, 71
#define PB_GLOBAL 46, 67, 66, 65
#define PB_COUPLED 45, 79
#define PB_STATANIM 50, 75, 74, 61
/* Every set, in two parts (a line lists at most 16 sets). */
#define PB_STATS PB_NODE, PB_LINK, PB_GLOBAL, PB_COUPLED
#define PB_OTHERS PB_STATANIM, 43, 44, 49

#define PB_NO_QUERY                                                                                \
    { .query = nullptr }

inline constexpr NdT_Slot_Binding PbI_Slot_Bindings[] = {
    {"pbsp_hndl_name_test", NdC_Slot_Test, {.test = pbsp_hndl_name_test}, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, {.test = pbsp_hndl_name_test}, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, {.test = pbsp_hndl_name_test}, {"window name"}, {43}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, {.test = pbsp_hndl_name_test}, {"panel name"}, {PB_STATANIM}},
    {"pbsp_hndl_name_insert", NdC_Slot_Pre_Insert, {.pre_insert = pbsp_hndl_name_insert}, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Pre_Insert, {.pre_insert = pbsp_hndl_name_insert}, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Post_Insert, {.post_insert = pbsp_hndl_name_insert}, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Post_Insert, {.post_insert = pbsp_hndl_name_insert}, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_window_name_test", NdC_Slot_Test, {.test = pbsp_hndl_window_name_test}, {"window name"}, {PB_STATANIM, 44}},
    {"pbsp_hndl_scalar_data_test", NdC_Slot_Test, {.test = pbsp_hndl_scalar_data_test}, {"scalar data"}, {PB_NODE, 45}},
    {"pbsp_hndl_cmode_query",
     NdC_Slot_Query,
     {.query = pbsp_hndl_cmode_query},
     {"capture mode"},
     {PB_NODE, PB_LINK, PB_GLOBAL, PB_COUPLED}},
    {"pbsp_hndl_rep_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_rep_enum}, {"representation"}, {43}},
    {"pbsp_hndl_submod_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_submod_enum}, {"submodule"}, {PB_NODE, PB_COUPLED}},
    {"pbsp_hndl_channel_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_channel_enum}, {"channel"}, {PB_LINK}},
    {"pbsp_hndl_simattr_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_simattr_enum}, {"attribute"}, {49}},
    {"pbsp_hndl_globstat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_GLOBAL}},
    {"pbsp_hndl_trace_style_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_trace_style_enum}, {"draw style"}, {48, 47, 46, 45}},
    {"pbsp_hndl_trace_style_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_trace_style_enum}, {"trace style"}, {PB_STATANIM}},
    {"pbsp_hndl_stat_anim_enum", NdC_Slot_Enum, {.enum_hndl = pbsp_hndl_stat_anim_enum}, {"statistic"}, {PB_STATANIM}},
    {"pbsp_hndl_stat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_NODE, PB_COUPLED}},
    {"pbsp_hndl_link_stat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_LINK}},
    {"pbsp_hndl_submodule_post_insert",
     NdC_Slot_Post_Insert,
     {.post_insert = pbsp_hndl_submodule_post_insert},
     {"submodule"},
     {PB_NODE, 45}},
    {"pbsp_hndl_aprobe_subnet_post_insert", NdC_Slot_Post_Insert, {.post_insert = pbsp_hndl_aprobe_subnet_post_insert}, {"subnet"}, {43}},
    {"pbsp_hndl_aprobe_node_post_insert", NdC_Slot_Post_Insert, {.post_insert = pbsp_hndl_aprobe_node_post_insert}, {"node"}, {43}},
    {"pbsp_hndl_aprobe_module_post_insert", NdC_Slot_Post_Insert, {.post_insert = pbsp_hndl_aprobe_module_post_insert}, {"module"}, {43}},
};

#undef PB_NODE
#undef PB_LINK
#undef PB_GLOBAL
#undef PB_COUPLED
#undef PB_STATANIM
#undef PB_STATS
#undef PB_OTHERS
#undef PB_NO_QUERY

#endif /* ATTR_PROBE_PENDING_H */
