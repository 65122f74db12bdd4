/*
** Every reader of the stand-ins given what is no file it can read: a
** folder, a FIFO without a writer, /dev/zero and a sparse file one byte
** larger than its reader takes.  Each refuses it at once (a FIFO's open
** would wait for ever, /dev/zero never ends, the sparse file would be read
** for seconds before), says why in its error print, and changes nothing:
** what stood under the name still stands there, and no file is added.
*/
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attr_objtab.h"
#include "brovsum.h"
#include "gaw.h"
#include "jor.h"
#include "kel.h"
#include "nme_testkit.h"
#include "obj.h"
#include "traf.h"
#include "traf_int.h"
#include "varlu.h"
#include "varlu_int.h"
#include "wyt.h"
#include "yarutl.h"
#include "yarutl_ah.h"
#include "yarutl_os.h"
#include "yarutl_ovd.h"
#include "yarutl_seq.h"
#include "zib.h"
#include "dro.h"

namespace {

// The names are sorted because readdir gives them in no set order, and the test compares them with
// a vector. A folder that cannot be opened gives an empty list, so the comparison fails with a
// message instead of crashing.
std::vector<std::string> entries(const std::string &dir) {
    std::vector<std::string> out;
    DIR *d = opendir(dir.c_str());
    // With a null d the condition is null at once: readdir is not called and the loop body never
    // runs.
    while (struct dirent *e = d ? readdir(d) : nullptr)
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) out.emplace_back(e->d_name);
    if (d) closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

/* A reader: the file it reads (a name in the model directory), the most
** bytes it takes, and its read of that file, true when it refused it. */
struct Reader {
    // Goes into the trace of a failure, together with the kind of special file.
    const char *what;
    // The whole name with its suffix. The readers that take a model name get only "m" and find
    // this file through the folder that SetUp sets.
    std::string file;
    // The test makes its sparse file one byte larger than this, so a limit changed in a reader
    // without a change here would move the test off the boundary.
    size_t max;
    // The path is the file's full one. Readers that look a model up by name ignore it and read
    // "m".
    std::function<bool(const std::string &path)> refuses;
};

// Each entry's function makes its own object and gives it up again before it returns, so the same
// entry can run once for every kind of special file with nothing left from the round before.
std::vector<Reader> readers() {
    // Builds the file name from the same "m" that the functions below hand to their readers. The
    // two must stay equal, or a reader would find no file and the reason looked for would be
    // missing.
    const auto typed = [](int kind) { return std::string("m") + Kel_Tfile_Suffix(kind); };
    return {
        {"network model", typed(4), Kel_Tfile_Read_Max(4),
         [](const std::string &) {
             NtT_Model m{};
             nt_model_init(&m);
             // Anything but 1 counts as refused. The result is kept first, so that the model is
             // freed whether or not the file was taken.
             bool refused = nt_model_read_file(&m, "m", 0) != 1;
             nt_model_free(&m);
             return refused;
         }},
        {"project", typed(5), Kel_Tfile_Read_Max(5),
         [](const std::string &) {
             PjT_Project *p = pj_project_make("m");
             // Destroyed before the answer is given, so a project that was read after all does not
             // leak. Afterwards only the pointer's value is compared.
             pj_project_destroy(p);
             return p == nullptr;
         }},
        {"probe model", typed(27), Kel_Tfile_Read_Max(27),
         [](const std::string &) {
             PbT_Model m{};
             pb_model_init(&m);
             bool refused = Pb_Model_Read_File(&m, PbC_Model_Standard, "m", 0) != 1;
             pb_model_free(&m);
             return refused;
         }},
        {"simulation sequence", typed(EXC_SEQ_FILE_KIND), Kel_Tfile_Read_Max(EXC_SEQ_FILE_KIND),
         [](const std::string &) {
             ExT_Model *m = ex_model_create("m");
             bool refused = ex_model_read_file(m, "m", 0) != 1;
             ex_model_destroy(m);
             return refused;
         }},
        {"results", typed(29), Kel_Tfile_Read_Max(29),
         [](const std::string &) {
             OvT_File *f = Ov_File_Open("m");
             Ov_File_Close(f);
             return f == nullptr;
         }},
        {"scalar results", typed(30), size_t{256} << 20,
         [](const std::string &) {
             OsT_Dataset d{};
             bool refused = Os_Dataset_Read(&d, "m") != 1;
             Os_Dataset_Free(&d);
             return refused;
         }},
        {"enumeration dictionary", std::string("m") + OvdC_Suffix, size_t{16} << 20,
         [](const std::string &) {
             OvdT_Model *d = Ovd_Model_Create();
             bool refused = Ovd_Model_Read_File(d, "m", 0) != 1;
             Ovd_Model_Destroy(d);
             return refused;
         }},
        {"animation history", typed(AHC_FILE_KIND), Kel_Tfile_Read_Max(AHC_FILE_KIND),
         [](const std::string &) {
             AhT_History *h = Ah_History_Read("m");
             Ah_History_Destroy(h);
             return h == nullptr;
         }},
        {"question and answer database", typed(JORC_QA_FILE_KIND),
         Kel_Tfile_Read_Max(JORC_QA_FILE_KIND),
         [](const std::string &) {
             Jor_Response_Tree t;
             // Only the failed code counts as a refusal. Any other result makes the test's
             // expectation fail.
             return t.read("m") == JorC_Tree_Failed;
         }},
        {"self-description database", typed(JORC_SELFDESC_FILE_KIND),
         Kel_Tfile_Read_Max(JORC_SELFDESC_FILE_KIND),
         [](const std::string &) {
             Jor_Database d;
             return d.read("m", nullptr) == JorC_Db_Failed;
         }},
        {"characteristic dictionary", typed(GAWC_DICT_FILE_KIND),
         Kel_Tfile_Read_Max(GAWC_DICT_FILE_KIND),
         [](const std::string &) {
             Gaw_Dict d;
             return d.read("m") == -1;
         }},
        {"alias script", typed(DROC_SCRIPT_FILE_KIND), Kel_Tfile_Read_Max(DROC_SCRIPT_FILE_KIND),
         [](const std::string &) {
             DroT_Script *s = Dro_Script_Attach("m", 0, 0);
             Dro_Script_Detach(s, 0, 0);
             return s == nullptr;
         }},
        {"traffic", typed(WYTC_TRAFFIC_FILE_KIND), Kel_Tfile_Read_Max(WYTC_TRAFFIC_FILE_KIND),
         [](const std::string &) {
             WytT_Manager m(0);
             // This reader refuses by throwing. An exception of another type is not caught here
             // and fails the test.
             try {
                 m.load("m");
             } catch (const WytT_File_Exception &) {
                 return true;
             }
             // Reached only when load came back without throwing, which means that the file was
             // taken.
             return false;
         }},
        {"traffic archive", "m.arch", TRAFC_FILE_MAX,
         [](const std::string &path) {
             // Takes the full path rather than a model name, so the folder setting plays no part
             // here.
             Traf_Archive *a = traf_archive_create(path.c_str(), TRAFC_READ_ALL);
             delete a;
             return a == nullptr;
         }},
        {"topology source", std::string("m") + VLIMPORTC_SOURCE_SUFFIX, VLIMPORTC_SOURCE_SIZE_MAX,
         [](const std::string &) {
             Vlimport_Source s;
             // The name carries no folder: SetUp points the source folder preference at the test's
             // folder.
             return vlimport_source_load("m", VLIMPORTC_PLATFORM_VARQX, s) == -1;
         }},
        {"packet trace", typed(78), Kel_Tfile_Read_Max(78),
         [](const std::string &path) {
             char why[ORVC_TEXT_SIZE] = "";
             KelT_Textlist *hosts = Orv_Snifftrace_Hostnames_Get(path.c_str(), why);
             Kel_Textlist_Destroy(hosts);
             // The reason comes back in a buffer, so it is printed here. That puts it where the
             // test looks for the reason of every reader.
             if (!hosts) Kel_Error_Print(2, "test", "Packet trace:", why, nullptr);
             return hosts == nullptr;
         }},
        {"node alias text file", "aliases.txt", KELC_FILE_READ_MAX,
         [](const std::string &path) {
             ZibT_List *lines = zib_gdf_read(path.c_str());
             zib_list_free(lines);
             return lines == nullptr;
         }},
        {"preferences", "prefs", size_t{16} << 20,
         [](const std::string &path) { return Kel_Pref_Read(path.c_str(), 1) == -1; }},
    };
}

class SpecialFiles : public ::testing::Test {
protected:
    // Must stay declared before dir: members are initialised in the order of their declaration,
    // and dir takes its value from temp_.
    tk::Temp_Dir temp_{"special_files"};
    std::string dir = temp_.path();
    void SetUp() override {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        const char *d = dir.c_str();
        // The test's folder is the only model directory, so "m" cannot be found anywhere else.
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, &d), 1);
        ASSERT_EQ(Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, dir.c_str()), 1);
        // The refusals are expected, so their echo is off during the test. The texts are still
        // read through tk::errors_text.
        KelX_Error_Echo_Set(0);
    }
    // Undoes the settings, which would otherwise outlast the test. It runs before the fixture's
    // members are destroyed, so no setting names the folder once temp_ is gone.
    void TearDown() override {
        Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, "");
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
};

TEST_F(SpecialFiles, EveryReaderRefusesThemAtOnceSayingWhyAndChangesNothing) {
    // One guard spans all rounds, not each read: without it a reader that blocks in open would
    // hang the whole run.
    tk::Hang_Guard guard(120, "a reader given a special file");
    for (const Reader &r : readers()) {
        for (tk::Special kind : tk::specials) {
            SCOPED_TRACE(std::string(r.what) + ", " + tk::special_name(kind));
            const std::string at = dir + "/" + r.file;
            // One byte over the limit: for a limit of 256 << 20, which is 268435456, the size
            // asked for is 268435457. If the file cannot be made the test stops, since the checks
            // below would prove nothing.
            ASSERT_TRUE(tk::special_make(kind, at, static_cast<long long>(r.max) + 1));
            const std::string before = tk::special_state(at);
            // Cleared in every round, so that the reason printed by an earlier reader cannot
            // satisfy the check below.
            KelX_Errors_Clear();
            EXPECT_TRUE(r.refuses(at));
            // The last text belongs to the one kind not named before it, the sparse file. A new
            // kind would fall into it too and needs its own branch.
            const char *why = kind == tk::Special::Folder   ? "a folder"
                              : kind == tk::Special::Fifo   ? "a FIFO"
                              : kind == tk::Special::Zero   ? "a device"
                                                            : " bytes long, more than the ";
            EXPECT_NE(tk::errors_text().find(why), std::string::npos) << tk::errors_text();
            EXPECT_EQ(tk::special_state(at), before);
            // Exactly one name may be there, so a temporary file left by the reader fails this, as
            // would a leftover of the round before.
            EXPECT_EQ(entries(dir), std::vector<std::string>{r.file}) << "nothing added";
            // The next round makes its file in the same folder. On POSIX std::remove takes an
            // empty folder as well as a file, so one call serves the folder kind too.
            std::remove(at.c_str());
        }
    }
}

} // namespace
