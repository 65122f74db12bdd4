/*
** Tests of the action and test handlers: redefining a link's path,
** entering a subnet, deleting a link (a bus with its taps), the priority
** test; and that every handler of actions, models, enumerations and value
** dialogs is bound in the network attribute sets.
*/
#include <dlfcn.h>

#include "attr_net_pending.h"
#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;

// The action tests work on two fixed nodes, A at (20, 20) and B at (80, 20), and lay links between
// or beside them. redefine() starts the handler, which opens a path input; path_click() and
// path_complete() then feed it map positions turned into canvas points, as a user's mouse would.
// The tests look at the path's points while it is open, and at the link and the model after it
// ends. The priority test needs no fixture, and the binding test at the end compares the attribute
// sets with the handlers' addresses.
struct Act : tk::Hndl_Base {
    NtT_Site *a = nullptr, *b = nullptr;
    void SetUp() override {
        Hndl_Base::SetUp();
        a = node(NtC_Site_Fixed_Node, "A", "NONE", 20, 20);
        b = node(NtC_Site_Fixed_Node, "B", "NONE", 80, 20);
    }
    void path_click(double x, double y) {
        HuxT_Point p = canvas(x, y);
        drv::path_click(p.x, p.y);
    }
    void path_complete(double x, double y) {
        HuxT_Point p = canvas(x, y);
        drv::path_complete(p.x, p.y);
    }
    void redefine(NtT_Link *l) { ntsp_hndl_link_redefine(l->attr_obj, nullptr, nullptr); }
    // Counts the drawn paths in the display list; the comparison adds 1 for each match. A link
    // that is taken off or drawn again shows as a change of one.
    size_t path_figures() {
        size_t n = 0;
        for (const auto &f : drv::display_list()) n += f.kind == "path";
        return n;
    }
};

TEST(PrioTest, AcceptsOnlyInsideTheOpenBounds) {
    struct Case {
        int v;
        int result;
    } cases[] = {{0, 1}, {31999, 1}, {-31999, 1}, {32000, -1}, {-32000, -1}, {100000, -1}};
    // The limits themselves are refused: 31999 gives 1 and 32000 gives -1, and likewise below
    // zero.
    for (const Case &c : cases) {
        ObjT_Attr_Value v{};
        v.ival = c.v;
        // Cleared for each case, so a text left by an earlier refusal cannot pass for this one's.
        obj_attr_error_string_set("");
        EXPECT_EQ(ntsp_hndl_prio_test(nullptr, nullptr, &v), c.result) << c.v;
        EXPECT_STREQ(obj_attr_error_string_get(),
                     c.result == 1 ? "" : "Value must be between +-32000, exclusive.");
    }
}

TEST_F(Act, RedefinedSimplexPathKeepsItsEndsNameAndTransceivers) {
    NtT_Link *l = link(NtC_Link_Simplex, "A -> B", a, b);
    // Set by hand, so a new choice of transceivers at the end of the path would show as a changed
    // value.
    set_text(l->attr_obj, "transmitter", "A.tx", 0);
    // Set to 1 first, so that the 0 expected at the end proves the redefinition marked the model
    // as changed.
    m()->saved = 1;
    redefine(l);
    ASSERT_EQ(drv::input_kind(), "path");
    path_click(80, 20); /* starting on the destination is refused */
    EXPECT_TRUE(drv::path_points().empty());
    path_click(20, 20);
    ASSERT_EQ(drv::path_points().size(), 1u);
    path_click(20, 20); /* ending on the source is refused */
    path_click(50, 70); /* nothing there: an intermediate point */
    // The source and the intermediate point; the refused click on the source added nothing. The
    // destination makes it three in the finished path.
    EXPECT_EQ(drv::path_points().size(), 2u);
    path_click(80, 20);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(l->path->count, 3);
    // The position went through canvas coordinates, so it is compared with a tolerance of one
    // unit.
    EXPECT_NEAR(point(l, 1).y, 70, 1);
    EXPECT_EQ(text(l->attr_obj, "name"), "A -> B");
    EXPECT_EQ(text(l->attr_obj, "transmitter"), "A.tx");
    EXPECT_EQ(m()->link_list->count, 1);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Act, AbortedRedefinitionDrawsTheLinkAgainUnchanged) {
    NtT_Link *l = link(NtC_Link_Simplex, "A -> B", a, b);
    // The link has to be in the display list first, or its removal and return could not be
    // counted.
    nt_link_draw(m(), top()->subnet_data, l, &NtI_Hndl_Org, 0);
    size_t drawn = path_figures();
    redefine(l);
    // The old figure is taken off as soon as the redefinition starts, not when the new path is
    // finished.
    EXPECT_EQ(path_figures(), drawn - 1);
    path_click(20, 20);
    drv::path_abort();
    EXPECT_EQ(path_figures(), drawn);
    // The click on the source was accepted into the open path only; the link keeps its own two
    // points until a path is completed.
    EXPECT_EQ(l->path->count, 2);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* A bus's end record is one word: redefining must not write a tap's
** segment into it, and the path ends as a new bus's does. */
TEST_F(Act, RedefinedBusStartsAnywhereAndEndsByDoubleClick) {
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr);
    redefine(bus);
    path_click(10, 80);
    path_click(50, 80); /* an ordinary click: an intermediate point */
    EXPECT_EQ(drv::input_kind(), "path");
    path_complete(90, 80);
    EXPECT_EQ(drv::input_kind(), "");
    ASSERT_EQ(bus->path->count, 3);
    EXPECT_NEAR(point(bus, -1).x, 90, 1);
}

TEST_F(Act, RedefinedTapStartsOnItsOwnBusAndTakesTheHitSegment) {
    // The bus has a corner: segment 0 runs from (10, 60) to (50, 60) and segment 1 from there to
    // (50, 90). The tap begins on segment 0 at (30, 60), so a click at (50, 80) must move it to
    // segment 1.
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr, 0, nullptr,
                         {{10, 60, 0}, {50, 60, 0}, {50, 90, 0}});
    NtT_Link *other =
        link(NtC_Link_Bus, "bus_1", nullptr, nullptr, 0, nullptr, {{10, 40, 0}, {90, 40, 0}});
    NtT_Link *tap = link(NtC_Link_Tap, "bus_0 - A", a, nullptr, 0, bus, {{30, 60, 0}, {20, 20, 0}});
    redefine(tap);
    path_click(40, 40); /* another bus */
    path_click(20, 20); /* the tapped node */
    EXPECT_TRUE(drv::path_points().empty());
    path_click(50, 80); /* the bus's second segment */
    ASSERT_EQ(drv::path_points().size(), 1u);
    // The segment is stored with the first accepted click, while the path is still open.
    EXPECT_EQ(static_cast<NtT_Link_Tap_End *>(tap->end_data)->link_seg, 1);
    path_click(80, 20); /* not the tapped node */
    EXPECT_EQ(drv::path_points().size(), 1u);
    path_click(20, 20);
    EXPECT_EQ(drv::input_kind(), "");
    // Segment 1 is vertical at x = 50, so projection gives that x almost exactly. The tolerance is
    // therefore much tighter than for points that are merely clicked.
    EXPECT_NEAR(point(tap, 0).x, 50, 0.01); /* projected onto its segment */
    (void)other;
}

TEST_F(Act, SubnetViewMakesTheSubnetCurrent) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "west", 0, 50, 50, 20, 20);
    int resets = drv::counters().resets;
    Hux_Set_Scroll_Bars(0.25, 0.75);
    // Fetched before the handler runs, because afterwards the current view is no longer the top
    // one. The scroll bar positions set above must be stored in the view being left.
    NtT_Map_View *top_view = nt_current_map_view(m());
    ntsp_hndl_subnet_view(sub->attr_obj, nullptr, nullptr);
    EXPECT_EQ(m()->current_subnet, sub->id);
    EXPECT_EQ(drv::counters().resets, resets + 1);
    EXPECT_DOUBLE_EQ(top_view->sbar_x, 0.25);
    EXPECT_DOUBLE_EQ(top_view->sbar_y, 0.75);
}

int g_close_calls = 0;
// The hook takes itself off the link, so a link it was set on adds to the count only once.
void close_hook(NtT_Link *l) {
    g_close_calls++;
    l->close_proc = nullptr;
}

TEST_F(Act, DeletingABusDeletesItsTapsRunsCloseHooksAndMarksTheModelChanged) {
    NtT_Link *bus = link(NtC_Link_Bus, "bus_0", nullptr, nullptr);
    NtT_Link *t1 = link(NtC_Link_Tap, "bus_0 - A", a, nullptr, 0, bus);
    link(NtC_Link_Tap, "bus_0 - B", b, nullptr, 0, bus);
    // It shares nodes A and B with the taps but does not hang on the bus, so it must be the one
    // link left of four.
    NtT_Link *keep = link(NtC_Link_Simplex, "A -> B", a, b);
    t1->close_proc = close_hook;
    bus->close_proc = close_hook;
    // The bus is made the selected link, since deleting it must not leave the selection pointing
    // at it.
    NtI_Select_State_Ptr->link = bus;
    NtI_Select_State_Ptr->type = 1;
    m()->saved = 1;
    m()->backed_up = 1;
    g_close_calls = 0;
    ntsp_hndl_link_delete(bus->attr_obj, nullptr, nullptr);
    ASSERT_EQ(m()->link_list->count, 1);
    EXPECT_EQ(m()->link_list->items[0], keep);
    // One call for the bus and one for the first tap; the second tap was given no hook.
    EXPECT_EQ(g_close_calls, 2);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(NtI_Select_State_Ptr->link, nullptr);
    // The tap's name must leave the model's name base too, not just its link the list.
    EXPECT_FALSE(nt_objbase_name_exists(m(), 0, 1, "bus_0 - A"));
}

/* ------------------------------------------------------------------------
** Bindings
*/
const char *const kOwned[] = {"ntsp_hndl_link_redefine",
                              "ntsp_hndl_subnet_view",
                              "ntsp_hndl_model_test",
                              "ntsp_hndl_model_preins",
                              "ntsp_hndl_model_postins",
                              "ntsp_hndl_node_model_enum",
                              "ntsp_hndl_node_model_enum_other",
                              "ntsp_hndl_link_model_test",
                              "ntsp_hndl_link_model_preins",
                              "ntsp_hndl_link_model_postins",
                              "ntsp_hndl_link_model_enum",
                              "ntsp_hndl_link_model_enum_other",
                              "ntsp_hndl_pttx_enum",
                              "ntsp_hndl_ptrx_enum",
                              "ntsp_hndl_butx_enum",
                              "ntsp_hndl_burx_enum",
                              "nt_attr_pkfmt_query_proc",
                              "nt_attr_pkfmt_present",
                              "nt_attr_vector_speed_query_proc"};

bool owned(const char *h) {
    for (const char *o : kOwned)
        if (strcmp(o, h) == 0) return true;
    return false;
}

/* The slot of a static definition as an address. */
void *slot_of(const AttrT_Static_Def &d, int slot) {
    // The handlers have different function types, so each is cast to a plain address that can be
    // compared with what dlsym returns. A slot without a case of its own is read as
    // enum_other_hndl.
    switch (slot) {
    case NtC_Slot_Query: return reinterpret_cast<void *>(d.query_proc);
    case NtC_Slot_Test: return reinterpret_cast<void *>(d.test_hndl);
    case NtC_Slot_Pre_Insert: return reinterpret_cast<void *>(d.pre_insert_hndl);
    case NtC_Slot_Post_Insert: return reinterpret_cast<void *>(d.post_insert_hndl);
    case NtC_Slot_Present: return reinterpret_cast<void *>(d.present_hndl);
    case NtC_Slot_Enum: return reinterpret_cast<void *>(d.enum_hndl);
    default: return reinterpret_cast<void *>(d.enum_other_hndl);
    }
}

TEST_F(Act, EveryOwnedHandlerFillsEverySlotThatNamesIt) {
    void *lib = dlopen(nullptr, RTLD_NOW);
    auto *rows = static_cast<AttrT_Object_Row *>(dlsym(RTLD_DEFAULT, "ZorI_Object_Table"));
    ASSERT_NE(rows, nullptr);
    int checked = 0;
    for (const NtT_Pending_Slot &p : NtI_Pending_Slots) {
        if (!owned(p.handler)) continue;
        void *fn = dlsym(RTLD_DEFAULT, p.handler);
        ASSERT_NE(fn, nullptr) << p.handler << " is not exported";
        // The list of sets ends at 0 and the list of attributes at a null pointer, so row 0 can
        // never be named here.
        for (const int *set = p.sets; *set; set++) {
            const AttrT_Object_Row &row = rows[*set];
            for (const char *const *attr = p.attrs; *attr; attr++) {
                // The search goes on after a match, so every definition of that name in the row is
                // checked. A name the row lacks is passed over without a failure.
                for (int i = 0; i < row.count; i++) {
                    if (strcmp(row.static_defs[i].name, *attr) != 0) continue;
                    EXPECT_EQ(slot_of(row.static_defs[i], p.slot), fn)
                        << p.handler << " in set " << *set << " \"" << *attr << "\"";
                    checked++;
                }
            }
        }
    }
    // Without this count the loops could match nothing and the test would still pass.
    EXPECT_GT(checked, 40);
    // The other direction: each name in kOwned must have an entry in the binding table with at
    // least one kind of function filled in, even if no pending slot mentions it.
    for (const char *h : kOwned) {
        bool listed = false;
        for (const NtT_Handler_Binding &b : NtI_Handler_Bindings) {
            if (strcmp(b.handler, h) != 0) continue;
            const NtT_Handler_Function &f = b.function;
            listed = f.query || f.test || f.insert || f.present || f.enumerate;
        }
        EXPECT_TRUE(listed) << h << " is not bound";
    }
    if (lib) dlclose(lib);
}

} // namespace
