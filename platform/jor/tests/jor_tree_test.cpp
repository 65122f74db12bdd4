/*
** Tests of the database records in memory: pairs and their flags, entries
** handing pairs over, subtrees by path, the values' look-ups and keyed
** assignment, open questions, the dictionary and the import's defaults.
*/
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jor.h"
#include "nme_testkit.h"

namespace {

/* The names of an element's children, in order. */
std::vector<std::string> children(const Jor_Response_Tree_Node *n) {
    std::vector<std::string> out;
    for (int i = 0; i < n->num_children(); i++) out.push_back(n->get_child(i)->get_name());
    return out;
}

// The caller owns the new pair until it gives it to an entry with add_pair; the tests delete none
// of those afterwards. Both flags go through the setters, so the normalising tested below applies
// here too.
Jor_Response_Tree_Pair *pair(const char *c, const char *v, JorT_Bool required, JorT_Bool intend) {
    auto *p = new Jor_Response_Tree_Pair(c, v);
    p->set_required(required);
    p->set_intend(intend);
    return p;
}

} // namespace

// The setters take 0 as yes and 1 as no, the reverse of C truth. Compare a flag with JorC_Yes or
// JorC_No; a bare if on it would read backwards.
TEST(JorRecords, APairStartsAsAnImportValueAndAnyFlagButYesIsNo) {
    Jor_Response_Tree_Pair p("layout", "star");
    EXPECT_EQ(p.get_required(), JorC_No);
    EXPECT_EQ(p.get_intend(), JorC_No);
    /* 1 is no; what is neither 0 nor 1 reads as no too, never as yes. */
    const struct {
        int given, kept;
    } cases[] = {{0, JorC_Yes}, {1, JorC_No}, {2, JorC_No}, {-1, JorC_No}};
    // One pair serves all the cases, so their order counts: 0 first moves both flags off their
    // starting value, and the 1 that follows must really bring them back to no.
    for (const auto &c : cases) {
        p.set_intend(c.given);
        p.set_required(c.given);
        EXPECT_EQ(p.get_intend(), c.kept) << c.given;
        EXPECT_EQ(p.get_required(), c.kept) << c.given;
    }
    // The original's value changes only after the clone is taken, so a clone that shared its text
    // with the original would show "bus" here.
    std::unique_ptr<Jor_Response_Tree_Pair> copy(p.clone());
    p.set_value("bus");
    EXPECT_STREQ(copy->get_value(), "star");
}

TEST(JorRecords, AnEntryHandsItsPairsOverAndTakesThoseOfAnEditedCopy) {
    Jor_Response_Tree_Value_Entry e(JorC_Type_Node, "net.a");
    e.add_pair(pair("machine type", "router", JorC_Yes, JorC_No));
    e.add_pair(pair("node model", "", JorC_Yes, JorC_No));
    e.add_pair(pair("if group", "g1", JorC_No, JorC_No));
    // A pair is reached by name or by position, and both give the same object, not a copy. With
    // three pairs, positions 0 to 2 are valid; 3 and -1 give null, as an unknown name does.
    EXPECT_EQ(e.get_pair("node model"), e.get_pair(1));
    EXPECT_EQ(e.get_pair("absent"), nullptr);
    EXPECT_EQ(e.get_pair(3), nullptr);
    EXPECT_EQ(e.get_pair(-1), nullptr);

    std::unique_ptr<Jor_Response_Tree_Value_Entry> copy(e.clone());
    // remove_pair takes the pair out of the entry and leaves it to the caller. The unique_ptr
    // holds it until release() below gives it to add_pair, so it is freed even if the assertion
    // stops the test.
    std::unique_ptr<Jor_Response_Tree_Pair> model(copy->remove_pair("node model"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(copy->num_pairs(), 2);
    EXPECT_EQ(e.num_pairs(), 3); /* the clone's pairs are its own */
    EXPECT_EQ(copy->remove_pair("node model"), nullptr);
    EXPECT_EQ(copy->remove_pair(5), nullptr);
    copy->get_pair("machine type")->set_value("switch");
    // Adding appends, so the model pair does not return to its old place: the copy now holds
    // "machine type", "if group", "node model".
    copy->add_pair(model.release());

    // update moves the pairs instead of copying them: the edited copy ends empty, and the entry
    // takes the copy's values and order, with "node model" now at position 2. The entry's own
    // unique name stays.
    e.update(copy.get());
    EXPECT_EQ(copy->num_pairs(), 0);
    ASSERT_EQ(e.num_pairs(), 3);
    EXPECT_STREQ(e.get_pair(0)->get_value(), "switch");
    EXPECT_STREQ(e.get_pair(2)->get_charact(), "node model");
    EXPECT_STREQ(e.get_unique_name(), "net.a");
}

TEST(JorRecords, ASubtreeIsFoundOrMadeAlongTheDottedPath) {
    Jor_Response_Tree tree;
    EXPECT_EQ(tree.get_root(), nullptr);
    // An empty path names the root, which is made on this first request. The subtree object is the
    // caller's to free, while the element it points at stays in the tree.
    std::unique_ptr<Jor_Response_Subtree> top(tree.get_subtree("", "", 1));
    ASSERT_NE(top->get_root(), nullptr);
    EXPECT_EQ(top->get_root(), tree.get_root());
    EXPECT_STREQ(top->get_root()->get_name(), "top");
    EXPECT_EQ(top->get_tree(), &tree);
    EXPECT_EQ(top->get_level(), 1);

    // Only the dot separates parts, so the blank in "Seg 1" belongs to the name. Missing elements
    // are made on the way, and the unique name joins all names from the root: "top.IP_Net.Seg 1".
    std::unique_ptr<Jor_Response_Subtree> seg(tree.get_subtree("", "IP_Net.Seg 1", 2));
    Jor_Response_Tree_Node *n = seg->get_root();
    EXPECT_STREQ(n->get_name(), "Seg 1");
    EXPECT_STREQ(n->get_parent()->get_name(), "IP_Net");
    EXPECT_EQ(n->get_parent()->get_parent(), tree.get_root());
    EXPECT_EQ(n->get_entry()->get_type(), JorC_Type_Subnet);
    EXPECT_STREQ(n->get_entry()->get_unique_name(), "top.IP_Net.Seg 1");
    EXPECT_EQ(n->get_tree(), &tree);

    /* The same path again finds the same element; empty parts name nothing;
    ** a level outside 0 to 2 reads as 0. */
    std::unique_ptr<Jor_Response_Subtree> again(tree.get_subtree("", "IP_Net..Seg 1.", 7));
    EXPECT_EQ(again->get_root(), n);
    EXPECT_EQ(again->get_level(), 0);
    // The three entries are top, IP_Net and Seg 1: neither the repeated request nor its empty
    // parts added an element.
    EXPECT_EQ(tree.get_values()->num_entries(), 3);
}

TEST(JorRecords, ChildrenSortByNameCaseIgnoredFirst) {
    Jor_Response_Tree tree;
    Jor_Response_Tree_Node *root = tree.root_make("net");
    for (const char *name : {"b", "B", "a", "C", "b"}) root->add_child(name, JorC_Type_Node, nullptr);
    Jor_Response_Tree_Node *first_b = root->get_child(0);
    root->sort_children();
    // Case is ignored first, so every b comes before C; among names equal but for case, byte order
    // puts "B" before "b". Plain byte order would give B, C, a, b, b.
    EXPECT_EQ(children(root), (std::vector<std::string>{"a", "B", "b", "b", "C"}));
    EXPECT_EQ(root->get_child(2), first_b); /* equal names keep their order */
    EXPECT_EQ(root->get_child(5), nullptr);
    EXPECT_EQ(root->find_child("C"), root->get_child(4));
}

TEST(JorRecords, ValuesFindEntriesInOrderAndByUniqueNameAndType) {
    Jor_Response_Tree tree;
    Jor_Response_Tree_Node *root = tree.root_make("net");
    Jor_Response_Tree_Node *a = root->add_child("a", JorC_Type_Node, "A");
    a->add_child("p0", JorC_Type_Port, "A.p0");
    // The link shares the unique name "A" with the node on purpose: a look-up needs name and type
    // together to tell them apart.
    root->add_child("l", JorC_Type_Link, "A");
    Jor_Response_Tree_Values *v = tree.get_values();
    ASSERT_EQ(v->num_entries(), 4);
    /* Depth first from the root. */
    EXPECT_STREQ(v->get_entry(2)->get_unique_name(), "A.p0");
    EXPECT_EQ(v->get_entry(4), nullptr);
    EXPECT_EQ(v->get_entry("A", JorC_Type_Node), a->get_entry());
    EXPECT_EQ(v->get_entry("A", JorC_Type_Link), root->get_child(1)->get_entry());
    EXPECT_EQ(v->get_entry("A", JorC_Type_Port), nullptr);
    /* An element added later is found at once. */
    Jor_Response_Tree_Node *b = root->add_child("b", JorC_Type_Node, "B");
    // The values object was fetched before this element was added, so a look-up must not rely on a
    // list built earlier.
    EXPECT_EQ(v->get_entry("B", JorC_Type_Node), b->get_entry());
    EXPECT_EQ(v->num_entries(), 5);
}

TEST(JorRecords, AKeyedAssignmentReachesEveryEntryOfTheKeyValueAndKeepsFlags) {
    Jor_Response_Tree tree;
    Jor_Response_Tree_Node *root = tree.root_make("net");
    struct Port {
        const char *group, *type;
        JorT_Bool intend;
    } ports[] = {{"g1", "Ethernet", JorC_No}, {"g1", "", JorC_Yes}, {"g2", "Ethernet", JorC_No}};
    // All three ports are named "p", and each call still makes a new child; the checks below
    // therefore go by position, not by name.
    for (const Port &p : ports) {
        Jor_Response_Tree_Node *n = root->add_child("p", JorC_Type_Port, nullptr);
        n->get_entry()->add_pair(pair("if group", p.group, JorC_No, JorC_No));
        n->get_entry()->add_pair(pair("interface type", p.type, JorC_Yes, p.intend));
    }
    root->add_child("bare", JorC_Type_Port, nullptr)->get_entry()->add_pair(pair("if group", "g1", JorC_No, JorC_No));
    // Ports 0 and 1 match "g1" and have an interface type, which gives 2. Port 2 is in "g2", and
    // "bare" matches the key but has no such pair, so it is not counted.
    EXPECT_EQ(tree.get_values()->set_values_by_key("if group", "g1", "interface type", "FDDI"), 2);
    const char *want[] = {"FDDI", "FDDI", "Ethernet"};
    for (int i = 0; i < 3; i++) {
        Jor_Response_Tree_Pair *t = root->get_child(i)->get_entry()->get_pair("interface type");
        EXPECT_STREQ(t->get_value(), want[i]) << i;
        EXPECT_EQ(t->get_intend(), ports[i].intend) << i;
    }
    EXPECT_EQ(root->get_child(3)->get_entry()->num_pairs(), 1); /* no pair made */
    EXPECT_EQ(tree.get_values()->set_values_by_key("if group", "g9", "interface type", "x"), 0);
}

TEST(JorRecords, OpenQuestionsAreCountedAndImportValuesFlushedBelowTheRootOnly) {
    Jor_Response_Tree tree;
    std::unique_ptr<Jor_Response_Subtree> sub(tree.get_subtree("", "s", 0));
    Jor_Response_Tree_Node *outside = tree.get_root()->add_child("o", JorC_Type_Node, nullptr);
    // This question lies beside the subtree, not below it: counting over the whole tree would give
    // 2 instead of 1.
    outside->get_entry()->add_pair(pair("q", "", JorC_Yes, JorC_No));
    Jor_Response_Tree_Node *n = sub->get_root()->add_child("n", JorC_Type_Node, nullptr);
    Jor_Response_Tree_Value_Entry *e = n->get_entry();
    e->add_pair(pair("open", "", JorC_Yes, JorC_No));     /* a question */
    e->add_pair(pair("answered", "x", JorC_Yes, JorC_Yes)); /* a user answer */
    e->add_pair(pair("found", "y", JorC_No, JorC_No));    /* an import value */
    EXPECT_EQ(sub->get_num_required(), 1);
    // The flush goes by the intend flag alone, so the open question is dropped along with the
    // import value. That is why the count of required pairs then falls to 0.
    sub->flush_unintended();
    ASSERT_EQ(e->num_pairs(), 1);
    EXPECT_STREQ(e->get_pair(0)->get_charact(), "answered");
    EXPECT_EQ(sub->get_num_required(), 0);
    EXPECT_EQ(outside->get_entry()->num_pairs(), 1);
}

TEST(JorRecords, TheDictionaryKeepsEachValueOnceInTextOrder) {
    Jor_Dict d;
    // The second "star" and the empty text must leave no line, so three of the five values remain.
    for (const char *v : {"star", "bus", "", "star", "Ring"}) d.add_entry("layout", v);
    d.add_entry("units", "Miles");
    std::unique_ptr<Jor_Dict> copy(d.clone());
    d.add_entry("layout", "after");
    KelT_Textlist *l = copy->get_values_as_textlist("layout");
    std::vector<std::string> want;
    for (const char *v : {"star", "bus", "Ring"}) want.push_back(v);
    // Kel_String_Order answers 1 when its first text goes first, the opposite sign to strcmp,
    // hence the test for 1. In byte order the capital leads: Ring, bus, star.
    std::sort(want.begin(), want.end(), [](const std::string &a, const std::string &b) {
        return Kel_String_Order(a.c_str(), b.c_str()) == 1;
    });
    EXPECT_EQ(tk::lines(l), want);
    // The list is a new one that the caller frees, and it owns its lines, so Kel_Ll_Destroy would
    // not do. An unknown name gives null, not an empty list.
    Kel_Textlist_Destroy(l);
    EXPECT_EQ(copy->get_values_as_textlist("absent"), nullptr);
    EXPECT_EQ(copy->num_characts(), 2);
}

TEST(JorRecords, TypeNamesAndTheImportsDefaults) {
    const struct {
        int type;
        const char *name;
    } types[] = {{0, "unknown"}, {1, "subnet"}, {2, "node"}, {3, "port"}, {4, "link"}, {5, "unknown"}};
    for (const auto &t : types) EXPECT_STREQ(Jor_Response_Type_As_String(t.type), t.name);

    // The match count outlives a single call, so it is cleared first to keep earlier look-ups out
    // of the total.
    Jor_Import_Default_Match_Count_Reset();
    EXPECT_STREQ(Jor_Import_Default_Value_Get("layout"), "none");
    EXPECT_STREQ(Jor_Import_Default_Value_Get("units"), "Degrees");
    EXPECT_EQ(Jor_Import_Default_Value_Get("machine type"), nullptr);
    EXPECT_EQ(Jor_Import_Default_Value_Get(nullptr), nullptr);
    // Only look-ups that find a default count: "layout" and "units" make 2, while the unknown name
    // and the null add nothing.
    EXPECT_EQ(Jor_Import_Default_Match_Count_Get(), 2);
    Jor_Import_Default_Match_Count_Reset();
    EXPECT_EQ(Jor_Import_Default_Match_Count_Get(), 0);
}
