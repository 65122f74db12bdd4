/*
** Small text helpers shared by the sources of the links part (not part of
** the library's header).
*/
#ifndef NT_LINKS_UTIL_H
#define NT_LINKS_UTIL_H

#include <string>

#include "obj.h"

namespace ntlinks {

/* The attribute's value as text; "" when the object has no such attribute
** or it holds no value. */
inline std::string attr_text(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE] = "";
    ObjT_Attr *attr = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, name, &attr) == 1 && attr)
        obj_attr_value_get(nullptr, attr, text);
    return text;
}

/* The dotted name without its last field ("a.b.tx" -> "a.b"). */
inline std::string strip_tail(const std::string &name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace ntlinks

#endif /* NT_LINKS_UTIL_H */
