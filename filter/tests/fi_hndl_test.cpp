// The attribute handlers of filter elements and connections, run through
// the object library's store with its test and insert handlers: the name
// test, the filter model change, the destination input choices and moves,
// and Redefine Path.
#include <gtest/gtest.h>

#include "fi_test_util.h"

namespace {

using namespace fitest;
namespace drv = hux::driver;

// Changes attributes of elements and connections and checks what their handlers did to the model.
// Storing with kStore runs the test handler, which may refuse the value, and the insert handlers,
// which carry the change into the model. A connection is recorded at both ends, by its dest_index
// and by the conn_id of the input it feeds, so the tests look at both after a move. User input
// comes from the driver, which the fixture resets before and after each test.
constexpr int kStore = ObjC_Set_Test | ObjC_Set_Insert;

struct HandlerTest : ::testing::Test {
    void SetUp() override {
        drv::reset();
        m = fi_model_create();
        FiI_Model_Ptr = m;
    }
    void TearDown() override {
        // The global is cleared first so that it does not point to a freed model.
        FiI_Model_Ptr = nullptr;
        fi_model_free(m);
        drv::reset();
    }
    FiT_Elem *at(const char *name, const char *filter, int x, int y) {
        return placed_elem(m, name, filter, x, y);
    }
    FiT_Conn *wire(FiT_Elem *src, FiT_Elem *dest, int index) { return wired_conn(m, src, dest, index); }
    // Reads the stored text, which is kept apart from dest_index; after a refused move the two
    // must still agree.
    static std::string dest_input(FiT_Conn *c) {
        char text[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, c->attr_obj, "dest input", text);
        return text;
    }
    // Gives the id of the connection that feeds the input, or -1 when the input is open.
    static int feeder(FiT_Elem *e, int index) {
        return static_cast<FiT_Input_Desc *>(e->input_ll->items[index])->conn_id;
    }
    // Calls the handler directly and copies the texts out before the list that holds them is
    // destroyed.
    static std::vector<std::string> choices(FiT_Conn *c) {
        KelT_Textlist *list = Kel_Textlist_Create();
        fisp_hndl_conn_dest_enum(c->attr_obj, nullptr, list);
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Ll_Count(list); i++)
            out.push_back(static_cast<const char *>(Kel_Ll_Position_N(list, i)));
        Kel_Textlist_Destroy(list);
        return out;
    }
    FiT_Model *m = nullptr;
};

TEST_F(HandlerTest, TheNameTestRefusesTakenAndDottedNamesAndAcceptsItsOwn) {
    FiT_Elem *a = at("a", "gain", 0, 0);
    at("b", "gain", 200, 0);
    struct Case {
        const char *name;
        int result;
        const char *why;
    } cases[] = {{"b", -1, "Name already exists for another object."},
                 {"a.x", -1, "Name may not contain a '.'"},
                 {"a", 1, nullptr},
                 {"c", 1, nullptr}};
    // The order of the cases matters: "a" is tried while it is still the element's own name, and
    // "c" comes last because it renames the element.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(obj_attr_set(nullptr, a->attr_obj, "name", kStore, c.name), c.result);
        if (c.why) EXPECT_STREQ(obj_attr_error_string_get(), c.why);
        else EXPECT_STREQ(fi_elem_name(a), c.name);
    }
    EXPECT_STREQ(fi_elem_name(a), "c");
}

TEST_F(HandlerTest, AFilterModelChangeSetsTheKindAndDropsConnectionsWithoutAnInput) {
    FiT_Elem *a = at("a", "gain", 0, 0), *b = at("b", "gain", 0, 200);
    FiT_Elem *sum = at("s", "adder", 300, 100);
    wire(a, sum, 0);
    wire(b, sum, 1);
    ASSERT_EQ(obj_attr_set(nullptr, sum->attr_obj, "filter model", kStore, "mean"), 1);
    // The kind is looked up under "average", while the filter itself is called "mean".
    EXPECT_EQ(sum->kind, fi_elem_type_from_name("average"));
    EXPECT_EQ(sum->input_ll->count, 1);
    // mean has one input for the two connections of the adder, so one of them goes, with a
    // message.
    EXPECT_EQ(m->conn_ll->count, 1);
    EXPECT_EQ(last_message(), (std::vector<std::string>{"No inputs available in destination element.",
                                                        "Connection destroyed."}));
    // An unknown name is not refused: the store succeeds and the element is taken for a macro.
    ASSERT_EQ(obj_attr_set(nullptr, a->attr_obj, "filter model", kStore, "no_such_filter"), 1);
    EXPECT_EQ(a->kind, FiC_Macro_Kind);
}

TEST_F(HandlerTest, DestInputOffersTheOpenInputsAndMovesOnlyToAnOpenOne) {
    FiT_Elem *a = at("a", "gain", 0, 0), *b = at("b", "gain", 0, 200);
    FiT_Elem *sum = at("s", "adder", 300, 100);
    FiT_Conn *ca = wire(a, sum, 0);
    // input0 is fed by this very connection, so it is not open and not offered.
    EXPECT_EQ(choices(ca), (std::vector<std::string>{"input1"}));
    ASSERT_EQ(obj_attr_set(nullptr, ca->attr_obj, "dest input", kStore, "input1"), 1);
    EXPECT_EQ(ca->dest_index, 1);
    EXPECT_EQ(feeder(sum, 0), -1);
    EXPECT_EQ(feeder(sum, 1), ca->id);
    /* Another connection feeds input0; a move there, or to no input,
    ** leaves the connection on the input it fed and says so. */
    FiT_Conn *cb = wire(b, sum, 0);
    // input0 is taken by cb, and an adder has no input7. The result of the store is not checked,
    // just the state it leaves.
    for (const char *wanted : {"input0", "input7"}) {
        SCOPED_TRACE(wanted);
        obj_attr_set(nullptr, ca->attr_obj, "dest input", kStore, wanted);
        EXPECT_EQ(ca->dest_index, 1);
        EXPECT_EQ(dest_input(ca), "input1");
        EXPECT_EQ(feeder(sum, 0), cb->id);
        EXPECT_EQ(feeder(sum, 1), ca->id);
    }
}

TEST_F(HandlerTest, RedefinePathKeepsBothEndsAndAnAbortKeepsTheOldPath) {
    FiT_Elem *a = at("a", "gain", 100, 100), *b = at("b", "gain", 400, 100);
    FiT_Elem *other = at("o", "gain", 100, 400);
    FiT_Conn *c = wire(a, b, 0);
    obj_attr_set(nullptr, c->attr_obj, "Redefine Path", kStore);
    ASSERT_EQ(drv::input_kind(), "path");
    drv::path_click(other->x, other->y); /* not the source: refused */
    drv::path_click(a->x, a->y);
    drv::path_click(250, 300); /* a bend */
    drv::path_click(other->x, other->y); /* not the destination: refused */
    drv::path_click(b->x, b->y);
    EXPECT_EQ(drv::input_kind(), "");
    // Of the five clicks two were refused, which leaves the source, the bend at (250, 300) and the
    // destination.
    ASSERT_EQ(c->path.points->count, 3);
    EXPECT_EQ(static_cast<HuxT_Point *>(c->path.points->items[1])->y, 300);
    EXPECT_EQ(c->dest_index, 0);
    /* Abandoned: the path stays as it was. */
    obj_attr_set(nullptr, c->attr_obj, "Redefine Path", kStore);
    drv::path_click(a->x, a->y);
    drv::path_abort();
    EXPECT_EQ(c->path.points->count, 3);
    // The abort must also take the path input off the state stack, or later input would still go
    // to it.
    EXPECT_EQ(Hux_State_Depth(), 0);
}

} // namespace
