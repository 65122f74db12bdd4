/*
** Model graphics: draws the sites, links and subnets of a network model
** into the GUI toolkit's display list, and maps canvas pixels to subnet
** coordinates through a subnet's view in use.
**
** Our own headless stand-in.  Drawing is exclusive-or drawing (pixel
** operation 6): the same call removes what it drew.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARGFX_H
#define YARGFX_H

#include "hux.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The small node and subnet icons, filled by the network editor's first
** initialisation and kept for the life of the library. */
extern HuxT_Icon *NtI_Small_Node_Icon_Ptr;
extern HuxT_Icon *NtI_Small_Net_Icon_Ptr;

/* Canvas pixel (of the 10000 x 10000 scroll area) to subnet coordinates
** through the view in use of snd: x = minx_x + px / (x_dir * resolution),
** y likewise; the _prec form is the same (no rounding happens here). */
void nt_virtual_to_unit(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x, double *y);
void nt_virtual_to_unit_prec(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x, double *y);
/* The way back, rounded to the nearest pixel and clamped to 16 bits. */
void nt_unit_to_virtual(NtT_Subnet_Data *snd, double x, double y, HuxT_Point *point);

/* Gives the site the default icon of its kind ("fixed_comm", "subnet",
** ...), registering a 32 x 32 icon of that name when the toolkit has none. */
void nt_default_icon_set(NtT_Site *site);

/* Draws (or, drawn again, removes) one site, one link, and a whole model's
** current subnet.  view is the current subnet's data; org the canvas
** origin; option words are accepted and recorded only.  A site is drawn
** as its icon, its name below it (as nt_site_name_draw draws it) and, when
** selected, a box around the icon. */
void nt_site_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site, const HuxT_Point *org,
                  int option);
void nt_link_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Link *link, const HuxT_Point *org,
                  int option);
void nt_site_links_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site, int option);
void nt_model_draw(NtT_Model *model, const HuxT_Point *org, const HuxT_Bbox *box, int a, int b);
/* Refreshes the model's pixel_bbox from the box and writes the origin. */
void nt_gfx_zone_define(NtT_Model *model, const HuxT_Bbox *box, HuxT_Point *org);

/* After a read: gives every site its icon from its "icon name" (or the
** default); the name is not used. */
void nt_model_read_post_ops(NtT_Model *model, const char *name);
/* Forgets the model's references (nothing is cached here). */
void nt_refs_deregister(NtT_Model *model);

/* ------------------------------------------------------------------------
** Canvas geometry of sites, links and subnets
*/
/* The red X icon that marks an incorrect link; null until the network
** editor's first mark test looks it up. */
extern HuxT_Icon *NtI_Red_X_Icon_Ptr;
/* The site's canvas pixel through the subnet's view in use. */
void nt_site_pos_get(NtT_Subnet_Data *snd, NtT_Site *site, HuxT_Point *point);
/* The icon the site is drawn with in that subnet (its own), or null. */
HuxT_Icon *nt_site_icon_find(NtT_Subnet_Data *snd, NtT_Site *site);
/* The link's path as canvas pixels into path (whose point list it
** fills; free it with Hux_Path_Points_Dealloc).  The clipped form keeps
** the points within the 10000-pixel scroll area; the noclip form within
** 16 bits only.  The two trailing words of the clipped form are the
** callers' and recorded only. */
void nt_link_path_build(NtT_Model *model, NtT_Subnet_Data *snd, HuxT_Path *path, NtT_Link *link,
                        int a, int b);
void nt_link_path_build_noclip(NtT_Model *model, NtT_Subnet_Data *snd, HuxT_Path *path,
                               NtT_Link *link);
/* The box Hux_Defpath_Bbox gives of the path nt_link_path_build makes of
** the link, without making it: area selections and redraws ask it of
** every link near them. */
/* ours */
void nt_link_path_bbox(NtT_Subnet_Data *snd, NtT_Link *link, HuxT_Bbox *box);
/* The visible area (the window at its scroll position) in subnet units:
** its lowest and highest x and y, whatever the axis directions. */
void nt_visible_dimensions(NtT_Model *model, NtT_Subnet_Data *snd, double *x1, double *y1,
                           double *x2, double *y2);
/* The canvas box of a subnet site's extent (position and span) drawn in
** the subnet data snd that holds it. */
void nt_net_extent_pixel_bbox_compute(NtT_Subnet_Data *snd, NtT_Site *site, HuxT_Bbox *box);

/* ------------------------------------------------------------------------
** Background maps (typed-file kind 39, ".map"; the format is in
** docs/map-file.md).  The data of every map loaded stays in this library by name; a subnet's
** map record (NtT_Bkg_Map) holds only the name, so records read from a
** model file and records made here are alike.
*/
#define NTC_MAP_FILE_KIND 39
/* Reads the map file of that name.  1 with *ds_out a new NtT_Bkg_Map
** (Kel_Alloc_Memory; whoever stores it in a subnet's data owns it), or -1
** with an error print and *ds_out null (missing file, malformed file). */
int nt_bkg_data_set_load(NtT_Model *model, const char *name, NtT_Bkg_Map **ds_out);
/* The cache of map models: the depot's map record of the name, read
** through nt_bkg_data_set_load on first use.  The depot keeps the record:
** a caller that stores a map in a subnet's data stores a copy.  1, or -1
** with *model_out null when the map cannot be read. */
extern YarT_Depot *YarI_Map_Model_Depot;
int mdep_obtain(YarT_Depot *depot, const char *name, void **model_out);
/* Number of polylines of the loaded map of that name (0 when not loaded)
** and the points of polyline n as x, y pairs (count into *points). */
/* ours */
int nt_bkg_map_line_count(const char *name);
/* ours */
const double *nt_bkg_map_line_get(const char *name, int n, int *points);
/* The extent of a loaded map: the lowest and highest x and y of its
** points (degrees).  1, or -1 with the outputs 0 for a null record, a map
** not loaded or one without polylines. */
/* ours */
int nt_bkg_map_extent_get(const NtT_Bkg_Map *map, double *min_x, double *min_y, double *max_x,
                          double *max_y);

/* ------------------------------------------------------------------------
** Names, subnet extents, orbits and trajectories (exclusive-or drawing,
** so each call made again removes what it drew)
*/
/* The site's name below its icon. */
void nt_site_name_draw(NtT_Subnet_Data *view, NtT_Site *site, const HuxT_Point *org);
/* A subnet site's extent box in its "outline color". */
void nt_net_extent_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *subnet,
                        const HuxT_Point *org);
/* The orbit of that name in the colour: one text figure "orbit <name>". */
void nt_orbit_draw(NtT_Model *model, const char *orbit_name, int color, const HuxT_Point *org);
/* A trajectory as one path: relative from the site's position, absolute in
** the current subnet's view. */
void nt_traj_draw_rel(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site, int color,
                      const HuxT_Point *org, const NtT_Trajectory *traj);
void nt_traj_draw_abs(NtT_Model *model, const char *traj_name, int color, const HuxT_Point *org,
                      const NtT_Trajectory *traj);
/* Removes the drawings of the orbit and (absolute) trajectory descriptions
** that a sync with recount left without users (count 0): each is drawn
** once more.  Run before the matching purge. */
void nt_orbits_draw_sync(NtT_Model *model, const HuxT_Point *org);
void nt_trajs_draw_sync(NtT_Model *model, const HuxT_Point *org);
/* A vector from (x, y) along the bearing (degrees clockwise from north):
** a 50-pixel path with an arrow at its end. */
void nt_traj_vector_core_draw(NtT_Subnet_Data *view, int color, double bearing, double x, double y,
                              const HuxT_Point *org);
/* Adds the name once to the model's orbit or trajectory references. */
void nt_refs_new_orbit_reg(NtT_Model *model, const char *name);
void nt_refs_new_traj_reg(NtT_Model *model, const char *name);
/* The same for the node and link model references. */
void nt_refs_new_node_reg(NtT_Model *model, const char *name);
void nt_refs_new_link_reg(NtT_Model *model, const char *name);

/* ------------------------------------------------------------------------
** Node models (exclusive-or drawing, so each call made again removes what
** it drew).  A module is drawn as its icon (a 32 x 32 box without one),
** framed while selected (select_info -2), with its name below.
*/
void nd_module_draw(NdT_Module *module, const HuxT_Point *org);
void nd_module_name_draw(NdT_Module *module, const HuxT_Point *org);
/* The connection's path in its colour, thicker while selected. */
void nd_connection_draw(NdT_Model *model, NdT_Connection *conn, const HuxT_Point *org);
/* Draws every connection of the model that has the module at an end. */
void nd_module_connections_draw(NdT_Model *model, NdT_Module *module, const HuxT_Point *org);
/* Every connection, then every module. */
void nd_model_draw(NdT_Model *model, const HuxT_Point *org);
/* After a read: gives every module its icon from its "icon name" (or its
** kind's default icon). */
void nd_model_read_post_ops(NdT_Model *model);
/* (ours, not of the model graphics' contract) The default icon name of a
** module kind ("processor", ...; "" unknown). */
const char *nd_module_default_icon(int type);
/* Projection procedure of Hux_Defpath_Project for node models (client: the
** NdT_Model): new_pt becomes the point on the border of the icon box of
** the module of that id, on the way from its centre to prev; -1 (new_pt
** then cur) when there is no such module. */
int nd_module_project(void *model, const HuxT_Point *prev, const HuxT_Point *cur,
                      HuxT_Point *new_pt, int module_id);

/* ------------------------------------------------------------------------
** Process models (exclusive-or drawing, so each call made again removes
** what it drew).  A state is drawn as its icon (its selected icon while
** select_info is -2; a 40 x 40 circle without icon) with its name below;
** a transition as its path in its colour, dashed while it has a
** condition, thicker while selected, with its label at (label_x,
** label_y).  scale is recorded only: the process canvas is drawn 1:1.
*/
/* The label of a transition into buf (512 characters): its "condition",
** then " / " and its "executive" when that is not empty; "" when both
** are. */
void pr_trans_label_compose(PrT_Transition *transition, char *buf);
void pr_state_name_draw(PrT_State *state, const HuxT_Point *org, double scale);
/* The state without (flag 0) or with (1) its name. */
void pr_state_draw_core(PrT_State *state, const HuxT_Point *org, double scale, int flag);
void pr_state_draw(PrT_State *state, const HuxT_Point *org, double scale);
/* The initial-state mark: a small filled circle at the state's upper left. */
void pr_state_init_ind_draw(PrT_State *state, const HuxT_Point *org, double scale);
void pr_transition_path_draw(PrT_Model *model, PrT_Transition *transition, const HuxT_Point *org,
                             double scale);
void pr_transition_label_draw(PrT_Transition *transition, const HuxT_Point *org, double scale);
/* Path and label (flag is recorded only). */
void pr_transition_draw_core(PrT_Model *model, PrT_Transition *transition, const HuxT_Point *org,
                             double scale, int flag);
void pr_transition_draw(PrT_Model *model, PrT_Transition *transition, const HuxT_Point *org,
                        double scale);
/* Every transition, then every state, then the initial-state mark. */
void pr_model_draw(PrT_Model *model, const HuxT_Point *org, double scale);
/* After a read: gives every state its icons from its "status". */
void pr_model_read_post_ops(PrT_Model *model, const char *name);
/* Projection procedure of Hux_Defpath_Project for process models (client:
** the PrT_Model): new_pt gets the point of the outline of the state of that
** id (a circle of half the icon's width) on the way from its centre toward
** prev; 1, or -1 (new_pt = cur) when the model has no such state. */
int pr_state_project(void *model, const HuxT_Point *prev, const HuxT_Point *cur,
                     HuxT_Point *new_pt, int state_id);

/* ------------------------------------------------------------------------
** External system definitions.  g is the grid unit of EsdI_Display_Options,
** which every call here reads.  The chip box runs from (chip x, chip y) to
** (chip x + chip width, chip y + chip height).  A port takes one grid cell
** along its side, drawn footprint wide and port length deep outside the
** chip, centred in its cell: on the top side (1) cell o spans x from
** chip x + o g to chip x + (o + 1) g; the bottom (2) likewise; the left (3)
** and right (4) sides count from chip y downward.  Boxes include both
** edges (x2 = x1 + width - 1).  Drawing is exclusive-or: a second drawing
** removes the first, so every erase is a draw.
*/
extern EsdT_Display_Options EsdI_Display_Options;

/* Chip width and height := "width" and "height" x g. */
void esys_chip_dimension_calc(EsdT_Model *model);
/* The port's rectangle from its side and offset. */
void esys_gfx_port_rect_calc(EsdT_Model *model, EsdT_Port *port);
void esys_gfx_chip_bbox_get(HuxT_Bbox *box, EsdT_Model *model);
/* The port's own box (one cell), and the box of all the cells an expanded
** vector port covers. */
void esys_gfx_port_bbox_get(HuxT_Bbox *box, EsdT_Port *port);
void esys_gfx_dim_port_bbox_get(HuxT_Bbox *box, EsdT_Port *port);
/* The chip with every port. */
void esys_gfx_model_bbox_get(HuxT_Bbox *box, EsdT_Model *model);
/* 1 when the port is a vector port ("dimension" above 0) drawn expanded. */
int esys_port_show_expanded(EsdT_Port *port);
/* The side whose band (port length deep, along the chip's extent) holds
** the point, or 0. */
int esys_gfx_chip_adjacent(EsdT_Model *model, HuxT_Point point);
/* The port's offset := the cell along its side of a cell-sized box whose
** top-left corner is the point (the cell holding the box's centre),
** limited to the side. */
void esys_gfx_port_offset_normalize(EsdT_Model *model, EsdT_Port *port, HuxT_Point point);
/* Moves the port's rectangle, or the chip, by (dx, dy). */
void esys_gfx_port_offset(EsdT_Port *port, int dx, int dy);
void esys_gfx_model_offset(EsdT_Model *model, int dx, int dy);
HuxT_Point esys_gfx_port_center(EsdT_Port *port);
/* The port is drawn with its "direction" from now on. */
void esys_gfx_port_update_direction(EsdT_Port *port);
/* Nonzero when the point lies inside the chip away from its edges. */
int esys_gfx_chip_find(EsdT_Model *model, HuxT_Point *point);
/* The chip edge component (Hux_Resize_Area's numbering) within 2 pixels
** of the point, or -1. */
int esys_gfx_chip_edge_hit(EsdT_Model *model, HuxT_Point *point);

/* Drawing.  A port is its box in its colour, a line along it with arrows
** of its drawn direction (In toward the chip, Out away, In/Out both, NC
** none), its label (name and comment, when names are shown) and, when
** selected, a mark box around it.  The chip is its box in the model
** colour, the model's "name" inside and, when selected, a mark box.
** Flag 4 of the _core forms leaves the selection mark out. */
void esys_model_draw(EsdT_Model *model, const HuxT_Point *org);
void esys_chip_draw(EsdT_Model *model, const HuxT_Point *org);
void esys_chip_erase(EsdT_Model *model, const HuxT_Point *org);
void esys_chip_draw_core(EsdT_Model *model, const HuxT_Point *org, int flags);
void esys_chip_erase_core(EsdT_Model *model, const HuxT_Point *org, int flags);
void esys_port_draw(EsdT_Model *model, EsdT_Port *port, const HuxT_Point *org);
void esys_port_erase(EsdT_Model *model, EsdT_Port *port, const HuxT_Point *org);
void esys_port_draw_core(EsdT_Model *model, EsdT_Port *port, const HuxT_Point *org, int flags);
void esys_port_erase_core(EsdT_Model *model, EsdT_Port *port, const HuxT_Point *org, int flags);
/* The port's label alone. */
void esys_port_name_draw(EsdT_Model *model, EsdT_Port *port, const HuxT_Point *org);
/* The selection marks of every selected port. */
void esys_port_selection_draw(EsdT_Model *model, const HuxT_Point *org);
/* The model's "name" inside the chip alone. */
void esys_gfx_esd_name_draw(EsdT_Model *model, const HuxT_Point *org);

#ifdef __cplusplus
}
#endif

#endif /* YARGFX_H */
