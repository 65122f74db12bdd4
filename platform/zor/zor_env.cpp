/*
** This is the implementation of the editor manager's environments: the
** kinds of editor, the loading of editor libraries, the binding of their
** entry points by name, and the list of open environments with the current
** one.
*/
#include "zor.h"

#include "kel.h"

#include <dlfcn.h>
#include <unistd.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "zor_internal.h"

/* The environment records of the editors, as their entry points declare
** them: the host only hands them on, so their names are all it needs
** (see kEnvTypes). */
struct NtT_Env_State;      /* network editor */
struct NdT_Env_State;      /* node editor */
struct PrT_Env_State;      /* process editor */
struct PkT_Env_State;      /* packet format editor */
struct EsdT_Env_State;     /* external system editor */
struct PbT_Env_State;      /* probe editor */
struct FiT_Env;            /* filter editor */
struct AnT_Model;          /* analysis editor */
struct PmT_Env_State;      /* parameter model editors */
struct PjT_Tool_Env_State; /* project editor */
struct ExT_Env_State;      /* simulation sequence editor (the simulation-set library) */

namespace {

/* ------------------------------------------------------------------------
** Entry points and their types
**
** Every editor has the same entry points, named <prefix>_<entry>, each of
** one exact type.  An entry must be called through a pointer of that type
** (a call through another type is undefined, and the function sanitizer
** stops it), so the host knows each entry's shape:
**
**   alloc_env                  State *f(void)        the new environment, or null
**   install_env                void f(State *env)
**   init_env                   int f(void)
**   init_env_no_update         int f(void)
**   model_open                 int f(const char *model_name)
**   close                      void f(State *env)
**   quit                       void f(void)
**   quit_check                 int f(void)           1 when the editor may close
**   verify_elements_register   void f(const char *registration_name)
**   <prefix>_cover_<command>   void f(void)          menu commands
**
** State is the editor's own environment record type (NtT_Env_State for the
** network editor): each kind's row in kEnvTypes names it.
*/
enum class Entry_Shape {
    alloc,       /* State *f(void) */
    with_env,    /* void f(State *) */
    answer,      /* int f(void) */
    open,        /* int f(const char *) */
    command,     /* void f(void) */
    named,       /* void f(const char *) */
    env_command, /* void f(State *): an entry a script may call */
    env_named,   /* int f(State *, const char *): a name may be null */
};

struct Entry_Point {
    const char *entry;
    Entry_Shape shape;
};

const Entry_Point kEntryPoints[] = {
    {"alloc_env", Entry_Shape::alloc},
    {"install_env", Entry_Shape::with_env},
    {"init_env", Entry_Shape::answer},
    {"init_env_no_update", Entry_Shape::answer},
    {"model_open", Entry_Shape::open},
    {"close", Entry_Shape::with_env},
    {"quit", Entry_Shape::command},
    {"quit_check", Entry_Shape::answer},
    {"verify_elements_register", Entry_Shape::named},
    /* The project editor's own: a new project, the save (under another
    ** name when one is given), the backup and the release of the locks of
    ** the window's project, each on the window's environment. */
    {"new", Entry_Shape::answer},
    {"save", Entry_Shape::env_named},
    {"backup", Entry_Shape::env_command},
    {"unlock", Entry_Shape::env_command},
};

const Entry_Point *entry_point(const std::string &entry) {
    for (const Entry_Point &e : kEntryPoints)
        if (entry == e.entry) return &e;
    return nullptr;
}

using Answer_Fn = int (*)(void);
using Open_Fn = int (*)(const char *);
using Command_Fn = void (*)(void);
using Named_Fn = void (*)(const char *);

/* The calls of the entries whose type holds the editor's record type,
** made through pointers of that type: the allocation, those that take the
** record (install, close, the project's backup and unlock), the
** initialisation of a kind whose init takes its record (the project
** editor's), and those that take the record and a name (the project's
** save). */
struct Env_Calls {
    void *(*alloc)(void *fn);
    void (*with_env)(void *fn, void *state);
    int (*init_with_env)(void *fn, void *state);
    int (*env_named)(void *fn, void *state, const char *name);
};

template <typename State> constexpr Env_Calls kEnvCallsOf = {
    [](void *fn) -> void * { return reinterpret_cast<State *(*)(void)>(fn)(); },
    [](void *fn, void *state) {
        reinterpret_cast<void (*)(State *)>(fn)(static_cast<State *>(state));
    },
    [](void *fn, void *state) -> int {
        return reinterpret_cast<int (*)(State *)>(fn)(static_cast<State *>(state));
    },
    [](void *fn, void *state, const char *name) -> int {
        return reinterpret_cast<int (*)(State *, const char *)>(fn)(static_cast<State *>(state),
                                                                    name);
    },
};

/* The kinds whose init entry takes their environment (int f(State *)), and
** whose environment opened without a model then starts a new one through
** their "new" entry. */
const char *const kInitWithEnv[] = {"pj_tool"};

/* The header titles of the menu bar of each kind's windows. */
struct Menu_Bar_Row {
    const char *prefix;
    std::vector<const char *> headers;
};
const Menu_Bar_Row kMenuBars[] = {
    {"pj_tool", {"File", "Edit", "Scenarios", "Topology", "Simulation", "Results", "Help"}},
};

/* The record type of each kind's entries.  A kind not listed (an editor
** not built yet, a kind a script registers) takes and gives its record as
** void *; an editor that lands gives its kind a row here. */
struct Env_Type_Row {
    const char *prefix;
    Env_Calls calls;
};
const Env_Type_Row kEnvTypes[] = {
    {"nt", kEnvCallsOf<NtT_Env_State>},     {"nd", kEnvCallsOf<NdT_Env_State>},
    {"pr", kEnvCallsOf<PrT_Env_State>},
    {"pk", kEnvCallsOf<PkT_Env_State>},     {"an", kEnvCallsOf<AnT_Model>},
    {"esys", kEnvCallsOf<EsdT_Env_State>},
    {"pm", kEnvCallsOf<PmT_Env_State>},     {"pm_ant_3d", kEnvCallsOf<PmT_Env_State>},
    {"pm_pdf", kEnvCallsOf<PmT_Env_State>}, {"pm_pdf_view", kEnvCallsOf<PmT_Env_State>},
    {"pm_mod", kEnvCallsOf<PmT_Env_State>}, {"pm_icf", kEnvCallsOf<PmT_Env_State>},
    {"pm_lnk", kEnvCallsOf<PmT_Env_State>}, {"pj_tool", kEnvCallsOf<PjT_Tool_Env_State>},
    {"pb", kEnvCallsOf<PbT_Env_State>},     {"fi", kEnvCallsOf<FiT_Env>},
    {"ex", kEnvCallsOf<ExT_Env_State>},
};

/* ------------------------------------------------------------------------
** Editor kinds
*/

struct Editor_Kind {
    std::string prefix;
    std::string type_name;
    int type_word;
    std::string library;  /* default library, "" for none */
    std::string fallback; /* prefix searched when an entry is missing */
    /* Functions of the canvas events (Zor_Canvas_Event order), by their
    ** full names; "" where the kind binds nothing. */
    std::array<std::string, ZorC_Canvas_Event_Count> canvas = {};
    Env_Calls env_calls = kEnvCallsOf<void>; /* from kEnvTypes */
    bool built_in = false; /* one of the system's editors, on the attribute tables */
    bool init_with_env = false;               /* from kInitWithEnv */
    std::vector<std::string> menu_bar = {};   /* from kMenuBars */
    int middle_shape = ZorC_Middle_Takes_State; /* from kCallShapes */
    bool redraw_void = false;                   /* from kCallShapes */
    bool phony = false; /* a placeholder's: no editor, no entries */
};

/* The canvas entries of the built-in kinds.  The network editor's and the
** project editor's windows get their presses, double and middle clicks,
** right-click menus, redraws and tooltips; the node, process, packet format, external system and filter
** editors' their presses, double clicks and redraws, and the packet format
** and external system editors their middle clicks too (of their own
** shapes, kCallShapes); the other kinds bind theirs as their editors
** land. */
struct Canvas_Table_Row {
    const char *prefix;
    const char *function[ZorC_Canvas_Event_Count];
};
const Canvas_Table_Row kCanvasTable[] = {
    {"nt",
     {"nt_obj_select", "nt_dbl_left", "nt_middle_click", "nt_right_click", "nt_redraw",
      "nt_tooltip_show"}},
    {"nd", {"nd_select_obj", "nd_dbl_left", "", "", "nd_redraw", ""}},
    {"pr", {"pr_select_obj", "pr_dbl_left", "", "", "pr_redraw", ""}},
    {"pk", {"pk_obj_select", "pk_dbl_left", "pk_obj_edit", "", "pk_model_redraw", ""}},
    {"esys", {"esys_select_obj", "esys_dbl_left", "esys_middle_click", "", "esys_redraw", ""}},
    {"pb", {"", "", "", "", "pb_redraw", ""}},
    {"fi", {"fi_env_obj_select", "fi_env_dbl_left", "", "", "fi_env_redraw", ""}},
    {"pj_tool",
     {"pj_tool_left_click", "pj_tool_dbl_left_click", "pj_tool_middle_click", "pj_tool_right_click",
      "pj_tool_redraw", "pj_tool_tooltip_show"}},
};

/* The kinds whose canvas entries are not of the usual types: a middle
** click that takes no argument (answering nothing or an int), a redraw that
** answers nothing.  A function bound to the event (by the table or by a
** script's "canvas") is called in that shape. */
const struct {
    const char *prefix;
    int middle_shape;
    bool redraw_void;
} kCallShapes[] = {
    {"pk", ZorC_Middle_Void, false},
    {"esys", ZorC_Middle_Int, false},
    {"fi", ZorC_Middle_Takes_State, true},
    {"pj_tool", ZorC_Middle_Void, false},
};

/* An entry that keeps its own name in one editor (named by its prefix, or
** by the type name of one of its kinds). */
struct Entry_Alias {
    const char *prefix;
    const char *entry;
    const char *function;
};

const Entry_Alias kAliases[] = {
    {"fi", "alloc_env", "fi_env_alloc"},
    {"fi", "install_env", "fi_env_install"},
    {"fi", "init_env", "fi_env_init"},
    {"fi", "close", "fi_env_close"},
    {"fi", "quit", "fi_env_quit"},
    {"pj_tool", "close", "pj_tool_close_env"},
    /* The simulation sequence editor reads its model without drawing. */
    {"ex", "model_open", "ex_model_open_no_update"},
    {"pj_tool", "model_open", "pj_tool_open"},
    {"pj_tool", "quit_check", "pj_tool_saved_is"},
    /* The probe editor installs itself as the editor of one of three model
    ** types; its kinds are told apart by type name. */
    {"probe", "install_env", "pb_standard_install_env"},
    {"report_probe", "install_env", "pb_report_install_env"},
    {"sla_probe", "install_env", "pb_sla_install_env"},
};

/* A deque: open environments keep addresses of kind records. */
std::deque<Editor_Kind> &kinds() {
    static std::deque<Editor_Kind> list = {
        {"nt", "network", 4, "tovan", ""},
        {"pj_tool", "project", 5, "pralo", ""},
        {"pj_command", "project_command", 5, "pralo", ""},
        {"nd", "node", 6, "kobel", ""},
        {"pr", "process", 9, "fenri", ""},
        {"pm_ant_3d", "antenna", 17, "harpo", "pm"},
        {"pm_pdf", "pdf", 19, "harpo", "pm"},
        {"pm_pdf_view", "pdfview", 19, "harpo", "pm"},
        {"pm_mod", "modulation", 21, "harpo", "pm"},
        {"pb", "probe", 27, "jostu", ""},
        {"pb", "report_probe", 80, "jostu", ""},
        {"pb", "sla_probe", 81, "jostu", ""},
        {"ex", "simulation", 28, "tavro", ""},
        {"fi", "filter", 31, "gilda", ""},
        {"an", "analysis", 32, "merix", ""},
        {"pm_icf", "icf", 37, "harpo", "pm"},
        {"pm_lnk", "link_model", 50, "harpo", "pm"},
        {"esys", "esd", 57, "lumic", ""},
        {"pk", "packet", 64, "nadro", ""},
        {"pm", "pm", 0, "harpo", ""},
    };
    static bool tabled = false;
    if (!tabled) {
        tabled = true;
        for (Editor_Kind &k : list) k.built_in = true;
        for (const Canvas_Table_Row &row : kCanvasTable)
            for (Editor_Kind &k : list)
                if (k.prefix == row.prefix)
                    for (int e = 0; e < ZorC_Canvas_Event_Count; e++) k.canvas[e] = row.function[e];
        for (const auto &row : kCallShapes)
            for (Editor_Kind &k : list)
                if (k.prefix == row.prefix) {
                    k.middle_shape = row.middle_shape;
                    k.redraw_void = row.redraw_void;
                }
        for (const Env_Type_Row &row : kEnvTypes)
            for (Editor_Kind &k : list)
                if (k.prefix == row.prefix) k.env_calls = row.calls;
        for (const char *prefix : kInitWithEnv)
            for (Editor_Kind &k : list)
                if (k.prefix == prefix) k.init_with_env = true;
        for (const Menu_Bar_Row &row : kMenuBars)
            for (Editor_Kind &k : list)
                if (k.prefix == row.prefix) k.menu_bar.assign(row.headers.begin(), row.headers.end());
    }
    return list;
}

Editor_Kind *kind_find(const char *word) {
    if (!word) return nullptr;
    for (Editor_Kind &k : kinds())
        if (k.type_name == word) return &k;
    for (Editor_Kind &k : kinds())
        if (k.prefix == word) return &k;
    return nullptr;
}

/* ------------------------------------------------------------------------
** Libraries
*/

struct Library {
    std::string path; /* as the loader resolved it */
    void *handle;
};

std::vector<Library> &libraries() {
    static std::vector<Library> list;
    return list;
}

std::string &library_dir_override() {
    static std::string dir;
    return dir;
}

std::string last_error_text;

/* What editors asked of the registry by type and model, one line each. */
std::string env_requests;

void env_request_note(const char *what, const char *type_name, const char *model_name) {
    env_requests += std::string(what) + " " + (type_name ? type_name : "") + " " +
                    (model_name ? model_name : "") + "\n";
}

/* The folder this library was loaded from: editor libraries sit beside it. */
std::string own_folder() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&ZorX_Library_Load), &info) == 0 || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string loaded_path(void *handle) {
    struct link_map *map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return "";
    return map->l_name;
}

/* True when the address is a function symbol defined in a loaded library. */
bool is_editor_function(void *address) {
    Dl_info info;
    void *extra = nullptr;
    if (dladdr1(address, &info, &extra, RTLD_DL_SYMENT) == 0 || !extra || !info.dli_fname)
        return false;
    const ElfW(Sym) *sym = static_cast<const ElfW(Sym) *>(extra);
    if (ELF64_ST_TYPE(sym->st_info) != STT_FUNC) return false;
    for (const Library &lib : libraries())
        if (lib.path == info.dli_fname) return true;
    return false;
}

/* ------------------------------------------------------------------------
** Environments
*/

/* The manager's record, with the entry points bound for it. */
struct Env_Rec {
    ZorT_Env pub;
    const Editor_Kind *kind;
};

std::vector<std::unique_ptr<Env_Rec>> &envs() {
    static std::vector<std::unique_ptr<Env_Rec>> list;
    return list;
}

Env_Rec *current_env = nullptr;
int next_env_id = 1;

Env_Rec *rec_of(const ZorT_Env *env) {
    for (auto &rec : envs())
        if (&rec->pub == env) return rec.get();
    return nullptr;
}

/* The function bound to an entry of a kind, or null. */
void *entry_find(const Editor_Kind &kind, const char *entry) {
    if (kind.phony) return nullptr;
    for (const Entry_Alias &alias : kAliases)
        if ((kind.prefix == alias.prefix || kind.type_name == alias.prefix) &&
            std::strcmp(alias.entry, entry) == 0)
            return ZorX_Function_Find(alias.function);
    std::string name = kind.prefix + "_" + entry;
    if (void *fn = ZorX_Function_Find(name.c_str())) return fn;
    if (!kind.fallback.empty()) return ZorX_Function_Find((kind.fallback + "_" + entry).c_str());
    return nullptr;
}

/* The canvas entries of a kind, found by name among the loaded libraries;
** a function that is not there leaves its event unbound. */
Zor_Canvas_Entries canvas_entries(const Editor_Kind &kind) {
    Zor_Canvas_Entries entries;
    for (int e = 0; e < ZorC_Canvas_Event_Count; e++)
        if (!kind.canvas[e].empty()) entries.fn[e] = ZorX_Function_Find(kind.canvas[e].c_str());
    entries.middle_shape = kind.middle_shape;
    entries.redraw_void = kind.redraw_void;
    return entries;
}

/* The entry point a function's full name stands for in some kind
** (<prefix>_<entry> or an alias), or null for any other function. */
const Entry_Point *entry_named(const std::string &function) {
    for (const Entry_Alias &alias : kAliases)
        if (function == alias.function) return entry_point(alias.entry);
    for (const Editor_Kind &k : kinds()) {
        const std::string head = k.prefix + "_";
        if (function.size() > head.size() && function.compare(0, head.size(), head) == 0)
            if (const Entry_Point *e = entry_point(function.substr(head.size()))) return e;
    }
    return nullptr;
}

void install(Env_Rec *rec) {
    current_env = rec;
    zor_window_activate(&rec->pub);
    if (void *fn = entry_find(*rec->kind, "install_env"))
        rec->kind->env_calls.with_env(fn, rec->pub.state);
}

/* Frees the manager's record of an environment that is being closed. */
void forget(Env_Rec *rec) {
    auto &list = envs();
    zor_window_forget(&rec->pub);
    if (current_env == rec) current_env = nullptr;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [rec](const std::unique_ptr<Env_Rec> &r) { return r.get() == rec; }),
               list.end());
}

} /* namespace */

int zor_fail(const std::string &text) {
    last_error_text = text;
    return -1;
}

/* ------------------------------------------------------------------------
** Host side: libraries, kinds, calls
*/

extern "C" const char *ZorX_Last_Error(void) { return last_error_text.c_str(); }

extern "C" void ZorX_Library_Dir_Set(const char *dir) { library_dir_override() = dir ? dir : ""; }

/* The file a library name stands for: a name without '/' is
** lib<name>.so in the library folder, anything else a path. */
static std::string library_path(const std::string &name) {
    if (name.find('/') != std::string::npos) return name;
    std::string dir = library_dir_override().empty() ? own_folder() : library_dir_override();
    return dir + "/lib" + name + ".so";
}

extern "C" int ZorX_Library_Load(const char *name) {
    if (!name || !*name) return zor_fail("no library named");
    std::string path = library_path(name);
    dlerror();
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char *why = dlerror();
        return zor_fail("cannot load library \"" + std::string(name) +
                        "\": " + (why ? why : "unknown"));
    }
    std::string resolved = loaded_path(handle);
    for (const Library &lib : libraries())
        if (lib.handle == handle) {
            dlclose(handle); /* drops the extra reference of this dlopen */
            return 1;
        }
    libraries().push_back({resolved.empty() ? path : resolved, handle});
    return 1;
}

extern "C" int ZorX_Editor_Register(const char *prefix, const char *type_name, int type_word,
                                    const char *library) {
    if (!prefix || !*prefix || !type_name || !*type_name)
        return zor_fail("an editor kind needs a prefix and a type name");
    for (Editor_Kind &k : kinds()) {
        if (k.type_name == type_name && k.prefix != prefix)
            return zor_fail("type name \"" + std::string(type_name) + "\" belongs to prefix \"" +
                            k.prefix + "\"");
    }
    for (auto &rec : envs())
        if (rec->kind->prefix == prefix)
            return zor_fail("editor \"" + std::string(prefix) + "\" has open environments");
    for (Editor_Kind &k : kinds())
        if (k.prefix == prefix) {
            k.type_name = type_name;
            k.type_word = type_word;
            k.library = library ? library : "";
            return 1;
        }
    kinds().push_back({prefix, type_name, type_word, library ? library : "", ""});
    return 1;
}

extern "C" int ZorX_Editor_Canvas_Entry_Set(const char *kind_word, const char *event,
                                            const char *function) {
    Editor_Kind *found = kind_find(kind_word);
    if (!found)
        return zor_fail("unknown editor \"" + std::string(kind_word ? kind_word : "") + "\"");
    int e = zor_canvas_event_find(event ? event : "");
    if (e < 0) {
        std::string names;
        for (int n = 0; n < ZorC_Canvas_Event_Count; n++)
            names += std::string(n ? ", " : "") + zor_canvas_event_name(n);
        return zor_fail("unknown canvas event \"" + std::string(event ? event : "") + "\" (" +
                        names + ")");
    }
    found->canvas[e] = function ? function : "";
    return 1;
}

extern "C" const char *ZorX_Editor_Canvas_Entry_Get(const char *kind_word, const char *event) {
    const Editor_Kind *found = kind_find(kind_word);
    int e = zor_canvas_event_find(event ? event : "");
    return found && e >= 0 ? found->canvas[e].c_str() : nullptr;
}

extern "C" int ZorX_Editor_Type_Word(const char *kind_word) {
    const Editor_Kind *kind = kind_find(kind_word);
    return kind ? kind->type_word : -1;
}

extern "C" const char *ZorX_Editor_Type_Name(int type_word) {
    for (const Editor_Kind &k : kinds())
        if (k.type_word == type_word) return k.type_name.c_str();
    return nullptr;
}

extern "C" KelT_Textlist *ZorX_Editor_Names(void) {
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const Editor_Kind &k : kinds())
        if (list && !k.phony && Kel_Textlist_Line_Find(list, k.type_name.c_str()) < 0)
            Kel_Textlist_Append(list, k.type_name.c_str());
    return list;
}

extern "C" void *ZorX_Library_Function_Find(const char *library, const char *name) {
    if (ZorX_Library_Load(library) != 1) return nullptr;
    void *handle = dlopen(library_path(library).c_str(), RTLD_NOW | RTLD_NOLOAD);
    void *fn = handle && name && *name ? dlsym(handle, name) : nullptr;
    Dl_info info;
    /* Defined in that library itself, not in one it depends on. */
    if (fn && (dladdr(fn, &info) == 0 || !info.dli_fname || !is_editor_function(fn) ||
               loaded_path(handle) != info.dli_fname))
        fn = nullptr;
    if (handle) dlclose(handle); /* the extra reference of this dlopen */
    if (!fn)
        zor_fail("library \"" + std::string(library) + "\" defines no function \"" +
                 (name ? name : "") + "\"");
    return fn;
}

extern "C" void *ZorX_Function_Find(const char *name) {
    if (!name || !*name) return nullptr;
    for (const Library &lib : libraries()) {
        void *fn = dlsym(lib.handle, name);
        if (fn && is_editor_function(fn)) return fn;
    }
    return nullptr;
}

/* Every function the headers declare (the editors' public headers, the
** stand-ins' and the test editors'), written out or through a declaring
** macro, with its shape and its count of parameters, read from the
** headers when the library is built (zor_commands_scan.cpp).  Only those
** taking nothing and giving nothing or an int, and those taking an int and
** giving nothing, are commands a script may call; a function no header
** declares is called only when it is an entry point of a known shape
** that takes nothing. */
enum Zor_Command_Shape { Zor_Command_Void, Zor_Command_Int, Zor_Command_Void_Int, Zor_Command_Other };
struct Declared_Function {
    const char *name;
    Zor_Command_Shape shape;
    int parameters; /* as declared; -1 variadic */
};
const Declared_Function kDeclared[] = {
#include "zor_commands.inc"
};

/* The declaration of a function, or null for one no header declares. */
static const Declared_Function *declared(const char *name) {
    auto end = std::end(kDeclared);
    auto it = std::lower_bound(std::begin(kDeclared), end, name,
                               [](const Declared_Function &d, const char *n) {
                                   return std::strcmp(d.name, n) < 0;
                               });
    return it != end && std::strcmp(it->name, name) == 0 ? it : nullptr;
}

static bool answer_command(const char *name) {
    const Declared_Function *d = declared(name);
    return d && d->shape == Zor_Command_Int;
}

static bool int_command(const char *name) {
    const Declared_Function *d = declared(name);
    return d && d->shape == Zor_Command_Void_Int;
}

/* A function a script may call without an argument: declared taking
** nothing and giving nothing or an int, or declared by no header but an
** entry point whose shape takes nothing. */
static bool callable(const char *name) {
    if (const Declared_Function *d = declared(name))
        return d->shape == Zor_Command_Void || d->shape == Zor_Command_Int;
    const Entry_Point *entry = entry_named(name);
    return entry && (entry->shape == Entry_Shape::command || entry->shape == Entry_Shape::answer);
}

/* The functions a shared library defines and exports, read from its
** dynamic symbol table on disk; none when the file does not read as one. */
static void exported_functions(const std::string &path, std::vector<std::string> &out) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    std::vector<char> image;
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        image.insert(image.end(), block, block + n);
    std::fclose(f);
    auto at = [&image](size_t offset, size_t size) -> const char * {
        return offset <= image.size() && size <= image.size() - offset ? image.data() + offset
                                                                       : nullptr;
    };
    const auto *eh = reinterpret_cast<const ElfW(Ehdr) *>(at(0, sizeof(ElfW(Ehdr))));
    if (!eh || std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 ||
        eh->e_shentsize != sizeof(ElfW(Shdr)))
        return;
    const auto *sh = reinterpret_cast<const ElfW(Shdr) *>(
        at(eh->e_shoff, size_t(eh->e_shnum) * sizeof(ElfW(Shdr))));
    if (!sh) return;
    for (int i = 0; i < eh->e_shnum; i++) {
        if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum) continue;
        const ElfW(Shdr) &strings = sh[sh[i].sh_link];
        const char *names = at(strings.sh_offset, strings.sh_size);
        const auto *syms =
            reinterpret_cast<const ElfW(Sym) *>(at(sh[i].sh_offset, sh[i].sh_size));
        if (!names || !syms || strings.sh_size == 0 || names[strings.sh_size - 1] != '\0') return;
        for (size_t n = 0; n < sh[i].sh_size / sizeof(ElfW(Sym)); n++) {
            const ElfW(Sym) &sym = syms[n];
            int bind = ELF64_ST_BIND(sym.st_info);
            if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF ||
                (bind != STB_GLOBAL && bind != STB_WEAK) || sym.st_name >= strings.sh_size)
                continue;
            out.emplace_back(names + sym.st_name);
        }
    }
}

extern "C" KelT_Textlist *ZorX_Function_Names(void) {
    std::vector<std::string> names;
    for (const Library &lib : libraries()) exported_functions(lib.path, names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const std::string &name : names)
        if (list && name.compare(0, 2, "_Z") != 0 && (callable(name.c_str()) || int_command(name.c_str())) &&
            ZorX_Function_Find(name.c_str()))
            Kel_Textlist_Append(list, name.c_str());
    return list;
}

/* An entry point is called through its own type: the argument-less ones
** that answer an int have it dropped; those that take or give a record or
** a name are the manager's own to call, and a function its header
** declares with parameters or another result is not called at all. */
extern "C" int ZorX_Call(const char *name) {
    void *fn = ZorX_Function_Find(name);
    if (!fn) {
        if (name && declared(name) && callable(name))
            return zor_fail("\"" + std::string(name) +
                            "\" belongs to an editor whose library is not loaded (open an "
                            "environment of that editor first)");
        return zor_fail("unknown function \"" + std::string(name ? name : "") + "\"");
    }
    if (answer_command(name)) {
        reinterpret_cast<Answer_Fn>(fn)();
        return 1;
    }
    const Entry_Point *entry = entry_named(name);
    if (int_command(name))
        return zor_fail("\"" + std::string(name) + "\" takes an integer: call " + name + " INT");
    if (!entry && !callable(name)) {
        const Declared_Function *d = declared(name);
        if (!d)
            return zor_fail("no header declares \"" + std::string(name) +
                            "\": call runs only the functions whose declaration it has read "
                            "(the command \"functions\" lists them)");
        const std::string count = d->parameters < 0   ? "a variable number of arguments"
                                  : d->parameters == 1 ? "1 argument"
                                                       : std::to_string(d->parameters) + " arguments";
        return zor_fail("\"" + std::string(name) + "\" takes arguments or gives a result (its "
                        "header declares it with " + count +
                        (d->parameters == 0 ? " and a result other than an int" : "") +
                        "): call runs only the functions that take none (the command "
                        "\"functions\" lists them)");
    }
    switch (entry ? entry->shape : Entry_Shape::command) {
    case Entry_Shape::command: reinterpret_cast<Command_Fn>(fn)(); return 1;
    case Entry_Shape::answer: reinterpret_cast<Answer_Fn>(fn)(); return 1;
    default:
        return zor_fail(
            "\"" + std::string(name) + "\" is the entry \"" + entry->entry +
            "\", which takes or gives more than call passes: open, close and entry call it");
    }
}

extern "C" int ZorX_Call_Int(const char *name, int value) {
    void *fn = name ? ZorX_Function_Find(name) : nullptr;
    if (!fn) return ZorX_Call(name); /* its reason */
    if (!int_command(name))
        return zor_fail("\"" + std::string(name) +
                        "\" takes no integer: only a command declared void name(int) is called with one");
    reinterpret_cast<void (*)(int)>(fn)(value);
    return 1;
}

extern "C" int ZorX_Call_Answers(const char *name) { return name && answer_command(name) ? 1 : 0; }

/* ------------------------------------------------------------------------
** Host side: environments
*/

/* A library of the system's editors that does not load for want of an
** entry of another editor ("undefined symbol: an_close") needs that
** editor's windows, which are not built yet: say so in place of the
** loader's text. */
static void needs_unbuilt_editor(const Editor_Kind &kind) {
    const std::string why = ZorX_Last_Error();
    const std::string mark = "undefined symbol: ";
    const size_t at = why.find(mark);
    if (at == std::string::npos) return;
    const std::string symbol = why.substr(at + mark.size());
    const Editor_Kind *other = nullptr;
    for (const Editor_Kind &k : kinds())
        if (k.built_in && &k != &kind && symbol.rfind(k.prefix + "_", 0) == 0 &&
            (!other || k.prefix.size() > other->prefix.size()))
            other = &k;
    if (!other) return;
    zor_fail("the " + kind.type_name + " editor's windows are not built yet: they need the " +
             other->type_name + " editor's (lib" + kind.library + ".so wants " + symbol + ")");
}

extern "C" ZorT_Env *ZorX_Env_Open(const char *kind_word, const char *model_name) {
    const Editor_Kind *kind = kind_find(kind_word);
    if (!kind) {
        zor_fail("unknown editor \"" + std::string(kind_word ? kind_word : "") + "\"");
        return nullptr;
    }
    const bool loaded = entry_find(*kind, "alloc_env") != nullptr;
    if (kind->built_in) {
        /* An editor of the system whose library is not in the library
        ** folder has not been built yet: say so rather than the loader's
        ** text.  Its objects are made from the attribute tables, which
        ** are loaded first. */
        std::string path = library_path(kind->library);
        if (!loaded && access(path.c_str(), F_OK) != 0) {
            std::string dir = path.substr(0, path.rfind('/'));
            char resolved[PATH_MAX];
            if (realpath(dir.c_str(), resolved)) dir = resolved;
            zor_fail("the " + kind->type_name + " editor is not built yet (no " +
                     path.substr(path.rfind('/') + 1) + " in " + dir + ")");
            return nullptr;
        }
        if (ZorX_Library_Load("silta") != 1) return nullptr;
    }
    if (!loaded && !kind->library.empty() && ZorX_Library_Load(kind->library.c_str()) != 1) {
        if (kind->built_in) needs_unbuilt_editor(*kind);
        return nullptr;
    }
    void *alloc = entry_find(*kind, "alloc_env");
    if (!alloc && kind->built_in) {
        /* Its library is there but not its windows yet. */
        zor_fail("the " + kind->type_name + " editor's windows are not built yet (lib" +
                 kind->library + ".so has no " + kind->prefix + "_alloc_env)");
        return nullptr;
    }
    if (!alloc) {
        zor_fail("editor \"" + kind->prefix + "\" has no entry \"alloc_env\"");
        return nullptr;
    }
    const bool with_model = model_name && *model_name;
    void *open = with_model ? entry_find(*kind, "model_open") : nullptr;
    if (with_model && !open) {
        zor_fail("editor \"" + kind->prefix + "\" has no entry \"model_open\"");
        return nullptr;
    }
    if (with_model && std::strlen(model_name) >= ZORC_MODEL_NAME_SIZE) {
        zor_fail("model name too long");
        return nullptr;
    }
    void *state = kind->env_calls.alloc(alloc);
    if (!state) {
        zor_fail("editor \"" + kind->prefix + "\" could not allocate its environment");
        return nullptr;
    }
    auto rec = std::make_unique<Env_Rec>();
    rec->kind = kind;
    rec->pub.type = kind->type_word;
    rec->pub.state = state;
    rec->pub.type_name = kind->type_name.c_str();
    rec->pub.prefix = kind->prefix.c_str();
    rec->pub.id = next_env_id++;
    if (with_model)
        std::snprintf(rec->pub.model_name, sizeof rec->pub.model_name, "%s", model_name);
    Env_Rec *env = rec.get();
    envs().push_back(std::move(rec));
    zor_window_open(&env->pub, canvas_entries(*kind), kind->menu_bar);
    install(env);
    /* Starting a model: an empty one by the init entry, a named one by the
    ** init without drawing followed by the model open.  A kind whose init
    ** takes its environment (the project editor) inits once, then opens
    ** the model or starts a new one. */
    if (kind->init_with_env) {
        if (void *init = entry_find(*kind, "init_env")) kind->env_calls.init_with_env(init, state);
        if (with_model) reinterpret_cast<Open_Fn>(open)(model_name);
        else if (void *fresh = entry_find(*kind, "new")) reinterpret_cast<Answer_Fn>(fresh)();
    } else if (with_model) {
        if (void *init = entry_find(*kind, "init_env_no_update"))
            reinterpret_cast<Answer_Fn>(init)();
        else if (void *init_draw = entry_find(*kind, "init_env"))
            reinterpret_cast<Answer_Fn>(init_draw)();
        reinterpret_cast<Open_Fn>(open)(model_name);
    } else if (void *init = entry_find(*kind, "init_env")) {
        reinterpret_cast<Answer_Fn>(init)();
    }
    /* An editor may give up and close its window while it starts; env is
    ** then freed and only compared, never read. */
    bool still_open = false;
    for (auto &r : envs()) still_open = still_open || r.get() == env;
    if (!still_open) {
        zor_fail("editor \"" + kind->prefix + "\" closed the environment while opening it");
        return nullptr;
    }
    return &env->pub;
}

extern "C" int ZorX_Env_Entry_Call(ZorT_Env *env, const char *entry, int *result) {
    return ZorX_Env_Entry_Call_Named(env, entry, nullptr, result);
}

extern "C" int ZorX_Env_Entry_Call_Named(ZorT_Env *env, const char *entry, const char *argument,
                                         int *result) {
    Env_Rec *rec = rec_of(env);
    if (result) *result = 0;
    if (!rec) return zor_fail("no such environment");
    if (!entry || !*entry) return zor_fail("no entry named");
    const std::string name = entry;
    const Entry_Point *point = entry_point(name);
    if (!point) {
        std::string names;
        for (const Entry_Point &e : kEntryPoints)
            names += std::string(names.empty() ? "" : ", ") + e.entry;
        return zor_fail("unknown entry \"" + name + "\" (" + names + ")");
    }
    if (point->shape == Entry_Shape::alloc || point->shape == Entry_Shape::with_env ||
        point->shape == Entry_Shape::open)
        return zor_fail("entry \"" + name + "\" is called by open, install and close");
    void *fn = entry_find(*rec->kind, entry);
    if (!fn) return zor_fail("editor \"" + rec->kind->prefix + "\" has no entry \"" + name + "\"");
    if (current_env != rec) install(rec);
    switch (point->shape) {
    case Entry_Shape::answer: {
        bool takes_env = rec->kind->init_with_env && name == "init_env";
        int value = takes_env ? rec->kind->env_calls.init_with_env(fn, rec->pub.state)
                              : reinterpret_cast<Answer_Fn>(fn)();
        if (result) *result = value;
        break;
    }
    case Entry_Shape::named:
        reinterpret_cast<Named_Fn>(fn)(zor_window_name(&rec->pub).c_str());
        break;
    case Entry_Shape::env_command: rec->kind->env_calls.with_env(fn, rec->pub.state); break;
    case Entry_Shape::env_named: {
        int value = rec->kind->env_calls.env_named(fn, rec->pub.state, argument);
        if (result) *result = value;
        break;
    }
    default: reinterpret_cast<Command_Fn>(fn)(); break;
    }
    return 1;
}

extern "C" int ZorX_Env_Count(void) { return static_cast<int>(envs().size()); }

extern "C" ZorT_Env *ZorX_Env_Nth(int n) {
    if (n < 0 || n >= ZorX_Env_Count()) return nullptr;
    return &envs()[static_cast<size_t>(n)]->pub;
}

extern "C" ZorT_Env *ZorX_Env_By_Id(int id) {
    for (auto &rec : envs())
        if (rec->pub.id == id) return &rec->pub;
    return nullptr;
}

extern "C" const char *ZorX_Env_Requests(void) { return env_requests.c_str(); }

extern "C" void ZorX_Env_Requests_Clear(void) { env_requests.clear(); }

extern "C" void ZorX_Reset(void) {
    while (Zor_Current_Env_Ptr()) Zor_Close_Environment();
    env_requests.clear();
    next_env_id = 1;
    last_error_text.clear();
    zor_quit_reset();
    zor_prefs_reset();
}

/* ------------------------------------------------------------------------
** Editor side
*/

extern "C" ZorT_Env *Zor_Current_Env_Ptr(void) { return current_env ? &current_env->pub : nullptr; }

extern "C" int Zor_Install_Environment(ZorT_Env *env) {
    KEL_FN("Zor_Install_Environment");
    Env_Rec *rec = rec_of(env);
    if (!rec) {
        Kel_Error_Print(2, "zor", "Zor_Install_Environment:", "not an open environment", nullptr);
        return -1;
    }
    env_request_note("install", rec->pub.type_name, ZorX_Env_Model_Name(&rec->pub));
    install(rec);
    return 1;
}

/* Closes an open environment: its model's file lock is given up first
** (through the editor's unlock entry, or its <prefix>_model_unlock), since
** the close entry frees the model and with it the only record of the
** lock; an editor that unlocked already (its quit) loses nothing.  The
** record goes before the close entry runs, so an editor that looks at the
** current environment from its close entry no longer finds the closing
** one. */
static void close_rec(Env_Rec *rec) {
    void *state = rec->pub.state;
    const Editor_Kind *kind = rec->kind;
    void *unlock = entry_find(*kind, "unlock");
    if (!unlock) unlock = entry_find(*kind, "model_unlock");
    if (unlock) kind->env_calls.with_env(unlock, state);
    void *close = entry_find(*kind, "close");
    forget(rec);
    if (close) kind->env_calls.with_env(close, state);
    if (!current_env && !envs().empty()) install(envs().back().get());
}

extern "C" int Zor_Close_Environment(void) {
    KEL_FN("Zor_Close_Environment");
    if (!current_env) {
        Kel_Error_Print(2, "zor", "Zor_Close_Environment:", "no environment is open", nullptr);
        return -1;
    }
    close_rec(current_env);
    return 1;
}

extern "C" int zor_tool_close(void *state) {
    KEL_FN("zor_tool_close");
    Env_Rec *rec = nullptr;
    for (auto &r : envs())
        if (state && r->pub.state == state) rec = r.get();
    if (!rec) {
        Kel_Error_Print(2, "zor", "zor_tool_close:", "no open environment holds that record",
                        nullptr);
        return -1;
    }
    close_rec(rec);
    return 1;
}

/* The model an environment of the type holds: its window's model name;
** a project window shows its project with the scenario
** ("campus-baseline"), so its model is the part before the hyphen. */
static std::string held_model(ZorT_Env *env) {
    std::string shown = zor_window_model_name(env);
    if (std::strcmp(env->type_name, "project") == 0) shown = shown.substr(0, shown.find('-'));
    return shown;
}

extern "C" ZorT_Env *Hux_Env_Type_And_Mdl_Find(const char *type_name, const char *model_name) {
    KEL_FN("Hux_Env_Type_And_Mdl_Find");
    if (!type_name || !model_name) return nullptr;
    env_request_note("find", type_name, model_name);
    for (auto &rec : envs())
        if (rec->kind->type_name == type_name && held_model(&rec->pub) == model_name)
            return &rec->pub;
    return nullptr;
}

extern "C" int Hux_Env_Open_From_Editor_Name(const char *editor_name) {
    KEL_FN("Hux_Env_Open_From_Editor_Name");
    return Hux_Env_Type_Open(editor_name, nullptr);
}

extern "C" ZorT_Env *Zor_Phony_Env_Open(const char *tool_name) {
    KEL_FN("Zor_Phony_Env_Open");
    /* One kind per tool name: open environments keep its address. */
    static std::deque<Editor_Kind> phonies;
    const std::string name = tool_name ? tool_name : "";
    Editor_Kind *kind = nullptr;
    for (Editor_Kind &k : phonies)
        if (k.type_name == name) kind = &k;
    if (!kind) {
        phonies.push_back({"", name, 0, "", ""});
        kind = &phonies.back();
        kind->phony = true;
    }
    env_request_note("placeholder", name.c_str(), "");
    auto rec = std::make_unique<Env_Rec>();
    rec->kind = kind;
    rec->pub.type_name = kind->type_name.c_str();
    rec->pub.prefix = kind->prefix.c_str();
    rec->pub.id = next_env_id++;
    Env_Rec *env = rec.get();
    envs().push_back(std::move(rec));
    zor_window_open(&env->pub, Zor_Canvas_Entries{}, {});
    install(env);
    return &env->pub;
}

extern "C" int Hux_Env_Open_From_Name(const char *type_name, ZorT_Env **env_out,
                                      const char *model_name) {
    KEL_FN("Hux_Env_Open_From_Name");
    env_request_note("open", type_name, model_name);
    if (env_out) *env_out = nullptr;
    ZorT_Env *env = ZorX_Env_Open(type_name, model_name);
    if (!env) {
        Kel_Error_Print(2, "zor", "Hux_Env_Open_From_Name:", ZorX_Last_Error(), nullptr);
        return -1;
    }
    if (env_out) *env_out = env;
    return 1;
}

extern "C" int Hux_Env_Type_Open(const char *type_name, const char *model_name) {
    KEL_FN("Hux_Env_Type_Open");
    env_request_note("open", type_name, model_name);
    if (!ZorX_Env_Open(type_name, model_name)) {
        Kel_Error_Print(2, "zor", "Hux_Env_Type_Open:", ZorX_Last_Error(), nullptr);
        return -1;
    }
    return 1;
}
