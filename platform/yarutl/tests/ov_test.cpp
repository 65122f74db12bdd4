/*
** Tests of the results-file section of the model utilities: what the
** writer writes the reader reads back (the tree, paths, texts and every
** field and series of a vector), the refusals of a hostile file with their
** reasons, the detached file, and the enumeration dictionaries and scalar
** data sets the analysis editor reads beside them.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "yarutl.h"

namespace {

// Tests the results-file, dictionary and scalar-file calls by writing real files into a temporary
// directory and reading them back. The fixture makes that directory the one model directory before
// each test and empties the error log, so typed names resolve inside it and messages belong to the
// test at hand. Refusal tests start from a good file's bytes, spoil one place, write the result
// back and look for the expected reason in the error log. The dictionary and scalar-file fixtures
// derive from this one and reuse its directory, while the tests of suffixes, paths and in-memory
// data sets need no fixture.
class OvFile : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"ov"};
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir.file("r.ov");
    void SetUp() override {
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        KelX_Errors_Clear();
    }
    // Drops the directory list before dir is destroyed, so no later test looks names up in a
    // directory that has gone.
    void TearDown() override { Kel_Tfile_Dirs_Set(0, nullptr); }

    /* T (object) > N (object) > IP (group) > Load <fifo> (statistic, three
    ** points with every series), and a global statistic with a uniform
    ** abscissa.  Element indices: root 0, T 1, N 2, IP 3, Load 4, G 5. */
    void write_sample(const char *to = nullptr) {
        OvT_Writer *w = Ov_Writer_Create("Dec 11 1998", "00:00:00");
        ASSERT_NE(w, nullptr);
        int t = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "T", nullptr);
        int n = Ov_Writer_Element_Add(w, t, OvC_Elem_Object, "N", nullptr);
        int ip = Ov_Writer_Element_Add(w, n, OvC_Elem_Group, "IP", nullptr);
        int load = Ov_Writer_Element_Add(w, ip, OvC_Elem_Statistic, "Load <fifo>", " <fifo>");
        int g = Ov_Writer_Element_Add(w, 0, OvC_Elem_Statistic, "G", nullptr);
        // The tests reach into the file by element number, as in rec(4) for Load and rec(5) for G,
        // so a change in the order of the adds must stop here and not show up as a wrong byte
        // being patched.
        ASSERT_EQ((std::vector<int>{t, n, ip, load, g}), (std::vector<int>{1, 2, 3, 4, 5}));
        VeT_Vector v;
        Ve_Init(&v);
        ASSERT_EQ(Ve_Alloc_Entries(&v, 3), 1);
        // Gives the vector explicit abscissae. They and the summary and threshold series must be
        // allocated before the loop below writes into them.
        ASSERT_EQ(Ve_Time_Prepare(&v, 1), 1);
        ASSERT_EQ(Ve_Alloc_Summary(&v), 1);
        ASSERT_EQ(Ve_Alloc_Bucket_Summary(&v), 1);
        for (int i = 0; i < 3; i++) {
            v.abscissae[i] = 2.0 * i;
            v.ordinates[i] = 10.0 + i;
            v.thresh_totals[i] = 4;
            v.thresh_violations[i] = i;
            v.sum_min[i] = i;
            v.sum_max[i] = 20 + i;
            v.sum_stddev[i] = 0.5;
        }
        // Replaces the 12.0 the loop stored, leaving 10, 11 and an end mark. The reading test
        // relies on this twice: the maximum must be 11, and the end mark stands only in the last
        // entry.
        v.ordinates[2] = VeC_End_Of_Data;
        v.time_units = 1;
        v.vector_type = VeC_Type_Summary;
        v.draw_style = 4;
        v.stored_words[0] = 7;
        // A negative word shows that the sign survives the file.
        v.stored_words[1] = -8;
        v.upper_bound = 100;
        v.thresh_kind = VeC_Thresh_Le;
        v.thresh_value = 11;
        v.compliance_pct = 95;
        Kel_Str_Dyn_Replace(&v.dict_name, "states");
        ASSERT_EQ(Ov_Writer_Vector_Set(w, load, &v), 1);
        // The vector is freed and used again before the file is written, so the writer may not
        // depend on v after Ov_Writer_Vector_Set returns.
        Ve_Free(&v);
        Ve_Init(&v);
        ASSERT_EQ(Ve_Alloc_Entries(&v, 2), 1);
        // No abscissae are prepared here, so positions follow from start and step: entry 0 lies at
        // 5 and entry 1 at 5 + 0.5 = 5.5.
        v.start = 5;
        v.step = 0.5;
        ASSERT_EQ(Ov_Writer_Vector_Set(w, g, &v), 1);
        Ve_Free(&v);
        if (to) ASSERT_EQ(Ov_Writer_Write(w, to), 1);
        else ASSERT_EQ(Ov_Writer_Write_Path(w, path.c_str()), 1);
        Ov_Writer_Destroy(w);
    }
    std::string bytes() { return tk::file_text(path); }
    void put(const std::string &b) { ASSERT_TRUE(tk::file_put(path, b)); }

    /* Each case spoils a copy of the good file, which must be refused
    ** with the case's reason. */
    struct Case {
        const char *why;
        std::function<void(std::string &)> spoil;
    };
    // Runs every case against its own fresh copy of good, so the damage of one case never reaches
    // the next. The checks inside the loop that follow the write are EXPECTs, so one failing case
    // does not hide those after it. The array length N is deduced from the argument.
    template <size_t N> void expect_refusals(const std::string &good, const Case (&cases)[N]) {
        for (const Case &c : cases) {
            std::string b = good;
            c.spoil(b);
            put(b);
            // Without this, a message left by an earlier case could satisfy the search for this
            // one.
            KelX_Errors_Clear();
            EXPECT_EQ(Ov_File_Open_Path(path.c_str()), nullptr) << c.why;
            EXPECT_NE(tk::errors_text().find(c.why), std::string::npos) << c.why << "\n" << tk::errors_text();
            // Besides its own reason, each refusal must carry the common heading.
            EXPECT_NE(tk::errors_text().find("Output vector file does not read:"), std::string::npos);
        }
    }
};

// Stores v with its low byte first whatever the host's byte order: 512 becomes 00 02 00 00. The
// string must already reach at + 3, as nothing is appended.
void put_u32(std::string &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + size_t(i)] = char(v >> (8 * i));
}
// Reads eight bytes stored low byte first, starting from the highest. The cast to uint8_t keeps a
// byte of 0x80 or more from being sign-extended where char is signed. Callers also use it on two
// neighbouring 32-bit fields, where the first field ends up in the low half.
uint64_t get_u64(const std::string &b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; i--) v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}
// Copies the bits of the double into an integer, so NaN and infinity reach the file unchanged,
// then stores them low byte first.
void put_f64(std::string &b, size_t at, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; i++) b[at + size_t(i)] = char(v >> (8 * i));
}
// Byte offset of element i's record: a 64-byte header, then 128 bytes for each element, so rec(4)
// is 64 + 512 = 576. It fits only files without a study period, since a study file's header takes
// 80 bytes.
constexpr size_t rec(int i) { return 64 + 128 * size_t(i); }

TEST_F(OvFile, WhatTheWriterWritesReadsBack) {
    write_sample();
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr) << tk::errors_text();
    EXPECT_STREQ(Ov_File_Start_Date_Get(f), "Dec 11 1998");
    EXPECT_STREQ(Ov_File_Start_Time_Get(f), "00:00:00");
    OvT_Element *root = Ov_File_Root_Element_Get(f);
    EXPECT_EQ(Ov_File_Element_Type_Get(root), OvC_Elem_Root);
    EXPECT_EQ(Ov_File_Element_Parent_Get(root), nullptr);
    ASSERT_EQ(Ov_File_Element_Child_Count_Get(root), 2);
    /* Descendants each before its children, children in file order. */
    std::vector<std::string> names;
    // The root is not among its own descendants, so index 0 is T, the element numbered 1 in the
    // file.
    for (int i = 0; i < Ov_File_Element_Descendant_Count_Get(root); i++)
        names.push_back(Ov_File_Element_Name_Get(Ov_File_Element_Descendant_Get_At(root, i)));
    EXPECT_EQ(names, (std::vector<std::string>{"T", "N", "IP", "Load <fifo>", "G"}));

    OvT_Element *load = Ov_File_Element_Find(f, "T.N.IP.Load <fifo>");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(Ov_File_Element_Find(f, "T.N.IP"), Ov_File_Element_Parent_Get(load));
    // The annotation is part of the element's name, so the path without " <fifo>" matches nothing.
    EXPECT_EQ(Ov_File_Element_Find(f, "T.N.IP.Load"), nullptr);
    EXPECT_EQ(Ov_File_Element_Find(f, ""), root);
    EXPECT_EQ(Ov_File_Element_Is_Leaf(load), 1);
    EXPECT_EQ(Ov_File_Element_Descendant_Is(load, Ov_File_Element_Find(f, "T")), 1);
    // An element does not count as its own descendant.
    EXPECT_EQ(Ov_File_Element_Descendant_Is(load, load), 0);
    EXPECT_EQ(Ov_File_Element_File_Get(load), f);
    // The element's time units are those of the vector set on it, here 1.
    EXPECT_EQ(Ov_File_Element_Time_Units_Get(load), 1);
    char text[512];
    ASSERT_EQ(Ov_File_Element_Path_Determine(load, text, sizeof text), 1);
    EXPECT_STREQ(text, "T.N.IP.Load <fifo>");
    /* One byte short of the path and its end: refused, empty. */
    EXPECT_EQ(Ov_File_Element_Path_Determine(load, text, std::strlen("T.N.IP.Load <fifo>")), -1);
    EXPECT_STREQ(text, "");
    // This call takes no buffer size, unlike the path call above, so the caller must bring a
    // buffer large enough for the annotation. An element without one gives 0, as the root does
    // below.
    ASSERT_EQ(Ov_File_Element_Annotation_Determine(load, text), 1);
    EXPECT_STREQ(text, " <fifo>");
    EXPECT_EQ(Ov_File_Element_Annotation_Determine(root, text), 0);

    VeT_Vector v;
    Ve_Init(&v);
    ASSERT_EQ(Ov_File_Element_Vector_Build(load, &v), 1);
    ASSERT_EQ(v.length, 3);
    ASSERT_NE(v.abscissae, nullptr);
    // Compares one series of each kind: abscissae, thresholds and summaries. A series read from
    // the wrong place would give another series' numbers, since the three follow different
    // formulas.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(v.abscissae[i], 2.0 * i);
        EXPECT_EQ(v.thresh_violations[i], i);
        EXPECT_EQ(v.sum_max[i], 20 + i);
    }
    EXPECT_EQ(v.ordinates[2], VeC_End_Of_Data);
    EXPECT_EQ(v.max_val, 11.0) << "special values are no extrema";
    EXPECT_EQ(v.time_units, 1);
    EXPECT_EQ(v.vector_type, VeC_Type_Summary);
    EXPECT_EQ(v.draw_style, 4);
    EXPECT_EQ(v.stored_words[1], -8);
    EXPECT_EQ(v.upper_bound, 100);
    // write_sample leaves lower_bound alone, so this is the figure an unset bound comes back with.
    EXPECT_EQ(v.lower_bound, -1e100);
    EXPECT_EQ(v.thresh_kind, VeC_Thresh_Le);
    EXPECT_EQ(v.compliance_pct, 95);
    EXPECT_STREQ(v.dict_name, "states");
    EXPECT_NE(v.source, nullptr);
    // Builds into the vector that still holds Load's data. Nothing of Load may remain: the
    // abscissae and dictionary name must become null, since G has neither.
    ASSERT_EQ(Ov_File_Vector_Build(f, "G", &v), 1);
    EXPECT_EQ(v.abscissae, nullptr);
    EXPECT_EQ(Ve_X(&v, 1), 5.5);
    EXPECT_EQ(v.dict_name, nullptr);
    EXPECT_EQ(Ov_File_Vector_Build(f, "T.N", &v), -1) << "an object holds no vector";
    // A refused build leaves the vector empty and not with G's two entries from the call before.
    EXPECT_EQ(v.length, 0);
    Ve_Free(&v);
    /* Bit 2: an ordinary value before the last entry; 16: an end of data
    ** before it. */
    EXPECT_EQ(Ov_File_Element_Valid_Vector_Has(load, 30), 2);
    Ov_File_Close(f);
}

// Names may contain dots, so two different elements can share one path. Here "a.b" with child "c"
// and "a" with child "b" and grandchild "c" both spell "a.b.c", and the lookup must give the one
// that was added first.
TEST_F(OvFile, TypedFilesByNameAndTheFirstOfTwoPaths) {
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    int a = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "a.b", nullptr);
    int first = Ov_Writer_Element_Add(w, a, OvC_Elem_Statistic, "c", nullptr);
    int b = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "a", nullptr);
    int bb = Ov_Writer_Element_Add(w, b, OvC_Elem_Object, "b", nullptr);
    Ov_Writer_Element_Add(w, bb, OvC_Elem_Statistic, "c", nullptr);
    // Writes by typed name: the file lands in the model directory the fixture set, and the calls
    // below find it there under the same bare name.
    ASSERT_EQ(Ov_Writer_Write(w, "run"), 1);
    Ov_Writer_Destroy(w);
    EXPECT_EQ(Ov_File_Exists("run"), 1);
    EXPECT_EQ(Ov_File_Exists("other"), 0);
    OvT_File *f = Ov_File_Open("run");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(Ov_File_Name_Get(f), "run");
    OvT_Element *found = Ov_File_Element_Find(f, "a.b.c");
    ASSERT_NE(found, nullptr);
    // The elements were added parent first and branch by branch, so descendant order equals
    // element order with the root left out. The first "c" is element 2 and therefore descendant 1.
    EXPECT_EQ(found, Ov_File_Element_Descendant_Get_At(Ov_File_Root_Element_Get(f), first - 1));
    Ov_File_Close(f);
    EXPECT_EQ(Ov_File_Open("missing"), nullptr);
}

TEST_F(OvFile, AHostileFileIsRefusedWithItsReason) {
    write_sample();
    const std::string good = bytes();
    // File offset of Load's first stored value, taken from the field at byte 112 of its record.
    const uint64_t data_at = get_u64(good, rec(4) + 112);
    // Each case changes one field or cuts the file. Header offsets: 8 version, 12 element count,
    // 16 start of the element table. Record offsets: 0 parent, 4 type, 8 name position, 12 name
    // length, 32 entry count, 36 series bits, 44 vector type, 60 threshold kind. A parent must
    // have a lower number than its child, which rules out loops, so both 5 and 2 are refused as
    // parents of earlier or equal elements. Series bits 3 drop the bit worth 4 while the type
    // still says summary.
    const Case cases[] = {
        {"shorter than its 64-byte header", [](std::string &b) { b.resize(63); }},
        {"no OVECFILE", [](std::string &b) { b[7] = 'X'; }},
        {"version 3 is not known", [](std::string &b) { put_u32(b, 8, 3); }},
        {"no elements", [](std::string &b) { put_u32(b, 12, 0); }},
        {"elements need", [](std::string &b) { put_u32(b, 12, 100000); }},
        {"the element table does not follow", [](std::string &b) { put_u32(b, 16, 128); }},
        {"string area lies beyond", [](std::string &b) { put_u32(b, 32, 1u << 30); }},
        {"element 0: the root has a parent", [](std::string &b) { put_u32(b, rec(0), 0); }},
        {"element 3: its parent 5 does not come before it", [](std::string &b) { put_u32(b, rec(3), 5); }},
        {"element 2: its parent 2 does not come before it", [](std::string &b) { put_u32(b, rec(2), 2); }},
        {"element 1: its parent (none)", [](std::string &b) { put_u32(b, rec(1), 0xFFFFFFFFu); }},
        {"element 1: unknown type 7", [](std::string &b) { put_u32(b, rec(1) + 4, 7); }},
        {"element 1: unknown type 1", [](std::string &b) { put_u32(b, rec(1) + 4, 1); }},
        {"element 2: the name lies outside", [](std::string &b) { put_u32(b, rec(2) + 8, 1u << 20); }},
        {"element 2: the name is longer than 511", [](std::string &b) { put_u32(b, rec(2) + 12, 512); }},
        {"element 2: the name is empty", [](std::string &b) { put_u32(b, rec(2) + 12, 0); }},
        {"element 1: an element of type 2 holds a vector", [](std::string &b) { put_u32(b, rec(1) + 32, 1); }},
        {"element 4: unknown series bits 8", [](std::string &b) { put_u32(b, rec(4) + 36, 8); }},
        {"element 4: unknown vector type 3", [](std::string &b) { put_u32(b, rec(4) + 44, 3); }},
        {"element 4: a summary vector without its summary series", [](std::string &b) { put_u32(b, rec(4) + 36, 3); }},
        {"element 4: unknown threshold kind 5", [](std::string &b) { put_u32(b, rec(4) + 60, 5); }},
        {"element 4: its 4 entries lie beyond", [](std::string &b) { put_u32(b, rec(4) + 32, 4); }},
        {"element 4: more entries than a vector holds", [](std::string &b) { put_u32(b, rec(4) + 32, 0x80000000u); }},
        {"element 4: a figure of its vector is not a finite number",
         [](std::string &b) { put_f64(b, rec(4) + 64, NAN); }},
        {"element 4: its 3 entries lie beyond", [data_at](std::string &b) { b.resize(data_at + 40); }},
    };
    expect_refusals(good, cases);
    /* Bad UTF-8 and a NUL in a name: the first name (T) lies at the start
    ** of the string area. */
    const size_t strings_at = get_u64(good, 24), t_at = strings_at + get_u64(good, rec(1) + 8) % (1ull << 32);
    // The name T is a single byte, so the replacement is the whole name. The NUL tests as false
    // below, which selects the message expected for it.
    for (char bad : {'\xff', '\0'}) {
        std::string b = good;
        b[t_at] = bad;
        put(b);
        KelX_Errors_Clear();
        EXPECT_EQ(Ov_File_Open_Path(path.c_str()), nullptr);
        EXPECT_NE(tk::errors_text().find(bad ? "is not UTF-8" : "holds a NUL byte"), std::string::npos)
            << tk::errors_text();
    }
}

/* A growth study's summary names its period in the header (version 2);
** a file without a study keeps the version 1 form and reads as none. */
TEST_F(OvFile, TheStudyPeriodReadsBackAndIsChecked) {
    // Writes a small file, T with a statistic Load that is given no vector, carrying the study
    // period asked for. Each call replaces the file of the same name, so after the loop below the
    // file on disk is that of the last row.
    auto study_file = [](const char *name, int collated, int unit, double length) {
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        int t = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "T", nullptr);
        Ov_Writer_Element_Add(w, t, OvC_Elem_Statistic, "Load", nullptr);
        EXPECT_EQ(Ov_Writer_Trend_Set(w, collated, unit, length), 1);
        EXPECT_EQ(Ov_Writer_Write(w, name), 1);
        Ov_Writer_Destroy(w);
    };
    // The values must come back exactly as given. Even unit 7 is stored and returned, so the file
    // layer does not restrict the unit; the suffix builder further down is where unknown units
    // give nothing.
    const struct {
        int collated, unit;
        double length;
    } rows[] = {{1, 0, 2592000.0}, {1, 1, 3.0}, {0, 0, 0.0}, {1, 7, 0.5}};
    for (const auto &r : rows) {
        study_file("study", r.collated, r.unit, r.length);
        OvT_File *f = Ov_File_Open("study");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Ov_File_Trend_Collated_Get(f), r.collated);
        EXPECT_EQ(Ov_File_Trend_Time_Units_Get(f), r.unit);
        EXPECT_EQ(Ov_File_Trend_Time_Delta_Get(f), r.length);
        EXPECT_NE(Ov_File_Element_Find(f, "T.Load"), nullptr);
        Ov_File_Close(f);
    }
    // The read at offset 8 takes the version and the element count together, and the mask keeps
    // the version in the low half.
    EXPECT_EQ(get_u64(tk::file_text(dir.file("study.ov")), 8) & 0xFFFFFFFFu, 2u);

    /* Version 1: no study. */
    write_sample();
    // write_sample never calls Ov_Writer_Trend_Set, and that alone keeps the file at version 1.
    EXPECT_EQ(get_u64(bytes(), 8) & 0xFFFFFFFFu, 1u);
    OvT_File *plain = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Ov_File_Trend_Collated_Get(plain), 0);
    EXPECT_EQ(Ov_File_Trend_Time_Units_Get(plain), 0);
    EXPECT_EQ(Ov_File_Trend_Time_Delta_Get(plain), 0.0);
    Ov_File_Close(plain);
    EXPECT_EQ(Ov_File_Trend_Collated_Get(nullptr), 0);

    /* The writer refuses a period that is no length. */
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    for (double bad : {-1.0, double(NAN), double(INFINITY)}) EXPECT_EQ(Ov_Writer_Trend_Set(w, 1, 0, bad), -1);
    EXPECT_EQ(Ov_Writer_Trend_Set(nullptr, 1, 0, 1.0), -1);
    Ov_Writer_Destroy(w);

    /* A hostile study header. */
    study_file("study", 1, 0, 604800.0);
    const std::string good = tk::file_text(dir.file("study.ov"));
    // These offsets belong to the longer header: flags at 56 and the period length at 64. Cutting
    // to 70 bytes passes the 64 of a version 1 header but not the 80 needed here. Likewise a table
    // start of 64, right for version 1, would now lie inside the header.
    const Case cases[] = {
        {"shorter than its 80-byte header", [](std::string &b) { b.resize(70); }},
        {"unknown study flags 2", [](std::string &b) { put_u32(b, 56, 2); }},
        {"period length is not a finite number", [](std::string &b) { put_f64(b, 64, NAN); }},
        {"period length is not a finite number", [](std::string &b) { put_f64(b, 64, -604800.0); }},
        {"the element table does not follow", [](std::string &b) { put_u32(b, 16, 64); }},
    };
    expect_refusals(good, cases);
}

// Opening a file checks its header and element records but not the stored values, so the bad value
// goes unnoticed until its own vector is built. A caller must therefore check each build and not
// only the open.
TEST_F(OvFile, AValueThatIsNoNumberIsRefusedWhenItsVectorIsRead) {
    write_sample();
    std::string b = bytes();
    // Eight bytes past the start of Load's data is the second value of its first stored series.
    put_f64(b, get_u64(b, rec(4) + 112) + 8, INFINITY);
    put(b);
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr);
    VeT_Vector v;
    Ve_Init(&v);
    EXPECT_EQ(Ov_File_Vector_Build(f, "T.N.IP.Load <fifo>", &v), -1);
    EXPECT_EQ(v.length, 0);
    EXPECT_NE(tk::errors_text().find("element 4: a value of its vector is not a finite number"),
              std::string::npos);
    EXPECT_EQ(Ov_File_Vector_Build(f, "G", &v), 1) << "the other elements still read";
    Ve_Free(&v);
    Ov_File_Close(f);
}

TEST_F(OvFile, ADetachedFileReadsOnWithoutItsFileOnDisk) {
    write_sample();
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Ov_File_Changed(f), 0);
    write_sample(); /* rewritten: another file under the name */
    EXPECT_EQ(Ov_File_Changed(f), 1);
    Ov_File_Close(f);
    f = Ov_File_Open_Path(path.c_str());
    ASSERT_EQ(Ov_File_Detach(f), 1);
    // Removed before any vector is read, so the build below can only use what Ov_File_Detach kept.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // A detached file no longer compares itself with the disk: even a missing file does not count
    // as changed.
    EXPECT_EQ(Ov_File_Changed(f), 0);
    VeT_Vector v;
    Ve_Init(&v);
    ASSERT_EQ(Ov_File_Vector_Build(f, "G", &v), 1);
    EXPECT_EQ(v.length, 2);
    Ve_Free(&v);
    Ov_File_Close(f);
}

/* The points alone: a uniform statistic's ordinates with its start and
** step, an explicit one's with its abscissae; a vector of more series is
** left to the whole build; too little room, no vector or a value that is
** no number are refused as the whole build refuses. */
TEST_F(OvFile, ThePointsAloneReadAsTheWholeBuildReadsThem) {
    OvT_Writer *w = Ov_Writer_Create("Dec 11 1998", "00:00:00");
    int obj = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "T", nullptr);
    int uniform = Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, "U", nullptr);
    int timed = Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, "X", nullptr);
    int empty = Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, "E", nullptr);
    VeT_Vector v;
    Ve_Init(&v);
    ASSERT_EQ(Ve_Alloc_Entries(&v, 3), 1);
    v.start = 5, v.step = 0.5;
    for (int i = 0; i < 3; i++) v.ordinates[i] = 1.5 * i;
    ASSERT_EQ(Ov_Writer_Vector_Set(w, uniform, &v), 1);
    // The same vector now gets explicit abscissae and goes to the second statistic. The two
    // elements thus share their ordinates and differ only in how positions are given.
    ASSERT_EQ(Ve_Time_Prepare(&v, 1), 1);
    // Gives 10, 11 and 14. The uneven spacing cannot be expressed by a start and a step, so a
    // reader that ignored the abscissae would be caught.
    for (int i = 0; i < 3; i++) v.abscissae[i] = 10.0 + i * i;
    ASSERT_EQ(Ov_Writer_Vector_Set(w, timed, &v), 1);
    Ve_Free(&v);
    Ve_Init(&v);
    // A vector without entries is still accepted, and its points read back as a count of 0, not as
    // a refusal.
    ASSERT_EQ(Ov_Writer_Vector_Set(w, empty, &v), 1);
    ASSERT_EQ(Ov_Writer_Write_Path(w, path.c_str()), 1);
    Ov_Writer_Destroy(w);
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr);
    OvT_Element *t = Ov_File_Element_Child_Get_At(Ov_File_Root_Element_Get(f), 0);
    // The starting values of -1 differ from every expected result, so a call that fails to set
    // start, step or expl shows up.
    double y[4] = {}, x[4] = {}, start = -1, step = -1;
    int expl = -1;
    EXPECT_EQ(Ov_File_Element_Point_Count_Get(Ov_File_Element_Child_Get_At(t, 0)), 3);
    EXPECT_EQ(Ov_File_Element_Point_Count_Get(t), -1) << "an object holds no vector";
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Child_Get_At(t, 0), y, x, 4, &start, &step, &expl), 3);
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{0, 1.5, 3}));
    EXPECT_EQ(expl, 0);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(step, 0.5);
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Child_Get_At(t, 1), y, x, 3, &start, &step, &expl), 3);
    EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{10, 11, 14}));
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{0, 1.5, 3}));
    EXPECT_EQ(expl, 1);
    // With no entries to store, a room of 0 is enough.
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Child_Get_At(t, 2), y, x, 0, &start, &step, &expl), 0);
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Child_Get_At(t, 1), y, x, 2, &start, &step, &expl), -1)
        << "too little room";
    // A null x is refused here because this element has its own abscissae, which would otherwise
    // be lost without notice.
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Child_Get_At(t, 1), y, nullptr, 3, &start, &step, &expl),
              -1)
        << "explicit abscissae and nowhere to put them";
    EXPECT_EQ(Ov_File_Element_Points_Read(t, y, x, 4, &start, &step, &expl), -1);
    // The refusals so far were wrong requests on a good file and must leave the error log empty.
    // The bad value further down is a fault of the file itself and is reported.
    EXPECT_EQ(KelX_Error_Count(), 0) << tk::errors_text();
    Ov_File_Close(f);
    /* The sample's summary statistic is left to the whole build; a value
    ** that is no number is refused with the build's print. */
    write_sample();
    std::string b = bytes();
    put_f64(b, get_u64(b, rec(5) + 112) + 8, NAN);
    put(b);
    f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr);
    // The result -2 is kept apart from -1: it tells the caller that the vector is readable but
    // carries further series, so the whole build should be used.
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Find(f, "T.N.IP.Load <fifo>"), y, x, 4, &start, &step, &expl),
              -2);
    EXPECT_EQ(Ov_File_Element_Points_Read(Ov_File_Element_Find(f, "G"), y, x, 4, &start, &step, &expl), -1);
    EXPECT_NE(tk::errors_text().find("element 5: a value of its vector is not a finite number"), std::string::npos)
        << tk::errors_text();
    Ov_File_Close(f);
}

/* Vectors read one after another in a pass that reads ahead, in order and
** out of it, across more than one of the reader's blocks, give what was
** written; once the pass is over a file changed in place reads as it is
** now. */
TEST_F(OvFile, ManyVectorsReadInAndOutOfOrder) {
    const int count = 2000, points = 40; /* 640 KB of values */
    OvT_Writer *w = Ov_Writer_Create("Dec 11 1998", "00:00:00");
    VeT_Vector v;
    Ve_Init(&v);
    for (int s = 0; s < count; s++) {
        ASSERT_EQ(Ve_Alloc_Entries(&v, points), 1);
        // Every value is different: s picks the thousands and i stays below 40, so entry 3 of
        // vector 12 is 12003. A read from a wrong offset cannot pass by chance.
        for (int i = 0; i < points; i++) v.ordinates[i] = s * 1000.0 + i;
        ASSERT_EQ(Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, 0, OvC_Elem_Statistic,
                                                                ("s" + std::to_string(s)).c_str(), nullptr),
                                       &v),
                  1);
    }
    Ve_Free(&v);
    ASSERT_EQ(Ov_Writer_Write_Path(w, path.c_str()), 1);
    Ov_Writer_Destroy(w);
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    ASSERT_NE(f, nullptr);
    OvT_Element *root = Ov_File_Root_Element_Get(f);
    std::vector<int> order;
    // Three patterns in turn: every vector forwards, then backwards in steps of 7 from 1999, then
    // jumps between the two ends and the middle.
    for (int s = 0; s < count; s++) order.push_back(s);
    for (int s = count - 1; s >= 0; s -= 7) order.push_back(s);
    for (int s : {0, count - 1, count / 2, 1}) order.push_back(s);
    Ov_File_Read_Ahead_Set(f, 1);
    for (int s : order) {
        Ve_Init(&v);
        ASSERT_EQ(Ov_File_Element_Vector_Build(Ov_File_Element_Child_Get_At(root, s), &v), 1) << s;
        ASSERT_EQ(v.length, points);
        EXPECT_EQ(v.ordinates[0], s * 1000.0) << s;
        EXPECT_EQ(v.ordinates[points - 1], s * 1000.0 + points - 1) << s;
        Ve_Free(&v);
    }
    // Comes before the file is rewritten: a block kept from reading ahead could still hold the old
    // values.
    Ov_File_Read_Ahead_Set(f, 0);
    /* The first value of every vector rewritten in the file's own bytes. */
    std::string b = bytes();
    // Vector s belongs to element 1 + s because the root takes record 0. Only the first ordinate
    // changes, to -1 for vector 0 and -2 for vector 1.
    for (int s = 0; s < count; s++) put_f64(b, get_u64(b, rec(1 + s) + 112), -1.0 - s);
    {
        // Opened for both reading and writing so that the existing file is overwritten in place
        // and not truncated first; f stays open on it throughout. The stream's scope ends before
        // the reads below, which flushes and closes it.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    for (int s : {0, 1, count - 1}) {
        Ve_Init(&v);
        ASSERT_EQ(Ov_File_Element_Vector_Build(Ov_File_Element_Child_Get_At(root, s), &v), 1) << s;
        EXPECT_EQ(v.ordinates[0], -1.0 - s) << s;
        Ve_Free(&v);
    }
    Ov_File_Close(f);
}

TEST_F(OvFile, TheWriterRefusesWhatTheReaderWouldRefuse) {
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    std::string long_name(512, 'x');
    EXPECT_EQ(Ov_Writer_Element_Add(w, 1, OvC_Elem_Object, "a", nullptr), -1) << "no such parent";
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, OvC_Elem_Root, "a", nullptr), -1);
    // Type 6 lies just outside the known element types.
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, 6, "a", nullptr), -1);
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "", nullptr), -1);
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, long_name.c_str(), nullptr), -1);
    // Exactly 511 bytes are accepted. The returned index of 1 also shows that the refused adds
    // before it used up no element numbers.
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, long_name.substr(1).c_str(), nullptr), 1);
    // The byte C3 opens a two-byte UTF-8 character, and "(" cannot be its second byte.
    EXPECT_EQ(Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "\xc3(", nullptr), -1);
    int parent = 0;
    // Builds a chain of 64 levels below the root, each new element becoming the next one's parent.
    // This is the deepest chain allowed, so the add after it must fail.
    for (int depth = 1; depth <= 64; depth++) parent = Ov_Writer_Element_Add(w, parent, OvC_Elem_Object, "d", nullptr);
    EXPECT_GT(parent, 0);
    EXPECT_EQ(Ov_Writer_Element_Add(w, parent, OvC_Elem_Object, "d", nullptr), -1) << "65 deep";
    VeT_Vector v;
    Ve_Init(&v);
    EXPECT_EQ(Ov_Writer_Vector_Set(w, 1, &v), -1) << "an object holds no vector";
    Ov_Writer_Destroy(w);
}

/* ------------------------------------------------------------------------
** Enumeration dictionaries
*/
class Dict : public OvFile {
protected:
    // Writes a dictionary under the suffix the reader looks for, into the fixture's directory
    // unless another one is named. Using the same name again replaces the earlier file.
    void dict(const char *name, const std::string &text, const std::string &in = "") {
        ASSERT_TRUE(tk::file_put((in.empty() ? dir.path() : in) + "/" + name + OvdC_Suffix, text));
    }
};

TEST_F(Dict, ReadsEntriesFoundByKeySymbolAndOrdinate) {
    tk::Temp_Dir second("ov2");
    const char *dirs[] = {dir.c_str(), second.c_str()};
    // The dictionary exists only in the second directory, so finding it proves that the search
    // goes on past the first.
    Kel_Tfile_Dirs_Set(2, dirs);
    // An entry line gives key, ordinate, line kind and symbol, and the symbol runs to the end of
    // the line. The text also exercises a comment before the heading, a blank line, a CR before
    // the line end, spaces around a symbol and a negative key.
    dict("states",
         "# a comment first\nenumeration dictionary 1\n\ndraw_style 7\nentry 0 0 1 down\r\n"
         "entry 1 2.5 0   up and running  \nentry -3 -3 4 odd\n",
         second.path());
    OvdT_Model *m = Ovd_Model_Create();
    ASSERT_EQ(Ovd_Model_Read_File(m, "states", 0), 1) << tk::errors_text();
    EXPECT_STREQ(m->name, "states");
    EXPECT_EQ(Ovd_Model_Def_Draw_Style_Get(m), 7);
    ASSERT_EQ(Ovd_Model_Size_Get(m), 3);
    // Spaces around the symbol are dropped, those between its words stay.
    EXPECT_STREQ(Ovd_Entry_Label_Get(Ovd_Model_Entry_Find(m, 1)), "up and running");
    EXPECT_EQ(Ovd_Model_Entry_By_Rep_Get(m, "down")->line_kind, 1);
    EXPECT_EQ(Ovd_Model_Entry_By_Ordinate_Get(m, 2.5)->key, 1);
    EXPECT_EQ(Ovd_Model_Entry_Find(m, 2), nullptr);
    OvdT_Model *copy = Ovd_Model_Copy(m);
    // The original goes before the copy is used, so the copy may share no memory with it.
    Ovd_Model_Destroy(m);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(ovd_entry_string_rep_get(Ovd_Model_Entry_Get(copy, 2)), "odd");

    /* Keys are truncated toward zero; unknown keys become undefined; the
    ** special values stay. */
    VeT_Vector data, shown;
    Ve_Init(&data);
    Ve_Init(&shown);
    ASSERT_EQ(Ve_Alloc_Entries(&data, 6), 1);
    // Worked through: 1.7 becomes key 1, whose ordinate is 2.5; -3.9 becomes key -3, not -4; 5 has
    // no entry; 1e300 is far outside the range of an integer key and must end as undefined too,
    // not wrap to some valid key.
    const double in[] = {1.7, 0.0, -3.9, 5.0, VeC_Undefined, 1e300};
    std::copy(in, in + 6, data.ordinates);
    data.vector_type = VeC_Type_Enumerated;
    data.time_units = 1;
    ASSERT_EQ(Ve_Enum_Vector_Convert(&data, &shown, copy), 1);
    const double want[] = {2.5, 0.0, -3.0, VeC_Undefined, VeC_Undefined, VeC_Undefined};
    for (int i = 0; i < 6; i++) EXPECT_EQ(shown.ordinates[i], want[i]) << i;
    EXPECT_EQ(shown.time_units, 1);
    // The largest of the converted values, with the undefined ones left out.
    EXPECT_EQ(shown.max_val, 2.5);
    Ve_Free(&data);
    Ve_Free(&shown);
    Ovd_Model_Destroy(copy);
}

TEST_F(Dict, AFaultyFileIsRefusedNamingTheLine) {
    const std::pair<const char *, const char *> cases[] = {
        {"", "the file is empty"},
        {"entry 0 0 0 a\n", "line 1: the file must begin with"},
        {"enumeration dictionary 2\n", "line 1: version \"2\" is not known"},
        {"enumeration dictionary 1\ncolour 3\n", "line 2: unknown keyword \"colour\""},
        {"enumeration dictionary 1\ndraw_style 1\ndraw_style 2\n", "line 3: draw_style given twice"},
        {"enumeration dictionary 1\ndraw_style 1 2\n", "line 2: draw_style takes one integer"},
        {"enumeration dictionary 1\nentry x 0 0 a\n", "line 2: the key \"x\" is not an integer"},
        {"enumeration dictionary 1\nentry 1 1e999 0 a\n", "line 2: the ordinate \"1e999\" is not a number"},
        {"enumeration dictionary 1\nentry 1 1 z a\n", "line 2: the line kind \"z\" is not an integer"},
        {"enumeration dictionary 1\nentry 1 1 0\n", "line 2: the entry has no symbol"},
        {"enumeration dictionary 1\nentry 1 1 0 a\nentry 1 2 0 b\n", "line 3: key 1 given twice (first at line 2)"},
        {"enumeration dictionary 1\nentry 1 1 0 a\nentry 2 2 0 a\n", "line 3: symbol \"a\" given twice"},
        {"enumeration dictionary 1\nentry 1 1 0 a\0b\n", "line 2: holds a NUL byte"},
        {"enumeration dictionary 1\nentry 1 1 0 \xff\n", "line 2: is not UTF-8"},
    };
    OvdT_Model *m = Ovd_Model_Create();
    for (auto [text, why] : cases) {
        // strlen stops at the NUL placed in one of the texts, so that case adds 3 bytes to take in
        // the NUL, the "b" and the line end. Without them the reader would be given a harmless
        // shortened file.
        std::string t(text, std::strlen(text) + (std::strstr(why, "NUL") ? 3 : 0));
        dict("d", t);
        KelX_Errors_Clear();
        EXPECT_EQ(Ovd_Model_Read_File(m, "d", 0), -1) << why;
        // A refused file leaves no entries in the model, even when, as in the duplicate cases,
        // earlier lines were good.
        EXPECT_EQ(Ovd_Model_Size_Get(m), 0);
        EXPECT_NE(tk::errors_text().find(why), std::string::npos) << why << "\n" << tk::errors_text();
    }
    // The limit from both sides: a symbol of 512 bytes is refused, and the same one shortened to
    // 511 reads.
    std::string symbol(512, 's');
    dict("d", "enumeration dictionary 1\nentry 1 1 0 " + symbol + "\n");
    EXPECT_EQ(Ovd_Model_Read_File(m, "d", 0), -1);
    dict("d", "enumeration dictionary 1\nentry 1 1 0 " + symbol.substr(1) + "\n");
    EXPECT_EQ(Ovd_Model_Read_File(m, "d", 0), 1);
    EXPECT_EQ(Ovd_Model_Read_File(m, "absent", 0), -1);
    EXPECT_NE(tk::errors_text().find("no such file"), std::string::npos);
    EXPECT_EQ(Ovd_Model_Read_File(m, "../d", 0), -1) << "a name never leaves the model directories";
    Ovd_Model_Destroy(m);
}

TEST_F(Dict, AtMostTheLimitOfEntries) {
    std::string text = "enumeration dictionary 1\n";
    for (int i = 0; i < OvdC_Entries_Max; i++) text += "entry " + std::to_string(i) + " 0 0 s" + std::to_string(i) + "\n";
    dict("big", text);
    OvdT_Model *m = Ovd_Model_Create();
    EXPECT_EQ(Ovd_Model_Read_File(m, "big", 0), 1);
    // The extra entry has an unused key and an unused symbol, so the count is the only reason left
    // to refuse it.
    dict("big", text + "entry -1 0 0 one more\n");
    EXPECT_EQ(Ovd_Model_Read_File(m, "big", 0), -1);
    EXPECT_NE(tk::errors_text().find("more than 65536 entries"), std::string::npos);
    Ovd_Model_Destroy(m);
}

/* ------------------------------------------------------------------------
** Scalar data sets
*/
TEST(OsDataset, RecordsByNameAndDeepCopies) {
    OsT_Dataset ds{Kel_Ll_Create(), Kel_Textlist_Create()};
    // The list of names is kept apart from the records: appending V and W to a block does not
    // extend it, and the dump at the end shows H alone.
    Kel_Textlist_Append(ds.scalar_names, "H");
    KelT_Ll_Desc *block = Kel_Ll_Create();
    for (auto [n, v] : std::vector<std::pair<const char *, double>>{{"H", 1}, {"V", 10}, {"V", 20}, {"W", 3}})
        ASSERT_EQ(Os_Block_Record_Append(block, n, v), 1);
    Kel_Ll_Append_Tail(ds.blocks, block);
    KelT_Ll_Desc *found = Kel_Ll_Create();
    // Both records named V are found, in block order, so the second one holds 20.
    EXPECT_EQ(Os_Records_Find_In_Block(block, "V", found), 2);
    EXPECT_EQ(static_cast<OsT_Record *>(found->items[1])->value, 20);
    EXPECT_EQ(Os_Records_Find_In_Block(block, "X", found), 0);
    // Destroys the result list only. The records still belong to the block, and the copy made next
    // shows all four.
    Kel_Ll_Destroy(found);

    OsT_Dataset copy;
    ASSERT_EQ(os_dataset_copy(&ds, &copy), 1);
    // Frees the original before the copy is dumped, so any memory shared between them would show.
    Os_Dataset_Free(&ds);
    EXPECT_EQ(ds.blocks, nullptr);
    KelT_Textlist *dump = Kel_Textlist_Create();
    Os_Verify_Dataset_Dump(&copy, "m", dump);
    EXPECT_EQ(tk::lines(dump), (std::vector<std::string>{"m:scalar_names:", "  H", "m:blocks: 1", "m:block (0):",
                                                         "  H = 1", "  V = 10", "  V = 20", "  W = 3"}));
    Kel_Textlist_Destroy(dump);
    Os_Dataset_Free(&copy);
}


/* ------------------------------------------------------------------------
** Output scalar files
*/
class OsFile : public OvFile {
protected:
    OsT_Dataset ds{};
    void SetUp() override {
        OvFile::SetUp();
        KelX_Error_Echo_Set(0);
    }
    void TearDown() override {
        Os_Dataset_Free(&ds);
        KelX_Error_Echo_Set(1);
        OvFile::TearDown();
    }
    // Hides the one-argument put of the base class. It takes a typed name and adds the scalar file
    // suffix, where the base writes raw bytes to path.
    void put(const char *name, const std::string &text) {
        ASSERT_TRUE(tk::file_put(dir.path() + "/" + name + OsC_Suffix, text));
    }
    /* Each block as "name=value ..." lines. */
    static std::vector<std::string> blocks(const OsT_Dataset &d) {
        std::vector<std::string> out;
        for (int b = 0; d.blocks && b < d.blocks->count; b++) {
            auto *block = static_cast<KelT_Ll_Desc *>(d.blocks->items[b]);
            std::string line;
            for (int i = 0; i < block->count; i++) {
                auto *r = static_cast<OsT_Record *>(block->items[i]);
                char value[64];
                std::snprintf(value, sizeof value, "%g", r->value);
                line += (i ? " " : "") + std::string(r->name) + "=" + value;
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(OsFile, BlocksOfNamedValuesAndTheNamesInTheOrderTheyFirstOccur) {
    put("runs", "# two runs\noutput scalar file 1\r\n\nblock\nvalue 1 Offered load\nvalue 10 Delay\n"
                "value 20   Delay  \nblock\n# the second\nvalue 2 Offered load\nvalue -3e-2 Delay\n"
                "value 7 Drops\nblock\n");
    ASSERT_EQ(Os_Dataset_Read(&ds, "runs"), 1) << tk::errors_text();
    // The name repeated within the first block keeps both values. The last block has no values and
    // still counts, hence the empty string at the end.
    EXPECT_EQ(blocks(ds), (std::vector<std::string>{"Offered load=1 Delay=10 Delay=20",
                                                     "Offered load=2 Delay=-0.03 Drops=7", ""}));
    EXPECT_EQ(tk::lines(ds.scalar_names), (std::vector<std::string>{"Offered load", "Delay", "Drops"}));
    KelT_Ll_Desc *found = Kel_Ll_Create();
    EXPECT_EQ(Os_Records_Find_In_Block(static_cast<KelT_Ll_Desc *>(ds.blocks->items[0]), "Delay", found), 2);
    Kel_Ll_Destroy(found);
    /* A file of no block is a data set of nothing. */
    put("none", "output scalar file 1\n");
    // Reads into ds while it still holds the three blocks of the file before, which the read must
    // replace and not add to.
    ASSERT_EQ(Os_Dataset_Read(&ds, "none"), 1);
    EXPECT_TRUE(blocks(ds).empty());
    EXPECT_EQ(Kel_Textlist_Count(ds.scalar_names), 0);
}

TEST_F(OsFile, AFaultyFileIsRefusedNamingTheLineAndLeavesNothing) {
    const std::pair<std::string, const char *> cases[] = {
        {"", "the file is empty"},
        {"# only a comment\n", "the file is empty"},
        {"block\n", "line 1: the file must begin with \"output scalar file 1\""},
        {"output scalar file 2\n", "line 1: version \"2\" is not known"},
        {"output scalar file 1\nvalue 1 a\n", "line 2: a value before the first block"},
        {"output scalar file 1\nblock 3\n", "line 2: block takes nothing after it"},
        {"output scalar file 1\nblock\nvalue x a\n", "line 3: the value \"x\" is not a number"},
        {"output scalar file 1\nblock\nvalue 1e999 a\n", "line 3: the value \"1e999\" is not a number"},
        {"output scalar file 1\nblock\nvalue nan a\n", "line 3: the value \"nan\" is not a number"},
        {"output scalar file 1\nblock\nvalue 1\n", "line 3: the value has no scalar name"},
        {"output scalar file 1\nblock\nvalue 1 " + std::string(512, 'n') + "\n",
         "line 3: the scalar name is longer than 511 bytes"},
        {"output scalar file 1\nblock\nrecord 1 a\n", "line 3: unknown keyword \"record\""},
        {std::string("output scalar file 1\nblock\nvalue 1 a") + '\0' + "b\n", "line 3: holds a NUL byte"},
        {"output scalar file 1\nblock\nvalue 1 \xff\n", "line 3: is not UTF-8"},
    };
    for (const auto &[text, why] : cases) {
        // Loads a good file first, so that ds is not empty when the faulty one is read. Only then
        // do the null checks prove that a refusal clears old contents.
        put("bad", "output scalar file 1\nblock\nvalue 5 kept\n");
        ASSERT_EQ(Os_Dataset_Read(&ds, "bad"), 1);
        put("bad", text);
        KelX_Errors_Clear();
        EXPECT_EQ(Os_Dataset_Read(&ds, "bad"), -1) << why;
        EXPECT_EQ(ds.blocks, nullptr) << why;
        EXPECT_EQ(ds.scalar_names, nullptr) << why;
        EXPECT_NE(tk::errors_text().find(why), std::string::npos) << why << "\n" << tk::errors_text();
    }
    /* The longest name reads. */
    put("long", "output scalar file 1\nblock\nvalue 1 " + std::string(511, 'n') + "\n");
    EXPECT_EQ(Os_Dataset_Read(&ds, "long"), 1);
    EXPECT_EQ(Os_Dataset_Read(&ds, "absent"), -1);
    EXPECT_NE(tk::errors_text().find("no such file"), std::string::npos);
    EXPECT_EQ(Os_Dataset_Read(&ds, "../long"), -1) << "a name never leaves the model directories";
    EXPECT_EQ(ds.blocks, nullptr);
}

} // namespace

namespace {

/* The period suffix of a growth run: the start of its period in whole
** seconds or months, nothing for another unit or a run before the first. */
TEST(OvCollateSuffix, TheStartOfTheRunsPeriodInItsUnit) {
    // The number is length times run, rounded to a whole: 604800 * 2 gives "1209600s", 0.5 * 3 =
    // 1.5 gives "2mo" and 1.4 * 1 gives "1s". Unit 0 is seconds and unit 1 months.
    struct Case {
        int unit;
        double length;
        int run;
        const char *suffix;
    } cases[] = {
        {0, 604800, 0, "0s"},          {0, 604800, 1, "604800s"}, {0, 604800, 2, "1209600s"},
        {1, 12, 3, "36mo"},            {1, 0.5, 3, "2mo"},        {0, 1.4, 1, "1s"},
        {0, 1.5, 1, "2s"},             {2, 1, 1, ""},             {-1, 1, 1, ""},
        {0, 60, -1, ""},               {0, INFINITY, 1, ""},      {0, NAN, 1, ""},
    };
    for (const Case &c : cases) {
        // Starts with text in the buffer, so the cases expecting nothing prove that the call
        // empties it and does not merely leave it alone.
        char out[OvC_Text_Max + 1] = "x";
        Ov_File_Collate_Suffix_Build(c.unit, c.length, c.run, out);
        EXPECT_STREQ(out, c.suffix) << c.unit << " " << c.length << " " << c.run;
    }
    Ov_File_Collate_Suffix_Build(0, 1, 1, nullptr); /* no buffer: nothing written */
}

} // namespace

namespace {

/* Paths split at their last "." outside brackets and join again. */
TEST(OvPath, ParentChildAndConcatenation) {
    struct Case {
        const char *path, *parent, *child;
    };
    // In "top.n1 [a.b]" the last dot lies inside the brackets, so the split falls at the dot
    // before n1. With ".x" appended, the dot after the closing bracket is the last one outside and
    // wins.
    const Case cases[] = {
        {"top.n1.IP.Load", "top.n1.IP", "Load"},
        {"Load", "", "Load"},
        {"", "", ""},
        {"top.n1 [a.b]", "top", "n1 [a.b]"},
        {"top.n1 [a.b].x", "top.n1 [a.b]", "x"},
    };
    for (const Case &c : cases) {
        char parent[64], child[64], joined[64];
        EXPECT_EQ(Ov_File_Path_Parent_Path_Get(c.path, parent, sizeof parent), 1) << c.path;
        EXPECT_STREQ(parent, c.parent) << c.path;
        EXPECT_EQ(Ov_File_Path_Child_Name_Get(c.path, child, sizeof child), 1) << c.path;
        EXPECT_STREQ(child, c.child) << c.path;
        // Joining undoes the split. An empty parent adds no dot, so "Load" comes back as "Load"
        // and not ".Load".
        EXPECT_EQ(Ov_File_Path_Concatenate(parent, child, joined, sizeof joined), 1);
        EXPECT_STREQ(joined, c.path);
    }
    /* A buffer one byte short is refused and left empty; one of the exact
    ** size takes the text. */
    char four[4] = "xyz", five[5];
    EXPECT_EQ(Ov_File_Path_Concatenate("ab", "cd", four, sizeof four), -1);
    EXPECT_STREQ(four, "");
    // The result "a.cd" has four characters, which with the terminator fill the five bytes
    // exactly.
    EXPECT_EQ(Ov_File_Path_Concatenate("a", "cd", five, sizeof five), 1);
    EXPECT_STREQ(five, "a.cd");
}

} // namespace
