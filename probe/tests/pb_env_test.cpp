/*
** The probe editor's environment: the three installs, the typed-file kind
** every file operation takes from the model's type, disk store, clear,
** backup and the quit check.
*/
#include <unistd.h>

#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

TEST(ProbeInstall, EachInstallSetsItsKindAndPointsAtTheModelsCopies) {
    struct Case {
        void (*install)(PbT_Env_State *);
        int type, kind;
    } cases[] = {{pb_standard_install_env, 0, 27},
                 {pb_report_install_env, 1, 80},
                 {pb_sla_install_env, 2, 81}};
    for (const Case &c : cases) {
        PbT_Env_State *env = pb_alloc_env();
        ASSERT_NE(env, nullptr);
        NtI_Model_Ptr = nullptr;
        NdI_Model_Ptr = nullptr;
        c.install(env);
        EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), c.kind);
        EXPECT_EQ(pb_tool_current_type_get(), c.type);
        EXPECT_EQ(NtI_Model_Ptr, &env->model->own_network);
        EXPECT_EQ(NdI_Model_Ptr, &env->model->own_node);
        EXPECT_EQ(PbI_Model_Ptr, env->model);
        pb_close(env);
        EXPECT_EQ(PbI_Model_Ptr, nullptr) << "no global points at a closed environment";
        EXPECT_EQ(NtI_Model_Ptr, nullptr);
    }
}

/* A report editor writes, backs up and locks report probe files (kind
** 80), never standard ones. */
struct Report : Probe {
    int model_type() const override { return PbC_Model_Report; }
};

TEST_F(Report, FilesTakeTheKindOfTheModelType) {
    EXPECT_EQ(m()->type, PbC_Model_Report);
    add_probe(PbC_Probe_Node, 40, 40, "delay");
    pb_model_unsave();
    drv::answer_file("weekly");
    pb_model_save(); /* unnamed: Save As */
    drv::settle();
    EXPECT_TRUE(exists(file("weekly", 80)));
    EXPECT_FALSE(exists(file("weekly", 27)));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->new_file, 0);
    int lock = m()->lock;
    pb_lock_unlock(); /* toggles the lock of the kind 80 file */
    EXPECT_NE(m()->lock != 0, lock != 0);
    /* Read back in a report editor: the kind 80 file is the one read. */
    PbT_Env_State *other = pb_alloc_env();
    pb_report_install_env(other);
    pb_init_env_no_update();
    pb_model_open_no_update("weekly");
    EXPECT_EQ(PbI_Model_Ptr->probes->count, 1);
    EXPECT_EQ(PbI_Model_Ptr->type, PbC_Model_Report);
    pb_model_unlock(other);
    pb_close(other);
    pb_report_install_env(env);
}

TEST_F(Probe, DiskStoreOfAnUnnamedModelTakesTheProcessName) {
    pb_model_unsave();
    EXPECT_EQ(pb_model_disk_store(env, nullptr), 1);
    std::string stored = "save_unamed_" + std::to_string(getpid());
    EXPECT_STREQ(m()->name, stored.c_str());
    EXPECT_TRUE(exists(file(stored.c_str(), 27)));
    EXPECT_EQ(m()->saved, 1);
    /* Saved now: a second store writes nothing. */
    unlink(file(stored.c_str(), 27).c_str());
    EXPECT_EQ(pb_model_disk_store(env, nullptr), 1);
    EXPECT_FALSE(exists(file(stored.c_str(), 27)));
}

TEST_F(Probe, DiskStoreUnderAnOverrideNameKeepsNameAndSavedFlag) {
    snprintf(m()->name, sizeof m()->name, "%s", "mine");
    pb_model_unsave();
    EXPECT_EQ(pb_model_disk_store(env, "spare"), 1);
    EXPECT_TRUE(exists(file("spare", 27)));
    EXPECT_STREQ(m()->name, "mine");
    EXPECT_EQ(m()->saved, 0);
    /* A failing write: the warning, -1, the name and flag as they were. */
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(pb_model_disk_store(env, "other"), -1);
    EXPECT_EQ(last_message(), "Warning:  | Unable to save probe model (other)");
    EXPECT_STREQ(m()->name, "mine");
    EXPECT_EQ(m()->saved, 0);
    EXPECT_FALSE(exists(file("other", 27)));
}

TEST_F(Probe, BackupOnceUntilTheNextChange) {
    pb_model_unsave();
    pb_model_backup(env);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(pb_quit_check(), 0) << "an unsaved model always asks";
    pb_model_saved();
    EXPECT_EQ(pb_quit_check(), 1);
}

TEST_F(Probe, ClearOfAnUnsavedModelAsksAndKeepsNameAndLock) {
    snprintf(m()->name, sizeof m()->name, "%s", "kept");
    ASSERT_EQ(pb_model_write_file(m()), 1);
    pb_lock_unlock();
    int lock = m()->lock;
    ASSERT_NE(lock, 0);
    add_probe(PbC_Probe_Link, 60, 60, "util");
    pb_model_unsave();
    drv::answer_confirm(true);
    pb_model_clear();
    drv::settle();
    auto q = drv::questions();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.back().text, "lose model changes?");
    EXPECT_EQ(m()->probes->count, 0);
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->lock, lock);
    EXPECT_EQ(m()->saved, 0);
    /* A saved model is cleared without a question. */
    pb_model_saved();
    size_t asked = drv::questions().size();
    pb_model_clear();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(m()->saved, 0);
}

} // namespace
