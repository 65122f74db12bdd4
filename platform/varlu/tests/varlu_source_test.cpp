/*
** Tests of the topology source file: the documented example read, the
** refusals with their line numbers, the bounds on both sides, the submap
** tree, the submap found by identifier or path, the model of a submap and
** the LAN aggregations, and the server names that name no file.
*/
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "varlu_int.h"

namespace {

const std::string kHead = "topology source 1\nplatform varqx\n";
const std::string kRoot = "submap root - Root subnet 0 0\n";

// The example is taken from the documentation itself, so a change to either the format or the
// document that the other does not follow fails these tests.
std::string example() { return tk::doc_example("topology-source-file.md"); }

/* The reason a text is refused ("" when it reads). */
std::string refusal(const std::string &text) {
    // The text is passed with its size, not as a C string, so a NUL byte inside it reaches the
    // reader. A return other than 1 means refused, with the reason in why.
    Vlimport_Source s;
    std::string why;
    int rc = vlimport_source_read_text(text.data(), text.size(), s, why);
    if (rc == 1) return "";
    EXPECT_TRUE(s.records.empty()); /* nothing of a refused file is kept */
    return why;
}

// Holds copies of the texts, so a view does not depend on the model it was made from.
struct Entity_View {
    int kind;
    std::string name, parent, icon;
};

/* The model's entities by identifier. */
std::map<std::string, Entity_View> entities(const Gaw_Model &m) {
    std::map<std::string, Entity_View> out;
    for (int i = 0; i < m.num_entities(); i++) {
        const Gaw_Entity *e = m.get_entity(i);
        // An entity without a parent gets "", which stands for the top of the model. Two entities
        // with the same identifier would share one map entry, which is why the tests also compare
        // the number of entries.
        out[e->get_id()] = {e->get_kind_code(), e->get_name(),
                            e->get_parent() ? e->get_parent()->get_id() : "", e->get_icon_name()};
    }
    return out;
}

std::vector<std::string> child_names(const VlimportT_Tree_Element *e) {
    std::vector<std::string> out;
    // Gives the names in list order, of the direct children only; positions count from 0.
    for (int i = 0; i < e->children->count; i++)
        out.push_back(static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(e->children, i))->name);
    return out;
}

class VarluSource : public ::testing::Test {
protected:
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        std::string why;
        // example() is called twice, so data and size come from two equal temporaries; both live
        // until the call has returned. When this assertion fails, gtest does not run the test
        // body, so the tests can take src as read.
        ASSERT_EQ(vlimport_source_read_text(example().data(), example().size(), src, why), 1) << why;
    }
    void TearDown() override { KelX_Error_Echo_Set(1); }
    Vlimport_Source src;
};

} // namespace

TEST_F(VarluSource, TheDocumentedExampleGivesItsSubmapTree) {
    ASSERT_EQ(src.platform, "varqx");
    VlimportT_Tree_Element *root = vlimport_source_tree(src);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->name, "Root");
    EXPECT_STREQ(root->identifier, "root");
    EXPECT_STREQ(root->icon_name, "subnet");
    // Only submaps become tree elements: IP.Net also holds the router r1, yet its only child in
    // the tree is "Seg 1".
    ASSERT_EQ(child_names(root), std::vector<std::string>{"IP.Net"});
    auto *ipnet = static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(root->children, 0));
    EXPECT_STREQ(ipnet->identifier, "ipnet");
    EXPECT_EQ(child_names(ipnet), std::vector<std::string>{"Seg 1"});
    Vlimport_Tree_Element_Destroy(root); /* the subtree with it (LeakSanitizer) */
}

TEST_F(VarluSource, ASubmapIsFoundByIdentifierElseByItsParentsPathAndName) {
    const struct {
        const char *parent, *id, *name;
        const char *found;
    } cases[] = {
        {"", "seg1", "", "seg1"},             /* the identifier wins */
        {"nowhere", "ipnet", "x", "ipnet"},   /* whatever the path says */
        {"IP_Net", "", "Seg 1", "seg1"},      /* the path of the core: '.' read as '_' */
        {"IP_Net", "gone", "Seg 1", "seg1"},  /* an identifier that went */
        {"", "", "IP.Net", "ipnet"},          /* directly under the root: empty parent path */
        {"IP.Net", "", "Seg 1", nullptr},     /* the path is never dotted inside a name */
        {"IP_Net", "", "Seg 2", nullptr},
        {"", "r1", "", nullptr},              /* a device is no submap */
    };
    for (const auto &c : cases) {
        // The result is an index into src.records, or -1 when nothing is found. 0 is a valid
        // result, since the root submap is the first record.
        int sm = vlimport_source_submap_find(src, c.parent, c.id, c.name);
        if (!c.found) {
            EXPECT_EQ(sm, -1) << c.parent << "|" << c.name;
        } else {
            // This one asserts instead of expecting, because a negative index would read outside
            // the records on the next line.
            ASSERT_GE(sm, 0) << c.parent << "|" << c.name;
            EXPECT_EQ(src.records[sm].id, c.found);
        }
    }
}

TEST_F(VarluSource, AModelHoldsWhatLiesBelowItsSubmapWithItsKindsAndParents) {
    // The arguments after the source are the record index of the submap, the icons flag and the
    // LAN aggregation level. Index 0 is the root, which is not in the model itself: ipnet,
    // directly below it, has no parent there.
    std::unique_ptr<Gaw_Model> m(vlimport_source_convert(src, 0, 1, 0));
    ASSERT_NE(m, nullptr);
    auto e = entities(*m);
    const std::map<std::string, Entity_View> want = {
        {"ipnet", {GawC_Fixed_Subnet, "IP.Net", "", "network"}},
        {"seg1", {GawC_Fixed_Subnet, "Seg 1", "ipnet", "segment"}},
        {"r1", {GawC_Fixed_Node, "gw", "ipnet", "router"}},
        {"r1.e0", {GawC_Pt_Port, "e0", "r1", ""}},
        {"r1.c1", {GawC_Card, "slot1", "r1", ""}},
        {"r1.s0", {GawC_Pt_Port, "s0", "r1.c1", ""}},
        {"h1", {GawC_Fixed_Node, "host 1", "seg1", "workstation"}},
        {"h1.e0", {GawC_Pt_Port, "e0", "h1", ""}},
        {"b1", {GawC_Bus_Link, "lan", "seg1", ""}},
        {"l1", {GawC_Tap_Link, "h1-lan", "seg1", ""}},
        {"l2", {GawC_Duplex_Link, "gw-host 1", "ipnet", ""}},
    };
    // With equal sizes, finding each wanted identifier below also proves that the model holds no
    // other entity.
    ASSERT_EQ(e.size(), want.size());
    for (const auto &[id, w] : want) {
        SCOPED_TRACE(id);
        ASSERT_EQ(e.count(id), 1u);
        EXPECT_EQ(e[id].kind, w.kind);
        EXPECT_EQ(e[id].name, w.name);
        EXPECT_EQ(e[id].parent, w.parent);
        EXPECT_EQ(e[id].icon, w.icon);
    }
    Gaw_Entity *l2 = m->find_entity("l2");
    // A link may end at a port, as here at r1.e0, or at a device itself, as at h1.
    EXPECT_EQ(l2->get_end(0), m->find_entity("r1.e0"));
    EXPECT_EQ(l2->get_end(1), m->find_entity("h1"));
    EXPECT_STREQ(l2->get_charact("data rate"), "10000000");
    EXPECT_STREQ(m->find_entity("r1")->get_charact("sysObjectID"), "cisco2500");
    EXPECT_DOUBLE_EQ(m->find_entity("h1")->get_x(), 2);
    EXPECT_DOUBLE_EQ(m->find_entity("h1")->get_y(), 3);

    /* A segment's model: only what it holds; the duplex link above it goes. */
    std::unique_ptr<Gaw_Model> seg(vlimport_source_convert(src, src.find("seg1"), 0, 0));
    // The four are h1, its port h1.e0, the bus b1 and the tap l1. The link l2 belongs to ipnet, so
    // it is not below seg1 although one of its ends is. The size is checked first because s["h1"]
    // would add an entry if there were none.
    auto s = entities(*seg);
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.count("l2"), 0u);
    EXPECT_EQ(s["h1"].parent, ""); /* the converted submap is the network's top */
    EXPECT_EQ(s["h1"].icon, "");   /* icons left out */
}

TEST_F(VarluSource, LanAggregationsMakeSubmapsNodesAndRedirectTheirLinks) {
    /* Level 1: the segment (no submaps) is one node; the tap inside it goes,
    ** the duplex link to its host ends at it. */
    std::unique_ptr<Gaw_Model> one(vlimport_source_convert(src, 0, 1, 1));
    // At level 1 ipnet stays a subnet because it holds a submap, while seg1 holds none and is
    // folded. Its one device is h1; the port and the bus are not counted.
    auto e = entities(*one);
    EXPECT_EQ(e["seg1"].kind, GawC_Fixed_Node);
    EXPECT_EQ(e.count("h1"), 0u);
    EXPECT_EQ(e.count("l1"), 0u);
    EXPECT_EQ(e["ipnet"].kind, GawC_Fixed_Subnet);
    Gaw_Entity *seg = one->find_entity("seg1");
    EXPECT_STREQ(seg->get_charact("lan aggregation"), "segment");
    EXPECT_STREQ(seg->get_charact("device count"), "1");
    // Without aggregation this end of l2 is h1. As h1 is now inside the node, the link is
    // redirected to the node that stands for it.
    EXPECT_EQ(one->find_entity("l2")->get_end(1), seg);

    /* Level 2: the subnet directly below the root is one node holding all;
    ** no link is left. */
    std::unique_ptr<Gaw_Model> two(vlimport_source_convert(src, 0, 1, 2));
    // Both ends of l2 now fall inside the same node, so the link goes instead of joining the node
    // to itself. The device count of 2 is r1 and h1: the card and the ports of r1 add nothing.
    ASSERT_EQ(two->num_entities(), 1);
    EXPECT_EQ(two->get_entity(0)->get_kind_code(), GawC_Fixed_Node);
    EXPECT_STREQ(two->get_entity(0)->get_charact("lan aggregation"), "subnet");
    EXPECT_STREQ(two->get_entity(0)->get_charact("device count"), "2");
}

TEST(VarluSourceRead, RefusalsNameTheLineAndTheReason) {
    KelX_Error_Echo_Set(0);
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "the file is empty"},
        {"# only a comment\n", "the file is empty"},
        {"topology source\n", "line 1: the file does not start with \"topology source 1\""},
        {"topology source 2\n", "line 1: version 2 is newer than this reader's (1)"},
        {"topology source x\n", "line 1: the version \"x\" is not 1"},
        {"topology source 1\n", "it names no platform"},
        {"topology source 1\nplatform other\n", "line 2: \"platform\" is varqx or pelso"},
        {kHead, "it holds no root submap"},
        {"topology source 1\n" + kRoot, "line 2: a record before the \"platform\" line"},
        {kHead + "platform varqx\n", "line 3: a second \"platform\" line"},
        {kHead + "submap root - Rooty subnet 0 0\n", "line 3: the root submap's name is four characters"},
        {kHead + kRoot + "submap r2 - Tops subnet 0 0\n", "line 4: only the first submap is the root (parent \"-\")"},
        {kHead + "device d root fixed d icon 0 0\n", "line 3: \"root\" is not defined before this line"},
        {kHead + "submap a root A x 0 0\n", "line 3: the first record is the root submap (parent \"-\")"},
        {kHead + kRoot + "submap root root A x 0 0\n", "line 4: the identifier \"root\" is used twice"},
        {kHead + kRoot + "device d root fixed d icon 0\n", "line 4: \"device\" takes the fields device ID SUBMAP KIND NAME ICON X Y"},
        {kHead + kRoot + "device d root tiny d icon 0 0\n", "line 4: a device's kind is fixed, mobile or satellite"},
        {kHead + kRoot + "device d root fixed d icon 0 nan\n", "line 4: a position is two numbers within 1e9"},
        {kHead + kRoot + "device d root fixed d icon 0 2e9\n", "line 4: a position is two numbers within 1e9"},
        {kHead + kRoot + "device d root fixed \"\" icon 0 0\n", "line 4: a name of 1 to 255 bytes is wanted"},
        {kHead + kRoot + "device d root fixed d i 0 0\nport p root point p\n", "line 5: \"root\" is not a device or a card"},
        {kHead + kRoot + "device d root fixed d i 0 0\nlink l root duplex l d d\n", "line 5: a link joins two different ends"},
        {kHead + kRoot + "device d root fixed d i 0 0\nlink l root tap l d d\n", "line 5: \"d\" is not a bus"},
        {kHead + kRoot + "submap a root A i 0 0\nsubmap b root B i 0 0\ndevice d a fixed d i 0 0\n"
                         "device e b fixed e i 0 0\nlink l a duplex l d e\n",
         "line 8: the end \"e\" lies outside the link's submap"},
        {kHead + kRoot + "charact root color\n", "line 4: \"charact\" takes the fields charact OWNER NAME VALUE"},
        {kHead + kRoot + "charact root a 1\ncharact root a 2\n", "line 5: the characteristic \"a\" of \"root\" is given twice"},
        {kHead + kRoot + "router r\n", "line 4: unknown record \"router\""},
        {kHead + kRoot + "charact root \"a b 1\n", "line 4: a quoted text is not closed"},
        {kHead + kRoot + "charact root a\"b 1\n", "line 4: a double quote inside a word"},
        {kHead + kRoot + "charact root \"a\"b 1\n", "line 4: a quoted text runs into a word"},
        {kHead + kRoot + "charact root \"a\\n\" 1\n", "line 4: unknown escape \\n"},
        {kHead + kRoot + "charact root a\x01 1\n", "line 4: a control character"},
        {kHead + kRoot + std::string("charact root a\0 1\n", 18), "line 4: a control character"},
    };
    // The text is printed on a mismatch, since the cases have no names of their own.
    for (const auto &c : cases) EXPECT_EQ(refusal(c.text), c.why) << c.text;
    KelX_Error_Echo_Set(1);
}

TEST(VarluSourceRead, QuotedTextsAndLineEndsReadAsWritten) {
    // After the C++ escapes the first record reads charact root "say \"hi\"" "a\\b c", so the
    // reader itself has to undo \" and \\. The text also tries three line forms: an end of CR LF,
    // a tab before the record, and a last line without a newline.
    std::string text = kHead + kRoot + "charact root \"say \\\"hi\\\"\" \"a\\\\b c\"\r\n\tcharact root x \"\"";
    Vlimport_Source s;
    std::string why;
    ASSERT_EQ(vlimport_source_read_text(text.data(), text.size(), s, why), 1) << why;
    // records[0] is the root, which owns both characteristics; they are kept as name and value
    // pairs in file order.
    ASSERT_EQ(s.records[0].characts.size(), 2u);
    EXPECT_EQ(s.records[0].characts[0].first, "say \"hi\"");
    EXPECT_EQ(s.records[0].characts[0].second, "a\\b c");
    EXPECT_EQ(s.records[0].characts[1].second, ""); /* an empty value is a value */
}

TEST(VarluSourceRead, BoundsHoldOnBothSides) {
    KelX_Error_Echo_Set(0);
    /* A line of 4,096 bytes reads, one of 4,097 does not. */
    auto with_line = [](size_t n) {
        std::string line = "charact root v ";
        // "charact root v " takes 15 bytes, so a line of 4,096 bytes gets 4,081 times x. The
        // newline is not counted. A value may thus be far longer than the 255 bytes allowed for a
        // name, which is why this record can test the line bound alone.
        line += std::string(n - line.size(), 'x');
        return kHead + kRoot + line + "\n";
    };
    EXPECT_EQ(refusal(with_line(VLIMPORTC_SOURCE_LINE_MAX)), "");
    EXPECT_EQ(refusal(with_line(VLIMPORTC_SOURCE_LINE_MAX + 1)),
              "line 4: the line is longer than 4096 bytes");
    /* Names of 255 bytes read, 256 do not. */
    for (size_t n : {255u, 256u}) {
        // The line stays far below the line bound, so only the length of the name can decide.
        std::string t = kHead + kRoot + "device d root fixed " + std::string(n, 'n') + " i 0 0\n";
        EXPECT_EQ(refusal(t), n == 255 ? "" : "line 4: a name of 1 to 255 bytes is wanted");
    }
    /* Submaps 100 levels below the root read, 101 do not. */
    auto nested = [](int levels) {
        std::string t = kHead + kRoot, parent = "root";
        for (int i = 1; i <= levels; i++) {
            std::string id = "s" + std::to_string(i);
            t += "submap " + id + " " + parent + " " + id + " i 0 0\n";
            parent = id;
        }
        return t;
    };
    EXPECT_EQ(refusal(nested(VLIMPORTC_SOURCE_DEPTH_MAX)), "");
    EXPECT_EQ(refusal(nested(VLIMPORTC_SOURCE_DEPTH_MAX + 1)),
              "line 104: submaps are nested deeper than 100 levels");
    KelX_Error_Echo_Set(1);
}

TEST(VarluSourceRead, AServerNameNeverLeavesTheSourceFolder) {
    Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, "/srv/topo");
    EXPECT_EQ(vlimport_source_path("campus"), "/srv/topo/campus.topo");
    // Dots inside a name are allowed, so a full host name works; the suffix is added after it.
    EXPECT_EQ(vlimport_source_path("host.example.org"), "/srv/topo/host.example.org.topo");
    // An empty result means that the name is refused. A slash, a leading dot, a control character
    // and an empty name each lead to it.
    for (const char *bad : {"", "../etc/passwd", "a/b", ".hidden", "..", "tab\there"})
        EXPECT_EQ(vlimport_source_path(bad), "") << bad;
    EXPECT_EQ(vlimport_source_path(nullptr), "");
    EXPECT_EQ(vlimport_source_path(std::string(256, 'a').c_str()), "");
    // This checks the fallback and also clears the folder set above, which no fixture does for
    // this test. An empty preference means the current directory.
    Kel_Pref_Text_Set(VLIMPORTC_SOURCE_DIR_PREF, "");
    EXPECT_EQ(vlimport_source_path("campus"), "./campus.topo");
}
