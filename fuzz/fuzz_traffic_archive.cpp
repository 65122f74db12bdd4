/*
** libFuzzer target of the traffic archive reader: any bytes are read as an
** archive file over an archive holding one row.  The reader must refuse
** what it cannot take with a reason naming the line, leaving the archive
** as it was, never crash, leak or read out of bounds; what it takes holds
** rows whose names and intervals are in range, rates of one per interval,
** and writes back to a text that reads again to the same text.  The
** header read takes whatever the full read takes.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "traf.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *text = reinterpret_cast<const char *>(data);
    Traf_Archive a;
    a.set_data({}, {"kept", "too"}, {{0, 1, 0, 1, 1}});
    const std::string before = a.file_text();
    std::string err;
    int rc = a.read_text(text, size, TRAFC_READ_ALL, err);
    Traf_Archive h;
    std::string herr;
    int hrc = h.read_text(text, size, TRAFC_READ_HEADER, herr);
    if (rc != 1) {
        if (err.rfind("line ", 0) != 0 && err != "out of memory") abort(); /* says where */
        if (a.file_text() != before) abort();
        fuzz::clear_logs();
        return 0;
    }
    if (hrc != 1) abort();
    if ((int)a.get_rates().size() != a.get_ntime()) abort();
    for (double r : a.get_rates())
        if (!std::isfinite(r) || r < 0) abort();
    for (const TrafT_Row &r : a.get_rows()) {
        if (r.source < 0 || r.source >= (int)a.get_names().size() || r.destination < 0 ||
            r.destination >= (int)a.get_names().size() || r.interval < 0 ||
            r.interval >= (a.get_ntime() > 0 ? a.get_ntime() : 1) || !std::isfinite(r.bits) || r.bits < 0 ||
            !std::isfinite(r.packets) || r.packets < 0)
            abort();
    }
    std::string once = a.file_text();
    Traf_Archive again;
    if (again.read_text(once.data(), once.size(), TRAFC_READ_ALL, err) != 1) abort();
    if (again.file_text() != once) abort();
    fuzz::clear_logs();
    return 0;
}
