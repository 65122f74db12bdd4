/*
** The declarative dialog builder: where each kind of element lands and how
** it moves the cursor, the button row, label centring, the dependencies in
** their order, mutual exclusion and an edit field's focus change.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux.h"
#include "hux_driver.h"
#include "kel.h"
#include "pj_iter_dbox.h"

namespace {

// Expected widths are measured with the builder's own function in font 8, so the checks follow the
// font and hold few fixed pixel counts.
int width8(const char *t) { return pj_iter_str_width_get(t, 8); }

/* A builder state on its own dialog, spacings 10 and 10. */
class Builder : public ::testing::Test {
protected:
    // The dialog is created with a pointer to this state, so the state has to outlive it. TearDown
    // destroys the dialog while the fixture's members still exist.
    PjT_Iter_Dbox_State state;
    HuxT_Dbox *dbox = nullptr;

    void SetUp() override {
        KelX_Errors_Clear();
        HuxT_Bbox r{0, 0, 600, 400};
        dbox = Hux_Dbox_Create("Builder", &r, 0, &state);
        ASSERT_NE(dbox, nullptr);
        // The dialog is entered before the state is initialised, so the initialising must leave
        // that member as it is; elements added later put their controls there.
        state.dialog = dbox;
        pj_iter_hux_dbox_state_init(&state);
        pj_iter_hux_dbox_horiz_spacing_set(&state, 10);
        pj_iter_hux_dbox_vert_spacing_set(&state, 10);
    }
    void TearDown() override { Hux_Dbox_Destroy(dbox); }

    // Gives the last element appended, or null when none was. A kind that makes several elements,
    // such as a mutual exclusion group, has to be looked up by id to reach them all. The state
    // owns the elements.
    PjT_Iter_Ui_Elem *add(int kind, int id, const PjT_Iter_Elem_Args &a = {}) {
        size_t before = state.elements.size();
        pj_iter_hux_dbox_elem_add(&state, kind, id, a);
        return state.elements.size() > before ? state.elements.back().get() : nullptr;
    }
    static std::vector<int> box(const PjT_Iter_Ui_Elem *e) { return {e->x, e->y, e->width, e->height}; }
    std::vector<int> cursor() const { return {state.cursor_x, state.cursor_y}; }
    static std::string errors() {
        std::string all;
        // Error numbers run on past those already dropped, so reading starts at the first one
        // still held.
        for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
            all += std::string(KelX_Error_Text(i)) + "\n";
        return all;
    }
};

PjT_Iter_Elem_Args label(const char *text) {
    PjT_Iter_Elem_Args a;
    a.text = text;
    return a;
}

TEST_F(Builder, EachKindTakesItsSizeAndMovesTheCursor) {
    PjT_Iter_Ui_Elem *l = add(PjC_Iter_Ui_Label, 1, label("Number"));
    ASSERT_NE(l, nullptr);
    const int w = width8("Number");
    // The first element starts at the spacing, 10 and 10. The cursor then moves right by the
    // element's width and another 10, so the field that follows begins at 20 + w.
    EXPECT_EQ(box(l), (std::vector<int>{10, 10, w, 22}));
    EXPECT_EQ(cursor(), (std::vector<int>{10 + w + 10, 10}));

    PjT_Iter_Elem_Args f;
    f.name = "Runs";
    f.description = "Number of runs";
    f.text = "4";
    f.width = 50;
    f.height = 22;
    PjT_Iter_Ui_Elem *field = add(PjC_Iter_Ui_Edit_Field, 2, f);
    EXPECT_EQ(box(field), (std::vector<int>{20 + w, 10, 50, 22}));
    EXPECT_STREQ(Hux_Ctl_Help_Card_Get(field->control), "Number of runs");

    PjT_Iter_Elem_Args p;
    p.name = "Unit";
    p.items = {"day", "months", "week"};
    PjT_Iter_Ui_Elem *pop = add(PjC_Iter_Ui_Popup_Menu, 3, p);
    // The widest item sets the width, here "months" although it is neither first nor last, with 45
    // pixels added.
    EXPECT_EQ(pop->width, width8("months") + 45);
    EXPECT_EQ(Hux_Ctl_Popup_Count(pop->control), 3);

    /* A space of -6 puts the next element 6 pixels left of the cursor. */
    const int after_popup = state.cursor_x;
    add(PjC_Iter_Ui_Hspace, 4, [] { PjT_Iter_Elem_Args a; a.width = -6; return a; }());
    EXPECT_EQ(state.elements.back()->kind, PjC_Iter_Ui_Hspace);
    PjT_Iter_Ui_Elem *dot = add(PjC_Iter_Ui_Label, 5, label("."));
    // A space moves the cursor by its own width and adds no spacing, which is how a full stop can
    // be set close behind a control.
    EXPECT_EQ(dot->x, after_popup - 6);

    /* A newline after a row whose lowest element ends at 32. */
    add(PjC_Iter_Ui_Newline, 6);
    // The row starts at 10 and is 22 high, so it ends at 32; the spacing of 10 puts the next row
    // at 42, back at the left edge.
    EXPECT_EQ(cursor(), (std::vector<int>{10, 42}));
    EXPECT_EQ(state.elements.back()->x + state.elements.back()->width, 0);

    PjT_Iter_Elem_Args c;
    c.name = "Keep";
    c.label = "Keep results";
    c.current = 1;
    PjT_Iter_Ui_Elem *check = add(PjC_Iter_Ui_Checkbox, 7, c);
    EXPECT_EQ(box(check), (std::vector<int>{10, 42, width8("Keep results") + 20, 22}));
    // A checkbox keeps its value in the data pointer itself, so the pointer is read as a number
    // and not followed.
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(check->control)), 1);

    /* A table: columns summed plus 14; -1 is the title's width in font 4
    ** plus 20; (visible rows + 1) x 27 high. */
    PjT_Iter_Elem_Args t;
    t.name = "Rates";
    t.visible_rows = 3;
    t.columns = {{"Start Time", 130}, {"Growth Rate", -1}, {"Traffic Level", 125}};
    PjT_Iter_Ui_Elem *table = add(PjC_Iter_Ui_Table, 8, t);
    EXPECT_EQ(table->width, 130 + pj_iter_str_width_get("Growth Rate", 4) + 20 + 125 + 14);
    // Three visible rows and the heading make four rows of 27 pixels, 108 in all.
    EXPECT_EQ(table->height, 4 * 27);

    /* A vertical space moves the cursor down by its height. */
    const int y = state.cursor_y;
    add(PjC_Iter_Ui_Vspace, 9, [] { PjT_Iter_Elem_Args a; a.height = 10; return a; }());
    EXPECT_EQ(state.elements.back()->kind, PjC_Iter_Ui_Hspace); /* both spaces are kind 9 */
    EXPECT_EQ(state.cursor_y, y + 10);

    HuxT_Bbox b{};
    pj_iter_hux_dbox_bounds_get(&state, &b);
    EXPECT_EQ(b.x1, 4);
    EXPECT_EQ(b.y1, 4);
    EXPECT_EQ(b.x2, state.right_extent + 24);
    EXPECT_EQ(b.y2, state.bottom_extent + 46);
    EXPECT_EQ(errors(), "");
}

TEST_F(Builder, ButtonsAreAtLeastEightyWideAndARowRunsRightToLeft) {
    struct Case {
        const char *label;
        int width;
    };
    const std::string wide(9, 'W'); /* 72 pixels in font 8 */
    // The label must measure at least 70, because the 10 added to it then reaches the minimum of
    // 80. At 72 the button is 82 wide, so the case tests the label's width and not the minimum.
    ASSERT_GE(width8(wide.c_str()), 70);
    for (const Case &k : {Case{"OK", 80}, Case{"", 80}, Case{wide.c_str(), width8(wide.c_str()) + 10}}) {
        PjT_Iter_Elem_Args a;
        a.name = k.label[0] ? k.label : "blank";
        a.label = k.label;
        PjT_Iter_Ui_Elem *e = add(PjC_Iter_Ui_Button, 1, a);
        EXPECT_EQ(e->width, k.width) << k.label;
        EXPECT_EQ(e->height, 24);
    }

    add(PjC_Iter_Ui_Newline, 2);
    // The row is laid out leftwards from the right extent, so it is set to a known 400. The cursor
    // is noted because the row must leave it where it was.
    state.right_extent = 400;
    const short cx = state.cursor_x, cy = state.cursor_y;
    const PjT_Iter_Button_Decl row[] = {{40, "OK", "OK", 1, 1, "OK", nullptr},
                                        {39, "Cancel", "Cancel", 0, 0, "Cancel", nullptr},
                                        {38, "Run", "Run now", 1, 0, "Run now", nullptr},
                                        {37, "Sched", "Schedule", 0, 0, "Schedule...", nullptr},
                                        {41, "Config", "Configure", 0, 0, "Configure Sim...", nullptr}};
    pj_iter_hux_dbox_right_to_left_buttons_add(&state, 5, row);
    // Each button's right edge is 10 pixels left of the button before it. OK, 80 wide, covers 320
    // to 400, so Cancel has to end at 310.
    int right = 400;
    for (const PjT_Iter_Button_Decl &d : row) {
        PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_id_get(&state, d.id);
        ASSERT_NE(e, nullptr) << d.label;
        EXPECT_EQ(e->x + e->width, right) << d.label;
        EXPECT_EQ(e->y, cy) << d.label;
        right = e->x - 10;
    }
    EXPECT_EQ(state.right_extent, 400);
    EXPECT_EQ(state.cursor_x, cx);
    EXPECT_EQ(state.cursor_y, cy);
    EXPECT_EQ(state.bottom_extent, cy + 24);
}

TEST_F(Builder, LabelsAreCentredInTheirRow) {
    PjT_Iter_Ui_Elem *l = add(PjC_Iter_Ui_Label, 1, label("Runs"));
    PjT_Iter_Elem_Args b;
    b.name = "Go";
    b.label = "Go";
    add(PjC_Iter_Ui_Button, 2, b);
    add(PjC_Iter_Ui_Newline, 3);
    PjT_Iter_Ui_Elem *alone = add(PjC_Iter_Ui_Label, 4, label("alone"));
    const short alone_y = alone->y;
    // The label moves down by half the difference in height, (24 - 22) / 2 = 1, in both the
    // element's record and the control's bounds. The label alone in its row has nothing to be
    // centred against and stays.
    pj_iter_long_term_study_config_arrange_labels(dbox);
    EXPECT_EQ(l->y, 11); /* a 22-high label beside a 24-high button: 1 lower */
    HuxT_Bbox cb{};
    Hux_Ctl_Bounds_Get(l->control, &cb);
    EXPECT_EQ(cb.y1, 11);
    EXPECT_EQ(alone->y, alone_y);
    /* Both labels are in the dialog although neither has a name. */
    EXPECT_EQ(Hux_Ctl_Owner(l->control), dbox);
    EXPECT_EQ(Hux_Ctl_Owner(alone->control), dbox);
}

TEST_F(Builder, AGrooveIsARowOfItsOwnDrawnAcrossTheDialog) {
    add(PjC_Iter_Ui_Label, 1, label("above"));
    add(PjC_Iter_Ui_Hgroove, 2);
    /* newline, groove, newline */
    ASSERT_EQ(state.elements.size(), 4u);
    const PjT_Iter_Ui_Elem *g = state.elements[2].get();
    EXPECT_EQ(g->kind, PjC_Iter_Ui_Hgroove);
    // The label's row ends at 32, so the groove lies at 42. Its height of 10 and the spacing of 10
    // bring the cursor to 62.
    EXPECT_EQ(g->y, 42);
    EXPECT_EQ(g->height, 10);
    EXPECT_EQ(g->control, nullptr);
    EXPECT_EQ(cursor(), (std::vector<int>{10, 62}));
    // A groove has no control that could draw itself, so it appears just when the dialog's draw
    // action walks the elements.
    Hux_Dbox_Action_Set(dbox, 4, pj_iter_long_term_study_config_draw_handle);
    Hux_Dbox_Refresh_Force(dbox);
    /* A groove is two lines across the 600-pixel dialog at its top. */
    std::vector<hux::driver::Figure> figures = hux::driver::dialog_figures(dbox);
    ASSERT_EQ(figures.size(), 2u);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(figures[i].kind, "path");
        ASSERT_EQ(figures[i].points.size(), 2u);
        EXPECT_EQ(figures[i].points[0].x, 0);
        EXPECT_EQ(figures[i].points[1].x, 600);
        EXPECT_EQ(figures[i].points[0].y, 42 + i);
    }
}

/* Dependencies record what ran, in order. */
std::vector<std::string> g_ran;
// An enable function gets the source element alone and answers whether the dependent is enabled:
// here while the popup's first item is chosen. A value function gets the dependent as well,
// because it changes it.
int enable_if_first(PjT_Iter_Ui_Elem *src) {
    g_ran.push_back("enable " + std::to_string(src->id));
    return Hux_Ctl_Popup_Current_Get(src->control) == 0;
}
void value_note(PjT_Iter_Ui_Elem *dep, PjT_Iter_Ui_Elem *src) {
    g_ran.push_back("value " + std::to_string(dep->id) + " from " + std::to_string(src->id));
}
// The callbacks are plain functions without data of their own, so the answer and the record of
// calls are globals. They keep their values between tests, and a test sets or clears them before
// it relies on them.
int validator_answer = 1;
int validate(HuxT_Control *) {
    g_ran.push_back("validate");
    return validator_answer;
}
int previous_focus(HuxT_Control *) {
    g_ran.push_back("previous");
    return 0;
}

TEST_F(Builder, APopupsChangeRunsItsEnableThenItsValueDependencies) {
    g_ran.clear();
    PjT_Iter_Elem_Args target;
    target.name = "Rate";
    target.width = 40;
    target.height = 22;
    PjT_Iter_Ui_Elem *rate = add(PjC_Iter_Ui_Edit_Field, 24, target);
    PjT_Iter_Elem_Args p;
    p.name = "Kind";
    p.items = {"simple", "compound", "table"};
    // Both pairs name the target by its id, 24, and the popup's change looks it up when it runs.
    p.enable_deps = {pj_iter_elem_id_enable_dep_func_pair_create(24, enable_if_first)};
    p.value_deps = {pj_iter_elem_id_value_dep_func_pair_create(24, value_note)};
    PjT_Iter_Ui_Elem *pop = add(PjC_Iter_Ui_Popup_Menu, 22, p);

    // Setting the data chooses an item without running the action, so the action is called by hand
    // as the toolkit would. Item 2 is not the first, so the enable function answers 0 and the rate
    // field is disabled.
    Hux_Ctl_Data_Set(pop->control, reinterpret_cast<void *>(2));
    Hux_Ctl_Action_Get(pop->control, 0)(pop->control);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"enable 22", "value 24 from 22"}));
    EXPECT_EQ(Hux_Ctl_Is_Enabled(rate->control), 0);
    EXPECT_EQ(pj_iter_ui_elem_by_ctl_get(pop->control), pop);

    Hux_Ctl_Data_Set(pop->control, reinterpret_cast<void *>(0));
    // This pass works out every element's enable dependencies without a change by the user, as is
    // needed once after a dialog is loaded. Item 0 enables the field again.
    pj_iter_hux_dbox_elems_enable_dependencies_handle(&state);
    EXPECT_EQ(Hux_Ctl_Is_Enabled(rate->control), 1);
}

TEST_F(Builder, AMissingIdIsReportedAndStopsThatElementsDependencies) {
    g_ran.clear();
    PjT_Iter_Elem_Args target;
    target.text = "x";
    add(PjC_Iter_Ui_Label, 5, target);
    PjT_Iter_Elem_Args c;
    c.name = "Box";
    c.label = "box";
    // The missing id comes first and the good one second. Nothing is recorded for id 5, which
    // shows that the failed lookup ends the walk instead of skipping one entry.
    c.value_deps = {pj_iter_elem_id_value_dep_func_pair_create(99, value_note),
                    pj_iter_elem_id_value_dep_func_pair_create(5, value_note)};
    PjT_Iter_Ui_Elem *box = add(PjC_Iter_Ui_Checkbox, 6, c);
    pj_iter_ui_elem_dependencies_handle(box);
    EXPECT_TRUE(g_ran.empty());
    EXPECT_EQ(errors(), "Lookup on UI elem id failed.\n");

    KelX_Errors_Clear();
    pj_iter_hux_dbox_elem_focus_set(&state, 98);
    EXPECT_EQ(errors(), "Lookup on UI elem id failed.\n");
}

TEST_F(Builder, AnUnknownKindAddsNothing) {
    add(PjC_Iter_Ui_Label, 1, label("a"));
    const std::vector<int> before = cursor();
    PjT_Iter_Elem_Args a;
    a.enable_deps = {pj_iter_elem_id_enable_dep_func_pair_create(1, enable_if_first)};
    EXPECT_EQ(add(11, 2, a), nullptr); /* its pair is freed: the sanitizer run checks */
    EXPECT_EQ(add(-1, 3), nullptr);
    EXPECT_EQ(state.elements.size(), 1u);
    // A refused kind must leave the layout as it was, with no element and no cursor movement, so
    // that a following element lands where it would have.
    EXPECT_EQ(cursor(), before);
    EXPECT_EQ(errors(), "Invalid UI element type.\nInvalid UI element type.\n");
}

TEST_F(Builder, OneBoxOfAGroupStaysChecked) {
    for (int vertical : {0, 1}) {
        SCOPED_TRACE(vertical);
        // The state is started afresh for each direction while the dialog keeps the first round's
        // controls. Hence the two group names: a control is found by its name, and a repeated one
        // could give the earlier round's box.
        pj_iter_hux_dbox_state_init(&state);
        PjT_Iter_Elem_Args m;
        const std::string group = vertical ? "Vertical" : "StorageMethod";
        m.name = group.c_str();
        m.items = {"all runs", "summary only"};
        m.vertical = vertical;
        m.current = 0;
        add(PjC_Iter_Ui_Mutex_Boxes, 30, m);
        std::vector<PjT_Iter_Ui_Elem *> boxes = pj_iter_ui_elems_by_id_get(&state, 30);
        ASSERT_EQ(boxes.size(), 2u);
        // A box's control is named after the group with its index added, such as StorageMethod0
        // and StorageMethod1.
        HuxT_Control *b0 = Hux_Dbox_Ctl_Get(dbox, (group + "0").c_str());
        HuxT_Control *b1 = Hux_Dbox_Ctl_Get(dbox, (group + "1").c_str());
        ASSERT_EQ(boxes[0]->control, b0);
        ASSERT_EQ(boxes[1]->control, b1);
        if (vertical) {
            EXPECT_EQ(boxes[1]->x, boxes[0]->x);
            EXPECT_EQ(boxes[1]->y, boxes[0]->y + 22);
            // Stacked boxes all take the width of the widest item, while boxes side by side take
            // their own. Each adds 30 to the text.
            EXPECT_EQ(boxes[0]->width, 30 + width8("summary only"));
        } else {
            EXPECT_EQ(boxes[1]->x, boxes[0]->x + boxes[0]->width);
            EXPECT_EQ(boxes[0]->width, 30 + width8("all runs"));
        }
        EXPECT_EQ(state.cursor_x, boxes[1]->x + boxes[1]->width + 10);
        EXPECT_EQ(boxes[0]->value_dependents, boxes[1]->value_dependents);

        auto click = [](HuxT_Control *c) { /* the toolkit toggles, then acts */
            Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(Hux_Ctl_Data_Get(c) ? 0 : 1));
            Hux_Ctl_Action_Get(c, 0)(c);
        };
        auto on = [](HuxT_Control *c) { return Hux_Ctl_Data_Get(c) != nullptr; };
        // Box 0 starts checked, so the click first turns it off and the action has to turn it on
        // again; otherwise the group would be left without a choice. Clicking box 1 then moves the
        // check.
        click(b0);
        EXPECT_TRUE(on(b0));
        EXPECT_FALSE(on(b1));
        click(b1);
        EXPECT_FALSE(on(b0));
        EXPECT_TRUE(on(b1));
    }
}

TEST_F(Builder, AnEditFieldsFocusChangeValidatesThenRunsItsDependencies) {
    g_ran.clear();
    PjT_Iter_Elem_Args target;
    target.text = "runs";
    add(PjC_Iter_Ui_Label, 3, target);
    PjT_Iter_Elem_Args f;
    f.name = "Runs";
    f.width = 40;
    f.height = 22;
    f.value_deps = {pj_iter_elem_id_value_dep_func_pair_create(3, value_note)};
    PjT_Iter_Ui_Elem *field = add(PjC_Iter_Ui_Edit_Field, 2, f);
    field->validator = validate;
    field->previous_focus = previous_focus;
    HuxT_Ctl_Proc focus = Hux_Ctl_Action_Get(field->control, 8);
    ASSERT_NE(focus, nullptr);

    // A refusal ends the handling at once: neither the dependencies nor the earlier focus action
    // run, so a bad value does not spread to other elements.
    validator_answer = 0;
    focus(field->control);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"validate"}));

    g_ran.clear();
    validator_answer = 1;
    focus(field->control);
    // The earlier focus action comes last, after the dependencies have taken in the accepted
    // value.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"validate", "value 3 from 2", "previous"}));

    /* Disabled and gaining the focus: the dialog's focus ends, nothing runs. */
    g_ran.clear();
    Hux_Ctl_Disable(field->control);
    // The same handler serves gaining and losing the focus and tells them apart by whether the
    // control holds it. The focus is therefore given to the field before this call, and the
    // handler's clearing of it makes the next call a loss.
    Hux_Ctl_Focus_Set(field->control);
    focus(field->control);
    EXPECT_TRUE(g_ran.empty());
    EXPECT_EQ(Hux_Ctl_Focus_Get(), nullptr);
    /* Disabled but losing the focus: it still validates. */
    focus(field->control);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"validate", "value 3 from 2", "previous"}));
}

} // namespace
