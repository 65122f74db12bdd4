/*
** Attribute definition tables, probe section: the handler slots that name
** the probe editor's special handlers (pbsp_hndl_...), in one place, one
** line per handler in the shape of the node sets' binding lines
** (attr_node_pending.h): its name, slot kind, the function its slots
** hold, and the attributes and sets (object type ids) that name it.
**
** The probe editor does not export its handlers yet; until it does, each
** line holds the object library's default of its slot kind.  To bind one,
** include pb.h here and put the handler in its line.
*/
#ifndef ATTR_PROBE_PENDING_H
#define ATTR_PROBE_PENDING_H

#include "attr_node_pending.h"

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
#define PB_NULL_TEST                                                                               \
    { .test = obj_hndl_null_test }
#define PB_PRE_INSERT                                                                              \
    { .pre_insert = obj_hndl_pre_insert }
#define PB_POST_INSERT                                                                             \
    { .post_insert = obj_hndl_post_insert }
#define PB_NO_ENUM                                                                                 \
    { .enum_hndl = nullptr }

inline constexpr NdT_Slot_Binding PbI_Slot_Bindings[] = {
    {"pbsp_hndl_name_test", NdC_Slot_Test, PB_NULL_TEST, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, PB_NULL_TEST, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, PB_NULL_TEST, {"window name"}, {43}},
    {"pbsp_hndl_name_test", NdC_Slot_Test, PB_NULL_TEST, {"panel name"}, {PB_STATANIM}},
    {"pbsp_hndl_name_insert", NdC_Slot_Pre_Insert, PB_PRE_INSERT, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Pre_Insert, PB_PRE_INSERT, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Post_Insert, PB_POST_INSERT, {"name"}, {PB_STATS}},
    {"pbsp_hndl_name_insert", NdC_Slot_Post_Insert, PB_POST_INSERT, {"name"}, {PB_OTHERS}},
    {"pbsp_hndl_window_name_test", NdC_Slot_Test, PB_NULL_TEST, {"window name"}, {PB_STATANIM}},
    {"pbsp_hndl_scalar_data_test", NdC_Slot_Test, PB_NULL_TEST, {"scalar data"}, {PB_NODE, 45}},
    {"pbsp_hndl_cmode_query",
     NdC_Slot_Query,
     PB_NO_QUERY,
     {"capture mode"},
     {PB_NODE, PB_LINK, PB_GLOBAL, PB_COUPLED}},
    {"pbsp_hndl_rep_enum", NdC_Slot_Enum, PB_NO_ENUM, {"representation"}, {43}},
    {"pbsp_hndl_submod_enum", NdC_Slot_Enum, PB_NO_ENUM, {"submodule"}, {PB_NODE, PB_COUPLED}},
    {"pbsp_hndl_channel_enum", NdC_Slot_Enum, PB_NO_ENUM, {"channel"}, {PB_LINK}},
    {"pbsp_hndl_simattr_enum", NdC_Slot_Enum, PB_NO_ENUM, {"attribute"}, {49}},
    {"pbsp_hndl_globstat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_GLOBAL}},
    {"pbsp_hndl_trace_style_enum", NdC_Slot_Enum, PB_NO_ENUM, {"draw style"}, {48, 47, 46, 45}},
    {"pbsp_hndl_trace_style_enum", NdC_Slot_Enum, PB_NO_ENUM, {"trace style"}, {PB_STATANIM}},
    {"pbsp_hndl_stat_anim_enum", NdC_Slot_Enum, PB_NO_ENUM, {"statistic"}, {PB_STATANIM}},
    {"pbsp_hndl_stat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_NODE, PB_COUPLED}},
    {"pbsp_hndl_link_stat_query", NdC_Slot_Query, PB_NO_QUERY, {"statistic"}, {PB_LINK}},
    {"pbsp_hndl_submodule_post_insert",
     NdC_Slot_Post_Insert,
     PB_POST_INSERT,
     {"submodule"},
     {PB_NODE, 45}},
    {"pbsp_hndl_aprobe_subnet_post_insert", NdC_Slot_Post_Insert, PB_POST_INSERT, {"subnet"}, {43}},
    {"pbsp_hndl_aprobe_node_post_insert", NdC_Slot_Post_Insert, PB_POST_INSERT, {"node"}, {43}},
    {"pbsp_hndl_aprobe_module_post_insert", NdC_Slot_Post_Insert, PB_POST_INSERT, {"module"}, {43}},
};

#undef PB_NODE
#undef PB_LINK
#undef PB_GLOBAL
#undef PB_COUPLED
#undef PB_STATANIM
#undef PB_STATS
#undef PB_OTHERS
#undef PB_NO_QUERY
#undef PB_NULL_TEST
#undef PB_PRE_INSERT
#undef PB_POST_INSERT
#undef PB_NO_ENUM

#endif /* ATTR_PROBE_PENDING_H */
