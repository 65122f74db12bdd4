/*
** Rapid configuration driven as a user would: the package and its top and
** seed dialogs, the layout of the topology dialogs, the field readers, the
** model selection and model popups, and the topologies each dialog's OK
** builds, read back from the network model.
*/
#include <math.h>
#include <stdint.h>

#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "nme_testkit_netenv.h"
#include "rapid/nt_rapid.h"

namespace {

namespace drv = hux::driver;
using Words = std::vector<std::string>;

struct Rapid : tk::Net_Test {
    Rapid() : tk::Net_Test({tk::Table::Transceivers, true, true, true}) {}
    NtT_Rapid_Data *r() { return &env->rapid; }

    /* A node model with a fixed icon (and the other icons given) and the
    ** modules. */
    static void node_model(const char *name, const std::vector<tk::Module> &mods = {},
                           const Words &icons = {"fix_icon"}) {
        tk::Node_Model nd;
        nd.modules = mods;
        const char *keys[3] = {"fixed_icon", "mobile_icon", "sat_icon"};
        std::string icon[3];
        for (size_t i = 0; i < 3; i++) {
            icon[i] = i < icons.size() ? icons[i] : "";
            nd.data.push_back({keys[i], icon[i].c_str()});
        }
        ASSERT_TRUE(tk::node_model_write(name, nd));
    }
    /* A node model of two transmitters and two receivers, the first of each
    ** named as given, the others "tx1" and "rx1". */
    static void node_model_of_two(const char *name, const char *tx0, const char *rx0) {
        node_model(name, {{NdC_Module_Pttx, tx0, 1e6, "ip"},
                          {NdC_Module_Pttx, "tx1", 1e6, "ip"},
                          {NdC_Module_Ptrx, rx0, 1e6, "ip"},
                          {NdC_Module_Ptrx, "rx1", 1e6, "ip"}});
    }
    /* A link model with the icons of its kinds (simplex, duplex, bus, tap;
    ** "" for a kind it does not support). */
    static void link_model(const char *name, const Words &icons) {
        static const char *keys[] = {"simplex_icon", "duplex_icon", "bus_icon", "tap_icon"};
        std::string data = "\"doc_file\":\"\",\"tooltip\":\"\"";
        for (size_t i = 0; i < icons.size(); i++)
            data += std::string(",\"") + keys[i] + "\":\"" + icons[i] + "\"";
        std::string text =
            "{\"format\":\"nme-link-model\",\"version\":2,\"keywords\":[],\"data\":{" + data + "}}";
        ASSERT_EQ(Kel_Tfile_Write(50, name, text.data(), text.size(), nullptr), 1);
    }
    /* The usual models: a node "fx", a duplex link "dup", a simplex and
    ** duplex link "both", a bus "bs" and a tap "tp". */
    void models() {
        node_model("fx");
        link_model("dup", {"", "dup_icon"});
        link_model("both", {"s_icon", "d_icon"});
        link_model("bs", {"", "", "bus_icon"});
        link_model("tp", {"", "", "", "tap_icon"});
    }

    /* Opens the package and the topology dialog of that choice. */
    HuxT_Dbox *open(const char *choice) {
        nt_rapid_top();
        if (!drv::choose_popup(r()->top_dbox, "p_type", std::string(choice))) return nullptr;
        if (!drv::press_button(r()->top_dbox, "ok")) return nullptr;
        const std::pair<std::string, HuxT_Dbox *> shown[] = {
            {"Ring", r()->ring_dbox},       {"Star", r()->star_dbox},
            {"Bus  ", r()->bus_dbox},       {"Tree", r()->tree_dbox},
            {"Mesh, Full", r()->full_dbox}, {"Mesh, Randomized", r()->rand_dbox},
            {"Unconnected Net", r()->unco_dbox}};
        for (const auto &s : shown)
            if (s.first == choice) return Hux_Dbox_Is_Shown(s.second) ? s.second : nullptr;
        return nullptr;
    }
    /* A topology run as a user sets it up: the choice in the top dialog,
    ** the popups chosen and the fields set before OK. */
    using Choices = std::vector<std::pair<const char *, std::string>>;
    struct Setup {
        const char *choice;
        Choices popups;
        Choices fields;
    };
    /* Opens the set-up's dialog and makes its choices: the dialog, or null
    ** when it does not open or offers a choice not. */
    HuxT_Dbox *prepare(const Setup &s) {
        HuxT_Dbox *d = open(s.choice);
        for (const auto &p : s.popups)
            if (d && !pick(d, p.first, p.second)) d = nullptr;
        for (const auto &f : s.fields)
            if (d && !set(d, f.first, f.second)) d = nullptr;
        return d;
    }
    /* prepare, then OK: the dialog, or null. */
    HuxT_Dbox *run(const Setup &s) {
        HuxT_Dbox *d = prepare(s);
        drv::forget_seen();
        return d && drv::press_button(d, "ok") ? d : nullptr;
    }
    static bool set(HuxT_Dbox *d, const char *field, const std::string &text) {
        return drv::set_field(d, field, text);
    }
    static bool pick(HuxT_Dbox *d, const char *popup, const std::string &item) {
        return drv::choose_popup(d, popup, item);
    }
    static Words items(HuxT_Dbox *d, const char *popup) {
        Words w;
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, popup);
        for (int i = 0; c && i < Hux_Ctl_Popup_Count(c); i++) w.push_back(Hux_Ctl_Popup_Item(c, i));
        return w;
    }
    static std::string current(HuxT_Dbox *d, const char *popup) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, popup);
        return c ? Hux_Ctl_Popup_Current_Text(c) : "<none>";
    }
    static std::string name(ObjT_Object *o) { return tk::name_of(o); }
    Words site_names() {
        Words w;
        for (int i = 1; i < m()->site_list->count; i++)
            w.push_back(name(static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, i))->attr_obj));
        return w;
    }
    std::vector<NtT_Link *> links() {
        std::vector<NtT_Link *> v;
        for (int i = 0; i < m()->link_list->count; i++)
            v.push_back(static_cast<NtT_Link *>(Kel_Ll_Position_N(m()->link_list, i)));
        return v;
    }
    /* The two ends of a point-to-point link, by name. */
    static std::pair<std::string, std::string> ends(NtT_Link *l) {
        auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
        return {name(e->a_site->attr_obj), name(e->b_site->attr_obj)};
    }
    static std::string text(ObjT_Object *o, const char *attr) { return tk::attr_text(o, attr); }
    int selected() {
        int n = 0;
        for (int i = 1; i < m()->site_list->count; i++)
            n += static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, i))->selected;
        for (NtT_Link *l : links()) n += l->selected;
        return n;
    }
};

/* ------------------------------------------------------------------------
** The package
*/
TEST_F(Rapid, FirstOpeningCreatesHiddenDialogsShowsTopAndSeedsWithOne) {
    size_t before = drv::dialogs().size();
    nt_rapid_top();
    EXPECT_EQ(drv::dialogs().size() - before, 8u); /* no seed dialog */
    ASSERT_EQ(r()->inited, 1);
    EXPECT_EQ(r()->up, 1);
    EXPECT_EQ(r()->seed, 1);
    EXPECT_EQ(r()->random_dbox, nullptr);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(r()->top_dbox));
    EXPECT_STREQ(Hux_Dbox_Title_Get(r()->top_dbox), "Rapid Configuration");
    EXPECT_EQ(current(r()->top_dbox, "p_type"), "Bus  ");
    for (HuxT_Dbox *d : {r()->ring_dbox, r()->star_dbox, r()->bus_dbox, r()->tree_dbox,
                         r()->full_dbox, r()->rand_dbox, r()->unco_dbox})
        EXPECT_FALSE(Hux_Dbox_Is_Shown(d));
    double first = Kel_Random_Number();
    Kel_Set_Random_Seed(1);
    EXPECT_EQ(first, Kel_Random_Number()); /* seeded with 1 */

    nt_rapid_top();
    EXPECT_EQ(tk::last_message(), "Rapid Configuration package is already up. | Operation canceled.");
    EXPECT_EQ(drv::dialogs().size() - before, 8u);
}

TEST_F(Rapid, SeedDialogRefusesTextKeepsSeedAndStartsAgainAfterDestroy) {
    nt_rapid_top();
    ASSERT_TRUE(drv::press_button(r()->top_dbox, "random"));
    HuxT_Dbox *seed = r()->random_dbox;
    ASSERT_NE(seed, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(seed), "Rapid Configuration:  Seed Selection");
    ASSERT_TRUE(set(seed, "f_seed", "abc"));
    ASSERT_TRUE(drv::press_button(seed, "ok"));
    EXPECT_EQ(tk::last_message(), "Invalid seed. Integer expected. | Operation canceled.");
    EXPECT_EQ(r()->random_dbox, seed);
    EXPECT_EQ(r()->seed, 1);

    /* Generate draws; Cancel seeds again with the stored seed. */
    ASSERT_TRUE(drv::press_button(seed, "random"));
    ASSERT_TRUE(drv::press_button(seed, "cancel"));
    EXPECT_EQ(r()->random_dbox, nullptr);
    double after_cancel = Kel_Random_Number();
    Kel_Set_Random_Seed(1);
    EXPECT_EQ(after_cancel, Kel_Random_Number());

    ASSERT_TRUE(drv::press_button(r()->top_dbox, "random"));
    ASSERT_TRUE(set(r()->random_dbox, "f_seed", "77"));
    ASSERT_TRUE(drv::press_button(r()->random_dbox, "ok"));
    EXPECT_EQ(r()->seed, 77);
    EXPECT_EQ(r()->random_dbox, nullptr);

    /* Reading another model destroys the dialogs; the package then starts
    ** again from seed 1, also while the seed dialog was open. */
    ASSERT_TRUE(drv::press_button(r()->top_dbox, "random"));
    nt_rapid_dboxes_destroy();
    EXPECT_EQ(r()->inited, 0);
    EXPECT_EQ(r()->random_dbox, nullptr);
    r()->up = 0;
    nt_rapid_top();
    EXPECT_EQ(r()->seed, 1);
}

TEST_F(Rapid, RingDialogLayoutFollowsTheCharacterWidth) {
    nt_rapid_top();
    HuxT_Area a{};
    int descent = 0;
    Hux_Char_Area(1, &a, &descent);
    const int e = 289 + 16 * a.width;
    auto box = [&](const char *n) {
        HuxT_Bbox b;
        Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(r()->ring_dbox, n), &b);
        return std::vector<int>{b.x1, b.y1, b.x2, b.y2};
    };
    EXPECT_EQ(box("link_type")[2], e);
    EXPECT_EQ(nti_rapid_grooves[2][0], 101);
    EXPECT_EQ(nti_rapid_grooves[2][1], 197);
    EXPECT_EQ(box("ok"), (std::vector<int>{e - 80, 207, e, 231}));
    EXPECT_EQ(box("cancel"), (std::vector<int>{e - 170, 207, e - 90, 231}));
    EXPECT_EQ(box("select_models"), (std::vector<int>{e - 340, 207, e - 180, 231}));
    HuxT_Bbox ring_num, unco_num;
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(r()->ring_dbox, "l_number"), &ring_num);
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(r()->unco_dbox, "l_number"), &unco_num);
    EXPECT_EQ(unco_num.x1 - ring_num.x1, 35);
    /* The layout is the same after a second initialisation. */
    nt_rapid_dboxes_destroy();
    r()->up = 0;
    nt_rapid_top();
    EXPECT_EQ(box("ok"), (std::vector<int>{e - 80, 207, e, 231}));
}

TEST_F(Rapid, FieldReadersRefuseNonNumbersAndOverlongTexts) {
    nt_rapid_top();
    HuxT_Dbox *d = r()->ring_dbox;
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {{"12", true}, {"abc", false}, {"", false}, {std::string(1023, '1'), false},
                          {std::string(5000, '7'), false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(set(d, "f_number", c.text));
        int v = -5;
        drv::forget_seen();
        EXPECT_EQ(nt_rapid_int_get(d, "f_number", &v, "number value"), c.ok ? 1 : -1)
            << c.text.size();
        EXPECT_EQ(v, c.ok ? 12 : -5);
        if (!c.ok) {
            EXPECT_EQ(tk::last_message(), "Invalid number value. Integer expected. | Operation canceled.");
        }
    }
    ASSERT_TRUE(set(d, "f_radius", std::string(2000, '9')));
    double x = 3;
    EXPECT_EQ(nt_rapid_double_get(d, "f_radius", &x, nullptr), -1);
    EXPECT_EQ(x, 3);
}

/* ------------------------------------------------------------------------
** Model selection
*/
TEST_F(Rapid, ModelSelectionOpensInListModeForAListAndKeepsNoneOut) {
    models();
    Kel_Textlist_Lines_Dealloc(m()->keywords);
    Kel_Textlist_Append(m()->keywords, "custom_model_list");
    Kel_Textlist_Append(m()->keywords, "mine");
    HuxT_Dbox *ring = open("Ring");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(drv::press_button(ring, "select_models"));
    HuxT_Dbox *sel = drv::dialog("Model Selection Options");
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(sel, "keywords_checkbox"))), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(sel, "cml_checkbox"))), 1);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(sel, "keywords_mod")));
    EXPECT_EQ(items(sel, "cml_popup"), Words{"NONE"});
    /* OK with only "NONE" offered leaves the selection as it was. */
    ASSERT_TRUE(drv::press_button(sel, "ok"));
    EXPECT_EQ(tk::lines(m()->keywords), (Words{"custom_model_list", "mine"}));
    EXPECT_EQ(drv::dialog("Model Selection Options"), nullptr);
}

TEST_F(Rapid, PopupsOfferTheModelsOfTheirLinkTypes) {
    models();
    HuxT_Dbox *star = open("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(items(star, "link model"), (Words{"NONE", "both", "dup"}));
    EXPECT_EQ(items(star, "cen node model"), (Words{"NONE", "fx"}));
    nt_rapid_star_cancel(nullptr);
    HuxT_Dbox *ring = open("Ring");
    EXPECT_EQ(items(ring, "link model"), (Words{"NONE", "both", "dup"}));
    ASSERT_TRUE(pick(ring, "link model", "both"));
    EXPECT_EQ(items(ring, "link_type"), (Words{"Simplex", "Duplex"}));
    ASSERT_TRUE(pick(ring, "link model", "dup"));
    EXPECT_EQ(items(ring, "link_type"), (Words{"Duplex"}));
    nt_rapid_ring_cancel(nullptr);
    HuxT_Dbox *bus = open("Bus  ");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(items(bus, "link model"), (Words{"NONE", "bs"}));
    EXPECT_EQ(items(bus, "tap model"), (Words{"NONE", "tp"}));
    /* The first display selects the horizontal orientation. */
    EXPECT_EQ(nt_rapid_ckbox_get(bus, "c_horiz"), 1);
    EXPECT_EQ(nt_rapid_ckbox_get(bus, "c_vert"), 0);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(bus, "c_left")));
}

TEST_F(Rapid, KeywordDialogGoesWithTheSelectionDialog) {
    models();
    HuxT_Dbox *ring = open("Ring");
    ASSERT_TRUE(drv::press_button(ring, "select_models"));
    HuxT_Dbox *sel = drv::dialog("Model Selection Options");
    ASSERT_TRUE(drv::press_button(sel, "keywords_mod"));
    ASSERT_NE(drv::dialog("Modify Keywords"), nullptr);
    int live = Kel_Catmem_Live_Count(NtI_Browser_Desc);
    ASSERT_TRUE(drv::press_button(sel, "cancel"));
    EXPECT_EQ(drv::dialog("Modify Keywords"), nullptr);
    EXPECT_EQ(Kel_Catmem_Live_Count(NtI_Browser_Desc), live - 1);
}

/* ------------------------------------------------------------------------
** Topologies
*/
const std::pair<const char *, std::string> kFx = {"node model", "fx"};
const std::pair<const char *, std::string> kDup = {"link model", "dup"};

/* A dialog whose OK refuses keeps the dialog up and the model as it was. */
TEST_F(Rapid, RefusedRunsKeepTheDialogAndChangeNothing) {
    models();
    const std::string too_many =
        "Too many objects for one network: reduce the number. | Operation canceled.";
    const struct {
        Setup setup;
        std::string message;
    } cases[] = {
        {{"Ring", {kFx, kDup}, {{"f_number", "1"}}},
         "At least two nodes must be specified. | Operation canceled."},
        {{"Mesh, Randomized",
          {kFx, {"link model", "both"}, {"link_type", "Duplex"}},
          {{"f_number", "5"}, {"f_min", "-1"}, {"f_max", "2"}}},
         "Number of connections cannot be less than 0. | Operation canceled."},
        {{"Mesh, Full", {kFx, kDup}, {{"f_number", "70000"}}}, too_many},
        {{"Tree", {kFx, {"leaf node model", "fx"}, kDup}, {{"f_levels", "40"}}}, too_many},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setup.choice);
        HuxT_Dbox *d = run(c.setup);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(tk::last_message(), c.message);
        EXPECT_EQ(m()->site_list->count, 1);
        EXPECT_EQ(m()->link_list->count, 0);
        EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
        EXPECT_EQ(r()->up, 1);
        ASSERT_TRUE(drv::press_button(d, "cancel"));
        EXPECT_EQ(r()->up, 0);
    }
}

TEST_F(Rapid, RingJoinsNeighboursAndNamesAfterExistingNodes) {
    models();
    for (int i = 0; i < 5; i++)
        tk::add_site(m(), 0, ("node_" + std::to_string(i)).c_str(), 0, 10 + i, 10);
    HuxT_Dbox *ring = run({"Ring", {kFx, kDup}, {{"f_number", "3"}}});
    ASSERT_NE(ring, nullptr);
    Words names = site_names();
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(Words(names.begin() + 5, names.end()), (Words{"node_5", "node_6", "node_7"}));
    auto ls = links();
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_EQ(name(ls[0]->attr_obj), "duplex_0");
    EXPECT_EQ(ends(ls[2]), (std::pair<std::string, std::string>{"node_7", "node_5"}));
    EXPECT_EQ(selected(), 6);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_FALSE(Hux_Dbox_Is_Shown(ring));
    EXPECT_EQ(r()->up, 0);
}

TEST_F(Rapid, SmallRingAndFullMeshLinkInOrder) {
    models();
    struct Case {
        const char *choice;
        int n;
        std::vector<std::pair<int, int>> order;
    };
    const Case cases[] = {{"Ring", 2, {{0, 1}, {1, 0}}},
                          {"Mesh, Full", 4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}},
                          {"Mesh, Full", 1, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " of " + std::to_string(c.n));
        int first_link = m()->link_list->count;
        int first_node = nt_object_new_name_index("node_%d", 0, 1);
        ASSERT_NE(run({c.choice, {kFx, kDup}, {{"f_number", std::to_string(c.n)}}}), nullptr);
        auto ls = links();
        ASSERT_EQ(ls.size() - first_link, c.order.size());
        for (size_t i = 0; i < c.order.size(); i++) {
            auto want = std::pair<std::string, std::string>{
                "node_" + std::to_string(first_node + c.order[i].first),
                "node_" + std::to_string(first_node + c.order[i].second)};
            EXPECT_EQ(ends(ls[first_link + i]), want) << i;
        }
    }
}

TEST_F(Rapid, RandomizedMeshAdjustsItsConnections) {
    models();
    /* Five nodes: a maximum of five or more is set to four with the
    ** message; four is kept as it is. */
    const std::string lowered = "Maximum number of connections is greater | than or equal to the "
                                "number of nodes. | Maximum set to Number - 1.";
    const struct {
        const char *max;
        bool lowered;
    } cases[] = {{"7", true}, {"5", true}, {"4", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("max ") + c.max);
        drv::forget_seen();
        int sites = m()->site_list->count, first_link = m()->link_list->count;
        ASSERT_NE(run({"Mesh, Randomized",
                       {kFx, {"link model", "both"}, {"link_type", "Duplex"}},
                       {{"f_number", "5"}, {"f_min", "1"}, {"f_max", c.max}}}),
                  nullptr);
        Words msgs = tk::messages();
        EXPECT_EQ(std::count(msgs.begin(), msgs.end(), lowered), c.lowered ? 1 : 0);
        EXPECT_EQ(m()->site_list->count, sites + 5);
        auto ls = links();
        EXPECT_GT(static_cast<int>(ls.size()), first_link);
        for (NtT_Link *l : ls) EXPECT_EQ(l->type, NtC_Link_Duplex);
    }
}

/* Each node draws its partners from its candidates in node order (simplex:
** every other node; duplex: the later nodes with connections left), the
** k-th of them for a draw k, taken out as it is linked: the links follow
** that list, as replayed here from the same seed. */
TEST_F(Rapid, RandomizedMeshDrawsItsPartnersFromTheCandidatesInNodeOrder) {
    models();
    const int n = 9, lo = 1, hi = 4;
    for (const char *type : {"Simplex", "Duplex"}) {
        SCOPED_TRACE(type);
        bool duplex = std::string(type) == "Duplex";
        int first_node = nt_object_new_name_index("node_%d", 0, 1);
        int first_link = m()->link_list->count;
        HuxT_Dbox *d = prepare({"Mesh, Randomized",
                                {kFx, {"link model", "both"}, {"link_type", type}},
                                {{"f_number", std::to_string(n)},
                                 {"f_min", std::to_string(lo)},
                                 {"f_max", std::to_string(hi)}}});
        ASSERT_NE(d, nullptr);
        Kel_Set_Random_Seed(7);
        ASSERT_TRUE(drv::press_button(d, "ok"));

        Kel_Set_Random_Seed(7);
        std::vector<int> left(n);
        for (int &q : left) q = lo + static_cast<int>(floor(Kel_Random_Number() * (hi - lo + 1)));
        std::vector<std::pair<int, int>> want;
        for (int h = 0; h < (duplex ? n - 1 : n); h++) {
            std::vector<int> cand;
            for (int j = duplex ? h + 1 : 0; j < n; j++)
                if (j != h && (!duplex || left[j] > 0)) cand.push_back(j);
            while (left[h] > 0 && !cand.empty()) {
                int k =
                    static_cast<int>(floor(Kel_Random_Number() * static_cast<double>(cand.size())));
                int p = cand[static_cast<size_t>(k)];
                cand.erase(cand.begin() + k);
                want.push_back({h, p});
                left[h]--;
                if (duplex) left[p]--;
            }
        }
        auto ls = links();
        std::vector<std::pair<int, int>> got;
        for (size_t i = static_cast<size_t>(first_link); i < ls.size(); i++) {
            auto e = ends(ls[i]);
            got.push_back({std::stoi(e.first.substr(5)) - first_node,
                           std::stoi(e.second.substr(5)) - first_node});
            EXPECT_EQ(ls[i]->type, duplex ? NtC_Link_Duplex : NtC_Link_Simplex);
        }
        EXPECT_EQ(got, want);
    }
}

/* The centre's one transmitter and receiver go to the first link; the
** peripherals each keep their own, also when they are of another model
** than the centre (each node's candidates are those of its model). */
TEST_F(Rapid, StarGivesTheCentresTransceiversToItsFirstLinkOnly) {
    models();
    node_model("trx", {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}});
    node_model("trx2", {{NdC_Module_Pttx, "t2", 1e6, "ip"}, {NdC_Module_Ptrx, "r2", 1e6, "ip"}});
    const struct {
        const char *per;
        const char *rx; /* the peripheral's receiver module */
    } cases[] = {{"trx", "rx"}, {"trx2", "r2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.per);
        int first_node = nt_object_new_name_index("node_%d", 0, 1);
        int first_link = m()->link_list->count;
        ASSERT_NE(run({"Star",
                       {{"cen node model", "trx"}, {"per node model", c.per}, kDup},
                       {{"f_number", "3"}}}),
                  nullptr);
        auto ls = links();
        ASSERT_EQ(ls.size() - first_link, 3u);
        auto node = [&](int i) { return "node_" + std::to_string(first_node + i); };
        /* The peripherals take the first three numbers, the centre the next. */
        EXPECT_EQ(ends(ls[first_link]).first, node(3));
        EXPECT_EQ(text(ls[first_link]->attr_obj, "transmitter a"), node(3) + ".tx");
        EXPECT_EQ(text(ls[first_link]->attr_obj, "receiver b"), node(0) + "." + c.rx);
        for (int i = 1; i < 3; i++) {
            NtT_Link *l = ls[first_link + i];
            EXPECT_EQ(text(l->attr_obj, "transmitter a"), node(3) + ".NONE") << i;
            EXPECT_EQ(text(l->attr_obj, "receiver b"), node(i) + ".NONE") << i;
        }
    }
}

/* A full mesh of nodes with two transmitters and two receivers each: a
** node serves its first two links, in link order, with a different pair of
** modules each, and a link with an end that has none left gets ".NONE" at
** both ends (links in the order (0,1), (0,2) ... (3,4)). */
TEST_F(Rapid, FullMeshGivesEachNodesModulesToItsFirstLinksOnce) {
    models();
    node_model_of_two("two", "tx0", "rx0");
    int first_node = nt_object_new_name_index("node_%d", 0, 1);
    ASSERT_NE(run({"Mesh, Full", {{"node model", "two"}, kDup}, {{"f_number", "5"}}}), nullptr);
    const std::vector<std::pair<int, int>> served = {{0, 1}, {0, 2}, {1, 2}, {3, 4}};
    auto ls = links();
    ASSERT_EQ(ls.size(), 10u);
    std::set<std::string> used;
    for (NtT_Link *l : ls) {
        auto e = ends(l);
        std::pair<int, int> pair = {std::stoi(e.first.substr(5)) - first_node,
                                    std::stoi(e.second.substr(5)) - first_node};
        bool serves = std::find(served.begin(), served.end(), pair) != served.end();
        SCOPED_TRACE(e.first + " - " + e.second);
        for (const char *attr : {"transmitter a", "receiver a", "transmitter b", "receiver b"}) {
            std::string v = text(l->attr_obj, attr);
            std::string end = attr[strlen(attr) - 1] == 'a' ? e.first : e.second;
            if (!serves) {
                EXPECT_EQ(v, end + ".NONE") << attr;
                continue;
            }
            ASSERT_EQ(v.substr(0, end.size() + 1), end + ".") << attr;
            std::string module = v.substr(end.size() + 1);
            EXPECT_EQ(module.substr(0, 2), attr[0] == 't' ? "tx" : "rx") << attr;
            EXPECT_TRUE(used.insert(v).second) << v << " twice";
        }
    }
    EXPECT_EQ(used.size(), 4 * served.size());
}

/* The links of a run hold their packet formats lists whichever of them goes
** first: the link the others were copied from, or a copy made of a link
** after the run. */
TEST_F(Rapid, LinksKeepTheirFormatsListWhenTheLinksTheyCameFromGo) {
    models();
    ASSERT_NE(run({"Mesh, Full", {kFx, kDup}, {{"f_number", "4"}}}), nullptr);
    auto formats = [](ObjT_Object *o) {
        Words w;
        ObjT_Attr *a = nullptr;
        if (obj_attr_obtain_by_name(o, "packet formats", &a) != 1 || !a) return w;
        const KelT_Textlist *t = nd_chanobj_pf_list_get(&a->value);
        for (int i = 0; t && i < Kel_Textlist_Count(t); i++)
            w.push_back(Kel_Textlist_Line_Get(t, i));
        return w;
    };
    auto ls = links();
    ASSERT_EQ(ls.size(), 6u);
    const Words want = formats(ls[0]->attr_obj);
    ASSERT_EQ(want, Words({"all formatted", "unformatted"}));
    ObjT_Object *later = nullptr;
    ASSERT_EQ(obj_object_copy(ls[1]->attr_obj, &later, ls[1]), 1);
    for (size_t i = 0; i < ls.size(); i++) {
        SCOPED_TRACE(i);
        for (size_t k = i; k < ls.size(); k++) EXPECT_EQ(formats(ls[k]->attr_obj), want) << k;
        ASSERT_EQ(nt_objbase_link_remove(m(), ls[i]), 1);
        nt_link_dealloc(ls[i]);
    }
    EXPECT_EQ(formats(later), want);
    obj_object_destroy(later);
}

/* The texts a run sets on the links it copies (the name, the transceivers)
** live in the copies' blocks while they fit there and on their own when
** they do not (a long module name): either way they read back, survive
** later sets of longer and shorter texts and copies of the links, and go
** with their links whichever goes first (the sanitized run sees a double
** free or a leak). */
TEST_F(Rapid, CopiedLinksKeepTheTextsTheRunSetThroughLaterSetsAndCopies) {
    models();
    node_model_of_two("wide", "tx0_of_a_rather_long_module_name",
                      "rx0_of_a_rather_long_module_name");
    ASSERT_NE(run({"Mesh, Full", {{"node model", "wide"}, kDup}, {{"f_number", "4"}}}), nullptr);
    auto ls = links();
    ASSERT_EQ(ls.size(), 6u);
    const char *const attrs[] = {"name", "transmitter a", "receiver a", "transmitter b",
                                 "receiver b"};
    auto values_of = [&](ObjT_Object *o) {
        Words w;
        for (const char *a : attrs) w.push_back(text(o, a));
        return w;
    };
    std::vector<Words> values;
    bool long_in_copy = false;
    for (size_t i = 0; i < ls.size(); i++) {
        values.push_back(values_of(ls[i]->attr_obj));
        EXPECT_EQ(values[i][0], "duplex_" + std::to_string(i));
        for (const std::string &v : values[i])
            long_in_copy = long_in_copy || (i > 0 && v.find("rather_long") != std::string::npos);
    }
    EXPECT_TRUE(long_in_copy);
    ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    for (size_t i = 1; i < ls.size(); i++) {
        for (const std::string &t : {std::string("b"), std::string(200, 'n'), std::string("c")}) {
            ASSERT_EQ(obj_attr_slot_set_str(ls[i]->attr_obj, &slot, "receiver b", 0, t.c_str()), 1);
            EXPECT_EQ(text(ls[i]->attr_obj, "receiver b"), t) << i;
        }
        values[i][4] = "c";
    }
    ObjT_Object *later = nullptr;
    ASSERT_EQ(obj_object_copy(ls[2]->attr_obj, &later, ls[2]), 1);
    for (size_t i : {3, 0, 2, 5, 1, 4}) {
        SCOPED_TRACE(i);
        for (size_t k = 0; k < ls.size(); k++)
            if (ls[k]) {
                EXPECT_EQ(values_of(ls[k]->attr_obj), values[k]) << k;
            }
        ASSERT_EQ(nt_objbase_link_remove(m(), ls[i]), 1);
        nt_link_dealloc(ls[i]);
        ls[i] = nullptr;
    }
    EXPECT_EQ(values_of(later), values[2]);
    obj_object_destroy(later);
}

TEST_F(Rapid, TreeWithoutChildrenMakesTheRootOnly) {
    models();
    const Choices models = {kFx, {"leaf node model", "fx"}, kDup};
    ASSERT_NE(run({"Tree", models, {{"f_levels", "3"}, {"f_min", "0"}, {"f_max", "0"}}}), nullptr);
    EXPECT_EQ(tk::last_message(), "No children on bottom level.");
    EXPECT_EQ(site_names(), Words{"node_0"});
    EXPECT_EQ(m()->saved, 0);

    /* Two levels of two: pre-order node names, post-order links. */
    m()->saved = 1;
    ASSERT_NE(run({"Tree", {}, {{"f_min", "2"}, {"f_max", "2"}}}), nullptr);
    Words names = site_names();
    ASSERT_EQ(names.size(), 8u);
    auto ls = links();
    ASSERT_EQ(ls.size(), 6u);
    /* The root is node_1; its first child node_2 has leaves node_3 and
    ** node_4, linked before the link from the root to node_2. */
    EXPECT_EQ(ends(ls[0]), (std::pair<std::string, std::string>{"node_2", "node_3"}));
    EXPECT_EQ(ends(ls[2]), (std::pair<std::string, std::string>{"node_1", "node_2"}));
    EXPECT_EQ(selected(), 7 + 6); /* the first run's root is no longer selected */
    EXPECT_EQ(static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, 1))->selected, 0);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Rapid, BusTapsStartOnTheBus) {
    models();
    ASSERT_NE(run({"Bus  ", {kFx, {"link model", "bs"}, {"tap model", "tp"}}, {{"f_number", "3"}}}),
              nullptr);
    auto ls = links();
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(name(ls[0]->attr_obj), "bus_0");
    EXPECT_EQ(name(ls[1]->attr_obj), "tap_0");
    auto *b0 = static_cast<NtT_Coord *>(Kel_Ll_Position_N(ls[0]->path, 0));
    auto *b1 = static_cast<NtT_Coord *>(Kel_Ll_Position_N(ls[0]->path, 1));
    for (int i = 1; i < 4; i++) {
        auto *p = static_cast<NtT_Coord *>(Kel_Ll_Position_N(ls[i]->path, 0));
        EXPECT_DOUBLE_EQ(p->y, b0->y) << i;
        EXPECT_GE(p->x, b0->x);
        EXPECT_LE(p->x, b1->x);
    }
}

TEST_F(Rapid, UnconnectedNetTakesItsKindFromTheTypePopupAndStaysInItsRectangle) {
    node_model("roam", {}, {"fix_icon", "mob_icon"});
    HuxT_Dbox *d = prepare({"Unconnected Net", {{"node model", "roam"}}, {}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(items(d, "node_type"), (Words{"Fixed", "Mobile"}));
    ASSERT_TRUE(pick(d, "node_type", "Mobile"));
    for (const auto &f : Choices{
             {"f_number", "4"}, {"f_x", "0"}, {"f_y", "0"}, {"f_width", "20"}, {"f_height", "10"}})
        ASSERT_TRUE(set(d, f.first, f.second));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(site_names(), (Words{"mobile_node_0", "mobile_node_1", "mobile_node_2", "mobile_node_3"}));
    /* y grows downward but in a subnet of degrees, where the net lies below y. */
    bool degrees = top()->subnet_data->unit == 0;
    for (int i = 1; i < m()->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, i));
        EXPECT_EQ(s->type, NtC_Site_Mobile_Node);
        double x = 0, y = 0;
        obj_attr_get(nullptr, s->attr_obj, "x position", &x);
        obj_attr_get(nullptr, s->attr_obj, "y position", &y);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 20);
        EXPECT_GE(degrees ? -y : y, 0) << y;
        EXPECT_LE(degrees ? -y : y, 10) << y;
    }
}

/* A run draws what it made once, when it ends: drawing the model again
** (exclusive-or) takes every figure of the run off the canvas.  With the
** environment's drawing off it draws nothing. */
TEST_F(Rapid, RunDrawsEachObjectItMadeOnce) {
    models();
    for (int drawing : {1, 0}) {
        SCOPED_TRACE(drawing);
        nt_model_free(m());
        nt_model_init(m());
        nt_model_top_subnet_add(m());
        m()->current_subnet = 0;
        std::vector<std::string> before;
        for (const auto &f : drv::display_list()) before.push_back(drv::figure_text(f));
        nt_env_draw_state_set(env, drawing);
        ASSERT_NE(run({"Ring", {kFx, kDup}, {{"f_number", "4"}}}), nullptr);
        nt_env_draw_state_set(env, 1);
        size_t made = drv::display_list().size() - before.size();
        EXPECT_EQ(made, drawing ? 4u * 2 /* icon, name */ + 4 /* selection marks */ + 4 : 0u);
        if (!drawing) continue;
        HuxT_Bbox all = {0, 0, 32767, 32767};
        nt_model_draw(m(), &NtI_Org, &all, 1, 1);
        std::vector<std::string> after;
        for (const auto &f : drv::display_list()) after.push_back(drv::figure_text(f));
        EXPECT_EQ(after, before);
    }
}

/* After a run the canvas finds what it made: its hit grid (asked before
** the run) and its set of selected objects answer for the new objects. */
TEST_F(Rapid, CanvasFindsAndDeselectsWhatARunMade) {
    models();
    tk::add_site(m(), 0, "node_0", 0, 10, 10);
    int answered = 0;
    HuxT_Point far = tk::pixel_of(m(), 10, 10);
    nt_site_grid_find(m(), top(), &far, &answered);
    ASSERT_NE(run({"Ring", {kFx, kDup}, {{"f_number", "3"}}}), nullptr);
    for (int i = 2; i < m()->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, i));
        double x = 0, y = 0;
        obj_attr_get(nullptr, s->attr_obj, "x position", &x);
        obj_attr_get(nullptr, s->attr_obj, "y position", &y);
        HuxT_Point p = tk::pixel_of(m(), x, y);
        EXPECT_EQ(nt_site_grid_find(m(), top(), &p, &answered), s) << name(s->attr_obj);
        EXPECT_EQ(answered, 1);
    }
    ASSERT_EQ(selected(), 6);
    nt_obj_deselect_all(m());
    EXPECT_EQ(selected(), 0);
}

/* Memory running out part way: the run stops at the creation that yields
** nothing, and still ends as a run ends (the dialog hidden, the package
** down, the objects made selected, the model unsaved). */
TEST_F(Rapid, RunThatRunsOutOfMemoryStopsAndEndsCleanly) {
    models();
    int stopped = 0;
    for (int after : {40, 400, 4000}) {
        SCOPED_TRACE(after);
        HuxT_Dbox *ring = prepare({"Ring", {kFx, kDup}, {{"f_number", "20"}}});
        ASSERT_NE(ring, nullptr);
        m()->saved = 1;
        int before = m()->site_list->count + m()->link_list->count;
        KelX_Alloc_Fail_After(after);
        drv::press_button(ring, "ok");
        KelX_Alloc_Fail_After(0);
        EXPECT_FALSE(Hux_Dbox_Is_Shown(ring));
        EXPECT_EQ(r()->up, 0);
        EXPECT_EQ(m()->saved, 0);
        int made = m()->site_list->count + m()->link_list->count - before;
        EXPECT_LE(made, 40);
        EXPECT_EQ(selected(), made);
        stopped += made < 40;
    }
    EXPECT_GT(stopped, 0);
}

TEST(RapidTree, FirstLevelRadiusDividesByTheHalvingSeries) {
    struct Case {
        int levels;
        double expect;
    };
    const Case cases[] = {{0, 60}, {1, 60}, {2, 60}, {3, 40}, {4, 60 / 1.75}, {10, 60 / (2 - 1.0 / 256)}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(nt_rapid_tree_bounds_compute(c.levels, 60), c.expect) << c.levels;
}

} // namespace
