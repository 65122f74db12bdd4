/*
** The configuration writer, until the configuration file commands land:
** every write is refused with an error print, so that nothing claims a
** configuration was saved.
*/
#include "an_int.h"

int an_model_normalized_write_file(void *) {
    Kel_Error_Print(2, "an", "The analysis configuration writer is not available:",
                    "nothing was written.", nullptr);
    return -1;
}
