/*
** Client states of tools: the registration of a type while the host's
** initialisation phase lasts, its look-up by name, the IDs every operation
** checks, the three holders (the network model, the active project, sites
** and links) with the saved flags each changes, the typed values the tool's
** procedures write and read through a block, and the states kept through
** a save and a reopen of the model.
*/
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <type_traits>
#include <vector>

#include "pj.h"
#include "ruv_fixture.h"

namespace {

/* The project editor's operations as the interface finds them, but for
** the active project: the test's (no project window is open here). */
static_assert(std::is_same_v<decltype(RuvT_Project_Ops::project_get),
                             decltype(&pj_tool_global_project_get)>);
// Each check compares the pointer type of a table member with that of the editor function, so a
// signature changed on one side alone stops the build here.
static_assert(std::is_same_v<decltype(RuvT_Project_Ops::store), decltype(&Pj_Client_State_Store)>);
static_assert(std::is_same_v<decltype(RuvT_Project_Ops::access), decltype(&Pj_Client_State_Access)>);
static_assert(std::is_same_v<decltype(RuvT_Project_Ops::fetch), decltype(&Pj_Client_State_Fetch)>);
static_assert(std::is_same_v<decltype(RuvT_Project_Ops::unsave), decltype(&pj_tool_unsave)>);
// Null stands for "no active project". A test that needs one assigns it here and leaves the
// destroying to TearDown.
PjT_Project *Test_Project = nullptr;
PjT_Project *test_project_get(void) { return Test_Project; }
// The initialisers go by position, so their order must follow the members of RuvT_Project_Ops. The
// last four are the editor's own functions, so states really are stored on the test's project.
const RuvT_Project_Ops Test_Ops = {test_project_get, Pj_Client_State_Store, Pj_Client_State_Access,
                                   Pj_Client_State_Fetch, pj_tool_unsave};

using ruvtest::Lines;
using ruvtest::prints_of;

/* The sample state of the tests: an int, a double and a text. */
struct Sample {
    // The order of the members matters: made() fills them by position, and sample_write and
    // sample_read handle them in the same sequence.
    int i;
    double d;
    std::string s;
};

// A log of the addresses passed to sample_destroy, in call order. The objects are gone by the time
// a test looks, so the entries may be compared but not dereferenced.
std::vector<void *> &destroyed() {
    static std::vector<void *> d;
    return d;
}
// What sample_write returns. Tests change it to play a tool that declines to write; SetUp puts it
// back to 1.
int Write_Result = 1;

// A full copy, text included, so that original and copy can be destroyed independently of each
// other.
void *sample_copy(void *state) { return new Sample(*static_cast<Sample *>(state)); }
void sample_destroy(void *state) {
    destroyed().push_back(state);
    delete static_cast<Sample *>(state);
}
// The values go out before the result is returned, so even a declining result such as 0 comes with
// a filled block.
int sample_write(void *state, RuvT_State_Block_Handle b) {
    auto *s = static_cast<Sample *>(state);
    Ruv_State_Block_Int_Write(b, s->i);
    Ruv_State_Block_Double_Write(b, s->d);
    Ruv_State_Block_String_Write(b, s->s.c_str());
    return Write_Result;
}
// Reads in the order sample_write used, since a read of the wrong type fails. The values gather in
// a local Sample and the heap object is made last, so an early return leaks nothing.
void *sample_read(RuvT_State_Block_Handle b) {
    Sample s{};
    int n = -1;
    if (Ruv_State_Block_Int_Read(b, &s.i) != 1 || Ruv_State_Block_Double_Read(b, &s.d) != 1 ||
        Ruv_State_Block_String_Size_Read(b, &n) != 1)
        return nullptr;
    // The size read leaves out the terminating zero, so one more byte is needed: "ab" gives n = 2
    // and a buffer of 3, an empty text n = 0 and a buffer of 1.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    if (Ruv_State_Block_String_Read(b, buf.data()) != 1) return nullptr;
    s.s = buf.data();
    return new Sample(s);
}

/* The test type, registered once for the process. */
RuvT_Client_Id sample_id() {
    // The look-up comes first because registering a name twice fails and prints a message.
    // Whichever test runs first does the registering, and the later ones find the type by name.
    RuvT_Client_Id id = Ruv_Client_State_By_Name_Get("pstate test sample");
    if (id.type_num == -1)
        id = Ruv_Client_State_Handlers_Register("pstate test sample", sample_copy, sample_destroy,
                                                sample_read, sample_write);
    return id;
}

// Gives each test a valid client ID, an empty destroy log, a sample_write that succeeds and no
// active project, with the project operations routed through Test_Ops.
struct Pstate : ruvtest::Ruv {
    RuvT_Client_Id id{};
    void SetUp() override {
        Ruv::SetUp();
        id = sample_id();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with
        // the failure value -1 as its ID.
        ASSERT_NE(id.type_num, -1);
        // The log lasts as long as the process, so addresses from an earlier test would otherwise
        // spoil the exact comparisons.
        destroyed().clear();
        Write_Result = 1;
        Test_Project = nullptr;
        ruv_pstate_project_ops_set(&Test_Ops);
        KelX_Errors_Clear();
    }
    // Undoes SetUp in reverse: the test's operations are withdrawn before the project they lead to
    // is destroyed, and the base fixture goes last.
    void TearDown() override {
        ruv_pstate_project_ops_set(nullptr);
        if (Test_Project) pj_project_destroy(Test_Project);
        Test_Project = nullptr;
        Ruv::TearDown();
    }
    // The state is on the heap because sample_destroy deletes it. A Set that returns 1 takes it
    // over; a Get gives it back, and the test must then delete it.
    static Sample *made(int i, double d, const char *s) { return new Sample{i, d, s}; }
    // Turns a state into one comparable line. std::to_string prints six decimals, so {7, 2.5,
    // "ab"} becomes 7 2.500000 "ab". A null state gives "(none)", so a lost state shows as a
    // mismatch and not as a crash.
    static std::string text(void *state) {
        if (!state) return "(none)";
        auto *s = static_cast<Sample *>(state);
        return std::to_string(s->i) + " " + std::to_string(s->d) + " \"" + s->s + "\"";
    }
};

/* ------------------------------------------------------------------------
** Registration and look-up
*/
TEST_F(Pstate, RegistrationIsRefusedAfterThePhaseAndForANameTakenBefore) {
    RuvT_Client_Id got = Ruv_Client_State_By_Name_Get("pstate test sample");
    EXPECT_EQ(got.type_num, id.type_num);
    EXPECT_EQ(got.pstate_id_ptr, id.pstate_id_ptr);
    // The ID is a pair: a type number and a pointer to the kernel's record, which holds the same
    // number. The invalid-ID test further down breaks this agreement on purpose.
    auto *record = static_cast<const KelT_Pstate_Id *>(id.pstate_id_ptr);
    EXPECT_EQ(record->type, id.type_num);
    EXPECT_STREQ(record->type_name, "pstate test sample");

    auto again = [] {
        RuvT_Client_Id r = Ruv_Client_State_Handlers_Register("pstate test sample", sample_copy,
                                                              sample_destroy, sample_read,
                                                              sample_write);
        EXPECT_EQ(r.type_num, -1);
        EXPECT_EQ(r.pstate_id_ptr, nullptr);
    };
    // The adjacent literals join into one string, so exactly one message is expected, its two
    // parts divided by " | ".
    EXPECT_EQ(prints_of(again),
              (Lines{"2 RUV Pstate: Registration of state type (pstate test sample) failed. | "
                     "This state type is already registered."}));

    /* A name of the layer's own clients is taken too, and no look-up by
    ** name hands its record to a tool. */
    ASSERT_NE(Kel_Pstate_Handlers_Register("pstate test foreign", nullptr, nullptr, nullptr,
                                           nullptr, nullptr),
              nullptr);
    EXPECT_EQ(prints_of([] {
                  Ruv_Client_State_Handlers_Register("pstate test foreign", nullptr, nullptr,
                                                     nullptr, nullptr);
              }).size(),
              1u);
    // A name registered by a client other than a tool, a name nobody registered, an empty one and
    // a null one must all give the same failure value.
    for (const char *name : std::vector<const char *>{"pstate test foreign", "spam", "", nullptr}) {
        Lines p = prints_of([&] {
            RuvT_Client_Id r = Ruv_Client_State_By_Name_Get(name);
            EXPECT_EQ(r.type_num, -1) << (name ? name : "(null)");
            EXPECT_EQ(r.pstate_id_ptr, nullptr);
        });
        EXPECT_TRUE(p.empty()) << "silently";
    }

    /* Once the host closes the phase, no name registers. */
    HuxX_Tool_RUV_Init_Complete_Set(1);
    EXPECT_EQ(Hux_Tool_RUV_Init_Completeed(), 1);
    EXPECT_EQ(prints_of([] {
                  // The name is new and the procedures are valid, so the closed phase is the one
                  // reason left for the refusal.
                  RuvT_Client_Id r = Ruv_Client_State_Handlers_Register(
                      "pstate test late", sample_copy, sample_destroy, sample_read, sample_write);
                  EXPECT_EQ(r.type_num, -1);
                  EXPECT_EQ(r.pstate_id_ptr, nullptr);
              }),
              (Lines{"2 RUV Pstate: TELVO RUV initialization phase has already passed. | Client "
                     "state can not be registered after this phase has completed."}));
    // Asks the kernel directly, past the tool layer, to show that the refused registration left no
    // record behind.
    EXPECT_EQ(kel_client_state_id_find("pstate test late"), nullptr);
}

TEST_F(Pstate, TheFirstToolRunClosesThePhase) {
    EXPECT_EQ(Hux_Tool_RUV_Init_Completeed(), 0);
    // Nothing here sets the flag by hand: it goes from 0 to 1 through this call alone.
    Hux_Ruv_Action_Perform(Hux_Point_Pack(0, 0), "nothing bound", Kel_Textlist_Create());
    EXPECT_EQ(Hux_Tool_RUV_Init_Completeed(), 1);
    // The flag works both ways; setting it to 0 opens the phase again.
    HuxX_Tool_RUV_Init_Complete_Set(0);
    EXPECT_EQ(Hux_Tool_RUV_Init_Completeed(), 0);
}

/* ------------------------------------------------------------------------
** Client IDs
*/
TEST_F(Pstate, EveryOperationRefusesAnInvalidClientId) {
    // A real site and an active project are supplied so that the client ID is the one thing wrong
    // in each call below.
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    Test_Project = pj_project_create("pstate");
    ASSERT_NE(Test_Project, nullptr);
    // Registered with the kernel and not through the tool interface: its number and record agree,
    // yet it is no tool's type.
    const KelT_Pstate_Id *foreign = Kel_Pstate_Handlers_Register(
        "pstate test other client", nullptr, nullptr, nullptr, nullptr, nullptr);
    // Each entry fails in its own way. Comparing the number with the record catches the second but
    // not the last, whose pair is consistent, so an ID check must also tell whether the record
    // belongs to a tool.
    const std::vector<std::pair<const char *, RuvT_Client_Id>> bad_ids = {
        {"a null record", {id.type_num, nullptr}},
        {"another type number", {id.type_num + 1, id.pstate_id_ptr}},
        {"the failure value", {-1, nullptr}},
        {"another client's record", {foreign->type, const_cast<KelT_Pstate_Id *>(foreign)}},
    };
    // Lives on the stack, so it must not get attached: a holder that took it would later pass it
    // to sample_destroy, which calls delete.
    Sample keep{1, 1, "kept"};
    struct Op {
        const char *text;
        // A plain function pointer, so the lambdas below cannot capture anything and get the
        // fixture, the object, the ID and the state as arguments.
        void (*run)(Pstate *t, RuvT_Obj_Handle obj, RuvT_Client_Id bad, Sample *keep);
    };
    // Three holders by three operations. A refused Set returns 0, a refused Access or Get a null
    // pointer.
    const Op ops[] = {
        {"RUV network state set called with an invalid Client ID",
         [](Pstate *t, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *k) {
             EXPECT_EQ(Ruv_Model_Network_State_Set(t->mdl(), b, k), 0);
         }},
        {"RUV network state access called with an invalid Client ID",
         [](Pstate *t, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Model_Network_State_Access(t->mdl(), b), nullptr);
         }},
        {"RUV network state get called with an invalid Client ID",
         [](Pstate *t, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Model_Network_State_Get(t->mdl(), b), nullptr);
         }},
        {"RUV project state set called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *k) {
             EXPECT_EQ(Ruv_Model_Project_State_Set(b, k), 0);
         }},
        {"RUV project state access called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Model_Project_State_Access(b), nullptr);
         }},
        {"RUV project state get called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Model_Project_State_Get(b), nullptr);
         }},
        {"RUV object state set called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle o, RuvT_Client_Id b, Sample *k) {
             EXPECT_EQ(Ruv_Obj_Client_State_Set(o, b, k), 0);
         }},
        {"RUV object state access called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle o, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Obj_Client_State_Access(o, b), nullptr);
         }},
        {"RUV object state get called with an invalid Client ID",
         [](Pstate *, RuvT_Obj_Handle o, RuvT_Client_Id b, Sample *) {
             EXPECT_EQ(Ruv_Obj_Client_State_Get(o, b), nullptr);
         }},
    };
    // Both flags start as saved, so an operation that marked its holder changed before checking
    // the ID would show up as 0 at the end.
    m()->saved = 1;
    pj_project_saved_status_set(Test_Project, 1);
    // Four IDs by nine operations make 36 calls, each of which must print its own message and
    // nothing else.
    for (const auto &entry : bad_ids)
        for (const Op &op : ops) {
            const char *what = entry.first;
            const RuvT_Client_Id bad = entry.second;
            EXPECT_EQ(prints_of([&] { op.run(this, h(a), bad, &keep); }),
                      Lines{std::string("2 RUV Pstate: ") + op.text})
                << what;
        }
    /* Nothing was attached or marked changed. */
    EXPECT_EQ(m()->client_states, nullptr);
    EXPECT_EQ(Test_Project->client_states, nullptr);
    // Looks the state up with the valid record, straight in the kernel, since the tool layer would
    // refuse the bad IDs again.
    EXPECT_EQ(Obj_Object_Client_State_Access(a->attr_obj,
                                             static_cast<KelT_Pstate_Id *>(id.pstate_id_ptr)),
              nullptr);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(pj_project_saved_status_get(Test_Project), 1);
}

/* ------------------------------------------------------------------------
** The network model
*/
TEST_F(Pstate, TheNetworkModelKeepsOneStateAndDestroysWhatANewOneReplaces) {
    Sample *first = made(7, 2.5, "ab");
    // On success the model owns the state, and first must not be deleted by the test.
    ASSERT_EQ(Ruv_Model_Network_State_Set(mdl(), id, first), 1);
    EXPECT_EQ(m()->saved, 0);

    /* Access leaves both flags. */
    m()->saved = 1;
    m()->backed_up = 1;
    // Access returns the very pointer that was set, not a copy, and the model goes on owning it.
    EXPECT_EQ(Ruv_Model_Network_State_Access(mdl(), id), first);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);

    /* The same state again: refused, kept, not destroyed. */
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Network_State_Set(mdl(), id, first), 0); }),
              (Lines{"2 RUV Pstate: Setting state on network model that is equal to | state "
                     "that is already installed."}));
    // The refusal matters because replacing destroys the old state: taking the same pointer again
    // would leave the model holding freed memory.
    EXPECT_TRUE(destroyed().empty());
    EXPECT_EQ(Ruv_Model_Network_State_Access(mdl(), id), first);
    EXPECT_EQ(m()->saved, 1);

    /* Another state: the first goes through the tool's destroy. */
    Sample *second = made(8, 0.5, "cd");
    ASSERT_EQ(Ruv_Model_Network_State_Set(mdl(), id, second), 1);
    // From here on first points to a deleted object; just its address is compared.
    EXPECT_EQ(destroyed(), (std::vector<void *>{first}));
    EXPECT_EQ(m()->saved, 0);

    /* Get detaches it (the tool's again); a Get of none still marks the
    ** model changed. */
    m()->saved = 1;
    EXPECT_EQ(Ruv_Model_Network_State_Get(mdl(), id), second);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Ruv_Model_Network_State_Access(mdl(), id), nullptr);
    m()->saved = 1;
    EXPECT_EQ(Ruv_Model_Network_State_Get(mdl(), id), nullptr);
    EXPECT_EQ(m()->saved, 0);
    // Still the one entry for first: Get hands second over without calling the tool's destroy,
    // which is why the test deletes it itself.
    EXPECT_EQ(destroyed().size(), 1u);
    delete second;
}

TEST_F(Pstate, TheNetworkHolderRefusesAHandleOfNoNetworkModel) {
    Sample keep{1, 1, "kept"};
    // The first handle has the invalid type and gets a message of its own. The other two share
    // one: a good pointer with the wrong type, and the network type with a null pointer.
    const std::vector<std::pair<RuvT_Model_Handle, std::string>> cases = {
        {{nullptr, RuvC_Model_Invalid}, "2 RUV Pstate: invalid ruv model handle"},
        {{m(), RuvC_Model_Attr_Desc}, "2 RUV Pstate: unsupported ruv model handle type"},
        {{nullptr, RuvC_Model_Nt}, "2 RUV Pstate: unsupported ruv model handle type"},
    };
    for (const auto &c : cases) {
        const RuvT_Model_Handle hd = c.first;
        const std::string &want = c.second;
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Network_State_Set(hd, id, &keep), 0); }),
                  Lines{want});
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Network_State_Access(hd, id), nullptr); }),
                  Lines{want});
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Network_State_Get(hd, id), nullptr); }),
                  Lines{want});
    }
    // No refused Set may leave the address of keep, a local variable, in the model.
    EXPECT_EQ(m()->client_states, nullptr);
}

/* ------------------------------------------------------------------------
** The project
*/
TEST_F(Pstate, TheProjectHolderNeedsAnActiveProject) {
    Sample keep{1, 1, "kept"};
    // Test_Ops is installed but Test_Project is still null, so the operations are found and the
    // project is not.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Project_State_Set(id, &keep), 0); }),
              (Lines{"2 RUV Pstate: RUV project state set failed becase there is no active | "
                     "project."}));
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Project_State_Access(id), nullptr); }),
              (Lines{"2 RUV Pstate: RUV project state access failed becase there is no active | "
                     "project."}));
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Project_State_Get(id), nullptr); }),
              (Lines{"2 RUV Pstate: RUV project state get failed becase there is no active | "
                     "project."}));
    /* The project editor's own operations, found by name: loaded, with no
    ** project window open. */
    ruv_pstate_project_ops_set(nullptr);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Project_State_Set(id, &keep), 0); }),
              (Lines{"2 RUV Pstate: RUV project state set failed becase there is no active | "
                     "project."}));
    // A refused state stays with the caller: neither failed Set passed keep to the tool's destroy.
    EXPECT_TRUE(destroyed().empty());
}

TEST_F(Pstate, TheProjectKeepsOneStateAndMarksItselfNotSaved) {
    // The layer reaches the project through test_project_get, so this assignment is what makes it
    // the active one.
    Test_Project = pj_project_create("pstate");
    ASSERT_NE(Test_Project, nullptr);
    Sample *first = made(1, 0.5, "project");
    ASSERT_EQ(Ruv_Model_Project_State_Set(id, first), 1);
    EXPECT_EQ(pj_project_saved_status_get(Test_Project), 0);
    pj_project_saved_status_set(Test_Project, 1);
    EXPECT_EQ(Ruv_Model_Project_State_Access(id), first);
    EXPECT_EQ(pj_project_saved_status_get(Test_Project), 1);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Project_State_Set(id, first), 0); }),
              (Lines{"2 RUV Pstate: Setting state on project that is equal to | state that is "
                     "already installed."}));
    // The refused Set leaves the project marked as saved, just as the Access above did.
    EXPECT_EQ(pj_project_saved_status_get(Test_Project), 1);
    Sample *second = made(2, 1.5, "again");
    ASSERT_EQ(Ruv_Model_Project_State_Set(id, second), 1);
    // As on the network model, the replaced state goes through the tool's destroy, once.
    EXPECT_EQ(destroyed(), (std::vector<void *>{first}));
    pj_project_saved_status_set(Test_Project, 1);
    // Get takes the state off the project, which counts as a change, and returns ownership to the
    // test.
    EXPECT_EQ(Ruv_Model_Project_State_Get(id), second);
    EXPECT_EQ(pj_project_saved_status_get(Test_Project), 0);
    EXPECT_EQ(Ruv_Model_Project_State_Access(id), nullptr);
    delete second;
}

/* ------------------------------------------------------------------------
** Sites and links
*/
TEST_F(Pstate, SitesAndLinksKeepStatesOtherObjectsAreRefused) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Link *l = link(NtC_Link_Duplex, "a <-> b", a, b);
    AnnotT_Obj *note = annot(AnnotC_Text, "note");

    /* A Get of none leaves the model's saved flag alone. */
    m()->saved = 1;
    // This differs from the network model, where a Get that finds nothing still sets the saved
    // flag to 0.
    EXPECT_EQ(Ruv_Obj_Client_State_Get(h(a), id), nullptr);
    EXPECT_EQ(m()->saved, 1);

    Sample *sa = made(3, 3.5, "site");
    Sample *sl = made(4, 4.5, "link");
    ASSERT_EQ(Ruv_Obj_Client_State_Set(h(a), id, sa), 1);
    EXPECT_EQ(m()->saved, 0);
    ASSERT_EQ(Ruv_Obj_Client_State_Set(h(l), id, sl), 1);
    m()->saved = 1;
    EXPECT_EQ(Ruv_Obj_Client_State_Access(h(a), id), sa);
    EXPECT_EQ(Ruv_Obj_Client_State_Access(h(l), id), sl);
    // States belong to the single object: setting one on the first site gives the second none.
    EXPECT_EQ(Ruv_Obj_Client_State_Access(h(b), id), nullptr);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Client_State_Set(h(a), id, sa), 0); }),
              (Lines{"2 RUV Pstate: Setting state on object that is equal to | state that is "
                     "already installed."}));
    EXPECT_TRUE(destroyed().empty());

    /* Get detaches and marks the model changed. */
    EXPECT_EQ(Ruv_Obj_Client_State_Get(h(a), id), sa);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Ruv_Obj_Client_State_Access(h(a), id), nullptr);
    delete sa;

    /* An annotation, and handles of no site or link. */
    Sample keep{1, 1, "kept"};
    // The second handle holds a real site's pointer but an invalid object type, so the refusal
    // cannot rest on a null pointer alone.
    const std::vector<RuvT_Obj_Handle> others = {
        h(note), {a, m(), RuvC_Model_Nt, RuvC_Obj_Type_Invalid}, {nullptr, nullptr, 0, 0}};
    // Set, Access and Get each word the refusal differently, so every message is checked by
    // itself.
    for (RuvT_Obj_Handle o : others) {
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Client_State_Set(o, id, &keep), 0); }),
                  (Lines{"2 RUV Pstate: RUV object state can only be set on site and link object "
                         "types."}));
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Client_State_Access(o, id), nullptr); }),
                  (Lines{"2 RUV Pstate: RUV object state can only be access on site and link "
                         "object types."}));
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Client_State_Get(o, id), nullptr); }),
                  (Lines{"2 RUV Pstate: RUV object state can only be obtained from site and "
                         "link object types."}));
    }
}

TEST_F(Pstate, AnObjectNotInstalledKeepsItsState) {
    // The object is created but not added to the model, so its state has to live with the object
    // itself.
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    ASSERT_FALSE(Ruv_Obj_Invalid(loose));
    Sample *s = made(5, 5.5, "loose");
    ASSERT_EQ(Ruv_Obj_Client_State_Set(loose, id, s), 1);
    EXPECT_EQ(Ruv_Obj_Client_State_Access(loose, id), s);
    /* Destroying the object destroys its state through the tool. */
    Ruv_Obj_Destroy(loose);
    // Exactly one entry: the state was destroyed once, and the test must not delete it again.
    EXPECT_EQ(destroyed(), (std::vector<void *>{s}));
}

/* ------------------------------------------------------------------------
** Blocks
*/
TEST_F(Pstate, BlockOperationsCheckTheHandleAndThePlace) {
    // Null data and length 0 give an empty block, ready for writing.
    KelT_Pstate_Block *block = Kel_Pstate_Block_Create(nullptr, 0);
    ASSERT_NE(block, nullptr);
    // A handle pairs the block's pointer with its number, and both must fit. The bad ones below
    // have a number one too high, or a null pointer.
    const RuvT_State_Block_Handle good{Kel_Pstate_Block_Number(block), block};
    const std::vector<RuvT_State_Block_Handle> bad = {{good.block_num + 1, block},
                                                      {good.block_num, nullptr}};
    const Lines invalid{"2 RUV Pstate: RUV state block handle is invalid. Read failed."};
    int i = 0, n = 0;
    double d = 0;
    // Ruv_State_Block_String_Read is given no buffer size, so the caller must provide room. Eight
    // bytes are enough for "ab" and its zero.
    char buf[8];
    for (RuvT_State_Block_Handle b : bad) {
        EXPECT_EQ(prints_of([&] { Ruv_State_Block_Int_Write(b, 1); }), invalid);
        EXPECT_EQ(prints_of([&] { Ruv_State_Block_Double_Write(b, 1); }), invalid);
        EXPECT_EQ(prints_of([&] { Ruv_State_Block_String_Write(b, "x"); }), invalid);
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Block_Int_Read(b, &i), 0); }), invalid);
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Block_Double_Read(b, &d), 0); }), invalid);
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Block_String_Size_Read(b, &n), 0); }),
                  invalid);
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Block_String_Read(b, buf), 0); }), invalid);
    }
    EXPECT_EQ(Kel_Pstate_Block_Size(block), 0u) << "nothing written through a bad handle";

    EXPECT_EQ(prints_of([&] { Ruv_State_Block_String_Write(good, nullptr); }),
              Lines{"2 RUV Pstate: Pointer to string is NULL. Write failed."});
    // The null text was refused before anything reached the block, so its size is still 0.
    EXPECT_EQ(Kel_Pstate_Block_Size(block), 0u);
    Ruv_State_Block_Int_Write(good, 7);
    Ruv_State_Block_Double_Write(good, 2.5);
    Ruv_State_Block_String_Write(good, "ab");
    const std::vector<std::pair<std::string, int (*)(RuvT_State_Block_Handle)>> nulls = {
        {"Pointer for integer value is NULL. Read failed.",
         [](RuvT_State_Block_Handle b) { return Ruv_State_Block_Int_Read(b, nullptr); }},
        {"Pointer for double value is NULL. Read failed.",
         [](RuvT_State_Block_Handle b) { return Ruv_State_Block_Double_Read(b, nullptr); }},
        {"Pointer for string length value is NULL. Read failed.",
         [](RuvT_State_Block_Handle b) { return Ruv_State_Block_String_Size_Read(b, nullptr); }},
        {"Pointer for string buffer is NULL. Read failed.",
         [](RuvT_State_Block_Handle b) { return Ruv_State_Block_String_Read(b, nullptr); }},
    };
    // The handle is good and the block is filled, so the null destination alone makes these reads
    // fail. They use up nothing: the first good Int_Read below still finds the 7.
    for (const auto &null_case : nulls) {
        int (*read)(RuvT_State_Block_Handle) = null_case.second;
        EXPECT_EQ(prints_of([&] { EXPECT_EQ(read(good), 0); }),
                  Lines{"2 RUV Pstate: " + null_case.first});
    }

    /* In order, each of its own type: a read of another type gives 0. */
    EXPECT_EQ(Ruv_State_Block_Double_Read(good, &d), 0);
    ASSERT_EQ(Ruv_State_Block_Int_Read(good, &i), 1);
    EXPECT_EQ(i, 7);
    // The next value is the double, so asking for a text size gives 0 and leaves the place where
    // it was; the double is then read as usual.
    EXPECT_EQ(Ruv_State_Block_String_Size_Read(good, &n), 0);
    ASSERT_EQ(Ruv_State_Block_Double_Read(good, &d), 1);
    EXPECT_EQ(d, 2.5);
    // Reading the size does not move past the text, so String_Read can follow and deliver it. The
    // 2 counts the characters of "ab" without the zero.
    ASSERT_EQ(Ruv_State_Block_String_Size_Read(good, &n), 1);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(Ruv_State_Block_String_Read(good, buf), 1);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(Ruv_State_Block_Int_Read(good, &i), 0) << "past the last value";
    Kel_Pstate_Block_Destroy(block);
}

TEST_F(Pstate, TheRedirectorsCallTheToolsProcedures) {
    auto *record = static_cast<const KelT_Pstate_Id *>(id.pstate_id_ptr);
    // May live on the stack because it is only written from here; the states passed to destroy
    // below are heap objects.
    Sample s{7, 2.5, "ab"};
    /* Write: 1 only when the tool's write says 1. */
    for (int result : {1, 0, -1, 2}) {
        Write_Result = result;
        // A new block for each round, since sample_write fills it whatever it returns.
        KelT_Pstate_Block *block = Kel_Pstate_Block_Create(nullptr, 0);
        EXPECT_EQ(record->write(record, &s, block), result == 1 ? 1 : -1) << result;
        Kel_Pstate_Block_Destroy(block);
    }
    // The loop leaves 2 behind, which would count as a failed write when the next block is made
    // from the state.
    Write_Result = 1;
    KelT_Pstate_Block *block = Kel_Pstate_Block_From_State(record, &s);
    ASSERT_NE(block, nullptr);
    // The whole round trip: sample_write fills the block, sample_read makes a new Sample from it,
    // and the text below shows that nothing was lost.
    auto *back = static_cast<Sample *>(Kel_Pstate_Block_To_State(record, block));
    EXPECT_EQ(text(back), "7 2.500000 \"ab\"");
    auto *copy = static_cast<Sample *>(record->copy(record, back));
    EXPECT_NE(copy, back);
    EXPECT_EQ(text(copy), text(back));
    record->destroy(record, copy);
    record->destroy(record, back);
    // The log shows that each object reached sample_destroy once, in the order of the two calls.
    EXPECT_EQ(destroyed(), (std::vector<void *>{copy, back}));
    Kel_Pstate_Block_Destroy(block);
}

/* ------------------------------------------------------------------------
** Saved and read back
*/
TEST_F(Pstate, StatesComeBackInOrderAfterASaveAndAReopen) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    // The three states test awkward values as well: negative numbers, an empty text, a very large
    // double and a text with a line break inside.
    ASSERT_EQ(Ruv_Model_Network_State_Set(mdl(), id, made(7, 2.5, "ab")), 1);
    ASSERT_EQ(Ruv_Obj_Client_State_Set(h(a), id, made(-3, -0.25, "")), 1);
    ASSERT_EQ(Ruv_Obj_Client_State_Set(h(b), id, made(9, 1e300, "with\nline")), 1);
    snprintf(m()->name, sizeof m()->name, "%s", "pstates");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    // The name must match the one the model was saved under. The pointers a and b date from before
    // the reopen, so the loop below finds the sites afresh in the list.
    nt_model_read_confirm_no_update("pstates");
    EXPECT_EQ(text(Ruv_Model_Network_State_Access(mdl(), id)), "7 2.500000 \"ab\"");
    std::vector<std::string> objs;
    for (int i = 0; i < m()->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m()->site_list->items[i]);
        // The type is checked so that sites of other kinds in the list, if there are any, do not
        // enter the comparison.
        if (s->type == NtC_Site_Fixed_Node)
            objs.push_back(name_of(h(s)) + ": " + text(Ruv_Obj_Client_State_Access(h(s), id)));
    }
    // The large value is built with std::to_string, the same call text() uses, because it runs to
    // some 300 digits.
    EXPECT_EQ(objs, (std::vector<std::string>{"a: -3 -0.250000 \"\"",
                                              "b: 9 " + std::to_string(1e300) + " \"with\nline\""}));
    // Once the states are back, no block is left waiting on the model.
    EXPECT_EQ(m()->state_blocks, nullptr);
}

TEST_F(Pstate, AStateTheToolWillNotWriteIsNotSaved) {
    ASSERT_EQ(Ruv_Model_Network_State_Set(mdl(), id, made(7, 2.5, "ab")), 1);
    // Makes sample_write decline during the save, although it has already put its values into the
    // block.
    Write_Result = 0;
    snprintf(m()->name, sizeof m()->name, "%s", "pstates_none");
    // A declined state does not make the save fail; the file is written without it.
    ASSERT_EQ(nt_model_write_file(m()), 1);
    // Back to 1 before the reopen, so that the missing state can be traced to the save alone.
    Write_Result = 1;
    nt_model_read_confirm_no_update("pstates_none");
    EXPECT_EQ(Ruv_Model_Network_State_Access(mdl(), id), nullptr);
}

} // namespace
