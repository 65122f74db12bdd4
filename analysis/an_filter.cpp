/*
** This is the implementation of the operations recorded on statistics:
** the operation record, its copy, the application of one operation
** (histograms, distributions, compliance and filter models) and the
** replay of a statistic's whole list.
*/
#include <cstdio>
#include <cstring>

#include "an_int.h"
#include "fi.h"

namespace {

/* Appends to dest copies of the pairs of a parameter list (name, value),
** so that the copy can be handed to an execution that frees what it
** takes.  false when memory runs out (dest then holds the pairs copied so
** far). */
bool params_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    for (int i = 0; i + 1 < an_list_count(source); i += 2)
        if (an_exec_param_append(dest, static_cast<const char *>(source->items[i]),
                                 *static_cast<const double *>(source->items[i + 1])) != 1)
            return false;
    return true;
}

void filter_message(const char *filter_name, const char *why) {
    char line[AnC_Text_Size];
    std::snprintf(line, sizeof line, "Unable to Execute Filter (%.480s)", filter_name);
    Hux_Msg(3, line, "from template history.", why);
}

} // namespace

/* ========================================================================
** The lists of an execution
*/
char *an_text_dup(const char *text) {
    char *copy = nullptr;
    Kel_Str_Dyn_Replace(&copy, text ? text : "");
    return copy;
}

/* Appends a then b as one pair: both or neither. */
static int pair_append(KelT_Ll_Desc *list, void *a, void *b) {
    if (!a || !b || Kel_Ll_Append_Tail(list, a) != 1) return -1;
    if (Kel_Ll_Append_Tail(list, b) == 1) return 1;
    Kel_Ll_Delete_Position(list, list->count - 1);
    return -1;
}

int an_exec_input_append(KelT_Ll_Desc *inputs, const char *name, const VeT_Vector *values) {
    char *copy = an_text_dup(name);
    VeT_Vector *vec = Ve_Create();
    if (vec && Ve_Clone(values, vec) == 1 && pair_append(inputs, copy, vec) == 1) return 1;
    Kel_Free_Memory(copy);
    Ve_Destroy(vec);
    return -1;
}

int an_exec_param_append(KelT_Ll_Desc *params, const char *name, double value) {
    char *copy = an_text_dup(name);
    auto *d = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
    if (d) *d = value;
    if (pair_append(params, copy, d) == 1) return 1;
    Kel_Free_Memory(copy);
    Kel_Unimem_Free(d);
    return -1;
}

void an_exec_lists_free(KelT_Ll_Desc *inputs, KelT_Ll_Desc *params) {
    for (int i = 0; inputs && i < inputs->count; i++) {
        if (i % 2) Ve_Destroy(static_cast<VeT_Vector *>(inputs->items[i]));
        else Kel_Free_Memory(inputs->items[i]);
    }
    Kel_Ll_Destroy(inputs);
    Kel_Ll_Dealloc(params);
    Kel_Ll_Destroy(params);
}

/* ========================================================================
** The operation record
*/
extern "C" AnT_Template_Op *An_Template_Op_Alloc(void) {
    KEL_FN("An_Template_Op_Alloc");
    auto *op = static_cast<AnT_Template_Op *>(Kel_Alloc_Memory(sizeof(AnT_Template_Op)));
    if (!op) return nullptr;
    op->kind = AnC_Op_None;
    op->params = Kel_Ll_Create();
    op->input_labels = Kel_Textlist_Create();
    op->input_names = Kel_Textlist_Create();
    op->hist_params[0] = -1.0;
    op->work = Ve_Create();
    if (!op->params || !op->input_labels || !op->input_names || !op->work) {
        An_Template_Op_Dealloc(op);
        return nullptr;
    }
    return op;
}

extern "C" void An_Template_Op_Dealloc(AnT_Template_Op *op) {
    KEL_FN("An_Template_Op_Dealloc");
    if (!op) return;
    Kel_Ll_Dealloc(op->params);
    Kel_Ll_Destroy(op->params);
    Kel_Textlist_Destroy(op->input_labels);
    Kel_Textlist_Destroy(op->input_names);
    Ve_Destroy(op->work);
    Kel_Free_Memory(op);
}

AnT_Template_Op *an_template_op_copy(const AnT_Template_Op *op) {
    AnT_Template_Op *copy = An_Template_Op_Alloc();
    if (!copy) return nullptr;
    copy->kind = op->kind;
    std::memcpy(copy->filter_name, op->filter_name, sizeof copy->filter_name);
    std::memcpy(copy->hist_params, op->hist_params, sizeof copy->hist_params);
    if (!params_copy(op->params, copy->params) ||
        Kel_Textlist_Transfer(copy->input_labels, op->input_labels) != 1 ||
        Kel_Textlist_Transfer(copy->input_names, op->input_names) != 1 ||
        (op->work && Ve_Clone(op->work, copy->work) != 1)) {
        An_Template_Op_Dealloc(copy);
        return nullptr;
    }
    return copy;
}

int an_template_ops_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    for (int i = 0; i < an_list_count(source); i++) {
        AnT_Template_Op *op = an_template_op_copy(static_cast<const AnT_Template_Op *>(source->items[i]));
        if (!op || Kel_Ll_Append_Tail(dest, op) != 1) {
            An_Template_Op_Dealloc(op);
            return -1;
        }
    }
    return 1;
}

/* ========================================================================
** Applying operations
*/
int an_vector_hist_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    if (op->kind == AnC_Op_Sample_Hist) return Ve_Occurence_Histogram(&vector->data, op->hist_params, op->work);
    if (op->kind == AnC_Op_Time_Hist) return Ve_Timespan_Histogram(&vector->data, op->hist_params, op->work);
    return -1;
}

int an_vector_sample_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    switch (op->kind) {
    case AnC_Op_Pdf:
        Ve_Sample_Pdf(&vector->data, op->work);
        return 1;
    case AnC_Op_Cdf:
        Ve_Sample_Cdf(&vector->data, op->work);
        return 1;
    case AnC_Op_Pmf:
        return Ve_Sample_Pmf(&vector->data, op->work);
    default:
        return -1;
    }
}

int an_vector_bucket_thresh_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    return Ve_Bucket_Threshold_Calc(&vector->data, op->work);
}

int an_vector_filter_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    int handle = -1;
    if (Fi_Exec_Open(op->filter_name, &handle) != 1) {
        filter_message(op->filter_name, "Filter Model could not be loaded.");
        return -1;
    }
    KelT_Ll_Desc *inputs = Kel_Ll_Create(), *params = Kel_Ll_Create();
    bool built = inputs && params;
    for (int i = 0; built && i < Kel_Textlist_Count(op->input_labels); i++) {
        const char *label = Kel_Textlist_Line_Get(op->input_labels, i);
        /* An input labelled with the statistic's own name takes its values
        ** as they stand at this point of the replay; any other is loaded
        ** anew, or falls back to the statistic's own values. */
        const VeT_Vector *from = &vector->data;
        AnT_Vector *other = nullptr;
        if (!Kel_String_Equal(label, vector->full_name) && (other = an_vector_create())) {
            Kel_Str_Dyn_Replace(&other->full_name, label);
            if (an_template_vector_load(other) == 1) from = &other->data;
        }
        built = an_exec_input_append(inputs, Kel_Textlist_Line_Get(op->input_names, i), from) == 1;
        an_dealloc_vector(other);
    }
    /* The execution frees every entry it takes: it gets copies of the
    ** operation's parameters, never the operation's own. */
    built = built && params_copy(op->params, params);
    int result = -1;
    VeT_Vector out;
    Ve_Init(&out);
    if (built && Fi_Execute(handle, inputs, params, &out) == 1) {
        result = Ve_Clone(&out, op->work) == 1 ? 1 : -1;
    } else {
        filter_message(op->filter_name, "Filter Model execution failed.");
    }
    Ve_Free(&out);
    an_exec_lists_free(inputs, params);
    Fi_Exec_Close(handle);
    return result;
}

extern "C" int an_vector_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    KEL_FN("an_vector_op_apply");
    if (!vector || !op || op->kind < AnC_Op_Filter || op->kind > AnC_Op_Compliance) return -1;
    const int time_units = vector->data.time_units;
    int result;
    if (op->kind == AnC_Op_Filter) result = an_vector_filter_op_apply(vector, op);
    else if (op->kind <= AnC_Op_Time_Hist) result = an_vector_hist_op_apply(vector, op);
    else if (op->kind <= AnC_Op_Pmf) result = an_vector_sample_op_apply(vector, op);
    else result = an_vector_bucket_thresh_op_apply(vector, op);
    /* Whatever the worker gave: the statistic's values go and the work
    ** vector's record moves in (a worker that wrote nothing leaves it
    ** empty); the work vector is empty again. */
    Ve_Move(op->work, &vector->data);
    vector->data.time_units =
        op->kind == AnC_Op_Filter || op->kind == AnC_Op_Compliance ? time_units : 2;
    return result;
}

void an_vector_ops_replay(AnT_Vector *vector) {
    for (int i = 0; i < an_list_count(vector->operations); i++)
        an_vector_op_apply(vector, static_cast<AnT_Template_Op *>(vector->operations->items[i]));
}
