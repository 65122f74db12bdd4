// Tests of the "Process Interfaces" dialog: one per window, the attribute
// table over the shared interface tables, OK writing the copies back into
// the model it was opened on after the assignments are checked.
#include "edskel_intf.h"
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
            /* beta and alpha are promoted by their model, gamma not */
            g_processor[i].flags_b = AttrC_Flag_B_Base | (i < 2 ? AttrC_Flag_B_8 : 0);
        }
        made = true;
        AttrT_Object_Row *rows = process_rows();
        rows[19] = {g_processor, g_processor_defs, 3, nullptr, 19, 0};
        obj_object_table_set(rows, ANNOT_ROWS_COUNT);
        AttrT_Def *defs = obj_attr_def_array_get(19);
        ASSERT_NE(defs, nullptr);
        for (int i = 0; i < 2; i++) defs[i].props->value.flags |= ObjC_Value_Promoted; /* gamma is not */
        obj_attr_assignlist_destroy(assign_list(m()));
        m()->attr_assigns = Kel_Ll_Create();
        for (const char *n : {"alpha", "beta"}) assign_add(m(), n, ObjC_Assign_Promoted);
    }
    static KelT_Ll_Desc *assign_list(PrT_Model *model) {
        return static_cast<KelT_Ll_Desc *>(model->attr_assigns);
    }
    static void assign_add(PrT_Model *model, const char *name, int status) {
        Kel_Ll_Append_Tail(assign_list(model), obj_attr_assign_create(name, status, nullptr));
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
    /* "<name> <status>" and the value for a set or hidden one. */
    static V assigns(PrT_Model *model) {
        V out;
        for (int i = 0; i < Kel_Ll_Count(assign_list(model)); i++) {
            auto *a = static_cast<ObjT_Attr_Assign *>(assign_list(model)->items[i]);
            std::string line = std::string(a->name) + " " + obj_attr_assign_op_name(a->status);
            if (a->status != ObjC_Assign_Promoted) line += " " + std::to_string(a->value.ival);
            out.push_back(line);
        }
        return out;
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

/* Clearing the window's model closes its dialog, which would otherwise
** store the last model's interfaces into the cleared one. */
TEST_F(Interfaces, ClearingTheModelClosesItsDialog) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    comments(d, {"from the old model"});
    pr_model_clear_confirm();
    EXPECT_EQ(env->intf_dbox, nullptr);
    for (HuxT_Dbox *open_one : drv::dialogs()) EXPECT_NE(open_one, d);
    EXPECT_NE(open(), nullptr); /* a new one opens over the cleared model */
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
    eds_intf_props_op(props);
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
    EXPECT_EQ(assigns(env->model), (V{"alpha set 1", "beta promoted"}));
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_EQ(other->model->saved, 1);
    pr_close(other);
    pr_install_env(env);
}

TEST_F(Interfaces, AnInvalidAssignmentKeepsTheDialogAndTheModelsComments) {
    Kel_Textlist_Append(m()->comments, "old");
    assign_add(m(), "gamma", ObjC_Assign_Promoted);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    comments(d, {"edited"});
    ASSERT_TRUE(drv::press_button(d, "OK"));
    ASSERT_FALSE(drv::messages().empty());
    EXPECT_EQ(drv::messages().back(), (V{"Value set for attribute (gamma)", "is invalid.  Model is not saved."}));
    EXPECT_EQ(drv::dialog("Process Interfaces"), d);
    EXPECT_EQ(tk::lines(m()->comments), V{"old"});
    EXPECT_EQ(assigns(m()), (V{"alpha promoted", "beta promoted", "gamma promoted"}));
}

/* Status and initial value: the value cell opens once the attribute has
** an assignment; OK writes both. */
TEST_F(Interfaces, StatusAndInitialValueAreEditedAndWritten) {
    obj_attr_assignlist_destroy(assign_list(m()));
    m()->attr_assigns = Kel_Ll_Create();
    assign_add(m(), "alpha", ObjC_Assign_Promoted);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    /* beta (row 1) has no assignment and is promoted: nothing shows and
    ** its value cannot be typed. */
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "");
    EXPECT_EQ(drv::edit_cell(d, "attrs", 1, 2, "5"), -1);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "hidden"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "0"); /* the default */
    EXPECT_EQ(drv::edit_cell(d, "attrs", 1, 2, "12"), 1);
    EXPECT_EQ(drv::edit_cell(d, "attrs", 1, 2, "twelve"), 0);
    Hux_Ctl_Table_Cell_Edit_Quit(drv::control(d, "attrs"));
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "12");
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(assigns(m()), (V{"alpha promoted", "beta hidden 12"}));
}

/* Edit Properties opens the property dialog of the selected attribute on
** its interface description (made for it); its OK changes the row's
** default, and the dialog's OK writes the description into the model. */
TEST_F(Interfaces, EditPropertiesChangesTheDefaultThroughTheDescription) {
    obj_attr_assignlist_destroy(assign_list(m()));
    m()->attr_assigns = Kel_Ll_Create();
    /* gamma is no interface attribute; beta has no assignment */
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 0));
    ASSERT_TRUE(drv::press_button(d, "edit_props"));
    HuxT_Dbox *props = drv::dialog("Attribute Properties: beta");
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(std::string(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(props, "f_default")))),
              "0");
    ASSERT_TRUE(drv::set_field(props, "f_default", "x"));
    ASSERT_TRUE(drv::press_button(props, "b_ok")); /* refused: beta is an integer */
    EXPECT_EQ(drv::dialog("Attribute Properties: beta"), props);
    ASSERT_TRUE(drv::set_field(props, "f_default", "6"));
    ASSERT_TRUE(drv::press_button(props, "b_ok"));
    EXPECT_EQ(drv::dialog("Attribute Properties: beta"), nullptr);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "6");
    EXPECT_EQ(m()->attr_intf_descs ? m()->attr_intf_descs->count : 0, 0); /* not before OK */
    ASSERT_TRUE(drv::press_button(d, "OK"));
    ASSERT_EQ(Kel_Ll_Count(m()->attr_intf_descs), 1);
    auto *desc = static_cast<ObjT_Attr_Intf_Desc *>(m()->attr_intf_descs->items[0]);
    EXPECT_STREQ(desc->attr_name, "beta");
    EXPECT_STREQ(desc->default_text, "6");
    EXPECT_EQ(assigns(m()), (V{"beta set 6"}));
}

/* A property dialog open when the interfaces dialog goes goes first. */
TEST_F(Interfaces, APropertyDialogClosesWithTheDialog) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 0));
    ASSERT_TRUE(drv::press_button(d, "edit_props"));
    ASSERT_NE(drv::dialog("Attribute Properties: alpha"), nullptr);
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(drv::dialog("Attribute Properties: alpha"), nullptr);
}

/* Rename/Merge: a new interface name moves the attribute's row and its
** assignment under that name; a name of another attribute of a module is
** refused, merging attributes of one type is accepted. */
TEST_F(Interfaces, RenameMergeRenamesRowsAndTheirAssignments) {
    obj_attr_assignlist_destroy(assign_list(m()));
    m()->attr_assigns = Kel_Ll_Create();
    assign_add(m(), "alpha", ObjC_Assign_Set);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Rename/Merge Attributes"));
    HuxT_Dbox *ids = drv::dialog("Rename/Merge Attributes");
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(drv::cell_text(ids, "t_names", 0, 0), "alpha");
    EXPECT_EQ(drv::cell_text(ids, "t_names", 0, 1), "alpha");
    EXPECT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "gamma"), 0); /* a module attribute's name */
    EXPECT_EQ(drv::messages().back(), (V{"The name (gamma) is already in use."}));
    Hux_Ctl_Table_Cell_Edit_Quit(drv::control(ids, "t_names"));
    EXPECT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "rate"), 1);
    EXPECT_EQ(drv::edit_cell(ids, "t_names", 1, 1, "rate"), 1); /* beta merged with alpha */
    ASSERT_TRUE(drv::press_button(ids, "b_ok"));
    EXPECT_EQ(drv::dialog("Rename/Merge Attributes"), nullptr);
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "attrs")), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 0), "rate");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "set");
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(assigns(m()), (V{"rate set 0"}));
    ASSERT_EQ(Kel_Ll_Count(m()->attr_intf_descs), 1);
    auto *desc = static_cast<ObjT_Attr_Intf_Desc *>(m()->attr_intf_descs->items[0]);
    EXPECT_STREQ(desc->attr_name, "rate");
    EXPECT_EQ(tk::lines(desc->names), (V{"alpha", "beta"}));
}

/* The model attributes dialog reserves the names the interface
** descriptions give (their promoted names), and a model whose
** descriptions go frees them (the sanitizer build holds the leak). */
TEST_F(Interfaces, InterfaceDescriptionNamesAreReservedForModelAttributes) {
    m()->attr_intf_descs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->attr_intf_descs, obj_attr_intf_desc_create("rate", ObjC_Intf_Set, "2"));
    pr_attrs_open();
    HuxT_Dbox *attrs = drv::dialog("Model Attributes");
    ASSERT_NE(attrs, nullptr);
    ASSERT_TRUE(drv::set_field(attrs, "f_name", "rate"));
    ASSERT_TRUE(drv::press_button(attrs, "b_add"));
    EXPECT_EQ(drv::messages().back(), (V{"This attribute name is reserved: rate"}));
    ASSERT_TRUE(drv::press_button(attrs, "b_cancel"));
    pr_model_empty(m());
    EXPECT_EQ(m()->attr_intf_descs, nullptr);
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
