// Tests of the network editor's verification dumps: the registrations in
// their order, the sections of the site, link, model, clipboard and
// environment dumps, the pick on the canvas and the translation of a
// picked name back into the object.
#include "nme_testkit_netenv.h"
#include "nme_testkit_verify.h"

using namespace tk;

namespace {

// Name under which the elements are registered; run, click and translate must use the same one to
// reach them.
const char *const kName = "network 1";

// Every test starts from two fixed nodes and a duplex link between them in the top subnet. The
// nodes stand at (-100, 40) and (-60, 40), so the link is a level line of length 40 whose middle
// is (-80, 40).
struct Verify : Ops {
    NtT_Site *a = nullptr, *b = nullptr;
    NtT_Link *ab = nullptr;
    void SetUp() override {
        // The registry is cleared before the elements are registered, so the listings contain this
        // registration and nothing left over from elsewhere. The nodes are made before the link,
        // which needs both of them.
        Ops::SetUp();
        HuxX_Verify_Reset();
        nt_verify_elements_register(kName);
        a = site(NtC_Site_Fixed_Node, "a", 0, -100, 40);
        b = site(NtC_Site_Fixed_Node, "b", 0, -60, 40);
        ab = plink(NtC_Link_Duplex, "ab", a, b, {{-100, 40}, {-60, 40}});
    }
    // Undoes the set-up in reverse: the registrations go before the base fixture is taken down.
    void TearDown() override {
        HuxX_Verify_Reset();
        Ops::TearDown();
    }
    // obj may be left out for the clipboard, model and environment elements, whose functions
    // ignore it. For "Site ->" and "Link ->" a null object would give an empty result.
    static std::vector<std::string> run(const char *element, const char *option, void *obj = nullptr) {
        return verify_run(kName, element, option, obj);
    }
    // Clicks with the option fixed to "Full". The position is given in the coordinates in which
    // the sites were placed, and pixel converts it.
    std::vector<std::string> click(const char *element, double x, double y) {
        return verify_click(kName, element, "Full", pixel(x, y));
    }
    // Its address marks a slot that the translator did not write. No site or link can have this
    // address, so it is distinct both from a found object and from the null of a failed search.
    static int untouched;
    // The result is typed as a site whatever the element is. For links and for the untouched
    // marker it is just an address, and the tests compare it as void pointer.
    static NtT_Site *translate(const char *name, const char *element) {
        return static_cast<NtT_Site *>(verify_translate(kName, name, element, &untouched));
    }
};

int Verify::untouched = 0;

} // namespace

// Pins the labels, descriptions and order of both registration tables. Each expected line joins
// the columns of a row with tabs, the last one of an element being its pick flag.
TEST_F(Verify, ElementsAndOptionsAreListedInTheirRegistrationOrder) {
    EXPECT_EQ(verify_listing(kName),
              (std::vector<std::string>{"Site ->\tSites\t1", "Link ->\tLinks\t1",
                                        "Clipboard\tClipboard\t0", "Model\tNetwork Model\t0",
                                        "Env. State\tEnv state\t0"}));
    const struct {
        const char *element;
        std::vector<std::string> options;
    } cases[] = {
        {"Model",
         {"Full\tFull Network model info", "Sites *\tSite related model info",
          "Links *\tLink related model info", "Lists *\tList related model info",
          "Selected *\tInfo on the selected elements"}},
        {"Link ->",
         {"Object *\tObject information", "General *\tGeneral info", "Full\tFull link state dump",
          "Coordinates\tCoordinate info"}},
        {"Site ->",
         {"Object *\tObject info", "Icon *\tSite icon info", "Full\tFull site state dump",
          "Generic *\tGeneric state Info"}},
        {"Clipboard",
         {"Links\tLinks in the clipboard", "Sites\tSites in the clipboard", "Both\tSites and Links"}},
        {"Env. State",
         {"Full\tFull env state dump", "Model *\tNetwork model", "Logic *\tLogic data",
          "Rapid *\tRapid conf data", "Swiz *\tSwiz conf data"}},
    };
    // Whole lists are compared, so an added, dropped or moved option fails as well as a renamed
    // one. The element's label is printed to tell the cases apart.
    for (const auto &c : cases) EXPECT_EQ(verify_listing(kName, c.element), c.options) << c.element;
}

// Checks which sections "Full" opens for a link, and that the path is shown under its own option
// alone.
TEST_F(Verify, FullOnALinkLeavesOutItsCoordinates) {
    // Puts a text on the link so that there is a consistency line to look for, creating the list
    // first if the link has none yet.
    Kel_Textlist_Append(ab->cons_errors ? ab->cons_errors : (ab->cons_errors = Kel_Textlist_Create()),
                        "no transceiver");
    std::vector<std::string> full = run("Link ->", "Full", ab);
    for (const char *want : {"Link:id: ", "Link:seleccted: 0", "Link:link_drawn: ",
                             "Link:Duplex:a_site_id: ", "Link:Duplex:b_site_id: ",
                             "Link:Consistency (0): no transceiver", "Link:Object:"})
        EXPECT_FALSE(starting(full, want).empty()) << want;
    EXPECT_TRUE(starting(full, "Link:selected").empty()); /* the label keeps its spelling */
    EXPECT_TRUE(starting(full, "Link:Coordinate").empty());
    /* The general section ends with the consistency texts, before the object. */
    EXPECT_LT(first_index(full, "Link:Consistency (0)"), first_index(full, "Link:Object:"));

    // Comparing the whole list also proves that nothing but the path is printed: two points with
    // three lines each. The z values are 0 because the path was given in two dimensions.
    std::vector<std::string> coords = run("Link ->", "Coordinates", ab);
    EXPECT_EQ(coords, (std::vector<std::string>{
                          "Link:Coordinate (0):x: -100", "Link:Coordinate (0):y: 40",
                          "Link:Coordinate (0):z: 0", "Link:Coordinate (1):x: -60",
                          "Link:Coordinate (1):y: 40", "Link:Coordinate (1):z: 0"}));
    // A starred option opens its own section alone, so the general lines must be gone.
    EXPECT_TRUE(starting(run("Link ->", "Object *", ab), "Link:id").empty());
}

// Covers each branch of the switch over link types, including the name under which the ends
// appear.
TEST_F(Verify, EachLinkKindDumpsItsEndsUnderItsOwnName) {
    // Made ahead of the table because the tap case has to refer to it, both to be attached and for
    // the expected bus id.
    NtT_Link *bus = plink(NtC_Link_Bus, "bus", nullptr, nullptr, {{-100, 0}, {-60, 0}});
    const struct {
        NtT_Link *link;
        std::vector<std::string> ends;
    } cases[] = {
        {plink(NtC_Link_Simplex, "s", a, b, {{-100, 40}, {-60, 40}}),
         {"Link:Simplex:src_site_id: " + std::to_string(a->id),
          "Link:Simplex:dest_site_id: " + std::to_string(b->id)}},
        {ab, {"Link:Duplex:a_site_id: " + std::to_string(a->id),
              "Link:Duplex:b_site_id: " + std::to_string(b->id)}},
        {bus, {"Link:Bus:blank: 0"}},
        {plink(NtC_Link_Tap, "t", a, nullptr, {{-100, 40}, {-100, 0}}, 0, bus),
         {"Link:Tap:bus_id: " + std::to_string(bus->id),
          "Link:Tap:site_id: " + std::to_string(a->id), "Link:Tap:link_seg: "}},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.link, nullptr);
        std::vector<std::string> lines = run("Link ->", "General *", c.link);
        // The general section has eight integers before the ends, so a duplex link gives 8 + 2 =
        // 10 lines and a tap 8 + 3 = 11. The exact size also shows that there are no consistency
        // lines and no object under this option.
        ASSERT_EQ(lines.size(), 8 + c.ends.size());
        // The ends start at index 8. Only the beginning is compared, so "link_seg: " passes with
        // any segment, while an id given in full must match.
        for (size_t i = 0; i < c.ends.size(); i++) EXPECT_EQ(lines[8 + i].rfind(c.ends[i], 0), 0u);
    }
}

// Covers every site type, and for mobile nodes both the case with data and the case without.
TEST_F(Verify, EachSiteKindDumpsItsKindDataUnderItsOwnName) {
    const struct {
        int type;
        bool mobile_data;
        std::vector<std::string> kind_lines; /* beginnings, in order, after the six integers */
    } cases[] = {
        {NtC_Site_Fixed_Node, false, {}},
        {NtC_Site_Sat_Node, false, {}},
        {NtC_Site_Mobile_Node, true, {}}, /* mobile data holds nothing worth a line */
        {NtC_Site_Mobile_Node, false, {"Site:mobile site data ptr: 0"}},
        {NtC_Site_Fixed_Subnet, false,
         {"Site:Subnet:bkg_desc:map view (0):minx_x: ", "Site:Subnet:bkg_desc:map view (0):minx_y"}},
        {NtC_Site_Mobile_Subnet, false,
         {"Site:Mobile Subnet:bkg_desc:map view (0):minx_x: "}},
        {NtC_Site_Sat_Subnet, false, {"Site:Satellite Subnet:bkg_desc:map view (0):minx_x: "}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Each site gets a name and a place of its own, 20 units further right each time: s0 at
        // 50, s3 at 110.
        NtT_Site *s = site(c.type, ("s" + std::to_string(n)).c_str(), 0, 50 + 20 * n, -40);
        n++;
        ASSERT_NE(s, nullptr);
        // The dump does not look inside mobile data, so any block that is not null will do.
        if (c.mobile_data) s->mobile_data = Kel_Alloc_Memory(sizeof(void *));
        std::vector<std::string> lines = run("Site ->", "Generic *", s);
        // Stops the case before the fixed positions below are read from a list that is too short.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Site:id: " + std::to_string(s->id));
        EXPECT_EQ(lines[2], "Site:type: " + std::to_string(c.type));
        EXPECT_EQ(lines[5].rfind("Site:unit: ", 0), 0u);
        // A kind without data must end after the six integers, so here the size is exact. For the
        // subnets only the first lines are checked, since many more follow.
        if (c.kind_lines.empty()) {
            EXPECT_EQ(lines.size(), 6u);
        }
        for (size_t i = 0; i < c.kind_lines.size(); i++) {
            ASSERT_GT(lines.size(), 6 + i);
            EXPECT_EQ(lines[6 + i].rfind(c.kind_lines[i], 0), 0u) << lines[6 + i];
        }
    }
}

// Shows that the two records of a mobile subnet share one name and that each zero line depends on
// its own pointer.
TEST_F(Verify, AMobileSubnetShowsSubnetAndMobileDataUnderOneName) {
    NtT_Site *mob = site(NtC_Site_Mobile_Subnet, "mob", 0, 50, -40);
    ASSERT_NE(mob, nullptr);
    std::vector<std::string> lines = run("Site ->", "Generic *", mob);
    for (const char *want :
         {"Site:Mobile Subnet:bkg_desc:map view (0):resolution: ", "Site:Mobile Subnet:bkg_draw: ",
          "Site:Mobile Subnet:unit: ", "Site:Mobile Subnet:min_x: ", "Site:Mobile Subnet:max_y: "})
        EXPECT_FALSE(starting(lines, want).empty()) << want;
    /* No mobile data: its zero pointer under the site's own prefix, after the subnet data. */
    EXPECT_EQ(lines.back(), "Site:mobile site data ptr: 0");
    // With mobile data present the zero line goes away and nothing takes its place, so the dump is
    // exactly one line shorter.
    mob->mobile_data = Kel_Alloc_Memory(sizeof(void *));
    std::vector<std::string> with = run("Site ->", "Generic *", mob);
    EXPECT_EQ(with.size() + 1, lines.size());
    // Kept aside so that the site can be given its data back at the end of the test.
    NtT_Subnet_Data *snd = mob->subnet_data;
    mob->subnet_data = nullptr; /* a subnet without its data */
    // Seven lines in all: six integers and the zero line of the subnet data. The mobile zero line
    // is absent because mobile_data is still set from the step above. The literal 4 also pins the
    // value of NtC_Site_Mobile_Subnet.
    EXPECT_EQ(run("Site ->", "Generic *", mob),
              (std::vector<std::string>{"Site:id: " + std::to_string(mob->id), "Site:parent_id: 0",
                                        "Site:type: 4", "Site:selected: 0", "Site:mark: 0",
                                        "Site:unit: " + std::to_string(mob->unit),
                                        "Site:subnet site data ptr: 0"}));
    mob->subnet_data = snd;
}

// Checks the icon and object sections separately and together, and that a missing icon leaves no
// line at all.
TEST_F(Verify, SiteIconsAndObjectAppearOnlyUnderTheirOptionsOrFull) {
    std::vector<std::string> icon = run("Site ->", "Icon *", a);
    ASSERT_EQ(icon.size(), 1u); /* the default icon; no small icon */
    EXPECT_EQ(icon[0], std::string("Site:Icon name: ") + static_cast<HuxT_Icon *>(a->icon_name)->name);
    std::vector<std::string> full = run("Site ->", "Full", a);
    EXPECT_FALSE(starting(full, "Site:Icon name: ").empty());
    EXPECT_FALSE(starting(full, "Site:Object:").empty());
    EXPECT_TRUE(starting(run("Site ->", "Object *", a), "Site:Icon").empty());
    // Saved and put back, so the site is whole again when the fixture is taken down.
    void *saved = a->icon_name;
    a->icon_name = nullptr;
    EXPECT_TRUE(run("Site ->", "Icon *", a).empty());
    a->icon_name = saved;
}

// Goes through the model's sections one by one and then through "Full", which must contain all of
// them.
TEST_F(Verify, ModelSectionsAndTheSelectedNumberedByTheirPlaceInTheWholeList) {
    // A third node makes a gap in the selection: a and c are selected, b between them is not.
    NtT_Site *c = site(NtC_Site_Fixed_Node, "c", 0, -20, 40);
    nt_site_select_set(a, 1);
    nt_site_select_set(c, 1);
    nt_link_select_set(ab, 1);
    Kel_Textlist_Append(m()->node_refs, "router");
    // The expected numbers are positions in the whole list. If a stands at 1, b at 2 and c at 3,
    // the dump must show "Node (1)" and "Node (3)"; numbering just the selected ones would give
    // consecutive numbers and fail.
    int ia = Kel_Ll_Position_Of(m()->site_list, a), ic = Kel_Ll_Position_Of(m()->site_list, c);
    std::vector<std::string> sel = run("Model", "Selected *");
    std::string pa = "Network Model:Node (" + std::to_string(ia) + "):";
    std::string pc = "Network Model:Node (" + std::to_string(ic) + "):";
    EXPECT_FALSE(starting(sel, pa + "id: ").empty());
    EXPECT_FALSE(starting(sel, pc + "id: ").empty());
    EXPECT_TRUE(starting(sel, "Network Model:Node (" + std::to_string(ia + 1) + ")").empty()); /* b */
    EXPECT_FALSE(starting(sel, "Network Model:Link (0):seleccted: 1").empty());
    // Among the selected members the last site still comes before the first link.
    EXPECT_LT(first_index(sel, pc), first_index(sel, "Network Model:Link (0)"));
    EXPECT_TRUE(starting(sel, "Network Model:name").empty());

    std::vector<std::string> full = run("Model", "Full");
    for (const char *want :
         {"Network Model:name: ", "Network Model:current_subnet: 0", "Network Model:External File:",
          "Network Model:ext_fs_state: ", "Network Model:Process Reference:",
          "Network Model:Site (0):id: 0", "Network Model:Link (0):id: ", "Network Model:Node (",
          "Network Model:Node  Reference:", "Network Model:Map  Reference:",
          "Network Model:Orbit  Reference:", "Network Model:Traj Reference:"})
        EXPECT_FALSE(starting(full, want).empty()) << want;
    /* The generic part has no option of its own: only "Full" shows it. */
    for (const char *option : {"Sites *", "Links *", "Lists *"})
        EXPECT_TRUE(starting(run("Model", option), "Network Model:name").empty()) << option;
    // A text list prints its label on a line of its own and then its entries, indented by two
    // blanks.
    std::vector<std::string> lists = run("Model", "Lists *");
    EXPECT_EQ(lists[0], "Network Model:Node  Reference:");
    EXPECT_EQ(lists[1], "  router");
    EXPECT_TRUE(starting(run("Model", "Links *"), "Network Model:Site").empty());
}

// Copies a selection of two sites and their link to the clipboard, then checks the order under
// "Both" and that the other two options each show one kind only.
TEST_F(Verify, ClipboardListsSitesBeforeLinks) {
    nt_site_select_set(a, 1);
    nt_site_select_set(b, 1);
    nt_link_select_set(ab, 1);
    nt_cover_copy();
    std::vector<std::string> both = run("Clipboard", "Both");
    // These two assertions make sure that both kinds are present; without them the comparison of
    // positions below could pass or fail for want of lines.
    ASSERT_FALSE(starting(both, "Clipboard:Site (").empty());
    ASSERT_FALSE(starting(both, "Clipboard:Link (0):seleccted").empty());
    size_t last_site = 0;
    // Finds the last line of any site, since comparing the first ones would miss a site printed
    // after the links.
    for (size_t i = 0; i < both.size(); i++)
        if (both[i].rfind("Clipboard:Site", 0) == 0) last_site = i;
    EXPECT_LT(last_site, first_index(both, "Clipboard:Link"));
    EXPECT_TRUE(starting(run("Clipboard", "Sites"), "Clipboard:Link").empty());
    EXPECT_FALSE(starting(run("Clipboard", "Sites"), "Clipboard:Site").empty());
    std::vector<std::string> links = run("Clipboard", "Links");
    EXPECT_TRUE(starting(links, "Clipboard:Site").empty());
    EXPECT_FALSE(starting(links, "Clipboard:Link (0)").empty());
}

// The first line names the picked object and its dump follows. The link is clicked at x = -80,
// halfway between the nodes, away from both of them.
TEST_F(Verify, APickDumpsTheObjectUnderThePointAndEmptyCanvasNothing) {
    std::vector<std::string> lines = click("Site ->", -100, 40);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Object: a");
    EXPECT_EQ(lines[1], "Site:id: " + std::to_string(a->id));
    lines = click("Link ->", -80, 40);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Object: ab");
    // A click asks for "Full", which leaves the path out here as well.
    EXPECT_TRUE(starting(lines, "Link:Coordinate").empty());
    // Nothing was placed near (100, -60), so neither finder has an object to return.
    EXPECT_TRUE(click("Site ->", 100, -60).empty());
    EXPECT_TRUE(click("Link ->", 100, -60).empty());
    EXPECT_TRUE(click("Model", -100, 40).empty()); /* not a pickable element */
}

// A site without an attribute object has no name to read. The search must report it and still go
// on to the sites behind it.
TEST_F(Verify, AnUnreadableNameIsReportedAndThePickGoesOn) {
    ObjT_Object *obj = a->attr_obj;
    a->attr_obj = nullptr;
    NtT_Site *found = translate("b", "Site ->");
    EXPECT_EQ(found, b); /* a is skipped, b found after it */
    EXPECT_EQ(last_message(), "Can not find the name of the site");
    a->attr_obj = obj;
}

// Two sites may share a name when they lie in different subnets, but the translator is given no
// subnet, so the order in the list decides.
TEST_F(Verify, TheTranslatorAnswersTheFirstOfTwoSitesOfOneNameInDifferentSubnets) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *inner = site(NtC_Site_Fixed_Node, "a", sub->id, 50, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(translate("a", "Site ->"), a);
    /* The first in list order, even when the other one was picked. */
    Kel_Ll_Delete_Element(m()->site_list, a);
    // Taking a out and appending it puts it behind the inner site of the same name, so the answer
    // must change although both objects are as they were.
    Kel_Ll_Append_Tail(m()->site_list, a);
    EXPECT_EQ(translate("a", "Site ->"), inner);
    EXPECT_EQ(static_cast<void *>(translate("ab", "Link ->")), static_cast<void *>(ab));
    // A name nobody has overwrites the slot with null, which differs from the untouched slot in
    // the last check.
    EXPECT_EQ(translate("gone", "Site ->"), nullptr);
    /* Another label gives no answer: the slot stays as it was. */
    EXPECT_EQ(static_cast<void *>(translate("a", "Model")), static_cast<void *>(&untouched));
}

// Dumps a second model while the current one holds a, b and ab. Any line for a third site or for a
// link would mean that the dump had read the global model.
TEST_F(Verify, TheExportedModelDumpShowsTheModelItIsGiven) {
    NtT_Model other{};
    ASSERT_EQ(nt_model_init(&other), 1);
    // The top subnet is added first and takes index 0, so the node "far" is expected at index 1.
    ASSERT_EQ(nt_model_top_subnet_add(&other), 1);
    snprintf(other.name, sizeof other.name, "%s", "elsewhere");
    ASSERT_NE(add_site(&other, NtC_Site_Fixed_Node, "far", 0, 1, 1, 10, 10), nullptr);
    std::vector<std::string> lines = verify_lines([&](KelT_Textlist *out) {
        Nt_Verify_Model_Dump("Other", &other, out);
        return 1;
    });
    EXPECT_FALSE(starting(lines, "Other:name: elsewhere").empty());
    EXPECT_FALSE(starting(lines, "Other:Site (1):").empty());
    EXPECT_TRUE(starting(lines, "Other:Site (2)").empty()); /* not the current model's a and b */
    EXPECT_TRUE(starting(lines, "Other:Link").empty());
    // The short form must begin with the dirty time and dump its members in full, which the object
    // line of the second site shows.
    lines = verify_lines([&](KelT_Textlist *out) {
        Nt_Verify_Object_Base_Dump("Base", &other, out);
        return 1;
    });
    EXPECT_EQ(lines.at(0).rfind("Base:dirty time: ", 0), 0u);
    EXPECT_FALSE(starting(lines, "Base:Site (1):Object:").empty());
    // The structure itself is a local variable; this call releases what the model gathered in it.
    nt_model_free(&other);
}

// Fills in the environment by hand and checks which of its parts are shown, then their order.
TEST_F(Verify, TheEnvironmentDumpShowsTheDialogsThatExistAndTheLogicStateWhenThereIsOne) {
    HuxT_Bbox box{0, 0, 100, 100};
    HuxT_Dbox *top = Hux_Dbox_Create("Rapid Configuration", &box, 0, nullptr);
    HuxT_Dbox *page = Hux_Dbox_Create("Startup Wizard", &box, 0, nullptr);
    env->rapid.top_dbox = top;
    env->rapid.seed = 7;
    // Page 2 has both the dialog and the flag and must appear under number 2. Page 3 gets the same
    // dialog without the flag and must not.
    env->swiz.dbox[2] = page;
    env->swiz.dbox_inited[2] = 1;
    env->swiz.dbox[3] = page; /* a dialog whose page is not built is not shown */
    std::vector<std::string> full = run("Env. State", "Full");
    for (const char *want :
         {"Network Model:name: ", "Network Model:Site (0):", "Rapid data:seed: 7",
          "Rapid data:top dbox:title: Rapid Configuration", "Swiz data:inited: ",
          "Swiz data: Startup Wizard Dbox 2:title: Startup Wizard"})
        EXPECT_FALSE(starting(full, want).empty()) << want;
    EXPECT_TRUE(starting(full, "Rapid data:ring dbox").empty());
    EXPECT_TRUE(starting(full, "Swiz data: Startup Wizard Dbox 3").empty());
    EXPECT_TRUE(starting(full, "Logic").empty());
    // The integers stand at fixed places: inited at 0, up at 1, current_dialog at 2. The dialogs
    // come after them.
    EXPECT_EQ(run("Env. State", "Swiz *")[0], "Swiz data:inited: 0");
    EXPECT_EQ(run("Env. State", "Swiz *")[2], "Swiz data:current_dialog: 0");

    // A local record is enough, as the environment holds just a pointer to it. That pointer must
    // be cleared before the test returns, or it would outlive the record.
    NtT_Logic_State logic{};
    logic.up = 1;
    env->logic = &logic;
    EXPECT_EQ(run("Env. State", "Logic *"),
              (std::vector<std::string>{"Logic:up: 1", "Logic:dirty: 0"}));
    /* The sections come in the order model, rapid, wizard, logic. */
    full = run("Env. State", "Full");
    EXPECT_LT(first_index(full, "Network Model:"), first_index(full, "Rapid data:"));
    EXPECT_LT(first_index(full, "Rapid data:"), first_index(full, "Swiz data:"));
    EXPECT_LT(first_index(full, "Swiz data:"), first_index(full, "Logic:"));
    env->logic = nullptr;
    // The environment lets go of the dialogs before they are destroyed, so that taking down the
    // fixture does not meet pointers to dead dialogs. Both page slots held the same dialog, which
    // is why page is destroyed only once.
    env->rapid.top_dbox = nullptr;
    env->swiz.dbox[2] = env->swiz.dbox[3] = nullptr;
    env->swiz.dbox_inited[2] = 0;
    Hux_Dbox_Destroy(top);
    Hux_Dbox_Destroy(page);
}
