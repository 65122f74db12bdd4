/*
** The commands and entry points of the tests' fake editor (prefix fk,
** fake_editor.cpp), declared so that the host's `call` knows them: it runs
** only functions whose declaration it has read (zor_commands_scan reads
** this header with the editors').  fk_undeclared is left out on purpose:
** the tests call it to see it refused.
*/
#ifndef ZOR_FAKE_EDITOR_H
#define ZOR_FAKE_EDITOR_H

#ifdef __cplusplus
extern "C" {
#endif

void *fk_alloc_env(void);
void fk_install_env(void *env);
int fk_init_env(void);
int fk_model_open(const char *name);
void fk_close(void *env);
void fk_quit(void);
void fk_verify_elements_register(const char *name);
int fk_quit_check(void);

/* Menu commands: a message, a change, a box, dialogs, questions. */
void fk_cover_hello(void);
void fk_cover_change(void);
void fk_cover_box(void);
void fk_cover_settings(void);
void fk_cover_range(void);
void fk_cover_rename(void);
void fk_cover_ask(void);
void fk_cover_name(void);
void fk_cover_refuse(void);
void fk_cover_all_fine(void);
void fk_cover_path(void);
void fk_cover_reset(void);
void fk_cover_fault(void);
void fk_cover_faults(void);

/* Canvas entries the tests bind through the kind's table. */
void fk_canvas_double_click(void);
void fk_canvas_middle_click(void *state);
int fk_canvas_redraw(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZOR_FAKE_EDITOR_H */
