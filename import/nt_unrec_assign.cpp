/*
** The automatic assignment of unrecognized traffic sources: each source
** of a group with hints goes to one of the hinted sites drawn at random,
** each source of a group without to an edge device drawn by weight; the
** edge device assignments are written to the scenario's import log.  The
** "Assign Without Suggestions" dialog asks before the edge device pass
** when the user pressed Auto-Assign.  A source that no hint or edge device
** resolves is left unassigned and logged; the pass goes on.
*/
#include <algorithm>
#include <cstdio>
#include <new>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "nt_unrec.h"

namespace {

// Assigns sources without the user picking them one by one, in two passes over the source tree.
// The hint pass comes first; when groups without hints remain, it starts the edge device pass,
// opens a question whose Yes starts it, or reports that no edge device is specified. Both passes
// pick a site through open_and_select_site and call assign_sources, which destroys the source's
// node and, with the last source, its group, so the loops recount groups after each assignment.
// Question and assistant point at each other, and a registry of open questions lets a late browser
// callback check that its question still exists.
constexpr const char *kLogPackage = "Unrec Srcs / Network Import Log";
/* How many devices are drawn for one source before it is given up. */
constexpr int kDeviceDrawsMax = 64;

/* The questions open now: the edge device browser a question opened may
** outlive it, and hands its state back to devices_changed at OK. */
std::unordered_set<const void *> &questions_open() {
    // A function-local static is built on the first call, so the set is ready for the first
    // question whatever order the program's other static objects are set up in.
    static std::unordered_set<const void *> open;
    return open;
}

const char *const kEdgeQuestion = "All unrecognized sources with suggestions have been assigned to network "
                                  "objects.\nShould the remaining sources be assigned to edge devices?";
// Takes the place of kEdgeQuestion when the browser hands back a list with no matched device; the
// Yes button is off while this text stands.
const char *const kEdgeNone = "All unrecognized sources with suggestions have been assigned to network "
                              "objects.\nPlease specify edge devices to automatically assign the remaining "
                              "sources.";

/* The node's path in the source tree below its root: the texts joined by
** ".". */
std::string source_path(HuxT_Tree_Node *node) {
    std::vector<const char *> texts;
    // The walk ends at the node without a parent, so the root's text is left out and the root
    // itself gives an empty path. Texts are gathered leaf first and joined in reverse: source s1
    // in group g1 is collected as s1, g1 and comes out as g1.s1.
    for (HuxT_Tree_Node *n = node; n && Hux_Tree_Node_Parent_Get(n); n = Hux_Tree_Node_Parent_Get(n))
        texts.push_back(Hux_Tree_Node_Text_Get(n));
    std::string out;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        if (!out.empty()) out += ".";
        out += *it;
    }
    return out;
}

/* The import log of the installed project window's scenario, or null
** after an error print.  The caller destroys it. */
NtT_Import_Log_State *current_log() {
    PjT_Scenario *scenario = nt_import_current_scenario();
    // The scenario's own project is preferred; the installed current project is only the fallback.
    // Both names are needed to make the log state, so a missing one ends here with an error print.
    PjT_Project *project = scenario ? pj_scenario_project_get(scenario) : nullptr;
    if (!project) project = nt_import_current_project();
    if (!scenario || !project) {
        Kel_Error_Print(2, kLogPackage, "Cannot get current scenario and project.", nullptr, nullptr);
        return nullptr;
    }
    NtT_Import_Log_State *log = Nt_Import_Log_State_Create(pj_project_name_get(project), pj_scenario_name_get(scenario));
    if (!log) Kel_Error_Print(1, kLogPackage, "Cannot allocate import log state object.", nullptr, nullptr);
    return log;
}

/* Logs every source left in the group as unassigned and takes it out of
** the selection; the sources stay in the tree. */
void group_left_unassigned(Nt_Unrec_Dbox_State *a, HuxT_Tree_Node *group) {
    // Counting up by index works here because nothing in the loop destroys a node, unlike the
    // assigning loops, which take child 0 again and again. The source just tried is still in the
    // selection and has to leave it, or the next group's assign_sources would assign it as well.
    for (int i = 0; i < Hux_Tree_Node_Child_Count(group); i++) {
        HuxT_Tree_Node *src = Hux_Tree_Node_Child_Get(group, i);
        a->remove_source_from_selection(src);
        std::string line = "Source " + source_path(src) + " was left unassigned.";
        nt_unrec_srcs_import_message_log_or_error_report(nullptr, line.c_str());
    }
}

/* Makes the group's node open, as the user opens it to see its sources. */
void group_open(HuxT_Control *tree, HuxT_Tree_Node *group) {
    Hux_Tree_Node_Open_Status_Set(group, 0);
    Hux_Ctl_Refresh(tree);
}

} // namespace

/* ========================================================================
** Logging
*/

int nt_unrec_srcs_import_message_log_or_error_report(const NtT_Import_Log_State *imp_log_state_ptr,
                                                     const char *str) {
    NtT_Import_Log_State *own = nullptr;
    auto *log = const_cast<NtT_Import_Log_State *>(imp_log_state_ptr);
    if (!log) {
        // The variable own stays null when the caller passed a log, so that log is left open for
        // its owner; only a log made here is destroyed below. When none can be made the text is
        // dropped and -1 returned.
        own = current_log();
        if (!own) return -1;
        log = own;
    }
    int rc = Nt_Import_Log_Message_String_Append(log, str);
    if (rc != 1) Kel_Error_Print(2, kLogPackage, "Unable to write string to import log.", nullptr, nullptr);
    Nt_Import_Log_State_Destroy(own);
    return rc == 1 ? 1 : -1;
}

std::string nt_unrec_device_name_below_top(const char *device_name, const char *top_name) {
    std::string name = device_name ? device_name : "";
    // The dot belongs to the prefix: with top_name net, net.lab.r1 becomes lab.r1 while network.r1
    // stays whole. A null or empty top_name leaves a prefix of one character, and the size test
    // then returns the name as it came.
    std::string prefix = std::string(top_name ? top_name : "") + ".";
    if (prefix.size() > 1 && name.compare(0, prefix.size(), prefix) == 0) return name.substr(prefix.size());
    return name;
}

void nt_unrec_srcs_auto_assign_mapping_store(KelT_Ll_Desc *map_table_lptr, HuxT_Tree_Node *source_ptr,
                                             const char *dest_str) {
    if (!map_table_lptr || !source_ptr) return;
    // The source is recorded by its path and not by its node, because the caller goes on to
    // destroy the node. A mapping that cannot be allocated or appended is dropped, which costs a
    // line in the summary but does not stop the assignment.
    auto *m = new (std::nothrow) Nt_Unrec_Src_Mapping(source_path(source_ptr).c_str(), dest_str ? dest_str : "");
    if (m && Kel_Ll_Append_Tail(map_table_lptr, m) != 1) delete m;
}

void nt_unrec_srcs_auto_assign_mappings_summary_log(KelT_Ll_Desc *map_table_lptr) {
    KEL_FN("nt_unrec_srcs_auto_assign_mappings_summary_log");
    /* Devices in byte order (the OS layer's string order), each with its
    ** sources in the same order; equal sources keep the order they came in. */
    std::map<std::string, std::vector<std::string>> groups;
    for (int i = 0; i < Kel_Ll_Count(map_table_lptr); i++) {
        auto *m = static_cast<const Nt_Unrec_Src_Mapping *>(Kel_Ll_Position_N(map_table_lptr, i));
        if (m) groups[m->get_dest()].push_back(m->get_src());
    }
    // The one log opened here is handed to the message function, which would otherwise open and
    // close another. With no mappings the log is opened and closed again with nothing written.
    NtT_Import_Log_State *log = current_log();
    if (!log) return;
    if (!groups.empty()) {
        std::string text = "\nDuring the previous import, a number of unrecognized traffic sources were "
                           "identified.\nFor the next import, these traffic sources will be assigned to edge "
                           "devices as follows:\n";
        for (auto &[dest, sources] : groups) {
            std::stable_sort(sources.begin(), sources.end());
            text += "  The following sources were assigned to edge device " + dest + ":\n";
            for (const std::string &s : sources) text += "    " + s + "\n";
        }
        text += "Another import must occur for these traffic sources to be added to the scenario.";
        nt_unrec_srcs_import_message_log_or_error_report(log, text.c_str());
    }
    Nt_Import_Log_State_Destroy(log);
}

/* ========================================================================
** The passes
*/

void Nt_Unrec_Dbox_State::auto_assign_traffic(HuxT_Control *, int interactive) {
    KEL_FN("Nt_Unrec_Dbox_State::auto_assign_traffic");
    // assign_sources empties the whole selection into one site, so sources the user had picked
    // must be dropped first, or they would go along with the first source drawn here.
    Kel_Ll_Clear(selection_);
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(source_tree_);
    bool hintless = false;                /* some group had no hints */
    HuxT_Tree_Node *last_site = nullptr; /* the site of the last assignment */
    char hint[1024];
    // The group count the loops rely on. A group is destroyed together with its last source, and a
    // count that differs from n is how the loops learn that their group pointer is no longer
    // valid.
    int n = num_groups();
    for (int i = 0; i < n; i++) {
        HuxT_Tree_Node *group = Hux_Tree_Node_Child_Get(root, i);
        Nt_Unrec_Source_State *gs = Nt_Unrec_Source_State::of(group);
        if (!gs) continue;
        // show_hints works on the selection, so the group stands in it just for that call and is
        // taken out again before its sources are added singly.
        add_source_to_selection(group);
        show_hints();
        remove_source_from_selection(group);
        group_open(source_tree_, group);
        const int h = gs->num_hints();
        if (h == 0) {
            hintless = true;
            // The sources of this group stay in the tree for the edge device pass. Their selected
            // icons are reset to agree with the selection cleared above.
            gs->unselect_all_children();
            gs->set_selected(false);
            for (int c = 0; c < Hux_Tree_Node_Child_Count(group); c++)
                Nt_Unrec_Source_State::of(Hux_Tree_Node_Child_Get(group, c))->set_selected(false);
            continue;
        }
        // Child 0 is taken each time because assign_sources destroys the node it has assigned and
        // the next source moves up.
        while (Hux_Tree_Node_Child_Count(group) > 0) {
            HuxT_Tree_Node *src = Hux_Tree_Node_Child_Get(group, 0);
            add_source_to_selection(src);
            /* Hints drawn without putting back: each is tried once. */
            std::vector<int> left(static_cast<size_t>(h));
            for (int k = 0; k < h; k++) left[static_cast<size_t>(k)] = k;
            HuxT_Tree_Node *site = nullptr;
            while (!site && !left.empty()) {
                // The draw has to lie in 0 to size - 1. The last entry then fills the drawn slot:
                // from 0, 1, 2 a draw of slot 0 tries hint 0 and leaves 2, 1, so the loop ends
                // after at most h tries.
                size_t k = static_cast<size_t>(Kel_Random_Limit(static_cast<int>(left.size())));
                gs->get_hint_n(left[k], hint, sizeof hint);
                left[k] = left.back();
                left.pop_back();
                site = open_and_select_site(hint);
            }
            if (!site) {
                /* No hint of the group names a site: its sources stay. */
                group_left_unassigned(this, group);
                break;
            }
            selected_site_ = Nt_Unrec_Site_State::of(site);
            assign_sources(0);
            last_site = site;
            // The last source took the group with it; leave before the loop condition reads the
            // child count of a destroyed node.
            if (num_groups() != n) break;
        }
        if (num_groups() != n) {
            // The next group has moved into slot i. With 3 groups and the first one gone, i
            // becomes -1 and n 2, and the loop's i++ comes back to slot 0.
            i--;
            n--;
        }
    }
    // Selecting the last site goes through the normal click, which updates the buttons itself, so
    // the two calls that disable them have to come after it.
    if (last_site) Nt_Unrec_Site_State::left_click(network_tree_, last_site);
    Hux_Ctl_Disable(assign_button_);
    Hux_Ctl_Disable(suggest_button_);
    if (!hintless) return;
    if (edge_devices_ && edge_devices_->get_num_matched() > 0) {
        if (!interactive) {
            do_assign_edges();
            return;
        }
        HuxT_Bbox b{};
        Hux_Dbox_Bounds_Get(dbox_, &b);
        HuxT_Point at{static_cast<short>(b.x1 + 20), static_cast<short>(b.y1 + 20)};
        // An assistant keeps one question at a time: an earlier one is deleted, closing its
        // dialog, before the new one takes its place.
        delete site_edge_;
        site_edge_ = new Nt_Unrec_Site_Edge(&at, this, cancel_proc_);
        return;
    }
    set_user_message("The remaining archives have no suggestions and no edge devices have been specified. "
                     "You can manually assign some sources to nodes or specify edge devices.");
    if (!interactive)
        nt_unrec_srcs_import_message_log_or_error_report(
            nullptr, "Some traffic archives have no suggestions and no edge devices have been specified. This "
                     "traffic will not be imported into your model.");
}

void Nt_Unrec_Dbox_State::do_assign_edges() {
    KEL_FN("Nt_Unrec_Dbox_State::do_assign_edges");
    KelT_Ll_Desc *maps = Kel_Ll_Create();
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(source_tree_);
    const char *top = root_site_ ? root_site_->name_get() : "";
    std::unordered_set<std::string> unresolved; /* device names no site answers */
    int n = num_groups();
    for (int i = 0; i < n; i++) {
        HuxT_Tree_Node *group = Hux_Tree_Node_Child_Get(root, i);
        add_source_to_selection(group);
        remove_source_from_selection(group);
        group_open(source_tree_, group);
        while (Hux_Tree_Node_Child_Count(group) > 0) {
            HuxT_Tree_Node *src = Hux_Tree_Node_Child_Get(group, 0);
            add_source_to_selection(src);
            HuxT_Tree_Node *site = nullptr;
            std::string dest;
            for (int draw = 0; !site && draw < kDeviceDrawsMax; draw++) {
                const char *device = edge_devices_ ? edge_devices_->get_random_device() : nullptr;
                if (!device) {
                    Kel_Error_Print(2, "Network / Edge Devices", "Unable to select an edge device.", nullptr,
                                    nullptr);
                    break; /* another draw would give none either */
                }
                dest = nt_unrec_device_name_below_top(device, top);
                // A name that failed before is skipped without walking the tree again, but the
                // skip still uses up a draw. That bounds the loop when none of the devices can be
                // found.
                if (unresolved.count(dest)) continue;
                /* The device's own node, not a subnet on its way. */
                site = open_and_select_site(dest.c_str());
                Nt_Unrec_Site_State *st = site ? Nt_Unrec_Site_State::of(site) : nullptr;
                // open_and_select_site answers with the deepest site it reached, so lab.r9 may
                // come back as the subnet lab when r9 does not exist. Only a node whose full name
                // equals dest is accepted.
                if (!st || !st->site_is_node() || st->get_hname() != dest) site = nullptr;
                if (!site) unresolved.insert(dest);
            }
            if (!site) {
                // Giving up on one source gives up the rest of its group too; the pass continues
                // with the next group.
                group_left_unassigned(this, group);
                break;
            }
            // This must come before assign_sources, which destroys src, while the mapping still
            // needs the node's path.
            nt_unrec_srcs_auto_assign_mapping_store(maps, src, dest.c_str());
            selected_site_ = Nt_Unrec_Site_State::of(site);
            assign_sources(0);
            if (num_groups() != n) break;
        }
        if (num_groups() != n) {
            i--;
            n--;
        }
    }
    nt_unrec_srcs_auto_assign_mappings_summary_log(maps);
    for (int i = 0; i < Kel_Ll_Count(maps); i++) delete static_cast<Nt_Unrec_Src_Mapping *>(Kel_Ll_Position_N(maps, i));
    Kel_Ll_Destroy(maps);
    update_button_ctls();
}

void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *unrec_ptr) {
    if (!unrec_ptr) return;
    // This call takes the assistant over and deletes it. With interactive 0 no question is opened,
    // so none is left waiting for an answer when the assistant goes.
    unrec_ptr->auto_assign_traffic(Hux_Dbox_Ctl_Get(unrec_ptr->dbox_get(), "b_auto"), 0);
    Hux_Dbox_Hide(unrec_ptr->dbox_get());
    delete unrec_ptr;
}

/* ========================================================================
** "Assign Without Suggestions"
*/

Nt_Unrec_Site_Edge::Nt_Unrec_Site_Edge(const HuxT_Point *vp_ptr, Nt_Unrec_Dbox_State *dbox_state_ptr,
                                       NtT_Edge_Devices_Cancel_Proc cancel_proc)
    : assistant_(dbox_state_ptr), cancel_proc_(cancel_proc) {
    // Registered before anything can fail, so the destructor's erase matches it even when no
    // dialog could be created and dbox_ stays null.
    questions_open().insert(this);
    HuxT_Bbox r{vp_ptr ? vp_ptr->x : (short)0, vp_ptr ? vp_ptr->y : (short)0, 0, 0};
    r.x2 = static_cast<short>(r.x1 + 320);
    r.y2 = static_cast<short>(r.y1 + 254);
    dbox_ = Hux_Dbox_Create("Assign Without Suggestions", &r, 29, this);
    if (!dbox_) return;
    Hux_Dbox_Action_Set(dbox_, 6, dbox_destroy_proc);
    KelT_Textlist *lines = Kel_String_To_List(kEdgeQuestion, "\n");
    HuxT_Bbox b{10, 10, 310, 210};
    msg_ = Hux_Ctl_Edit_Area_Create("le_msg", &b, 80, 2147483647, lines);
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Ctl_Add(dbox_, msg_);
    b = HuxT_Bbox{10, 220, 90, 244};
    HuxT_Control *devices = Hux_Ctl_Button_Create("be_edgeedevices", &b, 0, "Edge Devices", devices_cb);
    Hux_Ctl_Strings_Set(devices, "Specify edge devices.", "Specify Edge Devices", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(dbox_, devices);
    b = HuxT_Bbox{230, 220, 310, 244};
    yes_ = Hux_Ctl_Button_Create("be_yes", &b, 0, "Yes", yes_cb);
    Hux_Ctl_Strings_Set(yes_, "Assign remaining sources to edge devices", "Assign to Edge Devices", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(dbox_, yes_);
    Hux_Dbox_Ctl_Default_Set(dbox_, yes_);
    b = HuxT_Bbox{140, 220, 220, 244};
    HuxT_Control *no = Hux_Ctl_Button_Create("be_no", &b, 0, "No", no_cb);
    Hux_Ctl_Strings_Set(no, "No assignment to edge devices", "No Assignment", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(dbox_, no);
    Hux_Dbox_Show(dbox_);
}

Nt_Unrec_Site_Edge::~Nt_Unrec_Site_Edge() {
    questions_open().erase(this);
    // The back pointer is cleared only while it still names this question, so deleting an old
    // question cannot wipe out a newer one.
    if (assistant_ && assistant_->site_edge_ == this) assistant_->site_edge_ = nullptr;
    if (dbox_) {
        // With its state cleared, the dialog's destroy procedure finds no question and returns at
        // once instead of deleting this object a second time.
        Hux_Dbox_State_Set(dbox_, nullptr);
        Hux_Dbox_Destroy(dbox_);
    }
}

Nt_Unrec_Site_Edge *Nt_Unrec_Site_Edge::of(HuxT_Control *ctl) {
    return static_cast<Nt_Unrec_Site_Edge *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

int Nt_Unrec_Site_Edge::dbox_destroy_proc(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *e = static_cast<Nt_Unrec_Site_Edge *>(Hux_Dbox_State_Get(dbox));
    if (!e) return 1;
    Hux_Dbox_State_Set(dbox, nullptr);
    e->dbox_ = nullptr; /* going already */
    delete e;
    return 1;
}

int Nt_Unrec_Site_Edge::yes_cb(HuxT_Control *ctl) {
    Nt_Unrec_Site_Edge *e = of(ctl);
    if (!e) return 0;
    // The assistant is read out before the question is deleted, since e is gone by the time the
    // pass starts. The question thus closes before the trees begin to change.
    Nt_Unrec_Dbox_State *a = e->assistant_;
    delete e;
    if (a) a->do_assign_edges();
    return 0;
}

int Nt_Unrec_Site_Edge::no_cb(HuxT_Control *ctl) {
    delete of(ctl);
    return 0;
}

int Nt_Unrec_Site_Edge::devices_cb(HuxT_Control *ctl) {
    Nt_Unrec_Site_Edge *e = of(ctl);
    if (!e || !e->assistant_) return 0;
    NtT_Model *model = e->assistant_->model_get();
    PjT_Project *project = nt_import_current_project();
    // The project's own list comes first, and one opened here is stored in the project so that
    // later calls find it again. The assistant's list serves only when the project gives none.
    auto *list = project ? static_cast<Nt_Edge_Device_Array *>(project->edge_devices) : nullptr;
    if (project && !list) {
        list = Nt_Edge_Devices_Open(pj_project_name_get(project), model);
        project->edge_devices = list;
    }
    if (!list) list = e->assistant_->edge_devices_get();
    if (!list) return 0;
    nt_edge_devices_browser_open(list, model, 1, e->cancel_proc_, devices_changed, e);
    return 0;
}

void Nt_Unrec_Site_Edge::devices_changed(void *s_ptr, Nt_Edge_Device_Array &edge_array) {
    /* A question answered (and gone) before the browser's OK: nothing
    ** to tell. */
    if (!questions_open().count(s_ptr)) return;
    auto *e = static_cast<Nt_Unrec_Site_Edge *>(s_ptr);
    if (!e->dbox_) return;
    bool any = edge_array.get_num_matched() > 0;
    Hux_Ctl_Enable_Set(e->yes_, any);
    KelT_Textlist *lines = Kel_String_To_List(any ? kEdgeQuestion : kEdgeNone, "\n");
    Hux_Ctl_Edit_Contents_Set_Core(e->msg_, lines);
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Refresh_Force(e->dbox_);
}
