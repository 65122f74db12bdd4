/*
** This is the implementation of statistics made from results files (their
** names, enumeration dictionaries, polish and kinship) and of the display
** defaults of panels with the fitting of their axes.
*/
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "an_int.h"

// Colours for the first 24 positions in a zone's vector list. an_vector_color_determine tests its
// index against a literal 24 before reading here, so the table and that test must change together.
const int AnI_Color_Val[24] = {3,  48, 12, 15, 60, 51, 43, 58, 46, 47, 62, 59,
                               23, 53, 29, 31, 61, 55, 2,  32, 8,  10, 40, 34};

namespace {

void text_set(char **slot, const std::string &text) { Kel_Str_Dyn_Replace(slot, text.c_str()); }

/* A value that interrupts a line: undefined, not computed or end of data. */
bool gap_value(double y) { return y == VeC_Undefined || y == VeC_Not_Computed || y == VeC_End_Of_Data; }

/* A declared bound counts when it is neither special nor unset. */
bool bound_set(double b) { return Ve_Is_Ordinary(b) && b != VeC_Unset && b != -4.0e100; }

} // namespace

/* ========================================================================
** Statistics from results files
*/
extern "C" AnT_Vector *an_vector_create_from_ov_file_element(const char *file_name,
                                                            const OvT_Element *element) {
    // Works in stages: data, names, validity check, time order, enumeration, full name. The result
    // is null when no vector can be created or its data holds nothing valid.
    KEL_FN("an_vector_create_from_ov_file_element");
    AnT_Vector *v = an_vector_create();
    if (!v) return nullptr;
    Ov_File_Element_Vector_Build(element, &v->data);
    int units = Ov_File_Element_Time_Units_Get(element);
    text_set(&v->horiz_label, units == 0 ? "time (sec)" : units == 1 ? "time (months)" : "time (generic)");
    if (file_name) text_set(&v->file_name, file_name);

    /* The names, from the element up through its parents. */
    std::string object, path, stat, report, annotation, left_over;
    int objects = 0; /* object levels met so far */
    // The walk goes from the inside out, so each outer name has to be put in front of what was
    // gathered before. With objects net, node and queue, queue is met first and becomes the
    // object; node starts the path and net makes it "net.node", giving "queue of net.node".
    for (const OvT_Element *e = element; e; e = Ov_File_Element_Parent_Get(e)) {
        std::string name = Ov_File_Element_Name_Get(e);
        switch (Ov_File_Element_Type_Get(e)) {
        case OvC_Elem_Object:
            if (objects == 0) object = name;
            else path = objects == 1 ? name : name + "." + path;
            objects++;
            break;
        case OvC_Elem_Group:
            // Groups met after the statistic are its parents and go in front: "delay" inside "ip"
            // becomes "ip.delay".
            stat = stat.empty() ? name : name + "." + stat;
            break;
        case OvC_Elem_Statistic: {
            char annot[OvC_Text_Max + 1];
            // The annotation is taken to be the tail of the name and is cut off by length. For
            // "delay <a>" with annotation " <a>", 9 - 4 leaves "delay", and stripping the blank
            // and brackets leaves "a". An annotation in another form is kept whole and later
            // appended to the object name.
            if (Ov_File_Element_Annotation_Determine(e, annot)) {
                std::string a = annot;
                /* A name shorter than its annotation is left empty. */
                name.resize(name.size() > a.size() ? name.size() - a.size() : 0);
                if (a.size() >= 3 && a.compare(0, 2, " <") == 0 && a.back() == '>')
                    annotation = a.substr(2, a.size() - 3);
                else left_over = a;
            }
            // Assigned, not prepended: group names gathered below the statistic are dropped, and
            // those above it are added on later turns.
            stat = name;
            break;
        }
        case OvC_Elem_Report: {
            size_t blank = name.find(' ');
            // Only the text after the first blank is kept, so "x hourly mean" gives "hourly mean".
            // A name without a blank is used whole.
            report = name == "none" || blank == std::string::npos ? name : name.substr(blank + 1);
            break;
        }
        default:
            break;
        }
    }
    if (objects == 0) text_set(&v->object_name, "(global)");
    else text_set(&v->object_name, (path.empty() ? object : object + " of " + path) + left_over);
    text_set(&v->stat_name, stat.empty() ? "(no statistic)" : stat);
    if (!report.empty()) text_set(&v->report_name, report);
    if (!annotation.empty()) text_set(&v->annotation, annotation);

    // From here on the vector is either handed to the caller or released, so an early return added
    // above must release it as well.
    if (!an_trace_has_valid_data(v)) {
        an_dealloc_vector(v);
        return nullptr;
    }
    if (!Ve_Time_Order_Verify(&v->data)) Ve_Time_Order(&v->data);
    an_vector_enum_process(v);
    // The source text is released here, and the pointer is cleared so that nothing later can use
    // or free it again.
    Kel_Free_Memory(v->data.source);
    v->data.source = nullptr;
    v->not_replayable = 0;
    v->is_template = 0;

    /* Most paths fit a small buffer; the longest one (64 names of 511
    ** bytes) a large one. */
    char small[1024];
    std::vector<char> large;
    const char *elem_path = small;
    // Any result but 1 means the small buffer did not do, and the path is built again in the large
    // one. With names of 511 bytes that is 64 * 512 + 1 = 32769 bytes. The large buffer is
    // declared outside this block because elem_path points into it until the full name is set.
    if (Ov_File_Element_Path_Determine(element, small, sizeof small) != 1) {
        large.resize(size_t(64) * (OvC_Text_Max + 1) + 1);
        Ov_File_Element_Path_Determine(element, large.data(), large.size());
        elem_path = large.data();
    }
    std::string full = file_name && *file_name ? std::string(file_name) + ": " : "";
    text_set(&v->full_name, full + elem_path);
    return v;
}

// Compares the six descriptive texts and no data, so two vectors with different values can be
// related. an_vector_polish uses this to give related vectors one colour.
int an_vector_related(const AnT_Vector *a, const AnT_Vector *b) {
    return Kel_String_Equal(a->full_name, b->full_name) && Kel_String_Equal(a->file_name, b->file_name) &&
           Kel_String_Equal(a->report_name, b->report_name) &&
           Kel_String_Equal(a->object_name, b->object_name) &&
           Kel_String_Equal(a->stat_name, b->stat_name) && Kel_String_Equal(a->annotation, b->annotation);
}

// Gives 1 only when the dictionary was read. On failure the vector is turned into a standard one,
// so a later call stops at the first test and the message does not appear again.
int an_vector_dict_set(AnT_Vector *v) {
    if (!v || v->data.vector_type != VeC_Type_Enumerated) return -1;
    Ovd_Model_Destroy(v->dict);
    v->dict = Ovd_Model_Create();
    if (v->dict && Ovd_Model_Read_File(v->dict, v->data.dict_name, 0) == 1) return 1;
    char line[AnC_Text_Size];
    std::snprintf(line, sizeof line, "Unable to open enumeration dictionary file (%s).",
                  v->data.dict_name ? v->data.dict_name : "");
    Hux_Msg(2, line, "Treating vector as non-enumerated.", nullptr);
    Ovd_Model_Destroy(v->dict);
    v->dict = nullptr;
    v->data.vector_type = VeC_Type_Standard;
    Kel_Free_Memory(v->data.dict_name);
    v->data.dict_name = nullptr;
    return -1;
}

// The dictionary must be loaded first, since the conversion reads it. A vector that is not
// enumerated, or was just turned into a standard one, is left unconverted.
void an_vector_enum_process(AnT_Vector *v) {
    if (an_vector_dict_set(v) == 1) Ve_Enum_Vector_Convert(&v->data, &v->enum_display, v->dict);
}

extern "C" int an_vector_dictionaries_compatible(const AnT_Vector *a, const AnT_Vector *b) {
    // Either both vectors have dictionaries of the same name or neither has one; the time units
    // must match too. The contents of the dictionaries are not compared.
    KEL_FN("an_vector_dictionaries_compatible");
    if (a->dict && b->dict) {
        if (!Kel_String_Equal(a->dict->name, b->dict->name)) return 0;
    } else if (a->dict || b->dict) {
        return 0;
    }
    return a->data.time_units == b->data.time_units;
}

extern "C" AnT_Vector *an_vector_derived_process(const AnT_Vector *vector) {
    // Only a vector with both threshold arrays yields a result, which is a new vector filled by
    // an_vector_copy. Null also stands for a failed allocation.
    KEL_FN("an_vector_derived_process");
    if (!vector || !vector->data.thresh_totals || !vector->data.thresh_violations) return nullptr;
    AnT_Vector *copy = an_alloc_vector();
    if (copy) an_vector_copy(vector, copy);
    return copy;
}

// The style is settled in rising priority: the data's own, then the dictionary's if it lies in the
// valid range, then the one the zone kind demands. Only a line style that survives this is tested
// for gaps.
void an_vector_polish(AnT_Vector *v, AnT_Zone *zone) {
    int style = v->data.draw_style;
    if (v->dict) {
        int s = Ovd_Model_Def_Draw_Style_Get(v->dict);
        if (s >= AnC_Style_Sample_Hold && s <= AnC_Style_Own) style = s;
    }
    switch (zone->kind) {
    case AnC_Zone_Scatter: style = AnC_Style_Discrete; break;
    case AnC_Zone_Sample_Hist:
    case AnC_Zone_Time_Hist:
    case AnC_Zone_Pmf: style = AnC_Style_Bar; break;
    case AnC_Zone_Compliance: style = AnC_Style_Bar_Chart; break;
    default: break;
    }
    if (style == AnC_Style_Linear || style == AnC_Style_Square_Wave) {
        /* A line suits data in long runs; data cut into many short pieces
        ** is shown as points. */
        VeT_Vector shown;
        an_zone_display_vector_get(zone, v, &shown);
        // At most the first 10000 entries are examined, which bounds the cost for long vectors.
        const int n = shown.length < 10000 ? shown.length : 10000;
        int gaps = 0, values = 0, run = 0;
        for (int i = 0; i < n; i++) {
            if (gap_value(shown.ordinates[i])) {
                // A gap counts only when it ends a run of values, so neighbouring special values
                // count once and leading ones not at all.
                if (run > 0) gaps++;
                run = 0;
            } else {
                values++;
                // One run longer than a quarter of the entries settles the matter: with n = 100
                // the 26th value in a row sets gaps to 1, and 1 > 13 fails, so the line stays.
                // With n below 4 the quarter is 0, so the first value ends the scan with 1 > 0 and
                // points are chosen.
                if (++run > n / 4) {
                    gaps = 1;
                    break;
                }
            }
        }
        // Eight single values, each followed by a gap, give 8 > 4 and are shown as points.
        if (gaps > 10 || gaps > values / 2) style = AnC_Style_Discrete;
    }
    v->draw_style = style;
    // Zero means that no colour has been chosen yet; a colour already present is kept.
    if (v->color == 0) {
        /* Just appended, as a rule: looked for at the end first. */
        const int count = an_list_count(zone->vectors);
        int pos = count > 0 && zone->vectors->items[count - 1] == v ? count - 1
                                                                    : Kel_Ll_Position_Of(zone->vectors, v);
        // A vector not yet in the list gets the position it would have if appended.
        if (pos < 0) pos = count;
        // In a compliance panel a related vector lends its colour, whichever zone it is in. If
        // that colour is still 0, the search ends all the same and the position decides below.
        if (zone->kind == AnC_Zone_Compliance && zone->panel) {
            bool found = false;
            for (int g = 0; g < an_list_count(zone->panel->zones) && !found; g++) {
                AnT_Zone *other = an_panel_zone(zone->panel, g);
                for (int k = 0; k < an_list_count(other->vectors) && !found; k++) {
                    AnT_Vector *w = an_zone_vector(other, k);
                    if (w != v && an_vector_related(v, w)) {
                        v->color = w->color;
                        found = true;
                    }
                }
            }
        }
        if (v->color == 0) {
            v->color = an_vector_color_determine(pos);
            v->range_color = 0;
        }
    }
    // The colour formula can itself give 0, for instance at position 64, and 0 would read as not
    // chosen.
    if (v->color == 0) v->color = 17;
    if (v->color == AnC_Color_Background) v->color = 34;
    v->first_index = 0;
    // An empty vector gets -1 here, which makes an_values_count loop over nothing.
    v->last_index = v->data.length - 1;
}

/* ========================================================================
** Display defaults and axis fitting
*/
extern "C" int an_vector_color_determine(int vector_index) {
    KEL_FN("an_vector_color_determine");
    if (vector_index >= 0 && vector_index < 24) return AnI_Color_Val[vector_index];
    // Because 113 is odd, 64 successive positions give 64 different colours; 24 gives 24 and 25
    // gives 9. The wider type keeps the product from overflowing. A negative index leaves a
    // negative remainder, which is shifted up: -1 gives -49, then 15.
    int c = static_cast<int>((static_cast<long long>(vector_index) * 113) % 64);
    return c < 0 ? c + 64 : c;
}

extern "C" void an_panel_abs_minmax_set(AnT_Panel *panel) {
    KEL_FN("an_panel_abs_minmax_set");
    if (!panel) return;
    // A panel without vectors gets the range 0 to 1.
    double lo = 0.0, hi = 1.0;
    bool first = true;
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *zone = an_panel_zone(panel, g);
        for (int k = 0; k < an_list_count(zone->vectors); k++) {
            const VeT_Vector &d = an_zone_vector(zone, k)->data;
            lo = first ? d.min_time : Kel_Min_Double(lo, d.min_time);
            hi = first ? d.max_time : Kel_Max_Double(hi, d.max_time);
            first = false;
        }
    }
    // A range of no width, or one too narrow for its magnitude, is widened so that the axis has an
    // extent: 50 to 50 becomes 50 to 55, and 0 to 0 becomes 0 to 1.
    if (std::fabs(1e-15 * lo) > std::fabs(hi - lo) || hi - lo == 0.0) hi += lo == 0.0 ? 1.0 : std::fabs(lo / 10);
    // The panel limits are only ever widened here; a wider range set earlier stays.
    if (lo < panel->x_min) panel->x_min = lo;
    if (hi > panel->x_max) panel->x_max = hi;
}

extern "C" void an_panel_axes_autosize(AnT_Zone *zone) {
    KEL_FN("an_panel_axes_autosize");
    if (!zone) return;
    if (AnT_Panel *panel = zone->panel) {
        // The panel limits must be brought up to date before they are copied into the zone. A zone
        // without a panel keeps its abscissa range.
        an_panel_abs_minmax_set(panel);
        zone->data_box.x0 = zone->bounds_box.x0 = panel->x_min;
        zone->data_box.x1 = zone->bounds_box.x1 = panel->x_max;
    }
    an_zone_ordinate_autosize(zone, 0);
}

extern "C" void an_zone_ordinate_autosize(AnT_Zone *zone, int consider_range) {
    KEL_FN("an_zone_ordinate_autosize");
    if (!zone) return;
    const int count = an_list_count(zone->vectors);
    if (count == 0) {
        zone->data_box.y0 = zone->bounds_box.y0 = 0.0;
        zone->data_box.y1 = zone->bounds_box.y1 = 1.0;
        return;
    }
    for (int k = 0; k < count; k++) {
        AnT_Vector *v = an_zone_vector(zone, k);
        VeT_Vector shown;
        an_zone_display_vector_get(zone, v, &shown);
        const double smallest = shown.length ? shown.min_val : 0.0;
        const double largest = shown.length ? shown.max_val : 0.0;
        const double lower = v->data.lower_bound, upper = v->data.upper_bound;
        double lo, hi;
        // Without confidence intervals the stored extremes serve and no entry is scanned, so
        // consider_range has no effect on this path. Declared bounds can widen the range but not
        // narrow it.
        if (!zone->show_ci && Ve_Is_Ordinary(smallest) && Ve_Is_Ordinary(largest)) {
            lo = smallest;
            hi = largest;
            if (bound_set(lower) && lower < lo) lo = lower;
            if (bound_set(upper) && upper > hi) hi = upper;
        } else {
            if (consider_range != 0 && consider_range != 1) {
                Kel_Error_Print(4, "Analysis tool:", "an_zone_ordinate_autosize () passsed unknown",
                                "parameter type.", "Please contact Technical Support.");
                return;
            }
            // Starting from opposite infinities lets the first ordinary value set both ends. An
            // end that no value or bound has reached falls back to 0 or 1 after the scan.
            lo = bound_set(lower) ? lower : VeC_Plus_Inf;
            hi = bound_set(upper) ? upper : VeC_Minus_Inf;
            int first = 0, last = shown.length - 1;
            if (consider_range == 1) {
                first = Ve_Prev_Entry(&shown, zone->visible_box.x0);
                last = Ve_Post_Entry(&shown, zone->visible_box.x1);
                if (first < 0 || last < 0) last = -1;
            }
            /* Widths belong to the confidence interval vector, entry by
            ** entry: only when that is what the graph shows. */
            const bool widths = zone->show_ci && v->ci_widths && an_vector_displays_ci(v) &&
                                shown.ordinates == v->ci_data.ordinates;
            for (int i = first; i <= last; i++) {
                double y = shown.ordinates[i];
                /* A width that could not be computed (-1) widens nothing. */
                double w = widths ? v->ci_widths[i] : 0.0;
                if (!Ve_Is_Ordinary(y) || !Ve_Is_Ordinary(w)) continue;
                if (w < 0.0) w = 0.0;
                // The interval reaches the width to either side: a value of 10 with width 2
                // extends the range to 8 and 12.
                if (y + w > hi) hi = y + w;
                if (y - w < lo) lo = y - w;
            }
            if (!Ve_Is_Ordinary(lo)) lo = 0.0;
            if (!Ve_Is_Ordinary(hi)) hi = 1.0;
        }
        // The first vector replaces what the box held from an earlier call; the others can only
        // widen it.
        zone->data_box.y0 = k == 0 ? lo : Kel_Min_Double(zone->data_box.y0, lo);
        zone->data_box.y1 = k == 0 ? hi : Kel_Max_Double(zone->data_box.y1, hi);
    }
    const double y0 = zone->data_box.y0, y1 = zone->data_box.y1;
    zone->bounds_box.y0 = y0;
    zone->bounds_box.y1 = y1;
    // Only the bounds box is padded, while the data box keeps the true extremes: a constant 200
    // gives data 200 to 200 and bounds 200 to 220.
    if (std::fabs(1e-5 * y0) > std::fabs(y1 - y0) || y1 - y0 == 0.0)
        zone->bounds_box.y1 += y0 == 0.0 ? 1.0 : std::fabs(y0 / 10);
}

extern "C" void An_Panel_Base_Init(AnT_Panel *panel, AnT_Zone_Proc extrema_proc) {
    KEL_FN("An_Panel_Base_Init");
    if (!panel) return;
    panel->layout_request = 1;
    panel->panel_color = AnC_Color_Background;
    panel->grid_color = 0;
    panel->text_color = 0;
    // The verification code finds a panel again by this number, so it must differ between panels.
    if (Amptr) panel->serial = Amptr->next_serial++;
    Kel_Str_Dyn_Replace(&panel->title, "");
    panel->show_title = 1;
    panel->x_zoom = 0;
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *zone = an_panel_zone(panel, g);
        // Clearing show_ci before extrema_proc runs makes the ordinate fit take the stored
        // extremes where they are ordinary.
        zone->y_range_set = zone->show_ci = zone->draw_request = zone->zoomed = zone->no_grid = 0;
        zone->flags |= AnC_Flags_Default;
        zone->bg_color = HuxS_Imp_Mono ? 0 : AnC_Color_Background;
        for (int k = 0; k < an_list_count(zone->vectors); k++) an_vector_polish(an_zone_vector(zone, k), zone);
        zone->visible_box = zone->bounds_box;
        if (extrema_proc) extrema_proc(zone);
    }
}

extern "C" void an_panel_init_display(AnT_Panel *panel) {
    KEL_FN("an_panel_init_display");
    An_Panel_Base_Init(panel, an_panel_axes_autosize);
}

// Counts entries in the vector's index range with ymin and ymax included. Special values count
// wherever the limits lie: 1, 5, undefined and 9 within 2 to 6 give 2. The last index is clamped
// because the displayed vector may be shorter than the data it was set from.
int an_values_count(AnT_Zone *zone, AnT_Vector *vector, double ymin, double ymax) {
    VeT_Vector shown;
    an_zone_display_vector_get(zone, vector, &shown);
    int first = vector->first_index < 0 ? 0 : vector->first_index;
    int last = vector->last_index < shown.length ? vector->last_index : shown.length - 1;
    int count = 0;
    for (int i = first; i <= last; i++) {
        double y = shown.ordinates[i];
        if (!Ve_Is_Ordinary(y) || (ymin <= y && y <= ymax)) count++;
    }
    return count;
}

// Magnitudes below 0.001 are written as "0", so -0.0004 shows neither sign nor exponent. The
// buffer must hold KELC_NUM_TEXT_SIZE bytes.
void an_format_float(double number, char *out) {
    if (std::fabs(number) < 0.001) number = 0.0;
    std::snprintf(out, KELC_NUM_TEXT_SIZE, "%g", number);
}
