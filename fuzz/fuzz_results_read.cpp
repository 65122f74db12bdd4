/*
** libFuzzer target of the host's results description reader: any bytes
** are read as a description.  A refusal must name its line and reason,
** and nothing may crash, leak or read out of bounds; a description it
** reads has its elements in order, none deeper than one level below the
** one before it.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "fuzz_support.h"
#include "zor_results.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    zor::results::Description d;
    std::string why = zor::results::parse(std::string(reinterpret_cast<const char *>(data), size), d);
    if (!why.empty()) {
        if (why.rfind("line ", 0) != 0) abort();
    } else {
        int depth = -1;
        for (const zor::results::Element &e : d.elements) {
            if (e.depth > depth + 1 || e.name.empty()) abort();
            depth = e.depth;
        }
    }
    fuzz::clear_logs();
    return 0;
}
