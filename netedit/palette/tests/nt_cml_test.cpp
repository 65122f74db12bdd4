/*
** Tests of the custom model lists: the list file's reader and writer with
** their exact errors, the naming of a list in a keyword list (with the
** name checks of the typed-file layer), and the model list query in list
** and keyword mode.
*/
#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Cml : Palette_Test {
    /* Reads the file text into a new list: the reader's answer, the lists
    ** and the error prints it made. */
    struct Read {
        int rc;
        Words nodes, links, errors;
    };
    Read read(const std::string &text) {
        cml_file("t", text);
        KelX_Errors_Clear();
        drv::forget_seen();
        NtT_Cml *cml = Nt_Cml_Create();
        KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, "t");
        Read r{Nt_Cml_Read(f, cml), lines(cml->node_list), lines(cml->link_list), error_texts()};
        Kel_Tfile_Close(f);
        Nt_Cml_Destroy(cml);
        return r;
    }
    /* Writes the list as the file "w": the writer's answer and the text. */
    std::pair<int, std::string> write(const NtT_Cml *cml) {
        KelT_File *f = Kel_Tfile_Open_Write(NTC_CML_FILE_KIND, "w");
        int rc = Nt_Cml_Write(f, cml);
        Kel_Tfile_Close(f);
        return {rc, tk::file_text(dir + "/w.cml")};
    }
    /* The query over the keyword list, into a list that held before. */
    Words query(const Words &keywords, int bits, const Words &before = {}) {
        KelT_Textlist *kw = words(keywords);
        KelT_Textlist *dest = before.empty() ? nullptr : words(before);
        KelT_Textlist *out = Nt_Cml_Model_List_Query(kw, bits, dest);
        if (dest) {
            EXPECT_EQ(out, dest);
        }
        Words got = lines(out);
        Kel_Textlist_Destroy(out);
        Kel_Textlist_Destroy(kw);
        return got;
    }
};

const std::string kReadError = "Error reading custom model list: | ";

TEST_F(Cml, ReaderTakesTheFileOrSaysWhyNot) {
    struct Case {
        std::string text;
        int rc;
        Words nodes, links, errors;
    } cases[] = {
        {"node models:\nlink models:\n", 1, {}, {}, {}},
        /* A wrong or missing first line is refused without a word. */
        {"Node models:\nlink models:\n", -1, {}, {}, {}},
        {" node models:\nlink models:\n", -1, {}, {}, {}},
        {"", -1, {}, {}, {}},
        {"node models:\n", -1, {}, {}, {kReadError + "Missing 'link models:' line | "}},
        {"node models:\nr\nlink models:\nl\nlink models:\n",
         -1,
         {"r"},
         {"l"},
         {kReadError + "Duplicate 'link models:' lines | "}},
        {"node models:\nlink models:\nl\nnode models:\n",
         -1,
         {},
         {"l"},
         {kReadError + "Duplicate 'node models:' lines | "}},
        /* Sorted ignoring case, the first form of a name kept, an empty
        ** line and a header in other capitals read as names, one name in
        ** both sections kept in both. */
        {"node models:\nb\nA\nB\na\n\nLink models:\nlink models:\nb\nC\nb",
         1,
         {"", "A", "b", "Link models:"},
         {"b", "C"},
         {}},
    };
    for (const Case &c : cases) {
        Read r = read(c.text);
        EXPECT_EQ(r.rc, c.rc) << c.text;
        EXPECT_EQ(r.nodes, c.nodes) << c.text;
        EXPECT_EQ(r.links, c.links) << c.text;
        EXPECT_EQ(r.errors, c.errors) << c.text;
    }
}

/* The document's example is the bundled list, and it reads. */
TEST_F(Cml, TheDocumentsExampleIsTheBundledListAndReads) {
    const std::string example = tk::doc_example("custom-model-list-file.md");
    EXPECT_EQ(example, tk::file_text(NME_SOURCE_DIR "/examples/models/campus_lan.cml"));
    Read r = read(example);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.nodes, (Words{"host", "router"}));
    EXPECT_EQ(r.links, (Words{"ethernet"}));
    EXPECT_EQ(r.errors, Words{});
}

TEST_F(Cml, AnOverlongLineIsRefusedNotCut) {
    Read r = read("node models:\n" + std::string(600, 'n') + "\nlater\nlink models:\n");
    EXPECT_EQ(r.rc, -1);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind(kReadError + "A line is longer than 511 characters", 0), 0u);
    EXPECT_EQ(drv::error_prints().back().severity, 3);
}

/* A file that cannot be a list is refused at its first line: a file of
** zeros of the largest size read (a sparse file) took the whole file into
** memory before. */
TEST_F(Cml, AFileOfNoLineEndsIsRefusedAtItsFirstLine) {
    cml_file("zeros", "");
    ASSERT_EQ(truncate((dir + "/zeros.cml").c_str(), Kel_Tfile_Read_Max(NTC_CML_FILE_KIND)), 0);
    NtT_Cml *cml = Nt_Cml_Create();
    KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, "zeros");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Nt_Cml_Read(f, cml), -1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(cml->node_list->count, 0);
    Nt_Cml_Destroy(cml);
}

TEST_F(Cml, WriterWritesBothHeadersAndTheSortedNames) {
    NtT_Cml *cml = Nt_Cml_Create();
    EXPECT_STREQ(cml->name, "unnamed");
    EXPECT_EQ(write(cml), (std::pair<int, std::string>{1, "node models:\nlink models:\n"}));
    Read r = read("node models:\nzeta\nAlpha\nzeta\nlink models:\nbus\n");
    ASSERT_EQ(r.rc, 1);
    NtT_Cml *round = Nt_Cml_Create();
    KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, "t");
    ASSERT_EQ(Nt_Cml_Read(f, round), 1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(write(round).second, "node models:\nAlpha\nzeta\nlink models:\nbus\n");
    /* A failed line write fails the writer; the old file stays. */
    KelX_Tfile_Write_Fail_After(20);
    EXPECT_EQ(write(round).first, -1);
    EXPECT_EQ(tk::file_text(dir + "/w.cml"), "node models:\nAlpha\nzeta\nlink models:\nbus\n");
    Nt_Cml_Destroy(round);
    Nt_Cml_Destroy(cml);
}

TEST_F(Cml, CopyAppendAndPrune) {
    node("r1", {"f"});
    data_model(49, "r2", {"f"});
    link("l1", {"s"});
    data_model(51, "l2", {"s"});
    NtT_Cml *a = Nt_Cml_Create();
    for (const char *n : {"r2", "gone", "r1"}) Kel_Textlist_Append(a->node_list, n);
    for (const char *n : {"l2", "l1", "gone"}) Kel_Textlist_Append(a->link_list, n);
    NtT_Cml *b = Nt_Cml_Copy(a);
    EXPECT_EQ(lines(b->node_list), (Words{"r2", "gone", "r1"}));
    Kel_Textlist_Lines_Dealloc(b->node_list);
    Kel_Textlist_Append(b->node_list, "R1");
    Nt_Cml_Append_Unique(a, b);
    EXPECT_EQ(lines(b->node_list), (Words{"gone", "R1", "r2"}));
    Nt_Cml_Prune_Invalid(a);
    EXPECT_EQ(lines(a->node_list), (Words{"r2", "r1"}));
    EXPECT_EQ(lines(a->link_list), (Words{"l2", "l1"}));
    Nt_Cml_Destroy(a);
    Nt_Cml_Destroy(b);
    Nt_Cml_Destroy(nullptr);
}

TEST_F(Cml, KeywordListsNameAList) {
    snprintf(m()->name, sizeof m()->name, "%s", "Campus");
    KelT_Textlist *kw = words({"router"});
    char name[KELC_TFILE_NAME_MAX + 1];
    EXPECT_EQ(Nt_Keywords_Is_Cml(kw), 0);
    Nt_Keywords_Cml_Name_Get(kw, name);
    EXPECT_STREQ(name, "unnamed");
    ASSERT_EQ(Nt_Keywords_Cml_Name_Set(kw, "campus"), 1);
    EXPECT_EQ(lines(kw), (Words{"custom_model_list", "(private)"}));
    Nt_Keywords_Cml_Name_Get(kw, name);
    EXPECT_STREQ(name, "Campus");
    ASSERT_EQ(Nt_Keywords_Cml_Name_Set(kw, "wan"), 1);
    EXPECT_EQ(lines(kw), (Words{"custom_model_list", "wan"}));
    /* Names no list file can have are refused; the keywords stay. */
    for (const char *bad : {"a/b", "..", ""}) {
        EXPECT_EQ(Nt_Keywords_Cml_Name_Set(kw, bad), -1) << bad;
        EXPECT_EQ(lines(kw), (Words{"custom_model_list", "wan"}));
    }
    KelT_Textlist *capital = words({"Custom_model_list", "wan"});
    EXPECT_EQ(Nt_Keywords_Is_Cml(capital), 0);
    /* A second keyword too long for a file name gives "unnamed", said. */
    KelT_Textlist *longer = words({"custom_model_list", std::string(200, 'x')});
    KelX_Errors_Clear();
    Nt_Keywords_Cml_Name_Get(longer, name);
    EXPECT_STREQ(name, "unnamed");
    EXPECT_EQ(KelX_Error_Count(), 1);
    /* No second keyword: the model's own list; no model: "unnamed". */
    KelT_Textlist *alone = words({"custom_model_list"});
    Nt_Keywords_Cml_Name_Get(alone, name);
    EXPECT_STREQ(name, "Campus");
    NtT_Model *saved = NtI_Model_Ptr;
    NtI_Model_Ptr = nullptr;
    Nt_Keywords_Cml_Name_Get(alone, name);
    EXPECT_STREQ(name, "unnamed");
    ASSERT_EQ(Nt_Keywords_Cml_Name_Set(kw, "campus"), 1);
    EXPECT_EQ(lines(kw), (Words{"custom_model_list", "campus"}));
    NtI_Model_Ptr = saved;
    for (KelT_Textlist *l : {kw, capital, longer, alone}) Kel_Textlist_Destroy(l);
}

TEST_F(Cml, QueryInListMode) {
    node("fix_only", {"f", ""});
    node("mob_only", {"", "m"}, {"nomatch"});
    node("both", {"f", "m"});
    link("dup", {"", "d"});
    cml_file("lst", "node models:\nmob_only\nboth\nfix_only\ngone\nlink models:\ndup\n");
    const Words lst = {"custom_model_list", "lst"};
    EXPECT_EQ(query(lst, 2 | 4), (Words{"both", "fix_only"}));
    EXPECT_EQ(query(lst, 2 | 4 | 8), (Words{"both", "fix_only", "mob_only"}));
    EXPECT_EQ(query(lst, 2), Words{}); /* no kind bit keeps nothing */
    EXPECT_EQ(query(lst, 1), Words{});
    EXPECT_EQ(query(lst, 1 | 64), Words{"dup"});
    /* Both families, each name filtered by its own family's pass. */
    EXPECT_EQ(query(lst, 1 | 2 | 8 | 64), (Words{"both", "dup", "mob_only"}));
    /* Names the caller gave are sorted and filtered too. */
    EXPECT_EQ(query(lst, 2 | 8, {"zz_none", "fix_only", "both"}),
              (Words{"both", "both", "mob_only"}));
    EXPECT_TRUE(tk::messages().empty());
}

TEST_F(Cml, QueryOfAListThatCannotBeUsedSaysSoAndGoesOn) {
    node("both", {"f", "m"});
    EXPECT_EQ(query({"custom_model_list", "nolist"}, 2 | 4, {"zeta", "both", "absent"}),
              (Words{"both"}));
    EXPECT_EQ(tk::last_message(), "Custom model list (nolist): | Error, unable to open file.");
    /* What a malformed file held before its error is still used. */
    cml_file("bad", "node models:\nboth\n");
    EXPECT_EQ(query({"custom_model_list", "bad"}, 2 | 4), Words{"both"});
    EXPECT_EQ(tk::last_message(), "Custom model list (bad): | Error, invalid file format.");
}

TEST_F(Cml, QueryInKeywordMode) {
    node("router", {"f"}, {"router", "ip"});
    node("host", {"f"}, {"host"});
    node("secret", {"f"}, {"router", "hidden"});
    data_model(49, "router", {"f"}, {"router"});
    link("wan", {"s"}, {"router"});
    YarX_Mdata_Cache_Clear();
    EXPECT_EQ(query({"router"}, 2 | 4), (Words{"router", "router"}));
    EXPECT_EQ(tk::last_message(), "Building node and link model list. | This may take a moment.");
    EXPECT_EQ(query({}, 2 | 4), (Words{"host", "router", "router"}));
    EXPECT_EQ(query({"hidden"}, 2 | 4), Words{"secret"});
    EXPECT_EQ(query({"router"}, 1 | 32), Words{"wan"});
}

} // namespace
