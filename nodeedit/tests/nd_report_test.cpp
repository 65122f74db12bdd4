/*
** Tests of the node model report (what goes in, in which order), the
** graphic print and the code generation messages.
*/
#include <unistd.h>

#include <algorithm>

#include "nd_fixture.h"

using namespace nd_fixture;

namespace {

struct Report : Node {
    /* The report's lines from the first object entry on (the header and
    ** attribute sections left out), the names of the entries only. */
    static std::vector<std::string> entries(const std::vector<std::string> &lines) {
        std::vector<std::string> out;
        for (const std::string &l : lines)
            if (l.empty()) out.push_back("");
            else if (l.rfind("kind ", 0) == 0 || l.rfind("processor", 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> report() {
        EXPECT_EQ(nd_print_rep(), 1);
        HuxT_Dbox *pad = drv::dialog("Node Model Report: unnamed");
        return pad ? drv::pad_lines(pad) : std::vector<std::string>{"(no report)"};
    }
    /* Three modules a, b, c with streams a->b (s1), b->c (s2), a->c (s3). */
    void three() {
        place(nd_create_processor, 100, 100);
        place(nd_create_processor, 300, 100);
        place(nd_create_processor, 300, 300);
        connect(nd_stream_create, {{100, 100}, {300, 100}});
        connect(nd_stream_create, {{300, 100}, {300, 300}});
        connect(nd_stream_create, {{100, 100}, {300, 300}});
        const char *mn[] = {"a", "b", "c"}, *cn[] = {"s1", "s2", "s3"};
        for (int i = 0; i < 3; i++) {
            obj_attr_set_str(module_at(i)->attr_obj, "name", 0, mn[i]);
            obj_attr_set_str(conn(i)->attr_obj, "name", 0, cn[i]);
        }
    }
    NdT_Connection *conn(int i) { return static_cast<NdT_Connection *>(m()->connections->items[i]); }
    /* The entry line of stream i from its source to its destination. */
    std::string stream(int i, const char *from, const char *to) {
        return std::string("kind 0: ") + from + " [" + attr(conn(i)->attr_obj, "src stream") +
               "] -> " + to + " [" + attr(conn(i)->attr_obj, "dest stream") + "]";
    }
};

} // namespace

TEST_F(Report, ObjectsInSelectionOrderOrAllWhenNothingIsSelected) {
    three();
    ASSERT_EQ(m()->connections->count, 3);
    std::string s1 = stream(0, "a", "b"), s2 = stream(1, "b", "c"), s3 = stream(2, "a", "c");
    /* Nothing selected: each module, then every connection leaving it. */
    EXPECT_EQ(entries(report()), (std::vector<std::string>{"kind 0: a", s1, s3, "", "kind 0: b", s2,
                                                           "", "kind 0: c", ""}));
    /* a and s3 selected, s2 selected without its source b: s3 under a with
    ** the blank line, s2 on its own after the modules, s1 left out. */
    sel(module_at(0));
    sel(conn(2));
    sel(conn(1));
    EXPECT_EQ(entries(report()), (std::vector<std::string>{"kind 0: a", s3, "", s2}));
}

TEST_F(Report, SectionsAppearOnlyWithContent) {
    auto has = [](const std::vector<std::string> &lines, const char *title) {
        return std::find(lines.begin(), lines.end(), std::string(title) + ":") != lines.end();
    };
    std::vector<std::string> lines = report();
    EXPECT_FALSE(has(lines, "Node Model Attributes"));
    EXPECT_FALSE(has(lines, "Node Model Interface Attributes"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Node type fixed: fixed_comm"), lines.end());
    m()->model_attrs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->model_attrs, obj_attr_def_named_create("rate", AttrC_String));
    lines = report();
    auto at = std::find(lines.begin(), lines.end(), "Node Model Attributes:");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], "  rate");
}

TEST_F(Report, CodeGenerationTellsTheFileAndItsOutcome) {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    nd_bim_code_gen();
    bool written = access((dir + "/unnamed.zor.c").c_str(), F_OK) == 0;
    snprintf(m()->name, sizeof m()->name, "%s", "../escape"); /* never outside the folder */
    nd_bim_code_gen();
    ASSERT_EQ(chdir(old), 0);
    EXPECT_TRUE(written);
    auto all = drv::messages(); /* the toolkit keeps no empty last line */
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (std::vector<std::string>{"producing BIM source code in file:",
                                                "    'unnamed.zor.c'"}));
    EXPECT_EQ(all[1], (std::vector<std::string>{"producing BIM source code in file:",
                                                "    'unnamed.zor.c'", "done"}));
    EXPECT_EQ(all[3], (std::vector<std::string>{"unable to produce source in file:",
                                                "    '../escape.zor.c'"}));
}

TEST_F(Report, GraphicPrintDrawsTheModelOnTheHardCopy) {
    place(nd_create_processor, 100, 100);
    nd_print_gr();
    int hc = Hux_Window_Find("hardcopy");
    ASSERT_GE(hc, 0);
    EXPECT_FALSE(drv::display_list(hc).empty());
    EXPECT_EQ(drv::svg(hc), drv::svg());
}
