/*
** Memory categories, time and process, do-nothing procedures and the
** persistent state handlers of the OS layer stand-in.
*/
#include "kel_internal.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

/* ========================================================================
** Memory categories
*/
struct KelT_Catmem_Desc {
    std::string name;
    // Used by Kel_Catmem_Alloc when the caller asks for size 0.
    size_t record_size;
    int live; /* records allocated and not yet freed */
};

namespace {
/* Categories by name; they live until the end of the program. */
std::unordered_map<std::string, std::unique_ptr<KelT_Catmem_Desc>> &kel_categories() {
    static std::unordered_map<std::string, std::unique_ptr<KelT_Catmem_Desc>> cats;
    return cats;
}
/* The category of every record now allocated from one. */
std::unordered_map<void *, KelT_Catmem_Desc *> &kel_records() {
    // Kel_Unimem_Free receives nothing but an address, so this map is how it finds the count to
    // lower.
    static std::unordered_map<void *, KelT_Catmem_Desc *> records;
    return records;
}
} // namespace

// The first registration of a name decides its record size. Registering "a" with 16 and later "a"
// with 32 returns the same descriptor, still holding 16. A null name shares the category of the
// empty name.
extern "C" KelT_Catmem_Desc *Kel_Catmem_Register(const char *name, size_t record_size) {
    std::string key = name ? name : "";
    auto &cats = kel_categories();
    auto it = cats.find(key);
    if (it != cats.end()) return it->second.get();
    try {
        auto cat = std::make_unique<KelT_Catmem_Desc>(KelT_Catmem_Desc{key, record_size, 0});
        // The plain pointer is taken before the move empties cat. It stays valid when the map
        // grows, because the map moves the owning pointer and not the descriptor.
        KelT_Catmem_Desc *raw = cat.get();
        cats.emplace(key, std::move(cat));
        return raw;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

extern "C" void *Kel_Catmem_Alloc(KelT_Catmem_Desc *cat, size_t size) {
    if (!cat) return nullptr;
    void *record = Kel_Alloc_Memory(size ? size : cat->record_size);
    if (!record) return nullptr;
    try {
        // The record is entered before the count rises. If the map runs out of memory, the record
        // goes back and the count is unchanged.
        kel_records().emplace(record, cat);
    } catch (const std::bad_alloc &) {
        Kel_Free_Memory(record);
        return nullptr;
    }
    cat->live++;
    return record;
}

// Takes records with or without a category. One that came straight from Kel_Alloc_Memory has no
// entry here and is simply released.
extern "C" void Kel_Unimem_Free(void *record) {
    if (!record) return;
    auto &records = kel_records();
    auto it = records.find(record);
    if (it != records.end()) {
        it->second->live--;
        // The entry must go with the record. Emplace keeps an existing entry, so when the same
        // address is handed out again a stale one would charge it to the old category.
        records.erase(it);
    }
    Kel_Free_Memory(record);
}

extern "C" const char *Kel_Catmem_Name(const KelT_Catmem_Desc *cat) {
    return cat ? cat->name.c_str() : nullptr;
}

extern "C" int Kel_Catmem_Live_Count(const KelT_Catmem_Desc *cat) { return cat ? cat->live : 0; }

/* ========================================================================
** Time, process and do-nothing procedures
*/
extern "C" double Kel_Current_Time(void) {
    static double last = 0.0; /* the answer of the call before */
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // At about 1.7e9 seconds neighbouring doubles lie some 2.4e-7 s apart, so two quick calls can
    // round to the same value. The later answer is then moved up to the next double. After a
    // backward clock step the answers creep up this way until the clock passes them.
    double now = (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
    /* The clock may stand still between calls (or step back): never answer
    ** less than, or the same as, before. */
    if (now <= last) now = std::nextafter(last, HUGE_VAL);
    last = now;
    return now;
}

extern "C" int Kel_Process_Id(void) { return (int)getpid(); }

extern "C" int Kel_Nop(void) { return 0; }
extern "C" void Kel_Vnop(void) {}

/* ========================================================================
** Persistent state handlers
*/
struct KelT_Pstate_Block {
    // Taken from a running serial that gives the first block 1; Kel_Pstate_Block_Number answers 0
    // for a null block.
    int number;
    bool failed;         /* a write ran out of memory */
    // Moved by successful reads alone, and set back to 0 before a block is handed to a read
    // handler.
    size_t pos;          /* where the next read starts */
    std::string bytes;   /* the values, in the layout of kel.h */
};

namespace {
// The type_name of id points into name, so an entry has to stay at one address. That is why the
// list holds pointers to entries and not the entries themselves.
struct Kel_Pstate_Entry {
    KelT_Pstate_Id id;
    std::string name;
};
/* Registered identifiers by slot; entries never move or go away, not even
** at the program's exit (a client's states, and the client data they
** reach, may still be released then). */
std::vector<std::unique_ptr<Kel_Pstate_Entry>> &kel_pstate_ids() {
    static auto *ids = new std::vector<std::unique_ptr<Kel_Pstate_Entry>>;
    return *ids;
}
/* The slot of each name, so that a look-up by name costs no walk. */
std::unordered_map<std::string, int> &kel_pstate_names() {
    static auto *names = new std::unordered_map<std::string, int>;
    return *names;
}

int kel_pstate_block_serial = 0;

// The first byte of each stored value. A read checks it, so asking for the wrong type fails
// instead of misreading the bytes.
constexpr char Tag_Int = 'i', Tag_Double = 'd', Tag_String = 's';

// Low byte first, whatever the machine's own order: 258 in 4 bytes becomes 02 01 00 00.
void put_le(std::string &out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i) & 0xff);
}
uint64_t get_le(const std::string &in, size_t at, int bytes) {
    uint64_t v = 0;
    // The cast to unsigned char comes before the widening; a byte of 0x80 or more could otherwise
    // be sign-extended and set the higher bits of v. The caller has checked that the bytes exist.
    for (int i = 0; i < bytes; i++) v |= uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

/* The payload of the next value when it has the tag and its fixed part
** lies within the block: its offset, or npos. */
size_t next_payload(const KelT_Pstate_Block *b, char tag, size_t fixed) {
    if (!b || b->pos >= b->bytes.size() || b->bytes[b->pos] != tag) return std::string::npos;
    // The check above ensures pos is below the size, so the subtraction cannot wrap. A block of 5
    // bytes read at 0 has 4 left after the tag, just enough for an int.
    if (b->bytes.size() - b->pos - 1 < fixed) return std::string::npos;
    return b->pos + 1;
}

/* The length of the next text, or -1 when the next value is no whole,
** well-formed text. */
long next_string_length(const KelT_Pstate_Block *b) {
    size_t at = next_payload(b, Tag_String, 4);
    if (at == std::string::npos) return -1;
    uint64_t n = get_le(b->bytes, at, 4);
    // The stored length is compared with what remains after the prefix, so a damaged length cannot
    // lead a read past the end of the block.
    if (n > b->bytes.size() - at - 4 || n > INT_MAX) return -1;
    // A zero byte inside would make the text look shorter to C callers than the length they were
    // told.
    if (std::memchr(b->bytes.data() + at + 4, 0, n)) return -1;
    return static_cast<long>(n);
}

void block_append(KelT_Pstate_Block *b, char tag, const void *payload, size_t n, int len_bytes) {
    // Failure sticks: after one write has run out of memory the later ones do nothing. A
    // half-written value may stay in bytes, so failed has to be checked before the block is used.
    if (!b || b->failed) return;
    try {
        b->bytes += tag;
        // Fixed-size values pass 0 and carry no length; text passes 4.
        if (len_bytes) put_le(b->bytes, n, len_bytes);
        b->bytes.append(static_cast<const char *>(payload), n);
    } catch (const std::bad_alloc &) {
        b->failed = true;
    }
}
} // namespace

extern "C" const KelT_Pstate_Id *Kel_Pstate_Handlers_Register(const char *type_name,
                                                              KelT_Pstate_Copy_Proc copy,
                                                              KelT_Pstate_Destroy_Proc destroy,
                                                              KelT_Pstate_Read_Proc read,
                                                              KelT_Pstate_Write_Proc write,
                                                              void *client_data) {
    auto &ids = kel_pstate_ids();
    std::string name = type_name ? type_name : "";
    // A known name returns its existing identifier, and the procedures and client data of the
    // repeated call are ignored.
    if (const KelT_Pstate_Id *known = kel_client_state_id_find(name.c_str())) return known;
    // The arrays from Kel_Pstate_Pointers_Array_Alloc have this many places, so the limit keeps
    // each slot within them.
    if ((int)ids.size() >= KELC_PSTATE_MAX_IDS) {
        Kel_Error_Print(2, KelS_Program_Name, "Persistent state: too many client types;",
                        name.c_str(), "not registered.");
        return nullptr;
    }
    try {
        auto e = std::make_unique<Kel_Pstate_Entry>();
        e->name = name;
        int slot = (int)ids.size();
        e->id = KelT_Pstate_Id{slot, slot + 1, nullptr, copy, destroy, read, write, client_data};
        // Set once the name is in its final place. Moving e later moves only the pointer, so the
        // characters stay put even for a short name held inside the string object.
        e->id.type_name = e->name.c_str();
        kel_pstate_names().emplace(name, slot);
        ids.push_back(std::move(e));
        return &ids.back()->id;
    } catch (const std::bad_alloc &) {
        // The name is entered before the slot exists. If the list then cannot grow, the name must
        // go again, or a look-up would index past the end of the list.
        kel_pstate_names().erase(name);
        return nullptr;
    }
}

extern "C" const KelT_Pstate_Id *kel_client_state_id_find(const char *type_name) {
    if (!type_name) return nullptr;
    auto &names = kel_pstate_names();
    auto at = names.find(type_name);
    return at == names.end() ? nullptr : &kel_pstate_ids()[at->second]->id;
}

extern "C" int Kel_Pstate_ID_Count(void) { return (int)kel_pstate_ids().size(); }

// Slots run from 0 to the count less one in order of registration, so a caller can walk them;
// outside that range the answer is null.
extern "C" const KelT_Pstate_Id *Kel_Pstate_ID_Nth(int n) {
    auto &ids = kel_pstate_ids();
    if (n < 0 || n >= (int)ids.size()) return nullptr;
    return &ids[n]->id;
}

extern "C" void **Kel_Pstate_Pointers_Array_Alloc(void) {
    return (void **)Kel_Alloc_Memory(sizeof(void *) * KELC_PSTATE_MAX_IDS);
}

extern "C" KelT_Pstate_Block *Kel_Pstate_Block_Create(const void *data, size_t size) {
    if (kel_alloc_should_fail()) return nullptr;
    try {
        auto *block = new KelT_Pstate_Block{};
        if (size) block->bytes.assign(static_cast<const char *>(data), size);
        if (++kel_pstate_block_serial <= 0) kel_pstate_block_serial = 1;
        block->number = kel_pstate_block_serial;
        return block;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// The pointer belongs to the block and holds until the next write to it or its destruction.
extern "C" const void *Kel_Pstate_Block_Data(const KelT_Pstate_Block *block) {
    return block ? block->bytes.data() : nullptr;
}

extern "C" size_t Kel_Pstate_Block_Size(const KelT_Pstate_Block *block) {
    return block ? block->bytes.size() : 0;
}

extern "C" int Kel_Pstate_Block_Number(const KelT_Pstate_Block *block) {
    return block ? block->number : 0;
}

extern "C" void Kel_Pstate_Block_Destroy(KelT_Pstate_Block *block) { delete block; }

extern "C" void Kel_Pstate_Block_Int_Write(KelT_Pstate_Block *block, int value) {
    unsigned char le[4];
    // Converting to unsigned first makes the shifts well defined for negative values: -2 is stored
    // as FE FF FF FF.
    for (int i = 0; i < 4; i++) le[i] = static_cast<unsigned char>(uint32_t(value) >> (8 * i));
    block_append(block, Tag_Int, le, 4, 0);
}

extern "C" void Kel_Pstate_Block_Double_Write(KelT_Pstate_Block *block, double value) {
    uint64_t bits;
    // The bit pattern is copied rather than the number converted, so negative zero and NaN survive
    // the round trip.
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char le[8];
    for (int i = 0; i < 8; i++) le[i] = static_cast<unsigned char>(bits >> (8 * i));
    block_append(block, Tag_Double, le, 8, 0);
}

extern "C" void Kel_Pstate_Block_String_Write(KelT_Pstate_Block *block, const char *text) {
    // A null text adds nothing to the block, while an empty one adds five bytes: the tag and a
    // length of 0.
    if (!text) return;
    size_t n = std::strlen(text);
    // Lengths are handed back through an int, so a longer text could not be read again.
    if (n > INT_MAX) {
        if (block) block->failed = true;
        return;
    }
    block_append(block, Tag_String, text, n, 4);
}

extern "C" int Kel_Pstate_Block_Int_Read(KelT_Pstate_Block *block, int *value) {
    size_t at = next_payload(block, Tag_Int, 4);
    // On a mismatch pos stays where it was, and the caller may try the same value as another type.
    if (at == std::string::npos || !value) return 0;
    *value = static_cast<int>(static_cast<uint32_t>(get_le(block->bytes, at, 4)));
    block->pos = at + 4;
    return 1;
}

extern "C" int Kel_Pstate_Block_Double_Read(KelT_Pstate_Block *block, double *value) {
    size_t at = next_payload(block, Tag_Double, 8);
    if (at == std::string::npos || !value) return 0;
    uint64_t bits = get_le(block->bytes, at, 8);
    std::memcpy(value, &bits, sizeof bits);
    block->pos = at + 8;
    return 1;
}

// Looks without moving pos. Call it before Kel_Pstate_Block_String_Read to learn the size; the
// buffer needs one byte more for the closing zero.
extern "C" int Kel_Pstate_Block_String_Size_Read(KelT_Pstate_Block *block, int *length) {
    long n = next_string_length(block);
    if (n < 0 || !length) return 0;
    *length = static_cast<int>(n);
    return 1;
}

extern "C" int Kel_Pstate_Block_String_Read(KelT_Pstate_Block *block, char *buffer) {
    long n = next_string_length(block);
    if (n < 0 || !buffer) return 0;
    // The 5 skips the tag and the four length bytes. For "ab" at 0 the text starts at 5 and pos
    // ends at 7.
    std::memcpy(buffer, block->bytes.data() + block->pos + 5, static_cast<size_t>(n));
    buffer[n] = '\0';
    block->pos += 5 + static_cast<size_t>(n);
    return 1;
}

// Runs the write handler on a fresh block, which then belongs to the caller. A handler reports
// success with exactly 1; any other answer discards the block.
extern "C" KelT_Pstate_Block *Kel_Pstate_Block_From_State(const KelT_Pstate_Id *id, void *state) {
    if (!id || !id->write) return nullptr;
    KelT_Pstate_Block *block = Kel_Pstate_Block_Create(nullptr, 0);
    if (!block) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "A client state is not saved:", id->type_name);
        return nullptr;
    }
    int written = id->write(id, state, block);
    // Only a handler that claims success while the block lost data gets a message here; a
    // handler's own refusal passes silently.
    if (written == 1 && block->failed)
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "A client state is not saved:", id->type_name);
    if (written != 1 || block->failed) {
        Kel_Pstate_Block_Destroy(block);
        return nullptr;
    }
    block->pos = 0;
    return block;
}

extern "C" void *Kel_Pstate_Block_To_State(const KelT_Pstate_Id *id, KelT_Pstate_Block *block) {
    if (!id || !id->read || !block) return nullptr;
    // Rewinding lets one block be turned into a state more than once; the block is not consumed.
    block->pos = 0;
    return id->read(id, block);
}

/* ========================================================================
** The seeded random generator
*/
namespace {
uint64_t kel_random_state = 1;
}

extern "C" void Kel_Set_Random_Seed(int seed) {
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    kel_random_state = static_cast<uint64_t>(static_cast<uint32_t>(seed));
}

extern "C" double Kel_Random_Number(void) {
    // The unsigned arithmetic wraps modulo 2^64 by design, so equal seeds give equal sequences.
    kel_random_state = kel_random_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is
    // at least 0 and below 1.
    return static_cast<double>(kel_random_state >> 11) * (1.0 / 9007199254740992.0);
}

static int kel_random_next = -1; /* a draw fixed by a test, or -1 */

extern "C" void KelX_Random_Limit_Next(int r) { kel_random_next = r; }

extern "C" int Kel_Random_Limit(int limit) {
    // A fixed draw serves one call, is returned without regard to limit and leaves the generator's
    // sequence where it was.
    if (kel_random_next >= 0) {
        int r = kel_random_next;
        kel_random_next = -1;
        return r;
    }
    if (limit < 1) return 0;
    // Truncation gives 0 to limit - 1: with limit 6, a draw of 0.99 gives 5.
    return static_cast<int>(Kel_Random_Number() * limit);
}
