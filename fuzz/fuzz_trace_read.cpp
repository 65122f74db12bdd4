/*
** libFuzzer target of the packet trace reader: any bytes are read as a
** comma-separated trace for its hosts, and, when it takes them, for the
** samples of each quantity between its first two hosts and between its
** first host and itself.  The reader must refuse what breaks its rules
** with the line and the reason, never crash, leak or read out of bounds;
** what it takes gives hosts of 1 to 255 bytes, each once, and samples that
** are finite and never below 0 (rows come in time order).
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <set>
#include <string>

#include "brovsum.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::clear_logs();
    const char *text = reinterpret_cast<const char *>(data);
    char why[ORVC_TEXT_SIZE];
    KelT_Textlist *hosts = Orv_Snifftrace_Buffer_Hostnames_Get(text, size, "fuzz", why);
    if (hosts == nullptr) {
        if (strncmp(why, "line ", 5) != 0 && strcmp(why, "it has no header row") != 0) abort();
        return 0;
    }
    std::set<std::string> seen;
    for (int i = 0; i < Kel_Textlist_Count(hosts); ++i) {
        std::string h = Kel_Textlist_Line_Get(hosts, i);
        if (h.empty() || h.size() > 255 || !seen.insert(h).second) abort();
    }
    if (Kel_Textlist_Count(hosts) > 0) {
        std::string a = Kel_Textlist_Line_Get(hosts, 0);
        std::string b = Kel_Textlist_Count(hosts) > 1 ? Kel_Textlist_Line_Get(hosts, 1) : a;
        for (int type = 0; type < 4; ++type) {
            for (const std::string &server : {b, a}) {
                double *s = nullptr;
                int n = 0;
                if (Orv_Snifftrace_Buffer_Samples_Get(text, size, "fuzz", type, a.c_str(),
                                                      server.c_str(), &s, &n, why) != 1)
                    abort(); /* the same trace read twice reads the same */
                for (int i = 0; i < n; ++i)
                    if (!std::isfinite(s[i]) || s[i] < 0) abort();
                Kel_Free_Memory(s);
            }
        }
    }
    Kel_Textlist_Destroy(hosts);
    return 0;
}
