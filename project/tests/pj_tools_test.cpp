/*
** The project window's smaller services: probes that follow a renamed
** node, subnet or link (and the probe model marked changed either way),
** the model descriptions with a derived node model's comments first, the
** diagram export after the scenario is preserved, and the project's edge
** devices opened once for the traffic import and the browser.
*/
#include "pj_window_fixture.h"

#include "hux_driver.h"
#include "zor.h"

namespace {

// Exercises the window's helpers around an open scenario: probes that follow renames, model
// descriptions, the diagram export, edge devices and the import log. SetUp opens a project with
// scenario a and keeps its network, its node na and its probe model for the tests to change. The
// rename tests change an object's name first and then call the handler with the old name, after
// which the probes' attributes are read back. The other tests look at the dialogs, errors and
// messages recorded by the driver.
class PjTools : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a"});
        net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        na = nt_objbase_site_by_name(net, 0, "na");
        ASSERT_NE(na, nullptr);
        probes = pj_tool_scenario_probe_model_get(scenario("a"));
        ASSERT_NE(probes, nullptr);
    }
    /* A probe of the type naming its object by the attributes given. */
    PbT_Probe *probe(int type, std::vector<std::pair<const char *, const char *>> attrs) {
        PbT_Probe *p = pb_probe_create(type);
        EXPECT_NE(p, nullptr);
        // The attributes are set before the probe joins the model, so it is complete by the time
        // the model holds it.
        for (auto &a : attrs) obj_attr_set_str(p->object, a.first, 0, a.second);
        EXPECT_EQ(pb_objbase_probe_add(probes->probes, p, 1), 1);
        return p;
    }
    std::string text(PbT_Probe *p, const char *attr) { return tk::attr_text(p->object, attr); }
    // Changes just the name attribute. The tests call the postins handler themselves, so they
    // choose which old name it is told. A failed assertion here leaves this helper, not the test
    // that called it.
    void rename(ObjT_Object *obj, const char *to) {
        ASSERT_EQ(obj_attr_set_str(obj, "name", 0, to), 1);
    }
    // These three point into the open scenario's models and are looked up anew for each test. This
    // class frees none of them.
    NtT_Model *net = nullptr;
    NtT_Site *na = nullptr;
    PbT_Model *probes = nullptr;
};

TEST_F(PjTools, ProbesFollowARenamedNode) {
    // A match needs the type, the subnet and the node name together. This probe has all three;
    // each of the next three differs in one respect: the node, the subnet or the type.
    PbT_Probe *on = probe(PbC_Probe_Node, {{"subnet", "top"}, {"node", "na"}, {"statistic", "Load"}});
    PbT_Probe *other = probe(PbC_Probe_Node, {{"subnet", "top"}, {"node", "nb"}});
    PbT_Probe *deeper = probe(PbC_Probe_Node, {{"subnet", "s1"}, {"node", "na"}});
    PbT_Probe *link = probe(PbC_Probe_Link, {{"subnet", "top"}, {"link", "na"}});
    // Both flags are raised first, so that finding them at 0 shows the handler cleared them.
    probes->saved = probes->backed_up = 1;
    rename(na->attr_obj, "nz");
    // The handler gets the old name to search for and reads the new one from the site, so the
    // rename has to come first.
    pj_tool_hndl_site_name_postins(na, "na");
    EXPECT_EQ(text(on, "node"), "nz");
    EXPECT_EQ(text(on, "statistic"), "Load");
    EXPECT_EQ(text(other, "node"), "nb");
    EXPECT_EQ(text(deeper, "node"), "na"); /* another subnet's node of the old name */
    EXPECT_EQ(text(link, "link"), "na");   /* a link is not a node */
    EXPECT_EQ(probes->saved, 0);
    EXPECT_EQ(probes->backed_up, 0);

    /* No probe names the object: the model is changed all the same. */
    probes->saved = probes->backed_up = 1;
    rename(na->attr_obj, "ny");
    // The node is now called ny, but the old name given matches no probe. The first probe
    // therefore keeps nz, while the model is still marked as changed.
    pj_tool_hndl_site_name_postins(na, "nothing-named-so");
    EXPECT_EQ(text(on, "node"), "nz");
    EXPECT_EQ(probes->saved, 0);
}

TEST_F(PjTools, ProbesFollowARenamedSubnetAndLink) {
    NtT_Site *s1 = tk::add_site(net, NtC_Site_Fixed_Subnet, "s1");
    ASSERT_NE(s1, nullptr);
    NtT_Site *nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
    NtT_Link *l1 = tk::add_link(net, NtC_Link_Duplex, "l1", na, nb);
    ASSERT_NE(l1, nullptr);
    // The old name must match a whole part of the subnet path: s1 becomes s2 and s1.inner becomes
    // s2.inner. In s10 the text goes on without a dot, so it stays.
    PbT_Probe *inside = probe(PbC_Probe_Node, {{"subnet", "s1"}, {"node", "x"}});
    PbT_Probe *below = probe(PbC_Probe_Node, {{"subnet", "s1.inner"}, {"node", "x"}});
    PbT_Probe *alike = probe(PbC_Probe_Node, {{"subnet", "s10"}, {"node", "x"}});
    PbT_Probe *anim = probe(PbC_Probe_Anim, {{"subnet", "s1"}});
    // A wildcard names no particular subnet and must survive the rename as it is.
    PbT_Probe *every = probe(PbC_Probe_Node, {{"subnet", "*"}, {"node", "*"}});
    rename(s1->attr_obj, "s2");
    pj_tool_hndl_site_name_postins(s1, "s1");
    EXPECT_EQ(text(inside, "subnet"), "s2");
    EXPECT_EQ(text(below, "subnet"), "s2.inner");
    EXPECT_EQ(text(alike, "subnet"), "s10"); /* a name that only starts alike */
    EXPECT_EQ(text(anim, "subnet"), "s2");
    EXPECT_EQ(text(every, "subnet"), "*");

    PbT_Probe *on_link = probe(PbC_Probe_Link, {{"subnet", "top"}, {"link", "l1"}});
    // This node probe uses the link's name on purpose: renaming the link l1 to l9 may change link
    // probes but not this one.
    PbT_Probe *node_named_so = probe(PbC_Probe_Node, {{"subnet", "top"}, {"node", "l1"}});
    probes->saved = 1;
    rename(l1->attr_obj, "l9");
    pj_tool_hndl_link_name_postins(l1, "l1");
    EXPECT_EQ(text(on_link, "link"), "l9");
    EXPECT_EQ(text(node_named_so, "node"), "l1");
    EXPECT_EQ(probes->saved, 0);
}

TEST_F(PjTools, ALockedOutProbeModelIsLeftAlone) {
    PbT_Probe *on = probe(PbC_Probe_Node, {{"subnet", "top"}, {"node", "na"}});
    probes->saved = 0; /* the lock-out saves it first */
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(scenario("a"), &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr);
    // The probe window was opened after the project window, so the project window is installed
    // again before the rename handler runs.
    pj_tool_install_env(env);
    rename(na->attr_obj, "nz");
    pj_tool_hndl_site_name_postins(na, "na"); /* nothing to update, nothing breaks */
    // While the model is locked out the getter gives null, so the handler had no model to update
    // and must cope with that.
    EXPECT_EQ(pj_tool_scenario_probe_model_get(scenario("a")), nullptr);
    ZorX_Reset();
    pj_tool_install_env(env);
    (void)on;
}

TEST_F(PjTools, ANodeDescriptionPrefersTheDerivedModel) {
    ASSERT_TRUE(tk::node_model_write("router", {{}, {}, {}, {}, {}}));
    NdT_Model *base = nullptr;
    ASSERT_EQ(nt_node_base_model_read("router", &base), 1);
    Kel_Textlist_Destroy(base->comments);
    // The comments are replaced in memory and not written to disk. The view below shows them, so
    // it works on the same loaded model that this read handed out.
    base->comments = Kel_Textlist_Create();
    Kel_Textlist_Append(base->comments, "the base model's words");
    ASSERT_EQ(obj_attr_set_str(na->attr_obj, "model", 0, "router"), 1);
    const HuxT_Point at{40, 50};
    pj_tool_node_desc_view(na, &at);
    HuxT_Dbox *pad = hux::driver::dialog("Node Description: router");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(hux::driver::pad_lines(pad), (std::vector<std::string>{"the base model's words"}));
    // The point given becomes the upper left corner and the pad is 300 by 300: from 40, 50 it
    // reaches 340, 350.
    HuxT_Bbox box{};
    Hux_Dbox_Bounds_Get(pad, &box);
    EXPECT_EQ((std::vector<int>{box.x1, box.y1, box.x2, box.y2}),
              (std::vector<int>{40, 50, 340, 350}));
    // The second pad will have the same title, so this one must go first for the lookup to find
    // the new one.
    Hux_Dbox_Destroy(pad);

    // A derived model under the same name, router. The base model's words are still loaded, so
    // seeing the others proves which comes first.
    put(49, "router",
        R"({"format": "nme-derived-node-model", "version": 3, "base": "base_router",)"
        R"( "comments": ["the derived model's words"], "data": {}})");
    pj_tool_node_desc_view(na, &at);
    pad = hux::driver::dialog("Node Description: router");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(hux::driver::pad_lines(pad), (std::vector<std::string>{"the derived model's words"}));
}

TEST_F(PjTools, AModelThatDoesNotReadOpensNoWindow) {
    ASSERT_EQ(obj_attr_set_str(na->attr_obj, "model", 0, "missing_model"), 1);
    // A null point gives no position for the pad; here the model cannot be read, so no pad opens
    // and an error names the model.
    pj_tool_node_desc_view(na, nullptr);
    EXPECT_EQ(hux::driver::dialog("Node Description: missing_model"), nullptr);
    ASSERT_FALSE(hux::driver::errors().empty());
    EXPECT_EQ(hux::driver::errors().back(), "Unable to read node model (missing_model)");

    NtT_Site *nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
    NtT_Link *l1 = tk::add_link(net, NtC_Link_Duplex, "l1", na, nb);
    ASSERT_EQ(obj_attr_set_str(l1->attr_obj, "model", 0, "no_such_link"), 1);
    // Clears the node model's error, so that the check below can be met by the link's error alone.
    KelX_Errors_Clear();
    pj_tool_link_desc_view(l1, nullptr);
    EXPECT_EQ(hux::driver::dialog("Link Description: no_such_link"), nullptr);
    ASSERT_FALSE(hux::driver::errors().empty());
    EXPECT_EQ(hux::driver::errors().back(), "Unable to read link model (no_such_link)");
}

TEST_F(PjTools, TheDiagramExportPreservesTheScenarioFirst) {
    net->saved = 0;
    pj_tool_visio_export();
    EXPECT_NE(hux::driver::dialog("Export to Visio"), nullptr);
    EXPECT_TRUE(exists(4, "P-a")); /* the program reads the preserved file */
    EXPECT_TRUE(messages().empty());

    // Forgets the dialog from the first export, which would otherwise still be found when none
    // should open.
    hux::driver::reset();
    net->saved = 0;
    // Zero makes the very first write fail, and -1 turns the failures off again. The preserve then
    // fails, and the export must stop with a message before its dialog, since the program would
    // read an outdated file.
    KelX_Tfile_Write_Fail_After(0);
    pj_tool_visio_export();
    KelX_Tfile_Write_Fail_After(-1);
    EXPECT_EQ(hux::driver::dialog("Export to Visio"), nullptr);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "Cannot export to Visio.");
}

TEST_F(PjTools, TheProjectsEdgeDevicesAreOpenedOnce) {
    // The devices are made on first use, so the project has none until the browser or the import
    // asks for them.
    EXPECT_EQ(pj_project_edge_devices_get(project()), nullptr);
    ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, "n1"), nullptr);
    pj_tool_edge_devices_browser_open();
    void *devices = pj_project_edge_devices_get(project());
    ASSERT_NE(devices, nullptr);
    HuxT_Dbox *browser = hux::driver::dialog("Selecting Edge Devices");
    ASSERT_NE(browser, nullptr);
    pj_tool_edge_devices_browser_open(); /* the one open is shown again */
    EXPECT_EQ(hux::driver::dialogs().back(), browser);
    /* The traffic import takes the same devices. */
    pj_tool_qlt_import();
    // The same pointer as before shows that the import did not open a second set, which could
    // drift apart from the one the browser is changing.
    EXPECT_EQ(pj_project_edge_devices_get(project()), devices);
    HuxT_Dbox *import = hux::driver::dialog("Traffic Import");
    ASSERT_NE(import, nullptr);
    // Cancelling the import closes its dialog and leaves the shared devices to the browser.
    ASSERT_TRUE(hux::driver::press_button(import, "cancel"));

    /* A cancel after a change makes the devices from before the changes
    ** the project's, and the browser destroys the changed ones. */
    ASSERT_TRUE(hux::driver::click_tree_node(browser, "v_network", "top/n1"));
    ASSERT_TRUE(hux::driver::press_button(browser, "b_cancel"));
    auto *now = static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(project()));
    ASSERT_NE(now, nullptr);
    // After the cancel the old pointer names destroyed devices. It may be compared, as here, but
    // not followed.
    EXPECT_NE(static_cast<void *>(now), devices);
    // The devices put back are those from before the click, so they count as saved.
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(now), 1);
    EXPECT_EQ(hux::driver::dialog("Selecting Edge Devices"), nullptr);
}

} // namespace

namespace {

TEST_F(PjTools, TheImportLogOfTheCurrentScenarioIsShownWhenItHasOne) {
    nt_import_log_edit();
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "There is no import log for this scenario.");
    NtT_Import_Log_State *log = Nt_Import_Log_State_Create("P", pj_tool_global_scenario_get()->name);
    // One string with a line break inside; the pad below shows it as two lines.
    ASSERT_EQ(Nt_Import_Log_Message_String_Append(log, "Topology import started.\nDone."), 1);
    // The state is gone before the viewer runs, so what the pad shows has to come from the log
    // file.
    Nt_Import_Log_State_Destroy(log);
    // Drops the message from the first call, so that an empty list afterwards means the log was
    // found.
    hux::driver::reset();
    nt_import_log_edit();
    EXPECT_TRUE(messages().empty());
    // The pad's title is the log file's full path, so the test works out that path to find the
    // dialog.
    char path[KELC_TFILE_PATH_SIZE];
    ASSERT_EQ(Kel_Tfile_Path(83, (std::string("P-") + pj_tool_global_scenario_get()->name).c_str(),
                             path, sizeof path),
              1);
    HuxT_Dbox *pad = hux::driver::dialog(path);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(hux::driver::pad_lines(pad),
              (std::vector<std::string>{"Topology import started.", "Done."}));
    Hux_Dbox_Destroy(pad);
}

} // namespace
