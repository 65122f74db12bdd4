// Tests of the node editor's environment and its annotation services.
#include <string.h>

#include "nd_fixture.h"

namespace {
using namespace nd_fixture;

using Env = Node;

// SetUp has already allocated, installed and initialised env, so this reads the state a new window
// starts from. Nothing has been edited yet, hence saved and backed_up are both 1.
TEST_F(Env, InitialisedEnvironmentHoldsAnEmptyUnnamedModel) {
    NdT_Model *model = env->model;
    EXPECT_EQ(NdI_Model_Ptr, model);
    EXPECT_EQ(NdI_Select_State_Ptr, &env->select_state);
    EXPECT_STREQ(model->name, "unnamed");
    EXPECT_EQ(model->saved, 1);
    EXPECT_EQ(model->backed_up, 1);
    EXPECT_EQ(model->locked, 0);
    EXPECT_STREQ(model->node_type_icons.fixed_icon, "fixed_comm");
    EXPECT_STREQ(model->node_type_icons.mobile_icon, "mobile_comm");
    EXPECT_STREQ(model->node_type_icons.sat_icon, "sat_comm");
    EXPECT_EQ(HuxS_Sel_Color, 63);
    ASSERT_NE(env->invalid_attr_names, nullptr);
    EXPECT_EQ(env->invalid_attr_names->count, 0);
    EXPECT_EQ(model->modules->count, 0);
    EXPECT_EQ(model->connections->count, 0);
    EXPECT_NE(model->assignments, nullptr);
}

TEST_F(Env, UnsaveChangesOnlyTheInstalledModel) {
    NdT_Env_State *second = nd_alloc_env();
    ASSERT_NE(second, nullptr);
    nd_install_env(second);
    nd_init_env();
    // Raised by hand, so that the 0 found below is known to come from nd_model_unsave().
    second->model->selfdesc_db_current = 1;
    nd_model_unsave();
    EXPECT_EQ(second->model->saved, 0);
    EXPECT_EQ(second->model->backed_up, 0);
    EXPECT_EQ(second->model->selfdesc_db_current, 0);
    EXPECT_EQ(env->model->saved, 1);
    EXPECT_EQ(env->model->backed_up, 1);
    nd_close(second); /* never opened a palette: nothing to destroy */
    // Closing the installed environment clears the global model pointer. The fixture's own
    // environment must be installed again before m() is of use.
    EXPECT_EQ(NdI_Model_Ptr, nullptr);
    nd_install_env(env);
    EXPECT_EQ(NdI_Model_Ptr, env->model);
}

TEST_F(Env, CopiedConnectionOwnsItsPathAndObject) {
    NdT_Connection *c = joined(nd_create_processor, nd_create_queue, nd_stream_create);
    ASSERT_NE(c, nullptr);
    NdT_Module *a = module_at(0);
    NdT_Connection *copy = nd_connection_copy(c);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Hux_Path_Point_Count(&copy->path), Hux_Path_Point_Count(&c->path));
    // Moves the copy's first point from 100 to 1. If the two shared their path storage, the point
    // in c would move as well.
    Hux_Path_Point_N(&copy->path, 0)->x = 1;
    obj_attr_set_str(copy->attr_obj, "name", 0, "other");
    EXPECT_NE(Hux_Path_Point_N(&c->path, 0)->x, 1);
    EXPECT_EQ(name(c), "strm_0");
    // The copy was not added to the model's list or index, so freeing it is enough.
    nd_connection_dealloc(copy);
    NdT_Module *mcopy = nd_module_copy(a);
    ASSERT_NE(mcopy, nullptr);
    EXPECT_NE(mcopy->attr_obj, a->attr_obj);
    // A copy keeps the name of its source; making names unique is no part of copying.
    EXPECT_EQ(name(mcopy), "p_0");
    nd_module_dealloc(mcopy);
}

TEST_F(Env, RedrawDrawsModulesWithTheirNames) {
    ASSERT_NE(place(nd_create_processor, 100, 100), nullptr);
    drv::reset(); /* a fresh canvas */
    nd_install_env(env);
    // The reset discarded what placing the module had drawn, so p_0 in the SVG must come from this
    // redraw.
    nd_redraw();
    std::string svg = drv::svg();
    EXPECT_NE(svg.find("p_0"), std::string::npos) << svg;
}

/* ------------------------------------------------------------------------
** Annotation services
*/
/* A shape annotation of the name added to the model as the annotation
** library adds a new one. */
AnnotT_Obj *annotation(const char *name) {
    // The name is set before the annotation joins the model. When creation fails both steps are
    // skipped and null goes back to the caller, whose ASSERT_NE reports it.
    AnnotT_Obj *a = annot_obj_create(0, 0);
    if (a) obj_attr_set_str(a->objptr, "name", 0, name);
    if (a) nd_new_annot_obj(a);
    return a;
}

TEST_F(Env, AnnotationNameIndexReadsOnlyExactTemplateNames) {
    // With no name that fits the template the result is -1, so adding one gives 0 as the first
    // index.
    EXPECT_EQ(nd_new_name_obj(nullptr, "shape_%d", 0), -1);
    for (const char *n : {"shape_0", "shape_2", "shape_07", "line_9"})
        ASSERT_NE(annotation(n), nullptr) << n;
    // The result is the highest index in use. "shape_07" does not count because %d writes 7 as
    // "7", and "line_9" does not fit the template; reading either would give 7 or 9.
    EXPECT_EQ(nd_new_name_obj(nullptr, "shape_%d", 0), 2);
    EXPECT_EQ(nd_annot_name_exists("shape_07"), 1);
    EXPECT_EQ(nd_annot_name_exists("shape_7"), 0);
    EXPECT_EQ(m()->saved, 0); /* a new annotation changes the model */
    EXPECT_EQ(m()->backed_up, 0);
}

TEST_F(Env, AnnotationNamesNeverBlockModuleNames) {
    ASSERT_NE(annotation("p_0"), nullptr);
    // The annotation already holds p_0, yet the processor must still start at index 0, since its
    // name is chosen without regard to annotations.
    NdT_Module *p = place(nd_create_processor, 100, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(name(p), "p_0");
    EXPECT_EQ(nd_object_name_exists("p_0"), 1);
    EXPECT_EQ(nd_annot_name_exists("p_0"), 1);
}

TEST_F(Env, AnnotationsAreFoundWhereTheyLie) {
    HuxT_Point p = {10, 10};
    EXPECT_EQ(nd_annot_obj_find(m(), &p), nullptr);
    AnnotT_Obj *a = annotation("shape_0");
    ASSERT_NE(a, nullptr);
    // Given as x, y, width and height: the box spans 100 to 140 across and 100 to 120 down. (120,
    // 100) is therefore on the top edge and (100, 100) is the top left corner.
    HuxT_Rect r = {100, 100, 40, 20};
    Annot_Rect_Coord_Hux_To_Loc(&r, a);
    HuxT_Point inside = {120, 100}, corner = {100, 100}; /* on its frame, its corner */
    EXPECT_EQ(nd_annot_obj_find(m(), &inside), a);
    EXPECT_EQ(nd_annot_obj_find(m(), &p), nullptr);
    int handle = -1;
    EXPECT_EQ(nd_annot_obj_mark_find(m(), &corner, &handle), a);
    EXPECT_EQ(handle, 0);
    /* Its outline follows the pointer while pasting. */
    HuxT_Locplist *l = Hux_Locplist_Create();
    nd_annot_locplist_obj_add_mask(l, a, 5, 0);
    EXPECT_EQ(Hux_Locplist_Count(l), 1);
    Hux_Locplist_Destroy(l);
}

TEST_F(Env, PointsTruncateRatiosAreOneAndTheParentIsZero) {
    // The fraction is cut toward zero, so -3.7 becomes -3, where rounding down would give -4.
    double loc[2] = {10.9, -3.7};
    HuxT_Point p;
    nd_coord_trans_loc_to_hux(5, loc, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -3);
    double back[2];
    // The way back cannot restore the fraction: 10.9 went in and 10.0 comes out.
    nd_coord_trans_hux_to_loc(5, &p, back);
    EXPECT_EQ(back[0], 10.0);
    EXPECT_EQ(back[1], -3.0);
    double r = 0;
    nd_dimen_trans(7, &r);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(nd_id_get(), 0);
    HuxT_Bbox box;
    nd_dimensions_get(&box);
    EXPECT_EQ(box.x1, NdI_Org.x);
    // The box reaches 10000 beyond the tool's own size, measured from the origin.
    EXPECT_EQ(box.x2, NdI_Org.x + Hux_Tool_Width() + 10000);
    EXPECT_EQ(box.y2, NdI_Org.y + Hux_Tool_Height() + 10000);
    EXPECT_EQ(nd_palette_ptr_get(), &env->annot_palette);
}

} // namespace
