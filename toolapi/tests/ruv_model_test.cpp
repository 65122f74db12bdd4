// Tests of the model subpackage: the current model's handle, the
// refusals of the operations a model type does not offer, attribute
// description models (made, copied, written as public descriptions and
// read back by name), the selected objects, the redraw and the changed mark.
#include <sys/stat.h>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

// Descriptions are compared here through three views: the tool's own handle, the file on disk and
// the depot entry. The helpers below give one way into each, so a test can tell which of them a
// call has changed.
struct Model : Ruv {
    /* The stored form of a description, to compare two of them. */
    static std::string form(const ObjT_Attr_Props_Ref *ref) {
        // The text is copied into a std::string and then freed, so callers own nothing of the
        // writer's. A null text becomes the empty string, because a std::string cannot be built
        // from a null pointer.
        char *text = obj_attr_props_model_text_write(ref);
        std::string s = text ? text : "";
        Kel_Free_Memory(text);
        return s;
    }
    std::string file(const char *name) {
        // The suffix is asked of the typed-file layer by file kind, so the tests hold no extension
        // of their own.
        return dir + "/" + name + Kel_Tfile_Suffix(OBJC_ATTR_PROPS_FILE_KIND);
    }
    static bool exists(const std::string &path) {
        struct stat st;
        // A stat that fails for whatever reason counts as no file.
        return ::stat(path.c_str(), &st) == 0;
    }
    /* A description worth storing: every part the file holds. */
    static RuvT_Model_Handle described() {
        // The handle returned is the caller's to destroy. The description stays private until a
        // test writes it.
        RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
        ObjT_Attr_Props *p = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr)->desc;
        // The change of type works on a definition, not on bare props, so a temporary one on the
        // stack is pointed at the description's props. The change reaches the description through
        // that pointer.
        AttrT_Def tmp{};
        tmp.props = p;
        obj_attr_def_change_type(&tmp, AttrC_Double);
        // The value goes in through dval, the member that fits the double type just chosen.
        p->value.dval = 2.5;
        p->low_limit = 0;
        p->high_limit = 10;
        // The shift binds tighter than the or, so the bits set are 1, 12 and ObjC_Desc_Flag_16.
        obj_attr_props_flags_set(p, 1 | 3 << 2 | ObjC_Desc_Flag_16); /* [0, 10) */
        p->comments = Kel_Textlist_Create();
        Kel_Textlist_Append(p->comments, "How much it weighs.");
        // The replace takes the address of own_units and can change the pointer, so units is set
        // to it afterwards. The other order could leave units at the old string.
        Kel_Str_Dyn_Replace(&p->own_units, "kg");
        p->units = p->own_units;
        return d;
    }
    // Returns the depot's own entry, not a copy, so callers read it and do not destroy it. A name
    // the depot does not fill in leaves the null set here, which is why callers assert before they
    // dereference.
    void *depot_entry(const char *name) {
        void *cached = nullptr;
        yardep_obtain(ObjI_Attr_Props_Model_Depot, name, &cached);
        return cached;
    }
};

// The current handle is built from the global NtI_Model_Ptr. The test covers a model being there,
// no model, and types that have no current model.
TEST_F(Model, CurrentModelHandle) {
    RuvT_Model_Handle got{};
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Current_Get(RuvC_Model_Nt); }), Lines{});
    EXPECT_EQ(got.mdl_ptr, NtI_Model_Ptr);
    EXPECT_EQ(got.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(Ruv_Model_Invalid(got), 0);
    /* No network model being edited: the invalid handle, quietly. */
    NtT_Model *kept = NtI_Model_Ptr;
    // The global is put back straight after the call and before the checks, so the rest of the
    // test and the teardown work on the fixture's model again.
    NtI_Model_Ptr = nullptr;
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Current_Get(RuvC_Model_Nt); }), Lines{});
    NtI_Model_Ptr = kept;
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    EXPECT_EQ(got.mdl_ptr, nullptr);
    // The casts make all three elements int, which the braced list needs for its type to be
    // deduced beside the plain 7.
    for (int type : {int(RuvC_Model_Attr_Desc), int(RuvC_Model_None), 7}) {
        EXPECT_EQ(prints_of([&] { got = Ruv_Model_Current_Get(type); }),
                  Lines{"2 Model Subpackage: model type not supported"});
        EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    }
    // Setting the invalid handle as current is accepted without a message.
    EXPECT_EQ(prints_of([&] { Ruv_Model_Current_Set(ruv_model_invalid()); }), Lines{});
}

// Each refusal has to do three things: print its line, return the invalid handle or 0, and leave
// the caller's variables and the network model as they were.
TEST_F(Model, OperationsAModelTypeDoesNotOffer) {
    const std::string no = "2 Model Subpackage: not implemented";
    RuvT_Model_Handle got{};
    // The invalid type is the quiet case: it gives the invalid handle with no line, while the two
    // types in the loop below print one.
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Create(RuvC_Model_Invalid); }), Lines{});
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    for (int type : {RuvC_Model_Nt, RuvC_Model_None}) {
        EXPECT_EQ(prints_of([&] { got = Ruv_Model_Create(type); }), Lines{no});
        EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    }
    int status = 42;
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Read(RuvC_Model_Nt, "x", &status); }), Lines{no});
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    // Reading a description is refused with directions to the calls that do it, not with the
    // general line used for a network model.
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Read(RuvC_Model_Attr_Desc, "x", &status); }),
              Lines{"2 Model Subpackage: To read the values of a public attr desc, first\n"
                    "use Ruv_Obj_Extended_Attr_Desc_Public_Load () on a blank attr desc "
                    "returned from\nRuv_Model_Create ().  Then use the "
                    "Ruv_Obj_Attr_Desc_..._Get () functions.\n"});
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    EXPECT_EQ(status, 42); /* never written */
    RuvT_Model_Handle net = mdl();
    // Starting at -1 shows that the 0 checked below was returned by the call and not left over.
    int wrote = -1;
    EXPECT_EQ(prints_of([&] { wrote = Ruv_Model_Write(net, "x"); }), Lines{no});
    EXPECT_EQ(wrote, 0);
    EXPECT_EQ(prints_of([&] { got = Ruv_Model_Copy(net); }), Lines{no});
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    EXPECT_EQ(prints_of([&] { Ruv_Model_Destroy(net); }), Lines{no});
    // The buffer starts with known text, so a refused get that wrote into it, even just a
    // terminator, would show.
    char name[64] = "untouched";
    EXPECT_EQ(prints_of([&] { Ruv_Model_Name_Get(net, name); }), Lines{no});
    EXPECT_EQ(prints_of([&] { Ruv_Model_Name_Set(net, "y"); }), Lines{no});
    EXPECT_STREQ(name, "untouched");
    // The network model is still there under its old name after both the refused destroy and the
    // refused rename.
    EXPECT_EQ(std::string(m()->name), "unnamed");
}

// Name calls on a description point to other operations. These lines begin with 4, where the same
// calls on a network model print a line beginning with 2.
TEST_F(Model, NamesOfDescriptionsAreTheirOwnOperations) {
    RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
    char name[64] = "untouched";
    EXPECT_EQ(prints_of([&] { Ruv_Model_Name_Get(d, name); }),
              Lines{"4 Model Subpackage: To determine what (if any) public attr desc, the attr "
                    "desc references, use Ruv_Obj_Attr_Desc_Public_Name_Get ().\n"});
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(prints_of([&] { Ruv_Model_Name_Set(d, "y"); }),
              Lines{"4 Model Subpackage: To make an attr desc public, use Ruv_Model_Write ().\n"
                    "To reference a public attr desc, use "
                    "Ruv_Obj_Extended_Attr_Desc_Public_Load ().\n"});
    // The refused rename must not have made the description public as a side effect.
    EXPECT_EQ(obj_attr_props_ref_is_public(static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr)), 0);
    Ruv_Model_Destroy(d);
}

TEST_F(Model, NewDescriptionIsPrivateBlankAndUnbounded) {
    RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
    ASSERT_EQ(d.mdl_type, RuvC_Model_Attr_Desc);
    auto *ref = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr);
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(obj_attr_props_ref_is_public(ref), 0);
    EXPECT_EQ(obj_attr_props_flags_get(ref->desc), 16); /* both bounds unbounded, 32 clear */
    EXPECT_EQ(ref->desc->low_limit_kind, AttrC_Limit_None);
    EXPECT_EQ(ref->desc->high_limit_kind, AttrC_Limit_None);
    EXPECT_EQ(ref->comp_defs, nullptr);
    Ruv_Model_Destroy(d);
}

// The copy has to be deep: it is changed in a pointed-to part, the comment list, and in a plain
// value, and the original is then read again.
TEST_F(Model, CopyIsIndependent) {
    RuvT_Model_Handle d = described();
    RuvT_Model_Handle c = Ruv_Model_Copy(d);
    ASSERT_EQ(c.mdl_type, RuvC_Model_Attr_Desc);
    ASSERT_NE(c.mdl_ptr, d.mdl_ptr);
    auto *ref = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr);
    auto *copy = static_cast<ObjT_Attr_Props_Ref *>(c.mdl_ptr);
    // The written forms are compared before the changes below, while the two must still agree in
    // every part the text holds.
    EXPECT_EQ(form(copy), form(ref));
    Kel_Textlist_Append(copy->desc->comments, "Only in the copy.");
    copy->desc->value.dval = 7;
    // A list shared by both would count 2 here, the original line and the one appended through the
    // copy.
    EXPECT_EQ(Kel_Textlist_Count(ref->desc->comments), 1);
    EXPECT_EQ(ref->desc->value.dval, 2.5);
    Ruv_Model_Destroy(c);
    /* A copy that cannot be made says so. */
    RuvT_Model_Handle got{};
    // Makes an allocation inside the copy fail. The printed lines are kept in a variable and
    // compared after the setting is back at 0, so the checks and the destroy run with allocation
    // working.
    KelX_Alloc_Fail_After(1);
    Lines said = prints_of([&] { got = Ruv_Model_Copy(d); });
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(said, Lines{"2 Model Subpackage: unable to copy attr props ref"});
    EXPECT_EQ(Ruv_Model_Invalid(got), 1);
    Ruv_Model_Destroy(d);
}

// One write has three results to check: the file exists, the handle's description becomes public
// under the name, and the depot holds an equal entry.
TEST_F(Model, WrittenDescriptionIsPublicAndLoadsBackEqual) {
    RuvT_Model_Handle d = described();
    auto *ref = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Write(d, "weight"), 1); }), Lines{});
    EXPECT_TRUE(exists(file("weight")));
    EXPECT_EQ(obj_attr_props_ref_is_public(ref), 1);
    EXPECT_STREQ(ref->public_name, "weight");
    auto *cached = static_cast<ObjT_Attr_Props_Ref *>(depot_entry("weight"));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(form(cached), form(ref));
    EXPECT_STREQ(cached->public_name, "weight");
    /* A load by name is a copy of the cached one, public under the name. */
    ObjT_Attr_Props_Ref *loaded = obj_attr_props_ref_create("weight");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(form(loaded), form(ref));
    EXPECT_STREQ(loaded->public_name, "weight");
    // The loaded description is a separate object that belongs to the caller, so it is destroyed
    // here apart from the handle d.
    obj_attr_props_ref_destroy(loaded);
    /* Written again with a change: the cache serves the new one. */
    ref->desc->value.dval = 4;
    EXPECT_EQ(Ruv_Model_Write(d, "weight"), 1);
    // The entry is fetched again, since the second write may have put another object in the depot;
    // the earlier pointer is not used after it.
    auto *again = static_cast<ObjT_Attr_Props_Ref *>(depot_entry("weight"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->desc->value.dval, 4);
    EXPECT_EQ(form(again), form(ref));
    Ruv_Model_Destroy(d); /* writing leaves the handle the tool's */
    EXPECT_EQ(obj_attr_props_ref_create("no_such_description"), nullptr);
}

// A refused write takes the public mark away but leaves the earlier file and the cached entry
// alone.
TEST_F(Model, RefusedWriteLeavesTheDescriptionPrivate) {
    RuvT_Model_Handle d = described();
    auto *ref = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr);
    // This write succeeds and makes the description public, so the private state checked in the
    // loop is the work of the refused write.
    ASSERT_EQ(Ruv_Model_Write(d, "kept"), 1);
    std::string before = tk::file_text(file("kept"));
    // The word stands for the lock's owner. The same word must be handed to the unlock below.
    int holder = 0; /* another editor holds the file */
    ASSERT_EQ(Kel_Tfile_Lock(OBJC_ATTR_PROPS_FILE_KIND, "kept", &holder), 1);
    ref->desc->value.dval = 9;
    // The first name is refused because its file is locked through holder; the others have no lock
    // against them.
    for (const char *name : {"kept", "a/b", ""}) {
        int wrote = -1;
        // Cleared on every turn, so the check for printed lines cannot be met by those of the name
        // before.
        KelX_Errors_Clear();
        wrote = Ruv_Model_Write(d, name);
        EXPECT_EQ(wrote, 0) << name;
        EXPECT_EQ(obj_attr_props_ref_is_public(ref), 0) << name;
        EXPECT_FALSE(prints().empty()) << name; /* the OS layer says why */
    }
    Kel_Tfile_Unlock(OBJC_ATTR_PROPS_FILE_KIND, "kept", &holder);
    EXPECT_EQ(tk::file_text(file("kept")), before);
    auto *cached = static_cast<ObjT_Attr_Props_Ref *>(depot_entry("kept"));
    ASSERT_NE(cached, nullptr);
    // The handle's description holds 9 by now, yet the cache still serves the 2.5 of the write
    // that succeeded.
    EXPECT_EQ(cached->desc->value.dval, 2.5);
    Ruv_Model_Destroy(d);
}

// The walk goes through sites, then links, then annotations, each in list order, and leaves out
// what is not selected. With skip lying between a and b, b has index 1 and not its list position.
TEST_F(Model, SelectedObjectsInListOrder) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a"), *skip = site(NtC_Site_Fixed_Node, "skip");
    NtT_Site *b = site(NtC_Site_Mobile_Subnet, "b");
    NtT_Link *l = link(NtC_Link_Simplex, "l", a, b);
    AnnotT_Obj *t = annot(AnnotC_Text, "t");
    (void)skip;
    /* Selected in another order than the lists': the walk keeps theirs. */
    t->selection_state = AnnotC_Selected;
    l->selected = 1;
    b->selected = 1;
    a->selected = 1;
    // The flags above are set by hand, so the selection is marked as changed once, before the
    // first count is asked for.
    nt_selection_touch();
    EXPECT_EQ(Ruv_Model_Selected_Count_Get(mdl()), 4);
    EXPECT_EQ(names([&] { return Ruv_Model_Selected_Count_Get(mdl()); },
                    [&](int i) { return Ruv_Model_Selected_Get(mdl(), i); }),
              (Lines{"a", "b", "l", "t"}));
    RuvT_Obj_Handle got = Ruv_Model_Selected_Get(mdl(), 1);
    EXPECT_EQ(got.obj_ptr, b);
    EXPECT_EQ(got.mdl_ptr, m());
    EXPECT_EQ(got.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Subnet_Mob);
    EXPECT_EQ(Ruv_Model_Selected_Get(mdl(), 2).obj_type, RuvC_Obj_Type_Lksimp);
    EXPECT_EQ(Ruv_Model_Selected_Get(mdl(), 3).obj_type, RuvC_Obj_Type_Annot_Text);
    // Four objects are selected, so the valid indexes are 0 to 3. These are the first values
    // outside on either side, and both are refused without a message.
    for (int index : {4, -1}) {
        EXPECT_EQ(prints_of([&] { got = Ruv_Model_Selected_Get(mdl(), index); }), Lines{});
        EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Invalid) << index;
        EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    }
}

// The two cases differ in where they fail: the first handle is invalid as such, the second is a
// live handle of the wrong type.
TEST_F(Model, SelectedObjectsOfAHandleThatIsNoNetwork) {
    RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
    struct Case {
        RuvT_Model_Handle hd;
        const char *said;
    };
    const Case cases[] = {{ruv_model_invalid(), "invalid ruv model handle"},
                          {d, "unsupported ruv model handle type"}};
    for (const Case &c : cases) {
        int count = -1;
        RuvT_Obj_Handle got{};
        EXPECT_EQ(prints_of([&] { count = Ruv_Model_Selected_Count_Get(c.hd); }),
                  Lines{std::string("2 Model Subpackage: ") + c.said});
        EXPECT_EQ(count, 0);
        EXPECT_EQ(prints_of([&] { got = Ruv_Model_Selected_Get(c.hd, 0); }),
                  Lines{std::string("2 Model Subpackage: ") + c.said});
        EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Invalid);
    }
    Ruv_Model_Destroy(d);
}

TEST_F(Model, RedrawOnlyOfTheModelBeingEdited) {
    // The driver's count of resets serves as the sign of a redraw. It is compared with the value
    // before, since drawing may have happened earlier.
    int before = tk::drv::counters().resets;
    EXPECT_EQ(prints_of([&] { Ruv_Model_Redraw(mdl()); }), Lines{});
    EXPECT_EQ(tk::drv::counters().resets, before + 1);
    RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
    // Two lines come out: the one Ruv_Model_Current_Get also prints for this type, then the
    // refusal of the redraw.
    EXPECT_EQ(prints_of([&] { Ruv_Model_Redraw(d); }),
              (Lines{"2 Model Subpackage: model type not supported",
                     "4 Model Subpackage: attempt to re-draw a non-current model"}));
    // This handle has the right type but another address, so the comparison with the current model
    // is what refuses it, with one line.
    NtT_Model other{};
    EXPECT_EQ(prints_of([&] { Ruv_Model_Redraw({&other, RuvC_Model_Nt}); }),
              Lines{"4 Model Subpackage: attempt to re-draw a non-current model"});
    EXPECT_EQ(prints_of([&] { Ruv_Model_Redraw(ruv_model_invalid()); }),
              Lines{"2 Model Subpackage: invalid ruv model handle"});
    // The three refused calls have added no reset to the one of the accepted redraw.
    EXPECT_EQ(tk::drv::counters().resets, before + 1);
    Ruv_Model_Destroy(d);
}

TEST_F(Model, ChangedMarkClearsBothFlags) {
    m()->saved = m()->backed_up = 1;
    EXPECT_EQ(prints_of([&] { ruv_model_not_saved(mdl()); }), Lines{});
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    m()->saved = m()->backed_up = 1;
    EXPECT_EQ(prints_of([&] { ruv_model_not_saved(ruv_model_invalid()); }),
              Lines{"2 Model Subpackage: invalid model handle"});
    // The pointer is good and the type is not: the type is checked as well, so the model is not
    // marked through such a handle.
    EXPECT_EQ(prints_of([&] { ruv_model_not_saved({m(), RuvC_Model_None}); }),
              Lines{"2 Model Subpackage: unsupported model type"});
    // Both flags were set to 1 above, so a sum of 2 means that neither refusal cleared one.
    EXPECT_EQ(m()->saved + m()->backed_up, 2);
}

} // namespace
