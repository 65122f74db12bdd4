// Tests of the comments a tool adds to the network model's file, the
// model's keywords, the load callbacks tools register and the aliases of
// a node.
#include <cstring>
#include <fstream>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

// The tests share the fixture's model and its lock word: saved_as sets the word, the comment calls
// depend on it, and TearDown releases through it.
struct Ntfile : Ruv {
    /* The model saved as name and locked, as the editor holds a model it
    ** opened for writing. */
    void saved_as(const char *name) {
        // The name is set first, because the write below gets the model alone and no file name. A
        // name too long for the field is cut to fit.
        std::snprintf(m()->name, sizeof m()->name, "%s", name);
        // A failed assertion leaves just this helper; the test that called it runs on.
        ASSERT_EQ(nt_model_write_file(m()), 1);
        // The lock is recorded in the model's own word, which is what Ruv_Nt_Comments_Add goes by.
        ASSERT_EQ(Kel_Tfile_Lock(NTC_MODEL_FILE_KIND, name, &m()->locked), 1);
    }
    void TearDown() override {
        // Done before the base teardown, while the model with its name and lock word can still be
        // used.
        if (m()->locked) Kel_Tfile_Unlock(NTC_MODEL_FILE_KIND, m()->name, &m()->locked);
        Ruv::TearDown();
    }
    // The list returned belongs to the caller, who destroys it.
    static KelT_Textlist *list(const Lines &l) {
        KelT_Textlist *t = Kel_Textlist_Create();
        for (const std::string &s : l) Kel_Textlist_Append(t, s.c_str());
        return t;
    }
    static Lines lines_of(const KelT_Textlist *t) {
        Lines out;
        // A null list gives no lines, so a test can pass on what a getter returns without checking
        // it.
        for (int i = 0; t && i < Kel_Textlist_Count(t); i++) out.push_back(Kel_Textlist_Line_Get(t, i));
        return out;
    }
    /* The comments the file of the name holds, read by the model reader. */
    static Lines file_comments(const char *name) {
        NtT_Model back{};
        nt_model_init(&back);
        // This marker stays when the read fails, so an unreadable file is not mistaken for one
        // without comments.
        Lines out{"(unread)"};
        if (nt_model_read_file(&back, name, 0) == 1)
            out = lines_of(static_cast<KelT_Textlist *>(back.comments));
        // The lines are std::string copies by now, so the model they came from can be freed,
        // whether the read succeeded or not.
        nt_model_free(&back);
        return out;
    }
    static std::string net(const char *p) { return std::string("2 Network Subpackage: ") + p; }
    std::string file_path(const char *name) {
        char path[1024] = "";
        Kel_Tfile_Path_Get(NTC_MODEL_FILE_KIND, name, path, sizeof path);
        return path;
    }
};

/* ========================================================================
** File comments
*/
TEST_F(Ntfile, CommentsGoToTheFileAndSurviveTheNextSave) {
    saved_as("cmt");
    KelT_Textlist *c = list({"written by a tool", "second line"});
    // An addition goes into the file at once, with no save in between. It also goes into the
    // model, or the editor's later save would drop it.
    ASSERT_EQ(Ruv_Nt_Comments_Add(mdl(), c), 1);
    EXPECT_EQ(file_comments("cmt"), (Lines{"written by a tool", "second line"}));
    KelT_Textlist *more = list({"third"});
    // A second addition appends to the first and does not replace it.
    ASSERT_EQ(Ruv_Nt_Comments_Add(mdl(), more), 1);
    EXPECT_EQ(file_comments("cmt"), (Lines{"written by a tool", "second line", "third"}));
    /* The editor's save writes what the model keeps. */
    ASSERT_EQ(nt_model_write_file(m()), 1);
    EXPECT_EQ(file_comments("cmt"), (Lines{"written by a tool", "second line", "third"}));
    Kel_Textlist_Destroy(c);
    Kel_Textlist_Destroy(more);
}

// Three refusals follow, each from a later step: no lock at all, a lock word the file does not
// answer to, and a locked file whose content is not a model.
TEST_F(Ntfile, CommentsAreRefusedWithoutTheLockOrOnAFileThatDoesNotRead) {
    saved_as("ro");
    std::string before = tk::file_text(file_path("ro"));
    KelT_Textlist *c = list({"x"});
    int lock = m()->locked;
    // A lock word of 0 is refused before the file is opened.
    m()->locked = 0; /* opened read-only */
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Comments_Add(mdl(), c), 0); }),
              Lines{net("Model or file opened read-only. | Unable to add comments. | Operation "
                        "unsuccessful.")});
    m()->locked = lock;
    // Not 0, so the first check lets it pass and the refusal comes from opening the file.
    int other = lock + 1000; /* a word that holds no lock of the file */
    m()->locked = other;
    // Just the last line is compared, since lines from the layers below may come before it.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Comments_Add(mdl(), c), 0); }).back(),
              net("Unable to open file for read/write. | Operation unsuccessful."));
    m()->locked = lock;
    EXPECT_EQ(tk::file_text(file_path("ro")), before);

    /* A file that is no network model takes no comments and stays. */
    { std::ofstream(file_path("ro")) << "not a model"; }
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Comments_Add(mdl(), c), 0); }),
              Lines{net(("Unable to insert comments into file: | " + file_path("ro")).c_str())});
    EXPECT_EQ(tk::file_text(file_path("ro")), "not a model");
    // The model must not keep comments that its file did not take, or the next save would write
    // them after all.
    EXPECT_EQ(Kel_Textlist_Count(static_cast<KelT_Textlist *>(m()->comments)), 0);
    /* Handles of no network model. */
    EXPECT_EQ(prints_of([&] {
                  EXPECT_EQ(Ruv_Nt_Comments_Add(ruv_model_invalid(), c), 0);
                  EXPECT_EQ(Ruv_Nt_Comments_Add({m(), RuvC_Model_Attr_Desc}, c), 0);
              }),
              (Lines{net("invalid ruv model handle"), net("invalid ruv model handle type")}));
    Kel_Textlist_Destroy(c);
}

/* ========================================================================
** Keywords
*/
TEST_F(Ntfile, KeywordsAreCopiedBothWaysAndLeaveTheSavedFlag) {
    KelT_Textlist *mine = list({"campus", "ring"});
    m()->saved = 1;
    EXPECT_EQ(Ruv_Nt_Model_Keywords_Set(mdl(), mine), 1);
    // Appended after the set, so a model that kept the tool's list instead of a copy would give
    // back three keywords.
    Kel_Textlist_Append(mine, "later");
    // The line put in beforehand shows that the get replaces the content of the caller's list and
    // does not add to it.
    KelT_Textlist *got = list({"stale"});
    EXPECT_EQ(Ruv_Nt_Model_Keywords_Get(mdl(), got), 1);
    EXPECT_EQ(lines_of(got), (Lines{"campus", "ring"}));
    // Unlike a change to an object, setting keywords leaves the model marked as saved.
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Model_Keywords_Get(ruv_model_invalid(), got), 0); }),
              Lines{net("invalid ruv model handle")});
    Kel_Textlist_Destroy(mine);
    Kel_Textlist_Destroy(got);
}

/* ========================================================================
** Load callbacks
*/
struct Calls {
    std::vector<std::pair<void *, RuvT_Model_Handle>> seen;
};
// The callback is a plain function whose state argument is under test itself, so it finds its
// record through this global. It must be set before a callback can run.
Calls *Recorder = nullptr;
void record(RuvT_Model_Handle h, void *state) { Recorder->seen.push_back({state, h}); }

TEST_F(Ntfile, ANameRegisteredAgainReplacesItsCallback) {
    Calls calls;
    Recorder = &calls;
    int a = 1, b = 2;
    // Both registrations use one function and one name and differ in their state alone, so the
    // state seen tells which of them is in force.
    Ruv_Nt_Load_Callback_Register(record, "trace", &a);
    Ruv_Nt_Load_Callback_Register(record, "trace", &b);
    nt_model_load_callbacks_run(m());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0].first, &b);
    EXPECT_EQ(calls.seen[0].second.mdl_ptr, m());
    EXPECT_EQ(calls.seen[0].second.mdl_type, RuvC_Model_Nt);
    void *state = nullptr;
    // Deregistering hands back the state given at registration, which lets the tool release it. A
    // second call finds nothing and returns 0.
    EXPECT_EQ(Ruv_Nt_Load_Callback_Deregister("trace", &state), 1);
    EXPECT_EQ(state, &b);
    EXPECT_EQ(Ruv_Nt_Load_Callback_Deregister("trace", &state), 0);
    calls.seen.clear();
    nt_model_load_callbacks_run(m());
    EXPECT_TRUE(calls.seen.empty());
    // The record is a local of this test, so the global must not outlast it.
    Recorder = nullptr;
}

TEST_F(Ntfile, TheEmptyNameNeverDeregistersAndNoModelGivesTheInvalidHandle) {
    Calls calls;
    Recorder = &calls;
    int a = 1;
    Ruv_Nt_Load_Callback_Register(record, "", &a);
    Ruv_Nt_Load_Callback_Register(record, nullptr, &a);
    void *state = nullptr;
    EXPECT_EQ(Ruv_Nt_Load_Callback_Deregister("", &state), 0);
    EXPECT_EQ(state, nullptr);
    NtT_Model *edited = NtI_Model_Ptr;
    // The handle passed to a callback follows the model being edited, not the model given to the
    // run, so with none being edited the callback gets the invalid handle.
    NtI_Model_Ptr = nullptr;
    nt_model_load_callbacks_run(m());
    NtI_Model_Ptr = edited;
    ASSERT_EQ(calls.seen.size(), 2u); /* both kept */
    for (auto &[st, h] : calls.seen) {
        EXPECT_EQ(st, &a);
        EXPECT_EQ(Ruv_Model_Invalid(h), 1);
    }
    /* Taken out as the utilities hold them. */
    while (NtT_Load_Callback_Pair *p = Nt_Load_Callback_Find("")) {
        // The entry's user_data is freed before the entry is taken out, as p is not used after
        // that. It is not the state the callback saw, which is the address of a local.
        Kel_Free_Memory(p->user_data);
        Nt_Load_Callback_Deregister("");
    }
    Recorder = nullptr;
}

TEST_F(Ntfile, ACallbackRunsOnceForEachModelTheEditorOpens) {
    saved_as("opened");
    // The lock taken by saved_as is released first, so the open below does not meet a file still
    // locked by this test.
    Kel_Tfile_Unlock(NTC_MODEL_FILE_KIND, "opened", &m()->locked);
    Calls calls;
    Recorder = &calls;
    int a = 1;
    Ruv_Nt_Load_Callback_Register(record, "opens", &a);
    nt_model_open_no_update("opened");
    ASSERT_EQ(calls.seen.size(), 1u);
    // The callback runs when the opened model is already the current one, so a tool can work on it
    // from there.
    EXPECT_EQ(calls.seen[0].second.mdl_ptr, NtI_Model_Ptr);
    void *state = nullptr;
    EXPECT_EQ(Ruv_Nt_Load_Callback_Deregister("opens", &state), 1);
    Recorder = nullptr;
}

/* ========================================================================
** Node aliases
*/
TEST_F(Ntfile, AliasesAreForSitesAndCopiedFromTheToolsList) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Link *l = link(NtC_Link_Duplex, "l", a, b);
    KelT_Textlist *mine = list({"gw", "router-1"});
    // A link is refused by both calls, the set with 0 and the get with null, and each prints its
    // own line.
    EXPECT_EQ(prints_of([&] {
                  EXPECT_EQ(Ruv_Nt_Node_Aliases_Set(h(l), mine), 0);
                  EXPECT_EQ(Ruv_Nt_Node_Aliases_Get(h(l)), nullptr);
              }),
              (Lines{net("ruv object must be a node"), net("ruv object must be a node")}));
    EXPECT_EQ(Ruv_Nt_Node_Aliases_Set(h(a), mine), 1);
    Kel_Textlist_Destroy(mine); /* the node holds a copy */
    EXPECT_EQ(lines_of(Ruv_Nt_Node_Aliases_Get(h(a))), (Lines{"gw", "router-1"}));
    EXPECT_EQ(Ruv_Nt_Node_Aliases_Set(h(a), nullptr), 1); /* none */
    // A null list clears the aliases set before. Whether the get then returns null or an empty
    // list makes no difference to lines_of.
    EXPECT_EQ(lines_of(Ruv_Nt_Node_Aliases_Get(h(a))), Lines{});
}

} // namespace
