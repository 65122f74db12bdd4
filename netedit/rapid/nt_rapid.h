/*
** Rapid configuration of the network editor: the package around the
** generators (its top dialog, the seed dialog, the default values), the
** static descriptions of its nine dialogs with their layout and field
** readers, the model selection and model popups, the generators of the
** seven topologies and the creation of their nodes and links.  Internal to
** the library; nt_rapid_top and nt_rapid_dboxes_destroy are published in
** nt.h.
*/
#ifndef NT_RAPID_H
#define NT_RAPID_H

#include "nt_int.h"

#ifdef __cplusplus
extern "C" {
#endif

#define NTC_RAPID_PACKAGE "Rapid Configuration"
#define NTC_RAPID_HELP_CARD "rapid_configuration"
#define NTC_RAPID_FIELD_BUFFER 1024
/* The full turn of the circle placements, as the generators write it. */
#define NTC_RAPID_TURN 6.2831853

/* ------------------------------------------------------------------------
** Dialog descriptions (nt_rapid_dbox)
*/
typedef int (*NtT_Rapid_Draw_Proc)(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
typedef KelT_Textlist *(*NtT_Rapid_Items_Proc)(void);

typedef struct NtT_Rapid_Template_Button {
    const char *name;
    HuxT_Bbox *bounds;
    const char *label;
    HuxT_Ctl_Proc proc;
    const char *help_text;
    const char *help_action;
} NtT_Rapid_Template_Button;

typedef struct NtT_Rapid_Template_Label {
    const char *name;
    HuxT_Bbox *bounds;
    int style;
    const char *text;
} NtT_Rapid_Template_Label;

typedef struct NtT_Rapid_Template_Field {
    const char *name;
    HuxT_Bbox *bounds;
    const char *initial;
} NtT_Rapid_Template_Field;

typedef struct NtT_Rapid_Template_Checkbox {
    const char *name;
    HuxT_Bbox *bounds;
    int style;
    const char *label;
    HuxT_Ctl_Proc proc;
    const char *help_text;
    const char *help_action;
} NtT_Rapid_Template_Checkbox;

typedef struct NtT_Rapid_Template_Popup_Enum {
    const char *name;
    HuxT_Bbox *bounds;
    NtT_Rapid_Items_Proc items_proc;
    const char *help_text;
    const char *help_action;
} NtT_Rapid_Template_Popup_Enum;

typedef struct NtT_Rapid_Template_Popup_Mft {
    const char *name;
    HuxT_Bbox *bounds;
    const char *initial;
    int model_kind;
    int derived_kind;
    int subtype;
    HuxT_Ctl_Proc proc;
    const char *help_text;
    const char *help_action;
} NtT_Rapid_Template_Popup_Mft;

typedef struct NtT_Rapid_Template_Dbox {
    const char *title;
    NtT_Rapid_Template_Button *buttons;
    NtT_Rapid_Template_Label *labels;
    NtT_Rapid_Template_Field *fields;
    NtT_Rapid_Template_Checkbox *checkboxes;
    NtT_Rapid_Template_Popup_Enum *popups;
    NtT_Rapid_Template_Popup_Mft *model_popups;
    int button_count;
    int label_count;
    int field_count;
    int checkbox_count;
    int popup_count;
    int model_popup_count;
    NtT_Rapid_Draw_Proc draw_proc;
    HuxT_Bbox bounds;
    int style;
    const char *help_card;
} NtT_Rapid_Template_Dbox;

extern NtT_Rapid_Template_Dbox NtI_Rapid_TOP_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Random_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Ring_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Star_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Bus_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Tree_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Full_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Rand_Dbox;
extern NtT_Rapid_Template_Dbox NtI_Rapid_Unco_Dbox;
/* The nine records in table order (top, seed, ring, star, bus, tree, full
** mesh, randomized mesh, unconnected). */
extern NtT_Rapid_Template_Dbox *const NtI_Rapid_Dbox_Table[9];
extern const char *const NtI_Rapid_Type_String_List[8];
/* The y of each topology dialog's two grooves, by table index (0 for the
** top and seed dialogs). */
extern int nti_rapid_grooves[9][2];

HuxT_Dbox *nt_rapid_dbox_create(NtT_Rapid_Template_Dbox *dbox_desc);
/* Lays out all nine records for the toolkit's character width. */
void nt_rapid_bounds_calc(void);
/* The bounds of the record's control of that name (of any kind), or null. */
HuxT_Bbox *nt_rapid_desc_bounds(NtT_Rapid_Template_Dbox *desc, const char *name);

/* The layout rules: each writes box from its reference r (or a top t), a
** width w or a right edge e. */
void nt_rapid_first_label(HuxT_Bbox *box, int t, int w);
void nt_rapid_below_label(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_below_label_short(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_below_label_size_short(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_right_label(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_left_label(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_above_label_short(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_right_field(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_right_field_wide(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_last_field(HuxT_Bbox *box, const HuxT_Bbox *r, int e);
void nt_rapid_left_field(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_below_popup(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_right_popup(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_last_button(HuxT_Bbox *box, int t, int e);
void nt_rapid_left_button(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_modify_keywords_button(HuxT_Bbox *box, const HuxT_Bbox *r);
void nt_rapid_below_ckbox(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_below_ckbox_indent(HuxT_Bbox *box, const HuxT_Bbox *r, int w);
void nt_rapid_right_ckbox(HuxT_Bbox *box, const HuxT_Bbox *r, int w);

/* Field readers: 1, or -1 after the message (with a title) when the text
** is not a number or does not fit the working buffer; the caller's value
** is written only on 1. */
int nt_rapid_popup_str_get(HuxT_Dbox *dp, const char *ctl_name, char *retval);
int nt_rapid_int_get(HuxT_Dbox *dp, const char *ctl_name, int *retval, const char *title);
int nt_rapid_double_get(HuxT_Dbox *dp, const char *ctl_name, double *retval, const char *title);
int nt_rapid_ckbox_get(HuxT_Dbox *dp, const char *ctl_name);
KelT_Textlist *nt_rapid_top_tl_proc(void);
KelT_Textlist *nt_rapid_link_type_tl_proc_none(void);

int nt_rapid_top_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_random_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_ring_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_star_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_bus_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_tree_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_full_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_rand_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);
int nt_rapid_unco_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *event);

/* ------------------------------------------------------------------------
** The package and its top dialog (nt_rapid)
*/
typedef void (*NtT_Rapid_Defaults_Proc)(HuxT_Dbox *dbox_ptr, NtT_Site *subnet_ptr);
void nt_rapid_init(void);
int nt_rapid_top_ok(HuxT_Control *ctl_ptr);
int nt_rapid_top_random(HuxT_Control *ctl_ptr);
int nt_rapid_top_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_random_ok(HuxT_Control *ctl_ptr);
int nt_rapid_random_generate(HuxT_Control *ctl_ptr);
int nt_rapid_random_cancel(HuxT_Control *ctl_ptr);
void nt_rapid_dbox_location_update(HuxT_Dbox *dbox_ptr, NtT_Rapid_Defaults_Proc default_set_proc);
void nt_rapid_circle_defaults_set(HuxT_Dbox *dbox_ptr, NtT_Site *subnet_ptr);
void nt_rapid_rect_defaults_set(HuxT_Dbox *dbox_ptr, NtT_Site *subnet_ptr);
void nt_rapid_tree_defaults_set(HuxT_Dbox *dbox_ptr, NtT_Site *subnet_ptr);
void nt_rapid_bus_defaults_set(HuxT_Dbox *dbox_ptr, NtT_Site *subnet_ptr);

/* ------------------------------------------------------------------------
** Model selection and model popups (nt_rapid_models)
*/
typedef struct NtT_Rapid_Select_State {
    char cml_name[256];
    int use_cml;
    NtT_Browser *browser;
    int keywords_changed;
    HuxT_Dbox *keyword_dbox; /* the keyword dialog open over browser, or null */
} NtT_Rapid_Select_State;

int nt_rapid_select_models(HuxT_Control *select_ctl_ptr);
int nt_rapid_select_models_dbox_keyword_sw(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_dbox_cml_sw(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_modify_keywords(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_modify_keywords_ok(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_ok(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_select_models_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *ev_ptr);
/* The query flags of a model popup's record, 0 for none. */
int nt_rapid_model_popup_flags(const NtT_Rapid_Template_Popup_Mft *desc);
void nt_rapid_dbox_rehash(void);
void nt_rapid_rehash(HuxT_Dbox *dp, NtT_Rapid_Template_Dbox *dbox_desc);
int nt_rapid_ring_link_model_select(HuxT_Control *the_ctl);
int nt_rapid_rand_link_model_select(HuxT_Control *the_ctl);
int nt_rapid_unco_node_model_select(HuxT_Control *the_ctl);
KelT_Textlist *nt_rapid_link_model_select_type_avail_tl(const char *link_mod_name);
KelT_Textlist *nt_rapid_node_model_select_type_avail_tl(const char *node_mod_name);
int nt_rapid_bus_horiz_select(HuxT_Control *the_ctl);
int nt_rapid_bus_vert_select(HuxT_Control *the_ctl);

/* ------------------------------------------------------------------------
** Generators (nt_rapid_topo)
*/
typedef struct NtT_Rapid_Site_Info {
    NtT_Site *site_ptr;
    int32_t conns_left;
    int32_t conns_made;
    double xpos;
    double ypos;
    KelT_Ll_Desc *tx_cand_lptr;
    KelT_Ll_Desc *rx_cand_lptr;
} NtT_Rapid_Site_Info;

int nt_rapid_ring_ok(HuxT_Control *ctl_ptr);
int nt_rapid_star_ok(HuxT_Control *ctl_ptr);
int nt_rapid_full_ok(HuxT_Control *ctl_ptr);
int nt_rapid_rand_ok(HuxT_Control *ctl_ptr);
int nt_rapid_bus_ok(HuxT_Control *ctl_ptr);
int nt_rapid_tree_ok(HuxT_Control *ctl_ptr);
int nt_rapid_unco_ok(HuxT_Control *ctl_ptr);
int nt_rapid_ring_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_star_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_full_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_rand_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_bus_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_tree_cancel(HuxT_Control *ctl_ptr);
int nt_rapid_unco_cancel(HuxT_Control *ctl_ptr);
double nt_rapid_tree_bounds_compute(int levels, double width);

/* ------------------------------------------------------------------------
** Node and link creation (nt_rapid_create)
*/
NtT_Site *nt_rapid_fixnode_create(const char *model_name, double xpos, double ypos,
                                  int32_t *name_index_ptr);
NtT_Site *nt_rapid_mobnode_create(const char *model_name, double xpos, double ypos,
                                  int32_t *name_index_ptr);
NtT_Site *nt_rapid_satnode_create(const char *model_name, double xpos, double ypos,
                                  int32_t *name_index_ptr);
NtT_Site *nt_rapid_node_copy_create(NtT_Site *orig_site_ptr, double xpos, double ypos,
                                    int32_t *name_index_ptr);
NtT_Link *nt_rapid_sptlink_create(NtT_Rapid_Site_Info *site1_ptr, NtT_Rapid_Site_Info *site2_ptr,
                                  const char *link_mod_name, int32_t *name_index_ptr);
NtT_Link *nt_rapid_dptlink_create(NtT_Rapid_Site_Info *site1_ptr, NtT_Rapid_Site_Info *site2_ptr,
                                  const char *link_mod_name, int32_t *name_index_ptr);
NtT_Link *nt_rapid_buslink_create(const char *link_mod_name, double x1, double y1, double x2,
                                  double y2, int32_t *name_index_ptr);
NtT_Link *nt_rapid_taplink_create(NtT_Site *site_ptr, NtT_Link *bus_ptr,
                                  const char *link_mod_name, double bus_x, double bus_y,
                                  double node_x, double node_y, int32_t *name_index_ptr);
NtT_Link *nt_rapid_pt_link_copy_create(NtT_Link *orig_link_ptr, NtT_Rapid_Site_Info *site1_ptr,
                                       NtT_Rapid_Site_Info *site2_ptr, int32_t *name_index_ptr);
NtT_Link *nt_rapid_tap_link_copy_create(NtT_Link *orig_link_ptr, NtT_Site *site_ptr,
                                        NtT_Link *bus_ptr, double bus_x, double bus_y,
                                        double node_x, double node_y, int32_t *name_index_ptr);
int nt_rapid_node_basic_init(NtT_Site *site_ptr, int site_type, const char *model_name,
                             AttrT_Def *attr_def_ptr, int count);
int nt_rapid_link_basic_init(NtT_Link *link_ptr, int link_type, const char *link_mod_name,
                             AttrT_Def *attr_def_ptr, int count);
void nt_rapid_node_variable_init(NtT_Site *site_ptr, double xpos, double ypos, const char *name);
void nt_rapid_pt_link_variable_init(NtT_Link *link_ptr, NtT_Rapid_Site_Info *site1_ptr,
                                    NtT_Rapid_Site_Info *site2_ptr, const char *name);
void nt_rapid_bus_link_variable_init(NtT_Link *link_ptr, const char *unused1, const char *unused2,
                                     double x1, double y1, double x2, double y2, const char *name);
void nt_rapid_tap_link_variable_init(NtT_Link *link_ptr, NtT_Site *site_ptr, NtT_Link *bus_ptr,
                                     double bus_x, double bus_y, double node_x, double node_y,
                                     const char *name);
/* What a run keeps between begin and end: the objects made, waiting for
** their drawing (end draws them in the order they were made with one flush
** of the drawing, when the environment draws: its draw state 1), and the
** transceiver candidates of the first node of each node model.  Outside a
** run each object is drawn when it is made. */
void nt_rapid_run_begin(void);
void nt_rapid_run_end(void);
/* Takes the transceivers a setter chose (the chosen list: the link's
** attribute object first) out of the candidate lists. */
void nt_rapid_trx_used_remove(KelT_Ll_Desc *cand_lptr, KelT_Ll_Desc *list_lptr);
void nt_rapid_trx_in_list_lptr_destroy(KelT_Ll_Desc *list_lptr, int list_num,
                                       const char *trx_name);
void nt_rapid_site_info_destroy(NtT_Rapid_Site_Info *site_info_array, int array_size);

#ifdef __cplusplus
}
#endif

#endif /* NT_RAPID_H */
