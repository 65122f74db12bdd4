/*
** The project menu commands: Open Project and Delete Projects with their
** placeholder window, Delete Projects' menu that stays up, Close Project's
** three answers, Save and Save As (in place, onto another project, under a
** name another window holds, refused names and failed saves with the
** notice's wordings), the save-as core, and the name-matching procedure.
*/
#include "pj_command_fixture.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

namespace drv = hux::driver;

// Drives the project menu commands with a scripted user: answers are queued on the driver, a
// command runs, settle lets the prompts still open take their answers, and the outcome is read
// from files, window counts, the request record, messages, the log and the notice. The tests on
// the fixture start with project P, scenarios a and b, in one project window with a current. A
// failing save is provoked by locking the file it has to write under another owner. Checks made
// between a command and settle see the state while its prompt is still up.
class PjMenu : public pjt::Commands_Ab {};

/* ------------------------------------------------------------------------
** Open Project
*/

TEST_F(PjMenu, OpenProjectUsesAPlaceholderOnlyWithoutACurrentProjectWindow) {
    // The rows run in turn in one fixture, so each arrangement starts from the windows the row
    // before left: the network window of the third row is still there until the fourth resets them
    // all.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        bool placeholder;
    };
    const Case cases[] = {
        {"the project window", [] {}, false},
        {"a minimised window", [] { Hux_Tool_Minimized_Set(1); }, true},
        {"another editor's window", [] { Zor_Phony_Env_Open("network"); }, true},
        {"no window", [] { ZorX_Reset(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Counted after the arrangement, so that a window it opens is not taken for the
        // placeholder: in the network row this is 2, and the placeholder makes it 3.
        const int before = ZorX_Env_Count();
        // Opening the network window leaves a line of its own in the record, so the record is
        // cleared after the arrangement and not before.
        ZorX_Env_Requests_Clear();
        drv::cancel_file();
        pj_command_project_open();
        // Looked at before settle, while the file prompt still waits for its answer; the
        // placeholder must stay up for as long as that.
        EXPECT_EQ(ZorX_Env_Count(), before + (c.placeholder ? 1 : 0));
        drv::settle(); /* dismissed: the placeholder goes */
        EXPECT_EQ(ZorX_Env_Count(), before);
        // The two blanks stand for two empty fields: the command's placeholder names neither a
        // tool nor a file, while the phony network window fills the first field.
        EXPECT_EQ(requests(), c.placeholder ? "placeholder  \n" : "");
        // Undone in every row, or the minimised state would carry over and ask for a placeholder
        // in the later rows for the wrong reason.
        Hux_Tool_Minimized_Set(0);
    }
}

TEST_F(PjMenu, EndingOpenProjectClosesNoWindowButItsPlaceholder) {
    drv::cancel_file();
    pj_command_project_open(); /* from the project window: no placeholder */
    // Changes the current window between the command and its end. An ending that closed whichever
    // window is current, and not just a placeholder of its own, would show in the count below.
    Hux_Window_Select(0);      /* the toolkit's own canvas window comes forward */
    drv::settle();
    EXPECT_EQ(ZorX_Env_Count(), 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), window_env);
}

TEST_F(PjMenu, ChoosingAnOpenProjectBringsItsWindowForward) {
    Zor_Phony_Env_Open("network"); /* another window is current */
    drv::answer_file("P");
    pj_command_project_open();
    drv::settle();
    EXPECT_EQ(Zor_Current_Env_Ptr(), window_env);
    EXPECT_EQ(ZorX_Env_Count(), 2); /* the placeholder went, nothing opened */
    // The first line comes from the test's own network window, as the record is not cleared here.
    // Then the command puts up its placeholder, looks for a window on P and installs the one
    // found; no "open project" line means no second window was asked for.
    EXPECT_EQ(requests(), "placeholder network \nplaceholder  \nfind project P\n"
                          "install project P-a\n");
}

TEST_F(PjMenu, ChoosingAnotherProjectAsksForItsWindow) {
    project_file("Q", {"x"});
    drv::answer_file("Q");
    pj_command_project_open();
    drv::settle();
    // The search comes first and finds no window on Q, and only then is a new one requested.
    // Compare the test above, where the search succeeds and ends in an install.
    EXPECT_EQ(requests(), "find project Q\nopen project Q\n");
    /* The host could not open it: the typed file's report. */
    auto log = drv::log();
    EXPECT_NE(std::find(log.begin(), log.end(), "status: Project Q"), log.end());
    EXPECT_EQ(Zor_Current_Env_Ptr(), window_env);
}

TEST_F(PjMenu, NewProjectThatCannotOpenIsReportedAsUnnamed) {
    pj_command_project_new();
    // A new project is requested with an empty name, hence the blank at the end; the report below
    // puts "unnamed" in its place.
    EXPECT_EQ(requests(), "open project \n");
    auto log = drv::log();
    EXPECT_NE(std::find(log.begin(), log.end(), "status: Project unnamed"), log.end());
}

/* ------------------------------------------------------------------------
** Delete Projects
*/

TEST_F(PjMenu, DeleteProjectsKeepsItsMenuUpAndMarksWhatWent) {
    project_file("Q", {"x"});
    // Gives Q a scenario file as well, so that the deletion can be seen to take the scenario's
    // files along with the project file.
    network_file("Q-x");
    project_file("R", {"y"});
    pj_command_projects_delete();
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"P", "Q", "R"}));
    // The menu keeps one state on the stack while it is up. Choosing entries must not end it, and
    // closing the menu must bring the depth back to 0.
    EXPECT_EQ(Hux_State_Depth(), 1);

    // The refusal comes before any question: a project being edited is not even asked about, so no
    // answer is queued for this choice.
    ASSERT_TRUE(drv::choose_menu("P")); /* the window's own */
    EXPECT_EQ(messages().back(), "Project (P) is being edited. | Project not removed.");
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_TRUE(exists(5, "P"));

    // Queued before the choice, since the question is asked and answered, and the files removed,
    // by the time the choice returns; there is no settle in between.
    drv::answer_confirm(true);
    ASSERT_TRUE(drv::choose_menu("Q"));
    EXPECT_EQ(drv::questions().back().text, "Delete project (Q) permanently?");
    // Kind 5 is the project file and kind 4 a scenario's network file, named by project, dash and
    // scenario, such as Q-x.
    EXPECT_FALSE(exists(5, "Q"));
    EXPECT_FALSE(exists(4, "Q-x"));
    EXPECT_EQ(log(), (std::vector<std::string>{"STARTED DELETING PROJECT: Q",
                                               "FINISHED DELETING PROJECT: Q"}));
    // The deleted entry is overwritten in its place and not taken out, so the entries after it
    // keep their positions: R is still the third.
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"P", " -------- ", "R"}));

    /* The deleted entry again: asked about, nothing removed. */
    drv::answer_confirm(true);
    ASSERT_TRUE(drv::choose_menu(" -------- "));
    EXPECT_EQ(drv::questions().back().text, "Delete project ( -------- ) permanently?");
    // Still the two lines from deleting Q, so choosing the dashes did not start another deletion.
    EXPECT_EQ(log().size(), 2u);
    EXPECT_TRUE(exists(5, "R"));

    // The other answer: a refused deletion must leave both the file and the entry's label alone.
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::choose_menu("R"));
    EXPECT_TRUE(exists(5, "R"));
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"P", " -------- ", "R"}));

    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_EQ(ZorX_Env_Count(), 1);
}

TEST_F(PjMenu, DeleteProjectsWithoutAProjectWindowClosesItsPlaceholder) {
    ZorX_Reset();
    pj_command_projects_delete();
    // After the reset there were no windows, so the one counted is the placeholder. It stays for
    // as long as the menu does and goes when the menu closes.
    EXPECT_EQ(ZorX_Env_Count(), 1);
    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* ------------------------------------------------------------------------
** Close Project
*/

TEST_F(PjMenu, ASavedProjectClosesWithoutAQuestion) {
    // No settle is needed: with nothing to ask, the window is already gone when the command
    // returns.
    pj_command_project_close();
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_TRUE(drv::questions().empty());
}

TEST_F(PjMenu, CloseWithoutSavingPutsTheFilesBackAndBacksThemUp) {
    const std::string saved = tk::file_text(path(4, "P-a"));
    // The rename moves files on disk at once, before any save, as the next check shows. Closing
    // without saving therefore has to undo work on disk and not just drop the models in memory.
    pj_tool_scenario_rename(scenario("b"), "P", "c");
    ASSERT_TRUE(exists(4, "P-c"));
    // Marks the project unsaved, so that the close has a reason to ask.
    pj_tool_unsave();
    // The answers are used in the order queued: no to saving the changes, then yes to closing
    // without them.
    drv::answer_confirm(false);
    drv::answer_confirm(true);
    pj_command_project_close();
    drv::settle();
    EXPECT_EQ(questions(), (std::vector<std::string>{"confirm: Save changes to \"P\"?",
                                                     "confirm: Close \"P\" without saving?"}));
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_EQ(tk::file_text(path(4, "P-a")), saved);
    EXPECT_TRUE(exists(4, "P-b")); /* the rename undone */
    EXPECT_FALSE(exists(4, "P-c"));
    std::vector<std::string> lines = log();
    ASSERT_GE(lines.size(), 2u);
    // The revert's own lines are first and last, so the backup searched for below lies between
    // them and is part of the revert.
    EXPECT_EQ(lines.front(), "STARTED REVERTING PROJECT: P");
    EXPECT_EQ(lines.back(), "FINISHED REVERTING PROJECT: P");
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "STARTED BACKING UP SCENARIO: a\n\tIN PROJECT: P"),
        lines.end());
}

TEST_F(PjMenu, CancellingTheCloseCancelsTheHostsQuit) {
    // One unsaved model is enough to make the whole project count as unsaved.
    pj_tool_global_network_model_get()->saved = 0;
    const int cancels = ZorX_Quit_Cancel_Count();
    // No to saving and no to closing without saving leaves nothing but staying open, which is how
    // the user cancels.
    drv::answer_confirm(false);
    drv::answer_confirm(false);
    pj_command_project_close();
    drv::settle();
    EXPECT_EQ(ZorX_Quit_Cancel_Count(), cancels + 1);
    EXPECT_EQ(ZorX_Env_Count(), 1);
}

TEST_F(PjMenu, AFailedSaveOnCloseShowsTheNewProjectNoticeAndKeepsTheWindow) {
    pj_tool_global_network_model_get()->saved = 0;
    int other = 0; /* another editor holds the network file */
    // The window holds the lock on its own network file, so it must let go before another owner
    // can take it. The address of the local variable is the owner's identity; its value is not
    // used.
    nt_model_unlock(env->scenario_state->network_env);
    ASSERT_EQ(Kel_Tfile_Lock(4, "P-a", &other), 1);
    drv::answer_confirm(true);
    pj_command_project_close();
    drv::settle();
    Kel_Tfile_Unlock(4, "P-a", &other);
    // The user agreed to save and the save failed, so the window must stay, or the changes would
    // be lost with it.
    EXPECT_EQ(ZorX_Env_Count(), 1);
    EXPECT_EQ(notice_lines(), (std::vector<std::string>{
                                  "Cannot save changes to disk.", "",
                                  "This may be because of a full disk or because the project's ",
                                  "model directory is write-protected.  If this is a new project, ",
                                  "then you should make sure that the first model directory in ",
                                  "the 'mod_dirs' Preference exists and is writeable."}));
}

/* ------------------------------------------------------------------------
** Save and Save As
*/

TEST_F(PjMenu, SaveWritesInPlaceAndAFailureShowsTheShortNotice) {
    pj_tool_global_network_model_get()->saved = 0;
    pj_command_project_save();
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_TRUE(pj_tool_project_saved_is(project()));
    // The empty notice here is the baseline: what is read after the second save can come from that
    // save alone.
    EXPECT_TRUE(notice_lines().empty());

    // The save above marked the model saved, so it is marked unsaved again to give the second save
    // something to write.
    pj_tool_global_network_model_get()->saved = 0;
    int other = 0;
    nt_model_unlock(env->scenario_state->network_env);
    ASSERT_EQ(Kel_Tfile_Lock(4, "P-a", &other), 1);
    pj_command_project_save();
    Kel_Tfile_Unlock(4, "P-a", &other);
    // Shorter than the notice on closing: the advice on new projects and the 'mod_dirs' Preference
    // is left out.
    EXPECT_EQ(notice_lines(),
              (std::vector<std::string>{"Cannot save changes to disk.", "",
                                        "This may be because of a full disk or because the "
                                        "project's ",
                                        "model directory is write-protected."}));
}

TEST_F(PjMenu, SaveAsToTheSameNameInOtherCaseSavesInPlaceOnce) {
    /* A new project's first Save asks for a name. */
    ASSERT_EQ(pj_tool_new(), 1);
    const std::string temp = pj_project_name_get(project());
    // The project file of a new project is on disk before its first save; only its never-saved
    // mark tells it from a saved one.
    EXPECT_TRUE(exists(5, temp));
    drv::forget_seen();
    // Differs from the project's name in case alone and must count as the same project. Taken for
    // another one, it would go through the overwriting that removes the target's files first,
    // which here are the project's own.
    std::string upper = temp;
    for (char &ch : upper) ch = static_cast<char>(std::toupper(ch));
    drv::answer_file(upper);
    pj_command_project_save();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].proposed, temp);
    // The project keeps its name as it was spelled, not as it was typed in the answer.
    EXPECT_STREQ(pj_project_name_get(project()), temp.c_str());
    EXPECT_EQ(pj_project_never_saved_get(project()), 0);
    // The mark is checked in the file too: cleared in memory alone, it would be back the next time
    // the project is read.
    EXPECT_NE(tk::file_text(path(5, temp)).find("\"never_saved\": false"), std::string::npos);
    for (const std::string &l : log()) EXPECT_EQ(l.find("OVERWRITING"), std::string::npos) << l;

    /* Save now writes at once, and a discard removes no file. */
    drv::forget_seen();
    pj_command_project_save();
    EXPECT_TRUE(drv::questions().empty());
    pj_tool_project_discard(env);
    EXPECT_TRUE(exists(5, temp));
}

/* Save As to a new project's own name marks it saved only when the save
** wrote: one that failed leaves it never saved, as it was. */
TEST_F(PjMenu, SaveAsToItsOwnNameKeepsTheNeverSavedMarkWhenTheSaveFails) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        ASSERT_EQ(pj_tool_new(), 1);
        const std::string temp = pj_project_name_get(project());
        ASSERT_EQ(pj_project_never_saved_get(project()), 1);
        char ps[PJC_NAME_SIZE];
        // Yields the network file name of the new project's scenario, which is the file to lock
        // below.
        ASSERT_EQ(pj_tool_scenario_ps_name(pj_tool_global_scenario_get(), ps), 1);
        // Makes the save write the network file, so that the lock on it can make the save fail.
        pj_tool_global_network_model_get()->saved = 0;
        int other = 0; /* another editor holds the scenario's network file */
        if (fails) {
            // No unlock comes first, unlike with P-a: the new scenario's network file has not been
            // written yet and the window holds no lock on it.
            ASSERT_EQ(Kel_Tfile_Lock(4, ps, &other), 1);
        }
        drv::forget_seen();
        drv::answer_file(temp);
        pj_command_project_save();
        drv::settle();
        if (fails) Kel_Tfile_Unlock(4, ps, &other);
        EXPECT_EQ(pj_project_never_saved_get(project()), fails ? 1 : 0);
        EXPECT_EQ(exists(4, ps), !fails);
        EXPECT_EQ(notice_lines().empty(), !fails) << "the Save As notice after a failure";
        /* Saved, the next Save asks nothing; still never saved, it asks
        ** for a name again. */
        drv::forget_seen();
        // Queued only where a prompt is expected. With the count of queued answers below, this
        // shows both that the prompt came after a failure and that none came after a success.
        if (fails) drv::cancel_file();
        pj_command_project_save();
        drv::settle();
        EXPECT_EQ(drv::questions().size(), fails ? 1u : 0u);
        EXPECT_EQ(drv::queued_answers(), 0);
    }
}

TEST_F(PjMenu, SaveAsOntoAnotherProjectRemovesItFirst) {
    project_file("Q", {"x"});
    network_file("Q-x");
    drv::answer_file("Q");
    pj_command_project_save_as();
    drv::settle();
    EXPECT_STREQ(pj_project_name_get(project()), "Q");
    // The file of a scenario that only the old Q had. Left behind, it would still match the name
    // of the new Q.
    EXPECT_FALSE(exists(4, "Q-x"));
    EXPECT_TRUE(exists(4, "Q-a"));
    EXPECT_TRUE(exists(5, "Q"));
    EXPECT_TRUE(exists(5, "P")); /* the old project as last saved */
    std::vector<std::string> lines = log();
    ASSERT_GE(lines.size(), 2u);
    // The removal is logged before anything else: done after the save, it would take the files
    // just written under the same name.
    EXPECT_EQ(lines[0], "STARTED OVERWRITING PROJECT: Q");
    EXPECT_EQ(lines[1], "FINISHED OVERWRITING PROJECT: Q");
    // The window's file name and the model's name both follow the rename and keep the scenario
    // part: P-a becomes Q-a.
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "Q-a");
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "Q-a");
    EXPECT_EQ(pj_tool_project_saved_is(project()), 1);
}

TEST_F(PjMenu, SaveAsWritesTheUnsavedModelUnderTheNewNameAndKeepsTheOld) {
    const std::string saved = tk::file_text(path(4, "P-a"));
    NtT_Model *net = pj_tool_global_network_model_get();
    // The site's name serves as a marker: it must turn up in the file under the new name and not
    // in the old one.
    ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, "added"), nullptr);
    net->saved = 0;
    ASSERT_TRUE(tk::file_put(path(83, "P-a"), "imported into a\n"));
    // The core is called directly with a name, without a prompt, so its result can be read at
    // once: 1 for a save that wrote, -1 for one that failed.
    EXPECT_EQ(pj_command_project_save_as_do("S"), 1);
    EXPECT_NE(tk::file_text(path(4, "S-a")).find("added"), std::string::npos);
    EXPECT_EQ(tk::file_text(path(4, "P-a")), saved); /* the old project as last saved */
    EXPECT_TRUE(exists(4, "S-b"));                   /* the other scenario's file copied */
    /* The import log goes with the new project and stays with the old. */
    EXPECT_EQ(tk::file_text(path(83, "S-a")), "imported into a\n");
    EXPECT_EQ(tk::file_text(path(83, "P-a")), "imported into a\n");
    EXPECT_FALSE(exists(83, "S-b")); /* no log, none made */
}

TEST_F(PjMenu, SaveAsMovesTheProjectFilesLockToTheNewName) {
    // The window holds its project file from the time it was opened; without that there would be
    // no lock to move.
    ASSERT_EQ(Kel_Tfile_Locked(5, "P"), 1);
    drv::answer_file("S");
    pj_command_project_save_as();
    drv::settle();
    ASSERT_STREQ(pj_project_name_get(project()), "S");
    EXPECT_EQ(Kel_Tfile_Locked(5, "S"), 1) << "the new project file is the window's";
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 0) << "the old one is let go";
    int other = 0; /* another editor of the process */
    // A second owner tries both files, which confirms the flags above: -1 is a refusal because the
    // window holds S, 1 is a lock granted on P.
    EXPECT_EQ(Kel_Tfile_Lock(5, "S", &other), -1);
    ASSERT_EQ(Kel_Tfile_Lock(5, "P", &other), 1);
    Kel_Tfile_Unlock(5, "P", &other);
    /* The window's next save writes the file it holds, and its end lets
    ** it go. */
    pj_tool_global_network_model_get()->saved = 0;
    EXPECT_EQ(pj_tool_save(env, nullptr), 1);
    pj_tool_project_discard(env);
    EXPECT_EQ(Kel_Tfile_Locked(5, "S"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 0);
}

TEST_F(PjMenu, SaveAsOntoAProjectAnotherWindowEditsIsRefused) {
    project_file("Q", {"x"});
    ZorT_Env *other = Zor_Phony_Env_Open("project");
    // The order matters: the new window is current once opened, so the file name goes to it, and
    // only then is the first window installed again for the command to run from P. Q-x is a file
    // of project Q, which makes Q a project being edited.
    Hux_Set_Tool_Filename("Q-x");
    Zor_Install_Environment(window_env);
    drv::answer_file("Q");
    pj_command_project_save_as();
    drv::settle();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(exists(5, "Q"));
    EXPECT_STREQ(pj_project_name_get(project()), "P");
    EXPECT_EQ(messages().back(), "Project (Q) is being edited. | Project not removed.");
    // A target that could not be removed ends the same way as a failed save: the project is still
    // P, and the long notice is shown after the message.
    EXPECT_EQ(notice_lines().front(), "Cannot save changes to disk.");
    EXPECT_EQ(notice_lines().back(), "Preference exists and is writeable.");
}

TEST_F(PjMenu, SaveAsValidatesEachNameAndRefusesItsSelectsBadNames) {
    /* A refused candidate leaves the prompt for the next. */
    drv::answer_file("a/b");
    drv::answer_file("R");
    pj_command_project_save_as();
    drv::settle();
    // One question for each queued name: the refused one did not end the command.
    EXPECT_EQ(drv::questions().size(), 2u);
    EXPECT_STREQ(pj_project_name_get(project()), "R");
    EXPECT_EQ(messages().front(), "Invalid project name: (a/b). | A name must not hold '/'.")
        << "the refused character is named before the name is asked again";

    /* Each refusal says why before the name is asked again; a name passed
    ** says nothing. */
    struct Case {
        const char *name;
        int valid;
        const char *why;
    };
    // Probes the limit from both sides: a name of exactly the longest length, 127 characters,
    // passes, and one character more is refused.
    const std::string longest(KELC_TFILE_NAME_MAX, 'n');
    const std::string too_long = longest + "n";
    // A dash parts project from scenario in file names, so with a project a-b its file a-b-s would
    // also match a project named a. The two spellings of the accented word differ in bytes alone:
    // e9 by itself is not UTF-8, c3 a9 is.
    for (const Case &c :
         {Case{"lab", 1, ""}, Case{"a-b", 0, "A name must not hold '-'."},
          Case{"-", 0, "A name must not hold '-'."}, Case{"", 0, "A name must not be empty."},
          Case{"x/y", 0, "A name must not hold '/'."}, Case{"..", 0, "A name must not be \".\" or \"..\"."},
          Case{"caf\xe9", 0, "The text holds bytes that are not UTF-8."},
          Case{"caf\xc3\xa9", 1, ""}, Case{longest.c_str(), 1, ""},
          Case{too_long.c_str(), 0, "A name must not be longer than 127 characters."},
          Case{"lab_2", 1, ""}}) {
        SCOPED_TRACE(c.name);
        drv::forget_seen();
        EXPECT_EQ(pj_command_project_save_as_file_name_validation(c.name, nullptr), c.valid);
        if (c.valid) {
            EXPECT_TRUE(messages().empty());
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "Invalid project name: (" + std::string(c.name) + "). | " + c.why);
    }
}

TEST_F(PjMenu, AbandonedSaveAsChangesNothing) {
    drv::cancel_file();
    pj_command_project_save_as();
    drv::settle();
    EXPECT_STREQ(pj_project_name_get(project()), "P");
    // An empty log shows that no overwriting, reverting or backing up was begun before the name
    // was given.
    EXPECT_TRUE(log().empty());
}

TEST_F(PjMenu, TheSaveAsCoreRenamesTheProjectEvenWhenItsSaveFailed) {
    pj_tool_global_network_model_get()->saved = 0;
    int other = 0; /* the target's network file is another editor's */
    // The lock is taken on a file of a project that does not exist yet, so the failure comes only
    // when the save reaches the new name.
    ASSERT_EQ(Kel_Tfile_Lock(4, "S-a", &other), 1);
    EXPECT_EQ(pj_command_project_save_as_do("S"), -1);
    Kel_Tfile_Unlock(4, "S-a", &other);
    // The rename comes before the save and is not taken back when the save fails, so the caller is
    // left with a project named S that still has to be saved.
    EXPECT_STREQ(pj_project_name_get(project()), "S");
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "S-a");
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 0); /* the old project let go */
    EXPECT_EQ(pj_tool_project_saved_is(project()), 0);
    std::vector<std::string> lines = log();
    // The old project is put back to its last saved state even though the new one could not be
    // written.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FINISHED REVERTING PROJECT: P"), lines.end());
}

TEST_F(PjMenu, AFailedSaveAsLeavesEveryModelForTheNextSaveAndNoProjectFile) {
    /* a is saved, so the save copies its files; the copy of its network is
    ** refused. */
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "S-a", &other), 1);
    EXPECT_EQ(pj_command_project_save_as_do("S"), -1);
    Kel_Tfile_Unlock(4, "S-a", &other);
    EXPECT_FALSE(exists(5, "S")) << "no project file lists what its save did not write";
    EXPECT_FALSE(exists(4, "S-a"));
    /* The next save writes the models that did not reach the new name. */
    EXPECT_EQ(pj_tool_project_saved_is(project()), 0);
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_TRUE(exists(4, "S-a"));
    EXPECT_TRUE(exists(4, "S-b"));
    ASSERT_TRUE(exists(5, "S"));
    // One entry for each of the scenarios a and b, so the project file lists both networks once
    // both are written.
    EXPECT_EQ(pjt::occurrences(tk::file_text(path(5, "S")), "\"network\": true"), 2);
}

TEST(PjNameMatch, AProjectMatchesTheFilesOfItsScenarios) {
    struct Case {
        const char *project, *file;
        bool match;
    };
    // The procedure returns 0 for a match, as strcmp does. The project's name must be followed by
    // a dash or by the end of the file name: P matches P-s and P itself but not Px-s.
    for (const Case &c : {Case{"P", "P-s", true}, Case{"P", "Px-s", false}, Case{"P", "P", true},
                          Case{"P", "Q-s", false}, Case{"Px", "P-s", false},
                          Case{"P", "P-s-t", true}, Case{"P", "", false}})
        EXPECT_EQ(pj_command_project_name_match_proc(c.project, c.file) == 0, c.match)
            << c.project << " " << c.file;
}

} // namespace
