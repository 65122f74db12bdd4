/*
** Carrying answers between question and answer databases: the merge of
** other databases' user answers into a project's database, the menu
** command that chooses the databases to merge into the current project's
** (oldest first), and the one that saves a copy of the current project's
** database under a new name.
*/
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "nt_import.h"
#include "nt_rdb.h"

namespace {

const HuxT_Point kAt = {50, 50}; /* where the chooser, the prompt and the notices open */

/* The notice shown in place of an import or an export while every
** database is applied to each import: nothing is read or written. */
bool apply_all_refused(const char *const lines[4]) {
    if (!Kel_Pref_Bool("NtE_Apply_All_QADBs")) return false;
    if (KelT_Textlist *notice = Kel_Textlist_Create()) {
        Kel_Textlist_Block_Append(notice, lines);
        if (HuxT_Dbox *d = Hux_Notify_Dbox_Create(kAt, notice, nullptr, nullptr)) Hux_Dbox_Show(d);
        Kel_Textlist_Destroy(notice); /* the notice keeps its own copy */
    }
    return true;
}

/* ------------------------------------------------------------------------
** The merge
*/

std::string element_key(const Jor_Response_Tree_Value_Entry *e) {
    return std::to_string(e->get_type()) + ":" + e->get_unique_name();
}

/* The project's elements by type and unique name, the first of each in
** the tree's order, as the tree's own look-up gives them; kept up to date
** as the merge adds elements, so that a look-up never walks the tree. */
struct Target_Index {
    std::unordered_map<std::string, Jor_Response_Tree_Node *> nodes;

    explicit Target_Index(Jor_Response_Tree &tree) {
        std::vector<Jor_Response_Tree_Node *> stack;
        if (tree.get_root()) stack.push_back(tree.get_root());
        while (!stack.empty()) {
            Jor_Response_Tree_Node *n = stack.back();
            stack.pop_back();
            nodes.emplace(element_key(n->get_entry()), n);
            for (int i = n->num_children() - 1; i >= 0; i--) stack.push_back(n->get_child(i));
        }
    }
    Jor_Response_Tree_Node *find(const Jor_Response_Tree_Value_Entry *e) const {
        auto at = nodes.find(element_key(e));
        return at == nodes.end() ? nullptr : at->second;
    }
};

bool has_answer(const Jor_Response_Tree_Value_Entry *e) {
    for (int i = 0; i < e->num_pairs(); i++)
        if (e->get_pair(i)->get_intend() == JorC_Yes) return true;
    return false;
}

/* The user's answers of from go into to: a characteristic to lacks is
** added, one the import set takes the answer with its flags, one the user
** answered stays. */
void entry_merge(const Jor_Response_Tree_Value_Entry *from, Jor_Response_Tree_Value_Entry *to) {
    for (int i = 0; i < from->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *answer = from->get_pair(i);
        if (answer->get_intend() != JorC_Yes) continue;
        Jor_Response_Tree_Pair *held = to->get_pair(answer->get_charact());
        if (!held) {
            to->add_pair(answer->clone());
        } else if (held->get_intend() != JorC_Yes) {
            held->set_value(answer->get_value());
            held->set_intend(answer->get_intend());
            held->set_required(answer->get_required());
        }
    }
}

/* Merges the answers of one database into the project's.  An element the
** project lacks that holds an answer, or has one below it, is added where
** the database has it: under the project's element of its parent (added
** the same way), the root's place taken by the project's root.  Elements
** are visited parents first, in the database's order. */
void tree_merge(Jor_Response_Tree &source, Jor_Response_Tree &target, Target_Index &index) {
    Jor_Response_Tree_Node *root = source.get_root();
    if (!root) return;
    /* The elements depth first from the root, each after its parent. */
    std::vector<Jor_Response_Tree_Node *> order;
    std::vector<Jor_Response_Tree_Node *> stack{root};
    while (!stack.empty()) {
        Jor_Response_Tree_Node *n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (int i = n->num_children() - 1; i >= 0; i--) stack.push_back(n->get_child(i));
    }
    /* Which elements hold an answer at or below them: children come after
    ** their parents, so a walk from the end sees them first. */
    std::unordered_map<const Jor_Response_Tree_Node *, bool> carries;
    carries.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        bool &c = carries[*it];
        c = c || has_answer((*it)->get_entry());
        if ((*it)->get_parent() && c) carries[(*it)->get_parent()] = true;
    }
    /* Each element's counterpart in the project, null where none is needed. */
    std::unordered_map<const Jor_Response_Tree_Node *, Jor_Response_Tree_Node *> counterpart;
    counterpart.reserve(order.size());
    for (Jor_Response_Tree_Node *n : order) {
        Jor_Response_Tree_Value_Entry *e = n->get_entry();
        Jor_Response_Tree_Node *to = index.find(e);
        if (!to && carries[n]) {
            if (!n->get_parent()) {
                to = target.get_root();
                if (!to) {
                    to = target.root_make(n->get_name());
                    index.nodes.emplace(element_key(to->get_entry()), to);
                }
            } else if (Jor_Response_Tree_Node *parent = counterpart[n->get_parent()]) {
                to = parent->add_child(n->get_name(), e->get_type(), e->get_unique_name());
                index.nodes.emplace(element_key(e), to);
            }
        }
        counterpart[n] = to;
        if (to) entry_merge(e, to->get_entry());
    }
}

/* ------------------------------------------------------------------------
** Importing: the modification times of the databases being sorted, each
** read once before the sort so that comparing reads no file.
*/
std::unordered_map<std::string, double> &sort_times() {
    static std::unordered_map<std::string, double> times;
    return times;
}

double database_time(const char *name) {
    auto &times = sort_times();
    auto at = times.find(name ? name : "");
    if (at != times.end()) return at->second;
    double stamp = 0;
    Kel_Tfile_Modification_Timestamp_Get(JORC_QA_FILE_KIND, name, &stamp);
    return stamp;
}

int import_order_proc(const void *a, const void *b) {
    return nt_response_import_order(static_cast<const char *>(a), static_cast<const char *>(b));
}

const char *const kImportRefused[] = {"In order to import Question/Answer Databases,",
                                      "you must set the 'apply_all_qadbs'",
                                      "environment attribute to 'false'", nullptr};
const char *const kExportRefused[] = {"In order to export the current Question/Answer,",
                                      "database, you must set the 'apply_all_qadbs'",
                                      "environment attribute to 'false'.", nullptr};

} // namespace

/* ========================================================================
** Merging
*/
void nt_response_db_merge(const KelT_Textlist *names, const char *project_name) {
    KEL_FN("nt_response_db_merge");
    if (!project_name || !Kel_Valid_Name(project_name)) return;
    /* A project's database that is there but does not read is left as it
    ** is (the library said why): writing the merge over it would lose it. */
    std::unique_ptr<Jor_Response_Tree> target;
    if (Kel_Tfile_Exists(JORC_QA_FILE_KIND, project_name)) {
        target = std::make_unique<Jor_Response_Tree>();
        if (target->read(project_name) == JorC_Tree_Failed) return;
    } else {
        target = std::make_unique<Jor_Response_Tree>(project_name); /* empty, named */
    }
    Target_Index index(*target);
    const int count = Kel_Textlist_Count(names);
    if (count > 0) {
        char title[64];
        std::snprintf(title, sizeof title, "Processing %d Q/A database file%c", count,
                      count == 1 ? ' ' : 's');
        Hux_Progress_Bar_Start(title, count);
    }
    for (int i = 0; i < count; i++) {
        const char *name = Kel_Textlist_Line_Get(names, i);
        if (name && std::strcmp(name, project_name) != 0 && Kel_Valid_Name(name)) {
            Jor_Response_Tree source(name);
            tree_merge(source, *target, index);
        }
        Hux_Progress_Bar_Advance(1);
    }
    if (count > 0) Hux_Progress_Bar_End();
    target->write(); /* the library tells its own failure */
}

/* ========================================================================
** Importing
*/
int nt_response_import_order(const char *name1, const char *name2) {
    /* Equal times answer -1: the sort keeps the chooser's order. */
    return database_time(name1) < database_time(name2) ? 1 : -1;
}

extern "C" void nt_response_db_import(void) {
    KEL_FN("nt_response_db_import");
    if (apply_all_refused(kImportRefused)) return;
    PjT_Project *project = nt_import_current_project();
    if (!project) return;
    auto *state = static_cast<NtT_RDb_Import_State *>(
        nt_rdb_alloc("Response Db import state", sizeof(NtT_RDb_Import_State)));
    if (!state) return;
    state->chosen = Kel_Textlist_Create();
    state->available = Kel_Tfile_Name_List(JORC_QA_FILE_KIND);
    state->extra = Kel_Textlist_Create();
    if (!state->chosen || !state->available || !state->extra) {
        Kel_Textlist_Destroy(state->available);
        nt_response_import_destroy_cb(state);
        return;
    }
    const char *own = pj_project_name_get(project);
    if (Kel_Tfile_Exists(JORC_QA_FILE_KIND, own)) Kel_Textlist_Append(state->chosen, own);
    /* The chooser owns the offered names from here on. */
    if (!Hux_Pvase_Open_Client(kAt, state->chosen, state->available, state->extra, state,
                               nt_response_import_destroy_cb, nt_response_import_ok_cb,
                               nt_response_import_cancel_cb, 0))
        nt_response_import_destroy_cb(state);
}

void nt_response_import_ok_cb(void *client_state_ptr) {
    KEL_FN("nt_response_import_ok_cb");
    auto *state = static_cast<NtT_RDb_Import_State *>(client_state_ptr);
    PjT_Project *project = nt_import_current_project();
    if (!state || !project) return;
    auto &times = sort_times();
    times.clear();
    for (int i = 0; i < Kel_Textlist_Count(state->chosen); i++) {
        const char *name = Kel_Textlist_Line_Get(state->chosen, i);
        double stamp = 0;
        Kel_Tfile_Modification_Timestamp_Get(JORC_QA_FILE_KIND, name, &stamp);
        times[name] = stamp;
    }
    Kel_Ll_Sort(state->chosen, import_order_proc);
    times.clear();
    nt_response_db_merge(state->chosen, pj_project_name_get(project));
}

void nt_response_import_cancel_cb(void *client_state_ptr) { (void)client_state_ptr; }

void nt_response_import_destroy_cb(void *client_state_ptr) {
    auto *state = static_cast<NtT_RDb_Import_State *>(client_state_ptr);
    if (!state) return;
    Kel_Textlist_Destroy(state->chosen);
    Kel_Textlist_Destroy(state->extra);
    Kel_Unimem_Free(state);
}

/* ========================================================================
** Exporting
*/
extern "C" void nt_response_db_export(void) {
    KEL_FN("nt_response_db_export");
    if (apply_all_refused(kExportRefused)) return;
    PjT_Project *project = nt_import_current_project();
    if (!project) return;
    Hux_Prompt_Dbox_Open("Save exported Question/Answer Database as:", &kAt,
                         pj_project_name_get(project), nt_response_db_export_ok,
                         nt_response_db_export_ok_overwrite_abort, 1, nullptr, 0);
}

int nt_response_db_export_ok(const char *name, void *state_ptr) {
    KEL_FN("nt_response_db_export_ok");
    (void)state_ptr;
    /* A name the typed files refuse ("/" in it, say) would get an error
    ** print alone: the user is told, and nothing is written. */
    if (!name || !Kel_Valid_Name(name)) {
        Hux_Msg(1, "Invalid model name.", "", "");
        return 2;
    }
    if (!Kel_Tfile_Exists(JORC_QA_FILE_KIND, name)) {
        nt_response_db_export_ok_overwrite(name);
        return 2;
    }
    Kel_Ring(1);
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    char question[KELC_TFILE_PATH_SIZE];
    std::snprintf(question, sizeof question,
                  "Question/Answer Database (%s) already exists.  Overwrite?", name);
    /* The confirmation answers later: it gets its own copy of the name. */
    char *kept = nullptr;
    if (Kel_Str_Dyn_Replace(&kept, name) != 1) return 2;
    Hux_Confirm_Dbox_Open(&corner, question, nt_response_db_export_overwrite_yes,
                          nt_response_db_export_overwrite_no, kept);
    return 2;
}

void nt_response_db_export_ok_overwrite(const char *name) {
    KEL_FN("nt_response_db_export_ok_overwrite");
    PjT_Project *project = nt_import_current_project();
    if (!project || !name) return;
    /* The file as it is on disk; the copy tells its own failure. */
    Kel_Tfile_Copy(JORC_QA_FILE_KIND, pj_project_name_get(project), name);
}

void nt_response_db_export_ok_overwrite_abort(void *state_ptr) { (void)state_ptr; }

void nt_response_db_export_overwrite_yes(void *client) {
    nt_response_db_export_ok_overwrite(static_cast<const char *>(client));
    Kel_Free_Memory(client);
}

void nt_response_db_export_overwrite_no(void *client) {
    nt_response_db_export_ok_overwrite_abort(client);
    Kel_Free_Memory(client);
}
