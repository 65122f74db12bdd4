// The menu bar of a window (headers filled by their procedure, items with
// active procedures, separators), the sensitive-area views that keep a
// canvas's scroll position, and the generic prompt dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

// The header and item procedures log here in call order, so a test can check both what ran and
// when. The list outlives each fixture object, which is why SetUp clears it.
std::vector<std::string> trace;

void item_chosen(HuxT_Mb_Item *item) {
    trace.push_back(std::string("chose ") + Hux_Mb_Menu_Item_Name_Get(item));
}

// Fills its header anew each time: the items it made before go first.
void header_fill(HuxT_Mb_Header *header) {
    trace.push_back("fill");
    // Runs from the last position down, so destroying an item does not shift those still to be
    // visited. With "-", a, b it destroys position 2, then 1, and leaves 0.
    for (int n = Hux_Mb_Menu_Header_Item_Count(header) - 1; n >= 0; n--) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Header_Position_N(header, n);
        // The active procedure serves as the mark of an item made here. A separator put in by
        // someone else does not match and survives the refill.
        if (Hux_Mb_Menu_Item_Active_Procedure_Get(item) == item_chosen)
            Hux_Mb_Menu_Item_Destroy(item);
    }
    for (const char *name : {"a", "b"}) {
        HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
        Hux_Mb_Menu_Item_Name_Set(item, name);
        Hux_Mb_Menu_Item_Active_Procedure_Set(item, item_chosen);
        // Position -1 appends, so a and b land in loop order after whatever the header still
        // holds.
        EXPECT_EQ(Hux_Mb_Menu_Item_Insert(header, item, -1), 1);
    }
}

class HuxMb : public ::testing::Test {
protected:
    void SetUp() override {
        drv::reset();
        trace.clear();
    }
    void TearDown() override { drv::reset(); }
};

TEST_F(HuxMb, HeadersAreFilledWhenOpenedAndItemsChosenByName) {
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Hux_Mb_Active_Bar_Get(), bar);
    Hux_Mb_Bar_Header_Add(bar, "File");
    HuxT_Mb_Header *sc = Hux_Mb_Bar_Header_Add(bar, "Scenarios");
    EXPECT_EQ(drv::menubar_headers(), (std::vector<std::string>{"File", "Scenarios"}));
    EXPECT_EQ(Hux_Mb_Bar_Header_Position_N(bar, 1), sc);
    EXPECT_EQ(Hux_Mb_Bar_Header_Position_N(bar, 2), nullptr);
    EXPECT_STREQ(Hux_Mb_Menu_Header_Title_Get(sc), "Scenarios");

    // Goes in before the procedure is set, so each fill meets an item it did not make and has to
    // keep.
    ASSERT_EQ(Hux_Mb_Separator_Insert(sc, 0), 1);
    Hux_Mb_Menu_Header_Procedure_Set(sc, header_fill);
    std::vector<std::string> items;
    ASSERT_TRUE(drv::menubar_open("Scenarios", &items));
    ASSERT_TRUE(drv::menubar_open("Scenarios", &items)); /* twice: each item once */
    EXPECT_EQ(items, (std::vector<std::string>{"-", "a", "b"}));
    EXPECT_EQ(Hux_Mb_Menu_Item_Is_Separator(Hux_Mb_Menu_Header_Position_N(sc, 0)), 1);
    EXPECT_EQ(Hux_Mb_Menu_Item_Is_Separator(Hux_Mb_Menu_Header_Position_N(sc, 1)), 0);

    // Choosing opens the header again, which accounts for the third "fill" ahead of "chose b".
    // Item pointers fetched before this call are stale after it, since the fill destroys and
    // remakes a and b.
    EXPECT_TRUE(drv::menubar_choose("Scenarios", "b"));
    EXPECT_EQ(trace, (std::vector<std::string>{"fill", "fill", "fill", "chose b"}));
    EXPECT_FALSE(drv::menubar_choose("Scenarios", "c"));
    EXPECT_FALSE(drv::menubar_open("Windows"));
}

TEST_F(HuxMb, ItemsBelongToOneHeaderAtATime) {
    HuxT_Mb_Header *h = Hux_Mb_Bar_Header_Add(Hux_Mb_Active_Bar_Get(), "Edit");
    HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
    EXPECT_EQ(Hux_Mb_Header_Get(item), nullptr);
    EXPECT_EQ(Hux_Mb_Menu_Item_Remove(item), -1);
    // The header is empty, so 0 is the only position counted from the front that works. The
    // refused insert must leave the item free, or the next one would fail too.
    EXPECT_EQ(Hux_Mb_Menu_Item_Insert(h, item, 1), -1); /* past the end */
    ASSERT_EQ(Hux_Mb_Menu_Item_Insert(h, item, 0), 1);
    EXPECT_EQ(Hux_Mb_Header_Get(item), h);
    EXPECT_EQ(Hux_Mb_Menu_Item_Insert(h, item, 0), -1); /* already held */
    // Inserting at 0 pushes the item from position 0 to 1.
    ASSERT_EQ(Hux_Mb_Separator_Insert(h, 0), 1);
    EXPECT_EQ(Hux_Mb_Menu_Header_Position_N(h, 1), item);
    // Removing only detaches: the separator stays as the one remaining item, and the caller still
    // has to destroy the removed one.
    ASSERT_EQ(Hux_Mb_Menu_Item_Remove(item), 1);
    EXPECT_EQ(Hux_Mb_Menu_Header_Item_Count(h), 1);
    EXPECT_EQ(Hux_Mb_Header_Get(item), nullptr);
    Hux_Mb_Menu_Item_Destroy(item);
    Hux_Mb_Menu_Item_Destroy(nullptr);
}

TEST_F(HuxMb, EachWindowHasItsOwnBar) {
    HuxT_Mb *first = Hux_Mb_Active_Bar_Get();
    int w = Hux_Window_Open("other");
    ASSERT_EQ(Hux_Window_Select(w), 1);
    // The active bar follows the selected window, so a bar pointer fetched earlier still means the
    // earlier window's bar.
    EXPECT_NE(Hux_Mb_Active_Bar_Get(), first);
    EXPECT_TRUE(drv::menubar_headers().empty());
}

TEST_F(HuxMb, ViewsKeepTheirScrollPositions) {
    // 0 stands for no active view.
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), 0);
    Hux_Set_Scroll_Bars(0.25, 0.5);
    int a = Hux_Sensarea_View_New();
    int b = Hux_Sensarea_View_New();
    EXPECT_NE(a, b);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), 0); /* made, not active */

    // The last argument picks the direction: 0 leaves the canvas where it is, 1 moves it to the
    // position the view kept.
    Hux_Sensarea_View_Active_Set(a, 2, 0); /* a new view: the position stays */
    double x = -1, y = -1;
    Hux_Get_Scroll_Bars(&x, &y);
    // Exact comparison works because 0.25, 0.5 and 0.75 have exact binary forms.
    EXPECT_EQ(x, 0.25);
    // Scrolls while a is active. Switching to b must store 0.75 for a before b's 0.0 is applied,
    // or the return to a would not show 0.75.
    Hux_Set_Scroll_Bars(0.75, 0.0);
    Hux_Sensarea_View_Active_Set(b, 2, 1); /* b kept 0, 0 */
    Hux_Get_Scroll_Bars(&x, &y);
    EXPECT_EQ(x, 0.0);
    Hux_Sensarea_View_Active_Set(a, 2, 1); /* a kept what it showed */
    Hux_Get_Scroll_Bars(&x, &y);
    EXPECT_EQ(x, 0.75);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), a);

    Hux_Sensarea_View_Active_Set(999, 2, 1); /* no such view */
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), a);
    // Closing the active view leaves none active, and its number is then ignored like the unknown
    // 999.
    Hux_Sensarea_View_Close(a);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), 0);
    Hux_Sensarea_View_Active_Set(a, 2, 1);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), 0);
}

// What generic_proc returns, which decides the dialog's fate: 0 keeps it open, 2 lets it close.
int close_answer = 2;
int generic_calls = 0;
int generic_proc(HuxT_Dbox *, void *state) {
    generic_calls++;
    // The dialog must hand back the very pointer given at creation, here the counter's address.
    EXPECT_EQ(state, &generic_calls);
    return close_answer;
}

TEST_F(HuxMb, TheGenericPromptShowsItsOwnCopyOfTheLines) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "first");
    Kel_Textlist_Append(lines, "second");
    HuxT_Dbox *d = Hux_Prompt_Dbox_Generic_Create("", lines, 1, "Close", generic_proc,
                                                  &generic_calls);
    Kel_Textlist_Destroy(lines); /* the caller's list goes at once */
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::dialog("Notice"), d);
    HuxT_Control *area = drv::control(d, "a_lines");
    ASSERT_NE(area, nullptr);
    auto *shown = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area));
    ASSERT_EQ(Kel_Textlist_Count(shown), 2);
    // Lines count from 0, so 1 is the second. Reading it after the caller's list is destroyed
    // shows that the dialog holds its own text.
    EXPECT_STREQ(Kel_Textlist_Line_Get(shown, 1), "second");

    close_answer = 0; /* the dialog stays */
    generic_calls = 0;
    EXPECT_TRUE(drv::press_button(d, "b_0"));
    EXPECT_EQ(drv::dialog("Notice"), d);
    close_answer = 2;
    // The dialog is gone after this press, so d must not be used again.
    EXPECT_TRUE(drv::press_button(d, "b_0"));
    EXPECT_EQ(generic_calls, 2);
    EXPECT_EQ(drv::dialog("Notice"), nullptr);

    // A button count of 0 yields no dialog.
    EXPECT_EQ(Hux_Prompt_Dbox_Generic_Create("x", nullptr, 0, "", nullptr, nullptr), nullptr);
    // Labels are split at the bar and buttons numbered from 0: Yes is b_0, No is b_1. Without a
    // procedure, a press simply closes the dialog.
    HuxT_Dbox *two = Hux_Prompt_Dbox_Generic_Create("Pick", nullptr, 2, "Yes|No", nullptr, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(drv::describe(two).find("Yes") != std::string::npos, true);
    EXPECT_TRUE(drv::press_button(two, "b_1"));
    EXPECT_EQ(drv::dialog("Pick"), nullptr);
}

} // namespace
