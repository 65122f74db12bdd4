/*
** Model utilities, network section: the records of a network model (the
** model, its sites, links, subnet data and map views), the object base
** that holds them and resolves ids, the network model file (typed-file
** kind 4), model depots, unit conversion and the hierarchical names.
**
** Field order and meaning of every record are fixed: editors, tools and
** the probe and project editors read and write the named fields directly.
** Words marked "kept" belong to this library.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_NET_H
#define YARUTL_NET_H

#include <stddef.h>

#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Kinds, units and object type ids
*/
enum {
    NtC_Site_Fixed_Node = 0,
    NtC_Site_Mobile_Node = 1,
    NtC_Site_Sat_Node = 2,
    NtC_Site_Fixed_Subnet = 3,
    NtC_Site_Mobile_Subnet = 4,
    NtC_Site_Sat_Subnet = 5
};
#define NT_SITE_IS_SUBNET(type) ((type) >= NtC_Site_Fixed_Subnet)

enum { NtC_Link_Simplex = 0, NtC_Link_Duplex = 1, NtC_Link_Bus = 2, NtC_Link_Tap = 3 };

/* Unit indexes of positions and subnet coordinates. */
enum {
    NtC_Unit_Degrees = 0,
    NtC_Unit_Meters = 1,
    NtC_Unit_Kilometers = 2,
    NtC_Unit_Feet = 3,
    NtC_Unit_Miles = 4
};
#define NTC_UNIT_COUNT 5

/* Typed-file kind of the network model file. */
#define NTC_MODEL_FILE_KIND 4

/* (ours) The largest magnitude of a coordinate a network model holds:
** site positions and spans, path points, subnet extents and view origins.
** The model file's reader refuses a file with one beyond it
** (docs/network-model-file.md), and the editors' entries refuse such a
** value, so that every model they save reads back.  NTC_COORD_LIMIT_TEXT
** is its form in the reader's messages. */
#define NTC_COORD_LIMIT 1.0e9
#define NTC_COORD_LIMIT_TEXT "1e9"
/* (ours) 1 when v is finite and within NTC_COORD_LIMIT, else 0. */
int nt_coord_within_limit(double v);
/* (ours) v brought within NTC_COORD_LIMIT (a value that is no number
** becomes -NTC_COORD_LIMIT). */
double nt_coord_bounded(double v);
/* (ours) The least resolution of a map view, in pixels a unit.  A view's
** origin lies 5000 pixels before its window's, so that at this scale a
** window at the centre keeps its view's origin within NTC_COORD_LIMIT. */
#define NTC_VIEW_RES_LEAST (5000.0 / NTC_COORD_LIMIT)

/* Object table rows whose definitions build a site's or link's attribute
** object, by kind (sites 0..5, links 0..3). */
/* ours */
int nt_site_type_id(int site_type);
/* ours */
int nt_link_type_id(int link_type);

/* ------------------------------------------------------------------------
** Records
*/
typedef struct NtT_Site NtT_Site;
typedef struct NtT_Link NtT_Link;
/* A node's aliases (yarutl_net_alias.h); a class of the C++ interface. */
#ifdef __cplusplus
} /* extern "C" */
class Nt_Node_Alias;
extern "C" {
#else
typedef struct Nt_Node_Alias Nt_Node_Alias;
#endif

/* One path point. */
typedef struct NtT_Coord {
    double x;
    double y;
    double z;
} NtT_Coord;

/* One view of a subnet: the corner shown at scroll-area pixel (0, 0), the
** stored scroll-bar fractions, grid and scale. */
typedef struct NtT_Map_View {
    double minx_x;
    double minx_y;
    double sbar_x;
    double sbar_y;
    double grid_step;
    double resolution; /* pixels per subnet unit */
    int grid_style;
    int grid_color;
} NtT_Map_View;

/* Background map record of a subnet; only its name is read elsewhere. */
typedef struct NtT_Bkg_Map {
    char name[128];
} NtT_Bkg_Map;

/* Background description: the view stack (NtT_Map_View *, the last one in
** use) and the map in use or null. */
typedef struct NtT_Bkg_Desc {
    KelT_Ll_Desc *views;
    NtT_Bkg_Map *map;
} NtT_Bkg_Desc;

typedef struct NtT_Subnet_Data {
    NtT_Bkg_Desc bkg_desc;
    int bkg_draw;
    int bkg_loaded;
    int unit;
    double min_x;
    double min_y;
    int x_dir;
    int y_dir;
    double max_x;
    double max_y;
    void *yar_kept[2];    /* kept */
    int dbox_client_type; /* the toolkit's dialog client type of the subnet's
                           ** attribute dialogs: a new one for each subnet data
                           ** made (nt_subnet_data_alloc, copies included) */
} NtT_Subnet_Data;

/* A node or a subnet.  icon_name and small_icon_name point at the GUI
** toolkit's icon records (opaque here). */
struct NtT_Site {
    int id;
    void *yar_model; /* kept: the model whose object base holds it */
    int parent_id;
    NtT_Site *parent;
    int type;
    ObjT_Object *attr_obj;
    int selected;
    int mark;
    void *icon_name;
    void *small_icon_name;
    NtT_Subnet_Data *subnet_data;
    void *mobile_data; /* one-word record, or null */
    int unit;
    Nt_Node_Alias *alias_obj; /* the node's aliases, or null (never had any) */
    /* The id the current traffic manager gives the node's full hierarchical
    ** name, -1 when it has none (a new site and a copy start at -1). */
    int wyt_location_id;
};

/* End records of the link kinds. */
typedef struct NtT_Link_Simplex_End {
    int src_site_id;
    NtT_Site *src_site;
    int dest_site_id;
    NtT_Site *dest_site;
} NtT_Link_Simplex_End;

typedef struct NtT_Link_Duplex_End {
    int a_site_id;
    NtT_Site *a_site;
    int b_site_id;
    NtT_Site *b_site;
} NtT_Link_Duplex_End;

typedef struct NtT_Link_Bus_End {
    int blank;
} NtT_Link_Bus_End;

typedef struct NtT_Link_Tap_End {
    int bus_id;
    NtT_Link *bus;
    int site_id;
    NtT_Site *site;
    int link_seg;
} NtT_Link_Tap_End;

struct NtT_Link {
    int id;
    void *yar_model; /* kept: the model whose object base holds it */
    int parent_id;
    NtT_Site *parent;
    int type;
    KelT_Ll_Desc *path; /* NtT_Coord *, owned by the link */
    ObjT_Object *attr_obj;
    int selected;
    int mark;
    int draw_info;
    void *end_data; /* Kel_Alloc_Memory block of the kind's end record */
    int unit;
    void *yar_kept[2]; /* kept */
    int link_drawn;
    KelT_Textlist *cons_errors;
    void (*close_proc)(NtT_Link *link);
    void *close_dbox;
};

/* Progress procedure of a model: count >= 0 starts, -2 ends, any other
** negative value advances by one. */
typedef void (*NtT_Progress_Proc)(void *progress_data, int count);

typedef struct NtT_Model {
    KelT_Ll_Desc *site_list;  /* NtT_Site *; position 0 the top subnet */
    void *site_index;         /* kept: id -> site */
    KelT_Ll_Desc *link_list;  /* NtT_Link * */
    void *link_index;         /* kept: id -> link */
    KelT_Ll_Desc *annot_list; /* AnnotT_Obj * */
    void *name_index;         /* kept: names by subnet */
    int next_id;              /* kept: next free object id */
    double dirty_time;
    char name[128];
    void *comments; /* kept: the file comment lines (text list) */
    int current_subnet;
    KelT_Textlist *ext_files; /* text list */
    int ext_fs_state;
    int saved;
    int backed_up;
    int locked;
    KelT_Textlist *process_refs;
    void *yar_kept_a[6]; /* kept */
    KelT_Textlist *node_refs;
    void *yar_kept_b[6]; /* kept: [0] link model references */
    KelT_Textlist *map_refs;
    KelT_Textlist *orbit_refs;
    KelT_Textlist *traj_refs;
    KelT_Textlist *keywords;
    void *yar_kept_c[14]; /* kept */
    NtT_Progress_Proc progress_proc;
    void *progress_data;
    int pixel_bbox[4];     /* left, top, right, bottom */
    short pixel_origin[2]; /* x, y */
    void **client_states;
    void **state_blocks;
    void *yar_kept_d; /* kept */
} NtT_Model;

/* ------------------------------------------------------------------------
** Models
*/
/* Makes the model empty with its lists and reference lists created and
** fields at their initial values (current subnet 0, unsaved).  A model
** that still holds objects is emptied first.  name and locked are left
** as they are.  1, or -1 when memory runs out. */
int nt_model_init(NtT_Model *model);
/* Adds the top subnet (id 0, parent -1, a fixed subnet in degrees with
** one view) as the first site.  1 or -1. */
int nt_model_top_subnet_add(NtT_Model *model);
/* Frees every site, link, annotation, sub-record, list and client state
** of the model (states through their client's destroy procedure); the
** record itself stays, with name and locked kept. */
void nt_model_free(NtT_Model *model);

/* The site of the current subnet, or null. */
NtT_Site *nt_current_subnet(NtT_Model *model);
/* The view in use of the current subnet, or null. */
NtT_Map_View *nt_current_map_view(NtT_Model *model);
NtT_Bkg_Desc *nt_current_bkgdesc(NtT_Model *model);
/* The view in use (last of the stack) of a subnet's data, or null. */
/* ours */
NtT_Map_View *nt_subnet_map_view(NtT_Subnet_Data *snd);

/* Records a change of the object lists (dirty_time). */
/* ours */
void nt_model_touch(NtT_Model *model);

/* The selection stamp: a count, for the whole program, of the changes of
** the selection words of network sites and links and of annotations.
** Whatever writes such a word of an object calls nt_selection_touch (once
** for a batch), so that a reader that keeps what it found among the
** selected objects can tell by the stamp that it is still current. */
/* ours */
unsigned long nt_selection_serial(void);
/* ours */
void nt_selection_touch(void);

/* ------------------------------------------------------------------------
** Records: allocation
*/
/* Zero-filled records with their lists, or null when memory runs out.
** parent_id starts at -1, ids at -1 until the object base adds them.  The
** records come from the OS layer's record pool: only the dealloc functions
** below free them. */
NtT_Site *nt_site_alloc(void);
NtT_Link *nt_link_alloc(void);
NtT_Subnet_Data *nt_subnet_data_alloc(void);
/* A new view (zero-filled) appended to the subnet's stack, or null. */
/* ours */
NtT_Map_View *nt_map_view_push(NtT_Subnet_Data *snd);

/* Frees the record with its attribute object, subnet data, mobile data,
** path and end record, after taking it out of its model's indexes (not
** out of the model's lists: callers that own the lists delete it there).
** Null does nothing. */
void nt_site_dealloc(NtT_Site *site);
void nt_link_dealloc(NtT_Link *link);
/* Watches of frees (our own addition, not of the outside library's
** contract): each is called with every site, link and annotation record
** just before nt_site_dealloc, nt_link_dealloc or Annot_Obj_Destroy frees
** it, so that a holder of record addresses can forget them.  Up to four
** for the program; adding one twice keeps one.  1, or -1 when four are
** set. */
/* ours */
typedef void (*NtT_Record_Free_Watch)(void *rec);
/* ours */
int nt_record_free_watch_add(NtT_Record_Free_Watch watch);
/* ours */
void nt_record_free_watch_remove(NtT_Record_Free_Watch watch);
/* ours */
void nt_subnet_data_dealloc(NtT_Subnet_Data *snd);

/* Initialises a subnet's data from its position and span in the parent:
** unit, axis directions (y_dir -1 in degrees), extent, and one view with
** the grid step, resolution, grid style and colour; a view is anchored
** so that the extent's corner sits at the window's upper left. */
void nt_subnet_data_init(NtT_Subnet_Data *parent_snd, NtT_Site *site, int unit, double grid_step,
                         double resolution, int grid_style, int grid_color);

/* ------------------------------------------------------------------------
** Object base
*/
/* Appends the site to the model, giving it a fresh id (the top subnet
** keeps 0), resolving its parent reference from parent_id (which must
** name a subnet of the model, or be -1 for the top) and indexing it by id
** and name.  Set the site's name and kind before.  1, or -1 with an error
** print (the site is not added). */
int nt_objbase_site_add(NtT_Model *model, NtT_Site *site);
/* The same for a link; end references are resolved from the end record
** (a set reference wins over its id). */
int nt_objbase_link_add(NtT_Model *model, NtT_Link *link);
/* Takes the record out of the model's list and indexes (not freed).  The
** list is searched from its tail, where removals in bulk (last to first)
** find each record at once. */
/* ours */
int nt_objbase_site_remove(NtT_Model *model, NtT_Site *site);
/* ours */
int nt_objbase_link_remove(NtT_Model *model, NtT_Link *link);
/* Adds an annotation at the tail of the model's annotation list (its id,
** the subnet that holds it, is the caller's).  1, or -1. */
struct AnnotT_Obj;
int nt_objbase_annot_add(NtT_Model *model, struct AnnotT_Obj *annot);
/* An uninstalled copy of a record: attributes, kind, parent id, unit,
** subnet data and views (a site), path and end ids (a link, its end
** references cleared); the id -1.  Null when memory runs out. */
NtT_Site *nt_site_copy(NtT_Site *site);
NtT_Link *nt_link_copy(NtT_Link *link);
/* Frees a record that no model lists (as nt_site_dealloc, nt_link_dealloc). */
void nt_site_free(NtT_Site *site);
void nt_link_free(NtT_Link *link);
/* Re-indexes a record after its name, parent or kind changed outside the
** object base.  Every rename of a site or link must be reported here so
** that the name look-ups below stay exact. */
/* ours */
void nt_objbase_site_update(NtT_Model *model, NtT_Site *site);
/* ours */
void nt_objbase_link_update(NtT_Model *model, NtT_Link *link);
/* Rebuilds every index of the model from its lists. */
/* ours */
void nt_objbase_index_rebuild(NtT_Model *model);

/* Id look-ups (hash), or null. */
NtT_Site *nt_site_id_to_ptr(NtT_Model *model, int id);
NtT_Link *nt_link_id_to_ptr(NtT_Model *model, int id);

/* Name look-ups within one subnet (parent id); which: 1 sites, 2 links,
** 3 both.  Exact comparison. */
/* ours */
int nt_objbase_name_exists(NtT_Model *model, int parent_id, int which, const char *name);
/* The site of that name directly in the subnet parent_id, or null: one
** hash look-up while the name is unique there, else the first such site
** in list order. */
/* ours */
NtT_Site *nt_objbase_site_by_name(NtT_Model *model, int parent_id, const char *name);
/* Number of sites (is_site 1) or links (0) of a kind in a subnet. */
/* ours */
int nt_objbase_kind_count(NtT_Model *model, int parent_id, int is_site, int kind);
/* Our own additions (not of the outside library's contract), for an
** editor that keeps its own index over the names of a subnet:
** nt_objbase_names_visit calls visit once for every distinct name of the
** sites (which 1) and/or links (which 2) directly in the subnet, with the
** number of records of that name, in no particular order.
** The watch set by nt_objbase_name_watch_set (one for the program; null
** removes it) is called after each name enters a subnet's table (delta 1)
** and before it leaves (-1), with which 0 for a site and 1 for a link and
** the record (an NtT_Site or NtT_Link);
** and with parent_id -1 and a null name when every table of the model is
** dropped (the model freed, its indexes rebuilt, or a file read into it). */
typedef void (*NtT_Objbase_Name_Watch)(NtT_Model *model, int parent_id, int which, const char *name,
                                       int delta, void *rec);
/* ours */
void nt_objbase_name_watch_set(NtT_Objbase_Name_Watch watch);
/* ours */
void nt_objbase_names_visit(NtT_Model *model, int parent_id, int which,
                            void (*visit)(const char *name, int count, void *data), void *data);

/* Selection status of a link while objects move: 1 the link is selected,
** 8 its head end moves, 16 its tail end moves (bits). */
void nt_objbase_link_select_status(NtT_Model *model, NtT_Link *link, int *status);
/* Number of selected sites, links and annotations. */
int nt_objbase_selected_count(NtT_Model *model);

/* The site's or link's "name" into text (OBJC_TEXT_SIZE); "" when none. */
/* ours */
void nt_object_name_get(ObjT_Object *obj, char *text);
/* Full hierarchical name of an object: the names of its enclosing subnets
** below the top, dot-separated, then its own name; the top subnet's own
** name alone for the top.  At most 1023 characters. */
void nt_tree_full_name_get(NtT_Model *model, ObjT_Object *obj, int parent_id, char *text);

/* ------------------------------------------------------------------------
** Network model file (typed-file kind 4)
*/
/* Reads the file of the name into the model, which must be empty (after
** nt_model_free).  With lock_flag 1 the file is locked for this editor
** and the lock word goes to locked.  Stored client state blocks are left
** in state_blocks.  On any failure (missing, malformed, truncated or
** foreign file) an error print says why and the model is left empty
** (nt_model_free); -1. */
int nt_model_read_file(NtT_Model *model, const char *name, int lock_flag);
/* Writes the model under its name, atomically (the old file stays as it
** was on failure).  1 or -1 with an error print. */
int nt_model_write_file(NtT_Model *model);
/* The same two on memory: the model file text, and a reader of it.  The
** text is a new Kel_Alloc_Memory block, NUL-terminated; *size_out gets
** its length.  source names the text in error prints. */
/* ours */
char *nt_model_file_text(NtT_Model *model, size_t *size_out);
/* ours */
int nt_model_file_text_read(NtT_Model *model, const char *text, size_t size, const char *source);

/* The header comments of a model file text (its top-level "comments"):
** 1 with a new Kel_Alloc_Memory text in *out (its length in *out_size)
** that holds the lines after the comments it had, everything else as it
** was; -1 (*out null) for a text that is no network model file.  The OS
** layer's Kel_Tfile_Hdr_Comments_Add calls it for kind 4. */
/* ours */
int nt_model_file_comments_add(const char *text, size_t size, const KelT_Textlist *lines,
                               char **out, size_t *out_size);
/* Load callbacks, by name: each runs, in registration order, with the
** model read and its data, after every read of a network model into an
** editor (the editor calls nt_model_load_callbacks_run once the model is
** whole: its client states rebuilt and its window set up). */
typedef void (*NtT_Load_Callback)(NtT_Model *model, void *user_data);
typedef struct NtT_Load_Callback_Pair {
    NtT_Load_Callback proc;
    void *user_data;
    char *name; /* its own copy ("" for none) */
} NtT_Load_Callback_Pair;
/* Adds a callback under the name (null: ""); a name may be registered
** more than once.  1 or -1. */
int Nt_Load_Callback_Register(NtT_Load_Callback proc, const char *name, void *user_data);
/* The first callback registered under the name, or null. */
NtT_Load_Callback_Pair *Nt_Load_Callback_Find(const char *name);
/* Removes the first callback registered under the name: 1, or -1 for none. */
int Nt_Load_Callback_Deregister(const char *name);
/* The list of NtT_Load_Callback_Pair *, in registration order. */
KelT_Ll_Desc *Nt_Load_Callbacks_List_Get(void);
/* Runs every load callback on the model. */
/* ours */
void nt_model_load_callbacks_run(NtT_Model *model);
/* The model's keywords copied into the list (emptied first), and the
** list's made the model's (copied); 1, or -1 when memory runs out or an
** argument is null (nothing changed). */
int Nt_Model_Keywords_Get(NtT_Model *model, KelT_Textlist *list);
int Nt_Model_Keywords_Set(NtT_Model *model, const KelT_Textlist *list);

/* ------------------------------------------------------------------------
** Model depots: caches of models by name
*/
typedef struct YarT_Depot YarT_Depot;
/* Reads a model of the depot's kind by name; the model, or null. */
typedef void *(*YarT_Depot_Read_Proc)(const char *name);
typedef void (*YarT_Depot_Free_Proc)(void *model);

/* A depot of models read by read_proc and freed by free_proc. */
/* ours */
YarT_Depot *yardep_create(const char *label, YarT_Depot_Read_Proc read_proc,
                          YarT_Depot_Free_Proc free_proc);
/* Empties and frees the depot.  Null does nothing. */
/* ours */
void yardep_destroy(YarT_Depot *depot);
/* *model_out receives the depot's model of the name, read on first use.
** The depot keeps it: callers read it and never free it.  1, or -1 with
** *model_out null when it cannot be read. */
int yardep_obtain(YarT_Depot *depot, const char *name, void **model_out);
/* Drops the depot's entry for the name, so that the next obtain reads the
** version on disk.  Models handed out before stay valid until the depot
** is emptied.  1. */
int yardep_replace(YarT_Depot *depot, const char *name);
/* Number of models the depot holds. */
/* ours */
int yardep_count(YarT_Depot *depot);
/* The stand-in's own hook for tests and fuzz targets, not part of the
** library the editors rely on: frees every model of the depot, replaced
** ones too, so that the next obtain reads from disk.  Models handed out
** before are gone.  Null does nothing. */
/* ours */
void YarX_Depot_Empty(YarT_Depot *depot);

/* Depot of network models (NtT_Model, read from kind-4 files). */
extern YarT_Depot *YarI_Network_Model_Depot;

/* ------------------------------------------------------------------------
** Units
*/
/* Meters per unit of a unit index (degrees: meters per degree of arc at
** the equator), or 0 for an unknown index. */
/* ours */
double nt_unit_meters(int unit);
/* Gives a point of one frame in another.  A frame is a unit and an
** origin; (x, y, z) is measured from (from_ox, from_oy, from_oz) and the
** result from (to_ox, to_oy, to_oz).  Lengths scale by the units' meters;
** a frame in degrees measures x as longitude and y as latitude, x scaled
** by the cosine of its origin's latitude (an equirectangular plane).  z is
** never in degrees: it converts as meters there.  1, or -1 for an unknown
** unit (outputs then copy the input). */
int nt_unit_convert(int from_unit, double x, double y, double z, double from_ox, double from_oy,
                    double from_oz, int to_unit, double *x_out, double *y_out, double *z_out,
                    double to_ox, double to_oy, double to_oz);

/* ------------------------------------------------------------------------
** Views, extents, unit names and hierarchical name look-ups
** (yarutl_net_view.cpp)
*/
/* A subnet's extent worked out afresh from its position and span in the
** parent (parent_snd null for the top subnet), as nt_subnet_data_init
** places it: min the corner at the canvas's upper left, max the lower
** right (z 0).  Nothing is stored. */
void nt_coord_subnet_extent_calc(NtT_Subnet_Data *parent_snd, NtT_Site *subnet,
                                 NtT_Coord *min_corner, NtT_Coord *max_corner);
/* A free-standing zero-filled view (Kel_Alloc_Memory), or null; it belongs
** to the stack it is appended to and is freed with nt_map_view_dealloc. */
NtT_Map_View *nt_map_view_alloc(void);
void nt_map_view_dealloc(NtT_Map_View *view);
/* (ours) Anchors view 5000 pixels before the window origin (ox, oy), along
** the axis directions, with its scroll bars at the middle: its resolution
** raised to NTC_VIEW_RES_LEAST where it is below (or no number), its
** origin brought within NTC_COORD_LIMIT.  Every zoom, scroll and unit
** change anchors through it, so that each view the editors keep is one
** the model file's reader takes. */
void nt_map_view_anchor_bounded(NtT_Map_View *view, int x_dir, int y_dir, double ox, double oy);
void nt_map_view_init(NtT_Map_View *view, double minx_x, double minx_y, double grid_step,
                      double resolution, int grid_style, int grid_color, double sbar_x,
                      double sbar_y);

/* Unit names ("degrees", "meters", "kilometers", "feet", "miles") and
** symbols ("deg", "m", "km", "ft", "mi") by index; "" out of range. */
const char *nt_unit_index_to_name(int unit);
const char *nt_unit_index_to_symbol(int unit);
/* The index of a unit name (exact), or -1. */
int nt_unit_name_to_index(const char *name);
/* Names of the three grid drawing styles, by style number. */
#define NTC_GRID_STYLE_COUNT 3
extern const char *const NtI_Grid_Style_Names[NTC_GRID_STYLE_COUNT];

/* Hierarchical names are those of nt_tree_full_name_get.  The subnet the
** name gives, or null with the first part of the name that names nothing
** (or the whole name) copied into missing (1024 characters). */
NtT_Site *nt_tree_full_name_parse(NtT_Model *model, const char *name, char *missing);
/* The attribute object of the site or link the name gives, or of a
** compound row below it ("node_0.channel [1]": row 1 of the compound
** "channel" of node_0); *comp_levels (when given) gets the number of
** compound rows the name went through.  options: 1.  Null when the name
** names nothing. */
ObjT_Object *nt_tree_full_name_obj_find(NtT_Model *model, const char *name, int *comp_levels,
                                        int options);
/* The node or the link of a hierarchical name given by its parts (the
** name split at "."), which may start with the top subnet's own name as
** results files name objects: 1 with *site or *link set (the other
** null), or 0 with both null when the parts name no node or link (a
** compound row below one, or the top subnet itself, included). */
int nt_tree_full_name_find(NtT_Model *model, const KelT_Textlist *name_parts, NtT_Site **site,
                           NtT_Link **link);
/* Appends to attrs (ObjT_Attr *) the compound attributes the name goes
** through, outermost first; their number, or -1 when the name names
** nothing. */
int nt_tree_full_name_comp_attrs_find(NtT_Model *model, const char *name, KelT_Ll_Desc *attrs);

/* Brings the derived attributes of every selected site and link up to
** date, reporting progress through the model's progress procedure. */
void nt_attr_all_selected_objs_update(NtT_Model *model);

/* ------------------------------------------------------------------------
** Object bases of clipboards, copy and cut between object bases, moving
** groups of objects (yarutl_net_clip.cpp)
**
** An object base is an NtT_Model record used for its three object lists
** and indexes only; a clipboard has no top subnet.  Its top-level objects
** are those whose parent is not in the base; they keep the parent id of
** the subnet they came from and record that subnet's unit in their unit
** word.  A subnet whose unit is its position's unit shares its parent's
** frame: moving it moves its extent, views and contents along.
*/
typedef void (*NtT_Objbase_Link_Proc)(NtT_Link *link);

/* An empty object base (nt_objbase_destroy frees it), or null. */
/* ours */
NtT_Model *nt_objbase_create(void);
/* ours */
void nt_objbase_destroy(NtT_Model *base);
/* Sites plus links plus annotations. */
/* ours */
int nt_objbase_count(NtT_Model *base);
/* Frees every object of the base (link_proc, when given, first sees each
** link); the base stays usable and empty. */
void nt_objbase_free(NtT_Model *base, int options, NtT_Objbase_Link_Proc link_proc);
/* Copies objects of src (its selected ones when selected_only) into dst.
** mode 1: dst's content is replaced; copies keep ids and parent ids.
** mode 0: copies are added to the model dst with fresh ids, top-level ones
** into dst_subnet.  Never the top subnet; a link only with its ends (and a
** tap with its bus).  suffix is appended to every name; select sets the
** copies' selection.  1, or -1 when something could not be copied. */
int nt_objbase_copy(int mode, int root_id, NtT_Model *src, NtT_Model *dst, NtT_Site *dst_subnet,
                    int selected_only, int select, const char *suffix);
/* The selected objects of the model become dst's content (as mode 1
** above) and leave the model, with everything inside leaving subnets and
** every link that would lose an end.  link_proc sees each leaving link
** that was not selected (selected ones are the caller's to erase). */
int nt_objbase_selected_cut(NtT_Model *model, NtT_Model *dst, NtT_Objbase_Link_Proc link_proc);
/* Moves the top-level objects so that their common extent (positions,
** subnet spans, link points, annotation bounds) starts at (0, 0); gives
** the root id, unit and extent size (zeros for an empty base). */
void nt_objbase_coords_normalize(NtT_Model *base, int *root_out, int *unit_out, double *width_out,
                                 double *height_out);
void nt_objbase_coords_shift(NtT_Model *base, double dx, double dy, int root_id);
/* Places normalised objects at (x, y) of the subnet, converting them
** from the clipboard's unit to the subnet's. */
void nt_objbase_coords_adjust(NtT_Model *base, int clip_unit, int root_id, NtT_Model *model,
                              NtT_Site *subnet, double x, double y);
/* Longitude and latitude of the origin of a subnet's frame; 1, or -1
** (zeros) when the id names no subnet. */
int nt_objbase_subnet_lat_long(NtT_Model *model, int subnet_id, double *lon, double *lat);
/* Moves a subnet's frame and everything inside it by (dx, dy) of its
** position's unit; a subnet with a frame of its own is left alone. */
void nt_objbase_displace_subnet_objs(NtT_Model *model, NtT_Site *subnet, double dx, double dy);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_NET_H */
