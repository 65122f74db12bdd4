/*
** A test double of the analysis editor's environment entries, which the
** project editor's tests need while the analysis editor's window and file
** are not built: an environment is a configuration record of the model's
** own layout, installed as Amptr; its file is a placeholder text naming the
** configuration, read, written, locked and backed up as an editor's file
** is.  It records which entries ran, so a test can tell a read from none.
** This file goes once the analysis editor's environment is built.
*/
#include <cstdio>
#include <cstring>
#include <string>

#include "an_env_double.h"
#include "an_int.h"

namespace {
int reads = 0, stores = 0, shows = 0, backups = 0;
const char kKind = 32;

int write_file(void *m) {
    auto *model = static_cast<AnT_Model *>(m);
    std::string text = std::string("analysis configuration ") + model->name + "\n";
    return Kel_Tfile_Write(kKind, model->name, text.data(), text.size(), &model->lock_state) == 1
               ? 1
               : -1;
}
} // namespace

namespace an_double {
int read_count() { return reads; }
int store_count() { return stores; }
int show_count() { return shows; }
int backup_count() { return backups; }
void counts_clear() { reads = stores = shows = backups = 0; }
} // namespace an_double

extern "C" AnT_Model *an_alloc_env(void) {
    auto *m = static_cast<AnT_Model *>(Kel_Alloc_Memory(sizeof(AnT_Model)));
    if (!m) return nullptr;
    an_model_init(m);
    return m;
}

extern "C" void an_install_env(AnT_Model *model) { Amptr = model; }

extern "C" void an_close(AnT_Model *model) {
    if (!model) return;
    an_model_file_sets_clear(model);
    Kel_Ll_Destroy(model->panels);
    Kel_Ll_Destroy(model->added_panels);
    Kel_Ll_Destroy(model->changed_panels);
    if (Amptr == model) Amptr = nullptr;
    Kel_Free_Memory(model);
}

extern "C" void an_model_unlock(AnT_Model *model) {
    if (model && std::strcmp(model->name, "unnamed") != 0 && model->lock_state)
        Kel_Tfile_Unlock(kKind, model->name, &model->lock_state);
}

extern "C" void an_model_backup(AnT_Model *model) {
    if (!model || model->backed_up) return;
    if (Kel_Tfile_Memory_Backup(kKind, model->name, model, write_file, &model->lock_state) == 1)
        model->backed_up = 1;
    backups++;
}

extern "C" int an_model_open_no_update(const char *name) {
    AnT_Model *m = Amptr;
    if (!m || !name) return 0;
    std::string chosen = name;
    reads++;
    std::snprintf(m->name, sizeof m->name, "%s", chosen.c_str());
    if (Kel_Tfile_Lock(kKind, m->name, &m->lock_state) != 1) m->lock_state = 0;
    m->saved = 1;
    m->backed_up = 1;
    return 0;
}

extern "C" void an_model_clear_no_update(void) {
    AnT_Model *m = Amptr;
    if (!m) return;
    an_model_unlock(m);
    an_model_file_sets_clear(m);
    m->saved = 1;
    m->backed_up = 1;
}

extern "C" int an_model_disk_store(AnT_Model *model, const char *name) {
    if (!model) return -1;
    bool named = name && *name;
    if (!named && model->saved) return 1;
    if (std::strcmp(model->name, "unnamed") == 0)
        std::snprintf(model->name, sizeof model->name, "save_unamed_%d", Kel_Process_Id());
    std::string own = model->name;
    int rc;
    stores++;
    if (named) {
        int kept = model->lock_state;
        model->lock_state = 0;
        std::snprintf(model->name, sizeof model->name, "%s", name);
        rc = write_file(model);
        std::snprintf(model->name, sizeof model->name, "%s", own.c_str());
        model->lock_state = kept;
    } else {
        rc = write_file(model);
        if (rc == 1) model->saved = model->backed_up = 1;
    }
    if (rc != 1) {
        std::string line = "Unable to save analysis configuration (" + std::string(named ? name : own) + ")";
        Hux_Msg(2, "Warning: ", line.c_str(), nullptr);
        return -1;
    }
    return 1;
}

extern "C" void an_model_show_panels(void) { shows++; }
