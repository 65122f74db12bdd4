// Tests of the name handlers: transceiver and generated link names follow
// a rename, bus renames reach their taps, the name test's refusals, the
// name index, and the hand-over of renames to the project editor.
#include "nme_testkit_netenv.h"
#include "zor.h"

using namespace tk;

/* Test-local stand-ins of the project editor's rename entries, found by
** name (the test program exports its symbols). */
static std::vector<std::string> g_project_calls;
// Reads the name from the object and not from an argument, so the record shows whether the new
// name was already stored when the entry ran: "site a3 was a2" needs "a3" in the attribute by
// then.
extern "C" void pj_tool_hndl_site_name_postins(NtT_Site *site, const char *old_name) {
    g_project_calls.push_back("site " + Hndl::text(site->attr_obj, "name") + " was " + old_name);
}
// Same record for links, with its own first word, so one list holds both kinds in the order the
// calls came.
extern "C" void pj_tool_hndl_link_name_postins(NtT_Link *link, const char *old_name) {
    g_project_calls.push_back("link " + Hndl::text(link->attr_obj, "name") + " was " + old_name);
}

namespace {

struct Names : Hndl {};

TEST_F(Names, RenameInSubnetRewritesTransceiverPrefixesAtEveryLevel) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 40, 40);
    // "alpha" is a leading part of "alphabet": a rename that compared bare prefixes, without the
    // dot, would damage the sibling's values too.
    NtT_Site *alpha = site(NtC_Site_Fixed_Node, "alpha", west->id);
    NtT_Site *alphabet = site(NtC_Site_Fixed_Node, "alphabet", west->id);
    NtT_Site *gamma = site(NtC_Site_Fixed_Node, "gamma", 0, 20, 0);
    NtT_Link *up = link(NtC_Link_Simplex, "up", west, gamma);
    // A link that leaves the subnet holds the path from the top, so the renamed node is the middle
    // part of the value, not the start.
    set_text(up->attr_obj, "transmitter", "west.alpha.tx", 0);
    NtT_Link *up2 = link(NtC_Link_Simplex, "up2", west, gamma);
    set_text(up2->attr_obj, "transmitter", "west.alphabet.tx", 0);
    // Runs from alphabet (end a) to alpha (end b) inside west, so its values start at the node
    // name. Only the b side may change when alpha is renamed.
    NtT_Link *inner = link(NtC_Link_Duplex, "inner", alphabet, alpha, west->id);
    set_text(inner->attr_obj, "transmitter b", "alpha.tx", 0);
    set_text(inner->attr_obj, "receiver a", "alphabet.rx", 0);

    // One rename must reach both forms, "west.alpha.tx" on the outer link and "alpha.tx" on the
    // inner one.
    ASSERT_EQ(set_text(alpha->attr_obj, "name", "beta"), 1);
    EXPECT_EQ(text(up->attr_obj, "transmitter"), "west.beta.tx");
    EXPECT_EQ(text(up2->attr_obj, "transmitter"), "west.alphabet.tx");
    EXPECT_EQ(text(inner->attr_obj, "transmitter b"), "beta.tx");
    EXPECT_EQ(text(inner->attr_obj, "receiver a"), "alphabet.rx");
}

/* A rename that makes a transceiver value reach the text size is refused
** for that value, which keeps its old text, with an error print; one
** character less is renamed. */
TEST_F(Names, TransceiverRenameThatReachesTheTextSizeKeepsTheOldValue) {
    NtT_Site *alpha = site(NtC_Site_Fixed_Node, "alpha");
    NtT_Site *gamma = site(NtC_Site_Fixed_Node, "gamma", 0, 20, 0);
    const struct {
        // Length without the terminating null: NTC_HNDL_TEXT_SIZE - 1 characters still leave room
        // for it, NTC_HNDL_TEXT_SIZE characters do not.
        size_t renamed_size; /* of "alphaXY." and the module name */
        bool renamed;
    } cases[] = {{NTC_HNDL_TEXT_SIZE - 1, true}, {NTC_HNDL_TEXT_SIZE, false}};
    std::vector<std::pair<NtT_Link *, std::string>> links;
    for (const auto &c : cases) {
        // "alphaXY." takes 8 characters, so the module name gets the rest. The value before the
        // rename starts with "alpha." and is two characters shorter, so both cases fit when they
        // are first set.
        std::string value = "alpha." + std::string(c.renamed_size - 8, 'm');
        NtT_Link *l = link(NtC_Link_Simplex, c.renamed ? "fits" : "long", alpha, gamma);
        ASSERT_EQ(set_text(l->attr_obj, "transmitter", value.c_str(), 0), 1);
        ASSERT_EQ(text(l->attr_obj, "transmitter"), value);
        links.push_back({l, value});
    }
    // Emptied here so that the message looked for at the end can only come from the rename.
    KelX_Errors_Clear();
    // The rename itself succeeds although one link's value cannot follow; the refusal is per
    // value, not per rename.
    ASSERT_EQ(set_text(alpha->attr_obj, "name", "alphaXY"), 1);
    for (size_t i = 0; i < links.size(); i++) {
        std::string now = text(links[i].first->attr_obj, "transmitter");
        if (cases[i].renamed) {
            // substr(5) drops "alpha" and keeps the dot with the module name.
            EXPECT_EQ(now, "alphaXY" + links[i].second.substr(5));
            EXPECT_EQ(now.size(), cases[i].renamed_size);
        } else {
            EXPECT_EQ(now, links[i].second);
        }
    }
    EXPECT_NE(tk::errors_text().find("Transceiver name too long after rename:"), std::string::npos)
        << tk::errors_text();
}

TEST_F(Names, LoopBackLinkRenamesBothEnds) {
    NtT_Site *alpha = site(NtC_Site_Fixed_Node, "alpha");
    // Both ends are the same site, so one rename has to update the transmitter and the receiver of
    // a single link.
    NtT_Link *loop = link(NtC_Link_Simplex, "loop", alpha, alpha);
    set_text(loop->attr_obj, "transmitter", "alpha.tx", 0);
    set_text(loop->attr_obj, "receiver", "alpha.rx", 0);
    NtT_Link *dloop = link(NtC_Link_Duplex, "dloop", alpha, alpha);
    for (const char *a : {"transmitter a", "receiver a", "transmitter b", "receiver b"})
        set_text(dloop->attr_obj, a, "alpha.m", 0);

    ASSERT_EQ(set_text(alpha->attr_obj, "name", "beta"), 1);
    EXPECT_EQ(text(loop->attr_obj, "transmitter"), "beta.tx");
    EXPECT_EQ(text(loop->attr_obj, "receiver"), "beta.rx");
    for (const char *a : {"transmitter a", "receiver a", "transmitter b", "receiver b"})
        EXPECT_EQ(text(dloop->attr_obj, a), "beta.m") << a;
}

TEST_F(Names, GeneratedLinkNamesFollowAndUserNamesStay) {
    NtT_Site *alpha = site(NtC_Site_Fixed_Node, "alpha");
    NtT_Site *gamma = site(NtC_Site_Fixed_Node, "gamma", 0, 20, 0);
    NtT_Link *gen = link(NtC_Link_Simplex, "alpha -> gamma", alpha, gamma);
    // The number after the generated part must survive: "alpha -> gamma 2" becomes "beta -> gamma
    // 2".
    NtT_Link *numbered = link(NtC_Link_Simplex, "alpha -> gamma 2", alpha, gamma);
    // Here alpha is the second end, so the name has to be rebuilt in the link's own end order.
    NtT_Link *dup = link(NtC_Link_Duplex, "gamma <-> alpha", gamma, alpha);
    NtT_Link *user = link(NtC_Link_Simplex, "backbone", alpha, gamma);
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr);
    NtT_Link *tap = link(NtC_Link_Tap, "bus_0 - alpha", alpha, nullptr, 0, bus);

    ASSERT_EQ(set_text(alpha->attr_obj, "name", "beta"), 1);
    EXPECT_EQ(text(gen->attr_obj, "name"), "beta -> gamma");
    EXPECT_EQ(text(numbered->attr_obj, "name"), "beta -> gamma 2");
    EXPECT_EQ(text(dup->attr_obj, "name"), "gamma <-> beta");
    EXPECT_EQ(text(user->attr_obj, "name"), "backbone");
    EXPECT_EQ(text(tap->attr_obj, "name"), "bus_0 - beta");
    // Every rename reached the name index.
    EXPECT_TRUE(nt_object_name_exists("beta"));
    // The old name must leave the index as well; otherwise a later object could not take it.
    EXPECT_FALSE(nt_object_name_exists("alpha"));
    EXPECT_TRUE(nt_object_name_exists("beta -> gamma"));
    EXPECT_FALSE(nt_object_name_exists("alpha -> gamma"));
}

TEST_F(Names, BusRenameRenamesOnlyItsGeneratedTaps) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b", 0, 5, 0);
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr);
    NtT_Link *other = link(NtC_Link_Bus, "bus_1", nullptr, nullptr);
    // Three taps tell the cases apart: a generated name on the renamed bus, a user's name on the
    // same bus, and a generated name on another bus at the same node.
    NtT_Link *ta = link(NtC_Link_Tap, "bus_0 - a", a, nullptr, 0, bus);
    NtT_Link *tb = link(NtC_Link_Tap, "tap of b", b, nullptr, 0, bus);
    NtT_Link *to = link(NtC_Link_Tap, "bus_1 - a", a, nullptr, 0, other);

    ASSERT_EQ(set_text(bus->attr_obj, "name", "main"), 1);
    EXPECT_EQ(text(ta->attr_obj, "name"), "main - a");
    EXPECT_EQ(text(tb->attr_obj, "name"), "tap of b");
    EXPECT_EQ(text(to->attr_obj, "name"), "bus_1 - a");
    EXPECT_TRUE(nt_link_name_exists("main"));
    EXPECT_FALSE(nt_link_name_exists("bus_0"));
}

TEST_F(Names, NameTestRefusals) {
    NtT_Site *west = site(NtC_Site_Fixed_Subnet, "west", 0, 0, 0, 40, 40);
    site(NtC_Site_Fixed_Node, "inside", west->id);
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    // A link in the subnet of a and b, there to show that nodes and links share one set of names.
    link(NtC_Link_Simplex, "l1", a, b);
    struct Case {
        const char *name;
        int result;
        const char *refusal;
    } cases[] = {
        {"a", 1, ""}, /* its own current name */
        {"b", -1, "Name already exists for another object within subnet."},
        {"l1", -1, "Name already exists for another object within subnet."},
        {"top", -1, "'top' is a reserved name."},
        {"a.b", -1, "Names may not contain a '.'"},
        {"inside", 1, ""}, /* taken in another subnet only */
        {"fresh", 1, ""},
    };
    for (const Case &c : cases) {
        // Cleared before each case, since accepted names are checked against an empty text and
        // would otherwise see the previous refusal.
        obj_attr_error_string_set("");
        ObjT_Attr *attr = nullptr;
        ASSERT_EQ(obj_attr_obtain_by_name(a->attr_obj, "name", &attr), 1);
        ObjT_Attr_Value v;
        obj_attr_value_init(&v);
        v.text = const_cast<char *>(c.name);
        // Called directly, so nothing is stored and each case is judged against the same current
        // name "a".
        EXPECT_EQ(ntsp_hndl_name_test(a->attr_obj, attr, &v), c.result) << c.name;
        EXPECT_STREQ(obj_attr_error_string_get(), c.refusal) << c.name;
    }
    // Bound in the table: a refused edit keeps the old name.
    EXPECT_EQ(set_text(a->attr_obj, "name", "top"), -1);
    EXPECT_EQ(text(a->attr_obj, "name"), "a");
}

TEST_F(Names, RenamesReachTheProjectEditorOnlyWhenItsEnvironmentIsCurrent) {
    NtT_Site *alpha = site(NtC_Site_Fixed_Node, "alpha");
    NtT_Site *gamma = site(NtC_Site_Fixed_Node, "gamma");
    NtT_Link *l = link(NtC_Link_Simplex, "backbone", alpha, gamma);
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr);
    // The list is global and the renames of earlier tests may have added to it.
    g_project_calls.clear();

    // No environment, then the network editor's own (type 4): not passed.
    ASSERT_EQ(Zor_Current_Env_Ptr(), nullptr);
    set_text(alpha->attr_obj, "name", "a1");
    ZorT_Env *zenv = ZorX_Env_Open("network", nullptr);
    ASSERT_NE(zenv, nullptr) << ZorX_Last_Error();
    // Opening the network environment can leave another model installed, and the renames below
    // need the fixture's.
    nt_install_env(env); /* back to the fixture's model */
    ASSERT_EQ(zenv->type, 4);
    set_text(alpha->attr_obj, "name", "a2");
    EXPECT_TRUE(g_project_calls.empty());

    // The project editor's type: sites and point-to-point links are passed,
    // a bus rename is not.
    zenv->type = 5;
    // The expected old name "a2" also shows that the two renames before it took effect, although
    // they were not passed on.
    set_text(alpha->attr_obj, "name", "a3");
    set_text(l->attr_obj, "name", "core");
    set_text(bus->attr_obj, "name", "main");
    // The type is put back before the reset, so the environment is closed as the kind it was
    // opened as.
    zenv->type = 4;
    ZorX_Reset();
    nt_install_env(env);
    // Comparing the whole list checks the order too, and fails if the bus rename added an entry.
    EXPECT_EQ(g_project_calls,
              (std::vector<std::string>{"site a3 was a2", "link core was backbone"}));
}

} // namespace
