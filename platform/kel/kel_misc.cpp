/*
** Memory categories, time and process, do-nothing procedures and the
** persistent state handlers of the OS layer stand-in.
*/
#include "kel_internal.h"

#include <cmath>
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
    static std::unordered_map<void *, KelT_Catmem_Desc *> records;
    return records;
}
} // namespace

extern "C" KelT_Catmem_Desc *Kel_Catmem_Register(const char *name, size_t record_size) {
    std::string key = name ? name : "";
    auto &cats = kel_categories();
    auto it = cats.find(key);
    if (it != cats.end()) return it->second.get();
    try {
        auto cat = std::make_unique<KelT_Catmem_Desc>(KelT_Catmem_Desc{key, record_size, 0});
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
        kel_records().emplace(record, cat);
    } catch (const std::bad_alloc &) {
        Kel_Free_Memory(record);
        return nullptr;
    }
    cat->live++;
    return record;
}

extern "C" void Kel_Unimem_Free(void *record) {
    if (!record) return;
    auto &records = kel_records();
    auto it = records.find(record);
    if (it != records.end()) {
        it->second->live--;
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
    size_t size;
    unsigned char data[1]; /* size bytes, allocated with the record */
};

namespace {
struct Kel_Pstate_Entry {
    KelT_Pstate_Id id;
    std::string name;
};
/* Registered identifiers by slot; entries never move or go away. */
std::vector<std::unique_ptr<Kel_Pstate_Entry>> &kel_pstate_ids() {
    static std::vector<std::unique_ptr<Kel_Pstate_Entry>> ids;
    return ids;
}
} // namespace

extern "C" const KelT_Pstate_Id *Kel_Pstate_Handlers_Register(const char *type_name,
                                                              KelT_Pstate_Copy_Proc copy,
                                                              KelT_Pstate_Destroy_Proc destroy,
                                                              KelT_Pstate_Read_Proc read,
                                                              KelT_Pstate_Write_Proc write) {
    auto &ids = kel_pstate_ids();
    std::string name = type_name ? type_name : "";
    for (auto &e : ids)
        if (e->name == name) return &e->id;
    if ((int)ids.size() >= KELC_PSTATE_MAX_IDS) {
        Kel_Error_Print(2, KelS_Program_Name, "Persistent state: too many client types;",
                        name.c_str(), "not registered.");
        return nullptr;
    }
    try {
        auto e = std::make_unique<Kel_Pstate_Entry>();
        e->name = name;
        int slot = (int)ids.size();
        e->id = KelT_Pstate_Id{slot, slot + 1, nullptr, copy, destroy, read, write};
        e->id.type_name = e->name.c_str();
        ids.push_back(std::move(e));
        return &ids.back()->id;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

extern "C" int Kel_Pstate_ID_Count(void) { return (int)kel_pstate_ids().size(); }

extern "C" const KelT_Pstate_Id *Kel_Pstate_ID_Nth(int n) {
    auto &ids = kel_pstate_ids();
    if (n < 0 || n >= (int)ids.size()) return nullptr;
    return &ids[n]->id;
}

extern "C" void **Kel_Pstate_Pointers_Array_Alloc(void) {
    return (void **)Kel_Alloc_Memory(sizeof(void *) * KELC_PSTATE_MAX_IDS);
}

extern "C" KelT_Pstate_Block *Kel_Pstate_Block_Create(const void *data, size_t size) {
    KelT_Pstate_Block *block =
        (KelT_Pstate_Block *)Kel_Alloc_Memory(offsetof(KelT_Pstate_Block, data) + size + 1);
    if (!block) return nullptr;
    block->size = size;
    if (size) std::memcpy(block->data, data, size);
    return block;
}

extern "C" const void *Kel_Pstate_Block_Data(const KelT_Pstate_Block *block) {
    return block ? block->data : nullptr;
}

extern "C" size_t Kel_Pstate_Block_Size(const KelT_Pstate_Block *block) {
    return block ? block->size : 0;
}

extern "C" void Kel_Pstate_Block_Destroy(KelT_Pstate_Block *block) { Kel_Free_Memory(block); }

/* ========================================================================
** The seeded random generator
*/
namespace {
uint64_t kel_random_state = 1;
}

extern "C" void Kel_Set_Random_Seed(int seed) {
    kel_random_state = static_cast<uint64_t>(static_cast<uint32_t>(seed));
}

extern "C" double Kel_Random_Number(void) {
    kel_random_state = kel_random_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(kel_random_state >> 11) * (1.0 / 9007199254740992.0);
}

static int kel_random_next = -1; /* a draw fixed by a test, or -1 */

extern "C" void KelX_Random_Limit_Next(int r) { kel_random_next = r; }

extern "C" int Kel_Random_Limit(int limit) {
    if (kel_random_next >= 0) {
        int r = kel_random_next;
        kel_random_next = -1;
        return r;
    }
    if (limit < 1) return 0;
    return static_cast<int>(Kel_Random_Number() * limit);
}
