// Tests of the process model file: the editor's write and read commands
// and the reader's refusal of bad files.
#include "yarutl_stat.h"
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

using Files = Process;

// Takes process models through their file format and back. The editor's commands
// pr_model_write_confirm and pr_model_read_confirm are used where window state matters, such as
// names, flags and messages. The reader pr_model_file_text_read is called directly on texts in
// memory to try old and bad files. A successful read must restore the content and leave the model
// marked as saved; a failed one must leave it empty and report a reason.
const char *const kLinkerWarning =
    "Warning: When binding a simulation, only the first | 15 char. will be recognized by the "
    "linker. Other | proc. models with the same base will cause an error.";

// The two names differ by one letter: 16 characters bring the warning, 15 do not. The warning is
// not a refusal, so both files have to exist afterwards.
TEST_F(Files, ANameOverFifteenCharactersIsWarnedAboutAndStillWritten) {
    struct Case {
        const char *name;
        bool warned;
    } cases[] = {{"abcdefghijklmnop", true}, {"abcdefghijklmno", false}};
    for (const Case &c : cases) {
        drv::reset();
        pr_install_env(env);
        // Marks the model as changed, so that saved being 1 afterwards can come from the write
        // alone.
        pr_model_unsave();
        ASSERT_EQ(pr_model_write_confirm(c.name, nullptr), 1) << c.name;
        EXPECT_EQ(last_message() == kLinkerWarning, c.warned) << c.name;
        EXPECT_EQ(Kel_Tfile_Exists(9, c.name), 1) << c.name;
        EXPECT_EQ(m()->saved, 1);
        EXPECT_EQ(m()->new_file, 0);
    }
}

// Gives the parts of the model values that differ from their defaults, writes it, reads it into
// the same window and compares. After the read the test looks states and transitions up again by
// index and no longer uses a and b.
TEST_F(Files, AWrittenModelReadsBackWithItsDiagramAndBlocks) {
    PrT_State *a = place(100, 100);
    PrT_State *b = place(300, 100);
    ASSERT_TRUE(a && b);
    ASSERT_NE(connect({{100, 100}, {300, 100}}), nullptr);
    // Runs from b to a point below and back. Source and destination are the same state, which
    // takes at least 3 path points.
    ASSERT_NE(connect({{300, 100}, {300, 200}, {300, 100}}), nullptr); /* a self-transition */
    obj_attr_set_str(trans_at(0)->attr_obj, "condition", 0, "ARRIVAL");
    Kel_Textlist_Append(m()->hb_area.text, "#define ARRIVAL 1");
    Kel_Textlist_Append(m()->ext_file_set, "helpers");
    m()->init_state_id = b->id;
    m()->hb_area.bounds[0] = 7; /* not kept: pads open at their defaults */
    StatT_Desc *stat = Stat_Desc_Create();
    ASSERT_NE(stat, nullptr);
    Yar_Text_Set(&stat->name, "queue delay");
    Yar_Text_Set(&stat->group, "queue");
    stat->count = 4;
    stat->low_bound = 0.5;
    stat->high_bound = 1e9;
    Kel_Textlist_Append(stat->desc_tl, "time spent in the queue");
    // The old list is destroyed before the pointer is replaced, since nothing else would refer to
    // it afterwards. The assignment and attribute lists below are treated the same way.
    Stat_Desc_List_Destroy(m()->local_stat_descs);
    m()->local_stat_descs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->local_stat_descs, stat);
    /* The interface: a set assignment with its value, a merge with its
    ** default. */
    ObjT_Attr_Value v;
    // Initialised first, so that the fields not set here have defined values.
    obj_attr_value_init(&v);
    v.type = AttrC_Integer;
    v.ival = 4;
    v.flags = ObjC_Value_Own;
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(m()->attr_assigns));
    m()->attr_assigns = Kel_Ll_Create();
    Kel_Ll_Append_Tail(static_cast<KelT_Ll_Desc *>(m()->attr_assigns),
                       obj_attr_assign_create("rate", ObjC_Assign_Set, &v));
    ObjT_Attr_Intf_Desc *merge = obj_attr_intf_desc_create("rate", ObjC_Intf_Set, "3");
    merge->names = Kel_Textlist_Create();
    Kel_Textlist_Append(merge->names, "alpha");
    Kel_Textlist_Append(merge->names, "beta");
    m()->attr_intf_descs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(m()->attr_intf_descs, merge);
    /* Model and simulation attributes, as their dialogs leave them. */
    for (KelT_Ll_Desc **list : {&m()->model_attrs, &m()->sim_attrs}) {
        // The loop runs over the addresses of the two members, so that the assignment below
        // replaces the model's own pointer and not a copy of it.
        obj_attrdlist_destroy(*list);
        *list = Kel_Ll_Create();
        AttrT_Def *def = obj_attr_def_named_create(list == &m()->model_attrs ? "mtu" : "seed",
                                                   AttrC_Double);
        // 1500.25 has an exact binary form, so it can be compared with == after the trip through
        // text.
        ASSERT_EQ(obj_value_set_from_text_symbol(def, "1500.25", obj_attr_def_default_value(def)), 1);
        Kel_Ll_Append_Tail(*list, def);
    }
    ASSERT_EQ(pr_model_write_confirm("round", nullptr), 1);
    pr_model_read_confirm("round");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    ASSERT_EQ(m()->states->count, 2);
    ASSERT_EQ(m()->transitions->count, 2);
    EXPECT_EQ(name(state_at(0)), "st_0");
    EXPECT_EQ(state_at(1)->x, 300);
    EXPECT_NE(state_at(0)->icon, nullptr);
    // Compared with the state at index 1, because b was placed second and was made initial in
    // place of the default, a.
    EXPECT_EQ(m()->init_state_id, state_at(1)->id);
    EXPECT_EQ(attr(trans_at(0)->attr_obj, "condition"), "ARRIVAL");
    EXPECT_EQ(Hux_Path_Point_Count(&trans_at(1)->path), 3);
    EXPECT_EQ(trans_at(1)->src_state_id, trans_at(1)->dest_state_id);
    EXPECT_STREQ(Kel_Textlist_Line_Get(m()->hb_area.text, 0), "#define ARRIVAL 1");
    EXPECT_STREQ(Kel_Textlist_Line_Get(m()->ext_file_set, 0), "helpers");
    // hb_area is the third pad in the stepping order, so its default is 50 + 2 * 30. The 7 set
    // above would show up here if bounds were stored.
    EXPECT_EQ(m()->hb_area.bounds[0], 50 + 60);
    // Ids 0 and 1 are taken by the two states, and likewise by the two transitions, so both
    // counters must continue at 2 for new objects to get unused ids.
    EXPECT_EQ(m()->next_state_id, 2);
    EXPECT_EQ(m()->next_transition_id, 2);
    /* Declared statistics come back whole; unset texts stay unset. */
    ASSERT_NE(m()->local_stat_descs, nullptr);
    ASSERT_EQ(m()->local_stat_descs->count, 1);
    auto *back = static_cast<StatT_Desc *>(m()->local_stat_descs->items[0]);
    EXPECT_STREQ(back->name, "queue delay");
    EXPECT_STREQ(back->group, "queue");
    // Never set before the write, so it must come back as null and not as an empty text.
    EXPECT_EQ(back->capture_mode, nullptr);
    EXPECT_EQ(back->count, 4);
    EXPECT_EQ(back->low_bound, 0.5);
    EXPECT_EQ(back->high_bound, 1e9);
    EXPECT_STREQ(Kel_Textlist_Line_Get(back->desc_tl, 0), "time spent in the queue");
    // A null list and an empty one both mean that no global statistics are declared.
    EXPECT_TRUE(!m()->global_stat_descs || m()->global_stat_descs->count == 0);
    auto *assigns = static_cast<KelT_Ll_Desc *>(m()->attr_assigns);
    ASSERT_EQ(Kel_Ll_Count(assigns), 1);
    auto *rate = static_cast<ObjT_Attr_Assign *>(assigns->items[0]);
    EXPECT_STREQ(rate->name, "rate");
    EXPECT_EQ(rate->status, ObjC_Assign_Set);
    EXPECT_EQ(rate->value.ival, 4);
    ASSERT_EQ(Kel_Ll_Count(m()->attr_intf_descs), 1);
    auto *d = static_cast<ObjT_Attr_Intf_Desc *>(m()->attr_intf_descs->items[0]);
    EXPECT_STREQ(d->default_text, "3");
    EXPECT_EQ(Kel_Textlist_Count(d->names), 2);
    for (auto [list, name] : {std::pair{m()->model_attrs, "mtu"}, std::pair{m()->sim_attrs, "seed"}}) {
        ASSERT_EQ(Kel_Ll_Count(list), 1) << name;
        auto *def = static_cast<AttrT_Def *>(list->items[0]);
        EXPECT_STREQ(def->name, name);
        EXPECT_EQ(obj_attr_def_default_value(def)->dval, 1500.25);
    }
}

/* Version 1 had no interface: such a file still reads, without one. */
TEST_F(Files, AVersionOneFileReadsWithoutAnInterface) {
    // The smallest accepted text: format, version and two empty arrays. The counts of 0 below show
    // that the missing interface members are read as empty and not as an error.
    const char *v1 = R"({"format": "nme-process-model", "version": 1, "states": [], "transitions": []})";
    PrT_Model *model = pr_model_create();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(pr_model_file_text_read(model, v1, strlen(v1), "v1"), 1);
    EXPECT_EQ(Kel_Ll_Count(static_cast<KelT_Ll_Desc *>(model->attr_assigns)), 0);
    EXPECT_EQ(Kel_Ll_Count(model->attr_intf_descs), 0);
    pr_model_destroy(model);
}

TEST_F(Files, TheReaderRefusesBadFilesWithAReasonAndLeavesTheModelEmpty) {
    // An object left open after a comma; the cases append the remaining members and the closing
    // brace.
    const std::string head = R"({"format": "nme-process-model", "version": 1, )";
    const std::string st0 = R"({"id": 0, "pos": [0, 0], "object": {}})";
    const std::string st1 = R"({"id": 1, "pos": [90, 0], "object": {}})";
    // Builds a transition with id 0. With state 0 alone in the file, tr(0, 5, ...) names a missing
    // state, while tr(0, 0, ...) with two points is a self-transition that is one point short.
    auto tr = [](int src, int dest, const char *path) {
        return std::string(R"({"id": 0, "src": )") + std::to_string(src) +
               R"(, "dest": )" + std::to_string(dest) + R"(, "path": )" + path +
               R"(, "object": {}})";
    };
    // An empty reason means that only the general heading is checked, as for text that is not JSON
    // at all.
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"not json", ""},
        {R"({"format": "nme-node-model", "version": 1})", "not a process model file"},
        {R"({"format": "nme-process-model", "version": 9, "states": [], "transitions": []})",
         "written by a later release"},
        {head + R"("states": [)" + st0 + "," + st0 + R"(], "transitions": [], "init_state_id": 0})",
         "state id 0 is used twice"},
        {head + R"("states": [)" + st0 + R"(], "transitions": [)" + tr(0, 5, "[[0,0],[9,9]]") +
             R"(], "init_state_id": 0})",
         "transition 0 names a missing state"},
        {head + R"("states": [)" + st0 + R"(], "transitions": [)" + tr(0, 0, "[[0,0],[9,9]]") +
             R"(], "init_state_id": 0})",
         "transition 0 has a path of 2 points (at least 3 needed)"},
        {head + R"("states": [)" + st0 + "," + st1 + R"(], "transitions": [], "init_state_id": 4})",
         "the initial state 4 is not a state of the model"},
        {head + R"("states": [{"id": 0, "pos": [0, 70000], "object": {}}], "transitions": []})",
         "state position is out of range"},
        {head + R"("states": []})", "member \"transitions\" is missing"},
        {head + R"("attr_assigns": [{"name": "a", "status": 5}], "states": [], "transitions": []})",
         "attr_assigns: status is out of range"},
        {head + R"("attr_assigns": {}, "states": [], "transitions": []})",
         "attr_assigns is not an array"},
        {head + R"("attr_intf_descs": [{"name": "a", "names": [1]}], "states": [], "transitions": []})",
         "attr_intf_descs: names holds a line that is not a text"},
        {head + R"("model_attrs": [{"name": "a", "type": 14}], "states": [], "transitions": []})",
         "model_attrs: the attribute \"a\" has a type no list holds"},
        {head + R"("model_attrs": [{"name": "a", "type": 1}, {"name": "a", "type": 1}], "states": [], "transitions": []})",
         "model_attrs: the attribute \"a\" is defined twice"},
        {head + R"("sim_attrs": [{"name": "s", "type": 1, "default": {"type": 4, "text": "x"}}], "states": [], "transitions": []})",
         "sim_attrs: the default of \"s\" is not of its type"},
        {head + R"("sim_attrs": [{"name": "", "type": 1}], "states": [], "transitions": []})",
         "sim_attrs: an attribute definition has an empty name"},
    };
    for (const Case &c : cases) {
        // Cleared for every case, so that the last error is known to come from this read.
        KelX_Errors_Clear();
        PrT_Model *model = pr_model_create();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(pr_model_file_text_read(model, c.text.data(), c.text.size(), "bad"), -1)
            << c.text;
        // Some cases fail after valid states, for example at a transition with a missing end. The
        // states read until then must be gone too.
        EXPECT_EQ(model->states->count, 0) << c.text;
        EXPECT_EQ(model->transitions->count, 0) << c.text;
        auto errors = drv::errors();
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.back().find("Process model file cannot be read: | bad"),
                  std::string::npos)
            << errors.back();
        if (!c.reason.empty()) {
            EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
        }
        pr_model_destroy(model);
    }
}

/* A file that cannot be read leaves an empty window named "unnamed", so
** that Save does not write the empty model over the file that failed. */
TEST_F(Files, AFailedReadLeavesAnUnnamedModelThatSaveCannotWriteOverTheFile) {
    // Cut off in the middle of the object, so parsing fails. The same bytes are compared at the
    // end.
    ASSERT_TRUE(tk::file_put(dir + "/broken.pr.m", "{\"format\": 1"));
    pr_model_read_confirm("broken");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->states->count, 0);
    EXPECT_EQ(m()->saved, 1);
    // Under the name "unnamed" a save asks for a file name first, and without an answer nothing is
    // written. Had the model kept the name "broken", the save would have replaced the user's file
    // with an empty model.
    pr_model_save();
    drv::settle(); /* the Save As prompt, unanswered */
    EXPECT_EQ(tk::file_text(dir + "/broken.pr.m"), "{\"format\": 1");
}

} // namespace
