/*
** Collected statistics: where the builder files each statistic of a
** results file, the file's reference count through trees and duplicate
** lists, the four values and their progress messages, the iterators and
** the names of an info.
*/
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "an_test_util.h"
#include "yarutl_mdata.h"

namespace {

using namespace antest;

// These are the element kinds that the type column of the layout tables takes. The builder treats
// a statistic that has children as a container, so S appears both as a parent row and, through
// stat_elem, as a leaf.
constexpr int G = OvC_Elem_Group, O = OvC_Elem_Object, S = OvC_Elem_Statistic, T = OvC_Elem_Report;
// Marks a value that has not been or cannot be computed. The tests compare it with exact equality,
// so it has to be stored unchanged and must not come out of any arithmetic.
constexpr double NOT = AnC_Stat_Not_Computed;

// Builds a leaf of report kind. Below a statistic such a leaf stands for one tagged variant of it,
// and the tag given to the tree builder decides which variant is taken.
Elem tag_elem(const std::string &name, int parent, Pts pts) { return {T, name, parent, "", std::move(pts), true}; }

/* One file with a statistic in every place the builder tells apart. */
std::vector<Elem> sample_file() {
    // The third argument is the position of the parent row in this same list, with -1 for the
    // root. A row put in the middle shifts the positions after it, so new rows belong at the end.
    // The tests also rely on there being ten leaves that the builder takes with the tag "none".
    return {
        level(O, "top", -1),                                  // 0
        level(O, "node_1", 0),                                // 1
        level(G, "IP", 1),                                    // 2
        stat_elem("Delay", 2, {{0, 1, 4}, {1, 3, 5}}),        // 3
        stat_elem("delay <fifo>", 2, at_index({7, 8}), " <fifo>"), // 4
        stat_elem("load", 1, at_index({2, 2})),               // 5
        level(G, "point-to-point", 1),                        // 6
        stat_elem("utilization", 6, at_index({0.5, 0.5})),    // 7
        level(S, "outer", 1),                                 // 8
        stat_elem("inner", 8, at_index({1, 1})),              // 9
        level(G, "Global", -1),                               // 10
        stat_elem("events", 10, at_index({3, 3})),            // 11
        level(S, "ETE", -1),                                  // 12
        level(G, "bus", -1),                                  // 13
        stat_elem("collisions", 13, at_index({5, 5})),        // 14
        level(S, "pk", 1),                                    // 15
        tag_elem("none", 15, at_index({6, 6})),               // 16
        tag_elem("A", 15, at_index({9, 9})),                  // 17
        stat_elem("empty", 1, at_index({UNDEF, UNDEF})),      // 18
        stat_elem("mean", 12, at_index({4, 4})),              // 19
        stat_elem("orphan", -1, at_index({1, 1})),            // 20: below the root, not taken
    };
}

// The names run in step with the array in list_at, and dump depends on even positions holding
// groups and odd positions holding bare statistics. A change in one array needs the same change in
// the other.
const char *const kListNames[] = {"link groups",        "link stats",        "node groups",
                                  "node stats",         "global node groups", "global node stats",
                                  "global link groups", "global link stats"};

// Gives the list at position i, from 0 to 7, with no range check.
KelT_Ll_Desc *list_at(const AnT_Collected_Stat_Tree *t, int i) {
    KelT_Ll_Desc *const lists[] = {t->link_groups,        t->link_stats,        t->node_groups,
                                   t->node_stats,         t->global_node_groups, t->global_node_stats,
                                   t->global_link_groups, t->global_link_stats};
    return lists[i];
}

// The number in brackets is how many infos the statistic holds, so leaves merged under one name
// show up as a count above 1.
std::string stat_text(const AnT_Collected_Stat_Statistic *s) {
    return std::string(s->name) + "(" + std::to_string(s->infos->count) + ")";
}

/* The tree as "list: group/statistic(infos)" lines, in list order. */
std::vector<std::string> dump(const AnT_Collected_Stat_Tree *t) {
    // A group without statistics leaves no line, while a statistic whose infos are gone still
    // appears with (0). The uncollected filter test needs that difference.
    std::vector<std::string> out;
    for (int i = 0; i < 8; i++) {
        KelT_Ll_Desc *l = list_at(t, i);
        // Even positions hold groups, whose statistics are one level deeper; odd positions hold
        // statistics directly, so the items must be cast differently.
        bool grouped = i % 2 == 0;
        for (int k = 0; k < l->count; k++) {
            if (!grouped) {
                out.push_back(std::string(kListNames[i]) + ": " +
                              stat_text(static_cast<AnT_Collected_Stat_Statistic *>(l->items[k])));
                continue;
            }
            auto *g = static_cast<AnT_Collected_Stat_Group *>(l->items[k]);
            for (int s = 0; s < g->statistics->count; s++)
                out.push_back(std::string(kListNames[i]) + ": " + g->name + "/" +
                              stat_text(static_cast<AnT_Collected_Stat_Statistic *>(g->statistics->items[s])));
        }
    }
    return out;
}

// With strip at 1 the annotation is left off, so "IP.delay <fifo>" becomes "IP.delay". The name
// comes from the info's own element, not from the statistic it was merged into.
std::string group_stat(const AnT_Collected_Stat_Info *info, int strip = 1) {
    char buf[256];
    an_top_stat_groupstat_name_get(info, buf, sizeof buf, strip);
    return buf;
}

/* A list of infos, one for each of the first count statistics of the
** file's first object. */
KelT_Ll_Desc *first_object_infos(OvT_File *f, size_t count) {
    // Takes only the root's first child, so the file must put its object first. The infos carry no
    // file reference and do not keep the file open: the caller destroys the list before closing
    // the file.
    OvT_Element *n = Ov_File_Element_Child_Get_At(Ov_File_Root_Element_Get(f), 0);
    KelT_Ll_Desc *infos = Kel_Ll_Create();
    for (size_t i = 0; i < count; i++)
        Kel_Ll_Append_Tail(infos, an_top_stat_info_create(Ov_File_Element_Child_Get_At(n, int(i)), nullptr));
    return infos;
}

/* A tree of the sample file; the file closes with the last info. */
class AnCollect : public Fixture {
protected:
    // Valid only while some info or the test itself holds a count on it.
    AnT_Chooser_File_Ref *ref = nullptr;
    AnT_Collected_Stat_Tree *tree = nullptr;
    void build(const char *tag = "none", int globals = 1) {
        write_ov("run", sample_file());
        OvT_File *f = Ov_File_Open("run");
        ASSERT_NE(f, nullptr);
        ref = an_chooser_file_ref_create(f);
        ASSERT_NE(ref, nullptr);
        // The builder gives each info it files a count of its own on ref, which is why the tree
        // can outlive the count dropped below.
        tree = An_Collected_Stat_Tree_Build(ref, Ov_File_Root_Element_Get(f), tag, globals);
        ASSERT_NE(tree, nullptr);
        // From here the tree's infos alone keep the file open. A tag that matched nothing would
        // leave no info, and this call would close the file at once.
        an_chooser_file_ref_dec(ref); /* the opener's count */
    }
    void TearDown() override {
        // Tests that never call build arrive here with a null tree, and one test has already freed
        // the contents itself, so both calls meet those cases. The contents go first because their
        // infos give back the counts that close the file, and the tree structure is freed
        // separately.
        an_collected_stat_tree_contents_free(tree);
        Kel_Unimem_Free(tree);
        Fixture::TearDown();
    }
};

TEST_F(AnCollect, EachStatisticLandsInTheListOfItsKindScopeAndGrouping) {
    build();
    /* Delay and "delay <fifo>" share one statistic named by the first met;
    ** a statistic below a statistic is ungrouped; lists 2 and 8 stay empty. */
    EXPECT_EQ(dump(tree), (std::vector<std::string>{
                              "link groups: point-to-point/utilization(1)",
                              "node groups: IP/Delay(2)",
                              "node stats: empty(1)",
                              "node stats: inner(1)",
                              "node stats: load(1)",
                              "node stats: pk(1)",
                              "global node groups: Global/events(1)",
                              "global node stats: mean(1)",
                              "global link groups: bus/collisions(1)",
                          }));
    /* Every info holds a count; values wait for a computation. */
    EXPECT_EQ(ref->count, 10);
    // Statistics are sorted by name within a list, so node stats holds empty, inner, load and pk
    // at positions 0 to 3. Other tests use the same positions.
    auto *pk = static_cast<AnT_Collected_Stat_Statistic *>(tree->node_stats->items[3]);
    auto *info = static_cast<AnT_Collected_Stat_Info *>(pk->infos->items[0]);
    // The pk statistic has two tagged leaves, "none" and "A", and the tag passed to build takes
    // just the first.
    EXPECT_EQ(std::string(Ov_File_Element_Name_Get(info->element)), "none");
    EXPECT_EQ(NOT, VeC_Not_Computed); /* the vector library's "not computed" */
    EXPECT_NE(NOT, 3e100);
    EXPECT_EQ(info->maximum, NOT);
    EXPECT_EQ(info->average, NOT);
    EXPECT_EQ(info->minimum, NOT);
    EXPECT_EQ(info->std_dev, NOT);
    EXPECT_EQ(info->client_state, nullptr);
    EXPECT_EQ(pk->values_computed, 0);
}

TEST_F(AnCollect, TheTagFilterAndTheGlobalsFlagChooseTheLeaves) {
    struct Case {
        const char *tag;
        int globals;
        std::vector<std::string> tree;
    };
    // With globals at 0 the three global lines vanish and the rest stays. Tag "A" drops the plain
    // statistics too and leaves only the tagged leaf under pk. Tag "a" finds nothing, since tags
    // compare with regard to case, unlike the names used for sorting and merging.
    const Case cases[] = {
        {"none", 0,
         {"link groups: point-to-point/utilization(1)", "node groups: IP/Delay(2)", "node stats: empty(1)",
          "node stats: inner(1)", "node stats: load(1)", "node stats: pk(1)"}},
        {"A", 1, {"node stats: pk(1)"}},
        {"a", 1, {}},
        {"B", 1, {}},
    };
    write_ov("run", sample_file());
    for (const Case &c : cases) {
        // The file is opened anew each round because the last count given back in the previous
        // round closed it.
        OvT_File *f = Ov_File_Open("run");
        ASSERT_NE(f, nullptr);
        AnT_Chooser_File_Ref *r = an_chooser_file_ref_create(f);
        AnT_Collected_Stat_Tree *t = An_Collected_Stat_Tree_Build(r, Ov_File_Root_Element_Get(f), c.tag, c.globals);
        EXPECT_EQ(dump(t), c.tree) << c.tag << " " << c.globals;
        if (std::string(c.tag) == "A") {
            auto *pk = static_cast<AnT_Collected_Stat_Statistic *>(t->node_stats->items[0]);
            auto *info = static_cast<AnT_Collected_Stat_Info *>(pk->infos->items[0]);
            EXPECT_EQ(std::string(Ov_File_Element_Name_Get(info->element)), "A");
            // A tagged leaf is named after the statistic above it, so the result is "pk" and the
            // tag itself does not appear.
            EXPECT_EQ(group_stat(info), "pk");
        }
        // For the two empty trees this is the last count, so the file closes before the tree
        // contents are freed. For the others the infos hold it until the next call.
        an_chooser_file_ref_dec(r);
        an_collected_stat_tree_contents_free(t);
        // Freeing the contents also clears the list pointers, but the tree structure remains and
        // is released by its own call.
        EXPECT_EQ(t->node_stats, nullptr);
        Kel_Unimem_Free(t);
    }
}

TEST(AnCollectOrder, GroupsAndStatisticsOrderByNameWithoutRegardToCase) {
    struct Case {
        const char *a, *b;
        int order;
    };
    // A result of 1 means the first name comes earlier and -1 that it comes later, the reverse of
    // strcmp. "A" against "b" gives 1, and "ip" against "IP2" gives 1 because the shorter name is
    // a prefix of the other. The lists still come out in ascending order.
    const Case cases[] = {{"b", "A", -1}, {"A", "b", 1}, {"Delay", "delay", 0}, {"ip", "IP2", 1}, {"IP2", "ip", -1}};
    for (const Case &c : cases) {
        // Only the names are filled in and the lists are null, so the comparisons may read nothing
        // but the name. The cast is needed because the field is not const; the literals must not
        // be written to.
        AnT_Collected_Stat_Group a{const_cast<char *>(c.a), nullptr}, b{const_cast<char *>(c.b), nullptr};
        EXPECT_EQ(an_collected_stat_group_order(&a, &b), c.order) << c.a << " " << c.b;
        AnT_Collected_Stat_Statistic sa{const_cast<char *>(c.a), nullptr, 0}, sb{const_cast<char *>(c.b), nullptr, 0};
        EXPECT_EQ(an_collected_stat_statistic_order(&sa, &sb), c.order) << c.a << " " << c.b;
    }
}

TEST(AnCollectOrder, OnlyTheLinkStatisticGroupsAreLinkGroups) {
    // The whole name must match with regard to case: "Bus", a trailing space or an extra digit is
    // enough to fail. A group that fails is filed with the node groups instead of the link groups.
    for (const char *g : {"point-to-point", "bus", "bus transceiver", "radio link"}) EXPECT_EQ(nt_link_stat_groupname_is(g), 1) << g;
    for (const char *g : {"Bus", "bus ", "IP", "", "point-to-point2"}) EXPECT_EQ(nt_link_stat_groupname_is(g), 0) << g;
    EXPECT_EQ(nt_link_stat_groupname_is(nullptr), 0);
}

TEST_F(AnCollect, TheFileStaysOpenWhileAnyInfoOfItLives) {
    build();
    an_chooser_file_ref_inc(ref); /* the test's own count, to watch the others go */
    /* A duplicate list keeps only computed infos, each with a count. */
    auto *ip = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
    auto *delay = static_cast<AnT_Collected_Stat_Statistic *>(ip->statistics->items[0]);
    // Only the two infos of Delay get values here. The infos of load stay uncomputed, which makes
    // the duplicate of its list empty.
    An_Collected_Stats_Vals_Calc(delay->infos);
    auto *first = static_cast<AnT_Collected_Stat_Info *>(delay->infos->items[0]);
    // Any non-null address will do: it shows that a duplicate starts with a null client state
    // instead of taking over the one in its source.
    first->client_state = &ref;
    auto *load = static_cast<AnT_Collected_Stat_Statistic *>(tree->node_stats->items[2]);
    KelT_Ll_Desc *none = an_top_stat_list_duplicate(load->infos);
    EXPECT_EQ(none->count, 0);
    an_top_stat_list_destroy(none);
    KelT_Ll_Desc *dup = an_top_stat_list_duplicate(delay->infos);
    ASSERT_EQ(dup->count, 2);
    // One count is the test's own, ten belong to the tree and two to the copies, 13 in total.
    EXPECT_EQ(ref->count, 1 + 10 + 2);
    auto *copy = static_cast<AnT_Collected_Stat_Info *>(dup->items[0]);
    EXPECT_EQ(copy->element, first->element);
    EXPECT_EQ(copy->average, first->average);
    EXPECT_EQ(copy->std_dev, first->std_dev);
    EXPECT_EQ(copy->client_state, nullptr);
    /* The tree goes first, as a browser closed before its dialog. */
    an_collected_stat_tree_contents_free(tree);
    // The tree gave back its ten counts, 13 - 10 = 3, and the file is still open for the copies.
    EXPECT_EQ(ref->count, 1 + 2);
    char name[64];
    // Resolving the name walks the elements of the open file, so this works only because the copy
    // holds its own count after the tree has gone.
    an_top_stat_table_obj_name_get(copy, nullptr, 0, name, sizeof name);
    EXPECT_STREQ(name, "top.node_1");
    an_top_stat_list_destroy(dup);
    EXPECT_EQ(ref->count, 1);
    an_chooser_file_ref_dec(ref); /* the last count closes the file */
}

TEST_F(AnCollect, ValuesAreTheExtremaTheTimeWeightedAverageAndTheDeviation) {
    build();
    auto *ip = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
    auto *delay = static_cast<AnT_Collected_Stat_Statistic *>(ip->statistics->items[0]);
    auto *empty = static_cast<AnT_Collected_Stat_Statistic *>(tree->node_stats->items[0]);
    KelT_Ll_Desc *both = Kel_Ll_Create();
    // The same infos now sit in two lists, but the tree still owns them.
    Kel_Ll_Append_Tail(both, delay->infos->items[0]);
    Kel_Ll_Append_Tail(both, empty->infos->items[0]);
    An_Collected_Stats_Vals_Calc(both);
    // Frees only the list and leaves its infos alone. an_top_stat_list_destroy would release the
    // infos as well, and the tree would be left with dead pointers.
    Kel_Ll_Destroy(both);
    /* Values 1, 3, 5 at 0, 1, 4: 1 held for 1, 3 for 3, so the expected
    ** value is 2.5 where the plain mean is 3. */
    auto *d = static_cast<AnT_Collected_Stat_Info *>(delay->infos->items[0]);
    // The last point is held for no time, yet it counts for the maximum: 5 is the maximum although
    // it adds nothing to the average.
    EXPECT_DOUBLE_EQ(d->maximum, 5);
    // The weights are the times each value is held: (1 * 1 + 3 * 3) / 4 = 2.5.
    EXPECT_DOUBLE_EQ(d->average, 2.5);
    EXPECT_DOUBLE_EQ(d->minimum, 1);
    // The deviation does not use the time weights. Around the plain mean 3 the squares are 4, 0
    // and 4, and 8 / (3 - 1) = 4 has the root 2.
    EXPECT_DOUBLE_EQ(d->std_dev, 2);
    auto *e = static_cast<AnT_Collected_Stat_Info *>(empty->infos->items[0]);
    EXPECT_EQ(e->maximum, NOT);
    EXPECT_EQ(e->average, NOT);
    EXPECT_TRUE(messages().empty()); /* two infos show no progress */
}

/* The four values are those the vector library's statistics give over the
** data in time order, special values left out; data without an ordinary
** value before their last entry have none. */
TEST_F(AnCollect, ValuesAgreeWithTheVectorStatisticsOverEveryShapeOfData) {
    struct Case {
        const char *what;
        Pts pts;
        bool computed;
    };
    // The cases cover an average with no time to divide by (three points at 3) and the rule for
    // the last entry: 4 after two special values is ordinary, but with nothing ordinary before it
    // the four values stay uncomputed.
    const Case cases[] = {
        {"evenly spaced", at_index({4, 1, 7, 2}), true},
        {"uneven spacing", {{0, 1, 4, 10}, {1, 3, 5, 2}}, true},
        {"abscissae out of order", {{4, 0, 1}, {5, 1, 3}}, true},
        {"special values among them", {{0, 1, 2, 3, 4}, {UNDEF, 2, PINF, 6, MINF}}, true},
        {"a value beyond the specials", {{0, 1, 2}, {5e100, 1, 1}}, true},
        {"no time spanned", {{3, 3, 3}, {1, 2, 6}}, true},
        {"one value", at_index({9}), false},
        {"an ordinary value only at the end", {{0, 1, 2}, {UNDEF, NC, 4}}, false},
        {"only special values", at_index({UNDEF, PINF}), false},
    };
    std::vector<Elem> file{level(O, "n", -1)};
    // The statistics are added in the order of the cases, so child i of the object, and with it
    // info i, belongs to case i.
    for (const Case &c : cases) file.push_back(stat_elem(c.what, 0, c.pts));
    write_ov("shapes", file);
    OvT_File *f = Ov_File_Open("shapes");
    ASSERT_NE(f, nullptr);
    KelT_Ll_Desc *infos = first_object_infos(f, std::size(cases));
    An_Collected_Stats_Vals_Calc(infos);
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(cases[i].what);
        auto *info = static_cast<AnT_Collected_Stat_Info *>(infos->items[i]);
        if (!cases[i].computed) {
            EXPECT_EQ(info->average, NOT);
            EXPECT_EQ(info->maximum, NOT);
            continue;
        }
        // The expected values are computed here from the same element by the vector library,
        // independently of the collection code.
        VeT_Vector v;
        Ve_Init(&v);
        ASSERT_EQ(Ov_File_Element_Vector_Build(info->element, &v), 1);
        // Ordering has to come before the statistics. With abscissae 4, 0, 1 the first value would
        // otherwise be held for 0 - 4 = -4.
        Ve_Time_Order(&v);
        double out[VeC_Stats_Count];
        ASSERT_EQ(Ve_Stats(&v, 0, v.length - 1, 1, out), 1);
        // Of the output array the average is at 1 and the deviation at 3, while the minimum and
        // maximum are its last two entries.
        EXPECT_DOUBLE_EQ(info->maximum, out[VeC_Stats_Count - 1]);
        EXPECT_DOUBLE_EQ(info->average, out[1]);
        EXPECT_DOUBLE_EQ(info->minimum, out[VeC_Stats_Count - 2]);
        EXPECT_DOUBLE_EQ(info->std_dev, out[3]);
        Ve_Free(&v);
    }
    // The infos point at elements of the open file, so they go before it is closed.
    an_top_stat_list_destroy(infos);
    Ov_File_Close(f);
}

/* Statistics of evenly spaced points are summed several at a time; each
** one's four values are bit for bit those it has computed alone, whatever
** its neighbours in the list: other lengths, explicit abscissae, a step
** going back, special values or none to rank. */
TEST_F(AnCollect, ValuesOfEvenlySpacedStatisticsDoNotDependOnTheirNeighbours) {
    struct Case {
        const char *what;
        int length;
        double step;
        double special; /* put at the middle point when not 0 */
    };
    // Neighbours differ in length, step and storage on purpose, so that statistics which might be
    // summed together are interrupted by ones that do not fit. Steps of 0 and -1 cover time that
    // stands still and time that runs backwards.
    const Case cases[] = {
        {"a", 100, 1, 0},          {"b", 100, 0.5, 0},       {"c", 100, 3, 0},
        {"d", 100, 1, 0},          {"e", 100, 1, 0},         {"undefined amid", 100, 1, UNDEF},
        {"beyond the specials", 100, 1, 5e100}, {"explicit abscissae", 100, 1, 0},
        {"f", 100, 0, 0},          {"short", 3, 1, 0},       {"g", 100, 2, 0},
        {"one value", 1, 1, 0},    {"step going back", 100, -1, 0},
        {"pair", 2, 1, 0},         {"pair infinite", 2, 1, PINF}, {"h", 100, 0.25, 0},
    };
    // The fixed seed makes the data the same from run to run, so a difference in the last bit can
    // be reproduced.
    std::mt19937 random(83);
    // Each value is multiplied by a power of ten between 0.01 and 100. With such mixed magnitudes
    // the rounding of a sum depends on the order of the additions, so a change in that order is
    // likely to show.
    std::uniform_real_distribution<double> value(-1e3, 1e3), scale(-2, 2);
    std::vector<Elem> file{level(O, "n", -1)};
    // Sized once before the loop, because set keeps pointers to the entries and a later growth of
    // the vector would move them.
    std::vector<VeT_Vector> vecs(std::size(cases));
    std::vector<std::pair<int, const VeT_Vector *>> set;
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case &c = cases[i];
        VeT_Vector &v = vecs[i];
        Ve_Init(&v);
        Ve_Alloc_Entries(&v, c.length);
        // Without an abscissa array the points lie at start + k * step, which is the evenly spaced
        // form this test is about.
        v.start = 10, v.step = c.step;
        for (int k = 0; k < c.length; k++) v.ordinates[k] = value(random) * std::pow(10.0, scale(random));
        // The middle of 100 points is index 50. For the infinite pair 2 / 2 = 1 is the last entry,
        // so the first stays ordinary and the statistic still has values.
        if (c.special != 0) v.ordinates[c.length / 2] = c.special;
        if (std::string(c.what) == "explicit abscissae") {
            // Gives the vector an abscissa array, which must exist before the loop fills it. The
            // squares 0, 1, 4, 9 make the spacing uneven.
            Ve_Time_Prepare(&v, 1);
            for (int k = 0; k < c.length; k++) v.abscissae[k] = k * k;
        }
        file.push_back(level(S, c.what, 0));
        // The object takes position 0 in the file, so the vector of case i belongs to element i +
        // 1.
        set.push_back({int(i) + 1, &v});
    }
    write_ov("lanes", file, set);
    for (VeT_Vector &v : vecs) Ve_Free(&v);
    OvT_File *f = Ov_File_Open("lanes");
    ASSERT_NE(f, nullptr);
    KelT_Ll_Desc *infos = first_object_infos(f, std::size(cases));
    An_Collected_Stats_Vals_Calc(infos);
    // Bit patterns are stricter than ==: they tell 0.0 from -0.0, and a NaN equals itself when its
    // bits agree.
    auto bits = [](const AnT_Collected_Stat_Info *info) {
        return std::vector<uint64_t>{std::bit_cast<uint64_t>(info->maximum), std::bit_cast<uint64_t>(info->average),
                                     std::bit_cast<uint64_t>(info->minimum), std::bit_cast<uint64_t>(info->std_dev)};
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(cases[i].what);
        auto *info = static_cast<AnT_Collected_Stat_Info *>(infos->items[i]);
        KelT_Ll_Desc *alone = Kel_Ll_Create();
        // A new info on the same element, alone in its list, so nothing can be summed beside it.
        Kel_Ll_Append_Tail(alone, an_top_stat_info_create(info->element, nullptr));
        An_Collected_Stats_Vals_Calc(alone);
        auto *single = static_cast<AnT_Collected_Stat_Info *>(alone->items[0]);
        EXPECT_EQ(bits(info), bits(single));
        // Only the single point lacks values. Steps of 0 and -1 and the statistics with a special
        // value must still give an average, which keeps the comparison above from passing on two
        // uncomputed infos.
        EXPECT_EQ(info->average == NOT, cases[i].length == 1);
        an_top_stat_list_destroy(alone);
    }
    an_top_stat_list_destroy(infos);
    Ov_File_Close(f);
}

/* A later computation reads the file as it is then: one changed in place
** (a run still writing it) gives its new values. */
TEST_F(AnCollect, ValuesComeFromTheFileAsItIsAtEachComputation) {
    write_ov("live", {level(O, "n", -1), stat_elem("s", 0, at_index({1, 2, 3}))});
    OvT_File *f = Ov_File_Open("live");
    ASSERT_NE(f, nullptr);
    // From the root to the object n and on to its statistic s.
    OvT_Element *s = Ov_File_Element_Child_Get_At(Ov_File_Element_Child_Get_At(Ov_File_Root_Element_Get(f), 0), 0);
    KelT_Ll_Desc *infos = Kel_Ll_Create();
    Kel_Ll_Append_Tail(infos, an_top_stat_info_create(s, nullptr));
    An_Collected_Stats_Vals_Calc(infos);
    auto *info = static_cast<AnT_Collected_Stat_Info *>(infos->items[0]);
    EXPECT_EQ(info->maximum, 3);
    EXPECT_EQ(info->minimum, 1);
    /* The same layout, other values, over the open file's bytes. */
    tk::Temp_Dir other{"an_live"};
    const char *od = other.c_str();
    // The second file is written under the same name into another directory, so that the open one
    // is not replaced. Names, structure and number of values are equal, which lets its bytes be
    // laid over the first.
    Kel_Tfile_Dirs_Set(1, &od);
    write_ov("live", {level(O, "n", -1), stat_elem("s", 0, at_index({7, 9, 8}))});
    const char *own = models.c_str();
    // The directory is set back before the copy, so that later lookups find the test's own models
    // again.
    Kel_Tfile_Dirs_Set(1, &own);
    {
        std::ifstream in(other.file("live.ov"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Opening for both input and output keeps the existing file and overwrites it from the
        // start. Output alone would truncate it first, under the reader that still has it open.
        // The closing brace ends the stream and flushes it before the next computation.
        std::fstream out(model_file("live.ov"), std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The same infos are computed again. Values kept from the first computation, or data held
    // since the file was read, would still give 3 and 1.
    An_Collected_Stats_Vals_Calc(infos);
    EXPECT_EQ(info->maximum, 9);
    EXPECT_EQ(info->minimum, 7);
    an_top_stat_list_destroy(infos);
    Ov_File_Close(f);
}

TEST_F(AnCollect, LongListsShowTheirProgressUntilDone) {
    build();
    auto *load = static_cast<AnT_Collected_Stat_Statistic *>(tree->node_stats->items[2]);
    // One element serves all the infos of this test. Its values are 2 and 2, so each average is 2.
    OvT_Element *elem = static_cast<AnT_Collected_Stat_Info *>(load->infos->items[0])->element;
    auto progress = [](int from, int step, int to, bool done) {
        std::vector<std::string> out{"Analyzing collected statistics."};
        for (int p = from; p <= to; p += step) out.push_back(std::to_string(p) + "% Completed");
        if (done) out.push_back("Done.");
        return out;
    };
    struct Case {
        int n;
        std::vector<std::string> shown;
    };
    // A list of n infos is cut into n / 10 parts of n / (n / 10) infos, and each part adds 100 /
    // (n / 10) percent, all in whole numbers. For 75 that is 7 parts of 10 infos at 14 percent,
    // ending at 98 and followed by "Done.". For 51 it is 5 parts at 20 percent; that reaches 100,
    // and then no "Done." follows.
    const Case cases[] = {
        {50, {}},
        {51, progress(20, 20, 100, false)},
        {60, progress(16, 16, 80, true)},
        {75, progress(14, 14, 98, true)},
        {1000, progress(1, 1, 99, true)},
        {1009, progress(1, 1, 100, false)},
    };
    for (const Case &c : cases) {
        // Clears the messages of the round before, which would otherwise be counted in this one.
        hux::driver::reset();
        KelT_Ll_Desc *infos = Kel_Ll_Create();
        for (int i = 0; i < c.n; i++) Kel_Ll_Append_Tail(infos, an_top_stat_info_create(elem, ref));
        An_Collected_Stats_Vals_Calc(infos);
        EXPECT_EQ(messages(), c.shown) << c.n;
        // The last info may lie beyond the last progress step, as with 75 infos and steps of 10,
        // so it shows that the tail of the list is computed too.
        auto *last = static_cast<AnT_Collected_Stat_Info *>(infos->items[c.n - 1]);
        EXPECT_EQ(last->average, 2) << c.n;
        an_top_stat_list_destroy(infos);
    }
    /* From 1,010 infos on a step is below one percent: the share done is
    ** shown at the same places, rising to "Done.". */
    for (int n : {1010, 2000}) {
        hux::driver::reset();
        KelT_Ll_Desc *infos = Kel_Ll_Create();
        for (int i = 0; i < n; i++) Kel_Ll_Append_Tail(infos, an_top_stat_info_create(elem, nullptr));
        An_Collected_Stats_Vals_Calc(infos);
        std::vector<std::string> shown = messages();
        ASSERT_GE(shown.size(), 3u) << n;
        EXPECT_EQ(shown.front(), "Analyzing collected statistics.");
        EXPECT_EQ(shown.back(), "Done.");
        // The first message and "Done." make 2, and one is added for each full step before the
        // last info. For 2000 the step is 2000 / 200 = 10 infos, and 1999 / 10 = 199 steps give
        // 201 messages.
        EXPECT_EQ(shown.size(), size_t(2 + (n - 1) / (n / (n / 10))));
        // Starts below zero because the first share can round down to 0: 10 of 1010 infos is under
        // one percent.
        int prev = -1;
        for (size_t i = 1; i + 1 < shown.size(); i++) {
            int p = std::stoi(shown[i]);
            // Neighbouring steps may show the same percentage, 10 of 2000 infos being half a
            // percent, so the figures must not fall but need not rise.
            EXPECT_GE(p, prev) << n;
            EXPECT_EQ(shown[i], std::to_string(p) + "% Completed");
            prev = p;
        }
        EXPECT_GT(prev, 90) << n;
        an_top_stat_list_destroy(infos);
    }
}

/* Records the group-statistic name of every info met and answers as told. */
struct Seen {
    std::vector<std::string> names;
    int answer = 0;
    std::string stop_at;
};
int record(AnT_Collected_Stat_Info *info, void *state) {
    auto *s = static_cast<Seen *>(state);
    s->names.push_back(group_stat(info));
    // The name is recorded before the test, so the info that ends the walk is the last in names.
    // The comparison uses the name without its annotation.
    if (!s->stop_at.empty() && s->names.back() == s->stop_at) return AnC_Stat_Info_Found;
    return s->answer;
}

TEST_F(AnCollect, TheIteratorVisitsTheListsItsFlagsSelect) {
    build();
    struct Case {
        int flags;
        const char *group, *stat;
        std::vector<std::string> seen;
    };
    // The flags form three pairs: 0x1 nodes and 0x2 links, 0x4 local and 0x8 global, 0x10 grouped
    // and 0x20 ungrouped. A list is visited only if one flag of each pair selects it, so 0x1 | 0x4
    // alone gives nothing. Nodes come before links in the walk, unlike in dump. The name "Delay"
    // finds both infos and "delay" neither, because the statistic's name is compared and not the
    // element's.
    const Case cases[] = {
        {0, nullptr, nullptr, {}},
        {0x1 | 0x4 | 0x10, nullptr, nullptr, {"IP.Delay", "IP.delay"}},
        {0x1 | 0x4, nullptr, nullptr, {}},
        {0x1 | 0x4 | 0x20, nullptr, nullptr, {"empty", "outer.inner", "load", "pk"}},
        {0x2 | 0x4 | 0x8 | 0x10, nullptr, nullptr, {"point-to-point.utilization", "bus.collisions"}},
        {0x1 | 0x8 | 0x10 | 0x20, nullptr, nullptr, {"Global.events", "ETE.mean"}},
        {0x3f, nullptr, nullptr,
         {"IP.Delay", "IP.delay", "empty", "outer.inner", "load", "pk", "Global.events", "ETE.mean",
          "point-to-point.utilization", "bus.collisions"}},
        /* Names compare exactly; a group name passes the ungrouped over. */
        {0x3f, "IP", nullptr, {"IP.Delay", "IP.delay"}},
        {0x3f, "ip", nullptr, {}},
        {0x3f, nullptr, "load", {"load"}},
        {0x3f, "IP", "Delay", {"IP.Delay", "IP.delay"}},
        {0x3f, "IP", "delay", {}},
    };
    for (const Case &c : cases) {
        Seen seen;
        // The callback answers 0 throughout, so the walk runs to its end and returns null.
        EXPECT_EQ(An_Chooser_Tree_Stat_Info_Iter(tree, c.group, c.stat, record, &seen, c.flags), nullptr);
        EXPECT_EQ(seen.names, c.seen) << std::hex << c.flags;
    }
    /* The visit computed the values, but only a find sets the flag. */
    auto *ip = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
    auto *delay = static_cast<AnT_Collected_Stat_Statistic *>(ip->statistics->items[0]);
    // The second info has 7 at 0 and 8 at 1. Only 7 is held for any time, so the average is 7 and
    // not 7.5.
    EXPECT_DOUBLE_EQ(static_cast<AnT_Collected_Stat_Info *>(delay->infos->items[1])->average, 7);
    EXPECT_EQ(delay->values_computed, 0);
}

TEST_F(AnCollect, TheAnswersStopSkipOrRemove) {
    build();
    /* 1 ends the whole walk with that info. */
    Seen stop;
    stop.stop_at = "load";
    AnT_Collected_Stat_Info *found = An_Chooser_Tree_Stat_Info_Iter(tree, nullptr, nullptr, record, &stop, 0x3f);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(group_stat(found), "load");
    // The two infos of IP, then empty and outer.inner, then load, with nothing visited after it.
    EXPECT_EQ(stop.names.size(), 5u);
    /* 2 for every first info: one info per statistic. */
    Seen skip;
    // Only Delay has a second info to pass over, so the list differs from the full walk just by
    // the missing "IP.delay".
    skip.answer = AnC_Stat_Info_Next_Statistic;
    An_Chooser_Tree_Stat_Info_Iter(tree, nullptr, nullptr, record, &skip, 0x3f);
    EXPECT_EQ(skip.names, (std::vector<std::string>{"IP.Delay", "empty", "outer.inner", "load", "pk",
                                                    "Global.events", "ETE.mean", "point-to-point.utilization",
                                                    "bus.collisions"}));
    /* 3 removes each info it answers for and goes on with the next. */
    Seen remove;
    remove.answer = AnC_Stat_Info_Remove;
    An_Chooser_Tree_Stat_Info_Iter(tree, "IP", nullptr, record, &remove, 0x3f);
    EXPECT_EQ(remove.names, (std::vector<std::string>{"IP.Delay", "IP.delay"}));
    auto *ip = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
    // Removing the infos leaves the statistic and its group in the tree, so code that walks it
    // must expect empty info lists.
    EXPECT_EQ(static_cast<AnT_Collected_Stat_Statistic *>(ip->statistics->items[0])->infos->count, 0);
    // Each removed info gives its count on the file back.
    EXPECT_EQ(ref->count, 10 - 2);
}

TEST_F(AnCollect, TheUncollectedFilterDropsInfosWithoutValues) {
    build();
    // The build leaves the values uncomputed and nothing here computes them first, so the filter
    // has to do so itself. Otherwise it would drop each info and not just the one of empty.
    An_Chooser_Tree_Stat_Uncollected_Filter(tree);
    EXPECT_EQ(dump(tree), (std::vector<std::string>{
                              "link groups: point-to-point/utilization(1)",
                              "node groups: IP/Delay(2)",
                              "node stats: empty(0)",
                              "node stats: inner(1)",
                              "node stats: load(1)",
                              "node stats: pk(1)",
                              "global node groups: Global/events(1)",
                              "global node stats: mean(1)",
                              "global link groups: bus/collisions(1)",
                          }));
    EXPECT_EQ(ref->count, 9);
}

TEST_F(AnCollect, AnInfoNamesItsObjectItsGroupAndItsAnnotation) {
    build();
    auto *ip = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
    // The infos of a statistic stand in file order, so position 1 is the annotated leaf that was
    // merged into Delay.
    auto *fifo = static_cast<AnT_Collected_Stat_Info *>(
        static_cast<AnT_Collected_Stat_Statistic *>(ip->statistics->items[0])->infos->items[1]);
    auto *ete = static_cast<AnT_Collected_Stat_Info *>(
        static_cast<AnT_Collected_Stat_Statistic *>(tree->global_node_stats->items[0])->infos->items[0]);
    auto *inner = static_cast<AnT_Collected_Stat_Info *>(
        static_cast<AnT_Collected_Stat_Statistic *>(tree->node_stats->items[1])->infos->items[0]);
    struct Case {
        AnT_Collected_Stat_Info *info;
        const char *shared;
        int annotation;
        const char *name;
    };
    // The shared path is cut only if a dot follows it: "top" leaves "node_1", but "to" cuts
    // nothing. The full name as shared path cuts nothing either, so the result does not become
    // empty. A statistic between object and leaf, like outer above inner, is not part of the
    // object's name, and a leaf without an object above it gives an empty name.
    const Case cases[] = {
        {fifo, nullptr, 0, "top.node_1"},
        {fifo, nullptr, 1, "top.node_1 <fifo>"},
        {fifo, "top", 0, "node_1"},
        {fifo, "to", 0, "top.node_1"},
        {fifo, "top.node_1", 0, "top.node_1"},
        {fifo, "", 0, "top.node_1"},
        {inner, "top", 0, "node_1"},
        {ete, nullptr, 1, ""},
    };
    for (const Case &c : cases) {
        char out[64];
        an_top_stat_table_obj_name_get(c.info, c.shared, c.annotation, out, sizeof out);
        EXPECT_STREQ(out, c.name) << (c.shared ? c.shared : "(null)") << c.annotation;
    }
    EXPECT_EQ(group_stat(fifo, 0), "IP.delay <fifo>");
    EXPECT_EQ(group_stat(fifo, 1), "IP.delay");
    EXPECT_EQ(group_stat(inner), "outer.inner");
    char annot[64];
    EXPECT_EQ(an_top_stat_annotation_get(fifo, annot, sizeof annot), 1);
    EXPECT_STREQ(annot, " <fifo>");
    // Without an annotation the result is 0 and the buffer is still set to an empty string, so a
    // caller can use it without looking at the result.
    EXPECT_EQ(an_top_stat_annotation_get(inner, annot, sizeof annot), 0);
    EXPECT_STREQ(annot, "");
    /* A name that does not fit is cut. */
    char small[5];
    an_top_stat_groupstat_name_get(fifo, small, sizeof small, 1);
    EXPECT_STREQ(small, "IP.d");
}

/* The walk that finds a subnet's nested name: top.site_1.node_2 under the
** shared path top.site_1, and not under top.site. */
class AnCollectNames : public Fixture {};

TEST_F(AnCollectNames, ASharedSubnetPathIsCutOnlyAtADot) {
    write_ov("deep", {level(O, "top", -1), level(O, "site_1", 0), level(O, "node_2", 1),
                      stat_elem("load", 2, at_index({1, 1}))});
    OvT_File *f = Ov_File_Open("deep");
    ASSERT_NE(f, nullptr);
    // With a null reference the infos hold no count, so the tree does not keep the file open and
    // the test has to close it itself, after the tree is freed.
    AnT_Collected_Stat_Tree *t = An_Collected_Stat_Tree_Build(nullptr, Ov_File_Root_Element_Get(f), "none", 1);
    auto *info = static_cast<AnT_Collected_Stat_Info *>(
        static_cast<AnT_Collected_Stat_Statistic *>(t->node_stats->items[0])->infos->items[0]);
    EXPECT_EQ(info->file_ref, nullptr);
    char out[64];
    an_top_stat_table_obj_name_get(info, "top.site_1", 0, out, sizeof out);
    EXPECT_STREQ(out, "node_2");
    // "top.site" matches the first characters of "top.site_1", but an underscore follows instead
    // of a dot, so the name stays whole.
    an_top_stat_table_obj_name_get(info, "top.site", 0, out, sizeof out);
    EXPECT_STREQ(out, "top.site_1.node_2");
    an_collected_stat_tree_contents_free(t);
    Kel_Unimem_Free(t);
    Ov_File_Close(f);
}

} // namespace
