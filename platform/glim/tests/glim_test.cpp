/*
** The schedule editor stand-in counts the openings of its dialog.
*/
#include <gtest/gtest.h>

#include "glim.h"

namespace {

TEST(Glim, EachOpeningIsCounted) {
    const int before = GlimX_Open_Count();
    Sched_Edit_Dbox_Open();
    Sched_Edit_Dbox_Open();
    EXPECT_EQ(GlimX_Open_Count(), before + 2);
}

} // namespace
