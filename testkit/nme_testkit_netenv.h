/*
** The test kit's network editor layer (library nme_testkit_netenv): an
** installed network editor environment with a private model directory, over
** one of the kit's small tables or the real object table, and the test
** fixtures of the network editor's parts built on it.  Environments of
** other editors go beside this one, built the same way.
*/
#ifndef NME_TESTKIT_NETENV_H
#define NME_TESTKIT_NETENV_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "nme_testkit_net.h"
#include "nt_int.h"

namespace tk {

namespace drv = hux::driver;

/* The object table an environment runs over. */
enum class Table { Plain, Transceivers, Real };

/* Makes the attribute tables' object table the object library's. */
void real_table_install();
/* A new attribute object of the attribute tables' network sets 33-42 with
** the network editor's handlers bound, its transceiver records holding
** texts ("NONE", or node name, ".", module name) as the transceiver
** assignment gives them instead of the tables' numeric default.  The
** object library's table is left as it is. */
ObjT_Object *real_net_object(void *owner, int type_id);

struct Net_Env_Options {
    Table table = Table::Plain;
    bool init = true;      /* the empty model of nt_init_env_no_update */
    bool show_top = false; /* the top subnet installed on the canvas */
    bool draw = true;      /* the environment's draw state */
};

/* A network editor environment, installed: a fresh toolkit, no recorded
** errors or locks, model files in a private directory; closed, and the
** directory removed, with the owner. */
class Net_Env {
public:
    explicit Net_Env(const std::string &tag, Net_Env_Options options = {});
    ~Net_Env();
    Net_Env(const Net_Env &) = delete;
    Net_Env &operator=(const Net_Env &) = delete;

    NtT_Env_State *env = nullptr;
    NtT_Model *model() const { return env->model; }
    const std::string &dir() const { return dir_.path(); }

private:
    Temp_Dir dir_;
};

/* The name of the running test, for temporary directories. */
std::string test_tag();

/* The canvas pixel of a position of the current subnet. */
HuxT_Point pixel_of(NtT_Model *m, double x, double y);

/* Base of the network editor's fixtures: the environment for every test. */
struct Net_Test : ::testing::Test {
    explicit Net_Test(Net_Env_Options options = {}) : options_(options) {}
    NtT_Env_State *env = nullptr;
    std::string dir;

    void SetUp() override {
        env_ = std::make_unique<Net_Env>(test_tag(), options_);
        env = env_->env;
        dir = env_->dir();
    }
    void TearDown() override { env_.reset(); }
    NtT_Model *m() { return env->model; }
    NtT_Site *top() { return nt_site_id_to_ptr(m(), 0); }
    HuxT_Point pixel(double x, double y) { return pixel_of(m(), x, y); }
    HuxT_Point canvas(double x, double y) { return pixel_of(m(), x, y); }
    static std::vector<std::string> messages() { return tk::messages(); }
    static std::string last_message() { return tk::last_message(); }

private:
    Net_Env_Options options_;
    std::unique_ptr<Net_Env> env_;
};

/* Placing, selection, zoom, maps and command packets: the plain table and
** an empty model whose top subnet (degrees, resolution 2) is shown with the
** scroll bars centred, so canvas pixel (5000 + px, 5000 + py) shows
** longitude -180 + px / 2 and latitude 90 - py / 2 on an 800 x 600 canvas. */
struct Canvas : Net_Test {
    Canvas() : Net_Test({Table::Plain, true, true, true}) {}
    static NtT_Map_View *view(NtT_Site *s) { return nt_subnet_map_view(s->subnet_data); }
    static int views(NtT_Site *s) { return s->subnet_data->bkg_desc.views->count; }

    /* A site with the default icon of its kind. */
    NtT_Site *site(int type, const char *name, int parent = 0, double x = 0, double y = 0,
                   double xs = 10, double ys = 10) {
        NtT_Site *s = add_site(m(), type, name, parent, x, y, xs, ys);
        if (s) nt_default_icon_set(s);
        return s;
    }
    /* A link without ends along the points. */
    NtT_Link *link(int type, const char *name, std::vector<Point> pts, int parent = 0) {
        return add_link(m(), type, name, nullptr, nullptr, parent, nullptr, pts);
    }
    static double attr(NtT_Site *s, const char *name) {
        double v = 0;
        obj_attr_get(nullptr, s->attr_obj, name, &v);
        return v;
    }
};

/* Clicks, moves and the clipboard: the canvas procedures bound as the host
** binds them, the model editable, and an empty network clipboard. */
struct Ops : Canvas {
    void SetUp() override;
    /* A link of the kind from a to b (a tap: a its node, bus its bus)
    ** along the points. */
    NtT_Link *plink(int type, const char *name, NtT_Site *a, NtT_Site *b, std::vector<Point> pts,
                    int parent = 0, NtT_Link *bus = nullptr) {
        return add_link(m(), type, name, a, b, parent, bus, pts);
    }
    void press_at(double x, double y, int mods = 0) {
        HuxT_Point p = pixel(x, y);
        hux::driver::press(p.x, p.y, mods);
    }
    void click_at(double x, double y, int mods = 0) {
        HuxT_Point p = pixel(x, y);
        hux::driver::click(p.x, p.y, mods);
    }
    static double pos(NtT_Site *s, const char *axis) { return attr(s, axis); }
    static std::vector<Point> points(NtT_Link *l) { return tk::points(l); }
    /* Names of the sites (or links) of a subnet, in list order. */
    std::vector<std::string> site_names(int parent = 0);
    std::vector<std::string> link_names(int parent = 0);
    int selected_count() { return nt_objbase_selected_count(m()); }
};

/* The links part: links whose transceivers are texts, node model files. */
struct Links : Net_Test {
    Links() : Net_Test({Table::Transceivers, true, false, true}) {}
    NtT_Model *m = nullptr;
    void SetUp() override {
        Net_Test::SetUp();
        m = Net_Test::m();
    }

    /* Writes a node model of the modules, with associations between the
    ** index pairs given. */
    void node_model(const char *name, const std::vector<Module> &mods,
                    const std::vector<std::pair<int, int>> &assocs = {}) {
        ASSERT_TRUE(node_model_write(name, {mods, assocs, {}, {}, {}}));
    }
    NtT_Site *add_site(int type, const char *name, const char *model, double x = 10, double y = 10,
                       int parent_id = 0);
    /* A link of the kind from a to b (a tap: a the node, bus the bus),
    ** with one path point per end. */
    NtT_Link *add_link(int type, const char *name, NtT_Site *a, NtT_Site *b,
                       NtT_Link *bus = nullptr, int parent_id = 0) {
        NtT_Link *l =
            tk::add_link(m, type, name, a, b, parent_id, bus, std::vector<Point>{{5, 5}, {15, 5}});
        EXPECT_NE(l, nullptr);
        return l;
    }
    static std::string text(ObjT_Object *obj, const char *name) { return attr_text(obj, name); }
    static void set(NtT_Link *l, const char *name, const char *value) {
        obj_attr_set_str(l->attr_obj, name, 0, value);
    }
    static std::vector<std::string> errors(NtT_Link *l) { return lines(l->cons_errors); }
};

/* Handlers run: limits, test, pre-insert, store, post-insert. */
constexpr int kEdit = ObjC_Set_Test | ObjC_Set_Insert;

/* The network attribute handlers: objects of the attribute tables' own
** network sets (real_net_object), an empty model. */
struct Hndl : Net_Test {
    Hndl() : Net_Test({Table::Real, true, false, true}) {}
    /* A site of the kind at (x, y) of the subnet parent_id. */
    NtT_Site *site(int type, const char *name, int parent_id = 0, double x = 0, double y = 0,
                   double xs = 10, double ys = 10) {
        NtT_Site *s = add_site(m(), type, name, parent_id, x, y, xs, ys, real_net_object);
        EXPECT_NE(s, nullptr);
        return s;
    }
    /* A simplex or duplex link from a to b, or a tap (a the tapped node) of
    ** bus, in the subnet parent_id, with a path of the given points. */
    NtT_Link *link(int type, const char *name, NtT_Site *a, NtT_Site *b, int parent_id = 0,
                   NtT_Link *bus = nullptr, std::vector<NtT_Coord> path = {{0, 0, 0}, {5, 5, 0}}) {
        NtT_Link *l = add_link(m(), type, name, a, b, parent_id, bus, path, real_net_object);
        EXPECT_NE(l, nullptr);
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
        return *static_cast<NtT_Coord *>(
            Kel_Ll_Position_N(l->path, n < 0 ? l->path->count + n : n));
    }
};

/* Model data texts of a model file: icons by object kind, doc, tooltip. */
struct Data {
    std::vector<std::pair<const char *, const char *>> members;
    std::string json() const;
};

/* The model, action and value dialog handlers: model files in the model
** directory, nodes with a model. */
struct Hndl_Base : Hndl {
    /* A node model file with the modules and model data, and one process. */
    void node_model(const char *name, const std::vector<Module> &mods, const Data &data = {}) {
        ASSERT_TRUE(node_model_write(name, {mods, {}, data.members, {"proc_a"}, {}}));
    }
    /* A model data file of another kind (49, 50, 51) in its format. */
    void data_file(int kind, const char *name, const Data &data);
    NtT_Site *node(int type, const char *name, const char *model, double x, double y) {
        NtT_Site *s = site(type, name, 0, x, y);
        obj_attr_set_str(s->attr_obj, "model", 0, model);
        nt_default_icon_set(s);
        return s;
    }
    static std::vector<std::string> lines(const KelT_Textlist *l) { return tk::lines(l); }
};

/* A query state built by the caller that records every answer. */
struct Query {
    ObjT_Attr_Query_State q{};
    std::vector<std::pair<std::string, int>> answers; /* text ("<null>"), cancelled */
    static void done(ObjT_Attr_Query_State *qs, const char *text, int cancelled) {
        auto *self = static_cast<Query *>(qs->client_data);
        self->answers.push_back({text ? text : "<null>", cancelled});
    }
    Query(ObjT_Object *obj, const char *attr_name) {
        q.object = obj;
        if (obj) obj_attr_obtain_by_name(obj, attr_name, &q.attr);
        q.attr_def = q.attr ? q.attr->def : nullptr;
        q.completion = done;
        q.client_data = this;
    }
    Query(const Query &) = delete;
};

} // namespace tk

#endif /* NME_TESTKIT_NETENV_H */
