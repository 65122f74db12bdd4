/*
** Tests of the text lists: ownership of lines, the insert and find
** operations, block append, transfer and the word wrap.
*/
#include "nme_testkit.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The caller owns the list and must destroy it.
KelT_Textlist *make(const Lines &lines) {
    KelT_Textlist *tl = Kel_Textlist_Create();
    for (const std::string &l : lines) Kel_Textlist_Append(tl, l.c_str());
    return tl;
}

// The buffer is overwritten after the append, and the list must still show "alpha", which proves
// it holds its own copy.
TEST(KelTextlist, OwnsCopiesOfItsLines) {
    char buf[16];
    std::strcpy(buf, "alpha");
    KelT_Textlist *tl = Kel_Textlist_Create();
    ASSERT_EQ(Kel_Textlist_Append(tl, buf), 1);
    std::strcpy(buf, "beta");
    EXPECT_STREQ(Kel_Textlist_Line_Get(tl, 0), "alpha");
    // Reading one past the last line gives null, so a caller can walk the list until null.
    EXPECT_EQ(Kel_Textlist_Line_Get(tl, 1), nullptr);
    EXPECT_EQ(Kel_Textlist_Append(tl, nullptr), 1); /* null is "" */
    EXPECT_STREQ(Kel_Textlist_Line_Get(tl, 1), "");
    // This frees the lines but not the list, which takes new lines again. Kel_Textlist_Destroy
    // ends the list itself.
    Kel_Textlist_Lines_Dealloc(tl);
    EXPECT_EQ(Kel_Textlist_Count(tl), 0);
    EXPECT_EQ(Kel_Textlist_Append(tl, "again"), 1);
    Kel_Textlist_Destroy(tl);
}

TEST(KelTextlist, InsertFindAndDelete) {
    KelT_Textlist *tl = make({"b", "d"});
    EXPECT_EQ(Kel_Textlist_Insert_Head(tl, "a"), 1);
    // Positions count from zero and the new line goes before the one there: "c" at 2 lands in
    // front of "d". A position far past the end is refused and changes nothing.
    EXPECT_EQ(Kel_Textlist_Insert_Position(tl, "c", 2), 1);
    EXPECT_EQ(Kel_Textlist_Insert_Position(tl, "x", 9), -1);
    EXPECT_EQ(tk::lines(tl), (Lines{"a", "b", "c", "d"}));
    // Adding a line that is already present also returns 1, so the result does not tell whether
    // the list grew. Only "e" raises the count, from 4 to 5.
    EXPECT_EQ(Kel_Textlist_Append_Unique(tl, "c"), 1);
    EXPECT_EQ(Kel_Textlist_Append_Unique(tl, "e"), 1);
    EXPECT_EQ(Kel_Textlist_Count(tl), 5);
    EXPECT_EQ(Kel_Textlist_Line_Find(tl, "d"), 3);
    EXPECT_EQ(Kel_Textlist_Line_Find(tl, "D"), -1);
    EXPECT_EQ(Kel_Textlist_Line_Find_Case_Insens(tl, "D"), 3);
    EXPECT_EQ(Kel_Textlist_Line_Set(tl, 0, "A"), 1);
    EXPECT_EQ(Kel_Textlist_Delete_Position(tl, 1), 1);
    EXPECT_EQ(Kel_Textlist_Delete_Position(tl, 7), -1);
    EXPECT_EQ(tk::lines(tl), (Lines{"A", "c", "d", "e"}));
    Kel_Textlist_Destroy(tl);
}

// The comparators passed in give 1 when their first argument sorts first. Under the
// case-insensitive order the three alphas are equal and stay in the order they arrived. The later
// sort heeds case, so capitals come before small letters.
TEST(KelTextlist, OrderedInsertAndSortKeepEqualLinesInOrder) {
    KelT_Textlist *tl = Kel_Textlist_Create();
    for (const char *l : {"beta", "Alpha", "alpha", "Beta", "ALPHA"})
        Kel_Textlist_Insert_Ordered(tl, l, Kel_String_Order_Case_Insens);
    EXPECT_EQ(tk::lines(tl), (Lines{"Alpha", "alpha", "ALPHA", "beta", "Beta"}));
    Kel_Textlist_Sort(tl, Kel_String_Order);
    EXPECT_EQ(tk::lines(tl), (Lines{"ALPHA", "Alpha", "Beta", "alpha", "beta"}));
    Kel_Textlist_Destroy(tl);
}

// A block ends at ".END" or at null, whichever comes first, and the ".END" line is not stored.
TEST(KelTextlist, BlockAppendStopsAtEnd) {
    const char *block[] = {"one", "two", ".END", "never", nullptr};
    const char *unterminated[] = {"three", nullptr};
    KelT_Textlist *tl = Kel_Textlist_Create();
    EXPECT_EQ(Kel_Textlist_Block_Append(tl, block), 1);
    EXPECT_EQ(Kel_Textlist_Block_Append(tl, unterminated), 1);
    EXPECT_EQ(tk::lines(tl), (Lines{"one", "two", "three"}));
    // A block goes in whole or not at all: "one" fits before the failure, yet the count must stay
    // at 3. Setting the counter to 0 afterwards lets allocations succeed again.
    KelX_Alloc_Fail_After(2); /* the second line of the block fails */
    EXPECT_EQ(Kel_Textlist_Block_Append(tl, block), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(Kel_Textlist_Count(tl), 3);
    Kel_Textlist_Destroy(tl);
}

TEST(KelTextlist, TransferCopiesAndReplaces) {
    KelT_Textlist *src = make({"k1", "k2"});
    KelT_Textlist *dest = make({"old"});
    EXPECT_EQ(Kel_Textlist_Transfer(dest, src), 1);
    EXPECT_EQ(tk::lines(dest), (Lines{"k1", "k2"}));
    Kel_Textlist_Line_Set(src, 0, "changed");
    EXPECT_STREQ(Kel_Textlist_Line_Get(dest, 0), "k1");
    // A list transferred onto itself must keep its lines, so the target cannot simply be emptied
    // before the source is read.
    EXPECT_EQ(Kel_Textlist_Transfer(dest, dest), 1);
    EXPECT_EQ(Kel_Textlist_Count(dest), 2);
    // The source now starts with "changed", so finding "k1" in the target shows that the old lines
    // survived the failed transfer. A null source, by contrast, succeeds and empties the target.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Kel_Textlist_Transfer(dest, src), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(tk::lines(dest), (Lines{"k1", "k2"}));
    EXPECT_EQ(Kel_Textlist_Transfer(dest, nullptr), 1);
    EXPECT_EQ(Kel_Textlist_Count(dest), 0);
    Kel_Textlist_Destroy(src);
    Kel_Textlist_Destroy(dest);
}

/* The tab procedures the annotation texts hand to the word wrap. */
void expand_tabs(char *in, char *out) {
    // A tab becomes a byte 1 followed by bytes 2 up to the next multiple of four columns. In
    // "a\tb" the tab stands at column 1 and becomes 1, 2, 2, which puts "b" at column 4. The
    // output can need four bytes for each input byte, plus the null.
    int col = 0;
    for (; *in; in++) {
        if (*in == '\t') {
            *out++ = 1;
            // The marker already fills one column, hence 3 and not 4. The column may change only
            // after this loop, since the condition reads it.
            for (int k = 0; k < 3 - col % 4; k++) *out++ = 2;
            col += 4 - col % 4;
        } else {
            *out++ = *in;
            col++;
        }
    }
    *out = '\0';
}
// Undoes expand_tabs: a 1 becomes a tab and swallows the 2s behind it. Adjacent tabs stay apart
// because each begins with its own 1. A 2 without a 1 before it is copied as it is, so the wrap
// must not part a marker from its filler.
void compress_tabs(char *in, char *out) {
    for (; *in; in++) {
        if (*in == 1) {
            *out++ = '\t';
            while (in[1] == 2) in++;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
}

// With split set to 1, a word longer than the width is cut; with 0 it stands whole on a line of
// its own.
struct Wrap_Case {
    Lines in;
    int width;
    int split;
    Lines out;
};

// In the last row the tab starts at column 2 and takes two columns. "ab" and the tab would need 4
// of the 3 columns, so the tab moves whole to the next line, where it and "c" fill exactly 3, and
// "d" follows alone. A final newline ends its line without adding an empty one, while "\n" alone
// gives one empty line.
TEST(KelTextlist, WordWrapTable) {
    const Wrap_Case cases[] = {
        {{"the quick brown fox\n"}, 10, 1, {"the quick", "brown fox"}},
        {{"the quick brown fox"}, 9, 1, {"the quick", "brown fox"}},
        {{"abcdefghijkl\n"}, 5, 1, {"abcde", "fghij", "kl"}},
        {{"ab abcdefghijkl cd\n"}, 5, 0, {"ab", "abcdefghijkl", "cd"}},
        {{"one\ntwo\n", "\n"}, 10, 1, {"one", "two", ""}},
        {{""}, 10, 1, {""}},
        {{"a b"}, 0, 1, {"a", "b"}}, /* width below 1 counts as 1 */
        {{"  indented text\n"}, 20, 1, {"  indented text"}},
        {{"a\tb\n"}, 4, 1, {"a\t", "b"}}, /* a tab marker is never cut */
        {{"ab\tcd\n"}, 3, 1, {"ab", "\tc", "d"}},
    };
    for (const Wrap_Case &c : cases) {
        KelT_Textlist *tl = make(c.in);
        ASSERT_EQ(Kel_Textlist_Wordwrap_Inplace(tl, 0, c.width, c.split, 2, expand_tabs,
                                                compress_tabs, 0, 0, 0, 7),
                  1);
        EXPECT_EQ(tk::lines(tl), c.out) << c.in[0] << " width " << c.width;
        Kel_Textlist_Destroy(tl);
    }
}

TEST(KelTextlist, WordWrapFromLineAndFailureKeepsList) {
    KelT_Textlist *tl = make({"keep me whole", "wrap me now"});
    ASSERT_EQ(Kel_Textlist_Wordwrap_Inplace(tl, 1, 4, 1, 2, nullptr, nullptr, 0, 0, 0, 7), 1);
    EXPECT_EQ(tk::lines(tl), (Lines{"keep me whole", "wrap", "me", "now"}));
    // At width 2 every line would have to change, so an unchanged list shows that a failure midway
    // leaves no partial wrap behind.
    KelX_Alloc_Fail_After(3);
    EXPECT_EQ(Kel_Textlist_Wordwrap_Inplace(tl, 0, 2, 1, 2, nullptr, nullptr, 0, 0, 0, 7), -1);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(tk::lines(tl), (Lines{"keep me whole", "wrap", "me", "now"}));
    Kel_Textlist_Destroy(tl);
}

} // namespace
