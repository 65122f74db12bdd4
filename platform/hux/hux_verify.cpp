/*
** The verification facility: editors register elements (kinds of things
** to inspect), their options (sections of a dump), click handlers and a
** name translator under a name; the host triggers a dump, a click or a
** translation, and the element's procedure appends labelled lines.
*/
#include <map>
#include <string>
#include <vector>

#include "hux_internal.h"

namespace {

// One inspectable kind under a registered name. Options keep the order they were registered in,
// and a repeated option is stored again.
struct Element {
    std::string name;
    HuxT_Verify_Proc proc = nullptr;
    std::string title;
    int pickable = 0;
    std::vector<std::pair<std::string, std::string>> options; /* option, description */
};

struct Registration {
    std::vector<Element> elements;
    std::map<int, HuxT_Proc> handlers;
    HuxT_Verify_Translator translator = nullptr;
};

// What the running call is about. Procedures and handlers read it through the getters and the
// dispatch function, since a click handler takes no arguments. The text list is borrowed from the
// caller.
struct Current {
    std::string name, element, option;
    HuxT_Point point{0, 0};
    KelT_Textlist *out = nullptr; /* where a dispatch appends */
};

// Built on first use, so registrations made during static initialisation of other translation
// units find a constructed map.
std::map<std::string, Registration> &registry() {
    static std::map<std::string, Registration> r;
    return r;
}
Current &current() {
    static Current c;
    return c;
}

// Looks up with find, so asking about an unknown name does not create an entry. The pointer refers
// into a vector: adding another element under the same name may move it, so don't keep it.
Element *element_of(const std::string &name, const std::string &element) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    for (Element &e : it->second.elements)
        if (e.name == element) return &e;
    return nullptr;
}

/* Sets the current name, element and option for the call's duration. */
struct Scope {
    // Copied before the constructor body overwrites anything, which lets nested calls unwind to
    // the outer call's values. The point is saved here too, though the constructor doesn't set it.
    Current saved = current();
    Scope(const char *name, const char *element, const char *option, KelT_Textlist *out) {
        current().name = hux_str(name);
        current().element = hux_str(element);
        current().option = hux_str(option);
        current().out = out;
    }
    ~Scope() { current() = saved; }
};

} // namespace

void Hux_Verify_Element_Register(const char *name, const char *element, HuxT_Verify_Proc proc,
                                 const char *title, int pickable) {
    if (!name || !element) return;
    Registration &r = registry()[name];
    // Registering the same element again updates it in place, so its options and its position in
    // the listing survive.
    if (Element *e = element_of(name, element)) {
        e->proc = proc;
        e->title = hux_str(title);
        e->pickable = pickable;
        return;
    }
    r.elements.push_back({element, proc, hux_str(title), pickable, {}});
}

// The element must already be registered; otherwise the option is dropped without a message. The
// last argument is ignored.
void Hux_Verify_Option_Register(const char *name, const char *element, const char *option,
                                const char *description, int) {
    Element *e = name && element && option ? element_of(name, element) : nullptr;
    if (e) e->options.emplace_back(option, hux_str(description));
}

// One handler per button: a later registration replaces the earlier one, and a null procedure
// makes clicks on that button return -1.
void Hux_Verify_Handler_Register(const char *name, int button, HuxT_Proc proc) {
    if (name) registry()[name].handlers[button] = proc;
}

void Hux_Verify_Name_Translator_Register(const char *name, HuxT_Verify_Translator proc) {
    if (name) registry()[name].translator = proc;
}

// The pointer is into the current state, so copy the text if it must outlive the running call.
const char *Hux_Verify_Current_Option_Get(void) { return current().option.c_str(); }
const char *Hux_Verify_Current_Element_Get(void) { return current().element.c_str(); }
void Hux_Verify_Current_Hux_Point_Get(HuxT_Point *point) {
    if (point) *point = current().point;
}

void Hux_Verify_Error(const char *text) { Hux_Msg(1, text, nullptr, nullptr); }

// Meant to be called from within a click handler: the element and output list come from the
// current state, and the handler supplies only the object and its names. Outside a run or click
// the output list is null and nothing happens.
void Hux_Verify_Dispatch(void *object, KelT_Textlist *names) {
    Element *e = element_of(current().name, current().element);
    if (!e || !e->proc || !current().out) return;
    if (Kel_Textlist_Count(names) > 0)
        Hux_Verify_Append_String("", "Object", current().out, Kel_Textlist_Line_Get(names, 0));
    e->proc(object, current().out);
}

// A point of x 3 and y -4 is appended as "(3, -4)".
void Hux_Verify_Append_Point(const char *prefix, const char *label, KelT_Textlist *out,
                             HuxT_Point value) {
    std::string text = "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ")";
    Hux_Verify_Append_String(prefix, label, out, text.c_str());
}

void Hux_Verify_Icon_Dump(const char *prefix, void *icon, KelT_Textlist *out) {
    auto *i = static_cast<HuxT_Icon *>(icon);
    std::string p = hux_str(prefix) + ":";
    Hux_Verify_Append_String(p.c_str(), "name", out, i ? i->name : "");
    Hux_Verify_Append_Int(p.c_str(), "width", out, i ? i->width : 0);
    Hux_Verify_Append_Int(p.c_str(), "height", out, i ? i->height : 0);
}

void Hux_Verify_Path_Dump(const char *prefix, const HuxT_Path *path, KelT_Textlist *out) {
    std::string p = hux_str(prefix) + ":";
    // A null path or a path without points counts as 0, so the loop below never touches the
    // missing list.
    int count = path && path->points ? path->points->count : 0;
    Hux_Verify_Append_Int(p.c_str(), "count", out, count);
    Hux_Verify_Append_Int(p.c_str(), "color", out, path ? path->color : 0);
    for (int i = 0; i < count; i++)
        Hux_Verify_Append_Point(p.c_str(), ("Point (" + std::to_string(i) + ")").c_str(), out,
                                *static_cast<HuxT_Point *>(path->points->items[i]));
}

void Hux_Verify_Dbox_Dump(const char *prefix, HuxT_Dbox *dbox, KelT_Textlist *out) {
    // Unlike the icon and path dumps, which write empty or zero values for null, a null dialog
    // adds no lines.
    if (!dbox) return;
    std::string p = hux_str(prefix) + ":";
    Hux_Verify_Append_String(p.c_str(), "title", out, dbox->title.c_str());
    Hux_Verify_Append_Int(p.c_str(), "shown", out, dbox->shown ? 1 : 0);
    Hux_Verify_Append_Int(p.c_str(), "controls", out, static_cast<int>(dbox->controls.size()));
}

// Returns -1 before appending anything if the element, its procedure or the list is missing. The
// option is not checked against the registered ones; the procedure reads it through the getter.
int Hux_Verify_Run(const char *name, const char *element, const char *option, void *object,
                   KelT_Textlist *out) {
    Element *e = name && element ? element_of(name, element) : nullptr;
    if (!e || !e->proc || !out) return -1;
    Scope scope(name, element, option, out);
    e->proc(object, out);
    return 1;
}

int Hux_Verify_Click(const char *name, const char *element, const char *option, HuxT_Point point,
                     int button, KelT_Textlist *out) {
    auto it = name ? registry().find(name) : registry().end();
    if (it == registry().end()) return -1;
    auto h = it->second.handlers.find(button);
    if (h == it->second.handlers.end() || !h->second) return -1;
    Scope scope(name, element, option, out);
    // Must follow the scope, which has saved the previous point by now and puts it back on return.
    current().point = point;
    h->second();
    return 1;
}

// Runs without a scope, so the translator sees no new current element or option. The 1 returned
// means only that a translator was called, not that it found an object.
int Hux_Verify_Translate(const char *name, KelT_Textlist *names, void **object) {
    auto it = name ? registry().find(name) : registry().end();
    if (it == registry().end() || !it->second.translator) return -1;
    it->second.translator(object, names);
    return 1;
}

int Hux_Verify_Registered(const char *name, const char *element, const char *option) {
    Element *e = name && element ? element_of(name, element) : nullptr;
    if (!e) return 0;
    if (!option) return 1;
    for (auto &o : e->options)
        if (o.first == option) return 1;
    return 0;
}

// With a null element, lists the elements as name, title and pickable separated by tabs; otherwise
// that element's options with descriptions. An empty listing still returns 1.
int Hux_Verify_Listing(const char *name, const char *element, KelT_Textlist *out) {
    auto it = name ? registry().find(name) : registry().end();
    if (it == registry().end() || !out) return -1;
    if (!element) {
        for (const Element &e : it->second.elements)
            hux_textlist_append(out, e.name + "\t" + e.title + "\t" + std::to_string(e.pickable));
        return 1;
    }
    Element *e = element_of(name, element);
    if (!e) return -1;
    for (auto &o : e->options) hux_textlist_append(out, o.first + "\t" + o.second);
    return 1;
}

void HuxX_Verify_Reset(void) { registry().clear(); }
