// Tests of placing nodes and subnets and of the position checks.
#include <math.h>

#include "nme_testkit_netenv.h"

#include <climits>
#include <cmath>

namespace {
using namespace tk;

struct Place : Canvas {
    int sites() { return m()->site_list->count; }
};

TEST_F(Place, SubnetToolPlacesAFixedSubnetWithItsScale) {
    nt_create_subnet_fix();
    ASSERT_EQ(drv::input_kind(), "rect");
    drv::click(5360, 5180); /* longitude 0, latitude 0 */
    ASSERT_EQ(sites(), 2) << last_message();
    auto *s = static_cast<NtT_Site *>(m()->site_list->items[1]);
    EXPECT_EQ(tk::name_of(s->attr_obj), "subnet_0");
    EXPECT_EQ(s->type, NtC_Site_Fixed_Subnet);
    EXPECT_EQ(s->parent_id, 0);
    /* A tenth of the visible 400 x 300 degrees. */
    EXPECT_DOUBLE_EQ(attr(s, "x span"), 40);
    EXPECT_DOUBLE_EQ(attr(s, "y span"), 30);
    EXPECT_EQ(s->subnet_data->unit, NtC_Unit_Degrees);
    /* min(798 / 40, 598 / 30) = 19.9333..., five digits; grid a tenth. */
    EXPECT_DOUBLE_EQ(view(s)->resolution, 19.933);
    EXPECT_DOUBLE_EQ(view(s)->grid_step, 1.0);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_EQ(drv::input_kind(), ""); /* no create mode: no repeat */
    EXPECT_FALSE(drv::display_list().empty());
}

/* A canvas point of any unit value is defined (the sanitizer runs check the
** conversion): far and infinite values give the ends of the 16-bit range,
** NaN gives 0. */
TEST_F(Place, CanvasPointsOfFarAndNonFiniteValuesAreDefined) {
    ASSERT_EQ(top()->subnet_data->x_dir, 1);
    struct Case {
        double x;
        short px;
    } cases[] = {
        {NAN, 0}, {INFINITY, 32767}, {-INFINITY, -32768}, {1e308, 32767}, {-1e308, -32768}};
    for (const Case &c : cases) {
        HuxT_Point p = {1, 1};
        nt_unit_to_virtual(top()->subnet_data, c.x, NAN, &p);
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, 0) << c.x;
    }
}

/* The box of a link's drawn path, asked without building the path, is the
** box of the path built: within the scroll area, clipped at both of its
** ends, for one point and for none. */
TEST_F(Place, LinkPathBoxIsTheBoxOfItsBuiltPath) {
    const std::vector<std::vector<Point>> cases = {
        {{-170, 80}, {-100, 20}, {-150, 60}}, /* inside */
        {{-3000, 1000}, {3000, -1000}},       /* beyond the scroll area both ways */
        {{2000, 500}, {-2000, -500}, {0, 0}}, /* one end clipped on each side */
        {{12.3, -45.6}},                      /* one point */
        {},                                   /* none */
    };
    for (size_t i = 0; i < cases.size(); i++) {
        NtT_Link *l = link(NtC_Link_Duplex, ("l" + std::to_string(i)).c_str(), cases[i]);
        ASSERT_NE(l, nullptr);
        HuxT_Path path;
        nt_link_path_build(m(), top()->subnet_data, &path, l, 1, 0);
        HuxT_Bbox built, asked = {1, 2, 3, 4};
        Hux_Defpath_Bbox(&path, &built);
        Hux_Path_Points_Dealloc(&path);
        nt_link_path_bbox(top()->subnet_data, l, &asked);
        EXPECT_EQ(std::vector<int>({asked.x1, asked.y1, asked.x2, asked.y2}),
                  std::vector<int>({built.x1, built.y1, built.x2, built.y2}))
            << "case " << i;
    }
}

TEST_F(Place, RefusalsShowTheirMessagesAndAddNothing) {
    NtT_Site *small = site(NtC_Site_Fixed_Subnet, "small", 0, 0, 0, 10, 10);
    struct Case {
        const char *what;
        int subnet; /* -1: the top */
        int x, y;
        const char *message;
    } cases[] = {
        {"outside the canvas", -1, 100, 100,
         "Sites must be placed in the workspace. | Operation canceled."},
        {"outside the subnet", 1, 5700, 5300,
         "Invalid location for site. | Site must be within subnet bounds. | Operation canceled."},
        {"corners outside the parent", -1, 5002, 5180,
         "Invalid location for site. | Subnet bounds must be within parent's bounds. | "
         "Operation canceled."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        nt_subnet_install(c.subnet < 0 ? 0 : small->id);
        int before = sites();
        m()->saved = 1;
        nt_create_subnet_fix();
        drv::click(c.x, c.y);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(sites(), before);
        EXPECT_EQ(m()->saved, 1);
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
}

/* The last id is given; a model without one left refuses the site with
** that reason alone (no word of memory) and adds nothing. */
TEST_F(Place, TheLastIdIsGivenAndAModelOutOfIdsRefusesTheSiteWithItsReason) {
    for (int next : {INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(next);
        bool left = next < INT_MAX;
        m()->next_id = next;
        m()->saved = 1;
        int before = sites();
        KelX_Errors_Clear();
        drv::forget_seen();
        nt_create_subnet_fix();
        drv::click(5360, 5180);
        EXPECT_EQ(sites(), before + (left ? 1 : 0));
        EXPECT_TRUE(messages().empty()) << last_message();
        EXPECT_EQ(tk::errors_text().find("no object id left") != std::string::npos, !left)
            << tk::errors_text();
        EXPECT_EQ(m()->next_id, INT_MAX);
        EXPECT_EQ(m()->saved, left ? 0 : 1);
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
    auto *placed = static_cast<NtT_Site *>(m()->site_list->items[sites() - 1]);
    EXPECT_EQ(placed->id, INT_MAX - 1);
}

TEST_F(Place, CreateModeRepeatsUntilARefusal) {
    Hux_Create_Mode_Set(1);
    nt_create_subnet_mob();
    drv::click(5360, 5180);
    EXPECT_EQ(sites(), 2);
    EXPECT_EQ(drv::input_kind(), "rect");
    drv::click(5360, 5100);
    EXPECT_EQ(sites(), 3);
    drv::click(10, 10); /* refused: the series ends */
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(sites(), 3);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* The east-west extent in meters of a subnet of span xs (degrees) at the
** origin, measured as the placement measures it. */
static double extent_m(double xs, double ys) {
    double ax, ay, az, bx, by, bz;
    nt_unit_convert(NtC_Unit_Degrees, -xs / 2, ys / 2, 0, 0, 0, 0, NtC_Unit_Meters, &ax, &ay, &az,
                    0, 0, 0);
    nt_unit_convert(NtC_Unit_Degrees, xs / 2, -ys / 2, 0, 0, 0, 0, NtC_Unit_Meters, &bx, &by, &bz,
                    0, 0, 0);
    return fabs(bx - ax);
}

/* A mobile subnet under degrees switches to kilometers at exactly 2000 m:
** the span that measures 2000 m takes kilometers, the next smaller one
** meters. */
TEST_F(Place, MetersUpToJustBelow2000AndKilometersFromExactly2000) {
    const double ys = 0.001; /* about 111 m */
    double xs = 2000 / nt_unit_meters(NtC_Unit_Degrees);
    for (int i = 0; i < 64 && extent_m(xs, ys) != 2000; i++)
        xs = extent_m(xs, ys) < 2000 ? nextafter(xs, 1.0) : nextafter(xs, 0.0);
    ASSERT_EQ(extent_m(xs, ys), 2000);
    double below = xs;
    while (extent_m(below, ys) >= 2000) below = nextafter(below, 0.0);
    const struct {
        double xs;
        int unit;
    } cases[] = {{xs, NtC_Unit_Kilometers}, {below, NtC_Unit_Meters}};
    int row = nt_site_type_id(NtC_Site_Mobile_Subnet);
    int n = 0;
    for (const auto &c : cases) {
        NtT_Site *s = nullptr;
        std::string name = "m" + std::to_string(n++);
        ASSERT_EQ(nt_site_locate_core(NtC_Site_Mobile_Subnet, obj_attr_def_array_get(row),
                                      obj_attr_def_count_get(row), nullptr, "subnet (mobile)",
                                      nullptr, nullptr, name.c_str(), 0, 0, c.xs, ys, &s),
                  1);
        EXPECT_EQ(s->subnet_data->unit, c.unit) << extent_m(c.xs, ys) << " m";
    }
}

TEST_F(Place, MobileSubnetUnderDegreesIsMeasuredInKilometers) {
    NtT_Site *s = nullptr;
    int row = nt_site_type_id(NtC_Site_Mobile_Subnet);
    /* 0.03 by 0.01 degrees at the equator: about 3.34 by 1.11 km. */
    ASSERT_EQ(nt_site_locate_core(NtC_Site_Mobile_Subnet, obj_attr_def_array_get(row),
                                  obj_attr_def_count_get(row), nullptr, "subnet (mobile)",
                                  "nt_mobile_subnet", "mobile subnet", "m0", 0, 0, 0.03, 0.01, &s),
              1);
    EXPECT_EQ(s->subnet_data->unit, NtC_Unit_Kilometers);
    EXPECT_EQ(s->unit, NtC_Unit_Degrees); /* its position is the parent's */
    double dx = 0.03 * nt_unit_meters(NtC_Unit_Degrees) / 1000;
    EXPECT_NEAR(view(s)->resolution, 798 / dx, 1e-6);
    /* 50 / 238.9... = 0.209 km, rounded to one digit. */
    EXPECT_NEAR(view(s)->grid_step, 0.2, 1e-12);

    /* A fixed subnet inside takes kilometers and a tenth of the grid. */
    nt_subnet_install(s->id);
    NtT_Site *f = nullptr;
    ASSERT_EQ(nt_create_subnet_fix_non_interactive(0, 0, 1, 0.5, "inner", &f), 1);
    EXPECT_EQ(f->subnet_data->unit, NtC_Unit_Kilometers);
    EXPECT_NEAR(view(f)->grid_step, 0.02, 1e-12);
    EXPECT_EQ(f->parent, s);
}

TEST_F(Place, PointChecksInDegreesAcrossTheMeridian) {
    /* Centred on 180 with 20 degrees of width: from 170 to -170. */
    NtT_Site *s = site(NtC_Site_Fixed_Subnet, "pacific", 0, 180, 0, 20, 10);
    struct {
        double x, y;
        int want;
    } cases[] = {{175, 0, 1},   {-175, 0, 1},   {0, 0, -1},    {180, 0, 1},  {170, 5, 1},
                 {-170, -5, 1}, {175, 5.5, -1}, {175, -6, -1}, {181, 0, -1}, {-169, 0, -1}};
    for (auto &c : cases)
        EXPECT_EQ(nt_site_position_verify(s, c.x, c.y), c.want) << c.x << ", " << c.y;
    /* The top subnet holds 180 and both poles. */
    EXPECT_EQ(nt_site_position_verify(top(), 180, 90), 1);
    EXPECT_EQ(nt_site_position_verify(top(), -180, -90), 1);
    EXPECT_EQ(nt_site_position_verify(top(), 0, 90.5), -1);
}

TEST_F(Place, RangeChecksFollowTheAxis) {
    NtT_Site *deg = site(NtC_Site_Fixed_Subnet, "deg", 0, 0, 0, 20, 10);
    /* In degrees the y range runs from max_y (south, -5) to min_y (north). */
    EXPECT_EQ(nt_site_bounds_verify(deg, -5, 5, 0), 1);
    EXPECT_EQ(nt_site_bounds_verify(deg, -6, 5, 0), -1);
    EXPECT_EQ(nt_site_bounds_verify(deg, -10, 10, 1), 1);
    EXPECT_EQ(nt_site_bounds_verify(deg, -10, 10.5, 1), -1);
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), deg, NtC_Unit_Meters), 1);
    NtT_Coord lo, hi;
    nt_coord_subnet_extent_calc(top()->subnet_data, deg, &lo, &hi);
    EXPECT_LT(lo.y, hi.y); /* meters: y grows downwards */
    EXPECT_EQ(nt_site_bounds_verify(deg, lo.y, hi.y, 0), 1);
    EXPECT_EQ(nt_site_bounds_verify(deg, lo.y - 1, hi.y, 0), -1);
}

TEST_F(Place, LinkBoundsCheckEveryPointOfItsOwnSubnet) {
    NtT_Site *s = site(NtC_Site_Fixed_Subnet, "s", 0, 0, 0, 20, 10);
    NtT_Link *in = link(NtC_Link_Duplex, "in", {{-10, 5}, {10, -5}}, s->id);
    NtT_Link *out = link(NtC_Link_Duplex, "out", {{0, 0}, {11, 0}}, s->id);
    NtT_Link *other = link(NtC_Link_Duplex, "other", {{100, 0}}, 0);
    EXPECT_EQ(nt_link_bounds_verify(in, s), 1);
    EXPECT_EQ(nt_link_bounds_verify(out, s), -1);
    EXPECT_EQ(nt_link_bounds_verify(other, s), 1);
}

TEST_F(Place, PaletteNamesAnswerWhileNoPaletteIsOpen) {
    EXPECT_EQ(NtI_Browser_Dbox_Type, 0);
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("palette", &r, 0, nullptr);
    EXPECT_EQ(nt_browser_configure_add(d, "ethernet_station", 7), -1);
    EXPECT_TRUE(drv::messages().empty());
    Hux_Dbox_Destroy(d);
}

} // namespace
