// The library exports the entry points, the handlers and nothing of the
// editor skeleton nor of the editor's internals.
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

#include "nme_testkit.h"

// Reads the symbol names that libfenri.so exports and compares them with two lists: names that
// have to be there for callers outside the library, and internal ones that must stay hidden. A
// function that moves from one side to the other needs its list changed with it.
TEST(ProcessExports, EntryPointsAndHandlersOnly) {
    std::set<std::string> names = tk::exported_names("libfenri.so");
    // An empty set would let the checks for hidden names pass without testing anything, so the
    // test stops here.
    ASSERT_FALSE(names.empty());
    for (const char *n :
         {"pr_alloc_env", "pr_install_env", "pr_init_env", "pr_close", "pr_quit_check",
          "pr_model_open", "pr_model_disk_store", "pr_cover_copy", "pr_state_create",
          "pr_transition_create", "pr_select_obj", "pr_dbl_left", "pr_hb_open",
          "pr_attrs_open", "prsp_hndl_trans_delete", "prsp_hndl_trans_redefine",
          "pr_new_name_obj", "pr_coord_trans_loc_to_hux", "pr_code_file", "pr_bim_code_gen",
          "pr_ref_list_open", "pr_list_code", "pr_print_rep", "pr_print_gr",
          "pr_stat_dbox_local", "pr_stat_dbox_global", "pr_dbox_attrib_hints",
          "pr_verify_elements_register"})
        EXPECT_TRUE(names.count(n)) << n;
    // A search backwards from position 0 can match at the start alone, so a result of 0 means that
    // the name begins with eds_.
    for (const std::string &n : names) EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
    for (const char *n : {"PrI_Env_State_Ptr", "PrI_Clipboard", "pr_state_locate",
                          "pr_clipboard_draw", "pr_tl_area_save", "pr_state_find",
                          "pr_code_comp_err_goto", "pr_stat_dbox_local_ok",
                          "pr_verify_left", "pr_verify_model_dump"})
        EXPECT_FALSE(names.count(n)) << n;
}
