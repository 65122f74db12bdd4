/*
** Tests of the vector speed dialog of "ground speed" and "ascent rate".
*/
#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;

struct Vector : tk::Hndl_Base {
    NtT_Site *mob = nullptr;
    void SetUp() override {
        Hndl_Base::SetUp();
        mob = node(NtC_Site_Mobile_Node, "car", "NONE", 1, 1);
    }
    HuxT_Dbox *open(tk::Query &q, const char *attr, const char *value) {
        set_text(mob->attr_obj, attr, value, 0);
        return static_cast<HuxT_Dbox *>(nt_attr_vector_speed_query_proc(&q.q));
    }
    static std::string field(HuxT_Dbox *d) {
        return static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "f_value")));
    }
};

TEST_F(Vector, ZeroOpensEmptyAndOkRefusesAnEmptyNumber) {
    tk::Query q(mob->attr_obj, "ground speed");
    HuxT_Dbox *d = open(q, "ground speed", "0 knots");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(Hux_Dbox_Title_Get(d)), "car.ground speed");
    EXPECT_EQ(obj_hux_sensarea_object_get(d), mob->attr_obj);
    EXPECT_EQ(field(d), "");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "p_speed")));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "p_time")));
    EXPECT_EQ(nt_vector_dbox_ok(Hux_Dbox_Ctl_Get(d, "ok")), -1);
    EXPECT_EQ(last_message(), "No data entered for speed value");
    EXPECT_TRUE(q.answers.empty());
    EXPECT_NE(drv::dialog("car.ground speed"), nullptr);
    drv::press_button(d, "cancel");
    ASSERT_EQ(q.answers.size(), 1u);
    EXPECT_EQ(q.answers[0].second, 1);
    EXPECT_EQ(obj_hux_sensarea_object_get(d), nullptr);
}

TEST_F(Vector, SwitchingToLengthPerTimeKeepsTheNumber) {
    tk::Query q(mob->attr_obj, "ascent rate");
    HuxT_Dbox *d = open(q, "ascent rate", "12.5 knots");
    EXPECT_EQ(field(d), "12.5");
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "p_speed")), reinterpret_cast<void *>(2));
    ASSERT_TRUE(drv::set_check(d, "b_length_time", true));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "b_speed")), nullptr);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "p_speed")));
    ASSERT_TRUE(drv::choose_popup(d, "p_length", "feet"));
    ASSERT_TRUE(drv::choose_popup(d, "p_time", "minute"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    ASSERT_EQ(q.answers.size(), 1u);
    EXPECT_EQ(q.answers[0], std::make_pair(std::string("12.5 feet/minute"), 0));
    EXPECT_EQ(drv::dialog("car.ascent rate"), nullptr);
    /* and the text opens again in the length-per-time form */
    tk::Query q2(mob->attr_obj, "ascent rate");
    d = open(q2, "ascent rate", "12.5 feet/minute");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "p_time")));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "b_length_time")), reinterpret_cast<void *>(1));
    drv::press_button(d, "cancel");
}

TEST_F(Vector, GroundSpeedTakesOnlyTheStrictNumberForm) {
    for (const char *attr : {"ascent rate", "ground speed"}) {
        tk::Query q(mob->attr_obj, attr);
        HuxT_Dbox *d = open(q, attr, "1 mph");
        drv::set_field(d, "f_value", " 5 ");
        int rc = nt_vector_dbox_ok(Hux_Dbox_Ctl_Get(d, "ok"));
        if (std::string(attr) == "ascent rate") {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(q.answers.at(0).first, "5 mph");
        } else {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(last_message(), "Illegal data entered for speed value");
            drv::set_field(d, "f_value", "abc");
            EXPECT_EQ(nt_vector_dbox_ok(Hux_Dbox_Ctl_Get(d, "ok")), -1);
            drv::press_button(d, "cancel");
        }
    }
}

} // namespace
