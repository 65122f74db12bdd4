/*
** libFuzzer target of the characteristic dictionary reader: any bytes are
** read as a platform's dictionary.  The reader must refuse what breaks its
** rules with the line and the reason and keep nothing of it, never crash,
** leak or read out of bounds; a dictionary it takes names its platform and
** translates by what it holds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "fuzz_support.h"
#include "gaw.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::clear_logs();
    Gaw_Dict d;
    std::string why;
    if (d.read_text(reinterpret_cast<const char *>(data), size, "fuzz", &why) != 1) {
        if (why.rfind("line ", 0) != 0 && why != "the file is empty" && why != "it names no platform")
            abort();
        if (d.get_status() != 0 || d.num_entries() != 0) abort();
        return 0;
    }
    if (d.get_status() != 1 || !*d.get_platform() || d.num_entries() > GAWC_DICT_ENTRIES_MAX) abort();
    /* A model's characteristics translated by it stay named and valued. */
    Gaw_Model m;
    Gaw_Entity *e = m.add_entity(GawC_Fixed_Node, "n", "n", nullptr);
    e->set_charact("sysObjectID", "x");
    e->set_charact("machine type", "router");
    m.translate_characteristics(&d);
    for (int i = 0; i < e->num_characts(); i++)
        if (!*e->get_charact_name(i)) abort();
    return 0;
}
