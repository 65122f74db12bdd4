/*
** The network editor's links part: link creation along a drawn path, the
** transceiver candidates of link ends and their choice, the link
** consistency check with its messages, and the Check Links command.
**
** Internal to the library (included from nt_int.h); every name has C
** linkage.  Operations that take no model act on the installed one
** (NtI_Model_Ptr).
*/
#ifndef NT_LINKS_H
#define NT_LINKS_H

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Link creation
*/
/* The link whose path is being drawn or redefined (the validators write
** its end data), the toolkit's path record of the path input. */
extern NtT_Link *NtI_Current_Link_Ptr;
extern HuxT_Path NtI_Link_Path;

/* Starts the link tool: 1 when the path input was started, -1 when the
** link could not be made (its record is released). */
int nt_link_create(int link_type, AttrT_Def *attr_def_array, int attr_count,
                   HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid,
                   const char *model_name, int color, const char *doc_file, const char *tooltip,
                   HuxT_Dbox *palette_dbox);
/* The tool as the palette starts it for a link kind (0..3), with the
** kind's definitions, colour and validators; 1 or -1. */
int nt_link_create_kind(int link_type, const char *model_name, const char *doc_file,
                        const char *tooltip, HuxT_Dbox *palette_dbox);

/* End validators of the path input (codes: 1 accept, 0 intermediate point
** or nothing to take, -1 refuse, 2 end the tool). */
int nt_ptsimp_src_valid(HuxT_Point *vpptr);
int nt_ptsimp_dest_valid(HuxT_Point *vpptr);
int nt_ptdup_src_valid(HuxT_Point *vpptr);
int nt_ptdup_dest_valid(HuxT_Point *vpptr);
int nt_bus_src_valid(HuxT_Point *vpptr);
int nt_bus_dest_valid(HuxT_Point *vpptr);
int nt_tap_src_valid(HuxT_Point *vpptr);
int nt_tap_dest_valid(HuxT_Point *vpptr);

/* Completion of the path input, for a new link and for a redefined path. */
void nt_link_create_path(HuxT_Path *pathptr);
/* Starts the tool again for the same kind when create mode is on and no
** path is being redefined. */
void nt_link_create_restart(void);
/* Moves the tap's first path point onto its bus segment (end data
** link_seg); later points lined up with the old first point move along. */
void nt_bus_tap_segment_project(NtT_Link *bus_lk_ptr, NtT_Link *tap_lk_ptr);

/* ------------------------------------------------------------------------
** Transceiver candidates
*/
/* The two ends of one transceiver choice. */
typedef struct NtT_Site_Set {
    int site_a_id; /* -1 for none */
    int site_b_id;
    char prefix_a[3072];
    char prefix_b[3072];
    int options; /* bit 1: candidates must be free */
} NtT_Site_Set;

/* 1 while a list is sorted with pairs first. */
extern int NtI_Sort_Pairs_At_Head;

/* Fills obj_lptr (emptied first; its old objects freed) with the sorted
** transceiver objects of kind modtype of the node; option bit 4: pairs
** first. */
void nt_site_get_trx_list(int site_id, KelT_Ll_Desc *obj_lptr, int modtype, int options);
/* A new list filled as above, or null when memory runs out. */
KelT_Ll_Desc *nt_site_build_trx_list(NtT_Site *site, int mod_type, int pairs_at_head);
/* Appends the node's transceiver objects of trx_type when list holds
** fewer than max entries; a subnet is an internal error. */
void nt_trx_list_build(int site_id, int trx_type, KelT_Ll_Desc *list, int max, int option);
/* Frees a list of levels (each a list of NtT_Trx_Object, freed with its
** objects) and a candidate list (its cells only); either may be null. */
void nt_trx_lists_list_dealloc(KelT_Ll_Desc *list_lptr, KelT_Ll_Desc *cand_lptr);
void nt_site_set_data_install(NtT_Site_Set *site_set_ptr, int site_a, int site_b,
                              const char *prefix_a, const char *prefix_b, int options);
/* The same for two sites in hand (empty prefixes: each end's prefix is its
** node's name), sparing the look-ups by id of a caller that has them. */
void nt_site_set_sites_install(NtT_Site_Set *site_set_ptr, NtT_Site *site_a, NtT_Site *site_b,
                               int options);
/* 1 when a link of the model names module trx_name of the site (directly
** or through the subnets enclosing it), else 0. */
int nt_trx_used(int site_id, const char *trx_name);
/* Qualified names of the free transceivers of a link end (a node, or every
** node below a subnet). */
void nt_trx_name_list_build(int root_site_id, int site_id, const char *site_prefix, int trx_type,
                            KelT_Textlist *trx_name_lptr, int max, int option);
void nt_trx_name_add(KelT_Textlist *trx_name_lptr, const char *trx0_base_name, int site_id,
                     const char *site_prefix, const char *site_name);
/* "%s.%s.%s" (prefix, site, module), or "%s.%s" without a prefix, into
** trx_name (OBJC_TEXT_SIZE). */
void nt_build_trx_name(char *trx_name, const char *trx_base_name, const char *site_prefix,
                       const char *site_name);

/* Acceptance procedures of Kel_Ll_Build_List (state: the site set). */
int nt_ptsimp_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr);
int nt_ptdup_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr);
int nt_bustap_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr);
int nt_bustap_single_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr);
int nt_trxs_available(KelT_Ll_Desc *cand_lptr, NtT_Site_Set *site_set_ptr, int options);
int nt_link_compat(KelT_Ll_Desc *cand_lptr);
int nt_count_cand_lptr_trxs(KelT_Ll_Desc *cand_lptr, int num_trxs, int ptsimp);
/* The candidate's head and channel objects (by position), or null; the
** caller destroys the list (Kel_Ll_Destroy). */
KelT_Ll_Desc *nt_build_chanobjs_lptr(KelT_Ll_Desc *cand_lptr, int num_trxs, int ptsimp);
/* Module names by role, a new text list (the caller's), or null:
** (transmitter a, receiver a, transmitter b, receiver b), and
** (transmitter, receiver). */
KelT_Textlist *nt_ptdup_build_name_lptr(KelT_Ll_Desc *cand_lptr);
KelT_Textlist *nt_bustap_build_name_lptr(KelT_Ll_Desc *cand_lptr);
/* Order of two transceiver objects for Kel_Ll_Sort. */
int nt_hierarchy_sort(const void *trx0_ptr, const void *trx1_ptr);
/* Diagnostic prints to standard output. */
void nt_trx_object_print(const NtT_Trx_Object *trx_obj_ptr);
void nt_trx_object_list_print(const KelT_Ll_Desc *obj_lptr);
void nt_trx_object_list_list_print(const KelT_Ll_Desc *list_lptr);

/* ------------------------------------------------------------------------
** Transceiver assignment
*/
typedef int (*NtT_End_Setter)(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                              const char *prefix_b, int *setter_options);

/* State of the node selection dialog. */
typedef struct NtT_Trx_Node_Dbox_State {
    NtT_Link *link;
    int site_a_id;
    int site_b_id;
    NtT_End_Setter setter;
    int *setter_options;    /* a copy made for the dialog */
    KelT_Textlist *names_a; /* null unless end a is a subnet */
    KelT_Textlist *names_b;
    int options;      /* bit 1: restart the link tool */
    int link_id;      /* the link, looked up again when the dialog acts */
    NtT_Model *model; /* the model the link belongs to */
} NtT_Trx_Node_Dbox_State;

int nt_ptsimp_trx_set(NtT_Link *link_ptr);
int nt_ptdup_trx_set(NtT_Link *link_ptr);
int nt_bustap_trx_set(NtT_Link *link_ptr);
int nt_ptsimp_node_trx_set(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                           const char *prefix_b, int *setter_options);
int nt_ptdup_node_trx_set(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                          const char *prefix_b, int *setter_options);
int nt_bustap_node_trx_set(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                           const char *prefix_b, int *setter_options);
int nt_ptsimp_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, KelT_Ll_Desc *list_lptr,
                           NtT_Site_Set *site_set_ptr);
int nt_ptdup_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, KelT_Ll_Desc *list_lptr,
                          NtT_Site_Set *site_set_ptr);
/* The two halves of the point-to-point setters above (duplex 1 for
** nt_ptdup_link_trx_set, 0 for nt_ptsimp_link_trx_set), for a caller that
** may know the answer of a search without running it.  The search appends
** the link's attribute object to cand_lptr and extends it with the chosen
** entries of the levels in list_lptr: 1 when it found them, else -1.  The
** assignment takes the chosen entries after the attribute object (found
** 1) or sets the ends' ".NONE" (found otherwise): found when it is 1,
** else -1. */
int nt_pt_link_trx_search(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, KelT_Ll_Desc *list_lptr,
                          NtT_Site_Set *site_set_ptr, int duplex);
int nt_pt_link_trx_found_assign(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, int found,
                                NtT_Site_Set *site_set_ptr, int duplex);
int nt_link_trx_assign(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, const char *atr0_name,
                       const char *attr1_name, const char *site_prefix);
void nt_link_pkfmt_gen_DS_init(NtT_Link *link_ptr);
int nt_link_trx_choose_prompt(NtT_Link *link_ptr, int options);
void nt_link_trx_nodes_choose(NtT_Link *link_ptr, const char *label_a, const char *label_b,
                              int site_a, int site_b, NtT_End_Setter setter, int setter_options,
                              int options);
void nt_link_trx_node_dbox_open(NtT_Link *link_ptr, int a_is_subnet, int site_a,
                                const char *label_a, const char *subnet_a_name, int b_is_subnet,
                                int site_b, const char *label_b, const char *subnet_b_name,
                                NtT_End_Setter setter, int *setter_options, int options);
int nt_link_trx_node_dbox_ok_proc(HuxT_Control *ctl_ptr);
int nt_link_trx_node_dbox_cancel_proc(HuxT_Control *ctl_ptr);
int nt_link_trx_node_dbox_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *ev_ptr);
/* The link's close hook while its node selection dialog is open. */
void nt_link_trx_link_delete(NtT_Link *link);
void nt_link_trx_rechoose(NtT_Link *link_ptr, int options);
int nt_link_node_attached(NtT_Link *link_ptr, NtT_Site *site_ptr);
/* The site's name below the subnet (dotted, outermost first) in a static
** area of 512 characters overwritten by each call, or null. */
const char *nt_site_hname_get(NtT_Site *site_ptr, int subnet_id);

/* ------------------------------------------------------------------------
** Link consistency
*/
/* What one transceiver brings to a check. */
typedef struct NtT_Trx_Info {
    ObjT_Attr_Value data_rate;      /* dval; -4e100 unspecified; flag 1 promoted */
    ObjT_Attr_Value packet_formats; /* aspec: the text list of format names */
} NtT_Trx_Info;

/* Where a rule operation writes its messages.  With report 0 nothing is
** written and only the result counts. */
typedef struct NtT_Link_Cons_Report {
    int report;
    NtT_Link *link;        /* receives the messages */
    const char *link_name; /* the name the messages use */
    const char *tx_name;   /* simplex and bus forms: transmitter name;
                              single-transceiver form: the transceiver */
    const char *rx_name;
} NtT_Link_Cons_Report;

/* Error kind bits of the message blocks. */
enum {
    NtC_Lce_Bus = 0x001,
    NtC_Lce_No_Tx = 0x002,
    NtC_Lce_No_Rx = 0x004,
    NtC_Lce_Pt_No_Rate = 0x008,
    NtC_Lce_Bus_No_Rate = 0x010,
    NtC_Lce_Tx_Rx = 0x020,
    NtC_Lce_Trx_Link = 0x040,
    NtC_Lce_Pkfmt = 0x080,
    NtC_Lce_Rate = 0x100,
    NtC_Lce_Link_Model = 0x200,
    NtC_Lce_Node_Model = 0x400,
    NtC_Lce_Same_Node = 0x800
};

void nt_link_consistency_check(NtT_Model *model, NtT_Link *link);
void nt_ptsimp_link_consistency_check(NtT_Model *model, NtT_Link *link);
void nt_ptdup_link_consistency_check(NtT_Model *model, NtT_Link *link);
void nt_bustap_link_consistency_check(NtT_Model *model, NtT_Link *link);
int nt_ptsimp_link_consistency_alg(const ObjT_Attr_Value *tx_rate, const ObjT_Attr_Value *tx_pf,
                                   const ObjT_Attr_Value *rx_rate, const ObjT_Attr_Value *rx_pf,
                                   const ObjT_Attr_Value *link_rate, const ObjT_Attr_Value *link_pf,
                                   NtT_Link_Cons_Report *report, int kind_base);
int nt_ptdup_link_consistency_alg(const char *txa_name, const ObjT_Attr_Value *txa_rate,
                                  const ObjT_Attr_Value *txa_pf, const char *rxa_name,
                                  const ObjT_Attr_Value *rxa_rate, const ObjT_Attr_Value *rxa_pf,
                                  const char *txb_name, const ObjT_Attr_Value *txb_rate,
                                  const ObjT_Attr_Value *txb_pf, const char *rxb_name,
                                  const ObjT_Attr_Value *rxb_rate, const ObjT_Attr_Value *rxb_pf,
                                  const ObjT_Attr_Value *link_rate, const ObjT_Attr_Value *link_pf,
                                  NtT_Link_Cons_Report *report);
int nt_bustap_link_consistency_alg(const char *tx_name, const ObjT_Attr_Value *tx_rate,
                                   const ObjT_Attr_Value *tx_pf, const char *rx_name,
                                   const ObjT_Attr_Value *rx_rate, const ObjT_Attr_Value *rx_pf,
                                   const ObjT_Attr_Value *bus_rate, const ObjT_Attr_Value *bus_pf,
                                   NtT_Link_Cons_Report *report, int kind_base);
int nt_bustap_single_trx_link_consistency_alg(const ObjT_Attr_Value *trx_rate,
                                              const ObjT_Attr_Value *trx_pf,
                                              const ObjT_Attr_Value *bus_rate,
                                              const ObjT_Attr_Value *bus_pf,
                                              NtT_Link_Cons_Report *report, int module_kind);
/* The common formats of two lists ("all formatted" stands for every
** formatted one; "unformatted" only when both hold it): a new text list,
** or null when none is common. */
KelT_Textlist *nt_packet_formats_intersect(const KelT_Textlist *list_a,
                                           const KelT_Textlist *list_b);
void nt_trx_info_init(NtT_Trx_Info *info);
void nt_trx_info_reset(NtT_Trx_Info *info);
/* 0 found, -1 path or module not found, -2 node model unreadable, -3 a
** promoted value could not be resolved. */
int nt_trx_info_get(NtT_Model *model, NtT_Site *site, const char *trx_path, int module_kind,
                    NtT_Trx_Info *info);
/* Walks from a subnet down the dotted path (both updated in place; path
** holds at least OBJC_TEXT_SIZE bytes); the levels descended, or -1. */
int nt_find_site(NtT_Model *model, NtT_Site **site, char *path);
int nt_trx_promoted_values_get(NtT_Site *node_site, const char *module_name, NtT_Trx_Info *info);
void nt_link_trxs_deselect(NtT_Link *link);

/* Message blocks of the error text. */
int nt_link_cons_error_print(NtT_Link *link, const char *link_name, const char *tx_name,
                             const char *rx_name, const ObjT_Attr_Value *link_value,
                             const ObjT_Attr_Value *tx_value, const ObjT_Attr_Value *rx_value,
                             int kind);
void nt_link_cons_pf_error_print(const KelT_Textlist *format_list, KelT_Textlist *text_list,
                                 const char *label);
int nt_site_model_missing_error_print(NtT_Model *model, NtT_Site *site, const char *link_name,
                                      NtT_Link *link);

/* ------------------------------------------------------------------------
** Check Links
*/
int nt_link_cons_ok_op(HuxT_Control *control);
int nt_link_cons_cancel_op(HuxT_Control *control);
int nt_link_cons_radio_select_op(HuxT_Control *control);
int nt_link_cons_draw_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
/* The whole-model check with its progress bar and result message; the
** number of incorrect links. */
int nt_model_link_consistency_check(NtT_Model *model);
void nt_selected_links_trx_choose(NtT_Model *model);
/* Opens the incorrect-link dialog of the link (one more each call). */
void nt_link_consistency_message_display(NtT_Link *link);
int nt_link_cons_dbox_close(HuxT_Control *control);
int nt_link_cons_dbox_clear(HuxT_Control *control);
int nt_link_cons_dbox_clear_all(HuxT_Control *control);
void nt_model_link_consistency_clear(NtT_Model *model);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_LINKS_H */
