// What the filter tests share: vectors from point lists, execution lists
// built the way the engine and the interface build them, and an element
// attribute object.
#ifndef FI_TEST_UTIL_H
#define FI_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fi_int.h"
#include "hux_driver.h"
#include "nme_testkit_ve.h"

namespace fitest {

using tk::at_index;
using tk::EOD;
using tk::MINF;
using tk::NC;
using tk::PINF;
using tk::points_of;
using tk::Pts;
using tk::UNDEF;
using tk::vec_of;

inline char *text(const std::string &s) {
    auto *t = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    std::memcpy(t, s.c_str(), s.size() + 1);
    return t;
}

/* An input cell of a new shared vector with count 1. */
inline FiT_Exec_Inv *inv_cell(const std::string &name, const Pts &p) {
    auto *cell = static_cast<FiT_Exec_Inv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Inv)));
    cell->name = text(name);
    cell->vec = fi_exec_vec_create(vec_of(p));
    return cell;
}

inline FiT_Exec_Param *param_cell(const std::string &name, double value) {
    auto *cell = static_cast<FiT_Exec_Param *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Param)));
    cell->name = text(name);
    cell->value = value;
    return cell;
}

/* The attribute object of an element (its four built-in attributes). */
inline ObjT_Object *elem_object() {
    ObjT_Object *obj = nullptr;
    obj_attr_def_array_get(2); /* the table's arrays are built on first use */
    obj_object_create(nullptr, FiI_Elem_Attr_Def, FiC_Elem_Attr_Count, &obj);
    return obj;
}

inline size_t message_count() { return hux::driver::messages().size(); }
inline std::vector<std::string> last_message() {
    auto all = hux::driver::messages();
    return all.empty() ? std::vector<std::string>{} : all.back();
}

/* The texts of the list (freed, the list emptied). */
inline std::vector<std::string> texts(KelT_Ll_Desc *list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count; i++) {
        out.push_back(static_cast<char *>(list->items[i]));
        Kel_Free_Memory(list->items[i]);
    }
    Kel_Ll_Clear(list);
    return out;
}

/* Runs the handle on named inputs and parameters; the result's points, or
** nothing when the run failed. */
struct Outcome {
    int result;
    Pts points;
    int draw_style;
    double max_val, min_val;
};
inline Outcome execute(int desc, const std::vector<std::pair<std::string, Pts>> &inputs,
                       const std::vector<std::pair<std::string, double>> &params) {
    KelT_Ll_Desc *in = Kel_Ll_Create(), *par = Kel_Ll_Create();
    for (auto &[name, pts] : inputs) {
        Kel_Ll_Append_Tail(in, text(name));
        Kel_Ll_Append_Tail(in, vec_of(pts));
    }
    for (auto &[name, value] : params) {
        Kel_Ll_Append_Tail(par, text(name));
        auto *d = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
        *d = value;
        Kel_Ll_Append_Tail(par, d);
    }
    VeT_Vector out;
    Ve_Init(&out);
    Outcome r{Fi_Execute(desc, in, par, &out), points_of(&out), out.draw_style, out.max_val,
              out.min_val};
    EXPECT_EQ(in->count, 0);
    EXPECT_EQ(par->count, 0);
    Ve_Free(&out);
    Kel_Ll_Destroy(in);
    Kel_Ll_Destroy(par);
    return r;
}

} // namespace fitest

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fitest {

/* Typed files go to a fresh folder of the build tree for each test. */
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(NME_BINARY_DIR) / "test-files" / "filter" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string d = dir_.string();
        const char *dirs[] = {d.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    void TearDown() override { Kel_Tfile_Dirs_Set(0, nullptr); }
    std::string file_text(const std::string &name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void file_put(const std::string &name, const std::string &text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

/* A new element of the model, appended, with that name and filter. */
inline FiT_Elem *add_elem(FiT_Model *m, const char *name, const char *filter) {
    FiT_Elem *e = fi_elem_create(m);
    obj_attr_set(nullptr, e->attr_obj, "name", 0, name);
    obj_attr_set(nullptr, e->attr_obj, "filter model", 0, filter);
    fi_elem_params_update(e, e->attr_obj);
    fi_elem_inputs_update(e, m, 0);
    Kel_Ll_Append_Tail(m->elem_ll, e);
    return e;
}

/* A new connection from src into input index of dest, appended. */
inline FiT_Conn *add_conn(FiT_Model *m, FiT_Elem *src, FiT_Elem *dest, int index) {
    FiT_Conn *c = fi_conn_create(m);
    auto *in = static_cast<FiT_Input_Desc *>(dest->input_ll->items[index]);
    c->src_elem_id = src->id;
    c->dest_elem_id = dest->id;
    c->dest_elem = dest;
    c->dest_index = index;
    in->conn_id = c->id;
    obj_attr_set(nullptr, c->attr_obj, "dest input", 0, in->name);
    Kel_Ll_Append_Tail(m->conn_ll, c);
    return c;
}

/* add_elem placed at (x, y). */
inline FiT_Elem *placed_elem(FiT_Model *m, const char *name, const char *filter, int x, int y) {
    FiT_Elem *e = add_elem(m, name, filter);
    e->x = static_cast<int16_t>(x);
    e->y = static_cast<int16_t>(y);
    return e;
}

/* add_conn with a two-point path from src's position to dest's. */
inline FiT_Conn *wired_conn(FiT_Model *m, FiT_Elem *src, FiT_Elem *dest, int index) {
    FiT_Conn *c = add_conn(m, src, dest, index);
    Hux_Path_Point_Append(&c->path, src->x, src->y);
    Hux_Path_Point_Append(&c->path, dest->x, dest->y);
    return c;
}

inline std::vector<std::string> input_names(const FiT_Elem *e) {
    std::vector<std::string> out;
    for (int i = 0; i < e->input_ll->count; i++)
        out.push_back(static_cast<FiT_Input_Desc *>(e->input_ll->items[i])->name);
    return out;
}

/* Writes the model as the compiled filter of that name. */
inline void compile_to(FiT_Model *m, const char *name) {
    KelT_File *f = Kel_Tfile_Open_Write(46, name);
    ASSERT_NE(f, nullptr);
    fi_model_write_exec(m, f);
    ASSERT_EQ(Kel_Tfile_Close(f), 1);
}

} // namespace fitest

#endif // FI_TEST_UTIL_H
