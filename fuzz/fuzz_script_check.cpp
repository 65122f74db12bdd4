/*
** libFuzzer target of the host's script reader: any bytes are read as a
** script and checked (split into words, each line's command and argument
** count looked up) without running it.  The reader must answer 0, or 1 or
** 2 with one error line, never crash, leak or read out of bounds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "zor_script.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    std::ostringstream err;
    int rc = zor::script::check(in, "fuzz", err);
    const std::string &e = err.str();
    if (rc == 0 ? !e.empty() : (rc != 1 && rc != 2) || e.rfind("fuzz:", 0) != 0 || e.back() != '\n')
        abort();
    fuzz::clear_logs();
    return 0;
}
