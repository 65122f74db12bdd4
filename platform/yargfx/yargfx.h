/*
** Model graphics: draws the sites, links and subnets of a network model
** into the GUI toolkit's display list, and maps canvas pixels to subnet
** coordinates through a subnet's view in use.
**
** Our own headless stand-in.  Drawing is exclusive-or drawing (pixel
** operation 6): the same call removes what it drew.
*/
#ifndef YARGFX_H
#define YARGFX_H

#include "hux.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The small node and subnet icons, filled by the network editor's first
** initialisation and kept for the life of the library. */
extern HuxT_Icon *NtI_Small_Node_Icon_Ptr;
extern HuxT_Icon *NtI_Small_Net_Icon_Ptr;

/* Canvas pixel (of the 10000 x 10000 scroll area) to subnet coordinates
** through the view in use of snd: x = minx_x + px / (x_dir * resolution),
** y likewise; the _prec form is the same (no rounding happens here). */
void nt_virtual_to_unit(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x, double *y);
void nt_virtual_to_unit_prec(NtT_Subnet_Data *snd, const HuxT_Point *point, double *x,
                             double *y);
/* The way back, rounded to the nearest pixel and clamped to 16 bits. */
void nt_unit_to_virtual(NtT_Subnet_Data *snd, double x, double y, HuxT_Point *point);

/* Gives the site the default icon of its kind ("fixed_comm", "subnet",
** ...), registering a 32 x 32 icon of that name when the toolkit has none. */
void nt_default_icon_set(NtT_Site *site);

/* Draws (or, drawn again, removes) one site, one link, and a whole model's
** current subnet.  view is the current subnet's data; org the canvas
** origin; option words are accepted and recorded only. */
void nt_site_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site,
                  const HuxT_Point *org, int option);
void nt_link_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Link *link,
                  const HuxT_Point *org, int option);
void nt_site_links_draw(NtT_Model *model, NtT_Subnet_Data *view, NtT_Site *site, int option);
void nt_model_draw(NtT_Model *model, const HuxT_Point *org, const HuxT_Bbox *box, int a,
                   int b);
/* Refreshes the model's pixel_bbox from the box and writes the origin. */
void nt_gfx_zone_define(NtT_Model *model, const HuxT_Bbox *box, HuxT_Point *org);

/* After a read: gives every site its icon from its "icon name" (or the
** default); the name is not used. */
void nt_model_read_post_ops(NtT_Model *model, const char *name);
/* Forgets the model's references (nothing is cached here). */
void nt_refs_deregister(NtT_Model *model);

#ifdef __cplusplus
}
#endif

#endif /* YARGFX_H */
