/*
** The topology import from a user's side: the starts and their refusals,
** the dialog over the platform's import library (loaded from the program
** directory, serving a topology source file of the test), its enabling
** rules, the checks of OK with their log lines, the alias and database
** merges, a whole run into the network model with its import log compared
** exactly on a fixed clock, and the automatic run.  The program answers
** the project editor's getters and the network editor's model, found by
** name.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dro.h"
#include "gaw.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nme_testkit_selfdesc.h"
#include "nt_import.h"
#include "nt_import_int.h"
#include "varlu.h"

namespace drv = hux::driver;

namespace {
// The open project and scenario that the two getters below answer. SetUp fills them and TearDown
// nulls them, so code under test sees a project only while a test runs. A start made before SetUp
// has set both would find null.
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;
// Calls of nt_model_clear_name_retain since SetUp. It tells a dialog that merely opened (0) from a
// run that began to replace the network (1).
int g_clears = 0;
} // namespace

// C linkage keeps the names unmangled. The program looks these functions up by plain name, so
// without it the lookup would miss them.
extern "C" PjT_Project *pj_tool_global_project_get(void) { return g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }
extern "C" {
// Points at the fixture's own model from the end of SetUp to the start of TearDown, and is null
// otherwise. The model belongs to the fixture, not to this pointer.
NtT_Model *NtI_Model_Ptr = nullptr;
/* As the network editor clears: the top subnet alone, the name kept, not
** saved. */
void nt_model_clear_name_retain(void) {
    // Counted before the null check, so a clear asked for without a model still shows in the
    // count.
    g_clears++;
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    char name[sizeof m->name];
    // The name has to be copied out before the model is freed and initialised again, and put back
    // after. Both copies take the whole array, so the length of the name does not matter.
    memcpy(name, m->name, sizeof name);
    nt_model_free(m);
    nt_model_init(m);
    nt_model_top_subnet_add(m);
    memcpy(m->name, name, sizeof name);
    // Set last, after the calls that rebuild the model. The tests use this flag with the site
    // count: 1 still means untouched, 0 means cleared or converted.
    m->saved = 0;
}
}

namespace {

/* Two node models and a link model. */
const char *const kSelfdesc = R"(
INSERT INTO model VALUES(1,'router',1,2,0.0);
INSERT INTO model VALUES(2,'host',1,1,0.0);
INSERT INTO model VALUES(3,'ethernet',2,0,0.0);
INSERT INTO charact VALUES(1,0,0,'machine type',0,'router');
INSERT INTO charact VALUES(2,0,0,'machine type',0,'workstation');
INSERT INTO charact VALUES(3,0,0,'data rate',2,'1 TO 100000000');
)";

/* The server "campus": a root, IP.Net below it, Seg 1 below that. */
const char *const kCampus = R"(topology source 1
platform varqx
submap root - Root subnet 0 0
submap ipnet root IP.Net network 10 10
submap seg1 ipnet "Seg 1" segment 20 20
device r1 ipnet fixed gw router 5 5
charact r1 sysObjectID cisco2500
port r1.e0 r1 point e0
device h1 seg1 fixed "host 1" workstation 2 3
charact h1 sysObjectID pc
port h1.e0 h1 point e0
link l2 ipnet duplex "gw-host 1" r1.e0 h1
charact l2 "data rate" 10000000
)";

// Turns what a device reports into the machine type that the self-description above is searched
// by. The router r1 goes from "cisco2500" to "router" and so to the model 'router'; h1 goes from
// "pc" to "workstation" and so to the model 'host'. The file is stored under the platform's name,
// and a run without it stops.
const char *const kDictionary = R"(characteristic dictionary 1
platform varqx
charact sysObjectID "machine type"
value "machine type" cisco2500 router
value "machine type" pc workstation
)";

// Joins the names of a saved submap path. The names themselves hold dots and spaces ("IP.Net",
// "Seg 1"), so neither could separate them. The test driver's tree paths use "/" instead; the two
// forms must not be mixed.
const char kSep[] = "\x01";

// Each test gets a fresh project "P" with scenario "s1", a network of the top subnet alone, the
// server "campus" and a fixed clock. A test then changes only what it is about, mostly before
// open(), because the dialog takes its settings from the scenario's import state when it opens.
class Topo : public tk::Model_Dirs_Test {
protected:
    Topo() : Model_Dirs_Test("nt_import_topo") {}

    // The order matters in places: the program directory is set before the library is loaded from
    // it, the preference is defined before it gets a value, and the project and scenario exist
    // before the import state is asked for.
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        drv::reset();
        tk::net_table_install();
        KelX_Sys_Dir_Set(NME_BINARY_DIR);
        library = Kel_Dl_Shobj_Load((std::string(NME_BINARY_DIR) + "/bin/libvarlu.so").c_str());
        ASSERT_NE(library, nullptr);
        // Each read moves the clock on by one second, so the expected log depends on how often the
        // import reads it. In the whole run below the start line shows second 00 and the end line
        // second 02. One more read between them would change that text.
        KelX_Clock_Set(915145200, 1); /* 23:00:00 Thu Dec 31 1998, a second a read */
        KelX_Host_Name_Set("local-host");
        Kel_Pref_Define(VLIMPORTC_SOURCE_DIR_PREF, KELC_PREF_TEXT, "", nullptr);
        // The library looks for servers in the folder that server() writes to, so the server
        // "campus" is the file campus.topo. A name without a file there, such as "nowhere", acts
        // as a server that does not answer.
        Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, models.c_str());
        // Off, so that a failed connection does not open the help dialog on top of the one being
        // tested. The test of that help turns it on itself.
        Kel_Pref_Bool_Set("ZorE_Import_Help_Flag", 0);
        // The platform of the first start is remembered for the whole process and outlasts
        // drv::reset(). Left over from an earlier test, it would make a start of the other
        // platform be refused.
        nt_import_current_state_set(0);
        g_clears = 0;
        server("campus", kCampus);
        put(GAWC_DICT_FILE_KIND, "varqx", kDictionary);
        selfdesc();
        g_project = pj_project_create("P");
        ASSERT_NE(g_project, nullptr);
        g_scenario = pj_scenario_create("s1");
        pj_project_scenario_append(g_project, g_scenario);
        // A network holding only its top subnet counts as empty: site_list->count is 1 here, and a
        // start does not ask about overwriting it. Checks such as "greater than 1" below build on
        // this count.
        ASSERT_EQ(nt_model_init(&net), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&net), 1);
        NtI_Model_Ptr = &net;
        state()->server_set("campus");
    }
    // Dialogs go first, while the model and the project are still there. The global model pointer
    // is nulled before the model is freed, so that nothing can reach freed memory through it, and
    // the library is released only after all of these.
    void TearDown() override {
        drv::reset();
        NtI_Model_Ptr = nullptr;
        nt_model_free(&net);
        /* the project editor detaches its project's script when it goes */
        Dro_Script_Detach(static_cast<DroT_Script *>(g_project->alias_script), 0, 0);
        pj_project_destroy(g_project);
        g_project = nullptr;
        g_scenario = nullptr;
        KelX_Clock_Release();
        KelX_Host_Name_Set(nullptr);
        if (library) Kel_Dl_Shobj_Unload(library);
        Model_Dirs_Test::TearDown();
    }

    // A thin handle on the scenario's import state. It owns nothing, and state() fetches the
    // pointer again on each call, so a handle kept from an earlier call is rewritten along with
    // it: there is only the one member state_.
    struct State {
        NtT_Import_State *is;
        void server_set(const char *s) { Nt_Import_State_Server_Set(is, s); }
    };
    State *state() {
        state_.is = pj_scenario_import_state_get(g_scenario);
        return &state_;
    }
    NtT_Import_State *is() { return pj_scenario_import_state_get(g_scenario); }

    // Writes the source file anew, so a second call with the same name replaces the server's
    // topology.
    void server(const std::string &name, const std::string &text) {
        std::ofstream(models + "/" + name + ".topo") << text;
    }
    void selfdesc() {
        ASSERT_TRUE(tk::selfdesc_write(path(JORC_SELFDESC_FILE_KIND, "selfdesc"), kSelfdesc));
    }

    /* The dialog of the platform, opened as the start opens it. */
    HuxT_Dbox *open(int platform = 0, int *result = nullptr) {
        // The dialog and the result are separate answers. A normal opening gives a dialog and 1; a
        // server that does not answer gives a dialog and -1; a library that cannot be bound gives
        // null and -1; an unreadable self-description gives null and 0. Testing the result alone
        // cannot tell whether a dialog is open.
        HuxT_Dbox *d = nullptr;
        int r = nt_import_dbox_open(&d, platform);
        if (result) *result = r;
        return d;
    }
    static HuxT_Control *ctl(HuxT_Dbox *d, const char *name) { return Hux_Dbox_Ctl_Get(d, name); }
    static bool enabled(HuxT_Dbox *d, const char *name) {
        return Hux_Ctl_Is_Enabled(ctl(d, name)) != 0;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto &m : drv::messages()) out.push_back(drv::message_text(m));
        return out;
    }
    // The log is named by project and scenario, joined by a hyphen. Runs append to it, so a test
    // with several cases removes the file before each one to see only that case's lines.
    std::string log_file() { return tk::file_text(path(83, "P-s1")); }
    /* What the library's last conversion was given. */
    const VlimportT_Convert_Args *convert_args() {
        // Asked through the fixture's own hold on the library, which works after the dialog has
        // closed. The answer points into the library's memory and is null when the entry is not
        // found, so it must not be used once the library is unloaded.
        auto get = reinterpret_cast<VlimportT_Convert_Args_Get_Proc>(
            Kel_Dl_Sym_Get(library, "VlimportX_Convert_Args_Get"));
        return get ? get() : nullptr;
    }
    /* OK of the dialog open on Seg 1. */
    int ok_on(HuxT_Dbox *d, const std::string &path = "Root/IP.Net/Seg 1") {
        // The click does more than choose the submap: it also sets the aggregation level by depth.
        // Seg 1 lies two levels down, which picks "Segment Level" and leaves the layer-two fields
        // enabled; "Root/IP.Net" would pick "Subnet Level" and disable them. nt_import_core is
        // called directly because pressing the button would not give its return value.
        EXPECT_TRUE(drv::click_tree_node(d, "tree", path));
        return nt_import_core(ctl(d, "OK"), nullptr, 0);
    }

    NtT_Model net{};
    State state_{};
    void *library = nullptr; /* held, so that what it recorded stays */
};

/* ------------------------------------------------------------------------
** Starting
*/
TEST_F(Topo, TheTopSubnetAloneIsOverwrittenWithoutAQuestionTwoSitesAsk) {
    nt_import();
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_NE(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    EXPECT_EQ(g_clears, 0) << "the run clears, not the dialog's opening";
    drv::reset();
    // With the top subnet this makes two sites, the smallest network that brings up the overwrite
    // question.
    ASSERT_NE(tk::add_site(&net, 0, "n1", 0), nullptr);
    ASSERT_EQ(net.site_list->count, 2);
    // The answer is registered before the start that asks. settle() then lets the question run its
    // course, so what the answer led to is checked only after it.
    drv::answer_confirm(false);
    nt_import();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "Overwrite current network model?");
    EXPECT_EQ(drv::dialog("Import Kesto Varlume QXV"), nullptr) << "no: nothing opens";
    drv::answer_confirm(true);
    nt_import();
    drv::settle();
    EXPECT_NE(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    EXPECT_EQ(g_clears, 0);
}

/* Yes to the overwrite, then Cancel (or an OK the checks refuse): the
** network keeps every site and link and its saved flag; an OK that runs
** replaces it. */
TEST_F(Topo, TheNetworkIsClearedOnlyWhenTheRunStarts) {
    NtT_Site *a = tk::add_site(&net, NtC_Site_Fixed_Node, "a", 0);
    NtT_Site *b = tk::add_site(&net, NtC_Site_Fixed_Node, "b", 0);
    ASSERT_TRUE(a && b);
    ASSERT_NE(tk::add_link(&net, NtC_Link_Duplex, "a-b", a, b), nullptr);
    net.saved = 1;
    // True while nothing of the network was touched: three sites (the top subnet, a and b), the
    // one link, and the saved flag still 1. The flag is part of it because clearing sets it to 0,
    // even if the same sites were put back.
    auto whole = [this] {
        return net.site_list->count == 3 && net.link_list->count == 1 && net.saved == 1 &&
               nt_objbase_site_by_name(&net, 0, "a") && nt_objbase_site_by_name(&net, 0, "b");
    };
    for (int platform : {0, 1}) {
        // Without this the second pass would be refused, because the first pass has already
        // started the other platform.
        nt_import_current_state_set(0);
        drv::reset();
        drv::answer_confirm(true);
        if (platform == 0) nt_import();
        else nt_pelso_import();
        drv::settle();
        HuxT_Dbox *d = drv::dialog(platform == 0 ? "Import Kesto Varlume QXV" : "Import Pelso Netview");
        ASSERT_NE(d, nullptr) << platform;
        ASSERT_TRUE(drv::press_button(d, "Cancel"));
        EXPECT_TRUE(whole()) << platform;
        EXPECT_EQ(g_clears, 0) << platform;
    }
    /* A refused OK (no submap chosen) keeps it too, and the dialog open. */
    nt_import_current_state_set(0);
    drv::reset();
    drv::answer_confirm(true);
    nt_import();
    drv::settle();
    HuxT_Dbox *d = drv::dialog("Import Kesto Varlume QXV");
    ASSERT_NE(d, nullptr);
    // Refused before the run starts, so the same dialog can be used again just below with a submap
    // chosen.
    EXPECT_EQ(nt_import_core(ctl(d, "OK"), nullptr, 0), -1);
    EXPECT_TRUE(whole());
    /* OK on a submap: the old sites are gone, the submap's devices in. */
    EXPECT_EQ(ok_on(d), 1);
    // Exactly one: two cancelled dialogs and one refused OK went before and added nothing.
    EXPECT_EQ(g_clears, 1);
    EXPECT_EQ(nt_objbase_site_by_name(&net, 0, "a"), nullptr);
    // The link l2 of the source belongs to IP.Net, so a run on Seg 1 alone brings in h1 but no
    // link.
    EXPECT_EQ(net.link_list->count, 0) << "Seg 1 holds no link";
    EXPECT_GT(net.site_list->count, 1);
    EXPECT_EQ(net.saved, 0);
}

TEST_F(Topo, OnePlatformARun) {
    nt_import();
    // Clears the dialogs and the recorded prints, not the remembered platform. That is why the
    // next start is refused and its message is the only one recorded.
    drv::reset();
    nt_pelso_import();
    ASSERT_EQ(drv::error_prints().size(), 1u);
    EXPECT_EQ(drv::error_prints()[0].severity, 2);
    EXPECT_EQ(drv::error_prints()[0].program, "Pelso NetView Import");
    EXPECT_EQ(drv::error_prints()[0].text,
              "Unable to perform NetView import after starting Varlume import | Please restart "
              "this application to perform NetView import");
    EXPECT_EQ(drv::dialog("Import Pelso Netview"), nullptr);
    nt_import(); /* the same platform again is fine */
    EXPECT_NE(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    nt_import_current_state_set(0);
    drv::reset();
    nt_pelso_import();
    EXPECT_NE(drv::dialog("Import Pelso Netview"), nullptr);
    // The remembered platform is left alone here on purpose of the check: NetView has now started,
    // so the refusal is tried in the other direction.
    drv::reset();
    nt_import();
    ASSERT_EQ(drv::error_prints().size(), 1u);
    EXPECT_EQ(drv::error_prints()[0].program, "Kesto Varlume Import");
    EXPECT_EQ(drv::error_prints()[0].text,
              "Unable to perform Varlume import after starting NetView import | Please restart "
              "this application to perform Varlume import");
}

/* ------------------------------------------------------------------------
** The dialog
*/
TEST_F(Topo, TheDialogShowsTheServersSubmapsAndTheSavedSettings) {
    // Saved settings have to be in place before open(), which copies them into the controls. Only
    // the hub limit is saved as on; the switch limit is left out so that its field can be seen to
    // follow its own box although the repair is on.
    Nt_Import_State_Subnet_Set(is(), (std::string("Root") + kSep + "IP.Net").c_str());
    Nt_Import_State_Aggregation_Set(is(), 1);
    Nt_Import_State_Repair_Flag_Set(is(), 1);
    Nt_Import_State_Max_Per_Hub_Flag_Set(is(), 1);
    Nt_Import_State_Max_Per_Hub_Set(is(), 8);
    int result = 0;
    HuxT_Dbox *d = open(0, &result);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Import Kesto Varlume QXV");
    // One line a submap, indented by depth. The devices and the link of the source do not appear,
    // since only submaps can be chosen.
    EXPECT_EQ(drv::tree_text(d, "tree"), "Root [subnet] -\n  IP.Net [subnet] -\n    Seg 1 [subnet] -\n");
    HuxT_Tree_Node *sel = Hux_Ctl_Tree_Selected_Node_Get(ctl(d, "tree"));
    ASSERT_NE(sel, nullptr);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(sel), "IP.Net");
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "p_llm")), 1);
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(ctl(d, "e_l2_nodes"))), "8");
    EXPECT_TRUE(enabled(d, "e_l2_nodes"));
    EXPECT_FALSE(enabled(d, "e_l2_segs")) << "its box is off";
    EXPECT_TRUE(enabled(d, "e_server_edit"));
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(ctl(d, "e_server_edit"))), "campus");
    /* The advanced section is out of view until asked for. */
    HuxT_Bbox r{};
    Hux_Ctl_Bounds_Get(ctl(d, "c_l2_fix"), &r);
    // The section is put out of view by moving its controls 5000 pixels to the right, not by
    // removing them, and OK moves up by 165 to close the gap: from 520 to 355. Ticking the box
    // moves both back. Code that places a control of this section must allow for the shift.
    EXPECT_EQ(r.x1, 20 + 5000);
    Hux_Ctl_Bounds_Get(ctl(d, "OK"), &r);
    EXPECT_EQ(r.y1, 520 - 165);
    ASSERT_TRUE(drv::set_check(d, "c_advanced", true));
    Hux_Ctl_Bounds_Get(ctl(d, "c_l2_fix"), &r);
    EXPECT_EQ(r.x1, 20);
    Hux_Ctl_Bounds_Get(ctl(d, "OK"), &r);
    EXPECT_EQ(r.y1, 520);
    EXPECT_EQ(drv::dialog("Connecting to Varlume Server"), nullptr) << "the notice went";
}

// The host name set in SetUp takes the place of the saved server "campus", and the server cannot
// be edited or reconnected. The source is the same topology with the first "varqx", on its
// platform line, replaced by "pelso".
TEST_F(Topo, TheSecondPlatformUsesTheLocalHost) {
    server("local-host", std::string(kCampus).replace(std::string(kCampus).find("varqx"), 5, "pelso"));
    HuxT_Dbox *d = open(1);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Import Pelso Netview");
    EXPECT_FALSE(enabled(d, "e_server_edit"));
    EXPECT_FALSE(enabled(d, "Connect"));
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(ctl(d, "e_server_edit"))), "local-host");
    EXPECT_NE(ctl(d, "NetView Server"), nullptr);
    EXPECT_EQ(Hux_Ctl_Label_Get(ctl(d, "c_varlu_icons")), std::string("Use NetView Icons"));
    EXPECT_EQ(drv::tree_text(d, "tree"), "Root [subnet] -\n  IP.Net [subnet] -\n    Seg 1 [subnet] -\n");
}

TEST_F(Topo, AnUnreachableServerGivesTheOneSubmapNone) {
    state()->server_set("nowhere");
    int result = 0;
    HuxT_Dbox *d = open(0, &result);
    ASSERT_NE(d, nullptr);
    // The failure is in the result only. The dialog still opens, with the single entry NONE, so
    // that the user can type another server and press Connect.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(drv::tree_text(d, "tree"), "NONE [subnet] -\n");
    EXPECT_EQ(drv::dialog("Connecting to Trellan"), nullptr) << "the help is not wanted";
    drv::reset();
    Kel_Pref_Bool_Set("ZorE_Import_Help_Flag", 1);
    d = open(0, &result);
    EXPECT_EQ(result, -1);
    HuxT_Dbox *help = drv::dialog("Connecting to Trellan");
    ASSERT_NE(help, nullptr);
    /* Connect to a server that answers. */
    ASSERT_TRUE(drv::press_button(help, "Close"));
    // Connecting reads the server field as it is now and fills the tree again, so the entry NONE
    // gives way to the real submaps.
    ASSERT_TRUE(drv::set_field(d, "e_server_edit", "campus"));
    ASSERT_TRUE(drv::press_button(d, "Connect"));
    EXPECT_EQ(drv::tree_text(d, "tree"), "Root [subnet] -\n  IP.Net [subnet] -\n    Seg 1 [subnet] -\n");
    EXPECT_EQ(drv::dialog("Connecting to Trellan"), nullptr);
    /* "Don't show this dialog again" clears the preference. */
    ASSERT_TRUE(drv::set_field(d, "e_server_edit", "nowhere"));
    ASSERT_TRUE(drv::press_button(d, "Connect"));
    help = drv::dialog("Connecting to Trellan");
    ASSERT_NE(help, nullptr);
    // The box has the opposite sense of the preference: ticking "don't show" stores 0. It takes
    // effect at the tick, with no need to close the help first.
    ASSERT_TRUE(drv::set_check(help, "ShowDialog", true));
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Import_Help_Flag"), 0);
}

TEST_F(Topo, TheAggregationGovernsTheLayerTwoGroup) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    // A limit's field needs three things: an aggregation that allows the group, the repair box,
    // and the limit's own box. Here the node box is ticked and the segment box is not, so only
    // e_l2_nodes opens.
    ASSERT_TRUE(drv::set_check(d, "c_l2_fix", true));
    ASSERT_TRUE(drv::set_check(d, "c_l2_nodes", true));
    EXPECT_TRUE(enabled(d, "e_l2_nodes"));
    EXPECT_FALSE(enabled(d, "e_l2_segs"));
    ASSERT_TRUE(drv::choose_popup(d, "p_llm", "Subnet Level"));
    for (const char *c : {"c_l2_fix", "c_l2_nodes", "e_l2_nodes", "c_l2_segs", "e_l2_segs"})
        EXPECT_FALSE(enabled(d, c)) << c;
    // Disabling the group did not untick anything. On the way back each field is worked out again
    // from its box, which is why e_l2_nodes returns enabled and e_l2_segs does not.
    ASSERT_TRUE(drv::choose_popup(d, "p_llm", "None"));
    EXPECT_TRUE(enabled(d, "c_l2_fix"));
    EXPECT_TRUE(enabled(d, "c_l2_nodes"));
    EXPECT_TRUE(enabled(d, "e_l2_nodes")) << "as its box says";
    EXPECT_TRUE(enabled(d, "c_l2_segs"));
    EXPECT_FALSE(enabled(d, "e_l2_segs"));
    /* A click picks the level by the submap's depth. */
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "Root/IP.Net/Seg 1"));
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "p_llm")), 1) << "two levels down: Segment Level";
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "Root/IP.Net"));
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "p_llm")), 2);
    EXPECT_FALSE(enabled(d, "c_l2_fix"));
    // A click on the root leaves the popup alone. It still shows 2 from the click on IP.Net before
    // it, so the order of these three clicks matters.
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "Root"));
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "p_llm")), 2) << "the root sets nothing";
}

// The saved path is matched name by name from the root and must match to its end. The cases are an
// unknown last name, the root alone, a wrong first name, an empty path, and a path that goes one
// name deeper than the tree. No partial match is chosen in its place.
TEST_F(Topo, ASavedPathTheTreeLacksSelectsNothing) {
    for (const std::string &saved :
         {std::string("Root") + kSep + "Gone", std::string("Root"), std::string("Other") + kSep + "IP.Net",
          std::string(""), std::string("Root") + kSep + "IP.Net" + kSep + "Seg 1" + kSep + "x"}) {
        Nt_Import_State_Subnet_Set(is(), saved.c_str());
        HuxT_Dbox *d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(ctl(d, "tree")), nullptr) << saved;
        Hux_Dbox_Destroy(d);
    }
}

TEST_F(Topo, TheSubmapPathIsBoundedToItsBuffer) {
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "Root/IP.Net/Seg 1"));
    const std::string whole = std::string("Root") + kSep + "IP.Net" + kSep + "Seg 1";
    char path[64];
    // Filled with x so that a missing terminator would show up as extra characters in the
    // comparison.
    memset(path, 'x', sizeof path);
    nt_import_submap_name_construct(ctl(d, "tree"), path, sizeof path);
    EXPECT_EQ(path, whole);
    /* One byte short of the whole: the whole texts that fit, with the end. */
    char small[17];
    // The whole path is 4 + 1 + 6 + 1 + 5 = 17 characters and needs 18 bytes with its end, one
    // more than there is here. The last name is then dropped entirely, leaving the 11 characters
    // of "Root" and "IP.Net". Cutting inside a name would leave a path to a submap that does not
    // exist.
    memset(small, 'x', sizeof small);
    ASSERT_EQ(whole.size() + 1, sizeof small + 1);
    nt_import_submap_name_construct(ctl(d, "tree"), small, sizeof small);
    EXPECT_EQ(small, std::string("Root") + kSep + "IP.Net");
    char exact[18];
    nt_import_submap_name_construct(ctl(d, "tree"), exact, sizeof exact);
    EXPECT_EQ(exact, whole);
}

TEST_F(Topo, ALibraryLackingAnEntryIsNotBound) {
    KelX_Sys_Dir_Set(NME_PARTIAL_SYS_DIR);
    int result = 0;
    // One missing entry is enough to refuse the whole library, though the other four were found.
    // The dialog was being prepared by then, so it has to be taken down again along with the
    // connecting notice.
    EXPECT_EQ(open(0, &result), nullptr);
    EXPECT_EQ(result, -1);
    std::vector<std::string> printed;
    for (const auto &e : drv::error_prints())
        printed.push_back(std::to_string(e.severity) + " " + e.program + ": " + e.text);
    // The order is part of the check: first the entry that is missing, then the binding that
    // failed because of it, then what this means to the user. The leading number is the severity.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "4 Topology Import: Unable to load import tree destroy procedure",
                           "2 Topology Import: Unable to load all import functions",
                           "2 Import Topology: Unable to load required topology import "
                           "libraries | Unable to bring up import dialog box | ",
                       }));
    EXPECT_TRUE(drv::dialogs().empty()) << "neither the dialog nor its notice stays";
    /* No library at all. */
    drv::reset();
    KelX_Sys_Dir_Set("/nonexistent");
    EXPECT_EQ(open(0, &result), nullptr);
    EXPECT_EQ(result, -1);
    const std::vector<std::string> e = drv::errors();
    EXPECT_NE(std::find(e.begin(), e.end(), "Unable to dynamically load import library"), e.end());
    KelX_Sys_Dir_Set(NME_BINARY_DIR);
}

/* The dialog goes before the conversion: the library it bound must stay
** loaded until the conversion returned (nothing else holds it here). */
TEST_F(Topo, TheLibraryOutlivesItsDialogUntilTheConversionReturned) {
    // Gives up the fixture's hold, leaving the dialog's as the only one. The pointer is nulled so
    // that TearDown does not unload it a second time. What the library recorded cannot be asked
    // for in this test, so the network itself is the evidence that the conversion ran.
    Kel_Dl_Shobj_Unload(library);
    library = nullptr;
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ok_on(d), 1);
    EXPECT_EQ(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    EXPECT_GT(net.site_list->count, 1) << "the conversion ran and its model was converted";
}

/* ------------------------------------------------------------------------
** The choosers and the help
*/
TEST_F(Topo, TheAliasChooserOffersEveryScriptTheProjectsFirstAndSortsNewestFirst) {
    put(DROC_SCRIPT_FILE_KIND, "older", "#alias_script\t1\n#subnet\tnode\taliases\n");
    put(DROC_SCRIPT_FILE_KIND, "newer", "#alias_script\t1\n#subnet\tnode\taliases\n");
    const std::string older = path(DROC_SCRIPT_FILE_KIND, "older");
    const std::string newer = path(DROC_SCRIPT_FILE_KIND, "newer");
    // Fixed times, 1000 and 2000 seconds, because two files written one after the other may get
    // the same time and then have no certain order. The first element is the access time and the
    // second the modification time.
    struct timespec times[2] = {{1000, 0}, {1000, 0}};
    utimensat(AT_FDCWD, older.c_str(), times, 0);
    times[0].tv_sec = times[1].tv_sec = 2000;
    utimensat(AT_FDCWD, newer.c_str(), times, 0);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    NtT_Import_Local_State *st = nt_import_local_state(d);
    // The list starts with the project's name although no script file of that name exists yet.
    ASSERT_EQ(tk::lines(st->alias_list), (std::vector<std::string>{"P"}));
    /* The project's own name is chosen already: offered are the files. */
    ASSERT_TRUE(drv::press_button(d, "Aliases"));
    HuxT_Dbox *pick = drv::dialog("Pick List");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(drv::pick_list(pick), (std::vector<std::string>{"P"}));
    // Given oldest first on purpose: the accepted list comes back as newer, older, so the order is
    // by file time and not by the order of picking.
    ASSERT_TRUE(drv::pick_set(pick, {"older", "newer"}));
    ASSERT_TRUE(drv::pick_accept(pick));
    EXPECT_EQ(tk::lines(st->alias_list), (std::vector<std::string>{"newer", "older"}));
    /* Cancel leaves the list. */
    ASSERT_TRUE(drv::press_button(d, "Aliases"));
    pick = drv::dialog("Pick List");
    ASSERT_TRUE(drv::pick_set(pick, {"older"}));
    ASSERT_TRUE(drv::pick_cancel(pick));
    EXPECT_EQ(tk::lines(st->alias_list), (std::vector<std::string>{"newer", "older"}));
    /* The orderings never answer 0. */
    EXPECT_EQ(nt_import_alias_sets_order("newer", "older"), 1);
    EXPECT_EQ(nt_import_alias_sets_order("older", "newer"), -1);
    // A file compared with itself answers -1, not 0. Callers can use these orderings to sort, but
    // must not use them to find out whether two names are the same.
    EXPECT_EQ(nt_import_alias_sets_order("older", "older"), -1);
    /* "Use all known alias files" disables the chooser. */
    ASSERT_TRUE(drv::set_check(d, "c_advanced", true));
    ASSERT_TRUE(drv::set_check(d, "c_all_aliases", true));
    EXPECT_FALSE(enabled(d, "Aliases"));
    EXPECT_EQ(st->use_all_aliases, 1);
    ASSERT_TRUE(drv::set_check(d, "c_all_qadbs", true));
    EXPECT_FALSE(enabled(d, "QADBs"));
    ASSERT_TRUE(drv::set_check(d, "c_all_qadbs", false));
    EXPECT_TRUE(enabled(d, "QADBs"));
}

TEST_F(Topo, TheHelpLeadsToTheFaqAndTheDocumentation) {
    nt_import_help_open();
    HuxT_Dbox *help = drv::dialog("Connecting to Trellan");
    ASSERT_NE(help, nullptr);
    const auto *lines = static_cast<const KelT_Textlist *>(Hux_Ctl_Data_Get(ctl(help, "Import Info")));
    ASSERT_EQ(Kel_Textlist_Count(lines), 14);
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 0), "The import process cannot connect to the Trellan");
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 13),
                 "'importing' to find important troubleshooting information.");
    HuxT_Bbox close{}, faq{}, doc{};
    Hux_Ctl_Bounds_Get(ctl(help, "Close"), &close);
    Hux_Ctl_Bounds_Get(ctl(help, "View FAQ"), &faq);
    Hux_Ctl_Bounds_Get(ctl(help, "View Documentation"), &doc);
    // The buttons are laid out from the right edge: Close ends 10 pixels inside the width of 535,
    // at 525, and each further button ends 10 pixels left of the one before. A wider label
    // therefore pushes its neighbours to the left.
    EXPECT_EQ(close.x2, 535 - 10);
    EXPECT_EQ(faq.x2, close.x1 - 10);
    EXPECT_EQ(doc.x2 - doc.x1, 120);
    ASSERT_TRUE(drv::press_button(help, "View FAQ"));
    ASSERT_TRUE(drv::press_button(help, "View Documentation"));
    const std::vector<std::string> log = drv::log();
    // Only the start of the entry is compared, so the test does not depend on which page is
    // opened.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string &l) { return l.rfind("browser: ", 0) == 0; }),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "help card: import_topology"), log.end());
    ASSERT_TRUE(drv::press_button(help, "Close"));
    EXPECT_EQ(drv::dialog("Connecting to Trellan"), nullptr);
}

TEST_F(Topo, AnOutdatedSelfDescriptionIsBuiltBeforeTheDialog) {
    std::remove(path(JORC_SELFDESC_FILE_KIND, "selfdesc").c_str());
    // With the flag at 0 the opening builds the database again and sets the flag. It has to be
    // lowered once more for the second half, or the bad file would not be looked at on opening.
    Selfdesc_Database_Up_To_Date_Set(0);
    HuxT_Dbox *d = open();
    EXPECT_NE(d, nullptr);
    EXPECT_TRUE(exists(JORC_SELFDESC_FILE_KIND, "selfdesc")) << "made from the model folders";
    EXPECT_NE(Selfdesc_Database_Is_Up_To_Date(), 0);
    /* One that does not read stops the opening. */
    drv::reset();
    tk::file_put(path(JORC_SELFDESC_FILE_KIND, "selfdesc"), "not a database");
    Selfdesc_Database_Up_To_Date_Set(0);
    // Starts as 1 so that the 0 checked below is known to come from the opening. 0 is also
    // distinct from the -1 of a server that does not answer.
    int result = 1;
    EXPECT_EQ(open(0, &result), nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages().back(), "The self-description database cannot be read. | The path may be "
                                 "set incorrectly. | Import cannot continue.");
    // The flag belongs to the process, not to this fixture. Left at 0 it would make the next
    // test's opening check the database again.
    Selfdesc_Database_Up_To_Date_Set(1);
}

/* ------------------------------------------------------------------------
** OK's checks
*/
TEST_F(Topo, HubAndSwitchLimitsAreCheckedOnlyWithTheRepair) {
    // Each case breaks one limit and leaves the other valid. The user gets the same message for a
    // number that is too small and for text that is no number, while the log tells them apart: "1"
    // is "not greater than one", "2x" "could not be recognized". A number followed by other
    // characters is not read as its leading digits.
    struct Case {
        const char *hub, *sw;
        const char *message, *log;
    } cases[] = {
        {"1", "4", "Maximum ports per hub must be greater than one.",
         "Aborting import because the \"maximum ports per hub\" parameter is not greater than one."},
        {"2x", "4", "Maximum ports per hub must be greater than one.",
         "Aborting import because the \"maximum ports per hub\" parameter could not be "
         "recognized as an integer greater than one."},
        {"2", "3", "Maximum ports per switch must be greater than three.",
         "Aborting import because the \"maximum ports per switch\" parameter is not greater than "
         "three."},
        {"2", "", "Maximum ports per switch must be greater than three.",
         "Aborting import because the \"maximum ports per switch\" parameter could not be "
         "recognized as an integer greater than three."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.hub) + " " + c.sw);
        drv::reset();
        std::remove(path(83, "P-s1").c_str());
        HuxT_Dbox *d = open();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::set_check(d, "c_l2_fix", true));
        ASSERT_TRUE(drv::set_check(d, "c_l2_nodes", true));
        ASSERT_TRUE(drv::set_check(d, "c_l2_segs", true));
        ASSERT_TRUE(drv::set_field(d, "e_l2_nodes", c.hub));
        ASSERT_TRUE(drv::set_field(d, "e_l2_segs", c.sw));
        EXPECT_EQ(ok_on(d), -1);
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_NE(log_file().find(std::string(c.log) + "\n"), std::string::npos) << log_file();
        EXPECT_NE(drv::dialog("Import Kesto Varlume QXV"), nullptr) << "open for another try";
        // A refused OK leaves the dialog open, so it is closed here before the next pass opens its
        // own.
        Hux_Dbox_Destroy(d);
    }
    /* 2 and 4 pass, and go to the library. */
    drv::reset();
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::set_check(d, "c_l2_fix", true));
    ASSERT_TRUE(drv::set_check(d, "c_l2_nodes", true));
    ASSERT_TRUE(drv::set_check(d, "c_l2_segs", true));
    ASSERT_TRUE(drv::set_field(d, "e_l2_nodes", "2"));
    ASSERT_TRUE(drv::set_field(d, "e_l2_segs", "4"));
    EXPECT_EQ(ok_on(d), 1);
    const VlimportT_Convert_Args *a = convert_args();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->repair_flag, 1);
    // 2 and 4 are the smallest limits accepted, as 1 and 3 were refused above.
    EXPECT_EQ(a->max_per_hub, 2);
    EXPECT_EQ(a->max_per_switch, 4);
    /* The repair off: neither field is read, both limits go as 0, the
    ** flags keep what was saved. */
    drv::reset();
    d = open();
    ASSERT_TRUE(drv::set_check(d, "c_l2_fix", true));
    ASSERT_TRUE(drv::set_check(d, "c_l2_nodes", true));
    // The limit of 1 would be refused with the repair on. Turning the repair off afterwards lets
    // the run through, which shows that the field is not even read then.
    ASSERT_TRUE(drv::set_field(d, "e_l2_nodes", "1"));
    ASSERT_TRUE(drv::set_check(d, "c_l2_fix", false));
    EXPECT_EQ(ok_on(d), 1);
    a = convert_args();
    EXPECT_EQ(a->repair_flag, 0);
    EXPECT_EQ(a->max_per_hub, 0);
    EXPECT_EQ(a->max_per_switch, 0);
    EXPECT_EQ(Nt_Import_State_Max_Per_Hub_Flag_Get(is()), 1);
    // The run overwrites the saved limit of 2 with 0 while its flag stays 1, so turning the repair
    // on later means entering the limit again.
    EXPECT_EQ(Nt_Import_State_Max_Per_Hub_Get(is()), 0);
}

TEST_F(Topo, NoSubmapSelectedStopsTheRun) {
    HuxT_Dbox *d = open();
    EXPECT_EQ(nt_import_core(ctl(d, "OK"), nullptr, 0), -1);
    EXPECT_EQ(messages().back(), "A submap must be selected.");
    EXPECT_NE(log_file().find("Aborting import because no submap was selected.\n"),
              std::string::npos);
    EXPECT_NE(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    /* Both or neither of control and scenario: refused. */
    KelX_Errors_Clear();
    // The caller gives either a control of the open dialog or a scenario for an automatic run.
    // With both or with neither there is no telling where to take the settings from, so the call
    // ends with -1 before anything is run.
    EXPECT_EQ(nt_import_core(ctl(d, "OK"), g_scenario, 0), -1);
    EXPECT_EQ(nt_import_core(nullptr, nullptr, 0), -1);
    ASSERT_EQ(drv::error_prints().size(), 2u);
    EXPECT_EQ(drv::error_prints()[0].text,
              "Internal error: | Caller must specify either the current scenario | xor a "
              "control in the import dialog box.");
}

/* ------------------------------------------------------------------------
** A whole run
*/
TEST_F(Topo, ARunConvertsTheSubmapLogsItAndSavesTheSettings) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::set_check(d, "c_varlu_icons", true));
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "Root/IP.Net"));
    EXPECT_EQ(drv::press_button(d, "OK"), true);
    EXPECT_EQ(drv::dialog("Import Kesto Varlume QXV"), nullptr);
    /* The library was given the paths and the settings. */
    const VlimportT_Convert_Args *a = convert_args();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->server, "campus");
    EXPECT_STREQ(a->parent_path, "");
    // The library is given the submap's identifier from the source file as well as the name shown
    // in the tree. Names are for reading; the identifier is what the source's own lines refer to.
    EXPECT_STREQ(a->submap_id, "ipnet");
    EXPECT_STREQ(a->submap_name, "IP.Net");
    EXPECT_EQ(a->icons_flag, 1);
    EXPECT_EQ(a->agg_level, 2) << "a click one level down chose Subnet Level";
    EXPECT_EQ(a->arg5 + a->arg6 + a->arg8 + a->arg10, 4);
    EXPECT_STREQ(a->arg7, "");
    /* The network holds the submap's devices. */
    EXPECT_GT(net.site_list->count, 1);
    EXPECT_EQ(net.saved, 0);
    /* The settings are the scenario's. */
    EXPECT_STREQ(Nt_Import_State_Server_Get(is()), "campus");
    EXPECT_EQ(std::string(Nt_Import_State_Subnet_Get(is())), std::string("Root") + kSep + "IP.Net");
    EXPECT_EQ(Nt_Import_State_Aggregation_Get(is()), 2);
    EXPECT_EQ(Nt_Import_State_Icons_Flag_Get(is()), 1);
    /* The log, line by line, on the fixed clock (a second a read of it).
    ** Seg 1 became one node of IP.Net ("Subnet Level"). */
    auto row = [](const char *label, int n) {
        char text[64];
        // Pads the label to 30 characters and adds the count. The labels in use are shorter than
        // 30, so the colons line up, and the 64 bytes leave room for any int.
        snprintf(text, sizeof text, "%-30s : %d\n", label, n);
        return std::string(text);
    };
    // The counts add up by family: 4 objects are 1 link and 3 vertices, and the 3 vertices are 1
    // port and 2 sites. The sites are the router gw and Seg 1, which took in its host. The times
    // are seconds 00 and 02 of the clock, and the length is taken from dates read separately from
    // the two texts.
    EXPECT_EQ(log_file(), "\nTopology import started 23:00:00 Thu Dec 31 1998.\n"
                          "Import source: Trellan\n"
                          "QXV server: campus\nQXV submap: IP.Net\n"
                          "Number of imported objects by type:\n" +
                              row("  Network objects", 4) + row("    Links", 1) +
                              row("      Duplex links", 1) + row("    Vertices", 3) +
                              row("      Ports", 1) + row("        Point-to-point ports", 1) +
                              row("      Sites", 2) + row("        Nodes", 2) +
                              row("          Fixed location nodes", 2) +
                              "1 unmatched objects\n"
                              "2 questions requiring responses in the Q/A database\n"
                              "\nTopology import ended 23:00:02 Thu Dec 31 1998.\n"
                              "This topology import took 2 seconds.\n");
    EXPECT_EQ(row("  Network objects", 4), "  Network objects              : 4\n")
        << "the label padded to 30";
    /* The messages of the conversion, and the dialog that ends it. */
    const std::vector<std::string> m = messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], "Converting submap...");
    EXPECT_EQ(m[1], "Intermediate form complete.");
    HuxT_Dbox *done = drv::dialog("Import Complete");
    ASSERT_NE(done, nullptr);
    // The same two numbers as in the log, 1 and 2. Both being above 0 or only one of them is
    // enough for this dialog to open.
    EXPECT_EQ(Hux_Ctl_Label_Get(ctl(done, "unmatched_objects")), std::string("Unmatched objects:  1"));
    EXPECT_EQ(Hux_Ctl_Label_Get(ctl(done, "number_of_questions")),
              std::string("Number of Questions:  2"));
    ASSERT_TRUE(drv::press_button(done, "No"));
    EXPECT_EQ(drv::dialog("Import Complete"), nullptr);
    /* The project's database holds the questions, and each node's and
    ** link's model: the router's and the link's chosen, Seg 1's asked. */
    Jor_Response_Tree db("P");
    ASSERT_NE(db.get_root(), nullptr);
    /* The element of that name anywhere below the root. */
    std::function<Jor_Response_Tree_Node *(Jor_Response_Tree_Node *, const char *)> find =
        [&find](Jor_Response_Tree_Node *at, const char *name) -> Jor_Response_Tree_Node * {
        // Looks depth first, comparing a child before going below it, and gives null when the name
        // is nowhere. The lambda is held in a std::function so that it can call itself by name; it
        // captures that variable by reference and must not outlive it.
        for (int i = 0; i < at->num_children(); i++) {
            Jor_Response_Tree_Node *c = at->get_child(i);
            if (std::strcmp(c->get_name(), name) == 0) return c;
            if (Jor_Response_Tree_Node *below = find(c, name)) return below;
        }
        return nullptr;
    };
    struct Model_Case {
        const char *element, *charact, *value;
        JorT_Bool required;
    } const cases[] = {{"gw", "node model", "router", JorC_No},
                       {"gw-host 1", "link model", "ethernet", JorC_No},
                       {"Seg 1", "node model", "", JorC_Yes}};
    // An answered element has a value and is not required. An open question is the reverse, an
    // empty value that is required. Seg 1 is left to the user this way, while gw and its link got
    // their models from the self-description.
    for (const Model_Case &c : cases) {
        Jor_Response_Tree_Node *el = find(db.get_root(), c.element);
        ASSERT_NE(el, nullptr) << c.element;
        const Jor_Response_Tree_Pair *p = el->get_entry()->get_pair(c.charact);
        ASSERT_NE(p, nullptr) << c.element;
        EXPECT_STREQ(p->get_value(), c.value) << c.element;
        EXPECT_EQ(p->get_required(), c.required) << c.element;
    }
}

/* The object count log: the total first, always, then the kinds that
** occur, each under its family. */
TEST_F(Topo, TheObjectCountLogStartsWithTheTotal) {
    auto row = [](const char *label, int n) {
        char text[64];
        snprintf(text, sizeof text, "%-30s : %d\n", label, n);
        return std::string(text);
    };
    const std::string head = "Number of imported objects by type:\n";
    // The log order is fixed by family and not by the order of adding: the bus link is added
    // first, yet the tap line comes first. Families with nothing in them get no line, so two links
    // give no "Vertices". Only the total is written at 0.
    struct Case {
        const char *name;
        bool model;
        std::vector<int> kinds; /* one entity of each, in the top */
        std::string log;
    } const cases[] = {
        {"no model", false, {}, "Unable to create imported network model.\n"},
        {"an empty model", true, {}, head + row("  Network objects", 0)},
        {"a fixed node", true, {GawC_Fixed_Node},
         head + row("  Network objects", 1) + row("    Vertices", 1) + row("      Sites", 1) +
             row("        Nodes", 1) + row("          Fixed location nodes", 1)},
        {"a bus and a tap", true, {GawC_Bus_Link, GawC_Tap_Link},
         head + row("  Network objects", 2) + row("    Links", 2) + row("      Tap links", 1) +
             row("        Bus links", 1)},
        {"a mobile subnet and a radio port", true, {GawC_Mobile_Subnet, GawC_Radio_Port},
         head + row("  Network objects", 2) + row("    Vertices", 2) + row("      Ports", 1) +
             row("        Radio ports", 1) + row("      Sites", 1) + row("        Subnets", 1) +
             row("          Mobile subnets", 1)},
    };
    for (const Case &c : cases) {
        // The count log is appended like any other, so without this each case would also read the
        // lines of those before it.
        std::remove(path(83, "P-s1").c_str());
        Gaw_Model m;
        for (int k : c.kinds) ASSERT_NE(m.add_entity(k, "", "e", nullptr), nullptr) << c.name;
        NtT_Import_Log_State *log = Nt_Import_Log_State_Create("P", "s1");
        ASSERT_NE(log, nullptr);
        // A null model stands for a conversion that produced nothing. It gives one line of
        // explanation in place of the heading and the total.
        nt_import_num_gaw_objs_log(log, c.model ? &m : nullptr);
        Nt_Import_Log_State_Destroy(log);
        EXPECT_EQ(log_file(), c.log) << c.name;
    }
}

/* "Import Complete" opens unless the run left neither an unmatched object
** nor a question. */
TEST_F(Topo, TheImportCompleteDialogOpensOnUnmatchedObjectsOrQuestions) {
    struct Case {
        int objects, questions;
        bool shown;
    } const cases[] = {{0, 0, false}, {0, 3, true}, {2, 0, true}, {2, 3, true}};
    for (const Case &c : cases) {
        drv::reset();
        nt_import_done_status(c.objects, c.questions, 0);
        HuxT_Dbox *done = drv::dialog("Import Complete");
        const std::string at = std::to_string(c.objects) + " " + std::to_string(c.questions);
        ASSERT_EQ(done != nullptr, c.shown) << at;
        // For 0 and 0 there is no dialog to look into. The label and button checks below need one.
        if (!done) continue;
        EXPECT_EQ(Hux_Ctl_Label_Get(ctl(done, "unmatched_objects")),
                  "Unmatched objects:  " + std::to_string(c.objects)) << at;
        EXPECT_EQ(Hux_Ctl_Label_Get(ctl(done, "number_of_questions")),
                  "Number of Questions:  " + std::to_string(c.questions)) << at;
        ASSERT_TRUE(drv::press_button(done, "No")) << at;
        EXPECT_EQ(drv::dialog("Import Complete"), nullptr) << at;
    }
}

TEST_F(Topo, AMissingDictionaryStopsTheRunWithNothingSaved) {
    std::remove(path(GAWC_DICT_FILE_KIND, "varqx").c_str());
    HuxT_Dbox *d = open();
    EXPECT_EQ(ok_on(d), -1);
    EXPECT_EQ(messages().back(), "Dictionary unavailable. | Cannot complete import.");
    // The getter may answer null when no submap was ever saved, and a std::string cannot be made
    // from null, so that case is turned into empty text first.
    EXPECT_EQ(Nt_Import_State_Subnet_Get(is()) ? std::string(Nt_Import_State_Subnet_Get(is())) : "",
              "") << "nothing saved";
    EXPECT_EQ(net.site_list->count, 1);
    EXPECT_EQ(log_file().find("Topology import ended"), std::string::npos);
    // Unlike a refused check, which keeps the dialog open for another try, this failure comes
    // after the dialog has gone. The user has to start the import again.
    EXPECT_EQ(drv::dialog("Import Kesto Varlume QXV"), nullptr);
}

TEST_F(Topo, AnUnreadableSelfDescriptionEndsWithoutConversion) {
    // The up-to-date flag is not lowered here, so the dialog opens over the bad file and it is the
    // run that finds out.
    tk::file_put(path(JORC_SELFDESC_FILE_KIND, "selfdesc"), "not a database");
    HuxT_Dbox *d = open();
    // The result is 1 although nothing is converted. A caller that needs to know whether the
    // network was filled must look at the network or the log. The settings are saved in this case
    // too, unlike with the missing dictionary.
    EXPECT_EQ(ok_on(d), 1);
    EXPECT_NE(std::find(messages().begin(), messages().end(),
                        "Self-description database unavailable. | The path may be set "
                        "incorrectly. | Cannot import topology."),
              messages().end());
    EXPECT_NE(log_file().find("Unable to import because the self-description database is "
                              "unavailable.\nThe path may be set incorrectly.\n"),
              std::string::npos);
    EXPECT_EQ(std::string(Nt_Import_State_Subnet_Get(is())),
              std::string("Root") + kSep + "IP.Net" + kSep + "Seg 1")
        << "the settings saved";
    EXPECT_EQ(net.site_list->count, 1);
    EXPECT_EQ(drv::dialog("Import Complete"), nullptr);
}

TEST_F(Topo, AFailedClockIsToldAndTheTimesAreLeftOut) {
    // Failing from before the opening until OK has returned, so that each time the run wants is
    // missing. The import goes on and returns 1; only the lines that need a time are left out, and
    // the user is told why.
    KelX_Clock_Fail_Set(1);
    HuxT_Dbox *d = open();
    EXPECT_EQ(ok_on(d), 1);
    KelX_Clock_Fail_Set(0);
    const std::vector<std::string> e = drv::errors();
    EXPECT_NE(std::find(e.begin(), e.end(), "Unable to get a string | representation of the current | date."),
              e.end());
    EXPECT_NE(std::find(e.begin(), e.end(),
                        "Unable to get the current date. | Will not log import times | in the import log."),
              e.end());
    EXPECT_EQ(log_file().find("Topology import started"), std::string::npos);
    EXPECT_EQ(log_file().find("This topology import took"), std::string::npos);
}

/* ------------------------------------------------------------------------
** Aliases
*/
TEST_F(Topo, TheProjectsNameAloneMergesNothing) {
    put(DROC_SCRIPT_FILE_KIND, "P", "#alias_script\t1\n#subnet\tnode\taliases\ntop\tgw\tgate\n");
    HuxT_Dbox *d = open();
    EXPECT_EQ(ok_on(d), 1);
    // The temporary script is for merging several. With the project's own name as the only entry
    // there is nothing to merge, and no such file may be left.
    EXPECT_FALSE(Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, "tmp_alias_script"));
    auto *own = static_cast<DroT_Script *>(g_project->alias_script);
    ASSERT_NE(own, nullptr) << "the project's script, attached by the conversion";
    EXPECT_STREQ(Dro_Script_Name_Get(own), "P");
}

TEST_F(Topo, AnotherScriptMergesIntoAFreshBaseOrTheDirtyOne) {
    put(DROC_SCRIPT_FILE_KIND, "P", "#alias_script\t1\n#subnet\tnode\taliases\ntop\tp\tpee\n");
    put(DROC_SCRIPT_FILE_KIND, "other", "#alias_script\t1\n#subnet\tnode\taliases\ntop\to\toh\n");
    /* Clean project script: both into a fresh base. */
    g_project->alias_script = Dro_Script_Attach("P", 0, 0);
    KelT_Textlist *list = Kel_Textlist_Create();
    Kel_Textlist_Append(list, "P");
    Kel_Textlist_Append(list, "other");
    nt_import_alias_merge(list, "P");
    auto *base = static_cast<DroT_Script *>(g_project->alias_script);
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(Dro_Script_Name_Get(base), "P");
    // The two columns of a script line become one key joined by a dot: the line with subnet "top"
    // and node "p" is found as "top.p".
    EXPECT_NE(Dro_Script_Aliases_Find(base, "top.p"), nullptr);
    EXPECT_NE(Dro_Script_Aliases_Find(base, "top.o"), nullptr);
    EXPECT_EQ(Kel_Textlist_Count(list), 2);
    /* Dirty: the project's name leaves the list, the other merges into it. */
    KelT_Textlist *mine = Kel_Textlist_Create();
    Kel_Textlist_Append(mine, "mine");
    // The first attachment is given back before the same script is attached again, so the dirty
    // half starts from its own hold and not from the merged base.
    Dro_Script_Detach(base, 0, 0);
    g_project->alias_script = Dro_Script_Attach("P", 0, 0);
    auto *dirty = static_cast<DroT_Script *>(g_project->alias_script);
    ASSERT_EQ(Dro_Script_Aliases_Set(dirty, "top.d", mine), 1);
    Kel_Textlist_Destroy(mine);
    Dro_Script_Mods_Clear(dirty);
    // An operation recorded after the clear is what makes the script dirty, that is, holding
    // changes not yet written. Such a script must stay the base, because building a fresh one from
    // the files would lose "top.d".
    ASSERT_EQ(Dro_Script_Op_Add(dirty, DROC_OP_ALIAS_ADD, "top.d", "dee", nullptr), 1);
    // The list is made anew because a merge may shorten it, as the next one does.
    Kel_Textlist_Destroy(list);
    list = Kel_Textlist_Create();
    Kel_Textlist_Append(list, "P");
    Kel_Textlist_Append(list, "other");
    nt_import_alias_merge(list, "P");
    EXPECT_EQ(g_project->alias_script, dirty) << "the dirty script is the base";
    EXPECT_EQ(Kel_Textlist_Count(list), 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(list, 0), "other");
    EXPECT_NE(Dro_Script_Aliases_Find(dirty, "top.o"), nullptr);
    EXPECT_NE(Dro_Script_Aliases_Find(dirty, "top.d"), nullptr);
    Kel_Textlist_Destroy(list);
}

/* ------------------------------------------------------------------------
** The automatic run
*/
TEST_F(Topo, AnAutomaticRunWithoutASavedSubmapTakesTheRoot) {
    // No dialog and no question: the scenario itself supplies the settings, and the network is
    // cleared once by the run.
    EXPECT_EQ(nt_import_topology_automatic(g_scenario), 1);
    EXPECT_EQ(g_clears, 1);
    EXPECT_NE(log_file().find("Auto-import discovered no submap selected,\nso using Root (the "
                              "highest level submap) by default.\n"),
              std::string::npos)
        << log_file();
    const VlimportT_Convert_Args *a = convert_args();
    EXPECT_STREQ(a->submap_id, "root");
    EXPECT_TRUE(drv::dialogs().empty()) << "nothing left open";
    // The default is saved like a choice of the user, so the next automatic run finds Root in the
    // scenario and has no need to fall back on it.
    EXPECT_EQ(std::string(Nt_Import_State_Subnet_Get(is())), "Root");
}

TEST_F(Topo, AnAutomaticRunOfAServerNotRespondingAborts) {
    state()->server_set("nowhere");
    // With a user present the same server leaves the dialog open for another try. Here nobody
    // could answer, so the run gives up, names the server in the log and closes what it had
    // opened.
    EXPECT_EQ(nt_import_topology_automatic(g_scenario), -1);
    EXPECT_NE(log_file().find("Aborting topology import because the topology server "
                              "\"nowhere\" is either not responding or not configured "
                              "properly\n"),
              std::string::npos)
        << log_file();
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(nt_import_topology_automatic(nullptr), -1);
}

} // namespace
