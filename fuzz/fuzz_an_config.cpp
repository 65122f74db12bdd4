/*
** libFuzzer target of the analysis configuration reader: any bytes are
** written as a configuration file (kind 32) and read, in whatever release
** their first line names.  A refused file must leave a reason in an error
** print and an empty configuration named "unnamed" without a lock; a file
** that reads is written again (release 6.0H) and must read back with the
** same panels, graphs, statistics and entries; nothing may crash, leak or
** read out of bounds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "an_int.h"
#include "fuzz_support.h"

namespace {

/* The shape of a configuration: graphs a panel, statistics and entries a
** graph. */
std::vector<int> shape(const AnT_Model *m) {
    std::vector<int> out{an_list_count(m->panels)};
    for (int p = 0; p < an_list_count(m->panels); p++) {
        auto *panel = static_cast<AnT_Panel *>(m->panels->items[p]);
        out.push_back(an_list_count(panel->zones));
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            out.push_back(an_list_count(z->vectors));
            for (int s = 0; s < an_list_count(z->vectors); s++) {
                AnT_Vector *v = an_zone_vector(z, s);
                out.push_back(v->data.length);
                out.push_back(an_list_count(v->operations));
            }
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    fuzz::work_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(32, "input"), data, size);
    AnT_Model *m = an_model_create();
    if (!m) return 0;
    if (an_model_read_file(m, "input", 1) != 1) {
        if (KelX_Error_Count() == 0 || an_list_count(m->panels) != 0 ||
            strcmp(m->name, "unnamed") != 0 || m->lock_state != 0 || Kel_Tfile_Locked(32, "input"))
            abort();
    } else {
        Kel_Tfile_Unlock(32, "input", &m->lock_state);
        snprintf(m->name, sizeof m->name, "again");
        if (an_model_write_file(m) != 1) abort();
        AnT_Model *back = an_model_create();
        if (!back || an_model_read_file(back, "again", 0) != 1 || shape(back) != shape(m)) abort();
        an_model_destroy(back);
    }
    an_model_destroy(m);
    fuzz::clear_logs();
    return 0;
}
