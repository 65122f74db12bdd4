/*
** Attribute definition tables, export section: ATTRTAB_EXPORT marks what
** the library exports (the tables, their counts and the name tables the
** editors read); every other name of the library is hidden.
*/
#ifndef ATTR_EXPORT_H
#define ATTR_EXPORT_H

#if defined(__GNUC__)
#define ATTRTAB_EXPORT __attribute__((visibility("default")))
#else
#define ATTRTAB_EXPORT
#endif

#endif /* ATTR_EXPORT_H */
