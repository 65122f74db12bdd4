/*
** Text layout: fonts, tab expansion and compression, wrapping, the width
** and height tests and fits.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

using AnnotText = AnnotTest;

// The caller owns the returned list and has to destroy it.
KelT_Textlist *lines_of(std::initializer_list<const char *> lines) {
    KelT_Textlist *t = Kel_Textlist_Create();
    for (const char *l : lines) Kel_Textlist_Append(t, l);
    return t;
}

std::vector<std::string> strings_of(KelT_Textlist *t) { return tk::lines(t); }

// Tab stops are four columns apart. Byte 1 stands for the tab and bytes 2 fill up to the next
// stop, so compression can restore the tabs without counting columns.
TEST(AnnotTabs, ExpansionAndCompressionAreInverse) {
    struct Case {
        const char *in, *expanded;
    } cases[] = {
        {"\tx", "\1\2\2\2x"},           /* column 0: byte 1 and three bytes 2 */
        {"abc\tx", "abc\1x"},           /* column 3: byte 1 alone */
        {"abcde\tx", "abcde\1\2\2x"},   /* column 5: byte 1 and two bytes 2 */
        {"a\t\tb", "a\1\2\2\1\2\2\2b"}, /* columns 1 and 4 */
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case &c : cases) {
        // An input of up to 63 characters grows to at most four bytes for each, 252 and the
        // terminator, which fits in 256.
        char in[64], expanded[256], back[64];
        std::snprintf(in, sizeof in, "%s", c.in);
        annot_expand_tabs(in, expanded);
        EXPECT_STREQ(expanded, c.expanded) << "input " << c.in;
        annot_compress_tabs(expanded, back);
        EXPECT_STREQ(back, c.in);
    }
}

TEST_F(AnnotText, FontsAndCells) {
    struct Case {
        int font, w, h;
    } cases[] = {{0, 6, 12}, {1, 7, 14}, {2, 8, 16}, {7, 7, 14}, {-1, 7, 14}};
    // Font numbers outside the known range, here 7 and -1, fall back to the medium font's 7 x 14
    // cell.
    for (const Case &c : cases) {
        HuxT_Area a;
        annot_text_char_area_get(c.font, &a);
        EXPECT_EQ(a.width, c.w) << c.font;
        EXPECT_EQ(a.height, c.h) << c.font;
    }
    QelT_Font *f = nullptr;
    annot_text_fontptr_get(2, &f);
    EXPECT_STREQ(f->name, "annot_large");
    // The count is rounded down: 20 pixels hold two whole cells of 7.
    EXPECT_EQ(annot_text_char_num_get(20, 7), 2);
}

TEST_F(AnnotText, WrappingKeepsLongWordsWholeAndNeedsAtLeastOneCharacter) {
    KelT_Textlist *t = lines_of({"one two three", "", "\tx y"});
    KelT_Textlist *w = Kel_Textlist_Create();
    // "one two" fills the seven columns exactly. In the last line the tab takes four columns and
    // "x y" three, so it also fits, and it comes back with its tab restored.
    annot_text_textlist_wordwrap(t, 7, w);
    EXPECT_EQ(strings_of(w), (std::vector<std::string>{"one two", "three", "", "\tx y"}));
    // The same output list is passed again, and its first line is the new one, so the wrap
    // replaces earlier contents and does not append to them.
    annot_text_textlist_wordwrap(t, 0, w); /* one character a line */
    EXPECT_EQ(strings_of(w)[0], "one");
    EXPECT_EQ(strings_of(t)[0], "one two three"); /* the source is left alone */
    Kel_Textlist_Destroy(t);
    Kel_Textlist_Destroy(w);
}

TEST_F(AnnotText, WidthAndHeightTests) {
    KelT_Textlist *t = lines_of({"abcd", "ab"});
    // The longest line, "abcd", needs 4 * 7 = 28 pixels. The tests give 1 for a fit and -1
    // otherwise.
    EXPECT_EQ(Annot_Obj_Text_Width_Test(1, t, 28), 1); /* exactly as wide */
    EXPECT_EQ(Annot_Obj_Text_Width_Test(1, t, 27), -1);
    // Two lines of 14 need 28, and an exact fit is accepted here too.
    EXPECT_EQ(Annot_Obj_Text_Height_Test(t, 14, 28), 1);
    EXPECT_EQ(Annot_Obj_Text_Height_Test(t, 14, 27), -1);
    Kel_Textlist_Destroy(t);
}

TEST_F(AnnotText, FitsKeepTheWidthsSignAndMakeTheHeightPositive) {
    ed.mapping = Mapping::Reverse_Y;
    ed.scale_x = 2.0;
    ed.install();
    AnnotT_Obj *a = ed.add_text(50, 50, 10, 10, "");
    KelT_Textlist *t = lines_of({"abc", "abcdef"});
    // The longest line has 6 characters of 6 pixels in font 0, and the horizontal scale of 2 turns
    // these 36 pixels into 72 units.
    EXPECT_DOUBLE_EQ(Annot_Text_Width_Adjust(a->objptr, t, 0), 6 * 6 * 2.0);
    EXPECT_DOUBLE_EQ(attr_dbl(a, "width"), 72);
    // The return value is in pixels, two lines of 12, while the attribute is stored in the
    // editor's units.
    EXPECT_EQ(Annot_Text_Height_Adjust(a->objptr, t, 12), 24);
    EXPECT_DOUBLE_EQ(attr_dbl(a, "height"), 24); /* scale -1: still positive */
    KelT_Textlist *empty = Kel_Textlist_Create();
    // A list without lines is valid input and gives a width and a height of 0.
    EXPECT_DOUBLE_EQ(Annot_Text_Width_Adjust(a->objptr, empty, 0), 0);
    EXPECT_EQ(Annot_Text_Height_Adjust(a->objptr, empty, 12), 0);
    Kel_Textlist_Destroy(t);
    Kel_Textlist_Destroy(empty);
}

TEST_F(AnnotText, EditOpensTheDialogBelowLeftOfTheBox) {
    AnnotT_Obj *a = ed.add_text(100, 100, 40, 20, "x"); /* 80,90 .. */
    HuxT_Dbox *d = Annot_Text_Edit(a);
    ASSERT_NE(d, nullptr);
    // The box starts at 80,90, so the dialog goes to 80 - 8 and 90 + 8.
    EXPECT_EQ(textlist_last_point().x, 72);
    EXPECT_EQ(textlist_last_point().y, 98);
    // A dialog that cannot be opened is reported to the caller as a null pointer.
    textlist_refuse_next();
    EXPECT_EQ(Annot_Text_Edit(a), nullptr);
}

} // namespace
} // namespace annot_test
