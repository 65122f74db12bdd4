/*
** The basic library stand-in: which lines the data-file reader gives, and
** how texts split into fields.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "zib.h"

namespace {

// Consumes the list: the texts are copied out before the free, because the pointers from
// zib_list_access belong to the list. A null list comes out as an empty vector.
std::vector<std::string> texts(ZibT_List *list) {
    std::vector<std::string> out;
    for (int i = 0; i < zib_list_size(list); i++)
        out.push_back(static_cast<const char *>(zib_list_access(list, i)));
    zib_list_free(list);
    return out;
}

/* Writes the content as a file of a private folder, removed with it. */
std::string temp_file(const tk::Temp_Dir &dir, const std::string &content) {
    // Each call in the same folder overwrites the same file. The temporary stream closes at the
    // end of its statement, so the content is on file before the path is returned, and binary mode
    // keeps "\r" and "\n" as given.
    std::string path = dir.file("data.txt");
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(ZibGdfRead, GivesDataLinesAndPassesOverCommentsAndEmptyLines) {
    tk::Temp_Dir dir("zib");
    struct Case {
        const char *content;
        std::vector<std::string> lines;
    } cases[] = {
        {"#subnet\tnode\taliases\nworld\tr1\ta\n", {"world\tr1\ta"}},
        {"a\n\nb\n", {"a", "b"}},
        {"a\r\nb\r\r\n", {"a", "b"}},
        {"last line without end", {"last line without end"}},
        {"  # not a comment: the # is not first\n", {"  # not a comment: the # is not first"}},
        {"", {}},
        {"#only\n#comments\n", {}},
    };
    for (const Case &c : cases) {
        ZibT_List *list = zib_gdf_read(temp_file(dir, c.content).c_str());
        // Null has to be caught here, since texts() would turn it into an empty vector and the
        // rows that expect no lines would pass.
        ASSERT_NE(list, nullptr) << c.content;
        EXPECT_EQ(texts(list), c.lines) << c.content;
    }
}

TEST(ZibGdfRead, MissingFileGivesNull) {
    tk::Temp_Dir dir("zib");
    EXPECT_EQ(zib_gdf_read(dir.file("no_such_file").c_str()), nullptr);
    // A null path is refused like a missing file, with a null result and not an empty list.
    EXPECT_EQ(zib_gdf_read(nullptr), nullptr);
}

TEST(ZibStrDecomp, SplitsAtEverySeparatorKeepingEmptyFields) {
    // The ",;" row shows that each character separates by itself, not the pair as one string; the
    // null row shows that the tab then stays in the text.
    struct Case {
        const char *text;
        const char *seps;
        std::vector<std::string> fields;
    } cases[] = {
        {"a\tb\tc", "\t", {"a", "b", "c"}},
        {"a\t\tb", "\t", {"a", "", "b"}},
        {"a\t", "\t", {"a", ""}},
        {"", "\t", {""}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {"a\tb", nullptr, {"a\tb"}},
    };
    for (const Case &c : cases) EXPECT_EQ(texts(zib_str_decomp(c.text, c.seps)), c.fields) << c.text;
}

TEST(ZibList, AccessOutOfRangeAndNullList) {
    // The list holds the single text "a", so position 0 is its only valid one and 1 is the first
    // past the end.
    ZibT_List *list = zib_str_decomp("a", "\t");
    EXPECT_EQ(zib_list_access(list, 1), nullptr);
    EXPECT_EQ(zib_list_access(list, -1), nullptr);
    zib_list_free(list);
    EXPECT_EQ(zib_list_size(nullptr), 0);
    zib_list_free(nullptr);
}

} // namespace
