// Tests of the geometry and drawing handlers: link ends follow a moved
// node, subnets carry their contents, spans and positions are tested,
// drawings are removed before and drawn after a change, and orbits and
// trajectories are shared through the model's descriptions.
#include <math.h>

#include "nme_testkit_netenv.h"

using namespace tk;

namespace {

struct Geom : Hndl {
    static int set_dbl(ObjT_Object *obj, const char *attr, double v) {
        return obj_attr_set(nullptr, obj, attr, kEdit, v);
    }
    static int set_int(ObjT_Object *obj, const char *attr, int v) {
        return obj_attr_set(nullptr, obj, attr, kEdit, v);
    }
    /* Figures of the display list of that kind (and text, when given). */
    static int figures(const std::string &kind, const std::string &text = "", int color = -1) {
        int n = 0;
        for (const drv::Figure &f : drv::display_list())
            if (f.kind == kind && (text.empty() || f.text == text) &&
                (color < 0 || f.color == color))
                n++;
        return n;
    }
    static int refuse_text(ObjT_Object *obj, const char *attr, double v, std::string *why) {
        obj_attr_error_string_set("");
        int r = set_dbl(obj, attr, v);
        *why = obj_attr_error_string_get();
        return r;
    }
};

/* A link is drawn in its colour along its path (setting the colour draws
** it anew), and drawing it again takes it off; a link of another colour
** keeps its own figure meanwhile. */
TEST_F(Geom, LinkIsDrawnInItsColourAndTakenOffByDrawingItAgain) {
    NtT_Link *red = link(NtC_Link_Duplex, "red", nullptr, nullptr, 0, nullptr,
                         {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}});
    NtT_Link *blue = link(NtC_Link_Duplex, "blue", nullptr, nullptr, 0, nullptr,
                          {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}});
    ASSERT_EQ(set_int(red->attr_obj, "color", 7), 1);
    ASSERT_EQ(set_int(blue->attr_obj, "color", 9), 1);
    NtT_Subnet_Data *snd = top()->subnet_data;
    ASSERT_EQ(figures("path", "", 7), 1);
    ASSERT_EQ(figures("path", "", 9), 1);
    HuxT_Path built;
    nt_link_path_build(m(), snd, &built, red, 1, 0);
    for (const drv::Figure &f : drv::display_list()) {
        if (f.kind != "path" || f.color != 7) continue;
        ASSERT_EQ(f.points.size(), 3u);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(f.points[i].x, Hux_Path_Point_N(&built, i)->x + NtI_Hndl_Org.x) << i;
            EXPECT_EQ(f.points[i].y, Hux_Path_Point_N(&built, i)->y + NtI_Hndl_Org.y) << i;
        }
    }
    Hux_Path_Points_Dealloc(&built);
    nt_link_draw(m(), snd, red, &NtI_Hndl_Org, 0);
    EXPECT_EQ(figures("path", "", 7), 0);
    EXPECT_EQ(figures("path", "", 9), 1);
    nt_link_draw(m(), snd, red, &NtI_Hndl_Org, 0);
    EXPECT_EQ(figures("path", "", 7), 1);
    EXPECT_EQ(figures("path", "", 9), 1);
}

/* A simplex link carries an arrowhead at its receiving end, the last point
** of its path, in the display list and in the picture; a duplex link, a
** bus and a tap carry none.  Drawn again, the link with its arrow goes. */
TEST_F(Geom, ASimplexLinkShowsAnArrowheadWhereItReceives) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a", 0, 0, 0);
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b", 0, 30, 0);
    NtT_Link *bus =
        link(NtC_Link_Bus, "bus", nullptr, nullptr, 0, nullptr, {{0, 20, 0}, {30, 20, 0}});
    struct Case {
        int kind;
        int tail_arrow;
    } cases[] = {{NtC_Link_Simplex, 1}, {NtC_Link_Duplex, 0}, {NtC_Link_Tap, 0}};
    NtT_Subnet_Data *snd = top()->subnet_data;
    const size_t before = drv::display_list().size();
    for (const Case &c : cases) {
        NtT_Link *l = link(c.kind, "l", a, c.kind == NtC_Link_Tap ? nullptr : b, 0,
                           c.kind == NtC_Link_Tap ? bus : nullptr, {{0, 0, 0}, {30, 0, 0}});
        nt_link_draw(m(), snd, l, &NtI_Hndl_Org, 0);
        std::vector<drv::Figure> all = drv::display_list();
        ASSERT_EQ(all.size(), before + 1) << c.kind;
        const drv::Figure &f = all.back();
        EXPECT_EQ(f.kind, "path") << c.kind;
        EXPECT_EQ(f.tail_arrow, c.tail_arrow) << c.kind;
        EXPECT_EQ(f.head_arrow, 0) << c.kind;
        const std::string svg = drv::svg();
        EXPECT_EQ(svg.find("class=\"arrow\"") != std::string::npos, c.tail_arrow == 1)
            << c.kind << "\n" << svg;
        nt_link_draw(m(), snd, l, &NtI_Hndl_Org, 0);
        EXPECT_EQ(drv::display_list().size(), before) << c.kind;
        ASSERT_EQ(nt_objbase_link_remove(m(), l), 1);
        nt_link_dealloc(l);
    }
}

TEST_F(Geom, MovingFixedNodeDragsItsLinkEnds) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n", 0, 0, 0);
    NtT_Site *o = site(NtC_Site_Fixed_Node, "o", 0, 30, 30);
    NtT_Link *out =
        link(NtC_Link_Simplex, "out", n, o, 0, nullptr, {{0, 0, 0}, {15, 0, 0}, {30, 30, 0}});
    NtT_Link *in = link(NtC_Link_Simplex, "in", o, n, 0, nullptr, {{30, 30, 0}, {0, 0, 0}});
    NtT_Link *loop =
        link(NtC_Link_Duplex, "loop", n, n, 0, nullptr, {{0, 0, 0}, {3, 3, 0}, {0, 0, 0}});
    NtT_Link *bus =
        link(NtC_Link_Bus, "bus", nullptr, nullptr, 0, nullptr, {{-5, 5, 0}, {5, 5, 0}});
    NtT_Link *tap = link(NtC_Link_Tap, "tap", n, nullptr, 0, bus, {{0, 5, 0}, {0, 0, 0}});
    nt_model_draw(m(), &NtI_Hndl_Org, nullptr, 0, 0);
    const int paths = figures("path"), icons = figures("icon");

    ASSERT_EQ(set_dbl(n->attr_obj, "x position", 10), 1);
    EXPECT_DOUBLE_EQ(point(out, 0).x, 10);
    EXPECT_DOUBLE_EQ(point(out, 1).x, 15);
    EXPECT_DOUBLE_EQ(point(out, -1).x, 30);
    EXPECT_DOUBLE_EQ(point(in, 0).x, 30);
    EXPECT_DOUBLE_EQ(point(in, -1).x, 10);
    EXPECT_DOUBLE_EQ(point(loop, 0).x, 10);
    EXPECT_DOUBLE_EQ(point(loop, -1).x, 10);
    EXPECT_DOUBLE_EQ(point(tap, -1).x, 10);
    EXPECT_DOUBLE_EQ(point(tap, 0).x, 0);
    EXPECT_DOUBLE_EQ(point(bus, 0).x, -5);
    ASSERT_EQ(set_dbl(n->attr_obj, "y position", -4), 1);
    EXPECT_DOUBLE_EQ(point(out, 0).y, -4);
    EXPECT_DOUBLE_EQ(point(in, -1).y, -4);
    // Removed before, drawn after: each figure is drawn once, at its new
    // place (drawn again, every one of them goes).
    EXPECT_EQ(figures("path"), paths);
    EXPECT_EQ(figures("icon"), icons);
    nt_model_draw(m(), &NtI_Hndl_Org, nullptr, 0, 0);
    EXPECT_EQ(figures("path"), 0);
    EXPECT_EQ(figures("icon"), 0);
}

TEST_F(Geom, MovingSubnetCarriesItsContentsAndRecomputesItsExtent) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 10, 10, 20, 20);
    NtT_Site *inside = site(NtC_Site_Fixed_Node, "in", west->id, 12, 12);
    NtT_Link *l =
        link(NtC_Link_Simplex, "l", inside, inside, west->id, nullptr, {{12, 12, 0}, {14, 14, 0}});
    ASSERT_EQ(set_dbl(west->attr_obj, "x position", 15), 1);
    double x = 0;
    obj_attr_get(nullptr, inside->attr_obj, "x position", &x);
    EXPECT_DOUBLE_EQ(x, 17);
    EXPECT_DOUBLE_EQ(point(l, 0).x, 17);
    EXPECT_DOUBLE_EQ(west->subnet_data->min_x, 5);
    EXPECT_DOUBLE_EQ(west->subnet_data->max_x, 25);
}

TEST_F(Geom, SpanAndPositionTests) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 20, 20);
    std::string why;
    EXPECT_EQ(refuse_text(west->attr_obj, "x span", 360.0, &why), -1);
    EXPECT_EQ(why, "Value must be less than 360.0");
    EXPECT_EQ(refuse_text(west->attr_obj, "x span", 1e-15, &why), -1);
    EXPECT_EQ(why, "Subnet span too small");
    EXPECT_EQ(refuse_text(west->attr_obj, "x span", 359.9, &why), 1);
    // y spans have no 360 limit of their own, only the extent check.
    EXPECT_EQ(refuse_text(west->attr_obj, "y span", 170, &why), 1);
    EXPECT_EQ(refuse_text(west->attr_obj, "y span", 200, &why), -1);
    // Positions keep a node (and a subnet with its extent) inside.
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    EXPECT_EQ(refuse_text(n->attr_obj, "x position", 179, &why), 1);
    EXPECT_EQ(refuse_text(n->attr_obj, "x position", 181, &why), -1);
    EXPECT_EQ(refuse_text(west->attr_obj, "x position", 0.01, &why), 1);
    EXPECT_EQ(refuse_text(west->attr_obj, "x position", 10, &why), -1);
}

/* A node of a subnet that is not shown (a tool moves any node): its own
** subnet bounds it, its links follow, and the canvas shows nothing of it. */
TEST_F(Geom, NodeOfASubnetNotShownMovesWithinItsOwnSubnet) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 20, 20);
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a", west->id, 0, 0);
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b", west->id, 5, 5);
    NtT_Link *ab = link(NtC_Link_Duplex, "ab", a, b, west->id, nullptr, {{0, 0, 0}, {5, 5, 0}});
    nt_model_draw(m(), &NtI_Hndl_Org, nullptr, 0, 0);
    const std::vector<drv::Figure> before = drv::display_list();
    std::string why;
    EXPECT_EQ(refuse_text(a->attr_obj, "x position", 9, &why), 1);
    EXPECT_DOUBLE_EQ(point(ab, 0).x, 9);
    EXPECT_DOUBLE_EQ(point(ab, -1).x, 5);
    EXPECT_EQ(refuse_text(a->attr_obj, "x position", 11, &why), -1); /* beyond west, inside the world */
    EXPECT_DOUBLE_EQ(point(ab, 0).x, 9);
    EXPECT_EQ(drv::display_list().size(), before.size());
    EXPECT_EQ(figures("text", "a"), 0);
}

/* The bound of the model file is the entries' bound too: a span or
** position at it is taken, and a model saved with it reads back; a step
** beyond it is refused where it is typed (and by the reader, had it come
** in another way). */
TEST_F(Geom, SpansAndPositionsKeepTheBoundTheReaderKeeps) {
    const double at = NTC_COORD_LIMIT, beyond = nextafter(NTC_COORD_LIMIT, INFINITY);
    /* The top's extent made wider than any file holds, so that only the
    ** bound decides. */
    NtT_Site *top = nt_site_id_to_ptr(m(), 0);
    ASSERT_EQ(obj_attr_set_dbl(top->attr_obj, "y span", 0, 4 * at), 1);
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 0, 0, 20, 20);
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    ObjT_Attr *y_span = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(sub->attr_obj, "y span", &y_span), 1);
    const struct {
        NtT_Site *site;
        const char *attr;
        double value;
        int result;
        const char *why;
    } cases[] = {
        {n, "y position", at, 1, ""},
        {n, "y position", -at, 1, ""},
        {n, "y position", beyond, -1, ""},
        {n, "y position", -beyond, -1, ""},
        {sub, "y span", at, 1, ""},
        {sub, "y span", beyond, -1, "Subnet span too large"},
        {sub, "y span", INFINITY, -1, "Subnet span too large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.attr) + " " + std::to_string(c.value));
        std::string why;
        if (c.site == sub) { /* the test alone: the span stays as it is */
            ObjT_Attr_Value v{};
            v.dval = c.value;
            obj_attr_error_string_set("");
            EXPECT_EQ(ntsp_hndl_span_test(sub->attr_obj, y_span, &v), c.result);
            why = obj_attr_error_string_get();
        } else {
            EXPECT_EQ(refuse_text(c.site->attr_obj, c.attr, c.value, &why), c.result);
        }
        EXPECT_EQ(why, c.why);
    }
    /* What the entry took reads back (the top's span brought within the
    ** bound first, as a top the reader takes)... */
    ASSERT_EQ(obj_attr_set_dbl(top->attr_obj, "y span", 0, at), 1);
    double y = 0;
    ASSERT_EQ(obj_attr_get(nullptr, n->attr_obj, "y position", &y), 1);
    EXPECT_EQ(y, -at); /* the last position taken */
    snprintf(m()->name, sizeof m()->name, "%s", "bounded");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    NtT_Model back_model{}, *back = &back_model;
    ASSERT_EQ(nt_model_init(back), 1);
    KelX_Errors_Clear();
    EXPECT_EQ(nt_model_read_file(back, "bounded", 0), 1);
    EXPECT_EQ(KelX_Error_Count(), 0);
    nt_model_free(back);
    /* ... and one step beyond, set without the entry, the reader refuses. */
    ASSERT_EQ(obj_attr_set_dbl(n->attr_obj, "y position", 0, beyond), 1);
    ASSERT_EQ(nt_model_write_file(m()), 1);
    EXPECT_EQ(nt_model_read_file(back, "bounded", 0), -1);
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1))
                  .find("\"y position\" is not finite or beyond " NTC_COORD_LIMIT_TEXT),
              std::string::npos);
    nt_model_free(back);
}

TEST_F(Geom, SpanChangeRescalesTheFirstViewAndRedrawsTheBox) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 20, 20);
    NtT_Map_View *deeper = nt_map_view_push(west->subnet_data);
    *deeper = *static_cast<NtT_Map_View *>(west->subnet_data->bkg_desc.views->items[0]);
    deeper->minx_x = -1000; /* looks far left of the subnet */
    nt_net_extent_draw(m(), top()->subnet_data, west, &NtI_Hndl_Org);
    ASSERT_EQ(set_dbl(west->attr_obj, "x span", 10), 1);
    auto *first = static_cast<NtT_Map_View *>(west->subnet_data->bkg_desc.views->items[0]);
    EXPECT_DOUBLE_EQ(west->subnet_data->min_x, -5);
    EXPECT_DOUBLE_EQ(west->subnet_data->max_x, 5);
    EXPECT_DOUBLE_EQ(first->resolution,
                     fmin((Hux_Tool_Width() - 2) / 10.0, (Hux_Tool_Height() - 2) / 20.0));
    EXPECT_DOUBLE_EQ(first->grid_step, 10.0 / 8);
    EXPECT_DOUBLE_EQ(deeper->minx_x, -5 - 5000 / deeper->resolution);
    EXPECT_EQ(figures("box"), 1); /* the new extent only */
}

TEST_F(Geom, IconChangeToUnknownIconGivesTheDefault) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    NtT_Site *o = site(NtC_Site_Fixed_Node, "o", 0, 10, 10);
    link(NtC_Link_Simplex, "l", n, o);
    nt_site_draw(m(), top()->subnet_data, n, &NtI_Hndl_Org, 1);
    nt_site_links_draw(m(), top()->subnet_data, n, 0);
    ASSERT_EQ(figures("icon"), 1);
    ASSERT_EQ(set_text(n->attr_obj, "icon name", "no such icon"), 1);
    ASSERT_NE(n->icon_name, nullptr);
    EXPECT_STREQ(static_cast<HuxT_Icon *>(n->icon_name)->name, "fixed_comm");
    EXPECT_EQ(figures("icon", "fixed_comm"), 1);
    EXPECT_EQ(figures("path"), 1);
    ASSERT_EQ(set_text(n->attr_obj, "icon name", "satellite"), 1);
    EXPECT_EQ(figures("icon", "satellite"), 1);
    EXPECT_EQ(figures("icon", "fixed_comm"), 0);
}

TEST_F(Geom, LineStylesAndMissingMap) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Link *l = link(NtC_Link_Simplex, "l", a, a);
    ObjT_Attr *attr = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(l->attr_obj, "line style", &attr), 1);
    KelT_Textlist *list = obj_attr_enum_list(l->attr_obj, attr, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Kel_Textlist_Count(list), 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(list, 0), "solid");
    EXPECT_STREQ(Kel_Textlist_Line_Get(list, 1), "dotted");
    EXPECT_STREQ(Kel_Textlist_Line_Get(list, 2), "dashed");
    Kel_Textlist_Destroy(list);

    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 20, 20);
    west->subnet_data->bkg_draw = west->subnet_data->bkg_loaded = 1;
    set_text(west->attr_obj, "map", "nowhere");
    EXPECT_EQ(west->subnet_data->bkg_desc.map, nullptr);
    EXPECT_EQ(west->subnet_data->bkg_draw, 0);
    EXPECT_EQ(west->subnet_data->bkg_loaded, 0);
}

TEST_F(Geom, SatellitesShareAnOrbitDrawingAndColour) {
    NtT_Site *s1 = site(NtC_Site_Sat_Node, "s1");
    NtT_Site *s2 = site(NtC_Site_Sat_Node, "s2");
    set_int(s1->attr_obj, "color", 7);
    set_int(s2->attr_obj, "color", 9);
    ASSERT_EQ(set_text(s1->attr_obj, "orbit", "leo"), 1);
    ASSERT_EQ(set_text(s2->attr_obj, "orbit", "leo"), 1);
    EXPECT_EQ(figures("text", "orbit leo", 7), 1);
    int c2 = 0;
    obj_attr_get(nullptr, s2->attr_obj, "color", &c2);
    EXPECT_EQ(c2, 7); /* the second takes the orbit's colour */
    NtT_Cdesc *d = nt_cdesc_find(nt_cdesc_orb_lptr_obtain(m()), "leo");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count, 2);
    EXPECT_NE(Kel_Textlist_Line_Find(m()->orbit_refs, "leo"), -1);

    // The first leaves: the orbit stays drawn for the second, until it
    // leaves as well.
    ASSERT_EQ(set_text(s1->attr_obj, "orbit", "geo"), 1);
    EXPECT_EQ(figures("text", "orbit leo"), 1);
    EXPECT_EQ(figures("text", "orbit geo", 7), 1);
    ASSERT_EQ(set_text(s2->attr_obj, "orbit", "NONE"), 1);
    EXPECT_EQ(figures("text", "orbit leo"), 0);
    EXPECT_EQ(nt_cdesc_find(nt_cdesc_orb_lptr_obtain(m()), "leo"), nullptr);

    // A new colour redraws the orbit in it.
    ASSERT_EQ(set_int(s1->attr_obj, "color", 4), 1);
    EXPECT_EQ(figures("text", "orbit geo", 7), 0);
    EXPECT_EQ(figures("text", "orbit geo", 4), 1);
    EXPECT_EQ(nt_cdesc_find(nt_cdesc_orb_lptr_obtain(m()), "geo")->color, 4);
}

TEST_F(Geom, VectorsAndTrajectories) {
    const int bg = Hux_Color_Tool_Bg_Get();
    NtT_Site *mob = site(NtC_Site_Mobile_Node, "m");
    set_int(mob->attr_obj, "color", bg);
    ASSERT_EQ(set_text(mob->attr_obj, "trajectory", "VECTOR"), 1);
    EXPECT_NE(mob->mobile_data, nullptr);
    EXPECT_EQ(figures("path"), 0); /* background colour: nothing drawn */

    // A vector in colour follows colour and bearing changes.
    ASSERT_EQ(set_int(mob->attr_obj, "color", 3), 1);
    EXPECT_EQ(figures("path", "", 3), 1);
    ASSERT_EQ(set_dbl(mob->attr_obj, "bearing", 90), 1);
    auto paths = drv::display_list();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_GT(paths[0].points[1].x, paths[0].points[0].x);
    EXPECT_EQ(paths[0].points[1].y, paths[0].points[0].y);

    // An absolute trajectory file: drawn once for two objects on it.
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, NTC_TRAJ_FILE_KIND, "route", nullptr, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Print(f, "@|", 2);
    Kel_File_Print(f, "%|", 60.0);
    Kel_File_Print(f, "$|", "degrees");
    Kel_File_Print(f, "$|", "absolute");
    Kel_File_Print(f, "$|", "1,                  2,                  0                   ");
    Kel_File_Print(f, "$|", "3,                  4,                  0                   ");
    ASSERT_EQ(Kel_File_Close(f), 1);
    NtT_Site *mob2 = site(NtC_Site_Mobile_Node, "m2");
    set_int(mob2->attr_obj, "color", 5);
    ASSERT_EQ(set_text(mob->attr_obj, "trajectory", "route"), 1);
    EXPECT_EQ(figures("path", "", 3), 1); /* the vector went, the route came */
    ASSERT_EQ(set_text(mob2->attr_obj, "trajectory", "route"), 1);
    EXPECT_EQ(figures("path"), 1);
    int c2 = 0;
    obj_attr_get(nullptr, mob2->attr_obj, "color", &c2);
    EXPECT_EQ(c2, 3);
    EXPECT_NE(Kel_Textlist_Line_Find(m()->traj_refs, "route"), -1);
    // A trajectory that does not load is neither removed nor drawn.
    ASSERT_EQ(set_text(mob2->attr_obj, "trajectory", "missing"), 1);
    EXPECT_EQ(figures("path"), 1);
}

} // namespace
