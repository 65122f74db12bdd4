// Tests of the press and its deferred deselection, area selection, the
// double click that opens a module's process model or external system
// definition in the editor of that kind, and the attribute dialog titles.
#include <stdlib.h>

#include "nd_fixture.h"
#include "zor.h"

namespace {
using namespace nd_fixture;

// Input goes in through the drv driver as presses, drags and releases, and the result is read back
// from the objects' select_info, the open dialogs or the editor manager's request log. Select
// places processors at x 100, 300 and 500 on y 100 and writes their selection as a string, so a
// table row can give the state before and after as text. A press takes effect in two steps, at
// once and when no double click has followed, and the tests look between the two. DoubleClick
// builds on the same press but points editor types at other libraries, so its teardown must put
// the registrations back.
const int kToggle = EDSC_MOD_TOGGLE, kExtend = EDSC_MOD_EXTEND;

struct Select : Node {
    NdT_Module *p[3] = {};
    void three() {
        for (int i = 0; i < 3; i++) ASSERT_NE(p[i] = place(nd_create_processor, 100 + 200 * i, 100), nullptr);
    }
    // One character per module in the order of the model's list: a select_info of -2 is selected,
    // anything else counts as not selected.
    std::string marks() {
        std::string s;
        for (int i = 0; i < m()->modules->count; i++) s += module_at(i)->select_info == -2 ? 'x' : '.';
        return s;
    }
    /* A fresh window with the three processors marked as before says ('x'
    ** selected). */
    void fresh(const char *before) {
        // A table test needs a new window for each row. The extra TearDown and SetUp stay paired
        // with the ones the test framework runs around the test, and the pointers in p are stale
        // until three() places new modules.
        TearDown();
        SetUp();
        three();
        for (int i = 0; i < 3; i++) sel(p[i], before[i] == 'x');
    }
    /* An area from (x1, y1) to (x2, y2) with the modifiers at the release. */
    void area(int x1, int y1, int x2, int y2, int mods = 0) {
        // The press carries no modifier, so what an area does with the selection is decided by the
        // modifiers at its release.
        press(x1, y1);
        drv::release(x2, y2, mods);
    }
};

TEST_F(Select, APlainPressDeselectsTheOthersOnlyWhenNoDoubleClickFollows) {
    three();
    sel(p[0]);
    sel(p[1]);
    // The point is on p[2]. It joins the selection at once, while p[0] and p[1] stay selected
    // until it is known that no double click follows.
    press(500, 100);
    EXPECT_EQ(marks(), "xxx");
    drv::no_double_click();
    EXPECT_EQ(marks(), "..x");
}

TEST_F(Select, PressesByModifier) {
    struct Case {
        const char *what;
        const char *before;
        int at, mods;
        const char *at_once, *after;
        bool grabber;
    } cases[] = {
        {"plain on a selected one keeps all", "xx.", 0, 0, "xx.", "xx.", true},
        {"toggle on a selected one", "xx.", 0, kToggle, ".x.", ".x.", false},
        {"toggle on an unselected one", "x..", 1, kToggle, "xx.", "xx.", true},
        {"extend on an unselected one", "x..", 2, kExtend, "x.x", "x.x", true},
        {"plain on an unselected one", "x..", 1, 0, "xx.", ".x.", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        fresh(k.before);
        // The index gives the point, so at = 2 presses at x 500, the centre of the third
        // processor.
        press(100 + 200 * k.at, 100, k.mods);
        EXPECT_EQ(marks(), k.at_once);
        drv::no_double_click();
        // Only the last row differs here from what the press showed at once: "xx." becomes ".x.",
        // as a plain press on an unselected module is the one that defers work.
        EXPECT_EQ(marks(), k.after);
        /* A drag moves only with a grabber installed. */
        short x = p[k.at]->pos.x;
        // Toggling a module off leaves nothing to drag, so that row expects the drag to report
        // false. The other presses leave the pressed module selected and draggable.
        EXPECT_EQ(drv::drag(0, 64), k.grabber);
        // The drag is vertical, so y leaves 100 when the module moves. The position must be
        // unchanged exactly in the row without a grabber.
        EXPECT_EQ(p[k.at]->pos.x == x && p[k.at]->pos.y == 100, !k.grabber);
    }
}

TEST_F(Select, APressOnEmptyCanvasDeselectsAllWhenItCompletes) {
    three();
    sel(p[0]);
    // The processors are on y 100, so this point is clear of them. Press, release and the end of
    // the double click wait are all gone through before the selection is read.
    press(100, 400);
    drv::release(100, 400);
    drv::no_double_click();
    EXPECT_EQ(marks(), "...");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// The areas are chosen around the centres at x 100, 300 and 500: 250 to 350 holds only p[1], 450
// to 550 only p[2], and 0 to 350 both p[0] and p[1]. The first two rows fix the size limit: 8 in
// both directions is too small, while 9 in one direction is enough even with 1 in the other.
TEST_F(Select, AreasBySizeAndModifier) {
    struct Case {
        const char *what;
        const char *before;
        int x1, y1, x2, y2, mods;
        const char *after;
    } cases[] = {
        {"8 by 8 changes nothing", "x..", 300, 300, 308, 308, 0, "x.."},
        /* a 9 by 1 area holds nothing and replaces the selection */
        {"9 by 1 is applied", "x..", 300, 300, 309, 301, 0, "..."},
        {"replace: inside on, outside off", "x..", 250, 50, 350, 150, 0, ".x."},
        {"toggle: inside flips, outside stays", "xx.", 0, 50, 350, 150, kToggle, "..."},
        {"extend: inside added, outside stays", "x..", 450, 50, 550, 150, kExtend, "x.x"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        fresh(k.before);
        area(k.x1, k.y1, k.x2, k.y2, k.mods);
        EXPECT_EQ(marks(), k.after);
        EXPECT_EQ(Hux_State_Depth(), 0); /* the area's state is released on every path */
    }
}

TEST_F(Select, AnAreaTakesConnectionsAndAnnotationsWhollyInside) {
    three();
    NdT_Connection *s = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_NE(s, nullptr);
    AnnotT_Obj *a = shape("note", 100, 300, 40, 20);
    ASSERT_NE(a, nullptr);
    // The square from 50 to 350 holds p[0], p[1], the stream between them and the note, while p[2]
    // at x 500 is outside.
    area(50, 50, 350, 350);
    EXPECT_EQ(marks(), "xx.");
    EXPECT_EQ(s->select_info, -2);
    EXPECT_EQ(Annot_Get_Selection(a), AnnotC_Selected);
}

/* ------------------------------------------------------------------------
** Double click: the editor of the module's kind, reached by environment
** type through the editor manager.
*/
struct DoubleClick : Node {
    void SetUp() override {
        Node::SetUp();
        obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
        // The environment variable takes precedence, so the tests can run against libraries in
        // another folder than the build's.
        const char *dir = getenv("NME_LIB_DIR");
        ZorX_Library_Dir_Set(dir ? dir : NME_BINARY_DIR "/lib");
        // Emptied last, so the log a test compares holds only the requests it caused itself.
        ZorX_Env_Requests_Clear();
    }
    void TearDown() override {
        // The editors are reset before "pr" and "esys" are registered again, because tests here
        // give both other libraries or type names that would otherwise stay for the tests that
        // follow.
        ZorX_Reset();
        ZorX_Editor_Register("pr", "process", 9, "fenri");
        ZorX_Editor_Register("esys", "esd", 57, "lumic");
        Node::TearDown();
    }
    // Returns null when the tool placed nothing, so callers assert on the result before they
    // double click.
    NdT_Module *module(void (*tool)(void), const char *attr_name, const char *model) {
        NdT_Module *mod = place(tool, 100, 100);
        if (mod) obj_attr_set_str(mod->attr_obj, attr_name, 0, model);
        return mod;
    }
    void double_click_at(int x, int y) {
        // The press has to come first, since a double click acts only on a module that was
        // pressed. The handler takes no arguments, so the point is passed in Hux_Point.
        press(x, y);
        Hux_Point = HuxT_Point{static_cast<short>(x), static_cast<short>(y)};
        nd_dbl_left();
    }
};

TEST_F(DoubleClick, WithoutTheEditorsLibraryTheRequestIsMadeAndNothingOpens) {
    ASSERT_EQ(ZorX_Editor_Register("pr", "process", 9, "no_such_library"), 1);
    ASSERT_EQ(ZorX_Editor_Register("esys", "esd", 57, "no_such_library"), 1);
    struct Case {
        void (*tool)(void);
        const char *attr, *model, *requests;
    } cases[] = {
        {nd_create_processor, "process model", "pm_a", "find process pm_a\nopen process pm_a\n"},
        {nd_create_queue, "process model", "pm_q", "find process pm_q\nopen process pm_q\n"},
        {nd_create_esys, "esys model", "es_a", "find esd es_a\nopen esd es_a\n"},
        {nd_create_igen, "name", "g", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        TearDown();
        SetUp();
        // The TearDown of this pass has just registered the usual libraries again, so the missing
        // one has to be set in every pass.
        ASSERT_EQ(ZorX_Editor_Register("pr", "process", 9, "no_such_library"), 1);
        ASSERT_EQ(ZorX_Editor_Register("esys", "esd", 57, "no_such_library"), 1);
        NdT_Module *mod = module(k.tool, k.attr, k.model);
        ASSERT_NE(mod, nullptr);
        double_click_at(100, 100);
        // Each editor type is first asked for an open window of the model and then to open one. A
        // generator has no model to edit, so its log stays empty.
        EXPECT_EQ(ZorX_Env_Requests(), std::string(k.requests));
        EXPECT_EQ(ZorX_Env_Count(), 0);
        /* The double click left the selection as it was before. */
        EXPECT_EQ(mod->select_info, -1);
    }
}

TEST_F(DoubleClick, AnOpenProcessEditorIsMadeCurrentElseOneOpens) {
    /* The manager's fake editor stands in as the process editor. */
    ASSERT_EQ(ZorX_Library_Load("zor_fake_editor"), 1) << ZorX_Last_Error();
    // Moves "pr" to another type name, so that "process" stands for the fake editor alone once
    // "fk" takes it.
    ASSERT_EQ(ZorX_Editor_Register("pr", "process_unbuilt", 9, "fenri"), 1);
    ASSERT_EQ(ZorX_Editor_Register("fk", "process", 9, nullptr), 1) << ZorX_Last_Error();
    NdT_Module *mod = module(nd_create_processor, "process model", "pm_a");
    ASSERT_NE(mod, nullptr);
    double_click_at(100, 100);
    ASSERT_EQ(ZorX_Env_Count(), 1);
    ZorT_Env *opened = Zor_Current_Env_Ptr();
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->type_name, "process");
    EXPECT_STREQ(opened->model_name, "pm_a");
    nd_install_env(env); /* back in the node window */
    ZorX_Env_Requests_Clear();
    double_click_at(100, 100);
    // The find now succeeds, so the log has an install in place of the open and the count stays at
    // one.
    EXPECT_EQ(ZorX_Env_Count(), 1);
    EXPECT_EQ(ZorX_Env_Requests(), std::string("find process pm_a\ninstall process pm_a\n"));
    EXPECT_EQ(Zor_Current_Env_Ptr(), opened);
    nd_install_env(env);
    ZorX_Reset();
    // TearDown gives "process" back to "pr" but does not touch "fk", so the fake editor has to
    // leave that type name here.
    ASSERT_EQ(ZorX_Editor_Register("fk", "fake", 99, nullptr), 1);
}

TEST_F(DoubleClick, OnAModuleThatWasNotPressedDoesNothing) {
    NdT_Module *mod = module(nd_create_processor, "process model", "pm_a");
    ASSERT_NE(mod, nullptr);
    press(400, 400); /* the press was elsewhere */
    // The pointer is on the module, which shows that its position alone is not enough.
    Hux_Point = HuxT_Point{100, 100};
    nd_dbl_left();
    EXPECT_EQ(ZorX_Env_Requests(), std::string(""));
}

/* ------------------------------------------------------------------------
** Attribute dialogs
*/
TEST_F(Select, AttributeDialogTitles) {
    obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
    NdT_Module *p0 = place(nd_create_processor, 100, 100);
    NdT_Module *q0 = place(nd_create_queue, 300, 100);
    NdT_Module *p1 = place(nd_create_processor, 300, 300);
    ASSERT_TRUE(p0 && q0 && p1);
    // Takes the queue's first input port, so the stream from p_0 below gets port 1 and its title
    // tells the two port numbers apart.
    ASSERT_NE(connect(nd_stream_create, {{300, 300}, {300, 100}}), nullptr); /* q_0 port 0 */
    // The bends at (200, 160) here and (100, 250) in the wire give points where the pointer meets
    // one connection and no module.
    NdT_Connection *s = connect(nd_stream_create, {{100, 100}, {200, 160}, {300, 100}});
    NdT_Connection *w = connect(nd_statwire_create, {{100, 100}, {100, 250}, {300, 100}});
    ASSERT_TRUE(s && w);
    // With "NONE" as submodule the title has only the module and the statistic, "p_0.s".
    obj_attr_set_str(w->attr_obj, "submodule", 0, "NONE");
    obj_attr_set_str(w->attr_obj, "src stat", 0, "s");
    obj_attr_set_str(w->attr_obj, "dest stat", 0, "x");
    struct Case {
        int x, y;
        const char *title;
    } cases[] = {
        {100, 100, "(p_0) Attributes"},
        {200, 160, "p_0 [0] -> q_0 [1]"},
        {100, 250, "p_0.s -> q_0.x"},
    };
    for (const Case &k : cases) {
        Hux_Point = HuxT_Point{static_cast<short>(k.x), static_cast<short>(k.y)};
        nd_edit_obj();
        EXPECT_NE(drv::dialog(k.title), nullptr) << k.title;
    }
    /* A processor's process model joins the model's references. */
    obj_attr_set_str(p0->attr_obj, "process model", 0, "pm_a");
    Hux_Point = HuxT_Point{100, 100};
    nd_edit_obj();
    // The find gives the line's index, which may be 0, so presence is tested with >= 0.
    EXPECT_EQ(Kel_Textlist_Line_Find(m()->processes, "pm_a") >= 0, true);
    /* Nothing under the pointer: nothing opens. */
    size_t open = drv::dialogs().size();
    Hux_Point = HuxT_Point{600, 600};
    nd_edit_obj();
    EXPECT_EQ(drv::dialogs().size(), open);
}

} // namespace
