// Tests of the probe editor's verification dumps: the registrations in
// their order, the probe, clipboard and probe model sections (with the
// network and node models dumped by their editors), the pick of a probe
// in a scrolled probe area and the translator.
#include "nme_testkit_verify.h"
#include "pb_fixture.h"

using namespace pb_fixture;
using tk::first_index;
using tk::starting;

namespace {

const char *const kName = "probe 1";

HuxT_Icon kIcon = {"probe_icon", 20, 20, 20, 20};

// Two probes on one row, 200 apart, sharing one 20 by 20 icon, with p0 first in the model's list.
// The registrations are reset on both sides of a test, so each one sees just what
// pb_verify_elements_register adds under kName.
struct Verify : Probe {
    PbT_Probe *p0 = nullptr, *p1 = nullptr;
    void SetUp() override {
        Probe::SetUp();
        HuxX_Verify_Reset();
        pb_verify_elements_register(kName);
        p0 = add_probe(0, 100, 40, "first");
        p1 = add_probe(0, 300, 40, "second");
        // Returns from SetUp before the next line would write through a null p1.
        ASSERT_NE(p1, nullptr);
        p0->icon = p1->icon = &kIcon;
    }
    void TearDown() override {
        HuxX_Verify_Reset();
        Probe::TearDown();
    }
    static std::vector<std::string> run(const char *element, const char *option, void *obj = nullptr) {
        return tk::verify_run(kName, element, option, obj);
    }
    // Only the address matters: a result equal to &untouched means the translator gave no answer
    // at all, while a null result means it looked and found no such probe.
    static int untouched;
    static void *translate(const char *name, const char *element) {
        return tk::verify_translate(kName, name, element, &untouched);
    }
};

int Verify::untouched = 0;

} // namespace

TEST_F(Verify, ElementsAndOptionsAreListedInTheirRegistrationOrder) {
    EXPECT_EQ(tk::verify_listing(kName),
              (std::vector<std::string>{"Probe ->\tProbes\t1", "Clipboard\tClipboard\t0",
                                        "Model\tProbe Model\t0"}));
    // Whole vectors are compared, so an option added, dropped or moved fails here as well as one
    // renamed.
    EXPECT_EQ(tk::verify_listing(kName, "Model"),
              (std::vector<std::string>{
                  "Full\tFull Model info", "Probes *\tProbe related model info",
                  "Generic *\tGeneric model info", "Selected\tInfo on the selected elements",
                  "Scroll bars *\tScroll bar related state", "Nt model\tNt model state",
                  "Nd model\tNd model state", "Sites *\tSite info"}));
    EXPECT_EQ(tk::verify_listing(kName, "Probe ->"),
              (std::vector<std::string>{"Object *\tObject info", "Icon *\tIcon info",
                                        "Full\tFull probe state dump",
                                        "Generic *\tGeneric state Info"}));
    EXPECT_EQ(tk::verify_listing(kName, "Clipboard"), (std::vector<std::string>{"Probes\tFull"}));
}

TEST_F(Verify, FullOnAProbeHasNoIconSection) {
    std::vector<std::string> full = run("Probe ->", "Full", p0);
    // Ends the test before the indexing below could run past a short dump.
    ASSERT_GE(full.size(), 3u);
    EXPECT_EQ(full[0], "Probe:id: " + std::to_string(p0->id));
    EXPECT_EQ(full[1], "Probe:selected: 0");
    EXPECT_EQ(full[2], "Probe:type: 0");
    EXPECT_FALSE(starting(full, "Probe:Object:").empty());
    // SetUp gave p0 an icon, and the "Icon *" dump below prints it, so its absence here is the
    // choice of "Full" and not a missing icon.
    EXPECT_TRUE(starting(full, "Probe:Icon").empty());
    EXPECT_EQ(run("Probe ->", "Icon *", p0),
              (std::vector<std::string>{"Probe:Icon:name: probe_icon", "Probe:Icon:width: 20",
                                        "Probe:Icon:height: 20"}));
    // Without an icon the option prints no lines at all, not even empty fields.
    p0->icon = nullptr;
    EXPECT_TRUE(run("Probe ->", "Icon *", p0).empty());
}

TEST_F(Verify, TheModelDumpOmitsTheSelectedAndTheNetworkAndNodeModelsUnderFull) {
    ASSERT_TRUE(network_write("campus"));
    pb_set_network_by_name(m(), "campus");
    pb_model_draw(); /* makes the scroll bars */
    p1->selected = 1;
    std::vector<std::string> full = run("Model", "Full");
    for (const char *want :
         {"Probe Model:name: ", "Probe Model:saved: ", "Probe Model:locked: ",
          "Probe Model:Probe (1):selected: 1", "Probe Model:Net Horz Sbar:top: ",
          "Probe Model:Probe Vert Sbar:maximum: ", "Probe Model:Subnet:id: 0"})
        EXPECT_FALSE(starting(full, want).empty()) << want;
    // These two models are dumped only through their own options, "Nt model" and "Nd model", which
    // are run further down.
    EXPECT_TRUE(starting(full, "Probe Model:Network Model").empty());
    EXPECT_TRUE(starting(full, "Probe Model:Node Model").empty());
    /* The selected probe appears once: among all probes, not again. */
    EXPECT_EQ(starting(full, "Probe Model:Probe (1):selected: 1").size(), 1u);
    /* No current node: the sites section holds the subnet alone. */
    std::vector<std::string> sites = run("Model", "Sites *");
    ASSERT_FALSE(sites.empty());
    // rfind with position 0 can match only at the start of the line, so this is a prefix test: 0
    // for a match, npos otherwise.
    for (const std::string &l : sites) EXPECT_EQ(l.rfind("Probe Model:Subnet:", 0), 0u) << l;

    std::vector<std::string> sel = run("Model", "Selected");
    ASSERT_FALSE(sel.empty());
    // The selected probe keeps its index in the model's whole list: p1 was added second and prints
    // as Probe (1), although it is the only probe dumped.
    EXPECT_EQ(sel[0], "Probe Model:Probe (1):id: " + std::to_string(p1->id));
    EXPECT_TRUE(starting(sel, "Probe Model:Probe (0)").empty());

    std::vector<std::string> net = run("Model", "Nt model");
    EXPECT_FALSE(starting(net, "Probe Model:Network Model:name: campus").empty());
    EXPECT_FALSE(starting(net, "Probe Model:Network Model:Site (1):").empty());
    std::vector<std::string> node = run("Model", "Nd model");
    EXPECT_FALSE(starting(node, "Probe Model:Node Model:name: ").empty());

    NtT_Site *server = nullptr;
    for (int i = 0; i < m()->own_network.site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m()->own_network.site_list->items[i]);
        // Cleared for each site, so a name that is not filled in cannot pass for the one before
        // it.
        char name[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, s->attr_obj, "name", name);
        if (std::string(name) == "server") server = s;
    }
    ASSERT_NE(server, nullptr);
    // With a current node the same option adds a node section after the subnet's. The pointer is
    // borrowed from the network's site list, so it is cleared again at the end.
    m()->node = server;
    sites = run("Model", "Sites *");
    EXPECT_LT(first_index(sites, "Probe Model:Subnet:"), first_index(sites, "Probe Model:Node:"));
    EXPECT_FALSE(starting(sites, "Probe Model:Node:id: " + std::to_string(server->id)).empty());
    m()->node = nullptr;
}

TEST_F(Verify, TheClipboardDumpsItsProbesUnderProbesOnly) {
    KelT_Ll_Desc *saved = PbI_Clipboard;
    KelT_Ll_Desc *clip = Kel_Ll_Create();
    // The reverse of the model's order, so that the index in the dump is shown to be the place in
    // the clipboard: Probe (0) must carry p1's id.
    Kel_Ll_Append_Tail(clip, p1);
    Kel_Ll_Append_Tail(clip, p0);
    PbI_Clipboard = clip;
    std::vector<std::string> lines = run("Clipboard", "Probes");
    EXPECT_EQ(lines.at(0), "Clipboard:Probe (0):id: " + std::to_string(p1->id));
    EXPECT_FALSE(starting(lines, "Clipboard:Probe (1):id: " + std::to_string(p0->id)).empty());
    EXPECT_TRUE(starting(lines, "Clipboard:Probe (0):Icon").empty());
    // In the clipboard's listing "Full" is the text beside the option "Probes", not an option
    // name, so asking for it prints nothing.
    EXPECT_TRUE(run("Clipboard", "Full").empty());
    // The global gets its old list back before this one is destroyed, so it never points at a
    // freed list.
    PbI_Clipboard = saved;
    Kel_Ll_Destroy(clip);
}

TEST_F(Verify, APickInAScrolledProbeAreaFindsTheProbeDrawnUnderThePointer) {
    std::vector<std::string> lines = tk::verify_click(kName, "Probe ->", "Generic *", {100, 40});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Object: first");
    // Half way between the probes at 100 and 300, where neither 20 wide icon reaches: a pick that
    // misses dumps nothing.
    EXPECT_TRUE(tk::verify_click(kName, "Probe ->", "Full", {200, 40}).empty());
    /* Scrolled by 200 across: the pointer at 100 shows the probe at 300. */
    m()->probe_origin[0] = 200;
    lines = tk::verify_click(kName, "Probe ->", "Generic *", {100, 40});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Object: second");
    m()->probe_origin[0] = 0;
    m()->probe_origin[1] = 30;
    // The origin is added to the pointer: 40 + 30 = 70 lies below the probe at 40, while the
    // pointer at 10 gives 10 + 30 = 40 and hits it.
    EXPECT_TRUE(tk::verify_click(kName, "Probe ->", "Full", {100, 40}).empty());
    EXPECT_EQ(tk::verify_click(kName, "Probe ->", "Full", {100, 10}).at(0), "Object: first");
    // The same point hits a probe, but the "Model" element does not answer to a click on one.
    EXPECT_TRUE(tk::verify_click(kName, "Model", "Full", {100, 10}).empty());
}

TEST_F(Verify, TheTranslatorFindsAProbeByNameAndReportsAnUnreadableOne) {
    EXPECT_EQ(translate("second", "Probe ->"), p1);
    EXPECT_EQ(translate("gone", "Probe ->"), nullptr);
    ObjT_Object *obj = p0->object;
    // p0 comes before p1 in the list, so the search for "second" meets the unreadable probe first.
    // It must report it and go on to p1 rather than stop. The object is put back below for the
    // rest of the test and the teardown.
    p0->object = nullptr;
    EXPECT_EQ(translate("second", "Probe ->"), p1);
    EXPECT_EQ(last_message(), "Can not find the name of the probe");
    p0->object = obj;
    EXPECT_EQ(translate("second", "Model"), &untouched); /* another label: no answer */
}
