// Tests of the process model report, the graphic print and the statistic
// declaration dialogs.
#include "pr_fixture.h"
#include "stat_dbox.h"

namespace {
using namespace pr_fixture;

// The reporting helpers work in two stages: report() prints the model and returns the whole pad as
// text, and entries() filters that text down to the headings and separators whose order the
// selection cases compare.
struct Report : Process {
    std::vector<std::string> report() {
        // The pad is looked up by its full title, so these tests need a model that is still
        // unnamed. Without such a pad the result is the one line "(none)", which shows up as a
        // failed comparison instead of a null pointer being read.
        pr_print_rep();
        HuxT_Dbox *pad = drv::dialog("Process Model Report: unnamed");
        std::vector<std::string> lines = pad ? drv::pad_lines(pad) : std::vector<std::string>{"(none)"};
        // The lines are copied before the pad is destroyed, and the pad goes away so that the next
        // report() in the same test finds its own pad under this title, not the earlier one.
        if (pad) Hux_Dbox_Destroy(pad);
        return lines;
    }
    /* The entry lines of states and transitions and the blank lines after
    ** the last block. */
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        bool objects = false;
        for (const std::string &l : report()) {
            // The flag stays set from the first object heading on, so the model's own headings and
            // blank lines above it are dropped.
            if (l.rfind("unforced state", 0) == 0 || l.rfind("forced state", 0) == 0 ||
                l.rfind("transition", 0) == 0)
                objects = true;
            // From then on a line is kept when it is empty or starts without a space; the indented
            // attribute lines fall away. The empty test comes first because l[0] has no character
            // to look at in an empty line.
            if (objects && (l.empty() || l[0] != ' ')) out.push_back(l);
        }
        return out;
    }
    /* States a, b, c; transitions ab (a -> b), ca (c -> a), bb (b -> b). */
    void three() {
        const char *names[] = {"a", "b", "c"};
        int xs[] = {100, 300, 500};
        for (int i = 0; i < 3; i++) {
            PrT_State *s = place(xs[i], 100);
            ASSERT_NE(s, nullptr);
            obj_attr_set_str(s->attr_obj, "name", 0, names[i]);
        }
        // connect() finds its states by position, so the end points repeat the places used above.
        // The order of the calls fixes the indexes used by the tests: ab is 0, ca is 1, bb is 2.
        ASSERT_NE(connect({{100, 100}, {300, 100}}), nullptr);
        ASSERT_NE(connect({{500, 100}, {100, 100}}), nullptr);
        // The path from b to itself leaves by way of (300, 200), since a self-transition without
        // an intermediate point is refused.
        ASSERT_NE(connect({{300, 100}, {300, 200}, {300, 100}}), nullptr);
    }
    // A select_info of -2 means selected and -1 not selected. Everything is cleared first, so a
    // case does not inherit the selection of the one before it.
    void select(std::vector<int> states, std::vector<int> transitions) {
        for (int i = 0; i < m()->states->count; i++) state_at(i)->select_info = -1;
        for (int i = 0; i < m()->transitions->count; i++) trans_at(i)->select_info = -1;
        for (int i : states) state_at(i)->select_info = -2;
        for (int i : transitions) trans_at(i)->select_info = -2;
    }
};

using V = std::vector<std::string>;

TEST_F(Report, ObjectsOfTheSelectionOrAllStatesWithTheirTransitions) {
    three();
    // An ASSERT inside three() leaves only that helper, not the test, so the count is checked
    // again here before any index is used.
    ASSERT_EQ(m()->transitions->count, 3);
    std::string ab = "transition: a -> b", ca = "transition: c -> a", bb = "transition: b -> b";
    // With nothing selected, each state is followed by the transitions that leave it and a blank
    // line, which puts ca under c. In the last case a and c are selected with ca and bb: a has no
    // selected transition, ca goes under c, and bb, whose source b is not selected, follows at the
    // end with its own blank line.
    struct Case {
        std::vector<int> states, transitions;
        V want;
    } cases[] = {
        {{}, {}, {"unforced state: a", ab, "", "unforced state: b", bb, "", "unforced state: c", ca, ""}},
        /* a transition whose source is not selected stands alone */
        {{}, {1}, {ca, ""}},
        /* a selected state lists only its selected transitions */
        {{1}, {}, {"unforced state: b", ""}},
        {{0, 2}, {1, 2}, {"unforced state: a", "", "unforced state: c", ca, "", bb, ""}},
    };
    for (const Case &c : cases) {
        select(c.states, c.transitions);
        EXPECT_EQ(entries(), c.want);
    }
}

TEST_F(Report, ATransitionWithoutItsSourceStateIsLeftOutOfTheFullReport) {
    three();
    // Index 1 is ca, and no state has the id 999, so no state block claims it. Block c is then
    // just its heading and a blank line.
    trans_at(1)->src_state_id = 999;
    select({}, {});
    EXPECT_EQ(entries(), (V{"unforced state: a", "transition: a -> b", "", "unforced state: b",
                            "transition: b -> b", "", "unforced state: c", ""}));
}

TEST_F(Report, BlocksAreFollowedByBlankLinesOnlyWhenPrinted) {
    Kel_Textlist_Append(m()->hb_area.text, "#include <x.h>");
    Kel_Textlist_Append(m()->db_area.text, "diag();");
    Kel_Textlist_Append(m()->ext_file_set, "helpers");
    V lines = report();
    // A missing line gives lines.size(), not an error. That is why the headings are first checked
    // against the size, and why equality with the size further down proves that a heading was not
    // printed.
    auto at = [&](const std::string &l) {
        return std::find(lines.begin(), lines.end(), l) - lines.begin();
    };
    size_t hb = at("Header Block:"), db = at("Diagnostic Block:");
    ASSERT_LT(hb, lines.size());
    ASSERT_LT(db, lines.size());
    EXPECT_EQ(lines[hb + 1], "    #include <x.h>");
    EXPECT_EQ(lines[hb + 2], "");
    EXPECT_EQ(lines[hb + 3], "Diagnostic Block:"); /* the empty blocks print nothing */
    // The block's own text is at db + 1, so the blank lines start at db + 2.
    EXPECT_EQ((V{lines[db + 2], lines[db + 3], lines[db + 4]}), (V{"", "", ""}));
    EXPECT_EQ(at("State Variable Block:"), (long)lines.size());
    size_t ef = at("External File Set:");
    ASSERT_LT(ef + 1, lines.size());
    EXPECT_EQ(lines[ef + 1], "    helpers");
    EXPECT_LT(ef, at("Process Comments:"));
}

TEST_F(Report, AReportThatCannotOpenPrintsNothing) {
    // A report held open under another name keeps pr_print_rep() from opening its own. The buttons
    // must still be restored once on that path, and the open report must keep its name.
    ASSERT_EQ(obj_rep_open("other", "Other: ", "x", "", ""), 1);
    int restores = drv::counters().restore_buttons;
    pr_print_rep();
    EXPECT_EQ(drv::counters().restore_buttons, restores + 1);
    obj_rep_close();
    EXPECT_STREQ(obj_rep_last_name(), "other");
}

TEST_F(Report, TheGraphicPrintKeepsItsTitle) {
    place(100, 100);
    pr_print_gr();
    // The log entry is compared as a whole, so a change to any letter of the title fails here.
    auto log = drv::log();
    EXPECT_NE(std::find(log.begin(), log.end(), "graphic print: prgfx: Processs Model Graphic: unnamed"),
              log.end());
    int hc = Hux_Window_Find("hardcopy");
    ASSERT_GE(hc, 0);
    EXPECT_FALSE(drv::display_list(hc).empty());
}

struct Stats : Process {
    // Each descriptor gets its own allocated name, one byte longer than the text for the
    // terminator: "delay" takes 6 bytes.
    static KelT_Ll_Desc *list_of(const std::vector<std::string> &names) {
        KelT_Ll_Desc *list = Stat_Desc_List_Create();
        for (const std::string &n : names) {
            StatT_Desc *d = Stat_Desc_Create();
            d->name = static_cast<char *>(Kel_Alloc_Memory(n.size() + 1));
            memcpy(d->name, n.c_str(), n.size() + 1);
            Kel_Ll_Append_Tail(list, d);
        }
        return list;
    }
    // A null list gives an empty vector, so a model without a list can be compared like one whose
    // list has no entries.
    static V names(const KelT_Ll_Desc *list) {
        V out;
        for (int i = 0; list && i < list->count; i++)
            out.push_back(static_cast<StatT_Desc *>(list->items[i])->name);
        return out;
    }
};

TEST_F(Stats, OkReplacesTheListAndMarksTheToolChangedCancelKeepsIt) {
    m()->local_stat_descs = list_of({"delay"});
    struct Case {
        void (*open)(void);
        const char *title;
        KelT_Ll_Desc *PrT_Model::*list;
    } cases[] = {{pr_stat_dbox_local, "Declare Local Statistics", &PrT_Model::local_stat_descs},
                 {pr_stat_dbox_global, "Declare Global Statistics", &PrT_Model::global_stat_descs}};
    for (const Case &c : cases) {
        // The list that the dialog does not edit is recorded too, to show that OK on one kind of
        // statistic leaves the other alone.
        V other = names(m()->*(c.list == &PrT_Model::local_stat_descs ? &PrT_Model::global_stat_descs
                                                                      : &PrT_Model::local_stat_descs));
        V before = names(m()->*c.list);
        Hux_Tool_Saved_Set();
        c.open();
        HuxT_Dbox *d = drv::dialog(c.title);
        ASSERT_NE(d, nullptr) << c.title;
        // Row before.size() is one past the existing entries, so the edit adds a statistic: with
        // {"delay"} it goes to row 1.
        ASSERT_EQ(drv::edit_cell(d, "t_stat_reg", (int)before.size(), 0, "load"), 1) << c.title;
        ASSERT_TRUE(drv::press_button(d, "cancel"));
        EXPECT_EQ(names(m()->*c.list), before) << c.title;
        EXPECT_EQ(Hux_Tool_Saved_Get(), 1);
        c.open();
        d = drv::dialog(c.title);
        ASSERT_EQ(drv::edit_cell(d, "t_stat_reg", (int)before.size(), 0, "load"), 1) << c.title;
        ASSERT_TRUE(drv::press_button(d, "ok"));
        // The accepted list is expected in name order, whatever row the new name was typed in.
        V want = before;
        want.push_back("load");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names(m()->*c.list), want) << c.title;
        EXPECT_EQ(Hux_Tool_Saved_Get(), 0);
        EXPECT_EQ(m()->saved, 1); /* the model's own flag is left alone */
        EXPECT_EQ(names(m()->*(c.list == &PrT_Model::local_stat_descs ? &PrT_Model::global_stat_descs
                                                                      : &PrT_Model::local_stat_descs)),
                  other);
    }
}

TEST_F(Stats, TheLastOfTwoOpenDialogsToBeAcceptedWins) {
    // Both dialogs open before either is accepted, so neither shows the other's entry. OK replaces
    // the whole list and does not merge, so "second" is gone once open[0] is accepted.
    pr_stat_dbox_local();
    pr_stat_dbox_local();
    std::vector<HuxT_Dbox *> open;
    for (HuxT_Dbox *d : drv::dialogs())
        if (Hux_Dbox_Title_Get(d) == std::string("Declare Local Statistics")) open.push_back(d);
    ASSERT_EQ(open.size(), 2u);
    ASSERT_EQ(drv::edit_cell(open[0], "t_stat_reg", 0, 0, "first"), 1);
    ASSERT_EQ(drv::edit_cell(open[1], "t_stat_reg", 0, 0, "second"), 1);
    ASSERT_TRUE(drv::press_button(open[1], "ok"));
    ASSERT_TRUE(drv::press_button(open[0], "ok"));
    EXPECT_EQ(names(m()->local_stat_descs), V{"first"});
    Hux_Tool_Saved_Set();
    // The model's current list is passed as its own replacement, so its name has to survive the
    // exchange.
    pr_stat_dbox_local_ok(m(), m()->local_stat_descs); /* an equal copy still marks */
    EXPECT_EQ(names(m()->local_stat_descs), V{"first"});
    EXPECT_EQ(Hux_Tool_Saved_Get(), 0);
}

/* A window closed with its dialog open takes the dialog along: its OK
** would write into the freed model. */
TEST_F(Stats, ClosingTheWindowClosesItsDeclarationDialogs) {
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    // The second environment is made current before the dialog opens, which ties the dialog to it.
    // Afterwards env is installed again, because the one just closed can no longer be the current
    // one.
    pr_install_env(other);
    pr_init_env();
    pr_stat_dbox_global();
    ASSERT_NE(drv::dialog("Declare Global Statistics"), nullptr);
    pr_close(other);
    EXPECT_EQ(drv::dialog("Declare Global Statistics"), nullptr);
    pr_install_env(env);
}

} // namespace
