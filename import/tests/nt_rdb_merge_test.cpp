/*
** Tests of carrying answers between question and answer databases: the
** merge rules for one characteristic, which of several databases wins,
** the elements a project lacks, databases that do not read, the progress
** bar; the import chooser and its order by the files' times; the export
** and its overwrite question.
*/
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <memory>

#include "nt_rdb_fixture.h"

namespace rdb {
namespace {

// Shared ground for the tests below, all of which work on a project called "campus". A test writes
// databases to disk with database() or router_db(), runs a merge, an import or an export, and then
// reads the result back from disk with held() or on_disk(), so what is checked is the written file
// and not a tree in memory. The drv calls stand for the user: answers are queued before the
// command runs, and dialogs, bars and messages are read after it. The state shared between steps
// is the files, the preference and what drv has recorded, which is why loops call fresh() or
// drv::reset() for each case.
class Merge : public Fixture {
protected:
    void TearDown() override {
        // Cleared here and not only in the test that sets it, because a failed ASSERT leaves a
        // test early and the preference would still be on for the next one.
        Kel_Pref_Bool_Set("NtE_Apply_All_QADBs", 0);
        Fixture::TearDown();
    }

    /* A database of that name holding the router "top/lan/r1" (the campus's
    ** element of the same unique name) with the pairs given. */
    void router_db(const char *name, std::vector<Jor_Response_Tree_Pair *> pairs) {
        Jor_Response_Tree t(name);
        // With nullptr as the unique name, the element gets one made from its path, here "top.lan"
        // and below it "top.lan.r1". The merge finds the campus's own router by that name.
        Jor_Response_Tree_Node *lan = t.root_make("top")->add_child("lan", JorC_Type_Subnet, nullptr);
        Jor_Response_Tree_Node *r1 = lan->add_child("r1", JorC_Type_Node, nullptr);
        for (Jor_Response_Tree_Pair *p : pairs) r1->get_entry()->add_pair(p);
        // An ASSERT in a helper returns from the helper only. The calling test is marked failed
        // but runs on.
        ASSERT_EQ(t.write(), 1);
    }
    /* The modification time of a database file, seconds and nanoseconds. */
    void stamp(const char *name, time_t sec, long nsec) {
        // Access and modification time get the same value. The nanoseconds matter, since the
        // import order is tested with files of the same second.
        struct timespec t[2] = {{sec, nsec}, {sec, nsec}};
        ASSERT_EQ(utimensat(AT_FDCWD, path(JORC_QA_FILE_KIND, name).c_str(), t, 0), 0);
    }
    // The caller owns the list and must destroy it, as merge() does.
    static KelT_Textlist *names(const std::vector<std::string> &lines) {
        KelT_Textlist *l = Kel_Textlist_Create();
        for (const std::string &s : lines) Kel_Textlist_Append(l, s.c_str());
        return l;
    }
    // Calls the merge directly, without the chooser, so the names arrive in exactly the order
    // given and no sorting by file time comes between.
    static void merge(const std::vector<std::string> &lines) {
        KelT_Textlist *l = names(lines);
        nt_response_db_merge(l, "campus");
        Kel_Textlist_Destroy(l);
    }
    /* "value required/intend" of the characteristic of the element at the
    ** path in the project's file, or "absent". */
    static std::string held(const std::vector<std::string> &at, const char *charact) {
        // The file is read anew at each call, so a value seen here has been through a write and a
        // read. "absent" covers both an element that is not there and an element without the
        // characteristic.
        std::unique_ptr<Jor_Response_Tree> t = on_disk();
        Jor_Response_Tree_Node *n = element(t.get(), at);
        Jor_Response_Tree_Pair *p = n ? n->get_entry()->get_pair(charact) : nullptr;
        if (!p) return "absent";
        return std::string(p->get_value()) + " " + (p->get_required() == JorC_Yes ? "y" : "n") + "/" +
               (p->get_intend() == JorC_Yes ? "y" : "n");
    }
    // Collects the labels "l_0", "l_1" and so on up to the first number that is missing. With no
    // Notice open the loop does not start and the result is empty.
    static std::vector<std::string> notice() {
        std::vector<std::string> out;
        HuxT_Dbox *d = drv::dialog("Notice");
        for (int i = 0; d; i++) {
            HuxT_Control *l = drv::control(d, "l_" + std::to_string(i));
            if (!l) break;
            out.emplace_back(Hux_Ctl_Label_Get(l));
        }
        return out;
    }
    static HuxT_Dbox *chooser() { return drv::dialog("Pick List"); }
    /* The campus written anew over whatever the project's file held. */
    void fresh() {
        // Removed first so that no answer from an earlier merge is left. An answer already in the
        // project wins over later ones and would spoil the next case.
        Kel_Tfile_Remove(JORC_QA_FILE_KIND, "campus");
        database();
    }
    // The path as element() and held() take it, starting below the root: "top" is not part of it.
    const std::vector<std::string> r1 = {"lan", "r1"};
};

/* ------------------------------------------------------------------------
** The merge
*/

TEST_F(Merge, EachCharacteristicFollowsTheRuleOfWhatTheProjectHolds) {
    /* The campus's r1 holds "machine type" and "node model" set by the
    ** import (questions) and "location" set by the import; one answer of
    ** the user is added here. */
    database([](Jor_Response_Tree &t) {
        campus(t);
        // This local r1 is the tree node and hides the fixture's path of the same name inside the
        // lambda only; the held() calls further down use the path.
        Jor_Response_Tree_Node *r1 = t.get_root()->find_child("lan")->find_child("r1");
        r1->get_entry()->add_pair(pair("owner", "ops", JorC_No, JorC_Yes));
    });
    // The last two arguments of pair() are required and intend. Intend decides: a pair of the
    // other database counts as an answer only with JorC_Yes there, and the project's own pair is
    // kept only if it has JorC_Yes too. So "hall B" replaces the imported "hall n/n", while "lab"
    // does not replace "ops n/y".
    router_db("other", {pair("machine type", "router", JorC_No, JorC_Yes),   /* over a question */
                        pair("location", "hall B", JorC_Yes, JorC_Yes),     /* over an import value */
                        pair("owner", "lab", JorC_No, JorC_Yes),            /* over the user's */
                        pair("rack", "7", JorC_Yes, JorC_Yes),              /* missing in the project */
                        pair("node model", "gateway", JorC_No, JorC_No),    /* not an answer */
                        pair("serial", "x1", JorC_No, JorC_No)});           /* nor this */
    merge({"other"});
    const struct {
        const char *charact, *expected;
    } cases[] = {
        {"machine type", "router n/y"}, /* value and both flags taken */
        {"location", "hall B y/y"},
        {"owner", "ops n/y"},           /* the project's answer stays */
        {"rack", "7 y/y"},              /* added as it was */
        {"node model", " y/n"},         /* the import's value of the other is no answer */
        {"serial", "absent"},
    };
    for (const auto &c : cases) EXPECT_EQ(held(r1, c.charact), c.expected) << c.charact;
    /* The rest of the campus is as it was. */
    EXPECT_EQ(held({"lan", "r1", "p1"}, "interface type"), "Ethernet n/n");
    EXPECT_EQ(held({"lan", "h1"}, "layout"), "ring n/n");
    std::unique_ptr<Jor_Response_Tree> t = on_disk();
    // The router existed already, so the number of elements does not grow.
    EXPECT_EQ(t->get_values()->num_entries(), 9);
    // Three pairs from the campus, "owner" added above and "rack" from the merge make 5. "serial"
    // must not be among them.
    EXPECT_EQ(element(t.get(), r1)->get_entry()->num_pairs(), 5);
}

TEST_F(Merge, TheFirstDatabaseToAnswerWinsAndTheProjectsOwnNameIsSkipped) {
    database();
    router_db("a", {pair("location", "hall A", JorC_No, JorC_Yes)});
    router_db("b", {pair("location", "hall B", JorC_No, JorC_Yes),
                    pair("rack", "9", JorC_No, JorC_Yes)});
    const struct {
        std::vector<std::string> list;
        const char *location, *rack;
    } cases[] = {
        {{"a", "b"}, "hall A n/y", "9 n/y"},
        {{"b", "a"}, "hall B n/y", "9 n/y"},
        {{"campus", "a"}, "hall A n/y", "absent"},
        {{"campus"}, "hall n/n", "absent"},
    };
    for (const auto &c : cases) {
        fresh();
        merge(c.list);
        EXPECT_EQ(held(r1, "location"), c.location) << c.list.front();
        EXPECT_EQ(held(r1, "rack"), c.rack) << c.list.front();
    }
}

TEST_F(Merge, TheProgressBarCountsEveryNameTheProjectsOwnIncluded) {
    database();
    router_db("a", {});
    router_db("b", {});
    const struct {
        std::vector<std::string> list;
        const char *title; /* "" no bar */
    } cases[] = {
        {{}, ""},
        {{"a"}, "Processing 1 Q/A database file "},
        {{"campus"}, "Processing 1 Q/A database file "},
        {{"a", "b"}, "Processing 2 Q/A database files"},
        {{"campus", "a", "b"}, "Processing 3 Q/A database files"},
    };
    for (const auto &c : cases) {
        // Drops the bars of the case before, so that the count of one below is this merge's own.
        drv::reset();
        merge(c.list);
        const auto bars = drv::progress_bars();
        if (!*c.title) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(bars.size(), 1u) << c.title;
        EXPECT_EQ(bars[0].title, c.title);
        EXPECT_EQ(bars[0].total, static_cast<int>(c.list.size()));
        // One step of 1 for each name. The round brackets matter: they make a vector of that many
        // ones, where braces would make the two elements size and 1.
        EXPECT_EQ(bars[0].advances, std::vector<int>(c.list.size(), 1));
        EXPECT_TRUE(bars[0].ended);
    }
}

TEST_F(Merge, AnEmptyListStillReadsAndWritesTheProjectsDatabase) {
    /* Without a database the project gets an empty one. */
    merge({});
    ASSERT_TRUE(exists(JORC_QA_FILE_KIND, "campus"));
    EXPECT_EQ(on_disk()->get_root(), nullptr);
    /* With one, it is written again as it was. */
    database();
    // Puts the file far into the past so that a rewrite shows. A file made and rewritten within
    // the same second would have the same st_mtime both times.
    stamp("campus", 1000000000, 0);
    merge({});
    struct stat st{};
    ASSERT_EQ(stat(path(JORC_QA_FILE_KIND, "campus").c_str(), &st), 0);
    EXPECT_GT(st.st_mtime, 1000000000);
    std::unique_ptr<Jor_Response_Tree> t = on_disk();
    EXPECT_EQ(t->get_values()->num_entries(), 9);
    EXPECT_EQ(held(r1, "location"), "hall n/n");
}

TEST_F(Merge, AnElementTheProjectLacksComesInWhereItCarriesAnAnswer) {
    database();
    {
        // The block ends this tree's life once it is written, before the merge reads the file.
        Jor_Response_Tree t("other");
        Jor_Response_Tree_Node *top = t.root_make("top");
        Jor_Response_Tree_Node *lan = top->add_child("lan", JorC_Type_Subnet, nullptr);
        /* A new subnet under the campus's lan, its node answered. */
        Jor_Response_Tree_Node *dmz = lan->add_child("dmz", JorC_Type_Subnet, nullptr);
        Jor_Response_Tree_Node *fw = dmz->add_child("fw", JorC_Type_Node, nullptr);
        fw->get_entry()->add_pair(pair("machine type", "firewall", JorC_Yes, JorC_Yes));
        fw->get_entry()->add_pair(pair("vendor", "acme", JorC_No, JorC_No));
        fw->add_child("p0", JorC_Type_Port, nullptr)->get_entry()->add_pair(
            pair("speed", "1000", JorC_No, JorC_No));
        /* A new node without answers, and a link under another name found
        ** by its unique name. */
        lan->add_child("h2", JorC_Type_Node, nullptr)->get_entry()->add_pair(
            pair("machine type", "host", JorC_No, JorC_No));
        // The name in the tree differs, but the unique name "top.l1" and the link type match the
        // campus's link, so the answer goes there and no "renamed" element is made.
        top->add_child("renamed", JorC_Type_Link, "top.l1")
            ->get_entry()->add_pair(pair("data rate", "100", JorC_No, JorC_Yes));
        /* The same unique name as a node: another element, added. */
        top->add_child("l1", JorC_Type_Node, nullptr)->get_entry()->add_pair(
            pair("x", "1", JorC_No, JorC_Yes));
        ASSERT_EQ(t.write(), 1);
    }
    merge({"other"});
    std::unique_ptr<Jor_Response_Tree> t = on_disk();
    // "dmz" has no answer of its own and comes in only because "fw" below it needs a parent. That
    // is why it is expected with 0 pairs.
    Jor_Response_Tree_Node *fw = element(t.get(), {"lan", "dmz", "fw"});
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ(fw->get_entry()->get_type(), JorC_Type_Node);
    EXPECT_STREQ(fw->get_entry()->get_unique_name(), "top.lan.dmz.fw");
    EXPECT_EQ(fw->get_entry()->num_pairs(), 1) << "only the answer";
    EXPECT_EQ(held({"lan", "dmz", "fw"}, "machine type"), "firewall y/y");
    EXPECT_EQ(fw->num_children(), 0) << "the port holds no answer";
    EXPECT_EQ(element(t.get(), {"lan", "dmz"})->get_entry()->num_pairs(), 0);
    // A pair alone is not enough: the one on "h2" has intend JorC_No, so the element is left out.
    EXPECT_EQ(element(t.get(), {"lan", "h2"}), nullptr);
    EXPECT_EQ(held({"l1"}, "data rate"), "100 n/y");
    // Elements are told apart by unique name and type together, so the node "top.l1" stands beside
    // the link "top.l1".
    EXPECT_EQ(t->get_values()->get_entry("top.l1", JorC_Type_Node)->num_pairs(), 1);
    // The three new ones are "dmz", "fw" and the node "l1". The port, "h2" and "renamed" add
    // nothing.
    EXPECT_EQ(t->get_values()->num_entries(), 9 + 3);
}

TEST_F(Merge, AProjectWithoutADatabaseTakesTheAnsweredElementsUnderItsRoot) {
    router_db("other", {pair("location", "hall A", JorC_No, JorC_Yes)});
    merge({"other"});
    std::unique_ptr<Jor_Response_Tree> t = on_disk();
    ASSERT_NE(t->get_root(), nullptr);
    // The project had no root, so it takes over the name of the other database's root.
    EXPECT_STREQ(t->get_root()->get_name(), "top");
    EXPECT_EQ(held(r1, "location"), "hall A n/y");
    // "top", "lan" and "r1": the parents come along although only the router is answered.
    EXPECT_EQ(t->get_values()->num_entries(), 3);
    /* A second merge finds what the first brought: nothing doubles. */
    router_db("more", {pair("location", "hall C", JorC_No, JorC_Yes),
                       pair("rack", "2", JorC_No, JorC_Yes)});
    merge({"more"});
    t = on_disk();
    EXPECT_EQ(t->get_values()->num_entries(), 3);
    // The first merge's "hall A" now counts as the project's own answer, so "hall C" is refused
    // while the missing "rack" is still added.
    EXPECT_EQ(held(r1, "location"), "hall A n/y");
    EXPECT_EQ(held(r1, "rack"), "2 n/y");
}

TEST_F(Merge, ADatabaseThatDoesNotReadChangesNothingOfItsOwn) {
    /* The project's own: left byte for byte, nothing merged. */
    router_db("other", {pair("location", "hall A", JorC_No, JorC_Yes)});
    // The project's file is the one to be written back. If it cannot be read, writing a merged
    // tree would destroy what it holds, so the merge has to stop before that.
    put(JORC_QA_FILE_KIND, "campus", "not a database\n");
    merge({"other"});
    EXPECT_EQ(text(JORC_QA_FILE_KIND, "campus"), "not a database\n");
    ASSERT_FALSE(drv::errors().empty());
    EXPECT_NE(drv::errors().back().find("Question and answer database (campus)"), std::string::npos);
    /* Another one: skipped, the others merged. */
    database();
    put(JORC_QA_FILE_KIND, "broken", "not a database\n");
    // Three ways to fail: a file with unreadable content, no file, and a name with a slash in it.
    // "other" stands last, so its answer arrives only if each of the three is passed over and the
    // loop goes on.
    merge({"broken", "missing", "a/b", "other"});
    EXPECT_EQ(held(r1, "location"), "hall A n/y");
    EXPECT_EQ(text(JORC_QA_FILE_KIND, "broken"), "not a database\n");
    // Looking for a database must not create an empty one under its name.
    EXPECT_FALSE(exists(JORC_QA_FILE_KIND, "missing"));
}

/* ------------------------------------------------------------------------
** The import chooser
*/

TEST_F(Merge, ApplyingAllDatabasesRefusesImportAndExportWithANotice) {
    database();
    router_db("other", {pair("location", "hall A", JorC_No, JorC_Yes)});
    const std::string before = text(JORC_QA_FILE_KIND, "campus");
    Kel_Pref_Bool_Set("NtE_Apply_All_QADBs", 1);
    const struct {
        void (*command)(void);
        std::vector<std::string> lines;
    } cases[] = {
        {nt_response_db_import,
         {"In order to import Question/Answer Databases,", "you must set the 'apply_all_qadbs'",
          "environment attribute to 'false'"}},
        {nt_response_db_export,
         {"In order to export the current Question/Answer,",
          "database, you must set the 'apply_all_qadbs'", "environment attribute to 'false'."}},
    };
    for (const auto &c : cases) {
        drv::reset();
        // Queued as bait: if a command did ask for a name, it would take this answer and the count
        // of queued answers below would fall to 0.
        drv::answer_prompt("copy");
        c.command();
        EXPECT_EQ(notice(), c.lines);
        HuxT_Bbox at{};
        Hux_Dbox_Bounds_Get(drv::dialog("Notice"), &at);
        EXPECT_EQ(at.x1, 50);
        EXPECT_EQ(at.y1, 50);
        EXPECT_EQ(chooser(), nullptr);
        drv::settle();
        EXPECT_EQ(drv::queued_answers(), 1) << "no name was asked";
    }
    // Compared inside EXPECT_TRUE, so a failure does not print two whole database files.
    EXPECT_TRUE(text(JORC_QA_FILE_KIND, "campus") == before);
    EXPECT_FALSE(exists(JORC_QA_FILE_KIND, "copy"));
    /* The preference cleared: both open again. */
    Kel_Pref_Bool_Set("NtE_Apply_All_QADBs", 0);
    drv::reset();
    nt_response_db_import();
    EXPECT_NE(chooser(), nullptr);
    EXPECT_EQ(drv::dialog("Notice"), nullptr);
}

TEST_F(Merge, TheChooserOffersEveryDatabaseAndStartsWithTheProjectsOwn) {
    // Databases without a single pair are offered like the others.
    router_db("other", {});
    router_db("zeta", {});
    /* No database of the project: nothing chosen at first. */
    nt_response_db_import();
    HuxT_Dbox *pick = chooser();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(drv::pick_list(pick).empty());
    EXPECT_EQ(drv::pick_choices(pick), (std::vector<std::string>{"other", "zeta"}));
    ASSERT_TRUE(drv::pick_cancel(pick));
    EXPECT_EQ(chooser(), nullptr);
    // This tells cancel apart from a merge with an empty list, which would have written an empty
    // database for the project.
    EXPECT_FALSE(exists(JORC_QA_FILE_KIND, "campus")) << "cancel merges nothing";

    database();
    nt_response_db_import();
    pick = chooser();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(drv::pick_list(pick), std::vector<std::string>{"campus"});
    // "campus" was written last and yet comes first, so the choices do not follow the order in
    // which the files were made.
    EXPECT_EQ(drv::pick_choices(pick), (std::vector<std::string>{"campus", "other", "zeta"}));
    HuxT_Bbox at{};
    Hux_Dbox_Bounds_Get(pick, &at);
    EXPECT_EQ(at.x1, 50);
    EXPECT_EQ(at.y1, 50);
}

TEST_F(Merge, OkMergesTheChosenOldestFirstWhateverTheOrderChosen) {
    database();
    router_db("a", {pair("location", "hall A", JorC_No, JorC_Yes)});
    router_db("b", {pair("location", "hall B", JorC_No, JorC_Yes)});
    /* The times a millisecond apart, both sides; equal times keep the
    ** order chosen. */
    const struct {
        long a_ns, b_ns;
        std::vector<std::string> chosen;
        const char *location;
    } cases[] = {
        {0, 1000000, {"a", "b"}, "hall A n/y"},
        {0, 1000000, {"b", "a"}, "hall A n/y"},
        {1000000, 0, {"a", "b"}, "hall B n/y"},
        {1000000, 0, {"b", "a"}, "hall B n/y"},
        {0, 0, {"a", "b"}, "hall A n/y"},
        {0, 0, {"b", "a"}, "hall B n/y"},
    };
    for (const auto &c : cases) {
        // Needed for each case, since the location merged in the case before would otherwise count
        // as the project's answer and block both databases.
        fresh();
        stamp("a", 1700000000, c.a_ns);
        stamp("b", 1700000000, c.b_ns);
        drv::reset();
        nt_response_db_import();
        HuxT_Dbox *pick = chooser();
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(drv::pick_set(pick, c.chosen));
        ASSERT_TRUE(drv::pick_accept(pick));
        EXPECT_EQ(chooser(), nullptr);
        EXPECT_EQ(held(r1, "location"), c.location) << c.a_ns << " " << c.b_ns << " " << c.chosen[0];
        ASSERT_EQ(drv::progress_bars().size(), 1u);
        EXPECT_EQ(drv::progress_bars()[0].title, "Processing 2 Q/A database files");
    }
    /* The order itself, both sides of equal. */
    stamp("a", 1700000000, 0);
    stamp("b", 1700000000, 1000000);
    // The result is 1 when the first file is the older one and -1 otherwise. Equal times also give
    // -1 and not 0, which leaves such a pair in the order chosen.
    EXPECT_EQ(nt_response_import_order("a", "b"), 1);
    EXPECT_EQ(nt_response_import_order("b", "a"), -1);
    EXPECT_EQ(nt_response_import_order("a", "a"), -1);
}

TEST_F(Merge, OkWithTheProjectsOwnAloneWritesItBackUnchanged) {
    database();
    // Read before the import, because accepting the dialog rewrites the file.
    const std::unique_ptr<Jor_Response_Tree> before = on_disk();
    nt_response_db_import();
    // Nothing is picked here: the chooser starts with "campus" already in its list. The merge
    // skips that name, but still counts it in the bar and writes the project's file.
    ASSERT_TRUE(drv::pick_accept(chooser()));
    std::unique_ptr<Jor_Response_Tree> after = on_disk();
    EXPECT_TRUE(after->image() == before->image());
    ASSERT_EQ(drv::progress_bars().size(), 1u);
    EXPECT_EQ(drv::progress_bars()[0].title, "Processing 1 Q/A database file ");
}

/* ------------------------------------------------------------------------
** The export
*/

TEST_F(Merge, ExportCopiesTheFileToANewNameAtOnceAndAsksBeforeReplacing) {
    database();
    const std::string own = text(JORC_QA_FILE_KIND, "campus");
    router_db("old", {});
    const std::string old = text(JORC_QA_FILE_KIND, "old");
    struct Case {
        const char *name;
        int answer; /* -1 none asked, 0 no, 1 yes */
        bool copied;
    } cases[] = {
        {"fresh", -1, true},
        {"old", 0, false},
        {"old", 1, true},
        {"campus", 1, true}, /* onto itself: the file stays whole */
    };
    for (const Case &c : cases) {
        drv::reset();
        // Puts the original content back, so that the outcome of one "old" case cannot pass for
        // that of the next.
        if (std::string(c.name) == "old") put(JORC_QA_FILE_KIND, "old", old);
        drv::answer_prompt(c.name);
        // Queued only where a second question is due. A confirm queued for a new name would stay
        // in the queue and fail the check for 0 at the end of the loop.
        if (c.answer >= 0) drv::answer_confirm(c.answer == 1);
        nt_response_db_export();
        drv::settle();
        const auto asked = drv::questions();
        ASSERT_GE(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "prompt");
        EXPECT_EQ(asked[0].text, "Save exported Question/Answer Database as:");
        EXPECT_EQ(asked[0].proposed, "campus");
        if (c.answer < 0) {
            EXPECT_EQ(asked.size(), 1u) << c.name;
        } else {
            ASSERT_EQ(asked.size(), 2u) << c.name;
            EXPECT_EQ(asked[1].text, "Question/Answer Database (" + std::string(c.name) +
                                         ") already exists.  Overwrite?");
            const auto lines = drv::log();
            // The overwrite question comes with one ring of the bell.
            EXPECT_NE(std::find(lines.begin(), lines.end(), "bell: 1"), lines.end()) << c.name;
        }
        // After a "no" the target must still hold its old bytes. For "campus" source and target
        // are the same file, so emptying the target before the source is read would lose the
        // database.
        EXPECT_TRUE(text(JORC_QA_FILE_KIND, c.name) == (c.copied ? own : old)) << c.name;
        EXPECT_EQ(drv::queued_answers(), 0) << c.name;
    }
    EXPECT_TRUE(text(JORC_QA_FILE_KIND, "campus") == own);
}

TEST_F(Merge, ExportRefusesANameThatIsNoModelName) {
    database();
    // A slash would lead out of the model folder or into one below it, and an empty name gives no
    // file name at all.
    for (const char *name : {"a/b", "", "../up"}) {
        drv::reset();
        drv::answer_prompt(name);
        nt_response_db_export();
        drv::settle();
        EXPECT_EQ(messages(), std::vector<std::string>{"Invalid model name."}) << name;
    }
    struct stat st{};
    // For "a/b" the refusal must come before any folder "a" is made on the way to the file.
    EXPECT_NE(stat((models + "/a").c_str(), &st), 0) << "no folder made";
    EXPECT_FALSE(exists(JORC_QA_FILE_KIND, "b"));
    /* A name next to the refused ones passes. */
    drv::reset();
    drv::answer_prompt("a_b");
    nt_response_db_export();
    drv::settle();
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(exists(JORC_QA_FILE_KIND, "a_b"));
    EXPECT_TRUE(text(JORC_QA_FILE_KIND, "a_b") == text(JORC_QA_FILE_KIND, "campus"));
}

} // namespace
} // namespace rdb
