// Filter models: element names and inputs, reattachment of connections,
// the visit's refusals, and the two file forms read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include "fi_test_util.h"

namespace {

using namespace fitest;

// Builds filter models in memory, changes them and checks how names, inputs and connections
// follow, then writes models to files and reads them back. File kind 31 is the editable form
// (.fl.m), read into a model the caller made; kind 46 is the compiled form (.fl.x), whose reader
// makes the model itself. Storing an attribute with mode 0 does not update the inputs, so tests
// call fi_elem_inputs_update after a change of filter. Damaged files must give -1 and not a
// half-read result taken for good.
struct ModelTest : FileTest {
    void SetUp() override {
        FileTest::SetUp();
        m = fi_model_create();
    }
    void TearDown() override {
        // The model is freed before the base fixture is taken down, in reverse order of the
        // set-up.
        fi_model_free(m);
        FileTest::TearDown();
    }
    FiT_Model *m = nullptr;
};

TEST_F(ModelTest, NewElementNamesGrowBySuffixWhileTaken) {
    m->next_elem_id = 4;
    FiT_Elem *e = fi_elem_create(m);
    EXPECT_EQ(e->id, 4);
    EXPECT_EQ(m->next_elem_id, 5);
    EXPECT_STREQ(fi_elem_name(e), "f");
    EXPECT_STREQ(fi_elem_filter_name(e), "gain");
    // Creating an element does not put it in the model's list; the caller appends it.
    Kel_Ll_Append_Tail(m->elem_ll, e);
    char name[FiC_Name_Size];
    // The suffix is the id of the element made last, next_elem_id less one: 5-1 gives "f_4".
    fi_model_elem_name_uniq(m, name);
    EXPECT_STREQ(name, "f_4");
    obj_attr_set(nullptr, e->attr_obj, "name", 0, "f_4");
    // "f" is free again after the renaming and still not chosen: the name starts as "f_4", and
    // "_0" is added for as long as it is taken.
    fi_model_elem_name_uniq(m, name);
    EXPECT_STREQ(name, "f_4_0");
    add_elem(m, "f_4_0", "gain");
    m->next_elem_id = 5; /* as if the element before were the last made */
    fi_model_elem_name_uniq(m, name);
    // With the id put back, the start is "f_4" again; that and "f_4_0" are both taken, so a second
    // "_0" follows.
    EXPECT_STREQ(name, "f_4_0_0");
}

TEST_F(ModelTest, BuiltinInputsAndParameters) {
    FiT_Elem *adder = add_elem(m, "a", "adder");
    FiT_Elem *gain = add_elem(m, "g", "gain");
    EXPECT_EQ(input_names(adder), (std::vector<std::string>{"input0", "input1"}));
    EXPECT_EQ(input_names(gain), (std::vector<std::string>{"input0"}));
    double k = 0;
    EXPECT_EQ(obj_attr_get(nullptr, gain->attr_obj, "gain", &k), 1);
    EXPECT_EQ(k, 1.0);
    // An adder has no gain, so asking for it fails.
    EXPECT_EQ(obj_attr_get(nullptr, adder->attr_obj, "gain", &k), -1);
}

TEST_F(ModelTest, AdderBecomingGainKeepsTheFirstConnectionOnly) {
    FiT_Elem *s1 = add_elem(m, "s1", "gain"), *s2 = add_elem(m, "s2", "gain");
    FiT_Elem *d = add_elem(m, "d", "adder");
    FiT_Conn *c1 = add_conn(m, s1, d, 0);
    add_conn(m, s2, d, 1);
    obj_attr_set(nullptr, d->attr_obj, "filter model", 0, "gain");
    size_t before = message_count();
    fi_elem_inputs_update(d, m, 1);
    // gain offers input0 alone, which c1 feeds already. The connection on input1 finds no open
    // input and is destroyed, with one message.
    ASSERT_EQ(m->conn_ll->count, 1);
    EXPECT_EQ(m->conn_ll->items[0], c1);
    EXPECT_EQ(c1->dest_index, 0);
    // The input must name the connection as well, since the link is held at both ends.
    EXPECT_EQ(static_cast<FiT_Input_Desc *>(d->input_ll->items[0])->conn_id, c1->id);
    ASSERT_EQ(message_count(), before + 1);
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"No inputs available in destination element.",
                                        "Connection destroyed."}));
}

TEST_F(ModelTest, ConnectionsOnVanishedInputsMoveToTheFirstOpenOnes) {
    FiT_Elem *s1 = add_elem(m, "s1", "gain"), *s2 = add_elem(m, "s2", "gain");
    FiT_Elem *d = add_elem(m, "d", "multiplier");
    FiT_Conn *c1 = add_conn(m, s1, d, 0), *c2 = add_conn(m, s2, d, 1);
    // The names left and right do not exist on an adder, so neither connection can be matched by
    // name after the change.
    obj_attr_set(nullptr, c1->attr_obj, "dest input", 0, "left");
    obj_attr_set(nullptr, c2->attr_obj, "dest input", 0, "right");
    obj_attr_set(nullptr, d->attr_obj, "filter model", 0, "adder");
    size_t before = message_count();
    fi_elem_inputs_update(d, m, 1);
    // Both connections find a place, so there is nothing to tell the user.
    EXPECT_EQ(message_count(), before);
    // They are placed in order, c1 on the first open input and c2 on the next.
    EXPECT_EQ(c1->dest_index, 0);
    EXPECT_EQ(c2->dest_index, 1);
    char dest[OBJC_TEXT_SIZE];
    obj_attr_get(nullptr, c2->attr_obj, "dest input", dest);
    // The stored text must follow the new index, or the attribute would still show "right".
    EXPECT_STREQ(dest, "input1");
}

TEST_F(ModelTest, VisitOfNoFilterFailsQuietly) {
    FiT_Elem *e = add_elem(m, "e", "gain");
    obj_attr_set(nullptr, e->attr_obj, "filter model", 0, "(NONE)");
    size_t before = message_count();
    KelT_Ll_Desc *stack = Kel_Ll_Create(), *in = Kel_Ll_Create(), *out = Kel_Ll_Create();
    // The visit fails without a message and adds nothing to the output list, so a caller who wants
    // the user to know must report it.
    EXPECT_EQ(fi_elem_visit(e, e->attr_obj, stack, in, out, fi_elem_param_pre_upd,
                            fi_elem_param_post_upd),
              -1);
    EXPECT_EQ(message_count(), before);
    EXPECT_EQ(out->count, 0);
    Kel_Ll_Destroy(stack);
    Kel_Ll_Destroy(in);
    Kel_Ll_Destroy(out);
}

TEST_F(ModelTest, MacroElementTakesTheOpenInputsOfItsFilterAndItsAliases) {
    FiT_Model *inner = fi_model_create();
    FiT_Elem *a = add_elem(inner, "a", "gain"), *b = add_elem(inner, "b", "adder");
    add_conn(inner, a, b, 0);
    compile_to(inner, "pair");
    auto *alias = static_cast<FiT_Alias *>(Kel_Alloc_Memory(sizeof(FiT_Alias)));
    // The alias gives the open input b.input1 the outward name "other"; a.input0 has no alias and
    // keeps its own.
    std::strcpy(alias->alias, "other");
    std::strcpy(alias->name, "b.input1");
    // From here on the alias belongs to the model's list, and the test does not free it.
    Kel_Ll_Append_Tail(inner->input_alias_ll, alias);
    compile_to(inner, "pair_aliased");
    fi_model_free(inner);

    FiT_Elem *plain = add_elem(m, "p", "pair");
    // A name that is a compiled filter and no built-in makes the element a macro, kind 19.
    EXPECT_EQ(plain->kind, 19);
    EXPECT_EQ(input_names(plain), (std::vector<std::string>{"a.input0", "b.input1"}));
    FiT_Elem *aliased = add_elem(m, "q", "pair_aliased");
    EXPECT_EQ(input_names(aliased), (std::vector<std::string>{"a.input0", "other"}));
}

TEST_F(ModelTest, SelfContainingFilterIsReportedNotRecursed) {
    FiT_Model *selfy = fi_model_create();
    add_elem(selfy, "inner", "gain");
    auto *e = static_cast<FiT_Elem *>(selfy->elem_ll->items[0]);
    obj_attr_set(nullptr, e->attr_obj, "filter model", 0, "selfy");
    // The store above leaves the kind alone, so it is set by hand; otherwise the element would
    // still count as a plain gain.
    e->kind = 19;
    compile_to(selfy, "selfy");
    fi_model_free(selfy);
    size_t before = message_count();
    // Adding the element looks into the filter for its inputs and so meets the loop. That the call
    // returns at all shows the descent was stopped.
    add_elem(m, "outer", "selfy");
    auto all = hux::driver::messages();
    bool warned = false;
    // The warning may stand anywhere among the new messages, so all since the count was taken are
    // searched.
    for (size_t i = before; i < all.size(); i++)
        warned |= all[i] == std::vector<std::string>{"Warning: Illegal model",
                                                     "Filter model (selfy) contains itself"};
    EXPECT_TRUE(warned);
}

TEST_F(ModelTest, EmptyModelBodyIsFourIntegersAndTheCompiledFormTwoMore) {
    m->next_elem_id = 3;
    m->next_conn_id = 7;
    std::snprintf(m->name, sizeof m->name, "empty");
    ASSERT_EQ(fi_model_write_file(m), 1);
    // The four lines are the next element id, the element count, the next connection id and the
    // connection count.
    EXPECT_EQ(file_text("empty.fl.m"), "i 3\ni 0\ni 7\ni 0\n");
    compile_to(m, "empty");
    // The compiled form adds two more counts, both 0 as this model has no aliases.
    EXPECT_EQ(file_text("empty.fl.x"), "i 3\ni 0\ni 7\ni 0\ni 0\ni 0\n");
    KelT_File *f = Kel_Tfile_Open_Read(46, "empty");
    FiT_Model *back = nullptr;
    EXPECT_EQ(fi_model_read_exec(&back, f), 1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(back->next_elem_id, 3);
    EXPECT_EQ(back->param_alias_ll->count, 0);
    // The name is not part of the file body, so a model read back does not know that it was called
    // "empty".
    EXPECT_STREQ(back->name, "unnamed");
    fi_model_free(back);
}

/* A model of two elements and a connection with a path, saved as "pair". */
void build_pair(FiT_Model *m) {
    FiT_Elem *g = add_elem(m, "g", "gain"), *s = add_elem(m, "s", "adder");
    // A negative and a large coordinate, both within the 16 bits the file format allows.
    g->x = -300;
    g->y = 32000;
    s->x = 5;
    obj_attr_set(nullptr, g->attr_obj, "gain", 0, 2.5);
    // The line end and the backslash would break a file of one value per line unless the text is
    // escaped on writing.
    obj_attr_set(nullptr, s->attr_obj, "name", 0, "sum\nwith a line end \\ and a backslash");
    FiT_Conn *c = add_conn(m, g, s, 1);
    // The points are (0, 0), (10, -1) and (20, -2); the last one is checked after reading.
    for (int i = 0; i < 3; i++) {
        auto *pt = static_cast<HuxT_Point *>(Kel_Alloc_Memory(sizeof(HuxT_Point)));
        pt->x = static_cast<int16_t>(10 * i);
        pt->y = static_cast<int16_t>(-i);
        Kel_Ll_Append_Tail(c->path.points, pt);
    }
    obj_attr_set(nullptr, c->attr_obj, "color", 0, 12);
    // Selection belongs to the editor and not to the file, so the element must come back
    // unselected.
    g->selected = 1;
    std::snprintf(m->name, sizeof m->name, "pair");
}

TEST_F(ModelTest, RoundTripKeepsIdsPositionsInputsPathsAndAttributes) {
    build_pair(m);
    ASSERT_EQ(fi_model_write_file(m), 1);
    FiT_Model *back = fi_model_create();
    KelT_File *f = Kel_Tfile_Open_Read(31, "pair");
    ASSERT_EQ(fi_model_read(back, f), 1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(back->next_elem_id, m->next_elem_id);
    EXPECT_EQ(back->next_conn_id, m->next_conn_id);
    ASSERT_EQ(back->elem_ll->count, 2);
    // Elements keep their order in the file, so both lists can be walked by the same index.
    for (int i = 0; i < 2; i++) {
        auto *a = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        auto *b = static_cast<FiT_Elem *>(back->elem_ll->items[i]);
        EXPECT_EQ(b->id, a->id);
        EXPECT_EQ(b->x, a->x);
        EXPECT_EQ(b->y, a->y);
        EXPECT_EQ(b->kind, a->kind);
        EXPECT_EQ(b->selected, 0);
        EXPECT_EQ(input_names(b), input_names(a));
        for (int k = 0; k < a->input_ll->count; k++)
            EXPECT_EQ(static_cast<FiT_Input_Desc *>(b->input_ll->items[k])->conn_id,
                      static_cast<FiT_Input_Desc *>(a->input_ll->items[k])->conn_id);
        EXPECT_STREQ(fi_elem_name(b), fi_elem_name(a));
        EXPECT_EQ(b->icon, Hux_Find_Icon("filter", 0)); /* the read element has its icon */
    }
    double k = 0;
    EXPECT_EQ(obj_attr_get(nullptr, static_cast<FiT_Elem *>(back->elem_ll->items[0])->attr_obj,
                           "gain", &k),
              1);
    EXPECT_EQ(k, 2.5);
    ASSERT_EQ(back->conn_ll->count, 1);
    auto *c = static_cast<FiT_Conn *>(back->conn_ll->items[0]);
    // The connection must point to the element of the model just read, not to the one it was
    // written from.
    EXPECT_EQ(c->dest_elem, back->elem_ll->items[1]);
    EXPECT_EQ(c->dest_index, 1);
    // The color was set as an attribute and is looked for in the path, so reading must also carry
    // it over there.
    EXPECT_EQ(c->path.color, 12);
    ASSERT_EQ(c->path.points->count, 3);
    EXPECT_EQ(static_cast<HuxT_Point *>(c->path.points->items[2])->x, 20);
    EXPECT_EQ(static_cast<HuxT_Point *>(c->path.points->items[2])->y, -2);
    char dest[OBJC_TEXT_SIZE];
    obj_attr_get(nullptr, c->attr_obj, "dest input", dest);
    EXPECT_STREQ(dest, "input1");
    fi_model_free(back);
}

TEST_F(ModelTest, TruncatedFilesFailAndRecordFailuresLeaveTheModelEmpty) {
    build_pair(m);
    ASSERT_EQ(fi_model_write_file(m), 1);
    std::string full = file_text("pair.fl.m");
    // Cut the file after every line but the last.
    std::vector<size_t> ends;
    // Each entry is the offset just past a line end, so a cut there keeps whole lines and the
    // fault is the missing rest, not a broken line.
    for (size_t i = 0; i < full.size(); i++)
        if (full[i] == '\n') ends.push_back(i + 1);
    // The last entry is the whole file, which reads well and is no cut.
    ends.pop_back();
    int empty_after = 0;
    for (size_t end : ends) {
        file_put("cut.fl.m", full.substr(0, end));
        FiT_Model *back = fi_model_create();
        KelT_File *f = Kel_Tfile_Open_Read(31, "cut");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(fi_model_read(back, f), -1) << "cut at byte " << end;
        Kel_Tfile_Close(f);
        // Counts the failed reads that left neither elements nor connections; the condition adds 1
        // or 0.
        empty_after += back->elem_ll->count == 0 && back->conn_ll->count == 0;
        fi_model_free(back);
    }
    // Only cuts in the counts and next ids keep records; the one after the
    // elements (before the connection count) keeps both elements.
    EXPECT_GE(empty_after, static_cast<int>(ends.size()) - 2);
    // A cut inside an element record: the model is empty.
    file_put("cut.fl.m", full.substr(0, ends[5]));
    FiT_Model *back = fi_model_create();
    KelT_File *f = Kel_Tfile_Open_Read(31, "cut");
    EXPECT_EQ(fi_model_read(back, f), -1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(back->elem_ll->count, 0);
    fi_model_free(back);
}

/* A file that cannot be a filter model is refused at its first line, in
** either form: zeros of the largest size read (a sparse file) took the
** whole file into memory before. */
TEST_F(ModelTest, AFileOfNoLineEndsIsRefusedAtItsFirstLine) {
    for (int kind : {31, 46}) {
        SCOPED_TRACE(kind);
        std::string file = std::string("zeros") + Kel_Tfile_Suffix(kind);
        file_put(file, "");
        // Growing the empty file this way gives zeros without writing them, at the largest size
        // the reader accepts, so the size itself is no reason to refuse it.
        ASSERT_EQ(truncate((dir_ / file).c_str(), Kel_Tfile_Read_Max(kind)), 0);
        FiT_Model *back = nullptr;
        KelT_File *f = Kel_Tfile_Open_Read(kind, "zeros");
        ASSERT_NE(f, nullptr);
        // The two readers differ in who makes the model: the first fills one made here, the second
        // gets the address of a null pointer.
        if (kind == 31) {
            back = fi_model_create();
            EXPECT_EQ(fi_model_read(back, f), -1);
        } else {
            EXPECT_EQ(fi_model_read_exec(&back, f), -1);
        }
        Kel_Tfile_Close(f);
        fi_model_free(back);
        std::filesystem::remove(dir_ / file);
    }
}

TEST_F(ModelTest, ValuesOutsideTheirRangesAreRefused) {
    /* The empty model's file, whole, reads; each fault below is the only
    ** one of its file (the counts' files are whole but for the sign). */
    file_put("good.fl.m", "i 3\ni 0\ni 7\ni 0\n");
    FiT_Model *good = fi_model_create();
    KelT_File *gf = Kel_Tfile_Open_Read(31, "good");
    EXPECT_EQ(fi_model_read(good, gf), 1);
    Kel_Tfile_Close(gf);
    fi_model_free(good);
    // 40000 lies above 32767, the largest signed 16-bit value, and 99999999999 above the largest
    // 32-bit one. In "i 1x" the number starts well, so the reader must also look at what follows
    // the digits.
    const std::vector<std::pair<const char *, std::string>> bad = {
        {"x beyond 16 bits", "i 0\ni 1\ni 0\ni 40000\n"},
        {"negative element count", "i 3\ni -1\ni 7\ni 0\n"},
        {"negative connection count", "i 3\ni 0\ni 7\ni -1\n"},
        {"not an integer", "i 0\ni 1x\n"},
        {"text where an integer is", "s 1\n"},
        {"integer out of range", "i 99999999999\n"},
    };
    for (auto &[what, text] : bad) {
        file_put("bad.fl.m", text);
        // Each case gets a fresh model, so nothing left by one failed read can influence the next.
        FiT_Model *back = fi_model_create();
        KelT_File *f = Kel_Tfile_Open_Read(31, "bad");
        EXPECT_EQ(fi_model_read(back, f), -1) << what;
        Kel_Tfile_Close(f);
        fi_model_free(back);
    }
}

} // namespace
