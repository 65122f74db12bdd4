/*
** libFuzzer target of the network model file reader: any bytes are handed
** to the reader as a model file.  The reader must refuse what it cannot
** take with an error print and an empty model, never crash, leak or read
** out of bounds; and whatever it takes, the writer must turn back into a
** file that the reader takes again with the same objects.  The header
** client states stored in it are read through a client of typed values
** and must come back the same once written.  The header
** comments' rewrite of the same bytes must never crash either, and of a
** file the reader takes it must give one the reader takes again, with the
** same objects and the comments added after the others (a file that
** names a member twice in one object it may refuse: the reader reads
** both, the rewrite would keep one).
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"

namespace {

/* Turns the blocks the reader left into states through the typed client
** (fuzz_support.h), as the editor does after a read, so that the writer
** stores them again: the model's and those of every site and link. */
void blocks_to_states(NtT_Model *m) {
    if (m->state_blocks) {
        if (!m->client_states) m->client_states = Kel_Pstate_Pointers_Array_Alloc();
        for (int i = 0; i < Kel_Pstate_ID_Count(); i++) {
            auto *b = static_cast<KelT_Pstate_Block *>(m->state_blocks[i]);
            const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
            if (b && id && m->client_states && !m->client_states[i])
                m->client_states[i] = Kel_Pstate_Block_To_State(id, b);
        }
    }
    for (int i = 0; i < m->site_list->count; i++)
        Obj_Object_Blocks_To_Client_State_Convert(
            static_cast<NtT_Site *>(m->site_list->items[i])->attr_obj);
    for (int i = 0; i < m->link_list->count; i++)
        Obj_Object_Blocks_To_Client_State_Convert(
            static_cast<NtT_Link *>(m->link_list->items[i])->attr_obj);
}

/* What the typed client's state of the model holds, as text. */
std::string model_values(const NtT_Model *m) {
    const KelT_Pstate_Id *id = fuzz::typed_client();
    auto *s = m->client_states ? static_cast<fuzz::Typed_State *>(m->client_states[id->slot])
                               : nullptr;
    std::string out;
    for (size_t i = 0; s && i < s->values.size(); i++) {
        const fuzz::Typed_Value &v = s->values[i];
        uint64_t bits;
        memcpy(&bits, &v.d, sizeof bits);
        out += v.tag + std::to_string(v.tag == 'd' ? bits : (uint64_t)(unsigned)v.i) + v.s + '|';
    }
    return out;
}

/* The numbers of sites, links and annotations of a model. */
struct Counts {
    int sites, links, annots;
    bool operator==(const Counts &) const = default;
};
Counts counts(const NtT_Model *m) {
    return {m->site_list->count, m->link_list->count, m->annot_list->count};
}

/* The comments' rewrite of a file the reader took (model holds what it
** read): read back, it holds the same objects and two comments more. */
void comments_added(NtT_Model *model, const uint8_t *data, size_t size, Counts before) {
    auto *had = static_cast<KelT_Textlist *>(model->comments);
    int comments = had ? Kel_Textlist_Count(had) : 0;
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "fuzz");
    Kel_Textlist_Append(lines, "");
    char *text = nullptr;
    size_t n = 0;
    int rc = nt_model_file_comments_add(reinterpret_cast<const char *>(data), size, lines, &text, &n);
    Kel_Textlist_Destroy(lines);
    if (rc != 1) return;
    nt_model_free(model);
    nt_model_init(model);
    if (nt_model_file_text_read(model, text, n, "fuzz (comments added)") != 1) abort();
    auto *now = static_cast<KelT_Textlist *>(model->comments);
    if (counts(model) != before || !now || Kel_Textlist_Count(now) != comments + 2) abort();
    Kel_Free_Memory(text);
}

/* Any bytes: the rewrite refuses or gives a text, never crashes. */
void comments_any(const uint8_t *data, size_t size) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "fuzz");
    char *text = nullptr;
    size_t n = 0;
    if (nt_model_file_comments_add(reinterpret_cast<const char *>(data), size, lines, &text, &n) == 1)
        Kel_Free_Memory(text);
    Kel_Textlist_Destroy(lines);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    fuzz::typed_client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static NtT_Model model; /* the reader's model, emptied after each input */
    nt_model_init(&model);
    int rc = nt_model_file_text_read(&model, reinterpret_cast<const char *>(data), size, "fuzz");
    if (rc == 1) {
        blocks_to_states(&model);
        Counts before = counts(&model);
        std::string values = model_values(&model);
        size_t n = 0;
        char *text = nt_model_file_text(&model, &n);
        if (!text) abort(); /* a model the reader built must be writable */
        nt_model_free(&model);
        nt_model_init(&model);
        if (nt_model_file_text_read(&model, text, n, "fuzz (written back)") != 1) abort();
        if (counts(&model) != before) abort();
        blocks_to_states(&model);
        if (model_values(&model) != values) abort(); /* the typed values kept */
        Kel_Free_Memory(text);
        comments_added(&model, data, size, before);
    } else if (model.site_list && model.site_list->count != 0) {
        abort(); /* a refused file leaves the model empty */
    } else {
        comments_any(data, size);
    }
    nt_model_free(&model);
    fuzz::clear_logs();
    return 0;
}
