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

} // namespace obj

#endif /* OBJ_JSON_H */
