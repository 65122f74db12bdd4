/*
** Tests of the link model editor: the start with its one edit dialog and
** where it opens, the link type, keyword and attribute tables with the
** clicks that mark the model changed, the save (what it writes, the
** self-description database's outdated mark, invalid values refused), the
** quit's writer, read-only and unreadable files, the clear, the
** self-description dialog and the model attribute dialog.
*/
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "attrtab.h"
#include "pm_fixture.h"
#include "selfdesc_dbox.h"
#include "zor.h"

extern "C" int pm_lnk_pr_attr_edit_attr_edit(HuxT_Control *ctl, int row, int column);

namespace {

namespace drv = hux::driver;

/* A link model editor started on the fixture's environment. */
struct Lnk : pm_fixture::Pm {
    void SetUp() override {
        LnkI_Pr_Attr_Dbox_Location = HuxT_Point{2, 2};
        /* The attribute tables: the link attributes a link model promotes. */
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        Pm::SetUp();
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        ASSERT_EQ(pm_lnk_init_env(), 1);
        drv::settle();
    }
    void TearDown() override {
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        Pm::TearDown();
    }
    PmT_Link_Model *lm() { return m()->link_model; }
    HuxT_Dbox *dbox() { return env->link_dbox; }
    LnkT_Edit_State *st() { return pm_lnk_edit_state(dbox()); }
    static int edit_dialogs() {
        int n = 0;
        for (HuxT_Dbox *d : drv::dialogs())
            n += std::string(Hux_Dbox_Title_Get(d) ? Hux_Dbox_Title_Get(d) : "") == "Link Model";
        return n;
    }
    HuxT_Point corner() {
        HuxT_Bbox r;
        Hux_Dbox_Bounds_Get(dbox(), &r);
        return HuxT_Point{static_cast<short>(r.x1), static_cast<short>(r.y1)};
    }
    std::vector<std::string> column(const char *tbl, int col, int rows) {
        std::vector<std::string> out;
        for (int r = 0; r < rows; r++) out.push_back(drv::cell_text(dbox(), tbl, r, col));
        return out;
    }
    int attr_row(const char *name) {
        const KelT_Ll_Desc *rows = st()->tables.rows;
        for (int i = 0; i < rows->count; i++)
            if (!std::strcmp(static_cast<AttrT_Def *>(rows->items[i])->name, name)) return i;
        return -1;
    }
    /* Save under a name (asked, as for an unnamed model). */
    void save_as(const char *name) {
        drv::answer_file(name);
        pm_cover_save_as();
        drv::settle();
    }
    std::string file_text(const char *name) { return tk::file_text(tmp->file(std::string(name) + ".lk.m")); }
    void saved_flags_clear() {
        m()->saved = 1;
        m()->backed_up = 1;
    }
    /* A model attribute of the name and type, shown by the open dialog. */
    void model_attr(const char *name, int type) {
        Kel_Ll_Append_Tail(lm()->model_attrs, obj_attr_def_named_create(name, type));
        pm_lnk_dbox_attrs_refresh(env);
    }
    /* Set the attribute's status to "set" and its value to text. */
    void attr_set(const char *name, const char *text) {
        const int row = attr_row(name);
        ASSERT_GE(row, 0) << name;
        ASSERT_TRUE(drv::click_cell(dbox(), "attrs", row, 1));
        ASSERT_EQ(drv::choose_cell_menu(dbox(), "attrs", "set"), 1);
        ASSERT_EQ(drv::edit_cell(dbox(), "attrs", row, 2, text), 1);
    }
};

const std::vector<std::string> kDefaults = {"simp_pt_lk", "dup_pt_lk", "bus_lk", "bus_tap"};

} // namespace

/* ------------------------------------------------------------------------
** The start and the dialog's place
*/
TEST_F(Lnk, ANewModelOpensOneDialogAtTwoTwoWithAllFourTypes) {
    EXPECT_EQ(m()->ed_mode, PMC_KIND_LINK);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_STREQ(m()->name, "unnamed");
    ASSERT_NE(dbox(), nullptr);
    EXPECT_EQ(edit_dialogs(), 1);
    EXPECT_EQ(corner().x, 2);
    EXPECT_EQ(corner().y, 2);
    EXPECT_EQ(column("obj_types", 0, 4), (std::vector<std::string>{"ptsimp", "ptdup", "bus", "bus tap"}));
    EXPECT_EQ(column("obj_types", 1, 4), (std::vector<std::string>{"yes", "yes", "yes", "yes"}));
    EXPECT_EQ(column("obj_types", 2, 4), kDefaults);
    /* The defaults went into the link model itself. */
    EXPECT_STREQ(lm()->data->bus_icon, "bus_lk");
    /* A second build while it is open does nothing; the next one would
    ** open 20 lower and right. */
    HuxT_Dbox *first = dbox();
    EXPECT_EQ(pm_lnk_dbox_attrib_hints(), 0);
    EXPECT_EQ(dbox(), first);
    EXPECT_EQ(edit_dialogs(), 1);
    EXPECT_EQ(LnkI_Pr_Attr_Dbox_Location.x, 22);
    EXPECT_EQ(LnkI_Pr_Attr_Dbox_Location.y, 22);
    /* Moved and closed, it opens again where it was closed. */
    ASSERT_TRUE(drv::move_dialog(dbox(), 140, 90));
    ASSERT_TRUE(drv::close_dialog(dbox()));
    EXPECT_EQ(dbox(), nullptr);
    EXPECT_EQ(pm_lnk_dbox_attrib_hints(), 0);
    ASSERT_NE(dbox(), nullptr);
    EXPECT_EQ(corner().x, 140);
    EXPECT_EQ(corner().y, 90);
    /* Not in another kind. */
    ASSERT_TRUE(drv::close_dialog(dbox()));
    ASSERT_EQ(pm_mod_init_env(), 1);
    EXPECT_EQ(pm_lnk_dbox_attrib_hints(), 0);
    EXPECT_EQ(dbox(), nullptr);
}

/* ------------------------------------------------------------------------
** The tables
*/
TEST_F(Lnk, TheLastTypeStaysAndATypeSwitchedBackGetsItsIcon) {
    /* A model whose bus has an icon of its own. */
    Kel_Str_Dyn_Replace(&lm()->data->bus_icon, "my_bus");
    ASSERT_TRUE(drv::close_dialog(dbox()));
    pm_lnk_dbox_attrib_hints();
    for (int row : {0, 1, 2}) {
        saved_flags_clear();
        ASSERT_TRUE(drv::click_cell(dbox(), "obj_types", row, 1));
        EXPECT_EQ(m()->saved, 0) << row;
    }
    EXPECT_EQ(column("obj_types", 1, 4), (std::vector<std::string>{"no", "no", "no", "yes"}));
    drv::forget_seen();
    drv::click_cell(dbox(), "obj_types", 3, 1);
    EXPECT_EQ(last_message(), "Unable to set to 'no'. | At least one link type must be supported.");
    EXPECT_EQ(drv::messages().back().size(), 2u);
    EXPECT_EQ(drv::cell_text(dbox(), "obj_types", 3, 1), "yes");
    ASSERT_TRUE(drv::click_cell(dbox(), "obj_types", 2, 1));
    EXPECT_EQ(drv::cell_text(dbox(), "obj_types", 2, 2), "my_bus");
    ASSERT_TRUE(drv::click_cell(dbox(), "obj_types", 0, 1)); /* never parked: its default */
    EXPECT_EQ(drv::cell_text(dbox(), "obj_types", 0, 2), "simp_pt_lk");
    EXPECT_EQ(st()->changed, 1);
    /* Rows outside the table are no click; the link model keeps its data
    ** until a save. */
    saved_flags_clear();
    EXPECT_FALSE(drv::click_cell(dbox(), "obj_types", 4, 1) && m()->saved == 0);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_STREQ(lm()->data->simplex_icon, "simp_pt_lk");
}

TEST_F(Lnk, KeywordRulesAndWhichEditsMarkTheModel) {
    /* An added keyword: the store marks only the dialog. */
    saved_flags_clear();
    ASSERT_TRUE(drv::press_button(dbox(), "Add"));
    ASSERT_TRUE(drv::retype_cell(dbox(), "keywords", "bus"));
    ASSERT_EQ(Hux_Ctl_Table_Cell_Edit_Close(drv::control(dbox(), "keywords")), 1);
    EXPECT_EQ(Kel_Textlist_Line_Get(st()->tables.keywords, 0), std::string("bus"));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(st()->changed, 1);
    struct Case {
        const char *text;
        const char *message; /* null: taken */
    } cases[] = {
        {"a b", "Keywords must not contain spaces."},
        {"custom_model_list", "Invalid keyword entered. | Keyword is reserved."},
        {"", "Keywords must contain at least one character. | Use Delete button to delete a keyword."},
        {"bus2", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        drv::forget_seen();
        saved_flags_clear();
        const int rc = drv::edit_cell(dbox(), "keywords", 0, 0, c.text);
        /* The edit starting marks the model, taken or not. */
        EXPECT_EQ(m()->saved, 0);
        EXPECT_EQ(m()->backed_up, 0);
        EXPECT_EQ(rc, c.message ? 0 : 1);
        if (c.message) {
            EXPECT_EQ(last_message(), c.message);
            Hux_Ctl_Table_Cell_Edit_Close(drv::control(dbox(), "keywords")); /* gives up */
        }
    }
    EXPECT_EQ(Kel_Textlist_Line_Get(st()->tables.keywords, 0), std::string("bus2"));
    /* Reserved levels: the reserved keyword is level 2, the others 1. */
    /* An added keyword left empty is removed. */
    ASSERT_TRUE(drv::press_button(dbox(), "Add"));
    EXPECT_EQ(Kel_Textlist_Count(st()->tables.keywords), 2);
    ASSERT_EQ(Hux_Ctl_Table_Cell_Edit_Close(drv::control(dbox(), "keywords")), 1);
    EXPECT_EQ(Kel_Textlist_Count(st()->tables.keywords), 1);
    /* The link model has none until a save. */
    EXPECT_EQ(Kel_Textlist_Count(lm()->keywords), 0);
}

TEST_F(Lnk, AttributeSelectionStatusMenuAndPacketFormats) {
    /* The object library promotes no built-in link attribute: the rows are
    ** the model's own attributes. */
    EXPECT_EQ(st()->tables.rows->count, 0);
    model_attr("speed", AttrC_Double);
    model_attr("packet formats", AttrC_String); /* as an older file may hold */
    const int rows = st()->tables.rows->count;
    ASSERT_EQ(rows, 2);
    const int rate = attr_row("speed");
    ASSERT_GE(rate, 0);
    HuxT_Control *props = drv::control(dbox(), "edit_props");
    saved_flags_clear();
    ASSERT_TRUE(drv::click_cell(dbox(), "attrs", rate, 0));
    EXPECT_EQ(m()->saved, 0); /* column 0 too */
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(props));
    saved_flags_clear();
    /* A click below the last row (the toolkit hands it on). */
    EXPECT_EQ(pm_lnk_pr_attr_edit_attr_edit(drv::control(dbox(), "attrs"), rows, 0), -1);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(props));
    EXPECT_EQ(m()->saved, 1);

    /* A model attribute is promoted by its model: "promoted" is offered;
    ** an attribute without definition flag bit 8 has none. */
    ASSERT_TRUE(drv::click_cell(dbox(), "attrs", rate, 1));
    ASSERT_EQ(drv::choose_cell_menu(dbox(), "attrs", "promoted"), 1);
    obj_attr_def_flags_change(static_cast<AttrT_Def *>(st()->tables.rows->items[rate]),
                              AttrC_Flag_B_8, 0);
    ASSERT_TRUE(drv::click_cell(dbox(), "attrs", rate, 1));
    EXPECT_EQ(drv::choose_cell_menu(dbox(), "attrs", "promoted"), -1);
    ASSERT_EQ(drv::choose_cell_menu(dbox(), "attrs", "set"), 1);
    EXPECT_EQ(drv::cell_text(dbox(), "attrs", rate, 1), "set");

    /* "packet formats" keeps its status for a choice beyond the first
    ** three; another attribute takes it as the object library does. */
    const int pf = attr_row("packet formats");
    ASSERT_GE(pf, 0);
    ASSERT_TRUE(drv::click_cell(dbox(), "attrs", pf, 1));
    ASSERT_EQ(drv::choose_cell_menu(dbox(), "attrs", "hidden"), 1);
    HuxT_Value beyond{};
    Hux_Dbox_Value_Int_Set(&beyond, 3);
    Hux_Ctl_Table_Cell_Update(drv::control(dbox(), "attrs"), pf, 1, &beyond);
    EXPECT_EQ(drv::cell_text(dbox(), "attrs", pf, 1), "hidden");
    EXPECT_EQ(obj_attr_assignlist_find(st()->tables.assignments, "packet formats")->status,
              ObjC_Assign_Hidden);
}

/* ------------------------------------------------------------------------
** Saving
*/
TEST_F(Lnk, SaveWritesTheDialogsEditsAndMarksTheDatabaseOnceAFile) {
    ASSERT_TRUE(drv::press_button(dbox(), "Add"));
    ASSERT_TRUE(drv::retype_cell(dbox(), "keywords", "bus"));
    ASSERT_EQ(Hux_Ctl_Table_Cell_Edit_Close(drv::control(dbox(), "keywords")), 1);
    model_attr("speed", AttrC_Double);
    attr_set("speed", "1000000");
    const int before = YarX_Selfdesc_Database_Outdated_Count();
    save_as("campus_bus");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_STREQ(m()->name, "campus_bus");
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), before + 1);
    EXPECT_EQ(st()->changed, 0);
    const std::string text = file_text("campus_bus");
    EXPECT_NE(text.find("\"version\": 6"), std::string::npos);
    EXPECT_NE(text.find("\"speed\": 1000000"), std::string::npos) << text;
    EXPECT_EQ(Kel_Textlist_Line_Get(lm()->keywords, 0), std::string("bus"));
    /* The palette's readers see the new icons and keywords at once. */
    char bus[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(nt_link_model_data_icon_names_get("campus_bus", nullptr, nullptr, bus, nullptr, nullptr,
                                                nullptr),
              1);
    EXPECT_STREQ(bus, "bus_lk");

    /* Again: no mark.  After an accepted self-description: marked again. */
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), before + 1);
    pm_lnk_selfdesc_open();
    HuxT_Dbox *sd = drv::dialog("campus_bus Self-description");
    ASSERT_NE(sd, nullptr);
    ASSERT_TRUE(drv::set_field(sd, "priority_field", "7"));
    ASSERT_TRUE(drv::press_button(sd, "OK"));
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->link_read, 0);
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(YarX_Selfdesc_Database_Outdated_Count(), before + 2);
    EXPECT_NE(file_text("campus_bus").find("\"priority\": 7"), std::string::npos);

    /* Read back: the same model. */
    char *written = pm_lnk_model_text_write(lm(), nullptr);
    ASSERT_EQ(pm_lnk_read_confirm("campus_bus"), 1);
    char *again = pm_lnk_model_text_write(lm(), nullptr);
    EXPECT_STREQ(again, written);
    Kel_Free_Memory(written);
    Kel_Free_Memory(again);
    EXPECT_EQ(m()->link_read, 1);
    EXPECT_EQ(edit_dialogs(), 1);
}

TEST_F(Lnk, AnInvalidValueStopsTheSaveTheDiskStoreButNotCodeGeneration) {
    /* A speed of at most 10. */
    AttrT_Def *speed = obj_attr_def_named_create("speed", AttrC_Double);
    speed->props->high_limit = 10;
    speed->props->high_limit_kind = AttrC_Limit_Inclusive;
    Kel_Ll_Append_Tail(lm()->model_attrs, speed);
    pm_lnk_dbox_attrs_refresh(env);
    save_as("kept");
    const std::string before = file_text("kept");
    attr_set("speed", "5");
    /* Made invalid behind the table's check, as a value read from an older
    ** file can be. */
    auto *as = obj_attr_assignlist_find(st()->tables.assignments, "speed");
    ASSERT_NE(as, nullptr);
    as->value.dval = 50;
    saved_flags_clear();
    m()->saved = 0;
    drv::forget_seen();
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(last_message(), "Value set for attribute (speed) | is invalid.  Model is not saved.");
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(file_text("kept"), before);
    EXPECT_EQ(pm_lnk_write_confirm("kept", nullptr), -1);
    /* The disk store fails with the store's warning. */
    drv::forget_seen();
    EXPECT_EQ(pm_model_disk_store(env, nullptr), -1);
    EXPECT_EQ(last_message(), "Warning:  | Unable to save model (kept)");
    EXPECT_EQ(file_text("kept"), before);
    /* Code generation goes on from the link model as it is: the model's
    ** source is written, the assignment it does not hold left out. */
    drv::forget_seen();
    pm_bim_code_gen();
    EXPECT_EQ(last_message(), "producing BIM source code in file: |     'kept.zor.c' | done");
    EXPECT_TRUE(exists(34, "kept"));
    EXPECT_EQ(lm()->assignments->count, 0);
    /* A valid value again: the save goes through. */
    as->value.dval = 7;
    EXPECT_EQ(pm_lnk_write_confirm("kept", nullptr), 1);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(file_text("kept"), before);
}

TEST_F(Lnk, TheQuitsSaveWritesTheModelWithoutTheDialogsLastEdits) {
    model_attr("speed", AttrC_Double);
    save_as("q");
    /* The memory backup writes the link model as it is. */
    attr_set("speed", "77");
    m()->backed_up = 0;
    pm_model_backup(env);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(lm()->assignments->count, 0);
    /* The quit asks; "save" writes what the link model holds, and the
    ** editor closes. */
    EXPECT_EQ(pm_lnk_quit_check(), 0);
    drv::answer_confirm(true);
    pm_lnk_quit();
    drv::settle();
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Save changes to \"q\"?");
    EXPECT_EQ(file_text("q").find("77"), std::string::npos);
    EXPECT_EQ(Kel_Tfile_Locked(NTC_LINK_MODEL_FILE_KIND, "q"), 0);
    EXPECT_EQ(edit_dialogs(), 0);
}

/* ------------------------------------------------------------------------
** Reading and clearing
*/
TEST_F(Lnk, AReadOnlyFileRingsOnceAndAnUnreadableOneLeavesAnEmptyUnnamedModel) {
    Kel_Textlist_Append(lm()->keywords, "wan");
    ASSERT_EQ(pm_lnk_model_write(lm(), "shared", nullptr), 1);
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(NTC_LINK_MODEL_FILE_KIND, "shared", &other), 1);
    const int bells = KelX_Ring_Count();
    drv::forget_seen();
    HuxT_Dbox *before = dbox();
    EXPECT_EQ(pm_model_open("shared"), 1);
    EXPECT_EQ(KelX_Ring_Count(), bells + 1);
    /* A new dialog on what was read, the old one closed. */
    EXPECT_EQ(Kel_Textlist_Count(st()->tables.keywords), 1);
    (void)before;
    EXPECT_EQ(last_message(), "Link model (shared) is read-only.");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Kel_Textlist_Count(lm()->keywords), 1);
    EXPECT_EQ(edit_dialogs(), 1);
    Kel_Tfile_Unlock(NTC_LINK_MODEL_FILE_KIND, "shared", &other);

    std::ofstream(tmp->file("broken.lk.m")) << "{\"format\":\"nme-link-model\"";
    EXPECT_EQ(pm_model_open("broken"), -1);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Kel_Textlist_Count(lm()->keywords), 0);
    EXPECT_EQ(edit_dialogs(), 1);
    EXPECT_EQ(st()->link_model, lm());
}

/* A file whose assignment holds a value its attribute does not take (a
** text of no text) is refused by the reader, which names the attribute,
** before anything is shown: the dialog shows an empty, unnamed model.  The
** same file with a text opens and saves. */
TEST_F(Lnk, AFileWithAValueItsAttributeDoesNotTakeIsRefusedBeforeItShows) {
    const auto file = [&](const char *name, const char *value) {
        std::ofstream(tmp->file(std::string(name) + ".lk.m"))
            << R"({"format":"nme-link-model","version":6,"keywords":["wan"],)"
            << R"("model_attrs":[{"name":"framing","description":{"type":4}}],)"
            << R"("assignments":[{"name":"framing","status":1,"value":)" << value << "}],"
            << R"("data":{"bus_icon":"b"}})";
    };
    file("empty_text", R"({"type":4})");
    file("esf", R"({"type":4,"text":"ESF"})");
    KelX_Errors_Clear();
    drv::forget_seen();
    EXPECT_EQ(pm_model_open("empty_text"), -1);
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_EQ(std::string(KelX_Error_Text(KelX_Error_Count() - 1)),
              "Link model does not read: | empty_text | assignments: the value of \"framing\" is "
              "not one the attribute takes");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(Kel_Textlist_Count(lm()->keywords), 0);
    EXPECT_EQ(lm()->model_attrs->count, 0);
    EXPECT_EQ(lm()->assignments->count, 0);
    EXPECT_EQ(attr_row("framing"), -1) << "the dialog shows nothing of it";
    EXPECT_EQ(Kel_Tfile_Locked(NTC_LINK_MODEL_FILE_KIND, "empty_text"), 0);
    EXPECT_TRUE(drv::messages().empty()) << "no message of the save's";

    ASSERT_EQ(pm_model_open("esf"), 1);
    ASSERT_GE(attr_row("framing"), 0);
    EXPECT_EQ(drv::cell_text(dbox(), "attrs", attr_row("framing"), 2), "ESF");
    m()->saved = 0;
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(file_text("esf").find("\"ESF\""), std::string::npos);
}

/* A bound or a default that is no number (set behind the dialogs) is never
** written: the save says why and the file stays; the largest double is a
** number, written and read back. */
TEST_F(Lnk, ANumberThatIsNoNumberIsNeverWritten) {
    AttrT_Def *speed = obj_attr_def_named_create("speed", AttrC_Double);
    Kel_Ll_Append_Tail(lm()->model_attrs, speed);
    pm_lnk_dbox_attrs_refresh(env);
    save_as("kept");
    const std::string before = file_text("kept");
    const struct {
        double *place;
        const char *why;
    } cases[] = {
        {&speed->props->low_limit, "a bound of attribute (speed) is not a number"},
        {&speed->props->high_limit, "a bound of attribute (speed) is not a number"},
        {&speed->props->value.dval, "the default of attribute (speed) is not a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const double kept = *c.place;
        *c.place = std::numeric_limits<double>::quiet_NaN();
        m()->saved = 0;
        KelX_Errors_Clear();
        pm_cover_save();
        drv::settle();
        EXPECT_EQ(m()->saved, 0);
        ASSERT_GE(KelX_Error_Count(), 1);
        EXPECT_EQ(std::string(KelX_Error_Text(KelX_Error_Count() - 1)),
                  std::string("Unable to write link model | kept | ") + c.why);
        EXPECT_EQ(file_text("kept"), before);
        *c.place = kept;
    }
    speed->props->high_limit = std::numeric_limits<double>::max();
    speed->props->value.dval = -std::numeric_limits<double>::max();
    m()->saved = 0;
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    ASSERT_EQ(pm_model_open("kept"), 1);
    ASSERT_EQ(lm()->model_attrs->count, 1);
    const ObjT_Attr_Props *back = static_cast<AttrT_Def *>(lm()->model_attrs->items[0])->props;
    EXPECT_EQ(back->high_limit, std::numeric_limits<double>::max());
    EXPECT_EQ(back->value.dval, -std::numeric_limits<double>::max());
}

/* The model attribute dialog's answer is where model attributes enter: a
** list with a bound that is no number is refused with a message, the
** model attributes and the model's saved state as they were; a list of
** numbers is taken. */
TEST_F(Lnk, TheModelAttributeDialogsAnswerRefusesABoundThatIsNoNumber) {
    model_attr("label", AttrC_String);
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number);
        KelT_Ll_Desc *offered = Kel_Ll_Clone_Addresses(lm()->model_attrs);
        AttrT_Def *rate = obj_attr_def_named_create("rate", AttrC_Double);
        rate->props->low_limit = number ? -std::numeric_limits<double>::max()
                                        : std::numeric_limits<double>::quiet_NaN();
        rate->props->low_limit_kind = AttrC_Limit_Inclusive;
        Kel_Ll_Append_Tail(offered, rate); /* as the dialog hands its list back */
        saved_flags_clear();
        drv::forget_seen();
        pm_lnk_edit_mdl_attrs_ok(m(), offered);
        EXPECT_EQ(lm()->model_attr_dbox, nullptr);
        if (number) {
            EXPECT_TRUE(drv::messages().empty());
            ASSERT_EQ(lm()->model_attrs->count, 2);
            EXPECT_GE(attr_row("rate"), 0);
            EXPECT_EQ(m()->saved, 0);
        } else {
            EXPECT_EQ(last_message(),
                      "A bound of attribute (rate) is not a number. | The model attributes are not changed.");
            ASSERT_EQ(lm()->model_attrs->count, 1);
            EXPECT_EQ(attr_row("rate"), -1);
            EXPECT_EQ(m()->saved, 1);
        }
    }
}

TEST_F(Lnk, TheResetEmptiesTheModelAndCountsAsAChange) {
    Kel_Textlist_Append(lm()->keywords, "wan");
    save_as("r");
    /* An edit the dialog holds goes with the reset. */
    ASSERT_TRUE(drv::click_cell(dbox(), "obj_types", 0, 1));
    pm_lnk_attrs_open();
    ASSERT_NE(lm()->model_attr_dbox, nullptr);
    drv::answer_confirm(true); /* "lose changes?": the click marked the model */
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(drv::cell_text(dbox(), "obj_types", 0, 1), "yes");
    EXPECT_EQ(drv::dialog("Model Attributes"), nullptr);
    EXPECT_EQ(Kel_Textlist_Count(lm()->keywords), 0);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->link_read, 0);
    EXPECT_STREQ(m()->name, "r");
    EXPECT_EQ(edit_dialogs(), 1);
}

/* ------------------------------------------------------------------------
** The self-description and model attribute dialogs
*/
TEST_F(Lnk, SelfDescriptionOptionsAndOtherKinds) {
    pm_lnk_selfdesc_open();
    HuxT_Dbox *sd = drv::dialog("unnamed Self-description");
    ASSERT_NE(sd, nullptr);
    std::vector<std::string> names;
    for (const auto &c : drv::controls(sd)) names.push_back(c.name);
    auto has = [&](const char *n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has("OK"));
    EXPECT_TRUE(has("Cancel"));
    EXPECT_FALSE(has("Inherit"));
    EXPECT_FALSE(has("Close"));
    /* Cancel changes nothing; no check keeps a second one from opening. */
    pm_lnk_selfdesc_open();
    int open = 0;
    for (HuxT_Dbox *d : drv::dialogs())
        open += std::string(Hux_Dbox_Title_Get(d)) == "unnamed Self-description";
    EXPECT_EQ(open, 2);
    ASSERT_TRUE(drv::press_button(sd, "Cancel"));
    EXPECT_EQ(m()->saved, 1);
    /* In another kind it does nothing. */
    Hux_Close_All_Areas(0);
    ASSERT_EQ(pm_ant_3d_init_env(), 1);
    const size_t dialogs = drv::dialogs().size();
    pm_lnk_selfdesc_open();
    EXPECT_EQ(drv::dialogs().size(), dialogs);
}

TEST_F(Lnk, OneModelAttributeDialogAtATimeAndItsAttributesShowAtOnce) {
    pm_lnk_attrs_open();
    HuxT_Dbox *attrs = lm()->model_attr_dbox;
    ASSERT_NE(attrs, nullptr);
    drv::forget_seen();
    pm_lnk_attrs_open();
    EXPECT_EQ(last_message(), "The model attr. dialog box is already open");
    /* A name a link's attribute has is refused; another is added. */
    ASSERT_TRUE(drv::set_field(attrs, "f_name", "data rate"));
    ASSERT_TRUE(drv::press_button(attrs, "b_add"));
    EXPECT_EQ(last_message(), "This attribute name is reserved: data rate");
    ASSERT_TRUE(drv::set_field(attrs, "f_name", "label"));
    ASSERT_TRUE(drv::press_button(attrs, "b_add"));
    saved_flags_clear();
    ASSERT_TRUE(drv::press_button(attrs, "b_ok"));
    EXPECT_EQ(lm()->model_attr_dbox, nullptr);
    EXPECT_EQ(m()->saved, 0);
    ASSERT_EQ(lm()->model_attrs->count, 1);
    EXPECT_EQ(drv::cell_text(dbox(), "attrs", 0, 0), "label");
    /* Cancel keeps the list and leaves the model saved. */
    pm_lnk_attrs_open();
    saved_flags_clear();
    ASSERT_TRUE(drv::press_button(lm()->model_attr_dbox, "b_cancel"));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(lm()->model_attrs->count, 1);
}
