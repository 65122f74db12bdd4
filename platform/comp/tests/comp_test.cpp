// Tests of the process model compiler stand-in: the state variable
// parser, the generated source's block markers and the compilation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "comp.h"
#include "nme_testkit.h"

namespace {

struct Parsed {
    std::vector<std::string> types, bare, written;
    std::vector<std::vector<std::string>> comments; /* {"<null>"} for none */
};

// Runs the parser on a block given as lines and copies the four result lists into plain vectors,
// so that the tests can compare them with == and have nothing to free.
Parsed parse(const std::vector<std::string> &lines) {
    PrT_Tl_Area area{};
    area.text = Kel_Textlist_Create();
    for (const std::string &l : lines) Kel_Textlist_Append(area.text, l.c_str());
    KelT_Textlist *t = Kel_Textlist_Create(), *b = Kel_Textlist_Create(),
                  *w = Kel_Textlist_Create();
    KelT_Ll_Desc *c = Kel_Ll_Create();
    // EXPECT rather than ASSERT: a failure is recorded and the lists below are still freed.
    EXPECT_EQ(pr_state_vars_parse_core(&area, t, b, w, c, 0), 1);
    Parsed p{tk::lines(t), tk::lines(b), tk::lines(w), {}};
    for (int i = 0; i < c->count; i++) {
        // The comment lists belong to the caller once the parser returns, so each is destroyed
        // here after its lines are copied. The null of an uncommented variable becomes "<null>",
        // which sets it apart from a comment with an empty line.
        auto *list = static_cast<KelT_Textlist *>(c->items[i]);
        p.comments.push_back(list ? tk::lines(list) : std::vector<std::string>{"<null>"});
        Kel_Textlist_Destroy(list);
    }
    Kel_Ll_Destroy(c);
    for (KelT_Textlist *l : {t, b, w, area.text}) Kel_Textlist_Destroy(l);
    return p;
}

using V = std::vector<std::string>;

// A file that cannot be opened reads as "", so a missing message file shows up as a failed search
// in the tests.
std::string read_file(const std::string &path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each case gives a block and the four lists expected from it, matched by index. In the second
// case "int a, *b;" yields two entries, and the star moves from the type to the written name for
// b, while the bare name is "b". The last case is an empty block, which succeeds with empty lists.
TEST(CompStateVars, DeclarationsOfBothFormsWithTheirComments) {
    struct Case {
        V block;
        V types, bare, written;
        std::vector<V> comments;
    } cases[] = {
        /* the dialog's own form: comment lines, then the declaration */
        {{"/* packets sent   */", "/* so far         */", "int\t\\sent;", "", "double\t\\rate;", ""},
         {"int", "double"},
         {"sent", "rate"},
         {"sent", "rate"},
         {{"packets sent", "so far"}, {"<null>"}}},
        /* plain C: pointers stay with the type, arrays with the name */
        {{"Packet *pk;", "int buf[10]; // ring", "int a, *b;"},
         {"Packet *", "int", "int", "int"},
         {"pk", "buf", "a", "b"},
         {"pk", "buf[10]", "a", "*b"},
         {{"<null>"}, {"ring"}, {"<null>"}, {"<null>"}}},
        /* a comment over several lines, a preprocessor line, a declaration
        ** over two lines */
        {{"/*", "   the queue", "*/", "#define N 4", "Objid", "\t\\queue_id;"},
         {"Objid"},
         {"queue_id"},
         {"queue_id"},
         {{"the queue"}}},
        {{}, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        Parsed p = parse(c.block);
        EXPECT_EQ(p.types, c.types);
        EXPECT_EQ(p.bare, c.bare);
        EXPECT_EQ(p.written, c.written);
        EXPECT_EQ(p.comments, c.comments);
    }
}

TEST(CompStateVars, RefusesMissingLists) {
    PrT_Tl_Area area{};
    KelT_Textlist *t = Kel_Textlist_Create();
    // One list can stand in for three here, because the call must return before it appends
    // anything.
    EXPECT_EQ(pr_state_vars_parse_core(&area, t, t, t, nullptr, 0), -1);
    EXPECT_EQ(pr_state_vars_parse_core(nullptr, t, t, t, nullptr, 0), -1);
    Kel_Textlist_Destroy(t);
}

// Gives each test a temporary directory that serves both as the typed file directory, where the
// source and object land, and as the administration directory, where the message folder is made.
// The globals it changes are put back in TearDown.
struct Compile : ::testing::Test {
    std::unique_ptr<tk::Temp_Dir> tmp;
    PrT_Model *m = nullptr;
    // Read when the fixture is built, before SetUp replaces the pointer.
    const char *saved_admin = KelE_Env_Admin_Dir;
    std::string admin;
    void SetUp() override {
        tmp = std::make_unique<tk::Temp_Dir>("comptest");
        const char *dirs[] = {tmp->path().c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        admin = tmp->path();
        // The global points into the admin member's own buffer, so that string must stay unchanged
        // until TearDown restores the saved pointer.
        KelE_Env_Admin_Dir = admin.c_str();
        m = pr_model_create();
        // The name shapes what the tests look for: the files gen.pr.c and gen.pr.o, and the
        // functions gen_diag and gen_terminate.
        snprintf(m->name, sizeof m->name, "gen");
    }
    void TearDown() override {
        pr_model_destroy(m);
        // Null brings back "cc"; the program is a process-wide setting that would otherwise carry
        // over into the next test.
        Comp_Cc_Program_Set(nullptr);
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }
    /* The last compile's message file. */
    static std::string err_path() {
        char path[4096];
        Comp_Cc_Err_Path(path, sizeof path);
        return path;
    }
    std::vector<std::string> source() {
        std::ifstream in(tmp->path() + "/gen.pr.c");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

/* The first line of each block lies the marker's offset below its marker:
** a reader of compiler messages counts on it. */
TEST_F(Compile, EachBlockStartsWhereItsMarkerSays) {
    struct Block {
        PrT_Tl_Area *area;
        const char *marker;
        int below;
        const char *first;
    } blocks[] = {{&m->hb_area, "/* Header Block */", 2, "#include <stdio.h>"},
                  {&m->sv_area, "/* State variable definitions */", 6, "int\tcount;"},
                  {&m->fb_area, "/* Function Block */", 3, "static int f(void) { return 1; }"},
                  {&m->tv_area, "/* Process model interrupt handling procedure */", 10, "int i;"},
                  {&m->tv_area, "gen_diag (void)", 8, "int i;"},
                  {&m->tv_area, "gen_terminate (void)", 8, "int i;"},
                  {&m->db_area, "/* Diagnostic Block */", 4, "count = 0;"},
                  {&m->tb_area, "/* Termination Block */", 2, "count = 1;"}};
    Kel_Textlist_Append(m->hb_area.text, "#include <stdio.h>");
    // Written in the dialog's form; the table expects "int\tcount;", so this also checks that the
    // backslash is removed.
    Kel_Textlist_Append(m->sv_area.text, "int\t\\count;");
    Kel_Textlist_Append(m->fb_area.text, "static int f(void) { return 1; }");
    Kel_Textlist_Append(m->tv_area.text, "int i;");
    Kel_Textlist_Append(m->db_area.text, "count = 0;");
    Kel_Textlist_Append(m->tb_area.text, "count = 1;");
    // The status is never set to -5 by the compile, so an output left unwritten fails the checks.
    int status = -5, rc = -5, is_c = 0;
    pr_model_compile_op(m, &status, &rc, &is_c);
    EXPECT_EQ(is_c, 1);
    EXPECT_EQ(status, 0) << read_file(err_path());
    auto lines = source();
    for (const Block &b : blocks) {
        size_t at = 0;
        while (at < lines.size() && lines[at].find(b.marker) == std::string::npos) at++;
        // Fails both when the marker is absent, as at then equals lines.size(), and when the
        // source ends too early. It must be an ASSERT, since the next line indexes with the same
        // sum.
        ASSERT_LT(at + b.below, lines.size()) << b.marker;
        EXPECT_EQ(lines[at + b.below], b.first) << b.marker;
    }
    std::ifstream obj(tmp->path() + "/gen.pr.o");
    EXPECT_TRUE(obj.good());
}

TEST_F(Compile, AnErrorGivesStatusOneAndTheCompilersMessages) {
    Kel_Textlist_Append(m->fb_area.text, "int broken(void) { return ; x }");
    // A second faulty function makes sure of at least two errors, so the expected note can use the
    // fixed plural "errors".
    Kel_Textlist_Append(m->fb_area.text, "int also_broken(void) { return y; }");
    int status = -5, rc = -5, is_c = 0;
    // Empties the error record so that the count of 1 below covers this compile alone.
    KelX_Errors_Clear();
    KelX_Error_Echo_Set(0);
    pr_model_compile_op(m, &status, &rc, &is_c);
    KelX_Error_Echo_Set(1);
    EXPECT_EQ(status, 1);
    EXPECT_GT(rc, 0);
    std::string messages = read_file(err_path());
    EXPECT_NE(messages.find("gen.pr.c:"), std::string::npos) << messages;
    /* A note says how many errors and warnings the messages hold. */
    int errors = 0, warnings = 0;
    // Counts by the same rule as compile_summary(): a line with " error: " is an error even if it
    // also holds " warning: ", and no line counts twice. The numbers come from the messages
    // because they depend on the compiler.
    std::istringstream lines(messages);
    for (std::string l; std::getline(lines, l);) {
        if (l.find(" error: ") != std::string::npos) errors++;
        else if (l.find(" warning: ") != std::string::npos) warnings++;
    }
    EXPECT_GE(errors, 2) << messages;
    // Stops the test when there is no entry 0 to read.
    ASSERT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(KelX_Error_Severity(0), 1);
    EXPECT_STREQ(KelX_Error_Program(0), "comp");
    EXPECT_EQ(std::string(KelX_Error_Text(0)),
              "The compilation failed: " + std::to_string(errors) + " errors and " +
                  std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                  " in | " + tmp->path() + "/gen.pr.c");
}

TEST_F(Compile, ACompilerThatCannotStartCompilesNothing) {
    Comp_Cc_Program_Set("no-such-compiler-anywhere");
    int status = -5, rc = -5, is_c = 0;
    KelX_Errors_Clear();
    KelX_Error_Echo_Set(0);
    pr_model_compile_op(m, &status, &rc, &is_c);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(rc, -1);
    // One print only: the compile returns after saying that the compiler did not start, before any
    // summary of messages.
    EXPECT_EQ(KelX_Error_Count(), 1);
}

/* Each compile has a message file of its own, in a folder of this
** process that no other user can enter: a second compile's file is a new
** one and the first is gone; a folder that cannot be made is told apart
** from a compiler that cannot start, and nothing is compiled. */
TEST_F(Compile, EachCompileHasAMessageFileOfItsOwnInAFolderOfThisProcess) {
    // Faulty on purpose, so that each compile leaves messages to read in its file.
    Kel_Textlist_Append(m->fb_area.text, "int broken(void) { return ; x }");
    int status = -5, rc = -5, is_c = 0;
    pr_model_compile_op(m, &status, &rc, &is_c);
    ASSERT_EQ(status, 1);
    // Kept as a copy, because the next compile changes the path that err_path() reports.
    std::string first = err_path();
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    ASSERT_EQ(first.rfind(admin + "/cc.", 0), 0u) << first;
    std::string folder = first.substr(0, first.rfind('/'));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_NE(read_file(first).find("gen.pr.c:"), std::string::npos);
    pr_model_compile_op(m, &status, &rc, &is_c);
    std::string second = err_path();
    EXPECT_NE(second, first);
    // The administration directory has not changed, so the folder is reused and only the number
    // after "cc_err." goes up.
    EXPECT_EQ(second.substr(0, second.rfind('/')), folder);
    EXPECT_NE(read_file(second).find("gen.pr.c:"), std::string::npos);
    EXPECT_NE(access(first.c_str(), F_OK), 0) << "the first compile's file is gone";

    struct Case {
        const char *what;
        std::string admin_dir;
        const char *program;
        const char *said;
    } cases[] = {
        {"no folder", admin + "/missing", nullptr,
         "Unable to make a folder for the C compiler's messages:"},
        {"no compiler", admin, "no-such-compiler-anywhere", "Unable to start the C compiler:"},
    };
    // The first case names a directory that does not exist, so a new folder is tried there and
    // mkdtemp fails. The second goes back to admin, whose folder is still remembered because the
    // failed attempt did not replace it; the message file gets its path and the failure comes from
    // starting the compiler.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KelE_Env_Admin_Dir = c.admin_dir.c_str();
        Comp_Cc_Program_Set(c.program);
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        pr_model_compile_op(m, &status, &rc, &is_c);
        KelX_Error_Echo_Set(1);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(rc, -1);
        ASSERT_EQ(KelX_Error_Count(), 1);
        // Compares only the start, since the path or program name and the reason follow the fixed
        // words.
        EXPECT_EQ(std::string(KelX_Error_Text(0)).rfind(c.said, 0), 0u) << KelX_Error_Text(0);
        KelE_Env_Admin_Dir = admin.c_str();
    }
}

} // namespace
