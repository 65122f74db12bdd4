// Tests of copy, cut and paste of states, transitions and annotations.
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

struct Clip : Process {
    PrT_State *a = nullptr, *b = nullptr, *c = nullptr;
    PrT_Transition *ab = nullptr, *bc = nullptr;
    void SetUp() override {
        Process::SetUp();
        a = place(100, 100);
        b = place(300, 100);
        c = place(500, 100);
        ab = connect({{100, 100}, {200, 50}, {300, 100}});
        bc = connect({{300, 100}, {400, 50}, {500, 100}});
        ASSERT_TRUE(a && b && c && ab && bc);
    }
    /* Pastes at the displacement; the paste's last message. */
    std::string paste(int dx, int dy) {
        pr_selected_paste();
        drv::press(0, 0);
        drv::drag(dx, dy);
        return last_message();
    }
};

TEST_F(Clip, ATransitionIsCopiedOnlyWithBothEnds) {
    a->select_info = b->select_info = -2;
    ab->select_info = bc->select_info = -2; /* bc ends at the unselected c */
    pr_selected_copy();
    EXPECT_EQ(last_message(), "3 object(s) copied into clipboard.");
    EXPECT_EQ(PrI_Clipboard.states->count, 2);
    EXPECT_EQ(PrI_Clipboard.transitions->count, 1);
    EXPECT_EQ(PrI_Clipboard.init_state_id, a->id);
    EXPECT_EQ(m()->states->count, 3); /* a copy leaves the model alone */
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Clip, NothingSelectedIsSaid) {
    pr_selected_copy();
    EXPECT_EQ(last_message(), "No objects are selected. | Operation canceled.");
}

TEST_F(Clip, CuttingTheInitialStateMakesTheFirstRemainingOneInitial) {
    a->select_info = -2;
    int b_id = b->id;
    pr_selected_cut();
    EXPECT_EQ(last_message(), "1 object(s) copied into clipboard.");
    ASSERT_EQ(m()->states->count, 2);
    EXPECT_EQ(m()->init_state_id, b_id);
    /* ab touched a: gone although it was not selected; bc stays. */
    ASSERT_EQ(m()->transitions->count, 1);
    EXPECT_EQ(trans_at(0), bc);
}

TEST_F(Clip, CuttingEveryStateMakesTheNextOneInitial) {
    a->select_info = b->select_info = c->select_info = -2;
    pr_selected_cut();
    EXPECT_EQ(m()->states->count, 0);
    EXPECT_EQ(m()->transitions->count, 0);
    EXPECT_EQ(m()->init_state_id, m()->next_state_id);
    PrT_State *s = place(100, 400);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m()->init_state_id, s->id);
}

TEST_F(Clip, PasteRenewsIdsReattachesTransitionsAndCanBeRepeated) {
    a->select_info = b->select_info = ab->select_info = -2;
    pr_selected_copy();
    /* Into a fresh window with no state: the copy of the initial state is initial. */
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    pr_install_env(other);
    pr_init_env();
    EXPECT_EQ(paste(0, 300), "3 object(s) copied from clipboard.");
    ASSERT_EQ(m()->states->count, 2);
    ASSERT_EQ(m()->transitions->count, 1);
    EXPECT_EQ(m()->init_state_id, state_at(0)->id);
    EXPECT_EQ(name(state_at(0)), "st_0");
    EXPECT_EQ(state_at(0)->y, 400);
    EXPECT_EQ(trans_at(0)->src_state_id, state_at(0)->id);
    EXPECT_EQ(trans_at(0)->dest_state_id, state_at(1)->id);
    /* A second paste: names taken, so a suffix is asked for.  The model
    ** has states now: the pasted copy of the initial state is not made
    ** initial, the model's initial state stays. */
    int initial = m()->init_state_id;
    drv::answer_prompt("_b");
    paste(0, 100);
    ASSERT_EQ(m()->states->count, 4);
    EXPECT_EQ(m()->init_state_id, initial);
    ASSERT_EQ(m()->transitions->count, 2);
    EXPECT_EQ(name(state_at(2)), "st_0_b");
    EXPECT_NE(state_at(2)->id, state_at(0)->id);
    EXPECT_EQ(trans_at(1)->src_state_id, state_at(2)->id);
    EXPECT_EQ(trans_at(1)->dest_state_id, state_at(3)->id);
    EXPECT_EQ(state_at(2)->select_info, -2);
    EXPECT_EQ(state_at(0)->select_info, -1);
    pr_close(other);
    pr_install_env(env);
}

TEST_F(Clip, ASuffixedNameThatExistsRefusesThePaste) {
    a->select_info = -2;
    pr_selected_copy();
    obj_attr_set_str(c->attr_obj, "name", 0, "st_0_b");
    drv::answer_prompt("_b");
    EXPECT_EQ(paste(0, 300), "State name (st_0_b) already exists. | Operation canceled.");
    EXPECT_EQ(m()->states->count, 3);
}

TEST_F(Clip, APasteOntoAStateIsRefusedAndTheClipboardKeepsItsPlace) {
    a->select_info = -2;
    pr_selected_copy();
    drv::answer_prompt("_x");
    EXPECT_EQ(paste(200, 10),
              "One or more selected locations already occupied. | Operation canceled.");
    EXPECT_EQ(m()->states->count, 3);
    EXPECT_EQ(static_cast<PrT_State *>(PrI_Clipboard.states->items[0])->x, 300);
}

TEST_F(Clip, ALaterAnnotationCopyElsewhereOvertakesTheClipboard) {
    a->select_info = -2;
    pr_selected_copy();
    /* Another editor copies an annotation afterwards. */
    AnnotT_Clipboard *shared = Annot_Clipboard_Get_Global();
    Annot_Clipboard_Reset(shared);
    shared->time = PrI_Clipboard.time + 1;
    AnnotT_Obj *note = annot_obj_create(0, 0);
    ASSERT_NE(note, nullptr);
    obj_attr_set_str(note->objptr, "name", 0, "elsewhere");
    Annot_Clipboard_Obj_Add(shared, note);
    EXPECT_EQ(paste(0, 300), "1 object(s) copied from clipboard.");
    EXPECT_EQ(m()->states->count, 3);
    EXPECT_EQ(m()->annotations->count, 1);
}

TEST_F(Clip, AnEmptyClipboardIsSaid) {
    pr_selected_paste();
    EXPECT_EQ(last_message(), "No objects in clipboard.");
}

} // namespace

/* The last id of each counter is given; a model without one left refuses
** the new state, transition or paste with that reason alone, and what it
** holds then, the last ids included, reads back. */
TEST_F(Clip, AModelOutOfIdsRefusesEachNewObjectWithTheReasonAlone) {
    std::vector<tk::Ids_Case> cases = {
        {"state", &m()->next_state_id, {INT_MAX - 1, INT_MAX},
         [&] { return place(100 + 100 * m()->states->count, 300) != nullptr; }},
        {"transition", &m()->next_transition_id, {INT_MAX - 1, INT_MAX},
         [&] { return connect({{100, 100}, {200, 150}, {300, 100}}) != nullptr; }},
        /* After the state case has given the last state id. */
        {"paste", &m()->next_state_id, {INT_MAX}, [&] {
             int before = m()->states->count;
             a->select_info = -2;
             pr_selected_copy();
             drv::answer_prompt("_b");
             paste(0, 400);
             return m()->states->count == before + 1;
         }}};
    EXPECT_EQ(tk::ids_run_out_faults(cases), "");
    snprintf(m()->name, sizeof m()->name, "%s", "out_of_ids");
    ASSERT_EQ(pr_model_write_file(m()), 1);
    PrT_Model *r = pr_model_create();
    EXPECT_EQ(pr_model_read_file(r, "out_of_ids", 0, 0), 1) << tk::errors_text();
    EXPECT_EQ(r->next_state_id, INT_MAX);
    EXPECT_EQ(r->next_transition_id, INT_MAX);
    pr_model_destroy(r);
}
