/*
** Tests of the supported packet formats dialog and the present handler of
** "packet formats".
*/
#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;

const char *const kTitle = "Select Supported Packet Formats";

struct Pkfmt : tk::Hndl_Base {
    NtT_Link *l = nullptr;
    void SetUp() override {
        Hndl_Base::SetUp();
        for (const char *f : {"tcp", "ip", "udp"})
            ASSERT_EQ(Kel_Tfile_Write(64, f, "x", 1, nullptr), 1);
        NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
        l = link(NtC_Link_Simplex, "a -> a", a, a);
    }
    HuxT_Dbox *open(tk::Query &q, const char *value) {
        set_text(l->attr_obj, "packet formats", value, 0);
        return static_cast<HuxT_Dbox *>(nt_attr_pkfmt_query_proc(&q.q));
    }
    /* The table as "name:status" rows. */
    static std::vector<std::string> rows(HuxT_Dbox *d) {
        std::vector<std::string> v;
        HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "table");
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(t); r++)
            v.push_back(drv::cell_text(d, "table", r, 0) + ":" + drv::cell_text(d, "table", r, 1));
        return v;
    }
    static int check(HuxT_Dbox *d, const char *name) {
        return Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, name)) ? 1 : 0;
    }
    static std::string present(const char *text) {
        ObjT_Attr_Value v{};
        v.text = const_cast<char *>(text);
        char out[OBJC_TEXT_SIZE];
        nt_attr_pkfmt_present(nullptr, &v, nullptr, out);
        return out;
    }
};

TEST_F(Pkfmt, SupportedFormatsComeFirstAndOkStoresTheSortedValue) {
    tk::Query q(l->attr_obj, "packet formats");
    HuxT_Dbox *d = open(q, "unformatted,ip");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::cell_text(d, "table", -1, 0), "Packet Formats");
    EXPECT_EQ(rows(d),
              (std::vector<std::string>{"ip:supported", "tcp:not supported", "udp:not supported"}));
    EXPECT_EQ(check(d, "unformatted"), 1);
    EXPECT_EQ(check(d, "all formatted"), 0);
    ASSERT_TRUE(drv::click_cell(d, "table", 1, 1));
    ASSERT_TRUE(drv::click_cell(d, "table", 0, 0)); /* the name column does nothing */
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(drv::dialog(kTitle), nullptr);
    ASSERT_EQ(q.answers.size(), 1u);
    EXPECT_EQ(q.answers[0], std::make_pair(std::string("unformatted,ip,tcp"), 0));
    EXPECT_EQ(text(l->attr_obj, "packet formats"), "unformatted,ip,tcp");
    EXPECT_EQ(present("unformatted,ip,tcp"), "unformatted, ip, tcp");
    EXPECT_EQ(present(""), "(NONE)");
    EXPECT_EQ(present("all formatted,unformatted"), "all formatted, unformatted");
}

TEST_F(Pkfmt, AllFormattedMarksEveryRowUntilOneIsTurnedOff) {
    tk::Query q(l->attr_obj, "packet formats");
    HuxT_Dbox *d = open(q, "all formatted");
    EXPECT_EQ(check(d, "all formatted"), 1);
    EXPECT_EQ(rows(d),
              (std::vector<std::string>{"ip:supported", "tcp:supported", "udp:supported"}));
    drv::click_cell(d, "table", 1, 1);
    EXPECT_EQ(check(d, "all formatted"), 0);
    drv::press_button(d, "OK");
    EXPECT_EQ(q.answers.at(0).first, "ip,udp");
}

TEST_F(Pkfmt, AllFormattedOnStoresItWhateverTheRowsShow) {
    tk::Query q(l->attr_obj, "packet formats");
    HuxT_Dbox *d = open(q, "ip");
    drv::set_check(d, "all formatted", true);
    EXPECT_EQ(rows(d),
              (std::vector<std::string>{"ip:supported", "tcp:supported", "udp:supported"}));
    drv::set_check(d, "unformatted", true);
    drv::press_button(d, "OK");
    EXPECT_EQ(q.answers.at(0).first, "unformatted,all formatted");
}

TEST_F(Pkfmt, NothingSupportedGivesAnEmptyValueAndCancelAnswersOnce) {
    tk::Query q(l->attr_obj, "packet formats");
    HuxT_Dbox *d = open(q, "ip");
    drv::click_cell(d, "table", 0, 1);
    drv::press_button(d, "OK");
    EXPECT_EQ(q.answers.at(0).first, "");
    EXPECT_EQ(present(text(l->attr_obj, "packet formats").c_str()), "(NONE)");
    tk::Query q2(l->attr_obj, "packet formats");
    d = open(q2, "tcp");
    drv::press_button(d, "cancel");
    ASSERT_EQ(q2.answers.size(), 1u);
    EXPECT_EQ(q2.answers[0], std::make_pair(std::string("<null>"), 1));
    EXPECT_EQ(text(l->attr_obj, "packet formats"), "tcp");
}

TEST_F(Pkfmt, TableShowsAtMostEightRowsAndTheHeader) {
    HuxT_Area area;
    int descent;
    Hux_Char_Area(4, &area, &descent);
    int row_h = area.height + 9;
    for (auto [count, visible] : {std::pair{3, 4}, std::pair{20, 8}}) {
        KelT_Textlist *values = Kel_Textlist_Create();
        for (int i = 0; i < count; i++)
            Kel_Textlist_Append(values, ("f" + std::to_string(i)).c_str());
        tk::Query q(nullptr, "");
        HuxT_Dbox *d = nt_attr_pkfmt_dbox_open(&q.q, values, nullptr, 0, 0);
        Kel_Textlist_Destroy(values);
        ASSERT_NE(d, nullptr);
        HuxT_Bbox t;
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "table"), &t);
        EXPECT_EQ(t.y2 - t.y1, (visible + 1) * row_h + 4) << count;
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(d, &b);
        EXPECT_GE(b.x2 - b.x1, 270);
        drv::press_button(d, "cancel");
    }
}

TEST_F(Pkfmt, PresentStopsAtAWholeNameWithinTheTextBuffer) {
    std::string value, name(60, 'n');
    for (int i = 0; i < 12; i++) value += (i ? "," : "") + name + std::to_string(i);
    std::string shown = present(value.c_str());
    EXPECT_LT(shown.size(), size_t(OBJC_TEXT_SIZE));
    EXPECT_EQ(shown.substr(0, 62), name + "0,");
    EXPECT_EQ(shown.back(), '7'); /* eight names of 61 fit, with ", " between */
}

} // namespace
