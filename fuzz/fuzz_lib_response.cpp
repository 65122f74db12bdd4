/*
** libFuzzer target of the archiver stand-in's response file parse: any
** bytes are split as a response file.  The parse must answer 1 or -1,
** never crash, leak or read out of bounds; the names it gives are never
** empty, and written back (quoted unless a name holds a quote, which only
** a bare name can) they split into the same names.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "LIB_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<std::string> names;
    std::string error;
    int rc =
        lib_response_split(std::string(reinterpret_cast<const char *>(data), size), &names, &error);
    if (rc != 1 && (rc != -1 || error.empty())) abort();
    if (rc == 1) {
        std::string text;
        for (const std::string &n : names) {
            if (n.empty()) abort();
            text += n.find('"') == std::string::npos ? "\"" + n + "\"\n" : n + "\n";
        }
        std::vector<std::string> again;
        if (lib_response_split(text, &again, &error) != 1 || again != names) abort();
    }
    return 0;
}
