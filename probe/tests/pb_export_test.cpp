// The library exports its entry points only: nothing of the editor
// skeleton nor of the editor's internals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

// Reads the names the shared library exports and checks them from three sides: a list of entry
// points has to be there, two prefixes may not begin any name, and some internal functions have to
// be absent. An empty set fails at once, because both absence checks would pass on it without
// proving anything.
TEST(ProbeExports, EntryPointsOnly) {
    std::set<std::string> names = tk::exported_names("libjostu.so");
    ASSERT_FALSE(names.empty());
    for (const char *n :
         {"pb_alloc_env", "pb_standard_install_env", "pb_report_install_env", "pb_sla_install_env",
          "pb_init_env", "pb_init_env_no_update", "pb_close", "pb_model_disk_store",
          "pb_model_read_import", "pb_set_network_by_name", "pb_set_network_by_ref", "pb_netup",
          "pb_model_draw", "pb_redraw", "pb_cover_zoom", "pb_unzoom", "pb_quit_check",
          "pb_cover_save_as", "pb_verify_elements_register", "pb_probe_node_create",
          "pb_statanim_probe_create", "pb_cpl_select", "pb_probe_position_set", "pb_select",
          "pb_dbl_left", "pb_obj_edit", "pb_cover_paste", "pb_print_rep", "pb_bim_code_gen",
          "pb_comments"})
        EXPECT_TRUE(names.count(n)) << n;
    for (const std::string &n : names) {
        // With a start position of 0, rfind can match only at the beginning, so "eds_x" gives 0
        // and fails while "pb_eds_x" passes.
        EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
        EXPECT_NE(n.rfind("PbI_", 0), 0u) << n;
    }
    for (const char *n : {"pb_install_env_core", "pb_panel_scroll_aux", "pb_map_zoom_box",
                          "pb_net_box_calc", "pb_network_annot_trans_to_hux", "pb_verify_left",
                          "pb_probe_find", "pb_probe_locate", "pb_attr_update",
                          "pb_obj_paste_complete"})
        EXPECT_FALSE(names.count(n)) << n;
}
