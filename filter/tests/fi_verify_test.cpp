// The filter editor's verification kinds driven through the toolkit's
// facility as the host drives them: the registrations, the sections each
// option selects in the element, connection, model and clipboard dumps,
// the click handler and the translator.
#include <gtest/gtest.h>

#include "fi.h"
#include "fi_test_util.h"

namespace {

using namespace fitest;
namespace drv = hux::driver;

const char *const kTool = "filter";

using Lines = std::vector<std::string>;

// Takes ownership of the list: the lines are copied into strings and the list is destroyed here,
// so a caller must not touch out afterwards.
Lines lines_of(KelT_Textlist *out) {
    Lines lines;
    for (int i = 0; i < Kel_Textlist_Count(out); i++) lines.push_back(Kel_Textlist_Line_Get(out, i));
    Kel_Textlist_Destroy(out);
    return lines;
}

// rfind with position 0 can match at the start alone, which makes it a prefix test, and its bool
// result adds 0 or 1. With the closing bracket in the text, "Element (1)" does not count a line of
// "Element (10)".
int count_starting(const Lines &lines, const std::string &start) {
    int n = 0;
    for (const std::string &l : lines) n += l.rfind(start, 0) == 0;
    return n;
}

/* The index of the first line starting with start, or -1. */
int first(const Lines &lines, const std::string &start) {
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
}

/* Two gains a and b feeding an adder s, wired with two-point paths. */
struct VerifyTest : ::testing::Test {
    // Both resets come first so that nothing an earlier test left in the driver or the verify
    // facility is seen. The registration follows the reset, and the elements follow the model they
    // are appended to.
    void SetUp() override {
        drv::reset();
        HuxX_Verify_Reset();
        m = fi_model_create();
        // The "Model" runs, the clicks and the translations below are handed no model; this global
        // is where the fixture makes it known.
        FiI_Model_Ptr = m;
        fi_verify_elements_register(kTool);
        // The order of creation fixes the list positions that the model dump prints: a, b and s
        // become Element (0), (1) and (2), and ca and cb become Connection (0) and (1). Adding an
        // element before these shifts the expected texts.
        a = at("a", "gain", 100, 100);
        b = at("b", "gain", 100, 300);
        s = at("s", "adder", 400, 200);
        // The elements must be placed by now, since the path copies their coordinates: ca runs
        // from (100, 100) to (400, 200) and cb from (100, 300) to (400, 200). The last argument
        // picks the adder's input.
        ca = wire(a, s, 0);
        cb = wire(b, s, 1);
    }
    // The clipboard is global and outlives the fixture, so it is emptied for the next test. The
    // global model pointer is dropped before the model is freed, so it never points at freed
    // memory.
    void TearDown() override {
        fi_cb_clear(FiI_Clipboard);
        FiI_Model_Ptr = nullptr;
        fi_model_free(m);
        HuxX_Verify_Reset();
        drv::reset();
    }
    FiT_Elem *at(const char *name, const char *filter, int x, int y) {
        return placed_elem(m, name, filter, x, y);
    }
    FiT_Conn *wire(FiT_Elem *src, FiT_Elem *dest, int index) { return wired_conn(m, src, dest, index); }
    // The object stays null for the "Model" and "Clipboard" kinds, whose data is reached through
    // globals. A failed run is recorded with its kind and option but does not stop the test;
    // whatever was written is still returned.
    static Lines run(const char *kind, const char *option, void *object = nullptr) {
        KelT_Textlist *out = Kel_Textlist_Create();
        EXPECT_EQ(Hux_Verify_Run(kTool, kind, option, object, out), 1) << kind << " " << option;
        return lines_of(out);
    }
    // A click that hits nothing is expected to return 1 as well, so a miss shows as an empty list
    // and not as a failure.
    static Lines click(const char *kind, int x, int y) {
        KelT_Textlist *out = Kel_Textlist_Create();
        EXPECT_EQ(Hux_Verify_Click(kTool, kind, "Full", HuxT_Point{static_cast<short>(x), static_cast<short>(y)}, 1, out), 1);
        return lines_of(out);
    }
    // The facility expects the identity line first and the kind second. The object is passed in
    // and out: starting from before lets the caller tell a result set to null from one left alone.
    static void *translate(const char *identity, const char *kind, void *before) {
        KelT_Textlist *names = Kel_Textlist_Create();
        Kel_Textlist_Append(names, identity);
        Kel_Textlist_Append(names, kind);
        void *object = before;
        EXPECT_EQ(Hux_Verify_Translate(kTool, names, &object), 1);
        Kel_Textlist_Destroy(names);
        return object;
    }
    FiT_Model *m = nullptr;
    FiT_Elem *a = nullptr, *b = nullptr, *s = nullptr;
    FiT_Conn *ca = nullptr, *cb = nullptr;
};

} // namespace

TEST_F(VerifyTest, KindsAndOptionsAreRegisteredUnderTheToolName) {
    const char *const registered[][2] = {
        {"Element ->", "Object *"},  {"Element ->", "Icon *"},       {"Element ->", "Full"},
        {"Element ->", "Generic *"}, {"Connection ->", "Path"},      {"Connection ->", "General *"},
        {"Connection ->", "Destinations *"}, {"Clipboard", "Both"},  {"Clipboard", "Elements"},
        {"Model", "Selected"},       {"Model", "Lists *"},           {"Model", "Generic *"}};
    // The option is streamed into the failure text, since the loop would otherwise not tell which
    // pair was missing.
    for (const auto &r : registered) EXPECT_EQ(Hux_Verify_Registered(kTool, r[0], r[1]), 1) << r[1];
    /* Inputs and destinations are no options of their own. */
    const char *const absent[][2] = {{"Element ->", "Input *"}, {"Element ->", "Output *"},
                                     {"Model", "Path"}, {"Model", "Selected *"}};
    for (const auto &r : absent) EXPECT_EQ(Hux_Verify_Registered(kTool, r[0], r[1]), 0) << r[1];
    // The same kind under another tool name is unknown, so registrations belong to the tool they
    // were made for.
    EXPECT_EQ(Hux_Verify_Registered("other", "Model", nullptr), 0);
}

TEST_F(VerifyTest, TheElementDumpWritesTheSectionsTheOptionSelects) {
    s->fired = 1;
    Lines generic = run("Element ->", "Generic *", s);
    // The whole list is compared, so an extra line from another section fails the test as much as
    // a missing one.
    EXPECT_EQ(generic, (Lines{"Element:id: " + std::to_string(s->id),
                              "Element:type: " + std::to_string(s->kind), "Element:fired: 1"}));
    ASSERT_NE(s->icon, nullptr);
    EXPECT_EQ(run("Element ->", "Icon *", s),
              (Lines{std::string("Element:icon name: ") + s->icon->name}));
    Lines object = run("Element ->", "Object *", s);
    ASSERT_FALSE(object.empty());
    // The attribute lines are not spelled out; the count equal to the size means that each line of
    // this dump belongs to the object section.
    EXPECT_EQ(count_starting(object, "Element:Object"), static_cast<int>(object.size()));

    Lines full = run("Element ->", "Full", s);
    for (const std::string &want :
         {std::string("Element:id: "), std::string("Element:icon name: "), std::string("Element:Object"),
          "Element:Input (0):name: " + std::string(static_cast<FiT_Input_Desc *>(s->input_ll->items[0])->name),
          "Element:Input (0):conn_id: " + std::to_string(ca->id),
          "Element:Input (1):conn_id: " + std::to_string(cb->id), std::string("Element:Input (1):fired: ")})
        EXPECT_NE(first(full, want), -1) << want;
    /* Sections in order: generic, icon, object, inputs. */
    EXPECT_LT(first(full, "Element:fired"), first(full, "Element:icon name"));
    EXPECT_LT(first(full, "Element:icon name"), first(full, "Element:Object"));
    EXPECT_LT(first(full, "Element:Object"), first(full, "Element:Input (0)"));
    /* An element without an icon writes no icon line. */
    HuxT_Icon *icon = s->icon;
    s->icon = nullptr;
    EXPECT_TRUE(run("Element ->", "Icon *", s).empty());
    // Put back before TearDown, so that fi_model_free meets the element with the icon it was
    // created with.
    s->icon = icon;
}

TEST_F(VerifyTest, AnElementsDestinationsAppearUnderFullOnly) {
    // Wiring with add_conn sets the connection and the input's conn_id but leaves dest_ll alone,
    // so the destination record is made by hand. It stays in a's list; the test does not free it.
    auto *out = static_cast<FiT_Output_Desc *>(Kel_Alloc_Memory(sizeof(FiT_Output_Desc)));
    *out = {s->id, 0};
    ASSERT_EQ(Kel_Ll_Append_Tail(a->dest_ll, out), 1);
    Lines full = run("Element ->", "Full", a);
    int at_dest = first(full, "Element:Output (0):dest_elem_id: ");
    // Fatal on purpose: the index is used as a subscript right below, and -1 would read outside
    // the vector.
    ASSERT_NE(at_dest, -1);
    EXPECT_EQ(full[at_dest], "Element:Output (0):dest_elem_id: " + std::to_string(s->id));
    EXPECT_EQ(full[at_dest + 1], "Element:Output (0):dest_index: 0");
    EXPECT_EQ(count_starting(run("Element ->", "Generic *", a), "Element:Output"), 0);
}

TEST_F(VerifyTest, TheConnectionDumpKeepsThePathToItsOwnOption) {
    EXPECT_EQ(run("Connection ->", "General *", cb),
              (Lines{"Connection:id: " + std::to_string(cb->id),
                     "Connection:src_elem_id: " + std::to_string(b->id),
                     "Connection:dest_elem_id: " + std::to_string(s->id), "Connection:dest_index: 1"}));
    Lines full = run("Connection ->", "Full", cb);
    EXPECT_EQ(count_starting(full, "Connection:Path"), 0);
    EXPECT_NE(first(full, "Connection:Object"), -1);
    Lines path = run("Connection ->", "Path", cb);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(count_starting(path, "Connection:Path:"), static_cast<int>(path.size()));
    EXPECT_NE(first(path, "Connection:Path:count: 2"), -1);
    // Points count from 0, so Point (1) is the far end of the path, the position of s.
    EXPECT_NE(first(path, "Connection:Path:Point (1): (400, 200)"), -1);
    /* The destination section repeats the destination's whole dump. */
    Lines dest = run("Connection ->", "Destinations *", cb);
    Lines of_s = run("Element ->", "Full", s);
    // Equal sizes are asserted first because the loop indexes both lists by the same i. Each line
    // differs in its head alone: "Element:dest" style text after the word Element is kept, so
    // "Element:fired: 0" is expected as "Connection:Dest Element:fired: 0".
    ASSERT_EQ(dest.size(), of_s.size());
    for (size_t i = 0; i < of_s.size(); i++)
        EXPECT_EQ(dest[i], "Connection:Dest Element" + of_s[i].substr(std::string("Element").size()));
    EXPECT_NE(first(dest, "Connection:Dest Element:Input (1):conn_id: " + std::to_string(cb->id)), -1);
    // dest_elem_id still names s here, so the empty result shows that the section follows the
    // pointer and not the id.
    cb->dest_elem = nullptr;
    EXPECT_TRUE(run("Connection ->", "Destinations *", cb).empty());
}

TEST_F(VerifyTest, TheModelDumpSectionsAndTheSelectedObjects) {
    snprintf(m->name, sizeof m->name, "sum_of_gains");
    m->saved = 1;
    m->lock = 2;
    // The dump prints this field under the label "visited", and lock under "locked"; the expected
    // lines below use those labels.
    m->exec_handle = 7;
    auto *alias = static_cast<FiT_Alias *>(Kel_Alloc_Memory(sizeof(FiT_Alias)));
    snprintf(alias->alias, sizeof alias->alias, "k");
    snprintf(alias->name, sizeof alias->name, "a.gain");
    ASSERT_EQ(Kel_Ll_Append_Tail(m->param_alias_ll, alias), 1);

    EXPECT_EQ(run("Model", "Generic *"),
              (Lines{"Filter Model:name: sum_of_gains", "Filter Model:saved: 1", "Filter Model:locked: 2",
                     "Filter Model:visited: 7"}));
    EXPECT_EQ(run("Model", "Lists *"),
              (Lines{"Filter Model:Param Alias (0):alias: k", "Filter Model:Param Alias (0):name: a.gain"}));
    Lines elements = run("Model", "Elements *");
    EXPECT_EQ(first(elements, "Element (2):id: " + std::to_string(s->id)), first(elements, "Element (2):id"));
    EXPECT_NE(first(elements, "Element (2):Input (1):conn_id"), -1);
    EXPECT_EQ(count_starting(elements, "Connection"), 0);
    EXPECT_EQ(count_starting(elements, "Filter Model"), 0);

    s->selected = 1;
    cb->selected = 1;
    Lines full = run("Model", "Full");
    /* Each object once: no selected section under "Full", no path. */
    EXPECT_EQ(count_starting(full, "Element (2):id: "), 1);
    EXPECT_EQ(count_starting(full, "Connection (1):id: "), 1);
    EXPECT_EQ(count_starting(full, "Connection (0):Path"), 0);
    // Together these three checks pin the order of a full dump: the model's own fields, the
    // elements, the connections, then the alias list.
    EXPECT_LT(first(full, "Filter Model:visited"), first(full, "Element (0)"));
    EXPECT_LT(first(full, "Element (2)"), first(full, "Connection (0)"));
    EXPECT_LT(first(full, "Connection (1)"), first(full, "Filter Model:Param Alias (0)"));

    Lines selected = run("Model", "Selected");
    EXPECT_EQ(count_starting(selected, "Element (0)"), 0);
    EXPECT_EQ(count_starting(selected, "Connection (0)"), 0);
    // A selected object keeps its number from the model's list: s is still Element (2) though it
    // is the one element written. Index 0 also means that no heading or model line comes before
    // it.
    EXPECT_EQ(first(selected, "Element (2):id: " + std::to_string(s->id)), 0);
    EXPECT_NE(first(selected, "Connection (1):id: " + std::to_string(cb->id)), -1);
    EXPECT_EQ(count_starting(selected, "Filter Model"), 0);
    s->selected = 0;
    cb->selected = 0;
    EXPECT_TRUE(run("Model", "Selected").empty());
}

TEST_F(VerifyTest, TheClipboardDumpsElementsThenConnectionsByTheirPlaceInIt) {
    fi_cb_clear(FiI_Clipboard); /* its lists, empty (another test may have filled them) */
    // Copies go in, so clearing the clipboard does not touch the model's own objects. They keep
    // the id of their source, which the checks below rely on.
    Kel_Ll_Append_Tail(FiI_Clipboard->elem_ll, fi_elem_copy(a));
    Kel_Ll_Append_Tail(FiI_Clipboard->elem_ll, fi_elem_copy(s));
    Kel_Ll_Append_Tail(FiI_Clipboard->conn_ll, fi_conn_copy(ca));
    struct Case {
        const char *option;
        bool elements, connections;
    } const cases[] = {{"Both", true, true}, {"Elements", true, false}, {"Connections", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        Lines lines = run("Clipboard", c.option);
        // s is third in the model but second in the clipboard, so it must appear as Element (1),
        // and Element (2) must not exist.
        EXPECT_EQ(count_starting(lines, "Element (1):id: " + std::to_string(s->id)), c.elements ? 1 : 0);
        EXPECT_EQ(count_starting(lines, "Element (2)"), 0);
        EXPECT_EQ(count_starting(lines, "Connection (0):id: " + std::to_string(ca->id)),
                  c.connections ? 1 : 0);
        EXPECT_EQ(count_starting(lines, "Connection (1)"), 0);
        if (c.elements && c.connections) {
            EXPECT_EQ(first(lines, "Element (0)"), 0);
            EXPECT_LT(first(lines, "Element (1)"), first(lines, "Connection (0)"));
        }
    }
    // TearDown clears the clipboard again, so fi_cb_clear has to accept one that is already empty.
    fi_cb_clear(FiI_Clipboard);
}

TEST_F(VerifyTest, AClickDispatchesThePickedObjectAndNothingOnEmptyCanvas) {
    EXPECT_TRUE(click("Element ->", 700, 700).empty());
    EXPECT_TRUE(click("Connection ->", 700, 700).empty());
    Lines elem = click("Element ->", a->x, a->y);
    ASSERT_GE(elem.size(), 2u);
    // The dump is headed by the identity of the picked object: the name for an element, the id for
    // a connection. The translator test looks objects up by the same two forms.
    EXPECT_EQ(elem[0], "Object: a");
    EXPECT_EQ(elem[1], "Element:id: " + std::to_string(a->id));
    /* The middle of b's connection, away from both elements. */
    Lines conn = click("Connection ->", 250, 250);
    ASSERT_GE(conn.size(), 2u);
    EXPECT_EQ(conn[0], "Object: " + std::to_string(cb->id));
    EXPECT_EQ(conn[1], "Connection:id: " + std::to_string(cb->id));
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(VerifyTest, TheTranslatorFindsTheObjectOfAnIdentityLine) {
    // Its address matches no object of the model. An unknown element or connection must replace it
    // with null, while the "Model" kind must leave it as it was; the call returns 1 in all of
    // these cases.
    int other = 0;
    struct Case {
        std::string identity;
        const char *kind;
        void *want;
    } const cases[] = {{"s", "Element ->", s},
                       {"nobody", "Element ->", nullptr},
                       {std::to_string(cb->id), "Connection ->", cb},
                       {"999", "Connection ->", nullptr},
                       {"s", "Model", &other}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identity + " " + c.kind);
        EXPECT_EQ(translate(c.identity.c_str(), c.kind, &other), c.want);
    }
}
