/*
** Tests of the probability density editor and its viewer: the initial
** density and its graph, impulses entered through the two prompts (the
** refused areas and abscissae, cancelling) and drawn as arrows under the
** graph's clip, the bounds and the resolution, normalising, Save with the
** simulation form beside the density (and the writes that write the
** density only, and the ones that fail), reading (a missing and a
** read-only file), the reset and the quit; then the viewer, which reads
** and shows densities and changes nothing else.
*/
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "pm_fixture.h"
#include "qel.h"

namespace {

using pm_fixture::Pm;
namespace drv = hux::driver;

/* The parameter model fixture started as a density editor. */
struct Pdf : Pm {
    // The base fixture is set up first and the density editor is then started over it. Forgetting
    // what was seen at the end lets each test count its own prompts and messages from zero.
    void SetUp() override {
        Pm::SetUp();
        ASSERT_EQ(pm_pdf_init_env(), 1);
        drv::settle();
        drv::forget_seen();
    }
    /* Enters an impulse through the two prompts (null: cancel that one). */
    void impulse(const char *x, const char *area) {
        // Answers are queued before the command runs, because pm_impulse asks for them while it
        // runs.
        if (x) drv::answer_prompt(x);
        else drv::cancel_prompt();
        // The second answer is queued only when the first prompt is not cancelled. A cancelled
        // abscissa ends the entry after one question, so a queued area would be left over for the
        // next prompt.
        if (x) {
            if (area) drv::answer_prompt(area);
            else drv::cancel_prompt();
        }
        pm_impulse();
        drv::settle();
    }
    // Copies the impulses as (abscissa, area) pairs in list order. A density without impulses has
    // a null list, which gives an empty vector.
    std::vector<std::pair<double, double>> impulses() {
        std::vector<std::pair<double, double>> out;
        const KelT_Ll_Desc *l = f().impulses;
        for (int i = 0; l && i < l->count; i++) {
            const auto *p = static_cast<const PmT_Impulse *>(l->items[i]);
            out.emplace_back(p->x, p->area);
        }
        return out;
    }
    /* The origin pixel of the graph, as the drawing computes it. */
    void origin(double *ox, double *oy) {
        // The scales are data units per pixel, so a bound divided by its scale is a pixel
        // distance. With a visible box starting at 0, 0 the origin is left + 2 and top + height -
        // 3. The vertical term is added because y grows downwards on the screen.
        const AnT_Zone *z = m()->zone;
        *ox = std::trunc(z->left + 2 - z->visible_box.x0 / z->x_scale);
        *oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / z->y_scale);
    }
    /* The arrows drawn: the stems (filled boxes 2 wide that are no marker)
    ** and the heads (filled triangles). */
    std::vector<drv::Figure> figures(const char *kind) {
        // The size test applies to boxes only; other kinds pass on their name alone. A box from
        // (10, 20) to (12, 80) counts as a stem, while one from (10, 20) to (12, 22) is a 2 by 2
        // marker and is left out.
        std::vector<drv::Figure> out;
        for (const drv::Figure &fig : drv::dialog_figures(window()))
            if (fig.kind == kind && (fig.kind != std::string("fill_box") ||
                                     (fig.points[1].x - fig.points[0].x == 2 &&
                                      fig.points[1].y - fig.points[0].y != 2)))
                out.push_back(fig);
        return out;
    }
    // Counts the open windows by title, so that a test can tell one reused window from a second
    // one. A window without a title is compared as an empty string.
    static int pdf_windows() {
        int n = 0;
        for (HuxT_Dbox *d : drv::dialogs())
            n += std::string(Hux_Dbox_Title_Get(d) ? Hux_Dbox_Title_Get(d) : "") == "PDF Table";
        return n;
    }
    /* Writes a density file of the given impulses over the initial grid. */
    void density_file(const char *name, std::vector<std::pair<double, double>> imps) {
        // Built apart from the model under test, so writing the file leaves the editor's own
        // density and flags alone.
        PmT_Function d{};
        ASSERT_EQ(pm_function_init(&d, 0.0, 0.0, 1.0, 0.01, 500), 1);
        // Sample 100 lies at 100 * 0.01 = 1.0. Its value differs from the initial density's zeros,
        // which lets a test see that the samples were really read.
        d.values[100] = 0.5;
        for (auto [x, a] : imps) ASSERT_EQ(pm_function_impulse_add(&d, x, a), 1);
        // The lock belongs to this helper and not to the model. Tests go on to lock or open the
        // same file, so it has to be free when the helper returns.
        int lock = 0;
        ASSERT_EQ(pm_function_write(PMC_PDF_FILE_KIND, name, &d, 1, &lock), 1);
        pm_function_contents_free(&d);
    }
};

// The tests use it with kind 19, the density, and kind 20, its simulation form, mostly to delete a
// file so that its return proves a new write.
std::string path_of(int kind, const char *name) {
    char path[PATH_MAX];
    return Kel_Tfile_Path_Get(kind, name, path, sizeof path) == 1 ? path : "";
}

// Runs a command that asks one question; the answer has to be waiting before the command starts.
void prompt(void (*command)(void), const std::string &text) {
    drv::answer_prompt(text);
    command();
    drv::settle();
}

/* The device's clips set while a window draws: each (origin, size). */
struct Clip_Log {
    // The log is static because the device table holds plain function pointers: set gets no object
    // through which it could reach a member.
    static std::vector<std::pair<QelT_Point, QelT_Point>> &sets() {
        static std::vector<std::pair<QelT_Point, QelT_Point>> list;
        return list;
    }
    // Returns a reference to the saved pointer, so the constructor can assign it and set and the
    // destructor can read it back.
    static QelT_Device_Procs *&screen() {
        static QelT_Device_Procs *procs = nullptr;
        return procs;
    }
    static void set(QelT_Point origin, QelT_Point size) {
        sets().emplace_back(origin, size);
        // Forwards through the saved table. Going through QelS_Device_Procs would call this
        // function again without end.
        screen()->clip_set(origin, size);
    }
    QelT_Device_Procs procs{};
    Clip_Log() {
        // The list outlives each log, so it is emptied here and every log starts with none of the
        // earlier clips.
        sets().clear();
        // The real table is saved before it is replaced, and the copy differs from it in clip_set
        // alone, so other drawing calls go on as before. Only one log may live at a time: a second
        // would save the first one's table as the screen, and set would then call itself.
        screen() = QelS_Device_Procs;
        procs = *QelS_Device_Procs;
        procs.clip_set = set;
        QelS_Device_Procs = &procs;
    }
    // The installed table is a member of this object, so the real one must be back in place before
    // the object goes.
    ~Clip_Log() { QelS_Device_Procs = screen(); }
};

} // namespace

/* ------------------------------------------------------------------------
** The initial density
*/
TEST_F(Pdf, StartsWithTheInitialDensityInItsGraph) {
    EXPECT_EQ(m()->ed_mode, PMC_KIND_DENSITY);
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, 0.0);
    EXPECT_EQ(f().x_spacing, 0.01);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(f().impulses, nullptr);
    // The upper abscissa bound follows from the grid: 500 samples of 0.01 from 0.0 end at 5.0.
    EXPECT_EQ(std::vector<double>({m()->Abc_Lb, m()->Abc_Ub, m()->Ord_Lb, m()->Ord_Ub}),
              std::vector<double>({0.0, 5.0, 0.0, 1.0}));
    const AnT_Box &b = m()->zone->bounds_box;
    EXPECT_EQ(std::vector<double>({b.x0, b.y0, b.x1, b.y1}),
              std::vector<double>({0.0, 0.0, 5.0, 1.0}));
    // A new density counts as saved and backed up, so quitting at once has nothing to ask about. A
    // last entry of -1 means that no sample is bound yet.
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 19);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "unnamed");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(pdf_windows(), 1);
    EXPECT_STREQ(m()->panel->title, "PDF Table");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(window()), "edit_pdf_table");
    EXPECT_STREQ(m()->trace->horiz_label, "outcome");
    EXPECT_STREQ(m()->trace->vert_label, "Probability Density (outcome)");
    /* Made in a small box, the window then takes the tool's area. */
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(window(), &box);
    EXPECT_EQ(std::vector<int>({box.x1, box.y1, box.x2, box.y2}),
              std::vector<int>({0, 0, Hux_Tool_Width(), Hux_Tool_Height()}));
    EXPECT_EQ(markers().size(), markers_expected());
}

/* ------------------------------------------------------------------------
** Impulses
*/
TEST_F(Pdf, AnImpulseIsDrawnAsAStemAndAHeadAtItsPixels) {
    impulse("2.5", "0.3");
    std::vector<std::string> asked;
    for (const drv::Question &q : drv::questions()) asked.push_back(q.text);
    EXPECT_EQ(asked, (std::vector<std::string>{"impulse abscissa >", "impulse area >"}));
    ASSERT_EQ(impulses(), (std::vector<std::pair<double, double>>{{2.5, 0.3}}));
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    const AnT_Zone *z = m()->zone;
    double ox, oy;
    origin(&ox, &oy);
    // One pixel left of the abscissa, so that the stem, 2 wide, is centred on it. At 0.01 units a
    // pixel, 2.5 is 250 pixels right of the origin and the stem starts at ox + 249.
    const int bx = static_cast<int>(std::trunc(ox + 2.5 / z->x_scale - 1.0));
    // The stem stops 5 pixels below the area's height to leave room for the head. At 0.001 units a
    // pixel, 0.3 is 300 pixels up: the stem's top is oy - 295 and the head's tip, 6 higher, is oy
    // - 301.
    const int top = static_cast<int>(std::trunc(oy - 0.3 / z->y_scale + 5.0));
    const auto stems = figures("fill_box"), heads = figures("fill_polygon");
    ASSERT_EQ(stems.size(), 1u);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(stems[0].points[0].x, bx);
    EXPECT_EQ(stems[0].points[0].y, top);
    EXPECT_EQ(stems[0].points[1].y, static_cast<int>(oy)) << "down to the abscissa axis";
    std::vector<std::pair<int, int>> head;
    for (const HuxT_Point &p : heads[0].points) head.emplace_back(p.x, p.y);
    // The head is 10 wide and symmetrical about the stem's middle, bx + 1: it reaches 5 pixels to
    // each side of it.
    EXPECT_EQ(head, (std::vector<std::pair<int, int>>{{bx - 4, top}, {bx + 1, top - 6}, {bx + 6, top}}));
    EXPECT_EQ(stems[0].color, Hux_Color_Tool_Fg_Get());
    /* Cut to the graph's inner area. */
    HuxT_Bbox inner;
    // Two pixels are taken off each side, hence 4 off the width and height: a zone 400 wide at 10
    // has an inner area 396 wide at 12. The casts are needed because braces do not allow an int to
    // narrow to a short.
    const HuxT_Rect r = {static_cast<short>(z->left + 2), static_cast<short>(z->top + 2),
                         static_cast<short>(z->width - 4), static_cast<short>(z->height - 4)};
    rect_to_bbox(&r, &inner);
    for (const drv::Figure &fig : {stems[0], heads[0]}) {
        EXPECT_TRUE(fig.clipped);
        EXPECT_EQ(std::vector<int>({fig.clip.x1, fig.clip.y1, fig.clip.x2, fig.clip.y2}),
                  std::vector<int>({inner.x1, inner.y1, inner.x2, inner.y2}));
    }
    /* On a monochrome display in colour 1. */
    HuxS_Imp_Mono = 1;
    // Setting the flag draws nothing by itself; the forced refresh draws the arrows again so that
    // the new colour can be seen.
    Hux_Dbox_Refresh_Force(window());
    EXPECT_EQ(figures("fill_polygon").at(0).color, 1);
}

// The model and the picture are checked apart: the range 0 to 5 limits what is drawn, not what is
// stored, and the list keeps the order of entry.
TEST_F(Pdf, ImpulsesOutsideTheRangeAreTakenAndCutFromThePicture) {
    impulse("7.0", "0.2");
    impulse("-1", "0.2");
    impulse("2.5", "0.3");
    EXPECT_EQ(impulses(), (std::vector<std::pair<double, double>>{{7.0, 0.2}, {-1, 0.2}, {2.5, 0.3}}));
    EXPECT_EQ(figures("fill_box").size(), 1u) << "only the one inside is drawn";
    EXPECT_EQ(figures("fill_polygon").size(), 1u);
    /* An area far above the ordinate range: a stem to the top, no overflow. */
    impulse("1", "1e300");
    // The count rises from 3 to 4 while the heads stay at 1, so the huge area is stored although
    // its arrow has no place on the screen.
    EXPECT_EQ(impulses().size(), 4u);
    EXPECT_EQ(figures("fill_polygon").size(), 1u) << "beyond any pixel: not drawn";
}

TEST_F(Pdf, BadAreasAndAbscissaeAddNothing) {
    struct Case {
        const char *x, *area;
    } cases[] = {
        {"2.5", "0"},   {"2.5", "-1"},  {"2.5", "abc"}, {"2.5", "inf"}, {"2.5", "nan"},
        {"2.5", ""},    {"2.5", "1e999"}, {"inf", "0.3"}, {"nan", "0.3"}, {"abc", "0.3"},
    };
    // Each case runs on the same model, which must still have no impulse and count as saved after
    // every refusal. A bad abscissa gives the same message as a bad area. The text 1e999 is too
    // large for a double, so it is refused along with inf.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.area);
        drv::forget_seen();
        impulse(c.x, c.area);
        EXPECT_EQ(f().impulses, nullptr);
        EXPECT_EQ(m()->saved, 1);
        ASSERT_EQ(drv::messages().size(), 1u);
        EXPECT_EQ(drv::messages()[0],
                  (std::vector<std::string>{"Invalid impulse area.", "Impulse must have positive area."}));
    }
    /* The smallest positive area is taken. */
    drv::forget_seen();
    // The blanks around the abscissa do not spoil the number.
    impulse("  2.5 ", "4.9e-324");
    EXPECT_EQ(impulses(), (std::vector<std::pair<double, double>>{{2.5, 4.9e-324}}));
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(Pdf, CancellingEitherPromptChangesNothing) {
    impulse(nullptr, nullptr);
    impulse("2.5", nullptr);
    EXPECT_EQ(f().impulses, nullptr);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_TRUE(drv::messages().empty());
    // The first entry asks one question and the second asks two, which makes three. The last is
    // the area prompt, the one cancelled after a good abscissa.
    ASSERT_EQ(drv::questions().size(), 3u);
    EXPECT_FALSE(drv::questions()[2].accepted);
    /* The next entry is whole again. */
    impulse("1", "0.5");
    EXPECT_EQ(impulses().size(), 1u);
}

TEST_F(Pdf, TheClipIsKeptAndPutBackAroundTheImpulses) {
    // The clip must be set and put back even when there is no impulse to draw, so both passes
    // check the same thing.
    for (bool with_impulse : {false, true}) {
        SCOPED_TRACE(with_impulse);
        if (with_impulse) impulse("2.5", "0.3");
        // Made after the impulse is entered, so that the log holds the forced refresh alone. It
        // goes at the end of each pass, which puts the real table back before the next impulse is
        // drawn.
        Clip_Log log;
        Hux_Dbox_Refresh_Force(window());
        const AnT_Zone *z = m()->zone;
        int dx = 0, dy = 0;
        Hux_Dbox_Device_Offset_Get(window(), &dx, &dy);
        /* The last two: the inner area in device points, then what was
        ** in force before. */
        const auto &sets = Clip_Log::sets();
        ASSERT_GE(sets.size(), 2u);
        const auto inner = sets[sets.size() - 2], back = sets.back();
        // The zone is in window coordinates and the device clip is not, so the window's offset is
        // subtracted before comparing.
        EXPECT_EQ(inner.first.x, z->left + 2 - dx);
        EXPECT_EQ(inner.first.y, z->top + 2 - dy);
        EXPECT_EQ(inner.second.x, z->width - 4);
        EXPECT_EQ(inner.second.y, z->height - 4);
        // The clip in force before is not known here, so the test asks only that the last one
        // differs from the inner area in width, height or left edge.
        EXPECT_FALSE(back.second.x == inner.second.x && back.second.y == inner.second.y &&
                     back.first.x == inner.first.x)
            << "put back";
    }
}

/* ------------------------------------------------------------------------
** Bounds, resolution and normalising
*/
TEST_F(Pdf, TheOrdinateUpperBoundIsFreeAndTheLowerOneNotNegative) {
    prompt(pm_set_ord_upper_bound, "7");
    EXPECT_EQ(m()->Ord_Ub, 7.0);
    // The bound is held both in the model and in the function, and the two must move together; the
    // grid stays as it was.
    EXPECT_EQ(f().y_max, 7.0);
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, 0.0);
    EXPECT_EQ(m()->Abc_Ub, 5.0);
    EXPECT_EQ(m()->saved, 0);
    struct Case {
        const char *text;
        double want; /* the lower bound afterwards */
        bool refused;
    } lower[] = {{"-0.0001", 0.0, true}, {"-1", 0.0, true}, {"0.5", 0.5, false}, {"0", 0.0, false}};
    // The cases share one model and their order matters: the two refusals leave 0.0 in place, 0.5
    // is then taken, and 0 brings the bound back.
    for (const Case &c : lower) {
        drv::forget_seen();
        prompt(pm_set_ord_lower_bound, c.text);
        EXPECT_EQ(m()->Ord_Lb, c.want) << c.text;
        EXPECT_EQ(drv::messages().size(), c.refused ? 1u : 0u) << c.text;
    }
    EXPECT_EQ(m()->Ord_Lb, 0.0);
    prompt(pm_change_res, "250");
    EXPECT_EQ(f().num_samples, 250);
    EXPECT_EQ(f().x_min, 0.0);
    // The range is kept and the spacing follows from the count: 5.0 / 250 = 0.02.
    EXPECT_EQ(f().x_spacing, 0.02);
    EXPECT_EQ(m()->Abc_Ub, 5.0);
    EXPECT_EQ(drv::questions().back().text, "Outcome Sample Count:");
}

TEST_F(Pdf, NormaliseMakesTheMassOneAndKeepsTheBinding) {
    impulse("2.5", "0.5");
    // Binds sample 100 by a click, so that the test can see whether normalising drops the binding.
    click_sample(100, 0.4);
    const int bound = m()->last_entry;
    ASSERT_EQ(bound, 100);
    // The edits above cleared both flags. They are set again so that it must be pm_normalize that
    // clears them.
    m()->saved = m()->backed_up = 1;
    pm_normalize();
    // The mass is each sample times the spacing plus the area of each impulse. An impulse of 0.5
    // and one sample of 0.4 make 0.5 + 0.4 * 0.01 = 0.504 before normalising.
    double mass = 0;
    for (double v : samples()) mass += v * f().x_spacing;
    for (auto [x, a] : impulses()) mass += a;
    // A tolerance is needed because the sum gathers rounding errors over 500 samples.
    EXPECT_NEAR(mass, 1.0, 1e-12);
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(m()->last_entry, bound);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    /* The initial density with one impulse of 0.5: the impulse becomes 1. */
    drv::answer_confirm(true);
    pm_reset_graph();
    drv::settle();
    impulse("2.5", "0.5");
    pm_normalize();
    // The samples are all zero, so the mass is 0.5 and the factor is 2, which doubles exactly; the
    // areas can be compared without a tolerance.
    EXPECT_EQ(impulses(), (std::vector<std::pair<double, double>>{{2.5, 1.0}}));
    /* Smoothing a density keeps its impulses. */
    pm_lpf();
    EXPECT_EQ(impulses().size(), 1u);
}

/* ------------------------------------------------------------------------
** Saving
*/
TEST_F(Pdf, SaveWritesTheDensityAndThenItsSimulationForm) {
    // The impulse gives the density a mass. Without any, a save writes no simulation form.
    impulse("2.5", "0.3");
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    EXPECT_STREQ(m()->name, "dens");
    EXPECT_TRUE(exists(19, "dens"));
    ASSERT_TRUE(exists(20, "dens"));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    PmT_Pdf_Sim_Form form{};
    ASSERT_EQ(pm_pdf_sim_form_read("dens", &form), 1);
    EXPECT_EQ(form.count, 501);
    // The density's mass is only 0.3, yet the cumulative values end at exactly 1, so the form is
    // scaled to the whole mass. It has one entry more than the 500 samples.
    EXPECT_EQ(form.cumulative[form.count - 1], 1.0);
    pm_pdf_sim_form_free(&form);
    /* Saved again under its name: both files again. */
    ASSERT_EQ(unlink(path_of(20, "dens").c_str()), 0);
    pm_model_unsave();
    pm_cover_save();
    drv::settle();
    EXPECT_TRUE(exists(20, "dens"));
}

TEST_F(Pdf, DiskStoresBackupsAndTheQuitsSaveWriteTheDensityOnly) {
    impulse("2.5", "0.3");
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    // Both files go first, so whatever exists afterwards was written by the step under test.
    ASSERT_EQ(unlink(path_of(19, "dens").c_str()), 0);
    ASSERT_EQ(unlink(path_of(20, "dens").c_str()), 0);
    pm_model_unsave();
    // With a null name the store goes to the model's own name.
    ASSERT_EQ(pm_model_disk_store(env, nullptr), 1);
    EXPECT_TRUE(exists(19, "dens"));
    EXPECT_FALSE(exists(20, "dens"));
    pm_model_unsave();
    pm_model_backup(env);
    EXPECT_FALSE(exists(20, "dens"));
    EXPECT_EQ(access((tmp->file("dens.pd.m.bkup")).c_str(), R_OK), 0);
    /* The save the quit offers. */
    ASSERT_EQ(unlink(path_of(19, "dens").c_str()), 0);
    // The backup above did not count as a save, so the density is still unsaved and the quit has a
    // question to ask.
    EXPECT_EQ(pm_pdf_quit_check(), 0);
    drv::answer_confirm(true);
    pm_pdf_quit();
    drv::settle();
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Save changes to \"dens\"?");
    EXPECT_TRUE(exists(19, "dens"));
    EXPECT_FALSE(exists(20, "dens"));
}

TEST_F(Pdf, AFailedWriteWritesNoFormAndLeavesTheModelUnsaved) {
    // A first save gives the density its name, so that the later save goes straight to the write
    // that is made to fail.
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    ASSERT_EQ(unlink(path_of(20, "dens").c_str()), -1) << "the initial density has no mass";
    impulse("2.5", "0.3");
    // Makes the next write fail. The form comes after the density, so it must not appear either.
    KelX_Tfile_Write_Fail_After(0);
    pm_cover_save();
    drv::settle();
    EXPECT_FALSE(exists(20, "dens"));
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(pm_pdf_quit_check(), 0);
    // No answer is queued, since it matters here only that the question is asked: the failed save
    // must not have hidden the unsaved impulse.
    pm_pdf_quit();
    drv::settle();
    bool asked = false;
    for (const drv::Question &q : drv::questions()) asked = asked || q.text == "Save changes to \"dens\"?";
    EXPECT_TRUE(asked);
}

TEST_F(Pdf, AFormThatFailsLeavesTheDensityWrittenAndSaved) {
    impulse("2.5", "0.3");
    /* A folder where the form's file would go. */
    ASSERT_EQ(mkdir(tmp->file("dens.pd.s").c_str(), 0700), 0);
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    EXPECT_TRUE(exists(19, "dens"));
    // The saved flag follows the density's own file. The form's failure is reported through the
    // error log and does not undo it.
    EXPECT_EQ(m()->saved, 1);
    bool named = false;
    for (const std::string &e : drv::errors())
        named = named || (e.find("Density simulation form not written") != std::string::npos &&
                          e.find("dens") != std::string::npos);
    EXPECT_TRUE(named);
    rmdir(tmp->file("dens.pd.s").c_str());
}

/* ------------------------------------------------------------------------
** Reading, reset and quit
*/
TEST_F(Pdf, AReadReplacesTheDensityAndItsGraph) {
    density_file("two", {{1.0, 0.2}, {3.0, 0.1}});
    impulse("2.5", "0.3");
    ASSERT_EQ(pm_model_open("two"), 1);
    drv::settle();
    EXPECT_STREQ(m()->name, "two");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "two");
    EXPECT_EQ(impulses(), (std::vector<std::pair<double, double>>{{1.0, 0.2}, {3.0, 0.1}}));
    EXPECT_EQ(f().values[100], 0.5);
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->last_entry, -1);
    EXPECT_NE(m()->locked, 0);
    EXPECT_EQ(pdf_windows(), 1);
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(window(), &box);
    EXPECT_EQ(std::vector<int>({box.x2, box.y2}), std::vector<int>({Hux_Tool_Width(), Hux_Tool_Height()}));
    // Two heads and not three: the impulse at 2.5 entered before the read has gone from the
    // picture as well.
    EXPECT_EQ(figures("fill_polygon").size(), 2u);
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(Pdf, AMissingFileResetsToTheInitialDensityUnnamed) {
    // A file is opened and locked first, so that the failed read has a lock to give up.
    density_file("held", {});
    ASSERT_EQ(pm_model_open("held"), 1);
    ASSERT_EQ(Kel_Tfile_Locked(19, "held"), 1);
    drv::forget_seen();
    const int refreshes = drv::counters().refreshes;
    EXPECT_EQ(pm_model_open("absent"), -1);
    EXPECT_EQ(drv::counters().refreshes, refreshes) << "not redrawn";
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0], (std::vector<std::string>{"Unable to read pdf model file (absent)",
                                                            "Resetting editor to initial state."}));
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_min, 0.0);
    EXPECT_EQ(f().x_spacing, 0.01);
    EXPECT_EQ(samples(), std::vector<double>(500, 0.0));
    EXPECT_EQ(trace_ordinates(), samples());
    EXPECT_EQ(Kel_Tfile_Locked(19, "held"), 0) << "the old file's lock is released";
}

TEST_F(Pdf, AReadOnlyFileRingsOnceAndIsReadAllTheSame) {
    density_file("ro", {{2.0, 0.4}});
    // A second holder takes the lock before the editor opens the file, which is what makes it
    // read-only for the editor.
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(19, "ro", &other), 1);
    const int rings = KelX_Ring_Count();
    ASSERT_EQ(pm_model_open("ro"), 1);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0][0], "Prob. Density Function (ro) is read-only.");
    EXPECT_EQ(impulses().size(), 1u);
    // The model was read but does not own the lock, so the lock is released below through the
    // holder that took it.
    EXPECT_EQ(m()->locked, 0);
    Kel_Tfile_Unlock(19, "ro", &other);
}

TEST_F(Pdf, ResetRestoresTheInitialDensityKeepingTheName) {
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    // Changes the impulses, a bound and the grid (100 samples are 0.05 apart), so that the reset
    // has each of them to restore.
    impulse("2.5", "0.3");
    prompt(pm_set_ord_upper_bound, "7");
    prompt(pm_change_res, "100");
    drv::answer_confirm(true);
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(drv::questions().back().text, "lose changes?");
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(f().x_spacing, 0.01);
    EXPECT_EQ(f().impulses, nullptr);
    EXPECT_EQ(std::vector<double>({m()->Abc_Lb, m()->Abc_Ub, m()->Ord_Lb, m()->Ord_Ub}),
              std::vector<double>({0.0, 5.0, 0.0, 1.0}));
    // The reset is itself a change: the name is kept, so the density counts as unsaved under it.
    EXPECT_EQ(m()->saved, 0);
    EXPECT_STREQ(m()->name, "dens");
    EXPECT_EQ(figures("fill_polygon").size(), 0u);
}

TEST_F(Pdf, QuitOfASavedDensityAsksNothingAndReleasesTheFile) {
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    ASSERT_EQ(Kel_Tfile_Locked(19, "dens"), 1);
    EXPECT_EQ(pm_pdf_quit_check(), 1);
    const size_t asked = drv::questions().size();
    pm_pdf_quit();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(Kel_Tfile_Locked(19, "dens"), 0);
    // The quit frees the model's samples and leaves a null pointer.
    EXPECT_EQ(m()->Function.values, nullptr);
}

/* ------------------------------------------------------------------------
** The viewer
*/
TEST_F(Pdf, TheViewerShowsNothingUntilAFileIsRead) {
    // Sets a known file name beforehand, so that a viewer that wrote its own name there would be
    // noticed.
    Hux_Set_Tool_Filename("before");
    ASSERT_EQ(pm_pdf_view_init_env(), 1);
    drv::settle();
    EXPECT_EQ(m()->ed_mode, PMC_KIND_DENSITY_VIEW);
    // The fixture had opened an editor window; after the viewer starts there is neither a panel
    // nor a window with that title.
    EXPECT_EQ(m()->panel, nullptr);
    EXPECT_EQ(pdf_windows(), 0);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "before");
    EXPECT_EQ(f().num_samples, 500);
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 19);
    EXPECT_EQ(m()->saved, 1);
    /* A failed read: the initial density, nothing drawn. */
    EXPECT_EQ(pm_model_open("absent"), -1);
    EXPECT_EQ(pdf_windows(), 0);
    EXPECT_STREQ(m()->name, "unnamed");
}

TEST_F(Pdf, TheViewerReadsAndShowsADensityAndChangesNothingElse) {
    density_file("two", {{1.0, 0.2}, {3.0, 0.1}});
    ASSERT_EQ(pm_pdf_view_init_env(), 1);
    ASSERT_EQ(pm_model_open("two"), 1);
    drv::settle();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(figures("fill_polygon").size(), 2u);
    const std::vector<double> before = samples();
    /* A left click only redraws. */
    int px = 0, py = 0;
    // Sample 200 lies at 200 * 0.01 = 2.0, inside the graph, so the click lands where it could
    // have set a value.
    ASSERT_TRUE(point_of(200, 0.5, &px, &py));
    drv::press_dialog_at(window(), px, py);
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(mouse_handler_pt.x, -1);
    /* A bound changes the view and leaves it saved. */
    prompt(pm_set_ord_upper_bound, "3");
    EXPECT_EQ(m()->Ord_Ub, 3.0);
    EXPECT_EQ(m()->saved, 1);
    /* Save, Save As, backup, lock, comments, reset, smooth, normalise,
    ** impulses, the resolution: nothing (the resolution only releases the
    ** button). */
    const size_t asked = drv::questions().size();
    const int restores = drv::counters().restore_buttons;
    // The file is deleted so that any command that wrote the density would bring it back.
    ASSERT_EQ(unlink(path_of(19, "two").c_str()), 0);
    pm_cover_save();
    pm_write_model();
    pm_cover_save_as();
    pm_model_unsave();
    pm_model_backup(env);
    pm_lock_unlock();
    pm_comments();
    pm_reset_graph();
    pm_lpf();
    pm_normalize();
    pm_impulse();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(impulses().size(), 2u);
    EXPECT_FALSE(exists(19, "two"));
    EXPECT_EQ(access(tmp->file("two.pd.m.bkup").c_str(), R_OK), -1);
    // Taken after the other commands, so that the one release expected of pm_change_res is counted
    // alone.
    const int after_commands = drv::counters().restore_buttons;
    pm_change_res();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(drv::counters().restore_buttons, after_commands + 1);
    EXPECT_GE(after_commands, restores);
    /* Its disk store stores nothing; its quit asks nothing.  It never held
    ** the file. */
    EXPECT_EQ(pm_pdf_view_model_disk_store(env, nullptr), 1);
    EXPECT_EQ(pm_pdf_view_model_disk_store(env, "other"), 1);
    EXPECT_FALSE(exists(19, "two"));
    EXPECT_FALSE(exists(19, "other"));
    EXPECT_EQ(pm_pdf_view_quit_check(), 1);
    EXPECT_EQ(Kel_Tfile_Locked(19, "two"), 0);
    pm_pdf_view_quit();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(Kel_Tfile_Locked(19, "two"), 0);
}

/* The viewer reads without the file's lock: on a density the editor holds
** it says nothing of read-only and the editor keeps the file, also after
** the viewer quits; on one nobody holds it leaves the file free, so the
** editor that opens it next holds it. */
TEST_F(Pdf, TheViewerReadsWithoutTakingTheLock) {
    drv::answer_file("dens");
    pm_cover_save();
    drv::settle();
    ASSERT_NE(m()->locked, 0);
    // Written directly and never opened by the editor, so nobody holds its lock, while dens is
    // held by the editor.
    density_file("free", {{1.0, 0.2}});
    for (const char *name : {"dens", "free"}) {
        SCOPED_TRACE(name);
        const bool held = std::string(name) == "dens";
        PmT_Env_State *viewer = pm_alloc_env();
        ASSERT_NE(viewer, nullptr);
        // The commands take no environment and act on the installed one, so the viewer is
        // installed before it is started. The fixture's own goes back at the end of each pass for
        // the editor steps that follow.
        pm_install_env(viewer);
        ASSERT_EQ(pm_pdf_view_init_env(), 1);
        const int rings = KelX_Ring_Count();
        drv::forget_seen();
        ASSERT_EQ(pm_model_open(name), 1);
        drv::settle();
        EXPECT_EQ(KelX_Ring_Count(), rings);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(drv::messages().empty()) << drv::message_text(drv::messages().front());
        EXPECT_STREQ(viewer->model->name, name);
        EXPECT_EQ(viewer->model->locked, 0);
        // The lock state must be the same before and after the viewer quits: 1 for dens, which is
        // the editor's lock, and 0 for free.
        EXPECT_EQ(Kel_Tfile_Locked(19, name), held ? 1 : 0);
        pm_pdf_view_quit();
        drv::settle();
        EXPECT_EQ(Kel_Tfile_Locked(19, name), held ? 1 : 0);
        pm_close(viewer);
        pm_install_env(env);
    }
    /* The editor still writes the file it holds, and holds the free one it
    ** opens next. */
    impulse("2.5", "0.3");
    pm_cover_save();
    drv::settle();
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(impulses().size(), 1u);
    drv::forget_seen();
    ASSERT_EQ(pm_model_open("free"), 1);
    EXPECT_TRUE(drv::messages().empty());
    EXPECT_NE(m()->locked, 0);
    EXPECT_EQ(Kel_Tfile_Locked(19, "free"), 1);
}
