/*
** The link and transceiver part of the network editor: the link tool that
** draws a link along a path (its end validators, the path's completion and
** the projection of a tap onto its bus), the transceiver candidates of a
** link end with their order and the free and compatible tests that drive
** the combination search, and the choice of transmitters and receivers at
** the ends of a link, with the node selection dialog for a subnet end.
*/
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt.h"
#include "nt_links_util.h"

// The end validators write the clicked sites and bus through this pointer, so it has to name the
// same link as the creation state while a path is drawn. The places that release that link and
// clear st->link clear this pointer as well; a validator called with it null answers -1 or stores
// nothing.
NtT_Link *NtI_Current_Link_Ptr = nullptr;
HuxT_Path NtI_Link_Path = {};
// The sort comparator takes two candidates and nothing else, so the wish to have pairs first
// reaches it through this global. nt_site_get_trx_list sets it right before each sort; a direct
// call of nt_hierarchy_sort uses whatever the last build left here.
int NtI_Sort_Pairs_At_Head = 0;

namespace {

// Marks a data rate that has no fixed value. It is compared with == and !=, never with a
// tolerance.
const double kUnspec = ObjC_Unspec_Dbl;

/* The kind of the link the tool draws; kept apart from the creation
** state's link, which may be gone by the time the tool restarts. */
int g_create_kind = -1;
/* The model name, documentation file and tooltip the tool was started
** with; the creation state points at these copies, which live as long as
** the library (one tool at a time). */
std::string g_create_texts[3];

using ntlinks::attr_text;

// A null object or an empty attribute name makes this a no-op. nt_link_trx_assign depends on that:
// its callers pass "" as the second name where one module is wanted.
void attr_text_set(ObjT_Object *obj, const char *name, const std::string &value) {
    if (obj && name && *name) obj_attr_set_str(obj, name, 0, value.c_str());
}

using ntlinks::strip_tail;

// Null until the environment state exists; callers test for that before they use the state.
NtT_Link_Create_State *create_state() {
    return NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->link_create : nullptr;
}

// Negative ids, which mean "no site" throughout this code, give null without a search of the
// model. An id of 0 is looked up like any other.
NtT_Site *site_of(int id) { return id >= 0 ? nt_site_id_to_ptr(NtI_Model_Ptr, id) : nullptr; }

bool is_subnet_site(const NtT_Site *s) { return s && NT_SITE_IS_SUBNET(s->type); }
// Of the site kinds, just the fixed node and the fixed subnet may hold a link end. Null counts as
// unfit, so a caller needs no test of its own.
bool end_kind_ok(const NtT_Site *s) {
    return s && (s->type == NtC_Site_Fixed_Node || s->type == NtC_Site_Fixed_Subnet);
}

/* The values a rule operation compares, read from a channel or link
** object: its "data rate" value and its "packet formats" value (whose
** auxiliary data holds the format list). */
struct Rate_Formats {
    const ObjT_Attr_Value *rate = nullptr;
    const ObjT_Attr_Value *formats = nullptr;
};

// The returned pointers lead into the object's own attributes, so they are borrowed and hold only
// while the object and those attributes do. Either may stay null, when the object is null or lacks
// the attribute; the tests further down treat a null rate as unspecified.
Rate_Formats values_of(ObjT_Object *obj) {
    Rate_Formats v;
    ObjT_Attr *a = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, "data rate", &a) == 1 && a) v.rate = &a->value;
    a = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, "packet formats", &a) == 1 && a) v.formats = &a->value;
    return v;
}

} // namespace

/* ========================================================================
** Link creation
*/
namespace {

/* The user abandoned the path: the interaction ends and a link that was
** never entered into the model is released. */
void link_create_abort(void) {
    // Gives back the interaction state that nt_link_create obtained; nt_link_create_path does the
    // same when the path is completed, so each start is paired with one release.
    Hux_Dealloc_State();
    NtT_Link_Create_State *st = create_state();
    // With redefine at 1 the link is already part of the model and merely gets a new path, so
    // giving up the path has to leave it alone.
    if (st && st->redefine != 1 && st->link) {
        auto *link = static_cast<NtT_Link *>(st->link);
        // A negative id marks a link that has not entered the model. One with an id belongs to the
        // model, and only the state's references to it are dropped.
        if (link->id < 0) nt_link_dealloc(link);
        st->link = nullptr;
        NtI_Current_Link_Ptr = nullptr;
    }
}

// Makes the end record that fits the link type. Ids start at -1 because site_of would take 0 for a
// real id. A bus has no end sites, so its record needs no such setting. An unknown type gives
// null, which nt_link_create handles in the same way as a lack of memory.
void *end_data_alloc(int link_type) {
    switch (link_type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
        if (e) e->src_site_id = e->dest_site_id = -1;
        return e;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
        if (e) e->a_site_id = e->b_site_id = -1;
        return e;
    }
    case NtC_Link_Bus:
        return Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
        if (e) e->bus_id = e->site_id = -1;
        return e;
    }
    default:
        return nullptr;
    }
}

} // namespace

// Starts the tool: builds a link that is not yet in the model, records all arguments in the
// creation state so that nt_link_create_restart can repeat the call, then hands the drawing to
// Hux_Defpath. A completed path arrives in nt_link_create_path, an abandoned one in
// link_create_abort. Returns 1, or -1 when something could not be allocated; until then the state
// and its earlier link are untouched.
extern "C" int nt_link_create(int link_type, AttrT_Def *attr_def_array, int attr_count,
                              HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid,
                              const char *model_name, int color, const char *doc_file,
                              const char *tooltip, HuxT_Dbox *palette_dbox) {
    KEL_FN("nt_link_create");
    NtT_Link_Create_State *st = create_state();
    // A missing creation state also yields a null link, so the one test below covers both
    // failures.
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
    // The end record is tested first, so the interaction state is obtained only when nothing else
    // can fail. Were the order reversed, a missing end record would leave that state allocated.
    if (!link->end_data || !Hux_Alloc_State()) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        nt_link_dealloc(link);
        return -1;
    }
    if (model_name) obj_attr_set_str(link->attr_obj, "model", ObjC_Set_Insert, model_name);
    /* A link of an earlier start that never reached the model goes now. */
    if (st->link && st->redefine != 1 && static_cast<NtT_Link *>(st->link)->id < 0 &&
        st->link != link)
        nt_link_dealloc(static_cast<NtT_Link *>(st->link));
    /* The texts may be the state's own copies (a restart): copy first. */
    std::string m = model_name ? model_name : "", d = doc_file ? doc_file : "",
                t = tooltip ? tooltip : "";
    // On a restart the arguments point into these very strings, and assigning to one may move or
    // overwrite its buffer. The three local copies are complete before the first assignment, so no
    // text is read after it has changed.
    g_create_texts[0] = m;
    g_create_texts[1] = d;
    g_create_texts[2] = t;
    st->link = link;
    st->redefine = 0;
    st->attr_count = attr_count;
    st->attr_def_array = attr_def_array;
    st->src_valid = src_valid;
    st->dest_valid = dest_valid;
    // The argument is used here just to tell null from text; the pointer stored is that of the
    // copy. A text that was not given thus stays null instead of turning into an empty string, and
    // a restart passes the same null on.
    st->model_name = model_name ? g_create_texts[0].data() : nullptr;
    st->color = color;
    st->doc_file = doc_file ? g_create_texts[1].data() : nullptr;
    st->tooltip = tooltip ? g_create_texts[2].data() : nullptr;
    st->palette_dbox = palette_dbox;
    // Remembered apart from the link so that a restart knows what to build after the link has been
    // released or handed to the model.
    g_create_kind = link_type;
    NtI_Current_Link_Ptr = link;
    obj_attr_set_int(link->attr_obj, "color", 0, color);
    /* The arguments may be freed by now: the state's copies are used. */
    if (st->doc_file) obj_attr_set_str(link->attr_obj, "doc file", 0, st->doc_file);
    if (st->tooltip) obj_attr_set_str(link->attr_obj, "tooltip", 0, st->tooltip);
    // A bus is drawn with a width of 5, the other kinds with 1.
    double width = link_type == NtC_Link_Bus ? 5.0 : 1.0;
    // The validators run while the user places points and fill the end record of
    // NtI_Current_Link_Ptr, so the link, its end record and the state must all be in place before
    // this call.
    Hux_Defpath(nt_link_create_path, color, width, &NtI_Link_Path, 0, 1, src_valid, dest_valid, 0,
                1, 0, 0, 0, 0, 1, &Hux_Point, link_create_abort);
    return 1;
}

// Starts the tool for one of the four link types with the matching attribute definitions, colour
// and validators. An unknown type, or a type id without definitions, gives -1 before any link is
// made.
extern "C" int nt_link_create_kind(int link_type, const char *model_name, const char *doc_file,
                                   const char *tooltip, HuxT_Dbox *palette_dbox) {
    KEL_FN("nt_link_create_kind");
    struct Kind {
        int type_id, color_index;
        HuxT_Path_Valid_Proc src, dest;
    };
    // The rows are indexed by the link type: 0 simplex, 1 duplex, 2 bus, 3 tap. The order also
    // matters for safety of the casts, since each validator treats the current link's end record
    // as that of its own type without a check. A new type needs a row here, a wider range test
    // below and an entry in the label table of nt_link_trx_choose_prompt.
    static const Kind kinds[4] = {{38, 0, nt_ptsimp_src_valid, nt_ptsimp_dest_valid},
                                  {37, 0, nt_ptdup_src_valid, nt_ptdup_dest_valid},
                                  {33, 11, nt_bus_src_valid, nt_bus_dest_valid},
                                  {42, 21, nt_tap_src_valid, nt_tap_dest_valid}};
    if (link_type < 0 || link_type > 3) return -1;
    const Kind &k = kinds[link_type];
    AttrT_Def *defs = obj_attr_def_array_get(k.type_id);
    int count = obj_attr_def_unhint_count_get(k.type_id);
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
    // Only source validators ask this, so a palette can take the click that would have begun a
    // path but not a later one. Without a palette dialog of the tool or a known browser dialog
    // type, the click is left to the canvas.
    NtT_Link_Create_State *st = create_state();
    if (!st || !st->palette_dbox || NtI_Browser_Dbox_Type <= 0) return false;
    HuxT_Dbox *under = Hux_Dbox_Find_Client_Type_Novirt(Hux_Point, NtI_Browser_Dbox_Type);
    if (!under || !Hux_Icon_Palette_State_Get(under)) return false;
    // A failed add skips the refresh, yet the function still returns true: the click landed on the
    // palette and must not begin a link beneath it.
    if (nt_browser_configure_add(under, st->model_name, 240) == 1)
        Hux_Dbox_Refresh_Force(st->palette_dbox);
    return true;
}

// The cast is unchecked. End has to be the record type that end_data_alloc made for the current
// link's type.
template <class End> End *end_of_current() {
    return NtI_Current_Link_Ptr ? static_cast<End *>(NtI_Current_Link_Ptr->end_data) : nullptr;
}

/* The common form of the point-to-point and tap end validators: codes for
** a click on nothing and on a site of another kind, the site taken. */
int site_end_valid(HuxT_Point *vpptr, int nothing, int other, int *id_out, NtT_Site **ref_out) {
    // The two codes are parameters because source and destination validators number these cases
    // differently. The outputs are written on acceptance alone, so a refused click keeps the end
    // chosen before.
    NtT_Site *s = nt_site_find(NtI_Model_Ptr, vpptr);
    if (!s) return nothing;
    if (!end_kind_ok(s)) return other;
    if (id_out) *id_out = s->id;
    if (ref_out) *ref_out = s;
    return 1;
}

} // namespace

// Returns 2 for a click taken by a palette, -1 on empty canvas or without a current link, 0 on a
// site of the wrong kind, and 1 with the source stored.
extern "C" int nt_ptsimp_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptsimp_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Simplex_End>();
    return e ? site_end_valid(vpptr, -1, 0, &e->src_site_id, &e->src_site) : -1;
}

// The codes are swapped against the source validator: empty canvas gives 0 and a site of the wrong
// kind -1. The two are therefore not interchangeable in the call of Hux_Defpath.
extern "C" int nt_ptsimp_dest_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptsimp_dest_valid");
    auto *e = end_of_current<NtT_Link_Simplex_End>();
    return e ? site_end_valid(vpptr, 0, -1, &e->dest_site_id, &e->dest_site) : -1;
}

// Unlike the simplex source, empty canvas gives 2, the same code as a palette click. The message
// belongs to the empty canvas alone, since a palette click has returned by then.
extern "C" int nt_ptdup_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_ptdup_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Duplex_End>();
    if (!e) return -1;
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

// A bus may begin at any point and has no site to record, so the palette is the one thing that can
// claim the click.
extern "C" int nt_bus_src_valid(HuxT_Point *) {
    KEL_FN("nt_bus_src_valid");
    return palette_takes_click() ? 2 : 1;
}

// The end of a bus is decided by the current event's code, not by what lies under the point: codes
// 4, 5 and 6 end the path, others give 0.
extern "C" int nt_bus_dest_valid(HuxT_Point *) {
    KEL_FN("nt_bus_dest_valid");
    int code = QelS_Event.code;
    return code == 4 || code == 5 || code == 6 ? 1 : 0;
}

// A tap begins on a bus. The hit segment is kept as an index i into the bus path, meaning the
// stretch from point i to point i + 1; nt_bus_tap_segment_project later uses it to move the tap's
// first point onto the line. Nothing is stored unless a bus was hit.
extern "C" int nt_tap_src_valid(HuxT_Point *vpptr) {
    KEL_FN("nt_tap_src_valid");
    if (palette_takes_click()) return 2;
    auto *e = end_of_current<NtT_Link_Tap_End>();
    int segment = -1;
    NtT_Link *bus = nt_link_find_core(NtI_Model_Ptr, vpptr, &segment, 1);
    if (!e || !bus || bus->type != NtC_Link_Bus) return -1;
    e->bus_id = bus->id;
    e->bus = bus;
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

// Frees the coordinates but keeps the list descriptor, so that nt_link_create_path can append the
// new points to the same list.
void path_free(KelT_Ll_Desc *path) {
    for (int i = 0; path && i < path->count; i++) Kel_Free_Memory(path->items[i]);
    if (path) Kel_Ll_Clear(path);
}

/* Takes the rubber band off the canvas: drawn once more exactly as the
** toolkit drew it. */
void rubber_band_off(HuxT_Path *path) {
    // Needs the points of the path, so callers run it before Hux_Path_Points_Dealloc.
    Hux_Pixop_Set(6);
    Huxrel_Draw_Longpath(path, 6, nullptr);
}

// True when both ends are the same site. Buses and taps are excluded, since the ids of their ends
// do not describe two sites that could coincide.
bool loop_back(const NtT_Link *link) {
    if (!link->end_data || (link->type != NtC_Link_Simplex && link->type != NtC_Link_Duplex))
        return false;
    int src, dest;
    nt_link_end_ids_get(link, &src, &dest);
    return src == dest;
}

/* Moves a tap onto the segment of the bus nearest its first point. */
void tap_proxim_project(NtT_Link *bus, NtT_Link *tap) {
    // Used when a bus has been redrawn: the recorded segment index refers to the old path, so the
    // nearest segment of the new one is searched, stored, and then used for the projection.
    auto *e = static_cast<NtT_Link_Tap_End *>(tap->end_data);
    if (!e || !bus->path || bus->path->count < 2 || !tap->path || tap->path->count == 0) return;
    auto *p = static_cast<NtT_Coord *>(tap->path->items[0]);
    // -1 means that no segment has been measured yet. Squared distances are compared, which orders
    // them like the real ones without a root, and the strict < lets the earlier segment win a tie.
    double best = -1;
    for (int i = 0; i + 1 < bus->path->count; i++) {
        auto *a = static_cast<NtT_Coord *>(bus->path->items[i]);
        auto *b = static_cast<NtT_Coord *>(bus->path->items[i + 1]);
        double dx = 0, dy = 0;
        // dx and dy are the step from the tap point to the line. Where no normal is found, the
        // nearer segment end stands in. For a point (13, 4) and a segment (0, 0) to (10, 0), da is
        // 169 + 16 = 185 and db is 9 + 16 = 25, so the step is (-3, -4) and d is 25.
        if (Kel_Na_Pt_Line_Normal(p->x, p->y, a->x, a->y, b->x, b->y, &dx, &dy) != 1) {
            double da = (a->x - p->x) * (a->x - p->x) + (a->y - p->y) * (a->y - p->y);
            double db = (b->x - p->x) * (b->x - p->x) + (b->y - p->y) * (b->y - p->y);
            dx = da > db ? b->x - p->x : a->x - p->x;
            dy = da > db ? b->y - p->y : a->y - p->y;
        }
        double d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            e->link_seg = i;
        }
    }
    nt_bus_tap_segment_project(bus, tap);
}

// Draws just when the link lies in the subnet on display; links elsewhere are skipped. Callers use
// option 0 before they change a link and option 1 afterwards.
void link_draw_current(NtT_Link *link, int option) {
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (sub && link->parent_id == sub->id)
        nt_link_draw(NtI_Model_Ptr, sub->subnet_data, link, &NtI_Org, option);
}

} // namespace

// Completes the tool for a new link and also for an existing one whose path is redrawn (redefine
// at 1). The order is: check every point, store the path, fit taps to their bus, enter a new link
// into the model, draw, and choose transceivers. A refusal happens before the link is changed, so
// a redefined link keeps its old path.
extern "C" void nt_link_create_path(HuxT_Path *pathptr) {
    KEL_FN("nt_link_create_path");
    NtT_Link_Create_State *st = create_state();
    // Comes before any of the returns, so the state obtained by nt_link_create is given back on
    // every way out.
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
    // Points are converted to the subnet's units and tested there. One point outside is enough to
    // refuse the whole path, and the loop stops at it so that the user gets a single message.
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
    // Both ends of a loop-back lie on one site, so the path needs a point in between to be visible
    // as a loop: 2 points are refused, 3 are accepted.
    if (!refused && loop_back(link) && count < 3) {
        Hux_Msg(2, "Loop-back links must have at least", "one intermediate point. Operation canceled.",
                nullptr);
        refused = true;
    }
    if (refused) {
        rubber_band_off(pathptr);
        // A redefined link belongs to the model and is only drawn again. A new one has no other
        // owner, so it is released and both references to it are cleared, or the next start would
        // release it a second time.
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
    if (redefine) path_free(link->path);
    link->parent_id = subnet->id;
    link->parent = subnet;
    // A redefined link still has its emptied list; a new link gets one here. If that fails, the
    // loop below adds nothing.
    if (!link->path) link->path = Kel_Ll_Create();
    for (int i = 0; link->path && i < count; i++) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        if (!c) break; /* out of memory: the path keeps the points made */
        nt_virtual_to_unit_prec(snd, Hux_Path_Point_N(pathptr, i), &c->x, &c->y);
        // The list did not take the point, so it is still owned here and has to be freed.
        if (Kel_Ll_Append_Tail(link->path, c) != 1) {
            Kel_Free_Memory(c);
            break;
        }
    }
    if (link->type == NtC_Link_Tap) {
        auto *e = static_cast<NtT_Link_Tap_End *>(link->end_data);
        // The bus is looked up by id rather than through the pointer kept in the end record. If it
        // is no longer in the model, the tap keeps the path as drawn.
        NtT_Link *bus = e ? nt_link_id_to_ptr(model, e->bus_id) : nullptr;
        if (bus) nt_bus_tap_segment_project(bus, link);
    } else if (link->type == NtC_Link_Bus && redefine) {
        // Taps hold their own points and do not follow the bus by themselves. Each tap on this bus
        // is drawn with option 0 at its old place, moved to the nearest segment of the new path,
        // and drawn with option 1 at the new place, in that order, because drawing uses the path
        // as it stands.
        for (int i = 0; i < model->link_list->count; i++) {
            auto *tap = static_cast<NtT_Link *>(model->link_list->items[i]);
            auto *e = static_cast<NtT_Link_Tap_End *>(tap->end_data);
            if (tap->type != NtC_Link_Tap || !e || e->bus_id != link->id) continue;
            link_draw_current(tap, 0);
            tap_proxim_project(link, tap);
            nt_link_grid_path_changed(tap);
            link_draw_current(tap, 1);
        }
    }
    nt_link_grid_path_changed(link);
    // A link takes over the selection state of the subnet it lies in, and a selected one is
    // reported so that the selection bookkeeping agrees with the flag.
    link->selected = subnet->selected;
    if (link->selected) nt_selection_note(1, link);
    link->unit = snd->unit;
    // An existing link keeps its name and its place in the model; a new one needs both. The name
    // is set before the link is added, so the model never holds it unnamed.
    if (!redefine) {
        char name[OBJC_TEXT_SIZE];
        nt_link_new_name(model, link, name);
        obj_attr_set_str(link->attr_obj, "name", 0, name);
        if (nt_objbase_link_add(model, link) != 1) { /* reported by the object base */
            // The band is taken off while the points still exist, then the points and the unadded
            // link are released.
            rubber_band_off(pathptr);
            Hux_Path_Points_Dealloc(pathptr);
            nt_link_dealloc(link);
            st->link = nullptr;
            NtI_Current_Link_Ptr = nullptr;
            return;
        }
    }
    rubber_band_off(pathptr);
    HuxT_Bbox box;
    Hux_Defpath_Bbox(pathptr, &box);
    // Sensitive areas that overlap the path's box are hidden while the link is drawn and shown
    // again after it. The box is computed before the points are released.
    Hux_Sensarea_Overlap_Hide(&box);
    nt_link_draw(model, snd, link, &NtI_Org, 1);
    Hux_Sensarea_Overlap_Show(&box);
    Hux_Path_Points_Dealloc(pathptr);
    // Runs after the link has entered the model, because the node dialog finds its link again by
    // id. Option 1 restarts the tool once the choice is made, which may replace st->link during
    // this call; nt_link_create releases the former link only while its id is negative.
    if (!redefine) nt_link_trx_choose_prompt(link, 1);
    model->saved = 0;
    model->backed_up = 0;
}

extern "C" void nt_link_create_restart(void) {
    KEL_FN("nt_link_create_restart");
    NtT_Link_Create_State *st = create_state();
    // A restart happens only in creation mode, after at least one earlier start, and not while an
    // existing link is being redrawn, since st->link then belongs to the model.
    if (!st || Hux_Create_Mode() != 1 || st->redefine == 1 || g_create_kind < 0) return;
    nt_link_create(g_create_kind, static_cast<AttrT_Def *>(st->attr_def_array), st->attr_count,
                   st->src_valid, st->dest_valid, st->model_name, st->color, st->doc_file,
                   st->tooltip, st->palette_dbox);
}

// Moves the tap's first point onto its recorded bus segment and takes along those later points
// that shared its x or y, so that horizontal and vertical stretches stay straight. With a bus from
// (0, 0) to (0, 10) and a tap (3, 4), (3, 9), the step is (-3, 0) and the tap becomes (0, 4), (0,
// 9).
extern "C" void nt_bus_tap_segment_project(NtT_Link *bus_lk_ptr, NtT_Link *tap_lk_ptr) {
    KEL_FN("nt_bus_tap_segment_project");
    if (!bus_lk_ptr || !tap_lk_ptr || !bus_lk_ptr->path || !tap_lk_ptr->path) return;
    auto *e = static_cast<NtT_Link_Tap_End *>(tap_lk_ptr->end_data);
    if (!e || tap_lk_ptr->path->count == 0) return;
    auto *a = static_cast<NtT_Coord *>(Kel_Ll_Position_N(bus_lk_ptr->path, e->link_seg));
    auto *b = static_cast<NtT_Coord *>(Kel_Ll_Position_N(bus_lk_ptr->path, e->link_seg + 1));
    if (!a || !b) return; /* the segment is not on the bus (any more) */
    auto *p = static_cast<NtT_Coord *>(tap_lk_ptr->path->items[0]);
    // The old position is saved because the first point moves before the others are compared with
    // it. The comparison is exact: a point takes part only if its coordinate equals the old one.
    double x0 = p->x, y0 = p->y, dx = 0, dy = 0;
    if (Kel_Na_Pt_Line_Normal(x0, y0, a->x, a->y, b->x, b->y, &dx, &dy) == 0) {
        double ax = a->x - x0, ay = a->y - y0, bx = b->x - x0, by = b->y - y0;
        bool b_nearer = ax * ax + ay * ay > bx * bx + by * by; /* a wins a tie */
        dx = b_nearer ? bx : ax;
        dy = b_nearer ? by : ay;
    }
    p->x += dx;
    p->y += dy;
    for (int i = 1; i < tap_lk_ptr->path->count; i++) {
        auto *q = static_cast<NtT_Coord *>(tap_lk_ptr->path->items[i]);
        if (q->x == x0) q->x += dx;
        if (q->y == y0) q->y += dy;
    }
    nt_link_grid_path_changed(tap_lk_ptr);
}

/* ========================================================================
** Transceiver candidates
*/
extern "C" void nt_trx_list_build(int site_id, int trx_type, KelT_Ll_Desc *list, int max,
                                  int option) {
    KEL_FN("nt_trx_list_build");
    // The limit is tested on entry alone; once below it, all candidates of the node are appended.
    // Callers that want no limit pass INT_MAX.
    if (!list || list->count >= max) return;
    NtT_Site *site = site_of(site_id);
    if (!site) return;
    if (is_subnet_site(site)) {
        std::string t = "Site (" + attr_text(site->attr_obj, "name") + ") is a subnet.";
        Kel_Error_Print(4, KelS_Program_Name, t.c_str(), "Only node type sites are expected.",
                        nullptr);
        return;
    }
    // Candidates are collected in a list of their own so that the flags are reset on the new ones
    // alone. They then move to the caller's list, which owns them from there on; destroying this
    // list removes just its descriptor.
    KelT_Ll_Desc *mine = Kel_Ll_Create();
    if (!mine) return;
    if (nd_chanobjs_obtain(attr_text(site->attr_obj, "model").c_str(), trx_type, mine, option) == 1) {
        // The flags remember passed tests for one search. Starting from clear flags keeps an
        // earlier result, made for another link or site, from counting here.
        nd_chanobjs_flags_reset(mine);
        for (int i = 0; i < mine->count; i++)
            if (Kel_Ll_Append_Tail(list, mine->items[i]) != 1) Kel_Free_Memory(mine->items[i]);
    }
    Kel_Ll_Destroy(mine);
}

// Refills the list with one node's candidates of one module type, ready for a search. What the
// list held before is freed, so no other list may still refer to those candidates.
extern "C" void nt_site_get_trx_list(int site_id, KelT_Ll_Desc *obj_lptr, int modtype,
                                     int options) {
    KEL_FN("nt_site_get_trx_list");
    if (!obj_lptr) return;
    nd_chanobjs_list_free(obj_lptr);
    nt_trx_list_build(site_id, modtype, obj_lptr, INT_MAX, 0);
    for (int i = 0; i < obj_lptr->count; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(obj_lptr->items[i]);
        // Attaches the format data that nt_link_compat and the consistency tests read through the
        // packet formats value, so it has to happen before any search. A candidate holds one or
        // two modules.
        for (int k = 0; k < t->count && k < 2; k++) nd_chanobj_pf_aspec_set(t->chanobj[k]);
    }
    // Bit 4 of the options asks for pairs first. It has to be set before the sort, which reads it
    // through the comparator.
    NtI_Sort_Pairs_At_Head = (options & 4) ? 1 : 0;
    Kel_Ll_Sort(obj_lptr, nt_hierarchy_sort);
}

// The last argument is passed on as an option word, so pairs come first for 4, not for 1. The
// caller owns the returned list, which is empty when the site is null.
extern "C" KelT_Ll_Desc *nt_site_build_trx_list(NtT_Site *site, int mod_type, int pairs_at_head) {
    KEL_FN("nt_site_build_trx_list");
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list && site) nt_site_get_trx_list(site->id, list, mod_type, pairs_at_head);
    return list;
}

// Each level owns its candidates, while the candidate list merely refers to some of them. So the
// levels are freed in depth and the candidate list loses only its descriptor; freeing its entries
// too would release them twice.
extern "C" void nt_trx_lists_list_dealloc(KelT_Ll_Desc *list_lptr, KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_trx_lists_list_dealloc");
    while (list_lptr && list_lptr->count > 0) {
        auto *level = static_cast<KelT_Ll_Desc *>(Kel_Ll_Delete_Position(list_lptr, 0));
        nd_chanobjs_list_free(level);
        Kel_Ll_Destroy(level);
    }
    Kel_Ll_Destroy(list_lptr);
    Kel_Ll_Destroy(cand_lptr);
}

// Records the two sites with the text that goes before a module name in the link's attributes. A
// given prefix, such as one chosen in the node dialog, wins; otherwise the site's name is used. An
// end with a negative id keeps an empty prefix, as the second end of a tap does.
extern "C" void nt_site_set_data_install(NtT_Site_Set *site_set_ptr, int site_a, int site_b,
                                         const char *prefix_a, const char *prefix_b, int options) {
    KEL_FN("nt_site_set_data_install");
    if (!site_set_ptr) return;
    site_set_ptr->site_a_id = site_a;
    site_set_ptr->site_b_id = site_b;
    site_set_ptr->prefix_a[0] = site_set_ptr->prefix_b[0] = '\0';
    struct End {
        int id;
        const char *prefix;
        char *out;
    } ends[2] = {{site_a, prefix_a, site_set_ptr->prefix_a},
                 {site_b, prefix_b, site_set_ptr->prefix_b}};
    for (End &e : ends) {
        if (e.id < 0) continue;
        std::string p = e.prefix && *e.prefix ? e.prefix : attr_text(site_of(e.id) ? site_of(e.id)->attr_obj : nullptr, "name");
        snprintf(e.out, sizeof site_set_ptr->prefix_a, "%s", p.c_str());
    }
    // Bit 1 makes the acceptance procedures refuse transceivers that other links already use; see
    // free_fails.
    site_set_ptr->options = options;
}

namespace {

/* The transceiver attributes of a link that belong to a site. */
int link_site_attrs(const NtT_Link *l, int site_id, const char *names[2]) {
    names[0] = names[1] = nullptr;
    int src, dest;
    // For a tap the second id is the tapped node. The first does not name a site and is ignored in
    // that case.
    nt_link_end_ids_get(l, &src, &dest);
    if (site_id < 0) return 0;
    switch (l->type) {
    case NtC_Link_Simplex: {
        // A simplex loop-back has the site at both ends, so both names can be returned.
        int n = 0;
        if (src == site_id) names[n++] = "transmitter";
        if (dest == site_id) names[n++] = "receiver";
        return n;
    }
    case NtC_Link_Duplex:
        if (src != site_id && dest != site_id) return 0;
        names[0] = src == site_id ? "transmitter a" : "transmitter b";
        names[1] = src == site_id ? "receiver a" : "receiver b";
        return 2;
    case NtC_Link_Tap:
        if (dest != site_id) return 0;
        names[0] = "transmitter";
        names[1] = "receiver";
        return 2;
    default:
        return 0;
    }
}

/* A loop-back duplex link holds the site at both ends: both pairs count. */
bool link_names_site(const NtT_Link *l, int site_id, const std::string &text) {
    const char *names[2];
    int n = link_site_attrs(l, site_id, names);
    for (int i = 0; i < n; i++)
        if (attr_text(l->attr_obj, names[i]) == text) return true;
    int src, dest;
    // link_site_attrs gives the pair of end a when the site is at both ends of a duplex link, so
    // the names of end b have to be compared here.
    nt_link_end_ids_get(l, &src, &dest);
    if (l->type == NtC_Link_Duplex && n > 0 && src == site_id && dest == site_id)
        return attr_text(l->attr_obj, "transmitter b") == text ||
               attr_text(l->attr_obj, "receiver b") == text;
    return false;
}

} // namespace

// Tells whether a link holds the transceiver, at the node's own level or further up. Each step
// puts one more site name in front and looks at links that end at that site: for tx0 in node n1 of
// subnet west, "n1.tx0" is compared on links at n1, then "west.n1.tx0" on links at west. An
// unknown site counts as not used.
extern "C" int nt_trx_used(int site_id, const char *trx_name) {
    KEL_FN("nt_trx_used");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *site = site_of(site_id);
    std::string text = trx_name ? trx_name : "";
    while (m && site) {
        text = attr_text(site->attr_obj, "name") + "." + text;
        for (int i = 0; i < m->link_list->count; i++)
            if (link_names_site(static_cast<NtT_Link *>(m->link_list->items[i]), site->id, text))
                return 1;
        // Parent 0 is the top level and a negative parent means none; no link can end at a site
        // above these, so the search is over.
        if (site->parent_id == 0 || site->parent_id < 0) return 0;
        site = site_of(site->parent_id);
    }
    return 0;
}

// Joins the parts with dots, leaving out the prefix and its dot when there is none: "west.n1.tx0"
// or "n1.tx0". The buffer must have room for OBJC_TEXT_SIZE characters; longer names are cut.
extern "C" void nt_build_trx_name(char *trx_name, const char *trx_base_name,
                                  const char *site_prefix, const char *site_name) {
    KEL_FN("nt_build_trx_name");
    if (!trx_name) return;
    if (site_prefix && *site_prefix)
        snprintf(trx_name, OBJC_TEXT_SIZE, "%s.%s.%s", site_prefix, site_name ? site_name : "",
                 trx_base_name ? trx_base_name : "");
    else
        snprintf(trx_name, OBJC_TEXT_SIZE, "%s.%s", site_name ? site_name : "",
                 trx_base_name ? trx_base_name : "");
}

extern "C" void nt_trx_name_add(KelT_Textlist *trx_name_lptr, const char *trx0_base_name,
                                int site_id, const char *site_prefix, const char *site_name) {
    KEL_FN("nt_trx_name_add");
    // Names in use are left out, so the list offers free transceivers alone. The test takes the
    // bare module name, because nt_trx_used adds the site names itself.
    if (!trx_name_lptr || nt_trx_used(site_id, trx0_base_name) == 1) return;
    char name[OBJC_TEXT_SIZE];
    nt_build_trx_name(name, trx0_base_name, site_prefix, site_name);
    Kel_Textlist_Append(trx_name_lptr, name);
}

// Collects the free transceiver names of a node or, for a subnet, of all nodes below it by
// recursion. The prefix grows by one subnet name per level, so a node two levels down gets
// "outer.inner.node.module". The limit is tested at each call and not within a node.
extern "C" void nt_trx_name_list_build(int root_site_id, int site_id, const char *site_prefix,
                                       int trx_type, KelT_Textlist *trx_name_lptr, int max,
                                       int option) {
    KEL_FN("nt_trx_name_list_build");
    NtT_Site *site = site_of(site_id);
    if (!trx_name_lptr || trx_name_lptr->count >= max || !site) return;
    std::string name = attr_text(site->attr_obj, "name");
    if (is_subnet_site(site)) {
        std::string prefix = site_prefix && *site_prefix ? std::string(site_prefix) + "." + name : name;
        NtT_Model *m = NtI_Model_Ptr;
        for (int i = 0; i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            // The second condition keeps a site that is its own parent from calling itself without
            // end.
            if (s->parent_id == site->id && s != site)
                nt_trx_name_list_build(root_site_id, s->id, prefix.c_str(), trx_type,
                                       trx_name_lptr, max, option);
        }
        return;
    }
    KelT_Textlist *modules = nullptr;
    if (nd_modnames_obtain(attr_text(site->attr_obj, "model").c_str(), trx_type, &modules) != 1)
        return;
    for (int i = 0; i < modules->count; i++)
        nt_trx_name_add(trx_name_lptr, Kel_Textlist_Line_Get(modules, i), site_id, site_prefix,
                        name.c_str());
    Kel_Textlist_Destroy(modules);
}

/* ------------------------------------------------------------------------
** Order, free and compatible tests, roles
*/
extern "C" int nt_hierarchy_sort(const void *trx0_ptr, const void *trx1_ptr) {
    // A result of 1 means that the first candidate goes first, which is the reverse of a qsort
    // comparator. The keys in order are: number of modules, a specified data rate, a rate set on
    // the module itself rather than promoted, packet formats set likewise, and finally the name.
    KEL_FN("nt_hierarchy_sort");
    auto *a = static_cast<const NtT_Trx_Object *>(trx0_ptr);
    auto *b = static_cast<const NtT_Trx_Object *>(trx1_ptr);
    if (a->count != b->count) {
        // With the flag at 1, a pair against a single module gives 2 > 1 and goes first. Otherwise
        // the single module does.
        bool a_first = NtI_Sort_Pairs_At_Head == 1 ? a->count > b->count : a->count < b->count;
        return a_first ? 1 : -1;
    }
    Rate_Formats va = values_of(a->chanobj[0]), vb = values_of(b->chanobj[0]);
    auto order = [](bool a_first, bool b_first) { return a_first && !b_first ? 1 : !a_first && b_first ? -1 : 0; };
    auto spec = [](const ObjT_Attr_Value *v) { return v && v->dval != kUnspec; };
    auto own = [](const ObjT_Attr_Value *v) { return v && !(v->flags & ObjC_Value_Promoted); };
    if (int o = order(spec(va.rate), spec(vb.rate))) return o;
    if (int o = order(own(va.rate), own(vb.rate))) return o;
    if (int o = order(own(va.formats), own(vb.formats))) return o;
    return Kel_String_Order(a->trx_name[0], b->trx_name[0]);
}

namespace {

// Position 0 of a candidate list holds the link's or bus's attribute object, so the first
// transceiver appears when the count reaches 2. The last entry is the one just added, and it is
// what the acceptance tests judge. It may be null for a level left empty.
NtT_Trx_Object *last_of(KelT_Ll_Desc *cand) {
    return cand && cand->count >= 2 ? static_cast<NtT_Trx_Object *>(cand->items[cand->count - 1])
                                    : nullptr;
}

/* The candidate's modules by role (0 .. num_trxs - 1: for a duplex link
** transmitter a, transmitter b, receiver a, receiver b; for a tap
** transmitter, receiver): level i fills role i - 1, and the second module
** of a pair (unless ptsimp) the partner role of the same end. */
struct Roles {
    const char *name[4] = {nullptr, nullptr, nullptr, nullptr};
    ObjT_Object *chan[4] = {nullptr, nullptr, nullptr, nullptr};
    int filled[4] = {0, 0, 0, 0};
    bool complete = false;
};

Roles roles_of(KelT_Ll_Desc *cand, int num_trxs, int ptsimp) {
    Roles r;
    // Roles in the second half are the partners of those in the first. For a duplex link half is
    // 2: a pair at level 1 fills roles 0 and 2, and a pair at level 4 fills 3 and 1. For num_trxs
    // 1 half is 0, so a pair fills role 0 twice and the set is not complete. num_trxs must not
    // exceed 4, the size of the arrays.
    int half = num_trxs / 2;
    for (int i = 1; i < cand->count && i <= num_trxs; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(cand->items[i]);
        if (!t) continue;
        int role = i - 1;
        r.filled[role]++;
        r.name[role] = t->trx_name[0];
        r.chan[role] = t->chanobj[0];
        if (t->count == 2 && !ptsimp) {
            int partner = i <= half ? role + half : role - half;
            r.filled[partner]++;
            r.name[partner] = t->trx_name[1];
            r.chan[partner] = t->chanobj[1];
        }
    }
    r.complete = true;
    // Each role has to be filled exactly once. A count of 2 means that a pair and another choice
    // claim the same role, which is as unfit as an empty one.
    for (int k = 0; k < num_trxs; k++) r.complete = r.complete && r.filled[k] == 1;
    return r;
}

NtT_Site_Set *site_set_of(void *state) { return static_cast<NtT_Site_Set *>(state); }

bool free_fails(KelT_Ll_Desc *cand, void *state, int options) {
    NtT_Site_Set *set = site_set_of(state);
    // Use by other links matters only when the site set asks for it, so without bit 1 a busy
    // transceiver is accepted.
    return set && (set->options & 1) && nt_trxs_available(cand, set, options) == 0;
}

ObjT_Object *head_of(KelT_Ll_Desc *cand) {
    return cand && cand->count > 0 ? static_cast<ObjT_Object *>(cand->items[0]) : nullptr;
}

/* Levels 1 and 2 must hold a module for the names of a duplex link or tap. */
bool first_levels_set(KelT_Ll_Desc *cand, int levels) {
    for (int i = 1; i <= levels; i++)
        if (i >= cand->count || !cand->items[i]) return false;
    return true;
}

} // namespace

// Tests the last candidate against the links of its site. Success is noted in the candidate's
// flags, bit 1 for site a and bit 2 for site b, so that the search need not scan all links again
// for the same candidate. Those notes hold for one set of lists, since links may change between
// searches.
extern "C" int nt_trxs_available(KelT_Ll_Desc *cand_lptr, NtT_Site_Set *site_set_ptr,
                                 int options) {
    KEL_FN("nt_trxs_available");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || !site_set_ptr) return 1;
    // The levels alternate between the ends: counts of 2 and 4 mean that level 1 or 3 was just
    // filled, which belongs to site a, and counts of 3 and 5 belong to site b. A tap has its node
    // at site a for both levels, so its callers pass option 1 to override this.
    bool site_a = cand_lptr->count % 2 == 0 || (options & 1);
    int site = site_a ? site_set_ptr->site_a_id : site_set_ptr->site_b_id;
    int bit = site_a ? 1 : 2;
    if (t->flags & bit) return 1;
    if (nt_trx_used(site, t->trx_name[0]) == 1) return 0;
    if (t->count == 2 && nt_trx_used(site, t->trx_name[1]) == 1) return 0;
    t->flags |= bit;
    return 1;
}

// Tests each module of the last candidate against the link object at position 0. It returns 1 when
// all fit or when there is nothing to test, and -1 otherwise. Bit 4 remembers a success, so it is
// valid just for the link that these lists were built for.
extern "C" int nt_link_compat(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_link_compat");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || (t->flags & 4)) return 1;
    Rate_Formats link = values_of(head_of(cand_lptr));
    const KelT_Textlist *link_formats = nd_chanobj_pf_list_get(link.formats);
    for (int k = 0; k < t->count && k < 2; k++) {
        Rate_Formats mod = values_of(t->chanobj[k]);
        double lr = link.rate ? link.rate->dval : kUnspec, mr = mod.rate ? mod.rate->dval : kUnspec;
        bool promoted = (link.rate && (link.rate->flags & ObjC_Value_Promoted)) ||
                        (mod.rate && (mod.rate->flags & ObjC_Value_Promoted));
        // Rates fit when they are equal, when either is unspecified, or when either is promoted
        // and so has its value settled elsewhere. Thus 9600 against 64000 fails only if both are
        // fixed.
        if (!(lr == mr || lr == kUnspec || mr == kUnspec || promoted)) return -1;
        KelT_Textlist *common =
            nt_packet_formats_intersect(link_formats, nd_chanobj_pf_list_get(mod.formats));
        // Null means that there is no common format. The list itself is not needed, just the fact
        // that it exists.
        if (!common) return -1;
        Kel_Textlist_Destroy(common);
    }
    t->flags |= 4;
    return 1;
}

// Returns 1 for a candidate list that fills each of the num_trxs roles once, else -1. The bounds
// protect the four-element arrays in Roles, and a list may hold at most the link object plus one
// entry per level.
extern "C" int nt_count_cand_lptr_trxs(KelT_Ll_Desc *cand_lptr, int num_trxs, int ptsimp) {
    KEL_FN("nt_count_cand_lptr_trxs");
    if (!cand_lptr || num_trxs < 1 || num_trxs > 4) return -1;
    if (cand_lptr->count > num_trxs + 1) {
        Kel_Error_Print(4, KelS_Program_Name, "Size of candidate list exceeds expected",
                        "number of transceivers.", nullptr);
        return -1;
    }
    return roles_of(cand_lptr, num_trxs, ptsimp).complete ? 1 : -1;
}

// Gives a flat list of the link object followed by the channel objects, in level order and not in
// role order. The caller owns the list but not the objects in it. An incomplete candidate gives
// null.
extern "C" KelT_Ll_Desc *nt_build_chanobjs_lptr(KelT_Ll_Desc *cand_lptr, int num_trxs,
                                                int ptsimp) {
    KEL_FN("nt_build_chanobjs_lptr");
    if (nt_count_cand_lptr_trxs(cand_lptr, num_trxs, ptsimp) != 1) return nullptr;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return nullptr;
    Kel_Ll_Append_Tail(list, cand_lptr->items[0]);
    for (int i = 1; i < cand_lptr->count; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(cand_lptr->items[i]);
        if (!t) {
            if (ptsimp) {
                Kel_Ll_Destroy(list);
                return nullptr;
            }
            continue;
        }
        Kel_Ll_Append_Tail(list, t->chanobj[0]);
        if (t->count == 2 && !ptsimp) Kel_Ll_Append_Tail(list, t->chanobj[1]);
    }
    return list;
}

static KelT_Textlist *names_by_role(KelT_Ll_Desc *cand, int num_trxs, const int *order) {
    // Half the number of roles are transmitters, one per end, so a duplex link must have levels 1
    // and 2 filled and a tap level 1.
    if (!cand || !first_levels_set(cand, num_trxs / 2)) return nullptr;
    Roles r = roles_of(cand, num_trxs, 0);
    if (!r.complete) return nullptr;
    KelT_Textlist *names = Kel_Textlist_Create();
    // order maps each output position to a role. For a duplex link, {0, 2, 1, 3} puts both names
    // of end a before those of end b, however pairs and single modules were combined.
    for (int k = 0; names && k < num_trxs; k++) Kel_Textlist_Append(names, r.name[order[k]]);
    return names;
}

extern "C" KelT_Textlist *nt_ptdup_build_name_lptr(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_ptdup_build_name_lptr");
    static const int order[4] = {0, 2, 1, 3}; /* tx a, rx a, tx b, rx b */
    return names_by_role(cand_lptr, 4, order);
}

extern "C" KelT_Textlist *nt_bustap_build_name_lptr(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_bustap_build_name_lptr");
    static const int order[2] = {0, 1};
    return names_by_role(cand_lptr, 2, order);
}

/* ------------------------------------------------------------------------
** Acceptance procedures of the combination search
*/
extern "C" int nt_ptsimp_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    // Called as the search adds candidates, so it judges the last one: earlier ones passed when
    // they were added. An unfit candidate is dropped, an incomplete or inconsistent set gives 3,
    // and a set that passes every test is the answer. Pairs are dropped at once because each end
    // of a simplex link takes one module.
    KEL_FN("nt_ptsimp_trx_set_done");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || t->count == 2) return KELC_BUILD_DROP;
    if (free_fails(cand_lptr, state_ptr, 0) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 2, 1) != 1) return 3;
    Roles r = roles_of(cand_lptr, 2, 1);
    Rate_Formats tx = values_of(r.chan[0]), rx = values_of(r.chan[1]);
    Rate_Formats link = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    return nt_ptsimp_link_consistency_alg(tx.rate, tx.formats, rx.rate, rx.formats, link.rate,
                                          link.formats, &quiet, 0) == 1
               ? KELC_BUILD_ANSWER
               : 3;
}

extern "C" int nt_ptdup_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_ptdup_trx_set_done");
    // Tested before completeness so that a candidate which is in use or does not fit the link is
    // dropped early, before further levels are combined with it.
    if (free_fails(cand_lptr, state_ptr, 0) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 4, 0) != 1) return 3;
    // The names are needed here just as a test that levels 1 and 2 are filled, which complete
    // roles alone do not prove: a pair at level 1 with a pair at level 4 fills all four roles
    // while level 2 is empty.
    KelT_Textlist *names = nt_ptdup_build_name_lptr(cand_lptr);
    if (!names) return 3;
    Kel_Textlist_Destroy(names);
    /* The channel objects go to the test by role, as the names do: a pair
    ** at one end and single modules at the other must not pair a node's
    ** transmitter with its own receiver. */
    Roles r = roles_of(cand_lptr, 4, 0);
    /* The names as the link would hold them, so that the same-node rule
    ** compares the ends' prefixes. */
    NtT_Site_Set *set = site_set_of(state_ptr);
    std::string pa = set ? set->prefix_a : "", pb = set ? set->prefix_b : "";
    std::string txa_n = pa + "." + r.name[0], rxa_n = pa + "." + r.name[2];
    std::string txb_n = pb + "." + r.name[1], rxb_n = pb + "." + r.name[3];
    Rate_Formats txa = values_of(r.chan[0]), txb = values_of(r.chan[1]);
    Rate_Formats rxa = values_of(r.chan[2]), rxb = values_of(r.chan[3]);
    Rate_Formats link = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    // A complete set that fails this test gives 0, unlike the 3 returned while roles are still
    // open.
    return nt_ptdup_link_consistency_alg(txa_n.c_str(), txa.rate, txa.formats, rxa_n.c_str(),
                                         rxa.rate, rxa.formats, txb_n.c_str(), txb.rate,
                                         txb.formats, rxb_n.c_str(), rxb.rate, rxb.formats,
                                         link.rate, link.formats, &quiet) == 1
               ? KELC_BUILD_ANSWER
               : 0;
}

extern "C" int nt_bustap_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_bustap_trx_set_done");
    // Option 1 makes the free test use site a for the receiver level as well, since the set of a
    // tap has -1 as site b.
    if (free_fails(cand_lptr, state_ptr, 1) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 2, 0) != 1) return 3;
    KelT_Textlist *names = nt_bustap_build_name_lptr(cand_lptr);
    if (!names) return 0;
    Roles r = roles_of(cand_lptr, 2, 0);
    Rate_Formats tx = values_of(r.chan[0]), rx = values_of(r.chan[1]);
    Rate_Formats bus = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    NtT_Site_Set *set = site_set_of(state_ptr);
    std::string p = set ? set->prefix_a : "";
    std::string tx_n = p + "." + Kel_Textlist_Line_Get(names, 0);
    std::string rx_n = p + "." + Kel_Textlist_Line_Get(names, 1);
    int ok = nt_bustap_link_consistency_alg(tx_n.c_str(), tx.rate, tx.formats, rx_n.c_str(),
                                            rx.rate, rx.formats, bus.rate, bus.formats, &quiet, 0);
    Kel_Textlist_Destroy(names);
    return ok == 1 ? KELC_BUILD_ANSWER : 3;
}

// Accepts a tap with just a transmitter or just a receiver, searched in a single level. A pair
// fills the one role twice and so is not accepted; pairs have their chance in the search with both
// levels.
extern "C" int nt_bustap_single_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_bustap_single_trx_set_done");
    if (free_fails(cand_lptr, state_ptr, 1) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    return nt_count_cand_lptr_trxs(cand_lptr, 1, 0) == 1 ? KELC_BUILD_ANSWER : 0;
}

/* ------------------------------------------------------------------------
** Diagnostics
*/
extern "C" void nt_trx_object_print(const NtT_Trx_Object *trx_obj_ptr) {
    KEL_FN("nt_trx_object_print");
    if (!trx_obj_ptr) {
        printf("object pointer is NIL\n\n");
        return;
    }
    printf("object #1: %s\n", trx_obj_ptr->trx_name[0]);
    if (trx_obj_ptr->count == 2) printf("object #2: %s\n", trx_obj_ptr->trx_name[1]);
    // The bits are notes of passed tests: 1 and 2 come from nt_trxs_available, 4 from
    // nt_link_compat. A missing line can mean that the test failed or that it has not been made.
    if (trx_obj_ptr->flags & 1) printf("Available in site A.\n");
    if (trx_obj_ptr->flags & 2) printf("Available in site B.\n");
    if (trx_obj_ptr->flags & 4) printf("Compatible with link.\n");
    printf("\n");
}

extern "C" void nt_trx_object_list_print(const KelT_Ll_Desc *obj_lptr) {
    KEL_FN("nt_trx_object_list_print");
    for (int i = 0; obj_lptr && i < obj_lptr->count; i++)
        nt_trx_object_print(static_cast<const NtT_Trx_Object *>(obj_lptr->items[i]));
}

extern "C" void nt_trx_object_list_list_print(const KelT_Ll_Desc *list_lptr) {
    KEL_FN("nt_trx_object_list_list_print");
    for (int i = 0; list_lptr && i < list_lptr->count; i++)
        nt_trx_object_list_print(static_cast<const KelT_Ll_Desc *>(list_lptr->items[i]));
}

/* ========================================================================
** Transceiver assignment
*/
extern "C" void nt_link_pkfmt_gen_DS_init(NtT_Link *link_ptr) {
    // Turns the text of the link's packet formats into the auxiliary data that the compatibility
    // tests read. It must run after the attributes are updated and before a search. A link without
    // the attribute, or a text that yields no data, is left as it is.
    KEL_FN("nt_link_pkfmt_gen_DS_init");
    ObjT_Attr *attr = nullptr;
    if (!link_ptr || !link_ptr->attr_obj ||
        obj_attr_obtain_by_name(link_ptr->attr_obj, "packet formats", &attr) != 1 || !attr)
        return;
    char text[OBJC_TEXT_SIZE] = "";
    obj_attr_value_get(nullptr, attr, text);
    ObjT_Gen_DS *ds = nd_chanobj_pf_gen_ds_create(text);
    if (ds) obj_attr_aspec_set(attr, ds);
}

// Takes the entry at position 1 out of the answer and writes its names to the link, so repeated
// calls go through the levels one by one. The removed candidate is not freed, because its level
// still owns it. Returns how many modules were written, 0 when no entry is left.
extern "C" int nt_link_trx_assign(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                  const char *atr0_name, const char *attr1_name,
                                  const char *site_prefix) {
    KEL_FN("nt_link_trx_assign");
    if (!link_ptr || !cand_lptr || cand_lptr->count < 2) return 0;
    auto *t = static_cast<NtT_Trx_Object *>(Kel_Ll_Delete_Position(cand_lptr, 1));
    if (!t) return 0; /* an empty entry fills nothing */
    std::string prefix = site_prefix ? site_prefix : "";
    attr_text_set(link_ptr->attr_obj, atr0_name, prefix + "." + t->trx_name[0]);
    if (t->count == 2) attr_text_set(link_ptr->attr_obj, attr1_name, prefix + "." + t->trx_name[1]);
    return t->count;
}

namespace {

/* Levels as a list of lists; null when memory runs out. */
KelT_Ll_Desc *levels_make(std::initializer_list<KelT_Ll_Desc *> lists) {
    KelT_Ll_Desc *levels = Kel_Ll_Create();
    for (KelT_Ll_Desc *l : lists) {
        // The function takes over the lists it is given. One that cannot be added is freed here,
        // so the caller has just the result to release, though it may hold fewer levels than were
        // passed.
        if (levels && l && Kel_Ll_Append_Tail(levels, l) == 1) continue;
        nd_chanobjs_list_free(l);
        Kel_Ll_Destroy(l);
    }
    return levels;
}

bool level_empty(KelT_Ll_Desc *levels, int n) {
    auto *l = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(levels, n));
    return !l || l->count == 0;
}

bool node_end(int id) {
    NtT_Site *s = site_of(id);
    return s && !is_subnet_site(s);
}

} // namespace

// Runs the search and writes its answer. cand_lptr must come in empty, since the link object has
// to land at position 0. On failure both attributes get the end's prefix with ".NONE", so the link
// still shows which nodes it joins, and the result is -1.
extern "C" int nt_ptsimp_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                      KelT_Ll_Desc *list_lptr, NtT_Site_Set *site_set_ptr) {
    KEL_FN("nt_ptsimp_link_trx_set");
    if (!link_ptr || !cand_lptr || !list_lptr || !site_set_ptr) return -1;
    Kel_Ll_Append_Tail(cand_lptr, link_ptr->attr_obj);
    std::string pa = site_set_ptr->prefix_a, pb = site_set_ptr->prefix_b;
    if (list_lptr->count < 2 || level_empty(list_lptr, 0) || level_empty(list_lptr, 1) ||
        Kel_Ll_Build_List(list_lptr, cand_lptr, nt_ptsimp_trx_set_done, site_set_ptr) != 1) {
        attr_text_set(link_ptr->attr_obj, "transmitter", pa + ".NONE");
        attr_text_set(link_ptr->attr_obj, "receiver", pb + ".NONE");
        return -1;
    }
    nt_link_trx_assign(link_ptr, cand_lptr, "transmitter", "", pa.c_str());
    // The call above removed the transmitter's entry, so the receiver now stands at position 1.
    nt_link_trx_assign(link_ptr, cand_lptr, "receiver", "", pb.c_str());
    return 1;
}

extern "C" int nt_ptdup_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                     KelT_Ll_Desc *list_lptr, NtT_Site_Set *site_set_ptr) {
    KEL_FN("nt_ptdup_link_trx_set");
    if (!link_ptr || !cand_lptr || !list_lptr || !site_set_ptr) return -1;
    Kel_Ll_Append_Tail(cand_lptr, link_ptr->attr_obj);
    std::string pa = site_set_ptr->prefix_a, pb = site_set_ptr->prefix_b;
    if (Kel_Ll_Build_List(list_lptr, cand_lptr, nt_ptdup_trx_set_done, site_set_ptr) != 1) {
        attr_text_set(link_ptr->attr_obj, "transmitter a", pa + ".NONE");
        attr_text_set(link_ptr->attr_obj, "receiver a", pa + ".NONE");
        attr_text_set(link_ptr->attr_obj, "transmitter b", pb + ".NONE");
        attr_text_set(link_ptr->attr_obj, "receiver b", pb + ".NONE");
        return -1;
    }
    // The four calls follow the level order. With pairs at both ends the answer has two entries:
    // the first two calls write all four attributes and the last two find nothing. With single
    // modules each call writes one. For a pair taken from a receiver level the receiver is the
    // first name, so the last two calls name the attributes in the reverse order.
    nt_link_trx_assign(link_ptr, cand_lptr, "transmitter a", "receiver a", pa.c_str());
    nt_link_trx_assign(link_ptr, cand_lptr, "transmitter b", "receiver b", pb.c_str());
    nt_link_trx_assign(link_ptr, cand_lptr, "receiver a", "transmitter a", pa.c_str());
    nt_link_trx_assign(link_ptr, cand_lptr, "receiver b", "transmitter b", pb.c_str());
    return 1;
}

namespace {

/* The common body of the point-to-point end setters. */
int pt_node_trx_set(NtT_Link *link, int a, int b, const char *pa, const char *pb, int *opts,
                    bool duplex) {
    // Transceivers belong to nodes, so a missing end or a subnet is refused before anything is
    // changed. A subnet end first has to be narrowed to a node, as the dialog does.
    if (!link || a == -1 || b == -1 || !node_end(a) || !node_end(b)) return -1;
    NtT_Site *sa = site_of(a), *sb = site_of(b);
    int pairs = duplex ? 4 : 0;
    KelT_Ll_Desc *levels =
        duplex ? levels_make({nt_site_build_trx_list(sa, NdC_Module_Pttx, pairs),
                              nt_site_build_trx_list(sb, NdC_Module_Pttx, pairs),
                              nt_site_build_trx_list(sa, NdC_Module_Ptrx, pairs),
                              nt_site_build_trx_list(sb, NdC_Module_Ptrx, pairs)})
               : levels_make({nt_site_build_trx_list(sa, NdC_Module_Pttx, pairs),
                              nt_site_build_trx_list(sb, NdC_Module_Ptrx, pairs)});
    nt_attr_link_update(NtI_Model_Ptr, link, 0);
    // Follows the update, which may change the formats, and comes before the search that reads
    // them.
    nt_link_pkfmt_gen_DS_init(link);
    auto *set = static_cast<NtT_Site_Set *>(Kel_Alloc_Memory(sizeof(NtT_Site_Set)));
    KelT_Ll_Desc *cand = Kel_Ll_Create();
    int result = -1;
    if (levels && set && cand) {
        // Without an option word from the caller, free transceivers alone are considered.
        nt_site_set_data_install(set, a, b, pa, pb, opts ? *opts : 1);
        result = duplex ? nt_ptdup_link_trx_set(link, cand, levels, set)
                        : nt_ptsimp_link_trx_set(link, cand, levels, set);
    }
    nt_trx_lists_list_dealloc(levels, cand);
    Kel_Free_Memory(set);
    return result;
}

/* Searches the levels for a tap; true when found (cand holds the answer). */
bool tap_search(KelT_Ll_Desc *levels, KelT_Ll_Desc *cand, ObjT_Object *bus_obj,
                KelT_Ll_Build_Done_Proc done, NtT_Site_Set *set) {
    // An earlier search may have left entries behind, so the list starts again with the bus object
    // at position 0.
    Kel_Ll_Clear(cand);
    Kel_Ll_Append_Tail(cand, bus_obj);
    return Kel_Ll_Build_List(levels, cand, done, set) == 1;
}

} // namespace

extern "C" int nt_ptsimp_node_trx_set(NtT_Link *link, int site_a, int site_b,
                                      const char *prefix_a, const char *prefix_b,
                                      int *setter_options) {
    KEL_FN("nt_ptsimp_node_trx_set");
    return pt_node_trx_set(link, site_a, site_b, prefix_a, prefix_b, setter_options, false);
}

extern "C" int nt_ptdup_node_trx_set(NtT_Link *link, int site_a, int site_b,
                                     const char *prefix_a, const char *prefix_b,
                                     int *setter_options) {
    KEL_FN("nt_ptdup_node_trx_set");
    return pt_node_trx_set(link, site_a, site_b, prefix_a, prefix_b, setter_options, true);
}

// Tries transmitter and receiver together, then a transmitter alone, then a receiver alone, and
// takes the first that works. A tap with one direction counts as success (1) and gets ".NONE" for
// the other; -1 with a node and bus at hand means that both were set to ".NONE". The candidates
// are matched against the bus, not the tap.
extern "C" int nt_bustap_node_trx_set(NtT_Link *link, int site_a, int, const char *prefix_a,
                                      const char *, int *setter_options) {
    KEL_FN("nt_bustap_node_trx_set");
    if (!link || site_a == -1 || !node_end(site_a)) return -1;
    auto *e = static_cast<NtT_Link_Tap_End *>(link->end_data);
    NtT_Link *bus = e ? nt_link_id_to_ptr(NtI_Model_Ptr, e->bus_id) : nullptr;
    // The model's own lookup comes first; the pointer in the end record serves when the id finds
    // nothing.
    if (!bus) bus = e ? e->bus : nullptr;
    if (!bus) return -1;
    bool drawn = link->link_drawn != 0;
    // The link is drawn with option 0 before its attributes change and with option 1 afterwards,
    // and only if it was drawn at the start.
    if (drawn) link_draw_current(link, 0);
    KelT_Ll_Desc *tx = Kel_Ll_Create(), *rx = Kel_Ll_Create();
    if (tx) nt_site_get_trx_list(site_a, tx, NdC_Module_Butx, 4);
    if (rx) nt_site_get_trx_list(site_a, rx, NdC_Module_Burx, 4);
    auto *set = static_cast<NtT_Site_Set *>(Kel_Alloc_Memory(sizeof(NtT_Site_Set)));
    KelT_Ll_Desc *cand = Kel_Ll_Create();
    KelT_Ll_Desc *both = Kel_Ll_Create(), *one = Kel_Ll_Create();
    int result = -1;
    if (tx && rx && set && cand && both && one) {
        nt_site_set_data_install(set, site_a, -1, prefix_a, nullptr, setter_options ? *setter_options : 1);
        std::string p = set->prefix_a;
        nt_attr_link_update(NtI_Model_Ptr, bus, 0);
        nt_link_pkfmt_gen_DS_init(bus);
        // both and one merely refer to tx and rx, which are used again in later attempts. They are
        // therefore cleared or destroyed as descriptors, and the candidates are freed once, at the
        // end, through levels_make.
        Kel_Ll_Append_Tail(both, tx);
        Kel_Ll_Append_Tail(both, rx);
        if (tap_search(both, cand, bus->attr_obj, nt_bustap_trx_set_done, set)) {
            nt_link_trx_assign(link, cand, "transmitter", "receiver", p.c_str());
            nt_link_trx_assign(link, cand, "receiver", "transmitter", p.c_str());
            result = 1;
        } else {
            Kel_Ll_Append_Tail(one, tx);
            if (tap_search(one, cand, bus->attr_obj, nt_bustap_single_trx_set_done, set)) {
                nt_link_trx_assign(link, cand, "transmitter", "", p.c_str());
                attr_text_set(link->attr_obj, "receiver", p + ".NONE");
                result = 1;
            } else {
                Kel_Ll_Clear(one);
                Kel_Ll_Append_Tail(one, rx);
                if (tap_search(one, cand, bus->attr_obj, nt_bustap_single_trx_set_done, set)) {
                    nt_link_trx_assign(link, cand, "receiver", "", p.c_str());
                    attr_text_set(link->attr_obj, "transmitter", p + ".NONE");
                    result = 1;
                } else {
                    attr_text_set(link->attr_obj, "transmitter", p + ".NONE");
                    attr_text_set(link->attr_obj, "receiver", p + ".NONE");
                }
            }
        }
    }
    if (drawn) link_draw_current(link, 1);
    Kel_Ll_Destroy(both);
    Kel_Ll_Destroy(one);
    nt_trx_lists_list_dealloc(levels_make({tx, rx}), cand);
    Kel_Free_Memory(set);
    return result;
}

namespace {

/* The end ids as the transceiver setters take them: a point-to-point
** link's a and b, a tap's tapped node as a (b -1). */
void link_ends(const NtT_Link *link, int *a, int *b) {
    nt_link_end_ids_get(link, a, b);
    // The node's id is copied to a before b is overwritten; the comma keeps both within the
    // condition.
    if (link && link->type == NtC_Link_Tap) *a = *b, *b = -1;
}

// A bus has no transceivers of its own and gives null, so callers exclude it before they call the
// result.
NtT_End_Setter setter_of(int link_type) {
    switch (link_type) {
    case NtC_Link_Simplex: return nt_ptsimp_node_trx_set;
    case NtC_Link_Duplex: return nt_ptdup_node_trx_set;
    case NtC_Link_Tap: return nt_bustap_node_trx_set;
    default: return nullptr;
    }
}

int auto_trx_set(NtT_Link *link, int type) {
    if (!link || link->type != type) return -1;
    int a, b, opts = 1;
    link_ends(link, &a, &b);
    // Null prefixes make the site names the prefixes, and option 1 admits free transceivers alone.
    return setter_of(type)(link, a, b, nullptr, nullptr, &opts);
}

} // namespace

extern "C" int nt_ptsimp_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_ptsimp_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Simplex);
}

extern "C" int nt_ptdup_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_ptdup_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Duplex);
}

extern "C" int nt_bustap_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_bustap_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Tap);
}

// Chooses without asking. A bus has its attributes updated but gives -1, and so does a link with a
// subnet at an end, because the setters accept nodes alone.
extern "C" int nt_link_trx_choose(NtT_Link *link_ptr) {
    KEL_FN("nt_link_trx_choose");
    if (!link_ptr) return -1;
    nt_attr_link_update(NtI_Model_Ptr, link_ptr, 0);
    if (link_ptr->type == NtC_Link_Bus) return -1;
    return auto_trx_set(link_ptr, link_ptr->type);
}

extern "C" int nt_link_trx_choose_prompt(NtT_Link *link_ptr, int options) {
    KEL_FN("nt_link_trx_choose_prompt");
    if (!link_ptr) return 1;
    nt_attr_link_update(NtI_Model_Ptr, link_ptr, 0);
    // Indexed by the link type. The bus row is empty and is not reached, as the test below returns
    // first.
    static const char *const labels[4][2] = {
        {"tx node", "rx node"}, {"node a", "node b"}, {nullptr, nullptr}, {"node", ""}};
    if (link_ptr->type < 0 || link_ptr->type > 3 || link_ptr->type == NtC_Link_Bus) return 1;
    int a, b;
    link_ends(link_ptr, &a, &b);
    nt_link_trx_nodes_choose(link_ptr, labels[link_ptr->type][0], labels[link_ptr->type][1], a, b,
                             setter_of(link_ptr->type), 1, options);
    return 1;
}

extern "C" void nt_link_trx_nodes_choose(NtT_Link *link_ptr, const char *label_a,
                                         const char *label_b, int site_a, int site_b,
                                         NtT_End_Setter setter, int setter_options, int options) {
    KEL_FN("nt_link_trx_nodes_choose");
    if (!link_ptr || !setter) return;
    NtT_Site *sa = site_of(site_a), *sb = site_of(site_b);
    bool a_sub = site_a >= 0 && is_subnet_site(sa), b_sub = site_b >= 0 && is_subnet_site(sb);
    // With nodes at both ends there is nothing to ask, so the setter runs at once. One subnet end
    // is enough to need the dialog, which then calls the setter and restarts the tool itself.
    if (!a_sub && !b_sub) {
        int opts = setter_options;
        setter(link_ptr, site_a, site_b, nullptr, nullptr, &opts); /* its result is not used */
        if (options & 1) nt_link_create_restart();
        return;
    }
    // The dialog outlives this call, so the option word cannot be a local variable. The open
    // function takes it over and frees it, also when it fails.
    int *word = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    if (!word) return;
    *word = setter_options;
    std::string na = a_sub ? attr_text(sa->attr_obj, "name") : "";
    std::string nb = b_sub ? attr_text(sb->attr_obj, "name") : "";
    nt_link_trx_node_dbox_open(link_ptr, a_sub, site_a, label_a, na.c_str(), b_sub, site_b,
                               label_b, nb.c_str(), setter, word, options);
}

/* ------------------------------------------------------------------------
** The node selection dialog
*/
namespace {

/* The nodes below a subnet as pop-up items ("NONE" when it has none). */
KelT_Textlist *node_items(NtT_Site *subnet, const char *subnet_name) {
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!items) return nullptr;
    nt_tree_child_names_get(NtI_Model_Ptr, subnet, items, 1, subnet_name);
    nt_object_name_list_sort(items);
    // The list is never empty, so the pop-up has an item to show; chosen_node reads "NONE" as no
    // node.
    if (items->count == 0) Kel_Textlist_Append(items, "NONE");
    return items;
}

int row_add(HuxT_Dbox *d, int row, const char *label, const char *popup, KelT_Textlist *items) {
    // Rows are 24 high and 34 apart: row 0 covers 10 to 34, row 1 covers 44 to 68. The bottom edge
    // is returned so that the buttons can be placed below the last row.
    int top = 10 + 34 * row;
    HuxT_Bbox lrect = {10, top, 90, top + 24}, prect = {100, top, 260, top + 24};
    const char *l = label ? label : "";
    HuxT_Control *lc = Hux_Ctl_Label_Create(l, &lrect, 0, l);
    if (lc && Hux_Dbox_Ctl_Add(d, lc) != 1) lc = nullptr;
    HuxT_Control *pc = Hux_Ctl_Popup_Menu_Create(popup, &prect, 0, items, 0, 10);
    if (pc) Hux_Dbox_Ctl_Add(d, pc);
    return top + 24;
}

NtT_Trx_Node_Dbox_State *dbox_state(HuxT_Control *ctl) {
    return static_cast<NtT_Trx_Node_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* The link of the dialog, when it is still in the installed model. */
NtT_Link *dbox_link(const NtT_Trx_Node_Dbox_State *st) {
    // The dialog stays open while the user may delete the link or change models. The stored
    // pointer is therefore compared and not followed: the model must be the same, the id must
    // still be found, and it must lead to the same link, since an id could have been given to
    // another.
    if (!st || st->model != NtI_Model_Ptr || !NtI_Model_Ptr) return nullptr;
    NtT_Link *link = nt_link_id_to_ptr(NtI_Model_Ptr, st->link_id);
    return link == st->link ? link : nullptr;
}

/* The node an end's pop-up names: its id (-1 for none) and the chosen
** item, the end's prefix. */
int chosen_node(HuxT_Dbox *d, const char *popup, const KelT_Textlist *items, int subnet_id,
                std::string *item_out) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, popup);
    // The pop-up keeps the chosen index as its data. It indexes the same list the menu was built
    // from, so that list must not be reordered while the dialog is open. Without a control the
    // first item is taken.
    int index = c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
    const char *item = Kel_Textlist_Line_Get(items, index);
    *item_out = item ? item : "";
    if (!item || Kel_String_Equal(item, "NONE")) return -1;
    char below[OBJC_TEXT_SIZE];
    // The search starts below the subnet, so it gets the tail of the item, while item_out keeps
    // the whole item as the prefix of the transceiver names.
    Kel_Str_Tail_Field(item, ".", below, sizeof below);
    NtT_Site *site = nullptr;
    if (nt_site_find_by_name(NtI_Model_Ptr, subnet_id, below, &site) == -1 || !site) {
        std::string line = std::string("Verify that subnet and node names (like ") + item + ")";
        Hux_Msg(3, "Unable to determine node to which link is connected.", line.c_str(),
                "are valid in your model.");
        return -1;
    }
    return site->id;
}

/* Ends the dialog: the link's hook goes, the tool restarts when asked. */
void dbox_end(HuxT_Control *ctl, NtT_Trx_Node_Dbox_State *st) {
    NtT_Link *link = dbox_link(st);
    if (link) {
        link->close_proc = nullptr;
        link->close_dbox = nullptr;
    }
    // The option is read and the dialog fetched before the destruction, because the destroy
    // procedure frees st.
    bool restart = st && (st->options & 1);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    if (restart) nt_link_create_restart();
    Hux_Dbox_Destroy(d);
}

} // namespace

// Builds the dialog with one pop-up per subnet end and ties it to the link. It owns setter_options
// from the call on, whatever the outcome. Once the dialog exists, its destroy procedure frees the
// state; before that, the failure branches have to do it by hand.
extern "C" void nt_link_trx_node_dbox_open(NtT_Link *link_ptr, int a_is_subnet, int site_a,
                                           const char *label_a, const char *subnet_a_name,
                                           int b_is_subnet, int site_b, const char *label_b,
                                           const char *subnet_b_name, NtT_End_Setter setter,
                                           int *setter_options, int options) {
    KEL_FN("nt_link_trx_node_dbox_open");
    auto *st = static_cast<NtT_Trx_Node_Dbox_State *>(
        Kel_Alloc_Memory(sizeof(NtT_Trx_Node_Dbox_State)));
    if (!st || !link_ptr) {
        Kel_Free_Memory(st);
        Kel_Free_Memory(setter_options);
        return;
    }
    st->link = link_ptr;
    st->site_a_id = site_a;
    st->site_b_id = site_b;
    st->setter = setter;
    st->setter_options = setter_options;
    st->options = options;
    st->link_id = link_ptr->id;
    st->model = NtI_Model_Ptr;
    // An end that is a node gets no list; the OK procedure takes the missing list as a sign to use
    // the end's site as it is.
    if (a_is_subnet) st->names_a = node_items(site_of(site_a), subnet_a_name);
    if (b_is_subnet) st->names_b = node_items(site_of(site_b), subnet_b_name);
    // The dialog is placed 10 to the right of and below the subnet it asks about, end b when both
    // are subnets. If the site or the displayed subnet is not found, it goes to (10, 10).
    NtT_Site *ref = site_of(b_is_subnet ? site_b : site_a);
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    HuxT_Point pos = {0, 0};
    if (ref && sub && sub->subnet_data) {
        double x = 0, y = 0;
        obj_attr_get(nullptr, ref->attr_obj, "x position", &x);
        obj_attr_get(nullptr, ref->attr_obj, "y position", &y);
        nt_unit_to_virtual(sub->subnet_data, x, y, &pos);
    }
    HuxT_Bbox rect = {pos.x + 10, pos.y + 10, pos.x + 10, pos.y + 10};
    const char *title = a_is_subnet && b_is_subnet ? "Select Nodes" : "Select Node";
    HuxT_Dbox *d = Hux_Dbox_Create(title, &rect, 0x815, st);
    if (!d) {
        Kel_Textlist_Destroy(st->names_a);
        Kel_Textlist_Destroy(st->names_b);
        Kel_Free_Memory(st->setter_options);
        Kel_Free_Memory(st);
        return;
    }
    // Set as soon as the dialog exists, so that its later destruction releases the state, the
    // lists and the option word.
    Hux_Dbox_Action_Set(d, 6, nt_link_trx_node_dbox_state_destroy);
    int row = 0, bottom = 10;
    if (a_is_subnet) bottom = row_add(d, row++, label_a, "site_a_popup", st->names_a);
    if (b_is_subnet) bottom = row_add(d, row++, label_b, "site_b_popup", st->names_b);
    // Both buttons start 10 below the last row: at 44 with one pop-up, at 78 with two.
    HuxT_Bbox ok_rect = {180, bottom + 10, 260, bottom + 34};
    HuxT_Bbox cancel_rect = {90, bottom + 10, 170, bottom + 34};
    HuxT_Control *ok = Hux_Ctl_Button_Create("OK", &ok_rect, 0, "OK", nt_link_trx_node_dbox_ok_proc);
    if (ok && Hux_Dbox_Ctl_Add(d, ok) == 1) Hux_Dbox_Ctl_Default_Set(d, ok);
    HuxT_Control *cancel =
        Hux_Ctl_Button_Create("Cancel", &cancel_rect, 0, "Cancel", nt_link_trx_node_dbox_cancel_proc);
    if (cancel) Hux_Dbox_Ctl_Add(d, cancel);
    // Through this hook the link can close the dialog when it goes away, so that no dialog remains
    // for a link that is gone.
    link_ptr->close_proc = nt_link_trx_link_delete;
    link_ptr->close_dbox = d;
    Hux_Dbox_Show(d);
}

extern "C" int nt_link_trx_node_dbox_ok_proc(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_link_trx_node_dbox_ok_proc");
    NtT_Trx_Node_Dbox_State *st = dbox_state(ctl_ptr);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    NtT_Link *link = dbox_link(st);
    // If the link has gone in the meantime, nothing is set, but the dialog still ends and the tool
    // may restart.
    if (link && st->setter) {
        int a = st->site_a_id, b = st->site_b_id;
        std::string item_a, item_b;
        if (st->names_a) a = chosen_node(d, "site_a_popup", st->names_a, st->site_a_id, &item_a);
        if (st->names_b) b = chosen_node(d, "site_b_popup", st->names_b, st->site_b_id, &item_b);
        // An end with a pop-up passes the chosen item as prefix, so a choice of "west.n1" leads to
        // names like "west.n1.tx0". An end without one passes null and gets its site's name. An
        // end left at "NONE" has id -1, which the setters refuse.
        st->setter(link, a, b, st->names_a ? item_a.c_str() : nullptr,
                   st->names_b ? item_b.c_str() : nullptr, st->setter_options);
    }
    dbox_end(ctl_ptr, st);
    return 0;
}

// The link stays in the model with its transceivers as they were, and the tool restarts in the
// same way as after OK.
extern "C" int nt_link_trx_node_dbox_cancel_proc(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_link_trx_node_dbox_cancel_proc");
    dbox_end(ctl_ptr, dbox_state(ctl_ptr));
    return 0;
}

extern "C" int nt_link_trx_node_dbox_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_link_trx_node_dbox_state_destroy");
    auto *st = dbox_ptr ? static_cast<NtT_Trx_Node_Dbox_State *>(Hux_Dbox_State_Get(dbox_ptr))
                        : nullptr;
    if (!st) return 1;
    /* A link still pointing its hook at this dialog lets go of it. */
    NtT_Link *link = dbox_link(st);
    // The link may by now have no hook, or one to another dialog; a hook that is not ours has to
    // stay.
    if (link && link->close_dbox == dbox_ptr) {
        link->close_proc = nullptr;
        link->close_dbox = nullptr;
    }
    Kel_Free_Memory(st->setter_options);
    Kel_Textlist_Destroy(st->names_a);
    Kel_Textlist_Destroy(st->names_b);
    Kel_Free_Memory(st);
    // With the state cleared, a second call for the same dialog returns early instead of freeing
    // again.
    Hux_Dbox_State_Set(dbox_ptr, nullptr);
    return 1;
}

extern "C" void nt_link_trx_link_delete(NtT_Link *link) {
    KEL_FN("nt_link_trx_link_delete");
    if (!link) return;
    auto *d = static_cast<HuxT_Dbox *>(link->close_dbox);
    // The hook is cleared first, while the dialog is kept in d, so that the destroy procedure
    // finds nothing left to undo on the link. The creation tool is not restarted on this way.
    link->close_proc = nullptr;
    link->close_dbox = nullptr;
    if (d) Hux_Dbox_Destroy(d);
}

/* ------------------------------------------------------------------------
** Choosing again, attachment and hierarchical names
*/
namespace {

/* The end node and prefix a transceiver value names below the link's
** subnet; the end record's site when it names none. */
void end_recover(const NtT_Link *link, const std::string &value, int fallback, int *site,
                 std::string *prefix) {
    NtT_Site *s = nullptr;
    // For "west.n1.tx0" the part before the last dot, "west.n1", is looked up below the link's
    // subnet. If that is no node, the value itself may name a site, as "west.n1" does, whose
    // stripped form "west" is a subnet and so is refused. When neither is found, the fallback id
    // is used with the value as prefix.
    std::string stripped = strip_tail(value);
    if (nt_site_find_by_name(NtI_Model_Ptr, link->parent_id, stripped.c_str(), &s) == 1 && s &&
        !is_subnet_site(s)) {
        *site = s->id;
        *prefix = stripped;
        return;
    }
    if (nt_site_find_by_name(NtI_Model_Ptr, link->parent_id, value.c_str(), &s) == 1 && s) {
        *site = s->id;
        *prefix = value;
        return;
    }
    *site = fallback;
    *prefix = value;
}

} // namespace

extern "C" void nt_link_trx_rechoose(NtT_Link *link_ptr, int options) {
    KEL_FN("nt_link_trx_rechoose");
    (void)options;
    if (!link_ptr || link_ptr->type == NtC_Link_Bus || !setter_of(link_ptr->type)) return;
    // One attribute per end is enough to find its node. A duplex end is read from its transmitter;
    // a simplex link has the receiver at its second end, and a tap has no second end.
    const char *va_name = link_ptr->type == NtC_Link_Duplex ? "transmitter a" : "transmitter";
    const char *vb_name = link_ptr->type == NtC_Link_Duplex ? "transmitter b"
                          : link_ptr->type == NtC_Link_Simplex ? "receiver"
                                                               : nullptr;
    int ea, eb;
    link_ends(link_ptr, &ea, &eb);
    int a = -1, b = -1;
    std::string pa, pb;
    end_recover(link_ptr, attr_text(link_ptr->attr_obj, va_name), ea, &a, &pa);
    if (vb_name) end_recover(link_ptr, attr_text(link_ptr->attr_obj, vb_name), eb, &b, &pb);
    // The ends are recovered from the attribute values first, then the old choice is dropped, then
    // the search runs. nt_trx_used looks at this link too, so its present transceivers would
    // otherwise count as taken.
    nt_link_trxs_deselect(link_ptr);
    int opts = 1; /* free transceivers only */
    setter_of(link_ptr->type)(link_ptr, a, b, pa.c_str(), vb_name ? pb.c_str() : nullptr, &opts);
}

// Tells whether a link ends at the node, also when the node lies inside a subnet where the link
// ends. In the latter case the end ids name the subnet, so the node is recognised by its name in
// the transceiver values.
extern "C" int nt_link_node_attached(NtT_Link *link_ptr, NtT_Site *site_ptr) {
    KEL_FN("nt_link_node_attached");
    if (!link_ptr || !site_ptr || link_ptr->type == NtC_Link_Bus) return 0;
    int a, b;
    link_ends(link_ptr, &a, &b);
    // Node and link in the same subnet can be compared by id, with no need for names.
    if (site_ptr->parent_id == link_ptr->parent_id)
        return site_ptr->id == a || (b != -1 && site_ptr->id == b) ? 1 : 0;
    // The name is relative to the link's subnet: for n1 in west it is "west.n1", which equals
    // "west.n1.tx0" without its last part. Null means that the node is not below that subnet, so
    // the link cannot reach it.
    const char *hname = nt_site_hname_get(site_ptr, link_ptr->parent_id);
    if (!hname) return 0;
    std::string name = hname;
    const char *va = link_ptr->type == NtC_Link_Duplex ? "transmitter a" : "transmitter";
    const char *vb = link_ptr->type == NtC_Link_Duplex ? "transmitter b"
                     : link_ptr->type == NtC_Link_Simplex ? "receiver"
                                                          : nullptr;
    if (a != -1 && strip_tail(attr_text(link_ptr->attr_obj, va)) == name) return 1;
    if (vb && b != -1 && strip_tail(attr_text(link_ptr->attr_obj, vb)) == name) return 1;
    return 0;
}

// Builds the dotted name of a site as seen from a subnet by walking up through its parents. A site
// directly in the subnet gives its own name. If the top is reached without meeting the subnet, the
// result is null. The text lies in a static area that the next call overwrites, so a caller that
// keeps it has to copy it.
extern "C" const char *nt_site_hname_get(NtT_Site *site_ptr, int subnet_id) {
    KEL_FN("nt_site_hname_get");
    static char area[512];
    if (!site_ptr) return nullptr;
    std::string name = attr_text(site_ptr->attr_obj, "name");
    NtT_Site *cur = site_ptr;
    while (cur->parent_id != subnet_id) {
        // The parent pointer is used when it is set, and the id is the way up when it is not.
        NtT_Site *parent = cur->parent ? cur->parent : site_of(cur->parent_id);
        if (!parent) return nullptr;
        name = attr_text(parent->attr_obj, "name") + "." + name;
        cur = parent;
    }
    snprintf(area, sizeof area, "%s", name.c_str()); /* longer names are cut at 511 */
    return area;
}
