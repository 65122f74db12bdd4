/*
** The annotation library's test editor: callbacks over a plain list.
*/
#include "test_editor.h"

#include "annot_rows.h"
#include "attr_annot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace annot_test {

// Stands in for a real editor: static callbacks answer the annotation library from whichever
// Editor is current, and helpers build annotations and read or write their attributes.
// Editor::install() loads the definitions, makes the editor current and registers the callbacks,
// so it must run before the library needs an answer. Adoption alone goes through the slots table
// instead of current. Adopted annotations collect in the editor's annots list, which the name
// callbacks search and the destructor destroys.
static Editor *current = nullptr;

/* new_obj_proc is a function of its own per editor (as each editor
** library has its own), so that an adoption recorded while one editor was
** current reaches that editor later. */
constexpr int kSlots = 8;
// The constructor fills an entry and the destructor clears it. While an entry is null, its
// adoption procedure destroys what it is handed.
static Editor *slots[kSlots];

/* ------------------------------------------------------------------------
** Callbacks
*/

template <int N> void cb_new_obj(AnnotT_Obj *a) {
    // N is fixed at compile time, so this finds the editor that registered the procedure even
    // after current has moved to another one.
    Editor *ed = slots[N];
    if (ed == nullptr || ed->mapping == Mapping::Display_Only) {
        Annot_Obj_Destroy(a); /* adopts nothing */
        return;
    }
    // From here the editor owns the annotation and destroys it in its destructor.
    ed->annots.push_back(a);
}

// Expands 0 to kSlots - 1 into one cb_new_obj each, so entry i of the table serves slots[i]. The
// procedure's only argument is the annotation, so the editor has to be encoded in the function
// itself.
template <int... N> constexpr auto new_obj_procs(std::integer_sequence<int, N...>) {
    return std::array<void (*)(AnnotT_Obj *), sizeof...(N)>{cb_new_obj<N>...};
}
static const auto new_obj_table = new_obj_procs(std::make_integer_sequence<int, kSlots>{});

// Answers the highest number already used with this template, or -1 when no name matches it.
static int cb_new_name(AnnotT_Obj *, const char *tmpl, int) {
    if (current->mapping == Mapping::Display_Only) return -1;
    // INT_MIN means nothing is forced; any other value, negative ones included, is returned as it
    // stands.
    if (current->reported_index != INT_MIN) return current->reported_index;
    int best = -1;
    for (AnnotT_Obj *a : current->annots) {
        std::string name = current->name_of(a);
        int n = 0;
        char back[512];
        if (std::sscanf(name.c_str(), tmpl, &n) != 1) continue;
        std::snprintf(back, sizeof back, tmpl, n);
        // sscanf ignores what follows the number, so the name must also print back unchanged. With
        // "box%d", both "box7x" and "box07" scan as 7 but print back as "box7", and neither
        // counts.
        if (name == back && n > best) best = n;
    }
    return best;
}

static int cb_name_exists(const char *name) {
    if (current->mapping == Mapping::Display_Only) return 1;
    for (AnnotT_Obj *a : current->annots)
        if (current->name_of(a) == name) return 1;
    return 0;
}

// Scales first, then shifts or flips, because parent_shift and flip_height are in pixels. With
// scale_x 2, parent_shift 100 and id 1, x 50 gives 25 + 100 = 125; with Reverse_Y, scale_y 2 and
// flip_height 600, y 100 gives 600 - 50 = 550.
static void cb_loc_to_hux(int id, double *c, HuxT_Point *p) {
    p->x = static_cast<short>(std::lround(c[0] / current->scale_x) + id * current->parent_shift);
    double y = c[1] / current->scale_y;
    if (current->mapping == Mapping::Reverse_Y) y = current->flip_height - y;
    p->y = static_cast<short>(std::lround(y));
}

// Undoes cb_loc_to_hux in the opposite order: x 125 gives (125 - 100) * 2 = 50, and y 550 gives
// (600 - 550) * 2 = 100. Fractions of a pixel rounded away there do not come back.
static void cb_hux_to_loc(int id, HuxT_Point *p, double *c) {
    c[0] = (p->x - id * current->parent_shift) * current->scale_x;
    double y = p->y;
    if (current->mapping == Mapping::Reverse_Y) y = current->flip_height - y;
    c[1] = y * current->scale_y;
}

static void cb_width(int, double *r) { *r = current->scale_x; }

// The sign is negative under Reverse_Y because a step down the canvas lowers the model's y.
static void cb_height(int, double *r) {
    *r = current->mapping == Mapping::Reverse_Y ? -current->scale_y : current->scale_y;
}

static int cb_current_id() { return current->current_id; }
static void cb_dimensions(HuxT_Bbox *b) { *b = current->work; }
static void cb_org(HuxT_Point *p) { *p = current->org; }

// Hands out the address of the editor's palette field, so the caller can change the slot as well
// as read it.
static HuxT_Dbox **cb_palette() {
    if (current == nullptr) return nullptr;
    return current->mapping == Mapping::Display_Only ? nullptr : &current->palette;
}

/* ------------------------------------------------------------------------
** The editor
*/

Editor::Editor() {
    // Takes the lowest free slot. When all are taken, slot stays -1, which the destructor checks
    // before clearing an entry.
    for (int i = 0; i < kSlots; i++)
        if (slots[i] == nullptr) {
            slots[i] = this;
            slot = i;
            return;
        }
}

Editor::~Editor() {
    if (palette) { /* its window closes: the palette goes with it */
        Editor *was = current;
        // Callbacks made while the palette is being destroyed must reach this editor, so it is
        // installed for that time.
        install();
        Hux_Dbox_Destroy(palette);
        current = was == this ? nullptr : was;
        // Setting current is not enough: the install above also replaced the registered handlers,
        // so the earlier editor registers its own again.
        if (current) current->install();
    }
    for (AnnotT_Obj *a : annots) Annot_Obj_Destroy(a);
    if (current == this) current = nullptr;
    if (slot >= 0) slots[slot] = nullptr;
}

void Editor::install() {
    definitions_install();
    current = this;
    AnnotT_Obj_Handlers h = {new_obj_table[slot < 0 ? 0 : slot],
                             cb_new_name,
                             cb_name_exists,
                             cb_loc_to_hux,
                             cb_hux_to_loc,
                             cb_width,
                             cb_height,
                             cb_current_id,
                             cb_dimensions,
                             cb_org,
                             cb_palette};
    Annot_Obj_Handlers_Reg(&h);
}

// The buffer starts empty, so a read that writes nothing gives an empty name.
std::string Editor::name_of(const AnnotT_Obj *a) const {
    char name[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, a->objptr, "name", name);
    return name;
}

// Creates the annotation and sets its box, x and y being the centre. The result is not yet in any
// editor's list; the caller adds it.
static AnnotT_Obj *box_kind(int type, double x, double y, double w, double h, int id) {
    AnnotT_Obj *a = annot_obj_create(type, id);
    if (a == nullptr) return nullptr;
    obj_attr_set_dbl(a->objptr, "x position", 0, x);
    obj_attr_set_dbl(a->objptr, "y position", 0, y);
    obj_attr_set_dbl(a->objptr, "width", 0, w);
    obj_attr_set_dbl(a->objptr, "height", 0, h);
    return a;
}

AnnotT_Obj *Editor::add_shape(double x, double y, double w, double h, int shape, int fill, int id) {
    AnnotT_Obj *a = box_kind(AnnotC_Shape, x, y, w, h, id);
    obj_attr_set_int(a->objptr, "shape", 0, shape);
    obj_attr_set_int(a->objptr, "fill", 0, fill);
    annots.push_back(a);
    return a;
}

AnnotT_Obj *Editor::add_text(double x, double y, double w, double h, const std::string &text,
                             int id) {
    AnnotT_Obj *a = box_kind(AnnotC_Text, x, y, w, h, id);
    text_set(a, text, 0);
    static_cast<AnnotT_Text_Data *>(a->type_data)->width_set = 1;
    annots.push_back(a);
    return a;
}

AnnotT_Obj *Editor::add_line(const std::vector<std::pair<double, double>> &points, int id) {
    AnnotT_Obj *a = annot_obj_create(AnnotC_Line, id);
    for (auto &p : points) Annot_Line_Point_Append(a, p.first, p.second);
    annots.push_back(a);
    return a;
}

/* ------------------------------------------------------------------------
** Definitions and attribute access
*/

void definitions_install() {
    // The flag lasts for the whole process, so each install() may call this and only the first
    // call has an effect.
    static bool done = false;
    if (done) return;
    done = true;
    /* The program's own table, when silta is loaded, holds the same rows. */
    if (dlsym(RTLD_DEFAULT, "ZorI_Object_Table") == nullptr)
        obj_object_table_set(annot_rows(), ANNOT_ROWS_COUNT);
}

// The name must be that of a double attribute, since the address of a double is passed. A read
// that writes nothing gives 0.
double attr_dbl(AnnotT_Obj *a, const char *name) {
    double v = 0;
    obj_attr_get(nullptr, a->objptr, name, &v);
    return v;
}

int attr_int(AnnotT_Obj *a, const char *name) {
    int v = 0;
    obj_attr_get(nullptr, a->objptr, name, &v);
    return v;
}

std::string attr_str(AnnotT_Obj *a, const char *name) {
    char v[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, a->objptr, name, v);
    return v;
}

// Splits at each newline: "a\nb" gives two lines, "a\n" gives "a" and an empty line, and an empty
// string gives a list with no lines.
int text_set(AnnotT_Obj *a, const std::string &lines_nl, int mode) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    size_t start = 0;
    while (!lines_nl.empty()) {
        // For the last line end is npos, and end - start is still at least the length left, so
        // substr takes the rest.
        size_t end = lines_nl.find('\n', start);
        Kel_Textlist_Append(lines, lines_nl.substr(start, end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int rc =
        obj_attr_set(nullptr, a->objptr, "text", mode, static_cast<const KelT_Textlist *>(lines));
    Kel_Textlist_Destroy(lines);
    return rc;
}

} // namespace annot_test
