/*
** The network editor (library tovan): its environment record and
** lifecycle, the model file commands, object naming, client state slots,
** subnet navigation, the progress procedures and the annotation bridge.
**
** Every entry point the host finds by name has C linkage.  Operations
** without an environment argument act on the installed environment
** (NtI_Env_State_Ptr), which nt_install_env sets.
*/
#ifndef NT_H
#define NT_H

#include "annot.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yargfx.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Environment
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
    HuxT_Dbox *full_mesh_dbox;
    HuxT_Dbox *rand_mesh_dbox;
    HuxT_Dbox *unconnected_dbox;
} NtT_Rapid_Data;

/* Startup wizard state. */
typedef struct NtT_Swiz_Data {
    int up;
    int current_dialog;
    int inited;
    HuxT_Dbox *dboxes[8];
    int dbox_open[8];
    void *words[8]; /* further words of the wizard */
} NtT_Swiz_Data;

/* Selection state of the canvas (filled by the selection code). */
typedef struct NtT_Select_State {
    void *words[16];
} NtT_Select_State;

/* The object editing dialogs' registry of attribute dialogs. */
typedef struct NtT_AD_Dbox_Registry {
    void *words[4];
} NtT_AD_Dbox_Registry;

/* Link creation state, as a link creation stores it. */
typedef struct NtT_Link_Create_State {
    void *link;
    int redefine;
    int attr_count;
    void *attr_def_array;
    int src_valid;
    int dest_valid;
    char *model_name;
    int color;
    char *doc_file;
    char *tooltip;
    HuxT_Dbox *palette_dbox;
} NtT_Link_Create_State;

typedef int (*NtT_Tfile_Filter_Proc)(const char *name);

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
} NtT_Env_State;

extern NtT_Env_State *NtI_Env_State_Ptr;
extern NtT_Model *NtI_Model_Ptr;
extern NtT_Select_State *NtI_Select_State_Ptr;
extern NtT_Rapid_Data *NtI_Rapid_Data_Ptr;
extern NtT_Swiz_Data *NtI_Swiz_Data_Ptr;
/* The canvas origin handed to the model graphics. */
extern HuxT_Point NtI_Org;

NtT_Env_State *nt_alloc_env(void);
void nt_install_env(NtT_Env_State *env);
int nt_init_env_no_update(void);
int nt_init_env(void);
int nt_env_draw_state_set(NtT_Env_State *env, int mode);
int nt_env_draw_state_get(NtT_Env_State *env);
void nt_model_unsave(void);
void nt_model_saved(void);
KelT_Ll_Desc *nt_current_objects_return(void);
void *nt_model_to_bim_convert(int options);
void *bim_nt_model_to_db(NtT_Model *model);
void nt_edit_ext_fs(void);
void nt_quit(void);
int nt_quit_check(void);
void nt_close(NtT_Env_State *env);
void nt_model_clear_no_update(void);
void nt_model_clear_name_retain(void);
void nt_model_clear(void);
void nt_selected_climb(int *changed);
void nt_selected_objects_draw(void);

/* ------------------------------------------------------------------------
** Model file commands
*/
void nt_cover_save(void);
void nt_shortcut_cover_save(void);
void nt_cover_save_as(void);
void nt_cover_load(void);
void nt_cover_new(void);
void nt_cover_open(void);
void nt_cover_print(void);
void nt_print_gfx(void);
void nt_comments(void);
void nt_lock_unlock(void);
void nt_bim_code_gen(void);
int nt_model_new(void);
int nt_model_open(const char *name);
int nt_model_open_no_update(const char *name);
void nt_model_read_import(const char *name);
void nt_model_backup(NtT_Env_State *env);
int nt_model_disk_store(NtT_Env_State *env, const char *override_name);
void nt_model_unlock(NtT_Env_State *env);
void nt_model_write(void);
void nt_model_read(void);
void nt_model_save(void);
int nt_model_write_confirm(const char *name, void *prompt_state);
int nt_model_write_and_update_cache(void *model);
int nt_model_write_file_bkup(void *model);
void nt_model_read_confirm_update(const char *name);
void nt_model_read_confirm_no_update(const char *name);
/* The migration warning (opened by the model commands when the
** preference asks for it). */
void nt_warning_open(void);

/* ------------------------------------------------------------------------
** Naming and redraw
*/
int nt_redraw(void);
int nt_object_name_exists(const char *name);
int nt_site_name_exists(const char *name);
int nt_link_name_exists(const char *name);
const char *nt_site_template(int kind);
const char *nt_link_template(int kind);
char *nt_link_complex_base_name(NtT_Link *link, NtT_Model *model);
int nt_link_name_complex_generated(NtT_Link *link, NtT_Model *model);
void nt_site_new_name(int kind, char *buffer);
void nt_link_new_name(NtT_Model *model, NtT_Link *link, char *buffer);
int nt_object_new_name_index(const char *tmpl, int kind, int options);

/* ------------------------------------------------------------------------
** Client state slots
*/
int Nt_Client_State_Store(NtT_Model *model, const KelT_Pstate_Id *id, void *state);
void *Nt_Client_State_Fetch(NtT_Model *model, const KelT_Pstate_Id *id);
void *Nt_Client_State_Access(NtT_Model *model, const KelT_Pstate_Id *id);
void nt_model_blocks_to_state_convert(NtT_Model *model);

/* ------------------------------------------------------------------------
** Subnet navigation
*/
void Nt_Model_Subnet_Install(NtT_Model *nt_model_ptr, int subnet_id);
void nt_subnet_install(int subnet_id);
void nt_subnet_previous(void);
void nt_tool_set_subnet_title_text(NtT_Model *nt_model_ptr);
void nt_model_scroll(NtT_Model *nt_model_ptr, double origin_x, double origin_y);
void nt_scroll(double origin_x, double origin_y);
void nt_obj_attr_dboxes_hide(NtT_Site *nsptr);
void nt_obj_attr_dboxes_show(NtT_Site *nsptr);
void nt_locate_by_name(void);

/* ------------------------------------------------------------------------
** Neighbouring services: progress, locate, logical selection, rapid
** configuration (the least the core calls; their subsystems fill them)
*/
void nt_progress_register(NtT_Model *model, const char *text);
void nt_progress_destroy(NtT_Model *model);
void nt_locate_init(void);
void nt_logic_dealloc(void);
void nt_rapid_dboxes_destroy(void);

/* ------------------------------------------------------------------------
** Annotation bridge
*/
void nt_new_annot_obj(AnnotT_Obj *new_obj_ptr);
int nt_new_name_obj(AnnotT_Obj *aobjptr, const char *tmpl, int num_objs);
int nt_annot_name_exists(const char *name);
void nt_annot_coord_trans_loc_to_hux(int parent_id, double *coord_ptr, HuxT_Point *vpptr);
void nt_annot_coord_trans_hux_to_loc(int parent_id, HuxT_Point *vpptr, double *coord_ptr);
void nt_annot_width_trans(int id, double *ratio);
void nt_annot_height_trans(int id, double *ratio);
int nt_current_id_get(void);
void nt_dimensions_get(HuxT_Bbox *bbox_ptr);
void nt_current_org_get(HuxT_Point *point);
HuxT_Dbox **nt_palette_ptr_get(void);
void nt_coord_trans_hux_to_loc(NtT_Model *model_ptr, int parent_id, HuxT_Point *vpptr,
                               double *coord_ptr);
void nt_coord_trans_loc_to_hux(NtT_Model *model_ptr, int parent_id, double *coord_ptr,
                               HuxT_Point *vpptr);
void nt_width_trans(NtT_Model *model_ptr, int id, double *ratio);
void nt_height_trans(NtT_Model *model_ptr, int id, double *ratio);
void nt_annot_subnet_data_get(NtT_Model *model_ptr, int parent_id, NtT_Subnet_Data *snd_ptr);
AnnotT_Obj *nt_annot_obj_find(NtT_Model *ntmptr, HuxT_Point *vpptr);
AnnotT_Obj *nt_annot_obj_mark_find(NtT_Model *ntmptr, HuxT_Point *vpptr, int *sel_hn_pptr);
void nt_annot_selected_copy(KelT_Ll_Desc *obj_set);
void nt_annot_coords_to_hux(AnnotT_Obj *aobjptr);
void nt_annot_coords_to_loc(NtT_Model *model_ptr, AnnotT_Obj *aobjptr);
void nt_editor_annot_coords_to_loc(AnnotT_Obj *aobjptr);
void nt_annot_boundingbox_update(double *move_extents_ptr, AnnotT_Obj *aobjptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_H */
