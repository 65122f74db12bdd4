// Tests of the "Process Interfaces" dialog: one per window, the attribute
// table over the shared interface tables, OK writing the copies back into
// the model it was opened on after the assignments are checked.
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

using V = std::vector<std::string>;

AttrT_Static_Def g_processor[3];
AttrT_Def g_processor_defs[3];

struct Interfaces : Process {
    void SetUp() override {
        Process::SetUp();
        static bool made = false; /* the object library builds the definitions once */
        const char *names[] = {"beta", "alpha", "gamma"};
        for (int i = 0; !made && i < 3; i++) {
            g_processor[i] = AttrT_Static_Def{};
            g_processor[i].name = names[i];
            g_processor[i].type = AttrC_Integer;
            g_processor[i].default_value = i;
        }
        made = true;
        AttrT_Object_Row *rows = process_rows();
        rows[19] = {g_processor, g_processor_defs, 3, nullptr, 19, 0};
        obj_object_table_set(rows, ANNOT_ROWS_COUNT);
        AttrT_Def *defs = obj_attr_def_array_get(19);
        ASSERT_NE(defs, nullptr);
        for (int i = 0; i < 2; i++) defs[i].props->value.flags |= ObjC_Value_Promoted; /* gamma is not */
        Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(m()->attr_assigns));
        m()->attr_assigns = Kel_Textlist_Create();
        for (const char *n : {"alpha", "beta"})
            Kel_Textlist_Append(static_cast<KelT_Textlist *>(m()->attr_assigns), n);
    }
    HuxT_Dbox *open() {
        size_t before = drv::dialogs().size();
        pr_dbox_attrib_hints();
        return drv::dialogs().size() == before + 1 ? drv::dialogs().back() : nullptr;
    }
    static void comments(HuxT_Dbox *d, const V &lines) {
        KelT_Textlist *text = Kel_Textlist_Create();
        for (const std::string &l : lines) Kel_Textlist_Append(text, l.c_str());
        Hux_Ctl_Data_Set(drv::control(d, "comments"), text);
        Kel_Textlist_Destroy(text);
    }
    static V assigns(PrT_Model *model) {
        return model->attr_assigns ? tk::lines(static_cast<KelT_Textlist *>(model->attr_assigns)) : V{};
    }
};

TEST_F(Interfaces, OneDialogPerWindowOverThePromotableAttributes) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Dbox_Title_Get(d), std::string("Process Interfaces"));
    EXPECT_EQ(env->intf_dbox, d);
    EXPECT_EQ(open(), nullptr); /* nothing visible happens */
    EXPECT_TRUE(drv::messages().empty());
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "attrs")), 2);
    EXPECT_EQ((V{drv::cell_text(d, "attrs", -1, 0), drv::cell_text(d, "attrs", -1, 1),
                 drv::cell_text(d, "attrs", -1, 2)}),
              (V{"Attribute Name", "Status", "Initial Value"}));
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 0), "alpha"); /* sorted */
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 0), "beta");
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_NE(open(), nullptr);
}

TEST_F(Interfaces, EditPropertiesWaitsForAClickOnAName) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    HuxT_Control *props = drv::control(d, "edit_props");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(props));
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 2));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(props));
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 0));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(props));
    Hux_Ctl_Table_Selection_Set(drv::control(d, "attrs"), -1, -1);
    pr_attr_edit_props(props);
    EXPECT_EQ(drv::errors().back(), "Couldn't find definition for selected attribute. | Aborting operation.");
}

TEST_F(Interfaces, OkWritesCommentsAndAssignmentsIntoItsModelCancelDropsThem) {
    Kel_Textlist_Append(m()->comments, "old");
    m()->saved = m()->backed_up = 1;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    V before = assigns(m());
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "promoted");
    comments(d, {"new"});
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "set");
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(tk::lines(m()->comments), V{"old"});
    EXPECT_EQ(assigns(m()), before);
    EXPECT_EQ(m()->saved, 1);

    d = open();
    ASSERT_NE(d, nullptr);
    comments(d, {"new"});
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    /* another window becomes current before OK */
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    pr_install_env(other);
    pr_init_env();
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(drv::dialog("Process Interfaces"), nullptr);
    EXPECT_EQ(tk::lines(env->model->comments), V{"new"});
    EXPECT_EQ(assigns(env->model), V{"beta"});
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_EQ(other->model->saved, 1);
    pr_close(other);
    pr_install_env(env);
}

TEST_F(Interfaces, AnInvalidAssignmentKeepsTheDialogAndTheModelsComments) {
    Kel_Textlist_Append(m()->comments, "old");
    Kel_Textlist_Append(static_cast<KelT_Textlist *>(m()->attr_assigns), "gamma");
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    comments(d, {"edited"});
    ASSERT_TRUE(drv::press_button(d, "OK"));
    ASSERT_FALSE(drv::messages().empty());
    EXPECT_EQ(drv::messages().back(), (V{"Value set for attribute (gamma)", "is invalid.  Model is not saved."}));
    EXPECT_EQ(drv::dialog("Process Interfaces"), d);
    EXPECT_EQ(tk::lines(m()->comments), V{"old"});
    EXPECT_EQ(assigns(m()), (V{"alpha", "beta", "gamma"}));
}

/* A window closed with the dialog open takes it along, and the window the
** dialog was opened in is the one whose intf_dbox it clears. */
TEST_F(Interfaces, TheDialogBelongsToTheWindowItWasOpenedIn) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    pr_install_env(other);
    pr_init_env();
    HuxT_Dbox *second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(other->intf_dbox, second);
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_EQ(other->intf_dbox, second);
    pr_close(other);
    EXPECT_EQ(drv::dialog("Process Interfaces"), nullptr);
    pr_install_env(env);
}

} // namespace
