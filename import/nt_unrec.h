/*
** The Unrecognized Traffic Assistant of the network import, inside the
** library: the traffic sources that an import could not match to a node,
** grouped by archive or by subnet, beside a tree of the network; the user
** (or the automatic assignment) gives each source to a node, which takes
** the source's name as an alias and records it in the project's alias
** script, so that the next import recognises it.  Nothing here is
** exported; the traffic import opens the assistant through
** Nt_Unrec_Sources_Browser.
**
** Ownership: the assistant owns the unrecognised-source description from
** its creation and destroys it with itself; the edge device list and the
** network model stay the caller's (the project's).
*/
#ifndef NT_UNREC_H
#define NT_UNREC_H

#include <string>
#include <vector>

#include "dro.h"
#include "hux.h"
#include "kel.h"
#include "nettree.h"
#include "nt_import_int.h"
#include "traf.h"
#include "yarutl.h"

class Nt_Unrec_Dbox_State;
class Nt_Unrec_Site_State;
class Nt_Unrec_Site_Edge;

/* Opens the assistant on the description (which it takes over: destroyed
** with the assistant, or at once when the assistant cannot be made), the
** project's edge devices, the network and the edge device browser's
** cancel procedure (null from the automatic import).  The assistant, or
** null when its dialog could not be made.  It lives until it is closed;
** the caller keeps the result only to drive an automatic assignment. */
Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *edge_devices_ptr,
                                              NtT_Model *nt_model_ptr,
                                              NtT_Edge_Devices_Cancel_Proc cancel_proc);

/* The first pass of the automatic traffic import: every source assigned
** without a question (auto_assign_traffic(Auto-Assign, 0)), then the
** dialog hidden and the assistant deleted.  Null does nothing. */
void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *unrec_ptr);

/* ========================================================================
** One node of the source tree: a group (an archive's or a subnet's) or one
** of its sources.  The tree node's state is the object, destroyed with the
** node.
*/
class Nt_Unrec_Source_State {
public:
    enum Node_Type { Subnet_Source = 1, Archive_Source = 2, Subnet_Group = 3, Archive_Group = 4 };
    /* A node of that kind and name, sharing the group's hint list (not
    ** owned); its tree node is made here, its state this object. */
    Nt_Unrec_Source_State(Node_Type kind, const char *name, KelT_Textlist *hints);
    ~Nt_Unrec_Source_State();
    Nt_Unrec_Source_State(const Nt_Unrec_Source_State &) = delete;
    Nt_Unrec_Source_State &operator=(const Nt_Unrec_Source_State &) = delete;
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *record);

    HuxT_Tree_Node *get_tree_node() const { return tree_node_; }
    Node_Type get_kind() const { return kind_; }
    bool is_container() const { return kind_ == Subnet_Group || kind_ == Archive_Group; }
    bool is_source() const { return !is_container(); }
    bool is_selected() const { return selected_; }
    /* Stores the flag and shows the selected or unselected icon. */
    void set_selected(bool flag);
    const char *get_name() const { return name_; }
    bool never_had_hints() const { return never_had_hints_; }
    KelT_Textlist *get_hints() const { return hints_; }
    /* Appends the text to the hint list unless it holds it. */
    void add_hint(const char *text);
    int num_hints() const { return hints_ ? Kel_Textlist_Count(hints_) : 0; }
    /* The n-th hint into text (size bytes); "" out of range. */
    void get_hint_n(int n, char *text, size_t size) const;
    /* The selected sources of a group (containers only). */
    void add_selected_child(Nt_Unrec_Source_State *child);
    void remove_selected_child(Nt_Unrec_Source_State *child);
    void unselect_all_children();
    int num_selected_children() const;

    /* The state of a node of the source tree, or null. */
    static Nt_Unrec_Source_State *of(HuxT_Tree_Node *node);

private:
    HuxT_Tree_Node *tree_node_ = nullptr;
    Node_Type kind_;
    HuxT_Icon *unselected_icon_ = nullptr;
    HuxT_Icon *selected_icon_ = nullptr;
    bool selected_ = false;
    KelT_Textlist *hints_; /* the group's */
    char *name_ = nullptr; /* own copy */
    KelT_Ll_Desc *selected_children_ = nullptr; /* Nt_Unrec_Source_State * */
    bool never_had_hints_;

    static void left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void destroy_proc(void *state);
};

/* ========================================================================
** One site of the network tree (a subnet with its children, or a node): a
** row of the marked network tree, its mark the hint ("%s <---").  A
** subnet's children are made with it, subnets first, then nodes; none is
** attached until the tree is filtered.
*/
class Nt_Unrec_Site_State : public NtrT_Row {
public:
    /* The row of the site under parent (null for the top), its children
    ** from the site tree; names and icons are read through texts, one
    ** record for the whole build. */
    Nt_Unrec_Site_State(Nt_Unrec_Site_State *parent, NtT_Site *site, NtT_Model *model,
                        NtT_Site_Tree *tree, int current_subnet, NtrT_Site_Texts *texts);
    /* Detaches and deletes the children; destroys its own node unless it
    ** is attached (then the tree holds it). */
    ~Nt_Unrec_Site_State();
    Nt_Unrec_Site_State(const Nt_Unrec_Site_State &) = delete;
    Nt_Unrec_Site_State &operator=(const Nt_Unrec_Site_State &) = delete;
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *record);

    HuxT_Tree_Node *get_tree_node() const { return node; }
    bool site_is_node() const { return node_flag_; }
    NtT_Site *site_get() const { return site_; }
    const char *name_get() const { return name_; }
    bool is_hinted() const { return marked; }
    Nt_Unrec_Site_State *parent_get() const { return static_cast<Nt_Unrec_Site_State *>(parent); }
    int num_children() const { return child_count; }
    Nt_Unrec_Site_State *child_get(int n) const {
        return n >= 0 && n < child_count ? static_cast<Nt_Unrec_Site_State *>(children[n]) : nullptr;
    }
    /* The child of that name (exact), or null. */
    Nt_Unrec_Site_State *child_find(const char *name) const;

    /* Puts the node under the parent node in the tree's order, or takes
    ** it off; nothing when the flag is already the value. */
    void set_attached(bool value, HuxT_Tree_Node *parent_node);
    /* Attaches the subtree's rows again (only the hinted ones and the
    ** subnets leading to them when just_show_hinted): whether it holds a
    ** hinted site. */
    bool filter_tree(bool just_show_hinted);
    /* The hint mark, with recurse counted in the subnets above. */
    void make_hinted(bool recurse);
    void make_not_hinted(bool recurse);
    /* Unmarks every row below and this one. */
    void make_children_unhinted(bool recurse);
    /* The names from below the top subnet down to this site, joined by
    ** "." (the form of hints); "" for the top. */
    std::string get_hname() const;

    static Nt_Unrec_Site_State *of(HuxT_Tree_Node *node);
    /* Nodes before subnets, then the texts without regard to case. */
    static int order_nodes(HuxT_Tree_Node *a, HuxT_Tree_Node *b);
    static void left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void right_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void double_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static const NtrT_Row_Ops ops;

private:
    NtT_Site *site_;
    char name_[512];
    bool node_flag_;
    /* A hint names this very site (for a subnet, a name cut short): its
    ** mark stands whatever its children's are. */
    bool self_hinted_ = false;
    friend void nt_unrec_rows_unmark(NtrT_Row *row);
    static void relabel(NtrT_Row *row);
    static void destroy(NtrT_Row *row);
};

/* ========================================================================
** The assistant
*/
class Nt_Unrec_Dbox_State {
public:
    Nt_Unrec_Dbox_State(TrafT_Unrec_Srcs_Desc *unrec_src_dptr, Nt_Edge_Device_Array *edge_devices_ptr,
                        NtT_Model *nt_model_ptr, NtT_Edge_Devices_Cancel_Proc cancel_proc);
    /* Frees the selection list (not its nodes), the network tree's states,
    ** the description and the dialog with its source tree. */
    ~Nt_Unrec_Dbox_State();
    Nt_Unrec_Dbox_State(const Nt_Unrec_Dbox_State &) = delete;
    Nt_Unrec_Dbox_State &operator=(const Nt_Unrec_Dbox_State &) = delete;
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *record);

    /* The constructor made the dialog and its controls. */
    bool is_ok() const { return built_; }
    HuxT_Dbox *dbox_get() const { return dbox_; }
    HuxT_Control *archive_tree_get() const { return source_tree_; }
    HuxT_Control *network_tree_get() const { return network_tree_; }
    NtT_Model *model_get() const { return model_; }
    Nt_Edge_Device_Array *edge_devices_get() const { return edge_devices_; }
    Nt_Unrec_Site_State *selected_site_get() const { return selected_site_; }
    /* The assistant of a dialog or control of its, or null. */
    static Nt_Unrec_Dbox_State *of(HuxT_Dbox *dbox);

    /* Assigns every remaining source: those of groups with hints to a
    ** hinted site drawn at random, then (after asking when interactive is
    ** 1) those of groups without to the edge devices drawn by weight. */
    void auto_assign_traffic(HuxT_Control *ctl_ptr, int interactive);
    /* Assigns every remaining source to an edge device drawn by weight and
    ** writes the assignments to the scenario's import log. */
    void do_assign_edges();
    /* Makes the site (a node's, else none) the selected site. */
    void set_selected_node(Nt_Unrec_Site_State *site_ptr, int update_ctls);
    /* Gives every source of the selection to the selected site. */
    void assign_sources(int update_ctls);
    /* Opens the network tree along the dot-separated name and selects the
    ** deepest site it reaches: its tree node, or null when not even the
    ** first part names a child of the top. */
    HuxT_Tree_Node *open_and_select_site(const char *hname_str);
    /* Marks the sites the selection's hints name ("Suggestions"). */
    void show_hints();
    void update_button_ctls();
    void add_source_to_selection(HuxT_Tree_Node *node);
    void remove_source_from_selection(HuxT_Tree_Node *node);
    int selection_count() const { return Kel_Ll_Count(selection_); }
    void set_user_message(const char *msg);
    /* The message area's text, its lines joined by "\n". */
    std::string user_message_get() const;
    /* Selects or unselects a node of the source tree as the user's click
    ** does (a group with all its sources). */
    void handle_source_node_selection(HuxT_Tree_Node *node);
    /* The number of groups left in the source tree. */
    int num_groups() const;
    /* The dialog is going by another way (its frame, the host): the
    ** assistant goes with it and leaves the dialog to the toolkit. */
    void dbox_forget();

private:
    friend class Nt_Unrec_Site_Edge;
    bool build();
    void network_tree_build(NtT_Model *model);
    void assign_alias_to_selected_node(const char *alias_str);
    void remove_source_node(HuxT_Tree_Node *node);
    void apply_alias_sets();
    void prune_aliases(const KelT_Ll_Desc *applied);
    HuxT_Tree_Node *find_source_alias(const char *alias);
    void refresh();
    void close_request();
    void destroy_dbox();
    int group_source_count(HuxT_Tree_Node *group) const;

    static int suggest_cb(HuxT_Control *ctl);
    static int assign_cb(HuxT_Control *ctl);
    static int filter_hinted_handler(HuxT_Control *ctl);
    static int ok_cb(HuxT_Control *ctl);
    static int refresh_cb(HuxT_Control *ctl);
    static int auto_cb(HuxT_Control *ctl);
    static int edge_devices_cb(HuxT_Control *ctl);
    static int apply_aliases_cb(HuxT_Control *ctl);
    static int remaining_prompt_cb(HuxT_Dbox *prompt, void *state);
    static int reimport_prompt_cb(HuxT_Dbox *prompt, void *state);
    static void alias_op_destroy_cb(void *state);
    static void alias_op_ok_cb(void *state);
    static void alias_op_cancel_cb(void *state);

    bool built_ = false;
    HuxT_Dbox *dbox_ = nullptr;
    NtT_Model *model_;
    Nt_Edge_Device_Array *edge_devices_;
    HuxT_Control *network_tree_ = nullptr; /* "v_network" */
    HuxT_Control *source_tree_ = nullptr;  /* "v_traffic" */
    HuxT_Control *assign_button_ = nullptr;
    HuxT_Control *apply_aliases_button_ = nullptr; /* null when not made */
    HuxT_Control *suggest_button_ = nullptr;
    HuxT_Control *msg_area_ = nullptr;
    int only_recommended_ = 0;
    Nt_Unrec_Site_State *selected_site_ = nullptr; /* a node's, or null */
    Nt_Unrec_Site_State *root_site_ = nullptr;
    TrafT_Unrec_Srcs_Desc *desc_; /* owned */
    KelT_Ll_Desc *selection_ = nullptr; /* HuxT_Tree_Node * of sources */
    NtT_Edge_Devices_Cancel_Proc cancel_proc_;
    DroT_Script *alias_script_ = nullptr; /* the project's */
    KelT_Textlist *chosen_sets_ = nullptr;
    KelT_Textlist *third_sets_ = nullptr;
    KelT_Textlist *available_sets_ = nullptr;
    Nt_Unrec_Site_Edge *site_edge_ = nullptr; /* the open question, deleted with the assistant */
};

/* ========================================================================
** The automatic assignment's pieces (also used by the tests)
*/

/* One edge device assignment of a pass: the source's path in the source
** tree and the device's name below the top subnet, both own copies. */
class Nt_Unrec_Src_Mapping {
public:
    Nt_Unrec_Src_Mapping(const char *src, const char *dest) : src_(src), dest_(dest) {}
    const char *get_src() const { return src_.c_str(); }
    const char *get_dest() const { return dest_.c_str(); }

private:
    std::string src_;
    std::string dest_;
};

/* The name an edge device's node has below the top subnet: the device
** name less the top subnet's name and its dot when it starts with them
** (the form "top.sub.node"), else the whole name (already below the top). */
std::string nt_unrec_device_name_below_top(const char *device_name, const char *top_name);
/* Appends a mapping of the source node (its path, the node texts joined
** by ".") to the device's name below the top subnet. */
void nt_unrec_srcs_auto_assign_mapping_store(KelT_Ll_Desc *map_table_lptr, HuxT_Tree_Node *source_ptr,
                                             const char *dest_str);
/* Writes the mappings to the current scenario's import log, grouped by
** device in the system's sorted order, sources sorted within; the list is
** left as it was (the caller deletes the mappings). */
void nt_unrec_srcs_auto_assign_mappings_summary_log(KelT_Ll_Desc *map_table_lptr);
/* Appends one line to the log, or with none to the current scenario's:
** 1, or -1 after an error print. */
int nt_unrec_srcs_import_message_log_or_error_report(const NtT_Import_Log_State *imp_log_state_ptr,
                                                     const char *str);

/* The "Assign Without Suggestions" dialog: asks whether the sources left
** without suggestions go to the edge devices.  Yes and No delete it. */
class Nt_Unrec_Site_Edge {
public:
    Nt_Unrec_Site_Edge(const HuxT_Point *vp_ptr, Nt_Unrec_Dbox_State *dbox_state_ptr,
                       NtT_Edge_Devices_Cancel_Proc cancel_proc);
    ~Nt_Unrec_Site_Edge();
    Nt_Unrec_Site_Edge(const Nt_Unrec_Site_Edge &) = delete;
    Nt_Unrec_Site_Edge &operator=(const Nt_Unrec_Site_Edge &) = delete;
    HuxT_Dbox *dbox_get() const { return dbox_; }

    static int yes_cb(HuxT_Control *ctl);
    static int no_cb(HuxT_Control *ctl);
    static int devices_cb(HuxT_Control *ctl);
    static void devices_changed(void *s_ptr, Nt_Edge_Device_Array &edge_array);

private:
    static Nt_Unrec_Site_Edge *of(HuxT_Control *ctl);
    static int dbox_destroy_proc(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
    HuxT_Dbox *dbox_ = nullptr;
    HuxT_Control *yes_ = nullptr;
    HuxT_Control *msg_ = nullptr;
    Nt_Unrec_Dbox_State *assistant_;
    NtT_Edge_Devices_Cancel_Proc cancel_proc_;
};

#endif /* NT_UNREC_H */
