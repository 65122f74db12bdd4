// Tests of the interface's frame: the type tree, the kind and attribute
// type conversions with their messages, the attribute object and parent
// of a handle, the walk state and the definitions of added attributes.
#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

struct Frame : Ruv {};

TEST(RuvTypeTree, IsATable) {
    struct Case {
        int type, super, want;
        Lines said;
    };
    const std::string bad = "2 Object Subpackage: invalid ruv object handle type or metatype";
    const Case cases[] = {
        {19, 5, 1, {}},     /* a rectangle is an annotation, through the shape metatype */
        {20, 6, 1, {}},     {17, 6, 0, {}}, /* a line is no shape */
        {21, 22, 0, {}},    /* the compound value is no generic object */
        {24, 22, 1, {}},    {23, 22, 1, {}}, {22, 22, 1, {}},
        {25, 0, 1, {}},     /* the invalid type is of the root... */
        {25, 1, 0, {}},     /* ...and of nothing else */
        {7, 3, 1, {}},      {7, 1, 1, {}},   {7, 2, 0, {}},  {10, 2, 1, {}}, {12, 3, 0, {}},
        {16, 4, 1, {}},     {16, 1, 0, {}},  {0, 0, 1, {}},  {0, 5, 0, {}}, /* the root asks no parent */
        {26, 1, 0, {bad}},  /* outside the tree: reported once, then as 25 */
        {26, 25, 1, {bad}}, {-1, 0, 1, {bad}},
    };
    for (const Case &c : cases) {
        int got = -1;
        EXPECT_EQ(prints_of([&] { got = ruv_obj_type_is_a(c.type, c.super); }), c.said)
            << c.type << " of " << c.super;
        EXPECT_EQ(got, c.want) << c.type << " of " << c.super;
    }
}

TEST(RuvTypeTree, ParentOfEveryType) {
    const int parent[26] = {-1, 0, 1, 1, 0, 0, 5, 3, 3, 3, 2, 2, 2,
                            4,  4, 4, 4, 5, 5, 6, 6, 0, 0, 22, 22, 0};
    for (int t = 1; t <= 25; t++) EXPECT_EQ(ruv_obj_type_parent_get(t), parent[t]) << t;
    for (int t : {0, 26, -5}) {
        int got = 0;
        EXPECT_EQ(prints_of([&] { got = ruv_obj_type_parent_get(t); }),
                  Lines{"2 Object Subpackage: invalid ruv object handle type or metatype"});
        EXPECT_EQ(got, 25) << t;
    }
}

TEST(RuvConversions, KindCodesBothWays) {
    const int sites[6] = {10, 11, 12, 7, 8, 9}, links[4] = {13, 14, 15, 16};
    for (int code = 0; code < 6; code++) {
        EXPECT_EQ(ruv_obj_nt_site_type_convert(code), sites[code]);
        EXPECT_EQ(ruv_obj_to_nt_type_convert(sites[code]), code);
    }
    for (int code = 0; code < 4; code++) {
        EXPECT_EQ(ruv_obj_nt_link_type_convert(code), links[code]);
        EXPECT_EQ(ruv_obj_to_nt_type_convert(links[code]), code);
    }
    EXPECT_EQ(ruv_obj_to_annot_type_convert(17), AnnotC_Line);
    EXPECT_EQ(ruv_obj_to_annot_type_convert(18), AnnotC_Text);
    EXPECT_EQ(ruv_obj_to_annot_type_convert(19), AnnotC_Shape);
    EXPECT_EQ(ruv_obj_to_annot_type_convert(20), AnnotC_Shape);
    struct Bad {
        int (*convert)(int);
        int value, want;
        const char *said;
    };
    const Bad bad[] = {
        {ruv_obj_nt_site_type_convert, 6, 25, "unhandled nt_site_type"},
        {ruv_obj_nt_site_type_convert, -1, 25, "unhandled nt_site_type"},
        {ruv_obj_nt_link_type_convert, 4, 25, "unhandled nt_link_type"},
        {ruv_obj_to_nt_type_convert, 6, 0, "invalid ruv object type"},
        {ruv_obj_to_nt_type_convert, 17, 0, "invalid ruv object type"},
        {ruv_obj_to_annot_type_convert, 16, 0, "invalid ruv annot object type"},
        {ruv_obj_to_annot_type_convert, 21, 0, "invalid ruv annot object type"},
    };
    for (const Bad &b : bad) {
        int got = -1;
        EXPECT_EQ(prints_of([&] { got = b.convert(b.value); }),
                  Lines{std::string("2 Object Subpackage: ") + b.said})
            << b.value;
        EXPECT_EQ(got, b.want) << b.value;
    }
}

TEST(RuvConversions, AttributeTypesBothWays) {
    const int codes[7] = {AttrC_Integer, AttrC_Double,   AttrC_String,    AttrC_Text_List,
                          AttrC_Compound, AttrC_Toggle, AttrC_Typed_File};
    for (int t = 0; t < 7; t++) {
        EXPECT_EQ(ruv_obj_to_attr_type_convert(t), codes[t]);
        EXPECT_EQ(ruv_obj_attr_type_convert(codes[t]), t);
    }
    for (int code : {int(AttrC_Symbolic_Double), int(AttrC_Color), int(AttrC_Action), 99}) {
        int got = 0;
        EXPECT_EQ(prints_of([&] { got = ruv_obj_attr_type_convert(code); }),
                  Lines{"2 Extended Attribute Subpackage: invalid obj attr type"});
        EXPECT_EQ(got, 7);
    }
    for (int t : {7, -1}) {
        int got = 0;
        EXPECT_EQ(prints_of([&] { got = ruv_obj_to_attr_type_convert(t); }),
                  Lines{"2 Extended Attribute Subpackage: invalid ruv attr type"});
        EXPECT_EQ(got, 7);
    }
}

TEST(RuvConversions, StatusOfTheOutsideLibraries) {
    EXPECT_EQ(ruv_kel_status_convert(1), 1);
    EXPECT_EQ(ruv_kel_status_convert(-1), 0);
    for (int status : {0, 2}) {
        int got = -1;
        EXPECT_EQ(prints_of([&] { got = ruv_kel_status_convert(status); }),
                  Lines{"4 Package: unhandled kel status"});
        EXPECT_EQ(got, 0);
    }
}

TEST(RuvHandles, EqualAndInvalidLookAtWhatTheySay) {
    int a = 0, b = 0;
    RuvT_Obj_Handle node{&a, nullptr, RuvC_Model_None, RuvC_Obj_Type_Node_Fix};
    RuvT_Obj_Handle same_as_link{&a, &b, RuvC_Model_Nt, RuvC_Obj_Type_Lkdup};
    RuvT_Obj_Handle other{&b, nullptr, RuvC_Model_None, RuvC_Obj_Type_Node_Fix};
    EXPECT_EQ(Ruv_Obj_Equal(node, same_as_link), 1);
    EXPECT_EQ(Ruv_Obj_Equal(node, other), 0);
    EXPECT_EQ(Ruv_Obj_Equal(ruv_obj_invalid(), ruv_obj_invalid()), 1);
    EXPECT_EQ(Ruv_Obj_Invalid({&a, nullptr, RuvC_Model_None, RuvC_Obj_Type_Invalid}), 1);
    EXPECT_EQ(Ruv_Obj_Invalid({nullptr, nullptr, RuvC_Model_None, RuvC_Obj_Type_Subnet_Fix}), 1);
    /* An object of no type tree's kind at an address the interface never
    ** gave out is none either (the checks of ruv_hndl_test.cpp). */
    EXPECT_EQ(Ruv_Obj_Invalid(node), 1);
    EXPECT_EQ(Ruv_Obj_Type_Get(same_as_link), RuvC_Obj_Type_Lkdup);
    EXPECT_EQ(Ruv_Obj_Type_Get({nullptr, nullptr, 0, 99}), 99); /* unchecked */
    EXPECT_EQ(ruv_obj_model_is_set(node), 0);
    EXPECT_EQ(ruv_obj_model_is_set(same_as_link), 1);
    EXPECT_EQ(ruv_obj_model_is_set({&a, &b, RuvC_Model_None, 10}), 0);
    EXPECT_EQ(ruv_obj_model_is_set({&a, nullptr, RuvC_Model_Nt, 10}), 0);
    EXPECT_EQ(prints_of([] { Ruv_Api_Init(); }), Lines{});
}

TEST_F(Frame, AttributeObjectOfEachKindOfHandle) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    NtT_Link *l = link(NtC_Link_Duplex, "l", n, n);
    AnnotT_Obj *a = annot(AnnotC_Text, "t");
    EXPECT_EQ(ruv_obj_base_ptr_get(h(n)), n->attr_obj);
    EXPECT_EQ(ruv_obj_base_ptr_get(h(l)), l->attr_obj);
    EXPECT_EQ(ruv_obj_base_ptr_get(h(a)), a->objptr);
    ObjT_Object *obj = n->attr_obj;
    for (int t : {RuvC_Obj_Type_Comp, RuvC_Obj_Mtype_Generic, RuvC_Obj_Type_Generic_Copy,
                  RuvC_Obj_Type_Comp_Child})
        EXPECT_EQ(ruv_obj_base_ptr_get({obj, nullptr, RuvC_Model_None, t}), obj) << t;
    ObjT_Object *got = obj;
    EXPECT_EQ(prints_of([&] { got = ruv_obj_base_ptr_get({obj, nullptr, 2, 25}); }),
              Lines{"2 Object Subpackage: invalid ruv object handle type"});
    EXPECT_EQ(got, nullptr);
    /* A handle that names nothing gives nothing, and reads no record. */
    EXPECT_EQ(prints_of([&] { got = ruv_obj_base_ptr_get({nullptr, m(), 0, 10}); }), Lines{});
    EXPECT_EQ(got, nullptr);

    /* The set puts the object into the record; attribute objects stay. */
    ObjT_Object *other = a->objptr;
    ruv_obj_base_ptr_set(h(n), other);
    EXPECT_EQ(n->attr_obj, other);
    ruv_obj_base_ptr_set(h(n), obj);
    EXPECT_EQ(n->attr_obj, obj);
    EXPECT_EQ(prints_of([&] { ruv_obj_base_ptr_set({obj, nullptr, 2, 21}, other); }), Lines{});
    EXPECT_EQ(prints_of([&] { ruv_obj_base_ptr_set({obj, nullptr, 2, 25}, other); }),
              Lines{"2 Object Subpackage: invalid ruv object handle type"});
}

TEST_F(Frame, ParentOfEachKindOfHandle) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub");
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n", sub->id);
    NtT_Link *l = link(NtC_Link_Duplex, "l", n, n, sub->id);
    AnnotT_Obj *a = annot(AnnotC_Line, "line", 0, sub->id);
    AnnotT_Obj *lost = annot(AnnotC_Line, "lost", 0, 4711); /* names no subnet */
    EXPECT_EQ(ruv_obj_parent_ptr_get(h(n)), sub);
    EXPECT_EQ(ruv_obj_parent_ptr_get(h(l)), sub);
    EXPECT_EQ(ruv_obj_parent_ptr_get(h(a)), sub);
    NtT_Site *got = sub;
    EXPECT_EQ(prints_of([&] { got = ruv_obj_parent_ptr_get(h(lost)); }), Lines{});
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(prints_of([&] { got = ruv_obj_parent_ptr_get(h(top())); }), Lines{});
    EXPECT_EQ(got, nullptr);
    struct Case {
        RuvT_Obj_Handle hd;
        std::string said;
    };
    const Case cases[] = {
        {{n, nullptr, RuvC_Model_None, 10}, "invalid ruv object handle type"}, /* not installed */
        {{n, m(), RuvC_Model_None, 10}, "invalid ruv object handle type"},
        {{a, m(), RuvC_Model_Attr_Desc, 17}, "invalid ruv model handle type"},
        {{n->attr_obj, m(), RuvC_Model_Nt, 24}, "cannot get the parent of a generic object"},
        {{n->attr_obj, m(), RuvC_Model_Nt, 22}, "cannot get the parent of a generic object"},
        {{n->attr_obj, m(), RuvC_Model_Nt, 21}, "invalid ruv object handle type"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(prints_of([&] { got = ruv_obj_parent_ptr_get(c.hd); }),
                  Lines{"2 Object Subpackage: " + c.said})
            << c.hd.obj_type;
        EXPECT_EQ(got, nullptr);
    }
}

TEST(RuvIterator, UniqueWalkCountsAnObjectOfferedTwiceOnce) {
    int a = 0, b = 0;
    RuvT_Model_Handle mh{&a, RuvC_Model_Nt};
    RuvT_Iterator_State *st = ruv_iterator_state_create(50, RuvC_Iter_Unique);
    ASSERT_NE(st, nullptr);
    int count = 0;
    EXPECT_EQ(prints_of([&] {
                  for (void *o : {static_cast<void *>(&a), static_cast<void *>(&b),
                                  static_cast<void *>(&a)})
                      EXPECT_EQ(ruv_iterator_success_handler(st, o, 10, mh, 0, 0, nullptr, &count), 0);
              }),
              Lines{});
    EXPECT_EQ(count, 2);
    ruv_iterator_state_destroy(st);
}

TEST(RuvIterator, FilteredWalkSkipsQuietlyAndFetchesByIndex) {
    int objs[4] = {};
    const int types[4] = {10, 13, 7, 11}; /* node, link, subnet, node */
    RuvT_Model_Handle mh{&objs, RuvC_Model_Nt};
    /* Counting nodes: the skipped link and subnet print no mismatch. */
    RuvT_Iterator_State *st = ruv_iterator_state_create(0, RuvC_Iter_Type_Filter);
    int count = 0;
    EXPECT_EQ(prints_of([&] {
                  for (int i = 0; i < 4; i++)
                      ruv_iterator_success_handler(st, &objs[i], types[i], mh, 0,
                                                   RuvC_Obj_Mtype_Node, nullptr, &count);
              }),
              Lines{});
    EXPECT_EQ(count, 2);
    ruv_iterator_state_destroy(st);
    /* Fetching: index 1 of the nodes is the last one, with the handle's model. */
    for (int index : {0, 1, 2}) {
        st = ruv_iterator_state_create(0, RuvC_Iter_Type_Filter);
        RuvT_Obj_Handle got = ruv_obj_invalid();
        int stopped = -1;
        for (int i = 0; i < 4; i++)
            if (ruv_iterator_success_handler(st, &objs[i], types[i], mh, index,
                                             RuvC_Obj_Mtype_Node, &got, nullptr)) {
                stopped = i;
                break;
            }
        ruv_iterator_state_destroy(st);
        if (index == 2) { /* beyond the candidates: the result stays invalid */
            EXPECT_EQ(stopped, -1);
            EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
            continue;
        }
        EXPECT_EQ(stopped, index == 0 ? 0 : 3);
        EXPECT_EQ(got.obj_ptr, &objs[stopped]);
        EXPECT_EQ(got.mdl_ptr, &objs);
        EXPECT_EQ(got.mdl_type, RuvC_Model_Nt);
        EXPECT_EQ(got.obj_type, types[stopped]);
    }
}

TEST(RuvIterator, CountOutOfStepIsReportedOnce) {
    int a = 0;
    RuvT_Model_Handle mh{&a, RuvC_Model_Nt};
    RuvT_Iterator_State *st = ruv_iterator_state_create(0, 0);
    int count = 5; /* not what the state counted */
    EXPECT_EQ(prints_of([&] {
                  for (int i = 0; i < 3; i++) {
                      ruv_iterator_success_handler(st, &a, 10, mh, 0, 0, nullptr, &count);
                      count += 7;
                  }
              }),
              Lines{"3 Package: object counts out of sync"});
    ruv_iterator_state_destroy(st);
}

TEST(RuvIterator, ZeroBucketsAreReportedAndOneServes) {
    int a = 0, b = 0;
    RuvT_Model_Handle mh{&a, RuvC_Model_Nt};
    for (int buckets : {0, -3}) {
        RuvT_Iterator_State *st = nullptr;
        EXPECT_EQ(prints_of([&] { st = ruv_iterator_state_create(buckets, 3); }),
                  Lines{"4 Package: invalid request for zero-sized hash table"});
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->bucket_count, 1);
        int count = 0;
        for (void *o : {static_cast<void *>(&a), static_cast<void *>(&b), static_cast<void *>(&b)})
            ruv_iterator_success_handler(st, o, 10, mh, 0, 0, nullptr, &count);
        EXPECT_EQ(count, 2);
        ruv_iterator_state_destroy(st);
    }
    /* Without uniqueness the bucket count means nothing: no report. */
    EXPECT_EQ(prints_of([] { ruv_iterator_state_destroy(ruv_iterator_state_create(0, 2)); }), Lines{});
}

TEST(RuvIterator, BucketThatCannotBeMadeEndsTheWalk) {
    int a = 0;
    RuvT_Model_Handle mh{&a, RuvC_Model_Nt};
    RuvT_Iterator_State *st = ruv_iterator_state_create(50, RuvC_Iter_Unique);
    RuvT_Obj_Handle got = ruv_obj_invalid();
    int stop = 0;
    KelX_Alloc_Fail_After(1);
    Lines said = prints_of([&] { stop = ruv_iterator_success_handler(st, &a, 10, mh, 0, 0, &got, nullptr); });
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(said, Lines{"3 Package: Out of memory."});
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    ruv_iterator_state_destroy(st);
}

TEST(RuvIterator, ListOfHandlesReferencingAnObject) {
    int a = 0, b = 0;
    KelT_Ll_Desc *l = Kel_Ll_Create();
    RuvT_Obj_Handle ha{&a, nullptr, 2, 10}, hb{&b, nullptr, 2, 13};
    Kel_Ll_Append_Tail(l, &ha);
    EXPECT_EQ(ruv_list_contains_obj_hndl_referencing_obj(l, &a), 1);
    EXPECT_EQ(ruv_list_contains_obj_hndl_referencing_obj(l, &b), 0);
    Kel_Ll_Append_Tail(l, &hb);
    EXPECT_EQ(ruv_list_contains_obj_hndl_referencing_obj(l, &b), 1);
    EXPECT_EQ(ruv_list_contains_obj_hndl_referencing_obj(nullptr, &b), 0);
    Kel_Ll_Destroy(l);
}

TEST(RuvAttrDef, MadeWithTheFlagsAnAddedAttributeCarries) {
    AttrT_Def *def = ruv_obj_attr_def_create(AttrC_Double, "weight");
    ASSERT_NE(def, nullptr);
    EXPECT_STREQ(def->name, "weight");
    ASSERT_NE(def->props, nullptr);
    EXPECT_EQ(def->props->type, AttrC_Double);
    EXPECT_EQ(obj_attr_def_flags_get(def), 25); /* 27 with the value 2 cleared */
    EXPECT_EQ(obj_attr_props_flags_get(def->props), 16);
    EXPECT_STREQ(def->props->units, "");
    obj_attr_def_destroy(def);
}

TEST(RuvAttrDef, EachFailureSaysWhichStep) {
    struct Case {
        int type, fail_after; /* the allocation that fails, 0 none */
        const char *said;
    };
    const Case cases[] = {
        {AttrC_Integer, 1, "Unable to change name of attr def."},
        {AttrC_Integer, 2, "Unable to set attr def unit string."},
        {99, 0, "Unable to set attr def unit string."}, /* a type without properties */
    };
    for (const Case &c : cases) {
        AttrT_Def *def = nullptr;
        KelX_Alloc_Fail_After(c.fail_after);
        Lines said = prints_of([&] { def = ruv_obj_attr_def_create(c.type, "x"); });
        KelX_Alloc_Fail_After(0);
        EXPECT_EQ(said, Lines{std::string("2 Package: ") + c.said}) << c.said;
        EXPECT_EQ(def, nullptr);
    }
}

TEST_F(Frame, AnnotationTypesByKindAndShape) {
    AnnotT_Obj *rect = annot(AnnotC_Shape, "r", 0), *ell = annot(AnnotC_Shape, "e", 1);
    AnnotT_Obj *line = annot(AnnotC_Line, "l"), *text = annot(AnnotC_Text, "t");
    EXPECT_EQ(ruv_obj_annot_type_get(rect), RuvC_Obj_Type_Annot_Shape_Rect);
    EXPECT_EQ(ruv_obj_annot_type_get(ell), RuvC_Obj_Type_Annot_Shape_Ellipse);
    EXPECT_EQ(ruv_obj_annot_type_get(line), RuvC_Obj_Type_Annot_Line);
    EXPECT_EQ(ruv_obj_annot_type_get(text), RuvC_Obj_Type_Annot_Text);
    int got = -1;
    obj_attr_set_int(rect->objptr, "shape", 0, 2);
    EXPECT_EQ(prints_of([&] { got = ruv_obj_annot_type_get(rect); }),
              Lines{"2 Object Subpackage: invalid annotation shape type"});
    EXPECT_EQ(got, 0);
    /* A shape that cannot be read is taken as -1. */
    ObjT_Attr *shape = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(ell->objptr, "shape", &shape), 1);
    obj_attr_promote(shape);
    EXPECT_EQ(prints_of([&] { got = ruv_obj_annot_type_get(ell); }),
              Lines{"2 Object Subpackage: invalid annotation shape type"});
    EXPECT_EQ(got, 0);
    line->type = 7;
    EXPECT_EQ(prints_of([&] { got = ruv_obj_annot_type_get(line); }),
              Lines{"2 Object Subpackage: invalid annotation type"});
    EXPECT_EQ(got, 0);
    line->type = AnnotC_Line;
}

} // namespace
