// Tests of the process editor's verification dumps: the registrations in
// their order, the state, transition, clipboard and model sections, the
// pick of a state by name and of a transition by id, and the translator.
#include "nme_testkit_verify.h"
#include "pr_fixture.h"

using namespace pr_fixture;
using tk::first_index;
using tk::starting;

namespace {

// The elements are registered under this name and each query uses it again; a different name would
// address another list.
const char *const kName = "process 1";

// Each test gets freshly registered elements and a small model: a and b joined by ab, which bends
// at (200, 50), where it can be picked without hitting a state.
struct Verify : Process {
    PrT_State *a = nullptr, *b = nullptr;
    PrT_Transition *ab = nullptr;
    void SetUp() override {
        Process::SetUp();
        // The registrations are kept outside the fixture, so they are cleared before registering,
        // to keep the listings exact, and again in TearDown(), so that none outlives the model.
        HuxX_Verify_Reset();
        pr_verify_elements_register(kName);
        a = place(100, 100);
        b = place(300, 100);
        ab = connect({{100, 100}, {200, 50}, {300, 100}});
        ASSERT_NE(ab, nullptr);
    }
    void TearDown() override {
        HuxX_Verify_Reset();
        Process::TearDown();
    }
    // The object stays null for "Model" and "Clipboard", which work without one; the state and
    // transition dumps are given the object to print.
    static std::vector<std::string> run(const char *element, const char *option, void *obj = nullptr) {
        return tk::verify_run(kName, element, option, obj);
    }
    // The address of this variable stands for "no answer". It differs from null, which is the
    // answer for a known label whose object was not found, so the tests can tell the two apart.
    static int untouched;
    static void *translate(const std::string &key, const char *element) {
        return tk::verify_translate(kName, key, element, &untouched);
    }
};

int Verify::untouched = 0;

} // namespace

TEST_F(Verify, ElementsAndOptionsAreListedInTheirRegistrationOrder) {
    // Each line is the label, the title and a digit, with tabs between them. The digit is 1 for
    // the two elements whose dumps need a picked object and 0 for the two that do not.
    EXPECT_EQ(tk::verify_listing(kName),
              (std::vector<std::string>{"State ->\tStates\t1", "Transition ->\tTransitions\t1",
                                        "Clipboard\tClipboard\t0", "Model\tProcess Model\t0"}));
    // Whole lists are compared, so an option that is added, renamed or moved fails here.
    const struct {
        const char *element;
        std::vector<std::string> options;
    } cases[] = {
        {"Model",
         {"Full\tFull Model info", "Lists *\tList related model info",
          "States *\tState related model info", "Transitions *\tTransition related model info",
          "Statistics *\tStatistics related model info", "Generic *\tGeneric model info",
          "Areas *\tArea related info", "Selected *\tInfo on the selected objects"}},
        {"Transition ->",
         {"Object *\tObject information", "General *\tGeneral info",
          "Full\tFull Transition state dump", "Path\tPath information"}},
        {"State ->",
         {"Object *\tObject info", "Icon *\tIcon info", "Full\tFull State state dump",
          "Generic *\tGeneric State Info"}},
        {"Clipboard",
         {"Transitions\tTransitions in the clipboard", "States\tStates in the clipboard",
          "Both\tStates and Transitions"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tk::verify_listing(kName, c.element), c.options) << c.element;
}

TEST_F(Verify, FullOnTheModelGivesEverySectionButTheAreas) {
    // A statistic, a comment and a selected state are set up so that those sections have lines to
    // be found.
    m()->global_stat_descs = Kel_Ll_Create();
    StatT_Desc *load = Stat_Desc_Create();
    Yar_Text_Set(&load->name, "load");
    Kel_Ll_Append_Tail(m()->global_stat_descs, load);
    Kel_Textlist_Append(m()->comments, "a note");
    a->select_info = -2;
    std::vector<std::string> full = run("Model", "Full");
    for (const char *want :
         {"Process Model:name: ", "Process Model:init_state_id: ", "Process Model:saved: ",
          "Process Model:process_refs_open: ", "Process Model:State (1):id: ",
          "Process Model:Transition (0):src_state_id: ", "State (0):id: ",
          "Process Model:Comments:", "Process Model:global stat (0):name: load"})
        EXPECT_FALSE(starting(full, want).empty()) << want;
    // The text areas and the path points are left out of the full dump and have options of their
    // own.
    EXPECT_TRUE(starting(full, "Process Model:hb area").empty());
    EXPECT_TRUE(starting(full, "Process Model:Transition (0):Path").empty());
    /* The sections come in the order of the dump. */
    EXPECT_LT(first_index(full, "Process Model:Transition (0)"), first_index(full, "State (0):"));
    EXPECT_LT(first_index(full, "State (0):"), first_index(full, "Process Model:Comments:"));
    EXPECT_LT(first_index(full, "Process Model:Comments:"),
              first_index(full, "Process Model:global stat"));

    std::vector<std::string> areas = run("Model", "Areas *");
    const char *const names[] = {"hb area", "sv area", "tv area", "fb area", "db area", "tb area"};
    size_t last = 0;
    // The areas must come in this order: each one is looked up by its first line, and its place
    // may not be before that of the area ahead of it. A missing area gives the size of the list
    // and stops the test.
    for (const char *n : names) {
        std::string start = std::string("Process Model:") + n + ":name: ";
        size_t at = first_index(areas, start);
        ASSERT_LT(at, areas.size()) << n;
        EXPECT_GE(at, last) << n;
        last = at;
        // The lines of an area have fixed places after its name: the line number at + 1 and the
        // heading of the text at + 3.
        EXPECT_EQ(areas[at + 1].rfind(std::string("Process Model:") + n + ":line_num: ", 0), 0u);
        EXPECT_EQ(areas[at + 3], std::string("Process Model:") + n + ":Text:");
    }
    EXPECT_EQ(areas[0], std::string("Process Model:hb area:name: ") + m()->hb_area.name);
}

TEST_F(Verify, SelectedObjectsAreNumberedByTheirPlaceWithoutTheModelPrefix) {
    // The new state is third in the model's list, so it is printed as State (2) although it is the
    // only one selected. The number is the place in the model, not a count of the selected
    // objects.
    PrT_State *c = place(500, 100);
    ASSERT_NE(c, nullptr);
    c->select_info = -2;
    ab->select_info = -2;
    std::vector<std::string> sel = run("Model", "Selected *");
    ASSERT_FALSE(sel.empty());
    EXPECT_EQ(sel[0], "State (2):id: " + std::to_string(c->id));
    EXPECT_TRUE(starting(sel, "State (0)").empty());
    EXPECT_FALSE(starting(sel, "Transition (0):select_info: -2").empty());
    // The same sections carry the model's prefix in the "States *" style of dump but not here,
    // where the objects stand for themselves.
    EXPECT_TRUE(starting(sel, "Process Model:").empty());
}

TEST_F(Verify, StateAndTransitionSectionsUnderTheirOptions) {
    // The vectors are compared whole, so the section may have no further line.
    EXPECT_EQ(run("State ->", "Generic *", a),
              (std::vector<std::string>{"State:id: " + std::to_string(a->id), "State:select_info: -1",
                                        "State:mark: " + std::to_string(a->mark)}));
    ASSERT_NE(a->icon, nullptr);
    EXPECT_EQ(run("State ->", "Icon *", a),
              (std::vector<std::string>{std::string("State:Icon name: ") + a->icon->name}));
    std::vector<std::string> full = run("State ->", "Full", a);
    EXPECT_FALSE(starting(full, "State:Object:").empty());
    HuxT_Icon *icon = a->icon;
    // The icon is taken away for one dump to show that the section is then empty, and is put back
    // before the state is used further.
    a->icon = nullptr;
    EXPECT_TRUE(run("State ->", "Icon *", a).empty());
    a->icon = icon;

    std::vector<std::string> t = run("Transition ->", "Full", ab);
    // The place of the two ids in the dump is fixed. With at() a dump that is too short throws
    // instead of reading past its end.
    EXPECT_EQ(t.at(2), "Transition:src_state_id: " + std::to_string(a->id));
    EXPECT_EQ(t.at(3), "Transition:dest_state_id: " + std::to_string(b->id));
    EXPECT_TRUE(starting(t, "Transition:Path").empty());
    std::vector<std::string> path = run("Transition ->", "Path", ab);
    ASSERT_FALSE(path.empty());
    for (const std::string &l : path) EXPECT_EQ(l.rfind("Transition:Path:", 0), 0u) << l;
}

TEST_F(Verify, TheClipboardListsStatesBeforeTransitions) {
    // Both end states are selected along with the transition, so the copy leaves two states and
    // one transition in the clipboard.
    a->select_info = b->select_info = -2;
    ab->select_info = -2;
    pr_selected_copy();
    std::vector<std::string> both = run("Clipboard", "Both");
    ASSERT_FALSE(starting(both, "State (1):id: ").empty());
    ASSERT_FALSE(starting(both, "Transition (0):id: ").empty());
    // The last state line is compared with the first transition line, which proves that the two
    // groups do not mix at any point.
    size_t last_state = 0;
    for (size_t i = 0; i < both.size(); i++)
        if (both[i].rfind("State (", 0) == 0) last_state = i;
    EXPECT_LT(last_state, first_index(both, "Transition ("));
    std::vector<std::string> states = run("Clipboard", "States");
    EXPECT_TRUE(starting(states, "Transition").empty());
    EXPECT_FALSE(starting(states, "State (0)").empty());
    std::vector<std::string> transitions = run("Clipboard", "Transitions");
    EXPECT_TRUE(starting(transitions, "State").empty());
    EXPECT_FALSE(starting(transitions, "Transition (0)").empty());
}

TEST_F(Verify, AStateIsPickedByNameAndATransitionByIdAndFoundAgainByThem) {
    // A click puts one line with the picked object's key in front of the dump: 1 + 3 lines for the
    // state and 1 + 4 for the transition. The key is the name for a state and the id for a
    // transition.
    std::vector<std::string> lines = tk::verify_click(kName, "State ->", "Generic *", {100, 100});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Object: " + name(a));
    EXPECT_EQ(lines[1], "State:id: " + std::to_string(a->id));
    lines = tk::verify_click(kName, "Transition ->", "General *", {200, 50});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Object: " + std::to_string(ab->id));
    // Nothing lies at (700, 400), so no object is picked and no dump follows, not even the line
    // with the key.
    EXPECT_TRUE(tk::verify_click(kName, "State ->", "Full", {700, 400}).empty());
    EXPECT_TRUE(tk::verify_click(kName, "Transition ->", "Full", {700, 400}).empty());

    // The way back: the keys shown after a click must lead to the same objects again.
    EXPECT_EQ(translate(name(a), "State ->"), a);
    EXPECT_EQ(translate(name(b), "State ->"), b);
    EXPECT_EQ(translate(std::to_string(ab->id), "Transition ->"), ab);
    /* By id, not by name: the first transition named as the second's id
    ** is not the answer. */
    PrT_Transition *ba = connect({{300, 100}, {200, 150}, {100, 100}});
    ASSERT_NE(ba, nullptr);
    obj_attr_set_str(ab->attr_obj, "name", 0, std::to_string(ba->id).c_str());
    EXPECT_EQ(translate(std::to_string(ba->id), "Transition ->"), ba);
    EXPECT_EQ(translate(std::to_string(ab->id), "Transition ->"), ab);
    // An unknown key gives null, which is an answer of its own: the label was handled, but no such
    // object exists.
    EXPECT_EQ(translate("999", "Transition ->"), nullptr);
    EXPECT_EQ(translate("gone", "State ->"), nullptr);
    EXPECT_EQ(translate(name(a), "Model"), &untouched); /* another label: no answer */
}
