/*
** Tests of the packet format editor's file commands and packet-level
** commands: disk store, backup, clear, save and reopen, a failed read, the
** report and the source generation; and of the packet format file reader's
** refusals.
*/
#include <unistd.h>

#include <climits>

#include "pk_fixture.h"

namespace {

using pk_fixture::Packet;
namespace drv = hux::driver;

// Returns an empty string when the lookup does not give 1, so the tests compare with "" to learn
// whether a model file is there.
std::string path_of(const char *name) {
    char path[PATH_MAX];
    return Kel_Tfile_Path_Get(PKC_MODEL_FILE_KIND, name, path, sizeof path) == 1 ? path : "";
}

TEST_F(Packet, DiskStoreNamesAnUnnamedModelByTheProcessAndSkipsASavedOne) {
    ASSERT_NE(place_at(0, 0), nullptr);
    ASSERT_EQ(m()->saved, 0);
    ASSERT_EQ(pk_model_disk_store(env), 1);
    std::string stored = "save_unamed_" + std::to_string(getpid());
    EXPECT_EQ(std::string(m()->name), stored);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), stored.c_str());
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 0); /* a disk store is no backup */
    ASSERT_NE(path_of(stored.c_str()), "");
    /* Saved: nothing is written again. */
    ASSERT_EQ(unlink(path_of(stored.c_str()).c_str()), 0);
    // The file was removed by hand, so a second write would bring it back and path_of would find
    // it; the call still reports 1 with nothing to store.
    EXPECT_EQ(pk_model_disk_store(env), 1);
    EXPECT_EQ(path_of(stored.c_str()), "");
}

TEST_F(Packet, TwoBackupsWithoutAChangeBackUpOnce) {
    ASSERT_NE(place_at(0, 0), nullptr);
    // The model has no name of its own yet, so the backup is called after "unnamed". Removing the
    // file between two calls makes its return the sign of a new write.
    std::string backup = tmp->file("unnamed.pk.m.bkup");
    pk_model_backup(env);
    ASSERT_TRUE(access(backup.c_str(), R_OK) == 0);
    ASSERT_EQ(unlink(backup.c_str()), 0);
    pk_model_backup(env);
    EXPECT_FALSE(access(backup.c_str(), R_OK) == 0) << "backed up twice";
    pk_model_unsave(); /* a change: the next backup is taken */
    pk_model_backup(env);
    EXPECT_TRUE(access(backup.c_str(), R_OK) == 0);
}

TEST_F(Packet, ClearAsksFirstThenKeepsNameAndLockAndLeavesTheModelUnsaved) {
    ASSERT_NE(place_at(0, 0), nullptr);
    drv::answer_file("fmt");
    pk_cover_save_as();
    drv::settle();
    ASSERT_STREQ(m()->name, "fmt");
    ASSERT_NE(m()->lock, 0);
    int lock = m()->lock;
    ASSERT_NE(place_at(0, 60), nullptr);
    drv::answer_confirm(true);
    pk_model_clear_button();
    drv::settle();
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Lose model changes?");
    EXPECT_EQ(m()->fields->count, 0);
    EXPECT_STREQ(m()->name, "fmt");
    // The lock value must be the one taken by Save As; the next check asks the file layer itself
    // whether "fmt" is still locked.
    EXPECT_EQ(m()->lock, lock);
    EXPECT_EQ(Kel_Tfile_Locked(PKC_MODEL_FILE_KIND, "fmt"), 1);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(pk_quit_check(), 0);
}

TEST_F(Packet, SavedFieldsReadBackWithNamesBoxesAndSizes) {
    ASSERT_NE(place_at(0, 0), nullptr);
    ASSERT_NE(place_at(0, 30), nullptr);
    PkT_Field *c = place_at(200, 30);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(type_value(c->object, "size", "12"), 1);
    ASSERT_EQ(type_value(c->object, "name", "crc"), 1);
    drv::answer_file("three");
    pk_model_save(); /* "unnamed": asks for a name */
    drv::settle();
    ASSERT_STREQ(m()->name, "three");
    ASSERT_EQ(m()->saved, 1);
    ASSERT_EQ(m()->backed_up, 1);
    pk_model_open("three");
    drv::settle();
    ASSERT_EQ(m()->fields->count, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"field_0", "field_1", "crc"}));
    // After the reopen the fields are reached by index: c pointed into the model as it was before.
    // A box is 5 units wide per bit here, so 12 bits give 60 and the default 32 give 160.
    EXPECT_EQ(field(2)->size, 12);
    EXPECT_EQ(field(2)->box.x, 200);
    EXPECT_EQ(field(2)->box.y, 30);
    EXPECT_EQ(field(2)->box.width, 60);
    EXPECT_EQ(field(1)->box.width, 160);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Packet, AFailedReadLeavesAnUnnamedModelThatSaveDoesNotWriteOverTheFile) {
    // This is valid JSON with the right format and version, but "fields" is a number where a list
    // belongs, so only the contents make the read fail.
    const char junk[] = "{\"format\": \"nme-packet-format\", \"version\": 1, \"fields\": 3}";
    ASSERT_EQ(Kel_Tfile_Write(PKC_MODEL_FILE_KIND, "bad", junk, sizeof junk - 1, nullptr), 1);
    pk_model_open("bad");
    drv::settle();
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "unnamed");
    EXPECT_NE(tk::errors_text().find("bad"), std::string::npos) << tk::errors_text();
    // The failed read left the name "unnamed", so Save has to ask for a file; the cancelled prompt
    // means that no file is written.
    drv::cancel_file();
    pk_cover_save(); /* the write prompt, not a write over "bad" */
    drv::settle();
    EXPECT_EQ(tk::file_text(path_of("bad")), junk);
}

TEST_F(Packet, TheReportListsTheSelectedFieldsOnlyWhenAnyIsSelected) {
    PkT_Field *a = place_at(0, 0);
    ASSERT_NE(place_at(0, 30), nullptr);
    auto report = [] {
        pk_print_rep();
        HuxT_Dbox *pad = drv::dialog("Packet Format Report: unnamed");
        std::vector<std::string> heads;
        // Lines that start with two blanks are left out, so the result holds only the headings:
        // one for the packet and one per reported field.
        for (const std::string &l : drv::pad_lines(pad))
            if (l.rfind("  ", 0) != 0) heads.push_back(l);
        // The next report of this model has the same title, so the pad is destroyed to keep the
        // lookup by title from finding the old one.
        Hux_Dbox_Destroy(pad);
        return heads;
    };
    EXPECT_EQ(report(), (std::vector<std::string>{"Overall Packet Attributes: unnamed",
                                                  "Packet Field: field_0",
                                                  "Packet Field: field_1"}));
    pk_select_proc(a);
    EXPECT_EQ(report(), (std::vector<std::string>{"Overall Packet Attributes: unnamed",
                                                  "Packet Field: field_0"}));
}

TEST_F(Packet, SourceGenerationSaysWhereAndThatItIsDone) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The generator names its file without a folder, so the test works from the temporary folder
    // and goes back before the checks on the results, which could end the test early.
    ASSERT_EQ(chdir(tmp->c_str()), 0);
    pk_model_set_name(m(), "hdr");
    pk_bim_code_button();
    ASSERT_EQ(chdir(cwd), 0);
    auto msgs = drv::messages();
    // The two newest messages are read below; with fewer than two, size() - 2 would wrap round to
    // a huge index.
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(drv::message_text(msgs[msgs.size() - 2]),
              "producing BIM source code in file: |     'hdr.bim.c'");
    EXPECT_EQ(drv::message_text(msgs.back()),
              "producing BIM source code in file: |     'hdr.bim.c' | done");
    EXPECT_TRUE(access(tmp->file("hdr.bim.c").c_str(), R_OK) == 0);
}

/* Which covers a focused dialog takes: every command of the dialog's
** kind but menu Save, New and Open, which act at once. */
int taken = 0; /* commands the focused dialog took */
int take(HuxT_Dbox *, int) { return ++taken, 1; }

TEST_F(Packet, CoversGoToTheFocusedDialogFirst) {
    HuxT_Bbox rect = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("focus", &rect, 0, nullptr);
    // The handler goes on every command, so a cover is counted whichever command it sends to the
    // dialog.
    for (int c = 0; c < HUXC_DBOX_CMD_COUNT; c++) Hux_Dbox_Cmd_Handler_Set(d, c, take);
    Hux_Dbox_Activate(d);
    pk_model_set_name(m(), "named");
    struct Case {
        void (*cover)(void);
        bool offered;
    } cases[] = {{pk_shortcut_cover_save, true}, {pk_cover_save_as, true}, {pk_cover_load, true},
                 {pk_cover_cut, true},           {pk_cover_copy, true},    {pk_cover_paste, true},
                 {pk_cover_print, true},         {pk_cover_save, false}};
    for (const Case &c : cases) {
        taken = 0;
        c.cover();
        drv::settle();
        EXPECT_EQ(taken, c.offered ? 1 : 0);
    }
    EXPECT_EQ(m()->saved, 1); /* menu Save wrote "named" at once */
    EXPECT_NE(path_of("named"), "");
    EXPECT_EQ(drv::counters().page_prints, 0);
    Hux_Dbox_Destroy(d);
    pk_cover_print(); /* no dialog: the page print */
    EXPECT_EQ(drv::counters().page_prints, 1);
}

TEST_F(Packet, QuitClosesAtOnceOnlyWhenSavedAndTheToolNeedsNoQuestion) {
    // The three checks take the two conditions in turn: both met, then an unsaved model, then a
    // saved model with the tool asking. An empty model counts as saved.
    Hux_Tool_Saved_Set(); /* the tool needs no question */
    EXPECT_EQ(pk_quit_check(), 1);
    ASSERT_NE(place_at(0, 0), nullptr);
    EXPECT_EQ(pk_quit_check(), 0);
    pk_model_write_confirm("kept", nullptr);
    ASSERT_EQ(m()->saved, 1);
    Hux_Tool_Saved_Reset(); /* the tool asks */
    EXPECT_EQ(pk_quit_check(), 0);
}

TEST_F(Packet, TheGraphicPrintDrawsEveryFieldIntoTheHardCopy) {
    ASSERT_NE(place_at(0, 0), nullptr);
    ASSERT_NE(place_at(0, 30), nullptr);
    pk_print_gfx_button();
    int names_drawn = 0;
    // Only texts that start with "field_" count, so size texts in the boxes are left out; two
    // default names mean two fields drawn.
    for (const auto &fig : drv::display_list(Hux_Window_Find("hardcopy")))
        if (fig.kind == "text" && fig.text.rfind("field_", 0) == 0) names_drawn++;
    EXPECT_EQ(names_drawn, 2);
}

/* ------------------------------------------------------------------------
** The reader refuses what the editor could not have written, with the
** reason, and leaves the model empty.
*/
TEST_F(Packet, TheReaderRefusesBadFilesWithTheirReason) {
    const std::string head = "{\"format\": \"nme-packet-format\", \"version\": 1, \"packet\": "
                             "{\"attrs\": []}, \"fields\": [";
    // pos is pasted in as raw text, so that a case can give a broken point such as "[0]".
    auto fld = [](const char *pos, const char *attrs) {
        return std::string("{\"pos\": ") + pos + ", \"object\": {\"attrs\": [" + attrs + "]}}";
    };
    const std::string named_a = R"({"n": "name", "f": 2, "v": "a"})";
    // Each pair holds a file text and a piece of the expected error; an empty piece marks a text
    // that must be accepted. In the off-grid case x is 7, which is no multiple of the 5-unit
    // column step.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1, 2", "JSON"},
        {"{\"format\": \"nme-node-model\", \"version\": 1}", "not a packet format file"},
        {"{\"format\": \"nme-packet-format\", \"version\": 9, \"fields\": [], \"packet\": {}}",
         "later release"},
        {head + "]}", ""}, /* accepted: no fields */
        {head + fld("[7, 0]", named_a.c_str()) + "]}", "off the grid"},
        {head + fld("[0, 0]", named_a.c_str()) + ", " + fld("[0, 30]", named_a.c_str()) + "]}",
         "used twice"},
        {head + fld("[0, 0]", (named_a + R"(, {"n": "size", "f": 2, "v": "-3"})").c_str()) + "]}",
         "size"},
        {head + fld("[0, 0]", (named_a + R"(, {"n": "size", "f": 2, "v": "inherited"})").c_str()) +
             "]}",
         "not of type packet"},
        {head + fld("[0, 0]", R"({"n": "name", "f": 2, "v": ""})") + "]}", "empty name"},
        {head + fld("[0]", named_a.c_str()) + "]}", "not a point"},
    };
    for (const auto &[text, reason] : cases) {
        // Errors are cleared per case, or a reason left from an earlier text could satisfy the
        // search below.
        KelX_Errors_Clear();
        // The field gives a refused read something to empty. Its place is free in each round
        // because the reads before it left no fields; a leftover one would make the placing fail.
        PkT_Field *keep = place_at(300, 300);
        ASSERT_NE(keep, nullptr);
        int rc = pk_model_file_text_read(m(), text.c_str(), text.size(), "case");
        if (reason.empty()) {
            EXPECT_EQ(rc, 1) << text << tk::errors_text();
            continue;
        }
        EXPECT_EQ(rc, -1) << text;
        EXPECT_EQ(m()->fields->count, 0) << text;
        EXPECT_NE(tk::errors_text().find(reason), std::string::npos)
            << text << "\n" << tk::errors_text();
    }
}

} // namespace
