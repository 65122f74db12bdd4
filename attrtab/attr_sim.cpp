/*
** Attribute definition tables, simulation section: the 29 records of the
** simulation set, whose name test and inserts are the simulation-set
** library's (tavro.h); every other slot holds the object library's
** default but for the value tests named here.
*/
#include "attr_sim.h"

#include "tavro.h"

namespace {

// Builds the static attribute table at compile time. Each row of the exported array is one rec()
// call that gives what differs between attributes, and rec() fills the remaining words alike for
// every row. Handlers reach a record by two routes: the row's own test argument, and a Slots value
// that carries the test and both insert handlers. The position of a row is its place in the set,
// so reordering rows changes the index of every attribute that moves.
struct Slots {
    AttrT_Test_Hndl test = obj_hndl_null_test;
    AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
};

/* flags: flag word A, flag word B and class word. */
struct Flags {
    int a, b, cls;
};

// The "no number" mark, passed as the default of rows whose type holds no numeric value. Zero
// could not serve, as it is a real default of the toggles and of "anim port".
constexpr double none = AttrC_None_Dbl;
// Has to be passed explicitly by rows without a file type: 0 does not mean "none" here, since "sim
// program" gives 0 as its file type.
constexpr int nofile = AttrC_No_File_Type;
// The usual combination, in the order flag word A, flag word B, class word.
constexpr Flags set{1, 3, 1};
// Differs from set in the class word only; the two start rows, "Start date" and "Start time", use
// it.
constexpr Flags set_noclass{1, 3, 0};
// Used by "doc file" alone: flag word A is 5 instead of 1, and the class word is 0.
constexpr Flags doc{5, 3, 0};

// A test given by the row wins over the one in s. "duration" passes obj_hndl_dpos_test and gets
// it; "name" passes null and gets ex_hndl_name_test from name_slots; "seed" passes null with the
// default Slots and ends with obj_hndl_null_test. The insert handlers have no argument of their
// own, so a row can change them only through s.
constexpr AttrT_Static_Def rec(const char *name, int type, int file_type, double dflt,
                               const char *dflt_text, const char *symbols, Flags f,
                               AttrT_Test_Hndl test, const char *help,
                               Slots s = Slots{}) {
    // The initializer is positional: the values must stay in the field order of AttrT_Static_Def,
    // and several neighbours are plain integers or null pointers that would swap without a compile
    // error. Both limits are set to none for every row, so a range rule such as that of "duration"
    // rests on its test handler and not on the limit words. Only the first of the six help lines
    // is used.
    return AttrT_Static_Def{name,
                            nullptr,
                            type,
                            file_type,
                            f.a,
                            nullptr,
                            0,
                            f.b,
                            symbols,
                            f.cls,
                            0,
                            1,
                            nullptr,
                            test ? test : s.test,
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
                            {help, nullptr, nullptr, nullptr, nullptr, nullptr}};
}

// Given as the row's test argument and not through a Slots, so the rows that use it keep the
// default insert handlers.
constexpr AttrT_Test_Hndl string_test = obj_hndl_string_test;
// In the order test, pre-insert, post-insert. One function fills both insert slots, which compiles
// only while it fits both handler types.
constexpr Slots name_slots{ex_hndl_name_test, ex_hndl_name_insert, ex_hndl_name_insert};

} // namespace

extern "C" {

// The header's extern declaration gives this const array external linkage; without it, C++ would
// make the array local to this source. A row beyond ExC_Simset_Attr_Count does not compile, but
// raising the count without adding a row leaves a zeroed record with a null name. Integer, double
// and toggle rows carry their default as a number with null text; the other types pass none and
// may give a text, as "Date recording" does with "not set", one of its own listed symbols.
const AttrT_Static_Def ExI_Simset_Static_Attr_Def[ExC_Simset_Attr_Count] = {
    rec("name", AttrC_String, nofile, none, "sim", nullptr, set, nullptr,
        "The name of the simulation set, unique within its sequence.", name_slots),
    rec("sim program", AttrC_Typed_File, 0, none, "sx_runsim", nullptr, set, string_test,
        "The simulation program that runs the set."),
    rec("network", AttrC_Typed_File, 4, none, nullptr, nullptr, set, string_test,
        "The network model the simulation runs."),
    rec("probe file", AttrC_Typed_File, 27, none, nullptr, nullptr, set, string_test,
        "The probe model that names what the simulation collects."),
    rec("vector file", AttrC_String, 29, none, nullptr, nullptr, set, string_test,
        "The result file the simulation writes."),
    rec("scalar file", AttrC_String, 30, none, nullptr, nullptr, set, string_test,
        "The scalar result file the simulation adds to."),
    rec("seed", AttrC_Integer, nofile, 128, nullptr, nullptr, set, nullptr,
        "The seed of the simulation's random numbers."),
    rec("duration", AttrC_Double, nofile, 1, nullptr, nullptr, set, obj_hndl_dpos_test,
        "How long the simulated time runs, in the duration units."),
    rec("update interval", AttrC_Double, nofile, 100000, nullptr, nullptr, set,
        obj_hndl_dpos_test, "The events between two progress reports."),
    rec("noprompt", AttrC_Toggle, nofile, 0, nullptr, nullptr, set, nullptr,
        "Run without asking for the values the set leaves open."),
    rec("environment files", AttrC_Text_List, nofile, none, nullptr, nullptr, set, nullptr,
        "Environment files the simulation reads first."),
    rec("anim attempts", AttrC_Integer, nofile, 5, nullptr, nullptr, set, obj_hndl_iposeq_test,
        "How often the animation viewer is tried."),
    rec("anim hist", AttrC_String, 40, none, nullptr, nullptr, set, string_test,
        "The animation history the simulation writes."),
    rec("anim host", AttrC_String, nofile, none, "localhost", nullptr, set, string_test,
        "The host of the animation viewer."),
    rec("anim port", AttrC_Integer, nofile, 0, nullptr, nullptr, set, nullptr,
        "The port of the animation viewer."),
    rec("anim timeout", AttrC_Double, nofile, 3, nullptr, nullptr, set, obj_hndl_dposeq_test,
        "Seconds to wait for the animation viewer."),
    rec("anim view", AttrC_Toggle, nofile, 0, nullptr, nullptr, set, nullptr,
        "Show the animation while the simulation runs."),
    rec("multi vector files", AttrC_Toggle, nofile, 0, nullptr, nullptr, set, nullptr,
        "Write one result file for each run."),
    rec("enable logging", AttrC_Toggle, nofile, 0, nullptr, nullptr, set, nullptr,
        "Keep the simulation's log."),
    rec("doc file", AttrC_String, nofile, none, nullptr, nullptr, doc, string_test,
        "The help file shown for the set."),
    rec("collect count", AttrC_Integer, nofile, 100, nullptr, nullptr, set,
        obj_hndl_iposeq_test, "The values each statistic collects."),
    rec("wyt file", AttrC_Typed_File, 76, none, nullptr, nullptr, set, string_test,
        "The traffic the simulation loads."),
    rec("SLA probe files", AttrC_Text_List, nofile, none, nullptr, nullptr, set, nullptr,
        "The service level probe models the simulation checks."),
    rec("Report probe files", AttrC_Text_List, nofile, none, nullptr, nullptr, set, nullptr,
        "The report probe models the simulation fills."),
    rec("Start date", AttrC_String, nofile, none, nullptr, nullptr, set_noclass, string_test,
        "The date the simulated time starts at."),
    rec("Start time", AttrC_String, nofile, none, nullptr, nullptr, set_noclass, string_test,
        "The time of day the simulated time starts at."),
    rec("Date recording", AttrC_Offered, nofile, none, "not set",
        "none,current,specified as,not set", set, nullptr,
        "Which start date the results record."),
    rec("Generate web report", AttrC_Toggle, nofile, 0, nullptr, nullptr, set, nullptr,
        "Make a web report of the results."),
    rec("duration units", AttrC_String, nofile, none, "hours", "seconds,minutes,hours,days,weeks",
        set, nullptr, "The unit of the duration."),
};

// Not const, because its contents are written at run time; until then it is zero-filled. It shares
// the count of the static array, so both must grow together.
AttrT_Def ExI_Simset_Attr_Def[ExC_Simset_Attr_Count];

} /* extern "C" */
