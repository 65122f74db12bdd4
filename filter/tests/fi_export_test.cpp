// The library exports the execution interface and the editor's entry
// points that the host binds by name, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

// Lists the functions that the built library exports and compares their names with a fixed set.
// The output of nm is read through a pipe line by line, function symbols are collected into a set,
// the toolchain's own are taken out and the rest must equal the wanted names.
TEST(FiExports, TheExecutionInterfaceAndTheEntryPointsOnly) {
    // The -D option reads the dynamic symbols, which are those a host can bind, and --defined-only
    // leaves out what the library imports. If nm fails, its output is empty and the comparison at
    // the end fails.
    std::string cmd =
        "nm -D --defined-only " + std::string(NME_BINARY_DIR) + "/lib/libgilda.so 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> functions;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        char addr[64], type[8], name[512];
        // A line such as "0000000000001139 T fi_env_init" splits into three fields; T marks a
        // global function in the code section, so data and weak symbols are passed over. The
        // widths are one below the array sizes to leave room for the closing zero.
        if (std::sscanf(line, "%63s %7s %511s", addr, type, name) == 3 && type[0] == 'T')
            functions.insert(name);
    }
    pclose(p);
    std::set<std::string> wanted = {"Fi_Exec_Open", "Fi_Exec_Inputs_Query", "Fi_Exec_Params_Query",
                                    "Fi_Execute", "Fi_Exec_Close",
                                    /* the window and its files */
                                    "fi_env_alloc", "fi_env_install", "fi_env_init", "fi_env_close",
                                    "fi_env_unsave", "fi_model_open", "fi_env_read", "fi_cover_new",
                                    "fi_cover_open", "fi_cover_load", "fi_cover_save",
                                    "fi_shortcut_cover_save", "fi_cover_save_as", "fi_env_write",
                                    "fi_model_unlock", "fi_model_disk_store", "fi_env_backup",
                                    "fi_quit_check", "fi_env_quit", "fi_env_clear",
                                    "fi_env_lock_unlock", "fi_env_comments_view", "fi_env_compile",
                                    "fi_env_redraw", "fi_cover_print", "fi_env_gfx_print",
                                    "fi_env_rep_print",
                                    /* the canvas and the clipboard */
                                    "fi_env_elem_create", "fi_env_conn_create", "fi_env_obj_select",
                                    "fi_env_obj_edit", "fi_env_dbl_left", "fi_cover_cut",
                                    "fi_cover_copy", "fi_cover_paste", "fi_cb_selected_cut",
                                    "fi_cb_selected_copy", "fi_cb_paste",
                                    /* the attribute handlers */
                                    "fisp_hndl_elem_name_test", "fisp_hndl_elem_name_preins",
                                    "fisp_hndl_elem_name_postins", "fisp_hndl_fimodel_preins",
                                    "fisp_hndl_fimodel_postins", "fisp_hndl_icon_preins",
                                    "fisp_hndl_icon_postins", "fisp_hndl_conn_dest_preins",
                                    "fisp_hndl_conn_dest_postins", "fisp_hndl_conn_dest_enum",
                                    "fisp_hndl_conn_color_set", "fisp_hndl_conn_align",
                                    "fisp_hndl_conn_redef",
                                    /* the verification kinds */
                                    "fi_verify_elements_register"};
    std::set<std::string> ours;
    // The toolchain adds _init and _fini to a shared library. Searching with rfind from position 0
    // tests for a prefix.
    for (const std::string &f : functions)
        if (f.rfind("_init", 0) != 0 && f.rfind("_fini", 0) != 0) ours.insert(f);
    // Equality works both ways: a lost entry point fails, and so does a new export until it is
    // listed above.
    EXPECT_EQ(ours, wanted);
}
