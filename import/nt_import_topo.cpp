/*
** The topology import's core: the two starts (one platform a run of the
** program), the run itself from the import dialog or automatic (settings
** checked, alias scripts and question and answer databases merged, the
** library's conversion into the intermediate model, its translation by
** the platform's dictionary and its conversion into the network model
** against the self-description database, every step in the scenario's
** import log, the settings saved), the submap paths of the tree, the
** self-description update and the "Import Complete" dialog.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <dlfcn.h>

#include "dro.h"
#include "gaw.h"
#include "jor.h"
#include "nt_import_int.h"
#include "nt_rdb.h"
#include "varlu.h"

namespace {

// Joins the node texts of a submap path, root first. nt_import_submap_name_construct writes it and
// nt_import_submap_select splits on it, so a node text holding this character would be read back
// as two levels.
const char kSep = '\x01';
// import_start stores platform + 1 here, so 0 stays free to mean that no import has started.
int import_current_state = 0; /* NtS_Import_Current_State: 0, 1 or 2 */

/* The network editor's current model and its clear, found by name: the
** network editor links this library. */
NtT_Model *current_network() {
    // dlsym gives the address of the variable, not its value, hence the pointer to a pointer. The
    // result is null both when the symbol is not in the process and when no model is set.
    auto **model = reinterpret_cast<NtT_Model **>(dlsym(RTLD_DEFAULT, "NtI_Model_Ptr"));
    return model ? *model : nullptr;
}

void network_clear_name_retain() {
    // Without the symbol in the process the clear does nothing and reports nothing.
    auto clear = reinterpret_cast<void (*)(void)>(dlsym(RTLD_DEFAULT, "nt_model_clear_name_retain"));
    if (clear) clear();
}

// The control's data pointer carries the integer itself, not an address to read from. A control
// that is null counts as unchecked, 0.
int check_value(HuxT_Control *c) {
    return c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
}

// Never returns null, so the result can go straight to atol or into a std::string.
const char *field_text(HuxT_Control *c) {
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return t ? t : "";
}

void log_text(NtT_Import_Log_State *log, const std::string &text) { nt_import_log_text(log, text); }

/* The line of format and the current date and time, unless there is none. */
void log_time(NtT_Import_Log_State *log, const char *format) {
    const std::string text = nt_import_log_time_text(format);
    if (!text.empty()) log_text(log, text);
}

// Platform 0 gives mine 1 and other 2; platform 1 gives mine 2 and other 1. Only a start after the
// other platform is refused, so the same platform may be started again and again.
void import_start(int platform) {
    KEL_FN("nt_import_start");
    const int mine = platform + 1, other = platform == 0 ? 2 : 1;
    if (import_current_state == other) {
        if (platform == 0)
            Kel_Error_Print(2, "Kesto Varlume Import",
                            "Unable to perform Varlume import after starting NetView import",
                            "Please restart this application to perform Varlume import", nullptr);
        else
            Kel_Error_Print(2, "Pelso NetView Import",
                            "Unable to perform NetView import after starting Varlume import",
                            "Please restart this application to perform NetView import", nullptr);
        return;
    }
    // The state is set before the user answers the overwrite question, so declining it still bars
    // the other platform.
    import_current_state = mine;
    NtT_Model *net = current_network();
    HuxT_Proc proceed =
        platform == 0 ? nt_import_overwrite_confirm : nt_pelso_import_overwrite_confirm;
    // A network with exactly one site is overwritten without asking. No network at all, or any
    // other count, goes through the question, and the import dialog then opens only from the
    // confirm callback.
    if (net && net->site_list && net->site_list->count == 1) proceed();
    else Hux_Confirm_Basic_Open("Overwrite current network model?", proceed, nullptr);
}

/* The entity counts of the object count log, by line. */
struct Count_Line {
    // The leading blanks of the label show the nesting of the line in the log.
    const char *label;
    int count;
};

// Here client is the caption of the bar and must stay valid while the script is being read. The
// count is used only by operation 0, which starts the bar; 1 advances it by one step and any other
// value ends it.
void alias_read_progress(int operation, int count, void *client) {
    if (operation == 0) Hux_Progress_Bar_Start(static_cast<const char *>(client), count);
    else if (operation == 1) Hux_Progress_Bar_Advance(1);
    else Hux_Progress_Bar_End();
}

// Here client is the caller's int, which holds the calls not yet shown. The bar moves in tens: 25
// calls advance it twice and leave 5 in the counter, which the caller covers by ending the bar.
void alias_merge_progress(void *client) {
    int *counter = static_cast<int *>(client);
    if (++*counter == 10) {
        Hux_Progress_Bar_Advance(10);
        *counter = 0;
    }
}

// A null script counts as unmodified, so callers need no check of their own.
bool script_dirty(const DroT_Script *s) { return s && Dro_Script_Mods_Count(s) > 0; }

/* The answer of the "Import Complete" dialog. */
int done_yes(HuxT_Control *ctl) {
    // The platform is copied out before the dialog is destroyed, because done_destroy deletes the
    // state that holds it.
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    auto *st = static_cast<NtT_Import_Done_State *>(Hux_Dbox_State_Get(d));
    const NtT_Import_Type type = st ? st->platform : 0;
    Hux_Dbox_Destroy(d);
    Hux_Restore_Button();
    nt_response_db_edit(type);
    return 1;
}

int done_no(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    Hux_Restore_Button();
    return 1;
}

int done_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    (void)ev;
    delete static_cast<NtT_Import_Done_State *>(Hux_Dbox_State_Get(dbox));
    // Clearing the pointer means a later look at the dialog's state finds null and not freed
    // memory.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 1;
}

/* What a run holds until it ends, given back on every way out. */
struct Run {
    // Destroyed last, after everything the run may still be writing about.
    NtT_Import_Log_State *log = nullptr;
    // Set only by an automatic run, which opens its own dialog. An interactive run uses the user's
    // dialog and leaves this null, so an early return keeps that dialog open.
    HuxT_Dbox *dialog = nullptr; /* null once destroyed */
    // Empty until step 16 takes the library over from the dialog; before that the dialog's state
    // holds it.
    VlimportT_Interface_Funcs *library = nullptr;
    Gaw_Model *model = nullptr;
    ~Run() {
        // The model came out of the library's convert procedure, so it goes before the library is
        // released. After a normal run it is already null and this does nothing.
        delete model;
        Hux_Dbox_Destroy(dialog);
        /* After the conversion returned: the library stays loaded until then. */
        nt_import_interface_release(library);
        Nt_Import_Log_State_Destroy(log);
    }
};

} // namespace

/* ========================================================================
** Starting an import
*/
extern "C" void nt_import(void) { import_start(0); }
extern "C" void nt_pelso_import(void) { import_start(1); }

namespace {
/* The network is cleared by the run, not here: a Cancel of the dialog
** must leave it whole. */
void overwrite_dialog_open(NtT_Import_Type type) {
    Hux_Restore_Button();
    HuxT_Dbox *d = nullptr;
    nt_import_dbox_open(&d, type);
    if (NtT_Import_Local_State *st = d ? nt_import_local_state(d) : nullptr) st->clear_on_run = 1;
}
} // namespace

// These two take no arguments so that import_start can pass either one as the confirm callback;
// the platform is fixed by which one is passed.
void nt_import_overwrite_confirm(void) { overwrite_dialog_open(0); }
void nt_pelso_import_overwrite_confirm(void) { overwrite_dialog_open(1); }

int nt_import_current_state_get(void) { return import_current_state; }
// Stores the value unchecked. Setting 0 lets either platform start again.
void nt_import_current_state_set(int state) { import_current_state = state; }

// Goes straight to the core without import_start, so no overwrite question is asked, and always
// with type 0. The null control beside a scenario is what marks the run as automatic.
extern "C" int nt_import_topology_automatic(PjT_Scenario *sc_ptr) {
    return sc_ptr ? nt_import_core(nullptr, sc_ptr, 0) : -1;
}

/* ========================================================================
** Submap paths of the tree
*/
void nt_import_submap_name_construct(HuxT_Control *tree, char *path, size_t size) {
    HuxT_Tree_Node *node = tree ? Hux_Ctl_Tree_Selected_Node_Get(tree) : nullptr;
    // On these returns path is left untouched, so the caller must have set it to a valid string
    // beforehand.
    if (!node || !path || size == 0) return;
    std::vector<const char *> texts;
    // Walks from the selected node up to the root, so the texts are collected in reverse and the
    // next loop reads them from the back.
    for (HuxT_Tree_Node *n = node; n; n = Hux_Tree_Node_Parent_Get(n))
        texts.push_back(Hux_Tree_Node_Text_Get(n));
    /* The texts come from the platform's server: a path longer than the
    ** buffer keeps the whole texts that fit, root first. */
    std::string out;
    // The text at the last index is the root and gets no separator before it. With size 8, "Top"
    // fits, but "Top", the separator and "East" need 8 characters and the terminator, 9 in all, so
    // the path stays "Top".
    for (size_t i = texts.size(); i-- > 0;) {
        std::string next = out;
        if (i + 1 != texts.size()) next += kSep;
        next += texts[i] ? texts[i] : "";
        if (next.size() + 1 > size) break;
        out = next;
    }
    // Always fits: out is either empty or passed the size test above, which counts the terminator.
    memcpy(path, out.c_str(), out.size() + 1);
}

void nt_import_submap_select(HuxT_Control *tree, const char *path) {
    // An empty path means there is nothing to restore, and the current selection stays.
    if (!tree || !path || !*path) return;
    std::vector<std::string> parts;
    // Cuts the path at each separator. The last part has none after it and ends the loop, so a
    // path without separators gives one part.
    for (const char *p = path;;) {
        const char *sep = strchr(p, kSep);
        parts.emplace_back(p, sep ? static_cast<size_t>(sep - p) : strlen(p));
        if (!sep) break;
        p = sep + 1;
    }
    HuxT_Tree_Node *node = Hux_Ctl_Tree_Root_Get(tree);
    const char *root_text = node ? Hux_Tree_Node_Text_Get(node) : nullptr;
    // The first part must be the text of this tree's root. A path of the root alone has fewer than
    // two parts and selects nothing.
    if (!node || parts.size() < 2 || !root_text || parts[0] != root_text) return;
    std::vector<HuxT_Tree_Node *> opened;
    // Goes down one level for each part. Among children with the same text the first one wins.
    for (size_t i = 1; i < parts.size(); i++) {
        // Collects the ancestors of the target but not the target itself, as the node is added
        // before the step down.
        opened.push_back(node);
        HuxT_Tree_Node *next = nullptr;
        for (int c = 0; c < Hux_Tree_Node_Child_Count(node) && !next; c++) {
            HuxT_Tree_Node *child = Hux_Tree_Node_Child_Get(node, c);
            const char *t = Hux_Tree_Node_Text_Get(child);
            if (t && parts[i] == t) next = child;
        }
        // A part that matches no child ends the search with the tree unchanged, since node
        // statuses and the selection are set only after the whole path has been found.
        if (!next) return;
        node = next;
    }
    for (HuxT_Tree_Node *n : opened) Hux_Tree_Node_Open_Status_Set(n, 0);
    Hux_Ctl_Tree_Selected_Node_Set(tree, node);
}

/* ========================================================================
** The object count log
*/
void nt_import_num_gaw_objs_log(NtT_Import_Log_State *log, const Gaw_Model *model) {
    // The core calls this also when the conversion gave no model, so the failure is logged here.
    if (!model) {
        log_text(log, "Unable to create imported network model.");
        return;
    }
    // Sized so that the kind codes 4 to 16 index it directly; slots 0 to 3 stay unused.
    int code[17] = {0};
    int total = 0, links = 0, vertices = 0, ports = 0, sites = 0, nodes = 0, subnets = 0;
    for (int i = 0; i < model->num_entities(); i++) {
        const Gaw_Entity *e = model->get_entity(i);
        if (!e) continue;
        // Counted before the kind is tested, so the total also includes entities whose kind has no
        // line of its own.
        total++;
        const int k = e->get_kind_code();
        if (k < 4 || k > 16) continue;
        code[k]++;
        // One entity adds to each level it belongs to. Two nodes and one port give 2 nodes, 2
        // sites, 1 port and 3 vertices.
        if (GAWC_KIND_IS_NODE(k)) nodes++, sites++, vertices++;
        else if (GAWC_KIND_IS_SUBNET(k)) subnets++, sites++, vertices++;
        else if (GAWC_KIND_IS_LINK(k)) links++;
        else if (GAWC_KIND_IS_PORT(k)) ports++, vertices++;
        else if (k == GawC_Card) vertices++;
    }
    // The order here is the order in the log, each group before its parts.
    const Count_Line lines[] = {
        {"  Network objects", total},
        {"    Links", links},
        {"      Duplex links", code[7]},
        {"      Tap links", code[8]},
        {"    Vertices", vertices},
        {"      Cards", code[16]},
        {"      Ports", ports},
        {"        Bus ports", code[15]},
        {"        Point-to-point ports", code[13]},
        {"        Radio ports", code[14]},
        {"      Sites", sites},
        {"        Bus links", code[9]},
        {"        Nodes", nodes},
        {"          Fixed location nodes", code[4]},
        {"          Mobile nodes", code[5]},
        {"          Satellite nodes", code[6]},
        {"        Subnets", subnets},
        {"          Fixed location subnets", code[10]},
        {"          Mobile subnets", code[11]},
        {"          Satellite subnets", code[12]},
    };
    log_text(log, "Number of imported objects by type:");
    bool first = true;
    // The total is logged even when it is 0; the other lines appear only with a count above 0.
    for (const Count_Line &l : lines) {
        if (first || l.count > 0) {
            char text[128];
            snprintf(text, sizeof text, "%-30s : %d", l.label, l.count);
            log_text(log, text);
        }
        first = false;
    }
}

/* ========================================================================
** The alias merge
*/
void nt_import_alias_merge(KelT_Textlist *alias_tlptr, const char *pj_name) {
    KEL_FN("nt_import_alias_merge");
    PjT_Project *project = nt_import_current_project();
    if (!project || !pj_name) return;
    auto *own = static_cast<DroT_Script *>(project->alias_script);
    // Negative when the project's own name is not in the list.
    const int at = Kel_Textlist_Line_Find(alias_tlptr, pj_name);
    if (own && at >= 0 &&
        (script_dirty(own) || !Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, pj_name)))
        Kel_Textlist_Delete_Position(alias_tlptr, at);
    // The base is the script that all listed files are merged into. The project's own script
    // serves when it has modifications, so that they are kept; otherwise a temporary script takes
    // its place.
    DroT_Script *base = nullptr;
    if (script_dirty(own)) {
        base = own;
    } else {
        // The own script may be null here. The project's pointer is cleared at once, so a failed
        // attach below does not leave it pointing at a detached script.
        Dro_Script_Detach(own, 0, 0);
        project->alias_script = nullptr;
        base = Dro_Script_Attach("tmp_alias_script", 0, 0);
        project->alias_script = base;
        if (!base) return; /* the attach told why */
    }
    // Counted after the project's own name may have been deleted, so the "of %d" in the captions
    // matches the files really read.
    const int n = Kel_Textlist_Count(alias_tlptr);
    for (int i = 0; i < n; i++) {
        char text[128];
        snprintf(text, sizeof text, "Reading alias file %d of %d", i + 1, n);
        // Each file shows two bars in turn, one for reading and one for merging. The text buffer
        // is also handed to alias_read_progress as its caption and must not change until the
        // attach returns.
        Hux_Progress_Bar_Start(text, 1);
        DroT_Script *script = Dro_Script_Attach_Progress(Kel_Textlist_Line_Get(alias_tlptr, i), 0,
                                                         0, alias_read_progress, text);
        Hux_Progress_Bar_End();
        if (!script) continue; /* refused, with its error print */
        snprintf(text, sizeof text, "Processing alias file %d of %d", i + 1, n);
        Hux_Progress_Bar_Start(text, Dro_Script_Op_Count(script));
        // Starts anew for each file, so a remainder below ten does not carry over to the next bar.
        int counter = 0;
        Dro_Script_Op_Merge_With_Progress(base, script, alias_merge_progress, &counter);
        Dro_Script_Detach(script, 0, 0);
        Hux_Progress_Bar_End();
    }
    // The base is named only after the loop, because a file with the project's own name may still
    // be attached and merged there.
    Dro_Script_Name_Set(base, pj_name);
    if (NtT_Model *net = current_network()) nt_node_alias_apply_mods(base, net, nullptr);
}

namespace {
/* 1 when a's file of the kind is newer than b's, else -1: never 0, so
** the list sort, which is stable, keeps equal files in their order. */
int newer_first(int kind, const char *a, const char *b) {
    // With times 200 for a and 100 for b the result is 1; with 100 and 200, or with equal times,
    // it is -1.
    double sa = 0, sb = 0;
    Kel_Tfile_Modification_Timestamp_Get(kind, a, &sa);
    Kel_Tfile_Modification_Timestamp_Get(kind, b, &sb);
    return sb < sa ? 1 : -1;
}
} // namespace

int nt_import_alias_sets_order(const char *a, const char *b) {
    return newer_first(DROC_SCRIPT_FILE_KIND, a, b);
}

int nt_import_qadb_sets_order(const char *a, const char *b) {
    return newer_first(JORC_QA_FILE_KIND, a, b);
}

/* ========================================================================
** The self-description database
*/
void nt_import_selfdesc_progress(char *text, int n) {
    // The value of n chooses the action: 0 or more starts a bar of that length, -2 ends it, and
    // any other negative value advances it by one. The text is used only at the start.
    if (n >= 0) Hux_Progress_Bar_Start(text, n);
    else if (n == -2) Hux_Progress_Bar_End();
    else Hux_Progress_Bar_Advance(1);
}

int nt_import_selfdesc_update(void) {
    KEL_FN("nt_import_selfdesc_update");
    // Each step runs only if the one before did not fail, and the last status decides the result:
    // -1 for a failure, otherwise 1.
    Jor_Database db;
    int status;
    if (!Kel_Tfile_Exists(JORC_SELFDESC_FILE_KIND, "selfdesc")) {
        status = db.create_file("selfdesc");
        if (status != JorC_Db_Failed) status = db.update(JorC_Update_New, nt_import_selfdesc_progress);
        if (status != JorC_Db_Failed) status = db.write();
    } else {
        // An existing file is validated only when the preference is on and the read found it
        // neither failed nor current. It is written back only if something changed, so an
        // up-to-date file is not touched.
        status = db.read("selfdesc", nt_import_selfdesc_progress);
        if (Kel_Pref_Bool("NtE_Self_Desc_Validate") && status != JorC_Db_Failed &&
            status != JorC_Db_Current)
            status = db.update(JorC_Update_Validate, nt_import_selfdesc_progress);
        if (status != JorC_Db_Failed && db.is_dirty()) status = db.write();
    }
    return status == JorC_Db_Failed ? -1 : 1;
}

/* ========================================================================
** The "Import Complete" dialog
*/
void nt_import_done_status(int objects, int questions, NtT_Import_Type type) {
    // With no unmatched objects and no questions there is nothing to edit, so no dialog appears.
    if (objects == 0 && questions == 0) return;
    // The state belongs to the dialog once that is created, and done_destroy deletes it. If the
    // creation fails it is deleted here.
    auto *st = new (std::nothrow) NtT_Import_Done_State{type};
    HuxT_Bbox bounds{50, 50, 30, 30};
    HuxT_Dbox *d = st ? Hux_Dbox_Create("Import Complete", &bounds, 17, st) : nullptr;
    // Reached both when the state could not be allocated and when the dialog could not be created;
    // deleting a null state is harmless.
    if (!d) {
        delete st;
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Import Dialog box could not be created", nullptr);
        return;
    }
    Hux_Dbox_Action_Set(d, 6, done_destroy);
    char text[64];
    int y = 10;
    // Places one row at y and moves y down by 22. A label the dialog did not accept is destroyed
    // here, as nobody else holds it.
    auto label = [&](const char *name, const char *t) {
        HuxT_Bbox r{10, y, 260, y + 20};
        HuxT_Control *c = Hux_Ctl_Label_Create(name, &r, 0, t);
        if (c && Hux_Dbox_Ctl_Add(d, c) != 1) Hux_Ctl_Destroy(c);
        y += 22;
    };
    snprintf(text, sizeof text, "Unmatched objects:  %d", objects);
    label("unmatched_objects", text);
    snprintf(text, sizeof text, "Number of Questions:  %d", questions);
    label("number_of_questions", text);
    y += 8;
    const char *const lines[] = {"Topology import complete.", "Would you like to edit the",
                                 "question/answer database to", "identify incomplete information",
                                 "and override the resulting", "default values?"};
    for (const char *l : lines) label("", l);
    // The two count rows take y from 10 to 54, the gap makes it 62 and the six text rows 194, so
    // the buttons span 202 to 227.
    HuxT_Bbox r{10, y + 8, 90, y + 33};
    HuxT_Control *yes = Hux_Ctl_Button_Create("Yes", &r, 0, "Yes", done_yes);
    if (yes && Hux_Dbox_Ctl_Add(d, yes) == 1) Hux_Dbox_Ctl_Default_Set(d, yes);
    r = {100, y + 8, 180, y + 33};
    HuxT_Control *no = Hux_Ctl_Button_Create("No", &r, 0, "No", done_no);
    if (no && Hux_Dbox_Ctl_Add(d, no) != 1) Hux_Ctl_Destroy(no);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // The size given at creation was only provisional. The box now grows from its own top left
    // corner to the content plus 10: at 50, 50 with content of 270 by 227 it ends at 330, 287.
    b.x2 = b.x1 + w + 10, b.y2 = b.y1 + h + 10;
    Hux_Dbox_Bounds_Set(d, &b);
    Hux_Dbox_Show(d);
}

/* ========================================================================
** The core
*/
int nt_import_core(HuxT_Control *ctl_ptr, PjT_Scenario *sc_ptr, NtT_Import_Type type) {
    // Runs the import in numbered steps whose order matters: the settings are read from the
    // dialog's controls, the dialog is destroyed, and only then does the conversion run. A result
    // of -1 means the run stopped early; 1 means it reached its end, which includes a run that got
    // no model from the library.
    KEL_FN("nt_import_core");
    /* 1 */
    if ((ctl_ptr == nullptr) == (sc_ptr == nullptr)) {
        Kel_Error_Print(2, KelS_Program_Name, "Internal error:",
                        "Caller must specify either the current scenario",
                        "xor a control in the import dialog box.");
        return -1;
    }
    const bool automatic = sc_ptr != nullptr;
    // Declared before anything is acquired, so each return below gives back what the run holds by
    // then.
    Run run;
    /* 2 */
    int opened = 1;
    HuxT_Dbox *dialog = nullptr;
    if (automatic) {
        network_clear_name_retain();
        // A result of -1 can come together with a dialog. That case is kept for step 6, because
        // the log it must be written to does not exist yet.
        opened = nt_import_dbox_open(&dialog, type);
        if (!dialog) return -1;
        run.dialog = dialog;
    } else {
        dialog = Hux_Ctl_Owner(ctl_ptr);
    }
    /* 3 */
    NtT_Import_Local_State *st = nt_import_local_state(dialog);
    if (!st) return -1;
    PjT_Project *project = nt_import_current_project();
    // Empty without a project, and so never null for the calls below.
    const std::string pj_name = project ? pj_project_name_get(project) : "";
    // The dialog's list is replaced only when the full list could be read; otherwise the names
    // chosen there stay in force.
    if (st->use_all_aliases == 1) {
        if (KelT_Textlist *all = Kel_Tfile_Name_List(DROC_SCRIPT_FILE_KIND)) {
            Kel_Textlist_Destroy(st->alias_list);
            st->alias_list = all;
        }
    }
    if (st->use_all_dbs == 1) {
        if (KelT_Textlist *all = Kel_Tfile_Name_List(JORC_QA_FILE_KIND)) {
            Kel_Textlist_Destroy(st->db_list);
            st->db_list = all;
        }
    }
    /* 4 */
    PjT_Scenario *sc = automatic ? sc_ptr : nt_import_current_scenario();
    // May be null without a scenario. The stored settings then count as 0 and step 21 saves
    // nothing.
    NtT_Import_State *is = sc ? pj_scenario_import_state_get(sc) : nullptr;
    HuxT_Control *tree = Hux_Dbox_Ctl_Get(dialog, "tree");
    std::string server;
    // For NetView the server is this host itself; for the other platform it is the text of the
    // dialog's server field.
    if (type == 1) {
        const char *host = Kel_Host_Name();
        server = host ? host : "";
    } else {
        server = field_text(Hux_Dbox_Ctl_Get(dialog, "e_server_edit"));
    }
    // The stored values are the starting point. Step 12 replaces them from the dialog, except the
    // two flags when repair is off.
    int hub_flag = is ? Nt_Import_State_Max_Per_Hub_Flag_Get(is) : 0;
    int hub_max = is ? Nt_Import_State_Max_Per_Hub_Get(is) : 0;
    int switch_flag = is ? Nt_Import_State_Max_Per_Switch_Flag_Get(is) : 0;
    int switch_max = is ? Nt_Import_State_Max_Per_Switch_Get(is) : 0;
    /* 5 */
    run.log = Nt_Import_Log_State_Create(pj_name.c_str(), sc ? pj_scenario_name_get(sc) : nullptr);
    if (!run.log) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Import log state could not be created", nullptr);
        return -1;
    }
    NtT_Import_Log_State *log = run.log;
    /* 6 */
    if (automatic && opened == -1) {
        char text[1024];
        snprintf(text, sizeof text,
                 "Aborting topology import because the topology server \"%s\" is either not "
                 "responding or not configured properly",
                 server.c_str());
        // If the log cannot take the message, it is shown as an error print instead, followed by
        // one about the log.
        if (Nt_Import_Log_Message_String_Append(log, text) == -1) {
            Kel_Error_Print(2, KelS_Program_Name, text, nullptr, nullptr);
            Kel_Error_Print(2, KelS_Program_Name, "Error writing message to import log.",
                            nullptr, nullptr);
        }
        return -1;
    }
    /* 7 */
    log_time(log, "\nTopology import started %s.\n");
    const long long start = nt_import_log_date_now();
    /* 8 */
    HuxT_Tree_Node *selected = tree ? Hux_Ctl_Tree_Selected_Node_Get(tree) : nullptr;
    // Only an automatic run falls back on the root, as nobody is there to choose. An interactive
    // run without a selection is stopped in step 9.
    if (automatic && !selected && tree) {
        HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(tree);
        if (root) {
            Hux_Ctl_Tree_Selected_Node_Set(tree, root);
            selected = root;
            char text[1024];
            snprintf(text, sizeof text,
                     "Auto-import discovered no submap selected,\nso using %s (the highest level "
                     "submap) by default.",
                     Hux_Tree_Node_Text_Get(root));
            log_text(log, text);
        }
    }
    /* 9 */
    if (!selected) {
        Hux_Msg(1, "A submap must be selected.", nullptr, nullptr);
        log_text(log, "Aborting import because no submap was selected.");
        if (!automatic) run.dialog = nullptr; /* stays open for another try */
        return -1;
    }
    /* 10 */
    const std::string submap_name = Hux_Tree_Node_Text_Get(selected) ? Hux_Tree_Node_Text_Get(selected) : "";
    log_text(log, "Import source: Trellan");
    {
        std::string text = std::string(type == 1 ? "NetView server: " : "QXV server: ") + server +
                           (type == 1 ? "\nNetView submap: " : "\nQXV submap: ") + submap_name;
        log_text(log, text);
    }
    // The identifier is copied because the node goes with the dialog in step 16. A node without a
    // state or identifier gives an empty one.
    auto *ns = static_cast<NtT_Import_Node_State *>(Hux_Tree_Node_State_Get(selected));
    const std::string submap_id = ns && ns->identifier ? ns->identifier : "";
    /* 11 */
    const int agg_index = Hux_Ctl_Popup_Current_Get(Hux_Dbox_Ctl_Get(dialog, "p_llm"));
    // One popup index yields two values: vl_agg goes to the library's conversion and resp_agg to
    // the lookup of the response subtree. The index itself is what gets saved.
    int vl_agg = 0, resp_agg = 0;
    nt_import_convert_aggregation(agg_index, &vl_agg, &resp_agg);
    /* 12 */
    const int repair = check_value(st->repair_check);
    // One row for each port limit. The flag and value pointers lead to the locals above, so the
    // loop below sets what steps 18 and 21 use.
    struct Limit {
        HuxT_Control *check, *field;
        int minimum;
        int *flag, *value;
        const char *message, *not_integer, *too_small;
    } limits[] = {
        {st->hub_check, st->hub_field, 2, &hub_flag, &hub_max,
         "Maximum ports per hub must be greater than one.",
         "Aborting import because the \"maximum ports per hub\" parameter could not be "
         "recognized as an integer greater than one.",
         "Aborting import because the \"maximum ports per hub\" parameter is not greater than "
         "one."},
        {st->switch_check, st->switch_field, 4, &switch_flag, &switch_max,
         "Maximum ports per switch must be greater than three.",
         "Aborting import because the \"maximum ports per switch\" parameter could not be "
         "recognized as an integer greater than three.",
         "Aborting import because the \"maximum ports per switch\" parameter is not greater "
         "than three."},
    };
    for (Limit &l : limits) {
        // With repair off the maximum becomes 0 but the flag keeps its stored value, so the user's
        // choice survives the save in step 21.
        if (!repair) {
            *l.value = 0;
            continue;
        }
        *l.flag = check_value(l.check);
        if (!*l.flag) {
            *l.value = 0;
            continue;
        }
        const char *text = field_text(l.field);
        const bool integer = Kel_Str_Is_Integer_Strict(text) != 0;
        // For hubs, "abc" fails as no integer and "1" as below 2, each with its own log text; "2"
        // passes. A rejected value does not reach the scenario, because the settings are saved
        // only in step 21.
        if (!integer || atol(text) < l.minimum) {
            Hux_Msg(1, l.message, nullptr, nullptr);
            log_text(log, integer ? l.too_small : l.not_integer);
            if (!automatic) run.dialog = nullptr;
            return -1;
        }
        *l.value = static_cast<int>(atol(text));
    }
    /* 13 */
    const int icons = check_value(st->icons_check);
    // Starts empty because nt_import_submap_name_construct leaves the buffer alone when it finds
    // no selected node.
    char submap_path[NTC_IMPORT_SUBMAP_PATH_SIZE] = "";
    nt_import_submap_name_construct(tree, submap_path, sizeof submap_path);
    /* The checks passed: the network the user agreed to overwrite goes
    ** now, before the aliases and the conversion fill it anew. */
    if (!automatic && st->clear_on_run) {
        network_clear_name_retain();
        st->clear_on_run = 0;
    }
    /* 14 */
    if (!(Kel_Textlist_Count(st->alias_list) == 1 &&
          pj_name == Kel_Textlist_Line_Get(st->alias_list, 0)))
        nt_import_alias_merge(st->alias_list, pj_name.c_str());
    /* 15 */
    if (Kel_Textlist_Count(st->db_list) == 0) {
        // An empty list means that no earlier answers are wanted, so the project's own database
        // file is removed before the response tree is opened under the same name in step 19.
        if (!pj_name.empty() && Kel_Tfile_Exists(JORC_QA_FILE_KIND, pj_name.c_str()))
            Kel_Tfile_Remove(JORC_QA_FILE_KIND, pj_name.c_str());
    } else {
        nt_response_db_merge(st->db_list, pj_name.c_str());
    }
    /* 16: the library outlives the dialog until its conversion returned */
    run.library = st->interface;
    // The library changes hands: run now releases it, and the null pointer leaves the dialog
    // nothing to release when it is destroyed below.
    st->interface = nullptr;
    auto convert = reinterpret_cast<VlimportT_Convert_Proc>(run.library ? run.library->convert : nullptr);
    // From here on st, tree, selected and ns must not be used. Everything needed later was copied
    // into locals before: server, submap name, identifier, path and option values.
    Hux_Dbox_Destroy(dialog);
    run.dialog = nullptr;
    if (!automatic) Hux_Restore_Button();
    Hux_Msg(1, "Converting submap...", "", "");
    /* 17 */
    char full_path[NTC_IMPORT_SUBMAP_PATH_SIZE], parent_path[NTC_IMPORT_SUBMAP_PATH_SIZE];
    // Both results share the size given, so the two buffers must stay equally long. The parent
    // path goes to the library and the full path to the response subtree.
    nt_import_submap_path_convert(submap_path, full_path, parent_path, sizeof full_path);
    /* 18 */
    run.model = convert ? convert(server.c_str(), parent_path, submap_id.c_str(),
                                  submap_name.c_str(), 1, 1, "", 1, icons, 1, vl_agg, repair,
                                  hub_max, switch_max)
                        : nullptr;
    // A missing library or convert procedure also arrives here as a null model, which this call
    // logs.
    nt_import_num_gaw_objs_log(log, run.model);
    /* 19 */
    bool converted = false;
    // The conversion counts into this object, and step 22 reports its count as the unmatched
    // objects.
    Gaw_Progress progress;
    int questions = 0;
    // Looked up only now, after the clear and the alias merge, so that the conversion gets the
    // model as it stands.
    NtT_Model *net = current_network();
    if (run.model) {
        Hux_Msg(1, "Intermediate form complete.", "", "");
        const char *dict_name = type == 1 ? "pelso" : "varqx";
        // Leaves before step 21, so the settings are not saved; run frees the model, the library
        // and the log.
        if (!Kel_Tfile_Exists(GAWC_DICT_FILE_KIND, dict_name)) {
            Hux_Msg(2, "Dictionary unavailable.", "Cannot complete import.", "");
            return -1;
        }
        {
            // The dictionary lives only for this block and is gone before the conversion into the
            // network model begins.
            Gaw_Dict dict(dict_name);
            run.model->translate_characteristics(&dict);
        }
        Jor_Database db("selfdesc", nt_import_selfdesc_progress);
        // A status of 0 means the database could not be used. The run then goes on to save the
        // settings and log its end, without converting.
        if (db.get_status() == 0) {
            Hux_Msg(3, "Self-description database unavailable.", "The path may be set incorrectly.",
                    "Cannot import topology.");
            log_text(log,
                     "Unable to import because the self-description database is unavailable.\nThe "
                     "path may be set incorrectly.");
        } else {
            Jor_Response_Tree responses(pj_name.c_str());
            Jor_Response_Subtree *subtree = responses.get_subtree("", full_path, resp_agg);
            if (subtree) {
                // The subtree is flushed and the match count reset before the conversion, so
                // neither carries over from an earlier import.
                subtree->flush_unintended();
                Jor_Import_Default_Match_Count_Reset();
                Jor_Question_Response question(subtree);
                run.model->convert(net, &db, &question, &progress);
                // The intermediate model is no longer needed once converted. The null pointer
                // keeps run from deleting it a second time.
                delete run.model;
                run.model = nullptr;
                // Read after the conversion and before the subtree is deleted; the responses are
                // written while the subtree still exists.
                questions = subtree->get_num_required();
                responses.write();
                delete subtree;
            }
            Hux_Reset();
            /* The project's aliases on the new nodes. */
            if (project && project->alias_script) {
                nt_node_alias_apply_mods(static_cast<DroT_Script *>(project->alias_script), net,
                                         nullptr);
            } else if (project) {
                // No script is attached yet, so the one under the project's name is tried. It
                // stays with the project only if it holds operations; otherwise it is detached
                // again.
                DroT_Script *script = Dro_Script_Attach(pj_name.c_str(), 0, 0);
                if (script && Dro_Script_Op_Count(script) > 0) {
                    project->alias_script = script;
                    nt_node_alias_apply_mods(script, net, nullptr);
                } else {
                    Dro_Script_Detach(script, 0, 0);
                }
            }
            converted = true;
        }
    } else {
        /* 20 */
        Hux_Msg(1, "Unable to create network model.", "", "");
    }
    // Frees the model when the database was unavailable; after a conversion it is already null.
    delete run.model;
    run.model = nullptr;
    /* 21 */
    if (is) {
        // Saved whether or not the conversion succeeded, so the next import starts from these
        // settings.
        Nt_Import_State_Server_Set(is, server.c_str());
        Nt_Import_State_Subnet_Set(is, submap_path);
        // Stores the popup's index and not the two values derived from it, so it can be converted
        // again on the next run.
        Nt_Import_State_Aggregation_Set(is, agg_index);
        Nt_Import_State_Repair_Flag_Set(is, repair);
        Nt_Import_State_Max_Per_Hub_Flag_Set(is, hub_flag);
        Nt_Import_State_Max_Per_Hub_Set(is, hub_max);
        Nt_Import_State_Max_Per_Switch_Flag_Set(is, switch_flag);
        Nt_Import_State_Max_Per_Switch_Set(is, switch_max);
        Nt_Import_State_Icons_Flag_Set(is, icons);
    }
    /* 22 */
    if (converted) {
        // The network now differs from what is on disk, so both marks are cleared.
        if (net) net->saved = 0, net->backed_up = 0;
        char text[256];
        snprintf(text, sizeof text, "%d unmatched objects\n%d questions requiring responses in the Q/A database",
                 progress.get_num_done(), questions);
        log_text(log, text);
        if (automatic) {
            // An automatic run leaves no window behind: the browser it gets is destroyed at once.
            // An interactive run asks the user in the "Import Complete" dialog instead.
            if (HuxT_Dbox *browser = nt_response_db_edit_core(type)) Hux_Dbox_Destroy(browser);
        } else {
            nt_import_done_status(progress.get_num_done(), questions, type);
        }
    }
    /* 23 */
    log_time(log, "\nTopology import ended %s.\n");
    // Measured from the time taken in step 7, so it covers the alias and database merges as well
    // as the conversion.
    const std::string took =
        nt_import_log_duration_text("This topology import took ", start, nt_import_log_date_now());
    if (!took.empty()) log_text(log, took);
    /* 24: the run's state goes with run */
    return 1;
}
