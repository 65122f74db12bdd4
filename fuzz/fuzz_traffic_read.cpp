/*
** libFuzzer target of the traffic file reader: any bytes are handed to a
** traffic manager holding one location as its traffic file.  The reader
** must refuse what it cannot take with WytT_File_Exception and an error
** print, leaving the manager as it was, never crash, leak or read out of
** bounds; what it takes holds only elements in time order, each ending
** after it starts with finite values of 0 or more, and writes back to a
** text that reads again to the same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cmath>

#include "fuzz_support.h"
#include "kel.h"
#include "wyt.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

namespace {
void check(const WytT_Manager &m) {
    for (int i = 0; i < m.get_num_sources(); i++) {
        int s = m.get_source_id(i);
        if (!m.get_location_name(s)) abort();
        for (int j = 0; j < m.get_num_destinations(s); j++) {
            int d = m.get_destination_id(s, j);
            if (!m.get_location_name(d)) abort();
            WytT_Data_List *l = m.get_data(s, d);
            double last = -INFINITY;
            for (int k = 0; k < l->size(); k++) {
                const WytT_Data_Element *e = (*l)[k];
                if (!(e->get_end_time() > e->get_start_time()) || e->get_start_time() < last ||
                    !std::isfinite(e->get_bits()) || e->get_bits() < 0 ||
                    !std::isfinite(e->get_packets()) || e->get_packets() < 0)
                    abort();
                last = e->get_end_time();
            }
            delete l;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    WytT_Manager m(0);
    m.add_mapping("kept");
    const char *text = reinterpret_cast<const char *>(data);
    try {
        m.read_text(text, size, "fuzz");
    } catch (const WytT_File_Exception &) {
        if (KelX_Error_Count() == 0) abort(); /* a refusal says why */
        if (m.get_location_id("kept") != 0 || m.get_num_sources() != 0) abort();
        fuzz::clear_logs();
        return 0;
    } catch (const WytT_Mem_Exception &) {
        fuzz::clear_logs();
        return 0;
    }
    check(m);
    std::string once = m.file_text();
    WytT_Manager again(0);
    try {
        again.read_text(once.data(), once.size(), "again");
    } catch (...) {
        abort(); /* what the writer wrote reads again */
    }
    if (again.file_text() != once) abort();
    fuzz::clear_logs();
    return 0;
}
