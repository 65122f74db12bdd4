/*
** The node self-description dialog: an icon palette "Self-Description"
** with one icon for the core and one per port set of an NdT_Selfdesc, a
** strip of controls (OK and Cancel or Close, Inherit, Priority, Add Port,
** Delete), and per icon the self-description dialog of rasko (for a port
** set with a pane of port fields above its tables).
**
** The palette works on working copies of the parts; OK builds a new record
** and hands it to the caller's update procedure.  An icon's dialog is a
** dependant of the palette, so it closes with the palette and its accept
** never reaches released working records.  The caller closes the palette
** before it releases the slot the palette edits (nd_model_dialogs_close
** for the node editor's own command).
**
** The menu command edits the current model and hands that model to the
** update procedure as its update data, so that an answer given while
** another node window is current stores into the model the dialog was
** opened for.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nd_int.h"
#include "selfdesc_dbox.h"

// Presents one NdT_Selfdesc as a palette of icons and turns the edited icons back into a new
// record. Cells hold the working values; icon infos are built from them, and each icon control
// carries its cell as data, which is how a click finds its way back to the values. Accepting an
// icon's dialog changes only its cell, and the palette is then redrawn from the cells. OK checks
// the port sets against each other, builds a complete record, swaps it into the caller's slot,
// reports it and closes the palette. The record's dbox member marks it as being edited, so it must
// be cleared whenever the palette goes away.
struct NdT_Selfdesc_Pal_Icon;

/* The working values of one icon. */
struct NdT_Selfdesc_State {
    // Back pointer to the owning cell. It is null in the temporary state used only to work out a
    // name, so code that may meet such a state tests it first.
    NdT_Selfdesc_Pal_Icon *cell;
    int kind; /* 0 core, 1 port set */
    SelfdescT_Base *selfdesc;
    // The two names are owned copies and may hold the token "<n>", which is expanded only for
    // display. Comparisons and the stored record use the unexpanded form.
    char *xmit_name;
    char *rcv_name;
    // The port range is inclusive at both ends, so 4..4 is one port. The core keeps 0 in from, to
    // and padding.
    int from;
    int to;
    // Handed to Nd_Selfdesc_Int_To_Padded_Str whenever from or to is turned into text; it is
    // worked out again from the typed range at each accept.
    int padding;
};

/* One icon of the palette. */
struct NdT_Selfdesc_Pal_Icon {
    // Borrowed: the palette state owns the cell through its icons list, and cell_free leaves this
    // pointer alone.
    struct NdT_Selfdesc_Pal_State *pal_state;
    // Owned by the cell and released with it in cell_free.
    NdT_Selfdesc_State *selfdesc_state;
    HuxT_Icon_Info *icon_info; /* its client pointer is this cell */
};

/* One open palette. */
struct NdT_Selfdesc_Pal_State {
    // The address of the slot is kept rather than the record itself, because OK replaces the
    // record and later code must see the new one.
    void **selfdesc_pptr; /* the caller's slot holding the NdT_Selfdesc */
    HuxT_Dbox *dbox;
    // Number of port set icons now selected; Delete is enabled while it is above zero.
    int selected_count;
    KelT_Ll_Desc *icons; /* NdT_Selfdesc_Pal_Icon *: the core, then the port sets */
    NdT_Selfdesc_Update_Proc update_proc;
    // Set once from the options when the palette opens. It leaves only a Close button and makes
    // the icon dialogs view only.
    int view_only;
    int offer_inherit;
    // Unlike view_only this can change while the palette is open, through the Inherit checkbox.
    // While it is set, icons can't be selected and their dialogs open view only.
    int inherited;
    char *model_name;
    // Passed back unread to the update procedure, but when Inherit is offered it must be null or
    // point at a const char pointer holding the parent's name, because the inherit action reads it
    // that way.
    void *client_state;
    void *update_data;
};

namespace {

KelT_Catmem_Desc *category(const char *name, size_t size) { return Kel_Catmem_Register(name, size); }

// The function-local static registers the category on the first call and hands back the same
// descriptor afterwards; the two functions below work alike.
KelT_Catmem_Desc *pal_state_cat() {
    static KelT_Catmem_Desc *c =
        category("selfdescription icon palette state", sizeof(NdT_Selfdesc_Pal_State));
    return c;
}
KelT_Catmem_Desc *cell_cat() {
    static KelT_Catmem_Desc *c =
        category("selfdescription icon palette cell", sizeof(NdT_Selfdesc_Pal_Icon));
    return c;
}
KelT_Catmem_Desc *object_cat() {
    static KelT_Catmem_Desc *c = category("selfdescription object", sizeof(NdT_Selfdesc_State));
    return c;
}

// Null is copied as an empty string, so a null result means that the allocation failed. The
// closing zero byte is not written here, so the copy depends on Kel_Alloc_Memory returning zeroed
// memory.
char *text_dup(const char *t) {
    size_t n = t ? strlen(t) : 0;
    char *c = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (c && n) memcpy(c, t, n);
    return c;
}

// Reads the slot afresh on each call, so after OK has stored its record this gives the new one.
NdT_Selfdesc *slot_record(NdT_Selfdesc_Pal_State *ps) {
    return ps && ps->selfdesc_pptr ? static_cast<NdT_Selfdesc *>(*ps->selfdesc_pptr) : nullptr;
}

/* The expanded name of a port set: xmit " / " rcv with each "<n>". */
std::string expanded_name(const NdT_Selfdesc_State *w) {
    // Each token needs up to nine times its own length and other characters stay as they are, so
    // nine times the joined length plus the terminator is enough. For "tx<n> / rx<n>", 13
    // characters, the buffer is 118 bytes.
    std::string joined = std::string(w->xmit_name ? w->xmit_name : "") + " / " +
                         (w->rcv_name ? w->rcv_name : "");
    /* Each three-byte token grows to at most 27 bytes ("<" 11 ".." 11 ">"). */
    std::string out(joined.size() * 9 + 1, '\0');
    nd_selfdesc_portgroup_name_expand(joined.c_str(), out.data(), "n", w->from, w->to,
                                      w->padding);
    // Cuts off the unused zero bytes, which would otherwise count as part of the string.
    out.resize(strlen(out.c_str()));
    return out;
}

// Releases the values but not the cell that w points back to; cell_free calls this while it
// releases the cell.
void state_free(NdT_Selfdesc_State *w) {
    if (!w) return;
    Selfdesc_Base_Destroy(w->selfdesc);
    Kel_Free_Memory(w->xmit_name);
    Kel_Free_Memory(w->rcv_name);
    Kel_Unimem_Free(w);
}

void cell_free(NdT_Selfdesc_Pal_Icon *cell) {
    if (!cell) return;
    Hux_Icon_Info_Destroy(cell->icon_info);
    state_free(cell->selfdesc_state);
    Kel_Unimem_Free(cell);
}

// Leaves icons null, so a second call does nothing and the list can be rebuilt at once by
// nd_selfdesc_pal_state_iconlist_construct.
void icons_free(NdT_Selfdesc_Pal_State *ps) {
    if (!ps->icons) return;
    for (int i = 0; i < ps->icons->count; i++)
        cell_free(static_cast<NdT_Selfdesc_Pal_Icon *>(ps->icons->items[i]));
    Kel_Ll_Destroy(ps->icons);
    ps->icons = nullptr;
}

/* A cell with its working record (names and range given, an empty
** self-description filled from base when given) and its icon info. */
NdT_Selfdesc_Pal_Icon *cell_make(NdT_Selfdesc_Pal_State *ps, int kind, const char *ctl_name,
                                 const char *icon_name, const char *label,
                                 const SelfdescT_Base *base, const char *xmit, const char *rcv,
                                 int from, int to, int padding) {
    auto *cell = static_cast<NdT_Selfdesc_Pal_Icon *>(Kel_Catmem_Alloc(cell_cat(), 0));
    auto *w = static_cast<NdT_Selfdesc_State *>(Kel_Catmem_Alloc(object_cat(), 0));
    // Neither record has been linked or filled yet, so the two blocks are released directly
    // instead of through cell_free.
    if (!cell || !w) {
        Kel_Unimem_Free(cell);
        Kel_Unimem_Free(w);
        return nullptr;
    }
    // The links are made before anything below can fail, so that one cell_free releases the
    // working state together with whatever parts were created.
    cell->pal_state = ps;
    cell->selfdesc_state = w;
    w->cell = cell;
    w->kind = kind;
    w->selfdesc = Selfdesc_Base_Create();
    w->xmit_name = text_dup(xmit);
    w->rcv_name = text_dup(rcv);
    w->from = from;
    w->to = to;
    w->padding = padding;
    // The cell goes in as client pointer; icon_cell later takes it from the control that was
    // clicked.
    cell->icon_info =
        Hux_Icon_Info_Create(ctl_name, icon_name, label, nullptr, "Select Icon", nullptr, cell);
    if (!w->selfdesc || !w->xmit_name || !w->rcv_name || !cell->icon_info ||
        (base && Selfdesc_Base_Transfer(w->selfdesc, base) != 1)) {
        cell_free(cell);
        return nullptr;
    }
    return cell;
}

// Takes over the cell in every case: it is in the list on success and released on failure. A null
// cell from a failed cell_make simply gives false, so the two calls can be nested.
bool cell_append(NdT_Selfdesc_Pal_State *ps, NdT_Selfdesc_Pal_Icon *cell) {
    if (cell && Kel_Ll_Append_Tail(ps->icons, cell) == 1) return true;
    cell_free(cell);
    return false;
}

/* A fresh list of icon infos copied from the cells (the toolkit keeps
** none of them), handed to the palette and destroyed. */
KelT_Ll_Desc *nd_selfdesc_pal_state_toiconinfo(NdT_Selfdesc_Pal_State *ps) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return nullptr;
    for (int i = 0; ps->icons && i < ps->icons->count; i++) {
        auto *cell = static_cast<NdT_Selfdesc_Pal_Icon *>(ps->icons->items[i]);
        HuxT_Icon_Info *s = cell->icon_info;
        HuxT_Icon_Info *n = Hux_Icon_Info_Create(s->control_name, s->icon_name, s->display_name,
                                                 nullptr, s->tooltip, nullptr, cell);
        if (n && Kel_Ll_Append_Tail(list, n) != 1) Hux_Icon_Info_Destroy(n);
    }
    return list;
}

void iconinfo_list_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        Hux_Icon_Info_Destroy(static_cast<HuxT_Icon_Info *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

// Needed after any change to the cells or their icon infos, since the controls on screen are built
// from copies and don't follow the cells by themselves.
void palette_refresh(NdT_Selfdesc_Pal_State *ps) {
    KelT_Ll_Desc *list = nd_selfdesc_pal_state_toiconinfo(ps);
    Hux_Icon_Palette_Update(ps->dbox, list);
    iconinfo_list_destroy(list);
}

/* The icons of a record: the core, then every port group in order. */
void nd_selfdesc_pal_state_iconlist_construct(NdT_Selfdesc_Pal_State *ps,
                                              const NdT_Selfdesc *record) {
    icons_free(ps);
    ps->icons = Kel_Ll_Create();
    if (!ps->icons) return;
    // The core goes in first and is always present, even with a null record, which gives a palette
    // with an empty core and no port sets.
    if (!cell_append(ps, cell_make(ps, 0, "core", "sd_core", "core", record ? record->core : nullptr,
                                   "", "", 0, 0, 0)))
        return;
    for (int i = 0; record && record->portgroups && i < record->portgroups->count; i++) {
        auto *g = static_cast<const NdT_Selfdesc_Portgroup *>(record->portgroups->items[i]);
        // A temporary state that borrows the group's strings, used only so that expanded_name can
        // read them. It must not reach state_free; cell_make takes its own copies from the group.
        NdT_Selfdesc_State w{nullptr, 1, nullptr, g->xmit_name, g->rcv_name,
                             g->from, g->to,  g->padding};
        std::string name = expanded_name(&w);
        cell_append(ps, cell_make(ps, 1, name.c_str(), "sd_ports", name.c_str(), g->selfdesc,
                                  g->xmit_name, g->rcv_name, g->from, g->to, g->padding));
    }
}

NdT_Selfdesc_Pal_State *palette_state(HuxT_Dbox *dbox) {
    return static_cast<NdT_Selfdesc_Pal_State *>(Hux_Icon_Palette_State_Get(dbox));
}

NdT_Selfdesc_Pal_Icon *icon_cell(HuxT_Control *ctl) {
    return static_cast<NdT_Selfdesc_Pal_Icon *>(Hux_Ctl_Data_Get(ctl));
}

void enable(HuxT_Dbox *dbox, const char *name, int on) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name)) Hux_Ctl_Enable_Set(c, on);
}

void field_int_set(HuxT_Dbox *dbox, const char *name, int value, int padding) {
    char text[16];
    Nd_Selfdesc_Int_To_Padded_Str(value, padding, text);
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name)) Hux_Ctl_Data_Set(c, text);
}

const char *field_text(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return t ? t : "";
}

// The core's priority stands for the whole record, because OK writes the one value of the field to
// the core and to every port set. A missing record or core counts as 0.
int core_priority(const NdT_Selfdesc *record) {
    return record && record->core ? record->core->priority : 0;
}

/* The palette's icon control of the cell (found by the cell's control
** name, or by the cell when several icons share that name). */
thread_local NdT_Selfdesc_Pal_Icon *t_wanted = nullptr;
// The iteration callback receives only a control, so the cell looked for and the control found
// travel through these two variables. cell_ctl sets both before each search.
thread_local HuxT_Control *t_found = nullptr;
int find_cell_ctl(HuxT_Control *c) {
    // The type is tested before the data is compared, because only an icon's data is a cell; an
    // edit field, for instance, gives its text. The first match is kept.
    if (!t_found && Hux_Ctl_Type_Get(c) == HUXC_CTL_ICON && Hux_Ctl_Data_Get(c) == t_wanted)
        t_found = c;
    return 1;
}
// Two port sets with the same names and range share a control name, so the control found by name
// is accepted only if it carries this very cell. The result is null when no icon shows the cell.
HuxT_Control *cell_ctl(NdT_Selfdesc_Pal_State *ps, NdT_Selfdesc_Pal_Icon *cell) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(ps->dbox, cell->icon_info->control_name);
    if (c && Hux_Ctl_Data_Get(c) == cell) return c;
    t_wanted = cell;
    t_found = nullptr;
    Hux_Dbox_Ctl_List_Iterate(ps->dbox, find_cell_ctl);
    return t_found;
}

int deselect_icon(HuxT_Control *c) {
    if (Hux_Ctl_Type_Get(c) == HUXC_CTL_ICON) Hux_Ctl_Icon_Selected_Set(c, 0);
    return 1;
}

int noop_ctl(HuxT_Control *) { return 1; }
void noop_create(HuxT_Dbox *, void *) {}

HuxT_Bbox box(int x1, int y1, int x2, int y2) {
    return HuxT_Bbox{(short)x1, (short)y1, (short)x2, (short)y2};
}

void add(HuxT_Dbox *dbox, HuxT_Control *c) {
    if (c && Hux_Dbox_Ctl_Add(dbox, c) != 1) Hux_Ctl_Enable_Set(c, 0);
}

/* The open-dialog mark of the slot's record, when it names this palette,
** goes with the palette. */
void slot_mark_clear(NdT_Selfdesc_Pal_State *ps) {
    // The mark is compared first, so a record that names another dialog or none is left as it is.
    NdT_Selfdesc *r = slot_record(ps);
    if (r && r->dbox == ps->dbox) r->dbox = nullptr;
}

} // namespace

/* ========================================================================
** Names of port sets
*/
extern "C" char *nd_selfdesc_portgroup_name_expand(const char *src, char *dst, const char *var,
                                                   int from, int to, int padding) {
    // The caller must provide room for the expanded text, since no size is passed in;
    // expanded_name shows how much is needed.
    if (!src || !dst) return nullptr;
    char from_text[16], to_text[16];
    Nd_Selfdesc_Int_To_Padded_Str(from, padding, from_text);
    Nd_Selfdesc_Int_To_Padded_Str(to, padding, to_text);
    size_t n = strlen(src), o = 0;
    // Only the first character of var counts, and null or an empty string means 'n'.
    char v = var && *var ? *var : 'n';
    for (size_t i = 0; i < n; i++) {
        // The bound on i + 2 keeps the test inside the string, so a trailing "<n" is copied as
        // plain text. With the range texts "1" and "8", "tx<n>" becomes "tx<1..8>"; the inserted
        // text is not scanned again.
        if (i + 2 < n && src[i] == '<' && src[i + 1] == v && src[i + 2] == '>') {
            o += (size_t)sprintf(dst + o, "<%s..%s>", from_text, to_text);
            i += 2;
        } else {
            dst[o++] = src[i];
        }
    }
    dst[o] = '\0';
    return dst;
}

extern "C" void nd_dbox_icon_ctl_name_unique(HuxT_Dbox *dbox, const char *name, char *out,
                                             size_t size) {
    // Tries the plain name first and then adds a counter until no control answers to it: with "/"
    // and "/_1" taken, the result is "/_2".
    snprintf(out, size, "%s", name);
    for (int suffix = 1; Hux_Dbox_Ctl_Get(dbox, out); suffix++)
        snprintf(out, size, "%s_%d", name, suffix);
}

/* ========================================================================
** Overlap of port sets
*/
extern "C" int nd_dbox_selfdesc_port_overlap_check(NdT_Selfdesc_State *w, KelT_Ll_Desc *icons) {
    int number = 0;
    for (int i = 0; icons && i < icons->count; i++) {
        auto *cell = static_cast<NdT_Selfdesc_Pal_Icon *>(icons->items[i]);
        NdT_Selfdesc_State *o = cell->selfdesc_state;
        if (o->kind != 1) continue;
        // Counted before w itself is skipped, so the number in the message is the port set's
        // position in the palette, starting at 1 and leaving out the core.
        number++;
        if (o == w) continue;
        // Ranges that share no port can't conflict: 1..3 and 4..6 pass, while 1..4 and 4..6 share
        // port 4 and go on to the name test.
        if (w->to < o->from || w->from > o->to) continue;
        char msg[96];
        const char *which = nullptr;
        // Names are compared unexpanded and one equal name is enough, with Xmit reported first if
        // both match. Empty names are equal too, so two newly added port sets, both 0..0 without
        // names, conflict until one is edited.
        if (strcmp(w->xmit_name, o->xmit_name) == 0) which = "Xmit";
        else if (strcmp(w->rcv_name, o->rcv_name) == 0) which = "Rcv";
        if (!which) continue;
        snprintf(msg, sizeof msg, "This port's %s name conflicts with port set #%d.", which,
                 number);
        Hux_Msg(1, msg, nullptr, nullptr);
        return 1;
    }
    return 0;
}

/* ========================================================================
** The palette's procedures
*/
extern "C" int nd_dbox_selfdesc_select(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    NdT_Selfdesc_Pal_Icon *cell = icon_cell(ctl);
    // The core can't be selected, since selection serves only Delete and the core has to stay. The
    // same holds for all icons while the palette is view only or inherited.
    if (!ps || !cell || ps->view_only || ps->inherited || cell->selfdesc_state->kind == 0)
        return 1;
    int selected = !Hux_Ctl_Icon_Selected_Get(ctl);
    Hux_Ctl_Icon_Selected_Set(ctl, selected);
    if (selected) {
        ps->selected_count++;
        // Count and button move together: Delete comes on with any selection and goes off when the
        // last selected icon is released.
        enable(dbox, "Delete", 1);
    } else if (--ps->selected_count <= 0) {
        ps->selected_count = 0;
        enable(dbox, "Delete", 0);
    }
    Hux_Dbox_Refresh_Force(dbox);
    return 1;
}

// Drops the whole selection, so the count returns to zero along with the marks on the icons and
// Delete goes off.
extern "C" int nd_dbox_selfdesc_button_down(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps || !ev || ev->type != 1 || ev->button != 0 || ps->view_only) return 1;
    Hux_Dbox_Ctl_List_Iterate(dbox, deselect_icon);
    enable(dbox, "Delete", 0);
    ps->selected_count = 0;
    Hux_Dbox_Refresh_Force(dbox);
    return 1;
}

extern "C" int nd_dbox_selfdesc_addport(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps) return 1;
    char name[OBJC_TEXT_SIZE];
    // Every new port set is shown as "/", so its control name needs a suffix to stay distinct.
    // After the first edit the name is built from the port names and range instead.
    nd_dbox_icon_ctl_name_unique(dbox, "/", name, sizeof name);
    cell_append(ps, cell_make(ps, 1, name, "sd_ports", "/", nullptr, "", "", 0, 0, 0));
    palette_refresh(ps);
    return 1;
}

extern "C" int nd_dbox_selfdesc_delete(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps || !ps->icons) return 1;
    // The index moves on only when a cell is kept, because removing one brings its successor to
    // the same position.
    for (int i = 0; i < ps->icons->count;) {
        auto *cell = static_cast<NdT_Selfdesc_Pal_Icon *>(ps->icons->items[i]);
        HuxT_Control *c = cell_ctl(ps, cell);
        if (cell->selfdesc_state->kind == 1 && c && Hux_Ctl_Icon_Selected_Get(c)) {
            // The cell leaves the list before it is released, and the refresh after the loop
            // replaces the icons that still carry its pointer. The selection has to be read from
            // the control before that.
            Kel_Ll_Delete_Element(ps->icons, cell);
            cell_free(cell);
        } else {
            i++;
        }
    }
    enable(dbox, "Delete", 0);
    ps->selected_count = 0;
    palette_refresh(ps);
    Hux_Dbox_Refresh_Force(dbox);
    return 1;
}

/* The port fields above a port set's tables. */
extern "C" void nd_selfdesc_pal_port_addctls(HuxT_Dbox *dbox, void *state) {
    auto *w = static_cast<NdT_Selfdesc_State *>(state);
    if (!dbox || !w) return;
    // The cell links are tested on the way to the palette; without them the fields are simply left
    // editable.
    int view_only = w->cell && w->cell->pal_state ? w->cell->pal_state->view_only : 0;
    HuxT_Bbox xb = box(10, 10, 110, 30), rb = box(230, 10, 330, 30);
    add(dbox, Hux_Ctl_Label_Create("xciever_label", &xb, 0, "Transceiver: "));
    add(dbox, Hux_Ctl_Label_Create("range_label", &rb, 0, "Range: "));
    struct Row {
        const char *label_ctl, *label, *field;
        int x, y;
        std::string text;
    };
    char from[16], to[16];
    Nd_Selfdesc_Int_To_Padded_Str(w->from, w->padding, from);
    Nd_Selfdesc_Int_To_Padded_Str(w->to, w->padding, to);
    const Row rows[] = {{"xmit_label", "Xmit: ", "xmit_field", 10, 40, w->xmit_name},
                        {"rcv_label", "Rcv: ", "rcv_field", 10, 70, w->rcv_name},
                        {"from_label", "From: ", "from_field", 230, 40, from},
                        {"to_label", "To: ", "to_field", 230, 70, to}};
    for (const Row &r : rows) {
        HuxT_Bbox lb = box(r.x, r.y, r.x + 50, r.y + 20), fb = box(r.x + 55, r.y, r.x + 150, r.y + 20);
        add(dbox, Hux_Ctl_Label_Create(r.label_ctl, &lb, 0, r.label));
        HuxT_Control *f = Hux_Ctl_Edit_Field_Create(r.field, &fb, 0, r.text.c_str());
        add(dbox, f);
        if (f && view_only) Hux_Ctl_Enable_Set(f, 0);
    }
}

extern "C" int nd_selfdesc_pal_accept(SelfdescT_Base *edited, HuxT_Dbox *dialog, void *state,
                                      int inherited) {
    (void)inherited;
    auto *w = static_cast<NdT_Selfdesc_State *>(state);
    if (!w || !w->cell) return 1;
    NdT_Selfdesc_Pal_State *ps = w->cell->pal_state;
    if (w->kind == 1) {
        // The range is kept as typed because the padding is worked out from these texts; a leading
        // zero, as in "08", is lost once the text is an integer.
        std::string from_text = field_text(dialog, "from_field"),
                    to_text = field_text(dialog, "to_field");
        Kel_Str_Dyn_Replace(&w->xmit_name, field_text(dialog, "xmit_field"));
        Kel_Str_Dyn_Replace(&w->rcv_name, field_text(dialog, "rcv_field"));
        w->to = Kel_Str_To_Int(to_text.c_str());
        w->from = Kel_Str_To_Int(from_text.c_str());
        // Negative ends are raised to 0 before the order is tested, so -3..4 becomes 0..4 and is
        // accepted, while 5..3 is refused with -1.
        if (w->to < 0) w->to = 0;
        if (w->from < 0) w->from = 0;
        if (w->from > w->to) {
            Hux_Msg(1, "Range for ports must go from a lower number to a higher number", nullptr,
                    nullptr);
            return -1;
        }
        w->padding = Nd_Selfdesc_Padding_Calculate(from_text.c_str(), to_text.c_str());
        // The check reads the working state, so the new names and range have to be stored in it
        // beforehand. The port set is not compared with itself, as the check skips w by its
        // address.
        if (nd_dbox_selfdesc_port_overlap_check(w, ps->icons)) return -1;
        std::string name = expanded_name(w);
        HuxT_Icon_Info *n = Hux_Icon_Info_Create(name.c_str(), "sd_ports", name.c_str(), nullptr,
                                                 "Select Icon", nullptr, w->cell);
        // The old icon info is released only once its replacement exists, so the cell is never
        // without one. This comes before the refresh, which copies names from it.
        if (n) {
            Hux_Icon_Info_Destroy(w->cell->icon_info);
            w->cell->icon_info = n;
        }
        palette_refresh(ps);
    }
    // Reached only when the port fields were accepted; the core comes straight here, as it has no
    // fields of its own.
    Selfdesc_Base_Transfer(w->selfdesc, edited);
    return 1;
}

extern "C" int nd_dbox_selfdesc_edit(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    NdT_Selfdesc_Pal_Icon *cell = icon_cell(ctl);
    if (!ps || !cell) return 1;
    NdT_Selfdesc_State *w = cell->selfdesc_state;
    // An inherited description belongs to the parent model, so its icons can be opened for reading
    // only.
    int option = ps->view_only || ps->inherited ? SELFDESCC_VIEW_ONLY : 0;
    HuxT_Bbox pane = box(0, 0, 390, 100);
    // The working state goes along as the dialog's state and comes back to nd_selfdesc_pal_accept.
    // Only a port set asks for a pane and fills it with the port fields; the core passes no pane
    // and an empty procedure.
    HuxT_Dbox *d = Selfdesc_Dbox_Selfdesc_Editdbox_Open(
        cell->icon_info->control_name, w, nd_selfdesc_pal_accept, w->kind == 1 ? &pane : nullptr,
        w->kind == 1 ? nd_selfdesc_pal_port_addctls : noop_create, w->selfdesc, nullptr, option);
    if (d) Hux_Dbox_Depend_Register(d, dbox); /* it closes with the palette */
    return 1;
}

extern "C" int nd_dbox_selfdesc_inherit_action(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps) return 1;
    HuxT_Control *prio = Hux_Dbox_Ctl_Get(dbox, "priority_field");
    // The checkbox has already taken its new value here: nonzero means that the parent's
    // description is wanted.
    if (Hux_Ctl_Data_Get(ctl)) {
        ps->inherited = 1;
        const char *name = ps->client_state ? *static_cast<const char *const *>(ps->client_state)
                                            : nullptr;
        ObjT_Deriv_Mod *record = obj_deriv_mod_create();
        if (!record || obj_deriv_mod_read(NDC_DERIV_MODEL_FILE_KIND, name ? name : "", nullptr,
                                          nullptr, Nd_File_Selfdesc_Read, nullptr, nullptr,
                                          Nd_Model_Selfdesc_Get, record, nullptr, nullptr,
                                          66) == -1) {
            char msg[OBJC_TEXT_SIZE + 64];
            snprintf(msg, sizeof msg, "Unable to read derived model (%s).", name ? name : "");
            Kel_Error_Print(2, KelS_Program_Name, msg, nullptr, nullptr);
            obj_deriv_mod_destroy(record);
            return 1;
        }
        auto *parent = static_cast<NdT_Selfdesc *>(record->selfdesc);
        // The cells take copies, and the priority is read right after, so the parent's record can
        // be released further down. The working values held until now are dropped by the rebuild.
        nd_selfdesc_pal_state_iconlist_construct(ps, parent);
        field_int_set(dbox, "priority_field", core_priority(parent), 0);
        if (prio) Hux_Ctl_Enable_Set(prio, 0);
        Nd_Selfdesc_Destroy(parent);
        obj_deriv_mod_destroy(record);
        // The rebuilt icons start out unselected, so the count is reset to match and Delete is
        // disabled below.
        ps->selected_count = 0;
        palette_refresh(ps);
        enable(dbox, "AddPort", 0);
        enable(dbox, "Delete", 0);
    } else {
        // The icons stay as they are, so the parent's values remain as working copies that can now
        // be edited; only the priority goes back to that of the caller's record.
        ps->inherited = 0;
        field_int_set(dbox, "priority_field", core_priority(slot_record(ps)), 0);
        if (prio) Hux_Ctl_Enable_Set(prio, 1);
        enable(dbox, "AddPort", 1);
    }
    return 1;
}

extern "C" void nd_dbox_selfdesc_close(HuxT_Dbox *dbox) {
    // The state is fetched and the mark cleared before the destroy call, since the state belongs
    // to the dialog and is released through nd_dbox_selfdesc_state_destroy.
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (ps) slot_mark_clear(ps);
    Hux_Dbox_Destroy(dbox);
}

extern "C" int nd_dbox_selfdesc_cancel(HuxT_Control *ctl) {
    nd_dbox_selfdesc_close(Hux_Ctl_Owner(ctl));
    return 1;
}

extern "C" int nd_dbox_selfdesc_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps || !ps->icons) return 1;
    // All sets are checked again here, because a port set added but never opened has not passed
    // the check in nd_selfdesc_pal_accept. The first conflict leaves the palette open and the slot
    // unchanged.
    for (int i = 0; i < ps->icons->count; i++) {
        auto *cell = static_cast<NdT_Selfdesc_Pal_Icon *>(ps->icons->items[i]);
        if (nd_dbox_selfdesc_port_overlap_check(cell->selfdesc_state, ps->icons)) return 1;
    }
    int priority = Kel_Str_To_Int(field_text(dbox, "priority_field"));
    NdT_Selfdesc *record = Nd_Selfdesc_Create();
    if (!record) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return 1;
    }
    bool ok = true;
    for (int i = 0; ok && i < ps->icons->count; i++) {
        NdT_Selfdesc_State *w =
            static_cast<NdT_Selfdesc_Pal_Icon *>(ps->icons->items[i])->selfdesc_state;
        if (w->kind == 0) {
            ok = Selfdesc_Base_Transfer(record->core, w->selfdesc) == 1;
            // Set after the transfer, so the value of the palette's field stands whatever the
            // transfer copied.
            record->core->priority = priority;
            continue;
        }
        NdT_Selfdesc_Portgroup *g = nd_selfdesc_portgroup_create();
        // Appending comes last in the chain: if any step fails, the group is not yet in the record
        // and has to be released on its own. Once appended it belongs to the record.
        ok = g && Selfdesc_Base_Transfer(g->selfdesc, w->selfdesc) == 1 &&
             Kel_Str_Dyn_Replace(&g->xmit_name, w->xmit_name) == 1 &&
             Kel_Str_Dyn_Replace(&g->rcv_name, w->rcv_name) == 1 &&
             Kel_Ll_Append_Tail(record->portgroups, g) == 1;
        if (!ok) {
            nd_selfdesc_portgroup_destroy(g);
            break;
        }
        g->from = w->from;
        g->to = w->to;
        g->padding = w->padding;
        g->selfdesc->priority = priority;
    }
    if (!ok) { /* the caller's record stays as it was */
        Nd_Selfdesc_Destroy(record);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return 1;
    }
    // From here on nothing can fail. The old record is released and the slot refilled before the
    // update procedure runs, and closing comes last because it reads the slot again and releases
    // ps, whose fields are the procedure's arguments.
    Nd_Selfdesc_Destroy(slot_record(ps));
    if (ps->selfdesc_pptr) *ps->selfdesc_pptr = record;
    if (ps->update_proc) ps->update_proc(record, ps->client_state, ps->inherited, ps->update_data);
    nd_dbox_selfdesc_close(dbox);
    return 1;
}

extern "C" void nd_dbox_selfdesc_ctls_add(HuxT_Dbox *dbox) {
    NdT_Selfdesc_Pal_State *ps = palette_state(dbox);
    if (!ps) return;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(dbox, &r);
    // The buttons are placed from the right edge and the other controls from the left. With bounds
    // 650 wide, right is 630, OK spans 560..630 and Cancel 480..550.
    int right = r.x2 - r.x1 - 20;
    HuxT_Bbox lb = box(10, 10, 70, 32), fb = box(75, 10, 125, 32);
    int x = 10;
    if (ps->view_only) {
        HuxT_Bbox cb = box(right - 70, 10, right, 32);
        HuxT_Control *close = Hux_Ctl_Button_Create("Close", &cb, 0, "Close", nd_dbox_selfdesc_cancel);
        add(dbox, close);
        if (close) Hux_Dbox_Ctl_Default_Set(dbox, close);
    } else {
        HuxT_Bbox ob = box(right - 70, 10, right, 32), cb = box(right - 150, 10, right - 80, 32);
        HuxT_Control *okc = Hux_Ctl_Button_Create("OK", &ob, 0, "OK", nd_dbox_selfdesc_ok);
        add(dbox, okc);
        if (okc) Hux_Dbox_Ctl_Default_Set(dbox, okc);
        add(dbox, Hux_Ctl_Button_Create("Cancel", &cb, 0, "Cancel", nd_dbox_selfdesc_cancel));
        if (ps->offer_inherit) {
            HuxT_Bbox ib = box(x, 10, x + 70, 32);
            HuxT_Control *inh = Hux_Ctl_Checkbox_Create("Inherit", &ib, 0, "Inherit", ps->inherited);
            if (inh) Hux_Ctl_Action_Set(inh, 0, nd_dbox_selfdesc_inherit_action);
            add(dbox, inh);
            x += 80;
        }
    }
    // Starts at x = 10, or at 90 when the Inherit checkbox takes up the first place. In the first
    // case the field spans 75..125, Add Port 135..215 and Delete 225..295.
    lb = box(x, 10, x + 60, 32);
    fb = box(x + 65, 10, x + 115, 32);
    add(dbox, Hux_Ctl_Label_Create("priority_label", &lb, 0, "Priority: "));
    char prio[16];
    snprintf(prio, sizeof prio, "%d", core_priority(slot_record(ps)));
    HuxT_Control *field = Hux_Ctl_Edit_Field_Create("priority_field", &fb, 0, prio);
    add(dbox, field);
    if (field && (ps->view_only || ps->inherited)) Hux_Ctl_Enable_Set(field, 0);
    // The buttons below change the set of icons, so a view-only palette ends here.
    if (ps->view_only) return;
    HuxT_Bbox ab = box(x + 125, 10, x + 205, 32), db = box(x + 215, 10, x + 285, 32);
    HuxT_Control *addp = Hux_Ctl_Button_Create("AddPort", &ab, 0, "Add Port", nd_dbox_selfdesc_addport);
    HuxT_Control *del = Hux_Ctl_Button_Create("Delete", &db, 0, "Delete", nd_dbox_selfdesc_delete);
    add(dbox, addp);
    add(dbox, del);
    // Nothing is selected in a new palette, so Delete starts disabled until
    // nd_dbox_selfdesc_select enables it.
    if (del) Hux_Ctl_Enable_Set(del, 0);
    if (addp && ps->inherited) Hux_Ctl_Enable_Set(addp, 0);
}

// Handed to the toolkit as the palette's destroy procedure and called directly when opening fails.
// It clears the mark as well, so a palette that goes away without nd_dbox_selfdesc_close doesn't
// leave the record marked as open.
extern "C" void nd_dbox_selfdesc_state_destroy(void *state) {
    auto *ps = static_cast<NdT_Selfdesc_Pal_State *>(state);
    if (!ps) return;
    slot_mark_clear(ps);
    icons_free(ps);
    Kel_Free_Memory(ps->model_name);
    Kel_Unimem_Free(ps);
}

/* ========================================================================
** Entry points
*/
extern "C" HuxT_Dbox *Nd_Dbox_Pal_Selfdesc_Open(void **selfdesc_pptr, void *client_state_ptr,
                                                NdT_Selfdesc_Update_Proc update_proc,
                                                const char *model_name_str, int options,
                                                void *update_data) {
    KEL_FN("Nd_Dbox_Pal_Selfdesc_Open");
    // The slot must already hold a record, even an empty one, since its dbox member is written at
    // the end.
    if (!selfdesc_pptr || !*selfdesc_pptr) return nullptr;
    auto *ps = static_cast<NdT_Selfdesc_Pal_State *>(Kel_Catmem_Alloc(pal_state_cat(), 0));
    if (!ps) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return nullptr;
    }
    ps->selfdesc_pptr = selfdesc_pptr;
    ps->update_proc = update_proc;
    // Bit 1 means view only, bit 2 offers Inherit and bit 4 starts out inherited, so 6 opens an
    // editable palette with the checkbox already ticked.
    ps->view_only = options & 1 ? 1 : 0;
    ps->offer_inherit = options & 2 ? 1 : 0;
    ps->inherited = options & 4 ? 1 : 0;
    ps->model_name = text_dup(model_name_str);
    ps->client_state = client_state_ptr;
    ps->update_data = update_data;
    auto *record = static_cast<NdT_Selfdesc *>(*selfdesc_pptr);
    // This first reads ps->icons, which was not set above, so it relies on Kel_Catmem_Alloc
    // returning a zeroed record.
    nd_selfdesc_pal_state_iconlist_construct(ps, record);
    KelT_Ll_Desc *list = nd_selfdesc_pal_state_toiconinfo(ps);
    HuxT_Bbox rect = box(0, 0, 650, 300);
    // ps->dbox is set only when this call returns, so a procedure that runs during it has to use
    // its own dialog argument, as nd_dbox_selfdesc_ctls_add does.
    ps->dbox = Hux_Icon_Palette_Open("Self-Description", &rect, list, nd_dbox_selfdesc_select,
                                     noop_ctl, nd_dbox_selfdesc_edit, noop_ctl,
                                     nd_dbox_selfdesc_state_destroy, nd_dbox_selfdesc_ctls_add, 42,
                                     ps, 2052);
    iconinfo_list_destroy(list);
    if (!ps->dbox) {
        nd_dbox_selfdesc_state_destroy(ps);
        return nullptr;
    }
    Hux_Dbox_Action_Set(ps->dbox, 1, nd_dbox_selfdesc_button_down);
    Hux_Restore_Button();
    // Marks the record as being edited; nd_dbox_selfdesc_open tests this to refuse a second
    // palette, and nd_selfdesc_dialog_close uses it to find the open one.
    record->dbox = ps->dbox;
    return ps->dbox;
}

extern "C" void nd_dbox_pal_selfdesc_update(NdT_Selfdesc *new_record, void *client_state,
                                            int inherited, void *update_data) {
    (void)client_state;
    (void)inherited;
    auto *model = static_cast<NdT_Model *>(update_data);
    if (!model) {
        Nd_Selfdesc_Destroy(new_record);
        return;
    }
    // For a palette opened on this model's own slot, OK has already stored the same pointer there.
    // The old record is gone by then and must not be released again here.
    model->selfdesc = new_record;
    // The three flags are cleared together, so that the model counts as changed for saving, for
    // backup and for its self-description database.
    model->saved = 0;
    model->backed_up = 0;
    model->selfdesc_db_current = 0;
}

extern "C" void nd_dbox_selfdesc_open(void) {
    KEL_FN("nd_dbox_selfdesc_open");
    NdT_Model *model = NdI_Model_Ptr;
    if (!model) return;
    // A model without a description gets an empty record first, because Nd_Dbox_Pal_Selfdesc_Open
    // refuses an empty slot. The record stays with the model even if the dialog is cancelled.
    if (!model->selfdesc && !(model->selfdesc = Nd_Selfdesc_Create())) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return;
    }
    if (static_cast<NdT_Selfdesc *>(model->selfdesc)->dbox) {
        Hux_Msg(1, "The self-description dialog box is already open", nullptr, nullptr);
        return;
    }
    // Options 0 gives an editable palette without Inherit, which is why no client state is needed.
    // The model is passed as update data, so the result doesn't depend on NdI_Model_Ptr at the
    // time of OK.
    Nd_Dbox_Pal_Selfdesc_Open(&model->selfdesc, nullptr, nd_dbox_pal_selfdesc_update, model->name,
                              0, model);
}

// Has to run while model->selfdesc is still valid, since the open palette is found through the
// record. Without a model, a record or an open palette it does nothing.
extern "C" void nd_selfdesc_dialog_close(NdT_Model *model) {
    auto *record = model ? static_cast<NdT_Selfdesc *>(model->selfdesc) : nullptr;
    if (record && record->dbox) nd_dbox_selfdesc_close(static_cast<HuxT_Dbox *>(record->dbox));
}
