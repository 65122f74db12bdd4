/*
** Test fixture of the network attribute handlers: objects made from the
** attribute tables' own definitions of the network sets (with the
** network editor's handlers bound), an installed network environment with
** an empty model, and helpers that build sites and links.
**
** The sets are read from the tables library (silta) at run time.  Its
** transceiver records keep a numeric default; here they hold texts
** ("NONE", or node name, ".", module name), the form that the transceiver
** assignment gives them.  The fixture never replaces the object library's
** object table: objects are made straight from these definitions.
*/
#ifndef NTSP_HNDL_FIXTURE_H
#define NTSP_HNDL_FIXTURE_H

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nt_int.h"

namespace hndl_fixture {

namespace drv = hux::driver;

/* Built definitions of the current network sets 33 to 42. */
struct Sets {
    std::vector<AttrT_Static_Def> sdefs[43];
    std::vector<AttrT_Def> defs[43];
    Sets() {
        const char *dir = getenv("NME_LIB_DIR");
        std::string path = std::string(dir ? dir : NME_BINARY_DIR "/lib") + "/libsilta.so";
        void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        auto *rows = lib ? static_cast<AttrT_Object_Row *>(dlsym(lib, "ZorI_Object_Table")) : nullptr;
        if (!rows) {
            ADD_FAILURE() << "attribute tables not found: " << path;
            return;
        }
        for (int id = 33; id <= 42; id++) {
            const AttrT_Object_Row &row = rows[id];
            sdefs[id].assign(row.static_defs, row.static_defs + row.count);
            for (AttrT_Static_Def &d : sdefs[id]) {
                if (strncmp(d.name, "transmitter", 11) == 0 || strncmp(d.name, "receiver", 8) == 0) {
                    d.default_value = AttrC_None_Dbl;
                    d.default_text = "NONE";
                }
            }
            defs[id].resize(sdefs[id].size());
            memset(defs[id].data(), 0, sizeof(AttrT_Def) * defs[id].size());
            obj_attr_def_array_build(sdefs[id].data(), defs[id].data(),
                                     static_cast<int>(sdefs[id].size()), nullptr);
        }
    }
};

inline Sets &sets() {
    static Sets *s = new Sets;
    return *s;
}

inline ObjT_Object *object(void *owner, int type_id) {
    ObjT_Object *obj = nullptr;
    Sets &s = sets();
    obj_object_create(owner, s.defs[type_id].data(), static_cast<int>(s.defs[type_id].size()), &obj);
    return obj;
}

/* Handlers run: limits, test, pre-insert, store, post-insert. */
constexpr int kEdit = ObjC_Set_Test | ObjC_Set_Insert;

struct Hndl : ::testing::Test {
    NtT_Env_State *env = nullptr;
    std::string dir;

    void SetUp() override {
        sets();
        drv::reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        dir = std::filesystem::temp_directory_path() /
              ("ntsp_hndl_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nt_alloc_env();
        ASSERT_NE(env, nullptr);
        nt_install_env(env);
        nt_init_env_no_update();
    }
    void TearDown() override {
        if (env) nt_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
    NtT_Model *m() { return env->model; }
    NtT_Site *top() { return nt_site_id_to_ptr(m(), 0); }

    /* A site of the kind at (x, y) of the subnet parent_id; subnets get
    ** the span and data of their own in the parent's unit. */
    NtT_Site *site(int type, const char *name, int parent_id = 0, double x = 0, double y = 0,
                   double xs = 10, double ys = 10) {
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
            NtT_Site *parent = nt_site_id_to_ptr(m(), parent_id);
            s->unit = parent && parent->subnet_data ? parent->subnet_data->unit : 0;
            nt_subnet_data_init(parent ? parent->subnet_data : nullptr, s, s->unit, 1.0, 20.0, 0, 0);
        }
        EXPECT_EQ(nt_objbase_site_add(m(), s), 1);
        return s;
    }

    /* A simplex or duplex link from a to b, or a tap (a the tapped node) of
    ** bus, in the subnet parent_id, with a path of the given points. */
    NtT_Link *link(int type, const char *name, NtT_Site *a, NtT_Site *b, int parent_id = 0,
                   NtT_Link *bus = nullptr, std::vector<NtT_Coord> path = {{0, 0, 0}, {5, 5, 0}}) {
        NtT_Link *l = nt_link_alloc();
        l->type = type;
        l->parent_id = parent_id;
        l->attr_obj = object(l, nt_link_type_id(type));
        if (name) obj_attr_set_str(l->attr_obj, "name", 0, name);
        if (type == NtC_Link_Simplex) {
            auto *e = static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
            e->src_site = a;
            e->dest_site = b;
            l->end_data = e;
        } else if (type == NtC_Link_Duplex) {
            auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
            e->a_site = a;
            e->b_site = b;
            l->end_data = e;
        } else if (type == NtC_Link_Bus) {
            l->end_data = Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
        } else {
            auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
            e->bus = bus;
            e->site = a;
            l->end_data = e;
        }
        for (const NtT_Coord &p : path) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            *c = p;
            Kel_Ll_Append_Tail(l->path, c);
        }
        EXPECT_EQ(nt_objbase_link_add(m(), l), 1);
        return l;
    }

    static std::string text(ObjT_Object *obj, const char *attr) {
        char t[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, obj, attr, t);
        return t;
    }
    static int set_text(ObjT_Object *obj, const char *attr, const char *value, int mode = kEdit) {
        return obj_attr_set(nullptr, obj, attr, mode, value);
    }
    static NtT_Coord point(NtT_Link *l, int n) {
        return *static_cast<NtT_Coord *>(Kel_Ll_Position_N(l->path, n < 0 ? l->path->count + n : n));
    }
};

} // namespace hndl_fixture

#endif /* NTSP_HNDL_FIXTURE_H */
