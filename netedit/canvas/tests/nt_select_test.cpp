// Tests of the canvas selection, hit testing and the selected list.
#include <math.h>

#include <algorithm>

#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

using Select = Canvas;

TEST_F(Select, SiteHitsFollowListOrderAndTheCurrentSubnet) {
    NtT_Site *a = site(0, "a", 0, 0, 0);
    NtT_Site *b = site(0, "b", 0, 2, 0); /* 4 pixels right: the icons overlap */
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    NtT_Site *hidden = site(0, "hidden", inner->id, 0, 0);
    NtT_Site *bare = site(0, "bare", 0, 100, 0);
    bare->icon_name = nullptr;
    HuxT_Point p = pixel(1, 0);
    EXPECT_EQ(nt_site_find(m(), &p), a); /* the earlier site wins */
    p = pixel(9, 0);                     /* 18 pixels from a, 14 from b */
    EXPECT_EQ(nt_site_find(m(), &p), b);
    p = pixel(100, 0);
    EXPECT_EQ(nt_site_find(m(), &p), nullptr); /* no icon, no box */
    p = pixel(-170, -80);
    EXPECT_EQ(nt_site_find(m(), &p), nullptr);
    /* In the inner subnet the top never answers, nor sites of the top. */
    nt_subnet_install(inner->id);
    p = pixel(0, 0);
    EXPECT_EQ(nt_site_find(m(), &p), hidden);
    p = pixel(-4.9, 4.9);
    EXPECT_EQ(nt_site_find(m(), &p), nullptr);
}

/* Repeatable numbers from 0 to range - 1. */
struct Draws {
    unsigned seed;
    explicit Draws(unsigned s) : seed(s) {}
    int operator()(int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    }
};

/* The first site in list order whose drawn box holds the point, as the
** canvas asks every site. */
NtT_Site *scan_find(NtT_Model *m, HuxT_Point p) {
    NtT_Site *sub = nt_current_subnet(m);
    for (int i = 1; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        HuxT_Icon *icon = nt_site_icon_find(sub->subnet_data, s);
        if (s->parent_id != sub->id || !icon) continue;
        HuxT_Point c;
        nt_site_pos_get(sub->subnet_data, s, &c);
        HuxT_Bbox box = {c.x - icon->width / 2, c.y - icon->height / 2, c.x + icon->width / 2,
                         c.y + icon->height / 2};
        if (in_bbox(&p, &box)) return s;
    }
    return nullptr;
}

/* The hit index answers as asking every site does, while sites are
** added, moved, removed and moved to another subnet after it was built. */
TEST_F(Select, HitIndexAnswersAsTheScanThroughChanges) {
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    std::vector<NtT_Site *> sites;
    Draws next(7);
    for (int i = 0; i < 150; i++)
        sites.push_back(
            site(0, ("n" + std::to_string(i)).c_str(), 0, next(60) - 30, next(40) - 20));
    auto agree = [&](const char *when) {
        for (int k = 0; k < 400; k++) {
            HuxT_Point p = pixel(next(70) - 35, next(50) - 25);
            ASSERT_EQ(nt_site_find(m(), &p), scan_find(m(), p))
                << when << " at " << p.x << "," << p.y;
        }
    };
    agree("built");
    int answered = 0;
    HuxT_Point origin = pixel(0, 0);
    nt_site_grid_find(m(), top(), &origin, &answered);
    EXPECT_EQ(answered, 1);        /* the index answered, not a scan */
    for (int i = 0; i < 20; i++) { /* moved as a drag or a dialog stores them */
        obj_attr_set_dbl(sites[i]->attr_obj, "x position", 0, next(60) - 30);
        obj_attr_set_dbl(sites[i]->attr_obj, "y position", 0, next(40) - 20);
    }
    agree("moved");
    for (int i = 0; i < 20; i++)
        sites.push_back(
            site(0, ("m" + std::to_string(i)).c_str(), 0, next(60) - 30, next(40) - 20));
    agree("added");
    for (int i = 20; i < 40; i++) {
        ASSERT_EQ(nt_objbase_site_remove(m(), sites[i]), 1);
        nt_site_dealloc(sites[i]);
    }
    agree("removed");
    for (int i = 40; i < 50; i++) {
        sites[i]->parent_id = inner->id;
        nt_objbase_site_update(m(), sites[i]);
    }
    obj_attr_set_dbl(sites[60]->attr_obj, "x position", 0, NAN);
    agree("moved to another subnet");
    nt_subnet_install(inner->id);
    agree("in the inner subnet");
}

/* A rubber-band area selects the sites whose boxes lie wholly inside it,
** through the hit index, as testing every site would: in replace mode the
** rest are deselected, with the toggle modifier the inside ones flip. */
TEST_F(Select, AreaSelectsTheSitesWhollyInside) {
    std::vector<NtT_Site *> sites;
    Draws next(11);
    for (int i = 0; i < 120; i++)
        sites.push_back(
            site(0, ("n" + std::to_string(i)).c_str(), 0, next(60) - 30, next(40) - 20));
    auto inside = [&](NtT_Site *s, const HuxT_Bbox &area) {
        HuxT_Icon *icon = nt_site_icon_find(top()->subnet_data, s);
        HuxT_Point c;
        nt_site_pos_get(top()->subnet_data, s, &c);
        HuxT_Bbox box = {c.x - icon->width / 2, c.y - icon->height / 2, c.x + icon->width / 2,
                         c.y + icon->height / 2};
        return Hux_Box_Included(&box, &area) != 0;
    };
    for (int round = 0; round < 30; round++) {
        HuxT_Point a = pixel(next(70) - 35, next(50) - 25);
        Hux_Rect = {a.x, a.y, static_cast<short>(10 + next(80)), static_cast<short>(10 + next(80))};
        HuxT_Bbox area;
        rect_to_bbox(&Hux_Rect, &area);
        bool toggle = round % 3 == 2;
        std::vector<int> want;
        for (NtT_Site *s : sites)
            want.push_back(toggle ? (inside(s, area) ? !s->selected : s->selected)
                                  : inside(s, area));
        QelS_Event.state = toggle ? QELC_STATE_TOGGLE : 0;
        nt_obj_select_area();
        for (size_t i = 0; i < sites.size(); i++)
            ASSERT_EQ(sites[i]->selected, want[i]) << "round " << round << ", site " << i;
    }
    QelS_Event.state = 0;
}

/* The first link in list order of the current subnet whose path, as the
** canvas draws it, passes within the hit tolerance of the point. */
NtT_Link *scan_link_find(NtT_Model *m, HuxT_Point p, int noclip) {
    NtT_Site *sub = nt_current_subnet(m);
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->parent_id != sub->id) continue;
        HuxT_Path path;
        if (noclip) nt_link_path_build_noclip(m, sub->subnet_data, &path, l);
        else nt_link_path_build(m, sub->subnet_data, &path, l, 1, 0);
        int hit = Hux_Path_Hit(&path, &p, nullptr);
        Hux_Path_Points_Dealloc(&path);
        if (hit) return l;
    }
    return nullptr;
}

/* Links through the hit index answer as asking every link does (the
** earlier link in list order where several cross), while links are added,
** reshaped, removed, moved to another subnet, converted to other units
** and drawn near the clipped edge of the canvas. */
TEST_F(Select, LinkHitIndexAnswersAsTheScanThroughChanges) {
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    std::vector<NtT_Link *> links;
    Draws next(5);
    auto path = [&]() {
        std::vector<std::pair<double, double>> pts;
        int n = 1 + next(4);
        for (int k = 0; k < n; k++) pts.emplace_back(next(60) - 30, next(40) - 20);
        if (next(10) == 0) pts.emplace_back(next(2000) - 1000, 15); /* a long one */
        return pts;
    };
    for (int i = 0; i < 120; i++)
        links.push_back(link(NtC_Link_Duplex, ("l" + std::to_string(i)).c_str(), path()));
    auto agree = [&](const char *when) {
        for (int k = 0; k < 400; k++) {
            HuxT_Point p = pixel(next(70) - 35, next(50) - 25);
            int noclip = k % 4 == 3;
            int seg = -7;
            NtT_Link *got = nt_link_find_core(m(), &p, &seg, noclip);
            ASSERT_EQ(got, scan_link_find(m(), p, noclip)) << when << " at " << p.x << "," << p.y;
            if (got && !noclip) { /* and the segment hit */
                HuxT_Path drawn;
                nt_link_path_build(m(), nt_current_subnet(m())->subnet_data, &drawn, got, 1, 0);
                int want = -1;
                Hux_Path_Hit(&drawn, &p, &want);
                Hux_Path_Points_Dealloc(&drawn);
                ASSERT_EQ(seg, want) << when;
            }
        }
    };
    agree("built");
    HuxT_Point o = pixel(0, 0);
    HuxT_Bbox at = {o.x, o.y, o.x, o.y};
    EXPECT_EQ(nt_link_grid_visit(
                  m(), top(), &at, 1, [](NtT_Link *, void *) { return 0; }, nullptr),
              0); /* the index answered, not a scan */
    for (int i = 0; i < 20; i++) {
        path_set(links[i], path());
        nt_link_grid_path_changed(links[i]); /* as every edit of a path does */
    }
    agree("reshaped");
    for (int i = 0; i < 20; i++)
        links.push_back(link(NtC_Link_Simplex, ("m" + std::to_string(i)).c_str(), path()));
    agree("added");
    for (int i = 20; i < 40; i++) {
        ASSERT_EQ(nt_objbase_link_remove(m(), links[i]), 1);
        nt_link_dealloc(links[i]);
    }
    agree("removed");
    for (int i = 40; i < 50; i++) {
        links[i]->parent_id = inner->id;
        nt_objbase_link_update(m(), links[i]);
    }
    agree("moved to another subnet");
    /* Near the edges of the canvas the drawn path is clipped: the scan
    ** answers there. */
    NtT_Map_View *v = nt_subnet_map_view(top()->subnet_data);
    double minx = v->minx_x;
    v->minx_x += 25;
    agree("scrolled to the clipped edge");
    v->minx_x = minx;
    nt_subnet_install(inner->id);
    agree("in the inner subnet");
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), inner, NtC_Unit_Meters), 1);
    agree("in other units");
}

/* The area takes the links whose drawn paths lie wholly inside it, as
** testing every link would; replacing deselects what is selected outside,
** in every subnet, and deselecting all leaves nothing selected. */
TEST_F(Select, AreaSelectsLinksAndReplacesTheSelectionEverywhere) {
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    NtT_Site *far = site(0, "far", inner->id, 1, 1);
    NtT_Link *far_link = link(NtC_Link_Duplex, "far", {{0, 0}, {5, 5}}, inner->id);
    std::vector<NtT_Link *> links;
    std::vector<NtT_Site *> sites;
    Draws next(3);
    for (int i = 0; i < 60; i++) {
        std::vector<std::pair<double, double>> pts;
        for (int k = 1 + next(3); k > 0; k--) pts.emplace_back(next(60) - 30, next(40) - 20);
        links.push_back(link(NtC_Link_Simplex, ("l" + std::to_string(i)).c_str(), pts));
        sites.push_back(
            site(0, ("n" + std::to_string(i)).c_str(), 0, next(60) - 30, next(40) - 20));
    }
    auto inside = [&](NtT_Link *l, const HuxT_Bbox &area) {
        HuxT_Path path;
        nt_link_path_build(m(), top()->subnet_data, &path, l, 1, 0);
        HuxT_Bbox box;
        Hux_Defpath_Bbox(&path, &box);
        Hux_Path_Points_Dealloc(&path);
        return Hux_Box_Included(&box, &area) != 0;
    };
    for (int round = 0; round < 30; round++) {
        bool far_on = round % 4 < 2; /* off on some replacing rounds: pruned from the set */
        nt_link_select_set(far_link, 1);
        far->selected = far_on; /* set as the migration or a new site's placement sets it */
        nt_selection_note(0, far);
        HuxT_Point a = pixel(next(70) - 35, next(50) - 25);
        Hux_Rect = {a.x, a.y, static_cast<short>(10 + next(80)), static_cast<short>(10 + next(80))};
        HuxT_Bbox area;
        rect_to_bbox(&Hux_Rect, &area);
        int mode = round % 3; /* replace, toggle, extend */
        std::vector<int> want;
        for (NtT_Link *l : links)
            want.push_back(mode == 1   ? (inside(l, area) ? !l->selected : l->selected)
                           : mode == 2 ? (inside(l, area) || l->selected)
                                       : inside(l, area));
        QelS_Event.state = mode == 1 ? QELC_STATE_TOGGLE : mode == 2 ? QELC_STATE_EXTEND : 0;
        nt_obj_select_area();
        for (size_t i = 0; i < links.size(); i++)
            ASSERT_EQ(links[i]->selected, want[i]) << "round " << round << ", link " << i;
        EXPECT_EQ(far->selected, mode != 0 && far_on) << "round " << round;
        EXPECT_EQ(far_link->selected, mode != 0) << "round " << round;
    }
    QelS_Event.state = 0;
    nt_obj_deselect_all(m());
    for (NtT_Link *l : links) ASSERT_EQ(l->selected, 0);
    for (NtT_Site *s : sites) ASSERT_EQ(s->selected, 0);
    EXPECT_EQ(far->selected, 0);
    EXPECT_EQ(far_link->selected, 0);
}

TEST_F(Select, LinkAndMarkHits) {
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{0, 0}, {20, 0}, {20, -20}});
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    link(NtC_Link_Duplex, "elsewhere", {{0, 0}, {20, 0}}, inner->id);
    int seg = 7;
    HuxT_Point p = pixel(20, -10);
    EXPECT_EQ(nt_link_find(m(), &p, &seg), l);
    EXPECT_EQ(seg, 1);
    p = pixel(-50, -50);
    EXPECT_EQ(nt_link_find(m(), &p, &seg), nullptr);
    EXPECT_EQ(seg, -1);
    /* The mark sits at the middle of the path, only on incorrect links. */
    p = pixel(20, 0);
    EXPECT_EQ(nt_link_mark_find(m(), &p), nullptr);
    l->cons_errors = Kel_Textlist_Create();
    EXPECT_EQ(nt_link_mark_find(m(), &p), l);
    EXPECT_NE(NtI_Red_X_Icon_Ptr, nullptr);
    p = pixel(5, 0); /* on the path, away from the mark */
    EXPECT_EQ(nt_link_mark_find(m(), &p), nullptr);
    nt_subnet_install(inner->id);
    p = pixel(10, 0);
    EXPECT_NE(nt_link_find_core(m(), &p, &seg, 1), nullptr);
}

TEST_F(Select, SubnetContentsToEveryDepthOnlyWithBitTwo) {
    NtT_Site *outer = site(NtC_Site_Fixed_Subnet, "outer");
    NtT_Site *mid = site(NtC_Site_Fixed_Subnet, "mid", outer->id);
    NtT_Site *deep = site(0, "deep", mid->id);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{0, 0}}, outer->id);
    nt_site_select_set_core(outer, 1, 1);
    EXPECT_EQ(outer->selected, 1);
    EXPECT_EQ(mid->selected, 1);
    EXPECT_EQ(l->selected, 1);
    EXPECT_EQ(deep->selected, 0);
    nt_site_select_set_core(outer, 1, 3);
    EXPECT_EQ(deep->selected, 1);
    nt_obj_deselect_all(m()); /* every subnet */
    for (NtT_Site *s : {outer, mid, deep}) EXPECT_EQ(s->selected, 0);
    EXPECT_EQ(l->selected, 0);
}

TEST_F(Select, RedrawOnlyInTheCurrentSubnet) {
    NtT_Site *a = site(0, "a", 0, 0, 0);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    NtT_Site *b = site(0, "b", inner->id);
    auto before = drv::display_list().size();
    int hides = drv::counters().sensarea_hides;
    nt_site_select_set(b, 1);
    EXPECT_EQ(drv::display_list().size(), before);
    EXPECT_EQ(drv::counters().sensarea_hides, hides);
    nt_site_select_set(a, 1);
    EXPECT_EQ(drv::counters().sensarea_hides, hides + 1);
    EXPECT_EQ(drv::counters().sensarea_shows, drv::counters().sensarea_hides);
    EXPECT_EQ(drv::display_list().size(), before + 1); /* the selection box */
    nt_site_select_set(a, 1);                          /* unchanged: nothing drawn */
    EXPECT_EQ(drv::counters().sensarea_hides, hides + 1);
}

TEST_F(Select, ASiteShowsItsNameOnceThroughRedrawAndSelection) {
    NtT_Site *a = site(0, "a", 0, 0, 0);
    site(0, "b", 0, 30, 0);
    auto names = [] {
        std::vector<std::string> out;
        for (const drv::Figure &f : drv::display_list())
            if (f.kind == "text") out.push_back(f.text);
        return out;
    };
    nt_redraw();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    nt_site_select_set(a, 1);
    nt_site_select_set(a, 0);
    std::vector<std::string> now = names();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Select, BatchChangesOnlyWhatDiffers) {
    NtT_Site *a = site(0, "a", 0, 0, 0);
    NtT_Site *b = site(0, "b", 0, 30, 0);
    NtT_Site *c = site(0, "c", 0, 60, 0);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{0, 0}, {30, 0}});
    a->selected = 1;
    c->selected = 1;
    KelT_Ll_Desc *off = Kel_Ll_Create(), *on = Kel_Ll_Create(), *links_on = Kel_Ll_Create();
    for (NtT_Site *s : {a, b, c}) Kel_Ll_Append_Tail(off, s);
    Kel_Ll_Append_Tail(on, c); /* in both lists: ends selected */
    Kel_Ll_Append_Tail(links_on, l);
    int hides = drv::counters().sensarea_hides;
    EXPECT_EQ(nt_select_change_opt(m(), off, nullptr, nullptr, on, links_on, nullptr), 0);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(b->selected, 0);
    EXPECT_EQ(c->selected, 1);
    EXPECT_EQ(l->selected, 1);
    /* Boxes of a and c, which change, and of the link; c's second change
    ** finds it selected already. */
    EXPECT_EQ(drv::counters().sensarea_hides, hides + 3);
    EXPECT_EQ(drv::counters().sensarea_shows, drv::counters().sensarea_hides);
    EXPECT_EQ(env->sel_batch, 0);
    for (KelT_Ll_Desc *d : {off, on, links_on}) Kel_Ll_Destroy(d);
    nt_obj_deselect_all_except(m(), nullptr, l, nullptr);
    EXPECT_EQ(c->selected, 0);
    EXPECT_EQ(l->selected, 1);
}

TEST_F(Select, PressedObjectAndModifiers) {
    NtT_Site *a = site(0, "a");
    NtT_Site *b = site(0, "b", 0, 30, 0);
    NtT_Select_State st = {};
    st.type = 0;
    st.site = a;
    nt_select_state_toggle_selection(&st);
    EXPECT_EQ(a->selected, 1);
    nt_select_state_toggle_selection(&st);
    EXPECT_EQ(a->selected, 0);
    nt_select_proc(&st);
    EXPECT_EQ(a->selected, 1);
    b->selected = 1;
    QelS_Event.state = QELC_STATE_EXTEND;
    nt_selection_mode_deselect_asneeded();
    EXPECT_EQ(b->selected, 1);
    QelS_Event.state = 0;
    nt_selection_mode_deselect_asneeded();
    EXPECT_EQ(b->selected, 0);
    EXPECT_EQ(nt_deselect_proc(&st), 1);
    EXPECT_EQ(a->selected, 0);
    st.type = -1;
    nt_select_proc(&st); /* nothing pressed: nothing happens */
    EXPECT_EQ(a->selected, 0);
}

TEST_F(Select, BoundingBoxOfTheSelection) {
    double x0 = 9, y0 = 9, x1 = 9, y1 = 9;
    NtT_Site *one = nullptr;
    EXPECT_EQ(nt_select_bounding_box_determine(m(), &x0, &y0, &x1, &y1, &one), 0);
    EXPECT_EQ(x0, 9);
    NtT_Site *a = site(0, "a", 0, 3, -4);
    a->selected = 1;
    EXPECT_EQ(nt_select_bounding_box_determine(m(), &x0, &y0, &x1, &y1, &one), 1);
    EXPECT_EQ(one, a);
    EXPECT_EQ(x0, 3);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y0, -4);
    EXPECT_EQ(y1, -4);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{-10, 20}, {5, -30}});
    l->selected = 1;
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    site(0, "far", inner->id, 500, 500)->selected = 1; /* not in the current subnet */
    EXPECT_EQ(nt_select_bounding_box_determine(m(), &x0, &y0, &x1, &y1, &one), 2);
    EXPECT_EQ(one, nullptr);
    EXPECT_EQ(x0, -10);
    EXPECT_EQ(y0, -30);
    EXPECT_EQ(x1, 5);
    EXPECT_EQ(y1, 20);
}

TEST_F(Select, ObjectTypeTexts) {
    const char *sites[] = {"fixed",         "mobile",           "satellite", "fixed_subnet",
                           "mobile_subnet", "satellite_subnet", ""};
    const char *links[] = {"simplex_link", "duplex_link", "bus_link", "bus_tap", ""};
    NtT_Site s = {};
    NtT_Link l = {};
    char text[32];
    for (int t = 0; t < 7; t++) {
        s.type = t;
        nt_site_object_type_get(&s, text);
        EXPECT_STREQ(text, sites[t]);
    }
    for (int t = 0; t < 5; t++) {
        l.type = t;
        nt_link_object_type_get(&l, text);
        EXPECT_STREQ(text, links[t]);
    }
}

TEST_F(Select, SelectedListCoversEverySubnetAndShowsProgress) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    nt_selected_list_gen(m(), list);
    EXPECT_EQ(list->count, 0);
    auto bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].title, "Preparing For Apply");
    EXPECT_TRUE(bars[0].ended);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", 0, 50, 50);
    NtT_Site *a = site(0, "a", inner->id);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{0, 0}});
    a->selected = 1;
    l->selected = 1;
    nt_selected_list_gen(m(), list);
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(list->items[0], a->attr_obj);
    EXPECT_EQ(list->items[1], l->attr_obj);
    EXPECT_EQ(m()->progress_proc, nullptr);
    Kel_Ll_Destroy(list);
}

} // namespace
