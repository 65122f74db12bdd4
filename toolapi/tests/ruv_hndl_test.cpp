// Tests of the check of the handles a tool passes back: a handle of an
// object the interface never gave out, of one freed since (by the tool or
// by the editor), of the wrong kind for its record or of a stale copy is
// refused with "invalid ruv object handle" by every operation and changes
// nothing; live handles of a kind the call does not take keep their own
// refusals; Ruv_Obj_Invalid tells the dead from the living.
#include <functional>
#include <memory>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

struct Hndl : Ruv {
    Hndl() : Ruv(true) {}

    RuvT_Obj_Handle shown() { return Ruv_Nt_Subnet_Current_Get(mdl()); }
    RuvT_Obj_Handle placed(int type, const char *name, double x = 0, double y = 0) {
        RuvT_Obj_Handle o = Ruv_Obj_Create(type);
        Ruv_Obj_Attr_Set(o, "name", name);
        if (ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Site)) {
            Ruv_Obj_Attr_Set(o, "x position", x);
            Ruv_Obj_Attr_Set(o, "y position", y);
        }
        Ruv_Obj_Install(shown(), &o);
        EXPECT_EQ(o.mdl_type, RuvC_Model_Nt) << name;
        return o;
    }
    RuvT_Obj_Handle connected(RuvT_Obj_Handle a, RuvT_Obj_Handle b) {
        RuvT_Obj_Handle l = Ruv_Obj_Create(RuvC_Obj_Type_Lkdup);
        Ruv_Obj_Install_Connect(a, b, &l);
        EXPECT_EQ(l.mdl_type, RuvC_Model_Nt);
        return l;
    }
    /* What the model holds, by name in list order, for "nothing changed". */
    std::string contents() {
        std::string out;
        for (int phase = 0; phase < 3; phase++) {
            const KelT_Ll_Desc *list = ruv_walk_list(m(), phase);
            for (int i = 0; list && i < list->count; i++) {
                ObjT_Object *o = phase == 0   ? static_cast<NtT_Site *>(list->items[i])->attr_obj
                                 : phase == 1 ? static_cast<NtT_Link *>(list->items[i])->attr_obj
                                              : static_cast<AnnotT_Obj *>(list->items[i])->objptr;
                char name[OBJC_TEXT_SIZE] = "";
                nt_object_name_get(o, name);
                out += std::string(name) + ";";
            }
        }
        return out;
    }
};

/* Every operation that takes an object handle, called with it: the text
** of its package, and whether its result said it failed. */
struct Call {
    const char *what;
    const char *package;
    std::function<bool(RuvT_Obj_Handle)> failed;
};

/* The calls, given a node and a subnet of the model and, for the calls
** that install into or between what they are given, a node and a link in
** no model (refused each time, so they stay in none). */
struct Spares {
    RuvT_Obj_Handle node, subnet, loose_node, loose_link;
};

std::vector<Call> every_call(const Spares &sp) {
    static char text[OBJC_TEXT_SIZE];
    static double x, y;
    const char *obj = "Object Subpackage", *topo = "Topology Subpackage", *net = "Network Subpackage";
    auto none = [](RuvT_Obj_Handle h) { return Ruv_Obj_Invalid(h) == 1; };
    return {
        {"Parent_Get", topo, [=](RuvT_Obj_Handle h) { return none(Ruv_Topo_Parent_Get(h)); }},
        {"Child_Count_Get", topo,
         [](RuvT_Obj_Handle h) { return Ruv_Topo_Child_Count_Get(h, RuvC_Obj_Mtype_All) == 0; }},
        {"Child_Get", topo, [=](RuvT_Obj_Handle h) { return none(Ruv_Topo_Child_Get(h, 0, 0)); }},
        {"Child_Get_By_Name", topo,
         [=](RuvT_Obj_Handle h) { return none(Ruv_Topo_Child_Get_By_Name(h, 0, "n")); }},
        {"Assoc_Count_Get", topo,
         [](RuvT_Obj_Handle h) { return Ruv_Topo_Assoc_Count_Get(h, RuvC_Topo_Assoc_Dir_In, 0) == 0; }},
        {"Assoc_Get", topo,
         [=](RuvT_Obj_Handle h) { return none(Ruv_Topo_Assoc_Get(h, RuvC_Topo_Assoc_Dir_In, 0, 0)); }},
        {"Connect_Count_Get", topo,
         [=](RuvT_Obj_Handle h) { return Ruv_Topo_Connect_Count_Get(h, sp.node, 0) == 0; }},
        {"Connect_Get (destination)", topo,
         [=](RuvT_Obj_Handle h) { return none(Ruv_Topo_Connect_Get(sp.node, h, 0, 0)); }},
        {"Attr_Exists", obj, [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Exists(h, "name") == 0; }},
        {"Attr_Get", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Get(h, "x position", &x) == 0; }},
        {"Attr_Set", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Set(h, "x position", 1.0) == 0; }},
        {"Attr_Symbol_Set", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Symbol_Set(h, "model", "x") == 0; }},
        {"Attr_Symbol_Get", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Symbol_Get(h, "model", text) == 0; }},
        {"Promoted_Status_Set", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Attr_Promoted_Status_Set(h, "name", 1) == 0; }},
        {"Install (object)", obj,
         [=](RuvT_Obj_Handle h) {
             RuvT_Obj_Handle before = h;
             Ruv_Obj_Install(sp.subnet, &h);
             return h.mdl_type == before.mdl_type && h.mdl_ptr == before.mdl_ptr;
         }},
        {"Install (parent)", obj,
         [=](RuvT_Obj_Handle h) {
             RuvT_Obj_Handle n = sp.loose_node;
             Ruv_Obj_Install(h, &n);
             return n.mdl_type == RuvC_Model_None;
         }},
        {"Install_Connect (source)", obj,
         [=](RuvT_Obj_Handle h) {
             RuvT_Obj_Handle l = sp.loose_link;
             Ruv_Obj_Install_Connect(h, sp.node, &l);
             return l.mdl_type == RuvC_Model_None;
         }},
        {"Uninstall", obj,
         [](RuvT_Obj_Handle h) {
             RuvT_Obj_Handle before = h;
             Ruv_Obj_Uninstall(&h);
             return h.mdl_type == before.mdl_type && h.mdl_ptr == before.mdl_ptr;
         }},
        {"Copy", obj, [=](RuvT_Obj_Handle h) { return none(Ruv_Obj_Copy(h)); }},
        {"Destroy", obj,
         [](RuvT_Obj_Handle h) {
             Ruv_Obj_Destroy(h);
             return true;
         }},
        {"Selected_Status_Set", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Selected_Status_Set(h, 1) == 0; }},
        {"Selected_Status_Get", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Selected_Status_Get(h) == 0; }},
        {"Path_Num_Points_Get", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Path_Num_Points_Get(h) == 0; }},
        {"Path_Point_Position_N_Insert", obj,
         [](RuvT_Obj_Handle h) {
             Ruv_Obj_Path_Point_Position_N_Insert(h, 0, 1, 1);
             return true;
         }},
        {"Path_Point_Position_N_Get", obj,
         [](RuvT_Obj_Handle h) {
             x = y = -7;
             Ruv_Obj_Path_Point_Position_N_Get(h, 0, &x, &y);
             return x == -7 && y == -7;
         }},
        {"Path_Point_Position_N_Delete", obj,
         [](RuvT_Obj_Handle h) {
             Ruv_Obj_Path_Point_Position_N_Delete(h, 0);
             return true;
         }},
        {"Subnet_Current_Set", net, [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_Current_Set(h) == 0; }},
        {"Subnet_Map_Set", net,
         [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_Map_Set(h, "nowhere") == 0; }},
        {"Subnet_Map_Get", net, [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_Map_Get(h) == nullptr; }},
        {"Grid_Properties_Get", net,
         [](RuvT_Obj_Handle h) {
             return Ruv_Nt_Subnet_Grid_Properties_Get(h, RuvC_Nt_Grid_Division_Op, &x) == 0;
         }},
        {"Grid_Properties_Set", net,
         [](RuvT_Obj_Handle h) {
             return Ruv_Nt_Subnet_Grid_Properties_Set(h, RuvC_Nt_Grid_Division_Op, 2.0) == 0;
         }},
        {"View_Coords_Get", net,
         [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_View_Coords_Get(h, &x, &y, &x, &y) == 0; }},
        {"View_Coords_Set", net,
         [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_View_Coords_Set(h, 0, 1, 1, 0) == 0; }},
        {"Subnet_Clear", net, [](RuvT_Obj_Handle h) { return Ruv_Nt_Subnet_Clear(h) == 0; }},
        {"Link_Consistency_Set", "Network Link Consistency Subpackage",
         [](RuvT_Obj_Handle h) { return Ruv_Nt_Link_Consistency_Set(h, 1) == 0; }},
        {"Link_Consistency_Error_Msg_Get", "Network Link Consistency Subpackage",
         [](RuvT_Obj_Handle h) { return Ruv_Nt_Link_Consistency_Error_Msg_Get(h) == nullptr; }},
        {"Attr_Desc_Get", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Model_Invalid(Ruv_Obj_Attr_Desc_Get(h, "name")) == 1; }},
        {"Extended_Attr_Remove", obj,
         [](RuvT_Obj_Handle h) { return Ruv_Obj_Extended_Attr_Remove(h, "name") == 0; }},
        {"Extended_Attr_Add", obj,
         [](RuvT_Obj_Handle h) {
             return Ruv_Obj_Extended_Attr_Add(h, "extra", {nullptr, RuvC_Model_Attr_Desc}) == 0;
         }},
        {"Node_Aliases_Get", net, [](RuvT_Obj_Handle h) { return Ruv_Nt_Node_Aliases_Get(h) == nullptr; }},
        {"Client_State_Access", "RUV Pstate",
         [](RuvT_Obj_Handle h) {
             RuvT_Client_Id id = Ruv_Client_State_By_Name_Get("hndl state");
             return Ruv_Obj_Client_State_Access(h, id) == nullptr;
         }},
    };
}

/* ========================================================================
** Handles refused
*/
TEST_F(Hndl, HandlesNotGivenOutOrGoneAreRefusedByEveryOperation) {
    HuxX_Tool_RUV_Init_Complete_Set(0);
    Ruv_Client_State_Handlers_Register("hndl state", [](void *s) { return s; }, [](void *) {},
                                       [](RuvT_State_Block_Handle) -> void * { return nullptr; },
                                       [](void *, RuvT_State_Block_Handle) { return 0; });
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 10, 0);
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    RuvT_Obj_Handle link = connected(a, b);
    RuvT_Obj_Handle text = placed(RuvC_Obj_Type_Annot_Text, "t");
    const Spares spares{a, sub, Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix),
                        Ruv_Obj_Create(RuvC_Obj_Type_Lkdup)};
    /* Stale copies: one taken before the installation gave the tool's
    ** handle the model, one taken before the object was taken out. */
    RuvT_Obj_Handle fresh = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    RuvT_Obj_Handle stale_loose = fresh;
    Ruv_Obj_Install(shown(), &fresh);
    ASSERT_EQ(fresh.mdl_type, RuvC_Model_Nt);
    RuvT_Obj_Handle out = placed(RuvC_Obj_Type_Node_Fix, "out", 7, 7);
    RuvT_Obj_Handle stale_in = out;
    Ruv_Obj_Uninstall(&out);
    ASSERT_EQ(out.mdl_type, RuvC_Model_None);
    /* Gone: destroyed by the tool; deleted by the editor, which frees the
    ** record without the interface; a compound value released, and a row
    ** of it.  Nothing is made after these, so no new object takes the
    ** place of one of them. */
    RuvT_Obj_Handle destroyed = placed(RuvC_Obj_Type_Node_Fix, "destroyed", 5, 5);
    RuvT_Obj_Handle deleted = placed(RuvC_Obj_Type_Node_Fix, "deleted", 6, 6);
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    auto held = std::make_unique<Held>();
    const RuvT_Obj_Handle comp_gone = held->comp, row_gone = held->row;
    Ruv_Obj_Destroy(destroyed);
    auto *rec = static_cast<NtT_Site *>(deleted.obj_ptr);
    ASSERT_EQ(nt_objbase_site_remove(m(), rec), 1);
    nt_site_dealloc(rec);
    Ruv_Obj_Destroy(loose);
    held.reset();
    const std::string before = contents();
    static char junk[512];
    const struct {
        const char *what;
        RuvT_Obj_Handle h;
    } hostile[] = {
        /* A link named as a subnet, a node as a link, a text as a line. */
        {"link as subnet", {link.obj_ptr, m(), RuvC_Model_Nt, RuvC_Obj_Type_Subnet_Fix}},
        {"node as link", {a.obj_ptr, m(), RuvC_Model_Nt, RuvC_Obj_Type_Lkbus}},
        {"node as subnet", {a.obj_ptr, m(), RuvC_Model_Nt, RuvC_Obj_Type_Subnet_Mob}},
        {"text as line", {text.obj_ptr, m(), RuvC_Model_Nt, RuvC_Obj_Type_Annot_Line}},
        {"node as compound", {a.obj_ptr, m(), RuvC_Model_Nt, RuvC_Obj_Type_Comp}},
        {"destroyed", destroyed},
        {"deleted by the editor", deleted},
        {"loose, destroyed", loose},
        {"compound released", comp_gone},
        {"row of a compound released", row_gone},
        {"junk in the model", {junk, m(), RuvC_Model_Nt, RuvC_Obj_Type_Node_Fix}},
        {"junk in no model", {junk, nullptr, RuvC_Model_None, RuvC_Obj_Type_Subnet_Fix}},
        {"junk generic", {junk, nullptr, RuvC_Model_None, RuvC_Obj_Mtype_Generic}},
        {"a node of the model said to be in none", stale_loose},
        {"a node taken out said to be in the model", stale_in},
        {"a node of a model that does not hold it", {a.obj_ptr, junk, RuvC_Model_Nt, 10}},
    };
    const int selected = Ruv_Model_Selected_Count_Get(mdl());
    for (const auto &c : hostile) {
        EXPECT_EQ(Ruv_Obj_Invalid(c.h), 1) << c.what;
        for (const Call &call : every_call(spares)) {
            bool failed = false;
            Lines said = prints_of([&] { failed = call.failed(c.h); });
            EXPECT_TRUE(failed) << c.what << ": " << call.what;
            EXPECT_EQ(said, Lines{std::string("2 ") + call.package + ": invalid ruv object handle"})
                << c.what << ": " << call.what;
        }
        EXPECT_EQ(contents(), before) << c.what;
        EXPECT_EQ(Ruv_Model_Selected_Count_Get(mdl()), selected) << c.what;
    }
    /* What was good stays good. */
    for (RuvT_Obj_Handle hd : {a, b, sub, link, text, fresh, out, spares.loose_node, spares.loose_link})
        EXPECT_EQ(Ruv_Obj_Invalid(hd), 0);
    EXPECT_EQ(name_of(Ruv_Topo_Parent_Get(a)), "top");
    for (RuvT_Obj_Handle hd : {out, spares.loose_node, spares.loose_link}) Ruv_Obj_Destroy(hd);
}

/* A value argument of a compound attribute, the default of a compound
** description and its symbol values are handles too. */
TEST_F(Hndl, CompoundValuesPassedAreCheckedToo) {
    Held held;
    RuvT_Obj_Handle gone{};
    {
        Held other;
        gone = other.comp;
    }
    RuvT_Model_Handle desc = Ruv_Model_Create(RuvC_Model_Attr_Desc);
    Ruv_Obj_Extended_Attr_Desc_Type_Set(desc, RuvC_Attr_Type_Comp);
    int set = -1;
    EXPECT_EQ(prints_of([&] { set = Ruv_Obj_Attr_Set(held.row, "rate", 2.0); }), Lines{});
    EXPECT_EQ(set, 1);
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Basic_Set(desc, nullptr, gone); }),
              (Lines{"2 Extended Attribute Subpackage: invalid ruv object handle",
                     "2 Extended Attribute Subpackage: setting the default value of a compound "
                     "attribute requires an ruv compound object to be passed in"}));
    Ruv_Model_Destroy(desc);
}

/* The rows of the tool's compound value are its own while it holds them:
** a row its count drops is gone. */
TEST_F(Hndl, ARowDroppedByItsCompoundIsGone) {
    Held held;
    RuvT_Obj_Handle second = Ruv_Topo_Child_Get(held.comp, RuvC_Obj_Type_Comp_Child, 1);
    ASSERT_EQ(Ruv_Obj_Invalid(second), 0);
    double rate = -1;
    EXPECT_EQ(Ruv_Obj_Attr_Get(second, "rate", &rate), 1);
    ASSERT_EQ(Ruv_Obj_Attr_Set(held.comp, "count", 1), 1);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Attr_Get(second, "rate", &rate), 0); }),
              Lines{"2 Object Subpackage: invalid ruv object handle"});
    /* The first row stays, checked against the rows as they are now. */
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Attr_Set(held.row, "rate", 3.0), 1); }), Lines{});
    ASSERT_EQ(Ruv_Obj_Attr_Set(held.comp, "count", 3), 1);
    EXPECT_EQ(Ruv_Obj_Invalid(held.row), 0);
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get(held.comp, RuvC_Obj_Type_Comp_Child, 2)), 0);
}

/* ========================================================================
** Live handles
*/
TEST_F(Hndl, LiveHandlesOfAKindTheCallDoesNotTakeKeepTheirRefusals) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 10, 0);
    RuvT_Obj_Handle link = connected(a, b);
    Held held;
    RuvT_Obj_Handle generic = held.row;
    generic.obj_type = RuvC_Obj_Mtype_Generic;
    const struct {
        std::function<void()> call;
        const char *said;
    } cases[] = {
        {[&] { Ruv_Nt_Subnet_Map_Get(a); }, "2 Network Subpackage: invalid ruv object handle type"},
        {[&] { Ruv_Topo_Child_Count_Get(link, 0); }, "2 Topology Subpackage: invalid ruv object handle type"},
        {[&] { Ruv_Nt_Link_Consistency_Get(a); }, "2 Network Link Consistency Subpackage: object is not a link"},
        {[&] { Ruv_Nt_Node_Aliases_Get(link); }, "2 Network Subpackage: ruv object must be a node"},
        {[&] { Ruv_Obj_Destroy(generic); }, "2 Object Subpackage: invalid ruv object handle type"},
        {[&] { Ruv_Obj_Path_Num_Points_Get(a); }, "2 Object Subpackage: unsupported ruv object handle type"},
        {[&] { Ruv_Obj_Selected_Status_Get(held.comp); }, "2 Object Subpackage: unsupported ruv object handle type"},
        /* Any type above a record's own names it. */
        {[&] { Ruv_Obj_Uninstall(&generic); }, "2 Object Subpackage: cannot uninstall generics"},
    };
    for (const auto &c : cases) EXPECT_EQ(prints_of(c.call), Lines{c.said});
    for (int t : {RuvC_Obj_Mtype_All, RuvC_Obj_Mtype_Site, RuvC_Obj_Mtype_Node}) {
        RuvT_Obj_Handle as{a.obj_ptr, m(), RuvC_Model_Nt, t};
        EXPECT_EQ(Ruv_Obj_Invalid(as), 0) << t;
    }
    /* The invalid type and values outside the type tree are refused by the
    ** type, as ever, whatever they point at. */
    static char junk[64];
    RuvT_Obj_Handle invalid{junk, m(), RuvC_Model_Nt, RuvC_Obj_Type_Invalid};
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Attr_Set(invalid, "x position", 1.0); }),
              Lines{"2 Object Subpackage: invalid ruv object handle type"});
    EXPECT_EQ(Ruv_Obj_Invalid(invalid), 1);
    EXPECT_EQ(Ruv_Obj_Invalid({nullptr, nullptr, RuvC_Model_None, RuvC_Obj_Type_Node_Fix}), 1);
}

/* Objects the editor adds after a tool's handles were checked are known
** at their first use, and a model's handles stay good while another model
** is edited. */
TEST_F(Hndl, ObjectsTheEditorAddsAreKnown) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    EXPECT_EQ(Ruv_Obj_Invalid(a), 0);
    NtT_Site *later = site(NtC_Site_Fixed_Node, "later", 0, 3, 3);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(name_of(h(later)), "later"); }), Lines{});
    AnnotT_Obj *note = annot(AnnotC_Line, "note");
    EXPECT_EQ(Ruv_Obj_Path_Num_Points_Get(h(note)), 0);
    NtT_Model *edited = NtI_Model_Ptr;
    NtI_Model_Ptr = nullptr;
    EXPECT_EQ(name_of(h(later)), "later");
    NtI_Model_Ptr = edited;
    /* Freed by the editor while another model is edited: gone. */
    NtI_Model_Ptr = nullptr;
    ASSERT_EQ(nt_objbase_site_remove(m(), later), 1);
    RuvT_Obj_Handle stale = h(later);
    nt_site_dealloc(later);
    EXPECT_EQ(Ruv_Obj_Invalid(stale), 1);
    NtI_Model_Ptr = edited;
}

} // namespace
