/*
** The network import's internals (library tovanimport): the records behind
** the public header's opaque types, the operations the import's parts
** share, and the services of the project editor it reaches at run time.
** Nothing here is exported; the public header is nt_import.h.
*/
#ifndef NT_IMPORT_INT_H
#define NT_IMPORT_INT_H

#include <stddef.h>

#include "nt_import.h"
#include "yarutl.h"

#ifdef __cplusplus
#include <new>
#include <string>
#include <vector>

#include "nettree.h"

extern "C" {
#endif

/* ------------------------------------------------------------------------
** Import logs
*/
extern const char *const NtC_Import_Log_Package_Name;

/* Two owned texts (Kel_Alloc_Memory, or null), in this order. */
struct NtT_Import_Log_State {
    char *scenario_name;
    char *project_name;
};

/* 1 when the state has both names, else 0 (also for null). */
int nt_import_log_state_complete_is(const NtT_Import_Log_State *state_ptr);
/* The log opened to append (created when missing), or null when no name
** can be formed or it cannot be opened. */
KelT_File *nt_import_log_filedes_get(NtT_Import_Log_State *state_ptr);

/* ------------------------------------------------------------------------
** Submap paths and the import settings
*/
/* The library paths of a submap path (the submap tree's texts from its
** root, joined by the character 1): the full path is the path after its
** first separator, the root's own name dropped, with every "." made "_"
** and then every separator made "."; the parent path is the full path cut
** at its last "." (empty when it has none).  A path of the root alone, or
** with no separator, gives two empty paths.  Each buffer (either may be
** null) takes size bytes, the text cut to fit. */
void nt_import_submap_path_convert(const char *submap_path, char *full_path, char *parent_path,
                                   size_t size);
/* The aggregation choice as the level of the library's conversion and of
** the response subtree: 0, 1 and 2 stay, any other value gives 0; a null
** output is skipped. */
void nt_import_convert_aggregation(int llm_index, int *vlimport_agg_ptr, int *response_agg_ptr);
/* The full path and the response aggregation level of the scenario's last
** import, from its import settings: empty and 0 without them. */
void nt_import_scenario_submap(PjT_Scenario *scenario, char *full_path, size_t size, int *level);

/* ------------------------------------------------------------------------
** The topology import (nt_import_topo.cpp, nt_import_dbox.cpp)
*/
/* The platform: 0 the first (its library libvarlu.so, dictionary "varqx"),
** 1 the second (libpelso.so, "pelso"). */
typedef int NtT_Import_Type;

/* The five entry points of a platform's import library, bound by name, in
** this order; library is the loaded object (ours), given back with the
** record (nt_import_interface_release). */
typedef struct VlimportT_Interface_Funcs {
    void *convert;
    void *submap_name_tree;
    void *convert_state_reset;
    void *tree_element_create;
    void *tree_element_destroy;
    void *library;
} VlimportT_Interface_Funcs;

/* The import dialog's state, the dialog's client state, freed by its
** destroy action with its two lists and, unless the core took it over for
** the conversion, its interface record. */
typedef struct NtT_Import_Local_State {
    KelT_Textlist *alias_list; /* alias scripts chosen (kind 16) */
    KelT_Textlist *db_list;    /* question and answer databases (kind 69) */
    HuxT_Control *ok_button, *cancel_button;
    /* the ten controls of the advanced section, in this order */
    HuxT_Control *repair_check, *hub_check, *hub_field, *switch_check, *switch_field,
        *icons_check, *all_aliases_check, *all_dbs_check, *aliases_button, *dbs_button;
    int use_all_aliases;
    int use_all_dbs;
    VlimportT_Interface_Funcs *interface;
    NtT_Import_Type platform;
    int advanced_shown; /* ours: the advanced section is in view */
    /* ours: 1 when the dialog was opened to overwrite the network: the run
    ** clears it (its name kept) once it passes its checks, so Cancel and
    ** a refused OK leave the network as it was. */
    int clear_on_run;
} NtT_Import_Local_State;

/* A tree node's state: the submap element's identifier (owned). */
typedef struct NtT_Import_Node_State {
    char *identifier;
} NtT_Import_Node_State;

/* The "Import Complete" dialog's state. */
typedef struct NtT_Import_Done_State {
    NtT_Import_Type platform;
} NtT_Import_Done_State;

/* The longest submap path kept: the texts of the submap tree from its root
** to the chosen submap, joined by the character 1, with its end. */
#define NTC_IMPORT_SUBMAP_PATH_SIZE 4096

/* The core: exactly one of the control (an interactive run from the import
** dialog) and the scenario (an automatic run) given.  1 when the run
** reached its end, -1 when it stopped earlier. */
int nt_import_core(HuxT_Control *ctl_ptr, PjT_Scenario *sc_ptr, NtT_Import_Type type);
/* The overwrite procedures: the dialog opened, marked to clear the network
** (its name kept) when its run starts converting. */
void nt_import_overwrite_confirm(void);
void nt_pelso_import_overwrite_confirm(void);
/* Writes into path (size bytes) the texts of the tree's selected node and
** its ancestors, root first, joined by the character 1; a path that does
** not fit is cut at the last whole text that fits.  Nothing when no node
** is selected. */
void nt_import_submap_name_construct(HuxT_Control *tree, char *path, size_t size);
/* Selects the node of the path (the reverse), opening the nodes on the
** way; a path of the root alone, or one the tree lacks, selects nothing. */
void nt_import_submap_select(HuxT_Control *tree, const char *path);
/* Merges the alias scripts named into the project's and applies the
** result to the current network. */
void nt_import_alias_merge(KelT_Textlist *alias_tlptr, const char *pj_name);
/* Brings the self-description database up to date: 1, or -1. */
int nt_import_selfdesc_update(void);
void nt_import_selfdesc_progress(char *text, int n);
/* The "Import Complete" dialog (nothing when both counts are 0). */
void nt_import_done_status(int objects, int questions, NtT_Import_Type type);
/* The orderings of the choosers: 1 when a's file is newer than b's, else
** -1 (never 0). */
int nt_import_alias_sets_order(const char *a, const char *b);
int nt_import_qadb_sets_order(const char *a, const char *b);

/* The dialog (nt_import_dbox.cpp). */
int nt_import_dbox_open(HuxT_Dbox **dbox_pptr, NtT_Import_Type type);
VlimportT_Interface_Funcs *nt_import_init(NtT_Import_Type type);
/* Gives the library back and frees the record; null does nothing. */
void nt_import_interface_release(VlimportT_Interface_Funcs *funcs);
HuxT_Dbox *nt_import_dbox_connection(const char *server, NtT_Import_Type type);
void nt_import_help_open(void);
NtT_Import_Local_State *nt_import_local_state(HuxT_Dbox *dbox);
/* The run's platform so far: 0 none, 1 the first, 2 the second (never
** reset while the program runs); tests set it back. */
int nt_import_current_state_get(void);
void nt_import_current_state_set(int state);
/* The help texts, each ending with a line ".END". */
extern const char *const NtI_Import_Info_Text[];
extern const char *const NtI_Import_Info_Faq_Text[];

/* ------------------------------------------------------------------------
** Question and answer databases
*/
/* Merges into the project's database (kind 69, named project_name) the
** user's answers (intend yes) of the databases named, in list order: a
** characteristic the project's element lacks is added, one the import set
** takes the answer with its flags, one the user answered in the project
** stays; so the first database to answer a characteristic wins.  Elements
** are matched by type and unique name; one the project lacks that holds an
** answer (or has one below it) is added where that database has it.  The
** project's own name and names that are no model names are skipped (each
** counts on the progress bar "Processing %d Q/A database file%c" of the
** list's length).  The project's database is then written back, also for
** an empty list; one that is there and does not read is left as it is,
** nothing merged. */
void nt_response_db_merge(const KelT_Textlist *names, const char *project_name);

/* ------------------------------------------------------------------------
** Services of the project editor, found at run time: the project editor
** links this library, so this library cannot link it.
*/
/* The installed project window's current scenario, or null (also when no
** project editor is loaded). */
PjT_Scenario *nt_import_current_scenario(void);
/* The installed project window's project, or null (the same). */
PjT_Project *nt_import_current_project(void);

#ifdef __cplusplus
} /* extern "C" */

/* ------------------------------------------------------------------------
** What the topology and traffic imports write into a scenario's log
** (nt_import_log.cpp)
*/
/* Appends text to the log; a failure prints "Error writing message to
** import log." and the import goes on. */
void nt_import_log_text(NtT_Import_Log_State *log, const std::string &text);
/* format with the current date and time text for its "%s", or "" after
** the print that there is none. */
std::string nt_import_log_time_text(const char *format);
/* The current date, or 0 after the print that import times go unlogged. */
long long nt_import_log_date_now();
/* lead and the length from start to end in words, then ".", or "" when
** either date is unknown (0) or the length has no words. */
std::string nt_import_log_duration_text(const char *lead, long long start, long long end);

/* ------------------------------------------------------------------------
** Edge devices (docs/edge-device-file.md)
*/
class Nt_Edge_Device_Info;

/* The project's list of edge devices, in insertion order.  The matched
** count and weight sum always equal a recount over the devices; the
** backup, when there is one, shows the list before its first change since
** it was opened, saved or accepted, and has no backup of its own.  The
** weighted pick's checks and cumulative weights are computed once per
** change of the list, not once per pick. */
struct Nt_Edge_Device_Array {
public:
    Nt_Edge_Device_Array() = default;
    /* A deep copy: devices with names, weights and matches, capacity equal
    ** to the count, counts and modified flag copied, no backup. */
    Nt_Edge_Device_Array(const Nt_Edge_Device_Array &org);
    Nt_Edge_Device_Array &operator=(const Nt_Edge_Device_Array &) = delete;
    ~Nt_Edge_Device_Array();

    /* Appends the devices of the edge device file, matched against the
    ** model (null: none match); a file cut short keeps what it held
    ** before the cut.  1 when the file read whole, 0 when there is none,
    ** -1 when it was refused or cut short (with an error print). */
    int add_devices(const char *tfile_name, NtT_Model *nt_model_ptr);
    /* Writes the file atomically (an empty list removes it): 1, the list
    ** then unmodified without backup; or -1, the old file as it was and
    ** the list still modified with its backup. */
    int write(const char *tfile_name);

    Nt_Edge_Device_Info *operator[](int index) const;
    int get_num_elements() const { return count_; }
    int get_num_matched() const { return matched_count_; }
    /* ours */
    long long get_matched_weight_sum() const { return matched_weight_sum_; }
    /* ours */
    int get_capacity() const { return (int)slots_.size(); }
    int is_saved() const { return !modified_; }

    /* Appends one device; null when memory cannot be had (nothing added). */
    Nt_Edge_Device_Info *add_device(const char *hname, int weight, int does_match);
    void remove_device(const char *hname);
    void set_match(int index, int value);
    void delta_weight(int d);
    /* Destroys every device and nulls its slot. */
    void clear();
    /* The backup, now the caller's; the list has none afterwards. */
    Nt_Edge_Device_Array *extract_backup();
    /* ours */
    const Nt_Edge_Device_Array *backup() const { return backup_; }
    void force_unmodified();
    /* Puts the list back in place as its backup shows it (devices, counts
    ** and modified flag) and drops the backup: 1, or 0 when it has none
    ** (nothing was changed).  Pointers to its devices from before are no
    ** longer valid. */
    /* ours */
    int restore_backup();
    /* The weighted random pick: a matched device's name (the list's, valid
    ** while the device exists), or null with an error print for a list
    ** that cannot be picked from (or quietly when none is matched). */
    const char *get_random_device();

private:
    friend class Nt_Edge_Device_Info;
    void make_backup();
    /* A change of the list: the pick's figures are computed anew. */
    void changed() { pick_valid_ = false; }
    void pick_prepare();
    bool reserve_slots(long long capacity);

    std::vector<Nt_Edge_Device_Info *> slots_; /* its size is the capacity */
    int count_ = 0;
    long long matched_weight_sum_ = 0;
    int matched_count_ = 0;
    int modified_ = 0;
    Nt_Edge_Device_Array *backup_ = nullptr;

    /* The pick's figures, valid until the next change. */
    bool pick_valid_ = false;
    bool pick_bad_weight_ = false;   /* some device weighs less than 1 */
    int pick_count_ = 0;             /* matched devices counted anew */
    long long pick_sum_ = 0;         /* their weights summed anew */
    std::vector<long long> pick_cumulative_;
    std::vector<int> pick_index_;    /* the matched devices' positions */
};

/* One edge device of a list. */
class Nt_Edge_Device_Info {
public:
    Nt_Edge_Device_Info(Nt_Edge_Device_Array *array, const char *an_hname, int a_weight);
    Nt_Edge_Device_Info(Nt_Edge_Device_Array *array, const Nt_Edge_Device_Info *org);
    const char *get_hname() const { return hname_.c_str(); }
    int get_weight() const { return weight_; }
    int is_match() const { return matched_; }
    /* Sets the weight; a matched device's owner's weight sum follows.  A
    ** new weight is a change of the list (backed up, modified). */
    void set_weight(int value);
    /* Asks the owner to remove the device of this name: the device is
    ** gone when it returns. */
    void remove_device();

private:
    friend struct Nt_Edge_Device_Array;
    void set_match(int value) { matched_ = value; }
    std::string hname_;
    int weight_;
    int matched_ = 0;
    Nt_Edge_Device_Array *owner_;
};

/* The object count lines of the model (null: "Unable to create imported
** network model."). */
class Gaw_Model;
void nt_import_num_gaw_objs_log(NtT_Import_Log_State *log, const Gaw_Model *model);

/* ------------------------------------------------------------------------
** The edge device browser "Selecting Edge Devices" (nt_edge_browser.cpp)
*/
struct Nt_Edge_Device_Dbox_State;

/* One subnet or node of the browser's tree: its row (the marked network
** tree's, nettree.h: marked is the edge mark, marked_children the edge
** children) and its weight.  A node's weight is its own (1 when made); a
** subnet's is the sum of the weights of the edge devices below it.  The
** state owns its child states, and its tree node while that hangs in no
** parent's. */
class Nt_Edge_Device_Site_State : public NtrT_Row {
public:
    /* The state of site and, made from the site tree, of every site below
    ** it; texts (null: the row's own) reads their names and icons. */
    Nt_Edge_Device_Site_State(Nt_Edge_Device_Site_State *parent, NtT_Site *site, NtT_Model *model,
                              NtT_Site_Tree *tree, NtrT_Site_Texts *texts);
    Nt_Edge_Device_Site_State(const Nt_Edge_Device_Site_State &) = delete;
    Nt_Edge_Device_Site_State &operator=(const Nt_Edge_Device_Site_State &) = delete;
    ~Nt_Edge_Device_Site_State();
    /* Rows come from the OS layer's small-record pool: a network makes them
    ** by the hundred thousand.  When memory runs out the nothrow form
    ** answers null and the other throws std::bad_alloc, as the global ones. */
    static void *operator new(size_t size, const std::nothrow_t &) noexcept;
    static void *operator new(size_t size);
    static void operator delete(void *block, size_t size) noexcept;

    /* The names from below the top subnet down to this site joined by "."
    ** into hname_str (512 bytes; cut to fit): the node's hierarchical name
    ** as the model utilities give it. */
    void get_hname(char *hname_str) const;
    const char *get_src_name() const { return name_.c_str(); }
    long long get_weight() const { return weight_; }
    int is_edge() const { return marked ? 1 : 0; }
    int is_node() const { return node_; }
    int get_child_count() const { return child_count; }
    Nt_Edge_Device_Site_State *get_child(int i) const {
        return i >= 0 && i < child_count ? static_cast<Nt_Edge_Device_Site_State *>(children[i])
                                         : nullptr;
    }
    Nt_Edge_Device_Site_State *get_parent() const {
        return static_cast<Nt_Edge_Device_Site_State *>(parent);
    }
    HuxT_Tree_Node *get_tree_node() const { return node; }
    Nt_Edge_Device_Info *get_device() const { return device_; }
    int is_attached() const { return attached ? 1 : 0; }
    void set_attached(int value) { attached = value != 0; }
    /* Hangs the node under the parent node in the order of the labels
    ** (1), or takes it off (0), when that changes anything. */
    void set_attached(int value, HuxT_Tree_Node *parent_node_ptr);
    void set_device_ptr(Nt_Edge_Device_Info *device) { device_ = device; }
    /* Rehangs the children, only the edge ones when just_show_edges is 1,
    ** and recounts the edge children: 1 when this row is edge. */
    int filter_tree(int just_show_edges);
    /* A node's new weight, carried up the tree; the tree control is
    ** refreshed. */
    void set_weight(long long w, HuxT_Control *tree);
    void add_weight(long long d);
    void remove_weight(long long d) { add_weight(-d); }
    /* A node's weight before it is marked (nothing above it changes). */
    void set_weight_only(int w) { weight_ = w; }
    /* Shows the share of every edge node below this row, the row's weight
    ** the whole. */
    void shares_show();
    /* Marks the site edge; with recurse (a node) its subnets count it and
    ** carry its weight, and the shares are shown anew. */
    void make_edge(int recurse);
    /* The node the hierarchical name names below this site, marked edge
    ** with the weight; null when there is none (or it is edge already). */
    Nt_Edge_Device_Site_State *make_edge(const char *hname, int a_weight);
    /* Unmarks the site; with recurse its weight leaves its subnets, which
    ** stop being edge when nothing edge is left below them. */
    void make_not_edge(int recurse);
    /* Unmarks everything below and the site itself; each edge node's
    ** device leaves the list.  With recurse the site's weight leaves its
    ** parents. */
    void make_children_not_edge(int recurse) { clear_marks(recurse, 1); }
    /* The same without touching the list: marks and device links only. */
    void clear_marks_only() { clear_marks(0, 0); }

    /* The tree procedures. */
    static void left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void right_click(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void double_left(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void compute_children(HuxT_Control *tree, HuxT_Tree_Node *node);
    static void right_click_menu_handler(HuxT_Menu_Event *ev);
    /* What the marked network tree asks of this row kind. */
    static const NtrT_Row_Ops ops;
    /* The browser whose tree holds the node, set on the root. */
    Nt_Edge_Device_Dbox_State *browser = nullptr;

private:
    void set_name(int percent);
    void set_percent(long long sum_weight);
    void relabel();
    static void relabel_row(NtrT_Row *row);
    void carry_weight(long long d);
    void clear_marks(int recurse, int remove_devices);
    Nt_Edge_Device_Site_State *root();
    void do_left_click(HuxT_Control *tree);
    void do_right_click(HuxT_Control *tree, HuxT_Point point);
    void do_double_left(HuxT_Control *tree);

    NtT_Model *model_;
    std::string name_; /* the site's name, at most 511 bytes */
    int name_length_ = 0;
    /* A node's weight fits its device's; a subnet sums many. */
    long long weight_;
    int site_id_;
    int node_;
    Nt_Edge_Device_Info *device_ = nullptr;
};

/* The site state and tree control of the last right click, which the
** weight menu and the weight dialog act on. */
struct Weight_Menu_Info {
    Nt_Edge_Device_Site_State *site_state;
    HuxT_Control *tree;
};

/* One open browser, the dialog's state.  The list it edits is not its
** own; the site states are. */
struct Nt_Edge_Device_Dbox_State {
    Nt_Edge_Device_Dbox_State(Nt_Edge_Device_Array *an_edge_array, NtT_Model *nt_model_ptr,
                              int modal, NtT_Edge_Devices_Cancel_Proc a_cancel_proc,
                              void (*dc_cb)(void *, Nt_Edge_Device_Array &), void *state_ptr);
    Nt_Edge_Device_Dbox_State(const Nt_Edge_Device_Dbox_State &) = delete;
    Nt_Edge_Device_Dbox_State &operator=(const Nt_Edge_Device_Dbox_State &) = delete;
    /* Frees the site states and, unless it is going already, the dialog. */
    ~Nt_Edge_Device_Dbox_State();
    int is_ok() const { return created; }
    HuxT_Control *get_tree_ptr() const { return tree; }
    Nt_Edge_Device_Array *get_edge_array() const { return list; }
    /* Opens the rows down to the site of the hierarchical name and selects
    ** the last one reached: its tree node, or null. */
    HuxT_Tree_Node *open_and_select_site(const char *hname_str);
    /* Marks the list's devices in the tree; a device whose node is not in
    ** the network is marked unmatched. */
    void match_devices();
    /* Refilters the tree and keeps its top row in range. */
    void filter();

    static int ok_cb(HuxT_Control *ctl);
    static int cancel_cb(HuxT_Control *ctl);
    static int import_cb(HuxT_Control *ctl);
    static int refresh_cb(HuxT_Control *ctl);
    static int filter_devices_handler(HuxT_Control *ctl);
    static int resize_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static void ok_import_dbox(void *state);

    int created = 0;
    Nt_Edge_Device_Array *list;
    HuxT_Dbox *dialog = nullptr;
    HuxT_Control *tree = nullptr;
    int only_edge = 0;
    int modal;
    Nt_Edge_Device_Site_State *root = nullptr;
    KelT_Textlist *chosen_files = nullptr;
    void (*dc_cb)(void *, Nt_Edge_Device_Array &);
    void *state_ptr;
    /* Handed the list as it was when the user cancels; may be null. */
    NtT_Edge_Devices_Cancel_Proc cancel_proc;
    NtT_Model *model;
    HuxT_Dbox *weight_dbox = nullptr; /* the open "Set Weight of Edge Device" */
    bool going = false;               /* the dialog is being destroyed */
};

/* The "Set Weight of Edge Device" dialog over one edge node. */
struct Nt_Edge_Device_Weight_Dbox {
    explicit Nt_Edge_Device_Weight_Dbox(Weight_Menu_Info *info);
    static int ok_callback(HuxT_Control *ctl);
    static int cancel_callback(HuxT_Control *ctl);
    static int destroy_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    HuxT_Dbox *dialog = nullptr;
    HuxT_Control *weight_field = nullptr;
    Weight_Menu_Info info;
};

/* The browser opened modal (1) or not (0) on the list, as the exported
** entry does with modal 0: its state, or null when it could not be made
** (nothing is left open).  A list with a browser open already gets that
** one, shown. */
Nt_Edge_Device_Dbox_State *nt_edge_devices_browser_open(
    Nt_Edge_Device_Array *list, NtT_Model *model, int modal, NtT_Edge_Devices_Cancel_Proc cancel_proc,
    void (*dc_cb)(void *, Nt_Edge_Device_Array &), void *state_ptr);
/* Closes every browser over the list without touching it: the list is
** going. */
void nt_edge_devices_browsers_close(Nt_Edge_Device_Array *list);

#endif /* __cplusplus */

/* ------------------------------------------------------------------------
** The packet trace import's dialog procedures (nt_import_trace.cpp)
*/
#include "brovsum.h"

/* Fills both host pop-ups with the sorted hosts of the trace of that name,
** each keeping its host when the trace holds it, else taking the first;
** "NONE", or a trace whose hosts do not read (said so), disables OK. */
void nt_import_pdf_popups_recalc(HuxT_Dbox *dbox_ptr, char *csv_file_name);
/* The trace pop-up's, the buttons' and the draw procedures. */
int nt_import_pdf_file_popup(HuxT_Control *ctl_ptr);
int nt_import_pdf_ok(HuxT_Control *ctl_ptr);
int nt_import_pdf_cancel(HuxT_Control *ctl_ptr);
int nt_import_trace_draw(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *event);
/* Opens "PDF Calculation Results" on the lines. */
void nt_import_pdf_status_display(KelT_Ll_Desc *tlptr);
/* Writes the lines as the kind-25 file of that name: the writer's result,
** or -1 when the file cannot be opened. */
int nt_import_pdf_status_write(KelT_Ll_Desc *tlptr, char *base_filename, OrvT_Trace_Pdf_Type type);

#endif /* NT_IMPORT_INT_H */
