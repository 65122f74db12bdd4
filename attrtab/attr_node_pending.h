/*
** Attribute definition tables, node section: the handler slots that name
** editor handlers, in one place.
**
** The node sets name the node editor's own special handlers (its
** ndsp_hndl_... test, insert, present, enumerate and query handlers) and,
** in the "packet formats" of every channel row, two handlers of the
** network editor.  NdI_Slot_Bindings has one line per handler: its name,
** its slot kind, the function its slots hold, and every attribute and set
** that names it (each attribute of the line in each set of it).  The node
** sets take those slots from this table alone, so it is the whole binding.
**
** Each ndsp_hndl_... line holds the node editor's exported handler of that
** name.
** An attribute a set does not hold, or a function in the field of another
** slot kind, fails the build.
*/
#ifndef ATTR_NODE_PENDING_H
#define ATTR_NODE_PENDING_H

#include "nd.h" /* the node editor's handlers */
#include "nt.h" /* the packet format handlers of the network editor */
#include "obj.h"

/* Handler slot kinds of a definition record that the node sets bind. */
enum NdT_Slot_Kind {
    NdC_Slot_Query,       /* word 12 */
    NdC_Slot_Test,        /* word 13 */
    NdC_Slot_Pre_Insert,  /* word 14 */
    NdC_Slot_Post_Insert, /* word 15; the action of an action attribute */
    NdC_Slot_Present,     /* word 16 */
    NdC_Slot_Enum         /* word 18 */
};

/* One handler: the function its slots hold, in the field of its slot kind,
** and where it is named: the attributes attrs (null-terminated) of the sets
** sets (object type ids, 0-terminated). */
struct NdT_Slot_Binding {
    const char *handler;
    int slot;
    AttrT_Special_Handler function;
    const char *attrs[3];
    int sets[17];
};

/* The module sets: the twelve kinds and the queue of release 3.0. */
#define ND_MODULES 19, 24, 18, 17, 22, 20, 15, 13, 27, 25, 11, 32, 60
/* Sets with a process model: processor, both queues, external system. */
#define ND_PROCESSES 19, 24, 60, 32
/* The connection sets: packet stream, statistic wire, association. */
#define ND_CONNECTIONS 30, 29, 12
/* The channel rows of the six transmitter and receiver kinds. */
#define ND_CHANNELS 23, 21, 16, 14, 28, 26

/* The object library's defaults of the slot kinds. */
#define ND_NULL_TEST                                                                               \
    { .test = obj_hndl_null_test }
#define ND_PRE_INSERT                                                                              \
    { .pre_insert = obj_hndl_pre_insert }
#define ND_POST_INSERT                                                                             \
    { .post_insert = obj_hndl_post_insert }
#define ND_PRESENT                                                                                 \
    { .present = obj_hndl_present }
#define ND_NO_ENUM                                                                                 \
    { .enum_hndl = nullptr }

inline constexpr NdT_Slot_Binding NdI_Slot_Bindings[] = {
    /* Names and icons of modules and connections */
    {"ndsp_hndl_name_test", NdC_Slot_Test, {.test = ndsp_hndl_name_test}, {"name"}, {ND_MODULES, ND_CONNECTIONS}},
    {"ndsp_hndl_name_pre_insert", NdC_Slot_Pre_Insert, {.pre_insert = ndsp_hndl_name_pre_insert}, {"name"}, {ND_MODULES}},
    {"ndsp_hndl_name_post_insert", NdC_Slot_Post_Insert, {.post_insert = ndsp_hndl_name_post_insert}, {"name"}, {ND_MODULES}},
    {"ndsp_hndl_icon_pre_insert", NdC_Slot_Pre_Insert, {.pre_insert = ndsp_hndl_icon_pre_insert}, {"icon name"}, {ND_MODULES}},
    {"ndsp_hndl_icon_post_insert",
     NdC_Slot_Post_Insert,
     {.post_insert = ndsp_hndl_icon_post_insert},
     {"icon name"},
     {ND_MODULES}},
    /* Process and external system models */
    {"ndsp_hndl_model_test", NdC_Slot_Test, {.test = ndsp_hndl_model_test}, {"process model"}, {ND_PROCESSES}},
    {"ndsp_hndl_prmodel_post_insert",
     NdC_Slot_Post_Insert,
     {.post_insert = ndsp_hndl_prmodel_post_insert},
     {"process model"},
     {ND_PROCESSES}},
    {"ndsp_hndl_esys_model_test", NdC_Slot_Test, {.test = ndsp_hndl_esys_model_test}, {"esys model"}, {32}},
    {"ndsp_hndl_esys_model_post_insert",
     NdC_Slot_Post_Insert,
     {.post_insert = ndsp_hndl_esys_model_post_insert},
     {"esys model"},
     {32}},
    {"ndsp_hndl_esys_editproc", NdC_Slot_Post_Insert, {.post_insert = ndsp_hndl_esys_editproc}, {"edit process model"}, {32}},
    /* Packet stream ports */
    {"ndsp_hndl_strm_src_present", NdC_Slot_Present, {.present = ndsp_hndl_strm_src_present}, {"src stream"}, {30}},
    {"ndsp_hndl_strm_dest_present", NdC_Slot_Present, {.present = ndsp_hndl_strm_dest_present}, {"dest stream"}, {30}},
    {"ndsp_hndl_strm_src_enum", NdC_Slot_Enum, {.enum_hndl = ndsp_hndl_strm_src_enum}, {"src stream", "dest stream"}, {30}},
    /* Statistic wire ends */
    {"ndsp_hndl_submodule_enum", NdC_Slot_Enum, {.enum_hndl = ndsp_hndl_submodule_enum}, {"submodule"}, {29}},
    {"ndsp_hndl_stat_query", NdC_Slot_Query, {.query = ndsp_hndl_stat_query}, {"src stat"}, {29}},
    {"ndsp_hndl_stat_pre_insert", NdC_Slot_Pre_Insert, {.pre_insert = ndsp_hndl_stat_pre_insert}, {"dest stat"}, {29}},
    {"ndsp_hndl_stat_enum", NdC_Slot_Enum, {.enum_hndl = ndsp_hndl_stat_enum}, {"dest stat"}, {29}},
    /* Connection colour and path actions */
    {"ndsp_hndl_conn_color_set", NdC_Slot_Post_Insert, {.post_insert = ndsp_hndl_conn_color_set}, {"color"}, {ND_CONNECTIONS}},
    {"ndsp_hndl_conn_align",
     NdC_Slot_Post_Insert,
     {.post_insert = ndsp_hndl_conn_align},
     {"Align Path"},
     {ND_CONNECTIONS}},
    {"ndsp_hndl_conn_redefine",
     NdC_Slot_Post_Insert,
     {.post_insert = ndsp_hndl_conn_redefine},
     {"Redefine Path"},
     {ND_CONNECTIONS}},
    /* Supported packet formats of a channel: the network editor's dialog
    ** and presentation, exported by the network editor. */
    {"nt_attr_pkfmt_query_proc",
     NdC_Slot_Query,
     {.query = nt_attr_pkfmt_query_proc},
     {"packet formats"},
     {ND_CHANNELS}},
    {"nt_attr_pkfmt_present",
     NdC_Slot_Present,
     {.present = nt_attr_pkfmt_present},
     {"packet formats"},
     {ND_CHANNELS}},
};

#undef ND_MODULES
#undef ND_PROCESSES
#undef ND_CONNECTIONS
#undef ND_CHANNELS
#undef ND_NULL_TEST
#undef ND_PRE_INSERT
#undef ND_POST_INSERT
#undef ND_PRESENT
#undef ND_NO_ENUM

#endif /* ATTR_NODE_PENDING_H */
