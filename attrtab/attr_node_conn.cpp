/*
** Attribute definition tables, node section: the sets of the three
** connection kinds of a node model (packet stream, statistic wire and
** logical transmitter/receiver association).
*/
#include "attr_node_rec.h"

namespace {

using namespace ndrec;

/* ------------------------------------------------------------------------
** Records of the connections
*/
constexpr R name(const char *dflt) {
    return rec("name", Str, 1, 3, 5, "Name of the connection, unique among the modules",
               "and connections of the node model.")
        .text(dflt);
}
constexpr R color(double dflt) {
    return rec("color", Color, 1, 3, 5, "Colour the connection is drawn in.").num(dflt);
}
constexpr R align_path =
    rec("Align Path", Action, 1, 0, 5, "Straighten the path of the connection.");
constexpr R redefine_path =
    rec("Redefine Path", Action, 1, 0, 5, "Draw the path of the connection anew.");
constexpr R delay =
    rec("delay", Dbl, 1, 11, 1, "Time the connection takes to carry what it carries.")
        .units("sec.")
        .num(0)
        .test(obj_hndl_dposeq_test);
constexpr R intrpt_method(const char *symbols) {
    return rec("intrpt method", Int, 1, 11, 1,
               "How the arrival interrupts the destination's process.")
        .num(1)
        .symbols(symbols);
}
/* A port of a packet stream, by its index. */
constexpr R stream_port(const char *attr, const char *help) {
    return rec(attr, Offered, 1, 3, 1, help).num(0).text("0");
}
constexpr R trigger(const char *attr, double dflt, const char *help) {
    return rec(attr, Toggle, 1, 11, 1, help).num(dflt);
}
constexpr R threshold_trigger(const char *attr, const char *help) {
    return rec(attr, SymDbl, 1, 11, 1, help);
}

/* ------------------------------------------------------------------------
** Current sets
*/
constexpr auto strm = bound(
    30,
    records({
        name("strm"),
        stream_port("src stream", "Output stream of the source module the packets leave by."),
        stream_port("dest stream", "Input stream of the destination module the packets arrive at."),
        intrpt_method("forced,scheduled,quiet"),
        delay,
        color(3),
        align_path,
        redefine_path,
        ext_attrs,
        doc_file("nd_packet_stream"),
    }));

constexpr auto stat = bound(
    29,
    records({
        name("stat"),
        rec("submodule", Offered, 1, 3, 1, "Subqueue or channel of the source module whose",
            "statistic the wire carries, or NONE.")
            .text("NONE"),
        rec("src stat", Offered, 1, 3, 1, "Statistic of the source module the wire carries.")
            .text("")
            .test(obj_hndl_string_test),
        rec("dest stat", Offered, 1, 3, 1, "Input statistic of the destination module.")
            .text("instat [0]"),
        intrpt_method("forced,scheduled"),
        delay,
        trigger("rising edge trigger", 1, "Whether a rise of the statistic interrupts."),
        trigger("falling edge trigger", 1, "Whether a fall of the statistic interrupts."),
        trigger("repeated value trigger", 0, "Whether a value equal to the last one interrupts."),
        trigger("zero crossing trigger", 0,
                "Whether a change of sign of the statistic interrupts."),
        threshold_trigger("low threshold trigger",
                          "Value whose crossing from above interrupts, or none."),
        threshold_trigger("high threshold trigger",
                          "Value whose crossing from below interrupts, or none."),
        color(48),
        align_path,
        redefine_path,
        ext_attrs,
        doc_file("nd_statistic_wire"),
    }));

constexpr auto assoc = bound(12, records({
                                     name("assoc"),
                                     color(56),
                                     align_path,
                                     redefine_path,
                                     ext_attrs,
                                     doc_file("nd_association"),
                                 }));

} // namespace

extern "C" {

ATTR_DEFINE(NdI_Strm_Static_Attr_Def, 10, strm);
ATTR_DEFINE(NdI_Stat_Static_Attr_Def, 17, stat);
ATTR_DEFINE(NdI_Assoc_Static_Attr_Def, 6, assoc);

/* Run-time arrays: zero until the object library fills them. */
AttrT_Def NdI_Strm_Attr_Def[NdC_Strm_Attr_Count];
AttrT_Def NdI_Stat_Attr_Def[NdC_Stat_Attr_Count];
AttrT_Def NdI_Assoc_Attr_Def[NdC_Assoc_Attr_Count];

} // extern "C"
