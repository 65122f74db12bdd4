/*
** Tests of a palette's configure dialog: opening it (edit mode, where it
** stands, raising the open one), icon selection in edit mode, keyword and
** list modes, the keyword dialog over the palette, OK with its save prompt,
** Cancel back to the opening moment, models placed onto the palette, and
** the editing of the list: Cut, Clear, the pick lists and Save.
*/
#include <fstream>
#include <sstream>

#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

// Common ground for the tests. M exists both as a node and as a link model under the keyword "ip",
// which shows whether an operation keeps the two families apart; "sat" and "wan" have one icon
// each, and the file "lst" names just these two.
struct Configure : Palette_Test {
    void SetUp() override {
        Palette_Test::SetUp();
        node("M", {"fixed", "mobile"}, {"ip"}); /* fixed and mobile */
        node("sat", {"", "", "sky"}, {"ip"});
        link("M", {"s", "d"}, {"ip"});
        link("wan", {"", "d"}, {"wan"});
        cml_file("lst", "node models:\nsat\nlink models:\nwan\n");
        // The save prompt is expected to propose this name, so it differs from each file name the
        // tests answer with.
        snprintf(m()->name, sizeof m()->name, "%s", "campus");
    }
    /* A new palette over the keywords (also the network model's). */
    NtT_Browser *palette(const Words &keywords) {
        model_keywords(keywords);
        EXPECT_EQ(nt_browser_open(), 1);
        // A new palette is appended to the list, so the last entry is the one just opened, even
        // when a test already holds another.
        return static_cast<NtT_Browser *>(
            Kel_Ll_Position_N(NtL_Palette_List, NtL_Palette_List->count - 1));
    }
    // Returns whatever dialog the palette holds after the press: the open one when there was one
    // already, or null when opening failed.
    static HuxT_Dbox *configure(NtT_Browser *b) {
        EXPECT_TRUE(drv::press_button(b->dbox, "Configure Palette"));
        return b->configure_dbox;
    }
    static NtT_Browser_Configure_State *state(HuxT_Dbox *d) {
        return static_cast<NtT_Browser_Configure_State *>(Hux_Dbox_State_Get(d));
    }
    /* The palette's icon infos as "<kind> <name>", subnets left out. */
    static Words icons(NtT_Browser *b) {
        Words out;
        for (KelT_Ll_Desc *l : {b->node_icons, b->link_icons})
            for (int i = 0; l && i < l->count; i++) {
                auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(l, i));
                // The client state begins with the icon's kind as an int. Nodes use 0 to 2 and
                // links 3 and 4, by the place of the icon in the model: "sat" has only a third
                // icon and reads "2 sat", "wan" only a second and reads "4 wan".
                out.push_back(std::to_string(*static_cast<int *>(info->client_state)) + " " +
                              info->control_name);
            }
        return out;
    }
    /* The palette's icon controls that are selected, as "<label> <icon>". */
    static Words selected(NtT_Browser *b) {
        Words out;
        std::istringstream in(drv::describe(b->dbox));
        // Works on the text description of the dialog; substr(2) drops the two leading characters
        // of the line, so the results start at "icon".
        for (std::string line; std::getline(in, line);)
            if (line.find("(selected)") != std::string::npos) out.push_back(line.substr(2));
        return out;
    }
    static Words popup(HuxT_Dbox *d) {
        Words out;
        HuxT_Control *p = Hux_Dbox_Ctl_Get(d, "cml_popup");
        for (int i = 0; i < Hux_Ctl_Popup_Count(p); i++) out.push_back(Hux_Ctl_Popup_Item(p, i));
        return out;
    }
    static std::string current(HuxT_Dbox *d) {
        return Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "cml_popup"));
    }
    static std::string title(NtT_Browser *b) { return Hux_Dbox_Title_Get(b->dbox); }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string file(const char *name) {
        std::ifstream in(dir + "/" + name + ".cml");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // With no question asked so far the result is an empty one, so a comparison fails instead of
    // reading past the end of the list.
    static drv::Question last_question() {
        std::vector<drv::Question> q = drv::questions();
        return q.empty() ? drv::Question{} : q.back();
    }
    /* Whether a click on the icon starts a placement (create mode). */
    static bool creates(NtT_Browser *b, const char *label, const char *icon) {
        // The depth before the click is kept so that the probe can undo itself: whatever the click
        // started is closed and the states above that depth are released. Without this a started
        // placement would catch the next click of the test.
        int depth = Hux_State_Depth();
        drv::click_icon(b->dbox, label, icon);
        bool started = drv::input_kind() != "";
        Hux_Close_All_Areas(0);
        while (Hux_State_Depth() > depth) Hux_Dealloc_State();
        return started;
    }
};

TEST_F(Configure, OpensBelowThePaletteInEditModeAndOnlyOnce) {
    // The palette ends at y 300, so the dialog is expected 2 below it, at 302. It keeps its own
    // width of 435 instead of the palette's 200, which puts its right edge at 100 + 435 = 535.
    ntl_browser_dbox_bounds = HuxT_Bbox{100, 100, 300, 300}; /* narrower than 435 */
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    ASSERT_NE(d, nullptr);
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(d, &box);
    EXPECT_EQ(box.x1, 100);
    EXPECT_EQ(box.y1, 302);
    EXPECT_EQ(box.x2, 535);
    EXPECT_EQ(box.y2, 444);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Configure Palette");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "configure_object_palette");
    EXPECT_EQ(Hux_Dbox_Parent(d), b->dbox);
    EXPECT_EQ(title(b), "Edit Mode: Object Palette from Keywords: ip");
    EXPECT_EQ(nt_browser_config_mode_get(b->dbox), 1);
    // In keyword mode the controls that edit or save a list are off; only the box that switches to
    // list mode is on among them.
    struct Ctl {
        const char *name;
        int enabled;
    } ctls[] = {{"keywords_checkbox", 1}, {"keywords_mod", 1}, {"cml_checkbox", 1},
                {"cml_popup", 0},         {"cml_clear", 0},    {"cml_cut", 0},
                {"cml_links", 0},         {"cml_nodes", 0},    {"ok", 1},
                {"cancel", 1},            {"cml_save", 0}};
    for (const Ctl &c : ctls)
        EXPECT_EQ(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, c.name)), c.enabled) << c.name;
    // A check box holds its state as a pointer value: 1 when checked, null when not.
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "keywords_checkbox")), (void *)1);
    HuxT_Bbox ok;
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "ok"), &ok);
    EXPECT_EQ(ok.x2, 415); /* 20 from the right edge */
    EXPECT_NE(drv::describe(d).find("popup cml_popup: lst"), std::string::npos);
    /* In edit mode an icon click selects, it places nothing. */
    EXPECT_FALSE(creates(b, "M", "fixed"));
    // The focus goes to the palette first, so finding it on the dialog afterwards proves that the
    // second press raised it. The unchanged number of dialogs proves that no second one was made.
    size_t dialogs = drv::dialogs().size();
    drv::focus(b->dbox);
    configure(b);
    EXPECT_EQ(drv::dialogs().size(), dialogs);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), d);
}

TEST_F(Configure, WithoutMemoryForItsStateNoDialogOpens) {
    NtT_Browser *b = palette({"ip"});
    int refused = 0;
    // Each round lets the opening fail at a later allocation until it succeeds. The break skips
    // the loop's increment, so refused counts failed rounds only: if the third round opens the
    // dialog, it is 2.
    for (int n = 1; n <= 3; n++, refused++) {
        KelX_Alloc_Fail_After(n);
        ASSERT_TRUE(drv::press_button(b->dbox, "Configure Palette"));
        KelX_Alloc_Fail_After(0);
        if (b->configure_dbox) break; /* n allocations were not all it took */
        EXPECT_EQ(tk::last_message(), "Memory allocation failed. | Unable to open dialog box.") << n;
        EXPECT_EQ(drv::dialog("Configure Palette"), nullptr);
        // A refused opening must not leave the palette in edit mode, where an icon click would
        // place nothing.
        EXPECT_TRUE(creates(b, "M", "fixed")) << n;
    }
    EXPECT_GE(refused, 2); /* the state record, then its copy of the palette */
}

TEST_F(Configure, EditModeSelectsAllIconsOfOneModelAndFamily) {
    NtT_Browser *b = palette({"ip"});
    configure(b);
    // A click on one icon takes along the model's other icon of the same family, but not the link
    // model with the same name.
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "fixed"));
    EXPECT_EQ(selected(b), (Words{"icon M: \"M\" fixed (selected)", "icon M: \"M\" mobile (selected)"}));
    // A press at y 42 keeps the selection while one at y 43, further down in this test, clears it:
    // the two values mark the edge between the strip and the icon area.
    ASSERT_TRUE(drv::press_dialog_at(b->dbox, 200, 42)); /* the control strip */
    EXPECT_EQ(selected(b).size(), 2u);
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "s")); /* the link M, both its icons */
    EXPECT_EQ(selected(b).size(), 4u);
    // A second click on a selected model takes its icons out of the selection and leaves the
    // link's two alone.
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "mobile"));
    EXPECT_EQ(selected(b), (Words{"icon M: \"M\" s (selected)", "icon M: \"M\" d (selected)"}));
    ASSERT_TRUE(drv::click_icon(b->dbox, "subnet")); /* no procedure in edit mode */
    EXPECT_EQ(drv::input_kind(), "");
    ASSERT_TRUE(drv::press_dialog_at(b->dbox, 200, 43));
    EXPECT_EQ(selected(b), Words{});
}

TEST_F(Configure, ModelListModeKeepsTheIconsAndOkAsksForAName) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    Words opening = icons(b);
    /* The checked box stays checked and changes nothing. */
    ASSERT_TRUE(drv::set_check(d, "keywords_checkbox", false));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "keywords_checkbox")), (void *)1);
    // The list starts from the models the palette shows, so the icons stay the same while the
    // keywords turn into a marker followed by the list's name. As this list has no file yet, it
    // counts as modified from the start, and that is what makes OK ask for a name.
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    EXPECT_EQ(icons(b), opening);
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "unnamed"}));
    EXPECT_EQ(state(d)->modified, 1);
    EXPECT_EQ(state(d)->list_mode, 1);
    EXPECT_EQ(popup(d), (Words{"unnamed", "lst"}));
    EXPECT_EQ(current(d), "unnamed");
    EXPECT_EQ(title(b), "Edit Mode: Object Palette: (unnamed)");
    EXPECT_EQ(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "keywords_mod")), 0);
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "keywords_checkbox")), nullptr);
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", false));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "cml_checkbox")), (void *)1);

    /* A cancelled prompt leaves the dialog open and the palette enabled. */
    drv::cancel_file();
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(last_question().kind, "tfile_write");
    // The network model's name is proposed, not the "unnamed" that the list carries.
    EXPECT_EQ(last_question().proposed, std::string(m()->name));
    EXPECT_EQ(b->configure_dbox, d);
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 1);
    EXPECT_EQ(lines(m()->keywords), Words{"ip"});

    // Set to saved so that the 0 expected after OK can only come from OK itself.
    m()->saved = 1;
    // The answer has to be given before the press, because the prompt is asked and answered while
    // the button's procedure runs.
    drv::answer_file("chosen");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(b->configure_dbox, nullptr);
    // The list holds models, not icons: the two node icons and two link icons of M come out as one
    // line under each header.
    EXPECT_EQ(file("chosen"), "node models:\nM\nsat\nlink models:\nM\n");
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "chosen"}));
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(title(b), "Object Palette: (chosen)");
    EXPECT_EQ(popup(b->dbox)[0], "chosen");
    EXPECT_TRUE(creates(b, "M", "fixed")); /* create mode again */
}

TEST_F(Configure, OkWithoutAChangedListEndsAtOnceAndWritesTheModelsKeywords) {
    NtT_Browser *b = palette({"ip"});
    m()->saved = 1;
    ASSERT_TRUE(drv::press_button(configure(b), "ok"));
    EXPECT_EQ(b->configure_dbox, nullptr);
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(m()->saved, 0); /* though nothing changed */
    EXPECT_EQ(title(b), "Object Palette from Keywords: ip");

    HuxT_Dbox *d = configure(b);
    // Going over to list mode makes a modified, unnamed list; choosing an existing file then
    // replaces it. The modified mark is cleared and "unnamed" leaves the pop-up, so OK has no
    // reason to ask.
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    ASSERT_TRUE(drv::choose_popup(d, "cml_popup", "lst"));
    EXPECT_EQ(state(d)->modified, 0);
    EXPECT_EQ(popup(d), Words{"lst"});
    EXPECT_EQ(icons(b), (Words{"2 sat", "4 wan"}));
    EXPECT_FALSE(creates(b, "sat", "sky")); /* still edit mode */
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "lst"}));
}

TEST_F(Configure, WithoutANetworkModelOkProposesUnnamedAndLeavesNoModelToWrite) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    // The model is taken away only while the dialog runs and is put back before the last checks,
    // which then show that its keywords were not touched. The palette itself still takes the new
    // list name.
    NtT_Model *model = NtI_Model_Ptr;
    NtI_Model_Ptr = nullptr;
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    drv::cancel_file();
    ASSERT_TRUE(drv::press_button(d, "cml_save"));
    EXPECT_EQ(last_question().proposed, "unnamed");
    drv::answer_file("orphans");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    NtI_Model_Ptr = model;
    EXPECT_EQ(last_question().proposed, "unnamed");
    EXPECT_EQ(b->configure_dbox, nullptr);
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "orphans"}));
    EXPECT_EQ(lines(m()->keywords), Words{"ip"});
}

TEST_F(Configure, ModifiedKeywordsRebuildThePaletteAndUnchangedOnesDoNot) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    ASSERT_TRUE(drv::press_button(d, "keywords_mod"));
    HuxT_Dbox *kd = drv::dialog("Modify Keywords");
    ASSERT_NE(kd, nullptr);
    EXPECT_EQ(Hux_Dbox_Parent(kd), d);
    HuxT_Bbox cb, kb;
    Hux_Dbox_Bounds_Get(d, &cb);
    Hux_Dbox_Bounds_Get(kd, &kb);
    // The keyword dialog stands 2 to the right of the configure dialog, with their tops in line.
    EXPECT_EQ(kb.x1, cb.x2 + 2);
    EXPECT_EQ(kb.y1, cb.y1);
    ASSERT_TRUE(drv::press_button(d, "keywords_mod")); /* raises the open one */
    EXPECT_EQ(drv::dialog("Modify Keywords"), kd);
    // Rebuilding a palette shows a progress bar, so the number of bars tells whether OK rebuilt
    // it: equal for unchanged keywords, greater after a change.
    size_t bars = drv::progress_bars().size();
    ASSERT_TRUE(drv::press_button(kd, "OK"));
    EXPECT_EQ(drv::progress_bars().size(), bars); /* not rebuilt */
    /* Rows: "wan" not set, "ip" set. */
    kd = (drv::press_button(d, "keywords_mod"), drv::dialog("Modify Keywords"));
    // Each click flips the setting of its row, so "wan" goes in and "ip" goes out, which leaves
    // the palette with the one icon "4 wan".
    ASSERT_TRUE(drv::click_cell(kd, "table", 0, 1));
    ASSERT_TRUE(drv::click_cell(kd, "table", 1, 1));
    ASSERT_TRUE(drv::press_button(kd, "OK"));
    EXPECT_GT(drv::progress_bars().size(), bars);
    EXPECT_EQ(lines(b->keywords), Words{"wan"});
    EXPECT_EQ(icons(b), Words{"4 wan"});
    // The state keeps its own copy of the keywords for the way back from list mode. It must follow
    // each accepted change, or the palette would return to "ip" here.
    EXPECT_EQ(lines(state(d)->saved_keywords), Words{"wan"});
    EXPECT_FALSE(creates(b, "wan", "d"));
    /* Back from list mode, keyword mode gives the new keywords. */
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    ASSERT_TRUE(drv::set_check(d, "keywords_checkbox", true));
    EXPECT_EQ(lines(b->keywords), Words{"wan"});
    EXPECT_EQ(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "cml_save")), 0);
    /* A keyword dialog left open goes when list mode begins. */
    ASSERT_TRUE(drv::press_button(d, "keywords_mod"));
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    EXPECT_EQ(drv::dialog("Modify Keywords"), nullptr);
    // The palette must let go of the entries of the closed dialog as well.
    EXPECT_EQ(b->keyword_entries, nullptr);
}

TEST_F(Configure, CancelGivesBackThePaletteOfTheOpeningMoment) {
    // Each case opens a palette over its keywords, runs act on the open dialog and then cancels.
    // As act is a plain function pointer, the lambdas cannot capture; what they need comes in as
    // parameters.
    struct Case {
        const char *what;
        Words keywords;
        void (*act)(Configure *, NtT_Browser *, HuxT_Dbox *);
    } cases[] = {
        {"list, to keywords", {"custom_model_list", "lst"},
         [](Configure *, NtT_Browser *, HuxT_Dbox *d) {
             drv::set_check(d, "keywords_checkbox", true);
         }},
        {"list, cleared", {"custom_model_list", "lst"},
         [](Configure *, NtT_Browser *, HuxT_Dbox *d) { drv::press_button(d, "cml_clear"); }},
        {"list, added and cut", {"custom_model_list", "lst"},
         [](Configure *, NtT_Browser *b, HuxT_Dbox *d) {
             nt_browser_configure_add(b->dbox, "M", 7);
             drv::click_icon(b->dbox, "sat", "sky");
             drv::press_button(d, "cml_cut");
         }},
        {"keywords, to a list and saved", {"ip"},
         [](Configure *, NtT_Browser *, HuxT_Dbox *d) {
             // Save has already given the list a file name when Cancel comes, and the palette must
             // still go back to the keywords "ip".
             drv::set_check(d, "cml_checkbox", true);
             drv::answer_file("kept_file");
             drv::press_button(d, "cml_save");
         }},
        {"keywords, modified", {"ip"},
         [](Configure *, NtT_Browser *, HuxT_Dbox *d) {
             drv::press_button(d, "keywords_mod");
             HuxT_Dbox *kd = drv::dialog("Modify Keywords");
             drv::click_cell(kd, "table", 0, 1);
             drv::press_button(kd, "OK");
         }},
    };
    for (const Case &c : cases) {
        NtT_Browser *b = palette(c.keywords);
        Words opening_icons = icons(b), opening_popup = popup(b->dbox);
        std::string opening_title = title(b), opening_current = current(b->dbox);
        // Cancel must leave this at 1: the network model is written by OK, so an abandoned
        // configuration does not make it unsaved.
        m()->saved = 1;
        HuxT_Dbox *d = configure(b);
        c.act(this, b, d);
        ASSERT_TRUE(drv::press_button(d, "cancel")) << c.what;
        EXPECT_EQ(b->configure_dbox, nullptr) << c.what;
        EXPECT_EQ(drv::dialog("Configure Palette"), nullptr) << c.what;
        EXPECT_EQ(lines(b->keywords), c.keywords) << c.what;
        EXPECT_EQ(icons(b), opening_icons) << c.what;
        EXPECT_EQ(title(b), opening_title) << c.what;
        EXPECT_EQ(current(b->dbox), opening_current) << c.what;
        EXPECT_EQ(lines(m()->keywords), c.keywords) << c.what; /* never written */
        EXPECT_EQ(m()->saved, 1) << c.what;
        // The probe needs an icon that the palette shows: M for the keyword "ip", "sat" for the
        // list "lst".
        EXPECT_TRUE(creates(b, c.keywords[0] == "ip" ? "M" : "sat", c.keywords[0] == "ip" ? "fixed" : "sky"))
            << c.what;
        // The palette goes before the next case opens its own, so dialogs looked up by title
        // cannot belong to an earlier case.
        Hux_Dbox_Destroy(b->dbox);
    }
}

TEST_F(Configure, CancelKeepsAListChosenInThePalettesOwnPopup) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    // This is the pop-up of the palette, not the one in the dialog. A choice made there takes
    // effect for good: it is written to the network model at once, and Cancel goes back to it
    // instead of to the keywords "ip".
    ASSERT_TRUE(drv::choose_popup(b->dbox, "cml_popup", "lst"));
    EXPECT_FALSE(creates(b, "sat", "sky")); /* the rebuilt palette stays in edit mode */
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "lst"}));
    EXPECT_EQ(icons(b), (Words{"2 sat", "4 wan"}));
    EXPECT_EQ(title(b), "Object Palette: (lst)");
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "lst"})); /* by the pop-up */
}

TEST_F(Configure, ModelsPlacedOntoAConfiguringPaletteJoinItsList) {
    // Two palettes are needed: source stays in create mode and starts the placement, while b, in
    // edit mode, receives the click that ends it.
    NtT_Browser *source = palette({"ip"});
    NtT_Browser *b = palette({"custom_model_list", "lst"});
    HuxT_Dbox *d = configure(b);
    HuxT_Bbox pb;
    Hux_Dbox_Bounds_Get(b->dbox, &pb);
    /* In keyword mode the palette refuses. */
    ASSERT_TRUE(drv::set_check(d, "keywords_checkbox", true));
    ASSERT_TRUE(drv::click_icon(source->dbox, "M", "mobile"));
    drv::click(pb.x2 - 5, pb.y2 - 5);
    EXPECT_EQ(tk::last_message(), "Unable to add model to browser. | Browser must be in model list mode");
    // The refused model must not land in the network behind the palette either, so the site count
    // is checked here and again after the model was accepted.
    EXPECT_EQ(m()->site_list->count, 1); /* the top subnet only */

    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    // The switch to list mode made an unnamed list from the icons; choosing "lst" starts again
    // from exactly "sat" and "wan".
    ASSERT_TRUE(drv::choose_popup(d, "cml_popup", "lst"));
    ASSERT_TRUE(drv::click_icon(source->dbox, "M", "mobile"));
    drv::click(pb.x2 - 5, pb.y2 - 5);
    EXPECT_EQ(lines(b->cml->node_list), (Words{"M", "sat"}));
    // Only the mobile icon was clicked, but the list takes the model by name, so both icons of M
    // appear.
    EXPECT_EQ(icons(b), (Words{"0 M", "1 M", "2 sat", "4 wan"}));
    EXPECT_EQ(state(d)->modified, 1);
    EXPECT_EQ(current(d), "unnamed");
    EXPECT_FALSE(creates(b, "M", "fixed"));
    EXPECT_EQ(m()->site_list->count, 1);

    // Names that differ from a listed one only in case count as already there: the call returns 1
    // and the lists keep their length. A type that is not accepted returns -1 with an error and
    // changes nothing.
    struct Case {
        const char *name;
        int type, result;
    } cases[] = {{"m", 7, 1}, {"WAN", 240, 1}, {"M", 5, -1}};
    for (const Case &c : cases) EXPECT_EQ(nt_browser_configure_add(b->dbox, c.name, c.type), c.result);
    EXPECT_EQ(lines(b->cml->node_list), (Words{"M", "sat"}));
    EXPECT_EQ(lines(b->cml->link_list), Words{"wan"});
    EXPECT_EQ(icons(b).size(), 4u);
    EXPECT_NE(error_texts().back().find("Unexpected model type."), std::string::npos);
    EXPECT_EQ(nt_browser_configure_add(source->dbox, "M", 7), -1); /* not configuring */
    /* A link path begun at a link icon and clicked onto the palette adds
    ** the link model and ends the path. */
    ASSERT_TRUE(drv::click_icon(source->dbox, "M", "d"));
    drv::path_click(pb.x2 - 5, pb.y2 - 5);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(lines(b->cml->link_list), (Words{"M", "wan"}));
    // The click ended on the palette, so no link was made in the network model.
    EXPECT_EQ(m()->link_list->count, 0);
}

TEST_F(Configure, ClearLeavesTheSubnetsAndSavesTheTwoHeaders) {
    NtT_Browser *b = palette({"custom_model_list", "lst"});
    HuxT_Dbox *d = configure(b);
    ASSERT_TRUE(drv::press_button(d, "cml_clear"));
    EXPECT_EQ(icons(b), Words{});
    // The subnet icons are kept in a list of their own, which the clearing of the model list does
    // not touch.
    EXPECT_EQ(b->subnet_icons->count, 3);
    EXPECT_NE(drv::describe(b->dbox).find("icon subnet (satellite)"), std::string::npos);
    EXPECT_EQ(lines(b->cml->node_list), Words{});
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "unnamed"}));
    EXPECT_EQ(state(d)->modified, 1);

    /* A name no file can have: the open fails, nothing changes. */
    drv::answer_file("no/such");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(tk::last_message(), "Save operation failed. | Unable to open file for writing.");
    EXPECT_EQ(b->configure_dbox, d);
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 1);
    EXPECT_EQ(state(d)->modified, 1);
    /* A write that fails keeps the old file whole. */
    KelX_Tfile_Write_Fail_After(3);
    drv::answer_file("lst");
    ASSERT_TRUE(drv::press_button(d, "cml_save"));
    EXPECT_EQ(tk::last_message(), "Save operation failed. | Unable to write to file.");
    // The list being saved is empty, while the file still names "sat" and "wan", so a file
    // replaced too early or cut short would show here.
    EXPECT_EQ(file("lst"), "node models:\nsat\nlink models:\nwan\n");
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "unnamed"}));
    EXPECT_EQ(current(d), "unnamed");

    drv::answer_file("empty");
    // After two failed saves the same dialog must still be able to finish, now with a usable name.
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(file("empty"), "node models:\nlink models:\n");
    EXPECT_EQ(b->configure_dbox, nullptr);
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "empty"}));
}

TEST_F(Configure, CutRemovesTheModelsOfTheSelectedIconsAndSaveNamesTheList) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    ASSERT_TRUE(drv::set_check(d, "cml_checkbox", true));
    // The switch to list mode has set this mark; it is cleared by hand so that a later 1 can only
    // come from Cut.
    state(d)->modified = 0;
    /* Nothing selected: nothing happens. */
    ASSERT_TRUE(drv::press_button(d, "cml_cut"));
    EXPECT_EQ(state(d)->modified, 0);
    /* Only a subnet icon selected: the list is changed all the same. */
    Hux_Ctl_Icon_Selected_Set(Hux_Dbox_Ctl_Get(b->dbox, "subnet"), 1);
    ASSERT_TRUE(drv::press_button(d, "cml_cut"));
    EXPECT_EQ(state(d)->modified, 1);
    // Still the two node icons of M, the one of "sat" and the two link icons of M.
    EXPECT_EQ(icons(b).size(), 5u);

    // This selects both node icons of M. Cut must take the node model from the node list alone:
    // the link model M keeps its place and its icons.
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "mobile"));
    ASSERT_TRUE(drv::press_button(d, "cml_cut"));
    EXPECT_EQ(icons(b), (Words{"2 sat", "3 M", "4 M"}));
    EXPECT_EQ(lines(b->cml->node_list), Words{"sat"});
    EXPECT_EQ(lines(b->cml->link_list), Words{"M"});
    /* The icons cut are gone; the subnet icon stays as it was. */
    EXPECT_EQ(selected(b), Words{"icon subnet: \"subnet\" subnet (selected)"});

    drv::answer_file("mine");
    ASSERT_TRUE(drv::press_button(d, "cml_save"));
    EXPECT_EQ(file("mine"), "node models:\nsat\nlink models:\nM\n");
    // The new name takes the place of "unnamed" at the head, in the palette's pop-up as well as in
    // the dialog's.
    EXPECT_EQ(popup(b->dbox), (Words{"mine", "lst"}));
    EXPECT_EQ(current(b->dbox), "mine");
    EXPECT_EQ(popup(d), (Words{"mine", "lst"}));
    EXPECT_EQ(current(d), "mine");
    EXPECT_EQ(state(d)->modified, 0);
    EXPECT_EQ(title(b), "Edit Mode: Object Palette: (mine)");
    EXPECT_EQ(b->configure_dbox, d); /* Save leaves the dialog open */
    // Save writes the list file only; the network model's keywords wait for OK.
    EXPECT_EQ(lines(m()->keywords), Words{"ip"});
    /* Saving again under a name the pop-ups hold adds it no second time. */
    drv::answer_file("lst");
    ASSERT_TRUE(drv::press_button(d, "cml_save"));
    EXPECT_EQ(popup(d), (Words{"mine", "lst"}));
    EXPECT_EQ(current(d), "lst");
    // The list was just saved and is unmodified, so OK ends without a prompt.
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_TRUE(b->configure_dbox == nullptr);
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "lst"}));
}

TEST_F(Configure, PickListsEditTheListInPlace) {
    // The derived model has a first and a third icon but no second, which is why it later adds "0
    // derived" and "2 derived" and no entry with 1.
    data_model(49, "derived", {"df", "", "ds"});
    NtT_Browser *b = palette({"custom_model_list", "lst"});
    HuxT_Dbox *d = configure(b);
    ASSERT_TRUE(drv::press_button(d, "cml_nodes"));
    HuxT_Dbox *pick = drv::dialog("Pick List");
    ASSERT_NE(pick, nullptr);
    HuxT_Bbox cb, pb;
    Hux_Dbox_Bounds_Get(d, &cb);
    Hux_Dbox_Bounds_Get(pick, &pb);
    EXPECT_EQ(pb.x1, cb.x2 + 2);
    EXPECT_EQ(pb.y1, cb.y1);
    EXPECT_EQ(drv::pick_choices(pick), (Words{"M", "sat", "derived"}));
    EXPECT_EQ(drv::pick_list(pick), Words{"sat"});
    // The palette is disabled while a pick list edits its model list, so clicks on its icons are
    // refused. Each way out of the pick list has to enable it again.
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 0);
    EXPECT_FALSE(drv::click_icon(b->dbox, "sat", "sky"));
    /* A second press raises the open pick list. */
    size_t dialogs = drv::dialogs().size();
    ASSERT_TRUE(drv::press_button(d, "cml_nodes"));
    EXPECT_EQ(drv::dialogs().size(), dialogs);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), pick);
    // A name that is not among the choices is refused, and the list stays as it was.
    EXPECT_FALSE(drv::pick_set(pick, {"sat", "unknown"}));
    ASSERT_TRUE(drv::pick_set(pick, {"sat", "derived"}));
    ASSERT_TRUE(drv::pick_accept(pick));
    // Accepting changes the palette's own list and rebuilds its icons, and the rebuilt palette is
    // still in edit mode.
    EXPECT_EQ(lines(b->cml->node_list), (Words{"sat", "derived"}));
    EXPECT_EQ(icons(b), (Words{"0 derived", "2 derived", "2 sat", "4 wan"}));
    EXPECT_EQ(state(d)->modified, 1);
    EXPECT_EQ(state(d)->node_choices, nullptr);
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 1);
    EXPECT_FALSE(creates(b, "derived", "df"));

    ASSERT_TRUE(drv::press_button(d, "cml_links"));
    pick = drv::dialog("Pick List");
    EXPECT_EQ(drv::pick_choices(pick), (Words{"M", "wan"}));
    // The list is emptied in the dialog and then cancelled, so "wan" staying in place shows that
    // nothing is written before accepting.
    ASSERT_TRUE(drv::pick_set(pick, {}));
    ASSERT_TRUE(drv::pick_cancel(pick));
    EXPECT_EQ(lines(b->cml->link_list), Words{"wan"});
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 1);

    /* Clear replaces the list a pick list edits: the pick list goes first. */
    ASSERT_TRUE(drv::press_button(d, "cml_links"));
    ASSERT_TRUE(drv::press_button(d, "cml_clear"));
    EXPECT_EQ(drv::dialog("Pick List"), nullptr);
    EXPECT_EQ(state(d)->link_choices, nullptr);
    // Here the pick list ended neither by accepting nor by cancelling, and the palette must be
    // enabled all the same.
    EXPECT_EQ(Hux_Dbox_Is_Enabled(b->dbox), 1);
    EXPECT_EQ(lines(b->cml->link_list), Words{});
}

TEST_F(Configure, ClosingThePaletteEndsItsDialogs) {
    NtT_Browser *b = palette({"ip"});
    HuxT_Dbox *d = configure(b);
    ASSERT_TRUE(drv::press_button(d, "keywords_mod"));
    ASSERT_NE(drv::dialog("Modify Keywords"), nullptr);
    // Destroying the palette has to reach two levels down: the configure dialog and the keyword
    // dialog opened from it.
    Hux_Dbox_Destroy(b->dbox);
    EXPECT_EQ(drv::dialog("Modify Keywords"), nullptr);
    EXPECT_EQ(drv::dialog("Configure Palette"), nullptr);
    EXPECT_EQ(NtL_Palette_List->count, 0);

    // The second round closes the palette while a pick list is open, when the palette is disabled
    // and its model list is being edited.
    b = palette({"custom_model_list", "lst"});
    d = configure(b);
    ASSERT_TRUE(drv::press_button(d, "cml_nodes"));
    Hux_Dbox_Destroy(b->dbox);
    EXPECT_TRUE(drv::dialogs().empty());
}

} // namespace
