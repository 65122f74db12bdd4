/*
** Model utilities, object ids: the rule every model family gives its
** objects' ids by.  A model keeps a counter, the next id; each new object
** takes the counter's id and moves it one on.  The highest int is never
** given, so that the next id always exists and every id given is one the
** model's reader takes back.
*/
#ifndef YARUTL_IDS_H
#define YARUTL_IDS_H

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the counter has an id to give (0 up to below the highest int),
** else 0; prints nothing. */
/* ours */
int yar_object_id_left(int next_id);
/* The same as a check before an object is made: 1, or -1 with the error
** print "<who> the model has no object id left" (severity 2). */
/* ours */
int yar_object_id_check(int next_id, const char *who);
/* The same for count objects made at once (a paste), so that none is made
** when not all of them can be. */
/* ours */
int yar_object_ids_check(int next_id, int count, const char *who);

#ifdef __cplusplus
}
#endif

#endif /* YARUTL_IDS_H */
