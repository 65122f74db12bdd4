/*
** Small helpers shared by the sources of the links part (internal to the
** library, not part of nt.h nor nt_int.h).
*/
#ifndef NT_LINKS_UTIL_H
#define NT_LINKS_UTIL_H

#include <string>

#include "nt_int.h"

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

/* Sets a text attribute; nothing for a null object or an empty name. */
inline void attr_text_set(ObjT_Object *obj, const char *name, const std::string &value) {
    if (obj && name && *name) obj_attr_set_str(obj, name, 0, value.c_str());
}

/* The dotted name without its last field ("a.b.tx" -> "a.b"). */
inline std::string strip_tail(const std::string &name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

/* The installed model's site of that id; null for -1 or an unknown id. */
inline NtT_Site *site_of(int id) {
    return id >= 0 ? nt_site_id_to_ptr(NtI_Model_Ptr, id) : nullptr;
}

inline bool is_subnet_site(const NtT_Site *s) { return s && NT_SITE_IS_SUBNET(s->type); }

/* Draws the link when it lies in the installed model's current subnet. */
inline void link_draw_current(NtT_Link *link, int option) {
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (sub && link->parent_id == sub->id)
        nt_link_draw(NtI_Model_Ptr, sub->subnet_data, link, &NtI_Org, option);
}

} // namespace ntlinks

#endif /* NT_LINKS_UTIL_H */
