// The alias script stand-in: scripts attached, changed, copied, written and
// read back, and the reader's refusals of bad files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dro.h"
#include "kel.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"

namespace {

// Deleter that lets a Script release its DroT_Script by detaching it at scope end, also when a
// failed ASSERT returns early from a test. unique_ptr skips the deleter for a null pointer, so a
// refused attach can be wrapped in a Script as well.
struct Detach {
    void operator()(DroT_Script *s) const { Dro_Script_Detach(s, 0, 0); }
};
using Script = std::unique_ptr<DroT_Script, Detach>;

// Fixture for the tests that work on script files. Its helpers turn a script into plain texts, so
// that one comparison covers node names, aliases and their order together.
class Dro : public tk::Model_Dirs_Test {
protected:
    Dro() : Model_Dirs_Test("dro") {}
    /* The script's entries, one text each: node, then its aliases, "|"
    ** between. */
    static std::vector<std::string> entries(const DroT_Script *s) {
        std::vector<std::string> out;
        for (int i = 0; i < Dro_Script_Entry_Count(s); i++) {
            // A node without aliases gives its name alone, with no "|" after it: "top.gw" against
            // "top.campus.h1|web|mail".
            std::string e = Dro_Script_Entry_Node_Get(s, i);
            const KelT_Textlist *a = Dro_Script_Entry_Aliases_Get(s, i);
            for (int j = 0; j < Kel_Textlist_Count(a); j++) e += "|" + std::string(Kel_Textlist_Line_Get(a, j));
            out.push_back(e);
        }
        return out;
    }
    // Sets a node's aliases from literals and passes on the library's result, 1 or -1, so the same
    // helper serves accepted and refused cases. An empty vector makes an empty list, which still
    // makes an entry for the node.
    static int set(DroT_Script *s, const char *node, std::vector<const char *> aliases) {
        KelT_Textlist *l = Kel_Textlist_Create();
        for (const char *a : aliases) Kel_Textlist_Append(l, a);
        int r = Dro_Script_Aliases_Set(s, node, l);
        // The list goes right after the call, whatever the result. Tests read the aliases back
        // later, so the script has to hold its own copies.
        Kel_Textlist_Destroy(l);
        return r;
    }
    std::string file(const char *name) { return tk::file_text(path(DROC_SCRIPT_FILE_KIND, name)); }
};

TEST_F(Dro, TheDocumentsExampleReadsAndIsWrittenBackTheSame) {
    const std::string example = tk::doc_example("alias-script-file.md");
    // Stops here when the example was not found; otherwise the test would go on with an empty
    // file.
    ASSERT_FALSE(example.empty());
    put(DROC_SCRIPT_FILE_KIND, "campus", example);
    Script s(Dro_Script_Attach("campus", 0, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(entries(s.get()),
              (std::vector<std::string>{"top.campus.h1|web|mail", "top.gw"}));
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 0);
    ASSERT_EQ(Dro_Script_Write(s.get()), 1);
    EXPECT_EQ(file("campus"), example);
}

TEST_F(Dro, AttachingANameWithoutAFileGivesAnEmptyScript) {
    Script s(Dro_Script_Attach("none", 0, 0));
    ASSERT_TRUE(s);
    EXPECT_STREQ(Dro_Script_Name_Get(s.get()), "none");
    EXPECT_EQ(Dro_Script_Entry_Count(s.get()), 0);
    EXPECT_FALSE(Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, "none")) << "attaching writes nothing";
    for (const char *bad : {"", "../x", "."}) {
        // Cleared for each name, so that the count below can come only from this refusal and not
        // from the one before.
        KelX_Errors_Clear();
        EXPECT_FALSE(Script(Dro_Script_Attach(bad, 0, 0))) << bad;
        EXPECT_GT(KelX_Error_Count(), 0) << bad;
    }
}

TEST_F(Dro, ModificationsOverrideTheBaseUntilCleared) {
    put(DROC_SCRIPT_FILE_KIND, "p",
        "#alias_script\t1\n#subnet\tnode\taliases\ntop\ta\tone\ntop\tb\ttwo\n");
    Script s(Dro_Script_Attach("p", 0, 0));
    ASSERT_TRUE(s);
    // A set replaces the node's whole list: "one" from the file is gone afterwards, not joined by
    // the two new aliases. The node keeps its place before top.b, while top.c, new to the script,
    // goes to the end.
    ASSERT_EQ(set(s.get(), "top.a", {"uno", "eins"}), 1);
    ASSERT_EQ(set(s.get(), "top.c", {}), 1);
    EXPECT_EQ(entries(s.get()), (std::vector<std::string>{"top.a|uno|eins", "top.b|two", "top.c"}));
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 2);
    const KelT_Textlist *a = Dro_Script_Aliases_Find(s.get(), "top.a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(Kel_Textlist_Line_Get(a, 1), "eins");
    EXPECT_EQ(Dro_Script_Aliases_Find(s.get(), "top.d"), nullptr);
    // Drops both modifications: top.a falls back to the file's alias and top.c, which the file
    // does not hold, disappears. The list found above must not be used past this call, hence the
    // new lookup.
    Dro_Script_Mods_Clear(s.get());
    /* Asked before the entries are walked: the base's list, not the one
    ** handed out before the clear. */
    a = Dro_Script_Aliases_Find(s.get(), "top.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Kel_Textlist_Count(a), 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(a, 0), "one");
    EXPECT_EQ(Dro_Script_Aliases_Find(s.get(), "top.c"), nullptr);
    EXPECT_EQ(entries(s.get()), (std::vector<std::string>{"top.a|one", "top.b|two"}));
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 0);
    /* Another script's entries merged: each replaces the node's. */
    Script other(Dro_Script_Attach("q", 0, 0));
    // "q" has no file, so these two sets are all that the other script holds, and the merge
    // returns 2. In the target, top.b loses "two" for "deux" and top.z is added; both then count
    // as modifications.
    ASSERT_EQ(set(other.get(), "top.b", {"deux"}), 1);
    ASSERT_EQ(set(other.get(), "top.z", {"z"}), 1);
    EXPECT_EQ(Dro_Script_Merge(s.get(), other.get()), 2);
    EXPECT_EQ(entries(s.get()), (std::vector<std::string>{"top.a|one", "top.b|deux", "top.z|z"}));
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 2);
    EXPECT_EQ(Dro_Script_Merge(s.get(), nullptr), -1);
}

TEST_F(Dro, ACopyRenamedAndWrittenLeavesTheOriginal) {
    Script s(Dro_Script_Attach("p", 0, 0));
    ASSERT_EQ(set(s.get(), "top.a", {"x"}), 1);
    // The copy takes the unsaved modification along: "p" has no file, yet the copy's written text
    // below holds top.a with its alias.
    Script c(Dro_Script_Copy(s.get()));
    ASSERT_TRUE(c);
    ASSERT_EQ(Dro_Script_Name_Set(c.get(), "q"), 1);
    // A refused rename leaves the name set before it, "q", in place.
    EXPECT_EQ(Dro_Script_Name_Set(c.get(), "a/b"), -1);
    EXPECT_STREQ(Dro_Script_Name_Get(c.get()), "q");
    ASSERT_EQ(Dro_Script_Write(c.get()), 1);
    EXPECT_EQ(Dro_Script_Mods_Count(c.get()), 0) << "written: its entries are its base";
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 1);
    EXPECT_STREQ(Dro_Script_Name_Get(s.get()), "p");
    EXPECT_FALSE(Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, "p"));
    // In the file the name "top.a" is split into a subnet field "top" and a node field "a",
    // followed by the aliases, all separated by tabs.
    EXPECT_EQ(file("q"), "#alias_script\t1\n#subnet\tnode\taliases\ntop\ta\tx\n");
    /* Write_As: under another name for that write only. */
    ASSERT_EQ(Dro_Script_Write_As(s.get(), "r"), 1);
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 1);
    EXPECT_STREQ(Dro_Script_Name_Get(s.get()), "p");
    EXPECT_EQ(file("r"), file("q"));
}

TEST_F(Dro, WhatASetAcceptsReadsBackUnchanged) {
    Script s(Dro_Script_Attach("p", 0, 0));
    std::vector<std::string> many;
    // Gives z100, z99 and so on down to z50. As texts "z100" sorts before "z50", so the list is in
    // neither rising nor falling order and any sorting on the way would show. 51 is one more than
    // the 50 a line named in the message below.
    for (int i = 0; i < 51; i++) many.push_back("z" + std::to_string(100 - i)); /* not sorted */
    std::vector<const char *> ptrs;
    // Taken by reference, because the pointers must refer to the strings inside many; pointers
    // into loop copies would dangle. For the same reason many must not change until the set is
    // done.
    for (auto &m : many) ptrs.push_back(m.c_str());
    ASSERT_EQ(set(s.get(), "top.r.2", ptrs), 1) << "a node name holding a dot";
    ASSERT_EQ(set(s.get(), "top.sub.h\xc3\xa9", {"caf\xc3\xa9"}), 1);
    ASSERT_EQ(set(s.get(), "top.empty", {}), 1);
    // Taken before the write, so the file is compared with what the sets accepted and not with
    // what the write left in the script.
    const std::vector<std::string> before = entries(s.get());
    ASSERT_EQ(Dro_Script_Write(s.get()), 1);
    Script back(Dro_Script_Attach("p", 0, 0));
    ASSERT_TRUE(back);
    EXPECT_EQ(entries(back.get()), before) << "50 aliases a line, in their order";
}

TEST_F(Dro, NamesAndAliasesTheFileCannotHoldAreRefused) {
    Script s(Dro_Script_Attach("p", 0, 0));
    // Node names without a dot, or with nothing before or after it, come first. Then come tabs and
    // line ends, which the file uses as separators, bytes that are not UTF-8 (\xc0\xaf is an
    // overlong form of "/"), and an empty alias.
    struct Case {
        const char *node;
        std::vector<const char *> aliases;
    } cases[] = {
        {"top", {}},          {".a", {}},          {"top.", {}},           {"top.a\tb", {}},
        {"top.a\nb", {}},     {"top.\xff", {}},    {"top.a", {""}},        {"top.a", {"x\ty"}},
        {"top.a", {"x\n"}},   {"top.a", {"x\r"}},  {"top.a", {"\xc0\xaf"}},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        EXPECT_EQ(set(s.get(), c.node, c.aliases), -1) << c.node;
        EXPECT_GT(KelX_Error_Count(), 0);
    }
    // A refusal leaves nothing behind: even where the node name was good and just the alias was
    // bad, no entry was made.
    EXPECT_EQ(Dro_Script_Entry_Count(s.get()), 0);
    EXPECT_EQ(set(s.get(), "a.b", {"x"}), 1) << "the shortest name";
}

TEST_F(Dro, BadFilesAreRefusedWithTheirLineAndLoseNothing) {
    const std::string head = "#alias_script\t1\n#subnet\tnode\taliases\n";
    struct Case {
        std::string text, why;
    } cases[] = {
        {"", "empty"},
        {"#alias_script\t1\n", "no node alias header"},
        {"#subnet\tnode\taliases\ntop\ta\n", ":1"},
        {"#alias_script\t2\n#subnet\tnode\taliases\n", "version \"2\""},
        {"#alias_script\t1\n#subnet\tnode\n", ":2"},
        {head + "top\n", ":3"},
        {head + "\ttop\n", ":3"},
        {head + "top\t\n", ":3"},
        {head + "top\ta\tx\t\ty\n", "empty alias"},
        {head + "top\ta\tx\t\n", "empty alias"},
        {head + "top\ta\n\n", ":4"},
        {head + "top\ta\t\xff\n", "UTF-8"},
        {head + "top\ta\tx\ry\n", "carriage return"},
        {head + "top\ta.\tx\n", "does not split back"},
        {head + std::string("top\ta\0b\n", 8), "UTF-8"},
    };
    // A good file under the name the bad texts are read as; the last check shows that the refusals
    // left it as it was.
    put(DROC_SCRIPT_FILE_KIND, "p", head + "top\ta\tkept\n");
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        // The size is passed along with the text, since one case holds a NUL: its string is built
        // with an explicit length of 8, and a length taken from the terminator would end it at
        // "top\ta".
        EXPECT_EQ(Dro_Script_Text_Read("p", c.text.data(), c.text.size(), "in"), nullptr) << c.why;
        EXPECT_NE(tk::errors_text().find(c.why), std::string::npos) << tk::errors_text();
    }
    /* Both sides of the boundaries: a line end with a carriage return, a
    ** last line without a line end, and the headers alone. */
    for (const std::string &ok : {head, head + "top\ta\tx\r\n", head + "top\ta\tx"}) {
        Script s(Dro_Script_Text_Read("p", ok.data(), ok.size(), "in"));
        EXPECT_TRUE(s) << ok;
    }
    EXPECT_EQ(file("p"), head + "top\ta\tkept\n");
}

/* The operations of a script, one text each: kind, then each text ("-"
** for an absent one), "|" between. */
std::vector<std::string> ops(const DroT_Script *s) {
    std::vector<std::string> out;
    for (int i = 0; i < Dro_Script_Op_Count(s); i++) {
        // Reset for each operation, so that a failed get shows as kind -1 with absent texts and
        // not as the previous operation's. The check is an EXPECT because ASSERT cannot be used in
        // a function that returns a value.
        int kind = -1;
        const char *t[3] = {};
        EXPECT_EQ(Dro_Script_Op_Get(s, i, &kind, &t[0], &t[1], &t[2]), 1);
        std::string e = std::to_string(kind);
        for (const char *x : t) e += "|" + std::string(x ? x : "-");
        out.push_back(e);
    }
    return out;
}

TEST_F(Dro, OperationsAreTheBaseThenTheModificationsInOrder) {
    put(DROC_SCRIPT_FILE_KIND, "p",
        "#alias_script\t1\n#subnet\tnode\taliases\ntop\ta\tone\ttwo\ntop\tb\n");
    Script s(Dro_Script_Attach("p", 0, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 0);
    // A line of the file becomes one set operation, with its aliases joined by tabs in the second
    // text. For a node without aliases that text is absent, not empty.
    EXPECT_EQ(ops(s.get()), (std::vector<std::string>{"2|top.a|one\ttwo|-", "2|top.b|-|-"}));
    ASSERT_EQ(Dro_Script_Op_Add(s.get(), DROC_OP_ALIAS_ADD, "top.b", "bee", "note"), 1);
    /* a node named by an alias the script lists */
    ASSERT_EQ(Dro_Script_Op_Add(s.get(), DROC_OP_ALIAS_ADD, "two", "three", nullptr), 1);
    // Traced for top.a: the file gives one, two; the add through "two" makes it one, two, three;
    // this removal leaves two, three; the add after it changes nothing.
    ASSERT_EQ(Dro_Script_Op_Add(s.get(), DROC_OP_ALIAS_REMOVE, "top.a", "one", nullptr), 1);
    ASSERT_EQ(Dro_Script_Op_Add(s.get(), DROC_OP_ALIAS_ADD, "top.a", "two", nullptr), 1)
        << "an alias listed already is kept once";
    EXPECT_EQ(entries(s.get()), (std::vector<std::string>{"top.a|two|three", "top.b|bee"}));
    // Two operations from the file and four added. The last add counts although it changed no
    // alias.
    EXPECT_EQ(Dro_Script_Op_Count(s.get()), 6);
    // Index 3 is the second added operation, after the file's 0 and 1. It keeps the node text as
    // given, "two", and not the name top.a that it was resolved to.
    EXPECT_EQ(ops(s.get())[3], "0|two|three|-");
    EXPECT_EQ(Dro_Script_Mods_Count(s.get()), 2) << "two nodes modified";
    /* Found by kind and texts, an absent text matching only an absent one. */
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_ALIAS_ADD, "top.b", "bee", "note"), 2);
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_ALIAS_ADD, "top.b", "bee", nullptr), -1);
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_ALIAS_ADD, "top.b", "bee", ""), -1);
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_ALIAS_REMOVE, "top.b", "bee", "note"), -1);
    // The search covers the base's operations too: this is the file's line for top.b, at index 1.
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_NODE_SET, "top.b", nullptr, nullptr), 1);
    // With six operations the valid indexes are 0 to 5, so both neighbours of that range are
    // tried.
    EXPECT_EQ(Dro_Script_Op_Get(s.get(), 6, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(Dro_Script_Op_Get(s.get(), -1, nullptr, nullptr, nullptr, nullptr), -1);
    /* Written, the entries are the base: one set operation a node. */
    ASSERT_EQ(Dro_Script_Write(s.get()), 1);
    EXPECT_EQ(ops(s.get()), (std::vector<std::string>{"2|top.a|two\tthree|-", "2|top.b|bee|-"}));
    EXPECT_EQ(Dro_Script_Find_Mod(s.get(), DROC_OP_ALIAS_ADD, "top.b", "bee", "note"), -1);
    // Nothing is left to clear, since the write made the entries the base; both set operations
    // stay.
    Dro_Script_Mods_Clear(s.get());
    EXPECT_EQ(Dro_Script_Op_Count(s.get()), 2);
}

TEST_F(Dro, OperationsTheFileCannotHoldAreRefused) {
    Script s(Dro_Script_Attach("p", 0, 0));
    // Gives top.a an entry, so the cases that name it are refused for their kind or their other
    // texts and not for an unknown node.
    ASSERT_EQ(set(s.get(), "top.a", {"x"}), 1);
    // For a set operation an empty second text is refused, while an absent one stands for no
    // aliases. "y\t\tz" is refused because splitting it at the tabs gives an empty alias.
    struct Case {
        int kind;
        const char *t1, *t2, *t3;
    } cases[] = {
        {3, "top.a", "y", nullptr},
        {-1, "top.a", "y", nullptr},
        {DROC_OP_ALIAS_ADD, nullptr, "y", nullptr},
        {DROC_OP_ALIAS_ADD, "", "y", nullptr},
        {DROC_OP_ALIAS_ADD, "top.a", nullptr, nullptr},
        {DROC_OP_ALIAS_ADD, "top.a", "", nullptr},
        {DROC_OP_ALIAS_ADD, "top.a", "y\tz", nullptr},
        {DROC_OP_ALIAS_ADD, "top.a", "y", "n\nm"},
        {DROC_OP_ALIAS_ADD, "nobody", "y", nullptr}, /* no node, no alias of one */
        {DROC_OP_NODE_SET, "top", "y", nullptr},
        {DROC_OP_NODE_SET, "top.b", "y\t\tz", nullptr},
        {DROC_OP_NODE_SET, "top.b", "", nullptr},
        {DROC_OP_NODE_SET, "top.b", "\xff", nullptr},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        // The message swaps null texts for "(null)", because a null char pointer must not be
        // streamed.
        EXPECT_EQ(Dro_Script_Op_Add(s.get(), c.kind, c.t1, c.t2, c.t3), -1)
            << c.kind << " " << (c.t1 ? c.t1 : "(null)") << " " << (c.t2 ? c.t2 : "(null)");
        EXPECT_GT(KelX_Error_Count(), 0);
    }
    EXPECT_EQ(Dro_Script_Op_Count(s.get()), 1);
    EXPECT_EQ(entries(s.get()), (std::vector<std::string>{"top.a|x"}));
    EXPECT_EQ(Dro_Script_Op_Add(nullptr, 0, "top.a", "y", nullptr), -1);
    /* A set operation of aliases written and read back. */
    ASSERT_EQ(Dro_Script_Op_Add(s.get(), DROC_OP_NODE_SET, "top.b", "y\tz", nullptr), 1);
    ASSERT_EQ(Dro_Script_Write(s.get()), 1);
    Script back(Dro_Script_Attach("p", 0, 0));
    EXPECT_EQ(entries(back.get()), (std::vector<std::string>{"top.a|x", "top.b|y|z"}));
}

TEST_F(Dro, AMergeAddsWhatTheTargetLacksWithAStepPerOperation) {
    put(DROC_SCRIPT_FILE_KIND, "base",
        "#alias_script\t1\n#subnet\tnode\taliases\ntop\ta\tone\n");
    put(DROC_SCRIPT_FILE_KIND, "other",
        "#alias_script\t1\n#subnet\tnode\taliases\ntop\ta\tone\ntop\tb\tbee\ntop\tc\n");
    Script base(Dro_Script_Attach("base", 0, 0));
    std::vector<std::string> steps;
    // Records each call as "operation:count". The lambda captures nothing, so that it converts to
    // a plain function pointer, and reaches the vector through client.
    auto attach_step = [](int operation, int count, void *client) {
        static_cast<std::vector<std::string> *>(client)->push_back(std::to_string(operation) +
                                                                   ":" + std::to_string(count));
    };
    Script other(Dro_Script_Attach_Progress("other", 0, 0, attach_step, &steps));
    ASSERT_TRUE(other);
    // The file has five lines, two headers and three nodes: a start with the total of 5, one step
    // for each line, then the end.
    EXPECT_EQ(steps, (std::vector<std::string>{"0:5", "1:1", "1:1", "1:1", "1:1", "1:1", "2:0"}));
    // Brings other to four operations: three from its file and this one.
    ASSERT_EQ(Dro_Script_Op_Add(other.get(), DROC_OP_ALIAS_ADD, "top.a", "uno", nullptr), 1);
    int calls = 0;
    auto merge_step = [](void *client) { ++*static_cast<int *>(client); };
    /* top.a's set operation is identical to base's: left out. */
    EXPECT_EQ(Dro_Script_Op_Merge_With_Progress(base.get(), other.get(), merge_step, &calls), 3);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(entries(base.get()), (std::vector<std::string>{"top.a|one|uno", "top.b|bee", "top.c"}));
    // Added operations follow base's own in the source's order: top.a's set is 0, top.b's 1,
    // top.c's 2 and this add 3.
    EXPECT_EQ(Dro_Script_Find_Mod(base.get(), DROC_OP_ALIAS_ADD, "top.a", "uno", nullptr), 3);
    /* Again: everything is there already. */
    calls = 0;
    EXPECT_EQ(Dro_Script_Op_Merge_With_Progress(base.get(), other.get(), merge_step, &calls), 0);
    EXPECT_EQ(calls, 4);
    // Merging a script into itself finds each operation already there and adds none; the progress
    // function may be null.
    EXPECT_EQ(Dro_Script_Op_Merge_With_Progress(base.get(), base.get(), nullptr, nullptr), 0);
    EXPECT_EQ(Dro_Script_Op_Merge_With_Progress(base.get(), nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(Dro_Script_Op_Merge_With_Progress(nullptr, base.get(), nullptr, nullptr), -1);
    /* A name without a file starts and ends its progress at once. */
    steps.clear();
    Script none(Dro_Script_Attach_Progress("none", 0, 0, attach_step, &steps));
    ASSERT_TRUE(none);
    EXPECT_EQ(steps, (std::vector<std::string>{"0:0", "2:0"}));
    /* A refused file ends its progress too, and gives no script. */
    put(DROC_SCRIPT_FILE_KIND, "bad", "#alias_script\t9\n");
    steps.clear();
    EXPECT_FALSE(Script(Dro_Script_Attach_Progress("bad", 0, 0, attach_step, &steps)));
    // Checked first, because back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "2:0");
}

} // namespace

// Needs no fixture, as it works on records in memory and touches no file.
TEST(DroOpRecord, ARecordOwnsCopiesOfItsTextsAndAbsentOnesStayNull) {
    std::string t1 = "campus.a", t2 = "10.0.0.1";
    DroT_Script_Op *op = Dro_Script_Op_Record_Create(DROC_OP_ALIAS_ADD, t1.c_str(), t2.c_str(), nullptr);
    ASSERT_NE(op, nullptr);
    t1[0] = t2[0] = 'x';
    EXPECT_EQ(op->kind, DROC_OP_ALIAS_ADD);
    EXPECT_STREQ(op->text[0], "campus.a");
    EXPECT_STREQ(op->text[1], "10.0.0.1");
    EXPECT_EQ(op->text[2], nullptr);
    KelT_Ll_Desc *list = Kel_Ll_Create();
    // From here the list owns the record, so it is not destroyed on its own.
    Kel_Ll_Append_Tail(list, op);
    Dro_Script_Op_List_Destroy(list); /* ASan: the record and its texts go with it */
    Dro_Script_Op_List_Destroy(nullptr);
    Dro_Script_Op_Record_Destroy(nullptr);
}
