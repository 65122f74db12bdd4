/*
** Test fixture of the network section: small attribute definition sets
** for the site and link kinds (the attributes the model utilities and the
** network editor read, with the names of the network attribute tables),
** an object table holding them at their type ids, and helpers that build
** sites and links.  Shared by the model utilities' and the network
** editor's tests.
*/
#ifndef NET_FIXTURE_H
#define NET_FIXTURE_H

#include <string.h>

#include <string>
#include <vector>

#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"

namespace net_fixture {

inline AttrT_Static_Def def(const char *name, int type, double dflt, const char *text) {
    AttrT_Static_Def d;
    memset(&d, 0, sizeof d);
    d.name = name;
    d.type = type;
    d.file_type = AttrC_No_File_Type;
    d.flags_a = AttrC_Flag_A_Base;
    d.flags_b = AttrC_Flag_B_Base;
    d.class_word = AttrC_Class_Value;
    d.always_one = 1;
    d.always_two = 2;
    d.test_hndl = obj_hndl_null_test;
    d.pre_insert_hndl = obj_hndl_pre_insert;
    d.post_insert_hndl = obj_hndl_post_insert;
    d.present_hndl = obj_hndl_present;
    d.recalc_hndl = obj_hndl_recalc;
    d.info_hndl = obj_hndl_info;
    d.default_value = dflt;
    d.default_text = text;
    d.low_limit = AttrC_None_Dbl;
    d.high_limit = AttrC_None_Dbl;
    return d;
}

/* Definition sets, one per kind; kept for the life of the process. */
struct Sets {
    std::vector<AttrT_Static_Def> sdefs[43];
    std::vector<AttrT_Def> defs[43];
    std::vector<AttrT_Object_Row> rows;
    std::vector<int> unhint;

    Sets() {
        auto site = [&](int id, const char *dname, bool subnet, const char *icon) {
            auto &v = sdefs[id];
            v.push_back(def("name", AttrC_String, AttrC_None_Dbl, dname));
            v.push_back(def("model", AttrC_Offered, AttrC_None_Dbl, "NONE"));
            v.push_back(def("x position", AttrC_Double, 0, nullptr));
            v.push_back(def("y position", AttrC_Double, 0, nullptr));
            if (subnet) {
                v.push_back(def("x span", AttrC_Double, 0, nullptr));
                v.push_back(def("y span", AttrC_Double, 0, nullptr));
            }
            v.push_back(def("threshold", AttrC_Double, 0, nullptr));
            v.push_back(def("icon name", AttrC_Icon_Name, AttrC_None_Dbl, icon));
            v.push_back(def("priority", AttrC_Integer, 0, nullptr));
            v.push_back(def("condition", AttrC_Toggle, 1, nullptr));
            v.push_back(def("doc file", AttrC_String, AttrC_None_Dbl, "nt_node"));
            v.push_back(def("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr));
        };
        site(34, "f", false, "fixed_comm");
        site(35, "m", false, "mobile_comm");
        site(36, "s", false, "sat_comm");
        site(39, "fixed_n", true, "subnet");
        site(40, "mobile_n", true, "subnet (mobile)");
        site(41, "sat_n", true, "subnet (sat)");
        auto link = [&](int id, const char *dname) {
            auto &v = sdefs[id];
            v.push_back(def("name", AttrC_String, AttrC_None_Dbl, dname));
            v.push_back(def("model", AttrC_Offered, AttrC_None_Dbl, "NONE"));
            v.push_back(def("data rate", AttrC_Double, 1024, nullptr));
            v.push_back(def("color", AttrC_Color, 0, nullptr));
            v.push_back(def("packet formats", AttrC_String, AttrC_None_Dbl,
                            "all formatted,unformatted"));
            v.push_back(def("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr));
        };
        link(33, "lb");
        link(37, "ld");
        link(38, "ls");
        link(42, "lt");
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

/* Installs the fixture's object table (once per process). */
inline void install() {
    static Sets *sets = new Sets;
    static bool done = false;
    if (!done) {
        obj_object_table_set(sets->rows.data(), static_cast<int>(sets->rows.size()));
        done = true;
    }
}

/* A new attribute object of the kind's row, owned by owner. */
inline ObjT_Object *object(void *owner, int type_id) {
    install();
    ObjT_Object *obj = nullptr;
    obj_object_create(owner, obj_attr_def_array_get(type_id), obj_attr_def_count_get(type_id),
                      &obj);
    return obj;
}

/* Adds a site of the kind named name at (x, y) to the subnet parent_id. */
inline NtT_Site *add_site(NtT_Model *m, int type, const char *name, int parent_id = 0,
                          double x = 0, double y = 0, double xs = 10, double ys = 10) {
    NtT_Site *s = nt_site_alloc();
    s->type = type;
    s->parent_id = parent_id;
    s->attr_obj = object(s, nt_site_type_id(type));
    obj_attr_set_str(s->attr_obj, "name", 0, name);
    obj_attr_set_dbl(s->attr_obj, "x position", 0, x);
    obj_attr_set_dbl(s->attr_obj, "y position", 0, y);
    if (NT_SITE_IS_SUBNET(type)) {
        obj_attr_set_dbl(s->attr_obj, "x span", 0, xs);
        obj_attr_set_dbl(s->attr_obj, "y span", 0, ys);
        s->subnet_data = nt_subnet_data_alloc();
        NtT_Site *parent = nt_site_id_to_ptr(m, parent_id);
        s->unit = parent && parent->subnet_data ? parent->subnet_data->unit : 0;
        nt_subnet_data_init(parent ? parent->subnet_data : nullptr, s, s->unit, 1.0, 20.0, 0, 0);
    }
    if (nt_objbase_site_add(m, s) != 1) {
        nt_site_dealloc(s);
        return nullptr;
    }
    return s;
}

/* Adds a point-to-point link (simplex or duplex) from a to b, or a tap
** (a the bus's tapped node, bus the bus) to the subnet parent_id. */
inline NtT_Link *add_link(NtT_Model *m, int type, const char *name, NtT_Site *a, NtT_Site *b,
                          int parent_id = 0, NtT_Link *bus = nullptr) {
    NtT_Link *l = nt_link_alloc();
    l->type = type;
    l->parent_id = parent_id;
    l->attr_obj = object(l, nt_link_type_id(type));
    if (name) obj_attr_set_str(l->attr_obj, "name", 0, name);
    switch (type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
        e->src_site = a;
        e->dest_site = b;
        l->end_data = e;
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
        e->a_site = a;
        e->b_site = b;
        l->end_data = e;
        break;
    }
    case NtC_Link_Bus:
        l->end_data = Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
        break;
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
        e->bus = bus;
        e->site = a;
        l->end_data = e;
        break;
    }
    }
    auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
    c->x = 1.5;
    c->y = -2.25;
    Kel_Ll_Append_Tail(l->path, c);
    if (nt_objbase_link_add(m, l) != 1) {
        nt_link_dealloc(l);
        return nullptr;
    }
    return l;
}

inline std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

} // namespace net_fixture

#endif /* NET_FIXTURE_H */
