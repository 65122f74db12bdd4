/*
** Tests of the link model description view and the derived link model
** editor: what a base link model's view shows, Derive New with the link
** types table and the refusal of a base model's name, the lock and the
** caches after a refused write, the self-description dialogs of both with
** Inherit reading the parent's from its file, and the way from either
** family's editor to its parent's view.
*/
#include "edskel_intf.h"
#include "palette/nt_model_dbox.h"
#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Link_Model : Palette_Test {
    void SetUp() override {
        Palette_Test::SetUp();
        NtI_Link_Dbox_Location = HuxT_Point{20, 20};
        NtI_Dmod_Dbox_Location = HuxT_Point{20, 20};
        /* simplex, bus and bus tap; comments and a self-description. */
        link_file("ptp", {"s_icon", "", "b_icon", "t_icon"}, {"wan", "hidden"},
                  R"(,"comments":["A T1 line"],"selfdesc":{"priority":2,)"
                  R"("reqs":[{"name":"rate","comparator":2,"value":"1 TO 2"}]})");
        link_file("buslk", {"", "", "bus_lk", "bus_tap"}, {"lan"}, "");
    }
    void TearDown() override {
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        Palette_Test::TearDown();
    }
    /* A link model file (kind 50) of the icons (simplex, duplex, bus, bus
    ** tap), keywords and further members. */
    static void link_file(const char *name, const Words &icons, const Words &keywords,
                          const std::string &more) {
        static const char *keys[] = {"simplex_icon", "duplex_icon", "bus_icon", "tap_icon"};
        std::string data = std::string("\"doc_file\":\"") + name + ".doc\"";
        for (size_t i = 0; i < icons.size(); i++)
            data += std::string(",\"") + keys[i] + "\":\"" + icons[i] + "\"";
        std::string text = R"({"format":"nme-link-model","version":3,"keywords":)" +
                           json_texts(keywords) + more + ",\"data\":{" + data + "}}";
        ASSERT_EQ(Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, name, text.data(), text.size(),
                                  nullptr),
                  1);
        yardep_replace(YarI_Link_Model_Depot, name);
    }
    static std::string priority(HuxT_Dbox *sd) {
        HuxT_Control *c = drv::control(sd, "priority_field");
        return c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : "";
    }
    static std::string lk_file(const char *name) {
        size_t size = 0;
        char *t = Kel_Tfile_Read_Text(NTC_DERIV_LINK_MODEL_FILE_KIND, name, &size);
        std::string s = t ? std::string(t, size) : "";
        Kel_Free_Memory(t);
        return s;
    }
    /* The editor of a new model derived from the parent, through its view. */
    static HuxT_Dbox *derive(const char *parent) {
        if (nt_link_view(parent) != 1) return nullptr;
        if (!drv::press_button(latest(), "Derive New")) return nullptr;
        return title(latest()) == "Derive New Model" ? latest() : nullptr;
    }
};

} // namespace

TEST_F(Link_Model, ABaseModelsViewShowsItsFileAndNoParent) {
    ASSERT_EQ(nt_link_view("ptp"), 1);
    HuxT_Dbox *d = latest();
    EXPECT_EQ(title(d), "Link Model Description: ptp");
    EXPECT_EQ(std::string(Hux_Dbox_Help_Card_Get(d)), "nt_link_model_desc");
    EXPECT_EQ(label(d, "parent"), "Parent Model: (none)");
    EXPECT_EQ(label(d, "Supported Link Types:"), "Supported Link Types:");
    EXPECT_FALSE(enabled(d, "View Parent"));
    EXPECT_FALSE(enabled(d, "Edit"));
    EXPECT_TRUE(enabled(d, "Derive New"));
    EXPECT_NE(drv::control(d, "Link Documentation"), nullptr);
    const std::vector<Words> types = {{"Link Type", "Palette Icon"},
                                      {"simplex", "s_icon"},
                                      {"bus", "b_icon"},
                                      {"bus tap", "t_icon"},
                                      {"", ""}};
    for (size_t row = 0; row < types.size(); row++)
        for (int col = 0; col < 2; col++)
            EXPECT_EQ(drv::cell_text(d, "obj_types", (int)row - 1, col), types[row][col])
                << row << "," << col;
    EXPECT_EQ(drv::cell_text(d, "keywords", 1, 0), "hidden");
    EXPECT_EQ(lines(static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(drv::control(d, "comments")))),
              Words{"A T1 line"});

    /* Self-description: view-only with the priority, as often as pressed;
    ** the dialogs close with the view. */
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    auto all = drv::dialogs();
    ASSERT_EQ(all.size(), 3u);
    for (HuxT_Dbox *sd : {all[1], all[2]}) {
        EXPECT_EQ(title(sd), "ptp Self-description");
        EXPECT_EQ(drv::control(sd, "OK"), nullptr);
        EXPECT_EQ(priority(sd), "2");
    }
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Link_Model, AModelThatDoesNotReadOpensNoView) {
    EXPECT_EQ(nt_link_view("missing"), -1);
    EXPECT_EQ(error_texts().back(), "Could not load link model (missing). | Operation aborted.");
    /* A file that is there but refused by the depot: the first read, which
    ** asks for its self-description, fails. */
    const char text[] = R"({"format":"nme-link-model","selfdesc":7,"data":{}})";
    ASSERT_EQ(Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, "broken", text, sizeof text - 1, nullptr),
              1);
    EXPECT_EQ(nt_link_view("broken"), -1);
    EXPECT_EQ(error_texts().back(), "Could not load link model (broken). | Operation aborted.");
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(NtI_Link_Dbox_Location.x, 20);
}

TEST_F(Link_Model, DeriveNewOffersTheParentsTypesAndRefusesABaseModelName) {
    HuxT_Dbox *d = derive("buslk");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(enabled(d, "View"));
    EXPECT_EQ(std::string(Hux_Dbox_Help_Card_Get(d)), "derived_link_models");
    const std::vector<Words> rows = {{"Link Type", "Supported", "Palette Icon"},
                                     {"bus", "yes", "bus_lk"},
                                     {"bus tap", "yes", "bus_tap"},
                                     {"", "", ""},
                                     {"", "", ""}};
    for (size_t row = 0; row < rows.size(); row++)
        for (int col = 0; col < 3; col++)
            EXPECT_EQ(drv::cell_text(d, "obj_types", (int)row - 1, col), rows[row][col])
                << row << "," << col;
    drv::click_cell(d, "obj_types", 2, 1); /* an empty row does nothing */
    EXPECT_EQ(drv::cell_text(d, "obj_types", 2, 1), "");
    ASSERT_TRUE(drv::click_cell(d, "obj_types", 0, 1)); /* bus off */
    EXPECT_EQ(drv::cell_text(d, "obj_types", 0, 1), "no");
    drv::click_cell(d, "obj_types", 1, 1); /* the last one stays */
    EXPECT_EQ(tk::last_message(), "Unable to set to 'no'. | At least one type must be supported.");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 1, 1), "yes");

    ASSERT_TRUE(save_as(d, "buslk"));
    EXPECT_EQ(error_texts().back(),
              "A base link model buslk already exists | Please specify a different model name.");
    EXPECT_EQ(Kel_Tfile_Exists(NTC_DERIV_LINK_MODEL_FILE_KIND, "buslk"), 0);
    EXPECT_EQ(latest(), d);

    int outdated = YarX_Selfdesc_Database_Outdated_Count();
    ASSERT_TRUE(save_as(d, "tap_only"));
    EXPECT_TRUE(drv::dialogs().empty());
    std::string text = lk_file("tap_only");
    EXPECT_NE(text.find("\"base\": \"buslk\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"bus_icon\": \"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"tap_icon\": \"bus_tap\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"selfdesc_inherited\": true"), std::string::npos) << text;
    EXPECT_EQ(keywords_of("tap_only", nt_link_model_read_keywords), Words{"lan"});
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), outdated + 1);

    /* The saved model's view: its parent, its one type. */
    ASSERT_EQ(nt_link_view("tap_only"), 1);
    EXPECT_EQ(label(latest(), "parent"), "Parent Model: buslk");
    EXPECT_EQ(drv::cell_text(latest(), "obj_types", 0, 0), "bus tap");
    EXPECT_EQ(drv::cell_text(latest(), "obj_types", 1, 0), "");
    EXPECT_TRUE(enabled(latest(), "Edit"));
}

TEST_F(Link_Model, DeriveNewDropsHiddenAndAChildOfADerivedModelStartsFromItsFile) {
    HuxT_Dbox *d = derive("ptp");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(save_as(d, "child"));
    std::string text = lk_file("child");
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("\"wan\""), std::string::npos);
    EXPECT_NE(text.find("\"A T1 line\""), std::string::npos);

    d = derive("child");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(label(d, "parent"), "Parent Model: child");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 0, 0), "simplex");
    ASSERT_TRUE(save_as(d, "grandchild"));
    EXPECT_NE(lk_file("grandchild").find("\"base\": \"child\""), std::string::npos);
}

TEST_F(Link_Model, AnEditorWithoutTheLockCannotSaveOverTheFileButUnderANewName) {
    ASSERT_TRUE(save_as(derive("buslk"), "shared"));
    std::string before = lk_file("shared");
    nt_link_edit("shared", nullptr);
    HuxT_Dbox *first = latest();
    ASSERT_EQ(title(first), "Edit Derived Model: shared");
    int bells = KelX_Ring_Count();
    nt_link_edit("shared", nullptr);
    HuxT_Dbox *second = latest();
    ASSERT_NE(second, first);
    EXPECT_EQ(KelX_Ring_Count(), bells + 1);
    EXPECT_EQ(tk::last_message(), "Derived model (shared) is read-only.");

    ASSERT_TRUE(drv::press_button(second, "Add"));
    ASSERT_EQ(drv::edit_cell(second, "keywords", 1, 0, "second"), 1);
    ASSERT_TRUE(save_as(second, "shared"));
    EXPECT_EQ(error_texts().back(),
              "Unable to write derived model file (shared). | Try a different name.");
    EXPECT_EQ(lk_file("shared"), before);
    EXPECT_EQ(keywords_of("shared", nt_link_model_read_keywords), Words{"lan"});
    EXPECT_EQ(latest(), second);

    ASSERT_TRUE(save_as(second, "copy"));
    EXPECT_EQ(keywords_of("copy", nt_link_model_read_keywords), (Words{"lan", "second"}));
    EXPECT_EQ(Kel_Tfile_Locked(NTC_DERIV_LINK_MODEL_FILE_KIND, "shared"), 1);
    /* Unchanged, it closes at once. */
    ASSERT_TRUE(drv::press_button(first, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(Kel_Tfile_Locked(NTC_DERIV_LINK_MODEL_FILE_KIND, "shared"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(NTC_DERIV_LINK_MODEL_FILE_KIND, "copy"), 0);
}

TEST_F(Link_Model, TheSelfDescriptionIsEditedSavedAndInheritedThroughTheFiles) {
    HuxT_Dbox *d = derive("ptp");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    HuxT_Dbox *sd = drv::dialog(" Self-description");
    ASSERT_NE(sd, nullptr);
    /* A new model starts inherited, showing the parent's. */
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(sd, "Inherit")), (void *)1);
    EXPECT_EQ(priority(sd), "2");
    /* Inherit reads the parent's, a base link model's too. */
    ASSERT_TRUE(drv::set_check(sd, "Inherit", false));
    ASSERT_TRUE(drv::set_field(sd, "priority_field", "8"));
    ASSERT_TRUE(drv::set_check(sd, "Inherit", true));
    EXPECT_EQ(priority(sd), "2");
    ASSERT_TRUE(drv::set_check(sd, "Inherit", false));
    ASSERT_TRUE(drv::set_field(sd, "priority_field", "5"));
    ASSERT_TRUE(drv::press_button(sd, "OK"));
    EXPECT_EQ(drv::dialog(" Self-description"), nullptr);
    /* The editor is changed: Close now asks. */
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(d, "Close"));
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Closing will discard changes.  Close?");
    ASSERT_TRUE(save_as(d, "own_sd"));
    std::string text = lk_file("own_sd");
    EXPECT_NE(text.find("\"selfdesc_inherited\": false"), std::string::npos) << text;
    EXPECT_NE(text.find("\"priority\": 5"), std::string::npos) << text;

    /* A child inherits it: its view shows it, and checking Inherit in the
    ** child's editor reads it from the parent's file. */
    ASSERT_TRUE(save_as(derive("own_sd"), "inherits"));
    ASSERT_EQ(nt_link_view("inherits"), 1);
    HuxT_Dbox *view = latest();
    ASSERT_TRUE(drv::press_button(view, "Self-description"));
    EXPECT_EQ(priority(drv::dialog("inherits Self-description")), "5");
    ASSERT_TRUE(drv::press_button(view, "Close"));

    nt_link_edit("inherits", nullptr);
    d = latest();
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    sd = drv::dialog("inherits Self-description");
    ASSERT_NE(sd, nullptr);
    ASSERT_TRUE(drv::set_check(sd, "Inherit", false));
    ASSERT_TRUE(drv::set_field(sd, "priority_field", "9"));
    ASSERT_TRUE(drv::set_check(sd, "Inherit", true));
    EXPECT_EQ(priority(sd), "5");
    /* The dialog closes with its editor. */
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Link_Model, EitherEditorsViewParentOpensTheParentsView) {
    node("router", {"r_fix", "", ""});
    ObjT_Deriv_Mod *node_record = obj_deriv_mod_create();
    Kel_Str_Dyn_Replace(&node_record->parent_name, "router");
    NdT_Model_Data *data = nullptr;
    nd_model_mdl_data_get("router", &data);
    node_record->model_data = data;
    nt_node_edit(nullptr, node_record);
    ASSERT_EQ(title(latest()), "Derive New Model");
    ASSERT_TRUE(drv::press_button(latest(), "View Parent"));
    EXPECT_EQ(title(latest()), "Node Model Description: router");
    for (HuxT_Dbox *open : drv::dialogs()) Hux_Dbox_Destroy(open);

    HuxT_Dbox *d = derive("ptp");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "View Parent"));
    EXPECT_EQ(title(latest()), "Link Model Description: ptp");
    EXPECT_EQ(drv::dialogs().size(), 2u);
}

TEST_F(Link_Model, ViewsAndEditorsCascadeTogether) {
    ASSERT_EQ(nt_link_view("ptp"), 1);
    ASSERT_EQ(nt_link_view("ptp"), 1);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(latest(), &b);
    EXPECT_EQ(b.x1, 40);
    EXPECT_EQ(b.y1, 40);
    /* Derive New closes the view first: the editor opens where it was. */
    ASSERT_TRUE(drv::press_button(latest(), "Derive New"));
    Hux_Dbox_Bounds_Get(latest(), &b);
    EXPECT_EQ(title(latest()), "Derive New Model");
    EXPECT_EQ(b.x1, 40);
    ASSERT_EQ(nt_link_view("ptp"), 1);
    Hux_Dbox_Bounds_Get(latest(), &b);
    EXPECT_EQ(b.x1, 60);
    EXPECT_EQ(b.y1, 60);
    /* The node family has its own place. */
    EXPECT_EQ(NtI_Dmod_Dbox_Location.x, 20);
}

/* The attributes a link of the model offers, with the model's assignments,
** come from the link model file: the view shows them, and so does the
** editor of a model derived from it. */
TEST_F(Link_Model, TheModelsAttributesShowInItsViewAndEditor) {
    link_file("t1", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"data rate":1544000,"packet formats":"ip"},)"
              R"("assignments":[{"name":"data rate","status":1,)"
              R"("value":{"type":1,"dval":1544000}}])");
    ASSERT_EQ(nt_link_view("t1"), 1);
    HuxT_Dbox *v = latest();
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(v, "model_attrs")), 2);
    EXPECT_EQ(drv::cell_text(v, "model_attrs", 0, 0), "data rate");
    EXPECT_EQ(drv::cell_text(v, "model_attrs", 0, 1), "1544000");
    EXPECT_EQ(drv::cell_text(v, "model_attrs", 1, 0), "packet formats");

    ASSERT_TRUE(drv::press_button(v, "Derive New"));
    HuxT_Dbox *d = latest();
    ASSERT_EQ(title(d), "Derive New Model");
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(d, "attrs")), 2);
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 0), "data rate");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "set");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 2), "1544000");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 0), "packet formats");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "ip"); /* its default */
}

/* What the depot refuses of the attribute members, with its reason; the
** model then has no view. */
TEST_F(Link_Model, BadAttributeMembersAreRefusedWithTheirReason) {
    const struct {
        const char *members, *reason;
    } cases[] = {
        {R"("attributes":[1])", "attributes: no object"},
        {R"("attributes":{"":1})", "attributes: an empty name"},
        {R"("attributes":{"a":1},"assignments":7)", "assignments: the list is not an array"},
        {R"("attributes":{"a":1},"assignments":[{"name":"b","status":1}])",
         "assignments: no attribute b"},
        {R"("attributes":{"a":1},"assignments":[{"name":"a","status":9}])", "assignments: "},
        {R"("attributes":{"tiny":1e-320})", "attributes: tiny is not a number this program reads"},
    };
    for (const auto &c : cases) {
        std::string text =
            std::string(R"({"format":"nme-link-model","version":4,"data":{"bus_icon":"b"},)") +
            c.members + "}";
        ASSERT_EQ(Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, "bad", text.data(), text.size(), nullptr),
                  1);
        yardep_replace(YarI_Link_Model_Depot, "bad");
        EXPECT_EQ(nt_link_view("bad"), -1) << c.members;
        bool told = false;
        for (const std::string &e : error_texts())
            told = told || (e.find("Link model does not read:") != std::string::npos &&
                            e.find(c.reason) != std::string::npos);
        EXPECT_TRUE(told) << c.members;
        EXPECT_TRUE(drv::dialogs().empty());
    }
}

/* The link rules of the attribute table: an initial value is typed only
** once the attribute's status is not promoted (a text list gets its empty
** list first), and a status outside promoted, set and hidden chosen for
** "packet formats" keeps the one its assignment has. */
TEST_F(Link_Model, TheLinkAttributeTableRules) {
    link_file("t1", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"data rate":1,"packet formats":"ip"},)"
              R"("assignments":[{"name":"data rate","status":0}])");
    HuxT_Dbox *d = derive("t1");
    ASSERT_NE(d, nullptr);
    HuxT_Control *tbl = drv::control(d, "attrs");
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(drv::cell_text(d, "attrs", 0, 0), "data rate");
    EXPECT_EQ(drv::edit_cell(d, "attrs", 0, 2, "5"), -1); /* promoted: no value here */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    EXPECT_EQ(drv::edit_cell(d, "attrs", 0, 2, "5"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 2), "5");

    /* A text list value without its list gets an empty one as it opens. */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    ObjT_Attr_Assign *pf = obj_attr_assignlist_find(t->assignments, "packet formats");
    ASSERT_NE(pf, nullptr);
    obj_attr_value_reset(&pf->value);
    pf->value.type = AttrC_Text_List;
    ASSERT_EQ(drv::click_cell(d, "attrs", 1, 2), true);
    EXPECT_NE(pf->value.lines, nullptr);
    Hux_Ctl_Table_Cell_Edit_Close(tbl);

    /* The status store: outside 0..2 the assignment's own stays; within,
    ** the chosen one is taken. */
    const struct {
        int chosen, kept;
    } stores[] = {{7, ObjC_Assign_Hidden}, {-3, ObjC_Assign_Hidden}, {ObjC_Assign_Set, ObjC_Assign_Set}};
    for (const auto &s : stores) {
        pf = obj_attr_assignlist_find(t->assignments, "packet formats");
        ASSERT_NE(pf, nullptr);
        pf->status = ObjC_Assign_Hidden;
        HuxT_Value value{};
        Hux_Dbox_Value_Int_Set(&value, s.chosen);
        EXPECT_EQ(eds_intf_attr_store(tbl, 1, 1, &value), 1) << s.chosen;
        pf = obj_attr_assignlist_find(t->assignments, "packet formats");
        ASSERT_NE(pf, nullptr);
        EXPECT_EQ(pf->status, s.kept) << s.chosen;
        ObjT_Attr_Assign *kept = obj_attr_assignlist_find(t->model_assignments, "packet formats");
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->status, s.kept) << s.chosen;
    }
    ASSERT_TRUE(drv::press_button(d, "Close"));
}

/* A view's initial values: the value the model assigns, else "(promoted)"
** for an attribute its model promotes, else the default the link model
** file gives (an attribute whose assignment is promoted shows it too). */
TEST_F(Link_Model, AViewShowsTheAssignedValuesAndTheFilesDefaults) {
    link_file("t3", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"data rate":1544000,"delay":0.5,"packet formats":"ip"},)"
              R"("assignments":[{"name":"data rate","status":1,"value":{"type":1,"dval":9600}},)"
              R"({"name":"delay","status":0}])");
    ASSERT_EQ(nt_link_view("t3"), 1);
    HuxT_Dbox *v = latest();
    const std::vector<Words> shown = {
        {"data rate", "9600"}, {"delay", "0.5"}, {"packet formats", "ip"}};
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(v, "model_attrs")), (int)shown.size());
    for (size_t row = 0; row < shown.size(); row++)
        for (int col = 0; col < 2; col++)
            EXPECT_EQ(drv::cell_text(v, "model_attrs", (int)row, col), shown[row][col])
                << row << "," << col;
    /* Promoted by its model, an attribute without a value of the model's
    ** shows the mark; an assigned value wins over it. */
    nt_model_dbox::NtT_Model_View_State *st = nt_model_dbox::view_state(v);
    ASSERT_NE(st, nullptr);
    for (int i = 0; i < 2; i++)
        static_cast<AttrT_Def *>(st->attr_defs->items[i])->props->flags_b |= AttrC_Flag_B_8;
    EXPECT_EQ(drv::cell_text(v, "model_attrs", 0, 1), "9600");
    EXPECT_EQ(drv::cell_text(v, "model_attrs", 1, 1), "(promoted)");
}

/* What a parent hides: its view leaves the attribute out, and a model
** derived from it keeps the hidden name in use for Rename/Merge, also
** after a save that could not write. */
TEST_F(Link_Model, AParentsHiddenAttributesStayHidden) {
    link_file("t4", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"a":1,"b":2},)"
              R"("assignments":[{"name":"b","status":2,"value":{"type":1,"dval":7}}])");
    ASSERT_EQ(nt_link_view("t4"), 1);
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(latest(), "model_attrs")), 1);
    EXPECT_EQ(drv::cell_text(latest(), "model_attrs", 0, 0), "a");
    ASSERT_TRUE(drv::press_button(latest(), "Close"));

    ASSERT_TRUE(save_as(derive("t4"), "held"));
    nt_link_edit("held", nullptr); /* holds the file's lock */
    HuxT_Dbox *d = derive("t4");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(save_as(d, "held"));
    ASSERT_EQ(error_texts().back(),
              "Unable to write derived model file (held). | Try a different name.");
    ASSERT_TRUE(drv::press_button(d, "Rename/Merge Attributes"));
    HuxT_Dbox *ids = latest();
    ASSERT_EQ(title(ids), "Rename/Merge Attributes");
    EXPECT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "b"), 0);
    EXPECT_EQ(tk::last_message(), "The name (b) is already in use.");
}

/* A derived model's renames reach the models derived from it: a child of
** a model that shows "a" as "alpha" offers "alpha", with the value its
** base model assigns to "a". */
TEST_F(Link_Model, ADerivedParentsRenamesReachItsChildren) {
    link_file("t5", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"a":1,"b":2},)"
              R"("assignments":[{"name":"a","status":1,"value":{"type":1,"dval":5}}])");
    HuxT_Dbox *d = derive("t5");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Rename/Merge Attributes"));
    HuxT_Dbox *ids = latest();
    ASSERT_EQ(drv::cell_text(ids, "t_names", 0, 0), "a");
    ASSERT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "alpha"), 1);
    ASSERT_TRUE(drv::press_button(ids, "b_ok"));
    ASSERT_TRUE(save_as(d, "renames"));

    const std::vector<Words> rows = {{"alpha", "set", "5"}, {"b", "promoted", "2"}};
    for (const char *via : {"view", "derive"}) {
        SCOPED_TRACE(via);
        HuxT_Dbox *shown = nullptr;
        const char *table = "attrs";
        if (std::string(via) == "view") {
            ASSERT_EQ(nt_link_view("renames"), 1);
            shown = latest();
            table = "model_attrs";
        } else {
            shown = derive("renames");
            ASSERT_NE(shown, nullptr);
        }
        ASSERT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(shown, table)), 2);
        for (size_t r = 0; r < rows.size(); r++) {
            EXPECT_EQ(drv::cell_text(shown, table, (int)r, 0), rows[r][0]);
            if (std::string(via) == "derive") {
                EXPECT_EQ(drv::cell_text(shown, table, (int)r, 1), rows[r][1]);
                EXPECT_EQ(drv::cell_text(shown, table, (int)r, 2), rows[r][2]);
            }
        }
        if (std::string(via) == "view") {
            EXPECT_EQ(drv::cell_text(shown, table, 0, 1), "5");
        }
        for (HuxT_Dbox *open : drv::dialogs()) Hux_Dbox_Destroy(open);
    }
}

/* Rename/Merge of a derived link model takes the names of the network
** objects' attributes as in use: a link's "color" is refused. */
TEST_F(Link_Model, RenameMergeRefusesTheNamesOfTheNetworkObjectsAttributes) {
    link_file("t6", {"s_icon", "", "", ""}, {"wan"}, R"(,"attributes":{"a":1,"b":2})");
    HuxT_Dbox *d = derive("t6");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Rename/Merge Attributes"));
    HuxT_Dbox *ids = latest();
    for (const char *taken : {"color", "x position"}) {
        EXPECT_EQ(drv::edit_cell(ids, "t_names", 0, 1, taken), 0) << taken;
        EXPECT_EQ(tk::last_message(), std::string("The name (") + taken + ") is already in use.");
        Hux_Ctl_Table_Cell_Edit_Quit(drv::control(ids, "t_names"));
    }
    EXPECT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "b"), 1); /* a merge with its own */
}

/* View Properties opens the selected attribute's properties read-only, one
** dialog per attribute; they close with the view. */
TEST_F(Link_Model, ViewPropertiesShowsTheSelectedAttributeReadOnly) {
    link_file("t7", {"s_icon", "", "", ""}, {"wan"},
              R"(,"attributes":{"data rate":1544000,"packet formats":"ip"})");
    ASSERT_EQ(nt_link_view("t7"), 1);
    HuxT_Dbox *v = latest();
    ASSERT_TRUE(drv::click_cell(v, "model_attrs", 0, 0));
    ASSERT_TRUE(enabled(v, "view_props"));
    for (int twice = 0; twice < 2; twice++) ASSERT_TRUE(drv::press_button(v, "view_props"));
    ASSERT_EQ(drv::dialogs().size(), 2u); /* the view and one properties dialog */
    HuxT_Dbox *p = drv::dialog("Attribute Properties: data rate");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(p, "f_default"))),
              std::string("1544000"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(p, "f_default")));
    ASSERT_TRUE(drv::press_button(p, "b_ok"));
    EXPECT_EQ(drv::dialogs().size(), 1u);
    ASSERT_TRUE(drv::click_cell(v, "model_attrs", 1, 0));
    ASSERT_TRUE(drv::press_button(v, "view_props"));
    ASSERT_NE(drv::dialog("Attribute Properties: packet formats"), nullptr);
    ASSERT_TRUE(drv::press_button(v, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
}

/* The documentation button of either family's view: its dialog, titled as
** the family's attribute dialogs, shows the model's documentation file and
** tool tip (empty texts for what the model lacks, its data included), takes
** nothing back on OK, and closes with the view. */
TEST_F(Link_Model, AViewsDocumentationButtonShowsTheModelsFileAndTip) {
    link("both", {"s_icon"}); /* "both.doc", "about both" */
    tk::Node_Model nd;
    nd.data = {{"fixed_icon", "r_fix"}, {"doc_file", "edge.html"}, {"tooltip", "an edge router"}};
    ASSERT_TRUE(tk::node_model_write("edge", nd));
    node("bare", {"r_fix"});
    /* Derived models of each family: with a tool tip alone, and with
    ** empty data. */
    auto derived = [](int kind, const char *name, const char *base, const std::string &data) {
        const char *format = kind == 49 ? "nme-derived-node-model" : "nme-derived-link-model";
        std::string text = std::string(R"({"format":")") + format + R"(","version":2,"base":")" +
                           base + "\"" + data + "}";
        ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
    };
    derived(51, "tip_only", "ptp", R"(,"data":{"simplex_icon":"s","tooltip":"a derived link"})");
    derived(51, "no_data", "ptp", R"(,"data":{})");
    derived(49, "edge_2", "edge", R"(,"data":{"fixed_icon":"f","doc_file":"edge_2.html"})");
    derived(49, "no_data_nd", "edge", R"(,"data":{})");

    const struct Case {
        int (*view)(const char *);
        const char *model, *button, *title, *doc, *tip;
    } cases[] = {
        {nt_link_view, "ptp", "Link Documentation", "Link Attributes", "ptp.doc", ""},
        {nt_link_view, "both", "Link Documentation", "Link Attributes", "both.doc", "about both"},
        {nt_link_view, "tip_only", "Link Documentation", "Link Attributes", "", "a derived link"},
        {nt_link_view, "no_data", "Link Documentation", "Link Attributes", "", ""},
        {nt_node_view, "edge", "Node Documentation", "Node Attributes", "edge.html", "an edge router"},
        {nt_node_view, "bare", "Node Documentation", "Node Attributes", "", ""},
        {nt_node_view, "edge_2", "Node Documentation", "Node Attributes", "edge_2.html", ""},
        {nt_node_view, "no_data_nd", "Node Documentation", "Node Attributes", "", ""},
    };
    auto text = [](HuxT_Dbox *d, const char *field) {
        HuxT_Control *c = drv::control(d, field);
        const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
        return std::string(t ? t : "(none)");
    };
    for (const Case &c : cases) {
        ASSERT_EQ(c.view(c.model), 1) << c.model;
        HuxT_Dbox *v = latest();
        for (bool edited : {false, true}) {
            ASSERT_TRUE(drv::press_button(v, c.button)) << c.model;
            HuxT_Dbox *doc = latest();
            ASSERT_NE(doc, v) << c.model;
            EXPECT_EQ(title(doc), c.title) << c.model;
            /* A second opening shows the same: OK of the first took
            ** nothing back. */
            EXPECT_EQ(text(doc, "f_doc_file"), c.doc) << c.model << edited;
            EXPECT_EQ(text(doc, "f_tooltip"), c.tip) << c.model << edited;
            if (!edited) {
                ASSERT_TRUE(drv::set_field(doc, "f_doc_file", "changed.html"));
                ASSERT_TRUE(drv::set_field(doc, "f_tooltip", "changed"));
                ASSERT_TRUE(drv::press_button(doc, "b_ok"));
                EXPECT_EQ(latest(), v) << c.model;
            }
        }
        ASSERT_TRUE(drv::press_button(v, "Close"));
        EXPECT_TRUE(drv::dialogs().empty()) << c.model;
    }
    /* Nothing reached the files either. */
    size_t size = 0;
    char *t = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, "ptp", &size);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t, size).find("changed"), std::string::npos);
    Kel_Free_Memory(t);
}
