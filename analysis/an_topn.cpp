/*
** The top objects dialog, "Top Objects: <group.statistic>": the objects
** that collected one statistic, one table row each with their minimum,
** average, maximum and standard deviation, sorted by any value column
** through a click on its title; a graph panel or a text report of the top
** N entries past a cut-off, and the caller's custom button handed the
** selected object's full name.  The dialog owns its entries.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "an_int.h"

const char *const AnI_Topn_Table_Col_Titles[] = {"Object Name", "Minimum", "Average", "Maximum", "Std Dev",
                                                  nullptr};

namespace {

constexpr int kCols = 5;
constexpr int kWidths[kCols] = {220, 110, 110, 110, 110};
constexpr int kFont = 8;
const char *const kFilterOps[] = {"As Is",
                                  "Probability Density (PDF)",
                                  "Cumulative Distribution (CDF)",
                                  "Probability Mass (PMF)",
                                  "Histogram (Sample Distribution)",
                                  "Histogram (Time Distribution)"};
const char *const kLayouts[] = {"Graphs Overlaid", "Graphs Stacked"};
const char *const kReportCols[] = {"Minimum", "Average", "Maximum", "Std Deviation"};
const char *const kDirections[] = {">", "<"};

/* Values no computation gives an order to: undefined, not computed (the
** product and the literal) and the end of the data. */
bool special_for_order(double v) {
    return v == VeC_Undefined || v == VeC_Not_Computed || v == 3e100 || v == VeC_End_Of_Data;
}
bool special_for_text(double v) {
    return special_for_order(v) || v == VeC_Plus_Inf || v == VeC_Minus_Inf;
}

AnT_Topn_State *state_of_dbox(HuxT_Dbox *d) { return static_cast<AnT_Topn_State *>(Hux_Dbox_State_Get(d)); }
AnT_Topn_State *state_of(HuxT_Control *c) { return state_of_dbox(Hux_Ctl_Owner(c)); }

AnT_Collected_Stat_Info *entry_at(const AnT_Topn_State *st, int i) {
    return st && st->entries && i >= 0 && i < st->entries->count
               ? static_cast<AnT_Collected_Stat_Info *>(st->entries->items[i])
               : nullptr;
}

/* The value of a table column (1 minimum, 2 average, 3 maximum, 4
** standard deviation). */
double column_value(const AnT_Collected_Stat_Info *e, int col) {
    switch (col) {
    case 1: return e->minimum;
    case 2: return e->average;
    case 3: return e->maximum;
    default: return e->std_dev;
    }
}

/* The value format of a table column: the formats are kept for the
** maximum, average, minimum and standard deviation, in that order. */
KelT_Na_Format_State *column_format(const AnT_Topn_State *st, int col) {
    switch (col) {
    case 1: return st->formats[2];
    case 2: return st->formats[1];
    case 3: return st->formats[0];
    default: return st->formats[3];
    }
}

std::string group_stat_name(const AnT_Topn_State *st, const char *none) {
    const AnT_Collected_Stat_Info *first = entry_at(st, 0);
    if (!first) return none;
    char buf[4096];
    an_top_stat_groupstat_name_get(first, buf, sizeof buf, 1);
    return buf;
}

std::string object_name(const AnT_Topn_State *st, const AnT_Collected_Stat_Info *e) {
    char buf[4096];
    an_top_stat_table_obj_name_get(e, st ? st->shared_subnet_path : nullptr, 1, buf, sizeof buf);
    return buf;
}

/* The container of every entry, in the entries' order: from the entry's
** element up to the first object level, then that level's parent (null
** when there is none).  The walk goes one level at a time over all the
** entries still climbing, so that the reads of one level, each an element
** record of its own, do not wait on one another. */
std::vector<const OvT_Element *> containers_of(const AnT_Topn_State *st) {
    const int n = st->entries->count;
    std::vector<const OvT_Element *> at(size_t(n), nullptr); /* the level reached, then the container */
    std::vector<int> climbing;                                /* the entries not yet at an object level */
    climbing.reserve(size_t(n));
    for (int i = 0; i < n; i++) {
        const AnT_Collected_Stat_Info *e = entry_at(st, i);
        at[size_t(i)] = e->element ? Ov_File_Element_Parent_Get(e->element) : nullptr;
        if (at[size_t(i)]) climbing.push_back(i);
    }
    while (!climbing.empty()) {
        size_t still = 0;
        for (int i : climbing) {
            const OvT_Element *x = at[size_t(i)];
            if (Ov_File_Element_Type_Get(x) == OvC_Elem_Object) {
                at[size_t(i)] = Ov_File_Element_Parent_Get(x);
            } else if ((at[size_t(i)] = Ov_File_Element_Parent_Get(x))) {
                climbing[still++] = i;
            }
        }
        climbing.resize(still);
    }
    return at;
}

/* The deepest subnet holding every entry's object: climbs from the first
** container while a later one lies outside, and never past the root.  An
** entry in the container of the one before leaves it where it is. */
void shared_subnet_determine(AnT_Topn_State *st) {
    const std::vector<const OvT_Element *> containers = containers_of(st);
    const OvT_Element *shared = containers.empty() ? nullptr : containers[0];
    const OvT_Element *last = shared; /* the container checked last */
    for (size_t i = 1; shared && i < containers.size(); i++) {
        const OvT_Element *c = containers[i];
        if (!c || c == last) continue;
        last = c;
        while (c != shared && !Ov_File_Element_Descendant_Is(c, shared)) {
            const OvT_Element *up = Ov_File_Element_Parent_Get(shared);
            if (!up) break; /* the root holds everything */
            shared = up;
        }
    }
    std::string path;
    if (shared && Ov_File_Element_Type_Get(shared) == OvC_Elem_Object) {
        std::string buf(4096, '\0');
        if (Ov_File_Element_Path_Determine(shared, buf.data(), buf.size()) == 1) path = buf.c_str();
    }
    Kel_Str_Dyn_Replace(&st->shared_subnet_path, path.c_str());
}

HuxT_Control *popup_add(HuxT_Dbox *d, const char *name, const char *const *entries, int count, int current,
                        const HuxT_Bbox &r) {
    KelT_Textlist *items = Kel_Textlist_Create();
    for (int i = 0; i < count; i++) Kel_Textlist_Append(items, entries[i]);
    HuxT_Control *p = Hux_Ctl_Popup_Menu_Create(name, &r, 0, items, current, count);
    Kel_Textlist_Destroy(items);
    return Hux_Dbox_Ctl_Add(d, p) == 1 ? p : nullptr;
}

int text_width(const char *text) {
    HuxT_Area a{0, 0};
    Hux_Text_Area(text, kFont, &a);
    return a.width;
}

int popup_index(HuxT_Control *c) {
    return c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
}

/* An edit field's text: its first 32 characters, all the field takes. */
std::string field_text(HuxT_Control *c) {
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return std::string(t ? t : "").substr(0, 32);
}

/* The whole part of log10(n), at least 3; n of 0 or below gives 3. */
int position_width(int n) {
    int digits = 0;
    for (int k = n; k >= 10; k /= 10) digits++;
    return digits < 3 ? 3 : digits;
}

} // namespace

/* ------------------------------------------------------------------------
** The state
*/
AnT_Topn_State *an_topn_state_create(KelT_Ll_Desc *entries, AnT_Topn_Custom_Proc custom_proc) {
    auto *st = static_cast<AnT_Topn_State *>(Kel_Alloc_Memory(sizeof(AnT_Topn_State)));
    if (!st) return nullptr;
    std::memset(st, 0, sizeof *st);
    st->entries = entries ? entries : Kel_Ll_Create();
    for (int &d : st->sort_directions) d = 1;
    for (KelT_Na_Format_State *&f : st->formats) f = Kel_Na_Format_State_Create();
    st->filter_input_names = Kel_Textlist_Create();
    st->filter_param_names = Kel_Textlist_Create();
    st->filter_param_values = Kel_Textlist_Create();
    if (!st->entries || !st->filter_input_names || !st->filter_param_names || !st->filter_param_values) {
        st->entries = entries; /* the caller's still */
        an_topn_state_destroy_core(st, 0);
        return nullptr;
    }
    for (int i = 0; i < st->entries->count; i++) {
        AnT_Collected_Stat_Info *e = entry_at(st, i);
        e->client_state = st;
        Kel_Na_Format_State_Update(st->formats[0], e->maximum);
        Kel_Na_Format_State_Update(st->formats[1], e->average);
        Kel_Na_Format_State_Update(st->formats[2], e->minimum);
        Kel_Na_Format_State_Update(st->formats[3], e->std_dev);
    }
    shared_subnet_determine(st);
    st->sort_directions[2] = -1;
    an_topn_data_sort(st, 2); /* by decreasing average */
    st->trace_type = AnC_Zone_Together;
    st->num_wanted = AnC_Chooser_Any;
    st->custom_proc = custom_proc;
    return st;
}

void an_topn_state_destroy_core(AnT_Topn_State *st, int with_entries) {
    if (!st) return;
    if (st->param_dialog) Hux_Dbox_Destroy(st->param_dialog); /* its completion would find no state */
    if (with_entries) an_top_stat_list_destroy(st->entries);
    Kel_Free_Memory(st->shared_subnet_path);
    for (KelT_Na_Format_State *f : st->formats) Kel_Na_Format_State_Destroy(f);
    Kel_Textlist_Destroy(st->filter_input_names);
    Kel_Textlist_Destroy(st->filter_param_names);
    Kel_Textlist_Destroy(st->filter_param_values);
    Kel_Free_Memory(st);
}

int an_topn_dbox_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    AnT_Topn_State *st = state_of_dbox(dbox);
    Hux_Dbox_State_Set(dbox, nullptr);
    an_topn_state_destroy_core(st, 1);
    return 0;
}

/* ------------------------------------------------------------------------
** Sorting
*/
int an_topn_sort_func(const void *a, const void *b) {
    auto *ea = static_cast<const AnT_Collected_Stat_Info *>(a);
    auto *eb = static_cast<const AnT_Collected_Stat_Info *>(b);
    auto *st = static_cast<const AnT_Topn_State *>(ea->client_state);
    const int col = st->sort_column;
    const double va = column_value(ea, col), vb = column_value(eb, col);
    const bool sa = special_for_order(va), sb = special_for_order(vb);
    if (sa && sb) return 0;
    if (sa) return -1; /* after every ordinary value, whatever the direction */
    if (sb) return 1;
    const int dir = st->sort_directions[col];
    return va > vb ? dir : va < vb ? -dir : 0;
}

namespace {

/* The place of a column's value in the order of the sort, as a number to
** sort increasingly: ordinary values by their direction (1 decreasing, -1
** increasing), equal values (0 and -0 among them) on one number, and every
** special value after them all on the largest. */
uint64_t sort_key(double v, int dir) {
    constexpr uint64_t kLast = ~uint64_t(0);
    if (special_for_order(v)) return kLast;
    if (v == 0) v = 0; /* -0 sorts with 0 */
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const uint64_t increasing = bits >> 63 ? ~bits : bits | (uint64_t(1) << 63);
    const uint64_t key = dir > 0 ? ~increasing : increasing;
    return key == kLast ? kLast - 1 : key;
}

/* Sorts the records by key, stably: a byte at a time from the lowest, each
** byte in which all keys agree skipped. */
struct Keyed {
    uint64_t key;
    void *entry;
};
void keyed_sort(std::vector<Keyed> &keys) {
    const size_t n = keys.size();
    std::vector<size_t> counts(8 * 256, 0); /* of every byte of the keys */
    for (const Keyed &k : keys)
        for (int b = 0; b < 8; b++) counts[size_t(b) * 256 + ((k.key >> (8 * b)) & 0xff)]++;
    std::vector<Keyed> other(n);
    for (int b = 0; b < 8; b++) {
        size_t *c = &counts[size_t(b) * 256];
        if (c[(keys[0].key >> (8 * b)) & 0xff] == n) continue; /* one value of this byte */
        size_t at = 0;
        for (int v = 0; v < 256; v++) {
            const size_t here = c[v];
            c[v] = at;
            at += here;
        }
        for (const Keyed &k : keys) other[c[(k.key >> (8 * b)) & 0xff]++] = k;
        keys.swap(other);
    }
}

} // namespace

/* Sorts as Kel_Ll_Sort with an_topn_sort_func would (stable, the same
** order), over keys of the column's values taken out once into one array:
** the entries lie scattered in memory, and reading two of them for every
** comparison of a large table cost more than the sort itself. */
void an_topn_data_sort(AnT_Topn_State *st, int column) {
    if (!st || column < 1 || column >= kCols) return;
    st->sort_directions[column] = -st->sort_directions[column];
    st->sort_column = column;
    KelT_Ll_Desc *list = st->entries;
    if (!list || list->count < 2) return;
    const int dir = st->sort_directions[column];
    std::vector<Keyed> keys(size_t(list->count));
    for (int i = 0; i < list->count; i++) {
        void *e = list->items[i];
        keys[size_t(i)] = {sort_key(column_value(static_cast<AnT_Collected_Stat_Info *>(e), column), dir), e};
    }
    keyed_sort(keys);
    for (int i = 0; i < list->count; i++) list->items[i] = keys[size_t(i)].entry;
}

/* ------------------------------------------------------------------------
** The table
*/
void an_topn_value_tostr(KelT_Na_Format_State *format, double value, char *out, size_t size) {
    char num[KELC_NA_TEXT_SIZE > KELC_NUM_TEXT_SIZE ? KELC_NA_TEXT_SIZE : KELC_NUM_TEXT_SIZE];
    if (special_for_text(value)) {
        std::snprintf(out, size, "%14s", Kel_Str_From_Double(value, num));
        return;
    }
    int int_digits = 0, frac_digits = 0;
    num[0] = '\0';
    if (Kel_Na_Format_Recommend(format, 2, 2, 0, &int_digits, &frac_digits) == 1)
        Kel_Na_Double_To_String(value, int_digits, frac_digits, 0, 1, 1, num);
    if (num[0]) std::snprintf(out, size, "%14s", num);
    else std::snprintf(out, size, "%14.6lf", value);
}

const char *an_topn_table_display_method(HuxT_Control *tbl, int row, int col) {
    static std::string text;
    AnT_Topn_State *st = state_of(tbl);
    text.clear();
    if (!st || col < 0 || col >= kCols) return text.c_str();
    char buf[64];
    if (row == -1) {
        const char *arrow = col == st->sort_column ? (st->sort_directions[col] == 1 ? "/\\" : "\\/") : "";
        std::snprintf(buf, sizeof buf, "%11s %2s", AnI_Topn_Table_Col_Titles[col], arrow);
        text = buf;
        return text.c_str();
    }
    const AnT_Collected_Stat_Info *e = entry_at(st, row);
    if (!e) return text.c_str();
    if (col == 0) {
        text = object_name(st, e);
    } else {
        an_topn_value_tostr(column_format(st, col), column_value(e, col), buf, sizeof buf);
        text = buf;
    }
    return text.c_str();
}

int an_topn_table_left_action(HuxT_Control *tbl, int row, int col) {
    AnT_Topn_State *st = state_of(tbl);
    if (!st) return 0;
    if (row == -1) {
        if (col != 0) an_topn_data_sort(st, col); /* the object names are never sorted by */
        Hux_Ctl_Refresh(tbl);
        Hux_Force_Gfx();
        return 0;
    }
    if (!entry_at(st, row)) return 0;
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* the table shows, it takes no edits */
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    if (HuxT_Control *custom = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(tbl), "custom_button")) Hux_Ctl_Enable_Set(custom, 1);
    return 0;
}

int an_topn_table_convert_method(HuxT_Control *, int, int, const char *, HuxT_Value *) { return 0; }
int an_topn_table_store_method(HuxT_Control *, int, int, HuxT_Value *) { return 0; }
int an_topn_table_tab_filter(HuxT_Control *, int, int) { return 0; }

AnT_Collected_Stat_Info *an_topn_table_selected_entry_get(AnT_Topn_State *st, HuxT_Control *tbl) {
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    return row >= 0 ? entry_at(st, row) : nullptr;
}

int an_topn_dbox_custom(HuxT_Control *ctl) {
    AnT_Topn_State *st = state_of(ctl);
    if (!st || !st->custom_proc) return 0;
    AnT_Collected_Stat_Info *e =
        an_topn_table_selected_entry_get(st, Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(ctl), "topn_table"));
    if (!e) return 0;
    char name[4096];
    an_top_stat_table_obj_name_get(e, nullptr, 0, name, sizeof name); /* the full name */
    st->custom_proc(name);
    return 0;
}

/* ------------------------------------------------------------------------
** The selection shared by the graph and the report
*/
void an_topn_entries_filter(AnT_Topn_State *st, KelT_Ll_Desc *out, char *desc1, char *desc2, size_t size) {
    const std::string cutoff_text = field_text(st->cutoff_field);
    const double cutoff = Kel_Str_To_Double(cutoff_text.c_str());
    int n = Kel_Str_To_Int(field_text(st->count_field).c_str());
    if (n < 0) n = 0;
    if (n > st->entries->count) n = st->entries->count;
    const int dir = popup_index(st->direction_popup), col = popup_index(st->column_popup);
    if (desc1 && desc2) {
        static const char *const kWords[] = {"minimum ", "average ", "maximum ", "standard deviation of "};
        const char *word = col >= 0 && col < 4 ? kWords[col] : "<unknown criteria> ";
        if (n >= 2) std::snprintf(desc1, size, "The top %d objects whose %s", n, word);
        else std::snprintf(desc1, size, "The object whose %s", word);
        std::snprintf(desc2, size, dir == 0 ? "%s is greater than %s" : "%s is smaller than %s",
                      group_stat_name(st, "<unknown statistic>").c_str(), cutoff_text.c_str());
    }
    for (int i = 0; n > 0 && i < st->entries->count; i++) {
        AnT_Collected_Stat_Info *e = entry_at(st, i);
        const double v = column_value(e, col + 1);
        if (special_for_order(v)) continue;
        if (dir == 0 ? !(v > cutoff) : !(v < cutoff)) continue;
        if (Kel_Ll_Append_Tail(out, e) == 1) n--;
    }
}

/* ------------------------------------------------------------------------
** Graph
*/
namespace {

void graph_process(void *state) { an_topn_dbox_stats_graph_process(static_cast<AnT_Topn_State *>(state)); }

} // namespace

int an_topn_dbox_stats_graph(HuxT_Control *ctl) {
    AnT_Topn_State *st = state_of(ctl);
    if (!st) return 0;
    const char *op = st->filter_popup ? Hux_Ctl_Popup_Current_Text(st->filter_popup) : nullptr;
    an_chooser_trace_operation_determine(op && op[0] ? op : "As Is", &st->trace_type, &st->num_wanted,
                                         st->filter_name, st->filter_input_names, st->filter_param_names,
                                         st->filter_param_values);
    if (Kel_Textlist_Count(st->filter_param_names) > 0) {
        if (st->param_dialog) Hux_Dbox_Destroy(st->param_dialog);
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(Hux_Ctl_Owner(ctl), &b);
        HuxT_Bbox at{b.x2 - 340, b.y2 - 180, b.x2, b.y2};
        an_chooser_param_dbox_open(st->filter_param_names, st->filter_param_values, &at, graph_process, nullptr,
                                   st, &st->param_dialog);
        return 0;
    }
    an_topn_dbox_stats_graph_process(st);
    return 0;
}

void an_topn_dbox_stats_graph_process(AnT_Topn_State *st) {
    KEL_FN("an_topn_dbox_stats_graph_process");
    KelT_Ll_Desc *selected = Kel_Ll_Create();
    if (!selected) return;
    an_topn_entries_filter(st, selected, nullptr, nullptr, 0);
    if (selected->count == 0) {
        Hux_Msg(2, "None of the statistics met the specified", "criteria, so no graph panel was created.", " ");
        Kel_Ll_Destroy(selected);
        return;
    }
    KelT_Ll_Desc *vectors = Kel_Ll_Create();
    int missing = 0;
    std::string first_missing;
    for (int i = 0; vectors && i < selected->count; i++) {
        auto *e = static_cast<AnT_Collected_Stat_Info *>(selected->items[i]);
        if (!e->element) continue;
        AnT_Vector *v = an_vector_create_from_ov_file_element(nullptr, e->element);
        if (v && Kel_Ll_Append_Tail(vectors, v) == 1) continue;
        an_dealloc_vector(v);
        if (missing++ == 0) {
            std::string buf(4096, '\0');
            if (Ov_File_Element_Path_Determine(e->element, buf.data(), buf.size()) == 1) first_missing = buf.c_str();
        }
    }
    Kel_Ll_Destroy(selected); /* the entries stay the dialog's */
    const int made = vectors ? vectors->count : 0;
    if (missing == 1) {
        std::string line = "the statistic (" + first_missing + ")";
        Hux_Msg(2, "No data was collected for", line.c_str(), "");
    } else if (missing > 1) {
        Hux_Msg(2, "No data was collected for", made == 0 ? "the selected statistics" : "several of the selected statistics",
                "");
    }
    AnT_Panel *panel = made > 0 ? an_panel_create() : nullptr;
    if (!panel) {
        for (int i = 0; i < made; i++) an_dealloc_vector(static_cast<AnT_Vector *>(vectors->items[i]));
        Kel_Ll_Destroy(vectors);
        return;
    }
    AnT_Zone *first = an_panel_zone(panel, 0);
    first->kind = 0;
    for (int i = 0; i < made; i++) {
        auto *v = static_cast<AnT_Vector *>(vectors->items[i]);
        if (Kel_Ll_Append_Tail(first->vectors, v) != 1) an_dealloc_vector(v);
    }
    Kel_Ll_Destroy(vectors);
    an_chooser_vectors_process(first->vectors, st->trace_type, st->filter_name, st->filter_input_names,
                               st->filter_param_names, st->filter_param_values, &panel->axis_mode, 1);
    if (popup_index(st->overlaid_popup) == 1 && an_list_count(first->vectors) > 1)
        an_panel_first_zone_split(panel, 1); /* stacked: one graph each */
    an_insert_panel(panel, 1);
}

/* ------------------------------------------------------------------------
** Text report
*/
namespace {

/* The report into the open file: its first line, headings, rule and one
** line per selected entry.  False when a print failed. */
bool report_write(AnT_Topn_State *st, KelT_File *f, const KelT_Ll_Desc *selected, std::string *first_line) {
    const int count = selected->count;
    size_t w = std::strlen(AnI_Topn_Table_Col_Titles[0]);
    std::vector<std::string> names;
    names.reserve(size_t(count));
    for (int i = 0; i < count; i++) {
        names.push_back(object_name(st, static_cast<const AnT_Collected_Stat_Info *>(selected->items[i])));
        if (names.back().size() > w) w = names.back().size();
    }
    const int W = static_cast<int>(w), R = position_width(count);
    *first_line = "Top Objects Report: " + group_stat_name(st, "<unknown>");
    bool ok = Kel_File_Print(f, "$||", first_line->c_str()) == 1;
    std::string line(size_t(W) + 128, '\0');
    std::snprintf(line.data(), line.size(), "Rank  %-*s\t%14s\t%14s\t%14s\t%14s", W, AnI_Topn_Table_Col_Titles[0],
                  AnI_Topn_Table_Col_Titles[1], AnI_Topn_Table_Col_Titles[2], AnI_Topn_Table_Col_Titles[3],
                  AnI_Topn_Table_Col_Titles[4]);
    ok = ok && Kel_File_Print(f, "$|", line.c_str()) == 1;
    std::string rule = "----  " + std::string(size_t(W), '-');
    for (int i = 0; i < 4; i++) rule += "\t--------------";
    ok = ok && Kel_File_Print(f, "$|", rule.c_str()) == 1;
    char values[4][64];
    for (int i = 0; ok && i < count; i++) {
        auto *e = static_cast<const AnT_Collected_Stat_Info *>(selected->items[i]);
        for (int c = 1; c <= 4; c++) an_topn_value_tostr(column_format(st, c), column_value(e, c), values[c - 1], 64);
        /* The rank right-aligned in R columns, the name left-aligned in W,
        ** then the four values: built whole, so that no long name or
        ** value is ever cut. */
        const std::string rank = std::to_string(i + 1);
        const std::string &name = names[size_t(i)];
        line.assign(rank.size() < size_t(R) ? size_t(R) - rank.size() : 0, ' ');
        line += rank;
        line += "   ";
        line += name;
        if (name.size() < size_t(W)) line.append(size_t(W) - name.size(), ' ');
        for (const char *v : values) (line += '\t') += v;
        ok = Kel_File_Print(f, "$|", line.c_str()) == 1;
    }
    return ok;
}

} // namespace

int an_topn_dbox_report_generate_core(AnT_Topn_State *st) {
    KEL_FN("an_topn_dbox_report_generate");
    KelT_Ll_Desc *selected = Kel_Ll_Create();
    if (!selected) return -1;
    char desc1[AnC_Text_Size * 2], desc2[AnC_Text_Size * 2];
    an_topn_entries_filter(st, selected, desc1, desc2, sizeof desc1);
    if (selected->count == 0)
        Hux_Msg(2, "None of the statistics met the specified", "criteria, so the report is empty.", " ");
    char name[32], path[4096] = "";
    std::snprintf(name, sizeof name, "report_%d", 0); /* every report is the same file */
    std::string first_line = "Top Objects Report: " + group_stat_name(st, "<unknown>");
    KelT_File *f = Kel_File_Temp_Open(name, 2);
    Kel_File_Temp_Pathname_Get(name, path, sizeof path);
    if (f) {
        if (report_write(st, f, selected, &first_line)) Kel_Tfile_Close(f);
        else Kel_File_Abort(f);
    }
    Kel_Ll_Destroy(selected);
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    HuxT_Bbox rect{corner.x, corner.y, corner.x + static_cast<int>(1.5 * HuxE_Epad_Width), corner.y + HuxE_Epad_Height};
    int status = 0;
    HuxT_Dbox *pad = Hux_Pad_Dbox_File_Open(path, &rect, 0, 16, &status);
    if (!pad) return -1;
    KelT_Textlist *args = Kel_Textlist_Create();
    for (const char *a : {"-doc_header_1", static_cast<const char *>(desc1), "-doc_header_2",
                          static_cast<const char *>(desc2), "-title", "Top Results Report"})
        Kel_Textlist_Append(args, a);
    Hux_Pad_Dbox_Print_Args_Set(pad, args);
    Kel_Textlist_Destroy(args);
    Hux_Dbox_Title_Set(pad, first_line.c_str());
    return 0;
}

int an_topn_dbox_report_generate(HuxT_Control *ctl) {
    AnT_Topn_State *st = state_of(ctl);
    return st ? an_topn_dbox_report_generate_core(st) : -1;
}

/* ------------------------------------------------------------------------
** The dialog
*/
int an_topn_dbox_close(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Hux_Dbox_Destroy(dbox);
    return 0;
}

HuxT_Dbox *an_topn_dbox_create(KelT_Ll_Desc *entries, const char *custom_name, AnT_Topn_Custom_Proc custom_proc) {
    KEL_FN("an_topn_dbox_create");
    AnT_Topn_State *st = an_topn_state_create(entries, custom_proc);
    if (!st) {
        an_top_stat_list_destroy(entries);
        return nullptr;
    }
    const std::string title = "Top Objects: " + group_stat_name(st, "<unknown>");
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    HuxT_Bbox at{corner.x + 15, corner.y + 15, corner.x + 15, corner.y + 15};
    HuxT_Dbox *d = Hux_Dbox_Create(title.c_str(), &at, 4113, st);
    if (!d) {
        an_topn_state_destroy_core(st, 1);
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 10, an_topn_dbox_close);
    Hux_Dbox_Action_Set(d, 6, an_topn_dbox_state_destroy);
    HuxT_Bbox tr{20, 10, 610, 270};
    HuxT_Control *table = Hux_Ctl_Table_Create("topn_table", &tr, 18, 0, st->entries->count, kCols, kWidths,
                                               an_topn_table_left_action, an_topn_table_display_method,
                                               an_topn_table_convert_method, an_topn_table_store_method,
                                               an_topn_table_tab_filter);
    if (Hux_Dbox_Ctl_Add(d, table) != 1) return d; /* the dialog without further controls */
    HuxT_Bbox T;
    Hux_Ctl_Bounds_Get(table, &T);
    /* Row 1: the count, the layout, the operation and Graph. */
    int top = T.y2 + 10, bottom = top + 24;
    HuxT_Bbox r{20, top, 20 + text_width("Report on top"), bottom};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("graph_n", &r, 0, "Report on top"));
    r = {r.x2 + 10, top, r.x2 + text_width("MMMMMM"), bottom};
    st->count_field = Hux_Ctl_Edit_Field_Create("graph_n_edit", &r, 0, "10");
    if (Hux_Dbox_Ctl_Add(d, st->count_field) != 1) st->count_field = nullptr;
    r = {r.x2 + 10, top, r.x2 + 10 + text_width("statistics whose"), bottom};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("graph_n2", &r, 0, "statistics whose"));
    HuxT_Bbox graph{T.x2 - 80, top, T.x2, bottom};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Graph", &graph, 0, "Graph", an_topn_dbox_stats_graph));
    std::vector<std::string> ops(std::begin(kFilterOps), std::end(kFilterOps));
    if (KelT_Textlist *filters = Kel_Tfile_Name_List(46)) {
        Kel_Textlist_Sort(filters, Kel_String_Order);
        for (int i = 0; i < Kel_Textlist_Count(filters); i++) ops.emplace_back(Kel_Textlist_Line_Get(filters, i));
        Kel_Textlist_Destroy(filters);
    }
    std::vector<const char *> op_texts;
    for (const std::string &o : ops) op_texts.push_back(o.c_str());
    HuxT_Bbox filter{graph.x1 - 170, top, graph.x1 - 10, bottom};
    st->filter_popup = popup_add(d, "FilterChoice", op_texts.data(), int(op_texts.size()), 0, filter);
    HuxT_Bbox overlaid{filter.x1 - 130, top, filter.x1 - 10, bottom};
    st->overlaid_popup = popup_add(d, "OverlaidChoice", kLayouts, 2, 1, overlaid);
    /* Row 2: the column, the direction, the cut-off and Text Report. */
    top = bottom + 10, bottom = top + 24;
    st->column_popup = popup_add(d, "ReportCol", kReportCols, 4, 1, {20, top, 140, bottom});
    st->direction_popup = popup_add(d, "ReportDir", kDirections, 2, 0, {150, top, 210, bottom});
    r = {230, top, 290, bottom};
    st->cutoff_field = Hux_Ctl_Edit_Field_Create("report_cutoff", &r, 0, "0.0");
    if (Hux_Dbox_Ctl_Add(d, st->cutoff_field) != 1) st->cutoff_field = nullptr;
    r = {T.x2 - 120, top, T.x2, bottom};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Text Report", &r, 0, "Text Report", an_topn_dbox_report_generate));
    /* Row 3: the custom button and the shared subnet. */
    top = bottom + 10, bottom = top + 24;
    int label_right = T.x2;
    if (custom_name) {
        r = {T.x2 - 120, top, T.x2, bottom};
        HuxT_Control *custom = Hux_Ctl_Button_Create("custom_button", &r, 0, custom_name, an_topn_dbox_custom);
        if (Hux_Dbox_Ctl_Add(d, custom) == 1) {
            Hux_Ctl_Enable_Set(custom, 0);
            label_right = r.x1 - 10;
        }
    }
    if (st->shared_subnet_path && st->shared_subnet_path[0]) {
        const std::string label = std::string("All objects in `") + st->shared_subnet_path + "'";
        r = {T.x1, top, label_right, bottom};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("shared_subnet", &r, 0, label.c_str()));
    }
    /* Without a size of its own the dialog takes its controls' and a margin. */
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    b.x2 = b.x1 + T.x2 + 20;
    b.y2 = b.y1 + bottom + 10;
    Hux_Dbox_Bounds_Set(d, &b);
    return d;
}

HuxT_Dbox *an_topn_display(KelT_Ll_Desc *entries, const char *custom_name, AnT_Topn_Custom_Proc custom_proc) {
    KEL_FN("an_topn_display");
    HuxT_Dbox *d = an_topn_dbox_create(entries, custom_name, custom_proc);
    if (!d) return nullptr;
    Hux_Dbox_Action_Set(d, 6, an_topn_dbox_state_destroy);
    Hux_Dbox_Show(d);
    return d;
}
