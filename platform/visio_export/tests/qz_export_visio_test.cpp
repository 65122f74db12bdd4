/*
** The diagram export program run as the editor runs it: the drawing it
** writes from the template in the export folder, and on each failure its
** exit status, the first text of its error file and no drawing.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "child_run.h"
#include "kel.h"

namespace {

// Runs the built program as a child process and judges it by what it leaves behind. SetUp lays out
// a scratch folder with an admin directory and an export directory that holds a copy of the
// template. A test takes the command line from args, may spoil the template or a word of it, and
// runs it through export_to. It then compares the exit status, the text that error_text reads back
// from the admin directory, and the drawing campus.vdx in the export directory.
class ExportProgram : public childrun::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        std::filesystem::create_directory(path("admin"));
        std::filesystem::create_directory(path("out"));
        // Set in the environment of the test process itself, so TearDown has to unset it or later
        // tests would still point at this scratch folder.
        setenv("KEL_ADMIN_DIR", path("admin").c_str(), 1);
        std::filesystem::copy_file(
            NME_BINARY_DIR "/etc/Import_Network_Model.vst", path("out/Import_Network_Model.vst"));
    }
    void TearDown() override { unsetenv("KEL_ADMIN_DIR"); }
    // Element 0 is the program's name, so the options stand at odd indexes and their values at
    // even ones: "-m" is 1, "-win_width" is 11.
    std::vector<std::string> args(const std::string &out) const {
        return {"qz_export_visio", "-m", "campus", "-page_width", "8.5", "-page_height", "11",
                "-export_path", out, "-win_height", "200", "-win_width", "200"};
    }
    childrun::Result export_to(const std::vector<std::string> &argv) const {
        return childrun::run(childrun::bin_dir() + "/qz_export_visio", argv,
                             childrun::system_path(), dir);
    }
    /* The error file's first portable-table text, or "" when there is none. */
    std::string error_text() const {
        std::string p = path("admin/tmp/qz_export_visio.err");
        // A run that printed no error may leave no file at all, and that counts as an empty text.
        if (Kel_File_Verify(p.c_str()) != 1) return "";
        KelT_File *f = Kel_File_Open(p.c_str(), 1);
        char buf[512] = "";
        // A failed read empties the buffer, so that a partly read text is not taken for the
        // reason.
        if (f && Kel_File_Ptbl_Read_String(f, buf, sizeof buf) != 1) buf[0] = '\0';
        Kel_File_Close(f);
        return buf;
    }
};

TEST_F(ExportProgram, WritesTheDrawingFromTheTemplateAndTheArguments) {
    auto r = export_to(args(path("out")));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expect = "diagram 1\nmodel campus\ntemplate Import Network Model\n"
                         "page 8.5 11\nmargin 0.5\nwindow 200 200\n";
    std::vector<std::string> a = args(path("out"));
    // Starts at 1 to leave out the program's name. The lines expected run from "argument 1 -m" to
    // "argument 12 200".
    for (size_t i = 1; i < a.size(); i++)
        expect += "argument " + std::to_string(i) + " " + a[i] + "\n";
    // The shapes are expected in the template's order, with the width before the height.
    expect += "shape node fixed_node 0.75 0.5\nshape node mobile_node 0.75 0.5\n"
              "shape node satellite_node 0.75 0.5\nshape subnet subnet 1.5 1\n"
              "shape link simplex 0.02 0\nshape link duplex 0.03 0\n"
              "shape link bus 0.05 0\nshape link bus_tap 0.02 0\nend\n";
    // The drawing is named after the model given with "-m", here campus.
    EXPECT_EQ(tk::file_text(path("out/campus.vdx")), expect);
    EXPECT_EQ(error_text(), "");
}

TEST_F(ExportProgram, EachFailureExitsNonZeroWithItsReasonAndNoDrawing) {
    struct Case {
        const char *what;
        int status;
        std::string why;
    } cases[] = {
        {"bad command line", 1, "qz_export_visio: \"-m\" given twice"},
        {"no template", 2, "qz_export_visio: cannot read the template " + path("out") +
                               "/Import_Network_Model.vst: it cannot be opened: No such file or "
                               "directory"},
        {"template a FIFO", 2, "qz_export_visio: cannot read the template " + path("out") +
                                   "/Import_Network_Model.vst: it is a FIFO, not a regular file"},
        {"bad template", 2, "qz_export_visio: " + path("out") +
                                "/Import_Network_Model.vst: line 1: template version \"9\" is not "
                                "read (only 1)"},
        {"folder not writable", 3, "qz_export_visio: cannot write the drawing " + path("out") +
                                       "/campus.vdx"},
    };
    // The cases share one export folder and run in order, so each has to cope with the template
    // the one before it left there.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case that printed nothing could pass on the error text of an earlier
        // one. Removing a directory that is not there is no error.
        std::filesystem::remove_all(path("admin/tmp"));
        std::vector<std::string> argv = args(path("out"));
        std::string what = c.what;
        // Index 11 held "-win_width". The reason expected is the repeated "-m" and not the missing
        // width, because parse_args looks for missing options after its loop over the words.
        if (what == "bad command line") argv[11] = "-m";
        // In the FIFO case the file is already gone from the case before, and remove then just
        // returns false.
        if (what == "no template" || what == "template a FIFO")
            std::filesystem::remove(path("out/Import_Network_Model.vst"));
        if (what == "template a FIFO") {
            ASSERT_EQ(mkfifo(path("out/Import_Network_Model.vst").c_str(), 0600), 0);
        }
        if (what == "bad template") write("out/Import_Network_Model.vst", "diagram_template 9\n");
        if (what == "folder not writable") {
            // Replaces the bad template of the case before, so that the run gets past reading and
            // fails at writing.
            write("out/Import_Network_Model.vst", tk::file_text(NME_BINARY_DIR
                                                                "/etc/Import_Network_Model.vst"));
            // Mode 0500 still lets the program look up and read the template in the folder, but
            // not create campus.vdx there.
            chmod(path("out").c_str(), 0500);
        }
        auto r = export_to(argv);
        // Done after every run, before any check, so that the folder can be written and emptied
        // again whatever the case did.
        chmod(path("out").c_str(), 0700);
        if (what == "template a FIFO") /* the next case writes a file there */
            std::filesystem::remove(path("out/Import_Network_Model.vst"));
        if (what == "folder not writable" && geteuid() == 0) continue; /* root writes anyway */
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(error_text(), c.why);
        EXPECT_FALSE(exists("out/campus.vdx"));
    }
}

} // namespace
