/*
** What the network editor offers on a right click and on a pointer rest:
** the popup menus of a node, a link, an annotation and the empty canvas,
** the rename prompt, the attribute dialogs opened near the clicked object
** (with the selected objects as their group and the external-tool actions
** of the object's type) and the tooltip of chosen attribute values.
*/
#include <string.h>

#include <string>

#include "cavo.h"
#include "nt_int.h"

namespace {

const int kCanvasGap = 8; /* dialogs open this far from the click */

/* The group of an attribute dialog: the model's selected objects. */
void selected_group(void *model, KelT_Ll_Desc *list) {
    nt_selected_list_gen(static_cast<NtT_Model *>(model), list);
}

std::string title_of(ObjT_Object *obj) {
    char name[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, name);
    return std::string("(") + name + ") Attributes";
}

HuxT_Point point_at(int x, int y) {
    return HuxT_Point{static_cast<short>(x), static_cast<short>(y)};
}

/* The site's canvas position in the current subnet and its icon's size. */
void site_geometry(NtT_Site *site, HuxT_Point *pos, int *width, int *height) {
    *pos = point_at(0, 0);
    *width = *height = 0;
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    if (!sub || !sub->subnet_data) return;
    nt_site_pos_get(sub->subnet_data, site, pos);
    if (HuxT_Icon *icon = nt_site_icon_find(sub->subnet_data, site)) {
        *width = icon->width;
        *height = icon->height;
    }
}

HuxT_Point below(const HuxT_Point *point) {
    return point ? point_at(point->x, point->y + kCanvasGap) : point_at(0, 0);
}

/* Steps shared by the dialogs of sites and links: the external-tool
** actions of the type, the dialog, its subnet tag and its group. */
void network_dialog_open(ObjT_Object *obj, const char *type, ObjT_Ruv_Action_Proc handler,
                         HuxT_Point at, int advanced) {
    NtT_Model *m = NtI_Model_Ptr;
    obj_attrlist_pubrefs_update(obj);
    obj_ruv_actions_add(obj, type, handler);
    std::string title = title_of(obj);
    HuxT_Dbox *dbox = nt_obj_dbox_attr_open(
        obj, &at, title.c_str(), NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->ad_registry : nullptr,
        8 | (advanced ? 0x100 : 0));
    if (!dbox) return;
    NtT_Site *sub = nt_current_subnet(m);
    if (sub && sub->subnet_data) Hux_Dbox_Client_Type_Set(dbox, sub->subnet_data->dbox_client_type);
    Obj_Dbox_Attr_Group_Data_Register(dbox, selected_group, m);
}

/* ------------------------------------------------------------------------
** The right-click record
*/
void record_free(NtT_Right_Click_State *rc) { Kel_Unimem_Free(rc); }

/* Pops the interaction state when it is the one that carries the record. */
void record_state_pop(NtT_Right_Click_State *rc) {
    HuxT_State *st = Hux_State_Ptr();
    if (st && st->client == rc) Hux_Dealloc_State();
}

/* The record of the chosen menu, now the selection procedure's: the menu
** lets go of it and its interaction state is popped. */
NtT_Right_Click_State *record_take(HuxT_Menu_Event *ev) {
    if (!ev || !ev->menu) return nullptr;
    auto *rc = static_cast<NtT_Right_Click_State *>(Hux_Dbox_State_Get(ev->menu));
    if (!rc) return nullptr;
    Hux_Dbox_State_Set(ev->menu, nullptr);
    record_state_pop(rc);
    return rc;
}

/* A menu closed without a choice still holds its record: it goes here. */
int menu_destroyed(HuxT_Dbox *menu, HuxT_Dbox_Event_Record *) {
    auto *rc = static_cast<NtT_Right_Click_State *>(Hux_Dbox_State_Get(menu));
    if (!rc) return 1;
    Hux_Dbox_State_Set(menu, nullptr);
    record_state_pop(rc);
    record_free(rc);
    return 1;
}

/* Opens the name prompt of the object; the record belongs to the prompt
** from now.  false when it could not be opened (the record stays the
** caller's). */
bool name_prompt_open(NtT_Right_Click_State *rc, ObjT_Object *obj, HuxT_Proc done) {
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return false;
    st->client = rc;
    char name[OBJC_TEXT_SIZE] = "";
    if (obj_attr_get(nullptr, obj, "name", name) != 1) name[0] = '\0';
    rc->popup = Hux_Prompt_Open("name : ", reinterpret_cast<intptr_t>(rc), name, done,
                                nt_right_click_name_abort, Kel_Vnop, 1);
    return true;
}

/* The selection of a node's or a link's menu: 0 edit, 1 rename, 2
** advanced edit, 3 similar objects.  A disabled rename entry does
** nothing. */
void object_menu_select(HuxT_Menu_Event *ev, bool is_site) {
    const char *entry = Hux_Dbox_Menu_Item_Text_Get(ev, ev ? ev->index : -1);
    NtT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    HuxT_Point at = point_at(rc->x, rc->y);
    bool kept = false;
    switch (ev->index) {
    case 0:
    case 2:
        if (is_site) nt_right_click_edit_node_obj(rc->site, ev->index == 2, &at);
        else nt_right_click_edit_link_obj(rc->link, rc->segment, ev->index == 2, &at);
        break;
    case 1:
        if (entry && entry[0] == '!') break;
        if (is_site && rc->site)
            kept = name_prompt_open(rc, rc->site->attr_obj, nt_right_click_name_node);
        else if (!is_site && rc->link)
            kept = name_prompt_open(rc, rc->link->attr_obj, nt_right_click_name_link);
        break;
    case 3:
        if (is_site) nt_similar_site_select(NtI_Model_Ptr, rc->site);
        else nt_similar_link_select(NtI_Model_Ptr, rc->link);
        break;
    default: break;
    }
    if (!kept) record_free(rc);
}

/* The prompt's record, popped off the interaction states. */
NtT_Right_Click_State *prompt_record_take() {
    HuxT_State *st = Hux_State_Ptr();
    auto *rc = st ? static_cast<NtT_Right_Click_State *>(st->client) : nullptr;
    if (rc) Hux_Dealloc_State();
    return rc;
}

/* Stores a typed name through the object library; a refusal is reported
** with the reason.  Either way the model changed, unless the object has
** no "name".  1 stored, -1 refused, 0 no "name" attribute. */
int name_store(ObjT_Object *obj, const char *name, int options) {
    ObjT_Attr *attr = nullptr;
    if (!obj || obj_attr_obtain_by_name(obj, "name", &attr) != 1) return 0;
    int error = 0;
    int r = obj_attr_value_set(&error, obj, attr, 0, options, name ? name : "");
    nt_model_unsave();
    if (r == -1) obj_attr_error(attr->def, error);
    return r == -1 ? -1 : 1;
}

} // namespace

/* ========================================================================
** Right click and its menus
*/
extern "C" void nt_right_click(void) {
    KEL_FN("nt_right_click");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    auto *rc = static_cast<NtT_Right_Click_State *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(NtT_Right_Click_State)));
    if (!rc) return;
    memset(rc, 0, sizeof *rc);
    HuxT_Point pt = Hux_Point;
    rc->x = pt.x;
    rc->y = pt.y;
    rc->segment = -1;
    KelT_Textlist *entries = Kel_Textlist_Create();
    if (!entries) {
        record_free(rc);
        return;
    }
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(8, &area, &descent);
    int at = Hux_Point_Pack(pt.x - area.width, pt.y - (area.height + descent) / 2);

    HuxT_Menu_Proc proc;
    if ((rc->site = nt_site_find(m, &pt))) {
        for (const char *e : {"Edit Attributes", nt_menu_set_name_str(), "Advanced Edit Attributes",
                              "Select Similar Nodes"})
            Kel_Textlist_Append(entries, e);
        proc = nt_right_click_node_select;
    } else if ((rc->link = nt_link_find(m, &pt, &rc->segment))) {
        for (const char *e : {"Edit Attributes", nt_menu_set_name_str(), "Advanced Edit Attributes",
                              "Select Similar Links"})
            Kel_Textlist_Append(entries, e);
        proc = nt_right_click_link_select;
    } else if ((rc->annot = nt_annot_obj_find(m, &pt))) {
        Kel_Textlist_Append(entries, "Edit Attributes");
        proc = nt_right_click_annot_select;
    } else {
        for (const char *e : {"Go To Parent Subnetwork", "Zoom To Selection", "Zoom In", "Zoom Out",
                              "Zoom To Window"})
            Kel_Textlist_Append(entries, e);
        proc = nt_right_click_dead_space_select;
    }

    HuxT_State *st = Hux_Alloc_State();
    HuxT_Dbox *menu = nullptr;
    if (st) {
        st->client = rc;
        menu = Hux_Dbox_Mmenu_Open(at, entries, static_cast<int>(0x80000005u), -1, 8, 0, proc);
    }
    Kel_Textlist_Destroy(entries);
    if (!menu) {
        record_state_pop(rc);
        record_free(rc);
        return;
    }
    rc->popup = menu;
    Hux_Dbox_State_Set(menu, rc);
    Hux_Dbox_Action_Set(menu, 6, menu_destroyed);
}

extern "C" const char *nt_menu_set_name_str(void) {
    KEL_FN("nt_menu_set_name_str");
    if (Kel_Pref_Bool("NtE_Readonly") &&
        obj_attr_name_is_frozen("name", Kel_Pref_Textlist("NtE_Editable_Attributes")))
        return "!Set Name";
    return "Set Name";
}

extern "C" void nt_right_click_node_select(HuxT_Menu_Event *ev) {
    KEL_FN("nt_right_click_node_select");
    object_menu_select(ev, true);
}

extern "C" void nt_right_click_link_select(HuxT_Menu_Event *ev) {
    KEL_FN("nt_right_click_link_select");
    object_menu_select(ev, false);
}

extern "C" void nt_right_click_annot_select(HuxT_Menu_Event *ev) {
    KEL_FN("nt_right_click_annot_select");
    NtT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    HuxT_Point at = point_at(rc->x, rc->y);
    if (ev->index == 0) nt_right_click_edit_annot_obj(rc->annot, &at);
    record_free(rc);
}

extern "C" void nt_right_click_dead_space_select(HuxT_Menu_Event *ev) {
    KEL_FN("nt_right_click_dead_space_select");
    std::string entry;
    if (const char *t = Hux_Dbox_Menu_Item_Text_Get(ev, ev ? ev->index : -1)) entry = t;
    NtT_Right_Click_State *rc = record_take(ev);
    if (!rc) return;
    if (entry == "Go To Parent Subnetwork") nt_subnet_previous();
    else if (entry == "Zoom In") nt_zoom_direct();
    else if (entry == "Zoom Out") nt_unzoom();
    else if (entry == "Zoom To Window") nt_zoom_full();
    else if (entry == "Zoom To Selection") nt_zoom_selected();
    record_free(rc);
}

/* ========================================================================
** Renaming
*/
extern "C" void nt_right_click_name_node(void) {
    KEL_FN("nt_right_click_name_node");
    NtT_Right_Click_State *rc = prompt_record_take();
    if (!rc) return;
    nt_right_click_node_name_set(rc->site, Hux_String);
    record_free(rc);
}

extern "C" void nt_right_click_name_link(void) {
    KEL_FN("nt_right_click_name_link");
    NtT_Right_Click_State *rc = prompt_record_take();
    if (!rc) return;
    nt_right_click_link_name_set(rc->link, Hux_String);
    record_free(rc);
}

extern "C" void nt_right_click_name_abort(void) {
    KEL_FN("nt_right_click_name_abort");
    if (NtT_Right_Click_State *rc = prompt_record_take()) record_free(rc);
}

extern "C" void nt_right_click_node_name_set(NtT_Site *site, const char *name) {
    KEL_FN("nt_right_click_node_name_set");
    /* The name index is brought up to date after a stored name. */
    if (site && name_store(site->attr_obj, name, 7) == 1 && NtI_Model_Ptr)
        nt_objbase_site_update(NtI_Model_Ptr, site);
}

extern "C" void nt_right_click_link_name_set(NtT_Link *link, const char *name) {
    KEL_FN("nt_right_click_link_name_set");
    /* A refused name is reported as a node's is: the user learns why the
    ** link kept its name. */
    if (link && name_store(link->attr_obj, name, 6) == 1 && NtI_Model_Ptr)
        nt_objbase_link_update(NtI_Model_Ptr, link);
}

/* ========================================================================
** Attribute dialogs
*/
extern "C" HuxT_Dbox *nt_obj_dbox_attr_open(ObjT_Object *obj, HuxT_Point *point, const char *title,
                                            NtT_AD_Dbox_Registry *registry, int options) {
    KEL_FN("nt_obj_dbox_attr_open");
    if (Kel_Pref_Bool("NtE_Readonly"))
        return Obj_Dbox_Attr_Open_Frozen(obj, point, title, registry, options,
                                         Kel_Pref_Textlist("NtE_Editable_Attributes"));
    return Obj_Dbox_Attr_Open(obj, point, title, registry, options);
}

extern "C" void nt_right_click_edit_node_obj(NtT_Site *site, int advanced, HuxT_Point *point) {
    KEL_FN("nt_right_click_edit_node_obj");
    NtT_Model *m = NtI_Model_Ptr;
    if (!site || !site->attr_obj || !m) return;
    HuxT_Point at = below(point);
    if (!point) {
        HuxT_Point pos;
        int w, h;
        site_geometry(site, &pos, &w, &h);
        at = point_at(pos.x - w / 2, pos.y + h / 2 + 16);
    }
    nt_attr_site_update(m, site);
    char model[OBJC_TEXT_SIZE] = "";
    if (!NT_SITE_IS_SUBNET(site->type) &&
        obj_attr_get(nullptr, site->attr_obj, "model", model) == 1) {
        nt_refs_new_node_reg(m, model);
        /* Only an existing node model file is read: "NONE" or a missing
        ** model keep their dialog without process references. */
        void *node_model = nullptr;
        if (Kel_Tfile_Exists(NDC_MODEL_FILE_KIND, model) == 1 &&
            yardep_obtain(YarI_Node_Model_Depot, model, &node_model) == 1 && node_model)
            nd_refs_process_get(static_cast<NdT_Model *>(node_model), m->process_refs);
    }
    char type[32];
    nt_site_object_type_get(site, type);
    network_dialog_open(site->attr_obj, type, nt_obj_site_hndl_ruv_action, at, advanced);
}

extern "C" void nt_right_click_edit_link_obj(NtT_Link *link, int segment, int advanced,
                                             HuxT_Point *point) {
    KEL_FN("nt_right_click_edit_link_obj");
    (void)segment;
    NtT_Model *m = NtI_Model_Ptr;
    if (!link || !link->attr_obj || !m) return;
    char model[OBJC_TEXT_SIZE] = "";
    if (obj_attr_get(nullptr, link->attr_obj, "model", model) == 1) nt_refs_new_link_reg(m, model);
    nt_attr_link_update(m, link, 0);
    char type[32];
    nt_link_object_type_get(link, type);
    network_dialog_open(link->attr_obj, type, nt_obj_link_hndl_ruv_action, below(point), advanced);
}

extern "C" void nt_right_click_edit_annot_obj(AnnotT_Obj *annot, HuxT_Point *point) {
    KEL_FN("nt_right_click_edit_annot_obj");
    if (!annot || !annot->objptr) return;
    HuxT_Point at = below(point);
    if (annot->type != AnnotC_Line) {
        HuxT_Bbox box;
        Annot_Bbox_Coord_Loc_To_Hux(annot, &box);
        at = point_at(box.x1 - kCanvasGap, box.y1 + kCanvasGap);
    }
    std::string title = title_of(annot->objptr);
    obj_attrlist_pubrefs_update(annot->objptr);
    HuxT_Dbox *dbox =
        nt_obj_dbox_attr_open(annot->objptr, &at, title.c_str(),
                              NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->ad_registry : nullptr, 2);
    if (dbox) Obj_Dbox_Attr_Group_Data_Register(dbox, selected_group, NtI_Model_Ptr);
}

/* ------------------------------------------------------------------------
** External-tool actions of the dialogs
*/
namespace {
void ruv_action_run(ObjT_Object *obj, ObjT_Attr *action, int parent_id, const char *type,
                    HuxT_Point at) {
    char full[1024];
    nt_tree_full_name_get(NtI_Model_Ptr, obj, parent_id, full);
    full[511] = '\0';
    obj_hndl_ruv_action(obj, Hux_Point_Pack(at.x, at.y), action->def->name, type, full);
}
} // namespace

extern "C" void nt_obj_site_hndl_ruv_action(ObjT_Object *obj, ObjT_Attr *action) {
    KEL_FN("nt_obj_site_hndl_ruv_action");
    auto *site = static_cast<NtT_Site *>(obj_object_owner_get(obj));
    if (!site || !action) return;
    HuxT_Point pos;
    int w, h;
    site_geometry(site, &pos, &w, &h);
    char type[32];
    nt_site_object_type_get(site, type);
    ruv_action_run(obj, action, site->parent_id, type, point_at(pos.x + w / 2, pos.y - h / 2 + 16));
}

extern "C" void nt_obj_link_hndl_ruv_action(ObjT_Object *obj, ObjT_Attr *action) {
    KEL_FN("nt_obj_link_hndl_ruv_action");
    auto *link = static_cast<NtT_Link *>(obj_object_owner_get(obj));
    if (!link || !action) return;
    char type[32];
    nt_link_object_type_get(link, type);
    HuxT_Point pt = Hux_Point;
    ruv_action_run(obj, action, link->parent_id, type, below(&pt));
}

/* ========================================================================
** Tooltip
*/
namespace {

/* Brings an object's attributes up to date under the busy cursor and a
** progress bar. */
template <class F> void busy_update(F update) {
    Hux_Set_Cursor(1, 3);
    Hux_Progress_Bar_Start("Determining Attribute Values", 1);
    Hux_Force_Gfx();
    update();
    Hux_Progress_Bar_Advance(1);
    Hux_Set_Cursor(1, 0);
    Hux_Force_Gfx();
    Hux_Progress_Bar_End();
}

} // namespace

extern "C" int nt_tooltip_show(void) {
    KEL_FN("nt_tooltip_show");
    static int last_show = 0;
    static NtT_Model *last_model = nullptr;
    static NtT_Site *last_subnet = nullptr;
    static HuxT_Point last_point = {0, 0};

    const KelT_Textlist *site_names = Kel_Pref_Textlist("NtE_Tooltip_Site_Attributes");
    const KelT_Textlist *link_names = Kel_Pref_Textlist("NtE_Tooltip_Link_Attributes");
    const KelT_Textlist *annot_names = Kel_Pref_Textlist("NtE_Tooltip_Annot_Attributes");
    auto count = [](const KelT_Textlist *l) { return l ? Kel_Textlist_Count(l) : 0; };
    if (count(site_names) + count(link_names) + count(annot_names) <= 0) {
        last_model = nullptr;
        return 0;
    }
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    HuxT_Point pt = Hux_Point;
    int visible = Hux_Tooltip_Visible() ? 1 : 0;
    if (visible == last_show && last_model == m && last_subnet == sub && last_point.x == pt.x &&
        last_point.y == pt.y)
        return last_show;

    KelT_Textlist *lines = Kel_Textlist_Create();
    bool update = Kel_Pref_Bool("NtE_Tooltip_Object_Update") != 0;
    int segment = -1;
    if (lines && m) {
        if (NtT_Site *site = nt_site_find(m, &pt)) {
            if (update) busy_update([&] { nt_attr_site_update(m, site); });
            Obj_Object_Tooltip_Description_Create(site->attr_obj, site_names, lines);
        } else if (NtT_Link *link = nt_link_find(m, &pt, &segment)) {
            if (update) busy_update([&] { nt_attr_link_update(m, link, 0); });
            Obj_Object_Tooltip_Description_Create(link->attr_obj, link_names, lines);
        } else if (AnnotT_Obj *annot = nt_annot_obj_find(m, &pt)) {
            if (update) busy_update([&] { obj_attrlist_pubrefs_update(annot->objptr); });
            Obj_Object_Tooltip_Description_Create(annot->objptr, annot_names, lines);
        }
    }
    int shown = lines && Kel_Textlist_Count(lines) > 0 ? 1 : 0;
    if (shown) Hux_Tooltip_Textlist_Open(lines);
    Kel_Textlist_Destroy(lines);
    last_show = shown;
    last_model = m;
    last_subnet = sub;
    last_point = pt;
    return last_show;
}
