/*
** What the startup wizard's Finish builds: the subnet, its units, grid and
** map for each kind of scale, the technologies as keywords (one list named,
** several merged into a list file of the model's own), the failures that
** stop or only report, and the palette that opens at the end.
*/
#include <cmath>

#include "nt_swiz_fixture.h"

namespace {

using namespace swiz_test;

// Adds to the shared wizard fixture the last leg of a run and the readers of its results. The
// tests drive the pages themselves as far as their case needs and then call finish(), which checks
// what holds after any end of the installation, a failed one included: the wizard is gone and
// drawing is on.
struct Finish : Swiz {
    /* From the page after the scale page to the review, then OK. */
    void finish() {
        // An ASSERT in this helper leaves only the helper, so after a failure here the test body
        // still runs on.
        ASSERT_EQ(walk("next_button", "Review").back(), "Review");
        // Drawing goes off first, so that the 1 expected below can only come from the wizard's
        // end.
        nt_env_draw_state_set(env, 0);
        ASSERT_TRUE(next());
        EXPECT_EQ(data()->up, 0);
        EXPECT_EQ(data()->inited, 0);
        EXPECT_EQ(nt_env_draw_state_get(env), 1);
    }
    NtT_Site *current() { return nt_current_subnet(m()); }
    std::string map_attr(NtT_Site *s) { return tk::attr_text(s->attr_obj, "map"); }
    // The global list may still be null when no palette has been opened, which counts as none.
    int palettes() { return NtL_Palette_List ? NtL_Palette_List->count : 0; }
    static std::string slurp(int kind, const char *name) {
        size_t size = 0;
        char *text = Kel_Tfile_Read_Text(kind, name, &size);
        std::string s = text ? std::string(text, size) : "<none>";
        Kel_Free_Memory(text);
        return s;
    }
    void lists(const std::vector<std::pair<const char *, const char *>> &files) {
        for (const auto &[name, text] : files) file(NTC_CML_FILE_KIND, name, text);
    }
    /* The technologies page: the rows of the names, clicked in order. */
    void choose(const Words &names) {
        ASSERT_EQ(title(), "Select Technologies");
        for (const std::string &n : names) {
            // Rows follow model_lists and not the order of the names here, so each row is looked
            // up. The order of the clicks still matters: it becomes the order of the chosen
            // technologies.
            int row = Kel_Textlist_Line_Find(data()->model_lists, n.c_str());
            ASSERT_GE(row, 0) << n;
            ASSERT_TRUE(cell("model_table", row));
        }
    }
};

TEST_F(Finish, AnOfficeNetworkIsASubnetInDegreesEnteredInMeters) {
    after_scale(NtC_Swiz_Scale_Office, true);
    finish();
    // The top subnet and the new office.
    ASSERT_EQ(m()->site_list->count, 2);
    NtT_Site *office = current();
    ASSERT_NE(office, top());
    EXPECT_EQ(tk::attr_text(office->attr_obj, "name"), "Office Network");
    // The span attributes are held in degrees, while the subnet's own unit is meters. With a
    // degree at roughly 111.3 km, the office's 100 m come to about 0.0009, hence the tight
    // tolerance.
    double degrees = 100 / nt_unit_meters(NtC_Unit_Degrees);
    double xs = 0, ys = 0;
    obj_attr_get(nullptr, office->attr_obj, "x span", &xs);
    obj_attr_get(nullptr, office->attr_obj, "y span", &ys);
    EXPECT_NEAR(xs, degrees, 1e-12);
    EXPECT_NEAR(ys, degrees, 1e-12);
    EXPECT_EQ(office->subnet_data->unit, NtC_Unit_Meters);
    NtT_Map_View *v = nt_current_map_view(m());
    // 100 m across in 8 cells gives 12.5. Style 2 is what a shown grid gets; the Logical network
    // below has 0 for a hidden one.
    EXPECT_EQ(v->grid_step, 12.5);
    EXPECT_EQ(v->grid_style, 2);
    EXPECT_EQ(map_attr(office), "NONE");
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(palettes(), 1);
}

TEST_F(Finish, WorldWithoutAMapKeepsTheTopSubnetInDegrees) {
    after_scale(NtC_Swiz_Scale_World);
    finish();
    EXPECT_EQ(m()->site_list->count, 1);
    EXPECT_EQ(current(), top());
    EXPECT_EQ(top()->subnet_data->unit, NtC_Unit_Degrees);
    NtT_Map_View *v = nt_current_map_view(m());
    // The 15 is the spacing the scale page sets for scales that use a map. It is not worked out
    // from an extent, as this scale neither makes a subnet nor zooms.
    EXPECT_EQ(v->grid_step, 15);
    EXPECT_EQ(v->grid_style, 2);
    EXPECT_EQ(map_attr(top()), "NONE");
    EXPECT_EQ(top()->subnet_data->bkg_desc.map, nullptr);
}

TEST_F(Finish, AChosenMapIsSetOnTheSubnetTheScaleWorksOn) {
    file(NTC_MAP_FILE_KIND, "coast", "map 1\nline -10 40 -5 44\nline 2 48 3 50\n");
    struct {
        int scale;
        bool new_subnet;
        // Only the Maps scale zooms to its map, which adds a view to the top subnet.
        int views_added;
    } cases[] = {{NtC_Swiz_Scale_World, false, 0},
                 {NtC_Swiz_Scale_Maps, false, 1},
                 {NtC_Swiz_Scale_Enterprise, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        // The wizard refuses to start while the model holds an object, and the Enterprise case
        // leaves a subnet behind. Each case therefore starts from a cleared model with the top
        // subnet installed again.
        nt_model_clear_no_update();
        nt_subnet_install(0);
        // Counted after the clearing, so that the difference below is this run's own.
        int views = top()->subnet_data->bkg_desc.views->count;
        after_scale(c.scale, true);
        // Enterprise is sized by dimensions unless the map box is set, and it has this one page
        // more before the map table.
        if (c.scale == NtC_Swiz_Scale_Enterprise) {
            ASSERT_TRUE(drv::set_check(page(), "enterprise_map_ckbox", true));
            ASSERT_TRUE(next());
        }
        ASSERT_TRUE(cell("sizea_table", 0));
        finish();
        NtT_Site *s = current();
        EXPECT_EQ(s != top(), c.new_subnet);
        EXPECT_EQ(map_attr(s), "coast");
        ASSERT_NE(s->subnet_data->bkg_desc.map, nullptr);
        EXPECT_STREQ(s->subnet_data->bkg_desc.map->name, "coast");
        EXPECT_EQ(top()->subnet_data->bkg_desc.views->count - views, c.views_added);
        if (c.new_subnet) {
            double x = 0;
            obj_attr_get(nullptr, s->attr_obj, "x position", &x);
            EXPECT_DOUBLE_EQ(x, -3.5); /* the map's centre */
            // The extent came from the map in degrees, yet the subnet takes the unit of the scale,
            // which is kilometers with metric on.
            EXPECT_EQ(s->subnet_data->unit, NtC_Unit_Kilometers);
        }
    }
}

TEST_F(Finish, AMapThatNoLongerLoadsLeavesTheSubnetWithout) {
    file(NTC_MAP_FILE_KIND, "coast", "map 1\nline 0 0 4 2\n");
    after_scale(NtC_Swiz_Scale_World);
    ASSERT_TRUE(cell("sizea_table", 0));
    // Leaving the size page loads the map into the state. The installation would use that record
    // and not notice the bad file, so it has to be dropped.
    ASSERT_TRUE(next());
    /* Forget the record loaded by the size page; the file then goes bad. */
    nt_swiz_state_map_data_forget(state());
    file(NTC_MAP_FILE_KIND, "coast", "map 2\n");
    finish();
    // The chosen name is not kept when its map fails to load, and the installation goes on to the
    // palette.
    EXPECT_EQ(map_attr(top()), "NONE");
    EXPECT_EQ(top()->subnet_data->bkg_desc.map, nullptr);
    EXPECT_EQ(palettes(), 1);
}

TEST_F(Finish, OneTechnologyNamesItsListAndWritesNoFile) {
    lists({{"lan", "node models:\nhost\nlink models:\neth\n"}});
    after_scale(NtC_Swiz_Scale_Logical);
    choose({"lan"});
    finish();
    // The keywords are a pair: the fixed first word, then the name of the list. With one
    // technology that is the list's own name, so no merged file is needed.
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "lan"}));
    EXPECT_EQ(Kel_Tfile_Exists(NTC_CML_FILE_KIND, m()->name), 0);
    /* A Logical network: its own subnet in feet, the grid hidden, the
    ** spacing as the state held it (the size page was skipped). */
    EXPECT_EQ(tk::attr_text(current()->attr_obj, "name"), "Logical Network");
    EXPECT_EQ(current()->subnet_data->unit, NtC_Unit_Feet);
    EXPECT_EQ(nt_current_map_view(m())->grid_style, 0);
    EXPECT_EQ(nt_current_map_view(m())->grid_step, 0);
    /* The palette took a copy of the keywords. */
    ASSERT_EQ(palettes(), 1);
    auto *b = static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, 0));
    EXPECT_EQ(lines(b->keywords), lines(m()->keywords));
    EXPECT_NE(b->keywords, m()->keywords);
}

// Names that differ only in case are one entry: "Host" and "host" merge, and the spelling kept is
// that of wan, which was clicked first. The result is sorted without regard to case, which puts
// eth before PPP.
TEST_F(Finish, SeveralTechnologiesMergeIntoAListOfTheModelsOwn) {
    lists({{"lan", "node models:\nrouter\nHost\nlink models:\neth\n"},
           {"wan", "node models:\nhost\natm_sw\nlink models:\nPPP\n"}});
    after_scale(NtC_Swiz_Scale_Logical);
    choose({"wan", "lan"});
    finish();
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(slurp(NTC_CML_FILE_KIND, "unnamed"),
              "node models:\natm_sw\nhost\nrouter\nlink models:\neth\nPPP\n");
    // "(private)" takes the place of a list name and points to the file that bears the model's
    // name.
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "(private)"}));
    EXPECT_TRUE(drv::error_prints().empty());
}

TEST_F(Finish, AListThatCannotBeReadIsSkippedAndAFailedWriteStillSetsTheKeywords) {
    lists({{"lan", "node models:\nrouter\nlink models:\n"},
           {"bad", "not a list\n"},
           {"gone", "node models:\nx\nlink models:\n"}});
    after_scale(NtC_Swiz_Scale_Logical);
    // The list "gone" must exist while the page is shown, or it would have no row to click. It is
    // deleted only after the choice.
    choose({"bad", "gone", "lan"});
    ASSERT_EQ(Kel_Tfile_Delete(NTC_CML_FILE_KIND, "gone"), 1);
    ASSERT_EQ(walk("next_button", "Review").back(), "Review");
    // finish() is not used here, because the write failure has to be set between the review page
    // and OK. -1 switches it off again for what follows.
    KelX_Tfile_Write_Fail_After(0);
    ASSERT_TRUE(next());
    KelX_Tfile_Write_Fail_After(-1);
    std::vector<std::string> mine;
    // Prints of other programs are left out. The two read errors are for "bad" and "gone", in the
    // order of the clicks, and lan still goes through to the write.
    for (const auto &e : drv::error_prints())
        if (e.program == NTC_SWIZ_PACKAGE)
            mine.push_back(std::to_string(e.severity) + " " + e.text);
    EXPECT_EQ(mine, (Words{"2 Error reading technologies", "2 Error reading technologies",
                           "2 Failed to write technologies."}));
    EXPECT_EQ(Kel_Tfile_Exists(NTC_CML_FILE_KIND, "unnamed"), 0); /* nothing half written */
    EXPECT_EQ(lines(m()->keywords), (Words{"custom_model_list", "(private)"}));
    EXPECT_EQ(palettes(), 1);
}

TEST_F(Finish, ASubnetThatCannotBeCreatedStopsTheInstallation) {
    /* A map far outside the world: the subnet at its centre is refused. */
    file(NTC_MAP_FILE_KIND, "far", "map 1\nline 400 10 500 20\n");
    lists({{"lan", "node models:\nlink models:\n"}});
    after_scale(NtC_Swiz_Scale_Enterprise);
    ASSERT_TRUE(drv::set_check(page(), "enterprise_map_ckbox", true));
    ASSERT_TRUE(next());
    ASSERT_TRUE(cell("sizea_table", 0));
    ASSERT_TRUE(next());
    ASSERT_TRUE(drv::set_check(page(), "show_grid_ckbx", false));
    ASSERT_TRUE(next());
    choose({"lan"});
    ZorE_Use_Metric = 1; /* a changed preference: not saved, as nothing after runs */
    // The checks in finish() hold here too: a stopped installation also closes the wizard and
    // switches drawing on.
    finish();
    bool reported = false;
    // The flag is set anew by each print of the wizard, so the subnet error must be the last one
    // it made.
    for (const auto &e : drv::error_prints())
        if (e.program == NTC_SWIZ_PACKAGE)
            reported = e.severity == 1 && e.text == "Unable to create subnet";
    EXPECT_TRUE(reported);
    // The subnet is made before the preferences, keywords and palette, so its failure leaves all
    // three undone: lan was chosen, yet the keywords are empty.
    EXPECT_EQ(m()->site_list->count, 1);
    EXPECT_EQ(palettes(), 0);
    EXPECT_TRUE(pref_writes().empty());
    EXPECT_EQ(Kel_Textlist_Count(m()->keywords), 0);
}

TEST_F(Finish, FinishSavesChangedPreferencesAndLeavesUnchangedOnesAlone) {
    after_scale(NtC_Swiz_Scale_Campus, true); /* the metric box changed it */
    finish();
    // Only the metric preference changed, but the two are written together.
    EXPECT_EQ(pref_writes(), (Words{"use_metric", "use_startup_wizard"}));
    KelX_Env_Attr_Changes_Clear();
    // The first run's campus subnet would make the second start refuse.
    nt_model_clear_no_update();
    nt_subnet_install(0);
    after_scale(NtC_Swiz_Scale_Campus, true); /* the run starts with metric on */
    finish();
    EXPECT_TRUE(pref_writes().empty());
}

// Both axes use the same meters per degree, with no allowance for latitude. y is given half of x's
// length, so swapped results would show. 1500 miles, for example, come to about 21.7 degrees.
TEST_F(Finish, DegreesOfAnExtentAreItsLengthsWhateverTheUnit) {
    struct {
        int unit;
        double length;
    } cases[] = {{NtC_Unit_Meters, 100},
                 {NtC_Unit_Kilometers, 10},
                 {NtC_Unit_Miles, 1500},
                 {NtC_Unit_Feet, 100}};
    for (const auto &c : cases) {
        double x = 0, y = 0;
        nt_swiz_convert_to_degrees(c.length, c.length / 2, c.unit, &x, &y);
        double want = c.length * nt_unit_meters(c.unit) / nt_unit_meters(NtC_Unit_Degrees);
        // The tolerance scales with the result, since 100 feet are some 0.0003 degrees and 1500
        // miles over 20.
        EXPECT_NEAR(x, want, want * 1e-12) << c.unit;
        EXPECT_NEAR(y, want / 2, want * 1e-12) << c.unit;
    }
}

} // namespace
