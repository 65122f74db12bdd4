// Tests of the skeleton's environment install and init over a toy editor:
// the order in which the editor's own parts run, what an initialised model
// shows, a failed model init that is reported without stopping, which
// globals a closing window clears, and which file a disk store writes.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "edskel.h"
#include "nme_testkit.h"

namespace {

struct Toy_Model {
    char name[32];
    int saved, backed_up, locked;
};
struct Toy_Env {
    Toy_Model *model;
    ObjT_AD_Dbox_Registry registry;
};

Toy_Model *current = nullptr;
std::string steps; /* what the editor's parts saw, in order */
int init_result = 1;

EdsT_Model_Fields toy_fields(void *model) {
    auto *m = static_cast<Toy_Model *>(model);
    return EdsT_Model_Fields{m->name, sizeof m->name, &m->saved, &m->backed_up, &m->locked,
                             nullptr, nullptr};
}

const EdsT_Editor kToy = {
    4242,    "Toy", nullptr, toy_fields, [] { return static_cast<void *>(current); },
    nullptr, "",    nullptr, nullptr};

const EdsT_Env_Ops kOps = {
    &kToy,
    [](void *e) {
        current = static_cast<Toy_Env *>(e)->model;
        steps += "publish ";
    },
    nullptr,
    nullptr,
    [](void *e) { return &static_cast<Toy_Env *>(e)->registry; },
    [](void *) { steps += "empty "; },
    [](void *) {
        steps += "init ";
        return init_result;
    },
    [](void *e) {
        Toy_Model *m = static_cast<Toy_Env *>(e)->model;
        /* The name and lock are set, the flags not yet. */
        steps += std::string("fill(") + m->name + " locked=" + std::to_string(m->locked) +
                 " saved=" + std::to_string(m->saved) + ") ";
    },
    [] { return 17; }};

struct EdskelEnv : ::testing::Test {
    Toy_Model model{};
    Toy_Env env{&model, {}};
    void SetUp() override {
        current = nullptr;
        steps.clear();
        init_result = 1;
        snprintf(model.name, sizeof model.name, "%s", "old.m");
        model.locked = 1;
        env.registry.words[0] = &env; /* a dialog of the earlier model */
    }
};

TEST_F(EdskelEnv, InitShowsAnEmptyUnnamedSavedModelWithTheEditorsPartBeforeTheFlags) {
    eds_env_install(kOps, &env);
    EXPECT_EQ(current, &model);
    EXPECT_EQ(eds_env_init(kOps, &env), 1);
    EXPECT_EQ(steps, "publish empty init fill(unnamed locked=0 saved=0) ");
    EXPECT_STREQ(model.name, "unnamed");
    EXPECT_EQ(model.saved, 1);
    EXPECT_EQ(model.backed_up, 1);
    EXPECT_EQ(env.registry.words[0], nullptr);
    EXPECT_EQ(HuxS_Sel_Color, 17);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "unnamed");
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 4242);
}

TEST_F(EdskelEnv, AFailedModelInitIsReportedAndTheInitGoesOn) {
    init_result = -1;
    EXPECT_EQ(eds_env_init(kOps, &env), 1);
    EXPECT_NE(tk::errors_text().find("Insufficient memory to create object."), std::string::npos);
    EXPECT_EQ(steps, "empty init fill(unnamed locked=0 saved=0) ");
    EXPECT_EQ(model.saved, 1);
}

TEST_F(EdskelEnv, AnEditorsChoicesLeaveWhatItKeepsAsItWas) {
    /* An editor that keeps the name, empties nothing, leaves the selection
    ** colour and names itself in the failure report. */
    EdsT_Env_Ops keeping = kOps;
    keeping.empty = nullptr;
    keeping.sel_color = nullptr;
    keeping.keep_name = 1;
    keeping.init_failure_source = "Toy";
    struct Case {
        const char *what;
        const EdsT_Env_Ops *ops;
        int show;
        const char *steps, *name, *shown;
        int color;
    } cases[] = {
        {"the plain init, shown", &kOps, 1, "empty init fill(unnamed locked=0 saved=0) ", "unnamed",
         "unnamed", 17},
        {"the plain init without update", &kOps, 0, "empty init fill(unnamed locked=0 saved=0) ",
         "unnamed", "before", 3},
        {"a kept name, shown", &keeping, 1, "init fill(old.m locked=0 saved=0) ", "old.m", "old.m",
         3},
        {"a kept name without update", &keeping, 0, "init fill(old.m locked=0 saved=0) ", "old.m",
         "before", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        model = Toy_Model{};
        SetUp();
        KelX_Errors_Clear();
        HuxS_Sel_Color = 3;
        Hux_Set_Tool_Filename("before");
        init_result = -1;
        EXPECT_EQ(eds_env_init(*c.ops, &env, c.show), 1);
        EXPECT_EQ(steps, c.steps);
        EXPECT_STREQ(model.name, c.name);
        EXPECT_EQ(model.locked, 0);
        EXPECT_EQ(model.saved, 1);
        EXPECT_EQ(model.backed_up, 1);
        EXPECT_EQ(env.registry.words[0], nullptr);
        EXPECT_STREQ(Hux_Tool_Filename_Get(), c.shown);
        EXPECT_EQ(HuxS_Sel_Color, c.color);
        EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 4242);
        ASSERT_EQ(KelX_Error_Count(), 1);
        EXPECT_NE(std::string(KelX_Error_Text(0)).find("Insufficient memory to create object."),
                  std::string::npos);
        EXPECT_STREQ(KelX_Error_Program(0), c.ops == &keeping ? "Toy" : KelS_Program_Name);
        KelX_Errors_Clear();
    }
}

TEST_F(EdskelEnv, NoEnvironmentDoesNothing) {
    eds_env_install(kOps, nullptr);
    EXPECT_EQ(eds_env_init(kOps, nullptr), 1);
    EXPECT_EQ(steps, "");
    EXPECT_EQ(current, nullptr);
}

TEST(EdskelEnvForget, AClosingWindowClearsOnlyTheGlobalsThatPointAtIt) {
    Toy_Model mine{}, other_model{};
    Toy_Env env{&mine, {}}, other{&other_model, {}};
    int select = 0, other_select = 0; /* the windows' selection states */
    struct {
        const char *what;
        Toy_Env *env_before;
        Toy_Model *model_before;
        bool env_cleared, model_cleared;
    } cases[] = {
        {"the installed window", &env, &mine, true, true},
        {"another window installed", &other, &other_model, false, false},
        /* The model global on this window's model while another window is
        ** installed still goes: the model is freed with the window. */
        {"its model current under another window", &other, &mine, false, true},
        /* A model another editor lent to the installed window stays. */
        {"a lent model in the installed window", &env, &other_model, true, false},
        {"nothing installed", nullptr, nullptr, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Toy_Env *current_env = c.env_before;
        Toy_Model *current_model = c.model_before;
        int *select_before = c.env_before == &env ? &select : &other_select;
        int *current_select = select_before;
        eds_env_forget(&env, env.model, current_env, current_model, current_select);
        EXPECT_EQ(current_env, c.env_cleared ? nullptr : c.env_before);
        EXPECT_EQ(current_model, c.model_cleared ? nullptr : c.model_before);
        EXPECT_EQ(current_select, c.env_cleared ? nullptr : select_before);
    }
}

/* The toy editor's writer puts a file of the model's name into a folder. */
std::string store_dir;
int toy_write(void *model) {
    std::string path = store_dir + "/" + static_cast<Toy_Model *>(model)->name;
    FILE *f = fopen(path.c_str(), "w");
    return f && fclose(f) == 0 ? 1 : -1;
}

TEST(EdskelDiskStore, WritesTheFileOfTheNameItStoresUnder) {
    tk::Temp_Dir tmp("edsstore");
    store_dir = tmp.path();
    EdsT_Editor ed = kToy;
    ed.write_file = toy_write;
    ed.store_failure = "Unable to save toy model (%s)";
    ed.unnamed_equal = [](const char *a, const char *b) { return strcmp(a, b) == 0 ? 1 : 0; };
    const std::string unnamed_store = "save_unamed_" + std::to_string(getpid());
    struct {
        const char *name;
        int saved;
        const char *override_name;
        const char *written; /* the file the store writes, or null */
        int saved_after;
    } cases[] = {
        {"mine", 1, nullptr, nullptr, 1},  /* saved: nothing to store */
        {"mine", 1, "spare", "spare", 1},  /* an override is written, saved or not */
        {"mine", 0, "spare", "spare", 0},  /* ... and leaves the flag as it was */
        {"mine", 0, nullptr, "mine", 1},   /* a change is stored under the name */
        {"unnamed", 0, nullptr, nullptr, 1}, /* a model never named: the process's name */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " saved " + std::to_string(c.saved) + " as " +
                     (c.override_name ? c.override_name : "itself"));
        for (const char *f : {"mine", "spare", unnamed_store.c_str()})
            unlink((store_dir + "/" + f).c_str());
        Toy_Model model{};
        snprintf(model.name, sizeof model.name, "%s", c.name);
        model.saved = c.saved;
        EXPECT_EQ(eds_disk_store(ed, &model, c.override_name), 1);
        std::string written = c.written                   ? c.written
                              : strcmp(c.name, "unnamed") == 0 ? unnamed_store
                                                               : "";
        struct stat st;
        for (const std::string &f : {std::string("mine"), std::string("spare"), unnamed_store})
            EXPECT_EQ(stat((store_dir + "/" + f).c_str(), &st) == 0, f == written) << f;
        EXPECT_EQ(model.saved, c.saved_after);
        /* An override leaves the name; an unnamed model keeps the one it got. */
        EXPECT_EQ(model.name, c.override_name || strcmp(c.name, "unnamed") != 0 ? c.name
                                                                                 : unnamed_store);
    }
    for (const char *f : {"mine", "spare", unnamed_store.c_str()})
        unlink((store_dir + "/" + f).c_str());
}

} // namespace
