/*
** What placing and link paths reach of the object palette while no
** palette exists: its dialog client type (0 until a palette obtains one)
** and the configure-mode add, which refuses while no configure dialog is
** open.  The palette itself replaces this file.
*/
#include "nt.h"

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
