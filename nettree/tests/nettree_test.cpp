// The marked network tree: children made with their rollback, rows put
// back in order as ordered insertions would, the filter keeping marked
// rows, marks counted up the tree and hidden with their subnets, the top
// row rule, the double click's locate row and the sites' names and icons
// read through slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nettree.h"
#include "nme_testkit_net.h"
#include "nt.h"

namespace {

struct Row : NtrT_Row {
    std::string name;
};

int g_destroyed = 0;

int row_order(HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
    auto *ra = static_cast<Row *>(Hux_Tree_Node_State_Get(a));
    auto *rb = static_cast<Row *>(Hux_Tree_Node_State_Get(b));
    // nodes before subnets, then the texts without regard to case
    if (ra->container != rb->container) return ra->container ? 1 : -1;
    return Hux_Tree_Node_Text_Order_Case_Insens(a, b);
}

void row_relabel(NtrT_Row *r) {
    auto *row = static_cast<Row *>(r);
    Hux_Tree_Node_Text_Set(row->node, ((row->marked ? "* " : "  ") + row->name).c_str());
}

void row_destroy(NtrT_Row *r);
const NtrT_Row_Ops kOps = {row_order, row_relabel, row_destroy};

void row_destroy(NtrT_Row *r) {
    auto *row = static_cast<Row *>(r);
    ntr_row_release(row, &kOps);
    g_destroyed++;
    delete row;
}

Row *row_new(NtrT_Row *parent, const std::string &name, bool subnet) {
    auto *r = new Row;
    r->parent = parent;
    r->name = name;
    r->container = subnet;
    r->node = Hux_Tree_Node_Create(("  " + name).c_str(), nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, r, subnet ? 4 : 0);
    return r;
}

// A subnet "top" of the names given (a name ending in "/" is a subnet of
// the names of its own list).
struct Spec {
    std::vector<std::string> names;
    int fail_at = -1; // the child whose making fails
};

NtrT_Row *make_named(NtrT_Row *parent, int i, void *client) {
    auto *spec = static_cast<Spec *>(client);
    if (i == spec->fail_at) return nullptr;
    const std::string &n = spec->names[i];
    const bool subnet = !n.empty() && n.back() == '/';
    return row_new(parent, subnet ? n.substr(0, n.size() - 1) : n, subnet);
}

std::vector<std::string> child_texts(HuxT_Tree_Node *node) {
    std::vector<std::string> out;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++)
        out.push_back(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(node, i)));
    return out;
}

// Marks the rows whose names start with "s".
int keep_marked(NtrT_Row *r, void *client) {
    auto *row = static_cast<Row *>(r);
    const bool only = *static_cast<bool *>(client);
    row->marked = row->name[0] == 's';
    row_relabel(row);
    if (row->marked) return NTRC_MARKED;
    return only ? NTRC_HIDE : NTRC_SHOW;
}

class NetTree : public ::testing::Test {
protected:
    void SetUp() override {
        hux::driver::reset();
        g_destroyed = 0;
        top = row_new(nullptr, "top", true);
    }
    void TearDown() override {
        // The top row's node is the test's: the row is not attached.
        row_destroy(top);
    }
    Row *top = nullptr;
};

TEST_F(NetTree, ChildrenAreMadeInFullOrNotAtAll) {
    Spec spec{{"a", "b", "c"}, 2};
    EXPECT_EQ(ntr_row_children_make(top, 3, make_named, &spec, &kOps), -1);
    EXPECT_EQ(top->child_count, 0);
    EXPECT_EQ(top->children, nullptr);
    EXPECT_EQ(g_destroyed, 2); // the two made before the failure went again
    spec.fail_at = -1;
    EXPECT_EQ(ntr_row_children_make(top, 3, make_named, &spec, &kOps), 1);
    EXPECT_EQ(top->child_count, 3);
    EXPECT_EQ(Hux_Tree_Node_Child_Count(top->node), 0); // made detached
}

TEST_F(NetTree, BatchPlacesRowsAsOrderedInsertionsWould) {
    Spec spec{{"net/", "Beta", "alpha", "beta", "Alpha", "gamma", "aa/"}};
    ASSERT_EQ(ntr_row_children_make(top, 7, make_named, &spec, &kOps), 1);
    // one by one through the toolkit's ordered insertion
    HuxT_Tree_Node *ref = Hux_Tree_Node_Create("ref", nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, 4);
    std::vector<HuxT_Tree_Node *> copies;
    for (int i = 0; i < top->child_count; i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Copy(top->children[i]->node);
        Hux_Tree_Node_Child_Ordered_Add(ref, c, row_order);
    }
    {
        NtrT_Attach_Batch batch(top->node, row_order);
        for (int i = 0; i < top->child_count; i++) batch.add(top->children[i]);
    }
    EXPECT_EQ(child_texts(top->node), child_texts(ref));
    EXPECT_EQ(child_texts(top->node),
              (std::vector<std::string>{"  alpha", "  Alpha", "  Beta", "  beta", "  gamma",
                                        "  aa", "  net"}));
    for (int i = 0; i < top->child_count; i++) EXPECT_TRUE(top->children[i]->attached);
    Hux_Tree_Node_Destroy(ref);
}

TEST_F(NetTree, FilterKeepsMarkedRowsAndCountsThem) {
    Spec spec{{"s2", "n1", "s1", "n2"}};
    ASSERT_EQ(ntr_row_children_make(top, 4, make_named, &spec, &kOps), 1);
    bool only = true;
    EXPECT_EQ(ntr_row_children_filter(top, keep_marked, &only, row_order), 2);
    EXPECT_EQ(child_texts(top->node), (std::vector<std::string>{"* s1", "* s2"}));
    EXPECT_FALSE(top->children[1]->attached);
    only = false;
    EXPECT_EQ(ntr_row_children_filter(top, keep_marked, &only, row_order), 2);
    EXPECT_EQ(top->marked_children, 2);
    EXPECT_EQ(child_texts(top->node),
              (std::vector<std::string>{"  n1", "  n2", "* s1", "* s2"}));
}

TEST_F(NetTree, MarksCountUpAndHideWithTheirSubnets) {
    // top / sub / {a, b}
    Spec outer{{"sub/"}};
    ASSERT_EQ(ntr_row_children_make(top, 1, make_named, &outer, &kOps), 1);
    NtrT_Row *sub = top->children[0];
    Spec inner{{"a", "b"}};
    ASSERT_EQ(ntr_row_children_make(sub, 2, make_named, &inner, &kOps), 1);
    ntr_row_attach(sub, true, top->node, row_order);
    for (int i = 0; i < 2; i++) ntr_row_attach(sub->children[i], true, nullptr, row_order);

    ntr_row_mark(sub->children[0], &kOps);
    ntr_row_mark(sub->children[1], &kOps);
    ntr_row_mark(sub->children[1], &kOps); // marked already: nothing above changes
    EXPECT_EQ(sub->marked_children, 2);
    EXPECT_EQ(top->marked_children, 1);
    EXPECT_EQ(child_texts(top->node), (std::vector<std::string>{"* sub"}));

    ntr_row_unmark(sub->children[0], true, &kOps);
    EXPECT_FALSE(sub->children[0]->attached);
    EXPECT_TRUE(sub->marked);
    EXPECT_EQ(child_texts(sub->node), (std::vector<std::string>{"* b"}));
    ntr_row_unmark(sub->children[0], true, &kOps); // unmarked: nothing
    EXPECT_EQ(sub->marked_children, 1);
    ntr_row_unmark(sub->children[1], true, &kOps);
    // the last mark of the subnet goes: the subnet hides too, the top stays
    EXPECT_FALSE(sub->attached);
    EXPECT_FALSE(top->marked);
    EXPECT_EQ(top->marked_children, 0);
    EXPECT_EQ(Hux_Tree_Node_Child_Count(top->node), 0);
    EXPECT_EQ(Hux_Tree_Node_Text_Get(top->node), std::string("  top"));
}

TEST(NetTreeView, TopRowKeepsAFullPageAndNeverGoesBelowZero) {
    struct Case {
        int rows, top, visible, want;
    } cases[] = {
        {100, 150, 20, 80}, // beyond the rows, more rows than a page
        {10, 50, 20, 0},    // beyond the rows, less than a page
        {100, 30, 20, 30},  // a full page from the top row
        {100, 90, 20, 80},  // near the end: moved back to a full page
        {100, 80, 20, 80},  // just a full page
        {15, 10, 20, 0},    // a page longer than the rows: never negative
        {0, 0, 20, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ntr_top_row(c.rows, c.top, c.visible), c.want)
            << c.rows << " " << c.top << " " << c.visible;
}

std::vector<std::string> g_located;
void locate_select(NtT_Locate_State *state, int row) {
    auto *line = static_cast<NtT_Locate_Table_Row *>(Kel_Ll_Position_N(state->rows, row));
    g_located = {line ? line->node_name : "?", line ? line->subnet_name : "?",
                 line && line->object ? static_cast<const char *>(line->object) : "",
                 std::to_string(state->flag)};
}
int g_destroys = 0;
void locate_destroy(NtT_Locate_State *state) {
    g_destroys++;
    for (int i = 0; i < Kel_Ll_Count(state->rows); i++)
        Kel_Free_Memory(Kel_Ll_Position_N(state->rows, i));
    Kel_Ll_Destroy(state->rows);
    Kel_Free_Memory(state);
}

TEST_F(NetTree, LocateHandsOneRowOfTheRowAndItsParent) {
    Spec spec{{"router"}};
    ASSERT_EQ(ntr_row_children_make(top, 1, make_named, &spec, &kOps), 1);
    char object[] = "site";
    g_destroys = 0;
    ntr_row_locate(top->children[0], object, locate_select, locate_destroy);
    EXPECT_EQ(g_located, (std::vector<std::string>{"  router", "  top", "site", "1"}));
    ntr_row_locate(top, object, locate_select, locate_destroy);
    EXPECT_EQ(g_located[1], "  top"); // the top row names itself
    EXPECT_EQ(g_destroys, 2);
}

TEST(NetTreeToolkit, RowsTakenOffOneByOneKeepTheRestInOrder) {
    auto node = [](const std::string &t) {
        return Hux_Tree_Node_Create(t.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, 0);
    };
    HuxT_Tree_Node *root = node("root");
    std::vector<HuxT_Tree_Node *> kids;
    for (int i = 0; i < 6; i++) {
        kids.push_back(node("n" + std::to_string(i)));
        Hux_Tree_Node_Child_Add(root, kids.back());
    }
    Hux_Tree_Node_Remove(kids[1]);
    Hux_Tree_Node_Remove(kids[4]);
    EXPECT_EQ(Hux_Tree_Node_Child_Count(root), 4);
    Hux_Tree_Node_Child_Insert(root, kids[4], 0);
    Hux_Tree_Node_Remove(kids[3]);
    EXPECT_EQ(child_texts(root), (std::vector<std::string>{"n4", "n0", "n2", "n5"}));
    EXPECT_EQ(Hux_Tree_Node_Index_Get(kids[5]), 3);
    EXPECT_EQ(Hux_Tree_Node_Parent_Get(kids[1]), nullptr);
    Hux_Tree_Node_Destroy(kids[1]);
    Hux_Tree_Node_Destroy(kids[3]);
    // the view: rows below an open node only
    HuxT_Bbox r{0, 0, 100, 2 * 2 + 16 * 3};
    HuxT_Control *tree = Hux_Ctl_Tree_Create("t", &r, root, 0);
    EXPECT_EQ(Hux_Ctl_Tree_Row_Count_Get(tree), 5);
    EXPECT_EQ(Hux_Ctl_Tree_Visible_Rows_Get(tree), 3);
    Hux_Tree_Node_Open_Status_Set(root, 1);
    EXPECT_EQ(Hux_Ctl_Tree_Row_Count_Get(tree), 1);
    Hux_Ctl_Tree_Top_Row_Set(tree, 4);
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(tree), 4);
    Hux_Ctl_Destroy(tree);
}

// A subnet and nodes of the plain table, whose names and icons the browsers
// read through one record for the whole tree.
class SiteTexts : public ::testing::Test {
protected:
    void SetUp() override {
        tk::net_table_install();
        hux::driver::reset();
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        sub = tk::add_site(&model, NtC_Site_Fixed_Subnet, "lab");
        a = tk::add_site(&model, NtC_Site_Fixed_Node, "alpha", sub->id);
        b = tk::add_site(&model, NtC_Site_Fixed_Node, "beta", sub->id);
        ASSERT_TRUE(sub && a && b);
    }
    void TearDown() override { nt_model_free(&model); }
    std::string name(NtT_Site *s, size_t size = OBJC_TEXT_SIZE) {
        std::vector<char> out(size + 1, 'x');
        ntr_site_name(&texts, s, out.data(), size);
        return out.data();
    }
    NtT_Model model{};
    NtT_Site *sub = nullptr, *a = nullptr, *b = nullptr;
    NtrT_Site_Texts texts;
};

TEST_F(SiteTexts, NamesOfBothKindsThroughOneRecord) {
    // subnets and nodes interleaved: each kind keeps its own slot
    EXPECT_EQ(name(sub), "lab");
    EXPECT_EQ(name(a), "alpha");
    EXPECT_EQ(name(sub), "lab");
    EXPECT_EQ(name(b), "beta");
    // a renamed site reads its new name through the same slot
    ASSERT_EQ(obj_attr_set_str(a->attr_obj, "name", 0, "gamma"), 1);
    EXPECT_EQ(name(a), "gamma");
    EXPECT_EQ(name(nullptr), "");
}

TEST_F(SiteTexts, ANameIsCutToTheRoomGiven) {
    const struct {
        size_t size;
        std::string want;
    } cases[] = {{6, "alpha"}, {5, "alph"}, {2, "a"}, {1, ""}};
    for (const auto &c : cases) EXPECT_EQ(name(a, c.size), c.want) << c.size;
}

TEST_F(SiteTexts, AUserAttributeIsReadByNameAndAPromotedOneIsEmpty) {
    ObjT_Attr *label = nullptr;
    ASSERT_EQ(obj_ext_attr_add(a->attr_obj, "label", AttrC_String, &label), 1);
    ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    char out[OBJC_TEXT_SIZE] = "x";
    ntr_site_text_attr(a, &slot, "label", out, sizeof out);
    EXPECT_STREQ(out, ""); // promoted until set
    ASSERT_EQ(obj_attr_set_str(a->attr_obj, "label", 0, "edge"), 1);
    ntr_site_text_attr(a, &slot, "label", out, sizeof out);
    EXPECT_STREQ(out, "edge");
    ntr_site_text_attr(b, &slot, "label", out, sizeof out); // b has none
    EXPECT_STREQ(out, "");
    // a built-in attribute promoted reads as none
    ObjT_Attr_Slot name_slot = ObjC_ATTR_SLOT_INIT;
    obj_attr_promote(obj_attr_slot_find(b->attr_obj, &name_slot, "name"));
    ntr_site_text_attr(b, &name_slot, "name", out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(SiteTexts, IconsFollowTheSitesIconNames) {
    HuxT_Icon *fixed = Hux_Find_Icon("fixed", 0);
    HuxT_Icon *mobile = Hux_Find_Icon("mobile", 0);
    ASSERT_TRUE(fixed && mobile);
    const struct {
        NtT_Site *site;
        const char *icon;
        HuxT_Icon *want;
    } cases[] = {
        {a, "fixed", fixed},   {b, "fixed", fixed}, {b, "mobile", mobile},
        {a, "nowhere", nullptr}, {a, "", nullptr},  {a, "fixed", fixed},
        {sub, "mobile", mobile},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(obj_attr_set_str(c.site->attr_obj, "icon name", 0, c.icon), 1) << c.icon;
        EXPECT_EQ(ntr_site_icon(&texts, c.site), c.want) << c.icon;
    }
    // sites left at their kind's default icon, among sites of their own
    HuxT_Icon *comm = Hux_Icon_Register("fixed_comm", 16, 16);
    NtT_Site *c = tk::add_site(&model, NtC_Site_Fixed_Node, "c", sub->id);
    NtT_Site *e = tk::add_site(&model, NtC_Site_Fixed_Node, "e", sub->id);
    ASSERT_TRUE(c && e);
    EXPECT_EQ(ntr_site_icon(&texts, c), comm);
    EXPECT_EQ(ntr_site_icon(&texts, b), mobile);
    EXPECT_EQ(ntr_site_icon(&texts, e), comm);
    EXPECT_EQ(ntr_site_icon(&texts, c), comm);
    ASSERT_EQ(obj_attr_set_str(a->attr_obj, "icon name", 0, ""), 1);
    EXPECT_EQ(ntr_site_icon(&texts, a), nullptr);
    EXPECT_EQ(ntr_site_icon(&texts, e), comm);
    // an icon registered once the record knew its name as unknown is found
    // by a record of the next build
    ASSERT_EQ(obj_attr_set_str(a->attr_obj, "icon name", 0, "later"), 1);
    EXPECT_EQ(ntr_site_icon(&texts, a), nullptr);
    HuxT_Icon *later = Hux_Icon_Register("later", 16, 16);
    NtrT_Site_Texts next;
    EXPECT_EQ(ntr_site_icon(&next, a), later);
}

} // namespace
