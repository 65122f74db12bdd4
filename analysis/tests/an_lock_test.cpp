/*
** The analysis editor's environment and configuration file commands: the
** environment's life, saving and the disk store, the rectangles written
** independent of the scroll position, clearing, quitting, reading with its
** locks and failures, importing, backups, locks and the covers.
*/
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "an_panel_fixture.h"

namespace {

using namespace antest;
namespace drv = hux::driver;

/* A current configuration made as the host makes it: allocated,
** installed and initialised. */
class AnEnv : public Fixture {
protected:
    AnT_Model *env = nullptr;
    void SetUp() override {
        Fixture::SetUp();
        env = an_alloc_env();
        ASSERT_NE(env, nullptr);
        an_install_env(env);
        ASSERT_EQ(an_init_env(), 1);
    }
    void TearDown() override {
        an_close(env);
        EXPECT_EQ(Amptr, nullptr);
        KelX_Tfile_Locks_Clear();
        Fixture::TearDown();
    }
    std::string path(const std::string &name) { return model_file(name + ".an.m"); }
    bool exists(const std::string &name) { return access(path(name).c_str(), F_OK) == 0; }
    std::string file_text(const std::string &name) {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /* A panel of one statistic appended to the configuration. */
    AnT_Panel *panel_add(const char *title = "P") {
        AnT_Panel *p = an_panel_create();
        Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, stat_of({{0, 1}, {1, 2}}));
        an_panel_init_display(p);
        Kel_Str_Dyn_Replace(&p->title, title);
        p->stored_rect = {10, 10, 450, 400};
        Kel_Ll_Append_Tail(env->panels, p);
        return p;
    }
    void name_set(const char *name) { std::snprintf(env->name, sizeof env->name, "%s", name); }
    std::vector<std::string> log_with(const std::string &prefix) {
        std::vector<std::string> out;
        for (const std::string &l : drv::log())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(AnEnv, AllocInstallAndInitMakeAnEmptySavedConfiguration) {
    AnT_Model *fresh = an_alloc_env();
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(fresh->name, "unnamed");
    EXPECT_EQ(fresh->panels, nullptr); /* nothing else until init */
    an_close(fresh);                   /* a record never initialised goes too */
    EXPECT_EQ(Amptr, env);
    EXPECT_STREQ(env->name, "unnamed");
    EXPECT_EQ(env->saved, 1);
    EXPECT_EQ(env->backed_up, 1);
    EXPECT_EQ(env->open_dialog, -1);
    ASSERT_NE(env->panels, nullptr);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "unnamed");
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 32);
    /* Init again: what the configuration held goes, its file unlocked. */
    panel_add();
    name_set("held");
    ASSERT_EQ(Kel_Tfile_Lock(32, "held", &env->lock_state), 1);
    Hux_Set_Tool_Filename("kept");
    ASSERT_EQ(an_init_env_no_update(), 1);
    EXPECT_EQ(an_list_count(env->panels), 0);
    EXPECT_STREQ(env->name, "unnamed");
    EXPECT_EQ(Kel_Tfile_Locked(32, "held"), 0);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "kept"); /* no update */
}

/* ------------------------------------------------------------------------
** Saving
*/
TEST_F(AnEnv, DiskStoreWritesOnlyWhatItMust) {
    struct Case {
        const char *name;
        bool saved;
        const char *override_name;
        const char *written;   /* the file written, or null */
        const char *name_after;
        int saved_after;
    };
    const std::string stored = "save_unamed_" + std::to_string(getpid());
    const Case cases[] = {
        {"cfg", true, nullptr, nullptr, "cfg", 1},
        {"cfg", false, nullptr, "cfg", "cfg", 1},
        {"unnamed", false, nullptr, stored.c_str(), stored.c_str(), 1},
        {"cfg", true, "other", "other", "cfg", 1},
        {"cfg", false, "other", "other", "cfg", 0},
        {"unnamed", false, "unnamed", stored.c_str(), "unnamed", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.saved ? "saved" : "unsaved") + " " +
                     (c.override_name ? c.override_name : "-"));
        for (const char *n : {"cfg", "other", stored.c_str()}) unlink(path(n).c_str());
        an_command_remove_all_panels();
        panel_add();
        name_set(c.name);
        if (c.saved) an_model_saved(env);
        else an_model_unsave();
        EXPECT_EQ(an_model_disk_store(env, c.override_name), 1);
        for (const char *n : {"cfg", "other", stored.c_str()})
            EXPECT_EQ(exists(n), c.written && std::string(c.written) == n) << n;
        EXPECT_STREQ(env->name, c.name_after);
        EXPECT_EQ(env->saved, c.saved_after);
    }
}

TEST_F(AnEnv, AFailedDiskStoreWarnsAndKeepsTheName) {
    name_set("cfg");
    an_model_unsave();
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(32, "other", &other), 1); /* another editor holds it */
    EXPECT_EQ(an_model_disk_store(env, "other"), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Warning:  | Unable to save analysis configuration (other)"});
    EXPECT_STREQ(env->name, "cfg");
    EXPECT_EQ(env->saved, 0);
    EXPECT_FALSE(exists("other"));
}

TEST_F(AnEnv, SavePromptsForANameOnlyWhileUnnamed) {
    panel_add();
    an_model_unsave();
    an_model_save();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].kind, "tfile_write");
    EXPECT_FALSE(exists("unnamed"));
    drv::answer_file("chosen");
    an_model_save();
    drv::settle();
    EXPECT_TRUE(exists("chosen"));
    EXPECT_STREQ(env->name, "chosen");
    EXPECT_EQ(env->saved, 1);
    EXPECT_EQ(an_list_count(env->changed_panels), 0);
    EXPECT_NE(env->lock_state, 0); /* the write protection locks what it wrote */
    /* Named: at once, no question. */
    an_model_unsave();
    an_model_save();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), 2u);
    EXPECT_EQ(env->saved, 1);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "chosen");
}

/* The stored rectangle of an open panel is its window's, less the scroll
** position times 10000, truncated. */
TEST_F(AnEnv, TheWriterStoresRectanglesIndependentOfTheScroll) {
    struct Case {
        double scroll_x, scroll_y;
        int left, top;
    };
    const Case cases[] = {{0.05, 0, -200, 40}, {0, 0, 300, 40}, {0.00009, 0.01, 300, -60}};
    AnT_Panel *p = panel_add();
    AnT_Panel *closed = panel_add("closed");
    an_model_show_panel(p);
    ASSERT_NE(p->window, nullptr);
    name_set("cfg");
    for (const Case &c : cases) {
        ASSERT_TRUE(drv::move_dialog(p->window, 300, 40));
        Hux_Set_Scroll_Bars(c.scroll_x, c.scroll_y);
        ASSERT_EQ(an_model_normalized_write_file(env), 1);
        EXPECT_EQ(p->stored_rect.left, c.left) << c.scroll_x;
        EXPECT_EQ(p->stored_rect.top, c.top) << c.scroll_y;
        EXPECT_EQ(p->stored_rect.right - p->stored_rect.left, 440);
        EXPECT_NE(file_text("cfg").find("s P\ni 1\ni " + std::to_string(c.left) + "\ni " +
                                        std::to_string(c.top) + "\n"),
                  std::string::npos);
        EXPECT_EQ(closed->stored_rect.left, 10); /* a closed panel keeps its own */
    }
}

TEST_F(AnEnv, BackupWritesOnceAChangeAndKeepsTheFile) {
    panel_add();
    name_set("cfg");
    an_model_backup(env); /* nothing changed: no backup */
    EXPECT_EQ(access((path("cfg") + ".bkup").c_str(), F_OK), -1);
    an_model_unsave();
    an_model_backup(env);
    EXPECT_EQ(access((path("cfg") + ".bkup").c_str(), F_OK), 0);
    EXPECT_FALSE(exists("cfg"));
    EXPECT_EQ(env->backed_up, 1);
    EXPECT_EQ(env->saved, 0);
}

/* ------------------------------------------------------------------------
** Clearing and quitting
*/
TEST_F(AnEnv, ClearAsksWhileUnsavedAndLeavesAnEmptyUnnamedConfiguration) {
    panel_add();
    name_set("cfg");
    ASSERT_EQ(Kel_Tfile_Lock(32, "cfg", &env->lock_state), 1);
    an_model_unsave();
    drv::answer_confirm(false);
    an_model_clear();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "lose model changes?");
    EXPECT_EQ(an_list_count(env->panels), 1); /* declined */
    drv::answer_confirm(true);
    an_model_clear();
    drv::settle();
    EXPECT_EQ(an_list_count(env->panels), 0);
    EXPECT_STREQ(env->name, "unnamed");
    EXPECT_EQ(Kel_Tfile_Locked(32, "cfg"), 0);
    EXPECT_EQ(env->saved, 1);
    /* Saved: no question. */
    panel_add();
    an_model_clear();
    EXPECT_EQ(drv::questions().size(), 2u);
    EXPECT_EQ(an_list_count(env->panels), 0);
}

TEST_F(AnEnv, QuitOfASavedConfigurationClosesAtOnceElseAsks) {
    name_set("cfg");
    ASSERT_EQ(Kel_Tfile_Lock(32, "cfg", &env->lock_state), 1);
    an_model_unsave();
    an_quit();
    drv::settle(); /* no answer: the window stays */
    ASSERT_EQ(drv::questions().size(), 2u);
    EXPECT_EQ(drv::questions()[0].text, "Save changes to \"cfg\"?");
    EXPECT_EQ(Kel_Tfile_Locked(32, "cfg"), 1);
    EXPECT_EQ(an_quit_check(), 0);
    an_model_saved(env);
    Hux_Tool_Saved_Set();
    EXPECT_EQ(an_quit_check(), 1);
    KelX_Errors_Clear();
    an_quit(); /* at once: the lock goes and the window is closed */
    drv::settle();
    EXPECT_EQ(drv::questions().size(), 2u);
    EXPECT_EQ(Kel_Tfile_Locked(32, "cfg"), 0);
    /* This configuration is no window of the editor manager's here. */
    EXPECT_NE(tk::errors_text().find("zor_tool_close:"), std::string::npos);
}

/* ------------------------------------------------------------------------
** Reading
*/
class AnRead : public AnEnv {
protected:
    /* A configuration file of that name holding the titled panels. */
    void file_of(const char *name, std::vector<const char *> titles) {
        Model_Ptr m(an_model_create());
        std::snprintf(m->name, sizeof m->name, "%s", name);
        for (const char *t : titles) {
            AnT_Panel *p = an_panel_create();
            Kel_Str_Dyn_Replace(&p->title, t);
            p->stored_rect = {20, 30, 400, 330};
            Kel_Ll_Append_Tail(an_panel_zone(p, 0)->vectors, stat_of({{0, 1}, {1, 2}}));
            Kel_Ll_Append_Tail(m->panels, p);
        }
        ASSERT_EQ(an_model_write_file(m.get()), 1);
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int i = 0; i < an_list_count(env->panels); i++)
            out.push_back(text(static_cast<AnT_Panel *>(env->panels->items[i])->title));
        return out;
    }
};

TEST_F(AnRead, OpenReadsLocksAndShowsThePanels) {
    file_of("first", {"a", "b"});
    EXPECT_EQ(an_model_open("first"), 0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b"}));
    EXPECT_STREQ(env->name, "first");
    EXPECT_EQ(Kel_Tfile_Locked(32, "first"), 1);
    EXPECT_EQ(env->saved, 1);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "first");
    for (int i = 0; i < 2; i++) {
        auto *p = static_cast<AnT_Panel *>(env->panels->items[i]);
        ASSERT_NE(p->window, nullptr);
        EXPECT_EQ(p->serial, i);
    }
    /* Another file: the first is unlocked and its windows closed. */
    file_of("second", {"c"});
    an_model_open("second");
    EXPECT_EQ(titles(), std::vector<std::string>{"c"});
    EXPECT_EQ(Kel_Tfile_Locked(32, "first"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(32, "second"), 1);
    int shown = 0;
    for (HuxT_Dbox *d : drv::dialogs()) shown += Hux_Dbox_Is_Shown(d);
    EXPECT_EQ(shown, 1);
    /* The same file again keeps its lock. */
    an_model_open("second");
    EXPECT_EQ(Kel_Tfile_Locked(32, "second"), 1);
    EXPECT_NE(env->lock_state, 0);
    EXPECT_TRUE(log_with("status:").empty());
}

TEST_F(AnRead, UnsavedChangesAreConfirmedBeforeAnOpen) {
    file_of("first", {"a"});
    an_model_unsave();
    drv::answer_confirm(false);
    an_model_open("first");
    drv::settle();
    EXPECT_EQ(an_list_count(env->panels), 0);
    drv::answer_confirm(true);
    an_model_open("first");
    drv::settle();
    EXPECT_EQ(titles(), std::vector<std::string>{"a"});
}

/* A file that does not open leaves the configuration, its name and the
** lock of its file as they were. */
TEST_F(AnRead, AFileThatDoesNotOpenKeepsTheLockAndThePanels) {
    file_of("first", {"a"});
    an_model_open("first");
    an_read_set_no_update("missing");
    EXPECT_EQ(titles(), std::vector<std::string>{"a"});
    EXPECT_STREQ(env->name, "first");
    EXPECT_EQ(Kel_Tfile_Locked(32, "first"), 1);
    EXPECT_EQ(log_with("status:"), std::vector<std::string>{"status: Analysis Configuration missing"});
}

/* A file that fails to read once open leaves an empty "unnamed"
** configuration: no panel read so far is left for a Save to write over
** the file, whose lock is given up, and the file read before is unlocked. */
TEST_F(AnRead, AFailedReadLeavesAnEmptyUnnamedUnlockedConfiguration) {
    file_of("first", {"a"});
    an_model_open("first");
    file_of("broken", {"b", "c"});
    std::string text;
    {
        std::ifstream in(path("broken"));
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    /* The second panel's ordinates cut short. */
    const size_t at = text.rfind("a 2\n1\n");
    ASSERT_NE(at, std::string::npos);
    ASSERT_TRUE(tk::file_put(path("broken"), text.substr(0, at + 6)));
    an_model_open("broken");
    EXPECT_EQ(an_list_count(env->panels), 0);
    EXPECT_STREQ(env->name, "unnamed");
    EXPECT_EQ(env->lock_state, 0);
    EXPECT_EQ(Kel_Tfile_Locked(32, "broken"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(32, "first"), 0);
    EXPECT_EQ(env->saved, 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Failure in reading in data entries for analysis configuration"});
    const std::string errs = tk::errors_text();
    EXPECT_NE(errs.find("Unable to complete loading of traces | due to a failure to allocate memory"), std::string::npos);
    EXPECT_NE(errs.find("Cannot read analysis panel configuration file | (" + path("broken") + ")."),
              std::string::npos);
    EXPECT_EQ(log_with("status:"), std::vector<std::string>{"status: Analysis Configuration broken"});
    /* Save now asks for a name: nothing is written over the file. */
    an_model_unsave();
    an_model_save();
    drv::settle();
    EXPECT_EQ(drv::questions().back().kind, "tfile_write");
}

TEST_F(AnRead, AFileAnotherEditorLocksIsReadAndReported) {
    file_of("first", {"a"});
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(32, "first", &other), 1);
    an_read_set_no_update("first");
    EXPECT_EQ(titles(), std::vector<std::string>{"a"});
    EXPECT_EQ(env->lock_state, 0);
    EXPECT_EQ(log_with("status:"), std::vector<std::string>{"status: Analysis Configuration first"});
    EXPECT_EQ(an_model_open_no_update("first"), 0);
    /* No window opens without update. */
    EXPECT_EQ(static_cast<AnT_Panel *>(env->panels->items[0])->window, nullptr);
}

/* An import replaces the panels, keeps the configuration's own name and
** the lock of its file, and leaves it unsaved. */
TEST_F(AnRead, ImportKeepsTheNameAndTheLockAndLeavesItUnsaved) {
    file_of("own", {"a"});
    file_of("other", {"x", "y"});
    an_model_open("own");
    const int lock = env->lock_state;
    ASSERT_NE(lock, 0);
    an_model_import("other");
    EXPECT_EQ(titles(), (std::vector<std::string>{"x", "y"}));
    EXPECT_STREQ(env->name, "own");
    EXPECT_EQ(env->lock_state, lock);
    EXPECT_EQ(env->saved, 0);
    EXPECT_EQ(Kel_Tfile_Locked(32, "other"), 0);
    /* Saving writes the imported panels over the configuration's file. */
    an_model_save();
    EXPECT_EQ(env->saved, 1);
    Model_Ptr back(an_model_create());
    ASSERT_EQ(an_model_read_file(back.get(), "own", 0), 1);
    EXPECT_EQ(an_list_count(back->panels), 2);
    /* A file that is not there leaves the configuration without panels,
    ** still its own. */
    an_model_import("missing");
    EXPECT_EQ(an_list_count(env->panels), 0);
    EXPECT_STREQ(env->name, "own");
    EXPECT_EQ(env->saved, 0);
}

TEST_F(AnRead, UnlockLeavesAnUnnamedConfigurationAlone) {
    file_of("first", {"a"});
    an_model_open("first");
    an_model_unlock(env);
    EXPECT_EQ(Kel_Tfile_Locked(32, "first"), 0);
    EXPECT_EQ(env->lock_state, 0);
    an_model_clear_no_update();
    EXPECT_STREQ(env->name, "unnamed");
    env->lock_state = 5;
    an_model_unlock(env);
    EXPECT_EQ(env->lock_state, 5);
}

/* The covers: New and Open are the toolkit's, Save at once, the others
** offered to the focused dialog first; cut, copy and paste are the
** dialog's alone. */
TEST_F(AnEnv, CoversOfferThemselvesToTheFocusedDialog) {
    static int taken;
    taken = 0;
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("focused", &r, 0, nullptr);
    for (int c : {HUXC_DBOX_CMD_SAVE, HUXC_DBOX_CMD_LOAD, HUXC_DBOX_CMD_CUT, HUXC_DBOX_CMD_PRINT})
        Hux_Dbox_Cmd_Handler_Set(d, c, [](HuxT_Dbox *, int) { return ++taken; });
    Hux_Dbox_Activate(d);
    an_cover_save_as();
    an_cover_load();
    an_cover_cut();
    an_cover_print();
    EXPECT_EQ(taken, 4);
    EXPECT_TRUE(drv::questions().empty());
    Hux_Dbox_Destroy(d);
    an_cover_save_as();
    an_cover_copy(); /* nothing to do without a dialog */
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].kind, "tfile_write");
    EXPECT_EQ(drv::counters().page_prints, 0);
    an_cover_print();
    EXPECT_EQ(drv::counters().page_prints, 1);
}

} // namespace
