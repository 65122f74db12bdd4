/*
** Tests of the host program `zor` and its script runner, run as the user
** runs it: a script file in, exit status, standard output and standard
** error out.
*/
#include <gtest/gtest.h>

#include "kel.h"
#include "zor.h"
#include "zor_script.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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
    void SetUp() override {
        char tmpl[] = "/tmp/zor_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    Result run(const std::string &script, bool stdin_mode = false) {
        std::string file = dir_ + "/t.zor";
        std::ofstream(file) << script;
        return run_args(stdin_mode ? "< '" + file + "'" : "run '" + file + "'");
    }
    Result run_args(const std::string &args) {
        std::string cmd = "cd '" + dir_ + "' && '" NME_BINARY_DIR "/bin/zor' " + args + " >'" + dir_ +
                          "/out' 2>'" + dir_ + "/err'";
        int raw = std::system(cmd.c_str());
        Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ + "/out"), slurp(dir_ + "/err")};
        return r;
    }
    std::string dir_;
};

const char *kFake = "load zor_fake_editor\neditor fk fake 99\n";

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
        Error_Case{"bad_command", "echo one\nopne fake", "t.zor:2: unknown command \"opne\""},
        Error_Case{"too_few_arguments", "click 10", "t.zor:1: \"click\" takes 2 to 4 arguments, got 1"},
        Error_Case{"too_many_arguments", "close now", "t.zor:1: \"close\" takes 0 arguments, got 1"},
        Error_Case{"not_a_number", "click ten 10", "t.zor:1: a coordinate must be a whole number"},
        Error_Case{"bad_modifier", "press 1 2 shift", "t.zor:1: unknown modifier \"shift\""},
        Error_Case{"unterminated_quote", "echo \"open", "t.zor:1: unterminated quoted text"},
        Error_Case{"missing_library", "load no_such_library", "t.zor:1: cannot load library"},
        Error_Case{"unknown_editor", "open nowhere", "t.zor:1: unknown editor \"nowhere\""},
        Error_Case{"close_without_environment", "close", "t.zor:1: no environment is open"},
        Error_Case{"no_such_dialog", "button \"Nothing\" b_ok", "t.zor:1: no open dialog \"Nothing\""},
        Error_Case{"bad_preference", "pref no_snap maybe", "t.zor:1: bad value \"maybe\" for preference \"no_snap\""}),
    [](const auto &info) { return std::string(info.param.name); });

/* Checking a script finds the errors of its words and argument counts, as
** the run reports them, and runs nothing: a line the run would refuse only
** when it runs (a missing library, a bad number) passes. */
TEST(ZorScriptCheck, FindsWordAndCountErrorsWithoutRunning) {
    struct Case {
        const char *script;
        int status;
        const char *err;
    } cases[] = {
        {"load no_such_library\nclick ten 10\nclose\n# a comment\n", 0, ""},
        {"echo one\n\nopne fake\necho two\n", 1, "s:3: unknown command \"opne\"\n"},
        {"click 10", 1, "s:1: \"click\" takes 2 to 4 arguments, got 1\n"},
        {"echo \"open", 1, "s:1: unterminated quoted text\n"},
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

TEST_F(ZorRun, MessagesAndErrorPrintsPrintAsTheyHappen) {
    Result r = run(std::string(kFake) +
                   "open fake alpha\n"
                   "call fk_cover_hello\n"
                   "echo between\n"
                   "call fk_cover_fault\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "message: hello from | alpha\n"
              "between\n"
              "error: fk_cover_fault: | something went wrong\n");
}

TEST_F(ZorRun, EnvironmentsOpenInstallAndClose) {
    Result r = run(std::string(kFake) +
                   "open fake alpha\n"
                   "open fake beta\n"
                   "install 1\n"
                   "envs\n"
                   "close\n"
                   "envs\n"
                   "entry quit_check\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "env 1: fake \"alpha\" type 99 (current)\n"
              "env 2: fake \"beta\" type 99\n"
              "env 2: fake \"beta\" type 99 (current)\n"
              "quit_check: 1\n");
}

TEST_F(ZorRun, QueuedAnswerReachesTheQuitConfirmation) {
    Result r = run(std::string(kFake) +
                   "open fake alpha\n"
                   "call fk_cover_change\n"
                   "confirm no\n"
                   "confirm yes\n"
                   "entry quit\n"
                   "envs\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("confirm: Save changes to \"alpha\"? -> no"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("confirm: Close \"alpha\" without saving? -> yes"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("env 1"), std::string::npos) << r.out;
}

TEST_F(ZorRun, DialogsAndPromptsAreDriven) {
    Result r = run(std::string(kFake) +
                   "open fake alpha\n"
                   "call fk_cover_settings\n"
                   "dialogs\n"
                   "field \"Fake Settings\" f_name \"ring 1\"\n"
                   "check \"Fake Settings\" c_snap on\n"
                   "button \"Fake Settings\" b_ok\n"
                   "dialogs\n"
                   "prompt hub\n"
                   "call fk_cover_rename\n"
                   "call fk_cover_rename\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "dialog: Fake Settings\n"
              "message: ring 1 | snap on\n"
              "prompt: New name -> hub\n"
              "message: hub\n"
              "prompt: New name -> unanswered\n"
              "message: rename canceled\n");
}

TEST_F(ZorRun, CanvasActionsReachTheEditor) {
    Result r = run(std::string(kFake) +
                   "open fake alpha\n"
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
    EXPECT_EQ(r.out,
              "message: press 12,34 state 0x0\n"
              "message: press 5,6 state 0x30000\n"
              "message: path of 3 points\n"
              "message: path aborted\n");
}

/* The kind's table binds canvas events to the editor's functions by name
** when an environment opens; an unbound event reaches nothing. */
TEST_F(ZorRun, CanvasTableBindsEventsOfNewWindows) {
    Result r = run(std::string(kFake) +
                   "canvas fake double_click fk_canvas_double_click\n"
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
    EXPECT_EQ(r.out,
              "canvas fake redraw = fk_canvas_redraw\n"
              "canvas nt press = nt_obj_select\n"
              "message: double click 7,8 in one\n"
              "message: middle click with its environment\n"
              "figure: box 1,2 3,4 color 1\n"
              "message: double click 3,4 in one\n");
    EXPECT_NE(r.err.find(":20: unknown canvas event \"wiggle\""), std::string::npos) << r.err;
}

TEST_F(ZorRun, PreferencesSetAndPrint) {
    Result r = run("pref no_snap 1\npref ZorE_No_Snap\npref doc_header_1 \"Acme \\\"Labs\\\"\"\npref doc_header_1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "pref ZorE_No_Snap = true\npref doc_header_1 = Acme \"Labs\"\n");
}

TEST_F(ZorRun, DisplayListAndSvgOfAWindow) {
    Result r = run(std::string(kFake) + "open fake alpha\ncall fk_cover_box\ndisplay 1\nsvg pic.svg 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("figure: box"), std::string::npos) << r.out;
    std::string svg = slurp(dir_ + "/pic.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<rect"), std::string::npos) << svg;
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

/* "@" model directories lie in the script's folder, not in the folder the
** host runs in. */
TEST_F(ZorRun, ModelDirsRelativeToTheScript) {
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "/sub/models' && echo '{}' > '" + dir_ +
                           "/sub/models/alpha.nt.m' && echo '{}' > '" + dir_ + "/sub/beta.nt.m'")
                              .c_str()),
              0);
    std::ofstream(dir_ + "/sub/t.zor") << "model_dirs . @models\nmodels 4\nmodel_dirs @/models\nmodels 4\n"
                                          "model_dirs @\nmodels 4\n";
    Result r = run_args("run sub/t.zor");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "model: alpha\nmodel: alpha\nmodel: beta\n");
}

TEST_F(ZorRun, BundledExampleRuns) {
    Result r = run_args("run '" NME_SOURCE_DIR "/examples/demo.zor'");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
}

} /* namespace */
