/*
** Attribute definition tables, filter section: the records of the filter
** connection and element, the built-in filter parameters and the name
** tables of the filter editor.
**
** The connection and element records name the filter editor's special
** handlers (fisp_hndl_...), which the filter editor (gilda) exports (fi.h).
*/
#include "attr_filter.h"

#include "fi.h"

namespace {

/* The handler slots of one record; unset slots take the object library's
** defaults. */
struct Slots {
    // A brace list fills these members in the order test, pre, post. Each Slots value below spells
    // out all three, so a new member placed between them would shift the handlers.
    AttrT_Test_Hndl test = obj_hndl_null_test;
    AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
};

// Holds up to four help lines; entries left out of the initialiser become null. rec copies the
// four and adds two nulls, so the record's six-entry list ends in null even when all four are
// used, as in "Redefine Path".
struct Help {
    const char *lines[4];
};

// Stands in the numeric default of records that have a text default or, like the two actions, no
// default at all. The colour record and the filter parameters pass a real number instead.
constexpr double none = AttrC_None_Dbl;

// Builds one complete record from the few values that differ between the tables of this section.
// Being constexpr, it lets the const arrays below be filled with constants, with no code run at
// start-up. The enumerate argument is null unless given, and only "dest input" gives one.
constexpr AttrT_Static_Def rec(const char *name, int type, int file_type, double dflt,
                               const char *dflt_text, int filter_param, Slots s, Help h,
                               AttrT_Enum_Hndl enumerate = nullptr) {
    // The values are matched to the members of AttrT_Static_Def by position alone, so this list
    // must follow the member order in obj.h exactly. One value depends on the type: "Align Path",
    // an action, gets 0 where "color" gets 3. Both limits are set to none, so no record built here
    // carries a range and a value check has to come from the test handler.
    return AttrT_Static_Def{name,
                            nullptr,
                            type,
                            file_type,
                            1,
                            nullptr,
                            0,
                            type == AttrC_Action ? 0 : 3,
                            nullptr,
                            1,
                            filter_param,
                            1,
                            nullptr,
                            s.test,
                            s.pre,
                            s.post,
                            obj_hndl_present,
                            obj_hndl_recalc,
                            enumerate,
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
                            {h.lines[0], h.lines[1], h.lines[2], h.lines[3], nullptr, nullptr}};
}

/* A built-in filter parameter: a double with the library's default test. */
constexpr AttrT_Static_Def param(const char *name, double dflt, Help h,
                                 AttrT_Test_Hndl test = obj_hndl_null_test) {
    // Parameters differ from the connection and element records in passing 1 for filter_param,
    // where those pass 0. The type, the missing file type and the missing default text are fixed
    // here, so a caller supplies only name, default, help and, if needed, a test.
    return rec(name, AttrC_Double, AttrC_No_File_Type, dflt, nullptr, 1,
               Slots{test, obj_hndl_pre_insert, obj_hndl_post_insert}, h);
}

// Passed by every connection and element record except "filter model", which is a typed file and
// passes 46.
constexpr int nofile = AttrC_No_File_Type;
// Shared by the two "doc file" records. The element's "name" is also a string, but it brings its
// own three handlers.
constexpr Slots string_test{obj_hndl_string_test, obj_hndl_pre_insert, obj_hndl_post_insert};
// Both "doc file" records show this text; they differ only in their default, "fi_connection" or
// "fi_element".
constexpr Help doc_help{{"This attribute defines the name of the online",
                         "help file which will be displayed when the user invokes help",
                         "for this object.", nullptr}};

} // namespace

extern "C" {

// The bound is explicit, so an extra record fails to compile, but a missing one would leave a
// zero-filled record at the end without an error. Keep the five entries and FiC_Conn_Attr_Count in
// step. The two path actions have no default, and what sets them apart is their post-insert
// handler.
const AttrT_Static_Def FiI_Conn_Static_Attr_Def[FiC_Conn_Attr_Count] = {
    rec("dest input", AttrC_Offered, nofile, none, "input", 0,
        Slots{obj_hndl_null_test, fisp_hndl_conn_dest_preins, fisp_hndl_conn_dest_postins},
        {{"This attribute defines the flow of trace", "data between the output of one filter and",
          "the input of another filter.", nullptr}},
        fisp_hndl_conn_dest_enum),
    rec("color", AttrC_Color, nofile, 63, nullptr, 0,
        Slots{obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_color_set},
        {{"This attribute specifies the color of a", "filter connection",
          "for the purpose of its depiction within the display.", nullptr}}),
    rec("Align Path", AttrC_Action, nofile, none, nullptr, 0,
        Slots{obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_align},
        {{"This attribute aligns the segments of the connector",
          "to be horizontal and vertical lines, if possible.", nullptr, nullptr}}),
    rec("Redefine Path", AttrC_Action, nofile, none, nullptr, 0,
        Slots{obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_redef},
        {{"This attribute allows the user to redefine the points", "of the path taken by a",
          "filter connection", "object."}}),
    rec("doc file", AttrC_String, nofile, none, "fi_connection", 0, string_test, doc_help),
};

// The default filter model, "gain", is also the first entry of FiI_Builtin_Names. Model and icon
// name keep the null test and replace only the insert handlers, while the name replaces the test
// as well.
const AttrT_Static_Def FiI_Elem_Static_Attr_Def[FiC_Elem_Attr_Count] = {
    rec("name", AttrC_String, nofile, none, "f", 0,
        Slots{fisp_hndl_elem_name_test, fisp_hndl_elem_name_preins, fisp_hndl_elem_name_postins},
        {{"This attribute specifies the name of the", "filter element.", nullptr, nullptr}}),
    rec("filter model", AttrC_Typed_File, 46, none, "gain", 0,
        Slots{obj_hndl_null_test, fisp_hndl_fimodel_preins, fisp_hndl_fimodel_postins},
        {{"This attribute names the computation",
          "that operates on one or more traces in order to create", "exactly one new trace.",
          nullptr}}),
    rec("icon name", AttrC_Icon_Name, nofile, none, "filter", 0,
        Slots{obj_hndl_null_test, fisp_hndl_icon_preins, fisp_hndl_icon_postins},
        {{"This attribute allows the user to modify the bitmap", "used to represent the",
          "filter element", "within the display."}}),
    rec("doc file", AttrC_String, nofile, none, "fi_element", 0, string_test, doc_help),
};

// With the default K = 1 the formula gives Yout = Yin, so a new gain filter leaves the trace as it
// was.
const AttrT_Static_Def FiI_P_Gain_Static_Attr_Def[1] = {
    param("gain", 1.0,
          {{" This attribute specifies the", " scaling factor K along ",
            " the ordinate axis for the input trace where Yout [n] = Yin [n] * K.", nullptr}}),
};
// The default power 1 is neutral too: an ordinate of 3 stays 3, while p = 2 would give 9.
const AttrT_Static_Def FiI_P_Exp_Static_Attr_Def[1] = {
    param("exponent", 1.0,
          {{"This attribute specifies the power", " of the exponential p , for ",
            " the ordinate values where Tout [x] = Tin [x] ^ p", nullptr}}),
};
// The one filter parameter that replaces the null test, here with obj_hndl_dposeq_test.
const AttrT_Static_Def FiI_P_Avg_Mov_Static_Attr_Def[1] = {
    param("window", 1.0,
          {{"This attribute specifies the ", "width of the interval over which ordinate",
            " values are to be averaged.", nullptr}},
          obj_hndl_dposeq_test),
};
// The default 0 moves nothing; with d = 3 a sample at abscissa 2.5 goes to 5.5.
const AttrT_Static_Def FiI_P_Delay_Static_Attr_Def[1] = {
    param("delay", 0.0,
          {{"This attribute specifies the ", "translation along the abscissa ",
            " axis where Xout [n] = Xin [n] + d.", nullptr}}),
};
// By default the window starts at 0 and has in practice no upper end. The lower limit comes first,
// and the pair is published with a count of 2 in FiI_Builtin_Params.
const AttrT_Static_Def FiI_P_Window_Static_Attr_Def[2] = {
    param("min_time", 0.0,
          {{"This attribute specifies the", " lower limit of the time window.", nullptr, nullptr}}),
    param("max_time", 1e100,
          {{"This attribute specifies the", "upper limit of the time window.", nullptr, nullptr}}),
};
// Works on the ordinate, where the delay works on the abscissa; the default 0 again changes
// nothing.
const AttrT_Static_Def FiI_P_Shift_Static_Attr_Def[1] = {
    param("shift", 0.0,
          {{"This attribute specifies the", "translation distance d along the ",
            "ordinate axis where Yout [n] = Yin [n] + d.", nullptr}}),
};
// The defaults are so wide that ordinary ordinates pass unchanged until the user narrows the
// range.
const AttrT_Static_Def FiI_P_Limit_Static_Attr_Def[2] = {
    param("min_val", -2e100,
          {{"This attribute specfies the lower", "limit of the range within ",
            "which all ordinate values are constrained.", nullptr}}),
    param("max_val", 1e100,
          {{"This attribute specfies the upper", "limit of the range within ",
            "which all ordinate values are constrained.", nullptr}}),
};
// All four help lines are null, so this is the one record here without any help text.
const AttrT_Static_Def FiI_P_Value_Static_Attr_Def[1] = {
    param("value", 0.0, {{nullptr, nullptr, nullptr, nullptr}}),
};

// Each array has the length of its static counterpart and is zero at program start. They are not
// const, because they are filled at run time.
AttrT_Def FiI_Conn_Attr_Def[FiC_Conn_Attr_Count];
AttrT_Def FiI_Elem_Attr_Def[FiC_Elem_Attr_Count];
// FiI_Builtin_Params holds the addresses of the eight parameter arrays from here on, so a changed
// length must be repeated in the count there.
AttrT_Def FiI_P_Avg_Mov_Attr_Def[1];
AttrT_Def FiI_P_Delay_Attr_Def[1];
AttrT_Def FiI_P_Exp_Attr_Def[1];
AttrT_Def FiI_P_Gain_Attr_Def[1];
AttrT_Def FiI_P_Limit_Attr_Def[2];
AttrT_Def FiI_P_Shift_Attr_Def[1];
AttrT_Def FiI_P_Value_Attr_Def[1];
AttrT_Def FiI_P_Window_Attr_Def[2];

// The position of a name is the filter's kind and also the index into FiI_Builtin_Params.
// Inserting or reordering a name without the same change there would pair filters with the wrong
// parameters.
const char *const FiI_Builtin_Names[FiC_Builtin_Count] = {
    "gain",          "reciprocal",   "adder",           "multiplier",     "exponentiator",
    "logarithm",     "time_average", "moving_average",  "differentiator", "integrator",
    "delay_element", "time_window",  "constant_shift",  "limiter",        "glitch_notch",
    "value_notch",   "average",      "abscissa_filter", "sample_sum"};

// Runs parallel to FiI_Builtin_Names: index 11 is "time_window" and holds {2,
// FiI_P_Window_Attr_Def}. Eight of the nineteen filters have parameters. The pointers lead to the
// run-time definitions, not the static records, so the table itself is constant while what it
// points to stays zero until filled.
const FiT_Builtin_Param_Desc FiI_Builtin_Params[FiC_Builtin_Count] = {{1, FiI_P_Gain_Attr_Def},
                                                                      {0, nullptr},
                                                                      {0, nullptr},
                                                                      {0, nullptr},
                                                                      {1, FiI_P_Exp_Attr_Def},
                                                                      {0, nullptr},
                                                                      {0, nullptr},
                                                                      {1, FiI_P_Avg_Mov_Attr_Def},
                                                                      {0, nullptr},
                                                                      {0, nullptr},
                                                                      {1, FiI_P_Delay_Attr_Def},
                                                                      {2, FiI_P_Window_Attr_Def},
                                                                      {1, FiI_P_Shift_Attr_Def},
                                                                      {2, FiI_P_Limit_Attr_Def},
                                                                      {0, nullptr},
                                                                      {1, FiI_P_Value_Attr_Def},
                                                                      {0, nullptr},
                                                                      {0, nullptr},
                                                                      {0, nullptr}};

} /* extern "C" */
