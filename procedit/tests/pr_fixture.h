/*
** Test fixture of the process editor: an installed, initialised
** environment on an empty model, the annotation and process attribute
** definitions in the object table, typed files in a temporary folder, and
** helpers that place states and draw transitions as the user does
** (palette tool, then clicks on the canvas).
*/
#ifndef PR_FIXTURE_H
#define PR_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annot_rows.h"
#include "attr_proc.h"
#include "hux_driver.h"
#include "nme_testkit_net.h"
#include "pr_int.h"

namespace pr_fixture {

namespace drv = hux::driver;

/* The annotation rows with the process state and transition rows. */
inline AttrT_Object_Row *process_rows() {
    AttrT_Object_Row *rows = annot_rows();
    rows[51] = {PrI_State_Static_Attr_Def, PrI_State_Attr_Def, PrC_State_Attr_Count, nullptr, 51, 0};
    rows[52] = {PrI_Trans_Static_Attr_Def, PrI_Trans_Attr_Def, PrC_Trans_Attr_Count, nullptr, 52, 0};
    return rows;
}

struct Process : ::testing::Test {
    PrT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp;
    std::string dir;

    void SetUp() override {
        obj_object_table_set(process_rows(), ANNOT_ROWS_COUNT);
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        Hux_Create_Mode_Set(0);
        tmp = std::make_unique<tk::Temp_Dir>("prtest");
        dir = tmp->path();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        pr_clipboard_reset(&PrI_Clipboard);
        env = pr_alloc_env();
        ASSERT_NE(env, nullptr);
        pr_install_env(env);
        pr_init_env();
        bind_canvas();
    }
    /* The canvas procedures the host binds (again after a driver reset). */
    static void bind_canvas() {
        Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, pr_select_obj);
        Hux_Window_Proc_Set(0, HUXC_WIN_DOUBLE_CLICK, pr_dbl_left);
    }
    void TearDown() override {
        drv::reset();
        if (env) pr_close(env);
        pr_clipboard_reset(&PrI_Clipboard);
        Annot_Clipboard_Reset(Annot_Clipboard_Get_Global());
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }

    PrT_Model *m() { return PrI_Model_Ptr; }
    PrT_State *state_at(int n) { return static_cast<PrT_State *>(m()->states->items[n]); }
    PrT_Transition *trans_at(int n) {
        return static_cast<PrT_Transition *>(m()->transitions->items[n]);
    }

    /* Places a state at (x, y) with the palette tool; the new state or null. */
    PrT_State *place(int x, int y) {
        int before = m()->states->count;
        pr_state_create();
        drv::click(x, y);
        if (m()->states->count != before + 1) return nullptr;
        return state_at(before);
    }
    /* Draws a transition through the points; the new one, or null. */
    PrT_Transition *connect(std::vector<std::pair<int, int>> points) {
        int before = m()->transitions->count;
        if (pr_transition_create() != 1) return nullptr;
        for (auto [x, y] : points) drv::path_click(x, y);
        if (m()->transitions->count != before + 1) return nullptr;
        return trans_at(before);
    }
    static std::string attr(ObjT_Object *obj, const char *name) {
        char text[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, obj, name, text);
        return text;
    }
    static std::string name(PrT_State *s) { return attr(s->attr_obj, "name"); }
    static std::string name(PrT_Transition *t) { return attr(t->attr_obj, "name"); }
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
    /* How many texts equal to text the canvas shows. */
    static int texts_on_canvas(const std::string &text) {
        int n = 0;
        for (const auto &f : drv::display_list())
            if (f.kind == "text" && f.text == text) n++;
        return n;
    }
};

} // namespace pr_fixture

#endif /* PR_FIXTURE_H */
