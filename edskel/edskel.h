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
**     to the last Copy or Cut, and the state of a press and of an area
**     selection that the canvas editors keep between the press and the
**     deferred end of its first click.
**
** A static library linked into each editor library with hidden
** visibility: none of these names is exported by an editor.  Every
** operation works on the model the editor names (current_model or the one
** handed in) and runs on the host's GUI thread.
*/
#ifndef EDSKEL_H
#define EDSKEL_H

#include <stddef.h>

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
};

/* What reading a file into the window does that is the editor's own. */
struct EdsT_Read_Ops {
    void (*free)(void *model);                      /* empties the model */
    int (*read)(void *model, const char *name);     /* reads and locks: 1 / -1 */
    void (*post_ops)(void *model);                  /* after a good read, or null */
    void (*failed)(void *model);                    /* after a failed read, or null */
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
/* Frees the model record of the first word and the environment record;
** their contents are the editor's to free before.  Null does nothing. */
void eds_env_free(void *env);
/* The model of an environment (its first word), or null. */
void *eds_env_model(void *env);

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
** read are reported (the toolkit's file status report).  Whatever the
** outcome the model is shown saved, backed up and known to the
** self-description database. */
void eds_read_confirm(const EdsT_Editor &ed, const EdsT_Read_Ops &ops, const char *name);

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
** Clipboard time stamps
*/
/* The time an editor's own clipboard was filled (Kel_Current_Time). */
struct EdsT_Clip_Stamp {
    double time;
};
void eds_clip_stamp(EdsT_Clip_Stamp *stamp);
/* 1 when the editor's clipboard belongs to the last Copy or Cut: it was
** filled no earlier than the shared annotation clipboard's time. */
int eds_clip_is_last(const EdsT_Clip_Stamp *stamp, double annot_clipboard_time);

/* ------------------------------------------------------------------------
** Press and area selection
*/
#define EDSC_MOD_TOGGLE 0x10000 /* toggles the selection of the pressed objects */
#define EDSC_MOD_EXTEND 0x20000 /* extends the selection */
/* What a canvas editor keeps from a press until its first click ends. */
struct EdsT_Press_State {
    int kind;                 /* editor's object kind under the press, -1 none */
    int modifiers;            /* the event's modifier word at the press */
    int selection_changed;    /* 1 when the press changed the pressed object */
    int complete_first_click; /* 1 while the deferred end is still to run */
};
/* Starts a press: kind, modifiers, nothing changed, the end deferred. */
void eds_press_begin(EdsT_Press_State *press, int kind, int modifiers);
int eds_press_toggles(const EdsT_Press_State *press);
int eds_press_extends(const EdsT_Press_State *press);
/* 1 when the press's first click, once it ends without a drag or double
** click, still has to deselect the other objects: a plain press (no
** modifier) on an object that was already selected. */
int eds_press_deselect_deferred(const EdsT_Press_State *press);
/* The area's box from a normalised rectangle (edges included). */
void eds_area_box(const HuxT_Rect *rect, HuxT_Bbox *box);

#endif /* EDSKEL_H */
