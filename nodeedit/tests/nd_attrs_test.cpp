/*
** Tests of the node model attributes dialog: the reserved names, the
** answers on the model the dialog was opened for, and one dialog per
** model.
*/
#include "cavo.h"
#include "nd_fixture.h"

using namespace nd_fixture;

namespace {

// Drives the attributes dialog through simulated field entries and button presses, then checks the
// model. The helpers seed the reserved names through the interface descriptions and read back the
// stored attribute names. The dialog pointer kept in the model tells whether a dialog is open, and
// the saved flag tells whether an answer counted as a change.
struct Attrs : Node {
    static void intf(NdT_Model *model, std::vector<const char *> names) {
        if (!model->intf_descs) model->intf_descs = Kel_Ll_Create();
        for (const char *n : names)
            Kel_Ll_Append_Tail(model->intf_descs, obj_attr_intf_desc_create(n, ObjC_Intf_Set, nullptr));
    }
    // A null list gives an empty vector, so a model that never had attributes compares like one
    // with none.
    static std::vector<std::string> names(NdT_Model *model) {
        std::vector<std::string> out;
        for (int i = 0; model->model_attrs && i < model->model_attrs->count; i++)
            out.push_back(static_cast<AttrT_Def *>(model->model_attrs->items[i])->name);
        return out;
    }
    static bool add(HuxT_Dbox *d, const char *name) {
        return drv::set_field(d, "f_name", name) && drv::press_button(d, "b_add");
    }
};

} // namespace

TEST_F(Attrs, ReservedNamesAreRefusedAndOkStoresTheEditedList) {
    // "alpha" is there twice to show that a duplicate description does not upset the reserved name
    // check.
    intf(m(), {"alpha", "beta", "alpha"});
    // Both flags start at 1 so that the zeros expected after OK can only come from OK itself.
    m()->saved = 1;
    m()->backed_up = 1;
    nd_attrs_open();
    auto *d = static_cast<HuxT_Dbox *>(m()->model_attrs_dbox);
    ASSERT_NE(d, nullptr);
    for (const char *reserved : {"alpha", "beta"}) {
        ASSERT_TRUE(add(d, reserved));
        EXPECT_EQ(last_message(), std::string("This attribute name is reserved: ") + reserved);
    }
    ASSERT_TRUE(add(d, "gamma"));
    EXPECT_TRUE(names(m()).empty()); /* the dialog edits its own copy */

    // A second request must leave the open dialog in place, including the "gamma" already added to
    // it.
    nd_attrs_open();
    EXPECT_EQ(last_message(), "The model attr. dialog box is already open");
    EXPECT_EQ(m()->model_attrs_dbox, d);

    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(names(m()), (std::vector<std::string>{"gamma"}));
    EXPECT_EQ(m()->model_attrs_dbox, nullptr);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);

    m()->saved = 1;
    nd_attrs_open();
    d = static_cast<HuxT_Dbox *>(m()->model_attrs_dbox);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(add(d, "delta"));
    ASSERT_TRUE(drv::press_button(d, "b_cancel"));
    EXPECT_EQ(names(m()), (std::vector<std::string>{"gamma"}));
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->model_attrs_dbox, nullptr);
}

TEST_F(Attrs, AnswersGoToTheModelTheDialogWasOpenedFor) {
    NdT_Model *first = m();
    nd_attrs_open();
    auto *d = static_cast<HuxT_Dbox *>(first->model_attrs_dbox);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(add(d, "gamma"));

    NdT_Env_State *other = second_window();
    ASSERT_NE(other, nullptr);
    // m() now gives the second window's model, while the dialog still belongs to the first.
    NdT_Model *second = m();
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(names(first), (std::vector<std::string>{"gamma"}));
    EXPECT_TRUE(names(second).empty());
    EXPECT_EQ(first->saved, 0);
    // Shows that OK did not mark the current model as changed in place of the dialog's own.
    EXPECT_EQ(second->saved, 1);
    EXPECT_EQ(first->model_attrs_dbox, nullptr);

    /* It opens again on the first; closing the first window closes it. */
    nd_install_env(env);
    nd_attrs_open();
    d = static_cast<HuxT_Dbox *>(first->model_attrs_dbox);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(closing_window_closes(d, other));
}
