// Tree controls: ordered insertion without regard to case, the walk over a
// subtree, destruction with the control (states freed children first) and
// the driver's clicks and picture of a tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

std::vector<std::string> g_freed;
std::vector<std::string> g_clicks;

void free_state(void *s) {
    auto *text = static_cast<std::string *>(s);
    g_freed.push_back(*text);
    delete text;
}
void on_left(HuxT_Control *t, HuxT_Tree_Node *n) {
    g_clicks.push_back(std::string("left ") + Hux_Tree_Node_Text_Get(n) + " in " +
                       Hux_Ctl_Name_Get(t));
}
void on_right(HuxT_Control *, HuxT_Tree_Node *n) {
    g_clicks.push_back(std::string("right ") + Hux_Tree_Node_Text_Get(n));
}

HuxT_Tree_Node *node(const char *text, int options = 0) {
    return Hux_Tree_Node_Create(text, on_left, on_right, nullptr, nullptr, free_state,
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
        Hux_Icon_Register("tree_blank", 16, 16);
        Hux_Icon_Register("tree_mark", 16, 16);
    }
    void TearDown() override { drv::reset(); }
};

TEST_F(HuxTree, OrderedInsertIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
    HuxT_Tree_Node *root = node("root", 4);
    for (const char *t : {"beta", "Alpha", "gamma", "alpha", "Beta2", "ALPHA"})
        Hux_Tree_Node_Child_Ordered_Add(root, node(t), Hux_Tree_Node_Text_Order_Case_Insens);
    Hux_Tree_Node_Child_Add(root, node("aaa")); // appended stays last
    EXPECT_EQ(child_texts(root), (std::vector<std::string>{"Alpha", "alpha", "ALPHA", "beta",
                                                           "Beta2", "gamma", "aaa"}));
    Hux_Tree_Node_Destroy(root);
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
            static_cast<std::vector<std::string> *>(c)->push_back(Hux_Tree_Node_Text_Get(n));
        },
        &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"r", "a", "a1", "b"}));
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
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("tree", &r, root, 120)), 1);
    EXPECT_EQ(Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "tree")), root);

    EXPECT_EQ(drv::tree_text(d, "tree"), "top [tree_blank] -\n"
                                         "  Group [tree_mark] +\n"
                                         "    leaf [tree_blank]\n");
    EXPECT_EQ(drv::tree_node(d, "tree", "top/Group/leaf"),
              Hux_Tree_Node_Child_Get(g, 0));
    EXPECT_EQ(drv::tree_node(d, "tree", "top/leaf"), nullptr);
    EXPECT_EQ(drv::tree_node(d, "tree", "other"), nullptr);
    EXPECT_TRUE(drv::click_tree_node(d, "tree", "top/Group/leaf"));
    EXPECT_TRUE(drv::click_tree_node(d, "tree", "top/Group", true));
    EXPECT_FALSE(drv::click_tree_node(d, "tree", "top/none"));
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"left leaf in tree", "right Group"}));

    Hux_Dbox_Destroy(d);
    EXPECT_EQ(g_freed, (std::vector<std::string>{"leaf", "Group", "top"}));
}

} // namespace
