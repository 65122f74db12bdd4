/*
** Tests of the project and scenario records: their lists and names, the
** project file written and read back, the reader's refusals, the journal
** of files changed before a save (preserve, removal, rename, recovery),
** the removal of taken-out scenarios' files at the save, the interference
** stamp, the discovery of scenarios' files and the revision backups.
*/
#include "nme_testkit_dirs.h"
#include "yarutl.h"

#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives every test below its fixture: scratch model directories from the test kit's base, plus a
// list of the project records the test still has to destroy. A test builds a project with
// project(), saves it, alters records or files on disk, then reads the project back or reverts it
// and compares names, bytes and file existence. Files are addressed by a kind number and a name;
// kind 5 is the project file, named after the project, and a scenario's files are named
// project-scenario. Calls answer 1 when done and -1 when refused, while removals answer how many
// files went.
class Project : public tk::Model_Dirs_Test {
protected:
    Project() : Model_Dirs_Test("yarutl_project") {}
    // Records owed a destroy at TearDown. A pointer sits here from keep() until forget(), so a
    // test that stops early at a failed ASSERT still has its projects destroyed.
    std::vector<PjT_Project *> made;

    void TearDown() override {
        // The records go before the base's teardown, because destroying a project also acts on
        // files: it releases the lock on the project file, as the read-back test checks.
        for (PjT_Project *p : made) pj_project_destroy(p);
        Model_Dirs_Test::TearDown();
    }
    // Passes the pointer through, null included, so a call that may fail can be wrapped directly
    // and its result checked afterwards with ASSERT_NE.
    PjT_Project *keep(PjT_Project *p) {
        if (p) made.push_back(p);
        return p;
    }
    // Destroys a project in the middle of a test. It is taken out of the list first, otherwise
    // TearDown would destroy it a second time. The pointer, and anything reached through it, is
    // dead after this call.
    void forget(PjT_Project *p) {
        made.erase(std::remove(made.begin(), made.end(), p), made.end());
        pj_project_destroy(p);
    }
    /* A project of the scenarios, appended in order. */
    PjT_Project *project(const char *name, std::vector<const char *> scenarios) {
        PjT_Project *p = keep(pj_project_create(name));
        // An accepted append hands the new scenario to the project, so nothing here keeps or
        // destroys it.
        for (const char *s : scenarios) EXPECT_EQ(pj_project_scenario_append(p, pj_scenario_create(s)), 1);
        return p;
    }
    std::vector<std::string> names(const PjT_Project *p) {
        std::vector<std::string> out;
        for (int i = 0; i < pj_project_scenario_count_get(p); i++)
            out.emplace_back(pj_project_scenario_get_at(p, i)->name);
        return out;
    }
};

// Follows the current scenario through list changes. It is a matter of the record and not of the
// position: "c" is at 2, goes to 3 when "x" is put in front, and is back at 2 once "x" moves to
// the end, yet stays current throughout. Taking it out leaves no current scenario until one is
// made.
TEST_F(Project, ScenarioListsCurrentAndOrder) {
    PjT_Project *p = project("P", {"a", "b", "c"});
    ASSERT_EQ(pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, 2)), 1);
    PjT_Scenario *x = pj_scenario_create("x");
    ASSERT_EQ(pj_project_scenario_insert_at(p, x, 0), 1);
    EXPECT_EQ(names(p), (std::vector<std::string>{"x", "a", "b", "c"}));
    EXPECT_STREQ(pj_project_current_scenario_get(p)->name, "c"); /* moved with the list */
    EXPECT_EQ(pj_scenario_project_get(x), p);
    EXPECT_EQ(pj_project_scenario_append(p, x), -1); /* listed already */
    PjT_Scenario *y = pj_scenario_create("y");
    // The list holds four scenarios here, so position 9 is past its end. A refused insert leaves
    // ownership where it was, which is why "y" is destroyed by hand while "x" is not.
    EXPECT_EQ(pj_project_scenario_insert_at(p, y, 9), -1);
    pj_scenario_destroy(y); /* refused: still the caller's */

    ASSERT_EQ(pj_project_scenario_index_set(p, x, 3), 1);
    EXPECT_EQ(names(p), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_STREQ(pj_project_current_scenario_get(p)->name, "c");
    EXPECT_EQ(pj_project_scenario_index_get(p, x), 3);
    EXPECT_EQ(pj_project_scenario_find(p, "b"), pj_project_scenario_get_at(p, 1));
    // Names are compared with case.
    EXPECT_EQ(pj_project_scenario_find(p, "B"), nullptr);

    // The pointer has to be fetched before the removal, since afterwards the project no longer
    // leads to the record.
    PjT_Scenario *c = pj_project_scenario_get_at(p, 2);
    ASSERT_EQ(pj_project_scenario_remove_at(p, 2), 1); /* the current one */
    EXPECT_EQ(pj_project_scenario_find(p, "c"), nullptr);
    EXPECT_EQ(pj_scenario_project_get(c), nullptr);
    pj_scenario_destroy(c); /* the caller's now */
    EXPECT_EQ(pj_project_current_scenario_get(p), nullptr);
    // Three scenarios are left (a, b, x), so 2 is the last valid position and 3 is refused.
    EXPECT_EQ(pj_project_scenario_remove_at(p, 3), -1);
    // With scenarios in the list but none current, the first one is chosen; with an empty list, as
    // below, a scenario is created and added, which also leaves the project unsaved.
    EXPECT_EQ(pj_project_current_scenario_make(p), pj_project_scenario_get_at(p, 0));

    PjT_Project *empty = keep(pj_project_create("E"));
    PjT_Scenario *first = pj_project_current_scenario_make(empty);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "scenario1");
    EXPECT_EQ(pj_project_saved_status_get(empty), 0); /* it gained a scenario */
}

// A name counts as taken when either a record or a file has it. For projects, "project1" is taken
// by its file and "project2" by the open record, giving "project3". For scenarios, "scenario1" is
// in the list and "scenario2" has a leftover file, giving "scenario3".
TEST_F(Project, NextFreeNamesSkipTakenNamesAndFiles) {
    char out[PJC_NAME_SIZE];
    put(5, "project1", "x");
    PjT_Project *open = keep(pj_project_create("project2")); /* open, no file yet */
    (void)open;
    ASSERT_EQ(pj_project_name_next("project", 5, out), 1);
    EXPECT_STREQ(out, "project3");

    PjT_Project *p = project("P", {"scenario1"});
    put(4, "P-scenario2", "orphan");
    ASSERT_EQ(pj_project_scenario_name_next(p, "scenario", out), 1);
    EXPECT_STREQ(out, "scenario3");
}

// Shows the three name forms: a hyphen joins project, scenario and period, and a backup adds ".r"
// and the revision number.
TEST_F(Project, NamesOfAScenariosFiles) {
    char out[PJC_NAME_SIZE];
    ASSERT_EQ(pj_files_project_scenario_name_compose("P", "S", out), 1);
    EXPECT_STREQ(out, "P-S");
    ASSERT_EQ(pj_files_project_scenario_period_name_compose("P", "S", "m1", out), 1);
    EXPECT_STREQ(out, "P-S-m1");
    ASSERT_EQ(pj_files_project_scenario_backup_name_compose("P", "S", 12, out), 1);
    EXPECT_STREQ(out, "P-S.r12");
    /* A project-scenario name is a model name: 127 characters at most. */
    std::string p(63, 'p'), s(63, 's');
    // 63 + 1 for the hyphen + 63 gives exactly 127 characters and passes. One more "s" gives 128,
    // which is refused with the output emptied, so a name left in the buffer by an earlier call
    // cannot be mistaken for the result.
    EXPECT_EQ(pj_files_project_scenario_name_compose(p.c_str(), s.c_str(), out), 1);
    EXPECT_EQ(pj_files_project_scenario_name_compose(p.c_str(), (s + "s").c_str(), out), -1);
    EXPECT_STREQ(out, "");
}

// Writes a project with two differently shaped studies, destroys the record, and reads the file
// into a new one. The fractions used (2.5, 0.125, 12.5) are exact in binary, so plain equality is
// right for the values that come back.
TEST_F(Project, TheProjectFileReadsBackWhatWasWritten) {
    PjT_Project *p = project("campus", {"a", "busy", "growth"});
    PjT_Traf_Trend *g = pj_scenario_traf_trend_get(pj_project_scenario_get_at(p, 2));
    g->run_count = 3;
    g->time_unit = 4;
    g->interval = 2.5;
    g->storage_method = 1;
    g->growth_type = 3;
    // The rate and the table share one member, and growth_type tells which is in use: a table
    // here, a rate for "busy" below. The table needs one entry per run, hence three for run_count
    // 3. It comes from the library's allocator because the study owns it from here on.
    g->rate_or_table.table = static_cast<double *>(Kel_Alloc_Memory(3 * sizeof(double)));
    g->rate_or_table.table[0] = 5;
    g->rate_or_table.table[1] = 10;
    g->rate_or_table.table[2] = 0.125;
    Kel_Str_Dyn_Replace(&g->first_text, "first \"quoted\"");
    PjT_Traf_Trend *b = pj_scenario_traf_trend_get(pj_project_scenario_get_at(p, 1));
    b->growth_type = 1;
    b->rate_or_table.rate = 12.5;
    // Zero runs is a value to be kept, and must not come back as a default of 1.
    b->run_count = 0;
    ASSERT_EQ(pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, 1)), 1);
    // The mark is part of the file and a save does not clear it: it is expected to be 1 again
    // after reading.
    pj_project_never_saved_set(p, 1);
    ASSERT_EQ(pj_project_save(p, 4), 1);
    EXPECT_EQ(pj_project_saved_status_get(p), 1);
    // With the first record gone, what the next one holds can come only from the file.
    forget(p);

    PjT_Project *q = keep(pj_project_make("campus"));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(names(q), (std::vector<std::string>{"a", "busy", "growth"}));
    EXPECT_STREQ(pj_project_current_scenario_get(q)->name, "busy");
    EXPECT_EQ(pj_project_never_saved_get(q), 1);
    EXPECT_EQ(q->revision, 4);
    // Opening a project locks its file for as long as the record lives; the end of the test sees
    // the lock go with the record.
    EXPECT_EQ(Kel_Tfile_Locked(5, "campus"), 1);
    // A reference into the record of q, valid until forget(q).
    const PjT_Traf_Trend &r = pj_project_scenario_get_at(q, 2)->study;
    EXPECT_EQ(r.run_count, 3);
    EXPECT_EQ(r.time_unit, 4);
    EXPECT_EQ(r.interval, 2.5);
    EXPECT_EQ(r.storage_method, 1);
    EXPECT_EQ(r.growth_type, 3);
    EXPECT_EQ(r.rate_or_table.table[2], 0.125);
    EXPECT_STREQ(r.first_text, "first \"quoted\"");
    EXPECT_EQ(pj_project_scenario_get_at(q, 1)->study.rate_or_table.rate, 12.5);
    EXPECT_EQ(pj_project_scenario_get_at(q, 1)->study.run_count, 0);

    size_t n1 = 0, n2 = 0;
    // The text comes with its length and belongs to the caller, who frees it with Kel_Free_Memory.
    char *t1 = pj_project_file_text(q, &n1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(std::string(t1, n1), text(5, "campus")); /* the same bytes again */
    // The second round goes through memory alone: the text is read into a fresh record and written
    // out again. Equal bytes mean that reading lost nothing the writer puts out and that the
    // writer's order and number format are stable.
    PjT_Project *again = keep(pj_project_create("campus"));
    ASSERT_EQ(pj_project_file_text_read(again, t1, n1, "again"), 1);
    char *t2 = pj_project_file_text(again, &n2);
    EXPECT_EQ(std::string(t1, n1), std::string(t2, n2));
    Kel_Free_Memory(t1);
    Kel_Free_Memory(t2);
    forget(q);
    EXPECT_EQ(Kel_Tfile_Locked(5, "campus"), 0); /* released with the record */
}

/* A project file of one scenario "a" whose study members are given. */
std::string file_with(const std::string &top, const std::string &scenarios) {
    return "{\"current\": 0, \"format\": \"nme-project\", \"name\": \"P\", \"never_saved\": false, "
           "\"revision\": 1, " +
           top + "\"scenarios\": [" + scenarios + "], \"version\": 1}";
}
// The text "study" is added at the end of the study and must begin with a comma. It can bring new
// members or give one again, the later value being the one read: ", \"unit\": 7" overrides the 5
// written before it. With an empty "study" there is no rate, which the reader refuses for growth
// 0.
std::string scen(const std::string &name, const std::string &study) {
    return "{\"name\": \"" + name + "\", \"study\": {\"growth\": 0, \"interval\": 1, \"runs\": 1, "
           "\"storage\": 0, \"texts\": [\"\", \"\"], \"unit\": 5" + study + "}}";
}
// Study members for a growth table whose length is chosen apart from the run count. tab(3, 4)
// gives growth 2, runs 3 and the table [0, 1, 2, 3], one entry too many.
std::string tab(int runs, int entries) {
    std::string t;
    for (int i = 0; i < entries; i++) t += (i ? ", " : "") + std::to_string(i);
    return ", \"growth\": 2, \"runs\": " + std::to_string(runs) + ", \"table\": [" + t + "]";
}

/* The same in version 2, whose scenarios carry their import settings. */
std::string file_v2(const std::string &scenarios) {
    std::string f = file_with("", scenarios);
    // The search runs from the end because the file's own version is its last member. The 12 is
    // the length of the text replaced, from the opening quote through the digit.
    f.replace(f.rfind("\"version\": 1"), 12, "\"version\": 2");
    return f;
}
/* The same in version 4, whose scenarios say whether their network model
** file was there (the member given whole, or none). */
std::string file_v4(const std::string &scenarios) {
    std::string f = file_with("", scenarios);
    f.replace(f.rfind("\"version\": 1"), 12, "\"version\": 4");
    return f;
}
/* Import settings of the defaults, a member replaced when given again (the
** later one wins in the reader). */
std::string imp(const std::string &more) {
    return "\"import\": {\"aggregation\": 0, \"archives\": [], \"icons\": 0, \"max_per_hub\": 0, "
           "\"max_per_hub_flag\": 0, \"max_per_switch\": 0, \"max_per_switch_flag\": 0, "
           "\"merge_mode\": 0, \"repair\": 0, \"server\": \"\", \"subnet\": \"\"" +
           more + "}";
}
// Builds on scen() with a rate of 0, so the study itself is acceptable. Dropping the opening brace
// of that object lets further members go in front of the name. The text "import" is put in as it
// stands, so it may carry more than the import settings; the version 4 cases add the network mark
// this way.
std::string scen2(const std::string &name, const std::string &import) {
    std::string s = scen(name, ", \"rate\": 0");
    return "{" + import + ", " + s.substr(1);
}
// The end is raw JSON and not a number, so that a case can pass a quoted "inf" as well as 1.
std::string arch(const std::string &end) {
    return "{\"end\": " + end + ", \"path\": \"srv:/a\", \"start\": 0}";
}

/* Each scenario's entry says whether its network model file was there
** under the name the project file was written as: a file of a save that
** wrote its scenarios first says what that save wrote. */
TEST_F(Project, EachScenarioSaysWhetherItsNetworkFileWasThere) {
    put(4, "campus-a", "network of a");
    put(4, "copy-b", "network of b under the other name");
    PjT_Project *p = project("campus", {"a", "b"});
    ASSERT_EQ(pj_project_save(p, 1), 1);
    ASSERT_EQ(pj_project_write_file_as(p, "copy"), 1);
    // The mark belongs to what was read from a file. Saving a project does not set it on the
    // records in memory.
    EXPECT_EQ(pj_scenario_network_saved_get(pj_project_scenario_get_at(p, 0)), 0)
        << "a scenario made, not read, says nothing";
    forget(p);
    // The project file to open and the marks expected of scenarios a and b.
    struct Case {
        const char *project;
        int a, b;
    };
    for (const Case &c : {Case{"campus", 1, 0}, Case{"copy", 0, 1}}) {
        SCOPED_TRACE(c.project);
        EXPECT_NE(text(5, c.project).find("\"network\": " + std::string(c.a ? "true" : "false")),
                  std::string::npos);
        PjT_Project *q = keep(pj_project_make(c.project));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(pj_scenario_network_saved_get(pj_project_scenario_get_at(q, 0)), c.a);
        EXPECT_EQ(pj_scenario_network_saved_get(pj_project_scenario_get_at(q, 1)), c.b);
        // Each opened project is let go before the next, which also gives back its file lock.
        forget(q);
    }
    /* A file of before version 4 says nothing of any scenario. */
    const std::string v3 = file_with("", scen("a", ", \"rate\": 0"));
    PjT_Project *old = project("campus", {});
    ASSERT_EQ(pj_project_file_text_read(old, v3.data(), v3.size(), "v1"), 1);
    EXPECT_EQ(pj_scenario_network_saved_get(pj_project_scenario_get_at(old, 0)), 0);
}

/* Client states: written with the project through their types' write
** procedures, read back through their read procedures in place of the
** states the project kept; a version 1 file (none) still reads. */
TEST_F(Project, ClientStatesAreWrittenAndReadBackInPlaceOfThoseKept) {
    // Registration ties a type name to its procedures and gives a slot. The file names the client
    // by that type name; in memory the state sits in the project's array at the slot.
    const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        "project test text", tk::text_state_copy, tk::text_state_destroy, tk::text_state_read,
        tk::text_state_write, nullptr);
    ASSERT_NE(id, nullptr);
    PjT_Project *p = project("campus", {"a"});
    p->client_states = Kel_Pstate_Pointers_Array_Alloc();
    // The state is on the heap because the project owns it and gives it to the type's destroy
    // procedure. The quotes inside check that the text survives being put into the JSON file.
    p->client_states[id->slot] = strdup("kept with \"campus\"");
    ASSERT_EQ(pj_project_save(p, 1), 1);
    const std::string file = text(5, "campus");
    EXPECT_NE(file.find("\"client\": \"project test text\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"version\": 4"), std::string::npos);
    forget(p);

    PjT_Project *q = keep(pj_project_make("campus"));
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->client_states, nullptr);
    EXPECT_STREQ(static_cast<char *>(q->client_states[id->slot]), "kept with \"campus\"");

    /* A read over the project: the file's states take the place of the
    ** project's, which go through their destroy procedure. */
    tk::text_states_destroyed = 0;
    std::string other = file;
    // The 9 is the length of the text searched for, so data is the offset of the value's first
    // character, and the replacement runs up to the next quote. Base 64 has no quote among its
    // characters, so that quote is the closing one.
    const size_t data = other.find("\"data\": \"") + 9;
    other.replace(data, other.find('"', data) - data, "cwIAAABhYg=="); /* the text "ab" */
    ASSERT_EQ(pj_project_file_text_read(q, other.data(), other.size(), "other"), 1)
        << tk::errors_text();
    EXPECT_EQ(tk::text_states_destroyed, 1);
    EXPECT_STREQ(static_cast<char *>(q->client_states[id->slot]), "ab");
    /* A file without states leaves the project none. */
    const std::string none = file_with("", scen("a", ", \"rate\": 0"));
    ASSERT_EQ(pj_project_file_text_read(q, none.data(), none.size(), "v1"), 1) << tk::errors_text();
    EXPECT_EQ(tk::text_states_destroyed, 2);
    EXPECT_EQ(q->client_states, nullptr);

    struct Case {
        // A state list put into an otherwise good file, whether the reader should take it, and a
        // part of the error print it must leave. A case can be good and still print a reason: a
        // state of an unregistered client is reported and dropped, and the project is read all the
        // same.
        const char *what;
        const char *states;
        bool good;
        const char *reason;
    } cases[] = {
        {"an unknown client, dropped",
         "[{\"client\": \"nobody\", \"data\": \"aQcAAAA=\", \"slot\": 3}]", true,
         "no client registered as | nobody"},
        {"not base 64", "[{\"client\": \"project test text\", \"data\": \"a*==\", \"slot\": 0}]",
         false, "not base 64"},
        {"two of one client",
         "[{\"client\": \"project test text\", \"data\": \"\"}, {\"client\": \"project test "
         "text\", \"data\": \"\"}]",
         false, "two states"},
        {"no data", "[{\"client\": \"project test text\"}]", false, "data"},
        {"not an array", "{}", false, ""},
    };
    for (const Case &c : cases) {
        std::string f = file_with(std::string("\"client_states\": ") + c.states + ", ",
                                  scen("a", ", \"rate\": 0"));
        // Errors add up across reads, so without clearing them the reason of an earlier case could
        // satisfy a later one. An empty reason is found in any text and so asks nothing of the
        // message.
        KelX_Errors_Clear();
        EXPECT_EQ(pj_project_file_text_read(q, f.data(), f.size(), "case"), c.good ? 1 : -1)
            << c.what;
        EXPECT_NE(tk::errors_text().find(c.reason), std::string::npos)
            << c.what << ": " << tk::errors_text();
        // No states were left before this loop. Neither a dropped state nor a refused file may
        // bring any in.
        EXPECT_EQ(q->client_states, nullptr) << c.what;
    }
}

// Runs the reader over single departures from a good file, with limits tried from both sides where
// there is one: 100000 runs pass and 100001 do not, aggregation 2 passes and 3 does not. The
// scenario name of 126 characters fails because "P-" in front makes 128, one over the 127 a file
// name may have.
TEST_F(Project, TheReaderRefusesWhatNoProjectCouldBe) {
    struct Case {
        const char *what;
        // The whole text of a project file, mostly put together by the helpers above.
        std::string file;
        bool good;
        const char *reason; /* part of the error print */
    } cases[] = {
        {"plain", file_with("", scen("a", ", \"rate\": 0")), true, ""},
        {"a hyphen in the project name",
         "{\"current\": -1, \"format\": \"nme-project\", \"name\": \"P-Q\", \"never_saved\": "
         "false, \"revision\": 0, \"scenarios\": [], \"version\": 1}",
         false, "holds a hyphen"},
        {"a hyphen in a scenario name", file_with("", scen("a-b", ", \"rate\": 0")), false,
         "holds a hyphen"},
        {"two scenarios of one name",
         file_with("", scen("a", ", \"rate\": 0") + ", " + scen("a", ", \"rate\": 0")), false,
         "two scenarios are named \"a\""},
        {"a table as long as the runs", file_with("", scen("a", tab(3, 3))), true, ""},
        {"a table longer than the runs", file_with("", scen("a", tab(3, 4))), false,
         "4 entries for 3 runs"},
        {"a table shorter than the runs", file_with("", scen("a", tab(3, 2))), false,
         "2 entries for 3 runs"},
        {"a rate study without a rate", file_with("", scen("a", "")), false, "has no rate"},
        {"the most runs", file_with("", scen("a", ", \"rate\": 0, \"runs\": 100000")), true, ""},
        {"one run too many", file_with("", scen("a", ", \"rate\": 0, \"runs\": 100001")), false,
         "out of range"},
        {"a time unit past years", file_with("", scen("a", ", \"rate\": 0, \"unit\": 7")), false,
         "out of range"},
        {"a rate that is no number", file_with("", scen("a", ", \"rate\": \"inf\"")), false,
         "not a finite number"},
        {"a negative interval", file_with("", scen("a", ", \"rate\": 0, \"interval\": -1")),
         false, "negative"},
        {"one study text", "{\"current\": 0, \"format\": \"nme-project\", \"name\": \"P\", "
                           "\"never_saved\": false, \"revision\": 1, \"scenarios\": [{\"name\": "
                           "\"a\", \"study\": {\"growth\": 0, \"interval\": 1, \"rate\": 0, "
                           "\"runs\": 1, \"storage\": 0, \"texts\": [\"\"], \"unit\": 5}}], "
                           "\"version\": 1}",
         false, "two texts"},
        {"the current scenario past the last",
         "{\"current\": 1, \"format\": \"nme-project\", \"name\": \"P\", \"never_saved\": false, "
         "\"revision\": 1, \"scenarios\": [" +
             scen("a", ", \"rate\": 0") + "], \"version\": 1}",
         false, "is not one of the 1"},
        {"a later version",
         "{\"current\": -1, \"format\": \"nme-project\", \"name\": \"P\", \"never_saved\": "
         "false, \"revision\": 0, \"scenarios\": [], \"version\": 5}",
         false, "later release"},
        {"version 4 with the network's mark", file_v4(scen2("a", imp("") + ", \"network\": true")),
         true, ""},
        {"version 4 without it", file_v4(scen2("a", imp(""))), false,
         "member \"network\" is missing"},
        {"a mark that is no boolean", file_v4(scen2("a", imp("") + ", \"network\": 1")), false,
         "network is not true or false"},
        {"version 2 with import settings", file_v2(scen2("a", imp(""))), true, ""},
        {"version 2 without import settings", file_v2(scen("a", ", \"rate\": 0")), false,
         "member \"import\" is missing"},
        {"the last aggregation", file_v2(scen2("a", imp(", \"aggregation\": 2"))), true, ""},
        {"an aggregation past the last", file_v2(scen2("a", imp(", \"aggregation\": 3"))),
         false, "aggregation is out of range"},
        {"a merge mode past sum", file_v2(scen2("a", imp(", \"merge_mode\": 3"))), false,
         "merge mode is out of range"},
        {"a flag of 2", file_v2(scen2("a", imp(", \"repair\": 2"))), false, "out of range"},
        {"a negative maximum per hub", file_v2(scen2("a", imp(", \"max_per_hub\": -1"))),
         false, "out of range"},
        {"an archive", file_v2(scen2("a", imp(", \"archives\": [" + arch("1") + "]"))), true, ""},
        {"an archive ending at infinity",
         file_v2(scen2("a", imp(", \"archives\": [" + arch("\"inf\"") + "]"))), false,
         "not a finite number"},
        {"an archive without a path",
         file_v2(scen2("a", imp(", \"archives\": [{\"end\": 1, \"start\": 0}]"))), false,
         "member \"path\" is missing"},
        {"a network model", "{\"format\": \"nme-network-model\", \"version\": 1}", false,
         "not a project file"},
        {"a scenario name too long for its files",
         file_with("", scen(std::string(126, 'a'), ", \"rate\": 0")), false, "too long"},
        {"not JSON", "{\"format\": ", false, ""},
    };
    for (const Case &c : cases) {
        // Each case gets a project of its own holding one scenario, so a refused read can be seen
        // to have left the old list in place and not a half-read one.
        PjT_Project *p = project("P", {"kept"});
        KelX_Errors_Clear();
        int rc = pj_project_file_text_read(p, c.file.data(), c.file.size(), "case");
        EXPECT_EQ(rc, c.good ? 1 : -1) << c.what << ": " << tk::errors_text();
        if (!c.good) {
            EXPECT_EQ(names(p), (std::vector<std::string>{"kept"})) << c.what;
            EXPECT_NE(tk::errors_text().find(c.reason), std::string::npos)
                << c.what << ": " << tk::errors_text();
        }
    }
    /* A refused file opens as no project at all: nothing of it is kept. */
    put(5, "P", file_with("", scen("a-b", ", \"rate\": 0")));
    EXPECT_EQ(pj_project_make("P"), nullptr);
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 0);
}

// Preserving a scenario records its files as they are, absent ones included, before anything
// writes to them. A revert then puts back the old contents, deletes files that were not there and
// restores removed ones. A save empties that journal, which moves the point a revert returns to.
TEST_F(Project, ARevertPutsBackWhatAPreserveAndARemovalChanged) {
    PjT_Project *p = project("P", {"a", "b"});
    ASSERT_EQ(pj_project_save(p, 1), 1);
    put(4, "P-a", "net as saved");
    put(32, "P-a", "analysis as saved");
    put(29, "P-b", "results as saved");
    PjT_Scenario *a = pj_project_scenario_find(p, "a");
    PjT_Scenario *b = pj_project_scenario_find(p, "b");

    ASSERT_EQ(pj_project_scenario_preserve(p, a), 1);
    put(4, "P-a", "net preserved");    /* what the editors then write */
    put(27, "P-a", "probe preserved"); /* a file that was not there */
    // If the second call took a new copy, the revert below would bring back "net preserved" in
    // place of "net as saved".
    ASSERT_EQ(pj_project_scenario_preserve(p, a), 1); /* again: the first copy stays */
    // A removal goes through the journal by itself; b was not preserved beforehand, and its
    // results still come back.
    EXPECT_EQ(pj_files_scenario_remove_selective(p, b, PJC_FILE_KINDS_RESULTS, -1), 1);
    EXPECT_FALSE(exists(29, "P-b"));
    EXPECT_GT(pj_project_journal_count(p), 0);

    ASSERT_EQ(pj_project_file_changes_revert(p), 1);
    EXPECT_EQ(text(4, "P-a"), "net as saved");
    EXPECT_EQ(text(32, "P-a"), "analysis as saved");
    EXPECT_FALSE(exists(27, "P-a"));
    EXPECT_EQ(text(29, "P-b"), "results as saved");
    EXPECT_EQ(pj_project_journal_count(p), 0);

    /* After a save the changes are the saved state: nothing to revert. */
    ASSERT_EQ(pj_project_scenario_preserve(p, a), 1);
    put(4, "P-a", "net saved later");
    ASSERT_EQ(pj_project_save(p, 1), 1);
    // Having nothing to revert counts as success and leaves the files alone.
    ASSERT_EQ(pj_project_file_changes_revert(p), 1);
    EXPECT_EQ(text(4, "P-a"), "net saved later");
    // Holds both when there is no journal directory and when there is one without this process's
    // first entry, the entries being named by process id and a number.
    EXPECT_FALSE(Kel_File_Is_Dir((admin + "/journal").c_str()) &&
                 access((admin + "/journal/" + std::to_string(getpid()) + ".1").c_str(), F_OK) ==
                     0);
}

// Taking a scenario out of the list does not touch its files, it just notes that they are to go.
// The next save carries this out, for the plain name and for the period files alike; a revert
// before that save cancels the note.
TEST_F(Project, ATakenOutScenarioLosesItsFilesAtTheNextSaveOnly) {
    PjT_Project *p = project("P", {"a", "gone"});
    ASSERT_EQ(pj_project_save(p, 1), 1);
    put(4, "P-gone", "net");
    put(29, "P-gone-m1", "a period");
    PjT_Scenario *gone = pj_project_scenario_get_at(p, 1);
    ASSERT_EQ(pj_project_scenario_remove_at(p, 1), 1); /* the caller's record now */
    EXPECT_TRUE(exists(4, "P-gone"));

    ASSERT_EQ(pj_project_file_changes_revert(p), 1); /* Don't save: the files stay */
    EXPECT_TRUE(exists(4, "P-gone"));
    ASSERT_EQ(pj_project_save(p, 1), 1); /* the revert forgot the removal */
    EXPECT_TRUE(exists(4, "P-gone"));

    // Puts the same record back in the list, so that the second half can remove it again and save
    // without a revert in between.
    ASSERT_EQ(pj_project_scenario_append(p, gone), 1);
    ASSERT_EQ(pj_project_save(p, 1), 1);
    ASSERT_EQ(pj_project_scenario_remove_at(p, 1), 1);
    ASSERT_EQ(pj_project_save(p, 2), 1);
    EXPECT_FALSE(exists(4, "P-gone"));
    EXPECT_FALSE(exists(29, "P-gone-m1"));
    KelT_Textlist *found = Kel_Textlist_Create();
    ASSERT_EQ(pj_files_project_scenario_list_discover("P", found), 1);
    EXPECT_TRUE(tk::lines(found).empty());
    Kel_Textlist_Destroy(found);
    // Removed from the list for the second time above, the record is again the caller's to
    // destroy.
    pj_scenario_destroy(gone);
}

// A new scenario that takes the name of a removed one must not pick up the old one's files, so
// they are moved out of the way when it joins and not at the save. They stay in the journal, and a
// revert brings them back.
TEST_F(Project, AScenarioJoiningUnderARemovedNameStartsWithoutItsFiles) {
    PjT_Project *p = project("P", {"a"});
    put(4, "P-a", "old net");
    ASSERT_EQ(pj_project_save(p, 1), 1);
    PjT_Scenario *a = pj_project_scenario_get_at(p, 0);
    ASSERT_EQ(pj_project_scenario_remove_at(p, 0), 1);
    pj_scenario_destroy(a);
    ASSERT_EQ(pj_project_scenario_append(p, pj_scenario_create("a")), 1);
    EXPECT_FALSE(exists(4, "P-a"));
    ASSERT_EQ(pj_project_file_changes_revert(p), 1);
    EXPECT_EQ(text(4, "P-a"), "old net");
}

// The project remembers a stamp of its file from its own last write and compares it with the file
// on disk. A mismatch means someone else wrote in between, and preserving is then refused.
TEST_F(Project, PreservingIsRefusedOnceAnotherProcessChangedTheProjectFile) {
    PjT_Project *p = project("P", {"a"});
    PjT_Scenario *a = pj_project_scenario_get_at(p, 0);
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 1); /* no file, none written */
    ASSERT_EQ(pj_project_save(p, 1), 1);
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 1);
    std::string saved = text(5, "P");
    // One byte more changes the size as well as the contents.
    put(5, "P", saved + " "); /* another process writes it */
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 0);
    // The save itself is not held back by the mismatch. It writes over the other process's file
    // and takes a new stamp from the result.
    ASSERT_EQ(pj_project_save(p, 1), 1); /* our own write is the stamp again */
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 1);
    // A file that has vanished counts as changed. This differs from the start of the test, where
    // there was no file but the project had not written one either.
    ASSERT_EQ(unlink(path(5, "P").c_str()), 0);
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 0);
}

// Writing under another name keeps a stamp for that name too. Once the project is renamed to "Q"
// its checks use the stamp of Q's file, so later changes to Q are noticed.
TEST_F(Project, AProjectNamedAfterItsSaveAsTakesThatFilesStamp) {
    PjT_Project *p = project("P", {"a"});
    PjT_Scenario *a = pj_project_scenario_get_at(p, 0);
    ASSERT_EQ(pj_project_save(p, 1), 1);
    ASSERT_EQ(pj_project_write_file_as(p, "Q"), 1);
    ASSERT_EQ(pj_project_name_set(p, "Q"), 1);
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 1);
    put(5, "Q", text(5, "Q") + " "); /* another process writes it */
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 0);
    /* A name not written before keeps the old stamp, which the file of
    ** that name (none) does not match. */
    ASSERT_EQ(pj_project_name_set(p, "R"), 1);
    EXPECT_EQ(pj_project_scenario_preserve_can(p, a), 0);
}

// A rename covers all kinds of files a scenario has, period files included, and is refused with -1
// when the new name is taken in the project or holds a hyphen. The hyphen separates the parts of a
// file name, so "c-d" would make "P-c-d", which reads as scenario c with period d.
TEST_F(Project, RenamingMovesEveryFileAndARevertMovesThemBack) {
    PjT_Project *p = project("P", {"a", "b"});
    ASSERT_EQ(pj_project_save(p, 1), 1);
    put(4, "P-a", "net a");
    put(76, "P-a", "traffic a");
    put(29, "P-a-m2", "period a");
    int lock = 0;
    // An editor may hold a lock while the scenario is renamed. The same lock value must then
    // release the file under its new name, as checked below.
    ASSERT_EQ(Kel_Tfile_Lock(4, "P-a", &lock), 1); /* the network editor's */
    PjT_Scenario *a = pj_project_scenario_find(p, "a");
    EXPECT_EQ(pj_project_scenario_rename(p, a, "b"), -1); /* b's name */
    EXPECT_EQ(pj_project_scenario_rename(p, a, "c-d"), -1);
    ASSERT_EQ(pj_project_scenario_rename(p, a, "c"), 1);
    EXPECT_STREQ(a->name, "c");
    EXPECT_EQ(text(4, "P-c"), "net a");
    EXPECT_EQ(text(76, "P-c"), "traffic a");
    EXPECT_EQ(text(29, "P-c-m2"), "period a");
    EXPECT_FALSE(exists(4, "P-a"));
    EXPECT_EQ(Kel_Tfile_Unlock(4, "P-c", &lock), 1); /* the lock moved along */

    ASSERT_EQ(pj_project_file_changes_revert(p), 1);
    EXPECT_EQ(text(4, "P-a"), "net a");
    EXPECT_EQ(text(29, "P-a-m2"), "period a");
    EXPECT_FALSE(exists(4, "P-c"));
    EXPECT_FALSE(exists(29, "P-c-m2"));
}

// Covers the calls that work from file names and not from the scenario list: finding scenarios by
// their files, taking orphaned files back into the project, and copying or removing by kind.
TEST_F(Project, DiscoveryRecoveryAndSelectiveFiles) {
    PjT_Project *p = project("P", {"a"});
    put(4, "P-a", "net a");
    put(27, "P-x", "probe x");
    put(32, "P-x", "analysis x");
    put(76, "P-y", "traffic y");
    put(29, "P-z", "results only"); /* no model: no scenario's */
    put(4, "Q-w", "another project");
    KelT_Textlist *found = Kel_Textlist_Create();
    // Discovery adds to the list it is given and leaves present entries where they are, so "x"
    // stays first. "z" is left out because results alone do not make a scenario, and "w" because
    // its prefix is Q.
    Kel_Textlist_Append(found, "x"); /* listed already: kept once */
    ASSERT_EQ(pj_files_project_scenario_list_discover("P", found), 1);
    EXPECT_EQ(tk::lines(found), (std::vector<std::string>{"x", "a", "y"}));
    Kel_Textlist_Destroy(found);

    // Recovery moves the orphaned files to a new name and appends a scenario of that name, which
    // leaves the project unsaved. The second time "x_RECOVERED" is taken, so a number is added. A
    // name without files gives null.
    PjT_Scenario *r = pj_project_scenario_recover(p, "x");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "x_RECOVERED");
    EXPECT_EQ(pj_project_scenario_index_get(p, r), 1);
    EXPECT_EQ(text(27, "P-x_RECOVERED"), "probe x");
    EXPECT_FALSE(exists(32, "P-x"));
    EXPECT_EQ(pj_project_saved_status_get(p), 0);
    put(27, "P-x", "probe x again");
    PjT_Scenario *r2 = pj_project_scenario_recover(p, "x");
    ASSERT_NE(r2, nullptr);
    EXPECT_STREQ(r2->name, "x_RECOVERED1");
    EXPECT_EQ(pj_project_scenario_recover(p, "nothing"), nullptr);

    /* Copies by mask: 207 leaves the results behind. */
    put(29, "P-a", "results a");
    // The copy works on files alone: "dup" has files afterwards but does not join the project's
    // list.
    ASSERT_EQ(pj_files_scenario_copy_selective("P", "a", "P", "dup", PJC_FILE_KINDS_NO_RESULTS), 1);
    EXPECT_EQ(text(4, "P-dup"), "net a");
    EXPECT_FALSE(exists(29, "P-dup"));
    EXPECT_EQ(pj_files_scenario_exists(p, "dup"), 1);
    // The last argument names the kinds to keep, the reverse of the copy's mask, which names those
    // to take. 0 therefore removes everything, and 0x1 below spares the network model.
    EXPECT_EQ(pj_files_scenario_remove(p, "dup", 0), 1);
    EXPECT_EQ(pj_files_scenario_exists(p, "dup"), 0);
    EXPECT_EQ(pj_files_scenario_remove(p, "a", 0x1), 1); /* the network model stays */
    EXPECT_TRUE(exists(4, "P-a"));
    EXPECT_FALSE(exists(29, "P-a"));
}

/* A scenario's files are the same whoever lists them: the scenario's own
** copy and removal, and the project's listing the Import copies through. */
TEST_F(Project, EveryListingOfAScenariosFilesKeepsTheSameFiles) {
    PjT_Project *p = project("P", {"s", "st"});
    struct File {
        int kind;
        const char *name;
        // True when the file belongs to scenario "s" and should be copied and removed with it.
        bool of_s;
    } files[] = {
        {4, "P-s", true},      {27, "P-s", true},     {28, "P-s", true},   {32, "P-s", true},
        {76, "P-s", true},     {29, "P-s", true},     {29, "P-s-p1", true}, {29, "P-s-p2-b", true},
        {30, "P-s", true},     {40, "P-s", true},
        {4, "P-s-x", false},   /* only results carry a period */
        {30, "P-s-p1", false}, {29, "P-s-", false}, /* a period without a name */
        {29, "P-st", false},   {4, "P-st", false},  /* another scenario's */
    };
    int of_s = 0;
    for (const File &f : files) {
        // The name serves as the contents too; what matters below is which files exist.
        put(f.kind, f.name, f.name);
        of_s += f.of_s;
    }
    /* Whose file names each copy made under the new scenario. */
    auto made = [&](const char *scenario) {
        std::vector<std::string> out;
        for (const File &f : files) {
            // Skips the three characters of "P-s" and puts the new scenario in their place: for
            // "c", "P-s-p2-b" becomes "P-c-p2-b". The near misses are mapped as well, "P-st" to
            // "P-ct", so one copied by mistake would show up in the result.
            std::string name = std::string("P-") + scenario + (f.name + 3);
            if (exists(f.kind, name)) out.push_back(std::to_string(f.kind) + " " + f.name);
        }
        return out;
    };
    // Built in the order of the table, as made() does, so the two lists can be compared without
    // sorting.
    std::vector<std::string> expected;
    for (const File &f : files)
        if (f.of_s) expected.push_back(std::to_string(f.kind) + " " + f.name);
    ASSERT_EQ(pj_files_scenario_copy_selective("P", "s", "P", "c", PJC_FILE_KINDS_ALL), 1);
    EXPECT_EQ(made("c"), expected) << "the scenario's own rule";
    PjT_Files_Listing *listing = pj_files_listing_create("P");
    ASSERT_NE(listing, nullptr);
    // The listing counts files and not kinds: ten for "s", three of them of kind 29.
    EXPECT_EQ(pj_files_listing_file_count(listing, "s"), of_s);
    ASSERT_EQ(pj_files_scenario_copy_listed(listing, "s", "P", "d"), 1);
    pj_files_listing_destroy(listing);
    EXPECT_EQ(made("d"), expected) << "the project's listing";
    EXPECT_EQ(pj_files_scenario_remove(p, "s", 0), of_s);
    // Every file of "s" must be gone and every near miss still there, so a removal that took too
    // much fails here as well.
    for (const File &f : files) EXPECT_EQ(exists(f.kind, f.name), !f.of_s) << f.kind << " " << f.name;
}

// Backups are removed across all scenarios of the project, up to and including the given revision:
// P-a.r1, P-a.r2 and P-b.r2 make the 3. Revision 3 is too new, Q is another project, and "rx" has
// no revision number, so those files stay.
TEST_F(Project, RevisionBackupsUpToARevisionGo) {
    std::string bk = admin + "/bk";
    mkdir(bk.c_str(), 0700);
    for (const char *f : {"P-a.r1.nt.m", "P-a.r2.pb.m", "P-a.r3.nt.m", "P-b.r2.an.m",
                          "Q-a.r1.nt.m", "P-a.rx.nt.m"})
        ASSERT_TRUE(tk::file_put(bk + "/" + f, "x"));
    EXPECT_EQ(pj_files_project_backup_remove("P", 2), 3);
    for (const char *f : {"P-a.r3.nt.m", "Q-a.r1.nt.m", "P-a.rx.nt.m"})
        EXPECT_EQ(access((bk + "/" + f).c_str(), F_OK), 0) << f;
    EXPECT_NE(access((bk + "/P-a.r2.pb.m").c_str(), F_OK), 0);
}

// The scenario list is read from the project file without opening the project. The 3 removed are
// the project file, P-a and P-b-m1; "PX-a" stays because the project's name must be followed by
// the hyphen.
TEST_F(Project, RemovingAProjectTakesItsFilesAndTheScenarioListReadsItsFile) {
    PjT_Project *p = project("P", {"a", "b"});
    ASSERT_EQ(pj_project_save(p, 1), 1);
    forget(p);
    KelT_Textlist *list = Kel_Textlist_Create();
    ASSERT_EQ(pj_files_scenario_list_get("P", list), 1);
    EXPECT_EQ(tk::lines(list), (std::vector<std::string>{"a", "b"}));
    Kel_Textlist_Destroy(list);
    put(4, "P-a", "n");
    put(29, "P-b-m1", "r");
    put(4, "PX-a", "not P's");
    EXPECT_EQ(pj_files_project_remove("P", -1), 3);
    EXPECT_FALSE(exists(5, "P"));
    EXPECT_TRUE(exists(4, "PX-a"));
    KelT_Textlist *none = Kel_Textlist_Create();
    // With the project file gone the list cannot be had, which is a failure and not an empty list.
    EXPECT_EQ(pj_files_scenario_list_get("P", none), -1);
    Kel_Textlist_Destroy(none);
}

// The source study sits on the stack with a local table and literal texts, so it must never go to
// a destroy procedure. Changing the table after the copy shows that the scenario has its own.
TEST_F(Project, AStudyCopyOwnsItsTable) {
    PjT_Traf_Trend from{};
    from.run_count = 2;
    from.growth_type = 2;
    double table[] = {5, 10};
    from.rate_or_table.table = table;
    from.first_text = const_cast<char *>("one");
    from.second_text = const_cast<char *>("two");
    PjT_Scenario *sc = pj_scenario_create("s");
    ASSERT_EQ(pj_traf_trend_copy(&from, &sc->study), 1);
    table[0] = 99;
    EXPECT_EQ(sc->study.rate_or_table.table[0], 5);
    EXPECT_STREQ(sc->study.second_text, "two");
    pj_scenario_destroy(sc);
}

/* Fills a scenario's import settings with values unlike the defaults. */
void import_fill(NtT_Import_State *st) {
    ASSERT_EQ(Nt_Import_State_Server_Set(st, "qxv.example"), 1);
    // The octal escape ends after three digits, so the "c" and "e" that follow remain letters; a
    // hexadecimal escape would take them in. The control characters must come back from the file
    // unchanged.
    ASSERT_EQ(Nt_Import_State_Subnet_Set(st, "Root\001campus\001east"), 1);
    Nt_Import_State_Aggregation_Set(st, 2);
    Nt_Import_State_Repair_Flag_Set(st, 1);
    Nt_Import_State_Max_Per_Hub_Flag_Set(st, 1);
    Nt_Import_State_Max_Per_Hub_Set(st, 24);
    // The maximum is set while its flag is left alone. import_expect wants 48 together with a flag
    // of 0, since the two are kept apart.
    Nt_Import_State_Max_Per_Switch_Set(st, 48);
    Nt_Import_State_Icons_Flag_Set(st, 1);
    Nt_Import_State_Merge_Mode_Set(st, 2);
    NtT_Import_Archive_State *a = Nt_Import_Archive_State_Create();
    ASSERT_EQ(Nt_Import_Archive_State_Path_Set(a, "srv:/arch/one"), 1);
    a->start = 3600;
    a->end = 7200.5;
    // After the append the archive belongs to the state's list and goes with it.
    ASSERT_EQ(Kel_Ll_Append_Tail(Nt_Import_State_Archives_Get(st), a), 1);
}
// The counterpart of import_fill, used on a copy in memory and on a state read back from the file.
// The text "what" tells the two apart in a failure.
void import_expect(const NtT_Import_State *st, const char *what) {
    EXPECT_STREQ(Nt_Import_State_Server_Get(st), "qxv.example") << what;
    EXPECT_STREQ(Nt_Import_State_Subnet_Get(st), "Root\001campus\001east") << what;
    EXPECT_EQ(Nt_Import_State_Aggregation_Get(st), 2) << what;
    EXPECT_EQ(Nt_Import_State_Repair_Flag_Get(st), 1) << what;
    EXPECT_EQ(Nt_Import_State_Max_Per_Hub_Flag_Get(st), 1) << what;
    EXPECT_EQ(Nt_Import_State_Max_Per_Hub_Get(st), 24) << what;
    EXPECT_EQ(Nt_Import_State_Max_Per_Switch_Flag_Get(st), 0) << what;
    EXPECT_EQ(Nt_Import_State_Max_Per_Switch_Get(st), 48) << what;
    EXPECT_EQ(Nt_Import_State_Icons_Flag_Get(st), 1) << what;
    EXPECT_EQ(Nt_Import_State_Merge_Mode_Get(st), 2) << what;
    KelT_Ll_Desc *archives = Nt_Import_State_Archives_Get(st);
    ASSERT_EQ(Kel_Ll_Count(archives), 1) << what;
    auto *a = static_cast<NtT_Import_Archive_State *>(Kel_Ll_Position_N(archives, 0));
    EXPECT_STREQ(a->path, "srv:/arch/one") << what;
    EXPECT_EQ(a->start, 3600) << what;
    EXPECT_EQ(a->end, 7200.5) << what;
}

/* A setter keeps every value its field's range holds and leaves the field
** as it was for one outside, so what was set is what the file gives back. */
TEST_F(Project, ImportSettingsOutsideTheirRangesAreNotTakenSoTheProjectReadsBack) {
    using Set = void (*)(NtT_Import_State *, int);
    using Get = int (*)(const NtT_Import_State *);
    struct Case {
        const char *field;
        Set set;
        Get get;
        // Both ends are themselves allowed. The loop goes one step past each, so high + 1 must
        // still fit in an int.
        int low, high;
    };
    const Case cases[] = {
        {"aggregation", Nt_Import_State_Aggregation_Set, Nt_Import_State_Aggregation_Get, 0, 2},
        {"merge mode", Nt_Import_State_Merge_Mode_Set, Nt_Import_State_Merge_Mode_Get, 0, 2},
        {"repair", Nt_Import_State_Repair_Flag_Set, Nt_Import_State_Repair_Flag_Get, 0, 1},
        {"icons", Nt_Import_State_Icons_Flag_Set, Nt_Import_State_Icons_Flag_Get, 0, 1},
        {"hub flag", Nt_Import_State_Max_Per_Hub_Flag_Set, Nt_Import_State_Max_Per_Hub_Flag_Get, 0, 1},
        {"switch flag", Nt_Import_State_Max_Per_Switch_Flag_Set,
         Nt_Import_State_Max_Per_Switch_Flag_Get, 0, 1},
        {"hub", Nt_Import_State_Max_Per_Hub_Set, Nt_Import_State_Max_Per_Hub_Get, 0, NT_IMPORT_MAX_LIMIT},
        {"switch", Nt_Import_State_Max_Per_Switch_Set, Nt_Import_State_Max_Per_Switch_Get, 0,
         NT_IMPORT_MAX_LIMIT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        PjT_Project *p = project("range", {"a"});
        NtT_Import_State *st = pj_scenario_import_state_get(pj_project_scenario_get_at(p, 0));
        c.set(st, c.high);
        c.set(st, c.high + 1);
        EXPECT_EQ(c.get(st), c.high);
        c.set(st, c.low);
        c.set(st, c.low - 1);
        EXPECT_EQ(c.get(st), c.low);
        // Saved at the high end because 0 is also the default, and reading back a 0 would not show
        // that the value had been written.
        c.set(st, c.high);
        ASSERT_EQ(pj_project_save(p, 1), 1);
        forget(p);
        PjT_Project *q = pj_project_make("range");
        ASSERT_NE(q, nullptr) << tk::errors_text();
        EXPECT_EQ(c.get(pj_scenario_import_state_get(pj_project_scenario_get_at(q, 0))), c.high);
        // Destroyed inside the loop, so its lock on the file is gone before the next case saves a
        // project of the same name.
        pj_project_destroy(q);
    }
}

// Follows who owns an import state: it is made with its scenario, copied in depth, and handed to
// another scenario, after which changes to it count for that scenario's project. Then both states
// are read back from the file.
TEST_F(Project, ImportSettingsAreTheScenariosKeptAndCopiedWhole) {
    PjT_Project *p = project("imp", {"a", "b"});
    PjT_Scenario *a = pj_project_scenario_get_at(p, 0);
    NtT_Import_State *st = pj_scenario_import_state_get(a);
    ASSERT_NE(st, nullptr); /* made with the scenario, defaults */
    EXPECT_STREQ(Nt_Import_State_Server_Get(st), "");
    EXPECT_EQ(Kel_Ll_Count(Nt_Import_State_Archives_Get(st)), 0);
    import_fill(st);
    ASSERT_EQ(pj_project_save(p, 1), 1);

    /* The modified mark makes the project unsaved; the save clears it. */
    Nt_Import_State_Dirty_Set(st, 1);
    EXPECT_EQ(pj_project_saved_status_get(p), 0);
    ASSERT_EQ(pj_project_save(p, 1), 1);
    EXPECT_EQ(Nt_Import_State_Dirty_Get(st), 0);

    /* A copy owns its texts and archives: changing the source leaves it. */
    NtT_Import_State *copy = Nt_Import_State_Copy(st);
    ASSERT_NE(copy, nullptr);
    Nt_Import_State_Server_Set(st, "other");
    // Empties the list but leaves it usable, as the count that follows shows.
    Nt_Import_Archive_State_List_Dealloc(Nt_Import_State_Archives_Get(st));
    EXPECT_EQ(Kel_Ll_Count(Nt_Import_State_Archives_Get(st)), 0);
    import_expect(copy, "copy");
    /* A state handed to a scenario is its own from then on (the old one
    ** freed: the sanitizer sees no leak); a null one is refused. */
    PjT_Scenario *b = pj_project_scenario_get_at(p, 1);
    // From here the scenario frees the copy, so the test must not. The null handed over next
    // changes nothing, and the state already there stays.
    pj_scenario_import_state_set(b, copy);
    EXPECT_EQ(pj_scenario_import_state_get(b), copy);
    pj_scenario_import_state_set(b, nullptr);
    EXPECT_EQ(pj_scenario_import_state_get(b), copy);
    Nt_Import_State_Dirty_Set(copy, 1);
    EXPECT_EQ(pj_project_saved_status_get(p), 0); /* b's project now */
    ASSERT_EQ(pj_project_save(p, 2), 1);
    forget(p);

    PjT_Project *q = keep(pj_project_make("imp"));
    ASSERT_NE(q, nullptr);
    import_expect(pj_scenario_import_state_get(pj_project_scenario_get_at(q, 1)), "read back");
    EXPECT_STREQ(Nt_Import_State_Server_Get(pj_scenario_import_state_get(
                     pj_project_scenario_get_at(q, 0))),
                 "other");
    EXPECT_EQ(Nt_Import_State_Dirty_Get(pj_scenario_import_state_get(
                  pj_project_scenario_get_at(q, 1))),
              0); /* the mark is not kept */
    /* A null state answers the defaults and takes nothing. */
    EXPECT_STREQ(Nt_Import_State_Subnet_Get(nullptr), "");
    EXPECT_EQ(Nt_Import_State_Merge_Mode_Get(nullptr), 0);
    EXPECT_EQ(Nt_Import_State_Server_Set(nullptr, "x"), -1);
    EXPECT_EQ(Nt_Import_State_Copy(nullptr), nullptr);
}

} // namespace
