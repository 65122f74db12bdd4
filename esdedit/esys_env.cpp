/*
** The external system editor's environment: the library globals,
** allocating, installing, initialising and closing an environment, marking
** the model changed, the redraw entry and the attribute helpers the
** editor's sources share.
*/
#include <stdio.h>
#include <string.h>

#include "cavo.h"
#include "esys_int.h"
#include "zor.h"

// These globals describe the window being worked on. env_publish points the first three at an
// environment, its model and its selection, and copies the model's display options. The drawing,
// the handlers and the menu commands then read the globals instead of taking an environment, so
// one has to be installed before they can do anything useful.
EsdT_Env_State *EsdI_Env_State_Ptr = nullptr;
EsdT_Model *EsdI_Model_Ptr = nullptr;
EsdT_Select_State *EsdI_Select_State_Ptr = nullptr;
// env_publish leaves the clipboard alone, so its contents outlast a change of window.
EsdT_Clipboard EsdI_Clipboard = {nullptr, 0};
char EsdI_Clipboard_Suffix[256] = "";
// The 24 by 24 size is only a starting value; esys_grid_publish replaces it with a square of one
// grid unit.
HuxT_Rect EsdI_Port_Rect = {0, 0, 24, 24};
HuxT_Point EsdI_Org = {0, 0};
// The attribute handlers draw with this origin, whereas esys_redraw and esys_init_env use
// EsdI_Org.
HuxT_Point EsdI_Hndl_Org = {0, 0};
int EsdI_Current_Color = 63;

/* ========================================================================
** The editor as the skeleton sees it
*/
static EdsT_Model_Fields model_fields(void *model) {
    // The skeleton gets the addresses of the model's own flags, so what it sets there is set in
    // the model. sizeof gives the room for the name only as long as name is an array inside the
    // model.
    auto *m = static_cast<EsdT_Model *>(model);
    return EdsT_Model_Fields{m->name,    sizeof m->name, &m->saved, &m->backed_up,
                             &m->locked, nullptr,        nullptr};
}

// Read at the time of the call, as the current model changes with the window.
static void *current_model() { return EsdI_Model_Ptr; }

static int write_file(void *model) {
    return esd_model_write_file(static_cast<EsdT_Model *>(model));
}

/* The disk store's failure line keeps the product's own spelling. */
extern "C" const EdsT_Editor EsdI_Editor = {ESDC_MODEL_FILE_KIND,
                                            "External System",
                                            nullptr,
                                            model_fields,
                                            current_model,
                                            write_file,
                                            "Unabel to save model (%s)",
                                            Kel_Filename_Equal,
                                            nullptr};

/* ========================================================================
** Shared helpers
*/
extern "C" void esys_port_name_get(EsdT_Port *port, char *text) {
    esd_attr_text(port ? port->attr_obj : nullptr, "name", text);
}

// Replaces the model's attribute object with a new one built from the model type's definitions,
// then takes the colour from it. On failure attr_obj is null and the colour keeps its old value,
// so users of attr_obj must be ready for null.
extern "C" void esys_model_attr_create(EsdT_Model *m) {
    if (!m) return;
    obj_object_destroy(m->attr_obj);
    // Cleared at once, so that a failure further down cannot leave a pointer to the destroyed
    // object.
    m->attr_obj = nullptr;
    AttrT_Def *defs = obj_attr_def_array_get(ESDC_MODEL_OBJ_TYPE);
    int count = obj_attr_def_unhint_count_get(ESDC_MODEL_OBJ_TYPE);
    if (!defs || count <= 0 || obj_object_create(m, defs, count, &m->attr_obj) != 1) {
        m->attr_obj = nullptr;
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        return;
    }
    m->color = esd_attr_int(m->attr_obj, "color");
}

// Works from EsdI_Display_Options, which must therefore be set first. A grid unit of 20 gives a
// port rectangle of 20 by 20, and this is set even when there is no current tool environment.
extern "C" void esys_grid_publish(void) {
    int g = EsdI_Display_Options.grid_unit;
    if (ZorT_Env *tool = Zor_Current_Env_Ptr()) tool->grid_unit = g;
    EsdI_Port_Rect = HuxT_Rect{0, 0, (short)g, (short)g};
}

// Puts the chip five grid units in on both axes, so a unit of 24 gives (120, 120). The unit comes
// from the global options and not from the model handed in, so the caller publishes that model's
// options first.
extern "C" void esys_chip_place_default(EsdT_Model *m) {
    int g = EsdI_Display_Options.grid_unit;
    m->chip_x = (short)(5 * g);
    m->chip_y = (short)(5 * g);
    esys_chip_dimension_calc(m);
    esys_grid_publish();
}

/* ========================================================================
** Environment and lifecycle
*/
extern "C" EsdT_Env_State *esys_alloc_env(void) {
    KEL_FN("esys_alloc_env");
    auto *env = static_cast<EsdT_Env_State *>(
        eds_env_alloc(EsdI_Editor, sizeof(EsdT_Env_State), sizeof(EsdT_Model)));
    if (!env) return nullptr;
    EsdT_Model *m = env->model;
    esd_display_options_default(&m->display_options);
    // The result is not checked: an environment whose attribute object could not be made is still
    // returned, with attr_obj null.
    esys_model_attr_create(m);
    return env;
}

static void env_publish(void *e) {
    auto *env = static_cast<EsdT_Env_State *>(e);
    EsdI_Env_State_Ptr = env;
    EsdI_Model_Ptr = env->model;
    EsdI_Select_State_Ptr = &env->select_state;
    // This is a copy, so a later change to the global does not reach the model by itself. It has
    // to come before esys_grid_publish, which reads the grid unit from it.
    EsdI_Display_Options = env->model->display_options;
    esys_grid_publish();
}

/* Whatever an earlier model left goes; its display options stay. */
static void model_empty(void *model) {
    auto *m = static_cast<EsdT_Model *>(model);
    // Held in a local across esd_model_free and put back afterwards, so the emptied model keeps
    // its grid and display settings.
    EsdT_Display_Options options = m->display_options;
    esd_model_free(m);
    m->display_options = options;
}

/* What an empty external system holds beyond its name and flags. */
static void env_fill(void *e) {
    auto *env = static_cast<EsdT_Env_State *>(e);
    EsdT_Model *m = env->model;
    esys_model_attr_create(m);
    // Published before the chip is placed, because esys_chip_place_default takes its grid unit
    // from the global; otherwise the chip would be laid out on the previous window's grid.
    EsdI_Display_Options = m->display_options;
    esys_chip_place_default(m);
    env->intf_dbox = nullptr;
    env->options_dbox = nullptr;
    /* The pointer over a chip edge shows the cursor of its resize. */
    Hux_Work_Mouse(esys_mouse_proc);
}

// Installing and initialising both go through this one table. The entries are matched by position,
// so a new one must follow the order of EdsT_Env_Ops; the colour is fetched through a function to
// give its value at the time of the call.
static const EdsT_Env_Ops kEnvOps = {
    &EsdI_Editor,
    env_publish,
    nullptr,
    nullptr,
    [](void *e) { return &static_cast<EsdT_Env_State *>(e)->attr_dbox_registry; },
    model_empty,
    [](void *m) { return esd_model_init(static_cast<EsdT_Model *>(m)); },
    env_fill,
    [] { return EsdI_Current_Color; }};

extern "C" void esys_install_env(EsdT_Env_State *env) {
    KEL_FN("esys_install_env");
    eds_env_install(kEnvOps, env);
}

extern "C" int esys_init_env(void) {
    KEL_FN("esys_init_env");
    EsdT_Env_State *env = EsdI_Env_State_Ptr;
    if (!env) return 1; /* the host always installs first */
    eds_env_init(kEnvOps, env);
    // Drawn last, once the skeleton has been through the environment and its model.
    esys_model_draw(env->model, &EsdI_Org);
    return 1;
}

extern "C" void esys_close(EsdT_Env_State *env) {
    KEL_FN("esys_close");
    if (!env) return;
    /* Its dialogs hold the model: they go first. */
    if (env->intf_dbox) Hux_Dbox_Destroy(env->intf_dbox);
    if (env->options_dbox) Hux_Dbox_Destroy(env->options_dbox);
    // The attribute dialogs work on objects that esd_model_free takes away, so they are closed
    // before it.
    Obj_AD_Dbox_Registry_Close(&env->attr_dbox_registry);
    esd_model_free(env->model);
    // Has to run before eds_env_free: it still reads env->model, and the globals may point into
    // this environment.
    eds_env_forget(env, env->model, EsdI_Env_State_Ptr, EsdI_Model_Ptr, EsdI_Select_State_Ptr);
    eds_env_free(env);
}

extern "C" void esys_model_unsave(void) {
    KEL_FN("esys_model_unsave");
    eds_model_unsave(EsdI_Editor);
}

extern "C" int esys_redraw(void) {
    KEL_FN("esys_redraw");
    if (!EsdI_Model_Ptr) return 1;
    esys_model_draw(EsdI_Model_Ptr, &EsdI_Org);
    Hux_Set_Tool_Filename(EsdI_Model_Ptr->name);
    return 1;
}

extern "C" void esys_verify_elements_register(void) { KEL_FN("esys_verify_elements_register"); }
