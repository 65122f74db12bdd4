/*
** Declarations of the entry points that edskel.h's EDS_* macros define,
** for an editor's public header.  Each macro declares, with the editor's
** export macro (EXPORT) and under its prefix, the same names its defining
** namesake in edskel.h writes; use it inside the header's extern "C"
** block.  This header holds macros only and includes nothing, so a public
** header that includes it brings none of the skeleton into its users.
*/
#ifndef EDSKEL_DECL_H
#define EDSKEL_DECL_H

/* EDS_FILE_COVERS: <prefix>_cover_new, _cover_open, _cover_save,
** <prefix>_shortcut_cover_save, <prefix>_cover_save_as and _cover_load. */
#define EDS_FILE_COVERS_DECL(EXPORT, prefix)                                                       \
    EXPORT void prefix##_cover_new(void);                                                          \
    EXPORT void prefix##_cover_open(void);                                                         \
    EXPORT void prefix##_cover_save(void);                                                         \
    EXPORT void prefix##_shortcut_cover_save(void);                                                \
    EXPORT void prefix##_cover_save_as(void);                                                      \
    EXPORT void prefix##_cover_load(void);

/* EDS_EDIT_COVERS: <prefix>_cover_cut, _cover_copy and _cover_paste. */
#define EDS_EDIT_COVERS_DECL(EXPORT, prefix)                                                       \
    EXPORT void prefix##_cover_cut(void);                                                          \
    EXPORT void prefix##_cover_copy(void);                                                         \
    EXPORT void prefix##_cover_paste(void);

/* EDS_PRINT_COVER: <prefix>_cover_print. */
#define EDS_PRINT_COVER_DECL(EXPORT, prefix) EXPORT void prefix##_cover_print(void);

/* EDS_STORE_ENTRIES: <prefix>_quit, <prefix>_quit_check (1 when the window
** may close without asking, else 0), <prefix>_model_backup(EnvT *) (a
** memory backup of the environment's model when it changed),
** <prefix>_model_unlock(EnvT *), <prefix>_lock_unlock and
** <prefix>_comments. */
#define EDS_STORE_ENTRIES_DECL(EXPORT, prefix, EnvT)                                               \
    EXPORT void prefix##_quit(void);                                                               \
    EXPORT int prefix##_quit_check(void);                                                          \
    EXPORT void prefix##_model_backup(EnvT *env);                                                  \
    EXPORT void prefix##_model_unlock(EnvT *env);                                                  \
    EXPORT void prefix##_lock_unlock(void);                                                        \
    EXPORT void prefix##_comments(void);

/* EDS_DISK_STORE_ENTRY: <prefix>_model_disk_store(EnvT *, override name),
** which writes the environment's model without prompting: 1 or -1. */
#define EDS_DISK_STORE_ENTRY_DECL(EXPORT, prefix, EnvT)                                            \
    EXPORT int prefix##_model_disk_store(EnvT *env, const char *override_name);

#endif /* EDSKEL_DECL_H */
