/*
** The means and confidence intervals of a statistic, until the Graph
** Operations dialog and its computation land: nothing is computed, so a
** graph that asks for intervals shows the statistic's own values.
*/
#include "an_int.h"

void an_zoneops_calc_ci(AnT_Vector *, int) {}
