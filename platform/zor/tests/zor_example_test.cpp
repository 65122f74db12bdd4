/*
** The examples of the main job, run as the main job runs them: the host
** in a folder of its own on examples/network.zor, network_edit.zor,
** node.zor, probe.zor, filter_edit.zor, wizard.zor, rapid.zor, export.zor,
** analysis_draw.zor, analysis.zor, analysis_results.zor, analysis_edit.zor,
** results.zor, tools.zor (with its tools' client states), modulation.zor, project.zor, project_menu.zor,
** density.zor, antenna.zor, ici.zor, link_model.zor, qadb.zor, edge_devices.zor,
** network_browser.zor, traffic.zor, traffic_graph.zor, traffic_import.zor, trace.zor and import.zor,
** which find
** the bundled models beside them.
** Checked: the exit status, what the user saw at the steps that matter,
** and the files written.
*/
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jor.h"
#include "nme_testkit.h"
#include "yarutl.h"

namespace {

std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Example : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"zor_example"};
    std::string dir_ = temp_.path();

    /* Runs the bundled script in the private folder: its exit status. */
    int run(const std::string &script) { return run_path(NME_SOURCE_DIR "/examples/" + script); }
    /* Runs a script of the given text, written in the private folder. */
    int run_text(const std::string &text) {
        std::ofstream(dir_ + "/t.zor") << text;
        return run_path(dir_ + "/t.zor");
    }
    /* lib: the library folder the host is given (-L), "" for its own. */
    int run_path(const std::string &path, const std::string &lib = "") {
        std::string cmd = "cd '" + dir_ + "' && KEL_ADMIN_DIR='" + dir_ + "' '" NME_BINARY_DIR "/bin/zor' " +
                          (lib.empty() ? "" : "-L '" + lib + "' ") + "run '" + path + "' >out 2>err";
        int raw = std::system(cmd.c_str());
        out_ = slurp(dir_ + "/out");
        err_ = slurp(dir_ + "/err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    void expect_lines(const std::vector<std::string> &lines) {
        for (const std::string &line : lines)
            EXPECT_NE(out_.find(line + "\n"), std::string::npos) << line << "\n--- output:\n"
                                                                 << out_;
    }
    bool written(const std::string &file) { return access((dir_ + "/" + file).c_str(), R_OK) == 0; }

    std::string out_, err_;
};

TEST_F(Example, NetworkPlacesZoomsAndDraws) {
    ASSERT_EQ(run("network.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "model: campus",
        "env 1: network \"campus\" type 4 (current)",
        /* The bundled subnets and their link, drawn by the bound redraw. */
        "figure: path 5160,5100 5240,5100 color 0 width 1 style 0",
        "figure: icon 5080,5180 \"subnet\" color 0",
        "figure: icon 5320,5100 \"subnet (mobile)\" color 0",
        "message: Sites must be placed in the workspace. | Operation canceled.",
        /* The zoomed view: 5.7 times the world view. */
        "figure: icon 5634,5138 \"subnet\" color 0",
    });
    EXPECT_TRUE(written("network_zoom.svg"));
    std::string svg = slurp(dir_ + "/network.svg");
    EXPECT_NE(svg.find("viewBox=\"5000 5000 800 600\""), std::string::npos) << svg;
}

TEST_F(Example, NetworkEditSelectsMovesPastesChecksAndSaves) {
    ASSERT_EQ(run("network_edit.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "menu: Edit Attributes | Set Name | Advanced Edit Attributes | Select Similar Nodes",
        /* A span beyond the bound of model files is refused at entry. */
        "error: kel (severity 1): Value refused for attribute | y span | Subnet span too large",
        "cell: refused",
        /* The double click opened west; the toggle click added h2. */
        "figure: box 5580,5414 5616,5450 color 0",
        /* The drag moved both hosts 150 pixels up. */
        "figure: icon 5199,5282 \"host\" color 0",
        "figure: icon 5598,5282 \"host\" color 0",
        "message: 3 object(s) copied to clipboard.",
        "prompt: naming suffix > [_0] -> _0",
        "message: 3 objects copied from clipboard.",
        "message: 1 incorrect link was found.",
        "figure: path 5399,5166 5598,5432 color 5 width 1 style 0 selected",
        "dialog Incorrect Link: e_h4",
        "file: write model (kind 4) as campus -> campus_edit",
        "env 1: network \"campus_edit\" type 4 (current)",
    });
    for (const char *file : {"campus_edit.nt.m", "edit_west.svg", "edit_east.svg"})
        EXPECT_TRUE(written(file)) << file;
    /* The saved model holds the pasted copies under their suffix, and h1
    ** under its new name. */
    std::string saved = slurp(dir_ + "/campus_edit.nt.m");
    for (const char *name : {"\"gw_0\"", "\"h1_0\"", "\"w_h1_0\"", "\"renamed_h1\""})
        EXPECT_NE(saved.find(name), std::string::npos) << name;
    /* Each site shows its name once: a rename took the old one off. */
    std::string west = slurp(dir_ + "/edit_west.svg");
    auto count = [&west](const std::string &text) {
        int n = 0;
        for (size_t at = west.find(text); at != std::string::npos; at = west.find(text, at + 1))
            n++;
        return n;
    };
    EXPECT_EQ(count(">renamed_h1<"), 1) << west;
    EXPECT_EQ(count(">h1<"), 0) << west;
    for (const char *name : {">gw<", ">h2<", ">gw_0<", ">h1_0<"}) EXPECT_EQ(count(name), 1) << name;
}

TEST_F(Example, ToolRunsDirectlyAndByAMiddleClick) {
    ASSERT_EQ(run("tools.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "action: census at 0,0",
        "census: 14 objects: 9 sites, 5 links, 0 annotations",
        "census:   fixed subnet: 3",
        "census:   duplex link: 4",
        "census: subnet top holds 3: west east backbone",
        "census: subnet west holds 5: gw h1 h2 w_h1 w_h2",
        "census: gw reaches e_h3 h3 gw e_h4 h4",
        "census:   h2 -> gw: 1 link(s)",
        /* The second run: gw moved twice, by half a unit, 33 pixels a unit. */
        "figure: icon 5432,5166 \"router\" color 0",
        "figure: path 5432,5166 5233,5432 color 0 width 1 style 0",
        "file: write model (kind 4) as campus -> campus_census",
    });
    EXPECT_NE(out_.find("action: Census at 5232,5432 | name: west.h1 | type: fixed"),
              std::string::npos)
        << out_;
    size_t runs = 0;
    for (size_t at = out_.find("census: moved 6 of 6 fixed nodes 0.5 to the right\n");
         at != std::string::npos; at = out_.find("census: moved 6 of 6", at + 1))
        runs++;
    EXPECT_EQ(runs, 2u) << out_;
    EXPECT_TRUE(written("tools_west.svg"));
    /* h1 stood at x -106 in the bundled model. */
    std::string saved = slurp(dir_ + "/campus_census.nt.m");
    EXPECT_NE(saved.find("-105"), std::string::npos);
}

/* The second tool of tools.zor builds a network in a new window; saved
** and opened again, the model holds what the tool made. */
TEST_F(Example, ToolBuildsANetworkThatReopensWhole) {
    ASSERT_EQ(run("tools.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "action: ring at 0,0",
        "ring: node node_0",
        "ring: node node_7",
        "ring: link node_0 <-> node_1",
        "ring: link node_7 <-> node_0",
        "ring: bus bus_0",
        "ring: tap bus_0 - node_5",
        "ring: tap bus_0 - node_7",
        "ring: annotation ring_note",
        "ring: annotation shape_0",
        "ring: selected node_0",
        /* node_7 took its two links and its tap with it. */
        "ring: node_7 taken out, 8 links left",
        "ring: subnet spur",
        "ring: moved node_7",
        "ring: 20 objects: 10 sites, 8 links, 2 annotations",
        "file: write model (kind 4) as unnamed -> ring_built",
        "verify: Network Model:Link (0):Object:name: node_0 <-> node_1",
        "verify: Network Model:Link (0):Object:model: ethernet",
        "verify: Network Model:Link (7):Object:name: bus_0 - node_5",
        "env 3: network \"ring_built\" type 4 (current)",
    });
    EXPECT_EQ(out_.find("verify: Network Model:Link (8)"), std::string::npos) << out_;
    EXPECT_TRUE(written("tools_ring.svg"));
    std::string saved = slurp(dir_ + "/ring_built.nt.m");
    for (const char *name : {"\"spur\"", "\"node_7\"", "\"ring_note\""})
        EXPECT_NE(saved.find(name), std::string::npos) << name;
    EXPECT_EQ(saved.find("\"node_6 <-> node_7\""), std::string::npos); /* went with node_7 */
}

/* The third tool of tools.zor works on a subnet's grid and view, a link's
** mark and the model's file; the comments it added stay in the file the
** editor saved, and its load callback runs when the model opens again. */
TEST_F(Example, ToolChangesASubnetAndTheModelsFile) {
    ASSERT_EQ(run("tools.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "action: grid at 0,0",
        "grid: west: step 1, resolution 33.222, style 0, colour 0, unit 0",
        "grid: top to metres: 0",
        "grid: west to metres: 1",
        "grid: resolution 0: 0",
        "grid: zoom onto a quarter: 1",
        "grid: map \"nowhere\": 0",
        "grid: top's map: (none)",
        "grid: link backbone marked: 1",
        "grid: comments added: 1",
        "grid: pointer kept: 1",
        "grid: pointer found: 20",
        "grid: a network model was loaded (1 so far): 14 objects",
        "env 5: network \"campus_grid\" type 4 (current)",
    });
    EXPECT_TRUE(written("tools_grid.svg"));
    std::string saved = slurp(dir_ + "/campus_grid.nt.m");
    for (const char *line : {"grid: west is drawn in metres", "grid: the first link is marked"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

/* The fourth tool of tools.zor keeps client states with the project's
** network, the project and a node: the project's save writes them into
** both files, and they are back when the project opens again. */
TEST_F(Example, ToolKeepsClientStatesThroughASaveAndAReopen) {
    ASSERT_EQ(run("tools.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "state: \"sample state\" registered",
        "error: RUV Pstate (severity 2): TELVO RUV initialization phase has already passed. | "
        "Client state can not be registered after this phase has completed.",
        "state: network set 1",
        "error: RUV Pstate (severity 2): Setting state on network model that is equal to | "
        "state that is already installed.",
        "state: network set again 0",
        "state: node h1 set 1",
        "state: project set 1",
    });
    /* After the reopen, in order. */
    const std::string shown = "action: state_show at 0,0\n"
                              "state: network: 7, 2.5, \"ab\"\n"
                              "state: node h1: 3, 0.125, \"host h1\"\n"
                              "state: project: 12, 1e+06, \"campus\"\n";
    EXPECT_NE(out_.find(shown), std::string::npos) << out_;
    /* The blocks: 7, 2.5, "ab" with the network; 12, 1e6, "campus" with
    ** the project. */
    EXPECT_NE(slurp(dir_ + "/campus-baseline.nt.m").find("\"data\": \"aQcAAABkAAAAAAAABEBzAgAAAGFi\""),
              std::string::npos);
    EXPECT_NE(slurp(dir_ + "/campus.prj").find("\"data\": \"aQwAAABkAAAAAICELkFzBgAAAGNhbXB1cw==\""),
              std::string::npos);
}

/* A registration runs while the phase lasts: tool_init_done ends it. */
TEST_F(Example, ToolRegistrationIsRefusedOnceThePhaseIsDone) {
    struct Case {
        std::string script, line;
    };
    const Case cases[] = {
        {"tool_load state state_register\n", "state: \"sample state\" registered"},
        {"tool_init_done\ntool_load state state_register\n",
         "error: RUV Pstate (severity 2): TELVO RUV initialization phase has already passed. | "
         "Client state can not be registered after this phase has completed.\n"
         "state: \"sample state\" not registered"},
        /* The first tool run ends it too. */
        {"load silta\nload tovan\nopen network\ntool census census\n"
         "tool_load state state_register\n",
         "state: \"sample state\" not registered"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run_text(c.script), 0) << c.script << err_;
        EXPECT_NE(out_.find(c.line + "\n"), std::string::npos) << c.script << out_;
    }
    EXPECT_EQ(run_text("tool_load state no_such_function\n"), 1);
    EXPECT_EQ(err_, dir_ + "/t.zor:1: library \"state\" defines no function \"no_such_function\"\n");
}

TEST_F(Example, ToolCommandsRefuseWhatTheyCannotRun) {
    struct Case {
        std::string script, error;
    };
    const Case cases[] = {
        {"tool census census\n", "t.zor:1: a tool runs on a network or project window: open one first (open network NAME)"},
        {"load silta\nload tovan\nopen network\ntool census no_such_function\n",
         "t.zor:4: library \"census\" defines no function \"no_such_function\""},
        {"tool_action fixed sw_middle A census Ruv_Obj_Equal\n",
         "t.zor:1: library \"census\" defines no function \"Ruv_Obj_Equal\""},
        {"tool_action fixed sw_middle A census\n", "t.zor:1: \"tool_action\" takes 5 arguments, got 4; "
                                                    "usage: tool_action TYPE SHORTCUT ACTION LIBRARY FUNCTION"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run_text(c.script), 1) << c.script << out_;
        EXPECT_EQ(err_, dir_ + "/" + c.error + "\n") << c.script;
    }
    EXPECT_EQ(run_text("load silta\nload tovan\nopen network\ntool no_such_library census\n"), 1);
    EXPECT_NE(err_.find("cannot load library \"no_such_library\""), std::string::npos) << err_;
}

} /* namespace */

namespace {

TEST_F(Example, NodeModelIsBuiltSavedReopenedAndDrawn) {
    ASSERT_EQ(run("node.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: The selected position is occupied | Please select a new location.",
        "menu: stream    :  p_0 [0] -> pt_0 [0] | stream    :  q_0 [0] -> p_0 [0] | "
        "stream    :  pr_0 [0] -> p_0 [1]",
        "message: 3 object(s) copied into clipboard.",
        "prompt: naming suffix> [] -> _b",
        "message: 3 object(s) copied from clipboard.",
        "env 2: node \"host_node\" type 6 (current)",
        "figure: text 400,228 \"p_0\" color 0",
        "figure: text 400,378 \"p_1\" color 0",
    });
    ASSERT_TRUE(written("host_node.nd.m"));
    ASSERT_TRUE(written("node.svg"));
    std::string svg = slurp(dir_ + "/node.svg");
    for (const char *name : {"g_0", "q_0", "p_0", "pt_0", "pr_0", "p_1", "g_0_b", "q_0_b"})
        EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name;
    /* The verification dumps of the reopened window: the model's general
    ** part only (no module lines), then the processor picked at its place. */
    expect_lines({
        "verify: Node model:name: host_node",
        "verify: Node model:saved: 1",
        "verify: Object: p_0",
        "verify: Module:pos: (400, 200)",
    });
    EXPECT_EQ(out_.find("verify: Node model:Module"), std::string::npos) << out_;
    EXPECT_EQ(out_.find("verify: Module:Icon"), std::string::npos) << out_;
    /* The processor refreshed from ip_forward: its model attributes with
    ** the process's values; then from ip_filter: those of ip_filter only,
    ** and the wire's statistic, which ip_filter does not declare, gone. */
    expect_lines({
        "    1: process model | ip_forward |",
        "    10: routing protocol | RIP |",
        "    11: forwarding rate | 10000 |",
        "    12: routing table size | 1024 |",
        "    1: process model | ip_filter |",
        "    10: filter rules | allow all |",
        "dialog p_0.IP.Queue Delay (sec) -> p_1.instat [1]",
        "    2: src stat | NONE |",
    });
    size_t filter = out_.find("process model | ip_filter");
    ASSERT_NE(filter, std::string::npos);
    EXPECT_EQ(out_.find("routing protocol", filter), std::string::npos) << out_;
}

/* The verify command refuses what the window has not registered, and a
** pick on empty canvas dumps nothing. */
TEST_F(Example, NodeVerificationRefusesWhatIsNotRegistered) {
    const std::string start = "load silta\nload kobel\nopen node\n";
    struct Case {
        std::string lines;
        std::string err;
    } const cases[] = {
        {"verify Model Full", "t.zor:4: no verification element \"Model\" is registered for "
                              "\"node 1\" (entry verify_elements_register registers them)"},
        {"entry verify_elements_register\nverify Model Everything",
         "t.zor:5: verification element \"Model\" has no option \"Everything\""},
        {"entry verify_elements_register\nverify \"Module ->\" Full 10 ten",
         "t.zor:5: a coordinate must be a whole number"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run_text(start + c.lines + "\necho not reached\n"), 1) << c.lines;
        EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
        EXPECT_EQ(out_.find("not reached"), std::string::npos) << out_;
    }
    ASSERT_EQ(run_text(start + "entry verify_elements_register\n"
                               "verify \"Module ->\" Full 700 500\nverify Clipboard Both\n"
                               "verify Model \"Modules *\"\necho done\n"),
              0)
        << out_ << err_;
    EXPECT_EQ(out_, "done\n");
}

} // namespace

namespace {

TEST_F(Example, ProcessModelIsDrawnSavedReopenedPicturedAndOpenedFromANodeModel) {
    ASSERT_EQ(run("process.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: The selected position is occupied | Please select a new location.",
        "message: Self-Transitions must have at least | one intermediate point. Operation "
        "canceled.",
        "env 2: process \"host_process\" type 9 (current)",
        "figure: text 158,170 \"ARRIVAL\" color 0",
        "figure: path 512,184 560,120 512,184 color 0 width 1 style 1 tail 1",
        /* The node editor's double click on a processor opened its process model. */
        "env 3: node \"unnamed\" type 6",
        "env 4: process \"host_process\" type 9 (current)",
    });
    ASSERT_TRUE(written("host_process.pr.m"));
    ASSERT_TRUE(written("process.svg"));
    std::string svg = slurp(dir_ + "/process.svg");
    for (const char *name : {"st_0", "st_1", "st_2", "st_3", "ARRIVAL"})
        EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name;
}

TEST_F(Example, ProbeModelOverTheBundledNetworkScrollsZoomsAndDraws) {
    ASSERT_EQ(run("probe.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "env 1: probe \"campus_probes\" type 27 (current)",
        "message: Zoom failed because part of the zoom rubberband | was outside the network "
        "window.",
        "message: No previous views stored",
        "message: Already in top subnetwork",
        "file: write model (kind 27) as campus_probes -> probe_copy",
    });
    ASSERT_TRUE(written("probe.svg"));
    std::string svg = slurp(dir_ + "/probe.svg");
    for (const char *name : {"gw delay", "backbone util", "load", "top flows", "west", "east"})
        EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name;
    EXPECT_NE(svg.find("clip-path"), std::string::npos);
    ASSERT_TRUE(written("probe_copy.pb.m"));
    EXPECT_NE(slurp(dir_ + "/probe_copy.pb.m").find("\"network\": \"campus\""), std::string::npos);
}

/* The three probe kinds install their model type: a report probe model
** is saved as a report probe file (kind 80), a service level one as kind
** 81. */
TEST_F(Example, ProbeKindsSaveUnderTheirModelTypesKind) {
    std::ofstream(dir_ + "/kinds.zor") << "load silta\nload jostu\nmodel_dirs .\n"
                                          "open report_probe\nfile weekly\ncall pb_cover_save\n"
                                          "open sla_probe\nfile gold\ncall pb_cover_save\n"
                                          "open probe\nenvs\n";
    std::string cmd = "cd '" + dir_ + "' && '" NME_BINARY_DIR "/bin/zor' run kinds.zor >out 2>err";
    int raw = std::system(cmd.c_str());
    out_ = slurp(dir_ + "/out");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out_ << slurp(dir_ + "/err");
    expect_lines({"file: write model (kind 80) as unnamed -> weekly",
                  "file: write model (kind 81) as unnamed -> gold",
                  "env 1: report_probe \"weekly\" type 80", "env 2: sla_probe \"gold\" type 81",
                  "env 3: probe \"unnamed\" type 27 (current)"});
    EXPECT_TRUE(written("weekly.rpb.m"));
    EXPECT_TRUE(written("gold.slapb.m"));
    EXPECT_FALSE(written("weekly.pb.m"));
}

} // namespace

namespace {

/* The palette example starts from an empty model: every node and link of
** the saved model came from a palette icon. */
TEST_F(Example, PaletteBuildsANetworkFromAnEmptyModel) {
    ASSERT_EQ(run("palette.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: 2 matching node models found. | 1 matching link models found.",
        "dialog: Object Palette from Keywords: <any>",
        "dialog opened: Object Palette from Keywords: <any>",
        "  popup cml_popup: campus_lan [campus_lan]",
        "  icon router: \"router\" router",
        "  icon ethernet: \"ethernet\" dup_pt_lk",
        "message: Sites must be placed in the workspace. | Operation canceled.",
        "figure: icon 5160,5100 \"router\" color 0",
        "figure: path 5160,5100 5220,5200 color 0 width 1 style 0",
        "message: All links are connected properly.",
        "env 1: network \"palette_lan\" type 4 (current)",
        "dialog: Object Palette: (campus_lan)",
    });
    std::string model = slurp(dir_ + "/palette_lan.nt.m");
    for (const char *text :
         {"\"v\": \"router\"", "\"v\": \"host\"", "\"v\": \"ethernet\"",
          "\"v\": \"node_0.pt_tx_1\"", "\"v\": \"node_2.pt_rx_0\"", "\"custom_model_list\""})
        EXPECT_NE(model.find(text), std::string::npos) << text << "\n" << model;
    std::string svg = slurp(dir_ + "/palette.svg");
    for (const char *name : {">node_0<", ">node_1<", ">node_2<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    /* The router and the two hosts are drawn as their glyphs, each once,
    ** and no node keeps the default icon it had while it was made. */
    auto count = [&svg](const std::string &text) {
        int n = 0;
        for (size_t at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1)) n++;
        return n;
    };
    EXPECT_EQ(count("<g class=\"icon\""), 3) << svg;
    EXPECT_EQ(count("<title>router</title>"), 1) << svg;
    EXPECT_EQ(count("<title>host</title>"), 2) << svg;
    EXPECT_EQ(out_.find("\"fixed_comm\""), std::string::npos) << out_;
}

/* The configure example edits a palette's list through the host's
** dialog commands and saves it; then keywords choose the models. */
TEST_F(Example, PaletteConfigureEditsAndSavesAList) {
    ASSERT_EQ(run("palette_configure.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "  checkbox cml_checkbox: 1",
        "  button keywords_mod: Modify... (disabled)",
        "dialog Edit Mode: Object Palette: (unnamed)",
        "  pick list: router |",
        "  offered: host | router |",
        "file: write model (kind 56) as unnamed -> my_lan",
        "dialog: Object Palette: (my_lan)",
        "    0: host | not set |",
        "message: 1 matching node models found. | 0 matching link models found.",
        "dialog Object Palette from Keywords: host",
        "  icon host: \"host\" sat_comm",
    });
    EXPECT_EQ(slurp(dir_ + "/my_lan.cml"), "node models:\nrouter\nhost\nlink models:\nethernet\n");
}

TEST_F(Example, WizardBuildsAnOfficeNetworkAndItsPaletteFromAnEmptyModel) {
    ASSERT_EQ(run("wizard.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog: Startup Wizard",
        "  field x_span_input: 100",
        "  popup sizeb_popup: meters [degrees | meters | kilometers | feet | miles]",
        "  field grid_spacing: 12.5",
        "  label final_scale_value: Office",
        "  label final_size_value: 100 m x 100 m",
        "  label grid_spacing_value: 12.5 m",
        "    0: campus_lan |",
        "dialog: Object Palette: (campus_lan)",
        "pref use_metric = true",
        "figure: icon 5400,5300 \"router\" color 0",
        "figure: icon 5500,5300 \"host\" color 0",
    });
    /* A node placed from the palette shows its model's icon only: no
    ** default icon is left behind by the handlers that set its attributes. */
    EXPECT_EQ(out_.find("\"fixed_comm\""), std::string::npos) << out_;
    /* The two dialog lists: the first page alone, then after OK the
    ** palette alone (the pages are gone). */
    int listed = 0;
    for (size_t at = out_.find("\ndialog: "); at != std::string::npos;
         at = out_.find("\ndialog: ", at + 1))
        listed++;
    EXPECT_EQ(listed + (out_.rfind("dialog: ", 0) == 0 ? 1 : 0), 2) << out_;
    std::string svg = slurp(dir_ + "/wizard.svg");
    for (const char *name : {">node_0<", ">node_1<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name << "\n" << svg;
}

/* A ring, a star and a tree by rapid configuration into an empty network:
** 15 nodes and 13 links that Check Links finds connected, saved and drawn. */
TEST_F(Example, RapidConfigurationBuildsRingStarAndTreeAndSavesThem) {
    ASSERT_EQ(run("rapid.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog Rapid Configuration: Ring",
        "  field f_number: 5",
        "progress: Performing Link Consistency Check (13)",
        "message: All links are connected properly.",
    });
    std::string model = slurp(dir_ + "/rapid.nt.m");
    EXPECT_NE(model.find("\"duplex_12\""), std::string::npos) << model.substr(0, 2000);
    std::string svg = slurp(dir_ + "/rapid.svg");
    for (const char *name : {">node_0<", ">node_7<", ">node_14<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    EXPECT_EQ(svg.find(">node_15<"), std::string::npos);
}

TEST_F(Example, PacketFormatOfThreeFieldsIsBuiltSavedReopenedAndDrawn) {
    ASSERT_EQ(run("packet.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: The selected position is occupied | Please select a new location.",
        "message: Value entered for attribute 'size' is invalid. | Field size must a "
        "non-negative number. | Original value for 'size' restored.",
        "file: write model (kind 64) as unnamed -> three_fields",
        "env 2: packet \"three_fields\" type 64 (current)",
        /* The reopened fields: two side by side, crc under the first. */
        "figure: text 159,99 \"field_0\" color 0",
        "figure: text 319,99 \"field_1\" color 0",
        "figure: text 131,129 \"crc\" color 0",
        "figure: text 177,148 \"16\" color 0",
    });
    EXPECT_EQ(out_.find("status: Packet format"), std::string::npos) << "reopened unlocked";
    ASSERT_TRUE(written("three_fields.pk.m"));
    std::string svg = slurp(dir_ + "/packet.svg");
    for (const char *name : {">field_0<", ">field_1<", ">crc<", ">(32 bits)<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
}

TEST_F(Example, ExternalSystemIsBuiltSavedReopenedAndDrawn) {
    ASSERT_EQ(run("esd.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: The selected position is not adjacent | to the external system | Please "
        "select a new location.",
        "prompt: naming suffix> [] -> _copy",
        "message: 1 object(s) copied from clipboard.",
        "env 2: esd \"host_esd\" type 57 (current)",
    });
    /* The middle click on the chip performed its tool action, which
    ** opened the Model Interface dialog (its Cancel is a script error
    ** without it), once. */
    const std::string action = "action: Interface at 200,200 | name: esbase | type: esbase";
    size_t at = out_.find(action);
    EXPECT_NE(at, std::string::npos) << out_;
    EXPECT_EQ(out_.find(action, at + 1), std::string::npos) << out_;
    ASSERT_TRUE(written("host_esd.esd.m"));
    ASSERT_TRUE(written("esd.svg"));
    /* The moved ports, the pasted copy and the widened chip were saved. */
    std::string saved = slurp(dir_ + "/host_esd.esd.m");
    for (const char *text : {"\"port_2_copy\"", "\"footprint\": 20", "\"spacing\": 0"})
        EXPECT_NE(saved.find(text), std::string::npos) << text;
    std::string svg = slurp(dir_ + "/esd.svg");
    for (const char *name : {"port_0", "port_1", "port_2", "port_3", "port_4", "port_2_copy",
                             "External System"})
        EXPECT_NE(svg.find(std::string(">") + name + "<"), std::string::npos) << name;
}

TEST_F(Example, FilterDrawsCompilesAndRunsItsFilter) {
    ASSERT_EQ(run("filter_edit.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "message: The selected position is occupied. | Please select a new location.",
        "message: Filter model 'gain' not a macro filter.",
        "file: write model (kind 31) as unnamed -> smooth",
        "prompt: Assign name to input (f_0.input0)> [f_0.input0] -> in",
        "message: Compilation successful.",
        /* The moving average of the first element, through two gains. */
        "point: 0.5 2",
        "point: 1 3",
        "point: 4 end",
    });
    EXPECT_TRUE(written("smooth.fl.m"));
    EXPECT_TRUE(written("smooth.fl.x"));
    std::string svg = slurp(dir_ + "/filter.svg");
    for (const char *name : {">f_0<", ">f_1<", ">f_2<", ">moving_average<"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
}

TEST_F(Example, AnalysisPanelsOfEveryStyleInColourAndMonochrome) {
    ASSERT_EQ(run("analysis_draw.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    const char *pictures[] = {"delay",         "queue_size",   "drops",
                              "link_state",    "utilization",  "load",
                              "jitter",        "availability", "delay_mono",
                              "link_state_mono", "utilization_mono", "load_mono",
                              "availability_mono"};
    for (const char *p : pictures) {
        expect_lines({std::string("capture: ") + p + ".svg (kind 1)"});
        EXPECT_TRUE(written(std::string(p) + ".svg")) << p;
    }
    EXPECT_TRUE(written("campus.ov"));
    /* The compliance graph: compliant bars in colour 12; the state's
    ** dictionary symbols on its axis. */
    std::string avail = slurp(dir_ + "/availability.svg");
    EXPECT_NE(avail.find("[% of values in compliance] of availability"), std::string::npos);
    EXPECT_NE(avail.find(std::string("fill=\"") + "#2e8b3a"), std::string::npos);
    std::string state = slurp(dir_ + "/link_state.svg");
    for (const char *symbol : {">up<", ">degraded<", ">down<"})
        EXPECT_NE(state.find(symbol), std::string::npos) << symbol;
    /* Monochrome: two shades only. */
    std::string mono = slurp(dir_ + "/availability_mono.svg");
    for (size_t at = mono.find("=\"#"); at != std::string::npos; at = mono.find("=\"#", at + 1)) {
        std::string shade = mono.substr(at + 2, 7);
        EXPECT_TRUE(shade == "#000000" || shade == "#ffffff") << shade;
    }
}

/* Configurations of every release open and show their panels; the queue
** panel is zoomed, scrolled and zoomed by keys; the panels hide and show;
** the configuration saved as 6.0H opens again as it was. */
TEST_F(Example, AnalysisConfigurationsOfEveryReleaseOpenZoomAndSave) {
    ASSERT_EQ(run("analysis.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    for (const char *r : {"30A", "40A", "60A", "60C", "60F", "60H"})
        EXPECT_TRUE(written(std::string("release_") + r + ".svg")) << r;
    expect_lines({"dialog: Queue of node_0", "dialog: Link of node_0", "dialog: Router load",
                  "tooltip: (none)", "file: write model (kind 32) as campus_60H -> campus_saved"});
    EXPECT_NE(out_.find("tooltip: Y: "), std::string::npos) << out_;
    EXPECT_NE(out_.find("| Nearest Point: | Y: "), std::string::npos) << out_;
    /* Hidden: no dialog listed between the two listings of all three. */
    EXPECT_NE(out_.find("dialog: Router load\nfile:"), std::string::npos);
    /* The zoom narrowed the queue panel's time axis, and the file saved
    ** keeps it: a 6.0H file whose first panel is zoomed horizontally. */
    auto ticks = [&](const std::string &svg) {
        std::string text = slurp(dir_ + "/" + svg), out;
        for (size_t at = text.find("rotate(90"); at != std::string::npos; at = text.find("rotate(90", at + 1)) {
            size_t from = text.find('>', at) + 1;
            out += text.substr(from, text.find('<', from) - from) + "|";
        }
        return out;
    };
    EXPECT_EQ(ticks("release_60H.svg"), "Nov 5 1998|1:00 PM|1:10 PM|1:20 PM|");
    EXPECT_EQ(ticks("zoomed.svg"), "Nov 5 1998|1:01 PM|1:05 PM|");
    EXPECT_EQ(ticks("saved_queue.svg"), ticks("keys.svg"));
    const std::string saved = slurp(dir_ + "/campus_saved.an.m");
    EXPECT_EQ(saved.rfind("r 6.0H\ni 3\ns Queue of node_0\ni 1\ni 20\ni 20\n", 0), 0u) << saved.substr(0, 80);
    EXPECT_NE(saved.find("d 1170\ni 1\n"), std::string::npos); /* the horizontal zoom flag */
    for (const char *p : {"saved_queue", "saved_link", "saved_router"}) EXPECT_TRUE(written(std::string(p) + ".svg")) << p;
}

/* The dialog commands refuse what they cannot do, naming it. */
TEST_F(Example, DialogCommandsRefuseWhatTheyCannotDo) {
    struct Case {
        std::string line, error;
    } cases[] = {
        {"dialog_click nowhere 1 1", "t.zor:1: no open dialog \"nowhere\""},
        {"dialog_click nowhere 1 1 up", "t.zor:1: unknown button \"up\" (left, middle or right)"},
        {"dialog_hover nowhere 1 1", "t.zor:1: no open dialog \"nowhere\""},
        {"tool_scroll 1.5 0", "t.zor:1: a scroll position must be a number from 0 to 1, not \"1.5\""},
        {"tool_scroll 0 x", "t.zor:1: a scroll position must be a number from 0 to 1, not \"x\""},
        {"dialog_key nowhere 256", "t.zor:1: a key code must be a whole number from 0 to 255, not \"256\""},
        {"dialog_resize nowhere 0 10", "t.zor:1: a width must be a whole number from 1 to 32767, not \"0\""},
        {"dialog_close nowhere", "t.zor:1: no open dialog \"nowhere\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run_text(c.line + "\n"), 1) << c.line;
        EXPECT_NE(err_.find("/" + c.error), std::string::npos) << err_;
    }
}

TEST_F(Example, ResultsCommandsRefuseWhatTheyCannotUse) {
    std::ofstream(dir_ + "/bad.txt") << "results description 1\nstatistic s data none.vec\n";
    std::ofstream(dir_ + "/a.vec") << "0 1\n1 2\n";
    std::ofstream(dir_ + "/ok.txt") << "results description 1\nobject o\n  statistic s data a.vec\n";
    struct Case {
        std::string line, error;
    } cases[] = {
        {"results_write bad.ov bad.txt", "t.zor:1: bad.txt:2: none.vec: "},
        {"results_write ok.ov ok.txt\nresults_panel ok.ov o.t p.svg",
         "t.zor:2: no element \"o.t\" in \"ok.ov\""},
        {"results_panel missing.ov o.s p.svg", "t.zor:1: cannot read the results file \"missing.ov\""},
        {"results_write ok.ov ok.txt\nresults_panel ok.ov o.s p.svg 300",
         "t.zor:2: \"results_panel\" takes a width and a height, got the width only"},
        {"mono grey", "t.zor:1: \"mono\" takes on or off, not \"grey\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run_text(c.line + "\n"), 1) << c.line;
        EXPECT_NE(err_.find("/" + c.error), std::string::npos) << err_;
    }
    EXPECT_FALSE(written("bad.ov"));
    EXPECT_FALSE(written("p.svg"));
    EXPECT_EQ(run_text("results_write ok.ov ok.txt\nresults_panel ok.ov o.s p.svg 300 200\n"), 0)
        << err_;
    EXPECT_NE(slurp(dir_ + "/p.svg").find("width=\"300\" height=\"200\""), std::string::npos);
}

} // namespace

namespace {

/* The verification example reaches the network, process and probe
** windows: a section of each model, picks of a site, a link and a state,
** a link's path only under its own option, and an editor record. */
TEST_F(Example, VerificationDumpsOfTheNetworkProcessAndProbeWindows) {
    ASSERT_EQ(run("verify.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "verify: Network Model:Node  Reference:",
        "verify:   router",
        "verify: Object: west",
        "verify: Site:type: 3",
        "verify: Site:Subnet:bkg_desc:map view (0):sbar_x: 0.5",
        "verify: Object: backbone",
        "verify: Link:seleccted: 0",
        "verify: Link:Duplex:b_site_id: 2",
        "verify: Link:Coordinate (1):x: -60",
        "verify: Rapid data:seed: 0",
        "verify: Process Model:name: unnamed",
        "verify: Object: st_0",
        "verify: State:select_info: -1",
        "verify: Probe Model:name: campus_probes",
        "verify: Probe Model:Subnet:Object:name: top",
    });
    /* "General *" of the link leaves its path points to "Coordinates". */
    size_t general = out_.find("verify: Link:link_drawn:");
    size_t coords = out_.find("verify: Link:Coordinate (0)");
    ASSERT_NE(general, std::string::npos);
    ASSERT_NE(coords, std::string::npos);
    EXPECT_GT(out_.rfind("verify: Object: backbone", coords), general);
    EXPECT_EQ(out_.find("verify: Link:Object:"), std::string::npos);
}

TEST_F(Example, ExportStartsTheDiagramProgramAndWaitsForItsEnd) {
    ASSERT_EQ(run("export.zor"), 0) << err_;
    size_t started = out_.find("message: Export in process. | This may take several minutes.\n");
    size_t ended = out_.find("message: Visio export complete.\n");
    ASSERT_NE(started, std::string::npos) << out_;
    EXPECT_GT(ended, started) << out_;
    EXPECT_TRUE(written("Import_Network_Model.vst"));
    std::string drawing = slurp(dir_ + "/campus.vdx");
    EXPECT_NE(drawing.find("page 11 8.5\n"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("argument 8 .\n"), std::string::npos) << drawing;
}

/* The completion runs at the script's wait, or at its end when it has none:
** never between two other lines. */
TEST_F(Example, CompletionRunsAtWaitOrAtTheEndOfTheScript) {
    std::string start = "load silta\nload tovan\nmodel_dirs . " NME_SOURCE_DIR
                        "/examples/models\nopen network campus\ncall nt_visio_export\n"
                        "field \"Export to Visio\" path_field .\n"
                        "button \"Export to Visio\" export\necho started\n";
    const std::string begun = "dialog opened: Export to Visio\n"
                              "message: Export in process. | This may take several minutes.\n"
                              "started\n";
    const std::string done = "message: Visio export complete.\n";
    struct Case {
        const char *what, *rest;
        std::string out;
    } cases[] = {
        {"wait", "wait\necho after\n", begun + done + "after\n"},
        {"no wait", "echo last\n", begun + "last\n" + done},
        {"wait with nothing running", "wait\nwait\necho after\n", begun + done + "after\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run_text(start + c.rest), 0) << err_;
        EXPECT_EQ(out_, c.out);
    }
}

} // namespace

TEST_F(Example, ResultsIntoPanelsFiltersScalarsGroupingAndTemplates) {
    ASSERT_EQ(run("analysis_results.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "prompt: filter product label> [gain] -> doubled delay",
        "message: Select vector for input (input 0)",
        "prompt: gain> [1] -> 2",
        "dialog opened: Panel #3",
        "prompt: filter product label> [smoothed] -> smoothed",
        "message: Select vector for input (in)",
        "dialog opened: Panel #4",
        "dialog opened: Panel #5",
        /* The two delays of the first run, apart and then grouped. */
        "tooltip: Y: 0.013956 | X: 9.77011 | Nearest Point: | Y: 0.015000 | X: 10",
        "tooltip: Y: 0.013956 | X: 9.77011 | Nearest Point: | Y: 0.013500 | X: 10",
        "verify: Panel Model:outfile: later",
        "verify: Panel Model:logfile: campus",
        "verify: Panel Model:anfile: campus_templates",
        "verify: Panel Model:scalar_data_set:blocks: 5",
    });
    for (const char *refusal : {"aborted", "no panel selected", "no graph selected", "incompatible"})
        EXPECT_EQ(out_.find(refusal), std::string::npos) << refusal << "\n" << out_;
    /* The added statistic beside the load; each filter's result labelled. */
    const std::string router = slurp(dir_ + "/router.svg");
    EXPECT_NE(router.find(">load<"), std::string::npos);
    EXPECT_NE(router.find(">jitter<"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/doubled.svg").find(">doubled delay<"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/smoothed.svg").find(">smoothed<"), std::string::npos);
    /* Reloaded from the second file: the delay panel draws other values. */
    const std::string before = slurp(dir_ + "/delay.svg"), after = slurp(dir_ + "/reloaded.svg");
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after);
    /* The templates name every statistic of the configuration. */
    const std::string templates = slurp(dir_ + "/campus_templates.an.m");
    for (const char *path : {"s campus.node_0.queue.delay (sec)", "s campus.router.load", "s campus.router.jitter"})
        EXPECT_NE(templates.find(path), std::string::npos) << path;
    for (const char *svg : {"scalar.svg", "grouped.svg", "unloaded.svg"}) EXPECT_TRUE(written(svg)) << svg;
    /* A panel's picture carries its title; the window's shows the five
    ** panels where they stand, each under its title bar. */
    EXPECT_NE(slurp(dir_ + "/delay.svg").find(">campus: node_0 of campus</text>"), std::string::npos);
    const std::string window = slurp(dir_ + "/analysis_window.svg");
    for (const char *title : {">campus: node_0 of campus<", ">campus: router of campus<", ">Panel #3<",
                              ">Panel #4<", ">Panel #5<", ">doubled delay<", ">Delay<"})
        EXPECT_NE(window.find(title), std::string::npos) << title << "\n" << window;
    EXPECT_NE(window.find("<text x=\"1106\""), std::string::npos) << "the fifth panel's title at its place";
}

TEST_F(Example, PanelsAreEditedThroughTheirMenusAndDialogsAndExported) {
    ASSERT_EQ(run("analysis_edit.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    const std::string tmp = dir_ + "/tmp/";
    expect_lines({
        /* The graph menu of a summary statistic, with its submenus' states. */
        "menu: Edit Graph Properties | Edit Panel Properties | Add Statistic | --- | Full Vertical Scale | "
        "Full Horizontal Scale | --- | Range Settings > | --- | X Grid > | Y Grid > | --- | Draw Thickness > | "
        "Draw Style > | --- | Export Graph Data to Spreadsheet | Make Graph Template | Load Data Into Template | "
        "Remove Trace >",
        "menu: [ ] I Bar | [ ] Cutout Bar | [x] Ledge | [ ] Filled | [ ] Off",
        "menu: [ ] Disabled | [ ] Solid | [x] Dashed",
        "dialog opened: Graph #1 of Panel: campus: node_0 of campus",
        "message: Invalid value for graph height | ",
        "dialog opened: Panel Operations",
        "dialog opened: Statistic Information",
        "message: No value for spreadsheet_prog environment attribute specified. | Spreadsheet data written to "
        "temporary file: | " + tmp + "campus.rou.txt",
        "message: Writing plot data to | " + tmp + "campus.rou0.txt | Use X-Y Plot for best results.",
        "dialog opened: link_states Legend",
    });
    /* The title, the dashed grid and the interval marks in the picture. */
    const std::string util = slurp(dir_ + "/utilization.svg");
    EXPECT_NE(util.find(">Link utilization<"), std::string::npos);
    EXPECT_NE(util.find("stroke-dasharray"), std::string::npos);
    /* The panel built from the edited data text. */
    EXPECT_NE(slurp(dir_ + "/built.svg").find("time in the run"), std::string::npos);
    /* Both exports in the folder; the stand-in got the second's path alone. */
    const std::string table = slurp(tmp + "campus.rou.txt");
    EXPECT_EQ(table.substr(0, table.find('\n')), "\tcampus.router.load\t\t");
    EXPECT_EQ(slurp(tmp + "campus.rou0.txt"), table);
    const std::string sheet = slurp(dir_ + "/spreadsheet.txt");
    EXPECT_EQ(sheet.substr(0, sheet.find("\n\t")), "arguments: 1\nfile: " + tmp + "campus.rou0.txt");
    for (const char *svg : {"shown.svg", "graph_ops.svg", "load.svg", "state.svg", "legend.svg"})
        EXPECT_TRUE(written(svg)) << svg;
}

TEST_F(Example, ViewResultsTicksTwoStatisticsAndShowsTheirDensities) {
    ASSERT_EQ(run("results.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog opened: View Results",
        /* The tree as ticked: the two statistics and the groups above them. */
        "tree:     campus [dot_checkbox] -",
        "tree:               delay (sec) [checkbox]",
        "tree:             jitter [blank_checkbox]",
        "tree:             load [checkbox]",
        "tree:             link [blank_checkbox] +",
        "dialog opened: campus: ",
    });
    /* The preview draws the jitter (without labels), the new panel the two
    ** densities. */
    EXPECT_NE(slurp(dir_ + "/results_preview.svg").find("<g clip-path"), std::string::npos);
    const std::string pdf = slurp(dir_ + "/results_pdf.svg");
    for (const char *label : {">Probability Density of queue.delay (sec)<", ">Probability Density of load<"})
        EXPECT_NE(pdf.find(label), std::string::npos) << label << "\n" << pdf;
    /* Closed with the chooser, the preview is gone. */
    EXPECT_EQ(out_.find("dialog: jitter"), std::string::npos);
}

TEST_F(Example, ViewResultsRanksTheTopObjectsAndPlotsParametricScalars) {
    ASSERT_EQ(run("results.zor"), 0) << out_ << err_;
    expect_lines({
        "dialog opened: Select Statistic for Top Results",
        "tree:       delay (sec) []",
        "dialog opened: Top Objects: queue.delay (sec)",
        /* Opened by decreasing average, one click turns it. */
        "    -1: Object Name    |     Minimum    |     Average /\\ |     Maximum    |     Std Dev    |",
        "    0: router |         0.0000 |         38.125 |         80.000 |         27.475 |",
        "  label shared_subnet: All objects in `campus'",
        "    -1: Object Name    |     Minimum    |     Average \\/ |     Maximum    |     Std Dev    |",
        "    0: node_0 |         0.0200 |          0.208 |          0.415 |          0.120 |",
        "print: \"-doc_header_1\" \"The top 3 objects whose average \" \"-doc_header_2\" "
        "\"queue.delay (sec) is greater than 0.0\" \"-title\" \"Top Results Report\"",
        "pad: Top Objects Report: queue.delay (sec)",
        "pad:   3   node_1     \t        0.5100\t         1.508\t         2.500\t         0.744",
        "custom: campus.node_2",
        "dialog opened: Parametric Scalars",
        "dialog opened: Create Multi-trace Panel",
    });
    /* The top three stacked, one graph each; a trace per buffer size. */
    const std::string top3 = slurp(dir_ + "/results_top3.svg");
    for (const char *label : {">Object: router of campus<", ">Object: node_2 of campus<", ">Object: node_1 of campus<"})
        EXPECT_NE(top3.find(label), std::string::npos) << label << "\n" << top3;
    const std::string ps = slurp(dir_ + "/results_pscalar.svg");
    for (const char *label : {">Offered load<", ">Delay<"}) EXPECT_NE(ps.find(label), std::string::npos) << label;
    EXPECT_TRUE(written("report_0"));
}

TEST_F(Example, ProjectSwitchesScenarioChangesItsNetworkSavesAndReopens) {
    ASSERT_EQ(run("project.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "menubar Scenarios: baseline | busy",
        "env 1: project \"campus-busy\" type 5 (current)",
        "# log: STARTED SAVING PROJECT: campus",
        "# log: FINISHED SAVING PROJECT: campus",
        "save: 1",
        /* Reopened on the scenario current at the save. */
        "env 2: project \"campus-busy\" type 5 (current)",
    });
    /* The project file names busy current; busy's network holds the host,
    ** baseline's was not written (it did not change). */
    EXPECT_NE(slurp(dir_ + "/campus.prj").find("\"current\": 1"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/campus-busy.nt.m").find("node_0"), std::string::npos);
    EXPECT_FALSE(written("campus-baseline.nt.m"));
    /* The picture of the reopened busy: its subnets and the host. */
    const std::string svg = slurp(dir_ + "/project.svg");
    for (const char *label : {">west<", ">east<", ">node_0<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label << "\n" << svg;
}

TEST_F(Example, ProjectMenuNamesSavesCopiesDeletesAndReopensAProject) {
    ASSERT_EQ(run("project_menu.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "prompt: Enter Name [project1 | scenario1] -> lab | base",
        "prompt: Enter Name [base1] -> busy",
        "# log: STARTED CREATING SCENARIO: peak_copy",
        "menubar Scenarios: base | busy | peak_copy",
        "message: Attempt to change scenario name to (../peak) | failed: this name is not a valid "
        "scenario name",
        "menubar Scenarios: base | busy | peak",
        "file: write model (kind 5) as lab -> lab",
        "# log: STARTED SAVING PROJECT: lab",
        "file: write model (kind 5) as lab -> lab2",
        "# log: FINISHED REVERTING PROJECT: lab",
        "env 1: project \"lab2-peak\" type 5 (current)",
        "confirm: Delete project (lab) permanently? -> yes",
        "# log: FINISHED DELETING PROJECT: lab",
        "message: Project (lab2) is being edited. | Project not removed.",
        "menu: branch | campus |  --------  | lab2",
        "model: lab2",
        "file: menu of models (kind 5) -> lab2",
        "env 3: project \"lab2-peak\" type 5 (current)",
        "menubar Scenarios: base | busy | peak",
        "verify: Swiz data:inited: 0",
    });
    /* lab went whole; lab2 holds the scenarios, peak current, saved as
    ** the user's own. */
    EXPECT_FALSE(written("lab.prj"));
    EXPECT_FALSE(written("lab-base.nt.m"));
    const std::string project = slurp(dir_ + "/lab2.prj");
    EXPECT_NE(project.find("\"never_saved\": false"), std::string::npos);
    EXPECT_NE(project.find("\"current\": 2"), std::string::npos);
    /* The duplicate's network is base's, with its host. */
    EXPECT_NE(slurp(dir_ + "/lab2-peak.nt.m").find("host"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/project_menu.svg").find(">node_0<"), std::string::npos);
}

TEST_F(Example, ProjectToolsRunReportLockOutAliasesCodeAndDensity) {
    ASSERT_EQ(run("project_tools.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "env 3: probe \"campus-baseline\" type 27 (current)",
        "dialog opened: Pick List",
        "prompt: Enter name of exported alias set: [campus] -> campus_aliases",
        "model: campus_aliases",
        "model: campus_names",
        "message: produced BIM source code in file: | 'campus-baseline-nt.zor.c'",
        "message: produced BIM source code in file: | 'campus-baseline-ov.zor.c'",
        "message: produced BIM source code in file: | 'campus.zor.c'",
        "file: menu of models (kind 19) -> burst",
    });
    /* The report lists the run's statistics with their means. */
    const std::string report = slurp(dir_ + "/campus-baseline.html");
    EXPECT_NE(report.find("<title>Web report campus-baseline</title>"), std::string::npos);
    EXPECT_NE(report.find("<tr><td>Traffic Sent</td><td>"), std::string::npos) << report;
    /* The exported set holds what the bundled one gave the network. */
    const std::string aliases = slurp(dir_ + "/campus_aliases.als");
    EXPECT_NE(aliases.find("top.west\tgw\twest-router\tgateway\n"), std::string::npos) << aliases;
    for (const char *file : {"campus-baseline-nt", "campus-baseline-pb", "campus-baseline-seq",
                             "campus-baseline-ov", "campus-busy-nt", "campus-busy-pb",
                             "campus-busy-seq", "campus"})
        EXPECT_TRUE(written(std::string(file) + ".zor.c")) << file;
    EXPECT_FALSE(written("campus-baseline.zor.c")) << "each file moved to its final name";
    EXPECT_TRUE(written("project_tools.svg"));
    EXPECT_TRUE(written("project_tools_density.svg"));
}

TEST_F(Example, EdgeDevicesAreWeighedSavedCancelledAndImported) {
    ASSERT_EQ(run("edge_devices.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "menu: Increase Weight by 1 | Set Weight...",
        "message: Weight must be greater than 0",
        "tree:   west <--- [subnet] -",
        "tree:     h1 [1] (25%) <--- [fixed_comm]",
        "tree:     h2 [3] (75%) <--- [fixed_comm]",
        "save: 1",
        "model: campus",
        "tree:   west [subnet] -",
        "tree:     h1 [fixed_comm]",
        "dialog opened: Select Edge Device Files",
        "tree:     h2 [3] (75%) <--- [fixed_comm]",
    });
    /* The file holds the two devices with their weights. */
    const std::string file = slurp(dir_ + "/campus.ef");
    EXPECT_NE(file.find("i 2\ns west.h1\ni 1\ns west.h2\ni 3\n"), std::string::npos) << file;
    EXPECT_TRUE(written("edge_devices.svg"));
}

TEST_F(Example, TrafficIsCreatedCopiedScaledAndSaved) {
    ASSERT_EQ(run("traffic.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "menu: Create Traffic -> Create Traffic",
        "dialog opened: Traffic",
        "tree:     <- h1 [fixed_comm]",
        "tree:     -> h3 [fixed_comm]",
        "dialog opened: Scale Network Traffic",
        "save: 1",
    });
    /* 1000 bps over 0 to 60 s and 500 bps up to 120 s, 10 % more, to h3
    ** and, pasted, to h4. */
    const std::string file = slurp(dir_ + "/campus-baseline.wyt");
    for (const char *part : {"\"name\": \"west.h1\"", "[0, 60, 66000, 660],\n    [60, 120, 33000, 330]"})
        EXPECT_NE(file.find(part), std::string::npos) << part << "\n" << file;
    const std::string step = "[60, 120, 33000, 330]";
    EXPECT_NE(file.find(step, file.find(step) + 1), std::string::npos) << file;
    EXPECT_TRUE(written("traffic.svg"));
    EXPECT_TRUE(written("traffic_view.svg"));
}

TEST_F(Example, TheBrowsersShowTheNetworkAndTheTrafficMenuIsAnsweredAtOnce) {
    ASSERT_EQ(run("network_browser.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog opened: Network Browser",
        "tree: top [subnet] -",
        "tree:   west <-> east (backbone) []",
        "tree:   east [subnet] -",
        "tree:     gw <-> h3 (e_h3) []",
        "dialog opened: Traffic Browser",
        "tree:    top [subnet] -",
        "tree:      east [subnet] -",
        "tree:        gw [fixed_comm]",
        "menu: Create Traffic -> Create Traffic",
        "message: Destination site will not use traffic in simulation | \"WYT Source\" attribute "
        "equals \"none\"",
    });
    EXPECT_TRUE(written("network_browser.svg"));
    EXPECT_TRUE(written("traffic_browser.svg"));
}

TEST_F(Example, TrafficIsImportedAndItsUnknownSourcesAreAssignedThenImportedAgain) {
    ASSERT_EQ(run("traffic_import.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        /* the alias and tue.arc stay listed, unselected */
        "tree:   north:week1/D<yyyy>_<mm>_<dd> (1 days ago) [va_unsel]",
        "tree:   week1/mon.arc [arc_sel]",
        "tree:   week1/tue.arc [arc_unsel]",
        "message: Invalid octet rate threshold",
        "message: Date must be of the format: | Jan 14 19:40:30 1992",
        "dialog opened: Unrecognized Traffic Assistant",
        "tree:     east.pc9 [src_unsel]",
        "tree:     10.9.9.9 [src_unsel]",
        "tree:   east <--- [subnet] -", /* the hint names the subnet */
        "dialog opened: Assign Without Suggestions",
        "tree: root [] -", /* every source assigned */
        "dialog opened: Reimport Traffic",
        "import_auto traffic: 1",
    });
    EXPECT_EQ(out_.find("dialog: Traffic Import"), std::string::npos) << out_; /* gone after each run */
    const std::string log = slurp(dir_ + "/campus-baseline.ilog");
    const size_t second = log.find("Traffic import started 02:00:10 Thu Nov 16 2023.");
    ASSERT_NE(second, std::string::npos) << log;
    const std::string first = log.substr(0, second), again = log.substr(second);
    for (const char *part : {"Archive merging mode: sum of traffic", "\nServer: north\n",
                             "    Host: probe-n1\n", "\nServer: south\n", "    Host: (not specified)\n",
                             "      10.9.9.0/24\n        10.9.9.9\n", "      core.arc\n        east.pc9\n",
                             "of 2.0 Mb and 255 packets",
                             "  The following sources were assigned to edge device west.h",
                             "Another import must occur for these traffic sources to be added to the scenario."})
        EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
    EXPECT_EQ(first.find("tue.arc"), std::string::npos) << first; /* deselected: not imported */
    /* The automatic run: the same archives, their probes read again, every
    ** source known now (east.pc9 an alias of h3, 10.9.9.9 of an edge device). */
    for (const char *part : {"    Host: probe-n1\n", "    Interval: 60 sec.\n", "of 2.1 Mb and 261 packets"})
        EXPECT_NE(again.find(part), std::string::npos) << part << "\n" << again;
    EXPECT_EQ(again.find("unrecognized"), std::string::npos) << again;
    EXPECT_TRUE(written("traffic_import.svg"));
    EXPECT_TRUE(written("traffic_assistant.svg"));
}

TEST_F(Example, TrafficGraphChoosesBucketsAndAnAliasIsAdded) {
    ASSERT_EQ(run("traffic_graph.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog opened: Traffic Graph",
        /* buckets 8 back to 2 of five minutes, from 00:00 */
        "  field selection_from_val: Nov 15 00:10:00 2023",
        "  field selection_to_val: Nov 15 00:45:00 2023",
        "dialog opened: Archive Alias",
        "tree:       <yyyy><mm><dd>.tr1 (1 days ago) [va_sel]",
        "tree:   probes:week1/<yyyy><mm><dd>.tr1 (1 days ago) [va_sel]",
    });
    /* The graph's bars and scale, the alias dialog's fields. */
    const std::string graph = slurp(dir_ + "/traffic_graph.svg");
    EXPECT_NE(graph.find(">bits/sec (x1e+3)</text>"), std::string::npos);
    EXPECT_NE(graph.find(">7.00</text>"), std::string::npos); /* M 7000 over 6100 */
    EXPECT_NE(slurp(dir_ + "/archive_alias.svg").find("Kesto Quillet ASCII (TR1)"), std::string::npos);
}

TEST_F(Example, ModulationCurveIsClickedResampledSmoothedSavedAndReopened) {
    ASSERT_EQ(run("modulation.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "prompt: Ordinate Upper Bound: [] -> 0.5",
        "prompt: Eb/No Sample Count: [] -> 1000",
        "file: write model (kind 21) as unnamed -> m",
        "message: producing BIM source code in file: |     'm.zor.c' | done",
        "quit_check: 1",
        "env 2: modulation \"m\" type 21 (current)",
    });
    ASSERT_TRUE(written("m.md.m"));
    ASSERT_TRUE(written("m.zor.c"));
    /* 1000 samples over -10 to 40, the ordinates 0 to 0.5; the two clicks
    ** set samples 40 to 60 of the first curve, 80 to 120 of this one. */
    std::istringstream file(slurp(dir_ + "/m.md.m"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1009u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 8),
              (std::vector<std::string>{"d -10", "d 0.05", "d 0", "d 0.5", "a 1000"}));
    auto sample = [&](int i) { return std::atof(lines[static_cast<size_t>(8 + i)].c_str()); };
    EXPECT_EQ(sample(0), 0.0);
    EXPECT_EQ(sample(999), 0.0);
    for (int i = 82; i <= 118; i++) EXPECT_GT(sample(i), 0.1) << i;
    EXPECT_LT(sample(82), sample(118)) << "the line rises from the first click to the second";
    EXPECT_EQ(lines.back(), "i 0");
    /* The reopened graph: a marker for every sample. */
    std::string svg = slurp(dir_ + "/modulation.svg");
    size_t rects = 0;
    for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
        rects++;
    EXPECT_GE(rects, 1000u);
}

TEST_F(Example, AntennaPatternIsClickedSteppedResampledNormalisedSavedAndReopened) {
    ASSERT_EQ(run("antenna.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "prompt: Number Of Phi Planes: [] -> 8",
        "file: write model (kind 17) as unnamed -> pattern",
        "quit_check: 1",
        "env 2: antenna \"pattern\" type 17 (current)",
    });
    ASSERT_TRUE(written("pattern.pa.m"));
    /* The frame, 8 planes of 16 samples 22.5 degrees apart, normalised:
    ** the samples sum to 0, and plane 9 of 36 (the one shown, phi 45)
    ** became plane 2 of 8. */
    std::istringstream file(slurp(dir_ + "/pattern.pa.m"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u + 8 * 25);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"s typed file", "i 1", "i 17", "i 8"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 12),
              (std::vector<std::string>{"d 0", "d 22.5", "d -20", "d 30", "a 16"}));
    double sum = 0;
    int raised = 0;
    for (int p = 0; p < 8; p++)
        for (int j = 0; j < 16; j++) {
            const double v = std::atof(lines[static_cast<size_t>(4 + p * 25 + 8 + j)].c_str());
            sum += v;
            raised += v > 1.0;
        }
    EXPECT_NEAR(sum, 0.0, 1e-9);
    EXPECT_GT(raised, 0) << "the clicks on plane 18 reached plane 4 of 8";
    /* The reopened graph and the turned surface. */
    const std::string graph = slurp(dir_ + "/antenna.svg");
    EXPECT_NE(graph.find("phi = 90 (deg)"), std::string::npos) << "plane N / 2 of 8";
    const std::string view = slurp(dir_ + "/antenna_view.svg");
    size_t polygons = 0;
    for (size_t at = view.find("<polygon"); at != std::string::npos; at = view.find("<polygon", at + 1))
        polygons++;
    EXPECT_GT(polygons, 0u);
    EXPECT_LE(polygons, 2u * 7 * 16) << "7 x 16 quadrilaterals, filled and outlined";
}

TEST_F(Example, DensityWithImpulsesIsNormalisedSavedAndShownInTheViewer) {
    ASSERT_EQ(run("density.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "prompt: impulse abscissa > [] -> 2.5",
        "prompt: impulse area > [] -> 0.3",
        "file: write model (kind 19) as unnamed -> dens",
        "prompt: Ordinate Upper Bound: [] -> 0.8",
        "quit_check: 1",
        "env 1: pdf \"dens\" type 19",
        "env 2: pdfview \"dens\" type 19 (current)",
    });
    /* The viewer reads without the editor's lock: it has nothing to say. */
    EXPECT_EQ(out_.find("is read-only"), std::string::npos) << out_;
    ASSERT_TRUE(written("dens.pd.m"));
    ASSERT_TRUE(written("dens.pd.s"));
    /* The density: 500 samples of 0, the two impulses normalised. */
    const std::string density = slurp(dir_ + "/dens.pd.m");
    EXPECT_NE(density.find("a 500\n"), std::string::npos);
    const std::string impulses = "i 2\nd 2.5\nd 0.6\nd 4\nd 0.4\n";
    ASSERT_GT(density.size(), impulses.size());
    EXPECT_EQ(density.substr(density.size() - impulses.size()), impulses);
    /* The simulation form: mass 1, 502 steps ending at probability 1. */
    const std::string form = slurp(dir_ + "/dens.pd.s");
    EXPECT_EQ(form.rfind("s density simulation form\ni 1\ns dens\nd 1\na 502\n", 0), 0u);
    EXPECT_EQ(form.substr(form.size() - 2), "1\n");
    /* Both pictures show the two arrow heads. */
    for (const char *picture : {"density.svg", "density_view.svg"}) {
        const std::string svg = slurp(dir_ + "/" + picture);
        size_t heads = 0;
        for (size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1))
            heads++;
        EXPECT_EQ(heads, 2u) << picture;
    }
}

TEST_F(Example, LinkModelIsBuiltSavedAndOfferedByAPaletteAsABus) {
    ASSERT_EQ(run("link_model.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "    0: lan |",
        "    1: wan |",
        "    0: ptsimp | no |  |",
        "    3: bus tap | yes | bus_tap |",
        "    0: segment | set | backbone |",
        "file: write model (kind 50) as unnamed -> campus_bus",
        "env 1: link_model \"campus_bus\" type 50 (current)",
        "file: write model (kind 56) as campus -> lan_bus",
        "  icon campus_bus: \"campus_bus\" bus_lk",
        "  icon campus_bus: \"campus_bus\" bus_tap",
    });
    /* The palette offers no point-to-point icon of the model. */
    EXPECT_EQ(out_.find("\"campus_bus\" dup_pt_lk"), std::string::npos);
    ASSERT_TRUE(written("campus_bus.lk.m"));
    const std::string file = slurp(dir_ + "/campus_bus.lk.m");
    for (const char *part : {"\"version\": 6", "\"segment\": \"backbone\"", "\"bus_icon\": \"bus_lk\"",
                             "\"simplex_icon\": \"\"", "\"name\":\"segment\""})
        EXPECT_NE(file.find(part), std::string::npos) << part << "\n" << file;
    EXPECT_EQ(slurp(dir_ + "/lan_bus.cml"), "node models:\nhost\nrouter\nlink models:\nethernet\ncampus_bus\n");
    /* The bus laid below the two subnets, in the bus's colour. */
    EXPECT_NE(out_.find("figure: path 5100,5300 5300,5300 color 11"), std::string::npos) << out_;
    const std::string svg = slurp(dir_ + "/link_model.svg");
    EXPECT_NE(svg.find("west"), std::string::npos);

    /* A link model file that does not read stops a script that opens it. */
    std::ofstream(dir_ + "/broken.lk.m") << "{\"format\":\"nme-link-model\"";
    EXPECT_NE(run_text("model_dirs .\nopen link_model broken\n"), 0);
    EXPECT_NE(err_.find("cannot read link_model model \"broken\""), std::string::npos) << err_;
}

TEST_F(Example, IciFormatIsTypedSavedReopenedReportedAndDumped) {
    ASSERT_EQ(run("ici.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "dialog opened: ICI Format",
        "    -1: Attr Name | Type | Default Value |",
        "cell: refused", /* "float" is no type offered */
        "file: write model (kind 37) as unnamed -> hdr",
        "quit_check: 1",
        "    2: options | structure |  |",
        "# report: Hux_Hc_Rep_Open(\"icrep\", \"Interface Control Information Format Report: \", "
        "\"hdr\")",
        "# report: Rep_Put(\"@:f01@:c(625,Field 2)@:n\")",
        "# report: Rep_Put(\"@:tDefault Value@:t1500@:n\")",
        "# report: Hux_Hc_Rep_Close()",
        "message: Graphics output from ICI format not supported.",
        "verify: Parameter Model:ed_mode: 5",
        "graphic print: pmgfx: Parameter Model Graphic: unnamed",
        "verify: Parameter Model:Function:Value (19): 0",
        "verify: Parameter Model:Function:Value (480): 0",
    });
    EXPECT_EQ(out_.find("Field 3"), std::string::npos) << "the empty row prints nothing";
    EXPECT_EQ(out_.find("Value (20):"), std::string::npos) << "500 samples: 20 and 20";
    ASSERT_TRUE(written("hdr.ic.m"));
    EXPECT_EQ(slurp(dir_ + "/hdr.ic.m"),
              "s typed file\ni 1\ni 37\nseq\tinteger\t0\nlength\tdouble\t1500\n"
              "options\tstructure\t\n\t\t\n");
    EXPECT_NE(slurp(dir_ + "/ici.svg").find(">Default Value<"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/ici_print.svg").find(">Eb/No<"), std::string::npos)
        << "the curve's graph in the hard copy";
}

namespace {

/* A host reading its script from a pipe, its output going to a file: the
** script is handed over a piece at a time, so that another host can act
** in between. */
class Piped_Host {
public:
    Piped_Host(const std::string &dir, const std::string &out) : out_(out) {
        int in[2];
        if (pipe(in) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            close(in[0]);
            close(in[1]);
            if (chdir(dir.c_str()) != 0) _exit(127);
            FILE *o = freopen(out.c_str(), "w", stdout);
            if (!o || !freopen((out + ".err").c_str(), "w", stderr)) _exit(127);
            execl(NME_BINARY_DIR "/bin/zor", "zor", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(in[0]);
        to_ = in[1];
    }
    ~Piped_Host() { finish(); }
    /* Hands the lines over and waits until the host has printed mark. */
    bool say(const std::string &lines, const std::string &mark) {
        std::string text = lines + "echo " + mark + "\n";
        if (write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
        for (int i = 0; i < 600; i++) { /* a minute at most */
            if (slurp(out_).find(mark + "\n") != std::string::npos) return true;
            usleep(100000);
        }
        return false;
    }
    /* Ends the script: the host's exit status. */
    int finish() {
        if (to_ >= 0) close(to_);
        to_ = -1;
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return slurp(out_); }

private:
    std::string out_;
    pid_t pid_ = -1;
    int to_ = -1;
};

/* Two hosts on one node model: the first holds it from its open; the
** second opens it too, adds a queue and saves, and is refused with the
** lock message; the first's save then holds its own change and nothing of
** the second's was ever written over it.  The lock goes with the first
** host, and the second can then save. */
TEST_F(Example, TwoHostsOnOneModelTheSecondSaveIsRefusedAndNothingIsLost) {
    const std::string start = "load silta\nload kobel\nmodel_dirs .\n";
    ASSERT_EQ(run_text(start + "open node\ncall nd_create_igen\nclick 100 200\n"
                               "file shared\ncall nd_cover_save_as\n"),
              0)
        << out_ << err_;
    ASSERT_TRUE(written("shared.nd.m"));
    Piped_Host a(dir_, dir_ + "/a.out");
    ASSERT_TRUE(a.say(start + "open node shared\n", "a-opened")) << a.output();

    const std::string b_edit = start + "open node shared\ncall nd_create_queue\nclick 300 200\n"
                                       "call nd_cover_save\n";
    run_text(b_edit);
    EXPECT_NE(out_.find("locked by another editor: | shared | .nd.m"), std::string::npos)
        << out_ << err_;
    EXPECT_EQ(slurp(dir_ + "/shared.nd.m").find("\"q_0\""), std::string::npos);

    ASSERT_TRUE(a.say("call nd_create_processor\nclick 500 200\ncall nd_cover_save\n", "a-saved"))
        << a.output();
    EXPECT_EQ(a.output().find("locked by another editor"), std::string::npos) << a.output();
    std::string saved = slurp(dir_ + "/shared.nd.m");
    EXPECT_NE(saved.find("\"g_0\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"p_0\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\"q_0\""), std::string::npos) << saved;
    EXPECT_EQ(a.finish(), 0) << a.output();

    run_text(b_edit); /* the first host has ended: its lock with it */
    EXPECT_EQ(out_.find("locked by another editor"), std::string::npos) << out_;
    EXPECT_NE(slurp(dir_ + "/shared.nd.m").find("\"q_0\""), std::string::npos);
}

/* Closing a window gives up its model's lock: a model saved under a new
** name, closed and opened again in the same host saves in place, as it
** does after a quit, and a second host can save it too.  Network models
** and node models close through different editors. */
TEST_F(Example, AModelClosedAfterItsSaveAsOpensAgainWritable) {
    struct Case {
        const char *kind, *libs, *create, *prefix, *file;
    } cases[] = {
        {"network", "load silta\nload tovan\n", "", "nt", "lan.nt.m"},
        {"node", "load silta\nload kobel\n", "call nd_create_igen\nclick 100 200\n", "nd", "lan.nd.m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string start = std::string(c.libs) + "model_dirs .\n";
        const std::string pre = c.prefix;
        ASSERT_EQ(run_text(start + "open " + c.kind + "\n" + c.create + "file lan\ncall " + pre +
                           "_cover_save_as\nclose\nopen " + c.kind + " lan\ncall " + pre +
                           "_cover_save\n"),
                  0)
            << out_ << err_;
        EXPECT_EQ(out_.find("locked by another editor"), std::string::npos) << out_;
        /* A closed window leaves no lock behind for the next host either. */
        ASSERT_EQ(run_text(start + "open " + c.kind + " lan\nclose\nopen " + c.kind +
                           " lan\nfile_cancel\ncall " + pre + "_cover_save_as\n"),
                  0)
            << out_ << err_;
        EXPECT_EQ(out_.find("locked"), std::string::npos) << out_;
        EXPECT_TRUE(written(c.file));
        std::remove((dir_ + "/" + c.file).c_str());
    }
}

/* ------------------------------------------------------------------------
** A newcomer's mistakes: each stops the script at its line with what went
** wrong and a non-zero status, and nothing after it runs.
*/

const std::string kModels = "model_dirs . " NME_SOURCE_DIR "/examples/models\n";
/* "View Results" over the bundled campus results, six lines. */
const std::string kChooser = "model_dirs .\nresults_write campus.ov " NME_SOURCE_DIR
                             "/examples/results/campus.txt\nopen analysis\nfile campus\n"
                             "call an_select_outfile\ncall an_multi_trace\n";
const std::string kObjects = "Panels and Files/File Statistics/campus/Object Statistics/campus";

TEST_F(Example, MistakesStopTheScriptAtTheirLine) {
    std::ofstream(dir_ + "/broken.nt.m") << "{ \"format\": ";
    struct Case {
        const char *what;
        std::string lines;
        std::string err;
    } const cases[] = {
        {"no such model", kModels + "open network nosuch",
         "t.zor:2: no network model \"nosuch\" (nosuch.nt.m) in the model directories \".\", \""
         NME_SOURCE_DIR "/examples/models\""},
        {"a model of another kind", kModels + "open node campus",
         "t.zor:2: \"campus\" is a network model (campus.nt.m) and a project model "
         "(campus.prj) and a file (campus.qadb), not a node model"},
        {"a file that is not a model", "open network broken",
         "t.zor:1: cannot read network model \"broken\": Unable to read network model file "
         "broken:"},
        {"a name holding '/'", kModels + "open network campus\nfile a/b\ncall nt_cover_save_as",
         "t.zor:4: cannot save \"a/b\": a model name must not hold '/'."},
        {"a model directory that cannot be written",
         "model_dirs /proc " NME_SOURCE_DIR "/examples/models\nopen network campus\nfile copy\n"
         "call nt_cover_save_as",
         "t.zor:4: cannot save \"/proc\": cannot create a file there:"},
        {"a model directory that does not exist", "model_dirs . no_such_folder",
         "t.zor:1: no folder \"no_such_folder\""},
        {"svg with no window", "svg picture.svg",
         "t.zor:1: no editor window is open to draw"},
        {"a near miss of a function", "open network\ncall nt_cover_save_az",
         "t.zor:2: unknown function \"nt_cover_save_az\" (did you mean \"nt_cover_save_as\" or "
         "\"nt_cover_save\"?)"},
        {"a function that takes arguments", "open network\ncall nt_model_backup",
         "t.zor:2: \"nt_model_backup\" takes arguments or gives a result"},
        {"a near miss of a dialog", "open network\ncall nt_rapid_top\n"
                                    "button \"Rapid Configurashun\" ok",
         "t.zor:3: no open dialog \"Rapid Configurashun\" (did you mean \"Rapid "
         "Configuration\"?); open dialogs: \"Rapid Configuration\", "},
        {"a near miss of a control", "open network\ncall nt_rapid_top\n"
                                     "popup \"Rapid Configuration\" p_topology Ring",
         "t.zor:3: no pop-up \"p_topology\" in \"Rapid Configuration\"; its pop-ups: "
         "\"p_type\""},
        {"a near miss of a field", "open network\ncall nt_rapid_top\n"
                                   "popup \"Rapid Configuration\" p_type Ring\n"
                                   "button \"Rapid Configuration\" ok\n"
                                   "field \"Rapid Configuration: Ring\" f_numbr 5",
         "t.zor:5: no field \"f_numbr\" in \"Rapid Configuration: Ring\" (did you mean "
         "\"f_number\"?); its fields: \"f_number\", \"f_x\", \"f_y\", \"f_radius\""},
        {"a control of another kind", "open network\ncall nt_rapid_top\n"
                                      "field \"Rapid Configuration\" p_type 3",
         "t.zor:3: \"p_type\" in \"Rapid Configuration\" is a popup, not a field"},
        {"a near miss of a tree node", kChooser + "tree \"View Results\" TraceTree \"" + kObjects + "/routr\"",
         "t.zor:7: no node \"" + kObjects + "/routr\" in tree \"TraceTree\" of \"View Results\"; \"" + kObjects +
             "\" holds: \"availability\", \"node_0\", \"router\" (did you mean \"router\"?)"},
        {"a path off the root", kChooser + "tree_right \"View Results\" TraceTree \"Files/x\"",
         "t.zor:7: no node \"Files/x\" in tree \"TraceTree\" of \"View Results\"; its root is \"Panels and Files\""},
        {"no such tree", kChooser + "tree_print \"View Results\" Tree",
         "t.zor:7: no tree \"Tree\" in \"View Results\" (did you mean \"TraceTree\"?); its trees: \"TraceTree\""},
        {"a pop-up entry", "open network\ncall nt_rapid_top\n"
                           "popup \"Rapid Configuration\" p_type Rings",
         "t.zor:3: no entry \"Rings\" in pop-up \"p_type\" of \"Rapid Configuration\" (did you "
         "mean \"Ring\"?); its entries: \"Bus\", "},
        /* Nothing fails quietly: a value refused, a project not there, a
        ** results file that does not read; a wrong name gets the names. */
        {"a cell value refused", kModels + "open network campus\nright_click 5160 5100\n"
                                           "menu \"Edit Attributes\"\ncell \"(west) Attributes\" t_attrs 7 1 many",
         "t.zor:5: the table refused the cell's value (its edit stays open) (a line that shows a "
         "refusal begins with expect_refusal)"},
        {"a row outside the table", kModels + "open network campus\nright_click 5160 5100\n"
                                              "menu \"Edit Attributes\"\ncell \"(west) Attributes\" t_attrs 40 1 x",
         "t.zor:5: no row 40 in table \"t_attrs\" of \"(west) Attributes\"; its rows: 0 to 12"},
        {"a near miss of a menu entry", kModels + "open network campus\nright_click 5160 5100\n"
                                                  "menu \"Edit Atributes\"",
         "t.zor:4: no open menu has the entry \"Edit Atributes\" to choose (did you mean \"Edit "
         "Attributes\"?); its entries: \"Edit Attributes\", \"Set Name\", "},
        {"a near miss of an icon", kModels + "open network\ncall nt_browser_open\n"
                                             "popup \"Object Palette from Keywords: <any>\" cml_popup campus_lan\n"
                                             "icon \"Object Palette: (campus_lan)\" routr",
         "t.zor:5: no icon \"routr\" in \"Object Palette: (campus_lan)\" (did you mean \"router\"?); "
         "its icons: \"subnet\", "},
        {"a near miss of an editor kind", "open netwrok",
         "t.zor:1: unknown editor \"netwrok\" (did you mean \"network\"?); the editors: \"network\", "},
        {"a project that is not there", kModels + "open project campuss",
         "t.zor:2: no project \"campuss\" (campuss.prj) in the model directories \".\", \"" NME_SOURCE_DIR
         "/examples/models\": \"open project\" without a name makes a new one"},
        {"a results file that does not read", "model_dirs .\nresults_top broken",
         "t.zor:2: the analysis editor could not read a results file: Output vector file does not "
         "read: | ./broken.ov | "},
    };
    std::ofstream(dir_ + "/broken.ov") << "not a results file";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run_text(c.lines + "\necho not reached\n"), 1) << out_;
        EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
        EXPECT_EQ(out_.find("not reached"), std::string::npos) << out_;
    }
    /* Nothing was saved by the refused saves. */
    EXPECT_FALSE(written("copy.nt.m"));
    EXPECT_FALSE(written("a"));
}

/* An editor whose library wants the entries of an editor whose windows
** are not built yet says which, not the loader's text.  Every editor's
** windows are built now: a library folder whose project editor library
** wants an analysis entry that is not there stands for one built before
** the editor it needs. */
TEST_F(Example, AnEditorThatNeedsAnotherUnbuiltOneSaysWhich) {
    const std::string lib = dir_ + "/lib", built = NME_BINARY_DIR "/lib";
    std::filesystem::create_directory(lib);
    std::filesystem::create_symlink(built + "/libsilta.so", lib + "/libsilta.so");
    std::filesystem::create_symlink(built + "/libzor_fake_needs_an.so", lib + "/libpralo.so");
    std::ofstream(dir_ + "/t.zor") << kModels + "open project campus\n";
    ASSERT_EQ(run_path(dir_ + "/t.zor", lib), 1) << out_ << err_;
    EXPECT_NE(err_.find("t.zor:2: the project editor's windows are not built yet: they need the "
                        "analysis editor's (libpralo.so wants an_entry_not_built_yet"),
              std::string::npos)
        << err_;
    EXPECT_EQ(err_.find("cannot load library"), std::string::npos) << err_;
    /* With the build's own libraries the project window opens. */
    ASSERT_EQ(run_text(kModels + "open project campus\nenvs\n"), 0) << out_ << err_;
    expect_lines({"env 1: project \"campus-baseline\" type 5 (current)"});
}

/* Opening an editor loads the attribute tables it makes its objects from:
** a script without "load silta" builds, saves and reads back its model.
** A model named with its suffix is the model without it, read and written
** under its own name. */
TEST_F(Example, OpenLoadsTheTablesAndModelNamesMayCarryTheirSuffix) {
    ASSERT_EQ(run_text(kModels + "open network campus.nt.m\nfile ring5.nt.m\n"
                                 "call nt_cover_save_as\nopen network ring5\nenvs\n"),
              0)
        << out_ << err_;
    EXPECT_EQ(err_, "");
    EXPECT_EQ(out_.find("error:"), std::string::npos) << out_;
    expect_lines({"env 1: network \"ring5\" type 4", "env 2: network \"ring5\" type 4 (current)"});
    EXPECT_TRUE(written("ring5.nt.m"));
    EXPECT_FALSE(written("ring5.nt.m.nt.m"));
    /* The copy holds the bundled model's nodes. */
    std::string saved = slurp(dir_ + "/ring5.nt.m");
    for (const char *name : {"\"gw\"", "\"h1\"", "\"backbone\""})
        EXPECT_NE(saved.find(name), std::string::npos) << name;
}

/* The functions a script may call, by prefix: the skeleton's covers among
** them, the entries that take a record or a name left out. */
TEST_F(Example, FunctionsListsWhatCallTakes) {
    ASSERT_EQ(run_text("open network\nfunctions nt_cover_sa\n"), 0) << err_;
    EXPECT_EQ(out_, "function: nt_cover_save\nfunction: nt_cover_save_as\n");
    ASSERT_EQ(run_text("open network\nfunctions\n"), 0) << err_;
    for (const char *callable : {"function: nt_rapid_top\n", "function: nt_check_links\n",
                                 "function: nt_quit_check\n", "function: nt_init_env\n"})
        EXPECT_NE(out_.find(callable), std::string::npos) << callable;
    for (const char *refused : {"nt_alloc_env", "nt_install_env", "nt_model_open",
                                "nt_model_backup", "nt_close\n"})
        EXPECT_EQ(out_.find(std::string("function: ") + refused), std::string::npos) << refused;
}

/* A scenario of the bundled project with two statistics chosen from its
** router's right-click menu, configured and run: the program's results
** read back through the results reader, one statistic a probe; one of them
** viewed as a panel from the empty canvas's menu. */
TEST_F(Example, SimulationOfTheBundledProjectRunsAndListsItsResults) {
    ASSERT_EQ(run("simulation.zor"), 0) << out_ << err_;
    expect_lines({
        "menu: Edit Attributes | Set Name | View Node Description |  | Choose Individual Statistics"
        " |  | View Results | Compare Results |  | View Simulation Log |  | Edit Aliases | Select"
        " Similar Nodes",
        "dialog opened: Choose Results: west.gw",
        "dialog opened: Configure Simulation",
        "    0: Traffic Scaling Factor | 2 |",
        "Simulation sequence campus-baseline: 1 runs, 0 running, 1 ended, complete",
        "statistic top.west.gw.ETE Delay: 20 values",
        "statistic top.backbone.point-to-point.utilization: 20 values",
        "statistic Traffic Sent: 20 values",
        "statistic west.gw.pt_tx_3.channel.busy: 20 values",
        "statistic west.gw.pt_tx_3.channel.queue size (packets): 20 values",
        "dialog opened: View Results",
        "dialog opened: channel of west.gw.pt_tx_3",
        "dialog opened: Select Statistic for Top Results",
        "dialog opened: Top Objects: ETE Delay",
    });
    /* The top results tell the link's statistic from the nodes'. */
    EXPECT_NE(out_.find("tree:   Link Statistics [] -\n"
                        "tree:     point-to-point []\n"
                        "tree:       utilization []\n"
                        "tree:   Node Statistics [] -\n"),
              std::string::npos)
        << out_;
    /* Found, gw is shown in its subnet, selected. */
    const std::string svg = slurp(dir_ + "/simulation.svg");
    EXPECT_NE(svg.find(">gw</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find(">west</text>"), std::string::npos) << svg;
    /* west's one simplex link, h2 to gw, points at gw */
    EXPECT_NE(svg.find("<polygon class=\"arrow\""), std::string::npos) << svg;
    EXPECT_TRUE(written("simulation_panel.svg"));
    EXPECT_NE(out_.find("  baseline: ended, exit status 0: done: "), std::string::npos) << out_;
    const char *d = dir_.c_str();
    ASSERT_EQ(Kel_Tfile_Dirs_Set(1, &d), 1);
    OvT_File *f = Ov_File_Open("campus-baseline");
    ASSERT_NE(f, nullptr);
    VeT_Vector v;
    Ve_Init(&v);
    ASSERT_EQ(Ov_File_Vector_Build(f, "Traffic Sent", &v), 1);
    double sent = 0;
    for (int i = 0; i < v.length; i++) sent += v.ordinates[i];
    /* Six nodes offering a packet a second each, at twice that, for 600 s. */
    EXPECT_GT(sent, 6 * 600 * 2 * 0.9);
    EXPECT_LT(sent, 6 * 600 * 2 * 1.1);
    Ve_Free(&v);
    Ov_File_Close(f);
    Kel_Tfile_Dirs_Set(0, nullptr);
    EXPECT_TRUE(written("campus-baseline.seq"));
}

/* The topology import of the bundled project from the server "trellan":
** the overwrite asked, the saved server not answering, Connect showing the
** submaps, IP.Net converted into the network, the question and answer
** browser of its questions, the import log on the fixed clock, and the
** automatic run on the saved settings. */
TEST_F(Example, TopologyImportConvertsASubmapAndLogsIt) {
    ASSERT_EQ(run("import.zor"), 0) << out_ << err_;
    expect_lines({
        "confirm: Overwrite current network model? -> yes",
        "tree: NONE [subnet] -",
        "tree: Camp [subnet] -",
        "tree:   IP.Net [subnet] -",
        "tree:     Seg 1 [subnet] -",
        "message: Converting submap...",
        "message: Intermediate form complete.",
        "dialog opened: Import Complete",
        "tree:   gw [node_red] -",
        "import_auto topology: 1",
    });
    const std::string log = slurp(dir_ + "/campus-baseline.ilog");
    auto row = [](const char *label, int n) {
        char text[64];
        snprintf(text, sizeof text, "%-30s : %d\n", label, n);
        return std::string(text);
    };
    const std::string run_log = "Import source: Trellan\nQXV server: trellan\nQXV submap: IP.Net\n"
                                "Number of imported objects by type:\n" +
                                row("  Network objects", 8) + row("    Links", 2) +
                                row("      Duplex links", 2) + row("    Vertices", 6) +
                                row("      Ports", 3) + row("        Point-to-point ports", 3) +
                                row("      Sites", 3) + row("        Nodes", 3) +
                                row("          Fixed location nodes", 3) +
                                "5 unmatched objects\n"
                                /* each unmatched node's and link's model, and
                                ** the one characteristic they lack */
                                "6 questions requiring responses in the Q/A database\n";
    EXPECT_EQ(log, "\nTopology import started 23:00:00 Thu Dec 31 1998.\n" + run_log +
                       "\nTopology import ended 23:00:02 Thu Dec 31 1998.\n"
                       "This topology import took 2 seconds.\n"
                       "\nTopology import started 23:00:04 Thu Dec 31 1998.\n" +
                       run_log +
                       "\nTopology import ended 23:00:06 Thu Dec 31 1998.\n"
                       "This topology import took 2 seconds.\n");
    EXPECT_NE(slurp(dir_ + "/import.svg").find("Subnet Level"), std::string::npos);
    EXPECT_NE(slurp(dir_ + "/import_network.svg").find(">sw1<"), std::string::npos);
    EXPECT_TRUE(written("campus.qadb"));
}

/* The bundled project's question and answer database: the router's
** question answered in the inspector, its ports given an interface type by
** the group assignment, the browser's OK writing the whole database here
** and the import declined; then the answers of the bundled "branch" merged
** in (the user's answers of campus standing) and the result exported. */
TEST_F(Example, QuestionAnswerDatabaseIsAnsweredGroupAssignedAndWritten) {
    ASSERT_EQ(run("qadb.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "tree:     gw [node_red] -",
        "tree:       p1 [port_red]",
        "tree: top [subnet_green] -",
        "tree:       p0 [port_green_check]",
        "tree:   west-east [link_green]",
        "confirm: Your changes will take effect during the next import. Do you wish to import now? -> no",
    });
    EXPECT_NE(slurp(dir_ + "/qadb.svg").find("Group Assign"), std::string::npos);
    /* The rows show their status colours: before the answers, the router
    ** and its ports need one, west holds them, east does not. */
    const std::string all = slurp(dir_ + "/qadb_all.svg");
    for (const char *icon : {"node_red", "port_red", "subnet_yellow", "subnet_green"})
        EXPECT_NE(all.find("<title>" + std::string(icon) + "</title><rect"), std::string::npos)
            << icon << "\n" << all;
    const std::string answered = slurp(dir_ + "/qadb.svg");
    EXPECT_EQ(answered.find("_red</title>"), std::string::npos) << answered;
    EXPECT_NE(answered.find("<title>port_green_check</title>"), std::string::npos) << answered;
    const char *dirs[] = {dir_.c_str()};
    ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
    Jor_Response_Tree written_db("campus");
    Kel_Tfile_Dirs_Set(0, nullptr);
    ASSERT_NE(written_db.get_root(), nullptr);
    Jor_Response_Tree_Node *gw = written_db.get_root()->find_child("west")->find_child("gw");
    EXPECT_STREQ(gw->get_entry()->get_pair("location")->get_value(), "hall B");
    EXPECT_EQ(gw->get_entry()->get_pair("location")->get_intend(), JorC_Yes);
    for (const char *port : {"p0", "p1"}) {
        Jor_Response_Tree_Pair *t = gw->find_child(port)->get_entry()->get_pair("interface type");
        EXPECT_STREQ(t->get_value(), "Ethernet") << port;
        EXPECT_EQ(t->get_intend(), JorC_Yes) << port;
    }
    /* What branch brought: the server's location, the firewall campus
    ** lacked; its answer for gw gave way to campus's, and its import
    ** values and the firewall's unanswered port stayed out. */
    expect_lines({"progress: Processing 2 Q/A database files (2)",
                  "tree:     fw [node_green]",
                  "    1: location | room 12 | user |",
                  "    1: location | hall B | user |",
                  "prompt: Save exported Question/Answer Database as: [campus] -> campus_saved",
                  "model: campus_saved"});
    Jor_Response_Tree_Node *east = written_db.get_root()->find_child("east");
    EXPECT_STREQ(east->find_child("server")->get_entry()->get_pair("location")->get_value(), "room 12");
    EXPECT_STREQ(east->find_child("server")->get_entry()->get_pair("machine type")->get_value(), "host");
    Jor_Response_Tree_Node *fw = east->find_child("fw");
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ(fw->get_entry()->num_pairs(), 1);
    EXPECT_EQ(fw->num_children(), 0);
    EXPECT_TRUE(tk::file_text(dir_ + "/campus_saved.qadb") == tk::file_text(dir_ + "/campus.qadb"));
}

/* Set Model asks the network editor for the models of a custom model list
** (campus_lan: node models host and router, link model ethernet): the node
** row is offered node models only, the link row link models only, and the
** models chosen reach the selected router and link, answered by the user. */
TEST_F(Example, SetModelOffersTheListsModelsOfTheRowsKindAndAssignsThem) {
    ASSERT_EQ(run_text(kModels + "pref ZorE_Use_Startup_Wizard off\n"
                                 "load silta\nload jostu\nload tovan\nopen project campus\n"
                                 "load tovanimport\ncall nt_response_db_edit 0\n"
                                 "popup \"Question/Answer Browser\" filter All\n"
                                 "tree \"Question/Answer Browser\" tree top/west/gw\n"
                                 "tree \"Question/Answer Browser\" tree top/west-east\n"
                                 "button \"Question/Answer Browser\" group\n"
                                 "check \"Group Characteristic Assignment\" c_node_override on\n"
                                 "button \"Group Characteristic Assignment\" b_node_override\n"
                                 "popup \"Set Model\" \"cml menu\" campus_lan\n"
                                 "dialog \"Set Model\"\n"
                                 "popup \"Set Model\" \"model menu\" host\n"
                                 "button \"Set Model\" ok\n"
                                 "check \"Group Characteristic Assignment\" c_link_override on\n"
                                 "button \"Group Characteristic Assignment\" b_link_override\n"
                                 "popup \"Set Model\" \"cml menu\" campus_lan\n"
                                 "dialog \"Set Model\"\n"
                                 "button \"Set Model\" ok\n"
                                 "dialog \"Group Characteristic Assignment\"\n"
                                 "button \"Group Characteristic Assignment\" ok\n"
                                 "confirm no\nbutton \"Question/Answer Browser\" ok\n"),
              0)
        << out_ << err_;
    expect_lines({"  popup model menu: host [host | router]",
                  "  popup model menu: ethernet [ethernet]",
                  "  label node_override_label: Override node model:  host",
                  "  label link_override_label: Override link model:  ethernet"});
    const char *dirs[] = {dir_.c_str()};
    ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
    Jor_Response_Tree written_db("campus");
    Kel_Tfile_Dirs_Set(0, nullptr);
    ASSERT_NE(written_db.get_root(), nullptr);
    Jor_Response_Tree_Node *west = written_db.get_root()->find_child("west");
    Jor_Response_Tree_Pair *node = west->find_child("gw")->get_entry()->get_pair("node model");
    EXPECT_STREQ(node->get_value(), "host"); /* it was the import's "router" */
    EXPECT_EQ(node->get_intend(), JorC_Yes);
    Jor_Response_Tree_Pair *host = west->find_child("host1")->get_entry()->get_pair("node model");
    EXPECT_EQ(host->get_intend(), JorC_No) << "an element not selected keeps the import's model";
    Jor_Response_Tree_Pair *link =
        written_db.get_root()->find_child("west-east")->get_entry()->get_pair("link model");
    EXPECT_STREQ(link->get_value(), "ethernet");
    EXPECT_EQ(link->get_intend(), JorC_Yes);
}

/* call with an integer reaches a command taking one, and only such. */
TEST_F(Example, CallPassesAnIntegerOnlyToACommandTakingOne) {
    const std::string load = kModels + "load tovanimport\n";
    struct Case {
        const char *what;
        std::string lines;
        std::string err; /* "" when the script runs through */
    } const cases[] = {
        {"an integer command", load + "call nt_response_db_edit 1", ""},
        {"without its integer", load + "call nt_response_db_edit",
         "t.zor:3: \"nt_response_db_edit\" takes an integer: call nt_response_db_edit INT"},
        {"not an integer", load + "call nt_response_db_edit one",
         "t.zor:3: an integer must be a whole number from"},
        {"a command taking none", load + "call nt_pelso_import 1", "t.zor:3: \"nt_pelso_import\" takes no integer"},
        {"no such command", load + "call nt_response_db_edi 1", "t.zor:3: unknown function \"nt_response_db_edi\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int status = run_text(c.lines + "\necho reached\n");
        EXPECT_EQ(status, c.err.empty() ? 0 : 1) << out_ << err_;
        EXPECT_NE(err_.find(c.err), std::string::npos) << err_;
        EXPECT_EQ(out_.find("reached") != std::string::npos, c.err.empty()) << out_;
    }
}

/* The same run goes on: the selected link's results, the animation viewer
** started twice on the history the run recorded, the network exported and
** imported into a new scenario with a double click on its row, and both
** scenarios of the bundled project "branch" copied in, the last shown. */
TEST_F(Example, SimulationGoesOnToTheViewerExportAndImport) {
    ASSERT_EQ(run("simulation.zor"), 0) << out_ << err_;
    expect_lines({
        "message: Animation for subnet (west) enabled.",
        /* The selected link's results: the results file names it from
        ** the top subnet, and its statistics are there to open. */
        "tree:   top.backbone [blank_checkbox] +",
        "message: Animation viewer loading.",
        "dialog opened: Export",
        "prompt: Enter Name [baseline1] -> copied",
        "  popup ScenarioChoice: <all scenarios> [<all scenarios> | north | south]",
        "# log: STARTED IMPORTING SCENARIO: branch_north",
        "# log: \tFROM PROJECT: branch",
        "# log: FINISHED IMPORTING SCENARIO: branch_north",
        "# log: FINISHED IMPORTING SCENARIO: branch_south",
    });
    /* Only the link's results are offered, not the router's. */
    const std::string limited = out_.substr(out_.rfind("dialog opened: View Results"));
    EXPECT_EQ(limited.find("west.gw ["), std::string::npos) << limited;
    EXPECT_TRUE(written("campus-baseline.ah"));
    /* Two viewers, each its own process, given the history's name. */
    std::stringstream log(slurp(dir_ + "/qz_vuanim.log"));
    std::vector<std::string> runs;
    for (std::string l; std::getline(log, l);) runs.push_back(l);
    ASSERT_EQ(runs.size(), 2u);
    for (const std::string &l : runs)
        EXPECT_NE(l.find("\t-m\tcampus-baseline\t-auto_play\tread 11 objects, 20 frames"),
                  std::string::npos)
            << l;
    EXPECT_NE(runs[0].substr(0, runs[0].find('\t')), runs[1].substr(0, runs[1].find('\t')));
    EXPECT_TRUE(written("campus_copy.nt.m"));
    EXPECT_TRUE(written("campus-branch_north.nt.m"));
    EXPECT_TRUE(written("campus-branch_south.nt.m"));
    /* branch_south shown: the busy network's subnets. */
    const std::string svg = slurp(dir_ + "/simulation_project.svg");
    EXPECT_NE(svg.find(">east</text>"), std::string::npos) << svg;
}

TEST_F(Example, GrowthStudyRunsFourMonthsOfCompoundGrowthAndCollatesThem) {
    ASSERT_EQ(run("growth.zor"), 0) << out_ << err_;
    expect_lines({
        "dialog opened: Specify Traffic Growth",
        "  popup TimeUnits: month [second | minute | hour | day | week | month | year]",
        "    0: Month 1 | 0 | 100.00 % |",
        "    1: Month 2 | 5 | 105.00 % |",
        "    2: Month 3 | 10 | 115.50 % |",
        "    3: Month 4 | 20 | 138.60 % |",
        "Simulation sequence campus-baseline Traffic Growth: 4 runs, 0 running, 4 ended, complete",
        "message: Generating summary results.",
        "object 0mo",
        "object 3mo",
    });
    EXPECT_EQ(out_.find("Specify Traffic Growth\n", out_.find("button OK")), std::string::npos)
        << "Run now closed the dialog";
    /* Each run's traffic follows its level: the fourth sends about 1.386
    ** times what the first sends. */
    auto sent = [&](const std::string &run_name) {
        size_t at = out_.find("  " + run_name + ": ended, exit status 0: done: ");
        if (at == std::string::npos) return 0.0;
        size_t p = out_.find("events, ", at);
        return p == std::string::npos ? 0.0 : std::atof(out_.c_str() + p + 8);
    };
    ASSERT_GT(sent("baseline_1"), 0) << out_;
    EXPECT_NEAR(sent("baseline_4") / sent("baseline_1"), 1.386, 0.1) << out_;
    for (const char *f : {"campus-baseline-0mo.ov", "campus-baseline-3mo.ov", "campus-baseline.ov",
                          "growth.svg"})
        EXPECT_TRUE(written(f)) << f;
}

TEST_F(Example, ServiceLevelAgreementIsDefinedChosenAndReadBack) {
    ASSERT_EQ(run("sla.zor"), 0) << out_ << err_;
    expect_lines({
        "dialog opened: Define Service Level Agreement",
        "file: write model (kind 81) as unnamed -> gold",
        "dialog opened: Service Level Agreements",
        "verify: Probe Model:Probe (0):Object:statistic: queuing delay (sec)",
        "verify: Probe Model:Probe (0):Object:capture mode: bucket/every 30 seconds/mean",
        "verify: Probe Model:Probe (0):Object:threshold comparison: <=",
        "verify: Probe Model:Probe (0):Object:threshold value: 0.05",
        "verify: Probe Model:Probe (0):Object:threshold percent: 99",
        "verify: Probe Model:Probe (1):Object:statistic: utilization",
        "verify: Probe Model:Probe (1):Object:subnet: *",
        "verify: Probe Model:Probe (1):Object:link: *",
        "verify: Probe Model:Probe (1):Object:channel: channel [0]",
        "verify: Probe Model:Probe (1):Object:group: point-to-point",
        "verify: Probe Model:Probe (1):Object:draw style: bar chart",
        "verify: Probe Model:Probe (1):Object:capture mode: bucket/every 600 seconds/mean",
        "verify: Probe Model:Probe (1):Object:threshold value: 0.8",
    });
    EXPECT_EQ(out_.find("confirm: Save changes?"), std::string::npos) << "saved: Close asks nothing";
    EXPECT_EQ(out_.find("Probe (2)"), std::string::npos) << "two rules, two probes";
    EXPECT_EQ(out_.find("no such file: | gold"), std::string::npos)
        << "the agreement names the scenario's network";
    EXPECT_TRUE(written("gold.slapb.m"));
    EXPECT_TRUE(written("sla.svg"));
    /* The scenario's runs apply the agreement: its sequence names it. */
    EXPECT_NE(slurp(dir_ + "/campus-baseline.seq").find("gold"), std::string::npos);
}

TEST_F(Example, PacketTraceImportWritesTheDensityOfTheServersResponseSizes) {
    ASSERT_EQ(run("trace.zor"), 0) << out_ << err_;
    EXPECT_EQ(err_, "");
    expect_lines({
        "  popup csv_popup: web_capture [web_capture]",
        "  popup client_name_popup: 10.0.0.5 [10.0.0.5 | 10.0.0.53 | 10.0.0.80]",
        "dialog opened: PDF Calculation Results",
        "pad: Trace file: web_capture.csv",
        "pad: Packets between the hosts: 21",
        "pad: Samples: 6",
        "pad: PDF model written: web_srv_resp_size",
        "dialog opened: PDF Table",
    });
    for (const char *file : {"trace.svg", "web_srv_resp_size.pd.m", "web_srv_resp_size.pd.s",
                             "trace_density.svg"})
        EXPECT_TRUE(written(file)) << file;
    /* Five distinct sizes, 3348 twice among the six responses. */
    const std::string density = slurp(dir_ + "/web_srv_resp_size.pd.m");
    EXPECT_NE(density.find("i 5\nd 980\nd 0.16666666666666666\n"), std::string::npos) << density;
    EXPECT_NE(density.find("d 3348\nd 0.3333333333333333\n"), std::string::npos);
    /* The results kept beside the model are the lines shown. */
    const std::string kept = slurp(dir_ + "/web_srv_resp_size.pdfcalc");
    EXPECT_EQ(kept.rfind("Trace file: web_capture.csv\nClient host: 10.0.0.5\n", 0), 0u) << kept;
    EXPECT_NE(kept.find("Mean: 2861.33 bytes\n"), std::string::npos);
}

/* A tree path reaches a name that holds '/' ("\/" in the path), and a
** name that is not there lists the names of the level where the path
** stopped, as a path writes them. */
TEST_F(Example, ATreePathReachesNamesHoldingASlash) {
    std::filesystem::copy_file(NME_SOURCE_DIR "/examples/results/load.vec", dir_ + "/load.vec");
    std::ofstream(dir_ + "/slash.txt") << "results description 1\n"
                                          "object campus\n"
                                          "  object router\n"
                                          "    statistic \"throughput (bits/sec)\" data load.vec\n"
                                          "    statistic load data load.vec\n";
    const std::string head = "model_dirs .\n"
                             "results_write slash.ov slash.txt\n"
                             "open analysis\n"
                             "file slash\n"
                             "call an_select_outfile\n"
                             "call an_multi_trace\n";
    const std::string router = "Panels and Files/File Statistics/slash/Object Statistics/campus/router";
    ASSERT_EQ(run_text(head + "tree \"View Results\" TraceTree \"" + router +
                       "/throughput (bits\\/sec)\"\ntree_print \"View Results\" TraceTree\n"),
              0)
        << out_ << err_;
    expect_lines({"tree:             throughput (bits/sec) [checkbox]"});
    EXPECT_EQ(run_text(head + "tree \"View Results\" TraceTree \"" + router + "/throughput (bit\\/sec)\"\n"),
              1);
    EXPECT_NE(err_.find("t.zor:7: no node \"" + router + "/throughput (bit\\/sec)\" in tree \"TraceTree\" of "
                        "\"View Results\"; \"" + router + "\" holds: \"load\", \"throughput (bits\\/sec)\" "
                        "(did you mean \"throughput (bits\\/sec)\"?)"),
              std::string::npos)
        << err_;
}

/* After the build, the documented command builds a sample tool outside
** the tree with the interface's pkg-config file, and a script of its
** folder runs it by "@NAME" without loading the interface first. */
TEST_F(Example, AToolBuiltWithPkgConfigRunsFromTheScriptsFolder) {
    const std::string build = "cd '" + dir_ + "' && cc -shared -fPIC -o libcensus.so '" NME_SOURCE_DIR
                              "/examples/tools/census.c' $(PKG_CONFIG_PATH='" NME_BINARY_DIR
                              "/lib/pkgconfig' pkg-config --cflags --libs sunto) >cc.out 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << slurp(dir_ + "/cc.out");
    ASSERT_EQ(run_text("model_dirs . " NME_SOURCE_DIR "/examples/models\n"
                       "open network campus\n"
                       "tool @census census\n"),
              0)
        << out_ << err_;
    expect_lines({"action: census at 0,0", "census: 14 objects: 9 sites, 5 links, 0 annotations"});
}

/* While `wait` waits, the run's lines come as its program writes them,
** each progress line with its share done; the run's last line stays in
** the progress display once it has ended. */
TEST_F(Example, WaitShowsTheRunsProgressAsItComes) {
    ASSERT_EQ(run("simulation.zor"), 0) << out_ << err_;
    const size_t first = out_.find("run baseline: simulated 60 of 600 seconds (10% done)\n");
    const size_t last = out_.find("run baseline: simulated 600 of 600 seconds (100% done)\n");
    const size_t done = out_.find("run baseline: done: ");
    const size_t ended = out_.find("Simulation sequence campus-baseline: 1 runs, 0 running, 1 ended");
    ASSERT_NE(first, std::string::npos) << out_;
    EXPECT_LT(first, last);
    EXPECT_LT(last, done);
    EXPECT_LT(done, ended) << out_;
}

/* A simulation run started by a host ends with it: the host killed while
** it waits for the run takes the run's program with it. */
TEST_F(Example, ARunEndsWithTheHostKilledWhileItWaits) {
    std::ofstream(dir_ + "/t.zor") << "load silta\n"
                                      "load jostu\n"
                                      "model_dirs . " NME_SOURCE_DIR "/examples/models\n"
                                      "open probe campus_probes\n"
                                      "file campus-baseline\n"
                                      "call pb_cover_save_as\n"
                                      "call pb_quit\n"
                                      "open project campus\n"
                                      "menubar Scenarios baseline\n"
                                      "call pj_command_simulation_configure_base\n"
                                      "field \"Configure Simulation\" DurationField 100000000\n"
                                      "popup \"Configure Simulation\" DurationUnits second(s)\n"
                                      "field \"Configure Simulation\" CollectCount 1\n"
                                      "button \"Configure Simulation\" Run\n"
                                      "wait\n";
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(126);
        setenv("KEL_ADMIN_DIR", dir_.c_str(), 1);
        if (!freopen((dir_ + "/out").c_str(), "w", stdout) || !freopen((dir_ + "/err").c_str(), "w", stderr))
            _exit(126);
        execl(NME_BINARY_DIR "/bin/zor", "zor", "run", "t.zor", static_cast<char *>(nullptr));
        _exit(127);
    }
    /* The run's program has said its first line: it runs, a child of the host. */
    pid_t run_pid = 0;
    for (int i = 0; i < 6000 && !run_pid; i++) {
        if (slurp(dir_ + "/out").find("run baseline: ") != std::string::npos)
            for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
                const std::string name = entry.path().filename();
                if (name.find_first_not_of("0123456789") != std::string::npos) continue;
                const std::string stat = slurp(entry.path().string() + "/stat");
                const size_t paren = stat.rfind(')');
                int ppid = 0;
                char state = 0;
                if (paren != std::string::npos &&
                    std::sscanf(stat.c_str() + paren + 1, " %c %d", &state, &ppid) == 2 && ppid == host)
                    run_pid = static_cast<pid_t>(std::stol(name));
            }
        if (!run_pid) usleep(10000);
    }
    kill(host, SIGKILL);
    int status = 0;
    waitpid(host, &status, 0);
    ASSERT_NE(run_pid, 0) << slurp(dir_ + "/out") << slurp(dir_ + "/err");
    /* Gone, or a zombie nobody has reaped yet: no longer running. */
    auto running = [run_pid] {
        const std::string stat = slurp("/proc/" + std::to_string(run_pid) + "/stat");
        const size_t paren = stat.rfind(')');
        return paren != std::string::npos && stat.compare(paren + 1, 3, " Z ") != 0;
    };
    for (int i = 0; i < 500 && running(); i++) usleep(10000);
    const bool orphaned = running();
    if (orphaned) kill(run_pid, SIGKILL);
    EXPECT_FALSE(orphaned) << "the run's program " << run_pid << " outlived its host";
}

} // namespace
