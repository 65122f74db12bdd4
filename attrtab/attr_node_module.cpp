/*
** Attribute definition tables, node section: the sets of the twelve module
** kinds of a node model, and the queue of release 3.0.
*/
#include "attr_node_rec.h"
#include "yarhdl.h"

namespace {

using namespace ndrec;

/* ------------------------------------------------------------------------
** Records of the modules
*/
constexpr R name(const char *dflt, int class_word) {
    return rec("name", Str, 1, 3, class_word, "Name of the module, unique among the modules",
               "and connections of the node model.")
        .text(dflt);
}
constexpr R icon(const char *dflt, int class_word) {
    return rec("icon name", Icon, 1, 3, class_word, "Icon that shows the module.").text(dflt);
}
/* "doc file" of the modules that run a process model. */
constexpr R process_doc = doc_file("nd_module").flags(1, 19, 0);

/* Modules that run a process model: processor, queue, external system. */
constexpr R process_model(const char *dflt) {
    return rec("process model", File, 1, 3, 3, "Process model that the module runs.")
        .file(9)
        .text(dflt);
}
constexpr R intrpt_interval =
    rec("intrpt interval", SymDbl, 1, 27, 1, "Period of the regular interrupts of the process,",
        "or no regular interrupts.")
        .units("sec.")
        .test(obj_hndl_dpos_test);
constexpr R begsim = rec("begsim intrpt", Toggle, 1, 27, 1,
                         "Whether the process is interrupted when the simulation begins.")
                         .num(0);
constexpr R endsim = rec("endsim intrpt", Toggle, 1, 27, 1,
                         "Whether the process is interrupted when the simulation ends.")
                         .num(0);
constexpr R failure_intrpts = rec("failure intrpts", Offered, 1, 27, 1,
                                  "Failures of nodes and links that interrupt the process.")
                                  .text("disabled")
                                  .symbols("disabled,local only,network wide");
constexpr R recovery_intrpts = rec("recovery intrpts", Offered, 1, 27, 1,
                                   "Recoveries of nodes and links that interrupt the process.")
                                   .text("disabled")
                                   .symbols("disabled,local only,network wide");
constexpr R priority = rec("priority", Int, 1, 27, 1,
                           "Order of the module's interrupts among those", "due at the same time.")
                           .num(0)
                           .limits(incl(-32767), incl(32767));
constexpr R super_priority =
    rec("super priority", Toggle, 1, 27, 1, "Whether the module's interrupts go before those of",
        "modules without it.")
        .num(0);
constexpr R subqueue =
    rec("subqueue", Comp, 1, 27, 1, "Subqueues of the module, each with its own capacity.")
        .sub(NdI_Subq_Static_Comp_Attr_Def, NdC_Comp_Attr_Count)
        .post(obj_comp_attr_post_insert)
        .info(nd_hndl_subq_info);

/* Generators: distributions of the arrival times, sizes and first field. */
constexpr R pdf(const char *attr, const char *help) {
    return rec(attr, File, 1, 11, 1, help).file(18).text("constant");
}
constexpr R args(const char *attr, const char *dflt) {
    return rec(attr, Args, 1, 11, 1, "Arguments of the distribution above.").text(dflt);
}
constexpr R packet_format = rec("packet format", File, 1, 11, 1, "Format of the generated packets,",
                                "or NONE for unformatted packets.")
                                .file(64)
                                .text("NONE");
constexpr R start_time = rec("start time", Dbl, 1, 11, 1, "Time the first packet is generated.")
                             .units("sec.")
                             .num(0)
                             .limits(incl(0), unlimited);
constexpr R stop_time = rec("stop time", Dbl, 1, 11, 1, "Time after which no packet is generated.")
                            .units("sec.")
                            .num(1e100)
                            .limits(incl(0), unlimited);
constexpr R clock_cycle =
    rec("clock cycle", Dbl, 1, 11, 1, "Period of the clock the packets are", "generated on.")
        .units("sec.")
        .num(1)
        .limits(excl(0), unlimited);

/* Transmitters and receivers. */
constexpr R channel(const AttrT_Static_Def *comp_defs, AttrT_Info_Hndl info, int class_word) {
    return rec("channel", Comp, 1, 11, class_word, "Channels of the module, each with its own rate",
               "and packet formats.")
        .sub(comp_defs, NdC_Comp_Attr_Count)
        .post(obj_comp_attr_post_insert)
        .info(info);
}
constexpr R ecc_threshold(int class_word) {
    return rec("ecc threshold", Dbl, 1, 11, class_word, "Highest share of bit errors a packet may",
               "hold and still be accepted.")
        .units("err/bit")
        .num(0)
        .limits(incl(0), incl(1));
}
constexpr R modulation =
    rec("modulation", File, 1, 11, 1, "Modulation curve of the bit error rate.")
        .file(21)
        .text("bpsk");
/* A point-to-point or bus transmitter: its name, its channels, its icon,
** the user's attributes and its documentation file. */
constexpr std::array<AttrT_Static_Def, 5> transmitter(const char *dflt, const R &channels,
                                                      const char *icon_name, const char *doc) {
    return records({name(dflt, 5), channels, icon(icon_name, 5), ext_attrs, doc_file(doc)});
}
/* A point-to-point or bus receiver: the same with its error threshold after
** the channels. */
constexpr std::array<AttrT_Static_Def, 6> receiver(const char *dflt, const R &channels,
                                                   const R &threshold, const char *icon_name,
                                                   const char *doc) {
    return records(
        {name(dflt, 5), channels, threshold, icon(icon_name, 5), ext_attrs, doc_file(doc)});
}
/* A pipeline stage model of a radio transceiver. */
constexpr R stage(const char *attr, const char *dflt, const char *help) {
    return rec(attr, File, 1, 3, 1, help).file(10).text(dflt);
}

/* The antenna's pointing. */
constexpr R angle(const char *attr, double dflt, double low, double high, const char *help) {
    return rec(attr, Dbl, 1, 11, 1, help).units("deg.").num(dflt).limits(incl(low), incl(high));
}

/* ------------------------------------------------------------------------
** Current sets
*/
constexpr auto proc = bound(19, records({
                                    name("p", 1),
                                    process_model("sink"),
                                    intrpt_interval,
                                    begsim,
                                    endsim,
                                    failure_intrpts,
                                    recovery_intrpts,
                                    priority,
                                    super_priority,
                                    icon("processor", 1),
                                    ext_attrs,
                                    process_doc,
                                }));

/* The queue's records, unbound: the release 3.0 queue is made from them. */
constexpr auto queue_records = records({
    name("p", 5),
    process_model("pc_fifo"),
    subqueue,
    intrpt_interval,
    begsim,
    endsim,
    failure_intrpts,
    recovery_intrpts,
    priority,
    super_priority,
    icon("queue", 5),
    ext_attrs,
    process_doc,
});
constexpr auto queue = bound(24, queue_records);

constexpr auto igen =
    bound(18, records({
                  name("g", 5),
                  pdf("interarrival pdf", "Distribution of the times between packets."),
                  args("interarrival args", "1.0"),
                  pdf("pk size pdf", "Distribution of the packet sizes, in bits."),
                  args("pk size args", "1024.0"),
                  pdf("field (0) pdf", "Distribution of the value of the first field."),
                  args("field (0) args", "0.0"),
                  packet_format,
                  start_time,
                  stop_time,
                  icon("ideal_gen", 5),
                  ext_attrs,
                  doc_file("nd_ideal_generator"),
              }));

constexpr auto cgen =
    bound(17, records({
                  name("g", 5),
                  pdf("interarrival pdf", "Distribution of the times between packets."),
                  args("interarrival args", "1.0"),
                  pdf("pk size pdf", "Distribution of the packet sizes, in bits."),
                  args("pk size args", "1024.0"),
                  pdf("field (0) pdf", "Distribution of the value of the first field."),
                  args("field (0) args", "0.0"),
                  packet_format,
                  clock_cycle,
                  start_time,
                  stop_time,
                  icon("clocked_gen", 5),
                  ext_attrs,
                  doc_file("nd_clocked_generator"),
              }));

constexpr auto pttx =
    bound(22, transmitter("pt", channel(NdI_Pttxch_Static_Comp_Attr_Def, nd_hndl_pttxch_info, 4),
                          "pt_tx", "nd_ptp_transmitter"));
constexpr auto ptrx =
    bound(20, receiver("pr", channel(NdI_Ptrxch_Static_Comp_Attr_Def, nd_hndl_ptrxch_info, 1),
                       ecc_threshold(0), "pt_rx", "nd_ptp_receiver"));
constexpr auto butx =
    bound(15, transmitter("bt", channel(NdI_Butxch_Static_Comp_Attr_Def, nd_hndl_butxch_info, 1),
                          "bu_tx", "nd_bus_transmitter"));
constexpr auto burx =
    bound(13, receiver("br", channel(NdI_Burxch_Static_Comp_Attr_Def, nd_hndl_burxch_info, 1),
                       ecc_threshold(5), "bu_rx", "nd_bus_receiver"));

constexpr auto ratx = bound(
    27,
    records({
        name("rt", 5),
        channel(NdI_Ratxch_Static_Comp_Attr_Def, nd_hndl_ratxch_info, 1),
        modulation,
        stage("rxgroup model", "dra_rxgroup",
              "Stage that chooses the receivers a transmission may reach."),
        stage("txdel model", "dra_txdel", "Stage that computes the transmission delay."),
        stage("closure model", "dra_closure", "Stage that decides whether a receiver is in sight."),
        stage("chanmatch model", "dra_chanmatch",
              "Stage that decides whether a receiver's channel matches."),
        stage("tagain model", "dra_tagain",
              "Stage that computes the gain of the transmitting antenna."),
        stage("propdel model", "dra_propdel", "Stage that computes the propagation delay."),
        icon("ra_tx", 5),
        ext_attrs,
        doc_file("nd_radio_transmitter"),
    }));

constexpr auto rarx = bound(
    25, records({
            name("rr", 5),
            channel(NdI_Rarxch_Static_Comp_Attr_Def, nd_hndl_rarxch_info, 1),
            modulation,
            rec("noise figure", Dbl, 1, 11, 1, "Noise figure of the receiver, 1 for an ideal one.")
                .num(1)
                .limits(incl(1), incl(1e100)),
            ecc_threshold(0),
            stage("ragain model", "dra_ragain",
                  "Stage that computes the gain of the receiving antenna."),
            stage("power model", "dra_power", "Stage that computes the received power."),
            stage("bkgnoise model", "dra_bkgnoise", "Stage that computes the background noise."),
            stage("inoise model", "dra_inoise", "Stage that computes the interference noise."),
            stage("snr model", "dra_snr", "Stage that computes the signal to noise ratio."),
            stage("ber model", "dra_ber", "Stage that computes the bit error rate."),
            stage("error model", "dra_error", "Stage that counts the bit errors of a packet."),
            stage("ecc model", "dra_ecc", "Stage that decides whether a packet is accepted."),
            icon("ra_rx", 5),
            ext_attrs,
            doc_file("nd_radio_receiver"),
        }));

constexpr auto ant = bound(
    11,
    records({
        name("a", 5),
        rec("pattern", File, 1, 11, 1, "Gain pattern of the antenna.").file(17).text("isotropic"),
        angle("pointing ref. phi", 0, 0, 180, "Angle phi of the antenna's reference direction."),
        angle("pointing ref. theta", 180, 0, 360,
              "Angle theta of the antenna's reference direction."),
        angle("target latitude", 0, -180, 180, "Latitude of the point the antenna aims at."),
        angle("target longitude", 0, -180, 180, "Longitude of the point the antenna aims at."),
        rec("target altitude", Dbl, 1, 11, 1, "Altitude of the point the antenna aims at.")
            .units("m")
            .num(0),
        icon("antenna", 1),
        ext_attrs,
        doc_file("nd_antenna"),
    }));

constexpr auto esys =
    bound(32, records({
                  name("v", 1),
                  process_model("esys_control"),
                  rec("esys model", File, 1, 3, 3, "External system model the module couples to.")
                      .file(57)
                      .text("NONE"),
                  subqueue,
                  rec("edit process model", Action, 33, 0, 0,
                      "Open the process model in the process editor."),
                  intrpt_interval,
                  begsim,
                  endsim,
                  failure_intrpts,
                  recovery_intrpts,
                  priority,
                  super_priority,
                  icon("esys_module", 1),
                  ext_attrs,
                  process_doc,
              }));

/* ------------------------------------------------------------------------
** Set of an earlier release
*/
/* Release 3.0: no documentation file; the subqueues are an ordinary value. */
constexpr auto queue_30 =
    bound(60, edited<12>(queue_records, {drop("doc file"), flag_b("subqueue", 11)}));

} // namespace

extern "C" {

ATTR_DEFINE(NdI_Proc_Static_Attr_Def, 12, proc);
ATTR_DEFINE(NdI_Queue_Static_Attr_Def, 13, queue);
ATTR_DEFINE(NdI_Igen_Static_Attr_Def, 13, igen);
ATTR_DEFINE(NdI_Cgen_Static_Attr_Def, 14, cgen);
ATTR_DEFINE(NdI_Pttx_Static_Attr_Def, 5, pttx);
ATTR_DEFINE(NdI_Ptrx_Static_Attr_Def, 6, ptrx);
ATTR_DEFINE(NdI_Butx_Static_Attr_Def, 5, butx);
ATTR_DEFINE(NdI_Burx_Static_Attr_Def, 6, burx);
ATTR_DEFINE(NdI_Ratx_Static_Attr_Def, 12, ratx);
ATTR_DEFINE(NdI_Rarx_Static_Attr_Def, 16, rarx);
ATTR_DEFINE(NdI_Ant_Static_Attr_Def, 10, ant);
ATTR_DEFINE(NdI_Esys_Static_Attr_Def, 15, esys);
ATTR_DEFINE(NdI_Queue30_Static_Attr_Def, 12, queue_30);

/* Run-time arrays and count words: zero until the object library fills them. */
AttrT_Def NdI_Proc_Attr_Def[NdC_Proc_Attr_Count];
AttrT_Def NdI_Queue_Attr_Def[NdC_Queue_Attr_Count];
AttrT_Def NdI_Igen_Attr_Def[NdC_Igen_Attr_Count];
AttrT_Def NdI_Cgen_Attr_Def[NdC_Cgen_Attr_Count];
AttrT_Def NdI_Pttx_Attr_Def[NdC_Pttx_Attr_Count];
AttrT_Def NdI_Ptrx_Attr_Def[NdC_Ptrx_Attr_Count];
AttrT_Def NdI_Butx_Attr_Def[NdC_Butx_Attr_Count];
AttrT_Def NdI_Burx_Attr_Def[NdC_Burx_Attr_Count];
AttrT_Def NdI_Ratx_Attr_Def[NdC_Ratx_Attr_Count];
AttrT_Def NdI_Rarx_Attr_Def[NdC_Rarx_Attr_Count];
AttrT_Def NdI_Ant_Attr_Def[NdC_Ant_Attr_Count];
AttrT_Def NdI_Esys_Attr_Def[NdC_Esys_Attr_Count];
AttrT_Def NdI_Queue30_Attr_Def[NdC_Queue30_Attr_Count];

int NdI_Proc_Unhint_Attr_Count;
int NdI_Queue_Unhint_Attr_Count;
int NdI_Esys_Unhint_Attr_Count;
int NdI_Queue30_Unhint_Attr_Count;

} // extern "C"
