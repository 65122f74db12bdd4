/*
** The two small dialogs of the "Traffic Import" dialog: the "Traffic
** Graph", bars of the bits per second of the archive last clicked, across
** which the user drags to choose the part of the archive to import, and
** the "Archive Alias" dialog, which defines an archive alias: the archive
** of the day some days before each import, named by a file name pattern.
*/
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "kel.h"
#include "nt_fsb.h"
#include "nt_import_graph.h"

namespace {

// Builds two dialogs that work on the "Traffic Import" dialog's state. nt_graph_create copies the
// time span and takes the rates of the current archive into a graph state. Drawing fixes the
// plot's edges, the mouse procedures turn pointer positions between those edges into bucket
// numbers, and OK turns the buckets back into seconds for the parent dialog. The alias dialog has
// a tree node as its state: its fields are filled from the node's archive, a sample file name is
// computed from them, and OK writes them back and places a new node in its folder. In both dialogs
// the destroy procedure does the freeing, so state and node must not be used after the dialog is
// destroyed.
HuxT_Control *ctl(HuxT_Dbox *dbox, const char *name) { return Hux_Dbox_Ctl_Get(dbox, name); }

// A field without data reads as empty text, so callers can hand the result straight to atoi or
// std::string, neither of which takes null.
const char *field_text(HuxT_Dbox *dbox, const char *name) {
    const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(ctl(dbox, name)));
    return t ? t : "";
}

void field_set(HuxT_Dbox *dbox, const char *name, const char *text) {
    HuxT_Control *c = ctl(dbox, name);
    Hux_Ctl_Data_Set(c, const_cast<char *>(text));
    Hux_Ctl_Refresh(c);
}

// Takes the control over in either case: one that could not be added is destroyed here, so callers
// have nothing to free. A null control counts as a failure, which lets a create call be passed in
// directly.
bool add(HuxT_Dbox *dbox, HuxT_Control *c) {
    if (c && Hux_Dbox_Ctl_Add(dbox, c) == 1) return true;
    Hux_Ctl_Destroy(c);
    return false;
}

// Takes the four edges, unlike rect below, which takes a corner with a width and a height. Both
// narrow to short, so coordinates must stay within its range.
HuxT_Bbox box(int l, int t, int r, int b) {
    HuxT_Bbox x;
    x.x1 = (short)l;
    x.y1 = (short)t;
    x.x2 = (short)r;
    x.y2 = (short)b;
    return x;
}

HuxT_Rect rect(int x, int y, int w, int h) { return HuxT_Rect{(short)x, (short)y, (short)w, (short)h}; }

HuxT_Point point(int x, int y) {
    HuxT_Point p;
    p.x = (short)x;
    p.y = (short)y;
    return p;
}

// Null once nt_graph_state_destroy has run, which is why the procedures below test it before use.
NtT_Graph_State *graph_state(HuxT_Dbox *dbox) { return static_cast<NtT_Graph_State *>(Hux_Dbox_State_Get(dbox)); }

/* The drawing's geometry: the frame of the plot and the inner plot. */
const int kFrameLeft = 80, kFrameTop = 40, kFrameWidth = 440, kFrameHeight = 300;
// The inner plot runs from x 82 to 517 and from y 42 to 337, inside a frame that ends at 520 and
// 340, so lines and bars do not overwrite the frame's border.
const int kInnerLeft = kFrameLeft + 2, kInnerTop = kFrameTop + 2, kInnerWidth = 435, kInnerHeight = 295;
const int kBoundaryColor = 63, kBarColor = 48;
const unsigned kAlternate = 0x55555555u; /* every other pixel */

} // namespace

/* ========================================================================
** Buckets
*/
int nt_graph_bucket_count(const NtT_Graph_State *gs) {
    // Tested first because the next line divides by the interval. The answer is at least 1 on each
    // path, and the bucket width functions rely on that when they divide by it.
    if (gs->archive_end == gs->archive_start || gs->interval_duration == 0) return 32;
    long n = (gs->archive_end - gs->archive_start) / gs->interval_duration;
    return n < 1 ? 1 : (int)std::min<long>(n, 0x7fffffff); /* shorter than one interval: one */
}

// The span shared out over the buckets: 600 seconds at an interval of 60 give 10 buckets of 60
// seconds, and 3200 seconds without intervals give 32 buckets of 100.
long nt_graph_bucket_seconds(const NtT_Graph_State *gs) {
    long w = (gs->archive_end - gs->archive_start) / nt_graph_bucket_count(gs);
    return w < 1 ? 1 : w; /* a span under 32 seconds without intervals: buckets of a second */
}

int nt_graph_bucket_at(const NtT_Graph_State *gs, int x) {
    // The edges come from the last drawing, so the dialog must have been drawn before this is
    // called. With 10 buckets on the 440 pixel plot a bucket is 44 pixels wide, and a pointer 100
    // pixels from the left edge is in bucket 2. With 880 buckets the width is 0.5, which a whole
    // number would turn into 0.
    double width = (double)(gs->plot_right - gs->plot_left) / nt_graph_bucket_count(gs);
    return (int)((x - gs->plot_left) / width);
}

void nt_graph_compute_max_rates(double *bps_array, int num_values, double *max_traffic_per_second) {
    double largest = 0;
    // A null array is passed over like an empty one, and a value that is not a number fails the
    // comparison, so neither changes the largest.
    for (int i = 0; bps_array && i < num_values; i++)
        if (bps_array[i] > largest) largest = bps_array[i];
    if (!(largest > 0)) { /* nothing above 0 (or no number): no scale to draw bars on */
        *max_traffic_per_second = 0;
        return;
    }
    // Rounds up to the next whole multiple of the largest value's power of ten: 4500 gives p =
    // 1000 and (4 + 1) * 1000 = 5000, and 9500 gives 10000. The added 1 keeps the result above a
    // value that is itself a round number.
    double p = pow(10.0, Kel_Mag_Ord(largest));
    *max_traffic_per_second = (floor(largest / p) + 1) * p;
}

/* ========================================================================
** The "Traffic Graph" dialog
*/
HuxT_Dbox *nt_graph_create(HuxT_Dbox *fsb_dbox_ptr) {
    KEL_FN("nt_graph_create");
    NtT_FSB_State *fs = nt_fsb_state_get(fsb_dbox_ptr);
    if (!fs) return nullptr;
    static KelT_Catmem_Desc *cat = Kel_Catmem_Register("Import Graph state", sizeof(NtT_Graph_State));
    NtT_Graph_State *gs = static_cast<NtT_Graph_State *>(Kel_Catmem_Alloc(cat, 0));
    if (!gs) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.", "Import Graph state", nullptr);
        return nullptr;
    }
    gs->parent_dbox = fsb_dbox_ptr;
    gs->archive_start = fs->archive_start;
    gs->archive_end = fs->archive_end;
    gs->interval_duration = fs->interval_duration;
    gs->selection = 1;
    gs->data = 0;
    // The selection's end is the second after its last bucket, hence the 1 taken off. With an
    // interval of 60, a selection from 120 to 300 seconds into the archive becomes buckets 2 to 4,
    // and OK turns these back into 2 * 60 = 120 and (4 + 1) * 60 = 300.
    if (gs->interval_duration != 0) {
        gs->first_bucket = (int)((fs->selection_start - gs->archive_start) / gs->interval_duration);
        gs->last_bucket = (int)((fs->selection_end - gs->archive_start) / gs->interval_duration - 1);
    } else {
        long b = nt_graph_bucket_seconds(gs);
        gs->first_bucket = (int)((fs->selection_start - gs->archive_start) / b);
        gs->last_bucket = (int)((fs->selection_end - gs->archive_start) / b);
    }
    // The rates belong to the archive of the parent's current node. The graph keeps a pointer to
    // the descriptor's array and does not free it.
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(fs->current_node);
    Vex_Archive_Desc *desc = es && es->server_elem ? es->server_elem->get_archive_desc() : nullptr;
    if (desc) {
        gs->bps_array = desc->get_bps_array();
        gs->ntime = desc->get_ntime();
    }
    // No dialog exists yet that could free the state, so this exit and the next one free it by
    // hand.
    if (!gs->bps_array) {
        Kel_Unimem_Free(gs);
        Hux_Msg(2, "Unable to read traffic file from traffic server:", "check error log for details", nullptr);
        return nullptr;
    }
    HuxT_Bbox r = box(50, 50, 610, 505);
    HuxT_Dbox *d = Hux_Dbox_Create("Traffic Graph", &r, 5, gs);
    if (!d) {
        Kel_Unimem_Free(gs);
        return nullptr;
    }
    gs->graph_dbox = d;
    // From here on the state goes with the dialog: the later failure exit destroys the dialog
    // alone, and freeing the state there as well would free it twice.
    Hux_Dbox_Action_Set(d, 6, nt_graph_state_destroy);
    Hux_Dbox_Action_Set(d, 4, nt_graph_draw);
    Hux_Dbox_Action_Set(d, 1, nt_graph_button_down);
    Hux_Dbox_Action_Set(d, 0, nt_graph_mouse_moved);
    Hux_Dbox_Action_Set(d, 2, nt_graph_button_up);
    Hux_Dbox_Help_Card_Set(d, "traffic_browser");
    /* The graph reads its parent's state: it goes with the parent. */
    Hux_Dbox_Depend_Register(d, fsb_dbox_ptr);
    bool ok = true;
    r = box(280, 390, 360, 415);
    // add stands before "&& ok" so that it runs even after an earlier failure. The other way
    // round, a control already created would be neither added nor destroyed.
    ok = add(d, Hux_Ctl_Button_Create("select_all", &r, 0, "Select All", nt_graph_select_all)) && ok;
    r = box(460, 390, 540, 415);
    HuxT_Control *okb = Hux_Ctl_Button_Create("ok", &r, 0, "OK", nt_graph_ok);
    ok = add(d, okb) && ok;
    if (ok) Hux_Dbox_Ctl_Default_Set(d, okb);
    r = box(370, 390, 450, 415);
    ok = add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_graph_cancel)) && ok;
    if (!ok) {
        Hux_Dbox_Destroy(d);
        return nullptr;
    }
    Hux_Dbox_Refresh_Force(d); /* drawn once, so the plot is where a press finds it */
    return d;
}

int nt_graph_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Kel_Unimem_Free(graph_state(dbox));
    // Cleared after the free so that a procedure called later finds null instead of a freed block.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}

int nt_graph_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_graph_draw");
    NtT_Graph_State *gs = graph_state(dbox);
    if (!gs) return 0;
    /* 1. The scale: M strictly above the largest rate, labels in steps of
    ** a thousand. */
    double max = 0;
    // The cast is there for the parameter's type; the function just reads the rates.
    nt_graph_compute_max_rates(const_cast<double *>(gs->bps_array), gs->ntime, &max);
    // The labels are divided by a power of a thousand that the axis title names. A top of 20000
    // has order 4, so k is 1 and the scale 1000: the labels run from 4.00 to 20.00 and the title
    // reads "bits/sec (x1e+3)".
    int k = Kel_Mag_Ord(max) / 3;
    double scale = pow(10.0, 3.0 * k);
    /* 2. The frame. */
    HuxT_Rect frame = rect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    Hux_Dbox_Draw_Raised_Rect(dbox, &frame, 0, Hux_Color_Tool_Bg_Get());
    // Kept in the state because the mouse procedures test and convert pointer positions against
    // these edges.
    gs->plot_left = kFrameLeft;
    gs->plot_top = kFrameTop;
    gs->plot_right = kFrameLeft + kFrameWidth;
    gs->plot_bottom = kFrameTop + kFrameHeight;
    const int inner_bottom = kInnerTop + kInnerHeight;
    /* 3. Data or none. */
    gs->data = gs->archive_end != gs->archive_start && gs->interval_duration != 0;
    if (!gs->data) {
        HuxT_Rect at = rect(10, 10, 0, 0);
        Hux_Dbox_Draw_String(dbox, "Traffic not available", &at, 4, 0, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    }
    /* 4. Bucket boundaries (where they are apart enough to be seen). */
    const int n = nt_graph_bucket_count(gs);
    const double d = (double)kInnerWidth / n;
    // Left edge of bucket i, rounded down from the exact position so that rounding errors do not
    // add up across the plot. With 100 buckets d is 4.35, and bucket 10 starts at 82 + 43 = 125.
    auto x_of = [&](long i) { return kInnerLeft + (int)floor(i * d); };
    const int boundary = HuxS_Imp_Mono ? 0 : kBoundaryColor;
    // Lines closer than 2 pixels would run together, so they are left out above 217 buckets: 435 /
    // 217 is just over 2, 435 / 218 just under.
    if (d >= 2)
        for (int i = 1; i < n; i++) {
            HuxT_Point a = point(x_of(i), kInnerTop), b = point(x_of(i), inner_bottom);
            Hux_Dbox_Draw_Dashed_Line(dbox, &a, &b, boundary, kAlternate);
        }
    /* 5. Time labels: seconds from the archive's start. */
    int base = 0, line = 0;
    Hux_String_Spacing(0, &base, &line);
    const int label_y = gs->plot_bottom + 10 + line / 2;
    const double span = (double)(gs->archive_end - gs->archive_start);
    for (int q = 0; q <= 4; q++) {
        char text[64];
        snprintf(text, sizeof text, "%1g", span * q / 4);
        // Multiplied before dividing, so the whole-number division loses less than a pixel and the
        // last label sits exactly on the right edge of the inner plot.
        int x = kInnerLeft + kInnerWidth * q / 4;
        HuxT_Rect at = rect(x - 50, label_y, 100, 0);
        Hux_Dbox_Draw_String(dbox, text, &at, 0, 1, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    }
    /* 6. The chosen buckets, over the whole height. */
    if (gs->selection) {
        // A drag to the left leaves the last bucket below the first, so the two are put in order
        // here while the state keeps them as dragged.
        long lo = std::min(gs->first_bucket, gs->last_bucket), hi = std::max(gs->first_bucket, gs->last_bucket);
        lo = std::max(lo, 0L);
        hi = std::min(hi, (long)n); /* bucket n is the one past the edge */
        int fill = d > 3 ? Hux_Color_Tool_Fg_Get() : kBoundaryColor;
        // Clamping can leave nothing to show: a range wholly before the plot or wholly after it
        // ends up with its low bound above its high one.
        if (hi >= lo) {
            // The selection reaches to the start of the bucket after the last one. For bucket n
            // that start is beyond the plot, so it is cut at the right edge, and a selection of
            // bucket n alone still shows as a strip one pixel wide.
            int x0 = x_of(lo), x1 = std::min(x_of(hi + 1), kInnerLeft + kInnerWidth);
            HuxT_Rect sel = rect(x0, kInnerTop, std::max(x1 - x0, 1), kInnerHeight);
            Hux_Dbox_Draw_Filled_Rect(dbox, &sel, fill, fill);
        }
    }
    /* 7. The time axis's unit. */
    HuxT_Rect unit = rect(gs->plot_right - 200, label_y + line + 5, 200, 0);
    Hux_Dbox_Draw_String(dbox, "time (sec)", &unit, 0, 2, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    // The steps below need rates. Without them the dialog still shows the time axis and the
    // selection over 32 buckets.
    if (!gs->data) return 0;
    /* 8. The rate axis. */
    const double step = max > 0 ? max / 5 : 1.0;
    HuxT_Rect zero = rect(gs->plot_left - 10 - 200, inner_bottom, 200, 0);
    Hux_Dbox_Draw_String(dbox, "0", &zero, 0, 2, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    for (int i = 1; i <= 5; i++) {
        // Five equal steps of 59 pixels up from the bottom line; the fifth lies on the top edge of
        // the inner plot and carries the value of max.
        int y = inner_bottom - kInnerHeight * i / 5;
        HuxT_Point a = point(kInnerLeft, y), b = point(kInnerLeft + kInnerWidth, y);
        Hux_Dbox_Draw_Dashed_Line(dbox, &a, &b, boundary, kAlternate);
        char text[64];
        snprintf(text, sizeof text, "%1.2f", i * step / scale);
        HuxT_Rect at = rect(gs->plot_left - 10 - 200, y, 200, 0);
        Hux_Dbox_Draw_String(dbox, text, &at, 0, 2, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    }
    char unit_text[64];
    if (k != 0) snprintf(unit_text, sizeof unit_text, "%s (x1e+%d)", "bits/sec", 3 * k);
    else snprintf(unit_text, sizeof unit_text, "%s", "bits/sec");
    HuxT_Rect ut = rect(gs->plot_left, gs->plot_top - 5 - line / 2, 300, 0);
    Hux_Dbox_Draw_String(dbox, unit_text, &ut, 0, 0, Hux_Color_Tool_Fg_Get(), Hux_Color_Tool_Bg_Get());
    /* 9. One bar a bucket (the tallest of the buckets a pixel column
    ** holds, when they are narrower than a pixel). */
    if (!(max > 0)) return 0;
    // The bucket count comes from the time span and the array's length from the descriptor, so the
    // smaller one bounds the reads from bps_array.
    const int count = std::min(n, gs->ntime);
    for (int i = 0; i < count;) {
        int x0 = x_of(i);
        double v = gs->bps_array[i++];
        while (i < count && x_of(i) == x0) v = std::max(v, gs->bps_array[i++]);
        int x1 = std::max(x_of(i), x0 + 1);
        int h = (int)(v / max * kInnerHeight);
        // The bar is drawn 5 pixels shorter than h with its foot on the bottom line, so an h of 5
        // or less would give an empty or negative height. A rate of half of max gives h = 147 and
        // a bar of 142 pixels.
        if (h <= 5) continue;
        HuxT_Rect bar = rect(x0, inner_bottom - h + 5, x1 - x0, h - 5);
        Hux_Dbox_Draw_Filled_Rect(dbox, &bar, kBarColor, kBarColor);
    }
    return 0;
}

int nt_graph_button_down(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    NtT_Graph_State *gs = graph_state(dbox);
    if (!gs || !ev) return 0;
    gs->selection = 0; /* a press anywhere takes the selection away */
    int x = ev->point.x, y = ev->point.y;
    // The edges themselves do not count as inside, so a press that starts a drag finds a bucket
    // from 0 to n - 1. Bucket n can be reached by dragging alone.
    if (x > gs->plot_left && x < gs->plot_right && y > gs->plot_top && y < gs->plot_bottom) {
        gs->press_point = ev->point;
        gs->last_point = ev->point;
        gs->dragging = 1;
        gs->selection = 1;
        // Both ends start at the pressed bucket. The first stays there as the anchor, and the drag
        // moves the last.
        gs->first_bucket = gs->last_bucket = nt_graph_bucket_at(gs, x);
    }
    // Also needed for a press outside the plot, where the old selection has to vanish from the
    // screen.
    Hux_Dbox_Refresh_Force(dbox);
    return 0;
}

/* Motion and release while dragging: the last bucket follows the pointer,
** clamped to the plot's edges (the right edge is bucket n). */
static void graph_drag_to(HuxT_Dbox *dbox, NtT_Graph_State *gs, HuxT_Point at, bool release) {
    int x = std::min(std::max((int)at.x, gs->plot_left), gs->plot_right);
    // Buckets depend on x alone, so a purely vertical movement costs no redraw. The comparison
    // uses the clamped x, so moving on beyond an edge does not redraw either.
    bool moved = x != gs->last_point.x;
    gs->last_point = point(x, at.y);
    if (moved || release) gs->last_bucket = nt_graph_bucket_at(gs, x);
    if (release) gs->dragging = 0;
    if (moved || release) Hux_Dbox_Refresh_Force(dbox);
}

int nt_graph_mouse_moved(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    NtT_Graph_State *gs = graph_state(dbox);
    // Motion counts while a drag is on, which takes a press inside the plot to start.
    if (gs && ev && gs->dragging) graph_drag_to(dbox, gs, ev->point, false);
    return 0;
}

int nt_graph_button_up(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    NtT_Graph_State *gs = graph_state(dbox);
    if (gs && ev && gs->dragging) graph_drag_to(dbox, gs, ev->point, true);
    return 0;
}

int nt_graph_select_all(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    NtT_Graph_State *gs = graph_state(dbox);
    if (!gs) return 1;
    gs->selection = 1;
    // Ends a drag that may still be on, so that later motion does not change the full range just
    // set.
    gs->dragging = 0;
    gs->first_bucket = 0;
    gs->last_bucket = nt_graph_bucket_count(gs) - 1;
    Hux_Dbox_Refresh_Force(dbox);
    return 1;
}

int nt_graph_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_graph_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    NtT_Graph_State *gs = graph_state(dbox);
    // Without a selection OK closes the dialog and leaves the parent's times as they were.
    if (gs && gs->selection) {
        long w = nt_graph_bucket_seconds(gs);
        long first = gs->first_bucket, last = gs->last_bucket;
        // The bucket numbers are inclusive and may be in reverse order after a drag to the left.
        // Buckets 4 and 2 of 60 seconds become 2 and 4, and so the seconds from 120 up to 300
        // after the archive's start.
        if (last < first) std::swap(first, last);
        long start = gs->archive_start + first * w, end = gs->archive_start + (last + 1) * w;
        HuxT_Dbox *parent = gs->parent_dbox;
        if (NtT_FSB_State *fs = nt_fsb_state_get(parent)) {
            fs->selection_start = start;
            fs->selection_end = end;
            // The archive may be selected in either tree; the server tree is asked first, and the
            // selection tree when nothing is selected there.
            HuxT_Tree_Node *node = Hux_Ctl_Tree_Selected_Node_Get(ctl(parent, "server_tree"));
            if (!node) node = Hux_Ctl_Tree_Selected_Node_Get(ctl(parent, "selection_tree"));
            NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
            // The archive's descriptor gets the same interval as the parent's state, so that both
            // agree on the part to import.
            if (Vex_Archive_Desc *desc = es && es->server_elem ? es->server_elem->get_archive_desc() : nullptr)
                desc->set_request_interval((double)start, (double)end);
            nt_import_traf_selection_update(parent, start, end);
        }
    }
    // Comes last because it frees gs, whose values are read above.
    Hux_Dbox_Destroy(dbox);
    return 1;
}

int nt_graph_cancel(HuxT_Control *ctl_ptr) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl_ptr));
    return 1;
}

/* ========================================================================
** Archive aliases
*/
const NtT_Alias_Format NtI_Alias_Formats[NTC_ALIAS_FORMAT_COUNT] = {
    {"Kesto Quillet", "D<yyyy>_<mm>_<dd>"},
    {"Kesto Quillet ASCII (TR1)", "<yyyy><mm><dd>.tr1"},
    {"ExpertSniffer (CSV)", "<yyyy><mm><dd>.csv"},
    {"Flexible CSV (TR2)", "<yyyy><mm><dd>.tr2"},
    {"Other", nullptr},
};

namespace {

Vex_Virtual_Archive *alias_of(HuxT_Tree_Node *node) {
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    Vex_Archive_Desc *desc = es && es->server_elem ? es->server_elem->get_archive_desc() : nullptr;
    // Null for an archive that is no alias as well as for a node without an archive, so callers
    // can use it as the test for an alias.
    return dynamic_cast<Vex_Virtual_Archive *>(desc);
}

/* The sample file name from the pattern field and the days field. */
void sample_update(HuxT_Dbox *dbox) {
    char name[VEXC_TEXT_SIZE];
    // Reads the fields as they stand, not the alias, so the sample shows edits before OK stores
    // them. When no name can be formed the label is blanked.
    if (Vex_Virtual_Archive::compute_filename(field_text(dbox, "pattern_field"),
                                              atoi(field_text(dbox, "days_field")), name) != 1)
        name[0] = 0;
    HuxT_Control *label = ctl(dbox, "filename_label");
    Hux_Ctl_Label_Set(label, name);
    Hux_Ctl_Refresh(label);
}

/* The alias dialog's node, when it was never placed, goes with the dialog. */
int alias_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *node = static_cast<HuxT_Tree_Node *>(Hux_Dbox_State_Get(dbox));
    // The parent tells whose the node is: one that hangs in a tree belongs to that tree and stays,
    // and one without a parent has no other owner once the dialog goes.
    if (node && !Hux_Tree_Node_Parent_Get(node)) Hux_Tree_Node_Destroy(node);
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}

/* The text of an alias's node in its tree. */
void alias_node_text_set(HuxT_Tree_Node *node, HuxT_Control *server_tree) {
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    Vex_Virtual_Archive *va = alias_of(node);
    if (!es || !va) return;
    // The server tree shows the alias's own display name. In the other tree the name is put after
    // the server's name and a colon.
    if (es->tree_ctl == server_tree) {
        Hux_Tree_Node_Text_Set(node, va->get_display_name(false));
    } else {
        std::string text = std::string(va->get_server()->get_name()) + ":" + va->get_display_name(true);
        Hux_Tree_Node_Text_Set(node, text.c_str());
    }
}

} // namespace

void nt_import_traf_folder_popup(HuxT_Menu_Event *menu) {
    KEL_FN("nt_import_traf_folder_popup");
    // The element, the dialog and the menu's index are taken from the event and the toolkit's
    // state before nt_fsb_menu_done ends the menu.
    HuxT_State *s = Hux_State_Ptr();
    auto *es = s ? static_cast<NtT_FSB_Element_State *>(s->client) : nullptr;
    HuxT_Dbox *fsb = s ? static_cast<HuxT_Dbox *>(s->word[2]) : nullptr;
    HuxT_Dbox *menu_dbox = menu ? menu->menu : nullptr;
    if (!menu || menu->index != 0) {
        Kel_Error_Print(1, "Import Traffic facility", "Logic error: Menu selection out of range", nullptr, nullptr);
        nt_fsb_menu_done(menu_dbox);
        return;
    }
    nt_fsb_menu_done(menu_dbox);
    if (!es || !es->server_elem || !fsb) return;
    Vex_Server_Elem *folder = es->server_elem;
    Vex_Virtual_Archive *va = Vex_Virtual_Archive::create_virtual(folder->get_server(), folder->get_path());
    if (!va) return;
    Vex_Server_Elem *elem = new Vex_Server_Elem(va); /* the server's */
    HuxT_Tree_Node *node = nt_fsb_archive_node_create(elem, va->get_display_name(false));
    if (!node) return;
    NtT_FSB_Element_State *ns = nt_fsb_element_state_get(node);
    HuxT_Control *server_tree = ctl(fsb, "server_tree");
    // Set before the dialog opens: the dialog finds the "Traffic Import" dialog through this
    // control, both to depend on it and to place the node at OK.
    if (ns) ns->tree_ctl = server_tree;
    Hux_Ctl_Refresh(server_tree);
    if (!nt_virtual_archive_dbox_open(node)) Hux_Tree_Node_Destroy(node); /* never placed */
}

void nt_import_traf_virtual_popup(HuxT_Menu_Event *menu) {
    KEL_FN("nt_import_traf_virtual_popup");
    HuxT_State *s = Hux_State_Ptr();
    HuxT_Dbox *fsb = s ? static_cast<HuxT_Dbox *>(s->word[2]) : nullptr;
    int index = menu ? menu->index : -1;
    nt_fsb_menu_done(menu ? menu->menu : nullptr);
    NtT_FSB_State *fs = nt_fsb_state_get(fsb);
    // The alias edited is the parent's current node. It already hangs in a tree, so the dialog
    // changes it in place and Cancel leaves it there.
    if (index == 0 && fs && fs->current_node) nt_virtual_archive_dbox_open(fs->current_node);
}

HuxT_Dbox *nt_virtual_archive_dbox_open(HuxT_Tree_Node *node) {
    KEL_FN("nt_virtual_archive_dbox_open");
    Vex_Virtual_Archive *va = alias_of(node);
    if (!va) return nullptr;
    HuxT_Bbox r = box(100, 100, 500, 330);
    // The node itself is the dialog's state; OK and the destroy procedure read it back from there.
    HuxT_Dbox *d = Hux_Dbox_Create("Archive Alias", &r, 37, node);
    if (!d) return nullptr;
    Hux_Dbox_Action_Set(d, 6, alias_dbox_destroy);
    bool ok = true;
    // Takes ok by reference, so a label that fails is noted like any other control and the one
    // test after the last control covers them all.
    auto label = [&](const char *name, const char *text, HuxT_Bbox b) {
        ok = add(d, Hux_Ctl_Label_Create(name, &b, 0, text)) && ok;
    };
    r = box(310, 190, 390, 215);
    HuxT_Control *okb = Hux_Ctl_Button_Create("ok", &r, 0, "OK", nt_virtual_archive_ok);
    ok = add(d, okb) && ok;
    if (ok) Hux_Dbox_Ctl_Default_Set(d, okb);
    r = box(220, 190, 300, 215);
    ok = add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_virtual_archive_cancel)) && ok;
    label("created_label", "Use archive created", box(10, 10, 130, 35));
    char days[32];
    snprintf(days, sizeof days, "%d", va->get_days_ago());
    r = box(140, 10, 170, 35);
    HuxT_Control *days_field = Hux_Ctl_Edit_Field_Create("days_field", &r, 0, days);
    if (days_field) {
        Hux_Ctl_Edit_Range_Set(days_field, 0, 2147483647);
        Hux_Ctl_Action_Set(days_field, 0, nt_virtual_archive_field_focus);
    }
    ok = add(d, days_field) && ok;
    label("prior_label", "days prior to import", box(180, 10, 325, 35));
    label("filetype_label", "in format", box(10, 50, 130, 75));
    KelT_Textlist *items = Kel_Textlist_Create();
    for (const NtT_Alias_Format &f : NtI_Alias_Formats) Kel_Textlist_Append(items, f.text);
    // The file type is the position in NtI_Alias_Formats, which is also the pop-up's index that OK
    // stores. Reordering the table would change the meaning of stored types. A type outside the
    // table shows the first entry.
    int type = va->get_file_type();
    r = box(140, 50, 325, 75);
    HuxT_Control *popup = Hux_Ctl_Popup_Menu_Create("filetype_popup", &r, 0, items,
                                                    type >= 0 && type < NTC_ALIAS_FORMAT_COUNT ? type : 0,
                                                    NTC_ALIAS_FORMAT_COUNT);
    Kel_Textlist_Destroy(items);
    if (popup) Hux_Ctl_Action_Set(popup, 0, nt_virtual_archive_popup);
    ok = add(d, popup) && ok;
    label("pattern_label", "Filename pattern", box(10, 90, 130, 115));
    // An alias without a pattern starts with the first format's, which matches the entry the
    // pop-up shows for type 0.
    const char *pattern = va->get_filename_pattern() ? va->get_filename_pattern() : NtI_Alias_Formats[0].pattern;
    r = box(140, 90, 325, 115);
    HuxT_Control *pattern_field = Hux_Ctl_Edit_Field_Create("pattern_field", &r, 0, pattern);
    if (pattern_field) Hux_Ctl_Action_Set(pattern_field, 0, nt_virtual_archive_field_focus);
    ok = add(d, pattern_field) && ok;
    label("sample_label", "Sample filename", box(10, 130, 130, 155));
    label("filename_label", "", box(140, 130, 325, 155));
    // The names are more than identifiers: nt_virtual_archive_pattern_insert appends the pressed
    // button's name to the pattern, so each must be exactly the placeholder text.
    struct {
        const char *name, *text;
        HuxT_Bbox b;
    } fields[] = {{"<yyyy>", "Year", box(340, 60, 390, 85)},
                  {"<mm>", "Month", box(340, 90, 390, 115)},
                  {"<dd>", "Day", box(340, 120, 390, 145)}};
    for (auto &f : fields) ok = add(d, Hux_Ctl_Button_Create(f.name, &f.b, 0, f.text, nt_virtual_archive_pattern_insert)) && ok;
    if (!ok) {
        // With the state cleared, the destroy procedure does not touch the node.
        // nt_import_traf_folder_popup destroys a new node itself when it gets null back, and
        // without this line that would be a second time.
        Hux_Dbox_State_Set(d, nullptr); /* the node stays where it was */
        Hux_Dbox_Destroy(d);
        return nullptr;
    }
    // Has to wait until the pattern, days and file name controls are all in the dialog, since it
    // looks them up by name.
    sample_update(d);
    Hux_Dbox_Ctl_Focus_Set(d, days_field);
    /* The dialog edits a node of the "Traffic Import" dialog: it goes
    ** with it. */
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    if (es && es->tree_ctl) Hux_Dbox_Depend_Register(d, Hux_Ctl_Owner(es->tree_ctl));
    Hux_Dbox_Show(d);
    return d;
}

int nt_virtual_archive_popup(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    int index = Hux_Ctl_Popup_Current_Get(ctl_ptr);
    // A format with a pattern of its own overwrites whatever was typed; the last entry has a null
    // pattern and must not reach field_set.
    if (index >= 0 && index < NTC_ALIAS_FORMAT_COUNT && NtI_Alias_Formats[index].pattern) {
        field_set(dbox, "pattern_field", NtI_Alias_Formats[index].pattern);
    } else {
        Hux_Dbox_Ctl_Focus_Set(dbox, ctl(dbox, "pattern_field")); /* "Other": the typed pattern stays */
    }
    sample_update(dbox);
    return 0;
}

int nt_virtual_archive_pattern_insert(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    /* The toolkit's edit fields keep their insertion point at the end of
    ** their text. */
    std::string text = std::string(field_text(dbox, "pattern_field")) + Hux_Ctl_Name_Get(ctl_ptr);
    field_set(dbox, "pattern_field", text.c_str());
    return 0;
}

int nt_virtual_archive_field_focus(HuxT_Control *ctl_ptr) {
    // Serves both edit fields: the sample depends on the two together, so it is computed anew
    // whichever one called.
    sample_update(Hux_Ctl_Owner(ctl_ptr));
    return 0;
}

int nt_virtual_archive_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_virtual_archive_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    auto *node = static_cast<HuxT_Tree_Node *>(Hux_Dbox_State_Get(dbox));
    Vex_Virtual_Archive *va = alias_of(node);
    NtT_FSB_Element_State *es = nt_fsb_element_state_get(node);
    Hux_Dbox_Hide(dbox);
    if (!va || !es) {
        Hux_Dbox_Destroy(dbox);
        return 0;
    }
    // The fields are read while the dialog still exists, and the alias is changed before the node
    // texts are made from its display name further down.
    va->set_filename_pattern(field_text(dbox, "pattern_field"));
    va->set_days_ago(atoi(field_text(dbox, "days_field")));
    va->set_file_type(Hux_Ctl_Popup_Current_Get(ctl(dbox, "filetype_popup")));
    HuxT_Dbox *fsb = es->tree_ctl ? Hux_Ctl_Owner(es->tree_ctl) : nullptr;
    NtT_FSB_State *fs = nt_fsb_state_get(fsb);
    HuxT_Control *server_tree = ctl(fsb, "server_tree");
    HuxT_Control *selection_tree = ctl(fsb, "selection_tree");
    // No parent means that the node was made by the folder menu and is placed now. An alias being
    // edited skips this and just has its values and texts renewed.
    if (!Hux_Tree_Node_Parent_Get(node) && fs && fs->current_node) {
        /* A new alias: placed in the folder whose menu made it. */
        HuxT_Tree_Node *folder = fs->current_node;
        NtT_FSB_Element_State *fes = nt_fsb_element_state_get(folder);
        // The folder's children are worked out before the new node goes in, so that it is added in
        // order among them and the opened folder shows them together.
        nt_fsb_element_compute_children(server_tree, folder);
        Hux_Tree_Node_Open_Status_Set(folder, 1);
        Hux_Tree_Node_Child_Ordered_Add(folder, node, Hux_Tree_Node_Text_Order_Case_Insens);
        es->selected = true;
        nt_fsb_element_icon_set(node);
        bool selected = true;
        // Passed by address, so the call may change it; the value it leaves is the one applied to
        // the node on the next line.
        nt_import_traf_left(es, &selected, fsb);
        nt_fsb_element_selection_set(fsb, node, selected);
        Hux_Ctl_Tree_Selected_Node_Set(server_tree, node);
        if (fes && fes->server_elem) {
            Vex_Server_Elem *fe = fes->server_elem;
            // The folder's list of archives is created when the first one is added. The element
            // goes into it so that the folder's data holds the alias as well as the tree.
            if (!fe->get_archive_list()) fe->set_archive_list(Kel_Ll_Create());
            if (fe->get_archive_list()) Kel_Ll_Append_Tail(fe->get_archive_list(), es->server_elem);
        }
    }
    alias_node_text_set(node, server_tree);
    // The coupled node stands for the same archive elsewhere, so its text is renewed too, in the
    // form that suits its own tree.
    if (es->coupled_node) alias_node_text_set(es->coupled_node, server_tree);
    Hux_Ctl_Refresh(server_tree);
    Hux_Ctl_Refresh(selection_tree);
    // Must follow the placing: the destroy procedure destroys a node that still has no parent,
    // which is also what happens to a new alias when there was no current folder to put it in.
    Hux_Dbox_Destroy(dbox);
    return 0;
}

int nt_virtual_archive_cancel(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    Hux_Dbox_Hide(dbox);
    Hux_Dbox_Destroy(dbox); /* a new alias never placed goes with it */
    return 0;
}
