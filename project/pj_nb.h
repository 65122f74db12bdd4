/*
** The network browser and the traffic browser of a project window: the
** dialog's record, the rows of its source tree (the one class family of
** the traffic tools with virtual operations) and of its destination tree,
** over the marked network tree the network browsers share (nettree.h).
** Internal to the project editor; the traffic panel and the scaling
** dialog read the dialog's record and the destination rows.
*/
#ifndef PJ_NB_H
#define PJ_NB_H

#include <unordered_map>
#include <vector>

#include "nettree.h"
#include "pj_int.h"

class PjT_Nb_Src_Site_State;
class PjT_Nb_Dest_State;
class WytT_Data_List;

/* One per open browser (the dialog's state, Kel_Alloc_Memory). */
struct PjT_Nb_Dbox_State {
    HuxT_Dbox *dbox_ptr;
    HuxT_Control *network_tree_ptr;      /* "v_network" */
    bool traffic_ctls_made;              /* the traffic side's controls exist */
    HuxT_Control *traffic_label_ptr;     /* "l_traffic" */
    HuxT_Control *traffic_tree_ptr;      /* "v_traffic" */
    HuxT_Control *just_sources_ptr;      /* "c_just_sources" */
    HuxT_Control *just_dests_ptr;        /* "c_just_dests" */
    HuxT_Control *scale_ptr;             /* "b_scale" */
    HuxT_Control *clear_ptr;             /* "b_clear" */
    bool show_wyt;                       /* the traffic browser */
    bool just_show_srcs;
    bool just_show_dests;
    bool just_show_selected;
    PjT_Nb_Src_Site_State *selected_src; /* the node whose destinations are shown */
    PjT_Nb_Src_Site_State *root_src;     /* the top subnet's row */
    PjT_Nb_Dest_State *root_dest;        /* null in the plain browser */
    unsigned long serial;                /* names this browser and no other, ever */
    /* The scenario current at the opening: the browser shows its network
    ** and its traffic whichever scenario the window shows later. */
    PjT_Scenario *scenario;
};

/* ------------------------------------------------------------------------
** Source rows
*/
class PjT_Nb_Src_State : public NtrT_Row {
public:
    PjT_Nb_Src_State(PjT_Nb_Src_State *parent, NtT_Model *model);
    virtual ~PjT_Nb_Src_State();
    virtual void notify_selection(HuxT_Control *ctl_ptr) = 0;
    virtual void add_source() {}
    virtual void remove_source(HuxT_Tree_Node *) {}

    void set_attached(bool value, HuxT_Tree_Node *parent_node);
    void set_attached(bool value) { attached = value; }
    HuxT_Tree_Node *get_tree_node() const { return node; }
    bool is_attached() const { return attached; }
    PjT_Nb_Src_State *get_parent() const { return static_cast<PjT_Nb_Src_State *>(parent); }

    static void left_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr);
    static void right_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr);
    static void double_left(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr);
    static void compute_children(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr);
    static int order_nodes(HuxT_Tree_Node *node1_ptr, HuxT_Tree_Node *node2_ptr);
    static const NtrT_Row_Ops ops;
    static char text_buffer[512 + 3]; /* a three-character mark and the longest name */

protected:
    NtT_Model *model_ptr;

private:
    virtual void do_compute_children(HuxT_Control *ctl_ptr) = 0;
    virtual void do_double_left(HuxT_Control *ctl_ptr) = 0;
    virtual void do_left_click(HuxT_Control *ctl_ptr) = 0;
    virtual void do_right_click(HuxT_Control *ctl_ptr, QelT_Point &point) = 0;
    virtual int is_link() = 0;
    virtual int is_subnet() = 0;
};

/* What building a tree of rows needs: the model, its site tree, the
** manager the location ids come from, the taps of each bus (by its id, in
** the model's link order, found on the first bus) and the sites of each
** subnet (by its id, in the model's site order: the destination tree's). */
struct PjT_Nb_Build {
    NtT_Model *model = nullptr;
    NtT_Site_Tree *tree = nullptr;
    WytT_Manager *manager = nullptr;
    std::unordered_map<int, std::vector<NtT_Link *>> taps;
    std::unordered_map<int, std::vector<NtT_Site *>> sites;
    NtrT_Site_Texts texts; /* the slots of the sites' names and icons */
};

class PjT_Nb_Src_Site_State : public PjT_Nb_Src_State {
public:
    PjT_Nb_Src_Site_State(PjT_Nb_Src_State *parent, NtT_Site *site, NtT_Model *model,
                          PjT_Nb_Build &build);
    ~PjT_Nb_Src_Site_State() override;
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *mem) noexcept;
    bool ok() const { return node != nullptr; }

    void notify_selection(HuxT_Control *ctl_ptr) override;
    void add_source() override;
    void remove_source(HuxT_Tree_Node *child_node) override;

    /* Marks sources (traffic mode: mark_names and a manager) or selected
    ** objects; whether the row is to be shown or counted. */
    bool filter_tree(bool mark_names, bool just_show_srcs, bool just_show_selected,
                     WytT_Manager *wyt_manager);
    void make_src(bool mark_name);
    void make_not_src(bool mark_name);
    /* After the node's traffic changed: its mark and count follow the
    ** manager, the rows above it follow, the network tree is refreshed. */
    void check_source_status(WytT_Manager *wyt_manager, PjT_Nb_Dbox_State *state_ptr);
    void clear_sources(WytT_Manager *wyt_manager);
    NtT_Site *get_site() const { return site_ptr; }
    NtT_Site *get_verified_site() const;
    bool is_source() const { return marked; }
    bool is_node() const { return is_node_; }
    int get_dest_count() const { return dest_count; }
    const char *get_name() const { return name; }

    char name[512];
    int site_id;
    int link_count = 0;
    NtrT_Row **links = nullptr; /* PjT_Nb_Src_Link_State */

private:
    void do_compute_children(HuxT_Control *) override {}
    void do_double_left(HuxT_Control *ctl_ptr) override;
    void do_left_click(HuxT_Control *ctl_ptr) override;
    void do_right_click(HuxT_Control *ctl_ptr, QelT_Point &point) override;
    int is_link() override { return 0; }
    int is_subnet() override { return is_node_ ? 0 : 1; }

    NtT_Site *site_ptr;
    bool is_node_;
    int dest_count = 0;
};

class PjT_Nb_Src_Link_State : public PjT_Nb_Src_State {
public:
    PjT_Nb_Src_Link_State(PjT_Nb_Src_State *parent, NtT_Link *link, NtT_Model *model,
                          PjT_Nb_Build &build);
    ~PjT_Nb_Src_Link_State() override;
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *mem) noexcept;
    bool ok() const { return node != nullptr; }

    void notify_selection(HuxT_Control *ctl_ptr) override;
    NtT_Link *get_link() const { return link_ptr; }
    NtT_Link *get_verified_link() const;
    bool is_bus() const { return is_bus_; }

    char name[512];
    int link_id;

private:
    void do_compute_children(HuxT_Control *) override {}
    void do_double_left(HuxT_Control *ctl_ptr) override;
    void do_left_click(HuxT_Control *ctl_ptr) override;
    void do_right_click(HuxT_Control *ctl_ptr, QelT_Point &point) override;
    int is_link() override { return 1; }
    int is_subnet() override { return 0; }

    NtT_Link *link_ptr;
    bool is_bus_;
};

/* ------------------------------------------------------------------------
** Destination rows
*/
class PjT_Nb_Dest_State : public NtrT_Row {
public:
    PjT_Nb_Dest_State(PjT_Nb_Dest_State *parent, NtT_Site *site, NtT_Model *model,
                      PjT_Nb_Build &build);
    ~PjT_Nb_Dest_State();
    static void *operator new(size_t size) noexcept;
    static void operator delete(void *mem) noexcept;
    bool ok() const { return node != nullptr; }

    NtT_Site *get_site() const { return site_ptr; }
    NtT_Site *get_verified_site() const;
    HuxT_Tree_Node *get_tree_node() const { return node; }
    bool is_destination() const { return marked; }
    bool is_node() const { return is_node_; }
    PjT_Nb_Dest_State *get_parent() const { return static_cast<PjT_Nb_Dest_State *>(parent); }
    const char *get_name() const { return name; }

    void filter_tree(bool just_show_dests);
    void attach_node(HuxT_Tree_Node *parent_node);
    void detach_node(HuxT_Tree_Node *parent_node);
    void clear_dests(WytT_Manager *wyt_manager, int source_id);
    void make_dest();
    void make_no_dest(bool just_show_dests);
    bool set_dest_flags(WytT_Manager *wyt_manager, int source_id);
    void set_destination(bool destination_on);

    static void left_click(HuxT_Control *, HuxT_Tree_Node *) {}
    static void double_left(HuxT_Control *, HuxT_Tree_Node *) {}
    static void compute_children(HuxT_Control *, HuxT_Tree_Node *) {}
    static void right_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr);
    static int order_nodes(HuxT_Tree_Node *node1_ptr, HuxT_Tree_Node *node2_ptr);
    static void network_node_selected(HuxT_Control *parent_ctl_ptr,
                                      PjT_Nb_Src_Site_State *site_state_ptr);
    static void right_click_select_new_destination(HuxT_Menu_Event *mptr);
    static void right_click_select_existing_destination(HuxT_Menu_Event *mptr);
    static int filter_dests_handler(HuxT_Control *ctl_ptr);
    static int filter_selected_handler(HuxT_Control *ctl_ptr);
    static int filter_sources_handler(HuxT_Control *ctl_ptr);
    static int scale_handler(HuxT_Control *ctl_ptr);
    static int clear_handler(HuxT_Control *ctl_ptr);
    static void store_traffic(WytT_Data_List *traffic);

    static const NtrT_Row_Ops ops;
    static KelT_Catmem_Desc *memory_desc;
    static PjT_Nb_Dbox_State *current_state_ptr;
    static PjT_Nb_Dest_State *dest_state_ptr;
    static WytT_Data_List *traffic_to_paste;
    static char text_buffer[512 + 3]; /* a three-character mark and the longest name */
    static char wyt_source_attr_str[512];
    static char full_name_buffer[512];

    int site_id;
    char name[512];

private:
    NtT_Site *site_ptr;
    NtT_Model *model_ptr;
    bool is_node_;
};

/* Checks the "WYT source" attribute of the pair's two sites: a site that
** will not use traffic in simulation is reported; the traffic stays. */
void pj_nb_check_sites(NtT_Site *src_site_ptr, NtT_Site *dst_site_ptr);

/* The browser (pj_nb_browser.cpp). */
HuxT_Dbox *pj_nb_obj_browser_create(bool show_wyt, bool filter_sources);
int pj_nb_dbox_state_compute(HuxT_Dbox *dbox_ptr, bool remove_controls);
int pj_nb_refresh_cb(HuxT_Control *ctl_ptr);
int pj_nb_close_cb(HuxT_Control *ctl_ptr);
void pj_nb_obj_browser_destroy(HuxT_Dbox *dbox_ptr);
/* Whether the record is an open browser's (a panel may outlive it).  A
** record freed and made again at the same address is open again: who keeps
** a browser past its close compares its serial as well. */
bool pj_nb_state_alive(const PjT_Nb_Dbox_State *state_ptr);
/* The browser state of a control of its dialog, or null. */
PjT_Nb_Dbox_State *pj_nb_state_of(HuxT_Control *ctl_ptr);
/* Refilters the source tree as its mode says (traffic: marked names, the
** browser's manager; plain: unmarked names, no manager). */
void pj_nb_src_tree_filter(PjT_Nb_Dbox_State *state_ptr);
/* The two trees of a model (roots), their nodes' location ids from the
** manager (none: -1); null when the top subnet's row cannot be made. */
PjT_Nb_Src_Site_State *pj_nb_src_root_build(NtT_Model *model, WytT_Manager *manager);
PjT_Nb_Dest_State *pj_nb_dest_root_build(NtT_Model *model, WytT_Manager *manager);
/* The network and the traffic manager of the browser's scenario (null
** when it has none, or for a null browser), and whether the window shows
** that scenario: what acts on the window's canvas waits until it does. */
NtT_Model *pj_nb_network(const PjT_Nb_Dbox_State *state_ptr);
WytT_Manager *pj_nb_manager(const PjT_Nb_Dbox_State *state_ptr);
bool pj_nb_scenario_shown(const PjT_Nb_Dbox_State *state_ptr);
/* The open browsers (for the tests and the host's refreshes). */
int pj_nb_browser_count(void);

#endif /* PJ_NB_H */
