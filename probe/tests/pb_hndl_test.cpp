/*
** The probe attribute handlers, reached through the probe sets as the
** object library calls them (stores with the test and insert options, the
** enumerations of the definitions), and the look-ups of a probe's node
** model, module and link in the network in use.
*/
#include <dlfcn.h>

#include <algorithm>
#include <tuple>

#include "attr_probe_pending.h"
#include "pb_fixture.h"
#include "yarutl_statdesc.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

// Tests the probe attribute handlers on three levels of set-up, each built on the one before:
// Probe gives a bare model, Lookups puts a network and a stored node model into it, and Queries
// adds a process model with declared statistics. The helpers store, offered and choose act as an
// attribute dialog would. Messages pile up in the driver until drv::reset, so tests that count
// them reset first. Node and process models are held in depots and shared, so a test that edits a
// held model changes what the handlers find afterwards.
std::string attr(PbT_Probe *p, const char *name) {
    char text[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, p->object, name, text);
    return text;
}

/* Stores as an attribute dialog does: limits, test, inserts. */
int store(PbT_Probe *p, const char *name, const char *value) {
    // The answer is 1 when the value is taken and -1 when a test handler refuses it; the reason
    // can then be read with obj_attr_error_string_get.
    return obj_attr_set(nullptr, p->object, name, ObjC_Set_Test | ObjC_Set_Insert, value);
}
int store_int(PbT_Probe *p, const char *name, int value) {
    return obj_attr_set(nullptr, p->object, name, ObjC_Set_Test | ObjC_Set_Insert, value);
}

/* The offered values of the attribute, as the object library builds them. */
std::vector<std::string> offered(PbT_Probe *p, const char *name) {
    ObjT_Attr *a = nullptr;
    std::vector<std::string> out;
    if (obj_attr_obtain_by_name(p->object, name, &a) != 1 || !a->def->sdef ||
        !a->def->sdef->enum_hndl) {
        // ADD_FAILURE records the failure and lets the function go on to return its empty list;
        // the ASSERT macros can be used only in functions that return void.
        ADD_FAILURE() << name << " has no enumeration";
        return out;
    }
    KelT_Textlist *list = Kel_Textlist_Create();
    // The handler has to clear the list it is given. If it only appended, this line would turn up
    // in the result and break the comparison.
    Kel_Textlist_Append(list, "left over");
    a->def->sdef->enum_hndl(p->object, a, list);
    for (int i = 0; i < Kel_Textlist_Count(list); i++) out.push_back(Kel_Textlist_Line_Get(list, i));
    Kel_Textlist_Destroy(list);
    return out;
}

using Texts = std::vector<std::string>;

/* ------------------------------------------------------------------------
** Every slot the probe sets bind holds the probe editor's handler
*/
const void *slot_of(const AttrT_Static_Def *r, int slot) {
    // A slot number not listed here gives null, which cannot equal a handler that was found, so a
    // binding to an unknown slot fails the test instead of being passed over.
    switch (slot) {
    case NdC_Slot_Query: return reinterpret_cast<const void *>(r->query_proc);
    case NdC_Slot_Test: return reinterpret_cast<const void *>(r->test_hndl);
    case NdC_Slot_Pre_Insert: return reinterpret_cast<const void *>(r->pre_insert_hndl);
    case NdC_Slot_Post_Insert: return reinterpret_cast<const void *>(r->post_insert_hndl);
    case NdC_Slot_Enum: return reinterpret_cast<const void *>(r->enum_hndl);
    }
    return nullptr;
}

TEST_F(Probe, EverySlotOfTheProbeSetsHoldsTheHandlerOfItsName) {
    int bound = 0;
    for (const NdT_Slot_Binding &line : PbI_Slot_Bindings) {
        /* The handler of the line's name in this program (its copy of the
        ** probe editor). */
        const void *handler = dlsym(RTLD_DEFAULT, line.handler);
        // dlsym finds dynamic symbols only. A handler that is bound correctly but not visible in
        // the dynamic symbol table of the program or of a loaded library gives null and fails
        // here.
        EXPECT_NE(handler, nullptr) << line.handler;
        for (int id : line.sets) {
            // The lists end early at a filler: an id of 0 ends the sets and, below, a null pointer
            // ends the attribute names.
            if (id == 0) break;
            AttrT_Def *defs = obj_attr_def_array_get(id);
            ASSERT_NE(defs, nullptr) << id;
            for (const char *name : line.attrs) {
                if (!name) break;
                AttrT_Def *d = obj_attr_def_find(defs, obj_attr_def_count_get(id), name);
                ASSERT_TRUE(d && d->sdef) << name << " of " << id;
                const void *slot = slot_of(d->sdef, line.slot);
                EXPECT_EQ(slot, handler) << line.handler << " in " << name << " of " << id;
                bound++;
            }
        }
    }
    // Guards against an empty binding table, or one whose lists end at once, with which the loops
    // above would pass without comparing anything.
    EXPECT_GT(bound, 0);
    /* Both animation windows take the window-name test. */
    for (int id : {44, 50}) {
        AttrT_Def *d = obj_attr_def_find(obj_attr_def_array_get(id), obj_attr_def_count_get(id),
                                         "window name");
        ASSERT_TRUE(d && d->sdef);
        EXPECT_EQ(reinterpret_cast<const void *>(d->sdef->test_hndl),
                  reinterpret_cast<const void *>(pbsp_hndl_window_name_test))
            << id;
    }
}

/* ------------------------------------------------------------------------
** Tests and inserts
*/
TEST_F(Probe, NamesStayUniqueAmongTheProbes) {
    PbT_Probe *a = add_probe(PbC_Probe_Node, 100, 100, "a");
    add_probe(PbC_Probe_Link, 200, 100, "b");
    PbT_Probe *anim = add_probe(PbC_Probe_Anim, 300, 100, "anim");
    EXPECT_EQ(store(a, "name", "a"), 1); /* its own name */
    EXPECT_EQ(store(a, "name", "b"), -1);
    // A refused store must leave the old value in place, not just answer -1.
    EXPECT_EQ(attr(a, "name"), "a");
    EXPECT_EQ(store(a, "name", "c"), 1);
    // Window names and probe names are checked against each other: "b" is the name of the link
    // probe and so is refused as a window name, while the unused "panel" is taken.
    EXPECT_EQ(store(anim, "window name", "b"), -1); /* no probe's name either */
    EXPECT_EQ(store(anim, "window name", "panel"), 1);
}

TEST_F(Probe, StatisticAnimationPanelsNeverShareAWindowWithOtherAnimations) {
    PbT_Probe *stat1 = add_probe(PbC_Probe_Statanim, 100, 100, "s1");
    PbT_Probe *stat2 = add_probe(PbC_Probe_Statanim, 150, 100, "s2");
    PbT_Probe *custom = add_probe(PbC_Probe_Custom, 200, 100, "c1");
    const char *mix = "Can't mix stat anim panels with other animations.";
    EXPECT_EQ(store(stat1, "window name", "w"), 1);
    EXPECT_EQ(store(stat2, "window name", "w"), 1); /* the same family */
    EXPECT_EQ(store(custom, "window name", "w"), -1); /* the custom one second */
    EXPECT_STREQ(obj_attr_error_string_get(), mix);
    // Refused at "w", the custom probe takes "v". That gives the next step a window held by the
    // other family, so the rule is tried with either kind arriving second.
    EXPECT_EQ(store(custom, "window name", "v"), 1);
    EXPECT_EQ(store(stat1, "window name", "v"), -1); /* the statistic one second */
    EXPECT_STREQ(obj_attr_error_string_get(), mix);
    EXPECT_EQ(store(stat1, "window name", ""), 1);
}

TEST_F(Probe, ScalarDataFromAnExternalSystemPortIsRefusedForNodeProbesOnly) {
    PbT_Probe *node = add_probe(PbC_Probe_Node, 100, 100, "n");
    PbT_Probe *cpl = add_probe(PbC_Probe_Coupled, 200, 100, "c");
    // Both probes get the same submodule, so the different answers below come from the probe type
    // alone.
    for (PbT_Probe *p : {node, cpl}) obj_attr_set_str(p->object, "submodule", 0, "esys");
    EXPECT_EQ(store_int(node, "scalar data", 1), -1);
    EXPECT_STREQ(obj_attr_error_string_get(),
                 "Can't collect scalar statistics from external system ports.");
    // The value 0 is taken even with the port chosen: what the test refuses is turning scalar data
    // on, not storing the attribute.
    EXPECT_EQ(store_int(node, "scalar data", 0), 1);
    EXPECT_EQ(store_int(cpl, "scalar data", 1), 1);
}

TEST_F(Probe, ChoosingTheExternalSystemPortTurnsScalarDataAndCaptureModeBack) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    // Both attributes get values that do not go with the port while no port is chosen yet. Storing
    // the submodule then has to reset each and report each in a message of its own, scalar data
    // first.
    obj_attr_set_int(p->object, "scalar data", 0, 1);
    obj_attr_set_str(p->object, "capture mode", 0, "sample/every 2 values");
    ASSERT_EQ(store(p, "submodule", "esys"), 1);
    // Starts at -1 so that a read that stores nothing cannot pass for the expected 0.
    int scalar = -1;
    obj_attr_get(nullptr, p->object, "scalar data", &scalar);
    EXPECT_EQ(scalar, 0);
    EXPECT_EQ(attr(p, "capture mode"), "normal");
    EXPECT_EQ(tk::messages(),
              (Texts{"Disabling scalar data collection when | probing external system port.",
                     "Resetting capture mode to 'normal' when | probing external system port."}));
    drv::reset();
    ASSERT_EQ(store(p, "submodule", "esys"), 1); /* neither left to turn back */
    EXPECT_TRUE(tk::messages().empty());
}

TEST_F(Probe, LabelTestRefusesAnotherProbesLabel) {
    PbT_Probe *a = add_probe(PbC_Probe_Node, 100, 100, "a");
    PbT_Probe *b = add_probe(PbC_Probe_Node, 200, 100, "b");
    obj_attr_set_str(a->object, "ordinate label", 0, "delay");
    ObjT_Attr *attr_b = nullptr;
    obj_attr_obtain_by_name(b->object, "ordinate label", &attr_b);
    ObjT_Attr_Value v{};
    // The member is not const, hence the cast. The handler may only read the text, since writing
    // to a string literal is undefined behaviour.
    v.text = const_cast<char *>("delay");
    EXPECT_EQ(pbsp_hndl_label_test(b->object, attr_b, &v), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "This label is already in use by another probe.");
    // The probe is recognised by its object, so its own label does not count against it. The
    // attribute is null here, which the handler has to bear when the label is accepted.
    EXPECT_EQ(pbsp_hndl_label_test(a->object, nullptr, &v), 1); /* its own */
    v.text = const_cast<char *>("load");
    EXPECT_EQ(pbsp_hndl_label_test(b->object, attr_b, &v), 1);
}

/* ------------------------------------------------------------------------
** Enumerations
*/
TEST_F(Probe, FixedAndModelWideEnumerations) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    EXPECT_EQ(offered(p, "draw style"),
              (Texts{"sample-hold", "bar", "discrete", "linear", "square-wave", "bar chart"}));

    PbT_Probe *anim = add_probe(PbC_Probe_Anim, 200, 100, "anim");
    // The choices follow the depth of the path: the subnet "lan" offers three, adding the node
    // "srv" leaves packet flows, and adding the module "ip" gives state tracking instead. This
    // test builds no such network, so the names stored on the probe decide, without a look-up.
    struct Case {
        const char *subnet, *node, *module;
        Texts offered;
    } cases[] = {
        {"", "", "", {}},
        {"lan", "", "", {"packet flows", "node movement", "pk flows & nd mvmt"}},
        {"lan", "srv", "", {"packet flows"}},
        {"lan", "srv", "ip", {"state tracking"}},
    };
    for (const Case &c : cases) {
        obj_attr_set_str(anim->object, "subnet", 4, c.subnet);
        obj_attr_set_str(anim->object, "node", 4, c.node);
        obj_attr_set_str(anim->object, "module", 4, c.module);
        EXPECT_EQ(offered(anim, "representation"), c.offered) << c.subnet << c.node << c.module;
    }

    PbT_Probe *q = add_probe(PbC_Probe_Link, 300, 100, "q");
    obj_attr_set_str(p->object, "ordinate label", 0, "delay");
    obj_attr_set_str(q->object, "ordinate label", 0, "delay");
    obj_attr_set_str(q->object, "statistic", 0, "throughput");
    PbT_Probe *r = add_probe(PbC_Probe_Globstat, 350, 100, "r");
    obj_attr_set_str(r->object, "statistic", 0, "Ete Delay");
    PbT_Probe *s = add_probe(PbC_Probe_Statanim, 400, 100, "s");
    // The label "delay" is set on two probes but offered once. The link probe has both a label and
    // the statistic "throughput" and appears by its label; the global statistic probe, given no
    // label here, appears by its statistic.
    EXPECT_EQ(offered(s, "statistic"), (Texts{"Ete Delay", "delay"}));
}

/* A network of its own in the probe model: top { world { lan { srv, gw,
** wire } } }, srv of node model "srv_node" with a queue "q" of three
** subqueues, a processor "cpu", a pt-to-pt transmitter "tx" of one channel
** and a radio receiver "rx" of two. */
struct Lookups : Probe {
    NtT_Site *lan = nullptr, *srv = nullptr;
    NtT_Link *wire = nullptr;
    void SetUp() override {
        // Has to come first: it makes the temporary folder the model file is written to and the
        // environment whose model holds the network filled in below.
        Probe::SetUp();
        NdT_Model *nd = nd_model_create();
        snprintf(nd->name, sizeof nd->name, "%s", "srv_node");
        NdT_Module *q = nd_module_alloc(NdC_Module_Queue, "q");
        obj_attr_set_int(q->attr_obj, "subqueue.count", 0, 3);
        ObjT_Attr *sq = nullptr;
        obj_attr_obtain_by_name(q->attr_obj, "subqueue", &sq);
        // Updated after the count is set, so that the compound attribute follows the 3; the
        // subqueues offered for "q" later depend on it.
        obj_comp_attr_update(sq);
        ASSERT_EQ(nd_module_add(nd, q), 1);
        ASSERT_EQ(nd_module_add(nd, nd_module_alloc(NdC_Module_Processor, "cpu")), 1);
        /* The first and the last kind that has channels. */
        for (auto [kind, name, count] : {std::tuple{NdC_Module_Pttx, "tx", 1},
                                         std::tuple{NdC_Module_Rarx, "rx", 2}}) {
            NdT_Module *mod = nd_module_alloc(kind, name);
            obj_attr_set_int(mod->attr_obj, "channel.count", 0, count);
            ObjT_Attr *ch = nullptr;
            obj_attr_obtain_by_name(mod->attr_obj, "channel", &ch);
            obj_comp_attr_update(ch);
            ASSERT_EQ(nd_module_add(nd, mod), 1);
        }
        ASSERT_EQ(nd_model_write_file(nd), 1);
        nd_model_destroy(nd);
        // The tests reach the node model by name through the depot, which outlives a single test.
        // Replacing the entry after the file is written makes the name stand for this file and not
        // for a model held, and perhaps edited, by an earlier test.
        yardep_replace(YarI_Node_Model_Depot, "srv_node");

        NtT_Model *net = &m()->own_network;
        NtT_Site *world = tk::add_site(net, NtC_Site_Fixed_Subnet, "world", 0, 10, 10);
        // Sites are nested by the id of their parent, so the outer one has to be added first. With
        // the node below, this makes the path world.lan.srv that the probes refer to.
        lan = tk::add_site(net, NtC_Site_Fixed_Subnet, "lan", world->id, 1, 1);
        srv = tk::add_site(net, NtC_Site_Fixed_Node, "srv", lan->id, 1, 1);
        obj_attr_set_str(srv->attr_obj, "model", 0, "srv_node");
        NtT_Site *gw = tk::add_site(net, NtC_Site_Fixed_Node, "gw", lan->id, 3, 3);
        wire = tk::add_link(net, NtC_Link_Duplex, "wire", srv, gw, lan->id);
        ASSERT_TRUE(srv && wire);
        // Two channels, which the channel enumeration offers as channel [0] and channel [1].
        obj_attr_set_int(wire->attr_obj, "channel count", 0, 2);
    }
    // Adds another probe on each call and leaves the earlier ones in the model. The path is stored
    // without being checked against the network, so a test can also name a subnet or module that
    // does not exist.
    PbT_Probe *node_probe(const char *subnet, const char *node, const char *module) {
        PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "np");
        obj_attr_set_str(p->object, "subnet", 0, subnet);
        obj_attr_set_str(p->object, "node", 0, node);
        obj_attr_set_str(p->object, "module", 0, module);
        return p;
    }
};

// Parts are numbered from 0 after a leading NONE: the three subqueues of "q" give 0 to 2, the two
// channels of "rx" give 0 and 1, and "cpu" has no parts. A path that cannot be followed still
// offers NONE, together with a message.
TEST_F(Lookups, SubmoduleEnumerationByModuleKind) {
    struct Case {
        const char *subnet, *node, *module;
        Texts offered;
        const char *message; /* the last message, or null for none */
    } cases[] = {
        {"world.lan", "srv", "q", {"NONE", "subqueue [0]", "subqueue [1]", "subqueue [2]"}, nullptr},
        {"world.lan", "srv", "cpu", {"NONE"}, nullptr},
        {"world.lan", "srv", "tx", {"NONE", "channel [0]"}, nullptr},
        {"world.lan", "srv", "rx", {"NONE", "channel [0]", "channel [1]"}, nullptr},
        {"world.lan", "srv", "", {"NONE"},
         "The probe's subnet, node, and module | must be designated before a submodule | can be "
         "selected."},
        {"world.lan", "srv", "disk", {"NONE"},
         "The probe's submodule cannot be set | because one or more component names are | "
         "inconsistent with the current models."},
        {"world.wan", "srv", "q", {"NONE"},
         "The probe's submodule cannot be set | because one or more component names are | "
         "inconsistent with the current models."},
    };
    for (const Case &c : cases) {
        drv::reset();
        PbT_Probe *p = node_probe(c.subnet, c.node, c.module);
        EXPECT_EQ(offered(p, "submodule"), c.offered) << c.module;
        EXPECT_EQ(last_message(), c.message ? c.message : "") << c.module;
    }
    /* A failed module look-up shows its own message before. */
    drv::reset();
    offered(node_probe("world.lan", "srv", "disk"), "submodule");
    ASSERT_EQ(tk::messages().size(), 2u);
    EXPECT_EQ(tk::messages()[0], "Unable to find module (disk) | within the probe's node model.");
}

// Unlike the submodule list, this one is left empty when the link cannot be used, so a failure
// shows as no lines at all plus a message.
TEST_F(Lookups, ChannelEnumerationOffersTheLinksChannelsWithoutNone) {
    PbT_Probe *p = add_probe(PbC_Probe_Link, 100, 100, "lp");
    obj_attr_set_str(p->object, "subnet", 0, "world.lan");
    obj_attr_set_str(p->object, "link", 0, "wire");
    EXPECT_EQ(offered(p, "channel"), (Texts{"channel [0]", "channel [1]"}));
    obj_attr_set_str(p->object, "link", 0, "");
    EXPECT_EQ(offered(p, "channel"), Texts{});
    EXPECT_EQ(last_message(),
              "The probe's subnet and link names | must be designated before a channel | can be "
              "selected.");
    obj_attr_set_str(p->object, "link", 0, "fibre");
    EXPECT_EQ(offered(p, "channel"), Texts{});
    // Counted from the end because the message of the step before has not been cleared. The
    // look-up reports the missing link first and the enumeration adds its own message after it,
    // which puts this text last but one.
    EXPECT_EQ(tk::messages().end()[-2],
              "The probe's link could not be found | within the probe's assigned subnet.");
}

TEST_F(Lookups, NodeModelLookUpNamesWhereItFailed) {
    EXPECT_NE(pb_probe_node_model_get("world.lan", "srv"), nullptr);
    EXPECT_EQ(pb_probe_node_model_get("", "srv"), nullptr);
    EXPECT_TRUE(tk::messages().empty());
    EXPECT_EQ(pb_probe_node_model_get("world.lan", "nobody"), nullptr);
    EXPECT_EQ(last_message(),
              "The probe's node could not be found | within the probe's assigned subnet.");
    // The path is followed name by name and the message gives the name at which it stopped:
    // "world" is found, "x" is not.
    EXPECT_EQ(pb_probe_node_model_get("world.x", "srv"), nullptr);
    EXPECT_EQ(last_message(), "The probe's subnet could not be found | in the currently loaded "
                              "network model. | Parsing failed at name (x)");
}

TEST_F(Lookups, SimulationAttributesAlongTheObjectPath) {
    PbT_Probe *p = add_probe(PbC_Probe_Simattr, 100, 100, "sa");
    /* The whole network: the simulation-set library's numeric ones, in its order. */
    EXPECT_EQ(offered(p, "attribute"),
              (Texts{"Traffic Scaling Factor", "animation", "duration", "seed", "time limit",
                     "update interval"}));
    // Clears the messages first, so that the checks after each call see only what that path
    // caused.
    auto path = [&](const char *object) {
        drv::reset();
        obj_attr_set_str(p->object, "object", 0, object);
        return offered(p, "attribute");
    };
    Texts cpu = path("top.world.lan.srv.cpu");
    EXPECT_FALSE(cpu.empty());
    // The leading "top" may be left out: both spellings have to reach the same module and offer
    // the same attributes.
    EXPECT_EQ(path("world.lan.srv.cpu"), cpu);
    EXPECT_TRUE(tk::messages().empty());
    // A module is the last thing a path can name here, so one more name after it makes the object
    // unknown. A wrong module name, tried next, gets a message of its own.
    EXPECT_TRUE(path("world.lan.srv.cpu.more").empty());
    EXPECT_EQ(last_message(), "The specified object doesn't | exist in the current context.");
    EXPECT_TRUE(path("world.lan.srv.disk").empty());
    EXPECT_EQ(last_message(), "Unable to find module (disk)");
    EXPECT_TRUE(path("world.nowhere").empty());
    EXPECT_EQ(last_message(), "The specified object doesn't | exist in the current context.");
    // For a node and, below, for a link only the absence of a message is checked; the offered
    // lists are not compared.
    path("world.lan.srv");
    EXPECT_TRUE(tk::messages().empty());
    path("world.lan.wire");
    EXPECT_TRUE(tk::messages().empty());
}

} // namespace

/* ------------------------------------------------------------------------
** Statistic queries
*/
namespace {

// The caller owns the descriptor: it either destroys it or appends it to a list. The count is the
// number of instances, with 0 for a statistic that takes no index.
StatT_Desc *mk_stat(const char *name, int count, const char *group = nullptr,
                    const char *draw_style = nullptr, const char *cmode = nullptr) {
    StatT_Desc *d = Stat_Desc_Create();
    Yar_Text_Set(&d->name, name);
    Yar_Text_Set(&d->group, group);
    Yar_Text_Set(&d->draw_style, draw_style);
    Yar_Text_Set(&d->capture_mode, cmode);
    d->count = count;
    return d;
}

/* The Lookups network, with "cpu" running process model "cpu_proc",
** whose file declares the local statistic "load" (4 instances) and the
** global statistic "Ete Delay", and a query state of a probe's
** "statistic" that records its answer and the attributes it is told of. */
struct Queries : Lookups {
    struct Answer {
        int calls = 0;
        std::string text = "(none)";
        // Neither 0 nor 1 at the start, so a query that was never completed cannot be mistaken for
        // an accepted or a cancelled one.
        int cancelled = -1;
        std::vector<std::string> changed;
    } answer;
    /* The models of the last test must not stay in the depots. */
    void TearDown() override {
        YarX_Depot_Empty(YarI_Process_Model_Depot);
        Lookups::TearDown();
    }
    ObjT_Attr_Query_State q{};
    AttrT_Def def{};
    ObjT_Attr_Props props{};

    void SetUp() override {
        Lookups::SetUp();
        /* The file as written; its declarations as the depot holds them. */
        PrT_Model *pr = pr_model_create();
        snprintf(pr->name, sizeof pr->name, "%s", "cpu_proc");
        ASSERT_EQ(pr_model_write_file(pr), 1);
        pr_model_destroy(pr);
        yardep_replace(YarI_Process_Model_Depot, "cpu_proc");
        void *held = nullptr;
        ASSERT_EQ(yardep_obtain(YarI_Process_Model_Depot, "cpu_proc", &held), 1);
        // This is the model the depot holds, not a copy, so it is not destroyed here, and the
        // statistics appended to it are what the handlers find when they look up "cpu_proc".
        pr = static_cast<PrT_Model *>(held);
        // The model was written without declarations, so it may come back with no lists at all;
        // they are made only where missing.
        if (!pr->local_stat_descs) pr->local_stat_descs = Stat_Desc_List_Create();
        if (!pr->global_stat_descs) pr->global_stat_descs = Stat_Desc_List_Create();
        Kel_Ll_Append_Tail(pr->local_stat_descs, mk_stat("load", 4, "cpu", "bar", "all values"));
        Kel_Ll_Append_Tail(pr->global_stat_descs, mk_stat("Ete Delay", 0));
        NdT_Model *nd = nullptr;
        ASSERT_EQ(nt_node_base_model_read("srv_node", &nd), 1);
        // Edits the held node model, not its file. Lookups::SetUp replaces the depot entry for
        // each test, so the change does not carry over to the next one.
        obj_attr_set_str(nd_module_find_by_name(nd, -1, "cpu")->attr_obj, "process model", 0,
                         "cpu_proc");
    }
    // Static because the query state holds a plain function pointer; the way back to the test's
    // record is client_data. Calls are counted so that a second completion of the same query would
    // show.
    static void done(ObjT_Attr_Query_State *qs, const char *text, int cancelled) {
        auto *a = static_cast<Answer *>(qs->client_data);
        a->calls++;
        a->text = text ? text : "(none)";
        a->cancelled = cancelled;
    }
    static void told(ObjT_Attr_Query_State *qs, const char *name) {
        // Names are kept in the order they arrive, and the test of the Ok handler compares that
        // order too.
        static_cast<Answer *>(qs->client_data)->changed.push_back(name);
    }
    /* A query of the probe's "statistic" whose current text is current. */
    ObjT_Attr_Query_State *query(PbT_Probe *p, const char *current = nullptr) {
        // The query state, its definition and the answer are members set anew on each call, so
        // only one query can be in use at a time. The current text is kept as a pointer and has to
        // outlive the query; the tests pass string literals.
        answer = Answer{};
        q = ObjT_Attr_Query_State{};
        props.default_text = current;
        def.name = "statistic";
        def.props = &props;
        // A null probe gives a query without an object, which the Ok handler has to answer with
        // the text alone.
        q.object = p ? p->object : nullptr;
        q.attr_def = &def;
        q.completion = done;
        q.change_notify = told;
        q.client_data = &answer;
        return &q;
    }
    PbT_Probe *link_probe(const char *link, const char *channel) {
        PbT_Probe *p = add_probe(PbC_Probe_Link, 200, 100, "lp");
        obj_attr_set_str(p->object, "subnet", 0, "world.lan");
        obj_attr_set_str(p->object, "link", 0, link);
        obj_attr_set_str(p->object, "channel", 0, channel);
        return p;
    }
    /* srv_node promotes cpu's "load", under the name given (null: its own). */
    static NdT_Model *promote(const char *as) {
        NdT_Model *nd = nullptr;
        if (nt_node_base_model_read("srv_node", &nd) != 1) return nullptr;
        StatT_Intf_Desc *prom = Stat_Intf_Desc_Create();
        // Refers back to the statistic by the name and group under which SetUp declared it. The
        // promoted statistic takes its count of 4 and its draw style "bar" from there.
        Yar_Text_Set(&prom->orig_name, "load");
        Yar_Text_Set(&prom->orig_group, "cpu");
        Yar_Text_Set(&prom->prom_name, as);
        if (!nd->promoted_stats) nd->promoted_stats = Kel_Ll_Create();
        Kel_Ll_Append_Tail(nd->promoted_stats, prom);
        return nd;
    }
    PbT_Probe *global_probe() { return add_probe(PbC_Probe_Globstat, 300, 100, "gp"); }
    /* Opens the query, presses its dialog's button; false when no dialog. */
    bool choose(void *(*proc)(ObjT_Attr_Query_State *), PbT_Probe *p, const char *current,
                const char *button = "ok") {
        // A query that can be asked returns its dialog. A refused one returns null and has already
        // completed as cancelled, so there is no button to press.
        auto *d = static_cast<HuxT_Dbox *>(proc(query(p, current)));
        if (!d) return false;
        EXPECT_EQ(obj_hux_sensarea_object_get(d), p->object) << "tied to the attribute dialog";
        // Opening the dialog must not complete the query; the answer comes with the button. Ok
        // with no further choice answers with the current text, which is why the tests pass the
        // statistic they expect as current.
        EXPECT_EQ(answer.calls, 0);
        return drv::press_button(d, button);
    }
};

} // namespace

// A refusal has three parts, checked for each case: null instead of a dialog, the message, and
// exactly one completion marked cancelled. Without the completion the caller that started the
// query would get no answer.
TEST_F(Queries, NodeStatisticRefusalsAnswerCancelledWithTheirMessage) {
    struct Case {
        const char *subnet, *node, *module, *submodule;
        const char *message;
    } cases[] = {
        {"", "srv", "q", "", "The probe's subnet and node must be designated | before a statistic can be selected."},
        {"world.lan", "", "q", "", "The probe's subnet and node must be designated | before a statistic can be selected."},
        {"world.lan", "nobody", "q", "", "The probe's node could not be found | within the probe's assigned subnet."},
        {"world.lan", "srv", "", "", "This node model has no external statistics."},
        {"world.lan", "srv", "disk", "",
         "The probe's statistic cannot be set. | Unable to find module (disk) | within the probe's node model."},
        {"world.lan", "srv", "rx", "NONE",
         "A submodule (channel) must be designated | before a statistic can be selected."},
        {"world.lan", "srv", "q", "esys", "This esys module has no esys ports which can be probed."},
        {"world.lan", "srv", "cpu", "channel [0]", "This type of module has no built-in statistics."},
    };
    for (const Case &c : cases) {
        drv::reset();
        PbT_Probe *p = node_probe(c.subnet, c.node, c.module);
        obj_attr_set_str(p->object, "submodule", 0, c.submodule);
        EXPECT_EQ(pbsp_hndl_stat_query(query(p)), nullptr) << c.message;
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(answer.calls, 1) << c.message;
        EXPECT_EQ(answer.cancelled, 1) << c.message;
    }
    /* A processor whose process model declares nothing. */
    drv::reset();
    NdT_Model *nd = nullptr;
    ASSERT_EQ(nt_node_base_model_read("srv_node", &nd), 1);
    // No process model is stored under this name, so "cpu" is left without declared statistics
    // although the module itself is found.
    obj_attr_set_str(nd_module_find_by_name(nd, -1, "cpu")->attr_obj, "process model", 0, "none_such");
    EXPECT_EQ(pbsp_hndl_stat_query(query(node_probe("world.lan", "srv", "cpu"))), nullptr);
    EXPECT_EQ(last_message(), "This module's process model has no external statistics.");
    EXPECT_EQ(answer.cancelled, 1);
}

TEST_F(Queries, ModuleStatisticsComeFromTheProcessModelFile) {
    PbT_Probe *p = node_probe("world.lan", "srv", "cpu");
    // "load" was declared with 4 instances, so the index 2 lies within 0 to 3 and the text comes
    // back whole. Ok also copies the declared group and capture mode to the probe, which the next
    // checks read.
    ASSERT_TRUE(choose(pbsp_hndl_stat_query, p, "load [2]"));
    EXPECT_EQ(answer.cancelled, 0);
    EXPECT_EQ(answer.text, "load [2]");
    EXPECT_EQ(attr(p, "group"), "cpu");
    EXPECT_EQ(attr(p, "capture mode"), "all values");
    /* A submodule "NONE" offers the module's own statistics too. */
    obj_attr_set_str(p->object, "submodule", 0, "NONE");
    // NONE is good enough for a processor, whose statistics belong to the module as a whole; for
    // the receiver "rx" it is refused, because a channel has to be named.
    ASSERT_TRUE(choose(pbsp_hndl_stat_query, p, "load [1]"));
    EXPECT_EQ(answer.text, "load [1]");
    /* A named subqueue offers the queue's built-in statistics. */
    PbT_Probe *sq = node_probe("world.lan", "srv", "q");
    obj_attr_set_str(sq->object, "submodule", 0, "subqueue [1]");
    // That a dialog opens at all shows that the subqueue has statistics to offer; it is then
    // cancelled, which must complete the query once.
    ASSERT_TRUE(choose(pbsp_hndl_stat_query, sq, nullptr, "cancel"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.cancelled, 1);
}

TEST_F(Queries, NodeModelStatisticsArePromotedUnderTheirPromotedNames) {
    NdT_Model *nd = promote("node load");
    ASSERT_NE(nd, nullptr);

    // The list is built for the caller, who has to destroy it, as is done below.
    KelT_Ll_Desc *list = Nd_Model_Stat_Desc_List_Get(nd);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1);
    auto *d = static_cast<StatT_Desc *>(list->items[0]);
    EXPECT_STREQ(d->name, "node load");
    EXPECT_STREQ(d->group, "cpu");
    EXPECT_EQ(d->count, 4) << "the count of the module statistic it promotes";
    EXPECT_STREQ(d->draw_style, "bar");
    Stat_Desc_List_Destroy(list);

    PbT_Probe *p = node_probe("world.lan", "srv", "");
    // The dialog knows the statistic by its promoted name, and 3 is the last index the inherited
    // count of 4 allows.
    ASSERT_TRUE(choose(pbsp_hndl_stat_query, p, "node load [3]"));
    EXPECT_EQ(answer.text, "node load [3]");
}

TEST_F(Queries, NetworkListsGatherGlobalNodeAndLinkStatistics) {
    // Promoted without a new name, the statistic keeps its own, so the node list is searched for
    // "load" below.
    ASSERT_NE(promote(nullptr), nullptr);
    KelT_Ll_Desc *g = Stat_Desc_List_Create(), *n = Stat_Desc_List_Create(),
                 *l = Stat_Desc_List_Create();
    // The caller creates the three lists, the call fills them, and the caller destroys them
    // afterwards. Without a network, as in the last check, the answer is -1.
    ASSERT_EQ(Nt_Model_Globstat_Lists_Get(&m()->own_network, g, n, l), 1);
    ASSERT_EQ(g->count, 1);
    EXPECT_STREQ(static_cast<StatT_Desc *>(g->items[0])->name, "Ete Delay");
    EXPECT_NE(Stat_Desc_List_Find_From_Name(n, "load"), nullptr);
    // The network's one link, "wire", is a duplex link, so utilization is listed. Collision count
    // belongs to bus links, and there is none.
    EXPECT_NE(Stat_Desc_List_Find_From_Name(l, "utilization"), nullptr);
    EXPECT_EQ(Stat_Desc_List_Find_From_Name(l, "collision count"), nullptr)
        << "only the kinds of link the network uses";
    for (KelT_Ll_Desc *list : {g, n, l}) Stat_Desc_List_Destroy(list);
    EXPECT_EQ(Nt_Model_Globstat_Lists_Get(nullptr, nullptr, nullptr, nullptr), -1);
}

TEST_F(Queries, OkComposesTheTextAndCopiesTheStatisticsSettings) {
    struct Case {
        StatT_Desc *desc;
        // Both cases use index 2: with a count of 4 the text becomes "load [2]", while with a
        // count of 0 the index is dropped and the text is plain "load".
        int index;
        const char *text;
        // A setting the statistic does not have is reported all the same, as "(null)". The three
        // lines belong to one message box, in which " | " separates the lines.
        std::vector<std::string> lines; /* the message box, one entry per line */
    } cases[] = {
        {mk_stat("load", 4), 2, "load [2]",
         {"Setting \"group\" to \"(null)\".", "Setting \"draw style\" to \"(null)\".",
          "Setting \"capture mode\" to \"(null)\"."}},
        {mk_stat("load", 0, "g", "bar", "all values"), 2, "load",
         {"Setting \"group\" to \"g\".", "Setting \"draw style\" to \"bar\".",
          "Setting \"capture mode\" to \"all values\"."}},
    };
    PbT_Probe *p = node_probe("world.lan", "srv", "cpu");
    for (Case &c : cases) {
        drv::reset();
        // Neither value is a default of the helper, so finding them on the probe shows that they
        // were copied. Both are exact in binary, which lets the test compare them with plain
        // equality.
        c.desc->low_bound = 1.5;
        c.desc->high_bound = 9;
        pbsp_hndl_stat_query_ok(query(p), c.desc, c.index);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.cancelled, 0);
        std::string joined;
        for (const std::string &l : c.lines) joined += (joined.empty() ? "" : " | ") + l;
        EXPECT_EQ(last_message(), joined);
        EXPECT_EQ(drv::messages().size(), 1u);
        // Five attributes are announced but only three appear in the message: the bounds are
        // changed without being mentioned there, yet the attribute dialog still has to hear of
        // them.
        EXPECT_EQ(answer.changed, (Texts{"group", "draw style", "capture mode", "low bound",
                                         "high bound"}));
        double low = 0, high = 0;
        obj_attr_get(nullptr, p->object, "low bound", &low);
        obj_attr_get(nullptr, p->object, "high bound", &high);
        EXPECT_EQ(low, 1.5);
        EXPECT_EQ(high, 9);
        // The Ok handler does not take over the descriptor, so it is destroyed here, once per
        // case.
        Stat_Desc_Destroy(c.desc);
    }
    /* Without an object only the text is answered; without a choice the
    ** query is cancelled. */
    drv::reset();
    StatT_Desc *d = mk_stat("load", 4, "g");
    ObjT_Attr_Query_State *qs = query(nullptr);
    pbsp_hndl_stat_query_ok(qs, d, 3);
    EXPECT_EQ(answer.text, "load [3]");
    EXPECT_TRUE(drv::messages().empty());
    pbsp_hndl_stat_query_ok(query(p), nullptr, 0);
    EXPECT_EQ(answer.cancelled, 1);
    // A descriptor is passed here as well, but cancelling must answer cancelled whatever was
    // selected.
    pbsp_hndl_stat_query_cancel(query(p), d, 0);
    EXPECT_EQ(answer.cancelled, 1);
    Stat_Desc_Destroy(d);
}

TEST_F(Queries, GlobalStatisticsAreBuiltOnceUntilTheNetworkChanges) {
    const std::string building = "Building list of global statistics. | This may take a moment.";
    // Counts the message shown while the list is being built, which serves as the sign of a
    // rebuild; the driver is reset before each query so that an earlier message is not counted
    // again.
    auto built = [&] {
        auto all = drv::messages();
        return std::count_if(all.begin(), all.end(), [&](const auto &m) {
            return drv::message_text(m) == building;
        });
    };
    PbT_Probe *p = global_probe();
    drv::reset();
    ASSERT_TRUE(choose(pbsp_hndl_globstat_query, p, "Ete Delay"));
    EXPECT_EQ(answer.text, "Ete Delay");
    EXPECT_EQ(built(), 1);
    // The list is kept in the environment, not in the query, and so is still there for the next
    // one.
    ASSERT_NE(env->globstats, nullptr);
    drv::reset();
    ASSERT_TRUE(choose(pbsp_hndl_globstat_query, p, "Ete Delay"));
    EXPECT_EQ(built(), 0) << "the list is kept";
    // Called by hand in place of a real network change. The kept list does not follow the network
    // by itself: without the drop, the next query would go on using the old one.
    pb_globstats_drop(env);
    drv::reset();
    ASSERT_TRUE(choose(pbsp_hndl_globstat_query, p, nullptr, "cancel"));
    EXPECT_EQ(built(), 1) << "built again after the network changed";
    EXPECT_EQ(answer.cancelled, 1);
}

TEST_F(Queries, GlobalStatisticsOfANetworkWithoutThemAreRefused) {
    NdT_Model *nd = nullptr;
    ASSERT_EQ(nt_node_base_model_read("srv_node", &nd), 1);
    // "Ete Delay" was declared by "cpu_proc" alone. Pointing "cpu" at a name with no stored
    // process model leaves the network without a global statistic.
    obj_attr_set_str(nd_module_find_by_name(nd, -1, "cpu")->attr_obj, "process model", 0, "none");
    EXPECT_EQ(pbsp_hndl_globstat_query(query(global_probe())), nullptr);
    EXPECT_EQ(last_message(), "No global statistics are available.");
    EXPECT_EQ(answer.cancelled, 1);
}

TEST_F(Queries, LinkStatisticsNeedTheWholePathAndAKnownLink) {
    struct Case {
        const char *link, *channel, *message;
    } cases[] = {
        {"wire", "", "The probe's subnet, link and channel must be designated | before a statistic can be selected."},
        {"", "channel [0]", "The probe's subnet, link and channel must be designated | before a statistic can be selected."},
        {"fibre", "channel [0]", "The probe's statistic cannot be set. | One or more component names are | inconsistent with the current models."},
    };
    for (const Case &c : cases) {
        drv::reset();
        EXPECT_EQ(pbsp_hndl_link_stat_query(query(link_probe(c.link, c.channel))), nullptr);
        // The third case names a full path whose link is not in the network, so it gets the
        // message about inconsistent names and not the one about names still to be designated.
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.cancelled, 1);
    }
    // "wire" is a duplex link, and utilization is among that kind's statistics. The text has no
    // index: the channel is given by the probe's own attribute, not by the statistic.
    ASSERT_TRUE(choose(pbsp_hndl_link_stat_query, link_probe("wire", "channel [1]"), "utilization"));
    EXPECT_EQ(answer.text, "utilization");
}

/* Each link kind's statistics, all in the kind's group: one that the
** results' readers take for a link statistic group. */
TEST(StatLists, LinkKindsOfferTheirOwnStatisticsInTheirGroup) {
    struct Case {
        int kind;
        const char *has;
        bool empty;
        const char *group;
    } cases[] = {{NtC_Link_Simplex, "utilization", false, "point-to-point"},
                 {NtC_Link_Duplex, "utilization", false, "point-to-point"},
                 {NtC_Link_Bus, "collision count", false, "bus"},
                 {NtC_Link_Tap, nullptr, true, nullptr},
                 {9, nullptr, true, nullptr}};
    for (const Case &c : cases) {
        KelT_Ll_Desc *list = Nt_Link_Stat_Desc_List_Get(c.kind);
        // Kinds without statistics, the tap and the unknown number 9, still get a list, only an
        // empty one, so a caller can walk and destroy the result without testing for null.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count == 0, c.empty) << c.kind;
        if (c.has) {
            EXPECT_NE(Stat_Desc_List_Find_From_Name(list, c.has), nullptr) << c.kind;
        }
        // Does not run for the empty lists, so the null group in their cases is never compared.
        for (int i = 0; i < list->count; i++) {
            auto *d = static_cast<StatT_Desc *>(list->items[i]);
            EXPECT_STREQ(d->group, c.group) << c.kind << ": " << d->name;
            EXPECT_EQ(nt_link_stat_groupname_is(d->group), 1) << c.kind << ": " << d->name;
        }
        Stat_Desc_List_Destroy(list);
    }
}
