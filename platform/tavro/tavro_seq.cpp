/*
** The simulation-set library stand-in: the name handlers of a simulation
** set and the simulation sequence editor's environment (install, empty,
** open, import, lock, backup, store and close of its sequence, and its
** verification dump).  Nothing is drawn: a sequence editor window of its
** own is not part of this stand-in.
*/
#include "tavro.h"

#include <cstdio>
#include <cstring>
#include <string>

// Keeps one simulation sequence in memory and moves it to and from its file. ex_alloc_env builds
// an environment around a model and ex_install_env publishes it through this pointer. Functions
// that take no environment work on the published one, and do nothing or return -1 while it is
// null; backup, store, unlock and close work on the environment they are handed. The model's saved
// and backed_up flags carry the state between calls: changes set both to 0, and a successful store
// under the sequence's own name sets both to 1.
ExT_Env_State *ExI_Env_State_Ptr = nullptr;

namespace {

ExT_Model *installed() { return ExI_Env_State_Ptr ? ExI_Env_State_Ptr->model : nullptr; }

// Releases the lock under the model's current name, so it has to run before that name is
// overwritten. A lock of 0 means none is held, and the field ends at 0 whatever the release
// returns.
void unlock(ExT_Model *m) {
    if (m && m->lock) Kel_Tfile_Unlock(EXC_SEQ_FILE_KIND, m->name, &m->lock);
    if (m) m->lock = 0;
}

} // namespace

/* ========================================================================
** Name handlers
*/

extern "C" int ex_hndl_name_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *value) {
    KEL_FN("ex_hndl_name_test");
    const char *name = value && value->text ? value->text : "";
    // Blank means nothing but spaces and tabs: the leading run is as long as the whole text. An
    // empty name (0 of 0) and two spaces (2 of 2) are refused, while " a" (1 of 2) passes.
    if (std::strspn(name, " \t") == std::strlen(name)) {
        obj_attr_error_string_set("A simulation set needs a name.");
        return -1;
    }
    auto *set = static_cast<ExT_Simset *>(obj_object_owner_get(obj));
    ExT_Simset *other = set ? ex_model_simset_find(set->model, name) : nullptr;
    // Finding the set itself is no clash, so a set may be given the name it already has. An object
    // without an owning set skips the comparison.
    if (other && other != set) {
        obj_attr_error_string_set("Another simulation set of the sequence has this name.");
        return -1;
    }
    return 1;
}

// Marks the owning sequence changed, so the next store and the next backup both write. Running it
// twice for one change does no harm, and a set that belongs to no model is left alone.
extern "C" void ex_hndl_name_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ex_hndl_name_insert");
    auto *set = static_cast<ExT_Simset *>(obj_object_owner_get(obj));
    if (set && set->model) set->model->saved = set->model->backed_up = 0;
}

/* ========================================================================
** The environment
*/

extern "C" ExT_Env_State *ex_alloc_env(void) {
    KEL_FN("ex_alloc_env");
    auto *env = static_cast<ExT_Env_State *>(Kel_Alloc_Memory(sizeof(ExT_Env_State)));
    if (!env) return nullptr;
    env->model = ex_model_create("unnamed");
    if (!env->model) {
        Kel_Free_Memory(env);
        return nullptr;
    }
    return env;
}

extern "C" void ex_install_env(ExT_Env_State *env) { ExI_Env_State_Ptr = env; }

extern "C" int ex_init_env_no_update(void) {
    KEL_FN("ex_init_env_no_update");
    ExT_Model *m = installed();
    if (!m) return -1;
    // The unlock needs the old name, which is overwritten two steps further on.
    unlock(m);
    ex_model_empty(m);
    std::snprintf(m->name, sizeof m->name, "unnamed");
    // An empty unnamed sequence counts as unchanged, so neither a store without a name nor a
    // backup writes it.
    m->saved = m->backed_up = 1;
    return 1;
}

extern "C" int ex_model_open_no_update(const char *name) {
    KEL_FN("ex_model_open_no_update");
    ExT_Model *m = installed();
    if (!m || !name) return -1;
    // The caller may pass the model's own name buffer. The copy stays valid while the read works
    // on the model, and keeps the later snprintf from reading and writing the same buffer.
    std::string chosen = name;
    unlock(m);
    if (ex_model_read_file(m, chosen.c_str(), 1) == 1) return 1;
    Hux_Tfile_Status_Report("Simulation Sequence", chosen.c_str());
    // A failed open still leaves the model under the requested name and marked unchanged, so a
    // later store without a new name would go to that file. The caller learns of the failure from
    // the -1.
    std::snprintf(m->name, sizeof m->name, "%s", chosen.c_str());
    m->saved = m->backed_up = 1;
    return -1;
}

// Empties the sequence but keeps its name and its lock, unlike ex_init_env_no_update, which gives
// up both.
extern "C" void ex_model_clear_no_update(void) {
    KEL_FN("ex_model_clear_no_update");
    ExT_Model *m = installed();
    if (!m) return;
    ex_model_empty(m);
    m->saved = m->backed_up = 1;
}

extern "C" void ex_model_import(const char *name) {
    KEL_FN("ex_model_import");
    ExT_Model *m = installed();
    if (!m || !name) return;
    // The file is read into a model of its own, so the installed sequence keeps its name and lock
    // and takes over just the sets.
    ExT_Model *read = ex_model_create(name);
    if (!read) return;
    if (ex_model_read_file(read, name, 0) != 1) {
        Hux_Tfile_Status_Report("Simulation Sequence", name);
        ex_model_empty(m);
    } else {
        ex_model_empty(m);
        // Takes the first set until none is left, because each removal shifts the list. A set
        // leaves the temporary model before it joins the installed one, so destroying the
        // temporary model does not take it along.
        while (Kel_Ll_Count(read->simsets) > 0) {
            auto *set = static_cast<ExT_Simset *>(Kel_Ll_Position_N(read->simsets, 0));
            ex_objbase_simset_remove(read, set);
            ex_objbase_simset_add(m, set);
        }
    }
    ex_model_destroy(read);
    // Set on both paths: a failed import has emptied the sequence, which is a change as well.
    m->saved = m->backed_up = 0;
}

extern "C" void ex_model_unlock(ExT_Env_State *env) {
    KEL_FN("ex_model_unlock");
    if (env && env->model && std::strcmp(env->model->name, "unnamed") != 0) unlock(env->model);
}

extern "C" void ex_model_backup(ExT_Env_State *env) {
    KEL_FN("ex_model_backup");
    ExT_Model *m = env ? env->model : nullptr;
    if (!m || m->backed_up) return;
    /* A backup that fails is not fatal: the sequence keeps its changes and
    ** the next backup tries again. */
    if (Kel_Tfile_Memory_Backup(EXC_SEQ_FILE_KIND, m->name, m, ex_model_write_file, &m->lock) == 1)
        m->backed_up = 1;
}

extern "C" void ex_model_unsave(void) {
    if (ExT_Model *m = installed()) m->saved = m->backed_up = 0;
}

// Without a name this writes the sequence's own file and marks it saved; with one it writes a copy
// and leaves name, lock and flags of the sequence as they were, apart from the renaming of an
// "unnamed" one. Returns 1 when written or already saved, and -1 after a warning otherwise.
extern "C" int ex_model_disk_store(ExT_Env_State *env, const char *name) {
    KEL_FN("ex_model_disk_store");
    ExT_Model *m = env ? env->model : nullptr;
    if (!m) return -1;
    bool named = name && *name;
    if (!named && m->saved) return 1;
    if (std::strcmp(m->name, "unnamed") == 0)
        std::snprintf(m->name, sizeof m->name, "save_unamed_%d", Kel_Process_Id());
    // Taken after the renaming above, so it is the name to restore and to show in the warning.
    std::string own = m->name;
    int rc;
    if (named) {
        int lock = 0; /* a write under another name is nobody's lock */
        int kept_lock = m->lock;
        // The writer is given nothing but the model, so the target name is lent to it for the call
        // and put back whatever the result.
        std::snprintf(m->name, sizeof m->name, "%s", name);
        m->lock = lock;
        rc = ex_model_write_file(m);
        std::snprintf(m->name, sizeof m->name, "%s", own.c_str());
        m->lock = kept_lock;
    } else {
        rc = ex_model_write_file(m);
        if (rc == 1) {
            m->saved = m->backed_up = 1;
            // The file is already written here, so failing to get the lock does not fail the
            // store; the field just goes back to 0.
            if (!m->lock && Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, m->name, &m->lock) != 1) m->lock = 0;
        }
    }
    if (rc != 1) {
        std::string line = "Unable to save simulation sequence (" + std::string(named ? name : own) + ")";
        Hux_Msg(2, "Warning: ", line.c_str(), nullptr);
        return -1;
    }
    return 1;
}

extern "C" void ex_close(ExT_Env_State *env) {
    KEL_FN("ex_close");
    if (!env) return;
    // Another environment may have been installed since, and then the pointer is left alone.
    // Clearing it before the memory is freed keeps it from dangling.
    if (ExI_Env_State_Ptr == env) ExI_Env_State_Ptr = nullptr;
    ex_model_destroy(env->model);
    Kel_Free_Memory(env);
}

/* ========================================================================
** Verification
*/

namespace {
// Reports the installed sequence whatever its first argument is, and adds nothing when none is
// installed. Sets are numbered from 0 in list order, so the first one's lines start with "Set
// (0):".
void model_dump(void *, KelT_Textlist *out) {
    ExT_Model *m = installed();
    if (!m) return;
    Hux_Verify_Append_String("Simulation sequence:", "name", out, m->name);
    Hux_Verify_Append_Int("Simulation sequence:", "saved", out, m->saved);
    Hux_Verify_Append_Int("Simulation sequence:", "backed up", out, m->backed_up);
    Hux_Verify_Append_Int("Simulation sequence:", "runs", out, m->run_count);
    for (int i = 0; i < Kel_Ll_Count(m->simsets); i++) {
        auto *set = static_cast<ExT_Simset *>(Kel_Ll_Position_N(m->simsets, i));
        std::string prefix = "Set (" + std::to_string(i) + "):";
        Hux_Verify_Append_String(prefix.c_str(), "name", out, ex_simset_name_get(set));
        Hux_Verify_Append_Int(prefix.c_str(), "runs", out, set->run_count);
        Hux_Verify_Append_Point(prefix.c_str(), "position", out, HuxT_Point{set->x, set->y});
    }
}
} // namespace

extern "C" void ex_verify_elements_register(const char *name) {
    KEL_FN("ex_verify_elements_register");
    if (!name) return;
    Hux_Verify_Element_Register(name, "Model", model_dump, "Simulation Sequence", 0);
    Hux_Verify_Option_Register(name, "Model", "General *", "the sequence and its sets", 0);
}
