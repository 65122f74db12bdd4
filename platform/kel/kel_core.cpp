/*
** Error print, the bell, memory, linked lists and the function stack of the
** OS layer stand-in.
*/
#include "kel_internal.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// Owns copies of its strings, so a print stays readable after the caller's buffers are gone.
struct Error_Rec {
    int severity;
    std::string program;
    std::string text;
};

/* The latest error prints, oldest first.  A long run (a fuzz target, a long
** script) would otherwise keep every print it ever made: the list keeps the
** newest KELC_ERRORS_KEPT and counts the ones it let go, so that a print
** keeps its index (its number since the last clear) for as long as it is
** kept. */
std::deque<Error_Rec> kel_errors;
long long kel_errors_total = 0; /* prints since the last clear */
void (*kel_error_hook)(int, const char *, const char *) = nullptr;
void (*kel_ring_hook)(int) = nullptr;
int kel_error_echo = 1;
int kel_ring_count = 0;
int kel_alloc_fail_countdown = 0; /* 0: allocations never fail */
void (*kel_end_hook)(int) = nullptr;
KelT_Error_Recov_Handler kel_recov_handler = nullptr;

} // namespace

/* ========================================================================
** Error print and the bell
*/
const char *KelS_Program_Name = "kel";

extern "C" void Kel_Error_Print(int severity, const char *program, const char *text1,
                                const char *text2, const char *text3) {
    std::string joined;
    // Null texts are skipped and the rest joined, so "a", null, "b" gives "a | b".
    for (const char *t : {text1, text2, text3}) {
        if (!t) continue;
        if (!joined.empty()) joined += " | ";
        joined += t;
    }
    if (kel_error_echo)
        std::fprintf(stderr, "%s: error (severity %d): %s\n", program ? program : "?", severity,
                     joined.c_str());
    kel_errors.push_back({severity, program ? program : "", joined});
    // One record goes in and at most one comes out, which holds the list at its limit; the total
    // below still counts the print that was let go.
    if (kel_errors.size() > KELC_ERRORS_KEPT) kel_errors.pop_front();
    kel_errors_total++;
    // The record is stored and counted before either callback runs, so a hook can already read
    // this print by its index. The hook gets program as passed, possibly null, while the record
    // holds "" in that case.
    if (kel_error_hook) kel_error_hook(severity, program, joined.c_str());
    if (kel_recov_handler) kel_recov_handler(severity);
}

extern "C" KelT_Error_Recov_Handler Kel_Error_Recov_Handler_Get(void) { return kel_recov_handler; }

extern "C" void Kel_Error_Reg_Recov_Handler(KelT_Error_Recov_Handler handler) {
    kel_recov_handler = handler;
}

extern "C" void Kel_Ring(int count) {
    // A count of zero or less is tallied as one ring, yet the hook still receives the count as it
    // was given.
    kel_ring_count += count > 0 ? count : 1;
    if (kel_ring_hook) kel_ring_hook(count);
}

extern "C" void Kel_Beep(void) { Kel_Ring(1); }

/* The kept record of the print with that index, or null. */
static const Error_Rec *kel_error_at(int index) {
    // Index of the oldest print still kept. With 10 prints made and 4 kept it is 6, so indexes 6
    // to 9 map to slots 0 to 3 and the others give null.
    long long first = kel_errors_total - (long long)kel_errors.size();
    if (index < first || index >= kel_errors_total) return nullptr;
    return &kel_errors[(size_t)(index - first)];
}

extern "C" int KelX_Error_Count(void) {
    return kel_errors_total > INT_MAX ? INT_MAX : (int)kel_errors_total;
}
extern "C" int KelX_Error_Dropped(void) {
    long long dropped = kel_errors_total - (long long)kel_errors.size();
    return dropped > INT_MAX ? INT_MAX : (int)dropped;
}
// The pointer leads into the kept record: it holds until that record is let go by later prints or
// the list is cleared, so copy the text to keep it longer.
extern "C" const char *KelX_Error_Text(int index) {
    const Error_Rec *e = kel_error_at(index);
    return e ? e->text.c_str() : nullptr;
}
extern "C" const char *KelX_Error_Program(int index) {
    const Error_Rec *e = kel_error_at(index);
    return e ? e->program.c_str() : nullptr;
}
// Gives 0 for an index that is not kept, which a print of severity 0 would give too.
extern "C" int KelX_Error_Severity(int index) {
    const Error_Rec *e = kel_error_at(index);
    return e ? e->severity : 0;
}
extern "C" void KelX_Errors_Clear(void) {
    kel_errors.clear();
    // The total must go back to zero together with the list, since the index of the oldest kept
    // print is their difference; the next print gets index 0.
    kel_errors_total = 0;
}
extern "C" void KelX_Error_Hook_Set(void (*hook)(int, const char *, const char *)) {
    kel_error_hook = hook;
}
extern "C" void KelX_Error_Echo_Set(int on) { kel_error_echo = on; }
extern "C" int KelX_Ring_Count(void) { return kel_ring_count; }
extern "C" void KelX_Ring_Hook_Set(void (*hook)(int count)) { kel_ring_hook = hook; }

/* ========================================================================
** Memory
*/

bool kel_alloc_should_fail() {
    if (kel_alloc_fail_countdown <= 0) return false;
    // Fails once and then switches itself off: from 3, two calls pass, the third fails and leaves
    // 0, and later ones pass again.
    return --kel_alloc_fail_countdown == 0;
}

extern "C" void *Kel_Alloc_Memory(size_t size) {
    if (kel_alloc_should_fail()) return nullptr;
    // The block is zero-filled. A size of 0 still asks for one byte, so that null means failure
    // and not an empty request.
    return std::calloc(1, size ? size : 1);
}

extern "C" void Kel_Free_Memory(void *block) { std::free(block); }

extern "C" void Kel_Memory_Large_Pages_Advise(void *block, size_t size) {
    constexpr uintptr_t kLarge = kel_large_page;
    if (!block || size < 4 * kLarge) return;
    // Start is rounded up and end down, so only large pages lying wholly inside the block are
    // advised. With 2 MiB pages, a 9 MiB block at address 3 MiB gives the range 4 to 12 MiB. The
    // result of madvise is ignored because the block is usable with or without the advice.
    uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kLarge - 1) & ~(kLarge - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(block) + size) & ~(kLarge - 1);
    if (to > from) madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}

void *kel_alloc_text_block(size_t size) {
    constexpr size_t kLarge = kel_large_page;
    if (size < 4 * kLarge) return Kel_Alloc_Memory(size);
    // Asked only on the large path, because Kel_Alloc_Memory asks for itself; asking before the
    // size test would count a small block twice.
    if (kel_alloc_should_fail()) return nullptr;
    // Rounded up to whole large pages, 9 MiB becoming 10 MiB, so the size is a multiple of the
    // alignment given to aligned_alloc. A null block passes through the advice call untouched and
    // is returned.
    size_t whole = (size + kLarge - 1) & ~(kLarge - 1);
    void *block = std::aligned_alloc(kLarge, whole);
    Kel_Memory_Large_Pages_Advise(block, whole);
    return block;
}

extern "C" void KelX_Alloc_Fail_After(int n) { kel_alloc_fail_countdown = n; }

/* ========================================================================
** Linked lists
*/

/* Makes room for one more element; false when memory runs out. */
static bool kel_ll_reserve(KelT_Ll_Desc *list) {
    // Room already there returns before the injected failure is asked, so only an append that must
    // grow the array uses up the countdown.
    if (list->count < list->capacity) return true;
    if (kel_alloc_should_fail()) return false;
    int cap = list->capacity ? list->capacity * 2 : 8;
    // Capacity goes 8, 16, 32 and so on. The result is held apart from list->items because a
    // failed realloc leaves the old array valid, and the list must keep it.
    void **items = (void **)std::realloc(list->items, sizeof(void *) * cap);
    if (!items) return false;
    list->items = items;
    list->capacity = cap;
    return true;
}

// Grows to exactly count and never shrinks; the number of elements stays as it is, and on failure
// the list is unchanged.
extern "C" int Kel_Ll_Reserve(KelT_Ll_Desc *list, int count) {
    if (!list) return -1;
    if (count <= list->capacity) return 1;
    if (kel_alloc_should_fail()) return -1;
    void **items = (void **)std::realloc(list->items, sizeof(void *) * count);
    if (!items) return -1;
    list->items = items;
    list->capacity = count;
    return 1;
}

/* A list's record is a pooled block (every link has one for its path). */
extern "C" KelT_Ll_Desc *Kel_Ll_Create(void) {
    return (KelT_Ll_Desc *)Kel_Pool_Alloc(sizeof(KelT_Ll_Desc));
}

extern "C" void Kel_Ll_Destroy(KelT_Ll_Desc *list) {
    if (!list) return;
    // Only the pointer array is released; the elements stay with whoever owns them. The record
    // goes back to the pool with the same size it was taken with.
    std::free(list->items);
    Kel_Pool_Free(list, sizeof(KelT_Ll_Desc));
}

extern "C" int Kel_Ll_Count(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

// Null stands for a position out of range as well as for a stored null element; compare with the
// count where the two must be told apart.
extern "C" void *Kel_Ll_Position_N(const KelT_Ll_Desc *list, int n) {
    if (!list || n < 0 || n >= list->count) return nullptr;
    return list->items[n];
}

extern "C" int Kel_Ll_Insert_Position(KelT_Ll_Desc *list, void *element, int pos) {
    if (!list || pos < 0 || pos > list->count) return -1;
    if (!kel_ll_reserve(list)) return -1;
    // The ranges overlap, hence memmove. Inserting at 2 in a list of 5 shifts three pointers; pos
    // equal to count shifts none and appends.
    std::memmove(list->items + pos + 1, list->items + pos, sizeof(void *) * (list->count - pos));
    list->items[pos] = element;
    list->count++;
    return 1;
}

extern "C" int Kel_Ll_Append_Tail(KelT_Ll_Desc *list, void *element) {
    return list ? Kel_Ll_Insert_Position(list, element, list->count) : -1;
}

extern "C" int Kel_Ll_Insert_Head(KelT_Ll_Desc *list, void *element) {
    return Kel_Ll_Insert_Position(list, element, 0);
}

// Hands the removed pointer back without freeing it, and the later elements move down one
// position, so a loop that deletes must not step past the one that moved in.
extern "C" void *Kel_Ll_Delete_Position(KelT_Ll_Desc *list, int pos) {
    if (!list || pos < 0 || pos >= list->count) return nullptr;
    void *element = list->items[pos];
    std::memmove(list->items + pos, list->items + pos + 1,
                 sizeof(void *) * (list->count - pos - 1));
    list->count--;
    return element;
}

extern "C" int Kel_Ll_Position_Of(const KelT_Ll_Desc *list, const void *element) {
    if (!list) return -1;
    // Compares addresses, not contents, and the first match wins when a pointer is listed twice.
    for (int i = 0; i < list->count; i++)
        if (list->items[i] == element) return i;
    return -1;
}

extern "C" int Kel_Ll_Delete_Element(KelT_Ll_Desc *list, const void *element) {
    int pos = Kel_Ll_Position_Of(list, element);
    if (pos < 0) return -1;
    Kel_Ll_Delete_Position(list, pos);
    return 1;
}

extern "C" KelT_Ll_Desc *Kel_Ll_Clone_Addresses(const KelT_Ll_Desc *list) {
    KelT_Ll_Desc *copy = Kel_Ll_Create();
    // A null source gives an empty list, not a failure. The copy shares the element pointers with
    // the source.
    if (!copy || !list) return copy;
    for (int i = 0; i < list->count; i++) {
        if (Kel_Ll_Append_Tail(copy, list->items[i]) < 0) {
            Kel_Ll_Destroy(copy);
            return nullptr;
        }
    }
    return copy;
}

extern "C" int Kel_Ll_Clone_List(KelT_Ll_Desc *dest, const KelT_Ll_Desc *src, int) {
    if (!dest) return -1;
    const int before = dest->count;
    for (int i = 0; src && i < src->count; i++) {
        if (Kel_Ll_Append_Tail(dest, src->items[i]) < 0) {
            // Takes back a partial append by restoring the count, so dest shows either all of src
            // or none of it; array growth remains. A null src appends nothing and succeeds.
            dest->count = before;
            return -1;
        }
    }
    return 1;
}

extern "C" void Kel_Ll_Dealloc(KelT_Ll_Desc *list) {
    if (!list) return;
    // The elements must be blocks that Kel_Unimem_Free accepts, each listed once. The array and
    // the record survive, so the list can be filled again.
    for (int i = 0; i < list->count; i++) Kel_Unimem_Free(list->items[i]);
    list->count = 0;
}

extern "C" void Kel_Ll_Sort(KelT_Ll_Desc *list, KelT_Order_Proc order) {
    if (!list || list->count < 2 || !order) return;
    // A positive result from order(a, b) puts a before b, the reverse of the qsort convention.
    const auto first = [order](const void *a, const void *b) { return order(a, b) > 0; };
    /* A list in order already (rows made of sorted definitions) costs one pass. */
    if (std::is_sorted(list->items, list->items + list->count, first)) return;
    // Stable, so elements that order holds equal keep their relative places.
    std::stable_sort(list->items, list->items + list->count, first);
}

extern "C" int Kel_Ll_Ordered_Insert(KelT_Ll_Desc *list, void *element, KelT_Order_Proc order) {
    if (!list || !order) return -1;
    // The list must already be sorted by the same order. The scan passes elements that compare
    // equal, so a new one lands after its equals: with an order of b - a, inserting 3 into 1, 3,
    // 3, 5 gives position 3.
    int pos = 0;
    while (pos < list->count && order(element, list->items[pos]) <= 0) pos++;
    return Kel_Ll_Insert_Position(list, element, pos);
}

extern "C" void *Kel_Ll_Element_Search(const KelT_Ll_Desc *list, const void *key,
                                       KelT_Ll_Match_Proc match) {
    // A match result of 0 means found, as with strcmp; the element is passed first and the key
    // second.
    for (int i = 0; list && match && i < list->count; i++)
        if (match(list->items[i], key) == 0) return list->items[i];
    return nullptr;
}

extern "C" void Kel_Ll_Clear(KelT_Ll_Desc *list) {
    // Forgets the elements without freeing them and keeps the array for reuse.
    if (list) list->count = 0;
}

/* ========================================================================
** Function stack
*/
KelT_Fstack_Rec KelI_Fstack[KELC_FSTACK_SIZE];
// Counts true nesting and may exceed the array size; slots are taken modulo that size, so deep
// calls overwrite the oldest records.
int KelI_Fstack_Depth = 0;
const char *KelS_Fstack_Std_Err_String = "Function stack: a function did not return properly:";
const char *KelS_Fstack_Abnml_Err_String = "Function stack: abnormal unwinding of the stack.";

extern "C" void Kel_End_Program(int status) {
    if (kel_end_hook) {
        // With a hook set this function returns if the hook does, so callers need a sound state
        // for going on.
        kel_end_hook(status);
        return;
    }
    std::fflush(nullptr);
    std::exit(status);
}

extern "C" void KelX_End_Hook_Set(void (*hook)(int)) { kel_end_hook = hook; }

extern "C" int Kel_Fstack_Enter(const KelT_Fstack_Info *info, int *calls, int line) {
    KelT_Fstack_Rec *rec = &KelI_Fstack[KelI_Fstack_Depth % KELC_FSTACK_SIZE];
    rec->info = info;
    rec->calls = calls ? ++*calls : 0;
    rec->line = line;
    rec->exit_depth = KelI_Fstack_Depth;
    KelI_Fstack_Depth++;
    // The depth before entry, which the caller must hand to Kel_Fstack_Leave when it returns.
    return rec->exit_depth;
}

extern "C" void Kel_Fstack_Leave(int exit_depth) {
    // A function entered at depth 4 expects 5 here. A depth of 7 means inner functions never left,
    // and the topmost is named; 4 means its own frame is already gone.
    int expected = exit_depth + 1; /* the depth while the frame is on top */
    if (KelI_Fstack_Depth > expected) {
        const KelT_Fstack_Rec *deeper = &KelI_Fstack[(KelI_Fstack_Depth - 1) % KELC_FSTACK_SIZE];
        Kel_Error_Print(3, KelS_Program_Name, KelS_Fstack_Std_Err_String,
                        deeper->info ? deeper->info->name : "?", nullptr);
        Kel_End_Program(1);
    } else if (KelI_Fstack_Depth < expected) {
        Kel_Error_Print(3, KelS_Program_Name, KelS_Fstack_Abnml_Err_String, nullptr, nullptr);
        Kel_End_Program(1);
    }
    // Also reached after a mismatch when an end hook returned, bringing the depth back in line
    // with the caller's frame.
    KelI_Fstack_Depth = exit_depth;
}

extern "C" const char *Kel_Fstack_Name(int d) {
    // Here d counts down from the top, 0 being the innermost function. Frames a whole array or
    // more below the top have been overwritten, so they give null.
    if (d < 0 || d >= KelI_Fstack_Depth || d >= KELC_FSTACK_SIZE) return nullptr;
    const KelT_Fstack_Rec *rec = &KelI_Fstack[(KelI_Fstack_Depth - 1 - d) % KELC_FSTACK_SIZE];
    return rec->info ? rec->info->name : nullptr;
}
