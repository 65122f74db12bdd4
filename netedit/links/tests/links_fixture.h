/*
** Test fixture of the links part: an object table whose link sets carry
** the transceiver attributes as texts, a network editor environment with an
** empty model in a private model directory, node models written as files,
** and helpers that add nodes, subnets and links.
*/
#ifndef LINKS_FIXTURE_H
#define LINKS_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nt_int.h"

namespace links_fixture {

inline AttrT_Static_Def def(const char *name, int type, double dflt, const char *text) {
    AttrT_Static_Def d;
    obj_attr_static_def_init(&d, name, type);
    d.default_value = dflt;
    d.default_text = text;
    return d;
}

/* Sites 34-36, 39-41 and links 33, 37, 38, 42, the rest of the 43 rows
** empty (so modules use the model utilities' own sets). */
struct Sets {
    std::vector<AttrT_Static_Def> sdefs[43];
    std::vector<AttrT_Def> defs[43];
    std::vector<AttrT_Object_Row> rows;
    std::vector<int> unhint;

    Sets() {
        auto site = [&](int id, bool subnet) {
            auto &v = sdefs[id];
            v.push_back(def("name", AttrC_String, AttrC_None_Dbl, "node"));
            v.push_back(def("model", AttrC_String, AttrC_None_Dbl, "NONE"));
            v.push_back(def("x position", AttrC_Double, 0, nullptr));
            v.push_back(def("y position", AttrC_Double, 0, nullptr));
            if (subnet) {
                v.push_back(def("x span", AttrC_Double, 0, nullptr));
                v.push_back(def("y span", AttrC_Double, 0, nullptr));
            }
            v.push_back(def("icon name", AttrC_Icon_Name, AttrC_None_Dbl, "fixed"));
            v.push_back(def("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr));
        };
        for (int id : {34, 35, 36}) site(id, false);
        for (int id : {39, 40, 41}) site(id, true);
        auto link = [&](int id, bool duplex) {
            auto &v = sdefs[id];
            v.push_back(def("name", AttrC_String, AttrC_None_Dbl, "link"));
            v.push_back(def("model", AttrC_String, AttrC_None_Dbl, "NONE"));
            if (duplex) {
                for (const char *n : {"transmitter a", "receiver a", "transmitter b", "receiver b"})
                    v.push_back(def(n, AttrC_String, AttrC_None_Dbl, ""));
            } else {
                v.push_back(def("transmitter", AttrC_String, AttrC_None_Dbl, ""));
                v.push_back(def("receiver", AttrC_String, AttrC_None_Dbl, ""));
            }
            v.push_back(def("data rate", AttrC_Double, ObjC_Unspec_Dbl, nullptr));
            v.push_back(def("packet formats", AttrC_String, AttrC_None_Dbl,
                            "all formatted,unformatted"));
            v.push_back(def("color", AttrC_Color, 0, nullptr));
            v.push_back(def("doc file", AttrC_String, AttrC_None_Dbl, "nt_link"));
            v.push_back(def("tooltip", AttrC_String, AttrC_None_Dbl, ""));
            v.push_back(def("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr));
        };
        link(33, false);
        link(37, true);
        link(38, false);
        link(42, false);
        rows.resize(43);
        unhint.resize(43);
        for (int id = 0; id < 43; id++) {
            memset(&rows[id], 0, sizeof rows[id]);
            rows[id].type_id = id;
            if (sdefs[id].empty()) continue;
            defs[id].resize(sdefs[id].size());
            memset(defs[id].data(), 0, sizeof(AttrT_Def) * defs[id].size());
            rows[id].static_defs = sdefs[id].data();
            rows[id].defs = defs[id].data();
            rows[id].count = static_cast<int>(sdefs[id].size());
            rows[id].unhint_count = &unhint[id];
        }
    }
};

inline void table_install() {
    static Sets *sets = new Sets;
    obj_object_table_set(sets->rows.data(), static_cast<int>(sets->rows.size()));
}

/* One transceiver module of a node model file. */
struct Module {
    int type;
    const char *name;
    double rate;
    const char *formats;
    bool rate_promoted = false;
};

/* An environment with an empty network model, a private model directory
** and the toolkit driver reset. */
class Links : public ::testing::Test {
  protected:
    NtT_Env_State *env = nullptr;
    NtT_Model *m = nullptr;
    std::string dir;

    void SetUp() override {
        table_install();
        hux::driver::reset();
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        char tmpl[] = "/tmp/nt_links_XXXXXX";
        dir = mkdtemp(tmpl);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nt_alloc_env();
        nt_install_env(env);
        nt_init_env_no_update();
        m = NtI_Model_Ptr;
    }
    void TearDown() override {
        hux::driver::reset();
        nt_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
    }

    /* Writes a node model of the modules, with associations between the
    ** index pairs given, and drops the depot's copy. */
    void node_model(const char *name, const std::vector<Module> &mods,
                    const std::vector<std::pair<int, int>> &assocs = {}) {
        NdT_Model *nd = nd_model_create();
        snprintf(nd->name, sizeof nd->name, "%s", name);
        for (const Module &mm : mods) {
            NdT_Module *mod = nd_module_alloc(mm.type, mm.name);
            obj_attr_set_dbl(mod->attr_obj, "channel [0].data rate", 0, mm.rate);
            obj_attr_set_str(mod->attr_obj, "channel [0].packet formats", 0, mm.formats);
            if (mm.rate_promoted) {
                ObjT_Attr *a = nullptr;
                obj_attr_obtain_by_name(mod->attr_obj, "channel [0].data rate", &a);
                obj_attr_promote(a);
            }
            ASSERT_EQ(nd_module_add(nd, mod), 1);
        }
        for (auto [s, d] : assocs)
            ASSERT_EQ(nd_connection_add(nd, nd_connection_alloc(NdC_Conn_Assoc, s, d)), 1);
        ASSERT_EQ(nd_model_write_file(nd), 1);
        nd_model_destroy(nd);
        yardep_replace(YarI_Node_Model_Depot, name);
    }

    NtT_Site *add_site(int type, const char *name, const char *model, double x = 10,
                       double y = 10, int parent_id = 0) {
        NtT_Site *s = nt_site_alloc();
        s->type = type;
        s->parent_id = parent_id;
        obj_object_create(s, obj_attr_def_array_get(nt_site_type_id(type)),
                          obj_attr_def_count_get(nt_site_type_id(type)), &s->attr_obj);
        obj_attr_set_str(s->attr_obj, "name", 0, name);
        obj_attr_set_str(s->attr_obj, "model", 0, model ? model : "NONE");
        obj_attr_set_dbl(s->attr_obj, "x position", 0, x);
        obj_attr_set_dbl(s->attr_obj, "y position", 0, y);
        if (NT_SITE_IS_SUBNET(type)) {
            obj_attr_set_dbl(s->attr_obj, "x span", 0, 10);
            obj_attr_set_dbl(s->attr_obj, "y span", 0, 10);
            s->subnet_data = nt_subnet_data_alloc();
            NtT_Site *parent = nt_site_id_to_ptr(m, parent_id);
            nt_subnet_data_init(parent ? parent->subnet_data : nullptr, s, 0, 1.0, 20.0, 0, 0);
        }
        EXPECT_EQ(nt_objbase_site_add(m, s), 1);
        nt_default_icon_set(s);
        return s;
    }

    /* A link of the kind from a to b (a tap: a the node, bus the bus),
    ** with one path point per end. */
    NtT_Link *add_link(int type, const char *name, NtT_Site *a, NtT_Site *b,
                       NtT_Link *bus = nullptr, int parent_id = 0) {
        NtT_Link *l = nt_link_alloc();
        l->type = type;
        l->parent_id = parent_id;
        int id = nt_link_type_id(type);
        obj_object_create(l, obj_attr_def_array_get(id), obj_attr_def_count_get(id), &l->attr_obj);
        obj_attr_set_str(l->attr_obj, "name", 0, name);
        switch (type) {
        case NtC_Link_Simplex: {
            auto *e = static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
            e->src_site_id = a ? a->id : -1;
            e->src_site = a;
            e->dest_site_id = b ? b->id : -1;
            e->dest_site = b;
            l->end_data = e;
            break;
        }
        case NtC_Link_Duplex: {
            auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
            e->a_site_id = a ? a->id : -1;
            e->a_site = a;
            e->b_site_id = b ? b->id : -1;
            e->b_site = b;
            l->end_data = e;
            break;
        }
        case NtC_Link_Bus:
            l->end_data = Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
            break;
        case NtC_Link_Tap: {
            auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
            e->bus_id = bus ? bus->id : -1;
            e->bus = bus;
            e->site_id = a ? a->id : -1;
            e->site = a;
            l->end_data = e;
            break;
        }
        }
        for (int k = 0; k < 2; k++) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            c->x = 5 + 10 * k;
            c->y = 5;
            Kel_Ll_Append_Tail(l->path, c);
        }
        EXPECT_EQ(nt_objbase_link_add(m, l), 1);
        return l;
    }

    static std::string text(ObjT_Object *obj, const char *name) {
        char t[OBJC_TEXT_SIZE] = "";
        ObjT_Attr *a = nullptr;
        if (obj_attr_obtain_by_name(obj, name, &a) == 1) obj_attr_value_get(nullptr, a, t);
        return t;
    }
    static void set(NtT_Link *l, const char *name, const char *value) {
        obj_attr_set_str(l->attr_obj, name, 0, value);
    }
    static std::vector<std::string> errors(NtT_Link *l) {
        std::vector<std::string> v;
        for (int i = 0; l->cons_errors && i < l->cons_errors->count; i++)
            v.push_back(Kel_Textlist_Line_Get(l->cons_errors, i));
        return v;
    }
    /* The canvas point of a position of the current subnet. */
    HuxT_Point canvas(double x, double y) {
        HuxT_Point p;
        nt_unit_to_virtual(nt_current_subnet(m)->subnet_data, x, y, &p);
        return p;
    }
    std::string last_message() {
        auto msgs = hux::driver::messages();
        return msgs.empty() ? "" : hux::driver::message_text(msgs.back());
    }
};

} // namespace links_fixture

#endif /* LINKS_FIXTURE_H */
