/*
** The basic library: its data-file reader, text splitting and the lists
** they hand out.
**
** This is our own headless stand-in for the outside basic library; only
** what the editors call is here.  Every name has C linkage.
**
** The data-file reader gives the lines of a text file, each without its
** line end ("\n", with any carriage returns before it), and passes over
** two kinds of lines that carry no data: empty lines, and comment lines,
** those whose first character is "#" (a file's own header among them).
** Line numbers that callers report count the lines given, not the lines
** of the file.
*/
#ifndef ZIB_H
#define ZIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* A list of texts owned by the list. */
typedef struct ZibT_List ZibT_List;

/* The data lines of the file at path, or null when it cannot be read (the
** caller reports; only a regular file of at most KELC_FILE_READ_MAX bytes
** is read, a folder, a FIFO, a device or a larger file refused before a
** byte of it is, with an error print saying why).  A file of no data lines
** gives an empty list. */
ZibT_List *zib_gdf_read(const char *path);
/* The fields of text between occurrences of any character of seps, empty
** fields kept ("a\t\tb" gives "a", "", "b"; "" gives one empty field); a
** null seps gives the whole text.  Null when memory runs out. */
ZibT_List *zib_str_decomp(const char *text, const char *seps);
/* Number of texts; 0 for null. */
int zib_list_size(const ZibT_List *list);
/* The text at position n (from 0), the list's own; null out of range. */
void *zib_list_access(const ZibT_List *list, int n);
/* Frees the texts and the list.  Null does nothing. */
void zib_list_free(ZibT_List *list);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZIB_H */
