// Tests of the skeleton's helpers that hold no editor's model: covers,
// clipboard stamps, the rules of a press and of an area selection, the
// naming-suffix prompt of a paste, and another editor's window reached by
// environment type.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "edskel.h"
#include "hux_driver.h"
#include "zor.h"

namespace {

int offered = 0, acted = 0;
int take(void) {
    offered++;
    return 1;
}
int refuse(void) {
    offered++;
    return 0;
}
void act(void) { acted++; }

TEST(EdskelCover, TheFocusedDialogWinsElseTheModelActs) {
    struct {
        int (*offer)(void);
        int offered, acted;
    } cases[] = {{nullptr, 0, 1}, {take, 1, 0}, {refuse, 1, 1}};
    for (auto &c : cases) {
        offered = acted = 0;
        eds_cover(c.offer, act);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(acted, c.acted);
    }
}

TEST(EdskelClipboard, OwnClipboardIsTheLastUntilTheSharedOneIsStampedLater) {
    double stamp = -1;
    eds_clip_stamp(&stamp, 10.0);
    EXPECT_EQ(stamp, 10.0);
    EXPECT_EQ(eds_clip_is_last(stamp, 10.0), 1);
    EXPECT_EQ(eds_clip_is_last(stamp, 11.0), 0);
}

TEST(EdskelPress, WhatAPressDoesAndWhenItsFirstClickDeselectsTheOthers) {
    const int T = EDSC_MOD_TOGGLE, E = EDSC_MOD_EXTEND;
    struct {
        int mods, cur_selected;
        int action, allow, changed, first_click;
    } cases[] = {
        {0, 0, EdsC_Press_Select, 1, 1, 1},   {0, 1, EdsC_Press_Keep, 1, 0, 1},
        {T, 1, EdsC_Press_Deselect, 0, 1, 0}, {T, 0, EdsC_Press_Select, 1, 1, 0},
        {E, 1, EdsC_Press_Keep, 1, 0, 0},
    };
    for (auto &c : cases) {
        int allow = -1, changed = -1, first = 0;
        EXPECT_EQ(eds_press_object(c.mods, c.cur_selected, &allow, &changed, &first), c.action);
        EXPECT_EQ(allow, c.allow);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(first, c.first_click);
    }
    EXPECT_EQ(eds_press_deselects_others(0, -1, 0), 1); /* empty canvas */
    EXPECT_EQ(eds_press_deselects_others(0, 1, 1), 1);  /* newly selected */
    EXPECT_EQ(eds_press_deselects_others(0, 1, 0), 0);  /* already selected: may be moved */
    EXPECT_EQ(eds_press_deselects_others(E, -1, 0), 0);
}

TEST(EdskelArea, ObjectsSortByTheirPlaceAndTheMode) {
    KelT_Ll_Desc *on = Kel_Ll_Create(), *off = Kel_Ll_Create();
    int a, b, c, d;
    EdsT_Area_Mode replace = eds_area_mode(0), toggle = eds_area_mode(EDSC_MOD_TOGGLE),
                   extend = eds_area_mode(EDSC_MOD_EXTEND);
    EXPECT_TRUE(replace.replace);
    EXPECT_FALSE(toggle.replace);
    eds_area_sort(&a, true, false, extend, on, off);  /* inside, unselected: on */
    eds_area_sort(&b, true, true, toggle, on, off);   /* inside, selected, toggled: off */
    eds_area_sort(&c, false, true, replace, on, off); /* outside, selected, replaced: off */
    eds_area_sort(&d, false, true, extend, on, off);  /* outside, extended: kept */
    ASSERT_EQ(on->count, 1);
    EXPECT_EQ(on->items[0], &a);
    ASSERT_EQ(off->count, 2);
    EXPECT_EQ(off->items[0], &b);
    EXPECT_EQ(off->items[1], &c);
    HuxT_Bbox small = {0, 0, 8, 8}, wide = {0, 0, 9, 2};
    EXPECT_EQ(eds_area_is_click(&small), 1);
    EXPECT_EQ(eds_area_is_click(&wide), 0);
    Kel_Ll_Destroy(on);
    Kel_Ll_Destroy(off);
}

std::string suffix_seen; /* what the prompt's done read, or "(cancelled)" */
void suffix_done(void) { suffix_seen = Hux_String; }
void suffix_cancelled(void) { suffix_seen = "(cancelled)"; }

TEST(EdskelSuffix, ThePromptWithoutAndWithAProposal) {
    namespace drv = hux::driver;
    struct {
        const char *proposal, *where;
        const char *answer; /* null: cancelled */
        const char *prompt, *proposed, *seen, *message;
    } cases[] = {
        {nullptr, nullptr, "_b", "naming suffix>", "", "_b", nullptr},
        {"_0", "subnet", nullptr, "naming suffix >", "_0", "(cancelled)",
         "Some objects in the clipboard and objects | in the current subnet have identical "
         "names. | The pasted objects require a naming suffix."},
    };
    for (auto &c : cases) {
        drv::reset();
        suffix_seen.clear();
        if (c.answer) drv::answer_prompt(c.answer);
        else drv::cancel_prompt();
        eds_suffix_prompt(c.proposal, c.where, suffix_done, suffix_cancelled);
        drv::settle();
        auto q = drv::questions();
        ASSERT_EQ(q.size(), 1u) << c.prompt;
        EXPECT_EQ(q[0].text, c.prompt);
        EXPECT_EQ(q[0].proposed, c.proposed);
        EXPECT_EQ(suffix_seen, c.seen);
        auto shown = drv::messages();
        if (!c.message) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(drv::message_text(shown[0]), c.message);
        }
    }
}

/* The editor manager's fake editor stands for the editor of another kind:
** the first request opens a window on the model, a second one makes that
** window current again instead of opening another. */
TEST(EdskelEnvShow, FindsAndInstallsAnOpenWindowElseOpensOne) {
    const char *dir = getenv("NME_LIB_DIR");
    ZorX_Library_Dir_Set(dir ? dir : NME_BINARY_DIR "/lib");
    ASSERT_EQ(ZorX_Library_Load("zor_fake_editor"), 1) << ZorX_Last_Error();
    ASSERT_EQ(ZorX_Editor_Register("fk", "fake", 99, nullptr), 1) << ZorX_Last_Error();
    ZorX_Env_Requests_Clear();
    ASSERT_EQ(eds_env_show("fake", "m1"), 1);
    ZorT_Env *first = Zor_Current_Env_Ptr();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(eds_env_show("fake", "m2"), 1);
    EXPECT_NE(Zor_Current_Env_Ptr(), first);
    ASSERT_EQ(eds_env_show("fake", "m1"), 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), first);
    EXPECT_EQ(ZorX_Env_Count(), 2);
    EXPECT_EQ(std::string(ZorX_Env_Requests()),
              "find fake m1\nopen fake m1\nfind fake m2\nopen fake m2\n"
              "find fake m1\ninstall fake m1\n");
    /* An editor whose library is missing: nothing opens, the request is
    ** still recorded. */
    ASSERT_EQ(ZorX_Editor_Register("zz", "nowhere", 7, "no_such_library"), 1);
    ZorX_Env_Requests_Clear();
    EXPECT_EQ(eds_env_show("nowhere", "m1"), -1);
    EXPECT_EQ(ZorX_Env_Count(), 2);
    EXPECT_EQ(std::string(ZorX_Env_Requests()), "find nowhere m1\nopen nowhere m1\n");
    ZorX_Reset();
}

} // namespace
