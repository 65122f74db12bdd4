/*
** Probe creation and placement: the eight creating commands and the
** placement that completes them, the hit test of the probe area, the
** icons and instance attribute definitions of the probe types, the pick
** of a coupled object in the network and node views, the move of the
** selected probes and the grid on which other libraries place the probes
** they write into a probe model.
*/
#include <stdint.h>
#include <string.h>

#include "nt.h"
#include "pb_int.h"
#include "zor.h"

namespace {

/* The icon names of the probe types, in type order. */
const char *const kIconNames[PBC_PROBE_TYPE_COUNT] = {
    "std_probe_node", "cpl_probe", "anim_probe",      "probe_ca",
    "sa_probe",       "gs_probe",  "stat_anim_probe", "std_probe_link"};

// The index is not checked, so callers keep it between 0 and count - 1.
PbT_Probe *nth(KelT_Ll_Desc *list, int i) { return static_cast<PbT_Probe *>(list->items[i]); }

/* The placement of a probe of the type: its definitions and count travel
** in the interaction state to pb_probe_locate. */
void create_start(int type) {
    // The state carries the type, the definitions and their count until pb_probe_locate reads and
    // releases it. The two integers pass through intptr_t so that they fit a pointer-sized word.
    // With no state there is no locate and the button stays as it was.
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(type));
    st->word[2] = obj_attr_def_array_get(pb_probe_type_id(type));
    st->word[3] = reinterpret_cast<void *>(static_cast<intptr_t>(pb_probe_attr_count(type)));
    Hux_Locate_Rect(pb_probe_locate, "Select Location", &PbI_Probe_Rect, Hux_Color_Tool_Fg_Get(),
                    ZorE_No_Snap ? 0 : 1, 1);
    Hux_Depress_Button();
}

void msg2(const char *a, const char *b) { Hux_Msg(2, a, b, nullptr); }

// Adding the scroll origin turns a display position into probe area coordinates, the ones kept in
// x and y of a probe. With the pointer at x 100 and probe_origin[0] at 250 the result is 350.
// pb_obj_move subtracts the same origin to go the other way.
HuxT_Point pointer_in_probe_area(const PbT_Model *m) {
    return HuxT_Point{static_cast<short>(Hux_Point.x + m->probe_origin[0]),
                      static_cast<short>(Hux_Point.y + m->probe_origin[1])};
}

/* The toolkit's drop of the moved outline. */
void move_dropped(int dx, int dy) { pb_obj_move_locate(dx, dy); }

} // namespace

// Halves are integer quotients, so an icon 28 wide at x 100 spans 86 to 114, and one 27 wide spans
// 87 to 113. missing_size counts only when the probe has no icon; 0 then gives a box of a single
// point.
void pb_probe_icon_box(const PbT_Probe *probe, int missing_size, HuxT_Bbox *box) {
    int hw = probe->icon ? probe->icon->width / 2 : missing_size / 2;
    int hh = probe->icon ? probe->icon->height / 2 : missing_size / 2;
    *box = HuxT_Bbox{static_cast<short>(probe->x - hw), static_cast<short>(probe->y - hh),
                     static_cast<short>(probe->x + hw), static_cast<short>(probe->y + hh)};
}

/* ========================================================================
** Creating commands and the placement
*/
extern "C" void pb_probe_node_create(void) { create_start(PbC_Probe_Node); }
extern "C" void pb_probe_link_create(void) { create_start(PbC_Probe_Link); }
extern "C" void pb_cpl_probe_create(void) { create_start(PbC_Probe_Coupled); }
extern "C" void pb_anim_probe_create(void) { create_start(PbC_Probe_Anim); }
extern "C" void pb_ca_probe_create(void) { create_start(PbC_Probe_Custom); }
extern "C" void pb_simattr_probe_create(void) { create_start(PbC_Probe_Simattr); }
extern "C" void pb_globstat_probe_create(void) { create_start(PbC_Probe_Globstat); }
extern "C" void pb_statanim_probe_create(void) { create_start(PbC_Probe_Statanim); }

extern "C" void pb_probe_locate(void) {
    KEL_FN("pb_probe_locate");
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    int type = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
    auto *defs = static_cast<AttrT_Def *>(st->word[2]);
    int count = static_cast<int>(reinterpret_cast<intptr_t>(st->word[3]));
    // The three words are copied out first because the state is given up here. Every return below
    // can then leave without releasing anything of the interaction.
    Hux_Dealloc_State();
    Hux_Restore_Button();
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox area;
    pb_probe_box_calc(&area);
    // The area test uses the raw display position, since the box is in display coordinates; the
    // scroll origin is added only afterwards.
    if (!in_bbox(&Hux_Point, &area)) {
        msg2("Probe icons must be placed in the", "probe area at the top of the display");
        return;
    }
    HuxT_Point at = pointer_in_probe_area(m);
    // Only the pointer position, which becomes the centre of the new icon, is tested against the
    // boxes of the existing ones.
    if (pb_probe_find(&at)) {
        msg2("Probe icons may not be placed on", "top of one another.");
        return;
    }
    if (pb_probe_ids_check(1, "pb_probe_locate:") != 1) return; /* said why: no memory is missing */
    PbT_Probe *p = pb_probe_alloc();
    if (!p) {
        msg2("Insufficient memory to create new probe", "Operation canceled");
        return;
    }
    // Type, position and icon are filled in only once the object exists. A failure here gives the
    // probe back with pb_probe_dealloc, while the later failure, with an object attached, goes
    // through pb_probe_free.
    if (!defs || obj_object_create(p, defs, count, &p->object) == -1) {
        msg2("Insufficient memory to create object", "Operation canceled");
        pb_probe_dealloc(p);
        return;
    }
    p->type = type;
    p->x = at.x;
    p->y = at.y;
    // The type must be set before this call, which picks the icon by it.
    pb_probe_icon_set(p);
    p->selected = 0;
    char name[OBJC_TEXT_SIZE];
    pb_probe_new_name(p, m, name);
    obj_attr_set_str(p->object, "name", 0, name);
    // Until this succeeds the probe belongs to this function, so a refusal frees it, and the model
    // is neither redrawn nor marked unsaved.
    if (pb_objbase_probe_add(m->probes, p, 1) != 1) {
        pb_probe_free(p);
        return;
    }
    p->dialog = nullptr;
    pb_probe_draw(p);
    pb_model_unsave();
    // In create mode 1 the next placement of the same type starts at once. Only a completed
    // placement gets here, so a refused or failed one ends the series.
    if (Hux_Create_Mode() == 1) create_start(type);
}

/* ========================================================================
** Hit test, icons, instance attributes
*/
extern "C" PbT_Probe *pb_probe_find(HuxT_Point *point) {
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && point && m->probes && i < m->probes->count; i++) {
        // Probes without an icon are skipped and cannot be hit, which is why the missing size
        // passed below is never used.
        PbT_Probe *p = nth(m->probes, i);
        if (!p->icon) continue;
        HuxT_Bbox b;
        pb_probe_icon_box(p, 0, &b);
        if (in_bbox(point, &b)) return p;
    }
    return nullptr;
}

// Each type's icon is looked up once and shared by all its probes. A failed lookup leaves the
// cache entry null, so the next probe of that type tries again. A type out of range leaves the
// probe's icon untouched.
extern "C" void pb_probe_icon_set(PbT_Probe *probe) {
    static HuxT_Icon *icons[PBC_PROBE_TYPE_COUNT] = {};
    if (!probe || probe->type < 0 || probe->type >= PBC_PROBE_TYPE_COUNT) return;
    const char *name = kIconNames[probe->type];
    if (!icons[probe->type]) icons[probe->type] = Hux_Find_Icon(name, 1);
    probe->icon = icons[probe->type];
    if (!probe->icon) Hux_Icon_Error_Print(name, nullptr, nullptr);
}

const char *pb_probe_icon_name(int type) {
    return type >= 0 && type < PBC_PROBE_TYPE_COUNT ? kIconNames[type] : "";
}

// Appends to the list copies of the type's definitions that have bit 0x10 set in flags_a. The
// copies are the caller's to destroy, as pb_probe_update does. If memory runs out the function
// returns early, and the list keeps what was added so far.
extern "C" void pb_inst_adefs_get(int type, KelT_Ll_Desc *list) {
    static AttrT_Def *arrays[PBC_PROBE_TYPE_COUNT] = {};
    static bool fetched = false;
    // The definition arrays of all types are fetched on the first call and kept for later ones.
    if (!fetched) {
        for (int t = 0; t < PBC_PROBE_TYPE_COUNT; t++)
            arrays[t] = obj_attr_def_array_get(pb_probe_type_id(t));
        fetched = true;
    }
    if (!list || type < 0 || type >= PBC_PROBE_TYPE_COUNT || !arrays[type]) return;
    int count = pb_probe_attr_count(type);
    for (int i = 0; i < count; i++) {
        const AttrT_Def *d = &arrays[type][i];
        if (!d->props || !(d->props->flags_a & 0x10)) continue;
        AttrT_Def *copy = obj_attr_def_create(0);
        if (!copy) return;
        obj_attr_def_transfer(d, copy, 0);
        /* An entry of the same name is replaced by the new one. */
        for (int j = 0; j < list->count; j++) {
            auto *old = static_cast<AttrT_Def *>(list->items[j]);
            if (old->name && copy->name && strcmp(old->name, copy->name) == 0) {
                // The element leaves the list before it is destroyed, so the list never holds a
                // dead pointer. The break ends the scan at the first match, before the shifted
                // indexes or the destroyed definition are used again.
                Kel_Ll_Delete_Element(list, old);
                obj_attr_def_destroy(old);
                break;
            }
        }
        if (Kel_Ll_Append_Tail(list, copy) != 1) {
            obj_attr_def_destroy(copy);
            return;
        }
        obj_attr_def_order(list);
    }
}

// Brings the probe's object in line with the instance definitions of its type. The list is
// temporary: its definitions are destroyed after the update, and before the list that holds them.
extern "C" void pb_probe_update(PbT_Probe *probe) {
    if (!probe || !probe->object) return;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return;
    pb_inst_adefs_get(probe->type, list);
    obj_object_update(probe->object, list, nullptr, 0, 0);
    for (int i = 0; i < list->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

/* ========================================================================
** The coupled object pick
*/
extern "C" void pb_cpl_node_select(HuxT_Bbox *box) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !box) return;
    // Display position to node view coordinates: the view begins one unit inside the box, and the
    // scroll origin is added back. With x1 10, node_origin[0] 200 and the pointer at x 60 this is
    // 60 - (10 + 1 - 200) = 249.
    HuxT_Point at = {static_cast<short>(Hux_Point.x - (box->x1 + 1 - m->node_origin[0])),
                     static_cast<short>(Hux_Point.y - (box->y1 + 1 - m->node_origin[1]))};
    if (NdT_Module *mod = nd_module_find(&m->own_node, &at)) pb_evproc_module_click(mod, 1);
}

extern "C" void pb_cpl_network_select(HuxT_Bbox *box) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !box) return;
    // As in the node view but with other insets: none in x and two units in y. With y1 10,
    // net_origin[1] 200 and the pointer at y 60 this is 248.
    HuxT_Point at = {static_cast<short>(Hux_Point.x - (box->x1 - m->net_origin[0])),
                     static_cast<short>(Hux_Point.y - (box->y1 + 2 - m->net_origin[1]))};
    NtT_Site *site = nt_site_find(&m->own_network, &at);
    if (!site) return;
    if (pb_site_is_subnet(site)) pb_evproc_net_click(site, 1);
    else pb_evproc_node_click(site, 1);
}

extern "C" void pb_cpl_select(void) {
    KEL_FN("pb_cpl_select");
    HuxT_Bbox node_box, net_box;
    pb_node_box_calc(&node_box);
    pb_net_box_calc(&net_box);
    // The node view is asked first and only while a node model is present; otherwise the point is
    // tried against the network view. A point in neither box selects nothing.
    if (NdI_Model_Ptr && in_bbox(&Hux_Point, &node_box)) pb_cpl_node_select(&node_box);
    else if (in_bbox(&Hux_Point, &net_box)) pb_cpl_network_select(&net_box);
}

int pb_site_is_subnet(const NtT_Site *site) {
    return site && NT_SITE_IS_SUBNET(site->type);
}

/* ========================================================================
** Moving the selected probes
*/
extern "C" void pb_obj_move(PbT_Select_State *state) {
    KEL_FN("pb_obj_move");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    if (pb_objbase_selected_count(m->probes) == 0) {
        msg2("No probes are selected.", "Operation canceled.");
        Hux_Restore_Button();
        return;
    }
    HuxT_Locplist *l = Hux_Locplist_Create();
    if (!l) return;
    for (int i = 0; i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (p->selected != 1) continue;
        HuxT_Point at = {static_cast<short>(p->x - m->probe_origin[0]),
                         static_cast<short>(p->y - m->probe_origin[1])};
        Hux_Locplist_Icon_Add_Mask(l, p->icon, &at, Hux_Color_Fg_Recommend(11),
                                   state && state->probe == p ? 2 : 0);
    }
    // No words are stored here; the state is the one pb_obj_move_locate releases on the drop. If
    // it cannot be had, the outline list is still owned here and is destroyed.
    if (!Hux_Alloc_State()) {
        Hux_Locplist_Destroy(l);
        return;
    }
    Hux_Locate_Plist_Core(l, move_dropped, "Select Location", 0, Hux_Color_Fg_Recommend(11),
                          7);
}

extern "C" int pb_obj_move_locate(int dx, int dy) {
    KEL_FN("pb_obj_move_locate");
    Hux_Dealloc_State();
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return 0;
    // The whole selection is checked before any probe moves, so a refusal leaves every position
    // unchanged. Only unselected probes count as obstacles, since the selected ones shift together
    // and keep their distances. The positions must match exactly: a probe at (100, 60) moved by
    // (40, 0) is stopped by one at (140, 60), not by one at (141, 60).
    for (int i = 0; i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (p->selected != 1) continue;
        for (int j = 0; j < m->probes->count; j++) {
            PbT_Probe *q = nth(m->probes, j);
            if (q->selected != 1 && q->x == p->x + dx && q->y == p->y + dy) {
                msg2("Probe icons may not be placed on", "top of one another.");
                return 0;
            }
        }
    }
    for (int i = 0; i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (p->selected != 1) continue;
        // Drawn once before and once after the change, so the first call still sees the old
        // position and the second the new one.
        pb_probe_draw(p);
        p->x = static_cast<short>(p->x + dx);
        p->y = static_cast<short>(p->y + dy);
        pb_probe_draw(p);
    }
    Hux_Restore_Button();
    pb_model_unsave();
    return 0;
}

/* ========================================================================
** The grid of probes placed by other libraries
*/
extern "C" void pb_probe_position_set(PbT_Probe *probe, KelT_Ll_Desc *list, int *batch_counter) {
    static short x = 54, y = 54;
    if (list && batch_counter && *batch_counter == 0) {
        y = 54;
        // A new batch starts one row below the lowest probe in the list, and an empty list starts
        // at 54. If the largest y is 120, the first row is at 160.
        for (int i = 0; i < list->count; i++)
            if (nth(list, i)->y > y) y = nth(list, i)->y;
        if (list->count > 0) y = static_cast<short>(y + 40);
        x = 54;
        ++*batch_counter;
    }
    if (probe) {
        probe->x = x;
        probe->y = y;
    }
    // A row holds ten probes, at x 54, 94 and so on to 414: 374 is still below 400 and steps once
    // more, then 414 wraps to the next row. The cell advances even when probe is null.
    if (x >= 400) {
        y = static_cast<short>(y + 40);
        x = 54;
    } else {
        x = static_cast<short>(x + 40);
    }
}
