// Tests of the skeleton's helpers that hold no editor's model: covers,
// clipboard stamps, and the rules of a press and of an area selection.
#include <gtest/gtest.h>

#include "edskel.h"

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

} // namespace
