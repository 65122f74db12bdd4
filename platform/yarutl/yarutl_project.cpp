/*
** This is the implementation of the project and scenario records of the
** model utilities, the journal of the files a project changes before it
** is saved, and the operations on the files of a project's scenarios.
*/
#include "yarutl_project.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "yarutl_import_internal.h"
#include "yarutl_project_internal.h"

using yarproj::kProgram;

/* ========================================================================
** The journal and the file stamp
*/

namespace {

struct Journal_Entry {
    bool existed = false; /* the file was there at the last save */
    std::string path;     /* where it was */
    std::string copy;     /* its contents as they were */
};

struct Stamp {
    bool exists = false;
    long long sec = 0, nsec = 0, size = 0;
    unsigned long long ino = 0;
    bool operator==(const Stamp &o) const {
        return exists == o.exists && sec == o.sec && nsec == o.nsec && size == o.size &&
               ino == o.ino;
    }
};

} // namespace

struct PjT_Project_Files {
    std::map<std::pair<int, std::string>, Journal_Entry> journal;
    std::string dir;               /* of the journal's copies; "" until the first */
    std::set<std::string> removed; /* scenarios taken out since the last save */
    Stamp stamp;                   /* of the project file, last read or written */
    bool stamped = false;
    std::string written_as; /* the other name it was last written under */
    Stamp written_as_stamp;
};

namespace {

/* The projects alive in this process: a copy into a project's scenario
** is journalled by the record of that name. */
std::vector<PjT_Project *> &live() {
    static std::vector<PjT_Project *> list;
    return list;
}

PjT_Project *live_find(const char *name) {
    for (PjT_Project *p : live())
        if (name && std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}

Stamp stamp_now(const char *name) {
    Stamp s;
    char path[KELC_TFILE_PATH_SIZE];
    struct stat st;
    if (Kel_Tfile_Path(PJC_PROJECT_FILE_KIND, name, path, sizeof path) != 1 ||
        ::stat(path, &st) != 0)
        return s;
    s.exists = true;
    s.sec = st.st_mtim.tv_sec;
    s.nsec = st.st_mtim.tv_nsec;
    s.size = st.st_size;
    s.ino = st.st_ino;
    return s;
}

void remove_tree(const std::string &dir) {
    if (dir.empty()) return;
    if (DIR *d = opendir(dir.c_str())) {
        while (struct dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                ::unlink((dir + "/" + e->d_name).c_str());
        closedir(d);
    }
    ::rmdir(dir.c_str());
}

/* The folder of a project's journal copies, made on first use; "" when it
** cannot be made. */
const std::string &journal_dir(PjT_Project_Files *f) {
    static unsigned serial = 0;
    if (!f->dir.empty()) return f->dir;
    char base[KELC_TFILE_PATH_SIZE];
    if (Kel_File_Path_Construct(KelE_Env_Admin_Dir, "journal", base, sizeof base) != 1)
        return f->dir;
    std::string dir = std::string(base) + "/" + std::to_string(getpid()) + "." +
                      std::to_string(++serial);
    if (::mkdir(dir.c_str(), 0700) == 0) f->dir = dir;
    else
        Kel_Error_Print(2, kProgram, "Project journal: cannot make", dir.c_str(),
                        std::strerror(errno));
    return f->dir;
}

/* Keeps the typed file as it is now, unless the journal holds it already:
** true, or false (with an error print) when its contents could not be
** kept.  A project not given (a file of no open project) keeps nothing. */
bool journal_keep(PjT_Project *p, int kind, const std::string &name) {
    if (!p || !p->files) return true;
    auto key = std::make_pair(kind, name);
    if (p->files->journal.count(key)) return true;
    Journal_Entry entry;
    char path[KELC_TFILE_PATH_SIZE];
    if (Kel_Tfile_Path(kind, name.c_str(), path, sizeof path) == 1) {
        const std::string &dir = journal_dir(p->files);
        if (dir.empty()) return false;
        entry.existed = true;
        entry.path = path;
        entry.copy = dir + "/" + std::to_string(p->files->journal.size()) +
                     Kel_Tfile_Suffix(kind);
        if (Kel_File_Copy(path, entry.copy.c_str()) != 1) return false;
    }
    p->files->journal.emplace(key, std::move(entry));
    return true;
}

void journal_forget(PjT_Project_Files *f) {
    f->journal.clear();
    remove_tree(f->dir);
    f->dir.clear();
}

/* ------------------------------------------------------------------------
** The files of a scenario
*/

struct Kind_Bit {
    int bit;
    int kind;
};
/* The kinds a scenario's model and traffic files have, by mask bit. */
const Kind_Bit kModelKinds[] = {{0x1, 4}, {0x2, 27}, {0x4, 28}, {0x8, 32}, {0x40, 76}};
const int kDiscoverKinds[] = {4, 27, 28, 32, 76};
/* Every kind of a scenario's files, for a whole-scenario operation. */
const int kAllKinds[] = {4, 27, 28, 32, 76, 29, 30, 40};

std::string ps_name(const char *project, const char *scenario) {
    char out[PJC_NAME_SIZE];
    return pj_files_project_scenario_name_compose(project, scenario, out) == 1 ? out : "";
}

/* The one rule of a scenario's files: the mask bit of the file of that
** kind and name when it is a file of the scenario whose project-scenario
** name is base, else 0.  Every kind has the file named base; results
** (29) also the file of each period, "<base>-<period>" with a period
** name after the hyphen.  Every listing of a scenario's files, by the
** scenario or by the project, keeps the files this rule names. */
int scenario_file_bit(int kind, const std::string &name, const std::string &base) {
    if (name.compare(0, base.size(), base) != 0) return 0;
    if (name.size() > base.size() + 1 && name[base.size()] == '-')
        return kind == 29 ? 0x20 : 0; /* a period's results */
    if (name.size() != base.size()) return 0;
    for (const Kind_Bit &k : kModelKinds)
        if (k.kind == kind) return k.bit;
    return kind == 29 ? 0x10 : kind == 30 || kind == 40 ? 0x20 : 0;
}

/* The existing files (kind, name) of the scenario of the kinds of mask. */
std::vector<std::pair<int, std::string>> scenario_files(const char *project,
                                                        const char *scenario, int mask) {
    std::vector<std::pair<int, std::string>> files;
    std::string base = ps_name(project, scenario);
    if (base.empty()) return files;
    for (int kind : kAllKinds)
        if ((scenario_file_bit(kind, base, base) & mask) && Kel_Tfile_Exists(kind, base.c_str()))
            files.emplace_back(kind, base);
    if (mask & 0x20) {
        const int periods[] = {29};
        KelT_Textlist *names = Kel_Tfile_Name_List_Prefixed(periods, 1, (base + "-").c_str());
        for (int i = 0; i < Kel_Textlist_Count(names); i++) {
            const std::string name = Kel_Textlist_Line_Get(names, i);
            if (scenario_file_bit(29, name, base) & mask) files.emplace_back(29, name);
        }
        Kel_Textlist_Destroy(names);
    }
    return files;
}

/* The same name with the scenario's base replaced: a period file
** "<old>-<period>" becomes "<new>-<period>". */
std::string rebased(const std::string &name, const std::string &from, const std::string &to) {
    return to + name.substr(from.size());
}

bool scenario_name_ok(const char *project, const char *name) {
    return name && Kel_Valid_Name(name) && !std::strchr(name, '-') &&
           !ps_name(project, name).empty();
}

} // namespace

void yarproj::stamp_take(PjT_Project *p) {
    if (!p || !p->files) return;
    p->files->stamp = stamp_now(p->name);
    p->files->stamped = true;
}

void yarproj::stamp_written_as(PjT_Project *p, const char *name) {
    if (!p || !p->files) return;
    p->files->written_as = name;
    p->files->written_as_stamp = stamp_now(name);
}

void yarproj::commit(PjT_Project *p) {
    if (!p || !p->files) return;
    std::set<std::string> gone;
    gone.swap(p->files->removed);
    for (const std::string &scenario : gone)
        for (auto &file : scenario_files(p->name, scenario.c_str(), PJC_FILE_KINDS_ALL))
            Kel_Tfile_Remove(file.first, file.second.c_str());
    journal_forget(p->files);
}

void yarproj::removal_cancel(PjT_Project *p, const std::string &scenario) {
    if (!p || !p->files || !p->files->removed.erase(scenario)) return;
    /* A scenario that joins under the name of one taken out starts without
    ** the files the other left (journalled: a revert brings them back). */
    for (auto &file : scenario_files(p->name, scenario.c_str(), PJC_FILE_KINDS_ALL))
        if (journal_keep(p, file.first, file.second))
            Kel_Tfile_Remove(file.first, file.second.c_str());
}

void yarproj::study_free(PjT_Traf_Trend *study) {
    Kel_Free_Memory(study->first_text);
    Kel_Free_Memory(study->second_text);
    study->first_text = study->second_text = nullptr;
    if (study->growth_type == 2 || study->growth_type == 3)
        Kel_Free_Memory(study->rate_or_table.table);
    study->rate_or_table.table = nullptr;
}

/* ========================================================================
** Scenarios
*/

namespace {
char *text_copy(const char *text) {
    size_t n = text ? std::strlen(text) : 0;
    char *copy = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (copy && n) std::memcpy(copy, text, n);
    return copy;
}
} // namespace

extern "C" PjT_Scenario *pj_scenario_create(const char *name) {
    const char *n = name ? name : "unnamed";
    if (std::strlen(n) >= PJC_NAME_SIZE) return nullptr;
    auto *sc = static_cast<PjT_Scenario *>(Kel_Alloc_Memory(sizeof(PjT_Scenario)));
    if (!sc) return nullptr;
    std::snprintf(sc->name, sizeof sc->name, "%s", n);
    sc->study.run_count = 1;
    sc->study.time_unit = 5;
    sc->study.interval = 1.0;
    sc->study.first_text = text_copy("");
    sc->study.second_text = text_copy("");
    sc->import_state = Nt_Import_State_Create();
    yarimport::owner_set(sc->import_state, sc);
    if (!sc->study.first_text || !sc->study.second_text || !sc->import_state) {
        pj_scenario_destroy(sc);
        return nullptr;
    }
    return sc;
}

extern "C" int pj_scenario_network_saved_get(const PjT_Scenario *sc) {
    return sc ? sc->network_saved : 0;
}

extern "C" void pj_scenario_destroy(PjT_Scenario *sc) {
    if (!sc) return;
    yarproj::study_free(&sc->study);
    Nt_Import_State_Destroy(sc->import_state);
    Kel_Free_Memory(sc);
}

extern "C" const char *pj_scenario_name_get(const PjT_Scenario *sc) { return sc ? sc->name : ""; }

extern "C" int pj_scenario_name_set(PjT_Scenario *sc, const char *name) {
    if (!sc || !name || !*name || std::strlen(name) >= sizeof sc->name) return -1;
    std::snprintf(sc->name, sizeof sc->name, "%s", name);
    if (sc->project) yarproj::removal_cancel(sc->project, name);
    return 1;
}

extern "C" void *pj_scenario_model_state_get(const PjT_Scenario *sc) {
    return sc ? sc->model_state : nullptr;
}
extern "C" void pj_scenario_model_state_set(PjT_Scenario *sc, void *state) {
    if (sc) sc->model_state = state;
}
extern "C" PjT_Project *pj_scenario_project_get(const PjT_Scenario *sc) {
    return sc ? sc->project : nullptr;
}
extern "C" NtT_Import_State *pj_scenario_import_state_get(const PjT_Scenario *sc) {
    return sc ? sc->import_state : nullptr;
}
extern "C" void pj_scenario_import_state_set(PjT_Scenario *sc, NtT_Import_State *state) {
    if (!sc || !state || state == sc->import_state) return;
    Nt_Import_State_Destroy(sc->import_state);
    sc->import_state = state;
    yarimport::owner_set(state, sc);
}
extern "C" int pj_scenario_response_db_is_open(const PjT_Scenario *sc) {
    return sc && sc->response_db_open ? 1 : 0;
}
extern "C" void pj_scenario_response_db_open_set(PjT_Scenario *sc, int open) {
    if (sc) sc->response_db_open = open ? 1 : 0;
}
extern "C" PjT_Traf_Trend *pj_scenario_traf_trend_get(PjT_Scenario *sc) {
    return sc ? &sc->study : nullptr;
}

extern "C" int pj_traf_trend_copy(const PjT_Traf_Trend *from, PjT_Traf_Trend *to) {
    if (!from || !to) return -1;
    PjT_Traf_Trend copy = *from;
    copy.first_text = text_copy(from->first_text);
    copy.second_text = text_copy(from->second_text);
    bool table = from->growth_type == 2 || from->growth_type == 3;
    if (table) {
        copy.rate_or_table.table = nullptr;
        if (from->run_count > 0 && from->rate_or_table.table) {
            size_t bytes = sizeof(double) * (size_t)from->run_count;
            copy.rate_or_table.table = static_cast<double *>(Kel_Alloc_Memory(bytes));
            if (copy.rate_or_table.table)
                std::memcpy(copy.rate_or_table.table, from->rate_or_table.table, bytes);
        }
    }
    if (!copy.first_text || !copy.second_text ||
        (table && from->run_count > 0 && from->rate_or_table.table &&
         !copy.rate_or_table.table)) {
        yarproj::study_free(&copy);
        return -1;
    }
    yarproj::study_free(to);
    *to = copy;
    return 1;
}

/* ========================================================================
** Projects
*/

extern "C" PjT_Project *pj_project_create(const char *name) {
    if (!Kel_Valid_Name(name)) return nullptr;
    auto *p = static_cast<PjT_Project *>(Kel_Alloc_Memory(sizeof(PjT_Project)));
    if (!p) return nullptr;
    std::snprintf(p->name, sizeof p->name, "%s", name);
    p->scenarios = Kel_Ll_Create();
    p->current = -1;
    p->saved = 1;
    p->backup_saved = 1;
    p->files = new (std::nothrow) PjT_Project_Files;
    if (!p->scenarios || !p->files) {
        Kel_Ll_Destroy(p->scenarios);
        delete p->files;
        Kel_Free_Memory(p);
        return nullptr;
    }
    live().push_back(p);
    return p;
}

extern "C" PjT_Project *pj_project_make(const char *name) {
    if (Kel_Tfile_Name_Valid(name) != 1) return nullptr;
    std::string chosen = name;
    PjT_Project *p = pj_project_create(chosen.c_str());
    if (!p) {
        Kel_Error_Print(2, kProgram, "Insufficient memory to create object.", chosen.c_str(),
                        nullptr);
        return nullptr;
    }
    if (Kel_Tfile_Exists(PJC_PROJECT_FILE_KIND, chosen.c_str())) {
        size_t size = 0;
        char *text = Kel_Tfile_Read_Text(PJC_PROJECT_FILE_KIND, chosen.c_str(), &size);
        int rc = text ? pj_project_file_text_read(p, text, size, chosen.c_str()) : -1;
        Kel_Free_Memory(text);
        if (rc != 1) {
            pj_project_destroy(p);
            return nullptr;
        }
        /* A project open in another editor of this process is read all
        ** the same; its saves are refused while the other holds the lock. */
        if (Kel_Tfile_Lock(PJC_PROJECT_FILE_KIND, chosen.c_str(), &p->lock) != 1) p->lock = 0;
    }
    yarproj::stamp_take(p);
    return p;
}

extern "C" PjT_Project *pj_project_find(const char *name) {
    if (!Kel_Valid_Name(name) || !Kel_Tfile_Exists(PJC_PROJECT_FILE_KIND, name)) return nullptr;
    return pj_project_make(name);
}

void yarproj::client_states_replace(PjT_Project *p, KelT_Pstate_Block *const *blocks) {
    if (p->client_states) {
        for (int i = 0, n = Kel_Pstate_ID_Count(); i < n && i < KELC_PSTATE_MAX_IDS; i++) {
            const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
            if (p->client_states[i] && id && id->destroy) id->destroy(id, p->client_states[i]);
        }
        Kel_Free_Memory(p->client_states);
        p->client_states = nullptr;
    }
    bool any = false;
    for (int i = 0; blocks && i < KELC_PSTATE_MAX_IDS; i++) any = any || blocks[i];
    if (!any) return;
    p->client_states = Kel_Pstate_Pointers_Array_Alloc();
    if (!p->client_states) {
        Kel_Error_Print(2, kProgram, "Allocation failed.",
                        "The client states stored with the project are dropped.", nullptr);
        return;
    }
    for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++)
        if (blocks[i]) p->client_states[i] = Kel_Pstate_Block_To_State(Kel_Pstate_ID_Nth(i), blocks[i]);
}

extern "C" void pj_project_destroy(PjT_Project *p) {
    if (!p) return;
    auto &list = live();
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
    for (int i = 0; i < Kel_Ll_Count(p->scenarios); i++)
        pj_scenario_destroy(static_cast<PjT_Scenario *>(Kel_Ll_Position_N(p->scenarios, i)));
    Kel_Ll_Destroy(p->scenarios);
    if (p->lock) Kel_Tfile_Unlock(PJC_PROJECT_FILE_KIND, p->name, &p->lock);
    if (p->files) journal_forget(p->files);
    delete p->files;
    yarproj::client_states_replace(p, nullptr);
    Kel_Free_Memory(p);
}

extern "C" const char *pj_project_name_get(const PjT_Project *p) { return p ? p->name : ""; }

extern "C" int pj_project_name_set(PjT_Project *p, const char *name) {
    if (!p || !Kel_Valid_Name(name)) return -1;
    std::snprintf(p->name, sizeof p->name, "%s", name);
    /* Saved under this name just before (Save As): that file is the one
    ** this process last wrote, not the file of the old name. */
    if (p->files && !p->files->written_as.empty() && p->files->written_as == name) {
        p->files->stamp = p->files->written_as_stamp;
        p->files->stamped = true;
    }
    return 1;
}

extern "C" int pj_project_saved_status_get(const PjT_Project *p) { return p && p->saved ? 1 : 0; }
extern "C" void pj_project_saved_status_set(PjT_Project *p, int saved) {
    if (!p) return;
    p->saved = saved ? 1 : 0;
    if (!saved) p->backup_saved = 0;
}
extern "C" int pj_project_never_saved_get(const PjT_Project *p) {
    return p && p->never_saved ? 1 : 0;
}
extern "C" void pj_project_never_saved_set(PjT_Project *p, int never_saved) {
    if (p) p->never_saved = never_saved ? 1 : 0;
}
extern "C" int pj_project_backup_saved_get(const PjT_Project *p) {
    return p && p->backup_saved ? 1 : 0;
}
extern "C" void pj_project_backup_saved_set(PjT_Project *p, int backup_saved) {
    if (p) p->backup_saved = backup_saved ? 1 : 0;
}
extern "C" void *pj_project_edge_devices_get(const PjT_Project *p) {
    return p ? p->edge_devices : nullptr;
}
extern "C" void pj_project_edge_devices_set(PjT_Project *p, void *edge_devices) {
    if (p) p->edge_devices = edge_devices;
}

extern "C" int pj_project_scenario_count_get(const PjT_Project *p) {
    return p ? Kel_Ll_Count(p->scenarios) : 0;
}

extern "C" PjT_Scenario *pj_project_scenario_get_at(const PjT_Project *p, int index) {
    return p ? static_cast<PjT_Scenario *>(Kel_Ll_Position_N(p->scenarios, index)) : nullptr;
}

extern "C" int pj_project_scenario_index_get(const PjT_Project *p, const PjT_Scenario *sc) {
    return p && sc ? Kel_Ll_Position_Of(p->scenarios, sc) : -1;
}

extern "C" PjT_Scenario *pj_project_scenario_find(const PjT_Project *p, const char *name) {
    for (int i = 0; name && i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        if (std::strcmp(sc->name, name) == 0) return sc;
    }
    return nullptr;
}

extern "C" int pj_project_scenario_insert_at(PjT_Project *p, PjT_Scenario *sc, int index) {
    if (!p || !sc || sc->project || index < 0 || index > Kel_Ll_Count(p->scenarios)) return -1;
    if (Kel_Ll_Insert_Position(p->scenarios, sc, index) != 1) return -1;
    sc->project = p;
    if (p->current >= index) p->current++;
    yarproj::removal_cancel(p, sc->name);
    p->saved = 0;
    p->backup_saved = 0;
    return 1;
}

extern "C" int pj_project_scenario_append(PjT_Project *p, PjT_Scenario *sc) {
    return pj_project_scenario_insert_at(p, sc, p ? Kel_Ll_Count(p->scenarios) : 0);
}

extern "C" int pj_project_scenario_remove_at(PjT_Project *p, int index) {
    PjT_Scenario *sc = pj_project_scenario_get_at(p, index);
    if (!sc) return -1;
    Kel_Ll_Delete_Position(p->scenarios, index);
    sc->project = nullptr;
    if (p->current == index) p->current = -1;
    else if (p->current > index) p->current--;
    /* Its files go at the next save unless a scenario of the project still
    ** (or again) bears the name. */
    if (!pj_project_scenario_find(p, sc->name)) p->files->removed.insert(sc->name);
    p->saved = 0;
    p->backup_saved = 0;
    return 1;
}

extern "C" int pj_project_scenario_index_set(PjT_Project *p, PjT_Scenario *sc, int index) {
    int from = pj_project_scenario_index_get(p, sc);
    int count = pj_project_scenario_count_get(p);
    if (from < 0 || index < 0 || index >= count) return -1;
    PjT_Scenario *current = pj_project_current_scenario_get(p);
    Kel_Ll_Delete_Position(p->scenarios, from);
    Kel_Ll_Insert_Position(p->scenarios, sc, index);
    p->current = current ? Kel_Ll_Position_Of(p->scenarios, current) : -1;
    if (from != index) p->saved = 0, p->backup_saved = 0;
    return 1;
}

extern "C" int pj_project_scenario_rename(PjT_Project *p, PjT_Scenario *sc,
                                          const char *new_name) {
    if (!p || !sc || pj_project_scenario_index_get(p, sc) < 0) return -1;
    if (!scenario_name_ok(p->name, new_name)) {
        Kel_Error_Print(2, kProgram, "Scenario rename: not a valid scenario name:",
                        new_name ? new_name : "", nullptr);
        return -1;
    }
    if (std::strcmp(sc->name, new_name) == 0) return 1;
    PjT_Scenario *other = pj_project_scenario_find(p, new_name);
    if (other && other != sc) {
        Kel_Error_Print(2, kProgram, "Scenario rename: the project has a scenario named",
                        new_name, nullptr);
        return -1;
    }
    yarproj::removal_cancel(p, new_name);
    std::string from = ps_name(p->name, sc->name), to = ps_name(p->name, new_name);
    std::vector<std::pair<int, std::string>> moved; /* (kind, new name), to undo */
    bool ok = true;
    for (auto &file : scenario_files(p->name, sc->name, PJC_FILE_KINDS_ALL)) {
        std::string target = rebased(file.second, from, to);
        if (!journal_keep(p, file.first, file.second) || !journal_keep(p, file.first, target) ||
            Kel_Tfile_Move(file.first, file.second.c_str(), target.c_str()) != 1) {
            ok = false;
            break;
        }
        moved.emplace_back(file.first, target);
    }
    if (!ok) {
        for (auto &file : moved)
            Kel_Tfile_Move(file.first, file.second.c_str(), rebased(file.second, to, from).c_str());
        return -1;
    }
    std::snprintf(sc->name, sizeof sc->name, "%s", new_name);
    p->saved = 0;
    p->backup_saved = 0;
    return 1;
}

extern "C" PjT_Scenario *pj_project_current_scenario_get(const PjT_Project *p) {
    return p ? pj_project_scenario_get_at(p, p->current) : nullptr;
}

extern "C" int pj_project_current_scenario_set(PjT_Project *p, PjT_Scenario *sc) {
    int index = pj_project_scenario_index_get(p, sc);
    if (index < 0) return -1;
    p->current = index;
    return 1;
}

extern "C" PjT_Scenario *pj_project_current_scenario_make(PjT_Project *p) {
    if (!p) return nullptr;
    if (PjT_Scenario *sc = pj_project_current_scenario_get(p)) return sc;
    if (pj_project_scenario_count_get(p) == 0) {
        char name[PJC_NAME_SIZE];
        if (pj_project_scenario_name_next(p, "scenario", name) != 1) return nullptr;
        PjT_Scenario *sc = pj_scenario_create(name);
        if (!sc || pj_project_scenario_append(p, sc) != 1) {
            pj_scenario_destroy(sc);
            return nullptr;
        }
    }
    p->current = 0;
    return pj_project_scenario_get_at(p, 0);
}

namespace {
KelT_Textlist *names_list(const PjT_Project *p, bool file_names) {
    KelT_Textlist *list = Kel_Textlist_Create();
    for (int i = 0; list && i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        std::string n = file_names ? ps_name(p->name, sc->name) : sc->name;
        if (Kel_Textlist_Append(list, n.c_str()) != 1) {
            Kel_Textlist_Destroy(list);
            list = nullptr;
        }
    }
    return list;
}
} // namespace

extern "C" KelT_Textlist *pj_project_scenario_file_names_get(const PjT_Project *p) {
    return names_list(p, true);
}

extern "C" KelT_Textlist *pj_project_scenario_names_get(const PjT_Project *p) {
    return names_list(p, false);
}

extern "C" int pj_project_name_next(const char *base, int kind, char *out) {
    if (!out) return -1;
    for (int n = 1; n < 1000000; n++) {
        std::string name = std::string(base ? base : "") + std::to_string(n);
        if (!Kel_Valid_Name(name.c_str())) return -1;
        if (!Kel_Tfile_Exists(kind, name.c_str()) && !live_find(name.c_str())) {
            std::snprintf(out, PJC_NAME_SIZE, "%s", name.c_str());
            return 1;
        }
    }
    return -1;
}

extern "C" int pj_project_scenario_name_next(const PjT_Project *p, const char *base, char *out) {
    if (!p || !out) return -1;
    for (int n = 1; n < 1000000; n++) {
        std::string name = std::string(base ? base : "") + std::to_string(n);
        if (!scenario_name_ok(p->name, name.c_str())) return -1;
        if (!pj_project_scenario_find(p, name.c_str()) &&
            !pj_files_scenario_exists(p, name.c_str())) {
            std::snprintf(out, PJC_NAME_SIZE, "%s", name.c_str());
            return 1;
        }
    }
    return -1;
}

/* ------------------------------------------------------------------------
** Journalled changes: revert, preserve, recover
*/

extern "C" int pj_project_file_changes_revert(PjT_Project *p) {
    if (!p || !p->files) return -1;
    int result = 1;
    for (auto &[key, entry] : p->files->journal) {
        if (entry.existed) {
            if (Kel_File_Copy(entry.copy.c_str(), entry.path.c_str()) != 1) result = -1;
        } else if (Kel_Tfile_Exists(key.first, key.second.c_str())) {
            if (Kel_Tfile_Remove(key.first, key.second.c_str()) != 1) result = -1;
        }
    }
    p->files->removed.clear();
    journal_forget(p->files);
    return result;
}

extern "C" int pj_project_scenario_preserve_can(const PjT_Project *p, const PjT_Scenario *sc) {
    (void)sc;
    if (!p || !p->files) return 0;
    if (!p->files->stamped) return 1;
    return stamp_now(p->name) == p->files->stamp ? 1 : 0;
}

extern "C" int pj_project_scenario_preserve(PjT_Project *p, PjT_Scenario *sc) {
    if (!p || !sc) return -1;
    std::string base = ps_name(p->name, sc->name);
    if (base.empty()) return -1;
    int result = 1;
    for (const Kind_Bit &k : kModelKinds)
        if (!journal_keep(p, k.kind, base)) result = -1;
    return result;
}

extern "C" PjT_Scenario *pj_project_scenario_recover(PjT_Project *p, const char *discovered) {
    if (!p || !scenario_name_ok(p->name, discovered)) return nullptr;
    auto files = scenario_files(p->name, discovered, PJC_FILE_KINDS_ALL);
    if (files.empty()) return nullptr;
    std::string name = std::string(discovered) + "_RECOVERED";
    for (int n = 1; pj_project_scenario_find(p, name.c_str()) ||
                    pj_files_scenario_exists(p, name.c_str());
         n++)
        name = std::string(discovered) + "_RECOVERED" + std::to_string(n);
    if (!scenario_name_ok(p->name, name.c_str())) return nullptr;
    PjT_Scenario *sc = pj_scenario_create(name.c_str());
    if (!sc) return nullptr;
    std::string from = ps_name(p->name, discovered), to = ps_name(p->name, name.c_str());
    std::vector<std::pair<int, std::string>> moved;
    for (auto &file : files) {
        std::string target = rebased(file.second, from, to);
        if (!journal_keep(p, file.first, file.second) || !journal_keep(p, file.first, target) ||
            Kel_Tfile_Move(file.first, file.second.c_str(), target.c_str()) != 1) {
            for (auto &m : moved)
                Kel_Tfile_Move(m.first, m.second.c_str(), rebased(m.second, to, from).c_str());
            pj_scenario_destroy(sc);
            return nullptr;
        }
        moved.emplace_back(file.first, target);
    }
    if (pj_project_scenario_append(p, sc) != 1) {
        for (auto &m : moved)
            Kel_Tfile_Move(m.first, m.second.c_str(), rebased(m.second, to, from).c_str());
        pj_scenario_destroy(sc);
        return nullptr;
    }
    return sc;
}

extern "C" int pj_project_journal_count(const PjT_Project *p) {
    return p && p->files ? (int)p->files->journal.size() : 0;
}

/* ========================================================================
** Scenario files
*/

namespace {
int compose(const std::string &name, char *out) {
    if (!out) return -1;
    if (name.size() > KELC_TFILE_NAME_MAX) {
        out[0] = '\0';
        return -1;
    }
    std::snprintf(out, PJC_NAME_SIZE, "%s", name.c_str());
    return 1;
}

std::string backups_dir() {
    char dir[KELC_TFILE_PATH_SIZE];
    return Kel_File_Path_Construct(KelE_Env_Admin_Dir, "bk", dir, sizeof dir) == 1 ? dir : "";
}
} // namespace

extern "C" int pj_files_project_scenario_name_compose(const char *project, const char *scenario,
                                                      char *out) {
    return compose(std::string(project ? project : "") + "-" + (scenario ? scenario : ""), out);
}

extern "C" int pj_files_project_scenario_name_compose_delim(const char *project,
                                                            const char *scenario, char delim,
                                                            char *out) {
    return compose(std::string(project ? project : "") + delim + (scenario ? scenario : ""), out);
}

extern "C" int pj_files_project_scenario_period_name_compose(const char *project,
                                                             const char *scenario,
                                                             const char *period, char *out) {
    return compose(std::string(project ? project : "") + "-" + (scenario ? scenario : "") + "-" +
                       (period ? period : ""),
                   out);
}

extern "C" int pj_files_project_scenario_backup_name_compose(const char *project,
                                                             const char *scenario, int revision,
                                                             char *out) {
    return compose(std::string(project ? project : "") + "-" + (scenario ? scenario : "") +
                       ".r" + std::to_string(revision),
                   out);
}

extern "C" int pj_files_project_backup_remove(const char *project, int revision) {
    std::string dir = backups_dir(), head = std::string(project ? project : "") + "-";
    int removed = 0;
    DIR *d = dir.empty() ? nullptr : opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::string> doomed;
    while (struct dirent *e = readdir(d)) {
        std::string file = e->d_name;
        if (file.compare(0, head.size(), head) != 0) continue;
        for (int kind : kAllKinds) {
            std::string suffix = Kel_Tfile_Suffix(kind);
            if (file.size() <= suffix.size() ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::string stem = file.substr(0, file.size() - suffix.size());
            size_t r = stem.rfind(".r");
            if (r == std::string::npos || r + 2 >= stem.size()) break;
            std::string digits = stem.substr(r + 2);
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
                break;
            if (std::stoi(digits) <= revision) doomed.push_back(dir + "/" + file);
            break;
        }
    }
    closedir(d);
    for (const std::string &path : doomed) removed += ::unlink(path.c_str()) == 0;
    return removed;
}

extern "C" int pj_files_project_scenario_list_discover(const char *project, KelT_Textlist *names) {
    if (!names || !project) return -1;
    std::string head = std::string(project) + "-";
    KelT_Textlist *found = Kel_Tfile_Name_List_Prefixed(
        kDiscoverKinds, (int)(sizeof kDiscoverKinds / sizeof kDiscoverKinds[0]), head.c_str());
    if (!found) return -1;
    int result = 1;
    /* The listing has each name once; the names given are kept once too. */
    std::set<std::string> listed;
    for (int i = 0; i < Kel_Textlist_Count(names); i++) listed.insert(Kel_Textlist_Line_Get(names, i));
    for (int i = 0; i < Kel_Textlist_Count(found); i++) {
        const char *scenario = Kel_Textlist_Line_Get(found, i) + head.size();
        if (!scenario_name_ok(project, scenario)) continue; /* no scenario's own name */
        if (listed.insert(scenario).second && Kel_Textlist_Append(names, scenario) != 1) result = -1;
    }
    Kel_Textlist_Destroy(found);
    return result;
}

extern "C" int pj_files_scenario_exists(const PjT_Project *p, const char *scenario) {
    if (!p || !scenario) return 0;
    return scenario_files(p->name, scenario, PJC_FILE_KINDS_ALL).empty() ? 0 : 1;
}

namespace {
int remove_files(PjT_Project *p, const char *scenario, int mask) {
    int removed = 0;
    for (auto &file : scenario_files(p->name, scenario, mask)) {
        if (!journal_keep(p, file.first, file.second)) continue; /* kept: it could not be saved */
        removed += Kel_Tfile_Remove(file.first, file.second.c_str()) == 1;
    }
    return removed;
}
} // namespace

extern "C" int pj_files_scenario_remove(PjT_Project *p, const char *scenario, int keep_mask) {
    if (!p || !scenario) return 0;
    return remove_files(p, scenario, keep_mask ? ~keep_mask : PJC_FILE_KINDS_ALL);
}

extern "C" int pj_files_scenario_remove_selective(PjT_Project *p, const PjT_Scenario *sc,
                                                  int mask, int revision) {
    if (!p || !sc) return 0;
    int removed = remove_files(p, sc->name, mask);
    if (revision >= 0) {
        std::string dir = backups_dir();
        for (const Kind_Bit &k : kModelKinds) {
            if (!(mask & k.bit)) continue;
            for (int r = 0; r <= revision && !dir.empty(); r++) {
                char name[PJC_NAME_SIZE], path[KELC_TFILE_PATH_SIZE];
                if (pj_files_project_scenario_backup_name_compose(p->name, sc->name, r, name) ==
                        1 &&
                    Kel_Tfile_Compose_Path(k.kind, name, dir.c_str(), path, sizeof path) == 1)
                    removed += ::unlink(path) == 0;
            }
        }
    }
    return removed;
}

extern "C" int pj_files_scenario_copy_selective(const char *project, const char *scenario,
                                                const char *to_project, const char *to_scenario,
                                                int mask) {
    std::string from = ps_name(project, scenario), to = ps_name(to_project, to_scenario);
    if (from.empty() || to.empty()) return -1;
    if (from == to) return 1;
    PjT_Project *target = live_find(to_project);
    int result = 1;
    for (auto &file : scenario_files(project, scenario, mask)) {
        std::string name = rebased(file.second, from, to);
        if (!journal_keep(target, file.first, name) ||
            Kel_Tfile_Copy(file.first, file.second.c_str(), name.c_str()) != 1)
            result = -1;
    }
    return result;
}

extern "C" int pj_files_scenario_copy(const char *project, const char *scenario,
                                      const char *to_project, const char *to_scenario) {
    return pj_files_scenario_copy_selective(project, scenario, to_project, to_scenario,
                                            PJC_FILE_KINDS_ALL);
}

struct PjT_Files_Listing {
    std::string project;
    /* By scenario, its files (kind, name) in kind order. */
    std::map<std::string, std::vector<std::pair<int, std::string>>> files;
};

extern "C" PjT_Files_Listing *pj_files_listing_create(const char *project) {
    if (!Kel_Valid_Name(project)) return nullptr;
    auto *l = new (std::nothrow) PjT_Files_Listing;
    if (!l) return nullptr;
    l->project = project;
    const std::string head = l->project + "-";
    for (int kind : kAllKinds) {
        KelT_Textlist *names = Kel_Tfile_Name_List_Prefixed(&kind, 1, head.c_str());
        if (!names) {
            delete l;
            return nullptr;
        }
        for (int i = 0; i < Kel_Textlist_Count(names); i++) {
            const std::string name = Kel_Textlist_Line_Get(names, i);
            const size_t hyphen = name.find('-', head.size());
            const std::string scenario = name.substr(head.size(), hyphen - head.size());
            if (!scenario_name_ok(project, scenario.c_str()) ||
                !scenario_file_bit(kind, name, ps_name(project, scenario.c_str())))
                continue;
            l->files[scenario].emplace_back(kind, name);
        }
        Kel_Textlist_Destroy(names);
    }
    return l;
}

extern "C" void pj_files_listing_destroy(PjT_Files_Listing *listing) { delete listing; }

extern "C" int pj_files_listing_scenarios_get(const PjT_Files_Listing *listing,
                                              KelT_Textlist *names) {
    if (!listing || !names) return -1;
    for (const auto &entry : listing->files)
        if (Kel_Textlist_Append(names, entry.first.c_str()) != 1) return -1;
    return 1;
}

extern "C" int pj_files_listing_file_count(const PjT_Files_Listing *listing, const char *scenario) {
    if (!listing || !scenario) return 0;
    auto it = listing->files.find(scenario);
    return it == listing->files.end() ? 0 : (int)it->second.size();
}

extern "C" int pj_files_scenario_copy_listed(const PjT_Files_Listing *listing, const char *scenario,
                                             const char *to_project, const char *to_scenario) {
    if (!listing || !scenario) return -1;
    const std::string from = ps_name(listing->project.c_str(), scenario),
                      to = ps_name(to_project, to_scenario);
    if (from.empty() || to.empty()) return -1;
    if (from == to) return 1;
    auto it = listing->files.find(scenario);
    if (it == listing->files.end()) return 1;
    PjT_Project *target = live_find(to_project);
    std::vector<std::pair<int, std::string>> made;
    for (const auto &file : it->second) {
        const std::string name = rebased(file.second, from, to);
        const bool existed = Kel_Tfile_Exists(file.first, name.c_str());
        if (name.size() > KELC_TFILE_NAME_MAX || !journal_keep(target, file.first, name) ||
            Kel_Tfile_Copy(file.first, file.second.c_str(), name.c_str()) != 1) {
            for (const auto &m : made) Kel_Tfile_Remove(m.first, m.second.c_str());
            return -1;
        }
        if (!existed) made.emplace_back(file.first, name);
    }
    return 1;
}

extern "C" void pj_files_scenario_unlock(const char *project, const char *scenario) {
    std::string base = ps_name(project, scenario);
    if (base.empty()) return;
    for (int kind : kAllKinds) Kel_Tfile_Unlock_Forced(kind, base.c_str());
}

extern "C" void pj_files_project_unlock(const char *project) {
    if (!Kel_Valid_Name(project)) return;
    Kel_Tfile_Unlock_Forced(PJC_PROJECT_FILE_KIND, project);
    std::string head = std::string(project) + "-";
    KelT_Textlist *names = Kel_Tfile_Name_List_Prefixed(
        kAllKinds, (int)(sizeof kAllKinds / sizeof kAllKinds[0]), head.c_str());
    for (int i = 0; i < Kel_Textlist_Count(names); i++)
        for (int kind : kAllKinds) Kel_Tfile_Unlock_Forced(kind, Kel_Textlist_Line_Get(names, i));
    Kel_Textlist_Destroy(names);
}

extern "C" int pj_files_project_remove(const char *project, int revision) {
    if (!Kel_Valid_Name(project)) return 0;
    int removed = Kel_Tfile_Remove(PJC_PROJECT_FILE_KIND, project) == 1;
    std::string head = std::string(project) + "-";
    for (int kind : kAllKinds) {
        KelT_Textlist *names = Kel_Tfile_Name_List_Prefixed(&kind, 1, head.c_str());
        for (int i = 0; i < Kel_Textlist_Count(names); i++)
            removed += Kel_Tfile_Remove(kind, Kel_Textlist_Line_Get(names, i)) == 1;
        Kel_Textlist_Destroy(names);
    }
    if (revision >= 0) removed += pj_files_project_backup_remove(project, revision);
    return removed;
}

extern "C" int pj_files_scenario_list_get(const char *project, KelT_Textlist *names) {
    if (!names || !Kel_Valid_Name(project) || !Kel_Tfile_Exists(PJC_PROJECT_FILE_KIND, project))
        return -1;
    PjT_Project *p = pj_project_create(project);
    if (!p) return -1;
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(PJC_PROJECT_FILE_KIND, project, &size);
    int rc = text ? pj_project_file_text_read(p, text, size, project) : -1;
    Kel_Free_Memory(text);
    for (int i = 0; rc == 1 && i < pj_project_scenario_count_get(p); i++)
        if (Kel_Textlist_Append(names, pj_project_scenario_get_at(p, i)->name) != 1) rc = -1;
    pj_project_destroy(p);
    return rc;
}
