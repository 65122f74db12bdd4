/*
** The fixture of the annotation tests: a fresh toolkit and one installed
** test editor with an ordinary mapping.
*/
#ifndef ANNOT_FIXTURE_H
#define ANNOT_FIXTURE_H

#include <gtest/gtest.h>

#include "annot_int.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "test_editor.h"
#include "textlist_dialog.h"

namespace annot_test {

// The editor is constructed before SetUp and destroyed after TearDown, so it has to live through
// both toolkit resets. The hide flag is shared by all editors and is therefore cleared at both
// ends, so that a test which sets it does not affect the next.
class AnnotTest : public ::testing::Test {
protected:
    Editor ed;
    void SetUp() override {
        hux::driver::reset();
        Annot_Hide_Flag_Set(0);
        // Installed only after the reset, so that it meets a fresh toolkit.
        ed.install();
    }
    void TearDown() override {
        Annot_Hide_Flag_Set(0);
        hux::driver::reset();
    }
    static HuxT_Point pt(int x, int y) {
        return HuxT_Point{static_cast<short>(x), static_cast<short>(y)};
    }
    static std::vector<std::string> figures() {
        std::vector<std::string> out;
        for (const auto &f : hux::driver::display_list())
            out.push_back(hux::driver::figure_text(f));
        return out;
    }
    static HuxT_Bbox box_of(AnnotT_Obj *a) {
        HuxT_Bbox b;
        Annot_Obj_Bbox_Get(a, &b);
        return b;
    }
};

} // namespace annot_test

#endif
