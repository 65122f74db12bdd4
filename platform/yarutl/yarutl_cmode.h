/*
** Model utilities, capture-mode section: the texts that say how a
** statistic probe captures its values (docs/capture-mode-text.md), split
** into their parts and built from them.  The capture mode dialog of the
** probe editor and the statistic dialogs read and write them through
** these operations only.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_CMODE_H
#define YARUTL_CMODE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The capture modes by index: 0 "normal" (every value, no sampling),
** 1 "sample", 2 "bucket", 3 "glitch removal". */
/* ours */
#define PBC_CMODE_COUNT 4
extern const char *const PbI_Cmode_Strings[PBC_CMODE_COUNT];
/* The bucket modes by index; "sum_time" is shown as "sum / time". */
/* ours */
#define PBC_BMODE_COUNT 7
extern const char *const PbI_Bmode_Strings[PBC_BMODE_COUNT];
/* The total that stands for "default" in a parsed text. */
/* ours */
#define PBC_CMODE_DEFAULT_TOTAL (-1)

/* Splits a capture-mode text into its parts: the mode index, the values
** count (0 when not given), the seconds (0.0 when not given), the total (0
** when not given, PBC_CMODE_DEFAULT_TOTAL for "default"), the bucket mode
** index (0 when not given) and the reset flag, which is written only when
** the text says "reset" or "no reset".  1, or -1 for a text that does not
** follow the grammar (then the outputs hold mode 0 and the parts read
** before the fault).  Any output may be null. */
int pb_cmode_parse(const char *text, int *mode, int *every_values, double *every_seconds,
                   int *total, int *bucket_mode, int *reset);
/* Writes into text_out (at least 256 bytes) the text of the parts: the
** mode's name, then "every <s> seconds" when the seconds are not 0, else
** "every <n> values" when the count is not 0, else "total <t>" when the
** total text is not empty, and for the bucket mode its bucket mode's name,
** each part after a "/".  An unknown mode or bucket mode index writes
** index 0's name. */
void pb_cmode_format(char *text_out, int mode, int every_values, double every_seconds,
                     const char *total_text, int bucket_mode);
/* Nonzero when the total is the default total. */
int pb_cmode_default_total(int total);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_CMODE_H */
