/*
** The traffic panel and the traffic scaling dialog over a scenario's
** network and a traffic manager, opened for a browser of the test's own
** (its dialog, selected source and rows, and what a save told it): a new
** pair and an existing one, Apply in both modes with its refusals, the
** maximum's round-up, the graph, the layout in and out of edit mode, the
** element picked, Save, and Cancel taking away only what nothing uses.
*/
#include <cmath>
#include <utility>
#include <vector>

#include "hux_driver.h"
#include "pj_window_fixture.h"
#include "pj_wyt_panel.h"

namespace drv = hux::driver;

namespace {

/* The browser the panels see: the procedures read these records. */
struct Test_Browser {
    HuxT_Dbox *dialog = nullptr;
    NtT_Site *source = nullptr;
    // Site ids of source and destination, one entry per save the panel reports. They are not the
    // location ids the manager uses, so a test compares them with a->id and b->id.
    std::vector<std::pair<int, int>> saved;
    int checks = 0;
    // A panel opened while this is 1 reports its save only if it still reads 1 at that moment;
    // ASaveTellsOnlyTheBrowserItWasOpenedFrom changes it in between.
    unsigned long identity = 1; /* 0 once closed */
};
struct Test_Row {
    NtT_Site *site;
};
// The panel code gets the address of a Test_Browser under the type PjT_Nb_Dbox_State. That holds
// only while the record is reached through the procedures below, which cast it back before reading
// it.
Test_Browser *browser_of(PjT_Nb_Dbox_State *nb) { return reinterpret_cast<Test_Browser *>(nb); }

// Filled by position, so the lambdas must stand in the order of the members of PjT_Wyt_Nb_Procs.
// They capture nothing, which lets them convert to plain function pointers, and each takes a null
// handle.
const PjT_Wyt_Nb_Procs test_procs = {
    [](PjT_Nb_Dbox_State *nb) { return nb ? browser_of(nb)->dialog : nullptr; },
    [](PjT_Nb_Dbox_State *nb) { return nb ? browser_of(nb)->source : nullptr; },
    [](PjT_Nb_Dest_State *row) { return row ? reinterpret_cast<Test_Row *>(row)->site : nullptr; },
    [](PjT_Nb_Dbox_State *nb, int src, int dst) {
        if (nb) browser_of(nb)->saved.emplace_back(src, dst);
    },
    [](NtT_Site *, NtT_Site *) {},
    [](PjT_Nb_Dbox_State *nb) { return nb ? browser_of(nb)->identity : 0UL; },
    [](PjT_Nb_Dbox_State *nb) { return nb ? pj_tool_global_scenario_get() : nullptr; },
};

// Puts the test's own browser behind the global procedure table, adds three sites to the open
// project's network and gives the panels a manager that the fixture owns. Tests type into the
// dialog through the driver, then compare what the manager holds, read by pair(), with what the
// browser was told, kept in browser.saved.
class Panel : public pjt::Window {
protected:
    // The table in force before the test. It is global, so without putting it back later tests
    // with a real browser would have their records read as Test_Browser.
    const PjT_Wyt_Nb_Procs *kept = nullptr;
    // Owned by the fixture and freed in TearDown. saved_manager() replaces it with another object,
    // so a pointer taken before that call is stale.
    WytT_Manager *m = nullptr;
    NtT_Site *a = nullptr, *b = nullptr, *c = nullptr;
    Test_Browser browser;
    Test_Row row_b{}, row_c{};

    void SetUp() override {
        Window::SetUp();
        kept = PjI_Wyt_Nb_Procs;
        PjI_Wyt_Nb_Procs = &test_procs;
        // A failed ASSERT inside this helper leaves only the helper, not SetUp; the check of the
        // network below stops the set-up when there is none.
        project_open({"s1"});
        NtT_Model *net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        a = tk::add_site(net, NtC_Site_Fixed_Node, "a");
        b = tk::add_site(net, NtC_Site_Fixed_Node, "b");
        c = tk::add_site(net, NtC_Site_Fixed_Node, "c");
        ASSERT_TRUE(a && b && c);
        // The corners are the base of the positions checked later: a panel or scaling dialog opens
        // at 100 + 50 = 150 and 80 + 50 = 130, and the scaling dialog's right edge lies at 630 +
        // 10 = 640.
        const HuxT_Bbox at = pj_box(100, 80, 630, 552);
        browser.dialog = Hux_Dbox_Create("Traffic Browser", &at, 5, nullptr);
        browser.source = a;
        row_b.site = b;
        row_c.site = c;
        m = new WytT_Manager(0);
    }
    void TearDown() override {
        drv::reset(); /* the panels first: they hold the manager */
        delete m;
        PjI_Wyt_Nb_Procs = kept;
        Window::TearDown();
    }
    PjT_Nb_Dbox_State *nb() { return reinterpret_cast<PjT_Nb_Dbox_State *>(&browser); }
    PjT_Nb_Dest_State *row(Test_Row &r) { return reinterpret_cast<PjT_Nb_Dest_State *>(&r); }
    // With edit true the panel opens with its range and rate fields on the dialog; with false they
    // are absent until "c_edit" is ticked.
    PjT_Wyt_Panel *open(Test_Row &r, bool edit = true) {
        return pj_wyt_panel_create(m, nb(), row(r), edit);
    }
    /* The pair a to the site as the manager holds it: (start, end, bits,
    ** packets) per element. */
    std::vector<std::vector<double>> pair(NtT_Site *to) {
        std::vector<std::vector<double>> out;
        // The caller deletes the returned list. A pair without traffic gives an empty list rather
        // than null, which the loop relies on.
        WytT_Data_List *l = m->get_data(a->wyt_location_id, to->wyt_location_id);
        for (int i = 0; i < l->size(); i++) {
            const WytT_Data_Element *e = (*l)[i];
            // Bits and packets are totals over the element, not rates: 1000 bits/sec from 0 to 60
            // is held as 60000 bits.
            out.push_back({e->get_start_time(), e->get_end_time(), e->get_bits(), e->get_packets()});
        }
        delete l;
        return out;
    }
    /* Traffic a to the site saved in the manager beforehand. */
    void existing(NtT_Site *to, std::vector<std::vector<double>> elements) {
        // A site that already has a mapping keeps it, so calls for b and then c share one source
        // a. The mapping's name is the site's id as text.
        for (NtT_Site *s : {a, to})
            if (s->wyt_location_id < 0) s->wyt_location_id = m->add_mapping(Kel_Str_From_Int(s->id, buf));
        WytT_Data_List l(true);
        // Each element must have four values in the order start, end, total bits, total packets;
        // the indexing does not check for fewer.
        for (auto &e : elements) l.append(e[0], e[1], e[2], e[3]);
        m->insert_data(a->wyt_location_id, to->wyt_location_id, &l);
    }
    char buf[KELC_NUM_TEXT_SIZE];
    // Finds a panel by its title, so field(), range() and rates() act on whichever panel this
    // returns. The tests with two panels open count on getting the one opened last.
    HuxT_Dbox *traffic() { return drv::dialog("Traffic"); }
    static std::string field_of(HuxT_Dbox *d, const char *name) {
        HuxT_Control *c = drv::control(d, name);
        // A control that is not on the dialog gives "(none)", so a comparison fails with a
        // readable text instead of reading through null.
        return c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : "(none)";
    }
    std::string field(const char *name) { return field_of(traffic(), name); }
    void range(const char *from, const char *to) {
        // Setting either field also recomputes the duration. The end is typed last, so it stands
        // as given when Apply reads it.
        ASSERT_TRUE(drv::set_field(traffic(), "e_from", from));
        ASSERT_TRUE(drv::set_field(traffic(), "e_to", to));
    }
    void rates(const char *bps, const char *pps) {
        ASSERT_TRUE(drv::set_field(traffic(), "e_bps", bps));
        ASSERT_TRUE(drv::set_field(traffic(), "e_pps", pps));
    }
    bool drew(const std::string &text) {
        for (const drv::Figure &f : drv::dialog_figures(traffic()))
            if (f.kind == "text" && f.text == text) return true;
        return false;
    }
    int height() {
        HuxT_Bbox r{};
        Hux_Dbox_Bounds_Get(traffic(), &r);
        return r.y2 - r.y1;
    }
};

// Follows a new pair from opening to Save. Apply changes only the panel's working copy; Save turns
// it into totals in the manager, here 1000 * 60 = 60000 bits and 10 * 60 = 600 packets, and then
// the browser hears of it.
TEST_F(Panel, CreateTrafficForANewPairStartsEmptyAndSaveStoresTheTotals) {
    PjT_Wyt_Panel *p = open(row_b);
    ASSERT_NE(p, nullptr);
    HuxT_Dbox *d = traffic();
    ASSERT_EQ(d, p->get_dbox());
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(d, &r);
    EXPECT_EQ(r.x1, 150); /* 50 right of and below the browser */
    EXPECT_EQ(r.y1, 130);
    EXPECT_EQ(r.x2 - r.x1, 530); /* edit mode widens 500 to 530 */
    EXPECT_EQ(field("e_from"), "0");
    EXPECT_EQ(field("e_to"), "0");
    EXPECT_EQ(field("e_dur"), "0");
    // Save stays disabled while the working copy has no element; the first accepted Apply enables
    // it.
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "b_ok")));
    EXPECT_TRUE(drew("No traffic data"));
    /* Opening made the pair: mappings, the source, the destination. */
    EXPECT_GE(a->wyt_location_id, 0);
    EXPECT_GE(b->wyt_location_id, 0);
    EXPECT_TRUE(m->is_destination_id(a->wyt_location_id, b->wyt_location_id));

    range("0", "60");
    rates("1000", "10");
    ASSERT_TRUE(drv::press_button(d, "b_apply"));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "b_ok")));
    EXPECT_FALSE(drew("No traffic data"));
    EXPECT_TRUE(pair(b).empty()); /* the working copy only, until Save */
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(traffic(), nullptr);
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 60, 60000, 600}}));
    EXPECT_EQ(browser.saved, (std::vector<std::pair<int, int>>{{a->id, b->id}}));
}

TEST_F(Panel, ApplyRefusesABadRangeAndTextsThatAreNoNumbers) {
    ASSERT_NE(open(row_b), nullptr);
    HuxT_Dbox *d = traffic();
    struct Case {
        const char *from, *to, *bps, *pps, *message;
    } cases[] = {
        {"10", "10", "1", "1", "Invalid time range"},
        {"10", "5", "1", "1", "Invalid time range"},
        {"abc", "5", "1", "1", "Invalid number for the start time: \"abc\" | Type a number, such as 60 or 2.5e3."},
        {"0", "5", "1x", "1", "Invalid number for the bit rate: \"1x\" | Type a number, such as 60 or 2.5e3."},
        {"0", "5", "1", "", "Invalid number for the packet rate: \"\" | Type a number, such as 60 or 2.5e3."},
        {"0", "5", "-1", "1", "Invalid traffic rate | Rates are numbers of 0 or more."},
        {"0", "5", "1", "-1", "Invalid traffic rate | Rates are numbers of 0 or more."},
        {"0", "5", "1", "-0.001", "Invalid traffic rate | Rates are numbers of 0 or more."},
    };
    // One panel serves all the cases, so a refused Apply must leave nothing behind that the next
    // case would see. The disabled Save button shows that the working copy is still empty.
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + k.to + " " + k.bps + " " + k.pps);
        drv::forget_seen();
        range(k.from, k.to);
        rates(k.bps, k.pps);
        // Typing a start such as "abc" already raises a message of its own. Forgetting again here
        // leaves only what Apply says for the comparison.
        drv::forget_seen();
        ASSERT_TRUE(drv::press_button(d, "b_apply"));
        ASSERT_EQ(messages(), std::vector<std::string>{k.message});
        EXPECT_EQ(drv::control(d, "b_ok") && Hux_Ctl_Is_Enabled(drv::control(d, "b_ok")), false);
    }
    /* Just inside: a range of the least length is taken. */
    drv::forget_seen();
    // Half a second is accepted, and so is a packet rate of 0: the refusal starts below zero, as
    // the case of -0.001 shows.
    range("10", "10.5");
    rates("2", "0");
    ASSERT_TRUE(drv::press_button(d, "b_apply"));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "b_ok")));
}

TEST_F(Panel, RangeFieldsKeepTheDurationAndTheEndInStep) {
    ASSERT_NE(open(row_b), nullptr);
    HuxT_Dbox *d = traffic();
    // The field typed into decides which other one moves. An end of 90 from 0 gives a duration of
    // 90; a start of 30 keeps the end and leaves 60; a duration of 15 keeps the start and moves
    // the end to 30 + 15 = 45.
    ASSERT_TRUE(drv::set_field(d, "e_to", "90"));
    EXPECT_EQ(field("e_dur"), "90");
    ASSERT_TRUE(drv::set_field(d, "e_from", "30"));
    EXPECT_EQ(field("e_dur"), "60");
    ASSERT_TRUE(drv::set_field(d, "e_dur", "15"));
    EXPECT_EQ(field("e_to"), "45");
    /* A start that is no number is said, and the duration stays. */
    ASSERT_TRUE(drv::set_field(d, "e_from", "soon"));
    EXPECT_EQ(field("e_dur"), "15");
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(Panel, IncreaseByScalesEveryPartOfTheRangeByTheFactorItself) {
    /* An element of 10 s in a range of 100 s grows by 10 %, as does the
    ** long one; the element outside the range stays. */
    existing(b, {{0, 10, 100, 10}, {10, 100, 900, 90}, {100, 120, 50, 5}});
    ASSERT_NE(open(row_b, false), nullptr);
    HuxT_Dbox *d = traffic();
    // An existing pair is loaded into the working copy on opening, so Save is available at once,
    // even outside edit mode.
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "b_ok")));
    EXPECT_EQ(drv::control(d, "e_scale"), nullptr); /* edit controls off the dialog */
    ASSERT_TRUE(drv::set_check(d, "c_edit", true));
    EXPECT_EQ(field("e_from"), "0"); /* the whole pair's range */
    EXPECT_EQ(field("e_to"), "120");
    ASSERT_TRUE(drv::set_check(d, "c_scale", true));
    // Scaling and typing rates exclude each other: ticking "c_scale" disables the rate fields,
    // enables "e_scale" and clears "c_value".
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "e_bps")));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "e_scale")));
    // For a check box the data pointer carries the state itself, 0 or 1, not an address, hence the
    // cast to an integer.
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(drv::control(d, "c_value"))), 0);
    // The range is narrowed from 0-120 to 0-100 so that the third element falls outside. The
    // factor is 1 + 10/100, which makes 100 bits 110 and 900 bits 990 whatever each element's
    // length.
    range("0", "100");
    ASSERT_TRUE(drv::set_field(d, "e_scale", "10"));
    ASSERT_TRUE(drv::press_button(d, "b_apply"));
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    auto got = pair(b);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_DOUBLE_EQ(got[0][2], 110);
    EXPECT_DOUBLE_EQ(got[0][3], 11);
    EXPECT_DOUBLE_EQ(got[1][2], 990);
    EXPECT_DOUBLE_EQ(got[2][2], 50);
}

TEST_F(Panel, IncreaseByZeroChangesNothingAndMinusHundredZeroes) {
    // Only the first element lies in the range 0 to 10 used below, so the second must keep 40 bits
    // and 4 packets in each case. A percentage of -100 gives a factor of 0, which zeroes the
    // element but does not remove it; -150 would give -0.5 and is refused.
    existing(b, {{0, 10, 100, 10}, {10, 20, 40, 4}});
    struct Case {
        const char *percent;
        std::vector<std::vector<double>> after;
        const char *message;
    } cases[] = {
        {"0", {{0, 10, 100, 10}, {10, 20, 40, 4}}, nullptr},
        {"-100", {{0, 10, 0, 0}, {10, 20, 40, 4}}, nullptr},
        {"-150", {{0, 10, 100, 10}, {10, 20, 40, 4}}, "Invalid scale factor"},
        {"lots", {{0, 10, 100, 10}, {10, 20, 40, 4}},
         "Invalid number for the increase: \"lots\" | Type a number, such as 60 or 2.5e3."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.percent);
        PjT_Wyt_Panel *p = open(row_b);
        ASSERT_NE(p, nullptr);
        HuxT_Dbox *d = traffic();
        ASSERT_TRUE(drv::set_check(d, "c_scale", true));
        range("0", "10");
        ASSERT_TRUE(drv::set_field(d, "e_scale", k.percent));
        drv::forget_seen();
        ASSERT_TRUE(drv::press_button(d, "b_apply"));
        EXPECT_EQ(messages(), k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{});
        std::vector<std::vector<double>> got;
        // Reads the panel's working copy, since the manager must not change before Save. This has
        // to come before Cancel closes the panel.
        for (int i = 0; i < p->get_data()->size(); i++) {
            const WytT_Data_Element *e = (*p->get_data())[i];
            got.push_back({e->get_start_time(), e->get_end_time(), e->get_bits(), e->get_packets()});
        }
        EXPECT_EQ(got, k.after);
        ASSERT_TRUE(drv::press_button(d, "b_cancel"));
    }
    // Each case ended in Cancel, so the manager still holds the pair as first stored, whatever
    // Apply did to the working copies.
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 100, 10}, {10, 20, 40, 4}}));
}

TEST_F(Panel, TheMaximumRatesRoundUpPastTheNextMultiple) {
    // The step is the power of ten of the rate's leading digit, and a rate already on a multiple
    // goes one step further: 37 gives 40, 40 gives 50, 1234 gives 2000 and 0.05 gives 0.06. Zero
    // stays zero.
    const std::pair<double, double> cases[] = {{37, 40},   {40, 50},     {10, 20},    {9, 10},
                                               {0.3, 0.4}, {1234, 2000}, {0.05, 0.06}, {0, 0}};
    for (auto [rate, max] : cases) {
        SCOPED_TRACE(rate);
        // The element lasts 2 seconds, so totals of twice the rate give back the rate itself. Each
        // round overwrites the same range, and the element of the round before does not affect the
        // maximum.
        existing(b, {{0, 2, 2 * rate, 2 * rate}});
        PjT_Wyt_Panel *p = open(row_b, false);
        ASSERT_NE(p, nullptr);
        // The tolerance is relative to the expected value, so for the rate 0 the maximum must be
        // exactly 0.
        EXPECT_NEAR(p->get_max_bit_rate(), max, max * 1e-12);
        EXPECT_NEAR(p->get_max_packet_rate(), max, max * 1e-12);
        ASSERT_TRUE(drv::press_button(traffic(), "b_cancel"));
    }
}

TEST_F(Panel, AllRatesZeroDrawOnTheBaseLineWithLabelsSteppingByOne) {
    existing(b, {{0, 10, 0, 0}, {10, 30, 0, 0}});
    PjT_Wyt_Panel *p = open(row_b, false);
    ASSERT_NE(p, nullptr);
    // A maximum of 0 gives no scale to divide, yet the axis must still show distinct labels 0 to 5
    // and the curves must lie on the base line.
    EXPECT_EQ(p->get_max_bit_rate(), 0);
    for (const char *label : {"0", "1", "2", "3", "4", "5", "bits/sec", "packets/sec", "time (sec)", "30"})
        EXPECT_TRUE(drew(label)) << label;
    /* Not in edit mode the graph ends 44 above the bottom: the base line
    ** is at 400 - 44 - 30 - 3. */
    int traces = 0;
    // 36 and 2 are the colours of the bits and packets traces, so the frame and other lines are
    // left out. Two elements in two traces make the four paths counted below.
    for (const drv::Figure &f : drv::dialog_figures(traffic()))
        if (f.kind == "path" && (f.color == 36 || f.color == 2)) {
            traces++;
            for (const HuxT_Point &pt : f.points) EXPECT_EQ(pt.y, 400 - 44 - 30 - 3);
        }
    EXPECT_EQ(traces, 4); /* two levels, no steps between equal ones */
}

TEST_F(Panel, EditModeOffAndOnMovesTheHeightBy102AndKeepsTheGraphAbove) {
    ASSERT_NE(open(row_b), nullptr);
    HuxT_Dbox *d = traffic();
    const int h = height();
    EXPECT_EQ(h, 400);
    HuxT_Bbox edit{};
    Hux_Ctl_Bounds_Get(drv::control(d, "c_edit"), &edit);
    EXPECT_EQ(edit.y1, h - 102);
    // Two rounds show that the change of height does not add up: 400 goes to 298 and back to 400
    // each time. Out of edit mode the check box sits 34 above the new bottom, at 264.
    for (int round = 0; round < 2; round++) {
        ASSERT_TRUE(drv::set_check(d, "c_edit", false));
        EXPECT_EQ(height(), h - 102);
        // The edit controls are taken off the dialog rather than disabled, so looking one up gives
        // null until edit mode returns.
        EXPECT_EQ(drv::control(d, "e_from"), nullptr);
        Hux_Ctl_Bounds_Get(drv::control(d, "c_edit"), &edit);
        EXPECT_EQ(edit.y1, h - 102 - 34);
        ASSERT_TRUE(drv::set_check(d, "c_edit", true));
        EXPECT_EQ(height(), h);
        ASSERT_NE(drv::control(d, "e_from"), nullptr);
        HuxT_Bbox from{};
        Hux_Ctl_Bounds_Get(drv::control(d, "e_from"), &from);
        EXPECT_EQ(from.x1, 140);
        EXPECT_EQ(from.y1, h - 102);
    }
    /* The graph ends 112 above the bottom in edit mode: above every row. */
    int lowest = 0;
    // y grows downwards, so the largest y is the lowest point drawn. It must not pass 298, where
    // the first row of edit controls starts.
    for (const drv::Figure &f : drv::dialog_figures(d))
        for (const HuxT_Point &pt : f.points) lowest = std::max<int>(lowest, pt.y);
    EXPECT_LE(lowest, h - 102);
}

TEST_F(Panel, AClickInThePlotPicksTheElementUnderIt) {
    // Totals again: 5000 bits over 50 s show as 100 bits/sec, while 100 bits and 1 packet over 50
    // s show as 2 and 0.02.
    existing(b, {{0, 50, 5000, 50}, {50, 100, 100, 1}});
    ASSERT_NE(open(row_b), nullptr);
    HuxT_Dbox *d = traffic();
    /* The plot runs from x 60 for the graph's width less 120 (530 - 120). */
    ASSERT_TRUE(drv::press_dialog_at(d, 60 + 410 * 3 / 4, 100));
    EXPECT_EQ(field("e_from"), "50");
    EXPECT_EQ(field("e_to"), "100");
    EXPECT_EQ(field("e_dur"), "50");
    EXPECT_EQ(field("e_bps"), "2");
    EXPECT_EQ(field("e_pps"), "0.02");
    ASSERT_TRUE(drv::press_dialog_at(d, 61, 100));
    EXPECT_EQ(field("e_bps"), "100");
    /* Outside the plot nothing is picked. */
    ASSERT_TRUE(drv::press_dialog_at(d, 20, 100));
    EXPECT_EQ(field("e_bps"), "100");
}

TEST_F(Panel, CancelAfterCreateLeavesTheManagerAndTheIdsAsBefore) {
    ASSERT_NE(open(row_b), nullptr);
    range("0", "10");
    rates("5", "5");
    ASSERT_TRUE(drv::press_button(traffic(), "b_apply"));
    ASSERT_TRUE(drv::press_button(traffic(), "b_cancel"));
    EXPECT_EQ(traffic(), nullptr);
    // Opening gave both sites a mapping. Cancel has to take the mappings out of the manager and
    // also set the sites' ids back to -1, or the sites would name locations that no longer exist.
    EXPECT_EQ(a->wyt_location_id, -1);
    EXPECT_EQ(b->wyt_location_id, -1);
    EXPECT_EQ(m->get_num_sources(), 0);
    // Comparing the file text with that of a new manager also catches a leftover mapping, which
    // the count of sources would not show.
    EXPECT_EQ(m->file_text(), WytT_Manager(0).file_text());
    EXPECT_TRUE(browser.saved.empty());
}

TEST_F(Panel, CancelKeepsWhatAnotherPanelSavedThroughTheSameSource) {
    ASSERT_NE(open(row_b), nullptr); /* adds a, b, the source and b */
    HuxT_Dbox *first = traffic();
    ASSERT_NE(open(row_c), nullptr); /* adds c and its destination */
    HuxT_Dbox *second = traffic();
    ASSERT_NE(first, second);
    range("0", "10");
    rates("1", "1");
    ASSERT_TRUE(drv::press_button(second, "b_apply"));
    ASSERT_TRUE(drv::press_button(second, "b_ok"));
    ASSERT_TRUE(drv::press_button(first, "b_cancel"));
    // Read after the Cancel, because that is what could have taken the id away. The first panel
    // added a's mapping and source, but the second panel's saved pair now uses them, so they stay
    // and only b's go.
    const int src = a->wyt_location_id;
    ASSERT_GE(src, 0); /* the source's mapping is used */
    EXPECT_TRUE(m->is_source_id(src));
    EXPECT_EQ(m->get_num_destinations(src), 1);
    EXPECT_EQ(pair(c), (std::vector<std::vector<double>>{{0, 10, 10, 10}}));
    EXPECT_EQ(b->wyt_location_id, -1); /* b's mapping went: nothing uses it */

    /* Two panels of one pair: the one that opened it cancels after the
    ** other saved, and the saved traffic stays. */
    ASSERT_NE(open(row_b), nullptr);
    first = traffic();
    ASSERT_NE(open(row_b), nullptr);
    second = traffic();
    range("0", "4");
    rates("3", "1");
    ASSERT_TRUE(drv::press_button(second, "b_apply"));
    ASSERT_TRUE(drv::press_button(second, "b_ok"));
    ASSERT_TRUE(drv::press_button(first, "b_cancel"));
    // The first panel added this pair and would remove it if it were still unused; the second
    // panel's 3 * 4 = 12 bits and 1 * 4 = 4 packets keep it.
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 4, 12, 4}}));
}

TEST_F(Panel, SaveOfAnExistingPairReplacesItsData) {
    existing(b, {{0, 10, 100, 10}});
    ASSERT_NE(open(row_b), nullptr);
    // The new range lies beside the stored element, so Save writes both back: the old one
    // unchanged and a new one of 1 * 10 = 10 bits and no packets.
    range("10", "20");
    rates("1", "0");
    ASSERT_TRUE(drv::press_button(traffic(), "b_apply"));
    ASSERT_TRUE(drv::press_button(traffic(), "b_ok"));
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 100, 10}, {10, 20, 10, 0}}));
    /* The browser is told by site ids, also after it closed. */
    Hux_Dbox_Destroy(browser.dialog);
    // Cleared because the procedures would otherwise hand the next panel a pointer to a destroyed
    // dialog. The panel must open without a browser dialog to place itself by.
    browser.dialog = nullptr;
    ASSERT_NE(open(row_b, false), nullptr);
    ASSERT_TRUE(drv::press_button(traffic(), "b_ok"));
    // One entry per save: the second save changed nothing in the data but was still reported.
    EXPECT_EQ(browser.saved.size(), 2u);
    EXPECT_EQ(pair(b).size(), 2u);
}

TEST_F(Panel, ASaveTellsOnlyTheBrowserItWasOpenedFrom) {
    /* The browser the panel came from, still open; then closed and another
    ** opened in its freed record: the save tells that one nothing. */
    const struct {
        unsigned long identity_at_save;
        // Told once when the identity at the save equals the one at opening, and not at all when
        // it is 2, another browser, or 0, a closed one.
        size_t told;
    } cases[] = {{1, 1}, {2, 0}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.identity_at_save);
        browser.identity = 1;
        // Emptied each round so the count covers one save. The pair itself stays in the manager
        // from round to round, and applying the same rates to the same range gives the same single
        // element.
        browser.saved.clear();
        ASSERT_NE(open(row_b), nullptr);
        range("0", "10");
        rates("1", "1");
        ASSERT_TRUE(drv::press_button(traffic(), "b_apply"));
        browser.identity = c.identity_at_save;
        ASSERT_TRUE(drv::press_button(traffic(), "b_ok"));
        EXPECT_EQ(traffic(), nullptr);
        EXPECT_EQ(browser.saved.size(), c.told);
        EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 10, 10}})) << "saved all the same";
    }
}

TEST_F(Panel, APanelThatCannotOpenIsFreedAndReturnsNull) {
    // Without a source there is no pair to add. Opening must fail before anything is left in the
    // manager, which the count of sources checks.
    browser.source = nullptr; /* no source selected */
    EXPECT_EQ(open(row_b), nullptr);
    EXPECT_EQ(traffic(), nullptr);
    EXPECT_EQ(m->get_num_sources(), 0);
    EXPECT_EQ(pj_wyt_panel_create(nullptr, nb(), row(row_b), true), nullptr);
}

TEST_F(Panel, MonochromeColours) {
    PjT_Wyt_Panel *p = open(row_b);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->get_bits_trace_color(), 36);
    EXPECT_EQ(p->get_packets_trace_color(), 2);
    EXPECT_EQ(p->get_text_color(), 63);
    // The same open panel answers differently once the flag is set, so its colours are worked out
    // at each call and not kept from its creation.
    HuxS_Imp_Mono = 1;
    EXPECT_EQ((std::vector<int>{p->get_background_color(), p->get_graph_frame_color(),
                                p->get_bits_trace_color(), p->get_packets_trace_color(),
                                p->get_text_color()}),
              (std::vector<int>{1, 1, 0, 0, 0}));
    // The flag is global and would change the colours in later tests. EXPECT does not leave the
    // test on failure, so this line is reached either way.
    HuxS_Imp_Mono = 0;
}

/* ------------------------------------------------------------------------
** The scaling dialog
*/

class Scale : public Panel {
protected:
    /* A manager read from its file: nothing to save until it changes. */
    WytT_Manager *saved_manager() {
        // Stores two pairs from one source, then swaps the manager for one read back from the
        // file. The sites keep the location ids they had, so pair() works only because the file
        // preserves those ids. Call it before opening a dialog, which would otherwise hold the
        // deleted manager.
        existing(b, {{0, 10, 100, 10}});
        existing(c, {{5, 15, 30, 3}});
        m->save_as("T");
        delete m;
        m = new WytT_Manager("T");
        EXPECT_FALSE(m->need_saving());
        return m;
    }
    HuxT_Dbox *scale() { return drv::dialog("Scale Network Traffic"); }
};

TEST_F(Scale, MinusHundredZeroesEveryElementAndKeepsThePairs) {
    saved_manager();
    ASSERT_NE(pj_wyt_scale_create(m, nb()), nullptr);
    HuxT_Dbox *d = scale();
    ASSERT_NE(d, nullptr);
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(d, &r);
    EXPECT_EQ(r.x1, 150);
    EXPECT_EQ(r.y1, 130);
    EXPECT_EQ(r.x2, 640);
    EXPECT_EQ(field_of(d, "f_value"), "0");
    ASSERT_TRUE(drv::set_field(d, "f_value", "-100"));
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(scale(), nullptr);
    // A factor of 0 clears the totals but keeps each element with its times, so both pairs remain
    // in the manager.
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 0, 0}}));
    EXPECT_EQ(pair(c), (std::vector<std::vector<double>>{{5, 15, 0, 0}}));
    EXPECT_TRUE(m->need_saving());
}

TEST_F(Scale, RefusedFactorsKeepTheDialogOpenAndZeroTouchesNothing) {
    saved_manager();
    ASSERT_NE(pj_wyt_scale_create(m, nb()), nullptr);
    HuxT_Dbox *d = scale();
    // The limit is -100, a factor of 0. Even -100.5, a factor of -0.005, is refused, since it
    // would make the traffic negative.
    const std::pair<const char *, const char *> refused[] = {
        {"-150", "Invalid scale factor"},
        {"-100.5", "Invalid scale factor"},
        {"ten", "Invalid number for the increase: \"ten\" | Type a number, such as 60 or 2.5e3."},
    };
    for (auto [text, message] : refused) {
        SCOPED_TRACE(text);
        drv::forget_seen();
        ASSERT_TRUE(drv::set_field(d, "f_value", text));
        ASSERT_TRUE(drv::press_button(d, "b_ok"));
        EXPECT_EQ(messages(), std::vector<std::string>{message});
        // The same dialog must still be there after a refusal, so that the text can be corrected
        // in place; the next round types into it again.
        EXPECT_EQ(scale(), d);
    }
    ASSERT_TRUE(drv::set_field(d, "f_value", "0"));
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(scale(), nullptr);
    EXPECT_FALSE(m->need_saving()); /* a factor of 1 leaves the manager alone */

    ASSERT_NE(pj_wyt_scale_create(m, nb()), nullptr);
    ASSERT_TRUE(drv::set_field(scale(), "f_value", "50"));
    ASSERT_TRUE(drv::press_button(scale(), "b_ok"));
    // A factor of 1.5 turns 100 bits into 150 and 10 packets into 15.
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 150, 15}}));

    ASSERT_NE(pj_wyt_scale_create(m, nb()), nullptr);
    ASSERT_TRUE(drv::set_field(scale(), "f_value", "50"));
    ASSERT_TRUE(drv::press_button(scale(), "b_cancel"));
    EXPECT_EQ(scale(), nullptr);
    // Had the cancelled dialog scaled by 1.5 again, the bits would read 225.
    EXPECT_EQ(pair(b), (std::vector<std::vector<double>>{{0, 10, 150, 15}}));
}

} // namespace
