/*
** The driver of the headless toolkit: user actions on the canvas, dialogs,
** tables and menus, answers to questions, and the read-back of what the
** user saw, including the SVG picture of a display list.
*/
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "hux_internal.h"

/* Entry points of the toolkit's inputs (hux_input.cpp, hux_msg.cpp,
** hux_dbox.cpp) that only the driver calls. */
void hux_area_finish(int x, int y);
bool hux_plist_finish(int dx, int dy);
void hux_resize_finish(int dx, int dy);
void hux_path_abort();
bool hux_question_settle_one();
int hux_table_commit(HuxT_Control *t, int row, int col, const std::string &text);

namespace {

/* Error prints reach the log as they happen, with their program and
** severity. */
void hux_error_hook(int severity, const char *program, const char *text) {
    // A null or empty program name is logged as a question mark, so the line keeps its shape:
    // program, severity, then text.
    std::string from = program && *program ? program : "?";
    hux_log("error: " + from + " (severity " + std::to_string(severity) + "): " + hux_str(text));
}

/* So does the bell, with the count it was rung with. */
void hux_ring_hook(int count) { hux_log("bell: " + std::to_string(count)); }

// Runs twice over a program's life: once from the static object below, before main, and again in
// reset, which puts these two hooks back whatever was set in between.
void hux_hooks_install() {
    KelX_Error_Hook_Set(hux_error_hook);
    KelX_Ring_Hook_Set(hux_ring_hook);
}

struct Hooks_Install {
    Hooks_Install() { hux_hooks_install(); }
} hux_hooks_installed;

// Stores one user event in both places a procedure may read it from, the current point and the
// event record, so the two agree. The coordinates are narrowed to short, so callers must pass
// values that fit. It has to run before any procedure of the action is called.
void set_event(int x, int y, int mods, int code) {
    Hux_Point = {(short)x, (short)y};
    QelS_Event = {1, mods, code, (short)x, (short)y, 0};
}

/* The procedure of the current window, or null. */
void (*win_proc(int which))(void) { return hux_win().procs[which]; }

HuxT_Control *table_of(HuxT_Dbox *d, const std::string &name) {
    // Every reason for not touching the table ends in the same null: a dialog that is not usable,
    // an unknown name, a control of another kind, or a disabled table. Callers therefore test the
    // result once and need no checks of their own.
    HuxT_Control *t = hux_dbox_usable(d) ? Hux_Dbox_Ctl_Get(d, name.c_str()) : nullptr;
    return t && t->kind == HUXC_CTL_TABLE && t->enabled ? t : nullptr;
}

/* The control is still there after a procedure that may destroy dialogs. */
bool still_there(HuxT_Dbox *d, long serial, const std::string &name, HuxT_Control *c) {
    // Callers save the serial before they run a procedure, because afterwards d may be gone and
    // its fields must not be read. The lookup by name then shows that the name still leads to the
    // same control object, not to one put in its place.
    return hux_dbox_alive(d, serial) && Hux_Dbox_Ctl_Get(d, name.c_str()) == c;
}

/* The latest open menu, of the title when one is given. */
HuxT_Dbox *latest_menu(const std::string *title = nullptr) {
    auto &all = hux_g().dialogs;
    // The search goes from the back of the dialog list, so the menu added last wins. A pop-up list
    // counts just while it is shown, whereas a menu counts whether shown or not.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (((*it)->kind == HUX_DBOX_MENU || ((*it)->kind == HUX_DBOX_LIST && (*it)->shown)) &&
            (!title || (*it)->title == *title))
            return *it;
    return nullptr;
}

// Looks at each source character once, so the ampersand of an entity already written is not
// escaped again. The single quote passes unchanged, so escaped text that goes into an attribute
// needs double quotes around it.
std::string xml_escape(const std::string &s) {
    std::string out;
    for (char c : s) switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    return out;
}

// The %g format gives up to six significant digits and drops trailing zeros, so 2.0 reads 2 and
// 1.5 reads 1.5.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string hux_xml_escape(const std::string &text) { return xml_escape(text); }

namespace hux::driver {

/* ------------------------------------------------------------------------
** Reset
*/
static void idle_calls_run();

// Puts the toolkit back to its starting state between runs. The order matters in several places:
// calls still waiting run while their windows and dialogs exist, and flags that later steps read
// are cleared before those steps.
void reset() {
    Hux_Globals &g = hux_g();
    // Only the idle calls are run here, not the whole of settle: questions still open are dropped
    // by the clear of pending below and get no answer.
    idle_calls_run();
    g.pad_max_w = g.pad_max_h = 0;
    g.font_cells.clear();
    g.pending.clear();
    hux_input_end();
    while (!g.states.empty()) Hux_Dealloc_State();
    g.grabber = {};
    g.dbl_canceled = nullptr;
    hux_dialogs_reset();
    hux_tables_reset();
    hux_report_reset();
    // The ids are gathered first so that no window is closed while the map is being walked. Window
    // 0 is left out, since it is the canvas and is reset in place below; with windows 0, 2 and 5
    // open, 2 and 5 are closed and numbering restarts at 1.
    std::vector<int> ids;
    for (auto &[id, w] : g.windows)
        if (id != 0) ids.push_back(id);
    for (int id : ids) Hux_Window_Close(id);
    *g.windows[0] = Hux_Window{};
    g.windows[0]->name = "canvas";
    g.current_window = 0;
    g.next_window = 1;
    Hux_Point = {0, 0};
    Hux_Rect = {0, 0, 0, 0};
    Hux_String[0] = 0;
    HuxS_Sel_Color = 0;
    g.menu_building.clear();
    g.answers.clear();
    // Must come before forget_seen, which keeps the last progress bar as long as this flag is set.
    // Cleared afterwards, a bar of the run before would survive the reset.
    g.progress_open = false;
    forget_seen();
    g.counters = {};
    Trel_Init();
    g.tooltip.clear();
    g.tooltip_visible = false;
    g.create_mode = g.help_mode = g.is_hc = 0;
    g.next_view = 1;
    g.toolop_new = g.toolop_open = nullptr;
    g.pal = {};
    g.ruv_keys.clear();
    g.ruv_actions.clear();
    g.ruv_procs.clear();
    g.ruv_init_done = false;
    g.last_press = {0, 0};
    hux_hooks_install();
    g.captures.clear();
    g.drawing.clear();
    QelX_Reset();
    hux_device_install();
}

/* ------------------------------------------------------------------------
** Canvas
*/
void press(int x, int y, int mods) {
    set_event(x, y, mods, QELC_EV_LEFT_PRESS);
    // Kept for drag, which measures its offsets from the last press.
    hux_g().last_press = Hux_Point;
    // An active sensitive area takes the press for itself: the window's own press procedure is not
    // called, even when the area has no left procedure.
    if (HuxT_Sensarea *a = Hux_Sensarea_Active_Get()) {
        if (a->left_proc) a->left_proc(a->data);
    } else if (auto p = win_proc(HUXC_WIN_LEFT_PRESS)) {
        p();
    }
    // Each user action ends by settling, so that idle calls and answerable questions are worked
    // off before the caller looks at the result.
    settle();
}

void release(int x, int y, int mods) {
    set_event(x, y, mods, QELC_EV_LEFT_RELEASE);
    Hux_Globals &g = hux_g();
    // The release goes to one taker: an installed grabber first, then an area input, then the
    // window's release procedure if no input is going on. During any other input, such as a path,
    // it just leaves its event behind.
    if (g.grabber.installed) {
        // The procedure and its data are copied before the grabber is taken down, and it is taken
        // down before the procedure runs. A new grabber that the procedure installs therefore
        // stays in place.
        auto proc = g.grabber.release;
        void *data = g.grabber.release_data;
        Hux_Grabber_Deinstall();
        if (proc) proc(data);
    } else if (g.input.kind == "area") {
        hux_area_finish(x, y);
    } else if (g.input.kind.empty()) {
        if (auto p = win_proc(HUXC_WIN_LEFT_RELEASE)) p();
    }
    settle();
}

void click(int x, int y, int mods) {
    // The press settles completely before the release is sent. The release thus meets whatever the
    // press started: an area input begun by the press procedure ends at once, with both corners on
    // the same point.
    press(x, y, mods);
    release(x, y, mods);
}

void double_click(int x, int y, int mods) {
    // A double click drops the procedure waiting for the case that none comes, without running it;
    // no_double_click is the action that runs it.
    hux_g().dbl_canceled = nullptr;
    set_event(x, y, mods, QELC_EV_DOUBLE_CLICK);
    if (auto p = win_proc(HUXC_WIN_DOUBLE_CLICK)) p();
    settle();
}

void no_double_click() {
    HuxT_Proc p = hux_g().dbl_canceled;
    // Cleared before the call, so that the procedure may register another one without losing it,
    // and so that a second call of this action does not run the same one twice.
    hux_g().dbl_canceled = nullptr;
    if (p) p();
    settle();
}

void middle_click(int x, int y, int mods) {
    set_event(x, y, mods, QELC_EV_MIDDLE_PRESS);
    // With an active area, its middle procedure comes first. If it has none while a path is being
    // entered, the click is passed to the path's left-click handling with the area's data. Without
    // an area, the window's procedure is called in its form with a data argument, which is null.
    if (HuxT_Sensarea *a = Hux_Sensarea_Active_Get()) {
        if (a->middle_proc) a->middle_proc(a->data);
        else if (hux_g().input.kind == "path") hux_defpath_left(a->data);
    } else if (auto p = win_proc(HUXC_WIN_MIDDLE_CLICK)) {
        ((HuxT_Data_Proc)p)(nullptr);
    }
    settle();
}

void right_click(int x, int y, int mods) {
    set_event(x, y, mods, QELC_EV_RIGHT_PRESS);
    if (HuxT_Sensarea *a = Hux_Sensarea_Active_Get()) {
        if (a->right_proc) a->right_proc(a->data);
    } else if (auto p = win_proc(HUXC_WIN_RIGHT_CLICK)) {
        p();
    }
    settle();
}

void hover(int x, int y) {
    set_event(x, y, 0, QELC_EV_MOTION);
    if (auto p = win_proc(HUXC_WIN_MOUSE)) p();
    // Looked up after the mouse procedure has run, so if that procedure changed the current window
    // or its procedures, the tooltip comes from the new ones.
    if (auto p = win_proc(HUXC_WIN_TOOLTIP)) p();
    settle();
}

// Moves the pointer by an offset from the last press and ends whatever was waiting for it. After a
// press at 100,50, a drag by 20,-10 puts the event at 120,40. The result is false when neither a
// grabber nor an input took the drag; window procedures are not called here.
bool drag(int dx, int dy, int mods) {
    Hux_Globals &g = hux_g();
    HuxT_Point from = g.last_press;
    bool took = false;
    set_event(from.x + dx, from.y + dy, mods, QELC_EV_MOTION);
    if (g.grabber.installed) {
        auto proc = g.grabber.drag;
        void *data = g.grabber.drag_data;
        Hux_Grabber_Deinstall(); /* the pointer has left the grabber box */
        if (proc) proc(data);
        took = true;
    }
    // The input is examined after the grabber's procedure has run, so an input which that
    // procedure starts is finished by the same drag. The finishing call stands left of the "or",
    // because on the right it would be skipped once a grabber had taken the drag.
    if (g.input.kind == "plist") took = hux_plist_finish(dx, dy) || took;
    else if (g.input.kind == "resize") {
        // Resize and area inputs end with the button going up, so the motion event is replaced by
        // a release at the same point before they finish. A procedure that reads the event record
        // then sees the release.
        set_event(from.x + dx, from.y + dy, mods, QELC_EV_LEFT_RELEASE);
        hux_resize_finish(dx, dy);
        took = true;
    } else if (g.input.kind == "area") {
        set_event(from.x + dx, from.y + dy, mods, QELC_EV_LEFT_RELEASE);
        hux_area_finish(from.x + dx, from.y + dy);
        took = true;
    }
    settle();
    return took;
}

void drag_area(int x1, int y1, int x2, int y2, int mods) {
    // No motion event is sent between the two corners. The area input has to be open by the time
    // the press has settled, since release finishes an area only when it finds that input.
    press(x1, y1, mods);
    release(x2, y2, mods);
}

void path_click(int x, int y, int mods) { press(x, y, mods); }

void path_complete(int x, int y, int mods) {
    // The last point arrives as a double-click event at the area's left procedure, the same one
    // that takes the earlier points from path_click. The window's double-click procedure is not
    // called, and the last press stays as it was.
    set_event(x, y, mods, QELC_EV_DOUBLE_CLICK);
    if (HuxT_Sensarea *a = Hux_Sensarea_Active_Get())
        if (a->left_proc) a->left_proc(a->data);
    settle();
}

void path_abort() {
    // The key event is stored before the abort, so that anything the abort runs reads a key at the
    // current point and not the last click.
    QelS_Event = {2, 0, QELC_EV_KEY, Hux_Point.x, Hux_Point.y, 27};
    hux_path_abort();
    settle();
}

std::string input_kind() { return hux_g().input.kind; }

std::vector<HuxT_Point> path_points() {
    std::vector<HuxT_Point> out;
    Hux_Input &in = hux_g().input;
    // The kind is tested ahead of the count, so the path is not touched unless a path input is
    // open; otherwise the result is empty. The points are copied and stay valid after the input
    // ends.
    for (int i = 0; in.kind == "path" && i < Hux_Path_Point_Count(in.path); i++)
        out.push_back(*Hux_Path_Point_N(in.path, i));
    return out;
}

/* ------------------------------------------------------------------------
** Dialogs
*/
std::vector<HuxT_Dbox *> dialogs() { return hux_g().dialogs; }

HuxT_Dbox *dialog(const std::string &title) {
    auto &all = hux_g().dialogs;
    // Searched from the back, so of several dialogs with the same title the newest is found.
    // Hidden and disabled ones are found too; the actions test that for themselves.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->title == title) return *it;
    return nullptr;
}

HuxT_Control *control(HuxT_Dbox *d, const std::string &name) {
    // A bare lookup for reading back: it tests neither the kind nor whether the control is
    // enabled. Actions go through usable instead.
    return Hux_Dbox_Ctl_Get(d, name.c_str());
}

/* The enabled control of one of the kinds, or null. */
static HuxT_Control *usable(HuxT_Dbox *d, const std::string &name,
                            std::initializer_list<int> kinds) {
    // The lookup is made only in a dialog that is usable, and a name of the wrong kind gives null
    // just like a missing one. An action thus refuses a misdirected name and changes nothing.
    HuxT_Control *c = hux_dbox_usable(d) ? control(d, name) : nullptr;
    if (!c || !c->enabled) return nullptr;
    for (int k : kinds)
        if (c->kind == k) return c;
    return nullptr;
}

// The common end of the actions on a control. A control without a procedure still counts as acted
// on, so the result is true in every case and callers can return it directly. Nothing reads c
// after the call, since the procedure may have destroyed its dialog.
static bool run_action(HuxT_Control *c) {
    if (c->action) c->action(c);
    settle();
    return true;
}

bool set_field(HuxT_Dbox *d, const std::string &ctl, const std::string &text) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_EDIT_FIELD, HUXC_CTL_EDIT_AREA});
    if (!c) return false;
    if (c->kind == HUXC_CTL_EDIT_FIELD) {
        c->text = text;
    } else {
        c->lines.clear();
        // An area holds lines, not one text. Splitting with getline gives two lines for "a",
        // newline, "b", with or without a newline at the end, and no line at all for an empty
        // text.
        std::stringstream ss(text);
        for (std::string l; std::getline(ss, l);) c->lines.push_back(l);
    }
    return run_action(c);
}

bool focus_control(HuxT_Dbox *d, const std::string &ctl) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_BUTTON, HUXC_CTL_LABEL, HUXC_CTL_CHECKBOX,
                                      HUXC_CTL_EDIT_FIELD, HUXC_CTL_EDIT_AREA, HUXC_CTL_ICON,
                                      HUXC_CTL_POPUP, HUXC_CTL_TABLE, HUXC_CTL_TREE});
    if (!c) return false;
    // Read before the focus moves; afterwards it would be the new control itself, and the field
    // being left could not be told.
    HuxT_Control *left = Hux_Ctl_Focus_Get();
    Hux_Ctl_Focus_Set(c);
    /* The field left sees the focus gone when its procedure runs. */
    if (left && left != c && left->kind == HUXC_CTL_EDIT_FIELD && left->enabled &&
        hux_dbox_usable(left->owner))
        return run_action(left);
    settle();
    return true;
}

bool set_check(HuxT_Dbox *d, const std::string &ctl, bool on) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_CHECKBOX});
    if (!c) return false;
    // The state is set before the procedure runs, so the procedure reads the new value. It runs
    // even when the box already had that state.
    c->state = on ? 1 : 0;
    return run_action(c);
}

bool press_button(HuxT_Dbox *d, const std::string &ctl) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_BUTTON, HUXC_CTL_ICON});
    if (!c) return false;
    // An icon works as a toggle, so two presses bring it back to where it was; a plain button
    // keeps its state.
    if (c->kind == HUXC_CTL_ICON) c->state = !c->state;
    return run_action(c);
}

bool click_icon(HuxT_Dbox *d, const std::string &label, const std::string &icon_name, bool right) {
    if (!hux_dbox_usable(d)) return false;
    for (HuxT_Control *c : d->controls) {
        // Palette icons are matched by their label, and by the icon name as well when one is
        // given; the first enabled match in control order is taken.
        if (!c->palette_icon || !c->enabled || c->label != label) continue;
        if (!icon_name.empty() && c->icon_name != icon_name) continue;
        // A match counts as clicked even without a procedure for that button. The loop is left
        // right after the call, because the procedure may destroy the dialog and with it the list
        // being walked. The icon's own state is not changed here, unlike in press_button.
        HuxT_Ctl_Proc proc = right ? c->right_action : c->action;
        if (proc) proc(c);
        settle();
        return true;
    }
    return false;
}

bool click_icon_named(HuxT_Dbox *d, const std::string &ctl, bool right) {
    if (!hux_dbox_alive(d)) return false;
    for (HuxT_Control *c : d->controls) {
        // Here the control's name decides, not the label the user reads, which helps where several
        // icons share a label.
        if (!c->palette_icon || !c->enabled || c->name != ctl) continue;
        HuxT_Ctl_Proc proc = right ? c->right_action : c->action;
        if (proc) proc(c);
        settle();
        return true;
    }
    return false;
}

bool click_dialog(HuxT_Dbox *d, int button) {
    if (!hux_dbox_usable(d)) return false;
    auto it = d->procs.find(1);
    if (it == d->procs.end() || !it->second) return false;
    HuxT_Dbox_Event_Record ev{1, d, 1, button, {}, {}, 0};
    // The event takes the current point as it stands, so a caller that cares where the click falls
    // must set it first, as press_dialog_at does.
    ev.point = Hux_Point;
    it->second(d, &ev);
    settle();
    return true;
}

/* Runs the dialog's procedure of an action with the event; false when the
** dialog is not usable or has none. */
static bool dialog_action(HuxT_Dbox *d, int action, HuxT_Dbox_Event_Record ev) {
    if (!hux_dbox_usable(d)) return false;
    auto it = d->procs.find(action);
    if (it == d->procs.end() || !it->second) return false;
    // The action and the dialog are filled in here, over whatever the caller put there, so callers
    // need to supply just the point, key or button. The record is this function's own copy and
    // lasts until the procedure returns.
    ev.event = action;
    ev.dbox = d;
    it->second(d, &ev);
    settle();
    return true;
}

/* The tool point of a point of the dialog (from its top-left corner). */
static HuxT_Point tool_point(HuxT_Dbox *d, int x, int y) {
    // A point 5,7 in a dialog whose corner is at 100,200 becomes 105,207.
    return {(short)(d->rect.x1 + x), (short)(d->rect.y1 + y)};
}

bool hover_dialog(HuxT_Dbox *d, int x, int y) {
    if (!hux_dbox_usable(d)) return false;
    // Two coordinate systems are in play: the current point is in tool coordinates, while the
    // event carries the point relative to the dialog's corner.
    Hux_Point = tool_point(d, x, y);
    HuxT_Dbox_Event_Record ev{};
    ev.point = {(short)x, (short)y};
    return dialog_action(d, 12, ev);
}

bool key_dialog(HuxT_Dbox *d, int code) {
    HuxT_Dbox_Event_Record ev{};
    ev.key = code;
    // Cleared ahead of the key, so that a value left by an earlier key cannot be taken for the
    // outcome of this one.
    hux_g().zoom_handled = 0;
    return dialog_action(d, 3, ev);
}

bool resize_dialog(HuxT_Dbox *d, int width, int height) {
    if (!hux_dbox_usable(d) || width < 1 || height < 1) return false;
    // The far edge is the near edge plus the size, so x1 of 10 and a width of 200 give x2 of 210.
    // The rectangle and the area's box are kept equal, and both are set before the procedure runs.
    d->rect.x2 = d->rect.x1 + width;
    d->rect.y2 = d->rect.y1 + height;
    d->area.box = d->rect;
    // The result is ignored on purpose of the contract: the size has changed, so the answer is
    // true even when the dialog has no procedure for it.
    dialog_action(d, 7, HuxT_Dbox_Event_Record{});
    return true;
}

bool move_dialog(HuxT_Dbox *d, int x, int y) {
    if (!hux_dbox_usable(d)) return false;
    // The size is taken before the rectangle is overwritten; a dialog from 10 to 110 moved to 40
    // then runs from 40 to 140.
    const int w = d->rect.x2 - d->rect.x1, h = d->rect.y2 - d->rect.y1;
    d->rect = {x, y, x + w, y + h};
    d->area.box = d->rect;
    dialog_action(d, 9, HuxT_Dbox_Event_Record{});
    return true;
}

bool close_dialog(HuxT_Dbox *d) {
    if (!hux_dbox_usable(d)) return false;
    // When the dialog has a close procedure, that procedure decides what happens, and the dialog
    // may still be open after a true result. It is destroyed here only when there is no such
    // procedure.
    if (!dialog_action(d, 10, HuxT_Dbox_Event_Record{})) {
        Hux_Dbox_Destroy(d);
        settle();
    }
    return true;
}

bool choose_popup(HuxT_Dbox *d, const std::string &ctl, int index) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_POPUP});
    if (!c || index < 0 || index >= (int)c->items.size()) return false;
    c->state = index;
    return run_action(c);
}

/* An entry as the user reads it: without its trailing blanks. */
static std::string entry_shown(const std::string &entry) {
    // Leading blanks stay. An entry of blanks alone has no last non-blank, and is returned as the
    // empty text.
    size_t end = entry.find_last_not_of(' ');
    return end == std::string::npos ? "" : entry.substr(0, end + 1);
}

bool choose_popup(HuxT_Dbox *d, const std::string &ctl, const std::string &text) {
    HuxT_Control *c = usable(d, ctl, {HUXC_CTL_POPUP});
    if (!c) return false;
    // An exact match is looked for through the whole list before trailing blanks are disregarded.
    // With the entries "Top  " and "Top", the text "Top" therefore picks the second one, although
    // the first would read the same.
    auto it = std::find(c->items.begin(), c->items.end(), text);
    if (it == c->items.end())
        it = std::find_if(c->items.begin(), c->items.end(),
                          [&text](const std::string &e) { return entry_shown(e) == text; });
    if (it == c->items.end()) return false;
    return choose_popup(d, ctl, (int)(it - c->items.begin()));
}

// Sends a click to the table's action procedure, after checking that the cell exists. The flags
// the procedure may set are left for type_cell and edit_cell, which build on this click. False
// means that the click did not take place.
bool click_cell(HuxT_Dbox *d, const std::string &tbl, int row, int col, int clicks) {
    HuxT_Control *t = table_of(d, tbl);
    if (!t || row < 0 || row >= t->rows || col < 0 || col >= t->cols || clicks < 1) return false;
    /* A click elsewhere first ends the open edit; a refused one keeps it. */
    if (t->edit_open && (t->edit_row != row || t->edit_col != col) &&
        !Hux_Ctl_Table_Cell_Edit_Close(t))
        return false;
    // The selection is set before the procedure runs and outlives the click: choose_cell_menu
    // stores its choice in this cell.
    t->sel_row = row;
    t->sel_col = col;
    // Both are cleared first, so that what they hold afterwards comes from this click and not from
    // an earlier one.
    t->read_only_click = false;
    t->cell_menu.clear();
    t->click_count = clicks;
    const long serial = d->serial;
    if (t->t_action) t->t_action(t, row, col);
    // The count goes back to a single click for the next procedure that reads it, but only if the
    // table outlived its own procedure.
    if (still_there(d, serial, tbl, t)) t->click_count = 1;
    settle();
    return true;
}

bool click_header(HuxT_Dbox *d, const std::string &tbl, int col) {
    HuxT_Control *t = table_of(d, tbl);
    if (!t || col < 0 || col >= t->cols) return false;
    // A header is not the cell being edited, so any open edit has to close first; if it refuses,
    // the click fails.
    if (t->edit_open && !Hux_Ctl_Table_Cell_Edit_Close(t)) return false;
    t->read_only_click = false;
    t->cell_menu.clear();
    // The header is given as row -1, the same row that describe asks for when it prints the
    // header. The selected cell stays as it was.
    if (t->t_action) t->t_action(t, -1, col);
    settle();
    return true;
}

// Clicks the cell and leaves the edit open with the text typed but not stored. Storing it is left
// to whatever closes the edit, such as a click on another cell. The result is 1, or -1 if the
// click failed, the table went away, or the cell turned out to be read-only.
int type_cell(HuxT_Dbox *d, const std::string &tbl, int row, int col, const std::string &text) {
    HuxT_Control *t = table_of(d, tbl);
    // A table was found only if the dialog is usable, so its serial is read just in that case.
    long serial = t ? d->serial : 0;
    if (!click_cell(d, tbl, row, col) || !still_there(d, serial, tbl, t) || t->read_only_click)
        return -1;
    t->edit_open = true;
    t->edit_row = row;
    t->edit_col = col;
    t->edit_text = text;
    return 1;
}

// Clicks the cell, enters the text and stores it in one go. The result is -1 when the cell could
// not be edited, otherwise what hux_table_commit returns.
int edit_cell(HuxT_Dbox *d, const std::string &tbl, int row, int col, const std::string &text) {
    HuxT_Control *t = table_of(d, tbl);
    long serial = t ? d->serial : 0;
    if (!click_cell(d, tbl, row, col) || !still_there(d, serial, tbl, t)) return -1;
    /* A click that offered a menu is answered by the entry of that text. */
    if (!t->cell_menu.empty()) return choose_cell_menu(d, tbl, text);
    if (t->read_only_click) return -1;
    t->edit_open = true;
    // The cell and text are recorded even though the edit is stored at once: if the store returns
    // 0, the edit is opened again below and must still know its place and what was typed.
    // retype_cell can then change the text.
    t->edit_row = row;
    t->edit_col = col;
    t->edit_text = text;
    t->edit_open = false; /* before store, which may destroy the dialog */
    int r = hux_table_commit(t, row, col, text);
    if (r == 0 && still_there(d, serial, tbl, t)) t->edit_open = true;
    settle();
    return r;
}

bool retype_cell(HuxT_Dbox *d, const std::string &tbl, const std::string &text) {
    HuxT_Control *t = table_of(d, tbl);
    if (!t || !t->edit_open) return false;
    t->edit_text = text;
    return true;
}

std::string cell_text(HuxT_Dbox *d, const std::string &tbl, int row, int col) {
    // Reading needs neither an enabled table nor a usable dialog, so the strict lookup of the
    // actions is not used. Row and column go to the display procedure unchecked; row -1 asks for
    // the header.
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, tbl.c_str());
    if (!t || t->kind != HUXC_CTL_TABLE || !t->t_display) return "";
    return hux_str(t->t_display(t, row, col));
}

int choose_cell_menu(HuxT_Dbox *d, const std::string &tbl, const std::string &text) {
    HuxT_Control *t = table_of(d, tbl);
    if (!t || std::find(t->cell_menu.begin(), t->cell_menu.end(), text) == t->cell_menu.end())
        return -1;
    // Emptied before the store, so one offered menu takes one choice, and a menu that the store
    // brings up is not wiped out.
    t->cell_menu.clear();
    int r = hux_table_commit(t, t->sel_row, t->sel_col, text);
    settle();
    return r;
}

std::vector<std::string> cell_menu_entries(HuxT_Dbox *d, const std::string &tbl) {
    HuxT_Control *t = table_of(d, tbl);
    return t ? t->cell_menu : std::vector<std::string>{};
}

// This and the other forms that take a title act on the newest dialog with that title.
bool set_field(const std::string &title, const std::string &ctl, const std::string &text) {
    return set_field(dialog(title), ctl, text);
}
bool set_check(const std::string &title, const std::string &ctl, bool on) {
    return set_check(dialog(title), ctl, on);
}
std::vector<std::string> pad_lines(HuxT_Dbox *pad) {
    return hux_dbox_alive(pad) ? pad->pad_lines : std::vector<std::string>{};
}

std::vector<std::string> pad_print_args(HuxT_Dbox *pad) {
    return hux_dbox_alive(pad) ? pad->pad_print_args : std::vector<std::string>{};
}

bool set_pad_lines(HuxT_Dbox *pad, const std::vector<std::string> &lines) {
    if (!hux_dbox_alive(pad)) return false;
    pad->pad_lines = lines;
    return true;
}

/* Runs the pad's file procedure, then destroys the pad (unless the
** procedure did). */
static bool pad_finish(HuxT_Dbox *pad, bool save) {
    if (!hux_dbox_alive(pad)) return false;
    // A pad has either a file procedure or a state procedure for each way of ending. Where both
    // are set, the file procedure is the one that runs; where neither is, the pad cannot be ended
    // this way and stays.
    HuxT_Pad_File_Proc proc = save ? pad->pad_file_save : pad->pad_file_close;
    /* A pad of Hux_Pad_Dbox_Open_Simple closes when its procedure says 1. */
    HuxT_Pad_State_Proc state_proc = save ? pad->pad_state_save : pad->pad_state_cancel;
    if (!proc && !state_proc) return false;
    long serial = pad->serial;
    if (proc) proc(pad, pad->pad_file_state);
    // The order of the test matters: after a file procedure has run, the pad may be gone, and the
    // short cut keeps its state from being read. After a state procedure, the pad goes only if the
    // answer was 1. The serial saved above guards the destruction.
    if (proc || state_proc(pad, pad->pad_state) == 1) hux_dbox_destroy_if(pad, serial);
    settle();
    return true;
}

bool pad_save(HuxT_Dbox *pad) { return pad_finish(pad, true); }
bool pad_close(HuxT_Dbox *pad) { return pad_finish(pad, false); }

bool press_button(const std::string &title, const std::string &ctl) {
    return press_button(dialog(title), ctl);
}
bool choose_popup(const std::string &title, const std::string &ctl, const std::string &text) {
    return choose_popup(dialog(title), ctl, text);
}
int edit_cell(const std::string &title, const std::string &tbl, int row, int col,
              const std::string &text) {
    return edit_cell(dialog(title), tbl, row, col, text);
}

/* Menus of Hux_Menu_Open stay open after a choice (their client closes
** them); right-button menus close once their procedure has run; pop-up
** lists are closed by their select procedure. */
static bool run_entry(HuxT_Dbox *m, int index) {
    if (!m || index < 0 || index >= (int)m->entries.size()) return false;
    if (m->kind == HUX_DBOX_LIST) {
        // Copied, because the select procedure is expected to close the list, which would take the
        // entry away while its text is still in use.
        std::string text = m->entries[index];
        if (m->list_select) m->list_select(index, text.c_str(), m->list_state);
    } else {
        HuxT_Menu_Event ev{index, m, nullptr, nullptr};
        m->highlighted = index;
        // Whether the menu closes by itself is worked out before the procedure runs, since m may
        // not be readable afterwards. A negative area index marks the kind that does.
        bool transient = m->area_index < 0;
        long serial = m->serial;
        if (m->choose) m->choose(&ev);
        if (transient) hux_dbox_destroy_if(m, serial);
    }
    return true;
}

static bool choose_entry(HuxT_Dbox *m, int index) {
    // Settling is kept out of run_entry, because menu_modal_run uses that function too and does
    // not settle.
    if (!run_entry(m, index)) return false;
    settle();
    return true;
}

/* Closes a menu without a choice, as the user dismisses it. */
static void dismiss(HuxT_Dbox *m) {
    if (m->kind == HUX_DBOX_LIST && m->list_close) m->list_close(m->list_state);
    long serial = m->serial;
    // A menu of entries learns that nothing was chosen through index -1 without an item. If its
    // procedure destroyed the menu in reply, there is nothing left to close.
    if (!m->items.empty() && m->choose) { /* a menu of entries: no choice */
        HuxT_Menu_Event ev{-1, m, nullptr, nullptr};
        m->choose(&ev);
        if (!hux_dbox_alive(m, serial)) return;
    }
    m->menu_close_due = true; /* dismissed without a choice */
    Hux_Dbox_Destroy(m);
}

// Answers wait in one queue, each marked with its kind. The next modal menu takes the oldest menu
// answer, whatever its entries are.
void answer_menu(const std::string &text) { hux_g().answers.push_back({"menu", true, text}); }

/* A modal menu takes its answer at once (Hux_Dbox_Menu_Modal_Run). */
static void menu_modal_run(HuxT_Dbox *m) {
    Hux_Globals &g = hux_g();
    std::string shown;
    for (const std::string &e : m->entries) shown += (shown.empty() ? "" : " | ") + e;
    Question rec{"menu", shown, false, false, "", ""};
    // Answers to other kinds of question are passed over and stay queued. The answer taken is used
    // up even when it matches no entry; the menu is then dismissed and the record says answered
    // but not accepted.
    for (auto it = g.answers.begin(); it != g.answers.end(); ++it)
        if (it->kind == "menu") {
            rec.answered = true;
            rec.answer = it->text;
            g.answers.erase(it);
            break;
        }
    auto at = std::find(m->entries.begin(), m->entries.end(), rec.answer);
    // The answered flag is needed beside the search: without an answer the text is empty, and an
    // entry with an empty text would otherwise pass for the choice.
    rec.accepted = rec.answered && at != m->entries.end();
    // Recorded and logged before the choice is carried out, so this menu stands ahead of anything
    // its procedure goes on to ask or log.
    g.questions.push_back(rec);
    hux_log("menu: " + shown + " -> " +
            (!rec.answered ? "unanswered" : rec.accepted ? rec.answer : "none: " + rec.answer));
    if (rec.accepted) run_entry(m, (int)(at - m->entries.begin()));
    else dismiss(m);
}

bool choose_menu(int index) { return choose_entry(latest_menu(), index); }

static bool choose_text(HuxT_Dbox *m, const std::string &text) {
    if (!m) return false;
    auto it = std::find(m->entries.begin(), m->entries.end(), text);
    return it != m->entries.end() && choose_entry(m, (int)(it - m->entries.begin()));
}

/* The entries of a menu of entries along the texts, with their paths. */
static bool item_path(HuxT_Dbox *m, const std::vector<std::string> &texts,
                      std::vector<HuxT_Menu_Event> &chain) {
    // The chain gets its full length at the start because every event below the first points at
    // the one above it. Growing the vector step by step could move the events and leave those
    // pointers dangling. For the same reason the caller must keep the chain until the procedure
    // has returned.
    chain.assign(texts.size(), HuxT_Menu_Event{});
    const std::vector<HuxT_Menu_Item *> *level = &m->items;
    for (size_t k = 0; k < texts.size(); k++) {
        auto it = std::find_if(level->begin(), level->end(), [&](const HuxT_Menu_Item *i) {
            return !i->separator && i->text == texts[k];
        });
        if (it == level->end()) return false;
        // The index counts separators too: in a level of Open, a separator and Quit, the entry
        // Quit has index 2.
        chain[k] = {(int)(it - level->begin()), m, *it, k ? &chain[k - 1] : nullptr};
        level = &(*it)->sub;
    }
    return true;
}

bool choose_menu_path(const std::vector<std::string> &texts) {
    HuxT_Dbox *m = latest_menu();
    if (!m || texts.empty()) return false;
    // A menu without items holds a flat list of texts, so a path into it can be one text long and
    // no more.
    if (m->items.empty()) return texts.size() == 1 && choose_text(m, texts[0]);
    std::vector<HuxT_Menu_Event> chain;
    if (!item_path(m, texts, chain)) return false;
    HuxT_Menu_Item *item = chain.back().item;
    // An entry that leads to a submenu is no choice in itself, and state 9 is a greyed entry, as
    // menu_entries_at shows it. Both leave the menu open.
    if (item->has_sub || item->state == 9) return false;
    // The entry's own procedure goes before that of the whole menu. It gets the event of the last
    // entry, linked to those above it, while the highlight is set to the top-level entry the path
    // began with.
    HuxT_Menu_Proc proc = item->proc ? item->proc : m->choose;
    m->highlighted = chain.front().index;
    long serial = m->serial;
    if (proc) proc(&chain.back());
    // The item and the chain point into the menu, so neither may be used after this.
    hux_dbox_destroy_if(m, serial);
    settle();
    return true;
}

// Lists one level of the newest menu as the user reads it: the top level for an empty path,
// otherwise the submenu at its end. A wrong path, or one ending in an entry without a submenu,
// gives an empty list.
std::vector<std::string> menu_entries_at(const std::vector<std::string> &texts) {
    HuxT_Dbox *m = latest_menu();
    if (!m) return {};
    if (m->items.empty()) return texts.empty() ? m->entries : std::vector<std::string>{};
    std::vector<HuxT_Menu_Event> chain;
    if (!item_path(m, texts, chain)) return {};
    if (!chain.empty() && !chain.back().item->has_sub) return {};
    const auto &level = chain.empty() ? m->items : chain.back().item->sub;
    std::vector<std::string> out;
    for (const HuxT_Menu_Item *i : level) {
        if (i->separator) {
            out.push_back("---");
            continue;
        }
        // The tests must stand in this order, since 9 and 3 are odd as well: 9 reads as grey, 3 as
        // checked, any other odd state as an unchecked box, and an even state gets no mark.
        std::string mark = i->state == 9 ? "(grey) " : i->state == 3 ? "[x] " : i->state & 1 ? "[ ] " : "";
        out.push_back(mark + i->text + (i->has_sub ? " >" : ""));
    }
    return out;
}

bool choose_menu(const std::string &text) { return choose_menu_path({text}); }

bool choose_menu_in(const std::string &title, const std::string &text) {
    return choose_text(latest_menu(&title), text);
}

std::vector<std::string> menu_entries_in(const std::string &title) {
    HuxT_Dbox *m = latest_menu(&title);
    return m ? m->entries : std::vector<std::string>{};
}

bool close_menu() {
    HuxT_Dbox *m = latest_menu();
    if (!m) return false;
    dismiss(m);
    settle();
    return true;
}

std::vector<std::string> menu_entries() {
    HuxT_Dbox *m = latest_menu();
    return m ? m->entries : std::vector<std::string>{};
}

bool choose_color(int color) {
    auto &p = hux_g().pal;
    if (!p.open) return false;
    // The colour is stored before the palette's procedure runs, which has no argument to receive
    // it by. The palette stays marked open here.
    HuxS_Sel_Color = color;
    if (p.done) p.done();
    settle();
    return true;
}

bool press_dialog_at(HuxT_Dbox *d, int x, int y, int button) {
    if (!hux_dbox_usable(d)) return false;
    // The point is taken as given, without adding the dialog's corner, and click_dialog copies it
    // into the event.
    Hux_Point = {(short)x, (short)y};
    return click_dialog(d, button);
}

// Presses, moves in four even steps and releases at the end point. The press must find a procedure
// or the drag fails; the motions and the release are optional and do not change the result.
bool drag_dialog(HuxT_Dbox *d, int x1, int y1, int x2, int y2, int button) {
    if (!press_dialog_at(d, x1, y1, button)) return false;
    for (int step = 1; step <= 4; step++) {
        HuxT_Dbox_Event_Record ev{0, d, 0, button, {}, {}, 0};
        // Whole-number division rounds toward zero: from 0 to 10 the steps fall on 2, 5, 7 and 10.
        // The last step lands on the end point exactly, because the multiplication comes first.
        ev.point = {(short)(x1 + (x2 - x1) * step / 4), (short)(y1 + (y2 - y1) * step / 4)};
        Hux_Point = ev.point;
        dialog_action(d, 0, ev); /* a dialog without a motion procedure skips it */
    }
    HuxT_Dbox_Event_Record up{2, d, 0, button, {}, {}, 0};
    up.point = {(short)x2, (short)y2};
    dialog_action(d, 2, up);
    return true;
}

void set_font_cell(int font, int width, int height) {
    hux_g().font_cells[font] = HuxT_Area{(short)width, (short)height};
}

/* ------------------------------------------------------------------------
** Pick lists
*/
static bool is_pick_list(HuxT_Dbox *d) { return hux_dbox_alive(d) && d->pick_edited; }

std::vector<std::string> pick_choices(HuxT_Dbox *d) {
    return is_pick_list(d) ? d->pick_choices : std::vector<std::string>{};
}

std::vector<std::string> pick_list(HuxT_Dbox *d) {
    return is_pick_list(d) ? d->pick_work : std::vector<std::string>{};
}

// Replaces the working selection, not the client's list, which changes only on accept. A name must
// be on offer or already in the edited list; a single unknown name refuses the whole set and
// leaves the selection as it was.
bool pick_set(HuxT_Dbox *d, const std::vector<std::string> &names) {
    if (!is_pick_list(d) || !d->enabled) return false;
    std::vector<std::string> held;
    hux_text_to_lines(d->pick_edited, held);
    auto in = [](const std::vector<std::string> &v, const std::string &n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    for (const std::string &n : names)
        if (!in(d->pick_choices, n) && !in(held, n)) return false;
    d->pick_work = names;
    return true;
}

/* Accept or cancel, then the pick list goes (its destroy procedure runs). */
static bool pick_end(HuxT_Dbox *d, bool accept) {
    if (!is_pick_list(d) || !d->enabled) return false;
    long serial = d->serial;
    // Read before any procedure runs, along with the serial, because both are wanted after the
    // dialog has started to end.
    HuxT_Dbox *owner = d->pick_owner;
    if (accept) {
        // The client's list is emptied and refilled from the working selection before the accept
        // procedures run, so they find the new names in it. On cancel the list is not touched.
        Kel_Textlist_Lines_Dealloc(d->pick_edited);
        for (const std::string &n : d->pick_work) hux_textlist_append(d->pick_edited, n);
        if (d->pick_accept) d->pick_accept(owner);
        if (d->pick_client_accept) d->pick_client_accept(d->pick_client);
    } else {
        if (d->pick_cancel) d->pick_cancel(owner);
        if (d->pick_client_cancel) d->pick_client_cancel(d->pick_client);
    }
    hux_dbox_destroy_if(d, serial);
    settle();
    return true;
}

bool pick_accept(HuxT_Dbox *d) { return pick_end(d, true); }
bool pick_cancel(HuxT_Dbox *d) { return pick_end(d, false); }

bool focus(HuxT_Dbox *d) {
    if (!d) {
        // Without a dialog the focus goes to none of them, so every dialog is marked inactive.
        for (HuxT_Dbox *o : hux_g().dialogs) o->active = false;
        return true;
    }
    if (!hux_dbox_alive(d)) return false;
    Hux_Dbox_Activate(d);
    return true;
}

std::vector<std::string> mouse_strings(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return {"", "", ""};
    return {d->mouse_strings[0], d->mouse_strings[1], d->mouse_strings[2]};
}

static const char *control_kind(const HuxT_Control *c) {
    static const char *kinds[] = {"?",    "button", "label", "checkbox", "field", "area",
                                  "icon", "popup",  "table", "frame",    "tree"};
    // The table is indexed by the control's kind and must stay in the order of the kind numbers 1
    // to 10. Anything outside that range shows as a question mark.
    return kinds[c->kind >= 1 && c->kind <= 10 ? c->kind : 0];
}

std::vector<Control_Info> controls(HuxT_Dbox *d) {
    std::vector<Control_Info> out;
    if (!hux_dbox_alive(d)) return out;
    for (HuxT_Control *c : d->controls) {
        Control_Info info{control_kind(c), c->name, c->enabled, {}};
        if (c->kind == HUXC_CTL_POPUP)
            for (const std::string &e : c->items) info.entries.push_back(entry_shown(e));
        out.push_back(std::move(info));
    }
    return out;
}

bool dialog_enabled(HuxT_Dbox *d) { return hux_dbox_alive(d) && d->enabled; }

// Gives the dialog as text, a line for each control. For a table it calls the client's display
// procedure cell by cell, so describing a dialog can run client code. A dialog that is gone gives
// an empty text.
std::string describe(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return "";
    std::ostringstream o;
    o << "dialog " << d->title << (d->shown ? "" : " (hidden)") << (d->enabled ? "" : " (disabled)")
      << "\n";
    if (d->pick_edited) {
        o << "  pick list:";
        for (auto &n : d->pick_work) o << " " << n << " |";
        o << "\n  offered:";
        for (auto &n : d->pick_choices) o << " " << n << " |";
        o << "\n";
    }
    for (HuxT_Control *c : d->controls) {
        o << "  " << control_kind(c) << " " << c->name << ":";
        switch (c->kind) {
        case HUXC_CTL_BUTTON:
        case HUXC_CTL_LABEL: o << " " << c->label; break;
        case HUXC_CTL_CHECKBOX: o << " " << c->state; break;
        case HUXC_CTL_ICON:
            if (c->palette_icon)
                o << " \"" << c->label << "\" " << c->icon_name << (c->state ? " (selected)" : "");
            else o << " " << c->state;
            break;
        case HUXC_CTL_EDIT_FIELD: o << " " << c->text; break;
        // The current entry is shown first, then the whole choice in brackets. A state outside the
        // list shows as an empty current entry.
        case HUXC_CTL_POPUP:
            o << " "
              << (c->state >= 0 && c->state < (int)c->items.size() ? entry_shown(c->items[c->state])
                                                                   : "")
              << " [";
            for (size_t i = 0; i < c->items.size(); i++)
                o << (i ? " | " : "") << entry_shown(c->items[i]);
            o << "]";
            break;
        case HUXC_CTL_EDIT_AREA:
        case HUXC_CTL_FRAME:
            for (auto &l : c->lines) o << " " << l << " |";
            break;
        case HUXC_CTL_TABLE:
            // Starts at row -1 so that the header is printed as well, on its own line ahead of the
            // cells.
            for (int r = -1; r < c->rows; r++) {
                o << "\n    " << r << ":";
                for (int k = 0; k < c->cols; k++)
                    o << " " << (c->t_display ? hux_str(c->t_display(c, r, k)) : "") << " |";
            }
            break;
        }
        if (!c->enabled) o << " (disabled)";
        o << "\n";
    }
    /* A line ends with what it shows, not with the blanks of a label. */
    std::string text = o.str(), out;
    for (size_t from = 0, end; from < text.size(); from = end + 1) {
        end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        // For a line of blanks the search finds nothing, and its result plus 1 wraps round to 0,
        // so the whole line is emptied.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + (end < text.size() ? "\n" : "");
    }
    return out;
}

/* ------------------------------------------------------------------------
** Questions
*/
void answer_confirm(bool yes) { hux_g().answers.push_back({"confirm", yes, ""}); }
void answer_prompt(const std::string &text) { hux_g().answers.push_back({"prompt", true, text}); }
void answer_prompt(const std::vector<std::string> &fields) {
    std::string text;
    // The fields travel as one text with newlines between them, so "a" and "b" become two lines. A
    // field must therefore not contain a newline of its own.
    for (size_t i = 0; i < fields.size(); i++) text += (i ? "\n" : "") + fields[i];
    answer_prompt(text);
}
void cancel_prompt() { hux_g().answers.push_back({"prompt", false, ""}); }
void answer_file(const std::string &name) { hux_g().answers.push_back({"file", true, name}); }
void cancel_file() { hux_g().answers.push_back({"file", false, ""}); }

static void idle_calls_run() {
    auto &calls = hux_g().idle_calls;
    while (!calls.empty()) {
        auto call = calls.front();
        // Taken off the list before it runs, so a call that settles again does not start itself a
        // second time. Calls added meanwhile go to the back and run in this same loop, which means
        // that one adding itself anew every time would keep it going.
        calls.erase(calls.begin());
        call.first(call.second);
    }
}

// Idle calls come first, then questions one at a time for as long as hux_question_settle_one
// reports true. Questions without an answer may be left over, which pending_questions counts.
void settle() {
    idle_calls_run();
    while (hux_question_settle_one()) {}
}

std::vector<Question> questions() { return hux_g().questions.to_vector(); }
int queued_answers() { return (int)hux_g().answers.size(); }
int queued_answers(const std::string &kind) {
    int n = 0;
    for (const Hux_Answer &a : hux_g().answers) n += a.kind == kind;
    return n;
}
int pending_questions() { return (int)hux_g().pending.size(); }
std::vector<std::string> refusals() { return hux_g().refusals.to_vector(); }

/* ------------------------------------------------------------------------
** Read-back
*/
std::vector<std::vector<std::string>> messages() { return hux_g().messages.to_vector(); }

std::string message_text(const std::vector<std::string> &lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); i++) s += (i ? " | " : "") + lines[i];
    return s;
}

std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const Error_Print &e : error_prints()) out.push_back(e.text);
    return out;
}

std::vector<Error_Print> error_prints() {
    std::vector<Error_Print> out;
    // Positions count from the first error print, including those dropped since, so reading starts
    // at the dropped number. With 120 prints and 20 dropped, positions 20 to 119 are returned.
    for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
        out.push_back(
            {KelX_Error_Severity(i), hux_str(KelX_Error_Program(i)), hux_str(KelX_Error_Text(i))});
    return out;
}

std::vector<std::string> log() { return hux_g().log.to_vector(); }

static HuxT_Dbox *live_pad(HuxT_Dbox *d) {
    return hux_dbox_alive(d) && d->kind == HUX_DBOX_PAD ? d : nullptr;
}
bool scroll_pad(HuxT_Dbox *d, int top_line) {
    if (!live_pad(d)) return false;
    d->pad_top_line = top_line;
    return true;
}
bool move_pad(HuxT_Dbox *d, HuxT_Bbox box) {
    if (!live_pad(d)) return false;
    // Sets both boxes together, as move_dialog does, but runs no procedure.
    d->rect = d->area.box = box;
    return true;
}
void set_pad_limit(int width, int height) {
    hux_g().pad_max_w = width;
    hux_g().pad_max_h = height;
}

void set_event_hook(std::function<void(const std::string &)> hook) {
    hux_g().hook = std::move(hook);
}

Dropped dropped() {
    Hux_Globals &g = hux_g();
    return {g.messages.dropped(), g.questions.dropped(), g.progress.dropped(), g.log.dropped(),
            KelX_Error_Dropped()};
}

void forget_seen() {
    Hux_Globals &g = hux_g();
    g.messages.clear();
    g.questions.clear();
    g.refusals.clear();
    /* An open bar stays, so that its advances and end still reach it. */
    std::optional<Progress> open;
    // Copied before the list is cleared. The bar kept must be the last one, since that is the one
    // still open when the flag is set.
    if (g.progress_open && !g.progress.empty()) open = g.progress.back();
    g.progress.clear();
    if (open) g.progress.push_back(*open);
    g.log.clear();
    g.aci.clear();
    KelX_Errors_Clear();
}

std::vector<Progress> progress_bars() { return hux_g().progress.to_vector(); }

std::vector<Figure> display_list(int window) {
    Hux_Window *w = hux_win_find(window);
    return w ? w->figures.figures() : std::vector<Figure>{};
}

// Writes a figure on one line for comparing. A plain line reads "path 10,20 30,20 color 0 width 2
// style 0"; angle, pattern, arrows and selection appear only when set.
std::string figure_text(const Figure &f) {
    std::ostringstream o;
    o << f.kind;
    for (auto &p : f.points) o << " " << p.x << "," << p.y;
    if (f.kind == "circle" || f.kind == "fill_circle") o << " r " << f.radius;
    if (!f.text.empty()) o << " \"" << f.text << "\"";
    o << " color " << f.color;
    if (f.angle) o << " angle " << f.angle;
    if (f.kind == "path") {
        o << " width " << num(f.width) << " style " << f.style;
        // The stream is switched back to decimal straight after, or the arrow numbers behind it
        // would come out in hexadecimal.
        if (f.pattern) o << " pattern 0x" << std::hex << f.pattern << std::dec;
        if (f.head_arrow) o << " head " << f.head_arrow;
        if (f.tail_arrow) o << " tail " << f.tail_arrow;
        if (f.selected) o << " selected";
    }
    return o.str();
}

std::string svg(int window, bool fit) {
    Hux_Window *w = hux_win_find(window);
    if (!w) return "";
    std::vector<Figure> figures = w->figures.figures();
    /* The windows of its tool area stand over the canvas. */
    std::vector<Figure> over;
    hux_window_dialog_figures(w->id, over);
    /* Framed, the picture holds every figure with a margin; else it shows
    ** the visible part of the canvas: from the sector corner that the
    ** scroll bars give (Hux_Sector_Corner). */
    HuxT_Bbox extent;
    std::vector<Figure> all;
    // The joint list is needed just for measuring, so it is built only for a framed picture. If no
    // extent comes of it, the picture falls back to the visible part of the canvas.
    if (fit) {
        all = figures;
        all.insert(all.end(), over.begin(), over.end());
    }
    if (fit && hux_svg_extent(all, &extent)) {
        const int margin = 16;
        // The margin counts on both sides of the size and once in the corner: figures from x 100
        // to 300 give a width of 232 that starts at 84.
        return hux_svg(figures, over, extent.x2 - extent.x1 + 2 * margin,
                       extent.y2 - extent.y1 + 2 * margin, extent.x1 - margin,
                       extent.y1 - margin, true, "");
    }
    // A scroll bar value is a fraction of 10000 canvas units, so 0.25 puts the corner at 2500; any
    // remainder is cut off.
    int left = static_cast<short>(w->sbar_x * 10000), top = static_cast<short>(w->sbar_y * 10000);
    return hux_svg(figures, over, w->width, w->height, left, top, true, "");
}

Counters counters() { return hux_g().counters; }
int control_refreshes(HuxT_Control *control) { return control ? control->refreshes : 0; }

std::vector<std::string> tooltip_lines() {
    // Hiding a tooltip leaves its text in place, so the flag has to be asked before the lines are
    // given out.
    return hux_g().tooltip_visible ? hux_g().tooltip : std::vector<std::string>{};
}

void hide_tooltip() { hux_g().tooltip_visible = false; }

std::vector<std::string> aci_trace() { return hux_g().aci.to_vector(); }

} // namespace hux::driver

/* ------------------------------------------------------------------------
** SVG pictures of display lists (the canvas windows' and the dialogs')
*/
/* A dash array from the runs of a 32-bit pattern, low bit first: "3 1"
** for 0x77777777; starting with a gap, the first dash is empty. */
static std::string hux_dash_array(unsigned pattern) {
    std::vector<int> runs;
    // Counting starts as if a dash were under way. When bit 0 is a gap, the first run is pushed
    // with length 0, which keeps dashes on the even places of the list.
    int bit = 1, run = 0;
    for (int i = 0; i < 32; i++) {
        int b = (pattern >> i) & 1;
        if (b == bit) run++;
        else {
            runs.push_back(run);
            bit = b;
            run = 1;
        }
    }
    runs.push_back(run);
    // SVG repeats a list of odd length to make it even, which would swap dashes and gaps on every
    // other round. The added 0 prevents that: 0xFFFF0000 gives "0 16 16 0", and a pattern of ones
    // gives "32 0".
    if (runs.size() % 2) runs.push_back(0);
    std::string out;
    for (int r : runs) out += (out.empty() ? "" : " ") + std::to_string(r);
    return out;
}

namespace {

using hux::driver::Figure;

/* The colours of one picture, each worked out once. */
class Svg_Colours {
public:
    explicit Svg_Colours(bool canvas) : canvas_(canvas) {}
    /* over: a figure of a dialog standing over the canvas, in its own colours. */
    const std::string &of(const Figure &f, bool filled, bool over) {
        /* A monochrome display has two shades: odd colour numbers show as
        ** the foreground (1, white), even ones as the background (0, black). */
        const bool on_white = canvas_ && !filled && !over && !HuxS_Imp_Mono;
        // On a monochrome display the colours fold into two keys, so 3 and 7 share one entry.
        const int key = HuxS_Imp_Mono ? (f.color & 1) : f.color;
        if (last_ && last_key_ == key && last_white_ == on_white) return *last_;
        // Entries of a std::map stay where they are when others are added. The returned reference
        // therefore holds as long as this object does, and hux_svg relies on that when it uses the
        // address of a colour as a key.
        auto [it, made] = known_.try_emplace({key, on_white});
        if (made)
            it->second = HuxS_Imp_Mono ? Qel_Color_Rgb_Text(key) : hux_svg_colour(key, on_white);
        last_ = &it->second, last_key_ = key, last_white_ = on_white;
        return it->second;
    }

private:
    bool canvas_;
    std::map<std::pair<int, bool>, std::string> known_;
    const std::string *last_ = nullptr; /* the colour asked last, asked again most often */
    int last_key_ = 0;
    bool last_white_ = false;
};

/* The kinds of figure the picture tells apart, lines first (the most). */
enum class Svg_Kind { Path, Rect, Ellipse, Circle, Polygon, Text, Icon, Other };
Svg_Kind svg_kind(const std::string &kind) {
    if (kind == "path") return Svg_Kind::Path;
    if (kind == "box" || kind == "fill_box" || kind == "mark") return Svg_Kind::Rect;
    if (kind == "text") return Svg_Kind::Text;
    if (kind == "ellipse" || kind == "fill_ellipse") return Svg_Kind::Ellipse;
    if (kind == "circle" || kind == "fill_circle") return Svg_Kind::Circle;
    if (kind == "polygon" || kind == "fill_polygon") return Svg_Kind::Polygon;
    if (kind == "icon") return Svg_Kind::Icon;
    // A kind not known here is accepted and draws nothing.
    return Svg_Kind::Other;
}

/* What lines must share to be written as one path: their stroke and clip. */
bool same_stroke(const Figure &a, const Figure &b) {
    // The clip boxes are compared only where both lines are clipped; for unclipped lines their
    // contents do not matter. Arrows are left to joinable.
    return a.color == b.color && a.width == b.width && a.selected == b.selected &&
           a.pattern == b.pattern && a.style == b.style && a.clipped == b.clipped &&
           (!a.clipped || (a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1 &&
                           a.clip.x2 == b.clip.x2 && a.clip.y2 == b.clip.y2));
}

/* A line that may join others in one path: no arrows, not a loop. */
bool joinable(const Figure &f, Svg_Kind kind) {
    const auto &p = f.points;
    // A loop needs at least three points with the first and last equal; such lines go to
    // hux_svg_loop instead. Lines with arrows stay single because their arrows are written after
    // their own element.
    return kind == Svg_Kind::Path && !f.head_arrow && !f.tail_arrow && p.size() >= 2 &&
           !(p.size() >= 3 && p.front().x == p.back().x && p.front().y == p.back().y);
}

/* "x,y", formatted in place and appended at once. */
void point_pair(Hux_Svg_Out &o, const HuxT_Point &p) {
    // A short takes at most six characters with its sign, so two of them and the comma need 13 of
    // the 16. The first number is held to six, which leaves room for the rest.
    char buf[16];
    char *end = std::to_chars(buf, buf + 6, p.x).ptr;
    *end++ = ',';
    end = std::to_chars(end, buf + sizeof buf, p.y).ptr;
    o.text.append(buf, static_cast<size_t>(end - buf));
}

/* Lines of one stroke, from first to last, as one path: a line that starts
** where the one before it ended goes on from there (a dashed line starts
** afresh, as its pattern does), any other starts anew. */
void joined_lines(Hux_Svg_Out &o, const Figure *const *first, const Figure *const *last,
                  const std::string &colour, const std::string &stroke) {
    const bool dashed = (*first)->pattern || (*first)->style;
    bool connected = !dashed;
    for (const Figure *const *f = first + 1; connected && f <= last; f++)
        connected = (*f)->points.front().x == f[-1]->points.back().x &&
                    (*f)->points.front().y == f[-1]->points.back().y;
    if (connected) {
        o << "<polyline points=\"";
        point_pair(o, (*first)->points[0]);
        // The last line is included in the run. Points start from the second, since the first of
        // each line repeats the end of the one before.
        for (const Figure *const *f = first; f <= last; f++)
            for (size_t i = 1; i < (*f)->points.size(); i++) {
                o << ' ';
                point_pair(o, (*f)->points[i]);
            }
    } else {
        o << "<path d=\"";
        for (const Figure *const *f = first; f <= last; f++) {
            const auto &p = (*f)->points;
            // The test for the first line comes before the look at the line ahead of it, which
            // does not exist there.
            const bool goes_on = !dashed && f > first && p.front().x == f[-1]->points.back().x &&
                                 p.front().y == f[-1]->points.back().y;
            if (!goes_on) {
                o << (f > first ? " M" : "M");
                point_pair(o, p[0]);
            }
            for (size_t i = 1; i < p.size(); i++) {
                o << " L";
                point_pair(o, p[i]);
            }
        }
    }
    o << "\" fill=\"none\" stroke=\"" << colour << "\"" << stroke << "/>\n";
}

} // namespace

std::string hux_svg(const std::vector<hux::driver::Figure> &figures, int width, int height, int left,
                    int top, bool canvas) {
    return hux_svg(figures, {}, width, height, left, top, canvas, "");
}

std::string hux_svg(const std::vector<hux::driver::Figure> &figures,
                    const std::vector<hux::driver::Figure> &over, int width, int height, int left,
                    int top, bool canvas, const std::string &title) {
    // The title bar is added above the drawing, so the figures keep their coordinates. With top 0,
    // height 100 and a bar of 20, the picture is 120 high and its view starts at -20.
    const int bar = title.empty() ? 0 : Hux_Tool_Border_Height_Top_Get();
    Hux_Svg_Out o;
    // An estimate of the final length that spares most regrowth of the text; a wrong guess costs
    // time, not correctness.
    o.text.reserve(2048 + 96 * (figures.size() + over.size()));
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height + bar
      << "\" viewBox=\"" << left << " " << top - bar << " " << width << " " << height + bar << "\">\n";
    /* The page: white, or a monochrome display's background. */
    o << "<rect class=\"page\" x=\"" << left << "\" y=\"" << top - bar << "\" width=\"" << width
      << "\" height=\"" << height + bar << "\" fill=\"" << (HuxS_Imp_Mono ? "#000000" : "#ffffff")
      << "\"/>\n";
    /* On a canvas the icons stand over the lines that join them, as the
    ** toolkit's icons do: the paths go first, everything else after, each
    ** in the order drawn. */
    std::vector<const Figure *> order;
    // The two passes over the figures add each of them once, so the first figures.size() places
    // belong to the canvas or dialog itself and the rest to what stands over it. The colour lookup
    // below tells the two apart by that position.
    order.reserve(figures.size() + over.size());
    for (const Figure &f : figures)
        if (!canvas || f.kind == "path") order.push_back(&f);
    for (const Figure &f : figures)
        if (canvas && f.kind != "path") order.push_back(&f);
    for (const Figure &f : over) order.push_back(&f);
    std::vector<Svg_Kind> kinds(order.size()); /* of each figure in order, told once */
    for (size_t k = 0; k < order.size(); k++) kinds[k] = svg_kind(order[k]->kind);
    /* Each clip box once, as a clip path that the figures drawn under it
    ** name. */
    std::map<std::array<int, 4>, int> clips;
    for (const Figure *f : order)
        if (f->clipped)
            clips.emplace(std::array<int, 4>{f->clip.x1, f->clip.y1, f->clip.x2, f->clip.y2}, 0);
    if (!clips.empty() || bar) {
        o << "<defs>\n";
        int n = 0;
        for (auto &[b, id] : clips) {
            // The ids are given out once all the boxes are known, in the order of the map, and
            // replace the zeros entered above. The drawing loop looks them up by box.
            id = n++;
            o << "<clipPath id=\"clip" << id << "\"><rect x=\"" << b[0] << "\" y=\"" << b[1]
              << "\" width=\"" << b[2] - b[0] + 1 << "\" height=\"" << b[3] - b[1] + 1
              << "\"/></clipPath>\n";
        }
        if (bar)
            o << "<clipPath id=\"titlebar\"><rect x=\"" << left << "\" y=\"" << top - bar
              << "\" width=\"" << width << "\" height=\"" << bar << "\"/></clipPath>\n";
        o << "</defs>\n";
    }
    /* The title bar above the drawing, its title in font 9 from the left,
    ** cut to the bar; in the colours of a title bar over a tool area. */
    if (bar) {
        HuxT_Area cell;
        // Sizes the title from the cell width of its font, taking a monospace advance as 0.6 of
        // the font size: a cell 6 wide gives a size of 10.
        Hux_Char_Area(9, &cell, nullptr);
        o << "<g class=\"titlebar\" clip-path=\"url(#titlebar)\"><rect x=\"" << left << "\" y=\""
          << top - bar << "\" width=\"" << width << "\" height=\"" << bar
          << "\" fill=\"" << Qel_Color_Rgb_Text(9) << "\" stroke=\"" << Qel_Color_Rgb_Text(8)
          << "\"/><text x=\"" << left + 6 << "\" y=\""
          << top - bar / 2 << "\" fill=\"#000000\" text-anchor=\"start\" dominant-baseline=\"central\""
          << " font-family=\"monospace\" font-size=\"" << cell.width / 0.6 << "\">"
          << xml_escape(title) << "</text></g>\n";
    }
    Svg_Colours colours(canvas);
    int open_clip = -1; /* the clip box of the last figure, its id once looked up */
    std::array<int, 4> open_box{};
    const Figure *stroked = nullptr; /* the last line whose stroke was written out */
    Hux_Svg_Out stroke;
    /* What closes a lone line's element: its colour and stroke, made again
    ** only when they change. */
    std::map<const std::string *, std::string> close_lines; /* by colour, for the stroke */
    const std::string *close_line = nullptr, *closed_colour = nullptr;
    for (size_t k = 0; k < order.size(); k++) {
        const Figure &f = *order[k];
        const Svg_Kind kind = kinds[k];
        if (f.clipped) {
            const std::array<int, 4> box{f.clip.x1, f.clip.y1, f.clip.x2, f.clip.y2};
            // Neighbouring figures often share a clip box, so the lookup is made only when the box
            // changes. The box is sure to be in the map, which was filled from these same figures.
            if (open_clip < 0 || box != open_box) open_clip = clips[box], open_box = box;
            o << "<g clip-path=\"url(#clip" << open_clip << ")\">";
        }
        // Filled kinds are told by the start of their name. A path is drawn as a stroke whatever
        // its name.
        bool filled = kind != Svg_Kind::Path && f.kind.rfind("fill_", 0) == 0;
        const std::string &c = colours.of(f, filled, k >= figures.size());
        auto x = [&](int i) { return f.points[i].x; };
        auto y = [&](int i) { return f.points[i].y; };
        auto paint = [&] {
            if (filled) o << "fill=\"" << c << "\"";
            else o << "fill=\"none\" stroke=\"" << c << "\"";
        };
        switch (kind) {
        case Svg_Kind::Path: {
            // The stroke attributes are rebuilt only when one of these four values differs from
            // the last line written. The colour is not part of them and is added separately.
            if (!stroked || stroked->width != f.width || stroked->selected != f.selected ||
                stroked->pattern != f.pattern || stroked->style != f.style) {
                stroke.text.clear();
                stroke << " stroke-width=\"" << f.width * (f.selected ? 2 : 1) << "\"";
                if (f.pattern) stroke << " stroke-dasharray=\"" << hux_dash_array(f.pattern) << "\"";
                else if (f.style) stroke << " stroke-dasharray=\"4 2\"";
                stroked = &f;
                // The cached endings contain the stroke text, so they are out of date as soon as
                // it changes. Forgetting the last colour as well forces a new lookup.
                close_lines.clear();
                closed_colour = nullptr;
            }
            /* The lines after it of the same stroke and clip join it. */
            size_t last = k;
            if (joinable(f, kind))
                while (last + 1 < order.size() && same_stroke(f, *order[last + 1]) &&
                       joinable(*order[last + 1], kinds[last + 1]))
                    last++;
            if (last > k) {
                joined_lines(o, &order[k], &order[last], c, stroke.text);
                // The lines up to here are written, and the loop's own step then moves on to the
                // figure after them.
                k = last;
            } else if (!hux_svg_loop(o, f, c, stroke.text)) {
                o << "<polyline points=\"";
                for (size_t i = 0; i < f.points.size(); i++) {
                    if (i) o << ' ';
                    point_pair(o, f.points[i]);
                }
                // Comparing addresses is enough, since the colour table hands out the same string
                // for the same colour key each time.
                if (closed_colour != &c) {
                    auto [it, made] = close_lines.try_emplace(&c);
                    if (made) it->second = "\" fill=\"none\" stroke=\"" + c + "\"" + stroke.text + "/>\n";
                    close_line = &it->second;
                    closed_colour = &c;
                }
                o << *close_line;
                hux_svg_arrows(o, f, figures, c);
            }
            break;
        }
        case Svg_Kind::Rect:
            // The first two points are the top-left and bottom-right corners: 10,20 and 40,60 give
            // a rectangle 30 wide and 40 high.
            o << "<rect x=\"" << x(0) << "\" y=\"" << y(0) << "\" width=\"" << x(1) - x(0)
              << "\" height=\"" << y(1) - y(0) << "\" ";
            paint();
            o << "/>\n";
            break;
        case Svg_Kind::Ellipse:
            // Dividing by 2.0 keeps the halves, so a box from 0 to 5 has its centre and radius at
            // 2.5.
            o << "<ellipse cx=\"" << (x(0) + x(1)) / 2.0 << "\" cy=\"" << (y(0) + y(1)) / 2.0
              << "\" rx=\"" << (x(1) - x(0)) / 2.0 << "\" ry=\"" << (y(1) - y(0)) / 2.0 << "\" ";
            paint();
            o << "/>\n";
            break;
        case Svg_Kind::Circle:
            o << "<circle cx=\"" << x(0) << "\" cy=\"" << y(0) << "\" r=\"" << f.radius << "\" ";
            paint();
            o << "/>\n";
            break;
        case Svg_Kind::Polygon:
            o << "<polygon points=\"";
            for (size_t i = 0; i < f.points.size(); i++) {
                if (i) o << ' ';
                point_pair(o, f.points[i]);
            }
            o << "\" ";
            paint();
            o << "/>\n";
            break;
        case Svg_Kind::Text: {
            // For a text, the figure's style chooses the alignment; a value outside 0 to 2 falls
            // back to the start.
            static const char *anchor[] = {"start", "middle", "end"};
            o << "<text x=\"" << x(0) << "\" y=\"" << y(0) << "\" fill=\"" << c
              << "\" text-anchor=\"" << anchor[f.style >= 0 && f.style <= 2 ? f.style : 0] << "\"";
            if (f.font >= 0) {
                /* A dialog's text: centred on its point, in a monospace face
                ** whose advance is the font's cell width. */
                HuxT_Area cell;
                Hux_Char_Area(f.font, &cell, nullptr);
                o << " dominant-baseline=\"central\" font-family=\"monospace\" font-size=\""
                  << cell.width / 0.6 << "\"";
            }
            // The sign is turned because SVG rotates clockwise on its downward y axis. An angle of
            // 90 becomes -90 about the text's own point, and the text then reads upwards.
            if (f.angle) o << " transform=\"rotate(" << -f.angle << " " << x(0) << " " << y(0) << ")\"";
            o << ">" << xml_escape(f.text) << "</text>\n";
            break;
        }
        case Svg_Kind::Icon: hux_svg_icon(o, f); break;
        case Svg_Kind::Other: break;
        }
        // Closes the group opened before the switch, also for a kind that drew nothing, so that
        // the elements stay balanced.
        if (f.clipped) o << "</g>\n";
    }
    o << "</svg>\n";
    // The text is a member of a local object, which the language does not move on return by
    // itself; without the explicit move the whole picture would be copied.
    return std::move(o.text);
}

// The toolkit's way into the driver: the menu is answered or dismissed before this returns. A null
// menu is ignored.
void Hux_Dbox_Menu_Modal_Run(HuxT_Dbox *menu) {
    if (menu) hux::driver::menu_modal_run(menu);
}
