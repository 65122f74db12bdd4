// What the analysis tests share: statistics from point lists, results
// files written into a model directory of their own, and a fixture that
// leaves no configuration current and no message behind.
#ifndef AN_TEST_UTIL_H
#define AN_TEST_UTIL_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nme_testkit_ve.h"

namespace antest {

using tk::at_index;
using tk::EOD;
using tk::MINF;
using tk::NC;
using tk::PINF;
using tk::Pts;
using tk::UNDEF;
inline void fill(VeT_Vector *vec, const Pts &p) { tk::vec_fill(vec, p); }
inline Pts points(const VeT_Vector *v) { return tk::points_of(v); }

/* A new statistic holding the points, with a full name. */
inline AnT_Vector *stat_of(const Pts &p, const char *full_name = "f: a.b") {
    AnT_Vector *v = an_vector_create();
    fill(&v->data, p);
    Kel_Str_Dyn_Replace(&v->full_name, full_name);
    return v;
}

inline std::string text(const char *t) { return t ? t : "(null)"; }

/* Owns what a test makes; released at the end. */
struct Panel_Deleter {
    void operator()(AnT_Panel *p) const { an_panel_destroy(p); }
};
struct Model_Deleter {
    void operator()(AnT_Model *m) const { an_model_destroy(m); }
};
struct Vector_Deleter {
    void operator()(AnT_Vector *v) const { an_dealloc_vector(v); }
};
using Panel_Ptr = std::unique_ptr<AnT_Panel, Panel_Deleter>;
using Model_Ptr = std::unique_ptr<AnT_Model, Model_Deleter>;
using Vector_Ptr = std::unique_ptr<AnT_Vector, Vector_Deleter>;

/* One results-file element to write: its type, name, parent (an index of
** the list, -1 for the root), annotation and points (none: no vector). */
struct Elem {
    int type;
    std::string name;
    int parent;
    std::string annotation;
    Pts pts;
    bool has_vector = false;
};

/* Every test runs in a model directory and an administration directory
** of its own (the test kit's, with error prints kept and no file locked),
** with no current configuration and a clean toolkit. */
class Fixture : public tk::Model_Dirs_Test {
protected:
    Fixture() : Model_Dirs_Test("an") {}
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        hux::driver::reset();
        Amptr = nullptr;
    }
    void TearDown() override {
        Amptr = nullptr;
        hux::driver::reset();
        Model_Dirs_Test::TearDown();
    }
    /* A file of that name in the model directory. */
    std::string model_file(const std::string &name) const { return models + "/" + name; }
    /* The kit's text of a typed file beside the texts of this folder. */
    using Model_Dirs_Test::text;
    static std::string text(const char *t) { return antest::text(t); }
    /* Writes a results file of that name (kind 29): elements in order,
    ** each after its parent.  The vector of an element is taken from vecs
    ** when given there by index. */
    void write_ov(const char *name, const std::vector<Elem> &elems,
                  const std::vector<std::pair<int, const VeT_Vector *>> &vecs = {}) {
        OvT_Writer *w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        ASSERT_NE(w, nullptr);
        std::vector<int> index;
        for (const Elem &e : elems) {
            int at = Ov_Writer_Element_Add(w, e.parent < 0 ? 0 : index[size_t(e.parent)], e.type,
                                           e.name.c_str(), e.annotation.empty() ? nullptr : e.annotation.c_str());
            ASSERT_GT(at, 0) << e.name;
            index.push_back(at);
            if (e.has_vector) {
                VeT_Vector v;
                Ve_Init(&v);
                fill(&v, e.pts);
                ASSERT_EQ(Ov_Writer_Vector_Set(w, at, &v), 1);
                Ve_Free(&v);
            }
        }
        for (auto &[i, v] : vecs) ASSERT_EQ(Ov_Writer_Vector_Set(w, index[size_t(i)], v), 1);
        ASSERT_EQ(Ov_Writer_Write(w, name), 1);
        Ov_Writer_Destroy(w);
    }
    static std::vector<std::string> messages() { return tk::messages(); }
};

/* Elements of a statistic with data. */
inline Elem stat_elem(const std::string &name, int parent, Pts pts, const std::string &annotation = "") {
    return {OvC_Elem_Statistic, name, parent, annotation, std::move(pts), true};
}
inline Elem level(int type, const std::string &name, int parent) { return {type, name, parent, "", {}, false}; }

} // namespace antest

#endif // AN_TEST_UTIL_H
