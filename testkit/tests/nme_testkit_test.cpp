// Tests of the test kit's base: temporary directories are new, distinct
// and removed with everything in them; text lists read line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "nme_testkit.h"

namespace fs = std::filesystem;

TEST(TempDir, EachIsNewDistinctAndRemovedWithItsContents) {
    std::string kept;
    {
        // The same tag twice: the paths must differ even so.
        tk::Temp_Dir a("nme_testkit"), b("nme_testkit");
        EXPECT_NE(a.path(), b.path());
        ASSERT_TRUE(fs::is_directory(a.path()));
        ASSERT_TRUE(fs::is_directory(b.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        EXPECT_EQ(fs::path(a.path()).parent_path(), fs::temp_directory_path());
        // Two levels deep, so that removal has to be recursive; file_put then finds its directory
        // in place.
        fs::create_directories(a.file("sub/deeper"));
        ASSERT_TRUE(tk::file_put(a.file("sub/deeper/f.txt"), "text\n"));
        EXPECT_EQ(tk::file_text(a.file("sub/deeper/f.txt")), "text\n");
        // Copied out because a, and its directory, end with this block.
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
    // file_text gives "" for a missing file as well, so the exists check above is the one that
    // proves removal.
    EXPECT_EQ(tk::file_text(kept + "/sub/deeper/f.txt"), "");
}

TEST(TestKit, LinesOfATextListAndOfNone) {
    EXPECT_TRUE(tk::lines(nullptr).empty());
    KelT_Textlist *tl = Kel_Textlist_Create();
    Kel_Textlist_Append(tl, "one");
    // An empty line must come back as an entry of its own, not be dropped.
    Kel_Textlist_Append(tl, "");
    EXPECT_EQ(tk::lines(tl), (std::vector<std::string>{"one", ""}));
    Kel_Textlist_Destroy(tl);
}
