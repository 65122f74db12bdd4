// Tests of a module's and a connection's refresh from the module's process
// model: the process's model attributes as its interface shows them, the
// values the process gives them and those the user gave, and a statistic
// wire whose statistic or submodule the source no longer has.
#include <string>
#include <vector>

#include "nd_fixture.h"
#include "yarutl_proc.h"
#include "yarutl_stat.h"

namespace {
using namespace nd_fixture;

struct Refresh : Node {
    void SetUp() override {
        Node::SetUp();
        obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
    }

    struct Attr {
        const char *name;
        int type;
        const char *dflt;
    };
    struct Assign {
        const char *name;
        int status;
        const char *value; /* of the attribute of that name, for set and hidden */
    };
    /* Writes the process model file of that name: its model attributes,
    ** the interface (a merge of names under one promoted name, with its
    ** default text) and the assignments, and its local statistics. */
    static void process(const char *name, const std::vector<Attr> &attrs,
                        const std::vector<Assign> &assigns, const std::vector<const char *> &stats,
                        const char *merged = nullptr, std::vector<const char *> merge_names = {},
                        const char *merge_default = nullptr) {
        PrT_Model *p = pr_model_create();
        ASSERT_NE(p, nullptr);
        snprintf(p->name, sizeof p->name, "%s", name);
        p->model_attrs = Kel_Ll_Create();
        for (const Attr &a : attrs) {
            AttrT_Def *d = obj_attr_def_named_create(a.name, a.type);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(obj_value_set_from_text_symbol(d, a.dflt, obj_attr_def_default_value(d)), 1);
            Kel_Ll_Append_Tail(p->model_attrs, d);
        }
        auto *list = Kel_Ll_Create();
        for (const Assign &as : assigns) {
            ObjT_Attr_Value v;
            obj_attr_value_init(&v);
            const AttrT_Def *def = nullptr;
            for (int i = 0; i < p->model_attrs->count; i++)
                if (!strcmp(static_cast<AttrT_Def *>(p->model_attrs->items[i])->name, as.name))
                    def = static_cast<AttrT_Def *>(p->model_attrs->items[i]);
            if (as.value) {
                ASSERT_EQ(obj_value_set_from_text_symbol(def, as.value, &v), 1);
            }
            Kel_Ll_Append_Tail(list, obj_attr_assign_create(as.name, as.status, as.value ? &v : nullptr));
            obj_attr_value_reset(&v);
        }
        obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(p->attr_assigns));
        p->attr_assigns = list;
        if (merged) {
            ObjT_Attr_Intf_Desc *d = obj_attr_intf_desc_create(merged, ObjC_Intf_Set, merge_default);
            d->names = Kel_Textlist_Create();
            for (const char *n : merge_names) Kel_Textlist_Append(d->names, n);
            p->attr_intf_descs = Kel_Ll_Create();
            Kel_Ll_Append_Tail(p->attr_intf_descs, d);
        }
        Stat_Desc_List_Destroy(p->local_stat_descs);
        p->local_stat_descs = Stat_Desc_List_Create();
        for (const char *s : stats) {
            StatT_Desc *d = Stat_Desc_Create();
            Yar_Text_Set(&d->name, s);
            Yar_Text_Set(&d->group, name);
            Kel_Ll_Append_Tail(p->local_stat_descs, d);
        }
        ASSERT_EQ(pr_model_write_file(p), 1);
        pr_model_destroy(p);
        yardep_replace(YarI_Process_Model_Depot, name); /* as the process editor's save does */
    }
    /* The module's user attributes as "name=value" ("name" promoted). */
    static std::vector<std::string> shown(NdT_Module *mod) {
        std::vector<std::string> out;
        for (int i = 0, n = obj_ext_attr_count(mod->attr_obj); i < n; i++) {
            ObjT_Attr *a = obj_ext_attr_nth(mod->attr_obj, i);
            char text[OBJC_TEXT_SIZE] = "";
            out.push_back(obj_attr_value_get(nullptr, a, text) == 1
                              ? std::string(a->def->name) + "=" + text
                              : std::string(a->def->name));
        }
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST_F(Refresh, AModuleTakesItsProcessModelsAttributesAsTheInterfaceShowsThem) {
    process("fwd",
            {{"table size", AttrC_Integer, "1024"}, {"rate", AttrC_Double, "5000"},
             {"alpha", AttrC_Double, "1"}, {"mode", AttrC_String, "fast"},
             {"secret", AttrC_Double, "7"}, {"beta", AttrC_Double, "2"}},
            {{"rate", ObjC_Assign_Set, "10000"}, {"mode", ObjC_Assign_Promoted, nullptr},
             {"secret", ObjC_Assign_Hidden, "8"}},
            {"Packets Forwarded"}, "weight", {"alpha", "beta"}, "3");
    /* A processor, a queue and an external system module run processes;
    ** the other kinds are left as they are. */
    struct Case {
        void (*tool)(void);
        int x;
        bool runs;
    } cases[] = {{nd_create_processor, 100, true}, {nd_create_queue, 200, true},
                 {nd_create_esys, 300, true},      {nd_create_igen, 400, false}};
    for (const Case &c : cases) {
        NdT_Module *mod = place(c.tool, c.x, 100);
        ASSERT_NE(mod, nullptr);
        SCOPED_TRACE(name(mod));
        EXPECT_EQ(nd_attr_module_update(mod, "fwd", 0), 1);
        /* Renamed and merged as the interface says, the hidden one out, the
        ** promoted one last and without a value; the set one has the
        ** process's value, the others their defaults. */
        EXPECT_EQ(shown(mod), c.runs ? (Texts{"table size=1024", "rate=10000", "weight=3", "mode"})
                                     : Texts{});
    }
}

TEST_F(Refresh, WhatTheUserGaveStaysAndTheRestFollowsTheProcessModel) {
    process("fwd", {{"table size", AttrC_Integer, "1024"}, {"rate", AttrC_Double, "5000"}}, {},
            {});
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    /* Through the attribute: the process model's post-insert refreshes. */
    ObjT_Attr_Value v{};
    v.text = const_cast<char *>("fwd");
    ObjT_Attr *pm = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(p->attr_obj, "process model", &pm), 1);
    ndsp_hndl_prmodel_post_insert(p->attr_obj, pm, &v);
    EXPECT_EQ(shown(p), (Texts{"table size=1024", "rate=5000"}));
    /* The user types a table size, as the attribute dialog stores it. */
    ASSERT_EQ(obj_attr_set(nullptr, p->attr_obj, "table size", ObjC_Set_Local, 2048), 1);
    /* The process changes its defaults and adds an attribute: the user's
    ** value stays, the other follows; a refresh again changes nothing. */
    process("fwd",
            {{"table size", AttrC_Integer, "4096"}, {"rate", AttrC_Double, "7000"},
             {"queue", AttrC_String, "fifo"}},
            {}, {});
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(nd_attr_module_update(p, "fwd", 0), 1);
        EXPECT_EQ(shown(p), (Texts{"table size=2048", "rate=7000", "queue=fifo"}));
    }
    /* The process gives the table size another type: the value is its. */
    process("fwd", {{"table size", AttrC_String, "big"}}, {}, {});
    EXPECT_EQ(nd_attr_module_update(p, "fwd", 0), 1);
    EXPECT_EQ(shown(p), (Texts{"table size=big"}));
    /* A process model named but missing leaves the module as it is;
    ** "NONE" takes the process's attributes away. */
    EXPECT_EQ(nd_attr_module_update(p, "nowhere", 0), 1);
    EXPECT_EQ(shown(p), (Texts{"table size=big"}));
    EXPECT_EQ(nd_attr_module_update(p, "NONE", 0), 1);
    EXPECT_EQ(shown(p), Texts{});
    /* The refreshed attributes go with the model file. */
    EXPECT_EQ(nd_attr_module_update(p, "fwd", 0), 1);
    ASSERT_EQ(obj_attr_set(nullptr, p->attr_obj, "table size", ObjC_Set_Local, "huge"), 1);
    snprintf(m()->name, sizeof m()->name, "%s", "refreshed");
    ASSERT_EQ(nd_model_write_file(m()), 1);
    NdT_Model *back = nd_model_create();
    ASSERT_EQ(nd_model_read_file(back, "refreshed", 0), 1);
    NdT_Module *again = nd_module_find_by_name(back, -1, "p_0");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shown(again), (Texts{"table size=huge"}));
    EXPECT_EQ(nd_attr_module_update(again, "fwd", 0), 1);
    EXPECT_EQ(shown(again), (Texts{"table size=huge"}));
    nd_model_destroy(back);
}

TEST_F(Refresh, AStatisticWireLosesWhatItsSourceNoLongerHas) {
    process("fwd", {}, {}, {"Packets Forwarded", "Queue Delay"});
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_queue, 100, 300);
    NdT_Module *p1 = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(p && q && p1);
    obj_attr_set_str(p->attr_obj, "process model", 0, "fwd");
    NdT_Connection *w = connect(nd_statwire_create, {{100, 100}, {200, 50}, {300, 100}});
    NdT_Connection *qw = connect(nd_statwire_create, {{100, 300}, {200, 250}, {300, 100}});
    ASSERT_TRUE(w && qw);
    obj_attr_set_int(q->attr_obj, "subqueue.count", 0, 2);
    ObjT_Attr *sq = nullptr;
    obj_attr_obtain_by_name(q->attr_obj, "subqueue", &sq);
    obj_comp_attr_update(sq);
    struct Case {
        NdT_Connection *wire;
        const char *submodule, *stat;
        const char *submodule_after, *stat_after;
    } cases[] = {
        /* The statistics the process declares, in the forms a choice gives. */
        {w, "NONE", "Queue Delay", "NONE", "Queue Delay"},
        {w, "NONE", "fwd.Queue Delay [2]", "NONE", "fwd.Queue Delay [2]"},
        {w, "NONE", "Queue Delay [0]", "NONE", "Queue Delay [0]"},
        {w, "NONE", "Dropped", "NONE", "NONE"},
        {w, "NONE", "other.Queue Delay", "NONE", "NONE"},
        /* The queue's subqueues: the second is there, a third is not. */
        {qw, "subqueue [1]", "q", "subqueue [1]", "q"},
        {qw, "subqueue [2]", "q", "NONE", "q"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.submodule) + " / " + c.stat);
        obj_attr_set_str(c.wire->attr_obj, "submodule", 0, c.submodule);
        obj_attr_set_str(c.wire->attr_obj, "src stat", 0, c.stat);
        EXPECT_EQ(nd_connection_update(m(), c.wire), 1);
        EXPECT_EQ(attr(c.wire->attr_obj, "submodule"), c.submodule_after);
        EXPECT_EQ(attr(c.wire->attr_obj, "src stat"), c.stat_after);
    }
    /* The node editor's attribute command refreshes the wire: the process
    ** saved without the statistic, the dialog shows "NONE"... */
    obj_attr_set_str(w->attr_obj, "src stat", 0, "Queue Delay");
    process("fwd", {}, {}, {"Packets Forwarded"});
    Hux_Point = HuxT_Point{200, 50};
    nd_edit_obj();
    EXPECT_NE(drv::dialog("p_0.Queue Delay -> p_1.instat [0]"), nullptr);
    EXPECT_EQ(attr(w->attr_obj, "src stat"), "NONE");
    /* ... and a process model that cannot be read keeps the wire's. */
    obj_attr_set_str(w->attr_obj, "src stat", 0, "Queue Delay");
    obj_attr_set_str(p->attr_obj, "process model", 0, "nowhere");
    EXPECT_EQ(nd_connection_update(m(), w), 1);
    EXPECT_EQ(attr(w->attr_obj, "src stat"), "Queue Delay");
}

} // namespace
