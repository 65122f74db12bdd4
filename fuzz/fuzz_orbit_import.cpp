/*
** libFuzzer target of the orbit import: any bytes are written as an STK
** ephemeris file and converted to an orbit file.  The conversion must
** refuse a file without ephemeris points with -1 and leave no orbit file,
** never crash, leak or read out of bounds; an orbit file it writes holds
** the header lines and as many point lines of four numbers as it counts.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "kel.h"
#include "vund.h"

namespace {

/* True when the orbit file's text is as docs/orbit-file.md describes it. */
bool orbit_text_ok(const char *text) {
    std::istringstream in(text);
    std::string line, word;
    size_t n = 0;
    if (!std::getline(in, line) || line != "orbit 1") return false;
    if (!std::getline(in, line) || line.rfind("source ", 0) != 0) return false;
    if (!std::getline(in, line) || sscanf(line.c_str(), "points %zu", &n) != 1) return false;
    size_t lines = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int count = 0;
        while (words >> word) {
            if (Kel_Str_Is_Double_Strict(word.c_str()) != 1) return false;
            count++;
        }
        if (count != 4) return false;
        lines++;
    }
    return lines == n && n > 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string stk = fuzz::work_dir() + "/fuzz.sa";
    fuzz::file_put(stk, data, size);
    Kel_Tfile_Delete(VUNDC_ORBIT_FILE_KIND, "fuzz");
    int rc = Orb_Stk_Orbit_File_To_Telvo_Convert(stk.c_str(), "fuzz");
    if (rc == 1) {
        char *text = Kel_Tfile_Read_Text(VUNDC_ORBIT_FILE_KIND, "fuzz", nullptr);
        if (!text || !orbit_text_ok(text)) abort();
        Kel_Free_Memory(text);
    } else if (Kel_Tfile_Exists(VUNDC_ORBIT_FILE_KIND, "fuzz")) {
        abort(); /* a refused conversion writes nothing */
    }
    fuzz::clear_logs();
    return 0;
}
