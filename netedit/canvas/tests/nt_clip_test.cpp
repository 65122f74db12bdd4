// Tests of cut, copy and paste: the messages and counts, the naming
// suffix prompt, cutting with attached links and whole subnets, the
// shared annotation clipboard, unit refusals, bounds, and the read-only
// preference.
#include "nme_testkit_netenv.h"

using namespace tk;

namespace {

struct Clip : Ops {
    NtT_Site *a = nullptr, *b = nullptr;
    NtT_Link *ab = nullptr;
    std::string proposed; /* the text the suffix prompt offered */
    void SetUp() override {
        Ops::SetUp();
        a = site(NtC_Site_Fixed_Node, "a", 0, -100, 40);
        b = site(NtC_Site_Fixed_Node, "b", 0, -60, 40);
        ab = plink(NtC_Link_Duplex, "ab", a, b, {{-100, 40}, {-60, 40}});
        /* The prompt's proposal is visible while its message shows. */
        drv::set_event_hook([this](const std::string &line) {
            if (line.rfind("message: Some objects", 0) != 0) return;
            HuxT_Dbox *d = drv::dialog("naming suffix >");
            HuxT_Control *c = d ? drv::control(d, "text") : nullptr;
            proposed = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : "?";
        });
    }
    void TearDown() override {
        drv::set_event_hook(nullptr);
        Ops::TearDown();
    }
    void select_all_three() {
        nt_site_select_set(a, 1);
        nt_site_select_set(b, 1);
        nt_link_select_set(ab, 1);
    }
    /* Pastes by dragging the outline by (dx, dy) pixels. */
    void paste(int dx = 0, int dy = 0) {
        nt_cover_paste();
        ASSERT_EQ(drv::input_kind(), "plist");
        drv::press(0, 0);
        drv::drag(dx, dy);
    }
};

TEST_F(Clip, CopyNothingAndPasteNothing) {
    nt_cover_copy();
    EXPECT_EQ(last_message(), "No objects are selected. | Operation canceled.");
    nt_cover_paste();
    EXPECT_EQ(last_message(), "Clipboard is empty. Operation canceled.");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Clip, CopyAndPasteIntoTheSameSubnetProposesSuffixes) {
    select_all_three();
    nt_cover_copy();
    EXPECT_EQ(last_message(), "3 object(s) copied to clipboard.");
    drv::answer_prompt("_0");
    paste(40, 0);
    EXPECT_EQ(proposed, "_0");
    auto msgs = messages();
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(msgs[msgs.size() - 2],
              "Some objects in the clipboard and objects | in the current subnet have identical "
              "names. | The pasted objects require a naming suffix.");
    EXPECT_EQ(last_message(), "3 objects copied from clipboard.");
    EXPECT_EQ(site_names(), (std::vector<std::string>{"a", "b", "a_0", "b_0"}));
    EXPECT_EQ(link_names(), (std::vector<std::string>{"ab", "ab_0"}));
    /* The pasted link joins the pasted nodes, 20 degrees to the right of
    ** the outline's starting place, and they are the selection now. */
    auto *l = static_cast<NtT_Link *>(m()->link_list->items[1]);
    auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
    EXPECT_EQ(tk::name_of(e->a_site->attr_obj), "a_0");
    EXPECT_EQ(tk::name_of(e->b_site->attr_obj), "b_0");
    EXPECT_DOUBLE_EQ(pos(e->b_site, "x position") - pos(e->a_site, "x position"), 40);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(e->a_site->selected + e->b_site->selected + l->selected, 3);
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* The clipboard keeps its content: the next paste proposes "_1". */
    drv::answer_prompt("_1");
    paste(0, 60);
    EXPECT_EQ(proposed, "_1");
    EXPECT_EQ(site_names().back(), "b_1");
}

TEST_F(Clip, ASuffixThatStillClashesIsProposedAgainWithANumber) {
    select_all_three();
    nt_cover_copy();
    site(NtC_Site_Fixed_Node, "a_x", 0, 0, 0);
    drv::answer_prompt("_x");
    drv::answer_prompt("_x_0");
    paste(0, 60);
    EXPECT_EQ(proposed, "_x_0");
    EXPECT_EQ(last_message(), "3 objects copied from clipboard.");
    EXPECT_EQ(site_names().back(), "b_x_0");
}

TEST_F(Clip, CutTakesSubnetsWholeAndAttachedLinksAlong) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *deep = site(NtC_Site_Fixed_Subnet, "deep", sub->id, 50, 0, 10, 10);
    site(NtC_Site_Fixed_Node, "inner", deep->id, 50, 0);
    nt_site_select_set(sub, 1);
    nt_site_select_set(a, 1); /* ab is attached to a but not selected */
    nt_redraw();
    int drawn = static_cast<int>(drv::display_list().size());
    nt_cover_cut();
    /* a, sub, deep and inner reach the clipboard; ab cannot without b and
    ** leaves the model (and the canvas) with a. */
    EXPECT_EQ(last_message(), "4 object(s) copied to clipboard.");
    EXPECT_EQ(site_names(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(link_names().empty());
    EXPECT_LT(static_cast<int>(drv::display_list().size()), drawn);
    /* The first paste back keeps the names, nothing to prompt. */
    paste();
    EXPECT_EQ(last_message(), "4 objects copied from clipboard.");
    EXPECT_EQ(site_names(), (std::vector<std::string>{"b", "a", "sub"}));
    NtT_Site *sub2 = nt_site_id_to_ptr(m(), m()->next_id - 3);
    ASSERT_NE(sub2, nullptr);
    EXPECT_EQ(site_names(sub2->id), (std::vector<std::string>{"deep"}));
}

TEST_F(Clip, SingleObjectMessageHasNoPluralAndOutsideIsRefused) {
    nt_site_select_set(b, 1);
    nt_cover_copy();
    nt_obj_deselect_all(m());
    int rings = KelX_Ring_Count();
    int sites = m()->site_list->count;
    nt_cover_paste();
    drv::press(0, 0);
    drv::drag(2000, 0); /* 1000 degrees away */
    EXPECT_EQ(last_message(), "Attempted to place an object outside of subnet bounds or object "
                              "is too large; | paste canceled.");
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(m()->site_list->count, sites);
    EXPECT_EQ(Hux_State_Depth(), 0);
    drv::answer_prompt("_0");
    paste(0, 40);
    EXPECT_EQ(last_message(), "1 object copied from clipboard.");
}

/* A paste whose outline has one corner outside the subnet (longitudes
** -180 to 180) is cancelled and adds nothing, whichever corner it is: the
** outline of a and b is 40 degrees wide, and a drag moves it by half a
** degree per pixel from where the paste starts it. */
TEST_F(Clip, PasteWithOneCornerOutsideIsCancelledAndAddsNothing) {
    select_all_three();
    nt_cover_copy();
    nt_obj_deselect_all(m());
    const struct {
        double near_x; /* the outline's near corner after the drag */
        bool pasted;
    } cases[] = {{150, false}, {-190, false}, {130, true}};
    for (const auto &c : cases) {
        int rings = KelX_Ring_Count();
        int sites = m()->site_list->count, links = m()->link_list->count;
        size_t shown = drv::messages().size();
        nt_cover_paste();
        ASSERT_EQ(drv::input_kind(), "plist");
        int dx = static_cast<int>(2 * (c.near_x - NtI_Ref_Coord[0]));
        ASSERT_EQ(2 * (c.near_x - NtI_Ref_Coord[0]), dx) << "a whole pixel";
        if (c.pasted) drv::answer_prompt("_0"); /* the names clash */
        drv::press(0, 0);
        drv::drag(dx, 0);
        if (c.pasted) {
            EXPECT_EQ(m()->site_list->count, sites + 2) << c.near_x;
            continue;
        }
        EXPECT_EQ(drv::messages().size(), shown + 1) << c.near_x;
        EXPECT_EQ(last_message(), "Attempted to place an object outside of subnet bounds or "
                                  "object is too large; | paste canceled.")
            << c.near_x;
        EXPECT_EQ(KelX_Ring_Count(), rings + 1) << c.near_x;
        EXPECT_EQ(m()->site_list->count, sites) << c.near_x;
        EXPECT_EQ(m()->link_list->count, links) << c.near_x;
        EXPECT_EQ(Hux_State_Depth(), 0) << c.near_x;
    }
}

TEST_F(Clip, ANewerSharedClipboardReplacesTheContentWithoutDrawing) {
    select_all_three();
    nt_cover_copy();
    /* Another editor emptied and refilled the shared annotation clipboard
    ** (with nothing) after this copy. */
    Annot_Clipboard_Get_Global()->time = NtI_Clipboard_Time + 1;
    nt_obj_deselect_all(m());
    nt_redraw();
    auto before = drv::display_list();
    nt_cover_paste();
    /* The old content (with its link ab) went without drawing anything. */
    EXPECT_EQ(drv::display_list().size(), before.size());
    EXPECT_EQ(last_message(), "Clipboard is empty. Operation canceled.");
    EXPECT_EQ(nt_objbase_count(NtI_Clipboard), 0);
    EXPECT_EQ(link_names(), (std::vector<std::string>{"ab"}));
}

TEST_F(Clip, DegreeSubnetsCannotEnterAKilometreSubnet) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *km = site(NtC_Site_Fixed_Subnet, "km", 0, -50, -40, 20, 20);
    nt_subnet_data_init(top()->subnet_data, km, NtC_Unit_Kilometers, 1.0, 1.0, 0, 0);
    nt_site_select_set(sub, 1);
    nt_cover_copy();
    nt_subnet_install(km->id);
    nt_cover_paste();
    EXPECT_EQ(last_message(), "The network clipboard contains subnets | dimensioned in degrees. "
                              "These cannot be pasted | into the current subnet. Operation "
                              "canceled.");
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* A node in degrees goes in by a box: the clipboard's size converted,
    ** 16 pixels larger on each side. */
    nt_subnet_install(0);
    nt_obj_deselect_all(m());
    nt_site_select_set(a, 1);
    nt_cover_copy();
    nt_subnet_install(km->id);
    nt_cover_paste();
    ASSERT_EQ(drv::input_kind(), "rect");
    int sites = m()->site_list->count;
    drv::press(pixel(0, 0).x, pixel(0, 0).y);
    EXPECT_EQ(last_message(), "1 object copied from clipboard.");
    EXPECT_EQ(m()->site_list->count, sites + 1);
    EXPECT_EQ(site_names(km->id), (std::vector<std::string>{"a"}));
    NtT_Site *pasted = static_cast<NtT_Site *>(m()->site_list->items[sites]);
    EXPECT_NEAR(pos(pasted, "x position"), 0, 1.5); /* km, at the box's corner */
}

TEST_F(Clip, ReadOnlyCutAndPasteDoNothingButCopyWorks) {
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    nt_site_select_set(a, 1);
    nt_cover_cut();
    EXPECT_TRUE(messages().empty());
    nt_cover_copy();
    EXPECT_EQ(last_message(), "1 object(s) copied to clipboard.");
    nt_cover_paste();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(site_names(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
