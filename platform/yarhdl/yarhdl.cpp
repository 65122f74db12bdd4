/*
** The information handlers of the subqueue and channel compounds: one
** operation that describes a compound's rows, and the seven named handlers
** that call it with their row kind.
*/
#include <string>

#include "yarhdl.h"

namespace {

/* A row kind as its information handler names it. */
struct Row_Kind {
    const char *title; /* title of the rows, "Subqueues" */
    const char *word;  /* a row's name before its index, "subqueue" */
};

int def_type(const ObjT_Attr *attr) {
    return attr->def != nullptr && attr->def->props != nullptr ? attr->def->props->type : -1;
}

/* The compound attribute attr stands for: attr itself, or for the "list"
** of a compound object the attribute that holds the object; else null. */
ObjT_Attr *compound_of(ObjT_Attr *attr) {
    if (def_type(attr) == AttrC_Compound) return attr;
    if (def_type(attr) == AttrC_Row_List && attr->object != nullptr)
        return attr->object->parent; /* null for a list outside a compound */
    return nullptr;
}

/* "subqueue [i]: name = value units, ..." for row object row. */
std::string row_line(const Row_Kind &kind, int i, const ObjT_Object *row) {
    std::string line = std::string(kind.word) + " [" + std::to_string(i) + "]:";
    for (int a = 0; a < row->count; a++) {
        const ObjT_Attr *attr = row->attrs[a];
        char text[OBJC_TEXT_SIZE];
        bool valued = obj_attr_value_get(nullptr, attr, text) == 1; /* else promoted */
        const char *units = attr->def->props != nullptr ? attr->def->props->units : nullptr;
        line += a == 0 ? " " : ", ";
        line += std::string(attr->def->name) + " = " + (valued ? text : "(no value)");
        if (valued && units != nullptr && units[0] != '\0') line += std::string(" ") + units;
    }
    return line;
}

/* The one operation behind the seven handlers. */
void rows_info(const Row_Kind &kind, ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    if (attr == nullptr || list == nullptr) return;
    obj_hndl_info(obj, attr, list);
    ObjT_Attr *comp = compound_of(attr);
    if (comp == nullptr) return;
    std::string title = std::string(kind.title) + ": ";
    if ((comp->value.flags & ObjC_Value_Promoted) != 0) {
        Kel_Textlist_Append(list, (title + "not set on this object").c_str());
        return;
    }
    int n = 0; /* rows the compound holds */
    while (obj_comp_attr_row_get(comp, n) != nullptr) n++;
    /* Not fatal: a line that cannot be appended is left out. */
    Kel_Textlist_Append(list, (title + std::to_string(n)).c_str());
    for (int i = 0; i < n; i++)
        Kel_Textlist_Append(list, row_line(kind, i, obj_comp_attr_row_get(comp, i)).c_str());
}

constexpr Row_Kind kSubq{"Subqueues", "subqueue"};
constexpr Row_Kind kPttxch{"Point-to-point transmitter channels", "channel"};
constexpr Row_Kind kPtrxch{"Point-to-point receiver channels", "channel"};
constexpr Row_Kind kButxch{"Bus transmitter channels", "channel"};
constexpr Row_Kind kBurxch{"Bus receiver channels", "channel"};
constexpr Row_Kind kRatxch{"Radio transmitter channels", "channel"};
constexpr Row_Kind kRarxch{"Radio receiver channels", "channel"};

} // namespace

extern "C" {

void nd_hndl_subq_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_subq_info");
    rows_info(kSubq, obj, attr, list);
}

void nd_hndl_pttxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_pttxch_info");
    rows_info(kPttxch, obj, attr, list);
}

void nd_hndl_ptrxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_ptrxch_info");
    rows_info(kPtrxch, obj, attr, list);
}

void nd_hndl_butxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_butxch_info");
    rows_info(kButxch, obj, attr, list);
}

void nd_hndl_burxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_burxch_info");
    rows_info(kBurxch, obj, attr, list);
}

void nd_hndl_ratxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_ratxch_info");
    rows_info(kRatxch, obj, attr, list);
}

void nd_hndl_rarxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("nd_hndl_rarxch_info");
    rows_info(kRarxch, obj, attr, list);
}

} // extern "C"
