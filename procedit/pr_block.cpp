/*
** Code blocks, editing pads, the name list editors and the model and
** simulation attribute dialogs of a process model, each guarded against a
** second copy; and the hit tests of states and transitions.
**
** Every edit lands in the model it belongs to, which need not be the
** current one when another process window became current meanwhile: a
** pad's callbacks mark the model that owns the block, and the attribute
** dialogs' callbacks store into, and mark, the model they were opened on.
*/
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "pr_int.h"

/* ========================================================================
** Hit tests
*/
extern "C" PrT_State *pr_state_find(PrT_Model *model, HuxT_Point *point) {
    for (int i = 0; model && point && model->states && i < model->states->count; i++) {
        auto *s = static_cast<PrT_State *>(model->states->items[i]);
        if (!s->icon) continue;
        if (Kel_Na_Pt_Distance(s->x, s->y, point->x, point->y) < PRC_STATE_RADIUS) return s;
    }
    return nullptr;
}

extern "C" PrT_Transition *pr_transition_find(PrT_Model *model, HuxT_Point *point) {
    for (int i = 0; model && point && model->transitions && i < model->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(model->transitions->items[i]);
        int segment = -1;
        if (Hux_Path_Hit(&t->path, point, &segment)) return t;
    }
    return nullptr;
}

/* ========================================================================
** Name list editors
*/
static void list_edit(int kind, KelT_Textlist *list, int *open_flag) {
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return;
    HuxT_Point anchor = Hux_Point;
    Hux_Sector_Corner(&anchor);
    Hux_Tfile_Pvase_Open(&anchor, kind, list, open_flag);
    pr_model_changed(m); /* whatever the user does in the list */
    Hux_Restore_Button();
}

extern "C" void pr_edit_ext_fs(void) {
    KEL_FN("pr_edit_ext_fs");
    if (PrI_Model_Ptr)
        list_edit(PRC_EXT_FILE_KIND, PrI_Model_Ptr->ext_file_set, &PrI_Model_Ptr->ext_file_set_open);
}

extern "C" void pr_edit_pkf_declare(void) {
    KEL_FN("pr_edit_pkf_declare");
    if (PrI_Model_Ptr)
        list_edit(PRC_PK_FORMAT_FILE_KIND, PrI_Model_Ptr->pkf_decls, &PrI_Model_Ptr->pkf_decls_open);
}

/* ========================================================================
** Code block pads
*/
/* The open pads: each block's model and pad, from the pad's opening to its
** accept or cancel, so that the callbacks mark the model that owns the
** block and closing a window closes its pads (pr_tl_area_close_all). */
namespace {
struct Open_Pad {
    PrT_Model *model;
    HuxT_Dbox *pad;
};
std::unordered_map<PrT_Tl_Area *, Open_Pad> &open_pads() {
    static auto *pads = new std::unordered_map<PrT_Tl_Area *, Open_Pad>;
    return *pads;
}
} // namespace

static int pad_save_proc(HuxT_Dbox *pad, void *state) {
    return pr_tl_area_save(pad, static_cast<PrT_Tl_Area *>(state));
}

static int pad_cancel_proc(HuxT_Dbox *pad, void *state) {
    return pr_tl_area_cancel(pad, static_cast<PrT_Tl_Area *>(state));
}

extern "C" void pr_tl_area_close_all(PrT_Model *model) {
    auto &pads = open_pads();
    for (auto it = pads.begin(); it != pads.end();) {
        if (it->second.model == model) {
            HuxT_Dbox *pad = it->second.pad;
            it->first->visible = 0;
            it->first->pad_index = -1;
            it = pads.erase(it);
            Hux_Dbox_Destroy(pad); /* a pad already gone is ignored by the toolkit */
        } else {
            ++it;
        }
    }
}

extern "C" void pr_tl_area_open(PrT_Tl_Area *area) { pr_tl_area_open_for(PrI_Model_Ptr, area); }

extern "C" void pr_tl_area_open_for(PrT_Model *owner, PrT_Tl_Area *area) {
    KEL_FN("pr_tl_area_open");
    if (!area) return;
    if (area->visible) {
        char line[600];
        snprintf(line, sizeof line, "An editing pad for '%s' is already open", area->name);
        Hux_Msg(1, line, nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    int status = 0;
    HuxT_Dbox *pad =
        Hux_Pad_Dbox_Open_Simple(area->name, area->text, area->bounds, area->line_num,
                                 pad_save_proc, pad_cancel_proc, area, &status, 512);
    if (!pad) {
        if (status == -1) { /* too large to show: asked smaller next time */
            area->bounds[2] = (area->bounds[0] + area->bounds[2]) / 2;
            area->bounds[3] = (area->bounds[1] + area->bounds[3]) / 2;
        }
    } else {
        area->visible = 1;
        area->pad_index = Hux_Dbox_Ptr_To_Area_Index(pad);
        open_pads()[area] = Open_Pad{owner, pad};
    }
    Hux_Restore_Button();
}

extern "C" int pr_tl_area_save(HuxT_Dbox *pad, PrT_Tl_Area *area) {
    auto it = open_pads().find(area);
    if (!area || it == open_pads().end()) return 1; /* its window closed */
    PrT_Model *owner = it->second.model;
    open_pads().erase(it);
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(pad, &box);
    area->bounds[0] = box.x1;
    area->bounds[1] = box.y1;
    area->bounds[2] = box.x2;
    area->bounds[3] = box.y2;
    area->line_num = Hux_Pad_Dbox_Top_Line_Num_Get(pad);
    Kel_Textlist_Lines_Dealloc(area->text);
    Hux_Pad_Dbox_Contents_Transfer(pad, area->text);
    area->visible = 0;
    area->pad_index = -1;
    pr_model_changed(owner); /* the model that owns the block, current or not */
    return 1;
}

extern "C" int pr_tl_area_cancel(HuxT_Dbox *, PrT_Tl_Area *area) {
    auto it = open_pads().find(area);
    if (!area || it == open_pads().end()) return 1;
    open_pads().erase(it);
    area->visible = 0;
    area->pad_index = -1;
    return 1;
}

extern "C" void pr_sv_open(void) {
    KEL_FN("pr_sv_open");
    if (PrI_Model_Ptr) pr_sv_dbox_open(&PrI_Model_Ptr->sv_area);
}
extern "C" void pr_tv_open(void) {
    KEL_FN("pr_tv_open");
    if (PrI_Model_Ptr) pr_tl_area_open(&PrI_Model_Ptr->tv_area);
}
extern "C" void pr_hb_open(void) {
    KEL_FN("pr_hb_open");
    if (PrI_Model_Ptr) pr_tl_area_open(&PrI_Model_Ptr->hb_area);
}
extern "C" void pr_db_open(void) {
    KEL_FN("pr_db_open");
    if (PrI_Model_Ptr) pr_tl_area_open(&PrI_Model_Ptr->db_area);
}
extern "C" void pr_tb_open(void) {
    KEL_FN("pr_tb_open");
    if (PrI_Model_Ptr) pr_tl_area_open(&PrI_Model_Ptr->tb_area);
}
extern "C" void pr_fb_open(void) {
    KEL_FN("pr_fb_open");
    if (PrI_Model_Ptr) pr_tl_area_open(&PrI_Model_Ptr->fb_area);
}

/* ========================================================================
** Model and simulation attribute dialogs.  The callbacks' state is the
** model the dialog was opened on; closing the window closes its dialogs
** first (pr_close), so that model outlives them.
*/
static void attrs_done(PrT_Model *m, KelT_Ll_Desc *list, bool sim, bool ok) {
    if (!m) {
        Kel_Ll_Destroy(list);
        return;
    }
    KelT_Ll_Desc *&slot = sim ? m->sim_attrs : m->model_attrs;
    if (slot != list) Kel_Ll_Destroy(slot);
    slot = list;
    (sim ? m->sim_attrs_open : m->model_attrs_open) = 0;
    if (ok) pr_model_changed(m);
}

static void mdl_ok(void *state, KelT_Ll_Desc *list) {
    attrs_done(static_cast<PrT_Model *>(state), list, false, true);
}
static void mdl_cancel(void *state, KelT_Ll_Desc *list) {
    attrs_done(static_cast<PrT_Model *>(state), list, false, false);
}
static void sim_ok(void *state, KelT_Ll_Desc *list) {
    attrs_done(static_cast<PrT_Model *>(state), list, true, true);
}
static void sim_cancel(void *state, KelT_Ll_Desc *list) {
    attrs_done(static_cast<PrT_Model *>(state), list, true, false);
}

extern "C" void pr_edit_mdl_attrs_ok(void *state, KelT_Ll_Desc *list) { mdl_ok(state, list); }
extern "C" void pr_edit_mdl_attrs_cancel(void *state, KelT_Ll_Desc *list) {
    mdl_cancel(state, list);
}
extern "C" void pr_edit_sim_attrs_ok(void *state, KelT_Ll_Desc *list) { sim_ok(state, list); }
extern "C" void pr_edit_sim_attrs_cancel(void *state, KelT_Ll_Desc *list) {
    sim_cancel(state, list);
}

extern "C" void pr_attrs_open(void) {
    KEL_FN("pr_attrs_open");
    PrT_Model *m = PrI_Model_Ptr;
    PrT_Env_State *env = PrI_Env_State_Ptr;
    if (!m || !env) return;
    if (m->model_attrs_open) {
        Hux_Msg(1, "The model attr. dialog box is already open", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    m->model_attrs_open = 1;
    KelT_Textlist *names = Kel_Textlist_Create();
    std::unordered_set<std::string> seen;
    for (int i = 0; names && m->attr_intf_descs && i < m->attr_intf_descs->count; i++) {
        auto *d = static_cast<ObjT_Attr_Intf_Desc *>(m->attr_intf_descs->items[i]);
        if (d && d->attr_name && seen.insert(d->attr_name).second)
            Kel_Textlist_Append(names, d->attr_name);
    }
    KelT_Ll_Desc *inst = Kel_Ll_Create();
    if (inst && nd_attr_inst_attrs_get(0x200003, inst) == 1)
        for (int i = 0; names && i < inst->count; i++)
            Kel_Textlist_Append(names, static_cast<AttrT_Def *>(inst->items[i])->name);
    Kel_Ll_Destroy(inst);
    mdl_attr_dbox_setup_invalid_list(env->mdl_attr_dboxes, names);
    if (!mdl_attrs_edit_dbox_open(m->model_attrs, env->mdl_attr_dboxes, mdl_ok, mdl_cancel, m))
        m->model_attrs_open = 0; /* nothing opened: it may be tried again */
    Hux_Restore_Button();
}

extern "C" void pr_sim_attrs_open(void) {
    KEL_FN("pr_sim_attrs_open");
    PrT_Model *m = PrI_Model_Ptr;
    PrT_Env_State *env = PrI_Env_State_Ptr;
    if (!m || !env) return;
    if (m->sim_attrs_open) {
        Hux_Msg(1, "The sim attr. dialog box is already open", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    m->sim_attrs_open = 1;
    if (!Obj_Attrs_Edit_Simattrs_Dbox_Open("Simulation Attributes", m->sim_attrs,
                                           env->mdl_attr_dboxes, sim_ok, sim_cancel, m))
        m->sim_attrs_open = 0;
    Hux_Restore_Button();
}
