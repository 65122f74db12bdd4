/*
** The rapid configuration package: its opening from the host's menu, the
** creation and destruction of its dialogs, the top dialog with the
** dispatch to the seven topology dialogs, the default values each topology
** dialog takes from the visible part of the current subnet, and the seed
** dialog of the random generator.
*/
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "rapid/nt_rapid.h"

namespace {
NtT_Rapid_Data *rd() { return NtI_Rapid_Data_Ptr; }

void functional_error() { Kel_Error_Print(4, NTC_RAPID_PACKAGE, "Functional Error", "", ""); }

/* One choice of the top dialog. */
struct Choice {
    // Compared with the popup's text by strcmp, so it must match byte for byte, trailing blanks
    // included.
    const char *text;
    // A pointer to member, not a dialog: the table stays constant while dialogs are created and
    // destroyed, and r->*dbox reads the current one.
    HuxT_Dbox *NtT_Rapid_Data::*dbox;
    NtT_Rapid_Defaults_Proc defaults;
    NtT_Rapid_Template_Dbox *desc;
};
// Searched in order by nt_rapid_top_ok. A new topology needs a row here as well as its dialog in
// nt_rapid_init and nt_rapid_dboxes_destroy.
const Choice kChoices[] = {
    {"Ring", &NtT_Rapid_Data::ring_dbox, nt_rapid_circle_defaults_set, &NtI_Rapid_Ring_Dbox},
    {"Star", &NtT_Rapid_Data::star_dbox, nt_rapid_circle_defaults_set, &NtI_Rapid_Star_Dbox},
    {"Bus  ", &NtT_Rapid_Data::bus_dbox, nt_rapid_bus_defaults_set, &NtI_Rapid_Bus_Dbox},
    {"Tree", &NtT_Rapid_Data::tree_dbox, nt_rapid_tree_defaults_set, &NtI_Rapid_Tree_Dbox},
    {"Mesh, Full", &NtT_Rapid_Data::full_dbox, nt_rapid_circle_defaults_set,
     &NtI_Rapid_Full_Dbox},
    {"Mesh, Randomized", &NtT_Rapid_Data::rand_dbox, nt_rapid_circle_defaults_set,
     &NtI_Rapid_Rand_Dbox},
    {"Unconnected Net", &NtT_Rapid_Data::unco_dbox, nt_rapid_rect_defaults_set,
     &NtI_Rapid_Unco_Dbox}};

// Stores the text without refreshing the control; nt_rapid_top_ok refreshes the whole dialog
// afterwards. A dialog without the named field is left as it is. With "%g" six significant digits
// survive: 1234567 becomes 1.23457e+06.
void field_set(HuxT_Dbox *d, const char *name, const char *format, double value) {
    char text[64];
    snprintf(text, sizeof text, format, value);
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
    if (c) Hux_Ctl_Data_Set(c, text);
}

/* The visible part of the subnet's extent, in its units: (x1, y1) the min
** corner and (x2, y2) the max corner after clipping to the canvas area. */
void visible_extent(NtT_Site *subnet, double *x1, double *y1, double *x2, double *y2) {
    NtT_Subnet_Data *snd = subnet->subnet_data;
    HuxT_Bbox area;
    Hux_Sector_Bbox(&area);
    HuxT_Point lo, hi;
    // The clipping area is in canvas coordinates, so the corners are converted to them, clipped,
    // and converted back to subnet units. A left edge at -50 with the area starting at 0 comes
    // back as the unit position of 0.
    nt_unit_to_virtual(snd, snd->min_x, snd->min_y, &lo);
    nt_unit_to_virtual(snd, snd->max_x, snd->max_y, &hi);
    if (lo.x < area.x1) lo.x = static_cast<short>(area.x1);
    if (lo.y < area.y1) lo.y = static_cast<short>(area.y1);
    if (hi.x > area.x2) hi.x = static_cast<short>(area.x2);
    if (hi.y > area.y2) hi.y = static_cast<short>(area.y2);
    nt_virtual_to_unit_prec(snd, &lo, x1, y1);
    nt_virtual_to_unit_prec(snd, &hi, x2, y2);
}
} // namespace

/* ========================================================================
** Opening, initialisation, destruction
*/
extern "C" void nt_rapid_top(void) {
    KEL_FN("nt_rapid_top");
    NtT_Rapid_Data *r = rd();
    if (!r || Kel_Pref_Bool("NtE_Readonly")) return;
    // The dialogs are built on the first opening, and again on the first one after
    // nt_rapid_dboxes_destroy.
    if (!r->inited) nt_rapid_init();
    // nt_rapid_top_ok hides the top dialog but leaves this flag set, so the package also counts as
    // up while a topology dialog has taken over.
    if (r->up) {
        Hux_Msg(2, "Rapid Configuration package is already up.", "Operation canceled.", "");
        return;
    }
    Hux_Dbox_Show(r->top_dbox);
    Hux_Dbox_Activate(r->top_dbox);
    r->up = 1;
    // Restarts the generator from the kept seed, so each opening begins the same random sequence.
    Kel_Set_Random_Seed(r->seed);
}

extern "C" void nt_rapid_init(void) {
    KEL_FN("nt_rapid_init");
    NtT_Rapid_Data *r = rd();
    if (!r) return;
    nt_browser_desc_get();
    // Fills in the bounds of the static records, so it has to run before dialogs are created from
    // them.
    nt_rapid_bounds_calc();
    // A second pass would overwrite the dialog pointers and lose the existing dialogs. The way
    // back here is through nt_rapid_dboxes_destroy, which clears the flag.
    if (r->inited) {
        functional_error();
        return;
    }
    r->inited = 1;
    r->up = 0;
    r->bus_first = 1;
    r->seed = 1;
    // The seed dialog is missing from this series because nt_rapid_top_random creates it on
    // demand.
    r->top_dbox = nt_rapid_dbox_create(&NtI_Rapid_TOP_Dbox);
    r->ring_dbox = nt_rapid_dbox_create(&NtI_Rapid_Ring_Dbox);
    r->star_dbox = nt_rapid_dbox_create(&NtI_Rapid_Star_Dbox);
    r->bus_dbox = nt_rapid_dbox_create(&NtI_Rapid_Bus_Dbox);
    r->tree_dbox = nt_rapid_dbox_create(&NtI_Rapid_Tree_Dbox);
    r->full_dbox = nt_rapid_dbox_create(&NtI_Rapid_Full_Dbox);
    r->rand_dbox = nt_rapid_dbox_create(&NtI_Rapid_Rand_Dbox);
    r->unco_dbox = nt_rapid_dbox_create(&NtI_Rapid_Unco_Dbox);
}

// Takes the address of the slot so that it can be nulled too: nt_rapid_top_random reads a non-null
// random_dbox as a seed dialog still open.
static void dbox_destroy(HuxT_Dbox **d) {
    if (*d) Hux_Dbox_Destroy(*d);
    *d = nullptr;
}

extern "C" void nt_rapid_dboxes_destroy(void) {
    KEL_FN("nt_rapid_dboxes_destroy");
    NtT_Rapid_Data *r = rd();
    if (!r || !r->inited) return;
    HuxT_Dbox **dboxes[] = {&r->random_dbox, &r->top_dbox,  &r->ring_dbox,
                            &r->star_dbox,   &r->bus_dbox,  &r->tree_dbox,
                            &r->full_dbox,   &r->rand_dbox, &r->unco_dbox};
    for (HuxT_Dbox **d : dboxes) dbox_destroy(d);
    r->inited = 0;
}

/* ========================================================================
** The top dialog
*/
extern "C" int nt_rapid_top_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_top_ok");
    NtT_Rapid_Data *r = rd();
    Hux_Dbox_Hide(r->top_dbox);
    char type[NTC_RAPID_FIELD_BUFFER];
    nt_rapid_popup_str_get(r->top_dbox, "p_type", type);
    for (const Choice &c : kChoices) {
        if (strcmp(type, c.text) != 0) continue;
        HuxT_Dbox *d = r->*c.dbox;
        // Fills in defaults only if the subnet has changed since this dialog last received them.
        nt_rapid_dbox_location_update(d, c.defaults);
        Hux_Dbox_Show(d);
        nt_rapid_rehash(d, c.desc);
        Hux_Dbox_Activate(d);
        // The defaults and the rehash may have changed control data after or before the dialog was
        // shown, so every control is redrawn.
        Hux_Dbox_Ctl_List_Iterate(d, [](HuxT_Control *ctl) {
            Hux_Ctl_Refresh(ctl);
            return 1;
        });
        // Horizontal layout is selected once per initialisation; later openings keep the
        // orientation the user left.
        if (c.desc == &NtI_Rapid_Bus_Dbox && r->bus_first) {
            nt_rapid_bus_horiz_select(nullptr);
            r->bus_first = 0;
        }
        return 0;
    }
    // Reached only when the popup's text matches no row of the table.
    functional_error();
    return 0;
}

extern "C" int nt_rapid_top_cancel(HuxT_Control *) {
    KEL_FN("nt_rapid_top_cancel");
    NtT_Rapid_Data *r = rd();
    Hux_Dbox_Hide(r->top_dbox);
    r->up = 0;
    Hux_Restore_Button();
    return 0;
}

/* ========================================================================
** Defaults
*/
extern "C" void nt_rapid_dbox_location_update(HuxT_Dbox *d, NtT_Rapid_Defaults_Proc proc) {
    KEL_FN("nt_rapid_dbox_location_update");
    NtT_Site *subnet = nt_current_subnet(NtI_Model_Ptr);
    // The dialog's state holds the id of the subnet its defaults came from. While the id is
    // unchanged the function returns early, so values typed by the user survive closing and
    // reopening.
    auto *id = d ? static_cast<int *>(Hux_Dbox_State_Get(d)) : nullptr;
    if (!subnet || !subnet->subnet_data || !id || *id == subnet->id) return;
    *id = subnet->id;
    proc(d, subnet);
}

extern "C" void nt_rapid_circle_defaults_set(HuxT_Dbox *d, NtT_Site *subnet) {
    double x1, y1, x2, y2;
    visible_extent(subnet, &x1, &y1, &x2, &y2);
    field_set(d, "f_x", "%g", (x1 + x2) / 2);
    field_set(d, "f_y", "%g", (y1 + y2) / 2);
    double w = fabs(x2 - x1), h = fabs(y2 - y1);
    field_set(d, "f_radius", "%g", (w < h ? w : h) / 4);
}

// Half the extent in each direction, positioned a quarter of the way in: for x from 0 to 100 the
// width is 50 and f_x is 25. The height goes through fabs because y2 may be less than y1, while
// f_y uses the signed difference and so moves inward either way.
extern "C" void nt_rapid_rect_defaults_set(HuxT_Dbox *d, NtT_Site *subnet) {
    double x1, y1, x2, y2;
    visible_extent(subnet, &x1, &y1, &x2, &y2);
    double width = (x2 - x1) / 2;
    field_set(d, "f_width", "%g", width);
    field_set(d, "f_height", "%g", fabs((y2 - y1) / 2));
    field_set(d, "f_x", "%g", x1 + 0.5 * width);
    field_set(d, "f_y", "%g", y1 + (y2 - y1) * 0.25);
}

// The same size as the rectangle defaults, but f_x and f_y are the middle of the extent, not its
// quarter point.
extern "C" void nt_rapid_tree_defaults_set(HuxT_Dbox *d, NtT_Site *subnet) {
    double x1, y1, x2, y2;
    visible_extent(subnet, &x1, &y1, &x2, &y2);
    field_set(d, "f_width", "%g", (x2 - x1) / 2);
    field_set(d, "f_height", "%g", fabs((y2 - y1) / 2));
    field_set(d, "f_x", "%g", (x1 + x2) / 2);
    field_set(d, "f_y", "%g", (y1 + y2) / 2);
}

// For x from 0 to 160 the bus is 80 long, starts at 40 and has taps of 10; f_y is halfway up the
// extent.
extern "C" void nt_rapid_bus_defaults_set(HuxT_Dbox *d, NtT_Site *subnet) {
    double x1, y1, x2, y2;
    visible_extent(subnet, &x1, &y1, &x2, &y2);
    double len = (x2 - x1) / 2;
    field_set(d, "f_bus_len", "%g", len);
    field_set(d, "f_tap_len", "%g", len / 8);
    field_set(d, "f_x", "%g", x1 + 0.5 * len);
    field_set(d, "f_y", "%g", (y1 + y2) / 2);
    for (const char *box : {"c_horiz", "c_top", "c_bot"}) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, box);
        // A checkbox takes its value in the pointer argument itself, not through an address, hence
        // the cast of 1.
        if (c) Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(intptr_t{1}));
    }
}

/* ========================================================================
** The seed dialog
*/
namespace {
// Changes only the displayed text; r->seed stays as it was until nt_rapid_random_ok reads the
// field back.
void seed_show(HuxT_Dbox *d, int value) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, "f_seed");
    if (!c) return;
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    Hux_Ctl_Data_Set(c, text);
    Hux_Ctl_Refresh(c);
}
} // namespace

extern "C" int nt_rapid_top_random(HuxT_Control *) {
    KEL_FN("nt_rapid_top_random");
    NtT_Rapid_Data *r = rd();
    if (r->random_dbox) { /* one seed dialog at a time: bring it forward */
        Hux_Dbox_Activate(r->random_dbox);
        return 0;
    }
    HuxT_Bbox top;
    Hux_Dbox_Bounds_Get(r->top_dbox, &top);
    // The position is written into the static record before creation, which works from that
    // record. With the top dialog at x1 40 and y2 200, the box runs from (40, 205) to (140, 305).
    HuxT_Bbox &b = NtI_Rapid_Random_Dbox.bounds;
    b.x1 = top.x1;
    b.y1 = top.y2 + 5;
    b.x2 = b.x1 + 100;
    b.y2 = b.y1 + 100;
    r->random_dbox = nt_rapid_dbox_create(&NtI_Rapid_Random_Dbox);
    if (!r->random_dbox) return 0;
    Hux_Dbox_Show(r->random_dbox);
    seed_show(r->random_dbox, r->seed);
    return 0;
}

extern "C" int nt_rapid_random_generate(HuxT_Control *) {
    KEL_FN("nt_rapid_random_generate");
    // The proposed seed is drawn from the generator being seeded, which advances it; OK and Cancel
    // both reseed afterwards.
    seed_show(rd()->random_dbox, Kel_Random_Limit(2147483647));
    return 0;
}

extern "C" int nt_rapid_random_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_random_ok");
    NtT_Rapid_Data *r = rd();
    int seed;
    // On unreadable text the reader has already shown its message; the dialog stays open and the
    // old seed remains in force.
    if (nt_rapid_int_get(r->random_dbox, "f_seed", &seed, "seed") != 1) return 0;
    r->seed = seed;
    Kel_Set_Random_Seed(seed);
    dbox_destroy(&r->random_dbox);
    return 0;
}

extern "C" int nt_rapid_random_cancel(HuxT_Control *) {
    KEL_FN("nt_rapid_random_cancel");
    NtT_Rapid_Data *r = rd();
    // Undoes the draws made by Generate by restarting the sequence from the kept seed; the text in
    // the field is dropped.
    Kel_Set_Random_Seed(r->seed);
    dbox_destroy(&r->random_dbox);
    return 0;
}
