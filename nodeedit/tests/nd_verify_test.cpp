/*
** Tests of the node editor's verification elements: the registrations,
** the sections of the dumps, the click handler and the name translator,
** driven through the toolkit's verification facility as the host does.
*/
#include "nd_fixture.h"

using namespace nd_fixture;

namespace {

// Registrations, runs, clicks and translations are all looked up under this name, so they must
// share it.
const char *const kName = "node";

// Registers the elements afresh for each test. The reset on both sides keeps registrations from
// passing between tests.
struct Verify : Node {
    void SetUp() override {
        Node::SetUp();
        HuxX_Verify_Reset();
        nd_verify_elements_register(kName);
    }
    void TearDown() override {
        HuxX_Verify_Reset();
        Node::TearDown();
    }
    // Runs one option of an element and returns its lines. The object stays null for "Model" and
    // "Clipboard", while the "->" elements are given the module or connection to dump. The lines
    // are copied into strings before the text list is destroyed. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    static std::vector<std::string> run(const char *element, const char *option, void *obj = nullptr) {
        KelT_Textlist *out = Kel_Textlist_Create();
        EXPECT_EQ(Hux_Verify_Run(kName, element, option, obj, out), 1);
        std::vector<std::string> lines;
        for (int i = 0; i < Kel_Textlist_Count(out); i++) lines.push_back(Kel_Textlist_Line_Get(out, i));
        Kel_Textlist_Destroy(out);
        return lines;
    }
    // Compares only the start of a line: rfind with position 0 can match nowhere else. Callers can
    // thus leave off a value that varies, as in "Node model:saved: ".
    static bool any(const std::vector<std::string> &lines, const std::string &start) {
        for (const std::string &l : lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
};

} // namespace

TEST_F(Verify, ElementsAndOptionsAreRegisteredUnderTheName) {
    const char *const cases[][2] = {{"Module ->", "Icon *"}, {"Connection ->", "Path"},
                                    {"Clipboard", "Both"},   {"Model", "Intf. descr. *"},
                                    {"Model", "Selected *"}, {"Module ->", "Full"}};
    for (const auto &c : cases) EXPECT_EQ(Hux_Verify_Registered(kName, c[0], c[1]), 1) << c[1];
    // "Path" exists, but under "Connection ->", so an option must be looked up within its own
    // element.
    EXPECT_EQ(Hux_Verify_Registered(kName, "Model", "Path"), 0);
    EXPECT_EQ(Hux_Verify_Registered("other", "Model", nullptr), 0);
}

// Puts at least one entry into each list the dump walks, since the expected lines carry an index
// such as "Keyword (0)" and need an entry to appear.
TEST_F(Verify, FullModelDumpHasEverySectionButPaths) {
    NdT_Connection *c = joined(nd_create_processor, nd_create_processor, nd_stream_create);
    ASSERT_NE(c, nullptr);
    Kel_Textlist_Append(m()->keywords, "kw");
    Kel_Textlist_Append(m()->comments, "note");
    m()->model_attrs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->model_attrs, obj_attr_def_named_create("rate", AttrC_String));
    m()->intf_descs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->intf_descs, obj_attr_intf_desc_create("alpha", ObjC_Intf_Set, nullptr));
    // Unlike the lists around it, this one is not created here: the model must already hold it.
    Kel_Ll_Append_Tail(static_cast<KelT_Ll_Desc *>(m()->assignments),
                       obj_attr_assign_create("x position", ObjC_Assign_Promoted, nullptr));
    Kel_Str_Dyn_Replace(&m()->node_type_icons.sat_icon, "");
    StatT_Intf_Desc *promoted = Stat_Intf_Desc_Create();
    Yar_Text_Set(&promoted->orig_name, "load");
    m()->promoted_stats = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->promoted_stats, promoted);
    std::vector<std::string> lines = run("Model", "Full");
    for (const char *want :
         {"Node model:name: unnamed", "Node model:saved: ", "Node model:Module (0):type: 0",
          "Node model:Module (1):pos: (300, 100)", "Node model:Connection (0):src_module_id: ",
          "Node model:Keyword (0): kw", "Node model:Comment (0): note",
          "Node model:Satellite nodes not supported: ", "Node model:Fixed node icon (fixed_comm): ",
          "Node model:Attribute (0):name: rate", "Node model:Iterface Description (0):attr_name: alpha",
          "Node model:Attribute Assignment (0):name: x position",
          "Node model:Attribute Assignment (0):status: promoted",
          "Node model:Promoted Stat(0):original stat name: load"})
        EXPECT_TRUE(any(lines, want)) << want;
    // The full dump shows the connection but not its path, which has to be asked for separately.
    EXPECT_FALSE(any(lines, "Node model:Connection (0):Path"));
    /* A section alone, and the selected ones when nothing is selected. */
    EXPECT_EQ(run("Model", "General *").size(), 4u);
    EXPECT_TRUE(run("Model", "Selected *").empty());
    // With the connection alone selected, its lines must appear and no module line may, although
    // the model holds two modules.
    sel(c);
    lines = run("Model", "Selected *");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(any(lines, "Node model:Connection (0):"));
    EXPECT_FALSE(any(lines, "Node model:Module"));
    /* A connection's path only under "Path". */
    lines = run("Connection ->", "Path", c);
    // Needed before the loop, which would pass without checking anything if there were no lines.
    ASSERT_FALSE(lines.empty());
    for (const std::string &l : lines) EXPECT_EQ(l.rfind("Connection:Path:", 0), 0u) << l;
}

TEST_F(Verify, ClickDispatchesThePickedModuleAndTranslatorFindsItByName) {
    NdT_Module *a = place(nd_create_processor, 100, 100);
    ASSERT_NE(a, nullptr);
    KelT_Textlist *out = Kel_Textlist_Create();
    // The point is where the module was placed, so the click picks it.
    ASSERT_EQ(Hux_Verify_Click(kName, "Module ->", "Generic *", HuxT_Point{100, 100}, 1, out), 1);
    // One "Object: " line naming the picked module, then the four lines of the generic section: 1
    // + 4 = 5.
    ASSERT_EQ(Kel_Textlist_Count(out), 5);
    EXPECT_EQ(std::string(Kel_Textlist_Line_Get(out, 0)), "Object: " + name(a));
    EXPECT_STREQ(Kel_Textlist_Line_Get(out, 1), "Module:type: 0");
    Kel_Textlist_Destroy(out);
    out = Kel_Textlist_Create();
    // A click that hits nothing still returns 1. Only the empty list tells that no module was
    // picked.
    ASSERT_EQ(Hux_Verify_Click(kName, "Module ->", "Full", HuxT_Point{500, 500}, 1, out), 1);
    EXPECT_EQ(Kel_Textlist_Count(out), 0); /* empty canvas: nothing */
    Kel_Textlist_Destroy(out);

    // The translator takes the object's name first and then the element it belongs to.
    KelT_Textlist *names = Kel_Textlist_Create();
    Kel_Textlist_Append(names, name(a).c_str());
    Kel_Textlist_Append(names, "Module ->");
    // A value that is no module, so the comparison with a below holds only if the translator wrote
    // its result.
    void *found = reinterpret_cast<void *>(1);
    ASSERT_EQ(Hux_Verify_Translate(kName, names, &found), 1);
    EXPECT_EQ(found, a);
    // The list still holds the old name. The next call again returns 1 and reports the failed
    // search by setting found, which until then points at the module, to null.
    obj_attr_set_str(a->attr_obj, "name", 0, "renamed"); /* the named module is gone */
    ASSERT_EQ(Hux_Verify_Translate(kName, names, &found), 1);
    EXPECT_EQ(found, nullptr);
    Kel_Textlist_Destroy(names);
}

TEST_F(Verify, ClipboardBothDumpsModulesBeforeConnections) {
    NdT_Connection *c = joined(nd_create_processor, nd_create_processor, nd_stream_create);
    ASSERT_NE(c, nullptr);
    // The modules are selected along with the connection, so that the copy puts both kinds on the
    // clipboard.
    sel(module_at(0));
    sel(module_at(1));
    sel(c);
    nd_selected_copy();
    std::vector<std::string> lines = run("Clipboard", "Both");
    ASSERT_FALSE(lines.empty());
    size_t last_module = 0, first_conn = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].rfind("Clipboard:Module", 0) == 0) last_module = i;
        if (lines[i].rfind("Clipboard:Connection", 0) == 0 && first_conn == lines.size()) first_conn = i;
    }
    EXPECT_TRUE(any(lines, "Clipboard:Module (1):type: 0"));
    EXPECT_LT(last_module, first_conn);
    EXPECT_FALSE(any(run("Clipboard", "Modules"), "Clipboard:Connection"));
}

TEST_F(Verify, AModuleWithoutIconOrObjectLeavesThoseSectionsOut) {
    NdT_Module *a = place(nd_create_processor, 100, 100);
    ASSERT_NE(a, nullptr);
    std::vector<std::string> lines = run("Module ->", "Full", a);
    EXPECT_TRUE(any(lines, "Module:Icon:name: "));
    EXPECT_TRUE(any(lines, "Module:Object:"));
    // The pointers are kept so that the module can be made whole again. They go back right after
    // the second dump, before the checks, so the module is complete when the fixture tears down.
    void *icon = a->icon;
    ObjT_Object *obj = a->attr_obj;
    a->icon = nullptr;
    a->attr_obj = nullptr;
    // With both pointers null the dump must skip the two sections, leaving four lines, rather than
    // follow the pointers.
    lines = run("Module ->", "Full", a);
    a->icon = icon;
    a->attr_obj = obj;
    EXPECT_EQ(lines.size(), 4u); /* the generic section alone */
    EXPECT_FALSE(any(lines, "Module:Icon"));
    EXPECT_FALSE(any(lines, "Module:Object"));
}
