/*
** The filter execution interface: open a filter by name, query its inputs
** and parameters, run it any number of times, close it; and the
** diagnostic dumps of the execution lists.
*/
#include <cstdio>
#include <cstring>
#include <string>

#include "fi_int.h"

namespace {

// Created by the first Fi_Exec_Open and kept when the last filter is closed.
KelT_Ll_Desc *FiI_Exec_Model_List = nullptr; /* open filters, newest first */
// It only counts up, so a closed handle is not given out again: after handles 0, 1 and 2, closing
// 1 still makes the next one 3.
int FiI_Exec_Model_Base_Id = 0;              /* the next handle */

// Gives null for a handle that was closed or never given out, and also before the first open, when
// there is no list yet.
FiT_Model *open_model(int desc) {
    for (int i = 0; FiI_Exec_Model_List && i < FiI_Exec_Model_List->count; i++) {
        auto *m = static_cast<FiT_Model *>(FiI_Exec_Model_List->items[i]);
        if (m->exec_handle == desc) return m;
    }
    return nullptr;
}

// The list receives its own copy, terminator included. On false nothing was added and the copy is
// freed.
bool append_text(KelT_Ll_Desc *list, const std::string &text) {
    auto *t = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (t == nullptr) return false;
    std::memcpy(t, text.c_str(), text.size() + 1);
    if (Kel_Ll_Append_Tail(list, t) != 1) {
        Kel_Free_Memory(t);
        return false;
    }
    return true;
}

/* The alias text standing for a qualified name, or the name itself. */
std::string aliased(const KelT_Ll_Desc *aliases, const std::string &name) {
    std::string out = name;
    for (int a = 0; a < aliases->count; a++) {
        auto *alias = static_cast<const FiT_Alias *>(aliases->items[a]);
        // This is the reverse of aliases_apply: with an alias "gain" for "amp.gain", the query
        // shows "gain", and a run turns it back into "amp.gain".
        if (out == alias->name) out = alias->alias;
    }
    return out;
}

/* Empties the caller's lists of a run that cannot start: names, vectors
** and double records alike. */
void caller_lists_free(KelT_Ll_Desc *inputs, KelT_Ll_Desc *params) {
    // The lists hold pairs: position 0 is a name, 1 its vector, 2 the next name. The parity of the
    // index therefore decides how an item is released.
    for (int i = 0; inputs && i < inputs->count; i++) {
        if (i % 2 == 0) Kel_Free_Memory(inputs->items[i]);
        else Ve_Destroy(static_cast<VeT_Vector *>(inputs->items[i]));
    }
    for (int i = 0; params && i < params->count; i++) {
        if (i % 2 == 0) Kel_Free_Memory(params->items[i]);
        else Kel_Unimem_Free(params->items[i]);
    }
    // The list descriptors remain the caller's; only their contents are gone.
    if (inputs) Kel_Ll_Clear(inputs);
    if (params) Kel_Ll_Clear(params);
}

} // namespace

// Opens a filter and stores its handle in *desc_ptr. A built-in filter has no file: an empty model
// that carries just the name stands for it. Any other name is read as a compiled filter file. On
// -1 no handle is used up and *desc_ptr is untouched.
extern "C" int Fi_Exec_Open(const char *model_name, int *desc_ptr) {
    KEL_FN("Fi_Exec_Open");
    if (model_name == nullptr || desc_ptr == nullptr) return -1;
    if (FiI_Exec_Model_List == nullptr && (FiI_Exec_Model_List = Kel_Ll_Create()) == nullptr)
        return -1;
    FiT_Model *m = nullptr;
    if (fi_elem_type_from_name(model_name) != FiC_Macro_Kind) {
        if ((m = fi_model_create()) == nullptr) return -1;
    } else {
        KelT_File *f = Kel_Tfile_Open_Read(46, model_name);
        if (f == nullptr) return -1;
        int r = fi_model_read_exec(&m, f);
        Kel_Tfile_Close(f);
        if (r != 1) {
            // fi_model_read_exec hands over the model even when reading fails part way, so it has
            // to be freed here.
            fi_model_free(m);
            return -1;
        }
    }
    // The queries and Fi_Execute derive the filter's kind from this name again on each call, and
    // nested models are checked against it for self-containment.
    std::snprintf(m->name, sizeof m->name, "%s", model_name);
    if (Kel_Ll_Insert_Head(FiI_Exec_Model_List, m) != 1) {
        fi_model_free(m);
        return -1;
    }
    m->exec_handle = FiI_Exec_Model_Base_Id++;
    *desc_ptr = m->exec_handle;
    return 1;
}

// Fills names with the inputs a caller has to supply. The list is emptied first, even for a bad
// handle, and after a failure it may hold the names added so far.
extern "C" int Fi_Exec_Inputs_Query(int desc, KelT_Ll_Desc *names) {
    KEL_FN("Fi_Exec_Inputs_Query");
    Kel_Ll_Clear(names);
    FiT_Model *m = open_model(desc);
    if (m == nullptr) return -1;
    int kind = fi_elem_type_from_name(m->name);
    if (kind != FiC_Macro_Kind) {
        // Built-in inputs are named by position: a filter with two inputs gives "input 0" and
        // "input 1".
        for (int i = 0; i < FiI_Builtin_Num_Inputs[kind]; i++)
            if (!append_text(names, "input " + std::to_string(i))) return -1;
        return 1;
    }
    for (int e = 0; e < m->elem_ll->count; e++) {
        auto *elem = static_cast<FiT_Elem *>(m->elem_ll->items[e]);
        fi_elem_inputs_update(elem, m, 0);
        for (int k = 0; k < elem->input_ll->count; k++) {
            auto *in = static_cast<FiT_Input_Desc *>(elem->input_ll->items[k]);
            // A conn_id of -1 marks an input that no connection feeds; the others get their vector
            // from another element during the run.
            if (in->conn_id != -1) continue;
            // Input "in" of element "amp" is offered as "amp.in", or as its alias text when it has
            // one. Fi_Execute accepts either form.
            std::string name = std::string(fi_elem_name(elem)) + "." + in->name;
            if (!append_text(names, aliased(m->input_alias_ll, name))) return -1;
        }
    }
    return 1;
}

// Fills two parallel lists: defaults holds, at the same position, the text of the value for each
// entry of names. After a failure they may be incomplete, and names may be one entry longer.
extern "C" int Fi_Exec_Params_Query(int desc, KelT_Ll_Desc *names, KelT_Ll_Desc *defaults) {
    KEL_FN("Fi_Exec_Params_Query");
    Kel_Ll_Clear(names);
    Kel_Ll_Clear(defaults);
    FiT_Model *m = open_model(desc);
    if (m == nullptr) return -1;
    // One buffer serves all the numbers, because append_text copies each text before the next
    // conversion.
    char num[KELC_NUM_TEXT_SIZE];
    int kind = fi_elem_type_from_name(m->name);
    if (kind != FiC_Macro_Kind) {
        obj_attr_def_array_get(6);
        const FiT_Builtin_Param_Desc &d = FiI_Builtin_Params[kind];
        for (int i = 0; i < d.count; i++)
            if (!append_text(names, d.defs[i].name) ||
                !append_text(defaults, Kel_Str_From_Double(d.defs[i].props->value.dval, num)))
                return -1;
        return 1;
    }
    // The visit of the elements collects attribute definitions in out; names and defaults are
    // taken from them afterwards.
    KelT_Ll_Desc *out = Kel_Ll_Create();
    int result = out ? 1 : -1;
    for (int e = 0; result == 1 && e < m->elem_ll->count; e++) {
        auto *elem = static_cast<FiT_Elem *>(m->elem_ll->items[e]);
        fi_elem_visit_top(elem, elem->attr_obj, out, fi_elem_param_pre_upd, fi_elem_param_post_upd);
    }
    // The loop runs to the end even after a failed append, so that each collected definition still
    // goes to obj_attr_def_free_contents. Testing result first stops further appends.
    for (int i = 0; out && i < out->count; i++) {
        auto *def = static_cast<AttrT_Def *>(out->items[i]);
        if (result == 1 &&
            (!append_text(names, aliased(m->param_alias_ll, def->name)) ||
             !append_text(defaults, Kel_Str_From_Double(def->props->value.dval, num))))
            result = -1;
        obj_attr_def_free_contents(def);
    }
    Kel_Ll_Destroy(out);
    return result;
}

// Runs an open filter once and leaves it open for further runs. The lists hold name and value
// pairs, and their contents are taken over whatever the outcome: the caller gets both lists back
// empty and must not use the names, vectors or doubles again. The result is written to vec_ptr
// only when 1 is returned.
extern "C" int Fi_Execute(int desc, KelT_Ll_Desc *ext_inputs, KelT_Ll_Desc *ext_params,
                          VeT_Vector *vec_ptr) {
    KEL_FN("Fi_Execute");
    FiT_Model *m = open_model(desc);
    if (m == nullptr) {
        caller_lists_free(ext_inputs, ext_params);
        return -1;
    }
    KelT_Ll_Desc *inv = Kel_Ll_Create(), *par = Kel_Ll_Create();
    for (int i = 0; ext_inputs && i + 1 < ext_inputs->count; i += 2) {
        auto *vec = static_cast<VeT_Vector *>(ext_inputs->items[i + 1]);
        auto *cell = static_cast<FiT_Exec_Inv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Inv)));
        FiT_Exec_Vec *shared = cell ? fi_exec_vec_create(vec) : nullptr;
        // Without memory for the cell or its shared vector, the pair is released and left out of
        // the run.
        if (shared == nullptr) {
            Kel_Free_Memory(cell);
            Kel_Free_Memory(ext_inputs->items[i]);
            Ve_Destroy(vec);
            continue;
        }
        Ve_Set_Extrema(vec);
        // The name changes owner without being copied, so the caller's list is later cleared and
        // its paired names are not freed.
        cell->name = static_cast<char *>(ext_inputs->items[i]);
        cell->vec = shared;
        Kel_Ll_Append_Tail(inv, cell);
    }
    for (int i = 0; ext_params && i + 1 < ext_params->count; i += 2) {
        auto *value = static_cast<double *>(ext_params->items[i + 1]);
        auto *cell = static_cast<FiT_Exec_Param *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Param)));
        if (cell) {
            cell->name = static_cast<char *>(ext_params->items[i]);
            // The number itself is copied, so its record can be freed below whether or not a cell
            // was made.
            cell->value = *value;
            Kel_Ll_Append_Tail(par, cell);
        } else {
            Kel_Free_Memory(ext_params->items[i]);
        }
        Kel_Unimem_Free(value);
    }
    /* A name left without its value (an odd count) goes too. */
    if (ext_inputs && ext_inputs->count % 2)
        Kel_Free_Memory(ext_inputs->items[ext_inputs->count - 1]);
    if (ext_params && ext_params->count % 2)
        Kel_Free_Memory(ext_params->items[ext_params->count - 1]);
    if (ext_inputs) Kel_Ll_Clear(ext_inputs);
    if (ext_params) Kel_Ll_Clear(ext_params);

    FiT_Exec_Outv out{-1, 0, nullptr};
    int r = -1;
    int kind = fi_elem_type_from_name(m->name);
    if (kind == FiC_Macro_Kind) {
        KelT_Ll_Desc *stack = Kel_Ll_Create();
        // The open model is the bottom of the stack, the one entry that fi_exec_model_list_free
        // leaves alone. A failed run therefore does not close the filter, and m is still valid
        // afterwards.
        Kel_Ll_Append_Tail(stack, m);
        r = fi_exec_model_execute(m, inv, par, &out, stack);
        Kel_Ll_Destroy(stack);
    } else {
        // A built-in filter runs on a temporary element, which supplies the attribute object that
        // fi_builtin_execute works on and is freed after the run.
        FiT_Elem *elem = fi_elem_create(m);
        if (elem != nullptr) {
            obj_attr_set(nullptr, elem->attr_obj, "filter model", 0, m->name);
            elem->kind = kind;
            fi_elem_params_update(elem, elem->attr_obj);
            r = fi_builtin_execute(elem->attr_obj, kind, inv, par, &out);
            fi_elem_free(elem);
        } else {
            // No run took place to consume the cells, so they are released here.
            fi_exec_invec_list_free(inv);
            fi_exec_param_list_free(par);
        }
    }
    Kel_Ll_Destroy(inv);
    Kel_Ll_Destroy(par);
    if (r == 1) {
        /* The run's result is released right after: its points move. */
        if (out.vec->ref_count == 1) Ve_Move(out.vec->vector, vec_ptr);
        else Ve_Copy(out.vec->vector, vec_ptr);
        // Drops the run's reference. If it was the last, the shared record and its vector go as
        // well, which is why the points were moved or copied first.
        fi_exec_vec_release(out.vec);
        vec_ptr->draw_style = 3;
        // The caller's vector gets its extrema computed from the points it has just received.
        Ve_Set_Extrema(vec_ptr);
    }
    Kel_Tfile_Update(46, m->name);
    return r;
}

// The model leaves the list before it is freed, so no later search can reach freed memory. Closing
// the same handle twice gives -1 the second time.
extern "C" int Fi_Exec_Close(int desc) {
    KEL_FN("Fi_Exec_Close");
    FiT_Model *m = open_model(desc);
    if (m == nullptr) return -1;
    Kel_Ll_Delete_Element(FiI_Exec_Model_List, m);
    fi_model_free(m);
    return 1;
}

/* ------------------------------------------------------------------------
** Diagnostic dumps
*/
extern "C" int fi_exec_inv_list_test(KelT_Ll_Desc *list) {
    std::printf("\nExamining execution input vector list...\n");
    for (int i = 0; i < list->count; i++) {
        auto *c = static_cast<FiT_Exec_Inv *>(list->items[i]);
        // The cell refers to a shared record, and the vector with its name and extrema lies one
        // step behind it.
        const VeT_Vector *v = c->vec->vector;
        std::printf("Element (%d):\t", i);
        std::printf("Input vector \"%s\" - Data vector name \"%s\"\n", c->name, v->name);
        std::printf("\t\tmax_val = %g; min_val = %g; max_time = %g; min_time = %g\n", v->max_val,
                    v->min_val, v->max_time, v->min_time);
    }
    return 1;
}

extern "C" int fi_exec_param_list_test(KelT_Ll_Desc *list) {
    std::printf("\nExamining execution parameter list...\n");
    for (int i = 0; i < list->count; i++) {
        auto *c = static_cast<FiT_Exec_Param *>(list->items[i]);
        std::printf("Element (%d):\t", i);
        std::printf("Parameter \"%s\", value (%g)\n", c->name, c->value);
    }
    return 1;
}

// The items are plain texts, as Fi_Exec_Params_Query puts them in defaults, and not execution
// cells.
extern "C" int fi_exec_default_list_test(KelT_Ll_Desc *list) {
    std::printf("\nExamining parameter default list...\n");
    for (int i = 0; i < list->count; i++)
        std::printf("value (%s)", static_cast<const char *>(list->items[i]));
    return 1;
}

extern "C" int fi_exec_outv_list_test(KelT_Ll_Desc *list) {
    std::printf("\nExamining execution output/temporary vector list...\n");
    for (int i = 0; i < list->count; i++) {
        auto *c = static_cast<FiT_Exec_Outv *>(list->items[i]);
        // A dest_id of -1 in this dump is a result with no destination element.
        std::printf("Element (%d):\t", i);
        std::printf("Intermediate / output vector - dest_id = %d, dest_index = %d\n",
                    c->dest_elem_id, c->dest_index);
    }
    return 1;
}
