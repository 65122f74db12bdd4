// Tests of the network model records, the object base and its indexes,
// depots and unit conversion.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "nme_testkit_net.h"
#include "yarutl.h"

using namespace tk;

namespace {

struct NetModel : ::testing::Test {
    NtT_Model model{};
    void SetUp() override {
        net_table_install();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
    }
    void TearDown() override { nt_model_free(&model); }
};

TEST_F(NetModel, TopSubnetAndIdLookups) {
    NtT_Site *top = static_cast<NtT_Site *>(Kel_Ll_Position_N(model.site_list, 0));
    EXPECT_EQ(top->id, 0);
    EXPECT_EQ(top->parent_id, -1);
    EXPECT_EQ(nt_current_subnet(&model), top);
    ASSERT_NE(nt_current_map_view(&model), nullptr);
    EXPECT_EQ(top->subnet_data->y_dir, -1); /* degrees: latitude grows upwards */

    NtT_Site *sub = add_site(&model, NtC_Site_Fixed_Subnet, "office", 0, 10, 20);
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", sub->id);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->id, sub->id);
    EXPECT_EQ(a->parent, sub);
    EXPECT_EQ(nt_site_id_to_ptr(&model, a->id), a);
    EXPECT_EQ(nt_site_id_to_ptr(&model, 9999), nullptr);
    NtT_Link *l = add_link(&model, NtC_Link_Simplex, "a -> a", a, a, sub->id);
    EXPECT_EQ(nt_link_id_to_ptr(&model, l->id), l);
    EXPECT_EQ(static_cast<NtT_Link_Simplex_End *>(l->end_data)->src_site_id, a->id);

    char text[1024];
    nt_tree_full_name_get(&model, a->attr_obj, a->parent_id, text);
    EXPECT_STREQ(text, "office.a");

    /* A parent that names no subnet is refused; so is a node as parent. */
    EXPECT_EQ(add_site(&model, NtC_Site_Fixed_Node, "x", 777), nullptr);
    EXPECT_EQ(add_site(&model, NtC_Site_Fixed_Node, "x", a->id), nullptr);

    /* A record freed outside the object base leaves no stale id behind. */
    int aid = a->id;
    Kel_Ll_Delete_Element(model.link_list, l);
    nt_link_dealloc(l);
    Kel_Ll_Delete_Element(model.site_list, a);
    nt_site_dealloc(a);
    EXPECT_EQ(nt_site_id_to_ptr(&model, aid), nullptr);
    EXPECT_EQ(nt_objbase_name_exists(&model, sub->id, 1, "a"), 0);
}

/* The watches of frees see every site and link record just before it
** goes, however it goes: freed alone or with the model (annotations:
** annot_test.cpp).  A watch added twice is called once; a fifth is
** refused. */
std::vector<void *> &freed_seen() {
    static std::vector<void *> seen;
    return seen;
}
void watch_free(void *rec) { freed_seen().push_back(rec); }
void watch_b(void *) {}
void watch_c(void *) {}
void watch_d(void *) {}
void watch_e(void *) {}

TEST_F(NetModel, FreeWatchesSeeEveryRecordFreed) {
    freed_seen().clear();
    ASSERT_EQ(nt_record_free_watch_add(watch_free), 1);
    ASSERT_EQ(nt_record_free_watch_add(watch_free), 1);
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a");
    NtT_Link *l = add_link(&model, NtC_Link_Simplex, "a -> a", a, a);
    NtT_Site *copy = nt_site_copy(a);
    NtT_Link *link_copy = nt_link_copy(l);
    nt_site_free(copy);
    nt_link_dealloc(link_copy);
    EXPECT_EQ(freed_seen(), (std::vector<void *>{copy, link_copy}));
    NtT_Site *top = nt_site_id_to_ptr(&model, 0);
    nt_model_free(&model);
    std::vector<void *> gone(freed_seen().begin() + 2, freed_seen().end());
    std::sort(gone.begin(), gone.end());
    std::vector<void *> all{a, l, top};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(gone, all);
    /* Up to four (the interface of these tests' program may hold none);
    ** removed, a watch is called no more. */
    for (NtT_Record_Free_Watch w : {watch_b, watch_c, watch_d}) EXPECT_EQ(nt_record_free_watch_add(w), 1);
    EXPECT_EQ(nt_record_free_watch_add(watch_e), -1);
    for (NtT_Record_Free_Watch w : {watch_free, watch_b, watch_c, watch_d})
        nt_record_free_watch_remove(w);
    freed_seen().clear();
    nt_site_free(nt_site_alloc());
    EXPECT_EQ(freed_seen().size(), 0u);
    EXPECT_EQ(nt_record_free_watch_add(watch_e), 1);
    nt_record_free_watch_remove(watch_e);
    ASSERT_EQ(nt_model_init(&model), 1); /* for the fixture's own free */
}

TEST_F(NetModel, NameIndexFollowsAddsRenamesAndRemovals) {
    NtT_Site *n7 = add_site(&model, NtC_Site_Fixed_Node, "node_7");
    add_site(&model, NtC_Site_Fixed_Node, "node_07");
    add_site(&model, NtC_Site_Fixed_Node, "node_12x");
    EXPECT_EQ(nt_objbase_kind_count(&model, 0, 1, NtC_Site_Fixed_Node), 3);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 1, "node_07"), 1);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 2, "node_07"), 0);

    obj_attr_set_str(n7->attr_obj, "name", 0, "node_3");
    nt_objbase_site_update(&model, n7);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 1, "node_7"), 0);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 1, "node_3"), 1);
    EXPECT_EQ(nt_objbase_kind_count(&model, 0, 1, NtC_Site_Fixed_Node), 3);

    EXPECT_EQ(nt_objbase_site_remove(&model, n7), 1);
    nt_site_dealloc(n7);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 1, "node_3"), 0);
    EXPECT_EQ(nt_objbase_kind_count(&model, 0, 1, NtC_Site_Fixed_Node), 2);

    /* The index answers as a rebuild from the lists would. */
    nt_objbase_index_rebuild(&model);
    EXPECT_EQ(nt_objbase_name_exists(&model, 0, 1, "node_12x"), 1);
    EXPECT_EQ(nt_objbase_kind_count(&model, 0, 1, NtC_Site_Fixed_Node), 2);
}

/* What a watch saw: the names entered minus those that left, per subnet
** and kind of record, and how often every table was dropped. */
struct Watched {
    std::map<std::string, int> names;
    int drops = 0;
};
Watched g_watched;
void watch(NtT_Model *, int parent_id, int which, const char *name, int delta, void *) {
    if (!name) {
        g_watched.drops++;
        return;
    }
    g_watched.names[std::to_string(parent_id) + (which ? " link " : " site ") + name] += delta;
}

TEST_F(NetModel, NameWatchAndVisitSeeTheSubnetsTable) {
    g_watched = Watched{};
    nt_objbase_name_watch_set(watch);
    NtT_Site *office = add_site(&model, NtC_Site_Fixed_Subnet, "office", 0, 10, 20);
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", office->id);
    add_site(&model, NtC_Site_Fixed_Node, "a", office->id);
    obj_attr_set_str(a->attr_obj, "name", 0, "b");
    nt_objbase_site_update(&model, a);
    add_link(&model, NtC_Link_Duplex, "a <-> b", a, a, office->id);
    std::string sub = std::to_string(office->id);
    std::map<std::string, int> want{{"0 site office", 1},
                                    {sub + " site a", 1},
                                    {sub + " site b", 1},
                                    {sub + " link a <-> b", 1}};
    EXPECT_EQ(g_watched.names, want);

    std::map<std::string, int> seen;
    nt_objbase_names_visit(
        &model, office->id, 3,
        [](const char *name, int count, void *data) {
            (*static_cast<std::map<std::string, int> *>(data))[name] += count;
        },
        &seen);
    EXPECT_EQ(seen, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"a <-> b", 1}}));

    nt_objbase_index_rebuild(&model);
    EXPECT_EQ(g_watched.drops, 1);
    nt_objbase_name_watch_set(nullptr);
}

TEST_F(NetModel, SitesByNameFollowTheIndex) {
    NtT_Site *office = add_site(&model, NtC_Site_Fixed_Subnet, "office", 0, 10, 20);
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", office->id);
    NtT_Site *top_a = add_site(&model, NtC_Site_Fixed_Node, "a");
    EXPECT_EQ(nt_objbase_site_by_name(&model, office->id, "a"), a);
    EXPECT_EQ(nt_objbase_site_by_name(&model, 0, "a"), top_a);
    EXPECT_EQ(nt_objbase_site_by_name(&model, 0, "b"), nullptr);

    obj_attr_set_str(a->attr_obj, "name", 0, "c");
    nt_objbase_site_update(&model, a);
    EXPECT_EQ(nt_objbase_site_by_name(&model, office->id, "a"), nullptr);
    EXPECT_EQ(nt_objbase_site_by_name(&model, office->id, "c"), a);
    /* A shared name finds the first in list order, and the other once the
    ** first has gone. */
    NtT_Site *c2 = add_site(&model, NtC_Site_Fixed_Node, "c", office->id);
    EXPECT_EQ(nt_objbase_site_by_name(&model, office->id, "c"), a);
    ASSERT_EQ(nt_objbase_site_remove(&model, a), 1);
    nt_site_dealloc(a);
    EXPECT_EQ(nt_objbase_site_by_name(&model, office->id, "c"), c2);

    NtT_Site *found = nullptr;
    EXPECT_EQ(nt_site_find_by_name(&model, 0, "office.c", &found), 1);
    EXPECT_EQ(found, c2);
    EXPECT_EQ(nt_site_find_by_name(&model, 0, "office.c.x", &found), -1); /* a node holds none */
    EXPECT_EQ(nt_site_find_by_name(&model, 0, "a.c", &found), -1);
    EXPECT_EQ(found, nullptr);
}

/* Names come and go in any order (growing the tables, freeing runs of
** neighbouring entries, renaming into names others carry): every name
** asked answers as a plain map of the names in use would. */
TEST_F(NetModel, NameIndexAnswersAsTheNamesInUseAfterChurn) {
    std::vector<NtT_Site *> sites;
    std::map<std::string, int> in_use;
    unsigned draw = 7;
    auto next = [&draw](unsigned n) { return (draw = draw * 1103515245u + 12345u) / 65536u % n; };
    for (int round = 0; round < 1500; round++) {
        unsigned what = next(10);
        if (what < 5 || sites.empty()) {
            std::string name = "n" + std::to_string(next(400));
            NtT_Site *s = add_site(&model, NtC_Site_Fixed_Node, name.c_str());
            ASSERT_NE(s, nullptr);
            sites.push_back(s);
            in_use[name]++;
        } else if (what < 8) {
            size_t k = next(static_cast<unsigned>(sites.size()));
            NtT_Site *s = sites[k];
            std::string name = tk::name_of(s->attr_obj);
            ASSERT_EQ(nt_objbase_site_remove(&model, s), 1);
            nt_site_dealloc(s);
            sites.erase(sites.begin() + static_cast<long>(k));
            if (--in_use[name] == 0) in_use.erase(name);
        } else {
            NtT_Site *s = sites[next(static_cast<unsigned>(sites.size()))];
            std::string old = tk::name_of(s->attr_obj), name = "n" + std::to_string(next(400));
            ASSERT_EQ(obj_attr_set_str(s->attr_obj, "name", 0, name.c_str()), 1);
            nt_objbase_site_update(&model, s);
            if (--in_use[old] == 0) in_use.erase(old);
            in_use[name]++;
        }
        if (round % 50 != 49) continue;
        for (int i = 0; i < 400; i++) {
            std::string name = "n" + std::to_string(i);
            bool used = in_use.count(name) > 0;
            ASSERT_EQ(nt_objbase_name_exists(&model, 0, 1, name.c_str()), used ? 1 : 0)
                << "round " << round << ", " << name;
            NtT_Site *found = nt_objbase_site_by_name(&model, 0, name.c_str());
            ASSERT_EQ(found != nullptr, used) << "round " << round << ", " << name;
            if (found) {
                EXPECT_EQ(tk::name_of(found->attr_obj), name);
            }
        }
        std::map<std::string, int> seen;
        nt_objbase_names_visit(
            &model, 0, 1,
            [](const char *name, int count, void *data) {
                (*static_cast<std::map<std::string, int> *>(data))[name] += count;
            },
            &seen);
        ASSERT_EQ(seen, in_use) << "round " << round;
    }
}

TEST_F(NetModel, IdIndexAnswersAfterRemovalsOfIdsThatShareSlots) {
    /* Ids as a file may give them: runs that wrap around the table, equal
    ** remainders, negative ones and the ends of the int range.  Each is
    ** found after the index is rebuilt and after every removal, so that a
    ** removal never hides an id that was placed behind it. */
    std::vector<int> ids;
    for (int i = 1; i <= 40; i++) ids.push_back(i);
    for (int i = 1; i <= 40; i++) ids.push_back(i * 47 + 3); /* shared remainders */
    for (int v : {-1, -2, -47, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 47, 1 << 30})
        ids.push_back(v);
    std::map<int, NtT_Site *> by_id;
    for (int id : ids) {
        NtT_Site *s = add_site(&model, NtC_Site_Fixed_Node, ("n" + std::to_string(id)).c_str());
        ASSERT_NE(s, nullptr);
        s->id = id;
        by_id[id] = s;
    }
    nt_objbase_index_rebuild(&model);
    unsigned draw = 11;
    auto next = [&draw](unsigned n) { return (draw = draw * 1103515245u + 12345u) / 65536u % n; };
    while (!by_id.empty()) {
        for (auto [id, s] : by_id) ASSERT_EQ(nt_site_id_to_ptr(&model, id), s) << "id " << id;
        EXPECT_EQ(nt_site_id_to_ptr(&model, 41), nullptr);
        auto it = std::next(by_id.begin(), static_cast<long>(next(static_cast<unsigned>(by_id.size()))));
        NtT_Site *s = it->second;
        int id = it->first;
        by_id.erase(it);
        ASSERT_EQ(nt_objbase_site_remove(&model, s), 1);
        nt_site_dealloc(s);
        ASSERT_EQ(nt_site_id_to_ptr(&model, id), nullptr) << "id " << id;
    }
    EXPECT_NE(nt_site_id_to_ptr(&model, 0), nullptr); /* the top subnet */
}

TEST_F(NetModel, EachSubnetDataHasItsOwnDialogClientType) {
    NtT_Site *s1 = add_site(&model, NtC_Site_Fixed_Subnet, "s1");
    NtT_Site *s2 = add_site(&model, NtC_Site_Fixed_Subnet, "s2");
    const int top = nt_current_subnet(&model)->subnet_data->dbox_client_type;
    EXPECT_NE(top, 0);
    EXPECT_NE(s1->subnet_data->dbox_client_type, top);
    EXPECT_NE(s1->subnet_data->dbox_client_type, s2->subnet_data->dbox_client_type);
}

TEST_F(NetModel, DerivedSiteAttributesNeedAReadableModel) {
    NtT_Site *n = add_site(&model, NtC_Site_Fixed_Node, "n");
    NtT_Site *sub = add_site(&model, NtC_Site_Fixed_Subnet, "s");
    obj_attr_set_str(n->attr_obj, "model", 0, "NONE");
    EXPECT_EQ(nt_attr_site_update(&model, n), 1);
    obj_attr_set_str(n->attr_obj, "model", 0, "no_such_node_model");
    EXPECT_EQ(nt_attr_site_update(&model, n), -1);
    EXPECT_EQ(nt_attr_site_update(&model, sub), 1);
    EXPECT_EQ(nt_attr_site_update(&model, nullptr), -1);
}

/* While held, each kind and model name is looked for once; the answers
** are per kind (a link model and a node model of one name are different
** files) and go with the last release. */
TEST_F(NetModel, HeldModelChecksAnswerPerKindAndGoWithTheLastRelease) {
    tk::Temp_Dir dir{"held_checks"};
    const char *dirs[] = {dir.c_str()};
    Kel_Tfile_Dirs_Set(1, dirs);
    ASSERT_EQ(Kel_Tfile_Write(50, "m", "{}", 2, nullptr), 1); /* a link model only */
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a");
    NtT_Site *b = add_site(&model, NtC_Site_Fixed_Node, "b");
    NtT_Link *l = add_link(&model, NtC_Link_Duplex, "l", a, b);
    obj_attr_set_str(a->attr_obj, "model", 0, "m");
    obj_attr_set_str(l->attr_obj, "model", 0, "m");
    nt_attr_update_cache_hold();
    nt_attr_update_cache_hold();
    EXPECT_EQ(nt_attr_link_update(&model, l, 0), 1);
    EXPECT_EQ(nt_attr_site_update(&model, a), -1); /* no node model "m" */
    ASSERT_EQ(Kel_Tfile_Delete(50, "m"), 1);
    nt_attr_update_cache_release();
    EXPECT_EQ(nt_attr_link_update(&model, l, 0), 1); /* still held once */
    nt_attr_update_cache_release();
    EXPECT_EQ(nt_attr_link_update(&model, l, 0), -1);
    nt_attr_update_cache_release(); /* one release too many changes nothing */
    EXPECT_EQ(nt_attr_link_update(&model, l, 0), -1);
    Kel_Tfile_Dirs_Set(0, nullptr);
}

TEST_F(NetModel, PurgeDropsDescriptionsWithoutUsers) {
    ASSERT_NE(nt_cdesc_counters_update(nt_cdesc_orb_lpptr_obtain(&model), "leo", 3), nullptr);
    NtT_Cdesc *geo = nt_cdesc_counters_update(nt_cdesc_orb_lpptr_obtain(&model), "geo", 4);
    ASSERT_NE(geo, nullptr);
    geo->count = 0; /* as a recount leaves it when its last user has gone */
    nt_cdesc_orbits_purge(&model);
    KelT_Ll_Desc *list = nt_cdesc_orb_lptr_obtain(&model);
    EXPECT_NE(nt_cdesc_find(list, "leo"), nullptr);
    EXPECT_EQ(nt_cdesc_find(list, "geo"), nullptr);
    nt_cdesc_trajs_purge(&model); /* no list yet: nothing to do */
    EXPECT_EQ(nt_cdesc_traj_lptr_obtain(&model), nullptr);
}

TEST_F(NetModel, FreeEmptiesButKeepsNameAndLock) {
    snprintf(model.name, sizeof model.name, "%s", "kept");
    model.locked = 42;
    add_site(&model, NtC_Site_Fixed_Node, "n");
    nt_model_free(&model);
    EXPECT_EQ(model.site_list, nullptr);
    EXPECT_STREQ(model.name, "kept");
    EXPECT_EQ(model.locked, 42);
    model.locked = 0;
    EXPECT_EQ(nt_model_init(&model), 1); /* TearDown frees again */
}

TEST(NetDepot, ObtainCachesAndReplaceDropsTheEntry) {
    static int reads = 0;
    YarT_Depot *d = yardep_create(
        "test",
        [](const char *name) -> void * {
            reads++;
            return strcmp(name, "missing") ? strdup(name) : nullptr;
        },
        free);
    void *m1 = nullptr, *m2 = nullptr, *m3 = nullptr;
    EXPECT_EQ(yardep_obtain(d, "a", &m1), 1);
    EXPECT_EQ(yardep_obtain(d, "a", &m2), 1);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(yardep_obtain(d, "missing", &m3), -1);
    EXPECT_EQ(m3, nullptr);
    EXPECT_EQ(yardep_replace(d, "a"), 1);
    EXPECT_EQ(yardep_obtain(d, "a", &m3), 1);
    EXPECT_EQ(reads, 3);
    EXPECT_STREQ(static_cast<char *>(m1), "a"); /* handed out before: still valid */
    yardep_destroy(d);
}

/* Emptying frees current and replaced entries alike (the sanitizer run
** sees a leak or double free) and makes the next obtain read again. */
TEST(NetDepot, EmptyFreesEveryEntryAndReadsAgain) {
    static int reads = 0;
    YarT_Depot *d = yardep_create(
        "test", [](const char *name) -> void * { return reads++, strdup(name); }, free);
    void *m = nullptr;
    EXPECT_EQ(yardep_obtain(d, "a", &m), 1);
    EXPECT_EQ(yardep_replace(d, "a"), 1);
    EXPECT_EQ(yardep_obtain(d, "a", &m), 1);
    EXPECT_EQ(yardep_obtain(d, "b", &m), 1);
    YarX_Depot_Empty(d);
    EXPECT_EQ(yardep_count(d), 0);
    EXPECT_EQ(yardep_obtain(d, "a", &m), 1);
    EXPECT_EQ(reads, 4);
    YarX_Depot_Empty(nullptr);
    yardep_destroy(d);
}

TEST(NetUnits, ConversionTable) {
    struct Case {
        int from, to;
        double x, ox, tox, want;
    } cases[] = {
        {NtC_Unit_Kilometers, NtC_Unit_Meters, 2.5, 0, 0, 2500},
        {NtC_Unit_Meters, NtC_Unit_Kilometers, 2500, 500, 10, 12},
        {NtC_Unit_Miles, NtC_Unit_Feet, 1, 0, 0, 5280},
        {NtC_Unit_Feet, NtC_Unit_Meters, 10, 0, 0, 3.048},
        {NtC_Unit_Degrees, NtC_Unit_Meters, 1, 0, 0, 6378137.0 * M_PI / 180.0},
        {NtC_Unit_Meters, NtC_Unit_Degrees, 6378137.0 * M_PI / 180.0, 0, 5, 6},
    };
    for (const Case &c : cases) {
        double x, y, z;
        EXPECT_EQ(nt_unit_convert(c.from, c.x, 0, 0, c.ox, 0, 0, c.to, &x, &y, &z, c.tox, 0, 0), 1);
        EXPECT_NEAR(x, c.want, 1e-6 * fabs(c.want) + 1e-9) << c.from << "->" << c.to;
    }
    double x, y, z;
    /* Longitude shrinks with latitude: one degree at 60 degrees north is half. */
    nt_unit_convert(NtC_Unit_Degrees, 11, 60, 0, 10, 60, 0, NtC_Unit_Meters, &x, &y, &z, 0, 0, 0);
    EXPECT_NEAR(x, 0.5 * 6378137.0 * M_PI / 180.0, 1e-3);
    EXPECT_EQ(nt_unit_convert(9, 1, 2, 3, 0, 0, 0, 1, &x, &y, &z, 0, 0, 0), -1);
    EXPECT_EQ(x, 1);
}

} // namespace
