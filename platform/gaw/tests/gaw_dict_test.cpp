/*
** Tests of the characteristic dictionary: the documented example read from
** its typed file, the refusals with their line numbers, the bounds, and the
** translation of a model's characteristics by it.
*/
#include <gtest/gtest.h>

#include <string>

#include "gaw.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"

namespace {

const std::string kHead = "characteristic dictionary 1\nplatform varqx\n";

/* The reason a dictionary text is refused ("" when it reads). */
std::string refusal(const std::string &text) {
    // A fresh dictionary for each text keeps one refusal from affecting the next. The checks below
    // are non-fatal, so the reason is still returned when one of them fails.
    Gaw_Dict d;
    std::string why;
    if (d.read_text(text.data(), text.size(), "test", &why) == 1) return "";
    EXPECT_EQ(d.get_status(), 0);
    EXPECT_EQ(d.num_entries(), 0); /* nothing of a refused file is kept */
    return why;
}

class GawDict : public tk::Model_Dirs_Test {
protected:
    GawDict() : tk::Model_Dirs_Test("gaw_dict") {}
};

} // namespace

TEST_F(GawDict, TheDocumentedExampleReadsFromItsTypedFile) {
    put(GAWC_DICT_FILE_KIND, "varqx", tk::doc_example("characteristic-dictionary-file.md"));
    EXPECT_EQ(path(GAWC_DICT_FILE_KIND, "varqx"), models + "/varqx.chdict");
    Gaw_Dict d("varqx");
    ASSERT_EQ(d.get_status(), 1) << tk::errors_text();
    EXPECT_STREQ(d.get_platform(), "varqx");
    EXPECT_EQ(d.num_entries(), 4);
    EXPECT_STREQ(d.charact_translate("sysObjectID"), "machine type");
    // Values are looked up under the system's name for the characteristic, not the platform's, so
    // a name has to be translated before its value.
    EXPECT_STREQ(d.value_translate("machine type", "hp 4000"), "switch");
    EXPECT_EQ(d.charact_translate("machine type"), nullptr); /* one way only */
    EXPECT_EQ(d.value_translate("sysObjectID", "cisco2500"), nullptr);
    EXPECT_EQ(d.charact_translate(nullptr), nullptr);
}

TEST_F(GawDict, AMissingOrRefusedFileIsUnavailableAndSaysWhy) {
    Gaw_Dict missing("pelso");
    EXPECT_EQ(missing.get_status(), 0);
    EXPECT_NE(tk::errors_text().find("pelso"), std::string::npos);
    put(GAWC_DICT_FILE_KIND, "pelso", kHead + "charact a b\ncharact a c\n");
    // Drops what the missing file reported, so that the messages checked next can only come from
    // the file with the duplicate.
    KelX_Errors_Clear();
    Gaw_Dict twice("pelso");
    EXPECT_EQ(twice.get_status(), 0);
    EXPECT_NE(tk::errors_text().find("pelso.chdict"), std::string::npos) << tk::errors_text();
    EXPECT_NE(tk::errors_text().find("line 4: the characteristic \"a\" is named twice"),
              std::string::npos)
        << tk::errors_text();
    /* A read that fails after one that worked leaves nothing behind. */
    put(GAWC_DICT_FILE_KIND, "good", kHead + "charact a b\n");
    Gaw_Dict d("good");
    ASSERT_EQ(d.get_status(), 1);
    // The file of pelso still holds the duplicate. The failed read must also discard the entry
    // loaded from good, or stale translations would stay in use.
    EXPECT_EQ(d.read("pelso"), -1);
    EXPECT_EQ(d.get_status(), 0);
    EXPECT_EQ(d.charact_translate("a"), nullptr);
}

TEST(GawDictRead, RefusalsNameTheLineAndTheReason) {
    // Echo is off while refusals are expected and is turned back on at the end. The checks in
    // between are non-fatal, so a failing case still reaches that last call; an ASSERT here could
    // skip it.
    KelX_Error_Echo_Set(0);
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "the file is empty"},
        {"platform varqx\n", "line 1: the file does not start with \"characteristic dictionary 1\""},
        {"characteristic dictionary 2\n", "line 1: version 2 is newer than this reader's (1)"},
        {"characteristic dictionary 0\n", "line 1: the version \"0\" is not 1"},
        {"characteristic dictionary 1\n", "it names no platform"},
        {"characteristic dictionary 1\ncharact a b\n", "line 2: an entry before the \"platform\" line"},
        {kHead + "platform pelso\n", "line 3: a second \"platform\" line"},
        {kHead + "charact a\n", "line 3: \"charact\" takes the platform's name and the system's name"},
        {kHead + "value a b\n", "line 3: \"value\" takes a characteristic, the platform's value and the system's value"},
        {kHead + "charact a \"\"\n", "line 3: an empty name or value"},
        {kHead + "value a \"\" c\n", "line 3: an empty name or value"},
        {kHead + "value a b c\nvalue a b d\n", "line 4: the value \"b\" of \"a\" is named twice"},
        {kHead + "alias a b\n", "line 3: unknown record \"alias\""},
        {kHead + "charact \"a b\n", "line 3: a quoted text is not closed"},
        {kHead + "charact a\tb\x7f\n", "line 3: a control character"},
    };
    for (const auto &c : cases) EXPECT_EQ(refusal(c.text), c.why) << c.text;
    /* The same value of two characteristics, or the same name as a
    ** characteristic and in a value, are different entries. */
    EXPECT_EQ(refusal(kHead + "value a b c\nvalue x b c\ncharact a b\n"), "");
    /* A line of 4,096 bytes reads, one of 4,097 does not. */
    for (size_t n : {size_t(GAWC_DICT_LINE_MAX), size_t(GAWC_DICT_LINE_MAX) + 1}) {
        // The limit counts the line without its newline: the prefix takes 10 bytes, so 4,086
        // letters make 4,096 and one more is refused.
        std::string line = "charact a ";
        line += std::string(n - line.size(), 'b');
        EXPECT_EQ(refusal(kHead + line + "\n"),
                  n == GAWC_DICT_LINE_MAX ? "" : "line 3: the line is longer than 4096 bytes");
    }
    KelX_Error_Echo_Set(1);
}

TEST(GawDictRead, TheEntriesAreBounded) {
    KelX_Error_Echo_Set(0);
    std::string text = kHead;
    // Names must differ, since a repeated characteristic is refused for another reason; sharing
    // the system name s is allowed.
    for (int i = 0; i < GAWC_DICT_ENTRIES_MAX; i++) text += "charact c" + std::to_string(i) + " s\n";
    EXPECT_EQ(refusal(text), "");
    text += "charact last s\n";
    EXPECT_EQ(refusal(text), "line 100003: more than 100000 entries");
    KelX_Error_Echo_Set(1);
}

TEST(GawTranslate, NamesThenValuesAreTranslatedAndTheRestStays) {
    Gaw_Dict d;
    std::string text = kHead + "charact sysObjectID \"machine type\"\ncharact ifSpeed \"data rate\"\n"
                               "value \"machine type\" cisco2500 router\n";
    ASSERT_EQ(d.read_text(text.data(), text.size(), "test"), 1);
    Gaw_Model m;
    Gaw_Entity *r = m.add_entity(GawC_Fixed_Node, "r", "r", nullptr);
    r->set_charact("sysObjectID", "cisco2500");
    r->set_charact("location", "hall");
    Gaw_Entity *p = m.add_entity(GawC_Pt_Port, "r.e0", "e0", r);
    p->set_charact("ifSpeed", "10");
    p->set_charact("sysObjectID", "other");
    // For r, sysObjectID becomes "machine type", and cisco2500 is then found under that new name
    // and becomes router. The old name must be gone afterwards, not kept beside the new one.
    m.translate_characteristics(&d);
    EXPECT_STREQ(r->get_charact("machine type"), "router");
    EXPECT_EQ(r->get_charact("sysObjectID"), nullptr);
    EXPECT_STREQ(r->get_charact("location"), "hall"); /* not in the dictionary */
    EXPECT_STREQ(p->get_charact("data rate"), "10");
    EXPECT_STREQ(p->get_charact("machine type"), "other"); /* a value it does not name */
    /* No dictionary, or one that did not read: nothing changes. */
    Gaw_Dict none;
    m.translate_characteristics(&none);
    m.translate_characteristics(nullptr);
    EXPECT_STREQ(r->get_charact("machine type"), "router");
}

TEST(GawModel, EntitiesAreAddedUnderTheirOwnModelsParentsOnce) {
    Gaw_Model m, other;
    Gaw_Entity *s = m.add_entity(GawC_Fixed_Subnet, "s", "S", nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m.add_entity(GawC_Fixed_Node, "s", "dup", nullptr), nullptr);
    EXPECT_EQ(m.add_entity(3, "x", "x", nullptr), nullptr);
    EXPECT_EQ(m.add_entity(17, "x", "x", nullptr), nullptr);
    Gaw_Entity *foreign = other.add_entity(GawC_Fixed_Subnet, "f", "F", nullptr);
    EXPECT_EQ(m.add_entity(GawC_Fixed_Node, "n", "n", foreign), nullptr);
    Gaw_Entity *a = m.add_entity(GawC_Fixed_Node, "", "a", s);
    ASSERT_NE(a, nullptr);
    // An empty id asks the model to make one; the refused additions above have not used up a
    // number.
    EXPECT_STREQ(a->get_id(), "e1");
    Gaw_Entity *b = m.add_entity(GawC_Fixed_Node, "b", "b", s);
    Gaw_Entity *l = m.add_entity(GawC_Duplex_Link, "l", "l", s);
    EXPECT_EQ(m.link_ends_set(l, a, b), 1);
    EXPECT_EQ(m.link_ends_set(a, l, b), -1);       /* a node has no ends */
    EXPECT_EQ(m.link_ends_set(l, a, foreign), -1); /* another model's */
    /* Another model's, at a place this model holds and at one it does not. */
    Gaw_Entity *far = nullptr;
    // The other model already holds f at index 0, so the last link lands at index 6, while m holds
    // only indexes 0 to 3.
    for (int i = 0; i < 6; i++) far = other.add_entity(GawC_Duplex_Link, "", "far", nullptr);
    EXPECT_EQ(m.link_ends_set(far, a, b), -1);
    EXPECT_EQ(m.add_entity(GawC_Fixed_Node, "m", "m", far), nullptr);
    // Index 1 is also where m keeps a, so ownership cannot be decided by the index being in range;
    // the entity itself has to be m's.
    EXPECT_EQ(m.link_ends_set(other.get_entity(1), a, b), -1);
    // The refused calls must leave the ends set earlier untouched.
    EXPECT_EQ(l->get_end(0), a);
    EXPECT_EQ(l->get_end(1), b);
    // Only s, a, b and l were accepted, which makes 3 the last valid index.
    EXPECT_EQ(m.num_entities(), 4);
    EXPECT_EQ(m.get_entity(4), nullptr);
    EXPECT_EQ(m.get_entity(-1), nullptr);
    a->set_charact("k", "1");
    a->set_charact("k", "2");
    a->set_charact("", "ignored");
    // Setting k again replaces its value, and the empty name adds nothing.
    EXPECT_EQ(a->num_characts(), 1);
    EXPECT_STREQ(a->get_charact_value(0), "2");
}
