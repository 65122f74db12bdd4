/*
** Tests of memory categories, the clock and the persistent state handlers.
*/
#include "kel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

struct Rec {
    int a;
    double b;
};

TEST(KelCatmem, RegisterOnceAllocateAndFree) {
    KelT_Catmem_Desc *cat = Kel_Catmem_Register("test records", sizeof(Rec));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(Kel_Catmem_Register("test records", 999), cat);
    EXPECT_STREQ(Kel_Catmem_Name(cat), "test records");
    Rec *r = (Rec *)Kel_Catmem_Alloc(cat, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->a, 0); /* zero-filled */
    char *big = (char *)Kel_Catmem_Alloc(cat, 4096);
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, 4096);
    EXPECT_EQ(Kel_Catmem_Live_Count(cat), 2);
    Kel_Unimem_Free(r);
    Kel_Unimem_Free(big);
    Kel_Unimem_Free(nullptr);
    Kel_Unimem_Free(Kel_Alloc_Memory(8)); /* a plain block is accepted too */
    EXPECT_EQ(Kel_Catmem_Live_Count(cat), 0);
}

TEST(KelCatmem, AllocationFailureGivesNull) {
    KelT_Catmem_Desc *cat = Kel_Catmem_Register("failing records", sizeof(Rec));
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Kel_Catmem_Alloc(cat, 0), nullptr);
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(Kel_Catmem_Live_Count(cat), 0);
    EXPECT_EQ(Kel_Catmem_Alloc(nullptr, 0), nullptr);
}

int Recovered_Severity = 0;
void recover(int severity) { Recovered_Severity = severity; }

TEST(KelErrorRecovery, TheHandlerRunsAfterEachPrintWhileRegistered) {
    KelX_Error_Echo_Set(0);
    ASSERT_EQ(Kel_Error_Recov_Handler_Get(), nullptr);
    Kel_Error_Reg_Recov_Handler(recover);
    EXPECT_EQ(Kel_Error_Recov_Handler_Get(), &recover);
    Kel_Error_Print(3, "test", "bad", nullptr, nullptr);
    EXPECT_EQ(Recovered_Severity, 3);
    Kel_Error_Reg_Recov_Handler(nullptr);
    Kel_Error_Print(2, "test", "bad again", nullptr, nullptr);
    EXPECT_EQ(Recovered_Severity, 3);
    KelX_Error_Echo_Set(1);
}

TEST(KelTime, CurrentTimeStrictlyIncreases) {
    double last = Kel_Current_Time();
    EXPECT_GT(last, 1.0e9); /* seconds since the epoch */
    for (int i = 0; i < 100000; i++) {
        double now = Kel_Current_Time();
        ASSERT_GT(now, last) << "call " << i;
        last = now;
    }
    EXPECT_GT(Kel_Process_Id(), 0);
}

int destroyed = 0;
void *copy_state(const KelT_Pstate_Id *, void *s) { return s; }
void destroy_state(const KelT_Pstate_Id *, void *) { destroyed++; }
void *read_state(const KelT_Pstate_Id *, const KelT_Pstate_Block *b) {
    return (void *)Kel_Pstate_Block_Data(b);
}
KelT_Pstate_Block *write_state(const KelT_Pstate_Id *, void *s) {
    return Kel_Pstate_Block_Create(s, std::strlen((const char *)s) + 1);
}

TEST(KelPstate, RegisterCountNthArrayAndBlocks) {
    int before = Kel_Pstate_ID_Count();
    const KelT_Pstate_Id *a = Kel_Pstate_Handlers_Register("client a", copy_state, destroy_state,
                                                           read_state, write_state);
    const KelT_Pstate_Id *b = Kel_Pstate_Handlers_Register("client b", copy_state, destroy_state,
                                                           read_state, write_state);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Kel_Pstate_Handlers_Register("client a", nullptr, nullptr, nullptr, nullptr), a);
    EXPECT_EQ(a->destroy, destroy_state);
    EXPECT_EQ(Kel_Pstate_ID_Count(), before + 2);
    EXPECT_EQ(Kel_Pstate_ID_Nth(a->slot), a);
    EXPECT_EQ(Kel_Pstate_ID_Nth(b->slot), b);
    EXPECT_EQ(b->slot, a->slot + 1);
    EXPECT_STREQ(b->type_name, "client b");
    EXPECT_EQ(Kel_Pstate_ID_Nth(Kel_Pstate_ID_Count()), nullptr);

    void **slots = Kel_Pstate_Pointers_Array_Alloc();
    ASSERT_NE(slots, nullptr);
    for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++) EXPECT_EQ(slots[i], nullptr);
    Kel_Free_Memory(slots);

    char text[] = "state text";
    KelT_Pstate_Block *block = b->write(b, text);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Kel_Pstate_Block_Size(block), sizeof text);
    EXPECT_STREQ((const char *)b->read(b, block), "state text");
    Kel_Pstate_Block_Destroy(block);
}

TEST(KelPstate, RegistrationStopsAtTheSlotLimit) {
    KelX_Error_Echo_Set(0);
    for (int i = Kel_Pstate_ID_Count(); i < KELC_PSTATE_MAX_IDS; i++)
        ASSERT_NE(Kel_Pstate_Handlers_Register(("filler " + std::to_string(i)).c_str(), nullptr,
                                               nullptr, nullptr, nullptr),
                  nullptr);
    KelX_Errors_Clear();
    EXPECT_EQ(Kel_Pstate_Handlers_Register("one too many", nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(Kel_Pstate_ID_Count(), KELC_PSTATE_MAX_IDS);
    KelX_Error_Echo_Set(1);
}

} // namespace

namespace {

/* The first "<file>:<line>:" of a message file, whatever comes before it. */
TEST(KelCompileErrors, TheFirstFileAndLineOfAMessageFile) {
    struct Case {
        const char *text;
        int line;
    } cases[] = {
        {"x.c: In function 'f':\nx.c:12:5: error: bad\nx.c:3:1: error: worse\n", 12},
        {"cc: no input files\n", 0},
        {"", 0},
        {"gen.c:7: warning\n", 7},
        {"gen.c:abc: warning\ngen.c:9:1: error\n", 9},
    };
    char path[] = "/tmp/kel_cc_err_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const Case &c : cases) {
        FILE *f = fopen(path, "w");
        ASSERT_NE(f, nullptr);
        fputs(c.text, f);
        fclose(f);
        EXPECT_EQ(kel_parse_compile_errors(path), c.line) << c.text;
    }
    remove(path);
    EXPECT_EQ(kel_parse_compile_errors(path), 0); /* gone */
}

TEST(KelExtractSubString, TheIdentifierOfADeclarator) {
    struct Case {
        const char *text;
        const char *out;
        int rc;
    } cases[] = {{"buf[10]", "buf", 1}, {"*next", "next", 1}, {"  _x1 ", "_x1", 1},
                 {"(*fp)(void)", "fp", 1}, {"[3]", "", 0},      {"", "", 0}};
    for (const Case &c : cases) {
        char out[16] = "junk";
        EXPECT_EQ(Kel_Extract_Sub_String(c.text, out, sizeof out), c.rc) << c.text;
        EXPECT_STREQ(out, c.out) << c.text;
    }
    char small[3];
    Kel_Extract_Sub_String("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "ab");
}

} // namespace
