/*
** Shared objects loaded at run time: a library found by path, its entry
** points by name, the loads counted and given back, and the failures
** reported without reaching the loader with what it never handed out.
*/
#include <gtest/gtest.h>

#include <string>

#include "kel.h"
#include "nme_testkit.h"

namespace {

const std::string kLib = std::string(NME_BINARY_DIR) + "/lib/libkel.so";

class KelDl : public ::testing::Test {
protected:
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
    }
    void TearDown() override { KelX_Error_Echo_Set(1); }
};

} // namespace

TEST_F(KelDl, ALibraryIsFoundByPathAndItsEntryPointsByName) {
    void *h = Kel_Dl_Shobj_Load(kLib.c_str());
    ASSERT_NE(h, nullptr) << tk::errors_text();
    auto beep = reinterpret_cast<void (*)(void)>(Kel_Dl_Sym_Get(h, "Kel_Beep"));
    EXPECT_EQ(reinterpret_cast<void *>(beep), reinterpret_cast<void *>(&Kel_Beep));
    /* A name it lacks: null, and no print (the caller says what it missed). */
    EXPECT_EQ(Kel_Dl_Sym_Get(h, "Kel_No_Such_Entry"), nullptr);
    EXPECT_EQ(Kel_Dl_Sym_Get(h, ""), nullptr);
    EXPECT_EQ(Kel_Dl_Sym_Get(h, nullptr), nullptr);
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_EQ(Kel_Dl_Shobj_Unload(h), 1);
}

TEST_F(KelDl, LoadsAreCountedAndEachIsGivenBackOnce) {
    void *a = Kel_Dl_Shobj_Load(kLib.c_str());
    void *b = Kel_Dl_Shobj_Load(kLib.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b); /* one library, loaded twice */
    EXPECT_EQ(Kel_Dl_Shobj_Unload(a), 1);
    EXPECT_NE(Kel_Dl_Sym_Get(b, "Kel_Beep"), nullptr); /* the second load holds it */
    EXPECT_EQ(Kel_Dl_Shobj_Unload(b), 1);
    EXPECT_EQ(KelX_Error_Count(), 0);
    /* Given back more often than loaded: refused before the loader sees it. */
    EXPECT_EQ(Kel_Dl_Shobj_Unload(a), -1);
    EXPECT_EQ(Kel_Dl_Sym_Get(a, "Kel_Beep"), nullptr);
    EXPECT_EQ(KelX_Error_Count(), 1);
    int local = 0;
    EXPECT_EQ(Kel_Dl_Shobj_Unload(&local), -1);
    EXPECT_EQ(Kel_Dl_Shobj_Unload(nullptr), -1);
}

TEST_F(KelDl, AFileThatIsNoLibraryIsRefusedWithItsPath) {
    tk::Temp_Dir dir("kel_dl");
    std::string fake = dir.file("libfake.so");
    ASSERT_TRUE(tk::file_put(fake, "not a shared object"));
    for (const std::string &path : {fake, dir.file("libabsent.so")}) {
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_Dl_Shobj_Load(path.c_str()), nullptr);
        EXPECT_NE(tk::errors_text().find(path), std::string::npos) << tk::errors_text();
    }
    EXPECT_EQ(Kel_Dl_Shobj_Load(""), nullptr);
    EXPECT_EQ(Kel_Dl_Shobj_Load(nullptr), nullptr);
}
