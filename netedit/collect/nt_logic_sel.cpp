/*
** The work behind the Logical Object Selection dialog: the scope tests,
** the attribute refresh of the objects in scope, the candidate list (kept
** until the model changes or a kind or scope box does) and the application
** of the criteria to the model's selection.  The criteria are matched by
** the object library's selection criteria (obj.h).
*/
#include <string>
#include <unordered_map>

#include "nt_int.h"

namespace {

/* The boxes of the dialog, read once per operation.  A kind box counts
** only while its group box is ticked. */
struct Boxes {
    // Indexed by the object's type code, so the order of the box names in the constructor has to
    // follow the type numbering.
    int site_kind[6] = {0, 0, 0, 0, 0, 0};
    int link_kind[4] = {0, 0, 0, 0};
    int current = 0, child = 0, other = 0;
    // Set when at least one kind on that side counts; the callers use these to skip a whole site
    // or link pass.
    int any_site = 0, any_link = 0;

    explicit Boxes(HuxT_Dbox *d) {
        auto get = [d](const char *n) { return nt_logic_ckbox_get(d, n); };
        int node = get("c_node"), link = get("c_link"), subnet = get("c_subnet");
        const char *site_boxes[6] = {"c_node_fix",   "c_node_mob",   "c_node_sat",
                                     "c_subnet_fix", "c_subnet_mob", "c_subnet_sat"};
        const char *link_boxes[4] = {"c_sim", "c_dup", "c_bus", "c_tap"};
        for (int k = 0; k < 6; k++) {
            // Indexes 0 to 2 hang on the node group box and 3 to 5 on the subnet one. With
            // c_subnet_mob ticked but c_subnet clear, k = 4 stores 0, and sites of type 4 stay
            // out.
            site_kind[k] = (k < 3 ? node : subnet) && get(site_boxes[k]);
            any_site |= site_kind[k];
        }
        for (int k = 0; k < 4; k++) {
            link_kind[k] = link && get(link_boxes[k]);
            any_link |= link_kind[k];
        }
        current = get("c_current");
        child = get("c_child");
        other = get("c_other");
    }
    bool scope() const { return current || child || other; }
    // The range test must come before the lookup: a type of -1 or 6 is refused here instead of
    // indexing outside the array.
    bool site_admitted(const NtT_Site *s) const {
        return s->type >= 0 && s->type < 6 && site_kind[s->type];
    }
    bool link_admitted(const NtT_Link *l) const {
        return l->type >= 0 && l->type < 4 && link_kind[l->type];
    }
};

/* Whether the subnet C lies above the subnet p (p itself included), one
** walk per subnet: the answers are kept by subnet id for one operation. */
class Ancestry {
public:
    Ancestry(NtT_Model *m, int c) : model_(m), c_(c) {}
    // Climbs by recursion until it meets C, the top, an unknown id or a stored answer, then
    // records the result for each subnet it passed. With C = 3 and parents 9 -> 7 -> 3, above(9)
    // asks above(7), which sees parent 3 and returns 1; both 7 and 9 are then known, so their
    // other children cost one lookup.
    int above(int p) {
        // Everything lies below the top subnet, id 0, so no walk is needed.
        if (c_ == 0) return 1;
        auto it = known_.find(p);
        if (it != known_.end()) return it->second;
        int result = 0;
        NtT_Site *s = nt_site_id_to_ptr(model_, p);
        if (!s || s->id == 0) result = 0; /* up to the top: not below C */
        else if (s->id == c_ || s->parent_id == c_) result = 1;
        else result = above(s->parent_id);
        known_[p] = result;
        return result;
    }

private:
    NtT_Model *model_;
    int c_;
    // Answers hold only for this C and while no subnet is moved, so make a new Ancestry for each
    // operation.
    std::unordered_map<int, int> known_;
};

/* The scope rules shared by sites and links, for an object whose parent
** is p; b gives the ancestor test when the rules need it. */
template <typename B> int in_scope(int p, int c, int cur, int child, int other, B b) {
    // The order of these tests keeps the walk for last: b() is called only when p differs from c
    // and exactly one of child and other is ticked, or neither. For an object two levels down,
    // child alone gives 1 and other alone gives 0.
    if (cur && child && other) return 1;
    // An object directly in the current subnet answers to the cur box alone; child and other have
    // no say in it.
    if (p == c) return cur ? 1 : 0;
    if (child && other) return 1;
    int below = b();
    return (child && below) || (other && !below) ? 1 : 0;
}

// Uncached counterpart of Ancestry, for single questions. It starts at the site itself but
// compares parents, so a site does not count as its own ancestor unless c is 0, which is answered
// with 1 before the site is looked at, even a null one.
int site_ancestor_walk(NtT_Model *m, NtT_Site *site, int c) {
    if (c == 0) return 1;
    for (NtT_Site *s = site; s;) {
        if (s->id == 0) return 0;
        if (s->parent_id == c) return 1;
        s = nt_site_id_to_ptr(m, s->parent_id);
    }
    return 0;
}

} // namespace

/* ========================================================================
** Scope tests
*/
extern "C" int nt_site_ancestor(NtT_Site *site, NtT_Site *subnet) {
    return site && subnet ? site_ancestor_walk(NtI_Model_Ptr, site, subnet->id) : 0;
}

// The climb begins at the link's parent site. If that id resolves to no site the answer is 0,
// except for the top subnet.
extern "C" int nt_link_ancestor(NtT_Link *link, NtT_Site *subnet) {
    if (!link || !subnet) return 0;
    return site_ancestor_walk(NtI_Model_Ptr, nt_site_id_to_ptr(NtI_Model_Ptr, link->parent_id),
                              subnet->id);
}

// The ancestor test is passed as a callable, so the walk up the parents happens only if the boxes
// leave the question open.
extern "C" int nt_site_in_scope(NtT_Site *site, NtT_Site *current, int cur, int child, int other) {
    if (!site || !current) return 0;
    return in_scope(site->parent_id, current->id, cur, child, other,
                    [&] { return nt_site_ancestor(site, current); });
}

extern "C" int nt_link_in_scope(NtT_Link *link, NtT_Site *current, int cur, int child, int other) {
    if (!link || !current) return 0;
    return in_scope(link->parent_id, current->id, cur, child, other,
                    [&] { return nt_link_ancestor(link, current); });
}

/* ========================================================================
** Attribute refresh and candidates
*/
extern "C" void nt_logic_site_update(NtT_Logic_State *) {
    KEL_FN("nt_logic_site_update");
    NtT_Logic_State *s = nt_logic_state();
    NtT_Model *m = NtI_Model_Ptr;
    if (!s || !m) return;
    Boxes b(s->dbox);
    Hux_Set_Cursor(1, 3);
    Hux_Force_Gfx();
    if (b.other || b.child || b.current) {
        nt_progress_register(m, "Preparing For Logical Selection");
        // Other reaches outside the current subnet, so the whole model is refreshed; current and
        // child alone need only the current subnet's update.
        if (b.other) nt_attr_all_objs_update(m);
        else nt_attr_site_update_core(m, nt_current_subnet(m), 12);
        nt_progress_destroy(m);
    }
    Hux_Set_Cursor(1, 0);
    Hux_Force_Gfx();
}

extern "C" void nt_logic_sel_data_build(ObjT_Sel_Data *sel_data) {
    KEL_FN("nt_logic_sel_data_build");
    NtT_Logic_State *s = nt_logic_state();
    NtT_Model *m = NtI_Model_Ptr;
    if (!s || !m || !sel_data) return;
    // The comparison is strict: a list built at the same clock value as the last model change is
    // rebuilt, since the change may have come second. Returning here also skips the attribute
    // refresh.
    if (!s->dirty && s->build_time > m->dirty_time) return; /* current */
    s->dirty = 0;
    // Stamped before the work starts, so a model change dated during the build makes the next call
    // build again.
    s->build_time = Kel_Current_Time();
    Boxes b(s->dbox);
    nt_logic_site_update(s);
    // Emptied ahead of the scope and kind checks, so unticking the boxes leaves an empty list and
    // not the former candidates.
    Obj_Sel_Data_Reset(sel_data);
    if (!b.scope() || (!b.any_site && !b.any_link)) return;
    NtT_Site *c = nt_current_subnet(m);
    if (!c) return;
    Hux_Set_Cursor(1, 3);
    Hux_Force_Gfx();
    // The total must match the advances below: 5 sites and 3 links give 8, made up of 1 for the
    // top subnet, 4 for the remaining sites and 3 for the links.
    int total = (b.any_site ? m->site_list->count : 0) + (b.any_link ? m->link_list->count : 0);
    if (total > 0) Hux_Progress_Bar_Start("Building Selection List", total);
    Ancestry anc(m, c->id);
    if (b.any_site) {
        Hux_Progress_Bar_Advance(1); /* the top subnet, visited and passed over */
        for (int i = 1; i < m->site_list->count; i++) {
            auto *site = static_cast<NtT_Site *>(m->site_list->items[i]);
            if (b.site_admitted(site) &&
                in_scope(site->parent_id, c->id, b.current, b.child, b.other,
                         [&] { return anc.above(site->parent_id); }))
                Obj_Sel_Data_Obj_Add(sel_data, site->attr_obj);
            Hux_Progress_Bar_Advance(1);
        }
    }
    if (b.any_link) {
        for (int i = 0; i < m->link_list->count; i++) {
            auto *link = static_cast<NtT_Link *>(m->link_list->items[i]);
            if (b.link_admitted(link) &&
                in_scope(link->parent_id, c->id, b.current, b.child, b.other,
                         [&] { return anc.above(link->parent_id); }))
                Obj_Sel_Data_Obj_Add(sel_data, link->attr_obj);
            Hux_Progress_Bar_Advance(1);
        }
    }
    if (total > 0) Hux_Progress_Bar_End();
    Hux_Set_Cursor(1, 0);
    Hux_Force_Gfx();
}

/* ========================================================================
** Applying the criteria
*/
extern "C" void nt_logic_sel_crit_apply(void) {
    KEL_FN("nt_logic_sel_crit_apply");
    NtT_Logic_State *s = nt_logic_state();
    NtT_Model *m = NtI_Model_Ptr;
    if (!s || !m) return;
    KelT_Ll_Desc *sites_off = Kel_Ll_Create(), *sites_on = Kel_Ll_Create();
    KelT_Ll_Desc *links_off = Kel_Ll_Create(), *links_on = Kel_Ll_Create();
    ObjT_Sel_Criteria *crit = nullptr;
    // Shared cleanup for each exit after the lists are created. The captures are by reference, so
    // it sees crit as it stands at that moment, null until it has been created.
    auto done = [&] {
        for (KelT_Ll_Desc *l : {sites_off, sites_on, links_off, links_on}) Kel_Ll_Destroy(l);
        Obj_Sel_Criteria_Destroy(crit);
    };
    if (!sites_off || !sites_on || !links_off || !links_on) return done();
    // Has to run before the criteria are added, because each one is handed this candidate data.
    nt_logic_sel_data_build(s->sel_data);
    Boxes b(s->dbox);
    int replace = nt_logic_ckbox_get(s->dbox, "c_replace");
    int add = nt_logic_ckbox_get(s->dbox, "c_add");
    bool selecting = replace || add; /* else Deselect */
    NtT_Site *c = nt_current_subnet(m);
    if (!b.scope() || (!b.any_site && !b.any_link) || !c) return done();
    int c_id = c->id; /* the scope stays judged against it */
    if (!(crit = Obj_Sel_Criteria_Create())) return done();
    // All criteria are accepted before the selection is touched, so one refused with -1 cancels
    // the operation and leaves the selection as it was.
    for (int i = 0; i < s->criteria->count; i++) {
        auto *r = static_cast<NtT_Logic_Criterion *>(s->criteria->items[i]);
        if (Obj_Sel_Criterion_Add(crit, r->prop, r->attr_name, r->comp, r->value_text, &r->value,
                                  s->sel_data) == -1) {
            Hux_Msg(3, "Inappropriate Criterion found.", "Operation cancelled.", "");
            return done();
        }
    }
    // Replace differs from Add only in this step; after it both collect matches in the same way.
    if (replace) nt_obj_deselect_all(m);
    int count = 0;
    // Shared by both passes, so links reuse the answers already found for the sites' parent
    // subnets.
    Ancestry anc(m, c_id);
    NtT_Site *first = nullptr;
    if (b.any_site) {
        // Starts at 1 because slot 0 holds the top subnet, which is never a candidate.
        for (int i = 1; i < m->site_list->count; i++) {
            auto *site = static_cast<NtT_Site *>(m->site_list->items[i]);
            // The criteria come last, so they are evaluated only for objects of a ticked kind and
            // in scope. Any result other than 1 counts as no match.
            if (!b.site_admitted(site) ||
                !in_scope(site->parent_id, c_id, b.current, b.child, b.other,
                          [&] { return anc.above(site->parent_id); }) ||
                Obj_Sel_Criteria_Apply(crit, site->attr_obj) != 1)
                continue;
            Kel_Ll_Append_Tail(selecting ? sites_on : sites_off, site);
            if (selecting && !first) first = site;
            count++;
        }
    }
    // Done only when selecting and when a site matched; a search that finds links alone does not
    // call it. The link pass that follows still uses the saved c_id.
    if (first) nt_locate_node_select(first);
    if (b.any_link) {
        for (int i = 0; i < m->link_list->count; i++) {
            auto *link = static_cast<NtT_Link *>(m->link_list->items[i]);
            if (!b.link_admitted(link) ||
                !in_scope(link->parent_id, c_id, b.current, b.child, b.other,
                          [&] { return anc.above(link->parent_id); }) ||
                Obj_Sel_Criteria_Apply(crit, link->attr_obj) != 1)
                continue;
            Kel_Ll_Append_Tail(selecting ? links_on : links_off, link);
            count++;
        }
    }
    // The matches are applied in one call, with either the two on lists or the two off lists
    // empty. It must precede done(), which destroys them.
    nt_select_change_opt(m, sites_off, links_off, nullptr, sites_on, links_on, nullptr);
    done();
    // Counts the matches, not the changes: under Add, an object that was already selected is
    // included.
    std::string line = std::to_string(count) +
                       (selecting ? " Objects selected" : " Objects deselected");
    Hux_Msg(2, "Search Complete:", line.c_str(), nullptr);
}
