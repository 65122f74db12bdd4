/*
** libFuzzer targets of the two database readers: the bytes are taken as
** the image of a project's question and answer database (qadb) or, built
** with FUZZ_SELFDESC, of the self-description database (selfdesc).  The
** reader must refuse what it does not read whole, never crash, leak or
** read out of bounds; what it reads it writes again, and that image reads
** back to the same records.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "jor.h"

namespace {

#ifndef FUZZ_SELFDESC
/* The elements below n as one text, to compare two trees. */
void dump(const Jor_Response_Tree_Node *n, std::string &out) {
    if (!n) return;
    out += std::string(n->get_name()) + "\x01" + n->get_entry()->get_unique_name() + "\x01" +
           std::to_string(n->get_entry()->get_type());
    for (int i = 0; i < n->get_entry()->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *p = n->get_entry()->get_pair(i);
        if (p->get_required() > 1 || p->get_intend() > 1) abort(); /* only 0 or 1 is kept */
        out += std::string("\x02") + p->get_charact() + "\x02" + p->get_value() +
               std::to_string(p->get_required()) + std::to_string(p->get_intend());
    }
    out += "\x03" + std::to_string(n->num_children()) + "\n";
    for (int i = 0; i < n->num_children(); i++) dump(n->get_child(i), out);
}
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
#ifdef FUZZ_SELFDESC
    Jor_Database db;
    if (db.read_image(data, size, "fuzz") != JorC_Db_Failed) {
        std::vector<unsigned char> image = db.image();
        Jor_Database back;
        if (image.empty() || back.read_image(image.data(), image.size(), "again") == JorC_Db_Failed ||
            back.models().size() != db.models().size())
            abort();
        for (size_t i = 0; i < db.models().size(); i++)
            if (back.models()[i].name != db.models()[i].name ||
                back.models()[i].characts.size() != db.models()[i].characts.size())
                abort();
        db.get_dict();
    }
#else
    Jor_Response_Tree tree;
    if (tree.read_image(data, size, "fuzz") != JorC_Tree_Failed) {
        std::vector<unsigned char> image = tree.image();
        Jor_Response_Tree back;
        if (image.empty() || back.read_image(image.data(), image.size(), "again") == JorC_Tree_Failed)
            abort();
        std::string a, b;
        dump(tree.get_root(), a);
        dump(back.get_root(), b);
        if (a != b) abort();
        tree.get_values()->num_entries();
    }
#endif
    fuzz::clear_logs();
    return 0;
}
