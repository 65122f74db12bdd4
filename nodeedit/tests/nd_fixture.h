/*
** Test fixture of the node editor: an installed, initialised environment
** on an empty model, typed files in a temporary folder, and helpers that
** place modules and draw connections as the user does (palette tool, then
** clicks on the canvas).
*/
#ifndef ND_FIXTURE_H
#define ND_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annot_rows.h"
#include "hux_driver.h"
#include "nd_int.h"
#include "nme_testkit.h"

namespace nd_fixture {

namespace drv = hux::driver;

struct Node : ::testing::Test {
    NdT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp; /* the typed files' folder */
    std::string dir;

    void SetUp() override {
        obj_object_table_set(annot_rows(), ANNOT_ROWS_COUNT); /* annotations only */
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        Hux_Create_Mode_Set(0);
        tmp = std::make_unique<tk::Temp_Dir>("ndtest");
        dir = tmp->path();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nd_alloc_env();
        ASSERT_NE(env, nullptr);
        nd_install_env(env);
        nd_init_env();
    }
    void TearDown() override {
        drv::reset();
        if (env) nd_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }

    NdT_Model *m() { return NdI_Model_Ptr; }

    /* Places a module of the kind at (x, y) with its palette tool. */
    NdT_Module *place(void (*tool)(void), int x, int y) {
        int before = m()->modules->count;
        tool();
        drv::click(x, y);
        if (m()->modules->count != before + 1) return nullptr;
        return static_cast<NdT_Module *>(m()->modules->items[before]);
    }
    /* Draws a connection with the tool through the points; the connection
    ** added to the model, or null. */
    NdT_Connection *connect(void (*tool)(void), std::vector<std::pair<int, int>> points) {
        int before = m()->connections->count;
        tool();
        for (auto [x, y] : points) drv::path_click(x, y);
        if (m()->connections->count != before + 1) return nullptr;
        return static_cast<NdT_Connection *>(m()->connections->items[before]);
    }
    /* A module by the first tool at (100, 100), one by the second at
    ** (300, 100) and a connection drawn from the first to the second; the
    ** connection, or null when any step failed. */
    NdT_Connection *joined(void (*src_tool)(void), void (*dest_tool)(void),
                           void (*conn_tool)(void)) {
        if (!place(src_tool, 100, 100) || !place(dest_tool, 300, 100)) return nullptr;
        return connect(conn_tool, {{100, 100}, {300, 100}});
    }
    /* A shape annotation of the name on the canvas box (x, y, w, h), added
    ** to the model as the annotation library adds a new one. */
    AnnotT_Obj *shape(const char *name, int x, int y, int w, int h) {
        AnnotT_Obj *a = annot_obj_create(0, 0);
        if (!a) return nullptr;
        obj_attr_set_str(a->objptr, "name", 0, name);
        nd_new_annot_obj(a);
        HuxT_Rect r = {static_cast<short>(x), static_cast<short>(y), static_cast<short>(w),
                       static_cast<short>(h)};
        Annot_Rect_Coord_Hux_To_Loc(&r, a);
        return a;
    }
    /* Marks selected (-2) or not (-1), as the editor does. */
    static void sel(NdT_Module *mod, bool on = true) { nd_module_set_selection(mod, on ? -2 : -1); }
    static void sel(NdT_Connection *c, bool on = true) {
        nd_connection_set_selection(c, on ? -2 : -1);
    }
    /* A left press at (x, y) with the modifiers, as the host hands it on. */
    static void press(int x, int y, int mods = 0) {
        Hux_Point = HuxT_Point{static_cast<short>(x), static_cast<short>(y)};
        QelS_Event.state = mods;
        nd_select_obj();
    }
    NdT_Module *module_at(int n) { return static_cast<NdT_Module *>(m()->modules->items[n]); }
    static std::string attr(ObjT_Object *obj, const char *name) {
        char text[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, obj, name, text);
        return text;
    }
    static std::string name(NdT_Module *mod) { return attr(mod->attr_obj, "name"); }
    static std::string name(NdT_Connection *c) { return attr(c->attr_obj, "name"); }
    /* The last message box's lines joined by " | ". */
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
};

} // namespace nd_fixture

#endif /* ND_FIXTURE_H */
