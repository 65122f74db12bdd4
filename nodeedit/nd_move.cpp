/*
** Moving the selection: the selected modules and annotations go by the
** dragged offset and the connections follow, through temporary clipboards
** that hold the model's own records (never copies) and the floating
** placement of the clipboard.  A selected connection moves with all its
** points but an end whose module stays; an unselected one attached to a
** moving module follows at that end only.  A drop onto an unselected
** module moves nothing.
*/
#include <unordered_set>
#include <vector>

#include "nd_int.h"

namespace {

template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

/* The temporary clipboards of the move in progress, kept here as well as
** in the interaction state, so that a move whose drop never comes is
** freed by the next move or when the window closes. */
NdT_Clipboard *move_clip = nullptr;
AnnotT_Clipboard *move_annots = nullptr;

/* Empties the temporary clipboards without freeing the model's records
** they hold, then frees them. */
void temporaries_free(NdT_Clipboard *cb, AnnotT_Clipboard *acb) {
    if (cb) {
        Kel_Ll_Destroy(cb->modules);
        Kel_Ll_Destroy(cb->connections);
        Kel_Free_Memory(cb);
    }
    if (acb) {
        Kel_Ll_Clear(Annot_Clipboard_Annotlist(acb));
        Annot_Clipboard_Destroy(acb);
    }
    if (cb == move_clip) move_clip = nullptr;
    if (acb == move_annots) move_annots = nullptr;
}

} // namespace

extern "C" void nd_move_abandoned_free(void) { temporaries_free(move_clip, move_annots); }

extern "C" void nd_selected_move(NdT_Select_State *sel_state_ptr) {
    KEL_FN("nd_selected_move");
    NdT_Model *m = NdI_Model_Ptr;
    if (!m) return;
    nd_move_abandoned_free();
    auto *cb = static_cast<NdT_Clipboard *>(Kel_Alloc_Memory(sizeof(NdT_Clipboard)));
    AnnotT_Clipboard *acb = cb ? Annot_Clipboard_Create() : nullptr;
    if (cb) nd_clipboard_init(cb);
    if (!cb || !acb || !cb->modules || !cb->connections) {
        temporaries_free(cb, acb);
        Hux_Msg(2, "Allocation failed.", "Operation canceled.", nullptr);
        return;
    }
    move_clip = cb;
    move_annots = acb;
    nd_selected_to_clipboard(cb, acb, 0, 0, 1, 0);
    if (cb->modules->count == 0 && Annot_Clipboard_Annotlist(acb)->count == 0) {
        Hux_Msg(2, "No modules or annotation objects were selected.", "Operation canceled.",
                nullptr);
        temporaries_free(cb, acb);
        return;
    }
    std::unordered_set<int> ids;
    for (int i = 0; i < cb->modules->count; i++) ids.insert(item<NdT_Module>(cb->modules, i)->id);
    for (int i = 0; i < m->connections->count; i++) {
        NdT_Connection *c = item<NdT_Connection>(m->connections, i);
        if (c->select_info != -2 && (ids.count(c->src_module_id) || ids.count(c->dest_module_id)))
            Kel_Ll_Append_Tail(cb->connections, c);
    }
    nd_clipboard_locate(cb, acb, nd_clipboard_redraw_place, sel_state_ptr, 0);
    if (Hux_State_Ptr() == nullptr || Hux_State_Ptr()->word[1] != cb) temporaries_free(cb, acb);
}

extern "C" void nd_clipboard_redraw_place(int dx, int dy) {
    KEL_FN("nd_clipboard_redraw_place");
    HuxT_State *st = Hux_State_Ptr();
    NdT_Model *m = NdI_Model_Ptr;
    if (!st || !move_clip || st->word[1] != move_clip || !m) {
        Kel_Error_Print(2, KelS_Program_Name, "nd_clipboard_redraw_place:",
                        "no move is in progress.", nullptr);
        return;
    }
    NdT_Clipboard *cb = move_clip;
    AnnotT_Clipboard *acb = move_annots;
    Hux_Dealloc_State();
    const int n_mod = cb->modules->count;
    std::vector<HuxT_Point> points(n_mod);
    for (int i = 0; i < n_mod; i++) {
        NdT_Module *mod = item<NdT_Module>(cb->modules, i);
        points[i] = HuxT_Point{static_cast<short>(mod->pos.x + dx),
                               static_cast<short>(mod->pos.y + dy)};
    }
    std::vector<int> occupied(n_mod);
    nd_positions_occupied(points.data(), n_mod, true, occupied.data());
    for (int i = 0; i < n_mod; i++) {
        if (!occupied[i]) continue;
        Hux_Msg(2, "One or more selected locations already occupied.", "Operation canceled.",
                nullptr);
        Hux_Restore_Button();
        temporaries_free(cb, acb);
        return;
    }
    KelT_Ll_Desc *conns = cb->connections, *annots = Annot_Clipboard_Annotlist(acb);
    for (int i = 0; i < conns->count; i++)
        nd_connection_draw(m, item<NdT_Connection>(conns, i), &NdI_Org);
    std::unordered_set<int> ids;
    for (int i = 0; i < n_mod; i++) {
        NdT_Module *mod = item<NdT_Module>(cb->modules, i);
        ids.insert(mod->id);
        nd_module_draw(mod, &NdI_Org);
        mod->pos.x = points[i].x;
        mod->pos.y = points[i].y;
        nd_index_module_moved(m, mod);
        nd_module_draw(mod, &NdI_Org);
    }
    for (int i = 0; i < annots->count; i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(annots, i);
        Annot_Obj_Draw(a);
        eds_annot_shift(a, dx, dy);
        Annot_Obj_Draw(a);
    }
    for (int i = 0; i < conns->count; i++) {
        NdT_Connection *c = item<NdT_Connection>(conns, i);
        bool src = ids.count(c->src_module_id) != 0, dest = ids.count(c->dest_module_id) != 0;
        if (c->select_info == -2) {
            Hux_Shift_Longpath(&c->path, dx, dy);
            Hux_Shift_Longpath_Extrems(&c->path, src ? 0 : -dx, src ? 0 : -dy, dest ? 0 : -dx,
                                       dest ? 0 : -dy);
        } else {
            Hux_Shift_Longpath_Extrems(&c->path, src ? dx : 0, src ? dy : 0, dest ? dx : 0,
                                       dest ? dy : 0);
        }
        nd_connection_draw(m, c, &NdI_Org);
    }
    temporaries_free(cb, acb);
    Hux_Restore_Button();
    nd_model_changed(m);
}
