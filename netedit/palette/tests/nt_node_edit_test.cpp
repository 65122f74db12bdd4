/*
** Tests of the derived node model editor: Derive New and its first save,
** the refusal of a base model's name, the file lock of an existing model,
** the caches after a refused write, and closing with its confirmation.
*/
#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Node_Edit : Palette_Test {
    void SetUp() override {
        Palette_Test::SetUp();
        NtI_Dmod_Dbox_Location = HuxT_Point{0, 0};
        node("router", {"r_fix", "r_mob", ""}, {"ip"});
    }
    /* A record prepared as a view's Derive New prepares it. */
    static ObjT_Deriv_Mod *prepared(const char *parent) {
        ObjT_Deriv_Mod *r = obj_deriv_mod_create();
        Kel_Str_Dyn_Replace(&r->parent_name, parent);
        r->keywords = words({"ip"});
        r->comments = words({"derived"});
        NdT_Model_Data *d = nullptr;
        nd_model_mdl_data_get(parent, &d);
        r->model_data = d;
        return r;
    }
};

} // namespace

TEST_F(Node_Edit, DeriveNewRefusesABaseModelNameThenSavesAndRebuildsThePalettes) {
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *d = latest();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(Hux_Dbox_Title_Get(d)), "Derive New Model");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "View")));
    EXPECT_EQ(std::string(Hux_Ctl_Label_Get(drv::control(d, "parent"))), "Parent Model: router");
    /* Rows only for the types the parent supports. */
    EXPECT_EQ(drv::cell_text(d, "obj_types", 1, 0), "mobile");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 2, 0), "");
    ASSERT_TRUE(drv::press_button(d, "Add"));
    ASSERT_EQ(drv::edit_cell(d, "keywords", 1, 0, "fast"), 1);

    ASSERT_TRUE(save_as(d, "router"));
    EXPECT_EQ(error_texts().back(),
              "A base node model router already exists | Please specify a different model name.");
    EXPECT_EQ(Kel_Tfile_Exists(NDC_DERIV_MODEL_FILE_KIND, "router"), 0);
    EXPECT_EQ(latest(), d);

    int outdated = YarX_Selfdesc_Database_Outdated_Count();
    ASSERT_TRUE(save_as(d, "fast_router"));
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(keywords_of("fast_router"), (Words{"ip", "fast"}));
    EXPECT_NE(file("fast_router").find("\"base\": \"router\""), std::string::npos);
    EXPECT_NE(file("fast_router").find("\"selfdesc_inherited\": true"), std::string::npos);
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), outdated + 1);

    /* The editor on the saved model shows what was written. */
    nt_node_edit("fast_router", nullptr);
    d = latest();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(Hux_Dbox_Title_Get(d)), "Edit Derived Model: fast_router");
    EXPECT_EQ(drv::cell_text(d, "keywords", 1, 0), "fast");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "View")));
}

TEST_F(Node_Edit, AnEditorWithoutTheLockCannotSaveOverTheFileButUnderANewName) {
    nt_node_edit(nullptr, prepared("router"));
    ASSERT_TRUE(save_as(latest(), "shared"));
    std::string before = file("shared");
    nt_node_edit("shared", nullptr);
    HuxT_Dbox *first = latest();
    ASSERT_NE(first, nullptr);
    int bells = KelX_Ring_Count();
    nt_node_edit("shared", nullptr);
    HuxT_Dbox *second = latest();
    ASSERT_NE(second, first);
    EXPECT_EQ(KelX_Ring_Count(), bells + 1);
    EXPECT_EQ(tk::last_message(), "Derived model (shared) is read-only.");

    ASSERT_TRUE(drv::press_button(second, "Add"));
    ASSERT_EQ(drv::edit_cell(second, "keywords", 1, 0, "second"), 1);
    EXPECT_EQ(drv::control(second, "Save...") != nullptr, true);
    ASSERT_TRUE(save_as(second, "shared"));
    EXPECT_EQ(error_texts().back(),
              "Unable to write derived model file (shared). | Try a different name.");
    EXPECT_EQ(file("shared"), before);
    /* The caches still hold what the file holds. */
    EXPECT_EQ(keywords_of("shared"), Words{"ip"});
    EXPECT_EQ(latest(), second);

    ASSERT_TRUE(save_as(second, "copy"));
    EXPECT_EQ(keywords_of("copy"), (Words{"ip", "second"}));
    EXPECT_EQ(latest(), first);
    /* The first editor still holds its lock, released when it closes. */
    EXPECT_EQ(Kel_Tfile_Locked(NDC_DERIV_MODEL_FILE_KIND, "shared"), 1);
    ASSERT_TRUE(drv::press_button(first, "Close"));
    EXPECT_EQ(Kel_Tfile_Locked(NDC_DERIV_MODEL_FILE_KIND, "shared"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(NDC_DERIV_MODEL_FILE_KIND, "copy"), 0);
}

TEST_F(Node_Edit, CloseAsksOnlyAfterAChangeAndEditorsCascade) {
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *d = latest();
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    EXPECT_EQ(b.x1, 0);
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *e = latest();
    Hux_Dbox_Bounds_Get(e, &b);
    EXPECT_EQ(b.x1, 20);
    EXPECT_EQ(b.y1, 20);
    ASSERT_TRUE(drv::press_button(e, "Close"));
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(latest(), d);

    ASSERT_TRUE(drv::click_cell(d, "obj_types", 0, 1)); /* fixed off */
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(d, "Close"));
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Closing will discard changes.  Close?");
    EXPECT_EQ(latest(), d);
    drv::answer_confirm(true);
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
    /* The next one opens where the last one closed. */
    nt_node_edit(nullptr, prepared("router"));
    Hux_Dbox_Bounds_Get(latest(), &b);
    EXPECT_EQ(b.x1, 0);
}

TEST_F(Node_Edit, UnreadableModelsOpenNothing) {
    nt_node_edit("missing", nullptr);
    EXPECT_EQ(error_texts().back(),
              "Unable to read derived node model (missing). | Operation aborted.");
    nt_node_edit(nullptr, nullptr);
    EXPECT_EQ(error_texts().back(),
              "Tried to create derived model edit dialog | without specifying a model to edit. | "
              "Operation aborted.");
    nt_node_edit(nullptr, prepared("no_such_parent"));
    EXPECT_EQ(error_texts().back(), "Unable to read derived model (no_such_parent).");
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Node_Edit, TheSelfDescriptionPaletteEditsTheEditorsCopyAndClosesWithIt) {
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *d = latest();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    HuxT_Dbox *pal = drv::dialog("Self-Description");
    ASSERT_NE(pal, nullptr);
    /* A new model starts inherited. */
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(pal, "Inherit")), (void *)1);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(pal, "AddPort")));
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    EXPECT_EQ(tk::last_message(), "The node self-description dialog box is already open");
    ASSERT_TRUE(drv::set_check(pal, "Inherit", false));
    ASSERT_TRUE(drv::set_field(pal, "priority_field", "3"));
    ASSERT_TRUE(drv::press_button(pal, "OK"));
    EXPECT_EQ(drv::dialog("Self-Description"), nullptr);
    ASSERT_TRUE(save_as(d, "own_sd"));
    EXPECT_TRUE(drv::dialogs().empty());
    std::string text = file("own_sd");
    EXPECT_NE(text.find("\"selfdesc_inherited\": false"), std::string::npos);
    EXPECT_NE(text.find("\"priority\": 3"), std::string::npos);

    /* Closing the editor closes its palette. */
    nt_node_edit("own_sd", nullptr);
    d = latest();
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    ASSERT_NE(drv::dialog("Self-Description"), nullptr);
    EXPECT_EQ(drv::control(drv::dialog("Self-Description"), "Inherit") != nullptr, true);
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
}
