/*
** The JSON forms the object library's files share: the file form of an
** attribute value (the assignment lists of model interfaces and the
** attribute description file use it), checked readers of members, and the
** nesting check every reader makes before it parses.  Internal to the
** library (nlohmann-json is linked privately).
*/
#ifndef OBJ_JSON_H
#define OBJ_JSON_H

#include <string>

#include <nlohmann/json.hpp>

#include "obj_internal.h"

namespace obj {

using json = nlohmann::json;

/* The deepest nesting of arrays and objects a file of this library may
** hold; a deeper text is refused ("nested too deeply") before it is
** parsed, so neither the parser nor a reader recurses further. */
inline constexpr int kJsonDepth = 256;
/* Compounds inside compound values, and descriptions inside compound
** descriptions: deeper forms are refused. */
inline constexpr int kCompoundDepth = 16;

/* Ends a read with the reason (a std::runtime_error). */
[[noreturn]] void refuse(const std::string &why);
/* True when no array or object of the text lies deeper than limit levels
** (texts in quotes skipped); a walk of the bytes, without recursion. */
bool json_depth_within(const char *text, size_t size, int limit);

json text_or_null(const char *t);
json lines_json(const KelT_Textlist *l);
/* The compact text of a document as a Kel_Alloc_Memory copy, or null. */
char *dump(const json &j);
/* The member of an object called key, or null. */
const json *member(const json &j, const char *key);
/* A text member ("" when absent or null, refused when required); an
** integer member in [lo, hi] (0 when absent); a text list from an array
** of texts (a new list, the caller's). */
std::string text_of(const json &j, const char *key, bool required);
int int_of(const json &j, const char *key, long long lo, long long hi);
KelT_Textlist *lines_of(const json &a, const char *what);

/* The file form of a value of the type code, and its reading into a
** value record (a compound's rows kept in their file form, in text, until
** a definition binds them: obj_value_compound_bind). */
json value_json(const ObjT_Attr_Value &v, int type);
void value_in(const json &j, ObjT_Attr_Value *v, int depth = 0);

/* The same forms appended to a text as dump() writes them (compact, the
** members in the order of their names), without a document built first:
** what the writers of long lists use.  A text that needs escaping, and a
** compound's rows, go through the document form, so the two never
** differ. */
void text_out(std::string &o, const char *t); /* null: null */
void int_out(std::string &o, long long n);
void real_out(std::string &o, double d); /* not finite: null */
void lines_out(std::string &o, const KelT_Textlist *l);
void value_out(std::string &o, const ObjT_Attr_Value &v, int type);

/* The text of a list, each entry appended by entry(o, item) (false: the
** entry has no form, and the list none), as a Kel_Alloc_Memory copy; null
** then, or when memory runs out. */
template <class Entry> char *list_text_out(const KelT_Ll_Desc *list, Entry entry) {
    try {
        std::string o = "[";
        for (int i = 0; list && i < list->count; i++) {
            if (i) o += ',';
            if (!entry(o, list->items[i])) return nullptr;
        }
        o += ']';
        return text_dup(o.c_str());
    } catch (const std::exception &) {
        return nullptr; /* out of memory */
    }
}

} // namespace obj

#endif /* OBJ_JSON_H */
