/*
** The filter execution engine: runs a compiled filter model on named
** input vectors and parameter values, element by element in list order,
** with results passed between elements as shared vectors in a temporary
** list addressed by destination element and input.
*/
#include <cstdio>
#include <cstring>
#include <string>

#include "fi_int.h"

namespace {

// The copy includes the terminating zero and belongs to the caller, who frees it with
// Kel_Free_Memory. It is null when memory runs out.
char *text_dup(const char *s) {
    size_t n = std::strlen(s) + 1;
    auto *t = static_cast<char *>(Kel_Alloc_Memory(n));
    if (t) std::memcpy(t, s, n);
    return t;
}

/* Replaces a cell's name by a copy of text; false when memory runs out. */
bool rename(char **name, const char *text) {
    // The copy is made before the old name is freed because text may point into that same name:
    // cells_take passes cell->name + prefix.size(). On failure the old name stays in place.
    char *t = text_dup(text);
    if (t == nullptr) return false;
    Kel_Free_Memory(*name);
    *name = t;
    return true;
}

/* Each cell whose name is the alias text of an alias takes its qualified
** name (every alias tried, in list order). */
template <class Cell> void aliases_apply(KelT_Ll_Desc *cells, const KelT_Ll_Desc *aliases) {
    // With an alias "gain" for "amp.gain", a cell named "gain" becomes "amp.gain", the form in
    // which cells_take finds it. The comparison uses the cell's current name, so a later alias in
    // the list can match a name that an earlier one has just set.
    for (int i = 0; i < cells->count; i++) {
        auto *cell = static_cast<Cell *>(cells->items[i]);
        for (int a = 0; a < aliases->count; a++) {
            auto *alias = static_cast<const FiT_Alias *>(aliases->items[a]);
            if (std::strcmp(cell->name, alias->alias) == 0) rename(&cell->name, alias->name);
        }
    }
}

/* Moves the cells of from whose names start with prefix into to, in
** order, each keeping the rest of its name. */
template <class Cell>
void cells_take(KelT_Ll_Desc *from, KelT_Ll_Desc *to, const std::string &prefix) {
    // The index moves on only when a cell stays. Deleting position i brings the next cell to i,
    // and stepping on as well would skip it.
    for (int i = 0; i < from->count;) {
        auto *cell = static_cast<Cell *>(from->items[i]);
        if (std::strncmp(cell->name, prefix.c_str(), prefix.size()) != 0) {
            i++;
            continue;
        }
        rename(&cell->name, cell->name + prefix.size());
        Kel_Ll_Delete_Position(from, i);
        Kel_Ll_Append_Tail(to, cell);
    }
}

// Common end of a run that fails with a message: empties the four lists, shows the lines and
// returns -1 for the caller to pass on. The list descriptors themselves survive, and whoever
// created them destroys them.
int run_fail(int lines, const char *l1, const char *l2, const char *l3, KelT_Ll_Desc *inv,
             KelT_Ll_Desc *par, KelT_Ll_Desc *temp, KelT_Ll_Desc *stack) {
    fi_exec_invec_list_free(inv);
    fi_exec_param_list_free(par);
    fi_exec_outvec_list_free(temp);
    fi_exec_model_list_free(stack);
    Hux_Msg(lines, l1, l2, l3);
    return -1;
}

} // namespace

// Nested models are inserted at the head, so position 0 is the innermost one and the models are
// freed from the inside out.
extern "C" void fi_exec_model_list_free(KelT_Ll_Desc *stack) {
    /* The bottom model is the open filter's: it stays for the interface. */
    while (stack != nullptr && stack->count > 1)
        fi_model_free(static_cast<FiT_Model *>(Kel_Ll_Delete_Position(stack, 0)));
}

// Rebuilds every element's destination list from the connections and returns how many elements
// have no destination. The connections are also regrouped by the list order of their source
// elements: with elements 1, 2 and connections 2->3, 1->2, the list ends as 1->2, 2->3. Old
// destinations are freed first, so a repeated run does not double them.
extern "C" int fi_exec_outputs_build(FiT_Model *m) {
    KelT_Ll_Desc *moved = Kel_Ll_Create();
    int without = 0;
    for (int e = 0; e < m->elem_ll->count; e++) {
        auto *elem = static_cast<FiT_Elem *>(m->elem_ll->items[e]);
        for (int i = 0; i < elem->dest_ll->count; i++) Kel_Free_Memory(elem->dest_ll->items[i]);
        Kel_Ll_Clear(elem->dest_ll);
        for (int i = 0; i < m->conn_ll->count;) {
            auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
            if (c->src_elem_id != elem->id) {
                i++;
                continue;
            }
            Kel_Ll_Delete_Position(m->conn_ll, i);
            Kel_Ll_Append_Tail(moved, c);
            auto *d = static_cast<FiT_Output_Desc *>(Kel_Alloc_Memory(sizeof(FiT_Output_Desc)));
            if (d) {
                d->dest_elem_id = c->dest_elem_id;
                d->dest_index = c->dest_index;
                Kel_Ll_Append_Tail(elem->dest_ll, d);
            }
        }
        without += elem->dest_ll->count == 0;
    }
    // What is left in conn_ll by now are connections whose source is no element of the model; they
    // stay in front and the regrouped ones follow.
    for (int i = 0; moved && i < moved->count; i++) Kel_Ll_Append_Tail(m->conn_ll, moved->items[i]);
    Kel_Ll_Destroy(moved);
    return without;
}

// Appends one cell for each double attribute that carries its own value. Cells already in par,
// such as values the caller passed for this element, stay ahead of them.
extern "C" void fi_exec_params_from_attrs(KelT_Ll_Desc *par, ObjT_Object *obj) {
    /* The values are copied and the attributes stay on the element, so that
    ** an open filter runs again with the parameters its elements were set
    ** to. */
    for (int i = 0; i < obj_ext_attr_count(obj); i++) {
        ObjT_Attr *attr = obj_ext_attr_nth(obj, i);
        if (!(attr->value.flags & ObjC_Value_Own) || attr->def->props == nullptr ||
            attr->def->props->type != AttrC_Double)
            continue;
        auto *cell = static_cast<FiT_Exec_Param *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Param)));
        if (cell == nullptr) continue;
        cell->name = text_dup(attr->def->name);
        cell->value = attr->value.dval;
        // The cell joins the list only when complete, so a missing name or a failed append frees
        // both allocations and the parameter is left out.
        if (cell->name == nullptr || Kel_Ll_Append_Tail(par, cell) != 1) {
            Kel_Free_Memory(cell->name);
            Kel_Free_Memory(cell);
        }
    }
}

// Runs one element: a macro's compiled model is loaded and pushed on the stack, the element's
// inputs and parameters are taken out of the shared lists, the filter runs, and its result is
// filed in temp for the elements that follow. The destination lists must have been built by
// fi_exec_outputs_build. A return of -1 means that inv, par and temp are empty and the stack is
// cut back to its bottom model.
extern "C" int fi_exec_elem_execute(FiT_Elem *elem, KelT_Ll_Desc *inv, KelT_Ll_Desc *par,
                                    KelT_Ll_Desc *temp, KelT_Ll_Desc *stack) {
    KEL_FN("fi_exec_elem_execute");
    std::string name = fi_elem_name(elem), filter = fi_elem_filter_name(elem);
    char line[FiC_Name_Size + 64];
    FiT_Model *sub = nullptr;
    if (elem->kind == FiC_Macro_Kind) {
        // The stack holds the models now being run, from the innermost to the open one. If A
        // contains B and B contains A, the inner A is met with B and A on the stack and is
        // refused, which ends the recursion.
        for (int i = 0; i < stack->count; i++)
            if (filter == static_cast<FiT_Model *>(stack->items[i])->name) {
                std::snprintf(line, sizeof line, "Model (%s) contains itself.", filter.c_str());
                return run_fail(3, "Illegal filter model.", line, "Execution failed.", inv, par,
                                temp, stack);
            }
        KelT_File *f = Kel_Tfile_Open_Read(46, filter.c_str());
        if (f == nullptr) {
            std::snprintf(line, sizeof line, "Could not open filter model (%s).", filter.c_str());
            return run_fail(2, line, "Execution failed.", "", inv, par, temp, stack);
        }
        int r = fi_model_read_exec(&sub, f);
        Kel_Tfile_Close(f);
        if (r != 1) {
            fi_model_free(sub);
            std::snprintf(line, sizeof line, "Could not read filter model (%s).", filter.c_str());
            return run_fail(2, line, "Execution failed.", "", inv, par, temp, stack);
        }
        // The containment check of deeper elements compares this name, so it must be set before
        // the model goes on the stack.
        std::snprintf(sub->name, sizeof sub->name, "%s", filter.c_str());
        Kel_Ll_Insert_Head(stack, sub);
    }

    KelT_Ll_Desc *own_inv = Kel_Ll_Create(), *own_par = Kel_Ll_Create();
    // The dot belongs to the prefix: "amp." takes "amp.gain" but leaves "amp2.gain" for its own
    // element.
    std::string prefix = name + ".";
    cells_take<FiT_Exec_Inv>(inv, own_inv, prefix);
    cells_take<FiT_Exec_Param>(par, own_par, prefix);
    // Results of earlier elements addressed to this one become input cells, named after the input
    // at dest_index. An element sees only what ran before it, so a source must stand ahead of its
    // destination in the element list.
    for (int i = 0; i < temp->count;) {
        auto *t = static_cast<FiT_Exec_Outv *>(temp->items[i]);
        if (t->dest_elem_id != elem->id) {
            i++;
            continue;
        }
        Kel_Ll_Delete_Position(temp, i);
        auto *in = static_cast<FiT_Input_Desc *>(Kel_Ll_Position_N(elem->input_ll, t->dest_index));
        auto *cell = static_cast<FiT_Exec_Inv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Inv)));
        if (cell) {
            cell->name = text_dup(in ? in->name : "");
            cell->vec = t->vec; /* the reference passes to the new cell */
            Kel_Ll_Append_Tail(own_inv, cell);
        } else {
            fi_exec_vec_release(t->vec);
        }
        Kel_Free_Memory(t);
    }

    // A destination of -1 marks a result that goes to no element.
    FiT_Exec_Outv out{-1, 0, nullptr};
    int r;
    if (sub != nullptr) {
        fi_exec_params_from_attrs(own_par, elem->attr_obj);
        r = fi_exec_model_execute(sub, own_inv, own_par, &out, stack);
        if (r == 1) {
            /* On a failure the run's release of the stack freed it. */
            Kel_Ll_Delete_Element(stack, sub);
            fi_model_free(sub);
        }
    } else {
        r = fi_builtin_execute(elem->attr_obj, elem->kind, own_inv, own_par, &out);
    }
    // Only the descriptors are destroyed here. A nested model run has used up or freed the cells,
    // whether it succeeded or not.
    Kel_Ll_Destroy(own_inv);
    Kel_Ll_Destroy(own_par);
    // No message is added here, since a nested run that failed has already reported through
    // run_fail. That run also cut the stack back, and a second release stops at the one remaining
    // model.
    if (r != 1) {
        fi_exec_invec_list_free(inv);
        fi_exec_param_list_free(par);
        fi_exec_outvec_list_free(temp);
        fi_exec_model_list_free(stack);
        return -1;
    }
    // Without a destination the result is an output of the model. The cell takes over the run's
    // reference, so the count stays unchanged.
    if (elem->dest_ll->count == 0) {
        auto *cell = static_cast<FiT_Exec_Outv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Outv)));
        if (cell) {
            *cell = out;
            Kel_Ll_Append_Tail(temp, cell);
        } else {
            fi_exec_vec_release(out.vec);
        }
        return 1;
    }
    for (int i = 0; i < elem->dest_ll->count; i++) {
        auto *d = static_cast<FiT_Output_Desc *>(elem->dest_ll->items[i]);
        auto *cell = static_cast<FiT_Exec_Outv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Outv)));
        if (cell == nullptr) continue;
        cell->dest_elem_id = d->dest_elem_id;
        cell->dest_index = d->dest_index;
        cell->vec = out.vec;
        // Each destination cell holds a reference of its own. With two destinations the count goes
        // from 1 to 3, and the release after the loop drops the run's reference and leaves 2.
        out.vec->ref_count++;
        Kel_Ll_Append_Tail(temp, cell);
    }
    fi_exec_vec_release(out.vec);
    return 1;
}

// Runs the elements in list order and hands the single result to outv, whose reference the caller
// must release. The cells of inv and par are consumed on success and on failure.
extern "C" int fi_exec_model_execute(FiT_Model *m, KelT_Ll_Desc *inv, KelT_Ll_Desc *par,
                                     FiT_Exec_Outv *outv, KelT_Ll_Desc *stack) {
    KEL_FN("fi_exec_model_execute");
    // Aliases must be resolved before any element runs, because elements pick their cells by the
    // qualified name.
    aliases_apply<FiT_Exec_Inv>(inv, m->input_alias_ll);
    aliases_apply<FiT_Exec_Param>(par, m->param_alias_ll);
    fi_exec_outputs_build(m);
    KelT_Ll_Desc *temp = Kel_Ll_Create();
    for (int i = 0; i < m->elem_ll->count; i++)
        if (fi_exec_elem_execute(static_cast<FiT_Elem *>(m->elem_ll->items[i]), inv, par, temp,
                                 stack) != 1) {
            // The failing element has already emptied temp, so only its descriptor is left to
            // destroy.
            Kel_Ll_Destroy(temp);
            return -1;
        }
    // A sound run leaves exactly one result and has used every input and parameter. A parameter
    // "foo.gain" without an element foo, or a second element with no destination, makes the run
    // fail here.
    if (temp->count == 1 && inv->count == 0 && par->count == 0) {
        auto *cell = static_cast<FiT_Exec_Outv *>(Kel_Ll_Delete_Position(temp, 0));
        outv->dest_elem_id = -1;
        outv->vec = cell->vec;
        Kel_Free_Memory(cell);
        Kel_Ll_Destroy(temp);
        return 1;
    }
    // When m is a nested model, this call frees it with the stack, so m must not be used
    // afterwards.
    run_fail(3, "Inconsistency in filter model.", "Try recompiling filter model.",
             "Execution failed.", inv, par, temp, stack);
    Kel_Ll_Destroy(temp);
    return -1;
}
