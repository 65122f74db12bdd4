/*
** This is the implementation of the traffic panel, the dialog "Traffic"
** that shows and edits the traffic of one source and destination pair: its
** opening over the current traffic manager, the layout in and out of edit
** mode, the step graph of the rates drawn into the dialog's display list,
** the range fields, Apply in value and scale mode, the element picked with
** the mouse, Save and Cancel.  No exception leaves these procedures: the
** toolkit calls them.
*/
#include "pj_wyt_panel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

char PjT_Wyt_Panel::text_buffer[1024];

namespace {

constexpr int kEditRows = 102;     /* the height the three rows of edit controls take */
constexpr int kEditMinWidth = 530; /* the width the edit rows need */
constexpr unsigned kDash = 0x55555555u; /* alternating bits */
constexpr int kLabelWidth = 30, kFieldWidth = 80, kCheckWidth = 120, kButtonWidth = 80;
constexpr int kRowHeight = 24;

PjT_Wyt_Panel *panel_of(HuxT_Dbox *d) { return static_cast<PjT_Wyt_Panel *>(Hux_Dbox_State_Get(d)); }
PjT_Wyt_Panel *panel_of(HuxT_Control *c) { return panel_of(Hux_Ctl_Owner(c)); }

bool checked(HuxT_Control *c) { return reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) != 0; }
void check_set(HuxT_Control *c, bool on) {
    Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
    Hux_Ctl_Refresh(c);
}

/* A control made at the origin in its width; place_controls moves it. */
HuxT_Control *made(HuxT_Control *c) {
    if (!c) throw std::bad_alloc();
    return c;
}
HuxT_Bbox sized(int width) { return pj_box(0, 0, width, kRowHeight); }

void place(HuxT_Control *c, int x, int y) {
    HuxT_Bbox b{};
    Hux_Ctl_Bounds_Get(c, &b);
    pj_ctl_bounds_set(c, x, y, x + (b.x2 - b.x1), y + (b.y2 - b.y1));
}

/* A pixel coordinate of a drawing value: NaN and values beyond the device
** range clamp, so that no figure is drawn off a wild number. */
int px(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

/* Whether the id is a source, or a destination of any source. */
bool location_used(const WytT_Manager *m, int id) {
    if (m->is_source_id(id)) return true;
    for (int i = 0; i < m->get_num_sources(); i++)
        if (m->is_destination_id(m->get_source_id(i), id)) return true;
    return false;
}

} // namespace

/* ========================================================================
** Shared with the scaling dialog
*/

void *pj_wyt_object_alloc(size_t size) {
    void *p = Kel_Alloc_Memory(size);
    if (!p) throw std::bad_alloc();
    return p;
}

bool pj_wyt_field_number(HuxT_Control *field, const char *what, double &value) {
    const char *text = static_cast<const char *>(Hux_Ctl_Data_Get(field));
    if (text && Kel_Str_Is_Double(text)) {
        value = Kel_Str_To_Double(text);
        return true;
    }
    std::string shown = text ? text : "";
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    const std::string line = std::string("Invalid number for ") + what + ": \"" + shown + "\"";
    Hux_Msg(2, line.c_str(), "Type a number, such as 60 or 2.5e3.", "");
    return false;
}

/* ========================================================================
** The panel's record
*/

void *PjT_Wyt_Panel::operator new(size_t size) { return pj_wyt_object_alloc(size); }
void PjT_Wyt_Panel::operator delete(void *ptr) { Kel_Free_Memory(ptr); }

void pj_wyt_panel_scale_oper(double, double, double old_bits, double old_packets, double set_bits,
                             double set_packets, double &new_bits, double &new_packets) {
    new_bits = old_bits * set_bits;
    new_packets = old_packets * set_packets;
}

PjT_Wyt_Panel::PjT_Wyt_Panel(WytT_Manager *a_wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr,
                             PjT_Nb_Dest_State *a_state, bool start_in_edit_mode)
    : wyt_manager(a_wyt_manager), dbox_state(dbox_state_ptr), source_site(nullptr),
      dest_state(a_state), data_list(nullptr), source_id(-1), dest_id(-1), dbox(nullptr),
      graph_left(0), graph_top(0), graph_right(0), graph_bottom(0), max_bit_rate(0),
      max_packet_rate(0), background_color(HuxI_Color_Control_Back),
      graph_frame_color(HuxI_Color_Control_Fore), bits_trace_color(36), packets_trace_color(2),
      text_color(63), added_source_mapping(false), added_dest_mapping(false), added_source(false),
      added_dest(false), l_from(nullptr), l_to(nullptr), l_dur(nullptr), e_from(nullptr),
      e_to(nullptr), e_dur(nullptr), c_value(nullptr), c_scale(nullptr), l_bps(nullptr),
      l_pps(nullptr), l_scale(nullptr), e_bps(nullptr), e_pps(nullptr), e_scale(nullptr),
      b_apply(nullptr), plot_left(0), plot_top(0), plot_width(0), plot_height(0),
      model(pj_tool_scenario_network(PjI_Wyt_Nb_Procs->scenario(dbox_state_ptr))),
      source_site_id(-1), dest_site_id(-1),
      c_edit(nullptr), b_ok(nullptr), edit_controls_added(false),
      browser_identity(PjI_Wyt_Nb_Procs->identity(dbox_state_ptr)) {
    source_site = PjI_Wyt_Nb_Procs->source_site(dbox_state);
    NtT_Site *dest_site = PjI_Wyt_Nb_Procs->dest_site(dest_state);
    if (!wyt_manager || !model || !source_site || !dest_site)
        throw std::runtime_error("no source or destination site");
    source_site_id = source_site->id;
    dest_site_id = dest_site->id;

    /* Ids for the two sites: a site without one gets the id its name has
    ** in the manager, or a new mapping. */
    for (NtT_Site *site : {source_site, dest_site}) {
        if (site->wyt_location_id != -1) continue;
        nt_tree_full_name_get(model, site->attr_obj, site->parent_id, text_buffer);
        try {
            site->wyt_location_id = wyt_manager->get_location_id(text_buffer);
        } catch (const WytT_File_Exception &) { /* not mapped yet */
            site->wyt_location_id = wyt_manager->add_mapping(text_buffer);
            (site == source_site ? added_source_mapping : added_dest_mapping) = true;
        }
    }
    source_id = source_site->wyt_location_id;
    dest_id = dest_site->wyt_location_id;
    if (!wyt_manager->is_source_id(source_id)) {
        wyt_manager->add_source(source_id, 1);
        added_source = true;
    }
    if (!wyt_manager->is_destination_id(source_id, dest_id)) {
        wyt_manager->add_destination(source_id, dest_id, true);
        added_dest = true;
    }

    try {
        const bool added =
            added_source_mapping || added_dest_mapping || added_source || added_dest;
        data_list = added ? new WytT_Data_List(true) : wyt_manager->get_data(source_id, dest_id);
        const double from = data_list->size() ? data_list->head()->get_start_time() : 0;
        const double to = data_list->size() ? data_list->tail()->get_end_time() : 0;

        HuxT_Bbox at = pj_box(0, 0, 0, 0);
        if (HuxT_Dbox *browser = PjI_Wyt_Nb_Procs->dialog(dbox_state)) Hux_Dbox_Bounds_Get(browser, &at);
        const HuxT_Bbox rect = pj_box(at.x1 + 50, at.y1 + 50, at.x1 + 50 + 500, at.y1 + 50 + 400);
        dbox = Hux_Dbox_Create("Traffic", &rect, 5, this);
        if (!dbox) throw std::runtime_error("Unable to create dialog box");
        Hux_Dbox_Action_Set(dbox, 4, draw_dbox);
        Hux_Dbox_Action_Set(dbox, 1, handle_mouse);
        Hux_Dbox_Action_Set(dbox, 3, handle_key);
        Hux_Dbox_Action_Set(dbox, 9, move_dbox);
        Hux_Dbox_Action_Set(dbox, 7, resize_dbox);
        Hux_Dbox_Help_Card_Set(dbox, "traffic_browser");

        const HuxT_Bbox button = sized(kButtonWidth), label = sized(kLabelWidth),
                        field = sized(kFieldWidth), check = sized(kCheckWidth);
        b_ok = made(Hux_Ctl_Button_Create("b_ok", &button, 0, "Save", ok_callback));
        Hux_Ctl_Strings_Set(b_ok, "Save changes and close the Traffic Panel.", "Save and close", "",
                            "");
        Hux_Dbox_Ctl_Add(dbox, b_ok);
        Hux_Dbox_Ctl_Default_Set(dbox, b_ok);
        if (data_list->size() == 0) Hux_Ctl_Disable(b_ok);
        HuxT_Control *b_cancel =
            made(Hux_Ctl_Button_Create("b_cancel", &button, 0, "Cancel", cancel_callback));
        Hux_Ctl_Strings_Set(b_cancel, "Discard changes and close the Traffic Panel.",
                            "Discard and close", "", "");
        Hux_Dbox_Ctl_Add(dbox, b_cancel);

        /* The edit controls, the panel's until edit mode adds them. */
        l_from = made(Hux_Ctl_Label_Create("l_from", &label, 0, "To"));
        l_to = made(Hux_Ctl_Label_Create("l_to", &label, 0, "sec."));
        l_dur = made(Hux_Ctl_Label_Create("l_dur", &label, 0, "Dur"));
        std::snprintf(text_buffer, sizeof text_buffer, "%g", from);
        e_from = made(Hux_Ctl_Edit_Field_Create("e_from", &field, 0, text_buffer));
        std::snprintf(text_buffer, sizeof text_buffer, "%g", to);
        e_to = made(Hux_Ctl_Edit_Field_Create("e_to", &field, 0, text_buffer));
        std::snprintf(text_buffer, sizeof text_buffer, "%g", to - from);
        e_dur = made(Hux_Ctl_Edit_Field_Create("e_dur", &field, 0, text_buffer));
        Hux_Ctl_Action_Set(e_from, 8, e_to_callback);
        Hux_Ctl_Action_Set(e_to, 8, e_to_callback);
        Hux_Ctl_Action_Set(e_dur, 8, e_dur_callback);
        c_value = made(Hux_Ctl_Checkbox_Create("c_value", &check, 0, "Edit Value", 1));
        c_scale = made(Hux_Ctl_Checkbox_Create("c_scale", &check, 0, "Increase by", 0));
        Hux_Ctl_Action_Set(c_value, 0, c_value_callback);
        Hux_Ctl_Action_Set(c_scale, 0, c_scale_callback);
        l_bps = made(Hux_Ctl_Label_Create("l_bps", &label, 0, "bps"));
        l_pps = made(Hux_Ctl_Label_Create("l_pps", &label, 0, "pkt/s"));
        l_scale = made(Hux_Ctl_Label_Create("l_scale", &label, 0, "%"));
        e_pps = made(Hux_Ctl_Edit_Field_Create("e_pps", &field, 0, ""));
        e_bps = made(Hux_Ctl_Edit_Field_Create("e_bps", &field, 0, ""));
        e_scale = made(Hux_Ctl_Edit_Field_Create("e_scale", &field, 0, ""));
        Hux_Ctl_Disable(e_scale);
        b_apply = made(Hux_Ctl_Button_Create("b_apply", &button, 0, "Apply", b_apply_callback));

        c_edit = made(Hux_Ctl_Checkbox_Create("c_edit", &check, 0, "Edit Traffic",
                                              start_in_edit_mode ? 1 : 0));
        Hux_Ctl_Action_Set(c_edit, 0, c_edit_callback);
        Hux_Dbox_Ctl_Add(dbox, c_edit);
        if (start_in_edit_mode) add_controls();
    } catch (...) {
        if (!edit_controls_added)
            for (HuxT_Control *c : {l_from, l_to, l_dur, e_from, e_to, e_dur, c_value, c_scale, l_bps,
                                    l_pps, l_scale, e_bps, e_pps, e_scale, b_apply})
                Hux_Ctl_Destroy(c);
        Hux_Dbox_Destroy(dbox); /* no destroy procedure yet: the panel is not deleted */
        delete data_list;
        throw;
    }
    /* From here on the dialog owns the panel; the scenario whose network
    ** it reads and the manager it edits take it down when they go. */
    Hux_Dbox_Action_Set(dbox, 6, destroy_dbox);
    pj_tool_traffic_dialog_track(dbox, PjI_Wyt_Nb_Procs->scenario(dbox_state), wyt_manager);
    resize_dbox(dbox, nullptr);
    Hux_Dbox_Show(dbox);
}

PjT_Wyt_Panel::~PjT_Wyt_Panel() {
    if (!edit_controls_added) /* off the dialog: the panel's */
        for (HuxT_Control *c : {l_from, l_to, l_dur, e_from, e_to, e_dur, c_value, c_scale, l_bps,
                                l_pps, l_scale, e_bps, e_pps, e_scale, b_apply})
            Hux_Ctl_Destroy(c);
    delete data_list;
}

PjT_Wyt_Panel *pj_wyt_panel_create(WytT_Manager *wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr,
                                   PjT_Nb_Dest_State *dest_state, bool start_in_edit_mode) {
    KEL_FN("pj_wyt_panel_create");
    try {
        return new PjT_Wyt_Panel(wyt_manager, dbox_state_ptr, dest_state, start_in_edit_mode);
    } catch (...) {
        /* Quietly: the half-built panel is freed; what opening added to the
        ** manager before the failure stays there. */
        return nullptr;
    }
}

bool PjT_Wyt_Panel::in_edit_mode() const { return edit_controls_added; }

int PjT_Wyt_Panel::get_background_color() const { return HuxS_Imp_Mono ? 1 : background_color; }
int PjT_Wyt_Panel::get_graph_frame_color() const { return HuxS_Imp_Mono ? 1 : graph_frame_color; }
int PjT_Wyt_Panel::get_bits_trace_color() const { return HuxS_Imp_Mono ? 0 : bits_trace_color; }
int PjT_Wyt_Panel::get_packets_trace_color() const {
    return HuxS_Imp_Mono ? 0 : packets_trace_color;
}
int PjT_Wyt_Panel::get_text_color() const { return HuxS_Imp_Mono ? 0 : text_color; }

/* ========================================================================
** Layout and edit mode
*/

void PjT_Wyt_Panel::add_controls() {
    for (HuxT_Control *c : {l_from, l_to, l_dur, e_from, e_to, e_dur, c_value, c_scale, l_bps, l_pps,
                            l_scale, e_bps, e_pps, e_scale, b_apply})
        Hux_Dbox_Ctl_Add(dbox, c);
    edit_controls_added = true;
}

void PjT_Wyt_Panel::remove_controls() {
    for (HuxT_Control *c : {l_from, l_to, l_dur, e_from, e_to, e_dur, c_value, c_scale, l_bps, l_pps,
                            l_scale, e_bps, e_pps, e_scale, b_apply})
        Hux_Dbox_Ctl_Take(dbox, c);
    edit_controls_added = false;
}

void PjT_Wyt_Panel::place_controls() {
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(dbox, &b);
    const int W = b.x2 - b.x1, H = b.y2 - b.y1;
    place(b_ok, W - 90, H - 34);
    place(Hux_Dbox_Ctl_Get(dbox, "b_cancel"), W - 180, H - 34);
    if (!edit_controls_added) {
        place(c_edit, 10, H - 34);
        return;
    }
    const int row1 = H - 102, row2 = H - 68, row3 = H - 34;
    place(c_edit, 10, row1);
    place(e_from, 140, row1);
    place(l_from, 230, row1);
    place(e_to, 270, row1);
    place(l_to, 360, row1);
    place(e_dur, 400, row1);
    place(l_dur, 490, row1);
    place(c_value, 10, row2);
    place(e_pps, 140, row2);
    place(l_pps, 230, row2);
    place(e_bps, 270, row2);
    place(l_bps, 360, row2);
    place(b_apply, 400, row2);
    place(c_scale, 10, row3);
    place(e_scale, 140, row3);
    place(l_scale, 230, row3);
}

int PjT_Wyt_Panel::resize_dbox(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    PjT_Wyt_Panel *p = panel_of(d);
    if (!p) return 1;
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    if (p->edit_controls_added && b.x2 - b.x1 < kEditMinWidth) {
        b.x2 = b.x1 + kEditMinWidth;
        Hux_Dbox_Bounds_Set(d, &b);
    }
    p->place_controls();
    Hux_Dbox_Refresh_Force(d);
    return 1;
}

int PjT_Wyt_Panel::c_edit_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    if (!p || checked(ctl) == p->edit_controls_added) return 1;
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(p->dbox, &b);
    if (checked(ctl)) {
        p->add_controls();
        b.y2 += kEditRows;
    } else {
        p->remove_controls();
        b.y2 -= kEditRows;
    }
    Hux_Dbox_Bounds_Set(p->dbox, &b);
    resize_dbox(p->dbox, nullptr);
    return 1;
}

/* Value mode sets the rates, scale mode increases them: exactly one of the
** two boxes is on, and the fields of the other mode take no text. */
void PjT_Wyt_Panel::mode_set(bool scale_mode) {
    check_set(c_value, !scale_mode);
    check_set(c_scale, scale_mode);
    Hux_Ctl_Enable_Set(e_scale, scale_mode);
    Hux_Ctl_Enable_Set(e_bps, !scale_mode);
    Hux_Ctl_Enable_Set(e_pps, !scale_mode);
    for (HuxT_Control *c : {e_scale, e_bps, e_pps}) Hux_Ctl_Refresh(c);
}

int PjT_Wyt_Panel::c_value_callback(HuxT_Control *ctl) {
    if (PjT_Wyt_Panel *p = panel_of(ctl)) p->mode_set(false);
    return 1;
}

int PjT_Wyt_Panel::c_scale_callback(HuxT_Control *ctl) {
    if (PjT_Wyt_Panel *p = panel_of(ctl)) p->mode_set(true);
    return 1;
}

/* ========================================================================
** The range fields, Apply and the element picked
*/

void PjT_Wyt_Panel::field_set(HuxT_Control *field, double value) {
    std::snprintf(text_buffer, sizeof text_buffer, "%g", value);
    Hux_Ctl_Data_Set(field, text_buffer);
    Hux_Ctl_Refresh(field);
}

int PjT_Wyt_Panel::e_to_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    double from = 0, to = 0;
    if (p && pj_wyt_field_number(p->e_from, "the start time", from) &&
        pj_wyt_field_number(p->e_to, "the end time", to))
        p->field_set(p->e_dur, to - from);
    return 1; /* the focus passes on */
}

int PjT_Wyt_Panel::e_dur_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    double from = 0, duration = 0;
    if (p && pj_wyt_field_number(p->e_from, "the start time", from) &&
        pj_wyt_field_number(p->e_dur, "the duration", duration))
        p->field_set(p->e_to, from + duration);
    return 1;
}

/* Sets the working list over the range from the fields: true, or false
** after a message, the list unchanged. */
bool PjT_Wyt_Panel::apply() {
    double from = 0, to = 0;
    if (!pj_wyt_field_number(e_from, "the start time", from) ||
        !pj_wyt_field_number(e_to, "the end time", to))
        return false;
    if (from >= to) {
        Hux_Msg(1, "Invalid time range", "", "");
        return false;
    }
    try {
        if (checked(c_value)) {
            double bps = 0, pps = 0;
            if (!pj_wyt_field_number(e_bps, "the bit rate", bps) ||
                !pj_wyt_field_number(e_pps, "the packet rate", pps))
                return false;
            if (bps < 0 || pps < 0) {
                Hux_Msg(2, "Invalid traffic rate", "Rates are numbers of 0 or more.", "");
                return false;
            }
            data_list->set(from, to, (to - from) * bps, (to - from) * pps, nullptr);
        } else {
            double percent = 0;
            if (!pj_wyt_field_number(e_scale, "the increase", percent)) return false;
            /* Each part of an element in the range is multiplied by the
            ** factor itself, whatever the element's length. */
            const double factor = percent / 100 + 1;
            if (factor < 0) {
                Hux_Msg(1, "Invalid scale factor", "", "");
                return false;
            }
            data_list->set(from, to, factor, factor, pj_wyt_panel_scale_oper);
        }
    } catch (const std::exception &e) { /* the list is as it was */
        Hux_Msg(2, "The traffic could not be set:", e.what(), "");
        return false;
    }
    if (data_list->size()) {
        Hux_Ctl_Enable(b_ok);
        Hux_Ctl_Refresh(b_ok);
    }
    Hux_Dbox_Refresh_Force(dbox);
    return true;
}

int PjT_Wyt_Panel::b_apply_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    return p && p->apply() ? 1 : 0;
}

int PjT_Wyt_Panel::handle_mouse(HuxT_Dbox *d, HuxT_Dbox_Event_Record *ev) {
    PjT_Wyt_Panel *p = panel_of(d);
    if (!p || !ev || !p->edit_controls_added || p->data_list->size() == 0 || p->plot_width <= 0)
        return 1;
    const int x = ev->point.x, y = ev->point.y;
    if (x < p->plot_left || x >= p->plot_left + p->plot_width || y < p->plot_top ||
        y >= p->plot_top + p->plot_height)
        return 1;
    const double t0 = p->data_list->head()->get_start_time(),
                 t1 = p->data_list->tail()->get_end_time();
    const double t = t0 + static_cast<double>(x - p->plot_left) / p->plot_width * (t1 - t0);
    WytT_Data_Element e;
    if (!p->data_list->find_overlap(t, &e)) return 1;
    p->field_set(p->e_from, e.get_start_time());
    p->field_set(p->e_to, e.get_end_time());
    p->field_set(p->e_dur, e.get_range());
    p->field_set(p->e_bps, e.get_bits() / e.get_range());
    p->field_set(p->e_pps, e.get_packets() / e.get_range());
    return 1;
}

int PjT_Wyt_Panel::handle_key(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 1; }
int PjT_Wyt_Panel::move_dbox(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 1; }

/* ========================================================================
** Drawing
*/

void PjT_Wyt_Panel::compute_max_rates() {
    max_bit_rate = max_packet_rate = 0;
    for (int i = 0; i < data_list->size(); i++) {
        const WytT_Data_Element *e = (*data_list)[i];
        max_bit_rate = std::max(max_bit_rate, e->get_bits() / e->get_range());
        max_packet_rate = std::max(max_packet_rate, e->get_packets() / e->get_range());
    }
    /* Up past the next multiple of the leading digit's power of ten (37
    ** gives 40, 40 gives 50).  A maximum of 0 (all rates 0) stays 0: the
    ** axes then step by 1 and the traces lie on the base line. */
    for (double *m : {&max_bit_rate, &max_packet_rate}) {
        if (!(*m > 0) || !std::isfinite(*m)) continue;
        const double q = Kel_Pow(10, Kel_Mag_Ord(*m));
        /* A hair above the quotient, so that 0.3 / 0.1 counts as 3. */
        *m = (std::floor(*m / q * (1 + 1e-12)) + 1) * q;
    }
}

int PjT_Wyt_Panel::draw_dbox(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    if (PjT_Wyt_Panel *p = panel_of(d)) p->draw();
    return 1;
}

void PjT_Wyt_Panel::draw() {
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(dbox, &b);
    const int W = b.x2 - b.x1, H = b.y2 - b.y1;
    graph_left = 0;
    graph_top = 0;
    graph_right = W;
    graph_bottom = H - (edit_controls_added ? 112 : 44);
    compute_max_rates();
    plot_left = 60;
    plot_top = 30;
    plot_width = (graph_right - graph_left) - 120;
    plot_height = (graph_bottom - graph_top) - 60;
    const HuxT_Rect graph = {static_cast<short>(graph_left), static_cast<short>(graph_top),
                             static_cast<short>(graph_right - graph_left),
                             static_cast<short>(std::max(0, graph_bottom - graph_top))};
    Hux_Dbox_Draw_Raised_Rect(dbox, &graph, 0, get_graph_frame_color());
    HuxT_Area cell{};
    int descent = 0;
    Hux_Char_Area(3, &cell, &descent);
    const int cw = cell.width, ch = cell.height;
    const int bg = get_background_color();

    /* A text with its top at y: starting at x (0) or ending there (2). */
    auto text = [&](int x, int y, const char *s, int align, int color, int font = 3,
                    int background = -1) {
        const HuxT_Rect r = {static_cast<short>(x), static_cast<short>(y), 0,
                             static_cast<short>(ch)};
        Hux_Dbox_Draw_String(dbox, s, &r, font, align, color, background < 0 ? bg : background);
    };
    auto number = [&](double v) {
        std::snprintf(text_buffer, sizeof text_buffer, "%g", v);
        return text_buffer;
    };
    auto line = [&](int x1, int y1, int x2, int y2, int color, bool dashed) {
        const HuxT_Point a = {static_cast<short>(x1), static_cast<short>(y1)},
                         e = {static_cast<short>(x2), static_cast<short>(y2)};
        if (dashed) Hux_Dbox_Draw_Dashed_Line(dbox, &a, &e, color, kDash);
        else Hux_Dbox_Draw_Line(dbox, &a, &e, color);
    };

    if (data_list->size() == 0) {
        text(10, 10, "No traffic data", 0, get_text_color(), 4,
             HuxS_Imp_Mono ? 0 : Hux_Color_Tool_Bg_Get());
        return;
    }
    const int x0 = plot_left + 2, y0 = plot_top + 2, w = plot_width - 5, h = plot_height - 5;
    if (w <= 0 || h <= 0) return; /* no room for a graph */
    const double t0 = data_list->head()->get_start_time(), t1 = data_list->tail()->get_end_time();
    const int tc = get_text_color(), bc = get_bits_trace_color(), pc = get_packets_trace_color();

    /* The time axis. */
    auto centred = [&](int x, const char *s) {
        text(x - static_cast<int>(std::strlen(s)) * cw / 2, y0 + h + 10, s, 0, tc);
    };
    std::snprintf(text_buffer, sizeof text_buffer, "%1g", t0);
    centred(x0, text_buffer);
    for (int i = 1; i <= 3; i++) {
        const int x = x0 + i * (w / 4);
        line(x, y0, x, y0 + h, tc, true);
        std::snprintf(text_buffer, sizeof text_buffer, "%1g", t0 + i * (t1 - t0) / 4);
        centred(x, text_buffer);
    }
    std::snprintf(text_buffer, sizeof text_buffer, "%1g", t1);
    centred(x0 + w, text_buffer);
    text(x0 + w, y0 + h + 10 + ch + 5, "time (sec)", 2, tc);

    /* The rate axes: bits on the left, packets on the right. */
    const double bit_step = max_bit_rate > 0 ? max_bit_rate / 5 : 1;
    const double packet_step = max_packet_rate > 0 ? max_packet_rate / 5 : 1;
    const int row = h / 5;
    auto rates_at = [&](int y, double bits, double packets) {
        text(x0 - 10, y - ch / 2, number(bits), 2, bc);
        text(x0 + w + 10, y - ch / 2, number(packets), 0, pc);
    };
    rates_at(y0 + h, 0, 0);
    for (int i = 1; i <= 4; i++) {
        const int y = y0 + h - i * row;
        line(x0, y, x0 + w, y, tc, true);
        rates_at(y, i * bit_step, i * packet_step);
    }
    rates_at(y0 + h - 5 * row, max_bit_rate > 0 ? max_bit_rate : 5 * bit_step,
             max_packet_rate > 0 ? max_packet_rate : 5 * packet_step);
    text(x0 - 20, y0 - ch - 5, "bits/sec", 0, bc);
    text(x0 + w + 20, y0 - ch - 5, "packets/sec", 2, pc);

    /* The traces, one step per element; a gap is drawn as if the next
    ** element started where the one before ended. */
    const double x_scale = w / (t1 - t0);
    const double bit_scale = max_bit_rate > 0 ? h / max_bit_rate : 0;
    const double packet_scale = max_packet_rate > 0 ? h / max_packet_rate : 0;
    const int base = y0 + h;
    int start_x = x0, last_yb = base, last_yp = base;
    for (int i = 0; i < data_list->size(); i++) {
        const WytT_Data_Element *e = (*data_list)[i];
        const int yb = px(base - e->get_bits() / e->get_range() * bit_scale);
        const int yp = px(base - e->get_packets() / e->get_range() * packet_scale);
        const int x = px(x0 + (e->get_end_time() - t0) * x_scale);
        if (i > 0) {
            if (yp != last_yp) line(start_x, last_yp, start_x, yp, pc, false);
            if (yb != last_yb) line(start_x, last_yb, start_x, yb, bc, false);
        }
        line(start_x, yp, x, yp, pc, false);
        line(start_x, yb, x, yb, bc, false);
        start_x = x;
        last_yb = yb;
        last_yp = yp;
    }
}

/* ========================================================================
** Save and Cancel
*/

/* Puts the working list into the manager: true, or false after a message
** (the dialog then stays, the working list kept). */
bool PjT_Wyt_Panel::save() {
    try {
        if (!(added_source_mapping || added_dest_mapping || added_source || added_dest))
            wyt_manager->remove_data(source_id, dest_id);
        wyt_manager->insert_data(source_id, dest_id, data_list);
    } catch (const std::exception &e) {
        Hux_Msg(2, "The traffic could not be saved:", e.what(), "");
        return false;
    }
    /* The browser's rows are found again by site id: they may have gone
    ** with a refresh, or the browser with its Close (another may have its
    ** record now). */
    PjT_Nb_Dbox_State *browser =
        PjI_Wyt_Nb_Procs->identity(dbox_state) == browser_identity ? dbox_state : nullptr;
    PjI_Wyt_Nb_Procs->pair_saved(browser, source_site_id, dest_site_id);
    PjI_Wyt_Nb_Procs->sites_check(nt_site_id_to_ptr(model, source_site_id),
                                  nt_site_id_to_ptr(model, dest_site_id));
    return true;
}

/* Takes away what opening added and nothing uses any more: another panel
** may have saved traffic through the same source or to the same node since,
** and that stays. */
void PjT_Wyt_Panel::cancel() {
    try {
        if (added_dest && wyt_manager->is_destination_id(source_id, dest_id)) {
            WytT_Data_List *held = wyt_manager->get_data(source_id, dest_id);
            const bool empty = held->size() == 0;
            delete held;
            if (empty) wyt_manager->remove_destination(source_id, dest_id);
        }
        if (added_source && wyt_manager->is_source_id(source_id) &&
            wyt_manager->get_num_destinations(source_id) == 0)
            wyt_manager->remove_source(source_id);
        auto mapping_drop = [&](bool added, int id, int site_id) {
            if (!added || location_used(wyt_manager, id)) return;
            wyt_manager->remove_mapping(id);
            if (NtT_Site *site = nt_site_id_to_ptr(model, site_id)) site->wyt_location_id = -1;
        };
        mapping_drop(added_dest_mapping, dest_id, dest_site_id);
        mapping_drop(added_source_mapping, source_id, source_site_id);
    } catch (...) {
        /* Deliberately not fatal: Cancel always closes, whatever the
        ** manager refused to take back. */
    }
}

int PjT_Wyt_Panel::ok_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    if (!p || !p->save()) return 1;
    Hux_Dbox_Destroy(p->dbox); /* deletes the panel */
    return 1;
}

int PjT_Wyt_Panel::cancel_callback(HuxT_Control *ctl) {
    PjT_Wyt_Panel *p = panel_of(ctl);
    if (!p) return 1;
    p->cancel();
    Hux_Dbox_Destroy(p->dbox);
    return 1;
}

int PjT_Wyt_Panel::destroy_dbox(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    PjT_Wyt_Panel *p = panel_of(d);
    pj_tool_project_dialog_forget(d);
    Hux_Dbox_State_Set(d, nullptr);
    delete p;
    return 1;
}
