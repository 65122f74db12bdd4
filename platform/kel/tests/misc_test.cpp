/*
** Tests of memory categories, the clock and the persistent state handlers.
*/
#include "kel.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

struct Rec {
    int a;
    double b;
};

TEST(KelCatmem, RegisterOnceAllocateAndFree) {
    KelT_Catmem_Desc *cat = Kel_Catmem_Register("test records", sizeof(Rec));
    ASSERT_NE(cat, nullptr);
    // A name registered before gives back its first category, whatever size comes with the second
    // call.
    EXPECT_EQ(Kel_Catmem_Register("test records", 999), cat);
    EXPECT_STREQ(Kel_Catmem_Name(cat), "test records");
    // A size of 0 asks for the size given at registration; the 4096 below replaces it for one
    // block.
    Rec *r = (Rec *)Kel_Catmem_Alloc(cat, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->a, 0); /* zero-filled */
    char *big = (char *)Kel_Catmem_Alloc(cat, 4096);
    ASSERT_NE(big, nullptr);
    // Writes to the whole block, so that a block of just sizeof(Rec) bytes would be overrun and
    // show up under a memory checker.
    std::memset(big, 1, 4096);
    // Blocks are counted one by one whatever their size, and freeing needs no category argument
    // because the count still falls to 0 below.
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
    // A failed allocation must not be counted, or the category would seem to leak a block that
    // nobody holds.
    EXPECT_EQ(Kel_Catmem_Live_Count(cat), 0);
    EXPECT_EQ(Kel_Catmem_Alloc(nullptr, 0), nullptr);
}

int Recovered_Severity = 0;
void recover(int severity) { Recovered_Severity = severity; }

TEST(KelErrorRecovery, TheHandlerRunsAfterEachPrintWhileRegistered) {
    KelX_Error_Echo_Set(0);
    // The handler is one setting for the process. The test needs it empty at the start and takes
    // its own handler out again before it ends.
    ASSERT_EQ(Kel_Error_Recov_Handler_Get(), nullptr);
    Kel_Error_Reg_Recov_Handler(recover);
    EXPECT_EQ(Kel_Error_Recov_Handler_Get(), &recover);
    Kel_Error_Print(3, "test", "bad", nullptr, nullptr);
    EXPECT_EQ(Recovered_Severity, 3);
    Kel_Error_Reg_Recov_Handler(nullptr);
    Kel_Error_Print(2, "test", "bad again", nullptr, nullptr);
    // The second print has severity 2, so a value still at 3 shows that the handler was not
    // called.
    EXPECT_EQ(Recovered_Severity, 3);
    KelX_Error_Echo_Set(1);
}

TEST(KelTime, CurrentTimeStrictlyIncreases) {
    double last = Kel_Current_Time();
    EXPECT_GT(last, 1.0e9); /* seconds since the epoch */
    // Calls in a tight loop can come faster than a clock ticks, and equal readings would fail
    // here. Each result must be greater than the one before it, not just greater than the first.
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
int text_written = 0;
// The state returned lives in a static buffer, so nobody frees it, and the next read overwrites
// it. Texts must fit its 64 bytes with the terminator.
void *read_state(const KelT_Pstate_Id *, KelT_Pstate_Block *b) {
    static char text[64];
    return Kel_Pstate_Block_String_Read(b, text) == 1 ? text : nullptr;
}
int write_state(const KelT_Pstate_Id *, void *s, KelT_Pstate_Block *b) {
    Kel_Pstate_Block_String_Write(b, static_cast<const char *>(s));
    // The counter goes up first: the first write after a reset gives 1 and the second gives -1.
    // The test below sets it to 0 to know which one it gets.
    return ++text_written % 2 ? 1 : -1; /* every second write keeps nothing */
}

TEST(KelPstate, RegisterFindCountNthArrayAndBlocks) {
    // Registrations last for the whole process and other tests add to them, so the count is
    // checked against this starting value.
    int before = Kel_Pstate_ID_Count();
    int data = 0;
    const KelT_Pstate_Id *a = Kel_Pstate_Handlers_Register("client a", copy_state, destroy_state,
                                                           read_state, write_state, &data);
    const KelT_Pstate_Id *b = Kel_Pstate_Handlers_Register("client b", copy_state, destroy_state,
                                                           read_state, write_state, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->client_data, &data);
    // Registering a known name again returns the first entry and keeps its procedures and client
    // data, even though this call passes nulls.
    EXPECT_EQ(Kel_Pstate_Handlers_Register("client a", nullptr, nullptr, nullptr, nullptr, nullptr),
              a);
    EXPECT_EQ(a->destroy, destroy_state);
    EXPECT_EQ(a->client_data, &data);
    EXPECT_EQ(Kel_Pstate_ID_Count(), before + 2);
    EXPECT_EQ(Kel_Pstate_ID_Nth(a->slot), a);
    EXPECT_EQ(Kel_Pstate_ID_Nth(b->slot), b);
    // Slots are handed out in order and the type is the slot plus one, so a type is never 0 for a
    // slot counted from 0.
    EXPECT_EQ(b->slot, a->slot + 1);
    EXPECT_EQ(b->type, b->slot + 1);
    EXPECT_STREQ(b->type_name, "client b");
    // Slots run from 0 to the count less one, so the count itself is one past the end.
    EXPECT_EQ(Kel_Pstate_ID_Nth(Kel_Pstate_ID_Count()), nullptr);
    EXPECT_EQ(kel_client_state_id_find("client b"), b);
    // The whole name must match; a leading part of it finds nothing.
    EXPECT_EQ(kel_client_state_id_find("client"), nullptr);
    EXPECT_EQ(kel_client_state_id_find(nullptr), nullptr);

    void **slots = Kel_Pstate_Pointers_Array_Alloc();
    ASSERT_NE(slots, nullptr);
    // The array has an entry for every slot up to the limit, not just for those registered so far,
    // and all of them start null.
    for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++) EXPECT_EQ(slots[i], nullptr);
    Kel_Free_Memory(slots);

    /* A state goes to a block and back through the type's procedures; a
    ** write that keeps nothing gives no block. */
    char text[] = "state text";
    text_written = 0;
    KelT_Pstate_Block *block = Kel_Pstate_Block_From_State(b, text);
    ASSERT_NE(block, nullptr);
    // One tag byte and a length of four bytes come before the characters: 5 + 10 = 15 here, with
    // no terminator stored.
    EXPECT_EQ(Kel_Pstate_Block_Size(block), 5 + std::strlen(text));
    EXPECT_STREQ(static_cast<const char *>(Kel_Pstate_Block_To_State(b, block)), "state text");
    EXPECT_STREQ(static_cast<const char *>(Kel_Pstate_Block_To_State(b, block)), "state text")
        << "every conversion reads from the first value";
    // This is the second write since the reset, so write_state returns -1 and no block comes back.
    EXPECT_EQ(Kel_Pstate_Block_From_State(b, text), nullptr);
    EXPECT_EQ(Kel_Pstate_Block_From_State(nullptr, text), nullptr);
    Kel_Pstate_Block_Destroy(block);
}

/* A block of the bytes given (as a file would give them). */
KelT_Pstate_Block *bytes_block(const std::string &bytes) {
    // The size is passed along because the bytes may hold zeros, at which a C string would end.
    return Kel_Pstate_Block_Create(bytes.data(), bytes.size());
}

TEST(KelPstate, TypedValuesComeBackInOrderAndInTheirLayout) {
    KelT_Pstate_Block *b = Kel_Pstate_Block_Create(nullptr, 0);
    ASSERT_NE(b, nullptr);
    Kel_Pstate_Block_Int_Write(b, 7);
    Kel_Pstate_Block_Int_Write(b, -2);
    Kel_Pstate_Block_Double_Write(b, 2.5);
    Kel_Pstate_Block_String_Write(b, "ab");
    Kel_Pstate_Block_String_Write(b, nullptr); /* writes nothing */
    Kel_Pstate_Block_String_Write(b, "");
    // Numbers are stored with the low byte first: -2 is fe ff ff ff, and 2.5, which is
    // 4004000000000000 in hex, ends in 04 40. The length, 31 in all, is spelled out because the
    // literal is full of zero bytes. Changing any of these bytes changes the stored form of every
    // block.
    const std::string want("i\x07\0\0\0"
                           "i\xfe\xff\xff\xff"
                           "d\0\0\0\0\0\0\x04\x40"
                           "s\x02\0\0\0ab"
                           "s\0\0\0\0",
                           5 + 5 + 9 + 7 + 5);
    EXPECT_EQ(std::string(static_cast<const char *>(Kel_Pstate_Block_Data(b)),
                          Kel_Pstate_Block_Size(b)),
              want);

    int i = 0, len = -1;
    double d = 0;
    char text[8] = "xxxxxxx";
    /* A read of another type fails and leaves the block where it was. */
    EXPECT_EQ(Kel_Pstate_Block_Double_Read(b, &d), 0);
    EXPECT_EQ(Kel_Pstate_Block_String_Size_Read(b, &len), 0);
    // A null target is refused before the value is taken, so the 7 is still there for the next
    // read.
    EXPECT_EQ(Kel_Pstate_Block_Int_Read(b, nullptr), 0);
    ASSERT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 1);
    EXPECT_EQ(i, 7);
    ASSERT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 1);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 0);
    ASSERT_EQ(Kel_Pstate_Block_Double_Read(b, &d), 1);
    EXPECT_EQ(d, 2.5);
    ASSERT_EQ(Kel_Pstate_Block_String_Size_Read(b, &len), 1);
    EXPECT_EQ(len, 2);
    ASSERT_EQ(Kel_Pstate_Block_String_Size_Read(b, &len), 1) << "the size read does not move";
    ASSERT_EQ(Kel_Pstate_Block_String_Read(b, text), 1);
    // The buffer was filled with x, so the x at index 3 shows that the read wrote two characters
    // and a terminator and nothing more.
    EXPECT_EQ(std::string(text, 4), std::string("ab\0x", 4)) << "length + 1 bytes written";
    ASSERT_EQ(Kel_Pstate_Block_String_Size_Read(b, &len), 1);
    EXPECT_EQ(len, 0);
    ASSERT_EQ(Kel_Pstate_Block_String_Read(b, text), 1);
    EXPECT_STREQ(text, "");
    /* At the end every read fails. */
    EXPECT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 0);
    EXPECT_EQ(Kel_Pstate_Block_String_Read(b, text), 0);
    EXPECT_NE(Kel_Pstate_Block_Number(b), 0);
    // 0 stands for no block, which is why a real block must never have it as its number.
    EXPECT_EQ(Kel_Pstate_Block_Number(nullptr), 0);
    Kel_Pstate_Block_Destroy(b);

    /* Extremes come back as they went. */
    b = Kel_Pstate_Block_Create(nullptr, 0);
    Kel_Pstate_Block_Int_Write(b, INT_MIN);
    Kel_Pstate_Block_Int_Write(b, INT_MAX);
    Kel_Pstate_Block_Double_Write(b, -0.0);
    Kel_Pstate_Block_Double_Write(b, HUGE_VAL);
    ASSERT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 1);
    EXPECT_EQ(i, INT_MIN);
    ASSERT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 1);
    EXPECT_EQ(i, INT_MAX);
    ASSERT_EQ(Kel_Pstate_Block_Double_Read(b, &d), 1);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the sign came back.
    EXPECT_TRUE(std::signbit(d));
    ASSERT_EQ(Kel_Pstate_Block_Double_Read(b, &d), 1);
    EXPECT_EQ(d, HUGE_VAL);
    Kel_Pstate_Block_Destroy(b);
}

TEST(KelPstate, AMalformedBlockFailsEveryReadWithoutPassingItsEnd) {
    struct Case {
        const char *what;
        std::string bytes;
    };
    // Each entry breaks one rule of the layout. With a length of 3 a text needs 5 + 3 = 8 bytes
    // and has 7. A length of ff ff ff ff would be -1 as an int, so a signed check of the end could
    // let it through. The literal is split before "ab" because a hex escape would otherwise take
    // in those letters as digits.
    const std::vector<Case> cases = {
        {"an int cut short", std::string("i\x07\0\0", 4)},
        {"a double cut short", std::string("d\0\0\0\0\0\0\x04", 8)},
        {"a tag alone", "s"},
        {"a text length cut short", std::string("s\x02\0", 3)},
        {"a text longer than the block", std::string("s\x03\0\0\0ab", 7)},
        {"a text length beyond any int", std::string("s\xff\xff\xff\xff" "ab", 7)},
        {"a text holding a 0 byte", std::string("s\x02\0\0\0a\0", 7)},
        {"an unknown tag", std::string("x\x07\0\0\0", 5)},
    };
    for (const Case &c : cases) {
        /* Each read is run on its own copy under the sanitizer's eye, one
        ** byte past the end being outside what the block holds. */
        KelT_Pstate_Block *b = bytes_block(c.bytes);
        ASSERT_NE(b, nullptr) << c.what;
        int i = 0, len = 0;
        double d = 0;
        char text[16];
        // The four reads share one block. A read that fails does not move, so each of them meets
        // the bad value at the very start.
        EXPECT_EQ(Kel_Pstate_Block_Int_Read(b, &i), 0) << c.what;
        EXPECT_EQ(Kel_Pstate_Block_Double_Read(b, &d), 0) << c.what;
        EXPECT_EQ(Kel_Pstate_Block_String_Size_Read(b, &len), 0) << c.what;
        EXPECT_EQ(Kel_Pstate_Block_String_Read(b, text), 0) << c.what;
        Kel_Pstate_Block_Destroy(b);
    }
    /* The boundary: a whole value reads, one byte less does not. */
    KelT_Pstate_Block *whole = bytes_block(std::string("s\x02\0\0\0ab", 7));
    int len = 0;
    EXPECT_EQ(Kel_Pstate_Block_String_Size_Read(whole, &len), 1);
    EXPECT_EQ(len, 2);
    Kel_Pstate_Block_Destroy(whole);
}

TEST(KelPstate, EveryBlockHasANumberOfItsOwn) {
    KelT_Pstate_Block *a = Kel_Pstate_Block_Create(nullptr, 0);
    KelT_Pstate_Block *b = Kel_Pstate_Block_Create("i\0\0\0\0", 5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The numbers differ even while both blocks are alive and whatever they hold, so a number can
    // tell blocks apart where their contents cannot.
    EXPECT_NE(Kel_Pstate_Block_Number(a), Kel_Pstate_Block_Number(b));
    EXPECT_NE(Kel_Pstate_Block_Number(a), 0);
    Kel_Pstate_Block_Destroy(a);
    Kel_Pstate_Block_Destroy(b);
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Kel_Pstate_Block_Create(nullptr, 0), nullptr);
    KelX_Alloc_Fail_After(0);
}

// Fills the registry, and nothing here empties it again. Tests that register handlers must
// therefore run before this one in the same process, as the order in the file gives.
TEST(KelPstate, RegistrationStopsAtTheSlotLimit) {
    KelX_Error_Echo_Set(0);
    for (int i = Kel_Pstate_ID_Count(); i < KELC_PSTATE_MAX_IDS; i++)
        ASSERT_NE(Kel_Pstate_Handlers_Register(("filler " + std::to_string(i)).c_str(), nullptr,
                                               nullptr, nullptr, nullptr, nullptr),
                  nullptr);
    KelX_Errors_Clear();
    EXPECT_EQ(
        Kel_Pstate_Handlers_Register("one too many", nullptr, nullptr, nullptr, nullptr, nullptr),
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
    // A writable array, since mkstemp puts the chosen name in place of the X characters.
    char path[] = "/tmp/kel_cc_err_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const Case &c : cases) {
        // Opening for writing empties the file, so nothing of the case before is left to be
        // parsed.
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
        // The filler shows that a failed search also clears the output: "[3]" has a digit but
        // nothing that can begin an identifier, so the result is 0 and an empty text.
        char out[16] = "junk";
        EXPECT_EQ(Kel_Extract_Sub_String(c.text, out, sizeof out), c.rc) << c.text;
        EXPECT_STREQ(out, c.out) << c.text;
    }
    char small[3];
    // The size counts the terminator: 3 bytes hold "ab" and the closing zero, and the rest of the
    // name is cut.
    Kel_Extract_Sub_String("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "ab");
}

} // namespace
