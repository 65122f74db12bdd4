/*
** The aliases dialog of one node: its aliases as a one-column list; OK
** stores the list, runs the uniqueness check with its report and marks the
** model changed, Cancel drops the edits.  Several may be open at once.
*/
#include <new>
#include <string>

#include "nt_dbox_layout.h"
#include "nt_int.h"

namespace {

/* The state of one open dialog. */
struct NtT_Node_Alias_Dbox_State {
    NtT_Site *site;     /* the node, not owned */
    HuxT_Control *table; /* the one-column table */
};

KelT_Catmem_Desc *state_pool() {
    static KelT_Catmem_Desc *pool =
        Kel_Catmem_Register("Node Alias Dbox State", sizeof(NtT_Node_Alias_Dbox_State));
    return pool;
}

NtT_Node_Alias_Dbox_State *state_of(HuxT_Control *ctl) {
    return static_cast<NtT_Node_Alias_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

} // namespace

extern "C" void *nt_node_alias_dbox_state_create(void) {
    return Kel_Catmem_Alloc(state_pool(), 0);
}

extern "C" int nt_node_alias_dbox_close(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    Kel_Unimem_Free(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    Hux_Dbox_Destroy(d);
    return 0;
}

extern "C" int nt_node_alias_dbox_cancel(HuxT_Control *ctl) { return nt_node_alias_dbox_close(ctl); }

extern "C" int nt_node_alias_dbox_ok(HuxT_Control *ctl) {
    KEL_FN("nt_node_alias_dbox_ok");
    NtT_Node_Alias_Dbox_State *s = state_of(ctl);
    if (!s || !s->site) return nt_node_alias_dbox_close(ctl);
    KelT_Textlist *list = Hux_Frame_Onecol_Table_Data_Get(s->table);
    if (!s->site->alias_obj) s->site->alias_obj = new (std::nothrow) Nt_Node_Alias();
    if (s->site->alias_obj) s->site->alias_obj->set_alias_textlist(list);
    else Kel_Textlist_Destroy(list); /* out of memory: the edits are lost */
    KelT_Ll_Desc *pairs = Nt_Hname_Site_Pair_List_Generate();
    KelT_Ll_Desc *dups = Nt_Verify_Aliases_Unique(pairs);
    Nt_Aliases_Duplicates_Report(dups);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
    Nt_Hname_Site_Pair_List_Destroy(pairs);
    nt_model_unsave();
    return nt_node_alias_dbox_close(ctl);
}

extern "C" void nt_node_alias_dbox_create(NtT_Site *site, HuxT_Point *point) {
    KEL_FN("nt_node_alias_dbox_create");
    (void)point; /* the dialog's place does not follow the click */
    if (!site) return;
    auto *s = static_cast<NtT_Node_Alias_Dbox_State *>(nt_node_alias_dbox_state_create());
    if (!s) return;
    char name[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, site->attr_obj, "name", name);
    std::string title = std::string("Node Aliases : (") + name + ")";
    HuxT_Bbox rect = nt_layout::box(10, 10, 10, 10);
    HuxT_Dbox *d = Hux_Dbox_Create(title.c_str(), &rect, 21, s);
    if (!d) {
        Kel_Unimem_Free(s);
        return;
    }
    HuxT_Bbox r = nt_layout::box(200, 180, 280, 205);
    HuxT_Control *ok = Hux_Ctl_Button_Create("OK", &r, 0, "OK", nt_node_alias_dbox_ok);
    if (Hux_Dbox_Ctl_Add(d, ok) == 1) Hux_Dbox_Ctl_Default_Set(d, ok);
    r = nt_layout::box(110, 180, 190, 205);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Cancel", &r, 0, "Cancel", nt_node_alias_dbox_cancel));
    KelT_Textlist *empty = site->alias_obj ? nullptr : Kel_Textlist_Create();
    KelT_Textlist *aliases = site->alias_obj ? site->alias_obj->get_alias_textlist() : empty;
    r = nt_layout::box(20, 20, 280, 170);
    HuxT_Control *table = Hux_Frame_Onecol_Table_Create(d, &r, "Alias", "Aliases:", aliases, 110, 5);
    Kel_Textlist_Destroy(empty); /* the frame holds its own copy of the lines */
    Hux_Dbox_Show(d);
    s->site = site;
    s->table = table;
}
