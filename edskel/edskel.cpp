/*
** The editor skeleton: environments, flags, covers, model files, quitting,
** storing, locks, clipboard stamps, press state, other editors' windows
** and annotation moves shared by the model editors (see edskel.h for what each operation guarantees).
*/
#include "edskel.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "zor.h"

// The name a model carries until it gets a file name. eds_save compares against it to decide
// whether to ask for a name, and eds_disk_store replaces it with a generated one.
static const char *const kUnnamed = "unnamed";

/* The fields of the current model; all null when there is none. */
static EdsT_Model_Fields current_fields(const EdsT_Editor &ed, void **model_out = nullptr) {
    // The pointers returned lead into the model itself, so a write through them changes the model.
    // Callers detect a missing model by a null model_out, name or saved pointer and return before
    // using the rest.
    void *m = ed.current_model();
    if (model_out) *model_out = m;
    if (!m) return EdsT_Model_Fields{};
    return ed.fields(m);
}

// Cuts the name to name_size - 1 characters and writes an empty name for null. The source must not
// overlap f.name, as snprintf does not allow that; callers whose text may come from the model copy
// it into a string first.
static void name_copy(const EdsT_Model_Fields &f, const char *name) {
    snprintf(f.name, f.name_size, "%s", name ? name : "");
}

static void filename_show(const EdsT_Model_Fields &f) {
    if (f.name) Hux_Set_Tool_Filename(f.name);
}

/* A model written whole: saved and backed up, as the editor keeps them. */
static void saved_mark(const EdsT_Editor &ed, void *model, const EdsT_Model_Fields &f) {
    // An editor with its own hook takes over both flags; the direct writes below are for editors
    // without one.
    if (ed.mark_saved) {
        ed.mark_saved(model);
        return;
    }
    *f.saved = 1;
    *f.backed_up = 1;
}

/* ========================================================================
** Environments and flags
*/
void *eds_env_alloc(const EdsT_Editor &ed, size_t env_size, size_t model_size) {
    // The model's address is kept in the first bytes of the environment, so a block smaller than a
    // pointer cannot serve as one.
    if (env_size < sizeof(void *)) return nullptr;
    void *env = Kel_Alloc_Memory(env_size);
    if (!env) return nullptr;
    void *model = Kel_Alloc_Memory(model_size);
    if (!model) {
        Kel_Free_Memory(env);
        return nullptr;
    }
    memcpy(env, &model, sizeof model); /* the model is the first word */
    // The editor's fields function is called here on a model that has been allocated but not yet
    // initialised, so it must do no more than locate the fields.
    name_copy(ed.fields(model), kUnnamed);
    return env;
}

// Takes a model that already exists. When null comes back, nothing has been stored and the model
// is still the caller's to free.
void *eds_env_wrap(size_t env_size, void *model) {
    if (env_size < sizeof(void *)) return nullptr;
    void *env = Kel_Alloc_Memory(env_size);
    if (!env) return nullptr;
    memcpy(env, &model, sizeof model);
    return env;
}

// Frees the environment alone and leaves its model, which suits a model whose life is managed
// elsewhere; eds_env_free frees both.
void eds_env_release(void *env) { Kel_Free_Memory(env); }

void *eds_env_model(void *env) {
    void *model = nullptr;
    if (env) memcpy(&model, env, sizeof model);
    return model;
}

// The first word is read as the model's address, and that must happen before the environment is
// freed. An environment that is itself the model has no such word and does not belong here.
void eds_env_free(void *env) {
    if (!env) return;
    Kel_Free_Memory(eds_env_model(env));
    Kel_Free_Memory(env);
}

// The environment is published before the annotation calls. Editors without annotations leave
// annot_handlers null, and annot_palette is then not called, so it may be null as well.
void eds_env_install(const EdsT_Env_Ops &ops, void *env) {
    if (!env) return;
    ops.publish(env);
    if (!ops.annot_handlers) return;
    AnnotT_Obj_Handlers handlers = *ops.annot_handlers; /* the registry takes a copy */
    Annot_Obj_Handlers_Reg(&handlers);
    Annot_Palette_Activate(ops.annot_palette(env));
}

int eds_env_init(const EdsT_Env_Ops &ops, void *env, int show) {
    if (!env) return 1; /* the host always installs first */
    const EdsT_Editor &ed = *ops.editor;
    // Some editors use the model itself as the environment; reading a first word from it would
    // then give a wrong address.
    void *m = ops.env_is_model ? env : eds_env_model(env);
    if (ops.registry) Obj_AD_Dbox_Registry_Init(ops.registry(env));
    if (ops.empty) ops.empty(m); /* annotations of an earlier model included */
    if (ops.init(m) != 1)
        Kel_Error_Print(2, ops.init_failure_source ? ops.init_failure_source : KelS_Program_Name,
                        "Insufficient memory to create object.", nullptr, nullptr);
    Hux_Tool_Active_Tfile_Type_Set(ed.kind);
    EdsT_Model_Fields f = ed.fields(m);
    *f.locked = 0;
    if (!ops.keep_name) name_copy(f, kUnnamed);
    // fill runs after the name is set and before the saved flags are, so the content it puts in
    // does not count as an unsaved change. It receives the environment, not the model.
    if (ops.fill) ops.fill(env);
    *f.saved = 1;
    *f.backed_up = 1;
    // Any value of show other than 1 sets up the model without touching the selection colour or
    // the file name on display.
    if (show != 1) return 1;
    if (ops.sel_color) HuxS_Sel_Color = ops.sel_color();
    filename_show(f);
    return 1;
}

// The flag counts as saved only when it is exactly 1. A missing model is reported as unsaved, so
// callers for whom that matters test for the model first.
int eds_unsaved(const EdsT_Editor &ed, void *model) {
    if (!model) return 1;
    return *ed.fields(model).saved == 1 ? 0 : 1;
}

// Clearing backed_up along with saved makes the next eds_backup write again. Only editors that
// keep a self-description flag have that pointer set.
void eds_model_unsave(const EdsT_Editor &ed) {
    EdsT_Model_Fields f = current_fields(ed);
    if (!f.saved) return;
    *f.saved = 0;
    *f.backed_up = 0;
    if (f.selfdesc_db_current) *f.selfdesc_db_current = 0;
}

/* ========================================================================
** Covers
*/
void eds_cover(int (*offer)(void), void (*act)(void)) {
    if (offer && offer() != 0) return; /* the focused dialog took it */
    if (act) act();
}

void eds_graphic_print(const char *gfx_name, const char *title_format, const char *model_name,
                       HuxT_Proc draw, int flags) {
    // title_format is used as a printf format and must take exactly one string, the model name. A
    // title longer than 511 characters is cut.
    char title[512];
    snprintf(title, sizeof title, title_format, model_name ? model_name : "");
    Hux_Hc_Divert_Gfx(gfx_name, title, draw, flags);
    Hux_Restore_Button();
}

/* ========================================================================
** Files
*/
void eds_read_prompt(const EdsT_Editor &ed, HuxT_Name_Proc confirm) {
    Hux_Tfile_Read_Protect(ed.kind, confirm, eds_unsaved(ed, ed.current_model()));
}

// Passes on a name that is already known, where eds_read_prompt has none to give. The result 0
// means that the request was handed over, not that a model was read.
int eds_model_open(const EdsT_Editor &ed, HuxT_Name_Proc confirm, const char *name) {
    Hux_Tfile_Read_Confirm(confirm, eds_unsaved(ed, ed.current_model()), name);
    return 0;
}

void eds_read_confirm(const EdsT_Editor &ed, const EdsT_Read_Ops &ops, const char *name) {
    void *m = nullptr;
    EdsT_Model_Fields f = current_fields(ed, &m);
    if (!m || !name) return;
    std::string chosen = name; /* name may be the model's own name field */
    // The lock belongs to the old file, so it is released while f.name still holds the old name;
    // freeing and reading replace the model's contents.
    Kel_Tfile_Unlock(ed.kind, f.name, f.locked);
    Hux_Close_All_Areas(0);
    ops.free(m);
    Hux_Reset_Scroll_Bars();
    bool good = ops.read(m, chosen.c_str()) == 1;
    // The fields are looked up again because freeing and reading may have changed where they lie.
    f = ed.fields(m);
    if (good) {
        // After a good read the status is reported only if the file did not end up locked; a
        // failed read reports it regardless of the lock. own_reports silences both for editors
        // that do this themselves.
        if (*f.locked == 0 && !ops.own_reports)
            Hux_Tfile_Status_Report(ed.status_word, chosen.c_str());
        if (ops.post_ops) ops.post_ops(m);
    } else {
        if (!ops.own_reports) Hux_Tfile_Status_Report(ed.status_word, chosen.c_str());
        if (ops.failed) ops.failed(m);
        eds_model_unname(ed, m); /* after the editor's own rebuild */
    }
    filename_show(f);
    Hux_Reset();
    // With failed_keeps_flags, a failed read leaves the flags as the editor's failed step set
    // them. Otherwise the model, now unnamed, counts as saved and backed up, and leaving it raises
    // no question about lost changes.
    if (!good && ops.failed_keeps_flags) return;
    *f.saved = 1;
    *f.backed_up = 1;
    if (f.selfdesc_db_current) *f.selfdesc_db_current = 1;
}

// Only resets the name and the flag; it does not release a lock on disk. eds_read_confirm has
// released the old file's lock before it comes here.
void eds_model_unname(const EdsT_Editor &ed, void *model) {
    if (!model) return;
    EdsT_Model_Fields f = ed.fields(model);
    name_copy(f, kUnnamed);
    *f.locked = 0;
}

void eds_write_prompt(const EdsT_Editor &ed, HuxT_Name_Proc confirm) {
    EdsT_Model_Fields f = current_fields(ed);
    if (!f.name) return;
    Hux_Tfile_Write_Protect(ed.kind, f.name, confirm, f.new_file ? *f.new_file : 0, 0);
}

// Returns -1 without a model or a name, otherwise the result of the protected write. name is
// copied first because it may point into the model, whose name field can change during the write.
// The name is shown again whatever the result, so the display follows the model.
int eds_write_confirm(const EdsT_Editor &ed, const char *name,
                      KelT_Tfile_Write_Proc write_and_update) {
    void *m = nullptr;
    EdsT_Model_Fields f = current_fields(ed, &m);
    if (!m || !name) return -1;
    std::string chosen = name;
    int rc = Kel_Tfile_Write_Protect(ed.kind, chosen.c_str(), f.name, m, write_and_update, f.locked,
                                     eds_unsaved(ed, m));
    filename_show(f);
    Hux_Restore_Button();
    return rc;
}

int eds_write_and_update(const EdsT_Editor &ed, void *model) {
    if (!model) return -1;
    EdsT_Model_Fields f = ed.fields(model);
    // Must be tested before the write, which would create the file and hide that it is new.
    // Clearing the flag makes the step after the write mark the database as out of date.
    if (f.selfdesc_db_current && Kel_Tfile_Exists(ed.kind, f.name) != 1) *f.selfdesc_db_current = 0;
    int rc = ed.write_file(model);
    if (rc != 1) return rc; /* no flag changes and the depot is not touched */
    if (ed.depot && *ed.depot) mdep_replace(*ed.depot, f.name);
    saved_mark(ed, model, f);
    if (f.new_file) *f.new_file = 0;
    // The flag is 0 here if the file is new or the model was changed through eds_model_unsave.
    // Writing an existing file while the flag is still 1 leaves the database alone. Setting it to
    // 1 afterwards keeps the next unchanged write from reporting again.
    if (f.selfdesc_db_current && *f.selfdesc_db_current == 0) {
        Selfdesc_Database_Up_To_Date_Set(0);
        *f.selfdesc_db_current = 1;
    }
    return rc;
}

// A model still named "unnamed" goes to the prompt; any other is written under its own name.
// confirm gets a temporary copy, which lasts until the call returns, so it may overwrite the
// model's name field meanwhile.
void eds_save(const EdsT_Editor &ed, void (*write_prompt)(void), HuxT_Name_Proc confirm) {
    EdsT_Model_Fields f = current_fields(ed);
    if (!f.name) return;
    if (Kel_Filename_Equal(f.name, kUnnamed)) write_prompt();
    else confirm(std::string(f.name).c_str());
}

// Only unsaved changes lead to a question. A saved model is cleared at once through the same
// confirm procedure that the question would call.
void eds_clear(const EdsT_Editor &ed, HuxT_Proc confirm) {
    void *m = nullptr;
    EdsT_Model_Fields f = current_fields(ed, &m);
    if (!m) return;
    if (*f.saved == 1) confirm();
    else
        Hux_Confirm_Basic_Open(ed.clear_question ? ed.clear_question : "lose model changes?",
                               confirm, nullptr);
}

void eds_clear_confirm(const EdsT_Editor &ed, const EdsT_Clear_Ops &ops) {
    void *m = nullptr;
    EdsT_Model_Fields f = current_fields(ed, &m);
    if (!m) return;
    Hux_Close_All_Areas(0);
    // The name and lock are copied out before the model is freed, since the cleared model still
    // stands for the same file.
    std::string name = f.name; /* both survive the clear */
    int locked = *f.locked;
    ops.free(m);
    Hux_Reset();
    Hux_Restore_Button();
    if (ops.rebuild) ops.rebuild(m);
    f = ed.fields(m);
    // Written back after rebuild, so a name the editor sets while rebuilding does not replace the
    // file's name. The flags then mark the model as unsaved, because its content no longer matches
    // that file.
    name_copy(f, name.c_str());
    filename_show(f);
    *f.locked = locked;
    *f.saved = 0;
    *f.backed_up = 0;
    if (f.selfdesc_db_current) *f.selfdesc_db_current = 0;
}

/* ========================================================================
** Quitting and storing
*/
int eds_quit_check(const EdsT_Editor &ed) {
    // Gives 1 only when there is a model, it is saved, and the tool answers -1 to the question
    // whether quitting needs a confirmation. Without a model the null saved pointer gives 0.
    EdsT_Model_Fields f = current_fields(ed);
    return f.saved && *f.saved == 1 && Hux_Tool_Needs_Quit_Confirm() == -1 ? 1 : 0;
}

// Leaves directly through quit_core if nothing would be lost; otherwise the confirmation gets both
// quit_core and the write procedure, so it can save first. Without a model it does nothing.
void eds_quit(const EdsT_Editor &ed, void (*quit_core)(void),
              KelT_Tfile_Write_Proc write_and_update) {
    void *m = nullptr;
    EdsT_Model_Fields f = current_fields(ed, &m);
    if (!m) return;
    if (eds_quit_check(ed)) {
        quit_core();
        return;
    }
    zor_quit_confirm(ed.kind, f.name, 0, m, eds_unsaved(ed, m), f.locked,
                     f.new_file ? *f.new_file : 0, quit_core, write_and_update);
}

// The unlock needs the name held in the model, so it comes before the environment is closed.
// Unlike eds_quit, this closes the environment even when there is no model.
void eds_quit_core(const EdsT_Editor &ed) {
    EdsT_Model_Fields f = current_fields(ed);
    if (f.name) Kel_Tfile_Unlock(ed.kind, f.name, f.locked);
    Zor_Close_Environment();
}

// backed_up keeps repeated calls from writing an unchanged model again; eds_model_unsave clears it
// on the next change. The saved flag is not touched, as a backup does not replace saving.
void eds_backup(const EdsT_Editor &ed, void *model) {
    if (!model) return;
    EdsT_Model_Fields f = ed.fields(model);
    if (*f.backed_up == 1) return;
    Kel_Tfile_Memory_Backup(ed.kind, f.name, model, ed.write_file, f.locked);
    *f.backed_up = 1;
}

int eds_disk_store(const EdsT_Editor &ed, void *model, const char *override_name) {
    if (!model) return -1;
    EdsT_Model_Fields f = ed.fields(model);
    // An override name asks for a copy under another name, so it is written even when the model is
    // saved.
    if (*f.saved == 1 && !override_name) return 1;
    std::string kept = f.name;
    if (override_name) name_copy(f, override_name);
    // An unnamed model is stored under a name with the process number, such as save_unamed_4711
    // for process 4711, so two running processes do not write to the same file. Without an
    // override the model keeps this name.
    if (ed.unnamed_equal(f.name, kUnnamed)) {
        snprintf(f.name, f.name_size, "save_unamed_%d", Kel_Process_Id());
        Hux_Set_Tool_Filename(f.name);
    }
    if (ed.write_file(model) != 1) {
        char line[512];
        // store_failure is a printf format that must take one string, the name that could not be
        // written. The model's own name is put back only after this, since f.name still holds the
        // attempted one.
        snprintf(line, sizeof line, ed.store_failure, f.name);
        Hux_Msg(2, "Warning: ", line, nullptr);
        if (override_name) name_copy(f, kept.c_str());
        return -1;
    }
    if (override_name) {
        name_copy(f, kept.c_str()); /* the depot and saved stay as they were */
    } else {
        if (ed.depot && *ed.depot) mdep_replace(*ed.depot, f.name);
        // Without a hook only saved is set here, unlike in saved_mark, so backed_up keeps its
        // value.
        if (ed.mark_saved) ed.mark_saved(model);
        else *f.saved = 1;
    }
    return 1;
}

void eds_lock_unlock(const EdsT_Editor &ed) {
    EdsT_Model_Fields f = current_fields(ed);
    if (f.name) Hux_Tfile_Lock_Unlock(f.name, ed.kind, f.locked);
}

// Works on the model passed in, which need not be the current one. The lock flag goes by address,
// so the call can update it.
void eds_unlock(const EdsT_Editor &ed, void *model) {
    if (!model) return;
    EdsT_Model_Fields f = ed.fields(model);
    Kel_Tfile_Unlock(ed.kind, f.name, f.locked);
}

void eds_comments(const EdsT_Editor &ed) {
    EdsT_Model_Fields f = current_fields(ed);
    if (f.name) Hux_Tfile_Comments_Open(ed.kind, f.name, f.locked);
}

/* ========================================================================
** Clipboard stamps, press and area selection
*/
void eds_suffix_prompt(const char *proposal, const char *where, HuxT_Proc done, HuxT_Proc cancel) {
    // Without a proposal this is a plain question with an empty answer. With one, the proposal is
    // filled in and a message gives the reason. With where null its lines read "Some objects in
    // the clipboard and objects in the current model have identical names."
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    intptr_t at = Hux_Point_Pack(corner.x, corner.y);
    if (!proposal) {
        Hux_Prompt_Open("naming suffix>", at, "", done, cancel, Kel_Vnop, 1);
        return;
    }
    Hux_Prompt_Open("naming suffix >", at, proposal, done, cancel, Kel_Vnop, 1);
    std::string line = std::string("in the current ") + (where ? where : "model") +
                       " have identical names.";
    Hux_Msg(3, "Some objects in the clipboard and objects", line.c_str(),
            "The pasted objects require a naming suffix.");
}

void eds_clip_stamp(double *stamp, double shared_time) {
    if (stamp) *stamp = shared_time;
}

int eds_clip_is_last(double stamp, double shared_time) { return shared_time > stamp ? 0 : 1; }

static bool modified(int modifiers) {
    return (modifiers & (EDSC_MOD_TOGGLE | EDSC_MOD_EXTEND)) != 0;
}

// An unselected object is selected, even with the toggle modifier. A selected one is deselected by
// toggle, which also forbids moving it, and is kept otherwise. first_click is set to 1 for a press
// without modifiers and left as it was with one, so resetting it is up to the caller.
int eds_press_object(int modifiers, int cur_selected, int *allow_movement, int *selection_changed,
                     int *first_click) {
    int action = EdsC_Press_Keep;
    *allow_movement = 1;
    *selection_changed = 0;
    if (!cur_selected) {
        action = EdsC_Press_Select;
        *selection_changed = 1;
    } else if (modifiers & EDSC_MOD_TOGGLE) {
        action = EdsC_Press_Deselect;
        *allow_movement = 0;
        *selection_changed = 1;
    }
    if (!modified(modifiers)) *first_click = 1;
    return action;
}

// Pressing an object that is already selected, without modifiers, leaves the others selected, so a
// group can be dragged by any of its members. A newly selected object, or kind -1 for no object,
// clears the others.
int eds_press_deselects_others(int modifiers, int kind, int selection_changed) {
    if (modified(modifiers)) return 0;
    return kind == -1 || selection_changed != 0 ? 1 : 0;
}

void eds_press(const EdsT_Press_Ops &ops, HuxT_Point pt) {
    const int help = Hux_Help_Mode_Get();
    int allow = 0;
    EdsT_Press_Hit hit{-1, nullptr, 0};
    // The second pass runs only if the first finds nothing, and annotations are asked only after
    // both miss, so the editor's own objects come first.
    bool found = ops.hit(0, &pt, &hit) || ops.hit(1, &pt, &hit);
    AnnotT_Obj *a = found ? nullptr : ops.annotation(&pt);
    if (a) hit = EdsT_Press_Hit{ops.annotation_kind, a, Annot_Get_Selection(a) == AnnotC_Selected};
    if (found || a) {
        // In help mode a press on an object shows its help and changes nothing. On empty ground it
        // does nothing, as the area branch below is skipped too.
        if (help) {
            ops.help(hit);
            return;
        }
        int handle = -1;
        // A press on a handle resizes only an annotation that was already selected. On an
        // unselected one it counts as an ordinary press and goes through record and step.
        if (a && Annot_Obj_Mark_Find(a, &pt, &handle) && hit.selected) {
            Annot_Obj_Resize(a, &handle); /* no move: nothing is recorded */
        } else {
            // The hit is recorded before step runs, and step is told whether the object was
            // selected before the press. It decides through allow whether a drag may follow.
            ops.record(hit);
            ops.step(hit.selected, &allow);
        }
    } else if (!help) {
        *ops.first_click = 1;
        Hux_Evnet_Dbl_Canceled_Handler_Set(ops.double_click_canceled);
        // first_click is set even if no area can be started here, so a double click on empty
        // ground can still be recognised.
        if (Hux_Alloc_State())
            Hux_Define_Area(ops.area_done, ops.area_prompt, pt,
                            HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get());
    }
    // allow starts at 0 and only step can raise it, so resizing and presses on empty ground do not
    // install the grabber.
    if (allow == 1 && ops.may_move) {
        HuxT_Bbox box;
        Hux_Grabber_Box_Compute(&pt, &box);
        Hux_Grabber_Box_Install(&box, ops.motion, ops.drag, ops.grabber_data, ops.release,
                                ops.grabber_data);
    }
}

// Toggle and extend may both be set; replace holds only when neither is.
EdsT_Area_Mode eds_area_mode(int modifiers) {
    bool toggle = (modifiers & EDSC_MOD_TOGGLE) != 0, extend = (modifiers & EDSC_MOD_EXTEND) != 0;
    return EdsT_Area_Mode{toggle, extend, !toggle && !extend};
}

// Both sides must be under 9: an 8 by 8 area is a click, a 9 by 2 area is not. The corners are
// expected in order, since a negative width also passes the test. A missing area is no click.
int eds_area_is_click(const HuxT_Bbox *area) {
    return area && area->x2 - area->x1 < 9 && area->y2 - area->y1 < 9 ? 1 : 0;
}

// Only sorts into the two lists; the selection itself is changed by whoever uses them. An
// unselected object inside goes to on in any mode. A selected one inside goes to off with toggle
// and is left alone otherwise. A selected one outside goes to off only in replace mode.
void eds_area_sort(void *obj, bool inside, bool selected, const EdsT_Area_Mode &mode,
                   KelT_Ll_Desc *on, KelT_Ll_Desc *off) {
    if (inside) {
        if (!selected) Kel_Ll_Append_Tail(on, obj);
        else if (mode.toggle) Kel_Ll_Append_Tail(off, obj);
    } else if (selected && mode.replace) {
        Kel_Ll_Append_Tail(off, obj);
    }
}

/* ========================================================================
** Other editors' windows, annotation moves
*/
int eds_env_show(const char *type_name, const char *model_name) {
    // An environment that already shows this model is brought up again and no second one is
    // opened. Both ways reduce the result to 1 or -1.
    if (ZorT_Env *env = Hux_Env_Type_And_Mdl_Find(type_name, model_name))
        return Zor_Install_Environment(env) == 1 ? 1 : -1;
    return Hux_Env_Type_Open(type_name, model_name) == 1 ? 1 : -1;
}

void eds_annot_shift(AnnotT_Obj *a, int dx, int dy) {
    if (!a) return;
    if (a->type == AnnotC_Shape || a->type == AnnotC_Text) {
        HuxT_Bbox box;
        HuxT_Rect rect;
        Annot_Bbox_Coord_Loc_To_Hux(a, &box);
        bbox_to_rect(&box, &rect);
        // The sum is formed as an int and cut back to short, so the shifted position has to stay
        // within the range of a short.
        rect.x = static_cast<short>(rect.x + dx);
        rect.y = static_cast<short>(rect.y + dy);
        rect_to_bbox(&rect, &box);
        // rect already holds the shifted place, so it is replaced only when the test does not
        // accept the box.
        if (Annot_Obj_Place_Test(box) != 1) Annot_Obj_Bounds_Set(&box, &rect);
        Annot_Rect_Coord_Hux_To_Loc(&rect, a);
    } else if (a->type == AnnotC_Line) {
        HuxT_Path path = {};
        Annot_Line_Path_Build(a, &path);
        Hux_Shift_Longpath(&path, dx, dy);
        HuxT_Bbox box;
        Hux_Defpath_Bbox(&path, &box);
        if (Annot_Obj_Place_Test(box) != 1) {
            HuxT_Rect rect;
            Annot_Obj_Bounds_Set(&box, &rect);
            // The correction is applied to the whole path, so the line keeps its shape. If the
            // shifted box starts at x -5 and the permitted place is x 0, every point moves by 5.
            Hux_Shift_Longpath(&path, rect.x - box.x1, rect.y - box.y1);
        }
        Annot_Obj_Line_Insert(&path, a);
        // The points were allocated when the path was built, so they are freed once the line has
        // been inserted.
        Hux_Path_Points_Dealloc(&path);
    }
}
