/*
** Orbit conversion: turns an orbit exported by the STK tool kit (an
** ephemeris ".sa" or ".v" file) into an orbit file of the host (typed-file
** kind 23).
**
** This is our own headless stand-in for the outside orbit conversion
** library.  Its orbit file is a text of our own, line by line:
**
**   orbit 1                  format word and version
**   source <base name>       the STK file it was made from
**   points <n>               number of ephemeris points
**   <t> <x> <y> <z>          n lines: seconds and position in meters
**
** An STK file is read as text: every line that begins with four numbers
** (time and position) is an ephemeris point, every other line is header or
** comment and is skipped.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef VUND_H
#define VUND_H

#ifdef __cplusplus
extern "C" {
#endif

/* Typed-file kind of orbit files. */
#define VUNDC_ORBIT_FILE_KIND 23

/* Writes the orbit file orbit_name from the STK file at stk_path,
** replacing one of that name atomically.  1, or -1 with an error print
** when the STK file cannot be read, holds no ephemeris point, or the
** orbit file cannot be written (an existing orbit file is then left as it
** was). */
int Orb_Stk_Orbit_File_To_Telvo_Convert(const char *stk_path, const char *orbit_name);

#ifdef __cplusplus
}
#endif

#endif /* VUND_H */
