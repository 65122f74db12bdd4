/*
** The library exports the published operations and the handlers only.
*/
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

// The library is loaded at run time and asked for names, so the test sees what it exports and not
// what the test program links.
TEST(AnnotExports, PublishedNamesOnly) {
    std::string path = std::string(NME_BINARY_DIR) + "/lib/libostiv.so";
    void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char *name :
         {"Annot_Obj_Find", "Annot_Obj_Create_Rect", "Annot_Clipboard_Copy", "Annot_Palette_Open",
          "annot_obj_new_name", "annotsp_hndl_text_height_postins", "annotsp_hndl_line_redef"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // Other tests call some of these directly, such as annot_expand_tabs, yet a lookup through the
    // library's handle must not find them.
    for (const char *name :
         {"Annot_Hide_Flag_Get", "Annot_Obj_Selected_State_Get", "annot_expand_tabs",
          "annot_action_cancel", "AnnotI_Obj_Handlers", "annot_object_name_exists"})
        EXPECT_EQ(dlsym(lib, name), nullptr) << name;
    dlclose(lib);
}
