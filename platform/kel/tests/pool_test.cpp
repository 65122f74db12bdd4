/*
** Tests of the small-record pool: its size classes at their edges, reuse
** and zero fill, chunks going back to the system, failure injection, and
** blocks freed across the two ways a block can be made.
*/
#include "kel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

/* The chunked pool, also in sanitizer builds (where blocks are taken one
** by one by default), with empty chunks waiting until a test says; every
** test starts with the error list empty. */
class KelPool : public ::testing::Test {
protected:
    void SetUp() override {
        was_direct_ = KelX_Pool_Direct_Set(0);
        was_keep_ = KelX_Pool_Keep_Seconds_Set(1000);
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        live0_ = KelX_Pool_Live_Count();
        chunks0_ = KelX_Pool_Chunk_Count();
    }
    void TearDown() override {
        KelX_Alloc_Fail_After(0);
        KelX_Error_Echo_Set(1);
        KelX_Pool_Direct_Set(was_direct_);
        KelX_Pool_Keep_Seconds_Set(was_keep_);
    }
    long live() const { return KelX_Pool_Live_Count() - live0_; }
    int chunks() const { return KelX_Pool_Chunk_Count() - chunks0_; }

    /* n blocks of size bytes, each filled with a byte of its index. */
    static std::vector<unsigned char *> fill(size_t size, int n) {
        std::vector<unsigned char *> out;
        for (int i = 0; i < n; i++) {
            auto *b = static_cast<unsigned char *>(Kel_Pool_Alloc(size));
            if (!b) break;
            std::memset(b, i & 0xff, size);
            out.push_back(b);
        }
        return out;
    }
    static void free_all(const std::vector<unsigned char *> &blocks, size_t size) {
        for (unsigned char *b : blocks) Kel_Pool_Free(b, size);
    }
    static bool all_zero(const unsigned char *b, size_t size) {
        for (size_t i = 0; i < size; i++)
            if (b[i]) return false;
        return true;
    }

    int was_direct_ = 0;
    double was_keep_ = 0;
    long live0_ = 0;
    int chunks0_ = 0;
};

/* Sizes of one class share a chunk; the size past a class's edge does not. */
TEST_F(KelPool, SizesShareAChunkUpToTheirClassEdge) {
    struct Case {
        size_t low, high; /* first and last size of a class */
    } cases[] = {{1, 16}, {17, 32}, {33, 48}, {2017, 2032}};
    KelX_Pool_Keep_Seconds_Set(0); /* no chunk waits: a class needing room maps one */
    for (const Case &c : cases) {
        SCOPED_TRACE(c.low);
        void *a = Kel_Pool_Alloc(c.low); /* a chunk of its own (maybe the kept one) */
        ASSERT_NE(a, nullptr);
        int before = KelX_Pool_Chunk_Count();
        void *b = Kel_Pool_Alloc(c.high);
        EXPECT_EQ(KelX_Pool_Chunk_Count(), before) << "the class's last size takes the same chunk";
        void *next = Kel_Pool_Alloc(c.high + 1);
        EXPECT_EQ(KelX_Pool_Chunk_Count(), before + 1) << "the next size is of another class";
        /* Every byte asked for is the caller's: filling each block to its
        ** size leaves its neighbours as they were. */
        std::memset(a, 0x11, c.low);
        std::memset(b, 0x22, c.high);
        std::memset(next, 0x33, c.high + 1);
        EXPECT_EQ(static_cast<unsigned char *>(a)[c.low - 1], 0x11);
        EXPECT_EQ(static_cast<unsigned char *>(b)[0], 0x22);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
        Kel_Pool_Free(a, c.low);
        Kel_Pool_Free(b, c.high);
        Kel_Pool_Free(next, c.high + 1);
    }
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(KelX_Error_Count(), 0);
}

/* Above the largest class a block is the general allocator's: no chunk. */
TEST_F(KelPool, LargerBlocksBypassTheChunks) {
    void *small = Kel_Pool_Alloc(KELC_POOL_SIZE_MAX);
    int with_small = KelX_Pool_Chunk_Count();
    auto *big = static_cast<unsigned char *>(Kel_Pool_Alloc(KELC_POOL_SIZE_MAX + 1));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(all_zero(big, KELC_POOL_SIZE_MAX + 1));
    EXPECT_EQ(KelX_Pool_Chunk_Count(), with_small);
    EXPECT_EQ(live(), 2);
    std::memset(big, 0xff, KELC_POOL_SIZE_MAX + 1);
    Kel_Pool_Free(big, KELC_POOL_SIZE_MAX + 1);
    Kel_Pool_Free(small, KELC_POOL_SIZE_MAX);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(KelX_Pool_Blocks_Per_Chunk(KELC_POOL_SIZE_MAX + 1), 0);
}

/* A zero-size request gets a block of its own, as Kel_Alloc_Memory does. */
TEST_F(KelPool, ZeroSizeGivesDistinctBlocks) {
    void *a = Kel_Pool_Alloc(0);
    void *b = Kel_Pool_Alloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    Kel_Pool_Free(a, 0);
    Kel_Pool_Free(b, 0);
    EXPECT_EQ(live(), 0);
}

/* A freed block is handed out again before new room, cleared. */
TEST_F(KelPool, FreedBlockComesBackZeroFilled) {
    const size_t size = 104;
    auto blocks = fill(size, 8);
    unsigned char *freed = blocks[3];
    Kel_Pool_Free(freed, size);
    auto *again = static_cast<unsigned char *>(Kel_Pool_Alloc(size));
    EXPECT_EQ(again, freed);
    EXPECT_TRUE(all_zero(again, size));
    for (int i = 0; i < 8; i++)
        if (i != 3) {
            EXPECT_EQ(blocks[i][size - 1], i) << "block " << i;
        }
    blocks[3] = again;
    /* Made and freed over and over, a record maps nothing more. */
    int settled = KelX_Pool_Chunk_Count();
    for (int i = 0; i < 10000; i++) {
        void *b = Kel_Pool_Alloc(size);
        std::memset(b, 0xee, size);
        Kel_Pool_Free(b, size);
    }
    EXPECT_EQ(KelX_Pool_Chunk_Count(), settled);
    free_all(blocks, size);
    EXPECT_EQ(live(), 0);
}

/* A chunk whose blocks are all back waits for the next class needing
** room, which takes it instead of mapping one, and its blocks come
** zero-filled there though another class wrote them. */
TEST_F(KelPool, EmptyChunksWaitAndComeBackClean) {
    const size_t size = 496;
    int per = KelX_Pool_Blocks_Per_Chunk(size);
    ASSERT_GT(per, 1000);
    auto blocks = fill(size, 3 * per + 10); /* four chunks, the last barely begun */
    ASSERT_EQ(static_cast<int>(blocks.size()), 3 * per + 10);
    int peak = KelX_Pool_Chunk_Count();
    EXPECT_GE(chunks(), 3);
    free_all(blocks, size);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak) << "the empty chunks wait";

    const size_t other = 80;
    int n = 2 * KelX_Pool_Blocks_Per_Chunk(other);
    std::vector<unsigned char *> again;
    bool zero = true;
    for (int i = 0; i < n; i++) {
        auto *b = static_cast<unsigned char *>(Kel_Pool_Alloc(other));
        ASSERT_NE(b, nullptr);
        zero = zero && all_zero(b, other);
        again.push_back(b);
    }
    EXPECT_TRUE(zero);
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak) << "two waiting chunks served the other class";
    free_all(again, other);
    EXPECT_EQ(live(), 0);
}

/* Empty chunks go back to the system: at once without a keeping time, and
** with one once they have waited it, the next time a chunk empties. */
TEST_F(KelPool, ChunksThatWaitedTheirTimeAreUnmapped) {
    const size_t size = 1024;
    int per = KelX_Pool_Blocks_Per_Chunk(size);
    KelX_Pool_Keep_Seconds_Set(0);
    EXPECT_LE(KelX_Pool_Chunk_Count(), chunks0_) << "setting the time unmaps what waited it";
    auto blocks = fill(size, 3 * per);
    int peak = KelX_Pool_Chunk_Count();
    free_all(blocks, size);
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak - 3);

    KelX_Pool_Keep_Seconds_Set(0.05);
    void *other = Kel_Pool_Alloc(48); /* a chunk of its own, to empty later */
    blocks = fill(size, 2 * per);
    peak = KelX_Pool_Chunk_Count();
    free_all(blocks, size);
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak) << "not waited out yet";
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak) << "nothing happened in the pool";
    /* The other chunk empties: the two that waited go, it waits. */
    Kel_Pool_Free(other, 48);
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak - 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    void *one = Kel_Pool_Alloc(size); /* takes it from the wait: no mapping */
    EXPECT_EQ(KelX_Pool_Chunk_Count(), peak - 2);
    Kel_Pool_Free(one, size);
    EXPECT_EQ(live(), 0);
}

/* Many records over several chunks keep their contents apart, whatever
** order they are freed in, and the room freed is used before new chunks. */
TEST_F(KelPool, ManyRecordsAcrossChunks) {
    struct Case {
        size_t size;
        double chunks; /* how many chunks' worth */
    } cases[] = {{16, 2.5}, {136, 3.2}, {1280, 4.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        int per = KelX_Pool_Blocks_Per_Chunk(c.size);
        int n = static_cast<int>(per * c.chunks);
        std::vector<uint32_t *> recs;
        for (int i = 0; i < n; i++) {
            auto *r = static_cast<uint32_t *>(Kel_Pool_Alloc(c.size));
            ASSERT_NE(r, nullptr);
            for (size_t w = 0; w < c.size / 4; w++) r[w] = static_cast<uint32_t>(i);
            recs.push_back(r);
        }
        int mapped = KelX_Pool_Chunk_Count();
        /* Every other record goes, then as many come back: no new chunk. */
        for (int i = 0; i < n; i += 2) Kel_Pool_Free(recs[i], c.size);
        for (int i = 0; i < n; i += 2) {
            recs[i] = static_cast<uint32_t *>(Kel_Pool_Alloc(c.size));
            ASSERT_NE(recs[i], nullptr);
            ASSERT_EQ(recs[i][c.size / 4 - 1], 0u);
            for (size_t w = 0; w < c.size / 4; w++) recs[i][w] = static_cast<uint32_t>(i);
        }
        EXPECT_EQ(KelX_Pool_Chunk_Count(), mapped);
        int wrong = 0;
        for (int i = 0; i < n; i++)
            if (recs[i][0] != static_cast<uint32_t>(i) ||
                recs[i][c.size / 4 - 1] != static_cast<uint32_t>(i))
                wrong++;
        EXPECT_EQ(wrong, 0);
        for (int i = n - 1; i >= 0; i--) Kel_Pool_Free(recs[i], c.size);
        EXPECT_EQ(live(), 0);
    }
}

/* The injected failure hits the pool like any allocation, once. */
TEST_F(KelPool, InjectedFailureGivesNullOnce) {
    for (size_t size : {size_t{24}, size_t{KELC_POOL_SIZE_MAX + 100}}) {
        SCOPED_TRACE(size);
        KelX_Alloc_Fail_After(2);
        void *first = Kel_Pool_Alloc(size);
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(Kel_Pool_Alloc(size), nullptr);
        EXPECT_EQ(live(), 1);
        void *third = Kel_Pool_Alloc(size);
        EXPECT_NE(third, nullptr);
        Kel_Pool_Free(first, size);
        Kel_Pool_Free(third, size);
        EXPECT_EQ(live(), 0);
    }
    /* The failure also counts for the other allocations of the layer. */
    KelX_Alloc_Fail_After(1);
    void *plain = Kel_Alloc_Memory(8);
    EXPECT_EQ(plain, nullptr);
    void *pooled = Kel_Pool_Alloc(8);
    EXPECT_NE(pooled, nullptr);
    Kel_Pool_Free(pooled, 8);
}

/* A block freed with the size of another class is refused with an error
** print and stays out: handing it out again would overlap its neighbours. */
TEST_F(KelPool, FreeWithAnotherClassIsRefused) {
    auto *a = static_cast<unsigned char *>(Kel_Pool_Alloc(32));
    auto *b = static_cast<unsigned char *>(Kel_Pool_Alloc(32));
    Kel_Pool_Free(a, 100);
    EXPECT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(live(), 2);
    auto *c = static_cast<unsigned char *>(Kel_Pool_Alloc(100));
    EXPECT_NE(c, a);
    Kel_Pool_Free(a, 32);
    Kel_Pool_Free(b, 32);
    Kel_Pool_Free(c, 100);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(KelX_Error_Count(), 1);
}

/* Blocks made one by one (the sanitizer builds' way) go back to the
** general allocator after the pool's chunks are switched on again, and
** the chunks' blocks back to the chunks after they are switched off. */
TEST_F(KelPool, BlocksGoBackWhereTheyCameFrom) {
    auto *pooled = static_cast<unsigned char *>(Kel_Pool_Alloc(48));
    int mapped = KelX_Pool_Chunk_Count();
    KelX_Pool_Direct_Set(1);
    auto *direct = static_cast<unsigned char *>(Kel_Pool_Alloc(48));
    ASSERT_NE(direct, nullptr);
    EXPECT_TRUE(all_zero(direct, 48));
    EXPECT_EQ(KelX_Pool_Chunk_Count(), mapped);
    Kel_Pool_Free(pooled, 48);
    KelX_Pool_Direct_Set(0);
    Kel_Pool_Free(direct, 48);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(KelX_Error_Count(), 0);
    /* The chunk's block came home: its chunk serves the next one. */
    void *next = Kel_Pool_Alloc(48);
    EXPECT_EQ(next, pooled);
    Kel_Pool_Free(next, 48);
}

} // namespace
