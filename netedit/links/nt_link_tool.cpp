/*
** The network editor's link tool: it draws a link along a path (the
** kinds' end validators, the path's completion and the projection of a
** tap onto its bus), then hands the new link to the transceiver
** assignment (nt_link_trx_assign.cpp).
*/
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "nt_links_util.h"

// The link being drawn. Validators get only a point from the toolkit, so they reach the link's end
// data through this pointer; it is nulled wherever an unfinished link is released.
NtT_Link *NtI_Current_Link_Ptr = nullptr;
HuxT_Path NtI_Link_Path = {};

namespace {

using ntlinks::attr_text;
using ntlinks::attr_text_set;
using ntlinks::link_draw_current;
using ntlinks::site_of;

// Null while there is no environment state, so callers test the result before use.
NtT_Link_Create_State *create_state() {
    return NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->link_create : nullptr;
}

bool end_kind_ok(const NtT_Site *s) {
    return s && (s->type == NtC_Site_Fixed_Node || s->type == NtC_Site_Fixed_Subnet);
}

/* A copy of the text (Kel_Alloc_Memory), or null for a null text or when
** memory runs out. */
char *text_copy(const char *text) {
    if (!text) return nullptr;
    size_t n = strlen(text) + 1;
    auto *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) memcpy(copy, text, n);
    return copy;
}

} // namespace

/* ========================================================================
** Link creation
*/
namespace {

/* The user abandoned the path: the interaction ends and a link that was
** never entered into the model is released. */
void link_create_abort(void) {
    // Pairs with the Hux_Alloc_State of nt_link_create and runs whether or not a link is left to
    // release.
    Hux_Dealloc_State();
    NtT_Link_Create_State *st = create_state();
    // A link being redefined already belongs to the model, so abandoning its new path must leave
    // it alone.
    if (st && st->redefine != 1 && st->link) {
        auto *link = static_cast<NtT_Link *>(st->link);
        // A negative id marks a link that the model does not own yet; only then may the tool free
        // it.
        if (link->id < 0) nt_link_dealloc(link);
        st->link = nullptr;
        NtI_Current_Link_Ptr = nullptr;
    }
}

// The caller must test for null, which stands both for exhausted memory and for an unknown link
// type. Site and bus ids start at -1, meaning no end chosen yet; the validators fill them in as
// points are accepted.
void *end_data_alloc(int link_type) {
    switch (link_type) {
    case NtC_Link_Simplex: {
        auto *e =
            static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
        if (e) e->src_site_id = e->dest_site_id = -1;
        return e;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
        if (e) e->a_site_id = e->b_site_id = -1;
        return e;
    }
    case NtC_Link_Bus: return Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
        if (e) e->bus_id = e->site_id = -1;
        return e;
    }
    default: return nullptr;
    }
}

} // namespace

// Returns 1 once the path interaction is set up and -1 on failure. The link made here is still
// unnamed and outside the model; nt_link_create_path completes it or link_create_abort releases
// it. All steps that can fail come before the shared state is touched, so a failed start leaves
// the earlier state as it was.
extern "C" int nt_link_create(int link_type, AttrT_Def *attr_def_array, int attr_count,
                              HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid,
                              const char *model_name, int color, const char *doc_file,
                              const char *tooltip, HuxT_Dbox *palette_dbox) {
    KEL_FN("nt_link_create");
    NtT_Link_Create_State *st = create_state();
    NtT_Link *link = st ? nt_link_alloc() : nullptr;
    if (!link) return -1;
    link->type = link_type;
    link->link_drawn = 0;
    link->close_proc = nullptr;
    link->close_dbox = nullptr;
    if (obj_object_create(link, attr_def_array, attr_count, &link->attr_obj) != 1) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        nt_link_dealloc(link);
        return -1;
    }
    link->end_data = end_data_alloc(link_type);
    // The toolkit state is allocated last, and only if the end data exists, so no failure path
    // here has to give it back.
    if (!link->end_data || !Hux_Alloc_State()) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        nt_link_dealloc(link);
        return -1;
    }
    // The argument is read here while it is still valid; on a restart it is the tool's own copy,
    // which the loop below frees.
    if (model_name) obj_attr_set_str(link->attr_obj, "model", ObjC_Set_Insert, model_name);
    /* A link of an earlier start that never reached the model goes now. */
    if (st->link && st->redefine != 1 && static_cast<NtT_Link *>(st->link)->id < 0 &&
        st->link != link)
        nt_link_dealloc(static_cast<NtT_Link *>(st->link));
    /* The texts may be the tool's own copies (a restart): copy first, then
    ** free the old copies. */
    NtT_Link_Tool_State *tool = &NtI_Env_State_Ptr->link_tool;
    char *copies[3] = {text_copy(model_name), text_copy(doc_file), text_copy(tooltip)};
    for (int i = 0; i < 3; i++) {
        Kel_Free_Memory(tool->texts[i]);
        tool->texts[i] = copies[i];
    }
    st->link = link;
    st->redefine = 0;
    st->attr_count = attr_count;
    st->attr_def_array = attr_def_array;
    st->src_valid = src_valid;
    st->dest_valid = dest_valid;
    // The state only borrows these texts. The tool owns them, and they stay valid until the next
    // start replaces them.
    st->model_name = tool->texts[0];
    st->color = color;
    st->doc_file = tool->texts[1];
    st->tooltip = tool->texts[2];
    st->palette_dbox = palette_dbox;
    // Remembered so that nt_link_create_restart can start the same kind again.
    tool->kind = link_type;
    NtI_Current_Link_Ptr = link;
    obj_attr_set_int(link->attr_obj, "color", 0, color);
    /* The arguments may be freed by now: the state's copies are used. */
    if (st->doc_file) obj_attr_set_str(link->attr_obj, "doc file", 0, st->doc_file);
    if (st->tooltip) obj_attr_set_str(link->attr_obj, "tooltip", 0, st->tooltip);
    double width = link_type == NtC_Link_Bus ? 5.0 : 1.0;
    // The validators store the end sites while points are placed, nt_link_create_path receives the
    // finished path, and link_create_abort runs if the user gives up.
    Hux_Defpath(nt_link_create_path, color, width, &NtI_Link_Path, 0, 1, src_valid, dest_valid, 0,
                1, 0, 0, 0, 0, 1, &Hux_Point, link_create_abort);
    return 1;
}

extern "C" int nt_link_create_kind(int link_type, const char *model_name, const char *doc_file,
                                   const char *tooltip, HuxT_Dbox *palette_dbox) {
    KEL_FN("nt_link_create_kind");
    struct Kind {
        int type_id, color_index;
        HuxT_Path_Valid_Proc src, dest;
    };
    // Indexed by link_type, so the rows must keep the order of the link type values. For example,
    // type 2 takes the third row: object type 33, colour index 11 and the bus validators.
    static const Kind kinds[4] = {{38, 0, nt_ptsimp_src_valid, nt_ptsimp_dest_valid},
                                  {37, 0, nt_ptdup_src_valid, nt_ptdup_dest_valid},
                                  {33, 11, nt_bus_src_valid, nt_bus_dest_valid},
                                  {42, 21, nt_tap_src_valid, nt_tap_dest_valid}};
    if (link_type < 0 || link_type > 3) return -1;
    const Kind &k = kinds[link_type];
    AttrT_Def *defs = obj_attr_def_array_get(k.type_id);
    int count = obj_attr_def_unhint_count_get(k.type_id);
    // Without attribute definitions no object can be built, so the start is refused before
    // anything is allocated.
    if (!defs || count <= 0) return -1;
    return nt_link_create(link_type, defs, count, k.src, k.dest, model_name,
                          Hux_Color_Fg_Recommend(k.color_index), doc_file, tooltip, palette_dbox);
}

/* ------------------------------------------------------------------------
** End validators
*/
namespace {

/* A click into a palette whose configure dialog is open adds the tool's
** link model to it; true when the click was the palette's. */
bool palette_takes_click() {
    // Only the source validators ask this, so a palette can take a click only in place of a path's
    // first point. The test uses the global Hux_Point, not the validator's argument.
    NtT_Link_Create_State *st = create_state();
    if (!st || !st->palette_dbox || NtI_Browser_Dbox_Type <= 0) return false;
    HuxT_Dbox *under = Hux_Dbox_Find_Client_Type_Novirt(Hux_Point, NtI_Browser_Dbox_Type);
    if (!under || !Hux_Icon_Palette_State_Get(under)) return false;
    // The palette is refreshed only if the model was really added, but the click counts as the
    // palette's either way, so it never also begins a link.
    if (nt_browser_configure_add(under, st->model_name, 240) == 1)
        Hux_Dbox_Refresh_Force(st->palette_dbox);
    return true;
}

// The cast is unchecked: End must match the type of the current link. The kinds table ensures this
// by pairing each link type with its own validators; a direct caller of nt_link_create must do the
// same.
template <class End> End *end_of_current() {
    return NtI_Current_Link_Ptr ? static_cast<End *>(NtI_Current_Link_Ptr->end_data) : nullptr;
}

/* The common form of the point-to-point and tap end validators: codes for
** a click on nothing and on a site of another kind, the site taken. */
int site_end_valid(HuxT_Point *vpptr, int nothing, int other, int *id_out, NtT_Site **ref_out) {
    // The outputs are written only when 1 is returned, so a rejected click keeps the end chosen
    // before.
    NtT_Site *s = nt_site_find(NtI_Model_Ptr, vpptr);
    if (!s) return nothing;
    if (!end_kind_ok(s)) return other;
    if (id_out) *id_out = s->id;
    if (ref_out) *ref_out = s;
    return 1;
}

} // namespace

// Returns 2 for a click taken by a palette, 1 for an accepted site, 0 for a site of another kind
// and -1 for empty space. The destination validator swaps the last two codes.
extern "C" int nt_ptsimp_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptsimp_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Simplex_End>();
    return e ? site_end_valid(vpptr, -1, 0, &e->src_site_id, &e->src_site) : -1;
}

extern "C" int nt_ptsimp_dest_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptsimp_dest_valid");
    auto *e = end_of_current<NtT_Link_Simplex_End>();
    return e ? site_end_valid(vpptr, 0, -1, &e->dest_site_id, &e->dest_site) : -1;
}

extern "C" int nt_ptdup_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptdup_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Duplex_End>();
    if (!e) return -1;
    // Unlike the simplex source, empty space gives 2 here and is explained to the user. A palette
    // click also gives 2 but has returned above, without the message.
    int code = site_end_valid(vpptr, 2, 0, &e->a_site_id, &e->a_site);
    if (code == 2 && !nt_site_find(NtI_Model_Ptr, vpptr))
        Hux_Msg(1, "First point of a link most be a node or subnet.", nullptr, nullptr);
    return code;
}

extern "C" int nt_ptdup_dest_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptdup_dest_valid");
    auto *e = end_of_current<NtT_Link_Duplex_End>();
    return e ? site_end_valid(vpptr, 0, -1, &e->b_site_id, &e->b_site) : -1;
}

// A bus has no end sites, so its path may start anywhere and nothing is stored.
extern "C" int nt_bus_src_valid(HuxT_Point *) {
    KEL_FN("nt_bus_src_valid");
    return palette_takes_click() ? 2 : 1;
}

extern "C" int nt_bus_dest_valid(HuxT_Point *) {
    KEL_FN("nt_bus_dest_valid");
    // The event code decides whether the bus ends here; the position of the point plays no part.
    int code = QelS_Event.code;
    return code == 4 || code == 5 || code == 6 ? 1 : 0;
}

extern "C" int nt_tap_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_tap_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Tap_End>();
    int segment = -1;
    NtT_Link *bus = nt_link_find_core(NtI_Model_Ptr, vpptr, &segment, 1);
    // A tap must start on a bus. Nothing is stored until that is certain, so the bus id, pointer
    // and segment always change together.
    if (!e || !bus || bus->type != NtC_Link_Bus) return -1;
    e->bus_id = bus->id;
    e->bus = bus;
    // Segment n runs from path point n to point n + 1; nt_bus_tap_segment_project relies on this
    // when the path is complete.
    e->link_seg = segment;
    return 1;
}

extern "C" int nt_tap_dest_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_tap_dest_valid");
    auto *e = end_of_current<NtT_Link_Tap_End>();
    return e ? site_end_valid(vpptr, 0, -1, &e->site_id, &e->site) : -1;
}

/* ------------------------------------------------------------------------
** Path completion
*/
namespace {

// Frees the points before clearing the list that refers to them. The list itself stays, so a
// redefined link can be filled again.
void path_free(KelT_Ll_Desc *path) {
    for (int i = 0; path && i < path->count; i++) Kel_Free_Memory(path->items[i]);
    if (path) Kel_Ll_Clear(path);
}

/* Takes the rubber band off the canvas: drawn once more exactly as the
** toolkit drew it. */
void rubber_band_off(HuxT_Path *path) {
    // Needs the path's points, so it must run before Hux_Path_Points_Dealloc.
    Hux_Pixop_Set(6);
    Huxrel_Draw_Longpath(path, 6, nullptr);
}

// True for a simplex or duplex link whose two ends are the same site; buses and taps never count.
bool loop_back(const NtT_Link *link) {
    if (!link->end_data || (link->type != NtC_Link_Simplex && link->type != NtC_Link_Duplex))
        return false;
    int src, dest;
    nt_link_end_ids_get(link, &src, &dest);
    return src == dest;
}

/* Moves a tap onto the segment of the bus nearest its first point. */
void tap_proxim_project(NtT_Link *bus, NtT_Link *tap) {
    auto *e = nt_link_tap_end(tap);
    if (!e || !bus->path || bus->path->count < 2 || !tap->path || tap->path->count == 0) return;
    auto *p = static_cast<NtT_Coord *>(tap->path->items[0]);
    // Negative means no segment measured yet. Squared distances cannot be negative, so the first
    // segment is always taken.
    double best = -1;
    for (int i = 0; i + 1 < bus->path->count; i++) {
        auto *a = static_cast<NtT_Coord *>(bus->path->items[i]);
        auto *b = static_cast<NtT_Coord *>(bus->path->items[i + 1]);
        double dx = 0, dy = 0;
        // Without a normal onto the segment, the offset to its nearer end is used. With the point
        // at (0,0), a at (3,4) and b at (6,8), da is 25 and db is 100, so the offset is (3,4) and
        // d is 25.
        if (Kel_Na_Pt_Line_Normal(p->x, p->y, a->x, a->y, b->x, b->y, &dx, &dy) != 1) {
            double da = (a->x - p->x) * (a->x - p->x) + (a->y - p->y) * (a->y - p->y);
            double db = (b->x - p->x) * (b->x - p->x) + (b->y - p->y) * (b->y - p->y);
            dx = da > db ? b->x - p->x : a->x - p->x;
            dy = da > db ? b->y - p->y : a->y - p->y;
        }
        double d = dx * dx + dy * dy;
        // The strict comparison lets the lower segment win a tie, as when the nearest spot is a
        // corner shared by two segments.
        if (best < 0 || d < best) {
            best = d;
            e->link_seg = i;
        }
    }
    nt_bus_tap_segment_project(bus, tap);
}

} // namespace

// Serves both a new link and the redefinition of an existing one. Everything is checked before the
// link changes; then the path is rebuilt, a new link is entered into the model, and the result is
// drawn. Once pathptr is known to be non-null, each exit releases its points.
extern "C" void nt_link_create_path(HuxT_Path *pathptr) {
    KEL_FN("nt_link_create_path");
    NtT_Link_Create_State *st = create_state();
    Hux_Dealloc_State();
    NtT_Model *model = NtI_Model_Ptr;
    NtT_Site *subnet = nt_current_subnet(model);
    auto *link = st ? static_cast<NtT_Link *>(st->link) : nullptr;
    if (!pathptr) return;
    if (!link || !subnet || !subnet->subnet_data) {
        Hux_Path_Points_Dealloc(pathptr);
        return;
    }
    NtT_Subnet_Data *snd = subnet->subnet_data;
    bool redefine = st->redefine == 1;
    int count = Hux_Path_Point_Count(pathptr);
    bool refused = false;
    // The link is still untouched here, so a refusal keeps the old path of a redefined link. The
    // loop stops at the first bad point, giving one message.
    for (int i = 0; i < count && !refused; i++) {
        double x = 0, y = 0;
        nt_virtual_to_unit_prec(snd, Hux_Path_Point_N(pathptr, i), &x, &y);
        if (nt_site_position_verify(subnet, x, y) == -1) {
            Kel_Ring(1);
            Hux_Msg(2, "All link points must be within subnet boundaries.", "Operation canceled.",
                    nullptr);
            refused = true;
        }
    }
    // With both ends on one site, two points would leave nothing but a line within that site; a
    // third point is required.
    if (!refused && loop_back(link) && count < 3) {
        Hux_Msg(2, "Loop-back links must have at least",
                "one intermediate point. Operation canceled.", nullptr);
        refused = true;
    }
    if (refused) {
        rubber_band_off(pathptr);
        if (redefine) {
            nt_link_draw(model, snd, link, &NtI_Org, 0);
        } else { /* never entered into the model: released now */
            nt_link_dealloc(link);
            st->link = nullptr;
            NtI_Current_Link_Ptr = nullptr;
        }
        Hux_Path_Points_Dealloc(pathptr);
        return;
    }
    // The old points go only now that the new path has been accepted.
    if (redefine) path_free(link->path);
    link->parent_id = subnet->id;
    link->parent = subnet;
    if (!link->path) link->path = Kel_Ll_Create();
    for (int i = 0; link->path && i < count; i++) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        if (!c) break; /* out of memory: the path keeps the points made */
        nt_virtual_to_unit_prec(snd, Hux_Path_Point_N(pathptr, i), &c->x, &c->y);
        if (Kel_Ll_Append_Tail(link->path, c) != 1) {
            Kel_Free_Memory(c);
            break;
        }
    }
    // The validator recorded the bus and segment under the first click; the tap's first point is
    // now moved exactly onto that segment.
    if (link->type == NtC_Link_Tap) {
        auto *e = nt_link_tap_end(link);
        NtT_Link *bus = e ? nt_link_id_to_ptr(model, e->bus_id) : nullptr;
        if (bus) nt_bus_tap_segment_project(bus, link);
    } else if (link->type == NtC_Link_Bus && redefine) {
        // A redefined bus may have other segments, so the recorded link_seg of each attached tap
        // cannot be relied on. Each tap is moved to the segment now nearest its first point.
        for (int i = 0; i < model->link_list->count; i++) {
            auto *tap = static_cast<NtT_Link *>(model->link_list->items[i]);
            auto *e = nt_link_tap_end(tap);
            if (!e || e->bus_id != link->id) continue; /* e: taps only */
            // This call must come while the tap still has its old path; the matching call with 1
            // follows once the new path is in place.
            link_draw_current(tap, 0);
            tap_proxim_project(link, tap);
            nt_link_grid_path_changed(tap);
            link_draw_current(tap, 1);
        }
    }
    nt_link_grid_path_changed(link);
    // A link drawn inside a selected subnet becomes selected too, and the selection has to be told
    // of it.
    link->selected = subnet->selected;
    if (link->selected) nt_selection_note(1, link);
    nt_selection_touch();
    link->unit = snd->unit;
    if (!redefine) {
        char name[OBJC_TEXT_SIZE];
        nt_link_new_name(model, link, name);
        obj_attr_set_str(link->attr_obj, "name", 0, name);
        // On failure the link is still the tool's to free. Both pointers are cleared with it,
        // since the next start reads st->link and the validators follow the current link.
        if (nt_objbase_link_add(model, link) != 1) { /* reported by the object base */
            rubber_band_off(pathptr);
            Hux_Path_Points_Dealloc(pathptr);
            nt_link_dealloc(link);
            st->link = nullptr;
            NtI_Current_Link_Ptr = nullptr;
            return;
        }
    }
    // The band comes off before the link is drawn over the same place. The points are still needed
    // for the band and the bounding box, so they are released last.
    rubber_band_off(pathptr);
    HuxT_Bbox box;
    Hux_Defpath_Bbox(pathptr, &box);
    Hux_Sensarea_Overlap_Hide(&box);
    nt_link_draw(model, snd, link, &NtI_Org, 1);
    Hux_Sensarea_Overlap_Show(&box);
    Hux_Path_Points_Dealloc(pathptr);
    // Only a new link is offered a transceiver choice; a redefined one has changed only its path.
    if (!redefine) nt_link_trx_choose_prompt(link, 1);
    model->saved = 0;
    model->backed_up = 0;
}

// Repeats the last start with its stored arguments, provided create mode is on and no redefinition
// is under way. A link already entered into the model may still be in st->link; nt_link_create
// spares it because its id is not negative.
extern "C" void nt_link_create_restart(void) {
    KEL_FN("nt_link_create_restart");
    NtT_Link_Create_State *st = create_state();
    if (!st || Hux_Create_Mode() != 1 || st->redefine == 1) return;
    int kind = NtI_Env_State_Ptr->link_tool.kind;
    if (kind < 0) return; /* the tool never started in this window */
    nt_link_create(kind, static_cast<AttrT_Def *>(st->attr_def_array), st->attr_count,
                   st->src_valid, st->dest_valid, st->model_name, st->color, st->doc_file,
                   st->tooltip, st->palette_dbox);
}

// Moves the tap's first point onto bus segment link_seg, which must be set beforehand by the
// source validator or by tap_proxim_project. Missing paths, an empty tap path or a segment outside
// the bus leave the tap unchanged.
extern "C" void nt_bus_tap_segment_project(NtT_Link *bus_lk_ptr, NtT_Link *tap_lk_ptr) {
    KEL_FN("nt_bus_tap_segment_project");
    if (!bus_lk_ptr || !tap_lk_ptr || !bus_lk_ptr->path || !tap_lk_ptr->path) return;
    auto *e = nt_link_tap_end(tap_lk_ptr);
    if (!e || tap_lk_ptr->path->count == 0) return;
    auto *a = static_cast<NtT_Coord *>(Kel_Ll_Position_N(bus_lk_ptr->path, e->link_seg));
    auto *b = static_cast<NtT_Coord *>(Kel_Ll_Position_N(bus_lk_ptr->path, e->link_seg + 1));
    if (!a || !b) return; /* the segment is not on the bus (any more) */
    auto *p = static_cast<NtT_Coord *>(tap_lk_ptr->path->items[0]);
    // The old position is saved because the later points are compared with it after the first
    // point has moved.
    double x0 = p->x, y0 = p->y, dx = 0, dy = 0;
    if (Kel_Na_Pt_Line_Normal(x0, y0, a->x, a->y, b->x, b->y, &dx, &dy) == 0) {
        double ax = a->x - x0, ay = a->y - y0, bx = b->x - x0, by = b->y - y0;
        bool b_nearer = ax * ax + ay * ay > bx * bx + by * by; /* a wins a tie */
        dx = b_nearer ? bx : ax;
        dy = b_nearer ? by : ay;
    }
    p->x += dx;
    p->y += dy;
    // Points sharing the old x or y move along, so horizontal and vertical runs from the first
    // point stay straight. With an offset of (1,0), the path (2,3), (2,7), (5,7) becomes (3,3),
    // (3,7), (5,7). The comparison is exact, so a nearly aligned point stays put.
    for (int i = 1; i < tap_lk_ptr->path->count; i++) {
        auto *q = static_cast<NtT_Coord *>(tap_lk_ptr->path->items[i]);
        if (q->x == x0) q->x += dx;
        if (q->y == y0) q->y += dy;
    }
    nt_link_grid_path_changed(tap_lk_ptr);
}
