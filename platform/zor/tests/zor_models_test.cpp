/*
** The models bundled with the host's examples (examples/models/): the
** generator that writes them with the editors' own writers, and the checks
** that they read back as the examples need them.
**
** The generator runs in every test run into a private folder, and the
** same checks run on what it wrote and on the checked-in files.  To write
** the checked-in files again after a change here or in the file formats:
**
**   NME_WRITE_EXAMPLE_MODELS=1 zor_example_tests --gtest_filter='*Generate*'
*/
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit_netenv.h"
#include "nt_int.h"
#include "yarutl_proc.h"
#include "yarutl_project.h"
#include "yarutl_stat.h"
#include "zor.h"

namespace {

namespace drv = hux::driver;

/* ------------------------------------------------------------------------
** What the bundled models hold
*/

constexpr double kT1 = 1544000; /* bits per second */
constexpr double kT3 = 44736000;
constexpr const char *kFormats = "ip_dgram";

/* One transmitter and receiver pair of a node model. */
struct Trx_Pair {
    const char *tx;
    const char *rx;
    double rate;
};

struct Node_Model {
    const char *name;
    const char *processor;
    std::vector<Trx_Pair> pairs;
    std::vector<const char *> keywords; /* the object palette's selection */
};

/* A router with four pairs (two at T1, two at T3) and a host with one. */
const std::vector<Node_Model> kNodeModels = {
    {"router",
     "ip",
     {{"pt_tx_0", "pt_rx_0", kT1},
      {"pt_tx_1", "pt_rx_1", kT1},
      {"pt_tx_2", "pt_rx_2", kT3},
      {"pt_tx_3", "pt_rx_3", kT3}},
     {"lan", "router"}},
    {"host", "app", {{"pt_tx_0", "pt_rx_0", kT1}}, {"lan", "host"}},
};

/* The link model the palette offers for them (docs/link-model-file.md),
** and the custom model list that names the three (kind 56). */
constexpr const char *kLinkModel = "ethernet";
constexpr const char *kLinkModelText =
    "{\n \"format\": \"nme-link-model\",\n \"version\": 2,\n \"keywords\": [\"lan\"],\n"
    " \"attributes\": {\"data rate\": 1544000},\n"
    " \"data\": {\n  \"simplex_icon\": \"simp_pt_lk\",\n  \"duplex_icon\": \"dup_pt_lk\",\n"
    "  \"doc_file\": \"ethernet\",\n  \"tooltip\": \"A point-to-point LAN link\"\n }\n}\n";
constexpr const char *kModelList = "campus_lan";

struct Node {
    const char *subnet; /* null: the top subnet */
    const char *name;
    const char *model;
    double x, y; /* degrees */
};

/* Two fixed subnets side by side, each with a router and two hosts. */
struct Subnet {
    const char *name;
    double x, y, x_span, y_span;
};
const std::vector<Subnet> kSubnets = {
    {"west", -100, 40, 24, 18},
    {"east", -60, 40, 24, 18},
};
const std::vector<Node> kNodes = {
    {"west", "gw", "router", -100, 44}, {"west", "h1", "host", -106, 36},
    {"west", "h2", "host", -94, 36},    {"east", "gw", "router", -60, 44},
    {"east", "h3", "host", -66, 36},    {"east", "h4", "host", -54, 36},
};

/* A link by the names of its ends in one subnet and its transceivers (the
** attribute texts: end site name, then module). */
struct Link {
    const char *subnet; /* null: the top subnet */
    int type;
    const char *name;
    const char *a; /* source of a simplex link */
    const char *b;
    double rate;                                            /* the link's own data rate */
    std::vector<std::pair<const char *, const char *>> trx; /* attribute, value */
};
const std::vector<Link> kLinks = {
    {nullptr,
     NtC_Link_Duplex,
     "backbone",
     "west",
     "east",
     kT3,
     {{"transmitter a", "west.gw.pt_tx_3"},
      {"receiver a", "west.gw.pt_rx_3"},
      {"transmitter b", "east.gw.pt_tx_3"},
      {"receiver b", "east.gw.pt_rx_3"}}},
    {"west",
     NtC_Link_Duplex,
     "w_h1",
     "gw",
     "h1",
     kT1,
     {{"transmitter a", "gw.pt_tx_0"},
      {"receiver a", "gw.pt_rx_0"},
      {"transmitter b", "h1.pt_tx_0"},
      {"receiver b", "h1.pt_rx_0"}}},
    {"west",
     NtC_Link_Simplex,
     "w_h2",
     "h2",
     "gw",
     kT1,
     {{"transmitter", "h2.pt_tx_0"}, {"receiver", "gw.pt_rx_1"}}},
    {"east",
     NtC_Link_Duplex,
     "e_h3",
     "gw",
     "h3",
     kT1,
     {{"transmitter a", "gw.pt_tx_0"},
      {"receiver a", "gw.pt_rx_0"},
      {"transmitter b", "h3.pt_tx_0"},
      {"receiver b", "h3.pt_rx_0"}}},
    /* The router's T3 pair against the host's T1 one: Check Links reports
    ** this link. */
    {"east",
     NtC_Link_Duplex,
     "e_h4",
     "gw",
     "h4",
     kT1,
     {{"transmitter a", "gw.pt_tx_2"},
      {"receiver a", "gw.pt_rx_2"},
      {"transmitter b", "h4.pt_tx_0"},
      {"receiver b", "h4.pt_rx_0"}}},
};
/* Two process models a processor may run (the node editor's example gives
** them to one in turn): their model attributes, the value the first one's
** interface sets, and their local statistics. */
struct Process_Attr {
    const char *name;
    int type;
    const char *dflt;
};
struct Process_Model {
    const char *name;
    std::vector<Process_Attr> attrs;
    const char *set_attr, *set_value; /* an assignment "set", or null */
    std::vector<const char *> stats;
};
const std::vector<Process_Model> kProcessModels = {
    {"ip_forward",
     {{"routing protocol", AttrC_String, "RIP"},
      {"forwarding rate", AttrC_Double, "5000"},
      {"routing table size", AttrC_Integer, "1024"}},
     "forwarding rate",
     "10000",
     {"Packets Forwarded", "Queue Delay (sec)"}},
    {"ip_filter", {{"filter rules", AttrC_String, "allow all"}}, nullptr, nullptr, {"Packets Dropped"}},
};

constexpr const char *kNetwork = "campus";
/* The project "campus" of two scenarios over that network: "baseline" as
** it is, "busy" with one more host in the east subnet. */
constexpr const char *kProject = "campus";
const std::vector<const char *> kScenarios = {"baseline", "busy"};
/* A second project, "branch", whose scenarios "north" and "south" have
** the networks of "baseline" and "busy": the one the simulation example
** imports whole. */
constexpr const char *kBranch = "branch";
const std::vector<const char *> kBranchScenarios = {"north", "south"};
constexpr const char *kBusyHost = "h5";
constexpr const char *kMismatched = "e_h4";

std::string attr_text(ObjT_Object *obj, const char *name) {
    char t[OBJC_TEXT_SIZE] = "";
    ObjT_Attr *a = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, name, &a) == 1 && a) obj_attr_value_get(nullptr, a, t);
    return t;
}

/* ------------------------------------------------------------------------
** An environment of the network editor on a model folder
*/
class BundledModels : public ::testing::Test {
protected:
    NtT_Env_State *env = nullptr;
    std::unique_ptr<tk::Net_Env> net; /* over the tables the host loaded */
    std::string temp;

    void SetUp() override {
        /* The attribute tables, as the host loads them by name. */
        const char *lib_dir = getenv("NME_LIB_DIR");
        ZorX_Library_Dir_Set(lib_dir ? lib_dir : NME_BINARY_DIR "/lib");
        ASSERT_EQ(ZorX_Library_Load("silta"), 1) << ZorX_Last_Error();
        net = std::make_unique<tk::Net_Env>("zor_models", tk::Net_Env_Options{tk::Table::Real});
        env = net->env;
        temp = net->dir();
        use_dir(temp);
    }
    void TearDown() override { net.reset(); }

    static void use_dir(const std::string &dir) {
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        /* Models of another folder read before are not taken for these. */
        for (const Node_Model &nm : kNodeModels) yardep_replace(YarI_Node_Model_Depot, nm.name);
        for (const Process_Model &pm : kProcessModels)
            yardep_replace(YarI_Process_Model_Depot, pm.name);
    }

    /* -------------------------------------------------------------------
    ** The generator
    */
    static void write_node_model(const Node_Model &nm) {
        NdT_Model *nd = nd_model_create();
        ASSERT_NE(nd, nullptr);
        snprintf(nd->name, sizeof nd->name, "%s", nm.name);
        /* A fixed node of the model shows the icon of its name (the
        ** toolkit's router and host). */
        ASSERT_EQ(Kel_Str_Dyn_Replace(&nd->node_type_icons.fixed_icon, nm.name), 1);
        NdT_Module *proc = nd_module_alloc(NdC_Module_Processor, nm.processor);
        proc->pos = {200, 100};
        ASSERT_EQ(nd_module_add(nd, proc), 1);
        short x = 80;
        for (const Trx_Pair &p : nm.pairs) {
            NdT_Module *rx = nd_module_alloc(NdC_Module_Ptrx, p.rx);
            NdT_Module *tx = nd_module_alloc(NdC_Module_Pttx, p.tx);
            rx->pos = {x, 250};
            tx->pos = {static_cast<short>(x + 40), 250};
            for (NdT_Module *m : {rx, tx}) {
                ASSERT_EQ(obj_attr_set_dbl(m->attr_obj, "channel [0].data rate", 0, p.rate), 1);
                ASSERT_EQ(obj_attr_set_str(m->attr_obj, "channel [0].packet formats", 0, kFormats),
                          1);
                ASSERT_EQ(nd_module_add(nd, m), 1);
            }
            /* Packets up from the receiver and down to the transmitter; the
            ** association makes the two one transceiver pair. */
            ASSERT_EQ(nd_connection_add(nd, nd_connection_alloc(NdC_Conn_Stream, rx->id, proc->id)),
                      1);
            ASSERT_EQ(nd_connection_add(nd, nd_connection_alloc(NdC_Conn_Stream, proc->id, tx->id)),
                      1);
            ASSERT_EQ(nd_connection_add(nd, nd_connection_alloc(NdC_Conn_Assoc, tx->id, rx->id)),
                      1);
            x = static_cast<short>(x + 100);
        }
        for (const char *k : nm.keywords) ASSERT_EQ(Kel_Textlist_Append(nd->keywords, k), 1);
        ASSERT_EQ(nd_model_write_file(nd), 1);
        nd_model_destroy(nd);
    }

    static void write_process_model(const Process_Model &pm) {
        PrT_Model *p = pr_model_create();
        ASSERT_NE(p, nullptr);
        snprintf(p->name, sizeof p->name, "%s", pm.name);
        p->model_attrs = Kel_Ll_Create();
        if (!p->attr_assigns) p->attr_assigns = Kel_Ll_Create();
        for (const Process_Attr &a : pm.attrs) {
            AttrT_Def *def = obj_attr_def_named_create(a.name, a.type);
            ASSERT_NE(def, nullptr);
            ASSERT_EQ(obj_value_set_from_text_symbol(def, a.dflt, obj_attr_def_default_value(def)), 1);
            Kel_Ll_Append_Tail(p->model_attrs, def);
            if (pm.set_attr && !strcmp(a.name, pm.set_attr)) {
                ObjT_Attr_Value v;
                obj_attr_value_init(&v);
                ASSERT_EQ(obj_value_set_from_text_symbol(def, pm.set_value, &v), 1);
                Kel_Ll_Append_Tail(static_cast<KelT_Ll_Desc *>(p->attr_assigns),
                                   obj_attr_assign_create(a.name, ObjC_Assign_Set, &v));
                obj_attr_value_reset(&v);
            }
        }
        if (!p->local_stat_descs) p->local_stat_descs = Stat_Desc_List_Create();
        for (const char *name : pm.stats) {
            StatT_Desc *d = Stat_Desc_Create();
            ASSERT_NE(d, nullptr);
            Yar_Text_Set(&d->name, name);
            Yar_Text_Set(&d->group, "IP");
            Kel_Ll_Append_Tail(p->local_stat_descs, d);
        }
        ASSERT_EQ(pr_model_write_file(p), 1);
        pr_model_destroy(p);
    }

    static NtT_Site *site_named(NtT_Model *m, int parent_id, const char *name) {
        NtT_Site *s = nullptr;
        return nt_site_find_by_name(m, parent_id, name, &s) == 1 ? s : nullptr;
    }

    static void position(NtT_Site *s, NtT_Coord *c) {
        *c = NtT_Coord{};
        obj_attr_get(nullptr, s->attr_obj, "x position", &c->x);
        obj_attr_get(nullptr, s->attr_obj, "y position", &c->y);
    }

    /* A link as the link tool leaves it: its ends, a straight path between
    ** their positions and its transceivers set. */
    static void add_link(NtT_Model *m, const Link &l) {
        NtT_Site *parent = l.subnet ? site_named(m, 0, l.subnet) : nt_site_id_to_ptr(m, 0);
        ASSERT_NE(parent, nullptr);
        NtT_Site *a = site_named(m, parent->id, l.a), *b = site_named(m, parent->id, l.b);
        ASSERT_TRUE(a && b) << l.name;
        NtT_Link *link = nt_link_alloc();
        ASSERT_NE(link, nullptr);
        link->type = l.type;
        link->parent_id = parent->id;
        link->unit = parent->subnet_data->unit;
        int row = nt_link_type_id(l.type);
        ASSERT_EQ(obj_object_create(link, obj_attr_def_array_get(row), obj_attr_def_count_get(row),
                                    &link->attr_obj),
                  1);
        ASSERT_EQ(obj_attr_set_str(link->attr_obj, "name", 0, l.name), 1);
        ASSERT_EQ(obj_attr_set_dbl(link->attr_obj, "data rate", 0, l.rate), 1);
        for (auto [attr, value] : l.trx)
            ASSERT_EQ(obj_attr_set_str(link->attr_obj, attr, 0, value), 1) << l.name << " " << attr;
        if (l.type == NtC_Link_Simplex) {
            auto *e =
                static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
            *e = {a->id, a, b->id, b};
            link->end_data = e;
        } else {
            auto *e =
                static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
            *e = {a->id, a, b->id, b};
            link->end_data = e;
        }
        for (NtT_Site *end : {a, b}) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            position(end, c);
            Kel_Ll_Append_Tail(link->path, c);
        }
        ASSERT_EQ(nt_objbase_link_add(m, link), 1) << l.name;
    }

    /* Writes every bundled model into the current model folder. */
    void generate() {
        for (const Node_Model &nm : kNodeModels) write_node_model(nm);
        for (const Process_Model &pm : kProcessModels) write_process_model(pm);
        ASSERT_EQ(Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, kLinkModel, kLinkModelText,
                                  strlen(kLinkModelText), nullptr),
                  1);
        /* The list through the palette's own writer. */
        NtT_Cml *cml = Nt_Cml_Create();
        ASSERT_NE(cml, nullptr);
        for (const Node_Model &nm : kNodeModels) Kel_Textlist_Append(cml->node_list, nm.name);
        Kel_Textlist_Append(cml->link_list, kLinkModel);
        Nt_Cml_Append_Unique(cml, cml); /* sorted */
        KelT_File *f = Kel_Tfile_Open_Write(NTC_CML_FILE_KIND, kModelList);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Nt_Cml_Write(f, cml), 1);
        EXPECT_EQ(Kel_Tfile_Close(f), 1);
        Nt_Cml_Destroy(cml);
        NtT_Model *m = NtI_Model_Ptr;
        for (const Subnet &s : kSubnets) {
            NtT_Site *site = nullptr;
            ASSERT_EQ(
                nt_create_subnet_fix_non_interactive(s.x, s.y, s.x_span, s.y_span, s.name, &site),
                1)
                << drv::message_text(drv::messages().empty() ? std::vector<std::string>{}
                                                             : drv::messages().back());
        }
        int row = nt_site_type_id(NtC_Site_Fixed_Node);
        for (const Node &n : kNodes) {
            NtT_Site *subnet = site_named(m, 0, n.subnet);
            ASSERT_NE(subnet, nullptr);
            nt_subnet_install(subnet->id);
            NtT_Site *site = nullptr;
            ASSERT_EQ(nt_site_locate_core(NtC_Site_Fixed_Node, obj_attr_def_array_get(row),
                                          obj_attr_def_count_get(row), n.model, n.model, nullptr,
                                          nullptr, n.name, n.x, n.y, 0, 0, &site),
                      1)
                << n.name;
        }
        nt_subnet_install(0);
        for (const Link &l : kLinks) add_link(m, l);
        nt_obj_deselect_all(m);
        snprintf(m->name, sizeof m->name, "%s", kNetwork);
        ASSERT_EQ(nt_model_write_file(m), 1);
        ASSERT_NO_FATAL_FAILURE(generate_project(m, row));
        EXPECT_EQ(KelX_Error_Count(), 0);
    }

    /* The project's file and its scenarios' networks. */
    void generate_project(NtT_Model *m, int row) {
        for (const std::string &name : {std::string(kProject) + "-" + kScenarios[0],
                                        std::string(kBranch) + "-" + kBranchScenarios[0]}) {
            snprintf(m->name, sizeof m->name, "%s", name.c_str());
            ASSERT_EQ(nt_model_write_file(m), 1);
        }
        NtT_Site *east = site_named(m, 0, "east");
        ASSERT_NE(east, nullptr);
        nt_subnet_install(east->id);
        NtT_Site *site = nullptr;
        ASSERT_EQ(nt_site_locate_core(NtC_Site_Fixed_Node, obj_attr_def_array_get(row),
                                      obj_attr_def_count_get(row), "host", nullptr, nullptr,
                                      nullptr, kBusyHost, -60, 32, 0, 0, &site),
                  1);
        nt_subnet_install(0);
        nt_obj_deselect_all(m);
        for (const std::string &name : {std::string(kProject) + "-" + kScenarios[1],
                                        std::string(kBranch) + "-" + kBranchScenarios[1]}) {
            snprintf(m->name, sizeof m->name, "%s", name.c_str());
            ASSERT_EQ(nt_model_write_file(m), 1);
        }
        for (const auto &[name, scenarios] : {std::make_pair(kProject, kScenarios),
                                               std::make_pair(kBranch, kBranchScenarios)}) {
            PjT_Project *p = pj_project_create(name);
            ASSERT_NE(p, nullptr);
            for (const char *sc : scenarios)
                ASSERT_EQ(pj_project_scenario_append(p, pj_scenario_create(sc)), 1);
            pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, 0));
            EXPECT_EQ(pj_project_write_file(p), 1);
            pj_project_destroy(p);
        }
    }

    /* -------------------------------------------------------------------
    ** The checks, on the models of the current folder
    */
    /* The project lists its two scenarios, the first current, and each
    ** scenario's network reads: the busy one has its extra host. */
    void check_project() {
        for (const auto &[project, scenarios] : {std::make_pair(kProject, kScenarios),
                                                  std::make_pair(kBranch, kBranchScenarios)})
            ASSERT_NO_FATAL_FAILURE(check_project(project, scenarios));
    }
    void check_project(const char *project, const std::vector<const char *> &scenarios) {
        PjT_Project *p = pj_project_make(project);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(pj_project_scenario_count_get(p), static_cast<int>(scenarios.size()));
        for (size_t i = 0; i < scenarios.size(); i++)
            EXPECT_STREQ(pj_scenario_name_get(pj_project_scenario_get_at(p, static_cast<int>(i))),
                         scenarios[i]);
        EXPECT_EQ(pj_project_current_scenario_get(p), pj_project_scenario_get_at(p, 0));
        EXPECT_EQ(pj_project_never_saved_get(p), 0);
        pj_project_destroy(p);
        for (const char *sc : scenarios) {
            NtT_Model net{};
            std::string name = std::string(project) + "-" + sc;
            ASSERT_EQ(nt_model_read_file(&net, name.c_str(), 0), 1) << name;
            bool busy = std::string(sc) == scenarios[1];
            EXPECT_EQ(net.site_list->count,
                      static_cast<int>(1 + kSubnets.size() + kNodes.size() + (busy ? 1 : 0)))
                << name;
            NtT_Site *east = site_named(&net, 0, "east");
            ASSERT_NE(east, nullptr) << name;
            EXPECT_EQ(site_named(&net, east->id, kBusyHost) != nullptr, busy) << name;
            nt_model_free(&net);
        }
    }

    void check() {
        for (const Node_Model &nm : kNodeModels) {
            NdT_Model *nd = nullptr;
            ASSERT_EQ(nt_node_base_model_read(nm.name, &nd), 1) << nm.name;
            for (const Trx_Pair &p : nm.pairs) {
                EXPECT_NE(nd_module_find_by_name(nd, NdC_Module_Pttx, p.tx), nullptr) << nm.name;
                EXPECT_NE(nd_module_find_by_name(nd, NdC_Module_Ptrx, p.rx), nullptr) << nm.name;
            }
            /* Every transmitter pairs with its receiver. */
            KelT_Ll_Desc *trx = Kel_Ll_Create();
            ASSERT_EQ(nd_chanobjs_obtain(nm.name, NdC_Module_Pttx, trx, 0), 1);
            int pairs = 0;
            for (int i = 0; i < trx->count; i++)
                pairs += static_cast<NtT_Trx_Object *>(trx->items[i])->count == 2;
            EXPECT_EQ(pairs, static_cast<int>(nm.pairs.size())) << nm.name;
            nd_chanobjs_list_free(trx);
            Kel_Ll_Destroy(trx);
            EXPECT_STREQ(nd->node_type_icons.fixed_icon, nm.name);
            KelT_Textlist *keys = Kel_Textlist_Create();
            EXPECT_EQ(nd_model_read_keywords(nm.name, keys), 1) << nm.name;
            EXPECT_EQ(Kel_Textlist_Count(keys), static_cast<int>(nm.keywords.size())) << nm.name;
            Kel_Textlist_Destroy(keys);
        }
        /* The process models, with their attributes and statistics. */
        for (const Process_Model &pm : kProcessModels) {
            PrT_Model *p = pr_model_create();
            ASSERT_EQ(pr_model_read_file(p, pm.name, 0, 0), 1) << pm.name;
            ASSERT_EQ(Kel_Ll_Count(p->model_attrs), static_cast<int>(pm.attrs.size())) << pm.name;
            for (size_t i = 0; i < pm.attrs.size(); i++)
                EXPECT_STREQ(static_cast<AttrT_Def *>(p->model_attrs->items[i])->name,
                             pm.attrs[i].name);
            EXPECT_EQ(Kel_Ll_Count(static_cast<KelT_Ll_Desc *>(p->attr_assigns)), pm.set_attr ? 1 : 0);
            ASSERT_EQ(Kel_Ll_Count(p->local_stat_descs), static_cast<int>(pm.stats.size()));
            for (size_t i = 0; i < pm.stats.size(); i++)
                EXPECT_STREQ(static_cast<StatT_Desc *>(p->local_stat_descs->items[i])->name,
                             pm.stats[i]);
            pr_model_destroy(p);
        }
        /* The link model, and the list naming all three, as the palette
        ** reads them. */
        char icons[4][OBJC_TEXT_SIZE];
        ASSERT_EQ(nt_link_model_data_icon_names_get(kLinkModel, icons[0], icons[1], icons[2],
                                                    icons[3], nullptr, nullptr),
                  1);
        EXPECT_STREQ(icons[1], "dup_pt_lk");
        NtT_Cml *cml = Nt_Cml_Create();
        KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, kModelList);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Nt_Cml_Read(f, cml), 1);
        Kel_Tfile_Close(f);
        EXPECT_EQ(tk::lines(cml->node_list), (std::vector<std::string>{"host", "router"}));
        EXPECT_EQ(tk::lines(cml->link_list), std::vector<std::string>{kLinkModel});
        Nt_Cml_Destroy(cml);

        ASSERT_NO_FATAL_FAILURE(check_project());
        NtT_Model *m = NtI_Model_Ptr;
        nt_model_free(m);
        ASSERT_EQ(nt_model_read_file(m, kNetwork, 0), 1);
        EXPECT_EQ(m->site_list->count, static_cast<int>(1 + kSubnets.size() + kNodes.size()));
        EXPECT_EQ(m->link_list->count, static_cast<int>(kLinks.size()));
        EXPECT_EQ(m->current_subnet, 0);
        for (const Node &n : kNodes) {
            NtT_Site *subnet = site_named(m, 0, n.subnet);
            ASSERT_NE(subnet, nullptr) << n.subnet;
            NtT_Site *site = site_named(m, subnet->id, n.name);
            ASSERT_NE(site, nullptr) << n.name;
            EXPECT_EQ(attr_text(site->attr_obj, "model"), n.model) << n.name;
            EXPECT_EQ(nt_site_position_verify(subnet, n.x, n.y), 1) << n.name;
        }
        /* Every transceiver of every link is a module of its node's model. */
        for (int i = 0; i < m->link_list->count; i++) {
            auto *link = static_cast<NtT_Link *>(m->link_list->items[i]);
            std::string name = attr_text(link->attr_obj, "name");
            NtT_Site *ends[2] = {};
            if (link->type == NtC_Link_Simplex) {
                auto *e = static_cast<NtT_Link_Simplex_End *>(link->end_data);
                ends[0] = e->src_site;
                ends[1] = e->dest_site;
            } else {
                ASSERT_EQ(link->type, NtC_Link_Duplex) << name;
                auto *e = static_cast<NtT_Link_Duplex_End *>(link->end_data);
                ends[0] = e->a_site;
                ends[1] = e->b_site;
            }
            ASSERT_TRUE(ends[0] && ends[1]) << name;
            struct Use {
                const char *attr;
                int end;
                int kind;
            };
            std::vector<Use> uses = link->type == NtC_Link_Simplex
                                        ? std::vector<Use>{{"transmitter", 0, NdC_Module_Pttx},
                                                           {"receiver", 1, NdC_Module_Ptrx}}
                                        : std::vector<Use>{{"transmitter a", 0, NdC_Module_Pttx},
                                                           {"receiver a", 0, NdC_Module_Ptrx},
                                                           {"transmitter b", 1, NdC_Module_Pttx},
                                                           {"receiver b", 1, NdC_Module_Ptrx}};
            for (const Use &u : uses) {
                NtT_Trx_Info info;
                nt_trx_info_init(&info);
                std::string value = attr_text(link->attr_obj, u.attr);
                EXPECT_EQ(nt_trx_info_get(m, ends[u.end], value.c_str(), u.kind, &info), 0)
                    << name << " " << u.attr << " " << value;
                nt_trx_info_reset(&info);
            }
        }
        /* Check Links finds exactly the one mismatched link. */
        EXPECT_EQ(nt_model_link_consistency_check(m), 1);
        for (int i = 0; i < m->link_list->count; i++) {
            auto *link = static_cast<NtT_Link *>(m->link_list->items[i]);
            std::string said;
            for (int k = 0; link->cons_errors && k < link->cons_errors->count; k++)
                said += std::string(Kel_Textlist_Line_Get(link->cons_errors, k)) + "\n";
            EXPECT_EQ(link->cons_errors != nullptr,
                      attr_text(link->attr_obj, "name") == kMismatched)
                << attr_text(link->attr_obj, "name") << ":\n"
                << said;
        }
    }
};

TEST_F(BundledModels, GenerateAndReadBack) {
    ASSERT_NO_FATAL_FAILURE(generate());
    ASSERT_NO_FATAL_FAILURE(check());
    const char *write = getenv("NME_WRITE_EXAMPLE_MODELS");
    if (write && *write == '1') {
        std::string cmd =
            "cp '" + temp + "'/*.m '" + temp + "'/*.cml '" + temp + "'/*.prj '" NME_SOURCE_DIR
            "/examples/models/'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
}

TEST_F(BundledModels, CheckedInModelsReadBack) {
    use_dir(NME_SOURCE_DIR "/examples/models");
    check();
}

} /* namespace */

namespace {

/* A packet format the packet format editor saved is one of the formats a
** link's "packet formats" dialog offers. */
struct Saved_Packet_Format : tk::Hndl_Base {};

TEST_F(Saved_Packet_Format, IsOfferedForALink) {
    std::string cmd = "cd '" + dir + "' && printf 'load silta\\nload nadro\\nmodel_dirs .\\n" +
                      "open packet\\ncall pk_field_create_button\\nclick 100 100\\n" +
                      "file hdr\\ncall pk_cover_save_as\\n' | '" NME_BINARY_DIR "/bin/zor' >out 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << tk::file_text(dir + "/out");
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
    NtT_Link *l = link(NtC_Link_Simplex, "a -> a", a, a);
    tk::Query q(l->attr_obj, "packet formats");
    auto *d = static_cast<HuxT_Dbox *>(nt_attr_pkfmt_query_proc(&q.q));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "table")), 1);
    EXPECT_EQ(hux::driver::cell_text(d, "table", 0, 0), "hdr");
    Hux_Dbox_Destroy(d);
}

} // namespace
