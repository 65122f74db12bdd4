/*
** The Unrecognized Traffic Assistant: choosing sources (a group with its
** sources), the buttons, Suggestions' checks and messages, the dotted
** lookup that reaches the deepest site, assigning (one alias per comma
** part, recorded in the project's alias script, a hintless group learning
** the site), the filtered network tree, Refresh, Apply Aliases and
** Close's two prompts; then the automatic assignment: by hints, to edge
** devices by weight after "Assign Without Suggestions" or at once, the
** mapping log, and the sources no hint or device resolves, which stay
** unassigned and logged while the pass goes on.
*/
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nt_unrec.h"

namespace drv = hux::driver;

namespace {
// Drives the assistant through its dialog as a user would and reads the outcome back from the
// trees, the sites' aliases, the project's alias script and the mapping log. The fixture builds a
// small network and publishes project, scenario and model through globals, which the getters below
// return to the assistant. A test describes its groups, opens the assistant on them, then clicks
// sources and sites and presses buttons, or calls the automatic pass directly. Edge devices come
// from a list the fixture owns, so the dialogs must be gone before that list and the model are
// freed.
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;
NtT_Model *g_model = nullptr;
} // namespace

/* The project editor's getters, which the assistant finds by name. */
extern "C" PjT_Project *pj_tool_global_project_get(void) { return g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }
extern "C" NtT_Model *pj_tool_global_network_model_get(void) { return g_model; }

namespace {

// The dialog is found again by this title at each use, so a lookup after closing gives null and
// not a stale pointer.
constexpr const char *kTitle = "Unrecognized Traffic Assistant";

/* One group of a description: its name, sources and hints. */
struct Group {
    std::string name;
    std::vector<std::string> sources;
    std::vector<std::string> hints;
    // Chooses the group's kind: true makes a subnet group, shown with the net_ icons, false an
    // archive group with the file_ icons.
    bool subnet = false;
};

// Holds the network and the assistant under test, with helpers that turn dialog state into plain
// strings and vectors, so that one comparison covers order, content and marks together.
class Unrec : public tk::Model_Dirs_Test {
protected:
    Unrec() : Model_Dirs_Test("unrec") {}
    NtT_Model model{};
    Nt_Edge_Device_Array *edges = nullptr;
    // Set by open and not owned here: the assistant goes with its dialog. Once the dialog is
    // closed the pointer must not be used.
    Nt_Unrec_Dbox_State *a = nullptr;
    // These point into the model and are valid until nt_model_free in TearDown.
    NtT_Site *gw = nullptr, *r1 = nullptr, *h1 = nullptr, *core = nullptr;

    /* campus: east (gw, r1), west (h1), core */
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        drv::reset();
        tk::net_table_install();
        // Fixes the preference that decides whether the dialog has an "Apply Aliases" button,
        // before any test opens it.
        Kel_Pref_Bool_Set("NtE_Apply_All_Aliases", 0);
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        // The top subnet is the only site so far, hence position 0. Its name starts every network
        // path and every script entry the tests expect.
        NtT_Site *top = static_cast<NtT_Site *>(Kel_Ll_Position_N(model.site_list, 0));
        ASSERT_EQ(obj_attr_set(nullptr, top->attr_obj, "name", 0, "campus"), 1);
        // A parent id of 0 puts a site directly below campus. The nodes that follow need the ids
        // of east and west, so the subnets are added first.
        NtT_Site *east = tk::add_site(&model, NtC_Site_Fixed_Subnet, "east", 0);
        NtT_Site *west = tk::add_site(&model, NtC_Site_Fixed_Subnet, "west", 0);
        gw = tk::add_site(&model, NtC_Site_Fixed_Node, "gw", east->id);
        r1 = tk::add_site(&model, NtC_Site_Fixed_Node, "r1", east->id);
        h1 = tk::add_site(&model, NtC_Site_Fixed_Node, "h1", west->id);
        core = tk::add_site(&model, NtC_Site_Fixed_Node, "core", 0);
        ASSERT_TRUE(gw && r1 && h1 && core);
        // Adding sites is not what the tests watch: both flags start at 1 so that a later 0 shows
        // that an assignment marked the model as changed.
        model.saved = model.backed_up = 1;
        g_model = &model;
        g_project = pj_project_create("P");
        g_scenario = pj_scenario_create("base");
        pj_project_scenario_append(g_project, g_scenario);
        // Starts empty, and tests that need devices fill it. The assistant gets this very pointer,
        // so it is deleted only after the dialogs are gone.
        edges = new Nt_Edge_Device_Array;
    }
    void TearDown() override {
        drv::reset(); /* the assistant goes with its dialog */
        // The script hangs on the project, so it is detached while g_project still exists.
        Dro_Script_Detach(static_cast<DroT_Script *>(g_project->alias_script), 0, 0);
        pj_project_destroy(g_project);
        g_project = nullptr;
        g_scenario = nullptr;
        g_model = nullptr;
        delete edges;
        nt_model_free(&model);
        Model_Dirs_Test::TearDown();
    }

    // Fetches each group by kind and name, then adds sources and hints in the order given. That
    // lets a test hand them over unsorted and check what the assistant makes of the order.
    static TrafT_Unrec_Srcs_Desc *desc(const std::vector<Group> &groups) {
        TrafT_Unrec_Srcs_Desc *d = Traf_Unrec_Srcs_Desc_Create();
        for (const Group &g : groups) {
            TrafT_Unrec_Group *tg = Traf_Unrec_Group_Get(d, g.subnet ? 1 : 0, g.name.c_str());
            for (const std::string &s : g.sources) Traf_Unrec_Group_Source_Add(tg, s.c_str());
            for (const std::string &h : g.hints) Traf_Unrec_Group_Hint_Add(tg, h.c_str());
        }
        return d;
    }
    // Builds a fresh description for each call and hands it to the assistant. A test that opens a
    // second time resets the dialogs first, because the title is expected to name one dialog.
    Nt_Unrec_Dbox_State *open(const std::vector<Group> &groups) {
        a = Nt_Unrec_Sources_Browser(desc(groups), edges, &model, nullptr);
        return a;
    }
    HuxT_Dbox *d() const { return drv::dialog(kTitle); }
    // A click toggles, so clicking the same path twice returns to the earlier selection. Paths
    // start at the group, as in "arch1/s2".
    bool src(const std::string &path) { return drv::click_tree_node(d(), "v_traffic", "root/" + path); }
    // Unlike src, the path here is given from the top subnet, as in "campus/east/gw".
    bool site(const std::string &path) { return drv::click_tree_node(d(), "v_network", path); }
    std::string sources() { return drv::tree_text(d(), "v_traffic"); }
    std::string network() { return drv::tree_text(d(), "v_network"); }
    bool enabled(const char *ctl) { return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d(), ctl)) != 0; }
    std::string message() { return a->user_message_get(); }
    // Gives the aliases in stored order. A site that has no alias object yet is not asked for its
    // list.
    static std::vector<std::string> aliases(NtT_Site *s) {
        std::vector<std::string> out;
        KelT_Textlist *l = s->alias_obj ? Nt_Node_Aliases_Get(s) : nullptr;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) out.push_back(Kel_Textlist_Line_Get(l, i));
        return out;
    }
    // Renders each recorded operation as its kind and three texts, with "-" for a null one: giving
    // gw the alias a reads "0 campus.east.gw a -".
    std::vector<std::string> ops() {
        std::vector<std::string> out;
        auto *s = static_cast<DroT_Script *>(g_project->alias_script);
        for (int i = 0; i < Dro_Script_Op_Count(s); i++) {
            int kind = -1;
            const char *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
            Dro_Script_Op_Get(s, i, &kind, &t1, &t2, &t3);
            out.push_back(std::to_string(kind) + " " + (t1 ? t1 : "-") + " " + (t2 ? t2 : "-") + " " +
                          (t3 ? t3 : "-"));
        }
        return out;
    }
    // The log's name joins the project's "P" and the scenario's "base" from SetUp, so renaming
    // either there breaks this lookup.
    std::string log() { return text(83, "P-base"); }
    /* The sources of the assistant's groups, "group: a b". */
    std::vector<std::string> left() {
        std::vector<std::string> out;
        HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(a->archive_tree_get());
        for (int g = 0; g < Hux_Tree_Node_Child_Count(root); g++) {
            // Reads the displayed tree and not the description, so the result shows what the user
            // still sees, in display order. An emptied group that stayed behind would show up as
            // "arch1:".
            HuxT_Tree_Node *group = Hux_Tree_Node_Child_Get(root, g);
            std::string line = std::string(Hux_Tree_Node_Text_Get(group)) + ":";
            for (int i = 0; i < Hux_Tree_Node_Child_Count(group); i++)
                line += std::string(" ") + Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(group, i));
            out.push_back(line);
        }
        return out;
    }
    /* Devices of the weights, matched. */
    void devices(const std::vector<std::pair<std::string, int>> &list) {
        // The last argument marks the device as matched. The test for unmatched devices passes 0
        // itself.
        for (auto &[n, w] : list) ASSERT_NE(edges->add_device(n.c_str(), w, 1), nullptr);
    }
};

/* ------------------------------------------------------------------------
** Building and choosing
*/

TEST_F(Unrec, TheDialogShowsTheGroupsSortedSourcesAndTheNetwork) {
    ASSERT_NE(open({{"arch1", {"10.0.0.9", "10.0.0.1"}, {"east.gw"}},
                    {"sub1", {"b", "a"}, {}, true}}),
              nullptr);
    ASSERT_NE(d(), nullptr);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d()), "import_traffic");
    EXPECT_EQ(sources(), "root [] -\n"
                         "  arch1 [file_unsel] -\n"
                         "    10.0.0.1 [src_unsel]\n"
                         "    10.0.0.9 [src_unsel]\n"
                         "  sub1 [net_unsel] -\n"
                         "    a [src_unsel]\n"
                         "    b [src_unsel]\n");
    /* Nodes before subnets, each without regard to case. */
    EXPECT_EQ(network(), "campus [subnet] -\n  core []\n  east [subnet] -\n    gw []\n    r1 []\n  west [subnet] -\n"
                         "    h1 []\n");
    /* w is the wider button text in font 8 plus 10: ">> Assign >>", 106. */
    const struct {
        const char *ctl;
        HuxT_Bbox at;
    } places[] = {{"b_suggest", {320, 171, 426, 195}},   {"b_assign", {320, 243, 426, 267}},
                  {"v_network", {436, 44, 736, 394}},    {"b_ok", {656, 494, 736, 518}},
                  {"b_refresh", {566, 494, 646, 518}},   {"b_auto", {458, 494, 556, 518}},
                  {"b_edgedevices", {342, 494, 448, 518}}, {"Apply Aliases", {458, 460, 556, 484}}};
    // The columns depend on each other: the middle buttons span 320 to 426, which is the width of
    // 106, and the network tree starts 10 further on at 436. A change in one label's width can
    // therefore fail several rows.
    for (const auto &p : places) {
        SCOPED_TRACE(p.ctl);
        HuxT_Bbox b{};
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d(), p.ctl), &b);
        EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({p.at.x1, p.at.y1, p.at.x2, p.at.y2}));
    }
    // Nothing is selected yet: a suggestion needs a source, and an assignment needs a source and a
    // node.
    EXPECT_FALSE(enabled("b_suggest"));
    EXPECT_FALSE(enabled("b_assign"));
}

TEST_F(Unrec, WithAliasesForAllScenariosThereIsNoApplyAliasesButton) {
    // Must be set before the dialog is opened, since the test looks at the controls the dialog is
    // built with.
    Kel_Pref_Bool_Set("NtE_Apply_All_Aliases", 1);
    ASSERT_NE(open({{"arch1", {"x"}, {}}}), nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d(), "Apply Aliases"), nullptr);
    EXPECT_NE(Hux_Dbox_Ctl_Get(d(), "b_auto"), nullptr);
    Kel_Pref_Bool_Set("NtE_Apply_All_Aliases", 0);
}

TEST_F(Unrec, AGroupSelectsItsSourcesAndUnselectingOneUnselectsTheGroupOnly) {
    ASSERT_NE(open({{"arch1", {"s1", "s2", "s3"}, {"east.gw"}}, {"arch2", {"t1"}, {}}}), nullptr);
    ASSERT_TRUE(src("arch1"));
    // The count is of sources: the group's own click adds its three children and nothing for
    // itself.
    EXPECT_EQ(a->selection_count(), 3);
    EXPECT_NE(sources().find("arch1 [file_sel] -\n    s1 [src_sel]\n    s2 [src_sel]\n    s3 [src_sel]\n"),
              std::string::npos);
    EXPECT_TRUE(enabled("b_suggest"));
    EXPECT_FALSE(enabled("b_assign")); /* no site yet */
    ASSERT_TRUE(src("arch1/s2"));
    // Taking out s2 leaves 3 - 1 = 2 selected. The group loses its mark at once, as it is shown
    // selected only while all its sources are.
    EXPECT_EQ(a->selection_count(), 2);
    EXPECT_NE(sources().find("arch1 [file_unsel] -\n    s1 [src_sel]\n    s2 [src_unsel]\n    s3 [src_sel]\n"),
              std::string::npos);
    /* The last source selected again makes the group whole: selected. */
    ASSERT_TRUE(src("arch1/s2"));
    EXPECT_NE(sources().find("arch1 [file_sel]"), std::string::npos);
    /* A selected group clicked unselects all of it. */
    ASSERT_TRUE(src("arch1"));
    EXPECT_EQ(a->selection_count(), 0);
    EXPECT_FALSE(enabled("b_suggest"));
    /* Assign needs a node: a subnet clicked clears the site. */
    ASSERT_TRUE(src("arch2/t1"));
    ASSERT_TRUE(site("campus/east/gw"));
    EXPECT_TRUE(enabled("b_assign"));
    ASSERT_TRUE(site("campus/east"));
    EXPECT_FALSE(enabled("b_assign"));
    EXPECT_EQ(a->selected_site_get(), nullptr);
}

/* ------------------------------------------------------------------------
** Suggestions
*/

TEST_F(Unrec, SuggestionsCheckTheSelectionAndCountTheSitesFound) {
    // One group per outcome: two hints for the plural message, none, one for the singular, one
    // that names no site, and a subnet group without hints, which gets a different text from an
    // archive without hints.
    ASSERT_NE(open({{"arch1", {"s1", "s2"}, {"east.gw", "core"}},
                    {"arch2", {"t1"}, {}},
                    {"arch3", {"u1"}, {"east.gw"}},
                    {"arch4", {"v1"}, {"nosuch"}},
                    {"sub1", {"n1"}, {}, true}}),
              nullptr);
    const struct {
        // The paths clicked before the button is pressed, and clicked again afterwards to undo the
        // selection.
        std::vector<std::string> clicks;
        std::string message;
    } cases[] = {
        {{"arch1/s1", "arch2/t1"},
         "In order to get suggestions, selected sources must come from the same subnet or archive."},
        {{"arch2/t1"},
         "No suggestions are available.  All aliases for which no suggestions are available will be assigned "
         "to edge devices."},
        {{"sub1/n1"},
         "No suggestions are available. Please assign unrecognized sources to a network object or have them "
         "automatically assigned to edge devices if any."},
        {{"arch3/u1"}, "Recommended node is indicated by arrow (<---)."},
        {{"arch1/s1"}, "Recommended nodes are indicated by arrows (<---)."},
        {{"arch4/v1"}, "Suggested nodes are not available."},
    };
    // Each case has to end with nothing selected. A source left over from another group would turn
    // the next case into the "same subnet or archive" refusal.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        for (const std::string &p : c.clicks) ASSERT_TRUE(src(p));
        ASSERT_TRUE(drv::press_button(d(), "b_suggest"));
        EXPECT_EQ(message(), c.message);
        for (const std::string &p : c.clicks) ASSERT_TRUE(src(p)); /* unselected again */
        ASSERT_EQ(a->selection_count(), 0);
    }
    /* The marks of the last suggestion: the site and every subnet above. */
    ASSERT_TRUE(src("arch1/s1"));
    ASSERT_TRUE(drv::press_button(d(), "b_suggest"));
    EXPECT_EQ(network(), "campus <--- [subnet] -\n  core <--- []\n  east <--- [subnet] -\n    gw <--- []\n"
                         "    r1 []\n  west [subnet] -\n    h1 []\n");
    /* The last site found is the selected site: Assign may go. */
    EXPECT_EQ(a->selected_site_get()->site_get(), core);
    EXPECT_TRUE(enabled("b_assign"));
    /* Only the recommended sites: the hinted nodes and the subnets above. */
    ASSERT_TRUE(drv::set_check(d(), "c_just_hints", true));
    EXPECT_EQ(network(), "campus <--- [subnet] -\n  core <--- []\n  east <--- [subnet] -\n    gw <--- []\n");
    // Clearing the check brings back the sites that were filtered out, so the filter hides them
    // without losing them.
    ASSERT_TRUE(drv::set_check(d(), "c_just_hints", false));
    EXPECT_NE(network().find("west"), std::string::npos);
}

TEST_F(Unrec, AHintNamingASubnetMarksTheSubnetUntilTheNextSuggestion) {
    // The first hint is the subnet itself, not a node in it, so the mark on east cannot be derived
    // from a marked child.
    ASSERT_NE(open({{"arch1", {"s1"}, {"east"}}, {"arch2", {"t1"}, {"core"}}}), nullptr);
    ASSERT_TRUE(src("arch1/s1"));
    ASSERT_TRUE(drv::press_button(d(), "b_suggest"));
    EXPECT_EQ(message(), "Recommended node is indicated by arrow (<---).");
    /* The subnet keeps its own mark though none of its nodes is hinted. */
    EXPECT_EQ(network(), "campus <--- [subnet] -\n  core []\n  east <--- [subnet] -\n    gw []\n"
                         "    r1 []\n  west [subnet] -\n    h1 []\n");
    EXPECT_FALSE(enabled("b_assign")); /* a subnet takes no alias */
    ASSERT_TRUE(drv::set_check(d(), "c_just_hints", true));
    EXPECT_NE(network().find("  east <--- [subnet]"), std::string::npos) << network();
    EXPECT_EQ(network().find("west"), std::string::npos) << network();
    ASSERT_TRUE(drv::set_check(d(), "c_just_hints", false));
    /* The next suggestion takes the subnet's mark away. */
    ASSERT_TRUE(src("arch1/s1"));
    // The click before this one unselected s1. With both sources selected the suggestion would be
    // refused for spanning two groups, and the old marks would not be tested.
    ASSERT_TRUE(src("arch2/t1"));
    ASSERT_TRUE(drv::press_button(d(), "b_suggest"));
    // Now east and its nodes are bare, while campus keeps an arrow because it lies above core.
    EXPECT_EQ(network(), "campus <--- [subnet] -\n  core <--- []\n  east [subnet] -\n    gw []\n"
                         "    r1 []\n  west [subnet] -\n    h1 []\n");
}

TEST_F(Unrec, ANameOnlyPartlyKnownReachesTheDeepestSite) {
    ASSERT_NE(open({{"arch1", {"s1"}, {}}}), nullptr);
    const struct {
        const char *name;
        NtT_Site *site; /* null: a subnet or nothing */
        // The label of the node that should be reached, or null when no node should be returned at
        // all.
        const char *text;
    } cases[] = {{"east.gw", gw, "gw"}, {"east.nosuch", nullptr, "east"}, {"east.gw.more", gw, "gw"},
                 {"core", core, "core"}, {"nosuch.gw", nullptr, nullptr}, {"", nullptr, nullptr}};
    // The lookup goes part by part and stops at the last one it knows: "east.gw.more" ends at gw
    // and "east.nosuch" at east. "nosuch.gw" fails on its first part, so the gw after it does not
    // count.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HuxT_Tree_Node *n = a->open_and_select_site(c.name);
        if (!c.text) {
            EXPECT_EQ(n, nullptr);
            continue;
        }
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(Hux_Tree_Node_Text_Get(n), c.text);
        // The lookup also moves the tree's selection, which callers rely on as much as on the
        // returned node.
        EXPECT_EQ(Hux_Ctl_Tree_Selected_Node_Get(a->network_tree_get()), n);
        // Only the rows that end at a node have a site to compare. For "east.nosuch" the label
        // check above has to do.
        if (c.site) {
            EXPECT_EQ(Nt_Unrec_Site_State::of(n)->site_get(), c.site);
        }
    }
}

/* ------------------------------------------------------------------------
** Assigning
*/

TEST_F(Unrec, AssigningGivesOneAliasPerCommaPartAndRecordsItInTheScript) {
    // "a, b" is one source, with one line in the tree, but stands for two aliases. The blank after
    // the comma does not become part of the second.
    ASSERT_NE(open({{"arch1", {"a, b", "c"}, {"east.gw"}}, {"arch2", {"x"}, {}}}), nullptr);
    ASSERT_TRUE(src("arch1/a, b"));
    ASSERT_TRUE(site("campus/east/gw"));
    ASSERT_TRUE(drv::press_button(d(), "b_assign"));
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"a", "b"}));
    // Each alias is its own script entry, with the site's full dotted path from the top subnet.
    EXPECT_EQ(ops(), (std::vector<std::string>{"0 campus.east.gw a -", "0 campus.east.gw b -"}));
    // SetUp left both flags at 1, so the zeros come from the assignment.
    EXPECT_EQ(model.saved, 0);
    EXPECT_EQ(model.backed_up, 0);
    EXPECT_EQ(message(), "Selected aliases have been assigned.");
    // Only the assigned source leaves the tree. The group stays for as long as it has another one.
    EXPECT_EQ(left(), (std::vector<std::string>{"arch1: c", "arch2: x"}));
    EXPECT_EQ(a->selection_count(), 0);
    EXPECT_FALSE(enabled("b_assign"));
    /* The group goes with its last source. */
    ASSERT_TRUE(src("arch1/c"));
    ASSERT_TRUE(drv::press_button(d(), "b_assign")); /* gw is still the site */
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: x"}));
}

TEST_F(Unrec, AHintlessGroupLearnsTheSiteOfItsFirstAssignment) {
    // Without hints a suggestion for this group would find nothing, so a recommendation further
    // down can only come from what the assignment taught it.
    ASSERT_NE(open({{"arch2", {"x", "y"}, {}}}), nullptr);
    ASSERT_TRUE(src("arch2/x"));
    ASSERT_TRUE(site("campus/west/h1"));
    ASSERT_TRUE(drv::press_button(d(), "b_assign"));
    ASSERT_TRUE(src("arch2/y"));
    // The remaining source y was never tied to a site itself. It is the group that carries h1 over
    // from x.
    ASSERT_TRUE(drv::press_button(d(), "b_suggest"));
    EXPECT_EQ(message(), "Recommended node is indicated by arrow (<---).");
    EXPECT_NE(network().find("h1 <---"), std::string::npos);
}

/* ------------------------------------------------------------------------
** Refresh and closing
*/

TEST_F(Unrec, RefreshRebuildsTheTreeAndLeavesNoSite) {
    ASSERT_NE(open({{"arch1", {"s1"}, {"east.gw"}}}), nullptr);
    ASSERT_TRUE(src("arch1/s1"));
    ASSERT_TRUE(site("campus/east/gw"));
    ASSERT_TRUE(enabled("b_assign"));
    // The site is added behind the open dialog, whose tree was built earlier. Refresh is what
    // brings it in.
    ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "new1", 0), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_refresh"));
    // The chosen site belonged to the old tree and is dropped with it. The selected sources
    // survive, which is why Suggestions stays enabled while Assign does not.
    EXPECT_EQ(a->selected_site_get(), nullptr);
    EXPECT_FALSE(enabled("b_assign"));
    EXPECT_TRUE(enabled("b_suggest"));
    EXPECT_NE(network().find("new1 []"), std::string::npos);
    /* The new tree works as the old one did. */
    ASSERT_TRUE(site("campus/east/gw"));
    // No source is clicked again: s1 is still selected from before the refresh, and only the site
    // had to be chosen anew.
    ASSERT_TRUE(drv::press_button(d(), "b_assign"));
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"s1"}));
}

TEST_F(Unrec, CloseAsksAboutSourcesLeftFirstThenOffersToImportAgain) {
    ASSERT_NE(open({{"arch1", {"s1"}, {}}}), nullptr);
    // The source s1 is still unassigned, so the question about remaining sources has to come first
    // and the offer to import again must not be open beside it.
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    HuxT_Dbox *remaining = drv::dialog("Remaining unrecognized sources");
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(drv::dialog("Reimport Traffic"), nullptr);
    ASSERT_TRUE(drv::press_button(remaining, "b_1")); /* No: the assistant stays */
    EXPECT_EQ(drv::dialog("Remaining unrecognized sources"), nullptr);
    ASSERT_NE(d(), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    // In this prompt b_0 goes on with closing, while b_1 above kept the assistant open.
    ASSERT_TRUE(drv::press_button(drv::dialog("Remaining unrecognized sources"), "b_0"));
    HuxT_Dbox *reimport = drv::dialog("Reimport Traffic");
    ASSERT_NE(reimport, nullptr);
    // The buttons run the other way round here: b_0 is No. The label is checked so that the press
    // below is known to decline.
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(reimport, "b_0")), std::string("No"));
    ASSERT_TRUE(drv::press_button(reimport, "b_0"));
    EXPECT_EQ(d(), nullptr); /* the assistant is gone */
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
}

TEST_F(Unrec, CloseWithNoGroupsLeftGoesStraightToReimport) {
    ASSERT_NE(open({{"arch1", {"s1"}, {"core"}}}), nullptr);
    ASSERT_TRUE(src("arch1/s1"));
    ASSERT_TRUE(site("campus/core"));
    // This takes the last source of the only group, so the tree is empty and Close has nothing to
    // ask about.
    ASSERT_TRUE(drv::press_button(d(), "b_assign"));
    ASSERT_TRUE(drv::press_button(d(), "b_ok"));
    EXPECT_EQ(drv::dialog("Remaining unrecognized sources"), nullptr);
    ASSERT_NE(drv::dialog("Reimport Traffic"), nullptr);
    EXPECT_EQ(drv::dialog("Traffic Import"), nullptr);
    // In this prompt b_1 is Yes.
    ASSERT_TRUE(drv::press_button(drv::dialog("Reimport Traffic"), "b_1"));
    EXPECT_EQ(d(), nullptr);
    /* Yes opens the import again over the same edge devices and network. */
    HuxT_Dbox *again = drv::dialog("Traffic Import");
    ASSERT_NE(again, nullptr);
    // The new import dialog uses the fixture's model and edge devices, so the test closes it
    // before TearDown frees them.
    Hux_Dbox_Destroy(again);
}

TEST_F(Unrec, TheDialogClosedByItsFrameTakesTheAssistantWithIt) {
    ASSERT_NE(open({{"arch1", {"s1"}, {}}}), nullptr);
    // Closing by the frame asks nothing, although s1 is still unassigned. The two prompts belong
    // to the Close button.
    ASSERT_TRUE(drv::close_dialog(d()));
    EXPECT_EQ(d(), nullptr); /* ASan: nothing left behind */
}

/* ------------------------------------------------------------------------
** Alias sets
*/

TEST_F(Unrec, ApplyAliasesTakesTheChosenSetsAndPrunesTheSourcesTheyName) {
    /* A set naming h1 with "x" and the network's unknown node. */
    put(DROC_SCRIPT_FILE_KIND, "other",
        "#alias_script\t1\n#subnet\tnode\taliases\ncampus.west\th1\tx\textra\ncampus\tgone\tz\n");
    // The set names "x" in one group and "extra" in the other. The first group keeps y, and the
    // second loses its only source and disappears.
    ASSERT_NE(open({{"arch1", {"x", "y"}, {}}, {"arch2", {"extra"}, {}}}), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "Apply Aliases"));
    HuxT_Dbox *pick = drv::dialog("Pick List");
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(drv::pick_set(pick, {"other"}));
    ASSERT_TRUE(drv::pick_accept(pick));
    // The aliases arrive in the order of the set's line. The line for the node "gone" matches no
    // site and does not stop the others.
    EXPECT_EQ(aliases(h1), (std::vector<std::string>{"x", "extra"}));
    EXPECT_EQ(left(), (std::vector<std::string>{"arch1: y"}));
    EXPECT_EQ(model.saved, 0);
    // The project's script keeps its own name. Taking over a set does not turn the script into
    // "other".
    EXPECT_STREQ(Dro_Script_Name_Get(static_cast<DroT_Script *>(g_project->alias_script)), "P");
}

/* ------------------------------------------------------------------------
** The automatic assignment
*/

TEST_F(Unrec, EachSourceOfAHintedGroupGoesToOneOfItsSites) {
    // Sixty distinct names, s100 to s159, are enough for a random spread over three sites to be
    // told from a single choice.
    std::vector<std::string> many;
    for (int i = 0; i < 60; i++) many.push_back("s" + std::to_string(100 + i));
    ASSERT_NE(open({{"arch1", many, {"east.gw", "east.r1", "west.h1"}}}), nullptr);
    // A fixed seed makes the draw repeatable, so the lower bound below cannot fail by chance from
    // one run to the next.
    Kel_Set_Random_Seed(7);
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    EXPECT_TRUE(left().empty());
    size_t total = aliases(gw).size() + aliases(r1).size() + aliases(h1).size();
    // Sixty aliases for sixty sources: none was lost and none was given to two sites.
    EXPECT_EQ(total, 60u);
    // An even spread would be about 20 each. One draw for the whole group would leave two of the
    // sites at 0.
    for (NtT_Site *s : {gw, r1, h1}) EXPECT_GT(aliases(s).size(), 5u); /* drawn per source */
    EXPECT_FALSE(enabled("b_assign"));
    EXPECT_FALSE(enabled("b_suggest"));
    // No group without hints was left over, so there is nothing to ask about edge devices.
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
}

TEST_F(Unrec, HintsPartlyKnownSendTheSourcesToTheDeepestSite) {
    // The only hint is known as far as west, and that is where both sources should end.
    ASSERT_NE(open({{"arch1", {"s1", "s2"}, {"west.nosuch"}}}), nullptr);
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_TRUE(left().empty());
    /* The subnet reached takes them: west's own site record. */
    NtT_Site *west = h1->parent ? h1->parent : nullptr;
    if (!west) nt_objbase_site_id_to_ptr(&model, h1->parent_id, &west);
    // By hand a subnet cannot be chosen for an assignment, since Assign is disabled for it. The
    // automatic pass does give a subnet aliases.
    EXPECT_EQ(aliases(west), (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(Unrec, HintsThatNameNoSiteLeaveTheSourcesUnassignedAndLogged) {
    // Neither hint of arch1 names anything in the network, not even in its first part. The group
    // after it can be resolved and shows whether the pass continues.
    ASSERT_NE(open({{"arch1", {"s1", "s2"}, {"nosuch", "gone.too"}}, {"arch2", {"t1"}, {"core"}}}), nullptr);
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_EQ(left(), (std::vector<std::string>{"arch1: s1 s2"}));
    EXPECT_EQ(aliases(core), (std::vector<std::string>{"t1"})); /* the pass went on */
    EXPECT_NE(log().find("Source arch1.s1 was left unassigned.\nSource arch1.s2 was left unassigned.\n"),
              std::string::npos);
}

TEST_F(Unrec, AutoAssignAsksBeforeTheEdgeDevicesAndTheAutomaticImportDoesNot) {
    devices({{"east.gw", 1}});
    ASSERT_NE(open({{"arch1", {"s1"}, {"core"}}, {"arch2", {"t1", "t2"}, {}}}), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    // The hinted group is already done when the question appears, so answering No does not undo
    // it.
    EXPECT_EQ(aliases(core), (std::vector<std::string>{"s1"}));
    HuxT_Dbox *ask = drv::dialog("Assign Without Suggestions");
    ASSERT_NE(ask, nullptr);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(ask, &b);
    HuxT_Bbox at{};
    Hux_Dbox_Bounds_Get(d(), &at);
    // The question is placed 20 right of and 20 below the assistant's corner, so both stay
    // visible.
    EXPECT_EQ(b.x1, at.x1 + 20);
    EXPECT_EQ(b.y1, at.y1 + 20);
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: t1 t2"}));
    /* No: nothing more. */
    ASSERT_TRUE(drv::press_button(ask, "be_no"));
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: t1 t2"}));
    /* Yes: the edge device pass. */
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    ASSERT_TRUE(drv::press_button(drv::dialog("Assign Without Suggestions"), "be_yes"));
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    EXPECT_TRUE(left().empty());
    // With a single matched device the draw has one possible result, so no seed is needed and the
    // order is that of the tree.
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"t1", "t2"}));
}

TEST_F(Unrec, TheAutomaticImportAssignsToTheDevicesAtOnce) {
    devices({{"east.gw", 1}});
    ASSERT_NE(open({{"arch2", {"t1"}, {}}}), nullptr);
    // This is the call the automatic import makes, not a button press: even with the button's
    // control passed in, it goes on to the devices without a question.
    a->auto_assign_traffic(Hux_Dbox_Ctl_Get(d(), "b_auto"), 0);
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"t1"}));
}

TEST_F(Unrec, TheAutomaticImportsFirstPassAssignsEverythingAndClosesTheAssistant) {
    devices({{"east.gw", 1}});
    ASSERT_NE(open({{"arch1", {"s1"}, {"core"}}, {"arch2", {"t1"}, {}}}), nullptr);
    nt_import_unrec_auto_assign_and_delete(a);
    // The call above deleted the assistant together with its dialog, so the fixture's pointer is
    // cleared.
    a = nullptr;
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    EXPECT_EQ(aliases(core), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(aliases(gw), (std::vector<std::string>{"t1"}));
    // Null has to be accepted as having nothing to do.
    nt_import_unrec_auto_assign_and_delete(nullptr);
}

TEST_F(Unrec, WithoutMatchedDevicesTheSourcesStayWithAMessage) {
    // The list is not empty, but a device that is not matched counts as none.
    ASSERT_NE(edges->add_device("east.gw", 1, 0), nullptr); /* not matched */
    ASSERT_NE(open({{"arch2", {"t1"}, {}}}), nullptr);
    const char *msg = "The remaining archives have no suggestions and no edge devices have been specified. You "
                      "can manually assign some sources to nodes or specify edge devices.";
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    EXPECT_EQ(message(), msg);
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    // The button only shows the message, since a user is there to act on it. The log is still
    // empty at this point.
    EXPECT_EQ(log(), "");
    // The direct call shows the same message and also writes the log, where it says that the
    // traffic will not be imported.
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_EQ(message(), msg);
    EXPECT_EQ(log(), "Some traffic archives have no suggestions and no edge devices have been specified. This "
                     "traffic will not be imported into your model.\n");
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: t1"}));
}

TEST_F(Unrec, DevicesAreDrawnByWeight) {
    // The weights are shares of their sum: 1 of 4 and 3 of 4, so about 1000 and 3000 of the 4000
    // sources.
    devices({{"east.gw", 1}, {"east.r1", 3}});
    std::vector<std::string> many;
    // Splits the index over two parts to keep the names distinct: 300 becomes 10.1.44.
    for (int i = 0; i < 4000; i++) many.push_back("10." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    ASSERT_NE(open({{"arch2", many, {}}}), nullptr);
    Kel_Set_Random_Seed(3);
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_TRUE(left().empty());
    const double g = (double)aliases(gw).size(), r = (double)aliases(r1).size();
    EXPECT_EQ(g + r, 4000.0);
    // The tolerance of 0.03 is 120 sources either way, wide for 4000 draws yet far from the 0.5
    // that a draw without weights would give.
    EXPECT_NEAR(g / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(r / 4000.0, 0.75, 0.03);
}

TEST_F(Unrec, TheMappingLogListsEachDeviceOnceWithItsSourcesBelowTheTop) {
    /* Both forms of a device name: below the top, and from the top. */
    devices({{"west.h1", 1}, {"campus.core", 1}});
    // The names mix cases and groups, so that the order of the log, the order given here and an
    // order without regard to case all differ.
    ASSERT_NE(open({{"arch2", {"b1", "a1", "B2", "c3", "a2", "c4"}, {}}, {"arch3", {"z9"}, {}}}), nullptr);
    Kel_Set_Random_Seed(11);
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_TRUE(left().empty());
    const std::string l = log();
    /* Parse the log back: device -> sources, in the order written. */
    std::vector<std::string> devices_seen;
    std::map<std::string, std::vector<std::string>> by_device;
    std::string current;
    size_t at = 0;
    while (at < l.size()) {
        size_t nl = l.find('\n', at);
        std::string line = l.substr(at, nl - at);
        // A last line without a newline makes find return npos, and the position is then moved to
        // the end to stop the loop.
        at = nl == std::string::npos ? l.size() : nl + 1;
        const std::string head = "  The following sources were assigned to edge device ";
        if (line.rfind(head, 0) == 0) {
            // Cuts the fixed heading from the front and one closing character from the end, which
            // leaves the bare device name.
            current = line.substr(head.size(), line.size() - head.size() - 1);
            devices_seen.push_back(current);
        } else if (line.rfind("    ", 0) == 0) {
            // Source lines are indented by four blanks and device lines by two, so a source goes
            // to the device named last.
            by_device[current].push_back(line.substr(4));
        }
    }
    ASSERT_EQ(l.rfind("\nDuring the previous import, a number of unrecognized traffic sources were identified.\n"
                      "For the next import, these traffic sources will be assigned to edge devices as follows:\n",
                      0),
              0u);
    EXPECT_NE(l.find("Another import must occur for these traffic sources to be added to the scenario.\n"),
              std::string::npos);
    /* Each device once, in byte order, named without the top subnet. */
    for (size_t i = 1; i < devices_seen.size(); i++) EXPECT_LT(devices_seen[i - 1], devices_seen[i]);
    // campus.core was given from the top and is logged as core. west.h1 had no top name to lose
    // and stays as it was.
    for (const std::string &dev : devices_seen) EXPECT_TRUE(dev == "core" || dev == "west.h1") << dev;
    size_t count = 0;
    for (auto &[dev, srcs] : by_device) {
        for (size_t i = 1; i < srcs.size(); i++) EXPECT_LT(srcs[i - 1], srcs[i]); /* "arch2.B2" first */
        count += srcs.size();
        NtT_Site *s = dev == "core" ? core : h1;
        // What the log says and what the site received must agree in number, device by device.
        EXPECT_EQ(aliases(s).size(), srcs.size());
    }
    // Six sources of arch2 and one of arch3, so every source appears in the log.
    EXPECT_EQ(count, 7u);
}

TEST_F(Unrec, ADeviceNamingNoSiteAndADrawGivingNoneLeaveTheirSourcesLogged) {
    // The device is matched and can be drawn, but its name leads to no node. The lookup's partial
    // success at east must not be taken as a place for the sources.
    devices({{"east.nosuch", 1}});
    ASSERT_NE(open({{"arch2", {"t1", "t2"}, {}}, {"arch3", {"u1"}, {}}}), nullptr);
    a->auto_assign_traffic(nullptr, 0);
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: t1 t2", "arch3: u1"}));
    EXPECT_NE(log().find("Source arch2.t1 was left unassigned.\nSource arch2.t2 was left unassigned.\n"
                         "Source arch3.u1 was left unassigned.\n"),
              std::string::npos);
    // A device that received nothing must not be listed as if it had.
    EXPECT_EQ(log().find("assigned to edge device"), std::string::npos);
    /* A device of weight 0: the draw gives none. */
    drv::reset();
    // The dialogs are already gone through the reset, so no assistant still holds the old list.
    delete edges;
    edges = new Nt_Edge_Device_Array;
    devices({{"east.gw", 0}});
    ASSERT_NE(open({{"arch2", {"t1"}, {}}}), nullptr);
    // Clears earlier errors, so that the text found below must come from this draw.
    KelX_Errors_Clear();
    // Runs the device pass directly, without the question. The only weight is 0, so there is no
    // share to draw from and the source has to stay.
    a->do_assign_edges();
    EXPECT_EQ(left(), (std::vector<std::string>{"arch2: t1"}));
    EXPECT_NE(tk::errors_text().find("Unable to select an edge device."), std::string::npos);
    EXPECT_TRUE(aliases(gw).empty());
}

TEST_F(Unrec, TheQuestionFollowsTheEdgeDeviceList) {
    devices({{"east.gw", 1}});
    ASSERT_NE(open({{"arch2", {"t1"}, {}}}), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    HuxT_Dbox *ask = drv::dialog("Assign Without Suggestions");
    ASSERT_NE(ask, nullptr);
    // Joins the message control's lines with newlines, so that both lines are compared at once.
    auto text = [&]() {
        auto *l = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(ask, "le_msg")));
        std::string out;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) out += std::string(i ? "\n" : "") + Kel_Textlist_Line_Get(l, i);
        return out;
    };
    EXPECT_EQ(text(), "All unrecognized sources with suggestions have been assigned to network objects.\n"
                      "Should the remaining sources be assigned to edge devices?");
    Nt_Edge_Device_Array none;
    // Hands the question an empty list, as if the user had removed all devices. Yes is disabled
    // and the second line changes from a question to a request.
    Nt_Unrec_Site_Edge::devices_changed(Hux_Dbox_State_Get(ask), none);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(ask, "be_yes")));
    EXPECT_EQ(text(), "All unrecognized sources with suggestions have been assigned to network objects.\n"
                      "Please specify edge devices to automatically assign the remaining sources.");
    // The first list has a matched device, so Yes comes back: the state follows the last list told
    // and is not fixed once disabled.
    Nt_Unrec_Site_Edge::devices_changed(Hux_Dbox_State_Get(ask), *edges);
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(ask, "be_yes")));
    /* The assistant closed under the question takes the question with it. */
    delete a;
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
}

TEST_F(Unrec, TheEdgeDeviceBrowserOfTheQuestionTellsItAtOkAndNothingOnceItIsGone) {
    devices({{"east.gw", 1}});
    ASSERT_NE(open({{"arch2", {"t1"}, {}}}), nullptr);
    ASSERT_TRUE(drv::press_button(d(), "b_auto"));
    HuxT_Dbox *ask = drv::dialog("Assign Without Suggestions");
    ASSERT_NE(ask, nullptr);
    /* The browser edits the project's list: one is made for the project. */
    ASSERT_TRUE(drv::press_button(ask, "be_edgeedevices"));
    HuxT_Dbox *browser = drv::dialog("Selecting Edge Devices");
    ASSERT_NE(browser, nullptr);
    // This list belongs to the project and is separate from the fixture's edges. That is why the
    // OK below can report no matched device although edges holds east.gw.
    ASSERT_NE(g_project->edge_devices, nullptr);
    /* OK with no matched device: the question cannot be answered Yes. */
    ASSERT_TRUE(drv::press_button(browser, "b_ok"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(ask, "be_yes")));
    /* Answered before the browser's OK: the OK tells nobody. */
    ASSERT_TRUE(drv::press_button(ask, "be_edgeedevices"));
    browser = drv::dialog("Selecting Edge Devices");
    ASSERT_NE(browser, nullptr);
    // The question goes while the browser stays open, so the browser is left with nobody to tell.
    ASSERT_TRUE(drv::press_button(ask, "be_no"));
    EXPECT_EQ(drv::dialog("Assign Without Suggestions"), nullptr);
    ASSERT_TRUE(drv::press_button(browser, "b_ok")); /* ASan: no question left to touch */
    // The test frees the list the browser had made and clears the pointer, so that the project is
    // destroyed in TearDown without it.
    Nt_Edge_Devices_Delete(static_cast<Nt_Edge_Device_Array *>(g_project->edge_devices));
    g_project->edge_devices = nullptr;
}

// A plain function on strings, so no fixture is needed. The top name counts only as a whole first
// part: "campusx.gw" keeps its start although it begins with "campus", and an empty top name
// removes nothing.
TEST(UnrecNames, ADeviceLosesTheTopSubnetsNameOnlyWhenItStartsWithIt) {
    const struct {
        const char *device, *top, *below;
    } cases[] = {{"campus.east.gw", "campus", "east.gw"}, {"east.gw", "campus", "east.gw"},
                 {"top.r1", "top", "r1"},                 {"r1", "top", "r1"},
                 {"campusx.gw", "campus", "campusx.gw"},  {"gw", "", "gw"}};
    for (const auto &c : cases)
        EXPECT_EQ(nt_unrec_device_name_below_top(c.device, c.top), c.below) << c.device;
}

} // namespace
