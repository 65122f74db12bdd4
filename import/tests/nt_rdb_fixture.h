/*
** What the tests of the question and answer editor share: a project of two
** scenarios installed as the project editor would install it (its two
** getters, found by name, are this program's), a database of a small
** campus written as the project's, and the browser opened on it.
*/
#ifndef NT_RDB_FIXTURE_H
#define NT_RDB_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit_dirs.h"
#include "nt_import.h"
#include "nt_rdb.h"

namespace rdb {

namespace drv = hux::driver;

/* The installed project and scenario the getters answer. */
extern PjT_Project *g_project;
extern PjT_Scenario *g_scenario;

/* A pair of the given flags. */
inline Jor_Response_Tree_Pair *pair(const char *c, const char *v, JorT_Bool required, JorT_Bool intend) {
    auto *p = new Jor_Response_Tree_Pair(c, v);
    p->set_required(required);
    p->set_intend(intend);
    return p;
}

class Fixture : public tk::Model_Dirs_Test {
protected:
    Fixture() : Model_Dirs_Test("nt_rdb") {}
    PjT_Scenario *first = nullptr, *second = nullptr;

    void SetUp() override {
        Model_Dirs_Test::SetUp();
        drv::reset();
        g_project = pj_project_create("campus");
        ASSERT_NE(g_project, nullptr);
        first = pj_scenario_create("baseline");
        second = pj_scenario_create("busy");
        pj_project_scenario_append(g_project, first);
        pj_project_scenario_append(g_project, second);
        g_scenario = first;
    }
    void TearDown() override {
        drv::reset(); /* the browsers go before their scenarios */
        pj_project_destroy(g_project);
        g_project = nullptr;
        g_scenario = nullptr;
        Model_Dirs_Test::TearDown();
    }

    /* The campus:
    **   top
    **     lan: r1 (a router without machine type or model: two questions;
    **          ports p0 of group g1 asking its interface type, p1 of g1
    **          with "Ethernet", p2 without interface type), h1 (a host
    **          with its model)
    **     l1 (a link with its model), empty (a subnet without pairs) */
    static void campus(Jor_Response_Tree &t) {
        Jor_Response_Tree_Node *top = t.root_make("top");
        Jor_Response_Tree_Node *lan = top->add_child("lan", JorC_Type_Subnet, nullptr);
        Jor_Response_Tree_Node *r1 = lan->add_child("r1", JorC_Type_Node, nullptr);
        r1->get_entry()->add_pair(pair("machine type", "", JorC_Yes, JorC_No));
        r1->get_entry()->add_pair(pair("node model", "", JorC_Yes, JorC_No));
        r1->get_entry()->add_pair(pair("location", "hall", JorC_No, JorC_No));
        Jor_Response_Tree_Node *p0 = r1->add_child("p0", JorC_Type_Port, nullptr);
        p0->get_entry()->add_pair(pair("if group", "g1", JorC_No, JorC_No));
        p0->get_entry()->add_pair(pair("interface type", "", JorC_Yes, JorC_No));
        Jor_Response_Tree_Node *p1 = r1->add_child("p1", JorC_Type_Port, nullptr);
        p1->get_entry()->add_pair(pair("if group", "g1", JorC_No, JorC_No));
        p1->get_entry()->add_pair(pair("interface type", "Ethernet", JorC_No, JorC_No));
        r1->add_child("p2", JorC_Type_Port, nullptr)->get_entry()->add_pair(pair("speed", "100", JorC_No, JorC_No));
        Jor_Response_Tree_Node *h1 = lan->add_child("h1", JorC_Type_Node, nullptr);
        h1->get_entry()->add_pair(pair("machine type", "host", JorC_No, JorC_No));
        h1->get_entry()->add_pair(pair("node model", "host", JorC_No, JorC_No));
        h1->get_entry()->add_pair(pair("layout", "ring", JorC_No, JorC_No));
        Jor_Response_Tree_Node *l1 = top->add_child("l1", JorC_Type_Link, nullptr);
        l1->get_entry()->add_pair(pair("link model", "ethernet", JorC_No, JorC_No));
        top->add_child("empty", JorC_Type_Subnet, nullptr);
    }
    /* Writes the campus (or what fill makes) as the project's database. */
    template <typename Fill> void database(Fill fill) {
        Jor_Response_Tree t("campus");
        fill(t);
        ASSERT_EQ(t.write(), 1);
    }
    void database() { database(campus); }

    /* The browser opened on the current scenario, or null. */
    HuxT_Dbox *open() { return nt_response_db_edit_core(0); }
    /* The campus written and its browser open on "All". */
    HuxT_Dbox *open_all() {
        database();
        HuxT_Dbox *d = open();
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d && drv::choose_popup(d, "filter", "All"));
        return d;
    }
    /* Types a value into the table's row, through "Edit..." when the
    ** cell offers a menu. */
    static int value(HuxT_Dbox *d, int row, const std::string &text) {
        if (!drv::click_cell(d, "charact_table", row, 1)) return -1;
        if (!drv::cell_menu_entries(d, "charact_table").empty()) drv::choose_cell_menu(d, "charact_table", "Edit...");
        return drv::edit_cell(d, "charact_table", row, 1, text);
    }
    static std::string tree(HuxT_Dbox *d) { return drv::tree_text(d, "tree"); }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto &m : drv::messages()) out.push_back(drv::message_text(m));
        return out;
    }
    static HuxT_Bbox bounds(HuxT_Dbox *d, const char *ctl) {
        HuxT_Bbox b{};
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, ctl), &b);
        return b;
    }
    static bool enabled(HuxT_Dbox *d, const char *ctl) { return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, ctl)); }
    /* The database as the project's file holds it now. */
    static std::unique_ptr<Jor_Response_Tree> on_disk() { return std::make_unique<Jor_Response_Tree>("campus"); }
    static Jor_Response_Tree_Node *element(Jor_Response_Tree *t, const std::vector<std::string> &path) {
        Jor_Response_Tree_Node *n = t->get_root();
        for (const std::string &name : path) n = n ? n->find_child(name.c_str()) : nullptr;
        return n;
    }
};

} // namespace rdb

#endif /* NT_RDB_FIXTURE_H */
