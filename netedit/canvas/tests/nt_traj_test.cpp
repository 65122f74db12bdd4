// Tests of Define Trajectory: the dialog's input checks, the trajectory
// file it writes (line by line), the overwrite question, and the model
// utilities' reader reading what it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit_netenv.h"
#include "nt_int.h"

namespace drv = hux::driver;

namespace {

// The dialog is looked up by its title on every call and not kept, so after it closes dialog()
// gives null. The tests rely on this to tell whether OK or Cancel really closed it.
struct Traj : tk::Net_Test {
    HuxT_Dbox *dialog() { return drv::dialog("Define Trajectory"); }
    // Draws a path the way a user would: the dialog hides while points are picked and comes back
    // when the path is completed. The list must not be empty, because its last point is also used
    // to complete the path. That completing action adds no point of its own: three points here
    // give a count of 3 in the file.
    void define_path(const std::vector<HuxT_Point> &points) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(drv::press_button(dialog(), "Define Path"));
        EXPECT_FALSE(Hux_Dbox_Is_Shown(dialog()));
        for (const HuxT_Point &p : points) drv::path_click(p.x, p.y);
        drv::path_complete(points.back().x, points.back().y);
        EXPECT_TRUE(Hux_Dbox_Is_Shown(dialog()));
    }
    std::string file(const std::string &name) {
        char *t = Kel_Tfile_Read_Text(NTC_TRAJ_FILE_KIND, name.c_str(), nullptr);
        // A file that cannot be read gives an empty string, so a caller cannot tell it from an
        // empty file. The text is copied before the buffer is freed.
        std::string s = t ? t : "";
        Kel_Free_Memory(t);
        return s;
    }
    // Builds one expected point line. The comma belongs to the number and is padded with it: 150
    // becomes "150," and 16 spaces. The altitude is padded to 20 as well, so the line ends in
    // spaces that the comparison counts. %g keeps six significant digits.
    static std::string point_line(double x, double y, double alt) {
        char xs[64], ys[64], line[256];
        snprintf(xs, sizeof xs, "%g,", x);
        snprintf(ys, sizeof ys, "%g,", y);
        snprintf(line, sizeof line, "%-20s%-20s%-20g", xs, ys, alt);
        return line;
    }
    NtT_Subnet_Data *view() { return nt_current_subnet(env->model)->subnet_data; }
};

TEST_F(Traj, DialogLayoutAndOnlyOneOpen) {
    nt_traj_define();
    HuxT_Dbox *d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(env->traj_dbox, d);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "define_trajectory");
    EXPECT_STREQ(Hux_Ctl_Label_Get(drv::control(d, "l_def_alt")), "Default Altitude (m)");
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(d, "e_time_step"))),
                 "60.0");
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(d, "e_traj_name"))),
                 "unnamed");
    // A second call while the dialog is open must not add another one.
    nt_traj_define();
    EXPECT_EQ(drv::dialogs().size(), 1u);
    // The check boxes work as a pair of radio buttons.
    drv::set_check(d, "relative", true);
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(d, "absolute")), nullptr);
    // Clearing the box that is on has no effect: it stays on, so one of the two is chosen at any
    // time.
    drv::set_check(d, "relative", false);
    EXPECT_NE(Hux_Ctl_Data_Get(drv::control(d, "relative")), nullptr);
    drv::press_button(d, "Cancel");
    EXPECT_EQ(dialog(), nullptr);
    // The environment's pointer has to be cleared on closing, or it would go on naming a destroyed
    // dialog.
    EXPECT_EQ(env->traj_dbox, nullptr);
}

TEST_F(Traj, InputChecksKeepTheDialog) {
    nt_traj_define();
    // Each row puts one value into an otherwise valid time step and altitude. No path is ever
    // drawn, yet the earlier rows report their own field, so the fields are checked before the
    // path. The last row has no bad field and reaches the path check.
    struct Case {
        const char *field, *value, *line1, *line2;
    } cases[] = {
        {"e_time_step", "0", "Illegal time step specified.", "Re-enter value."},
        {"e_time_step", "-5", "Illegal time step specified.", "Re-enter value."},
        {"e_time_step", "5x", "Illegal time step specified.", "Re-enter value."},
        {"e_def_alt", "", "Illegal altitude specified.", "Re-enter value."},
        {"e_def_alt", " 1", "Illegal altitude specified.", "Re-enter value."},
        {"e_traj_name", "", "Illegal trajectory name specified.", "Re-enter value."},
        {"e_traj_name", "unnamed", "No trajectory specified.", "Please define trajectory."},
    };
    int rings = KelX_Ring_Count();
    for (const Case &c : cases) {
        // Undoes the previous row's bad value. The name is not reset, which works because the name
        // rows come last and each sets its own.
        drv::set_field(dialog(), "e_time_step", "60.0");
        drv::set_field(dialog(), "e_def_alt", "0.0");
        drv::set_field(dialog(), c.field, c.value);
        drv::press_button(dialog(), "OK");
        ASSERT_NE(dialog(), nullptr) << c.field << "=" << c.value;
        EXPECT_EQ(drv::messages().back(), (std::vector<std::string>{c.line1, c.line2}));
        // The count is raised before comparing, so each refusal must ring exactly once.
        EXPECT_EQ(KelX_Ring_Count(), ++rings);
    }
}

TEST_F(Traj, RelativeTrajectoryFileAndItsReader) {
    nt_traj_define();
    drv::set_check(dialog(), "relative", true);
    drv::set_field(dialog(), "e_time_step", "30");
    drv::set_field(dialog(), "e_def_alt", "100");
    drv::set_field(dialog(), "e_traj_name", "hop");
    std::vector<HuxT_Point> pts = {{5000, 5000}, {5020, 5000}, {5040, 4980}};
    define_path(pts);
    drv::press_button(dialog(), "OK");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(drv::messages().back(),
              (std::vector<std::string>{"Completed writing of trajectory file (hop)"}));

    // The first point is the origin of a relative trajectory; the others are written as offsets
    // from it.
    double ox, oy;
    nt_virtual_to_unit_prec(view(), &pts[0], &ox, &oy);
    // The header holds the point count, time step, unit and coordinate kind, one per line.
    std::string expected = "3\n30\ndegrees\nrelative\n";
    std::vector<std::pair<double, double>> rel;
    for (const HuxT_Point &p : pts) {
        double x, y;
        nt_virtual_to_unit_prec(view(), &p, &x, &y);
        rel.push_back({x - ox, y - oy});
        expected += point_line(x - ox, y - oy, 100) + "\n";
    }
    EXPECT_EQ(file("hop"), expected);
    EXPECT_EQ(rel[0], (std::pair<double, double>{0, 0}));

    NtT_Trajectory *t = nullptr;
    ASSERT_EQ(nt_traj_load("hop", &t), 1);
    EXPECT_EQ(t->count, 3);
    EXPECT_EQ(t->relative, 1);
    EXPECT_EQ(t->unit, NtC_Unit_Degrees);
    EXPECT_DOUBLE_EQ(t->time_step, 30);
    for (int i = 0; i < 3; i++) {
        // The file keeps six significant digits, so the offsets read back are close to the
        // computed ones but not equal.
        EXPECT_NEAR(t->points[i].x, rel[i].first, 1e-4) << i;
        EXPECT_NEAR(t->points[i].y, rel[i].second, 1e-4) << i;
        EXPECT_DOUBLE_EQ(t->points[i].alt, 100);
    }
}

TEST_F(Traj, AbsoluteOverwriteQuestionAndReload) {
    // A file of this name must exist beforehand for OK to ask its question.
    Kel_Tfile_Write(NTC_TRAJ_FILE_KIND, "route", "old", 3, nullptr);
    nt_traj_define();
    drv::set_field(dialog(), "e_traj_name", "route");
    std::vector<HuxT_Point> pts = {{5100, 5200}, {5300, 5100}};
    define_path(pts);
    // Declined: the dialog stays with its path, the file as it was.
    drv::answer_confirm(false);
    drv::press_button(dialog(), "OK");
    EXPECT_EQ(drv::questions().back().text, "Overwrite existing file?");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(file("route"), "old");
    // Accepted: the absolute subnet coordinates of every point.
    drv::answer_confirm(true);
    // The path is not drawn again, so this also shows that declining kept the points.
    drv::press_button(dialog(), "OK");
    EXPECT_EQ(dialog(), nullptr);
    // Only the name was entered: the step 60.0 is written as 60, the altitude as 0, and absolute
    // is the choice when neither box is touched.
    std::string expected = "2\n60\ndegrees\nabsolute\n";
    for (const HuxT_Point &p : pts) {
        double x, y;
        nt_virtual_to_unit_prec(view(), &p, &x, &y);
        expected += point_line(x, y, 0) + "\n";
    }
    EXPECT_EQ(file("route"), expected);
    NtT_Trajectory *t = nullptr;
    ASSERT_EQ(nt_traj_load("route", &t), 1);
    EXPECT_EQ(t->relative, 0);
    EXPECT_EQ(t->count, 2);
}

/* The document's example reads as it says. */
TEST_F(Traj, TheDocumentsExampleReads) {
    const std::string example = tk::doc_example("trajectory-file.md");
    ASSERT_EQ(Kel_Tfile_Write(NTC_TRAJ_FILE_KIND, "doc_hop", example.data(), example.size(), nullptr),
              1);
    NtT_Trajectory *t = nullptr;
    ASSERT_EQ(nt_traj_load("doc_hop", &t), 1) << tk::errors_text();
    EXPECT_EQ(t->count, 2);
    EXPECT_EQ(t->relative, 1);
    EXPECT_EQ(t->unit, NtC_Unit_Meters);
    EXPECT_DOUBLE_EQ(t->time_step, 20);
    EXPECT_DOUBLE_EQ(t->points[1].x, 150);
    EXPECT_DOUBLE_EQ(t->points[1].y, -40);
}

TEST_F(Traj, ReaderRefusesMalformedFiles) {
    // The complete entries each break one rule, so a failure points to a single check.
    const char *bad[] = {
        "2\n60\ndegrees\nabsolute\n1,    2,    0\n",  /* fewer points than said */
        "1\n0\ndegrees\nabsolute\n1,    2,    0\n",   /* time step 0 */
        "1\n60\nfurlongs\nabsolute\n1,    2,    0\n", /* unknown unit */
        "1\n60\ndegrees\nsideways\n1,    2,    0\n",  /* coordinates */
        "1\n60\ndegrees\nabsolute\nx,    2,    0\n",  /* not a number */
        "1\n60\n",                                    /* truncated */
    };
    int n = 0;
    for (const char *text : bad) {
        // Each text gets its own file, bad0 to bad5, so none is read in place of another.
        std::string name = "bad" + std::to_string(n++);
        Kel_Tfile_Write(NTC_TRAJ_FILE_KIND, name.c_str(), text, strlen(text), nullptr);
        NtT_Trajectory *t = nullptr;
        EXPECT_EQ(nt_traj_load(name.c_str(), &t), -1) << text;
        // On failure the result stays null, leaving the caller nothing to free.
        EXPECT_EQ(t, nullptr);
    }
    // These names must be refused without storing anything through the null result pointer.
    EXPECT_EQ(nt_traj_load("VECTOR", nullptr), -1);
    EXPECT_EQ(nt_traj_load("NONE", nullptr), -1);
}

} // namespace
