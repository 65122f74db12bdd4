/*
** Glue between the toolkit's own line vectors and the OS layer's text
** lists.
*/
#include "hux_internal.h"

/* Appends the list's lines to out; a null list adds nothing. */
void hux_text_to_lines(KelT_Textlist *tl, std::vector<std::string> &out) {
    if (!tl) return;
    int n = Kel_Textlist_Count(tl);
    for (int i = 0; i < n; i++) out.push_back(hux_str(Kel_Textlist_Line_Get(tl, i)));
}

/* A new text list of the lines (the caller's), or null when memory runs
** out. */
KelT_Textlist *hux_lines_to_text(const std::vector<std::string> &lines) {
    KelT_Textlist *tl = Kel_Textlist_Create();
    if (!tl) return nullptr;
    for (auto &l : lines)
        if (Kel_Textlist_Append(tl, l.c_str()) < 0) break; /* short list, not lost */
    return tl;
}

void hux_textlist_free(KelT_Textlist *tl) {
    if (tl) Kel_Textlist_Destroy(tl);
}

void hux_textlist_append(KelT_Textlist *tl, const std::string &line) {
    if (tl) Kel_Textlist_Append(tl, line.c_str());
}
