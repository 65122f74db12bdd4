// Tests of the STK orbit import: the dialog, the missing-file message, the
// orbit name, the overwrite question, and the "orbit" of the object.
#include <fstream>

#include "nme_testkit_netenv.h"
#include "vund.h"

using namespace tk;

namespace {

// The tests mostly go through the dialog: stk() writes a small ephemeris file into the fixture's
// directory, an import call opens the dialog, and ok() enters the path and presses OK. The outcome
// is then read back from the stored orbit file, from the driver's recorded messages and questions,
// or from the object's "orbit" attribute. dialog() looks the box up by its title at each call, so
// a null result is how a test sees that the import closed it.
struct Stk : Hndl {
    // The default body has two points, at 0 and 60, which is where "points 2" in the expected
    // orbit comes from. The temporary stream closes at the end of its statement, so the file is
    // complete before its path is returned.
    std::string stk(const std::string &name,
                    const std::string &body = "stk.v.4.3\nBEGIN Ephemeris\n0 7000000 0 0\n"
                                              "60 6990000 100000 0\nEND Ephemeris\n") {
        std::string path = dir + "/" + name;
        std::ofstream(path) << body;
        return path;
    }
    HuxT_Dbox *dialog() { return drv::dialog("Import STK orbit file"); }
    // The result only tells about the button press, not whether the import succeeded; callers
    // check the dialog, the messages or the orbit file for that.
    bool ok(const std::string &path) {
        drv::set_field(dialog(), "stk_file_path", path);
        return drv::press_button(dialog(), "OK");
    }
};

TEST_F(Stk, MenuImportWritesTheOrbitFileAndSetsNothing) {
    nt_stk_orbit_import_from_menu();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(dialog()), "convert_stk_orbit");
    ok(stk("sat.v2.sa"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(Kel_Tfile_Exists(23, "sat.v2"), 1); /* the part before the last dot */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(23, "sat.v2", &size);
    ASSERT_NE(text, nullptr);
    // The source line keeps the whole file name without its directory, while the orbit's own name
    // loses the last extension. The BEGIN and END lines are not carried over.
    EXPECT_EQ(std::string(text),
              "orbit 1\nsource sat.v2.sa\npoints 2\n0 7000000 0 0\n60 6990000 100000 0\n");
    Kel_Free_Memory(text);
}

/* The orbit document's example is what the conversion writes of leo.sa. */
TEST_F(Stk, TheDocumentsExampleIsTheConversionsOrbit) {
    ASSERT_EQ(Orb_Stk_Orbit_File_To_Telvo_Convert(stk("leo.sa").c_str(), "leo"), 1);
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(23, "leo", &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, size), tk::doc_example("orbit-file.md"));
    Kel_Free_Memory(text);
}

TEST_F(Stk, MissingFileKeepsTheDialog) {
    nt_stk_orbit_import_from_menu();
    ok(dir + "/absent.sa");
    ASSERT_NE(dialog(), nullptr);
    ASSERT_FALSE(drv::messages().empty());
    // Both strings belong to one message, and the path appears in it in full.
    EXPECT_EQ(drv::messages().back(),
              (std::vector<std::string>{"STK file " + dir + "/absent.sa does not exist",
                                        "Make sure you give the correct full path of the file"}));
    drv::press_button(dialog(), "Cancel");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Stk, SecondImportAsksBeforeOverwriting) {
    std::string path = stk("leo.sa");
    nt_stk_orbit_import_from_menu();
    ok(path);
    ASSERT_EQ(Kel_Tfile_Exists(23, "leo"), 1);
    // Declined: the old orbit file and the dialog stay.
    Kel_Tfile_Write(23, "leo", "old", 3, nullptr);
    nt_stk_orbit_import_from_menu();
    // The answer is set before OK is pressed, because the question comes up while the press is
    // being handled.
    drv::answer_confirm(false);
    ok(path);
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Orbit 'leo' already exists, overwrite?");
    EXPECT_NE(dialog(), nullptr);
    char *text = Kel_Tfile_Read_Text(23, "leo", nullptr);
    EXPECT_STREQ(text, "old");
    Kel_Free_Memory(text);
    // Confirmed: written again, the dialog closes.
    drv::answer_confirm(true);
    // The declined import left the dialog open with its path still filled in, so pressing OK again
    // is enough.
    drv::press_button(dialog(), "OK");
    EXPECT_EQ(dialog(), nullptr);
    text = Kel_Tfile_Read_Text(23, "leo", nullptr);
    EXPECT_EQ(std::string(text).rfind("orbit 1\n", 0), 0u);
    Kel_Free_Memory(text);
}

TEST_F(Stk, AttributeImportSetsTheOrbitAndBrowseFillsThePath) {
    NtT_Site *sat = site(NtC_Site_Sat_Node, "s");
    // With no control in the query state, this import has an attribute to set but no table to
    // refresh.
    ObjT_Attr_Query_State q = {};
    q.object = sat->attr_obj;
    ASSERT_NE(nt_stk_orbit_import_from_obj(&q), nullptr);
    std::string path = stk("polar.v");
    drv::answer_file(path);
    drv::press_button(dialog(), "Browse");
    EXPECT_STREQ(
        static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(dialog(), "stk_file_path"))),
        path.c_str());
    // The path is not typed in here, so "polar" can only come from the file that Browse filled in.
    drv::press_button(dialog(), "OK");
    EXPECT_EQ(text(sat->attr_obj, "orbit"), "polar");
    ObjT_Attr *attr = nullptr;
    obj_attr_obtain_by_name(sat->attr_obj, "orbit", &attr);
    EXPECT_TRUE(attr->value.flags & ObjC_Value_Set);
    // An object without "orbit": the message, the orbit file stays written.
    NtT_Site *fixed = site(NtC_Site_Fixed_Node, "f");
    // The same query now names a fixed node, which has no "orbit". The conversion runs before the
    // attribute is set, so other.sa still leaves its orbit file behind.
    q.object = fixed->attr_obj;
    nt_stk_orbit_import_from_obj(&q);
    ok(stk("other.sa"));
    EXPECT_EQ(drv::messages().back(),
              (std::vector<std::string>{"Cannot set \"orbit\" attr because it does not exist"}));
    EXPECT_EQ(Kel_Tfile_Exists(23, "other"), 1);
}

/* The attribute table whose cell asked for the import shows the new orbit:
** its table is refreshed once the orbit is set, and its cell reads it. */
ObjT_Object *g_shown = nullptr;
// The static string keeps the returned pointer valid after the call; the next call overwrites it.
const char *orbit_cell(HuxT_Control *, int, int) {
    static std::string text;
    text = Hndl::text(g_shown, "orbit");
    return text.c_str();
}

TEST_F(Stk, TheAskingAttributeTableShowsTheNewOrbit) {
    NtT_Site *sat = site(NtC_Site_Sat_Node, "s");
    g_shown = sat->attr_obj;
    HuxT_Bbox r = {0, 0, 200, 100};
    HuxT_Dbox *attrs = Hux_Dbox_Create("(s) Attributes", &r, 0, nullptr);
    const int widths[1] = {100};
    HuxT_Control *table = Hux_Ctl_Table_Create("attrs", &r, 0, 0, 1, 1, widths, nullptr, orbit_cell,
                                               nullptr, nullptr, nullptr);
    ASSERT_EQ(Hux_Dbox_Ctl_Add(attrs, table), 1);
    ObjT_Attr_Query_State q = {};
    q.object = sat->attr_obj;
    q.control = table;
    ASSERT_NE(nt_stk_orbit_import_from_obj(&q), nullptr);
    // Counted once the dialog is open, so the difference is what OK alone causes: exactly one
    // refresh.
    int before = drv::control_refreshes(table);
    ok(stk("molniya.sa"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(drv::control_refreshes(table), before + 1);
    EXPECT_EQ(drv::cell_text(attrs, "attrs", 0, 0), "molniya");
    // The table goes before g_shown is cleared, so no cell can be read from a null object.
    Hux_Dbox_Destroy(attrs);
    g_shown = nullptr;
}

TEST_F(Stk, UnreadableStkFileWritesNothing) {
    nt_stk_orbit_import_from_menu();
    ok(stk("empty.sa", "no ephemeris here\n"));
    EXPECT_EQ(dialog(), nullptr); /* closed all the same */
    EXPECT_EQ(Kel_Tfile_Exists(23, "empty"), 0);
    EXPECT_EQ(Orb_Stk_Orbit_File_To_Telvo_Convert((dir + "/none.sa").c_str(), "none"), -1);
}

} // namespace
