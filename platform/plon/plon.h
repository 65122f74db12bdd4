/*
** Web reports: a scenario's results as a page a browser shows.  Our own
** small headless stand-in for the outside web report library.  A report
** is named by its project and scenario ("P" and "S" make "P-S") and lives
** in the first model directory as "P-S.html", a page of our own
** (docs/web-report-file.md) listing each statistic of the scenario's
** results file "P-S" (typed-file kind 29) with its mean.
**
** Every call is recorded, with its project and scenario, in the order
** made (PlonX_Requests): viewing shows nothing here, as there is no
** browser, so the record is all it does.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").  Later callers add
** their own operations to this header; keep each under its own banner.
*/
#ifndef PLON_H
#define PLON_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** The reports of the user interface: generate and view
*/
/* Writes the report of the scenario from its results file, replacing the
** old one atomically.  1; or -1 with an error print (the old report, if
** any, left as it was) when a name is not a model name, the results file
** is missing or refused, or the page cannot be written. */
/* ours: the result */
int plon_ui_report_generate(const char *project_name, const char *scenario_name);
/* Shows the report of the scenario (recorded only; it need not exist). */
void plon_ui_report_view(const char *project_name, const char *scenario_name);

/* ------------------------------------------------------------------------
** The report that follows a scenario's simulation runs
*/
/* Writes the scenario's report as plon_ui_report_generate does.  The six
** options are the outside library's (the runs' completion passes 0, 0, 0,
** 0, 1, 0); they are recorded with the request ("report <project>
** <scenario> <options>") and change nothing here.  1, or -1 as
** plon_ui_report_generate. */
/* ours: the result */
int plon_report_generate(const char *project_name, const char *scenario_name, int option1,
                         int option2, int option3, int option4, int option5, int option6);

/* ------------------------------------------------------------------------
** Our own additions
*/
/* The path of the scenario's report into path (size bytes): 1, or -1
** (path "") when a name is not a model name or the path does not fit. */
/* ours */
int plon_report_path_get(const char *project_name, const char *scenario_name, char *path,
                         size_t size);
/* What was asked since the last clear, one line a call in order:
** "generate <project> <scenario>", "view <project> <scenario>" or the
** runs' "report <project> <scenario> <options>" (then the generate; null
** names as "").  Valid until the next call of this library. */
/* ours */
const char *PlonX_Requests(void);
/* ours */
void PlonX_Requests_Clear(void);

#ifdef __cplusplus
}
#endif

#endif /* PLON_H */
