/*
** Tests of the promotion dialog: the pop-up of available statistics, the
** promoted-name rules, the uniqueness check, tidying, capture modes and
** the description pad's override.
*/
#include "dialogs_fixture.h"

using namespace dlgtest;

namespace {

// Columns as the tests address them: 0 original name, 1 promoted name, 2 dimension, 3 description,
// 4 original group, 5 promoted group, 6 capture mode, 7 draw style.
const char *const kTable = "t_stat_pro";

// Both callbacks of the dialog write here, so calls counts ok and cancel alike, while rows holds
// what the latest call delivered.
struct Seen {
    int calls = 0;
    std::vector<std::string> rows; /* "orig/origgroup->prom/promgroup" */
};

// The texts are copied into strings during the call, so a test can compare them after the dialog
// has closed. A null text becomes "", which makes a missing group and an empty group look the same
// in rows.
void record(void *state, KelT_Ll_Desc *list) {
    auto *seen = static_cast<Seen *>(state);
    seen->calls++;
    seen->rows.clear();
    auto nz = [](const char *s) { return std::string(s ? s : ""); };
    for (int i = 0; i < list->count; i++) {
        auto *d = static_cast<StatT_Intf_Desc *>(Kel_Ll_Position_N(list, i));
        seen->rows.push_back(nz(d->orig_name) + "/" + nz(d->orig_group) + "->" + nz(d->prom_name) +
                             "/" + nz(d->prom_group));
    }
}

// Whoever calls this owns the record. Records passed to open() end up in the caller's list and are
// destroyed with it in TearDown; a record used on its own has to be destroyed by the test.
StatT_Intf_Desc *mk_prom(const char *orig, const char *orig_group, const char *prom,
                         const char *prom_group) {
    StatT_Intf_Desc *d = Stat_Intf_Desc_Create();
    Yar_Text_Set(&d->orig_name, orig);
    Yar_Text_Set(&d->orig_group, orig_group);
    Yar_Text_Set(&d->prom_name, prom);
    Yar_Text_Set(&d->prom_group, prom_group);
    return d;
}

class Intf : public Dialogs_Test {
protected:
    // The promoted records stay in caller for the whole test. The list of available statistics is
    // destroyed as soon as the dialog is open, so every later pop-up, fill-in and description has
    // to come from data the dialog holds itself.
    HuxT_Dbox *open(std::vector<StatT_Intf_Desc *> proms, std::vector<StatT_Desc *> avail) {
        caller = Kel_Ll_Create();
        for (auto *p : proms) Kel_Ll_Append_Tail(caller, p);
        KelT_Ll_Desc *avail_list = mk_list(avail);
        HuxT_Dbox *d = Stat_Dbox_Intf_Desc_Open(caller, record, record, avail_list, &seen);
        Stat_Desc_List_Destroy(avail_list); /* the caller may drop it at once */
        EXPECT_NE(d, nullptr);
        return d;
    }
    // The fixture's own teardown runs first, so the promoted list outlives whatever that step
    // still has to close.
    void TearDown() override {
        Dialogs_Test::TearDown();
        Stat_Intf_Desc_List_Destroy(caller);
    }
    /* Clicks the Orig. Name cell of a row and picks an entry of the pop-up. */
    void choose(HuxT_Dbox *d, int row, const std::string &entry) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a failed choice still run and may fail as well.
        ASSERT_TRUE(drv::click_cell(d, kTable, row, 0));
        ASSERT_TRUE(drv::choose_menu(entry)) << entry;
    }
    KelT_Ll_Desc *caller = nullptr;
    Seen seen;
};

} // namespace

// y of g1 is already promoted and is left out, which leaves three of the four statistics. They
// appear sorted by their label, "group:name" or the bare name without a group, and not in the
// order z, x, a in which they were supplied.
TEST_F(Intf, PopupListsUnpromotedStatisticsInOrder) {
    HuxT_Dbox *d = open({mk_prom("y", "g1", "", "g1")},
                        {mk_stat("z"), mk_stat("y", "g1"), mk_stat("x", "g1"), mk_stat("a", "b")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 1, 0));
    HuxT_Dbox *popup = drv::dialog("3 Available Statistics");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"b:a", "g1:x", "z"}));
    ASSERT_TRUE(drv::close_menu());

    // Each choice fills the empty last row and a new empty row follows it. That is why the clicks
    // go to rows 1, 2 and 3, and why row 4 exists to show a pop-up with nothing left to offer.
    choose(d, 1, "g1:x");
    choose(d, 2, "b:a");
    choose(d, 3, "z");
    ASSERT_TRUE(drv::click_cell(d, kTable, 4, 0));
    EXPECT_NE(drv::dialog("0 Available Statistics"), nullptr);
    EXPECT_TRUE(drv::menu_entries().empty());
}

// The promoted name starts as the part of the original name after the period, "mod.load" giving
// "load", since a period is not accepted in a promoted name. The statistic's group fills both
// group columns.
TEST_F(Intf, ChoosingCreatesTheRowFromTheStatistic) {
    StatT_Desc *s = mk_stat("mod.load", "grp", 3, {"how busy"});
    Yar_Text_Set(&s->capture_mode, "all values");
    Yar_Text_Set(&s->draw_style, "bar");
    HuxT_Dbox *d = open({}, {s});
    choose(d, 0, "grp:mod.load");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "mod.load");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "load");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "3");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 3), "how busy");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 4), "grp");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 5), "grp");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 6), "all values");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 7), "bar");
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 0), "");
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kTable)), 2);
}

/* Names and groups may hold a colon: the chosen entry is mapped to its
** statistic by position, never split at the colon and looked up again. */
TEST_F(Intf, EntriesWithColonsFindTheirStatistic) {
    // Split at its first colon, "g:1:s" would give group "g" and name "1:s", and "a:b" would give
    // group "a" and name "b"; neither exists in the list. The counts also cover the dimension
    // column: 0 is shown as "n/a", 2 as "2".
    HuxT_Dbox *d = open({}, {mk_stat("s", "g:1", 0), mk_stat("a:b", nullptr, 2)});
    choose(d, 0, "g:1:s");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "s");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 4), "g:1");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "n/a");
    choose(d, 1, "a:b");
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 0), "a:b");
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 4), "");
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 2), "2");
}

// All cases edit row 1, which starts as m.b promoted to b of group G. Row 0 already holds a of
// group G, so "a" is the clash. The accepted cases run one after another on the same cell, so "c"
// is what remains at the end.
TEST_F(Intf, PromotedNameRules) {
    HuxT_Dbox *d = open({mk_prom("m.a", "g", "a", "G"), mk_prom("m.b", "g", "b", "G")},
                        {mk_stat("m.a", "g"), mk_stat("m.b", "g")});
    struct Case {
        const char *text;
        int stored;
        const char *message;
    } cases[] = {
        {"p.q", 0, "Invalid Promoted name. | Periods (.) not valid."},
        {"p[2]", 0, "Invalid Promoted name. | Square brackets [] not valid."},
        {"a", 0, "Invalid Promoted name. | Name and group already used."},
        {"m.b", 1, nullptr}, /* the original name, period and all */
        {"b", 1, nullptr},   /* its own promoted name */
        {"c", 1, nullptr},
    };
    // edit_cell gives 1 when the text is stored, 0 when the dialog refuses it and -1 when the cell
    // takes no text.
    for (auto &c : cases) {
        // Accepted names are checked by the number of messages, because the last message would
        // still be the one from an earlier refused case.
        size_t before = drv::messages().size();
        EXPECT_EQ(drv::edit_cell(d, kTable, 1, 1, c.text), c.stored) << c.text;
        if (c.message) EXPECT_EQ(last_message(), c.message) << c.text;
        else EXPECT_EQ(drv::messages().size(), before) << c.text;
    }
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 1), "c");
    EXPECT_EQ(drv::edit_cell(d, kTable, 2, 1, "x"), -1); /* the empty row has no name */
}

// A promoted name that clashes is refused while it is being typed, so the clash is built through
// the group column. Row 1 becomes p while its group is still g1, and changing that group to G then
// completes the duplicate, which is left for ok to find.
TEST_F(Intf, UniquenessCheckNamesBothStatistics) {
    HuxT_Dbox *d = open({}, {mk_stat("x", "g1"), mk_stat("y", "g1")});
    choose(d, 0, "g1:x");
    choose(d, 1, "g1:y");
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 1, "p"), 1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 5, "G"), 1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 1, 1, "p"), 1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 1, 5, "G"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    // The later row is named first: y sits in row 1 and x in row 0.
    EXPECT_EQ(drv::messages().back(),
              (std::vector<std::string>{"Statistic must have unique promoted name/group pairs.",
                                        "Both (y) of group (g1) and (x) of group (g1)",
                                        "are promoted to (p) of group (G)."}));
    // A refused ok makes no callback and leaves the dialog open, so the same dialog can be
    // corrected and confirmed below.
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(is_open(d));

    /* Equal promoted names in different groups pass. */
    EXPECT_EQ(drv::edit_cell(d, kTable, 1, 5, "H"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"x/g1->p/G", "y/g1->p/H"}));
}

// Both records are promoted to p of group G, a pair that ok would refuse. Cancel skips that check
// and still hands over both rows.
TEST_F(Intf, CancelCallsBackEvenWithClashes) {
    HuxT_Dbox *d = open({mk_prom("x", "g", "p", "G"), mk_prom("y", "g", "p", "G")},
                        {mk_stat("x", "g"), mk_stat("y", "g")});
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.rows.size(), 2u);
}

// Row 0 has no promoted name, row 1 has no original name, and row 2 has its promoted name emptied
// by the edit. After ok, rows 0 and 2 carry their original names as promoted names, row 1 is gone,
// and row 2 keeps its promoted group h.
TEST_F(Intf, TidyFillsEmptyPromotedNamesAndDropsNamelessRows) {
    HuxT_Dbox *d =
        open({mk_prom("x", "g", "", "g"), mk_prom("", "g", "q", "g"), mk_prom("y", "g", "yy", "h")},
             {mk_stat("x", "g"), mk_stat("y", "g")});
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "x"); /* shown as the original */
    EXPECT_EQ(drv::edit_cell(d, kTable, 2, 1, ""), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"x/g->x/g", "y/g->y/h"}));
}

// The promoted record has no capture mode, so it takes "bucket" from its statistic. Its own draw
// style "bar" wins over the statistic's "linear", so only missing values are filled in.
TEST_F(Intf, OpenFillsMissingCaptureModeAndDrawStyle) {
    StatT_Desc *s = mk_stat("x", "g");
    Yar_Text_Set(&s->capture_mode, "bucket");
    Yar_Text_Set(&s->draw_style, "linear");
    StatT_Intf_Desc *p = mk_prom("x", "g", "x", "g");
    Yar_Text_Set(&p->draw_style, "bar");
    HuxT_Dbox *d = open({p}, {s});
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 6), "bucket");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 7), "bar");
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 7));
    EXPECT_EQ(drv::choose_cell_menu(d, kTable, "square-wave"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 7), "square-wave");
    EXPECT_EQ(drv::type_cell(d, kTable, 0, 2, "5"), -1); /* Dim. is read-only */
}

// The capture mode is answered later, when the row it was asked for may be gone. Once x is
// deleted, y moves up to row 0, and an answer applied by row number would land on the wrong
// statistic.
TEST_F(Intf, CaptureModeForADeletedRowIsDropped) {
    HuxT_Dbox *d = open({mk_prom("x", "g", "px", "g"), mk_prom("y", "g", "py", "g")},
                        {mk_stat("x", "g"), mk_stat("y", "g")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 6));
    ASSERT_EQ(cmode_calls().size(), 1u);
    // The request carries the promoted name "px", not the original "x".
    EXPECT_EQ(cmode_calls()[0].name, "px");
    // Clicking the name cell makes row 0 the one to delete, but it also opens the pop-up, which
    // has to be closed before the button is pressed.
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 0));
    ASSERT_TRUE(drv::close_menu());
    ASSERT_TRUE(drv::press_button(d, "delete"));
    cmode_answer(cmode_calls()[0], "every 5 s");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "y");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 6), "");

    // A second request for the same row number shows that the dropped answer does not block a
    // later one.
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 6));
    cmode_answer(cmode_calls()[1], "all");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 6), "all");
    EXPECT_TRUE(drv::click_cell(d, kTable, 1, 6)); /* the empty row asks nothing */
    EXPECT_EQ(cmode_calls().size(), 2u);
}

// The pad is titled with the original name, because the promoted name is empty here. The save
// handler is called directly with the pad and its dialog while both are open, and the test
// destroys the pad itself before pressing ok. The text was not edited, so the cell still reads
// "orig".
TEST_F(Intf, DescriptionPadSaveSetsOverride) {
    HuxT_Dbox *d = open({mk_prom("m.x", "g", "", "g")}, {mk_stat("m.x", "g", 0, {"orig"})});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 3));
    HuxT_Dbox *pad = drv::dialog("Description: m.x");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(stat_dbox_intf_desc_save(pad, d), 1);
    Hux_Dbox_Destroy(pad);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 3), "orig");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 1);
}

// The pop-up is left open while its dialog is cancelled. It has to go too, since a choice made
// from it afterwards would have no dialog to act on; choose_menu must then find no entry.
TEST_F(Intf, PopupGoesWithItsDialog) {
    HuxT_Dbox *d = open({}, {mk_stat("x")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 0));
    ASSERT_NE(drv::dialog("1 Available Statistics"), nullptr);
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog("1 Available Statistics"), nullptr);
    EXPECT_FALSE(drv::choose_menu("x"));
}

// This test runs without the fixture, so it resets the driver itself and destroys each object it
// creates. All three dumps go to one list, and the prefixes p, q and r tell them apart.
TEST(StatVerify, DumpLines) {
    drv::reset();
    KelT_Textlist *out = Kel_Textlist_Create();
    StatT_Desc *s = mk_stat("load", nullptr, 2, {"line"});
    Stat_Verify_Desc_Dump("p", s, out);
    StatT_Intf_Desc *p = mk_prom("m.load", "g", "load", "G");
    Stat_Verify_Intf_Desc_Dump("q", p, out);
    // The q dump was taken with the override at 0 and ends with that line. With the override at 1
    // and a text of its own, the r dump adds a heading and the indented description lines.
    p->override_desc = 1;
    Kel_Textlist_Append(p->prom_desc_tl, "own");
    Stat_Verify_Intf_Desc_Dump("r", p, out);
    std::vector<std::string> lines = tk::lines(out);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "p:name: load", "p:count: 2", "p:desc_tl:", "  line",
                         "q:original stat name: m.load", "q:promoted stat name: load",
                         "q:overide description: 0", "r:original stat name: m.load",
                         "r:promoted stat name: load", "r:overide description: 1",
                         "r:Promoted stat description:", "  own"}));
    Kel_Textlist_Destroy(out);
    Stat_Desc_Destroy(s);
    Stat_Intf_Desc_Destroy(p);
}
