// Tests of object attributes: which sites and links are refreshed, the
// handler mode of a set, the model's changed mark and the status word, a
// compound value read, changed through its rows and written back, symbols,
// promotion, text lists, and the refusal of an invalid handle.
#include <functional>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

/* Definitions of a loose attribute object: a compound "channels" of rows
** (name, rate), a compound "sealed" whose rows its definition keeps from
** readers, a level with the symbols "low" and "high", a text list, and an
** attribute that describes its model (class word 3). */
struct Loose_Defs {
    // comp and sealed each keep a pointer to row, and top points at both, so these arrays have to
    // stay where they are for as long as the definitions are used. A copied Loose_Defs would still
    // point into the one it was copied from.
    AttrT_Static_Def row[2], comp[2], sealed[2], top[6];
    AttrT_Def defs[6] = {}; /* unbuilt until the constructor builds them */
    // Works from the inside out: rows, then the two compounds that hold them, then the top level.
    // The build into defs comes last because it takes the finished top array.
    Loose_Defs() {
        obj_attr_static_def_init(&row[0], "name", AttrC_String);
        obj_attr_static_def_init(&row[1], "rate", AttrC_Double);
        row[1].default_value = 1;
        for (AttrT_Static_Def *c : {comp, sealed}) {
            obj_attr_static_def_init(&c[0], "count", AttrC_Integer);
            c[0].default_value = 0;
            // The class word ties the number to the list beside it: setting count to 2 gives the
            // compound two rows, which the tests then reach as its children.
            c[0].class_word = AttrC_Class_Count;
            obj_attr_static_def_init(&c[1], "list", AttrC_Row_List);
            c[1].comp_defs = row;
            c[1].comp_count = 2;
        }
        sealed[1].flags_b = 2; /* bit 1 clear: its rows are not for readers */
        obj_attr_static_def_init(&top[0], "channels", AttrC_Compound);
        top[0].comp_defs = comp;
        top[0].comp_count = 2;
        obj_attr_static_def_init(&top[1], "sealed", AttrC_Compound);
        top[1].comp_defs = sealed;
        top[1].comp_count = 2;
        obj_attr_static_def_init(&top[2], "level", AttrC_Integer);
        // A symbol stands for its position in the list, so "low" is 0 and "high" is 1. No limit is
        // set on the number itself, which is why 7 can be stored later.
        top[2].symbol_list = "low,high";
        top[2].default_value = 0;
        obj_attr_static_def_init(&top[3], "notes", AttrC_Text_List);
        obj_attr_static_def_init(&top[4], "family", AttrC_String);
        top[4].class_word = AttrC_Class_Model;
        obj_attr_static_def_init(&top[5], "weight", AttrC_Double);
        top[5].default_value = 0;
        top[5].low_limit = 0;
        // Inclusive means that 0, the default, is itself allowed, while -1.0 is refused.
        top[5].low_limit_kind = AttrC_Limit_Inclusive;
        obj_attr_def_array_build(top, defs, 6, nullptr);
    }
};

struct Attr : Ruv {
    ObjT_Object *loose = nullptr;
    void SetUp() override {
        Ruv::SetUp();
        // Built at the first test and then kept for the rest of the run, so the definitions
        // outlive each loose object created from them.
        static Loose_Defs *d = new Loose_Defs;
        ASSERT_EQ(obj_object_create(nullptr, d->defs, 6, &loose), 1);
        /* It stands for an attribute object the tool holds (a copy, or a
        ** row of a compound value of an object of the model). */
        ruv_hndl_object_note({loose, m(), RuvC_Model_Nt, RuvC_Obj_Type_Generic_Copy});
        // The last mode is shared state that outlasts a test. Clearing it keeps a test from
        // reading the mode left by a set in an earlier one.
        ObjX_Attr_Set_Mode_Reset();
    }
    // Undoes SetUp in reverse, with the loose object going before the base fixture. A test must
    // therefore not destroy loose itself, but it does have to release the compound copies it
    // reads.
    void TearDown() override {
        obj_object_destroy(loose);
        Ruv::TearDown();
    }
    // No model pointer and no model type: a set through this handle counts as one on an object
    // outside any model. Tests that need the same object inside a model fill in those two fields
    // themselves.
    RuvT_Obj_Handle generic() { return {loose, nullptr, RuvC_Model_None, RuvC_Obj_Mtype_Generic}; }
    /* A node record no model holds, with the attributes of a fixed node. */
    NtT_Site *loose_node() {
        NtT_Site *s = nt_site_alloc();
        s->type = NtC_Site_Fixed_Node;
        s->attr_obj = tk::object(s, nt_site_type_id(NtC_Site_Fixed_Node));
        // The record belongs to the caller, who releases it with nt_site_dealloc.
        return s;
    }
    // Reads through the attribute library and not through the Ruv call under test, so a check does
    // not lean on what it checks. The start value of -1 shows up if the read writes nothing.
    static double dbl(ObjT_Object *obj, const char *name) {
        double v = -1;
        obj_attr_get(nullptr, obj, name, &v);
        return v;
    }
    static int flags(ObjT_Object *obj, const char *name) {
        ObjT_Attr *a = nullptr;
        obj_attr_obtain_by_name(obj, name, &a);
        return a ? a->value.flags : -1;
    }
    /* Steps the model's progress procedure saw since the last look. */
    static std::vector<int> &progress() {
        // The procedure installed by watch_refreshes captures nothing, so what it records needs
        // static storage. The vector lives across tests, hence the clear before each watch.
        static std::vector<int> seen;
        return seen;
    }
    void watch_refreshes() {
        progress().clear();
        m()->progress_proc = [](void *, int count) { progress().push_back(count); };
    }
};

TEST_F(Attr, SetOnAnInstalledNodeMarksTheModel) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n", 0, 10, 20);
    // Both marks start at 1, so finding 0 afterwards can only come from the set.
    m()->saved = m()->backed_up = 1;
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Attr_Set(h(n), "x position", 35.5), 1); }), Lines{});
    EXPECT_EQ(dbl(n->attr_obj, "x position"), 35.5);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    // 15 is the mode in which every handler runs, as is usual for an object of a model.
    EXPECT_EQ(ObjX_Attr_Set_Mode_Last(), 15);
    /* The value 8 joins the status word; 1 and 2 stay as the set left them. */
    EXPECT_EQ(flags(n->attr_obj, "x position") & (1 | 2 | 8), 2 | 8);
}

TEST_F(Attr, SetOnANodeNoModelHoldsLeavesTheModelAlone) {
    NtT_Site *s = loose_node();
    RuvT_Obj_Handle loose_h = owned(s);
    m()->saved = m()->backed_up = 1;
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Attr_Set(loose_h, "x position", 3.0), 1); }), Lines{});
    EXPECT_EQ(dbl(s->attr_obj, "x position"), 3.0);
    // Each mark was 1 before the set, so a sum of 2 means that neither was cleared.
    EXPECT_EQ(m()->saved + m()->backed_up, 2);
    // With no model behind the node the set runs in mode 0, yet the value is stored and 8 still
    // joins the status word.
    EXPECT_EQ(ObjX_Attr_Set_Mode_Last(), 0);
    EXPECT_NE(flags(s->attr_obj, "x position") & 8, 0);
    nt_site_dealloc(s);
}

TEST_F(Attr, HandlerModeByHolderAndClassWord) {
    struct Case {
        RuvT_Obj_Handle hd;
        const char *name;
        int mode;
    };
    RuvT_Obj_Handle comp{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &comp), 1);
    // The same object as in generic(), with only the model fields of the handle changed. That
    // alone moves "weight" from mode 0 to mode 15 in the table below.
    RuvT_Obj_Handle in_model = generic();
    in_model.mdl_ptr = m(); /* an object of a model: every handler */
    in_model.mdl_type = RuvC_Model_Nt;
    const Case cases[] = {
        {generic(), "weight", 0},
        {generic(), "family", 6}, /* describes its model */
        {comp, "count", 15},      /* a compound value, in no model */
        {in_model, "weight", 15},
    };
    for (const Case &c : cases) {
        ObjX_Attr_Set_Mode_Reset();
        // The argument's type has to suit the attribute, so the first letter of the name picks it:
        // "weight" gets a double, "count" an int and the rest a string. A new case needs a name
        // that fits this choice.
        int set = c.name[0] == 'w'   ? Ruv_Obj_Attr_Set(c.hd, c.name, 1.5)
                  : c.name[0] == 'c' ? Ruv_Obj_Attr_Set(c.hd, c.name, 1)
                                     : Ruv_Obj_Attr_Set(c.hd, c.name, "fam");
        EXPECT_EQ(set, 1) << c.name;
        EXPECT_EQ(ObjX_Attr_Set_Mode_Last(), c.mode) << c.name << " " << c.hd.obj_type;
    }
    Ruv_Obj_Destroy(comp);
}

TEST_F(Attr, ReadsRefreshAllButNameAndModel) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    watch_refreshes();
    char text[OBJC_TEXT_SIZE];
    ASSERT_EQ(Ruv_Obj_Attr_Get(h(n), "name", text), 1);
    EXPECT_STREQ(text, "n");
    ASSERT_EQ(Ruv_Obj_Attr_Get(h(n), "model", text), 1);
    // Looked at after both reads and before the first read that refreshes, so an empty list covers
    // "name" and "model" together.
    EXPECT_EQ(progress(), std::vector<int>{});
    double x = -1;
    ASSERT_EQ(Ruv_Obj_Attr_Get(h(n), "x position", &x), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(progress(), (std::vector<int>{1, -1, -2})); /* the node alone, refreshed */
    progress().clear();
    EXPECT_EQ(Ruv_Obj_Attr_Exists(h(n), "y position"), 1);
    EXPECT_EQ(Ruv_Obj_Attr_Exists(h(n), "no such attribute"), 0);
    // One refresh reports three steps, 1, -1 and -2, so two calls give six. The name that does not
    // exist costs a refresh as well.
    EXPECT_EQ(progress().size(), 6u); /* each asks for a refresh */
    m()->progress_proc = nullptr;
}

TEST_F(Attr, CompoundReadChangedThroughItsRowsAndWrittenBack) {
    // The count goes first because it creates the rows; "channels [1].name" has nothing to name
    // until there are two of them.
    ASSERT_EQ(obj_attr_set_int(loose, "channels.count", 0, 2), 1);
    ASSERT_EQ(obj_attr_set_str(loose, "channels [1].name", 0, "b"), 1);
    RuvT_Obj_Handle comp{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &comp), 1);
    EXPECT_EQ(comp.obj_type, RuvC_Obj_Type_Comp);
    EXPECT_EQ(comp.mdl_type, RuvC_Model_None);
    ObjT_Object *held = nullptr;
    obj_attr_get(nullptr, loose, "channels", &held);
    ASSERT_NE(comp.obj_ptr, held); /* the tool's own copy */
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(comp, RuvC_Obj_Mtype_All), 2);
    // Rows are numbered from 0, so this is the second row, the one named "b". The handle refers to
    // a row inside the tool's copy, not to the attribute's own value.
    RuvT_Obj_Handle row = Ruv_Topo_Child_Get(comp, RuvC_Obj_Type_Comp_Child, 1);
    ASSERT_EQ(row.obj_type, RuvC_Obj_Type_Comp_Child);
    ASSERT_EQ(Ruv_Obj_Attr_Set(row, "rate", 64.0), 1);
    // Growing the list from 2 to 3 keeps the rows already there: the rate of 64 and the name "b"
    // are both found in row 1 after the write back.
    EXPECT_EQ(Ruv_Obj_Attr_Set(comp, "count", 3), 1);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(comp, RuvC_Obj_Mtype_Generic), 3);
    /* The attribute holds its value until the tool writes the copy back. */
    EXPECT_EQ(dbl(loose, "channels [1].rate"), 1);
    // The set takes the contents, not the object. The values are still read from the attribute
    // after the copy is destroyed on the next line.
    ASSERT_EQ(Ruv_Obj_Attr_Set(generic(), "channels", comp), 1);
    obj_object_destroy(static_cast<ObjT_Object *>(comp.obj_ptr)); /* the tool releases its copy */
    EXPECT_EQ(dbl(loose, "channels [1].rate"), 64);
    int count = 0;
    obj_attr_get(nullptr, loose, "channels.count", &count);
    EXPECT_EQ(count, 3);
    char name[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, loose, "channels [1].name", name);
    EXPECT_STREQ(name, "b");
}

/* The tool releases its copy through the interface: the value set back
** stays, and a row handle, which its compound owns, is not freed alone. */
TEST_F(Attr, CompoundCopyReleasedThroughTheInterfaceKeepsTheChange) {
    ASSERT_EQ(obj_attr_set_int(loose, "channels.count", 0, 2), 1);
    RuvT_Obj_Handle comp{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &comp), 1);
    RuvT_Obj_Handle row = Ruv_Topo_Child_Get(comp, RuvC_Obj_Type_Comp_Child, 0);
    ASSERT_EQ(Ruv_Obj_Attr_Set(row, "rate", 9.5), 1);
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(row); }), Lines{});
    // Destroying the row handle printed nothing and took nothing away: the compound still has both
    // rows and can be set back.
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(comp, RuvC_Obj_Mtype_All), 2);
    ASSERT_EQ(Ruv_Obj_Attr_Set(generic(), "channels", comp), 1);
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(comp); }), Lines{});
    EXPECT_EQ(dbl(loose, "channels [0].rate"), 9.5);
    /* A copy of the compound is the tool's too, of its own type. */
    RuvT_Obj_Handle again{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &again), 1);
    // again and copy are separate objects, so each needs its own destroy.
    RuvT_Obj_Handle copy = Ruv_Obj_Copy(again);
    EXPECT_EQ(copy.obj_type, RuvC_Obj_Type_Comp);
    EXPECT_NE(copy.obj_ptr, again.obj_ptr);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(copy, RuvC_Obj_Mtype_All), 2);
    Ruv_Obj_Destroy(copy);
    Ruv_Obj_Destroy(again);
}

TEST_F(Attr, CompoundTakesOnlyACompoundHandle) {
    ASSERT_EQ(obj_attr_set_int(loose, "channels.count", 0, 1), 1);
    RuvT_Obj_Handle comp{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &comp), 1);
    Ruv_Obj_Attr_Set(comp, "count", 4);
    RuvT_Obj_Handle as_copy = comp;
    // The pointer is unchanged and still leads to a real compound; only the type in the handle
    // differs. The refusal therefore rests on the handle's type.
    as_copy.obj_type = RuvC_Obj_Type_Generic_Copy;
    int set = -1;
    EXPECT_EQ(prints_of([&] { set = Ruv_Obj_Attr_Set(generic(), "channels", as_copy); }), Lines{});
    EXPECT_EQ(set, 0);
    int count = 0;
    obj_attr_get(nullptr, loose, "channels.count", &count);
    // The copy had its count raised to 4, so a 1 here shows that nothing of it reached the
    // attribute.
    EXPECT_EQ(count, 1);
    /* A compound of another attribute's kind is refused by the library. */
    RuvT_Obj_Handle sealed{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "sealed", &sealed), 1);
    // Both compounds have the same count and list over the same row definitions, but they come
    // from different attributes, and that is enough for a refusal.
    EXPECT_EQ(Ruv_Obj_Attr_Set(generic(), "channels", sealed), 0);
    obj_object_destroy(static_cast<ObjT_Object *>(sealed.obj_ptr));
    obj_object_destroy(static_cast<ObjT_Object *>(comp.obj_ptr));
}

TEST_F(Attr, RowsOfACompoundByName) {
    ASSERT_EQ(obj_attr_set_int(loose, "channels.count", 0, 3), 1);
    for (int i = 0; i < 3; i++) {
        std::string row = "channels [" + std::to_string(i) + "]";
        obj_attr_set_str(loose, (row + ".name").c_str(), 0, i == 1 ? "other" : "twin");
        // The rate equals the row number, so it tells which row a search found. Rows 0 and 2 are
        // both "twin", and a rate of 2 means row 2.
        obj_attr_set_dbl(loose, (row + ".rate").c_str(), 0, i);
    }
    RuvT_Obj_Handle comp{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "channels", &comp), 1);
    RuvT_Obj_Handle got = Ruv_Topo_Child_Get_By_Name(comp, RuvC_Obj_Mtype_All, "twin");
    ASSERT_EQ(got.obj_type, RuvC_Obj_Type_Comp_Child);
    double rate = -1;
    Ruv_Obj_Attr_Get(got, "rate", &rate);
    EXPECT_EQ(rate, 2); /* the later of the two */
    // The match minds upper and lower case, and a name that is not found gives an invalid handle.
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get_By_Name(comp, RuvC_Obj_Mtype_All, "Twin")), 1);
    int count = -1;
    EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Child_Count_Get(comp, RuvC_Obj_Mtype_Site); }),
              Lines{"2 Topology Subpackage: invalid child object type"});
    EXPECT_EQ(count, 0);
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Child_Get_By_Name(comp, RuvC_Obj_Mtype_Link, "twin"); }),
              Lines{"2 Topology Subpackage: invalid child object type"});
    // Three rows are numbered 0 to 2, so 3 is the first index past the end and gives an invalid
    // handle.
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get(comp, RuvC_Obj_Mtype_All, 3)), 1);
    obj_object_destroy(static_cast<ObjT_Object *>(comp.obj_ptr));
}

TEST_F(Attr, RowsAKeptListHidesUnlessOverridden) {
    ASSERT_EQ(obj_attr_set_int(loose, "sealed.count", 0, 2), 1);
    RuvT_Obj_Handle sealed{};
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "sealed", &sealed), 1);
    int count = -1;
    // Hidden rows count as 0 without a message, unlike a wrong child type, which also gives 0 but
    // prints an error.
    EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Child_Count_Get(sealed, RuvC_Obj_Mtype_All); }),
              Lines{});
    EXPECT_EQ(count, 0);
    ObjI_Attr_Perm_Override = 1; /* the next read goes through, once */
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(sealed, RuvC_Obj_Mtype_All), 2);
    // The read itself puts the override back to 0, so the same call just below finds no rows
    // again.
    EXPECT_EQ(ObjI_Attr_Perm_Override, 0);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(sealed, RuvC_Obj_Mtype_All), 0);
    obj_object_destroy(static_cast<ObjT_Object *>(sealed.obj_ptr));
}

TEST_F(Attr, SymbolsByName) {
    char sym[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(Ruv_Obj_Attr_Symbol_Get(generic(), "level", sym), 1);
    EXPECT_STREQ(sym, "low");
    EXPECT_EQ(Ruv_Obj_Attr_Symbol_Set(generic(), "level", "high"), 1);
    int level = -1;
    obj_attr_get(nullptr, loose, "level", &level);
    EXPECT_EQ(level, 1);
    EXPECT_NE(flags(loose, "level") & 8, 0);
    ASSERT_EQ(Ruv_Obj_Attr_Symbol_Get(generic(), "level", sym), 1);
    EXPECT_STREQ(sym, "high");
    /* Not a symbol of the map: nothing set. */
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Attr_Symbol_Set(generic(), "level", "medium"), 0); }),
              Lines{});
    obj_attr_get(nullptr, loose, "level", &level);
    EXPECT_EQ(level, 1);
    /* A number that names no symbol is set, and the set fails. */
    EXPECT_EQ(Ruv_Obj_Attr_Symbol_Set(generic(), "level", "7"), 0);
    obj_attr_get(nullptr, loose, "level", &level);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(Ruv_Obj_Attr_Symbol_Get(generic(), "level", sym), 0);
    // sym still held "high" from the read before, so the empty text shows that a failed read
    // clears the buffer.
    EXPECT_STREQ(sym, "");
    EXPECT_EQ(Ruv_Obj_Attr_Symbol_Set(generic(), "no such attribute", "low"), 0);
}

TEST_F(Attr, SymbolSetOnAnInstalledObjectMarksTheModel) {
    AnnotT_Obj *shape = annot(AnnotC_Shape, "s", 0);
    m()->saved = 1;
    EXPECT_EQ(Ruv_Obj_Attr_Symbol_Set(h(shape), "shape", "ellipse"), 1);
    EXPECT_EQ(m()->saved, 0);
    // The handle type of a shape follows its "shape" attribute, so setting the symbol also changes
    // what type the object reports.
    EXPECT_EQ(ruv_obj_annot_type_get(shape), RuvC_Obj_Type_Annot_Shape_Ellipse);
}

TEST_F(Attr, PromoteThenUnpromote) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Get(h(n), "x position"), 0);
    m()->saved = 1;
    // Any nonzero status promotes: 5 goes in and 1 is read back.
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Set(h(n), "x position", 5), 1);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Get(h(n), "x position"), 1);
    // Of the two low bits, promotion sets 1 and clears 2; taking it back, below, leaves 2 alone.
    // The two are never both set here.
    EXPECT_EQ(flags(n->attr_obj, "x position") & 3, 1);
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Set(h(n), "x position", 0), 1);
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Get(h(n), "x position"), 0);
    EXPECT_EQ(flags(n->attr_obj, "x position") & 3, 2);
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Get(h(n), "no such attribute"), 0);
    EXPECT_EQ(Ruv_Obj_Attr_Promoted_Status_Set(h(n), "no such attribute", 1), 0);
}

TEST_F(Attr, TextListsPassAsCopies) {
    KelT_Textlist *mine = Kel_Textlist_Create();
    Kel_Textlist_Append(mine, "one");
    Kel_Textlist_Append(mine, "two");
    ASSERT_EQ(Ruv_Obj_Attr_Set(generic(), "notes", mine), 1);
    Kel_Textlist_Lines_Dealloc(mine); /* the tool's list stays the tool's */
    // Puts a line in the list before it is read into. The result is exactly "one" and "two", so
    // the read replaces what the list held and does not append to it.
    Kel_Textlist_Append(mine, "stale");
    ASSERT_EQ(Ruv_Obj_Attr_Get(generic(), "notes", mine), 1);
    EXPECT_EQ(tk::lines(mine), (Lines{"one", "two"}));
    KelT_Textlist *held = nullptr;
    obj_attr_get(nullptr, loose, "notes", &held);
    EXPECT_NE(held, mine);
    Kel_Textlist_Destroy(mine);
}

TEST_F(Attr, InvalidHandleIsRefusedOnceByEveryOperation) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    // Everything but the type is that of a good handle, so the refusal can only come from the
    // type.
    RuvT_Obj_Handle bad = h(n);
    bad.obj_type = RuvC_Obj_Type_Invalid;
    // prints_of is compared with the whole list, so an operation that printed the message twice
    // would fail as surely as one that stayed silent.
    const Lines said{"2 Object Subpackage: invalid ruv object handle type"};
    char text[OBJC_TEXT_SIZE];
    double x = 0;
    // Wrapped as functions so that each call runs inside prints_of and its output is caught there.
    const std::vector<std::function<int()>> calls = {
        [&] { return Ruv_Obj_Attr_Exists(bad, "x position"); },
        [&] { return Ruv_Obj_Attr_Get(bad, "x position", &x); },
        [&] { return Ruv_Obj_Attr_Set(bad, "x position", 1.0); },
        [&] { return Ruv_Obj_Attr_Symbol_Set(bad, "x position", "a"); },
        [&] { return Ruv_Obj_Attr_Symbol_Get(bad, "x position", text); },
        [&] { return Ruv_Obj_Attr_Promoted_Status_Get(bad, "x position"); },
        [&] { return Ruv_Obj_Attr_Promoted_Status_Set(bad, "x position", 1); },
    };
    for (size_t i = 0; i < calls.size(); i++) {
        int result = -1;
        EXPECT_EQ(prints_of([&] { result = calls[i](); }), said) << i;
        EXPECT_EQ(result, 0) << i;
    }
    EXPECT_EQ(dbl(n->attr_obj, "x position"), 0);
}

TEST_F(Attr, MissingAttributeIsAQuietFailure) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    double x = 0;
    int result = -1;
    EXPECT_EQ(prints_of([&] { result = Ruv_Obj_Attr_Get(h(n), "no such attribute", &x); }), Lines{});
    EXPECT_EQ(result, 0);
    m()->saved = 1;
    EXPECT_EQ(prints_of([&] { result = Ruv_Obj_Attr_Set(h(n), "no such attribute", 1.0); }), Lines{});
    EXPECT_EQ(result, 0);
    // A set that finds no attribute stops before the model is marked. A set that finds one and has
    // its value refused does mark it, as the next test shows.
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Attr, RefusedValueStillMarksTheModel) {
    RuvT_Obj_Handle in_model{loose, m(), RuvC_Model_Nt, RuvC_Obj_Mtype_Generic};
    m()->saved = 1;
    EXPECT_EQ(Ruv_Obj_Attr_Set(in_model, "weight", -1.0), 0); /* below its low limit */
    EXPECT_EQ(dbl(loose, "weight"), 0);
    EXPECT_EQ(m()->saved, 0);
    // 8 joins the status word although the value stayed at 0, so the bit tells of an attempted set
    // and not of a changed value.
    EXPECT_NE(flags(loose, "weight") & 8, 0);
}

} // namespace
