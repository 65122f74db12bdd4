/*
** Tests of the derived node model editor: Derive New and its first save,
** the refusal of a base model's name, the file lock of an existing model,
** the caches after a refused write, and closing with its confirmation.
*/
#include "edskel_intf.h"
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
    /* The parent's attributes are read first. */
    nt_node_edit(nullptr, prepared("no_such_parent"));
    EXPECT_EQ(error_texts().back(), "Could not load parent model (no_such_parent). | Operation aborted.");
    EXPECT_TRUE(drv::dialogs().empty());
}

/* An editor that fails after its read took the file's lock (here: the
** parent model is gone) gives the lock back. */
TEST_F(Node_Edit, AFailedOpenReleasesTheLockItsReadTook) {
    nt_node_edit(nullptr, prepared("router"));
    ASSERT_TRUE(save_as(latest(), "orphan"));
    std::string text = file("orphan");
    size_t at = text.find("\"base\": \"router\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, strlen("\"base\": \"router\""), "\"base\": \"gone\"");
    ASSERT_EQ(Kel_Tfile_Write(NDC_DERIV_MODEL_FILE_KIND, "orphan", text.data(), text.size(), nullptr), 1);
    nt_node_edit("orphan", nullptr);
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(Kel_Tfile_Locked(NDC_DERIV_MODEL_FILE_KIND, "orphan"), 0);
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

/* Save checks the interface's assignments against the rows first: one
** that names no attribute of the interface keeps the dialog open and
** writes nothing. */
TEST_F(Node_Edit, SaveChecksTheAssignmentsBeforeAskingForAName) {
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *d = latest();
    ASSERT_NE(d, nullptr);
    EdsT_Intf_Tables *t = eds_intf_tables(drv::control(d, "attrs"));
    ASSERT_NE(t, nullptr);
    Kel_Ll_Append_Tail(t->assignments, obj_attr_assign_create("ghost", ObjC_Assign_Set, nullptr));
    ASSERT_TRUE(save_as(d, "haunted"));
    auto shown = drv::messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (Words{"Value set for attribute (ghost)", "is invalid.  Model is not saved"}));
    EXPECT_EQ(Kel_Tfile_Exists(NDC_DERIV_MODEL_FILE_KIND, "haunted"), 0);
    EXPECT_EQ(latest(), d);
}
/* The parent's attributes show with the assignments of the chain; a
** status and an initial value set in the editor are written with the
** model and shown again when it is edited. */
TEST_F(Node_Edit, TheInterfaceOfTheParentIsEditedAndKeptInTheFile) {
    AttrT_Def *node_defs = obj_attr_def_array_get(34); /* a fixed node of a network model */
    ASSERT_NE(node_defs, nullptr);
    struct Saved {
        AttrT_Def *def;
        int flags, flags_b;
    } saved[2];
    int n = 0;
    for (int i = 0; i < obj_attr_def_count_get(34); i++) {
        AttrT_Def *def = &node_defs[i];
        bool x = std::string(def->name) == "x position", y = std::string(def->name) == "y position";
        if (!x && !y) continue;
        saved[n++] = {def, def->props->value.flags, def->props->flags_b};
        def->props->value.flags |= ObjC_Value_Promoted;
        if (x) def->props->flags_b |= AttrC_Flag_B_8; /* the model promotes x position */
    }
    ASSERT_EQ(n, 2);
    nt_node_edit(nullptr, prepared("router"));
    HuxT_Dbox *d = latest();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "attrs")), 2);
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 0), "x position");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 0), "y position");
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    EXPECT_EQ(drv::edit_cell(d, "attrs", 1, 2, "12"), 1);
    ASSERT_TRUE(save_as(d, "tall_router"));
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_NE(file("tall_router").find("\"assignments\""), std::string::npos);

    nt_node_edit("tall_router", nullptr);
    d = latest();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 1), "set");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "12");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "promoted");
    ASSERT_TRUE(drv::press_button(d, "Close"));
    for (Saved &s : saved) {
        s.def->props->value.flags = s.flags;
        s.def->props->flags_b = s.flags_b;
    }
}
