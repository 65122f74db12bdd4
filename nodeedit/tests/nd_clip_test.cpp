// Tests of Copy, Cut and Paste (which connections go along, the stale
// clipboard, the naming suffix, fresh ids) and of moving the selection
// (refused drops, how connections follow).
#include <set>

#include "nd_fixture.h"

namespace {
using namespace nd_fixture;

// Runs the clipboard and move commands on small models built by simulated clicks, then checks
// counts, positions, names and the last message shown. Node objects and annotations sit in two
// separate global clipboards, so both are emptied around each test. Most tests build the same
// chain of three processors and two streams, select part of it, and run a command. A paste takes
// effect at the drag that follows it, so any prompt answer has to be set before that drag. Move
// inherits all of this and adds a press and drag in one step.
struct Clip : Node {
    NdT_Module *a = nullptr, *b = nullptr, *c = nullptr;
    NdT_Connection *ab = nullptr, *bc = nullptr;

    void SetUp() override {
        Node::SetUp();
        nd_clipboard_reset(&NdI_Clipboard);
        Annot_Clipboard_Reset(Annot_Clipboard_Get_Global());
    }
    void TearDown() override {
        nd_clipboard_reset(&NdI_Clipboard);
        Annot_Clipboard_Reset(Annot_Clipboard_Get_Global());
        Node::TearDown();
    }
    /* Processors A, B and C in a row, streams A->B and B->C. */
    void chain() {
        // The streams are drawn from and to these same coordinates, so a changed position here
        // must be changed in both connect calls too.
        a = place(nd_create_processor, 100, 100);
        b = place(nd_create_processor, 300, 100);
        c = place(nd_create_processor, 500, 100);
        ASSERT_TRUE(a && b && c);
        ab = connect(nd_stream_create, {{100, 100}, {300, 100}});
        bc = connect(nd_stream_create, {{300, 100}, {500, 100}});
        ASSERT_TRUE(ab && bc);
    }
    static NdT_Module *held_module(int n) {
        return static_cast<NdT_Module *>(NdI_Clipboard.modules->items[n]);
    }
    // Returns a copy, which lets a test keep the point from before a drag and compare it with the
    // path afterwards.
    static HuxT_Point point(NdT_Connection *conn, int n) { return *Hux_Path_Point_N(&conn->path, n); }
};

TEST_F(Clip, CopyAndCutTakeConnectionsWithBothEndsAndCutDeletesTheRest) {
    // The held counts are what the clipboard should contain, the left counts what the model should
    // keep. B->C is never held because C is not selected, yet a cut removes it with B: of two
    // streams none is left, even where A->B was not selected.
    struct Case {
        const char *what;
        void (*command)(void);
        bool select_ab;
        int held_modules, held_conns, left_modules, left_conns;
    } cases[] = {
        {"copy", nd_selected_copy, true, 2, 1, 3, 2},
        {"cut", nd_selected_cut, true, 2, 1, 1, 0},
        {"copy without the stream", nd_selected_copy, false, 2, 0, 3, 2},
        {"cut without the stream", nd_selected_cut, false, 2, 0, 1, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Rebuilds the fixture for each case, since a cut would otherwise leave the next case
        // short of modules and a copy would leave its clipboard behind.
        TearDown();
        SetUp();
        chain();
        sel(a);
        sel(b);
        if (k.select_ab) sel(ab);
        k.command();
        char expected[64];
        // The message counts modules and connections together: two modules and one stream give "3
        // object(s)", without the stream "2 object(s)".
        snprintf(expected, sizeof expected, "%d object(s) copied into clipboard.",
                 k.held_modules + k.held_conns);
        EXPECT_EQ(last_message(), expected);
        EXPECT_EQ(NdI_Clipboard.modules->count, k.held_modules);
        EXPECT_EQ(NdI_Clipboard.connections->count, k.held_conns);
        EXPECT_EQ(m()->modules->count, k.left_modules);
        EXPECT_EQ(m()->connections->count, k.left_conns);
    }
    /* What a cut leaves is C alone, and the model is changed. */
    EXPECT_EQ(name(module_at(0)), "p_2");
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Clip, ASelectedStreamWithoutItsDestinationIsNotCopiedAndIsCutAway) {
    chain();
    sel(a);
    sel(ab);
    nd_selected_copy();
    EXPECT_EQ(NdI_Clipboard.connections->count, 0);
    EXPECT_EQ(m()->connections->count, 2);
    nd_selected_cut();
    // A->B is not held because B was not selected, but it goes from the model with its source A,
    // which takes the count from 2 to 1.
    EXPECT_EQ(NdI_Clipboard.connections->count, 0);
    EXPECT_EQ(m()->connections->count, 1); /* B->C stays: both its modules do */
    EXPECT_EQ(m()->connections->items[0], bc);
}

TEST_F(Clip, ACutForgetsThePressThatNamedWhatWent) {
    chain();
    press(100, 100); /* selects A: the press names it */
    nd_selected_cut();
    sel(c);
    nd_selected_copy(); /* the clipboard's reset frees the cut A */
    // nd_dbl_left takes no arguments, so the pointer position is put in the global beforehand, at
    // the spot where A used to be.
    Hux_Point = HuxT_Point{100, 100};
    nd_dbl_left(); /* undoing the press touches nothing that went */
    EXPECT_EQ(NdI_Select_State_Ptr->module, nullptr);
    EXPECT_EQ(NdI_Select_State_Ptr->kind, -1);
}

TEST_F(Clip, NothingSelectedKeepsTheClipboard) {
    chain();
    sel(a);
    nd_selected_copy();
    // Clears the selection after the copy; the refused cut must then leave both the held A and the
    // model's three modules alone.
    sel(a, false);
    nd_selected_cut();
    EXPECT_EQ(last_message(), "No objects are selected. | Operation canceled.");
    EXPECT_EQ(NdI_Clipboard.modules->count, 1);
    EXPECT_EQ(m()->modules->count, 3);
}

TEST_F(Clip, PasteInTheSameModelAsksForASuffixAndRefusesATakenName) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    sel(p);
    nd_selected_copy();
    // Set before the paste because the question comes up while the drop is handled, and it must
    // find its answer waiting.
    drv::answer_prompt("_b");
    nd_selected_paste();
    ASSERT_TRUE(drv::drag(0, 200));
    auto q = drv::questions();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.back().text, "naming suffix>");
    ASSERT_EQ(m()->modules->count, 2);
    // The suffix is added to the old name: p_0 and "_b" give p_0_b.
    EXPECT_EQ(name(module_at(1)), "p_0_b");
    EXPECT_EQ(module_at(1)->select_info, -2); /* the pasted objects are the selection */
    EXPECT_EQ(p->select_info, -1);
    // The copy was taken at y 100 and dragged by 200, hence 300.
    EXPECT_EQ(module_at(1)->pos.y, 300);
    EXPECT_EQ(last_message(), "1 object(s) copied from clipboard.");

    // The same suffix gives p_0_b again, which the first paste has already used. The whole paste
    // is refused, and a depth of 0 shows that no input state is left on the stack.
    drv::answer_prompt("_b");
    nd_selected_paste();
    ASSERT_TRUE(drv::drag(0, 200));
    EXPECT_EQ(last_message(), "Object name (p_0_b) already exists. | Operation canceled.");
    EXPECT_EQ(m()->modules->count, 2);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Clip, ACancelledSuffixOrAnOccupiedPlacePastesNothing) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    sel(p);
    nd_selected_copy();
    drv::cancel_prompt();
    nd_selected_paste();
    ASSERT_TRUE(drv::drag(0, 200));
    EXPECT_EQ(m()->modules->count, 1);
    EXPECT_EQ(Hux_State_Depth(), 0); /* the prompt's state went with it */
    /* The clipboard kept the dropped place: back onto p_0 is occupied. */
    drv::answer_prompt("_c");
    nd_selected_paste();
    // The cancelled drop moved the held place from y 100 to 300, so -200 brings it back to 100,
    // where p_0 stands.
    ASSERT_TRUE(drv::drag(0, -200));
    EXPECT_EQ(last_message(),
              "One or more selected locations already occupied. | Operation canceled.");
    EXPECT_EQ(m()->modules->count, 1);
}

TEST_F(Clip, TwoPastesGiveFreshIdsAndStreamsJoinTheirOwnCopies) {
    chain();
    sel(a);
    sel(b);
    sel(ab);
    nd_selected_cut();
    ASSERT_EQ(m()->modules->count, 1);
    /* No clash after a cut: no prompt. */
    nd_selected_paste();
    ASSERT_TRUE(drv::drag(0, 200));
    EXPECT_TRUE(drv::questions().empty());
    drv::answer_prompt("_x");
    nd_selected_paste();
    // The same drag does not land on the first paste, since the clipboard starts from where that
    // one was dropped: 100, then 300, then 500.
    ASSERT_TRUE(drv::drag(0, 200));
    // C stayed and each paste adds two modules, 1 + 2 + 2. The cut took both streams and each
    // paste brings one back.
    ASSERT_EQ(m()->modules->count, 5);
    ASSERT_EQ(m()->connections->count, 2);
    std::set<int> ids;
    for (int i = 0; i < m()->modules->count; i++) ids.insert(module_at(i)->id);
    // A set drops duplicates, so a size of 5 means that no two modules share an id.
    EXPECT_EQ(ids.size(), 5u);
    for (int n = 0; n < 2; n++) {
        auto *s = static_cast<NdT_Connection *>(m()->connections->items[n]);
        // C is at index 0, the first paste at 1 and 2, the second at 3 and 4. For n = 1 the stream
        // must join 3 and 4, not the modules of the earlier copy.
        EXPECT_EQ(s->src_module_id, module_at(1 + 2 * n)->id) << n;
        EXPECT_EQ(s->dest_module_id, module_at(2 + 2 * n)->id) << n;
    }
    EXPECT_NE(static_cast<NdT_Connection *>(m()->connections->items[0])->id,
              static_cast<NdT_Connection *>(m()->connections->items[1])->id);
    EXPECT_EQ(name(module_at(3)), "p_0_x");
}

TEST_F(Clip, AfterACopyElsewhereOnlyThatCopysAnnotationsArePasted) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    sel(p);
    nd_selected_copy();
    AnnotT_Clipboard *shared = Annot_Clipboard_Get_Global();
    /* Another editor's Copy of nothing but annotations. */
    Annot_Clipboard_Reset(shared);
    // The node clipboard still holds p here, but the reset of the shared one makes it stale: the
    // paste finds nothing and empties the node clipboard as well.
    nd_selected_paste();
    EXPECT_EQ(last_message(), "No objects in clipboard.");
    EXPECT_EQ(NdI_Clipboard.modules->count, 0);

    sel(p);
    nd_selected_copy();
    Annot_Clipboard_Reset(shared);
    AnnotT_Obj *note = annot_obj_create(0, 0);
    ASSERT_NE(note, nullptr);
    obj_attr_set_str(note->objptr, "name", 0, "note");
    HuxT_Rect r = {300, 300, 40, 20};
    Annot_Rect_Coord_Hux_To_Loc(&r, note);
    ASSERT_EQ(Annot_Clipboard_Obj_Add(shared, note), 1);
    nd_selected_paste();
    ASSERT_TRUE(drv::drag(10, 10));
    // The count stays at 1 because the held p is stale and only the note is pasted.
    EXPECT_EQ(m()->modules->count, 1);
    ASSERT_EQ(m()->annotations->count, 1);
    EXPECT_EQ(attr(static_cast<AnnotT_Obj *>(m()->annotations->items[0])->objptr, "name"), "note");
    EXPECT_EQ(last_message(), "1 object(s) copied from clipboard.");
}

TEST_F(Clip, APastedAnnotationDraggedOutsideComesBackInside) {
    AnnotT_Obj *s = shape("box", 100, 100, 40, 20);
    ASSERT_NE(s, nullptr);
    Annot_Set_Selection(s, AnnotC_Selected, 1);
    nd_selected_copy();
    drv::answer_prompt("_b");
    nd_selected_paste();
    // From x and y 100 this would end at -400, outside the work area. The paste is still carried
    // out, with the shape brought back in.
    ASSERT_TRUE(drv::drag(-500, -500));
    ASSERT_EQ(m()->annotations->count, 2);
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(static_cast<AnnotT_Obj *>(m()->annotations->items[1]), &box);
    EXPECT_EQ(Annot_Obj_Place_Test(box), 1);
}

/* ------------------------------------------------------------------------
** Moving
*/
struct Move : Clip {
    /* A press on the object at (x, y) and a drag by (dx, dy). */
    void drag_from(int x, int y, int dx, int dy) {
        // The press comes first because it picks the object and starts the move that the drag then
        // carries out.
        press(x, y);
        EXPECT_TRUE(drv::drag(dx, dy));
    }
};

TEST_F(Move, ConnectionsFollowByTheirSelectionAndTheirEnds) {
    chain();
    sel(a);
    sel(b);
    sel(ab);
    // Taken before the drag, as the paths themselves are changed by it.
    HuxT_Point ab0 = point(ab, 0), ab1 = point(ab, 1), bc0 = point(bc, 0), bc1 = point(bc, 1);
    drag_from(100, 100, 0, 64);
    EXPECT_EQ(a->pos.y, 164);
    EXPECT_EQ(b->pos.y, 164);
    EXPECT_EQ(c->pos.y, 100);
    /* The selected stream between moving modules: every point. */
    EXPECT_EQ(point(ab, 0).y, ab0.y + 64);
    EXPECT_EQ(point(ab, 1).y, ab1.y + 64);
    /* The unselected stream: its end at B only. */
    EXPECT_EQ(point(bc, 0).y, bc0.y + 64);
    EXPECT_EQ(point(bc, 1).y, bc1.y);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Move, ASelectedStreamKeepsTheEndWhoseModuleStays) {
    /* The stream A->B selected with one of its modules: the end at the
    ** moving module follows the drag in both axes, the other stays. */
    struct Case {
        // The loop variable below hides the fixture's member c, so inside the loop c is the case;
        // chain() still sets the member.
        bool source_moves; /* A moves, else B */
        int dx, dy;
    } cases[] = {{true, 0, 64}, {true, 40, 64}, {true, -64, 0},
                 {false, 0, 64}, {false, 40, 64}, {false, 64, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.source_moves ? "source" : "destination") << " by "
                                        << c.dx << "," << c.dy);
        // Starts each case afresh, so that modules dragged by one case are not in the way of the
        // next chain.
        nd_init_env();
        chain();
        NdT_Module *mover = c.source_moves ? a : b;
        sel(mover);
        sel(ab);
        HuxT_Point ab0 = point(ab, 0), ab1 = point(ab, 1);
        // A copy of the position, needed because mover->pos itself changes during the drag.
        NdT_Pos from = mover->pos;
        drag_from(from.x, from.y, c.dx, c.dy);
        ASSERT_EQ(mover->pos.x, from.x + c.dx);
        ASSERT_EQ(mover->pos.y, from.y + c.dy);
        // Point 0 is the source end and point 1 the destination end, so the moving module decides
        // which of the two should follow.
        HuxT_Point moved = c.source_moves ? ab0 : ab1, kept = c.source_moves ? ab1 : ab0;
        HuxT_Point now_moved = point(ab, c.source_moves ? 0 : 1),
                   now_kept = point(ab, c.source_moves ? 1 : 0);
        EXPECT_EQ(now_moved.x, moved.x + c.dx);
        EXPECT_EQ(now_moved.y, moved.y + c.dy);
        EXPECT_EQ(now_kept.x, kept.x);
        EXPECT_EQ(now_kept.y, kept.y);
    }
}

TEST_F(Move, ADropOntoAnUnselectedModuleMovesNothing) {
    a = place(nd_create_processor, 100, 100);
    b = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(a && b);
    ab = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_NE(ab, nullptr);
    sel(a);
    sel(ab);
    HuxT_Point ab0 = point(ab, 0);
    // Set so that the check further down can tell a refused drop from one that changed the model.
    m()->saved = 1;
    drag_from(100, 100, 200, 0); /* onto B */
    EXPECT_EQ(last_message(),
              "One or more selected locations already occupied. | Operation canceled.");
    EXPECT_EQ(a->pos.x, 100);
    EXPECT_EQ(point(ab, 0).x, ab0.x);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* B moving too, A may take the place B leaves. */
    sel(b);
    // The same drag is now accepted: A goes from 100 to 300 while B goes from 300 to 500. The
    // occupied test must therefore leave out the modules that move along.
    drag_from(100, 100, 200, 0);
    EXPECT_EQ(a->pos.x, 300);
    EXPECT_EQ(b->pos.x, 500);
}

TEST_F(Move, DraggingAConnectionWithoutItsModulesIsRefused) {
    chain();
    sel(ab);
    HuxT_Point ab0 = point(ab, 0);
    // Halfway between A at 100 and B at 300, so the press meets the stream and neither module.
    press(200, 100);
    EXPECT_TRUE(drv::drag(0, 64));
    EXPECT_EQ(last_message(), "No attached modules selected. | Operation canceled.");
    EXPECT_EQ(point(ab, 0).y, ab0.y);
    EXPECT_EQ(a->pos.y, 100);
    EXPECT_EQ(ab->select_info, -2);
}

TEST_F(Move, OnlyAnnotationsMoveAndStayInTheWorkArea) {
    AnnotT_Obj *s = shape("box", 100, 100, 40, 20);
    ASSERT_NE(s, nullptr);
    Annot_Set_Selection(s, AnnotC_Selected, 1);
    drag_from(120, 100, -1000, 0);
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(s, &box);
    EXPECT_EQ(Annot_Obj_Place_Test(box), 1);
    // The box did move left, which shows that an overlong drag is cut short at the border instead
    // of being refused.
    EXPECT_LT(box.x1, 100);
}

/* The grid of module boxes behind the occupied-position test follows a
** move: the old place is free, the new box taken up to its edges. */
TEST_F(Move, APlacementAfterAMoveMeetsTheModulesWhereTheyAreNow) {
    chain();
    sel(a);
    HuxT_Point was = {100, 100};
    // Asked before the move, so that the queries after it would notice a grid still holding A's
    // old box.
    ASSERT_EQ(nd_module_pos_occupied(&was), 1); /* the grid follows the model */
    drag_from(100, 100, 0, 200);
    ASSERT_EQ(a->pos.y, 300);
    const HuxT_Bbox now = nd_module_icon_box(a);
    // Both corners (x1, y1) and (x2, y2) belong to the box, and a point one unit beyond an edge is
    // free. The box is read after the move, so these cases test the new place.
    struct Case {
        int x, y, occupied;
    } cases[] = {
        {100, 100, 0},          {now.x1, now.y1, 1},     {now.x2, now.y2, 1},
        {now.x1 - 1, now.y1, 0}, {now.x2 + 1, now.y2, 0}, {now.x2, now.y2 + 1, 0},
        {300, 100, 1}, /* b stayed */
    };
    for (const Case &k : cases) {
        // The casts are needed because brace initialization does not accept an int variable for a
        // short coordinate.
        HuxT_Point p = {static_cast<short>(k.x), static_cast<short>(k.y)};
        EXPECT_EQ(nd_module_pos_occupied(&p), k.occupied) << k.x << ", " << k.y;
    }
    NdT_Module *q = place(nd_create_queue, 100, 100);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(name(q), "q_0");
    // A now stands at y 300, so creation there is refused and gives null, while its old place has
    // just taken a queue.
    EXPECT_EQ(place(nd_create_queue, 100, 300), nullptr);
}

TEST_F(Move, NothingToMoveSaysSo) {
    nd_selected_move(NdI_Select_State_Ptr);
    EXPECT_EQ(last_message(), "No modules or annotation objects were selected. | Operation canceled.");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Move, AStreamFreedByACutFreesTheGeneratorsPortAgain) {
    NdT_Module *g = place(nd_create_igen, 100, 100);
    ASSERT_NE(place(nd_create_processor, 300, 100), nullptr);
    ASSERT_NE(place(nd_create_processor, 300, 300), nullptr);
    ASSERT_NE(g, nullptr);
    NdT_Connection *first = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_NE(first, nullptr);
    // The generator's port is in use by the first stream, so a second one is refused even though
    // its destination is free.
    EXPECT_EQ(connect(nd_stream_create, {{100, 100}, {300, 300}}), nullptr);
    drv::path_abort();
    sel(first);
    nd_selected_cut();
    NdT_Connection *second = connect(nd_stream_create, {{100, 100}, {300, 300}});
    ASSERT_NE(second, nullptr);
    // The new stream gets number 0, which it can only have because the cut released it.
    EXPECT_EQ(attr(second->attr_obj, "src stream"), "0");
}

} // namespace
