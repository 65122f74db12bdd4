/*
** Tests of the parameter models' graph on a modulation curve: clicks that
** set samples (one, or a straight line from the last one set), binding,
** clicks outside the graph, the markers, a graph too small to draw, a
** graph drawn while another window is installed, the bound prompts with
** their refusals, the resolution prompt, and memory running out on the way
** of a bound or resolution change.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "pm_fixture.h"

namespace {

using pm_fixture::Pm;
namespace drv = hux::driver;

/* Answers the prompt the command opens with text. */
void prompt(void (*command)(void), const std::string &text) {
    drv::answer_prompt(text);
    command();
    drv::settle();
}

} // namespace

/* ------------------------------------------------------------------------
** Clicks
*/
TEST_F(Pm, AClickAfterAnotherFillsTheStraightLineFromIt) {
    const double v4 = click_sample(4, 0.2);
    EXPECT_EQ(m()->last_entry, 4);
    EXPECT_EQ(f().values[4], v4);
    EXPECT_EQ(m()->saved, 0);
    const double v10 = click_sample(10, 0.8);
    EXPECT_EQ(m()->last_entry, 10);
    EXPECT_EQ(m()->last_value, v10);
    EXPECT_EQ(f().values[4], v4) << "the sample clicked before keeps its value";
    for (int i = 5; i <= 10; i++)
        EXPECT_NEAR(f().values[i], v4 + (i - 4) * (v10 - v4) / 6, 1e-12) << i;
    EXPECT_EQ(f().values[3], 0.0);
    EXPECT_EQ(f().values[11], 0.0);
    /* Again at 10: only 10; then at 2: filled from 10 down to 2. */
    const double again = click_sample(10, 0.5);
    EXPECT_EQ(f().values[10], again);
    EXPECT_NEAR(f().values[9], v4 + 5 * (v10 - v4) / 6, 1e-12);
    const double v2 = click_sample(2, 0.1);
    for (int i = 2; i <= 10; i++)
        EXPECT_NEAR(f().values[i], again + (10 - i) * (v2 - again) / 8, 1e-12) << i;
    EXPECT_EQ(trace_ordinates(), samples());
}

TEST_F(Pm, AMiddleOrRightClickUnbindsSoTheNextClickSetsOneSample) {
    for (int button : {1, 2}) {
        for (int i = 0; i < f().num_samples; i++) f().values[i] = m()->trace->data.ordinates[i] = 0;
        pm_unbind(m());
        click_sample(4, 0.2);
        const std::vector<double> before = samples();
        ASSERT_TRUE(drv::click_dialog(window(), button));
        EXPECT_EQ(m()->last_entry, -1) << button;
        EXPECT_EQ(samples(), before) << "a middle or right click sets nothing";
        const double v = click_sample(7, 0.9);
        EXPECT_EQ(f().values[7], v);
        EXPECT_EQ(f().values[6], 0.0) << button;
        EXPECT_EQ(f().values[5], 0.0) << button;
        EXPECT_EQ(m()->last_entry, 7);
    }
}

TEST_F(Pm, ClicksAtTheEndsOfTheAbscissaRange) {
    /* The samples half a spacing right of the graph's left edge: a click
    ** less than one spacing left of x_min truncates to sample 0. */
    f().x_min = -9.95;
    ASSERT_EQ(pm_vector_sync(m(), &f()), 1);
    Hux_Dbox_Refresh_Force(window());
    const AnT_Zone *z = m()->zone;
    const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / z->x_scale);
    int left_of = -1, beyond = -1;
    for (int px = z->left + 2; px <= z->left + z->width - 3; px++) {
        const double x = z->x_scale * (px - ox);
        if (x < f().x_min && x > f().x_min - f().x_spacing && left_of < 0) left_of = px;
        if (x >= f().x_min + 500 * f().x_spacing && beyond < 0) beyond = px;
    }
    ASSERT_GE(left_of, 0);
    ASSERT_GE(beyond, 0);
    const int py = z->top + z->height / 2;
    drv::press_dialog_at(window(), left_of, py);
    EXPECT_EQ(m()->last_entry, 0);
    EXPECT_GT(f().values[0], 0.0);
    /* At the end of the range: nothing changes, the binding stays. */
    const std::vector<double> before = samples();
    m()->saved = 1;
    drv::press_dialog_at(window(), beyond, py);
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(m()->last_entry, 0);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(mouse_handler_pt.x, -1) << "taken, though it set nothing";
}

TEST_F(Pm, AClickOutsideTheInnerRectangleStaysPending) {
    drv::press_dialog_at(window(), 1, 1);
    EXPECT_EQ(mouse_handler_pt.x, 1);
    EXPECT_EQ(mouse_handler_pt.y, 1);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(m()->saved, 1);
    Hux_Dbox_Refresh_Force(window()); /* another draw does not take it either */
    EXPECT_EQ(mouse_handler_pt.x, 1);
    const double v = click_sample(3, 0.4); /* the next click replaces it */
    EXPECT_EQ(f().values[3], v);
    EXPECT_EQ(mouse_handler_pt.x, -1);
}

/* A graph that shows more than the curve's ordinate range (0 to 1 for a
** range of 0 to 0.5): a click at most at the range's end sets its value,
** one less than a pixel beyond is that end, and one further is refused
** with a message, nothing set and the binding kept. */
TEST_F(Pm, AClickBeyondTheOrdinateRangeIsRefused) {
    f().y_max = 0.5;
    const AnT_Zone *z = m()->zone;
    const double ys = z->y_scale;
    ASSERT_GT(ys, 0.0);
    int px = 0, py = 0, bx = 0, by = 0;
    ASSERT_TRUE(point_of(250, 0.5, &px, &py));
    ASSERT_TRUE(point_of(4, 0.2, &bx, &by));
    /* Every row of the graph at sample 250, from the bottom up. */
    int taken = 0, held = 0, refused = 0;
    for (int row = z->top + z->height - 3; row >= z->top + 2; row--) {
        double index = 0, value = 0;
        ASSERT_TRUE(click_target(px, row, &index, &value));
        ASSERT_EQ(index, 250);
        drv::press_dialog_at(window(), bx, by); /* bound at 4: a taken click fills from there */
        const std::vector<double> before = samples();
        drv::forget_seen();
        m()->saved = 1;
        drv::press_dialog_at(window(), px, row);
        SCOPED_TRACE(value);
        if (value <= 0.5 + ys) {
            const double set = std::min(value, 0.5);
            EXPECT_EQ(f().values[250], set);
            EXPECT_EQ(m()->last_entry, 250);
            EXPECT_EQ(m()->saved, 0);
            EXPECT_TRUE(drv::messages().empty());
            (value <= 0.5 ? taken : held)++;
        } else {
            EXPECT_EQ(samples(), before);
            EXPECT_EQ(m()->last_entry, 4) << "the binding stays";
            EXPECT_EQ(m()->saved, 1);
            char line[64];
            std::snprintf(line, sizeof line, "Value (%g) is outside the ordinate range.", value);
            EXPECT_EQ(last_message(), std::string(line) + " | A sample lies between 0 and 0.5.");
            refused++;
        }
        for (double v : samples()) ASSERT_TRUE(v >= 0.0 && v <= 0.5) << v;
        EXPECT_EQ(trace_ordinates(), samples());
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
    (void)held; /* a row between 1 and one pixel beyond, where the pixels fall so */
}

/* A line filled from a sample outside the range (as a file holds it) stays
** within the range; the sample it starts from keeps its value. */
TEST_F(Pm, AFillFromASampleOutsideTheRangeStaysWithinIt) {
    for (double outside : {5.0, -3.0, 1e308}) {
        pm_unbind(m());
        click_sample(4, 0.2);
        f().values[4] = m()->trace->data.ordinates[4] = outside;
        const double v = click_sample(10, 0.5);
        EXPECT_EQ(f().values[4], outside);
        EXPECT_EQ(f().values[10], v);
        for (int i = 5; i < 10; i++) {
            EXPECT_GE(f().values[i], 0.0) << outside << " " << i;
            EXPECT_LE(f().values[i], 1.0) << outside << " " << i;
        }
        EXPECT_EQ(trace_ordinates(), samples());
        f().values[4] = m()->trace->data.ordinates[4] = 0;
    }
}

TEST_F(Pm, MarkersSitOnTheSamplesAndAGraphTooSmallDrawsNone) {
    const double v = click_sample(250, 0.5);
    const AnT_Zone *z = m()->zone;
    const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / z->x_scale);
    const double oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / z->y_scale);
    const int px = static_cast<int>(std::trunc(ox + (f().x_min + 250 * f().x_spacing) / z->x_scale));
    const int py = static_cast<int>(std::trunc(oy - v / z->y_scale));
    bool found = false;
    for (const drv::Figure &fig : markers()) {
        found = found || (fig.points[0].x == px - 1 && fig.points[0].y == py - 1);
        EXPECT_EQ(fig.color, m()->trace->color);
    }
    EXPECT_TRUE(found) << "no marker at " << px << "," << py;
    HuxS_Imp_Mono = 1;
    Hux_Dbox_Refresh_Force(window());
    for (const drv::Figure &fig : markers()) EXPECT_EQ(fig.color, 1);
    HuxS_Imp_Mono = 0;
    /* A window too small for the graph's inner area: no marker, and a
    ** click waits. */
    const HuxT_Bbox tiny = {0, 0, 25, 25}; /* a graph 5 pixels wide */
    Hux_Dbox_Bounds_Set(window(), &tiny);
    Hux_Dbox_Refresh_Force(window());
    ASSERT_LE(std::min(m()->zone->width, m()->zone->height), 6);
    EXPECT_TRUE(markers().empty());
    const std::vector<double> before = samples();
    drv::press_dialog_at(window(), 20, 20);
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(mouse_handler_pt.x, 20);
}

TEST_F(Pm, AGraphTakesItsClicksForItsOwnModel) {
    PmT_Env_State *other = pm_alloc_env();
    ASSERT_NE(other, nullptr);
    pm_install_env(other);
    ASSERT_EQ(pm_mod_init_env(), 1);
    HuxT_Dbox *theirs = other->model->panel->window;
    int px = 0, py = 0;
    ASSERT_TRUE(point_of(40, 0.6, &px, &py));
    drv::press_dialog_at(window(), px, py);
    EXPECT_GT(m()->Function.values[40], 0.5);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(other->model->Function.values[40], 0.0);
    EXPECT_EQ(other->model->saved, 1);
    EXPECT_EQ(Pmptr, other->model);
    EXPECT_NE(theirs, window());
    pm_close(other);
    pm_install_env(env);
}

/* ------------------------------------------------------------------------
** Bounds
*/
TEST_F(Pm, BoundsOfAModulationCurveStayWithinZeroAndOne) {
    struct Case {
        void (*command)(void);
        const char *text;
        bool changes;
        const char *message; /* "" none */
    } cases[] = {
        {pm_set_ord_upper_bound, "abc", false, "illegal bound assignment"},
        {pm_set_ord_lower_bound, "abc", false, ""}, /* reads as 0, the current value */
        {pm_set_ord_upper_bound, "1", false, ""},   /* the current value */
        {pm_set_ord_upper_bound, "1.5", false, "illegal bound assignment"},
        {pm_set_ord_lower_bound, "-0.1", false, "illegal bound assignment"},
        {pm_set_ord_lower_bound, "1", false, "illegal bound assignment"}, /* not below the upper */
        {pm_set_ord_upper_bound, "nan", false, "illegal bound assignment"},
        {pm_set_abs_upper_bound, "1e999", false, "illegal bound assignment"},
        {pm_set_abs_lower_bound, "40", false, "illegal bound assignment"},
        {pm_set_ord_upper_bound, "0.5", true, ""},
        {pm_set_ord_lower_bound, " 0.25 ", true, ""},
        {pm_set_abs_upper_bound, "60", true, ""},
        {pm_set_abs_lower_bound, "-20", true, ""},
    };
    for (const Case &c : cases) {
        drv::reset();
        ASSERT_EQ(pm_mod_init_env(), 1);
        const PmT_Model before = *m();
        prompt(c.command, c.text);
        const bool changed = before.Abc_Lb != m()->Abc_Lb || before.Abc_Ub != m()->Abc_Ub ||
                             before.Ord_Lb != m()->Ord_Lb || before.Ord_Ub != m()->Ord_Ub;
        EXPECT_EQ(changed, c.changes) << c.text;
        EXPECT_EQ(m()->saved, c.changes ? 0 : 1) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
        EXPECT_EQ(m()->trace->data.length, f().num_samples) << c.text;
        for (int open : m()->bound_prompt_open) EXPECT_EQ(open, 0) << c.text;
    }
    /* The last case (on a new curve): the function now spans -20 to 40 with
    ** its spacing. */
    EXPECT_EQ(f().x_min, -20.0);
    EXPECT_EQ(f().num_samples, 600);
    EXPECT_EQ(m()->Abc_Ub, 40.0);
}

TEST_F(Pm, AnAbscissaBoundIsRoundedToItsMarksAndResamples) {
    click_sample(499, 0.7);
    const double last = f().values[499];
    prompt(pm_set_abs_upper_bound, "37.3");
    EXPECT_EQ(m()->Abc_Ub, 37.5);
    EXPECT_EQ(f().num_samples, 475);
    EXPECT_EQ(trace_ordinates(), samples());
    /* The ordinate bound: the function's range too, its values kept. */
    prompt(pm_set_ord_upper_bound, "0.5");
    EXPECT_EQ(f().y_max, 0.5);
    EXPECT_EQ(m()->Ord_Ub, 0.5);
    EXPECT_EQ(f().num_samples, 475);
    /* A range extended past the last sample holds its value there. */
    prompt(pm_set_abs_upper_bound, "45");
    EXPECT_EQ(f().num_samples, 550);
    EXPECT_NEAR(f().values[549], f().values[474], 1e-12);
    (void)last;
}

TEST_F(Pm, EachBoundHasOnePromptAndEachPromptAnswersForItsBound) {
    pm_set_abs_lower_bound();
    pm_set_abs_lower_bound(); /* open already: nothing */
    pm_set_abs_upper_bound();
    pm_set_ord_lower_bound();
    pm_set_ord_upper_bound();
    int prompts = 0;
    for (HuxT_Dbox *d : drv::dialogs()) {
        std::string t = Hux_Dbox_Title_Get(d);
        prompts += t.find("Bound:") != std::string::npos;
    }
    EXPECT_EQ(prompts, 4);
    for (int open : m()->bound_prompt_open) EXPECT_EQ(open, 1);
    for (const char *answer : {"-5", "45", "0.1", "0.9"}) drv::answer_prompt(answer);
    drv::settle();
    EXPECT_EQ(m()->Abc_Lb, -5.0);
    EXPECT_EQ(m()->Abc_Ub, 45.0);
    EXPECT_EQ(m()->Ord_Lb, 0.1);
    EXPECT_EQ(m()->Ord_Ub, 0.9);
    for (int open : m()->bound_prompt_open) EXPECT_EQ(open, 0);
    /* A cancelled prompt changes nothing and may open again. */
    const int restores = drv::counters().restore_buttons;
    drv::cancel_prompt();
    pm_set_ord_upper_bound();
    drv::settle();
    EXPECT_EQ(m()->Ord_Ub, 0.9);
    EXPECT_EQ(m()->bound_prompt_open[PMC_BOUND_ORD_UPPER], 0);
    EXPECT_EQ(drv::counters().restore_buttons, restores + 1);
}

TEST_F(Pm, ThePromptOfAClosedWindowAnswersNothing) {
    PmT_Env_State *other = pm_alloc_env();
    ASSERT_NE(other, nullptr);
    pm_install_env(other);
    ASSERT_EQ(pm_mod_init_env(), 1);
    pm_set_ord_upper_bound();
    pm_change_res();
    pm_close(other);
    pm_install_env(env);
    drv::answer_prompt("0.5");
    drv::answer_prompt("10");
    drv::settle(); /* the sanitizer holds that nothing freed is touched */
    EXPECT_EQ(m()->Ord_Ub, 1.0);
    EXPECT_EQ(f().num_samples, 500);
}

TEST_F(Pm, TheBoundRuleOfEachKind) {
    struct Case {
        double abc_lb, abc_ub, ord_lb, ord_ub;
        int rc;
    } cases[] = {
        {-10, 40, 0, 1, 1},
        {-10, 40, 0, 1.0000001, -1},
        {-10, 40, -1e-9, 1, -1},
        {-10, 40, 0.5, 0.5, -1},
        {40, 40, 0, 1, -1},
        {-10, std::numeric_limits<double>::infinity(), 0, 1, -1},
    };
    for (const Case &c : cases) {
        m()->Abc_Lb = c.abc_lb;
        m()->Abc_Ub = c.abc_ub;
        m()->Ord_Lb = c.ord_lb;
        m()->Ord_Ub = c.ord_ub;
        EXPECT_EQ(pm_test_bounds(m()), c.rc) << c.abc_lb << " " << c.abc_ub << " " << c.ord_lb
                                             << " " << c.ord_ub;
    }
}

/* ------------------------------------------------------------------------
** Resolution
*/
TEST_F(Pm, TheResolutionResamplesTheShownRange) {
    struct Case {
        const char *text;
        int count;             /* samples afterwards */
        const char *message;   /* "" none */
    } cases[] = {
        {"1000", 1000, ""},
        {"11", 11, ""}, /* the nearest count, not the truncated 10 */
        {"0", 500, "sample count must be positive."},
        {"-3", 500, "sample count must be positive."},
        {"abc", 500, "sample count must be positive."},
        {"99999999999", 500, "Resolution change failed. | Not enough memory available."},
    };
    for (const Case &c : cases) {
        drv::reset();
        ASSERT_EQ(pm_mod_init_env(), 1);
        click_sample(100, 0.5);
        prompt(pm_change_res, c.text);
        EXPECT_EQ(f().num_samples, c.count) << c.text;
        EXPECT_EQ(f().x_min, -10.0) << c.text;
        EXPECT_NEAR(f().x_min + f().num_samples * f().x_spacing, 40.0, 1e-9) << c.text;
        EXPECT_EQ(trace_ordinates(), samples()) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
        if (c.message[0] == 's') EXPECT_NE(m()->last_entry, -1) << c.text;
        else EXPECT_EQ(m()->last_entry, -1) << c.text;
    }
}

TEST_F(Pm, MemoryRunningOutLeavesFunctionAndTraceOfOneLength) {
    struct Change {
        void (*command)(void);
        const char *text;
        int count;
        const char *failure;
    } changes[] = {
        {pm_change_res, "1000", 1000, "Resolution change failed. | Not enough memory available."},
        {pm_set_abs_upper_bound, "60", 700, "Resizing operation failed. | Not enough memory available."},
    };
    for (const Change &c : changes) {
        int failed = 0, done = 0;
        for (int n = 1; n <= 40; n++) {
            drv::reset();
            ASSERT_EQ(pm_mod_init_env(), 1);
            click_sample(50, 0.5);
            const std::vector<double> before = samples();
            const int rings = KelX_Ring_Count();
            drv::answer_prompt(c.text);
            c.command();
            KelX_Alloc_Fail_After(n);
            drv::settle();
            KelX_Alloc_Fail_After(0);
            ASSERT_EQ(m()->trace->data.length, f().num_samples) << n;
            EXPECT_EQ(trace_ordinates(), samples()) << n;
            if (f().num_samples == c.count) {
                done++;
                continue;
            }
            failed++;
            EXPECT_EQ(samples(), before) << n;
            EXPECT_EQ(m()->Abc_Ub, 40.0) << n;
            EXPECT_EQ(last_message(), c.failure) << n;
            EXPECT_EQ(KelX_Ring_Count(), rings + 1) << n;
            EXPECT_EQ(an_zone_vector(m()->zone, 0), m()->trace) << n;
        }
        EXPECT_GE(failed, 3) << c.text << ": the spares, the resize and the mirroring";
        EXPECT_GT(done, 0) << c.text;
    }
}
