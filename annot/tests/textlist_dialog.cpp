/*
** A stand-in for the object editing library's text-list dialog, linked
** into the tests: a dialog titled "Text" whose destruction runs the hook.
*/
#include "textlist_dialog.h"

#include <map>

namespace {
// Keeps one Hook per open dialog, keyed by the dialog. Opening adds an entry without a procedure,
// the hook setter replaces it, and the destroy action removes it and runs the procedure if there
// is one. Tests can also make the next open fail and ask where the last dialog was opened.
struct Hook {
    int (*proc)(HuxT_Dbox *, void *);
    void *state;
};
std::map<HuxT_Dbox *, Hook> hooks;
bool refuse_next = false;
HuxT_Point last_point = {0, 0};

int on_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto it = hooks.find(dbox);
    if (it == hooks.end()) return 0;
    Hook h = it->second;
    // The entry is copied and erased before the hook runs, so the hook may itself change the map.
    hooks.erase(it);
    if (h.proc) h.proc(dbox, h.state);
    return 0;
}
} // namespace

extern "C" HuxT_Dbox *Obj_Dbox_Textlist_Open(int, ObjT_Object *objptr, ObjT_Attr *,
                                             HuxT_Point *point, int) {
    // A refusal is used up by one open and leaves last_point as it was.
    if (refuse_next) {
        refuse_next = false;
        return nullptr;
    }
    last_point = *point;
    HuxT_Bbox at = {point->x, point->y, point->x + 200, point->y + 100};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Text", &at, 0, objptr);
    Hux_Dbox_Action_Set(dbox, 6, on_destroy);
    hooks[dbox] = Hook{nullptr, nullptr};
    return dbox;
}

extern "C" void Obj_Dbox_Textlist_Destroy_Hook_Set(HuxT_Dbox *dbox,
                                                   int (*hook)(HuxT_Dbox *, void *), void *state) {
    hooks[dbox] = Hook{hook, state};
}

namespace annot_test {
void textlist_refuse_next() { refuse_next = true; }
HuxT_Point textlist_last_point() { return last_point; }
} // namespace annot_test
