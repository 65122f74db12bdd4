// Tests of connection creation: end rules, port indexes, free stream ports,
// the loop-back rule and what a refused or abandoned connection leaves.
#include "nd_fixture.h"

namespace {
using namespace nd_fixture;

using Conns = Node;

// The index is the module kind. The first test uses the same k for the tool, the module's place
// and its character in a rule string, so an entry moved here makes the strings describe the wrong
// kinds.
void (*const kTools[NDC_MODULE_KIND_COUNT])(void) = {
    nd_create_processor, nd_create_queue, nd_create_igen,    nd_create_cgen,
    nd_create_pttx,      nd_create_ptrx,  nd_create_butx,    nd_create_burx,
    nd_create_ratx,      nd_create_rarx,  nd_create_antenna, nd_create_esys};

// Modules are placed in kind order on an empty model, so module k also gets id k. That is why
// src_module_id can be set to a kind number further down, such as 8 for the radio transmitter or
// 10 for the antenna.
TEST_F(Conns, EndRulesOfEachConnectionType) {
    /* One module of each kind, kind k at (100 + 100 k, 100). */
    for (int k = 0; k < NDC_MODULE_KIND_COUNT; k++)
        ASSERT_NE(place(kTools[k], 100 + 100 * k, 100), nullptr);
    auto at = [](int k) { return HuxT_Point{static_cast<short>(100 + 100 * k), 100}; };
    // Character k of a string is the verdict for kind k. The stream source string "111101011111"
    // has its zeros at 4 and 6, so nd_create_pttx and nd_create_butx modules cannot start a
    // stream. The destination strings hold for a processor as the source, because the verdict at
    // that end depends on where the connection starts.
    struct Rule {
        HuxT_Path_Valid_Proc src, dest;
        const char *allowed_src, *allowed_dest; /* per kind: 1 accepted, 0 refused */
    } rules[] = {
        {nd_stream_src_valid, nd_stream_dest_valid, "111101011111", "110010101001"},
        {nd_stat_src_valid, nd_stat_dest_valid, "111111111101", "110000000001"},
        {nd_assoc_src_valid, nd_assoc_dest_valid, "000011110000", "000000000000"},
    };
    for (auto &r : rules) {
        // The validators take just a point and read the connection through NdI_Current_Conn_Ptr.
        // This c lives for one pass of the loop, so the pointer is set anew in the next one.
        NdT_Connection c = {};
        NdI_Current_Conn_Ptr = &c;
        for (int k = 0; k < NDC_MODULE_KIND_COUNT; k++) {
            HuxT_Point p = at(k);
            EXPECT_EQ(r.src(&p), r.allowed_src[k] == '1' ? 1 : -1) << "source kind " << k;
        }
        c.src_module_id = 0; /* from a processor */
        for (int k = 0; k < NDC_MODULE_KIND_COUNT; k++) {
            HuxT_Point p = at(k);
            EXPECT_EQ(r.dest(&p), r.allowed_dest[k] == '1' ? 1 : -1) << "destination kind " << k;
        }
        // No module lies at y = 500. The verdict is then 0, distinct from the -1 given for a
        // module that is found but refused.
        HuxT_Point empty = {100, 500};
        EXPECT_EQ(r.src(&empty), 0);
        EXPECT_EQ(r.dest(&empty), 0);
    }
    /* Radio transmitter feeds only antennas, antennas only radio receivers. */
    NdT_Connection c = {};
    NdI_Current_Conn_Ptr = &c;
    c.src_module_id = 8;
    // From a processor, kind 0 was accepted and kind 10 refused; with a radio transmitter as the
    // source both verdicts turn around.
    for (int k : {0, 9, 10}) {
        HuxT_Point p = at(k);
        EXPECT_EQ(nd_stream_dest_valid(&p), k == 10 ? 1 : -1) << k;
    }
    c.src_module_id = 10;
    // Kind 9 has '0' in the processor's destination string, yet an antenna may feed it.
    for (int k : {0, 9}) {
        HuxT_Point p = at(k);
        EXPECT_EQ(nd_stream_dest_valid(&p), k == 9 ? 1 : -1) << k;
    }
    /* Associations pair a transmitter with the receiver of its family. */
    c.src_module_id = 4;
    // Kind 7 can be in an association too, but not with kind 4: the pairing decides, not the mere
    // ability to associate.
    for (int k : {5, 7}) {
        HuxT_Point p = at(k);
        EXPECT_EQ(nd_assoc_dest_valid(&p), k == 5 ? 1 : -1) << k;
    }
    // The same rule holds when the connection is drawn from the receiver to the transmitter.
    c.src_module_id = 7;
    HuxT_Point butx = at(6);
    EXPECT_EQ(nd_assoc_dest_valid(&butx), 1);
    // c is about to go out of scope, and a pointer left at it would dangle into TearDown and later
    // tests.
    NdI_Current_Conn_Ptr = nullptr;
}

TEST_F(Conns, SingleOutputsAndSingleInputsAreRefusedOnceTaken) {
    /* Modules with a single port 0 at one end: a second stream is refused
    ** at that end; once the first is deleted the module is accepted again
    ** and the new stream takes port 0 there. */
    struct Case {
        void (*src_tool)(void), (*dest_tool)(void);
        bool single_source; /* else the destination's port is the single one */
        const char *what;
    } cases[] = {
        {nd_create_igen, nd_create_processor, true, "ideal generator"},
        {nd_create_cgen, nd_create_processor, true, "clocked generator"},
        {nd_create_ratx, nd_create_antenna, true, "radio transmitter"},
        {nd_create_antenna, nd_create_rarx, false, "radio receiver"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the model, so the modules of the next case find the same two points free and are
        // numbered from 0 again.
        nd_init_env();
        NdT_Connection *first = joined(c.src_tool, c.dest_tool, nd_stream_create);
        ASSERT_NE(first, nullptr);
        // Zeroed, so src_module_id is 0, the module that joined() placed first. The destination
        // check in the radio receiver case relies on this to have the antenna as its source.
        NdT_Connection probe = {};
        NdI_Current_Conn_Ptr = &probe;
        HuxT_Point src = {100, 100}, dest = {300, 100};
        if (c.single_source) {
            EXPECT_EQ(nd_stream_src_valid(&src), -1);
        } else {
            EXPECT_EQ(nd_stream_src_valid(&src), 1); /* the antenna may feed more */
            EXPECT_EQ(nd_stream_dest_valid(&dest), -1);
        }
        // The drawing tool keeps its own connection behind this pointer, so the stack probe is
        // withdrawn before connect() runs.
        NdI_Current_Conn_Ptr = nullptr;
        // The model's list and the port index both know the connection, so it leaves both before
        // it is freed. Without the index step port 0 would still count as taken.
        Kel_Ll_Delete_Element(m()->connections, first);
        nd_index_conn_removed(m(), first);
        nd_connection_dealloc(first);
        NdT_Connection *again = connect(nd_stream_create, {{100, 100}, {300, 100}});
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(attr(again->attr_obj, c.single_source ? "src stream" : "dest stream"), "0");
    }
}

TEST_F(Conns, NewStreamsFillPortGapsLowestFirst) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 300, 100);
    ASSERT_TRUE(p && q);
    std::vector<NdT_Connection *> made;
    // Parallel streams between the same two modules are allowed and take source ports 0 to 3 in
    // turn.
    for (int i = 0; i < 4; i++) made.push_back(connect(nd_stream_create, {{100, 100}, {300, 100}}));
    for (auto *c : made) ASSERT_NE(c, nullptr);
    EXPECT_EQ(attr(made[3]->attr_obj, "src stream"), "3");
    /* Ports 0, 1, 3 in use: the next takes 2, the one after 4. */
    Kel_Ll_Delete_Element(m()->connections, made[2]);
    nd_index_conn_removed(m(), made[2]);
    nd_connection_dealloc(made[2]);
    int index = -1;
    // The 0 selects the source end, as the "src stream" values around it show. With 0, 1 and 3 in
    // use the search stops at 2.
    nd_stream_first_available(p->id, 0, &index);
    EXPECT_EQ(index, 2);
    NdT_Connection *c2 = connect(nd_stream_create, {{100, 100}, {300, 100}});
    NdT_Connection *c4 = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_TRUE(c2 && c4);
    EXPECT_EQ(attr(c2->attr_obj, "src stream"), "2");
    EXPECT_EQ(attr(c4->attr_obj, "src stream"), "4");
    // Names do not fill gaps as ports do: strm_2 was deleted, yet c2 and c4 carry on after strm_3,
    // which makes c4 strm_5.
    EXPECT_EQ(name(c4), "strm_5");
    /* An edited port is reported and the index follows it. */
    obj_attr_set_str(c4->attr_obj, "src stream", 0, "9");
    // Writing the attribute does not reach the index by itself, hence this call. The source ports
    // in use are then 0, 1, 2, 3 and 9.
    nd_index_conn_update(m(), c4);
    int last = -1;
    nd_stream_last_occupied(p->id, 0, &last);
    EXPECT_EQ(last, 9);
    // The update must also release the port c4 held before, so 4 is free again.
    EXPECT_EQ(nd_stream_available(p->id, 0, 4), 1);
}

TEST_F(Conns, FreeStreamPortsListSkipsTheTakenOnes) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 300, 100);
    ASSERT_TRUE(p && q);
    NdT_Connection *a = connect(nd_stream_create, {{100, 100}, {300, 100}});
    NdT_Connection *b = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_TRUE(a && b);
    // b was given port 1; moving it to 2 opens a gap below the last port in use.
    obj_attr_set_str(b->attr_obj, "src stream", 0, "2");
    nd_index_conn_update(m(), b);
    KelT_Textlist *list = Kel_Textlist_Create();
    nd_stream_list_build(p->id, 0, list, 8);
    std::vector<std::string> got;
    for (int i = 0; i < Kel_Textlist_Count(list); i++)
        got.push_back(Kel_Textlist_Line_Get(list, i));
    // The 8 passed above is not the length of the list. The gap at 1 comes first, then the eight
    // ports after the last taken one, 3 to 10, which makes nine lines.
    std::vector<std::string> want = {"src stream [1]"};
    for (int i = 3; i <= 10; i++) want.push_back("src stream [" + std::to_string(i) + "]");
    EXPECT_EQ(got, want);
    Kel_Textlist_Destroy(list);
}

TEST_F(Conns, StatisticWiresTakeTheLowestFreeInputStatistic) {
    NdT_Module *g = place(nd_create_igen, 100, 100);
    NdT_Module *p = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(g && p);
    NdT_Connection *w0 = connect(nd_statwire_create, {{100, 100}, {300, 100}});
    NdT_Connection *w1 = connect(nd_statwire_create, {{100, 100}, {200, 200}, {300, 100}});
    ASSERT_TRUE(w0 && w1);
    EXPECT_EQ(attr(w0->attr_obj, "dest stat"), "instat [0]");
    EXPECT_EQ(attr(w1->attr_obj, "dest stat"), "instat [1]");
    // The source statistic is preset to the first entry in the table row of the source module's
    // kind.
    EXPECT_EQ(attr(w0->attr_obj, "src stat"), NdI_Module_Stat_Table[NdC_Module_Igen][0]);
    EXPECT_EQ(name(w1), "stat_1");
}

TEST_F(Conns, LoopBackNeedsAnIntermediatePointAndARefusalLeavesNothing) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    // Drawing changes the input state stack, so its depth is noted before the tool starts. An
    // equal depth afterwards shows that the refusal, and later the abort, unwound what the tool
    // had pushed.
    int depth = Hux_State_Depth();
    nd_stream_create();
    // The first click picks the processor as the source and the second picks it again as the
    // destination, which gives a loop of two points with no bend.
    drv::path_click(100, 100);
    drv::path_click(100, 100);
    EXPECT_EQ(
        last_message(),
        "Loop-back connections must have at least | one intermediate point. Operation canceled.");
    EXPECT_EQ(m()->connections->count, 0);
    EXPECT_EQ(NdI_Current_Conn_Ptr, nullptr); /* freed, not left dangling */
    EXPECT_EQ(Hux_State_Depth(), depth);
    /* An abandoned path leaves nothing either. */
    nd_stream_create();
    drv::path_click(100, 100);
    drv::path_abort();
    EXPECT_EQ(NdI_Current_Conn_Ptr, nullptr);
    EXPECT_EQ(Hux_State_Depth(), depth);
    EXPECT_EQ(m()->connections->count, 0);
    /* With one intermediate point it is accepted. */
    NdT_Connection *loop = connect(nd_stream_create, {{100, 100}, {100, 300}, {100, 100}});
    ASSERT_NE(loop, nullptr);
    // Both ends count as points, so one bend gives 3.
    EXPECT_EQ(Hux_Path_Point_Count(&loop->path), 3);
    // Halfway down the segment from (100, 100) to (100, 300), away from the module, so the hit
    // comes from the path itself.
    HuxT_Point mid = {100, 200};
    EXPECT_EQ(nd_connection_find(m(), &mid), loop);
}

} // namespace

namespace {
using namespace nd_fixture;

using Wires = Node;

TEST_F(Wires, TransmitterWiresNameTheChannelUnlessItCarriesNoValueHere) {
    NdT_Connection *w = joined(nd_create_pttx, nd_create_processor, nd_statwire_create);
    ASSERT_NE(w, nullptr);
    // joined() places the source first, so the transmitter is item 0.
    NdT_Module *tx = module_at(0);
    EXPECT_EQ(attr(w->attr_obj, "submodule"), "channel [0]");
    EXPECT_EQ(attr(w->attr_obj, "src stat"), NdI_Submod_Stat_Table[NdC_Module_Pttx][0]);
    ObjT_Attr *channel = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(tx->attr_obj, "channel", &channel), 1);
    channel->value.flags |= 1; /* the compound carries no value at this module */
    NdT_Connection *none = connect(nd_statwire_create, {{100, 100}, {200, 200}, {300, 100}});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(attr(none->attr_obj, "submodule"), "NONE");
    EXPECT_EQ(attr(none->attr_obj, "src stat"), "NONE");
    // The lack of a channel value touches the source side alone. w still holds instat [0], so this
    // wire gets the next one.
    EXPECT_EQ(attr(none->attr_obj, "dest stat"), "instat [1]");
}

TEST_F(Wires, AssociationsAreListedWithBothEndsAndAnAssociatedModuleIsRefused) {
    NdT_Module *tx = place(nd_create_pttx, 100, 100);
    NdT_Module *rx = place(nd_create_ptrx, 300, 100);
    NdT_Module *rx2 = place(nd_create_ptrx, 500, 100);
    ASSERT_TRUE(tx && rx && rx2);
    ASSERT_NE(connect(nd_assoc_create, {{100, 100}, {300, 100}}), nullptr);
    /* The transmitter is associated now: refused as either end. */
    EXPECT_EQ(connect(nd_assoc_create, {{100, 100}, {500, 100}}), nullptr);
    // Ends whatever the refused drawing left pending, so that the next click reaches the
    // connectivity command.
    drv::path_abort();
    nd_module_connectivity();
    drv::click(300, 100);
    // The clicked receiver is listed first, although the association was drawn from the
    // transmitter.
    EXPECT_EQ(drv::menu_entries(), std::vector<std::string>{"assoc     :  pr_0 <--> pt_0"});
}

} // namespace
