/*
** The left button on the node canvas and the attribute command: a press
** selects the module, connection or annotation under the pointer at once
** and defers the deselection of everything else until the toolkit reports
** that no double click followed (or a move starts); a press on empty
** canvas starts an area selection; a drag of a selected object moves the
** selection.  A double click undoes its first click's selection change
** and opens what lies behind a module in the editor of its kind (process
** models, external system definitions) or edits a text annotation.  The
** attribute command opens the dialog of the object under the pointer with
** group editing of the selection.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "cavo.h"
#include "nd_int.h"

namespace {

template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

int count_of(KelT_Ll_Desc *list) { return list ? list->count : 0; }

// The kind tells which pointer is read: 0 connection, 1 module, 2 annotation. Kind and pointer
// therefore have to be set together, as press_record does. A null state or any other kind, such as
// the -1 of a press that hit nothing, changes nothing. Mark -2 means selected and -1 unselected.
void set_mark(NdT_Select_State *st, int mark) {
    if (!st) return;
    switch (st->kind) {
    case 0: nd_connection_set_selection(st->connection, mark); break;
    case 1: nd_module_set_selection(st->module, mark); break;
    case 2: Annot_Set_Selection(st->annotation, mark, 1); break;
    default: break;
    }
}

// A null state, an unknown kind and a missing object all read as -1, the same as unselected.
int mark_of(NdT_Select_State *st) {
    switch (st ? st->kind : -1) {
    case 0: return st->connection ? st->connection->select_info : -1;
    case 1: return st->module ? st->module->select_info : -1;
    case 2: return st->annotation ? Annot_Get_Selection(st->annotation) : -1;
    default: return -1;
    }
}

/* The annotation whose body, or else one of whose resize handles, is under
** the point. */
AnnotT_Obj *annot_under(NdT_Model *m, HuxT_Point *pt, int *handle) {
    // The body wins over the handles, and the handle number is passed to the second search only,
    // so it keeps the caller's value when a body is hit.
    AnnotT_Obj *a = nd_annot_obj_find(m, pt);
    return a ? a : nd_annot_obj_mark_find(m, pt, handle);
}

// The grabber hands its data back as an untyped pointer. These three cast it to the selection
// state that nd_select_obj registered and drop the int results.
void grabber_motion(void *data) { nd_select_noop(static_cast<NdT_Select_State *>(data)); }
void grabber_drag(void *data) { nd_initiate_move_proc(static_cast<NdT_Select_State *>(data)); }
void grabber_release(void *data) { nd_select_mouse_up_proc(static_cast<NdT_Select_State *>(data)); }

std::string attr_text(ObjT_Object *obj, const char *name) {
    // A null object, like an attribute for which nothing is written, gives an empty string, so
    // callers can use the result without a test.
    char text[OBJC_TEXT_SIZE] = "";
    if (obj) obj_attr_get(nullptr, obj, name, text);
    return text;
}

bool has_process_model(const NdT_Module *m) {
    return m->type == NdC_Module_Processor || m->type == NdC_Module_Queue ||
           m->type == NdC_Module_Esys;
}

/* The icon box of an area selection: the icon's size around the position,
** 32 by 32 without an icon. */
HuxT_Bbox module_box(const NdT_Module *m) {
    auto *icon = static_cast<const HuxT_Icon *>(m->icon);
    int w = icon ? icon->width : 32, h = icon ? icon->height : 32;
    // The position is the centre of the icon. At (100, 100) without an icon the box runs from (84,
    // 84) to (116, 116). With an odd width of 33 the halves are 16 and 17, since the right edge is
    // counted from the left one and the full width is kept.
    int left = m->pos.x - w / 2, top = m->pos.y - h / 2;
    return HuxT_Bbox{left, top, left + w, top + h};
}

} // namespace

/* ========================================================================
** Selection marks
*/
extern "C" void nd_select_proc(NdT_Select_State *state) { set_mark(state, -2); }

extern "C" int nd_deselect_proc(NdT_Select_State *state) {
    set_mark(state, -1);
    return 1;
}

extern "C" void nd_select_state_toggle_selection(NdT_Select_State *state) {
    // Anything not marked -2 becomes selected, so two toggles in a row give back the first mark.
    // nd_dbl_left relies on this to undo a click.
    set_mark(state, mark_of(state) == -2 ? -1 : -2);
}

extern "C" void nd_deselect_all_excpet(NdT_Model *model, NdT_Select_State *state) {
    if (!model) return;
    // Without a state, or with kind -1, no object is spared and the whole model is deselected. The
    // kind is compared along with the pointer, so only the object the state really stands for is
    // kept. Objects already unselected are skipped and get no needless call.
    int kind = state ? state->kind : -1;
    for (int i = 0; i < count_of(model->modules); i++) {
        NdT_Module *mod = item<NdT_Module>(model->modules, i);
        if (mod->select_info == -2 && !(kind == 1 && mod == state->module))
            nd_module_set_selection(mod, -1);
    }
    for (int i = 0; i < count_of(model->connections); i++) {
        NdT_Connection *c = item<NdT_Connection>(model->connections, i);
        if (c->select_info == -2 && !(kind == 0 && c == state->connection))
            nd_connection_set_selection(c, -1);
    }
    for (int i = 0; i < count_of(model->annotations); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(model->annotations, i);
        if (Annot_Get_Selection(a) == AnnotC_Selected && !(kind == 2 && a == state->annotation))
            Annot_Set_Selection(a, AnnotC_Unselected, 1);
    }
}

/* ========================================================================
** Press
*/
extern "C" void nd_select_obj_down_click_select_process(int currently_selected,
                                                        int *allow_movement_ptr,
                                                        int *selection_changed_ptr) {
    KEL_FN("nd_select_obj_down_click_select_process");
    NdT_Select_State *st = NdI_Select_State_Ptr;
    if (!st) return;
    // Set again at each press, so that the toolkit's report that no double click followed reaches
    // this canvas and completes the pending deselection.
    Hux_Evnet_Dbl_Canceled_Handler_Set(nd_select_double_click_canceled);
    // The shared routine decides from the modifiers and the present mark and writes its findings
    // through the three pointers. Only the mark of the pressed object is changed here; the others
    // wait for nd_select_complete_first_click.
    switch (eds_press_object(st->modifiers, currently_selected, allow_movement_ptr,
                             selection_changed_ptr, &st->complete_first_click)) {
    case EdsC_Press_Select: nd_select_proc(st); break;
    case EdsC_Press_Deselect: nd_deselect_proc(st); break;
    default: break;
    }
}

namespace {

bool press_hit(int order, HuxT_Point *pt, EdsT_Press_Hit *found) {
    NdT_Model *m = NdI_Model_Ptr;
    // Order 0 tries the modules, any other order the connections. The order is not the kind:
    // modules are order 0 but kind 1, connections order 1 but kind 0. The hit is filled in only
    // when something was found.
    if (order == 0) {
        NdT_Module *mod = nd_module_find(m, pt);
        if (mod) *found = EdsT_Press_Hit{1, mod, mod->select_info == -2};
        return mod != nullptr;
    }
    NdT_Connection *c = nd_connection_find(m, pt);
    if (c) *found = EdsT_Press_Hit{0, c, c->select_info == -2};
    return c != nullptr;
}

AnnotT_Obj *press_annotation(HuxT_Point *pt) {
    // The search needs a place for the handle number, but a press has no use for it and drops it.
    int handle = -1;
    return annot_under(NdI_Model_Ptr, pt, &handle);
}

void press_help(const EdsT_Press_Hit &hit) {
    // Any kind other than 0 and 1 is taken for an annotation, so the hit has to carry one of the
    // three real kinds with an object of the matching type.
    switch (hit.kind) {
    case 0: Obj_Object_Help(static_cast<NdT_Connection *>(hit.object)->attr_obj); break;
    case 1: Obj_Object_Help(static_cast<NdT_Module *>(hit.object)->attr_obj); break;
    default: Obj_Object_Help(static_cast<AnnotT_Obj *>(hit.object)->objptr); break;
    }
}

void press_record(const EdsT_Press_Hit &hit) {
    NdT_Select_State *st = NdI_Select_State_Ptr;
    // Only the pointer of the hit kind is written. The other two stay null because nd_select_obj
    // cleared them before the press was handled.
    st->kind = hit.kind;
    if (hit.kind == 0) st->connection = static_cast<NdT_Connection *>(hit.object);
    else if (hit.kind == 1) st->module = static_cast<NdT_Module *>(hit.object);
    else st->annotation = static_cast<AnnotT_Obj *>(hit.object);
}

void press_step(int cur_selected, int *allow) {
    // The change flag goes into the shared state and not to the caller, since nd_dbl_left needs it
    // later to know whether there is a mark to undo.
    nd_select_obj_down_click_select_process(cur_selected, allow,
                                            &NdI_Select_State_Ptr->selection_changed);
}

} // namespace

extern "C" void nd_select_obj(void) {
    KEL_FN("nd_select_obj");
    NdT_Select_State *st = NdI_Select_State_Ptr;
    if (!NdI_Model_Ptr || !st) return;
    // The modifiers are kept from the press because the deferred deselection is decided by them
    // later, when the current event may be a different one.
    st->modifiers = QelS_Event.state;
    st->complete_first_click = 0;
    st->selection_changed = 0;
    // Everything left from the previous press is cleared. Otherwise a press on empty canvas would
    // keep pointing to the old object, and a later double click or deselection would act on it.
    st->kind = -1;
    st->module = nullptr;
    st->connection = nullptr;
    st->annotation = nullptr;
    // The initialiser is positional, so its entries have to follow the order of the fields in
    // EdsT_Press_Ops. The state is passed as the data of the grabber functions, which cast it
    // back.
    EdsT_Press_Ops ops = {press_hit,
                          press_annotation,
                          2,
                          press_help,
                          press_record,
                          press_step,
                          &st->complete_first_click,
                          nd_select_double_click_canceled,
                          nd_select_area,
                          "define select area",
                          grabber_motion,
                          grabber_drag,
                          grabber_release,
                          st,
                          true};
    eds_press(ops, Hux_Point);
}

extern "C" void nd_select_complete_first_click(NdT_Select_State *state) {
    KEL_FN("nd_select_complete_first_click");
    // The flag is cleared before the work, so the pending deselection runs once per press,
    // whichever comes first: the report that no double click followed or the start of a move. A
    // later call finds 0 and returns.
    if (!state || state->complete_first_click != 1) return;
    state->complete_first_click = 0;
    if (eds_press_deselects_others(state->modifiers, state->kind, state->selection_changed))
        nd_deselect_all_excpet(NdI_Model_Ptr, state);
}

extern "C" void nd_select_double_click_canceled(void) {
    KEL_FN("nd_select_double_click_canceled");
    // The toolkit calls this without arguments, so the press is taken from the global state.
    nd_select_complete_first_click(NdI_Select_State_Ptr);
}

/* ========================================================================
** Area
*/
extern "C" void nd_select_area(void) {
    KEL_FN("nd_select_area");
    /* The interaction state of the area goes on every path, the ignored
    ** small area included. */
    Hux_Dealloc_State();
    NdT_Model *m = NdI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox area;
    rect_to_bbox(&Hux_Rect, &area);
    if (eds_area_is_click(&area)) return; /* the pending end of the press deals with it */
    // The mode follows the modifiers held when the area is finished, not those saved at the press.
    const EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    // Index 0 is for modules, 1 for connections and 2 for annotations; "on" collects what is to be
    // selected and "off" what is to be deselected. Sorting everything first keeps the marks
    // unchanged while they are still being read.
    KelT_Ll_Desc *on[3] = {Kel_Ll_Create(), Kel_Ll_Create(), Kel_Ll_Create()};
    KelT_Ll_Desc *off[3] = {Kel_Ll_Create(), Kel_Ll_Create(), Kel_Ll_Create()};
    bool ok = true;
    // All six lists are needed. If one is missing, no mark is changed, so the selection is never
    // updated for only some of the kinds.
    for (int k = 0; k < 3; k++) ok = ok && on[k] && off[k];
    if (ok) {
        for (int i = 0; i < count_of(m->modules); i++) {
            NdT_Module *mod = item<NdT_Module>(m->modules, i);
            HuxT_Bbox box = module_box(mod);
            eds_area_sort(mod, Hux_Box_Included(&box, &area) != 0, mod->select_info == -2, mode,
                          on[0], off[0]);
        }
        // A connection is judged by the bounding box of its whole path, bends included, and not by
        // the modules at its ends.
        for (int i = 0; i < count_of(m->connections); i++) {
            NdT_Connection *c = item<NdT_Connection>(m->connections, i);
            HuxT_Bbox box;
            Hux_Defpath_Bbox(&c->path, &box);
            eds_area_sort(c, Hux_Box_Included(&box, &area) != 0, c->select_info == -2, mode,
                          on[1], off[1]);
        }
        for (int i = 0; i < count_of(m->annotations); i++) {
            AnnotT_Obj *a = item<AnnotT_Obj>(m->annotations, i);
            eds_area_sort(a, Annot_Obj_Included(a, &area) != 0,
                          Annot_Get_Selection(a) == AnnotC_Selected, mode, on[2], off[2]);
        }
        // The marks change only now, kind by kind, with the deselections of a kind before its
        // selections.
        for (int i = 0; i < off[0]->count; i++) nd_module_set_selection(item<NdT_Module>(off[0], i), -1);
        for (int i = 0; i < on[0]->count; i++) nd_module_set_selection(item<NdT_Module>(on[0], i), -2);
        for (int i = 0; i < off[1]->count; i++)
            nd_connection_set_selection(item<NdT_Connection>(off[1], i), -1);
        for (int i = 0; i < on[1]->count; i++)
            nd_connection_set_selection(item<NdT_Connection>(on[1], i), -2);
        for (int i = 0; i < off[2]->count; i++)
            Annot_Set_Selection(item<AnnotT_Obj>(off[2], i), AnnotC_Unselected, 1);
        for (int i = 0; i < on[2]->count; i++)
            Annot_Set_Selection(item<AnnotT_Obj>(on[2], i), AnnotC_Selected, 1);
    } else {
        Kel_Error_Print(2, KelS_Program_Name, "nd_select_area:", "Allocation failed.", nullptr);
    }
    // The lists hold the model's own objects. Destroying a list frees the list and leaves those
    // objects in the model.
    for (int k = 0; k < 3; k++) {
        Kel_Ll_Destroy(on[k]);
        Kel_Ll_Destroy(off[k]);
    }
}

/* ========================================================================
** Grabber: a drag of the pressed object moves the selection
*/
extern "C" int nd_select_noop(NdT_Select_State *) { return 0; }

// A release without a drag leaves the marks as the press set them. The deselection of the others
// is still pending, because a second click may follow.
extern "C" int nd_select_mouse_up_proc(NdT_Select_State *) { return 1; }

extern "C" int nd_initiate_move_proc(NdT_Select_State *state) {
    KEL_FN("nd_initiate_move_proc");
    // The grabber goes first on every path, since the move sets up an interaction of its own for
    // placing the clipboard.
    Hux_Grabber_Deinstall();
    if (!state) return 1;
    if (state->kind == 0 && state->connection) {
        NdT_Module *src = nd_module_id_to_ptr(NdI_Model_Ptr, state->connection->src_module_id);
        NdT_Module *dest = nd_module_id_to_ptr(NdI_Model_Ptr, state->connection->dest_module_id);
        // A dragged connection can only follow a module, so at least one of its ends has to be
        // selected. With just the connection A to B selected the move is refused; with A selected
        // as well it goes ahead. The refusal still completes the first click, because a drag rules
        // out a double click.
        if (!(src && src->select_info == -2) && !(dest && dest->select_info == -2)) {
            Hux_Msg(2, "No attached modules selected.", "Operation canceled.", nullptr);
            nd_select_complete_first_click(state);
            return 1;
        }
    }
    // This has to come before the move, which collects whatever is selected at that moment.
    // Objects still waiting to be deselected would otherwise be moved along.
    nd_select_complete_first_click(state);
    nd_selected_move(state);
    return 1;
}

/* ========================================================================
** Double click
*/
extern "C" void nd_dbl_left(void) {
    KEL_FN("nd_dbl_left");
    NdT_Model *m = NdI_Model_Ptr;
    NdT_Select_State *st = NdI_Select_State_Ptr;
    if (!m || !st) return;
    // The first click is undone only if it changed the mark. An unselected module went from -1 to
    // -2 at the first click and goes back to -1 here; one that was selected before and stayed so
    // is left alone.
    if (st->selection_changed == 1) nd_select_state_toggle_selection(st);
    HuxT_Point pt = Hux_Point;
    if (NdT_Module *mod = nd_module_find(m, &pt)) {
        // The second click has to hit the module the first press recorded, otherwise two quick
        // clicks on neighbouring modules would open the second one. Modules of other types than
        // the three below open nothing.
        if (st->kind != 1 || st->module != mod) return;
        if (mod->type == NdC_Module_Processor || mod->type == NdC_Module_Queue)
            eds_env_show("process", attr_text(mod->attr_obj, "process model").c_str());
        else if (mod->type == NdC_Module_Esys)
            eds_env_show("esd", attr_text(mod->attr_obj, "esys model").c_str());
    } else if (AnnotT_Obj *a = nd_annot_obj_find(m, &pt)) {
        // The same rule holds for annotations, and only text ones can be edited.
        if (st->kind != 2 || st->annotation != a || a->type != AnnotC_Text) return;
        // The undo above may just have taken the mark away, so the text is selected again before
        // it is edited.
        Annot_Set_Selection(a, AnnotC_Selected, 1);
        Annot_Text_Edit(a);
    }
}

/* ========================================================================
** Attribute dialog of the object under the pointer
*/
static void group_list(void *model, KelT_Ll_Desc *list) {
    // Called with the model that nd_edit_obj registered. The list is filled at the time of the
    // call, so it shows the selection of that moment and not the one at the opening of the dialog.
    nd_selected_to_list(static_cast<NdT_Model *>(model), list);
}

static void module_refresh(NdT_Model *m, NdT_Module *mod, bool register_refs) {
    // Modules without a process model are updated with a null name. For the others the name is
    // read from the module's attributes, and the reference to it is registered only on request:
    // nd_edit_obj asks for it, while building a connection title does not.
    if (!has_process_model(mod)) {
        nd_attr_module_update(mod, nullptr, 0);
        return;
    }
    std::string process = attr_text(mod->attr_obj, "process model");
    nd_attr_module_update(mod, process.c_str(), 0);
    if (register_refs) nd_refs_new_process_reg(m, process.c_str());
}

/* The text between the first '[' and the following ']'. */
static std::string bracketed(const std::string &s) {
    // "q[12]" gives "12". Without an opening bracket the result is empty, and without a closing
    // one it is the rest of the text, so "q[12" also gives "12". The search for the closing
    // bracket starts behind the opening one, so an earlier ']' is ignored.
    size_t open = s.find('[');
    if (open == std::string::npos) return "";
    size_t close = s.find(']', open + 1);
    return s.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

/* The title of a connection's dialog by its type. */
static std::string connection_title(NdT_Model *m, NdT_Connection *c) {
    NdT_Module *src = nd_module_id_to_ptr(m, c->src_module_id);
    NdT_Module *dest = nd_module_id_to_ptr(m, c->dest_module_id);
    // The source module is brought up to date before its name is read. The destination is not
    // refreshed.
    if (src && has_process_model(src)) module_refresh(m, src, false);
    std::string sname = src ? attr_text(src->attr_obj, "name") : "";
    std::string dname = dest ? attr_text(dest->attr_obj, "name") : "";
    // The word depends on the type of the source module. Without a source, or for a type that has
    // no word, the general one is used.
    const char *word = src ? nd_submodule_word(src->type) : nullptr;
    if (!word) word = "submodule";
    // snprintf cuts a title at 2047 characters, so long names shorten the title but cannot overrun
    // the buffer.
    char title[2048];
    switch (c->type) {
    case NdC_Conn_Stream:
        snprintf(title, sizeof title, "%s [%d] -> %s [%d]", sname.c_str(),
                 nd_attr_strm_index_get(attr_text(c->attr_obj, "src stream").c_str()),
                 dname.c_str(),
                 nd_attr_strm_index_get(attr_text(c->attr_obj, "dest stream").c_str()));
        break;
    case NdC_Conn_Statwire: {
        std::string src_stat = attr_text(c->attr_obj, "src stat"),
                    dest_stat = attr_text(c->attr_obj, "dest stat"),
                    submod = attr_text(c->attr_obj, "submodule");
        // With source "a", statistic "s", destination "b" and statistic "t", NONE gives "a.s ->
        // b.t" and esys gives "a.esys.s -> b.t". Any other value, such as "x[2]" with the word
        // "submodule", gives "a.submodule [2].s -> b.t".
        if (submod == "NONE")
            snprintf(title, sizeof title, "%s.%s -> %s.%s", sname.c_str(), src_stat.c_str(),
                     dname.c_str(), dest_stat.c_str());
        else if (submod == "esys")
            snprintf(title, sizeof title, "%s.esys.%s -> %s.%s", sname.c_str(), src_stat.c_str(),
                     dname.c_str(), dest_stat.c_str());
        else
            snprintf(title, sizeof title, "%s.%s [%s].%s -> %s.%s", sname.c_str(), word,
                     bracketed(submod).c_str(), src_stat.c_str(), dname.c_str(),
                     dest_stat.c_str());
        break;
    }
    default: snprintf(title, sizeof title, "%s <--> %s", sname.c_str(), dname.c_str()); break;
    }
    return title;
}

extern "C" void nd_edit_obj(void) {
    KEL_FN("nd_edit_obj");
    NdT_Model *m = NdI_Model_Ptr;
    NdT_Env_State *env = NdI_Env_State_Ptr;
    if (!m || !env) return;
    HuxT_Point pt = Hux_Point;
    ObjT_Object *obj = nullptr;
    HuxT_Point at = pt;
    std::string title;
    // The first hit wins, in the order module, connection, annotation. Unlike the double click,
    // this search includes connections. A point over nothing opens no dialog.
    if (NdT_Module *mod = nd_module_find(m, &pt)) {
        // The module is refreshed before its name and attributes are used, so the dialog opens on
        // the updated object.
        module_refresh(m, mod, true);
        auto *icon = static_cast<const HuxT_Icon *>(mod->icon);
        int w = icon ? icon->width : 32, h = icon ? icon->height : 32;
        // The dialog starts at the left edge of the icon, 16 below its bottom. A module at (100,
        // 100) without an icon gives (84, 132).
        at = HuxT_Point{static_cast<short>(mod->pos.x - w / 2),
                        static_cast<short>(mod->pos.y + h / 2 + 16)};
        title = "(" + attr_text(mod->attr_obj, "name") + ") Attributes";
        obj = mod->attr_obj;
    } else if (NdT_Connection *c = nd_connection_find(m, &pt)) {
        at.y = static_cast<short>(pt.y + 8);
        title = connection_title(m, c);
        nd_connection_update(m, c);
        obj = c->attr_obj;
    } else if (AnnotT_Obj *a = nd_annot_obj_find(m, &pt)) {
        // A line gets its dialog just below the pointer, like a connection. Other annotations get
        // it by the corner of their box, so a corner at (50, 80) gives (42, 88).
        if (a->type == AnnotC_Line) {
            at.y = static_cast<short>(pt.y + 8);
        } else {
            HuxT_Bbox box;
            Annot_Bbox_Coord_Loc_To_Hux(a, &box);
            at = HuxT_Point{static_cast<short>(box.x1 - 8), static_cast<short>(box.y1 + 8)};
        }
        title = "(" + attr_text(a->objptr, "name") + ") Attributes";
        obj = a->objptr;
    } else {
        return;
    }
    // Each branch that gets here has set the object. Its attributes are updated before the dialog
    // is opened on them.
    obj_attrlist_pubrefs_update(obj);
    HuxT_Dbox *dbox = Obj_Dbox_Attr_Open(obj, &at, title.c_str(), &env->attr_dbox_registry, 0);
    // The model is registered as the data that group_list receives. Without a dialog there is
    // nothing to register it with.
    if (dbox) Obj_Dbox_Attr_Group_Data_Register(dbox, group_list, m);
}
