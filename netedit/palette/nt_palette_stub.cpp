/*
** Stand-in for the network editor's object palette part (palette, custom
** model lists and model dialogs) until it is built: what placing, link
** paths and the model attribute handlers reach of it.  Its dialog client
** type (0 until a palette obtains one), the configuration-mode read, the
** configure-mode add, which refuses while no configure dialog is open, and
** the keyword and custom model list query.  This file is replaced whole by
** the palette part's sources.
*/
#include "nt_int.h"

namespace {

/* Typed file kinds of the models the query lists. */
const int kNodeModelKind = 6;
const int kDerivNodeModelKind = 49;
const int kLinkModelKind = 50;
const int kDerivLinkModelKind = 51;

} // namespace

int NtI_Browser_Dbox_Type = 0;

/* No palette is built yet, so no palette is ever in configuration mode. */
extern "C" int nt_browser_config_mode_get(HuxT_Dbox *) {
    KEL_FN("nt_browser_config_mode_get");
    return 0;
}

/* Adds a model to the palette's custom model list while its configure
** dialog is open; no such dialog exists yet, so it answers -1 with no
** message. */
extern "C" int nt_browser_configure_add(HuxT_Dbox *, const char *, int) {
    KEL_FN("nt_browser_configure_add");
    return -1;
}

/* Without keywords nor custom model lists, every model file of the asked
** kinds that supports the object kind is offered.  Weak, so that a test
** may define its own. */
extern "C" __attribute__((weak)) void Nt_Cml_Model_List_Query(KelT_Textlist *keywords, int flags,
                                                              KelT_Textlist *list) {
    KEL_FN("Nt_Cml_Model_List_Query");
    (void)keywords;
    if (!list) return;
    if (flags & 2) {
        int kind = flags & 4    ? NtC_Site_Fixed_Node
                   : flags & 8  ? NtC_Site_Mobile_Node
                   : flags & 16 ? NtC_Site_Sat_Node
                                : -1;
        nt_model_file_list_append(kind, kNodeModelKind, kDerivNodeModelKind, list,
                                  nt_site_model_list_append);
    } else if (flags & 1) {
        int kind = flags & 32    ? NtC_Link_Simplex
                   : flags & 64  ? NtC_Link_Duplex
                   : flags & 128 ? NtC_Link_Bus
                   : flags & 256 ? NtC_Link_Tap
                                 : -1;
        nt_model_file_list_append(kind, kLinkModelKind, kDerivLinkModelKind, list,
                                  nt_link_model_list_append);
    }
}
