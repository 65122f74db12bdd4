/*
** The driver of the headless GUI toolkit: acts as the user would (presses,
** drags, paths, dialog controls, table cells, menus, answers to questions)
** and reads back what the user saw (message boxes, error prints, questions,
** the progress bar, open dialogs, display lists).  Tests and the host share
** it; it is implemented in the hux library.
**
** Questions (confirmations, prompts, file choices) never block: opening one
** records it as pending.  Every driver action settles pending questions
** when the action's callbacks have returned (settle() does it explicitly):
** each takes the next queued answer of its kind, or, when none is queued,
** the default, cancel, and is recorded as unanswered.  Queue answers before
** the action that asks.
**
** All of this header is ours: the outside toolkit has no driver, so its
** names carry no "ours" tag one by one (docs/architecture.md, "Stand-ins").
*/
#ifndef HUX_DRIVER_H
#define HUX_DRIVER_H

#include <functional>
#include <string>
#include <vector>

#include "hux.h"

namespace hux::driver {

/* How many of the latest records of each kind the toolkit keeps (messages,
** questions, progress bars, log lines, trace lines): a long run stays
** bounded; dropped() counts the older ones let go. */
constexpr size_t kKept = 10000;

/* ------------------------------------------------------------------------
** Reset: destroys every dialog (running destroy procedures), pops every
** interaction state, ends inputs, clears display lists and every record,
** queue, counter and error print; windows other than 0 are closed.
*/
void reset();

/* ------------------------------------------------------------------------
** The canvas (of the current window).  mods are QELC_STATE_ bits.  Each
** action sets Hux_Point and QelS_Event before the callback runs.
*/
/* Left press: goes to the running input's active area (its left procedure)
** when there is one, else to the window's left-press procedure. */
void press(int x, int y, int mods = 0);
/* Left release: a grabber's release procedure, the end of a running area
** input (its far corner here), or the window's release procedure. */
void release(int x, int y, int mods = 0);
void click(int x, int y, int mods = 0); /* press, release */
/* Drops a pending double-click cancellation and calls the window's
** double-click procedure. */
void double_click(int x, int y, int mods = 0);
/* Tells that no double click follows: runs the cancellation handler set by
** Hux_Evnet_Dbl_Canceled_Handler_Set (once). */
void no_double_click();
void middle_click(int x, int y, int mods = 0);
/* Right press: the running input's right procedure, else the window's. */
void right_click(int x, int y, int mods = 0);
/* The pointer moves to the point and rests there: the window's work-area
** mouse procedure (Hux_Work_Mouse), then its tooltip procedure. */
void hover(int x, int y);
/* Drag by an offset from the last press: with a grabber installed its drag
** procedure runs (the pointer moved by the offset); then a running outline
** input (Hux_Locate_Plist...) completes with the offset, or a running area
** input ends at the press point plus the offset, or a running resize
** (Hux_Resize_Area) ends with its edges moved by the offset.  false when
** nothing took the drag. */
bool drag(int dx, int dy, int mods = 0);
/* Press at (x1, y1), release at (x2, y2). */
void drag_area(int x1, int y1, int x2, int y2, int mods = 0);
/* Path input: one click (validators decide), an ending click (event code
** 4, a double click), or abandoning the path (abort runs). */
void path_click(int x, int y, int mods = 0);
void path_complete(int x, int y, int mods = 0);
void path_abort();
/* The running input: "locate", "rect", "area", "path", "plist", "resize" or "". */
std::string input_kind();
/* Points of the path being drawn. */
std::vector<HuxT_Point> path_points();

/* ------------------------------------------------------------------------
** Dialogs.  A dialog is addressed by pointer or by title (the latest open
** dialog with that title).  Control actions return false when the dialog
** or control is missing, of the wrong kind or disabled (a disabled dialog,
** Hux_Dbox_Enable_Set, takes no action at all).
*/
std::vector<HuxT_Dbox *> dialogs();          /* open, in creation order */
HuxT_Dbox *dialog(const std::string &title); /* null when none */
HuxT_Control *control(HuxT_Dbox *dbox, const std::string &name);
/* Sets an edit field's text (then runs its action procedure, if any). */
bool set_field(HuxT_Dbox *dbox, const std::string &ctl, const std::string &text);
/* Moves the keyboard focus to a control of the dialog, as a click or a tab
** into it would: the edit field that held the focus, when it is another
** control of an open dialog, runs its focus-change procedure (its action)
** once the focus has left it.  false when the dialog or control is missing
** or disabled. */
bool focus_control(HuxT_Dbox *dbox, const std::string &ctl);
/* Sets a check box (then runs its action procedure). */
bool set_check(HuxT_Dbox *dbox, const std::string &ctl, bool on);
/* Presses a button or an icon (an icon toggles first). */
bool press_button(HuxT_Dbox *dbox, const std::string &ctl);
/* Clicks an icon of an icon palette, found by its label (and its icon name
** when one is given: icons of one model may share a label): the left click
** runs its procedure 0, the right click its procedure 2. */
bool click_icon(HuxT_Dbox *dbox, const std::string &label, const std::string &icon_name = "",
                bool right = false);
/* The same for an icon found by its control name (icons may share a label). */
bool click_icon_named(HuxT_Dbox *dbox, const std::string &ctl, bool right = false);
/* A press of the mouse button into the dialog itself, beside its controls:
** its event procedure 1 with a press (type 1) of the button.  false when
** the dialog is not open, disabled or has no such procedure. */
bool click_dialog(HuxT_Dbox *dbox, int button = 0);
/* Chooses a pop-up entry by index or text (then runs its action); a text
** matches an entry as written or without the entry's trailing blanks. */
bool choose_popup(HuxT_Dbox *dbox, const std::string &ctl, int index);
bool choose_popup(HuxT_Dbox *dbox, const std::string &ctl, const std::string &text);
/* Table cells.  click_cell runs the action procedure only.  type_cell
** clicks and types, leaving the edit open (Hux_Ctl_Table_Cell_Edit_Close
** ends it).  edit_cell clicks, types and ends the edit: 1 stored, 0 refused
** by convert (nothing stored; the edit stays open), -1 when no edit opened
** (read-only cell, missing table). */
/* clicks 2 is a double click: the action procedure runs once, for the
** click ending it (Hux_Ctl_Table_Event_Get counts 2). */
bool click_cell(HuxT_Dbox *dbox, const std::string &tbl, int row, int col, int clicks = 1);
/* A click on the title of a column: the action procedure with row -1 (the
** selection stays as it was). */
bool click_header(HuxT_Dbox *dbox, const std::string &tbl, int col);
int type_cell(HuxT_Dbox *dbox, const std::string &tbl, int row, int col, const std::string &text);
int edit_cell(HuxT_Dbox *dbox, const std::string &tbl, int row, int col, const std::string &text);
/* Tree controls.  A node is addressed by the texts from the root down,
** joined by "/", the root's own text first ("top/Node Statistics/g"); a
** '/' inside a text is written "\/".
** click_tree_node runs the node's left (or right) click procedure;
** double_click_tree_node selects the node as a left click does and runs
** its double-click procedure.
** tree_text draws the tree one node a line, indented two spaces a level:
** the text, its open icon's name in brackets and, on a branch, "-" when
** it shows expanded and "+" when collapsed. */
/* A path's names: split at each '/', where "\/" stands for a '/' inside a
** name ("top/Node Statistics/throughput (bits\/sec)"). */
std::vector<std::string> tree_path_names(const std::string &path);
HuxT_Tree_Node *tree_node(HuxT_Dbox *dbox, const std::string &tree, const std::string &path);
bool click_tree_node(HuxT_Dbox *dbox, const std::string &tree, const std::string &path,
                     bool right = false);
bool double_click_tree_node(HuxT_Dbox *dbox, const std::string &tree, const std::string &path);
std::string tree_text(HuxT_Dbox *dbox, const std::string &tree);
/* Types over the text of the open cell edit (left open): false when no
** edit is open. */
bool retype_cell(HuxT_Dbox *dbox, const std::string &tbl, const std::string &text);
/* The cell's text as the display procedure gives it (row -1: titles). */
std::string cell_text(HuxT_Dbox *dbox, const std::string &tbl, int row, int col);
/* The open cell menu (Hux_Ctl_Table_Cell_Menu_Edit): choose by text. */
int choose_cell_menu(HuxT_Dbox *dbox, const std::string &tbl, const std::string &text);
/* The entries of the table's open cell menu, in order (none open: empty). */
/* ours */
std::vector<std::string> cell_menu_entries(HuxT_Dbox *dbox, const std::string &tbl);
/* Text pads: the lines a pad shows, typed over by set_pad_lines; a pad on
** a file (Hux_Pad_Dbox_File_Open_Generic) is saved or closed as the user
** does: its save or close procedure runs, then the pad is destroyed.
** false when the pad is gone or has no such procedure. */
std::vector<std::string> pad_lines(HuxT_Dbox *pad);
/* What a print of the pad would hand the printer (Hux_Pad_Dbox_Print_Args_Set). */
std::vector<std::string> pad_print_args(HuxT_Dbox *pad);
bool set_pad_lines(HuxT_Dbox *pad, const std::vector<std::string> &lines);
bool pad_save(HuxT_Dbox *pad);
bool pad_close(HuxT_Dbox *pad);
/* Title-addressed forms. */
bool set_field(const std::string &title, const std::string &ctl, const std::string &text);
bool set_check(const std::string &title, const std::string &ctl, bool on);
bool press_button(const std::string &title, const std::string &ctl);
bool choose_popup(const std::string &title, const std::string &ctl, const std::string &text);
int edit_cell(const std::string &title, const std::string &tbl, int row, int col,
              const std::string &text);

/* Menus: the latest open menu (Hux_Menu_Open, Hux_Dbox_Mmenu_Open, pop-up
** list dialogs).  Choosing runs its procedure; false when no menu is open
** or the entry is unknown.  close_menu closes it without a choice. */
bool choose_menu(int index);
bool choose_menu(const std::string &text);
bool close_menu();
std::vector<std::string> menu_entries(); /* of the latest open menu */
/* Menus of entries (Hux_Dbox_Mmenu_Open_Core): the entry reached through
** the submenus named by the texts, the last one chosen; false when an
** entry is missing, greyed or opens a submenu.  A menu of entries closed
** without a choice runs its default procedure with index -1 and no entry. */
bool choose_menu_path(const std::vector<std::string> &texts);
/* The entries of the latest menu, or of the submenu the texts lead to,
** with their states: "[x] " checked, "[ ] " unchecked, "(grey) " greyed
** before the text, " >" after an entry with a submenu, "---" a
** separator; empty when there is no such menu. */
std::vector<std::string> menu_entries_at(const std::vector<std::string> &texts);
/* The same for the latest open menu of that title, when several menus
** stay up at once. */
bool choose_menu_in(const std::string &title, const std::string &text);
std::vector<std::string> menu_entries_in(const std::string &title);
/* The menu bar of the current window: its header titles in order; the
** header of a title (null when none); opening a header (its header
** procedure runs) with its items' names after ("-" for a separator); and
** choosing an item by name in a header, as the user would after opening
** it (the header procedure runs first, then the item's).  false when the
** header or the item is not there; occurrence picks among items of one
** name (the first is 1). */
std::vector<std::string> menubar_headers();
HuxT_Mb_Header *menubar_header(const std::string &title);
bool menubar_open(const std::string &title, std::vector<std::string> *items = nullptr);
bool menubar_choose(const std::string &title, const std::string &item, int occurrence = 1);
/* The same for the item at a position (from 0, separators counted). */
bool menubar_choose_at(const std::string &title, int position);
/* The open colour palette: picks the colour and runs its procedure. */
bool choose_color(int color);

/* A text picture of a dialog: title, then one line per control:
** "<kind> <name>: <data>" (kind button, label, checkbox, field, area, icon,
** popup, table, frame; a table shows its title row and rows, a pop-up its
** chosen entry, then all its entries in brackets, "[a | b]").  Entries
** are shown without their trailing blanks, and no line ends with a blank. */
std::string describe(HuxT_Dbox *dbox);
/* The mouse button texts of the dialog (Hux_Dbox_Set_Strings): left,
** middle, right; three empty texts when never set or the dialog is gone. */
std::vector<std::string> mouse_strings(HuxT_Dbox *dbox);
/* The controls of a dialog, in the order it made them: their kind as
** describe names it, name, whether enabled, and a pop-up's entries (as
** describe shows them).  Empty for a dialog that is not open. */
struct Control_Info {
    std::string kind;
    std::string name;
    bool enabled;
    std::vector<std::string> entries;
};
std::vector<Control_Info> controls(HuxT_Dbox *dbox);
/* Whether an open dialog takes actions (Hux_Dbox_Enable_Set). */
bool dialog_enabled(HuxT_Dbox *dbox);
/* A press of the button (0 left, 1 middle, 2 right) inside the dialog at
** (x, y) from its top-left corner: click_dialog with Hux_Point and the
** event's point at that point. */
bool press_dialog_at(HuxT_Dbox *dbox, int x, int y, int button = 0);
/* A drag inside the dialog with the button: the press at (x1, y1) as
** press_dialog_at makes it, the pointer moved (action 0) in four even
** steps to (x2, y2), and the release there (action 2, type 0); false when
** the dialog is not usable or takes no press. */
bool drag_dialog(HuxT_Dbox *dbox, int x1, int y1, int x2, int y2, int button = 0);
/* The dialog's other actions as the user makes them, each false when the
** dialog is not usable: the pointer rests at (x, y) of the dialog (its
** tooltip action 12, with Hux_Point at that point of the tool and the
** event's point in the dialog's coordinates; the tooltip it shows is
** tooltip_lines); a key (action 3 with the code; zoom_handled is cleared
** first); the dialog resized to width x height or moved to the top-left
** corner (x, y) (then action 7 or 9, when it has one); closed by the user
** (action 10, or the dialog destroyed when it has none). */
bool hover_dialog(HuxT_Dbox *dbox, int x, int y);
bool key_dialog(HuxT_Dbox *dbox, int code);
bool resize_dialog(HuxT_Dbox *dbox, int width, int height);
bool move_dialog(HuxT_Dbox *dbox, int x, int y);
bool close_dialog(HuxT_Dbox *dbox);
/* Pick lists (Hux_Pvase_Open_State): the names offered, the list being
** built (at first the lines of the list edited), building it (each name
** must be offered or in the list edited: false otherwise, nothing
** changes), and accepting or cancelling (the pick list then goes).
** false for a dialog that is no open pick list. */
std::vector<std::string> pick_choices(HuxT_Dbox *pick);
std::vector<std::string> pick_list(HuxT_Dbox *pick);
bool pick_set(HuxT_Dbox *pick, const std::vector<std::string> &names);
bool pick_accept(HuxT_Dbox *pick);
bool pick_cancel(HuxT_Dbox *pick);
/* The character cell a toolkit font answers (Hux_Char_Area) from now
** until reset. */
void set_font_cell(int font, int width, int height);
/* Gives the dialog the focus as a click into it would (it is shown and
** activated); null takes the focus from every dialog, as a click on the
** canvas would.  false when the dialog is not open. */
bool focus(HuxT_Dbox *dbox);

/* Editing pads of Hux_Pad_Dbox_Open_Simple (pad_save and pad_close above
** press their accept and cancel): scrolling and moving the pad (false
** when dbox is no open pad).  set_pad_limit(w, h): pads wider than w or
** taller than h cannot be shown (0, 0: any size; reset clears it). */
bool scroll_pad(HuxT_Dbox *dbox, int top_line);
bool move_pad(HuxT_Dbox *dbox, HuxT_Bbox box);
void set_pad_limit(int width, int height);

/* ------------------------------------------------------------------------
** Questions
*/
void answer_confirm(bool yes);
void answer_prompt(const std::string &text);
/* The texts for the next prompt of several fields, one a field in order. */
void answer_prompt(const std::vector<std::string> &fields);
void cancel_prompt();
void answer_file(const std::string &name);
void cancel_file();
/* The entry the next modal menu (Hux_Dbox_Menu_Modal_Run) chooses by its
** text; a modal menu with no answer queued, or one naming no entry of it,
** closes without a choice (recorded as question kind "menu"). */
void answer_menu(const std::string &text);
/* Answers every pending question (see the top of this file). */
void settle();

struct Question {
    std::string kind;     /* "confirm", "prompt", "file", "tfile_read",
                           "tfile_write", "menu" (text: its entries) */
    std::string text;     /* the question, prompt or title */
    bool answered;        /* false: default cancel taken */
    bool accepted;        /* yes / a text or a name was given */
    std::string answer;   /* typed text or chosen name */
    std::string proposed; /* prompt: the text its field showed ("" none) */
};
std::vector<Question> questions();
int queued_answers(); /* answers not yet used */
/* Those of one kind: "confirm", "prompt", "file" (file choices, cancels
** included) or "menu". */
int queued_answers(const std::string &kind);
/* Questions asked and not yet answered (a modal menu is never pending). */
int pending_questions();
/* The answers the editors refused since the last reset or forget_seen,
** oldest first, as "prompt: <prompt> -> <text>" (a prompt whose procedure
** answered 0: it asks again) or "file: <title> -> <name>" (a name the file
** choice's validation refused: it asks again). */
std::vector<std::string> refusals();

/* ------------------------------------------------------------------------
** What the user saw
*/
/* Message boxes, oldest first, each the lines shown. */
std::vector<std::vector<std::string>> messages();
/* One message as "line one | line two". */
std::string message_text(const std::vector<std::string> &lines);
/* Error prints (from the OS layer), as "text1 | text2 | text3". */
std::vector<std::string> errors();
/* The same with the severity and the program (package) each print named. */
struct Error_Print {
    int severity;
    std::string program;
    std::string text; /* "text1 | text2 | text3" */
};
std::vector<Error_Print> error_prints();
/* Everything, in order, one line each: "message: a | b", "error: <program>
** (severity <n>): text1 | text2", "bell: <count>", "confirm: <q> ->
** yes|no|unanswered", "prompt: <p> [<proposed>] -> <text>|cancel|
** unanswered", "file: <title> -> <name>|cancel|unanswered", "progress:
** <title> (<total>)", "tooltip: a | b". */
std::vector<std::string> log();
/* Called with each log line as it happens (null clears). */
void set_event_hook(std::function<void(const std::string &line)> hook);
/* The records let go since the last reset or forget_seen (see kKept). */
struct Dropped {
    long long messages, questions, progress_bars, log_lines, errors;
};
Dropped dropped();
/* Forgets what the user saw: messages, questions, progress bars, the log,
** the trace, the refusals and the error prints.  Dialogs, windows, queued answers and
** pending questions stay.  A reader that has shown the log lines as they
** happened (the host) calls it so that it keeps nothing it has shown. */
void forget_seen();

struct Progress {
    std::string title;
    int total;
    std::vector<int> advances;
    bool ended;
};
std::vector<Progress> progress_bars(); /* every bar started, oldest first */

/* The busy indicator's texts (Hux_Indicator_Release): how many were shown
** since the last indicator_clear, and the latest ones (at most 64, oldest
** first). */
struct Indicator {
    long long count;
    std::vector<std::string> latest;
};
Indicator indicator();
void indicator_clear();

/* The display list of a window (-1: the current one).  kind is "box",
** "fill_box", "ellipse", "fill_ellipse", "circle", "fill_circle", "path",
** "text", "icon" or "mark" (a selection mark, drawn as a box);
** coordinates are canvas pixels after the origin. */
struct Figure {
    std::string kind;
    int color;
    std::vector<HuxT_Point> points; /* box, mark: two corners; ellipse: its box's
                                       corners; circle: centre; path: all;
                                       text and icon: anchor / centre */
    int radius;                     /* circles */
    std::string text;               /* text, or the icon's name */
    int style;                      /* path line style, text justification */
    int head_arrow;
    int tail_arrow;
    int selected;
    double width;
    bool clipped = false; /* drawn under a clip rectangle: */
    HuxT_Bbox clip{};     /* shown cut to this box */
    unsigned pattern = 0; /* dialog lines: the 32-bit dash mask (0 as style says) */
    int angle = 0;        /* dialog texts: degrees counterclockwise */
    int font = -1;        /* dialog texts: the toolkit font (-1 none given) */
};
std::vector<Figure> display_list(int window = -1);
/* The display list as an SVG picture (deterministic text): the visible
** part of the canvas, or with fit set the part that holds every figure
** drawn, with a margin.  "" for a window that is not open. */
std::string svg(int window = -1, bool fit = false);
/* One figure as text, e.g. "box 10,10 50,40 color 0". */
std::string figure_text(const Figure &figure);
/* What a dialog's draw procedure drew at its last refresh (window
** coordinates, the device procedures' figures included), and that as an
** SVG picture of the dialog's size with its visible controls drawn over it.
** Kinds besides those above: "polygon", "fill_polygon"; a text drawn
** rotated has its angle. */
std::vector<Figure> dialog_figures(HuxT_Dbox *dbox);
size_t dialog_figure_count(HuxT_Dbox *dbox); /* without copying them */
std::string dialog_svg(HuxT_Dbox *dbox);
/* Pictures taken with Hux_Dbox_Bitmap_Capture, oldest first. */
struct Capture {
    std::string path;
    int kind;
    bool written; /* false when the file could not be written */
};
std::vector<Capture> captures();

/* Scroll bars: those alive, in creation order, and operating one as the
** user would: part 0 drags the thumb to top, parts 1 to 4 step (the bar's
** procedure then runs with the bar).  false for a bar not alive. */
std::vector<HuxT_Sbar *> scroll_bars();
bool scroll(HuxT_Sbar *sbar, int part, int top = 0);

/* Counters and recorded settings. */
struct Counters {
    int resets;          /* Hux_Reset */
    int restore_buttons; /* Hux_Restore_Button */
    int gfx_flushes;     /* Hux_Force_Gfx */
    int sensarea_hides;  /* one per box hidden (lists count each box) */
    int sensarea_shows;
    HuxT_Bbox sensarea_box; /* the last single box hidden (what a redraw covers) */
    int refreshes;          /* dialog and control refreshes */
    int cursor_kind;        /* last Hux_Set_Cursor */
    int cursor_shape;
    int page_prints;     /* hux_sysop_page_prints */
    int depress_buttons; /* Hux_Depress_Button */
    int envdb_syncs;     /* Hux_Admin_Envdb_Sync */
    int other_drawings;  /* hux_menu_area_other_drawing_took_place */
    HuxT_Bbox other_drawing_box; /* its last rectangle */
    int srcdesc_invalidations;   /* Hux_Sensarea_Srcdesc_Valid_Set with 0 */
    int move_suppresses;         /* Hux_Sensarea_Init_Move_Suppress */
};
Counters counters();
/* How often the control was refreshed (Hux_Ctl_Refresh and what calls it). */
int control_refreshes(HuxT_Control *control);
std::vector<std::string> tooltip_lines(); /* the visible tooltip, or none */
void hide_tooltip();
std::vector<std::string> aci_trace();

} /* namespace hux::driver */

#endif /* HUX_DRIVER_H */
