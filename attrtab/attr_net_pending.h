/*
** Attribute definition tables, network section: the handler slots that name
** the network editor's own special handlers, in one place.
**
** The network sets name handlers of the network editor (its ntsp_hndl_...,
** nt_attr_... and query procedures).  Until the editor exports a handler,
** every slot that names it keeps the object library's default of its slot
** kind (null test, default pre- and post-insert, default present, no query,
** no enumeration).  The record arrays take their editor handlers from the
** two tables below, so these tables are the whole binding:
**
**   NtI_Pending_Slots     where each handler is named: the handler, its slot
**                         kind, and the attributes and sets that name it
**                         (every attribute of the entry in every set of it).
**                         An entry for a current set (33 to 42) holds as
**                         well in the sets of earlier releases of that kind,
**                         for every attribute they share; entries for 62,
**                         63, 64 and 77 name records only those sets have.
**   NtI_Handler_Bindings  one line per handler: its function, null while
**                         the editor does not export it.
**
** To bind a handler: export it from the editor's public header (nt.h,
** included below) and fill its line in NtI_Handler_Bindings, e.g.
**     {"ntsp_hndl_name_test", NT_BIND(test, ntsp_hndl_name_test)},
** Every slot the handler is named in then holds it.  A name the bindings
** do not list, or an attribute a set does not hold, fails the build.
*/
#ifndef ATTR_NET_PENDING_H
#define ATTR_NET_PENDING_H

#include "obj.h"

/* The network editor's handlers (its public header). */
#include "nt.h"

/* Handler slot kinds of a definition record, in slot order. */
enum NtT_Slot_Kind {
    NtC_Slot_Query,       /* word 12 */
    NtC_Slot_Test,        /* word 13 */
    NtC_Slot_Pre_Insert,  /* word 14 */
    NtC_Slot_Post_Insert, /* word 15; the action of an action attribute */
    NtC_Slot_Present,     /* word 16 */
    NtC_Slot_Enum,        /* word 18 */
    NtC_Slot_Enum_Other   /* word 20 */
};

/* One handler named in the slots of kind slot of the attributes attrs
** (null-terminated) of the sets sets (object type ids, 0-terminated). */
struct NtT_Pending_Slot {
    const char *handler;
    int slot;
    const char *attrs[3];
    int sets[11];
};

#define NT_SITES 34, 35, 36, 39, 40, 41
#define NT_NODES 34, 35, 36
#define NT_SUBNETS 39, 40, 41
#define NT_LINKS 33, 37, 38, 42

inline constexpr NtT_Pending_Slot NtI_Pending_Slots[] = {
    /* Names */
    {"ntsp_hndl_name_test", NtC_Slot_Test, {"name"}, {33, NT_SITES, 37, 38, 42}},
    {"ntsp_hndl_site_name_preins", NtC_Slot_Pre_Insert, {"name"}, {NT_SITES}},
    {"ntsp_hndl_site_name_postins", NtC_Slot_Post_Insert, {"name"}, {NT_SITES}},
    {"ntsp_hndl_bus_link_name_preins", NtC_Slot_Pre_Insert, {"name"}, {33}},
    {"ntsp_hndl_bus_link_name_postins", NtC_Slot_Post_Insert, {"name"}, {33}},
    {"ntsp_hndl_link_name_preins", NtC_Slot_Pre_Insert, {"name"}, {37, 38, 42}},
    {"ntsp_hndl_link_name_postins", NtC_Slot_Post_Insert, {"name"}, {37, 38, 42}},
    /* Models */
    {"ntsp_hndl_model_test", NtC_Slot_Test, {"model"}, {NT_NODES}},
    {"ntsp_hndl_model_preins", NtC_Slot_Pre_Insert, {"model"}, {NT_NODES}},
    {"ntsp_hndl_model_postins", NtC_Slot_Post_Insert, {"model"}, {NT_NODES}},
    {"ntsp_hndl_node_model_enum", NtC_Slot_Enum, {"model"}, {NT_NODES}},
    {"ntsp_hndl_node_model_enum_other", NtC_Slot_Enum_Other, {"model"}, {NT_NODES}},
    {"ntsp_hndl_link_model_test", NtC_Slot_Test, {"model"}, {NT_LINKS}},
    {"ntsp_hndl_link_model_preins", NtC_Slot_Pre_Insert, {"model"}, {NT_LINKS}},
    {"ntsp_hndl_link_model_postins", NtC_Slot_Post_Insert, {"model"}, {NT_LINKS}},
    {"ntsp_hndl_link_model_enum", NtC_Slot_Enum, {"model"}, {NT_LINKS}},
    {"ntsp_hndl_link_model_enum_other", NtC_Slot_Enum_Other, {"model"}, {NT_LINKS}},
    /* Site positions, extents and drawing */
    {"ntsp_hndl_site_position_test", NtC_Slot_Test, {"x position", "y position"}, {NT_SITES}},
    {"ntsp_hndl_site_pos_preins", NtC_Slot_Pre_Insert, {"x position", "y position"}, {NT_SITES}},
    {"ntsp_hndl_site_pos_postins", NtC_Slot_Post_Insert, {"x position", "y position"}, {NT_SITES}},
    {"ntsp_hndl_xy_present", NtC_Slot_Present, {"x position", "y position"}, {NT_SITES}},
    {"ntsp_hndl_span_test", NtC_Slot_Test, {"x span", "y span"}, {NT_SUBNETS}},
    {"ntsp_hndl_net_span_preins", NtC_Slot_Pre_Insert, {"x span", "y span"}, {NT_SUBNETS}},
    {"ntsp_hndl_net_span_postins", NtC_Slot_Post_Insert, {"x span", "y span"}, {NT_SUBNETS}},
    {"ntsp_hndl_xy_present", NtC_Slot_Present, {"x span", "y span"}, {NT_SUBNETS}},
    {"ntsp_hndl_alt_present", NtC_Slot_Present, {"altitude"}, {NT_NODES, 40, 41}},
    {"ntsp_hndl_erase_preins", NtC_Slot_Pre_Insert, {"threshold", "icon name"}, {NT_SITES}},
    {"ntsp_hndl_draw_postins", NtC_Slot_Post_Insert, {"threshold"}, {NT_SITES}},
    {"ntsp_hndl_res_present", NtC_Slot_Present, {"threshold"}, {NT_SITES}},
    {"ntsp_hndl_icon_postins", NtC_Slot_Post_Insert, {"icon name"}, {NT_SITES}},
    {"ntsp_hndl_map_postins", NtC_Slot_Post_Insert, {"map"}, {NT_SUBNETS}},
    {"ntsp_hndl_net_box_draw", NtC_Slot_Pre_Insert, {"outline color"}, {NT_SUBNETS}},
    {"ntsp_hndl_net_box_draw", NtC_Slot_Post_Insert, {"outline color"}, {NT_SUBNETS}},
    /* Mobile sites: trajectory and vector */
    {"ntsp_hndl_traj_name_preins", NtC_Slot_Pre_Insert, {"trajectory"}, {35, 40}},
    {"ntsp_hndl_traj_color_preins", NtC_Slot_Pre_Insert, {"color"}, {35, 40}},
    {"ntsp_hndl_traj_bearing_preins", NtC_Slot_Pre_Insert, {"bearing"}, {35, 40}},
    {"nt_attr_vector_speed_query_proc", NtC_Slot_Query, {"ground speed", "ascent rate"}, {35, 40}},
    /* Satellite sites: orbit */
    {"ntsp_hndl_orbit_name_preins", NtC_Slot_Pre_Insert, {"orbit"}, {36, 41}},
    {"ntsp_hndl_orbit_color_preins", NtC_Slot_Pre_Insert, {"color"}, {36, 41}},
    {"nt_stk_orbit_import_from_obj", NtC_Slot_Query, {"Import STK Orbit"}, {36, 41}},
    /* Links */
    {"nt_attr_pkfmt_query_proc", NtC_Slot_Query, {"packet formats"}, {33, 37, 38}},
    {"nt_attr_pkfmt_present", NtC_Slot_Present, {"packet formats"}, {33, 38}},
    {"ntsp_hndl_link_erase_preins", NtC_Slot_Pre_Insert, {"color", "line style"}, {NT_LINKS}},
    {"ntsp_hndl_link_draw_postins", NtC_Slot_Post_Insert, {"color", "line style"}, {NT_LINKS}},
    {"ntsp_hndl_link_erase_preins", NtC_Slot_Pre_Insert, {"transmitter", "receiver"}, {42}},
    {"ntsp_hndl_link_draw_postins", NtC_Slot_Post_Insert, {"transmitter", "receiver"}, {42}},
    {"ntsp_hndl_link_drawstyle_enum", NtC_Slot_Enum, {"line style"}, {NT_LINKS}},
    {"ntsp_hndl_link_redefine", NtC_Slot_Post_Insert, {"Redefine Path"}, {NT_LINKS}},
    {"ntsp_hndl_pttx_enum", NtC_Slot_Enum, {"transmitter"}, {38}},
    {"ntsp_hndl_ptrx_enum", NtC_Slot_Enum, {"receiver"}, {38}},
    {"ntsp_hndl_pttx_enum", NtC_Slot_Enum, {"transmitter a", "transmitter b"}, {37}},
    {"ntsp_hndl_ptrx_enum", NtC_Slot_Enum, {"receiver a", "receiver b"}, {37}},
    {"ntsp_hndl_butx_enum", NtC_Slot_Enum, {"transmitter"}, {42}},
    {"ntsp_hndl_burx_enum", NtC_Slot_Enum, {"receiver"}, {42}},
    /* Records of earlier releases only */
    {"ntsp_hndl_subnet_view", NtC_Slot_Post_Insert, {"Subnet View"}, {62, 63, 64}},
    {"ntsp_hndl_subnet_view", NtC_Slot_Post_Insert, {"subnet view"}, {77}},
    {"ntsp_hndl_center_test", NtC_Slot_Test, {"x center", "y center"}, {77}},
    {"ntsp_hndl_net_center_preins", NtC_Slot_Pre_Insert, {"x center", "y center"}, {77}},
    {"ntsp_hndl_net_center_postins", NtC_Slot_Post_Insert, {"x center", "y center"}, {77}},
    {"ntsp_hndl_xy_present", NtC_Slot_Present, {"x center", "y center"}, {77}},
};

#undef NT_SITES
#undef NT_NODES
#undef NT_SUBNETS
#undef NT_LINKS

/* The function of a handler once the editor exports it: the field of its
** slot kind (insert serves pre-insert, post-insert and actions, enumerate
** serves enumerate and enumerate-other: their procedures have one type).
** All null: pending, the slots keep the object library's defaults. */
struct NtT_Handler_Function {
    AttrT_Query_Proc query;
    AttrT_Test_Hndl test;
    AttrT_Post_Insert_Hndl insert;
    AttrT_Present_Hndl present;
    AttrT_Enum_Hndl enumerate;
    /* 1 once bound: compile-time code tests this, not the addresses (an
    ** outside function's address is no constant under every option). */
    int bound;
};

/* The function of a bound handler in the field of its slot kind, the
** other fields null. */
#define NT_BIND(field, fn)                                                                         \
    ([] {                                                                                          \
        NtT_Handler_Function f{};                                                                  \
        f.field = fn;                                                                              \
        f.bound = 1;                                                                               \
        return f;                                                                                  \
    }())

struct NtT_Handler_Binding {
    const char *handler;
    NtT_Handler_Function function;
};

inline constexpr NtT_Handler_Binding NtI_Handler_Bindings[] = {
    {"nt_attr_pkfmt_present", NT_BIND(present, nt_attr_pkfmt_present)},
    {"nt_attr_pkfmt_query_proc", NT_BIND(query, nt_attr_pkfmt_query_proc)},
    {"nt_attr_vector_speed_query_proc", NT_BIND(query, nt_attr_vector_speed_query_proc)},
    {"nt_stk_orbit_import_from_obj", NT_BIND(query, nt_stk_orbit_import_from_obj)},
    {"ntsp_hndl_alt_present", NT_BIND(present, ntsp_hndl_alt_present)},
    {"ntsp_hndl_burx_enum", NT_BIND(enumerate, ntsp_hndl_burx_enum)},
    {"ntsp_hndl_bus_link_name_postins", NT_BIND(insert, ntsp_hndl_bus_link_name_postins)},
    {"ntsp_hndl_bus_link_name_preins", NT_BIND(insert, ntsp_hndl_bus_link_name_preins)},
    {"ntsp_hndl_butx_enum", NT_BIND(enumerate, ntsp_hndl_butx_enum)},
    {"ntsp_hndl_center_test", NT_BIND(test, ntsp_hndl_center_test)},
    {"ntsp_hndl_draw_postins", NT_BIND(insert, ntsp_hndl_draw_postins)},
    {"ntsp_hndl_erase_preins", NT_BIND(insert, ntsp_hndl_erase_preins)},
    {"ntsp_hndl_icon_postins", NT_BIND(insert, ntsp_hndl_icon_postins)},
    {"ntsp_hndl_link_draw_postins", NT_BIND(insert, ntsp_hndl_link_draw_postins)},
    {"ntsp_hndl_link_drawstyle_enum", NT_BIND(enumerate, ntsp_hndl_link_drawstyle_enum)},
    {"ntsp_hndl_link_erase_preins", NT_BIND(insert, ntsp_hndl_link_erase_preins)},
    {"ntsp_hndl_link_model_enum", NT_BIND(enumerate, ntsp_hndl_link_model_enum)},
    {"ntsp_hndl_link_model_enum_other", NT_BIND(enumerate, ntsp_hndl_link_model_enum_other)},
    {"ntsp_hndl_link_model_postins", NT_BIND(insert, ntsp_hndl_link_model_postins)},
    {"ntsp_hndl_link_model_preins", NT_BIND(insert, ntsp_hndl_link_model_preins)},
    {"ntsp_hndl_link_model_test", NT_BIND(test, ntsp_hndl_link_model_test)},
    {"ntsp_hndl_link_name_postins", NT_BIND(insert, ntsp_hndl_link_name_postins)},
    {"ntsp_hndl_link_name_preins", NT_BIND(insert, ntsp_hndl_link_name_preins)},
    {"ntsp_hndl_link_redefine", NT_BIND(insert, ntsp_hndl_link_redefine)},
    {"ntsp_hndl_map_postins", NT_BIND(insert, ntsp_hndl_map_postins)},
    {"ntsp_hndl_model_postins", NT_BIND(insert, ntsp_hndl_model_postins)},
    {"ntsp_hndl_model_preins", NT_BIND(insert, ntsp_hndl_model_preins)},
    {"ntsp_hndl_model_test", NT_BIND(test, ntsp_hndl_model_test)},
    {"ntsp_hndl_name_test", NT_BIND(test, ntsp_hndl_name_test)},
    {"ntsp_hndl_net_box_draw", NT_BIND(insert, ntsp_hndl_net_box_draw)},
    {"ntsp_hndl_net_center_postins", NT_BIND(insert, ntsp_hndl_net_center_postins)},
    {"ntsp_hndl_net_center_preins", NT_BIND(insert, ntsp_hndl_net_center_preins)},
    {"ntsp_hndl_net_span_postins", NT_BIND(insert, ntsp_hndl_net_span_postins)},
    {"ntsp_hndl_net_span_preins", NT_BIND(insert, ntsp_hndl_net_span_preins)},
    {"ntsp_hndl_node_model_enum", NT_BIND(enumerate, ntsp_hndl_node_model_enum)},
    {"ntsp_hndl_node_model_enum_other", NT_BIND(enumerate, ntsp_hndl_node_model_enum_other)},
    {"ntsp_hndl_orbit_color_preins", NT_BIND(insert, ntsp_hndl_orbit_color_preins)},
    {"ntsp_hndl_orbit_name_preins", NT_BIND(insert, ntsp_hndl_orbit_name_preins)},
    {"ntsp_hndl_ptrx_enum", NT_BIND(enumerate, ntsp_hndl_ptrx_enum)},
    {"ntsp_hndl_pttx_enum", NT_BIND(enumerate, ntsp_hndl_pttx_enum)},
    {"ntsp_hndl_res_present", NT_BIND(present, ntsp_hndl_res_present)},
    {"ntsp_hndl_site_name_postins", NT_BIND(insert, ntsp_hndl_site_name_postins)},
    {"ntsp_hndl_site_name_preins", NT_BIND(insert, ntsp_hndl_site_name_preins)},
    {"ntsp_hndl_site_pos_postins", NT_BIND(insert, ntsp_hndl_site_pos_postins)},
    {"ntsp_hndl_site_pos_preins", NT_BIND(insert, ntsp_hndl_site_pos_preins)},
    {"ntsp_hndl_site_position_test", NT_BIND(test, ntsp_hndl_site_position_test)},
    {"ntsp_hndl_span_test", NT_BIND(test, ntsp_hndl_span_test)},
    {"ntsp_hndl_subnet_view", NT_BIND(insert, ntsp_hndl_subnet_view)},
    {"ntsp_hndl_traj_bearing_preins", NT_BIND(insert, ntsp_hndl_traj_bearing_preins)},
    {"ntsp_hndl_traj_color_preins", NT_BIND(insert, ntsp_hndl_traj_color_preins)},
    {"ntsp_hndl_traj_name_preins", NT_BIND(insert, ntsp_hndl_traj_name_preins)},
    {"ntsp_hndl_xy_present", NT_BIND(present, ntsp_hndl_xy_present)},
};

#endif /* ATTR_NET_PENDING_H */
