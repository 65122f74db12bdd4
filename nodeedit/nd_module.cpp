/*
** Module placement: the twelve palette tools and their location callback,
** default names of modules and connections, the name and position tests,
** the module hit test, and the menu that lists a module's connections.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "nd_int.h"
#include "zor.h"

// Puts new modules into the current model, gives them and new connections unused names, tests
// points against module boxes and shows a module's connections as a menu. A palette tool calls
// nd_module_create_locate, which keeps the kind in toolkit state and asks for a location; the
// callback nd_module_locate then reads Hux_Point and builds, names, draws and adds the module.
// Naming and the single point test ask the nd_index_ functions instead of walking the lists, so a
// module added to the model must also be reported there. The connection listing works in the same
// two steps, with nd_connectivity_sel as its callback.
HuxT_Rect NdI_Module_Rect = {0, 0, 32, 32};

// Indexed by module kind, so the order must follow the NdC_Module_ values. Each entry is a printf
// format with exactly one %d, which new_name fills in.
static const char *const kModuleTemplates[NDC_MODULE_KIND_COUNT] = {
    "p_%d",  "q_%d",  "g_%d",  "c_%d",  "pt_%d", "pr_%d",
    "bt_%d", "br_%d", "rt_%d", "rr_%d", "a_%d",  "e_%d"};
// Indexed by connection type, in the same way as the module templates.
static const char *const kConnTemplates[3] = {"strm_%d", "stat_%d", "assoc_%d"};

// Returns null for a kind outside the table, including the -1 that state_kind gives when there is
// no state.
extern "C" const char *nd_module_template(int kind) {
    return kind >= 0 && kind < NDC_MODULE_KIND_COUNT ? kModuleTemplates[kind] : nullptr;
}

extern "C" const char *nd_connection_template(int type) {
    return type >= 0 && type < 3 ? kConnTemplates[type] : nullptr;
}

// The text must have room for OBJC_TEXT_SIZE characters, as in name_of. It is emptied again when
// the read fails, so the caller gets either the name or an empty string.
extern "C" void nd_object_name_get(ObjT_Object *obj, char *text) {
    text[0] = '\0';
    if (obj && obj_attr_get(nullptr, obj, "name", text) != 1) text[0] = '\0';
}

static std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nd_object_name_get(obj, text);
    return text;
}

/* ========================================================================
** Names
*/
extern "C" int nd_object_name_exists(const char *name) {
    // The selector 3 covers modules and connections together, where 1 asks for modules alone and 2
    // for connections alone.
    return nd_index_name_count(NdI_Model_Ptr, 3, name) > 0 ? 1 : 0;
}

extern "C" int nd_module_name_exists(const char *name) {
    return nd_index_name_count(NdI_Model_Ptr, 1, name) > 0 ? 1 : 0;
}

extern "C" int nd_connection_name_exists(const char *name) {
    return nd_index_name_count(NdI_Model_Ptr, 2, name) > 0 ? 1 : 0;
}

/* The first free name under the template: from the count of objects of
** the kind, or past the highest index read under the template when that
** is higher, stepping on while a module or connection has the name. */
static void new_name(bool module, int kind, char *name_out) {
    const char *t = module ? nd_module_template(kind) : nd_connection_template(kind);
    name_out[0] = '\0';
    if (!t) return;
    // These two index calls take 1 for a module and 0 for a connection, unlike the selector of
    // nd_index_name_count.
    int count = nd_index_kind_count(NdI_Model_Ptr, module ? 1 : 0, kind);
    int highest = nd_index_template_max(NdI_Model_Ptr, module ? 1 : 0, kind);
    // With p_0, p_1 and p_2 the count is 3 and the highest index 2, so the search starts at p_3.
    // After p_0 is deleted the count is 2, which is not above 2, so it starts at 2 + 1 and again
    // gives p_3. Starting past the highest index keeps the loop short.
    int index = count > highest ? count : highest + 1;
    for (;; index++) {
        snprintf(name_out, OBJC_TEXT_SIZE, t, index);
        // The test spans modules and connections because a user can give any object a name that
        // looks like a template name.
        if (!nd_object_name_exists(name_out)) return;
    }
}

// Uses only the type of the module, which must be set beforehand. A null module gives an empty
// name.
extern "C" void nd_module_new_name(NdT_Module *module, char *name_out) {
    if (!module) {
        name_out[0] = '\0';
        return;
    }
    new_name(true, module->type, name_out);
}

extern "C" void nd_connection_new_name(NdT_Connection *connection, char *name_out) {
    if (!connection) {
        name_out[0] = '\0';
        return;
    }
    new_name(false, connection->type, name_out);
}

/* ========================================================================
** Positions
*/
static const HuxT_Icon *icon_of(const NdT_Module *m) {
    return static_cast<const HuxT_Icon *>(m->icon);
}

// The full box of the icon around the position. An icon 33 wide at x 100 runs from 84 to 117,
// since the left half is rounded down and the full width is then added.
extern "C" HuxT_Bbox nd_module_icon_box(const NdT_Module *m) {
    const HuxT_Icon *icon = icon_of(m);
    // A module without an icon counts as 32 by 32, the size of NdI_Module_Rect.
    if (!icon) return HuxT_Bbox{m->pos.x - 16, m->pos.y - 16, m->pos.x + 16, m->pos.y + 16};
    int left = m->pos.x - icon->width / 2, top = m->pos.y - icon->height / 2;
    return HuxT_Bbox{left, top, left + icon->width, top + icon->height};
}

/* The box of the hit tests: the halves on both sides of the position. */
static HuxT_Bbox half_box(const NdT_Module *m) {
    // Both halves are rounded down here, so the 33 wide icon at x 100 runs from 84 to 116, one
    // less than in nd_module_icon_box. With even sizes the two boxes are equal.
    const HuxT_Icon *icon = icon_of(m);
    int hw = icon ? icon->width / 2 : 16, hh = icon ? icon->height / 2 : 16;
    return HuxT_Bbox{m->pos.x - hw, m->pos.y - hh, m->pos.x + hw, m->pos.y + hh};
}

// Answers 0 when the point, the model or its module list is missing.
extern "C" int nd_module_pos_occupied(HuxT_Point *point) {
    NdT_Model *m = NdI_Model_Ptr;
    return point && m && m->modules ? nd_index_module_box_hit(m, point) : 0;
}

extern "C" int nd_module_unsel_pos_occupied(HuxT_Point *point) {
    NdT_Model *m = NdI_Model_Ptr;
    for (int i = 0; point && m && m->modules && i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        // Modules whose select_info is -2 are passed over, so a selection being moved does not
        // collide with itself.
        if (mod->select_info == -2) continue;
        HuxT_Bbox box = half_box(mod);
        if (in_bbox(point, &box)) return 1;
    }
    return 0;
}

/* Boxes of the modules bucketed by cells of the canvas, so that a batch
** of points asks only the modules near each point. */
namespace {
// Twice the 32 of a module without an icon, so such a box touches at most two cells in each
// direction.
constexpr int kCell = 64;
long long cell_key(int cx, int cy) {
    // The cell row goes through unsigned int so that a negative one fills only the low 32 bits.
    // Sign extended, a row of -1 would flip the column bits as well and mix up the keys.
    return (static_cast<long long>(cx) << 32) ^ static_cast<unsigned int>(cy);
}
// Rounds down for negative values too: -1 and -64 give cell -1, and -65 gives -2. Plain division
// would round toward zero and put -1 into cell 0, making that cell twice as wide as the others.
int cell_of(int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
} // namespace

// Writes one 0 or 1 per point into hits, which must hold count entries. With unselected_only it
// uses the same modules and boxes as nd_module_unsel_pos_occupied, so the batch and the single
// test agree.
extern "C" void nd_positions_occupied(const HuxT_Point *points, int count, bool unselected_only,
                                      int *hits) {
    NdT_Model *m = NdI_Model_Ptr;
    // Cleared before the early return, so the caller can read hits even when there is no model.
    for (int i = 0; i < count; i++) hits[i] = 0;
    if (!m || !m->modules || count <= 0) return;
    std::vector<HuxT_Bbox> boxes;
    std::unordered_map<long long, std::vector<int>> cells;
    for (int i = 0; i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        if (unselected_only && mod->select_info == -2) continue;
        HuxT_Bbox box = unselected_only ? half_box(mod) : nd_module_icon_box(mod);
        // The cells store positions in boxes, not module numbers, because skipped modules leave no
        // box.
        int n = static_cast<int>(boxes.size());
        boxes.push_back(box);
        // A box is entered in each cell it touches, both ends included: one from x 50 to 82 goes
        // into columns 0 and 1. A point therefore has to look only in its own cell to meet every
        // box that could hold it.
        for (int cx = cell_of(box.x1); cx <= cell_of(box.x2); cx++)
            for (int cy = cell_of(box.y1); cy <= cell_of(box.y2); cy++)
                cells[cell_key(cx, cy)].push_back(n);
    }
    for (int i = 0; i < count; i++) {
        auto it = cells.find(cell_key(cell_of(points[i].x), cell_of(points[i].y)));
        if (it == cells.end()) continue;
        for (int n : it->second)
            if (in_bbox(&points[i], &boxes[n])) {
                hits[i] = 1;
                break;
            }
    }
}

// Where boxes overlap, the module that comes first in the list wins.
extern "C" NdT_Module *nd_module_find(NdT_Model *ndmptr, HuxT_Point *vpptr) {
    KEL_FN("nd_module_find");
    for (int i = 0; vpptr && ndmptr && ndmptr->modules && i < ndmptr->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(ndmptr->modules->items[i]);
        if (!mod->icon) continue;
        HuxT_Bbox box = half_box(mod);
        if (in_bbox(vpptr, &box)) return mod;
    }
    return nullptr;
}

/* ========================================================================
** Placing a module
*/
static int state_kind() {
    // Reads back the kind that nd_module_create_locate stored as a pointer-sized integer, or -1
    // without a state.
    HuxT_State *s = Hux_State_Ptr();
    return s ? static_cast<int>(reinterpret_cast<intptr_t>(s->word[1])) : -1;
}

/* The toolkit's location callback has no result. */
static void module_located(void) { nd_module_locate(); }

// Allocates a state for the location request, and nd_module_locate releases it. The kind travels
// in word[1] because the callback takes no arguments.
extern "C" void nd_module_create_locate(int kind) {
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return;
    s->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(kind));
    Hux_Locate_Rect(module_located, "Select Location", &NdI_Module_Rect, Hux_Color_Tool_Fg_Get(),
                    ZorE_No_Snap ? 0 : 1, 1);
}

/* Ends a placement that failed: the palette button comes back up. */
static int placement_fail(NdT_Module *module) {
    // For failures after the record exists but before the model has accepted it. Once
    // nd_module_add succeeds, the module belongs to the model and must not come through here.
    nd_module_dealloc(module);
    Hux_Restore_Button();
    return -1;
}

extern "C" int nd_module_locate(void) {
    KEL_FN("nd_module_locate");
    // Read before Hux_Dealloc_State, which ends the state the kind is kept in.
    int kind = state_kind();
    NdT_Model *m = NdI_Model_Ptr;
    if (nd_module_pos_occupied(&Hux_Point)) {
        Hux_Msg(2, "The selected position is occupied", "Please select a new location.", nullptr);
        // The old state goes before the new request allocates its own, so repeated clicks on
        // occupied places do not pile up states. The palette button stays down because the tool is
        // still active.
        Hux_Dealloc_State();
        nd_module_create_locate(kind); /* the user simply picks again */
        return -1;
    }
    Hux_Dealloc_State();
    // Checked before anything is allocated, so a refusal has nothing to undo.
    if (m && yar_object_id_check(m->next_module_id, "nd_module_create:") != 1) {
        Hux_Restore_Button(); /* said why: no memory is missing */
        return -1;
    }
    /* The model utilities make the record together with the attribute
    ** object of the kind's definitions. */
    NdT_Module *module = m ? nd_module_alloc(kind, nullptr) : nullptr;
    if (!module) {
        Hux_Msg(3, "Insufficient memory to create module", "Operation canceled", nullptr);
        Hux_Restore_Button();
        return -1;
    }
    if (!module->attr_obj) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        return placement_fail(module);
    }
    // The type has to be set before nd_module_new_name, which picks the template and the counts by
    // it.
    module->type = kind;
    module->mark = 0;
    module->pos.x = Hux_Point.x;
    module->pos.y = Hux_Point.y;
    char icon_name[OBJC_TEXT_SIZE] = "";
    // Falls back to the kind's default icon when the attribute cannot be read or is empty.
    if (obj_attr_get(nullptr, module->attr_obj, "icon name", icon_name) != 1 || !icon_name[0])
        snprintf(icon_name, sizeof icon_name, "%s", nd_module_default_icon(kind));
    module->icon = Hux_Find_Icon(icon_name, 1);
    if (!module->icon) {
        Hux_Icon_Error_Print(icon_name, 0, 0);
        return placement_fail(module);
    }
    char name[OBJC_TEXT_SIZE];
    // Named while the module is still outside the model and its index, so it is not counted among
    // the existing ones.
    nd_module_new_name(module, name);
    obj_attr_set_str(module->attr_obj, "name", 0, name);
    nd_module_draw(module, &NdI_Org);
    if (nd_module_add(m, module) != 1) {
        // Drawing a second time removes the picture, which works only while position and icon are
        // the same as in the first call.
        nd_module_draw(module, &NdI_Org); /* off again */
        Hux_Msg(3, "Insufficient memory to create module", "Operation canceled", nullptr);
        return placement_fail(module);
    }
    // Reported after the add succeeded and with the name already set. A failed add leaves the
    // index as it was, and later name and position tests see the new module.
    nd_index_module_added(m, module);
    m->saved = 0;
    m->backed_up = 0;
    // In create mode the tool starts over with the same kind and its button stays down; otherwise
    // the placement ends here.
    if (Hux_Create_Mode() == 1) nd_module_create_locate(kind);
    else Hux_Restore_Button();
    return 1;
}

// Defines one argument-free tool procedure per kind. #fn turns the procedure's name into the text
// that KEL_FN expects.
#define ND_PALETTE_TOOL(fn, kind)                                                                  \
    extern "C" void fn(void) {                                                                     \
        KEL_FN(#fn);                                                                               \
        nd_module_create_locate(kind);                                                             \
        Hux_Depress_Button();                                                                      \
    }
ND_PALETTE_TOOL(nd_create_processor, NdC_Module_Processor)
ND_PALETTE_TOOL(nd_create_queue, NdC_Module_Queue)
ND_PALETTE_TOOL(nd_create_igen, NdC_Module_Igen)
ND_PALETTE_TOOL(nd_create_cgen, NdC_Module_Cgen)
ND_PALETTE_TOOL(nd_create_pttx, NdC_Module_Pttx)
ND_PALETTE_TOOL(nd_create_ptrx, NdC_Module_Ptrx)
ND_PALETTE_TOOL(nd_create_butx, NdC_Module_Butx)
ND_PALETTE_TOOL(nd_create_burx, NdC_Module_Burx)
ND_PALETTE_TOOL(nd_create_ratx, NdC_Module_Ratx)
ND_PALETTE_TOOL(nd_create_rarx, NdC_Module_Rarx)
ND_PALETTE_TOOL(nd_create_antenna, NdC_Module_Antenna)
ND_PALETTE_TOOL(nd_create_esys, NdC_Module_Esys)

/* ========================================================================
** Connectivity listing
*/
extern "C" void nd_module_connectivity(void) {
    KEL_FN("nd_module_connectivity");
    // nd_connectivity_sel releases this state first thing, as nd_module_locate does for a
    // placement.
    if (!Hux_Alloc_State()) return;
    Hux_Locate_Rect(nd_connectivity_sel, "select module", &NdI_Module_Rect, Hux_Color_Tool_Fg_Get(),
                    0, 1);
    Hux_Depress_Button();
}

// The menu is only a listing, so choosing an entry does nothing.
static void menu_nop(HuxT_Menu_Event *) {}
static void proc_nop(void) {}

/* The name of the module of that id found by walking the modules, or
** false when none has it. */
static bool walked_name(NdT_Model *m, int id, std::string *name) {
    // Ends at the first module with the id and leaves the name untouched when there is none.
    for (int i = 0; i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        if (mod->id == id) {
            *name = name_of(mod->attr_obj);
            return true;
        }
    }
    return false;
}

// Gives an empty text when there is no object, so an entry shows empty brackets instead of
// failing.
static std::string attr_text(ObjT_Object *obj, const char *attr) {
    char text[OBJC_TEXT_SIZE] = "";
    if (obj) obj_attr_get(nullptr, obj, attr, text);
    return text;
}

static void entry_add(const char *word, const std::string &a, const std::string &ap,
                      const std::string &b, const std::string &bp) {
    char line[4 * OBJC_TEXT_SIZE];
    // The word is padded to ten characters so that the colons line up: "stream" gets four blanks
    // and "statwire" two. Text beyond the buffer is cut off by snprintf.
    snprintf(line, sizeof line, "%-10s:  %s [%s] -> %s [%s]", word, a.c_str(), ap.c_str(),
             b.c_str(), bp.c_str());
    Hux_Menu_Add_Entry(line);
}

extern "C" void nd_connectivity_sel(void) {
    KEL_FN("nd_connectivity_sel");
    Hux_Restore_Button();
    Hux_Dealloc_State();
    NdT_Model *m = NdI_Model_Ptr;
    // nd_module_find ignores modules without an icon, so these end in the message below.
    NdT_Module *mod = m ? nd_module_find(m, &Hux_Point) : nullptr;
    if (!mod) {
        Hux_Msg(2, "No module at selected location.", "Operation canceled.", nullptr);
        return;
    }
    Hux_Alloc_State();
    Hux_Menu_Init();
    const std::string self = name_of(mod->attr_obj);
    // Four passes over the connections fix the order of the menu: outgoing streams, incoming
    // streams, outgoing statwires, incoming statwires. The attribute names stay source first in
    // each pass, because entries are written from source to destination.
    struct Pass {
        int type;
        bool outgoing;
        const char *word, *src_attr, *dest_attr;
    } passes[] = {{NdC_Conn_Stream, true, "stream", "src stream", "dest stream"},
                  {NdC_Conn_Stream, false, "stream", "src stream", "dest stream"},
                  {NdC_Conn_Statwire, true, "statwire", "src stat", "dest stat"},
                  {NdC_Conn_Statwire, false, "statwire", "src stat", "dest stat"}};
    for (const Pass &p : passes) {
        for (int i = 0; i < m->connections->count; i++) {
            auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
            if (c->type != p.type) continue;
            bool from_self = c->src_module_id == mod->id;
            std::string other;
            if (p.outgoing) {
                // A connection whose other end matches no module is left out, here and in the
                // incoming pass.
                if (!from_self || !walked_name(m, c->dest_module_id, &other)) continue;
                entry_add(p.word, self, attr_text(c->attr_obj, p.src_attr), other,
                          attr_text(c->attr_obj, p.dest_attr));
            } else {
                // A connection from the module to itself was already listed by the outgoing pass;
                // the from_self test keeps it from appearing twice.
                if (c->dest_module_id != mod->id || from_self ||
                    !walked_name(m, c->src_module_id, &other))
                    continue;
                entry_add(p.word, other, attr_text(c->attr_obj, p.src_attr), self,
                          attr_text(c->attr_obj, p.dest_attr));
            }
        }
    }
    for (int i = 0; i < m->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
        if (c->type != NdC_Conn_Assoc) continue;
        int other_id;
        // An association has no direction in the menu, so the chosen module is written first
        // whichever end it is. One pass is enough, and a link to itself matches the first test and
        // is listed once.
        if (c->src_module_id == mod->id) other_id = c->dest_module_id;
        else if (c->dest_module_id == mod->id) other_id = c->src_module_id;
        else continue;
        NdT_Module *other = nd_module_id_to_ptr(m, other_id);
        if (!other) continue;
        char line[3 * OBJC_TEXT_SIZE];
        snprintf(line, sizeof line, "%-10s:  %s <--> %s", "assoc", self.c_str(),
                 name_of(other->attr_obj).c_str());
        Hux_Menu_Add_Entry(line);
    }
    // The 16 extra characters leave room for the "Module: " prefix in front of a name of full
    // length.
    char title[OBJC_TEXT_SIZE + 16];
    snprintf(title, sizeof title, "Module: %s", self.c_str());
    Hux_Menu_Open(Hux_Point_Pack(mod->pos.x + 30, mod->pos.y + 30), 0, 10, 0, title, menu_nop,
                  proc_nop, proc_nop);
}
