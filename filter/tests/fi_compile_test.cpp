// Compilation of the edited model: the refusals of the analysis, the
// firing order, the alias prompts with their clash and change rules, the
// write of the compiled file (and its failure), and a compiled filter run
// through the execution interface.
#include <gtest/gtest.h>

#include "fi_test_util.h"

namespace {

using namespace fitest;
namespace drv = hux::driver;

// fi_compile takes no argument and works on the model in FiI_Model_Ptr, so the fixture puts a
// fresh model named "flt" there for each test. The driver stands in for the user: tests queue
// answers, let the prompts run with settle, and then read the messages, questions and highlights
// it recorded.
struct CompileTest : FileTest {
    void SetUp() override {
        FileTest::SetUp();
        drv::reset();
        m = fi_model_create();
        std::snprintf(m->name, sizeof m->name, "%s", "flt");
        FiI_Model_Ptr = m;
    }
    void TearDown() override {
        // The global is cleared before the model is freed, so nothing can reach a freed model
        // through it.
        FiI_Model_Ptr = nullptr;
        fi_model_free(m);
        drv::reset();
        FileTest::TearDown();
    }
    // Reads the names in the order of the model's own list. Compilation rearranges that list, so
    // this shows the firing order afterwards.
    std::vector<std::string> element_order() const {
        std::vector<std::string> out;
        for (int i = 0; i < m->elem_ll->count; i++)
            out.push_back(fi_elem_name(static_cast<FiT_Elem *>(m->elem_ll->items[i])));
        return out;
    }
    // The compiled file takes its name from the model, which is why the tests that clear the model
    // write "flt" into it again.
    bool compiled() const { return std::filesystem::exists(dir_ / "flt.fl.x"); }
    static std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto &q : drv::questions())
            if (q.kind == "prompt") out.push_back(q.text);
        return out;
    }
    // Pairs each alias with the name it stands for, written as element, dot, and input or
    // parameter, in list order.
    static std::vector<std::pair<std::string, std::string>> aliases(const KelT_Ll_Desc *list) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < list->count; i++) {
            auto *a = static_cast<const FiT_Alias *>(list->items[i]);
            out.emplace_back(a->alias, a->name);
        }
        return out;
    }
    FiT_Model *m = nullptr;
};

// These refusals come from the analysis, before any prompt opens, so fi_compile itself returns -1.
// An empty model has no end element and gets the same reason as a cycle. In the last case c is a
// single proper end element, so the refusal can only come from the cycle of a and b.
TEST_F(CompileTest, TheAnalysisRefusesModelsWithoutOneExecutableOutput) {
    struct Case {
        const char *what;
        void (*build)(FiT_Model *);
        const char *why;
    } cases[] = {
        {"an empty model", [](FiT_Model *) {}, "Feedback paths exist."},
        {"two end elements",
         [](FiT_Model *m) {
             add_elem(m, "a", "gain");
             add_elem(m, "b", "gain");
         },
         "More than one output is unresolved."},
        {"a cycle of two that also feeds the end element",
         [](FiT_Model *m) {
             FiT_Elem *a = add_elem(m, "a", "gain"), *b = add_elem(m, "b", "adder");
             FiT_Elem *c = add_elem(m, "c", "gain");
             add_conn(m, a, b, 0);
             add_conn(m, b, a, 0);
             add_conn(m, b, c, 0);
         },
         "Feedback paths exist."},
    };
    for (const Case &k : cases) {
        fi_model_clear(m);
        std::snprintf(m->name, sizeof m->name, "%s", "flt");
        k.build(m);
        // The count is taken just before the compile, so the check that follows proves one new
        // message for this case.
        size_t before = message_count();
        EXPECT_EQ(fi_compile(), -1) << k.what;
        ASSERT_EQ(message_count(), before + 1) << k.what;
        EXPECT_EQ(last_message(), (std::vector<std::string>{k.why, "Filter is not executable.",
                                                            "Compilation failed."}))
            << k.what;
        EXPECT_FALSE(compiled()) << k.what;
        // A depth of 0 means that no dialogue state was left behind by the refusal.
        EXPECT_EQ(Hux_State_Depth(), 0) << k.what;
    }
    EXPECT_EQ(m->elem_ll->count, 3); /* the refused elements all stay in the model */
}

/* A model whose element leads back to its own compiled form (or to any
** filter that contains itself) would compile to a filter that no run can
** execute: it is refused at compile time, and the old compiled form stays.
** The same macro of a filter that does not lead back compiles. */
TEST_F(CompileTest, AModelThatLeadsBackToItsOwnCompiledFormIsRefused) {
    FiT_Model *old = fi_model_create();
    add_elem(old, "g", "gain");
    compile_to(old, "flt"); /* an earlier compiled form of this model */
    compile_to(old, "plain");
    fi_model_free(old);
    // The old compiled text is kept, so the refusal can be shown to leave the file as it was and
    // not just to leave some file there.
    std::string before_text = file_text("flt.fl.x");
    struct Case {
        const char *filter;
        bool refused;
    } cases[] = {{"flt", true}, {"plain", false}};
    // The refused case has to run first. The "plain" case compiles and writes flt.fl.x anew, after
    // which the comparison with before_text would no longer hold.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.filter);
        fi_model_clear(m);
        std::snprintf(m->name, sizeof m->name, "%s", "flt");
        add_elem(m, "macro", k.filter);
        // The reset drops the messages of the previous round, so the two expected below are all
        // there are.
        drv::reset();
        int rc = fi_compile();
        drv::settle(); /* the alias prompts take their defaults */
        if (!k.refused) {
            EXPECT_EQ(rc, 1);
            continue;
        }
        EXPECT_EQ(rc, -1);
        // Two messages are expected: a warning that names the model found inside itself, then the
        // refusal of the compilation with its reason.
        auto all = drv::messages();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0], (std::vector<std::string>{"Warning: Illegal model",
                                                    "Filter model (flt) contains itself"}));
        EXPECT_EQ(all[1], (std::vector<std::string>{"A filter contains itself.",
                                                    "Filter is not executable.",
                                                    "Compilation failed."}));
        EXPECT_EQ(file_text("flt.fl.x"), before_text);
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
}

// The elements are added as C, B, A but connected A to B to C, so the list has to be turned round.
// The run at the end proves the compiled file: A multiplies by 2, B keeps its default, and C takes
// its gain of 10 from the caller, so 1 and 2 become 20 and 40.
TEST_F(CompileTest, ElementsEndInFiringOrderAndTheCompiledFilterRuns) {
    FiT_Elem *c = add_elem(m, "C", "gain"), *b = add_elem(m, "B", "gain");
    FiT_Elem *a = add_elem(m, "A", "gain");
    add_conn(m, a, b, 0);
    add_conn(m, b, c, 0);
    obj_attr_set(nullptr, a->attr_obj, "gain", 0, 2.0);
    ObjT_Attr *k = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(c->attr_obj, "gain", &k), 1);
    obj_attr_promote(k); /* left to the filter's user */
    // Answers are queued before the compile and used in the order of the prompts: first the open
    // input, then the promoted parameter.
    drv::answer_prompt("in");
    drv::answer_prompt("k");
    ASSERT_EQ(fi_compile(), 1);
    drv::settle();
    EXPECT_EQ(element_order(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Assign name to input (A.input0)>",
                                                   "Assign name to parameter (C.gain)>"}));
    EXPECT_EQ(last_message(), (std::vector<std::string>{"Compilation successful."}));
    EXPECT_EQ(aliases(m->input_alias_ll),
              (std::vector<std::pair<std::string, std::string>>{{"in", "A.input0"}}));
    EXPECT_EQ(aliases(m->param_alias_ll),
              (std::vector<std::pair<std::string, std::string>>{{"k", "C.gain"}}));
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_TRUE(drv::display_list().empty()); /* the highlight went with its prompt */

    // From here on the filter is used through its compiled file alone, and its input and parameter
    // are known by the aliases given above.
    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("flt", &h), 1);
    KelT_Ll_Desc *names = Kel_Ll_Create(), *defaults = Kel_Ll_Create();
    ASSERT_EQ(Fi_Exec_Inputs_Query(h, names), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"in"}));
    ASSERT_EQ(Fi_Exec_Params_Query(h, names, defaults), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"k"}));
    texts(defaults);
    Outcome r = execute(h, {{"in", at_index({1, 2})}}, {{"k", 10.0}});
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.points.y, (std::vector<double>{20, 40}));
    EXPECT_EQ(Fi_Exec_Close(h), 1);
    Kel_Ll_Destroy(names);
    Kel_Ll_Destroy(defaults);
}

// An answer equal to the name the prompt asks about is no alias. The list stays empty, yet the
// compilation goes on to write its file.
TEST_F(CompileTest, DefaultAnswersRecordNoAlias) {
    add_elem(m, "s", "adder");
    drv::answer_prompt("s.input0");
    drv::answer_prompt("s.input1");
    ASSERT_EQ(fi_compile(), 1);
    drv::settle();
    EXPECT_EQ(last_message(), (std::vector<std::string>{"Compilation successful."}));
    EXPECT_TRUE(aliases(m->input_alias_ll).empty());
    EXPECT_TRUE(compiled());
}

// The adder has two open inputs and so two prompts. The second "x" clashes with the first and ends
// the compilation; in the other case the first prompt is cancelled at once.
TEST_F(CompileTest, AnAliasGivenTwiceOrACancelledPromptEndsWithoutAFile) {
    struct Case {
        const char *what;
        std::vector<const char *> answers; /* null: cancel */
        std::vector<std::string> message;
    } cases[] = {
        {"the same alias twice",
         {"x", "x"},
         {"Input name (x) already used.", "Compilation aborted."}},
        {"a cancelled prompt", {nullptr}, {"Compilation aborted."}},
    };
    for (const Case &k : cases) {
        fi_model_clear(m);
        std::snprintf(m->name, sizeof m->name, "%s", "flt");
        add_elem(m, "s", "adder");
        for (const char *a : k.answers)
            if (a) drv::answer_prompt(a);
            else drv::cancel_prompt();
        // The result is 1 although the compilation fails later: it says that the analysis passed
        // and the prompts have begun. The outcome is known only from the last message, after
        // settle.
        ASSERT_EQ(fi_compile(), 1) << k.what;
        drv::settle();
        EXPECT_EQ(last_message(), k.message) << k.what;
        EXPECT_FALSE(compiled()) << k.what;
        // An aborted compilation must also close its prompt state and remove the highlight of the
        // element it was asking about.
        EXPECT_EQ(Hux_State_Depth(), 0) << k.what;
        EXPECT_TRUE(drv::display_list().empty()) << k.what;
    }
}

// The prompts wait for the user, and the model can be edited meanwhile. Here the element gets new
// inputs and a new name while its first prompt is open, so "s.input0" no longer names anything in
// the model, and the answer has to end the compilation.
TEST_F(CompileTest, RenamingAnElementBetweenPromptsAbortsTheStage) {
    FiT_Elem *s = add_elem(m, "s", "adder");
    ASSERT_EQ(fi_compile(), 1); /* the first prompt waits */
    ASSERT_EQ(drv::input_kind(), "");
    obj_attr_set(nullptr, s->attr_obj, "filter model", 0, "multiplier");
    fi_elem_inputs_update(s, m, 1); /* an edit that rebuilds the inputs */
    obj_attr_set(nullptr, s->attr_obj, "name", 0, "t");
    drv::answer_prompt("s.input0");
    drv::settle();
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Model has changed since compilation started.",
                                        "Compilation aborted."}));
    EXPECT_FALSE(compiled());
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_TRUE(drv::display_list().empty());
}

TEST_F(CompileTest, ACompiledFileThatCannotBeWrittenIsNeverASuccess) {
    add_elem(m, "g", "gain");
    drv::answer_prompt("g.input0");
    // With 0 the very first write fails, although the file could be opened.
    KelX_Tfile_Write_Fail_After(0);
    ASSERT_EQ(fi_compile(), 1);
    drv::settle();
    // The forced failure is switched off again, so the second half of the test fails for its own
    // reason, the missing folder.
    KelX_Tfile_Write_Fail_After(-1);
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Unable to write compiled filter file (flt).",
                                        "Compilation failed."}));
    // Nothing may remain under the compiled name, or a later run could take a broken file for a
    // filter.
    EXPECT_FALSE(compiled());

    /* Nowhere to write at all: the open fails. */
    const char *dirs[] = {"/nonexistent-folder/filters"};
    Kel_Tfile_Dirs_Set(1, dirs);
    // Each compilation asks its prompts anew, so the answer is queued a second time. The failed
    // open then has to give the same message as the failed write.
    drv::answer_prompt("g.input0");
    ASSERT_EQ(fi_compile(), 1);
    drv::settle();
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Unable to write compiled filter file (flt).",
                                        "Compilation failed."}));
}

} // namespace
