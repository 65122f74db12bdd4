/*
** Node aliases: the sorted pair list, the uniqueness check and its window,
** the alias text file (export, import, merge, missing nodes, the dialogs)
** and the aliases dialog of one node.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "nme_testkit_netenv.h"
#include "zib.h"

namespace {

namespace drv = hux::driver;
using Lines = std::vector<std::string>;

// Fixture for the alias tests, built on a canvas with a network model. Tests create nodes, give
// them aliases through set, run the code under test, and then read the result back from the nodes,
// from the text of a window or from a file in the test's directory. The uniqueness check depends
// on a global preference, so TearDown puts that back for the next test.
struct Aliases : tk::Canvas {
    // Stores the list as given, repeats included, and runs no check. Tests rely on a node holding
    // x twice until the uniqueness check cleans it.
    static void set(NtT_Site *s, const Lines &list) {
        KelT_Textlist *t = Kel_Textlist_Create();
        for (const std::string &a : list) Kel_Textlist_Append(t, a.c_str());
        Nt_Node_Aliases_Set(s, t);
    }
    // A node with no alias object reads as an empty list, just like one whose object holds no
    // aliases. A test that must tell the two apart looks at alias_obj itself.
    static Lines get(NtT_Site *s) { return s->alias_obj ? tk::lines(Nt_Node_Aliases_Get(s)) : Lines{}; }
    static Lines pad(const char *title) { return drv::pad_lines(drv::dialog(title)); }
    /* The closing sequence the editors run after aliases change. */
    static void check_and_report() {
        // The duplicates are computed from the pairs, so the pairs must outlive the check and the
        // report. The lists are then released in the reverse order of their making.
        KelT_Ll_Desc *pairs = Nt_Hname_Site_Pair_List_Generate();
        KelT_Ll_Desc *dups = Nt_Verify_Aliases_Unique(pairs);
        Nt_Aliases_Duplicates_Report(dups);
        Nt_Hname_Alias_Pair_List_Destroy(dups);
        Nt_Hname_Site_Pair_List_Destroy(pairs);
    }
    std::string path(const char *name) { return dir + "/" + name; }
    static Lines file_lines(const std::string &p) {
        std::ifstream in(p);
        Lines out;
        // Empty lines inside the file are kept as empty strings, but the newline at the end of the
        // file adds no extra entry.
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // import opens the file.
    static void write(const std::string &p, const std::string &text) { std::ofstream(p) << text; }
    static Lines fields(const std::string &line) {
        Lines out;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, '\t');) out.push_back(f);
        // getline yields no field after a final tab, so one is added by hand. A stray tab at the
        // end of an exported line would then count as a 53rd field instead of passing unseen.
        if (!line.empty() && line.back() == '\t') out.push_back("");
        return out;
    }
    void TearDown() override {
        // Done here and not at the end of the test that clears it, so that a failed assertion
        // cannot leave the check off for later tests.
        NtE_Verify_Aliases = 1;
        tk::Canvas::TearDown();
    }
};

/* ------------------------------------------------------------------------
** Pairs and uniqueness
*/
TEST_F(Aliases, PairListHoldsEveryNodeByHierarchicalNameSorted) {
    // The third argument is the parent's id, and 0 stands for the top subnet. That allows a second
    // node named r1 outside campus.
    NtT_Site *campus = site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 50, 50);
    site(NtC_Site_Fixed_Node, "r1", campus->id);
    site(NtC_Site_Mobile_Node, "r1");
    site(NtC_Site_Sat_Node, "a");
    KelT_Ll_Desc *pairs = Nt_Hname_Site_Pair_List_Generate();
    Lines names;
    for (int i = 0; i < pairs->count; i++)
        names.push_back(static_cast<NtT_Hname_Site_Pair *>(pairs->items[i])->hname);
    // The subnet campus has no pair of its own, while fixed, mobile and satellite nodes each have
    // one. The nodes were created in another order, so this also shows the sort.
    EXPECT_EQ(names, (Lines{"top.a", "top.campus.r1", "top.r1"}));
    Nt_Hname_Site_Pair_List_Destroy(pairs);
}

TEST_F(Aliases, ModelOfSubnetsOnlyGivesNoPairsAndNoWindow) {
    site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 50, 50);
    KelT_Ll_Desc *pairs = Nt_Hname_Site_Pair_List_Generate();
    // With no nodes the result is an empty list and not null, so callers can read its count and
    // destroy it as usual.
    EXPECT_EQ(pairs->count, 0);
    KelT_Ll_Desc *dups = Nt_Verify_Aliases_Unique(pairs);
    EXPECT_EQ(dups->count, 0);
    Nt_Aliases_Duplicates_Report(dups);
    EXPECT_EQ(drv::dialog("Duplicate Aliases"), nullptr);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
    Nt_Hname_Site_Pair_List_Destroy(pairs);
}

TEST_F(Aliases, UniquenessCheckCleansNodesAndReportsSharedAliases) {
    struct Case {
        const char *what;
        std::vector<Lines> before; /* aliases of nodes n0, n1, n2 */
        // Only a node's own repeats and the later copies of <None> are removed. An alias shared
        // between nodes is reported but stays on all of them.
        std::vector<Lines> after;
        // Each clash gives two lines, the first holder and then the later one. With x on three
        // nodes, n0 is paired with n1 and then with n2, so n0 appears twice and n1 is not paired
        // with n2.
        Lines report; /* "hname: alias" lines of the window */
    } cases[] = {
        {"own repeats", {{"a", "a", "b"}, {}, {}}, {{"a", "b"}, {}, {}}, {}},
        {"shared by two", {{"x"}, {"x"}, {}}, {{"x"}, {"x"}, {}}, {"top.n0: x", "top.n1: x"}},
        {"shared by three",
         {{"x"}, {"x"}, {"x"}},
         {{"x"}, {"x"}, {"x"}},
         {"top.n0: x", "top.n1: x", "top.n0: x", "top.n2: x"}},
        {"<None> kept once", {{"<None>"}, {"<None>"}, {"<None>", "k"}}, {{"<None>"}, {}, {"k"}}, {}},
    };
    NtT_Site *n[3];
    for (int i = 0; i < 3; i++) n[i] = site(NtC_Site_Fixed_Node, ("n" + std::to_string(i)).c_str());
    for (const Case &c : cases) {
        // The nodes serve all the cases, but a window left from the case before would make a case
        // that expects none fail.
        drv::reset();
        for (int i = 0; i < 3; i++) set(n[i], c.before[i]);
        check_and_report();
        for (int i = 0; i < 3; i++) EXPECT_EQ(get(n[i]), c.after[i]) << c.what << " n" << i;
        Lines shown = pad("Duplicate Aliases");
        if (c.report.empty()) {
            EXPECT_EQ(drv::dialog("Duplicate Aliases"), nullptr) << c.what;
            continue;
        }
        // The report is compared from the end of the window, after the introductory text. Without
        // this size check the subtraction below could step before the start of the list.
        ASSERT_GE(shown.size(), c.report.size()) << c.what;
        EXPECT_EQ(shown.front(), "The following aliases are assigned to multiple nodes.  ");
        EXPECT_EQ(Lines(shown.end() - static_cast<long>(c.report.size()), shown.end()), c.report)
            << c.what;
    }
}

TEST_F(Aliases, CheckIsOffWithThePreferenceClear) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    set(a, {"x", "x"});
    set(b, {"x"});
    NtE_Verify_Aliases = 0;
    check_and_report();
    // The preference turns off the cleaning as well as the window, so the node keeps its own
    // repeat.
    EXPECT_EQ(get(a), (Lines{"x", "x"}));
    EXPECT_EQ(drv::dialog("Duplicate Aliases"), nullptr);
}

/* ------------------------------------------------------------------------
** The alias file
*/
TEST_F(Aliases, ExportWritesFiftyAliasesALineSortedUnderTheHeader) {
    NtT_Site *campus = site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 50, 50);
    NtT_Site *big = site(NtC_Site_Fixed_Node, "big", campus->id);
    NtT_Site *fifty = site(NtC_Site_Fixed_Node, "fifty");
    site(NtC_Site_Fixed_Node, "none");
    NtT_Site *dotted = site(NtC_Site_Fixed_Node, "r.1");
    Lines a50, a51;
    // Counting from 100 gives names of equal width, so byte order is also number order: a50 gets
    // a100 to a149, and a51 gets a150 alone.
    for (int i = 0; i < 51; i++) (i < 50 ? a50 : a51).push_back("a" + std::to_string(100 + i));
    Lines all51 = a50;
    all51.push_back(a51[0]);
    set(fifty, a50);
    set(big, all51);
    set(dotted, {"d"});
    nt_aliases_export_to_text(path("out.txt").c_str());
    // Six lines are expected: the header, one each for fifty, none and r.1, and two for big.
    Lines got = file_lines(path("out.txt"));
    /* Sorted as whole lines in byte order: a tab sorts before ".". */
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], "#subnet\tnode\taliases");
    EXPECT_EQ(fields(got[1]).size(), 52u); /* 50 aliases: one line of 52 fields */
    EXPECT_EQ(got[1].substr(0, 10), "top\tfifty\t");
    EXPECT_EQ(got[2], "top\tnone"); /* no aliases: the two names alone */
    // Both lines of big start with the same names, so the first alias decides their order: a100
    // comes before a150.
    EXPECT_EQ(fields(got[3]).size(), 52u); /* 51 aliases: 50 here */
    EXPECT_EQ(got[3].substr(0, 15), "top.campus\tbig\t");
    EXPECT_EQ(got[4], "top.campus\tbig\ta150"); /* and the 51st alone */
    EXPECT_EQ(got[5], "top.r\t1\td"); /* split at the last "." */
}

/* The document's example is what the export writes of its network, and
** the import gives the aliases back. */
TEST_F(Aliases, TheDocumentsExampleIsWhatTheExportWrites) {
    site(NtC_Site_Fixed_Node, "gw");
    NtT_Site *campus = site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 50, 50);
    NtT_Site *h1 = site(NtC_Site_Fixed_Node, "h1", campus->id);
    set(h1, {"web", "mail"});
    nt_aliases_export_to_text(path("out.txt").c_str());
    // The whole file is compared, so the network built above must stay the one in the document,
    // and a change of the export format needs a change there too.
    EXPECT_EQ(tk::file_text(path("out.txt")), tk::doc_example("node-alias-file.md"));
    set(h1, {});
    // The aliases were cleared first, so what is read next can only come from the file. The
    // returned list of duplicates belongs to the caller, who destroys it even when it is not
    // looked at.
    Nt_Hname_Alias_Pair_List_Destroy(nt_aliases_import_from_text(path("out.txt").c_str(), 1));
    EXPECT_EQ(get(h1), (Lines{"web", "mail"}));
}

TEST_F(Aliases, ExportToAnUnwritablePathPrintsAnError) {
    // The parent directories do not exist, so the file cannot be created.
    nt_aliases_export_to_text((dir + "/no/such/dir/out.txt").c_str());
    ASSERT_FALSE(drv::error_prints().empty());
    EXPECT_EQ(drv::error_prints().back().severity, 2);
    EXPECT_NE(drv::error_prints().back().text.find("Unable to write aliases to "),
              std::string::npos);
}

TEST_F(Aliases, ImportMergesInFrontOrOverwritesAndListsMissingNodes) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    NtT_Site *r2 = site(NtC_Site_Fixed_Node, "r2");
    set(r1, {"old"});
    set(r2, {"keep"});
    // One line for a known node, one for a node that does not exist, and one that differs from a
    // known node only by the case of its subnet.
    write(path("in.txt"), "#subnet\tnode\taliases\ntop\tr1\tnew1\tnew2\ntop\tr9\tz\nTop\tr2\tq\n");
    KelT_Ll_Desc *dups = nt_aliases_import_from_text(path("in.txt").c_str(), 0);
    EXPECT_EQ(dups->count, 0);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
    // Without overwrite the file's aliases go in front, in the order of the line, and the node's
    // former ones follow.
    EXPECT_EQ(get(r1), (Lines{"new1", "new2", "old"}));
    EXPECT_EQ(get(r2), (Lines{"keep"})); /* "Top" is not "top" */
    // The missing names are sorted in byte order, not listed as in the file: the capital T puts
    // Top.r2 before top.r9.
    EXPECT_EQ(pad("Missing Nodes"),
              (Lines{"The following entries in the text file do not have ",
                     "corresponding nodes in the network.\n", "Top.r2", "top.r9"}));
    EXPECT_EQ(m()->saved, 0);
    Hux_Dbox_Destroy(drv::dialog("Missing Nodes"));

    dups = nt_aliases_import_from_text(path("in.txt").c_str(), 1);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
    EXPECT_EQ(get(r1), (Lines{"new1", "new2"}));
    // Overwrite empties r2 although no line of the file matches it, so it replaces the aliases of
    // nodes the file does not name as well.
    EXPECT_EQ(get(r2), Lines{});
}

/* A file may name one node on several lines, and repeat what it has. */
TEST_F(Aliases, ANodeNamedOnSeveralLinesGetsEachAliasOnce) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    set(r1, {"old", "x"});
    // The lines repeat an alias the node already has (x), one from the line before (y) and one
    // within the same line (z).
    write(path("twice.txt"), "top\tr1\tx\ty\ntop\tr1\ty\tx\tz\tz\n");
    Nt_Hname_Alias_Pair_List_Destroy(nt_aliases_import_from_text(path("twice.txt").c_str(), 0));
    Lines got = get(r1);
    // Sorted because the test fixes which aliases remain, not their order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"old", "x", "y", "z"}));
}

TEST_F(Aliases, ExportThenImportWithOverwriteGivesTheSameAliases) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "s", 0, 0, 0, 50, 50);
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a", sub->id);
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b.c");
    NtT_Site *bare = site(NtC_Site_Fixed_Node, "bare"); /* written as "top\tbare" */
    Lines many;
    // At fifty aliases a line, 120 of them take three lines, of 50, 50 and 20, which the import
    // must gather again.
    for (int i = 0; i < 120; i++) many.push_back("m" + std::to_string(i));
    set(a, many);
    set(b, {"x", "y"});
    nt_aliases_export_to_text(path("rt.txt").c_str());
    Lines text = file_lines(path("rt.txt"));
    EXPECT_EQ(std::count(text.begin(), text.end(), "top\tbare"), 1);
    set(a, {"gone"});
    set(b, {});
    set(bare, {"late"});
    Nt_Hname_Alias_Pair_List_Destroy(nt_aliases_import_from_text(path("rt.txt").c_str(), 1));
    EXPECT_TRUE(drv::error_prints().empty());
    EXPECT_EQ(get(bare), Lines{}); /* overwritten by its line of no aliases */
    Lines got = get(a);
    std::sort(got.begin(), got.end());
    // The expected list needs sorting too, since as text m10 comes before m2.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(got, many); /* lines may come back in another order */
    EXPECT_EQ(get(b), (Lines{"x", "y"}));
    // The dotted name is written as top.b and c, and the import joins them to top.b.c again, so
    // the node is found.
    EXPECT_EQ(drv::dialog("Missing Nodes"), nullptr);
}

/* A line the import cannot take stops it before any node changes: one of
** one field, or one whose names are not UTF-8 (refused as Set Name refuses
** them, where the save would have changed them). */
TEST_F(Aliases, ALineTheImportCannotTakeStopsItAndChangesNothing) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    struct Case {
        const char *what;
        const char *line;
        const char *fault; /* null: taken */
    } cases[] = {
        {"one field", "lonely\n", "\nEach line must have at least two tab delimited fields."},
        {"an alias not UTF-8", "top\tr1\t\xff\xfe\n", "The text holds bytes that are not UTF-8."},
        {"a node name not UTF-8", "top\tr\xc3\n", "The text holds bytes that are not UTF-8."},
        {"an alias of two-byte characters", "top\tr1\t\xc3\xa9t\xc3\xa9\n", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set(r1, {"old"});
        // Drops the errors of the case before. The last case expects none at all, and the others
        // read the latest one.
        drv::forget_seen();
        // Data lines are counted from 0: those with a, b, c and d are 0 to 3, so the case's own
        // line is number 4.
        write(path("bad.txt"), std::string("#subnet\tnode\taliases\ntop\tr1\ta\n\ntop\tr1\tb\n"
                                           "top\tr1\tc\ntop\tr1\td\n") +
                                   c.line);
        KelT_Ll_Desc *dups = nt_aliases_import_from_text(path("bad.txt").c_str(), 1);
        EXPECT_EQ(dups->count, 0);
        Nt_Hname_Alias_Pair_List_Destroy(dups);
        if (!c.fault) {
            // Each line goes in front of those before it, so the last line of the file comes
            // first. Overwrite removes only what the node had before the import, not what earlier
            // lines of the same file gave it.
            EXPECT_EQ(get(r1), (Lines{"\xc3\xa9t\xc3\xa9", "d", "c", "b", "a"})); /* overwritten */
            EXPECT_TRUE(drv::error_prints().empty());
            continue;
        }
        EXPECT_EQ(get(r1), (Lines{"old"})); /* also with overwrite */
        ASSERT_FALSE(drv::error_prints().empty());
        /* Index 4: the header and the empty line are not data lines. */
        EXPECT_EQ(drv::error_prints().back().text,
                  path("bad.txt") + ": Could not process line: 4. | " + c.fault);
    }
    KelX_Errors_Clear();
    KelT_Ll_Desc *dups = nt_aliases_import_from_text(path("missing.txt").c_str(), 1);
    // A file that cannot be read also gives an empty list and not null, so the caller destroys it
    // as after a good import.
    EXPECT_EQ(dups->count, 0);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
    EXPECT_EQ(drv::error_prints().back().text,
              "Unable to read file  | " + path("missing.txt") + " |  to import aliases.");
}

TEST_F(Aliases, DialogsExportAndImportAndAFolderAsksForAFileName) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    set(r1, {"a"});
    snprintf(m()->name, sizeof m()->name, "%s", "campus_net");
    nt_aliases_export_dbox_show();
    HuxT_Dbox *d = drv::dialog("Export Aliases To Text File");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(d, "path_field")))),
              dir + "/campus_net.txt");
    /* A folder: the prompt proposes the model's file in it, joined by "/". */
    ASSERT_TRUE(drv::set_field(d, "path_field", dir));
    // The answer is set before the button is pressed, because the prompt is asked and answered
    // within the press.
    drv::answer_prompt(dir + "/chosen.txt");
    ASSERT_TRUE(drv::press_button(d, "export"));
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().proposed, dir + "/campus_net.txt");
    // The file goes to the name answered, not to the one proposed.
    EXPECT_EQ(file_lines(dir + "/chosen.txt"), (Lines{"#subnet\tnode\taliases", "top\tr1\ta"}));
    EXPECT_EQ(drv::dialog("Export Aliases To Text File"), nullptr);

    /* Import from the prompt keeps the dialog's overwrite choice. */
    set(r1, {"b"});
    nt_aliases_import_dbox_show();
    d = drv::dialog("Import Aliases From Text File");
    EXPECT_EQ(nt_logic_ckbox_get(d, "overwrite_field"), 1);
    // Overwrite is ticked when the dialog opens, so it is cleared to make the choice visible:
    // merging gives a and b, while overwriting would leave a alone.
    ASSERT_TRUE(drv::set_check(d, "overwrite_field", false));
    ASSERT_TRUE(drv::set_field(d, "path_field", dir));
    drv::answer_prompt(dir + "/chosen.txt");
    ASSERT_TRUE(drv::press_button(d, "import"));
    EXPECT_EQ(get(r1), (Lines{"a", "b"}));
}

TEST_F(Aliases, AliasesSurviveSavingAndReopeningTheModel) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    set(r1, {"edge", "10.1.1.1"});
    snprintf(m()->name, sizeof m()->name, "%s", "aliased");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    // Empties the depot so that the model opened next is read from the file written above. The old
    // r1 must not be used after this, so the node is looked up again by name.
    YarX_Depot_Empty(YarI_Network_Model_Depot);
    nt_model_open("aliased");
    ASSERT_STREQ(m()->name, "aliased");
    NtT_Site *back = nt_objbase_site_by_name(m(), 0, "r1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(get(back), (Lines{"edge", "10.1.1.1"}));
    nt_locate_init();
    ASSERT_TRUE(drv::set_field(drv::dialog("Find Node"), "name", "10.1"));
    ASSERT_TRUE(drv::press_button(drv::dialog("Find Node"), "find"));
    EXPECT_EQ(last_message(), "(1) sites found.");
}

/* ------------------------------------------------------------------------
** The aliases dialog of one node
*/
TEST_F(Aliases, NodeDialogStoresOnOkAndChecksAndCancelLeavesAll) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    NtT_Site *r2 = site(NtC_Site_Fixed_Node, "r2");
    set(r2, {"shared"});
    // Marked as saved so that the test can see which button changes the model.
    m()->saved = 1;
    nt_node_alias_dbox_create(r1, nullptr);
    HuxT_Dbox *d = drv::dialog("Node Aliases : (r1)");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    // Looks at the object itself, since get would give an empty list either way: Cancel creates
    // none, while OK below creates one even for an empty table.
    EXPECT_EQ(r1->alias_obj, nullptr);
    EXPECT_EQ(m()->saved, 1);

    nt_node_alias_dbox_create(r1, nullptr);
    ASSERT_TRUE(drv::press_button(drv::dialog("Node Aliases : (r1)"), "OK")); /* empty table */
    ASSERT_NE(r1->alias_obj, nullptr);
    EXPECT_EQ(get(r1), Lines{});
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(drv::dialog("Node Aliases : (r1)"), nullptr);
}

TEST_F(Aliases, NodeDialogOkWithASharedAliasShowsBothNodes) {
    NtT_Site *r1 = site(NtC_Site_Fixed_Node, "r1");
    NtT_Site *r2 = site(NtC_Site_Fixed_Node, "r2");
    set(r1, {"shared", "shared"});
    set(r2, {"shared"});
    nt_node_alias_dbox_create(r1, nullptr);
    ASSERT_TRUE(drv::press_button(drv::dialog("Node Aliases : (r1)"), "OK"));
    // The table is not edited, so OK stores the repeat again and the check that follows removes
    // it. The alias shared with r2 stays and is reported.
    EXPECT_EQ(get(r1), (Lines{"shared"}));
    Lines shown = pad("Duplicate Aliases");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(Lines(shown.end() - 2, shown.end()), (Lines{"top.r1: shared", "top.r2: shared"}));
}

} // namespace
