// Tests of the model file cover commands offering themselves to the dialog
// that has the focus, and of the client states kept with single sites and
// links across a save and a read.
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

using Cover = Canvas;

/* The commands a focused dialog took, by toolkit command number. */
std::vector<int> taken;
int take(HuxT_Dbox *, int command) {
    taken.push_back(command);
    return 1;
}

/* A dialog with the focus that takes exactly the given commands. */
HuxT_Dbox *focused_dialog(std::vector<int> commands) {
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *d = Hux_Dbox_Create("editing", &r, 0, nullptr);
    for (int c : commands) Hux_Dbox_Cmd_Handler_Set(d, c, take);
    drv::focus(d);
    return d;
}

TEST_F(Cover, FocusedDialogTakesItsCommandsAndTheModelTheRest) {
    struct {
        void (*command)(void);
        int offered;          /* -1: never offered */
        const char *question; /* the model's own action asks this kind */
    } cases[] = {
        {nt_shortcut_cover_save, HUXC_DBOX_CMD_SAVE, "tfile_write"}, /* "unnamed": Save As */
        {nt_cover_save_as, HUXC_DBOX_CMD_SAVE, "tfile_write"},
        {nt_cover_load, HUXC_DBOX_CMD_LOAD, "tfile_read"},
        {nt_cover_save, -1, "tfile_write"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.question);
        drv::reset();
        nt_install_env(env);
        taken.clear();
        /* A dialog that takes every command: the model is left alone. */
        focused_dialog({HUXC_DBOX_CMD_SAVE, HUXC_DBOX_CMD_LOAD, HUXC_DBOX_CMD_PRINT});
        c.command();
        drv::settle();
        if (c.offered >= 0) {
            EXPECT_EQ(taken, std::vector<int>{c.offered});
            EXPECT_TRUE(drv::questions().empty());
        } else {
            EXPECT_TRUE(taken.empty());
            ASSERT_EQ(drv::questions().size(), 1u);
        }
        /* Without a dialog that takes it, the model acts. */
        drv::reset();
        taken.clear();
        focused_dialog({HUXC_DBOX_CMD_PRINT});
        c.command();
        drv::settle();
        EXPECT_TRUE(taken.empty());
        ASSERT_EQ(drv::questions().size(), 1u);
        EXPECT_EQ(drv::questions()[0].kind, c.question);
    }
}

TEST_F(Cover, PrintGoesToTheFocusedDialogOrTheHostsPagePrint) {
    taken.clear();
    HuxT_Dbox *d = focused_dialog({HUXC_DBOX_CMD_PRINT});
    nt_cover_print();
    EXPECT_EQ(taken, std::vector<int>{HUXC_DBOX_CMD_PRINT});
    EXPECT_EQ(drv::counters().page_prints, 0);
    Hux_Dbox_Hide(d); /* no dialog has the focus now */
    nt_cover_print();
    EXPECT_EQ(drv::counters().page_prints, 1);
    EXPECT_EQ(taken.size(), 1u);
}

/* ------------------------------------------------------------------------
** Model-access source code
*/
TEST_F(Cover, ModelAccessSourceGoesToTheModelDirectoryNotTheCurrentFolder) {
    tk::Temp_Dir elsewhere("nt_bim_cwd");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    struct Case {
        const char *name;
        bool written;
        const char *last;
    } cases[] = {
        {"gen", true, "producing BIM source code in file: |     'gen.bim.c' | done"},
        {"no/dir", false, "unable to produce source in file: |     'no/dir.bim.c'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        snprintf(m()->name, sizeof m()->name, "%s", c.name);
        nt_bim_code_gen();
        const auto shown = drv::messages();
        ASSERT_GE(shown.size(), 1u);
        EXPECT_EQ(drv::message_text(shown.back()), c.last);
        EXPECT_EQ(access((dir + "/" + c.name + ".bim.c").c_str(), F_OK) == 0, c.written);
        EXPECT_NE(access((elsewhere.path() + "/" + c.name + ".bim.c").c_str(), F_OK), 0);
    }
    ASSERT_EQ(chdir(cwd), 0);
}

/* ------------------------------------------------------------------------
** Client states of sites and links
*/
TEST_F(Cover, ObjectClientStatesAreBackAfterSaveAndRead) {
    const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        "nt cover test", tk::text_state_copy, tk::text_state_destroy, tk::text_state_read,
        tk::text_state_write, nullptr);
    ASSERT_NE(id, nullptr);
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a");
    NtT_Site *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Link *l = link(NtC_Link_Duplex, "a <-> b", {{0, 0}, {1, 1}});
    auto *ends = static_cast<NtT_Link_Duplex_End *>(l->end_data); /* a file holds real ends */
    ends->a_site = a;
    ends->a_site_id = a->id;
    ends->b_site = b;
    ends->b_site_id = b->id;
    ASSERT_EQ(Obj_Object_Client_State_Store(a->attr_obj, id, strdup("of a")), 1);
    ASSERT_EQ(Obj_Object_Client_State_Store(l->attr_obj, id, strdup("of the link")), 1);
    snprintf(m()->name, sizeof m()->name, "%s", "objstates");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    tk::text_states_destroyed = 0;
    nt_model_read_confirm_no_update("objstates");
    EXPECT_EQ(tk::text_states_destroyed, 2); /* the states of the model read over */
    ASSERT_EQ(m()->site_list->count, 3);
    ASSERT_EQ(m()->link_list->count, 1);
    auto name_is = [](ObjT_Object *o, const char *want) { return tk::name_of(o) == want; };
    for (int i = 0; i < m()->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m()->site_list->items[i]);
        auto *state = static_cast<char *>(Obj_Object_Client_State_Access(s->attr_obj, id));
        if (name_is(s->attr_obj, "a")) {
            ASSERT_NE(state, nullptr);
            EXPECT_STREQ(state, "of a");
        } else {
            EXPECT_EQ(state, nullptr);
        }
        EXPECT_EQ(Obj_Object_State_Block_Get(s->attr_obj, id->slot), nullptr); /* no block left */
    }
    auto *rl = static_cast<NtT_Link *>(m()->link_list->items[0]);
    auto *ls = static_cast<char *>(Obj_Object_Client_State_Access(rl->attr_obj, id));
    ASSERT_NE(ls, nullptr);
    EXPECT_STREQ(ls, "of the link");
    EXPECT_EQ(Obj_Object_State_Block_Get(rl->attr_obj, id->slot), nullptr);
}

} // namespace
