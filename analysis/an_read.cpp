/*
** This is the implementation of the analysis configuration file (typed
** file kind 32): its table of releases, the one reader of releases 4.0A to
** 6.0H told by flags which fields a file holds, and the writer of the
** body (release 6.0H for the configuration file, the earlier releases
** for the tests).  docs/analysis-configuration-file.md gives the layout of
** every release; release 3.0A is read in an_read30.cpp.
**
** Every value a reader takes is tested: a file that ends early, a value of
** the wrong kind, a count below 0, a series whose count is not the
** statistic's entry count, a colour, style, kind or level outside its
** range, a coordinate outside 16 bits, a box that is not finite and a
** filter name over 511 characters end the read.
*/
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "an_int.h"

// Entries run from the oldest release to the newest, each naming its reader and the step that
// turns its result into what the next entry's reader returns. The 3.0A reader alone builds
// AnT30_Model records, which an_model_30A_to_40A_convert turns into the AnT_Model that the later
// readers fill directly, so the remaining steps pass their data through. The newest release has no
// step, hence the null pointer. A new release needs a new last entry and a real step in place of
// that null.
const KelT_Tfile_Convert_Entry AnI_Read_Convert_Table[AnC_Read_Convert_Num_Entries] = {
    {KELC_RELEASE('A', 3), an_model_30A_read_file, an_model_30A_to_40A_convert},
    {KELC_RELEASE('A', 4), an_model_40A_read_file, an_model_40A_to_60A_convert},
    {KELC_RELEASE('A', 6), an_model_60A_read_file, an_model_60A_to_60C_convert},
    {KELC_RELEASE('C', 6), an_model_60C_read_file, an_model_60C_to_60F_convert},
    {KELC_RELEASE('F', 6), an_model_60F_read_file, an_model_60F_to_60H_convert},
    {KELC_RELEASE('H', 6), an_model_60H_read_file, nullptr},
};
const int AnI_Read_Convert_Num_Entries = AnC_Read_Convert_Num_Entries;

/* ========================================================================
** Values as the readers take them
*/
bool an_read_int(KelT_File *f, int *v) { return Kel_File_Ptbl_Read_Int(f, v) == 1; }

// Both bounds are allowed values. The value is stored before it is tested, so after a false return
// *v may lie outside the range and the record has to be dropped.
bool an_read_int_in(KelT_File *f, int *v, int lo, int hi) {
    return an_read_int(f, v) && *v >= lo && *v <= hi;
}

bool an_read_count(KelT_File *f, int *v) { return an_read_int(f, v) && *v >= 0; }

// Infinities and NaN are refused as well as a failed read, since later arithmetic on boxes, times
// and factors would spread them.
bool an_read_finite(KelT_File *f, double *v) {
    return Kel_File_Ptbl_Read_Double(f, v) == 1 && std::isfinite(*v);
}

// Replaces the text in *slot, freeing the one it held, and touches the slot only once the new text
// is complete. With default_empty a missing string becomes "", so callers may dereference the
// result at once; without it the slot may end up null.
bool an_read_text(KelT_File *f, char **slot, bool default_empty) {
    char *text = nullptr;
    if (Kel_File_Ptbl_Alloc_Read_String(f, &text) != 1) return false;
    if (!text && default_empty && Kel_Str_Dyn_Replace(&text, "") != 1) return false;
    Kel_Free_Memory(*slot);
    *slot = text;
    return true;
}

bool an_read_box(KelT_File *f, AnT_Box *b) {
    return an_read_finite(f, &b->x0) && an_read_finite(f, &b->y0) && an_read_finite(f, &b->x1) &&
           an_read_finite(f, &b->y1);
}

/* An operation record into op (made by An_Template_Op_Alloc). */
bool an_read_op(KelT_File *f, AnT_Template_Op *op) {
    // The name is read into a text of its own first, because filter_name is a fixed array inside
    // the operation and the length has to be known before anything is copied.
    char *name = nullptr;
    bool ok = an_read_int_in(f, &op->kind, AnC_Op_None, AnC_Op_Compliance) &&
              an_read_text(f, &name, true) && std::strlen(name) <= AnC_Text_Max;
    // The extra byte carries the terminator, so filter_name needs room for AnC_Text_Max + 1
    // characters.
    if (ok) std::memcpy(op->filter_name, name, std::strlen(name) + 1);
    Kel_Free_Memory(name);
    int n = 0;
    // From here on ok guards every further read: after the first failure nothing more is taken
    // from the file, and the temporary texts are still freed on the way out.
    ok = ok && an_read_count(f, &n);
    /* Two list items a parameter: an odd length reads (n + 1) / 2 pairs. */
    for (int i = 0; ok && i < n; i += 2) {
        // Declared inside the loop so that each pass starts from null; an_read_text frees whatever
        // its slot holds, and a leftover pointer would be freed twice.
        char *param = nullptr;
        double value = 0;
        ok = an_read_text(f, &param, true) && Kel_File_Ptbl_Read_Double(f, &value) == 1 &&
             an_exec_param_append(op->params, param, value) == 1;
        Kel_Free_Memory(param);
    }
    // Both label lists have the same form, a count and then that many strings, and the input
    // labels come first in the file.
    for (KelT_Textlist *list : {op->input_labels, op->input_names}) {
        ok = ok && an_read_count(f, &n);
        for (int i = 0; ok && i < n; i++) {
            char *text = nullptr;
            ok = an_read_text(f, &text, true) && Kel_Textlist_Append(list, text) == 1;
            Kel_Free_Memory(text);
        }
    }
    for (double &d : op->hist_params) ok = ok && Kel_File_Ptbl_Read_Double(f, &d) == 1;
    return ok;
}

/* Reads the operations of a statistic (K, then K records). */
bool an_read_ops(KelT_File *f, AnT_Vector *v) {
    int k = 0;
    if (!an_read_count(f, &k)) return false;
    // The list is emptied before the records are added, so afterwards it holds just the k
    // operations of the file.
    Kel_Ll_Clear(v->operations);
    for (int i = 0; i < k; i++) {
        AnT_Template_Op *op = An_Template_Op_Alloc();
        // The operation belongs to the list only after the append succeeds. Until then this
        // function has to free it, also when its record was read just in part.
        if (!op || !an_read_op(f, op) || Kel_Ll_Append_Tail(v->operations, op) != 1) {
            An_Template_Op_Dealloc(op);
            return false;
        }
    }
    return true;
}

// Tells the user which array failed; it does not end the read itself, so callers still return
// false after it.
void an_read_array_failure(const char *message) {
    Kel_Beep();
    Hux_Msg(1, message, nullptr, nullptr);
}

namespace {

/* ========================================================================
** The body of releases 4.0A to 6.0H
*/
constexpr int kCoordMin = -32768, kCoordMax = 32767;
// Colours are indexes from 0 to 63, both included.
constexpr int kColorMax = 63;

// version is a set of AnC_Read_ bits rather than an ordered release number, so it must be tested
// with this function and not compared with < or >.
bool has(int version, int flag) { return (version & flag) != 0; }

/* A series of the statistic: count values, which must be the entry count
** n, or 0 for a series it does not hold when may_lack (the summary and
** compliance series).  Reports through the message of the series. */
bool series_read(KelT_File *f, int n, bool may_lack, double **slot, const char *message) {
    int count = 0;
    double *values = nullptr;
    // With n = 100, a count of 100 passes, 99 fails, and 0 passes only if may_lack is set. The
    // values are freed on a mismatch and *slot keeps what it had.
    if (Kel_File_Ptbl_Read_Double_Array(f, &count, &values) != 1 ||
        (count != n && !(may_lack && count == 0))) {
        Kel_Free_Memory(values);
        an_read_array_failure(message);
        return false;
    }
    *slot = values;
    return true;
}

/* The data of a statistic that is no template (item 8). */
bool data_read(KelT_File *f, VeT_Vector *d, int version) {
    // Release 4.0A stores one flat array of time and value pairs, with no start, step, summary or
    // threshold fields, so this branch returns without reading any of those.
    if (has(version, AnC_Read_40A)) {
        int count = 0;
        double *pairs = nullptr;
        if (Kel_File_Ptbl_Read_Double_Array(f, &count, &pairs) != 1) {
            an_read_array_failure("Failure in reading in data entries for analysis configuration");
            return false;
        }
        // Seven stored values give n = 3, and the seventh is not used.
        const int n = count / 2; /* an odd last value is dropped */
        // The copy loop writes both arrays, so both calls have to succeed before it. Time
        // preparation is skipped when there are no entries.
        bool ok = Ve_Alloc_Entries(d, n) == 1 && (n == 0 || Ve_Time_Prepare(d, 1) == 1);
        if (!ok) {
            Kel_Free_Memory(pairs);
            an_read_array_failure(
                "Failure in allocating memory for data entries for analysis configuration");
            return false;
        }
        // The stored values 0, 5, 1, 7 become abscissae 0, 1 and ordinates 5, 7.
        for (int j = 0; j < n; j++) {
            d->abscissae[j] = pairs[2 * j];
            d->ordinates[j] = pairs[2 * j + 1];
        }
        Kel_Free_Memory(pairs);
        return true;
    }
    // In the later releases the ordinates come first, and their count n is the length that every
    // other series of the statistic is checked against.
    int n = 0;
    double *ordinates = nullptr;
    if (Kel_File_Ptbl_Read_Double_Array(f, &n, &ordinates) != 1) {
        an_read_array_failure("Failure in reading in data entries for analysis configuration");
        return false;
    }
    // The statistic takes over the array before the next read can fail, so from here it is
    // released together with the statistic and not in this function.
    d->ordinates = ordinates;
    d->length = d->capacity = n;
    if (!an_read_finite(f, &d->start) || !an_read_finite(f, &d->step)) return false;
    // A step of 0 marks explicit times, which then follow as a series that must have n values. Any
    // other step means even spacing: with start 10 and step 2, entry 3 lies at 10 + 3 * 2 = 16.
    if (d->step == 0.0 &&
        !series_read(f, n, false, &d->abscissae,
                     "Failure in reading in time entries for analysis configuration"))
        return false;
    // The three summary series are in the file only for this vector type. Each may be empty, but a
    // series that is present must match n.
    if (d->vector_type == VeC_Type_Summary &&
        (!series_read(f, n, true, &d->sum_min,
                      "Failure in reading in min summary entries for analysis configuration") ||
         !series_read(f, n, true, &d->sum_max,
                      "Failure in reading in max summary entries for analysis configuration") ||
         !series_read(f, n, true, &d->sum_stddev,
                      "Failure in reading in stddev summary entries for analysis configuration")))
        return false;
    if (!an_read_int_in(f, &d->thresh_kind, VeC_Thresh_None, VeC_Thresh_Le)) return false;
    // Without a threshold the record ends here; reading on would take the fields of the statistic
    // that follow as threshold values.
    if (d->thresh_kind == VeC_Thresh_None) return true;
    return an_read_finite(f, &d->thresh_value) && an_read_finite(f, &d->compliance_pct) &&
           series_read(f, n, true, &d->thresh_totals,
                       "Failure in reading in threshold totals entries for analysis configuration") &&
           series_read(
               f, n, true, &d->thresh_violations,
               "Failure in reading in threshold violation entries for analysis configuration");
}

/* A statistic record into v (made by an_vector_create). */
bool vector_read(KelT_File *f, AnT_Vector *v, int version) {
    VeT_Vector *d = &v->data;
    int packed = 0;
    if (!an_read_int(f, &v->is_template) || !an_read_int(f, &packed)) return false;
    // One integer carries two fields, the time units in the upper 16 bits and the vector type in
    // the lower 16. The stored value 131073 (0x20001) gives time units 2 and type 1.
    d->time_units = packed >> 16;
    const int type = packed & 0xFFFF;
    // A type that is neither enumerated nor summary is not refused but taken as standard. It also
    // decides which fields follow, so it has to be settled before data_read runs.
    d->vector_type = type == VeC_Type_Enumerated || type == VeC_Type_Summary ? type : VeC_Type_Standard;
    if (d->vector_type == VeC_Type_Enumerated) {
        // A missing dictionary name stays null here, unlike the labels, which become empty
        // strings.
        if (!an_read_text(f, &d->dict_name, false)) return false;
        // A second copy is kept on the statistic itself, and vector_write falls back on it when
        // the data no longer has a dictionary name.
        if (d->dict_name && Kel_Str_Dyn_Replace(&v->dict_name_kept, d->dict_name) != 1) return false;
    }
    if (!an_read_text(f, &v->horiz_label, true) || !an_read_text(f, &v->vert_label, true))
        return false;
    if (has(version, AnC_Read_60F)) {
        // The rows stand in file order, each text followed by its shown flag. vector_write lists
        // the same parts in the same order, and the two must change together.
        struct {
            char **text;
            int *shown;
        } parts[] = {{&v->file_name, &v->show_file},   {&v->report_name, &v->show_report},
                     {&v->object_name, &v->show_object}, {&v->stat_name, &v->show_stat},
                     {&v->parameter, &v->show_parameter}, {&v->annotation, &v->show_annotation}};
        // The annotation, last in the table, was added by 6.0H, so a 6.0F file stops after the
        // fifth pair.
        const int count = has(version, AnC_Read_60H) ? 6 : 5;
        // Texts missing from the file are left null here, so code that uses these parts has to
        // allow for that.
        for (int i = 0; i < count; i++)
            if (!an_read_text(f, parts[i].text, false) || !an_read_int(f, parts[i].shown)) return false;
    } else {
        // Before 6.0F there are no shown flags in the file, so they are derived: a part that is
        // not empty counts as shown. Dereferencing the text is possible because an_read_text
        // turned a missing one into "".
        if (!an_read_text(f, &v->parameter, true)) return false;
        if (*v->parameter) v->show_parameter = 1;
        if (has(version, AnC_Read_40A)) {
            // A 4.0A file has no report name, so nothing is read and the field is set to an empty
            // text.
            if (Kel_Str_Dyn_Replace(&v->report_name, "") != 1) return false;
        } else {
            if (!an_read_text(f, &v->report_name, true)) return false;
            if (*v->report_name) v->show_report = 1;
        }
    }
    // The bounds are read without the finite test used for most other numbers, so an infinite
    // bound is accepted.
    if (has(version, AnC_Read_60A) &&
        (Kel_File_Ptbl_Read_Double(f, &d->lower_bound) != 1 ||
         Kel_File_Ptbl_Read_Double(f, &d->upper_bound) != 1))
        return false;
    // A template has no data in the file, and its record goes straight on to the extremes.
    if (!v->is_template && !data_read(f, d, version)) return false;
    if (v->is_template) d->length = 0;
    int selected = 0;
    // The chain follows the order of the file and stops at the first failure, so a field can be
    // moved only if the writer moves it too. The range colour exists from 6.0C on; for earlier
    // files it keeps what an_vector_create gave it. The operations close the record.
    bool ok = an_read_finite(f, &d->max_val) && an_read_finite(f, &d->min_val) &&
              an_read_finite(f, &d->max_time) && an_read_finite(f, &d->min_time) &&
              an_read_int(f, &d->stored_words[0]) && an_read_int(f, &d->stored_words[1]) &&
              an_read_int_in(f, &v->color, 0, kColorMax) &&
              (!has(version, AnC_Read_60C) || an_read_int_in(f, &v->range_color, 0, kColorMax)) &&
              an_read_int_in(f, &v->draw_style, AnC_Style_Sample_Hold, AnC_Style_Own) &&
              an_read_int(f, &selected) && an_read_text(f, &v->full_name, true) &&
              an_read_text(f, &v->horiz_scalar, true) && an_read_text(f, &v->vert_scalar, true) &&
              an_read_text(f, &v->param_scalar, true) && an_read_int(f, &v->from_scalar_data) &&
              an_read_int(f, &v->not_replayable) && an_read_ops(f, v);
    v->selected = selected;
    return ok;
}

} // namespace

// Used by the readers of both the 3.0A and the later graph records. The kinds are named one by
// one, so a new kind has to be added here before a file that holds it can be read.
bool an_zone_kind_known(int kind) {
    switch (kind) {
    case AnC_Zone_As_Is:
    case AnC_Zone_Together:
    case AnC_Zone_Scatter:
    case AnC_Zone_Sample_Hist:
    case AnC_Zone_Time_Hist:
    case AnC_Zone_Pdf:
    case AnC_Zone_Cdf:
    case AnC_Zone_Pmf:
    case AnC_Zone_Pscalar:
    case AnC_Zone_Compliance:
        return true;
    default:
        return false;
    }
}

namespace {

/* A graph record into zone (which belongs to its panel already). */
bool zone_read(KelT_File *f, AnT_Zone *zone, int version) {
    int flags = 0, s = 0;
    // A height of -1 is a legal value; the conversion from 3.0A sets it for every graph it makes.
    if (!an_read_int_in(f, &zone->height, -1, kCoordMax) || !an_read_int(f, &zone->show_ci))
        return false;
    // The confidence level is in the file only when the interval is shown, and zone_write leaves
    // it out under the same condition.
    if (zone->show_ci && !an_read_int_in(f, &zone->ci_level, 0, 4)) return false;
    if (!an_read_int(f, &zone->holds_template) || !an_read_int(f, &zone->y_range_set)) return false;
    if (has(version, AnC_Read_60A)) {
        if (!an_read_int(f, &zone->range_display) || !an_read_int(f, &flags)) return false;
        // The flags are stored as a signed integer. The cast keeps the bit pattern, and zone_write
        // casts back.
        zone->flags = static_cast<unsigned int>(flags);
    }
    if (!an_read_count(f, &s)) return false;
    for (int i = 0; i < s; i++) {
        AnT_Vector *v = an_vector_create();
        if (!v) return false;
        // Until the append below, the statistic belongs to this loop, which frees it on each
        // failing path.
        if (!vector_read(f, v, version)) {
            an_dealloc_vector(v);
            return false;
        }
        // Runs after the whole record is read, because both the template flag and any dictionary
        // name come from it. Templates and statistics with data take different calls.
        if (v->is_template) an_vector_dict_set(v);
        else an_vector_enum_process(v);
        if (Kel_Ll_Append_Tail(zone->vectors, v) != 1) {
            an_dealloc_vector(v);
            return false;
        }
    }
    // These fields follow the statistics in the file. On failure the zone is left as it is, since
    // it already belongs to the panel and goes with it.
    return an_read_box(f, &zone->visible_box) && an_read_box(f, &zone->data_box) &&
           an_read_box(f, &zone->bounds_box) && an_read_finite(f, &zone->x_factor) &&
           an_read_finite(f, &zone->y_factor) && an_read_int(f, &zone->kind) &&
           an_zone_kind_known(zone->kind) && an_read_int_in(f, &zone->bg_color, 0, kColorMax) &&
           an_read_int(f, &zone->no_grid);
}

/* A panel record into panel (made by an_panel_create). */
bool panel_read(KelT_File *f, AnT_Panel *panel, int version) {
    int display = 0, g = 0;
    AnT_Rect &r = panel->stored_rect;
    // The reads follow the file order. The graph count g is taken here, ahead of the 6.0C fields,
    // although the graphs themselves come after those fields.
    bool ok = an_read_text(f, &panel->title, true) && an_read_int(f, &panel->show_title) &&
              an_read_int_in(f, &r.left, kCoordMin, kCoordMax) &&
              an_read_int_in(f, &r.top, kCoordMin, kCoordMax) &&
              an_read_int_in(f, &r.right, kCoordMin, kCoordMax) &&
              an_read_int_in(f, &r.bottom, kCoordMin, kCoordMax) &&
              an_read_int_in(f, &panel->panel_color, 0, kColorMax) &&
              an_read_int_in(f, &panel->text_color, 0, kColorMax) &&
              an_read_int_in(f, &panel->grid_color, 0, kColorMax) &&
              an_read_finite(f, &panel->x_min) && an_read_finite(f, &panel->x_max) &&
              an_read_int(f, &panel->x_zoom) && an_read_int(f, &display) && an_read_count(f, &g);
    if (!ok) return false;
    // One integer holds two flags: bit 1 asks for a layout and bit 2 hides the panel. A stored 2
    // gives layout_request 0 and hidden 1, a stored 3 sets both. Higher bits are ignored.
    panel->layout_request = display & 1 ? 1 : 0;
    panel->hidden = display & 2 ? 1 : 0;
    // The dates may be missing and then stay null. In files before 6.0C these five fields keep the
    // values from an_panel_create.
    if (has(version, AnC_Read_60C) &&
        (!an_read_text(f, &panel->start_date, false) || !an_read_text(f, &panel->start_time, false) ||
         !an_read_int(f, &panel->elapsed_format) || !an_read_int_in(f, &panel->axis_mode, 0, 3) ||
         !an_read_int_in(f, &panel->time_unit, 0, 2)))
        return false;
    for (int i = 0; i < g; i++) {
        // A new panel already has its first graph, so the first record fills that one and new
        // graphs are made only for the rest. With g = 3 one graph is reused and two are added;
        // with g = 0 the panel keeps its first graph unread.
        AnT_Zone *zone = i == 0 ? an_panel_zone(panel, 0) : an_zone_create();
        if (!zone) return false;
        if (i > 0) {
            // The graph is tied to its panel before its record is read, as zone_read expects. A
            // record that fails then needs no cleanup here, because destroying the panel covers
            // it.
            zone->panel = panel;
            // Taken before the append, the list count is the position the graph is about to get:
            // with one graph present the new index is 1.
            zone->index = an_list_count(panel->zones);
            if (Kel_Ll_Append_Tail(panel->zones, zone) != 1) {
                an_zone_contents_dealloc_core(zone, 0);
                return false;
            }
        }
        if (!zone_read(f, zone, version)) return false;
    }
    return true;
}

/* ========================================================================
** The writer, the mirror of the reader.  A value that cannot be written
** marks the write failed, and the file is then not kept.
*/
struct Writer {
    // Borrowed: whoever opened the file also closes or aborts it.
    KelT_File *f;
    bool ok = true;
    // The write stands before && ok, so it is made even after an earlier failure, while ok stays
    // false once it has become false. Callers can write a whole record and test ok once at the
    // end.
    void i(int v) { ok = Kel_File_Ptbl_Write_Int(f, v) == 1 && ok; }
    void d(double v) { ok = Kel_File_Ptbl_Write_Double(f, v) == 1 && ok; }
    void t(const char *v) { ok = Kel_File_Ptbl_Write_Text(f, v) == 1 && ok; }
    void a(int n, const double *v) { ok = Kel_File_Ptbl_Write_Double_Array(f, n, v) == 1 && ok; }
    void box(const AnT_Box &b) {
        for (double v : {b.x0, b.y0, b.x1, b.y1}) d(v);
    }
    /* A series of the statistic: its n values, or none when it holds none. */
    void series(const double *values, int n) { a(values ? n : 0, values); }
};

void op_write(Writer &w, const AnT_Template_Op *op) {
    w.i(op->kind);
    w.t(op->filter_name);
    // Rounds down to whole name and value pairs: five list items give 5 / 2 * 2 = 4. The number
    // written counts items and not pairs, as an_read_op expects.
    const int n = an_list_count(op->params) / 2 * 2;
    w.i(n);
    for (int k = 0; k < n; k += 2) {
        // The list alternates between a name and a pointer to its double, so the items at even
        // positions are texts and those at odd positions are values.
        w.t(static_cast<const char *>(op->params->items[k]));
        w.d(*static_cast<const double *>(op->params->items[k + 1]));
    }
    for (const KelT_Textlist *list : {op->input_labels, op->input_names}) {
        const int count = Kel_Textlist_Count(list);
        w.i(count);
        for (int k = 0; k < count; k++) w.t(Kel_Textlist_Line_Get(list, k));
    }
    for (double h : op->hist_params) w.d(h);
}

void data_write(Writer &w, const VeT_Vector *d, int version) {
    const int n = d->length;
    // The time of entry j, taken from the explicit array when there is one and otherwise worked
    // out from start and step.
    auto abscissa = [d](int j) { return d->abscissae ? d->abscissae[j] : d->start + j * d->step; };
    if (has(version, AnC_Read_40A)) {
        // Release 4.0A wants times and values interleaved, so they are gathered first: n entries
        // make an array of 2 * n doubles. The index is widened to size_t before it is doubled.
        std::vector<double> pairs(size_t(n) * 2);
        for (int j = 0; j < n; j++) {
            pairs[2 * size_t(j)] = abscissa(j);
            pairs[2 * size_t(j) + 1] = d->ordinates[j];
        }
        w.a(2 * n, pairs.data());
        return;
    }
    w.a(n, d->ordinates);
    /* An explicit abscissa is stored with step 0. */
    const bool explicit_x = d->abscissae || d->step == 0.0;
    w.d(d->start);
    // Writing 0 tells data_read that a series of times follows. A real step must not be written
    // beside explicit times, or the reader would skip looking for them and lose its place.
    w.d(explicit_x ? 0.0 : d->step);
    if (explicit_x) {
        // Needed when the step is 0 but there is no array of times. The reader demands n times
        // after a step of 0, so they are built here, each equal to start.
        std::vector<double> x;
        if (!d->abscissae)
            for (int j = 0; j < n; j++) x.push_back(abscissa(j));
        w.a(n, d->abscissae ? d->abscissae : x.data());
    }
    // The conditions from here on are those of data_read. A series the statistic lacks is written
    // with count 0, which the reader accepts for these series.
    if (d->vector_type == VeC_Type_Summary) {
        w.series(d->sum_min, n);
        w.series(d->sum_max, n);
        w.series(d->sum_stddev, n);
    }
    w.i(d->thresh_kind);
    if (d->thresh_kind == VeC_Thresh_None) return;
    w.d(d->thresh_value);
    w.d(d->compliance_pct);
    w.series(d->thresh_totals, n);
    w.series(d->thresh_violations, n);
}

void vector_write(Writer &w, const AnT_Vector *v, int version) {
    const VeT_Vector *d = &v->data;
    w.i(v->is_template);
    // The reverse of the unpacking in vector_read: time units 3 and type 2 give 3 * 65536 + 2 =
    // 196610. The shift is done on unsigned values, where moving bits into the sign position is
    // well defined.
    w.i(static_cast<int>((static_cast<unsigned>(d->time_units) << 16) |
                         (static_cast<unsigned>(d->vector_type) & 0xFFFF)));
    // The name kept on the statistic stands in when the data has none.
    if (d->vector_type == VeC_Type_Enumerated) w.t(d->dict_name ? d->dict_name : v->dict_name_kept);
    w.t(v->horiz_label);
    w.t(v->vert_label);
    if (has(version, AnC_Read_60F)) {
        const char *texts[] = {v->file_name, v->report_name, v->object_name,
                               v->stat_name, v->parameter,   v->annotation};
        const int shown[] = {v->show_file, v->show_report,    v->show_object,
                             v->show_stat, v->show_parameter, v->show_annotation};
        for (int k = 0; k < (has(version, AnC_Read_60H) ? 6 : 5); k++) {
            w.t(texts[k]);
            w.i(shown[k]);
        }
    } else {
        w.t(v->parameter);
        // The 4.0A layout has no report name, so it is left out there, as vector_read expects.
        if (!has(version, AnC_Read_40A)) w.t(v->report_name);
    }
    if (has(version, AnC_Read_60A)) {
        w.d(d->lower_bound);
        w.d(d->upper_bound);
    }
    // Templates write no data at all, which is why the reader takes the template flag first.
    if (!v->is_template) data_write(w, d, version);
    // Each maximum goes before its minimum, values before times. The reader cannot detect a swap,
    // since any finite number passes its test.
    for (double x : {d->max_val, d->min_val, d->max_time, d->min_time}) w.d(x);
    w.i(d->stored_words[0]);
    w.i(d->stored_words[1]);
    w.i(v->color);
    if (has(version, AnC_Read_60C)) w.i(v->range_color);
    w.i(v->draw_style);
    w.i(v->selected);
    w.t(v->full_name);
    w.t(v->horiz_scalar);
    w.t(v->vert_scalar);
    w.t(v->param_scalar);
    w.i(v->from_scalar_data);
    w.i(v->not_replayable);
    // The count has to match the number of records that follow, because the reader has no other
    // mark for the end of the statistic.
    w.i(an_list_count(v->operations));
    for (int k = 0; k < an_list_count(v->operations); k++)
        op_write(w, static_cast<const AnT_Template_Op *>(v->operations->items[k]));
}

void zone_write(Writer &w, const AnT_Zone *z, int version) {
    w.i(z->height);
    w.i(z->show_ci);
    // Written only when the interval is shown; otherwise the reader would take the level for the
    // template flag.
    if (z->show_ci) w.i(z->ci_level);
    w.i(z->holds_template);
    w.i(z->y_range_set);
    if (has(version, AnC_Read_60A)) {
        w.i(z->range_display);
        w.i(static_cast<int>(z->flags));
    }
    w.i(an_list_count(z->vectors));
    for (int k = 0; k < an_list_count(z->vectors); k++) vector_write(w, an_zone_vector(z, k), version);
    w.box(z->visible_box);
    w.box(z->data_box);
    w.box(z->bounds_box);
    w.d(z->x_factor);
    w.d(z->y_factor);
    w.i(z->kind);
    w.i(z->bg_color);
    w.i(z->no_grid);
}

void panel_write(Writer &w, const AnT_Panel *p, int version) {
    w.t(p->title);
    w.i(p->show_title);
    // The order is left, top, right, bottom. The reader accepts coordinates within 16 bits only,
    // and no range is tested while writing.
    for (int c : {p->stored_rect.left, p->stored_rect.top, p->stored_rect.right, p->stored_rect.bottom})
        w.i(c);
    w.i(p->panel_color);
    w.i(p->text_color);
    w.i(p->grid_color);
    w.d(p->x_min);
    w.d(p->x_max);
    w.i(p->x_zoom);
    // Packs the two flags as panel_read unpacks them: a hidden panel that also asks for a layout
    // gives 1 | 2 = 3.
    w.i((p->layout_request ? 1 : 0) | (p->hidden ? 2 : 0));
    // The number of graphs goes out before the 6.0C fields, and the graphs after them.
    w.i(an_list_count(p->zones));
    if (has(version, AnC_Read_60C)) {
        w.t(p->start_date);
        w.t(p->start_time);
        w.i(p->elapsed_format);
        w.i(p->axis_mode);
        w.i(p->time_unit);
    }
    for (int k = 0; k < an_list_count(p->zones); k++) zone_write(w, an_panel_zone(p, k), version);
}

/* The lists of a configuration emptied (made when missing). */
bool lists_ready(AnT_Model *m) {
    // Lists that already exist are emptied and reused. A list that cannot be made ends the loop,
    // and the caller reports the read as failed.
    for (KelT_Ll_Desc **l : {&m->panels, &m->added_panels, &m->changed_panels}) {
        if (*l) Kel_Ll_Clear(*l);
        else if (!(*l = Kel_Ll_Create())) return false;
    }
    return true;
}

} // namespace

/* ========================================================================
** Reading
*/
void an_read_vector_failure(AnT_Panel *panel) {
    // The panel is not in the model's list at this point, so destroying it here takes along the
    // graphs and statistics it has gathered and frees nothing twice.
    an_panel_destroy(panel);
    Kel_Error_Print(2, "an", "Unable to complete loading of traces",
                    "due to a failure to allocate memory", nullptr);
}

// Fills the model given in the state and returns that same pointer, or returns null with *status
// set to 2. After a failure the panels already read stay in the model; an_model_read_file_core
// empties it.
void *an_model_read_core(KelT_File *f, int *status, void *state_ptr, int version) {
    auto *state = static_cast<AnT_Read_State *>(state_ptr);
    AnT_Model *m = state->model;
    m->lock_state = state->lock_result;
    // A name too long for the field is cut to fit and still ends with a terminator.
    std::snprintf(m->name, sizeof m->name, "%s", state->model_name ? state->model_name : "");
    int count = 0;
    if (!lists_ready(m) || !an_read_count(f, &count)) {
        *status = 2;
        return nullptr;
    }
    for (int i = 0; i < count; i++) {
        AnT_Panel *panel = an_panel_create();
        if (!panel) {
            Kel_Error_Print(2, "an", "Unable to complete loading of panels",
                            "due to a lack of available memory", nullptr);
            *status = 2;
            return nullptr;
        }
        // The panel joins the model only after its whole record has been read, so the list holds
        // no half-read panel.
        if (!panel_read(f, panel, version) || Kel_Ll_Append_Tail(m->panels, panel) != 1) {
            an_read_vector_failure(panel);
            *status = 2;
            return nullptr;
        }
    }
    return m;
}

// The readers from 4.0A to 6.0H differ only in the flag set they pass on. The flags decide which
// fields are expected, so a wrong set shifts every later read.
void *an_model_40A_read_file(KelT_File *f, int *status, void *state) {
    return an_model_read_core(f, status, state, AnC_Flags_40A);
}
void *an_model_60A_read_file(KelT_File *f, int *status, void *state) {
    return an_model_read_core(f, status, state, AnC_Flags_60A);
}
void *an_model_60C_read_file(KelT_File *f, int *status, void *state) {
    return an_model_read_core(f, status, state, AnC_Flags_60C);
}
void *an_model_60F_read_file(KelT_File *f, int *status, void *state) {
    return an_model_read_core(f, status, state, AnC_Flags_60F);
}
void *an_model_60H_read_file(KelT_File *f, int *status, void *state) {
    return an_model_read_core(f, status, state, AnC_Flags_60H);
}

/* Every difference between 4.0A and 6.0H is the core reader's. */
void *an_model_40A_to_60A_convert(void *data, int *, void *) { return data; }
void *an_model_60A_to_60C_convert(void *data, int *, void *) { return data; }
void *an_model_60C_to_60F_convert(void *data, int *, void *) { return data; }
void *an_model_60F_to_60H_convert(void *data, int *, void *) { return data; }

/* The failure of a whole read, told with the file's path when it has one. */
static void read_failure_report(const char *name) {
    char path[KELC_TFILE_PATH_SIZE];
    // The parentheses, the full stop and the terminator add four characters to the longest path,
    // which the eight extra bytes cover.
    char line[KELC_TFILE_PATH_SIZE + 8];
    if (Kel_Tfile_Path(32, name, path, sizeof path) == 1) {
        std::snprintf(line, sizeof line, "(%s).", path);
        Kel_Error_Print(2, "an", "Cannot read analysis panel configuration file", line, nullptr);
    } else {
        std::snprintf(line, sizeof line, "Cannot read analysis panel configuration (%.4000s).", name);
        Kel_Error_Print(2, "an", line, nullptr, nullptr);
    }
}

// Returns 1 when the configuration was read and -1 otherwise. If the file cannot be opened the
// model keeps its contents; if the file opens but does not read whole, the model ends up empty.
// The optional step opened runs once, after the file is open and before the old contents go.
int an_model_read_file_core(AnT_Model *m, const char *name, int lock_intent,
                            void (*opened)(void *data), void *data) {
    if (!m || !name) return -1;
    int lock = 0, other = 0;
    /* With a step to run once the file is open, the lock is taken after
    ** it, so that the step may give up the lock of the file read before
    ** (the same file, read again). */
    KelT_File *f = Kel_Tfile_Open_Status(KELC_TFILE_READ, 32, name, opened ? 0 : lock_intent,
                                         &lock, &other, 0);
    if (!f) return -1; /* the configuration is untouched */
    std::string chosen = name; /* name may be the configuration's own field */
    if (opened) {
        opened(data);
        // Failing to get the lock does not stop the read; it goes on with lock = 0, and the model
        // records that state.
        if (lock_intent == 1 && Kel_Tfile_Lock(32, chosen.c_str(), &lock) != 1) lock = 0;
    }
    /* What the configuration held goes before it is made anew. */
    an_model_contents_dealloc(m);
    an_model_init(m);
    AnT_Read_State state = {m, nullptr, lock, other};
    // The state gets its own copy of the name. If that copy cannot be made, the read is skipped
    // and the failure path below runs.
    Kel_Str_Dyn_Replace(&state.model_name, chosen.c_str());
    int status = 0;
    void *got = state.model_name ? Kel_Tfile_Read(f, AnI_Read_Convert_Num_Entries,
                                                  AnI_Read_Convert_Table, &status, &state)
                                 : nullptr;
    // The file is closed and the name freed before the outcome is looked at, so both paths below
    // share this cleanup.
    Kel_Tfile_Close(f);
    Kel_Free_Memory(state.model_name);
    if (got) {
        m->read_status = status == 1 ? 1 : 0;
        return 1;
    }
    read_failure_report(chosen.c_str());
    /* A file that did not read whole leaves nothing of it behind: no
    ** panels a Save would write over it, no name of it, no lock on it. */
    an_model_contents_dealloc(m);
    an_model_init(m);
    // A lock obtained for this file is given up here. lock_state is cleared afterwards because the
    // emptied model stands for no file.
    if (lock) Kel_Tfile_Unlock(32, chosen.c_str(), &lock);
    m->lock_state = 0;
    return -1;
}

// With no step to run, the lock is asked for in the open call itself.
int an_model_read_file(AnT_Model *m, const char *name, int lock_intent) {
    return an_model_read_file_core(m, name, lock_intent, nullptr, nullptr);
}

/* ========================================================================
** Writing
*/
int an_model_write_body(KelT_File *f, const AnT_Model *m, int version) {
    // Writes the body alone; the release number must already be in the file. Nothing stops at the
    // first error, and the result is -1 if any single write failed.
    Writer w{f};
    w.i(an_list_count(m->panels));
    for (int i = 0; i < an_list_count(m->panels); i++)
        panel_write(w, static_cast<const AnT_Panel *>(m->panels->items[i]), version);
    return w.ok ? 1 : -1;
}

int an_model_write_file(void *model) {
    auto *m = static_cast<AnT_Model *>(model);
    if (!m) return -1;
    // Opened under the model's own name and lock state, which the last read set.
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 32, m->name, &m->lock_state, 0);
    if (!f) return -1;
    // The release goes in ahead of the body and must agree with the flags passed to the body
    // writer, because the reader picks its field set by release.
    if (Kel_Tfile_Release_Write(f, KELC_RELEASE('H', 6)) != 1 ||
        an_model_write_body(f, m, AnC_Flags_60H) != 1) {
        Kel_File_Abort(f); /* the old file stays as it was */
        Kel_Error_Print(2, "an", "Unable to write analysis configuration", m->name, nullptr);
        return -1;
    }
    // A failing close counts as a failed write, so callers must not take the file as saved before
    // this returns 1.
    return Kel_File_Close(f) == 1 ? 1 : -1;
}
