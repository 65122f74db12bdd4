/*
** The spreadsheet export: the file's name, cleaned and numbered, always in
** the "tmp" folder of the administration directory; the table of merged
** abscissas with "#N/A" for what a statistic lacks and empty blocks for a
** shorter graph; the messages with and without the spreadsheet program,
** which gets the path as its one argument.
*/
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

// A file that cannot be opened gives an empty string and no error. The wait for the spreadsheet
// program depends on that, polling until the text is no longer empty.
std::string slurp(const std::string &path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class AnExportFile : public Quiet_Panel_Fixture {
protected:
    // The program name is a global that outlives the test, so it is kept here and put back by
    // TearDown().
    const char *saved_prog = nullptr;
    std::string tmp; /* of the kit's administration directory */
    void SetUp() override {
        Quiet_Panel_Fixture::SetUp();
        saved_prog = ZorE_Spreadsheet_Prog;
        // The administration directory is set by the base fixture, so this comes after its
        // SetUp(). The folder is made here because the export does not create it.
        tmp = admin + "/tmp";
        mkdir(tmp.c_str(), 0700);
        ZorE_Spreadsheet_Prog = "";
    }
    void TearDown() override {
        ZorE_Spreadsheet_Prog = saved_prog;
        Quiet_Panel_Fixture::TearDown();
    }
    // The names are sorted, as readdir() promises no order, and a folder that does not exist gives
    // an empty list.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        if (DIR *d = opendir(tmp.c_str())) {
            // A name that starts with a dot is kept if it is longer than two characters, because
            // an exported file may be called ".._.._.._x.txt" and has to be seen.
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.' || std::string(e->d_name).size() > 2) out.push_back(e->d_name);
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::remove_if(out.begin(), out.end(), [](const std::string &n) { return n == "." || n == ".."; }),
                  out.end());
        return out;
    }
    static std::string tabs(std::string s) {
        for (char &c : s)
            if (c == '\t') c = '>';
        return s;
    }
};

TEST_F(AnExportFile, AGraphIsWrittenOnItsMergedAbscissas) {
    // The first list of each statistic holds the abscissas and the second the values. A has 0 and
    // 10, B has 10 and 20, so the merged rows are 0, 10 and 20, and just the middle one has a
    // value from both.
    AnT_Panel *p = panel_of({stat_of({{0, 10}, {1.5, 2}}, "A"), stat_of({{10, 20}, {7, 8}}, "B")});
    an_panel_zone_export(an_panel_zone(p, 0));
    ASSERT_EQ(files(), (std::vector<std::string>{"A.txt"}));
    EXPECT_EQ(tabs(slurp(tmp + "/A.txt")), ">A>B>>\n"
                                           "0.000000>1.500000>#N/A>>\n"
                                           "10.000000>2.000000>7.000000>>\n"
                                           "20.000000>#N/A>8.000000>>\n");
    EXPECT_EQ(messages().back(), "No value for spreadsheet_prog environment attribute specified. | Spreadsheet "
                                 "data written to temporary file: | " + tmp + "/A.txt");
}

TEST_F(AnExportFile, RunsAtOneAbscissaGiveAsManyRowsAsTheLongest) {
    // A has two entries at 5 and B has one, so 5 takes two rows. A's second entry is undefined and
    // B has none left, which makes that row "#N/A" twice.
    AnT_Panel *p = panel_of({stat_of({{0, 5, 5, 9}, {1, 2, UNDEF, 4}}, "A"), stat_of({{5, 9}, {7, PINF}}, "B")});
    // The second graph has five rows against the four of the first, so the last row starts with
    // the empty cells of the first block.
    AnT_Zone *second = zone_add(p, {stat_of({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, "C")});
    an_panel_init_display(p);
    an_panel_export(p);
    const std::vector<std::string> f = files();
    ASSERT_EQ(f.size(), 1u);
    std::vector<std::string> lines;
    std::stringstream in(slurp(tmp + "/" + f[0]));
    for (std::string l; std::getline(in, l);) lines.push_back(tabs(l));
    EXPECT_EQ(lines, (std::vector<std::string>{">A>B>>>C>>", "0.000000>1.000000>#N/A>>1.000000>1.000000>>",
                                               "5.000000>2.000000>7.000000>>2.000000>2.000000>>",
                                               "5.000000>#N/A>#N/A>>3.000000>3.000000>>",
                                               "9.000000>4.000000>#N/A>>4.000000>4.000000>>",
                                               ">>>>5.000000>5.000000>>"}))
        << "the undefined value and plus infinity are #N/A; the shorter graph's block is empty";
    (void)second;
}

TEST_F(AnExportFile, NamesAreCleanedCutAndNumberedInsideTheFolder) {
    struct Case {
        const char *full_name;
        std::vector<std::string> written;
    };
    // Ten characters are kept and each unsuitable one becomes an underscore: "a:b|c d*efghijk" is
    // cut to "a:b|c d*ef" and gives "a_b_c_d_ef". A name already taken gets a number, starting at
    // 0 for the second file.
    const Case cases[] = {
        {"a:b|c d*efghijk", {"a_b_c_d_ef.txt", "a_b_c_d_ef0.txt", "a_b_c_d_ef1.txt"}},
        {"../../../x", {".._.._.._x.txt"}},
        {"/etc/passwd", {"_etc_passw.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.full_name);
        // The folder is emptied between the cases, so that each begins with the unnumbered name.
        for (const std::string &n : files()) std::remove((tmp + "/" + n).c_str());
        AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), c.full_name)});
        // The same graph is exported once per expected name, each time finding the earlier names
        // taken.
        for (size_t i = 0; i < c.written.size(); i++) an_panel_zone_export(an_panel_zone(p, 0));
        std::vector<std::string> want = c.written;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(files(), want);
    }
    EXPECT_EQ(access(temp_.file("x.txt").c_str(), F_OK), -1) << "nothing outside the folder";

    AnT_Panel *titled = panel_of({stat_of(at_index({1, 2}))});
    titled->show_title = 1;
    Kel_Str_Dyn_Replace(&titled->title, "A: b|c");
    an_panel_export(titled);
    EXPECT_NE(access((tmp + "/A__b_c.txt").c_str(), F_OK), -1);
}

TEST_F(AnExportFile, AGraphWithoutStatisticsIsEmptyTxtWithEmptyCells) {
    AnT_Panel *p = panel_of();
    an_panel_zone_export(an_panel_zone(p, 0));
    an_panel_zone_export(an_panel_zone(p, 0));
    EXPECT_EQ(files(), (std::vector<std::string>{"empty.txt", "empty0.txt"}));
    // Without statistics there is a heading row with two tabs and no rows of values.
    EXPECT_EQ(slurp(tmp + "/empty.txt"), "\t\t\n");
}

TEST_F(AnExportFile, TheSpreadsheetProgramGetsThePathAsItsOneArgument) {
    const std::string record = model_file("args");
    const std::string prog = model_file("sheet.sh");
    {
        std::ofstream f(prog);
        // The script prints the number of its arguments and then each one, with a bar after each.
        // It writes to a ".part" file and renames it, so the test never reads a half-written
        // record.
        f << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << record << ".part\" && mv \"" << record << ".part\" \"" << record
          << "\"\n";
    }
    chmod(prog.c_str(), 0700);
    // The global borrows the text of a local string, which is gone once the test body ends.
    // TearDown() replaces the pointer before the base fixture is taken down.
    ZorE_Spreadsheet_Prog = prog.c_str();
    // The quote, the semicolon and the blank become underscores, but "$(x)" stays in the file
    // name. A shell reading the path would expand it, so the exact match at the end shows that the
    // path arrived untouched.
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), "it's; $(x)")});
    const size_t shown = messages().size();
    an_panel_zone_export(an_panel_zone(p, 0));
    ASSERT_EQ(messages().size(), shown + 1);
    const std::string path = tmp + "/it_s__$(x).txt";
    EXPECT_EQ(messages().back(), "Writing plot data to | " + path + " | Use X-Y Plot for best results.");
    std::string got;
    // The program runs on its own after the export returns, so the record is polled up to 200
    // times, 20 ms apart, about four seconds in all.
    for (int i = 0; i < 200 && got.empty(); i++) {
        Kel_Process_Completions_Run(0);
        got = slurp(record);
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(got, "1|" + path + "|");
}

TEST_F(AnExportFile, AFolderThatCannotBeWrittenGivesTheMessage) {
    // The folder can be removed this way because nothing has been exported into it yet.
    rmdir(tmp.c_str());
    AnT_Panel *p = panel_of({stat_of(at_index({1, 2}), "A")});
    an_panel_zone_export(an_panel_zone(p, 0));
    EXPECT_EQ(messages().back(), "Unable to write plot data to | " + tmp + "/A.txt");
    EXPECT_EQ(access(tmp.c_str(), F_OK), -1) << "the export makes no folder";
}

} // namespace
