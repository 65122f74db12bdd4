/*
** Tests of the object palette: its icons and their labels, building from
** keywords or from a custom model list, its windows (where they open,
** their titles, the list pop-up), its rebuilds, and what a click on an
** icon starts.
*/
#include <strings.h>

#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Palette : Palette_Test {
    /* The palette most recently opened. */
    static NtT_Browser *last() {
        // New palettes go on the end of the list. At least one must be open, or the position asked
        // for is -1.
        return static_cast<NtT_Browser *>(
            Kel_Ll_Position_N(NtL_Palette_List, NtL_Palette_List->count - 1));
    }
    /* Each icon of a list as "<kind> <control name> <icon> <label>". */
    static Words icons(const KelT_Ll_Desc *list) {
        Words out;
        for (int i = 0; list && i < list->count; i++) {
            auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(list, i));
            // client_state points to the icon's kind: 0 to 2 are the fixed, mobile and satellite
            // node, 3 to 6 the link kinds from simplex to tap, and 7 to 9 the subnets.
            out.push_back(std::to_string(*static_cast<int *>(info->client_state)) + " " +
                          info->control_name + " " + info->icon_name + " " + info->display_name);
        }
        return out;
    }
    static HuxT_Bbox bounds(NtT_Browser *b) {
        HuxT_Bbox box;
        Hux_Dbox_Bounds_Get(b->dbox, &box);
        return box;
    }
    static std::string title(NtT_Browser *b) { return Hux_Dbox_Title_Get(b->dbox); }
};

TEST_F(Palette, IconLabelsTellAlikeIconsApart) {
    NtT_Browser b{};
    b.node_icons = Kel_Ll_Create();
    b.link_icons = Kel_Ll_Create();
    // same and SAME are alike when case is ignored. Once two icons of a model are alike, each of
    // its icons gets its kind in brackets, so sat becomes M (sat) too. The three icons of N
    // differ, so their labels stay plain.
    node("M", {"same", "SAME", "sat"});
    node("N", {"a", "b", "c"});
    node("Ab", {"", "x", "x"});
    link("L", {"", "dup"});
    link("K", {"t", "", "", "t"});
    // Added as N, M, Ab but expected as Ab, M, N: the icon lists are kept in order of model name,
    // and within a model in order of kind.
    for (const char *n : {"N", "M", "Ab"}) nt_browser_state_node_icons_add(&b, n);
    for (const char *n : {"L", "K"}) nt_browser_state_link_icons_add(&b, n);
    nt_browser_state_node_icons_add(&b, "absent"); /* no icon, no failure */
    EXPECT_EQ(icons(b.node_icons),
              (Words{"1 Ab x Ab (mob)", "2 Ab x Ab (sat)", "0 M same M (fix)", "1 M SAME M (mob)",
                     "2 M sat M (sat)", "0 N a N", "1 N b N", "2 N c N"}));
    EXPECT_EQ(icons(b.link_icons), (Words{"3 K t K (simplex)", "6 K t K (tap)", "4 L dup L"}));
    auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(b.link_icons, 2));
    EXPECT_STREQ(info->doc_file, "L.doc");
    EXPECT_STREQ(info->tooltip, "about L");
    EXPECT_STREQ(info->std_icon_name, "dup_pt_lk");
    nt_browser_state_reset(&b);
    EXPECT_EQ(b.node_icons, nullptr);
}

TEST_F(Palette, BuildingFromKeywordsScansEveryModelAndCountsTheMatches) {
    node("router", {"f"}, {"ip"});
    // A second node model of the same name under another file kind. Both match, so the name stands
    // twice in the list and counts as two matches.
    data_model(49, "router", {"", "m"}, {"ip"});
    node("host", {"f"}, {"lan"});
    link("wan", {"s"}, {"ip"});
    model_keywords({"IP"});
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *b = last();
    EXPECT_EQ(lines(b->cml->node_list), (Words{"router", "router"}));
    EXPECT_EQ(lines(b->cml->link_list), Words{"wan"});
    EXPECT_EQ(tk::last_message(), "2 matching node models found. | 1 matching link models found.");
    std::vector<drv::Progress> bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].title, "Processing Node Models");
    // The total is the number of models scanned, host included, and not the two that matched.
    EXPECT_EQ(bars[0].total, 3);
    EXPECT_EQ(bars[1].title, "Processing Link Models");
    EXPECT_TRUE(bars[1].ended);
    EXPECT_EQ(KelX_Tfile_Reorder_Depth(), 0);
    EXPECT_EQ(icons(b->subnet_icons),
              (Words{"7 subnet subnet subnet", "8 subnet (mobile) subnet (mobile) subnet (mobile)",
                     "9 subnet (satellite) subnet (satellite) subnet (satellite)"}));
    /* The palette's keywords are its own copy. */
    Kel_Textlist_Lines_Dealloc(m()->keywords);
    EXPECT_EQ(lines(b->keywords), Words{"IP"});
    EXPECT_EQ(title(b), "Object Palette: (NONE)");
}

TEST_F(Palette, ProgressAdvancesInTwentyStepsOverSixtyModels) {
    for (int i = 0; i < 100; i++) node(("n" + std::to_string(i)).c_str(), {"f"});
    ASSERT_EQ(nt_browser_open(), 1);
    drv::Progress bar = drv::progress_bars()[0];
    EXPECT_EQ(bar.total, 100);
    // Round brackets make this 21 advances of 5 each; braces would mean the two values 21 and 5.
    // The step is 100 / 20 = 5 models.
    EXPECT_EQ(bar.advances, std::vector<int>(21, 5));
    EXPECT_EQ(tk::last_message(),
              "100 matching node models found. | 0 matching link models found.");
}

TEST_F(Palette, PalettesCascadeAndReopenWhereTheLastOneClosed) {
    for (int i = 0; i < 3; i++) ASSERT_EQ(nt_browser_open(), 1);
    ASSERT_EQ(NtL_Palette_List->count, 3);
    for (int i = 0; i < 3; i++) {
        HuxT_Bbox box = bounds(static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, i)));
        // Each palette opens 25 to the right of and 25 below the one before, so x1 runs 300, 325,
        // 350 while the width stays 435.
        EXPECT_EQ(box.x1, 300 + 25 * i);
        EXPECT_EQ(box.y1, 145 + 25 * i);
        EXPECT_EQ(box.x2, 735 + 25 * i);
    }
    auto *middle = static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, 1));
    // The dialog is kept in d because destroying it also takes the palette off the list, after
    // which middle must not be used.
    HuxT_Dbox *d = middle->dbox;
    EXPECT_EQ(Hux_Dbox_Client_Type_Get(d), NtI_Browser_Dbox_Type);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "open_object_palette");
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(NtL_Palette_List->count, 2);
    ASSERT_EQ(nt_browser_open(), 1);
    // The new palette takes the corner of the one that closed, 300 + 25 and 145 + 25, and not the
    // next step of the cascade at 375.
    EXPECT_EQ(bounds(last()).x1, 325);
    EXPECT_EQ(bounds(last()).y1, 170);
}

TEST_F(Palette, Titles) {
    struct Case {
        Words keywords;
        bool list_file;
        std::string title;
    } cases[] = {
        {{"router", "ip"}, false, "Object Palette: (NONE)"},
        {{}, true, "Object Palette from Keywords: <any>"},
        {{""}, true, "Object Palette from Keywords: <any>"},
        {{"router"}, true, "Object Palette from Keywords: router"},
        {{"router", "ip"}, true, "Object Palette from Keywords: router, ..."},
        {{"custom_model_list", "wan"}, true, "Object Palette: (wan)"},
    };
    // With no list file the title is (NONE) whatever the keywords say, which is why router, ip
    // gives two titles. With a file, custom_model_list as first keyword shows the list's name.
    // Otherwise the first keyword is shown, with dots if more follow, or the "any" form if it is
    // empty or absent.
    for (const Case &c : cases) {
        if (c.list_file) cml_file("wan", "node models:\nlink models:\n");
        else Kel_Tfile_Delete(NTC_CML_FILE_KIND, "wan");
        // Palettes of earlier cases stay open, so last() is needed to reach the one under test.
        model_keywords(c.keywords);
        ASSERT_EQ(nt_browser_open(), 1);
        EXPECT_EQ(title(last()), c.title) << ::testing::PrintToString(c.keywords);
        HuxT_Control *popup = Hux_Dbox_Ctl_Get(last()->dbox, "cml_popup");
        EXPECT_STREQ(Hux_Ctl_Popup_Item(popup, 0), c.list_file ? "wan" : "NONE");
    }
}

TEST_F(Palette, ChoosingAListRewritesTheModelsKeywordsAndMarksItUnsaved) {
    node("r", {"f"});
    link("l", {"", "d"});
    // gone has no model file: it stands in the list file but must not reach the palette.
    cml_file("a_list", "node models:\nr\ngone\nlink models:\nl\n");
    cml_file("b_list", "node models:\nlink models:\n");
    // Marked as saved first, so that the 0 checked below shows the effect of choosing the list.
    nt_model_saved();
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *b = last();
    ASSERT_TRUE(drv::choose_popup(b->dbox, "cml_popup", "a_list"));
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "a_list"}));
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "a_list"}));
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(title(b), "Object Palette: (a_list)");
    EXPECT_EQ(lines(b->cml->node_list), Words{"r"}); /* pruned */
    EXPECT_EQ(icons(b->node_icons), Words{"0 r f r"});
    EXPECT_EQ(icons(b->link_icons), Words{"4 l d l"});
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(b->dbox, "cml_popup")), "a_list");
    /* A later palette opens with the list the model now names. */
    ASSERT_EQ(nt_browser_open(), 1);
    EXPECT_EQ(title(last()), "Object Palette: (a_list)");
}

TEST_F(Palette, WithoutACurrentModelThePaletteStartsEmptyAndTheModelIsLeftAlone) {
    cml_file("a_list", "node models:\nlink models:\n");
    NtT_Model *saved = NtI_Model_Ptr;
    // The starting keywords come from the current model. Without one the palette has none, which
    // gives the same title as an empty keyword list.
    NtI_Model_Ptr = nullptr;
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *b = last();
    EXPECT_EQ(lines(b->keywords), Words{});
    EXPECT_EQ(title(b), "Object Palette from Keywords: <any>");
    ASSERT_TRUE(drv::choose_popup(b->dbox, "cml_popup", "a_list"));
    EXPECT_EQ(title(b), "Object Palette: (a_list)");
    // The model is put back for the check that its keywords are still empty: the choice above
    // changed the palette's copy only.
    NtI_Model_Ptr = saved;
    EXPECT_EQ(lines(m()->keywords), Words{});
}

TEST_F(Palette, AListThatIsGoneGivesWayToTheFirstListOnOffer) {
    node("r", {"f"});
    cml_file("first", "node models:\nr\nlink models:\n");
    cml_file("second", "node models:\nlink models:\n");
    // No file backs vanished, so the palette falls back to the first list on offer and rewrites
    // its own keywords to name it.
    model_keywords({"custom_model_list", "vanished"});
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *b = last();
    EXPECT_EQ(tk::last_message(),
              "Unable to open custom model list | vanished | Opening (first) instead.");
    EXPECT_EQ(lines(b->keywords), (Words{"custom_model_list", "first"}));
    EXPECT_EQ(icons(b->node_icons), Words{"0 r f r"});
    /* A list file that does not read leaves only the subnet icons. */
    cml_file("first", "node models:\nr\n");
    Kel_Textlist_Transfer(m()->keywords, b->keywords);
    ASSERT_EQ(nt_browser_open(), 1);
    // The new file text has no 'link models:' line. The message names first, so there is no move
    // on to second, and r, which stands before the error, gets no icon.
    EXPECT_EQ(tk::last_message(), "Custom model list (first): | Error, invalid file format.");
    EXPECT_EQ(last()->node_icons->count, 0);
    EXPECT_EQ(last()->subnet_icons->count, 3);
}

TEST_F(Palette, RebuildingShowsNewModelsInKeywordPalettesOnly) {
    node("r", {"f"}, {"ip"});
    cml_file("lst", "node models:\nr\nlink models:\n");
    model_keywords({"ip"});
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *keyword_palette = last();
    model_keywords({"custom_model_list", "lst"});
    ASSERT_EQ(nt_browser_open(), 1);
    NtT_Browser *list_palette = last();
    // r2 carries IP, which matches ip, but the list file does not name it. So the rebuild adds it
    // to the keyword palette and leaves the list palette as it was.
    data_model(49, "r2", {"f"}, {"IP"});
    nt_browser_rebuild_set();
    EXPECT_EQ(icons(keyword_palette->node_icons), (Words{"0 r f r", "0 r2 f r2"}));
    // The rebuild scans with the palette's own keywords. The model names a list by now, so taking
    // its keywords would have lost ip.
    EXPECT_EQ(lines(keyword_palette->keywords), Words{"ip"});
    EXPECT_EQ(icons(list_palette->node_icons), Words{"0 r f r"});
    // The dialog is checked too, since a rebuild must renew its controls and not only the record's
    // icon list.
    EXPECT_NE(drv::describe(keyword_palette->dbox).find("icon r2: \"r2\" f"), std::string::npos)
        << drv::describe(keyword_palette->dbox);
}

TEST_F(Palette, KeywordsOfEveryModelOncePerWordInOrder) {
    // Router here and router in the next model are one word, kept in either form, and the empty
    // keyword is left out.
    node("a", {"f"}, {"Router", "ip", ""});
    data_model(49, "b", {"f"}, {"router", "wan"});
    link("l", {"s"}, {"Atm"});
    // A file that does not parse as a model adds no keyword and does not stop the scan.
    ASSERT_EQ(Kel_Tfile_Write(51, "broken", "{", 1, nullptr), 1);
    KelT_Textlist *all = nt_browser_get_keywords();
    Words got = lines(all);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "Atm");
    EXPECT_EQ(got[1], "ip");
    EXPECT_EQ(strcasecmp(got[2].c_str(), "router"), 0);
    EXPECT_EQ(got[3], "wan");
    Kel_Textlist_Destroy(all);
}

/* ------------------------------------------------------------------------
** Icon clicks
*/
struct Icons : Palette {
    NtT_Browser *b = nullptr;
    void SetUp() override {
        Palette::SetUp();
        // The model has no keywords, so every model matches and the palette shows both without a
        // list file. M gets two node icons and L two link icons.
        node("M", {"fixed", "mobile", ""});
        link("L", {"", "", "bus", "tap"});
        ASSERT_EQ(nt_browser_open(), 1);
        b = last();
    }
};

TEST_F(Icons, ANodeIconAsksForTheSitesLocation) {
    // Both node icons have the control name M, so the icon name picks the mobile one.
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "mobile"));
    EXPECT_EQ(drv::input_kind(), "rect");
    HuxT_State *st = Hux_State_Ptr();
    ASSERT_NE(st, nullptr);
    // The words of the input state are pointers, and small numbers travel in them by cast: here
    // kind 1, the mobile node.
    EXPECT_EQ(reinterpret_cast<intptr_t>(st->word[NtC_Req_Kind]), 1);
    EXPECT_STREQ(static_cast<const char *>(st->word[NtC_Req_Model]), "M");
    EXPECT_STREQ(static_cast<const char *>(st->word[NtC_Req_Icon]), "mobile");
    EXPECT_EQ(st->word[NtC_Req_Defs], obj_attr_def_array_get(35));
    EXPECT_EQ(reinterpret_cast<intptr_t>(st->word[NtC_Req_Count]),
              obj_attr_def_unhint_count_get(35));
    EXPECT_EQ(st->word[NtC_Req_Palette], b->dbox);
    EXPECT_STREQ(static_cast<const char *>(st->word[NtC_Req_Doc]), "");
    /* The click on the canvas places a node of the model. */
    HuxT_Point p = pixel(10, 10);
    drv::click(p.x, p.y);
    NtT_Site *site = static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, 1));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->type, NtC_Site_Mobile_Node);
    EXPECT_EQ(tk::attr_text(site->attr_obj, "model"), "M");
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Icons, ALinkIconStartsThePathOfItsKind) {
    ASSERT_TRUE(drv::click_icon(b->dbox, "L", "tap"));
    EXPECT_EQ(drv::input_kind(), "path");
    // The link tool counts its kinds from 0 while the icons start links at 3, so tap is 6 there
    // and 3 here.
    EXPECT_EQ(env->link_tool.kind, 3);
    EXPECT_EQ(env->link_create.color, Hux_Color_Fg_Recommend(21));
    EXPECT_EQ(env->link_create.src_valid, nt_tap_src_valid);
    EXPECT_EQ(env->link_create.dest_valid, nt_tap_dest_valid);
    EXPECT_STREQ(env->link_create.model_name, "L");
    EXPECT_STREQ(env->link_create.doc_file, "L.doc");
    EXPECT_EQ(env->link_create.palette_dbox, b->dbox);
    // The pending path is ended first, so that the bus click starts a path of its own.
    drv::path_abort();
    ASSERT_TRUE(drv::click_icon(b->dbox, "L", "bus"));
    EXPECT_EQ(env->link_tool.kind, 2);
    EXPECT_EQ(env->link_create.color, Hux_Color_Fg_Recommend(11));
}

TEST_F(Icons, ASubnetIconRunsTheSubnetToolAndARightClickOnItDoesNothing) {
    ASSERT_TRUE(drv::click_icon(b->dbox, "subnet (satellite)"));
    HuxT_State *st = Hux_State_Ptr();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(reinterpret_cast<intptr_t>(st->word[NtC_Req_Kind]), NtC_Site_Sat_Subnet);
    EXPECT_STREQ(static_cast<const char *>(st->word[NtC_Req_Doc]), "nt_satellite_subnet");
    EXPECT_STREQ(static_cast<const char *>(st->word[NtC_Req_Tooltip]), "satellite subnet");
    // Unlike a node's request, a subnet's carries no palette dialog.
    EXPECT_EQ(st->word[NtC_Req_Palette], nullptr);
    // Counted after the left click, so the checks below see only what the right clicks open, which
    // the last argument of click_icon asks for.
    size_t dialogs = drv::dialogs().size();
    ASSERT_TRUE(drv::click_icon(b->dbox, "subnet", "", true));
    EXPECT_EQ(drv::dialogs().size(), dialogs);
    /* A node model's icon opens that model's description view. */
    ASSERT_TRUE(drv::click_icon(b->dbox, "M", "fixed", true));
    EXPECT_EQ(drv::dialogs().size(), dialogs + 1);
    EXPECT_NE(drv::dialog("Node Model Description: M"), nullptr);
    /* And a link model's icon its link model's. */
    ASSERT_TRUE(drv::click_icon(b->dbox, "L", "tap", true));
    EXPECT_EQ(drv::dialogs().size(), dialogs + 2);
    EXPECT_NE(drv::dialog("Link Model Description: L"), nullptr);
}

TEST_F(Icons, KindsAndNamelessControls) {
    HuxT_Dbox *d = Hux_Dbox_Create("other", nullptr, 0, nullptr);
    HuxT_Control *nameless = Hux_Ctl_Icon_Create("", nullptr, 0, "x", 0, nullptr);
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, nameless), 1);
    // The create call needs the control's name. Without one it answers -1 and starts no input, as
    // the next check shows.
    EXPECT_EQ(nt_browser_net_obj_create(nameless), -1);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(nt_browser_ctl_kind(nameless), -1);
    HuxT_Control *node_icon = Hux_Dbox_Ctl_Get(b->dbox, "M");
    HuxT_Control *subnet_icon = Hux_Dbox_Ctl_Get(b->dbox, "subnet (mobile)");
    EXPECT_EQ(nt_browser_ctl_is_node(node_icon), 1);
    EXPECT_EQ(nt_browser_ctl_is_subnet(node_icon), 0);
    EXPECT_EQ(nt_browser_ctl_is_node(subnet_icon), 0);
    EXPECT_EQ(nt_browser_ctl_is_subnet(subnet_icon), 1);
    EXPECT_EQ(nt_browser_ctl_is_node(nameless), 0);
    // The mode is 0 both for a dialog that is no palette and for a palette opened by
    // nt_browser_open.
    EXPECT_EQ(nt_browser_config_mode_get(d), 0);
    EXPECT_EQ(nt_browser_config_mode_get(b->dbox), 0);
    Hux_Dbox_Destroy(d);
}

} // namespace
