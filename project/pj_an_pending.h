/*
** The analysis editor's environment entries that the project editor calls
** and the analysis library does not have yet (its window and file are
** being built), declared as they will be published, and the configuration
** record the project reads and writes fields of.  This header goes once
** the analysis editor's environment is built: an.h then declares them.
*/
#ifndef PJ_AN_PENDING_H
#define PJ_AN_PENDING_H

#include "an.h"
#include "an_int.h"

#ifdef __cplusplus
extern "C" {
#endif

AnT_Model *an_alloc_env(void);
void an_install_env(AnT_Model *model);
void an_close(AnT_Model *model);
void an_model_unlock(AnT_Model *model);
void an_model_backup(AnT_Model *model);
int an_model_open_no_update(const char *name);
void an_model_clear_no_update(void);
int an_model_disk_store(AnT_Model *model, const char *name);
void an_model_show_panels(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PJ_AN_PENDING_H */
