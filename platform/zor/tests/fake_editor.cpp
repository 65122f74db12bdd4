/*
** A tiny editor library for the tests of the editor manager and its script
** runner.  Prefix fk: it has the entry points of a real editor, one menu
** command that shows a message, one that draws a box, and counters that
** the tests read.
*/
#include "fake_editor.h"
#include "hux.h"
#include "kel.h"
#include "zor.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

extern "C" {

/* The fake environment: its first word is the model, as in every editor. */
typedef struct FkT_Env {
    void *model;
    char name[128];
    int saved;
    int lock;
} FkT_Env;

/* Counters and the installed environment, read by the tests. */
FkT_Env *FkI_Env_Ptr = nullptr;
int FkI_Install_Count = 0;
int FkI_Close_Count = 0;
int FkI_Init_Count = 0;
int FkI_Write_Count = 0;
int FkI_Write_Result = 1; /* what the write procedure answers */
char FkI_Last_Opened[128] = "";

void *fk_alloc_env(void) {
    KEL_FN("fk_alloc_env");
    FkT_Env *env = static_cast<FkT_Env *>(Kel_Alloc_Memory(sizeof(FkT_Env)));
    if (!env) return nullptr;
    env->model = env->name;
    std::snprintf(env->name, sizeof env->name, "unnamed");
    env->saved = 1;
    return env;
}

/* A left press on the canvas shows where it was and its modifiers. */
static void fk_left_press(void) {
    char text[64];
    std::snprintf(text, sizeof text, "press %d,%d state 0x%x", Hux_Point.x, Hux_Point.y,
                  static_cast<unsigned>(QelS_Event.state));
    Hux_Msg(1, text, nullptr, nullptr);
}

void fk_install_env(void *env) {
    KEL_FN("fk_install_env");
    FkI_Env_Ptr = static_cast<FkT_Env *>(env);
    FkI_Install_Count++;
    Hux_Window_Proc_Set(Hux_Window_Current(), HUXC_WIN_LEFT_PRESS, fk_left_press);
}

int fk_init_env(void) {
    KEL_FN("fk_init_env");
    FkI_Init_Count++;
    Hux_Set_Tool_Filename(FkI_Env_Ptr->name);
    return 1;
}

/* The model "self_close" makes the editor give up and close its window. */
int fk_model_open(const char *name) {
    KEL_FN("fk_model_open");
    if (std::strcmp(name, "self_close") == 0) {
        Zor_Close_Environment();
        return 0;
    }
    std::snprintf(FkI_Env_Ptr->name, sizeof FkI_Env_Ptr->name, "%s", name);
    std::snprintf(FkI_Last_Opened, sizeof FkI_Last_Opened, "%s", name);
    Hux_Set_Tool_Filename(name);
    return 0;
}

void fk_close(void *env) {
    KEL_FN("fk_close");
    if (FkI_Env_Ptr == env) FkI_Env_Ptr = nullptr;
    FkI_Close_Count++;
    Kel_Free_Memory(env);
}

static void fk_quit_core(void) { Zor_Close_Environment(); }

static int fk_write(void *model) {
    FkI_Write_Count++;
    if (FkI_Write_Result == 1) FkI_Env_Ptr->saved = 1;
    (void)model;
    return FkI_Write_Result;
}

void fk_quit(void) {
    KEL_FN("fk_quit");
    FkT_Env *env = FkI_Env_Ptr;
    zor_quit_confirm(99, env->name, 0, env->model, env->saved ? 0 : 1, &env->lock, 0, fk_quit_core,
                     fk_write);
}

/* Shows the name its elements would be registered under. */
void fk_verify_elements_register(const char *name) {
    KEL_FN("fk_verify_elements_register");
    char text[160];
    std::snprintf(text, sizeof text, "verify elements of %s", name ? name : "(null)");
    Hux_Msg(1, text, nullptr, nullptr);
}

int fk_quit_check(void) {
    KEL_FN("fk_quit_check");
    return FkI_Env_Ptr && FkI_Env_Ptr->saved ? 1 : 0;
}

/* Menu commands. */
void fk_cover_hello(void) {
    KEL_FN("fk_cover_hello");
    Hux_Msg(2, "hello from", FkI_Env_Ptr ? FkI_Env_Ptr->name : "nowhere", "not shown");
}

void fk_cover_change(void) {
    KEL_FN("fk_cover_change");
    if (FkI_Env_Ptr) FkI_Env_Ptr->saved = 0;
}

void fk_cover_box(void) {
    KEL_FN("fk_cover_box");
    HuxT_Bbox box = {10, 20, 50, 40};
    HuxT_Point org = {0, 0};
    Huxrel_Draw_Box(&box, 2, &org);
}

/* "Fake Settings": a name field, a check box and an OK button that shows
** what was entered and closes the dialog. */
static int fk_settings_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    const char *name =
        static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "f_name")));
    bool snap = Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "c_snap")) != nullptr;
    Hux_Msg(2, name, snap ? "snap on" : "snap off", nullptr);
    Hux_Dbox_Destroy(dbox);
    return 1;
}

void fk_cover_settings(void) {
    KEL_FN("fk_cover_settings");
    HuxT_Bbox rect = {0, 0, 300, 120};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Fake Settings", &rect, 0, nullptr);
    if (!dbox) return;
    HuxT_Bbox f = {10, 10, 290, 30}, c = {10, 40, 290, 60}, b = {200, 80, 290, 110};
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Field_Create("f_name", &f, 0, "node_0"));
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Checkbox_Create("c_snap", &c, 0, "Snap", 0));
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("b_ok", &b, 0, "OK", fk_settings_ok));
    Hux_Dbox_Show(dbox);
}

/* "Fake Range": two fields whose focus-change procedure tells which field
** was left, what it holds and which control has the focus now. */
static int fk_range_left(HuxT_Control *ctl) {
    char line[256];
    HuxT_Control *now = Hux_Ctl_Focus_Get();
    std::snprintf(line, sizeof line, "left %s holding %s; focus on %s", Hux_Ctl_Name_Get(ctl),
                  static_cast<const char *>(Hux_Ctl_Data_Get(ctl)),
                  now ? Hux_Ctl_Name_Get(now) : "none");
    Hux_Msg(1, line, nullptr, nullptr);
    return 1;
}

void fk_cover_range(void) {
    KEL_FN("fk_cover_range");
    HuxT_Bbox rect = {0, 0, 300, 100};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Fake Range", &rect, 0, nullptr);
    if (!dbox) return;
    HuxT_Bbox f = {10, 10, 140, 30}, t = {150, 10, 290, 30}, b = {200, 60, 290, 90};
    for (HuxT_Control *c : {Hux_Ctl_Edit_Field_Create("f_from", &f, 0, "0"),
                            Hux_Ctl_Edit_Field_Create("f_to", &t, 0, "10")}) {
        Hux_Ctl_Action_Set(c, 8, fk_range_left);
        Hux_Dbox_Ctl_Add(dbox, c);
    }
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("b_ok", &b, 0, "OK", nullptr));
    Hux_Dbox_Show(dbox);
}

/* A prompt whose answer is shown in a message box. */
static void fk_rename_done(void) { Hux_Msg(1, Hux_String, nullptr, nullptr); }
static void fk_rename_abort(void) { Hux_Msg(1, "rename canceled", nullptr, nullptr); }

/* The prompt proposes the model's name, as a rename would. */
void fk_cover_rename(void) {
    KEL_FN("fk_cover_rename");
    Hux_Prompt_Open("New name", 0, FkI_Env_Ptr ? FkI_Env_Ptr->name : nullptr, fk_rename_done,
                    fk_rename_abort, nullptr, 1);
}

/* A prompt that proposes nothing. */
void fk_cover_ask(void) {
    KEL_FN("fk_cover_ask");
    Hux_Prompt_Open("Division", 0, nullptr, fk_rename_done, fk_rename_abort, nullptr, 1);
}

/* A prompt that refuses a name holding '/' (it then asks again), as the
** editors' name prompts do, and shows the name it took. */
static int fk_name_ok(const char *text, void *) {
    if (std::strchr(text, '/')) {
        Hux_Msg(1, "a name must not hold '/'", nullptr, nullptr);
        return 0;
    }
    Hux_Msg(1, (std::string("named ") + text).c_str(), nullptr, nullptr);
    return 1;
}
static void fk_name_abort(void *) { Hux_Msg(1, "naming canceled", nullptr, nullptr); }

void fk_cover_name(void) {
    KEL_FN("fk_cover_name");
    Hux_Prompt_Dbox_Open("Name", nullptr, "", fk_name_ok, fk_name_abort, 0, nullptr, 0);
}

/* Exported, and declared in no header: `call` must not run it. */
void fk_undeclared(void) {
    KEL_FN("fk_undeclared");
    Hux_Msg(1, "an undeclared function ran", nullptr, nullptr);
}

/* A refusal as the editors make it: the bell, then the message. */
void fk_cover_refuse(void) {
    KEL_FN("fk_cover_refuse");
    Kel_Ring(1);
    Hux_Msg(1, "Operation canceled.", nullptr, nullptr);
}

/* The bell of a check that found nothing wrong. */
void fk_cover_all_fine(void) {
    KEL_FN("fk_cover_all_fine");
    Kel_Ring(0);
}

/* A path of any length; its end shows the number of points. */
static HuxT_Path fk_path;

static void fk_path_done(HuxT_Path *path) {
    char text[64];
    std::snprintf(text, sizeof text, "path of %d points", path->points ? path->points->count : 0);
    Hux_Msg(1, text, nullptr, nullptr);
    Hux_Path_Points_Dealloc(path);
}

static void fk_path_abort(void) { Hux_Msg(1, "path aborted", nullptr, nullptr); }

void fk_cover_path(void) {
    KEL_FN("fk_cover_path");
    fk_path = HuxT_Path{};
    Hux_Defpath(fk_path_done, 0, 1.0, &fk_path, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0,
                nullptr, fk_path_abort);
}

/* Canvas entries that the tests bind through the kind's table. */
void fk_canvas_double_click(void) {
    KEL_FN("fk_canvas_double_click");
    char text[160];
    std::snprintf(text, sizeof text, "double click %d,%d in %s", Hux_Point.x, Hux_Point.y,
                  FkI_Env_Ptr ? FkI_Env_Ptr->name : "nowhere");
    Hux_Msg(1, text, nullptr, nullptr);
}

void fk_canvas_middle_click(void *state) {
    KEL_FN("fk_canvas_middle_click");
    Hux_Msg(1,
            state && state == FkI_Env_Ptr ? "middle click with its environment"
                                          : "middle click without it",
            nullptr, nullptr);
}

int fk_canvas_redraw(void) {
    KEL_FN("fk_canvas_redraw");
    HuxT_Bbox box = {1, 2, 3, 4};
    HuxT_Point org = {0, 0};
    Huxrel_Draw_Box(&box, 1, &org);
    return 1;
}

void fk_cover_reset(void) {
    KEL_FN("fk_cover_reset");
    Hux_Reset();
}

void fk_cover_fault(void) {
    KEL_FN("fk_cover_fault");
    Kel_Error_Print(2, "fk", "fk_cover_fault:", "something went wrong", nullptr);
}

/* A fatal print of another package, and a note that names none. */
void fk_cover_faults(void) {
    KEL_FN("fk_cover_faults");
    Kel_Error_Print(3, "fk_store", "fk_cover_faults:", "disk full", "model not written");
    Kel_Error_Print(1, nullptr, "note only", nullptr, nullptr);
}

} /* extern "C" */
