/*
** Shared between the project records (yarutl_project.cpp) and the project
** file (yarutl_project_file.cpp) of the model utilities; not part of the
** public header.
*/
#ifndef YARUTL_PROJECT_INTERNAL_H
#define YARUTL_PROJECT_INTERNAL_H

#include <string>

#include "yarutl_project.h"

namespace yarproj {

inline constexpr const char *kProgram = "Model Utilities";

/* The stamp of the project file as it is on disk now, kept as the one this
** process last read or wrote. */
void stamp_take(PjT_Project *p);
/* The project was written under another name (a Save As): the stamp of
** that file, which the project takes when it takes that name. */
void stamp_written_as(PjT_Project *p, const char *name);
/* The project file was saved: the scenarios taken out lose their files
** and the journal is forgotten. */
void commit(PjT_Project *p);
/* A scenario of that name joins the project (appended, renamed to it):
** its files are no longer to go at the next save. */
void removal_cancel(PjT_Project *p, const std::string &scenario);
/* The project's client states go through their types' destroy procedures;
** with blocks (KELC_PSTATE_MAX_IDS of them by slot, null where none; they
** stay the caller's), the states the types' read procedures make of them
** take their place. */
void client_states_replace(PjT_Project *p, KelT_Pstate_Block *const *blocks);
/* Frees a study's texts and table. */
void study_free(PjT_Traf_Trend *study);

} // namespace yarproj

#endif /* YARUTL_PROJECT_INTERNAL_H */
