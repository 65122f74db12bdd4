/*
** libFuzzer target of the edge device file reader: any bytes are written
** as the edge device file (kind 79) of a project "fuzz" and read into a
** list holding one device already.  The reader must refuse a bad header
** or count with an error print and leave the list as it was, keep what it
** read before damage, never crash, leak or read out of bounds; the list it
** reads keeps its counts right, writes back to a file that reads to the
** same devices, and picks a device when one is matched.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cstring>

#include "fuzz_support.h"
#include "kel.h"
#include "nt_import_int.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(79, "fuzz"), data, size);
    Nt_Edge_Device_Array a;
    if (!a.add_device("held", 1, 1)) abort();
    a.force_unmodified();
    int rc = a.add_devices("fuzz", nullptr);
    if (rc == -1 && a.is_saved() && a.get_num_elements() != 1) abort(); /* refused: as it was */
    if (a.get_num_elements() < 1 || !a[0] || std::strcmp(a[0]->get_hname(), "held") != 0) abort();
    long long sum = 0;
    int matched = 0;
    for (int i = 0; i < a.get_num_elements(); i++) {
        if (std::strlen(a[i]->get_hname()) > 511) abort(); /* the reading buffer's bound */
        if (a[i]->is_match()) matched++, sum += a[i]->get_weight();
    }
    if (matched != a.get_num_matched() || sum != a.get_matched_weight_sum()) abort();
    (void)a.get_random_device(); /* reports a weight below 1, never crashes */
    if (a.write("fuzz") == 1) {
        Nt_Edge_Device_Array back;
        if (back.add_devices("fuzz", nullptr) != 1) abort();
        if (back.get_num_elements() != a.get_num_elements()) abort();
        for (int i = 0; i < a.get_num_elements(); i++)
            if (std::strcmp(back[i]->get_hname(), a[i]->get_hname()) != 0 ||
                back[i]->get_weight() != a[i]->get_weight())
                abort();
    }
    fuzz::clear_logs();
    return 0;
}
