/*
** Tests of the "Node Interfaces" dialog: one per window, the default icons
** at opening, OK writing the copies back into the model it was opened for,
** Cancel dropping them.
*/
#include "edskel_intf.h"
#include "nd_fixture.h"

using namespace nd_fixture;

namespace {

struct Intf : Node {
    HuxT_Dbox *open() {
        size_t before = drv::dialogs().size();
        nd_dbox_attrib_hints();
        return drv::dialogs().size() == before + 1 ? drv::dialogs().back() : nullptr;
    }
    static std::vector<std::string> lines(const KelT_Textlist *list) {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(list); i++) out.push_back(Kel_Textlist_Line_Get(list, i));
        return out;
    }
    static void no_icons(NdT_Model *model) {
        for (char **slot : {&model->node_type_icons.fixed_icon, &model->node_type_icons.mobile_icon,
                            &model->node_type_icons.sat_icon}) {
            Kel_Free_Memory(*slot);
            *slot = nullptr;
        }
    }
    static std::string icon(const char *t) { return t ? t : ""; }
    /* Edits in every table of the dialog. */
    static void edit(HuxT_Dbox *d) {
        ASSERT_TRUE(drv::press_button(d, "Add"));
        ASSERT_EQ(drv::edit_cell(d, "keywords", 0, 0, "router"), 1);
        ASSERT_TRUE(drv::click_cell(d, "obj_types", 0, 1)); /* fixed off */
        KelT_Textlist *text = Kel_Textlist_Create();
        Kel_Textlist_Append(text, "a comment");
        Hux_Ctl_Data_Set(drv::control(d, "comments"), text);
        Kel_Textlist_Destroy(text);
    }
};

} // namespace

TEST_F(Intf, OneDialogPerWindowWithTheDefaultIconsAndViewNeverEnabled) {
    no_icons(m());
    m()->saved = 1;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Dbox_Title_Get(d), std::string("Node Interfaces"));
    EXPECT_EQ(env->intf_dbox, d);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(last_message(), "The node interface dialog box is already open");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "View")));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "Delete")));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "edit_props")));
    for (int row = 0; row < 3; row++) EXPECT_EQ(drv::cell_text(d, "obj_types", row, 1), "yes");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 2, 2), "sat_comm");
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(env->intf_dbox, nullptr);
    /* The defaults stay although the dialog was cancelled. */
    EXPECT_EQ(icon(m()->node_type_icons.fixed_icon), "fixed_comm");
    EXPECT_EQ(icon(m()->node_type_icons.mobile_icon), "mobile_comm");
    EXPECT_EQ(icon(m()->node_type_icons.sat_icon), "sat_comm");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(open(), nullptr);
}

TEST_F(Intf, OkWritesTheCopiesCancelDropsThem) {
    Kel_Str_Dyn_Replace(&m()->node_type_icons.fixed_icon, "my_fixed");
    m()->saved = m()->backed_up = 1;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    edit(d);
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_TRUE(lines(m()->keywords).empty());
    EXPECT_EQ(icon(m()->node_type_icons.fixed_icon), "my_fixed");
    EXPECT_TRUE(lines(m()->comments).empty());
    EXPECT_EQ(m()->saved, 1);

    d = open();
    ASSERT_NE(d, nullptr);
    edit(d);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_EQ(lines(m()->keywords), std::vector<std::string>{"router"});
    EXPECT_EQ(lines(m()->comments), std::vector<std::string>{"a comment"});
    EXPECT_EQ(m()->node_type_icons.fixed_icon, nullptr);
    EXPECT_EQ(icon(m()->node_type_icons.mobile_icon), "mobile_comm");
    EXPECT_NE(m()->intf_descs, nullptr);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);

    /* Reopened, the dialog shows what OK wrote. */
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::cell_text(d, "keywords", 0, 0), "router");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 0, 1), "no");
}

TEST_F(Intf, AnsweredFromAnotherWindowItChangesOnlyItsOwnModel) {
    NdT_Model *first = m();
    first->saved = 1;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    edit(d);
    NdT_Env_State *other = second_window();
    ASSERT_NE(other, nullptr);
    NdT_Model *second = m();
    second->saved = 1;
    /* The other window has a dialog of its own. */
    HuxT_Dbox *d2 = open();
    ASSERT_NE(d2, nullptr);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(lines(first->keywords), std::vector<std::string>{"router"});
    EXPECT_EQ(first->saved, 0);
    EXPECT_EQ(env->intf_dbox, nullptr);
    EXPECT_TRUE(lines(second->keywords).empty());
    EXPECT_EQ(second->saved, 1);
    EXPECT_EQ(other->intf_dbox, d2);
    /* Closing a window closes its dialog. */
    nd_close(other);
    nd_install_env(env);
    EXPECT_EQ(drv::dialogs().size(), 0u);
}

/* "Node Documentation" edits the copy's documentation file and tooltip;
** an emptied text leaves its field missing; OK of the interfaces dialog
** writes them into the model. */
TEST_F(Intf, NodeDocumentationEditsTheCopysDocumentation) {
    Kel_Str_Dyn_Replace(&m()->node_type_icons.tooltip, "old tip");
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Node Documentation"));
    HuxT_Dbox *doc = drv::dialog("Node Attributes");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::string(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(doc, "f_tooltip")))),
              "old tip");
    ASSERT_TRUE(drv::set_field(doc, "f_doc_file", "router.html"));
    ASSERT_TRUE(drv::set_field(doc, "f_tooltip", ""));
    ASSERT_TRUE(drv::press_button(doc, "b_ok"));
    EXPECT_EQ(drv::dialog("Node Attributes"), nullptr);
    EXPECT_EQ(icon(m()->node_type_icons.tooltip), "old tip"); /* not before OK */
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(icon(m()->node_type_icons.doc_file), "router.html");
    EXPECT_EQ(m()->node_type_icons.tooltip, nullptr);
}

/* Edit Properties with no attribute selected opens nothing. */
TEST_F(Intf, EditPropertiesWithoutASelectedAttributeOpensNothing) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    size_t dialogs = drv::dialogs().size();
    EXPECT_EQ(eds_intf_props_op(drv::control(d, "edit_props")), -1);
    EXPECT_EQ(drv::errors().back(), "Couldn't find definition for selected attribute. | Aborting operation.");
    EXPECT_EQ(drv::dialogs().size(), dialogs);
}

/* The documentation dialog goes with the dialog it was opened from. */
TEST_F(Intf, ItsDocumentationDialogClosesWithIt) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Node Documentation"));
    ASSERT_NE(drv::dialog("Node Attributes"), nullptr);
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(drv::dialog("Node Attributes"), nullptr);
}

namespace {

/* With the node attribute sets of the fixture: a queue's "subqueue" is a
** compound of rows of "pk capacity" and "bit capacity". */
struct Intf_Compound : Intf {
    void SetUp() override {
        Intf::SetUp();
        obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
    }
    static int row_named(HuxT_Dbox *d, const std::string &name) {
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(drv::control(d, "attrs")); r++)
            if (drv::cell_text(d, "attrs", r, 0) == name) return r;
        return -1;
    }
};

} // namespace

/* A module's promoted compound is set in the compound value table; OK in
** the dialog writes its rows into the model's assignments, and the node
** model file keeps them. */
TEST_F(Intf_Compound, APromotedCompoundIsSetInItsTableAndKeptByTheFile) {
    NdT_Module *q = place(nd_create_queue, 300, 100);
    ASSERT_NE(q, nullptr);
    ObjT_Attr *sub = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(q->attr_obj, "subqueue", &sub), 1);
    obj_attr_promote(sub);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    const std::string row_name = name(q) + ".subqueue";
    int row = row_named(d, row_name);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(drv::click_cell(d, "attrs", row, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    ASSERT_TRUE(drv::click_cell(d, "attrs", row, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    HuxT_Dbox *ct = drv::dialog(row_name + " Table");
    ASSERT_NE(ct, nullptr);
    ASSERT_TRUE(drv::set_field(ct, "f_count", "2"));
    ASSERT_TRUE(drv::press_button(ct, "b_count"));
    ASSERT_EQ(drv::edit_cell(ct, "t_rows", 1, 0, "40"), 1);
    ASSERT_TRUE(drv::press_button(ct, "b_ok"));
    EXPECT_EQ(drv::cell_text(d, "attrs", row, 2), "(...)");
    m()->saved = 1;
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(m()->saved, 0);

    auto *assigns = static_cast<KelT_Ll_Desc *>(m()->assignments);
    ObjT_Attr_Assign *a = obj_attr_assignlist_find(assigns, row_name.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->value.object, nullptr);
    ObjT_Attr holder{};
    holder.value = a->value; /* read through, not owned */
    holder.def = sub->def;
    double capacity = 0;
    ASSERT_NE(obj_comp_attr_row_get(&holder, 1), nullptr);
    ASSERT_EQ(obj_attr_get(nullptr, obj_comp_attr_row_get(&holder, 1), "pk capacity", &capacity), 1);
    EXPECT_EQ(capacity, 40);

    size_t size = 0;
    char *text = nd_model_file_text(m(), &size);
    ASSERT_NE(text, nullptr);
    std::string file(text, size);
    EXPECT_NE(file.find("\"compound\""), std::string::npos) << file;
    NdT_Model *back = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(back, text, size, "t"), 1);
    char *written = obj_attr_assignlist_text_write(assigns);
    char *reread = obj_attr_assignlist_text_write(static_cast<KelT_Ll_Desc *>(back->assignments));
    EXPECT_STREQ(written, reread);
    for (char *t : {text, written, reread}) Kel_Free_Memory(t);
    nd_model_destroy(back);
}
