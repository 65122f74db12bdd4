/*
** Tests of the linked lists: positions, insertion, deletion, clone and the
** stable sort.
*/
#include "kel.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    int key;
    int seq;
};

/* Order by key alone: equal keys are "equal" so stability shows. */
int by_key(const void *a, const void *b) {
    // The sign is the reverse of qsort: 1 means a goes before b. Keys 1 and 3 give 1, so the
    // smaller key comes first in the list.
    int ka = ((const Item *)a)->key, kb = ((const Item *)b)->key;
    return ka < kb ? 1 : ka > kb ? -1 : 0;
}

TEST(KelList, InsertDeleteAndPositions) {
    int a = 1, b = 2, c = 3, d = 4;
    KelT_Ll_Desc *l = Kel_Ll_Create();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Kel_Ll_Append_Tail(l, &b), 1);
    EXPECT_EQ(Kel_Ll_Insert_Head(l, &a), 1);
    EXPECT_EQ(Kel_Ll_Insert_Position(l, &d, 2), 1); /* == count: appends */
    // Inserting inside the list shifts the rest: a, b, d becomes a, b, c, d, which the loop below
    // reads back as 1 to 4.
    EXPECT_EQ(Kel_Ll_Insert_Position(l, &c, 2), 1);
    EXPECT_EQ(Kel_Ll_Insert_Position(l, &c, 9), -1);
    ASSERT_EQ(l->count, 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(*(int *)Kel_Ll_Position_N(l, i), i + 1);
    EXPECT_EQ(Kel_Ll_Position_N(l, 4), nullptr);
    EXPECT_EQ(Kel_Ll_Position_N(l, -1), nullptr);
    EXPECT_EQ(Kel_Ll_Position_Of(l, &c), 2);

    EXPECT_EQ(Kel_Ll_Delete_Position(l, 0), &a);
    // Three elements are left after the first deletion, so position 3 is now one past the end.
    EXPECT_EQ(Kel_Ll_Delete_Position(l, 3), nullptr);
    EXPECT_EQ(Kel_Ll_Delete_Element(l, &c), 1);
    EXPECT_EQ(Kel_Ll_Delete_Element(l, &c), -1);
    ASSERT_EQ(l->count, 2);
    EXPECT_EQ(Kel_Ll_Position_N(l, 0), &b);
    EXPECT_EQ(Kel_Ll_Position_N(l, 1), &d);
    Kel_Ll_Destroy(l);
}

TEST(KelList, CloneHoldsSameAddressesAndIsIndependent) {
    int x[20];
    KelT_Ll_Desc *l = Kel_Ll_Create();
    for (int &e : x) Kel_Ll_Append_Tail(l, &e); /* grows past the first capacity */
    KelT_Ll_Desc *c = Kel_Ll_Clone_Addresses(l);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count, 20);
    for (int i = 0; i < 20; i++) EXPECT_EQ(Kel_Ll_Position_N(c, i), &x[i]);
    // The clone has cells of its own, so removing an entry from it must not shorten the original.
    Kel_Ll_Delete_Element(c, &x[5]);
    EXPECT_EQ(l->count, 20);
    Kel_Ll_Destroy(c);
    Kel_Ll_Destroy(l);
}

TEST(KelList, SortIsStableAndFollowsOrderConvention) {
    Item items[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {3, 5}};
    KelT_Ll_Desc *l = Kel_Ll_Create();
    for (Item &it : items) Kel_Ll_Append_Tail(l, &it);
    Kel_Ll_Sort(l, by_key);
    // Items are told apart by seq: key 1 gives 1 and 4, key 2 gives 3, and key 3 gives 0, 2 and 5,
    // each group in its first order.
    const int want_seq[] = {1, 4, 3, 0, 2, 5};
    for (int i = 0; i < 6; i++) EXPECT_EQ(((Item *)Kel_Ll_Position_N(l, i))->seq, want_seq[i]) << i;
    Kel_Ll_Destroy(l);
}

TEST(KelList, OrderedInsertKeepsTheOrderAndSearchFindsTheFirstMatch) {
    Item items[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}};
    KelT_Ll_Desc *l = Kel_Ll_Create();
    for (Item &it : items) ASSERT_EQ(Kel_Ll_Ordered_Insert(l, &it, by_key), 1);
    const int want_seq[] = {5, 1, 4, 3, 0, 2}; /* equal keys in the order they came */
    for (int i = 0; i < 6; i++) EXPECT_EQ(((Item *)Kel_Ll_Position_N(l, i))->seq, want_seq[i]) << i;
    // The search passes the element first and the key second, and takes 0 as a match. The key is a
    // bare int here, not an Item, so the two arguments must not be swapped.
    auto key_is = [](const void *e, const void *k) {
        return ((const Item *)e)->key == *(const int *)k ? 0 : 1;
    };
    for (auto [key, seq] : {std::pair{3, 0}, std::pair{1, 1}, std::pair{0, 5}}) {
        auto *found = (Item *)Kel_Ll_Element_Search(l, &key, key_is);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->seq, seq);
    }
    int absent = 7;
    EXPECT_EQ(Kel_Ll_Element_Search(l, &absent, key_is), nullptr);
    EXPECT_EQ(Kel_Ll_Ordered_Insert(nullptr, &items[0], by_key), -1);
    Kel_Ll_Destroy(l);
}

TEST(KelList, FailedGrowthLeavesListUnchanged) {
    int x[8], y = 0;
    KelT_Ll_Desc *l = Kel_Ll_Create();
    for (int &e : x) Kel_Ll_Append_Tail(l, &e); /* full at capacity 8 */
    // An argument of 1 makes the next allocation fail and 0 switches that off. The ninth element
    // needs a larger array, so the failure hits the growth itself.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Kel_Ll_Append_Tail(l, &y), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(l->count, 8);
    EXPECT_EQ(Kel_Ll_Position_Of(l, &y), -1);
    EXPECT_EQ(Kel_Ll_Append_Tail(l, &y), 1);
    Kel_Ll_Destroy(l);
}

TEST(KelList, CloneListAppendsTheCellsAndDeallocFreesTheElements) {
    KelT_Ll_Desc *src = Kel_Ll_Create(), *dest = Kel_Ll_Create();
    int keep = 0;
    Kel_Ll_Append_Tail(dest, &keep);
    for (int i = 0; i < 3; i++) Kel_Ll_Append_Tail(src, Kel_Alloc_Memory(8));
    Kel_Ll_Append_Tail(src, Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
    // The cells are copied but the blocks are not, so both lists now point at the same four blocks
    // and just one of them may free the elements.
    ASSERT_EQ(Kel_Ll_Clone_List(dest, src, -1), 1);
    ASSERT_EQ(dest->count, 5);
    EXPECT_EQ(Kel_Ll_Position_N(dest, 0), &keep);
    for (int i = 0; i < 4; i++) EXPECT_EQ(Kel_Ll_Position_N(dest, i + 1), Kel_Ll_Position_N(src, i)) << "cells only";
    /* A failed growth leaves the destination as it was. */
    for (int i = 0; i < 8; i++) Kel_Ll_Append_Tail(src, &keep);
    // The source now has 12 entries, and 5 + 12 is more than the first capacity of 8, so the copy
    // has to grow the destination and meets the failure.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Kel_Ll_Clone_List(dest, src, -1), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(dest->count, 5);
    // Cuts off the eight entries that point at the local variable keep. Without this the call
    // below would try to free stack memory.
    src->count = 4;
    /* Both kinds of block go back; the list stays, empty (the leak check
    ** of the sanitizer build holds this). */
    Kel_Ll_Dealloc(src);
    EXPECT_EQ(src->count, 0);
    Kel_Ll_Dealloc(nullptr);
    Kel_Ll_Destroy(src);
    // The destination still holds the addresses of the freed blocks; destroying a list does not
    // touch its elements.
    Kel_Ll_Destroy(dest);
    // The ring counter runs for the whole process, so the test compares with its value before the
    // call.
    const int rings = KelX_Ring_Count();
    Kel_Beep();
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(Kel_Max_Double(-1, 2), 2);
}

} // namespace
