/*
** Tests of the parameter model editors' output: the ICI format report as
** the report writer's stream (fields numbered over the rows that hold
** anything, empty columns shown), the kinds without a report or a
** graphic, the graphic print of a curve into the hard copy, and the
** verification element "Model" with its options, its labels and the
** samples and impulses of its functions.
*/
#include <algorithm>
#include <cstdio>

#include "attrtab.h"
#include "cavo.h"
#include "obj.h"
#include "pm_fixture.h"
#include "zor.h"

namespace {

using pm_fixture::Pm;
namespace drv = hux::driver;

using Lines = std::vector<std::string>;

// Copies the writer's record of its last report, one writer call to a line, so that a test can
// compare a whole stream and its order in one expectation.
Lines last_report() {
    Lines out;
    for (int i = 0; i < Hux_Hc_Rep_Last_Count(); i++) out.push_back(Hux_Hc_Rep_Last_Line(i));
    return out;
}

/* The stream of one field: its number, then each shown column. */
Lines field(int number, const Lines &columns) {
    // The reserved height is two more than the number of shown columns: three columns give
    // Rep_Page_Reserve(5), two give Rep_Page_Reserve(4). A column left out of the list must
    // therefore also lower this number.
    Lines out = {
        "Rep_Page_Reserve(" + std::to_string(columns.size() + 2) + ")",
        "Rep_Softtab_Set(260, 635, -1)",
        "Rep_Vbox(250, 1000, 2, 1)",
        "Rep_Put(\"@:f01@:c(625,Field " + std::to_string(number) + ")@:n\")",
        "Rep_Vline_Start(625)",
        "Rep_Hline(250, 1000)",
        "Rep_Put(\"@:t@:f01Component Name:@:tComponent Value:@:f00@:n\")",
        "Rep_Vline_Start(250)",
        "Rep_Vline_Start(1000)",
    };
    // The caller passes each column with its markup already in place, so the text goes between the
    // quotes unchanged.
    for (const std::string &c : columns) out.push_back("Rep_Put(\"" + c + "\")");
    // The vertical lines are stopped in the order 250, 625, 1000, though they were started as 625,
    // 250, 1000. The closing horizontal line comes after all three stops.
    Lines end = {"Rep_Vline_Stop(250)", "Rep_Vline_Stop(625)", "Rep_Vline_Stop(1000)",
                 "Rep_Hline(250, 1000)", "Rep_Put(\"@:n@:n\")"};
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// Fixture for the tests below. The verification registry is reset both before and after each test,
// so one test's registrations can't reach the next.
struct Rep : Pm {
    // The name the elements are registered under. dump() and the listing test look them up by it,
    // so all three must use the same one.
    std::string verify_name = "pm_rep_test";
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the registry is reset while the
        // base is still up.
        Pm::SetUp();
        HuxX_Verify_Reset();
        pm_verify_elements_register(verify_name.c_str());
    }
    void TearDown() override {
        HuxX_Verify_Reset();
        Pm::TearDown();
    }
    int type(int row, int col, const std::string &text) {
        // The table is looked up through the current model at every call, because an init of
        // another kind can change table_index. The tests take 1 as a cell that accepted the text.
        return drv::edit_cell(Hux_Table_Dbox(m()->table_index), "table", row, col, text);
    }
    Lines dump(const char *option) {
        KelT_Textlist *out = Kel_Textlist_Create();
        // An EXPECT, not an ASSERT, because gtest's fatal assertions can't be used in a function
        // that returns a value. A failed run still goes on to free the list.
        EXPECT_EQ(Hux_Verify_Run(verify_name.c_str(), "Model", option, nullptr, out), 1);
        Lines lines;
        // The lines are copied into strings before the list that holds them is destroyed.
        for (int i = 0; i < Kel_Textlist_Count(out); i++) lines.push_back(Kel_Textlist_Line_Get(out, i));
        Kel_Textlist_Destroy(out);
        return lines;
    }
    /* The labels of the dump's lines under the prefix, in order. */
    static Lines labels(const Lines &lines, const std::string &prefix) {
        // Under "Parameter Model:", the line "Parameter Model:name: unnamed" gives "name". Under
        // "Parameter Model:Function:", the line "Parameter Model:Function:Impulse (0):x: 2.5"
        // gives "Impulse (0)", so an indexed label keeps its index and loses what follows.
        Lines out;
        for (const std::string &l : lines) {
            // rfind from position 0 matches at the very start or not at all. The colon that ends a
            // prefix matters: "Parameter Model:Function:" doesn't match the lines of "Parameter
            // Model:Function_Ptr:".
            if (l.rfind(prefix, 0) != 0) continue;
            const std::string rest = l.substr(prefix.size());
            // The first branch takes plain labels, the second those with an index in brackets. A
            // line that fits neither is dropped without notice, so a test that needs the exact
            // number of lines has to count the dump itself.
            if (rest.find(':') != std::string::npos && rest.find(" (") == std::string::npos)
                out.push_back(rest.substr(0, rest.find(':')));
            else if (rest.find("):") != std::string::npos)
                out.push_back(rest.substr(0, rest.find("):") + 1));
        }
        return out;
    }
};

} // namespace

/* ------------------------------------------------------------------------
** Reports
*/
TEST_F(Rep, TheIciReportNumbersTheFieldsOverTheRowsThatHoldAnything) {
    ASSERT_EQ(pm_icf_init_env(), 1);
    /* A name only; a row left empty; a whole field whose name holds the
    ** report writer's own % and markup. */
    ASSERT_EQ(type(0, 0, "seq"), 1);
    // Typing and then erasing leaves row 1 in the table with blank cells, so the report has to
    // judge a row by its contents and not by its presence.
    ASSERT_EQ(type(1, 0, "x"), 1);
    ASSERT_EQ(type(1, 0, ""), 1);
    // The text must reach the stream as typed: the column becomes "@:tAttr Name@:tp%d@:n@:n", in
    // which the last "@:n" is the report's own.
    ASSERT_EQ(type(2, 0, "p%d@:n"), 1);
    ASSERT_EQ(type(2, 1, "double"), 1);
    ASSERT_EQ(type(2, 2, "1.5"), 1);
    // Typing in rows 0 to 2 leaves a fourth row. Rows 1 and 3 hold nothing, and neither may appear
    // in the report.
    ASSERT_EQ(Hux_Table_Num_Rows(m()->table_index), 4);
    // The model is written first because the report's opening line carries its name, "fmt".
    ASSERT_EQ(pm_icf_write_confirm("fmt", nullptr), 1);
    // The count is taken right before printing, so restores made by the steps above don't enter
    // the comparison.
    const int restores = drv::counters().restore_buttons;
    pm_print_rep();
    EXPECT_EQ(drv::counters().restore_buttons, restores + 1);
    Lines expected = {
        "Hux_Hc_Rep_Open(\"icrep\", \"Interface Control Information Format Report: \", \"fmt\")",
        "Rep_Header(\"\", \"\", 2)",
        "Rep_Font_Load(1, 12, 0)",
        "Rep_Font_Load(1, 12, 2)",
        "Rep_Text_Init(0)",
    };
    // Row 2 is printed as field 1, because the blank row 1 uses up no number. Field 0 has just a
    // name, yet its type and default value are still shown, with nothing between the second "@:t"
    // and "@:n".
    for (const Lines &f : {field(0, {"@:tAttr Name@:tseq@:n", "@:tType@:t@:n", "@:tDefault Value@:t@:n"}),
                           field(1, {"@:tAttr Name@:tp%d@:n@:n", "@:tType@:tdouble@:n",
                                     "@:tDefault Value@:t1.5@:n"})})
        expected.insert(expected.end(), f.begin(), f.end());
    expected.push_back("Hux_Hc_Rep_Close()");
    EXPECT_EQ(last_report(), expected);
}

TEST_F(Rep, AColumnNotRequiredIsLeftOutWhenEmpty) {
    ASSERT_EQ(pm_icf_init_env(), 1);
    ASSERT_EQ(type(0, 0, "only"), 1);
    const char *const names[] = {"N", "T", "D", nullptr};
    // The flags run parallel to the names: "N" and "D" are required, "T" is not. Row 0 holds a
    // name alone, so "T" disappears while "D" is printed empty.
    const int req[] = {1, 0, 1};
    // Starting at 7 shows that the number printed is the caller's counter. The printed row moves
    // it to 8 and the blank row leaves it there.
    int number = 7;
    // pm_rep_field_format writes into the report that is open, so the test opens and closes one
    // itself.
    ASSERT_EQ(Hux_Hc_Rep_Open("t", "", ""), 1);
    pm_rep_field_format(m()->table_index, 0, names, req, &number);
    pm_rep_field_format(m()->table_index, 1, names, req, &number); /* empty: nothing */
    Hux_Hc_Rep_Close();
    EXPECT_EQ(number, 8);
    Lines expected = {"Hux_Hc_Rep_Open(\"t\", \"\", \"\")"};
    const Lines f = field(7, {"@:tN@:tonly@:n", "@:tD@:t@:n"});
    expected.insert(expected.end(), f.begin(), f.end());
    expected.push_back("Hux_Hc_Rep_Close()");
    EXPECT_EQ(last_report(), expected);
}

TEST_F(Rep, AReportThatCannotOpenEndsSilently) {
    ASSERT_EQ(pm_icf_init_env(), 1);
    // The report left open here makes the opening inside pm_print_rep fail.
    ASSERT_EQ(Hux_Hc_Rep_Open("other", "", ""), 1);
    drv::forget_seen();
    pm_print_rep();
    EXPECT_TRUE(drv::messages().empty());
    Hux_Hc_Rep_Close();
    // The record still begins with the first report, so the refused opening didn't replace it.
    EXPECT_EQ(last_report().front(), "Hux_Hc_Rep_Open(\"other\", \"\", \"\")");
}

TEST_F(Rep, KindsWithoutAReportSaySo) {
    // Each init switches the editor to another kind within the same test. Messages are forgotten
    // after the init, so the one counted comes from the print command.
    for (int (*init)(void) : {pm_mod_init_env, pm_pdf_init_env, pm_ant_3d_init_env, pm_init_env}) {
        ASSERT_EQ(init(), 1);
        drv::forget_seen();
        pm_print_rep();
        ASSERT_EQ(drv::messages().size(), 1u);
        // This is one message of two lines, not two messages.
        EXPECT_EQ(drv::messages()[0], (Lines{"report printing is currently supported",
                                             "only for packet and ICI formats"}));
    }
}

/* ------------------------------------------------------------------------
** Graphic print
*/
TEST_F(Rep, PrintGraphicDrawsTheCurveIntoTheHardCopyUnderItsName) {
    // The file answer is given ahead of the command that asks for it. Saving as "m" gives the
    // model the name that ends the print's title.
    drv::answer_file("m");
    pm_cover_save_as();
    drv::settle();
    drv::forget_seen();
    pm_print_gr();
    const Lines log = drv::log();
    // The entry is searched for rather than compared by position, since the log may hold others.
    EXPECT_NE(std::find(log.begin(), log.end(), "graphic print: pmgfx: Parameter Model Graphic: m"),
              log.end());
    const int hc = Hux_Window_Find("hardcopy");
    ASSERT_GE(hc, 0);
    /* The graph's figures, at the graph window's place. */
    const auto printed = drv::display_list(hc);
    const auto shown = drv::dialog_figures(window());
    // The comparison of first points below needs at least one figure, so an empty graph stops the
    // test here.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(printed.size(), shown.size());
    HuxT_Bbox at{};
    Hux_Dbox_Bounds_Get(window(), &at);
    // Figures in the dialog are relative to its window, those in the hard copy are moved by the
    // window's left edge. With x1 at 100, a point at 30 would be printed at 130.
    EXPECT_EQ(printed.front().points.front().x, shown.front().points.front().x + at.x1);
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(Rep, AnIciFormatHasNoGraphic) {
    ASSERT_EQ(pm_icf_init_env(), 1);
    drv::forget_seen();
    pm_print_gr();
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0][0], "Graphics output from ICI format not supported.");
    // Besides the message, the log must show that no print was started.
    for (const std::string &l : drv::log()) EXPECT_EQ(l.find("graphic print"), std::string::npos);
}

/* ------------------------------------------------------------------------
** Verification
*/
TEST_F(Rep, TheModelElementHasItsFiveOptionsInOrder) {
    KelT_Textlist *out = Kel_Textlist_Create();
    // Without an element name the listing gives the elements; with "Model", further down, it gives
    // that element's options. Fields are separated by tabs.
    ASSERT_EQ(Hux_Verify_Listing(verify_name.c_str(), nullptr, out), 1);
    ASSERT_EQ(Kel_Textlist_Count(out), 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(out, 0), "Model\tParameter Model\t0");
    // The same list is used again for the options. Were the element's line left in, it would head
    // the comparison below.
    Kel_Textlist_Lines_Dealloc(out);
    ASSERT_EQ(Hux_Verify_Listing(verify_name.c_str(), "Model", out), 1);
    Lines options;
    for (int i = 0; i < Kel_Textlist_Count(out); i++) options.push_back(Kel_Textlist_Line_Get(out, i));
    Kel_Textlist_Destroy(out);
    // The " *" is part of the option's name, and dump() has to pass it as listed here.
    EXPECT_EQ(options, (Lines{"Full\tFull Model info", "Generic *\tGeneric model info",
                              "Functions *\tFunction related info", "Vector *\tVector related info",
                              "Panel *\tPanel related info"}));
}

TEST_F(Rep, TheGenericDumpListsTheModelsFieldsInOrder) {
    const Lines lines = dump("Generic *");
    EXPECT_EQ(labels(lines, "Parameter Model:"),
              (Lines{"name", "saved", "locked", "Abc_Lb", "Abc_Ub", "Ord_Lb", "Ord_Ub",
                     "Linear_Abc", "ed_mode", "table_index", "last_entry", "last_value",
                     "num_phi_planes", "current_plane", "rot3d_angle"}));
    // labels() skips lines it can't read, so the plain count is what shows that nothing besides
    // the 15 fields was written.
    EXPECT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Parameter Model:name: unnamed");
    EXPECT_EQ(lines[8], "Parameter Model:ed_mode: 2");
    EXPECT_EQ(lines[9], "Parameter Model:table_index: -1");
}

TEST_F(Rep, AFunctionOfMoreThanFortySamplesDumpsItsFirstAndLastTwenty) {
    // The sizes sit around the limit. With 40 every sample is listed; with 41 just sample 20 is
    // missing, as it is neither below 20 nor at or above 21; with 1000 the list is 0 to 19 and 980
    // to 999.
    for (int samples : {1, 40, 41, 1000}) {
        SCOPED_TRACE(samples);
        // The function already has contents when the loop comes here, so they are released before
        // new ones are set up.
        pm_function_contents_free(&m()->Function);
        ASSERT_EQ(pm_function_init(&m()->Function, 0.0, 0.0, 1.0, 0.5, samples), 1);
        // Each sample gets its own index as its value.
        for (int i = 0; i < samples; i++) m()->Function.values[i] = i;
        Lines want;
        for (int i = 0; i < samples; i++)
            if (samples <= 40 || i < 20 || i >= samples - 20)
                want.push_back("Value (" + std::to_string(i) + ")");
        const Lines lines = dump("Functions *");
        Lines values;
        // The function's other fields come under the same prefix, so just the "Value" labels are
        // kept.
        for (const std::string &l : labels(lines, "Parameter Model:Function:"))
            if (l.rfind("Value", 0) == 0) values.push_back(l);
        EXPECT_EQ(values, want);
        // The function's own fields stand ahead of its samples.
        EXPECT_EQ(labels(lines, "Parameter Model:Function:").front(), "x_min");
    }
}

TEST_F(Rep, ADensitysImpulsesComeUnderTheFunction) {
    ASSERT_EQ(pm_pdf_init_env(), 1);
    // The impulses are added through Function_Ptr, yet the dump is expected to show them under
    // Function too: the pointer leads to the model's own function here.
    ASSERT_EQ(pm_function_impulse_add(m()->Function_Ptr, 2.5, 0.3), 1);
    ASSERT_EQ(pm_function_impulse_add(m()->Function_Ptr, 4.0, 0.2), 1);
    const Lines lines = dump("Full");
    Lines impulses;
    for (const std::string &l : lines)
        if (l.find("Impulse") != std::string::npos) impulses.push_back(l);
    // Two impulses with two values each, reached by two paths, make eight lines. The 4.0 is
    // written as "4".
    EXPECT_EQ(impulses, (Lines{"Parameter Model:Function:Impulse (0):x: 2.5",
                               "Parameter Model:Function:Impulse (0):area: 0.3",
                               "Parameter Model:Function:Impulse (1):x: 4",
                               "Parameter Model:Function:Impulse (1):area: 0.2",
                               "Parameter Model:Function_Ptr:Impulse (0):x: 2.5",
                               "Parameter Model:Function_Ptr:Impulse (0):area: 0.3",
                               "Parameter Model:Function_Ptr:Impulse (1):x: 4",
                               "Parameter Model:Function_Ptr:Impulse (1):area: 0.2"}));
    /* Full: the fields first, then the functions. */
    EXPECT_EQ(lines.front(), "Parameter Model:name: unnamed");
}

TEST_F(Rep, AnAntennaPatternDumpsItsFirstPlaneAndVectorOrPanelDumpNothing) {
    ASSERT_EQ(pm_ant_3d_init_env(), 1);
    const Lines lines = dump("Functions *");
    // This check gives the next one its meaning, since two empty lists would also be equal in
    // size.
    EXPECT_FALSE(labels(lines, "Parameter Model:phi_plane_array:").empty());
    // The same number of labels as for the single function shows that one plane is dumped, not the
    // whole array.
    EXPECT_EQ(labels(lines, "Parameter Model:phi_plane_array:").size(),
              labels(lines, "Parameter Model:Function_Ptr:").size());
    // The option is streamed into the failure message, because both run through the same line.
    for (const char *nothing : {"Vector *", "Panel *"}) EXPECT_TRUE(dump(nothing).empty()) << nothing;
}

/* ------------------------------------------------------------------------
** The link model report
*/
namespace {

// Object reports have a record of their own, separate from the one last_report() reads.
Lines last_object_report() {
    Lines out;
    for (int i = 0; i < obj_rep_last_line_count(); i++) out.push_back(obj_rep_last_line(i));
    return out;
}

} // namespace

/* The report of a link model opened from its file, as a user opens one. */
TEST_F(Rep, TheLinkModelReportPrintsItsHeaderAttributesAndInterface) {
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    // The depot is emptied here and again at the end, so that the test neither finds a link model
    // left by another nor leaves its own behind.
    YarX_Depot_Empty(YarI_Link_Model_Depot);
    {
        // This model exists just to be written to a file. It is freed before the editor loads
        // "wire", so what is printed comes from the file.
        PmT_Link_Model *made = nullptr;
        ASSERT_EQ(pm_lnk_model_alloc(&made), 1);
        Kel_Textlist_Append(made->comments, "a copper pair");
        Kel_Textlist_Append(made->keywords, "wired");
        made->data = nt_link_model_data_create();
        // The duplex icon is the one link type set, which is why the report names "dup" for ptdup
        // and calls the other three types not supported.
        Kel_Str_Dyn_Replace(&made->data->duplex_icon, "dup");
        for (const char *name : {"rate", "delay", "burst"})
            Kel_Ll_Append_Tail(made->model_attrs, obj_attr_def_named_create(name, AttrC_Integer));
        // The descriptions cover two of the three attributes: "delay" is hidden, "rate" is
        // promoted with a value, and "burst" has none.
        Kel_Ll_Append_Tail(made->intf_descs, obj_attr_intf_desc_create("delay", ObjC_Intf_Hidden, nullptr));
        Kel_Ll_Append_Tail(made->intf_descs, obj_attr_intf_desc_create("rate", ObjC_Intf_Promoted, "9600"));
        ASSERT_EQ(pm_lnk_model_write(made, "wire", nullptr), 1);
        pm_lnk_model_free(&made);
    }
    ASSERT_EQ(pm_lnk_init_env(), 1);
    drv::settle();
    drv::answer_file("wire");
    pm_cover_load();
    drv::settle();
    ASSERT_STREQ(m()->name, "wire");
    PmT_Link_Model *lm = m()->link_model;
    ASSERT_NE(lm, nullptr);
    // The count is kept to compare after printing, which must not add descriptions to the model
    // itself.
    const int descs = lm->intf_descs->count;
    ASSERT_EQ(descs, 2);
    pm_print_rep();
    EXPECT_STREQ(obj_rep_last_name(), "pmlnkrep");
    const Lines lines = last_object_report();
    const Lines head = {"Link Comments:", "    a copper pair", "Keywords: wired",
                        "Link type ptsimp: not supported", "Link type ptdup: dup",
                        "Link type bus: not supported", "Link type bus tap: not supported",
                        "Link Model Attributes:", "  rate", "  delay", "  burst"};
    // The next line builds a range of head.size() lines, so a shorter report has to stop the test
    // first.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + head.size()), head);
    const auto at = std::find(lines.begin(), lines.end(), "Link Model Interface Attributes:");
    ASSERT_NE(at, lines.end());
    /* Sorted, through the descriptions: "delay" hidden, "rate" offered
    ** with its value. */
    const Lines shown(at + 1, lines.end());
    ASSERT_GE(shown.size(), 2u);
    // "burst" has no description and is shown by name alone, "rate" with its 9600. The attributes
    // were added as rate, delay, burst, so this order comes from sorting. Lines ahead of these two
    // are left open.
    EXPECT_EQ(Lines(shown.end() - 2, shown.end()), (Lines{"  burst", "  rate = 9600"}));
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "  delay"), shown.end());
    /* The model's own descriptions are as they were. */
    EXPECT_EQ(lm->intf_descs->count, descs);
    YarX_Depot_Empty(YarI_Link_Model_Depot);
}

TEST_F(Rep, ALinkModelHasNoGraphic) {
    // The kind is set directly, without the link editor's init, so the refusal has to follow from
    // ed_mode alone.
    m()->ed_mode = PMC_KIND_LINK;
    drv::forget_seen();
    pm_print_gr();
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0][0], "Graphics output from link editor not supported.");
}
