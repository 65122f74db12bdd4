/*
** The network import inside its library: what its parts share and nothing
** outside it calls.  The public header is nt_import.h.
*/
#ifndef NT_IMPORT_INT_H
#define NT_IMPORT_INT_H

#include <stddef.h>

#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The library paths of a submap path (the submap tree's texts from its
** root, joined by the character 1): the full path is the path after its
** first separator, the root's own name dropped, with every "." made "_"
** and then every separator made "."; the parent path is the full path cut
** at its last "." (empty when it has none).  A path of the root alone, or
** with no separator, gives two empty paths.  Each buffer (either may be
** null) takes size bytes, the text cut to fit. */
void nt_import_submap_path_convert(const char *submap_path, char *full_path, char *parent_path,
                                   size_t size);
/* The aggregation choice as the level of the library's conversion and of
** the response subtree: 0, 1 and 2 stay, any other value gives 0; a null
** output is skipped. */
void nt_import_convert_aggregation(int llm_index, int *vlimport_agg_ptr, int *response_agg_ptr);
/* The full path and the response aggregation level of the scenario's last
** import, from its import settings: empty and 0 without them. */
void nt_import_scenario_submap(PjT_Scenario *scenario, char *full_path, size_t size, int *level);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_IMPORT_INT_H */
