/*
** The editor skeleton: what the model editors do alike around a model of
** their own kind, written once.  An editor describes itself in one
** EdsT_Editor (its typed-file kind, its model's flag and name fields, its
** file writer and depot) and its exported entry points are thin calls of
** the operations below:
**   - environment records whose first word is the model (alloc and free);
**   - the model's change flags (unsave, saved and backed up);
**   - covers: a command offered first to the dialog that has the focus;
**   - reading a model file into the window, writing it under its own or a
**     new name (the OS layer's protected write, which refuses a file that
**     another editor holds locked), save, clear with its confirmation;
**   - quit and quit check through the editor manager, memory backup, disk
**     store without prompt ("save_unamed_<pid>" for a model never named),
**     lock, unlock and file comments;
**   - the time stamp that tells whether an editor's own clipboard belongs
**     to the last Copy or Cut, and the rules of a press (what it does to
**     the pressed object, whether the deferred end of its first click
**     deselects the others) and of an area selection;
**   - opening another editor's window on a model by environment type, and
**     moving annotations on the canvas;
**   - installing, initialising and forgetting an environment, the
**     naming-suffix prompt of a paste, and the editors' file entry points
**     themselves (macros that define each editor's extern "C" names over
**     the operations).
**
** A static library linked into each editor library with hidden
** visibility: none of these names is exported by an editor.  Every
** operation works on the model the editor names (current_model or the one
** handed in) and runs on the host's GUI thread.
*/
#ifndef EDSKEL_H
#define EDSKEL_H

#include <stddef.h>

#include <string>

#include "annot.h"
#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "yarutl.h"

/* Pointers into one model record: its name buffer and its flag words.
** new_file and selfdesc_db_current may be null for a model without them. */
struct EdsT_Model_Fields {
    char *name;
    size_t name_size;
    int *saved;
    int *backed_up;
    int *locked;
    int *new_file;
    int *selfdesc_db_current;
};

/* One editor, as the skeleton sees it.  Every procedure is required unless
** marked. */
struct EdsT_Editor {
    int kind;                                 /* typed-file kind of the model */
    const char *status_word;                  /* "Node": the file status report's */
    YarT_Depot **depot;                       /* depot replaced after writes, or null */
    EdsT_Model_Fields (*fields)(void *model); /* the fields of a model record */
    void *(*current_model)(void);             /* the installed model, or null */
    int (*write_file)(void *model);           /* the model utilities' writer: 1 / -1 */
    const char *store_failure;                /* disk store failure line, one %s */
    /* How the disk store tells a model that was never named: its name
    ** compared with "unnamed" (exactly, or as a file name). */
    int (*unnamed_equal)(const char *a, const char *b);
    /* The question before clearing a changed model; null asks "lose model
    ** changes?". */
    const char *clear_question;
    /* How a written or stored model is marked saved and backed up, for a
    ** model whose saved flag follows records of its own (lists of what
    ** changed since the last save); null sets the two flags. */
    void (*mark_saved)(void *model) = nullptr;
};

/* What reading a file into the window does that is the editor's own. */
struct EdsT_Read_Ops {
    void (*free)(void *model);                  /* empties the model */
    int (*read)(void *model, const char *name); /* reads and locks: 1 / -1 */
    void (*post_ops)(void *model);              /* after a good read, or null */
    void (*failed)(void *model); /* after a failed read (before the model is unnamed), or null */
    /* 1 when read reports its own failures and a file it could not lock,
    ** so that the toolkit's file status report is not shown as well. */
    int own_reports;
    /* 1 when a failed read leaves the flags as the emptied model has them
    ** (they are not set saved and backed up). */
    int failed_keeps_flags;
};

/* What clearing does that is the editor's own: empty the model (free) and
** rebuild what an empty model holds (rebuild, may be null). */
struct EdsT_Clear_Ops {
    void (*free)(void *model);
    void (*rebuild)(void *model);
};

/* ------------------------------------------------------------------------
** Environments and flags
*/
/* A zero-filled environment of env_size bytes whose first word is a new
** zero-filled model of model_size bytes named "unnamed"; null when memory
** runs out (nothing is left allocated). */
void *eds_env_alloc(const EdsT_Editor &ed, size_t env_size, size_t model_size);
/* A zero-filled environment of env_size bytes whose first word is model,
** a record the model utilities made (the editor frees it through them);
** null when memory runs out (the model is the caller's then). */
void *eds_env_wrap(size_t env_size, void *model);
/* Frees the environment record alone (its model was freed by its maker). */
void eds_env_release(void *env);
/* Frees the model record of the first word and the environment record;
** their contents are the editor's to free before.  Null does nothing. */
void eds_env_free(void *env);
/* The model of an environment (its first word), or null. */
void *eds_env_model(void *env);

/* ------------------------------------------------------------------------
** Installing and initialising an environment.  What differs between the
** editors is given in one EdsT_Env_Ops; the editor's install and init
** entry points are calls of eds_env_install and eds_env_init with it.
*/
struct EdsT_Env_Ops {
    const EdsT_Editor *editor;
    /* Points the editor's globals at env, its model and its selection
    ** state (and whatever else the editor keeps per window). */
    void (*publish)(void *env);
    /* The annotation callbacks of the editor's canvas, registered at
    ** install, or null for an editor without annotations. */
    const AnnotT_Obj_Handlers *annot_handlers;
    /* The window's annotation palette, activated at install (required with
    ** annot_handlers; it may answer null). */
    HuxT_Dbox *(*annot_palette)(void *env);
    /* The rest is init's. */
    ObjT_AD_Dbox_Registry *(*registry)(void *env); /* emptied at init; may be null */
    /* Frees what an earlier model left, or null for an editor whose init
    ** starts from the model as it is. */
    void (*empty)(void *model);
    int (*init)(void *model); /* makes an empty model: 1 / -1 */
    /* The editor's own part of an empty model and of its environment, run
    ** after the name and lock are set and before the flags; may be null. */
    void (*fill)(void *env);
    /* The selection colour the window draws with, or null to leave it. */
    int (*sel_color)(void);
    /* 1 keeps the model's name (an editor whose empty model keeps the name
    ** it had), else the model is named "unnamed". */
    int keep_name = 0;
    /* Who the report of a failed model init names, or null for the
    ** program's own name. */
    const char *init_failure_source = nullptr;
    /* 1 for an editor whose environment record is its model itself (its
    ** first word is no model pointer). */
    int env_is_model = 0;
};

/* Installs env as the editor's current window; null does nothing. */
void eds_env_install(const EdsT_Env_Ops &ops, void *env);
/* Initialises env (the installed one, null does nothing): the attribute
** dialog registry empty, the model emptied and made anew (a failure is
** reported as "Insufficient memory to create object." and init goes on
** with what there is), the toolkit's file kind the editor's, the model
** unlocked and named "unnamed" (unless the editor keeps the name), the
** editor's own part, the model saved and backed up, then, when show is 1,
** the selection colour set and the name shown (an editor's init without
** update passes 0 and leaves the window as it is).  1. */
int eds_env_init(const EdsT_Env_Ops &ops, void *env, int show = 1);

/* What a closing window does before its records go, so that no global of
** the editor points at freed memory: the editor's model global is cleared
** when it points at model (env's model, which may be freed already: it is
** only compared), whichever window is installed; its environment and
** selection globals when env is the installed window.  Globals pointing
** elsewhere (another window's, or a model another editor lent) are kept. */
template <typename Env, typename Model, typename Select>
void eds_env_forget(const Env *env, const Model *model, Env *&current_env, Model *&current_model,
                    Select *&current_select) {
    if (current_model == model) current_model = nullptr;
    if (current_env == env) {
        current_env = nullptr;
        current_select = nullptr;
    }
}

/* 1 when the model has unsaved changes (saved is not 1), else 0; 1 for no
** model. */
int eds_unsaved(const EdsT_Editor &ed, void *model);
/* Clears saved, backed_up and selfdesc_db_current of the current model. */
void eds_model_unsave(const EdsT_Editor &ed);

/* ------------------------------------------------------------------------
** Covers
*/
/* Offers the command to the focused dialog (offer, may be null) and runs
** act only when no dialog took it (offer answered 0). */
void eds_cover(int (*offer)(void), void (*act)(void));
/* The graphic print of a model: the toolkit's hard copy named gfx_name,
** titled by title_format (one %s: the model's name), drawn by draw, with
** the hard copy's flags. */
void eds_graphic_print(const char *gfx_name, const char *title_format, const char *model_name,
                       HuxT_Proc draw, int flags = 0);

/* Model access source code of a converted model (database, null when the
** conversion failed) written as name + suffix (".bim.c"): announces the
** file, generates, reports the outcome, destroys the database and
** releases the palette button. */
struct BimT_Model;
void eds_bim_code_gen(struct BimT_Model *database, const char *name, const char *suffix);

/* ------------------------------------------------------------------------
** Files
*/
/* Load: the toolkit's file prompt of the kind, which confirms the loss of
** unsaved changes first, then confirm(name). */
void eds_read_prompt(const EdsT_Editor &ed, HuxT_Name_Proc confirm);
/* Read by name after the same confirmation.  Returns 0. */
int eds_model_open(const EdsT_Editor &ed, HuxT_Name_Proc confirm, const char *name);
/* Reads the named file into the current model: releases the old file's
** lock, empties the model, reads; a read that got no lock and a failed
** read are reported (the toolkit's file status report) unless the read
** reports them itself.  A failed read leaves the model named "unnamed"
** without a lock (see eds_model_unname).  The model is then shown saved,
** backed up and known to the self-description database, after a failure
** only when the editor does not keep the flags of its emptied model. */
void eds_read_confirm(const EdsT_Editor &ed, const EdsT_Read_Ops &ops, const char *name);
/* A model that failed to read keeps no name of a file and no lock: under
** the requested name, Save would write the empty model over the file
** whose lock was just given up. */
void eds_model_unname(const EdsT_Editor &ed, void *model);

/* Save As: the toolkit's write prompt proposing the model's name; the
** chosen name goes to confirm. */
void eds_write_prompt(const EdsT_Editor &ed, HuxT_Name_Proc confirm);
/* Writes the current model under name through the OS layer's protected
** write, which refuses a name another editor holds locked (nothing is
** written then, the name stays).  Shows the model's name as the window's
** file name afterwards.  The protected write's result. */
int eds_write_confirm(const EdsT_Editor &ed, const char *name,
                      KelT_Tfile_Write_Proc write_and_update);
/* The write procedure: writes the model; on success the depot forgets the
** name, the model is saved, backed up and not new, and the
** self-description database is told once when the file did not exist
** before.  The writer's result. */
int eds_write_and_update(const EdsT_Editor &ed, void *model);
/* Save: the write prompt while the model is "unnamed", else a write under
** its own name. */
void eds_save(const EdsT_Editor &ed, void (*write_prompt)(void), HuxT_Name_Proc confirm);

/* Clear: at once when saved, else after "lose model changes?" (confirm). */
void eds_clear(const EdsT_Editor &ed, HuxT_Proc confirm);
/* The confirmed clear: keeps name and lock, empties and rebuilds the model,
** shows the name, marks the model changed. */
void eds_clear_confirm(const EdsT_Editor &ed, const EdsT_Clear_Ops &ops);

/* ------------------------------------------------------------------------
** Quitting and storing
*/
/* 1 when the window may close without asking, else 0. */
int eds_quit_check(const EdsT_Editor &ed);
/* Closes at once when that holds, else asks the editor manager, which
** saves through write_and_update and then calls quit_core. */
void eds_quit(const EdsT_Editor &ed, void (*quit_core)(void),
              KelT_Tfile_Write_Proc write_and_update);
/* The end of quitting: unlocks the model's file and closes the window. */
void eds_quit_core(const EdsT_Editor &ed);
/* Memory backup of a changed model (one backup until it changes again). */
void eds_backup(const EdsT_Editor &ed, void *model);
/* Disk store without prompt or lock change: 1 at once for a saved model
** without override; an override name is written and the old name put
** back; a model never named takes "save_unamed_<pid>" for good.  A failed
** write shows "Warning: " / the editor's store_failure line: -1. */
int eds_disk_store(const EdsT_Editor &ed, void *model, const char *override_name);
void eds_lock_unlock(const EdsT_Editor &ed);
void eds_unlock(const EdsT_Editor &ed, void *model);
void eds_comments(const EdsT_Editor &ed);

/* ------------------------------------------------------------------------
** An editor's file entry points, written once.  The host binds them by
** name, so every editor keeps its own extern "C" names; these macros
** define them over the operations above.  ed is an expression naming the
** editor's EdsT_Editor; every entry runs under its own name in the OS
** layer's function stack.  The editor's public header declares the names
** with the matching *_DECL macros of edskel_decl.h.
*/
/* One cover: offers the command to the focused dialog (offer, may be
** null), else runs act. */
#define EDS_COVER(entry, offer, act)                                                               \
    extern "C" void entry(void) {                                                                  \
        KEL_FN(#entry);                                                                            \
        eds_cover(offer, act);                                                                     \
    }

/* The file menu's covers <prefix>_cover_new, _cover_open, _cover_save,
** <prefix>_shortcut_cover_save, <prefix>_cover_save_as and _cover_load:
** New and Open are the toolkit's, the menu's Save goes to save at once,
** the shortcut's Save, Save As (save_as) and Load (load) are offered to
** the focused dialog first. */
#define EDS_FILE_COVERS(prefix, save, save_as, load)                                               \
    EDS_COVER(prefix##_cover_new, nullptr, Hux_Toolop_New_Mdl)                                     \
    EDS_COVER(prefix##_cover_open, nullptr, Hux_Toolop_Open_Mdl)                                   \
    EDS_COVER(prefix##_cover_save, nullptr, save)                                                  \
    EDS_COVER(prefix##_shortcut_cover_save, hux_dbox_save, save)                                   \
    EDS_COVER(prefix##_cover_save_as, hux_dbox_save, save_as)                                      \
    EDS_COVER(prefix##_cover_load, hux_dbox_load, load)

/* The Edit menu's covers <prefix>_cover_cut, _cover_copy and _cover_paste,
** each offered to the focused dialog first. */
#define EDS_EDIT_COVERS(prefix, cut, copy, paste)                                                  \
    EDS_COVER(prefix##_cover_cut, hux_dbox_cut, cut)                                               \
    EDS_COVER(prefix##_cover_copy, hux_dbox_copy, copy)                                            \
    EDS_COVER(prefix##_cover_paste, hux_dbox_paste, paste)

/* <prefix>_cover_print: the focused dialog's print, else the toolkit's
** page print. */
#define EDS_PRINT_COVER(prefix) EDS_COVER(prefix##_cover_print, hux_dbox_print, hux_sysop_page_prints)

/* Load and open by name: read_entry prompts for a file, open_entry(name)
** reads the named one (0); both confirm the loss of unsaved changes and
** hand the name to read_confirm. */
#define EDS_READ_ENTRIES(ed, read_entry, open_entry, read_confirm)                                 \
    extern "C" void read_entry(void) {                                                             \
        KEL_FN(#read_entry);                                                                       \
        eds_read_prompt(ed, read_confirm);                                                         \
    }                                                                                              \
    extern "C" int open_entry(const char *name) {                                                  \
        KEL_FN(#open_entry);                                                                       \
        return eds_model_open(ed, read_confirm, name);                                             \
    }

/* entry(name, data): writes the model under the chosen name through
** write_and_update (eds_write_confirm, data unused); entry##_name is the
** same as the name procedure the prompts take. */
#define EDS_WRITE_CONFIRM_ENTRY(ed, entry, write_and_update)                                       \
    extern "C" int entry(const char *name, void *) {                                               \
        KEL_FN(#entry);                                                                            \
        return eds_write_confirm(ed, name, write_and_update);                                      \
    }                                                                                              \
    static void entry##_name(const char *name) { entry(name, nullptr); }

/* Save As and Save: write_entry prompts for a name, save_entry writes
** under the model's own name (or prompts while it is "unnamed"); the name
** goes to write_confirm. */
#define EDS_WRITE_ENTRIES(ed, write_entry, save_entry, write_confirm)                              \
    extern "C" void write_entry(void) {                                                            \
        KEL_FN(#write_entry);                                                                      \
        eds_write_prompt(ed, write_confirm);                                                       \
    }                                                                                              \
    extern "C" void save_entry(void) {                                                             \
        KEL_FN(#save_entry);                                                                       \
        eds_save(ed, write_entry, write_confirm);                                                  \
    }

/* Clear: clear_entry clears at once when the model is saved, else after
** the question; clear_confirm does it. */
#define EDS_CLEAR_ENTRY(ed, clear_entry, clear_confirm)                                            \
    extern "C" void clear_entry(void) {                                                            \
        KEL_FN(#clear_entry);                                                                      \
        eds_clear(ed, clear_confirm);                                                              \
    }

/* <prefix>_quit_core: the end of quitting, for an editor that does nothing
** of its own then. */
#define EDS_QUIT_CORE(prefix, ed)                                                                  \
    extern "C" void prefix##_quit_core(void) {                                                     \
        KEL_FN(#prefix "_quit_core");                                                              \
        eds_quit_core(ed);                                                                         \
    }

/* <prefix>_model_disk_store(EnvT *env, const char *override_name): the
** disk store of env's model (eds_disk_store). */
#define EDS_DISK_STORE_ENTRY(prefix, EnvT, ed)                                                     \
    extern "C" int prefix##_model_disk_store(EnvT *env, const char *override_name) {               \
        KEL_FN(#prefix "_model_disk_store");                                                       \
        return eds_disk_store(ed, eds_env_model(env), override_name);                              \
    }

/* <prefix>_quit (saving through write_and_update first when asked, then
** <prefix>_quit_core, which the editor declares), <prefix>_quit_check,
** <prefix>_model_backup(EnvT *), <prefix>_model_unlock(EnvT *),
** <prefix>_lock_unlock and <prefix>_comments; EnvT is the editor's
** environment record (its model first; a null one names no model). */
#define EDS_STORE_ENTRIES(prefix, EnvT, ed, write_and_update)                                      \
    extern "C" void prefix##_quit(void) {                                                          \
        KEL_FN(#prefix "_quit");                                                                   \
        eds_quit(ed, prefix##_quit_core, write_and_update);                                        \
    }                                                                                              \
    extern "C" int prefix##_quit_check(void) {                                                     \
        KEL_FN(#prefix "_quit_check");                                                             \
        return eds_quit_check(ed);                                                                 \
    }                                                                                              \
    extern "C" void prefix##_model_backup(EnvT *env) {                                             \
        KEL_FN(#prefix "_model_backup");                                                           \
        eds_backup(ed, eds_env_model(env));                                                        \
    }                                                                                              \
    extern "C" void prefix##_model_unlock(EnvT *env) {                                             \
        KEL_FN(#prefix "_model_unlock");                                                           \
        eds_unlock(ed, eds_env_model(env));                                                        \
    }                                                                                              \
    extern "C" void prefix##_lock_unlock(void) {                                                   \
        KEL_FN(#prefix "_lock_unlock");                                                            \
        eds_lock_unlock(ed);                                                                       \
    }                                                                                              \
    extern "C" void prefix##_comments(void) {                                                      \
        KEL_FN(#prefix "_comments");                                                               \
        eds_comments(ed);                                                                          \
    }

/* ------------------------------------------------------------------------
** Clipboard time stamps.  An editor's own clipboard and the annotation
** clipboard shared by every editor (AnnotT_Clipboard) are filled by the
** same Copy or Cut; a later Copy or Cut of annotations in another editor
** makes the shared one newer, and then it, not the editor's own, is the
** clipboard that Paste takes.
*/
/* Records at a Copy or Cut the shared clipboard's time (0 for none). */
void eds_clip_stamp(double *stamp, double shared_time);
/* 1 when the editor's own clipboard belongs to the last Copy or Cut: the
** shared clipboard was not stamped after it. */
int eds_clip_is_last(double stamp, double shared_time);

/* ------------------------------------------------------------------------
** The naming suffix of a paste whose names clash with the model's: the
** toolkit's prompt at the corner of the visible canvas.  done reads the
** answer in Hux_String; cancel (may be null) runs when it is cancelled.
** Without a proposal the prompt is "naming suffix>" with an empty field;
** with one (a suffix that clears the clash) it is "naming suffix >"
** proposing it, and the message box says that objects of the clipboard
** and of the current where ("model", "subnet") have identical names.
*/
void eds_suffix_prompt(const char *proposal, const char *where, HuxT_Proc done, HuxT_Proc cancel);

/* ------------------------------------------------------------------------
** Press and area selection.  Modifiers are the graphics layer's current
** event's (QelS_Event.state).
*/
#define EDSC_MOD_TOGGLE QELC_STATE_TOGGLE /* toggles the selection */
#define EDSC_MOD_EXTEND QELC_STATE_EXTEND /* extends the selection */

/* What a press does to the pressed object. */
enum { EdsC_Press_Keep = 0, EdsC_Press_Select = 1, EdsC_Press_Deselect = -1 };
/* A press on an object whose selection was cur_selected: an unselected
** object is selected; a selected one is deselected with the toggle
** modifier (it may then not be moved), else kept.  *allow_movement and
** *selection_changed receive the outcome; *first_click becomes 1 when the
** press has no modifier, so that its first click ends later
** (eds_press_deselects_others).  Returns what the press does. */
int eds_press_object(int modifiers, int cur_selected, int *allow_movement, int *selection_changed,
                     int *first_click);
/* 1 when the end of a press's first click deselects every object but the
** pressed one: a press without modifiers on empty canvas (kind -1) or one
** that changed the pressed object's selection. */
int eds_press_deselects_others(int modifiers, int kind, int selection_changed);

/* What an editor's hit test found under a press. */
struct EdsT_Press_Hit {
    int kind;     /* the editor's kind of the object */
    void *object; /* the object */
    int selected; /* 1 when it was selected at the press */
};

/* One editor's press, as eds_press runs it. */
struct EdsT_Press_Ops {
    /* The model objects under the point, by precedence: order 0 first (the
    ** editor's nodes or modules), then 1 (its links or connections); each
    ** fills *found and answers true when it found one. */
    bool (*hit)(int order, HuxT_Point *point, EdsT_Press_Hit *found);
    /* The annotation whose body, or else whose resize handle, is under the
    ** point, or null. */
    AnnotT_Obj *(*annotation)(HuxT_Point *point);
    int annotation_kind; /* the editor's kind code for annotations */
    void (*help)(const EdsT_Press_Hit &hit);   /* help mode: the object's help */
    void (*record)(const EdsT_Press_Hit &hit); /* into the selection state */
    /* The press on the recorded object (it applies eds_press_object);
    ** writes whether a move may follow. */
    void (*step)(int cur_selected, int *allow_movement);
    int *first_click; /* the selection state's deferred-end flag */
    HuxT_Proc double_click_canceled;
    HuxT_Proc area_done; /* the area interaction's completion */
    const char *area_prompt;
    HuxT_Data_Proc motion, drag, release; /* the grabber's, with grabber_data */
    void *grabber_data;
    bool may_move; /* false: no grabber (a read-only model) */
};

/* A left press at point, the selection state already reset: an object
** under it is recorded and pressed (in help mode its help is shown
** instead); a press on the resize handle of a selected annotation starts
** the resize and records nothing; on empty canvas (outside help mode) the
** first click's end is armed and an area interaction starts on a new
** interaction state.  A press that allows movement installs the grabber. */
void eds_press(const EdsT_Press_Ops &ops, HuxT_Point point);

/* How an area's modifiers combine: toggle, extend, or replace (neither). */
struct EdsT_Area_Mode {
    bool toggle;
    bool extend;
    bool replace;
};
EdsT_Area_Mode eds_area_mode(int modifiers);
/* 1 when a dragged area is below 9 pixels both ways: the gesture was a
** click, which the pending end of the first click deals with. */
int eds_area_is_click(const HuxT_Bbox *area);
/* One object's part in an area: onto the on list when wholly inside and
** unselected, onto the off list when inside and selected with the toggle
** modifier, or outside and selected in replace mode. */
void eds_area_sort(void *obj, bool inside, bool selected, const EdsT_Area_Mode &mode,
                   KelT_Ll_Desc *on, KelT_Ll_Desc *off);

/* ------------------------------------------------------------------------
** Copies of diagram records
*/
/* Fills a copied connection's own path and attribute object: the path's
** points copied from src_path into dest_path (a record already copied
** field by field), the object copied for owner.  1; -1 when memory runs
** out, with nothing of the copy left allocated (dest_path empty, *dest_obj
** null). */
int eds_path_object_copy(const HuxT_Path *src_path, HuxT_Path *dest_path,
                         const ObjT_Object *src_obj, ObjT_Object **dest_obj, void *owner);

/* ------------------------------------------------------------------------
** The annotation bridge of a flat canvas (edskel_annot.cpp).  On the node
** and process canvases model and canvas share their numbers (scale 1 on
** both axes, every annotation of parent 0); the editor's callbacks are
** thin calls of these on its current model's annotation list.
*/
/* Appends a new annotation to the list: 1.  When the list cannot take it,
** an error print says so and the annotation is destroyed: -1. */
int eds_annot_add(KelT_Ll_Desc *annotations, AnnotT_Obj *annotation);
/* The highest n for which an annotation's "name" reads as the template
** with n (one conversion) and the template filled with n gives that very
** name (so "note012" does not count for "note%d"); -1 when none does. */
int eds_annot_highest_index(const KelT_Ll_Desc *annotations, const char *name_template);
/* 1 when an annotation of the list has that "name", else 0. */
int eds_annot_name_exists(const KelT_Ll_Desc *annotations, const char *name);
/* Model to canvas: each coordinate truncated toward zero to 16 bits; and
** back: the canvas coordinates as doubles. */
void eds_coord_loc_to_hux(const double *coord, HuxT_Point *point);
void eds_coord_hux_to_loc(const HuxT_Point *point, double *coord);
/* The work area: the rectangle at org of the tool's size plus 10000 both
** ways, as a box. */
void eds_work_area(const HuxT_Point *org, HuxT_Bbox *box);
/* The first annotation of the list hit by the point (Annot_Obj_Find), or
** whose resize handle the point is on (handle written out); null when
** none. */
AnnotT_Obj *eds_annot_find(const KelT_Ll_Desc *annotations, HuxT_Point *point);
AnnotT_Obj *eds_annot_mark_find(const KelT_Ll_Desc *annotations, HuxT_Point *point, int *handle);
/* Adds the annotation's outline to a locate list: a shape as its box in
** the recommended foreground of colour, a line as its path in its own
** colour, a text as its box in colour as given. */
void eds_annot_locplist_add(HuxT_Locplist *list, AnnotT_Obj *annotation, int colour, int mask);
/* The annotation's "name" into text (OBJC_TEXT_SIZE); "" when none. */
void eds_annot_name(const AnnotT_Obj *annotation, char *text);

/* ------------------------------------------------------------------------
** Another editor's window on a model, reached by its environment type
** ("node", "process", "esd", ...): an open environment of that type on the
** model is made current through the editor manager, else the toolkit opens
** a new one (which loads the editor's library when it is not loaded).  1,
** or -1 when no window could be opened (the manager has reported why).
*/
int eds_env_show(const char *type_name, const char *model_name);

/* ------------------------------------------------------------------------
** Annotations moved by whole canvas pixels (a paste or a move of the
** selection): a shape or text by its box, a line by its points; one that
** would leave the area an annotation may take is put back inside it.
** Other kinds stay where they are.
*/
void eds_annot_shift(AnnotT_Obj *annotation, int dx, int dy);

/* ------------------------------------------------------------------------
** Verification dumps, as every editor writes them for the toolkit's
** verification facility.  An editor lists its elements (label, element
** procedure, title, 1 when its objects are picked on the canvas) and
** their options (element, option, description) in the order the facility
** shows them; a section dump runs each section whose label is the option
** or when the option is "Full"; records inside a record go under
** "<pref>:<name>", list members under "<pref>:<kind> (<i>)".
*/
struct EdsT_Verify_Element {
    const char *label;
    HuxT_Verify_Proc proc;
    const char *title;
    int pickable;
};
struct EdsT_Verify_Option {
    const char *element;
    const char *option;
    const char *description;
};

/* Registers under name every element, then every option (flag 0), then
** left as the handler of mouse button 1 and the name translator. */
void eds_verify_register(const char *name, const EdsT_Verify_Element *elements,
                         size_t element_count, const EdsT_Verify_Option *options,
                         size_t option_count, HuxT_Proc left, HuxT_Verify_Translator translator);
template <size_t E, size_t O>
void eds_verify_register(const char *name, const EdsT_Verify_Element (&elements)[E],
                         const EdsT_Verify_Option (&options)[O], HuxT_Proc left,
                         HuxT_Verify_Translator translator) {
    eds_verify_register(name, elements, E, options, O, left, translator);
}

/* true when option is exactly label (a null option is no label). */
bool eds_verify_is(const char *option, const char *label);
/* true when the section labelled section runs under option: the option is
** "Full" or the section's own label. */
bool eds_verify_runs(const char *option, const char *section);
/* "<pref>:<name>", the prefix of a record held inside another. */
std::string eds_verify_sub(const char *pref, const char *name);
/* "<pref>:<kind> (<i>)", the prefix of a list member; "<kind> (<i>)" for
** a null pref. */
std::string eds_verify_member(const char *pref, const char *kind, int i);
/* Each line i of lines as a text labelled "<pref>:<kind> (<i>)". */
void eds_verify_lines(const char *pref, const char *kind, KelT_Textlist *lines,
                      KelT_Textlist *tl_ptr);

/* Each member i of list dumped under "<pref>:<kind> (<i>)" (see
** eds_verify_member): by a record dump (pref, record, text list), or by a
** section dump with the option "Full". */
template <typename T>
void eds_verify_each(const char *pref, const char *kind, const KelT_Ll_Desc *list,
                     void (*dump)(const char *, T *, KelT_Textlist *), KelT_Textlist *tl_ptr) {
    for (int i = 0; list && i < list->count; i++)
        dump(eds_verify_member(pref, kind, i).c_str(), static_cast<T *>(list->items[i]), tl_ptr);
}
template <typename T>
void eds_verify_each(const char *pref, const char *kind, const KelT_Ll_Desc *list,
                     void (*dump)(const char *, T *, const char *, KelT_Textlist *),
                     KelT_Textlist *tl_ptr) {
    for (int i = 0; list && i < list->count; i++)
        dump(eds_verify_member(pref, kind, i).c_str(), static_cast<T *>(list->items[i]), "Full",
             tl_ptr);
}

/* The "name" attribute of obj into name (OBJC_TEXT_SIZE bytes): true, or
** false with name empty when obj is null or has no readable name. */
bool eds_verify_name(ObjT_Object *obj, char *name);
/* Hands object to Hux_Verify_Dispatch with a new two-line list (key, then
** element) and destroys the list. */
void eds_verify_dispatch(void *object, const char *key, const char *element);
/* The same keyed by an id written with "%d". */
void eds_verify_dispatch_id(void *object, int id, const char *element);
/* The same keyed by the "name" attribute of obj; an unreadable name is
** reported with refusal through Hux_Verify_Error and the key is empty. */
void eds_verify_dispatch_named(void *object, ObjT_Object *obj, const char *element,
                               const char *refusal);
/* The first item of list, in list order, whose attribute object (obj_of)
** has the "name" name, or null; an item whose name cannot be read is
** reported with refusal through Hux_Verify_Error and skipped. */
void *eds_verify_find_named(const KelT_Ll_Desc *list, ObjT_Object *(*obj_of)(void *item),
                            const char *name, const char *refusal);

#endif /* EDSKEL_H */
