/*
** The network and node views: setting the network by name (the stored
** name "unnamed" standing for the probe model's own name) or by reference,
** the network menu, going up, and the node model of the node view.
*/
#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

TEST_F(Probe, UnnamedNetworkIsTheFileOfTheProbeModelsName) {
    ASSERT_TRUE(network_write("scenario"));
    snprintf(m()->name, sizeof m()->name, "%s", "scenario");
    pb_set_network_by_name(m(), "unnamed");
    EXPECT_EQ(m()->own_network.site_list->count, 4) << "top, server, lan, host";
    // The file read was "scenario", yet the copy keeps the stored name "unnamed", so the reference
    // goes on following the probe model's own name.
    EXPECT_STREQ(m()->own_network.name, "unnamed");
    EXPECT_EQ(m()->network, &m()->own_network);
    // The origin is the scroll bar's fraction times 10000, as the zoom tests compute it, so 5000
    // is a fraction of 0.5.
    EXPECT_EQ(m()->net_origin[0], 5000);
    EXPECT_EQ(m()->net_origin[1], 5000);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->subnet, nt_current_subnet(&m()->own_network));
    EXPECT_NE(std::string(Hux_Tool_Header_Right_Get()).find("Subnet: "), std::string::npos);
}

/* The probe model keeps naming its network when the file cannot be read
** now: a later Save must not drop the reference. */
TEST_F(Probe, UnreadableNetworkLeavesAnEmptyCopyThatKeepsTheName) {
    env->globstats = Kel_Ll_Create();
    // Starts from a saved model, so that the 0 checked below comes from the change of network.
    pb_model_saved();
    pb_set_network_by_name(m(), "absent");
    EXPECT_EQ(env->globstats, nullptr) << "the network's statistics are let go";
    EXPECT_EQ(m()->own_network.site_list->count, 1) << "the top subnet only";
    EXPECT_STREQ(m()->own_network.name, "absent");
    EXPECT_EQ(m()->saved, 0);
    // Checked on its own because the comparison that follows would also hold for two null
    // pointers.
    EXPECT_NE(m()->subnet, nullptr);
    EXPECT_EQ(m()->subnet, nt_current_subnet(&m()->own_network));
}

TEST_F(Probe, SetByReferenceUsesTheCallersNetwork) {
    ASSERT_TRUE(network_write("campus"));
    // Fills the own copy first, so that its drop to a single site below shows it was emptied.
    pb_set_network_by_name(m(), "campus");
    NtT_Model theirs{};
    snprintf(theirs.name, sizeof theirs.name, "%s", "campus");
    ASSERT_EQ(nt_model_read_file(&theirs, "campus", 0), 1);
    pb_set_network_by_ref(m(), &theirs);
    EXPECT_EQ(m()->network, &theirs);
    EXPECT_EQ(m()->own_network.site_list->count, 1) << "the own copy is emptied";
    EXPECT_EQ(m()->node, nullptr);
    EXPECT_EQ(m()->subnet, nt_current_subnet(&m()->own_network)) << "no site of a freed copy";
    // Setting by reference takes no ownership: the caller still frees its network.
    nt_model_free(&theirs);
}

TEST_F(Probe, NetworkMenuSetsAndDrawsTheChosenNetwork) {
    ASSERT_TRUE(network_write("campus"));
    // The answer to the file dialog is set up before the command that asks for it.
    drv::answer_file("campus");
    pb_netset();
    drv::settle();
    EXPECT_STREQ(m()->own_network.name, "campus");
    EXPECT_GE(drv::counters().restore_buttons, 1);
}

TEST_F(Probe, UpGoesToTheParentAndStopsAtTheTop) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    NtT_Site *lan = nullptr;
    for (int i = 0; i < m()->own_network.site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m()->own_network.site_list->items[i]);
        if (tk::name_of(s->attr_obj) == "lan") lan = s;
    }
    ASSERT_NE(lan, nullptr);
    Nt_Model_Subnet_Install(&m()->own_network, lan->id);
    // The network's current subnet and the probe model's pointer are separate state, so both are
    // set to "lan" here and both are checked after going up.
    m()->subnet = lan;
    pb_netup();
    EXPECT_EQ(m()->own_network.current_subnet, 0);
    EXPECT_EQ(m()->subnet->id, 0);
    EXPECT_EQ(last_message(), "");
    pb_netup();
    EXPECT_EQ(last_message(), "Already in top subnetwork");
    // One for each call: the refused step at the top gives the button back too.
    EXPECT_EQ(drv::counters().restore_buttons, 2);
}

TEST_F(Probe, NodeViewShowsTheNamedNodeModelOrNothing) {
    tk::Node_Model nd;
    nd.modules = {{NdC_Module_Processor, "ip", 0}, {NdC_Module_Queue, "arp", 0}};
    ASSERT_TRUE(tk::node_model_write("router", nd));
    // A scrolled origin, so that the return to 0 can be seen.
    m()->node_origin[0] = 300;
    pb_node_model_set("router");
    EXPECT_EQ(m()->own_node.modules->count, 2);
    EXPECT_EQ(m()->node_origin[0], 0);
    // A name without a file must clear the two modules of "router", not leave them on view.
    pb_node_model_set("no_such_node");
    EXPECT_EQ(m()->own_node.modules->count, 0);
}

} // namespace
