/*
** The traffic panel and the traffic scaling dialog, internal to pralo.
**
** The panel ("Traffic", pj_wyt_panel.cpp) shows and edits the traffic of
** one source and destination pair of its browser's scenario's traffic
** manager: a step graph of the bit and packet rates over time and, in edit
** mode, the fields that set the rates over a time range or increase them by
** a percentage.  It edits a copy of the pair's data list; "Save" puts the
** copy into the manager, "Cancel" drops it and takes away what opening the
** panel added to the manager that nothing else uses.  The scaling dialog
** ("Scale Network Traffic", pj_wyt_scale.cpp) multiplies every element of
** the manager by one factor.
**
** Both are opened by the traffic browser (pj_wyt_panel_create and
** pj_wyt_scale_create, pj_int.h) and reach the browser only through the
** procedures of PjT_Wyt_Nb_Procs: a panel keeps site ids, never rows, so a
** save after the browser was refreshed or closed uses nothing gone.
**
** Ownership: each object is its dialog's state and is deleted by the
** dialog's destroy procedure; a panel owns its working list and, while
** edit mode is off, the edit controls that are off the dialog.  Both are
** tracked with their browser's scenario, whose network they use, and with
** the manager they edit: the scenario's deletion, the
** project's end and the manager's deletion or replacement destroy them,
** their edits dropped.
*/
#ifndef PJ_WYT_PANEL_H
#define PJ_WYT_PANEL_H

#include <stddef.h>

#include "pj_int.h"
#include "wyt.h"

/* ------------------------------------------------------------------------
** The browser as its panels see it.  Every procedure accepts a browser
** state that has closed since the panel opened (it then does nothing, or
** answers null) and rows found again by site id.
*/
struct PjT_Wyt_Nb_Procs {
    /* The browser's dialog, null when it has closed. */
    HuxT_Dbox *(*dialog)(PjT_Nb_Dbox_State *nb);
    /* The site of the browser's selected source node, or null. */
    NtT_Site *(*source_site)(PjT_Nb_Dbox_State *nb);
    /* The site of a destination row, or null. */
    NtT_Site *(*dest_site)(PjT_Nb_Dest_State *row);
    /* A save put the pair's traffic into the manager: the browser's rows
    ** of the two sites, where it still has them, show it. */
    void (*pair_saved)(PjT_Nb_Dbox_State *nb, int source_site_id, int dest_site_id);
    /* The "WYT source" warnings of the two sites (either may be null). */
    void (*sites_check)(NtT_Site *source_site, NtT_Site *dest_site);
    /* ours: a number that names the open browser and was never another
    ** browser's, 0 when it has closed: a browser opened later in the freed
    ** record's place is not the one the panel was opened from. */
    unsigned long (*identity)(PjT_Nb_Dbox_State *nb);
    /* ours: the scenario whose network and traffic the browser shows (the
    ** one current at its opening), null when it has closed. */
    PjT_Scenario *(*scenario)(PjT_Nb_Dbox_State *nb);
};
/* The browser's procedures (pj_wyt_nb.cpp); a test may put its own. */
/* ours */
extern const PjT_Wyt_Nb_Procs *PjI_Wyt_Nb_Procs;

/* ------------------------------------------------------------------------
** The traffic panel
*/
/* The scaling procedure of the data list's set in "Increase by" mode:
** new = old x factor, where set_bits and set_packets both carry the factor
** 1 + p / 100 (so every part of every element in the range grows by p %,
** whatever its length). */
void pj_wyt_panel_scale_oper(double start_time, double end_time, double old_bits,
                             double old_packets, double set_bits, double set_packets,
                             double &new_bits, double &new_packets);

class PjT_Wyt_Panel {
public:
    /* Opens the panel: ids for the two sites (mappings added when they
    ** have none), the source and destination added when the manager lacks
    ** them, the working copy, the dialog.  Throws a WytT_ exception or
    ** std::runtime_error ("Unable to create dialog box"); what was added
    ** to the manager before the throw stays there. */
    PjT_Wyt_Panel(WytT_Manager *a_wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr,
                  PjT_Nb_Dest_State *a_state, bool start_in_edit_mode);
    ~PjT_Wyt_Panel();
    PjT_Wyt_Panel(const PjT_Wyt_Panel &) = delete;
    PjT_Wyt_Panel &operator=(const PjT_Wyt_Panel &) = delete;

    /* Plain memory of the OS layer; new throws std::bad_alloc when it
    ** runs out. */
    static void *operator new(size_t size);
    static void operator delete(void *ptr);

    /* The dialog's procedures. */
    static int destroy_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static int draw_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static int handle_mouse(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static int handle_key(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static int move_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    static int resize_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    /* The controls' procedures: 1, but 0 from Apply when it refused. */
    static int c_edit_callback(HuxT_Control *ctl);
    static int c_value_callback(HuxT_Control *ctl);
    static int c_scale_callback(HuxT_Control *ctl);
    static int e_to_callback(HuxT_Control *ctl); /* "e_from" and "e_to" */
    static int e_dur_callback(HuxT_Control *ctl);
    static int b_apply_callback(HuxT_Control *ctl);
    static int ok_callback(HuxT_Control *ctl);
    static int cancel_callback(HuxT_Control *ctl);

    /* The colours drawn with (1, 1, 0, 0, 0 on a monochrome display). */
    int get_background_color() const;
    int get_graph_frame_color() const;
    int get_bits_trace_color() const;
    int get_packets_trace_color() const;
    int get_text_color() const;

    /* ours: what tests and the browser read */
    HuxT_Dbox *get_dbox() const { return dbox; }
    const WytT_Data_List *get_data() const { return data_list; }
    double get_max_bit_rate() const { return max_bit_rate; }
    double get_max_packet_rate() const { return max_packet_rate; }
    bool in_edit_mode() const;

    /* The class's work buffer of texts. */
    static char text_buffer[1024];

private:
    void compute_max_rates();
    void place_controls();
    void add_controls();
    void remove_controls();
    void draw();
    /* ours */
    void mode_set(bool scale_mode);
    void field_set(HuxT_Control *field, double value);
    bool apply();
    bool save();
    void cancel();

    WytT_Manager *wyt_manager;
    PjT_Nb_Dbox_State *dbox_state; /* the browser's; may close before the panel */
    NtT_Site *source_site;         /* as at opening; looked up again by id to use */
    PjT_Nb_Dest_State *dest_state; /* the browser's row; never read after opening */
    WytT_Data_List *data_list;     /* the working copy, the panel's */
    int source_id, dest_id;        /* location ids */
    HuxT_Dbox *dbox;
    int graph_left, graph_top, graph_right, graph_bottom;
    double max_bit_rate, max_packet_rate;
    int background_color, graph_frame_color, bits_trace_color, packets_trace_color, text_color;
    /* What opening added to the manager. */
    bool added_source_mapping, added_dest_mapping, added_source, added_dest;
    HuxT_Control *l_from, *l_to, *l_dur, *e_from, *e_to, *e_dur;
    HuxT_Control *c_value, *c_scale, *l_bps, *l_pps, *l_scale, *e_bps, *e_pps, *e_scale;
    HuxT_Control *b_apply;
    short plot_left, plot_top;
    int plot_width, plot_height;
    /* ours */
    NtT_Model *model;                   /* the network of the two sites */
    int source_site_id, dest_site_id;   /* the sites, found again by id */
    HuxT_Control *c_edit, *b_ok;
    bool edit_controls_added;
    unsigned long browser_identity; /* dbox_state's at opening */
};

/* ------------------------------------------------------------------------
** The traffic scaling dialog
*/
class PjT_Wyt_Scale {
public:
    /* Opens "Scale Network Traffic"; throws std::runtime_error ("Unable to
    ** create dialog box") when the dialog cannot be made. */
    PjT_Wyt_Scale(WytT_Manager *a_wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr);
    ~PjT_Wyt_Scale() = default;
    PjT_Wyt_Scale(const PjT_Wyt_Scale &) = delete;
    PjT_Wyt_Scale &operator=(const PjT_Wyt_Scale &) = delete;

    static void *operator new(size_t size);
    static void operator delete(void *ptr);

    static int destroy_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
    /* "b_ok": 0 when the factor is refused (the dialog stays), else 1. */
    static int ok_callback(HuxT_Control *ctl);
    static int cancel_callback(HuxT_Control *ctl);
    /* The manager's modification procedure: both values times *(double
    ** *)user_data. */
    static void scale_data(double start_time, double end_time, double old_bits,
                           double old_packets, void *user_data, double &new_bits,
                           double &new_packets);

    /* ours */
    HuxT_Dbox *get_dbox() const { return dbox; }

private:
    WytT_Manager *wyt_manager;
    PjT_Nb_Dbox_State *dbox_state;
    HuxT_Dbox *dbox;
    HuxT_Control *f_value;
};

/* ------------------------------------------------------------------------
** Shared by the two dialogs
*/
/* The number typed into a field: true, or false after the message box
** (level 1) "Invalid number for <what>: "<text>"" (an empty field is no
** number either). */
/* ours */
bool pj_wyt_field_number(HuxT_Control *field, const char *what, double &value);
/* Plain memory of the OS layer for the two classes' operator new. */
/* ours */
void *pj_wyt_object_alloc(size_t size);

#endif /* PJ_WYT_PANEL_H */
