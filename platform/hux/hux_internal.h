/*
** Inner records of the headless GUI toolkit, shared by its source files and
** never seen by clients: windows with their display lists, dialogs and
** controls, the running canvas input, questions and every recording the
** driver reads back.
*/
#ifndef HUX_INTERNAL_H
#define HUX_INTERNAL_H

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "hux.h"
#include "hux_driver.h"

/* ------------------------------------------------------------------------
** Dialogs and controls
*/
enum Hux_Dbox_Kind {
    HUX_DBOX_DIALOG,
    HUX_DBOX_MENU,
    HUX_DBOX_LIST,
    HUX_DBOX_PAD,
    HUX_DBOX_QUESTION
};

struct HuxT_Control {
    int kind = 0;
    std::string name;
    HuxT_Bbox rect{};
    int style = 0;
    HuxT_Dbox *owner = nullptr;
    std::string label;                  /* button, check box, label text */
    std::string text;                   /* edit field */
    std::vector<std::string> lines;     /* edit area, frame lines */
    KelT_Textlist *lines_out = nullptr; /* edit area data handed out */
    int state = 0;                      /* check box, icon; pop-up index */
    std::string icon_name;
    std::vector<std::string> items; /* pop-up items */
    HuxT_Ctl_Proc action = nullptr;
    bool enabled = true;
    bool visible = true;    /* Hux_Ctl_Visible_Set */
    bool owner_draws = false; /* its dialog's draw procedure pictures it */
    std::string strings[4]; /* help, tooltip, two more */
    void *client = nullptr; /* data of other kinds */
    int refreshes = 0;
    int range_from = 0, range_to = 0;
    /* tables */
    int rows = 0, cols = 0;
    std::vector<int> widths;
    HuxT_Table_Cell_Proc t_action = nullptr;
    HuxT_Table_Display_Proc t_display = nullptr;
    HuxT_Table_Convert_Proc t_convert = nullptr;
    HuxT_Table_Store_Proc t_store = nullptr;
    HuxT_Table_Cell_Proc t_tab = nullptr;
    int sel_row = -1, sel_col = -1;
    int top_row = 0, vis_rows = 0;
    bool edit_open = false;
    int edit_row = -1, edit_col = -1;
    std::string edit_text;
    bool read_only_click = false;       /* set during an action procedure */
    int click_count = 1;                /* of the click being handled */
    std::vector<std::string> cell_menu; /* open cell menu entries */
    /* frames */
    std::string title;
    std::vector<std::string> labels;
    /* icons of an icon palette: the label under the icon, the icon's
    ** right-click procedure (its procedure 2); data is the client state */
    bool palette_icon = false;
    HuxT_Ctl_Proc right_action = nullptr;
    HuxT_Ctl_Proc more_actions[2] = {}; /* icon procedures 1 and 3 */
    HuxT_Tree_Node *tree_root = nullptr; /* tree controls: owned */
    HuxT_Tree_Node *tree_selected = nullptr; /* the node last left-clicked */
};

/* An entry of a menu of entries; separators have no text. */
struct HuxT_Menu_Item {
    std::string text;
    bool separator = false;
    int state = 0;
    HuxT_Menu_Proc proc = nullptr;
    bool has_sub = false;
    std::vector<HuxT_Menu_Item *> sub; /* owned */
};

struct HuxT_Dbox {
    int kind = HUX_DBOX_DIALOG;
    long serial = 0; /* tells a new dialog from a freed one at the same address */
    int window = 0;  /* the window current when it was made: the one it stands in */
    std::string title;
    HuxT_Bbox rect{};
    int style = 0;
    void *state = nullptr;
    std::string help_card;
    std::map<int, HuxT_Dbox_Proc> procs;
    std::vector<HuxT_Control *> controls;
    HuxT_Control *default_ctl = nullptr;
    std::vector<HuxT_Dbox *> dependants;
    HuxT_Dbox *parent = nullptr;
    int client_type = 0;
    bool shown = false;
    bool untitled_shown = false; /* shown before its title was set: said when it is */
    bool active = false;
    bool titlebar = true; /* Hux_Dbox_Titlebar_Set */
    void *palette_state = nullptr;
    HuxT_Sensarea area{};
    /* Dialogs and menus that close when this one goes (sensitive-area
    ** dependencies), and whether a menu closing now runs its close
    ** procedure (dismissed, not chosen from or closed by its client). */
    std::vector<HuxT_Dbox *> closes_with;
    bool menu_close_due = false;
    int refreshes = 0;
    bool destroying = false;
    std::string mouse_strings[3]; /* Hux_Dbox_Set_Strings */
    /* menus and lists */
    std::vector<std::string> entries;
    std::vector<HuxT_Menu_Item *> items; /* menus of entries: owned; entries the texts */
    HuxT_Menu_Proc choose = nullptr;
    HuxT_Proc menu_close = nullptr;
    HuxT_List_Select_Proc list_select = nullptr;
    HuxT_Client_Proc list_close = nullptr;
    void *list_state = nullptr;
    int highlighted = -1;
    int area_index = -1;
    /* pads */
    std::vector<std::string> pad_lines;
    HuxT_Pad_Proc pad_save = nullptr;
    HuxT_Pad_Proc pad_close = nullptr;
    HuxT_Dbox *pad_owner = nullptr;
    HuxT_Pad_State_Proc pad_state_save = nullptr;
    HuxT_Pad_State_Proc pad_state_cancel = nullptr;
    void *pad_state = nullptr;
    int pad_top_line = 0;
    std::vector<std::string> pad_print_args; /* handed to a print of the pad */
    int cursor_line = -1; /* Hux_Pad_Dbox_Cursor_Line_Set; -1 never set */
    HuxT_Pad_File_Proc pad_file_save = nullptr; /* pads on a file */
    HuxT_Pad_File_Proc pad_file_close = nullptr;
    void *pad_file_state = nullptr;
    /* handlers of the commands offered to the focused dialog */
    std::map<int, HuxT_Dbox_Cmd_Proc> cmds;
    /* icon palettes: the icon procedures (0 left, 2 right click), the
    ** destroy procedure handed the palette state, the strip height */
    HuxT_Ctl_Proc icon_procs[4] = {};
    HuxT_Data_Proc palette_destroy = nullptr;
    int strip_height = 0;
    bool enabled = true; /* Hux_Dbox_Enable_Set */
    /* pick lists (Hux_Pvase_Open_State): the list edited in place, the
    ** names offered, the list being built, the owner and its procedures */
    KelT_Textlist *pick_edited = nullptr;
    std::vector<std::string> pick_choices, pick_work;
    HuxT_Dbox *pick_owner = nullptr;
    HuxT_Pvase_Proc pick_destroy = nullptr, pick_accept = nullptr, pick_cancel = nullptr;
    /* the form with a client state (Hux_Pvase_Open_Client): its procedures
    ** and the list of choices it owns */
    void *pick_client = nullptr;
    HuxT_Client_Proc pick_client_destroy = nullptr, pick_client_accept = nullptr,
                     pick_client_cancel = nullptr;
    KelT_Textlist *pick_owned_choices = nullptr;
    /* what its draw procedure drew at its last refresh, in window
    ** coordinates, with the device state the device procedures keep */
    std::vector<hux::driver::Figure> figures;
    struct {
        HuxT_Rect clip{0, 0, 0, 0}; /* window coordinates; width 0: none */
        int color = 0;
        unsigned pattern = 0xFFFFFFFFu;
        int attribute = 0;
        int font = 9; /* of the last text drawn */
    } device;
};

/* ------------------------------------------------------------------------
** Windows and the running input
*/

/* A window's display list: its figures in drawing order, indexed by their
** content, so that an exclusive-or draw finds the figure it takes off
** without scanning the list.  The index is an open-addressing table keyed
** by 32 bits of a hash of the figure's content; it holds the slot of the
** latest figure of each such tag, and each slot the slot of the figure of
** the same tag drawn before it (nearly always none), so a look-up is one
** probe of a flat table of 8-byte entries.  Taking a figure off leaves a hole that a later
** compaction closes, renumbering the slots in the table and the chains
** without hashing any figure again, so every draw costs amortised
** constant time. */
class Hux_Display_List {
public:
    void clear();
    /* Takes off the latest figure equal to f (whose key(f) is k, when the
    ** caller has it): false when there is none. */
    bool remove_latest(const hux::driver::Figure &f, uint64_t k);
    bool remove_latest(const hux::driver::Figure &f) { return remove_latest(f, key(f)); }
    /* Adds f, whose key(f) is k, on top. */
    void append(hux::driver::Figure f, uint64_t k);
    /* Takes off every figure whose points all lie in the box (what a fill
    ** in copy mode paints over). */
    void cover(const HuxT_Bbox &box);
    /* The figures on show, oldest first. */
    std::vector<hux::driver::Figure> figures() const;
    size_t size() const { return slots_.size() - holes_; }

    /* A hash of every field that makes two figures differ; two figures
    ** of one hash are told apart by same(). */
    static uint64_t key(const hux::driver::Figure &f);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        uint32_t tag;  /* the upper half of the figures' key */
        uint32_t slot; /* kNone: the entry is empty */
    };
    static uint32_t tag_of(uint64_t k) { return static_cast<uint32_t>(k >> 32); }
    static bool same(const hux::driver::Figure &a, const hux::driver::Figure &b);
    /* The table position holding tag t, or of the empty entry ending its probe. */
    size_t probe(uint32_t t) const;
    /* Empties table position i, moving later entries of its run back. */
    void erase_at(size_t i);
    void grow();
    /* Takes slot s of tag t off its chain and empties it. */
    void unlink(uint32_t t, uint32_t s);
    void compact();
    std::vector<std::optional<hux::driver::Figure>> slots_;
    std::vector<uint32_t> tags_; /* the tag of each slot's figure */
    std::vector<uint32_t> prev_; /* the earlier slot of the same key, or kNone */
    std::vector<Entry> table_;   /* power-of-two size, at most half full */
    size_t used_ = 0;            /* entries in the table */
    size_t holes_ = 0;           /* taken-off slots not yet compacted */
};

/* Menu bars: a window's bar owns its headers, a header the items it
** holds. */
struct HuxT_Mb_Item {
    std::string name;
    bool separator = false;
    HuxT_Mb_Item_Proc proc = nullptr;
    HuxT_Mb_Header *header = nullptr; /* null while it belongs to none */
};
struct HuxT_Mb_Header {
    std::string title;
    HuxT_Mb_Header_Proc proc = nullptr;
    std::vector<HuxT_Mb_Item *> items;
    ~HuxT_Mb_Header() {
        for (HuxT_Mb_Item *item : items) delete item;
    }
};
struct HuxT_Mb {
    std::vector<std::unique_ptr<HuxT_Mb_Header>> headers;
};

struct Hux_Window {
    int id = 0;
    std::string name;
    void (*procs[HUXC_WIN_PROC_COUNT])(void) = {};
    Hux_Display_List figures;
    int width = 800, height = 600;
    std::string header, filename;
    int saved = 1;
    int tfile_type = 0;
    int grid = 1; /* the snapping grid's spacing: 1, every point */
    double sbar_x = 0, sbar_y = 0;
    HuxT_Rect clip{0, 0, 0, 0}; /* width 0: none */
    std::unique_ptr<HuxT_Mb> bar; /* made on first use */
    /* sensitive-area views: the active one, and each view's kept scroll */
    int active_view = 0;
    std::map<int, std::pair<double, double>> views{{0, {0.0, 0.0}}};
    /* a tool window of the editor manager: its tool's name ("" for a
    ** placeholder), and whether the user minimised it */
    bool tool = false;
    std::string tool_name;
    bool minimized = false;
};

struct Hux_Input {
    std::string kind; /* "" none, locate, rect, area, path, plist, resize */
    std::string prompt;
    HuxT_Proc done = nullptr;
    HuxT_Proc abort = nullptr;
    HuxT_Rect rect{};    /* locate rect: size */
    bool snap = false;   /* locate rect: the point snaps to the window's grid */
    HuxT_Point anchor{}; /* area: start */
    bool cons = false;
    double aspect = 0;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    /* path */
    HuxT_Path_Proc path_done = nullptr;
    HuxT_Path *path = nullptr;
    HuxT_Path_Valid_Proc src = nullptr, dest = nullptr;
    bool started = false;
    HuxT_Path style{}; /* colour, width, styles, arrows */
    unsigned long state_serial = 0; /* the interaction state it started on */
    /* outlines */
    HuxT_Locplist *plist = nullptr;
    HuxT_Displace_Proc plist_done = nullptr;
    HuxT_Sensarea area{};
    /* resize */
    int component = 0;
    HuxT_Bbox box{};
};

struct Hux_Question {
    std::string kind; /* confirm, prompt, file, tfile_read, tfile_write */
    std::string text;
    std::function<void(bool accepted, const std::string &answer)> finish;
    std::string proposed; /* prompt: the text its field shows when it opens */
};

struct Hux_Answer {
    std::string kind; /* confirm, prompt, file */
    bool accepted;
    std::string text;
};

struct Hux_Plist_Item {
    int kind; /* 0 box, 1 path, 2 icon */
    HuxT_Bbox box;
    std::vector<HuxT_Point> points;
    int color;
    int mask;
};
struct HuxT_Locplist {
    std::vector<Hux_Plist_Item> items;
};

/* The latest records of one kind, oldest first: at most hux::driver::kKept of
** them, so that a long run (a fuzz target, a long script) stays bounded; the
** ones let go are counted. */
template <typename T> class Hux_Recent {
public:
    void push_back(T item) {
        items_.push_back(std::move(item));
        if (items_.size() > hux::driver::kKept) {
            items_.pop_front();
            dropped_++;
        }
    }
    T &back() { return items_.back(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        dropped_ = 0;
    }
    long long dropped() const { return dropped_; }
    std::vector<T> to_vector() const { return {items_.begin(), items_.end()}; }

private:
    std::deque<T> items_;
    long long dropped_ = 0;
};

/* Everything the toolkit keeps, in one place so that a reset is whole. */
struct Hux_Globals {
    std::vector<std::pair<HuxT_Data_Proc, void *>> idle_calls; /* Hux_Idle_Call */
    int pad_max_w = 0, pad_max_h = 0; /* the largest pad shown; 0 no limit */
    std::map<int, HuxT_Area> font_cells; /* set_font_cell: cells of fonts */
    std::map<int, std::unique_ptr<Hux_Window>> windows;
    int current_window = 0;
    int next_window = 1;
    std::vector<HuxT_State *> states;
    std::vector<unsigned long> state_serials; /* one per state, never reused */
    unsigned long next_state_serial = 0;
    Hux_Input input;
    struct {
        bool installed = false;
        HuxT_Bbox box{};
        HuxT_Data_Proc motion = nullptr, drag = nullptr, release = nullptr;
        void *drag_data = nullptr, *release_data = nullptr;
    } grabber;
    HuxT_Proc dbl_canceled = nullptr;
    HuxT_Point last_press{};
    std::vector<HuxT_Dbox *> dialogs; /* alive, creation order */
    int client_types = 0;
    std::vector<std::string> menu_building;
    std::vector<HuxT_Dbox *> menus_by_index;
    std::deque<Hux_Question> pending;
    std::deque<Hux_Answer> answers;
    Hux_Recent<hux::driver::Question> questions;
    Hux_Recent<std::string> refusals; /* answers the editors refused */
    Hux_Recent<std::vector<std::string>> messages;
    Hux_Recent<std::string> log;
    std::function<void(const std::string &)> hook;
    Hux_Recent<hux::driver::Progress> progress;
    bool progress_open = false;
    hux::driver::Counters counters{};
    std::vector<std::string> tooltip;
    bool tooltip_visible = false;
    int zoom_handled = 0; /* Hux_Dbox_Zoom_Handled_Set */
    bool resetting = false; /* dialogs go at a reset: no close procedures */
    Hux_Recent<std::string> aci;
    int create_mode = 0, help_mode = 0;
    int next_view = 1; /* sensitive-area views, numbered for every window */
    int is_hc = 0;
    std::vector<HuxT_Dbox *> hc_drawn; /* dialogs redrawn during a hard copy */
    HuxT_Proc toolop_new = nullptr, toolop_open = nullptr;
    struct {
        bool open = false;
        HuxT_Proc done = nullptr, cancel = nullptr;
        std::string title;
    } pal;
    Hux_Recent<hux::driver::Capture> captures; /* Hux_Dbox_Bitmap_Capture */
    HuxT_Dbox *device_window = nullptr; /* selected by the device's window_select */
    std::vector<HuxT_Dbox *> drawing; /* dialogs whose draw procedure runs, innermost last */
    std::vector<std::pair<std::string, std::string>> ruv_keys; /* type, key */
    std::vector<std::string> ruv_actions;
    std::vector<std::pair<std::string, HuxT_Ruv_Action_Proc>> ruv_procs; /* action, its tool */
    bool ruv_init_done = false; /* the external-tool interface's initialisation phase closed */
};

Hux_Globals &hux_g();
Hux_Window &hux_win();                 /* the current window */
Hux_Window *hux_win_find(int id);      /* -1: current */
void hux_log(const std::string &line); /* records and calls the hook */
std::string hux_str(const char *s);    /* null-safe */
bool hux_dbox_alive(const HuxT_Dbox *dbox);
/* Alive and still the dialog that had that serial number. */
bool hux_dbox_alive(const HuxT_Dbox *dbox, long serial);
/* Destroys the dialog when it is still the one of that serial number. */
void hux_dbox_destroy_if(HuxT_Dbox *dbox, long serial);
HuxT_Dbox *hux_dbox_new(int kind, const std::string &title);
/* Shows a dialog or pad; one that was hidden logs "dialog opened: <title>". */
void hux_dbox_show(HuxT_Dbox *dbox);
/* A dialog that takes user actions: alive and enabled. */
bool hux_dbox_usable(const HuxT_Dbox *dbox);
void hux_question_ask(const std::string &kind, const std::string &text,
                      std::function<void(bool, const std::string &)> finish,
                      const std::string &proposed = "");
void hux_input_end(); /* ends the running input quietly */
/* The serial of the top interaction state (0: none), and the release of
** the state of that serial when it is still allocated. */
unsigned long hux_state_top_serial();
void hux_state_release(unsigned long serial);
void hux_figure_draw(hux::driver::Figure f, int pixop);
/* A figure of that kind and colour with every other field cleared. */
hux::driver::Figure hux_fig(const char *kind, int color);
/* The toolkit's device table into QelS_Device_Procs (after QelX_Reset). */
void hux_device_install();
/* True while the toolkit's own screen table is the device. */
bool hux_device_is_screen();
/* The text of an SVG picture as it is written: one growing buffer, the
** numbers formatted into it with std::to_chars.  A double is written as a
** stream writes it (six significant digits, "%g"); Svg_Num rounds to two
** decimals first. */
class Hux_Svg_Out {
public:
    Hux_Svg_Out &operator<<(const char *s) {
        text.append(s);
        return *this;
    }
    Hux_Svg_Out &operator<<(const std::string &s) {
        text.append(s);
        return *this;
    }
    Hux_Svg_Out &operator<<(char c) {
        text.push_back(c);
        return *this;
    }
    Hux_Svg_Out &operator<<(int v);
    Hux_Svg_Out &operator<<(unsigned v);
    Hux_Svg_Out &operator<<(long v);
    Hux_Svg_Out &operator<<(short v) { return *this << static_cast<int>(v); }
    Hux_Svg_Out &operator<<(double v);
    std::string text;
};
struct Hux_Svg_Num {
    double v;
};
Hux_Svg_Out &operator<<(Hux_Svg_Out &o, Hux_Svg_Num n);
/* The SVG picture of figures in a view of width x height from (left, top),
** on a white page.  canvas: the figures of a canvas window, whose light
** colours are drawn darker so that they read on the page.  Consecutive
** lines of one stroke under one clip are written as one path. */
std::string hux_svg(const std::vector<hux::driver::Figure> &figures, int width, int height,
                    int left, int top, bool canvas = false);
/* The same for figures in two lists, the second drawn over the first (a
** dialog's drawing and its controls), with the title bar above the view
** when title is not empty: the picture is then that much higher. */
std::string hux_svg(const std::vector<hux::driver::Figure> &figures,
                    const std::vector<hux::driver::Figure> &over, int width, int height, int left,
                    int top, bool canvas, const std::string &title);
/* What the picture adds to the figures (hux_svg.cpp): the colour of a line
** or text, the glyph of an icon (its box and name for an icon without one),
** a path that comes back to its start drawn as a loop (false for any other
** path: nothing written), the arrowheads a path records, and the extent of
** the figures (false when there are none). */
std::string hux_svg_colour(int color, bool on_white);
/* A text with the characters XML gives a meaning to escaped. */
std::string hux_xml_escape(const std::string &text);
void hux_svg_icon(Hux_Svg_Out &o, const hux::driver::Figure &f);
/* Whether the picture has more than a box for the icon of that name: a
** glyph, or the status colour its name carries ("_red", "_yellow",
** "_green" between underscores or at its end). */
bool hux_svg_icon_shown(const std::string &name);
bool hux_svg_loop(Hux_Svg_Out &o, const hux::driver::Figure &f, const std::string &colour,
                  const std::string &stroke);
void hux_svg_arrows(Hux_Svg_Out &o, const hux::driver::Figure &f,
                    const std::vector<hux::driver::Figure> &all, const std::string &colour);
bool hux_svg_extent(const std::vector<hux::driver::Figure> &figures, HuxT_Bbox *extent);
/* The shown windows of the tool area of window (dialogs of the style bit
** 0x100 made in it), oldest first, as figures of the window's picture:
** each at its place, its title bar above its drawing and its controls,
** cut to its rectangle (hux_dbox_draw.cpp). */
void hux_window_dialog_figures(int window, std::vector<hux::driver::Figure> &out);
/* A tree's rows: their height and the margin above the first. */
#define HUXC_TREE_ROW_HEIGHT 16
#define HUXC_TREE_MARGIN 2
/* The nodes a tree control shows, parents first, with their depths and
** the icons they show (the open one while open, else the closed one; null
** for none): the children of a node that opens and closes show only
** while it is open. */
struct Hux_Tree_Row {
    int depth;
    std::string text;
    const HuxT_Icon *icon;
};
std::vector<Hux_Tree_Row> hux_tree_rows(const HuxT_Control *tree);
void hux_figures_reset_all();
void hux_dialogs_reset();
/* The tables (Hux_Table_*) and the report writer forgotten at a reset. */
void hux_tables_reset();
void hux_report_reset();
void hux_text_to_lines(KelT_Textlist *tl, std::vector<std::string> &out);
KelT_Textlist *hux_lines_to_text(const std::vector<std::string> &lines);
void hux_textlist_free(KelT_Textlist *tl);
void hux_textlist_append(KelT_Textlist *tl, const std::string &line);

#endif /* HUX_INTERNAL_H */
