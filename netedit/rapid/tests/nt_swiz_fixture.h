/*
** The startup wizard tests' fixture: an installed network environment over
** the attribute tables' own object table, with its top subnet shown, the
** two preferences the wizard edits at known values, and the wizard driven
** page by page through the toolkit's driver as a user would.
*/
#ifndef NT_SWIZ_FIXTURE_H
#define NT_SWIZ_FIXTURE_H

#include <string>
#include <vector>

#include "nme_testkit_netenv.h"
#include "rapid/nt_swiz.h"
#include "zor.h"

namespace swiz_test {

namespace drv = hux::driver;
using Words = std::vector<std::string>;

struct Swiz : tk::Net_Test {
    Swiz() : tk::Net_Test({tk::Table::Real, true, true, true}) {}
    void SetUp() override {
        tk::Net_Test::SetUp();
        ZorE_Use_Metric = 0;
        ZorE_Use_Startup_Wizard = 1;
        KelX_Env_Attr_Changes_Clear();
    }
    NtT_Swiz_Data *data() { return &env->swiz; }
    NtT_Swiz_State *state() { return env->swiz.state; }

    /* The page on screen, or null when no run is going on. */
    HuxT_Dbox *page() { return data()->up ? data()->dbox[data()->current_dialog] : nullptr; }
    std::string title() {
        HuxT_Dbox *p = page();
        return p ? Hux_Dbox_Title_Get(p) : "";
    }
    bool press(const char *button) { return drv::press_button(page(), button); }
    bool next() { return press("next_button"); }
    bool back() { return press("back_button"); }
    bool quit() { return press("cancel_button"); }
    bool cell(const char *table, int row, int col = 0) {
        return drv::click_cell(page(), table, row, col);
    }
    std::string label(const char *control) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(page(), control);
        return c ? Hux_Ctl_Label_Get(c) : "<none>";
    }

    /* Starts the wizard and goes on to the scale page with an empty
    ** network. */
    void to_scale_page() {
        Nt_Swiz_Top();
        ASSERT_TRUE(next());
        ASSERT_TRUE(next());
        ASSERT_EQ(title(), "Choose Network Scale");
    }
    /* From the start to the page after the scale page, with that scale
    ** and the metric box as given. */
    void after_scale(int scale, bool metric = false) {
        to_scale_page();
        ASSERT_TRUE(drv::set_check(page(), "use_metric", metric));
        ASSERT_TRUE(cell("scale_table", scale));
        ASSERT_TRUE(next());
    }
    /* Titles shown by pressing the button until the page has that title
    ** (at most ten presses); the titles after each press. */
    std::vector<std::string> walk(const char *button, const std::string &until) {
        std::vector<std::string> seen;
        for (int i = 0; i < 10 && title() != until; i++) {
            if (!press(button)) break;
            seen.push_back(title());
        }
        return seen;
    }

    static void file(int kind, const char *name, const std::string &text) {
        ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
    }
    static std::vector<std::string> pref_writes() {
        std::vector<std::string> names;
        for (int i = 0; i < KelX_Env_Attr_Change_Count(); i++)
            names.push_back(KelX_Env_Attr_Change_Name(i));
        return names;
    }
    static std::vector<std::string> lines(const KelT_Textlist *l) {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) out.push_back(Kel_Textlist_Line_Get(l, i));
        return out;
    }
};

} // namespace swiz_test

#endif /* NT_SWIZ_FIXTURE_H */
