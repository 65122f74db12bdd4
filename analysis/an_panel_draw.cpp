/*
** This is the implementation of the drawing of panels: which values a
** graph shows for each of its statistics.
*/
#include "an_int.h"

/* ========================================================================
** The values a graph shows
*/
int an_vector_displays_ci(const AnT_Vector *vector) {
    switch (vector->draw_style) {
    case AnC_Style_Sample_Hold:
    case AnC_Style_Bar:
    case AnC_Style_Square_Wave:
    case AnC_Style_Bar_Chart:
    case AnC_Style_Own:
        return 0;
    default:
        return 1;
    }
}

void an_zone_display_vector_get(AnT_Zone *zone, AnT_Vector *vector, VeT_Vector *out) {
    if (an_vector_displays_ci(vector) && zone->show_ci) {
        if (!vector->ci_computed || vector->ci_level_computed != zone->ci_level)
            an_zoneops_calc_ci(vector, zone->ci_level);
        /* Until intervals exist at the graph's level, the values shown are
        ** the statistic's own. */
        if (vector->ci_computed && vector->ci_level_computed == zone->ci_level) {
            *out = vector->ci_data;
            return;
        }
    }
    *out = vector->data.vector_type == VeC_Type_Enumerated ? vector->enum_display : vector->data;
}
