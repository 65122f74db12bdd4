/*
** Tests of the node model description view: what a base and a derived
** model's views show, the way out to the parent's view, the editor and a
** new derived model, the cascade of views, and the models that open none.
*/
#include <fstream>

#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Node_View : Palette_Test {
    void SetUp() override {
        Palette_Test::SetUp();
        NtI_Dmod_Dbox_Location = HuxT_Point{20, 20};
        node("router", {"r_fix", "", "r_sat"}, {"ip", "hidden"});
    }
    static HuxT_Point corner(HuxT_Dbox *d) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(d, &b);
        return HuxT_Point{(short)b.x1, (short)b.y1};
    }
    /* A derived model of router saved through Derive New of its view. */
    static void derive_and_save(const char *parent, const char *name) {
        ASSERT_EQ(nt_node_view(parent), 1);
        ASSERT_TRUE(drv::press_button(latest(), "Derive New"));
        HuxT_Dbox *ed = latest();
        ASSERT_EQ(title(ed), "Derive New Model");
        drv::answer_file(name);
        ASSERT_TRUE(drv::press_button(ed, "Save..."));
        ASSERT_TRUE(drv::dialogs().empty()) << (drv::errors().empty() ? "" : drv::errors().back());
    }
};

} // namespace

TEST_F(Node_View, ABaseModelShowsNoParentAndItsSupportedTypes) {
    ASSERT_EQ(nt_node_view("router"), 1);
    HuxT_Dbox *d = latest();
    EXPECT_EQ(title(d), "Node Model Description: router");
    EXPECT_EQ(std::string(Hux_Dbox_Help_Card_Get(d)), "nt_node_model_desc");
    EXPECT_EQ(label(d, "parent"), "Parent Model: (none)");
    EXPECT_FALSE(enabled(d, "View Parent"));
    EXPECT_FALSE(enabled(d, "Edit"));
    EXPECT_FALSE(enabled(d, "view_props"));
    EXPECT_TRUE(enabled(d, "Derive New"));
    /* Only the types with an icon: fixed and satellite. */
    const std::vector<std::vector<std::string>> types = {
        {"Node Type", "Default Icon"}, {"fixed", "r_fix"}, {"satellite", "r_sat"}, {"", ""}};
    for (size_t row = 0; row < types.size(); row++)
        for (int col = 0; col < 2; col++)
            EXPECT_EQ(drv::cell_text(d, "obj_types", (int)row - 1, col), types[row][col])
                << row << "," << col;
    EXPECT_EQ(drv::cell_text(d, "keywords", 0, 0), "ip");
    EXPECT_EQ(drv::cell_text(d, "keywords", 1, 0), "hidden");
    EXPECT_EQ(drv::edit_cell(d, "keywords", 0, 0, "changed"), -1);
    EXPECT_EQ(drv::cell_text(d, "model_attrs", -1, 1), "Initial Value");
    /* A click beside the attribute rows leaves View Properties off. */
    drv::click_cell(d, "model_attrs", 0, 0);
    EXPECT_FALSE(enabled(d, "view_props"));
}

TEST_F(Node_View, DeriveNewDropsHiddenAndInheritsTheSelfDescription) {
    derive_and_save("router", "child");
    std::string text = file("child");
    EXPECT_NE(text.find("\"base\": \"router\""), std::string::npos);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("\"ip\""), std::string::npos);
    EXPECT_NE(text.find("\"selfdesc_inherited\": true"), std::string::npos);

    /* The derived model's view names its parent and offers Edit. */
    ASSERT_EQ(nt_node_view("child"), 1);
    HuxT_Dbox *d = latest();
    EXPECT_EQ(label(d, "parent"), "Parent Model: router");
    EXPECT_TRUE(enabled(d, "Edit"));
    ASSERT_TRUE(drv::press_button(d, "View Parent"));
    EXPECT_EQ(title(latest()), "Node Model Description: router");
    EXPECT_EQ(drv::dialogs().size(), 2u);
    ASSERT_TRUE(drv::press_button(d, "Edit"));
    EXPECT_EQ(drv::dialog("Node Model Description: child"), nullptr);
    EXPECT_EQ(title(latest()), "Edit Derived Model: child");

    /* A model derived from a derived one starts from its file, without
    ** its assignments, and names it as parent. */
    drv::press_button(latest(), "Close");
    drv::press_button(latest(), "Close"); /* the parent's view */
    derive_and_save("child", "grandchild");
    EXPECT_NE(file("grandchild").find("\"base\": \"child\""), std::string::npos);
}

TEST_F(Node_View, ViewsCascadeAndTheNextOpensWhereOneClosed) {
    std::vector<HuxT_Dbox *> views;
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(nt_node_view("router"), 1);
        views.push_back(latest());
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(corner(views[i]).x, 20 + 20 * i);
        EXPECT_EQ(corner(views[i]).y, 20 + 20 * i);
    }
    ASSERT_TRUE(drv::press_button(views[1], "Close"));
    ASSERT_EQ(nt_node_view("router"), 1);
    EXPECT_EQ(corner(latest()).x, 40);
    EXPECT_EQ(corner(latest()).y, 40);
}

/* A long chain of derived models is walked to its base, each model read
** once per walk; the same chain closed into a loop at its far end is
** refused. */
TEST_F(Node_View, ALongChainReadsToItsBaseAndALoopedOneIsRefused) {
    const int n = 600;
    /* Written straight into the folder: a typed-file write syncs each file. */
    auto link = [this](int k, const std::string &parent) {
        std::ofstream(dir + "/link_" + std::to_string(k) + Kel_Tfile_Suffix(NDC_DERIV_MODEL_FILE_KIND))
            << "{\"format\":\"nme-derived-node-model\",\"version\":6,\"base\":\"" << parent
            << "\",\"selfdesc_inherited\":true,\"data\":{\"fixed_icon\":\"r_fix\"}}";
    };
    for (int k = 1; k <= n; k++) link(k, k == 1 ? "router" : "link_" + std::to_string(k - 1));
    ASSERT_EQ(nt_node_view("link_600"), 1);
    HuxT_Dbox *d = latest();
    EXPECT_EQ(label(d, "parent"), "Parent Model: link_599");
    EXPECT_EQ(drv::cell_text(d, "obj_types", 0, 0), "fixed");
    drv::press_button(d, "Close");
    link(1, "link_600"); /* link_600 -> ... -> link_1 -> link_600 */
    EXPECT_EQ(nt_node_view("link_600"), -1);
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Node_View, AMissingModelOpensNoView) {
    EXPECT_EQ(nt_node_view("missing"), -1);
    EXPECT_EQ(error_texts().back(), "Could not load node model (missing). | Operation aborted.");
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(NtI_Dmod_Dbox_Location.x, 20);
}

TEST_F(Node_View, TheSelfDescriptionPaletteIsViewOnlyOncePerViewAndClosesWithIt) {
    ASSERT_EQ(nt_node_view("router"), 1);
    HuxT_Dbox *d = latest();
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    HuxT_Dbox *pal = drv::dialog("Self-Description");
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(drv::control(pal, "OK"), nullptr);
    ASSERT_TRUE(drv::press_button(d, "Self-description"));
    EXPECT_EQ(tk::last_message(), "The node self-description dialog box is already open");
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_TRUE(drv::dialogs().empty());
}
