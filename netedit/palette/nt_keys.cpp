/*
** Model keyword matching: whether a node or link model belongs in a
** palette (or a model list query) that selects models by keywords.  The
** reserved keyword "hidden" keeps a model out of every keyword list that
** does not ask for it.
*/
#include <stdio.h>
#include <strings.h>

#include "nt_int.h"

namespace {
const char kHidden[] = "hidden";

bool has_keyword(const KelT_Textlist *words, const char *word) {
    return Kel_Textlist_Line_Find_Case_Insens(words, word) >= 0;
}
} // namespace

extern "C" int nt_browser_keys_match(const KelT_Textlist *keyword_tlptr, const char *model_name,
                                     NtT_Keywords_Read_Proc read_proc) {
    KEL_FN("nt_browser_keys_match");
    KelT_Textlist *model_keys = Kel_Textlist_Create();
    if (!model_keys) return 0;
    if (!read_proc || read_proc(model_name, model_keys) == -1) {
        char text[NTC_BROWSER_TEXT_SIZE];
        snprintf(text, sizeof text, "Could not read keywords for (%s).",
                 model_name ? model_name : "");
        Kel_Error_Print(2, KelS_Program_Name, text, "Ignoring this model's keywords.", nullptr);
        Kel_Textlist_Destroy(model_keys);
        return 0;
    }
    bool wants_hidden = false; /* the palette's keywords hold "hidden" */
    for (int i = 0; keyword_tlptr && i < keyword_tlptr->count; i++) {
        const char *word = Kel_Textlist_Line_Get(keyword_tlptr, i);
        if (!word || !*word) continue;
        if (strcasecmp(word, kHidden) == 0) wants_hidden = true;
        if (!has_keyword(model_keys, word)) {
            Kel_Textlist_Destroy(model_keys);
            return 0;
        }
    }
    bool is_hidden = has_keyword(model_keys, kHidden);
    Kel_Textlist_Destroy(model_keys);
    if (wants_hidden) return 1;
    return is_hidden ? 0 : 1;
}

extern "C" int nt_browser_node_keys_match(const KelT_Textlist *keyword_tlptr,
                                          const char *model_name) {
    KEL_FN("nt_browser_node_keys_match");
    return nt_browser_keys_match(keyword_tlptr, model_name, nd_model_read_keywords);
}

extern "C" int nt_browser_link_keys_match(const KelT_Textlist *keyword_tlptr,
                                          const char *model_name) {
    KEL_FN("nt_browser_link_keys_match");
    return nt_browser_keys_match(keyword_tlptr, model_name, nt_link_model_read_keywords);
}
