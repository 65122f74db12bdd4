// Tests of the editors' grid of object boxes: which objects a question
// box is offered (edges included, on both sides of each edge, across cell
// boundaries and negative coordinates, for objects larger than the wide
// limit), in the order of their keys, after moves and removals; and the
// stamp that tells an index whether it still follows its list.
#include <gtest/gtest.h>

#include <vector>

#include "edskel_grid.h"
#include "obj.h"

namespace {

/* Stand-ins for objects: the grid only keeps their addresses. */
int objs[8];
const void *obj(int i) { return &objs[i]; }

std::vector<const void *> at(const EdsT_Box_Grid &g, int x, int y) {
    std::vector<const void *> out = {obj(7)}; /* emptied by the question */
    g.meeting(HuxT_Bbox{x, y, x, y}, out);
    return out;
}

TEST(EdskelGrid, APointMeetsABoxOnItsEdgesAndNotOneBeyond) {
    EdsT_Box_Grid g(64);
    g.insert(obj(0), HuxT_Bbox{100, 100, 163, 131}, 0); /* across a cell edge at 128 */
    g.insert(obj(1), HuxT_Bbox{-40, -70, -10, -1}, 1);  /* in negative cells only */
    struct Case {
        int x, y;
        std::vector<const void *> hit;
    } cases[] = {
        {100, 100, {obj(0)}}, {163, 131, {obj(0)}}, {99, 100, {}},     {164, 131, {}},
        {163, 132, {}},       {130, 120, {obj(0)}}, {-40, -70, {obj(1)}}, {-10, -1, {obj(1)}},
        {-41, -70, {}},       {-10, 0, {}},         {-9, -1, {}},      {0, 0, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(at(g, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(EdskelGrid, OverlappingObjectsComeInTheOrderOfTheirKeysAndOnce) {
    EdsT_Box_Grid g(32);
    g.insert(obj(2), HuxT_Bbox{0, 0, 100, 100}, 5);
    g.insert(obj(0), HuxT_Bbox{10, 10, 50, 50}, 9);
    g.insert(obj(1), HuxT_Bbox{20, 20, 40, 40}, 1);
    EXPECT_EQ(at(g, 30, 30), (std::vector<const void *>{obj(1), obj(2), obj(0)}));
    /* A question over many cells offers each object once. */
    std::vector<const void *> out;
    g.meeting(HuxT_Bbox{0, 0, 60, 60}, out);
    EXPECT_EQ(out, (std::vector<const void *>{obj(1), obj(2), obj(0)}));
    g.meeting(HuxT_Bbox{60, 60, 200, 200}, out);
    EXPECT_EQ(out, (std::vector<const void *>{obj(2)}));
}

TEST(EdskelGrid, AMovedObjectIsFoundWhereItIsNowOnlyAndARemovedOneNowhere) {
    EdsT_Box_Grid g(64);
    g.insert(obj(0), HuxT_Bbox{0, 0, 10, 10}, 0);
    g.insert(obj(1), HuxT_Bbox{0, 0, 10, 10}, 1);
    g.insert(obj(0), HuxT_Bbox{500, 500, 510, 510}, 0); /* entered again: moved */
    EXPECT_EQ(g.size(), 2u);
    EXPECT_EQ(at(g, 5, 5), (std::vector<const void *>{obj(1)}));
    EXPECT_EQ(at(g, 505, 505), (std::vector<const void *>{obj(0)}));
    g.erase(obj(1));
    g.erase(obj(3)); /* never entered: nothing */
    EXPECT_FALSE(g.holds(obj(1)));
    EXPECT_TRUE(at(g, 5, 5).empty());
    EXPECT_EQ(g.size(), 1u);
    g.clear();
    EXPECT_TRUE(at(g, 505, 505).empty());
}

TEST(EdskelGrid, WideBoxesAndWideQuestionsFindWhatTheyMeet) {
    EdsT_Box_Grid g(10);
    /* 17 x 16 cells: more than the wide limit; 16 x 16 is not. */
    g.insert(obj(0), HuxT_Bbox{0, 0, 169, 159}, 0);
    g.insert(obj(1), HuxT_Bbox{1000, 1000, 1159, 1159}, 1);
    struct Case {
        int x, y;
        std::vector<const void *> hit;
    } cases[] = {{0, 0, {obj(0)}},           {169, 159, {obj(0)}}, {170, 159, {}},
                 {1159, 1159, {obj(1)}},     {1160, 1159, {}},     {25, 25, {obj(0)}}};
    for (const Case &c : cases) EXPECT_EQ(at(g, c.x, c.y), c.hit) << c.x << ", " << c.y;
    std::vector<const void *> out;
    g.meeting(HuxT_Bbox{-5000, -5000, 5000, 5000}, out); /* a wide question */
    EXPECT_EQ(out, (std::vector<const void *>{obj(0), obj(1)}));
    g.meeting(HuxT_Bbox{170, 0, 999, 5000}, out);
    EXPECT_TRUE(out.empty());
    g.erase(obj(0));
    EXPECT_TRUE(at(g, 0, 0).empty());
}

/* A stored value anywhere: what a rename in a dialog does. */
void some_store() {
    static AttrT_Def defs[1];
    static AttrT_Static_Def sdef[1];
    static bool ready = false;
    if (!ready) {
        obj_attr_static_def_init(&sdef[0], "name", AttrC_String);
        ASSERT_EQ(obj_attr_def_array_build(sdef, defs, 1, nullptr), 1);
        ready = true;
    }
    ObjT_Object *o = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, defs, 1, &o), 1);
    obj_attr_set_str(o, "name", 0, "x");
    obj_object_destroy(o);
}

TEST(EdskelStamp, AnIndexFollowsItsListUntilTheListTheCountOrAValueChanges) {
    KelT_Ll_Desc *list = Kel_Ll_Create(), *other = Kel_Ll_Create();
    EdsT_List_Stamp st;
    EXPECT_FALSE(st.follows(list)) << "never taken";
    st.take(list);
    EXPECT_TRUE(st.follows(list));
    EXPECT_FALSE(st.follows(other));
    EXPECT_FALSE(st.follows(nullptr));
    /* One item appended and brought along: followed; two: not. */
    Kel_Ll_Append_Tail(list, &objs[0]);
    EXPECT_FALSE(st.follows(list));
    EXPECT_TRUE(st.appended(list));
    EXPECT_TRUE(st.follows(list));
    Kel_Ll_Append_Tail(list, &objs[1]);
    Kel_Ll_Append_Tail(list, &objs[2]);
    EXPECT_FALSE(st.appended(list));
    EXPECT_FALSE(st.follows(list)) << "dropped";
    st.take(list);
    /* A store anywhere: not followed, unless the editor says it was its own. */
    some_store();
    EXPECT_FALSE(st.follows(list));
    st.values_mine(list);
    EXPECT_TRUE(st.follows(list));
    Kel_Ll_Delete_Position(list, 0);
    some_store();
    st.values_mine(list); /* the count moved: not the editor's to say */
    EXPECT_FALSE(st.follows(list));
    st.take(list);
    st.drop();
    EXPECT_FALSE(st.follows(list));
    Kel_Ll_Destroy(list);
    Kel_Ll_Destroy(other);
}

} // namespace
