/*
** Filter models: the model, element and connection records, the recursive
** visit of an element (which opens the compiled filter behind a macro
** element and brings its parameters and inputs into line with it), and
** the reattachment of connections after an element's inputs changed.
*/
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "fi_int.h"

namespace {

// Keeps a filter model consistent while its elements change shape. The parameters of a macro and
// the inputs of an element both go through fi_elem_visit_top, which loads the model behind a
// macro, visits its elements and passes results upward through lists. Rebuilding an input list
// drops its links, so fi_elem_conn_remap has to follow and restore them from the connections. An
// input's conn_id and a connection's dest fields describe one link and must change together; -1
// stands for no link. Connections are freed before the elements they end at.
template <class T> T *record_new() { return static_cast<T *>(Kel_Alloc_Memory(sizeof(T))); }

/* Frees a list of plain records (Kel_Alloc_Memory) and the list. */
void records_free(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Destroy(list);
}

/* Frees the definitions a list holds and empties it. */
void defs_clear(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        obj_attr_def_free_contents(static_cast<AttrT_Def *>(list->items[i]));
    if (list) Kel_Ll_Clear(list);
}

// A null source gives an empty string; text too long for dst is cut, with the terminator kept. dst
// and src must not overlap.
void copy_text(char *dst, size_t size, const char *src) {
    std::snprintf(dst, size, "%s", src ? src : "");
}

/* The object table's arrays are filled on first use of any row. */
void defs_ready() {
    // The fetch sits in the initializer of a static, so it runs once however many elements and
    // connections are created.
    static const bool built = obj_attr_def_array_get(2) != nullptr;
    (void)built;
}

// Null when memory runs out. The caller owns the record until it is appended to an input list.
FiT_Input_Desc *input_new(const char *name, int conn_id) {
    auto *in = record_new<FiT_Input_Desc>();
    if (in) {
        copy_text(in->name, sizeof in->name, name);
        in->conn_id = conn_id;
    }
    return in;
}

/* The element's input list is emptied (its records freed). */
void inputs_clear(FiT_Elem *elem) {
    // Connections to these inputs are not told: their dest_index is stale until fi_elem_conn_remap
    // has run.
    for (int i = 0; i < elem->input_ll->count; i++) Kel_Free_Memory(elem->input_ll->items[i]);
    Kel_Ll_Clear(elem->input_ll);
}

/* Attaches the connection to input index of the element. */
void conn_attach(FiT_Conn *conn, FiT_Elem *elem, int index) {
    // index must lie within the input list. The "dest input" attribute is left alone, so a caller
    // that picks the input by position has to store the new name itself.
    auto *in = static_cast<FiT_Input_Desc *>(elem->input_ll->items[index]);
    conn->dest_index = index;
    conn->dest_elem_id = elem->id;
    conn->dest_elem = elem;
    in->conn_id = conn->id;
}

} // namespace

/* ------------------------------------------------------------------------
** Model
*/
extern "C" int fi_model_init(FiT_Model *m) {
    fi_index_forget(m); /* whatever the record held before */
    // Pointers are overwritten here, not freed, so old lists must be released first, as
    // fi_model_clear does. The ids for new elements and connections start again at 0.
    std::memset(m, 0, sizeof *m);
    m->elem_ll = Kel_Ll_Create();
    m->conn_ll = Kel_Ll_Create();
    m->param_alias_ll = Kel_Ll_Create();
    m->input_alias_ll = Kel_Ll_Create();
    copy_text(m->name, sizeof m->name, "unnamed");
    m->saved = 1;
    m->backed_up = 1;
    if (!m->elem_ll || !m->conn_ll || !m->param_alias_ll || !m->input_alias_ll) return -1;
    return 1;
}

extern "C" void fi_model_clear(FiT_Model *m) {
    // Connections go first: fi_conn_free writes to the input list of the destination element,
    // which must still exist.
    for (int i = 0; m->conn_ll && i < m->conn_ll->count; i++)
        fi_conn_free(static_cast<FiT_Conn *>(m->conn_ll->items[i]));
    for (int i = 0; m->elem_ll && i < m->elem_ll->count; i++)
        fi_elem_free(static_cast<FiT_Elem *>(m->elem_ll->items[i]));
    Kel_Ll_Destroy(m->conn_ll);
    Kel_Ll_Destroy(m->elem_ll);
    records_free(m->param_alias_ll);
    records_free(m->input_alias_ll);
    // Leaves the model usable: empty lists, the name "unnamed" and saved set to 1.
    fi_model_init(m);
}

extern "C" void fi_model_free(FiT_Model *m) {
    if (m == nullptr) return;
    fi_model_clear(m);
    // These are the empty lists fi_model_init made at the end of the clear, not the ones the model
    // came with.
    Kel_Ll_Destroy(m->conn_ll);
    Kel_Ll_Destroy(m->elem_ll);
    Kel_Ll_Destroy(m->param_alias_ll);
    Kel_Ll_Destroy(m->input_alias_ll);
    fi_index_forget(m);
    Kel_Free_Memory(m);
}

extern "C" FiT_Model *fi_model_create(void) {
    auto *m = record_new<FiT_Model>();
    if (m && fi_model_init(m) != 1) {
        fi_model_free(m);
        return nullptr;
    }
    return m;
}

extern "C" void fi_model_elem_name_uniq(FiT_Model *m, char *name_str) {
    // Expects that the element to be named has just taken its id. With next_elem_id at 8 the name
    // is "f_7"; if that is in use it becomes "f_7_0", then "f_7_0_0".
    std::string name = "f_" + std::to_string(m->next_elem_id - 1);
    // The length test leaves room for two more characters and the terminator, so the name fits the
    // buffer and the loop ends.
    while (fi_model_elem_name_used(m, name.c_str()) && name.size() + 2 < FiC_Name_Size)
        name += "_0";
    copy_text(name_str, FiC_Name_Size, name.c_str());
}

/* ------------------------------------------------------------------------
** Element
*/
extern "C" const char *fi_elem_text(const FiT_Elem *e, const char *attr_name) {
    // The result is never null: a missing object, attribute or text gives "". Otherwise it points
    // at the attribute's own text, so copy it if the attribute may change while the text is in
    // use.
    ObjT_Attr *attr = nullptr;
    if (e->attr_obj && obj_attr_obtain_by_name(e->attr_obj, attr_name, &attr) == 1 &&
        attr->value.text)
        return attr->value.text;
    return "";
}

extern "C" const char *fi_elem_name(const FiT_Elem *e) { return fi_elem_text(e, "name"); }

extern "C" const char *fi_elem_filter_name(const FiT_Elem *e) {
    return fi_elem_text(e, "filter model");
}

/* A bare element record with its lists, or null. */
static FiT_Elem *elem_alloc() {
    // The failure path below lets fi_elem_free test attr_obj and loaded, so this code counts on
    // the record starting out zeroed.
    auto *e = record_new<FiT_Elem>();
    if (e == nullptr) return nullptr;
    e->input_ll = Kel_Ll_Create();
    e->dest_ll = Kel_Ll_Create();
    if (!e->input_ll || !e->dest_ll) {
        fi_elem_free(e);
        return nullptr;
    }
    return e;
}

// The element is not added to m->elem_ll; that is left to the caller, who owns it until then.
extern "C" FiT_Elem *fi_elem_create(FiT_Model *m) {
    if (yar_object_id_check(m->next_elem_id, "fi_elem_create:") != 1) return nullptr;
    defs_ready();
    FiT_Elem *e = elem_alloc();
    if (e == nullptr) return nullptr;
    if (obj_object_create(e, FiI_Elem_Attr_Def, FiC_Elem_Attr_Count, &e->attr_obj) != 1) {
        fi_elem_free(e);
        return nullptr;
    }
    // The id is taken only now that the attribute object exists, so a failed creation uses up
    // none.
    e->id = m->next_elem_id++;
    e->kind = 0;
    // The result is not looked at: an element whose macro filter cannot be loaded is still
    // created.
    fi_elem_params_update(e, e->attr_obj);
    fi_elem_inputs_update(e, m, 0);
    fi_elem_icon_set(e);
    return e;
}

// Copies attributes and inputs, but leaves the destination list empty. The copy keeps the source's
// id and its inputs keep their conn_id, so both need new values before the copy joins the same
// model.
extern "C" FiT_Elem *fi_elem_copy(const FiT_Elem *src) {
    FiT_Elem *e = elem_alloc();
    if (e == nullptr) return nullptr;
    e->id = src->id;
    e->kind = src->kind;
    e->fired = src->fired;
    e->selected = src->selected;
    e->x = src->x;
    e->y = src->y;
    e->icon = src->icon;
    if (obj_object_copy(src->attr_obj, &e->attr_obj, e) != 1) {
        fi_elem_free(e);
        return nullptr;
    }
    for (int i = 0; i < src->input_ll->count; i++) {
        auto *in = static_cast<const FiT_Input_Desc *>(src->input_ll->items[i]);
        auto *copy = record_new<FiT_Input_Desc>();
        // When the append fails the record is in no list yet, so fi_elem_free would miss it and it
        // is freed by hand.
        if (copy == nullptr || Kel_Ll_Append_Tail(e->input_ll, copy) != 1) {
            Kel_Free_Memory(copy);
            fi_elem_free(e);
            return nullptr;
        }
        *copy = *in;
    }
    return e;
}

// Connections that have this element as dest_elem must be freed or detached beforehand, because
// fi_conn_free follows that pointer.
extern "C" void fi_elem_free(FiT_Elem *e) {
    if (e == nullptr) return;
    if (e->attr_obj) {
        obj_hux_sensareas_close(e->attr_obj);
        obj_object_destroy(e->attr_obj);
    }
    records_free(e->input_ll);
    records_free(e->dest_ll);
    fi_model_free(e->loaded);
    Kel_Free_Memory(e);
}

extern "C" int fi_elem_params_update(FiT_Elem *e, ObjT_Object *obj) {
    e->kind = fi_elem_type_from_name(fi_elem_filter_name(e));
    // Built-in kinds get their parameters directly. Those of a macro depend on the model behind
    // it, so the visit gathers them from its elements, bottom up.
    if (e->kind != FiC_Macro_Kind) return fi_builtin_params_set(obj, e->kind);
    KelT_Ll_Desc *out = Kel_Ll_Create();
    int r =
        out ? fi_elem_visit_top(e, obj, out, fi_elem_param_pre_upd, fi_elem_param_post_upd) : -1;
    // What the top element promotes has no enclosing element to take it, so it is dropped.
    defs_clear(out);
    Kel_Ll_Destroy(out);
    return r;
}

extern "C" void fi_elem_inputs_update(FiT_Elem *e, FiT_Model *m, int graphics_flag) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    if (out) fi_elem_visit_top(e, e->attr_obj, out, fi_elem_input_pre_upd, fi_elem_input_post_upd);
    Kel_Ll_Destroy(out);
    // Runs after the visit, whose post-step leaves the inputs open. In the other order the rebuilt
    // list would lose the links just made.
    fi_elem_conn_remap(e, m, graphics_flag);
}

/* ------------------------------------------------------------------------
** The recursive visit
*/
static int g_loops_found = 0; /* visits that found their filter on the stack */

extern "C" int fi_elem_visit_loops_found(void) { return g_loops_found; }

// Depth first: pre runs before the children and post after them, so post finds the visited
// children up to date. What their post-steps put in out arrives here as up. Returns 1, or -1 for a
// failure at this level or below; a failing child also ends the loop over its siblings. If the
// filter is "(NONE)" or its file cannot be opened or read, neither step runs.
extern "C" int fi_elem_visit(FiT_Elem *e, ObjT_Object *obj, KelT_Ll_Desc *stack, KelT_Ll_Desc *in,
                             KelT_Ll_Desc *out, FiT_Visit_Step pre, FiT_Visit_Step post) {
    KEL_FN("fi_elem_visit");
    // A copy, since the steps may replace the attribute while the name is still needed for
    // messages.
    std::string filter = fi_elem_filter_name(e);
    e->loaded = nullptr;
    if (filter == "(NONE)") return -1;
    e->kind = fi_elem_type_from_name(filter.c_str());
    int result = 1;
    char line[FiC_Name_Size + 64];
    if (e->kind == FiC_Macro_Kind) {
        bool on_stack = false;
        // The stack holds the models open above this element. If A contains an element using B,
        // and B one using A, a visit to an element with filter A pushes A, then B, and finds A on
        // the stack at the third level, where the descent stops.
        for (int i = 0; i < stack->count && !on_stack; i++)
            on_stack = filter == static_cast<FiT_Model *>(stack->items[i])->name;
        if (on_stack) {
            std::snprintf(line, sizeof line, "Filter model (%s) contains itself", filter.c_str());
            Hux_Msg(2, "Warning: Illegal model", line, "");
            g_loops_found++;
            // Both steps still run for this element, with loaded left null; the loop over children
            // does not.
            result = -1;
        } else {
            KelT_File *f = Kel_Tfile_Open_Read(46, filter.c_str());
            if (f == nullptr) {
                std::snprintf(line, sizeof line, "Unable to open compiled filter file (%s)",
                              filter.c_str());
                Hux_Msg(1, line, "", "");
                return -1;
            }
            FiT_Model *model = nullptr;
            if (fi_model_read_exec(&model, f) != 1) {
                std::snprintf(line, sizeof line, "Unable to read compiled filter model (%s)",
                              filter.c_str());
                Hux_Msg(1, line, "", "");
                Kel_Tfile_Close(f);
                // model may still be null here, which fi_model_free accepts.
                fi_model_free(model);
                return -1;
            }
            Kel_Tfile_Close(f);
            // The model takes the name it was opened under, because the stack search compares
            // filter names with this field.
            copy_text(model->name, sizeof model->name, filter.c_str());
            e->loaded = model;
            Kel_Ll_Insert_Head(stack, model);
        }
    }
    KelT_Ll_Desc *down = Kel_Ll_Create(), *up = Kel_Ll_Create();
    // A failing pre-step prevents the descent, but the post-step still runs.
    if (pre(e, obj, in, down) != 1) result = -1;
    for (int i = 0; e->loaded && i < e->loaded->elem_ll->count && result == 1; i++) {
        auto *child = static_cast<FiT_Elem *>(e->loaded->elem_ll->items[i]);
        result = fi_elem_visit(child, child->attr_obj, stack, down, up, pre, post);
    }
    // The pre-step has to take everything out of in; a leftover is reported and fails the visit.
    // The pre-steps defined below put nothing in down, so with them the list stays empty.
    if (in->count != 0) {
        std::snprintf(line, sizeof line, "Inconsistency in filter model (%s)", filter.c_str());
        Hux_Msg(1, line, "", "");
        defs_clear(in);
        result = -1;
    }
    if (post(e, obj, up, out) != 1) result = -1;
    if (e->loaded) {
        // The stack only borrows the model, so the entry goes before the model is freed. After
        // that nothing may point into the model or its elements: the post-step must have copied
        // what is kept.
        Kel_Ll_Delete_Element(stack, e->loaded);
        fi_model_free(e->loaded);
        e->loaded = nullptr;
    }
    defs_clear(down);
    defs_clear(up);
    Kel_Ll_Destroy(down);
    Kel_Ll_Destroy(up);
    return result;
}

// The stack starts empty, so the model that holds e is not on it. If e's filter is that same
// model, the loop shows one level further down, when the name turns up again.
extern "C" int fi_elem_visit_top(FiT_Elem *e, ObjT_Object *obj, KelT_Ll_Desc *out,
                                 FiT_Visit_Step pre, FiT_Visit_Step post) {
    KelT_Ll_Desc *stack = Kel_Ll_Create(), *in = Kel_Ll_Create();
    int r = stack && in ? fi_elem_visit(e, obj, stack, in, out, pre, post) : -1;
    Kel_Ll_Destroy(stack);
    Kel_Ll_Destroy(in);
    return r;
}

extern "C" int fi_elem_param_pre_upd(FiT_Elem *e, ObjT_Object *obj, KelT_Ll_Desc *,
                                     KelT_Ll_Desc *) {
    /* A macro element keeps its parameter attributes here: the post-step
    ** gives it its filter's set anew, and a parameter the user set keeps
    ** its value there (a query between two runs loses nothing).  One whose
    ** filter contains itself keeps them too: a new update would start a
    ** fresh visit and never end. */
    if (!e->loaded && e->kind != FiC_Macro_Kind) fi_builtin_params_set(obj, e->kind);
    return 1;
}

extern "C" int fi_elem_param_post_upd(FiT_Elem *e, ObjT_Object *obj, KelT_Ll_Desc *up,
                                      KelT_Ll_Desc *out) {
    if (e->loaded) {
        for (int a = 0; a < e->loaded->param_alias_ll->count; a++) {
            auto *alias = static_cast<FiT_Alias *>(e->loaded->param_alias_ll->items[a]);
            for (int d = 0; d < up->count; d++) {
                auto *def = static_cast<AttrT_Def *>(up->items[d]);
                if (std::strcmp(def->name, alias->name) != 0) continue;
                // Copied before the old name is freed, so running out of memory leaves the
                // definition whole. own_name owns the text and name points at it; both are set,
                // since name may have pointed at the text just freed.
                char *own = static_cast<char *>(Kel_Alloc_Memory(std::strlen(alias->alias) + 1));
                if (own == nullptr) return -1;
                std::strcpy(own, alias->alias);
                Kel_Free_Memory(def->own_name);
                def->own_name = own;
                def->name = own;
            }
        }
        // The object must take the renamed definitions before the list is emptied, and before the
        // promotion below, which can then pass them on to the next macro up.
        obj_object_update(obj, nullptr, up, 0, 0);
        defs_clear(up);
    }
    // For a nested element, out is the up list that the enclosing element's post-step will read.
    return obj_attrdef_promoted_get(obj, out, fi_elem_name(e), ".") < 0 ? -1 : 1;
}

// Inputs need no work on the way down, but fi_elem_visit requires a step that returns 1.
extern "C" int fi_elem_input_pre_upd(FiT_Elem *, ObjT_Object *, KelT_Ll_Desc *, KelT_Ll_Desc *) {
    return 1;
}

extern "C" int fi_elem_input_post_upd(FiT_Elem *e, ObjT_Object *, KelT_Ll_Desc *, KelT_Ll_Desc *) {
    if (e->loaded) {
        inputs_clear(e);
        FiT_Model *sub = e->loaded;
        for (int i = 0; i < sub->elem_ll->count; i++) {
            auto *child = static_cast<FiT_Elem *>(sub->elem_ll->items[i]);
            // The child's own visit left its inputs open, so the connections inside the sub-model
            // are tied first. An input still open afterwards has no source in there and becomes an
            // input of the macro.
            fi_elem_conn_remap(child, sub, 0);
            for (int k = 0; k < child->input_ll->count; k++) {
                auto *in = static_cast<FiT_Input_Desc *>(child->input_ll->items[k]);
                if (in->conn_id != -1) continue;
                // An open "input0" of child "f_3" becomes "f_3.input0", or the alias the model
                // holds for that full name.
                std::string name = std::string(fi_elem_name(child)) + "." + in->name;
                for (int a = 0; a < sub->input_alias_ll->count; a++) {
                    auto *alias = static_cast<FiT_Alias *>(sub->input_alias_ll->items[a]);
                    if (name == alias->name) name = alias->alias;
                }
                FiT_Input_Desc *copy = input_new(name.c_str(), -1);
                if (copy == nullptr || Kel_Ll_Append_Tail(e->input_ll, copy) != 1) {
                    Kel_Free_Memory(copy);
                    return -1;
                }
                copy->fired = in->fired;
            }
        }
    } else if (e->kind == FiC_Macro_Kind) {
        // With no model loaded the inputs cannot be derived again. The old ones stay and are
        // marked open, or the remap would find them taken.
        for (int k = 0; k < e->input_ll->count; k++)
            static_cast<FiT_Input_Desc *>(e->input_ll->items[k])->conn_id = -1;
    } else {
        inputs_clear(e);
        // kind indexes the table, so it has to be a built-in kind. A count of 2 gives "input0" and
        // "input1".
        for (int k = 0; k < FiI_Builtin_Num_Inputs[e->kind]; k++) {
            std::string name = "input" + std::to_string(k);
            FiT_Input_Desc *in = input_new(name.c_str(), -1);
            if (in == nullptr || Kel_Ll_Append_Tail(e->input_ll, in) != 1) {
                Kel_Free_Memory(in);
                return -1;
            }
        }
    }
    return 1;
}

/* ------------------------------------------------------------------------
** Connection reattachment
*/
extern "C" void fi_elem_conn_remap(FiT_Elem *e, FiT_Model *m, int graphics_flag) {
    // Three passes: a connection whose named input still exists and is open goes back to it, the
    // others take the open inputs in order, and what finds none leaves the model and is freed.
    KelT_Ll_Desc *pending = Kel_Ll_Create();
    if (pending == nullptr) return;
    auto open_at = [e](int k) {
        return static_cast<FiT_Input_Desc *>(e->input_ll->items[k])->conn_id == -1;
    };
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->dest_elem_id != e->id) continue;
        // Cut loose first: with dest_elem null, freeing the connection later cannot reopen an
        // input that another one holds by then.
        c->dest_elem_id = -1;
        c->dest_elem = nullptr;
        char dest[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, c->attr_obj, "dest input", dest);
        int found = -1;
        for (int k = 0; k < e->input_ll->count && found < 0; k++)
            if (open_at(k) &&
                std::strcmp(static_cast<FiT_Input_Desc *>(e->input_ll->items[k])->name, dest) == 0)
                found = k;
        if (found >= 0) conn_attach(c, e, found);
        else Kel_Ll_Append_Tail(pending, c);
    }
    int pos = 0; /* running input position over all pending connections */
    // With inputs "input0" and "input1", a connection stored for "input1" keeps it and one stored
    // for a vanished "mask" moves to "input0". After a deletion i stays, as the next entry moves
    // into its place.
    for (int i = 0; i < pending->count;) {
        auto *c = static_cast<FiT_Conn *>(pending->items[i]);
        while (pos < e->input_ll->count && !open_at(pos)) pos++;
        if (pos >= e->input_ll->count) {
            i++;
            continue;
        }
        conn_attach(c, e, pos);
        // The stored name follows the new input, so the next remap can match by name again.
        obj_attr_set(nullptr, c->attr_obj, "dest input", 0,
                     static_cast<FiT_Input_Desc *>(e->input_ll->items[pos])->name);
        pos++;
        Kel_Ll_Delete_Position(pending, i);
    }
    bool taken = false;
    // Takes out every connection of the model without a destination, not just those that ended at
    // e.
    for (int i = 0; i < m->conn_ll->count;) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->dest_elem_id != -1) {
            i++;
            continue;
        }
        if (graphics_flag) fi_conn_draw(c, m, &FiI_Pt_Origin); /* erases it */
        Kel_Ll_Delete_Position(m->conn_ll, i);
        // One left over from the second pass is in pending already; entered twice, it would be
        // freed twice.
        if (Kel_Ll_Position_Of(pending, c) < 0) Kel_Ll_Append_Tail(pending, c);
        taken = true;
    }
    for (int i = 0; i < pending->count; i++)
        fi_conn_free(static_cast<FiT_Conn *>(pending->items[i]));
    Kel_Ll_Destroy(pending);
    if (taken && graphics_flag)
        Hux_Msg(2, "No inputs available in destination element.", "Connection destroyed.", "");
}

/* ------------------------------------------------------------------------
** Connection
*/
static FiT_Conn *conn_alloc() {
    auto *c = record_new<FiT_Conn>();
    if (c == nullptr) return nullptr;
    c->path.points = Kel_Ll_Create();
    if (c->path.points == nullptr) {
        Kel_Free_Memory(c);
        return nullptr;
    }
    c->path.width = 1.0;
    return c;
}

// The caller still has to add the connection to the model's list and fill in its two ends.
extern "C" FiT_Conn *fi_conn_create(FiT_Model *m) {
    if (yar_object_id_check(m->next_conn_id, "fi_conn_create:") != 1) return nullptr;
    defs_ready();
    FiT_Conn *c = conn_alloc();
    if (c == nullptr) return nullptr;
    if (obj_object_create(c, FiI_Conn_Attr_Def, FiC_Conn_Attr_Count, &c->attr_obj) != 1) {
        fi_conn_free(c);
        return nullptr;
    }
    c->id = m->next_conn_id++;
    // -1 means not attached; 0 is a valid element id.
    c->src_elem_id = -1;
    c->dest_elem_id = -1;
    obj_attr_get(nullptr, c->attr_obj, "color", &c->path.color);
    return c;
}

// The copy shares the source's id, ends and dest_elem. Since fi_conn_free opens the input at
// dest_elem, redirect the copy before freeing it while the source still holds that input.
extern "C" FiT_Conn *fi_conn_copy(const FiT_Conn *src) {
    FiT_Conn *c = conn_alloc();
    if (c == nullptr) return nullptr;
    // The struct copy overwrites the new point list, so it is saved and put back; otherwise both
    // records would own the source's points.
    KelT_Ll_Desc *points = c->path.points;
    *c = *src;
    c->path.points = points;
    // Must be null until the copy has an object of its own, or a failure would destroy the
    // source's.
    c->attr_obj = nullptr;
    if (obj_object_copy(src->attr_obj, &c->attr_obj, c) != 1) {
        // The input belongs to the source connection, so the failed copy must not mark it open.
        c->dest_elem = nullptr;
        fi_conn_free(c);
        return nullptr;
    }
    for (int i = 0; i < src->path.points->count; i++) {
        auto *pt = record_new<HuxT_Point>();
        if (pt == nullptr || Kel_Ll_Append_Tail(points, pt) != 1) {
            Kel_Free_Memory(pt);
            c->dest_elem = nullptr;
            fi_conn_free(c);
            return nullptr;
        }
        *pt = *static_cast<const HuxT_Point *>(src->path.points->items[i]);
    }
    return c;
}

extern "C" void fi_conn_free(FiT_Conn *c) {
    if (c == nullptr) return;
    // Opens the input again. dest_elem must be null or a live element; the index test covers an
    // input list that has become shorter.
    if (c->dest_elem && c->dest_index >= 0 && c->dest_index < c->dest_elem->input_ll->count)
        static_cast<FiT_Input_Desc *>(c->dest_elem->input_ll->items[c->dest_index])->conn_id = -1;
    if (c->attr_obj) {
        obj_hux_sensareas_close(c->attr_obj);
        obj_object_destroy(c->attr_obj);
    }
    records_free(c->path.points);
    Kel_Free_Memory(c);
}
