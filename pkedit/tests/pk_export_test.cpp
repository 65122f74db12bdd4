// The library exports its entry points and the attribute handlers only:
// nothing of the editor skeleton nor of the editor's internals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(PacketExports, EntryPointsAndHandlersOnly) {
    std::set<std::string> names = tk::exported_names("libnadro.so");
    for (const char *n : {"pk_alloc_env", "pk_install_env", "pk_init_env", "pk_close",
                          "pk_model_open", "pk_quit", "pk_quit_check", "pk_cover_paste",
                          "pk_model_disk_store", "pk_model_redraw", "pk_obj_select",
                          "pk_bim_code_button", "pksp_hndl_fillpat_test",
                          "pksp_hndl_fd_conv_order_enum", "pksp_hndl_edit_fd_conv_stage"})
        EXPECT_TRUE(names.count(n)) << n;
    int handlers = 0;
    for (const std::string &n : names) {
        // Searching backwards from position 0 can match at index 0 only, so these are prefix
        // tests: a name with "eds_" further in would pass.
        EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
        EXPECT_NE(n.rfind("pk_objbase_", 0), 0u) << n;
        if (n.rfind("pksp_hndl_", 0) == 0) handlers++;
    }
    // A handler added to or dropped from the exports changes this total, even one that the list
    // above does not name.
    EXPECT_EQ(handlers, 19);
    // pksp_hndl_edit_conv_core has the handlers' prefix but must stay internal.
    for (const char *n : {"PkI_Model_Ptr", "PkI_Clipboard", "pk_field_locate", "pk_pos_snap",
                          "pksp_hndl_edit_conv_core", "bim_pkf_model_to_db"})
        EXPECT_FALSE(names.count(n)) << n;
}
