/*
** Attribute definition tables, process section: the records of the
** process state and transition, with the process editor's special
** handlers bound in their slots.  prsp_hndl_trans_delete is named by no
** attribute.
*/
#include "attr_proc.h"

#include "pr.h"

namespace {

/* The handler slots of one record; unset slots take the object library's
** defaults. */
struct Slots {
    // The member order is test, pre-insert, post-insert, and the braced constants below rely on
    // it. Slots{} takes all three defaults.
    AttrT_Test_Hndl test = obj_hndl_null_test;
    AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
};

/* flags: flag word A, flag word B and class word. */
struct Flags {
    int a, b, cls;
};

// Takes what varies between these records and fixes the rest: no units, no typed file, open
// limits, no query or enum handler and no help lines.
constexpr AttrT_Static_Def rec(const char *name, int type, double dflt, const char *dflt_text,
                               const char *symbols, Flags f, Slots s) {
    // The values are positional and must follow the field order of AttrT_Static_Def in obj.h. A
    // field inserted there shifts everything after it.
    return AttrT_Static_Def{name,
                            nullptr,
                            type,
                            AttrC_No_File_Type,
                            f.a,
                            nullptr,
                            0,
                            f.b,
                            symbols,
                            f.cls,
                            0,
                            1,
                            nullptr,
                            s.test,
                            s.pre,
                            s.post,
                            obj_hndl_present,
                            obj_hndl_recalc,
                            nullptr,
                            obj_hndl_info,
                            nullptr,
                            0,
                            dflt,
                            0,
                            dflt_text,
                            2,
                            0,
                            AttrC_None_Dbl,
                            AttrC_Limit_None,
                            0,
                            AttrC_None_Dbl,
                            AttrC_Limit_None,
                            0,
                            {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
}

// Marks a record without a default number. Zero would not do, since 0 is a real default for
// "status".
constexpr double none = AttrC_None_Dbl;
constexpr Flags edit{1, 3, 5};
constexpr Flags doc{5, 3, 0};
constexpr Slots string_test{obj_hndl_string_test, obj_hndl_pre_insert, obj_hndl_post_insert};
// A state's name has handlers both before and after the insert, while its status below needs only
// the one after.
constexpr Slots state_name{obj_hndl_string_test, prsp_hndl_state_name_preins,
                           prsp_hndl_state_name_postins};
constexpr Slots state_status{obj_hndl_null_test, obj_hndl_pre_insert,
                             prsp_hndl_state_status_postins};
// Shared by "condition" and "executive", so a change to these handlers reaches both attributes of
// a transition.
constexpr Slots trans_label{obj_hndl_string_test, prsp_hndl_translab_preins,
                            prsp_hndl_translab_postins};
constexpr Slots trans_color{obj_hndl_null_test, obj_hndl_pre_insert, prsp_hndl_transcol_postins};
constexpr Slots trans_style{obj_hndl_null_test, obj_hndl_pre_insert, prsp_hndl_transtyle_postins};
// "Redefine Path" is an action, and its handler sits in the post-insert slot like those of
// ordinary values.
constexpr Slots trans_redefine{obj_hndl_null_test, obj_hndl_pre_insert, prsp_hndl_trans_redefine};

} // namespace

extern "C" {

// The count comes from attr_proc.h. One record too many fails the build, but one too few compiles
// and leaves a zeroed record at the end, so change the count together with the list.
const AttrT_Static_Def PrI_State_Static_Attr_Def[PrC_State_Attr_Count] = {
    rec("name", AttrC_String, none, "st", nullptr, edit, state_name),
    rec("Enter Execs", AttrC_Text_List, none, nullptr, "name", edit, Slots{}),
    rec("Exit Execs", AttrC_Text_List, none, nullptr, "name", edit, Slots{}),
    rec("status", AttrC_Toggle, 0, nullptr, "forced,unforced", edit, state_status),
    rec("doc file", AttrC_String, none, "pr_state", nullptr, doc, string_test),
};

// The action record has 0 in flag word B where the other six have 3, and it carries no default of
// either kind.
const AttrT_Static_Def PrI_Trans_Static_Attr_Def[PrC_Trans_Attr_Count] = {
    rec("name", AttrC_String, none, "tr", nullptr, edit, string_test),
    rec("condition", AttrC_String, none, nullptr, nullptr, Flags{1, 3, 1}, trans_label),
    rec("executive", AttrC_String, none, nullptr, nullptr, edit, trans_label),
    rec("color", AttrC_Color, 63, nullptr, nullptr, edit, trans_color),
    rec("drawing style", AttrC_Toggle, 1, nullptr, "spline,line", edit, trans_style),
    rec("Redefine Path", AttrC_Action, none, nullptr, nullptr, Flags{1, 0, 5}, trans_redefine),
    rec("doc file", AttrC_String, none, "pr_transition", nullptr, doc, string_test),
};

// Zeroed at start and sized by the same constants as the static arrays, so each definition has its
// static record at the same index.
AttrT_Def PrI_State_Attr_Def[PrC_State_Attr_Count];
AttrT_Def PrI_Trans_Attr_Def[PrC_Trans_Attr_Count];

} /* extern "C" */
