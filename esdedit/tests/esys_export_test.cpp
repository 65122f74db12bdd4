// The library exports its entry points, the handlers and EsdI_Model_Ptr
// only: nothing of the editor skeleton nor of the editor's internals.
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

#include "nme_testkit.h"

// Compares the symbols exported by the built library with what hosts may use: the listed entry
// points must be present, the listed internals absent, and the attribute handlers exactly as many
// as expected.
TEST(EsysExports, EntryPointsAndHandlersOnly) {
    std::set<std::string> names = tk::exported_names("liblumic.so");
    ASSERT_FALSE(names.empty());
    for (const char *n :
         {"esys_alloc_env", "esys_install_env", "esys_init_env", "esys_close", "esys_model_open",
          "esys_model_disk_store", "esys_cover_paste", "esys_quit_check", "esys_print_rep",
          "esys_in_port_create", "esys_select_obj", "esys_dbl_left", "esys_middle_click",
          "esys_dbox_attrib_hints", "EsdI_Model_Ptr", "esdsp_hndl_name_test",
          "esdsp_hndl_esd_color_set", "esdsp_hndl_esd_xyport_post_insert"})
        EXPECT_TRUE(names.count(n)) << n;
    int handlers = 0;
    for (const std::string &n : names) {
        // rfind with position 0 matches only at the start of a name, so "eds_" further inside a
        // name is allowed.
        EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
        if (n.rfind("esdsp_hndl_", 0) == 0) handlers++;
    }
    // An exact count, so adding or removing an exported handler means changing this number too.
    EXPECT_EQ(handlers, 18);
    // Some of these are used directly by the other tests, yet they must stay hidden from users of
    // the library.
    for (const char *n : {"EsdI_Env_State_Ptr", "EsdI_Clipboard", "esys_port_locate",
                          "esys_port_new_name", "esys_selected_move", "esys_source_view"})
        EXPECT_FALSE(names.count(n)) << n;
}
