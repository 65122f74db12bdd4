/*
** Tests of the editor manager inside one process: environments and the
** current one, calls by name, the quit confirmation and the preferences,
** with the fake editor library (prefix fk).
*/
#include "hux.h"
#include "hux_driver.h"
#include "kel.h"
#include "nme_testkit.h"
#include "zor.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <vector>
#include <string>

namespace drv = hux::driver;

namespace {

/* An exported word of the fake editor. */
int &fk_int(const char *name) {
    void *p = dlsym(RTLD_DEFAULT, name);
    EXPECT_NE(p, nullptr) << name;
    return *static_cast<int *>(p);
}

class ZorEnv : public ::testing::Test {
protected:
    void SetUp() override {
        const char *dir = std::getenv("NME_LIB_DIR");
        ZorX_Library_Dir_Set(dir ? dir : NME_BINARY_DIR "/lib");
        ASSERT_EQ(ZorX_Library_Load("zor_fake_editor"), 1) << ZorX_Last_Error();
        ASSERT_EQ(ZorX_Editor_Register("fk", "fake", 99, nullptr), 1) << ZorX_Last_Error();
        KelX_Error_Echo_Set(0);
        for (const char *name :
             {"FkI_Install_Count", "FkI_Close_Count", "FkI_Init_Count", "FkI_Write_Count"})
            fk_int(name) = 0;
        fk_int("FkI_Write_Result") = 1;
    }
    void TearDown() override {
        ZorX_Reset();
        drv::reset();
        KelX_Error_Echo_Set(1);
    }
    /* Opens a fake environment, failing the test when it cannot. */
    ZorT_Env *open(const char *model = nullptr) {
        ZorT_Env *env = ZorX_Env_Open("fake", model);
        EXPECT_NE(env, nullptr) << ZorX_Last_Error();
        return env;
    }
    /* The fake editor's installed environment record. */
    void *installed() { return *static_cast<void **>(dlsym(RTLD_DEFAULT, "FkI_Env_Ptr")); }
};

/* ------------------------------------------------------------------------
** Environments
*/

TEST_F(ZorEnv, OpenAllocatesInstallsAndInitialises) {
    ZorT_Env *env = open();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(Zor_Current_Env_Ptr(), env);
    EXPECT_EQ(env->type, 99);
    EXPECT_STREQ(env->type_name, "fake");
    EXPECT_EQ(installed(), env->state);
    EXPECT_EQ(fk_int("FkI_Install_Count"), 1);
    EXPECT_EQ(fk_int("FkI_Init_Count"), 1);
    EXPECT_STREQ(ZorX_Env_Model_Name(env), "unnamed"); /* the window's file name */
}

TEST_F(ZorEnv, CurrentFollowsInstallAndClose) {
    ZorT_Env *a = open("alpha");
    ZorT_Env *b = open("beta");
    ZorT_Env *c = open("gamma");
    int b_id = b->id;
    EXPECT_EQ(Zor_Current_Env_Ptr(), c);

    ASSERT_EQ(Zor_Install_Environment(b), 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), b);
    EXPECT_EQ(installed(), b->state);
    EXPECT_EQ(Hux_Window_Current(), ZorX_Env_Window(b));

    /* Closing the current one makes the latest opened of the others current
    ** and installs it. */
    int installs = fk_int("FkI_Install_Count");
    ASSERT_EQ(Zor_Close_Environment(), 1);
    EXPECT_EQ(fk_int("FkI_Close_Count"), 1);
    EXPECT_EQ(ZorX_Env_By_Id(b_id), nullptr);
    EXPECT_EQ(Zor_Current_Env_Ptr(), c);
    EXPECT_EQ(installed(), c->state);
    EXPECT_EQ(fk_int("FkI_Install_Count"), installs + 1);

    ASSERT_EQ(Zor_Close_Environment(), 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), a);
    ASSERT_EQ(Zor_Close_Environment(), 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), nullptr);
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_EQ(fk_int("FkI_Close_Count"), 3);
}

/* A canvas event in a window makes the window's environment current before
** the editor's entry runs; a closed environment's window is not reached. */
TEST_F(ZorEnv, CanvasEventInstallsTheWindowsEnvironment) {
    ASSERT_EQ(ZorX_Editor_Canvas_Entry_Set("fk", "double_click", "fk_canvas_double_click"), 1);
    ZorT_Env *one = open("one");
    ZorT_Env *two = open("two");
    ASSERT_TRUE(one && two);
    int window_one = ZorX_Env_Window(one);
    Hux_Window_Select(window_one);
    drv::double_click(5, 6);
    EXPECT_EQ(Zor_Current_Env_Ptr(), one);
    EXPECT_EQ(installed(), one->state);
    ASSERT_FALSE(drv::messages().empty());
    EXPECT_EQ(drv::message_text(drv::messages().back()), "double click 5,6 in one");
    EXPECT_EQ(ZorX_Editor_Canvas_Entry_Set("fk", "double_click", nullptr), 1);
    EXPECT_STREQ(ZorX_Editor_Canvas_Entry_Get("fk", "double_click"), "");
    EXPECT_EQ(ZorX_Editor_Canvas_Entry_Get("fk", "wiggle"), nullptr);
    EXPECT_EQ(ZorX_Editor_Canvas_Entry_Set("no_such_kind", "press", "f"), -1);
}

/* The built-in kinds with an editor bind its canvas functions by name. */
TEST_F(ZorEnv, NetworkAndNodeKindsBindTheirCanvasFunctions) {
    struct {
        const char *kind, *event, *function;
    } cases[] = {{"nt", "press", "nt_obj_select"}, {"nt", "tooltip", "nt_tooltip_show"},
                 {"nd", "press", "nd_select_obj"}, {"node", "double_click", "nd_dbl_left"},
                 {"nd", "redraw", "nd_redraw"},    {"nd", "right_click", ""},
                 {"project", "press", "pj_tool_left_click"},
                 {"pj_tool", "right_click", "pj_tool_right_click"},
                 {"pj_tool", "middle_click", "pj_tool_middle_click"},
                 {"pj_tool", "redraw", "pj_tool_redraw"}};
    for (auto &c : cases)
        EXPECT_STREQ(ZorX_Editor_Canvas_Entry_Get(c.kind, c.event), c.function)
            << c.kind << " " << c.event;
}

TEST_F(ZorEnv, CloseOrInstallWithoutEnvironmentIsAnError) {
    KelX_Errors_Clear();
    EXPECT_EQ(Zor_Close_Environment(), -1);
    ZorT_Env *env = open();
    ZorT_Env stale = *env; /* a copy is not an open environment */
    EXPECT_EQ(Zor_Install_Environment(&stale), -1);
    EXPECT_EQ(Zor_Install_Environment(nullptr), -1);
    EXPECT_EQ(KelX_Error_Count(), 3);
    EXPECT_EQ(Zor_Current_Env_Ptr(), env);
}

TEST_F(ZorEnv, ModelOpenAndLookUpByTypeAndModel) {
    ZorT_Env *a = open("alpha");
    ZorT_Env *b = open("beta");
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("fake", "alpha"), a);
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("fake", "beta"), b);
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("fake", "delta"), nullptr);
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("node", "alpha"), nullptr);

    ASSERT_EQ(Hux_Env_Type_Open("fake", "delta"), 1);
    ZorT_Env *d = Zor_Current_Env_Ptr();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("fake", "delta"), d);
    EXPECT_EQ(std::string(static_cast<const char *>(dlsym(RTLD_DEFAULT, "FkI_Last_Opened"))),
              "delta");
}

TEST_F(ZorEnv, OpenFailuresLeaveNothingOpen) {
    KelX_Errors_Clear();
    EXPECT_EQ(Hux_Env_Type_Open("no_such_type", "x"), -1);
    EXPECT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(ZorX_Env_Open("no_such_type", nullptr), nullptr);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("unknown editor"), std::string::npos);
    /* A known kind whose library is not on this machine. */
    EXPECT_EQ(ZorX_Editor_Register("zz", "zzz", 7, "no_such_library"), 1);
    EXPECT_EQ(ZorX_Env_Open("zzz", nullptr), nullptr);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("cannot load library"), std::string::npos);
    /* An editor of the system whose library is not in the library folder
    ** is one not built yet; its attribute tables are not loaded for it. */
    tk::Temp_Dir empty("zor_no_editors");
    ZorX_Library_Dir_Set(empty.c_str());
    EXPECT_EQ(ZorX_Env_Open("packet", nullptr), nullptr);
    EXPECT_EQ(std::string(ZorX_Last_Error()),
              "the packet editor is not built yet (no libnadro.so in " +
                  std::filesystem::canonical(empty.path()).string() + ")");
    EXPECT_EQ(ZorX_Env_Open("pk", "x"), nullptr);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("not built yet"), std::string::npos);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "ZorI_Object_Table"), nullptr);
    /* Its library there without the editor's entries: its windows are what
    ** is not built yet (a library that is no editor stands in for it). */
    const char *lib_dir = std::getenv("NME_LIB_DIR");
    const std::string built = lib_dir ? lib_dir : NME_BINARY_DIR "/lib";
    std::filesystem::create_symlink(built + "/libsilta.so", empty.file("libsilta.so"));
    std::filesystem::create_symlink(built + "/libzor_fake_editor.so", empty.file("libmerix.so"));
    EXPECT_EQ(ZorX_Env_Open("analysis", nullptr), nullptr);
    EXPECT_EQ(std::string(ZorX_Last_Error()),
              "the analysis editor's windows are not built yet (libmerix.so has no an_alloc_env)");
    EXPECT_EQ(ZorX_Env_Count(), 0);
    SetUp(); /* the build's library folder again */
    /* The editor closes its window while the model opens. */
    EXPECT_EQ(ZorX_Env_Open("fake", "self_close"), nullptr);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("closed the environment"), std::string::npos);
    EXPECT_EQ(ZorX_Env_Count(), 0);
    EXPECT_EQ(Zor_Current_Env_Ptr(), nullptr);
}

TEST_F(ZorEnv, TypeNamesBelongToOnePrefix) {
    EXPECT_EQ(ZorX_Editor_Register("other", "fake", 1, nullptr), -1);
    EXPECT_EQ(ZorX_Editor_Register("", "x", 1, nullptr), -1);
    open();
    EXPECT_EQ(ZorX_Editor_Register("fk", "fake", 98, nullptr), -1); /* in use */
}

/* ------------------------------------------------------------------------
** Calls by name
*/

TEST_F(ZorEnv, CallsOnlyFunctionsOfEditorLibraries) {
    open("alpha");
    drv::reset();
    ASSERT_EQ(ZorX_Call("fk_cover_hello"), 1);
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::message_text(drv::messages()[0]), "hello from | alpha");

    EXPECT_EQ(ZorX_Call("fk_cover_nothing"), -1);
    EXPECT_EQ(ZorX_Call("printf"), -1);            /* not the editor's */
    EXPECT_EQ(ZorX_Call("FkI_Install_Count"), -1); /* data, not a function */
    EXPECT_EQ(ZorX_Call(""), -1);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("unknown function"), std::string::npos);
}

/* Every command an editor's public header declares as int f(void) is
** called through that type, read from the headers the library was built
** with: a declaration the list missed would be called as void f(void). */
TEST(ZorCallAnswers, EveryIntCommandTheEditorsDeclareIsCalledAsOne) {
    const std::regex decl(R"(\b[A-Z_]+_EXPORT\s+int\s+([A-Za-z_]\w*)\s*\(\s*(void)?\s*\))");
    /* A declaring macro's "EXPORT int prefix##<suffix>(void)" lines, and
    ** its uses "<NAME>_DECL(<X>_EXPORT, <prefix>". */
    const std::regex macro_int(R"(\bEXPORT\s+int\s+prefix##(\w+)\s*\(\s*(void)?\s*\))");
    std::vector<std::string> texts;
    for (const auto &dir : std::filesystem::directory_iterator(NME_SOURCE_DIR)) {
        if (!dir.is_directory()) continue;
        for (const auto &file : std::filesystem::directory_iterator(dir.path()))
            if (file.path().extension() == ".h") texts.push_back(tk::file_text(file.path().string()));
    }
    std::map<std::string, std::vector<std::string>> macros;
    for (const std::string &text : texts)
        for (size_t at = text.find("#define "); at != std::string::npos;
             at = text.find("#define ", at + 1)) {
            size_t next = text.find("#define ", at + 1);
            std::string chunk = text.substr(at + 8, next == std::string::npos ? next : next - at - 8);
            std::smatch name;
            if (!std::regex_search(chunk, name, std::regex(R"(^([A-Z_]+_DECL)\(EXPORT)"))) continue;
            for (std::sregex_iterator m(chunk.begin(), chunk.end(), macro_int), end; m != end; ++m)
                macros[name[1]].push_back((*m)[1]);
        }
    EXPECT_FALSE(macros.empty()); /* the skeleton's declaring macros were read */
    std::vector<std::string> declared;
    for (const std::string &text : texts) {
        for (std::sregex_iterator m(text.begin(), text.end(), decl), end; m != end; ++m)
            declared.push_back((*m)[1]);
        for (const auto &[macro, suffixes] : macros) {
            const std::regex use("\\b" + macro + R"(\s*\(\s*[A-Z_]+_EXPORT\s*,\s*([A-Za-z_]\w*))");
            for (std::sregex_iterator m(text.begin(), text.end(), use), end; m != end; ++m)
                for (const std::string &suffix : suffixes) declared.push_back((*m)[1].str() + suffix);
        }
    }
    EXPECT_GT(declared.size(), 20u); /* the headers were found */
    for (const std::string &name : declared)
        EXPECT_EQ(ZorX_Call_Answers(name.c_str()), 1) << name;
    struct {
        const char *name;
        int answers;
    } cases[] = {{"pr_transition_create", 1}, {"nt_browser_open", 1}, {"fi_env_elem_create", 1},
                 {"fi_env_conn_create", 1},   {"nd_cover_save", 0},   {"pr_state_create", 0},
                 {"nd_quit_check", 1},        {"nt_quit_check", 1},
                 {"", 0}};
    for (const auto &c : cases) EXPECT_EQ(ZorX_Call_Answers(c.name), c.answers) << c.name;
    EXPECT_EQ(ZorX_Call_Answers(nullptr), 0);
}

/* An entry point called by name goes through its own type: one that answers
** an int is called and its answer dropped; one that takes or gives more
** than a call passes (a record, a name) is refused, and nothing runs. */
TEST_F(ZorEnv, CallOfAnEntryPointKeepsToItsType) {
    open("alpha");
    EXPECT_EQ(ZorX_Call("fk_quit_check"), 1);
    EXPECT_EQ(ZorX_Call("fk_init_env"), 1);
    EXPECT_EQ(fk_int("FkI_Init_Count"), 2);
    for (const char *entry : {"fk_alloc_env", "fk_install_env", "fk_close", "fk_model_open",
                              "fk_verify_elements_register"}) {
        drv::reset();
        EXPECT_EQ(ZorX_Call(entry), -1) << entry;
        EXPECT_NE(std::string(ZorX_Last_Error()).find("is the entry"), std::string::npos) << entry;
        EXPECT_TRUE(drv::messages().empty()) << entry;
    }
    EXPECT_EQ(fk_int("FkI_Install_Count"), 1);
    EXPECT_EQ(fk_int("FkI_Close_Count"), 0);
}

TEST_F(ZorEnv, EntryCallsMakeTheEnvironmentCurrent) {
    ZorT_Env *a = open("alpha");
    open("beta");
    int result = -5;
    ASSERT_EQ(ZorX_Env_Entry_Call(a, "quit_check", &result), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Zor_Current_Env_Ptr(), a);
    EXPECT_EQ(ZorX_Env_Entry_Call(a, "init_env_no_update", nullptr), -1); /* missing */
    EXPECT_EQ(ZorX_Env_Entry_Call(a, "close", nullptr), -1);
    EXPECT_EQ(ZorX_Env_Entry_Call(a, "model_unsave", nullptr), -1);
    EXPECT_NE(std::string(ZorX_Last_Error()).find("unknown entry \"model_unsave\" (alloc_env, "),
              std::string::npos)
        << ZorX_Last_Error();
    /* The registration takes the name of the environment's window. */
    drv::reset();
    ASSERT_EQ(ZorX_Env_Entry_Call(a, "verify_elements_register", &result), 1);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::message_text(drv::messages()[0]), "verify elements of fake 1");
}

/* ------------------------------------------------------------------------
** Quit confirmation
*/

struct Quit_Case {
    const char *name;
    bool change;              /* the model holds changes */
    int write_result;         /* what the write procedure answers */
    std::vector<int> answers; /* 1 yes, 0 no, in order */
    bool closed;
    int writes;
};

void PrintTo(const Quit_Case &c, std::ostream *os) { *os << c.name; }

class ZorQuit : public ZorEnv, public ::testing::WithParamInterface<Quit_Case> {};

TEST_P(ZorQuit, AsksSavesAndCloses) {
    const Quit_Case &c = GetParam();
    open("alpha");
    if (c.change) ZorX_Call("fk_cover_change");
    fk_int("FkI_Write_Result") = c.write_result;
    for (int a : c.answers) drv::answer_confirm(a == 1);
    ASSERT_EQ(ZorX_Env_Entry_Call(Zor_Current_Env_Ptr(), "quit", nullptr), 1);
    drv::settle();
    EXPECT_EQ(ZorX_Env_Count(), c.closed ? 0 : 1);
    EXPECT_EQ(fk_int("FkI_Write_Count"), c.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ZorQuit,
    ::testing::Values(Quit_Case{"saved_model_closes_at_once", false, 1, {}, true, 0},
                      Quit_Case{"save_writes_then_closes", true, 1, {1}, true, 1},
                      Quit_Case{"failed_write_keeps_window", true, -1, {1}, false, 1},
                      Quit_Case{"discard_closes_without_writing", true, 1, {0, 1}, true, 0},
                      Quit_Case{"cancel_keeps_window", true, 1, {0, 0}, false, 0},
                      Quit_Case{"unanswered_keeps_window", true, 1, {}, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ZorEnv, FailedWriteTellsTheUser) {
    open("alpha");
    ZorX_Call("fk_cover_change");
    fk_int("FkI_Write_Result") = -1;
    drv::answer_confirm(true);
    ZorX_Env_Entry_Call(Zor_Current_Env_Ptr(), "quit", nullptr);
    drv::settle();
    ASSERT_FALSE(drv::messages().empty());
    EXPECT_EQ(drv::message_text(drv::messages().back()),
              "Could not save \"alpha\". | Operation canceled.");
}

/* ------------------------------------------------------------------------
** Preferences
*/

TEST_F(ZorEnv, PreferencesByEitherNameAndType) {
    EXPECT_EQ(ZorE_No_Snap, 0);
    ASSERT_EQ(ZorX_Pref_Set("no_snap", "1"), 1);
    EXPECT_EQ(ZorE_No_Snap, 1);
    ASSERT_EQ(ZorX_Pref_Set("ZorE_Use_Network_Editor_Warning", "on"), 1);
    EXPECT_EQ(ZorE_Use_Network_Editor_Warning, 1);
    EXPECT_STREQ(ZorX_Pref_Get("use_network_editor_warning"), "true");
    ASSERT_EQ(ZorX_Pref_Set("doc_header_1", "Acme Networks"), 1);
    EXPECT_STREQ(ZorE_Doc_Header_1, "Acme Networks");

    for (const char *bad : {"", "1x", "x", "99999999999"})
        EXPECT_EQ(ZorX_Pref_Set("no_snap", bad), -1) << bad;
    EXPECT_EQ(ZorE_No_Snap, 1); /* unchanged by the refused values */
    EXPECT_EQ(ZorX_Pref_Set("no_such_pref", "1"), -1);
    EXPECT_EQ(ZorX_Pref_Get("no_such_pref"), nullptr);

    EXPECT_EQ(ZorE_Auto_Fire, 1); /* the analysis panels' defaults */
    EXPECT_EQ(ZorE_An_Mono_Sym, 1);
    ASSERT_EQ(ZorX_Pref_Set("an_mono_sym", "off"), 1);
    ASSERT_EQ(ZorX_Pref_Set("auto_fire", "no"), 1);
    EXPECT_EQ(ZorE_An_Mono_Sym, 0);
    EXPECT_EQ(ZorE_Auto_Fire, 0);

    ZorX_Reset();
    EXPECT_EQ(ZorE_No_Snap, 0);
    EXPECT_EQ(ZorE_Use_Network_Editor_Warning, 0);
    EXPECT_STREQ(ZorE_Doc_Header_1, "");
    EXPECT_EQ(ZorE_Auto_Fire, 1);
    EXPECT_EQ(ZorE_An_Mono_Sym, 1);
}

} /* namespace */
