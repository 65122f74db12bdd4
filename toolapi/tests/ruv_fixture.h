/*
** The external-tool interface's test fixture: an installed network editor
** environment over the attribute tables' own sets, builders of the
** objects a tool walks, the handles a tool would hold, and the error
** prints of the interface read back as "<severity> <package tail>: <text>".
*/
#ifndef RUV_FIXTURE_H
#define RUV_FIXTURE_H

#include <string>
#include <vector>

#include "nme_testkit_netenv.h"
#include "ruv_int.h"

namespace ruvtest {

/* The tail of the package text of a print, after "Ruv Programmable Editor
** Interface" ("Package" itself for the frame's, "Model Subpackage"...). */
inline std::string package_tail(const char *program) {
    std::string p = program ? program : "";
    const std::string head = "Ruv Programmable Editor Interface";
    if (p.rfind(head, 0) != 0) return p;
    std::string tail = p.substr(head.size());
    if (tail.rfind(" / ", 0) == 0) tail = tail.substr(3);
    else if (tail.rfind(" ", 0) == 0) tail = tail.substr(1);
    return tail;
}

/* The error prints since the last clear, each "<severity> <tail>: <text>". */
inline std::vector<std::string> prints() {
    std::vector<std::string> out;
    for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
        out.push_back(std::to_string(KelX_Error_Severity(i)) + " " +
                      package_tail(KelX_Error_Program(i)) + ": " + KelX_Error_Text(i));
    return out;
}

/* The prints of the call, which starts with none. */
template <class F> std::vector<std::string> prints_of(F call) {
    KelX_Errors_Clear();
    call();
    return prints();
}

using Lines = std::vector<std::string>;

struct Ruv : tk::Net_Test {
    /* show_top: the top subnet installed on the canvas, so that what the
    ** interface draws lands in the display list. */
    explicit Ruv(bool show_top = false) : Net_Test({tk::Table::Real, true, show_top, true}) {}

    void SetUp() override {
        Net_Test::SetUp();
        ruv_walk_cache_clear();
        ruv_hndl_clear();
        KelX_Errors_Clear();
    }
    void TearDown() override {
        ruv_walk_cache_clear();
        ruv_hndl_clear();
        Net_Test::TearDown();
    }

    RuvT_Model_Handle mdl() { return {m(), RuvC_Model_Nt}; }

    NtT_Site *site(int kind, const char *name, int parent = 0, double x = 0, double y = 0) {
        NtT_Site *s = tk::add_site(m(), kind, name, parent, x, y);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    NtT_Link *link(int kind, const char *name, NtT_Site *a, NtT_Site *b, int parent = 0,
                   NtT_Link *bus = nullptr) {
        NtT_Link *l = tk::add_link(m(), kind, name, a, b, parent, bus,
                                   std::vector<tk::Point>{{0, 0}, {5, 5}});
        EXPECT_NE(l, nullptr) << (name ? name : "");
        return l;
    }
    /* An annotation of the kind in the subnet (a shape: 0 rectangle, 1
    ** ellipse), added to the model as the editor adds one. */
    AnnotT_Obj *annot(int kind, const char *name, int shape = 0, int parent = 0) {
        AnnotT_Obj *a = annot_obj_create(kind, parent);
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        obj_attr_set_str(a->objptr, "name", 0, name);
        if (kind == AnnotC_Shape) obj_attr_set_int(a->objptr, "shape", 0, shape);
        Kel_Ll_Append_Tail(m()->annot_list, a);
        nt_model_touch(m());
        return a;
    }

    /* Handles as the interface gives them. */
    RuvT_Obj_Handle h(NtT_Site *s) {
        return {s, m(), RuvC_Model_Nt, ruv_obj_nt_site_type_convert(s->type)};
    }
    RuvT_Obj_Handle h(NtT_Link *l) {
        return {l, m(), RuvC_Model_Nt, ruv_obj_nt_link_type_convert(l->type)};
    }
    RuvT_Obj_Handle h(AnnotT_Obj *a) { return {a, m(), RuvC_Model_Nt, ruv_obj_annot_type_get(a)}; }
    /* The handle of a record no model holds, noted as the tool's, as the
    ** interface notes what it makes for a tool. */
    static RuvT_Obj_Handle owned(NtT_Site *s) {
        RuvT_Obj_Handle o{s, nullptr, RuvC_Model_None, ruv_obj_nt_site_type_convert(s->type)};
        ruv_hndl_owned_note(o);
        return o;
    }
    static RuvT_Obj_Handle owned(NtT_Link *l) {
        RuvT_Obj_Handle o{l, nullptr, RuvC_Model_None, ruv_obj_nt_link_type_convert(l->type)};
        ruv_hndl_owned_note(o);
        return o;
    }

    /* Attribute objects as the interface hands them to a tool: a compound
    ** value of two rows (of one "rate" each) made from a description, its
    ** first row, and a copy of that row, each of its type; released with
    ** the holder. */
    struct Held {
        RuvT_Obj_Handle comp{}, row{}, copy{};
        Held() {
            RuvT_Model_Handle desc = Ruv_Model_Create(RuvC_Model_Attr_Desc);
            RuvT_Model_Handle count = Ruv_Model_Create(RuvC_Model_Attr_Desc);
            RuvT_Model_Handle rate = Ruv_Model_Create(RuvC_Model_Attr_Desc);
            Ruv_Obj_Extended_Attr_Desc_Type_Set(desc, RuvC_Attr_Type_Comp);
            Ruv_Obj_Extended_Attr_Desc_Type_Set(count, RuvC_Attr_Type_Int);
            Ruv_Obj_Extended_Attr_Desc_Type_Set(rate, RuvC_Attr_Type_Double);
            Ruv_Obj_Extended_Attr_Desc_Basic_Set(count, nullptr, 2);
            KelT_Ll_Desc *subs = Kel_Ll_Create();
            Kel_Ll_Append_Tail(subs, &rate);
            KelT_Textlist *names = Kel_Textlist_Create();
            Kel_Textlist_Append(names, "rate");
            Ruv_Obj_Extended_Comp_Attr_Desc_Set(desc, count, subs, names);
            comp = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(desc);
            row = Ruv_Topo_Child_Get(comp, RuvC_Obj_Type_Comp_Child, 0);
            copy = Ruv_Obj_Copy(row);
            for (RuvT_Model_Handle d : {desc, count, rate}) Ruv_Model_Destroy(d);
            Kel_Ll_Destroy(subs);
            Kel_Textlist_Destroy(names);
            EXPECT_EQ(comp.obj_type, RuvC_Obj_Type_Comp);
            EXPECT_EQ(row.obj_type, RuvC_Obj_Type_Comp_Child);
            EXPECT_EQ(copy.obj_type, RuvC_Obj_Type_Generic_Copy);
        }
        ~Held() {
            Ruv_Obj_Destroy(copy);
            Ruv_Obj_Destroy(comp);
        }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
    };

    /* The "name" of what a handle names ("" for none). */
    static std::string name_of(RuvT_Obj_Handle hd) {
        if (Ruv_Obj_Invalid(hd)) return "(invalid)";
        char name[OBJC_TEXT_SIZE] = "";
        return Ruv_Obj_Attr_Get(hd, "name", name) == 1 ? name : "(no name)";
    }
    /* The names of every index a count and fetch pair gives. */
    template <class Count, class Get> static Lines names(Count count, Get get) {
        Lines out;
        int n = count();
        for (int i = 0; i < n; i++) out.push_back(name_of(get(i)));
        return out;
    }
};

} // namespace ruvtest

#endif /* RUV_FIXTURE_H */
