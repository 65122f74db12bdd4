/*
** This is the implementation of the operations recorded on statistics:
** the operation record, its copy, the application of one operation
** (histograms, distributions, compliance and filter models) and the
** replay of a statistic's whole list; and the Filter command, which runs
** a filter on statistics into a new panel.
*/
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "an_int.h"
#include "fi.h"

namespace {

/* Appends to dest copies of the pairs of a parameter list (name, value),
** so that the copy can be handed to an execution that frees what it
** takes.  false when memory runs out (dest then holds the pairs copied so
** far). */
bool params_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    // Entries go two by two, a name at an even index and its double after it. The bound i + 1 <
    // count skips a name without a value: with 5 entries the loop copies 0-1 and 2-3 and stops at
    // 4.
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
    // Null text becomes an empty string, so a null return tells the callers that the copy could
    // not be made, and pair_append refuses it.
    Kel_Str_Dyn_Replace(&copy, text ? text : "");
    return copy;
}

/* Appends a then b as one pair: both or neither. */
static int pair_append(KelT_Ll_Desc *list, void *a, void *b) {
    // On failure neither pointer is in the list and neither has been freed, so the caller still
    // owns both. When only b cannot be appended, a is taken off the tail again; otherwise the even
    // and odd places of later pairs would be swapped.
    if (!a || !b || Kel_Ll_Append_Tail(list, a) != 1) return -1;
    if (Kel_Ll_Append_Tail(list, b) == 1) return 1;
    Kel_Ll_Delete_Position(list, list->count - 1);
    return -1;
}

// Adds an input as a name and a vector, both copies, so the caller keeps what it passed in. The
// clone is made before anything enters the list, which means a failure at any step leaves the list
// as it was and both copies can be freed here.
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
    // The two halves come from different allocators: the name goes back through Kel_Free_Memory,
    // the double through Kel_Unimem_Free.
    Kel_Free_Memory(copy);
    Kel_Unimem_Free(d);
    return -1;
}

void an_exec_lists_free(KelT_Ll_Desc *inputs, KelT_Ll_Desc *params) {
    for (int i = 0; inputs && i < inputs->count; i++) {
        // The place in the list is the only sign of an entry's type: odd places hold vectors, even
        // places hold names. Any code that fills the list has to keep that alternation.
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
    // The check waits until all four members have been assigned, so the release sees either a real
    // object or null in each of them.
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

// Makes a deep copy: parameters, text lists and work vector are duplicated, so original and copy
// can be freed independently. The lists are filled into the empty ones An_Template_Op_Alloc made,
// and a failure part way drops the whole copy.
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
        // On failure only the record in hand is freed. The copies already appended stay in dest,
        // and the caller must dispose of them along with the list.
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
        // Only this kind passes on its worker's status; the two above count as done once called.
        return Ve_Sample_Pmf(&vector->data, op->work);
    default:
        return -1;
    }
}

int an_vector_bucket_thresh_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    return Ve_Bucket_Threshold_Calc(&vector->data, op->work);
}

// Runs the operation's filter on the statistic and leaves the product in op->work; the statistic
// itself is only read here, and an_vector_op_apply moves the product in afterwards. Once the
// handle is open there is no early return, so the lists and the handle are released on every later
// path.
int an_vector_filter_op_apply(AnT_Vector *vector, AnT_Template_Op *op) {
    int handle = -1;
    if (Fi_Exec_Open(op->filter_name, &handle) != 1) {
        filter_message(op->filter_name, "Filter Model could not be loaded.");
        return -1;
    }
    KelT_Ll_Desc *inputs = Kel_Ll_Create(), *params = Kel_Ll_Create();
    bool built = inputs && params;
    // input_labels and input_names run in parallel: line i of the first says which statistic
    // supplies the values, line i of the second says which input of the filter receives them.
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
        // The values are cloned into the list, which is why the vector loaded for this input can
        // be freed straight after.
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
        // The product is built in a local vector and cloned only after a successful run, so a
        // failed execution puts nothing in op->work.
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
    // The kinds are told apart by numeric order: the filter first, then the histograms up to
    // AnC_Op_Time_Hist, the sample kinds up to AnC_Op_Pmf, and AnC_Op_Compliance last. A new kind
    // must be placed in the right range, or it reaches the wrong worker.
    if (!vector || !op || op->kind < AnC_Op_Filter || op->kind > AnC_Op_Compliance) return -1;
    // Read before the work, because Ve_Move below replaces the whole data record, units included.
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
    // A filter and a compliance keep the statistic's units, the other kinds set 2. A statistic in
    // months (1) thus stays at 1 after a filter but becomes 2 after a Pdf, and time_label shows 2
    // as generic.
    vector->data.time_units =
        op->kind == AnC_Op_Filter || op->kind == AnC_Op_Compliance ? time_units : 2;
    return result;
}

// Applies the operations in list order, each one to the values the previous one left in
// vector->data. Results are not looked at: after a failure the next operation works on whatever
// the failed one left, which may be an empty vector.
void an_vector_ops_replay(AnT_Vector *vector) {
    for (int i = 0; i < an_list_count(vector->operations); i++)
        an_vector_op_apply(vector, static_cast<AnT_Template_Op *>(vector->operations->items[i]));
}

/* ========================================================================
** The Filter command: a chain of pop-ups (the compiled filters, the
** result's label, a menu per input, a prompt per parameter) and then the
** execution, whose result becomes a new panel.  The command's state moves
** from one interaction state to the next in words 1 to 10 (word 0 is the
** toolkit's); see AnT_Filter_Input_State.
*/
namespace {

// The values count up from 1, so kWordFilterName is 11. an_filter_hux_to_input_state clears the
// words from kWordHandle to kWordFilterName in one loop, so a new entry belongs between these two
// and needs a line in both conversion functions.
enum {
    kWordHandle = 1,
    kWordLabel,
    kWordInputNames,
    kWordParamNames,
    kWordParamDefaults,
    kWordInputs,
    kWordParams,
    kWordInheritedOps,
    kWordNotReplayable,
    kWordFullName,
    kWordFilterName,
};

// Integers travel in the pointer-sized words by value. The cast through intptr_t keeps the sign,
// so a handle of -1 comes back as -1 from word_int.
void *int_word(int value) { return reinterpret_cast<void *>(static_cast<intptr_t>(value)); }
int word_int(void *word) { return static_cast<int>(reinterpret_cast<intptr_t>(word)); }

void noop() {}

/* Takes the head text off a list of texts: the text (the caller's now),
** or null when the list is empty. */
char *text_pop(KelT_Ll_Desc *list) {
    return an_list_count(list) > 0 ? static_cast<char *>(Kel_Ll_Delete_Position(list, 0)) : nullptr;
}

void texts_free(KelT_Ll_Desc *list) {
    Kel_Ll_Dealloc(list);
    Kel_Ll_Destroy(list);
}

void ops_free(KelT_Ll_Desc *list) {
    // Each operation owns lists and a vector of its own, so the entries need
    // An_Template_Op_Dealloc; freeing them as plain records, as texts_free does, would lose those.
    for (int i = 0; i < an_list_count(list); i++)
        An_Template_Op_Dealloc(static_cast<AnT_Template_Op *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

/* Everything the state holds, released; the handle is closed. */
void state_release(AnT_Filter_Input_State *s) {
    if (!s) return;
    // A negative handle means that no filter is open. Zero counts as a valid handle, which is why
    // an_filter_open sets -1 before anything can fail.
    if (s->handle >= 0) Fi_Exec_Close(s->handle);
    Kel_Free_Memory(s->output_label);
    texts_free(s->input_names);
    texts_free(s->param_names);
    texts_free(s->param_defaults);
    an_filter_input_list_free(s->inputs);
    texts_free(s->params); /* names and KelI_Obtype_Double records */
    ops_free(s->inherited_ops);
    Kel_Free_Memory(s->full_name);
    Kel_Free_Memory(s->filter_name);
    Kel_Free_Memory(s);
}

/* The state in a new interaction state; false (the state released) when
** memory runs out. */
bool state_push(AnT_Filter_Input_State *s) {
    // Either way s is gone on return: on success only its shell is freed, since the words now own
    // the lists and texts, and on failure everything is released. Callers must not touch s
    // afterwards, and on false they simply return. The next procedure gets the contents back
    // through state_take.
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        state_release(s);
        Hux_Restore_Button();
        return false;
    }
    an_filter_input_state_to_hux(s, st);
    Kel_Free_Memory(s);
    return true;
}

/* The state the top interaction state carries, which is released; null
** when there is none. */
AnT_Filter_Input_State *state_take() {
    HuxT_State *st = Hux_State_Ptr();
    // The contents are taken out and the words cleared before the interaction state is released,
    // so from here on the record returned is their only owner.
    AnT_Filter_Input_State *s = st ? an_filter_hux_to_input_state(st) : nullptr;
    Hux_Dealloc_State();
    return s;
}

void remember_dialog(int area_index) {
    if (AnT_Model *m = Amptr) m->open_dialog = area_index;
}

void abort_with(AnT_Filter_Input_State *s) {
    // A null state is accepted, so an_filter_abort can pass on whatever state_take returned.
    state_release(s);
    Hux_Msg(1, "Filter execution aborted.", nullptr, nullptr);
    Hux_Restore_Button();
}

/* Appends the vector to the input list, whose last entry is the input's
** name: false (the vector freed) when memory runs out. */
bool input_vector_append(AnT_Filter_Input_State *s, VeT_Vector *vec, const char *name) {
    // The vector carries the name of the trace it came from, cut to the size of the name field;
    // the entry before it in the list carries the name of the filter's input.
    std::snprintf(vec->name, sizeof vec->name, "%s", name ? name : "");
    if (Kel_Ll_Append_Tail(s->inputs, vec) == 1) return true;
    Ve_Destroy(vec);
    return false;
}

// handed is the statistic picked on the screen, borrowed and never stored in the state. It reaches
// execute only when the pick answered the last input and the filter has no parameters, for then
// the calls run straight through. Any menu or prompt in between ends the chain, and the later
// steps pass null.
void param_prompt(AnT_Filter_Input_State *s, AnT_Vector *handed);
void execute(AnT_Filter_Input_State *s, AnT_Vector *handed);

/* Step to the next input: its menu, or the parameters when none is left. */
void input_prompt(AnT_Filter_Input_State *s, AnT_Vector *handed) {
    AnT_Model *m = Amptr;
    char *input = text_pop(s->input_names);
    if (!input) {
        param_prompt(s, handed);
        return;
    }
    // The input's name goes into the list now and its vector follows once the user has chosen.
    // While the menu is open the list therefore has an odd number of entries, which
    // an_filter_input_list_free copes with by going by position.
    if (Kel_Ll_Append_Tail(s->inputs, input) != 1) {
        Kel_Free_Memory(input);
        abort_with(s);
        return;
    }
    // The file is opened when first needed and stays in the model, so later inputs reuse it and
    // an_filter_input_set builds the chosen vector from the same open file.
    if (m && !m->ov_file && Ov_File_Exists(m->ov_file_name)) m->ov_file = Ov_File_Open(m->ov_file_name);
    OvT_Element *root = m && m->ov_file ? Ov_File_Root_Element_Get(m->ov_file) : nullptr;
    const int count = root ? Ov_File_Element_Descendant_Count_Get(root) : 0;
    Hux_Menu_Init();
    Hux_Menu_Add_Entry("existing trace");
    int leaves = 0;
    for (int i = 0; i < count; i++) {
        OvT_Element *e = Ov_File_Element_Descendant_Get_At(root, i);
        char path[AnC_Text_Size];
        // Only leaves are offered. The path shown as the entry's text is also the key:
        // an_filter_input_set hands it unchanged to Ov_File_Vector_Build.
        if (!e || !Ov_File_Element_Is_Leaf(e) ||
            Ov_File_Element_Path_Determine(e, path, sizeof path) != 1)
            continue;
        Hux_Menu_Add_Entry(path);
        leaves++;
    }
    char title[AnC_Text_Size], line[AnC_Text_Size];
    std::snprintf(title, sizeof title, "%d available traces", count);
    std::snprintf(line, sizeof line, "Select vector for input (%.470s)", input);
    if (!state_push(s)) return;
    const HuxT_Point at = an_sector_corner();
    // The number of entries is leaves + 1, counting "existing trace", and is capped at 10; the
    // flag before it turns to 1 exactly when that cap cuts something off. 9 leaves give 0 and 10,
    // 10 leaves give 1 and 10, 3 leaves give 0 and 4.
    remember_dialog(Hux_Menu_Open(Hux_Point_Pack(at.x, at.y), leaves > 9 ? 1 : 0,
                                  std::min(leaves + 1, 10), 1, title, an_filter_input_set,
                                  an_filter_abort, noop));
    Hux_Msg(1, line, nullptr, nullptr);
}

/* Step to the next parameter: its prompt, or the execution. */
void param_prompt(AnT_Filter_Input_State *s, AnT_Vector *handed) {
    char *name = text_pop(s->param_names);
    if (!name) {
        execute(s, handed);
        return;
    }
    // Names and defaults are popped in step, so the two lists must stay in the same order. The
    // text is copied to a local string because the popped one is freed before the prompt opens; a
    // missing default gives an empty prompt.
    char *fallback = text_pop(s->param_defaults);
    const std::string initial = fallback ? fallback : "";
    Kel_Free_Memory(fallback);
    char prompt[AnC_Text_Size];
    std::snprintf(prompt, sizeof prompt, "%.509s>", name);
    // As with the inputs, the name is appended first and an_filter_param_set adds the value behind
    // it when the prompt is answered.
    if (Kel_Ll_Append_Tail(s->params, name) != 1) {
        Kel_Free_Memory(name);
        abort_with(s);
        return;
    }
    if (!state_push(s)) return;
    const HuxT_Point at = an_sector_corner();
    Hux_Prompt_Open(prompt, Hux_Point_Pack(at.x, at.y), initial.c_str(), an_filter_param_set,
                    an_filter_abort, noop, 1);
}

/* "time (sec)", "time (month)" or "time (generic)". */
const char *time_label(int units) {
    return units == 0 ? "time (sec)" : units == 1 ? "time (month)" : "time (generic)";
}

void execute(AnT_Filter_Input_State *s, AnT_Vector *handed) {
    // The operation is recorded before the run, because Fi_Execute consumes the very lists its
    // parameters and input name are taken from.
    AnT_Template_Op *op = An_Template_Op_Alloc();
    bool unreplayable = false;
    if (op) {
        op->kind = AnC_Op_Filter;
        std::snprintf(op->filter_name, sizeof op->filter_name, "%s", s->filter_name ? s->filter_name : "");
        /* Entry by entry: the execution frees the parameters it takes. */
        if (!params_copy(s->params, op->params)) {
            An_Template_Op_Dealloc(op);
            op = nullptr;
        }
    }
    if (!op) unreplayable = true; /* it could not record the filter */
    // Every input takes two entries, so 4 entries make 2 inputs. The state holds a single
    // full_name, that of the last input, which can label one input but not several; a run with
    // more than one is therefore not recorded and its result is marked as not replayable.
    const int inputs = an_list_count(s->inputs) / 2;
    if (op && inputs > 1) {
        An_Template_Op_Dealloc(op);
        op = nullptr;
        unreplayable = true;
    } else if (op && inputs == 1) {
        Kel_Textlist_Append(op->input_names, static_cast<const char *>(s->inputs->items[0]));
        Kel_Textlist_Append(op->input_labels, s->full_name ? s->full_name : "");
    }
    VeT_Vector result;
    Ve_Init(&result);
    const int ran = Fi_Execute(s->handle, s->inputs, s->params, &result);
    an_filter_input_list_free(s->inputs); /* emptied by the run */
    s->inputs = nullptr;
    if (ran != 1) {
        An_Template_Op_Dealloc(op);
        Ve_Free(&result);
        abort_with(s);
        return;
    }
    AnT_Panel *panel = an_panel_create();
    AnT_Vector *v = panel ? an_vector_create() : nullptr;
    AnT_Zone *zone = panel ? an_panel_zone(panel, 0) : nullptr;
    // The append is tested last, so if any part of this condition fails the vector is not yet in
    // the panel and has to be freed by itself. After a successful append it belongs to the zone.
    if (!v || !zone || Kel_Ll_Append_Tail(zone->vectors, v) != 1) {
        an_dealloc_vector(v);
        an_panel_destroy(panel);
        An_Template_Op_Dealloc(op);
        Ve_Free(&result);
        state_release(s);
        Hux_Restore_Button();
        return;
    }
    zone->kind = AnC_Zone_As_Is;
    Kel_Str_Dyn_Replace(&v->vert_label, s->output_label ? s->output_label : "");
    Kel_Str_Dyn_Replace(&v->horiz_label, time_label(result.time_units));
    Kel_Str_Dyn_Replace(&v->full_name, s->full_name);
    // The scalar labels can only be taken from a statistic still at hand; without one the new
    // vector keeps what an_vector_create gave it.
    if (handed) {
        Kel_Str_Dyn_Replace(&v->horiz_scalar, handed->horiz_scalar);
        Kel_Str_Dyn_Replace(&v->vert_scalar, handed->vert_scalar);
        Kel_Str_Dyn_Replace(&v->param_scalar, handed->param_scalar);
        v->from_scalar_data = handed->from_scalar_data;
    }
    if (an_template_ops_copy(s->inherited_ops, v->operations) != 1) {
        Kel_Beep();
        Hux_Msg(2, "Unable to copy operations list.", "Error in (an_filter_execute)", nullptr);
    } else {
        v->not_replayable = s->inherited_not_replayable;
    }
    // This comes after the inherited flag has been copied, so that a filter that could not be
    // recorded marks the result even when the statistic it started from was replayable.
    if (unreplayable) v->not_replayable = 1;
    // The new operation goes behind the inherited ones, so a replay rebuilds the input first and
    // filters it last. If the result is not replayable, or the append fails, no list has taken the
    // record and it is freed here.
    if (op && (v->not_replayable || Kel_Ll_Append_Tail(v->operations, op) != 1))
        An_Template_Op_Dealloc(op);
    Ve_Clone(&result, &v->data);
    Ve_Free(&result);
    state_release(s); /* closes the handle */
    an_insert_panel(panel, 1);
    Hux_Restore_Button();
}

/* The pick's procedures: the statistic pointed at, or none. */
void trace_selected(AnT_Zone *zone, int index, void *data, int area_index) {
    an_filter_trace_select(zone, index, data, area_index);
}
void trace_not_selected(void *data, int area_index) { an_filter_trace_no_select(data, area_index); }

} // namespace

void an_filter_input_list_free(KelT_Ll_Desc *inputs) {
    for (int i = 0; i < an_list_count(inputs); i++) {
        if (i % 2) Ve_Destroy(static_cast<VeT_Vector *>(inputs->items[i]));
        else Kel_Free_Memory(inputs->items[i]);
    }
    Kel_Ll_Destroy(inputs);
}

AnT_Filter_Input_State *an_filter_hux_to_input_state(HuxT_State *st) {
    auto *s = static_cast<AnT_Filter_Input_State *>(Kel_Alloc_Memory(sizeof(AnT_Filter_Input_State)));
    if (!s || !st) {
        Kel_Free_Memory(s);
        return nullptr;
    }
    // The pointers are moved, not copied. Clearing the words at the end leaves s as the one owner,
    // so state_release cannot free something the interaction state still refers to.
    s->handle = word_int(st->word[kWordHandle]);
    s->output_label = static_cast<char *>(st->word[kWordLabel]);
    s->input_names = static_cast<KelT_Ll_Desc *>(st->word[kWordInputNames]);
    s->param_names = static_cast<KelT_Ll_Desc *>(st->word[kWordParamNames]);
    s->param_defaults = static_cast<KelT_Ll_Desc *>(st->word[kWordParamDefaults]);
    s->inputs = static_cast<KelT_Ll_Desc *>(st->word[kWordInputs]);
    s->params = static_cast<KelT_Ll_Desc *>(st->word[kWordParams]);
    s->inherited_ops = static_cast<KelT_Ll_Desc *>(st->word[kWordInheritedOps]);
    s->inherited_not_replayable = word_int(st->word[kWordNotReplayable]);
    s->full_name = static_cast<char *>(st->word[kWordFullName]);
    s->filter_name = static_cast<char *>(st->word[kWordFilterName]);
    for (int w = kWordHandle; w <= kWordFilterName; w++) st->word[w] = nullptr;
    return s;
}

void an_filter_input_state_to_hux(const AnT_Filter_Input_State *s, HuxT_State *st) {
    st->word[kWordHandle] = int_word(s->handle);
    st->word[kWordLabel] = s->output_label;
    st->word[kWordInputNames] = s->input_names;
    st->word[kWordParamNames] = s->param_names;
    st->word[kWordParamDefaults] = s->param_defaults;
    st->word[kWordInputs] = s->inputs;
    st->word[kWordParams] = s->params;
    st->word[kWordInheritedOps] = s->inherited_ops;
    st->word[kWordNotReplayable] = int_word(s->inherited_not_replayable);
    st->word[kWordFullName] = s->full_name;
    st->word[kWordFilterName] = s->filter_name;
}

extern "C" void an_filter(void) {
    KEL_FN("an_filter");
    AnT_Model *m = Amptr;
    if (!m || an_model_dialog_shown(m)) return;
    const HuxT_Point at = an_sector_corner();
    Hux_Tfile_Menu_Open(46, &at, an_filter_open, noop, 1);
}

extern "C" void an_filter_open(void) {
    KEL_FN("an_filter_open");
    // Copied at once, since Hux_String is where each prompt of this command delivers its text, the
    // label and the parameter values included.
    const std::string name = Hux_String;
    auto *s = static_cast<AnT_Filter_Input_State *>(Kel_Alloc_Memory(sizeof(AnT_Filter_Input_State)));
    if (!s) return;
    s->handle = -1;
    s->filter_name = an_text_dup(name.c_str());
    s->input_names = Kel_Ll_Create();
    s->param_names = Kel_Ll_Create();
    s->param_defaults = Kel_Ll_Create();
    s->inputs = Kel_Ll_Create();
    s->params = Kel_Ll_Create();
    s->inherited_ops = Kel_Ll_Create();
    if (!s->filter_name || !s->input_names || !s->param_names || !s->param_defaults || !s->inputs ||
        !s->params || !s->inherited_ops) {
        state_release(s);
        return;
    }
    if (Fi_Exec_Open(name.c_str(), &s->handle) != 1) {
        // Set back to -1 so that state_release does not close a filter that never opened.
        s->handle = -1;
        state_release(s);
        char line[AnC_Text_Size];
        std::snprintf(line, sizeof line, "Unable to Execute Filter (%.480s)", name.c_str());
        Hux_Msg(2, line, "Filter Model could not be loaded.", nullptr);
        Hux_Restore_Button();
        return;
    }
    // The queries fill the lists of input names, parameter names and defaults, which input_prompt
    // and param_prompt then empty from the head, one entry per step.
    if (Fi_Exec_Inputs_Query(s->handle, s->input_names) != 1 ||
        Fi_Exec_Params_Query(s->handle, s->param_names, s->param_defaults) != 1) {
        abort_with(s);
        return;
    }
    if (!state_push(s)) return;
    const HuxT_Point at = an_sector_corner();
    HuxT_Dbox *prompt = Hux_Prompt_Open("filter product label>", Hux_Point_Pack(at.x, at.y),
                                        name.c_str(), an_filter_output_name, an_filter_abort, noop, 1);
    remember_dialog(Hux_Dbox_Ptr_To_Area_Index(prompt));
}

extern "C" void an_filter_output_name(void) {
    KEL_FN("an_filter_output_name");
    AnT_Filter_Input_State *s = state_take();
    if (!s) return;
    Kel_Free_Memory(s->output_label);
    s->output_label = an_text_dup(Hux_String);
    input_prompt(s, nullptr);
}

extern "C" void an_filter_input_set(HuxT_Menu_Event *event) {
    KEL_FN("an_filter_input_set");
    /* The entry's text lives as long as the menu. */
    const char *text = event && event->menu ? Hux_Dbox_Menu_Item_Text_Get(event, event->index) : nullptr;
    const std::string chosen = text ? text : "";
    if (event && event->menu) Hux_Menu_Close(event->menu);
    AnT_Filter_Input_State *s = state_take();
    if (!s) return;
    AnT_Model *m = Amptr;
    const int entry = event ? event->index : 0;
    // Entry 0 is "existing trace", the first one input_prompt adds; a missing event is treated the
    // same way.
    if (entry == 0) {
        Hux_Indicator_Release("indicate which trace");
        AnT_Panel *panel = an_panel_create();
        if (!panel) {
            Kel_Error_Print(2, "Analysis tool:", "Analysis panel buffer allocation failed.", nullptr,
                            nullptr);
            state_release(s);
            Hux_Restore_Button();
            return;
        }
        an_panel_zone(panel, 0)->kind = AnC_Zone_As_Is;
        an_model_building_set(m, panel); /* what was there goes first */
        // During the pick the state travels as the procedures' data pointer and not in an
        // interaction state. Both trace_selected and trace_not_selected pass it on, and whichever
        // runs takes it over; if the pick cannot start, it is still owned here.
        if (an_panel_trace_pick(s, -1, trace_selected, trace_not_selected, "pick trace") != 1) {
            an_model_building_release(m);
            abort_with(s);
        }
        return;
    }
    VeT_Vector *vec = m && m->ov_file && !chosen.empty() ? Ve_Create() : nullptr;
    if (!vec || Ov_File_Vector_Build(m->ov_file, chosen.c_str(), vec) != 1) {
        Ve_Destroy(vec);
        abort_with(s);
        return;
    }
    if (!input_vector_append(s, vec, chosen.c_str())) {
        abort_with(s);
        return;
    }
    // Each input overwrites the name, so the last one chosen names the result: after inputs A and
    // B the new statistic's full_name is B.
    Kel_Free_Memory(s->full_name);
    s->full_name = an_text_dup(chosen.c_str());
    input_prompt(s, nullptr);
}

void an_filter_trace_select(AnT_Zone *zone, int index, void *data, int area_index) {
    KEL_FN("an_filter_trace_select");
    (void)area_index;
    auto *s = static_cast<AnT_Filter_Input_State *>(data);
    an_model_building_release(Amptr);
    AnT_Vector *v = zone ? an_zone_vector(zone, index) : nullptr;
    VeT_Vector *vec = v ? Ve_Create() : nullptr;
    // vec exists only if v does, so passing this test also proves that v can be used below.
    if (!vec || Ve_Clone(&v->data, vec) != 1) {
        Ve_Destroy(vec);
        abort_with(s);
        return;
    }
    /* Operation by operation: the result never shares the records of the
    ** statistic pointed at, which frees its own. */
    KelT_Ll_Desc *ops = Kel_Ll_Create();
    // A failed copy is reported but does not stop the command: the state keeps the operations and
    // the flag it had, and the values are still used as input.
    if (!ops || an_template_ops_copy(v->operations, ops) != 1) {
        ops_free(ops);
        Kel_Beep();
        Hux_Msg(2, "Unable to copy operations list.", "Error in (an_filter_panel_select)", nullptr);
    } else {
        // Replaces what an earlier pick brought in, so with several picked inputs the result
        // inherits the operations and the flag of the latest one.
        ops_free(s->inherited_ops);
        s->inherited_ops = ops;
        s->inherited_not_replayable = v->not_replayable;
    }
    Kel_Free_Memory(s->full_name);
    s->full_name = an_text_dup(v->full_name);
    if (!input_vector_append(s, vec, s->full_name)) {
        abort_with(s);
        return;
    }
    input_prompt(s, v);
}

void an_filter_trace_no_select(void *data, int area_index) {
    KEL_FN("an_filter_trace_no_select");
    (void)area_index;
    an_model_building_release(Amptr);
    abort_with(static_cast<AnT_Filter_Input_State *>(data));
}

extern "C" void an_filter_param_set(void) {
    KEL_FN("an_filter_param_set");
    AnT_Filter_Input_State *s = state_take();
    if (!s) return;
    auto *value = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
    // The list stores the pointer, so the number can be filled in after the append. Once appended
    // the record belongs to s->params, and only a failed append leaves it to be freed here.
    if (!value || Kel_Ll_Append_Tail(s->params, value) != 1) {
        Kel_Unimem_Free(value);
        abort_with(s);
        return;
    }
    *value = Kel_Str_To_Double(Hux_String);
    param_prompt(s, nullptr);
}

extern "C" void an_filter_abort(void) {
    KEL_FN("an_filter_abort");
    abort_with(state_take());
}
