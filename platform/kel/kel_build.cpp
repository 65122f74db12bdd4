/*
** The OS layer's list-combination search: builds a candidate list by
** taking one element from each of a list of levels, depth first, and asks
** an acceptance procedure after each extension whether the candidate is an
** answer, a dead end, or worth extending.
*/
#include "kel.h"

namespace {

/* Extends cand from level depth on; 1 when an answer was found (cand then
** holds it), else 0 with cand as it was on entry. */
int build_from(const KelT_Ll_Desc *levels, int depth, KelT_Ll_Desc *cand,
               KelT_Ll_Build_Done_Proc done, void *state) {
    const KelT_Ll_Desc *level = static_cast<const KelT_Ll_Desc *>(Kel_Ll_Position_N(levels, depth));
    int n = level ? level->count : 0;
    /* The elements of the level in order, then the level's empty entry. */
    for (int i = 0; i <= n; i++) {
        void *element = i < n ? level->items[i] : nullptr;
        if (Kel_Ll_Append_Tail(cand, element) != 1) return 0; /* out of memory: no answer */
        int code = done(cand, state);
        if (code == KELC_BUILD_ANSWER) return 1;
        if (code != KELC_BUILD_DROP && depth + 1 < levels->count &&
            build_from(levels, depth + 1, cand, done, state) == 1)
            return 1;
        Kel_Ll_Delete_Position(cand, cand->count - 1);
    }
    return 0;
}

} // namespace

extern "C" int Kel_Ll_Build_List(KelT_Ll_Desc *levels, KelT_Ll_Desc *cand,
                                 KelT_Ll_Build_Done_Proc done, void *state) {
    if (!levels || !cand || !done || levels->count == 0) return -1;
    return build_from(levels, 0, cand, done, state) == 1 ? 1 : -1;
}
