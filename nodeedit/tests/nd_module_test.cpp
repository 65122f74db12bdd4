// Tests of module placement, default names, position tests, the module hit
// test and the connectivity menu.
#include "nd_fixture.h"

namespace {
using namespace nd_fixture;

using Modules = Node;

// Places modules through the creation tools and checks the names they get, the positions refused
// to them, and what the hit test and the connectivity menu find. Later tests follow the name and
// port indexes through new objects and through edits made behind the editor's back, and then run
// the id counters to their end. The tests work on the current model, reached through m(), and find
// modules by the coordinates they were placed at, so positions lie well apart except where overlap
// is the subject.
TEST_F(Modules, FirstModuleOfEachKindTakesIndexZero) {
    struct {
        void (*tool)(void);
        const char *name;
    } cases[] = {{nd_create_processor, "p_0"}, {nd_create_queue, "q_0"},   {nd_create_igen, "g_0"},
                 {nd_create_cgen, "c_0"},      {nd_create_pttx, "pt_0"},   {nd_create_ptrx, "pr_0"},
                 {nd_create_butx, "bt_0"},     {nd_create_burx, "br_0"},   {nd_create_ratx, "rt_0"},
                 {nd_create_rarx, "rr_0"},     {nd_create_antenna, "a_0"}, {nd_create_esys, "e_0"}};
    int x = 100;
    for (auto &c : cases) {
        NdT_Module *mod = place(c.tool, x, 100);
        ASSERT_NE(mod, nullptr) << c.name;
        EXPECT_EQ(name(mod), c.name);
        EXPECT_NE(mod->icon, nullptr);
        EXPECT_EQ(mod->pos.x, x);
        x += 100;
    }
    // Placing a module marks the model as changed, and each finished tool has to take its
    // interaction state off the stack again.
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// The new index is the larger of the number of modules of that kind and the highest index in use
// plus one. Three processors with highest index 1 give 3; two with highest index 5 give 6. A queue
// named "p_7" counts too, since names are shared by all kinds, and gives 8.
TEST_F(Modules, IndexesRunPastTheCountAndTheHighestIndexInUse) {
    struct {
        std::vector<std::pair<int, const char *>> existing; /* kind, renamed to */
        int kind;
        const char *expected;
    } cases[] = {
        {{{0, "p_0"}, {0, "p_1"}, {0, "cpu"}}, 0, "p_3"},
        {{{0, "p_0"}, {0, "p_5"}}, 0, "p_6"},
        {{{1, "p_7"}}, 0, "p_8"},
        {{{0, "p_03"}}, 0, "p_1"}, /* p_03 is not index 3 */
    };
    // The kind numbers in the cases index this array, so the order matters: 0 is the processor, 1
    // the queue.
    void (*tools[])(void) = {nd_create_processor, nd_create_queue};
    for (auto &c : cases) {
        // Empties the model between cases, as modules left from an earlier case would raise both
        // the count and the highest index.
        nd_model_clear_confirm();
        int x = 100;
        for (auto [kind, renamed] : c.existing) {
            NdT_Module *mod = place(tools[kind], x, 100);
            ASSERT_NE(mod, nullptr);
            obj_attr_set_str(mod->attr_obj, "name", 0, renamed);
            nd_index_module_update(m(), mod); /* a rename is reported */
            x += 100;
        }
        NdT_Module *mod = place(tools[c.kind], x, 100);
        ASSERT_NE(mod, nullptr);
        EXPECT_EQ(name(mod), c.expected);
    }
}

TEST_F(Modules, ANameTakenByAConnectionIsSkipped) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 300, 100);
    NdT_Connection *c = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_TRUE(p && q && c);
    // One queue exists with index 0, so "q_1" would be next; the stream now holds it, and the new
    // queue has to go on to "q_2".
    obj_attr_set_str(c->attr_obj, "name", 0, "q_1");
    nd_index_conn_update(m(), c);
    EXPECT_EQ(nd_object_name_exists("q_1"), 1);
    EXPECT_EQ(nd_module_name_exists("q_1"), 0);
    EXPECT_EQ(nd_connection_name_exists("q_1"), 1);
    NdT_Module *q2 = place(nd_create_queue, 500, 100);
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(name(q2), "q_2");
}

TEST_F(Modules, AnOccupiedPositionAsksAgainAndCreatesNothing) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    // Read before the tool starts, so the equal depth at the end shows that neither the refusal
    // nor the retry left a state behind.
    int depth = Hux_State_Depth();
    nd_create_queue();
    drv::click(105, 110); /* inside p_0's icon */
    EXPECT_EQ(last_message(), "The selected position is occupied | Please select a new location.");
    EXPECT_EQ(m()->modules->count, 1);
    EXPECT_EQ(drv::input_kind(), "rect"); /* the prompt is armed again */
    // The tool is not called again: this click answers the prompt that the refusal left armed.
    drv::click(300, 100);
    ASSERT_EQ(m()->modules->count, 2);
    EXPECT_EQ(name(static_cast<NdT_Module *>(m()->modules->items[1])), "q_0");
    EXPECT_EQ(Hux_State_Depth(), depth);
}

TEST_F(Modules, CreateModeOffersTheNextLocation) {
    Hux_Create_Mode_Set(1);
    nd_create_processor();
    drv::click(100, 100);
    // In create mode one call of the tool serves several placements, so the second click alone
    // makes a module and the prompt is still armed after it.
    drv::click(200, 100);
    EXPECT_EQ(m()->modules->count, 2);
    EXPECT_EQ(drv::input_kind(), "rect");
}

TEST_F(Modules, PositionTestsAndHitTest) {
    NdT_Module *a = place(nd_create_processor, 100, 100);
    NdT_Module *b = place(nd_create_queue, 120, 100); /* overlaps a at x 104..116 */
    ASSERT_TRUE(a && b);
    // The edge point is 16 away from a's centre in both directions, so it shows that the border
    // itself counts as occupied.
    HuxT_Point both = {110, 100}, edge = {116, 84}, off = {400, 400};
    EXPECT_EQ(nd_module_find(m(), &both), a); /* the earlier in the list */
    EXPECT_EQ(nd_module_find(m(), &off), nullptr);
    EXPECT_EQ(nd_module_pos_occupied(&edge), 1);
    nd_module_set_selection(a, -2);
    // This point lies left of b, which begins at x 104, so only a covers it. With a selected, the
    // test that passes over selected modules finds the place free.
    HuxT_Point inside_a = {90, 100};
    EXPECT_EQ(nd_module_pos_occupied(&inside_a), 1);
    EXPECT_EQ(nd_module_unsel_pos_occupied(&inside_a), 0);
    /* A module without an icon occupies the 32 x 32 box, and is never found. */
    b->icon = nullptr;
    // 15 away from b's centre in both directions, so inside the 32 x 32 box, and beyond a, which
    // ends at x 116.
    HuxT_Point near_b = {135, 115};
    EXPECT_EQ(nd_module_pos_occupied(&near_b), 1);
    EXPECT_EQ(nd_module_unsel_pos_occupied(&near_b), 1);
    EXPECT_EQ(nd_module_find(m(), &near_b), nullptr);
}

TEST_F(Modules, ConnectivityMenuListsStreamsWiresAndAssociations) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 300, 100);
    ASSERT_TRUE(p && q);
    ASSERT_NE(connect(nd_stream_create, {{100, 100}, {300, 100}}), nullptr);
    ASSERT_NE(connect(nd_stream_create, {{300, 100}, {200, 300}, {100, 100}}), nullptr);
    // The loop is both an outgoing and an incoming stream of p_0, yet the menu lists it once. It
    // takes port 1 on both sides, because the two streams before it hold p_0's source port 0 and
    // destination port 0.
    ASSERT_NE(connect(nd_stream_create, {{100, 100}, {100, 300}, {100, 100}}), nullptr);
    ASSERT_NE(connect(nd_statwire_create, {{300, 100}, {300, 300}, {100, 100}}), nullptr);
    nd_module_connectivity();
    drv::click(100, 100);
    std::vector<std::string> expected = {
        "stream    :  p_0 [0] -> q_0 [0]",
        "stream    :  p_0 [1] -> p_0 [1]",
        "stream    :  q_0 [0] -> p_0 [0]",
        "statwire  :  q_0 [queue size (packets)] -> p_0 [instat [0]]",
    };
    EXPECT_EQ(drv::menu_entries(), expected);
    drv::close_menu();
    drv::reset();
    // The environment is installed again after the driver's reset, before another tool is started.
    nd_install_env(env);
    nd_module_connectivity();
    drv::click(700, 700);
    EXPECT_EQ(last_message(), "No module at selected location. | Operation canceled.");
}

} // namespace

namespace {
using namespace nd_fixture;

using Indexes = Node;

TEST_F(Indexes, NewObjectsDoNotRebuildAndForeignEditsAreSeen) {
    ASSERT_NE(place(nd_create_processor, 50, 50), nullptr);
    // Read after the first module is placed, so work done for that one is not counted.
    const int before = nd_index_rebuild_count();
    for (int i = 1; i <= 40; i++) {
        // Lays the modules out in rows of ten, 60 apart, so that no two icons overlap: i = 13 goes
        // to (230, 110). Each is then joined to the one before it.
        ASSERT_NE(place(i % 2 ? nd_create_queue : nd_create_processor, 50 + 60 * (i % 10),
                        50 + 60 * (i / 10)),
                  nullptr);
        ASSERT_NE(connect(nd_stream_create, {{50 + 60 * ((i - 1) % 10), 50 + 60 * ((i - 1) / 10)},
                                             {50 + 60 * (i % 10), 50 + 60 * (i / 10)}}),
                  nullptr)
            << i;
    }
    EXPECT_EQ(nd_index_rebuild_count(), before); /* followed, never rebuilt */
    /* A rename and a port edit made as an attribute dialog makes them,
    ** without telling the editor. */
    NdT_Module *q = module_at(1);
    obj_attr_set_str(q->attr_obj, "name", 0, "q_77");
    auto *s = static_cast<NdT_Connection *>(m()->connections->items[0]);
    obj_attr_set_str(s->attr_obj, "src stream", 0, "5");
    EXPECT_EQ(nd_module_name_exists("q_77"), 1);
    EXPECT_EQ(nd_module_name_exists("q_0"), 0);
    int last = -1;
    // Asks for the highest port in use at the stream's source, which must already be the 5 written
    // straight into the attribute.
    nd_stream_last_occupied(s->src_module_id, 0, &last);
    EXPECT_EQ(last, 5);
    NdT_Module *q2 = place(nd_create_queue, 50, 400);
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(name(q2), "q_78");
    // Both edits were made before the first lookup, so one rebuild covers them, and the lookups
    // and the new queue after it add none.
    EXPECT_EQ(nd_index_rebuild_count(), before + 1);
}

} // namespace

/* The last id of each counter is given; a model without one left refuses
** the new module, connection or paste with that reason alone (no word of
** memory) and keeps what it had. */
TEST_F(Modules, AModelOutOfIdsRefusesEachNewObjectWithTheReasonAlone) {
    NdT_Module *a = place(nd_create_queue, 100, 100);
    NdT_Module *b = place(nd_create_queue, 300, 100);
    ASSERT_TRUE(a && b);
    /* The paste comes after the module case has given the last module id. */
    std::vector<tk::Ids_Case> cases = {
        {"module", &m()->next_module_id, {INT_MAX - 1, INT_MAX},
         [&] { return place(nd_create_processor, 100, 300 + m()->modules->count * 60) != nullptr; }},
        {"connection", &m()->next_connection_id, {INT_MAX - 1, INT_MAX},
         [&] { return connect(nd_stream_create, {{100, 100}, {300, 100}}) != nullptr; }},
        {"paste", &m()->next_module_id, {INT_MAX}, [&] {
             // Selects a alone, whatever the earlier cases added, so a successful paste adds
             // exactly one module. The count goes into the prompt's answer, so the suffix differs
             // whenever the model has grown.
             int before = m()->modules->count;
             for (int i = 0; i < before; i++) sel(module_at(i), module_at(i) == a);
             nd_selected_copy();
             drv::answer_prompt("_" + std::to_string(before));
             nd_selected_paste();
             drv::drag(500, 0);
             return m()->modules->count == before + 1;
         }}};
    // The helper returns the faults as text, so an empty string means every case behaved.
    EXPECT_EQ(tk::ids_run_out_faults(cases), "");
    /* What the model holds now, the last ids included, reads back. */
    snprintf(m()->name, sizeof m()->name, "%s", "out_of_ids");
    ASSERT_EQ(nd_model_write_file(m()), 1);
    NdT_Model *r = nd_model_create();
    EXPECT_EQ(nd_model_read_file(r, "out_of_ids", 0), 1) << tk::errors_text();
    // The counters come back at INT_MAX and have not wrapped round to a negative number.
    EXPECT_EQ(r->next_module_id, INT_MAX);
    EXPECT_EQ(r->next_connection_id, INT_MAX);
    nd_model_destroy(r);
}
