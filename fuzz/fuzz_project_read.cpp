/*
** libFuzzer target of the project file reader: any bytes are handed to the
** reader as the project file of a project "fuzz".  The reader must refuse
** what it cannot take with an error print and leave the project as it
** was, never crash, leak or read out of bounds; whatever it takes, the
** writer must turn into a text that reads again and writes back the same.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_support.h"
#include "kel.h"
#include "yarutl_project.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    fuzz::typed_client(); /* stored client states are read and written back */
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    PjT_Project *p = pj_project_create("fuzz");
    if (!p) abort();
    PjT_Scenario *kept = pj_scenario_create("kept");
    if (!kept || pj_project_scenario_append(p, kept) != 1) abort();
    const char *text = reinterpret_cast<const char *>(data);
    if (pj_project_file_text_read(p, text, size, "fuzz") == 1) {
        PjT_Project *again = fuzz::written_back(
            p, [] { return pj_project_create("fuzz"); }, pj_project_file_text_read,
            pj_project_file_text);
        for (int i = 0; i < pj_project_scenario_count_get(again); i++) {
            const PjT_Traf_Trend &s = pj_project_scenario_get_at(again, i)->study;
            if ((s.growth_type == 2 || s.growth_type == 3) && s.run_count > 0 &&
                !s.rate_or_table.table)
                abort(); /* a table study has its table */
        }
        pj_project_destroy(again);
    } else if (pj_project_scenario_count_get(p) != 1 ||
               pj_project_scenario_get_at(p, 0) != kept) {
        abort(); /* a refused file leaves the project as it was */
    }
    pj_project_destroy(p);
    fuzz::clear_logs();
    return 0;
}
