/*
** Test fixture of the node editor: an installed, initialised environment
** on an empty model, typed files in a temporary folder, and helpers that
** place modules and draw connections as the user does (palette tool, then
** clicks on the canvas).
*/
#ifndef ND_FIXTURE_H
#define ND_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annot_rows.h"
#include "hux_driver.h"
#include "nd_int.h"
#include "nme_testkit_net.h"

namespace nd_fixture {

namespace drv = hux::driver;

/* An object table for the tests that need more of a module than its name:
** the annotation rows, and small sets of the processor (19), queue (24)
** and external system (32) with their model attributes, the queue's
** subqueues (a compound of rows of kind 31, two attributes each) and the
** pt-to-pt transmitter channel rows (23). */
#define ND_TEST_ROWS_COUNT 61
inline AttrT_Object_Row *node_test_rows() {
    static AttrT_Object_Row rows[ND_TEST_ROWS_COUNT];
    static AttrT_Static_Def processor[2], queue[3], esys[3], subq_row[2], subq_comp[2], chan_row[2];
    static AttrT_Def processor_d[2], queue_d[3], esys_d[3], subq_row_d[2], chan_row_d[2];
    static bool filled = false;
    if (filled) return rows;
    filled = true;
    AttrT_Object_Row *annot = annot_rows();
    for (int i = 0; i < ND_TEST_ROWS_COUNT; i++) {
        rows[i] = i < ANNOT_ROWS_COUNT ? annot[i] : AttrT_Object_Row{};
        rows[i].type_id = i;
    }
    auto file = [](AttrT_Static_Def *d, const char *name, int kind, const char *dflt) {
        obj_attr_static_def_init(d, name, AttrC_Typed_File);
        d->file_type = kind;
        d->default_text = dflt;
    };
    obj_attr_static_def_init(&processor[0], "name", AttrC_String);
    file(&processor[1], "process model", 9, "NONE");
    obj_attr_static_def_init(&subq_row[0], "pk capacity", AttrC_Double);
    obj_attr_static_def_init(&subq_row[1], "bit capacity", AttrC_Double);
    obj_attr_static_def_init(&subq_comp[0], "count", AttrC_Integer);
    subq_comp[0].default_value = 1;
    subq_comp[0].post_insert_hndl = obj_hndl_count_post_insert;
    obj_attr_static_def_init(&subq_comp[1], "list", AttrC_Row_List);
    subq_comp[1].comp_defs = subq_row;
    subq_comp[1].comp_count = 2;
    obj_attr_static_def_init(&queue[0], "name", AttrC_String);
    file(&queue[1], "process model", 9, "NONE");
    obj_attr_static_def_init(&queue[2], "subqueue", AttrC_Compound);
    queue[2].comp_defs = subq_comp;
    queue[2].comp_count = 2;
    queue[2].post_insert_hndl = obj_comp_attr_post_insert;
    obj_attr_static_def_init(&esys[0], "name", AttrC_String);
    file(&esys[1], "process model", 9, "NONE");
    file(&esys[2], "esys model", 57, "NONE");
    obj_attr_static_def_init(&chan_row[0], "data rate", AttrC_Double);
    obj_attr_static_def_init(&chan_row[1], "packet formats", AttrC_String);
    rows[19] = {processor, processor_d, 2, nullptr, 19, 0};
    rows[24] = {queue, queue_d, 3, nullptr, 24, 0};
    rows[32] = {esys, esys_d, 3, nullptr, 32, 0};
    rows[31] = {subq_row, subq_row_d, 2, nullptr, 31, 0};
    rows[23] = {chan_row, chan_row_d, 2, nullptr, 23, 0};
    return rows;
}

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
    /* A second node window, installed and initialised (the test closes it). */
    static NdT_Env_State *second_window() {
        NdT_Env_State *other = nd_alloc_env();
        if (!other) return nullptr;
        nd_install_env(other);
        nd_init_env();
        return other;
    }
    /* Closes the fixture's window while the other one is current, then the
    ** other one: whether the dialog d went with the fixture's window. */
    bool closing_window_closes(HuxT_Dbox *d, NdT_Env_State *other) {
        nd_install_env(other);
        nd_close(env);
        env = nullptr;
        bool gone = !is_open(d);
        nd_close(other);
        return gone;
    }
    static bool is_open(HuxT_Dbox *d) {
        auto all = drv::dialogs();
        return std::find(all.begin(), all.end(), d) != all.end();
    }
    /* The last message box's lines joined by " | ". */
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
};

} // namespace nd_fixture

#endif /* ND_FIXTURE_H */
