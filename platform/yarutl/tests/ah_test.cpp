/*
** Tests of the animation history file: what the writer writes reads back
** (the document's example byte for byte), and every refusal of a hostile
** file names its reason and keeps nothing.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "yarutl.h"

namespace {

// Appends v low byte first by shifting, so the bytes are the same on a host of either byte order:
// 69 gives 45 00 00 00 in hex.
void put32(std::string &b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<char>(v >> (8 * i)));
}
// The bits go through a uint64_t because a double cannot be shifted. 1.0 is 3FF0000000000000 in
// hex and comes out as six zero bytes, then F0, 3F.
void putf(std::string &b, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; i++) b.push_back(static_cast<char>(v >> (8 * i)));
}

/* The bytes of a history of the objects (kind, name) and frames. */
std::string file(const std::vector<std::pair<uint32_t, std::string>> &objects,
                 const std::vector<std::vector<double>> &frames, double duration = 10,
                 uint32_t version = 1) {
    // The header takes 40 bytes: 8 of magic, four 32-bit words, the 8-byte duration and 8 zero
    // bytes. The counts come from the vectors, so a test that wants a wrong count has to cut or
    // extend the result.
    std::string b = "NMEANIMH";
    put32(b, version);
    put32(b, static_cast<uint32_t>(objects.size()));
    put32(b, static_cast<uint32_t>(frames.size()));
    put32(b, 0);
    putf(b, duration);
    b.append(8, '\0');
    for (auto &[kind, name] : objects) {
        // An object is its kind, the length of its name and the name's bytes without a terminator,
        // so "top.a" takes 4 + 4 + 5 = 13 bytes.
        put32(b, kind);
        put32(b, static_cast<uint32_t>(name.size()));
        b += name;
    }
    // A frame is its time followed by one value per object. The row lengths are not checked here;
    // a caller wanting a good file must pass 1 + objects.size() numbers in every row.
    for (const std::vector<double> &f : frames)
        for (double v : f) putf(b, v);
    return b;
}

// Gives each test a temporary directory as its one file directory and an empty error list, with
// the echo of errors off. TearDown takes the directory off the list before the member dir is
// destroyed.
class AnimHistory : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"ah"};
    void SetUp() override {
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
    }
    void TearDown() override { Kel_Tfile_Dirs_Set(0, nullptr); }
};

TEST_F(AnimHistory, WhatTheWriterWritesReadsBack) {
    /* The document's example: one node, one frame. */
    std::string example = file({{0, "top.a"}}, {{10.0, 3.0}});
    // 40 bytes of header, 13 of the object "top.a" and two doubles of 8 make 69.
    ASSERT_EQ(example.size(), 69u);
    AhT_History *h = Ah_History_Read_Bytes(example.data(), example.size(), "example");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->object_count, 1);
    EXPECT_EQ(h->frame_count, 1);
    EXPECT_STREQ(h->names[0], "top.a");
    // The frame row was {10.0, 3.0}; its time is not among the values, so values[0] is the 3.
    EXPECT_EQ(h->values[0], 3.0);
    size_t size = 0;
    void *bytes = Ah_History_Bytes(h, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<char *>(bytes), size), example);
    Kel_Free_Memory(bytes);
    ASSERT_EQ(Ah_History_Write("run", h), 1);
    // The first record is gone before the read, so what comes back can only stem from the file
    // "run".
    Ah_History_Destroy(h);
    AhT_History *back = Ah_History_Read("run");
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->duration, 10);
    EXPECT_EQ(back->kinds[0], AHC_OBJECT_NODE);
    Ah_History_Destroy(back);
    /* No objects and no frames is a history too. */
    std::string empty = file({}, {});
    h = Ah_History_Read_Bytes(empty.data(), empty.size(), "empty");
    ASSERT_NE(h, nullptr);
    Ah_History_Destroy(h);
}

TEST_F(AnimHistory, AHostileFileIsRefusedWithItsReason) {
    // Two objects and two frames in 40 + 9 + 11 + 48 = 108 bytes. The cases below cut it at 39,
    // one short of the header, and at 45, inside the first object's name length.
    std::string good = file({{0, "a"}, {1, "a.b"}}, {{5, 1, 2}, {10, 0, 4}});
    std::string long_name(AHC_NAME_MAX + 1, 'x');
    // Each case breaks one rule and names a part of the message expected for it. Two frames at
    // time 5 show that times must rise strictly, and 10.5 lies past the default duration of 10.
    struct Case {
        const char *what;
        std::string bytes;
        const char *reason;
    } cases[] = {
        {"short", good.substr(0, 39), "shorter than its header"},
        {"magic", "X" + good.substr(1), "no animation history"},
        {"version", file({{0, "a"}}, {{1, 1}}, 10, 2), "version 2 is not 1"},
        {"duration 0", file({{0, "a"}}, {{0.0, 1}}, 0), "duration is not above 0"},
        {"duration nan", file({{0, "a"}}, {}, NAN), "duration is not above 0"},
        {"kind", file({{2, "a"}}, {{1, 1}}), "unknown kind"},
        {"empty name", file({{0, ""}}, {{1, 1}}), "bad length"},
        {"long name", file({{0, long_name}}, {{1, 1}}), "bad length"},
        {"name not UTF-8", file({{0, "\xff"}}, {{1, 1}}), "not UTF-8"},
        {"name with NUL", file({{0, std::string("a\0b", 3)}}, {{1, 1}}), "not UTF-8"},
        {"objects beyond", good.substr(0, 45), "beyond the file"},
        {"truncated frame", good.substr(0, good.size() - 1), "do not fill"},
        {"trailing byte", good + "x", "do not fill"},
        {"time order", file({{0, "a"}}, {{5, 1}, {5, 1}}), "time order"},
        {"beyond duration", file({{0, "a"}}, {{10.5, 1}}), "time order"},
        {"negative value", file({{0, "a"}}, {{1, -1}}), "not a count"},
        {"infinite value", file({{0, "a"}}, {{1, INFINITY}}), "not a count"},
    };
    for (const Case &c : cases) {
        // Without this, a message left by an earlier case could satisfy the searches below.
        KelX_Errors_Clear();
        EXPECT_EQ(Ah_History_Read_Bytes(c.bytes.data(), c.bytes.size(), "hostile"), nullptr) << c.what;
        std::string errors = tk::errors_text();
        EXPECT_NE(errors.find("Animation history does not read:"), std::string::npos) << c.what;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.what << ": " << errors;
    }
    /* The other side of each bound reads. */
    for (const std::string &ok : {file({{0, std::string(AHC_NAME_MAX, 'x')}}, {{10, 0}}),
                                  file({{0, "a"}}, {{0.5, 1}, {10, 0}})}) {
        // These sit exactly on the bounds: a name of AHC_NAME_MAX bytes, a last frame at the
        // duration itself and a value of 0.
        AhT_History *h = Ah_History_Read_Bytes(ok.data(), ok.size(), "ok");
        EXPECT_NE(h, nullptr);
        Ah_History_Destroy(h);
    }
    /* A record the reader would refuse is not written. */
    AhT_History bad{};
    // All other fields are zero, so the negative duration is what the writer refuses; no file may
    // be left behind.
    bad.duration = -1;
    EXPECT_EQ(Ah_History_Write("bad", &bad), -1);
    EXPECT_EQ(Kel_Tfile_Exists(AHC_FILE_KIND, "bad"), 0);
}

} // namespace
