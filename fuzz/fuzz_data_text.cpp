/*
** libFuzzer target of Build New Statistic: any bytes, cut into lines, are
** read as a statistic data text into a new panel.  A text that builds
** must add exactly one panel to the configuration, whose own data text
** must build again into a panel of the same graphs and statistics (unless
** it holds an empty graph, whose count of 0 no build takes); a text
** that does not build adds none and leaves its half-built panel in the
** configuration's slot, released by the next build.  Nothing may crash,
** leak or read out of bounds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "an_int.h"
#include "fuzz_support.h"
#include "hux_driver.h"

namespace {

std::vector<int> shape(const AnT_Panel *p) {
    std::vector<int> out{an_list_count(p->zones)};
    for (int g = 0; g < an_list_count(p->zones); g++) {
        AnT_Zone *z = an_panel_zone(p, g);
        out.push_back(an_list_count(z->vectors));
        for (int s = 0; s < an_list_count(z->vectors); s++) out.push_back(an_zone_vector(z, s)->data.vector_type);
    }
    return out;
}

AnT_Panel *last_panel(AnT_Model *m) {
    const int n = an_list_count(m->panels);
    return n ? static_cast<AnT_Panel *>(Kel_Ll_Position_N(m->panels, n - 1)) : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    fuzz::work_dir();
    return 0;
}

/* Builds the text; a text that builds is built again from its own data
** text.  false when an invariant fails. */
static bool check(AnT_Model *m, const KelT_Textlist *text) {
    if (an_panel_data_text_build(m, text) != 1) return an_list_count(m->panels) == 0;
    AnT_Panel *p = last_panel(m);
    if (an_list_count(m->panels) != 1 || !p || m->panel_under_construction) return false;
    for (int g = 0; g < an_list_count(p->zones); g++)
        if (an_list_count(an_panel_zone(p, g)->vectors) == 0) return true;
    KelT_Textlist *again = an_panelops_show_trace_get_data(p);
    const bool same = again && an_panel_data_text_build(m, again) == 1 && an_list_count(m->panels) == 2 &&
                      shape(last_panel(m)) == shape(p);
    Kel_Textlist_Destroy(again);
    return same;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 65536) return 0;
    hux::driver::reset();
    AnT_Model *m = an_model_create();
    if (!m) return 0;
    Amptr = m;
    KelT_Textlist *text = Kel_Textlist_Create();
    std::string line;
    for (size_t i = 0; i <= size; i++) {
        if (i == size || data[i] == '\n') {
            Kel_Textlist_Append(text, line.c_str());
            line.clear();
        } else if (data[i] != 0) {
            line += static_cast<char>(data[i]);
        }
    }
    if (!check(m, text)) abort();
    Kel_Textlist_Destroy(text);
    an_model_destroy(m);
    Amptr = nullptr;
    hux::driver::reset();
    fuzz::clear_logs();
    return 0;
}
