/*
** The export to the diagram program: the dialog and its defaults, the
** template copy, the program's command line, the messages of its start and
** end (with the error file's text), and every failure reported as one
** with nothing started, the runs one at a time with each failure's own
** error text, and a dialog tied to the window that opened it.  The
** program is the stand-in built beside the tests
** (<build>/bin/qz_export_visio, template in <build>/etc).
*/
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;
namespace fs = std::filesystem;

// Each test gets its own admin directory and output folder under dir, and a model named "campus"
// whose file is on disk. An export ends in two steps: pressing export starts the program, and
// Kel_Process_Completions_Run then handles its end. Tests therefore check the last message both
// before and after that call. TearDown undoes the global settings that SetUp and own_system
// change.
struct Visio : tk::Net_Test {
    const char *saved_admin = nullptr;
    std::string admin, out;
    void SetUp() override {
        tk::Net_Test::SetUp();
        saved_admin = KelE_Env_Admin_Dir;
        admin = dir + "/admin";
        out = dir + "/out";
        fs::create_directories(admin + "/tmp");
        fs::create_directories(out);
        // The global borrows the buffer of the member string, so admin must not change from here
        // until TearDown puts the old pointer back.
        KelE_Env_Admin_Dir = admin.c_str();
        snprintf(m()->name, sizeof m()->name, "%s", "campus");
        // The export works from the model's file, not from the model in memory, so the file has to
        // exist before any dialog is used. The name comes back as the -m argument and in the
        // drawing's name, campus.vdx.
        ASSERT_EQ(nt_model_write_file(m()), 1);
        m()->saved = 1;
    }
    // A waiting export starts when the one before it ends, so a single pass would not drain them;
    // the loop goes on until no completion is handled. It runs before the directories are put
    // back, so an export started by the loop still finds this test's own.
    void TearDown() override {
        /* No completion, nor an export waiting for one, reaches another test. */
        while (Kel_Process_Completions_Run(1) > 0) {
        }
        KelX_Sys_Dir_Set(nullptr);
        KelE_Env_Admin_Dir = saved_admin;
        tk::Net_Test::TearDown();
    }
    // Looked up by title on each call, so a null result tells a test that the dialog has closed.
    // With two export dialogs open the title does not tell them apart, and a test must hold the
    // pointer instead.
    static HuxT_Dbox *dbox() { return drv::dialog("Export to Visio"); }
    static std::string field(const char *name) {
        const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(dbox(), name)));
        return t ? t : "";
    }
    /* The dialog, with the export path set, exported. */
    void export_to(const std::string &path) {
        nt_visio_dbox_show();
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // check the message or the files afterwards.
        ASSERT_TRUE(drv::set_field(dbox(), "path_field", path));
        ASSERT_TRUE(drv::press_button(dbox(), "export"));
    }
    /* A system directory of our own: its template and its program (a
    ** script, or a link to the stand-in when program is "stand-in"). */
    void own_system(const std::string &tpl, const std::string &program) {
        // An empty program leaves the directory without a bin folder, which is how a test gets a
        // program that cannot be started while the template copy still works.
        std::string sys = dir + "/sys";
        fs::create_directories(sys + "/etc");
        tk::file_put(sys + "/etc/Import_Network_Model.vst", tpl);
        if (program == "stand-in") {
            fs::create_directories(sys + "/bin");
            // create_symlink throws when the link is already there, so a test that calls this more
            // than once must first remove the sys folder.
            fs::create_symlink(NME_BINARY_DIR "/bin/qz_export_visio", sys + "/bin/qz_export_visio");
        } else if (!program.empty()) {
            fs::create_directories(sys + "/bin");
            tk::file_put(sys + "/bin/qz_export_visio", program);
            chmod((sys + "/bin/qz_export_visio").c_str(), 0755);
        }
        KelX_Sys_Dir_Set(sys.c_str());
    }
    /* The argument lines of the drawing the stand-in wrote. */
    static std::vector<std::string> drawing_arguments(const std::string &path) {
        std::vector<std::string> args;
        // The prefix "argument " is nine characters long, so the search from position 9 finds the
        // blank after the next word. A line "argument 3 8.5" has that blank at 10 and yields
        // "8.5"; further blanks stay in the value.
        std::istringstream in(tk::file_text(path));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("argument ", 0) == 0) args.push_back(line.substr(line.find(' ', 9) + 1));
        return args;
    }
};

TEST_F(Visio, DialogOpensWithItsDefaultsEveryTime) {
    for (int opening = 0; opening < 2; opening++) {
        nt_visio_dbox_show();
        ASSERT_NE(dbox(), nullptr);
        EXPECT_EQ(drv::describe(dbox()),
                  "dialog Export to Visio\n"
                  "  label Page Dimensions (inches):: Page Dimensions (inches):\n"
                  "  label page_width_label: Width:\n"
                  "  field page_width_field: 8.5\n"
                  "  label page_height_label: Height:\n"
                  "  field page_height_field: 11\n"
                  "  label path_label: Export Path:\n"
                  "  field path_field: " + admin + "/tmp\n"
                  "  button choose: Choose\n"
                  "  button cancel: Cancel\n"
                  "  button export: Export\n");
        HuxT_Bbox r;
        Hux_Ctl_Bounds_Get(drv::control(dbox(), "path_field"), &r);
        // The order is left, top, right, bottom: the path field is 300 wide and 25 high.
        EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{10, 125, 310, 150}));
        /* What the user typed is not remembered by the next opening. */
        drv::set_field(dbox(), "page_width_field", "17");
        ASSERT_TRUE(drv::press_button(dbox(), "cancel"));
        EXPECT_EQ(dbox(), nullptr);
    }
    // Opening and cancelling twice has started no program.
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

TEST_F(Visio, ExportStartsTheProgramWithTheTwelveArgumentsAndReportsItsEnd) {
    nt_visio_dbox_show();
    ASSERT_TRUE(drv::press_button(dbox(), "export")); /* every default */
    EXPECT_EQ(dbox(), nullptr);
    EXPECT_EQ(tk::last_message(), "Export in process. | This may take several minutes.");
    // Compared before the completion is handled: the template is already in the export folder
    // while the export is still reported as in process.
    EXPECT_EQ(tk::file_text(admin + "/tmp/Import_Network_Model.vst"),
              tk::file_text(NME_BINARY_DIR "/etc/Import_Network_Model.vst"));
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
    // Six pairs of option and value, so the values sit at the odd indexes: 1 the model, 3 the
    // width, 5 the height, 7 the folder. Later tests pick them out by these numbers.
    EXPECT_EQ(drawing_arguments(admin + "/tmp/campus.vdx"),
              (std::vector<std::string>{"-m", "campus", "-page_width", "8.5", "-page_height", "11",
                                        "-export_path", admin + "/tmp", "-win_height", "200",
                                        "-win_width", "200"}));
}

TEST_F(Visio, UnsavedModelIsWarnedAboutBeforeTheDialog) {
    for (int saved : {1, 0}) {
        drv::reset();
        m()->saved = saved;
        // This test enters by nt_visio_export, where the other tests open the dialog directly. The
        // dialog comes up in both rounds, so the warning informs but does not block. Comparing the
        // whole message list also proves that a saved model gives no message at all.
        nt_visio_export();
        EXPECT_NE(dbox(), nullptr);
        EXPECT_EQ(tk::messages(), saved ? std::vector<std::string>{}
                                        : std::vector<std::string>{
                                              "Network has not been saved recently. | "
                                              "Exporting saved version."});
    }
}

TEST_F(Visio, ModelWithoutAFileStartsNothingAfterTheTemplateCopy) {
    // The new name exists in memory only. SetUp wrote the file under "campus", so there is none
    // for "draft".
    snprintf(m()->name, sizeof m()->name, "%s", "draft");
    export_to(out);
    EXPECT_EQ(tk::last_message(), "Error during export. | Network \"draft\" does not exist yet.");
    // The template is copied before the model's file is looked for, so this failure leaves the
    // copy behind in the folder.
    EXPECT_TRUE(fs::exists(out + "/Import_Network_Model.vst"));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

TEST_F(Visio, FailedTemplateCopyIsAnErrorAndStartsNothing) {
    struct Case {
        const char *what;
        std::string path;
    } cases[] = {{"no such folder", dir + "/missing"}, {"a file, not a folder", dir + "/plain"}};
    // With a plain file where the folder should be, no path below it can be created, so the copy
    // fails as it does for a missing folder. The check after the loop proves that the file kept
    // its content.
    tk::file_put(dir + "/plain", "x");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        export_to(c.path);
        EXPECT_EQ(tk::last_message(), "Error during export. | Unable to copy the drawing template "
                                      "to \"" + c.path + "/Import_Network_Model.vst\".");
        EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    }
    EXPECT_EQ(tk::file_text(dir + "/plain"), "x");
    /* A system directory without the template: the same. */
    fs::create_directories(dir + "/empty_sys");
    KelX_Sys_Dir_Set((dir + "/empty_sys").c_str());
    export_to(out);
    EXPECT_EQ(tk::last_message(), "Error during export. | Unable to copy the drawing template "
                                  "to \"" + out + "/Import_Network_Model.vst\".");
    EXPECT_FALSE(fs::exists(out + "/Import_Network_Model.vst"));
}

TEST_F(Visio, ProgramThatCannotStartIsSaid) {
    // The template is good, so the copy succeeds and the failure comes from the start alone. It
    // has a message of its own, and nothing stays pending that could report a second end later.
    own_system(tk::file_text(NME_BINARY_DIR "/etc/Import_Network_Model.vst"), "");
    export_to(out);
    EXPECT_EQ(tk::last_message(), "Cannot start qz_export_visio.");
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

TEST_F(Visio, FailedProgramIsReportedWithTheFirstTextOfItsErrorFile) {
    std::string good = tk::file_text(NME_BINARY_DIR "/etc/Import_Network_Model.vst");
    // third_line is what follows the last separator of the message. It is empty where the error
    // file is absent or gives no text, and the message then ends right after the separator.
    struct Case {
        const char *what;
        std::string tpl, program, third_line;
    } cases[] = {
        {"the stand-in refuses the template", "diagram_template 7\n", "stand-in",
         "qz_export_visio: " + out + "/Import_Network_Model.vst: line 1: template version \"7\" "
         "is not read (only 1)"},
        {"a program that leaves no error file", good, "#!/bin/sh\nexit 3\n", ""},
        {"a program killed by a signal", good, "#!/bin/sh\nkill -9 $$\n", ""},
        {"an error file whose first value is no text", good,
         "#!/bin/sh\nprintf 'i 12\\n' > \"$KEL_ADMIN_DIR/tmp/qz_export_visio.err\"\nexit 1\n", ""},
        {"a long error text is cut to 511 characters", good,
         "#!/bin/sh\nprintf 's %0600d\\n' 0 > \"$KEL_ADMIN_DIR/tmp/qz_export_visio.err\"\nexit 1\n",
         std::string(511, '0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir + "/sys");
        // All cases share this one path, so a text left by one case must not be there to be taken
        // for the next one's.
        fs::remove(admin + "/tmp/qz_export_visio.err");
        own_system(c.tpl, c.program);
        export_to(out);
        // Every one of these programs does start, so the first message is the normal one; the
        // failure shows when the completion is handled.
        EXPECT_EQ(tk::last_message(), "Export in process. | This may take several minutes.");
        EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
        EXPECT_EQ(tk::last_message(),
                  "Visio export aborted. | An error occured during the export. | " + c.third_line);
        EXPECT_FALSE(fs::exists(out + "/campus.vdx"));
    }
}

TEST_F(Visio, BadFieldKeepsTheDialogOpenAndCopiesNothing) {
    const std::string page = "Page width and height must be numbers above 0.";
    // Besides empty, non-numeric, zero and negative input, the cases cover trailing text ("8.5in")
    // and a number too large for a double ("1e999").
    struct Case {
        const char *field, *text;
        std::string message;
    } cases[] = {
        {"page_width_field", "", page},       {"page_width_field", "wide", page},
        {"page_width_field", "0", page},      {"page_height_field", "-8.5", page},
        {"page_height_field", "8.5in", page}, {"page_height_field", "1e999", page},
        {"path_field", "", "Export path must not be empty."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
        // The case before leaves its dialog open and its message behind, so each round begins with
        // a reset.
        drv::reset();
        nt_visio_dbox_show();
        // The good path goes in first, so that the last case can overwrite it with the empty one.
        drv::set_field(dbox(), "path_field", out);
        drv::set_field(dbox(), c.field, c.text);
        ASSERT_TRUE(drv::press_button(dbox(), "export"));
        EXPECT_NE(dbox(), nullptr);
        EXPECT_EQ(tk::last_message(), c.message);
        EXPECT_FALSE(fs::exists(out + "/Import_Network_Model.vst"));
        EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    }
    // The dialog refused by the last case is still open and is now corrected and exported, so a
    // refusal does not spoil it for a second try.
    drv::set_field(dbox(), "path_field", out);
    // Blanks around a number and an exponent are accepted. The program receives "10", not the text
    // as typed, so the field is read as a number and written out again.
    drv::set_field(dbox(), "page_width_field", " 1e1 ");
    drv::set_field(dbox(), "page_height_field", "0.25");
    ASSERT_TRUE(drv::press_button(dbox(), "export"));
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    auto args = drawing_arguments(out + "/campus.vdx");
    // The size is asserted before indexing, because a missing drawing gives an empty list.
    ASSERT_EQ(args.size(), 12u);
    EXPECT_EQ(args[3], "10");
    EXPECT_EQ(args[5], "0.25");
}

TEST_F(Visio, ChosenFolderReplacesThePathAndCancelExportsNothing) {
    nt_visio_dbox_show();
    // The file chooser's answer is set before the press that asks for it. A cancelled chooser must
    // leave the default path in the field.
    drv::cancel_file();
    ASSERT_TRUE(drv::press_button(dbox(), "choose"));
    EXPECT_EQ(field("path_field"), admin + "/tmp");
    drv::answer_file(out);
    ASSERT_TRUE(drv::press_button(dbox(), "choose"));
    EXPECT_EQ(field("path_field"), out);
    auto q = drv::questions();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.back().text, "Choose Export Directory");
    ASSERT_TRUE(drv::press_button(dbox(), "cancel"));
    EXPECT_EQ(dbox(), nullptr);
    // Choosing a folder changes the field and nothing else; the template is copied by export
    // alone.
    EXPECT_FALSE(fs::exists(out + "/Import_Network_Model.vst"));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

TEST_F(Visio, RelativeFolderReachesTheProgramAsAPathNotAnOption) {
    char here[4096];
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the ASSERT further down could leave the test.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    fs::create_directories(dir + "/-out");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    export_to("-out");
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(chdir(here), 0);
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
    auto args = drawing_arguments(dir + "/-out/campus.vdx");
    ASSERT_EQ(args.size(), 12u);
    // "./-out" names the same folder as "-out" but does not begin with a dash, so the program
    // cannot take it for an option.
    EXPECT_EQ(args[7], "./-out");
}

TEST_F(Visio, SeveralExportsRunOneAtATimeAndEachReportsItsOwnEnd) {
    std::string second = dir + "/second";
    fs::create_directories(second);
    export_to(out);
    EXPECT_EQ(tk::last_message(), "Export in process. | This may take several minutes.");
    export_to(second);
    EXPECT_EQ(tk::last_message(),
              "Export in process. | It starts when the export before it has ended.");
    // The count covers started programs only: two exports have been asked for, but just one is
    // running.
    EXPECT_EQ(Kel_Process_Pending_Count(), 1); /* the second waits */
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
    EXPECT_TRUE(fs::exists(out + "/campus.vdx"));
    EXPECT_EQ(Kel_Process_Pending_Count(), 1); /* the second started at the first's end */
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    // Both ends give the same text, so the drawing in the second folder is what proves that this
    // message belongs to the second export.
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
    EXPECT_TRUE(fs::exists(second + "/campus.vdx"));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
}

TEST_F(Visio, EachFailedExportShowsItsOwnErrorText) {
    /* Every run writes the one error file: the text names the folder it
    ** was given, and a run that writes none after a run that wrote one. */
    own_system(tk::file_text(NME_BINARY_DIR "/etc/Import_Network_Model.vst"),
               "#!/bin/sh\n"
               "case \"$8\" in *silent) exit 3;; esac\n"
               "sleep 0.2\n"
               "printf 's %s\\n' \"${8##*/}\" > \"$KEL_ADMIN_DIR/tmp/qz_export_visio.err\"\n"
               "exit 1\n");
    std::vector<std::string> folders;
    for (const char *leaf : {"first", "second", "silent"}) {
        folders.push_back(dir + "/" + leaf);
        fs::create_directories(folders.back());
        export_to(folders.back());
    }
    // Handling one end starts the next waiting export, so the loop goes through all three in the
    // order they were asked for.
    std::vector<std::string> ends;
    while (Kel_Process_Completions_Run(1) > 0) ends.push_back(tk::last_message());
    const std::string aborted = "Visio export aborted. | An error occured during the export. | ";
    // The third text is the bare prefix. If the error file of the run before were still read,
    // "second" would show up here.
    EXPECT_EQ(ends, (std::vector<std::string>{aborted + "first", aborted + "second", aborted}));
}

TEST_F(Visio, DialogExportsTheNetworkOfItsOwnWindowAndClosesWithIt) {
    NtT_Env_State *other = nt_alloc_env();
    ASSERT_NE(other, nullptr);
    // nt_init_env_no_update takes no argument, so the new window's state has to be the installed
    // one before it is called.
    nt_install_env(other);
    nt_env_draw_state_set(other, 0);
    nt_init_env_no_update();
    // The other network has a file too, so exporting the wrong one would succeed and leave
    // branch.vdx instead of failing with an error.
    snprintf(other->model->name, sizeof other->model->name, "%s", "branch");
    ASSERT_EQ(nt_model_write_file(other->model), 1);

    /* Opened over the first window, exported with the other one current. */
    nt_install_env(env);
    nt_visio_dbox_show();
    HuxT_Dbox *first = dbox();
    ASSERT_NE(first, nullptr);
    nt_install_env(other);
    ASSERT_TRUE(drv::set_field(first, "path_field", out));
    ASSERT_TRUE(drv::press_button(first, "export"));
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
    // at() throws when the list is too short, so a missing drawing fails the test instead of
    // reading past the end.
    EXPECT_EQ(drawing_arguments(out + "/campus.vdx").at(1), "campus");
    EXPECT_FALSE(fs::exists(out + "/branch.vdx"));

    /* A dialog goes with its window; another window's stays. */
    nt_visio_dbox_show(); /* over the other window */
    nt_install_env(env);
    nt_visio_dbox_show();
    // Two dialogs with the same title are open now, so the one just opened is taken from the end
    // of the list.
    HuxT_Dbox *mine = drv::dialogs().back();
    nt_close(other);
    ASSERT_NE(dbox(), nullptr);
    EXPECT_EQ(dbox(), mine);
    EXPECT_EQ(drv::dialogs().size(), 1u);
    // The dialog that stayed must still work after the other window has gone, so it is used for
    // one more complete export.
    ASSERT_TRUE(drv::set_field(mine, "path_field", out));
    ASSERT_TRUE(drv::press_button(mine, "export"));
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(tk::last_message(), "Visio export complete.");
}

} // namespace
