// Tests of the migration information (text, pad and warning dialog with
// its preference) and of the selection of similar nodes and links.
#include <stdint.h>

#include "nme_testkit_netenv.h"
#include "zor.h"

namespace {
using namespace tk;

// The preferences are put back to their defaults both before and after a test, because the
// warning's check box changes one of them and the next test must not find it altered.
struct Migrate : Canvas {
    void SetUp() override {
        Canvas::SetUp();
        Kel_Pref_Reset_Defaults();
    }
    void TearDown() override {
        Kel_Pref_Reset_Defaults();
        Canvas::TearDown();
    }
    // The lines are copied into strings, so the result stays valid after the list is destroyed.
    static std::vector<std::string> lines_of(const KelT_Textlist *l) {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) out.push_back(Kel_Textlist_Line_Get(l, i));
        return out;
    }
};

/* ---- Migration information ----------------------------------------------- */

TEST_F(Migrate, TheTextHoldsItsHeadingsUnderlinedAndEndsWithTheBlockEnd) {
    // The last slot holds only the end mark. This is why the counts of shown lines below are one
    // less than NTC_MIGRATION_INFO_LINES.
    EXPECT_STREQ(NtI_Migration_Info_Text[NTC_MIGRATION_INFO_LINES - 1], ".END");
    EXPECT_STREQ(NtI_Migration_Info_Text[0],
                 "This release of TELVO provides an improved workflow that");
    std::vector<std::string> headings;
    // Stopping one short of the last slot keeps i + 1 inside the array.
    for (int i = 0; i < NTC_MIGRATION_INFO_LINES - 1; i++) {
        std::string line = NtI_Migration_Info_Text[i];
        EXPECT_LE(line.size(), 63u) << line;
        std::string next = NtI_Migration_Info_Text[i + 1];
        // A heading is a line followed by dashes of exactly its own length, so "PROBE FILE" needs
        // ten. The check for an empty line matters because zero dashes equal an empty string, and
        // two blank lines in a row would otherwise count as a heading.
        if (!line.empty() && next == std::string(line.size(), '-')) headings.push_back(line);
    }
    EXPECT_EQ(headings,
              (std::vector<std::string>{"NETWORK MODEL", "PROBE FILE", "SIMULATION SEQUENCE",
                                        "ANALYSIS CONFIGURATION", "OUTPUT VECTOR FILE"}));
}

TEST_F(Migrate, InfoShowsTheTextInAReadOnlyPad) {
    nt_migration_info_show();
    HuxT_Dbox *pad = drv::dialog("Migration Information");
    ASSERT_NE(pad, nullptr);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(pad, &b);
    EXPECT_EQ((std::vector<int>{b.x1, b.y1, b.x2, b.y2}), (std::vector<int>{5, 5, 550, 450}));
    // The test owns this list. The pad's contents are transferred into it to be counted, and it
    // must be destroyed here.
    KelT_Textlist *got = Kel_Textlist_Create();
    Hux_Pad_Dbox_Contents_Transfer(pad, got);
    EXPECT_EQ(Kel_Textlist_Count(got), NTC_MIGRATION_INFO_LINES - 1);
    Kel_Textlist_Destroy(got);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Migrate, WarningDialogControlsAndItsCheckBoxPreference) {
    // Set before the dialog opens, since the check box takes its first state from it.
    ZorE_Use_Network_Editor_Warning = 1;
    nt_warning_open();
    HuxT_Dbox *d = drv::dialog("Migration Information");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Dbox_Style_Get(d), 5);
    EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "Continue")), "Continue");
    EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "Leave")), "Leave Editor");
    EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "UseWarning")), "Show This Warning");
    // A check box keeps its state as a number in the data pointer, so it is cast back to an
    // integer and never followed. The text control's data below is a real pointer to a list.
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(drv::control(d, "UseWarning"))), 1);
    auto *text =
        static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(drv::control(d, "Migration Information")));
    EXPECT_EQ(lines_of(text).size(), static_cast<size_t>(NTC_MIGRATION_INFO_LINES - 1));

    /* Unchecking only changes the preference; Continue closes the dialog. */
    ASSERT_TRUE(drv::set_check(d, "UseWarning", false));
    EXPECT_EQ(ZorE_Use_Network_Editor_Warning, 0);
    // One preference is seen in three ways: the global variable, the name
    // "use_network_editor_warning", and the variable's own name, which is used at the end of the
    // test. They have to agree.
    EXPECT_EQ(Kel_Pref_Bool("use_network_editor_warning"), 0);
    EXPECT_EQ(drv::dialog("Migration Information"), d);
    ASSERT_TRUE(drv::press_button(d, "Continue"));
    EXPECT_EQ(drv::dialog("Migration Information"), nullptr);

    nt_warning_open(); /* a new dialog, with the box now off */
    d = drv::dialog("Migration Information");
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(drv::control(d, "UseWarning"))), 0);
    ASSERT_TRUE(drv::set_check(d, "UseWarning", true));
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Use_Network_Editor_Warning"), 1);
}

TEST_F(Migrate, LeaveEditorClosesTheWindowThatWasJustOpened) {
    // Starts from no environments opened by earlier tests, so that the one opened next is the one
    // that Leave has to close.
    ZorX_Reset();
    ZorT_Env *opened = ZorX_Env_Open("network", nullptr);
    ASSERT_NE(opened, nullptr) << ZorX_Last_Error();
    // Counted after the opening, so closing the editor must bring it down by exactly one.
    int count = ZorX_Env_Count();
    nt_warning_open();
    ASSERT_TRUE(drv::press_button("Migration Information", "Leave"));
    EXPECT_EQ(drv::dialog("Migration Information"), nullptr);
    EXPECT_EQ(ZorX_Env_Count(), count - 1);
    ZorX_Reset();
    nt_install_env(env); /* the fixture's environment again */
}

/* ---- Similar-object selection -------------------------------------------- */

TEST_F(Migrate, SimilarNodesOfEveryKindAndSubnetAreSelectedWithoutDeselecting) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a", 0, 0, 0);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 60, 60);
    NtT_Site *b = site(NtC_Site_Mobile_Node, "b", inner->id, 0, 0);
    NtT_Site *c = site(NtC_Site_Sat_Node, "c", inner->id, 1, 1);
    NtT_Site *other = site(NtC_Site_Fixed_Node, "other", 0, 20, 0);
    NtT_Site *kept = site(NtC_Site_Fixed_Node, "kept", 0, 30, 0);
    // The subnet gets the matching model as well, to show that it is passed over for its kind and
    // not for its model.
    for (NtT_Site *s : {a, b, c, inner}) obj_attr_set_str(s->attr_obj, "model", 0, "M");
    obj_attr_set_str(other->attr_obj, "model", 0, "m"); /* case counts */
    kept->selected = 1;
    int resets = drv::counters().resets;
    // The pattern is b, a mobile node inside inner, and still a in the top subnet and the
    // satellite node c are found. The message says 3 although four nodes end up selected, because
    // kept was selected before and does not match.
    nt_similar_site_select(m(), b);
    EXPECT_EQ(last_message(), "3 nodes selected");
    for (NtT_Site *s : {a, b, c, kept}) EXPECT_EQ(s->selected, 1);
    EXPECT_EQ(other->selected, 0);
    EXPECT_EQ(inner->selected, 0);
    // The canvas is reset once for the whole selection, not once for each node found.
    EXPECT_EQ(drv::counters().resets, resets + 1);

    /* A subnet selects nothing and says nothing. */
    size_t shown = messages().size();
    nt_similar_site_select(m(), inner);
    EXPECT_EQ(messages().size(), shown);
}

TEST_F(Migrate, SimilarLinksOfEveryKindAndSubnetAreSelected) {
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 60, 60);
    NtT_Link *d = link(NtC_Link_Duplex, "d", {{0, 0}, {10, 0}});
    NtT_Link *s = link(NtC_Link_Simplex, "s", {{0, 0}, {10, 0}}, inner->id);
    NtT_Link *bus = link(NtC_Link_Bus, "bus", {{0, 5}, {10, 5}});
    NtT_Link *x = link(NtC_Link_Duplex, "x", {{0, 9}, {10, 9}});
    // The three matching links are of different kinds, and s lies inside inner. Only x is left
    // without this model, so it must stay unselected.
    for (NtT_Link *l : {d, s, bus}) obj_attr_set_str(l->attr_obj, "model", 0, "L");
    nt_similar_link_select(m(), s);
    EXPECT_EQ(last_message(), "3 links selected");
    for (NtT_Link *l : {d, s, bus}) EXPECT_EQ(l->selected, 1);
    EXPECT_EQ(x->selected, 0);
}

} // namespace
