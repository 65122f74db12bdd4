/*
** Tests of the link consistency check, its message blocks, the packet
** format intersection, and the Check Links command with the incorrect-link
** dialog.
*/
#include "nme_testkit_netenv.h"

namespace {

using namespace tk;
namespace drv = hux::driver;

KelT_Textlist *list_of(std::initializer_list<const char *> names) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (const char *n : names) Kel_Textlist_Append(l, n);
    return l;
}

std::vector<std::string> lines_of(const KelT_Textlist *l) {
    std::vector<std::string> v;
    for (int i = 0; l && i < l->count; i++) v.push_back(Kel_Textlist_Line_Get(l, i));
    return v;
}

TEST(PacketFormatsIntersect, Table) {
    struct Case {
        std::initializer_list<const char *> a, b;
        std::vector<std::string> want;
    } cases[] = {
        {{"all formatted"}, {"ip", "unformatted"}, {"ip"}},
        {{"all formatted", "unformatted"}, {"unformatted", "x"}, {"unformatted", "x"}},
        {{"all formatted"}, {"all formatted"}, {"all formatted"}},
        {{"ip", "tcp"}, {"tcp", "ip"}, {"ip", "tcp"}},
        {{"unformatted"}, {"all formatted"}, {}},
        {{"ip"}, {"tcp"}, {}},
        {{}, {"ip"}, {}},
    };
    for (const Case &c : cases) {
        KelT_Textlist *a = list_of(c.a), *b = list_of(c.b);
        KelT_Textlist *r = nt_packet_formats_intersect(a, b);
        EXPECT_EQ(lines_of(r), c.want);
        if (c.want.empty()) {
            EXPECT_EQ(r, nullptr);
        }
        Kel_Textlist_Destroy(r);
        Kel_Textlist_Destroy(a);
        Kel_Textlist_Destroy(b);
    }
}

class LinkCons : public Links {
protected:
    NtT_Site *n1 = nullptr, *n2 = nullptr;
    NtT_Link *simplex(double tx_rate, const char *tx_pf, double rx_rate, const char *rx_pf,
                      double link_rate = ObjC_Unspec_Dbl, const char *link_pf = nullptr,
                      bool tx_promoted = false) {
        node_model("m1", {{NdC_Module_Pttx, "tx", tx_rate, tx_pf, tx_promoted}});
        node_model("m2", {{NdC_Module_Ptrx, "rx", rx_rate, rx_pf}});
        n1 = add_site(NtC_Site_Fixed_Node, "n1", "m1", 10, 10);
        n2 = add_site(NtC_Site_Fixed_Node, "n2", "m2", 20, 10);
        NtT_Link *l = add_link(NtC_Link_Simplex, "L1", n1, n2);
        set(l, "transmitter", "n1.tx");
        set(l, "receiver", "n2.rx");
        obj_attr_set_dbl(l->attr_obj, "data rate", 0, link_rate);
        if (link_pf) set(l, "packet formats", link_pf);
        return l;
    }
};

TEST_F(LinkCons, CheckLinksReportsDifferentRatesOfTransmitterAndReceiver) {
    NtT_Link *l = simplex(1e6, "ip", 2e6, "ip");
    nt_check_links();
    ASSERT_TRUE(drv::press_button("Check Links", "OK"));
    EXPECT_EQ(last_message(), "1 incorrect link was found.");
    EXPECT_EQ(l->selected, 1);
    std::vector<std::string> want = {"Link (L1) is incorrect due to different",
                                     "data rates between pt-to-pt receiver n2.rx (2e+06 bps)",
                                     "and pt-to-pt transmitter n1.tx (1e+06 bps).\n", "\n"};
    EXPECT_EQ(errors(l), want);
    EXPECT_EQ(drv::dialog("Check Links"), nullptr);
    EXPECT_EQ(KelX_Ring_Count(), 1);
}

TEST_F(LinkCons, RateAgainstTheLinkForms) {
    /* Form 1: unspecified transmitter, receiver 1e6, link 2e6. */
    NtT_Link *l = simplex(ObjC_Unspec_Dbl, "ip", 1e6, "ip", 2e6);
    nt_link_consistency_check(m, l);
    std::vector<std::string> form1 = {"Link (L1) is incorrect due to different",
                                      "data rates between pt-to-pt link L1 (2e+06 bps)",
                                      ", pt-to-pt transmitter n1.tx (unspecified)",
                                      "and pt-to-pt receiver n2.rx (1e+06 bps).\n", "\n"};
    EXPECT_EQ(errors(l), form1);
    /* Form 2: a promoted transmitter shows the receiver's rate. */
    nt_link_consistency_clear(l);
    EXPECT_EQ(l->cons_errors, nullptr);
    ObjT_Attr_Value tx, rx, lk, pf;
    for (ObjT_Attr_Value *v : {&tx, &rx, &lk, &pf}) obj_attr_value_init(v);
    tx.dval = 1e6;
    tx.flags = ObjC_Value_Promoted;
    rx.dval = 2e6;
    lk.dval = 3e6;
    obj_value_aspec_set(&pf, nd_chanobj_pf_gen_ds_create("ip"));
    NtT_Link_Cons_Report report = {1, l, "L1", "n1.tx", "n2.rx"};
    EXPECT_EQ(nt_ptsimp_link_consistency_alg(&tx, &pf, &rx, &pf, &lk, &pf, &report, 0), -1);
    std::vector<std::string> form2 = {
        "Link (L1) is incorrect due to different",
        "data rates between pt-to-pt link L1 (3e+06 bps)", "and the 2e+06 bps",
        "pt-to-pt transmitter (n1.tx) - receiver (n2.rx) pair.\n", "\n"};
    EXPECT_EQ(errors(l), form2);
    for (ObjT_Attr_Value *v : {&tx, &rx, &lk, &pf}) obj_attr_value_reset(v);
}

/* A rate mismatch against the link names an unspecified rate as such,
** whichever of the link's ends lacks it. */
TEST_F(LinkCons, RateMismatchNamesAnUnspecifiedRate) {
    const double U = ObjC_Unspec_Dbl;
    const struct {
        double tx, rx;
        bool tx_promoted;
        std::vector<std::string> tail; /* after the link's own phrase */
    } cases[] = {
        {1e6,
         U,
         false,
         {", pt-to-pt transmitter n1.tx (1e+06 bps)",
          "and pt-to-pt receiver n2.rx (unspecified).\n", "\n"}},
        {U,
         1e6,
         false,
         {", pt-to-pt transmitter n1.tx (unspecified)",
          "and pt-to-pt receiver n2.rx (1e+06 bps).\n", "\n"}},
    };
    NtT_Link *l = simplex(1e6, "ip", 1e6, "ip", 2e6);
    for (const auto &c : cases) {
        nt_link_consistency_clear(l);
        ObjT_Attr_Value tx, rx, lk, pf;
        for (ObjT_Attr_Value *v : {&tx, &rx, &lk, &pf}) obj_attr_value_init(v);
        tx.dval = c.tx;
        if (c.tx_promoted) tx.flags = ObjC_Value_Promoted;
        rx.dval = c.rx;
        lk.dval = 2e6;
        obj_value_aspec_set(&pf, nd_chanobj_pf_gen_ds_create("ip"));
        NtT_Link_Cons_Report report = {1, l, "L1", "n1.tx", "n2.rx"};
        EXPECT_EQ(nt_ptsimp_link_consistency_alg(&tx, &pf, &rx, &pf, &lk, &pf, &report, 0), -1);
        std::vector<std::string> want = {"Link (L1) is incorrect due to different",
                                         "data rates between pt-to-pt link L1 (2e+06 bps)"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(errors(l), want) << c.tx << " " << c.rx;
        for (ObjT_Attr_Value *v : {&tx, &rx, &lk, &pf}) obj_attr_value_reset(v);
    }
}

TEST_F(LinkCons, DisjointFormatsGiveBothFormatBlocks) {
    NtT_Link *l = simplex(1e6, "ip", 1e6, "tcp", ObjC_Unspec_Dbl, "ip");
    nt_link_consistency_check(m, l);
    std::vector<std::string> want = {"Link (L1) is incorrect due to the absence",
                                     "of common packet formats between pt-to-pt transmitter n1.tx",
                                     "and pt-to-pt receiver n2.rx.\n",
                                     "The packet formats for pt-to-pt transmitter n1.tx are:\n",
                                     "ip\n",
                                     "The packet formats for pt-to-pt receiver n2.rx are:\n",
                                     "tcp\n",
                                     "\n",
                                     "Link (L1) is incorrect due to the absence",
                                     "of common packet formats between",
                                     "pt-to-pt receiver n2.rx and pt-to-pt link L1.\n",
                                     "The packet formats for pt-to-pt receiver n2.rx are:\n",
                                     "tcp\n",
                                     "The packet formats for pt-to-pt link L1 are:\n",
                                     "ip\n"};
    EXPECT_EQ(errors(l), want);
}

TEST_F(LinkCons, ConsistentLinkAndUnspecifiedRatesPass) {
    NtT_Link *l =
        simplex(ObjC_Unspec_Dbl, "ip", ObjC_Unspec_Dbl, "all formatted", 5e6, "ip,unformatted");
    nt_link_consistency_check(m, l);
    EXPECT_EQ(l->cons_errors, nullptr);
    /* A promoted rate passes whatever the link's rate. */
    NtT_Link *p = simplex(1e6, "ip", 1e6, "ip", 7e6, nullptr, true);
    ObjT_Attr *ext = nullptr; /* the node holds no value: stays promoted at the top */
    ASSERT_EQ(obj_ext_attr_add(n1->attr_obj, "tx.channel [0].data rate", AttrC_Double, &ext), 1);
    nt_link_consistency_check(m, p);
    /* The promoted rate cannot be resolved: only the receiver's 1e6 counts
    ** against the link's 7e6, shown as the pair's rate. */
    ASSERT_EQ(errors(p).size(), 5u);
    EXPECT_EQ(errors(p)[2], "and the 1e+06 bps");
}

TEST_F(LinkCons, PromotedRateSetOnTheNodeIsCompared) {
    NtT_Link *l = simplex(1e6, "ip", 2e6, "ip", ObjC_Unspec_Dbl, nullptr, true);
    ObjT_Attr *a = nullptr;
    ASSERT_EQ(obj_ext_attr_add(n1->attr_obj, "tx.channel [0].data rate", AttrC_Double, &a), 1);
    ASSERT_EQ(obj_attr_set_dbl(n1->attr_obj, "tx.channel [0].data rate", 0, 2e6), 1);
    a->value.flags |= ObjC_Value_Own;
    nt_link_consistency_check(m, l);
    EXPECT_EQ(l->cons_errors, nullptr) << errors(l)[0];
    ASSERT_EQ(obj_attr_set_dbl(n1->attr_obj, "tx.channel [0].data rate", 0, 3e6), 1);
    nt_link_consistency_check(m, l);
    ASSERT_EQ(errors(l).size(), 4u);
    EXPECT_EQ(errors(l)[2], "and pt-to-pt transmitter n1.tx (3e+06 bps).\n");
}

TEST_F(LinkCons, MissingTransceiverAndNodeModel) {
    node_model("ma", {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}});
    node_model("mb", {{NdC_Module_Ptrx, "rx", 1e6, "ip"}});
    NtT_Site *a = add_site(NtC_Site_Fixed_Node, "na", "ma");
    NtT_Site *b = add_site(NtC_Site_Fixed_Node, "nb", "mb");
    NtT_Link *d = add_link(NtC_Link_Duplex, "D1", a, b);
    set(d, "transmitter a", "na.tx");
    set(d, "receiver a", "na.rx");
    set(d, "transmitter b", "nb.tx");
    set(d, "receiver b", "nb.rx");
    nt_link_consistency_check(m, d);
    std::vector<std::string> want = {"Link (D1) is not attached to a transmitter",
                                     "because the node nb does not support",
                                     "enough interfaces of the necessary type.",
                                     "\n",
                                     "Either change the model of one or both of the attached nodes",
                                     "or recreate the link and attach it to different nodes.",
                                     "\n",
                                     "\n"};
    EXPECT_EQ(errors(d), want);
    NtT_Site *c = add_site(NtC_Site_Fixed_Node, "nc", "no_such_model");
    NtT_Link *s = add_link(NtC_Link_Simplex, "S1", c, b);
    set(s, "transmitter", "nc.tx");
    set(s, "receiver", "nb.rx");
    nt_link_consistency_check(m, s);
    std::vector<std::string> missing = {"Link (S1) is incorrect because the model for the",
                                        "node (nc) could not be read.\n", "\n"};
    EXPECT_EQ(errors(s), missing);
}

TEST_F(LinkCons, TapWithOnlyABusReceiver) {
    node_model("mr", {{NdC_Module_Burx, "brx", 2e6, "ip"}});
    NtT_Site *n = add_site(NtC_Site_Fixed_Node, "n", "mr");
    NtT_Link *bus = add_link(NtC_Link_Bus, "B", nullptr, nullptr);
    obj_attr_set_dbl(bus->attr_obj, "data rate", 0, 1e6);
    NtT_Link *tap = add_link(NtC_Link_Tap, "T", n, nullptr, bus);
    set(tap, "transmitter", "n.NONE");
    set(tap, "receiver", "n.brx");
    nt_link_consistency_check(m, tap);
    std::vector<std::string> want = {"Link (B) is incorrect due to different",
                                     "data rates between bus link B (1e+06 bps)",
                                     "and bus receiver n.brx (2e+06 bps)", " "};
    EXPECT_EQ(errors(tap), want);
    /* The bus itself is never checked. */
    nt_link_consistency_check(m, bus);
    EXPECT_EQ(bus->cons_errors, nullptr);
}

TEST_F(LinkCons, WholeModelCheckProgressSteps) {
    EXPECT_EQ(nt_model_link_consistency_check(m), 0);
    EXPECT_EQ(last_message(), "All links are connected properly.");
    node_model("m1", {{NdC_Module_Pttx, "tx", 1e6, "ip"}});
    node_model("m2", {{NdC_Module_Ptrx, "rx", 1e6, "ip"}});
    NtT_Site *a = add_site(NtC_Site_Fixed_Node, "a", "m1");
    NtT_Site *b = add_site(NtC_Site_Fixed_Node, "b", "m2");
    a->selected = 1;
    for (int i = 0; i < 120; i++) {
        NtT_Link *l = add_link(NtC_Link_Simplex, ("l" + std::to_string(i)).c_str(), a, b);
        set(l, "transmitter", "a.tx");
        set(l, "receiver", "b.rx");
        l->selected = 1;
    }
    EXPECT_EQ(nt_model_link_consistency_check(m), 0);
    EXPECT_EQ(last_message(), "All links are connected properly.");
    auto bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].total, 0);
    EXPECT_EQ(bars[1].title, "Performing Link Consistency Check");
    EXPECT_EQ(bars[1].total, 120);
    EXPECT_EQ(bars[1].advances, std::vector<int>(61, 2)); /* 0, 2, ... 118 and 119 */
    EXPECT_TRUE(bars[1].ended);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(static_cast<NtT_Link *>(m->link_list->items[0])->selected, 0);
}

TEST_F(LinkCons, UnreadableLinkModelIsCountedAndKeepsItsSelection) {
    NtT_Link *l = simplex(1e6, "ip", 1e6, "ip");
    set(l, "model", "missing_link_model");
    l->selected = 0;
    EXPECT_EQ(nt_model_link_consistency_check(m), 1);
    std::vector<std::string> want = {"Cannot read the link model for link (L1).\n", "\n", "\n"};
    EXPECT_EQ(errors(l), want);
    EXPECT_EQ(l->selected, 0);
}

TEST_F(LinkCons, DialogRemembersTheChoiceAndChoosesForSelectedLinks) {
    NtT_Link *l = simplex(1e6, "ip", 1e6, "ip");
    set(l, "transmitter", "");
    set(l, "receiver", "");
    l->selected = 1;
    m->saved = 1;
    nt_check_links();
    HuxT_Dbox *d = drv::dialog("Check Links");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::set_check(d, "choose", true));
    EXPECT_EQ(drv::describe(d).find("checkbox check: 1"), std::string::npos);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(text(l->attr_obj, "transmitter"), "n1.tx");
    EXPECT_EQ(text(l->attr_obj, "receiver"), "n2.rx");
    EXPECT_EQ(m->saved, 0);
    EXPECT_EQ(drv::progress_bars().back().title, "Performing Transceiver Selection");
    nt_check_links();
    EXPECT_NE(drv::describe(drv::dialog("Check Links")).find("checkbox choose: 1"),
              std::string::npos);
    ASSERT_TRUE(drv::press_button("Check Links", "Cancel"));
    EXPECT_EQ(drv::dialog("Check Links"), nullptr);
}

TEST_F(LinkCons, IncorrectLinkDialogClearsByIdAndIgnoresAGoneLink) {
    NtT_Link *l = simplex(1e6, "ip", 2e6, "ip");
    NtT_Link *other = add_link(NtC_Link_Simplex, "L2", n1, n2);
    nt_model_link_consistency_check(m);
    ASSERT_NE(l->cons_errors, nullptr);
    nt_link_consistency_message_display(l);
    HuxT_Dbox *d = drv::dialog("Incorrect Link: L1");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(drv::describe(d).find("Link (L1) is incorrect due to different"), std::string::npos);
    ASSERT_TRUE(drv::press_button(d, "clear"));
    EXPECT_EQ(l->cons_errors, nullptr);
    EXPECT_EQ(drv::dialog("Incorrect Link: L1"), nullptr);
    /* A dialog whose link is cut meanwhile does nothing but close. */
    nt_model_link_consistency_check(m);
    nt_link_consistency_message_display(l);
    nt_objbase_link_remove(m, l);
    Kel_Ll_Delete_Element(m->link_list, l);
    nt_link_dealloc(l);
    ASSERT_TRUE(drv::press_button("Incorrect Link: L1", "clear"));
    EXPECT_EQ(drv::dialog("Incorrect Link: L1"), nullptr);
    /* Clear All clears every link. */
    nt_link_consistency_message_display(other);
    ASSERT_NE(other->cons_errors, nullptr);
    ASSERT_TRUE(drv::press_button("Incorrect Link: L2", "clear all"));
    EXPECT_EQ(other->cons_errors, nullptr);
}

} // namespace
