/*
** Client states kept with a project: the slot array made on first store, a
** state stored over released through its type's destroy procedure (and
** never the one being stored), fetches that hand the state over and mark
** the project changed, reads in place that leave its saved status alone,
** and the states left at the project's end released with it.
*/
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pj_int.h"

namespace {

std::vector<std::pair<const KelT_Pstate_Id *, void *>> &released() {
    static std::vector<std::pair<const KelT_Pstate_Id *, void *>> r;
    return r;
}

void release(const KelT_Pstate_Id *id, void *state) { released().emplace_back(id, state); }

class PjClientState : public ::testing::Test {
protected:
    void SetUp() override {
        released().clear();
        id = Kel_Pstate_Handlers_Register("pralo test client", nullptr, release, nullptr, nullptr,
                                          nullptr);
        other = Kel_Pstate_Handlers_Register("pralo test other", nullptr, release, nullptr, nullptr,
                                             nullptr);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(other, nullptr);
        pj = pj_project_create("campus");
        ASSERT_NE(pj, nullptr);
        ASSERT_EQ(pj_project_saved_status_get(pj), 1);
    }
    void TearDown() override {
        KelX_Alloc_Fail_After(0);
        pj_project_destroy(pj);
    }
    const KelT_Pstate_Id *id = nullptr, *other = nullptr;
    PjT_Project *pj = nullptr;
    int a = 1, b = 2;
};

TEST_F(PjClientState, StoreMakesTheArrayAndReleasesTheStateItReplaces) {
    EXPECT_EQ(pj->client_states, nullptr); /* none until a first store */
    ASSERT_EQ(Pj_Client_State_Store(pj, id, &a), 1);
    ASSERT_NE(pj->client_states, nullptr);
    EXPECT_EQ(pj->client_states[id->slot], &a);
    EXPECT_EQ(pj_project_saved_status_get(pj), 0);
    EXPECT_TRUE(released().empty());

    pj_project_saved_status_set(pj, 1);
    ASSERT_EQ(Pj_Client_State_Store(pj, id, &b), 1);
    ASSERT_EQ(released().size(), 1u);
    EXPECT_EQ(released()[0].first, id);
    EXPECT_EQ(released()[0].second, &a);
    EXPECT_EQ(pj->client_states[id->slot], &b);
    EXPECT_EQ(pj_project_saved_status_get(pj), 0);

    /* Another type's slot is its own; storing the held state again
    ** releases nothing. */
    ASSERT_EQ(Pj_Client_State_Store(pj, other, &a), 1);
    ASSERT_EQ(Pj_Client_State_Store(pj, id, &b), 1);
    EXPECT_EQ(released().size(), 1u);
    EXPECT_EQ(pj->client_states[id->slot], &b);
    EXPECT_EQ(pj->client_states[other->slot], &a);
}

TEST_F(PjClientState, RefusedStoreKeepsEverything) {
    KelX_Alloc_Fail_After(1); /* the slot array */
    EXPECT_EQ(Pj_Client_State_Store(pj, id, &a), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(pj->client_states, nullptr);
    EXPECT_EQ(pj_project_saved_status_get(pj), 1);

    KelT_Pstate_Id bad = *id;
    for (int slot : {-1, KELC_PSTATE_MAX_IDS}) {
        bad.slot = slot;
        EXPECT_EQ(Pj_Client_State_Store(pj, &bad, &a), -1) << slot;
        EXPECT_EQ(Pj_Client_State_Fetch(pj, &bad), nullptr) << slot;
    }
    EXPECT_EQ(Pj_Client_State_Store(pj, nullptr, &a), -1);
    EXPECT_EQ(Pj_Client_State_Store(nullptr, id, &a), -1);
    EXPECT_EQ(Pj_Client_State_Fetch(nullptr, id), nullptr);
    EXPECT_EQ(Pj_Client_State_Access(nullptr, id), nullptr);
    EXPECT_TRUE(released().empty());
}

TEST_F(PjClientState, FetchHandsTheStateOverAndMarksTheProjectChanged) {
    /* Without an array: null, and the project changed all the same. */
    EXPECT_EQ(Pj_Client_State_Fetch(pj, id), nullptr);
    EXPECT_EQ(pj_project_saved_status_get(pj), 0);
    EXPECT_EQ(pj->client_states, nullptr);

    ASSERT_EQ(Pj_Client_State_Store(pj, id, &a), 1);
    for (void *expected : {static_cast<void *>(&a), static_cast<void *>(nullptr)}) {
        pj_project_saved_status_set(pj, 1);
        EXPECT_EQ(Pj_Client_State_Fetch(pj, id), expected);
        EXPECT_EQ(pj_project_saved_status_get(pj), 0);
    }
    EXPECT_EQ(pj->client_states[id->slot], nullptr);
    EXPECT_TRUE(released().empty()); /* the caller owns it now */
}

TEST_F(PjClientState, AccessLeavesTheStateAndTheSavedStatus) {
    /* A project with no array gets one, and nothing to return. */
    EXPECT_EQ(Pj_Client_State_Access(pj, id), nullptr);
    EXPECT_NE(pj->client_states, nullptr);
    EXPECT_EQ(pj_project_saved_status_get(pj), 1);
    EXPECT_EQ(pj_project_backup_saved_get(pj), 1);

    ASSERT_EQ(Pj_Client_State_Store(pj, id, &a), 1);
    for (int saved : {1, 0}) {
        pj_project_saved_status_set(pj, saved);
        EXPECT_EQ(Pj_Client_State_Access(pj, id), &a) << saved;
        EXPECT_EQ(Pj_Client_State_Access(pj, id), &a) << saved;
        EXPECT_EQ(pj_project_saved_status_get(pj), saved);
        EXPECT_EQ(pj->client_states[id->slot], &a);
    }
    pj_project_saved_status_set(pj, 1);
    pj_project_backup_saved_set(pj, 1);
    Pj_Client_State_Access(pj, id);
    EXPECT_EQ(pj_project_backup_saved_get(pj), 1);
    EXPECT_TRUE(released().empty());
}

TEST_F(PjClientState, StatesLeftGoWithTheProject) {
    ASSERT_EQ(Pj_Client_State_Store(pj, id, &a), 1);
    ASSERT_EQ(Pj_Client_State_Store(pj, other, &b), 1);
    pj_project_destroy(pj);
    pj = nullptr;
    ASSERT_EQ(released().size(), 2u);
    EXPECT_EQ(released()[0].second, &a);
    EXPECT_EQ(released()[1].second, &b);
}

} // namespace
