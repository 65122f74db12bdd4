/*
** External-tool actions of object types: which actions each object type
** offers, the actions an object carries for its attribute dialogs, and the
** running of one through the GUI toolkit.
**
** An object's actions live in a client state of the object (one slot of
** the persistent-state service), so they go with the object when it is
** destroyed, are not copied with it and are never written to a model file.
*/
#include <dlfcn.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "obj_internal.h"

namespace {

using namespace obj;

/* Action names by object type text, in registration order. */
std::map<std::string, std::vector<std::string>> &registry() {
    static auto *actions = new std::map<std::string, std::vector<std::string>>;
    return *actions;
}

struct Ruv_Action {
    ObjT_Attr *attr; /* an action attribute named after the action */
    ObjT_Ruv_Action_Proc handler;
};

struct Ruv_State {
    std::vector<Ruv_Action> actions;
};

void action_free(Ruv_Action &a) {
    obj_attr_value_reset(&a.attr->value);
    obj_attr_def_destroy(a.attr->def);
    Kel_Free_Memory(a.attr);
}

void state_destroy(const KelT_Pstate_Id *, void *state) {
    auto *s = static_cast<Ruv_State *>(state);
    for (Ruv_Action &a : s->actions) action_free(a);
    delete s;
}

/* The slot of the actions; null when no slot is left. */
const KelT_Pstate_Id *ruv_id() {
    static const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        "obj external tool actions", nullptr, state_destroy, nullptr, nullptr, nullptr);
    return id;
}

Ruv_State *state_of(const ObjT_Object *obj) {
    const KelT_Pstate_Id *id = ruv_id();
    return id ? static_cast<Ruv_State *>(
                    Obj_Object_Client_State_Access(const_cast<ObjT_Object *>(obj), id))
              : nullptr;
}

/* The static record every action definition is built from. */
const AttrT_Static_Def *action_sdef() {
    static AttrT_Static_Def sd = [] {
        AttrT_Static_Def d;
        obj_attr_static_def_init(&d, "external tool action", AttrC_Action);
        return d;
    }();
    return &sd;
}

/* A new action attribute of obj named name; null when memory runs out. */
ObjT_Attr *action_attr_new(ObjT_Object *obj, const std::string &name) {
    auto *attr = static_cast<ObjT_Attr *>(Kel_Alloc_Memory(sizeof(ObjT_Attr)));
    AttrT_Def *def = obj_attr_def_create(0);
    char *own = text_dup(name.c_str());
    if (attr == nullptr || def == nullptr || own == nullptr) {
        Kel_Free_Memory(attr);
        obj_attr_def_destroy(def);
        text_free(own);
        return nullptr;
    }
    def->sdef = action_sdef();
    def->own_name = own;
    def->name = own;
    if (def_props_build(def) < 0) {
        obj_attr_def_destroy(def);
        Kel_Free_Memory(attr);
        return nullptr;
    }
    attr->def = def;
    attr->object = obj;
    obj_attr_value_init(&attr->value);
    attr->value.type = AttrC_Action;
    return attr;
}

} // namespace

int obj_ruv_action_register(const char *type, const char *action) {
    KEL_FN("obj_ruv_action_register");
    if (type == nullptr || action == nullptr || action[0] == '\0') return -1;
    std::vector<std::string> &names = registry()[type];
    for (const std::string &n : names)
        if (n == action) return 1;
    names.push_back(action);
    return 1;
}

void obj_ruv_actions_clear(void) {
    KEL_FN("obj_ruv_actions_clear");
    registry().clear();
}

int obj_ruv_actions_add(ObjT_Object *obj, const char *type, ObjT_Ruv_Action_Proc handler) {
    KEL_FN("obj_ruv_actions_add");
    const KelT_Pstate_Id *id = ruv_id();
    if (obj == nullptr || type == nullptr || id == nullptr) return -1;
    auto it = registry().find(type);
    if (it == registry().end()) return 0;
    Ruv_State *st = state_of(obj);
    if (st == nullptr) {
        st = new (std::nothrow) Ruv_State;
        if (st == nullptr) return -1;
        if (Obj_Object_Client_State_Store(obj, id, st) != 1) {
            delete st;
            return -1;
        }
    }
    int held = 0;
    for (const std::string &name : it->second) {
        Ruv_Action *found = nullptr;
        for (Ruv_Action &a : st->actions)
            if (name == a.attr->def->name) found = &a;
        if (found == nullptr) {
            /* An attribute of the object's own keeps its name. */
            ObjT_Attr *own = nullptr;
            if (obj_attr_obtain_by_name(obj, name.c_str(), &own) == 1) continue;
            ObjT_Attr *attr = action_attr_new(obj, name);
            if (attr == nullptr) return -1;
            st->actions.push_back({attr, handler});
            found = &st->actions.back();
        }
        found->handler = handler;
        ++held;
    }
    return held;
}

int obj_ruv_action_count(const ObjT_Object *obj) {
    KEL_FN("obj_ruv_action_count");
    Ruv_State *st = obj != nullptr ? state_of(obj) : nullptr;
    return st != nullptr ? static_cast<int>(st->actions.size()) : 0;
}

ObjT_Attr *obj_ruv_action_nth(const ObjT_Object *obj, int n) {
    KEL_FN("obj_ruv_action_nth");
    Ruv_State *st = obj != nullptr ? state_of(obj) : nullptr;
    if (st == nullptr || n < 0 || n >= static_cast<int>(st->actions.size())) return nullptr;
    return st->actions[n].attr;
}

int obj_ruv_action_run(ObjT_Object *obj, ObjT_Attr *action) {
    KEL_FN("obj_ruv_action_run");
    Ruv_State *st = obj != nullptr ? state_of(obj) : nullptr;
    if (st == nullptr) return -1;
    for (const Ruv_Action &a : st->actions) {
        if (a.attr != action) continue;
        if (a.handler == nullptr) return -1;
        a.handler(obj, action);
        return 1;
    }
    return -1;
}

int obj_hndl_ruv_action(ObjT_Object *obj, int point, const char *action, const char *type,
                        const char *full_name) {
    KEL_FN("obj_hndl_ruv_action");
    using Perform_Proc = void (*)(int point, const char *action, KelT_Textlist *description);
    if (obj == nullptr || action == nullptr) return -1;
    /* The toolkit runs the tool; it is looked up at run time because this
    ** library does not depend on it. */
    auto perform = reinterpret_cast<Perform_Proc>(dlsym(RTLD_DEFAULT, "Hux_Ruv_Action_Perform"));
    if (perform == nullptr) {
        Kel_Error_Print(2, kPackage, "No GUI toolkit to run the external tool action", action,
                        nullptr);
        return -1;
    }
    KelT_Textlist *desc = Kel_Textlist_Create();
    if (desc == nullptr) return -1;
    std::string name_line = std::string("name: ") + (full_name ? full_name : "");
    std::string type_line = std::string("type: ") + (type ? type : "");
    Kel_Textlist_Append(desc, name_line.c_str());
    Kel_Textlist_Append(desc, type_line.c_str());
    perform(point, action, desc); /* the toolkit takes the list over */
    return 1;
}
