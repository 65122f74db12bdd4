/*
** Test fixture of the packet format editor: the attribute tables' object
** table, an installed, initialised environment on an empty model bound to
** the toolkit's canvas window, typed files in a temporary folder, and
** helpers that place fields as the user does (the tool, then a click).
*/
#ifndef PK_FIXTURE_H
#define PK_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attrtab.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pk_int.h"

namespace pk_fixture {

namespace drv = hux::driver;

inline void redraw_proc() { pk_model_redraw(); }

struct Packet : ::testing::Test {
    PkT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp; /* the typed files' folder */

    void SetUp() override {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        Hux_Create_Mode_Set(0);
        tmp = std::make_unique<tk::Temp_Dir>("pktest");
        const char *dirs[] = {tmp->c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, pk_obj_select);
        Hux_Window_Proc_Set(0, HUXC_WIN_DOUBLE_CLICK, pk_dbl_left);
        Hux_Window_Proc_Set(0, HUXC_WIN_REDRAW, redraw_proc);
        env = pk_alloc_env();
        ASSERT_NE(env, nullptr);
        pk_install_env(env);
        pk_init_env();
    }
    void TearDown() override {
        drv::reset();
        if (env) pk_close(env);
        pk_objbase_clear(PkI_Clipboard);
        for (int p : {HUXC_WIN_LEFT_PRESS, HUXC_WIN_DOUBLE_CLICK, HUXC_WIN_REDRAW})
            Hux_Window_Proc_Set(0, p, nullptr);
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }

    PkT_Model *m() { return PkI_Model_Ptr; }
    PkT_Field *field(int n) { return static_cast<PkT_Field *>(m()->fields->items[n]); }

    /* Places a field with its tool by a click at (x, y): the new field, or
    ** null when none was added. */
    PkT_Field *place(int x, int y) {
        int before = m()->fields->count;
        pk_field_create_button();
        drv::click(x, y);
        if (m()->fields->count != before + 1) return nullptr;
        return field(before);
    }
    /* A field whose top-left corner is (x, y) on the grid. */
    PkT_Field *place_at(int x, int y) { return place(x + 80, y + 15); }

    static std::string attr(ObjT_Object *obj, const char *name) {
        char text[OBJC_TEXT_SIZE] = "";
        ObjT_Attr *a = nullptr;
        if (obj_attr_obtain_by_name(obj, name, &a) == 1 && a) obj_attr_value_get(nullptr, a, text);
        return text;
    }
    static std::string name(PkT_Field *f) { return attr(f->object, "name"); }
    /* Stores text as the user types it in an attribute dialog: limits,
    ** test, pre- and post-insert handlers.  1 stored, -1 refused. */
    static int type_value(ObjT_Object *obj, const char *attr_name, const char *text) {
        ObjT_Attr *a = nullptr;
        if (obj_attr_obtain_by_name(obj, attr_name, &a) != 1 || !a) return -1;
        return obj_attr_value_set(nullptr, obj, a, 0, 7, text);
    }
    /* The last message box's lines joined by " | ". */
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
    std::vector<std::string> names() {
        std::vector<std::string> v;
        for (int i = 0; i < m()->fields->count; i++) v.push_back(name(field(i)));
        return v;
    }
};

} // namespace pk_fixture

#endif /* PK_FIXTURE_H */
