/*
** The network editor's core: the environment and its lifecycle, the model
** file commands, object naming and redraw, client state slots, subnet
** navigation and scrolling, and the progress procedures of long
** operations.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "bim.h"
#include "cavo.h"
#include "edskel.h"
#include "nt_int.h"
#include "zor.h"

// Runs the network editor around one current environment and model, held in the globals below.
// env_publish points these globals at an installed environment, and the commands then work through
// NtI_Model_Ptr rather than a model handed down from the caller. Reading, importing and clearing
// refill the same model structure in place: the transient state goes first, then the contents, and
// afterwards a subnet is installed and the saved flags are set. Steps common to other editors are
// left to the skeleton's eds_ functions, which call back through kNetEditor and kEnvOps. The
// select, rapid and swiz pointers lead into the environment itself, so they are valid only while
// it lives.
NtT_Env_State *NtI_Env_State_Ptr = nullptr;
NtT_Model *NtI_Model_Ptr = nullptr;
NtT_Select_State *NtI_Select_State_Ptr = nullptr;
NtT_Rapid_Data *NtI_Rapid_Data_Ptr = nullptr;
NtT_Swiz_Data *NtI_Swiz_Data_Ptr = nullptr;
HuxT_Point NtI_Org = {0, 0};

static const int kNetKind = NTC_MODEL_FILE_KIND;

/* Shows the installed model's name as the window's file name. */
static void filename_show() {
    if (NtI_Model_Ptr) Hux_Set_Tool_Filename(NtI_Model_Ptr->name);
}

// Sets both flags together: (1, 1) after a read, when model and file agree, and (0, 0) once the
// model differs from its file. Does nothing without a model.
static void flags_set(int saved, int backed_up) {
    if (!NtI_Model_Ptr) return;
    NtI_Model_Ptr->saved = saved;
    NtI_Model_Ptr->backed_up = backed_up;
}

/* Records the canvas's scroll bars into the current map view. */
static void scroll_bars_record() {
    // The bars belong to the canvas, so they go into the view of the current model's current
    // subnet. Nt_Model_Subnet_Install later turns them back into a scroll origin.
    NtT_Map_View *v = nt_current_map_view(NtI_Model_Ptr);
    if (v) Hux_Get_Scroll_Bars(&v->sbar_x, &v->sbar_y);
}

/* ========================================================================
** The network editor as the editor skeleton sees it: a network model has
** no new-file flag and no self-description, and every write records the
** canvas's scroll bars into the model first.
*/
static EdsT_Model_Fields model_fields(void *model) {
    auto *m = static_cast<NtT_Model *>(model);
    // The skeleton gets pointers into the model, not copies, so it can change the name and flags
    // directly. They must not be kept beyond the model's life.
    return EdsT_Model_Fields{m->name,    sizeof m->name, &m->saved, &m->backed_up,
                             &m->locked, nullptr,        nullptr};
}

static void *current_model() { return NtI_Model_Ptr; }

static int model_write_file(void *model) {
    // Must come before the write, or the file would hold the bar positions from the last time they
    // were recorded.
    scroll_bars_record();
    return nt_model_write_file(static_cast<NtT_Model *>(model));
}

// The entries are positional and must stay in the order of EdsT_Editor. This table is what the
// skeleton's open, save, write, read and quit functions are given to act on a network model.
static const EdsT_Editor kNetEditor = {
    kNetKind,      "Network",        &YarI_Network_Model_Depot,           model_fields,
    current_model, model_write_file, "Unable to save network model (%s)", Kel_Filename_Equal,
    nullptr};

/* ========================================================================
** Neighbouring services
*/
/* Destroys the progress bar and frees the logical selection state. */
static void transient_states_free() {
    // Callers run this before nt_model_free, while the model that the progress bar and the logical
    // selection belong to still has its contents.
    nt_progress_destroy(NtI_Model_Ptr);
    if (NtI_Env_State_Ptr && NtI_Env_State_Ptr->logic) {
        // nt_logic_dealloc takes no argument and works on the environment in NtI_Env_State_Ptr;
        // the pointer is cleared afterwards so that a second call does nothing.
        nt_logic_dealloc();
        NtI_Env_State_Ptr->logic = nullptr;
    }
}

/* ========================================================================
** Environment and lifecycle
*/
extern "C" NtT_Env_State *nt_alloc_env(void) {
    KEL_FN("nt_alloc_env");
    auto *env = static_cast<NtT_Env_State *>(
        eds_env_alloc(kNetEditor, sizeof(NtT_Env_State), sizeof(NtT_Model)));
    if (!env) return nullptr;
    // nt_redraw draws the model only while draw_state is 1, so a new environment starts with
    // drawing enabled.
    env->draw_state = 1;
    env->link_tool.kind = -1;
    return env;
}

// The last three pointers address members inside env and not separate blocks, which is why
// nt_close has to take them down along with it.
static void env_publish(void *e) {
    auto *env = static_cast<NtT_Env_State *>(e);
    NtI_Env_State_Ptr = env;
    NtI_Model_Ptr = env->model;
    NtI_Select_State_Ptr = &env->select;
    NtI_Rapid_Data_Ptr = &env->rapid;
    NtI_Swiz_Data_Ptr = &env->swiz;
}

// Positional callbacks through which the annotation package obtains names, ids, coordinates and
// the palette of the network editor. Entries must keep the order of AnnotT_Obj_Handlers.
static const AnnotT_Obj_Handlers kAnnotHandlers = {nt_new_annot_obj,
                                                   nt_new_name_obj,
                                                   nt_annot_name_exists,
                                                   nt_annot_coord_trans_loc_to_hux,
                                                   nt_annot_coord_trans_hux_to_loc,
                                                   nt_annot_width_trans,
                                                   nt_annot_height_trans,
                                                   nt_current_id_get,
                                                   nt_dimensions_get,
                                                   nt_current_org_get,
                                                   nt_palette_ptr_get};

/* The network model's init makes the top subnet; the name is kept. */
static int env_model_init(void *model) {
    auto *m = static_cast<NtT_Model *>(model);
    // The short circuit keeps the top subnet from being added to a model whose init failed. The
    // result is 1 only if both steps succeed, otherwise -1.
    return nt_model_init(m) == 1 && nt_model_top_subnet_add(m) == 1 ? 1 : -1;
}

static void env_fill(void *e) {
    auto *env = static_cast<NtT_Env_State *>(e);
    /* The top subnet's view assumes centred scroll bars: installing it puts
    ** the canvas's there (it draws nothing). */
    nt_subnet_install(0);
    env->model->ext_fs_state = 0;
    env->rapid.inited = 0;
    nt_swiz_env_end(&env->swiz);
    env->logic = nullptr;
    env->traj_dbox = nullptr;
    env->check_links_choice = 0;
    env->tfile_filter = nullptr;
    // The icons are globals shared by all environments, so they are looked up only while still
    // unset.
    if (!NtI_Small_Node_Icon_Ptr) NtI_Small_Node_Icon_Ptr = Hux_Find_Icon("small_node", 1);
    if (!NtI_Small_Net_Icon_Ptr) NtI_Small_Net_Icon_Ptr = Hux_Find_Icon("small_subnet", 1);
}

// Drives both nt_install_env and nt_init_env_no_update. The entries are positional; the two
// lambdas hand out addresses of env members so that the skeleton can read and replace the palette
// and registry in place.
static const EdsT_Env_Ops kEnvOps = {
    &kNetEditor,
    env_publish,
    &kAnnotHandlers,
    [](void *e) { return static_cast<NtT_Env_State *>(e)->annot_palette; },
    [](void *e) { return &static_cast<NtT_Env_State *>(e)->ad_registry; },
    nullptr, /* the init starts from the model as it is */
    env_model_init,
    env_fill,
    nullptr, /* the selection colour is left as it is */
    1};      /* the name is kept */

extern "C" void nt_install_env(NtT_Env_State *env) {
    KEL_FN("nt_install_env");
    eds_env_install(kEnvOps, env);
}

extern "C" int nt_init_env_no_update(void) {
    KEL_FN("nt_init_env_no_update");
    return eds_env_init(kEnvOps, NtI_Env_State_Ptr, 0);
}

extern "C" int nt_init_env(void) {
    KEL_FN("nt_init_env");
    // The variant with update is the plain init followed by the window's file name and a redraw;
    // the name must be shown after the init, when the model is in its final state.
    nt_init_env_no_update();
    filename_show();
    nt_redraw();
    return 1;
}

extern "C" int nt_env_draw_state_set(NtT_Env_State *env, int mode) {
    KEL_FN("nt_env_draw_state_set");
    if (!env) return 0;
    int old = env->draw_state;
    env->draw_state = mode;
    // Only the step from 0 to 1 repaints, to show what changed while drawing was off. The old mode
    // is returned so that a caller can switch drawing off and later put back what it found; a null
    // env gives 0.
    if (old == 0 && mode == 1) Hux_Reset();
    return old;
}

extern "C" int nt_env_draw_state_get(NtT_Env_State *env) {
    KEL_FN("nt_env_draw_state_get");
    return env ? env->draw_state : 0;
}

extern "C" void nt_model_unsave(void) {
    KEL_FN("nt_model_unsave");
    eds_model_unsave(kNetEditor);
}

/* Called after a cut: the model changed, like nt_model_unsave. */
extern "C" void nt_model_saved(void) {
    KEL_FN("nt_model_saved");
    nt_model_unsave();
}

static const char *site_type_text(int type) {
    static const char *t[] = {"fixed",        "mobile",        "satellite",
                              "fixed_subnet", "mobile_subnet", "satellite_subnet"};
    // Indexed by the site's type number, so 3 gives "fixed_subnet". A number outside the table
    // gives an empty text and not null, because text_copy takes the length of what it gets.
    return type >= 0 && type < 6 ? t[type] : "";
}

static const char *link_type_text(int type) {
    static const char *t[] = {"simplex_link", "duplex_link", "bus_link", "bus_tap"};
    // Same rule as for sites: 1 gives "duplex_link", and 4 or -1 gives an empty text.
    return type >= 0 && type < 4 ? t[type] : "";
}

static char *text_copy(const char *s) {
    // The copy is allocated with Kel_Alloc_Memory and includes the terminating zero; it must be
    // released with Kel_Free_Memory. Null is returned when memory runs out.
    size_t n = strlen(s);
    char *c = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (c) memcpy(c, s, n + 1);
    return c;
}

/* One block for an external tool; false when it cannot be made. */
static bool info_block_add(KelT_Ll_Desc *list, ObjT_Object *obj, int parent_id, const char *type,
                           void *desc_proc) {
    HuxT_Ruv_Info_Block *b = Hux_Ruv_Info_Block_Create();
    if (!b) return false;
    char name[1024];
    nt_tree_full_name_get(NtI_Model_Ptr, obj, parent_id, name);
    b->name = text_copy(name);
    b->type = text_copy(type);
    // The block refers to the model's own attribute object, while its name and type are separate
    // copies.
    b->object = obj;
    b->desc_proc = desc_proc;
    // The list takes the block over only when the append returns 1. Otherwise the block is still
    // ours and has to be destroyed here.
    if (Kel_Ll_Append_Tail(list, b) != 1) {
        Hux_Ruv_Info_Block_Destroy(b);
        return false;
    }
    return true;
}

extern "C" KelT_Ll_Desc *nt_current_objects_return(void) {
    KEL_FN("nt_current_objects_return");
    KelT_Ll_Desc *list = Kel_Ll_Create();
    NtT_Model *m = NtI_Model_Ptr;
    // A caller can get null when the list cannot be created, or an empty list when there is no
    // model.
    if (!list || !m || !m->site_list) return list;
    for (int i = 0; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        // Only direct children of the current subnet are listed; objects inside nested subnets
        // have another parent_id and are skipped.
        if (s->parent_id != m->current_subnet) continue;
        // The attributes are refreshed before the block is built, so that the tool reading the
        // object sees the present state of the site.
        nt_attr_site_update(m, s);
        info_block_add(list, s->attr_obj, s->parent_id, site_type_text(s->type),
                       reinterpret_cast<void *>(Obj_Object_Description_Create));
    }
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->parent_id != m->current_subnet) continue;
        nt_attr_link_update(m, l, 0);
        // Links carry no description procedure, so a user of the list must expect a null
        // desc_proc. As with sites, an object whose block cannot be made is simply left out.
        info_block_add(list, l->attr_obj, l->parent_id, link_type_text(l->type), nullptr);
    }
    return list;
}

extern "C" void *nt_model_to_bim_convert(int options) {
    KEL_FN("nt_model_to_bim_convert");
    Bim_Init(66);
    Bim_Props_Sharing_Set(1);
    int kept = 0;
    // Bit 0x1000 asks for equal properties to be shared as well. That setting is global to the
    // library, so the earlier value is kept and put back after the conversion; without the bit it
    // is not touched.
    if (options & 0x1000) {
        kept = Bim_Equal_Props_Sharing_Get();
        Bim_Equal_Props_Sharing_Set(1);
    }
    // The result is handed to the caller. nt_bim_code_gen releases a database made the same way
    // with Bim_Model_Destroy.
    void *db = bim_nt_model_to_db(NtI_Model_Ptr);
    Bim_Props_Sharing_Set(0);
    if (options & 0x1000) Bim_Equal_Props_Sharing_Set(kept);
    return db;
}

extern "C" void nt_edit_ext_fs(void) {
    KEL_FN("nt_edit_ext_fs");
    if (!NtI_Model_Ptr) return;
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    HuxT_Dbox *d =
        Hux_Tfile_Pvase_Open(&corner, 12, NtI_Model_Ptr->ext_files, &NtI_Model_Ptr->ext_fs_state);
    if (d) Hux_Dbox_Help_Card_Set(d, "declare_external");
    flags_set(0, 0);
    Hux_Restore_Button();
}

static void nt_quit_core(void) {
    KEL_FN("nt_quit_core");
    // The references are deregistered before the skeleton's quit steps, while the model is still
    // current.
    if (NtI_Model_Ptr) nt_refs_deregister(NtI_Model_Ptr);
    eds_quit_core(kNetEditor);
}

EDS_STORE_ENTRIES(nt, NtT_Env_State, kNetEditor, nt_model_write_and_update_cache)

extern "C" void nt_close(NtT_Env_State *env) {
    KEL_FN("nt_close");
    if (!env) return;
    nt_visio_env_close(env);
    nt_progress_destroy(env->model);
    nt_swiz_env_end(&env->swiz);
    if (env->rapid.inited) { /* the rapid configuration dialogs go with env */
        NtT_Rapid_Data *keep = NtI_Rapid_Data_Ptr;
        // nt_rapid_dboxes_destroy takes no argument and finds its dialogs through
        // NtI_Rapid_Data_Ptr. The environment being closed need not be the current one, so the
        // global is lent to it for the call and then restored.
        NtI_Rapid_Data_Ptr = &env->rapid;
        nt_rapid_dboxes_destroy();
        NtI_Rapid_Data_Ptr = keep;
    }
    if (env->logic) {
        NtT_Env_State *keep = NtI_Env_State_Ptr;
        NtI_Env_State_Ptr = env; /* the logical selection is freed for env */
        nt_logic_dealloc();
        NtI_Env_State_Ptr = keep;
        env->logic = nullptr;
    }
    if (env->annot_palette) {
        Hux_Dbox_Destroy(env->annot_palette);
        env->annot_palette = nullptr;
    }
    /* A link whose path was still being drawn never reached the model. */
    auto *pending = static_cast<NtT_Link *>(env->link_create.link);
    // Three conditions mark a link that nobody else owns: it is pending, it is not an existing
    // link being redrawn (redefine 1), and its id is still negative. A link that is in the model
    // must not be freed here, because nt_model_free follows.
    if (pending && env->link_create.redefine != 1 && pending->id < 0) {
        // The current-link global must be cleared before the link goes, or it would point at freed
        // memory.
        if (NtI_Current_Link_Ptr == pending) NtI_Current_Link_Ptr = nullptr;
        nt_link_dealloc(pending);
    }
    env->link_create.link = nullptr;
    // Comes after the dialogs, the logical selection and the pending link are gone, since these
    // may still refer to the model's objects.
    nt_model_free(env->model);
    /* No global may point at freed memory; a model another editor lent
    ** (a probe's own network) stays current. */
    if (NtI_Env_State_Ptr == env) {
        NtI_Rapid_Data_Ptr = nullptr;
        NtI_Swiz_Data_Ptr = nullptr;
    }
    // env->model is still read here to compare it with the globals, so this has to precede
    // eds_env_free.
    eds_env_forget(env, env->model, NtI_Env_State_Ptr, NtI_Model_Ptr, NtI_Select_State_Ptr);
    // These texts hang off env, so they are freed while env can still be read, just before the
    // structure itself.
    for (char *text : env->link_tool.texts) Kel_Free_Memory(text);
    eds_env_free(env);
}

extern "C" void nt_model_clear_no_update(void) {
    KEL_FN("nt_model_clear_no_update");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    char name[128];
    // The whole array is copied out and later back, so this buffer and the model's name field must
    // keep the same size. The name and lock are saved because the model is emptied and initialised
    // again below.
    memcpy(name, m->name, sizeof name);
    int lock = m->locked;
    transient_states_free();
    // Releases the contents but leaves the structure usable: the same m is initialised again on
    // the next line, so NtI_Model_Ptr and env->model stay valid.
    nt_model_free(m);
    if (nt_model_init(m) != 1 || nt_model_top_subnet_add(m) != 1)
        Kel_Error_Print(2, KelS_Program_Name, "Insufficient memory to create object.", nullptr,
                        nullptr);
    // The fresh model has only its top subnet, so any earlier current subnet id would refer to
    // nothing; installing 0 makes the top one current.
    nt_subnet_install(0);
    const KelT_Textlist *kw = Kel_Pref_Textlist("NtE_Network_Keywords");
    // Keywords come from the user's preferences, as a cleared model has none of its own.
    if (kw) Kel_Textlist_Transfer(m->keywords, kw);
    if (NtI_Env_State_Ptr) NtI_Env_State_Ptr->rapid.inited = 0;
    memcpy(m->name, name, sizeof name);
    filename_show();
    // The lock is put back because the model still goes by the same file name. The flags are
    // cleared because its contents no longer match that file.
    m->locked = lock;
    m->saved = 0;
    m->backed_up = 0;
}

extern "C" void nt_model_clear_name_retain(void) {
    KEL_FN("nt_model_clear_name_retain");
    // The open areas belong to objects about to be freed, so they are closed before the model is
    // cleared.
    Hux_Close_All_Areas(0);
    nt_model_clear_no_update();
    filename_show();
    Hux_Reset();
}

static void nt_model_clear_confirmed(void) {
    KEL_FN("nt_model_clear_confirmed");
    // Same order as in nt_model_clear_name_retain: areas first, then the model, then the repaint.
    // This is the procedure that runs once the user has agreed to the clearing.
    Hux_Close_All_Areas(0);
    nt_model_clear_no_update();
    Hux_Reset();
    Hux_Restore_Button();
}

EDS_CLEAR_ENTRY(kNetEditor, nt_model_clear, nt_model_clear_confirmed)

extern "C" void nt_selected_climb(int *changed) {
    KEL_FN("nt_selected_climb");
    if (changed) *changed = 0;
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *s = nt_current_subnet(m);
    const int before = m ? m->current_subnet : -1;
    // Moves up while the current subnet is itself selected, so that the canvas does not stay
    // inside a subnet that a cut takes away. If 7 lies in 3, 3 lies in the top subnet 0, and both
    // 7 and 3 are selected, the current subnet goes from 7 to 3 to 0 and *changed becomes 1. Only
    // the id is changed here; the caller has to repaint.
    while (s && s->selected && s->parent_id >= 0) {
        m->current_subnet = s->parent_id;
        s = s->parent;
    }
    /* Only a climb counts: a selected top subnet stays current. */
    if (changed) *changed = m && m->current_subnet != before ? 1 : 0;
}

extern "C" void nt_selected_objects_draw(void) {
    KEL_FN("nt_selected_objects_draw");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!sub) return;
    NtT_Subnet_Data *d = sub->subnet_data;
    HuxT_Bbox box;
    Hux_Tool_Box(&box);
    // Sensitive areas lying over the canvas are hidden while drawing goes on and shown again at
    // the end. An exit added between the two calls would leave them hidden.
    Hux_Sensarea_Overlap_Hide(&box);
    bool outside = false;
    for (int i = 0; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        // Areas are closed for selected sites in all subnets, but only those in the current subnet
        // are drawn, hence the separate test below.
        if (s->selected) obj_hux_sensareas_close(s->attr_obj);
        if (!s->selected || s->parent_id != sub->id) continue;
        double x = 0, y = 0;
        obj_attr_get(nullptr, s->attr_obj, "x position", &x);
        obj_attr_get(nullptr, s->attr_obj, "y position", &y);
        // The product of the two distances is zero or negative exactly when the coordinate lies
        // between the bounds, whichever bound is larger. With bounds 10 and 0, x = 5 gives -25 and
        // is inside; x = 12 gives 24 and is outside. A site on the edge counts as inside.
        if ((x - d->min_x) * (x - d->max_x) <= 0 && (y - d->min_y) * (y - d->max_y) <= 0)
            nt_site_draw(m, d, s, &NtI_Org, 1);
        else outside = true;
    }
    // Reported once after the loop, however many sites were out of bounds.
    if (outside) Hux_Msg(1, "Some network objects are outside subnet bounds.", nullptr, nullptr);
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->selected) obj_hux_sensareas_close(l->attr_obj);
        if (l->selected && l->parent_id == sub->id) nt_link_draw(m, d, l, &NtI_Org, 0);
    }
    for (int i = 0; i < m->annot_list->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(m->annot_list->items[i]);
        if (a->id == sub->id && a->selection_state == -2) Annot_Obj_Draw(a);
    }
    Hux_Sensarea_Overlap_Show(&box);
}

/* ========================================================================
** Model file commands
*/

EDS_FILE_COVERS(nt, nt_model_save, nt_model_write, nt_model_read)
EDS_PRINT_COVER(nt)

static void print_draw(void) { nt_redraw(); }

extern "C" void nt_print_gfx(void) {
    KEL_FN("nt_print_gfx");
    if (!NtI_Model_Ptr) return;
    // The drawing is done by nt_redraw through print_draw; during hardcopy it takes the page's
    // rectangle instead of the canvas's.
    eds_graphic_print("ntgfx", "Network Model Graphic: %s", NtI_Model_Ptr->name, print_draw);
}

extern "C" void nt_bim_code_gen(void) {
    KEL_FN("nt_bim_code_gen");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    Bim_Init(2, 0, 0);
    Bim_Props_Sharing_Set(1);
    // Equal-property sharing is a library-wide setting, so its value is kept here and restored as
    // soon as the conversion is over.
    int kept = Bim_Equal_Props_Sharing_Get();
    Bim_Equal_Props_Sharing_Set(1);
    auto *db = static_cast<BimT_Model *>(bim_nt_model_to_db(m));
    Bim_Equal_Props_Sharing_Set(kept);
    Bim_Props_Sharing_Set(0);
    char line[256];
    snprintf(line, sizeof line, "    '%s.bim.c'", m->name);
    Hux_Msg(2, "producing BIM source code in file:", line, nullptr);
    /* Beside the model's own files, in the model directory they are written to. */
    Bim_Model_Code_Gen_In(db, m->name, Kel_Tfile_Dir_Get(0));
    // The generator's outcome is read from the library's status variable, so no other library call
    // may come between the two. The database is destroyed on both paths.
    if (BimS_Oper_Status == 1) Hux_Msg(3, "producing BIM source code in file:", line, "done");
    else Hux_Msg(2, "unable to produce source in file:", line, nullptr);
    Bim_Model_Destroy(db);
    Hux_Restore_Button();
}

extern "C" int nt_model_new(void) {
    KEL_FN("nt_model_new");
    if (ZorE_Use_Network_Editor_Warning) nt_warning_open();
    return 1;
}

static void read_confirm_update_proc(const char *name) { nt_model_read_confirm_update(name); }
// Adapts nt_model_write_confirm, which has a second parameter and a result, to the one-argument
// procedure the skeleton expects.
static void write_confirm_proc(const char *name) { nt_model_write_confirm(name, nullptr); }

extern "C" int nt_model_open(const char *name) {
    KEL_FN("nt_model_open");
    // The skeleton runs the updating read for the given name, so opening this way repaints, unlike
    // nt_model_open_no_update.
    return eds_model_open(kNetEditor, read_confirm_update_proc, name);
}

extern "C" int nt_model_open_no_update(const char *name) {
    KEL_FN("nt_model_open_no_update");
    nt_model_read_confirm_no_update(name);
    return 0;
}

extern "C" void nt_model_save(void) {
    KEL_FN("nt_model_save");
    eds_save(kNetEditor, nt_model_write, write_confirm_proc);
}

extern "C" void nt_model_write(void) {
    KEL_FN("nt_model_write");
    if (!NtI_Model_Ptr) return;
    eds_write_prompt(kNetEditor, write_confirm_proc);
    Hux_Restore_Button();
}

extern "C" int nt_model_write_confirm(const char *name, void *) {
    KEL_FN("nt_model_write_confirm");
    if (!NtI_Model_Ptr || !name) return 1;
    // A copy is taken because the message below uses the name after the write, when the caller's
    // buffer may have changed.
    std::string chosen = name;
    if (eds_write_confirm(kNetEditor, chosen.c_str(), nt_model_write_and_update_cache) != 1) {
        /* The write procedure never ran, or it failed: the user is told
        ** rather than left with a model that silently stayed unsaved. */
        Hux_Msg(2, "Warning: ", ("Unable to save network model (" + chosen + ")").c_str(), nullptr);
    }
    // The result is 1 on every path, so a caller cannot learn from it whether the file was
    // written; the user is told by message instead.
    return 1;
}

extern "C" int nt_model_write_and_update_cache(void *model) {
    KEL_FN("nt_model_write_and_update_cache");
    return eds_write_and_update(kNetEditor, model);
}

extern "C" int nt_model_write_file_bkup(void *model) {
    KEL_FN("nt_model_write_file_bkup");
    // Goes straight to the file writer and not through model_write_file, so the canvas's scroll
    // bars are not recorded for a backup.
    return nt_model_write_file(static_cast<NtT_Model *>(model));
}

extern "C" void nt_model_read_confirm_update(const char *name) {
    KEL_FN("nt_model_read_confirm_update");
    // Dialogs and areas that refer to the old model's objects are closed before the read below
    // frees those objects.
    nt_rapid_dboxes_destroy();
    Hux_Close_All_Areas(2);
    Hux_Reset_Scroll_Bars();
    nt_model_read_confirm_no_update(name);
    if (!NtI_Model_Ptr) return;
    // The read has already installed this subnet, but the steps here also put the result on
    // screen: subnet and title, then file name, then the repaint.
    nt_subnet_install(NtI_Model_Ptr->current_subnet);
    filename_show();
    Hux_Reset();
    if (ZorE_Use_Network_Editor_Warning) nt_warning_open();
    // Set again at the very end, since anything run during the repaint that calls nt_model_unsave
    // would mark a freshly read model as changed.
    flags_set(1, 1);
}

extern "C" void nt_model_read_confirm_no_update(const char *name) {
    KEL_FN("nt_model_read_confirm_no_update");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !name) return;
    // The lock is released under the old name, so this must happen before the read replaces
    // m->name.
    Kel_Tfile_Unlock(kNetKind, m->name, &m->locked);
    nt_rapid_dboxes_destroy();
    transient_states_free();
    nt_model_free(m);
    if (nt_model_read_file(m, name, 1) == 1) {
        if (m->locked == 0) Hux_Tfile_Status_Report("Network", name);
        // The order matters: the stored blocks become client states before the load callbacks run,
        // so that a callback can fetch its state, and the subnet is installed by then as well.
        nt_model_read_post_ops(m, name);
        nt_model_blocks_to_state_convert(m);
        nt_subnet_install(m->current_subnet);
        nt_model_load_callbacks_run(m);
    } else {
        Hux_Tfile_Status_Report("Network", name);
        // After a failed read the model is already emptied, so it is given a top subnet to leave
        // the editor with something to show and work in.
        nt_model_top_subnet_add(m);
        nt_subnet_install(0);
    }
    // Done after the callbacks, because a client that stores state from one goes through
    // nt_model_unsave and would clear the flags.
    flags_set(1, 1);
}

extern "C" void nt_model_read_import(const char *name) {
    KEL_FN("nt_model_read_import");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !name) return;
    char kept[128];
    // An import takes only the contents of the other file. The model keeps its own name, which is
    // why it is saved here and written back on both paths, and why the old file is not unlocked.
    memcpy(kept, m->name, sizeof kept);
    nt_rapid_dboxes_destroy();
    Hux_Close_All_Areas(2);
    transient_states_free();
    nt_model_free(m);
    Hux_Reset_Scroll_Bars();
    if (nt_model_read_file(m, name, 0) == 1) {
        nt_model_read_post_ops(m, name);
        // Has to follow the read and the post operations, which work with the imported file's
        // name.
        memcpy(m->name, kept, sizeof kept);
        nt_model_blocks_to_state_convert(m);
        nt_subnet_install(m->current_subnet);
        nt_model_load_callbacks_run(m);
    } else {
        Hux_Tfile_Status_Report("Network", name);
        nt_model_top_subnet_add(m);
        nt_subnet_install(0);
        memcpy(m->name, kept, sizeof kept);
    }
    filename_show();
    Hux_Reset();
    // Unlike an ordinary read, this leaves the model unsaved: its contents now differ from the
    // file that bears its name.
    flags_set(0, 0);
}

EDS_DISK_STORE_ENTRY(nt, NtT_Env_State, kNetEditor)

extern "C" void nt_model_read(void) {
    KEL_FN("nt_model_read");
    eds_read_prompt(kNetEditor, read_confirm_update_proc);
}

/* ========================================================================
** Naming and redraw
**
** The tests of the current subnet's names go through the object base's
** name index, which gives the answers a scan of the subnet would.
*/
extern "C" int nt_redraw(void) {
    KEL_FN("nt_redraw");
    HuxT_Rect rect;
    // When printing, only the page rectangle is needed; the window's title and file name are
    // refreshed for the screen alone.
    if (Hux_Is_Hc()) {
        Hux_Hc_Obtain_Page_Rect(&rect);
    } else {
        HuxT_Point corner;
        Hux_Sector_Corner(&corner);
        rect.x = corner.x;
        rect.y = corner.y;
        rect.width = static_cast<short>(Hux_Tool_Width());
        rect.height = static_cast<short>(Hux_Tool_Height());
        if (NtI_Model_Ptr) nt_tool_set_subnet_title_text(NtI_Model_Ptr);
        filename_show();
    }
    HuxT_Bbox box;
    rect_to_bbox(&rect, &box);
    // With draw_state other than 1 the title and file name above are still updated, but the model
    // is not drawn. The result is 1 either way.
    if (NtI_Env_State_Ptr && NtI_Env_State_Ptr->draw_state == 1 && NtI_Model_Ptr)
        nt_model_draw(NtI_Model_Ptr, &NtI_Org, &box, 1, 1);
    return 1;
}

// which is a bit set: 1 looks among sites, 2 among links and 3 among both. The search covers the
// current subnet only, so the same name may exist in another one; without a model or name the
// answer is 0.
static int name_exists(const char *name, int which) {
    NtT_Model *m = NtI_Model_Ptr;
    return m && name ? nt_objbase_name_exists(m, m->current_subnet, which, name) : 0;
}

extern "C" int nt_object_name_exists(const char *name) {
    KEL_FN("nt_object_name_exists");
    return name_exists(name, 3);
}
extern "C" int nt_site_name_exists(const char *name) {
    KEL_FN("nt_site_name_exists");
    return name_exists(name, 1);
}
extern "C" int nt_link_name_exists(const char *name) {
    KEL_FN("nt_link_name_exists");
    return name_exists(name, 2);
}

extern "C" const char *nt_site_template(int kind) {
    KEL_FN("nt_site_template");
    // Indexed by the same numbers as site_type_text. Each text is used as a printf format with one
    // int and is also split at "%d" by new_name_index, so it must hold exactly one "%d".
    static const char *t[] = {"node_%d",   "mobile_node_%d",   "sat_node_%d",
                              "subnet_%d", "mobile_subnet_%d", "sat_subnet_%d"};
    return kind >= 0 && kind < 6 ? t[kind] : nullptr;
}

extern "C" const char *nt_link_template(int kind) {
    KEL_FN("nt_link_template");
    // In the order of the link types. The name makers in this file use only the bus entry, as
    // other links are named after their ends.
    static const char *t[] = {"simplex_%d", "duplex_%d", "bus_%d", "tap_%d"};
    return kind >= 0 && kind < 4 ? t[kind] : nullptr;
}

static std::string end_name(NtT_Site *s) {
    char t[OBJC_TEXT_SIZE];
    nt_object_name_get(s ? s->attr_obj : nullptr, t);
    return t;
}

extern "C" char *nt_link_complex_base_name(NtT_Link *link, NtT_Model *) {
    KEL_FN("nt_link_complex_base_name");
    if (!link) return nullptr;
    std::string base;
    // Builds names such as "A -> B" for simplex, "A <-> B" for duplex and "bus_1 - A" for a tap. A
    // missing end or an unknown type gives null.
    switch (link->type) {
    case NtC_Link_Simplex: {
        auto *e = nt_link_simplex_end(link);
        if (!e) return nullptr;
        base = end_name(e->src_site) + " -> " + end_name(e->dest_site);
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = nt_link_duplex_end(link);
        if (!e) return nullptr;
        base = end_name(e->a_site) + " <-> " + end_name(e->b_site);
        break;
    }
    // The one case that returns a template with "%d" and not a finished name, which is why
    // nt_link_new_name deals with buses before it calls this.
    case NtC_Link_Bus: base = "bus_%d"; break;
    case NtC_Link_Tap: {
        auto *e = nt_link_tap_end(link);
        if (!e) return nullptr;
        char bus[OBJC_TEXT_SIZE];
        nt_object_name_get(e->bus ? e->bus->attr_obj : nullptr, bus);
        base = std::string(bus) + " - " + end_name(e->site);
        break;
    }
    default: return nullptr;
    }
    // The caller owns the text and frees it with Kel_Free_Memory, as nt_link_new_name does.
    return text_copy(base.c_str());
}

extern "C" int nt_link_name_complex_generated(NtT_Link *link, NtT_Model *) {
    KEL_FN("nt_link_name_complex_generated");
    if (!link) return 0;
    if (link->type == NtC_Link_Bus) return 1;
    // Positions follow the link types; the null stands for the bus, answered above. None of the
    // separators occurs inside another: " -> " with its leading blank is not part of " <-> ".
    static const char *sep[] = {" -> ", " <-> ", nullptr, " - "};
    if (link->type < 0 || link->type > 3 || !sep[link->type]) return 0;
    char name[OBJC_TEXT_SIZE];
    nt_object_name_get(link->attr_obj, name);
    // Looks for the separator anywhere in the name, so a name typed by hand as "x -> y" on a
    // simplex link also counts as generated.
    return strstr(name, sep[link->type]) ? 1 : 0;
}

/* The first free index for the template among the objects of the subnet
** sub of the model (options as for nt_object_new_name_index). */
static int new_name_index(NtT_Model *m, int sub, const char *tmpl, int kind, int options) {
    if (!m || !tmpl) return 0;
    // Bit 1 says that the kind is a site kind, bit 2 that tmpl is a finished base name and not a
    // template with "%d".
    bool site = options & 1, base_form = options & 2;
    int count = nt_objbase_kind_count(m, sub, site ? 1 : 0, kind);
    int highest = -1;
    if (base_form) {
        /* Links named "<base> n"; a link named the base alone counts as 1,
        ** so that a taken base is never given again (beside "<base> 0"
        ** the highest number alone would give it). */
        std::string prefix = std::string(tmpl) + " ";
        highest = nt_name_index_max(m, sub, 2, prefix.c_str(), "");
        if (highest < 1 && nt_objbase_name_exists(m, sub, 2, tmpl)) highest = 1;
        // With nothing taken this gives 0, and with only the base taken it gives 2. If "A -> B 4"
        // exists the result is 5. nt_link_new_name adds a number only from 2 upward.
        return highest + 1;
    }
    const char *d = strstr(tmpl, "%d");
    if (d) {
        // Splits the template around "%d": "node_%d" gives the prefix "node_" and an empty ending.
        // Sites and links are searched together here, since the index must be free among both.
        std::string prefix(tmpl, static_cast<size_t>(d - tmpl));
        highest = nt_name_index_max(m, sub, 3, prefix.c_str(), d + 2);
    }
    // The result lies above the highest number in use, so the name is free, and is never below the
    // count of the kind. With 3 objects and highest 1 it is 3; with 3 objects and highest 6 it is
    // 7.
    return count > highest ? count : highest + 1;
}

extern "C" int nt_object_new_name_index_in(NtT_Model *model, int parent_id, const char *tmpl,
                                           int kind, int options) {
    KEL_FN("nt_object_new_name_index_in");
    return new_name_index(model, parent_id, tmpl, kind, options);
}

extern "C" int nt_object_new_name_index(const char *tmpl, int kind, int options) {
    KEL_FN("nt_object_new_name_index");
    NtT_Model *m = NtI_Model_Ptr;
    return new_name_index(m, m ? m->current_subnet : -1, tmpl, kind, options);
}

extern "C" void nt_site_new_name(int kind, char *buffer) {
    KEL_FN("nt_site_new_name");
    const char *t = nt_site_template(kind);
    if (!t) {
        buffer[0] = '\0';
        return;
    }
    // The template itself is the format. buffer must have room for OBJC_TEXT_SIZE characters; an
    // unknown kind leaves it empty.
    snprintf(buffer, OBJC_TEXT_SIZE, t, nt_object_new_name_index(t, kind, 1));
}

extern "C" void nt_link_new_name(NtT_Model *model, NtT_Link *link, char *buffer) {
    KEL_FN("nt_link_new_name");
    buffer[0] = '\0';
    if (!link) return;
    /* Names are unique within the link's own subnet, which need not be the
    ** current one (a rename regenerates the names of links elsewhere). */
    if (!model) model = NtI_Model_Ptr;
    if (link->type == NtC_Link_Bus) {
        const char *t = nt_link_template(NtC_Link_Bus);
        // The index is searched in the link's parent subnet, so nt_object_new_name_index, which is
        // bound to the current one, would not do.
        snprintf(buffer, OBJC_TEXT_SIZE, t,
                 new_name_index(model, link->parent_id, t, NtC_Link_Bus, 0));
        return;
    }
    char *base = nt_link_complex_base_name(link, model);
    if (!base) return;
    int index = new_name_index(model, link->parent_id, base, link->type, 2);
    // Indexes 0 and 1 both mean that the bare base is free, so numbering starts with "A -> B 2".
    // The base goes in as an argument and not as the format, because it contains site names that
    // may hold a percent sign.
    if (index >= 2) snprintf(buffer, OBJC_TEXT_SIZE, "%s %d", base, index);
    else snprintf(buffer, OBJC_TEXT_SIZE, "%s", base);
    Kel_Free_Memory(base);
}

/* ========================================================================
** Client state slots
*/
extern "C" int Nt_Client_State_Store(NtT_Model *model, const KelT_Pstate_Id *id, void *state) {
    KEL_FN("Nt_Client_State_Store");
    // The slot is checked first because it indexes a fixed array. On -1 the state has not been
    // taken over and remains the caller's.
    if (!model || !id || id->slot < 0 || id->slot >= KELC_PSTATE_MAX_IDS) return -1;
    if (model->client_states && model->client_states[id->slot]) {
        void *old = model->client_states[id->slot];
        // The slot is emptied before the old state is destroyed, so a destroy procedure that looks
        // at the model does not find the dying state there.
        model->client_states[id->slot] = nullptr;
        if (id->destroy) id->destroy(id, old);
    }
    if (!model->client_states) {
        model->client_states = Kel_Pstate_Pointers_Array_Alloc();
        if (!model->client_states) return -1;
    }
    model->client_states[id->slot] = state;
    // Marks the current model as changed, not necessarily the one passed in.
    nt_model_unsave();
    return 1;
}

extern "C" void *Nt_Client_State_Fetch(NtT_Model *model, const KelT_Pstate_Id *id) {
    KEL_FN("Nt_Client_State_Fetch");
    void *state = nullptr;
    if (model && id && id->slot >= 0 && id->slot < KELC_PSTATE_MAX_IDS && model->client_states) {
        state = model->client_states[id->slot];
        // Fetching takes the state out: the slot is emptied and the caller becomes the owner. Use
        // Nt_Client_State_Access to look at a state and leave it in place.
        model->client_states[id->slot] = nullptr;
    }
    nt_model_unsave();
    return state;
}

extern "C" void *Nt_Client_State_Access(NtT_Model *model, const KelT_Pstate_Id *id) {
    KEL_FN("Nt_Client_State_Access");
    // Fetch and store both mark the current model unsaved, though looking at a state changes
    // nothing, so the two flags are kept here and put back at the end.
    int saved = NtI_Model_Ptr ? NtI_Model_Ptr->saved : 0;
    int backed_up = NtI_Model_Ptr ? NtI_Model_Ptr->backed_up : 0;
    void *state = Nt_Client_State_Fetch(model, id);
    /* An empty slot stays empty: storing null would allocate the array. */
    if (state) Nt_Client_State_Store(model, id, state);
    if (NtI_Model_Ptr) {
        NtI_Model_Ptr->saved = saved;
        NtI_Model_Ptr->backed_up = backed_up;
    }
    return state;
}

/* The client states kept with each site's and link's attribute object. */
static void object_blocks_convert(KelT_Ll_Desc *list, bool sites) {
    for (int i = 0; list && i < list->count; i++) {
        ObjT_Object *obj = sites ? static_cast<NtT_Site *>(list->items[i])->attr_obj
                                 : static_cast<NtT_Link *>(list->items[i])->attr_obj;
        if (!obj) continue;
        if (Obj_Object_Blocks_To_Client_State_Convert(obj) == -1)
            Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                            "The client states stored with an object are dropped.", nullptr);
        // The blocks go even when the conversion failed, so they are not converted a second time.
        Obj_Object_State_Blocks_Destroy(obj);
    }
}

extern "C" void nt_model_blocks_to_state_convert(NtT_Model *model) {
    KEL_FN("nt_model_blocks_to_state_convert");
    if (!model) return;
    if (model->state_blocks) {
        // An existing array is reused, so states already in slots without a stored block survive
        // the conversion.
        void **states =
            model->client_states ? model->client_states : Kel_Pstate_Pointers_Array_Alloc();
        int n = Kel_Pstate_ID_Count();
        if (!states) {
            /* Nowhere to put them: the blocks are dropped with a note. */
            Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                            "The client states stored with the model are dropped.", nullptr);
        }
        for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++) {
            auto *block = static_cast<KelT_Pstate_Block *>(model->state_blocks[i]);
            if (!block) continue;
            // A block's position is also the number of its registered id. With n = 3, a block at
            // position 5 has no id, so it is destroyed unconverted.
            const KelT_Pstate_Id *id = i < n ? Kel_Pstate_ID_Nth(i) : nullptr;
            if (states && id) states[i] = Kel_Pstate_Block_To_State(id, block);
            Kel_Pstate_Block_Destroy(block);
        }
        Kel_Free_Memory(model->state_blocks);
        // Clearing the pointer makes a second call skip this part. If the array could not be
        // allocated, client_states simply stays null.
        model->state_blocks = nullptr;
        model->client_states = states;
    }
    object_blocks_convert(model->site_list, true);
    object_blocks_convert(model->link_list, false);
}

/* ========================================================================
** Subnet navigation and scrolling
*/
extern "C" void nt_model_scroll(NtT_Model *nt_model_ptr, double origin_x, double origin_y) {
    KEL_FN("nt_model_scroll");
    NtT_Site *sub = nt_current_subnet(nt_model_ptr);
    NtT_Map_View *v = sub ? nt_subnet_map_view(sub->subnet_data) : nullptr;
    if (!v) return;
    NtT_Subnet_Data *d = sub->subnet_data;
    // The anchor is set first, with the requested origin kept within bounds; the bars are then
    // centred to match it.
    nt_map_view_anchor_bounded(v, d->x_dir, d->y_dir, origin_x, origin_y);
    double old_x = 0, old_y = 0;
    Hux_Get_Scroll_Bars(&old_x, &old_y);
    Hux_Set_Scroll_Bars(0.5, 0.5);
    // Areas are shifted by as much as the bars move. A bar at 0.25 that returns to 0.5 gives 0.25
    // * 10000, or 2500 units.
    Hux_Relocate_All_Areas(static_cast<int>((0.5 - old_x) * 10000),
                           static_cast<int>((0.5 - old_y) * 10000), 0);
}

extern "C" void nt_scroll(double origin_x, double origin_y) {
    KEL_FN("nt_scroll");
    nt_model_scroll(NtI_Model_Ptr, origin_x, origin_y);
}

extern "C" void Nt_Model_Subnet_Install(NtT_Model *nt_model_ptr, int subnet_id) {
    KEL_FN("Nt_Model_Subnet_Install");
    if (!nt_model_ptr) return;
    // An id of -1 keeps the current subnet and only installs its view again.
    if (subnet_id != -1) nt_model_ptr->current_subnet = subnet_id;
    NtT_Site *sub = nt_current_subnet(nt_model_ptr);
    NtT_Map_View *v = sub ? nt_subnet_map_view(sub->subnet_data) : nullptr;
    if (v) {
        NtT_Subnet_Data *d = sub->subnet_data;
        // Turns the recorded bar position into an origin in subnet coordinates: canvas units
        // divided by signed resolution. With minimum 0, bar 0.5, direction 1 and resolution 100,
        // the origin is 5000 / 100 = 50. Direction and resolution must not be zero.
        double ox = v->minx_x + v->sbar_x * 10000 / (d->x_dir * v->resolution);
        double oy = v->minx_y + v->sbar_y * 10000 / (d->y_dir * v->resolution);
        nt_model_scroll(nt_model_ptr, ox, oy);
    }
    nt_tool_set_subnet_title_text(nt_model_ptr);
}

extern "C" void nt_subnet_install(int subnet_id) {
    KEL_FN("nt_subnet_install");
    Nt_Model_Subnet_Install(NtI_Model_Ptr, subnet_id);
}

static void dboxes_apply(HuxT_Dbox_Apply_Proc proc) {
    // The dialogs are those of the current subnet. The site that the hide and show functions
    // receive is ignored, so what they affect depends on when they are called.
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (sub && sub->subnet_data)
        Hux_Dbox_Client_Type_Proc_Apply(sub->subnet_data->dbox_client_type, proc);
}

extern "C" void nt_obj_attr_dboxes_hide(NtT_Site *) {
    KEL_FN("nt_obj_attr_dboxes_hide");
    dboxes_apply(Hux_Dbox_Depend_Hide);
}

extern "C" void nt_obj_attr_dboxes_show(NtT_Site *) {
    KEL_FN("nt_obj_attr_dboxes_show");
    dboxes_apply(Hux_Dbox_Depend_Show);
}

extern "C" void nt_subnet_previous(void) {
    KEL_FN("nt_subnet_previous");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    // The top subnet is recognised by a negative parent id; a missing current subnet gets the same
    // message.
    if (!sub || sub->parent_id < 0) {
        Hux_Msg(1, "Already in top subnetwork", nullptr, nullptr);
    } else {
        NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
        // Recorded before the install below centres the bars, so that a later return to this
        // subnet can start from the same place.
        if (v) Hux_Get_Scroll_Bars(&v->sbar_x, &v->sbar_y);
        // Must precede the install, while the subnet being left is still current. The show call
        // after it then acts on the parent's dialogs, although sub is passed to both.
        nt_obj_attr_dboxes_hide(sub);
        nt_subnet_install(sub->parent_id);
        Hux_Reset();
        nt_obj_attr_dboxes_show(sub);
    }
    Hux_Restore_Button();
}

extern "C" void nt_tool_set_subnet_title_text(NtT_Model *nt_model_ptr) {
    KEL_FN("nt_tool_set_subnet_title_text");
    NtT_Site *sub = nt_current_subnet(nt_model_ptr);
    if (!sub) return;
    char name[1024];
    // The title carries the full path of the subnet in the tree and not just its own name, so it
    // has to be set again whenever the current subnet changes.
    nt_tree_full_name_get(nt_model_ptr, sub->attr_obj, sub->parent_id, name);
    std::string title = std::string("Subnet: ") + name;
    if (title.size() > 1023) title.resize(1023); /* the header holds 1024 characters */
    Hux_Tool_Header_Right_Set(title.c_str());
}

extern "C" void nt_locate_by_name(void) {
    KEL_FN("nt_locate_by_name");
    nt_locate_init();
    Hux_Restore_Button();
}
