// Tests of compiling a process model, the generated code commands and the
// compile errors dialog.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <tuple>

#include "comp.h"
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

// Feeds compiler output to the process editor and checks where each message leads. A test either
// compiles a small model with pr_code_file or pr_model_compile_confirm, or writes messages by hand
// and passes them on through messages(). The fixture points KelE_Env_Admin_Dir at the test's own
// directory, so tmp/cc_err is private to the test. Results are read from the dialog's table
// through rows() and drv::cell_text, and from the records behind it through record(). Cases that
// share one test call drv::reset() first, because dialogs and messages would otherwise add up.
struct Compiling : Process {
    // Initialised when the fixture is constructed, before SetUp replaces the global, so it holds
    // the value that TearDown has to put back.
    const char *saved_admin = KelE_Env_Admin_Dir;
    void SetUp() override {
        Process::SetUp();
        // The global borrows the buffer of dir, so dir must not be changed while a test runs.
        KelE_Env_Admin_Dir = dir.c_str();
    }
    void TearDown() override {
        // Restored before the base teardown, so that the global does not go on pointing into this
        // fixture's string once it is gone.
        KelE_Env_Admin_Dir = saved_admin;
        Process::TearDown();
    }
    std::string err_path() const { return dir + "/tmp/cc_err"; }
    // Opening truncates, so a second write to the same path replaces the first. The stream closes
    // on return, which makes the file complete before the editor reads it.
    void write(const std::string &path, const std::vector<std::string> &lines) {
        std::ofstream out(path);
        for (const std::string &l : lines) out << l << "\n";
    }
    /* Reads the messages as a failed compile does. */
    HuxT_Dbox *messages(const std::vector<std::string> &lines) {
        // The result is ignored on purpose: in a test that calls this more than once the directory
        // exists already and mkdir merely fails.
        mkdir((dir + "/tmp").c_str(), 0700);
        write(err_path(), lines);
        // The display also returns 1 when it falls back to raw pads without a table, so a caller
        // has to check the returned dialog for null. EXPECT is used because ASSERT cannot return
        // from a function that has a value.
        EXPECT_EQ(pr_code_comp_errors_display(err_path().c_str(), 1), 1);
        return drv::dialog("Compile errors and warnings");
    }
    static int rows(HuxT_Dbox *d) {
        return Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "err_table"));
    }
    // The row is not checked against the list, so callers compare rows() with what they expect
    // before they index.
    static PrT_Comp_Err_Record *record(HuxT_Dbox *d, int row) {
        /* the records are the first word of the dialog's state */
        auto *records = *static_cast<KelT_Ll_Desc **>(Hux_Dbox_State_Get(d));
        return static_cast<PrT_Comp_Err_Record *>(records->items[row]);
    }
    // Sets the name directly, without a prompt. A name longer than the field is cut and still
    // terminated.
    void name_model(const char *name) {
        snprintf(m()->name, sizeof m()->name, "%s", name);
    }
    void set_lines(PrT_State *s, const char *attr, const std::vector<std::string> &lines) {
        KelT_Textlist *tl = Kel_Textlist_Create();
        for (const std::string &l : lines) Kel_Textlist_Append(tl, l.c_str());
        obj_attr_set(nullptr, s->attr_obj, attr, 0, tl);
        Kel_Textlist_Destroy(tl);
    }
};

// The enter executive uses the state variable declared in the block, so the two pieces of text
// have to meet in the generated source for this to compile.
TEST_F(Compiling, AModelThatCompilesGivesOneMessageAndOneBell) {
    name_model("good");
    // After C++ escaping the line is int, a tab and \count; with a single backslash.
    Kel_Textlist_Append(m()->sv_area.text, "int\t\\count;");
    PrT_State *s = place(100, 100);
    ASSERT_NE(s, nullptr);
    set_lines(s, "Enter Execs", {"count = count + 1;"});
    drv::reset();
    bind_canvas();
    // The ring count is a running total, so the test compares the difference and not the value.
    int bells = KelX_Ring_Count();
    pr_code_file();
    auto shown = drv::messages();
    // The failure text is built when the size is wrong, which includes an empty list, hence the
    // guard before shown[0].
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "" : drv::message_text(shown[0]));
    EXPECT_EQ(drv::message_text(shown[0]), "Process model object file produced.");
    EXPECT_EQ(KelX_Ring_Count() - bells, 1);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Kel_Tfile_Exists(PRC_MODEL_FILE_KIND, "good"), 1); /* written first */
    EXPECT_EQ(drv::dialog("Compile errors and warnings"), nullptr);
}

// The first call finds no answer waiting and counts as cancelled; the second finds the file name
// queued by drv::answer_file. Kind 8 is the generated C source, so its absence under "unnamed"
// shows that code generation was not reached.
TEST_F(Compiling, AnUnnamedModelIsNamedFirstAndACancelledPromptCompilesNothing) {
    pr_code_file();
    drv::settle();
    EXPECT_EQ(Kel_Tfile_Exists(8, "unnamed"), 0);
    EXPECT_TRUE(drv::messages().empty());
    drv::answer_file("named_now");
    pr_code_file();
    drv::settle();
    EXPECT_STREQ(m()->name, "named_now");
    EXPECT_EQ(Kel_Tfile_Exists(PRC_MODEL_FILE_KIND, "named_now"), 1);
    EXPECT_EQ(last_message(), "Process model object file produced.");
}

// The name has 16 characters, one more than the 15 the linker tells apart. The warning comes first
// and does not stop the compile, so two messages are expected in that order.
TEST_F(Compiling, ALongNameIsWarnedOfThenWrittenAndCompiled) {
    pr_model_compile_confirm("sixteen_chars_xx", nullptr);
    auto shown = drv::messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0][0], "Warning: When binding a simulation, only the first");
    EXPECT_EQ(drv::message_text(shown[1]), "Process model object file produced.");
    EXPECT_EQ(Kel_Tfile_Exists(8, "sixteen_chars_xx"), 1);
}

// The faulty text is the second line of the exit executive. The table counts from 1 and shows "2",
// while the pad's cursor counts from 0 and stands at 1. An enter_exit of 1 marks the exit
// executive, 0 the enter one.
TEST_F(Compiling, AnErrorInAnExitExecutiveOpensThatExecutiveAtTheLine) {
    name_model("bad");
    PrT_State *s = place(100, 100);
    ASSERT_NE(s, nullptr);
    std::string state = name(s);
    set_lines(s, "Exit Execs", {"int fine = 1;", "this is not C;"});
    pr_code_file();
    HuxT_Dbox *d = drv::dialog("Compile errors and warnings");
    ASSERT_NE(d, nullptr) << last_message();
    // At least one row, not exactly one, because compilers differ in how many messages they give
    // for the same bad line.
    ASSERT_GE(rows(d), 1);
    EXPECT_EQ(drv::cell_text(d, "err_table", 0, 1), state);
    EXPECT_EQ(drv::cell_text(d, "err_table", 0, 0), "2");
    EXPECT_EQ(record(d, 0)->enter_exit, 1);
    drv::click_cell(d, "err_table", 0, 0);
    HuxT_Dbox *text = drv::dialog("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Hux_Pad_Dbox_Cursor_Line_Get(text), 1);
    auto *lines = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(drv::control(text, "lines")));
    EXPECT_EQ(tk::lines(lines), (std::vector<std::string>{"int fine = 1;", "this is not C;"}));
    drv::click_cell(d, "err_table", 0, 0); /* raised, not opened twice */
    // Comparing with a std::string compares the characters and not the pointers; each match then
    // adds 1 to the count.
    int texts = 0;
    for (HuxT_Dbox *o : drv::dialogs()) texts += Hux_Dbox_Title_Get(o) == std::string("Text");
    EXPECT_EQ(texts, 1);
}

/* Each layout of compiler messages, and how the first line decides it. */
TEST_F(Compiling, TheFourMessageLayouts) {
    // Expected records are line number, file name and the text after the delimiter that ends the
    // number. For "gen.c:12:5: error: bad thing" that gives 12, "gen.c" and "5: error: bad thing":
    // the column stays in the text. The line "gen.c: In function 'f':" has no number and gives no
    // record.
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::tuple<int, std::string, std::string>> records;
    } cases[] = {
        {{"gen.c: In function 'f':", "gen.c:12:5: error: bad thing"}, {{12, "gen.c", "5: error: bad thing"}}},
        {{"\"gen.c\", line 14: syntax error"}, {{14, "gen.c", " syntax error"}}},
        {{"gen.c(15) : error C1: oops"}, {{15, "gen.c", " oops"}}},
        {{"C:\\src\\gen.c(16): error: bad"}, {{16, "C:\\src\\gen.c", " bad"}}},
        {{"cc: \"gen.c\", line 17: warning: x"}, {{17, "gen.c", " warning: x"}}},
        /* a quoted head without " line " leaves the layout open */
        {{"\"gen.c\", junk: x", "\"gen.c\", line 5: error"}, {{5, "gen.c", " error"}}},
        {{"\"gen.c\", junk: x", "gen.c:7: later"}, {{7, "gen.c", " later"}}},
        /* once decided the layout holds: a line of another one is skipped */
        {{"gen.c:3: first", "\"gen.c\", line 4: other", "gen.c:x: not a number"}, {{3, "gen.c", " first"}}},
    };
    // Closes the dialog of the previous case, which has the same title and could be found in place
    // of the new one.
    for (const Case &c : cases) {
        drv::reset();
        HuxT_Dbox *d = messages(c.lines);
        ASSERT_NE(d, nullptr) << c.lines[0];
        // Must stop here on a mismatch, since the loop below indexes the dialog's records by the
        // expected count.
        ASSERT_EQ(rows(d), (int)c.records.size()) << c.lines[0];
        for (size_t i = 0; i < c.records.size(); i++) {
            EXPECT_EQ(record(d, i)->line_num, std::get<0>(c.records[i])) << c.lines[0];
            EXPECT_EQ(record(d, i)->file_name, std::get<1>(c.records[i])) << c.lines[0];
            EXPECT_EQ(record(d, i)->err_str, std::get<2>(c.records[i])) << c.lines[0];
        }
    }
}

TEST_F(Compiling, OneRecordPerChangeOfLineAndTheTableTitles) {
    HuxT_Dbox *d = messages({"g.c:12: a", "g.c:12: b", "g.c:14: c", "g.c:12: d"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rows(d), 3);
    // Row -1 addresses the column titles. A row past the end, such as 5 below, reads as empty
    // text.
    EXPECT_EQ(drv::cell_text(d, "err_table", -1, 0), "Line");
    EXPECT_EQ(drv::cell_text(d, "err_table", -1, 1), "Block");
    EXPECT_EQ(drv::cell_text(d, "err_table", -1, 2), "Error");
    EXPECT_EQ(drv::cell_text(d, "err_table", 2, 2), " d");
    EXPECT_EQ(drv::cell_text(d, "err_table", 0, 1), "Unknown"); /* g.c cannot be read */
    EXPECT_EQ(drv::cell_text(d, "err_table", 5, 0), "");
    EXPECT_EQ(drv::edit_cell(d, "err_table", 0, 2, "typed"), -1); /* read only */
}

TEST_F(Compiling, NoRecognisedLineOpensTheSourceAtTheFirstErrorLineAndTheMessages) {
    name_model("raw");
    std::string source(400, 'x');
    ASSERT_EQ(Kel_Tfile_Write(8, "raw", source.data(), source.size(), nullptr), 1);
    struct Case {
        std::vector<std::string> lines;
        int source_line;
    } cases[] = {{{"cc: \"x\" fatal trouble", "raw.pr.c:9: error"}, 8}, {{"ld: no input"}, 0}};
    for (const Case &c : cases) {
        drv::reset();
        EXPECT_EQ(messages(c.lines), nullptr);
        auto open = drv::dialogs();
        // The dialogs are listed in the order they were opened: the source first, then the raw
        // messages.
        ASSERT_EQ(open.size(), 2u);
        EXPECT_EQ(Hux_Pad_Dbox_Top_Line_Num_Get(open[0]), c.source_line);
        EXPECT_NE(std::string(Hux_Dbox_Title_Get(open[0])).find("raw.pr.c"), std::string::npos);
        EXPECT_EQ(drv::pad_lines(open[1]), c.lines);
        HuxT_Bbox a, b;
        Hux_Dbox_Bounds_Get(open[0], &a);
        Hux_Dbox_Bounds_Get(open[1], &b);
        EXPECT_EQ(a.x1, 15);
        // The messages stand directly under the source with a gap of 10 and a height of 180. If
        // the source ended at 500, they would run from 510 to 690.
        EXPECT_EQ(b.y1, a.y2 + 10);
        EXPECT_EQ(b.y2, b.y1 + 180);
    }
    drv::reset();
    // A message file that does not exist gives -1, and no dialog may be left behind.
    EXPECT_EQ(pr_code_comp_errors_display((dir + "/none").c_str(), 1), -1);
    EXPECT_TRUE(drv::dialogs().empty());
}

/* An older dialog shows the messages it was opened with, not those of a
** later compile that overwrote the message file. */
TEST_F(Compiling, ShowRawErrorsShowsTheDialogsOwnMessages) {
    HuxT_Dbox *d = messages({"a.c:1: first compile"});
    ASSERT_NE(d, nullptr);
    // Same path, different text, so the pad's content tells whether the dialog kept its own copy
    // or read the file again.
    write(err_path(), {"a.c:2: second compile"});
    ASSERT_TRUE(drv::press_button(d, "show_cc_err"));
    HuxT_Dbox *pad = drv::dialogs().back();
    EXPECT_EQ(drv::pad_lines(pad), std::vector<std::string>{"a.c:1: first compile"});
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_EQ(drv::dialog("Compile errors and warnings"), nullptr);
}

/* The markers of the generated source: where each block begins and the
** line that a record shows. */
TEST_F(Compiling, RecordsAreMappedThroughTheMarkersOfTheSource) {
    name_model("mm");
    // The distance from a marker to offset 0 differs by block: 2 lines for the header block, an
    // executive and the termination block, 4 for the diagnostic block, 6 for state variables, 10
    // for temporary ones. Marker at 6 and message at 12 thus give state variable offset 0. Adding
    // or removing a line here shifts all later expectations.
    std::vector<std::string> src = {
        "prelude",                    // 1
        "/* Header Block */",         // 2
        "",                           // 3: header offset -1
        "hb 0",                       // 4
        "hb 1",                       // 5
        "/* State variable definitions */", // 6
        "", "", "", "", "",           // 7-11
        "sv 0",                       // 12
        "/* Process model interrupt handling procedure */", // 13
        "", "", "", "", "", "", "", "", "", // 14-22
        "tv 0",                       // 23
        "FSM_BLOCK_SWITCH",           // 24
        "FSM_STATE_ENTER (\"idle\")", // 25
        "{",                          // 26
        "enter 0",                    // 27
        "FSM_STATE_EXIT (\"idle\")",  // 28
        "{",                          // 29
        "exit 0",                     // 30
        "mm_diag (void)",             // 31
        "/* Diagnostic Block */",     // 32
        "", "", "",                   // 33-35
        "db 0",                       // 36
        "/* Termination Block */",    // 37
        "",                           // 38
        "tb 0",                       // 39
    };
    write(dir + "/mm.pr.c", src);
    struct Case {
        int line;
        int section, offset, enter_exit;
        const char *block, *shown;
    } cases[] = {{1, 0, 1, 0, "Unknown", "2"},          {3, 1, -1, 0, "Header Block", "0"},
                 {5, 1, 1, 0, "Header Block", "2"},      {12, 2, 0, 0, "State Variables", "1"},
                 {23, 6, 0, 0, "Temp Variables", "1"},   {27, 5, 0, 0, "idle", "1"},
                 {30, 5, 0, 1, "idle", "1"},             {31, 5, 1, 1, "idle", "2"},
                 {36, 7, 0, 1, "Diagnostic Block", "1"}, {39, 8, 0, 1, "Termination Block", "1"}};
    std::vector<std::string> lines;
    // Neighbouring cases have different line numbers, so no two messages merge and row i belongs
    // to cases[i].
    for (const Case &c : cases) lines.push_back(dir + "/mm.pr.c:" + std::to_string(c.line) + ": e");
    HuxT_Dbox *d = messages(lines);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(rows(d), (int)(sizeof cases / sizeof cases[0]));
    for (int i = 0; i < rows(d); i++) {
        EXPECT_EQ(record(d, i)->section, cases[i].section) << cases[i].line;
        EXPECT_EQ(record(d, i)->offset, cases[i].offset) << cases[i].line;
        EXPECT_EQ(record(d, i)->enter_exit, cases[i].enter_exit) << cases[i].line;
        EXPECT_EQ(drv::cell_text(d, "err_table", i, 1), cases[i].block) << cases[i].line;
        EXPECT_EQ(drv::cell_text(d, "err_table", i, 0), cases[i].shown) << cases[i].line;
    }
}

// The first argument is the line counted from 0 and the second the section, numbered as in the
// records: 3 is the function block and 6 the temporary variables.
TEST_F(Compiling, ABlockErrorOpensItsPadAtTheLineAndRaisesAnOpenOne) {
    pr_code_comp_err_goto(3, 3, 0, "");
    HuxT_Dbox *pad = drv::dialog("function block");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(Hux_Pad_Dbox_Cursor_Line_Get(pad), 3);
    EXPECT_EQ(m()->fb_area.visible, 1);
    // Takes the focus away, so that finding it on the pad afterwards proves that the second call
    // raised it.
    drv::focus(nullptr);
    pr_code_comp_err_goto(5, 3, 0, "");
    EXPECT_EQ(Hux_Pad_Dbox_Cursor_Line_Get(pad), 5);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), pad);
    size_t open = drv::dialogs().size();
    pr_code_comp_err_goto(1, 4, 0, "");      /* no block */
    pr_code_comp_err_goto(1, 5, 0, "nobody"); /* no such state */
    EXPECT_EQ(drv::dialogs().size(), open);
    EXPECT_EQ(pr_code_comp_err_area_from_section(6), &m()->tv_area);
    EXPECT_EQ(pr_code_comp_err_area_from_section(0), nullptr);
}

// Kind 65 is the C++ source and kind 8 the C source. With neither there is a message, with the C++
// file alone that one is listed, and once both exist the C file wins.
TEST_F(Compiling, ListCodePrefersTheCSource) {
    name_model("lc");
    pr_list_code();
    EXPECT_EQ(last_message(), "Unable to access generated code file.");
    ASSERT_EQ(Kel_Tfile_Write(65, "lc", "cpp\n", 4, nullptr), 1);
    pr_list_code();
    ASSERT_FALSE(drv::dialogs().empty());
    EXPECT_EQ(drv::pad_lines(drv::dialogs().back()), std::vector<std::string>{"cpp"});
    ASSERT_EQ(Kel_Tfile_Write(8, "lc", "c\n", 2, nullptr), 1);
    pr_list_code();
    EXPECT_EQ(drv::pad_lines(drv::dialogs().back()), std::vector<std::string>{"c"});
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(drv::dialogs().back(), &box);
    EXPECT_EQ(box.x2, HuxE_Epad_Width);
}

// The access source is written to the current directory, so the test moves into its own one for
// the call. Opening the child model list counts as a change and clears both the saved and the
// backed up flag.
TEST_F(Compiling, ModelAccessSourceAndTheChildModelList) {
    name_model("acc");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    pr_bim_code_gen();
    bool written = access((dir + "/acc.bim.c").c_str(), F_OK) == 0;
    // Moves back before the remaining checks: the directory belongs to the whole process, and an
    // ASSERT that returned early would leave later tests in the wrong place.
    ASSERT_EQ(chdir(old), 0);
    EXPECT_TRUE(written);
    auto shown = drv::messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(drv::message_text(shown[0]), "producing BIM source code in file: |     'acc.bim.c'");
    EXPECT_EQ(drv::message_text(shown[1]),
              "producing BIM source code in file: |     'acc.bim.c' | done");
    EXPECT_EQ(m()->saved, 1);
    pr_ref_list_open();
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
}

} // namespace
