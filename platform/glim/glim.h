/*
** The schedule editor: the dialog in which a user schedules automated
** simulations.  Our own headless stand-in for the outside schedule editor
** library: it records each opening and shows nothing.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef GLIM_H
#define GLIM_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the schedule editing dialog (recorded only). */
void Sched_Edit_Dbox_Open(void);

/* How many times the dialog was opened since the program started. */
/* ours */
int GlimX_Open_Count(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* GLIM_H */
