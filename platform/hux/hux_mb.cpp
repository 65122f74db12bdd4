/*
** This is the implementation of the windows' menu bars (headers and their
** items), of the sensitive-area views of a window's canvas, and of the
** generic prompt dialog.
*/
#include "hux_internal.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sstream>

/* ========================================================================
** Menu bars
*/

HuxT_Mb *Hux_Mb_Active_Bar_Get(void) {
    // Each window gets its bar on the first request, so asking is enough to create it. The
    // allocation does not throw: if memory runs out this returns null, which the functions taking
    // a bar answer with 0 or nullptr.
    Hux_Window &w = hux_win();
    if (!w.bar) w.bar.reset(new (std::nothrow) HuxT_Mb);
    return w.bar.get();
}

int Hux_Mb_Bar_Header_Count(HuxT_Mb *bar) { return bar ? (int)bar->headers.size() : 0; }

HuxT_Mb_Header *Hux_Mb_Bar_Header_Position_N(HuxT_Mb *bar, int n) {
    if (!bar || n < 0 || n >= (int)bar->headers.size()) return nullptr;
    return bar->headers[(size_t)n].get();
}

// The bar owns the header and the caller gets a borrowed pointer. Headers are held through their
// own allocations, so adding more of them does not move the ones handed out earlier.
HuxT_Mb_Header *Hux_Mb_Bar_Header_Add(HuxT_Mb *bar, const char *title) {
    if (!bar) return nullptr;
    auto header = std::make_unique<HuxT_Mb_Header>();
    header->title = hux_str(title);
    bar->headers.push_back(std::move(header));
    return bar->headers.back().get();
}

const char *Hux_Mb_Menu_Header_Title_Get(HuxT_Mb_Header *header) {
    return header ? header->title.c_str() : "";
}

void Hux_Mb_Menu_Header_Procedure_Set(HuxT_Mb_Header *header, HuxT_Mb_Header_Proc proc) {
    if (header) header->proc = proc;
}

HuxT_Mb_Header_Proc Hux_Mb_Menu_Header_Procedure_Get(HuxT_Mb_Header *header) {
    return header ? header->proc : nullptr;
}

int Hux_Mb_Menu_Header_Item_Count(HuxT_Mb_Header *header) {
    return header ? (int)header->items.size() : 0;
}

HuxT_Mb_Item *Hux_Mb_Menu_Header_Position_N(HuxT_Mb_Header *header, int n) {
    if (!header || n < 0 || n >= (int)header->items.size()) return nullptr;
    return header->items[(size_t)n];
}

HuxT_Mb_Item *Hux_Mb_Menu_Item_Create(void) { return new (std::nothrow) HuxT_Mb_Item; }

void Hux_Mb_Menu_Item_Name_Set(HuxT_Mb_Item *item, const char *name) {
    if (item) item->name = hux_str(name);
}

const char *Hux_Mb_Menu_Item_Name_Get(HuxT_Mb_Item *item) { return item ? item->name.c_str() : ""; }

void Hux_Mb_Menu_Item_Active_Procedure_Set(HuxT_Mb_Item *item, HuxT_Mb_Item_Proc proc) {
    if (item) item->proc = proc;
}

HuxT_Mb_Item_Proc Hux_Mb_Menu_Item_Active_Procedure_Get(HuxT_Mb_Item *item) {
    return item ? item->proc : nullptr;
}

// An item belongs to one header at a time: one that already has a header is refused and must be
// removed first. A negative position appends. With three items, -1 becomes 3 and goes last, while
// 4 is refused with -1.
int Hux_Mb_Menu_Item_Insert(HuxT_Mb_Header *header, HuxT_Mb_Item *item, int position) {
    if (!header || !item || item->header) return -1;
    int count = (int)header->items.size();
    if (position < 0) position = count;
    if (position > count) return -1;
    header->items.insert(header->items.begin() + position, item);
    item->header = header;
    return 1;
}

// This only unlinks the item and does not free it, so it can be inserted again. The header's list
// and the item's back pointer change together, because insertion relies on the back pointer to
// tell whether an item is free.
int Hux_Mb_Menu_Item_Remove(HuxT_Mb_Item *item) {
    if (!item || !item->header) return -1;
    auto &items = item->header->items;
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    item->header = nullptr;
    return 1;
}

// Unlinking comes first so that the header's list never keeps a pointer to a freed item. For an
// item without a header the removal answers -1, which does not matter here.
void Hux_Mb_Menu_Item_Destroy(HuxT_Mb_Item *item) {
    if (!item) return;
    Hux_Mb_Menu_Item_Remove(item);
    delete item;
}

int Hux_Mb_Menu_Item_Is_Separator(HuxT_Mb_Item *item) { return item && item->separator ? 1 : 0; }

int Hux_Mb_Separator_Insert(HuxT_Mb_Header *header, int position) {
    HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
    if (!item) return -1;
    item->separator = true;
    // A null header or a bad position is caught by the insertion. The separator has been handed to
    // nobody at that point, so it must be deleted here or it would leak.
    if (Hux_Mb_Menu_Item_Insert(header, item, position) != 1) {
        delete item;
        return -1;
    }
    return 1;
}

HuxT_Mb_Header *Hux_Mb_Header_Get(HuxT_Mb_Item *item) { return item ? item->header : nullptr; }

namespace hux::driver {

std::vector<std::string> menubar_headers() {
    std::vector<std::string> titles;
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    for (int n = 0; n < Hux_Mb_Bar_Header_Count(bar); n++)
        titles.push_back(Hux_Mb_Bar_Header_Position_N(bar, n)->title);
    return titles;
}

// Titles are compared exactly, and when two headers share a title the first one in bar order wins.
HuxT_Mb_Header *menubar_header(const std::string &title) {
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    for (int n = 0; n < Hux_Mb_Bar_Header_Count(bar); n++)
        if (Hux_Mb_Bar_Header_Position_N(bar, n)->title == title)
            return Hux_Mb_Bar_Header_Position_N(bar, n);
    return nullptr;
}

bool menubar_open(const std::string &title, std::vector<std::string> *items) {
    HuxT_Mb_Header *header = menubar_header(title);
    if (!header) return false;
    // The header's procedure may build or change the items, so it runs, and whatever it left
    // waiting is settled, before the list is read. Passing null for items still runs the
    // procedure.
    if (header->proc) header->proc(header);
    settle();
    if (items) {
        items->clear();
        for (HuxT_Mb_Item *item : header->items)
            items->push_back(item->separator ? "-" : item->name);
    }
    return true;
}

// Occurrences count from 1 and only among items with the given name, because the counter goes down
// only after the name has matched. With Open, Save, Open, occurrence 2 picks the third item; 0 or
// a negative number finds nothing.
bool menubar_choose(const std::string &title, const std::string &name, int occurrence) {
    HuxT_Mb_Header *header = menubar_header(title);
    if (!header) return false;
    /* What the user sees is the header as its procedure fills it. */
    if (header->proc) header->proc(header);
    for (HuxT_Mb_Item *item : header->items)
        if (!item->separator && item->name == name && --occurrence == 0) {
            // The function returns straight after this call instead of going on with the loop, so
            // the item's procedure may change the header's list without upsetting the iteration.
            if (item->proc) item->proc(item);
            settle();
            return true;
        }
    return false;
}

// The position is a zero-based index into the list as the header's procedure leaves it, and
// separators take up positions. Pointing at a separator or past the end gives false, though the
// header's procedure has run by then.
bool menubar_choose_at(const std::string &title, int position) {
    HuxT_Mb_Header *header = menubar_header(title);
    if (!header) return false;
    if (header->proc) header->proc(header);
    HuxT_Mb_Item *item = Hux_Mb_Menu_Header_Position_N(header, position);
    if (!item || item->separator) return false;
    if (item->proc) item->proc(item);
    settle();
    return true;
}

} // namespace hux::driver

/* ========================================================================
** Sensitive-area views
*/

int Hux_Sensarea_View_New(void) {
    // The numbers come from one counter shared by all windows, while the view is stored in the
    // current window only. The new view starts at offset 0,0 and is not made active.
    int view = hux_g().next_view++;
    hux_win().views[view] = {0.0, 0.0};
    return view;
}

int Hux_Sensarea_View_Active_Get(void) { return hux_win().active_view; }

void Hux_Sensarea_View_Active_Set(int view, int mode, int restore) {
    (void)mode;
    Hux_Window &w = hux_win();
    auto it = w.views.find(view);
    if (it == w.views.end()) return;
    // The scroll offsets are saved under the outgoing view before the switch; otherwise its place
    // would be lost. If the requested view is already the active one, the entry restored below is
    // the one just saved.
    w.views[w.active_view] = {w.sbar_x, w.sbar_y};
    w.active_view = view;
    if (restore == 1) Hux_Set_Scroll_Bars(it->second.first, it->second.second);
}

void Hux_Sensarea_View_Close(int view) {
    Hux_Window &w = hux_win();
    // View 0 cannot be closed, since it is what the window falls back to when its active view goes
    // away. The fallback leaves the scroll bars as they are.
    if (view == 0 || !w.views.count(view)) return;
    w.views.erase(view);
    if (w.active_view == view) w.active_view = 0;
}

/* ========================================================================
** The generic prompt dialog
*/

namespace {

// One of these is allocated for each generic prompt and attached as the dialog's state. It carries
// the caller's own state pointer, which is passed on but never freed here, and generic_destroy
// deletes it.
struct Generic_State {
    HuxT_Prompt_Generic_Proc proc;
    void *state;
    int pressed = -1; /* the button whose procedure runs */
};

int generic_button(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    auto *gs = static_cast<Generic_State *>(dbox ? Hux_Dbox_State_Get(dbox) : nullptr);
    if (!gs) return 1;
    gs->pressed = std::atoi(Hux_Ctl_Name_Get(ctl) + 2); /* "b_<n>" */
    // The procedure may destroy the dialog itself, which also frees gs. The serial is therefore
    // read beforehand, and neither gs nor dbox is read after the call. An answer of 2, or having
    // no procedure, closes the dialog.
    long serial = dbox->serial;
    int answer = gs->proc ? gs->proc(dbox, gs->state) : 2;
    if (answer == 2) hux_dbox_destroy_if(dbox, serial);
    return 1;
}

int generic_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    delete static_cast<Generic_State *>(Hux_Dbox_State_Get(dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    return 1;
}

} // namespace

int Hux_Prompt_Dbox_Generic_Button_Get(HuxT_Dbox *dbox) {
    // The destroy action serves as the mark of a generic prompt: only then is the state known to
    // be a Generic_State and the cast valid. Other dialogs, and prompts with no button pressed
    // yet, give -1.
    if (!dbox || Hux_Dbox_Action_Get(dbox, 6) != generic_destroy) return -1;
    auto *gs = static_cast<Generic_State *>(Hux_Dbox_State_Get(dbox));
    return gs ? gs->pressed : -1;
}

HuxT_Dbox *Hux_Prompt_Dbox_Generic_Create(const char *text, const KelT_Textlist *lines, int count,
                                          const char *labels, HuxT_Prompt_Generic_Proc proc,
                                          void *state) {
    if (count < 1 || count > 8) return nullptr;
    std::vector<std::string> names;
    std::stringstream ss(hux_str(labels));
    for (std::string part; std::getline(ss, part, '|');) names.push_back(part);
    // The labels are fitted to the button count: "Yes|No" with a count of 3 leaves the third
    // button blank, and surplus labels are dropped.
    names.resize((size_t)count);
    auto *gs = new (std::nothrow) Generic_State{proc, state, -1};
    if (!gs) return nullptr;
    std::string title = hux_str(text).empty() ? "Notice" : hux_str(text);
    int rows = lines ? Kel_Textlist_Count(lines) : 0;
    // Each line adds 14 to the height up to 30 lines: 10 lines give 200, and 30 or more give 480.
    int width = 420, height = 60 + 14 * std::min(rows, 30);
    HuxT_Bbox rect{20, 20, (short)(20 + width), (short)(20 + height)};
    HuxT_Dbox *dbox = Hux_Dbox_Create(title.c_str(), &rect, 5, gs);
    if (!dbox) {
        // The destroy action is attached only after creation succeeds, so on failure the state has
        // to be deleted by hand.
        delete gs;
        return nullptr;
    }
    Hux_Dbox_Action_Set(dbox, 6, generic_destroy);
    HuxT_Bbox area{10, 10, (short)(width - 10), (short)(height - 44)};
    KelT_Textlist *copy = Kel_Textlist_Copy(lines);
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Area_Create("a_lines", &area, 3, 0x7fffffff, copy));
    Kel_Textlist_Destroy(copy);
    for (int b = 0; b < count; b++) {
        // Buttons are 120 wide with gaps of 10 and are placed from the right edge. With two
        // buttons, the first spans 160 to 280 and the second 290 to 410. The last one, at the far
        // right, becomes the default.
        short right = (short)(width - 10 - 130 * (count - 1 - b));
        HuxT_Bbox box{(short)(right - 120), (short)(height - 34), right, (short)(height - 10)};
        std::string name = "b_" + std::to_string(b);
        HuxT_Control *button =
            Hux_Ctl_Button_Create(name.c_str(), &box, 0, names[(size_t)b].c_str(), generic_button);
        Hux_Dbox_Ctl_Add(dbox, button);
        if (b == count - 1) Hux_Dbox_Ctl_Default_Set(dbox, button);
    }
    Hux_Dbox_Show(dbox);
    return dbox;
}
