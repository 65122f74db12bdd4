/*
** Refusal texts of attribute tests, attribute query states answered exactly
** once, and the lists of enumerate handlers.
*/
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <unordered_set>

#include "obj_internal.h"

using namespace obj;

namespace {

// A test handler leaves its reason here. attr_store empties it before the limits check and the
// handler run, so a text found after a refused test is not an earlier attribute's. Reading it does
// not clear it.
std::string g_error_text; /* refusal text of the last test */
void (*g_error_hook)(const char *attr_name, const char *text) = nullptr;

/* Query states the library made and has not yet answered.  Answered ones
** are kept (the last kAnsweredKept of them) before they are freed, so that
** a late second answer meets a live record marked answered, and no record a
** caller allocates can take such an address meanwhile. */
constexpr size_t kAnsweredKept = 64;
// Membership, not a field of the record, tells that the library allocated it: obj_attr_query_open
// inserts it, the first answer removes it.
std::unordered_set<ObjT_Attr_Query_State *> g_live_queries;
std::unordered_set<ObjT_Attr_Query_State *> g_answered_set;
/* The kept records, freed at the latest when the library goes. */
struct Answered_Queue : std::deque<ObjT_Attr_Query_State *> {
    // The deque's own destructor would drop only the pointers, so the records are freed here
    // first.
    ~Answered_Queue() {
        for (ObjT_Attr_Query_State *q : *this) Kel_Free_Memory(q);
    }
} g_answered;

// Takes over an answered record of the library's own. The 65th one makes the size 65, above 64,
// and the oldest is freed.
void answered_keep(ObjT_Attr_Query_State *qstate) {
    g_answered.push_back(qstate);
    g_answered_set.insert(qstate);
    if (g_answered.size() > kAnsweredKept) {
        ObjT_Attr_Query_State *old = g_answered.front();
        g_answered.pop_front();
        g_answered_set.erase(old);
        Kel_Free_Memory(old);
    }
}

/* Completion of library-opened queries without a completion of their own:
** store the answer into the attribute. */
void query_store_answer(ObjT_Attr_Query_State *qstate, const char *text, int cancelled) {
    // A cancelled query leaves the attribute as it was.
    if (cancelled != 0 || text == nullptr || qstate->object == nullptr || qstate->attr == nullptr)
        return;
    int error = 0;
    // With ObjC_Set_Test the limits and the test handler can still refuse the answer; the refusal
    // is then shown with the text they left.
    if (obj_attr_value_set(&error, qstate->object, qstate->attr, 0,
                           ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local, text) < 0)
        obj_attr_error(qstate->attr->def, error);
}

} // namespace

extern "C" {

void obj_attr_error_string_set(const char *text) {
    KEL_FN("obj_attr_error_string_set");
    g_error_text = text != nullptr ? text : "";
}

// The pointer leads into g_error_text and holds only until the next obj_attr_error_string_set.
const char *obj_attr_error_string_get(void) {
    KEL_FN("obj_attr_error_string_get");
    return g_error_text.c_str();
}

void obj_attr_error(const AttrT_Def *def, int error) {
    KEL_FN("obj_attr_error");
    const char *name = def != nullptr && def->name != nullptr ? def->name : "";
    // A copy, because a hook that sets attributes may change g_error_text while it still uses the
    // text.
    std::string text = g_error_text;
    // A limits refusal leaves no text and so reads "Value refused."; only ObjC_Err_Bad_Text gives
    // "Invalid value."
    if (text.empty()) text = error == ObjC_Err_Bad_Text ? "Invalid value." : "Value refused.";
    if (g_error_hook != nullptr) {
        g_error_hook(name, text.c_str());
        return;
    }
    Kel_Error_Print(1, KelS_Program_Name, "Value refused for attribute", name, text.c_str());
}

void obj_attr_error_hook_set(void (*hook)(const char *attr_name, const char *text)) {
    KEL_FN("obj_attr_error_hook_set");
    g_error_hook = hook;
}

void *obj_attr_query_open(ObjT_Object *obj, ObjT_Attr *attr, void *dbox, void *control,
                          ObjT_Attr_Query_Done_Proc completion, void *client_data) {
    KEL_FN("obj_attr_query_open");
    if (attr == nullptr || attr->def == nullptr || attr->def->sdef == nullptr ||
        attr->def->sdef->query_proc == nullptr)
        return nullptr;
    auto *qstate =
        static_cast<ObjT_Attr_Query_State *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Query_State)));
    if (qstate == nullptr) {
        Kel_Error_Print(2, kPackage, "Allocation failed.", "attribute query", nullptr);
        return nullptr;
    }
    qstate->dbox = dbox;
    qstate->control = control;
    qstate->object = obj;
    qstate->attr = attr;
    qstate->attr_def = attr->def;
    qstate->completion = completion != nullptr ? completion : query_store_answer;
    qstate->client_data = client_data;
    // Entered before the procedure runs, since it may answer at once; obj_attr_query_complete must
    // already know the record as the library's.
    g_live_queries.insert(qstate);
    void *dialog = attr->def->sdef->query_proc(qstate);
    // Looks up the pointer without reading the record. If the procedure answered before returning
    // null, the record has left the set and is not cancelled on top.
    if (dialog == nullptr && g_live_queries.count(qstate) != 0)
        obj_attr_query_complete(qstate, nullptr, 1); /* the procedure left it unanswered */
    return dialog;
}

int obj_attr_query_complete(ObjT_Attr_Query_State *qstate, const char *text, int cancelled) {
    KEL_FN("obj_attr_query_complete");
    if (qstate == nullptr) return -1;
    // Remembered now, because the record leaves the set before the completion runs. Records a
    // caller made itself are never in the set and stay the caller's to free.
    bool owned = g_live_queries.count(qstate) != 0;
    if (!owned && qstate->answered != 0) {
        Kel_Error_Print(2, kPackage, "Attribute query answered twice; answer ignored.", text,
                        nullptr);
        return -1;
    }
    /* Mark before calling: the completion may free a record of its own. */
    qstate->answered = 1;
    // Removed before the completion, so that an answer given from inside it finds the record not
    // live and marked answered, and is refused.
    if (owned) g_live_queries.erase(qstate);
    if (qstate->completion != nullptr) qstate->completion(qstate, text, cancelled);
    // Kept only after the completion: queries answered inside it could otherwise push this record
    // out of the queue and free it while in use.
    if (owned) answered_keep(qstate);
    return 1;
}

KelT_Textlist *obj_text_list_create(void) {
    KEL_FN("obj_text_list_create");
    return Kel_Textlist_Create();
}

int obj_text_list_append(KelT_Textlist *list, const char *line) {
    KEL_FN("obj_text_list_append");
    return Kel_Textlist_Append(list, line);
}

void obj_text_list_destroy(KelT_Textlist *list) {
    KEL_FN("obj_text_list_destroy");
    Kel_Textlist_Destroy(list);
}

KelT_Textlist *obj_attr_enum_list(ObjT_Object *obj, ObjT_Attr *attr, int other) {
    KEL_FN("obj_attr_enum_list");
    if (attr == nullptr || attr->def == nullptr || attr->def->sdef == nullptr) return nullptr;
    const AttrT_Static_Def *sd = attr->def->sdef;
    // The two handlers do not stand in for each other: a missing enum_other_hndl gives null even
    // when enum_hndl exists.
    if ((other != 0 ? sd->enum_other_hndl == nullptr : sd->enum_hndl == nullptr)) return nullptr;
    KelT_Textlist *list = Kel_Textlist_Create();
    if (list == nullptr) return nullptr;
    if (other != 0) sd->enum_other_hndl(obj, attr, list);
    else sd->enum_hndl(obj, attr, list);
    // The new list is the caller's to destroy; it is empty when the handler added nothing.
    return list;
}

} // extern "C"

/* ========================================================================
** Lists of attribute definitions
*/
extern "C" int obj_attrdlist_nonprom_prune(KelT_Ll_Desc *list) {
    if (!list) return 0;
    // Runs backwards so that a deletion shifts only entries already seen. Of A, B, C with only B
    // promoted, C goes at 2, B stays at 1, A goes at 0, and 1 is returned.
    for (int i = list->count - 1; i >= 0; i--) {
        auto *def = static_cast<AttrT_Def *>(list->items[i]);
        bool promoted = def && def->props && (def->props->value.flags & ObjC_Value_Promoted);
        // Takes the entry out of the list; the definition itself is not destroyed here.
        if (!promoted) Kel_Ll_Delete_Position(list, i);
    }
    return list->count;
}

namespace {
int pubrefs_updates = 0;

// Reads both names unchecked, so a list to be sorted must hold no null entries.
int def_name_order(const void *a, const void *b) {
    auto *da = static_cast<const AttrT_Def *>(a);
    auto *db = static_cast<const AttrT_Def *>(b);
    return Kel_String_Order(da->name, db->name);
}
} // namespace

// Leaves the list alone and only counts the call, for ObjX_Pubrefs_Updates.
extern "C" void obj_attrdlist_pubrefs_update(KelT_Ll_Desc *) { pubrefs_updates++; }
extern "C" int ObjX_Pubrefs_Updates(void) { return pubrefs_updates; }

extern "C" void obj_attr_def_order(KelT_Ll_Desc *list) {
    if (list) Kel_Ll_Sort(list, def_name_order);
}

extern "C" AttrT_Def *obj_attr_def_named_create(const char *name, int type) {
    AttrT_Def *def = obj_attr_def_create(0);
    auto *props = def ? new (std::nothrow) ObjT_Attr_Props() : nullptr;
    char *own = name ? text_dup(name) : nullptr;
    // A null name is allowed and gives a nameless definition; only a failed copy of a given name
    // counts as failure. The parts are not yet attached to def, so each is freed separately
    // without being freed twice.
    if (!def || !props || (name && !own)) {
        delete props;
        text_free(own);
        obj_attr_def_destroy(def);
        return nullptr;
    }
    obj_attr_value_init(&props->value);
    props->type = type;
    def->props = props;
    // own_name holds the allocated copy and name points to the same text, so it must be freed
    // once, through own_name.
    def->own_name = own;
    def->name = own;
    return def;
}
