/*
** Test fixture of the external system editor: an installed, initialised
** environment on an empty model, typed files in a temporary folder, the
** port and model attribute sets in the object table, and helpers that
** place ports as the user does (a port tool, then a click by the chip).
**
** With the default options the chip lies at (120, 120), 8 x 9 cells of 24
** pixels: the top side runs from x 120 to 312 above y 120, the left side
** from y 120 to 336 left of x 120.
*/
#ifndef ESYS_FIXTURE_H
#define ESYS_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attr_esd.h"
#include "esys_int.h"
#include "hux_driver.h"
#include "nme_testkit_net.h"

namespace esys_fixture {

namespace drv = hux::driver;

inline AttrT_Object_Row *esd_rows() {
    static AttrT_Object_Row rows[60];
    static bool filled = false;
    if (filled) return rows;
    filled = true;
    for (int i = 0; i < 60; i++) rows[i].type_id = i;
    rows[58] = {EsdI_Port_Static_Attr_Def,
                EsdI_Port_Attr_Def,
                EsdC_Port_Attr_Count,
                &EsdI_Port_Unhint_Attr_Count,
                58,
                0};
    rows[59] = {EsdI_Model_Static_Attr_Def,
                EsdI_Model_Attr_Def,
                EsdC_Model_Attr_Count,
                &EsdI_Model_Unhint_Attr_Count,
                59,
                0};
    return rows;
}

struct Esd : ::testing::Test {
    EsdT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp;
    std::string dir;

    void SetUp() override {
        obj_object_table_set(esd_rows(), 60);
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        Hux_Create_Mode_Set(0);
        tmp = std::make_unique<tk::Temp_Dir>("esdtest");
        dir = tmp->path();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        esys_clipboard_empty(&EsdI_Clipboard);
        env = esys_alloc_env();
        ASSERT_NE(env, nullptr);
        esys_install_env(env);
        esys_init_env();
        /* The canvas procedures the host binds. */
        Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, esys_select_obj);
        Hux_Window_Proc_Set(0, HUXC_WIN_DOUBLE_CLICK, esys_dbl_left);
        Hux_Window_Proc_Set(0, HUXC_WIN_MIDDLE_CLICK, reinterpret_cast<void (*)(void)>(middle));
        Hux_Window_Proc_Set(0, HUXC_WIN_REDRAW, redraw);
    }
    static void middle(void *) { esys_middle_click(); }
    static void redraw(void) { esys_redraw(); }
    void TearDown() override {
        drv::reset();
        esys_clipboard_empty(&EsdI_Clipboard);
        if (env) esys_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }

    EsdT_Model *m() { return EsdI_Model_Ptr; }
    int count() { return m()->ports->count; }
    EsdT_Port *port(int n) { return static_cast<EsdT_Port *>(m()->ports->items[n]); }

    /* Clicks with the in-port tool at (x, y); the new port or null. */
    EsdT_Port *place_at(int x, int y, void (*tool)(void) = esys_in_port_create) {
        int before = count();
        tool();
        drv::click(x, y);
        if (count() != before + 1) return nullptr;
        return port(before);
    }
    /* A port on the side at the offset (cell centres, default options). */
    EsdT_Port *place(int side, int offset) {
        int g = EsdI_Display_Options.grid_unit, x = m()->chip_x, y = m()->chip_y;
        int along = offset * g + g / 2;
        switch (side) {
        case 1: return place_at(x + along, y - 10);
        case 2: return place_at(x + along, y + m()->chip_height + 10);
        case 3: return place_at(x - 10, y + along);
        default: return place_at(x + m()->chip_width + 10, y + along);
        }
    }
    static std::string attr(ObjT_Object *obj, const char *name) {
        char text[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, obj, name, text);
        return text;
    }
    static std::string name(EsdT_Port *p) { return attr(p->attr_obj, "name"); }
    static int int_attr(ObjT_Object *obj, const char *name) { return esd_attr_int(obj, name); }
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
    /* Stores a value through the object library as a dialog does (limits,
    ** test, handlers): 1 or -1, the refusal in obj_attr_error. */
    static int set_int(ObjT_Object *obj, const char *name, int v) {
        return obj_attr_set_int(obj, name, ObjC_Set_Test | ObjC_Set_Insert, v);
    }
    static int set_str(ObjT_Object *obj, const char *name, const char *v) {
        return obj_attr_set_str(obj, name, ObjC_Set_Test | ObjC_Set_Insert, v);
    }
};

} // namespace esys_fixture

#endif /* ESYS_FIXTURE_H */
