// The filter editor window: its file commands (save, read with its
// refusals and the read-only state, Compile after a failed write, clear,
// disk store), placing, connecting, selecting, moving, the double click,
// and the clipboard (copy, cut, paste with its naming suffix).
#include <gtest/gtest.h>
#include <unistd.h>

#include "fi_test_util.h"
#include "nme_testkit_net.h"

namespace {

using namespace fitest;
namespace drv = hux::driver;

// Drives the editor as a user would: a command is started, the driver plays the clicks, drags and
// prompt answers, and the tests then look at the model, the messages and the files. The file
// fixture is set up first and torn down last, so the environment lives entirely within it.
struct EditorTest : FileTest {
    void SetUp() override {
        FileTest::SetUp();
        drv::reset();
        // The clipboard is global and outlives an environment, so each test empties it before and
        // after.
        fi_cb_clear(FiI_Clipboard);
        env = fi_env_alloc();
        ASSERT_NE(env, nullptr);
        // The environment is installed before fi_env_init, which takes no argument and so depends
        // on the installed one.
        fi_env_install(env);
        fi_env_init();
        // The window procedures are set by hand here; they carry the driver's presses and double
        // clicks to the editor.
        Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, fi_env_obj_select);
        Hux_Window_Proc_Set(0, HUXC_WIN_DOUBLE_CLICK, fi_env_dbl_left);
    }
    void TearDown() override {
        // The procedures are taken out before the environment is closed, so no click can reach a
        // closed one.
        for (int p : {HUXC_WIN_LEFT_PRESS, HUXC_WIN_DOUBLE_CLICK}) Hux_Window_Proc_Set(0, p, nullptr);
        fi_cb_clear(FiI_Clipboard);
        fi_env_close(env);
        drv::reset();
        FileTest::TearDown();
    }
    FiT_Model *m() const { return env->model; }
    /* Places an element through the command at (x, y). */
    FiT_Elem *place(int x, int y) {
        // The command only starts the picking of a position; the click then supplies it. A new
        // element is appended, so it sits at the old count. If the position is refused the count
        // stays the same, the result is null and the picking is still going on.
        fi_env_elem_create();
        int before = m()->elem_ll->count;
        drv::click(x, y);
        if (m()->elem_ll->count == before) return nullptr;
        return static_cast<FiT_Elem *>(m()->elem_ll->items[before]);
    }
    /* Draws a connection from the element at a to the one at b; the
    ** connection made, or null. */
    FiT_Conn *connect(FiT_Elem *a, FiT_Elem *b) {
        fi_env_conn_create();
        int before = m()->conn_ll->count;
        // Both clicks are on element centres: the first picks the source, the second the
        // destination and with it the end of the path.
        drv::path_click(a->x, a->y);
        drv::path_click(b->x, b->y);
        if (m()->conn_ll->count == before) {
            // A refused connection leaves the path being drawn. It is aborted here so that its
            // input state does not stay behind for the next command.
            drv::path_abort();
            return nullptr;
        }
        return static_cast<FiT_Conn *>(m()->conn_ll->items[before]);
    }
    static std::string dest_input(FiT_Conn *c) {
        // Starts out empty, so a look-up that stores nothing gives an empty string.
        char text[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, c->attr_obj, "dest input", text);
        return text;
    }
    void set_filter(FiT_Elem *e, const char *filter) {
        // The order matters: parameters and inputs are both derived from the filter named in the
        // attribute, so it is stored first. Changing a gain to an adder this way takes the element
        // from one input to two.
        obj_attr_set(nullptr, e->attr_obj, "filter model", 0, filter);
        fi_elem_params_update(e, e->attr_obj);
        fi_elem_inputs_update(e, m(), 0);
    }
    static std::string last_text() { return drv::message_text(last_message()); }
    // List order is the order of creation, so pasted elements come at the end.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < m()->elem_ll->count; i++)
            out.push_back(fi_elem_name(static_cast<FiT_Elem *>(m()->elem_ll->items[i])));
        return out;
    }
    FiT_Env *env = nullptr;
};

/* ------------------------------------------------------------------------
** Files
*/
TEST_F(EditorTest, SaveAsksANameOnlyWhileUnnamedAndWritesANamedModelAtOnce) {
    ASSERT_NE(place(100, 100), nullptr);
    // The answer is given before the command that asks for it; settle then lets the prompt run to
    // its end.
    drv::answer_file("flt");
    fi_cover_save();
    drv::settle();
    // The driver counts questions from its last reset, so the same count of 1 after the second
    // save means that no prompt came up.
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_STREQ(m()->name, "flt");
    EXPECT_EQ(m()->saved, 1);
    ASSERT_NE(place(300, 100), nullptr);
    EXPECT_EQ(m()->saved, 0);
    fi_cover_save();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), 1u) << "a named model is written without a prompt";
    EXPECT_EQ(m()->saved, 1);
    /* What was written reads back. */
    fi_env_clear_confirmed();
    ASSERT_EQ(fi_env_read_confirmed("flt"), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"f_0", "f_1"}));
    EXPECT_EQ(m()->saved, 1);
    // A normal read also takes the file's lock; a lock of 0 would mean read-only.
    EXPECT_NE(m()->lock, 0);
}

TEST_F(EditorTest, AFileLockedElsewhereReadsReadOnlyWithTheBell) {
    ASSERT_NE(place(100, 100), nullptr);
    ASSERT_EQ(fi_env_write_confirmed("shared"), 1);
    fi_env_clear_confirmed();
    // Clearing keeps the name and the lock, so the lock has to be given up explicitly before
    // another holder can take it.
    fi_model_unlock(env);
    int other = 0;
    // A second lock variable plays the other user of the file.
    ASSERT_EQ(Kel_Tfile_Lock(FiC_Model_Kind, "shared", &other), 1);
    ASSERT_EQ(fi_env_read_confirmed("shared"), 1);
    EXPECT_EQ(last_message(), (std::vector<std::string>{"Filter model (shared) is read-only."}));
    bool bell = false;
    for (const auto &line : drv::log()) bell = bell || line.rfind("bell:", 0) == 0;
    EXPECT_TRUE(bell);
    EXPECT_EQ(m()->elem_ll->count, 1);
    // The model is loaded in full but holds no lock, and that is what makes it read-only.
    EXPECT_EQ(m()->lock, 0);
    /* Compile then cannot write the model: it says so and compiles nothing. */
    EXPECT_EQ(fi_env_compile_confirmed("shared"), -1);
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Unable to write filter model.", "Compilation aborted."}));
    // The model is written before it is compiled, so the failed write stops the command before a
    // compiled file exists.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "shared.fl.x"));
    // Released by the same variable that took it, so no lock is left behind by the test.
    Kel_Tfile_Unlock(FiC_Model_Kind, "shared", &other);
}

TEST_F(EditorTest, AFailedReadLeavesAnEmptyUnnamedModelWithoutALock) {
    ASSERT_NE(place(100, 100), nullptr);
    ASSERT_EQ(fi_env_write_confirmed("good"), 1);
    ASSERT_NE(m()->lock, 0);
    /* A file whose element count promises more than it holds. */
    std::string text = file_text("good.fl.m");
    ASSERT_FALSE(text.empty());
    // Half of a good file still opens but breaks off while it is read, which leads to the second
    // message and not the first.
    file_put("cut.fl.m", text.substr(0, text.size() / 2));
    struct Case {
        const char *name;
        const char *message;
    } cases[] = {{"missing", "Unable to open filter file (missing)"},
                 {"cut", "Unable to read filter model (cut)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a loaded and locked model, so there is a name, an element and a
        // lock for the failed read to give up. This read also shows that the lock can be taken
        // again after the previous case.
        ASSERT_EQ(fi_env_read_confirmed("good"), 1);
        ASSERT_EQ(fi_env_read_confirmed(c.name), -1);
        EXPECT_EQ(last_message(), (std::vector<std::string>{c.message}));
        EXPECT_STREQ(m()->name, "unnamed");
        EXPECT_STREQ(Hux_Tool_Filename_Get(), "unnamed");
        EXPECT_EQ(m()->lock, 0);
        EXPECT_EQ(m()->elem_ll->count, 0);
        EXPECT_EQ(Kel_Tfile_Locked(FiC_Model_Kind, "good"), 0) << "the old lock was given up";
        /* Save now asks for a name instead of writing over the file. */
        drv::cancel_file();
        size_t asked = drv::questions().size();
        fi_env_save();
        drv::settle();
        EXPECT_EQ(drv::questions().size(), asked + 1);
    }
}

TEST_F(EditorTest, ClearAsksOnlyForAChangedModelAndKeepsNameAndLock) {
    // Writing the still empty model gives it a name, a lock and the saved state, which is why the
    // first clear asks nothing.
    ASSERT_EQ(fi_env_write_confirmed("kept"), 1);
    int lock = m()->lock;
    fi_env_clear();
    EXPECT_TRUE(drv::questions().empty()) << "a saved model clears at once";
    ASSERT_NE(place(100, 100), nullptr);
    drv::answer_confirm(true);
    fi_env_clear();
    drv::settle();
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "lose model changes?");
    EXPECT_EQ(m()->elem_ll->count, 0);
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->lock, lock);
    // The emptied model no longer matches the file of its name, so it counts as changed.
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(fi_quit_check(), 0);
}

TEST_F(EditorTest, DiskStoreNamesAnUnnamedModelByTheProcess) {
    ASSERT_NE(place(100, 100), nullptr);
    ASSERT_EQ(fi_model_disk_store(env), 1);
    // The spelling has to match the stored name letter for letter; process 4711 would give
    // "save_unamed_4711".
    std::string stored = "save_unamed_" + std::to_string(getpid());
    EXPECT_EQ(std::string(m()->name), stored);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), stored.c_str());
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(EditorTest, CompileWritesTheModelThenTheCompiledFilterThatRuns) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100);
    ASSERT_NE(connect(a, b), nullptr);
    // The first gain's input is fed by nothing, so the compilation asks about it. The answer "x"
    // is the name under which execute supplies the points below.
    drv::answer_prompt("x");
    ASSERT_EQ(fi_env_compile_confirmed("chain"), 1);
    drv::settle();
    // The model took its name from the compile command, since that writes the model first.
    EXPECT_STREQ(m()->name, "chain");
    ASSERT_TRUE(std::filesystem::exists(dir_ / "chain.fl.x"));
    int desc = -1;
    ASSERT_EQ(Fi_Exec_Open("chain", &desc), 1);
    // The compiled file is run, not just looked for: indexes 1 and 2 pass through both gains and
    // come out unchanged.
    Outcome r = execute(desc, {{"x", at_index({1, 2})}}, {});
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.points, at_index({1, 2})); /* two gains of 1 */
    Fi_Exec_Close(desc);
}

/* ------------------------------------------------------------------------
** Placing and connecting
*/
TEST_F(EditorTest, PlacingNamesElementsAndAsksAgainOnAnOccupiedPosition) {
    FiT_Elem *first = place(100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"f_0"}));
    EXPECT_EQ(m()->saved, 0);
    first->selected = 1; /* selected or not, it takes its place */
    fi_env_elem_create();
    // Four pixels beside the first element's centre is still inside its hit box, so the position
    // counts as taken.
    drv::click(104, 100);
    EXPECT_EQ(last_message(), (std::vector<std::string>{"The selected position is occupied.",
                                                        "Please select a new location."}));
    EXPECT_EQ(m()->elem_ll->count, 1);
    EXPECT_EQ(drv::input_kind(), "rect") << "the user picks again";
    // No new command is needed; the same picking goes on and this click ends it. The refused click
    // used up no id, so the element becomes f_1.
    drv::click(200, 100);
    ASSERT_EQ(m()->elem_ll->count, 2);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* A name already taken gets "_0". */
    obj_attr_set(nullptr, first->attr_obj, "name", 0, "f_2");
    ASSERT_NE(place(300, 100), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"f_2", "f_1", "f_2_0"}));
}

TEST_F(EditorTest, ConnectionsTakeInputsInOrderAndNeverFeedTheirSource) {
    FiT_Elem *a = place(100, 100), *b = place(100, 300), *c = place(100, 500);
    FiT_Elem *sum = place(400, 300);
    set_filter(sum, "adder");
    ASSERT_EQ(sum->input_ll->count, 2);
    // The user picks no input; each connection takes the first one still open, which makes the
    // order of these two calls decide.
    FiT_Conn *first = connect(a, sum);
    FiT_Conn *second = connect(b, sum);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dest_input(first), "input0");
    EXPECT_EQ(dest_input(second), "input1");
    EXPECT_EQ(first->dest_index, 0);
    EXPECT_EQ(second->dest_index, 1);
    // The link is kept on both sides: the connection knows its input index and the input holds the
    // connection's id. The id is what marks the input as taken.
    EXPECT_EQ(static_cast<FiT_Input_Desc *>(sum->input_ll->items[1])->conn_id, second->id);
    // Both of the adder's inputs are taken, so the third source is refused and the count stays at
    // 2.
    EXPECT_EQ(connect(c, sum), nullptr) << "no open input left";
    EXPECT_EQ(connect(a, a), nullptr) << "no self-feed";
    EXPECT_EQ(m()->conn_ll->count, 2);
    EXPECT_EQ(Hux_State_Depth(), 0) << "abandoned paths left no state";
}

TEST_F(EditorTest, DoubleClickOnABuiltInSaysItIsNoMacroAndOnEmptySpaceClears) {
    FiT_Elem *a = place(100, 100);
    drv::double_click(100, 100);
    // A new element is a gain until its filter is changed, hence the name in the message. The
    // element is selected all the same.
    EXPECT_EQ(last_message(), (std::vector<std::string>{"Filter model 'gain' not a macro filter."}));
    EXPECT_EQ(a->selected, 1);
    drv::double_click(600, 600);
    EXPECT_EQ(a->selected, 0);
}

/* ------------------------------------------------------------------------
** Selecting and moving
*/
TEST_F(EditorTest, ClicksAddAndRemoveAndAreasSelectWhatTheyEnclose) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100), *c = place(500, 100);
    drv::click(100, 100);
    drv::click(300, 100);
    EXPECT_EQ(a->selected + b->selected + c->selected, 2) << "a click keeps the others";
    drv::click(100, 100);
    EXPECT_EQ(a->selected, 0) << "a second click unselects";
    EXPECT_EQ(b->selected, 1);
    // With icons of 32 pixels, a spans x 84 to 116 and b 284 to 316, both inside 20 to 380, while
    // c at 500 is outside. Elements that were selected already, as b is, stay so.
    drv::drag_area(20, 20, 380, 180);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(c->selected, 0);
    drv::drag_area(700, 700, 800, 800);
    EXPECT_EQ(a->selected + b->selected + c->selected, 0) << "an empty area clears";
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* The element indexes behind the hit test, the name test and the id
** look-up follow a move, a rename stored behind the editor's back, a cut
** and a paste. */
TEST_F(EditorTest, HitsNamesAndIdsFollowMovesRenamesCutsAndPastes) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100);
    ASSERT_TRUE(a && b);
    // The element's centre before and after the drag of 200 pixels down.
    const HuxT_Point was = {100, 100}, now = {100, 300};
    ASSERT_EQ(fi_model_elem_in_pos(m(), &was, 255), a);
    drv::press(100, 100);
    ASSERT_TRUE(drv::drag(0, 200));
    ASSERT_EQ(a->y, 300);
    EXPECT_EQ(fi_model_elem_in_pos(m(), &was, 255), nullptr);
    EXPECT_EQ(fi_model_elem_in_pos(m(), &now, 255), a);
    /* Both sides of the moved element's hit box. */
    const int hw = a->icon->hit_width / 2, hh = a->icon->hit_height / 2;
    struct Case {
        int dx, dy;
        bool hit;
    } cases[] = {{hw, hh, true}, {-hw, -hh, true}, {hw + 1, 0, false}, {0, -hh - 1, false}};
    for (const Case &k : cases) {
        HuxT_Point p = {static_cast<int16_t>(now.x + k.dx), static_cast<int16_t>(now.y + k.dy)};
        EXPECT_EQ(fi_model_elem_in_pos(m(), &p, 255), k.hit ? a : nullptr) << k.dx << ", " << k.dy;
    }
    EXPECT_NE(place(100, 100), nullptr) << "the old place is free";
    EXPECT_EQ(place(100, 300), nullptr) << "the new one is taken";
    /* A rename stored as an attribute dialog stores it. */
    obj_attr_set(nullptr, b->attr_obj, "name", 0, "f_3");
    EXPECT_EQ(fi_model_elem_name_used(m(), "f_1"), 0);
    EXPECT_EQ(fi_model_elem_name_used(m(), "f_3"), 1);
    FiT_Elem *d = place(500, 100);
    ASSERT_NE(d, nullptr);
    // The refused placement took no id, so this element has id 3. Its name f_3 belongs to the
    // renamed b, which makes it f_3_0.
    EXPECT_STREQ(fi_elem_name(d), "f_3_0");
    /* Cut b: its id is gone; a paste brings a copy under a new id. */
    const int b_id = b->id;
    EXPECT_EQ(fi_model_elem_from_id(m(), b_id), b);
    // The drag left a selected; without this the cut would take more than b.
    for (FiT_Elem *e : {a, d}) e->selected = 0;
    b->selected = 1;
    fi_cover_cut();
    EXPECT_EQ(fi_model_elem_from_id(m(), b_id), nullptr);
    EXPECT_EQ(fi_model_elem_name_used(m(), "f_3"), 0);
    fi_cb_paste();
    // A drag of nothing puts the copy where b was. That place and the name f_3 are both free after
    // the cut, so no suffix is asked for.
    ASSERT_TRUE(drv::drag(0, 0));
    drv::settle();
    FiT_Elem *pasted = static_cast<FiT_Elem *>(m()->elem_ll->items[m()->elem_ll->count - 1]);
    EXPECT_STREQ(fi_elem_name(pasted), "f_3");
    EXPECT_EQ(fi_model_elem_from_id(m(), pasted->id), pasted);
    const HuxT_Point back = {300, 100};
    EXPECT_EQ(fi_model_elem_in_pos(m(), &back, 255), pasted);
}

TEST_F(EditorTest, DraggingMovesTheSelectionAndStretchesAttachedConnections) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100), *c = place(500, 100);
    FiT_Conn *ab = connect(a, b);
    ASSERT_NE(ab, nullptr);
    // Returns a copy of the point, so the ends noted before the drag keep their old values when
    // the path changes.
    auto end = [](FiT_Conn *k, bool last) {
        return *static_cast<HuxT_Point *>(k->path.points->items[last ? k->path.points->count - 1 : 0]);
    };
    // Taken before the move. Only b moves, so the source end has to stay and the destination end
    // has to follow by 60.
    HuxT_Point src_end = end(ab, false), dest_end = end(ab, true);
    drv::press(300, 100);
    ASSERT_TRUE(drv::drag(0, 60));
    EXPECT_EQ(b->y, 160);
    EXPECT_EQ(a->y, 100);
    EXPECT_EQ(end(ab, false).y, src_end.y) << "the fixed end stays";
    EXPECT_EQ(end(ab, true).y, dest_end.y + 60) << "the moved end follows";
    EXPECT_EQ(m()->saved, 0);
    /* Onto an unselected element: refused, nothing moves. */
    drv::press(300, 160);
    // From (300,160) this leads to (500,100), exactly where c is.
    ASSERT_TRUE(drv::drag(200, -60));
    EXPECT_EQ(last_message(), (std::vector<std::string>{
                                  "One or more selected locations already occupied.",
                                  "Operation canceled."}));
    EXPECT_EQ(b->x, 300);
    EXPECT_EQ(c->x, 500);
    /* A connection whose ends are both unselected does not move. */
    b->selected = 0;
    ab->selected = 0;
    // The path was drawn with one click at each end, so it is straight and its middle lies on it,
    // clear of both icons.
    HuxT_Point mid = {static_cast<int16_t>((end(ab, false).x + end(ab, true).x) / 2),
                      static_cast<int16_t>((end(ab, false).y + end(ab, true).y) / 2)};
    drv::press(mid.x, mid.y);
    ASSERT_EQ(ab->selected, 1);
    ASSERT_TRUE(drv::drag(0, 40));
    EXPECT_EQ(last_message(), (std::vector<std::string>{"No attached modules selected.",
                                                        "Operation canceled."}));
    EXPECT_EQ(b->y, 160);
}

/* ------------------------------------------------------------------------
** Clipboard
*/
TEST_F(EditorTest, CopyAndPasteAskASuffixOnceNamesClashAndRepointConnections) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100);
    set_filter(b, "adder");
    FiT_Conn *ab = connect(a, b);
    ASSERT_NE(ab, nullptr);
    a->selected = b->selected = ab->selected = 1;
    fi_cover_copy();
    // The two elements and the connection between them all count as objects.
    EXPECT_EQ(last_message(), (std::vector<std::string>{"3 object(s) copied into clipboard."}));
    /* Onto occupied positions: refused. */
    fi_cb_paste();
    ASSERT_TRUE(drv::drag(0, 0));
    drv::settle();
    EXPECT_EQ(m()->elem_ll->count, 2);
    /* On free positions, names clash: the suffix is asked; empty refuses. */
    fi_cb_paste();
    drv::answer_prompt("");
    ASSERT_TRUE(drv::drag(0, 200));
    drv::settle();
    EXPECT_EQ(drv::questions().back().text, "naming suffix>");
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Element name (f_0) already exists.", "Operation canceled."}));
    EXPECT_EQ(m()->elem_ll->count, 2);
    /* A dotted suffix is refused; a plain one pastes. */
    fi_cb_paste();
    drv::answer_prompt(".x");
    ASSERT_TRUE(drv::drag(0, 0)); /* the clipboard stays where it was last placed */
    drv::settle();
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Name may not contain a '.'", "Operation canceled."}));
    fi_cb_paste();
    // The suffix is added to every pasted element, so f_0 and f_1 become f_0_c and f_1_c.
    drv::answer_prompt("_c");
    ASSERT_TRUE(drv::drag(0, 0));
    drv::settle();
    ASSERT_EQ(names(), (std::vector<std::string>{"f_0", "f_1", "f_0_c", "f_1_c"}));
    auto *ac = static_cast<FiT_Elem *>(m()->elem_ll->items[2]);
    auto *bc = static_cast<FiT_Elem *>(m()->elem_ll->items[3]);
    // The earlier drag of 200 still counts although that paste was refused: 100 + 200 + 0 = 300.
    EXPECT_EQ(ac->y, 300);
    EXPECT_EQ(a->selected + b->selected + ab->selected, 0) << "the paste is the new selection";
    EXPECT_EQ(ac->selected + bc->selected, 2);
    ASSERT_EQ(m()->conn_ll->count, 2);
    auto *cc = static_cast<FiT_Conn *>(m()->conn_ll->items[1]);
    // A connection names its source by id and its destination by pointer. Both have to lead to the
    // copies, or the pasted connection would be tied to the elements it was copied from.
    EXPECT_EQ(cc->src_elem_id, ac->id);
    EXPECT_EQ(cc->dest_elem, bc);
    EXPECT_EQ(cc->dest_index, ab->dest_index);
    // The copied input has to hold the new connection's id, not the id of ab that it was copied
    // with.
    EXPECT_EQ(static_cast<FiT_Input_Desc *>(bc->input_ll->items[cc->dest_index])->conn_id, cc->id);
    EXPECT_NE(cc->id, ab->id);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* The last id of each counter is given; a model without one left refuses
** the new element, connection or paste with that reason alone, and what it
** holds then, the last ids included, reads back. */
TEST_F(EditorTest, AModelOutOfIdsRefusesEachNewObjectWithTheReasonAlone) {
    FiT_Elem *a = place(100, 100), *sum = place(400, 300);
    ASSERT_TRUE(a && sum);
    // Two inputs are needed because the connection case below makes two connections into the same
    // element.
    set_filter(sum, "adder");
    // Each case has a counter, its id values and a function that tries to make one object and
    // tells whether it was made.
    std::vector<tk::Ids_Case> cases = {
        {"element", &m()->next_elem_id, {INT_MAX - 1, INT_MAX},
         [&] { return place(100 + 100 * m()->elem_ll->count, 500) != nullptr; }},
        {"connection", &m()->next_conn_id, {INT_MAX - 1, INT_MAX},
         [&] {
             int before = m()->conn_ll->count;
             if (fi_env_conn_create() != 1) return false; /* refused before a path is drawn */
             drv::path_click(a->x, a->y);
             drv::path_click(sum->x, sum->y);
             return m()->conn_ll->count == before + 1;
         }},
        /* After the element case has given the last element id. */
        {"paste", &m()->next_elem_id, {INT_MAX}, [&] {
             int before = m()->elem_ll->count;
             // Only the first element is selected, so each paste needs a single element id. Its
             // name is taken, hence the suffix, and the drag of 600 puts it on free ground at y
             // 700.
             for (int i = 0; i < before; i++)
                 static_cast<FiT_Elem *>(m()->elem_ll->items[i])->selected = i == 0;
             fi_cover_copy();
             fi_cb_paste();
             drv::answer_prompt("_c");
             drv::drag(0, 600);
             drv::settle();
             return m()->elem_ll->count == before + 1;
         }}};
    // The helper returns its faults as text; an empty text means that every case behaved.
    EXPECT_EQ(tk::ids_run_out_faults(cases), "");
    std::snprintf(m()->name, sizeof m()->name, "out_of_ids");
    ASSERT_EQ(fi_model_write_file(m()), 1);
    // Read into a second, fresh model, so the counters checked below can only come from the file.
    FiT_Model *back = fi_model_create();
    KelT_File *f = Kel_Tfile_Open_Read(31, "out_of_ids");
    EXPECT_EQ(fi_model_read(back, f), 1);
    Kel_Tfile_Close(f);
    EXPECT_EQ(back->next_elem_id, INT_MAX);
    EXPECT_EQ(back->next_conn_id, INT_MAX);
    fi_model_free(back);
}

/* A copied connection belongs to the clipboard: emptying the clipboard
** (the next copy does) leaves the input it copied taken in the model, and
** after the model is gone it touches nothing of it. */
TEST_F(EditorTest, TheClipboardsConnectionsNeverReachIntoTheModel) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100), *c = place(500, 100);
    FiT_Conn *ab = connect(a, b);
    ASSERT_NE(ab, nullptr);
    a->selected = b->selected = ab->selected = 1;
    fi_cover_copy();
    // Asserted because the next line takes the first item without looking.
    ASSERT_EQ(FiI_Clipboard->conn_ll->count, 1);
    auto *held = static_cast<FiT_Conn *>(FiI_Clipboard->conn_ll->items[0]);
    // If this pointed at the model's b instead, emptying the clipboard would open an input that is
    // still fed.
    EXPECT_EQ(held->dest_elem, FiI_Clipboard->elem_ll->items[1]) << "the clipboard's copy of b";
    fi_cover_copy(); /* the clipboard emptied, then filled again */
    // The second copy destroyed the first copied connection, which bears on the input of the copy
    // only; b is still fed by ab.
    EXPECT_EQ(static_cast<FiT_Input_Desc *>(b->input_ll->items[0])->conn_id, ab->id);
    a->selected = b->selected = ab->selected = 0;
    EXPECT_EQ(connect(c, b), nullptr) << "b's only input is still fed by a";
    /* The model emptied under the clipboard, then another copy. */
    fi_model_clear(m());
    FiT_Elem *d = place(100, 100);
    ASSERT_NE(d, nullptr);
    d->selected = 1;
    fi_cover_copy();
    EXPECT_EQ(FiI_Clipboard->elem_ll->count, 1);
}

TEST_F(EditorTest, CutTakesTheSelectionAndDestroysConnectionsLeftDangling) {
    FiT_Elem *a = place(100, 100), *b = place(300, 100);
    FiT_Conn *ab = connect(a, b);
    ASSERT_NE(ab, nullptr);
    // Only the element is selected, not its connection, so the cut copies one object. The
    // connection then has no source and is destroyed, not copied.
    a->selected = 1;
    fi_cover_cut();
    EXPECT_EQ(last_message(), (std::vector<std::string>{"1 object(s) copied into clipboard."}));
    EXPECT_EQ(names(), (std::vector<std::string>{"f_1"}));
    EXPECT_EQ(m()->conn_ll->count, 0);
    // An input that nothing feeds holds -1 for the connection id.
    EXPECT_EQ(static_cast<FiT_Input_Desc *>(b->input_ll->items[0])->conn_id, -1)
        << "the input the connection fed is open again";
    /* Nothing selected: refused, the clipboard kept. */
    fi_cb_selected_copy();
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"No objects are selected.", "Operation canceled."}));
    EXPECT_EQ(FiI_Clipboard->elem_ll->count, 1);
}

} // namespace
