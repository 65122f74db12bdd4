// Tests of the network editor core: environment lifecycle, file commands,
// naming, subnet navigation, client state slots and loading on its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hux_driver.h"
#include "nme_testkit_netenv.h"
#include "nt_int.h"

namespace drv = hux::driver;
using namespace tk;

namespace {

struct NtCore : tk::Net_Test {
    NtCore() : tk::Net_Test({tk::Table::Plain, false, false, true}) {} /* not initialised */
    std::string new_site_name(int kind = 0) {
        char b[OBJC_TEXT_SIZE];
        nt_site_new_name(kind, b);
        return b;
    }
};

/* The template index follows adds, renames and removals, and answers as
** one rebuilt from the lists would. */
TEST_F(NtCore, NameTemplateIndexFollowsTheNames) {
    nt_init_env_no_update();
    NtT_Site *n7 = add_site(m(), NtC_Site_Fixed_Node, "node_7");
    add_site(m(), NtC_Site_Fixed_Node, "node_07");
    add_site(m(), NtC_Site_Fixed_Node, "node_12x");
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", ""), 7);
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", "x"), 12);
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_1", "x"), 2);
    EXPECT_EQ(nt_name_index_max(m(), 0, 2, "node_", ""), -1);

    obj_attr_set_str(n7->attr_obj, "name", 0, "node_3");
    nt_objbase_site_update(m(), n7);
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", ""), 3);

    EXPECT_EQ(nt_objbase_site_remove(m(), n7), 1);
    nt_site_dealloc(n7);
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", ""), -1);

    nt_objbase_index_rebuild(m());
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", "x"), 12);
    add_site(m(), NtC_Site_Fixed_Node, "node_40x");
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", "x"), 40);
    EXPECT_EQ(new_site_name(), "node_3"); /* three nodes, no "node_<n>" */
    /* A far index and its removal: the next highest answers again. */
    NtT_Site *far = add_site(m(), NtC_Site_Fixed_Node, "node_2000000000x");
    add_site(m(), NtC_Site_Fixed_Node, "node_5000x");
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", "x"), 2000000000);
    ASSERT_EQ(nt_objbase_site_remove(m(), far), 1);
    nt_site_dealloc(far);
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", "x"), 5000);
}

/* The same template asked again and again, as a tool naming one node after
** another asks it: each answer follows the names added since, a question
** for another subnet or kind between does not mix their indexes, and once
** the model's index is made again from the lists (names changed under it)
** the answer is the new lists'. */
TEST_F(NtCore, NameTemplateAskedAgainFollowsEachChange) {
    nt_init_env_no_update();
    NtT_Site *sub = add_site(m(), NtC_Site_Fixed_Subnet, "s1");
    add_site(m(), NtC_Site_Fixed_Node, "node_2", sub->id);
    struct Step {
        const char *add; /* a node named so into the subnet of the step, or none */
        int parent;      /* 0 the top, 1 the subnet */
        int which;
        int expected;
    } steps[] = {
        {nullptr, 0, 1, -1}, {"node_4", 0, 1, 4}, {"node_6", 0, 1, 6}, {nullptr, 1, 1, 2},
        {nullptr, 0, 2, -1}, {nullptr, 0, 1, 6},  {"node_9", 1, 1, 9}, {nullptr, 0, 1, 6},
    };
    for (const Step &s : steps) {
        int parent = s.parent ? sub->id : 0;
        if (s.add) add_site(m(), NtC_Site_Fixed_Node, s.add, parent);
        EXPECT_EQ(nt_name_index_max(m(), parent, s.which, "node_", ""), s.expected)
            << (s.add ? s.add : "(none added)") << " in " << parent << ", kinds " << s.which;
    }
    /* A name changed without telling the index, then the index made again. */
    NtT_Site *n = add_site(m(), NtC_Site_Fixed_Node, "node_7");
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", ""), 7);
    obj_attr_set_str(n->attr_obj, "name", 0, "node_30");
    nt_objbase_index_rebuild(m());
    EXPECT_EQ(nt_name_index_max(m(), 0, 1, "node_", ""), 30);
}

TEST_F(NtCore, LifecycleFlags) {
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(env->draw_state, 1);
    EXPECT_EQ(nt_env_draw_state_set(env, 0), 1);
    int resets = drv::counters().resets;
    EXPECT_EQ(nt_env_draw_state_set(env, 1), 0);
    EXPECT_EQ(drv::counters().resets, resets + 1);
    nt_init_env_no_update();
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(m()->locked, 0);
    ASSERT_EQ(m()->site_list->count, 1);
    NtT_Site *top = nt_current_subnet(m());
    EXPECT_EQ(top->id, 0);
    EXPECT_EQ(top->parent_id, -1);
    /* The canvas starts where the top subnet's view says it is. */
    NtT_Map_View *v = nt_subnet_map_view(top->subnet_data);
    ASSERT_NE(v, nullptr);
    double sx = 0, sy = 0;
    Hux_Get_Scroll_Bars(&sx, &sy);
    EXPECT_DOUBLE_EQ(sx, v->sbar_x);
    EXPECT_DOUBLE_EQ(sy, v->sbar_y);
    EXPECT_DOUBLE_EQ(sx, 0.5);
    Hux_Tool_Saved_Set();
    EXPECT_EQ(nt_quit_check(), 1);
    nt_model_unsave();
    EXPECT_EQ(nt_quit_check(), 0);
    /* Clear keeps the name and lock word but leaves the model unsaved. */
    snprintf(m()->name, sizeof m()->name, "%s", "kept");
    m()->locked = 0;
    add_site(m(), 0, "a");
    nt_model_clear_no_update();
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->site_list->count, 1);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(NtCore, DefaultNames) {
    nt_init_env_no_update();
    EXPECT_EQ(new_site_name(), "node_0");
    add_site(m(), 0, "node_0");
    add_site(m(), 0, "node_1");
    EXPECT_EQ(new_site_name(), "node_2");
    nt_model_clear_no_update();
    add_site(m(), 0, "node_7");
    EXPECT_EQ(new_site_name(), "node_8");
    nt_model_clear_no_update();
    add_site(m(), 0, "node_07");
    EXPECT_EQ(new_site_name(), "node_1"); /* counted, not read as 7 */
    add_site(m(), 0, "node_5x");
    EXPECT_EQ(new_site_name(), "node_2");
    /* Two subnets each hold their own node_0. */
    nt_model_clear_no_update();
    NtT_Site *s1 = add_site(m(), NtC_Site_Fixed_Subnet, "s1");
    add_site(m(), 0, "node_0");
    m()->current_subnet = s1->id;
    EXPECT_EQ(new_site_name(), "node_0");
    EXPECT_EQ(nt_site_template(7), nullptr);
    EXPECT_EQ(nt_link_template(-1), nullptr);
}

TEST_F(NtCore, LinkNamesNumberTheBase) {
    nt_init_env_no_update();
    NtT_Site *a = add_site(m(), 0, "A");
    NtT_Site *b = add_site(m(), 0, "B%d");
    const char *want[] = {"A -> B%d", "A -> B%d 2", "A -> B%d 3"};
    for (const char *w : want) {
        NtT_Link *l = add_link(m(), NtC_Link_Simplex, nullptr, a, b);
        char name[OBJC_TEXT_SIZE];
        nt_link_new_name(m(), l, name);
        EXPECT_STREQ(name, w);
        obj_attr_set_str(l->attr_obj, "name", 0, name);
        nt_objbase_link_update(m(), l);
        EXPECT_EQ(nt_link_name_complex_generated(l, m()), 1);
    }
    NtT_Link *bus = add_link(m(), NtC_Link_Bus, "bus_0", nullptr, nullptr);
    char name[OBJC_TEXT_SIZE];
    nt_link_new_name(m(), bus, name);
    EXPECT_STREQ(name, "bus_1");
    EXPECT_EQ(nt_link_name_exists("A -> B%d 2"), 1);
    EXPECT_EQ(nt_site_name_exists("A -> B%d 2"), 0);
}

TEST_F(NtCore, LinkNamesNumberWithinTheLinksOwnSubnet) {
    nt_init_env_no_update();
    NtT_Site *a = add_site(m(), 0, "A"), *b = add_site(m(), 0, "B");
    NtT_Site *sub = add_site(m(), NtC_Site_Fixed_Subnet, "s1");
    NtT_Site *a1 = add_site(m(), 0, "A", sub->id), *b1 = add_site(m(), 0, "B", sub->id);
    add_link(m(), NtC_Link_Simplex, "A -> B", a, b);
    char name[OBJC_TEXT_SIZE];
    /* The top subnet is current; the new link lies in s1. */
    NtT_Link *inner = add_link(m(), NtC_Link_Simplex, nullptr, a1, b1, sub->id);
    nt_link_new_name(m(), inner, name);
    EXPECT_STREQ(name, "A -> B");
    obj_attr_set_str(inner->attr_obj, "name", 0, name);
    nt_objbase_link_update(m(), inner);
    /* And a second link of the top, named while s1 is current. */
    m()->current_subnet = sub->id;
    NtT_Link *outer = add_link(m(), NtC_Link_Simplex, nullptr, a, b);
    nt_link_new_name(m(), outer, name);
    EXPECT_STREQ(name, "A -> B 2");
}

TEST_F(NtCore, SaveAsThenReadBack) {
    nt_init_env();
    NtT_Site *s = add_site(m(), 0, "a", 0, 3.5, 4.5);
    obj_attr_set_int(s->attr_obj, "priority", 0, 9);
    nt_model_unsave();
    drv::answer_file("n1");
    nt_cover_save();
    drv::settle();
    ASSERT_TRUE(Kel_Tfile_Exists(NTC_MODEL_FILE_KIND, "n1"));
    EXPECT_STREQ(m()->name, "n1");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    nt_model_clear_no_update();
    nt_model_unlock(env);
    nt_model_read_confirm_update("n1");
    ASSERT_EQ(m()->site_list->count, 2);
    NtT_Site *back = static_cast<NtT_Site *>(Kel_Ll_Position_N(m()->site_list, 1));
    int prio = 0;
    obj_attr_get(nullptr, back->attr_obj, "priority", &prio);
    EXPECT_EQ(prio, 9);
    EXPECT_EQ(name_of(back->attr_obj), "a");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(back->icon_name, nullptr); /* the post-read operations ran */

    /* A failed write warns and leaves the model unsaved. */
    nt_model_unsave();
    KelX_Tfile_Write_Fail_After(0);
    nt_cover_save();
    auto msgs = drv::messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(drv::message_text(msgs.back()), "Warning:  | Unable to save network model (n1)");
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(NtCore, DiskStoreAndTruncatedRead) {
    nt_init_env_no_update();
    EXPECT_EQ(nt_model_disk_store(env, nullptr), 1); /* saved: nothing written */
    EXPECT_FALSE(Kel_Tfile_Exists(NTC_MODEL_FILE_KIND, "unnamed"));
    nt_model_unsave();
    EXPECT_EQ(nt_model_disk_store(env, nullptr), 1);
    std::string stored = "save_unamed_" + std::to_string(getpid());
    EXPECT_STREQ(m()->name, stored.c_str());
    EXPECT_EQ(m()->saved, 1);
    /* A truncated file: a clear error, an empty model with a top subnet. */
    size_t n = 0;
    char *text = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, stored.c_str(), &n);
    Kel_Tfile_Write(NTC_MODEL_FILE_KIND, "cut", text, n / 2, nullptr);
    Kel_Free_Memory(text);
    KelX_Errors_Clear();
    nt_model_read_confirm_no_update("cut");
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_NE(std::string(KelX_Error_Text(0)).find("malformed or truncated"), std::string::npos);
    EXPECT_EQ(m()->site_list->count, 1);
    EXPECT_EQ(m()->current_subnet, 0);
}

TEST_F(NtCore, SubnetNavigationAndTitle) {
    nt_init_env_no_update();
    nt_subnet_previous();
    EXPECT_EQ(drv::message_text(drv::messages().back()), "Already in top subnetwork");
    NtT_Site *s1 = add_site(m(), NtC_Site_Fixed_Subnet, "campus");
    nt_subnet_install(s1->id);
    EXPECT_STREQ(Hux_Tool_Header_Right_Get(), "Subnet: campus");
    NtT_Map_View *v = nt_current_map_view(m());
    EXPECT_EQ(v->sbar_x, 0.5);
    Hux_Set_Scroll_Bars(0.25, 0.75);
    int restores = drv::counters().restore_buttons;
    nt_subnet_previous();
    EXPECT_EQ(m()->current_subnet, 0);
    EXPECT_EQ(drv::counters().restore_buttons, restores + 1);
    /* Coming back shows the subnet where it was left: its origin moved
    ** with the stored scroll position. */
    double ox = v->minx_x + 0.25 * 10000 / (s1->subnet_data->x_dir * v->resolution);
    nt_subnet_install(s1->id);
    EXPECT_DOUBLE_EQ(v->minx_x + 0.5 * 10000 / (s1->subnet_data->x_dir * v->resolution), ox);
    EXPECT_EQ(v->sbar_x, 0.5);
}

/* A node whose name is promoted to a higher level has no name here: its
** subnet is entered and drawn with the node and without a name, and the
** name asked is empty (nothing is copied from a text that is not there). */
TEST_F(NtCore, APromotedNameIsDrawnAsNone) {
    nt_init_env_no_update();
    NtT_Site *s1 = add_site(m(), NtC_Site_Fixed_Subnet, "campus");
    NtT_Site *n = add_site(m(), NtC_Site_Fixed_Node, "router", s1->id);
    ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    ASSERT_NE(obj_attr_slot_find(n->attr_obj, &slot, "name"), nullptr);
    ObjT_Attr *own = obj_attr_nth_own(n->attr_obj, slot.position);
    ASSERT_NE(own, nullptr);
    own->value.flags |= ObjC_Value_Promoted;
    char name[OBJC_TEXT_SIZE] = "stale";
    nt_object_name_get(n->attr_obj, name);
    EXPECT_STREQ(name, "");
    nt_subnet_install(s1->id);
    nt_redraw();
    int icons = 0, named = 0;
    for (const drv::Figure &f : drv::display_list()) {
        icons += f.kind == "icon";
        named += f.kind == "text" && f.text == "router";
    }
    EXPECT_GE(icons, 1);
    EXPECT_EQ(named, 0);
}

TEST_F(NtCore, ClimbReportsOnlyARealChange) {
    nt_init_env_no_update();
    NtT_Site *outer = add_site(m(), NtC_Site_Fixed_Subnet, "outer");
    NtT_Site *inner = add_site(m(), NtC_Site_Fixed_Subnet, "inner", outer->id);
    int changed = -1;
    nt_current_subnet(m())->selected = 1; /* the top stays current */
    nt_selected_climb(&changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(m()->current_subnet, 0);
    m()->current_subnet = inner->id;
    inner->selected = 0;
    nt_selected_climb(&changed);
    EXPECT_EQ(changed, 0);
    inner->selected = outer->selected = 1;
    nt_selected_climb(&changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m()->current_subnet, 0);
}

TEST_F(NtCore, SubnetDialogsHideAndShowWithTheirSubnetOnly) {
    nt_init_env_no_update();
    NtT_Site *s1 = add_site(m(), NtC_Site_Fixed_Subnet, "s1");
    const int top_type = nt_current_subnet(m())->subnet_data->dbox_client_type;
    const int s1_type = s1->subnet_data->dbox_client_type;
    EXPECT_NE(top_type, 0);
    EXPECT_NE(s1_type, 0);
    EXPECT_NE(s1_type, top_type);
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *untagged = Hux_Dbox_Create("untagged", &r, 0, nullptr);
    HuxT_Dbox *inside = Hux_Dbox_Create("inside", &r, 0, nullptr);
    Hux_Dbox_Client_Type_Set(inside, s1_type);
    Hux_Dbox_Show(untagged);
    Hux_Dbox_Show(inside);
    nt_subnet_install(s1->id);
    nt_obj_attr_dboxes_hide(s1);
    EXPECT_FALSE(Hux_Dbox_Is_Shown(inside));
    EXPECT_TRUE(Hux_Dbox_Is_Shown(untagged));
    nt_obj_attr_dboxes_show(s1);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(inside));
    Hux_Dbox_Destroy(untagged);
    Hux_Dbox_Destroy(inside);
}

TEST_F(NtCore, ClientStateSurvivesSaveAndRead) {
    nt_init_env_no_update();
    const KelT_Pstate_Id *id =
        Kel_Pstate_Handlers_Register("nt core test", nullptr, tk::text_state_destroy,
                                     tk::text_state_read, tk::text_state_write, nullptr);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(Nt_Client_State_Access(m(), id), nullptr);
    EXPECT_EQ(m()->saved, 1); /* access leaves the flags */
    EXPECT_EQ(m()->client_states, nullptr);
    tk::text_states_destroyed = 0;
    EXPECT_EQ(Nt_Client_State_Store(m(), id, strdup("first")), 1);
    EXPECT_EQ(tk::text_states_destroyed, 0);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Nt_Client_State_Store(m(), id, strdup("second")), 1);
    EXPECT_EQ(tk::text_states_destroyed, 1);
    m()->saved = 1;
    EXPECT_STREQ(static_cast<char *>(Nt_Client_State_Access(m(), id)), "second");
    EXPECT_EQ(m()->saved, 1);
    snprintf(m()->name, sizeof m()->name, "%s", "withstate");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    nt_model_read_confirm_no_update("withstate");
    char *s = static_cast<char *>(Nt_Client_State_Fetch(m(), id));
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "second");
    EXPECT_EQ(m()->state_blocks, nullptr);
    free(s);
}

TEST(NtLoad, LoadsOnItsOwnOnceItsDependenciesAre) {
    std::string dir = getenv("NME_LIB_DIR") ? getenv("NME_LIB_DIR") : NME_BINARY_DIR "/lib";
    void *h = dlopen((dir + "/libtovan.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_NE(dlsym(h, "nt_alloc_env"), nullptr);
    EXPECT_NE(dlsym(h, "nt_cover_save"), nullptr);
    EXPECT_NE(dlsym(h, "NtI_Model_Ptr"), nullptr);
    dlclose(h);
}

} // namespace
