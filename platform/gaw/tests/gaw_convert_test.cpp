/*
** Tests of the conversion into a network model: sites and links made in
** their subnets, the models the self-descriptions give, the unmatched
** elements with their questions in the question and answer database, the
** user's answers taking the platform's place, and what is left out.
*/
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gaw.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"

namespace {

/* The self-description database of the tests: two node models and a link
** model (docs/selfdesc-database-file.md). */
const char *const kSelfdesc = R"(
PRAGMA application_id = 1246712403;
PRAGMA user_version = 1;
CREATE TABLE model(id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL,
  priority INTEGER NOT NULL, stamp REAL NOT NULL);
CREATE UNIQUE INDEX model_name ON model(kind, name);
CREATE TABLE charact(model INTEGER NOT NULL, position INTEGER NOT NULL,
  part INTEGER NOT NULL, name TEXT NOT NULL, comparator INTEGER NOT NULL,
  value TEXT NOT NULL, PRIMARY KEY(model, position));
INSERT INTO model VALUES(1,'router',1,2,0.0);
INSERT INTO model VALUES(2,'host',1,1,0.0);
INSERT INTO model VALUES(3,'any_router',1,1,0.0);
INSERT INTO model VALUES(4,'ethernet',2,0,0.0);
INSERT INTO charact VALUES(1,0,0,'machine type',0,'router');
INSERT INTO charact VALUES(1,1,1,'interface type',1,'Ethernet, FDDI');
INSERT INTO charact VALUES(2,0,0,'machine type',0,'workstation');
INSERT INTO charact VALUES(3,0,0,'vendor',3,'cisco');
INSERT INTO charact VALUES(4,0,0,'data rate',2,'1 TO 100000000');
)";

class GawConvert : public tk::Model_Dirs_Test {
protected:
    GawConvert() : tk::Model_Dirs_Test("gaw_convert") {}
    void SetUp() override {
        tk::Model_Dirs_Test::SetUp();
        tk::net_table_install();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path(JORC_SELFDESC_FILE_KIND, "selfdesc").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kSelfdesc, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        selfdesc = std::make_unique<Jor_Database>("selfdesc", nullptr);
        ASSERT_EQ(selfdesc->get_status(), 1) << tk::errors_text();
        net_reset();
    }
    void TearDown() override {
        nt_model_free(&net);
        tk::Model_Dirs_Test::TearDown();
    }
    void net_reset() {
        ASSERT_EQ(nt_model_init(&net), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&net), 1);
    }

    /* A subnet "lan" holding a router with an Ethernet port, a host, a node
    ** nobody describes, a toaster, links between them and a bus. */
    void build(Gaw_Model &m) {
        Gaw_Entity *lan = m.add_entity(GawC_Fixed_Subnet, "lan", "lan", nullptr);
        lan->set_position(10, 20);
        Gaw_Entity *r1 = node(m, "r1", lan, "router");
        Gaw_Entity *card = m.add_entity(GawC_Card, "r1.c", "slot", r1);
        Gaw_Entity *e0 = m.add_entity(GawC_Pt_Port, "r1.e0", "e0", card);
        e0->set_charact("interface type", "FDDI");
        Gaw_Entity *h1 = node(m, "h1", lan, "workstation");
        Gaw_Entity *x1 = node(m, "x1", lan, nullptr);
        node(m, "y1", lan, "toaster");
        Gaw_Entity *l1 = m.add_entity(GawC_Duplex_Link, "l1", "l1", lan);
        m.link_ends_set(l1, e0, h1);
        l1->set_charact("data rate", "10000000");
        Gaw_Entity *l2 = m.add_entity(GawC_Duplex_Link, "l2", "l2", lan);
        m.link_ends_set(l2, r1, x1);
        Gaw_Entity *bus = m.add_entity(GawC_Bus_Link, "b1", "b1", lan);
        bus->set_charact("data rate", "10");
        Gaw_Entity *tap = m.add_entity(GawC_Tap_Link, "t1", "t1", lan);
        m.link_ends_set(tap, h1, bus);
        tap->set_charact("data rate", "10");
    }
    static Gaw_Entity *node(Gaw_Model &m, const char *id, Gaw_Entity *in, const char *type) {
        Gaw_Entity *n = m.add_entity(GawC_Fixed_Node, id, id, in);
        if (type) n->set_charact("machine type", type);
        n->set_position(1, 2);
        return n;
    }

    /* Converts m into the network with the tree's subtree. */
    int convert(Gaw_Model &m, Jor_Response_Tree &tree, Gaw_Progress &progress,
                int *required = nullptr) {
        std::unique_ptr<Jor_Response_Subtree> sub(tree.get_subtree("", "", 0));
        sub->flush_unintended();
        Jor_Question_Response q(sub.get());
        int rc = m.convert(&net, selfdesc.get(), &q, &progress);
        if (required) *required = sub->get_num_required();
        return rc;
    }
    std::string model_of(ObjT_Object *obj) {
        char text[OBJC_TEXT_SIZE] = "";
        int status = 0;
        obj_attr_get(&status, obj, "model", text);
        return text;
    }
    NtT_Site *site(const char *name, int parent) { return nt_objbase_site_by_name(&net, parent, name); }
    /* The element at the names below the subtree's root ("top"). */
    Jor_Response_Tree_Node *element(Jor_Response_Tree &tree, std::vector<const char *> names) {
        Jor_Response_Tree_Node *at = tree.get_root();
        for (const char *n : names) at = at ? at->find_child(n) : nullptr;
        return at;
    }

    NtT_Model net{};
    std::unique_ptr<Jor_Database> selfdesc;
};

} // namespace

TEST_F(GawConvert, SitesAndLinksGoIntoTheirSubnetsWithTheModelsTheyMatch) {
    Gaw_Model m;
    build(m);
    m.find_entity("h1")->set_position(30, 40);
    m.find_entity("x1")->set_position(50, 1e30); /* beyond the coordinates' bound */
    Jor_Response_Tree tree;
    Gaw_Progress progress;
    ASSERT_EQ(convert(m, tree, progress), 1) << tk::errors_text();
    EXPECT_EQ(KelX_Error_Count(), 0) << tk::errors_text();
    EXPECT_EQ(progress.get_num_sites(), 5);
    EXPECT_EQ(progress.get_num_links(), 4);
    EXPECT_EQ(net.site_list->count, 6); /* the top subnet and the five */
    EXPECT_EQ(net.link_list->count, 4);
    NtT_Site *lan = site("lan", 0);
    ASSERT_NE(lan, nullptr);
    EXPECT_EQ(lan->type, NtC_Site_Fixed_Subnet);
    ASSERT_NE(lan->subnet_data, nullptr);
    NtT_Site *r1 = site("r1", lan->id), *h1 = site("h1", lan->id);
    ASSERT_TRUE(r1 && h1);
    EXPECT_EQ(r1->type, NtC_Site_Fixed_Node);
    /* The router's port set is met by the port on its card; the host by its
    ** type alone; the higher priority first. */
    EXPECT_EQ(model_of(r1->attr_obj), "router");
    EXPECT_EQ(model_of(h1->attr_obj), "host");
    EXPECT_STREQ(m.find_entity("r1")->get_model(), "router");
    EXPECT_STREQ(m.find_entity("l1")->get_model(), "ethernet");
    /* The duplex link from the router's port joins the router itself. */
    for (int i = 0; i < net.link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(Kel_Ll_Position_N(net.link_list, i));
        EXPECT_EQ(l->parent_id, lan->id);
        if (l->type == NtC_Link_Duplex) {
            auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
            EXPECT_TRUE(e->a_site == r1 || e->b_site == r1);
            /* The path runs from one end's position to the other's. */
            ASSERT_EQ(Kel_Ll_Count(l->path), 2);
            NtT_Site *ends[2] = {e->a_site, e->b_site};
            for (int k = 0; k < 2; k++) {
                auto *c = static_cast<NtT_Coord *>(Kel_Ll_Position_N(l->path, k));
                double x = -1, y = -1;
                int status = 0;
                obj_attr_get(&status, ends[k]->attr_obj, "x position", &x);
                obj_attr_get(&status, ends[k]->attr_obj, "y position", &y);
                EXPECT_EQ(c->x, x);
                EXPECT_EQ(c->y, y);
            }
        }
        if (l->type == NtC_Link_Tap) {
            auto *e = static_cast<NtT_Link_Tap_End *>(l->end_data);
            EXPECT_EQ(e->site, h1);
            ASSERT_NE(e->bus, nullptr);
            EXPECT_EQ(e->bus->type, NtC_Link_Bus);
        }
    }
}

/* Derived node and link models (kinds 3 and 4 of the database) are
** candidates of their family as the base models are, by priority. */
TEST_F(GawConvert, DerivedModelsAreCandidatesOfTheirFamily) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path(JORC_SELFDESC_FILE_KIND, "selfdesc").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA user_version = 2;"
                           "INSERT INTO model VALUES(5,'core_router',3,3,0.0);"
                           "INSERT INTO charact VALUES(5,0,0,'machine type',0,'router');"
                           "INSERT INTO model VALUES(6,'fast_ethernet',4,1,0.0);"
                           "INSERT INTO charact VALUES(6,0,0,'data rate',2,'1000000 TO 100000000');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    selfdesc = std::make_unique<Jor_Database>("selfdesc", nullptr);
    ASSERT_EQ(selfdesc->get_status(), 1) << tk::errors_text();
    Gaw_Model m;
    build(m);
    Jor_Response_Tree tree;
    Gaw_Progress progress;
    ASSERT_EQ(convert(m, tree, progress), 1) << tk::errors_text();
    EXPECT_STREQ(m.find_entity("r1")->get_model(), "core_router"); /* above router's 2 */
    EXPECT_STREQ(m.find_entity("h1")->get_model(), "host");
    EXPECT_STREQ(m.find_entity("l1")->get_model(), "fast_ethernet"); /* 10000000 in its range */
    EXPECT_STREQ(m.find_entity("b1")->get_model(), "ethernet");     /* 10 is not */
}

TEST_F(GawConvert, UnmatchedElementsCountAndAskForWhatTheyLack) {
    Gaw_Model m;
    build(m);
    Jor_Response_Tree tree;
    Gaw_Progress progress;
    int required = 0;
    ASSERT_EQ(convert(m, tree, progress, &required), 1);
    /* Matched: r1, h1, l1 and the bus and tap (data rate 10). */
    EXPECT_EQ(progress.get_num_matched(), 5);
    /* Unmatched: x1 (no machine type, no vendor), y1 (a toaster: lacks
    ** nothing the models name but "vendor"), l2 (no data rate). */
    EXPECT_EQ(progress.get_num_done(), 3);
    Jor_Response_Tree_Node *x1 = element(tree, {"lan", "x1"});
    ASSERT_NE(x1, nullptr);
    EXPECT_EQ(x1->get_entry()->get_type(), JorC_Type_Node);
    ASSERT_NE(x1->get_entry()->get_pair("machine type"), nullptr);
    EXPECT_EQ(x1->get_entry()->get_pair("machine type")->get_required(), JorC_Yes);
    EXPECT_EQ(x1->get_entry()->get_pair("vendor")->get_required(), JorC_Yes);
    Jor_Response_Tree_Node *y1 = element(tree, {"lan", "y1"});
    EXPECT_EQ(y1->get_entry()->get_pair("machine type")->get_required(), JorC_No);
    EXPECT_EQ(y1->get_entry()->get_pair("vendor")->get_required(), JorC_Yes);
    Jor_Response_Tree_Node *l2 = element(tree, {"lan", "l2"});
    EXPECT_EQ(l2->get_entry()->get_type(), JorC_Type_Link);
    /* A question takes the import's default value where there is one. */
    EXPECT_STREQ(l2->get_entry()->get_pair("data rate")->get_value(), "10000000");
    /* Each unmatched node and link asks its model too: x1's machine type,
    ** vendor and node model, y1's vendor and node model, l2's data rate
    ** and link model. */
    EXPECT_EQ(required, 7);
    /* Every node and link holds the model chosen (required no), or an empty
    ** one required; a port or subnet none. */
    struct Model_Case {
        std::vector<const char *> at;
        const char *charact, *value;
        JorT_Bool required;
    } const cases[] = {
        {{"lan", "r1"}, GAWC_NODE_MODEL_CHARACT, "router", JorC_No},
        {{"lan", "h1"}, GAWC_NODE_MODEL_CHARACT, "host", JorC_No},
        {{"lan", "x1"}, GAWC_NODE_MODEL_CHARACT, "", JorC_Yes},
        {{"lan", "y1"}, GAWC_NODE_MODEL_CHARACT, "", JorC_Yes},
        {{"lan", "l1"}, GAWC_LINK_MODEL_CHARACT, "ethernet", JorC_No},
        {{"lan", "b1"}, GAWC_LINK_MODEL_CHARACT, "ethernet", JorC_No},
        {{"lan", "t1"}, GAWC_LINK_MODEL_CHARACT, "ethernet", JorC_No},
        {{"lan", "l2"}, GAWC_LINK_MODEL_CHARACT, "", JorC_Yes},
    };
    for (const Model_Case &c : cases) {
        Jor_Response_Tree_Node *el = element(tree, c.at);
        ASSERT_NE(el, nullptr) << c.at.back();
        const Jor_Response_Tree_Pair *p = el->get_entry()->get_pair(c.charact);
        ASSERT_NE(p, nullptr) << c.at.back();
        EXPECT_STREQ(p->get_value(), c.value) << c.at.back();
        EXPECT_EQ(p->get_required(), c.required) << c.at.back();
        EXPECT_EQ(p->get_intend(), JorC_No) << c.at.back();
        const char *other = c.charact == std::string(GAWC_NODE_MODEL_CHARACT) ? GAWC_LINK_MODEL_CHARACT
                                                                             : GAWC_NODE_MODEL_CHARACT;
        EXPECT_EQ(el->get_entry()->get_pair(other), nullptr) << c.at.back();
        EXPECT_EQ(el->get_entry()->get_pair("model"), nullptr) << c.at.back();
    }
    for (std::vector<const char *> at : {std::vector<const char *>{"lan"}, {"lan", "r1", "e0"}}) {
        Jor_Response_Tree_Node *el = element(tree, at);
        ASSERT_NE(el, nullptr);
        EXPECT_EQ(el->get_entry()->get_pair(GAWC_NODE_MODEL_CHARACT), nullptr) << at.back();
        EXPECT_EQ(el->get_entry()->get_pair(GAWC_LINK_MODEL_CHARACT), nullptr) << at.back();
    }
    /* The platform's values are there, not asked; a port sits under its
    ** device, past its card. */
    Jor_Response_Tree_Node *e0 = element(tree, {"lan", "r1", "e0"});
    ASSERT_NE(e0, nullptr);
    EXPECT_EQ(e0->get_entry()->get_type(), JorC_Type_Port);
    EXPECT_STREQ(e0->get_entry()->get_pair("interface type")->get_value(), "FDDI");
    EXPECT_EQ(e0->get_entry()->get_pair("interface type")->get_required(), JorC_No);
}

TEST_F(GawConvert, TheUsersAnswersTakeThePlatformsPlaceOnTheNextImport) {
    Jor_Response_Tree tree;
    {
        Gaw_Model m;
        build(m);
        Gaw_Progress progress;
        ASSERT_EQ(convert(m, tree, progress), 1);
    }
    /* The user answers y1's vendor, names x1's and l2's models (as the
    ** inspector and the group dialog do), and changes h1's machine type. */
    auto answer = [](Jor_Response_Tree_Node *el, const char *charact, const char *value) {
        Jor_Response_Tree_Pair *p = el->get_entry()->get_pair(charact);
        if (!p) el->get_entry()->add_pair(p = new Jor_Response_Tree_Pair(charact, ""));
        p->set_value(value);
        p->set_intend(JorC_Yes);
    };
    answer(element(tree, {"lan", "y1"}), "vendor", "cisco systems");
    answer(element(tree, {"lan", "x1"}), GAWC_NODE_MODEL_CHARACT, "host");
    answer(element(tree, {"lan", "l2"}), GAWC_LINK_MODEL_CHARACT, "ethernet");
    answer(element(tree, {"lan", "h1"}), "machine type", "toaster");
    net_reset();
    Gaw_Model again;
    build(again);
    Gaw_Progress progress;
    int required = 0;
    ASSERT_EQ(convert(again, tree, progress, &required), 1);
    EXPECT_STREQ(again.find_entity("y1")->get_model(), "any_router");
    EXPECT_STREQ(again.find_entity("x1")->get_model(), "host");
    EXPECT_STREQ(again.find_entity("h1")->get_model(), "");
    EXPECT_STREQ(again.find_entity("h1")->get_charact("machine type"), "toaster");
    EXPECT_STREQ(again.find_entity("l2")->get_model(), "ethernet") << "named, though it lacks a data rate";
    /* Unmatched now: h1 alone.  The answers stay the user's. */
    EXPECT_EQ(progress.get_num_done(), 1);
    Jor_Response_Tree_Pair *kept = element(tree, {"lan", "h1"})->get_entry()->get_pair("machine type");
    EXPECT_STREQ(kept->get_value(), "toaster");
    EXPECT_EQ(kept->get_intend(), JorC_Yes);
    for (std::vector<const char *> at : {std::vector<const char *>{"lan", "x1"}, {"lan", "l2"}}) {
        const Jor_Response_Tree_Value_Entry *entry = element(tree, at)->get_entry();
        const Jor_Response_Tree_Pair *p = entry->get_pair(at.back() == std::string("x1") ? GAWC_NODE_MODEL_CHARACT
                                                                                          : GAWC_LINK_MODEL_CHARACT);
        ASSERT_NE(p, nullptr) << at.back();
        EXPECT_EQ(p->get_intend(), JorC_Yes) << at.back();
        EXPECT_EQ(p->get_required(), JorC_No) << at.back();
    }
    /* The questions: h1 lacks a vendor and a model; nothing else open. */
    EXPECT_EQ(required, 2);
}

TEST_F(GawConvert, WhatTheNetworkCannotHoldIsLeftOutAndSaid) {
    Gaw_Model m;
    Gaw_Entity *a = node(m, "a", nullptr, "router");
    Gaw_Entity *inside = node(m, "in", a, "router"); /* a node inside a node */
    Gaw_Entity *loop = m.add_entity(GawC_Duplex_Link, "loop", "loop", nullptr);
    Gaw_Entity *p = m.add_entity(GawC_Pt_Port, "a.p", "p", a);
    m.link_ends_set(loop, a, p); /* both ends on one node */
    Gaw_Entity *open = m.add_entity(GawC_Duplex_Link, "open", "open", nullptr);
    Gaw_Entity *tap = m.add_entity(GawC_Tap_Link, "tap", "tap", nullptr);
    m.link_ends_set(tap, a, open); /* "tapping" a duplex link */
    (void)inside;
    Jor_Response_Tree tree;
    Gaw_Progress progress;
    ASSERT_EQ(convert(m, tree, progress), 1);
    EXPECT_EQ(progress.get_num_sites(), 1);
    EXPECT_EQ(progress.get_num_links(), 0);
    std::string errors = tk::errors_text();
    for (const char *id : {"in", "loop", "open", "tap"})
        EXPECT_NE(errors.find(std::string("Left out of the network: | ") + id + " | "), std::string::npos)
            << id << "\n" << errors;
    /* Without a network, database or question nothing is done. */
    std::unique_ptr<Jor_Response_Subtree> sub(tree.get_subtree("", "", 0));
    Jor_Question_Response q(sub.get());
    EXPECT_EQ(m.convert(nullptr, selfdesc.get(), &q, &progress), -1);
    EXPECT_EQ(m.convert(&net, nullptr, &q, &progress), -1);
    EXPECT_EQ(m.convert(&net, selfdesc.get(), nullptr, &progress), -1);
}
