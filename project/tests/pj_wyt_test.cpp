/*
** A scenario's traffic manager wrapper: empty, attached and in-memory
** states through create, save, save-as, detach and attach; the manager
** handed over (its own one kept); failed saves and attaches that leave the
** wrapper as it was; a refused traffic file giving an empty manager.
*/
#include <sys/stat.h>

#include "pj_fixture.h"
#include "wyt.h"

namespace {

class Wrap : public pjt::Dirs {
protected:
    PjT_Wyt_Manager_Wrap *w = nullptr;
    void SetUp() override {
        Dirs::SetUp();
        pj_wyt_wrapper_active_set(nullptr);
        w = pj_wyt_wrapper_create();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        pj_wyt_destroy(w);
        pj_wyt_wrapper_active_set(nullptr);
        Dirs::TearDown();
    }
    /* Some traffic from a to b in the manager. */
    static void traffic(WytT_Manager *m, double bits = 8) {
        int a = m->add_mapping("top.a"), b = m->add_mapping("top.b");
        WytT_Data_List l(true);
        l.append(0, 10, bits, 1);
        m->insert_data(a, b, &l);
    }
    static double bits(WytT_Manager *m) {
        WytT_Data_List *l = m->get_data(m->get_location_id("top.a"), m->get_location_id("top.b"));
        double b = l->size() ? l->head()->get_bits() : -1;
        delete l;
        return b;
    }
};

TEST_F(Wrap, AScenarioWithoutTrafficStartsEmptyAndItsFirstSaveAttaches) {
    EXPECT_EQ(pj_wyt_saved_is(w), 1);
    EXPECT_EQ(pj_wyt_get(w), nullptr);
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(w->file_name, "P-a");
    EXPECT_EQ(w->attached, 0);
    EXPECT_EQ(tk::errors_text(), ""); /* no file is no fault */
    EXPECT_EQ(pj_wyt_create(w, "other", 1), m); /* one manager a wrapper */
    EXPECT_STREQ(w->file_name, "P-a");
    EXPECT_EQ(pj_wyt_save(w), 1); /* nothing changed: nothing written */
    EXPECT_FALSE(exists(76, "P-a"));
    EXPECT_EQ(w->attached, 0);
    traffic(m);
    EXPECT_EQ(pj_wyt_saved_is(w), 0);
    ASSERT_EQ(pj_wyt_save(w), 1);
    EXPECT_TRUE(exists(76, "P-a"));
    EXPECT_EQ(w->attached, 1);
    EXPECT_EQ(pj_wyt_saved_is(w), 1);

    /* A second wrapper reads the file, attached. */
    PjT_Wyt_Manager_Wrap *again = pj_wyt_wrapper_create();
    WytT_Manager *r = pj_wyt_create(again, "P-a", 0);
    EXPECT_EQ(again->attached, 1);
    EXPECT_EQ(bits(r), 8);
    /* Loaded as data only, it is bound to no file and the scenario's. */
    PjT_Wyt_Manager_Wrap *copy = pj_wyt_wrapper_create();
    WytT_Manager *c = pj_wyt_create(copy, "P-a", 1);
    EXPECT_EQ(copy->attached, 0);
    EXPECT_EQ(copy->file_name, nullptr);
    EXPECT_EQ(bits(c), 8);
    EXPECT_EQ(pj_wyt_saved_is(copy), 0);
    /* Without a base name it has nowhere to go. */
    EXPECT_EQ(pj_wyt_save(copy), -1);
    EXPECT_EQ(copy->attached, 0);
    EXPECT_EQ(pj_wyt_saved_is(copy), 0);
    for (auto *x : {again, copy}) pj_wyt_destroy(x);
}

TEST_F(Wrap, NamesSaveAsDetachAndAttach) {
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    traffic(m);
    ASSERT_EQ(pj_wyt_save(w), 1);
    pj_wyt_wrapper_name_set(w, "P-a"); /* the same name: still attached */
    EXPECT_EQ(w->attached, 1);
    /* Save As writes even when nothing needs saving, and changes nothing. */
    ASSERT_EQ(pj_wyt_saved_is(w), 1);
    ASSERT_EQ(pj_wyt_save_as(w, "X-copy"), 1);
    EXPECT_TRUE(exists(76, "X-copy"));
    EXPECT_STREQ(w->file_name, "P-a");
    EXPECT_EQ(w->attached, 1);
    /* The rename bracket: attached under the new name. */
    EXPECT_EQ(pj_wyt_detach(w), 1);
    EXPECT_EQ(w->attached, 1);
    ASSERT_EQ(Kel_Tfile_Move(76, "P-a", "P-b"), 1);
    ASSERT_EQ(pj_wyt_attach(w, "P-b"), 1);
    EXPECT_STREQ(w->file_name, "P-b");
    traffic(m, 16);
    ASSERT_EQ(pj_wyt_save(w), 1);
    WytT_Manager r("P-b");
    EXPECT_EQ(bits(&r), 16);
    /* An attach that fails keeps the old name. */
    EXPECT_EQ(pj_wyt_attach(w, "no/such"), -1);
    EXPECT_STREQ(w->file_name, "P-b");
    /* Another name: no longer attached, even when a file of it exists. */
    pj_wyt_wrapper_name_set(w, "X-copy");
    EXPECT_EQ(w->attached, 0);
    EXPECT_EQ(pj_wyt_attach(w, "P-c"), 1); /* not attached: nothing done */
    EXPECT_STREQ(w->file_name, "X-copy");
    for (auto f : {pj_wyt_backup, pj_wyt_unlock}) {
        EXPECT_EQ(f(w), 1);
        EXPECT_EQ(f(nullptr), 1);
    }
    EXPECT_EQ(pj_wyt_attach(nullptr, "x"), -1);
    EXPECT_EQ(pj_wyt_save(nullptr), 1);
    EXPECT_EQ(pj_wyt_detach(nullptr), 1);
    EXPECT_EQ(pj_wyt_create(nullptr, "P-a", 0), nullptr);
}

TEST_F(Wrap, AFailedSaveGivesMinusOneAndLeavesAttachedAsItWas) {
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    traffic(m);
    ASSERT_EQ(pj_wyt_save(w), 1);
    for (int attached : {1, 0}) {
        if (!attached) pj_wyt_wrapper_name_set(w, "P-new");
        traffic(m, 32 + attached);
        KelX_Tfile_Write_Fail_After(10);
        EXPECT_EQ(pj_wyt_save(w), -1) << attached;
        EXPECT_EQ(w->attached, attached);
        EXPECT_EQ(pj_wyt_saved_is(w), 0) << attached;
    }
    EXPECT_FALSE(exists(76, "P-new"));
    WytT_Manager r("P-a");
    EXPECT_EQ(bits(&r), 8); /* the old file whole */
    EXPECT_EQ(pj_wyt_save(w), 1);
    EXPECT_EQ(w->attached, 1);
}

TEST_F(Wrap, AHandedManagerReplacesTheCurrentOneUnlessItIsTheSame) {
    auto *given = new WytT_Manager(0);
    pj_wyt_manager_set(given); /* no current wrapper: still the caller's */
    EXPECT_EQ(pj_wyt_current_manager_get(), nullptr);
    pj_wyt_wrapper_active_set(w);
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    traffic(m);
    ASSERT_EQ(pj_wyt_save(w), 1);
    /* The caller merged into the wrapper's own manager and hands it back. */
    m->merge(*given, 2);
    pj_wyt_manager_set(m);
    EXPECT_EQ(pj_wyt_get(w), m);
    EXPECT_EQ(bits(m), 8); /* usable: not freed */
    EXPECT_EQ(w->attached, 0);
    pj_wyt_manager_set(given); /* a new one: the old is deleted */
    EXPECT_EQ(pj_wyt_current_manager_get(), given);
    EXPECT_STREQ(w->file_name, "P-a");
    /* Destroying the current wrapper clears the current pointer. */
    pj_wyt_destroy(w);
    w = nullptr;
    EXPECT_EQ(pj_wyt_current_manager_get(), nullptr);
}

TEST_F(Wrap, ARefusedTrafficFileGivesAnEmptyManagerNotAttached) {
    put(76, "P-a",
        "{\"format\": \"nme-traffic\", \"locations\": [{\"id\": 0, \"name\": \"a\"}], "
        "\"sources\": [{\"destinations\": [{\"elements\": [[5, 4, 1, 1]], \"id\": 0}], \"id\": "
        "0}], \"version\": 1}");
    WytT_Manager *m = pj_wyt_create(w, "P-a", 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->get_num_sources(), 0);
    EXPECT_EQ(w->attached, 0);
    EXPECT_STREQ(w->file_name, "P-a");
    EXPECT_NE(tk::errors_text().find("end is not after its start"), std::string::npos)
        << tk::errors_text();
}

} // namespace
