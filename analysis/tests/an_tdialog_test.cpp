/*
** Template dialogs and the global panel actions: the pair dialogs open
** with their second box on and keep the two opposite, OK does nothing,
** fills the templates or writes the configuration as the box says; the
** four global actions behave as one choice, record the change first, and
** act.
*/
#include "an_panel_fixture.h"

namespace {

using namespace antest;

// The tests find dialogs by title and controls by name, work them through drv, and then read the
// outcome from the statistics, the model and the recorded questions.
class AnTemplateDialogs : public Quiet_Panel_Fixture {
protected:
    // A check box keeps its state in its data pointer: null is off, anything else is on.
    static bool on(HuxT_Dbox *d, const char *box) { return Hux_Ctl_Data_Get(drv::control(d, box)) != nullptr; }
    /* A panel of one graph holding a template of that full name. */
    AnT_Vector *template_of(const char *full_name) {
        // The statistic starts without points, so a later fill shows twice: data.length grows and
        // is_template drops to 0.
        AnT_Vector *v = stat_of({}, full_name);
        v->is_template = 1;
        panel_of({v});
        return v;
    }
};

TEST_F(AnTemplateDialogs, EachPairOpensWithItsSecondBoxOnAndStaysOpposite) {
    struct Case {
        void (*open)(void);
        const char *title, *first, *second, *ok;
    };
    const Case cases[] = {
        {an_template_config_load_vector_file, "Load output vector file", "c_ovl_apply_to_files", "c_ovl_leave_as_is", "b_ovl_load"},
        {an_template_config_load_scalar_file, "Load output scalar file", "c_osl_apply_to_files", "c_osl_leave_as_is", "b_osl_load"},
        {an_template_config_load, "Load configuration", "c_cl_apply_to_files", "c_cl_ignore_files", "b_cl_load"},
        {an_template_config_save, "Write configuration", "c_cs_save_as_template", "c_cs_save_as_is", "b_cs_save"},
    };
    // One template serves all four passes, and its flag is checked after each OK, so a dialog that
    // wrongly filled it fails under its own title.
    AnT_Vector *t = template_of("run: a");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        HuxT_Dbox *d = drv::dialog(c.title);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(on(d, c.first));
        EXPECT_TRUE(on(d, c.second));
        // The pair starts as off/on. The four clicks take it to on/off, off/on, on/off and back to
        // off/on, so both boxes are clicked in both directions and the second one is on when OK is
        // pressed.
        ASSERT_TRUE(drv::set_check(d, c.first, true));
        EXPECT_FALSE(on(d, c.second));
        /* The box already on, clicked: off, and the other on. */
        ASSERT_TRUE(drv::set_check(d, c.first, false));
        EXPECT_TRUE(on(d, c.second));
        ASSERT_TRUE(drv::set_check(d, c.second, false));
        EXPECT_TRUE(on(d, c.first));
        ASSERT_TRUE(drv::set_check(d, c.second, true));
        EXPECT_FALSE(on(d, c.first));
        drv::forget_seen();
        ASSERT_TRUE(drv::press_button(d, c.ok));
        EXPECT_EQ(drv::dialog(c.title), nullptr);
        EXPECT_EQ(t->is_template, 1);
        EXPECT_TRUE(messages().empty());
    }
    /* Written with its data: the configuration is unnamed, so its name is
    ** asked for. */
    ASSERT_FALSE(drv::questions().empty());
    // The write dialog is the last case, so the latest question is the one its OK raised.
    EXPECT_EQ(drv::questions().back().kind, "tfile_write");
}

TEST_F(AnTemplateDialogs, ApplyingFillsTheSelectedTemplatesFromTheResultsFile) {
    // The element holds the points (10, 1) and (20, 3), which is why the filled template must have
    // length 2. Its path "a" equals the template's full name, and the file name matches the one
    // set in the model.
    write_ov("run", {stat_elem("a", -1, {{10, 20}, {1, 3}})});
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "run");
    AnT_Vector *t = template_of("a");
    an_template_config_load_vector_file();
    HuxT_Dbox *d = drv::dialog("Load output vector file");
    // Turning this box on also turns its opposite off, so OK now applies the file to the templates
    // instead of leaving them alone.
    ASSERT_TRUE(drv::set_check(d, "c_ovl_apply_to_files", true));
    ASSERT_TRUE(drv::press_button(d, "b_ovl_load"));
    EXPECT_EQ(t->is_template, 0);
    EXPECT_EQ(t->data.length, 2);
    /* Cancel closes without acting. */
    t->is_template = 1;
    an_template_config_load_vector_file();
    d = drv::dialog("Load output vector file");
    // The same choice as before is made with the flag back at 1, so the template would be filled
    // if Cancel acted like OK.
    ASSERT_TRUE(drv::set_check(d, "c_ovl_apply_to_files", true));
    ASSERT_TRUE(drv::press_button(d, "b_ovl_cancel"));
    EXPECT_EQ(drv::dialog("Load output vector file"), nullptr);
    EXPECT_EQ(t->is_template, 1);
}

TEST_F(AnTemplateDialogs, LoadConfigurationNamesTheFilesLoaded) {
    struct Case {
        const char *ov, *os, *ov_label, *os_label;
    };
    // Empty file names must give the fallback texts, while set names appear unchanged.
    const Case cases[] = {{"", "", "No current vector file", "No current scalar file"},
                          {"campus", "runs", "campus", "runs"}};
    for (const Case &c : cases) {
        std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "%s", c.ov);
        std::snprintf(model->os_file_name, sizeof model->os_file_name, "%s", c.os);
        an_template_config_load();
        HuxT_Dbox *d = drv::dialog("Load configuration");
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "l_cl_header")), "Files currently loaded:");
        EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "l_cl_ovfile")), c.ov_label);
        EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "l_cl_osfile")), c.os_label);
        // The dialog is closed before the next pass, which looks up a new one by the same title.
        ASSERT_TRUE(drv::press_button(d, "b_cl_cancel"));
    }
}

TEST_F(AnTemplateDialogs, GlobalActionsAreOneChoiceAndRemovingAlwaysAsks) {
    an_global_panel_actions();
    HuxT_Dbox *d = drv::dialog("Global actions");
    ASSERT_NE(d, nullptr);
    const char *boxes[] = {"c_clr_remove_all", "c_clr_clear_as_templates", "c_clr_template_selected",
                           "c_clr_show_all_panels"};
    EXPECT_TRUE(on(d, boxes[0]));
    for (int i = 1; i < 4; i++) EXPECT_FALSE(on(d, boxes[i]));
    ASSERT_TRUE(drv::set_check(d, boxes[2], true));
    // Choosing box 2 must clear box 0, which was on at the start, and leave 1 and 3 off.
    for (int i = 0; i < 4; i++) EXPECT_EQ(on(d, boxes[i]), i == 2) << boxes[i];
    /* Clicked off: it stays the one chosen. */
    ASSERT_TRUE(drv::set_check(d, boxes[2], false));
    EXPECT_TRUE(on(d, boxes[2]));
    ASSERT_TRUE(drv::set_check(d, boxes[0], true));
    /* A saved configuration, and still the question: the change is
    ** recorded first. */
    panel_of({stat_of(at_index({1}))});
    // The model is marked saved just before the action, so a saved flag of 0 afterwards can come
    // from the action alone.
    an_model_saved(model);
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(d, "b_clr_ok"));
    drv::settle();
    // Exactly one question is expected even though nothing was unsaved when OK was pressed.
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "lose current panels ?");
    EXPECT_EQ(an_list_count(model->panels), 1);
    // The refusal keeps the panel, yet the saved flag is already 0: the change is recorded before
    // the answer is known.
    EXPECT_EQ(model->saved, 0);
}

TEST_F(AnTemplateDialogs, MakingAllPanelsTemplatesSelectsEveryStatistic) {
    struct Case {
        const char *box;
        std::vector<int> templates;
    };
    // The expected flags are those of a and b in that order. With a selected and b not, the first
    // action makes both templates, while the second takes a and leaves b.
    const Case cases[] = {{"c_clr_clear_as_templates", {1, 1}}, {"c_clr_template_selected", {1, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        AnT_Vector *a = stat_of(at_index({1, 2}), "a"), *b = stat_of(at_index({3, 4}), "b");
        a->selected = 1;
        b->selected = 0;
        panel_of({a, b});
        an_global_panel_actions();
        HuxT_Dbox *d = drv::dialog("Global actions");
        ASSERT_TRUE(drv::set_check(d, c.box, true));
        ASSERT_TRUE(drv::press_button(d, "b_clr_ok"));
        EXPECT_EQ((std::vector<int>{a->is_template, b->is_template}), c.templates);
        // This holds for the first case alone, where b began unselected and must end selected as
        // well as templated.
        if (c.templates[1]) {
            EXPECT_EQ(b->selected, 1);
        }
    }
}

} // namespace
