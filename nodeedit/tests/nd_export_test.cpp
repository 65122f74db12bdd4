// The library exports the entry points and NdI_Model_Ptr only: nothing of
// the editor skeleton nor of the editor's internals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

// Works on the symbol names of the built libkobel.so, so a change in linkage shows up here. Names
// are checked in three ways: entry points that must be present, prefixes that must not occur, and
// single internals that must be absent. An exported name that none of these covers passes
// unreported.
TEST(NodeExports, EntryPointsOnly) {
    std::set<std::string> names = tk::exported_names("libkobel.so");
    for (const char *n :
         {"nd_alloc_env", "nd_install_env", "nd_init_env", "nd_close", "nd_model_unsave",
          "nd_redraw", "NdI_Model_Ptr", "nd_create_esys", "nd_module_find", "nd_stream_create",
          "nd_model_disk_store", "nd_coord_trans_loc_to_hux", "nd_id_get", "nd_quit_check",
          "nd_cover_copy", "nd_selected_cut", "nd_cover_paste", "nd_select_obj", "nd_dbl_left",
          "nd_edit_obj", "ndsp_hndl_name_test", "ndsp_hndl_strm_present", "ndsp_hndl_prio_test",
          "ndsp_hndl_rarxcc_post_insert", "ndsp_hndl_conn_delete", "ndsp_hndl_conn_redefine",
          "nd_stat_dbox", "ndsp_hndl_stat_query", "ndsp_hndl_stat_query_ok", "nd_attrs_open",
          "nd_edit_mdl_attrs_ok", "nd_print_rep", "nd_cover_print", "nd_print_gr", "nd_bim_code_gen",
          "nd_verify_elements_register", "Nd_Verify_Model_Dump", "Nd_Dbox_Pal_Selfdesc_Open",
          "nd_dbox_selfdesc_open", "nd_dbox_pal_selfdesc_update", "nd_dbox_attrib_hints"})
        EXPECT_TRUE(names.count(n)) << n;
    // With position 0, rfind compares at the start of the name alone and returns 0 just when the
    // prefix is there, so "nd_index_conn_update" would be reported.
    for (const std::string &n : names) {
        EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
        EXPECT_NE(n.rfind("nd_index_", 0), 0u) << n;
    }
    // Most of these share the nd_ or ndsp_ prefix with real entry points, so a prefix check could
    // not tell them apart and they are listed singly.
    for (const char *n : {"nd_init_env_no_update", "NdI_Env_State_Ptr", "nd_module_locate",
                          "NdI_Current_Conn_Ptr", "nd_connection_create_path",
                          "NdI_Clipboard", "nd_clipboard_draw", "nd_select_area",
                          "ndsp_subcount_post_insert", "ndsp_conn_redefine_complete",
                          "nd_selfdesc_portgroup_name_expand", "nd_dbox_selfdesc_ok",
                          "eds_intf_keyword_convert", "nd_intf_attr_defs"})
        EXPECT_FALSE(names.count(n)) << n;
}
