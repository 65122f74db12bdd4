/*
** Creating network objects from a palette icon: a left click on a node
** icon asks for the site's location, on a link icon starts the link's
** path, on a subnet icon runs the subnet tool; a right click on a node or
** link icon opens the model's description view.
*/
#include <stdint.h>

#include <set>
#include <string>

#include "nt_int.h"
#include "zor.h"

namespace {

/* The texts a placement carries outlive the click and any rebuild of the
** palette that follows it: they are kept here for the library's life, one
** copy per distinct text (bounded by the models there are). */
const char *kept_text(const char *text) {
    static auto *texts = new std::set<std::string>; /* lives for the process */
    return texts->insert(text ? text : "").first->c_str();
}

/* The object table row of a node icon's kind. */
const int kNodeTypeId[3] = {34, 35, 36};

} // namespace

extern "C" int nt_browser_net_obj_create(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_net_obj_create");
    HuxT_Dbox *palette = Hux_Ctl_Owner(ctl_ptr);
    const char *name = Hux_Ctl_Name(ctl_ptr);
    if (!name || !*name) return -1;
    const char *icon = kept_text(Hux_Ctl_Icon_Name(ctl_ptr));
    const char *doc = kept_text(Hux_Ctl_Help_Card_Get(ctl_ptr));
    const char *tooltip = kept_text(Hux_Ctl_Tooltip_Get(ctl_ptr));
    int kind = nt_browser_ctl_kind(ctl_ptr);
    if (kind >= NtC_Icon_Fix && kind <= NtC_Icon_Sat) {
        HuxT_State *st = Hux_Alloc_State();
        if (!st) return 1;
        int type_id = kNodeTypeId[kind];
        st->word[NtC_Req_Kind] = reinterpret_cast<void *>(static_cast<intptr_t>(kind));
        st->word[NtC_Req_Icon] = const_cast<char *>(icon);
        st->word[NtC_Req_Model] = const_cast<char *>(kept_text(name));
        st->word[NtC_Req_Defs] = obj_attr_def_array_get(type_id);
        st->word[NtC_Req_Count] =
            reinterpret_cast<void *>(static_cast<intptr_t>(obj_attr_def_unhint_count_get(type_id)));
        st->word[NtC_Req_Palette] = palette;
        st->word[NtC_Req_Doc] = const_cast<char *>(doc);
        st->word[NtC_Req_Tooltip] = const_cast<char *>(tooltip);
        HuxT_Icon *found = Hux_Find_Icon(icon, 1);
        /* An icon the toolkit does not know: the size of a standard one. */
        HuxT_Rect rect =
            found ? HuxT_Rect{0, 0, (short)found->width, (short)found->height} : NtI_Site_Rect;
        int snap = ZorE_No_Snap ? 0 : 1;
        Hux_Locate_Rect(nt_site_locate, "Select Location", &rect, Hux_Color_Tool_Fg_Get(), snap, 3);
    } else if (kind >= NtC_Icon_Simplex && kind <= NtC_Icon_Tap) {
        nt_link_create_kind(kind - NtC_Icon_Simplex, kept_text(name), doc, tooltip, palette);
    } else if (kind == NtC_Icon_Subnet_Fix) {
        nt_create_subnet_fix();
    } else if (kind == NtC_Icon_Subnet_Mob) {
        nt_create_subnet_mob();
    } else if (kind == NtC_Icon_Subnet_Sat) {
        nt_create_subnet_sat();
    }
    return 1;
}

extern "C" int nt_browser_net_obj_view(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_net_obj_view");
    int kind = nt_browser_ctl_kind(ctl_ptr);
    if (kind >= NtC_Icon_Fix && kind <= NtC_Icon_Sat) nt_node_view_op(ctl_ptr);
    else if (kind >= NtC_Icon_Simplex && kind <= NtC_Icon_Tap) nt_link_view_op(ctl_ptr);
    return 0;
}
