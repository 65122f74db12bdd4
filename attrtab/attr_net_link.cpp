/*
** Attribute definition tables, network section: the sets of the network
** links (simplex and duplex point-to-point links, bus links and bus taps),
** current and of earlier releases.
*/
#include "attr_net_rec.h"

namespace {

using namespace ntrec;

/* ------------------------------------------------------------------------
** Records of the links
*/
constexpr R name(const char *dflt) {
    // Only the default differs between the kinds: "ls" for simplex, "ld" for duplex, "lb" for bus
    // and "lt" for tap.
    return rec("name", Str, 3, 3, 5, "Name of the link, unique within its subnetwork.").text(dflt);
}
// All four current sets use this record unchanged, and through them the sets of the earlier
// releases.
constexpr R link_model = rec("model", Offered, 3, 3, 3, "Link model that gives the link its kind,",
                             "transceivers and pipeline stages.")
                             .text("NONE");
constexpr R transceiver(const char *attr, const char *help) {
    // The default is the number 0, although the type is Offered; the model and line style records
    // of that type default to text. The release 6.0C sets replace flag A of these records by
    // attribute name.
    return rec(attr, Offered, 3, 3, 1, help).num(0);
}
// Left without a range or test on purpose of reuse: the point-to-point sets add a test and the bus
// adds an exclusive lower limit of 0. Such calls yield an altered copy, since this record is
// constant.
constexpr R channel_count =
    rec("channel count", Int, 1, 19, 1, "Number of channels the link carries.").num(1);
// The unit here suits a point-to-point link, where the value is the delay of the whole link. The
// bus set replaces it with "sec/m", a delay per metre. Each set also adds its own guard against
// negative values.
constexpr R delay =
    rec("delay", Dbl, 1, 27, 1, "Propagation delay of the link.").units("sec.").num(0);
// A rate of errors per bit, so the range is 0 to 1 with both ends allowed; the default 0 is an
// error-free link.
constexpr R ber = rec("ber", Dbl, 1, 27, 1, "Bit error rate of the link.")
                      .units("err/bit")
                      .num(0)
                      .limits(incl(0), incl(1));
// The lower limit is exclusive, so a rate of 0 is out of range, unlike the bit error rate and the
// cost, where 0 is allowed. A test handler is bound besides the limit.
constexpr R data_rate = rec("data rate", Dbl, 3, 27, 1, "Transmission rate of each channel.")
                            .units("bps")
                            .num(1024)
                            .limits(excl(0), unlimited)
                            .test(obj_hndl_dpos_test);
// One string holds the whole list, with commas between the entries.
constexpr R packet_formats =
    rec("packet formats", Str, 1, 19, 1, "Packet formats the link carries.")
        .text("all formatted,unformatted")
        .test(obj_hndl_string_test);
// A link works by default, since the value starts at 1.
constexpr R condition =
    rec("condition", Toggle, 1, 27, 1, "Whether the link works (1) or has failed (0).").num(1);
constexpr R cost = rec("cost", Dbl, 1, 27, 1, "Cost of the link, for the user's own accounting.")
                       .num(0)
                       .limits(incl(0), unlimited);
/* A pipeline stage model of the link. */
constexpr R stage(const char *attr, const char *dflt, const char *help) {
    // Every stage record gets the same file type number, 10. The default names begin with "dpt_"
    // for point-to-point links and "dbu_" for buses.
    return rec(attr, File, 1, 19, 1, help).file(10).text(dflt);
}
// The default varies by kind: 11 for the bus and 0 for the other three current sets. The 6.0C sets
// override it for all kinds but the bus.
constexpr R color(double dflt) {
    return rec("color", Color, 1, 3, 5, "Colour the link is drawn in.")
        .num(dflt)
        .test(obj_hndl_iposeq_test);
}
// An action rather than a stored setting, so it is given no default.
constexpr R redefine_path =
    rec("Redefine Path", Action, 1, 0, 5, "Draw the path of the link anew.");
// The bus set changes the flags of this record; the other current sets take it as it is.
constexpr R line_style =
    rec("line style", Offered, 1, 3, 5, "Line the link is drawn with: solid, dotted", "or dashed.")
        .text("solid");

/* Stages of a point-to-point link. */
constexpr R pt_txdel =
    stage("txdel model", "dpt_txdel", "Stage that computes the transmission delay.");
// The point-to-point stage records are shared by the simplex and duplex sets, so an edit reaches
// both and the earlier sets derived from them. The bus writes out its own stages.
constexpr R pt_propdel =
    stage("propdel model", "dpt_propdel", "Stage that computes the propagation delay.");
constexpr R pt_error =
    stage("error model", "dpt_error", "Stage that counts the bit errors of a packet.");
constexpr R pt_ecc =
    stage("ecc model", "dpt_ecc", "Stage that decides whether a packet is accepted.");

/* ------------------------------------------------------------------------
** Current sets
*/
constexpr auto ptsimp =
    set(38, {
                name("ls"),
                link_model,
                transceiver("transmitter", "Transmitter of the source node the link starts at."),
                transceiver("receiver", "Receiver of the destination node the link ends at."),
                channel_count.test(obj_hndl_ipos_test),
                delay.test(obj_hndl_dposeq_test),
                ber,
                data_rate,
                packet_formats,
                condition,
                user_id,
                cost,
                pt_txdel,
                pt_propdel,
                pt_error,
                pt_ecc,
                color(0),
                redefine_path,
                ext_attrs,
                doc_file("nt_link"),
                tooltip,
                line_style,
            });

// Differs from the simplex set in having a transmitter and receiver at each end, which makes 24
// records instead of 22. Traffic from a to b uses "transmitter a" and "receiver b"; the other
// direction uses the remaining two.
constexpr auto ptdup =
    set(37, {
                name("ld"),
                link_model,
                transceiver("transmitter a", "Transmitter of node a, sending towards node b."),
                transceiver("receiver a", "Receiver of node a, taking what node b sends."),
                transceiver("transmitter b", "Transmitter of node b, sending towards node a."),
                transceiver("receiver b", "Receiver of node b, taking what node a sends."),
                channel_count.test(obj_hndl_ipos_test),
                delay.limits(incl(0), unlimited),
                ber,
                data_rate,
                packet_formats,
                condition,
                user_id,
                cost,
                pt_txdel,
                pt_propdel,
                pt_error,
                pt_ecc,
                color(0),
                redefine_path,
                ext_attrs,
                doc_file("nt_link"),
                tooltip,
                line_style,
            });

// A bus has no transmitter or receiver records, as those belong to its taps. It has six stages
// where a point-to-point link has four, the closure and collision stages being the extra ones, so
// the total is again 22.
constexpr auto bus =
    set(33, {
                name("lb"),
                link_model,
                channel_count.limits(excl(0), unlimited),
                delay.units("sec/m").limits(incl(0), unlimited),
                ber,
                data_rate,
                packet_formats,
                condition,
                user_id,
                cost,
                stage("txdel model", "dbu_txdel", "Stage that computes the transmission delay."),
                stage("closure model", "dbu_closure",
                      "Stage that decides which taps a transmission reaches."),
                stage("propdel model", "dbu_propdel", "Stage that computes the propagation delay."),
                stage("coll model", "dbu_coll", "Stage that detects colliding transmissions."),
                stage("error model", "dbu_error", "Stage that counts the bit errors of a packet."),
                stage("ecc model", "dbu_ecc", "Stage that decides whether a packet is accepted."),
                color(11),
                redefine_path,
                ext_attrs,
                doc_file("nt_bus"),
                tooltip,
                line_style.flags(1, 3, 0),
            });

// A tap carries no channel, delay, rate or stage records; these are found on the bus. Its
// transmitter and receiver are given a test that the point-to-point sets do not add. The set has
// 13 records.
constexpr auto tap =
    set(42, {
                name("lt"),
                link_model,
                transceiver("transmitter", "Bus transmitter of the tapped node, or NONE.")
                    .test(obj_hndl_iposeq_test),
                transceiver("receiver", "Bus receiver of the tapped node, or NONE.")
                    .test(obj_hndl_iposeq_test),
                condition,
                user_id,
                cost,
                color(0),
                redefine_path,
                ext_attrs,
                doc_file("nt_bus_tap"),
                tooltip,
                line_style,
            });

/* ------------------------------------------------------------------------
** Sets of earlier releases
*/
/* Release 6.0K: the line style is a value of a different flag word B. */
constexpr auto ptsimp_60k = derive<22>(91, ptsimp, {flag_b("line style", 51)});
constexpr auto ptdup_60k = derive<24>(90, ptdup, {flag_b("line style", 51)});
constexpr auto bus_60k = derive<22>(89, bus, {flag_b("line style", 51)});
constexpr auto tap_60k = derive<13>(92, tap, {flag_b("line style", 51)});

/* Release 6.0C: no tooltip and no line style; the documentation file is an
** ordinary value. */
constexpr auto ptsimp_60c =
    derive<20>(87, ptsimp,
               {drop("tooltip"), drop("line style"), flag_a("transmitter", 1),
                flag_a("receiver", 1), default_of("color", 47), flags_of("doc file", 1, 19)});
// Two records are dropped, so 24 becomes 22. All four transceiver records need their flag changed,
// against two in the simplex and tap sets.
constexpr auto ptdup_60c =
    derive<22>(86, ptdup,
               {drop("tooltip"), drop("line style"), flag_a("transmitter a", 1),
                flag_a("receiver a", 1), flag_a("transmitter b", 1), flag_a("receiver b", 1),
                default_of("color", 63), flags_of("doc file", 1, 19)});
// The bus has no transceiver records to change and keeps its colour default of 11, so only the
// drops and the documentation file remain: 22 - 2 = 20.
constexpr auto bus_60c =
    derive<20>(82, bus, {drop("tooltip"), drop("line style"), flags_of("doc file", 1, 19)});
// Dropping the same two records takes the tap from 13 to 11.
constexpr auto tap_60c =
    derive<11>(88, tap,
               {drop("tooltip"), drop("line style"), flag_a("transmitter", 1),
                flag_a("receiver", 1), default_of("color", 42), flags_of("doc file", 1, 19)});

} // namespace

extern "C" {

// The literal in each definition must equal both the number of records in the set and the matching
// count macro in attr_net.h, which sizes the declaration and the run-time array.
ATTR_DEFINE(NtI_Bus_Static_Attr_Def, 22, bus);
ATTR_DEFINE(NtI_Ptdup_Static_Attr_Def, 24, ptdup);
ATTR_DEFINE(NtI_Ptsimp_Static_Attr_Def, 22, ptsimp);
ATTR_DEFINE(NtI_Tap_Static_Attr_Def, 13, tap);
// The 6.0K tables have the same lengths as the current ones: 22, 24, 22 and 13.
ATTR_DEFINE(NtI_Bus60K_Static_Attr_Def, 22, bus_60k);
ATTR_DEFINE(NtI_Ptdup60K_Static_Attr_Def, 24, ptdup_60k);
ATTR_DEFINE(NtI_Ptsimp60K_Static_Attr_Def, 22, ptsimp_60k);
ATTR_DEFINE(NtI_Tap60K_Static_Attr_Def, 13, tap_60k);
// The 6.0C tables are each two records shorter than the current ones.
ATTR_DEFINE(NtI_Bus60C_Static_Attr_Def, 20, bus_60c);
ATTR_DEFINE(NtI_Ptdup60C_Static_Attr_Def, 22, ptdup_60c);
ATTR_DEFINE(NtI_Ptsimp60C_Static_Attr_Def, 20, ptsimp_60c);
ATTR_DEFINE(NtI_Tap60C_Static_Attr_Def, 11, tap_60c);

/* Run-time arrays and count words: zero until the object library fills them. */
AttrT_Def NtI_Bus_Attr_Def[NtC_Bus_Attr_Count];
// Every release has run-time arrays of its own, so filling those of an earlier set leaves the
// current definitions alone.
AttrT_Def NtI_Ptdup_Attr_Def[NtC_Ptdup_Attr_Count];
AttrT_Def NtI_Ptsimp_Attr_Def[NtC_Ptsimp_Attr_Count];
AttrT_Def NtI_Tap_Attr_Def[NtC_Tap_Attr_Count];
AttrT_Def NtI_Bus60K_Attr_Def[NtC_Bus60K_Attr_Count];
AttrT_Def NtI_Ptdup60K_Attr_Def[NtC_Ptdup60K_Attr_Count];
AttrT_Def NtI_Ptsimp60K_Attr_Def[NtC_Ptsimp60K_Attr_Count];
AttrT_Def NtI_Tap60K_Attr_Def[NtC_Tap60K_Attr_Count];
AttrT_Def NtI_Bus60C_Attr_Def[NtC_Bus60C_Attr_Count];
AttrT_Def NtI_Ptdup60C_Attr_Def[NtC_Ptdup60C_Attr_Count];
AttrT_Def NtI_Ptsimp60C_Attr_Def[NtC_Ptsimp60C_Attr_Count];
AttrT_Def NtI_Tap60C_Attr_Def[NtC_Tap60C_Attr_Count];

// One count word for each of the twelve sets, with C linkage to match the header's declarations.
int NtI_Bus_Unhint_Attr_Count;
int NtI_Ptdup_Unhint_Attr_Count;
int NtI_Ptsimp_Unhint_Attr_Count;
int NtI_Tap_Unhint_Attr_Count;
int NtI_Bus60K_Unhint_Attr_Count;
int NtI_Ptdup60K_Unhint_Attr_Count;
int NtI_Ptsimp60K_Unhint_Attr_Count;
int NtI_Tap60K_Unhint_Attr_Count;
int NtI_Bus60C_Unhint_Attr_Count;
int NtI_Ptdup60C_Unhint_Attr_Count;
int NtI_Ptsimp60C_Unhint_Attr_Count;
int NtI_Tap60C_Unhint_Attr_Count;

} // extern "C"
