/*
** The network editor (library tovan): what the host, the other editor
** libraries and the attribute tables (silta) call.  Only what this header
** declares is exported from libtovan.so; the rest of the library is
** declared in nt_int.h and hidden.
**
** Every name has C linkage.  Operations without an environment argument
** act on the installed environment, which nt_install_env sets.
*/
#ifndef NT_H
#define NT_H

#include "annot.h"
#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yargfx.h"
#include "yarutl.h"
#include "yat.h"

#if defined(__GNUC__)
#define NT_EXPORT __attribute__((visibility("default")))
#else
#define NT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** The environment record: one per network window.  The host and the
** project editor take the model from its first word; the sub-states
** belong to the parts of the editor that use them.
*/
/* Rapid configuration state (its dialogs belong to the rapid
** configuration; this library only creates, publishes and clears it). */
typedef struct NtT_Rapid_Data {
    int inited; /* 1 while the dialogs exist */
    int up;
    int bus_first;
    int seed;
    HuxT_Dbox *top_dbox;
    HuxT_Dbox *random_dbox;
    HuxT_Dbox *ring_dbox;
    HuxT_Dbox *star_dbox;
    HuxT_Dbox *bus_dbox;
    HuxT_Dbox *tree_dbox;
    HuxT_Dbox *full_dbox;
    HuxT_Dbox *rand_dbox;
    HuxT_Dbox *unco_dbox;
} NtT_Rapid_Data;

/* Startup wizard record (its pages and flow belong to the startup wizard,
** rapid/nt_swiz.h; this library only creates, publishes and clears it).
** A page procedure takes the record and answers 1 or -1; the five tables
** hold one procedure per page.  The lists and the state are owned by the
** running wizard and freed when its run ends. */
#define NTC_SWIZ_PAGES 8
typedef struct NtT_Swiz_State NtT_Swiz_State;
typedef struct NtT_Swiz_Data NtT_Swiz_Data;
typedef int (*NtT_Swiz_Page_Proc)(NtT_Swiz_Data *data);
struct NtT_Swiz_Data {
    int up;             /* 1 while a page is on screen */
    int current_dialog; /* the page shown, 0 to 7 */
    int inited;         /* 1 from a successful initialisation to the run's end */
    HuxT_Dbox *dbox[NTC_SWIZ_PAGES];
    int dbox_inited[NTC_SWIZ_PAGES]; /* 1 while the page's dialog is built */
    const NtT_Swiz_Page_Proc *open_procs;
    const NtT_Swiz_Page_Proc *close_procs;
    const NtT_Swiz_Page_Proc *init_procs;
    const NtT_Swiz_Page_Proc *destroy_procs;
    const NtT_Swiz_Page_Proc *set_values_procs;
    KelT_Textlist *unit_names;  /* the five unit names, by unit number */
    KelT_Textlist *model_lists; /* custom model lists offered */
    KelT_Textlist *maps;        /* background maps offered */
    NtT_Swiz_State *state;      /* the values of this run */
};

/* Logical object selection state, which the environment's logic word
** points at once the selection dialog was first opened (its criteria,
** candidates and dialog belong to the logical selection). */
typedef struct NtT_Logic_State {
    int up;              /* 1 while the dialog is on screen */
    int dirty;           /* 1 when the candidates must be rebuilt */
    double build_time;   /* of the last rebuild */
    KelT_Ll_Desc *criteria;
    struct ObjT_Sel_Data *sel_data; /* the object library's selection data */
    HuxT_Dbox *dbox;
} NtT_Logic_State;

/* Selection state of the canvas: what the last press hit and how. */
typedef struct NtT_Select_State {
    int type;              /* -1 none, 0 site, 1 link, 2 annotation */
    NtT_Site *site;        /* the site under the last press, or null */
    NtT_Link *link;        /* the link under the last press, or null */
    AnnotT_Obj *annot;     /* the annotation under the last press, or null */
    int event_state;       /* state word (modifier bits) of that press */
    int selection_changed; /* 1 when the press changed the selection */
    int first_click;       /* 1 while the press waits to end as a click */
} NtT_Select_State;

/* The object editing dialogs' registry of attribute dialogs. */
typedef ObjT_AD_Dbox_Registry NtT_AD_Dbox_Registry;

/* Link creation state, as a link creation stores it. */
typedef struct NtT_Link_Create_State {
    void *link;
    int redefine;
    int attr_count;
    void *attr_def_array;
    HuxT_Path_Valid_Proc src_valid;
    HuxT_Path_Valid_Proc dest_valid;
    char *model_name; /* model_name, doc_file, tooltip: link_tool.texts */
    int color;
    char *doc_file;
    char *tooltip;
    HuxT_Dbox *palette_dbox;
} NtT_Link_Create_State;

/* The typed-file filter: 1 to offer the name of a file of the kind, 0 to
** drop it. */
typedef int (*NtT_Tfile_Filter_Proc)(int kind, const char *name);

/* The link tool's own state beside the link creation state: the kind of
** link it draws (-1 before its first start in this window; kept apart from
** the creation state's link, which may be gone by the time the tool
** restarts) and its copies of the texts it was started with (model name,
** doc file, tooltip: Kel_Alloc_Memory blocks or null), which the creation
** state's model_name, doc_file and tooltip point at.  Freed by nt_close. */
typedef struct NtT_Link_Tool_State {
    int kind;
    char *texts[3];
} NtT_Link_Tool_State;

typedef struct NtT_Env_State {
    NtT_Model *model; /* first word: hosts take the model from here */
    NtT_Rapid_Data rapid;
    NtT_Swiz_Data swiz;
    void *logic;
    NtT_AD_Dbox_Registry ad_registry;
    NtT_Select_State select;
    int check_links_choice;
    void *traj_dbox;
    NtT_Link_Create_State link_create;
    HuxT_Dbox *annot_palette;
    int draw_state;
    NtT_Tfile_Filter_Proc tfile_filter;
    int sel_batch;
    NtT_Link_Tool_State link_tool;
} NtT_Env_State;

/* The installed environment's model; read by the probe editor, the network
** import and the external-tool interface. */
NT_EXPORT extern NtT_Model *NtI_Model_Ptr;

/* ------------------------------------------------------------------------
** Entry points of the host and the project editor: environment lifecycle,
** the saved flags, the draw switch and the small services on the installed
** environment
*/
NT_EXPORT NtT_Env_State *nt_alloc_env(void);
NT_EXPORT void nt_install_env(NtT_Env_State *env);
NT_EXPORT int nt_init_env_no_update(void);
NT_EXPORT int nt_init_env(void);
NT_EXPORT void nt_close(NtT_Env_State *env);
NT_EXPORT int nt_env_draw_state_set(NtT_Env_State *env, int mode);
NT_EXPORT int nt_env_draw_state_get(NtT_Env_State *env);
NT_EXPORT void nt_model_unsave(void);
NT_EXPORT void nt_model_saved(void);
NT_EXPORT KelT_Ll_Desc *nt_current_objects_return(void);
NT_EXPORT void *nt_model_to_bim_convert(int options);
NT_EXPORT void nt_edit_ext_fs(void);
NT_EXPORT void nt_model_clear_no_update(void);
NT_EXPORT void nt_model_clear_name_retain(void);
NT_EXPORT void nt_model_clear(void);

/* ------------------------------------------------------------------------
** Model file commands and the model operations the project editor and
** the network import call
*/
EDS_FILE_COVERS_DECL(NT_EXPORT, nt)
EDS_PRINT_COVER_DECL(NT_EXPORT, nt)
NT_EXPORT void nt_print_gfx(void);
EDS_STORE_ENTRIES_DECL(NT_EXPORT, nt, NtT_Env_State)
NT_EXPORT void nt_bim_code_gen(void);
NT_EXPORT int nt_model_new(void);
NT_EXPORT int nt_model_open(const char *name);
NT_EXPORT int nt_model_open_no_update(const char *name);
NT_EXPORT void nt_model_read_import(const char *name);
EDS_DISK_STORE_ENTRY_DECL(NT_EXPORT, nt, NtT_Env_State)

/* ------------------------------------------------------------------------
** Canvas events, bound by the host to the window's event slots
*/
NT_EXPORT void nt_obj_select(void);
NT_EXPORT void nt_dbl_left(void);
NT_EXPORT void nt_middle_click(void *state);
NT_EXPORT void nt_right_click(void);
NT_EXPORT int nt_redraw(void);
/* The tooltip of the object under Hux_Point: 1 when one is shown. */
NT_EXPORT int nt_tooltip_show(void);

/* ------------------------------------------------------------------------
** Menu commands (argument-less, called by name)
*/
NT_EXPORT void nt_cover_copy(void);
NT_EXPORT void nt_cover_cut(void);
NT_EXPORT void nt_cover_paste(void);
NT_EXPORT void nt_subnet_previous(void);
NT_EXPORT void nt_locate_by_name(void);
NT_EXPORT void nt_create_subnet_fix(void);
NT_EXPORT void nt_create_subnet_mob(void);
NT_EXPORT void nt_create_subnet_sat(void);
NT_EXPORT void nt_cover_zoom(void);
NT_EXPORT void nt_cover_unzoom(void);
NT_EXPORT void nt_zoom(void);
NT_EXPORT void nt_map_zoom_corner(void);
NT_EXPORT void nt_map_zoom_box(void);
NT_EXPORT void nt_zoom_direct(void);
NT_EXPORT void nt_zoom_selected(void);
NT_EXPORT void nt_zoom_full(void);
NT_EXPORT void nt_unzoom(void);
NT_EXPORT void nt_map_load(void);
NT_EXPORT void nt_map_grid_set(void);
NT_EXPORT void nt_map_grid_div_set(void);
NT_EXPORT void nt_map_grid_color_set(void);
NT_EXPORT void nt_map_grid_res_set(void);
NT_EXPORT void nt_traj_define(void);
NT_EXPORT void nt_stk_orbit_import_from_menu(void);
NT_EXPORT void nt_check_links(void);

/* ------------------------------------------------------------------------
** Command packets of the asynchronous command interface
*/
#define NT_DISP_SET 0x2000000
#define NT_ATTR_SET 0x2000001
NT_EXPORT void nt_aci_cmd_handler(YatT_Packet packet, NtT_Env_State *env);

/* ------------------------------------------------------------------------
** Published services: client state slots, subnet installation, custom
** model list queries
*/
NT_EXPORT int Nt_Client_State_Store(NtT_Model *model, const KelT_Pstate_Id *id, void *state);
NT_EXPORT void *Nt_Client_State_Fetch(NtT_Model *model, const KelT_Pstate_Id *id);
NT_EXPORT void *Nt_Client_State_Access(NtT_Model *model, const KelT_Pstate_Id *id);
NT_EXPORT void Nt_Model_Subnet_Install(NtT_Model *nt_model_ptr, int subnet_id);
/* Services the external-tool interface calls: a subnet's background map
** attached (the subnet data owns the record) and detached; the unit
** change of any subnet of the model, which converts what it holds, its
** views and its extent (1, or -1 refused with nothing changed); the
** edited model's shown subnet scrolled so that the point is the window's
** upper-left corner; a link's consistency error text freed (the link then
** consistent). */
NT_EXPORT void nt_map_subnet_ds_set(NtT_Subnet_Data *snd_ptr, NtT_Bkg_Map *ds_ptr);
NT_EXPORT void nt_map_subnet_ds_clear(NtT_Subnet_Data *snd_ptr);
NT_EXPORT int nt_map_grid_unit_not_necess_current_set_core(NtT_Model *mdl_ptr, NtT_Site *subnet_ptr,
                                                           int new_unit);
NT_EXPORT void nt_scroll(double origin_x, double origin_y);
NT_EXPORT void nt_link_consistency_clear(NtT_Link *link);
/* Hit tests of the current subnet of any network model, in that subnet's
** canvas coordinates: the first site (the top subnet never) or link in
** list order under the point, or null; *segment gets the link's hit
** segment, or -1.  The probe editor's views pick on its network copy. */
NT_EXPORT NtT_Site *nt_site_find(NtT_Model *model, HuxT_Point *point);
NT_EXPORT NtT_Link *nt_link_find(NtT_Model *model, HuxT_Point *point, int *segment);
/* Coordinate services of a subnet's current view, on any network model:
** subnet units to a canvas point and back, and the subnet units per canvas
** pixel across (width) and down (height).  The probe editor's network view
** hands them to the annotation library for its own network copy. */
NT_EXPORT void nt_coord_trans_hux_to_loc(NtT_Model *model_ptr, int parent_id, HuxT_Point *vpptr,
                                         double *coord_ptr);
NT_EXPORT void nt_coord_trans_loc_to_hux(NtT_Model *model_ptr, int parent_id, double *coord_ptr,
                                         HuxT_Point *vpptr);
NT_EXPORT void nt_width_trans(NtT_Model *model_ptr, int id, double *ratio);
NT_EXPORT void nt_height_trans(NtT_Model *model_ptr, int id, double *ratio);
/* What the external-tool interface asks of the editor about the objects a
** tool makes: the constant name templates of the site and link kinds
** ("node_%d", ..., null for another kind); a new text (the caller frees it
** with Kel_Free_Memory) of a link's ends' names ("a -> b", "a <-> b",
** "bus - a"; "bus_%d" for a bus), and whether a link's name already shows
** them; the orbit and trajectory descriptions brought up to date after
** objects left the model; the transceivers at a new link's ends. */
NT_EXPORT const char *nt_site_template(int kind);
NT_EXPORT const char *nt_link_template(int kind);
NT_EXPORT char *nt_link_complex_base_name(NtT_Link *link, NtT_Model *model);
NT_EXPORT int nt_link_name_complex_generated(NtT_Link *link, NtT_Model *model);
NT_EXPORT void nt_orbit_and_trajectory_info_update(NtT_Model *model, HuxT_Point *org);
NT_EXPORT int nt_link_trx_choose(NtT_Link *link_ptr);
/* The index to name a new object of the subnet parent_id of any network
** model with (ours): options 1 a site (the count of its kind, or one more
** than the highest index of the template among the subnet's names), none
** a bus (the same over links), 2 a link named after its ends, whose
** template is its base name ("base", then "base 2"...).  Names are
** matched literally: the text around one decimal number without sign or
** leading zeros. */
NT_EXPORT int nt_object_new_name_index_in(NtT_Model *model, int parent_id, const char *tmpl,
                                          int kind, int options);
/* The node or link model names a keyword list selects (its custom model
** list when it names one, else the models whose keywords match), added to
** dest (a new list, the caller's, when dest is null) and filtered with the
** names dest held: model_type bits 2 node models with 4 fixed, 8 mobile,
** 16 satellite; 1 link models with 32 simplex, 64 duplex, 128 bus, 256
** tap.  Returns the list that received the names. */
NT_EXPORT KelT_Textlist *Nt_Cml_Model_List_Query(const KelT_Textlist *keywords_tlptr,
                                                 int model_type, KelT_Textlist *dest);
/* 1 when the keyword list's first keyword is "custom_model_list", else 0. */
NT_EXPORT int Nt_Keywords_Is_Cml(const KelT_Textlist *keywords_tlptr);
/* The name of the list the keywords name into cml_name (at least
** KELC_TFILE_NAME_MAX + 1 bytes): the second keyword, the current network
** model's name for "(private)" or none, "unnamed" when the keywords name
** no list or there is no current model.  A second keyword too long for a
** typed-file name gives "unnamed" after an error print. */
NT_EXPORT void Nt_Keywords_Cml_Name_Get(const KelT_Textlist *keywords_tlptr, char *cml_name);

/* ------------------------------------------------------------------------
** What the project editor's window calls of the canvas: subnet
** installation and its title, the annotation under a point, the
** right-click menus' services and the selection of similar objects
*/
/* Makes the subnet current (-1 keeps the current one), scrolls the canvas
** to its current map view and sets the subnet title. */
NT_EXPORT void nt_subnet_install(int subnet_id);
/* The tool window's right-hand header "Subnet: %s" with the hierarchical
** name of the model's current subnet. */
NT_EXPORT void nt_tool_set_subnet_title_text(NtT_Model *nt_model_ptr);
/* The annotation of the current subnet under the canvas point, or null. */
NT_EXPORT AnnotT_Obj *nt_annot_obj_find(NtT_Model *ntmptr, HuxT_Point *vpptr);
/* "!Set Name" (a disabled entry) when the model is read-only and "name" is
** not among NtE_Editable_Attributes, else "Set Name". */
NT_EXPORT const char *nt_menu_set_name_str(void);
/* Set "name" through the object library (its handlers run); a refused
** node name is reported, a refused link name dropped.  Either way the
** model is marked changed, unless the object has no "name". */
NT_EXPORT void nt_right_click_node_name_set(NtT_Site *site, const char *name);
NT_EXPORT void nt_right_click_link_name_set(NtT_Link *link, const char *name);
/* Attribute dialogs "(<name>) Attributes"; a null object does nothing,
** point may be null.  The dialog opens frozen when NtE_Readonly is set. */
NT_EXPORT void nt_right_click_edit_node_obj(NtT_Site *site, int advanced, HuxT_Point *point);
NT_EXPORT void nt_right_click_edit_link_obj(NtT_Link *link, int segment, int advanced,
                                            HuxT_Point *point);
NT_EXPORT void nt_right_click_edit_annot_obj(AnnotT_Obj *annot, HuxT_Point *point);
/* Select, without drawing, every node (link) of every subnet whose
** "model" is the given one's, then refresh the canvas and report the
** count; a subnet selects nothing. */
NT_EXPORT void nt_similar_site_select(NtT_Model *model, NtT_Site *site);
NT_EXPORT void nt_similar_link_select(NtT_Model *model, NtT_Link *link);

/* ------------------------------------------------------------------------
** Collection: the progress of long model operations, node locate and the
** go-to operations other editors' object lists use, logical selection,
** hierarchical names and node aliases, the printable report and the
** network summary
*/
/* Gives the model a progress procedure driving the toolkit's progress bar
** under a copy of title (registering again replaces the title); nothing
** for a null model. */
NT_EXPORT void nt_progress_register(NtT_Model *model, const char *title);
/* Ends the toolkit's bar when a procedure is registered, frees the title
** and clears both; nothing for a null model or one without a procedure. */
NT_EXPORT void nt_progress_destroy(NtT_Model *model);

/* A row of a locate state: other libraries build them, so the widths are
** fixed; names longer than a field are cut to fit. */
#define NTC_LOCATE_NAME_SIZE 512
typedef struct NtT_Locate_Table_Row {
    char node_name[NTC_LOCATE_NAME_SIZE];
    char subnet_name[NTC_LOCATE_NAME_SIZE];
    void *object; /* the NtT_Site of a node row, the NtT_Link of a link row; not owned */
} NtT_Locate_Table_Row;
/* A locate state (Kel_Alloc_Memory): its rows (NtT_Locate_Table_Row *,
** Kel_Alloc_Memory blocks, owned) and a flag, 0 when made by the Find Node
** dialog, 1 when made by another editor. */
typedef struct NtT_Locate_State {
    KelT_Ll_Desc *rows;
    int flag;
} NtT_Locate_State;
/* Clear every selection flag, then go to the row's node or link: its
** subnet current, the view centred on it (no further than the subnet's
** origin), the object selected.  A row index without a row does nothing. */
NT_EXPORT void nt_locate_state_node_select(NtT_Locate_State *state, int row);
NT_EXPORT void nt_locate_state_link_select(NtT_Locate_State *state, int row);
/* Goes to the site as above, without clearing other selections first. */
NT_EXPORT void nt_locate_node_select(NtT_Site *site);
/* Frees the state with its rows; null does nothing. */
NT_EXPORT void nt_locate_state_destroy(NtT_Locate_State *state);

/* The Logical Object Selection dialog (menu command). */
NT_EXPORT void nt_logic(void);

/* A node's hierarchical name with its site; the caller owns the records
** (hname a Kel_Alloc_Memory text) and the lists of them. */
typedef struct NtT_Hname_Site_Pair {
    char *hname;
    NtT_Site *site; /* not owned */
} NtT_Hname_Site_Pair;
/* A name pair (owned, allocated with it) and its alias text list. */
typedef struct NtT_Hname_Alias_Pair {
    NtT_Hname_Site_Pair *name_pair;
    KelT_Textlist *aliases;
} NtT_Hname_Alias_Pair;
NT_EXPORT NtT_Hname_Site_Pair *Nt_Hname_Site_Pair_Alloc(void);
NT_EXPORT NtT_Hname_Alias_Pair *Nt_Hname_Alias_Pair_Alloc(void);
/* Every node of the current model as a pair, sorted by hname
** (Kel_String_Order): a new list, the caller's. */
NT_EXPORT KelT_Ll_Desc *Nt_Hname_Site_Pair_List_Generate(void);
/* With NtE_Verify_Aliases set: drops from each listed node's aliases the
** repeats of its own aliases and every "<None>" after the first, and
** gives the aliases two nodes share as a new list of alias pairs (each
** name with one alias; earlier holder first).  With it clear: an empty
** list and nothing changed. */
NT_EXPORT KelT_Ll_Desc *Nt_Verify_Aliases_Unique(KelT_Ll_Desc *pairs);
/* Opens the "Duplicate Aliases" window on the list when it is not empty. */
NT_EXPORT void Nt_Aliases_Duplicates_Report(KelT_Ll_Desc *duplicates);
/* Frees a list of name pairs, or of alias pairs, with its records; null
** does nothing. */
NT_EXPORT void Nt_Hname_Site_Pair_List_Destroy(KelT_Ll_Desc *pairs);
NT_EXPORT void Nt_Hname_Alias_Pair_List_Destroy(KelT_Ll_Desc *pairs);

/* The alias file dialogs (menu commands). */
NT_EXPORT void nt_aliases_export_dbox_show(void);
NT_EXPORT void nt_aliases_import_dbox_show(void);
/* The aliases dialog of one node (site kinds 0 to 2); point is not read. */
NT_EXPORT void nt_node_alias_dbox_create(NtT_Site *site, HuxT_Point *point);

/* The printable network report (menu command). */
NT_EXPORT void nt_print_rep(void);
/* The network summary for the spreadsheet program (menu command). */
NT_EXPORT void nt_summary_report_create(void);
/* The export to the diagram program (menu command): warns first when the
** model has changed since it was saved (the saved file is exported), then
** opens the export dialog. */
NT_EXPORT void nt_visio_export(void);
/* Opens the export dialog "Export to Visio" (the project editor's export
** command, once the scenario is saved). */
NT_EXPORT void nt_visio_dbox_show(void);

/* ------------------------------------------------------------------------
** Startup wizard: the menu command (Nt_Swiz_Top) and the start for a new
** scenario (Nt_Swiz_Start, only while ZorE_Use_Startup_Wizard is on).  Both
** show the first page and return; the wizard switches the environment's
** drawing on again whichever way it ends.
*/
NT_EXPORT void Nt_Swiz_Top(void);
NT_EXPORT void Nt_Swiz_Start(void);

/* ------------------------------------------------------------------------
** Rapid configuration: the menu command that opens the package on the
** installed environment (nothing on a read-only model), and the
** destruction of its dialogs that the model reads call before they replace
** the model (the next opening creates them again, seed 1).
*/
NT_EXPORT void nt_rapid_top(void);
NT_EXPORT void nt_rapid_dboxes_destroy(void);

/* ------------------------------------------------------------------------
** Object palette: opened by the host's menu command; the titles refreshed
** by the project editor after a project was saved under another name
*/
NT_EXPORT int nt_browser_open(void);
NT_EXPORT void nt_browser_refresh_titles(void);

/* ------------------------------------------------------------------------
** Attribute special handlers, query procedures and presentation
** procedures that the attribute tables name
*/
NT_EXPORT void nt_attr_pkfmt_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                     const AttrT_Def *def, char *out);
NT_EXPORT void *nt_attr_pkfmt_query_proc(ObjT_Attr_Query_State *qstate);
NT_EXPORT void *nt_attr_vector_speed_query_proc(ObjT_Attr_Query_State *qstate);
NT_EXPORT void *nt_stk_orbit_import_from_obj(ObjT_Attr_Query_State *qstate);
NT_EXPORT void ntsp_hndl_alt_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                     const AttrT_Def *def, char *out);
NT_EXPORT void ntsp_hndl_burx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_bus_link_name_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                               const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_bus_link_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                              const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_butx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT int ntsp_hndl_center_test(ObjT_Object *obj, ObjT_Attr *attr,
                                    const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_draw_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_erase_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_icon_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
/* Deletes the link (a bus with its taps) from the model and the canvas. */
NT_EXPORT void ntsp_hndl_link_delete(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_draw_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_drawstyle_enum(ObjT_Object *obj, ObjT_Attr *attr,
                                             KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_link_erase_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_model_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_link_model_enum_other(ObjT_Object *obj, ObjT_Attr *attr,
                                               KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_link_model_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_model_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_link_model_test(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_name_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_link_redefine(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_map_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_model_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_model_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_model_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_net_box_draw(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_net_center_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_net_center_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_net_span_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_net_span_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_node_model_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_node_model_enum_other(ObjT_Object *obj, ObjT_Attr *attr,
                                               KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_orbit_color_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_orbit_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_prio_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_ptrx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_pttx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
NT_EXPORT void ntsp_hndl_res_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                     const AttrT_Def *def, char *out);
NT_EXPORT void ntsp_hndl_site_name_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_site_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_site_pos_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_site_pos_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_site_position_test(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT int ntsp_hndl_span_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_subnet_view(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_traj_bearing_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_traj_color_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_traj_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
NT_EXPORT void ntsp_hndl_xy_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                    const AttrT_Def *def, char *out);

/* ------------------------------------------------------------------------
** Statistics collection browsers (the project editor opens them; none is
** shown by its creation).  A point is one 32-bit value: x the signed low
** 16 bits, y the signed high 16 bits.
*/
/* The browser of one node's statistics and animations; hier_name without
** a "." is a node of the top subnet.  Null when its node model cannot be
** read. */
NT_EXPORT HuxT_Dbox *nt_local_node_collect_browser_create(NtT_Site *node_ptr,
                                                          PbT_Model *pb_model_ptr,
                                                          const char *hier_name, int dbox_pt);
/* The browser of one link's statistics; null (after a message) when its
** kind has none. */
NT_EXPORT HuxT_Dbox *nt_local_link_collect_browser_create(NtT_Link *link_ptr,
                                                          PbT_Model *pb_model_ptr,
                                                          const char *hier_name, int dbox_pt);
/* Writes "Choose Results: <name>", the title of an object's browser, into
** a buffer of NTC_COLLECT_TITLE_SIZE bytes.  A hierarchical name (at most
** 1,023 bytes) fits whole; a longer text is cut to fit, the same way for
** every caller, so that titles made of one name still compare equal. */
#define NTC_COLLECT_TITLE_SIZE 1040 /* ours */
NT_EXPORT void nt_collect_broswer_name_set(const char *hier_obj_name, char *title_name_buf);
/* Node types of a tree node's state. */
enum {
    NTC_COLLECT_ROOT = 0,  /* a group list's root */
    NTC_COLLECT_STAT = 1,  /* a statistic */
    NTC_COLLECT_GROUP = 2, /* a statistic group */
    NTC_COLLECT_ANIM = 3   /* an animation */
};

/* The state of one node of a statistics tree.  A root and an animation
** node own their hierarchical name; a statistic node shares its root's
** text.  The root owns the statistic list whose descriptions its
** statistic nodes show.  The client word is left empty by the trees and
** never freed by them: a caller that keeps something there frees it
** before the tree goes. */
typedef struct NtT_Collect_Node_State {
    int node_type;
    StatT_Desc *stat_dptr; /* statistic nodes only; not owned */
    int source_kind;       /* 1 to 15; 0 on roots and groups */
    int chosen;            /* 0 no, 1 yes, 2 with statistic animation */
    int probe_found;
    int anim_found;
    KelT_Ll_Desc *stat_desc_lptr; /* roots: owned */
    char *hier_name;
    void *client_word;
} NtT_Collect_Node_State;
/* The probe type that collects a tree node's source kind, or -1. */
NT_EXPORT int nt_collect_probe_type_determine(int source_kind);
/* The browser of the network's global, node and link statistics,
** gathered from the network model. */
NT_EXPORT HuxT_Dbox *nt_global_collect_browser_create(NtT_Model *nt_model_ptr,
                                                      PbT_Model *pb_model_ptr, int dbox_pt);
/* The global statistics tree ("top" with "Global Statistics", "Node
** Statistics" and "Link Statistics"), gathered from every node model of the
** model directories when all_models is 1, else from the network model,
** merged with the probe model's statistics; its nodes call the procedures
** given (or the browsers' own). */
NT_EXPORT HuxT_Tree_Node *nt_global_collect_node_create_with_handlers(
    NtT_Model *nt_model_ptr, PbT_Model *pb_model_ptr, int all_models, HuxT_Tree_Node_Proc left,
    HuxT_Tree_Node_Proc right, HuxT_Tree_Node_Proc dbl_left, HuxT_Tree_Node_Proc compute_children);
NT_EXPORT HuxT_Tree_Node *nt_global_collect_node_create(NtT_Model *nt_model_ptr,
                                                        PbT_Model *pb_model_ptr, int all_models);
/* The report browser "Define Report: <name>" over the global statistics
** tree of the project's network (or the current network window's), from
** every node model of the model directories when all_models is 1.  From
** now on it owns the report probe model: it frees it when it has written
** the report probe file (kind 80) or closes without having written it. */
NT_EXPORT void Nt_Collect_Report_Stats_Chooser_Create(PbT_Model *report_pb_mptr, int all_models);
/* A report browser over a ready tree, titled "<title>: <model name>", with
** "Import All Statistics", "Save", "Save As" and "Cancel"; Save and Save As
** run the save pass and then save_proc(is_save_as, browser, client_data).
** Not shown. */
NT_EXPORT HuxT_Dbox *Nt_Collect_Report_Browser_Create(
    HuxT_Tree_Node *root, PbT_Model *pb_model_ptr, const char *title, int dbox_pt,
    HuxT_Dbox *(*save_proc)(int is_save_as, HuxT_Dbox *browser, void *client_data),
    void *client_data);
/* Node procedures of the statistics trees. */
NT_EXPORT void nt_collect_node_left(HuxT_Control *tree, HuxT_Tree_Node *node);
NT_EXPORT void nt_collect_node_right(HuxT_Control *tree, HuxT_Tree_Node *node);
NT_EXPORT void nt_collect_node_dbl_left(HuxT_Control *tree, HuxT_Tree_Node *node);
NT_EXPORT void nt_collect_node_compute_children(HuxT_Control *tree, HuxT_Tree_Node *node);

/* ------------------------------------------------------------------------
** Verification: nt_verify_elements_register registers under the name the
** host or the project editor passes the elements "Site ->", "Link ->",
** "Clipboard", "Model" and "Env. State" with their options, the click
** handler and the name translator.  The dumps below append labelled lines
** of a record under the prefix pref to tl_ptr (the model and site dumps
** every section but link paths), for editors that dump network models of
** their own.
*/
NT_EXPORT void nt_verify_elements_register(const char *name);
NT_EXPORT void Nt_Verify_Site_Dump(const char *pref, NtT_Site *state_ptr, KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Model_Dump(const char *pref, NtT_Model *state_ptr, KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Ptsimp_Data_Dump(const char *pref, NtT_Link_Simplex_End *state_ptr,
                                          KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Ptdup_Data_Dump(const char *pref, NtT_Link_Duplex_End *state_ptr,
                                         KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Bus_Data_Dump(const char *pref, NtT_Link_Bus_End *state_ptr,
                                       KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Tap_Data_Dump(const char *pref, NtT_Link_Tap_End *state_ptr,
                                       KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Coord_Dump(const char *pref, NtT_Coord *state_ptr, KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Mob_Data_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Subnet_Data_Dump(const char *pref, NtT_Subnet_Data *state_ptr,
                                          KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Bkg_Desc_Dump(const char *pref, NtT_Bkg_Desc *state_ptr,
                                       KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Map_View_Dump(const char *pref, NtT_Map_View *state_ptr,
                                       KelT_Textlist *tl_ptr);
/* The object base of a network (a model or the clipboard): its time of
** last change, every link, then every site. */
NT_EXPORT void Nt_Verify_Object_Base_Dump(const char *pref, NtT_Model *state_ptr,
                                          KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Rapid_Dump(const char *pref, NtT_Rapid_Data *state_ptr,
                                    KelT_Textlist *tl_ptr);
NT_EXPORT void Nt_Verify_Logic_Dump(const char *pref, NtT_Logic_State *state_ptr,
                                    KelT_Textlist *tl_ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_H */
