/*
** The result chooser as the user meets it: its title and controls, the
** tree of results files (tags, target paths, disabled statistics), the
** selection rules, the operations run over the selection, comparison over
** a set of files, results rewritten on disk, the parameter dialog, the
** handlers and the preview.
*/
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "an_test_util.h"
#include "fi.h"

namespace {

using namespace antest;
namespace drv = hux::driver;

const char *const kTree = "TraceTree";

/* What the handlers saw. */
struct Handled {
    int shown = 0, added = 0, closed = 0;
    std::vector<AnT_Panel *> kept;
    int answer = 1; /* what the show and add handlers answer */
};

int on_show(void *state, AnT_Panel *panel) {
    auto *h = static_cast<Handled *>(state);
    h->shown++;
    if (h->answer == 1) h->kept.push_back(panel);
    return h->answer;
}
int on_add(void *state, AnT_Panel *panel) {
    auto *h = static_cast<Handled *>(state);
    h->added++;
    if (h->answer == 1) h->kept.push_back(panel);
    return h->answer;
}
void on_close(void *state) { static_cast<Handled *>(state)->closed++; }

class AnChooserDbox : public Fixture {
protected:
    Model_Ptr model{an_model_create()};
    Handled handled;
    void SetUp() override {
        Fixture::SetUp();
        Amptr = model.get();
        AnI_Chooser_Preview_On = 0;
        AnI_Chooser_Preview_Rect = {-1, -1, -1, -1};
    }
    void TearDown() override {
        for (HuxT_Dbox *d : drv::dialogs()) Hux_Dbox_Destroy(d);
        for (AnT_Panel *p : handled.kept) an_panel_destroy(p);
        AnI_Chooser_Preview_On = 0;
        Fixture::TearDown();
    }
    HuxT_Dbox *open(int options = 0, int trace_type = 0, const char *set = nullptr, KelT_Textlist *paths = nullptr) {
        return an_chooser_dbox_open({20, 30}, trace_type, options, set, paths, &handled, on_show, on_add, on_close);
    }
    static AnT_Chooser_Dbox_State *state(HuxT_Dbox *d) {
        return static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(d));
    }
    /* The selected nodes' paths, oldest first. */
    static std::vector<std::string> selected(HuxT_Dbox *d) {
        std::vector<std::string> out;
        KelT_Ll_Desc *sel = state(d)->selection;
        for (int i = 0; i < an_list_count(sel); i++) {
            std::string path;
            for (auto *n = static_cast<HuxT_Tree_Node *>(sel->items[i]); n; n = Hux_Tree_Node_Parent_Get(n))
                path = std::string(Hux_Tree_Node_Text_Get(n)) + (path.empty() ? "" : "/" + path);
            out.push_back(path);
        }
        return out;
    }
    static bool enabled(HuxT_Dbox *d, const char *ctl) { return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, ctl)); }
    static std::string icon(HuxT_Dbox *d, const std::string &path) {
        HuxT_Tree_Node *n = drv::tree_node(d, kTree, path);
        HuxT_Icon *i = n ? Hux_Tree_Node_Open_Icon_Get(n) : nullptr;
        return i ? i->name : "(none)";
    }
    /* The names of the children of the node at the path. */
    static std::vector<std::string> children(HuxT_Dbox *d, const std::string &path) {
        std::vector<std::string> out;
        HuxT_Tree_Node *n = drv::tree_node(d, kTree, path);
        if (n) Hux_Tree_Node_Expand(Hux_Dbox_Ctl_Get(d, kTree), n);
        for (int i = 0; i < Hux_Tree_Node_Child_Count(n); i++)
            out.emplace_back(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(n, i)));
        return out;
    }
    /* A results file "run": an object n1 with the statistics a, b, c and
    ** "none" (no ordinary value before the last entry), a global g. */
    void write_run(const char *name = "run", double scale = 1) {
        write_ov(name, {level(OvC_Elem_Object, "n1", -1), stat_elem("a", 0, at_index({1 * scale, 2, 3})),
                        stat_elem("b", 0, at_index({4 * scale, 5, 6})), stat_elem("c", 0, at_index({7 * scale, 8, 9})),
                        stat_elem("none", 0, at_index({UNDEF, PINF, 1})), stat_elem("g", -1, at_index({1, 1, 1}))});
    }
    std::string file_path(const char *name) { return model_file(std::string(name) + ".ov"); }
};

/* ------------------------------------------------------------------------
** The dialog and its controls
*/
TEST_F(AnChooserDbox, TitlesOperationsInTheirOrderAndButtonsAtTheStart) {
    write_run();
    for (const char *f : {"zeta", "alpha"}) std::ofstream(model_file(std::string(f) + ".fl.x")) << "x";
    HuxT_Dbox *d = open(0, AnC_Zone_Cdf);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "View Results");
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({20, 30, 500, 435}));
    HuxT_Control *op = Hux_Dbox_Ctl_Get(d, "FilterChoice");
    std::vector<std::string> items;
    for (int i = 0; i < Hux_Ctl_Popup_Count(op); i++) items.emplace_back(Hux_Ctl_Popup_Item(op, i));
    EXPECT_EQ(items, (std::vector<std::string>{"As Is", "Probability Density (PDF)", "Cumulative Distribution (CDF)",
                                               "Probability Mass (PMF)", "Histogram (Sample Distribution)",
                                               "Histogram (Time Distribution)", "Scatter Plot (Time Join)", "alpha",
                                               "zeta"}));
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(op), "Cumulative Distribution (CDF)");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "OverlaidChoice")), "Statistics Stacked");
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "CompareChoice"), nullptr);
    for (const char *c : {"Show", "Add", "Unselect"}) EXPECT_FALSE(enabled(d, c)) << c;
    EXPECT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1/a"));
    for (const char *c : {"Show", "Add", "Unselect"}) EXPECT_TRUE(enabled(d, c)) << c;
    /* The layout: the tree above the pop-ups, the buttons along the foot. */
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, kTree), &b);
    const int w = 480, h = 405;
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({10, 10, w - 10, h - 78}));
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, "Close"), &b);
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({w - 90, h - 34, w - 10, h - 10}));

    /* A compiled filter that cannot load: the message, and nothing stays
    ** selected. */
    ASSERT_TRUE(drv::choose_popup(d, "FilterChoice", "alpha"));
    EXPECT_EQ(messages().back(), "Unable to Load Filter (alpha)");
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    EXPECT_FALSE(enabled(d, "Show"));
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(handled.closed, 0); /* only Close calls the close handler */

    d = open(0x40);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Compare Results");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "OverlaidChoice")), "Statistics Overlaid");
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_EQ(handled.closed, 1);
    EXPECT_EQ(drv::dialog("Compare Results"), nullptr);
}

/* ------------------------------------------------------------------------
** Selection
*/
TEST_F(AnChooserDbox, WhatASecondSelectionDoesByLayoutOptionAndMode) {
    write_run();
    const std::string a = "Panels and Files/run/n1/a", b = "Panels and Files/run/n1/b",
                      c = "Panels and Files/run/n1/c";
    struct Case {
        const char *what;
        int options;
        const char *layout;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"stacked takes any number", 0, "Statistics Stacked", {a, b}},
        {"individual replaces", 0, "Individual Statistic", {b}},
        {"one statistic at a time", 0x100, "Statistics Overlaid", {b}},
    };
    for (const Case &k : cases) {
        HuxT_Dbox *d = open(k.options);
        ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", k.layout));
        ASSERT_TRUE(drv::click_tree_node(d, kTree, a));
        ASSERT_TRUE(drv::click_tree_node(d, kTree, b));
        EXPECT_EQ(selected(d), k.after) << k.what;
        EXPECT_EQ(icon(d, b), "checkbox") << k.what;
        EXPECT_EQ(icon(d, a), k.after.size() == 2 ? "checkbox" : "blank_checkbox") << k.what;
        EXPECT_EQ(icon(d, "Panels and Files/run/n1"), "dot_checkbox") << k.what;
        Hux_Dbox_Destroy(d);
    }
    /* Three stacked, then "Individual Statistic": the newest stays.  A
    ** second click on a statistic deselects it; a click on a group node
    ** deselects everything below it and selects nothing. */
    HuxT_Dbox *d = open();
    for (const std::string &p : {a, b, c}) ASSERT_TRUE(drv::click_tree_node(d, kTree, p));
    EXPECT_EQ(selected(d), (std::vector<std::string>{a, b, c}));
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Individual Statistic"));
    EXPECT_EQ(selected(d), std::vector<std::string>{c});
    ASSERT_TRUE(drv::click_tree_node(d, kTree, c));
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Overlaid"));
    for (const std::string &p : {a, b}) ASSERT_TRUE(drv::click_tree_node(d, kTree, p));
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/g"));
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1"));
    EXPECT_EQ(selected(d), std::vector<std::string>{"Panels and Files/run/g"});
    EXPECT_EQ(icon(d, "Panels and Files/run/n1"), "blank_checkbox");
    ASSERT_TRUE(drv::press_button(d, "Unselect"));
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    /* The scatter takes any number. */
    ASSERT_TRUE(drv::choose_popup(d, "FilterChoice", "Scatter Plot (Time Join)"));
    EXPECT_EQ(state(d)->num_wanted, AnC_Chooser_Any);
}

/* A leaf without ordinary values is disabled and says why; once the file
** holds data (rewritten in place) the same click selects it. */
TEST_F(AnChooserDbox, ADisabledStatisticSaysWhyUntilItHoldsData) {
    write_run();
    HuxT_Dbox *d = open();
    const std::string none = "Panels and Files/run/n1/none";
    EXPECT_EQ(icon(d, none), "disabled_checkbox");
    ASSERT_TRUE(drv::click_tree_node(d, kTree, none));
    EXPECT_EQ(messages().back(), "Statistic has only invalid or infinite values. | none");
    EXPECT_EQ(selected(d), std::vector<std::string>{});

    /* The same layout with data, copied over the open file's bytes. */
    tk::Temp_Dir other{"an2"};
    const char *od = other.c_str();
    Kel_Tfile_Dirs_Set(1, &od);
    write_ov("run", {level(OvC_Elem_Object, "n1", -1), stat_elem("a", 0, at_index({1, 2, 3})),
                     stat_elem("b", 0, at_index({4, 5, 6})), stat_elem("c", 0, at_index({7, 8, 9})),
                     stat_elem("none", 0, at_index({5, 5, 1})), stat_elem("g", -1, at_index({1, 1, 1}))});
    const char *own = models.c_str();
    Kel_Tfile_Dirs_Set(1, &own);
    {
        std::ifstream in(other.file("run.ov"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fstream out(file_path("run"), std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(drv::click_tree_node(d, kTree, none));
    EXPECT_EQ(selected(d), std::vector<std::string>{none});
    EXPECT_EQ(icon(d, none), "checkbox");

    /* No value at all: "Statistic has no data." */
    char reason[AnC_Text_Size];
    EXPECT_EQ(an_file_element_invalid_data_message_get(nullptr, reason), 1);
    EXPECT_STREQ(reason, "Statistic has no data.");
}

/* ------------------------------------------------------------------------
** The tree of a results file
*/
TEST_F(AnChooserDbox, TagsComeFirstAsCopiesOfTheFileNode) {
    write_ov("tags", {{OvC_Elem_Statistic, "G", -1, "", {}, false},
                      {OvC_Elem_Report, "none", 0, "", at_index({1, 2, 3}), true},
                      {OvC_Elem_Report, "B", 0, "", at_index({4, 5, 6}), true},
                      {OvC_Elem_Report, "A", 0, "", at_index({7, 8, 9}), true},
                      level(OvC_Elem_Object, "top", -1), stat_elem("load", 4, at_index({1, 2, 3}))});
    HuxT_Dbox *d = open();
    EXPECT_EQ(children(d, "Panels and Files/tags"), (std::vector<std::string>{"A", "B", "G", "top"}));
    EXPECT_EQ(children(d, "Panels and Files/tags/A"), std::vector<std::string>{"G"});
    EXPECT_EQ(children(d, "Panels and Files/tags/top"), std::vector<std::string>{"load"});
    /* Each tag's statistic is its series, selectable under the
    ** statistic's name; the untagged content points at "none". */
    for (const char *tag : {"A", "B"}) {
        HuxT_Tree_Node *n = drv::tree_node(d, kTree, std::string("Panels and Files/tags/") + tag + "/G");
        ASSERT_NE(n, nullptr) << tag;
        auto *e = static_cast<OvT_Element *>(an_chooser_node_state(n)->element_or_vector);
        EXPECT_STREQ(Ov_File_Element_Name_Get(e), tag);
        EXPECT_EQ(an_chooser_node_state(n)->selectable, 1);
    }
    HuxT_Tree_Node *g = drv::tree_node(d, kTree, "Panels and Files/tags/G");
    EXPECT_STREQ(Ov_File_Element_Name_Get(static_cast<OvT_Element *>(an_chooser_node_state(g)->element_or_vector)),
                 "none");
    /* The copies never close the file: the node does, once (the leak and
    ** double-free checks hold it to that). */
    EXPECT_EQ(an_chooser_node_state(drv::tree_node(d, kTree, "Panels and Files/tags/A"))->owns_file, 0);
    EXPECT_EQ(an_chooser_node_state(drv::tree_node(d, kTree, "Panels and Files/tags"))->owns_file, 1);
}

/* Target paths: the object and its bracketed siblings with something
** between the brackets. */
TEST_F(AnChooserDbox, TargetPathsShowTheObjectAndItsBracketedSiblings) {
    write_ov("net", {level(OvC_Elem_Object, "top", -1), level(OvC_Elem_Object, "n1", 0),
                     stat_elem("load", 1, at_index({1, 2, 3})), level(OvC_Elem_Object, "n1 [x]", 0),
                     stat_elem("load", 3, at_index({1, 2, 3})), level(OvC_Elem_Object, "n1 []", 0),
                     level(OvC_Elem_Object, "n1 [x]y", 0), level(OvC_Elem_Object, "n2", 0)});
    KelT_Textlist *paths = Kel_Textlist_Create();
    Kel_Textlist_Append(paths, "top.n1");
    HuxT_Dbox *d = open(0, 0, nullptr, paths);
    EXPECT_EQ(children(d, "Panels and Files/net"), (std::vector<std::string>{"top.n1 [x]", "top.n1"}));
    EXPECT_EQ(children(d, "Panels and Files/net/top.n1"), std::vector<std::string>{"load"});
    Hux_Dbox_Destroy(d);
    /* A path without element or siblings still gets its node. */
    Kel_Textlist_Line_Set(paths, 0, "top.nowhere");
    d = open(0, 0, nullptr, paths);
    EXPECT_EQ(children(d, "Panels and Files/net"), std::vector<std::string>{"top.nowhere"});
    Kel_Textlist_Destroy(paths);
}

/* Target paths name the selected objects as the editors do, below the top
** subnet ("backbone", "west.gw"); a results file names them as their
** probes did, from the top subnet ("top.backbone") or from below it
** ("west.gw"), for one object both.  A path finds its object in either
** form; a name that only begins with "top" is not the top subnet's. */
TEST_F(AnChooserDbox, TargetPathsFindTheirObjectsWithOrWithoutTheTopSubnet) {
    write_ov("net", {level(OvC_Elem_Object, "top", -1),                             /* 0 */
                     level(OvC_Elem_Object, "backbone", 0),                          /* 1 */
                     stat_elem("utilization", 1, at_index({1, 2, 3})),               /* 2 */
                     level(OvC_Elem_Object, "west", 0),                              /* 3 */
                     level(OvC_Elem_Object, "gw", 3),                                /* 4 */
                     stat_elem("ETE Delay", 4, at_index({1, 2, 3})),                 /* 5 */
                     level(OvC_Elem_Object, "n1 [x]", 0),                            /* 6 */
                     stat_elem("load", 6, at_index({1, 2, 3})),                      /* 7 */
                     level(OvC_Elem_Object, "west", -1),                             /* 8 */
                     level(OvC_Elem_Object, "gw", 8),                                /* 9 */
                     stat_elem("busy", 9, at_index({1, 2, 3})),                      /* 10 */
                     level(OvC_Elem_Object, "a", -1),                                /* 11 */
                     stat_elem("load", 11, at_index({1, 2, 3}))});
    const struct Case {
        const char *path;
        std::vector<std::string> shown;
    } cases[] = {
        {"backbone", {"top.backbone"}},
        {"top.backbone", {"top.backbone"}},
        {"west.gw", {"top.west.gw", "west.gw"}},
        {"top.west.gw", {"top.west.gw", "west.gw"}},
        {"n1", {"top.n1 [x]"}},           /* its bracketed siblings, from the top */
        {"a", {"a"}},                     /* below the top subnet only */
        {"topx.a", {"topx.a"}},           /* not "a": nothing there */
        {"nowhere", {"nowhere"}},
    };
    KelT_Textlist *paths = Kel_Textlist_Create();
    Kel_Textlist_Append(paths, "");
    for (const Case &c : cases) {
        Kel_Textlist_Line_Set(paths, 0, c.path);
        HuxT_Dbox *d = open(0, 0, nullptr, paths);
        std::vector<std::string> shown = children(d, "Panels and Files/net");
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.path;
        Hux_Dbox_Destroy(d);
    }
    /* The link's statistic is there to choose. */
    Kel_Textlist_Line_Set(paths, 0, "backbone");
    HuxT_Dbox *d = open(0, 0, nullptr, paths);
    EXPECT_EQ(children(d, "Panels and Files/net/top.backbone"), std::vector<std::string>{"utilization"});
    Hux_Dbox_Destroy(d);
    Kel_Textlist_Destroy(paths);
}

/* ------------------------------------------------------------------------
** Operations
*/
TEST_F(AnChooserDbox, ATwoInputFilterFoldsOverTheWholeList) {
    KelT_Textlist *inputs = Kel_Textlist_Create(), *names = Kel_Textlist_Create(), *values = Kel_Textlist_Create();
    for (const char *i : {"input 0", "input 1"}) Kel_Textlist_Append(inputs, i);
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (const char *n : {"f: A", "f: B", "f: C", "f: D"}) Kel_Ll_Append_Tail(list, stat_of(at_index({1, 2, 3}), n));
    int mode = 0;
    an_chooser_vectors_process(list, AnC_Zone_Together, "adder", inputs, names, values, &mode, 1);
    ASSERT_EQ(an_list_count(list), 1);
    auto *r = static_cast<AnT_Vector *>(list->items[0]);
    const std::vector<double> sums = points(&r->data).y;
    ASSERT_GE(sums.size(), 2u);
    EXPECT_EQ(sums[0], 4);
    EXPECT_EQ(sums[1], 8);
    EXPECT_EQ(text(r->stat_name), "adder of f: A,f: B,f: C,f: D");
    EXPECT_EQ(r->operations->count, 3); /* three runs, each recorded */
    an_dealloc_vector(r);
    Kel_Ll_Clear(list);

    Kel_Ll_Destroy(list);
    for (KelT_Textlist *t : {inputs, names, values}) Kel_Textlist_Destroy(t);
}

/* The operation determination: histograms keep their interval when chosen
** again, others empty the lists; a filter that cannot load takes nothing. */
TEST_F(AnChooserDbox, TheOperationOfEachNameAndTheIntervalKept) {
    KelT_Textlist *inputs = Kel_Textlist_Create(), *names = Kel_Textlist_Create(), *values = Kel_Textlist_Create();
    char filter[AnC_Text_Size] = "";
    int type = 0, wanted = 1;
    struct Case {
        const char *name;
        int type;
        std::vector<std::string> params;
    };
    const Case cases[] = {{"As Is", 1, {}},
                          {"Probability Density (PDF)", 6, {}},
                          {"Cumulative Distribution (CDF)", 7, {}},
                          {"Probability Mass (PMF)", 8, {}},
                          {"Histogram (Sample Distribution)", 4, {"0.0"}},
                          {"Histogram (Time Distribution)", 5, {"0.0"}},
                          {"Scatter Plot (Time Join)", 2, {}}};
    for (const Case &c : cases) {
        an_chooser_trace_operation_determine(c.name, &type, &wanted, filter, inputs, names, values);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(wanted, AnC_Chooser_Any) << c.name;
        EXPECT_EQ(tk::lines(values), c.params) << c.name;
    }
    an_chooser_trace_operation_determine("Histogram (Sample Distribution)", &type, &wanted, filter, inputs, names, values);
    Kel_Textlist_Line_Set(values, 0, "2.5");
    an_chooser_trace_operation_determine("Histogram (Sample Distribution)", &type, &wanted, filter, inputs, names, values);
    EXPECT_EQ(tk::lines(values), std::vector<std::string>{"2.5"});
    EXPECT_EQ(tk::lines(names), std::vector<std::string>{"sampling interval"});
    an_chooser_trace_operation_determine("gain", &type, &wanted, filter, inputs, names, values);
    EXPECT_STREQ(filter, "gain");
    EXPECT_EQ(tk::lines(inputs), std::vector<std::string>{"input 0"});
    EXPECT_EQ(Kel_Textlist_Count(names), 1);
    an_chooser_trace_operation_determine("no such filter", &type, &wanted, filter, inputs, names, values);
    EXPECT_EQ(wanted, 0);
    EXPECT_EQ(messages().back(), "Unable to Load Filter (no such filter)");
    for (KelT_Textlist *t : {inputs, names, values}) Kel_Textlist_Destroy(t);
}

/* Show builds the panel for the show handler; a handler that keeps nothing
** leaves the panel to the chooser (the leak check holds it to that). */
TEST_F(AnChooserDbox, ShowAndAddHandTheirPanelToTheHandlers) {
    write_run();
    HuxT_Dbox *d = open(0, AnC_Zone_Pdf);
    for (const char *s : {"a", "b"}) ASSERT_TRUE(drv::click_tree_node(d, kTree, std::string("Panels and Files/run/n1/") + s));
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_EQ(handled.kept.size(), 1u);
    AnT_Panel *p = handled.kept[0];
    ASSERT_EQ(an_list_count(p->zones), 2); /* stacked: one graph each */
    EXPECT_EQ(an_panel_zone(p, 0)->kind, 1);
    EXPECT_EQ(text(an_zone_vector(an_panel_zone(p, 0), 0)->stat_name), "Probability Density of a");
    EXPECT_EQ(text(an_zone_vector(an_panel_zone(p, 1), 0)->stat_name), "Probability Density of b");
    /* A PDF of statistics in seconds: generic units, no start date. */
    EXPECT_EQ(p->axis_mode, 0);
    EXPECT_EQ(p->time_unit, 2);
    EXPECT_EQ(p->start_date, nullptr);
    /* A right click previews the statistic as it is, whatever the
    ** operation, which stays chosen; the next update previews the
    ** selection by it. */
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1/c", true));
    AnT_Panel *preview = state(d)->preview_panel;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(text(an_zone_vector(an_panel_zone(preview, 0), 0)->stat_name), "c");
    EXPECT_EQ(text(preview->title), "c");
    EXPECT_EQ(state(d)->trace_type, AnC_Zone_Pdf);
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Stacked"));
    EXPECT_EQ(text(preview->title), "Preview");
    EXPECT_EQ(text(an_zone_vector(an_panel_zone(preview, 0), 0)->stat_name), "Probability Density of a");
    ASSERT_TRUE(drv::set_check(d, "Preview", false));
    handled.answer = 0;
    ASSERT_TRUE(drv::press_button(d, "Add"));
    EXPECT_EQ(handled.added, 1);
    EXPECT_EQ(handled.kept.size(), 1u);

    /* As Is, overlaid: one graph with the file's start date. */
    handled.answer = 1;
    ASSERT_TRUE(drv::choose_popup(d, "FilterChoice", "As Is"));
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Overlaid"));
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_EQ(handled.kept.size(), 2u);
    p = handled.kept[1];
    EXPECT_EQ(an_list_count(p->zones), 1);
    EXPECT_EQ(an_list_count(an_panel_zone(p, 0)->vectors), 2);
    EXPECT_EQ(p->axis_mode, 2);
    EXPECT_EQ(text(p->start_date), "Jan 01 2000");
}

/* Compare over a set of three files, one without the statistic: one
** statistic from each of the other two, labelled with their nicknames. */
TEST_F(AnChooserDbox, ComparingTakesTheStatisticFromEveryFileOfTheSet) {
    write_run("r1");
    write_run("r2", 2);
    write_ov("r3", {stat_elem("g", -1, at_index({1, 1, 1}))});
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "r1");
    KelT_Textlist *files = Kel_Textlist_Create(), *nicks = Kel_Textlist_Create();
    for (const char *f : {"r1", "r2", "r3"}) Kel_Textlist_Append(files, f);
    for (const char *n : {"first", "second", "third"}) Kel_Textlist_Append(nicks, n);
    an_model_file_set_register(model.get(), "this", "This Scenario", files, nicks, -1);
    an_model_file_set_register(model.get(), "Scenario", "All Runs", files, nicks, -1);
    HuxT_Dbox *d = open(0xC0 | 1, 1, "Scenario");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "CompareChoice")), "All Runs");
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/n1/a"));
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_EQ(handled.kept.size(), 1u);
    AnT_Zone *z = an_panel_zone(handled.kept[0], 0);
    ASSERT_EQ(an_list_count(z->vectors), 2);
    EXPECT_EQ(text(an_zone_vector(z, 0)->file_name), "first");
    EXPECT_EQ(text(an_zone_vector(z, 1)->file_name), "second");
    EXPECT_EQ(points(&an_zone_vector(z, 1)->data).y[0], 2);
    /* The pop-up's first entry leaves compare mode; another set enters it
    ** again, keeping the statistic selected. */
    ASSERT_TRUE(drv::choose_popup(d, "CompareChoice", "This Scenario"));
    EXPECT_EQ(state(d)->chooser_options & AnC_Chooser_Compare, 0);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Compare Results");
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/n1/b"));
    EXPECT_EQ(selected(d), (std::vector<std::string>{"Panels and Files/n1/a", "Panels and Files/n1/b"}));
    ASSERT_TRUE(drv::choose_popup(d, "CompareChoice", "All Runs"));
    EXPECT_NE(state(d)->chooser_options & AnC_Chooser_Compare, 0);
    EXPECT_EQ(selected(d), std::vector<std::string>{"Panels and Files/n1/b"});
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_EQ(handled.kept.size(), 2u);
    EXPECT_EQ(an_list_count(an_panel_zone(handled.kept[1], 0)->vectors), 2);
    for (KelT_Textlist *t : {files, nicks}) Kel_Textlist_Destroy(t);
}

/* A set with a selection asks which files to compare: the check-list
** opens on the set's nicknames with the compared ones ticked, and the
** files ticked there are those compared; Cancel builds nothing. */
TEST_F(AnChooserDbox, TheFilesComparedAreTheOnesTickedInTheCheckList) {
    write_run("r1");
    write_run("r2", 2);
    write_run("r3", 3);
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "r1");
    KelT_Textlist *files = Kel_Textlist_Create(), *nicks = Kel_Textlist_Create();
    for (const char *f : {"r1", "r2", "r3"}) Kel_Textlist_Append(files, f);
    for (const char *n : {"first", "second", "third"}) Kel_Textlist_Append(nicks, n);
    an_model_file_set_register(model.get(), "this", "This Scenario", files, nicks, -1);
    an_model_file_set_register(model.get(), "Scenario", "All Runs", files, nicks, 0);
    HuxT_Dbox *d = open(0xC0, 1, "Scenario");
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/n1/b"));
    ASSERT_TRUE(drv::press_button(d, "Show"));
    HuxT_Dbox *list = drv::dialog("All Runs");
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(list, "l_0")), "Select the result files that you wish to compare.");
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(list, "first")), reinterpret_cast<void *>(1));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(list, "third")), nullptr);
    ASSERT_TRUE(drv::press_button(list, "Cancel"));
    EXPECT_EQ(handled.shown, 0);
    ASSERT_TRUE(drv::press_button(d, "Show"));
    list = drv::dialog("All Runs");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(drv::set_check(list, "first", false));
    ASSERT_TRUE(drv::set_check(list, "third", true));
    ASSERT_TRUE(drv::press_button(list, "OK"));
    ASSERT_EQ(handled.kept.size(), 1u);
    AnT_Zone *z = an_panel_zone(handled.kept[0], 0);
    ASSERT_EQ(an_list_count(z->vectors), 1);
    EXPECT_EQ(text(an_zone_vector(z, 0)->file_name), "third");
    EXPECT_EQ(tk::lines(state(d)->compared_file_names), std::vector<std::string>{"third"});
    /* A chooser closed with its check-list open takes the list along. */
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_NE(drv::dialog("All Runs"), nullptr);
    ASSERT_TRUE(drv::close_dialog(d));
    EXPECT_EQ(drv::dialog("All Runs"), nullptr);
    for (KelT_Textlist *t : {files, nicks}) Kel_Textlist_Destroy(t);
}

/* Results rewritten after the tree was built: Show gives the notice, and
** closing it closes the chooser. */
TEST_F(AnChooserDbox, ResultsRewrittenOnDiskGiveTheNoticeThatClosesTheChooser) {
    write_run();
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1/a"));
    write_run("run", 3);
    ASSERT_TRUE(drv::press_button(d, "Show"));
    EXPECT_EQ(handled.shown, 0);
    HuxT_Dbox *notice = drv::dialog("Notice");
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> lines;
    for (const char *l : {"l_0", "l_1", "l_2"}) lines.emplace_back(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(notice, l)));
    EXPECT_EQ(lines, (std::vector<std::string>{"The results have changed on disk.",
                                               "These changes cannot be incorporated automatically.",
                                               "Please re-open View Results."}));
    EXPECT_EQ(state(d)->stale, 1);
    ASSERT_TRUE(drv::press_button(notice, "Close"));
    EXPECT_EQ(drv::dialog("View Results"), nullptr);
    EXPECT_EQ(handled.closed, 0);
}

/* ------------------------------------------------------------------------
** The parameter dialog
*/
TEST_F(AnChooserDbox, ParametersMustBeNumbersAndCancelKeepsWhatWasAccepted) {
    write_run();
    HuxT_Dbox *d = open(0, AnC_Zone_Sample_Hist);
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1/a"));
    ASSERT_TRUE(drv::press_button(d, "Show"));
    HuxT_Dbox *p = drv::dialog("Enter Parameters");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(drv::cell_text(p, "ParamTable", -1, 0), "Parameter");
    EXPECT_EQ(drv::cell_text(p, "ParamTable", 0, 0), "sampling interval");
    EXPECT_EQ(drv::cell_text(p, "ParamTable", 0, 1), "0.0");
    struct Case {
        const char *typed;
        int stored;
    };
    for (const Case &c : {Case{"", 0}, Case{"abc", 0}, Case{"1e-3", 1}}) {
        if (Hux_Ctl_Table_Cell_Edit_Open(Hux_Dbox_Ctl_Get(p, "ParamTable"))) drv::retype_cell(p, "ParamTable", c.typed);
        int stored = drv::edit_cell(p, "ParamTable", 0, 1, c.typed);
        EXPECT_EQ(stored, c.stored) << c.typed;
        if (!c.stored) {
            EXPECT_EQ(messages().back(), "Parameter values must be floating-point numbers.") << c.typed;
            /* OK then does nothing: the refused value keeps the edit. */
            ASSERT_TRUE(drv::press_button(p, "Ok"));
            EXPECT_EQ(drv::dialog("Enter Parameters"), p) << c.typed;
            EXPECT_EQ(handled.shown, 0);
        }
    }
    EXPECT_EQ(tk::lines(state(d)->filter_param_values), std::vector<std::string>{"1e-3"});
    /* A preview of one statistic keeps the interval entered. */
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/run/n1/b", true));
    ASSERT_TRUE(drv::set_check(d, "Preview", false));
    EXPECT_EQ(tk::lines(state(d)->filter_param_values), std::vector<std::string>{"1e-3"});
    /* Cancel ends the flow and keeps the accepted value for the next. */
    ASSERT_TRUE(drv::press_button(p, "Cancel"));
    EXPECT_EQ(handled.shown, 0);
    ASSERT_TRUE(drv::press_button(d, "Show"));
    p = drv::dialog("Enter Parameters");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(drv::cell_text(p, "ParamTable", 0, 1), "1e-3");
    ASSERT_TRUE(drv::press_button(p, "Ok"));
    ASSERT_EQ(handled.kept.size(), 1u);
    EXPECT_EQ(text(an_zone_vector(an_panel_zone(handled.kept[0], 0), 0)->stat_name),
              "Frequency [sampling interval = 0.001] of a");
    /* An operation without parameters opens no dialog; a chooser closed
    ** with its parameter dialog open takes the dialog with it. */
    EXPECT_EQ(an_chooser_param_dbox_open(state(d)->filter_input_names, state(d)->filter_param_values, nullptr,
                                         nullptr, nullptr, nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(drv::press_button(d, "Show"));
    ASSERT_NE(drv::dialog("Enter Parameters"), nullptr);
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(drv::dialog("Enter Parameters"), nullptr);
}

/* ------------------------------------------------------------------------
** Displayed statistics and the preview
*/
TEST_F(AnChooserDbox, DisplayedStatisticsFollowThePanelsOfTheModel) {
    auto labelled = [](const char *label) {
        AnT_Vector *v = stat_of(at_index({1, 2, 3}));
        Kel_Str_Dyn_Replace(&v->vert_label, label);
        return v;
    };
    AnT_Panel *one = an_panel_create(), *two = an_panel_create();
    one->serial = 0;
    Kel_Str_Dyn_Replace(&one->title, "Load");
    Kel_Ll_Append_Tail(an_panel_zone(one, 0)->vectors, labelled("x"));
    two->serial = 1;
    Kel_Ll_Append_Tail(an_panel_zone(two, 0)->vectors, labelled("y"));
    an_panelops_add_zones(two, 1, 1, nullptr, -1, 1);
    Kel_Ll_Append_Tail(an_panel_zone(two, 1)->vectors, labelled("z"));
    Kel_Ll_Append_Tail(model->panels, one);
    Kel_Ll_Append_Tail(model->panels, two);
    HuxT_Dbox *d = open(0x1);
    EXPECT_EQ(children(d, "Panels and Files"), std::vector<std::string>{"Displayed Statistics"});
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics"), (std::vector<std::string>{"panel #1: Load", "panel #2"}));
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics/panel #1: Load"), std::vector<std::string>{"x"});
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics/panel #2"),
              (std::vector<std::string>{"Graph #1: y", "Graph #2: z"}));
    /* A statistic gone from its graph leaves the selection; the node
    ** standing in its place is another's. */
    const std::string y = "Panels and Files/Displayed Statistics/panel #2/Graph #1: y";
    ASSERT_TRUE(drv::click_tree_node(d, kTree, y));
    EXPECT_EQ(selected(d), std::vector<std::string>{y});
    AnT_Vector *w = labelled("w");
    an_dealloc_vector(static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(an_panel_zone(two, 0)->vectors, 0)));
    Kel_Ll_Append_Tail(an_panel_zone(two, 0)->vectors, w);
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Stacked"));
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics/panel #2"),
              (std::vector<std::string>{"Graph #1: w", "Graph #2: z"}));
    const std::string z = "Panels and Files/Displayed Statistics/panel #2/Graph #2: z";
    ASSERT_TRUE(drv::click_tree_node(d, kTree, z));
    EXPECT_EQ(selected(d), std::vector<std::string>{z});
    /* A statistic freed and made again at the same address is another: it
    ** leaves the selection as well, and Show finds the one selected gone. */
    AnT_Vector *old_z = an_zone_vector(an_panel_zone(two, 1), 0);
    AnT_Vector *fresh = labelled("v");
    std::swap(*old_z, *fresh); /* the new statistic in the old one's record */
    an_dealloc_vector(fresh);
    HuxT_Tree_Node *kept = drv::tree_node(d, kTree, z);
    int changed = 0;
    EXPECT_EQ(an_chooser_tree_node_verify(kept, &changed), 0);
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Overlaid"));
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics/panel #2"),
              (std::vector<std::string>{"Graph #1: w", "Graph #2: v"}));
    const std::string v = "Panels and Files/Displayed Statistics/panel #2/Graph #2: v";
    ASSERT_TRUE(drv::click_tree_node(d, kTree, v));
    EXPECT_EQ(an_chooser_tree_node_verify(drv::tree_node(d, kTree, v), &changed), 1);
    /* The panel leaves the model: its node and its statistics go at the
    ** next update. */
    Kel_Ll_Delete_Element(model->panels, two);
    an_panel_destroy(two);
    ASSERT_TRUE(drv::choose_popup(d, "OverlaidChoice", "Statistics Overlaid"));
    EXPECT_EQ(selected(d), std::vector<std::string>{});
    EXPECT_EQ(children(d, "Panels and Files/Displayed Statistics"), std::vector<std::string>{"panel #1: Load"});

    /* The preview takes no serial number, stays on for the next chooser
    ** and goes with its chooser. */
    const int serial = model->next_serial;
    ASSERT_TRUE(drv::set_check(d, "Preview", true));
    EXPECT_NE(drv::dialog("Preview"), nullptr);
    ASSERT_TRUE(drv::click_tree_node(d, kTree, "Panels and Files/Displayed Statistics/panel #1: Load/x"));
    EXPECT_EQ(model->next_serial, serial);
    EXPECT_EQ(an_list_count(an_panel_zone(state(d)->preview_panel, 0)->vectors), 1);
    ASSERT_TRUE(drv::close_dialog(d));
    EXPECT_EQ(drv::dialog("Preview"), nullptr);
    EXPECT_EQ(AnI_Chooser_Preview_On, 1);
    /* A preview window resized is where the next one opens. */
    d = open(0x1);
    HuxT_Dbox *preview = drv::dialog("Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(model->next_serial, serial);
    ASSERT_TRUE(drv::resize_dialog(preview, 300, 200));
    HuxT_Bbox at;
    Hux_Dbox_Bounds_Get(preview, &at);
    EXPECT_EQ(AnI_Chooser_Preview_Rect.right - AnI_Chooser_Preview_Rect.left, 300);
    Hux_Dbox_Destroy(d);
    d = open(0x1);
    preview = drv::dialog("Preview");
    ASSERT_NE(preview, nullptr);
    HuxT_Bbox again;
    Hux_Dbox_Bounds_Get(preview, &again);
    EXPECT_EQ(std::vector<int>({again.x1, again.y1, again.x2, again.y2}), std::vector<int>({at.x1, at.y1, at.x2, at.y2}));
    ASSERT_TRUE(drv::set_check(d, "Preview", false));
    EXPECT_EQ(drv::dialog("Preview"), nullptr);
    EXPECT_EQ(AnI_Chooser_Preview_On, 0);
}

} // namespace
