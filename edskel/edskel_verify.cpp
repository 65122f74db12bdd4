/*
** The skeleton's share of the verification dumps: one registration of an
** editor's elements, options, click handler and translator, the section
** test and prefixes every dump uses, the pick's dispatch and the search
** of an object by its "name" attribute.
*/
#include <stdio.h>

#include "edskel.h"
#include "obj.h"

// Registers an editor's dump parts with the verification library, then supplies the helpers its
// dumps and picks share. Two text helpers decide whether a section runs, and two more build the
// colon-joined prefixes that label its lines. The dispatch variants all reduce a pick to a key and
// an element name, passed on as a two-line list. Named objects go through one lookup that leaves
// an empty string when there is no name.
void eds_verify_register(const char *name, const EdsT_Verify_Element *elements,
                         size_t element_count, const EdsT_Verify_Option *options,
                         size_t option_count, HuxT_Proc left, HuxT_Verify_Translator translator) {
    for (size_t i = 0; i < element_count; i++)
        Hux_Verify_Element_Register(name, elements[i].label, elements[i].proc, elements[i].title,
                                    elements[i].pickable);
    for (size_t i = 0; i < option_count; i++)
        Hux_Verify_Option_Register(name, options[i].element, options[i].option,
                                   options[i].description, 0);
    Hux_Verify_Handler_Register(name, 1, left);
    Hux_Verify_Name_Translator_Register(name, translator);
}

bool eds_verify_is(const char *option, const char *label) {
    return option && Kel_Compare_String(option, label) == 0;
}

// A null option matches no section, not even through "Full", because eds_verify_is rejects null
// first.
bool eds_verify_runs(const char *option, const char *section) {
    return eds_verify_is(option, "Full") || eds_verify_is(option, section);
}

// A null prefix still yields the colon, as in ":name"; eds_verify_member drops it instead.
std::string eds_verify_sub(const char *pref, const char *name) {
    return std::string(pref ? pref : "") + ":" + name;
}

// With pref "a", kind "line" and i 2 this gives "a:line (2)"; with a null pref, "line (2)".
std::string eds_verify_member(const char *pref, const char *kind, int i) {
    char text[64];
    snprintf(text, sizeof text, " (%d)", i);
    return (pref ? std::string(pref) + ":" : std::string()) + kind + text;
}

void eds_verify_lines(const char *pref, const char *kind, KelT_Textlist *lines,
                      KelT_Textlist *tl_ptr) {
    for (int i = 0; i < Kel_Textlist_Count(lines); i++)
        Hux_Verify_Append_String("", eds_verify_member(pref, kind, i).c_str(), tl_ptr,
                                 Kel_Textlist_Line_Get(lines, i));
}

bool eds_verify_name(ObjT_Object *obj, char *name) {
    name[0] = '\0';
    if (obj && obj_attr_get(nullptr, obj, "name", name) == 1) return true;
    // Cleared again so that a failed lookup cannot leave partial text for callers that use the
    // buffer regardless.
    name[0] = '\0';
    return false;
}

void eds_verify_dispatch(void *object, const char *key, const char *element) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return;
    // The key must precede the element: the list carries them by position only.
    Kel_Textlist_Append(list, key);
    Kel_Textlist_Append(list, element);
    Hux_Verify_Dispatch(object, list);
    Kel_Textlist_Destroy(list);
}

void eds_verify_dispatch_id(void *object, int id, const char *element) {
    char key[32];
    snprintf(key, sizeof key, "%d", id);
    eds_verify_dispatch(object, key, element);
}

void eds_verify_dispatch_named(void *object, ObjT_Object *obj, const char *element,
                               const char *refusal) {
    char name[OBJC_TEXT_SIZE];
    if (!eds_verify_name(obj, name)) Hux_Verify_Error(refusal);
    eds_verify_dispatch(object, name, element);
}

// Returns the list item, not its object. The first match wins, and a null list or no match gives
// null.
void *eds_verify_find_named(const KelT_Ll_Desc *list, ObjT_Object *(*obj_of)(void *item),
                            const char *name, const char *refusal) {
    for (int i = 0; list && i < list->count; i++) {
        char text[OBJC_TEXT_SIZE];
        if (!eds_verify_name(obj_of(list->items[i]), text)) Hux_Verify_Error(refusal);
        else if (Kel_Compare_String(text, name) == 0) return list->items[i];
    }
    return nullptr;
}
