/*
** libFuzzer target of the topology source reader of the import libraries:
** any bytes are read as a server's topology source file.  The reader must
** refuse what breaks its rules with the line and the reason, never crash,
** leak or read out of bounds; a file it takes gives a submap tree of its
** submaps, and every model made of one of its submaps, at each LAN
** aggregation, holds valid kinds, parents of its own and links whose ends
** are its own entities.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "varlu_int.h"

namespace {

int tree_size(const VlimportT_Tree_Element *e) {
    int n = 1;
    for (int i = 0; i < e->children->count; i++)
        n += tree_size(static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(e->children, i)));
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::clear_logs();
    Vlimport_Source s;
    std::string why;
    if (vlimport_source_read_text(reinterpret_cast<const char *>(data), size, s, why) != 1) {
        if (why.rfind("line ", 0) != 0 && why != "the file is empty" &&
            why != "it names no platform" && why != "it holds no root submap")
            abort();
        if (!s.records.empty()) abort();
        return 0;
    }
    int submaps = 0;
    for (const Vlimport_Record &r : s.records) submaps += r.type == VlimportC_Submap;
    VlimportT_Tree_Element *root = vlimport_source_tree(s);
    if (!root || tree_size(root) != submaps || strlen(root->name) != 4) abort();
    Vlimport_Tree_Element_Destroy(root);
    int tried = 0;
    for (size_t i = 0; i < s.records.size() && tried < 4; i++) {
        if (s.records[i].type != VlimportC_Submap) continue;
        tried++;
        for (int level = 0; level <= 2; level++) {
            std::unique_ptr<Gaw_Model> m(vlimport_source_convert(s, static_cast<int>(i), 1, level));
            if (!m) abort();
            for (int k = 0; k < m->num_entities(); k++) {
                const Gaw_Entity *e = m->get_entity(k);
                if (!GAWC_KIND_VALID(e->get_kind_code())) abort();
                if (e->get_parent() && m->find_entity(e->get_parent()->get_id()) != e->get_parent())
                    abort();
                for (int end = 0; end < e->num_ends(); end++) {
                    const Gaw_Entity *x = e->get_end(end);
                    if (!x || m->find_entity(x->get_id()) != x || x == e) abort();
                }
            }
        }
    }
    return 0;
}
