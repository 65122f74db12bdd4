// Tests of the skeleton's environment install and init over a toy editor:
// the order in which the editor's own parts run, what an initialised model
// shows, and a failed model init that is reported without stopping.
#include <gtest/gtest.h>

#include <string>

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

TEST_F(EdskelEnv, NoEnvironmentDoesNothing) {
    eds_env_install(kOps, nullptr);
    EXPECT_EQ(eds_env_init(kOps, nullptr), 1);
    EXPECT_EQ(steps, "");
    EXPECT_EQ(current, nullptr);
}

} // namespace
