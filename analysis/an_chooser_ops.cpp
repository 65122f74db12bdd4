/*
** This is the implementation of the result chooser's operations that the
** rest of the analysis editor uses: the statistical functions applied to
** one statistic, the filter run over chosen statistics, the valid-data
** test and the order of scalar names.
*/
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "an_int.h"
#include "fi.h"

namespace {

/* printf into a new std::string. */
template <class... Args> std::string format(const char *fmt, Args... args) {
    int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

const char *unit_word(int time_units) {
    return time_units == 0 ? "sec" : time_units == 1 ? "month" : "generic";
}

} // namespace

int an_trace_has_valid_data(const AnT_Vector *vector) {
    const VeT_Vector &d = vector->data;
    for (int i = 0; i + 1 < d.length; i++)
        if (Ve_Is_Ordinary(d.ordinates[i])) return 1;
    return 0;
}

int an_string_compare(const char *a, const char *b) {
    return std::strcmp(a ? a : "", b ? b : "") < 0 ? 1 : -1;
}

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
    Kel_Textlist_Append(op->input_labels, vector->full_name ? vector->full_name : "");
    op->kind = kind;
    if (kind == AnC_Op_Sample_Hist || kind == AnC_Op_Time_Hist) op->hist_params[0] = hist_sampling_interval;
    const char *unit = unit_word(vector->data.time_units); /* before the operation */
    const char *name = vector->stat_name ? vector->stat_name : "";
    std::string stat;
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
    if (kind == AnC_Op_Compliance) {
        Kel_Str_Dyn_Replace(&vector->horiz_label, format("time (%s)", unit).c_str());
    } else {
        Kel_Str_Dyn_Replace(&vector->horiz_label, "value");
        if (time_mode_ptr) *time_mode_ptr = 3;
    }
    an_vector_op_apply(vector, op);
    if (Kel_Ll_Append_Tail(vector->operations, op) != 1) An_Template_Op_Dealloc(op);
}

AnT_Vector *an_chooser_vector_filter_execute(const char *filter_name, int filter_fdesc,
                                             const KelT_Textlist *filter_input_names,
                                             const KelT_Textlist *filter_param_names,
                                             const KelT_Textlist *filter_param_values,
                                             const KelT_Ll_Desc *vector_lptr, int vect_start_index,
                                             int *) {
    AnT_Vector *result = an_vector_create();
    AnT_Template_Op *op = An_Template_Op_Alloc();
    KelT_Ll_Desc *inputs = Kel_Ll_Create(), *params = Kel_Ll_Create();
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
    for (int j = 0; j < Kel_Textlist_Count(filter_input_names); j++) {
        const char *input = Kel_Textlist_Line_Get(filter_input_names, j);
        /* The inputs take the statistics in turn from the start index,
        ** going back to the start index (not to 0) past the end. */
        const AnT_Vector *s = start >= 0 && start < count
                                  ? static_cast<const AnT_Vector *>(vector_lptr->items[start + j % (count - start)])
                                  : nullptr;
        if (!s) return give_up();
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
        Kel_Textlist_Append(op->input_names, input);
        Kel_Textlist_Append(op->input_labels, s->full_name ? s->full_name : "");
    }
    for (int i = 0; i < Kel_Textlist_Count(filter_param_names); i++) {
        const char *pname = Kel_Textlist_Line_Get(filter_param_names, i);
        double value = Kel_Str_To_Double(Kel_Textlist_Line_Get(filter_param_values, i));
        if (an_exec_param_append(params, pname, value) != 1 || an_exec_param_append(op->params, pname, value) != 1)
            return give_up();
    }
    int rc = Fi_Execute(filter_fdesc, inputs, params, &result->data);
    an_exec_lists_free(inputs, params); /* emptied by the run: the lists only */
    inputs = params = nullptr;
    if (rc != 1 || Kel_Ll_Append_Tail(result->operations, op) != 1) return give_up();
    return result;
}
