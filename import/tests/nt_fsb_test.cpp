/*
** The "Traffic Import" dialog: its controls, the server tree read a folder
** at a time, clicks on folders and archives (a folder never selected, an
** archive mirrored into "Selected Archives" and kept there when
** deselected), the buttons and date fields the selection enables, the
** request interval shown and committed, and the previous run's selection
** reloaded and coupled with its folder.
*/
#include <gtest/gtest.h>

#include <string>

#include "nt_traffic_fixture.h"

namespace {

using traffic::Archive;
using traffic::g_manager_sets;
namespace drv = hux::driver;
using traffic::drv::tree_node;

// Puts the archives on disk for each test: three in srvA/week1, one in srvB and one in the archive
// directory. No dialog is opened here, so a test can still set preferences or a stored selection,
// which have to be there before open().
class Fsb : public traffic::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Archive day1;
        day1.rows = {"a\tb\t0\t96000\t12", "10.1.1.5\tb\t1\t48000\t6"};
        // The copy is taken while day1 still has its host, so clearing the host below touches day2
        // alone; day1 goes on showing "probe7".
        Archive day2 = day1;
        day2.host = "";
        // One day (86400 s) after 1700000000, which is Nov 14 22:13:20 2023 GMT, so the dates
        // shown tell day2 from day1.
        day2.start = 1700086400;
        Archive ascii = day1;
        put_archive(server_root + "/srvA/week1", "day1.arc", day1);
        put_archive(server_root + "/srvA/week1", "day2.arc", day2);
        put_archive(server_root + "/srvA/week1", "d.tr1", ascii);
        put_archive(server_root + "/srvB", "top.arc", day1);
        put_archive(archive_dir, "local.arc", day1);
    }
    /* The dialog open with srvA's folder week1 read. */
    HuxT_Dbox *open_week1() {
        // A fatal ASSERT can only stand in a function returning void, so a failed open is noted by
        // EXPECT and handed on as null. Every caller has to assert on the result before using it.
        HuxT_Dbox *d = open();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        // The order matters: a server has no children until it is opened, so the node of week1
        // exists only after srvA is expanded.
        expand(d, "srvA");
        expand(d, "srvA/week1");
        return d;
    }
    // The path starts at the tree's own root ("Servers Root/..."), unlike those given to click()
    // and expand(). A node without a state counts as not selected, so a false answer alone does
    // not prove that the node is there.
    static bool selected(HuxT_Dbox *d, const char *tree, const std::string &path) {
        NtT_FSB_Element_State *es = nt_fsb_element_state_get(tree_node(d, tree, path));
        return es && es->selected;
    }
    /* The node of "Selected Archives" of that text (its texts hold "/",
    ** which the driver's paths cannot), or null. */
    static HuxT_Tree_Node *listed(HuxT_Dbox *d, const std::string &text) {
        // Only the root's direct children are compared, by their whole text, and the first match
        // wins.
        HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "selection_tree"));
        for (int i = 0; i < Hux_Tree_Node_Child_Count(root); ++i)
            if (text == Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(root, i)))
                return Hux_Tree_Node_Child_Get(root, i);
        return nullptr;
    }
    static bool listed_selected(HuxT_Dbox *d, const std::string &text) {
        NtT_FSB_Element_State *es = nt_fsb_element_state_get(listed(d, text));
        return es && es->selected;
    }
};

TEST_F(Fsb, TheDialogsControlsAndTheirFirstStates) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Traffic Import");
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "import_traffic");
    struct Case {
        const char *name, *text;
        short x1, y1, x2, y2;
    } cases[] = {
        {"o_rate_field", "0.0", 390, 485, 450, 510},   {"o_rate_unit", "Octet/sec", 460, 485, 520, 510},
        {"selection_from_val", "", 330, 290, 485, 315}, {"interval", "Interval", 250, 220, 320, 245},
        {"merge_mode_label", "Archive Merging Mode:", 270, 415, 410, 440},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(text(d, c.name), c.text) << c.name;
        HuxT_Bbox b{};
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, c.name), &b);
        EXPECT_EQ(b.x1, c.x1) << c.name;
        EXPECT_EQ(b.y1, c.y1) << c.name;
        EXPECT_EQ(b.x2, c.x2) << c.name;
        EXPECT_EQ(b.y2, c.y2) << c.name;
    }
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(d, "merge_mode_popup");
    // The popup opens on "Maximum" when no earlier run has stored a merge mode; the reload test
    // below stores one and finds another item current.
    ASSERT_EQ(Hux_Ctl_Popup_Count(popup), 3);
    EXPECT_STREQ(Hux_Ctl_Popup_Item(popup, 1), "Addition");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(popup), "Maximum");
    EXPECT_STREQ(Hux_Ctl_Tooltip_Get(Hux_Dbox_Ctl_Get(d, "ok")), "import traffic from selected archives");
    // These three depend on a selected archive, and nothing has been clicked yet.
    for (const char *c : {"selection_from_val", "selection_to_val", "edit_selection"}) EXPECT_FALSE(enabled(d, c)) << c;
    /* Without traffic in the scenario the box is disabled, still checked. */
    EXPECT_FALSE(enabled(d, "overwrite_wyt"));
    EXPECT_NE(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "overwrite_wyt")), nullptr);
    /* The archive directory first, then the servers in the list's order;
    ** nothing is read before a server is opened. */
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "server_tree"));
    // Three nodes: the archive directory, srvA and srvB. The archive directory is node 0, so the
    // servers start at 1.
    ASSERT_EQ(Hux_Tree_Node_Child_Count(root), 3);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(root, 1)), "srvA");
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(root, 2)), "srvB");
    EXPECT_EQ(Hux_Tree_Node_Child_Count(Hux_Tree_Node_Child_Get(root, 1)), 0);

    /* With traffic the box can be changed. */
    wrap.manager = new WytT_Manager(0);
    Hux_Dbox_Destroy(d);
    // The box is looked at in a dialog opened after the manager was set, not in the one that was
    // already open.
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(enabled(d, "overwrite_wyt"));
}

// srvB is named in the preference before the dialog opens. The suffix becomes part of the node's
// text, so a path through that server has to include it; srvA is not in the list.
TEST_F(Fsb, NetScoutServersAreNamedSo) {
    KelT_Textlist *l = Kel_Textlist_Create();
    Kel_Textlist_Append(l, "srvB");
    Kel_Pref_Textlist_Set("NtE_Netscout_Servers", l);
    Kel_Textlist_Destroy(l);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(tree_node(d, "server_tree", "Servers Root/srvB (NetScout Server)"), nullptr) << tree(d, "server_tree");
}

TEST_F(Fsb, AFolderIsReadOnceWhenFirstOpened) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    HuxT_Tree_Node *week1 = tree_node(d, "server_tree", "Servers Root/srvA/week1");
    ASSERT_NE(week1, nullptr) << tree(d, "server_tree");
    /* Sorted by text ignoring case. */
    ASSERT_EQ(Hux_Tree_Node_Child_Count(week1), 3);
    // The full stop sorts before any letter, so "d.tr1" comes ahead of "day1.arc" although it is
    // the shorter name's extension that differs.
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(week1, 0)), "d.tr1");
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(week1, 2)), "day2.arc");
    /* A file added later is not seen by this dialog. */
    put_archive(server_root + "/srvA/week1", "day3.arc", Archive());
    // Asks for the folder's children a second time, directly. The count of 3 shows both that
    // day3.arc is not picked up and that the first three are not added again.
    nt_fsb_element_compute_children(Hux_Dbox_Ctl_Get(d, "server_tree"), week1);
    EXPECT_EQ(Hux_Tree_Node_Child_Count(week1), 3);
}

TEST_F(Fsb, AFolderClickNeverSelectsAndEmptiesTheFields) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    // An archive is shown first, so that the fields hold something for the folder click to empty.
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    ASSERT_EQ(text(d, "host_val"), "probe7");
    ASSERT_TRUE(click(d, "srvA/week1"));
    EXPECT_FALSE(selected(d, "server_tree", "Servers Root/srvA/week1"));
    for (const char *f : {"host_val", "media_val", "dev_val", "start_val", "end_val", "interval_val",
                          "selection_from_val", "selection_to_val"})
        EXPECT_EQ(text(d, f), "") << f;
    // The current node is the one whose details are shown, which is separate from what is
    // selected: it becomes null here while day1 stays selected.
    EXPECT_EQ(nt_fsb_state_get(d)->current_node, nullptr);
    /* The archive stays selected. */
    EXPECT_TRUE(listed_selected(d, "week1/day1.arc"));
}

TEST_F(Fsb, AnArchiveClickShowsItsProbeAndItsWholeRange) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/day2.arc"));
    // Empty because day2 has no host, not because the fields were left unfilled: the media and
    // device below come from the same click.
    EXPECT_EQ(text(d, "host_val"), "");
    EXPECT_EQ(text(d, "media_val"), "Ethernet");
    EXPECT_EQ(text(d, "dev_val"), "eth0");
    EXPECT_EQ(text(d, "start_val"), "22:13:20 Wed Nov 15 2023 GMT");
    EXPECT_EQ(text(d, "end_val"), "22:18:20 Wed Nov 15 2023 GMT");
    EXPECT_EQ(text(d, "interval_val"), "60 sec.");
    /* Never set: the whole archive, kept as its request interval. */
    EXPECT_EQ(text(d, "selection_from_val"), "Nov 15 22:13:20 2023");
    EXPECT_EQ(text(d, "selection_to_val"), "Nov 15 22:18:20 2023");
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(tree_node(d, "server_tree", "Servers Root/srvA/week1/day2.arc"));
    double start = 0, end = 0;
    // The click also writes the range into the archive's description: 1700086400 to 1700086700,
    // the 300 seconds between the two dates shown. Whole seconds of this size are exact in a
    // double, so plain equality holds.
    es->server_elem->get_archive_desc()->get_request_interval(start, end);
    EXPECT_EQ(start, 1700086400.0);
    EXPECT_EQ(end, 1700086700.0);
    EXPECT_TRUE(enabled(d, "edit_selection"));
    EXPECT_TRUE(enabled(d, "selection_from_val"));
    EXPECT_EQ(nt_fsb_state_get(d)->modified, 1);
    /* Mirrored, with the selected icon, under its path without server. */
    EXPECT_NE(tree(d, "selection_tree").find("week1/day2.arc [arc_sel]"), std::string::npos)
        << tree(d, "selection_tree");
}

// A left click toggles. The first selects the archive and adds its mirror, the second deselects
// both nodes but leaves the mirror in the list, from where it can be selected again.
TEST_F(Fsb, AnArchiveClickedTwiceStaysListedUnselected) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    EXPECT_FALSE(selected(d, "server_tree", "Servers Root/srvA/week1/day1.arc"));
    // Checked on its own because listed_selected() would also be false for an archive that is not
    // listed.
    EXPECT_NE(listed(d, "week1/day1.arc"), nullptr);
    EXPECT_FALSE(listed_selected(d, "week1/day1.arc"));
    EXPECT_NE(tree(d, "selection_tree").find("week1/day1.arc [arc_unsel]"), std::string::npos)
        << tree(d, "selection_tree");
    EXPECT_FALSE(enabled(d, "edit_selection"));
    EXPECT_FALSE(enabled(d, "selection_from_val"));
    /* A click in "Selected Archives" selects both again. */
    nt_fsb_element_left(Hux_Dbox_Ctl_Get(d, "selection_tree"), listed(d, "week1/day1.arc"));
    // The click was on the mirror, yet the server tree's node changes with it: the two are coupled
    // and share their selection.
    EXPECT_TRUE(selected(d, "server_tree", "Servers Root/srvA/week1/day1.arc"));
}

// The dates of an ASCII archive can still be typed; only the Edit Selection button stays off.
TEST_F(Fsb, AnAsciiArchiveKeepsEditSelectionDisabled) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/d.tr1"));
    EXPECT_FALSE(enabled(d, "edit_selection"));
    EXPECT_TRUE(enabled(d, "selection_from_val"));
    EXPECT_TRUE(enabled(d, "selection_to_val"));
}

TEST_F(Fsb, ABadDateStopsTheClickAndIsSaidOnce) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    // Typing only changes the field. The date is checked when the next click tries to commit the
    // interval of day1, before day2 is selected, so the bad text stays in place to be corrected.
    type(d, "selection_from_val", "yesterday");
    ASSERT_TRUE(click(d, "srvA/week1/day2.arc"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Date must be of the format: | Jan 14 19:40:30 1992");
    EXPECT_FALSE(selected(d, "server_tree", "Servers Root/srvA/week1/day2.arc"));
    EXPECT_EQ(text(d, "selection_from_val"), "yesterday");
    /* Edit Selection needs the commit too. */
    EXPECT_EQ(nt_fsb_selection_set(Hux_Dbox_Ctl_Get(d, "edit_selection")), -1);
    // Each refused commit gives one message: the click gave the first, this call the second.
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(Fsb, TypedDatesBecomeTheRequestInterval) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    type(d, "selection_from_val", "Nov 14 22:14:20 2023");
    type(d, "selection_to_val", "Nov 14 22:16:20 2023");
    // Commits the typed dates without a click. The archive starts at 1700000000 (22:13:20), so
    // 22:14:20 is 60 s later and 22:16:20 is 180 s later.
    ASSERT_EQ(nt_fsb_update(d), 1);
    NtT_FSB_State *st = nt_fsb_state_get(d);
    EXPECT_EQ(st->selection_start, 1700000060);
    EXPECT_EQ(st->selection_end, 1700000180);
    /* Shown again as stored, not the whole archive. */
    ASSERT_TRUE(click(d, "srvA/week1/day2.arc"));
    // day1 is still selected, so this click deselects it and the next selects it again, which
    // fills the fields from the stored interval. The whole archive would show 22:13:20 instead.
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    EXPECT_EQ(text(d, "selection_from_val"), "Nov 14 22:14:20 2023");
}

TEST_F(Fsb, TheRightClickMenus) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    // Taken with the dialog already open, so the difference is the menu's alone: one state more
    // while it is up, and none left behind once it closes.
    const int depth = Hux_State_Depth();
    ASSERT_TRUE(click(d, "srvA/week1", true));
    EXPECT_EQ(drv::menu_entries(), std::vector<std::string>{"Add Archive Alias"});
    EXPECT_EQ(Hux_State_Depth(), depth + 1);
    ASSERT_TRUE(drv::close_menu());
    EXPECT_EQ(Hux_State_Depth(), depth);
    /* A plain archive: shown, no menu. */
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc", true));
    EXPECT_EQ(text(d, "host_val"), "probe7");
    // A right click shows the archive's details but does not toggle it as a left click does.
    EXPECT_FALSE(selected(d, "server_tree", "Servers Root/srvA/week1/day1.arc"));
    EXPECT_EQ(Hux_State_Depth(), depth);
}

TEST_F(Fsb, ThePreviousSelectionIsReloadedAndCoupled) {
    NtT_Import_State *is = import_state();
    ASSERT_NE(is, nullptr);
    // Stored paths have the form server:path. The first names a configured server, the second one
    // that is not, so only one node may come back.
    for (const char *p : {"srvA:week1/day1.arc", "gone:x.arc"}) {
        NtT_Import_Archive_State *a = Nt_Import_Archive_State_Create();
        ASSERT_EQ(Nt_Import_Archive_State_Path_Set(a, p), 1);
        // 60 s after the archive's start, so the stored interval (22:14:20) can be told from the
        // whole archive (22:13:20) when it is shown at the end.
        a->start = 1700000060;
        a->end = 1700000120;
        Kel_Ll_Append_Tail(Nt_Import_State_Archives_Get(is), a);
    }
    // Mode 2 shows as "Addition", which is the popup's item 1: the stored mode is not the item's
    // index.
    Nt_Import_State_Merge_Mode_Set(is, 2);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "merge_mode_popup")), "Addition");
    /* The server no longer configured is dropped. */
    HuxT_Tree_Node *sel = Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "selection_tree"));
    ASSERT_EQ(Hux_Tree_Node_Child_Count(sel), 1) << tree(d, "selection_tree");
    HuxT_Tree_Node *reloaded = Hux_Tree_Node_Child_Get(sel, 0);
    NtT_FSB_Element_State *rs = nt_fsb_element_state_get(reloaded);
    EXPECT_TRUE(rs->selected);
    // No server folder has been read yet, so there is no node to couple with.
    EXPECT_EQ(rs->coupled_node, nullptr);
    /* Its header is read, so an import without a click logs its probe. */
    Vex_Archive_Desc *rd = rs->server_elem->get_archive_desc();
    ASSERT_NE(rd, nullptr);
    EXPECT_NE(rd->get_start_time().tv_sec, 0);
    EXPECT_GT(rd->get_interval_duration(), 0);
    /* Opening its folder couples it with the folder's own node. */
    expand(d, "srvA");
    expand(d, "srvA/week1");
    HuxT_Tree_Node *own = tree_node(d, "server_tree", "Servers Root/srvA/week1/day1.arc");
    ASSERT_NE(own, nullptr);
    // The coupling runs both ways, and the folder's own node takes over the selected state of the
    // reloaded one.
    EXPECT_EQ(rs->coupled_node, own);
    EXPECT_EQ(nt_fsb_element_state_get(own)->coupled_node, reloaded);
    EXPECT_TRUE(selected(d, "server_tree", "Servers Root/srvA/week1/day1.arc"));
    EXPECT_EQ(Hux_Tree_Node_Child_Count(tree_node(d, "server_tree", "Servers Root/srvA/week1")), 3);
    /* Its stored interval shows; a click on either updates both. */
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    // The archive came back selected, so the first click deselects it and the second selects it
    // again; rs follows both through the coupling.
    EXPECT_FALSE(rs->selected);
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    EXPECT_TRUE(rs->selected);
    EXPECT_EQ(text(d, "selection_from_val"), "Nov 14 22:14:20 2023");
}

// The stored path holds two colons. Split at the first, it would give a server ending in "arch"
// and the path "ive:z.arc"; split at the last, it gives the whole folder and "z.arc".
TEST_F(Fsb, AStoredPathIsSplitAtItsLastColon) {
    /* An archive directory's name is its folder, which may hold a colon. */
    const std::string dir = temp_.file("arch:ive");
    put_archive(dir, "z.arc", Archive());
    // Makes the folder the archive directory before the dialog opens; without it the stored path
    // would name no known server and be dropped.
    Kel_Pref_Text_Set("NtE_Traffic_Archive_Path", dir.c_str());
    NtT_Import_Archive_State *a = Nt_Import_Archive_State_Create();
    ASSERT_EQ(Nt_Import_Archive_State_Path_Set(a, (dir + ":z.arc").c_str()), 1);
    a->start = a->end = 1700000000;
    Kel_Ll_Append_Tail(Nt_Import_State_Archives_Get(import_state()), a);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    HuxT_Tree_Node *sel = Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "selection_tree"));
    ASSERT_EQ(Hux_Tree_Node_Child_Count(sel), 1) << tree(d, "selection_tree");
    NtT_FSB_Element_State *rs = nt_fsb_element_state_get(Hux_Tree_Node_Child_Get(sel, 0));
    EXPECT_EQ(std::string(rs->server_elem->get_server()->get_name()), dir);
    EXPECT_STREQ(rs->server_elem->get_archive_desc()->get_path(), "z.arc");
    // The reloaded node shows the directory as well, where an archive clicked in a server's folder
    // is listed without its server.
    EXPECT_EQ(std::string(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(sel, 0))), dir + ":z.arc");
}

TEST_F(Fsb, CancelDestroysTheDialogAndItsServers) {
    HuxT_Dbox *d = open_week1();
    ASSERT_NE(d, nullptr);
    // An archive is selected first, so that there is a selection which Cancel could have kept.
    ASSERT_TRUE(click(d, "srvA/week1/day1.arc"));
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    // Looked up by title, since d is no longer valid once Cancel has destroyed the dialog.
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    EXPECT_TRUE(remembered().empty());
}

} // namespace
