/*
** Model utilities, output scalar section: release, copy, search and dump
** of scalar data sets.
*/
#include "yarutl_os.h"

#include <cstring>
#include <string>

namespace {

// Frees, builds, copies, searches and prints data sets of named scalar records, held as a list of
// blocks that are themselves lists of records. Ownership runs downward from data set to block to
// record to name text, and freeing starts at the innermost allocation while the lists still lead
// to it. Building and copying share one append step, so a copied record gets a name text of its
// own. A search hands out borrowed record pointers, which go stale once the data set is freed.
void block_free(KelT_Ll_Desc *block) {
    if (!block) return;
    for (int i = 0; i < block->count; i++) {
        auto *r = static_cast<OsT_Record *>(block->items[i]);
        Kel_Free_Memory(r->name);
        Kel_Free_Memory(r);
    }
    Kel_Ll_Destroy(block);
}

} // namespace

extern "C" void Os_Dataset_Free(OsT_Dataset *dataset) {
    if (!dataset) return;
    if (dataset->blocks) {
        for (int i = 0; i < dataset->blocks->count; i++)
            block_free(static_cast<KelT_Ll_Desc *>(dataset->blocks->items[i]));
        Kel_Ll_Destroy(dataset->blocks);
    }
    Kel_Textlist_Destroy(dataset->scalar_names);
    // With both pointers null, the data set can be freed again or refilled without touching the
    // lists just released.
    dataset->blocks = nullptr;
    dataset->scalar_names = nullptr;
}

extern "C" int Os_Block_Record_Append(KelT_Ll_Desc *block, const char *name, double value) {
    if (!block) return -1;
    auto *r = static_cast<OsT_Record *>(Kel_Alloc_Memory(sizeof(OsT_Record)));
    if (!r) return -1;
    r->value = value;
    // A null name is stored as an empty text. The append is tried only once the name is set, so
    // the block does not receive a record without one.
    if (Kel_Str_Dyn_Replace(&r->name, name ? name : "") != 1 || Kel_Ll_Append_Tail(block, r) != 1) {
        Kel_Free_Memory(r->name);
        Kel_Free_Memory(r);
        return -1;
    }
    return 1;
}

extern "C" int os_dataset_copy(const OsT_Dataset *src, OsT_Dataset *dst) {
    // Cleared before the first return, so a null src gives an empty data set and the failure path
    // below frees just what this call made.
    dst->blocks = nullptr;
    dst->scalar_names = nullptr;
    if (!src) return 1;
    bool ok = true;
    if (src->scalar_names) ok = (dst->scalar_names = Kel_Textlist_Copy(src->scalar_names)) != nullptr;
    if (ok && src->blocks) ok = (dst->blocks = Kel_Ll_Create()) != nullptr;
    for (int i = 0; ok && src->blocks && i < src->blocks->count; i++) {
        auto *from = static_cast<const KelT_Ll_Desc *>(src->blocks->items[i]);
        KelT_Ll_Desc *to = Kel_Ll_Create();
        // The new block joins dst before it gets its records, so a record that fails later is
        // cleaned up through dst.
        ok = to && Kel_Ll_Append_Tail(dst->blocks, to) == 1;
        if (!ok) {
            Kel_Ll_Destroy(to);
            break;
        }
        for (int j = 0; ok && j < from->count; j++) {
            auto *r = static_cast<const OsT_Record *>(from->items[j]);
            ok = Os_Block_Record_Append(to, r->name, r->value) == 1;
        }
    }
    if (!ok) {
        Os_Dataset_Free(dst);
        return -1;
    }
    return 1;
}

extern "C" int Os_Records_Find_In_Block(const KelT_Ll_Desc *block, const char *name,
                                        KelT_Ll_Desc *found) {
    int n = 0;
    for (int i = 0; block && found && i < block->count; i++) {
        auto *r = static_cast<OsT_Record *>(block->items[i]);
        if (!Kel_String_Equal(r->name, name)) continue;
        // After a failure here, the matches found earlier stay in found.
        if (Kel_Ll_Append_Tail(found, r) != 1) return -1;
        n++;
    }
    return n;
}

extern "C" void Os_Verify_Dataset_Dump(const OsT_Dataset *dataset, const char *prefix,
                                       KelT_Textlist *out) {
    if (!dataset || !out) return;
    std::string p = prefix ? prefix : "";
    Hux_Verify_Append_Textlist(p.c_str(), ":scalar_names", out, dataset->scalar_names);
    // A null block list counts as zero, which keeps the loop below from following it.
    int blocks = dataset->blocks ? dataset->blocks->count : 0;
    Hux_Verify_Append_Int(p.c_str(), ":blocks", out, blocks);
    for (int i = 0; i < blocks; i++) {
        auto *block = static_cast<const KelT_Ll_Desc *>(dataset->blocks->items[i]);
        KelT_Textlist *lines = Kel_Textlist_Create();
        for (int j = 0; lines && j < block->count; j++) {
            auto *r = static_cast<const OsT_Record *>(block->items[j]);
            char value[KELC_NUM_TEXT_SIZE];
            Kel_Str_From_Double(r->value, value);
            Kel_Textlist_Append(lines, (std::string(r->name) + " = " + value).c_str());
        }
        std::string label = ":block (" + std::to_string(i) + ")";
        Hux_Verify_Append_Textlist(p.c_str(), label.c_str(), out, lines);
        Kel_Textlist_Destroy(lines);
    }
}
