// Tests of the attribute handlers of modules and connections and of the
// connection actions: name rules, range tests bound by name, submodule,
// statistic and port enumerations, sub-object counts, redefining and
// aligning paths, and the delete action with the connection's dialog open.
#include <dlfcn.h>
#include <stdlib.h>

#include "cavo.h"
#include "nd_fixture.h"
#include "zor.h"

namespace {
using namespace nd_fixture;

// Calls the attribute handlers directly on the objects of modules and connections placed through
// the editor's own tools, then checks the return code, the refusal text, the list filled or the
// change in the model. The base fixture sets up the editor first, then the node test rows are
// installed as the object table from which attributes are looked up by name. A second fixture adds
// two processors joined by a bent stream and marks the model as saved after building them, so a
// cleared flag shows that a connection action changed the model.
struct Hndl : Node {
    void SetUp() override {
        Node::SetUp();
        obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
    }
    // Gives null unless the lookup returns exactly 1, so a wrong attribute name shows as a null
    // pointer at the caller.
    static ObjT_Attr *attr_of(ObjT_Object *obj, const char *name) {
        ObjT_Attr *a = nullptr;
        return obj_attr_obtain_by_name(obj, name, &a) == 1 ? a : nullptr;
    }
    // The value borrows the text and does not copy it. The cast removes const, so a literal may
    // only go to handlers that leave the text alone; one that rewrites it needs a writable array.
    static ObjT_Attr_Value text_value(const char *text) {
        ObjT_Attr_Value v{};
        v.text = const_cast<char *>(text);
        return v;
    }
    // Copies the lines into strings, so a result stays valid when the same list is filled again or
    // destroyed.
    static std::vector<std::string> lines(KelT_Textlist *l) {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) out.push_back(Kel_Textlist_Line_Get(l, i));
        return out;
    }
};

// Modules and connections share one set of names: "strm_0" belongs to the stream made here, yet it
// is refused for a module. q itself is "p_1", so that name must pass although it exists.
TEST_F(Hndl, NameRulesInTheirOrder) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(p && q);
    NdT_Connection *s = connect(nd_stream_create, {{100, 100}, {300, 100}});
    ASSERT_NE(s, nullptr);
    ObjT_Attr *name_attr = attr_of(q->attr_obj, "name");
    ASSERT_NE(name_attr, nullptr);
    struct Case {
        const char *name;
        int result;
        const char *refusal;
    } cases[] = {
        {"p_1", 1, ""}, /* its own name */
        {"p_0", -1, "Name already exists for another object."},
        {"strm_0", -1, "Name already exists for another object."},
        {"a.b", -1, "Name may not contain a '.'"},
        {"NONE", -1, "The name 'NONE' is invalid."},
        {"fresh", 1, ""},
    };
    for (const Case &c : cases) {
        // Cleared before each case, so an empty text after an accepted name comes from this call
        // and is not left from the one before.
        obj_attr_error_string_set("");
        ObjT_Attr_Value v = text_value(c.name);
        EXPECT_EQ(ndsp_hndl_name_test(q->attr_obj, name_attr, &v), c.result) << c.name;
        EXPECT_STREQ(obj_attr_error_string_get(), c.refusal) << c.name;
    }
}

TEST_F(Hndl, RangeTestsBoundByNameAcceptTheirBoundsOnly) {
    using Test = int (*)(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *);
    /* Each test on both sides of both its bounds: the bound itself is
    ** accepted, a value a step beyond it refused with the test's text. */
    struct Case {
        const char *handler;
        bool integer;
        // The step is how far beyond a bound the refused probes lie. For theta, 0 and 360 pass,
        // -0.5 and 360.5 are refused, and the midpoint 180 passes.
        double low, high, step;
        const char *refusal;
    } cases[] = {
        {"ndsp_hndl_prio_test", true, -32000, 32000, 1, "Value must be between +-32000, inclusive."},
        {"ndsp_hndl_theta_test", false, 0.0, 360.0, 0.5,
         "Value must be between 0.0 and 360.0, inclusive."},
        {"ndsp_hndl_phi_test", false, -90.0, 90.0, 0.5,
         "Value must be between -90.0 and 90.0, inclusive."},
        {"ndsp_hndl_lat_test", false, -90.0, 90.0, 0.5,
         "Value must be between -90.0 and 90.0, inclusive."},
        {"ndsp_hndl_lon_test", false, -180.0, 180.0, 0.5,
         "Value must be between -180.0 and 180.0, inclusive."},
    };
    /* Bound by name from the library, as its callers bind them. */
    const char *dir = getenv("NME_LIB_DIR");
    // The environment variable takes precedence over the build directory compiled in, so the test
    // can run against a library in another place.
    std::string path = std::string(dir ? dir : NME_BINARY_DIR "/lib") + "/libkobel.so";
    // RTLD_NOW resolves the library's undefined functions during loading, so an unresolved one
    // fails here with dlerror's text and not in the middle of a case.
    void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const Case &c : cases) {
        // dlsym returns an untyped address, so nothing checks the signature: the Test alias has to
        // match the handlers exactly.
        auto test = reinterpret_cast<Test>(dlsym(lib, c.handler));
        ASSERT_NE(test, nullptr) << c.handler;
        const struct {
            double value;
            int result;
        } probes[] = {{c.low, 1},           {c.high, 1},          {c.low - c.step, -1},
                      {c.high + c.step, -1}, {(c.low + c.high) / 2, 1}};
        for (const auto &p : probes) {
            ObjT_Attr_Value v{};
            // The priority handler takes its number from the integer member, the angle handlers
            // from the double. Filling the wrong member would leave the handler testing the zero
            // from the initialiser.
            if (c.integer) v.ival = static_cast<int>(p.value);
            else v.dval = p.value;
            obj_attr_error_string_set("");
            // Object and attribute are null here, so the verdict has to come from the value alone.
            EXPECT_EQ(test(nullptr, nullptr, &v), p.result) << c.handler << " " << p.value;
            EXPECT_STREQ(obj_attr_error_string_get(), p.result == 1 ? "" : c.refusal)
                << c.handler << " " << p.value;
        }
    }
    // The handler addresses obtained from dlsym must not be used after this.
    dlclose(lib);
}

// What the submodule list offers depends on the module the wire starts from, not on where it ends:
// both wires end at dest, but only the one leaving the queue lists subqueues.
TEST_F(Hndl, SubmoduleListsBySourceKind) {
    NdT_Module *q = place(nd_create_queue, 100, 100);
    NdT_Module *p = place(nd_create_processor, 100, 300);
    NdT_Module *dest = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(q && p && dest);
    // Three rows give the entries [0] to [2] below, after the "NONE" that both lists start with.
    ASSERT_EQ(obj_attr_set(nullptr, q->attr_obj, "subqueue.count", 0, 3), 1);
    NdT_Connection *from_q = connect(nd_statwire_create, {{100, 100}, {300, 100}});
    NdT_Connection *from_p = connect(nd_statwire_create, {{100, 300}, {300, 100}});
    ASSERT_TRUE(from_q && from_p);
    KelT_Textlist *list = Kel_Textlist_Create();
    ndsp_hndl_submodule_enum(from_q->attr_obj, nullptr, list);
    EXPECT_EQ(lines(list), (std::vector<std::string>{"NONE", "subqueue [0]", "subqueue [1]",
                                                      "subqueue [2]"}));
    // The list still holds the queue's four lines at this point. The exact comparison with a
    // single "NONE" shows that the handler replaces old contents and does not append to them.
    ndsp_hndl_submodule_enum(from_p->attr_obj, nullptr, list);
    EXPECT_EQ(lines(list), (std::vector<std::string>{"NONE"}));
    /* The input statistic slots: 100, the taken one marked. */
    ndsp_hndl_stat_enum(from_p->attr_obj, nullptr, list);
    auto slots = lines(list);
    ASSERT_EQ(slots.size(), 100u);
    EXPECT_EQ(slots[0], "instat [0] <in use>");
    EXPECT_EQ(slots[2], "instat [2]");
    Kel_Textlist_Destroy(list);
    /* Choosing a marked slot stores it without the mark. */
    char chosen[] = "instat [0] <in use>";
    ObjT_Attr_Value v = text_value(chosen);
    // The handler shortens the text where it stands, so the value points to a local array and not
    // to a literal.
    ndsp_hndl_stat_pre_insert(from_p->attr_obj, attr_of(from_p->attr_obj, "dest stat"), &v);
    EXPECT_STREQ(chosen, "instat [0]");
}

// A connection's own port has to be in its list, or its present setting could not be chosen again.
// s0 holds port 0 and s1 holds port 1, so the list for s0 begins 0, 2.
TEST_F(Hndl, StreamPortsOfferTheHeldPortAmongTheFreeOnesInOrder) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    NdT_Module *q = place(nd_create_processor, 300, 100);
    ASSERT_TRUE(p && q);
    NdT_Connection *s0 = connect(nd_stream_create, {{100, 100}, {300, 100}});
    NdT_Connection *s1 = connect(nd_stream_create, {{100, 100}, {200, 200}, {300, 100}});
    ASSERT_TRUE(s0 && s1);
    KelT_Textlist *list = Kel_Textlist_Create();
    ndsp_hndl_strm_src_enum(s0->attr_obj, attr_of(s0->attr_obj, "src stream"), list);
    auto ports = lines(list);
    ASSERT_GE(ports.size(), 2u);
    EXPECT_EQ(ports[0], "src stream [0]"); /* the one it holds */
    EXPECT_EQ(ports[1], "src stream [2]"); /* 1 is s1's */
    Kel_Textlist_Destroy(list);
    char out[OBJC_TEXT_SIZE];
    ObjT_Attr_Value v = text_value("2");
    // Turns the stored number into the label shown: "2" becomes "src stream [2]". The caller
    // supplies the buffer.
    ndsp_hndl_strm_src_present(nullptr, &v, nullptr, out);
    EXPECT_STREQ(out, "src stream [2]");
}

TEST_F(Hndl, CountHandlersTrimAndAppendSubObjects) {
    NdT_Module *q = place(nd_create_queue, 100, 100);
    ASSERT_NE(q, nullptr);
    ObjT_Attr *subq = attr_of(q->attr_obj, "subqueue");
    ASSERT_NE(subq, nullptr);
    // The compound attribute leads to an object of its own, whose "count" is the number the user
    // sets and whose "list" holds the rows that must follow it.
    ObjT_Object *comp = obj_comp_attr_obj_ptr_get(subq);
    ASSERT_NE(comp, nullptr);
    ObjT_Attr *list = attr_of(comp, "list");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->value.rows, nullptr);
    ASSERT_EQ(list->value.rows->count, 1);
    void *first = list->value.rows->items[0];
    // Starting from one row, 3 appends two, 0 removes them all, and 2 has to build rows again from
    // an empty list.
    for (int count : {3, 0, 2}) {
        ObjT_Attr_Value v{};
        v.ival = count;
        ndsp_hndl_subqnum_post_insert(comp, attr_of(comp, "count"), &v);
        EXPECT_EQ(list->value.rows->count, count);
        // Only the growth from 1 to 3 keeps the original row. After the count of 0 that row has
        // been trimmed, so its address means nothing for the count of 2.
        if (count == 3) {
            EXPECT_EQ(list->value.rows->items[0], first); /* appended after it */
        }
    }
}

TEST_F(Hndl, ModelFilesThatDoNotCheckAreRefusedWithTheirMessage) {
    NdT_Module *e = place(nd_create_esys, 100, 100);
    ASSERT_NE(e, nullptr);
    struct Case {
        int (*test)(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *);
        const char *message;
    } cases[] = {
        {ndsp_hndl_model_test, "Unable to load process model: nowhere | File is not valid."},
        {ndsp_hndl_esys_model_test,
         "Unable to load external system model: nowhere | File is not valid."},
    };
    for (const Case &c : cases) {
        ObjT_Attr_Value v = text_value("nowhere");
        EXPECT_EQ(c.test(e->attr_obj, nullptr, &v), -1);
        EXPECT_EQ(last_message(), c.message);
    }
    /* A new process model joins the model's references. */
    ObjT_Attr_Value v = text_value("pm_new");
    // The post-insert handler is called by hand, as setting a value through the dialog is not part
    // of this test. A found line gives its index, which may be 0, hence the comparison below.
    ndsp_hndl_prmodel_post_insert(e->attr_obj, attr_of(e->attr_obj, "process model"), &v);
    EXPECT_GE(Kel_Textlist_Line_Find(m()->processes, "pm_new"), 0);
}

TEST_F(Hndl, AnUnknownIconGivesTheKindsDefaultIcon) {
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    // The icon the processor got when it was placed serves as the expected default for its kind.
    void *own = p->icon;
    ASSERT_NE(own, nullptr);
    ObjT_Attr_Value v = text_value("no_such_icon");
    ndsp_hndl_icon_pre_insert(p->attr_obj, nullptr, &v);
    // Cleared between the two handlers, so the comparison below can only hold if the post-insert
    // step sets the icon again; a pointer left untouched would otherwise pass.
    p->icon = nullptr;
    ndsp_hndl_icon_post_insert(p->attr_obj, nullptr, &v);
    EXPECT_EQ(p->icon, own);
}

TEST_F(Hndl, TheExternalSystemsEditActionOpensItsProcessModel) {
    NdT_Module *e = place(nd_create_esys, 100, 100);
    ASSERT_NE(e, nullptr);
    obj_attr_set_str(e->attr_obj, "process model", 0, "esys_proc");
    ASSERT_EQ(ZorX_Editor_Register("pr", "process", 9, "no_such_library"), 1);
    // Empties the request log, so the comparison below sees just what the edit action asks for:
    // first a find, then an open, both with the name stored in "process model".
    ZorX_Env_Requests_Clear();
    ndsp_hndl_esys_editproc(e->attr_obj, nullptr, nullptr);
    EXPECT_EQ(std::string(ZorX_Env_Requests()), "find process esys_proc\nopen process esys_proc\n");
    // Drops the registration made above and registers the process editor again with another
    // library, so the made-up library name does not carry over into other tests.
    ZorX_Reset();
    ZorX_Editor_Register("pr", "process", 9, "fenri");
}

/* ------------------------------------------------------------------------
** Connection actions
*/
struct Actions : Hndl {
    NdT_Module *a = nullptr, *b = nullptr;
    NdT_Connection *s = nullptr;
    void SetUp() override {
        Hndl::SetUp();
        a = place(nd_create_processor, 100, 100);
        b = place(nd_create_processor, 300, 100);
        // A fatal failure in SetUp keeps the test body from running, so the tests below use a, b
        // and s without checking them.
        ASSERT_TRUE(a && b);
        // The middle point is off the grid of 8 in y only: 163 is 20 * 8 + 3, while 200 is 25 * 8.
        // The align test depends on this.
        s = connect(nd_stream_create, {{100, 100}, {200, 163}, {300, 100}});
        ASSERT_NE(s, nullptr);
        // Has to come after the placing and connecting, which themselves mark the model as
        // changed.
        m()->saved = 1;
        m()->backed_up = 1;
    }
};

TEST_F(Actions, RedefineAcceptsOnlyTheOwnModulesAndTakesTheNewPath) {
    ndsp_hndl_conn_redefine(s->attr_obj, nullptr, nullptr);
    EXPECT_EQ(NdI_Current_Conn_Ptr, s);
    // Results differ by stage. The source accepts just its own module and gives -1 for anything
    // else. The destination gives 0 for empty ground, which becomes an intermediate point, -1 for
    // a wrong module and 1 for its own.
    HuxT_Point on_b = {300, 100}, empty = {200, 300}, on_a = {100, 100};
    EXPECT_EQ(nd_conn_redef_src_valid(&on_b), -1);
    EXPECT_EQ(nd_conn_redef_src_valid(&empty), -1);
    EXPECT_EQ(nd_conn_redef_src_valid(&on_a), 1);
    EXPECT_EQ(nd_conn_redef_dest_valid(&empty), 0);
    EXPECT_EQ(nd_conn_redef_dest_valid(&on_a), -1);
    EXPECT_EQ(nd_conn_redef_dest_valid(&on_b), 1);
    // Read while the redefinition is already active, so its end must leave one state less. The
    // abort test reads the depth before starting and therefore expects the same number.
    int depth = Hux_State_Depth();
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {200, 300}, {300, 100}})
        drv::path_click(x, y);
    EXPECT_EQ(Hux_Path_Point_Count(&s->path), 3);
    EXPECT_EQ(Hux_Path_Point_N(&s->path, 1)->y, 300);
    EXPECT_EQ(Hux_State_Depth(), depth - 1); /* its interaction state went once */
    EXPECT_EQ(NdI_Current_Conn_Ptr, nullptr);
    EXPECT_EQ(m()->saved, 0); /* quitting now asks to save */
    EXPECT_EQ(nd_quit_check(), 0);
}

TEST_F(Actions, AnAbortedRedefinitionKeepsTheOldPathAndTheModelSaved) {
    int depth = Hux_State_Depth();
    ndsp_hndl_conn_redefine(s->attr_obj, nullptr, nullptr);
    drv::path_click(100, 100);
    drv::path_abort();
    // The first click had already begun a new path; the old middle point must survive until a
    // redefinition is completed.
    EXPECT_EQ(Hux_Path_Point_N(&s->path, 1)->y, 163);
    EXPECT_EQ(Hux_State_Depth(), depth);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Actions, ALoopBackNeedsAnIntermediatePoint) {
    NdT_Connection *loop = connect(nd_statwire_create, {{100, 100}, {100, 300}, {100, 100}});
    ASSERT_NE(loop, nullptr);
    // Making the loop marked the model as changed again, after SetUp had set the flag.
    m()->saved = 1;
    ndsp_hndl_conn_redefine(loop->attr_obj, nullptr, nullptr);
    // Source and destination are the same module, so the second click already ends the path with
    // no point between. The refusal must leave the three old points in place.
    drv::path_click(100, 100);
    drv::path_click(100, 100);
    EXPECT_EQ(last_message(),
              "Loop-back connections must have at least | one intermediate point. Operation canceled.");
    EXPECT_EQ(Hux_Path_Point_Count(&loop->path), 3);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Actions, AlignPutsThePointsOnTheGridAndChangesTheModel) {
    ndsp_hndl_conn_align(s->attr_obj, nullptr, nullptr);
    HuxT_Point *mid = Hux_Path_Point_N(&s->path, 1);
    EXPECT_EQ(mid->x % 8, 0);
    EXPECT_EQ(mid->y % 8, 0);
    EXPECT_EQ(mid->y, 160);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(nd_quit_check(), 0);
}

TEST_F(Actions, ColourRedrawsWithoutATraceOfTheOld) {
    ObjT_Attr_Value v{};
    v.ival = 9;
    ndsp_hndl_conn_color_set(s->attr_obj, nullptr, &v);
    EXPECT_EQ(s->path.color, 9);
    int paths = 0;
    for (auto &f : drv::display_list(-1))
        if (f.kind == "path") paths++;
    // A redraw that left the old drawing in the display list would make this 2.
    EXPECT_EQ(paths, 1);
}

TEST_F(Actions, DeleteWithItsDialogOpenLeavesNothingPointingAtIt) {
    Hux_Point = HuxT_Point{200, 163};
    press(200, 163); /* the press names it */
    nd_edit_obj();
    ASSERT_EQ(Obj_AD_Dbox_Registry_Count(&env->attr_dbox_registry), 1);
    // Starting a redefinition makes the current connection pointer refer to s as well, so the
    // delete has the model, the dialog, the selection and this pointer to clear.
    ndsp_hndl_conn_redefine(s->attr_obj, nullptr, nullptr);
    // From here on s must not be dereferenced; the checks go through the model and the editor's
    // own pointers.
    ndsp_hndl_conn_delete(s->attr_obj, nullptr, nullptr);
    EXPECT_EQ(m()->connections->count, 0);
    EXPECT_EQ(Obj_AD_Dbox_Registry_Count(&env->attr_dbox_registry), 0);
    EXPECT_EQ(NdI_Select_State_Ptr->connection, nullptr);
    EXPECT_EQ(NdI_Current_Conn_Ptr, nullptr);
    EXPECT_EQ(nd_quit_check(), 0);
    drv::path_abort(); /* the redefinition ends without touching it */
    nd_dbl_left();
}

} // namespace
