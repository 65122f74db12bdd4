/*
** This is the implementation of the project file of the model utilities
** (typed-file kind 5, docs/project-file.md): its writer and its checked
** reader, which refuses a file that could not be a project's (a name that
** could not name a scenario's files, a name twice, a study out of its
** bounds) and then leaves the project as it was.
*/
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "yarutl_import_internal.h"
#include "yarutl_json.h"
#include "yarutl_project.h"
#include "yarutl_project_internal.h"

using namespace yarjson;
using yarproj::kProgram;

namespace {

// project_text writes this mark and header_check looks for it before anything else is read, so a
// changed value would make project files already on disk unreadable.
constexpr const char *kFormat = "nme-project";
/* Version 2 added each scenario's import settings, version 3 the client
** states, version 4 whether each scenario's network model file was there;
** older files read as before. */
constexpr int kVersion = 4;

/* ------------------------------------------------------------------------
** Writing
*/

void study_out(Json_Out &out, const PjT_Traf_Trend &s) {
    out.begin_object();
    out.int_member("growth", s.growth_type);
    out.dbl_member("interval", s.interval);
    // growth_type says which part of rate_or_table holds the value: types 0 and 1 use the rate, 2
    // and 3 the table. Reading the other part would write a meaningless number, so just the
    // matching member is written, and study_in asks for the same one.
    if (s.growth_type == 0 || s.growth_type == 1) out.dbl_member("rate", s.rate_or_table.rate);
    out.int_member("runs", s.run_count);
    out.int_member("storage", s.storage_method);
    if (s.growth_type == 2 || s.growth_type == 3) {
        out.key("table");
        out.begin_array();
        // The table has one entry per run, so its length is run_count. A null table gives an empty
        // array, which study_in accepts only when the run count is 0.
        for (int i = 0; i < s.run_count && s.rate_or_table.table; i++)
            out.dbl_value(s.rate_or_table.table[i]);
        out.end_array();
    }
    out.key("texts");
    out.begin_array();
    // A null text is written as an empty one, so the array has two elements in either case, as
    // study_in demands. Read back, such a text is an empty string and no longer null.
    out.str_value(s.first_text ? s.first_text : "");
    out.str_value(s.second_text ? s.second_text : "");
    out.end_array();
    out.int_member("unit", s.time_unit);
    out.end_object();
}

void import_out(Json_Out &out, const NtT_Import_State *st) {
    out.begin_object();
    out.int_member("aggregation", Nt_Import_State_Aggregation_Get(st));
    out.key("archives");
    out.begin_array();
    KelT_Ll_Desc *archives = Nt_Import_State_Archives_Get(st);
    for (int i = 0; i < Kel_Ll_Count(archives); i++) {
        auto *a = static_cast<const NtT_Import_Archive_State *>(Kel_Ll_Position_N(archives, i));
        out.begin_object();
        out.dbl_member("end", a->end);
        out.str_member("path", a->path ? a->path : "");
        out.dbl_member("start", a->start);
        out.end_object();
    }
    out.end_array();
    out.int_member("icons", Nt_Import_State_Icons_Flag_Get(st));
    out.int_member("max_per_hub", Nt_Import_State_Max_Per_Hub_Get(st));
    out.int_member("max_per_hub_flag", Nt_Import_State_Max_Per_Hub_Flag_Get(st));
    out.int_member("max_per_switch", Nt_Import_State_Max_Per_Switch_Get(st));
    out.int_member("max_per_switch_flag", Nt_Import_State_Max_Per_Switch_Flag_Get(st));
    out.int_member("merge_mode", Nt_Import_State_Merge_Mode_Get(st));
    out.int_member("repair", Nt_Import_State_Repair_Flag_Get(st));
    out.str_member("server", Nt_Import_State_Server_Get(st));
    out.str_member("subnet", Nt_Import_State_Subnet_Get(st));
    out.end_object();
}

// The name, revision and never_saved mark are parameters and not taken from p, so that
// pj_project_write_file_as can write the same project under another name, at revision 0, without
// changing p first. Members go out in alphabetical order, but the reader does not depend on that.
std::string project_text(const PjT_Project *p, const char *name, int revision,
                         bool never_saved) {
    Json_Out out(' ', 1);
    out.begin_object();
    // A project without client states gets no member at all. The reader does not list
    // client_states among its required keys, so such a file reads back with empty slots.
    if (p->client_states) {
        out.key("client_states");
        states_out(
            out,
            [](int slot, void *data) { return static_cast<PjT_Project *>(data)->client_states[slot]; },
            const_cast<PjT_Project *>(p));
    }
    out.int_member("current", p->current);
    out.str_member("format", kFormat);
    out.str_member("name", name);
    out.key("never_saved");
    out.bool_value(never_saved);
    out.int_member("revision", revision);
    out.key("scenarios");
    out.begin_array();
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        const PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        out.begin_object();
        out.key("import");
        import_out(out, sc->import_state);
        out.str_member("name", sc->name);
        /* The file of the name written: the project file is its scenarios'
        ** files' last, so this says what its save wrote. */
        char ps[PJC_NAME_SIZE];
        out.key("network");
        // The order of the two tests matters: ps is filled only if the name could be composed, so
        // a failure there gives false without looking at the buffer.
        out.bool_value(pj_files_project_scenario_name_compose(name, sc->name, ps) == 1 &&
                       Kel_Tfile_Exists(4, ps));
        out.key("study");
        study_out(out, sc->study);
        out.end_object();
    }
    out.end_array();
    out.int_member("version", kVersion);
    out.end_object();
    out.text() += "\n";
    // The writer is local and ends here, so its buffer is moved out and not copied.
    return std::move(out.text());
}

/* ------------------------------------------------------------------------
** Reading
*/

/* Import settings read, before they join their scenario. */
struct Read_Import {
    struct Archive {
        std::string path;
        double start = 0, end = 0;
    };
    std::string server, subnet;
    // These defaults are what a version 1 file gets: its scenarios have no import member, so
    // import_made then builds a state with zeros, empty server and subnet names and no archives.
    int aggregation = 0, repair = 0, hub_flag = 0, hub = 0, switch_flag = 0, sw = 0, icons = 0;
    int merge_mode = 0;
    std::vector<Archive> archives;
};

/* A scenario read, before it joins the project. */
struct Read_Scenario {
    std::string name;
    Read_Import import;
    // The study's text and table pointers stay null while the file is read. The data lies in table
    // and texts below, and a Read_Scenario is moved into the vector and again when the vector
    // grows, which could leave pointers into its strings dangling. pj_project_file_text_read sets
    // them once the vector is complete.
    PjT_Traf_Trend study{};
    std::vector<double> table;
    std::string texts[2];
    // Presence needs its own flags, since a rate of 0 and an empty table are both values a file
    // may hold.
    bool has_rate = false, has_table = false;
    // Stays false for files before version 4, so their scenarios come out with network_saved 0,
    // the same as if the network file had been absent.
    bool network = false;
};

/* A name of the file as a project or scenario name: a valid model name
** without a hyphen (what would the project-scenario name be?). */
std::string name_in(od::value v, const char *what) {
    std::string_view n = as_str(v, what);
    // A string view need not end in a zero byte, and Kel_Valid_Name takes a C string, hence the
    // copy.
    std::string name(n);
    if (!Kel_Valid_Name(name.c_str()))
        bad(std::string(what) + " \"" + name + "\" is not a valid model name");
    if (name.find('-') != std::string::npos)
        bad(std::string(what) + " \"" + name + "\" holds a hyphen");
    return name;
}

double finite_in(od::value v, const char *what) {
    double d = as_dbl(v, what);
    if (!std::isfinite(d)) bad(std::string(what) + " is not a finite number");
    return d;
}

void study_in(od::value v, Read_Scenario &r) {
    // The rate and table are missing from this list on purpose: which of them is required depends
    // on the growth type, which may come later in the file. The tests after the loop decide it.
    static const char *const keys[] = {"growth", "interval", "runs", "storage", "texts", "unit"};
    Required req(keys);
    PjT_Traf_Trend &s = r.study;
    for_each_member(as_object(v, "a study is not an object"), [&](std::string_view k,
                                                                  od::value m) {
        req.seen(k);
        if (k == "growth") s.growth_type = (int)as_int64(m, "the growth type", 0, 3);
        else if (k == "interval") {
            // The finite test has to come before the sign test, because a NaN compares false with
            // 0 and would pass as not negative. An interval of 0 is allowed.
            s.interval = finite_in(m, "the study interval");
            if (s.interval < 0) bad("the study interval is negative");
        } else if (k == "runs")
            s.run_count = (int)as_int64(m, "the run count", 0, PJC_STUDY_RUNS_MAX);
        else if (k == "storage") s.storage_method = (int)as_int64(m, "the storage method", 0, 1);
        else if (k == "unit") s.time_unit = (int)as_int64(m, "the time unit", 0, 6);
        else if (k == "rate") {
            s.rate_or_table.rate = finite_in(m, "the growth rate");
            r.has_rate = true;
        } else if (k == "table") {
            r.has_table = true;
            for_each_element(as_array(m, "the growth table"), [&](od::value e) {
                // This only keeps an overlong table from growing without limit while it is read.
                // The exact length cannot be tested here, as the run count may follow the table;
                // that is done after the loop.
                if (r.table.size() > PJC_STUDY_RUNS_MAX) bad("the growth table is too long");
                r.table.push_back(finite_in(e, "a growth table entry"));
            });
        } else if (k == "texts") {
            od::array a;
            // The length is settled before the loop, which keeps the index i within the two
            // elements of r.texts.
            if (!exact_array(m, 2, a)) bad("the study texts are not two texts");
            int i = 0;
            for_each_element(a, [&](od::value t) { r.texts[i++] = std::string(as_str(t, "a study text")); });
        } else consume(m);
    });
    req.check();
    // Members may come in any order, so the rules that join several of them wait until all are
    // read. For example, growth 2 with 3 runs and a table of 2 numbers is refused with "2 entries
    // for 3 runs", while growth 0 needs a rate and must have no table.
    bool by_table = s.growth_type == 2 || s.growth_type == 3;
    if (by_table && !r.has_table) bad("a study grown by table has no table");
    if (!by_table && !r.has_rate) bad("a study grown by rate has no rate");
    if (by_table && r.table.size() != (size_t)s.run_count)
        bad("the growth table has " + std::to_string(r.table.size()) + " entries for " +
            std::to_string(s.run_count) + " runs");
    if (!by_table && r.has_table) bad("a study grown by rate has a table");
}

int flag_in(od::value v, const char *what) { return (int)as_int64(v, what, 0, 1); }

void archive_in(od::value v, Read_Import &r) {
    static const char *const keys[] = {"end", "path", "start"};
    Required req(keys);
    Read_Import::Archive a;
    for_each_member(as_object(v, "an import archive is not an object"), [&](std::string_view k,
                                                                             od::value m) {
        req.seen(k);
        if (k == "end") a.end = finite_in(m, "an import archive's end");
        else if (k == "path") a.path = std::string(as_str(m, "an import archive's path"));
        else if (k == "start") a.start = finite_in(m, "an import archive's start");
        else consume(m);
    });
    req.check();
    // The archive joins the settings only once its three members are known to be there. The order
    // of the file is kept, and import_made appends the archives in that same order.
    r.archives.push_back(std::move(a));
}

void import_in(od::value v, Read_Import &r) {
    static const char *const keys[] = {"aggregation", "archives", "icons", "max_per_hub",
                                       "max_per_hub_flag", "max_per_switch",
                                       "max_per_switch_flag", "merge_mode", "repair",
                                       "server", "subnet"};
    Required req(keys);
    for_each_member(as_object(v, "the import settings are not an object"), [&](std::string_view k,
                                                                                od::value m) {
        req.seen(k);
        if (k == "aggregation") r.aggregation = (int)as_int64(m, "the import aggregation", 0, 2);
        else if (k == "archives")
            for_each_element(as_array(m, "the import archives"),
                             [&](od::value e) { archive_in(e, r); });
        else if (k == "icons") r.icons = flag_in(m, "the import icons flag");
        else if (k == "max_per_hub")
            r.hub = (int)as_int64(m, "the import maximum per hub", 0, NT_IMPORT_MAX_LIMIT);
        else if (k == "max_per_hub_flag") r.hub_flag = flag_in(m, "the import hub flag");
        else if (k == "max_per_switch")
            r.sw = (int)as_int64(m, "the import maximum per switch", 0, NT_IMPORT_MAX_LIMIT);
        else if (k == "max_per_switch_flag") r.switch_flag = flag_in(m, "the import switch flag");
        else if (k == "merge_mode") r.merge_mode = (int)as_int64(m, "the import merge mode", 0, 2);
        else if (k == "repair") r.repair = flag_in(m, "the import repair flag");
        else if (k == "server") r.server = std::string(as_str(m, "the import server"));
        else if (k == "subnet") r.subnet = std::string(as_str(m, "the import subnet"));
        else consume(m);
    });
    req.check();
}

/* The import settings as a new state, or null when memory runs out. */
NtT_Import_State *import_made(const Read_Import &r) {
    NtT_Import_State *st = Nt_Import_State_Create();
    if (!st || Nt_Import_State_Server_Set(st, r.server.c_str()) != 1 ||
        Nt_Import_State_Subnet_Set(st, r.subnet.c_str()) != 1) {
        Nt_Import_State_Destroy(st);
        return nullptr;
    }
    // The numbers go in without a test here because import_in has already held each to its range.
    // The steps watched for failure are the creation, the two strings and the archives.
    Nt_Import_State_Aggregation_Set(st, r.aggregation);
    Nt_Import_State_Repair_Flag_Set(st, r.repair);
    Nt_Import_State_Max_Per_Hub_Flag_Set(st, r.hub_flag);
    Nt_Import_State_Max_Per_Hub_Set(st, r.hub);
    Nt_Import_State_Max_Per_Switch_Flag_Set(st, r.switch_flag);
    Nt_Import_State_Max_Per_Switch_Set(st, r.sw);
    Nt_Import_State_Icons_Flag_Set(st, r.icons);
    Nt_Import_State_Merge_Mode_Set(st, r.merge_mode);
    for (const Read_Import::Archive &a : r.archives)
        if (!yarimport::archive_append(st, a.path.c_str(), a.start, a.end)) {
            Nt_Import_State_Destroy(st);
            return nullptr;
        }
    return st;
}

void scenario_in(od::value v, const char *project, int version, std::vector<Read_Scenario> &out,
                 std::set<std::string> &names) {
    // The order of this list counts: the calls of req.seen below mark keys by their index, 2 for
    // import and 3 for network. A key added later belongs at the end, with a line of its own for
    // older versions, or files written before it would be refused as incomplete.
    static const char *const keys[] = {"name", "study", "import", "network"};
    Required req(keys);
    if (version < 2) req.seen(2); /* files before version 2 have no import settings */
    if (version < 4) req.seen(3); /* nor before version 4 the network's mark */
    Read_Scenario r;
    for_each_member(as_object(v, "a scenario is not an object"), [&](std::string_view k,
                                                                     od::value m) {
        req.seen(k);
        if (k == "name") r.name = name_in(m, "the scenario name");
        else if (k == "study") study_in(m, r);
        else if (k == "import") import_in(m, r.import);
        else if (k == "network") {
            bool b = false;
            // get returns an error code, so a nonzero result means the value was not a boolean.
            if (m.get_bool().get(b)) bad("a scenario's network is not true or false");
            r.network = b;
        } else consume(m);
    });
    req.check();
    char ps[PJC_NAME_SIZE];
    // The composed name is thrown away; only whether it fits counts. The project name used is that
    // of the project being read into, not the one in the file, so the same scenario name may fit
    // in one project and be too long in another.
    if (pj_files_project_scenario_name_compose(project, r.name.c_str(), ps) != 1)
        bad("the scenario name \"" + r.name + "\" makes its files' names too long");
    if (!names.insert(r.name).second) bad("two scenarios are named \"" + r.name + "\"");
    out.push_back(std::move(r));
}

/* The blocks of the client states read, by slot, until they become the
** project's states. */
struct Read_Blocks {
    // Owns the blocks, with null for an empty slot. What is still in here at the end of its life
    // is destroyed, so a slot whose block was handed on must be null by then. A copy of this
    // struct would destroy the same blocks twice; pass it by reference.
    std::vector<KelT_Pstate_Block *> by_slot = std::vector<KelT_Pstate_Block *>(KELC_PSTATE_MAX_IDS);
    ~Read_Blocks() {
        for (KelT_Pstate_Block *b : by_slot) Kel_Pstate_Block_Destroy(b);
    }
};

// Takes over the block in both cases: it is stored in a free slot, or destroyed and refused with
// false when the slot is already filled, so the caller must not free it. The slot must lie below
// KELC_PSTATE_MAX_IDS, as it is used as an index directly.
bool block_put(int slot, KelT_Pstate_Block *block, void *data) {
    KelT_Pstate_Block *&at = static_cast<Read_Blocks *>(data)->by_slot[slot];
    if (at) {
        Kel_Pstate_Block_Destroy(block);
        return false;
    }
    at = block;
    return true;
}

// Holds the whole content of a file until its checks are done, so that a refusal halfway through
// has touched nothing of the project.
struct Read_Project {
    Read_Blocks blocks;
    std::vector<Read_Scenario> scenarios;
    int current = -1;
    bool never_saved = false;
    int revision = 0;
};

void project_in(Reader &reader, const char *project, Read_Project &rp) {
    int version = header_check(reader.root("the file is not a JSON object"), kFormat, kVersion,
                               "not a project file");
    // The file is gone through twice. The version is needed to read a scenario, yet project_text
    // writes it as the last member, after the scenarios; so header_check fetches it first and the
    // members are then read from the start again.
    od::object top = reader.again();
    // The format and version are not listed, as header_check has dealt with them; in this pass
    // they fall through to consume. The name is checked below but not kept: the project keeps the
    // name it has.
    static const char *const keys[] = {"current", "name", "never_saved", "revision", "scenarios"};
    Required req(keys);
    std::set<std::string> names;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "client_states") states_in(v, "client_states", block_put, &rp.blocks);
        else if (k == "scenarios")
            for_each_element(as_array(v, "scenarios"),
                             [&](od::value e) {
                                 scenario_in(e, project, version, rp.scenarios, names);
                             });
        else if (k == "current") rp.current = (int)as_int64(v, "the current scenario", -1, 1 << 30);
        else if (k == "name") (void)name_in(v, "the project name");
        else if (k == "never_saved") {
            bool b = false;
            if (v.get_bool().get(b)) bad("never_saved is not true or false");
            rp.never_saved = b;
        } else if (k == "revision") rp.revision = (int)as_int64(v, "the revision", -1, 1 << 30);
        else consume(v);
    });
    reader.finish();
    req.check();
    // The size is cast to int because -1 is a legal value here: compared as unsigned it would
    // become huge and be refused. With two scenarios -1, 0 and 1 pass and 2 does not; with none,
    // only -1 does.
    if (rp.current >= (int)rp.scenarios.size())
        bad("the current scenario " + std::to_string(rp.current) + " is not one of the " +
            std::to_string(rp.scenarios.size()) + " scenarios");
}

} // namespace

/* ========================================================================
** Entries
*/

extern "C" char *pj_project_file_text(const PjT_Project *p, size_t *size_out) {
    // Gives the text pj_project_write_file would write at this moment. The network marks come from
    // the files present on disk, so two calls on an unchanged project can differ.
    if (!p) return nullptr;
    return text_block(project_text(p, p->name, p->revision, p->never_saved != 0), size_out);
}

extern "C" int pj_project_file_text_read(PjT_Project *p, const char *text, size_t size,
                                         const char *source) {
    if (!p) return -1;
    // Declared outside the try block because the second half of the function uses it. On an early
    // return its destructor frees the client state blocks read so far.
    Read_Project rp;
    try {
        if (!text) bad("no text");
        Reader reader(text, size, false);
        project_in(reader, p->name, rp);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Project file cannot be read:", source ? source : "",
                        e.what());
        return -1;
    }
    /* Every check has passed: only memory can fail now, and a failure then
    ** leaves the project as it was. */
    std::vector<PjT_Scenario *> made;
    bool ok = true;
    for (Read_Scenario &r : rp.scenarios) {
        PjT_Scenario *sc = pj_scenario_create(r.name.c_str());
        if (!sc) {
            ok = false;
            break;
        }
        // Recorded before anything else is done to it, so that the clean-up below also destroys a
        // scenario whose study or import settings failed.
        made.push_back(sc);
        sc->network_saved = r.network ? 1 : 0;
        // A shallow copy that borrows the texts and table of r, which end with this function. The
        // scenario's study therefore has to come from pj_traf_trend_copy and not from a plain
        // assignment.
        PjT_Traf_Trend s = r.study;
        s.first_text = const_cast<char *>(r.texts[0].c_str());
        s.second_text = const_cast<char *>(r.texts[1].c_str());
        // An empty table passes the checks when the run count is 0; it becomes an explicit null,
        // since data() of an empty vector may be any pointer.
        if (s.growth_type == 2 || s.growth_type == 3)
            s.rate_or_table.table = r.table.empty() ? nullptr : r.table.data();
        if (pj_traf_trend_copy(&s, &sc->study) != 1) ok = false;
        NtT_Import_State *st = import_made(r.import);
        if (!st) ok = false;
        else pj_scenario_import_state_set(sc, st);
    }
    // From here a null list is the one sign of failure, whether a scenario, a study, an import
    // state or the list itself could not be made. It also ends the append loop early.
    KelT_Ll_Desc *list = ok ? Kel_Ll_Create() : nullptr;
    for (size_t i = 0; list && i < made.size(); i++)
        if (Kel_Ll_Append_Tail(list, made[i]) != 1) {
            // Kel_Ll_Destroy is counted on to free the list but not the scenarios in it: these are
            // destroyed through made just below.
            Kel_Ll_Destroy(list);
            list = nullptr;
        }
    if (!list) {
        for (PjT_Scenario *sc : made) pj_scenario_destroy(sc);
        Kel_Error_Print(2, kProgram, "Project file cannot be read:", source ? source : "",
                        "Insufficient memory to create object.");
        return -1;
    }
    // The point of no return: no step from here on reports a failure. Pointers to the project's
    // former scenarios must not be used after this call.
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *old = pj_project_scenario_get_at(p, i);
        // The link is cut first so that the destruction finds no project to act on. This loop
        // walks p's list by index, and a scenario leaving the list midway would make it skip the
        // next one.
        old->project = nullptr;
        pj_scenario_destroy(old);
    }
    Kel_Ll_Destroy(p->scenarios);
    p->scenarios = list;
    for (PjT_Scenario *sc : made) sc->project = p;
    p->current = rp.current;
    yarproj::client_states_replace(p, rp.blocks.by_slot.data());
    p->never_saved = rp.never_saved ? 1 : 0;
    p->revision = rp.revision;
    // The project now matches the text it was read from, so nothing in it waits to be saved.
    p->saved = 1;
    p->backup_saved = 1;
    return 1;
}

namespace {
// The whole text is built before the file is touched, so a failure while building leaves the file
// as it was. Exceptions end here too and do not pass through the C entries that call this.
int write_named(PjT_Project *p, const char *name, int revision, bool never_saved, int *lock) {
    std::string text;
    try {
        text = project_text(p, name, revision, never_saved);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Project file cannot be written:", name, e.what());
        return -1;
    }
    return Kel_Tfile_Write(PJC_PROJECT_FILE_KIND, name, text.data(), text.size(), lock) == 1 ? 1
                                                                                            : -1;
}
} // namespace

extern "C" int pj_project_write_file(void *project) {
    auto *p = static_cast<PjT_Project *>(project);
    if (!p) return -1;
    if (write_named(p, p->name, p->revision, p->never_saved != 0, &p->lock) != 1) return -1;
    /* A project written for the first time is held from now on, as one
    ** read from its file is. */
    if (!p->lock && Kel_Tfile_Lock(PJC_PROJECT_FILE_KIND, p->name, &p->lock) != 1) p->lock = 0;
    // Taken only after a successful write. Failing to get the lock above does not undo that
    // success: the project merely stays unlocked.
    yarproj::stamp_take(p);
    return 1;
}

extern "C" int pj_project_write_file_as(PjT_Project *p, const char *name) {
    if (!p || Kel_Tfile_Name_Valid(name) != 1) return -1;
    // Its own name takes the ordinary path, which keeps the revision, the never_saved mark and the
    // project's lock; the path below would write revision 0 over its file.
    if (std::strcmp(name, p->name) == 0) return pj_project_write_file(p);
    int lock = 0; /* the file under the other name is nobody's yet */
    if (write_named(p, name, 0, false, &lock) != 1) return -1;
    yarproj::stamp_written_as(p, name);
    return 1;
}

extern "C" int pj_project_save(PjT_Project *p, int revision) {
    if (!p) return -1;
    int kept = p->revision;
    // The new revision must be in p before writing, since the file's text takes it from there.
    // Saving revision 4 over 3 writes 4; if the write fails, p goes back to 3.
    p->revision = revision;
    if (pj_project_write_file(p) != 1) {
        p->revision = kept;
        return -1;
    }
    // Follows the write because these steps treat the present state as the saved one; after a
    // failed write the project must still count as changed.
    yarproj::commit(p);
    for (int i = 0; i < pj_project_scenario_count_get(p); i++)
        yarimport::saved(pj_project_scenario_get_at(p, i)->import_state);
    p->saved = 1;
    return 1;
}
