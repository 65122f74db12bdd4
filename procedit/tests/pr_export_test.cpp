// The library exports the entry points, the handlers and nothing of the
// editor skeleton nor of the editor's internals.
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

TEST(ProcessExports, EntryPointsAndHandlersOnly) {
    std::string cmd = "nm -D --defined-only " + std::string(NME_BINARY_DIR) + "/lib/libfenri.so";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        char addr[64], kind[8], name[400];
        if (sscanf(line, "%63s %7s %399s", addr, kind, name) == 3) names.insert(name);
    }
    pclose(p);
    for (const char *n :
         {"pr_alloc_env", "pr_install_env", "pr_init_env", "pr_close", "pr_quit_check",
          "pr_model_open", "pr_model_disk_store", "pr_cover_copy", "pr_state_create",
          "pr_transition_create", "pr_select_obj", "pr_dbl_left", "pr_hb_open",
          "pr_attrs_open", "prsp_hndl_trans_delete", "prsp_hndl_trans_redefine",
          "pr_new_name_obj", "pr_coord_trans_loc_to_hux"})
        EXPECT_TRUE(names.count(n)) << n;
    for (const std::string &n : names) EXPECT_NE(n.rfind("eds_", 0), 0u) << n;
    for (const char *n : {"PrI_Env_State_Ptr", "PrI_Clipboard", "pr_state_locate",
                          "pr_clipboard_draw", "pr_tl_area_save", "pr_state_find"})
        EXPECT_FALSE(names.count(n)) << n;
}
