/*
** The network import (library tovanimport): what the network editor calls
** to start a topology import from one of the two network management
** platforms.  Only what this header declares is exported.
*/
#ifndef NT_IMPORT_H
#define NT_IMPORT_H

#if defined(__GNUC__)
#define NT_IMPORT_EXPORT __attribute__((visibility("default")))
#else
#define NT_IMPORT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the topology import from the first (nt_import) or the second
** (nt_pelso_import) platform.  One platform serves a run of the program:
** once one of them has started, the other is refused with an error print
** (severity 2) that asks for a restart, and nothing else happens. */
NT_IMPORT_EXPORT void nt_import(void);
NT_IMPORT_EXPORT void nt_pelso_import(void);

/* What the imports were asked so far: the platform of the run (0 none yet,
** 1 the first, 2 the second) and how many starts were accepted.  Kept by
** the stub until the import is built, so that its callers can be tested. */
NT_IMPORT_EXPORT int nt_import_platform_get(void);
NT_IMPORT_EXPORT int nt_import_start_count(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_IMPORT_H */
