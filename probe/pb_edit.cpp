/*
** Editing commands on probes: the attribute dialog of a probe, the probe
** clipboard (copy, cut, paste with a naming suffix that keeps the pasted
** names new), the probe list report, the model access code and the file
** comments.  The covers offer copy, cut, paste and print to a focused
** dialog first.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bim.h"
#include "cavo.h"
#include "pb_int.h"
#include "zor.h"

namespace {

// Takes the user's edits of the probe list from pointer or menu to the model. Copy and cut fill a
// clipboard list kept between commands. Paste runs over several callbacks: it shows outlines,
// waits for a location, tests the pasted names, may prompt for a suffix and test again, and only
// then adds the probes. The steps share PbI_Ref_Point and a toolkit state that carries the
// displacement across the prompt. Commands that change the probe list end by marking the model
// unsaved.
PbT_Probe *nth(KelT_Ll_Desc *list, int i) { return static_cast<PbT_Probe *>(list->items[i]); }

// The list is created on first use and kept in the global, so later commands see the same
// contents. Callers test for null because creation may fail.
KelT_Ll_Desc *clipboard() {
    if (!PbI_Clipboard) PbI_Clipboard = Kel_Ll_Create();
    return PbI_Clipboard;
}

// Holds the placed and renamed copies during a paste, which leaves the clipboard's own names and
// positions as they were for the next paste.
KelT_Ll_Desc *temp_clipboard() {
    if (!PbI_Temp_Clipboard) PbI_Temp_Clipboard = Kel_Ll_Create();
    return PbI_Temp_Clipboard;
}

// A null probe, or one without an object, gives an empty name.
std::string probe_name(const PbT_Probe *p) {
    char name[OBJC_TEXT_SIZE] = "";
    if (p && p->object) obj_attr_get(nullptr, p->object, "name", name);
    return name;
}

/* The group of an attribute dialog: the selected probes' objects. */
void selected_objects(void *data, KelT_Ll_Desc *list) {
    auto *probes = static_cast<KelT_Ll_Desc *>(data);
    // The selection is read when this runs, not when the dialog opens. The list built here is
    // temporary and is destroyed below, while the objects put in the caller's list still belong to
    // their probes.
    KelT_Ll_Desc *selected = pb_objbase_selected_to_list(probes);
    for (int i = 0; selected && list && i < selected->count; i++)
        Kel_Ll_Append_Tail(list, nth(selected, i)->object);
    Kel_Ll_Destroy(selected);
}

void dialog_closed(void *probe) { pb_dbox_close_proc(static_cast<PbT_Probe *>(probe)); }

// True means the message has been shown and the caller should stop.
bool none_selected(PbT_Model *m) {
    if (pb_objbase_selected_count(m->probes) != 0) return false;
    Hux_Msg(2, "No probes selected", "Operation canceled", nullptr);
    return true;
}

/* 1 when some probe of the model is named like a clipboard probe followed
** by the suffix. */
bool names_clash(PbT_Model *m, const std::string &suffix) {
    // Compares each clipboard name plus suffix with each model name. With "p1" on the clipboard
    // and "p1" and "p1_0" in the model, both "" and "_0" clash and "_1" does not.
    KelT_Ll_Desc *clip = clipboard();
    for (int i = 0; clip && i < clip->count; i++) {
        std::string pasted = probe_name(nth(clip, i)) + suffix;
        for (int j = 0; j < m->probes->count; j++)
            if (probe_name(nth(m->probes, j)) == pasted) return true;
    }
    return false;
}

} // namespace

/* ========================================================================
** Attribute dialog
*/
extern "C" void pb_obj_edit(void) {
    KEL_FN("pb_obj_edit");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    // Probe positions are stored relative to the whole probe area, so the scroll origin is added
    // to the pointer. A pointer at x 40 with an origin of 200 looks for a probe at 240.
    HuxT_Point at = {static_cast<short>(Hux_Point.x + m->probe_origin[0]),
                     static_cast<short>(Hux_Point.y + m->probe_origin[1])};
    if (PbT_Probe *p = pb_probe_find(&at)) {
        pb_probe_update(p);
        pb_obj_menu_open(p, nullptr);
    } else {
        pb_cpl_select();
    }
}

// Opens the attribute dialog at the given point, or beside the probe when point is null, and ties
// dialog and probe together until the close procedure runs.
extern "C" void pb_obj_menu_open(PbT_Probe *probe, HuxT_Point *point) {
    KEL_FN("pb_obj_menu_open");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !probe || !PbI_Env_State_Ptr) return;
    HuxT_Point at;
    if (point) {
        at = *point;
    } else {
        // The probe's position is the centre of its icon, so half sizes reach its edges. A 28 by
        // 28 icon at (240, 100) with origin (200, 0) puts the dialog at (54, 130): the right edge,
        // 16 below the bottom. Without an icon the half sizes are 0.
        int hw = probe->icon ? probe->icon->width / 2 : 0;
        int hh = probe->icon ? probe->icon->height / 2 : 0;
        at = {static_cast<short>(probe->x - m->probe_origin[0] + hw),
              static_cast<short>(probe->y - m->probe_origin[1] + hh + 16)};
    }
    // The fixed text takes 13 characters, so the 16 extra bytes hold it and the terminator around
    // the longest name.
    char title[OBJC_TEXT_SIZE + 16];
    snprintf(title, sizeof title, "(%s) Attributes", probe_name(probe).c_str());
    HuxT_Dbox *d = Obj_Dbox_Attr_Open(probe->object, &at, title, &PbI_Env_State_Ptr->attr_dboxes,
                                      266);
    if (!d) return;
    // The group callback gets the whole probe list and picks out the selected ones itself.
    Obj_Dbox_Attr_Group_Data_Register(d, selected_objects, m->probes);
    Obj_Dbox_Attr_Close_Proc_Register(d, dialog_closed, probe);
    // The cut uses this pointer to destroy the dialog before it frees the probe.
    probe->dialog = d;
}

// Clears the link when the dialog closes, so that no later cut or look-up follows a pointer to a
// closed dialog.
extern "C" void pb_dbox_close_proc(PbT_Probe *probe) {
    if (probe) probe->dialog = nullptr;
}

/* ========================================================================
** Copy and cut
*/
EDS_EDIT_COVERS(pb, pb_obj_cut, pb_obj_copy, pb_obj_paste)
extern "C" void pb_cover_print(void) { hux_dbox_print(); }

extern "C" void pb_obj_copy(void) {
    KEL_FN("pb_obj_copy");
    PbT_Model *m = PbI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard();
    if (!m || !clip || none_selected(m)) return;
    pb_objbase_copy(1, m->probes, clip, 1, 0, "");
    char line[64];
    snprintf(line, sizeof line, "%d object(s) copied to clipboard.", clip->count);
    Hux_Msg(1, line, nullptr, nullptr);
    Hux_Restore_Button();
}

extern "C" void pb_obj_cut(void) {
    KEL_FN("pb_obj_cut");
    PbT_Model *m = PbI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard();
    if (!m || !clip || none_selected(m)) return;
    // The drawing takes the selected probes from the model, so it must come before the cut removes
    // them.
    pb_selected_objects_draw();
    pb_selected_cut(m->probes, clip);
    Hux_Restore_Button();
    pb_model_unsave();
}

// Copies the selected probes to the clipboard, then removes and frees them in the list. The copy
// must be complete before the first probe is freed.
extern "C" void pb_selected_cut(KelT_Ll_Desc *probes, KelT_Ll_Desc *clip) {
    if (!probes || !clip) return;
    pb_objbase_copy(1, probes, clip, 1, 0, "");
    // The index moves on only past a probe that stays, because a deletion brings the next probe to
    // the same position. With three probes and the first two selected, i stays 0 for both
    // deletions and then steps past the third.
    for (int i = 0; i < probes->count;) {
        PbT_Probe *p = nth(probes, i);
        if (p->selected != 1) {
            i++;
            continue;
        }
        /* The probe's dialog goes first: its close procedure still finds
        ** the probe. */
        if (p->dialog) Hux_Dbox_Destroy(p->dialog);
        // The select state may still name this probe and would otherwise point at freed memory.
        if (PbI_Select_State_Ptr && PbI_Select_State_Ptr->probe == p)
            PbI_Select_State_Ptr->probe = nullptr;
        // The probe leaves the list before it is freed, and its sensitive areas are closed while
        // its object still exists.
        Kel_Ll_Delete_Position(probes, i);
        obj_hux_sensareas_close(p->object);
        pb_probe_free(p);
    }
}

/* ========================================================================
** Paste
*/
extern "C" void pb_obj_paste(void) {
    // Starts the paste: shows the clipboard's icons as outlines around the middle of the probe
    // area and waits for a location. The model is not given any probes yet.
    KEL_FN("pb_obj_paste");
    PbT_Model *m = PbI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard();
    if (!m || !clip) return;
    if (clip->count == 0) {
        Hux_Msg(1, "Clipboard is empty. Operation canceled.", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    // The old selection is dropped first, so the drawing of selected probes that ends the paste
    // does not take it in.
    pb_obj_deselect_all();
    int width = 0, height = 0;
    pb_objbase_coords_normalize(clip, &width, &height);
    HuxT_Bbox area;
    pb_probe_box_calc(&area);
    // Centres the group: for an area from 0 to 400 and a group 100 wide, x is 200 - 50 = 150. Half
    // a probe is added after the truncation because probe positions are icon centres, not corners.
    HuxT_Point ref = {static_cast<short>((area.x1 + area.x2) / 2 - width / 2),
                      static_cast<short>((area.y1 + area.y2) / 2 - height / 2)};
    Hux_Point_Truncate(&ref);
    ref.x = static_cast<short>(ref.x + PbI_Probe_Rect.width / 2);
    ref.y = static_cast<short>(ref.y + PbI_Probe_Rect.height / 2);
    HuxT_Locplist *l = Hux_Locplist_Create();
    if (!l) return;
    // The clipboard is moved only to build the outlines, and the opposite shift below puts it
    // back. Without that, the reference point would be added twice on completion.
    pb_objbase_coords_shift(clip, ref.x, ref.y);
    for (int i = 0; i < clip->count; i++) {
        HuxT_Point at = {nth(clip, i)->x, nth(clip, i)->y};
        Hux_Locplist_Icon_Add(l, nth(clip, i)->icon, &at, Hux_Color_Fg_Recommend(48));
    }
    pb_objbase_coords_shift(clip, -ref.x, -ref.y);
    // This state is released in the locate callback. When it can't be had, the outline list is
    // destroyed here and the paste ends.
    if (!Hux_Alloc_State()) {
        Hux_Locplist_Destroy(l);
        return;
    }
    Hux_Locate_Plist_Core(l, pb_obj_paste_outline_locate, "Select Location", 0,
                          Hux_Color_Fg_Recommend(11), 15);
    // The callback reports only a displacement, and the completion adds it to this point.
    PbI_Ref_Point = ref;
}

extern "C" void pb_obj_paste_outline_locate(int dx, int dy) {
    KEL_FN("pb_obj_paste_outline_locate");
    Hux_Dealloc_State();
    pb_paste_names_test(dx, dy, "");
}

// Completes the paste if the suffix makes the pasted names new, otherwise proposes one that does
// and asks. The answer comes back through pb_obj_paste_suffix_set to this same test, so an edited
// suffix is checked again.
extern "C" void pb_paste_names_test(int dx, int dy, const char *suffix) {
    KEL_FN("pb_paste_names_test");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    std::string given = suffix ? suffix : "", candidate = given;
    // Numbers are appended to the suffix as given, not to the last candidate: "" tries "_0", "_1"
    // and so on, and an entered "_a" that clashes tries "_a_0".
    for (int n = 0; names_clash(m, candidate); n++) candidate = given + "_" + std::to_string(n);
    if (candidate == given) {
        pb_obj_paste_complete(dx, dy, given.c_str());
        return;
    }
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    // The prompt's callback takes no arguments, so the displacement travels in the state's pointer
    // slots, cast by way of intptr_t, and is unpacked the same way.
    st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(dx));
    st->word[2] = reinterpret_cast<void *>(static_cast<intptr_t>(dy));
    eds_suffix_prompt(candidate.c_str(), "model", pb_obj_paste_suffix_set, Kel_Vnop);
}

extern "C" void pb_obj_paste_suffix_set(void) {
    KEL_FN("pb_obj_paste_suffix_set");
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    int dx = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
    int dy = static_cast<int>(reinterpret_cast<intptr_t>(st->word[2]));
    Hux_Dealloc_State();
    // The entered text is copied out of the toolkit's global before the test, which may open
    // another prompt.
    std::string entered = Hux_String;
    pb_paste_names_test(dx, dy, entered.c_str());
}

extern "C" void pb_obj_paste_complete(int dx, int dy, const char *suffix) {
    KEL_FN("pb_obj_paste_complete");
    PbT_Model *m = PbI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard(), *temp = temp_clipboard();
    if (!m || !clip || !temp) return;
    /* Each probe is copied twice (the placed copy, then the model's): all
    ** of them, or none when the ids run out (said why). */
    if (pb_probe_ids_check(2 * clip->count, "pb_obj_paste_complete:") != 1) {
        Hux_Restore_Button();
        return;
    }
    // The suffix is applied to the temporary copies, and the second copy into the model adds none.
    pb_objbase_copy(1, clip, temp, 0, 0, suffix ? suffix : "");
    // A clipboard probe at x 10, with reference 100, displacement 20 and scroll origin 300, lands
    // at 430.
    pb_objbase_coords_shift(temp, PbI_Ref_Point.x + dx + m->probe_origin[0],
                            PbI_Ref_Point.y + dy + m->probe_origin[1]);
    pb_objbase_copy(0, temp, m->probes, 0, 1, "");
    pb_objbase_free(temp, 0);
    char line[64];
    snprintf(line, sizeof line, "%d object(s) copied from clipboard.", clip->count);
    Hux_Msg(1, line, nullptr, nullptr);
    pb_selected_objects_draw();
    Hux_Restore_Button();
    pb_model_unsave();
}

/* ========================================================================
** Report, model access code, comments
*/
static const char *const kReportTitles[PBC_PROBE_TYPE_COUNT] = {
    "Node Statistic Probe",   "Coupled Statistic Probe", "Auto Animation Probe",
    "Custom Animation Probe", "Sim. Attribute Probe",    "Global Statistic Probe",
    "Statistic Animation Probe", "Link Statistic Probe"};

extern "C" void pb_probe_print_rep(PbT_Probe *probe, int) {
    // The type indexes the title table, so a probe whose type is outside it is passed over.
    if (!probe || probe->type < 0 || probe->type >= PBC_PROBE_TYPE_COUNT) return;
    obj_rep_object_print(probe->object, kReportTitles[probe->type], probe_name(probe).c_str(),
                         ZorE_Verbose_Report);
}

extern "C" void pb_print_rep(void) {
    KEL_FN("pb_print_rep");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    char title[512];
    snprintf(title, sizeof title, "%s for network (%s)", m->name, m->own_network.name);
    if (obj_rep_open("pbrep", "Probe List Report: ", title, ZorE_Doc_Header_1,
                     ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return;
    }
    // With a selection the report covers just the selected probes, and without one it covers the
    // whole model.
    bool selected_only = pb_objbase_selected_count(m->probes) > 0;
    for (int i = 0; i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (selected_only && p->selected != 1) continue;
        pb_probe_print_rep(p, ZorE_Verbose_Report);
        obj_rep_blank_lines_print(1);
    }
    obj_rep_close();
    Hux_Restore_Button();
}

extern "C" void pb_bim_code_gen(void) {
    KEL_FN("pb_bim_code_gen");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    Bim_Init(2, 0, 0);
    eds_bim_code_gen(bim_pb_model_to_db(m), m->name, ".bim.c");
}

extern "C" void pb_comments(void) { eds_comments(pb_installed_editor()); }
