/*
** The hit test of the probe area: the probe whose icon lies under a point
** of the probe area.
*/
#include "pb_int.h"

extern "C" PbT_Probe *pb_probe_find(HuxT_Point *point) {
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && point && m->probes && i < m->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(m->probes->items[i]);
        if (!p->icon) continue;
        int hw = p->icon->width / 2, hh = p->icon->height / 2;
        HuxT_Bbox box{p->x - hw, p->y - hh, p->x + hw, p->y + hh};
        if (in_bbox(point, &box)) return p;
    }
    return nullptr;
}
