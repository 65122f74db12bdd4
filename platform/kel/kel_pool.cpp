/*
** The small-record pool of the OS layer stand-in.
**
** Blocks of one size class (a multiple of 16 bytes, up to
** KELC_POOL_SIZE_MAX) are cut from chunks of 2 MB, each mapped on its own
** and aligned to its size.  A chunk serves one class; its header (at its
** start, found from any block by masking the address) keeps the blocks
** handed back for reuse, the room never handed out yet and the count of
** blocks out.  A class draws from the chunks with room, the one last given
** room first.  Making a record is a pop or a bump, freeing it a push: no
** search, no coalescing, no per-block header.
**
** The chunks are not advised for large pages (the aligned 2 MB would let
** them be): on the virtual machines we measured, a large page the system
** has to find anew cost five times what the 4 KB pages of the same bytes
** cost (the full mesh of 1,000 nodes took 6 s instead of 2.7), though one
** it had just freed cost a fifth.  What saves page faults here is the
** reuse of the chunks below.
**
** Whole chunks go back to the system.  When a chunk's last block comes
** back the chunk leaves its class and waits, empty, for the next class
** that runs out of room (the one emptied last is taken first): a model
** closed and another read, or a topology made again, reuses the pages the
** first one had faulted in instead of having the system clear new ones.
** A chunk that has waited longer than the keeping time
** (KELC_POOL_KEEP_SECONDS) is unmapped the next time the pool empties a
** chunk or takes one from the wait.  A closed model therefore keeps no
** memory once its chunks have waited that long and the pool has moved on.
** What waits is used before any chunk is mapped anew, but the general
** allocator cannot use it: a reader's buffers beside the model it reads
** into the chunks of the one just freed add to the peak.
**
** Blocks come zero-filled: a chunk's room never handed out is zero as
** mapped, a block handed back, or one of a chunk that waited (its old
** class's bytes), is cleared when it is handed out.
**
** Under AddressSanitizer every block is taken from the general allocator
** on its own (operator new, so that freeing a pooled record with free() or
** a plain block through the pool, or with another size, is reported), and
** the sanitizer sees each one as it sees any block: overflows, uses after
** free, leaks.  The chunked pool can still be switched on for its own tests
** (KelX_Pool_Direct_Set); its free blocks and the room of its chunks are
** then poisoned.
**
** One thread at a time, like the rest of the layer (its error list and
** function stack are global too): a thread that hands the work over to
** another and waits for it, as the deep-nesting tests do, is fine.
*/
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "kel_internal.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEL_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEL_POOL_ASAN 1
#endif
#endif

#ifdef KEL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define KEL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KEL_POISON(p, n) ((void)(p), (void)(n))
#define KEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr size_t kChunk = kel_large_page; /* a chunk */
constexpr size_t kGrain = 16;              /* size classes are multiples of it */
constexpr size_t kClasses = KELC_POOL_SIZE_MAX / kGrain;
constexpr size_t kHeader = 128; /* the chunk header's room; blocks follow it */

struct Free_Block {
    Free_Block *next;
};

struct Chunk {
    Chunk *prev, *next; /* in its class's list of chunks with room */
    Free_Block *free;   /* blocks handed back, handed out again first */
    char *bump;         /* the first block never handed out */
    char *end;          /* the end of the chunk's last whole block */
    char *clean;        /* from here on the chunk is as mapped: zero */
    double emptied;     /* while it waits: when its last block came back */
    unsigned live;      /* blocks handed out and not back */
    unsigned klass;     /* its class: blocks of (klass + 1) * kGrain bytes */
    bool listed;        /* on its class's list (it has room) */
};
static_assert(sizeof(Chunk) <= kHeader, "the chunk header outgrew its room");

Chunk *kel_room[kClasses]; /* per class: chunks with room, the current one first */
/* Empty chunks waiting for a class, linked through prev and next: oldest
** first, taken from the newest end. */
Chunk *kel_wait_old, *kel_wait_new;
double kel_keep_seconds = KELC_POOL_KEEP_SECONDS;
std::vector<Chunk *> *kel_chunks; /* every mapped chunk, sorted; made on first need */
size_t kel_pool_live;             /* blocks handed out, of every size */
size_t kel_direct_small;          /* blocks of a class's size taken from the general allocator */
#ifdef KEL_POOL_ASAN
bool kel_direct = true;
#else
bool kel_direct = false;
#endif

size_t class_of(size_t size) { return size ? (size - 1) / kGrain : 0; }
size_t block_size(size_t klass) { return (klass + 1) * kGrain; }
char *chunk_base(Chunk *c) { return reinterpret_cast<char *>(c); }
Chunk *chunk_of(const void *block) {
    return reinterpret_cast<Chunk *>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kChunk} - 1));
}

bool chunk_known(const Chunk *c) {
    return kel_chunks && std::binary_search(kel_chunks->begin(), kel_chunks->end(), c);
}

void list_add(Chunk *c) {
    c->prev = nullptr;
    c->next = kel_room[c->klass];
    if (c->next) c->next->prev = c;
    kel_room[c->klass] = c;
    c->listed = true;
}

void list_remove(Chunk *c) {
    if (c->prev) c->prev->next = c->next;
    else kel_room[c->klass] = c->next;
    if (c->next) c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->listed = false;
}

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/* A chunk mapped anew, aligned to its size, or null when the system has
** no memory left.  Its blocks' room is zero as mapped. */
Chunk *chunk_map() {
    try {
        if (!kel_chunks) kel_chunks = new std::vector<Chunk *>;
        if (kel_chunks->size() == kel_chunks->capacity())
            kel_chunks->reserve(2 * kel_chunks->size() + 64);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    /* Twice the size, then the unaligned ends given back. */
    void *m = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    uintptr_t from = reinterpret_cast<uintptr_t>(m);
    uintptr_t base = (from + kChunk - 1) & ~(uintptr_t{kChunk} - 1);
    if (base > from) munmap(m, base - from);
    if (from + 2 * kChunk > base + kChunk)
        munmap(reinterpret_cast<void *>(base + kChunk), from + 2 * kChunk - (base + kChunk));
    auto *c = reinterpret_cast<Chunk *>(base);
    c->clean = chunk_base(c) + kHeader;
    kel_chunks->insert(std::upper_bound(kel_chunks->begin(), kel_chunks->end(), c), c);
    return c;
}

void chunk_unmap(Chunk *c) {
    kel_chunks->erase(std::lower_bound(kel_chunks->begin(), kel_chunks->end(), c));
    KEL_UNPOISON(chunk_base(c), kChunk);
    munmap(c, kChunk);
}

/* Unmaps the waiting chunks that have waited longer than the keeping time. */
void wait_trim(double now) {
    while (kel_wait_old && now - kel_wait_old->emptied >= kel_keep_seconds) {
        Chunk *c = kel_wait_old;
        kel_wait_old = c->next;
        if (kel_wait_old) kel_wait_old->prev = nullptr;
        else kel_wait_new = nullptr;
        chunk_unmap(c);
    }
}

/* Puts the empty chunk c in the wait, after unmapping those waited out. */
void wait_put(Chunk *c) {
    double now = seconds_now();
    wait_trim(now);
    if (kel_keep_seconds <= 0) {
        chunk_unmap(c);
        return;
    }
    /* What was handed out is dirty: the next class clears it. */
    c->clean = std::max(c->clean, c->bump);
    KEL_POISON(chunk_base(c) + kHeader, kChunk - kHeader);
    c->emptied = now;
    c->next = nullptr;
    c->prev = kel_wait_new;
    if (kel_wait_new) kel_wait_new->next = c;
    else kel_wait_old = c;
    kel_wait_new = c;
}

/* The chunk emptied last, out of the wait, or null when none waits. */
Chunk *wait_take() {
    Chunk *c = kel_wait_new;
    if (!c) return nullptr;
    kel_wait_new = c->prev;
    if (kel_wait_new) kel_wait_new->next = nullptr;
    else kel_wait_old = nullptr;
    if (kel_wait_old) wait_trim(seconds_now());
    return c;
}

/* Makes c an empty chunk of klass: every block room never handed out. */
void chunk_reset(Chunk *c, size_t klass) {
    size_t bs = block_size(klass);
    c->prev = c->next = nullptr;
    c->free = nullptr;
    c->bump = chunk_base(c) + kHeader;
    c->end = c->bump + (kChunk - kHeader) / bs * bs;
    c->live = 0;
    c->klass = static_cast<unsigned>(klass);
    c->listed = false;
    KEL_POISON(c->bump, kChunk - kHeader);
}

/* A block of klass from the pool's chunks, zero-filled, or null. */
void *pool_take(size_t klass, size_t size) {
    Chunk *c = kel_room[klass];
    if (!c) {
        c = wait_take();
        if (!c) c = chunk_map();
        if (!c) return nullptr;
        chunk_reset(c, klass);
        list_add(c);
    }
    size_t bs = block_size(klass);
    char *block;
    if (c->free) {
        block = reinterpret_cast<char *>(c->free);
        KEL_UNPOISON(block, bs);
        c->free = c->free->next;
        std::memset(block, 0, bs);
    } else {
        block = c->bump;
        c->bump += bs;
        KEL_UNPOISON(block, bs);
        if (block < c->clean) std::memset(block, 0, std::min<size_t>(bs, c->clean - block));
        c->clean = std::max(c->clean, c->bump);
    }
    KEL_POISON(block + size, bs - size); /* the class's rounding stays out of reach */
    c->live++;
    if (!c->free && c->bump == c->end) list_remove(c);
    return block;
}

/* Takes block of klass back; false (with an error print) when it is no
** block of that class handed out. */
bool pool_give(void *block, size_t klass) {
    Chunk *c = chunk_of(block);
    size_t bs = block_size(klass);
    char *b = static_cast<char *>(block);
    if (c->klass != klass || b < chunk_base(c) + kHeader || b >= c->bump ||
        (b - chunk_base(c) - kHeader) % bs != 0 || c->live == 0) {
        /* Not a block of this class: handing it out again would corrupt
        ** whatever lies there, so it is left alone (not fatal). */
        Kel_Error_Print(3, KelS_Program_Name,
                        "A pooled record was freed with a size of another class than it was "
                        "allocated with.",
                        nullptr, nullptr);
        return false;
    }
    KEL_UNPOISON(b, bs);
    auto *f = reinterpret_cast<Free_Block *>(b);
    f->next = c->free;
    c->free = f;
    KEL_POISON(b, bs);
    if (!c->listed) list_add(c);
    if (--c->live > 0) return true;
    list_remove(c);
    wait_put(c);
    return true;
}

/* Gives a block of the general allocator back, telling it the size where
** the compiler lets it (the sanitizer then checks it). */
void direct_free(void *block, size_t size) {
#ifdef __cpp_sized_deallocation
    ::operator delete(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}

} // namespace

extern "C" void *Kel_Pool_Alloc(size_t size) {
    if (kel_alloc_should_fail()) return nullptr;
    void *block;
    if (size > KELC_POOL_SIZE_MAX || kel_direct) {
        block = ::operator new(size ? size : 1, std::nothrow);
        if (!block) return nullptr;
        std::memset(block, 0, size);
        if (size <= KELC_POOL_SIZE_MAX) kel_direct_small++;
    } else {
        block = pool_take(class_of(size), size ? size : 1);
        if (!block) return nullptr;
    }
    kel_pool_live++;
    return block;
}

extern "C" void Kel_Pool_Free(void *block, size_t size) {
    if (!block) return;
    if (size > KELC_POOL_SIZE_MAX) {
        direct_free(block, size);
    } else if (kel_direct_small > 0 && !chunk_known(chunk_of(block))) {
        direct_free(block, size ? size : 1);
        kel_direct_small--;
    } else if (!pool_give(block, class_of(size))) {
        return;
    }
    kel_pool_live--;
}

extern "C" int KelX_Pool_Direct_Set(int on) {
    int was = kel_direct;
    kel_direct = on != 0;
    return was;
}

extern "C" double KelX_Pool_Keep_Seconds_Set(double seconds) {
    double was = kel_keep_seconds;
    kel_keep_seconds = seconds;
    if (kel_wait_old) wait_trim(seconds_now());
    return was;
}

extern "C" long KelX_Pool_Live_Count(void) { return static_cast<long>(kel_pool_live); }

extern "C" int KelX_Pool_Chunk_Count(void) {
    return kel_chunks ? static_cast<int>(kel_chunks->size()) : 0;
}

extern "C" int KelX_Pool_Blocks_Per_Chunk(size_t size) {
    if (size > KELC_POOL_SIZE_MAX) return 0;
    return static_cast<int>((kChunk - kHeader) / block_size(class_of(size)));
}
