/*
** Tests of the two topology import libraries as the import loads them:
** from the system's program directory through the OS layer, exporting the
** five entry points, each serving its own platform's source files, a
** conversion recording its fourteen arguments and giving a model, and the
** state reset forgetting the files read.
*/
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "nme_testkit.h"
#include "varlu_int.h"

namespace {

/* The five entry points and the recorder of one loaded library. */
struct Library {
    void *handle = nullptr;
    VlimportT_Convert_Proc convert = nullptr;
    VlimportT_Submap_Name_Tree_Proc tree = nullptr;
    VlimportT_Convert_State_Reset_Proc reset = nullptr;
    VlimportT_Tree_Element_Create_Proc create = nullptr;
    VlimportT_Tree_Element_Destroy_Proc destroy = nullptr;
    VlimportT_Convert_Args_Get_Proc args = nullptr;

    // Each symbol is looked up by its plain C name in this library's own handle. The casts only
    // tell the compiler what to call: nothing compares the proc types with the functions found, so
    // a change to an entry point's signature has to be made in its VlimportT type too.
    explicit Library(const char *file) {
        std::string path = std::string(Kel_Sys_Bin_Dir_Get()) + "/" + file;
        handle = Kel_Dl_Shobj_Load(path.c_str());
        // A failed load leaves the six pointers null, so bound() is false and a test stops at its
        // ASSERT_TRUE instead of calling through a null pointer.
        if (!handle) return;
        convert = reinterpret_cast<VlimportT_Convert_Proc>(Kel_Dl_Sym_Get(handle, "Vlimport_Convert"));
        tree = reinterpret_cast<VlimportT_Submap_Name_Tree_Proc>(
            Kel_Dl_Sym_Get(handle, "Vlimport_Submap_Name_Tree"));
        reset = reinterpret_cast<VlimportT_Convert_State_Reset_Proc>(
            Kel_Dl_Sym_Get(handle, "Vlimport_Convert_State_Reset"));
        create = reinterpret_cast<VlimportT_Tree_Element_Create_Proc>(
            Kel_Dl_Sym_Get(handle, "Vlimport_Tree_Element_Create"));
        destroy = reinterpret_cast<VlimportT_Tree_Element_Destroy_Proc>(
            Kel_Dl_Sym_Get(handle, "Vlimport_Tree_Element_Destroy"));
        args = reinterpret_cast<VlimportT_Convert_Args_Get_Proc>(
            Kel_Dl_Sym_Get(handle, "VlimportX_Convert_Args_Get"));
    }
    // The function pointers must not be used after this. Locals go in reverse order, so a model
    // declared after its Library is deleted while the library is still loaded; keep that order in
    // new tests.
    ~Library() {
        if (handle) Kel_Dl_Shobj_Unload(handle);
    }
    bool bound() const { return convert && tree && reset && create && destroy && args; }
};

// "%s" is a plain marker that source_of() replaces, not a printf format. The submap lan holds two
// devices and one link, which is where the three entities expected of its model come from. A
// submap has to stand before the records that name it, so the lines cannot be reordered freely.
const std::string kSource = "topology source 1\nplatform %s\n"
                            "submap root - Root subnet 0 0\n"
                            "submap lan root LAN subnet 10 10\n"
                            "device a lan fixed a router 1 1\n"
                            "device b lan fixed b router 2 2\n"
                            "link ab lan duplex a-b a b\n";

std::string source_of(const char *platform) {
    std::string s = kSource;
    // The 2 is the length of the marker. Were the marker missing, find() would give npos and
    // replace() would throw std::out_of_range.
    s.replace(s.find("%s"), 2, platform);
    return s;
}

class VarluLoad : public ::testing::Test {
protected:
    tk::Temp_Dir dir_{"varlu_load"};
    void SetUp() override {
        // Refusals are expected here, so their prints are not echoed. Clearing the list lets a
        // test count only the errors it caused itself.
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        ASSERT_EQ(Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, dir_.c_str()), 1);
        // One file for each platform, so that a test can also ask a library for a file that exists
        // but belongs to the other one.
        ASSERT_TRUE(tk::file_put(dir_.file("qxv1.topo"), source_of("varqx")));
        ASSERT_TRUE(tk::file_put(dir_.file("nv1.topo"), source_of("pelso")));
    }
    void TearDown() override {
        // The preference and the echo outlive the fixture object, so both are put back for the
        // tests that run later in the same process.
        Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, "");
        KelX_Error_Echo_Set(1);
    }
};

} // namespace

TEST(VarluExports, EachLibraryExportsTheFiveEntryPointsAndItsRecorder) {
    const std::set<std::string> want = {"Vlimport_Convert", "Vlimport_Submap_Name_Tree",
                                        "Vlimport_Convert_State_Reset",
                                        "Vlimport_Tree_Element_Create",
                                        "Vlimport_Tree_Element_Destroy",
                                        "VlimportX_Convert_Args_Get"};
    // These paths are relative: the test has to run from a directory that lies beside bin.
    for (const char *lib : {"../bin/libvarlu.so", "../bin/libpelso.so"}) {
        std::set<std::string> c_names;
        // Mangled C++ names ("_Z...") and other names with a leading underscore, such as _init,
        // are left out. What remains is compared as a whole set, so an extra C export fails the
        // test just as a lost one does.
        for (const std::string &n : tk::exported_names(lib))
            if (n.rfind("_Z", 0) != 0 && n.rfind("_", 0) != 0) c_names.insert(n);
        EXPECT_EQ(c_names, want) << lib;
    }
}

TEST_F(VarluLoad, EachLibraryServesItsOwnPlatformsServers) {
    // Both libraries are loaded at once although they export the same names. Each has to go on
    // answering for its own platform, which would fail if one library's calls ended up in the
    // other.
    Library varlu("libvarlu.so"), pelso("libpelso.so");
    ASSERT_TRUE(varlu.bound());
    ASSERT_TRUE(pelso.bound());
    VlimportT_Tree_Element *root = varlu.tree("qxv1");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->name, "Root");
    // The one child is LAN; the devices and the link in it are no tree elements.
    EXPECT_EQ(root->children->count, 1);
    varlu.destroy(root);
    root = pelso.tree("nv1");
    ASSERT_NE(root, nullptr);
    pelso.destroy(root);

    /* No file: not responding, quietly.  The other platform's file: refused
    ** with the reason. */
    EXPECT_EQ(varlu.tree("absent"), nullptr);
    // This has to stand before the next call, whose refusal does print an error.
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_EQ(varlu.tree("nv1"), nullptr);
    EXPECT_NE(tk::errors_text().find("it is a source of the platform pelso, not varqx"),
              std::string::npos)
        << tk::errors_text();
    EXPECT_EQ(pelso.tree("qxv1"), nullptr);
    /* A server name that would reach outside the folder: refused. */
    ASSERT_TRUE(tk::file_put(dir_.file("../outside.topo"), source_of("varqx")));
    // The file was written just above and is valid for this platform, so a null here comes from
    // the refused name and not from a missing file.
    EXPECT_EQ(varlu.tree("../outside"), nullptr);
    // The file lies beside the test's folder, not in it, so it is removed by hand.
    remove(dir_.file("../outside.topo").c_str());
}

TEST_F(VarluLoad, AConversionRecordsItsFourteenArgumentsAndGivesTheSubmapsModel) {
    Library varlu("libvarlu.so");
    ASSERT_TRUE(varlu.bound());
    // The counters are compared with their earlier values, so the test does not rely on a library
    // that starts at zero.
    int resets = varlu.args()->resets;
    varlu.reset();
    EXPECT_EQ(varlu.args()->resets, resets + 1);
    int calls = varlu.args()->calls;
    // The last five values are icons 0, an argument of 1, level 2, repair 1, then 8 and 16, so
    // most swaps between neighbours would show in the record. Level 2 does not fold lan into one
    // node here, because lan is the converted submap itself: its two devices and link ab remain.
    std::unique_ptr<Gaw_Model> m(
        varlu.convert("qxv1", "", "lan", "LAN", 1, 1, "", 1, 0, 1, 2, 1, 8, 16));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->num_entities(), 3); /* two nodes and their link */
    EXPECT_EQ(m->find_entity("ab")->get_kind_code(), GawC_Duplex_Link);
    const VlimportT_Convert_Args *a = varlu.args();
    EXPECT_EQ(a->calls, calls + 1);
    EXPECT_STREQ(a->server, "qxv1");
    EXPECT_STREQ(a->parent_path, "");
    EXPECT_STREQ(a->submap_id, "lan");
    EXPECT_STREQ(a->submap_name, "LAN");
    EXPECT_EQ(a->arg5, 1);
    EXPECT_EQ(a->arg6, 1);
    EXPECT_STREQ(a->arg7, "");
    EXPECT_EQ(a->arg8, 1);
    EXPECT_EQ(a->icons_flag, 0);
    EXPECT_EQ(a->arg10, 1);
    EXPECT_EQ(a->agg_level, 2);
    EXPECT_EQ(a->repair_flag, 1);
    EXPECT_EQ(a->max_per_hub, 8);
    EXPECT_EQ(a->max_per_switch, 16);

    /* Null texts are recorded as "", and an unknown submap or server gives
    ** no model. */
    EXPECT_EQ(varlu.convert("qxv1", nullptr, nullptr, "nowhere", 1, 1, nullptr, 1, 1, 1, 0, 0, 0, 0),
              nullptr);
    // The conversion above gave no model, yet its arguments were recorded: the record does not
    // depend on success.
    EXPECT_STREQ(varlu.args()->parent_path, "");
    EXPECT_STREQ(varlu.args()->arg7, "");
    EXPECT_EQ(varlu.convert("absent", "", "lan", "LAN", 1, 1, "", 1, 1, 1, 0, 0, 0, 0), nullptr);
}

TEST_F(VarluLoad, TheFilesReadAreKeptUntilTheStateIsReset) {
    Library varlu("libvarlu.so");
    ASSERT_TRUE(varlu.bound());
    // Starts from an empty state, so that the next conversion has to read the file from disk.
    varlu.reset();
    std::unique_ptr<Gaw_Model> before(varlu.convert("qxv1", "", "lan", "LAN", 1, 1, "", 1, 1, 1, 0, 0, 0, 0));
    ASSERT_NE(before, nullptr);
    // The file on disk now has one device more. Until the reset, conversions must still answer
    // from the copy read before.
    ASSERT_TRUE(tk::file_put(dir_.file("qxv1.topo"), source_of("varqx") +
                                                         "device c lan fixed c router 3 3\n"));
    std::unique_ptr<Gaw_Model> kept(varlu.convert("qxv1", "", "lan", "LAN", 1, 1, "", 1, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(kept->num_entities(), before->num_entities());
    varlu.reset();
    std::unique_ptr<Gaw_Model> fresh(varlu.convert("qxv1", "", "lan", "LAN", 1, 1, "", 1, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(fresh->num_entities(), before->num_entities() + 1);
    /* Asking for the tree reads the file again too. */
    ASSERT_TRUE(tk::file_put(dir_.file("qxv1.topo"), "not a source"));
    // The tree call drops the copy kept so far and meets a text that is refused. The conversion
    // after it must fail too: the old, good copy is not brought back.
    EXPECT_EQ(varlu.tree("qxv1"), nullptr);
    EXPECT_EQ(varlu.convert("qxv1", "", "lan", "LAN", 1, 1, "", 1, 1, 1, 0, 0, 0, 0), nullptr);
}

TEST_F(VarluLoad, TheTreeElementsTheCallerMakesAreDestroyedWithTheirSubtree) {
    Library varlu("libvarlu.so");
    ASSERT_TRUE(varlu.bound());
    VlimportT_Tree_Element *none = varlu.create();
    ASSERT_NE(none, nullptr);
    // A new element has an empty text and an empty child list rather than nulls, so a caller can
    // append to it at once.
    EXPECT_STREQ(none->name, "");
    EXPECT_EQ(none->children->count, 0);
    ASSERT_EQ(Kel_Str_Dyn_Replace(&none->name, "NONE"), 1);
    ASSERT_EQ(Kel_Str_Dyn_Replace(&none->icon_name, "subnet"), 1);
    Kel_Ll_Append_Tail(none->children, varlu.create());
    varlu.destroy(none); /* LeakSanitizer checks the child went too */
    // Null is accepted, so a caller need not test for it first.
    varlu.destroy(nullptr);
}
