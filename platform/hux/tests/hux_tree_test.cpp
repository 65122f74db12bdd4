// Tree controls: ordered insertion without regard to case, the walk over a
// subtree, destruction with the control (states freed children first) and
// the driver's clicks and picture of a tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

// Holds the states' texts in the order they were freed, which is how the tests see the order of
// destruction.
std::vector<std::string> g_freed;
std::vector<std::string> g_clicks;

// The text is copied into the log before the string is deleted. Each state must therefore be a
// std::string made with new and owned by one node alone.
void free_state(void *s) {
    auto *text = static_cast<std::string *>(s);
    g_freed.push_back(*text);
    delete text;
}
void on_double(HuxT_Control *, HuxT_Tree_Node *n) {
    g_clicks.push_back(std::string("double ") + Hux_Tree_Node_Text_Get(n));
}
// Also records the control's name, which shows that the procedure is given the control clicked and
// not only the node.
void on_left(HuxT_Control *t, HuxT_Tree_Node *n) {
    g_clicks.push_back(std::string("left ") + Hux_Tree_Node_Text_Get(n) + " in " +
                       Hux_Ctl_Name_Get(t));
}
void on_right(HuxT_Control *, HuxT_Tree_Node *n) {
    g_clicks.push_back(std::string("right ") + Hux_Tree_Node_Text_Get(n));
}

// The state is a heap copy of the node's text, so g_freed names the node that went. These nodes
// have no double-click, children or copy procedure; tests that need one call Hux_Tree_Node_Create
// themselves.
HuxT_Tree_Node *node(const char *text, int options = 0) {
    return Hux_Tree_Node_Create(text, on_left, on_right, nullptr, nullptr, nullptr, free_state,
                                Hux_Find_Icon("tree_blank", 0), Hux_Find_Icon("tree_blank", 0),
                                new std::string(text), options);
}

std::vector<std::string> child_texts(HuxT_Tree_Node *n) {
    std::vector<std::string> out;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(n); i++)
        out.push_back(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(n, i)));
    return out;
}

class HuxTree : public ::testing::Test {
  protected:
    void SetUp() override {
        drv::reset();
        g_freed.clear();
        g_clicks.clear();
        // node() looks up tree_blank by name, so the icons are registered after the reset and
        // before a test makes its first node.
        Hux_Icon_Register("tree_blank", 16, 16);
        Hux_Icon_Register("tree_mark", 16, 16);
    }
    void TearDown() override { drv::reset(); }
};

TEST_F(HuxTree, OrderedInsertIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
    HuxT_Tree_Node *root = node("root", 4);
    // "alpha" compares equal to "Alpha" and goes after it, and "ALPHA" after both. "Beta2" follows
    // "beta" because it is the longer of two texts that otherwise match.
    for (const char *t : {"beta", "Alpha", "gamma", "alpha", "Beta2", "ALPHA"})
        Hux_Tree_Node_Child_Ordered_Add(root, node(t), Hux_Tree_Node_Text_Order_Case_Insens);
    // In sorted order "aaa" would come first; the plain add does not compare and puts it at the
    // end.
    Hux_Tree_Node_Child_Add(root, node("aaa")); // appended stays last
    EXPECT_EQ(child_texts(root), (std::vector<std::string>{"Alpha", "alpha", "ALPHA", "beta",
                                                           "Beta2", "gamma", "aaa"}));
    Hux_Tree_Node_Destroy(root);
    // Six ordered children, the appended one and the root make eight.
    EXPECT_EQ(g_freed.size(), 8u);
    EXPECT_EQ(g_freed.back(), "root"); // children before their parent
}

TEST_F(HuxTree, MapWalksParentsBeforeChildrenAndDestroyDetachesFromParent) {
    HuxT_Tree_Node *root = node("r", 4);
    HuxT_Tree_Node *a = node("a", 4);
    Hux_Tree_Node_Child_Add(root, a);
    Hux_Tree_Node_Child_Add(a, node("a1"));
    Hux_Tree_Node_Child_Add(root, node("b"));
    std::vector<std::string> seen;
    Hux_Tree_Node_Map(
        root,
        [](HuxT_Tree_Node *n, void *c) {
            // The context pointer given to the map comes back as c, which lets a lambda without
            // captures fill the local vector.
            static_cast<std::vector<std::string> *>(c)->push_back(Hux_Tree_Node_Text_Get(n));
        },
        &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"r", "a", "a1", "b"}));
    // Destroying an inner node frees its subtree and takes it out of the parent's list, so "b"
    // moves from index 1 to 0 and the later destruction of root does not meet it again.
    Hux_Tree_Node_Destroy(a);
    EXPECT_EQ(g_freed, (std::vector<std::string>{"a1", "a"}));
    EXPECT_EQ(child_texts(root), std::vector<std::string>{"b"});
    EXPECT_EQ(Hux_Tree_Node_Parent_Get(Hux_Tree_Node_Child_Get(root, 0)), root);
    Hux_Tree_Node_Destroy(root);
}

TEST_F(HuxTree, ControlOwnsItsTreeAndTheDriverAddressesNodesByPath) {
    HuxT_Bbox r = {0, 0, 300, 300};
    HuxT_Dbox *d = Hux_Dbox_Create("Tree", &r, 0, nullptr);
    HuxT_Tree_Node *root = node("top", 4);
    HuxT_Tree_Node *g = node("Group", 4);
    Hux_Tree_Node_Child_Add(root, g);
    Hux_Tree_Node_Child_Add(g, node("leaf"));
    Hux_Tree_Node_Open_Status_Set(g, 1);
    Hux_Tree_Node_Icons_Set(g, Hux_Find_Icon("tree_mark", 0), Hux_Find_Icon("tree_mark", 0));
    // From here the nodes belong to the control and the control to the dialog, so this test never
    // destroys the root itself.
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, root, 120)), 1);
    EXPECT_EQ(Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "tree")), root);

    // Each level is indented by two spaces. Group has been opened and shows a plus, top has not
    // and shows a minus, yet the children of both are listed.
    EXPECT_EQ(drv::tree_text(d, "tree"), "top [tree_blank] -\n"
                                         "  Group [tree_mark] +\n"
                                         "    leaf [tree_blank]\n");
    EXPECT_EQ(drv::tree_node(d, "tree", "top/Group/leaf"),
              Hux_Tree_Node_Child_Get(g, 0));
    // A path starts with the root's own text and names every level, so "top/leaf" misses Group and
    // finds nothing.
    EXPECT_EQ(drv::tree_node(d, "tree", "top/leaf"), nullptr);
    EXPECT_EQ(drv::tree_node(d, "tree", "other"), nullptr);
    EXPECT_TRUE(drv::click_tree_node(d, "tree", "top/Group/leaf"));
    // The last argument makes this a right click, which runs the right procedure and leaves the
    // selection on the leaf.
    EXPECT_TRUE(drv::click_tree_node(d, "tree", "top/Group", true));
    EXPECT_FALSE(drv::click_tree_node(d, "tree", "top/none"));
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"left leaf in tree", "right Group"}));
    /* The left click selected the leaf, the right one changed nothing; a
    ** destroyed node leaves no selection behind. */
    HuxT_Control *tc = Hux_Dbox_Ctl_Get(d, "tree");
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(tc), Hux_Tree_Node_Child_Get(g, 0));
    EXPECT_TRUE(drv::click_tree_node(d, "tree", "top/Group"));
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(tc), g);
    // Group was selected just before, so this removes an unselected child and the selection must
    // stay.
    Hux_Tree_Node_Destroy(Hux_Tree_Node_Child_Get(g, 0)); /* not the selected one */
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(tc), g);
    Hux_Tree_Node_Child_Add(g, node("leaf"));
    g_freed.clear();
    // The selected node goes together with a child. The control must drop its pointer, or it would
    // be left naming a freed node.
    Hux_Tree_Node_Destroy(g);
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(tc), nullptr);
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(nullptr), nullptr);
    Hux_Tree_Node_Child_Add(root, node("Group"));
    Hux_Tree_Node_Child_Add(Hux_Tree_Node_Child_Get(root, 0), node("leaf"));
    // The log still holds the leaf and Group just destroyed; it is emptied so that the last check
    // sees only what the dialog's end frees.
    g_freed.clear();

    Hux_Dbox_Destroy(d);
    EXPECT_EQ(g_freed, (std::vector<std::string>{"leaf", "Group", "top"}));
}

/* A double click selects the node as a left click does and runs its
** double-click procedure, not its left one; a node without one is only
** selected. */
TEST_F(HuxTree, ADoubleClickSelectsAndRunsTheNodesDoubleClickProcedure) {
    HuxT_Bbox r = {0, 0, 300, 300};
    HuxT_Dbox *d = Hux_Dbox_Create("Tree", &r, 0, nullptr);
    HuxT_Tree_Node *root = node("top", 4);
    // Made without the helper, which passes no double-click procedure. It has a left procedure
    // too, so a wrong dispatch would show up in g_clicks.
    HuxT_Tree_Node *twice = Hux_Tree_Node_Create("twice", on_left, on_right, on_double, nullptr, nullptr, free_state,
                                                 nullptr, nullptr, new std::string("twice"), 0);
    Hux_Tree_Node_Child_Add(root, twice);
    Hux_Tree_Node_Child_Add(root, node("once"));
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, root, 0)), 1);
    HuxT_Control *tc = Hux_Dbox_Ctl_Get(d, "tree");
    EXPECT_TRUE(drv::double_click_tree_node(d, "tree", "top/twice"));
    EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(tc), twice);
    EXPECT_TRUE(drv::double_click_tree_node(d, "tree", "top/once"));
    EXPECT_EQ(Hux_Tree_Node_Text_Get(Hux_Ctl_Tree_Selected_Node_Get(tc)), std::string("once"));
    EXPECT_FALSE(drv::double_click_tree_node(d, "tree", "top/none"));
    // Both nodes carry on_left, but "once" logs nothing: a double click does not fall back to the
    // left procedure.
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"double twice"}));
    Hux_Dbox_Destroy(d);
}

/* A control taken off its dialog goes, its tree with it, and the dialog
** keeps its other controls and forgets it as its default. */
TEST_F(HuxTree, AControlRemovedFromItsDialogIsDestroyed) {
    HuxT_Bbox r = {0, 0, 300, 300};
    HuxT_Dbox *d = Hux_Dbox_Create("Tree", &r, 0, nullptr);
    HuxT_Dbox *other = Hux_Dbox_Create("Other", &r, 0, nullptr);
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, node("top"), 0)), 1);
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", nullptr);
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, ok), 1);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    Hux_Dbox_Ctl_Remove(other, ok); /* not its control: nothing */
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "ok"), ok);
    g_freed.clear();
    // The control is looked up by name at the moment of removal, since its pointer is no longer
    // valid afterwards.
    Hux_Dbox_Ctl_Remove(d, Hux_Dbox_Ctl_Get(d, "tree"));
    EXPECT_EQ(g_freed, (std::vector<std::string>{"top"}));
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "tree"), nullptr);
    /* The name is free again. */
    EXPECT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, node("again"), 0)), 1);
    // The button is the dialog's default when it goes. After this ok must not be used, so the
    // checks below ask by name.
    Hux_Dbox_Ctl_Remove(d, ok);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "ok"), nullptr);
    EXPECT_TRUE(drv::press_button(d, "ok") == false);
    // A null control is accepted, and the dialog can still be destroyed normally after it.
    Hux_Dbox_Ctl_Remove(d, nullptr);
    Hux_Dbox_Destroy(other);
    Hux_Dbox_Destroy(d);
}

} // namespace

namespace {

// The added word tells copy from original in g_freed. The copy needs a string of its own because
// each of the two nodes deletes its state.
void *copy_state(void *s) { return new std::string(*static_cast<std::string *>(s) + " copy"); }
int g_computed = 0;
// The node gets a child here, and a node that has children is not computed again.
void compute(HuxT_Control *, HuxT_Tree_Node *n) {
    g_computed++;
    Hux_Tree_Node_Child_Add(n, node("computed"));
}

/* A copy carries the node's procedures, icons and a copied state but no
** children; the children procedure runs at the first opening only. */
TEST_F(HuxTree, CopiesCarryACopiedStateAndChildrenComeOnFirstOpening) {
    HuxT_Tree_Node *n = Hux_Tree_Node_Create("n", on_left, on_right, nullptr, compute, copy_state, free_state,
                                             Hux_Find_Icon("tree_mark", 0), Hux_Find_Icon("tree_blank", 0),
                                             new std::string("s"), 4);
    // With this child in place n counts as filled, so its children procedure has no reason to run;
    // the copy starts without children and so can still run it.
    Hux_Tree_Node_Child_Add(n, node("child"));
    Hux_Tree_Node_Open_Status_Set(n, 1);
    HuxT_Tree_Node *c = Hux_Tree_Node_Copy(n);
    EXPECT_EQ(*static_cast<std::string *>(Hux_Tree_Node_State_Get(c)), "s copy");
    EXPECT_EQ(Hux_Tree_Node_Child_Count(c), 0);
    EXPECT_EQ(Hux_Tree_Node_Open_Icon_Get(c), Hux_Find_Icon("tree_mark", 0));
    EXPECT_EQ(Hux_Tree_Node_Closed_Icon_Get(c), Hux_Find_Icon("tree_blank", 0));
    EXPECT_EQ(Hux_Tree_Node_Options_Get(c), 4);
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(c), 1);
    /* A state nothing copies is not shared with a node that frees it. */
    HuxT_Tree_Node *plain = node("plain"), *pc = Hux_Tree_Node_Copy(plain);
    EXPECT_EQ(Hux_Tree_Node_State_Get(pc), nullptr);

    g_computed = 0;
    Hux_Tree_Node_Expand(nullptr, n); // has children: nothing computed
    EXPECT_EQ(g_computed, 0);
    // Only the text changes, so that the path can name the copy apart from "child". Its state
    // remains "s copy", which is what the log shows at the end.
    Hux_Tree_Node_Text_Set(c, "tag");
    HuxT_Bbox r = {0, 0, 300, 300};
    HuxT_Dbox *d = Hux_Dbox_Create("Tree", &r, 0, nullptr);
    Hux_Tree_Node_Child_Insert(n, c, 0);
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, n, 40)), 1);
    // Following the path through the childless copy runs compute once and then finds the new node.
    // The second lookup must return the same pointer with the count still at 1.
    HuxT_Tree_Node *found = drv::tree_node(d, "tree", "n/tag/computed");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, Hux_Tree_Node_Child_Get(c, 0));
    EXPECT_EQ(drv::tree_node(d, "tree", "n/tag/computed"), found);
    EXPECT_EQ(g_computed, 1);
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(c), 0);
    // Inserting the copy at 0 moved "child" from index 0 to 1.
    EXPECT_EQ(Hux_Tree_Node_Index_Get(Hux_Tree_Node_Child_Get(n, 1)), 1);
    g_freed.clear();
    Hux_Dbox_Destroy(d);
    // Children go in index order, each subtree before its parent: the copy at 0 with its computed
    // child, then "child", then n.
    EXPECT_EQ(g_freed, (std::vector<std::string>{"computed", "s copy", "child", "s"}));
    // These two were never put into a tree, so no control or parent destroys them.
    Hux_Tree_Node_Destroy(pc);
    Hux_Tree_Node_Destroy(plain);
}

std::vector<std::string> g_ticked;
int g_done = 0;
// A null list is logged as "(none)", which keeps it apart from an empty list, whose log stays
// empty. The address of g_done serves as the state, to show that it is passed through untouched.
void done(void *state, const KelT_Textlist *ticked) {
    EXPECT_EQ(state, &g_done);
    g_done++;
    g_ticked.clear();
    for (int i = 0; ticked && i < Kel_Textlist_Count(ticked); i++) g_ticked.emplace_back(Kel_Textlist_Line_Get(ticked, i));
    if (!ticked) g_ticked.emplace_back("(none)");
}
int g_notice_gone = 0;
// Reads the state from the dialog, which therefore must still be usable while its destroy action
// runs.
int notice_gone(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    EXPECT_EQ(Hux_Dbox_State_Get(d), &g_notice_gone);
    g_notice_gone++;
    return 1;
}

/* The check-list answers once: the ticked names after OK, null however
** else it ends; the notice's Close runs its destroy action. */
TEST_F(HuxTree, TheCheckListAnswersOnceAndTheNoticeClosesThroughItsAction) {
    KelT_Textlist *lines = Kel_Textlist_Create(), *names = Kel_Textlist_Create(), *ticked = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "Select the files.");
    // "b" appears twice on purpose: equal names must not keep the list from opening or answering.
    for (const char *n : {"a", "b", "c", "b"}) Kel_Textlist_Append(names, n);
    Kel_Textlist_Append(ticked, "c");
    struct Case {
        const char *action;
        std::vector<std::string> answer;
    };
    for (const Case &k : {Case{"ok", {"a", "c"}}, Case{"cancel", {"(none)"}}, Case{"destroy", {"(none)"}}}) {
        g_done = 0;
        // The same three lists serve every round and are destroyed only at the end, so the dialog
        // must not take them over. "c" is ticked beforehand, so ticking "a" gives the answer a, c.
        HuxT_Dbox *d = Hux_Pvase_Treeview_Open({10, 10}, "Set", lines, names, ticked, done, &g_done);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(drv::dialog("Set"), d);
        if (k.action == std::string("ok")) {
            ASSERT_TRUE(drv::set_check(d, "a", true));
            ASSERT_TRUE(drv::press_button(d, "OK"));
        } else if (k.action == std::string("cancel")) {
            ASSERT_TRUE(drv::press_button(d, "Cancel"));
        } else {
            // Ends the dialog without a button, and must still bring one answer with a null list.
            Hux_Dbox_Destroy(d);
        }
        // A button both answers and closes the dialog; the count shows that the closing does not
        // answer a second time.
        EXPECT_EQ(g_done, 1) << k.action;
        EXPECT_EQ(g_ticked, k.answer) << k.action;
        EXPECT_EQ(drv::dialog("Set"), nullptr);
    }
    HuxT_Dbox *n = Hux_Notify_Dbox_Create({10, 10}, lines, &g_notice_gone, notice_gone);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(drv::press_button(n, "Close"));
    EXPECT_EQ(g_notice_gone, 1);
    EXPECT_EQ(drv::dialog("Notice"), nullptr);
    for (KelT_Textlist *t : {lines, names, ticked}) Kel_Textlist_Destroy(t);
}

} // namespace
