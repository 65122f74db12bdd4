/*
** Internals shared by the model graphics sources; not part of yargfx.h.
*/
#ifndef YARGFX_INTERNAL_H
#define YARGFX_INTERNAL_H

#include <math.h>

#include "yargfx.h"

namespace yargfx {

/* The nearest 16-bit coordinate: values beyond the range (infinities too)
** give its ends, NaN, which no comparison places, gives 0. */
inline short clamp16(double v) {
    if (isnan(v)) return 0;
    v = floor(v + 0.5);
    return static_cast<short>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

/* The mapping of a subnet's view in use from subnet coordinates to canvas
** pixels, read once for a run of points (a path, a box). */
struct View_Map {
    double minx_x, minx_y, resolution;
    int x_dir, y_dir;

    explicit View_Map(NtT_Subnet_Data *snd);
    /* What nt_unit_to_virtual gives for (x, y). */
    HuxT_Point point(double x, double y) const {
        return {clamp16((x - minx_x) * x_dir * resolution),
                clamp16((y - minx_y) * y_dir * resolution)};
    }
};

/* A site's (or any object's) "x position" and "y position", read by slot;
** false when it has none or one is promoted. */
bool attr_pos(ObjT_Object *obj, double *x, double *y);

} // namespace yargfx

#endif /* YARGFX_INTERNAL_H */
