// Tests of the skeleton's helpers that hold no editor's model: covers,
// clipboard stamps and the press state.
#include <gtest/gtest.h>

#include "edskel.h"

namespace {

int offered = 0, acted = 0;
int take(void) { offered++; return 1; }
int refuse(void) { offered++; return 0; }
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

TEST(EdskelClipboard, OwnClipboardIsTheLastWhenNotOlderThanTheShared) {
    EdsT_Clip_Stamp s;
    eds_clip_stamp(&s);
    EXPECT_EQ(eds_clip_is_last(&s, s.time), 1);
    EXPECT_EQ(eds_clip_is_last(&s, s.time + 1), 0);
    EXPECT_EQ(eds_clip_is_last(&s, s.time - 1), 1);
    EXPECT_EQ(eds_clip_is_last(nullptr, 0), 0);
}

TEST(EdskelPress, OnlyAPlainPressDefersTheDeselection) {
    struct {
        int kind, mods;
        int toggles, extends, deferred;
    } cases[] = {{1, 0, 0, 0, 1},
                 {1, EDSC_MOD_TOGGLE, 1, 0, 0},
                 {1, EDSC_MOD_EXTEND, 0, 1, 0},
                 {-1, 0, 0, 0, 0}};
    for (auto &c : cases) {
        EdsT_Press_State p;
        eds_press_begin(&p, c.kind, c.mods);
        EXPECT_EQ(p.complete_first_click, 1);
        EXPECT_EQ(eds_press_toggles(&p), c.toggles);
        EXPECT_EQ(eds_press_extends(&p), c.extends);
        EXPECT_EQ(eds_press_deselect_deferred(&p), c.deferred);
        p.selection_changed = 1;
        EXPECT_EQ(eds_press_deselect_deferred(&p), 0);
    }
}

} // namespace
