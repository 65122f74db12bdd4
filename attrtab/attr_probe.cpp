/*
** Attribute definition tables, probe section: the sets of the eight probe
** kinds and those of earlier releases, each an earlier set written as its
** kind's current set with that release's differences.  The probe editor's
** handlers come into the slots from attr_probe_pending.h.
*/
#include "attr_probe.h"
#include "attr_node_rec.h"
#include "attr_probe_pending.h"

#include <algorithm>

namespace {

using namespace attrrec;

// Serves only as the default of the stop times, for collection and animation alike. An upper limit
// left open is written with unlimited instead.
constexpr double kForever = 1e100;
constexpr const char *kScalarTypes =
    "last value,sample mean,time average,variance,min value,max value";

/* The set of object type id set_id: recs with the probe editor's handler
** slots applied (the node sets' binding lines, attr_probe_pending.h). */
template <std::size_t N>
constexpr std::array<AttrT_Static_Def, N> bound(int set_id, std::array<AttrT_Static_Def, N> recs) {
    // recs is a by-value copy, so the caller's set stays unbound and can be edited and bound again
    // under another id. A binding line that lists set_id may name only attributes this set holds:
    // otherwise find() fails, which in a constant expression stops the build. An attribute dropped
    // from an earlier set must therefore not be bound for that set's id; "draw style", for one, is
    // bound for 45 to 48 only.
    for_each_named(set_id, recs.data(), N, PbI_Slot_Bindings, ndrec::slot_bind);
    return recs;
}

/* ------------------------------------------------------------------------
** Records shared by the kinds
*/
constexpr R name(const char *dflt, int class_word = 1) {
    // No test is set here, because the binding lines list all 21 sets for "name" and supply its
    // test and both insert handlers.
    return rec("name", Str, 1, 3, class_word, "Name of the probe, unique in the probe model.")
        .text(dflt);
}
// The free function makes a string record with the library's string test and no default. The
// member R::text, often chained after it, sets the default text, as in text("tag",
// ...).text("none").
constexpr R text(const char *n, const char *help, int class_word = 1) {
    return rec(n, Str, 1, 3, class_word, help).test(obj_hndl_string_test);
}
constexpr R subnet = text("subnet", "Hierarchical name of the subnet of the probed object.");
constexpr R node = text("node", "Node of the probed object, in its subnet.");
constexpr R module = text("module", "Module of the probed node.");
// The record carries no symbol list. Its choices come from the enum handler that the binding lines
// put in for the node and coupled sets, so a new set with this attribute needs its id listed there
// too.
constexpr R submodule =
    rec("submodule", Offered, 1, 3, 3, "Subqueue or channel of the probed module, or NONE.");
constexpr R draw_style = rec("draw style", Offered, 1, 3, 1, "How the statistic's graph is drawn.")
                             .num(3)
                             .text("linear");
constexpr R group = text("group", "Group of the statistic.");
constexpr R statistic = text("statistic", "The statistic collected.");
constexpr R ordinate = text("ordinate label", "Label of the ordinate of the statistic's graph.");
constexpr R vector_data =
    rec("vector data", Toggle, 1, 3, 1, "Whether the statistic is collected over time.").num(1);
// The range is left to the test handler and both limits stay open. Whoever replaces the test must
// set limits as well if the range is to be kept, as secs_from_0() does.
constexpr R seconds(const char *n, double dflt, const char *help) {
    return rec(n, Dbl, 1, 3, 1, help).units("sec.").num(dflt).test(obj_hndl_dposeq_test);
}
constexpr R vector_start = seconds("vector start", 0, "Start of the vector collection.");
constexpr R vector_stop = seconds("vector stop", kForever, "End of the vector collection.");
constexpr R scalar_data =
    rec("scalar data", Toggle, 1, 3, 1, "Whether a scalar of the statistic is collected.").num(0);
constexpr R scalar_type =
    rec("scalar type", Offered, 1, 3, 1, "Which scalar is collected.").num(0).symbols(kScalarTypes);
constexpr R scalar_start = seconds("scalar start", 0, "Start of the scalar collection.");
constexpr R scalar_stop = seconds("scalar stop", kForever, "End of the scalar collection.");
constexpr R capture_mode =
    text("capture mode", "How the values of the statistic are captured.").text("normal");
// The words equal those doc_file() already gives. The coupled set, whose flag word A is 1, calls
// doc_file() directly and sets its own.
constexpr R doc(const char *dflt) { return doc_file(dflt).flags(5, 3, 0); }
constexpr R threshold_cmp =
    rec("threshold comparison", Offered, 1, 3, 1, "Comparison that raises the threshold.")
        .text("disabled")
        .symbols("disabled,>,<,>=,<=");
constexpr R threshold_value =
    rec("threshold value", Dbl, 1, 3, 1, "Value the statistic is compared with.").units("").num(0);
// Here the range is held in the record itself: 0 and 100 are both allowed, and the default 90 lies
// between them.
constexpr R threshold_percent =
    rec("threshold percent", Dbl, 1, 3, 1, "Share of the time the threshold must hold.")
        .units("")
        .num(90)
        .limits(incl(0), incl(100));
constexpr R tag = text("tag", "Free tag of the probe.").text("none");
constexpr R low_bound = rec("low bound", SymDbl, 5, 3, 1, "Lowest value shown.");
constexpr R high_bound = rec("high bound", SymDbl, 5, 3, 1, "Highest value shown.");
constexpr R pixels(const char *n, int dflt, const char *help, int class_word = 1) {
    return rec(n, Int, 1, 3, class_word, help).units("pixels").num(dflt);
}
// Swaps in the library's integer test and leaves the limits open, whereas window_limit() sets a
// lower limit and leaves the test alone.
constexpr R ipos(const R &r) { return r.test(obj_hndl_iposeq_test); }
constexpr R color(const char *n, int dflt, const char *help) {
    return rec(n, Color, 1, 3, 0, help).num(dflt);
}

/* ------------------------------------------------------------------------
** Row blocks that several kinds share, and a set made of blocks in order
*/
template <std::size_t N> using Rows = std::array<R, N>;
// joined() deduces its sizes from arrays, so a lone record has to be wrapped as a block of one.
// Within this namespace Rows means the block template and hides attrrec::Rows, the type code of a
// row list.
constexpr Rows<1> row(const R &r) { return {r}; }

/* The records of the blocks, one after the other, as a set. */
template <std::size_t... N> constexpr auto joined(const Rows<N> &...blocks) {
    // The size is the sum of the block sizes, and the comma fold runs left to right, so the
    // argument order is the table order. For node_set the name takes record 0, located 1 to 4,
    // collected 5 to 15, the capture mode 16, the doc file 17 and thresholded 18 to 23, which
    // makes 24.
    std::array<AttrT_Static_Def, (N + ...)> out{};
    std::size_t next = 0; /* the next record of out to fill */
    ((std::copy(blocks.begin(), blocks.end(), out.begin() + next), next += blocks.size()), ...);
    // Copying an R into a plain AttrT_Static_Def loses nothing, since R adds only member
    // functions.
    return out;
}

/* Where a statistic probe of a node's module is. */
constexpr Rows<4> located = {subnet, node, module, submodule};
/* What a statistic probe collects and how (before its capture mode). */
constexpr Rows<11> collected = {draw_style,   group,        statistic,   ordinate,
                                vector_data,  vector_start, vector_stop, scalar_data,
                                scalar_type,  scalar_start, scalar_stop};
/* The threshold, tag and bounds of a statistic probe, after its doc file. */
constexpr Rows<6> thresholded = {threshold_cmp, threshold_value, threshold_percent,
                                 tag,           low_bound,       high_bound};

/* ------------------------------------------------------------------------
** Current sets
*/
constexpr auto node_set = joined(row(name("pb")), located, collected, row(capture_mode),
                                 row(doc("pb_node_stat_probe")), thresholded);

// A link has no node or module, so three records of its own stand in for located: 1 + 3 + 11 + 1 +
// 1 + 6 = 23.
constexpr auto link_set =
    joined(row(name("pb")),
           Rows<3>{subnet, text("link", "The probed link, in its subnet."),
                   rec("channel", Offered, 1, 3, 1, "Channel of the probed link.")},
           collected, row(capture_mode), row(doc("pb_link_stat_probe")), thresholded);

// A global statistic belongs to no object, so no location records follow the name and the set has
// 20 records.
constexpr auto global_set = joined(row(name("gspb")), collected, row(capture_mode),
                                   row(doc("pb_global_stat_probe")), thresholded);

// There is no thresholded block here, so the stat_50j(), stat_50a() and stat_40a() templates
// cannot be applied to this set: their drops would not find the threshold records.
constexpr auto coupled_set =
    joined(row(name("pb")), located, collected,
           Rows<3>{text("coupled subnet", "Subnet of the coupled object."),
                   text("coupled node", "Node of the coupled object."),
                   text("coupled module", "Module of the coupled object.")},
           row(capture_mode), row(doc_file("pb_coupled_stat_probe").flags(1, 3, 0)));

// The set is first written as a C array so that its length is deduced; records() then turns it
// into the std::array that bound() and edited() take.
constexpr R simattr_recs[] = {
    name("sapb"), text("object", "The object whose simulation attribute is collected."),
    rec("attribute", Offered, 1, 3, 1, "The simulation attribute collected."), ordinate,
    doc("pb_attribute_probe")};
constexpr auto simattr_set = records(simattr_recs);

// The low end is inclusive and the high end open: with low 100, a width of 100 is accepted and 99
// is outside the range.
constexpr R window_limit(const R &r, double low) { return r.limits(incl(low), unlimited); }
// These times are bounded by limits from 0, where the custom animation below uses the library's
// double test. The two sets look alike but do not share these records.
constexpr R anim_recs[] = {name("apb", 5),
                           text("subnet", "Subnet of the animation.", 0),
                           text("node", "Node of the animation, or none for the subnet.", 0),
                           text("module", "Module of the animation, or none for the node."),
                           rec("representation", Offered, 1, 3, 1, "What the animation shows."),
                           rec("anim start", Dbl, 1, 3, 1, "Start of the animation.")
                               .units("sec.")
                               .num(0)
                               .limits(incl(0), unlimited),
                           rec("anim stop", Dbl, 1, 3, 1, "End of the animation.")
                               .units("sec.")
                               .num(kForever)
                               .limits(incl(0), unlimited),
                           rec("window name", Str, 1, 3, 1, "Window the animation is shown in."),
                           window_limit(pixels("window x", 10, "Left edge of the window.", 0), 0),
                           window_limit(pixels("window y", 10, "Top edge of the window."), 0),
                           window_limit(pixels("window width", 500, "Width of the window."), 100),
                           window_limit(pixels("window height", 300, "Height of the window."), 100),
                           doc("pb_auto_anim_probe")};
constexpr auto anim_set = records(anim_recs);

// The x and y positions use the integer test while width and height use a lower limit of 100, so
// the two kinds of check are mixed within one window.
constexpr R custom_recs[] = {
    name("apb"),
    subnet,
    node,
    module,
    text("label", "Label of the custom animation."),
    rec("anim start", Dbl, 1, 3, 1, "Start of the animation.")
        .units("sec.")
        .num(0)
        .test(obj_hndl_dposeq_test),
    rec("anim stop", Dbl, 1, 3, 1, "End of the animation.")
        .units("sec.")
        .num(kForever)
        .test(obj_hndl_dposeq_test),
    text("window name", "Window the animation is shown in."),
    ipos(pixels("window x", 10, "Left edge of the window.")),
    ipos(pixels("window y", 10, "Top edge of the window.")),
    window_limit(pixels("window width", 500, "Width of the window."), 100),
    window_limit(pixels("window height", 300, "Height of the window."), 100),
    doc("pb_custom_anim_probe")};
constexpr auto custom_set = records(custom_recs);

// Sizes and positions all go through ipos() here, so this window has no minimum of 100 pixels in
// its records. The order matters beyond display: the release 3.0 set below adds a record by its
// position.
constexpr R statanim_recs[] = {
    name("stanpb"),
    group.flags(5, 3, 1),
    rec("statistic", Offered, 1, 3, 1, "The statistic animated.").test(obj_hndl_string_test),
    rec("window name", Str, 1, 3, 1, "Window the animation is shown in."),
    ipos(pixels("window x", 10, "Left edge of the window.")),
    ipos(pixels("window y", 10, "Top edge of the window.")),
    ipos(pixels("window width", 500, "Width of the window.")),
    ipos(pixels("window height", 400, "Height of the window.")),
    rec("panel name", Str, 1, 3, 1, "Panel of the window the statistic is drawn in."),
    ipos(pixels("panel x", 10, "Left edge of the panel.")),
    ipos(pixels("panel y", 10, "Top edge of the panel.")),
    ipos(pixels("panel width", 442, "Width of the panel.")),
    ipos(pixels("panel height", 440, "Height of the panel.")),
    ipos(rec("zone number", Int, 1, 3, 1, "Graph of the panel the statistic is drawn in.")
             .units("")
             .num(1)),
    ipos(pixels("zone height", 274, "Height of the graph.")),
    color("zone color", 21, "Colour of the graph."),
    color("background color", 42, "Colour of the panel's background."),
    rec("scrolling", Toggle, 1, 3, 1, "Whether the graph scrolls with the time.").num(0),
    rec("initial width", Dbl, 1, 3, 1, "Time the graph first spans.")
        .units("secs")
        .num(1)
        .test(obj_hndl_dpos_test),
    color("trace color", 12, "Colour of the statistic's trace."),
    rec("trace style", Offered, 1, 3, 5, "How the statistic's trace is drawn.")
        .num(3)
        .text("linear"),
    doc("pb_stat_anim_probe")};
constexpr auto statanim_set = records(statanim_recs);

/* ------------------------------------------------------------------------
** Earlier releases
*/
/* Release 5.0J: "draw style" a plain text, "doc file" with flag word A 1. */
constexpr R draw_style_50j = rec("draw style", Str, 1, 3, 1, "How the statistic's graph is drawn.")
                                 .test(obj_hndl_string_test);
// A macro, because the six drops must be spliced into a braced list of edits. Each named record
// must be in the source set, or the build fails.
#define PB_NO_THRESHOLD                                                                            \
    drop("threshold comparison"), drop("threshold value"), drop("threshold percent"), drop("tag"), \
        drop("low bound"), drop("high bound")

/* A statistic probe's set of release 5.0J: no threshold, tag or bounds,
** the plain "draw style" and "doc file" with flag word A 1. */
template <std::size_t N> constexpr auto stat_50j(const std::array<AttrT_Static_Def, N> &set) {
    // Replacing a record and changing its flag word keep the count, so only the six drops reduce
    // N: 24 gives 18. The new "draw style" also loses the defaults 3 and "linear", because
    // replace() swaps the whole record.
    return edited<N - 6>(set, {PB_NO_THRESHOLD, replace(draw_style_50j), flag_a("doc file", 1)});
}
/* Release 5.0A: no threshold, tag, bounds or "draw style". */
template <std::size_t N> constexpr auto stat_50a(const std::array<AttrT_Static_Def, N> &set) {
    // The doc file keeps its current flag words here, unlike in stat_50j().
    return edited<N - 7>(set, {PB_NO_THRESHOLD, drop("draw style")});
}
/* Release 4.0A: no threshold, tag, bounds, "draw style", group or doc file. */
template <std::size_t N> constexpr auto stat_40a(const std::array<AttrT_Static_Def, N> &set) {
    // Six drops and three more make nine: 24 gives 15, 23 gives 14 and 20 gives 11. edited()
    // rejects a size that does not match the drops.
    return edited<N - 9>(set,
                         {PB_NO_THRESHOLD, drop("draw style"), drop("group"), drop("doc file")});
}

constexpr R secs_from_0(const R &r) {
    // Trades the test handler for a lower limit of 0 and carries over the upper limit the record
    // already had, so a record from seconds() stays open at the top.
    return r.test(obj_hndl_null_test).limits(incl(0), {r.high_limit, r.high_limit_kind});
}

} // namespace

extern "C" {

// The id selects the binding lines and is not stored in the records by this call. It must agree
// with the id lists in attr_probe_pending.h.
constexpr auto set_probe_node = bound(48, node_set);
// The count has to be a literal because the macro pastes it into the name ATTR_E24. It must also
// match the size declared in attr_probe.h, whose extern declaration gives this const array its
// external linkage.
ATTR_DEFINE(PbI_Probe_Node_Static_Attr_Def, 24, set_probe_node);
constexpr auto set_probe_link = bound(47, link_set);
ATTR_DEFINE(PbI_Probe_Link_Static_Attr_Def, 23, set_probe_link);
constexpr auto set_gspb = bound(46, global_set);
ATTR_DEFINE(PbI_Gspb_Static_Attr_Def, 20, set_gspb);
constexpr auto set_cprobe = bound(45, coupled_set);
ATTR_DEFINE(PbI_Cprobe_Static_Attr_Def, 21, set_cprobe);
constexpr auto set_sapb = bound(49, simattr_set);
ATTR_DEFINE(PbI_Sapb_Static_Attr_Def, 5, set_sapb);
constexpr auto set_aprobe = bound(43, anim_set);
ATTR_DEFINE(PbI_Aprobe_Static_Attr_Def, 13, set_aprobe);
constexpr auto set_capb = bound(44, custom_set);
ATTR_DEFINE(PbI_Capb_Static_Attr_Def, 13, set_capb);
constexpr auto set_stanpb = bound(50, statanim_set);
ATTR_DEFINE(PbI_Stanpb_Static_Attr_Def, 22, set_stanpb);

// Earlier sets start from the unbound current set and are bound last, under their own id. Starting
// from set_probe_node instead would carry over handlers bound for id 48, such as the "draw style"
// enum handler, which is not listed for 70.
constexpr auto set_probe_node50j = bound(70, stat_50j(node_set));
ATTR_DEFINE(PbI_Probe_Node50J_Static_Attr_Def, 18, set_probe_node50j);
constexpr auto set_probe_node50a = bound(69, stat_50a(node_set));
ATTR_DEFINE(PbI_Probe_Node50A_Static_Attr_Def, 17, set_probe_node50a);
constexpr auto set_probe_node40a = bound(68, stat_40a(node_set));
ATTR_DEFINE(PbI_Probe_Node40A_Static_Attr_Def, 15, set_probe_node40a);
constexpr auto set_probe_link50j = bound(73, stat_50j(link_set));
ATTR_DEFINE(PbI_Probe_Link50J_Static_Attr_Def, 17, set_probe_link50j);
/* A link probe of release 5.0A had no group either. */
constexpr auto set_probe_link50a =
    bound(72, edited<15>(link_set, {PB_NO_THRESHOLD, drop("draw style"), drop("group")}));
ATTR_DEFINE(PbI_Probe_Link50A_Static_Attr_Def, 15, set_probe_link50a);
constexpr auto set_probe_link40a = bound(71, stat_40a(link_set));
ATTR_DEFINE(PbI_Probe_Link40A_Static_Attr_Def, 14, set_probe_link40a);
constexpr auto set_gspb50j = bound(67, stat_50j(global_set));
ATTR_DEFINE(PbI_Gspb50J_Static_Attr_Def, 14, set_gspb50j);
constexpr auto set_gspb50a = bound(66, stat_50a(global_set));
ATTR_DEFINE(PbI_Gspb50A_Static_Attr_Def, 13, set_gspb50a);
constexpr auto set_gspb40a = bound(65, stat_40a(global_set));
ATTR_DEFINE(PbI_Gspb40A_Static_Attr_Def, 11, set_gspb40a);
// The edits work on the unbound records, so the binding lines for 79 still apply afterwards:
// "submodule" receives its enum handler, but not the post-insert handler, which lists 45 and not
// 79. "scalar data" likewise keeps the null test. Two drops take 21 records to 19.
constexpr auto set_cprobe51a =
    bound(79, edited<19>(coupled_set, {drop("draw style"), drop("group"),
                                       replace(submodule.flags(1, 3, 1).test(obj_hndl_string_test)),
                                       replace(secs_from_0(vector_start)),
                                       replace(scalar_data.test(obj_hndl_null_test)),
                                       replace(secs_from_0(scalar_start)),
                                       replace(secs_from_0(scalar_stop)), flag_a("doc file", 5)}));
ATTR_DEFINE(PbI_Cprobe51A_Static_Attr_Def, 19, set_cprobe51a);
// Only "group" goes, so 22 becomes 21; the three colour edits change default numbers and leave
// types and handlers as they are.
constexpr auto set_stanpb50a =
    bound(75, edited<21>(statanim_set,
                         {drop("group"), default_of("zone color", 5),
                          default_of("background color", 21), default_of("trace color", 63)}));
ATTR_DEFINE(PbI_Stanpb50A_Static_Attr_Def, 21, set_stanpb50a);
constexpr auto set_stanpb40a =
    bound(74, edited<20>(statanim_set,
                         {drop("group"), drop("doc file"), default_of("zone color", 5),
                          default_of("background color", 21), default_of("trace color", 63)}));
ATTR_DEFINE(PbI_Stanpb40A_Static_Attr_Def, 20, set_stanpb40a);
// Five drops and one addition take 22 records to 18. The position given to add() counts in the
// derived set: with "group" gone, "panel height" is record 11, so "panel color" at 12 follows it
// and "background color" moves to 13. Another drop ahead of the panel records would require a new
// position.
constexpr auto set_stanpb30 = bound(
    61, edited<18>(statanim_set,
                   {drop("group"), drop("zone number"), drop("zone height"), drop("zone color"),
                    drop("doc file"), add(12, color("panel color", 5, "Colour of the panel.")),
                    default_of("panel height", 304), default_of("background color", 21),
                    default_of("trace color", 63)}));
ATTR_DEFINE(PbI_Stanpb30_Static_Attr_Def, 18, set_stanpb30);

// These have static storage and start zeroed. Each size repeats the count of the matching static
// set, so a changed count must be altered here, in ATTR_DEFINE and in attr_probe.h.
AttrT_Def PbI_Probe_Node_Attr_Def[24];
AttrT_Def PbI_Probe_Link_Attr_Def[23];
AttrT_Def PbI_Gspb_Attr_Def[20];
AttrT_Def PbI_Cprobe_Attr_Def[21];
AttrT_Def PbI_Sapb_Attr_Def[5];
AttrT_Def PbI_Aprobe_Attr_Def[13];
AttrT_Def PbI_Capb_Attr_Def[13];
AttrT_Def PbI_Stanpb_Attr_Def[22];
AttrT_Def PbI_Probe_Node50J_Attr_Def[18];
AttrT_Def PbI_Probe_Node50A_Attr_Def[17];
AttrT_Def PbI_Probe_Node40A_Attr_Def[15];
AttrT_Def PbI_Probe_Link50J_Attr_Def[17];
AttrT_Def PbI_Probe_Link50A_Attr_Def[15];
AttrT_Def PbI_Probe_Link40A_Attr_Def[14];
AttrT_Def PbI_Gspb50J_Attr_Def[14];
AttrT_Def PbI_Gspb50A_Attr_Def[13];
AttrT_Def PbI_Gspb40A_Attr_Def[11];
AttrT_Def PbI_Cprobe51A_Attr_Def[19];
AttrT_Def PbI_Stanpb50A_Attr_Def[21];
AttrT_Def PbI_Stanpb40A_Attr_Def[20];
AttrT_Def PbI_Stanpb30_Attr_Def[18];

} // extern "C"
