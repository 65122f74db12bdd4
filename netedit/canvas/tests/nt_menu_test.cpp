// Tests of the right-click menus, the rename prompt, the attribute dialogs
// opened from the canvas with their group and external-tool actions, and
// the tooltip.
#include "cavo.h"
#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

// The window procedure returns nothing, so the answer of nt_tooltip_show() is kept here for the
// test to read. It starts at -1, apart from the 0 and 1 the tests expect. No fixture puts it back,
// so a test must hover before it reads the value.
int g_tooltip_answer = -1;
void tooltip_proc() { g_tooltip_answer = nt_tooltip_show(); }

// Stands in as an attribute's test handler and turns down whatever value it is given. The reason
// is left through obj_attr_error_string_set(), and
// RefusedNodeNameIsReportedAndTheModelStillChanges looks for that text in the reported error.
int refuse_name(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *) {
    obj_attr_error_string_set("Name taken.");
    return -1;
}

struct Menu : Canvas {
    int live = 0;
    void SetUp() override {
        Canvas::SetUp();
        // The procedures go on whichever window is current, so this has to come after
        // Canvas::SetUp().
        int w = Hux_Window_Current();
        Hux_Window_Proc_Set(w, HUXC_WIN_RIGHT_CLICK, nt_right_click);
        Hux_Window_Proc_Set(w, HUXC_WIN_TOOLTIP, tooltip_proc);
        Kel_Pref_Reset_Defaults();
        obj_ruv_actions_clear();
        // Taken last, so that records already alive once the setup is done are not mistaken for
        // leaked ones. expect_records_gone() compares against this number, not against zero.
        live = Kel_Catmem_Live_Count(HuxI_Memory_Desc);
    }
    void TearDown() override {
        drv::reset(); /* dialogs go before their objects */
        Kel_Pref_Reset_Defaults();
        Canvas::TearDown();
    }
    // Takes canvas coordinates. pixel() turns them into the screen point at which the driver
    // clicks.
    void right_at(double x, double y) {
        HuxT_Point p = pixel(x, y);
        drv::right_click(p.x, p.y);
    }
    // x and y are canvas coordinates, but dx is in pixels and is added after the conversion. That
    // lets a test move the pointer by exactly one pixel, whatever the zoom.
    void hover_at(double x, double y, int dx = 0) {
        HuxT_Point p = pixel(x, y);
        drv::hover(p.x + dx, p.y);
    }
    /* Every right-click record was freed and its interaction state popped. */
    void expect_records_gone() {
        EXPECT_EQ(Kel_Catmem_Live_Count(HuxI_Memory_Desc), live);
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
    static std::string name(ObjT_Object *obj) { return tk::name_of(obj); }
    static HuxT_Bbox bounds(HuxT_Dbox *d) {
        HuxT_Bbox b = {0, 0, 0, 0};
        Hux_Dbox_Bounds_Get(d, &b);
        return b;
    }
    // Searches column 0 for the attribute's name. The answer is -1 both when the dialog has no
    // t_attrs table and when no row matches, and tests use it to show that an entry is not listed.
    static int row(HuxT_Dbox *d, const std::string &attr) {
        HuxT_Control *t = drv::control(d, "t_attrs");
        for (int r = 0; t && r < Hux_Ctl_Table_Rows_Get(t); r++)
            if (drv::cell_text(d, "t_attrs", r, 0) == attr) return r;
        return -1;
    }
    // Writes into column 1, beside the name that row() matched in column 0. The driver's result is
    // handed back: the tests expect 1 for an accepted value and -1 for a refused one.
    static int edit(HuxT_Dbox *d, const std::string &attr, const std::string &value) {
        return drv::edit_cell(d, "t_attrs", row(d, attr), 1, value);
    }
    /* The site's canvas position and its icon's size in the top subnet. */
    void geometry(NtT_Site *s, HuxT_Point *p, int *w, int *h) {
        nt_site_pos_get(top()->subnet_data, s, p);
        // A site without an icon yields a size of 0 by 0, so the offsets that tests work out from
        // half the width and height shrink to nothing and the pointer is not followed.
        HuxT_Icon *icon = nt_site_icon_find(top()->subnet_data, s);
        *w = icon ? icon->width : 0;
        *h = icon ? icon->height : 0;
    }
    static bool contains(const KelT_Textlist *list, const char *line) {
        for (int i = 0; i < Kel_Textlist_Count(list); i++)
            if (std::string(Kel_Textlist_Line_Get(list, i)) == line) return true;
        return false;
    }
};

/* ---- Menus --------------------------------------------------------------- */

TEST_F(Menu, EachObjectGetsItsEntriesAndEveryRecordIsFreedOnce) {
    // The layout gives three separate targets: (0, 0) is on the node, (30, 0) is halfway along the
    // link, and (-100, -50) is on empty canvas. Moving an object here changes which menu the
    // clicks below open.
    site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});

    right_at(0, 0);
    EXPECT_EQ(drv::menu_entries(),
              (std::vector<std::string>{"Edit Attributes", "Set Name", "Advanced Edit Attributes",
                                        "Select Similar Nodes"}));
    /* Left of the pointer by eight characters, up by half their height
    ** and descent. */
    HuxT_Point p = pixel(0, 0);
    // The menu is itself a dialog, and being the newest it is the last in the list.
    HuxT_Bbox b = bounds(drv::dialogs().back());
    EXPECT_EQ(b.x1, p.x - 8);
    EXPECT_EQ(b.y1, p.y - 10);
    EXPECT_TRUE(drv::close_menu()); /* no choice: the record goes with the menu */
    expect_records_gone();

    right_at(30, 0);
    EXPECT_EQ(drv::menu_entries(),
              (std::vector<std::string>{"Edit Attributes", "Set Name", "Advanced Edit Attributes",
                                        "Select Similar Links"}));
    // The link that was clicked counts as similar to itself, so a model with a single link reports
    // 1, not 0.
    EXPECT_TRUE(drv::choose_menu("Select Similar Links"));
    EXPECT_EQ(last_message(), "1 links selected");
    expect_records_gone();

    right_at(-100, -50);
    EXPECT_EQ(drv::menu_entries(),
              (std::vector<std::string>{"Go To Parent Subnetwork", "Zoom To Selection", "Zoom In",
                                        "Zoom Out", "Zoom To Window"}));
    // The fixture starts in the top subnet, so there is no parent to go to and the entry answers
    // with a message.
    EXPECT_TRUE(drv::choose_menu("Go To Parent Subnetwork"));
    EXPECT_EQ(last_message(), "Already in top subnetwork");
    expect_records_gone();

    right_at(-100, -50);
    // Read while the menu is already open and before the choice, so the comparison below covers
    // the zoom alone. A larger resolution means a closer view.
    double before = view(top())->resolution;
    EXPECT_TRUE(drv::choose_menu("Zoom In"));
    EXPECT_GT(view(top())->resolution, before);
    expect_records_gone();
}

TEST_F(Menu, RenameLabelFollowsTheReadOnlyPreferenceAndTheEditableNames) {
    // A leading "!" marks a disabled entry. Read-only mode disables the rename unless "name"
    // itself is among the editable attributes: "x position" is a filled list and still leaves it
    // disabled, while "model,name" enables it though "name" comes second.
    struct Case {
        int readonly;
        const char *editable;
        const char *label;
    } cases[] = {{0, "", "Set Name"},
                 {1, "", "!Set Name"},
                 {1, "x position", "!Set Name"},
                 {1, "model,name", "Set Name"}};
    for (const Case &c : cases) {
        Kel_Pref_Bool_Set("NtE_Readonly", c.readonly);
        Kel_Pref_Set_From_Text("NtE_Editable_Attributes", c.editable);
        EXPECT_STREQ(nt_menu_set_name_str(), c.label) << c.readonly << " " << c.editable;
    }
    /* A disabled entry that is chosen anyway renames nothing. */
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    // The last case above left NtE_Readonly at 1 and the list at "model,name". Emptying the list
    // is therefore enough to disable the entry again.
    Kel_Pref_Set_From_Text("NtE_Editable_Attributes", "");
    drv::answer_prompt("renamed");
    right_at(0, 0);
    EXPECT_EQ(drv::menu_entries()[1], "!Set Name");
    // Chosen by position, the same index 1 whose label was checked just before.
    drv::choose_menu(1);
    EXPECT_EQ(name(s->attr_obj), "node_0");
    // The queued answer is still waiting, which shows that the prompt was never raised, and not
    // merely that its answer was ignored.
    EXPECT_EQ(drv::queued_answers(), 1);
    expect_records_gone();
}

TEST_F(Menu, SetNameRenamesThroughThePromptAndAnAbortKeepsTheName) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});
    // Both marks are set by hand so that the rename can be seen to clear them.
    m()->saved = m()->backed_up = 1;

    // The answer has to be queued before the entry is chosen, because the prompt is raised and
    // answered within choose_menu(). By the next line the rename is already done.
    drv::answer_prompt("ring1");
    right_at(0, 0);
    drv::choose_menu("Set Name");
    auto q = drv::questions();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.back().kind, "prompt");
    EXPECT_EQ(q.back().text, "name : ");
    EXPECT_EQ(name(s->attr_obj), "ring1");
    // The third argument tells the kinds apart: 1 for nodes here, 2 for links below. The index
    // must gain the new name and lose the old one, or "node_0" would still count as taken.
    EXPECT_EQ(nt_objbase_name_exists(m(), 0, 1, "ring1"), 1);
    EXPECT_EQ(nt_objbase_name_exists(m(), 0, 1, "node_0"), 0);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    expect_records_gone();

    // Queued in the same way as an answer. The node is called "ring1" by now, so that is the name
    // the abort has to keep.
    drv::cancel_prompt();
    right_at(0, 0);
    drv::choose_menu("Set Name");
    EXPECT_EQ(name(s->attr_obj), "ring1");
    expect_records_gone();

    drv::answer_prompt("trunk");
    right_at(30, 0);
    drv::choose_menu("Set Name");
    EXPECT_EQ(name(l->attr_obj), "trunk");
    EXPECT_EQ(nt_objbase_name_exists(m(), 0, 2, "trunk"), 1);
    expect_records_gone();
}

TEST_F(Menu, RefusedNodeNameIsReportedAndTheModelStillChanges) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    ObjT_Attr *attr = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(s->attr_obj, "name", &attr), 1);
    // The handler sits in the attribute's static definition, which is reached through a const
    // pointer and does not belong to this node alone. The old handler is kept so that it can be
    // put back.
    auto *sd = const_cast<AttrT_Static_Def *>(attr->def->sdef);
    AttrT_Test_Hndl kept = sd->test_hndl;
    sd->test_hndl = refuse_name;
    m()->saved = 1;
    nt_right_click_node_name_set(s, "node_9");
    // Put back before any expectation is checked. A failing ASSERT leaves the test at once, and
    // the refusing handler would then stay in place for later tests.
    sd->test_hndl = kept;
    EXPECT_EQ(name(s->attr_obj), "node_0");
    ASSERT_EQ(KelX_Error_Count(), 1);
    EXPECT_NE(std::string(KelX_Error_Text(0)).find("Name taken."), std::string::npos);
    // The mark is cleared although the name was refused, so a rename that fails still leaves the
    // model counted as changed.
    EXPECT_EQ(m()->saved, 0);
    nt_right_click_node_name_set(nullptr, "x"); /* nothing to rename */
    nt_right_click_link_name_set(nullptr, "x");
}

TEST_F(Menu, NameThatIsNotUtf8IsRefusedWithItsReasonAndTheModelStillSaves) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});
    /* A node's and a link's rename alike: the reason is shown, the name
    ** and the name index stay. */
    struct Case {
        const char *what;
        // x is where the canvas is clicked, 0 for the node and 30 for the middle of the link. kind
        // is the number that nt_objbase_name_exists() takes, 1 for nodes and 2 for links.
        int x, kind;
        ObjT_Object *obj;
        const char *kept;
    } cases[] = {{"a node", 0, 1, s->attr_obj, "node_0"}, {"a link", 30, 2, l->attr_obj, "l"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass expects exactly one error, so the one from the pass before must go first.
        KelX_Errors_Clear();
        m()->saved = 1;
        // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so this text cannot pass as a name
        // in any reading.
        drv::answer_prompt("\xff\xfe");
        right_at(c.x, 0);
        drv::choose_menu("Set Name");
        EXPECT_EQ(name(c.obj), c.kept);
        EXPECT_EQ(nt_objbase_name_exists(m(), 0, c.kind, c.kept), 1);
        ASSERT_EQ(KelX_Error_Count(), 1);
        EXPECT_NE(std::string(KelX_Error_Text(0)).find("The text holds bytes that are not UTF-8."),
                  std::string::npos);
        EXPECT_EQ(m()->saved, 0);
        expect_records_gone();
    }
    // The model gets a name before it is written. A result of 1 shows that the refused bytes left
    // nothing behind that stops the write.
    snprintf(m()->name, sizeof m()->name, "%s", "named");
    EXPECT_EQ(nt_model_write_file(m()), 1);
}

TEST_F(Menu, SelectSimilarNodesFromTheMenuCountsEveryMatchingNode) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a", 0, 0, 0);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 60, 60);
    NtT_Site *b = site(NtC_Site_Mobile_Node, "b", inner->id, 0, 0);
    NtT_Site *c = site(NtC_Site_Fixed_Node, "c", inner->id, 1, 1);
    // The three matches differ in place and kind: a is in the top subnet, b is a mobile node
    // inside inner, and c is a fixed node inside it. The clicked node a is part of the count of 3.
    for (NtT_Site *s : {a, b, c}) obj_attr_set_str(s->attr_obj, "model", 0, "M");
    right_at(0, 0);
    drv::choose_menu("Select Similar Nodes");
    EXPECT_EQ(last_message(), "3 nodes selected");
    EXPECT_EQ(nt_objbase_selected_count(m()), 3);
    expect_records_gone();
}

/* ---- Attribute dialogs --------------------------------------------------- */

TEST_F(Menu, EditAttributesOpensNearTheClickWithTheSelectionAsItsGroup) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    NtT_Site *other = site(NtC_Site_Fixed_Node, "node_1", 0, 40, 0);
    // Opening the dialog is expected to add this model name to node_refs, which is checked further
    // down.
    obj_attr_set_str(s->attr_obj, "model", 0, "M");
    // Both nodes are selected so that the dialog of node_0 has a second member in its group for
    // the edit below to reach.
    s->selected = other->selected = 1;
    ASSERT_NE(top()->subnet_data->dbox_client_type, 0); /* made with the subnet */

    right_at(0, 0);
    drv::choose_menu("Edit Attributes");
    HuxT_Dbox *d = drv::dialog("(node_0) Attributes");
    ASSERT_NE(d, nullptr);
    HuxT_Point p = pixel(0, 0);
    EXPECT_EQ(bounds(d).x1, p.x);
    EXPECT_EQ(bounds(d).y1, p.y + 8);
    EXPECT_EQ(Obj_Dbox_Attr_Options_Get(d), 8);
    EXPECT_EQ(Obj_Dbox_Attr_Frozen_Get(d), 0);
    EXPECT_EQ(Hux_Dbox_Client_Type_Get(d), top()->subnet_data->dbox_client_type);
    EXPECT_TRUE(contains(m()->node_refs, "M"));
    EXPECT_EQ(KelX_Error_Count(), 0); /* a missing node model file is no error */
    // With the group box checked, an edit in the dialog of node_0 must also arrive at node_1. That
    // is why the value is read back from other and not from s.
    ASSERT_TRUE(drv::set_check(d, "c_group", true));
    EXPECT_EQ(edit(d, "priority", "3"), 1);
    int prio = 0;
    obj_attr_get(nullptr, other->attr_obj, "priority", &prio);
    EXPECT_EQ(prio, 3);
    expect_records_gone();

    right_at(0, 0);
    drv::choose_menu("Advanced Edit Attributes");
    d = drv::dialog("(node_0) Attributes");
    // The advanced entry opens the same dialog with one more option bit: 8 becomes 8 | 0x100,
    // which is 264.
    EXPECT_EQ(Obj_Dbox_Attr_Options_Get(d), 8 | 0x100);
    EXPECT_EQ(Obj_AD_Dbox_Registry_Count(&env->ad_registry), 1); /* the first one closed */

    /* Read-only: frozen but for the editable names; without a click point
    ** the dialog opens below the icon's lower left corner. */
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    // Both preferences are set before the dialog is opened. The dialog then reports itself frozen,
    // yet "priority" still takes a value while "name" refuses one.
    Kel_Pref_Set_From_Text("NtE_Editable_Attributes", "priority");
    nt_right_click_edit_node_obj(s, 0, nullptr);
    d = drv::dialog("(node_0) Attributes");
    EXPECT_EQ(Obj_Dbox_Attr_Frozen_Get(d), 1);
    int w, h;
    geometry(s, &p, &w, &h);
    // The site's position is the centre of its icon. For a 32 by 32 icon centred at (100, 100),
    // the dialog opens at x = 100 - 16 = 84 and y = 100 + 16 + 16 = 132.
    EXPECT_EQ(bounds(d).x1, p.x - w / 2);
    EXPECT_EQ(bounds(d).y1, p.y + h / 2 + 16);
    EXPECT_EQ(edit(d, "name", "x"), -1);
    EXPECT_EQ(edit(d, "priority", "5"), 1);

    // A null object must open nothing, for nodes, links and annotations alike, so the number of
    // dialogs stays the same.
    size_t open = drv::dialogs().size();
    nt_right_click_edit_node_obj(nullptr, 0, nullptr);
    nt_right_click_edit_link_obj(nullptr, -1, 0, nullptr);
    nt_right_click_edit_annot_obj(nullptr, nullptr);
    EXPECT_EQ(drv::dialogs().size(), open);
}

TEST_F(Menu, LinkDialogWithoutAClickPointOpensAtTheOriginAndRegistersItsModel) {
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});
    obj_attr_set_str(l->attr_obj, "model", 0, "10BaseT");
    // The 1 asks for the advanced form, seen below as the 0x100 bit, and the null pointer says
    // there was no click point. Unlike a node, the link then gets no position worked out from its
    // place on the canvas.
    nt_right_click_edit_link_obj(l, -1, 1, nullptr);
    HuxT_Dbox *d = drv::dialog("(l) Attributes");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(bounds(d).x1, 0);
    EXPECT_EQ(bounds(d).y1, 0);
    EXPECT_EQ(Obj_Dbox_Attr_Options_Get(d), 8 | 0x100);
    // The first entry of yar_kept_b is read as a text list. It must receive the model name of an
    // edited link, as node_refs does for a node.
    EXPECT_TRUE(contains(static_cast<KelT_Textlist *>(m()->yar_kept_b[0]), "10BaseT"));
    EXPECT_EQ(edit(d, "data rate", "9600"), 1);
    // obj_attr_get() writes through the pointer it is given, so the variable must have the
    // attribute's own type: a double here, an int for "priority".
    double rate = 0;
    obj_attr_get(nullptr, l->attr_obj, "data rate", &rate);
    EXPECT_EQ(rate, 9600);
}

TEST_F(Menu, ExternalToolActionsOfTheDialogsRunBesideTheirObject) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});
    // An action is tied to an object type. "fixed" matches the node and "duplex_link" the link, so
    // each action should be listed only in the dialog of its own type.
    obj_ruv_action_register("fixed", "Show");
    obj_ruv_action_register("duplex_link", "Trace");

    right_at(0, 0);
    drv::choose_menu("Edit Attributes");
    HuxT_Dbox *d = drv::dialog("(node_0) Attributes");
    // An ASSERT, so that the click below is never sent to row -1.
    ASSERT_GE(row(d, "Show"), 0);
    EXPECT_EQ(row(d, "Trace"), -1);
    drv::click_cell(d, "t_attrs", row(d, "Show"), 1);
    HuxT_Point p;
    int w, h;
    geometry(s, &p, &w, &h);
    // The node's action is placed at the right edge of the icon, 16 pixels below its top. For a 32
    // by 32 icon centred at (100, 100) that is (116, 100).
    EXPECT_EQ(drv::log().back(), "action: Show at " + std::to_string(p.x + w / 2) + "," +
                                     std::to_string(p.y - h / 2 + 16) +
                                     " | name: node_0 | type: fixed");

    right_at(30, 0);
    drv::choose_menu("Edit Attributes");
    d = drv::dialog("(l) Attributes");
    drv::click_cell(d, "t_attrs", row(d, "Trace"), 1);
    // A link's action is placed by the click instead: at the same x and 8 pixels below the point.
    HuxT_Point q = pixel(30, 0);
    EXPECT_EQ(drv::log().back(), "action: Trace at " + std::to_string(q.x) + "," +
                                     std::to_string(q.y + 8) + " | name: l | type: duplex_link");
}

/* ---- Tooltip ------------------------------------------------------------- */

TEST_F(Menu, TooltipShowsTheListedAttributesAndRemembersItsLastAnswer) {
    NtT_Site *s = site(NtC_Site_Fixed_Node, "node_0", 0, 0, 0);
    obj_attr_set_str(s->attr_obj, "model", 0, "M");
    link(NtC_Link_Duplex, "l", {{20, 0}, {40, 0}});

    hover_at(0, 0);
    EXPECT_EQ(g_tooltip_answer, 1);
    EXPECT_EQ(drv::tooltip_lines(), (std::vector<std::string>{"name: node_0", "model: M"}));
    // A bar appears when attribute values are worked out with updating on. The number of bars is
    // therefore how the rest of the test tells a rebuilt tooltip from a remembered one.
    ASSERT_EQ(drv::progress_bars().size(), 1u);
    EXPECT_EQ(drv::progress_bars()[0].title, "Determining Attribute Values");
    EXPECT_EQ(drv::progress_bars()[0].total, 1);
    EXPECT_TRUE(drv::progress_bars()[0].ended);
    EXPECT_EQ(drv::counters().cursor_shape, 0);

    hover_at(0, 0); /* same point, subnet and model: nothing rebuilt */
    EXPECT_EQ(g_tooltip_answer, 1);
    EXPECT_EQ(drv::progress_bars().size(), 1u);
    hover_at(0, 0, 1); /* one pixel further: rebuilt */
    EXPECT_EQ(drv::progress_bars().size(), 2u);

    // With updating off the tooltip still shows, but no bar is opened, so the count stays at 2.
    // That the lines were renewed can be seen from the link's name. Its model was never set and
    // reads "NONE".
    Kel_Pref_Bool_Set("NtE_Tooltip_Object_Update", 0);
    hover_at(30, 0);
    EXPECT_EQ(g_tooltip_answer, 1);
    EXPECT_EQ(drv::tooltip_lines(), (std::vector<std::string>{"name: l", "model: NONE"}));
    EXPECT_EQ(drv::progress_bars().size(), 2u);

    drv::hide_tooltip();
    hover_at(-100, -50); /* empty canvas */
    EXPECT_EQ(g_tooltip_answer, 0);
    EXPECT_TRUE(drv::tooltip_lines().empty());

    /* With no lists at all nothing shows and the memory is dropped: the
    ** same point is worked out afresh afterwards. */
    Kel_Pref_Bool_Set("NtE_Tooltip_Object_Update", 1);
    hover_at(0, 0);
    // Counted after the hover that fills the memory for this point, so that only later rebuilding
    // adds to it.
    size_t bars = drv::progress_bars().size();
    for (const char *p : {"NtE_Tooltip_Site_Attributes", "NtE_Tooltip_Link_Attributes",
                          "NtE_Tooltip_Annot_Attributes"})
        Kel_Pref_Set_From_Text(p, "");
    hover_at(0, 0);
    EXPECT_EQ(g_tooltip_answer, 0);
    // Point, subnet and model are the same as before the lists were emptied. Had the memory
    // survived, this hover would reuse it and no further bar would appear.
    Kel_Pref_Set_From_Text("NtE_Tooltip_Site_Attributes", "name");
    hover_at(0, 0);
    EXPECT_EQ(g_tooltip_answer, 1);
    EXPECT_EQ(drv::progress_bars().size(), bars + 1);
}

} // namespace
