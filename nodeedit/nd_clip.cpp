/*
** The node editor clipboard: Copy, Cut and Paste over the node clipboard
** (modules and connections, one for every node editor window) and the
** annotation clipboard shared by every editor, the floating placement
** that a paste and a move of the selection share, the naming suffix
** prompt, and the adding of fresh copies to the current model.
**
** Copy and Cut stamp the node clipboard with the shared clipboard's time;
** when a later Copy or Cut elsewhere renews the shared clipboard, Paste
** drops the node clipboard's modules and connections and brings only the
** shared clipboard's annotations.
*/
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nd_int.h"
#include "zor.h"

// Static storage starts it zeroed, so both lists are null until nd_clipboard_init first runs. Code
// that reads them before that goes through count_of, which takes null as empty.
NdT_Clipboard NdI_Clipboard;
// The last suffix typed at the prompt: up to 511 characters and the terminator.
char NdI_Clipboard_Suffix[512];

namespace {

/* Tags of the interaction states of the floating placement and of the
** suffix prompt: a handler checks that the top state is the one it
** expects before it reads the clipboards from it. */
char locate_tag, prompt_tag;

// The lists hold untyped pointers and nothing checks the cast, so T must be the type that was
// appended to that list. The index is not checked either.
template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

// A list that was never created counts as empty, so loops bounded by this need no null test of
// their own.
int count_of(KelT_Ll_Desc *list) { return list ? list->count : 0; }

// Copies the name out of a local buffer into a string, so the result stays good after the object
// is renamed or freed.
std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nd_object_name_get(obj, text);
    return text;
}

// Null in gives null out, which count_of then reads as zero annotations.
KelT_Ll_Desc *annots_of(AnnotT_Clipboard *acb) { return acb ? Annot_Clipboard_Annotlist(acb) : nullptr; }

// Carries the two clipboards across the wait for the user: nd_clipboard_locate and
// nd_clipboard_place push them, and the callback that answers takes them back with pop_clipboards
// and the same tag. Only the pointers are stored, so both clipboards must outlive the interaction.
bool push_clipboards(void *tag, NdT_Clipboard *cb, AnnotT_Clipboard *acb) {
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Kel_Error_Print(2, KelS_Program_Name, "nd_clipboard:", "Allocation failed.", nullptr);
        return false;
    }
    st->client = tag;
    st->word[1] = cb;
    st->word[2] = acb;
    return true;
}

/* The two clipboards of the top state, which is popped; false when the top
** state is not the expected one (nothing is popped then). */
bool pop_clipboards(void *tag, NdT_Clipboard **cb, AnnotT_Clipboard **acb) {
    // The top state is looked at before it is popped. Popping first would take away the state of
    // whatever other interaction is on top when the tag does not match.
    HuxT_State *st = Hux_State_Ptr();
    if (!st || st->client != tag) {
        Kel_Error_Print(2, KelS_Program_Name, "nd_clipboard:", "no paste or move is in progress.",
                        nullptr);
        return false;
    }
    *cb = static_cast<NdT_Clipboard *>(st->word[1]);
    *acb = static_cast<AnnotT_Clipboard *>(st->word[2]);
    // Both words have been read out by now; the state must not be used after this.
    Hux_Dealloc_State();
    return true;
}

/* Keeps the list's elements for which keep holds, in order, in one pass. */
template <class F> void list_filter(KelT_Ll_Desc *list, F keep) {
    // Collecting the survivors first keeps the cost linear; removing elements one at a time would
    // shift the rest of the list for each of them. Elements that keep refuses are not freed here:
    // the caller owns them.
    std::vector<void *> kept;
    kept.reserve(list->count);
    for (int i = 0; i < list->count; i++)
        if (keep(list->items[i])) kept.push_back(list->items[i]);
    // Nothing was refused, so the list is left as it is.
    if (static_cast<int>(kept.size()) == list->count) return;
    Kel_Ll_Clear(list);
    for (void *e : kept) Kel_Ll_Append_Tail(list, e);
}

/* Takes a connection off the canvas and out of the model's indexes, its
** dialogs closed first; it is freed once it is out of the model's list
** (an index rebuilt meanwhile reads the list). */
void connection_unlink(NdT_Model *m, NdT_Connection *c) {
    // The current connection is forgotten first, because the callers free c soon after and the
    // pointer would then name freed memory.
    if (NdI_Current_Conn_Ptr == c) NdI_Current_Conn_Ptr = nullptr;
    obj_hux_sensareas_close(c->attr_obj);
    // Drawing works as a toggle here: the call that puts an object on the canvas also takes it off
    // when it is already there. Each removal therefore needs exactly one draw while the object
    // still has its old position and path.
    nd_connection_draw(m, c, &NdI_Org);
    nd_index_conn_removed(m, c);
}

const char *kNoneSelected = "No objects are selected.";
const char *kCanceled = "Operation canceled.";

} // namespace

// Marks the model as differing from both its saved file and its backup; both marks must drop
// together after an edit. A null model is ignored.
extern "C" void nd_model_changed(NdT_Model *model) {
    if (!model) return;
    model->saved = 0;
    model->backed_up = 0;
}

/* ========================================================================
** Clipboard records
*/
extern "C" KelT_Ll_Desc *nd_clipboard_modlist(NdT_Clipboard *cbptr) {
    return cbptr ? cbptr->modules : nullptr;
}

// Hands out the clipboard's own list, not a copy; it is null before the first nd_clipboard_init or
// when there is no clipboard.
extern "C" KelT_Ll_Desc *nd_clipboard_connlist(NdT_Clipboard *cbptr) {
    return cbptr ? cbptr->connections : nullptr;
}

// Makes the lists on first use and afterwards only empties them. The modules and connections they
// named are not freed, so a clipboard that owns its contents must go through nd_clipboard_reset
// instead.
extern "C" void nd_clipboard_init(NdT_Clipboard *cbptr) {
    if (!cbptr) return;
    if (cbptr->modules) Kel_Ll_Clear(cbptr->modules);
    else cbptr->modules = Kel_Ll_Create();
    if (cbptr->connections) Kel_Ll_Clear(cbptr->connections);
    else cbptr->connections = Kel_Ll_Create();
    cbptr->time_stamp = Kel_Current_Time();
}

// Frees what the clipboard holds, then empties it. It must not be used on a clipboard filled by
// reference, whose entries are the model's own records: those would be freed under the model. Such
// a clipboard is emptied with nd_clipboard_init.
extern "C" void nd_clipboard_reset(NdT_Clipboard *cbptr) {
    if (!cbptr) return;
    // The records are freed before nd_clipboard_init clears the lists, which are the only way to
    // reach them from here.
    for (int i = 0; i < count_of(cbptr->modules); i++)
        nd_module_dealloc(item<NdT_Module>(cbptr->modules, i));
    for (int i = 0; i < count_of(cbptr->connections); i++)
        nd_connection_dealloc(item<NdT_Connection>(cbptr->connections, i));
    nd_clipboard_init(cbptr);
}

/* ========================================================================
** The selection as a list and into the clipboards
*/
static bool has_process_model(const NdT_Module *m) {
    return m->type == NdC_Module_Processor || m->type == NdC_Module_Queue ||
           m->type == NdC_Module_Esys;
}

// Appends the attribute objects of everything selected, in the order modules, connections,
// annotations. The list is not cleared first, and it receives the objects of the model itself, so
// the caller may destroy the list but not its elements.
extern "C" void nd_selected_to_list(NdT_Model *model_ptr, KelT_Ll_Desc *sel_obj_ptr) {
    if (!model_ptr || !sel_obj_ptr) return;
    for (int i = 0; i < count_of(model_ptr->modules); i++) {
        NdT_Module *mod = item<NdT_Module>(model_ptr->modules, i);
        // A select_info of -2 marks a selected module or connection; deselecting sets -1.
        // Annotations keep their state separately and are asked through Annot_Get_Selection.
        if (mod->select_info != -2) continue;
        if (has_process_model(mod)) {
            // Starts as an empty string so that the update below has defined text even if the
            // attribute yields nothing.
            char process[OBJC_TEXT_SIZE] = "";
            obj_attr_get(nullptr, mod->attr_obj, "process model", process);
            nd_attr_module_update(mod, process, 0);
        }
        Kel_Ll_Append_Tail(sel_obj_ptr, mod->attr_obj);
    }
    for (int i = 0; i < count_of(model_ptr->connections); i++) {
        NdT_Connection *c = item<NdT_Connection>(model_ptr->connections, i);
        if (c->select_info == -2) Kel_Ll_Append_Tail(sel_obj_ptr, c->attr_obj);
    }
    for (int i = 0; i < count_of(model_ptr->annotations); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(model_ptr->annotations, i);
        if (Annot_Get_Selection(a) == AnnotC_Selected) Kel_Ll_Append_Tail(sel_obj_ptr, a->objptr);
    }
}

// Fills both clipboards from the current model's selection in one of three ways. A cut moves the
// model's own records over, a copy holds duplicates, and with neither option set the clipboards
// name records that stay in the model. If both options are set, the cut wins. Modules go first,
// because their ids decide which connections may follow.
extern "C" void nd_selected_to_clipboard(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr,
                                         int copy_option, int cut_option, int attach_option,
                                         int msg_option) {
    KEL_FN("nd_selected_to_clipboard");
    NdT_Model *m = NdI_Model_Ptr;
    if (!m || !cbptr || !acbptr) return;
    KelT_Ll_Desc *selected = Kel_Ll_Create();
    if (!selected) {
        Hux_Msg(2, "Allocation failed.", kCanceled, nullptr);
        return;
    }
    // The list serves only to count the selection. Because this comes before the resets below, an
    // empty selection leaves the earlier clipboard contents in place. The call also runs the
    // process model update on selected modules before they are copied.
    nd_selected_to_list(m, selected);
    int n_selected = selected->count;
    Kel_Ll_Destroy(selected);
    if (n_selected == 0) {
        Hux_Msg(2, kNoneSelected, kCanceled, nullptr);
        return;
    }
    nd_clipboard_reset(cbptr);
    Annot_Clipboard_Reset(acbptr);
    const bool by_reference = !copy_option && !cut_option;

    /* Modules */
    std::unordered_set<int> ids;
    std::unordered_set<void *> kept; /* cut but not held: left in the model */
    for (int i = 0; i < m->modules->count; i++) {
        NdT_Module *mod = item<NdT_Module>(m->modules, i);
        if (mod->select_info != -2) continue;
        NdT_Module *held = mod;
        if (cut_option) {
            // The module's dialogs are closed before it leaves the model, since they were opened
            // on an object that is about to change hands.
            obj_hux_sensareas_close(mod->attr_obj);
            nd_module_draw(mod, &NdI_Org);
            nd_index_module_removed(m, mod);
        } else if (copy_option) {
            held = nd_module_copy(mod);
            if (!held) continue;
        }
        // The append can fail. A copy is then freed, while a cut module is drawn and indexed again
        // and noted in kept so that the filter below leaves it in the model.
        if (Kel_Ll_Append_Tail(cbptr->modules, held) != 1) {
            if (held != mod) {
                nd_module_dealloc(held);
            } else if (cut_option) { /* it stays in the model */
                nd_module_draw(mod, &NdI_Org);
                nd_index_module_added(m, mod);
                kept.insert(mod);
            }
            continue;
        }
        // The id recorded is that of the model's module, also when a copy is held, because the
        // connections examined next name their ends by it.
        ids.insert(mod->id);
        // Stamping happens only once something is really held, so that nd_clipboard_paste can
        // later tell these contents from ones the shared clipboard has outlived.
        eds_clip_stamp(&cbptr->time_stamp, acbptr->time);
    }
    // The list is filtered after the loop, not inside it: removing an element while walking by
    // index would skip its neighbour. Cut modules are not freed, as the clipboard now owns them.
    if (cut_option)
        list_filter(m->modules, [&](void *e) {
            return static_cast<NdT_Module *>(e)->select_info != -2 || kept.count(e);
        });

    /* Connections: with both ends (or, attached, one end) among the
    ** modules held; a cut one that does not qualify is deleted. */
    std::unordered_set<NdT_Connection *> taken;
    std::vector<NdT_Connection *> to_free; /* cut, not held: deleted */
    for (int i = 0; i < m->connections->count; i++) {
        NdT_Connection *c = item<NdT_Connection>(m->connections, i);
        if (c->select_info != -2) continue;
        // For example, take a connection from module 3 to module 8 with only 3 held: src is true
        // and dest false, so it goes along when attach_option is set and stays out otherwise. In
        // the second case a cut deletes it.
        bool src = ids.count(c->src_module_id) != 0, dest = ids.count(c->dest_module_id) != 0;
        bool goes = attach_option ? src || dest : src && dest;
        if (cut_option) {
            // Put in taken before its fate is known, since a selected connection leaves the model
            // whether it is held or deleted. Only a failed append takes it out again.
            taken.insert(c);
            if (!goes) {
                connection_unlink(m, c);
                to_free.push_back(c);
                continue;
            }
            obj_hux_sensareas_close(c->attr_obj);
            nd_connection_draw(m, c, &NdI_Org);
            nd_index_conn_removed(m, c);
        }
        if (!goes) continue;
        NdT_Connection *held = c;
        // Only a plain copy duplicates. A cut hands over the record itself, and the by-reference
        // form names it where it stands.
        if (copy_option && !cut_option) {
            held = nd_connection_copy(c);
            if (!held) continue;
        }
        if (Kel_Ll_Append_Tail(cbptr->connections, held) != 1) {
            if (held != c) {
                nd_connection_dealloc(held);
            } else if (cut_option) { /* it stays in the model */
                nd_connection_draw(m, c, &NdI_Org);
                nd_index_conn_added(m, c);
                taken.erase(c);
            }
            continue;
        }
        eds_clip_stamp(&cbptr->time_stamp, acbptr->time);
    }

    /* Annotations */
    std::unordered_set<AnnotT_Obj *> annots_taken;
    for (int i = 0; i < count_of(m->annotations); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annotations, i);
        if (Annot_Get_Selection(a) != AnnotC_Selected) continue;
        // Appended straight to the annotation list, past Annot_Clipboard_Obj_Add, so neither a
        // copy nor a removal takes place.
        if (by_reference) { /* the model's own record, as it is */
            Kel_Ll_Append_Tail(annots_of(acbptr), a);
            continue;
        }
        AnnotT_Obj *held = a;
        if (cut_option) {
            obj_hux_sensareas_close(a->objptr);
            Annot_Obj_Draw(a);
        } else {
            held = Annot_Obj_Copy(a);
            if (!held) continue;
        }
        // On failure only a copy is destroyed. A cut annotation was not yet entered in
        // annots_taken, so the filter below keeps it in the model.
        if (Annot_Clipboard_Obj_Add(acbptr, held) != 1) {
            if (held != a) Annot_Obj_Destroy(held);
            else Annot_Obj_Draw(a); /* stays in the model, back on the canvas */
            continue;
        }
        if (cut_option) annots_taken.insert(a);
    }

    if (cut_option) {
        /* The press and a path redefinition may name what went. */
        if (NdT_Select_State *st = NdI_Select_State_Ptr) {
            st->kind = -1;
            st->module = nullptr;
            st->connection = nullptr;
            st->annotation = nullptr;
            st->selection_changed = 0;
            st->complete_first_click = 0;
        }
        // A held connection is still alive but no longer belongs to this model, so it cannot
        // remain the current one either.
        if (NdI_Current_Conn_Ptr && taken.count(NdI_Current_Conn_Ptr)) NdI_Current_Conn_Ptr = nullptr;
        list_filter(m->connections, [&](void *e) {
            return !taken.count(static_cast<NdT_Connection *>(e));
        });
        if (!annots_taken.empty())
            list_filter(m->annotations, [&](void *e) {
                return !annots_taken.count(static_cast<AnnotT_Obj *>(e));
            });
        // Freed only now that the filtered list no longer names them; in the other order the model
        // would hold dangling pointers for a while.
        for (NdT_Connection *c : to_free) nd_connection_dealloc(c);
        nd_model_changed(m);
        /* Connections left without a module go too. */
        std::unordered_set<NdT_Connection *> dangling;
        // This catches unselected connections whose module was cut. They are not put in the
        // clipboard, even when both of their modules were. They are collected first and removed
        // afterwards, so the walk and the index lookups see an unchanged list.
        for (int i = 0; i < m->connections->count; i++) {
            NdT_Connection *c = item<NdT_Connection>(m->connections, i);
            if (!nd_index_module_by_id(m, c->src_module_id) ||
                !nd_index_module_by_id(m, c->dest_module_id))
                dangling.insert(c);
        }
        if (!dangling.empty()) {
            // Unlink, filter, free, in that order: unlinking still needs the connection's data,
            // and the list must drop the pointer before the memory goes.
            for (NdT_Connection *c : dangling) connection_unlink(m, c);
            list_filter(m->connections,
                        [&](void *e) { return !dangling.count(static_cast<NdT_Connection *>(e)); });
            for (NdT_Connection *c : dangling) nd_connection_dealloc(c);
        }
    }
    if (msg_option) {
        char text[96];
        snprintf(text, sizeof text, "%d object(s) copied into clipboard.",
                 count_of(cbptr->modules) + count_of(cbptr->connections) +
                     count_of(annots_of(acbptr)));
        Hux_Msg(1, text, nullptr, nullptr);
    }
}

/* ========================================================================
** Menu commands
*/
extern "C" void nd_selected_copy(void) {
    // Passes copy_option only, so the model keeps its objects and is not marked as changed.
    KEL_FN("nd_selected_copy");
    nd_selected_to_clipboard(&NdI_Clipboard, Annot_Clipboard_Get_Global(), 1, 0, 0, 1);
    Hux_Restore_Button();
}

extern "C" void nd_selected_cut(void) {
    // Passes cut_option with attach_option 0: selected connections lacking one of their modules in
    // the selection are deleted, not carried.
    KEL_FN("nd_selected_cut");
    nd_selected_to_clipboard(&NdI_Clipboard, Annot_Clipboard_Get_Global(), 0, 1, 0, 1);
    Hux_Restore_Button();
}

extern "C" void nd_selected_paste(void) {
    KEL_FN("nd_selected_paste");
    nd_clipboard_paste(&NdI_Clipboard, Annot_Clipboard_Get_Global());
    Hux_Restore_Button();
}

EDS_EDIT_COVERS(nd, nd_selected_cut, nd_selected_copy, nd_selected_paste)

/* ========================================================================
** Paste
*/
extern "C" void nd_clipboard_paste(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr) {
    // Starts a paste and returns before anything is added: nd_clipboard_locate lets the user place
    // the objects and nd_clipboard_place continues from there.
    KEL_FN("nd_clipboard_paste");
    if (!cbptr || !acbptr || !NdI_Model_Ptr) return;
    if (!cbptr->modules) nd_clipboard_init(cbptr);
    /* A Copy or Cut elsewhere renewed the shared clipboard since. */
    if (!eds_clip_is_last(cbptr->time_stamp, acbptr->time)) nd_clipboard_reset(cbptr);
    // Connections need no count of their own: the menu commands pass attach_option 0, so a
    // connection is held only together with both of its modules.
    if (count_of(cbptr->modules) == 0 && count_of(annots_of(acbptr)) == 0) {
        Hux_Msg(1, "No objects in clipboard.", nullptr, nullptr);
        return;
    }
    nd_clipboard_locate(cbptr, acbptr, nd_clipboard_place, nullptr, 1);
}

// Floats the contents of both clipboards for placing and calls handler with the displacement. The
// clipboards travel in a state tagged locate_tag, which the handler has to take off, as
// nd_clipboard_place does. A paste passes no select state; when one is given, the object it names
// gets a special mark.
extern "C" void nd_clipboard_locate(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr,
                                    HuxT_Displace_Proc handler, NdT_Select_State *sel_state_ptr,
                                    int options) {
    KEL_FN("nd_clipboard_locate");
    if (!cbptr || !acbptr || !handler) return;
    HuxT_Locplist *list = Hux_Locplist_Create();
    if (!list) {
        Kel_Error_Print(2, KelS_Program_Name, "nd_clipboard_locate:", "Allocation failed.", nullptr);
        return;
    }
    if (!push_clipboards(&locate_tag, cbptr, acbptr)) {
        // No placement will start, so the list built for it has to be given back here.
        Hux_Locplist_Destroy(list);
        return;
    }
    // Yields 2 for the one object that the select state names and 0 for the others. The kinds are
    // 0 for a connection, 1 for a module and 2 for an annotation, and only the pointer belonging
    // to the matching kind is compared.
    auto mark_of = [sel_state_ptr](int kind, const void *obj) {
        if (!sel_state_ptr || sel_state_ptr->kind != kind) return 0;
        const void *named = kind == 1   ? static_cast<const void *>(sel_state_ptr->module)
                            : kind == 0 ? static_cast<const void *>(sel_state_ptr->connection)
                                        : static_cast<const void *>(sel_state_ptr->annotation);
        return named == obj ? 2 : 0;
    };
    // Module ids that float in this placement. Each path is told, end by end, whether the module
    // there moves too, which matters for connections held with only one of their modules.
    std::unordered_set<int> ids;
    for (int i = 0; i < count_of(cbptr->modules); i++) {
        NdT_Module *mod = item<NdT_Module>(cbptr->modules, i);
        ids.insert(mod->id);
        HuxT_Point pos = {mod->pos.x, mod->pos.y};
        Hux_Locplist_Icon_Add_Mask(list, static_cast<HuxT_Icon *>(mod->icon), &pos,
                                   Hux_Color_Tool_Fg_Get(), mark_of(1, mod));
    }
    for (int i = 0; i < count_of(cbptr->connections); i++) {
        NdT_Connection *c = item<NdT_Connection>(cbptr->connections, i);
        Hux_Locplist_Path_Add_Sup_Mask(list, &c->path, c->select_info == -2 ? 1 : 0,
                                       ids.count(c->src_module_id) ? 1 : 0,
                                       ids.count(c->dest_module_id) ? 1 : 0,
                                       Hux_Color_Fg_Recommend(c->path.color), mark_of(0, c));
    }
    KelT_Ll_Desc *annots = annots_of(acbptr);
    for (int i = 0; i < count_of(annots); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(annots, i);
        nd_annot_locplist_obj_add_mask(list, a, Hux_Color_Tool_Fg_Get(), mark_of(2, a));
    }
    // The low bit asks for snapping and is set only when modules or connections float and
    // ZorE_No_Snap is off. With modules, snapping and options 1 the sum is 6 + 1 + 8 = 15; with
    // annotations alone and options 0 it stays 6.
    int option = 6;
    if ((count_of(cbptr->modules) > 0 || count_of(cbptr->connections) > 0) && !ZorE_No_Snap)
        option += 1;
    if (options & 1) option += 8;
    Hux_Locate_Plist_Core(list, handler, "select location", 0, Hux_Color_Fg_Recommend(11), option);
}

// Moves the clipboard's own records, connection paths as a whole included. Either clipboard may be
// null and is then skipped. Applied to a clipboard filled by reference, it moves the model's
// objects themselves.
extern "C" void nd_clipboard_shift(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr, int dx,
                                   int dy) {
    for (int i = 0; cbptr && i < count_of(cbptr->modules); i++) {
        NdT_Module *mod = item<NdT_Module>(cbptr->modules, i);
        mod->pos.x = static_cast<short>(mod->pos.x + dx);
        mod->pos.y = static_cast<short>(mod->pos.y + dy);
    }
    KelT_Ll_Desc *annots = annots_of(acbptr);
    for (int i = 0; i < count_of(annots); i++) eds_annot_shift(item<AnnotT_Obj>(annots, i), dx, dy);
    for (int i = 0; cbptr && i < count_of(cbptr->connections); i++)
        Hux_Shift_Longpath(&item<NdT_Connection>(cbptr->connections, i)->path, dx, dy);
}

// Takes the prompt's state off the stack; leaving it there would make the next interaction find a
// foreign state on top.
static void suffix_cancel(void) {
    NdT_Clipboard *cb;
    AnnotT_Clipboard *acb;
    pop_clipboards(&prompt_tag, &cb, &acb); /* nothing is pasted */
}

extern "C" void nd_clipboard_place(int dx, int dy) {
    KEL_FN("nd_clipboard_place");
    NdT_Clipboard *cb;
    AnnotT_Clipboard *acb;
    // The placement's state must come off before the prompt pushes its own under a different tag.
    if (!pop_clipboards(&locate_tag, &cb, &acb)) return;
    nd_clipboard_shift(cb, acb, dx, dy);
    bool clash = false;
    // One clash anywhere is enough, so the loops stop at the first. Modules and connections are
    // looked up among the same object names, annotations among their own.
    for (int i = 0; !clash && i < count_of(cb->modules); i++)
        clash = nd_object_name_exists(name_of(item<NdT_Module>(cb->modules, i)->attr_obj).c_str());
    for (int i = 0; !clash && i < count_of(cb->connections); i++)
        clash = nd_object_name_exists(
            name_of(item<NdT_Connection>(cb->connections, i)->attr_obj).c_str());
    KelT_Ll_Desc *annots = annots_of(acb);
    for (int i = 0; !clash && i < count_of(annots); i++)
        clash = nd_annot_name_exists(name_of(item<AnnotT_Obj>(annots, i)->objptr).c_str());
    if (!clash) {
        // With no name taken, the objects keep their names: the suffix is empty and no prompt
        // appears.
        nd_clipboard_draw(cb, acb, "", 1);
        return;
    }
    if (!push_clipboards(&prompt_tag, cb, acb)) return;
    eds_suffix_prompt(nullptr, nullptr, nd_clipboard_display, suffix_cancel);
}

extern "C" void nd_clipboard_display(void) {
    KEL_FN("nd_clipboard_display");
    NdT_Clipboard *cb;
    AnnotT_Clipboard *acb;
    if (!pop_clipboards(&prompt_tag, &cb, &acb)) return;
    // The length is capped at 511, leaving room for the terminator written below; a longer answer
    // is cut off there.
    size_t n = strnlen(Hux_String, sizeof NdI_Clipboard_Suffix - 1);
    memcpy(NdI_Clipboard_Suffix, Hux_String, n);
    NdI_Clipboard_Suffix[n] = '\0';
    nd_clipboard_draw(cb, acb, NdI_Clipboard_Suffix, 1);
}

/* ========================================================================
** Adding the copies
*/
/* The suffixed name into out; false (with the message) when it is taken
** or does not fit. */
static bool suffixed_name_free(const std::string &name, const char *suffix, bool annotation,
                               std::string *out) {
    *out = name + suffix;
    char line[600];
    // The limit of 511 also keeps the message below whole: its fixed text of 30 characters, a 511
    // character name and the terminator make 542, within the 600 of line. The message for a too
    // long name prints just its first 64 characters.
    if (out->size() > 511) {
        snprintf(line, sizeof line, "Object name (%.64s...) is too long.", out->c_str());
        Hux_Msg(2, line, kCanceled, nullptr);
        return false;
    }
    bool taken = annotation ? nd_annot_name_exists(out->c_str()) != 0
                            : nd_object_name_exists(out->c_str()) != 0;
    if (!taken) return true;
    snprintf(line, sizeof line, "Object name (%s) already exists.", out->c_str());
    Hux_Msg(2, line, kCanceled, nullptr);
    return false;
}

// Adds copies of everything in the clipboards to the current model, selected, under their names
// plus suffix. Returns -1 with the model untouched when a check fails, and 1 once the checks have
// passed. The clipboards keep their records, so a paste can be repeated.
extern "C" int nd_clipboard_draw(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr,
                                 const char *suffix, int msg_option) {
    KEL_FN("nd_clipboard_draw");
    NdT_Model *m = NdI_Model_Ptr;
    if (!m || !cbptr || !acbptr) return -1;
    if (!suffix) suffix = "";
    const int n_mod = count_of(cbptr->modules), n_conn = count_of(cbptr->connections);
    KelT_Ll_Desc *annots = annots_of(acbptr);
    const int n_annot = count_of(annots);

    /* Checks first: nothing is added unless every object can be. */
    std::vector<HuxT_Point> points(n_mod);
    for (int i = 0; i < n_mod; i++) {
        NdT_Module *mod = item<NdT_Module>(cbptr->modules, i);
        points[i] = HuxT_Point{mod->pos.x, mod->pos.y};
    }
    // All positions are asked for in one call, and the answers come back index for index.
    std::vector<int> occupied(n_mod);
    nd_positions_occupied(points.data(), n_mod, false, occupied.data());
    // The finished names are kept from the check, so the adding loops store exactly the strings
    // that were tested.
    std::vector<std::string> mod_names(n_mod), conn_names(n_conn), annot_names(n_annot);
    for (int i = 0; i < n_mod; i++) {
        if (occupied[i]) {
            Hux_Msg(2, "One or more selected locations already occupied.", kCanceled, nullptr);
            return -1;
        }
        if (!suffixed_name_free(name_of(item<NdT_Module>(cbptr->modules, i)->attr_obj), suffix,
                                false, &mod_names[i]))
            return -1;
    }
    for (int i = 0; i < n_conn; i++)
        if (!suffixed_name_free(name_of(item<NdT_Connection>(cbptr->connections, i)->attr_obj),
                                suffix, false, &conn_names[i]))
            return -1;
    for (int i = 0; i < n_annot; i++)
        if (!suffixed_name_free(name_of(item<AnnotT_Obj>(annots, i)->objptr), suffix, true,
                                &annot_names[i]))
            return -1;
    // Room for the new ids is checked for the whole batch, so the counters cannot run out halfway
    // through the paste.
    if (yar_object_ids_check(m->next_module_id, n_mod, "nd_clipboard_draw:") != 1 ||
        yar_object_ids_check(m->next_connection_id, n_conn, "nd_clipboard_draw:") != 1)
        return -1;

    /* Everything in the model deselected. */
    for (int i = 0; i < m->modules->count; i++) {
        NdT_Module *mod = item<NdT_Module>(m->modules, i);
        if (mod->select_info == -2) nd_module_set_selection(mod, -1);
    }
    for (int i = 0; i < m->connections->count; i++) {
        NdT_Connection *c = item<NdT_Connection>(m->connections, i);
        if (c->select_info == -2) nd_connection_set_selection(c, -1);
    }
    for (int i = 0; i < count_of(m->annotations); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(m->annotations, i);
        if (Annot_Get_Selection(a) == AnnotC_Selected) Annot_Set_Selection(a, -1, 1);
    }

    int added = 0;
    // Example: held modules 4 and 7 with next_module_id 12 get copies 12 and 13, so the map holds
    // 4 to 12 and 7 to 13, and a held connection from 4 to 7 is added as 12 to 13.
    std::unordered_map<int, int> new_ids; /* clipboard module id -> its copy's */
    // -1 stands for a copy that was not made; the closing loops then leave the held record's id
    // alone.
    std::vector<int> mod_copy_ids(n_mod, -1), conn_copy_ids(n_conn, -1);
    for (int i = 0; i < n_mod; i++) {
        NdT_Module *held = item<NdT_Module>(cbptr->modules, i);
        NdT_Module *copy = nd_module_copy(held);
        if (!copy) continue;
        copy->id = m->next_module_id;
        copy->select_info = -2;
        obj_attr_set_str(copy->attr_obj, "name", 0, mod_names[i].c_str());
        if (Kel_Ll_Append_Tail(m->modules, copy) != 1) {
            nd_module_dealloc(copy);
            continue;
        }
        // The counter advances only after the append has succeeded, so a failed copy uses up no
        // id.
        m->next_module_id++;
        new_ids.emplace(held->id, copy->id);
        mod_copy_ids[i] = copy->id;
        nd_index_module_added(m, copy);
        nd_model_changed(m);
        nd_module_draw(copy, &NdI_Org);
        added++;
    }
    for (int i = 0; i < n_conn; i++) {
        NdT_Connection *held = item<NdT_Connection>(cbptr->connections, i);
        auto src = new_ids.find(held->src_module_id), dest = new_ids.find(held->dest_module_id);
        if (src == new_ids.end() || dest == new_ids.end()) continue; /* an end failed */
        NdT_Connection *copy = nd_connection_copy(held);
        if (!copy) continue;
        copy->id = m->next_connection_id;
        copy->select_info = -2;
        // The held connection's ends are renumbered together with the copy's. The held modules
        // keep their old ids until all connections are done, because the map is keyed by those.
        copy->src_module_id = held->src_module_id = src->second;
        copy->dest_module_id = held->dest_module_id = dest->second;
        obj_attr_set_str(copy->attr_obj, "name", 0, conn_names[i].c_str());
        if (Kel_Ll_Append_Tail(m->connections, copy) != 1) {
            nd_connection_dealloc(copy);
            continue;
        }
        m->next_connection_id++;
        conn_copy_ids[i] = copy->id;
        nd_index_conn_added(m, copy);
        nd_model_changed(m);
        nd_connection_draw(m, copy, &NdI_Org);
        added++;
    }
    for (int i = 0; i < n_annot; i++) {
        AnnotT_Obj *copy = Annot_Obj_Copy(item<AnnotT_Obj>(annots, i));
        if (!copy) continue;
        copy->selection_state = AnnotC_Selected; /* not on the canvas yet */
        obj_attr_set_str(copy->objptr, "name", 0, annot_names[i].c_str());
        if (Kel_Ll_Append_Tail(m->annotations, copy) != 1) {
            Annot_Obj_Destroy(copy);
            continue;
        }
        nd_model_changed(m);
        Annot_Obj_Draw(copy);
        added++;
    }
    /* The clipboard follows its copies, so that it can be pasted again. */
    for (int i = 0; i < n_mod; i++) {
        NdT_Module *held = item<NdT_Module>(cbptr->modules, i);
        if (mod_copy_ids[i] >= 0) held->id = mod_copy_ids[i];
        held->select_info = -2;
    }
    for (int i = 0; i < n_conn; i++) {
        NdT_Connection *held = item<NdT_Connection>(cbptr->connections, i);
        if (conn_copy_ids[i] >= 0) held->id = conn_copy_ids[i];
        held->select_info = -2;
    }
    for (int i = 0; i < n_annot; i++) item<AnnotT_Obj>(annots, i)->selection_state = AnnotC_Selected;
    // Single objects that could not be copied or appended were skipped above, and so were
    // connections that lost an end that way.
    if (added < n_mod + n_conn + n_annot)
        Kel_Error_Print(2, KelS_Program_Name, "nd_clipboard_draw:", "Allocation failed.",
                        "some objects could not be pasted.");
    if (msg_option) {
        char text[96];
        snprintf(text, sizeof text, "%d object(s) copied from clipboard.", n_mod + n_conn + n_annot);
        Hux_Msg(1, text, nullptr, nullptr);
    }
    nd_model_changed(m);
    return 1;
}
