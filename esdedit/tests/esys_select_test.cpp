// Tests of presses, areas, moving and the clipboard of the external system
// editor, driven as the user drives them.
#include "esys_fixture.h"

namespace {
using namespace esys_fixture;

struct Select : Esd {
    /* The centre of a top-side port's cell at the offset. */
    static int top_x(int offset) { return 120 + offset * 24 + 12; }
    static constexpr int kTopY = 102;
    std::vector<int> selected() {
        std::vector<int> out;
        for (int i = 0; i < count(); i++)
            if (port(i)->selected == 1) out.push_back(i);
        return out;
    }
    /* Presses a port of the top side and drags it by cells. */
    void drag_top(int offset, int cells, int mods = 0) {
        drv::press(top_x(offset), kTopY, mods);
        drv::drag(cells * 24, 0, mods);
    }
};

TEST_F(Select, PlainClickSelectsAloneButKeepsASelectionItBelongsTo) {
    for (int i = 0; i < 4; i++) ASSERT_NE(place(1, i), nullptr);
    drv::click(top_x(0), kTopY);
    drv::click(top_x(1), kTopY, QELC_STATE_EXTEND);
    drv::click(top_x(2), kTopY, QELC_STATE_EXTEND);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
    drv::click(top_x(3), kTopY); /* unselected: alone once the click completes */
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3}));
    drv::no_double_click();
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    drv::click(top_x(2), kTopY, QELC_STATE_EXTEND);
    drv::click(top_x(3), kTopY); /* already selected: the selection stays */
    drv::no_double_click();
    EXPECT_EQ(selected(), (std::vector<int>{2, 3}));
    drag_top(3, 2); /* and a drag moves both */
    EXPECT_EQ(port(2)->offset, 4);
    EXPECT_EQ(port(3)->offset, 5);
}

TEST_F(Select, ToggleClickDeselectsAndDoesNotMove) {
    ASSERT_NE(place(1, 0), nullptr);
    drv::click(top_x(0), kTopY);
    drag_top(0, 1, QELC_STATE_TOGGLE);
    EXPECT_EQ(selected(), std::vector<int>{});
    EXPECT_EQ(port(0)->offset, 0);
}

TEST_F(Select, DoubleClickUndoesTheFirstClickOnTheChip) {
    drv::click(200, 200);
    EXPECT_EQ(m()->chip_selected, 1);
    drv::double_click(200, 200);
    EXPECT_EQ(m()->chip_selected, 0);
}

TEST_F(Select, AreaSelectionExaminesPortsBeforeTheChip) {
    ASSERT_NE(place(1, 0), nullptr);
    ASSERT_NE(place(1, 1), nullptr);
    drv::drag_area(50, 50, 400, 400); /* chip unselected: all three */
    EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m()->chip_selected, 1);
    drv::drag_area(50, 50, 400, 400); /* chip selected: ports count as outside */
    EXPECT_EQ(selected(), std::vector<int>{});
    EXPECT_EQ(m()->chip_selected, 1);
    drv::drag_area(50, 50, 140, 110, QELC_STATE_TOGGLE); /* port 0 only */
    EXPECT_EQ(m()->chip_selected, 1);
    drv::click(500, 500); /* empty canvas: nothing */
    EXPECT_EQ(m()->chip_selected, 0);
}

TEST_F(Select, MovesRefusedByOccupantAdjacencyAndVectorExtent) {
    EsdT_Port *vec = place(3, 0);
    ASSERT_NE(vec, nullptr);
    ASSERT_NE(place(1, 0), nullptr);
    ASSERT_NE(place(1, 3), nullptr);
    struct Case {
        int offset, cells;
        const char *message;
    } refused[] = {
        {0, 3, "One or more selected locations already occupied. | Operation canceled."},
        {3, 8, "Port must be moved to a position adjacent to the chip. | Operation canceled."}};
    for (const Case &c : refused) {
        drv::click(500, 500);
        m()->saved = 1;
        drag_top(c.offset, c.cells);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(port(1)->offset, 0);
        EXPECT_EQ(port(2)->offset, 3);
        EXPECT_EQ(m()->saved, 1);
    }
    /* an expanded vector of dimension 4 on the left side (9 cells) */
    ASSERT_EQ(set_int(vec->attr_obj, "dimension", 4), 1);
    ASSERT_EQ(set_int(vec->attr_obj, "expand vector", 1), 1);
    drv::click(500, 500);
    drv::press(102, 132);
    drv::drag(0, 6 * 24);
    EXPECT_EQ(last_message(),
              "Components of vector ports cannot extend beyond edge of ESD. | Operation canceled.");
    EXPECT_EQ(vec->offset, 0);
    drv::press(102, 132);
    drv::drag(0, 4 * 24);
    EXPECT_EQ(vec->offset, 4);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Select, NeighboursMoveOntoEachOthersPlaces) {
    ASSERT_NE(place(1, 1), nullptr);
    ASSERT_NE(place(1, 2), nullptr);
    drv::click(top_x(1), kTopY);
    drv::click(top_x(2), kTopY, QELC_STATE_EXTEND);
    drag_top(2, -1);
    EXPECT_EQ(port(0)->offset, 0);
    EXPECT_EQ(port(1)->offset, 1);
}

TEST_F(Select, MovingTheChipMovesTheWholeModelOnTheGrid) {
    ASSERT_NE(place(2, 1), nullptr);
    drv::press(200, 200);
    drv::drag(50, -22);
    EXPECT_EQ(m()->chip_x, 168);
    EXPECT_EQ(m()->chip_y, 96);
    EXPECT_EQ(port(0)->side, 2);
    EXPECT_EQ(port(0)->offset, 1);
    EXPECT_EQ(port(0)->rect.x, 168 + 24 + 12);
}

TEST_F(Select, CutCopyAndPasteWithNamingSuffix) {
    ASSERT_NE(place(1, 0), nullptr);
    ASSERT_NE(place(1, 1), nullptr);
    ASSERT_NE(place(1, 2), nullptr);
    drv::click(top_x(0), kTopY);
    drv::click(top_x(1), kTopY, QELC_STATE_EXTEND);
    esys_cover_cut();
    EXPECT_EQ(last_message(), "2 object(s) copied into clipboard.");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(name(port(0)), "port_2");

    esys_cover_paste(); /* back where they were: names free */
    drv::drag(0, 0);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(name(port(1)), "port_0");
    EXPECT_EQ(last_message(), "2 object(s) copied from clipboard.");
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));

    drv::answer_prompt("_x"); /* onto themselves, under free names */
    esys_cover_paste();
    drv::drag(0, 0);
    EXPECT_EQ(last_message(),
              "One or more selected locations already occupied. | Operation canceled.");
    drv::answer_prompt("_b"); /* the names are taken: a suffix */
    esys_cover_paste();
    drv::drag(4 * 24, 0);
    ASSERT_EQ(count(), 5);
    EXPECT_EQ(name(port(3)), "port_0_b");
    EXPECT_EQ(port(3)->offset, 4);
    EXPECT_NE(port(3)->id, port(1)->id);
    drv::answer_prompt(".b"); /* a suffix may not bring a '.' into a name */
    esys_cover_paste();
    drv::drag(0, 0);
    EXPECT_EQ(last_message(), "Name may not contain a '.' | Operation canceled.");
    drv::answer_prompt("_b");
    esys_cover_paste();
    drv::drag(2 * 24, 0); /* the clipboard's ports stay where the last paste put them */
    EXPECT_EQ(last_message(), "Object name (port_0_b) already exists. | Operation canceled.");
    EXPECT_EQ(count(), 5);
    esys_clipboard_empty(&EsdI_Clipboard);
    esys_cover_paste();
    EXPECT_EQ(last_message(), "No objects in clipboard.");
}

/* A cut port is gone from the model: a double click after the cut must not
** undo the press on it. */
TEST_F(Select, DoubleClickAfterCuttingThePressedPortTouchesNothing) {
    ASSERT_NE(place(1, 0), nullptr);
    drv::click(top_x(0), kTopY);
    esys_cover_cut();
    ASSERT_EQ(count(), 0);
    EXPECT_EQ(EsdI_Select_State_Ptr->pressed_port, nullptr);
    esys_dbl_left();
    EXPECT_EQ(m()->chip_selected, 0);
}

TEST_F(Select, CopiedChipMovesWithThePaste) {
    ASSERT_NE(place(1, 0), nullptr);
    drv::drag_area(50, 50, 400, 400);
    esys_cover_copy();
    EXPECT_EQ(last_message(), "1 object(s) copied into clipboard.");
    drv::answer_prompt("_c");
    esys_cover_paste();
    drv::drag(48, 0);
    EXPECT_EQ(m()->chip_x, 168);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(name(port(1)), "port_0_c");
}

} // namespace

/* The last port id is given; a model without one left refuses a new port
** or a paste with that reason alone, and what it holds then reads back. */
TEST_F(Select, AModelOutOfIdsRefusesNewPortsAndPastesWithTheReasonAlone) {
    ASSERT_NE(place(1, 0), nullptr);
    int offset = 1;
    EXPECT_EQ(tk::ids_run_out_fault(&m()->next_port_id, {INT_MAX - 1, INT_MAX},
                                    [&] { return place(1, offset++) != nullptr; }),
              "");
    EXPECT_EQ(tk::ids_run_out_fault(&m()->next_port_id, {INT_MAX},
                                    [&] {
                                        int before = count();
                                        drv::click(top_x(0), kTopY);
                                        esys_cover_copy();
                                        drv::answer_prompt("_b");
                                        esys_cover_paste();
                                        drv::drag(4 * 24, 0);
                                        return count() == before + 1;
                                    }),
              "");
    snprintf(m()->name, sizeof m()->name, "%s", "out_of_ids");
    ASSERT_EQ(esd_model_write_file(m()), 1);
    EsdT_Model r{};
    esd_model_init(&r);
    EXPECT_EQ(esd_model_read_file(&r, "out_of_ids", 0), 1) << tk::errors_text();
    EXPECT_EQ(r.next_port_id, INT_MAX);
    esd_model_free(&r);
}
