/*
** The test kit's readers of the toolkit's verification facility, for the
** tests of every editor's dumps: the lines of a dump, of a click and of a
** registration listing, as the host's verify command receives them.
** Header only, so that any test linking the toolkit can use it.
*/
#ifndef NME_TESTKIT_VERIFY_H
#define NME_TESTKIT_VERIFY_H

#include <string>
#include <vector>

#include "hux.h"
#include "nme_testkit.h"

namespace tk {

/* The lines of a call that fills a text list (none when it fails). */
template <typename Fill> std::vector<std::string> verify_lines(Fill fill) {
    KelT_Textlist *out = Kel_Textlist_Create();
    std::vector<std::string> got = fill(out) == 1 ? lines(out) : std::vector<std::string>{};
    Kel_Textlist_Destroy(out);
    return got;
}

/* The element's dump of object under the option. */
inline std::vector<std::string> verify_run(const char *name, const char *element,
                                           const char *option, void *object = nullptr) {
    return verify_lines(
        [&](KelT_Textlist *out) { return Hux_Verify_Run(name, element, option, object, out); });
}

/* A click with button 1 at the canvas point. */
inline std::vector<std::string> verify_click(const char *name, const char *element,
                                             const char *option, HuxT_Point point) {
    return verify_lines([&](KelT_Textlist *out) {
        return Hux_Verify_Click(name, element, option, point, 1, out);
    });
}

/* The registered elements (element null) or an element's options. */
inline std::vector<std::string> verify_listing(const char *name, const char *element = nullptr) {
    return verify_lines(
        [&](KelT_Textlist *out) { return Hux_Verify_Listing(name, element, out); });
}

/* What the translator puts into the result slot for the list (key,
** element); the slot starts as untouched, which is the answer when the
** translator gives none. */
inline void *verify_translate(const char *name, const std::string &key, const char *element,
                              void *untouched) {
    KelT_Textlist *names = Kel_Textlist_Create();
    Kel_Textlist_Append(names, key.c_str());
    Kel_Textlist_Append(names, element);
    void *found = untouched;
    Hux_Verify_Translate(name, names, &found);
    Kel_Textlist_Destroy(names);
    return found;
}

/* The lines that begin with start. */
inline std::vector<std::string> starting(const std::vector<std::string> &all,
                                         const std::string &start) {
    std::vector<std::string> out;
    for (const std::string &l : all)
        if (l.rfind(start, 0) == 0) out.push_back(l);
    return out;
}

/* The index of the first line beginning with start, or all.size(). */
inline size_t first_index(const std::vector<std::string> &all, const std::string &start) {
    for (size_t i = 0; i < all.size(); i++)
        if (all[i].rfind(start, 0) == 0) return i;
    return all.size();
}

} // namespace tk

#endif /* NME_TESTKIT_VERIFY_H */
