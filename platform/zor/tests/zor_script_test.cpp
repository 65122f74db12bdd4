/*
** Tests of the host program `zor` and its script runner, run as the user
** runs it: a script file in, exit status, standard output and standard
** error out.
*/
#include <gtest/gtest.h>

#include "hux_driver.h"
#include "kel.h"
#include "zor.h"
#include "zor_filter.h"
#include "zor_names.h"
#include "zor_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "nme_testkit.h"

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/* Runs `zor` with the arguments (a shell word list) and, when script is not
** null, feeds it as the file named by the placeholder @ or on standard input
** when stdin_mode is set. */
class ZorRun : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"zor_test"};
    std::string dir_ = temp_.path();

    Result run(const std::string &script, bool stdin_mode = false) {
        std::string file = dir_ + "/t.zor";
        std::ofstream(file) << script;
        return run_args(stdin_mode ? "< '" + file + "'" : "run '" + file + "'");
    }
    Result run_args(const std::string &args) {
        std::string cmd = "cd '" + dir_ + "' && KEL_ADMIN_DIR='" + dir_ + "' '" NME_BINARY_DIR
                          "/bin/zor' " + args + " >'" +
                          dir_ + "/out' 2>'" + dir_ + "/err'";
        int raw = std::system(cmd.c_str());
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ + "/out"),
                 slurp(dir_ + "/err")};
        return r;
    }
};

const char *kFake = "load zor_fake_editor\neditor fk fake 99\n";

/* The host's longest script line (kMaxLineLength of the script runner). */
const size_t zor_max_line = 65536;

/* ------------------------------------------------------------------------
** Script errors: line number, non-zero exit, nothing after the error runs
*/

struct Error_Case {
    const char *name;
    std::string script;
    std::string err; /* expected part of standard error */
};

void PrintTo(const Error_Case &c, std::ostream *os) { *os << c.name; }

class ZorScriptError : public ZorRun, public ::testing::WithParamInterface<Error_Case> {};

TEST_P(ZorScriptError, NamesTheLineAndStops) {
    const Error_Case &c = GetParam();
    Result r = run(c.script + "\necho not reached\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZorScriptError,
    ::testing::Values(
        Error_Case{"unknown_function", std::string(kFake) + "# a comment\n\ncall fk_cover_nothing",
                   "t.zor:5: unknown function \"fk_cover_nothing\""},
        Error_Case{"near_miss_of_a_function", std::string(kFake) + "call fk_cover_helo",
                   "t.zor:3: unknown function \"fk_cover_helo\" (did you mean \"fk_cover_hello\"?)"},
        Error_Case{"near_miss_of_a_dialog",
                   std::string(kFake) + "open fake\ncall fk_cover_settings\nbutton \"Fake Setings\" b_ok",
                   "t.zor:5: no open dialog \"Fake Setings\" (did you mean \"Fake Settings\"?); open "
                   "dialogs: \"Fake Settings\""},
        Error_Case{"no_dialog_open", "check \"Fake Settings\" c_snap on",
                   "t.zor:1: no open dialog \"Fake Settings\"; no dialog is open"},
        Error_Case{"near_miss_of_a_check_box",
                   std::string(kFake) + "open fake\ncall fk_cover_settings\n"
                                        "check \"Fake Settings\" c_snp on",
                   "t.zor:5: no check box \"c_snp\" in \"Fake Settings\" (did you mean "
                   "\"c_snap\"?); its check boxes: \"c_snap\""},
        Error_Case{"svg_without_a_window", "svg pic.svg", "t.zor:1: no editor window is open to draw"},
        Error_Case{"svg_of_no_hard_copy", "svg pic.svg hardcopy",
                   "t.zor:1: no graphic print was made (the hard copy is drawn by Print Graphic)"},
        Error_Case{"model_dirs_of_no_folder", "model_dirs . missing",
                   "t.zor:1: no folder \"missing\""},
        Error_Case{"model_dirs_of_a_file", "model_dirs t.zor", "t.zor:1: no folder \"t.zor\""},
        Error_Case{"bad_command", "echo one\nopne fake", "t.zor:2: unknown command \"opne\""},
        Error_Case{"too_few_arguments", "click 10",
                   "t.zor:1: \"click\" takes 2 to 4 arguments, got 1; usage: click X Y [MODIFIERS]"},
        Error_Case{"too_many_arguments", "close now",
                   "t.zor:1: \"close\" takes 0 arguments, got 1"},
        Error_Case{"not_a_number", "click ten 10", "t.zor:1: a coordinate must be a whole number"},
        Error_Case{"bad_modifier", "press 1 2 shift", "t.zor:1: unknown modifier \"shift\""},
        Error_Case{"unterminated_quote", "echo \"open", "t.zor:1: unterminated quoted text"},
        Error_Case{"missing_library", "load no_such_library", "t.zor:1: cannot load library"},
        Error_Case{"empty_library_name", "load \"\"", "t.zor:1: no library named"},
        Error_Case{"nul_inside_a_number",
                   std::string("echo ok\nclick 12\0"
                               "3 4",
                               18),
                   "t.zor:2: a NUL byte in column 9"},
        Error_Case{"nul_inside_a_quoted_word", std::string("field \"D\" f \"a\0b\"", 17),
                   "t.zor:1: a NUL byte in column 15"},
        Error_Case{"unknown_editor", "open nowhere", "t.zor:1: unknown editor \"nowhere\""},
        Error_Case{"close_without_environment", "close", "t.zor:1: no environment is open"},
        Error_Case{"no_such_dialog", "button \"Nothing\" b_ok",
                   "t.zor:1: no open dialog \"Nothing\""},
        Error_Case{"bad_preference", "pref no_snap maybe",
                   "t.zor:1: bad value \"maybe\" for preference \"no_snap\""},
        Error_Case{"verify_without_environment", "verify Model Full",
                   "t.zor:1: no environment is open"},
        Error_Case{"verify_unregistered_element", std::string(kFake) + "open fake\nverify Model Full",
                   "t.zor:4: no verification element \"Model\" is registered for \"fake 1\""},
        Error_Case{"verify_x_without_y", "verify \"Module ->\" Full 10",
                   "t.zor:1: \"verify\" takes a point as X and Y, got X only"},
        Error_Case{"verify_too_few_arguments", "verify Model",
                   "t.zor:1: \"verify\" takes 2 to 4 arguments, got 1"},
        Error_Case{"packet_without_environment", "packet 1", "t.zor:1: no environment is open"},
        Error_Case{"packet_to_an_editor_without_packets",
                   std::string(kFake) + "open fake\npacket 0x2000000",
                   "t.zor:4: the fake editor takes no command packets"},
        Error_Case{"packet_code_not_a_number", std::string(kFake) + "open fake\npacket 12z",
                   "t.zor:4: \"12z\" is not a command code"},
        Error_Case{"import_auto_of_another_import", "import_auto routes",
                   "t.zor:1: \"import_auto\" takes topology or traffic, not \"routes\""},
        Error_Case{"import_auto_without_a_project", "import_auto topology",
                   "t.zor:1: \"import_auto\" imports into the current scenario: open a project "
                   "first"},
        Error_Case{"clock_not_a_number", "clock soon",
                   "t.zor:1: \"clock\" takes whole seconds of 0 or more, not \"soon\""},
        Error_Case{"clock_before_the_epoch", "clock -1",
                   "t.zor:1: \"clock\" takes whole seconds of 0 or more, not \"-1\""},
        Error_Case{"clock_step_not_a_number", "clock 10 1s",
                   "t.zor:1: \"clock\" takes whole seconds of 0 or more, not \"1s\""},
        Error_Case{"clock_system_with_a_step", "clock system 1",
                   "t.zor:1: \"clock system\" takes nothing more"},
        /* call runs only what a header declares, as it declares it. */
        Error_Case{"call_of_an_undeclared_function", std::string(kFake) + "open fake\ncall fk_undeclared",
                   "t.zor:4: no header declares \"fk_undeclared\": call runs only the functions "
                   "whose declaration it has read"},
        Error_Case{"call_of_a_stand_in_taking_arguments", "load tavro\ncall ex_model_disk_store",
                   "t.zor:2: \"ex_model_disk_store\" takes arguments or gives a result (its header "
                   "declares it with 2 arguments)"},
        /* Nothing fails quietly. */
        Error_Case{"a_question_left_unanswered", std::string(kFake) + "open fake alpha\ncall fk_cover_rename",
                   "t.zor:4: the prompt \"New name\" was left unanswered: queue its answer (prompt TEXT "
                   "or prompt_cancel) before the line that asks"},
        Error_Case{"a_confirmation_left_unanswered",
                   std::string(kFake) + "open fake alpha\ncall fk_cover_change\nconfirm no\nentry quit",
                   "t.zor:6: the confirmation \"Close \"alpha\" without saving?\" was left unanswered"},
        Error_Case{"a_name_the_editor_refused",
                   std::string(kFake) + "open fake\nprompt a/b\nprompt_cancel\ncall fk_cover_name",
                   "t.zor:6: the editor refused \"a/b\" at the prompt \"Name\" (it asks again) (a line "
                   "that shows a refusal begins with expect_refusal)"},
        Error_Case{"a_refusal_expected_where_none_came",
                   std::string(kFake) + "open fake\nprompt fine\nexpect_refusal call fk_cover_name",
                   "t.zor:5: expect_refusal: the editor refused nothing on this line"},
        Error_Case{"a_near_miss_of_an_editor_kind", std::string(kFake) + "open fak",
                   "t.zor:3: unknown editor \"fak\" (did you mean \"fake\"?); the editors: \"network\", "},
        Error_Case{"a_project_that_is_not_there", "model_dirs .\nopen project nowhere",
                   "t.zor:2: no project \"nowhere\" (nowhere.prj) in the model directories \".\": \"open project\" without a name makes a new one"},
        Error_Case{"help_of_no_command", "help clik",
                   "t.zor:1: no command \"clik\" (did you mean \"click\" or \"clock\"?) (help lists them)"},
        Error_Case{"expect_refusal_of_itself", "expect_refusal expect_refusal echo",
                   "t.zor:1: expect_refusal takes a command other than itself"},
        Error_Case{"packet_code_beyond_an_int",
                   std::string(kFake) + "open fake\npacket 0x100000000",
                   "t.zor:4: \"0x100000000\" is not a command code"}),
    [](const auto &info) { return std::string(info.param.name); });

/* A tree path's names: a '/' inside a name is written "\\/". */
TEST(ZorTreePath, ASlashInsideANameIsWrittenEscaped) {
    using V = std::vector<std::string>;
    EXPECT_EQ(hux::driver::tree_path_names("top/Node Statistics/throughput (bits\\/sec)"),
              (V{"top", "Node Statistics", "throughput (bits/sec)"}));
    EXPECT_EQ(hux::driver::tree_path_names("top/10.1.0.0\\/16"), (V{"top", "10.1.0.0/16"}));
    EXPECT_EQ(hux::driver::tree_path_names("a\\b/c"), (V{"a\\b", "c"}));
    EXPECT_EQ(hux::driver::tree_path_names("root"), (V{"root"}));
}

/* The nearest names: a slip of a letter or two (a third of the word), a
** name that holds the word, and nothing for a word far from every name. */
TEST(ZorNames, NearestNamesAreSlipsOrHoldTheWord) {
    const std::vector<std::string> names = {"f_number", "f_x", "f_y", "f_radius",
                                            "nt_cover_save_as", "nt_cover_save"};
    struct Case {
        std::string word;
        std::vector<std::string> near;
    } const cases[] = {
        {"f_numbr", {"f_number"}},                 /* one letter away */
        {"F_NUMBER", {"f_number"}},                /* case does not count */
        {"f_nmbr", {"f_number"}},                  /* two letters: within a third of 6 */
        {"f_nbr", {}},                             /* three from any, past a third of 5 */
        {"save", {"nt_cover_save", "nt_cover_save_as"}}, /* held by both */
        {"nt_cover_save_az", {"nt_cover_save_as", "nt_cover_save"}}, /* a slip, and held */
        {"p_topology", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(zor::names::nearest(names, c.word), c.near) << c.word;
    EXPECT_TRUE(zor::names::nearest({}, "x").empty());
    EXPECT_EQ(zor::names::did_you_mean(names, "f_numbr"), " (did you mean \"f_number\"?)");
    EXPECT_EQ(zor::names::did_you_mean(names, "p_topology"), "");
    EXPECT_EQ(zor::names::quoted_list({"a", "b", "c"}, 2), "\"a\", \"b\", …");
}

/* Checking a script finds the errors of its words and argument counts, as
** the run reports them, and runs nothing: a line the run would refuse only
** when it runs (a missing library, a bad number) passes. */
TEST(ZorScriptCheck, FindsWordAndCountErrorsWithoutRunning) {
    struct Case {
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"load no_such_library\nclick ten 10\nclose\n# a comment\n", 0, ""},
        {"echo one\n\nopne fake\necho two\n", 1,
         "s:3: unknown command \"opne\" (did you mean \"open\"?)\n"},
        {"click 10", 1, "s:1: \"click\" takes 2 to 4 arguments, got 1; usage: click X Y [MODIFIERS]\n"},
        {"expect_refusal click 10", 1,
         "s:1: \"click\" takes 2 to 4 arguments, got 1; usage: click X Y [MODIFIERS]\n"},
        {"echo \"open", 1, "s:1: unterminated quoted text\n"},
        {"echo\n" + std::string(zor::script::kMaxLineLength + 1, 'x'), 2,
         "s:2: line longer than 65536 characters\n"},
    };
    for (const Case &c : cases) {
        std::istringstream in(c.script);
        std::ostringstream err;
        EXPECT_EQ(zor::script::check(in, "s", err), c.status) << c.script;
        EXPECT_EQ(err.str(), c.err) << c.script;
    }
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_EQ(KelX_Error_Count(), 0); /* the library was not loaded */
}

/* ------------------------------------------------------------------------
** What the user sees
*/

/* Each error print shows its package and severity; "?" stands for a print
** that names no package.  The bell shows in its place among the other
** events, with the count it was rung with. */
TEST_F(ZorRun, MessagesErrorPrintsAndTheBellPrintAsTheyHappen) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "call fk_cover_hello\n"
                                        "echo between\n"
                                        "call fk_cover_fault\n"
                                        "call fk_cover_faults\n"
                                        "call fk_cover_refuse\n"
                                        "call fk_cover_all_fine\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "message: hello from | alpha\n"
              "between\n"
              "error: fk (severity 2): fk_cover_fault: | something went wrong\n"
              "error: fk_store (severity 3): fk_cover_faults: | disk full | model not written\n"
              "error: ? (severity 1): note only\n"
              "bell: 1\n"
              "message: Operation canceled.\n"
              "bell: 0\n");
}

TEST_F(ZorRun, EnvironmentsOpenInstallAndClose) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "open fake beta\n"
                                        "install 1\n"
                                        "envs\n"
                                        "close\n"
                                        "envs\n"
                                        "entry quit_check\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "env 1: fake \"alpha\" type 99 (current)\n"
                     "env 2: fake \"beta\" type 99\n"
                     "env 2: fake \"beta\" type 99 (current)\n"
                     "quit_check: 1\n");
}

/* The project kind's own shapes: the init takes the environment, a model
** opens through pj_tool_open and a new one through pj_tool_new, the quit
** check is pj_tool_saved_is, save, backup and unlock take the environment
** (a close unlocks before it frees); its window has a menu bar, and the session log prints as comments. */
TEST_F(ZorRun, TheProjectKindHasItsOwnShapesAndAMenuBar) {
    /* The project is there: one that is not is refused before its editor
    ** is asked (ZorScriptError's a_project_that_is_not_there). */
    std::ofstream(dir_ + "/campus.prj") << "";
    Result r = run("editor pj_tool project 5 zor_fake_project\n"
                   "open project campus\n"
                   "envs\n"
                   "entry quit_check\n"
                   "entry save\n"
                   "entry save other\n"
                   "entry backup\n"
                   "entry unlock\n"
                   "menubar Scenarios\n"
                   "menubar Scenarios b\n"
                   "menubar Scenarios a 2\n"
                   "close\n"
                   "open project\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "message: init with the installed environment\n"
                     "# log: STARTED OPENING PROJECT: campus\n"
                     "# log: \tFOR A TEST\n"
                     "message: open campus\n"
                     "env 1: project \"campus-a\" type 5 (current)\n"
                     "quit_check: 1\n"
                     "message: save campus\n"
                     "save: 1\n"
                     "message: save campus as other\n"
                     "save: 1\n"
                     "message: backup campus\n"
                     "message: unlock campus\n"
                     "menubar Scenarios: a | b | a\n"
                     "message: chose scenario b\n"
                     "message: chose scenario a\n"
                     "message: unlock campus\n" /* the close gives the locks up first */
                     "message: init with the installed environment\n"
                     "message: new project\n");
    struct Bad {
        const char *script, *err;
    } bad[] = {
        {"open project campus\nmenubar Windows\n",
         "the menu bar has no header \"Windows\" (File, Edit, Scenarios, Topology, Simulation, Results, Help)"},
        {"open project campus\nmenubar Scenarios c\n", "the header \"Scenarios\" has no item \"c\""},
        {"open project campus\nmenubar Scenarios b 2\n",
         "the header \"Scenarios\" has no item \"b\" 2 times"},
        {"open project campus\nentry backup x\n", "only \"save\" takes a name"},
    };
    for (const Bad &b : bad) {
        Result e = run(std::string("editor pj_tool project 5 zor_fake_project\n") + b.script);
        EXPECT_EQ(e.status, 1) << b.script;
        EXPECT_NE(e.err.find(b.err), std::string::npos) << e.err;
    }
}

TEST_F(ZorRun, QueuedAnswerReachesTheQuitConfirmation) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "call fk_cover_change\n"
                                        "confirm no\n"
                                        "confirm yes\n"
                                        "entry quit\n"
                                        "envs\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("confirm: Save changes to \"alpha\"? -> no"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("confirm: Close \"alpha\" without saving? -> yes"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("env 1"), std::string::npos) << r.out;
}

TEST_F(ZorRun, DialogsAndPromptsAreDriven) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "call fk_cover_settings\n"
                                        "dialogs\n"
                                        "field \"Fake Settings\" f_name \"ring 1\"\n"
                                        "check \"Fake Settings\" c_snap on\n"
                                        "button \"Fake Settings\" b_ok\n"
                                        "dialogs\n"
                                        "prompt hub\n"
                                        "call fk_cover_rename\n"
                                        "call fk_cover_rename\n");
    /* The second prompt finds no answer: it takes its default, cancel,
    ** and the script stops at the line that asked. */
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "dialog opened: Fake Settings\n"
                     "dialog: Fake Settings\n"
                     "message: ring 1 | snap on\n"
                     "prompt: New name [alpha] -> hub\n"
                     "message: hub\n"
                     "prompt: New name [alpha] -> unanswered\n"
                     "message: rename canceled\n");
    EXPECT_NE(r.err.find("t.zor:12: the prompt \"New name\" was left unanswered"), std::string::npos)
        << r.err;
}

/* An answer that no question took by the end of the script stops it, at
** the line that queued it, after every line has run; answers taken in
** turn by their questions leave nothing behind. */
TEST_F(ZorRun, AnAnswerNothingUsedStopsTheScriptAtItsLine) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "prompt hub\n"
                                        "file copy\n"
                                        "call fk_cover_rename\n"
                                        "echo after\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("after\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("t.zor:5: the answer \"file copy\" was never used: no question took it by "
                         "the end of the script"),
              std::string::npos)
        << r.err;
    r = run(std::string(kFake) + "open fake alpha\n"
                                 "confirm yes\n"
                                 "prompt one\n"
                                 "prompt two\n"
                                 "call fk_cover_rename\n"
                                 "call fk_cover_change\n"
                                 "call fk_cover_rename\n"
                                 "entry quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

/* A line that shows a refusal says so: the editor refuses, the refusal is
** printed, and the asking again takes the next answer. */
TEST_F(ZorRun, ExpectRefusalGoesOnAndPrintsTheRefusal) {
    Result r = run(std::string(kFake) + "open fake\n"
                                        "prompt a/b\n"
                                        "prompt ab\n"
                                        "expect_refusal call fk_cover_name\n"
                                        "echo after\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "prompt: Name [] -> a/b\n"
                     "message: a name must not hold '/'\n"
                     "prompt: Name [] -> ab\n"
                     "message: named ab\n"
                     "refused: prompt: Name -> a/b\n"
                     "after\n");
}

/* help lists every command, one line each, and gives one command's
** synopsis and an example; zor --help says where the language is. */
TEST_F(ZorRun, HelpListsTheCommandsAndGivesASynopsis) {
    Result r = run("help\nhelp click\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string listed = "\n" + r.out;
    for (const std::string &name : zor::script::command_names())
        EXPECT_NE(listed.find("\n" + name + " "), std::string::npos) << name;
    EXPECT_NE(r.out.find("usage: click X Y [MODIFIERS]\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("example: click "), std::string::npos) << r.out;
    r = run_args("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("docs/zor-script.md"), std::string::npos) << r.out;
}

/* A library of the script's folder is "@NAME", and one named by a path
** holding '/' is found from the current folder. */
TEST_F(ZorRun, LibrariesOfTheScriptsFolderAndOfTheCurrentOne) {
    namespace fs = std::filesystem;
    fs::create_directory(dir_ + "/scripts");
    fs::copy_file(NME_BINARY_DIR "/lib/libzor_fake_editor.so", dir_ + "/scripts/libmine.so");
    std::ofstream(dir_ + "/scripts/s.zor") << "load @mine\neditor fk fake 99\nopen fake\ncall fk_cover_hello\n";
    Result r = run_args("run scripts/s.zor");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("message: hello"), std::string::npos) << r.out;
    r = run("load ./scripts/libmine.so\neditor fk fake 99\nopen fake\ncall fk_cover_hello\n");
    EXPECT_EQ(r.status, 0) << r.err;
    r = run("load @nothere\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.zor:1: cannot load library \"" + dir_ + "/libnothere.so\""), std::string::npos)
        << r.err;
}

/* The focus moves from control to control; only a field left runs its
** focus-change procedure, after the focus has gone. */
TEST_F(ZorRun, FocusMovesAndTheFieldLeftRunsItsProcedure) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "call fk_cover_range\n"
                                        "focus \"Fake Range\" f_from\n"
                                        "focus \"Fake Range\" f_from\n"
                                        "focus \"Fake Range\" f_to\n"
                                        "focus \"Fake Range\" b_ok\n"
                                        "focus \"Fake Range\" f_from\n"
                                        "focus \"Fake Range\" f_till\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "dialog opened: Fake Range\n"
                     "message: left f_from holding 0; focus on f_to\n"
                     "message: left f_to holding 10; focus on b_ok\n");
    EXPECT_NE(r.err.find("t.zor:10: no control \"f_till\" in \"Fake Range\"; its controls: \"f_from\", \"f_to\", \"b_ok\""),
              std::string::npos)
        << r.err;
}

/* A prompt shows the text it proposes before its answer; one that proposes
** nothing shows empty brackets, whatever the answer. */
TEST_F(ZorRun, PromptShowsItsProposalBeforeTheAnswer) {
    Result r = run(std::string(kFake) + "open fake \"ring [1]\"\n"
                                        "prompt \"\"\n"
                                        "call fk_cover_rename\n"
                                        "prompt_cancel\n"
                                        "call fk_cover_ask\n"
                                        "prompt 4\n"
                                        "call fk_cover_ask\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "prompt: New name [ring [1]] -> \n"
                     "message: \n"
                     "prompt: Division [] -> cancel\n"
                     "message: rename canceled\n"
                     "prompt: Division [] -> 4\n"
                     "message: 4\n");
}

TEST_F(ZorRun, CanvasActionsReachTheEditor) {
    Result r = run(std::string(kFake) + "open fake alpha\n"
                                        "press 12 34\n"
                                        "press 5 6 toggle extend\n"
                                        "call fk_cover_path\n"
                                        "path_click 10 10\n"
                                        "path_click 50 10\n"
                                        "path_complete 90 40\n"
                                        "call fk_cover_path\n"
                                        "path_click 10 10\n"
                                        "path_abort\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "message: press 12,34 state 0x0\n"
                     "message: press 5,6 state 0x30000\n"
                     "message: path of 3 points\n"
                     "message: path aborted\n");
}

/* The kind's table binds canvas events to the editor's functions by name
** when an environment opens; an unbound event reaches nothing. */
TEST_F(ZorRun, CanvasTableBindsEventsOfNewWindows) {
    Result r = run(std::string(kFake) + "canvas fake double_click fk_canvas_double_click\n"
                                        "canvas fake middle_click fk_canvas_middle_click\n"
                                        "canvas fake redraw fk_canvas_redraw\n"
                                        "canvas fake right_click fk_no_such_function\n"
                                        "canvas fake redraw\n"
                                        "canvas nt press\n"
                                        "open fake one\n"
                                        "double_click 7 8\n"
                                        "middle_click 7 8\n"
                                        "right_click 7 8\n"
                                        "call fk_cover_reset\n"
                                        "display\n"
                                        "canvas fake double_click \"\"\n"
                                        "open fake two\n"
                                        "double_click 1 1\n"
                                        "install 1\n"
                                        "double_click 3 4\n"
                                        "canvas fake wiggle fk_canvas_redraw\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "canvas fake redraw = fk_canvas_redraw\n"
                     "canvas nt press = nt_obj_select\n"
                     "message: double click 7,8 in one\n"
                     "message: middle click with its environment\n"
                     "figure: box 1,2 3,4 color 1\n"
                     "message: double click 3,4 in one\n");
    EXPECT_NE(r.err.find(":20: unknown canvas event \"wiggle\""), std::string::npos) << r.err;
}

TEST_F(ZorRun, PreferencesSetAndPrint) {
    Result r = run("pref no_snap 1\npref ZorE_No_Snap\npref doc_header_1 \"Acme "
                   "\\\"Labs\\\"\"\npref doc_header_1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "pref ZorE_No_Snap = true\npref doc_header_1 = Acme \"Labs\"\n");
}

/* A value starting with "@" names a path in the script's folder; the host
** makes the administration directory's tmp folder at its start. */
TEST_F(ZorRun, PreferencePathsLieInTheScriptsFolderAndTmpIsMade) {
    Result r = run("pref spreadsheet_prog @tools/sheet.sh\npref spreadsheet_prog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "pref spreadsheet_prog = " + dir_ + "/tools/sheet.sh\n");
    struct stat info;
    EXPECT_TRUE(stat((dir_ + "/tmp").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

/* Without KEL_ADMIN_DIR the administration directory is the user's own
** folder in the home folder, made readable by the user alone, never the
** shared temporary folder. */
TEST_F(ZorRun, AdministrationDirectoryDefaultsToAPrivateFolderAtHome) {
    std::string home = dir_ + "/home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    std::ofstream(dir_ + "/t.zor") << "pref spreadsheet_prog\n";
    std::string cmd = "cd '" + dir_ + "' && env -u KEL_ADMIN_DIR HOME='" + home + "' '" NME_BINARY_DIR
                      "/bin/zor' run t.zor >out 2>err";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir_ + "/err");
    for (const char *sub : {"/.zor_admin", "/.zor_admin/tmp"}) {
        struct stat info;
        ASSERT_EQ(stat((home + sub).c_str(), &info), 0) << sub;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << sub;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << sub;
    }
}

/* The commands of menus with submenus, the palette and edit areas refuse
** what is not open, and say so. */
TEST_F(ZorRun, MenuPaletteAndAreaCommandsRefuseWhatIsNotOpen) {
    struct Case {
        const char *line, *error;
    };
    for (const Case &c : {Case{"menu \"X Grid\" Dashed", "no open menu has the entry \"X Grid\" > \"Dashed\" to choose"},
                          Case{"menu_entries \"X Grid\"", "the open menu has no such submenu"},
                          Case{"menu_entries", "no menu is open"},
                          Case{"palette 3", "no colour palette is open"},
                          Case{"palette 64", "a colour"}}) {
        SCOPED_TRACE(c.line);
        Result r = run(std::string(c.line) + "\n");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

TEST_F(ZorRun, DisplayListAndSvgOfAWindow) {
    Result r =
        run(std::string(kFake) + "open fake alpha\ncall fk_cover_box\ndisplay 1\nsvg pic.svg 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("figure: box"), std::string::npos) << r.out;
    std::string svg = slurp(dir_ + "/pic.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<rect"), std::string::npos) << svg;
    EXPECT_NE(svg.find("viewBox=\"0 0 "), std::string::npos) << svg;
    /* Framed to what is drawn: the box from 10,20 to 50,40 with its margin. */
    r = run(std::string(kFake) + "open fake alpha\ncall fk_cover_box\nsvg_fit fit.svg\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string fitted = slurp(dir_ + "/fit.svg");
    EXPECT_NE(fitted.find("width=\"72\" height=\"52\" viewBox=\"-6 4 72 52\""),
              std::string::npos)
        << fitted;
}

/* A dialog made only of controls pictures them as they stand: the field's
** text as typed, the check box ticked, the button's label in its frame. */
TEST_F(ZorRun, SvgOfADialogShowsItsControls) {
    Result r = run(std::string(kFake) + "open fake alpha\ncall fk_cover_settings\n"
                                        "field \"Fake Settings\" f_name \"ring 1\"\n"
                                        "check \"Fake Settings\" c_snap on\n"
                                        "svg set.svg \"Fake Settings\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string svg = slurp(dir_ + "/set.svg");
    /* The dialog's size and its title bar above. */
    EXPECT_NE(svg.find("width=\"300\" height=\"140\" viewBox=\"0 -20 300 140\""), std::string::npos) << svg;
    for (const char *part : {">Fake Settings</text>", ">ring 1</text>", ">Snap</text>", ">OK</text>",
                             "<rect x=\"10\" y=\"10\" width=\"280\" height=\"20\" fill=\"none\"",
                             "<rect x=\"200\" y=\"80\" width=\"90\" height=\"30\" fill=\"none\"",
                             "points=\"12,50 15,54 20,46\""})
        EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
    EXPECT_EQ(svg.find(">node_0</text>"), std::string::npos) << svg; // what it held before
}

TEST_F(ZorRun, ListsTheModelsOfAKind) {
    std::system(("mkdir '" + dir_ + "/models' && touch '" + dir_ + "/models/beta.nt.m' '" + dir_ +
                 "/models/alpha.nt.m' '" + dir_ + "/models/gamma.nd.m'")
                    .c_str());
    Result r = run("model_dirs models\nmodels 4\nmodels 6\nmodels 1000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "model: alpha\nmodel: beta\nmodel: gamma\n");
    EXPECT_NE(r.err.find("t.zor:4: unknown typed-file kind 1000"), std::string::npos) << r.err;
}

TEST_F(ZorRun, ReadsStandardInput) {
    Result r = run("echo from \"standard input\"\nbogus\n", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "from standard input\n");
    EXPECT_NE(r.err.find("<stdin>:2: unknown command \"bogus\""), std::string::npos) << r.err;
}

TEST_F(ZorRun, CommandLineErrors) {
    EXPECT_EQ(run_args("run").status, 2);
    EXPECT_EQ(run_args("walk x").status, 2);
    Result r = run_args("run no_such_script.zor");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read script"), std::string::npos);
}

/* A script that cannot be read is refused with status 2 and says why: a
** folder, a file whose reading fails, a line longer than the limit (a file
** of no line ends among them).  What ran before the bad line stays done;
** nothing after it runs. */
TEST_F(ZorRun, UnreadableScriptsGiveStatusTwo) {
    struct Case {
        const char *what;
        std::string args;
        std::string err;
    };
    std::string too_long = "echo first\necho " + std::string(65536 - 5, 'x') + "y\necho after\n";
    std::ofstream(dir_ + "/long.zor") << too_long;
    const Case cases[] = {
        {"folder", "run '" + dir_ + "'",
         "zor: cannot read script \"" + dir_ + "\": it is a directory"},
        {"folder, relative", "run .", "zor: cannot read script \".\": it is a directory"},
        {"read error", "run /proc/self/mem", "/proc/self/mem:1: cannot read the script"},
        {"no line ends", "run /dev/zero", "/dev/zero:1: line longer than 65536 characters"},
        {"one long line", "run long.zor", "long.zor:2: line longer than 65536 characters"},
    };
    for (const Case &c : cases) {
        Result r = run_args(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out.find("after"), std::string::npos) << c.what;
    }
    EXPECT_EQ(run_args("run long.zor").out, "first\n");
}

/* The peak resident memory of a running process, in kilobytes (its own,
** from its start: a fork's copy of the test does not count). */
long peak_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

/* A long run of refused reads keeps the host's memory flat: what it has
** printed, the toolkit and the OS layer forget.  The host reads the script
** from a pipe; its peak is taken after the first 20,000 refusals and after
** 200,000 more (each print kept would cost about a hundred bytes: 40 MB
** here).  The sanitizer's quarantine of freed blocks is kept small, so
** that it does not stand for memory kept. */
TEST_F(ZorRun, LongRunOfRefusalsKeepsMemoryFlat) {
    int to_host[2];
    ASSERT_EQ(pipe(to_host), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(to_host[0], 0);
        close(to_host[0]);
        close(to_host[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const char *asan = std::getenv("ASAN_OPTIONS");
        std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=1";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        execl(NME_BINARY_DIR "/bin/zor", "zor", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(to_host[0]);
    auto feed = [&](const std::string &text) {
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(to_host[1], text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
    std::string refusals;
    for (int i = 0; i < 10000; i++) refusals += "call fk_cover_faults\n"; /* two prints each */
    ASSERT_TRUE(feed(std::string(kFake) + "open fake alpha\n" + refusals));
    long first = peak_kb(pid);
    bool fed = true;
    for (int round = 0; round < 10 && fed; round++) fed = feed(refusals);
    long last = peak_kb(pid);
    close(to_host[1]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    ASSERT_TRUE(fed);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    ASSERT_GT(first, 0);
    EXPECT_LT(last - first, 8 * 1024) << "from " << first << " KB";
}

/* A line of exactly the limit runs. */
TEST_F(ZorRun, LineOfTheLimitRuns) {
    std::string word(zor_max_line - 5, 'w');
    Result r = run("echo " + word + "\necho done\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, word + "\ndone\n");
}

/* A preference value is shown whole however long it is. */
TEST_F(ZorRun, LongPreferenceValuesReadBackWhole) {
    for (size_t n : {4095, 4096, 4097, 60000}) {
        std::string value(n, 'v');
        Result r = run("pref doc_header_2 " + value + "\npref doc_header_2\n");
        EXPECT_EQ(r.status, 0) << n << ": " << r.err;
        EXPECT_EQ(r.out, "pref doc_header_2 = " + value + "\n") << n;
    }
}

/* "@" model directories lie in the script's folder, not in the folder the
** host runs in. */
TEST_F(ZorRun, ModelDirsRelativeToTheScript) {
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "/sub/models' && echo '{}' > '" + dir_ +
                           "/sub/models/alpha.nt.m' && echo '{}' > '" + dir_ + "/sub/beta.nt.m'")
                              .c_str()),
              0);
    std::ofstream(dir_ + "/sub/t.zor")
        << "model_dirs . @models\nmodels 4\nmodel_dirs @/models\nmodels 4\n"
           "model_dirs @\nmodels 4\n";
    Result r = run_args("run sub/t.zor");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "model: alpha\nmodel: alpha\nmodel: beta\n");
}

TEST_F(ZorRun, BundledExampleRuns) {
    Result r = run_args("run '" NME_SOURCE_DIR "/examples/demo.zor'");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    for (const char *line : {"env 1: network \"campus\" type 4\n", "function: nt_cover_save_as\n",
                             "tooltip: name: west\n", "dialog opened: (west) Attributes\n",
                             "confirm: Close \"campus\" without saving? -> yes\n",
                             "env 2: network \"unnamed\" type 4 (current)\n",
                             "pref no_snap = true\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

} /* namespace */

namespace {

/* The vector reader of filter runs takes regular files only, judges each
** line before it is held whole, and refuses a NUL byte: a folder, a FIFO
** and a device are refused at once, and a file of no line ends (a 2 GB
** file of NULs took seconds and gigabytes) at its first line. */
TEST(VectorRead, RefusesWhatIsNoVectorFileBeforeReadingIt) {
    tk::Temp_Dir dir("vector_read");
    std::string fifo = dir.file("pipe.vec");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); /* no writer: an open that waits never ends */
    auto put = [&](const char *name, const std::string &text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    };
    std::string comment = "# " + std::string(65536 - 2, 'c');
    struct Case {
        const char *what;
        std::string path;
        int points;      /* -1: refused */
        std::string why; /* the refusal, after the path */
    } cases[] = {
        {"a folder", dir.path(), -1, "\" is not a regular file"},
        {"a FIFO", fifo, -1, "\" is not a regular file"},
        {"a device", "/dev/zero", -1, "\" is not a regular file"},
        {"a NUL byte", put("nul.vec", std::string("0 1\n1 2\n\0\0\0", 11)), -1, ":3: a NUL byte"},
        {"a line of the longest length", put("long.vec", "0 1\n" + comment + "\n1 2\n"), 2, ""},
        {"a line one longer", put("longer.vec", "0 1\n" + comment + "c\n1 2\n"), -1,
         ":2: a line longer than 65536 characters"},
        {"a missing file", dir.file("none.vec"), -1, "\": No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        VeT_Vector *v = zor::filter::vector_read(c.path, why);
        if (c.points >= 0) {
            ASSERT_NE(v, nullptr) << why;
            EXPECT_EQ(v->length, c.points);
            Ve_Destroy(v);
            continue;
        }
        EXPECT_EQ(v, nullptr);
        EXPECT_NE(why.find(c.path + c.why), std::string::npos) << why;
    }
}

} // namespace
