/*
** The Paste command: the network clipboard (or the newer shared
** annotation clipboard) is placed in the current subnet at a location the
** user drags, as an outline when the units agree or as a box otherwise,
** kept inside the subnet, converted to its unit and given a naming suffix
** when its names would clash with the subnet's.
*/
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <unordered_set>

#include "edskel.h"
#include "nt_int.h"
#include "zor.h"

namespace {

/* The paste in progress (one at a time).  The interaction state carries
** its root id and unit and points at this record for the clipboard's size
** or the chosen position; the record is the library's, so a paste that
** the user abandons leaks nothing. */
struct Pending {
    // Set by nt_obj_paste for an outline paste only, where clipboard and subnet share a unit, and
    // read by nt_obj_paste_outline_locate to find the far corner. A box paste leaves them as they
    // were.
    double width, height; /* outline paste: the clipboard's extent */
    // In the subnet's unit. nt_paste_names_test stores them before the prompt opens and
    // nt_obj_paste_suffix_set reads them back.
    double x, y;          /* suffix prompt: where the paste goes */
} pending;

// The cast is unchecked: the caller names the type the list really holds and keeps i below its
// count.
template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

/* Pushes the interaction state of a paste step; false when it cannot. */
bool state_push(int root, int unit) {
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_paste:", "Insufficient memory.", nullptr);
        return false;
    }
    // The ints go through intptr_t so that they have a pointer's width; state_pop reverses the
    // same two casts, and a negative root such as -1 comes back unchanged.
    st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(root));
    st->word[2] = reinterpret_cast<void *>(static_cast<intptr_t>(unit));
    // The address of pending also marks the state as a paste's: state_pop refuses a top state
    // whose word 3 is anything else.
    st->word[3] = &pending;
    return true;
}

/* Takes the root id and unit from the top state and pops it; false when
** the top state is not a paste's. */
bool state_pop(int *root, int *unit) {
    HuxT_State *st = Hux_State_Ptr();
    // On failure root and unit stay unset and the state stays on the stack, so a caller must
    // return without using them.
    if (!st || st->word[3] != &pending) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_paste:", "no paste is in progress.", nullptr);
        return false;
    }
    *root = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
    *unit = static_cast<int>(reinterpret_cast<intptr_t>(st->word[2]));
    // The words are read before this call because the state is given up here. Each successful pop
    // matches one state_push.
    Hux_Dealloc_State();
    return true;
}

// The status of the read is dropped: a read that stores nothing gives 0, which cannot be told from
// a stored 0.
double attr_dbl(ObjT_Object *obj, const char *name) {
    double v = 0;
    obj_attr_get(nullptr, obj, name, &v);
    return v;
}

std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

/* Ids of the clipboard's sites: an object whose parent is not among them
** is a top-level object. */
std::unordered_set<int> clip_site_ids(NtT_Model *cb) {
    // Only sites can be parents, so this one set serves to test sites, links and annotations
    // alike.
    std::unordered_set<int> ids;
    for (int i = 0; i < cb->site_list->count; i++) ids.insert(item<NtT_Site>(cb->site_list, i)->id);
    return ids;
}

// The toolkit's callbacks return nothing, so these two adapters drop the int result of the public
// procedures.
void outline_locate_proc(int dx, int dy) { nt_obj_paste_outline_locate(dx, dy); }
void box_locate_proc(void) { nt_obj_paste_box_locate(); }

/* Cancel of the suffix prompt: the paste ends and its state goes. */
void suffix_cancel(void) {
    // The values are popped only to remove the state. When the top state is not a paste's, the
    // button is left alone too.
    int root, unit;
    if (state_pop(&root, &unit)) Hux_Restore_Button();
}

/* The canvas point of subnet coordinates (x, y). */
HuxT_Point to_canvas(NtT_Subnet_Data *snd, double x, double y) {
    HuxT_Point p;
    nt_unit_to_virtual(snd, x, y, &p);
    return p;
}

/* Canvas outlines of the clipboard's top-level objects (already placed at
** the outline's origin). */
void outline_build(NtT_Model *m, NtT_Site *sub, NtT_Model *cb, HuxT_Locplist *list) {
    NtT_Subnet_Data *snd = sub->subnet_data;
    // Only top-level objects are drawn. With a copied subnet 5 that holds node 9, the node's
    // parent_id 5 is in the set, so it is skipped and the subnet's icon stands for both.
    std::unordered_set<int> ids = clip_site_ids(cb);
    for (int i = 0; i < cb->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(cb->site_list, i);
        if (ids.count(s->parent_id)) continue;
        HuxT_Point p = to_canvas(snd, attr_dbl(s->attr_obj, "x position"),
                                 attr_dbl(s->attr_obj, "y position"));
        Hux_Locplist_Icon_Add(list, nt_site_icon_find(snd, s), &p,
                              Hux_Color_Fg_Recommend(NT_SITE_IS_SUBNET(s->type) ? 48 : 11));
    }
    for (int i = 0; i < cb->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(cb->link_list, i);
        if (ids.count(l->parent_id)) continue;
        // Starts zeroed, is filled by the build and has its points released at the end of each
        // pass, after the path was added to the list.
        HuxT_Path path = {};
        nt_link_path_build(m, snd, &path, l, 0, 0);
        Hux_Locplist_Path_Add(list, &path, 0, Hux_Color_Fg_Recommend(path.color));
        Hux_Path_Points_Dealloc(&path);
    }
    for (int i = 0; i < cb->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(cb->annot_list, i);
        // An annotation's id field names the subnet it lies in, as parent_id does for a site or
        // link, so it is the field tested here.
        if (ids.count(a->id)) continue;
        int root = a->id;
        a->id = sub->id; /* its outline is drawn as if it were in the subnet */
        nt_annot_locplist_obj_add(list, a, Hux_Color_Fg_Recommend(42));
        // Must be put back: the annotation still belongs to the clipboard, and
        // nt_paste_names_suffix_test later reads this id to tell whether it is top-level.
        a->id = root;
    }
}

} // namespace

/* ========================================================================
** The command
*/
extern "C" void nt_cover_paste(void) {
    KEL_FN("nt_cover_paste");
    if (hux_dbox_paste()) return; /* the focused dialog took it */
    nt_obj_paste();
}

// Only starts the paste: it returns once the toolkit has been asked for a location. The outline or
// box callback then goes on to nt_paste_names_test, and that to nt_obj_paste_complete, at once or
// after a suffix prompt. What must survive between these steps travels in the pushed state, in
// pending and in NtI_Ref_Coord.
extern "C" void nt_obj_paste(void) {
    KEL_FN("nt_obj_paste");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!m || !sub || !sub->subnet_data || Kel_Pref_Bool("NtE_Readonly")) return;
    NtT_Model *cb = nt_clipboard_get();
    if (!cb) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_paste:", "Insufficient memory.", nullptr);
        return;
    }
    NtT_Subnet_Data *snd = sub->subnet_data;

    /* Annotations copied in any editor since the last network copy or cut
    ** take the clipboard's place.  The old content is freed without
    ** drawing: its links are not on the canvas. */
    AnnotT_Clipboard *shared = Annot_Clipboard_Get_Global();
    if (shared && !eds_clip_is_last(NtI_Clipboard_Time, shared->time)) {
        nt_objbase_free(cb, 0, nullptr);
        KelT_Ll_Desc *annots = Annot_Clipboard_Annotlist(shared);
        // A null list counts as an empty one: nothing is appended and the count test below ends
        // the command with its message.
        for (int i = 0; annots && i < annots->count; i++) {
            AnnotT_Obj *a = Annot_Obj_Copy(item<AnnotT_Obj>(annots, i));
            if (!a) continue;
            // The copy takes the current subnet's id and unit before its coordinates are
            // converted. That id is not among the clipboard's sites, which were just freed, so the
            // annotation counts as top-level.
            a->id = sub->id;
            a->unit = snd->unit;
            nt_editor_annot_coords_to_loc(a);
            // An annotation the list did not take is still owned here and is destroyed; the others
            // go on.
            if (Kel_Ll_Append_Tail(cb->annot_list, a) != 1) Annot_Obj_Destroy(a);
        }
    }
    if (nt_objbase_count(cb) == 0) {
        Hux_Msg(1, "Clipboard is empty. Operation canceled.", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    nt_obj_deselect_all(m);
    // All sites of the clipboard are looked at, not just the top-level ones, so one subnet in
    // degrees at any depth stops the paste. Under a subnet in degrees there is nothing to refuse.
    if (snd->unit != NtC_Unit_Degrees) {
        for (int i = 0; i < cb->site_list->count; i++) {
            NtT_Site *s = item<NtT_Site>(cb->site_list, i);
            if (NT_SITE_IS_SUBNET(s->type) && s->subnet_data &&
                s->subnet_data->unit == NtC_Unit_Degrees) {
                Hux_Msg(3, "The network clipboard contains subnets",
                        "dimensioned in degrees. These cannot be pasted",
                        "into the current subnet. Operation canceled.");
                Hux_Restore_Button();
                return;
            }
        }
    }
    int root = -1, unit = 0;
    double width = 0, height = 0;
    nt_objbase_coords_normalize(cb, &root, &unit, &width, &height);
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    // Middle of the visible canvas: with the corner at (100, 50) and a tool of 800 by 600 it is
    // (500, 350). The casts are needed because a braced initializer does not narrow int to short.
    HuxT_Point centre = {static_cast<short>(corner.x + Hux_Tool_Width() / 2),
                         static_cast<short>(corner.y + Hux_Tool_Height() / 2)};
    double cx, cy;
    nt_virtual_to_unit_prec(snd, &centre, &cx, &cy);

    // With equal units the clipboard's coordinates can be drawn as they are, shifted only;
    // otherwise just the converted size of the whole is shown as a box.
    if (unit == snd->unit) {
        // The origin that centres the extent: centre (50, 40) and extent 20 by 10 give (40, 35).
        double ox = cx - width / 2, oy = cy - height / 2;
        HuxT_Locplist *list = Hux_Locplist_Create();
        // The clipboard's own objects are moved to the origin for drawing and moved back right
        // after. The two shifts must stay paired, or the content would be pasted from displaced
        // coordinates.
        nt_objbase_coords_shift(cb, ox, oy, root);
        outline_build(m, sub, cb, list);
        nt_objbase_coords_shift(cb, -ox, -oy, root);
        // The outline callback receives only a pixel distance and adds it, converted, to this
        // origin.
        NtI_Ref_Coord[0] = ox;
        NtI_Ref_Coord[1] = oy;
        // The state has to be there before the toolkit is asked, since the callback begins by
        // popping it. On failure the list has not been handed over yet and is destroyed here.
        if (!state_push(root, unit)) {
            Hux_Locplist_Destroy(list);
            return;
        }
        pending.width = width;
        pending.height = height;
        Hux_Locate_Plist(list, outline_locate_proc, "Select Location", 1, 1, 0,
                         Hux_Color_Fg_Recommend(11));
    } else {
        HuxT_Rect rect;
        // The box starts with its origin corner, not its middle, at the canvas centre.
        nt_paste_area_calc(width, height, unit, cx, cy, &rect);
        if (!state_push(root, unit)) return;
        Hux_Position_Cursor(&rect);
        Hux_Locate_Rect(box_locate_proc, "Select Location", &rect, Hux_Color_Tool_Fg_Get(),
                        ZorE_No_Snap ? 0 : 1, 2);
    }
}

/* ========================================================================
** Location
*/
extern "C" int nt_obj_paste_outline_locate(int dx, int dy) {
    KEL_FN("nt_obj_paste_outline_locate");
    int root, unit;
    // Popped before any check, so each later return, placed or refused, leaves no paste state
    // behind.
    if (!state_pop(&root, &unit)) return -1;
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!sub || !sub->subnet_data) return -1;
    // The drag is turned into units as the difference of two converted points, which cancels the
    // canvas origin. At half a unit per pixel, dx = 40 gives x1 - x0 = 20.
    HuxT_Point p0 = {0, 0}, p1 = {static_cast<short>(dx), static_cast<short>(dy)};
    double x0, y0, x1, y1;
    nt_virtual_to_unit_prec(sub->subnet_data, &p0, &x0, &y0);
    nt_virtual_to_unit_prec(sub->subnet_data, &p1, &x1, &y1);
    double px = NtI_Ref_Coord[0] + (x1 - x0), py = NtI_Ref_Coord[1] + (y1 - y0);
    // Origin and far corner must both lie inside. With px = 40 and a width of 20, a subnet that
    // ends at 55 refuses the paste because 60 is outside.
    if (nt_site_position_verify(sub, px, py) != -1 &&
        nt_site_position_verify(sub, px + pending.width, py + pending.height) != -1) {
        // The first try is without a suffix. The result is 1 whether the paste was completed or a
        // prompt is now waiting.
        nt_paste_names_test(px, py, root, unit, "");
        return 1;
    }
    Kel_Ring(1);
    Hux_Msg(2, "Attempted to place an object outside of subnet bounds or object is too large;",
            "paste canceled.", nullptr);
    Hux_Restore_Button();
    return -1;
}

extern "C" int nt_obj_paste_box_locate(void) {
    KEL_FN("nt_obj_paste_box_locate");
    int root, unit;
    if (!state_pop(&root, &unit)) return -1;
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!sub || !sub->subnet_data) return -1;
    // Takes off the 16-pixel margin that nt_paste_area_calc put around the area: a box at x 34,
    // width 132 stands for an area at x 50, width 100.
    int x = Hux_Rect.x + 16, y = Hux_Rect.y + 16;
    int w = Hux_Rect.width - 32, h = Hux_Rect.height - 32;
    HuxT_Point c1, c2;
    if (unit != NtC_Unit_Degrees) {
        c1 = {static_cast<short>(x), static_cast<short>(y)};
        c2 = {static_cast<short>(x + w), static_cast<short>(y + h)};
    } else {
        // In degrees y grows northward while canvas rows grow downward, so the origin corner is
        // the lower left one. With y = 100 and h = 50 its row is 149, the last inside the area.
        c1 = {static_cast<short>(x), static_cast<short>(y + h - 1)};
        c2 = {static_cast<short>(x + w), static_cast<short>(y)};
    }
    double x1, y1, x2, y2;
    nt_virtual_to_unit_prec(sub->subnet_data, &c1, &x1, &y1);
    nt_virtual_to_unit_prec(sub->subnet_data, &c2, &x2, &y2);
    if (nt_site_position_verify(sub, x1, y1) == -1 || nt_site_position_verify(sub, x2, y2) == -1) {
        Hux_Msg(2, "Attempted to place an objectoutside of subnet bounds;", "paste canceled.",
                nullptr);
        return -1;
    }
    // The first corner is the paste's origin; the second served only for the bounds check.
    nt_paste_names_test(x1, y1, root, unit, "");
    return 1;
}

extern "C" void nt_paste_area_calc(double width, double height, int clip_unit, double cx, double cy,
                                   HuxT_Rect *rect) {
    KEL_FN("nt_paste_area_calc");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!sub || !sub->subnet_data || !rect) return;
    const int s = sub->subnet_data->unit;
    // The far corner in the subnet's unit, which the branches below replace when the units differ.
    // z only receives the altitude results, which are not used.
    double x2 = cx + width, y2 = cy + height, z;
    if (clip_unit == s) {
        /* the far corner as it is */
    } else if (clip_unit == NtC_Unit_Degrees) {
        // An extent in degrees has no fixed length, so it is added at a real place: the centre
        // becomes longitude and latitude, the extent is added there, and the sum is converted back
        // to the subnet's unit.
        double lon0 = 0, lat0 = 0, lon, lat;
        nt_objbase_subnet_lat_long(m, sub->id, &lon0, &lat0);
        nt_unit_convert(s, cx, cy, 0, 0, 0, 0, NtC_Unit_Degrees, &lon, &lat, &z, lon0, lat0, 0);
        nt_unit_convert(NtC_Unit_Degrees, lon + width, lat + height, 0, lon0, lat0, 0, s, &x2, &y2,
                        &z, 0, 0, 0);
    } else if (s != NtC_Unit_Degrees) {
        // Between two linear units the extent converts as a plain size: 2 by 1 kilometers in a
        // subnet of meters adds 2000 and 1000.
        double w, h;
        nt_unit_convert(clip_unit, width, height, 0, 0, 0, 0, s, &w, &h, &z, 0, 0, 0);
        x2 = cx + w;
        y2 = cy + h;
    } else {
        // The reverse case: the centre goes from degrees to the clipboard's linear unit, the
        // extent is added there, and the corner returns to degrees. Both conversions use the
        // subnet's own position as reference and must use the same one.
        double rx = attr_dbl(sub->attr_obj, "x position"),
               ry = attr_dbl(sub->attr_obj, "y position");
        double ux, uy;
        nt_unit_convert(NtC_Unit_Degrees, cx, cy, 0, rx, ry, 0, clip_unit, &ux, &uy, &z, 0, 0, 0);
        nt_unit_convert(clip_unit, ux + width, uy + height, 0, 0, 0, 0, NtC_Unit_Degrees, &x2, &y2,
                        &z, rx, ry, 0);
    }
    HuxT_Point p0 = to_canvas(sub->subnet_data, cx, cy), p1 = to_canvas(sub->subnet_data, x2, y2);
    int x = p0.x, y = p0.y, w = p1.x - p0.x, h = p1.y - p0.y;
    // The far corner may lie higher on the canvas. With p0.y = 300 and p1.y = 220, h is -80 and
    // becomes 80, and the top edge becomes 220.
    if (h < 0) {
        h = -h;
        y = p1.y;
    }
    // A margin of 16 pixels on each side, so 32 more in width and height; nt_obj_paste_box_locate
    // subtracts the same numbers.
    rect->x = static_cast<short>(x - 16);
    rect->y = static_cast<short>(y - 16);
    rect->width = static_cast<short>(w + 32);
    rect->height = static_cast<short>(h + 32);
}

/* ========================================================================
** Naming suffix
*/
extern "C" int nt_paste_names_suffix_test(int, const char *suffix) {
    KEL_FN("nt_paste_names_suffix_test");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    NtT_Model *cb = NtI_Clipboard;
    // Without a subnet or clipboard nothing can clash. The answer 1 also matters to
    // nt_paste_names_test, whose search runs until it gets one.
    if (!m || !sub || !cb) return 1;
    const std::string sfx = suffix ? suffix : "";
    std::unordered_set<int> ids = clip_site_ids(cb);
    /* Sites and links go through the subnet's name index; annotations,
    ** which it does not hold, through a set of their names. */
    for (int i = 0; i < cb->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(cb->site_list, i);
        // Names inside a copied subnet stay in that subnet, so only top-level names are compared.
        // The first clash decides.
        if (!ids.count(s->parent_id) &&
            nt_objbase_name_exists(m, sub->id, 1, (name_of(s->attr_obj) + sfx).c_str()))
            return 0;
    }
    for (int i = 0; i < cb->link_list->count; i++) {
        NtT_Link *l = item<NtT_Link>(cb->link_list, i);
        if (!ids.count(l->parent_id) &&
            nt_objbase_name_exists(m, sub->id, 2, (name_of(l->attr_obj) + sfx).c_str()))
            return 0;
    }
    // Spares building the name set when no annotation is to be pasted.
    if (cb->annot_list->count == 0) return 1;
    std::unordered_set<std::string> annot_names;
    for (int i = 0; i < m->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annot_list, i);
        if (a->id == sub->id) annot_names.insert(name_of(a->objptr));
    }
    for (int i = 0; i < cb->annot_list->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(cb->annot_list, i);
        if (!ids.count(a->id) && annot_names.count(name_of(a->objptr) + sfx)) return 0;
    }
    return 1;
}

extern "C" void nt_paste_names_test(double x, double y, int root, int clip_unit,
                                    const char *suffix) {
    KEL_FN("nt_paste_names_test");
    const std::string s = suffix ? suffix : "";
    // A suffix that is free, also the empty one, completes the paste without asking.
    if (nt_paste_names_suffix_test(root, s.c_str()) == 1) {
        nt_obj_paste_complete(root, clip_unit, x, y, s.c_str());
        return;
    }
    std::string proposal;
    // Tries s with _0, _1 and so on: if the empty suffix and "_0" both clash, "_1" is proposed; an
    // entered "_a" that clashes leads to "_a_0". It ends because the subnet holds finitely many
    // names.
    for (int n = 0;; n++) {
        char tail[32];
        snprintf(tail, sizeof tail, "_%d", n);
        proposal = s + tail;
        if (nt_paste_names_suffix_test(root, proposal.c_str()) == 1) break;
    }
    NtT_Model *cb = NtI_Clipboard;
    // cb cannot be null here, as the test above gives 0 only with a clipboard. When it holds
    // annotations alone, the proposal is used without a prompt.
    if (cb->site_list->count == 0 && cb->link_list->count == 0) {
        nt_obj_paste_complete(root, clip_unit, x, y, proposal.c_str());
        return;
    }
    // Pushed before the prompt because both its answers, nt_obj_paste_suffix_set and
    // suffix_cancel, pop it.
    if (!state_push(root, clip_unit)) return;
    pending.x = x;
    pending.y = y;
    eds_suffix_prompt(proposal.c_str(), "subnet", nt_obj_paste_suffix_set, suffix_cancel);
}

extern "C" void nt_obj_paste_suffix_set(void) {
    KEL_FN("nt_obj_paste_suffix_set");
    int root, unit;
    if (!state_pop(&root, &unit)) return;
    std::string entered = Hux_String; /* the complete below may prompt again */
    // The entered suffix is tested like the first one, so a clash brings a new prompt with a
    // longer proposal.
    nt_paste_names_test(pending.x, pending.y, root, unit, entered.c_str());
}

/* ========================================================================
** Completion
*/
extern "C" void nt_obj_paste_complete(int root, int clip_unit, double x, double y,
                                      const char *suffix) {
    KEL_FN("nt_obj_paste_complete");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    NtT_Model *cb = NtI_Clipboard, *temp = nt_temp_clipboard_get();
    if (!m || !sub || !cb || !temp) return;
    // The suffix and the unit conversion are applied to a temporary copy, which then goes into the
    // model with an empty suffix. The clipboard keeps its names and coordinates and can be pasted
    // again.
    int ok = nt_objbase_copy(1, -1, cb, temp, nullptr, 0, 0, suffix);
    nt_objbase_coords_adjust(temp, clip_unit, root, m, sub, x, y);
    if (nt_objbase_copy(0, root, temp, m, sub, 0, 1, "") != 1 || ok != 1)
        Kel_Error_Print(2, KelS_Program_Name,
                        "nt_obj_paste_complete:", "some objects could not be pasted.", nullptr);
    int count = nt_objbase_count(cb);
    char text[96];
    snprintf(text, sizeof text, "%d object%s copied from clipboard.", count, count == 1 ? "" : "s");
    Hux_Msg(1, text, nullptr, nullptr);
    // Emptied after use, so that the next paste does not find these objects in it.
    nt_objbase_free(temp, 0, nullptr);
    /* Pasted subnets get their extent afresh. */
    for (int i = 0; i < m->site_list->count; i++) {
        // Pasted subnets are recognized by their selected flag, which works because nt_obj_paste
        // deselected everything before the paste began.
        NtT_Site *s = item<NtT_Site>(m->site_list, i);
        if (!s->selected || s->parent_id != sub->id || !NT_SITE_IS_SUBNET(s->type) ||
            !s->subnet_data)
            continue;
        NtT_Coord c1, c2;
        nt_coord_subnet_extent_calc(sub->subnet_data, s, &c1, &c2);
        s->subnet_data->min_x = c1.x;
        s->subnet_data->min_y = c1.y;
        s->subnet_data->max_x = c2.x;
        s->subnet_data->max_y = c2.y;
    }
    nt_selected_objects_draw();
    nt_orbit_and_trajectory_info_sync(m, &NtI_Org);
    Hux_Restore_Button();
    nt_model_unsave();
}
