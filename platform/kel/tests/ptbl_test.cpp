/*
** Tests of the portable-table values (integers, doubles, texts that may
** be absent, double arrays), the opens with a lock and a path, and the
** reading of a file kept in several releases through its table of
** readers and converters.
*/
#include "nme_testkit.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kKind = 32;

class KelPtbl : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"kel_ptbl"};
    void SetUp() override {
        const char *d = temp_.c_str();
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, &d), 1);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
    }
    void TearDown() override {
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
        KelX_Tfile_Locks_Clear();
    }
    std::string path(const char *name) { return temp_.path() + "/" + name + ".an.m"; }
    void put(const char *name, const std::string &text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string get(const char *name) {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    KelT_File *open_read(const char *name) { return Kel_Tfile_Open(KELC_TFILE_READ, kKind, name, nullptr, 0); }
    KelT_File *open_write(const char *name) { return Kel_Tfile_Open(KELC_TFILE_WRITE, kKind, name, nullptr, 0); }
};

double bits_of(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

/* Every double comes back with the same bits, the special values of
** results data (the product 3 * 1e100 one unit above the literal 3e100)
** and what is not finite included. */
TEST_F(KelPtbl, DoublesComeBackBitForBit) {
    volatile double three = 3.0;
    const std::vector<double> values = {0.0,
                                        -0.0,
                                        1.0,
                                        0.1,
                                        -1234.5678e-9,
                                        1e100,
                                        -2e100,
                                        2e100,
                                        three * 1e100,
                                        3e100,
                                        4e100,
                                        -1e100,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        bits_of(0x3FF0000000000001ull)};
    ASSERT_NE(bits(three * 1e100), bits(3e100));
    KelT_File *w = open_write("d");
    for (double v : values) ASSERT_EQ(Kel_File_Ptbl_Write_Double(w, v), 1);
    ASSERT_EQ(Kel_File_Ptbl_Write_Double(w, std::nan("")), 1);
    ASSERT_EQ(Kel_File_Close(w), 1);
    EXPECT_NE(get("d").find("d 1e+100\nd -2e+100\nd 2e+100\nd 3.0000000000000002e+100\nd 3e+100\n"),
              std::string::npos)
        << get("d");
    KelT_File *r = open_read("d");
    for (double v : values) {
        double got = 7;
        ASSERT_EQ(Kel_File_Ptbl_Read_Double(r, &got), 1);
        EXPECT_EQ(bits(got), bits(v)) << v;
    }
    double got = 0;
    ASSERT_EQ(Kel_File_Ptbl_Read_Double(r, &got), 1);
    EXPECT_TRUE(std::isnan(got));
    EXPECT_EQ(Kel_File_Ptbl_Read_Double(r, &got), -1); /* the end */
    Kel_File_Close(r);
}

/* Each line that is not a value of the kind asked is refused. */
TEST_F(KelPtbl, LinesOfAnotherKindOrFormAreRefused) {
    struct Case {
        const char *line;
        char kind; /* 'i' int, 'd' double, 's' text, 'a' allocated text */
        int result;
    };
    const Case cases[] = {
        {"i 12\n", 'i', 1},          {"i -2147483648\n", 'i', 1}, {"i 2147483648\n", 'i', -1},
        {"i +1\n", 'i', -1},         {"i 1x\n", 'i', -1},         {"i -\n", 'i', -1},
        {"i\n", 'i', -1},            {"d 1\n", 'i', -1},          {"d 1.5e3\n", 'd', 1},
        {"d inf\n", 'd', 1},         {"d 1.5e3 \n", 'd', -1},     {"d +1\n", 'd', -1},
        {"d \n", 'd', -1},           {"d 0x10\n", 'd', -1},       {"i 1\n", 'd', -1},
        {"s a\\nb\n", 's', 1},       {"s a\\tb\n", 's', -1},      {"s a\\\n", 's', -1},
        {"n\n", 's', -1},            {"n\n", 'a', 1},             {"s \n", 'a', 1},
        {"n x\n", 'a', -1},          {"s x\n", 'a', 1},           {"x\n", 'a', -1},
        {"", 'i', -1},               {"", 'a', -1},
    };
    for (const Case &c : cases) {
        put("v", c.line);
        KelT_File *r = open_read("v");
        ASSERT_NE(r, nullptr);
        int result = 0;
        int i = 0;
        double d = 0;
        char buf[16];
        char *text = reinterpret_cast<char *>(1);
        switch (c.kind) {
        case 'i': result = Kel_File_Ptbl_Read_Int(r, &i); break;
        case 'd': result = Kel_File_Ptbl_Read_Double(r, &d); break;
        case 's': result = Kel_File_Ptbl_Read_String(r, buf, sizeof buf); break;
        default:
            result = Kel_File_Ptbl_Alloc_Read_String(r, &text);
            if (result != 1) {
                EXPECT_EQ(text, nullptr) << c.line;
            }
            Kel_Free_Memory(result == 1 ? text : nullptr);
        }
        EXPECT_EQ(result, c.result) << c.line << " as " << c.kind;
        Kel_File_Close(r);
    }
}

/* A text with a NUL inside, and a line longer than any value, are
** refused; a text of the longest line is read. */
TEST_F(KelPtbl, TextsWithNulOrPastTheLongestLineAreRefused) {
    put("t", std::string("s a\0b\n", 6));
    KelT_File *r = open_read("t");
    char *text = nullptr;
    EXPECT_EQ(Kel_File_Ptbl_Alloc_Read_String(r, &text), -1);
    Kel_File_Close(r);
    for (size_t len : {size_t{65536 - 2}, size_t{65536 - 1}}) {
        put("t", "s " + std::string(len, 'x') + "\n");
        r = open_read("t");
        int got = Kel_File_Ptbl_Alloc_Read_String(r, &text);
        EXPECT_EQ(got, len + 2 <= 65536 ? 1 : -1) << len;
        if (got == 1) {
            EXPECT_EQ(std::strlen(text), len);
        }
        Kel_Free_Memory(text);
        text = nullptr;
        Kel_File_Close(r);
    }
}

/* A null text is written absent and read back null; an empty one reads
** as "" (both sides of the difference). */
TEST_F(KelPtbl, AbsentAndEmptyTextsStayApart) {
    KelT_File *w = open_write("t");
    ASSERT_EQ(Kel_File_Ptbl_Write_Text(w, nullptr), 1);
    ASSERT_EQ(Kel_File_Ptbl_Write_Text(w, ""), 1);
    ASSERT_EQ(Kel_File_Ptbl_Write_Text(w, "two\nlines \\ here"), 1);
    ASSERT_EQ(Kel_File_Close(w), 1);
    EXPECT_EQ(get("t"), "n\ns \ns two\\nlines \\\\ here\n");
    KelT_File *r = open_read("t");
    char *a = reinterpret_cast<char *>(1), *b = nullptr, *c = nullptr;
    ASSERT_EQ(Kel_File_Ptbl_Alloc_Read_String(r, &a), 1);
    ASSERT_EQ(Kel_File_Ptbl_Alloc_Read_String(r, &b), 1);
    ASSERT_EQ(Kel_File_Ptbl_Alloc_Read_String(r, &c), 1);
    EXPECT_EQ(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b, "");
    EXPECT_STREQ(c, "two\nlines \\ here");
    Kel_Free_Memory(b);
    Kel_Free_Memory(c);
    Kel_File_Close(r);
}

/* Arrays come back whole; a count the rest of the file cannot hold is
** refused before anything is read, one it can hold is read; a value line
** that does not read ends the read. */
TEST_F(KelPtbl, DoubleArraysAndTheirCounts) {
    const double values[] = {1.5, -2e100, 0.0};
    KelT_File *w = open_write("a");
    ASSERT_EQ(Kel_File_Ptbl_Write_Double_Array(w, 3, values), 1);
    ASSERT_EQ(Kel_File_Ptbl_Write_Double_Array(w, 0, nullptr), 1);
    ASSERT_EQ(Kel_File_Close(w), 1);
    EXPECT_EQ(get("a"), "a 3\n1.5\n-2e+100\n0\na 0\n");
    KelT_File *r = open_read("a");
    int n = -1;
    double *got = nullptr;
    ASSERT_EQ(Kel_File_Ptbl_Read_Double_Array(r, &n, &got), 1);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::vector<double>(got, got + 3), std::vector<double>(values, values + 3));
    Kel_Free_Memory(got);
    ASSERT_EQ(Kel_File_Ptbl_Read_Double_Array(r, &n, &got), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, nullptr);
    Kel_File_Close(r);

    struct Case {
        std::string text;
        int result;
        int count;
    };
    const Case cases[] = {
        {"a 2\n1\n2\n", 1, 2},  /* four bytes hold two values */
        {"a 2\n1\n2", 1, 2},    /* the last line may lack its end */
        {"a 3\n1\n2\n", -1, 0}, /* more than the rest could hold */
        {"a 2000000000\n1\n", -1, 0},
        {"a -1\n", -1, 0},
        {"a 2\n1\nx\n", -1, 0},
        {"a 2\n1\n\n\n", -1, 0},
        {"a 1\nd 1\n", -1, 0},
        {"a\n", -1, 0},
        {"i 1\n", -1, 0},
    };
    for (const Case &c : cases) {
        put("a", c.text);
        r = open_read("a");
        n = -1;
        got = reinterpret_cast<double *>(8);
        EXPECT_EQ(Kel_File_Ptbl_Read_Double_Array(r, &n, &got), c.result) << c.text;
        EXPECT_EQ(n, c.count) << c.text;
        if (c.result != 1) EXPECT_EQ(got, nullptr) << c.text;
        else Kel_Free_Memory(got);
        Kel_File_Close(r);
    }
}

/* ------------------------------------------------------------------------
** Releases
*/
/* What the readers and converters of the table did, in order. */
std::vector<std::string> g_calls;

void *reader_a(KelT_File *f, int *status, void *state) {
    int v = 0;
    g_calls.push_back("read A status " + std::to_string(*status));
    if (Kel_File_Ptbl_Read_Int(f, &v) != 1) {
        *status = 2;
        return nullptr;
    }
    *static_cast<int *>(state) = v;
    return state;
}
void *reader_b(KelT_File *f, int *status, void *state) {
    g_calls.push_back("read B status " + std::to_string(*status));
    return reader_a(f, status, state);
}
void *convert_a(void *d, int *, void *) {
    g_calls.push_back("convert A");
    *static_cast<int *>(d) += 100;
    return d;
}
void *convert_fail(void *, int *status, void *) {
    g_calls.push_back("convert fails");
    *status = 2;
    return nullptr;
}

const KelT_Tfile_Convert_Entry kTable[] = {
    {KELC_RELEASE('A', 3), reader_a, convert_a},
    {KELC_RELEASE('A', 6), reader_b, convert_a},
    {KELC_RELEASE('C', 6), reader_b, nullptr},
};

/* A file is read by its release's reader and every converter from its
** row on; the status tells a file of the last release from an older one. */
TEST_F(KelPtbl, AFileIsReadByItsReleaseThenConvertedToTheLast) {
    struct Case {
        const char *text;
        std::vector<std::string> calls;
        int status;
        int value; /* -1: null */
    };
    /* A reader that fails reports itself; the release line's faults are
    ** the layer's to report. */
    const std::vector<Case> cases = {
        {"r 3.0A\ni 1\n", {"read A status 0", "convert A", "convert A"}, 0, 201},
        {"r 6.0A\ni 1\n", {"read B status 0", "read A status 0", "convert A"}, 0, 101},
        {"r 6.0C\ni 1\n", {"read B status 1", "read A status 1"}, 1, 1},
        {"r 6.0C\ni x\n", {"read B status 1", "read A status 1"}, 2, -2},
        {"r 6.0B\ni 1\n", {}, 2, -1},  /* between rows: no reader */
        {"r 6.0D\ni 1\n", {}, 2, -1},  /* later than the last */
        {"r 12.0A\ni 1\n", {}, 2, -1}, /* later still */
        {"r 6.0c\ni 1\n", {}, 2, -1},
        {"r 6.1C\ni 1\n", {}, 2, -1},
        {"i 1\n", {}, 2, -1},
        {"", {}, 2, -1},
    };
    for (const Case &c : cases) {
        put("rel", c.text);
        KelT_File *f = open_read("rel");
        ASSERT_NE(f, nullptr);
        g_calls.clear();
        KelX_Errors_Clear();
        int status = -5, value = 0;
        void *got = Kel_Tfile_Read(f, 3, kTable, &status, &value);
        Kel_File_Close(f);
        EXPECT_EQ(g_calls, c.calls) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
        if (c.value < 0) {
            EXPECT_EQ(got, nullptr) << c.text;
            EXPECT_EQ(tk::errors_text() != "", c.value == -1) << c.text;
        } else {
            EXPECT_EQ(got, &value) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    /* A later release is named as such. */
    put("rel", "r 6.0D\ni 1\n");
    KelT_File *f = open_read("rel");
    KelX_Errors_Clear();
    int status = 0, value = 0;
    EXPECT_EQ(Kel_Tfile_Read(f, 3, kTable, &status, &value), nullptr);
    Kel_File_Close(f);
    EXPECT_NE(tk::errors_text().find("written by a later release: | 6.0D"), std::string::npos)
        << tk::errors_text();
}

TEST_F(KelPtbl, AConverterThatFailsEndsTheRead) {
    const KelT_Tfile_Convert_Entry table[] = {
        {KELC_RELEASE('A', 3), reader_a, convert_fail},
        {KELC_RELEASE('A', 4), reader_a, convert_a},
    };
    put("rel", "r 3.0A\ni 1\n");
    KelT_File *f = open_read("rel");
    g_calls.clear();
    int status = 0, value = 0;
    EXPECT_EQ(Kel_Tfile_Read(f, 2, table, &status, &value), nullptr);
    Kel_File_Close(f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"read A status 0", "convert fails"}));
    EXPECT_EQ(status, 2);
}

TEST_F(KelPtbl, TheReleaseLineIsWrittenFirst) {
    KelT_File *w = open_write("rel");
    ASSERT_EQ(Kel_Tfile_Release_Write(w, KELC_RELEASE('H', 6)), 1);
    ASSERT_EQ(Kel_File_Ptbl_Write_Int(w, 7), 1);
    ASSERT_EQ(Kel_File_Close(w), 1);
    EXPECT_EQ(get("rel"), "r 6.0H\ni 7\n");
    EXPECT_EQ(KELC_RELEASE('H', 6), ('H' | (6 << 16)));
}

/* An open with a lock intent locks for a new holder, or tells that
** another holds the file; a file that does not open locks nothing. */
TEST_F(KelPtbl, OpenWithStatusLocksOrTellsTheHolder) {
    put("cfg", "r 6.0H\n");
    int lock = -1, other = -1;
    KelT_File *f = Kel_Tfile_Open_Status(KELC_TFILE_READ, kKind, "cfg", 1, &lock, &other, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Close(f);
    EXPECT_GT(lock, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(Kel_Tfile_Locked(kKind, "cfg"), 1);
    int lock2 = -1;
    f = Kel_Tfile_Open_Status(KELC_TFILE_READ, kKind, "cfg", 1, &lock2, &other, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Close(f);
    EXPECT_EQ(lock2, 0);
    EXPECT_EQ(other, 1);
    ASSERT_EQ(Kel_Tfile_Unlock(kKind, "cfg", &lock), 1);
    f = Kel_Tfile_Open_Status(KELC_TFILE_READ, kKind, "cfg", 0, &lock2, &other, 0);
    Kel_File_Close(f);
    EXPECT_EQ(lock2, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(Kel_Tfile_Locked(kKind, "cfg"), 0);
    EXPECT_EQ(Kel_Tfile_Open_Status(KELC_TFILE_READ, kKind, "none", 1, &lock2, &other, 0), nullptr);
    EXPECT_EQ(Kel_Tfile_Locked(kKind, "none"), 0);

}

} // namespace
