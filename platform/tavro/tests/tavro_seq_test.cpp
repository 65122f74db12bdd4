/*
** Tests of the simulation sequence editor's environment (empty, open,
** import, clear, lock, backup, store, close), the name handlers of a
** simulation set, and the sequence file written and read back with the
** reader's refusals.  The sets use a small table of their own for object
** type 0: the name with the library's handlers, a seed, a text list and
** the run configuration.
*/
#include "nme_testkit.h"
#include "hux_driver.h"
#include "tavro.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Runs the sequence code against real files in a temporary directory, with a small attribute table
// in place of the full one. The fixture installs that table, then allocates, installs and
// initialises a fresh environment for each test and closes it afterwards. Tests add sets through
// the fixture, call the library and compare the model's flags, the locks and the file contents.
// This count sizes both the definitions and their built forms, so a new attribute needs it raised
// along with an entry in table_install.
constexpr int kSimDefs = 8;
AttrT_Static_Def sim_defs[kSimDefs];
AttrT_Def sim_built[kSimDefs];
AttrT_Object_Row sim_row[1];

// Fills the definitions once per process but installs the table for each test. The arrays live at
// namespace scope because the row points at them for as long as the table is in use.
void table_install() {
    static bool made = false;
    if (!made) {
        made = true;
        obj_attr_static_def_init(&sim_defs[0], "name", AttrC_String);
        sim_defs[0].default_text = "sim";
        sim_defs[0].test_hndl = ex_hndl_name_test;
        sim_defs[0].pre_insert_hndl = ex_hndl_name_insert;
        sim_defs[0].post_insert_hndl = ex_hndl_name_insert;
        obj_attr_static_def_init(&sim_defs[1], "seed", AttrC_Integer);
        sim_defs[1].default_value = 128;
        obj_attr_static_def_init(&sim_defs[2], "SLA probe files", AttrC_Text_List);
        obj_attr_static_def_init(&sim_defs[3], "duration", AttrC_Double);
        obj_attr_static_def_init(&sim_defs[4], "duration units", AttrC_String);
        sim_defs[4].default_text = "hours";
        obj_attr_static_def_init(&sim_defs[5], "collect count", AttrC_Integer);
        sim_defs[5].default_value = 100;
        // This handler accepts 0 and refuses -1, which the run configuration test relies on.
        sim_defs[5].test_hndl = obj_hndl_iposeq_test;
        obj_attr_static_def_init(&sim_defs[6], "enable logging", AttrC_Toggle);
        obj_attr_static_def_init(&sim_defs[7], "sim program", AttrC_String);
        sim_row[0] = AttrT_Object_Row{sim_defs, sim_built, kSimDefs, nullptr, 0, 0};
    }
    obj_object_table_set(sim_row, 1);
}

// Holds the temporary directory and the environment that the tests share with the helpers below.
class Sequence : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"tavro_seq"};
    ExT_Env_State *env = nullptr;
    void SetUp() override {
        const char *dirs[] = {temp_.c_str()};
        // The sequence files are looked up here, so a test sees just what it wrote itself.
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
        // Many tests provoke errors on purpose, so the echo is off until TearDown turns it on
        // again.
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        // Locks are recorded outside the environment, and one left by an earlier test would make a
        // store or an open here fail.
        KelX_Tfile_Locks_Clear();
        hux::driver::reset();
        table_install();
        env = ex_alloc_env();
        ASSERT_NE(env, nullptr);
        ex_install_env(env);
        // Gives each test the same start: no sets, the name "unnamed" and both flags at 1.
        ASSERT_EQ(ex_init_env_no_update(), 1);
    }
    void TearDown() override {
        // The unlock reads the model, so it comes before ex_close frees it.
        ex_model_unlock(env);
        ex_close(env);
        EXPECT_EQ(ExI_Env_State_Ptr, nullptr);
        hux::driver::reset();
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    // Sets the name without asking for the name test, and gives the set its name and run count
    // before it joins the model. The model takes the set over, so tests do not destroy what this
    // returns.
    ExT_Simset *add(const char *name, int runs = 1) {
        ExT_Simset *set = ex_simset_create();
        EXPECT_NE(set, nullptr);
        EXPECT_EQ(obj_attr_set_str(set->object, "name", 0, name), 1);
        set->run_count = runs;
        EXPECT_EQ(ex_objbase_simset_add(env->model, set), 1);
        return set;
    }
    // Content of the named sequence's file in the temporary directory.
    std::string file(const std::string &name) {
        return tk::file_text(temp_.file(name + ".seq"));
    }
};

TEST_F(Sequence, NamesAreTestedWithinTheSequence) {
    ExT_Simset *a = add("a");
    ExT_Simset *b = add("b");
    int status = 0;
    // Starts from saved so that the checks below can tell a refused name, which must leave the
    // flag alone, from an accepted one, which must clear it.
    env->model->saved = 1;
    EXPECT_EQ(obj_attr_set(&status, b->object, "name", ObjC_Set_Test | ObjC_Set_Insert, "a"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "Another simulation set of the sequence has this name.");
    EXPECT_EQ(obj_attr_set(&status, b->object, "name", ObjC_Set_Test | ObjC_Set_Insert, "  "), -1);
    EXPECT_STREQ(ex_simset_name_get(b), "b");
    EXPECT_EQ(env->model->saved, 1);
    EXPECT_EQ(obj_attr_set(&status, b->object, "name", ObjC_Set_Test | ObjC_Set_Insert, "c"), 1);
    EXPECT_EQ(env->model->saved, 0); /* the insert marks the sequence changed */
    EXPECT_EQ(ex_model_simset_find(env->model, "c"), b);
    // A set's own name is no duplicate, since the search finds the set itself.
    EXPECT_EQ(obj_attr_set(&status, a->object, "name", ObjC_Set_Test | ObjC_Set_Insert, "a"), 1);
    // Two sets of one run each; renaming does not alter the total.
    EXPECT_EQ(env->model->run_count, 2);
}

TEST_F(Sequence, SetsArePlacedInRowsOfEight) {
    struct Case {
        int before;
        short x, y;
    };
    // The place follows from the number of sets already present. With 7 the column is 7, so x is
    // 50 + 75 * 7 = 575; with 8 the column wraps to 0 and the row becomes 1, so y is 50 + 75 =
    // 125.
    for (const Case &c : {Case{0, 50, 50}, Case{1, 125, 50}, Case{7, 575, 50}, Case{8, 50, 125}}) {
        // Empties the model between cases, as the place depends on its count.
        ASSERT_EQ(ex_init_env_no_update(), 1);
        for (int i = 0; i < c.before; i++) add(("s" + std::to_string(i)).c_str());
        // This set is placed but never added, so the count stays at c.before and the test has to
        // destroy the set itself.
        ExT_Simset *set = ex_simset_create();
        ex_sequence_place_simset(env->model, set);
        EXPECT_EQ(set->x, c.x) << c.before;
        EXPECT_EQ(set->y, c.y) << c.before;
        ex_simset_destroy(set);
    }
}

// Writes through the setters, then reads the raw attributes and after that the getters. A setter
// and a getter that agreed on a wrong attribute name would fail the raw reads.
TEST_F(Sequence, TheRunConfigurationIsKeptInTheSetsAttributes) {
    ExT_Simset *set = add("a");
    char text[OBJC_TEXT_SIZE];
    EXPECT_EQ(ex_simset_duration_attr_set(set, 2.5), 1);
    EXPECT_EQ(ex_simset_duration_units_attr_set(set, "minutes"), 1);
    EXPECT_EQ(ex_simset_collect_count_attr_set(set, 0), 1); /* zero is a count */
    EXPECT_EQ(ex_simset_seed_set(set, 7), 1);
    EXPECT_EQ(ex_simset_enable_log_set(set, 5), 1); /* any other than 0 is on */
    EXPECT_EQ(ex_simset_prog_set(set, "runner"), 1);
    double duration = 0;
    // Each starting value differs from the one expected, so a read that stores nothing shows up.
    int count = -1, seed = 0, log = 0;
    obj_attr_get(nullptr, set->object, "duration", &duration);
    obj_attr_get(nullptr, set->object, "collect count", &count);
    obj_attr_get(nullptr, set->object, "seed", &seed);
    obj_attr_get(nullptr, set->object, "enable logging", &log);
    EXPECT_EQ(duration, 2.5);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(seed, 7);
    EXPECT_EQ(log, 1);
    obj_attr_get(nullptr, set->object, "sim program", text);
    EXPECT_STREQ(text, "runner");

    EXPECT_EQ(ex_simset_duration_attr_get(set), 2.5);
    ex_simset_duration_units_attr_get(set, text);
    EXPECT_STREQ(text, "minutes");
    EXPECT_EQ(ex_simset_collect_count_attr_get(set), 0);
    seed = 0;
    EXPECT_EQ(ex_simset_seed_and_log_get(set, &seed), 1);
    EXPECT_EQ(seed, 7);
    EXPECT_EQ(ex_simset_enable_log_set(set, 0), 1);
    // The seed pointer is optional; the logging flag is returned either way.
    EXPECT_EQ(ex_simset_seed_and_log_get(set, nullptr), 0);
    ex_simset_prog_get(set, text);
    EXPECT_STREQ(text, "runner");

    /* Refused values leave the attribute as it was. */
    EXPECT_EQ(ex_simset_collect_count_attr_set(set, -1), -1);
    EXPECT_EQ(ex_simset_collect_count_attr_get(set), 0);
    // An empty or null program is refused by the setter before it reaches the attribute, which has
    // no test handler in this table.
    EXPECT_EQ(ex_simset_prog_set(set, ""), -1);
    EXPECT_EQ(ex_simset_prog_set(set, nullptr), -1);
    ex_simset_prog_get(set, text);
    EXPECT_STREQ(text, "runner");
}

// Covers both ways of having no configuration, a null set and a set whose object is null. Setters
// return -1, number getters give 0 and the program getter gives empty text.
TEST_F(Sequence, TheRunConfigurationOfNoSetIsRefusedOrEmpty) {
    ExT_Simset bare{}; /* a set without its object */
    for (ExT_Simset *set : {static_cast<ExT_Simset *>(nullptr), &bare}) {
        EXPECT_EQ(ex_simset_duration_attr_set(set, 1), -1);
        EXPECT_EQ(ex_simset_duration_units_attr_set(set, "days"), -1);
        EXPECT_EQ(ex_simset_collect_count_attr_set(set, 1), -1);
        EXPECT_EQ(ex_simset_seed_set(set, 1), -1);
        EXPECT_EQ(ex_simset_enable_log_set(set, 1), -1);
        EXPECT_EQ(ex_simset_prog_set(set, "runner"), -1);
        // The buffer and the seed start with other contents to prove that the getters overwrite
        // them even when there is nothing to read.
        char text[OBJC_TEXT_SIZE] = "left";
        int seed = 9;
        EXPECT_EQ(ex_simset_duration_attr_get(set), 0);
        EXPECT_EQ(ex_simset_collect_count_attr_get(set), 0);
        EXPECT_EQ(ex_simset_seed_and_log_get(set, &seed), 0);
        EXPECT_EQ(seed, 0);
        ex_simset_prog_get(set, text);
        EXPECT_STREQ(text, "");
    }
}

TEST_F(Sequence, SimulationAttributeValuesAreReplacedOrAppendedAndRepaired) {
    ExT_Simset *set = add("a");
    EXPECT_EQ(ex_simset_simattr_value_set(set, "x", "1"), 1);
    EXPECT_EQ(ex_simset_simattr_value_set(set, "y", "2"), 1);
    EXPECT_EQ(ex_simset_simattr_value_set(set, "x", "3"), 1);
    // Three calls leave two entries, because the second "x" replaced the value of the first in
    // place.
    ASSERT_EQ(Kel_Textlist_Count(set->simattr_names), 2);
    EXPECT_STREQ(Kel_Textlist_Line_Get(set->simattr_values, 0), "3");
    EXPECT_EQ(ex_simset_simattr_value_set(set, nullptr, "1"), -1);
    /* A repair makes the lists parallel and lists each name once. */
    Kel_Textlist_Append(set->simattr_names, "x");
    // The names are now x, y, x, z against the values 3, 2. The repair pads the values to 3, 2,
    // "", "", then drops the later x with its value, which leaves x, y, z and 3, 2, "".
    Kel_Textlist_Append(set->simattr_names, "z");
    // The repair compares the network with null and does not read it, so any non-null address will
    // do.
    NtT_Model *net = reinterpret_cast<NtT_Model *>(&env); /* only its presence counts */
    EXPECT_EQ(ex_model_attrinfo_repair(set, nullptr), -1);
    ASSERT_EQ(ex_model_attrinfo_repair(set, net), 1);
    ASSERT_EQ(Kel_Textlist_Count(set->simattr_names), 3);
    ASSERT_EQ(Kel_Textlist_Count(set->simattr_values), 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(set->simattr_names, 2), "z");
    EXPECT_STREQ(Kel_Textlist_Line_Get(set->simattr_values, 2), "");
    EXPECT_STREQ(Kel_Textlist_Line_Get(set->simattr_values, 0), "3");
}

// Follows one sequence through a store under its own name, a copy under another, a reopening of
// that copy and a store refused by a foreign lock. Later steps depend on the files and locks left
// by the earlier ones.
TEST_F(Sequence, StoreOpenAndTheLockOfTheFile) {
    ExT_Simset *a = add("a", 3);
    // A negative coordinate shows that the sign survives the file.
    a->x = -5;
    a->y = 300;
    Kel_Textlist_Append(a->simattr_names, "Traffic Scaling Factor");
    Kel_Textlist_Append(a->simattr_values, "1.1");
    // A store without a name returns early while saved is 1, so the change has to be marked first.
    ex_model_unsave();
    /* A sequence never named is written as save_unamed_<pid>. */
    ASSERT_EQ(ex_model_disk_store(env, nullptr), 1);
    std::string unamed = "save_unamed_" + std::to_string(Kel_Process_Id());
    // The new name stays with the sequence after the store, and the lock is taken under it.
    EXPECT_STREQ(env->model->name, unamed.c_str());
    EXPECT_EQ(env->model->saved, 1);
    EXPECT_EQ(Kel_Tfile_Locked(28, unamed.c_str()), 1);
    /* Saved and no name: nothing is written. */
    std::string before = file(unamed);
    EXPECT_EQ(ex_model_disk_store(env, nullptr), 1);
    EXPECT_EQ(file(unamed), before);
    /* Under another name: that file, the sequence keeps its own. */
    ex_model_unsave();
    ASSERT_EQ(ex_model_disk_store(env, "P-S"), 1);
    EXPECT_STREQ(env->model->name, unamed.c_str());
    // The copy does not count as saving the sequence, so its own file is still due a write.
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(Kel_Tfile_Locked(28, "P-S"), 0);

    ex_model_unlock(env);
    EXPECT_EQ(Kel_Tfile_Locked(28, unamed.c_str()), 0);
    ASSERT_EQ(ex_init_env_no_update(), 1);
    EXPECT_EQ(Kel_Ll_Count(env->model->simsets), 0);
    ASSERT_EQ(ex_model_open_no_update("P-S"), 1);
    EXPECT_STREQ(env->model->name, "P-S");
    // Opening, unlike importing, takes the lock of the file.
    EXPECT_EQ(Kel_Tfile_Locked(28, "P-S"), 1);
    ASSERT_EQ(Kel_Ll_Count(env->model->simsets), 1);
    ExT_Simset *r = static_cast<ExT_Simset *>(Kel_Ll_Position_N(env->model->simsets, 0));
    EXPECT_STREQ(ex_simset_name_get(r), "a");
    EXPECT_EQ(r->run_count, 3);
    EXPECT_EQ(r->x, -5);
    EXPECT_EQ(r->y, 300);
    EXPECT_EQ(tk::lines(r->simattr_values), (std::vector<std::string>{"1.1"}));
    // The total is rebuilt from the set just read, which has 3 runs.
    EXPECT_EQ(env->model->run_count, 3);
    EXPECT_EQ(env->model->saved, 1);

    /* Another editor's lock refuses the write; the warning names it. */
    int other = 0;
    // The sequence gives up its own lock first, or the second lock on the same file could not be
    // had.
    ex_model_unlock(env);
    ASSERT_EQ(Kel_Tfile_Lock(28, "P-S", &other), 1);
    // Without this the store would return 1 for an unchanged sequence and never meet the lock.
    ex_model_unsave();
    EXPECT_EQ(ex_model_disk_store(env, nullptr), -1);
    auto msgs = hux::driver::messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back(), (std::vector<std::string>{"Warning: ", "Unable to save simulation sequence (P-S)"}));
    Kel_Tfile_Unlock(28, "P-S", &other);
}

TEST_F(Sequence, OpeningWhatIsNotThereAndImporting) {
    EXPECT_EQ(ex_model_open_no_update("none"), -1);
    // A failed open still leaves the sequence under the name that was asked for, marked as saved.
    EXPECT_STREQ(env->model->name, "none");
    EXPECT_EQ(env->model->saved, 1);
    add("x");
    ex_model_unsave();
    ASSERT_EQ(ex_model_disk_store(env, "source"), 1);
    ex_model_clear_no_update();
    EXPECT_EQ(Kel_Ll_Count(env->model->simsets), 0);
    EXPECT_EQ(env->model->saved, 1);
    ex_model_import("source");
    // An import brings in the sets but not the name of the file they came from.
    EXPECT_STREQ(env->model->name, "none");
    EXPECT_EQ(Kel_Ll_Count(env->model->simsets), 1);
    EXPECT_EQ(env->model->saved, 0);
    ex_model_import("nothing");
    // The set from the first import is gone: a failed import empties the sequence too.
    EXPECT_EQ(Kel_Ll_Count(env->model->simsets), 0);
}

TEST_F(Sequence, BackupsGoBesideTheFileOncePerChange) {
    // The backup's file name comes from the model, so it is given a known one.
    std::snprintf(env->model->name, sizeof env->model->name, "b");
    add("s");
    // The fresh environment counts as backed up, and ex_model_backup would return without writing.
    ex_model_unsave();
    ex_model_backup(env);
    EXPECT_EQ(env->model->backed_up, 1);
    EXPECT_NE(tk::file_text(temp_.file("b.seq.bkup")), "");
    EXPECT_EQ(tk::file_text(temp_.file("b.seq")), ""); /* the file itself is untouched */
}

// Feeds texts straight to the reader, without files. Cases at a limit stand beside cases just past
// it: positions fit a signed 16-bit short, so 32767 and -32768 pass and 32768 does not, and 100000
// runs pass where 100001 do not.
TEST_F(Sequence, TheReaderRefusesWhatNoSequenceCouldBe) {
    // Wraps the given sets in an otherwise valid document, so a refusal can be traced to the sets.
    auto doc = [](const std::string &sets) {
        return "{\"format\": \"nme-simulation-sequence\", \"name\": \"s\", \"sets\": [" + sets +
               "], \"version\": 1}";
    };
    // Makes one valid set; extra members, with their leading comma, go in before the closing
    // brace.
    auto set = [](const char *name, const std::string &more = "") {
        return std::string("{\"object\": {\"attrs\": [{\"f\": 10, \"n\": \"name\", \"v\": \"") +
               name + "\"}]}, \"runs\": 1, \"x\": 0, \"y\": 0" + more + "}";
    };
    // Describes the input, holds its full text and says whether the reader should accept it.
    struct Case {
        const char *what;
        std::string text;
        bool good;
    } cases[] = {
        {"two sets", doc(set("a") + ", " + set("b")), true},
        {"two sets of one name (the runs of a study)", doc(set("a") + ", " + set("a")), true},
        {"a position past 16 bits", doc("{\"object\": {\"attrs\": []}, \"runs\": 1, \"x\": 32768, \"y\": 0}"), false},
        {"a position at the edge", doc("{\"object\": {\"attrs\": []}, \"runs\": 1, \"x\": -32768, \"y\": 32767}"), true},
        {"runs past the bound", doc("{\"object\": {\"attrs\": []}, \"runs\": 100001, \"x\": 0, \"y\": 0}"), false},
        {"runs at the bound", doc("{\"object\": {\"attrs\": []}, \"runs\": 100000, \"x\": 0, \"y\": 0}"), true},
        {"a simulation attribute set twice",
         doc(set("a", ", \"simattrs\": [[\"f\", \"1\"], [\"f\", \"2\"]]")), false},
        {"a simulation attribute without a value", doc(set("a", ", \"simattrs\": [[\"f\"]]")), false},
        {"a set without a position", doc("{\"object\": {\"attrs\": []}, \"runs\": 1}"), false},
        {"a later version", "{\"format\": \"nme-simulation-sequence\", \"sets\": [], \"version\": 2}", false},
        {"a project file", "{\"format\": \"nme-project\", \"version\": 1}", false},
    };
    for (const Case &c : cases) {
        // Puts a set in the model before each read, so the count of 0 checked below proves that a
        // refused text clears earlier contents instead of leaving them.
        add("kept");
        int rc = ex_model_file_text_read(env->model, c.text.data(), c.text.size(), "case");
        // The case's description and the collected errors go with a failure, as all cases share
        // this one line.
        EXPECT_EQ(rc, c.good ? 1 : -1) << c.what << ": " << tk::errors_text();
        if (!c.good) {
            EXPECT_EQ(Kel_Ll_Count(env->model->simsets), 0) << c.what;
        }
        // An accepted text leaves its sets in the model, and they must not carry over into the
        // next case.
        ex_model_empty(env->model);
    }
}

} // namespace
