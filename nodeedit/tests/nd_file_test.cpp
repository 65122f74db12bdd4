// Tests of the node model file commands: save, save as, read, clear, disk
// store, backup, quit, and the refusal of a file another window holds
// locked on every write path.
#include "nd_fixture.h"

namespace {
using namespace nd_fixture;

using Files = Node;

// Reads the model file of that name in the folder. The tests take an empty text to mean that no
// file was written.
std::string file_text(const std::string &dir, const char *name) {
    return tk::file_text(dir + "/" + name + ".nd.m");
}

TEST_F(Files, SaveAsNamesTheModelWritesItAndTellsTheDatabaseOnce) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    // Noted before the save, because the counter's absolute value may include earlier tests; just
    // the difference is compared.
    int outdated = YarX_Selfdesc_Database_Outdated_Count();
    // The answer is queued first and is taken when the command opens its file prompt.
    drv::answer_file("n1");
    nd_cover_save_as();
    drv::settle();
    EXPECT_STREQ(m()->name, "n1");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->new_file, 0);
    EXPECT_NE(m()->locked, 0); /* the lock came with the name */
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), outdated + 1);
    EXPECT_NE(file_text(dir, "n1").find("p_0"), std::string::npos);
    NdT_Model *depot = nullptr;
    // Reads the file back by name as a base model, which shows that the saved file can be loaded
    // and not merely that it holds the text p_0.
    ASSERT_EQ(nt_node_base_model_read("n1", &depot), 1);
    EXPECT_EQ(depot->modules->count, 1);
    /* A second write of an existing file tells the database nothing. */
    nd_model_save();
    drv::settle();
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), outdated + 1);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Files, SaveOfAnUnnamedModelPromptsAndOfANamedOneDoesNot) {
    nd_model_save();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].kind, "tfile_write");
    // Drops the question recorded above, so that the check for an empty list sees the second save
    // alone.
    drv::reset();
    nd_install_env(env);
    snprintf(m()->name, sizeof m()->name, "%s", "named");
    // Clears saved first; otherwise the 1 expected after the save would prove nothing.
    nd_model_unsave();
    nd_model_save();
    drv::settle();
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(m()->saved, 1);
    EXPECT_FALSE(file_text(dir, "named").empty());
}

TEST_F(Files, ReadBackGivesTheSameModulesAndConnections) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 300, 100);
    ASSERT_TRUE(p && q);
    ASSERT_NE(connect(nd_stream_create, {{100, 100}, {300, 100}}), nullptr);
    // Stores under another name without renaming the model, so the later "back" in m()->name must
    // come from the read.
    ASSERT_EQ(nd_model_disk_store(env, "back"), 1);
    nd_model_clear_confirm();
    drv::answer_confirm(true); /* the cleared model counts as changed */
    nd_model_open("back");
    drv::settle();
    EXPECT_STREQ(m()->name, "back");
    ASSERT_EQ(m()->modules->count, 2);
    ASSERT_EQ(m()->connections->count, 1);
    EXPECT_NE(static_cast<NdT_Module *>(m()->modules->items[0])->icon, nullptr);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->selfdesc_db_current, 1);
    /* The indexes follow the read: the next stream from p_0 takes port 1. */
    int index = -1;
    // The module id 0 survives the write and read. The stream read back holds source port 0, which
    // leaves 1 as the lowest free one.
    nd_stream_first_available(0, 0, &index);
    EXPECT_EQ(index, 1);
    NdT_Module *p1 = place(nd_create_processor, 500, 100);
    ASSERT_NE(p1, nullptr);
    // The name index was rebuilt too: p_0 came from the file, so the new processor becomes p_1.
    EXPECT_EQ(name(p1), "p_1");
}

TEST_F(Files, AFailedReadLeavesAnEmptyUnnamedModel) {
    // Set so that the return to "unnamed" can be seen. If the old name stayed, the next save would
    // put the empty model over that file.
    snprintf(m()->name, sizeof m()->name, "%s", "previous");
    ASSERT_TRUE(tk::file_put(dir + "/broken.nd.m", "{ not json"));
    nd_model_read_confirm("broken");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->modules->count, 0);
    EXPECT_STREQ(m()->node_type_icons.fixed_icon, "fixed_comm");
    /* Save now asks for a name: nothing is written over another file. */
    nd_model_save();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].kind, "tfile_write");
}

TEST_F(Files, ClearAsksOnlyForAChangedModelAndKeepsNameAndLock) {
    nd_model_clear();
    EXPECT_TRUE(drv::questions().empty());
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    snprintf(m()->name, sizeof m()->name, "%s", "kept");
    // A made-up lock value that no lock call returned. It is put back to 0 at the end, so that
    // closing the environment does not meet a lock that was not taken.
    m()->locked = 5;
    // A declined question must leave the module in place; the second round answers yes and empties
    // the model.
    drv::answer_confirm(false);
    nd_model_clear();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "lose model changes?");
    EXPECT_EQ(m()->modules->count, 1);
    drv::answer_confirm(true);
    nd_model_clear();
    drv::settle();
    EXPECT_EQ(m()->modules->count, 0);
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->locked, 5);
    // The cleared model no longer matches what a file named "kept" would hold, so it counts as
    // changed.
    EXPECT_EQ(m()->saved, 0);
    m()->locked = 0;
}

TEST_F(Files, DiskStoreRulesAndItsFailure) {
    // A null name stands for the model's own name. On a saved model the call succeeds without
    // writing.
    EXPECT_EQ(nd_model_disk_store(env, nullptr), 1); /* saved: nothing written */
    EXPECT_TRUE(file_text(dir, "unnamed").empty());
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    snprintf(m()->name, sizeof m()->name, "%s", "keep");
    // Storing under a given name writes a copy: the model keeps its own name and still counts as
    // changed.
    EXPECT_EQ(nd_model_disk_store(env, "other"), 1);
    EXPECT_STREQ(m()->name, "keep");
    EXPECT_EQ(m()->saved, 0);
    EXPECT_FALSE(file_text(dir, "other").empty());
    snprintf(m()->name, sizeof m()->name, "%s", "unnamed");
    // 0 makes the next write fail, and -1 below turns the failure off again.
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(nd_model_disk_store(env, nullptr), -1);
    KelX_Tfile_Write_Fail_After(-1);
    // An unnamed model is renamed from the process id before it is written; process 4242 would
    // give "save_unamed_4242". The name stays after the failure, so the second attempt writes
    // under it.
    std::string stored = "save_unamed_" + std::to_string(Kel_Process_Id());
    EXPECT_STREQ(m()->name, stored.c_str());
    EXPECT_EQ(last_message(), "Warning:  | Unable to save model (" + stored + ")");
    EXPECT_EQ(nd_model_disk_store(env, nullptr), 1);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Files, BackupWritesOnceUntilTheModelChanges) {
    snprintf(m()->name, sizeof m()->name, "%s", "bk");
    // Clears backed_up, without which the backup would have nothing to do.
    nd_model_unsave();
    nd_model_backup(env);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_FALSE(tk::file_text(dir + "/bk.nd.m.bkup").empty());
    EXPECT_TRUE(file_text(dir, "bk").empty()); /* the model file is untouched */
}

TEST_F(Files, AFileAnotherWindowHoldsLockedIsNeverWritten) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    ASSERT_EQ(nd_model_disk_store(env, "shared"), 1);
    const std::string before = file_text(dir, "shared");
    int other_lock = 0;
    // Held through a separate lock variable, this lock plays the part of another window.
    ASSERT_EQ(Kel_Tfile_Lock(NDC_MODEL_FILE_KIND, "shared", &other_lock), 1);
    // Makes the model differ from the stored file, so that an overwrite by one of the attempts
    // below would change the text compared at the end.
    ASSERT_NE(place(nd_create_queue, 300, 100), nullptr);
    /* Save As onto it. */
    drv::answer_file("shared");
    nd_model_write();
    drv::settle();
    // The name is taken over only together with the lock, so a refused Save As leaves the model
    // unnamed.
    EXPECT_STREQ(m()->name, "unnamed");
    /* Save under its own name. */
    snprintf(m()->name, sizeof m()->name, "%s", "shared");
    nd_model_save();
    EXPECT_EQ(m()->saved, 0);
    /* Disk store. */
    EXPECT_EQ(nd_model_disk_store(env, nullptr), -1);
    EXPECT_EQ(last_message(), "Warning:  | Unable to save model (shared)");
    /* Quit's save: the window stays. */
    drv::answer_confirm(true);
    nd_quit();
    drv::settle();
    EXPECT_EQ(file_text(dir, "shared"), before);
    EXPECT_EQ(m()->saved, 0);
    Kel_Tfile_Unlock(NDC_MODEL_FILE_KIND, "shared", &other_lock);
}

TEST_F(Files, QuitCheckAndCoversOfferedToAFocusedDialog) {
    // For a saved model the result follows the toolkit: 1 just when Hux_Tool_Needs_Quit_Confirm()
    // gives -1. Once the model has changed it is 0 whatever the toolkit says.
    EXPECT_EQ(nd_quit_check(), Hux_Tool_Needs_Quit_Confirm() == -1 ? 1 : 0);
    nd_model_unsave();
    EXPECT_EQ(nd_quit_check(), 0);
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("editing", &r, 0, nullptr);
    // Static, because the handler is a lambda without captures and could not reach an ordinary
    // local.
    static int taken = 0;
    Hux_Dbox_Cmd_Handler_Set(d, HUXC_DBOX_CMD_LOAD, [](HuxT_Dbox *, int) { return ++taken; });
    // With the focus on a dialog that handles the load command, nd_cover_load() hands the command
    // to it and opens no file prompt.
    drv::focus(d);
    nd_cover_load();
    drv::settle();
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(drv::questions().empty()); /* the model was not touched */
}

} // namespace

namespace {
using namespace nd_fixture;

using Quit = Node;

TEST_F(Quit, ASavedModelClosesAtOnceAndReleasesItsFile) {
    ASSERT_EQ(nd_model_disk_store(env, "q1"), 1);
    snprintf(m()->name, sizeof m()->name, "%s", "q1");
    // The lock is stored in the model itself, where quitting finds it, releases it and sets the
    // field back to 0.
    ASSERT_EQ(Kel_Tfile_Lock(NDC_MODEL_FILE_KIND, "q1", &m()->locked), 1);
    Hux_Tool_Saved_Set(); /* the toolkit needs no confirmation */
    EXPECT_EQ(nd_quit_check(), 1);
    nd_quit();
    drv::settle();
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(Kel_Tfile_Locked(NDC_MODEL_FILE_KIND, "q1"), 0);
    EXPECT_EQ(m()->locked, 0);
}

TEST_F(Quit, AChangedModelAsksAndACancelKeepsTheWindow) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    // The toolkit is told that its side is saved, so the 0 below is due to the changed model
    // alone.
    Hux_Tool_Saved_Set();
    EXPECT_EQ(nd_quit_check(), 0);
    nd_quit();
    drv::settle(); /* unanswered: the window stays */
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions()[0].kind, "confirm");
    EXPECT_EQ(m()->modules->count, 1);
}

} // namespace
