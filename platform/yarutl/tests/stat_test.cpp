/*
** Tests of the statistic and self-description section of the model
** utilities: deep copies, the tidy operations the dialogs rely on, the
** lookups by name and group, and the derived link model reader.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yarutl.h"
#include "yarutl_gstat.h"

namespace {

// Exercises copying, tidying, merging and lookup on lists of statistic records, then the
// self-description transfer and the derived link model reader. mk_stat builds one record,
// stat_list strings records into a Kel list, and names_of flattens a list to name/group strings
// that a single comparison can check. The tests build their own lists and destroy them at their
// end. The link model test also uses a table of models set by name, which outlives the calls, and
// clears it when done.
StatT_Desc *mk_stat(const char *name, const char *group, int count = 0) {
    StatT_Desc *d = Stat_Desc_Create();
    Yar_Text_Set(&d->name, name);
    Yar_Text_Set(&d->group, group);
    d->count = count;
    return d;
}

// The list holds the very pointers passed in, in the same order, so a test can compare list items
// with the records it made.
KelT_Ll_Desc *stat_list(std::vector<StatT_Desc *> descs) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (StatT_Desc *d : descs) Kel_Ll_Append_Tail(list, d);
    return list;
}

// A null text and an empty one both come out as "", so a record named a without a group reads "a/"
// either way.
std::vector<std::string> names_of(KelT_Ll_Desc *list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count; i++) {
        auto *d = static_cast<StatT_Desc *>(Kel_Ll_Position_N(list, i));
        out.push_back(std::string(d->name ? d->name : "") + "/" + (d->group ? d->group : ""));
    }
    return out;
}

} // namespace

TEST(StatDesc, ListCopyIsDeep) {
    KelT_Ll_Desc *list = stat_list({mk_stat("a", "g", 3)});
    auto *orig = static_cast<StatT_Desc *>(Kel_Ll_Position_N(list, 0));
    Kel_Textlist_Append(orig->desc_tl, "first line");
    KelT_Ll_Desc *copy = Stat_Desc_List_Copy(list);
    ASSERT_EQ(copy->count, 1);
    auto *c = static_cast<StatT_Desc *>(Kel_Ll_Position_N(copy, 0));
    EXPECT_NE(c, orig);
    // Equal text would also pass with a shared pointer, so the addresses are compared as well.
    EXPECT_NE(c->name, orig->name);
    EXPECT_STREQ(c->name, "a");
    EXPECT_EQ(c->count, 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(c->desc_tl, 0), "first line");
    Stat_Desc_List_Destroy(list); /* the copy survives its original */
    EXPECT_STREQ(c->group, "g");
    Stat_Desc_List_Destroy(copy);

    // A null list copies to an empty list rather than to null, so the result still has to be
    // destroyed.
    KelT_Ll_Desc *empty = Stat_Desc_List_Copy(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count, 0);
    Stat_Desc_List_Destroy(empty);
}

TEST(StatDesc, TidyRemovesNamelessAndDuplicatePairs) {
    KelT_Ll_Desc *list =
        stat_list({mk_stat("b", "g", 1), mk_stat(nullptr, "g"), mk_stat("a", nullptr),
                   mk_stat("b", "g", 2), mk_stat("", "x"), mk_stat("b", "h"), mk_stat("a", "")});
    // Of the seven records the null name and the empty name go, which leaves five; a missing group
    // is no reason to drop a record.
    Stat_Desc_List_Empty_Remove(list);
    EXPECT_EQ(list->count, 5);
    // The five left are b/g, a/, b/g, b/h and a/; sorting by name, then group, and dropping twins
    // leaves three. The counts 1 and 2 on the b/g pair tell which twin stayed.
    Stat_Desc_List_Sort_Unique(list);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"a/", "b/g", "b/h"}));
    /* Of duplicates the first one stays. */
    auto *bg = Stat_Desc_List_Find_From_Name_And_Group(list, "b", "g");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->count, 1);
    Stat_Desc_List_Destroy(list);
}

TEST(StatDesc, FindTreatsNullAsEmpty) {
    // Both records share a name, so the right answer depends on the group alone.
    KelT_Ll_Desc *list = stat_list({mk_stat("a", nullptr), mk_stat("a", "g")});
    EXPECT_EQ(Stat_Desc_List_Find_From_Name_And_Group(list, "a", ""), Kel_Ll_Position_N(list, 0));
    EXPECT_EQ(Stat_Desc_List_Find_From_Name_And_Group(list, "a", "g"), Kel_Ll_Position_N(list, 1));
    EXPECT_EQ(Stat_Desc_List_Find_From_Name_And_Group(list, "a", "h"), nullptr);
    Stat_Desc_List_Destroy(list);
}

/* The merges of the statistics trees: the filter keeps the first of each
** name and group in its place (no group and an empty one alike); a
** concatenation appends copies of what the list lacks, each once. */
TEST(StatDesc, FilterAndConcatKeepTheFirstOfEachNameAndGroup) {
    // Each case filters list and compares it with filtered, then concatenates other and compares
    // with merged, so merged starts with the filtered entries. In "twins apart" the second b/g and
    // the a with an empty group go, then other adds c/ once and d/g, while its b/h is already
    // there. A case needs at least one record in list, because descs[0] is read below.
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> list, other;
        std::vector<std::string> filtered, merged;
    } const cases[] = {
        {"no twins", {{"b", "g"}, {"a", nullptr}}, {}, {"b/g", "a/"}, {"b/g", "a/"}},
        {"twins apart", {{"b", "g"}, {"a", nullptr}, {"b", "g"}, {"a", ""}, {"b", "h"}, {"a", "g"}},
         {{"c", nullptr}, {"b", "h"}, {"c", ""}, {"d", "g"}},
         {"b/g", "a/", "b/h", "a/g"}, {"b/g", "a/", "b/h", "a/g", "c/", "d/g"}},
        {"case apart", {{"A", "g"}, {"a", "G"}, {"a", "g"}}, {{"a", "g"}, {"A", "G"}},
         {"A/g", "a/G", "a/g"}, {"A/g", "a/G", "a/g", "A/G"}},
        {"all one", {{"x", "y"}, {"x", "y"}, {"x", "y"}}, {{"x", "y"}}, {"x/y"}, {"x/y"}},
    };
    for (const Case &c : cases) {
        std::vector<StatT_Desc *> descs, others;
        for (const auto &[name, group] : c.list) descs.push_back(mk_stat(name, group));
        for (const auto &[name, group] : c.other) others.push_back(mk_stat(name, group));
        KelT_Ll_Desc *list = stat_list(descs), *other = stat_list(others);
        ASSERT_EQ(Stat_Desc_List_Filter(list, nullptr, 1), 1) << c.what;
        EXPECT_EQ(names_of(list), c.filtered) << c.what;
        // The first record has no earlier twin, so it must remain as the same object and not as a
        // copy.
        EXPECT_EQ(list->items[0], descs[0]) << c.what << ": the first stays itself";
        ASSERT_EQ(Stat_Desc_List_Concat_Unique(list, other), 1) << c.what;
        EXPECT_EQ(names_of(list), c.merged) << c.what;
        for (int i = 0; i < list->count; i++)
            for (StatT_Desc *o : others) EXPECT_NE(list->items[i], o) << c.what << ": copies, not the others";
        // Both lists are destroyed separately, which works only because the concatenation copied
        // records instead of sharing them.
        Stat_Desc_List_Destroy(list);
        Stat_Desc_List_Destroy(other);
    }
    /* Another flag filters nothing. */
    KelT_Ll_Desc *list = stat_list({mk_stat("x", "y"), mk_stat("x", "y")});
    EXPECT_EQ(Stat_Desc_List_Filter(list, nullptr, 0), 1);
    EXPECT_EQ(list->count, 2);
    Stat_Desc_List_Destroy(list);
    // A null list is an error here, unlike in Stat_Desc_List_Copy.
    EXPECT_EQ(Stat_Desc_List_Filter(nullptr, nullptr, 1), -1);
}

TEST(StatIntfDesc, CopyAndLookups) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    StatT_Intf_Desc *d = Stat_Intf_Desc_Create();
    // The original and promoted groups differ only in case, so the crossed lookups below show that
    // each search uses its own pair of fields and that case counts.
    Yar_Text_Set(&d->orig_name, "m.s");
    Yar_Text_Set(&d->orig_group, "g");
    Yar_Text_Set(&d->prom_name, "s");
    Yar_Text_Set(&d->prom_group, "G");
    d->override_desc = 1;
    Kel_Textlist_Append(d->prom_desc_tl, "own");
    Kel_Ll_Append_Tail(list, d);

    KelT_Ll_Desc *copy = Stat_Intf_Desc_List_Copy(list);
    auto *c = static_cast<StatT_Intf_Desc *>(Kel_Ll_Position_N(copy, 0));
    EXPECT_NE(c, d);
    EXPECT_EQ(c->override_desc, 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(c->prom_desc_tl, 0), "own");
    EXPECT_EQ(Stat_Intf_Desc_List_Find_From_Orig_Name(copy, "m.s", "g"), c);
    EXPECT_EQ(Stat_Intf_Desc_List_Find_From_Orig_Name(copy, "m.s", "G"), nullptr);
    EXPECT_EQ(Stat_Intf_Desc_List_Find_From_Prom_Name(copy, "s", "G"), c);
    EXPECT_EQ(Stat_Intf_Desc_List_Find_From_Prom_Name(copy, "s", "g"), nullptr);
    Stat_Intf_Desc_List_Destroy(list);
    Stat_Intf_Desc_List_Destroy(copy);
}

TEST(Selfdesc, TransferReplacesWithDeepCopy) {
    SelfdescT_Base *src = Selfdesc_Base_Create();
    SelfdescT_Req *req = selfdesc_base_req_create();
    Yar_Text_Set(&req->name, "speed");
    req->comparator = SelfdescC_Range;
    Yar_Text_Set(&req->value, "1 TO 5");
    Kel_Ll_Append_Tail(src->reqs, req);
    src->priority = 7;

    SelfdescT_Base *dest = Selfdesc_Base_Create();
    // This assignment is there to be wiped: a transfer that merged instead of replacing would
    // leave it in the list.
    Kel_Ll_Append_Tail(dest->assgns, selfdesc_base_assgn_create());
    ASSERT_EQ(Selfdesc_Base_Transfer(dest, src), 1);
    EXPECT_EQ(dest->assgns->count, 0);
    ASSERT_EQ(dest->reqs->count, 1);
    auto *r = static_cast<SelfdescT_Req *>(Kel_Ll_Position_N(dest->reqs, 0));
    EXPECT_NE(r, req);
    EXPECT_STREQ(r->value, "1 TO 5");
    EXPECT_EQ(r->comparator, SelfdescC_Range);
    EXPECT_EQ(dest->priority, 7);
    // The source goes first, so the name read afterwards must belong to dest.
    Selfdesc_Base_Destroy(src);
    EXPECT_STREQ(r->name, "speed");
    Selfdesc_Base_Destroy(dest);
}

TEST(Selfdesc, DerivedLinkModelReader) {
    SelfdescT_Base *model = Selfdesc_Base_Create();
    model->priority = 3;
    ASSERT_EQ(YarX_Deriv_Link_Model_Set("lk1", model), 1);
    // The model is gone before any read, so the 3 read back below must come from a copy kept under
    // the name.
    Selfdesc_Base_Destroy(model);

    SelfdescT_Base *dest = Selfdesc_Base_Create();
    // The 9 differs from the stored 3, which makes an unwanted write by a failed read visible.
    dest->priority = 9;
    EXPECT_EQ(Yar_Deriv_Link_Model_Selfdesc_Read("missing", dest), -1);
    EXPECT_EQ(Yar_Deriv_Link_Model_Selfdesc_Read(nullptr, dest), -1);
    EXPECT_EQ(dest->priority, 9); /* a failed read changes nothing */
    EXPECT_EQ(Yar_Deriv_Link_Model_Selfdesc_Read("lk1", dest), 1);
    EXPECT_EQ(dest->priority, 3);
    // Setting null takes the entry away, so the next read fails like one of an unknown name.
    YarX_Deriv_Link_Model_Set("lk1", nullptr);
    EXPECT_EQ(Yar_Deriv_Link_Model_Selfdesc_Read("lk1", dest), -1);
    Selfdesc_Base_Destroy(dest);
    YarX_Deriv_Link_Models_Clear();
}
