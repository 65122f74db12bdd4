/*
** What the traffic archive stand-in's sources share: the archive file's
** bounds and the whole-file read.
*/
#ifndef TRAF_INT_H
#define TRAF_INT_H

#include <string>

#include "traf.h"

/* The first field of an archive file's first line. */
#define TRAFC_ARCHIVE_FORMAT "#traffic_archive"
/* Bounds of the archive file (docs/traffic-archive-file.md). */
#define TRAFC_TEXT_MAX 255            /* bytes of a text or name */
#define TRAFC_LINE_MAX 4096           /* bytes of a line but the rates line */
#define TRAFC_TIME_MAX 253402300799LL /* the last second of year 9999 */
#define TRAFC_INTERVAL_MAX 31622400   /* seconds: a leap year */
#define TRAFC_INTERVALS_MAX 1000000
#define TRAFC_ROWS_MAX 100000000
#define TRAFC_FILE_MAX ((size_t)1 << 30) /* bytes */

/* Reads the whole file into text: true, or false with an error print. */
bool traf_file_read(const char *file_name, std::string &text);

#endif /* TRAF_INT_H */
