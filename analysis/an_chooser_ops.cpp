/*
** This is the implementation of the result chooser's operations: the
** operation a name of its pop-up stands for, the statistical functions
** applied to one statistic, the scatter of two, the filter run over chosen
** statistics and the processing of a list by one operation; and what the
** rest of the analysis editor uses of them, the valid-data test and the
** order of scalar names.
*/
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "an_int.h"
#include "fi.h"

namespace {

/* printf into a new std::string. */
template <class... Args> std::string format(const char *fmt, Args... args) {
    // The first pass writes nothing and returns the length the text needs. A formatting error
    // returns a negative number, which gives an empty string instead of a huge size.
    int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    // The extra byte in the bound is for the terminator, which lands on the one the string already
    // keeps at data()[size()]. Without it the last character would be cut off.
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

// Codes other than 0 and 1 read as generic, among them the 2 that a scatter result is given.
const char *unit_word(int time_units) {
    return time_units == 0 ? "sec" : time_units == 1 ? "month" : "generic";
}

} // namespace

int an_trace_has_valid_data(const AnT_Vector *vector) { return an_ve_has_valid_data(&vector->data); }

// The sign runs opposite to strcmp: 1 when a sorts before b, otherwise -1. It never returns 0, so
// equal names give -1, and a null name compares as an empty one.
int an_string_compare(const char *a, const char *b) {
    return std::strcmp(a ? a : "", b ? b : "") < 0 ? 1 : -1;
}

// Changes the statistic in place: labels first, then data, then the operation is recorded in its
// list. A type outside the switch, such as AnC_Zone_Together, returns before anything is touched,
// which is how "As Is" passes through an_chooser_vectors_process unchanged.
void an_chooser_vector_function_execute(AnT_Vector *vector, int function_type,
                                        double hist_sampling_interval, int *time_mode_ptr) {
    int kind;
    switch (function_type) {
    case AnC_Zone_Sample_Hist: kind = AnC_Op_Sample_Hist; break;
    case AnC_Zone_Time_Hist: kind = AnC_Op_Time_Hist; break;
    case AnC_Zone_Pdf: kind = AnC_Op_Pdf; break;
    case AnC_Zone_Cdf: kind = AnC_Op_Cdf; break;
    case AnC_Zone_Pmf: kind = AnC_Op_Pmf; break;
    case AnC_Zone_Compliance: kind = AnC_Op_Compliance; break;
    default: return;
    }
    AnT_Template_Op *op = An_Template_Op_Alloc();
    if (!op) return;
    // The operation keeps the source's full name as its input label, with an empty line when there
    // is none.
    Kel_Textlist_Append(op->input_labels, vector->full_name ? vector->full_name : "");
    op->kind = kind;
    if (kind == AnC_Op_Sample_Hist || kind == AnC_Op_Time_Hist) op->hist_params[0] = hist_sampling_interval;
    const char *unit = unit_word(vector->data.time_units); /* before the operation */
    // This points into the vector's own stat_name, so the new text has to be complete in stat
    // before stat_name is replaced below.
    const char *name = vector->stat_name ? vector->stat_name : "";
    std::string stat;
    // An interval of 0.5 on a statistic named "delay" gives "Frequency [sampling interval = 0.5]
    // of delay". The doubled percent sign in the compliance text prints as one.
    switch (kind) {
    case AnC_Op_Sample_Hist:
        stat = format("Frequency [sampling interval = %.15g] of %s", hist_sampling_interval, name);
        break;
    case AnC_Op_Time_Hist:
        stat = format("Total Time (%s) [sampling interval = %.15g] of %s", unit, hist_sampling_interval,
                      name);
        break;
    case AnC_Op_Pdf: stat = format("Probability Density of %s", name); break;
    case AnC_Op_Cdf: stat = format("Prob [<= value] of %s", name); break;
    case AnC_Op_Pmf: stat = format("Prob [= value] of %s", name); break;
    default: stat = format("[%% of values in compliance] of %s", name); break;
    }
    Kel_Str_Dyn_Replace(&vector->stat_name, stat.c_str());
    // Compliance still runs along time and leaves the caller's time mode alone. The other kinds
    // have values on the horizontal axis, so they switch the mode as well.
    if (kind == AnC_Op_Compliance) {
        Kel_Str_Dyn_Replace(&vector->horiz_label, format("time (%s)", unit).c_str());
    } else {
        Kel_Str_Dyn_Replace(&vector->horiz_label, "value");
        if (time_mode_ptr) *time_mode_ptr = 3;
    }
    an_vector_op_apply(vector, op);
    // On success the vector's list owns the operation; otherwise it is still ours and has to be
    // freed here.
    if (Kel_Ll_Append_Tail(vector->operations, op) != 1) An_Template_Op_Dealloc(op);
}

AnT_Vector *an_chooser_vector_filter_execute(const char *filter_name, int filter_fdesc,
                                             const KelT_Textlist *filter_input_names,
                                             const KelT_Textlist *filter_param_names,
                                             const KelT_Textlist *filter_param_values,
                                             const KelT_Ll_Desc *vector_lptr, int vect_start_index,
                                             int *) {
    // The result is a new vector that the caller owns, or null on failure. The source statistics
    // stay in their list, and removing them is left to the caller.
    AnT_Vector *result = an_vector_create();
    AnT_Template_Op *op = An_Template_Op_Alloc();
    KelT_Ll_Desc *inputs = Kel_Ll_Create(), *params = Kel_Ll_Create();
    // The captures are by reference, so this sees the pointers as they stand when it is called,
    // not as they were here.
    auto give_up = [&]() {
        an_dealloc_vector(result);
        An_Template_Op_Dealloc(op);
        an_exec_lists_free(inputs, params);
        return static_cast<AnT_Vector *>(nullptr);
    };
    if (!result || !op || !inputs || !params) return give_up();
    op->kind = AnC_Op_Filter;
    std::snprintf(op->filter_name, sizeof op->filter_name, "%s", filter_name ? filter_name : "");
    const int count = an_list_count(vector_lptr);
    const int start = vect_start_index;
    // With 5 statistics and a start index of 3, three inputs take positions 3, 4 and 3 again. The
    // range test on start also keeps count - start at 1 or more, so the remainder never divides by
    // zero.
    for (int j = 0; j < Kel_Textlist_Count(filter_input_names); j++) {
        const char *input = Kel_Textlist_Line_Get(filter_input_names, j);
        /* The inputs take the statistics in turn from the start index,
        ** going back to the start index (not to 0) past the end. */
        const AnT_Vector *s = start >= 0 && start < count
                                  ? static_cast<const AnT_Vector *>(vector_lptr->items[start + j % (count - start)])
                                  : nullptr;
        if (!s) return give_up();
        // The first input alone gives the result its identity and its history; later inputs
        // contribute data and a label.
        if (j == 0) {
            Kel_Str_Dyn_Replace(&result->full_name, s->full_name);
            Kel_Str_Dyn_Replace(&result->horiz_scalar, s->horiz_scalar);
            Kel_Str_Dyn_Replace(&result->vert_scalar, s->vert_scalar);
            Kel_Str_Dyn_Replace(&result->param_scalar, s->param_scalar);
            result->from_scalar_data = s->from_scalar_data;
            result->not_replayable = s->not_replayable;
            /* Operation by operation: the two statistics never share one. */
            if (an_template_ops_copy(s->operations, result->operations) != 1) result->not_replayable = 1;
        }
        if (an_exec_input_append(inputs, input, &s->data) != 1) return give_up();
        // Names and labels are appended together, so line j of one belongs to line j of the other.
        Kel_Textlist_Append(op->input_names, input);
        Kel_Textlist_Append(op->input_labels, s->full_name ? s->full_name : "");
    }
    for (int i = 0; i < Kel_Textlist_Count(filter_param_names); i++) {
        const char *pname = Kel_Textlist_Line_Get(filter_param_names, i);
        double value = Kel_Str_To_Double(Kel_Textlist_Line_Get(filter_param_values, i));
        // Each parameter is stored twice: params is freed after the run, while op->params stays
        // with the recorded operation.
        if (an_exec_param_append(params, pname, value) != 1 || an_exec_param_append(op->params, pname, value) != 1)
            return give_up();
    }
    int rc = Fi_Execute(filter_fdesc, inputs, params, &result->data);
    an_exec_lists_free(inputs, params); /* emptied by the run: the lists only */
    // Cleared because give_up may still run below and would otherwise pass on the lists just
    // freed.
    inputs = params = nullptr;
    if (rc != 1 || Kel_Ll_Append_Tail(result->operations, op) != 1) return give_up();
    return result;
}

/* ------------------------------------------------------------------------
** The chooser's operation: determination from the pop-ups' names
*/
namespace {

struct Named_Op {
    const char *name;
    int code;
};
// The match is exact, so these texts must equal the pop-up's entries. A name that is not found
// here is taken for a compiled filter and opened as one.
const Named_Op kNamedOps[] = {{"As Is", AnC_Zone_Together},
                              {"Probability Density (PDF)", AnC_Zone_Pdf},
                              {"Cumulative Distribution (CDF)", AnC_Zone_Cdf},
                              {"Probability Mass (PMF)", AnC_Zone_Pmf},
                              {"Histogram (Sample Distribution)", AnC_Zone_Sample_Hist},
                              {"Histogram (Time Distribution)", AnC_Zone_Time_Hist},
                              {"Scatter Plot (Time Join)", AnC_Zone_Scatter}};

void lists_empty(KelT_Textlist *a, KelT_Textlist *b, KelT_Textlist *c) {
    for (KelT_Textlist *t : {a, b, c}) Kel_Textlist_Lines_Dealloc(t);
}

/* A text list's lines from a filter query's list of texts (which it
** empties). */
void lines_take(KelT_Ll_Desc *from, KelT_Textlist *to) {
    for (int i = 0; i < an_list_count(from); i++) Kel_Textlist_Append(to, static_cast<const char *>(from->items[i]));
    Kel_Ll_Dealloc(from);
}

} // namespace

// The type and the filter name are read as well as written: on entry they hold the previous
// choice, which decides whether entered parameter values survive. The filter name buffer must have
// room for AnC_Text_Size bytes.
void an_chooser_trace_operation_determine(const char *name, int *trace_type_ptr, int *num_wanted_ptr,
                                          char *filter_name, KelT_Textlist *inputs, KelT_Textlist *param_names,
                                          KelT_Textlist *param_values) {
    KEL_FN("an_chooser_trace_operation_determine");
    // Saved now because the loop overwrites the type before the histogram test needs the old one.
    const int previous = *trace_type_ptr;
    for (const Named_Op &op : kNamedOps) {
        if (std::strcmp(name, op.name) != 0) continue;
        *trace_type_ptr = op.code;
        // An empty filter name is what marks a built-in operation for an_chooser_vectors_process.
        filter_name[0] = '\0';
        *num_wanted_ptr = AnC_Chooser_Any;
        if (op.code == AnC_Zone_Sample_Hist || op.code == AnC_Zone_Time_Hist) {
            /* The same histogram again keeps the interval entered; one
            ** whose lists hold no interval yet (a chooser opened on it)
            ** gets one as well. */
            if (previous != op.code || Kel_Textlist_Count(param_names) == 0) {
                lists_empty(inputs, param_names, param_values);
                Kel_Textlist_Append(param_names, "sampling interval");
                Kel_Textlist_Append(param_values, "0.0");
            }
        } else {
            lists_empty(inputs, param_names, param_values);
        }
        return;
    }
    /* A compiled filter; the same one again keeps its parameter values. */
    if (std::strcmp(name, filter_name) == 0) return;
    std::snprintf(filter_name, AnC_Text_Size, "%s", name);
    *trace_type_ptr = AnC_Zone_Together;
    *num_wanted_ptr = AnC_Chooser_Any;
    // Emptied before the load, so a filter that cannot be opened or queried does not show the
    // previous one's inputs and parameters.
    lists_empty(inputs, param_names, param_values);
    int handle = -1;
    if (Fi_Exec_Open(name, &handle) != 1) {
        Hux_Msg(1, format("Unable to Load Filter (%s)", name).c_str(), "", "");
        *num_wanted_ptr = 0;
        return;
    }
    KelT_Ll_Desc *in = Kel_Ll_Create(), *pn = Kel_Ll_Create(), *pv = Kel_Ll_Create();
    if (in && Fi_Exec_Inputs_Query(handle, in) == 1) lines_take(in, inputs);
    // Names and values are taken only when both came from one successful query, which keeps line i
    // of one list matched to line i of the other.
    if (pn && pv && Fi_Exec_Params_Query(handle, pn, pv) == 1) {
        lines_take(pn, param_names);
        lines_take(pv, param_values);
    }
    for (KelT_Ll_Desc *l : {in, pn, pv}) {
        // Texts remain here when a query failed after adding some; they go first, then the list
        // itself.
        Kel_Ll_Dealloc(l);
        Kel_Ll_Destroy(l);
    }
    // The handle served the queries only. Processing opens the filter again by name.
    Fi_Exec_Close(handle);
}

void an_chooser_dbox_state_operation_set(AnT_Chooser_Dbox_State *st) {
    // Without a pop-up, or with no current text, the operation falls back to "As Is".
    const char *name = st->operation_popup ? Hux_Ctl_Popup_Current_Text(st->operation_popup) : nullptr;
    an_chooser_trace_operation_determine(name && name[0] ? name : "As Is", &st->trace_type, &st->num_wanted,
                                         st->filter_name, st->filter_input_names, st->filter_param_names,
                                         st->filter_param_values);
    // The layout code is a small integer kept in the control's data pointer, hence the cast
    // through intptr_t.
    const int layout =
        st->layout_popup ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(st->layout_popup))) : 0;
    if ((st->chooser_options & (AnC_Chooser_Compare | AnC_Chooser_Single_Stat)) || layout == 2) {
        // Filters are affected too, since they also carry AnC_Zone_Together; their filter name
        // still tells them apart.
        if (st->trace_type == AnC_Zone_Together) st->trace_type = AnC_Zone_As_Is;
        // Zero means the filter failed to load and must stay zero.
        if (st->num_wanted != 0) st->num_wanted = 1;
    }
}

/* ------------------------------------------------------------------------
** Scatter and the processing of a list
*/
AnT_Vector *an_chooser_vector_scatter_execute(AnT_Vector *abscissa, AnT_Vector *ordinate, int *time_mode_ptr) {
    AnT_Vector *v = an_vector_create();
    // Neither input is changed or freed, and both may be the same vector, as happens for the last
    // statistic of an odd list.
    if (!v) return nullptr;
    // Each input's values become one axis of the scatter, so both axis labels come from vertical
    // labels.
    Kel_Str_Dyn_Replace(&v->horiz_label, abscissa->vert_label);
    Kel_Str_Dyn_Replace(&v->vert_label, ordinate->vert_label);
    if (time_mode_ptr) *time_mode_ptr = 3;
    Ve_Scatter(&abscissa->data, &ordinate->data, &v->data);
    v->data.time_units = 2;
    return v;
}

namespace {

// The same unit codes as unit_word, as a complete axis label.
const char *time_label(int unit) { return unit == 0 ? "time (sec)" : unit == 1 ? "time (month)" : "time (generic)"; }

AnT_Vector *list_at(KelT_Ll_Desc *list, int i) {
    return i >= 0 && i < an_list_count(list) ? static_cast<AnT_Vector *>(list->items[i]) : nullptr;
}

const char *source_or_unknown(const AnT_Vector *v) { return v && v->full_name ? v->full_name : "(unknown)"; }

} // namespace

void an_chooser_vectors_process(KelT_Ll_Desc *list, int trace_type, const char *filter_name,
                                KelT_Textlist *filter_input_names, KelT_Textlist *filter_param_names,
                                KelT_Textlist *filter_param_values, int *time_mode_ptr, int verbose) {
    KEL_FN("an_chooser_vectors_process");
    // A filter name takes precedence over the type.
    const bool filter = filter_name && filter_name[0];
    // The count is read again on each pass because scatters and multi-input filters shorten the
    // list. Each result goes in at position i, and the loop then moves past it.
    for (int i = 0; i < an_list_count(list); i++) {
        if (!filter && trace_type == AnC_Zone_Scatter) {
            AnT_Vector *x = static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(list, i));
            // Removing x moved its successor down to i, so the same index yields the partner. Five
            // statistics give three scatters: the first with the second, the third with the
            // fourth, and the fifth with itself.
            AnT_Vector *y = i < an_list_count(list) ? static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(list, i)) : x;
            AnT_Vector *joined = an_chooser_vector_scatter_execute(x, y, time_mode_ptr);
            if (joined && Kel_Ll_Insert_Position(list, joined, i) != 1) {
                an_dealloc_vector(joined);
                joined = nullptr;
            }
            // A statistic joined with itself must be freed once only.
            if (y != x) an_dealloc_vector(y);
            an_dealloc_vector(x);
            // Stepping back keeps the next pair, now at position i, from being skipped.
            if (!joined) i--; /* no memory: the pair is gone */
            continue;
        }
        if (!filter) {
            double interval = 0.0;
            if ((trace_type == AnC_Zone_Sample_Hist || trace_type == AnC_Zone_Time_Hist) &&
                Kel_Textlist_Count(filter_param_values) > 0)
                interval = Kel_Str_To_Double(Kel_Textlist_Line_Get(filter_param_values, 0));
            an_chooser_vector_function_execute(list_at(list, i), trace_type, interval, time_mode_ptr);
            continue;
        }
        int handle = -1;
        if (Fi_Exec_Open(filter_name, &handle) != 1) {
            if (verbose) Hux_Msg(1, format("Unable to Load Filter (%s)", filter_name).c_str(), "", "");
            continue; /* tried again at the next position */
        }
        const int n = Kel_Textlist_Count(filter_input_names);
        if (n < 2) {
            AnT_Vector *result = an_chooser_vector_filter_execute(filter_name, handle, filter_input_names,
                                                                  filter_param_names, filter_param_values, list,
                                                                  i, time_mode_ptr);
            if (!result) {
                Fi_Exec_Close(handle);
                return; /* the rest of the list stays unprocessed */
            }
            // The source leaves the list only after the run, which looked it up there by index. It
            // is freed last, once its names and unit have been read.
            AnT_Vector *s = static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(list, i));
            result->data.time_units = s->data.time_units;
            Kel_Str_Dyn_Replace(&result->horiz_label, time_label(s->data.time_units));
            Kel_Str_Dyn_Replace(&result->file_name, s->file_name);
            Kel_Str_Dyn_Replace(&result->report_name, s->report_name);
            Kel_Str_Dyn_Replace(&result->object_name, s->object_name);
            Kel_Str_Dyn_Replace(&result->stat_name,
                                format("%s of %s", filter_name, s->stat_name ? s->stat_name : "").c_str());
            if (Kel_Ll_Insert_Position(list, result, i) != 1) an_dealloc_vector(result);
            else if (verbose && result->not_replayable)
                Hux_Msg(1, "Insufficient filter information gathered to make proper template.", "", "");
            an_dealloc_vector(s);
            Fi_Exec_Close(handle);
            continue;
        }
        // Built before the sources are removed, and outside the loop so that later rounds extend
        // it.
        std::string name = format("%s of %s", filter_name, source_or_unknown(list_at(list, i)));
        // Each round's result becomes the first input of the next while enough statistics remain.
        // A two-input filter F over a, b, c first makes r from a and b, then runs on r and c,
        // leaving one statistic named "F of a,b,c". Leftovers too few for a full round are handled
        // by the outer loop at its next position.
        do {
            AnT_Vector *result = an_chooser_vector_filter_execute(filter_name, handle, filter_input_names,
                                                                  filter_param_names, filter_param_values, list,
                                                                  i, time_mode_ptr);
            // Unlike the single-input case, a failure here still closes the handle below and goes
            // on to the next position.
            if (!result) break;
            const int count = an_list_count(list);
            // Wraps back to i as the filter run does, so the names follow the inputs used. A lone
            // d with three inputs reads "d,d,d".
            for (int k = 1, j = i + 1; k < n; k++, j++) {
                if (j >= count) j = i;
                name += ",";
                name += source_or_unknown(list_at(list, j));
            }
            if (name.size() > AnC_Text_Max) name.resize(AnC_Text_Max);
            AnT_Vector *first = static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(list, i));
            // The unit is needed after the vector that holds it is gone.
            const int unit = first->data.time_units;
            an_dealloc_vector(first);
            // Stops at the end of the list, because inputs reused by wrapping are there to remove
            // only once.
            for (int k = 1; k < n && i < an_list_count(list); k++)
                an_dealloc_vector(static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(list, i)));
            result->data.time_units = unit;
            Kel_Str_Dyn_Replace(&result->horiz_label, time_label(unit));
            Kel_Str_Dyn_Replace(&result->stat_name, name.c_str());
            if (Kel_Ll_Insert_Position(list, result, i) != 1) {
                an_dealloc_vector(result);
                break;
            }
        } while (i + n <= an_list_count(list));
        Fi_Exec_Close(handle);
    }
}

