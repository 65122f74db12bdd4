/*
** Attribute definition tables, node section: the rows of the compound
** attributes of the modules (the subqueue and the six channel kinds) and
** the compound arrays, "count" and "list", that hold them.
*/
#include "attr_node_rec.h"
#include "yarhdl.h"

namespace {

using namespace ndrec;

/* ------------------------------------------------------------------------
** Records of the rows
*/
constexpr R capacity(const char *attr, const char *units, const char *help) {
    return rec(attr, Dbl, 1, 27, 1, help)
        .units(units)
        .num(1e100)
        .limits(incl(0), unlimited)
        .test(obj_hndl_dposeq_test);
}
constexpr R data_rate = rec("data rate", Dbl, 1, 27, 1, "Transmission rate of the channel.")
                            .units("bps")
                            .num(1024)
                            .limits(excl(0), unlimited)
                            .test(obj_hndl_dpos_test);
constexpr R packet_formats =
    rec("packet formats", Str, 1, 19, 1, "Packet formats the channel carries.")
        .text("all formatted,unformatted")
        .test(obj_hndl_string_test);
/* The radio channels: a data rate that must be given, and the band. */
constexpr R radio_data_rate = data_rate.test(obj_hndl_dpos_no_unspec_test);
constexpr R bandwidth = rec("bandwidth", Dbl, 1, 27, 1, "Width of the channel's frequency band.")
                            .units("kHz")
                            .num(10)
                            .limits(excl(0), unlimited)
                            .test(obj_hndl_dpos_test);
constexpr R min_frequency =
    rec("min frequency", Dbl, 1, 27, 1, "Lowest frequency of the channel's band.")
        .units("MHz")
        .num(30)
        .limits(incl(0), unlimited)
        .test(obj_hndl_dposeq_test);
constexpr R spreading_code = rec("spreading code", SymDbl, 1, 27, 1,
                                 "Spreading code of the channel, for a spread spectrum.");

/* Channels of the point-to-point and bus kinds. */
constexpr R plain_channel[] = {data_rate, packet_formats};

/* ------------------------------------------------------------------------
** Row sets
*/
constexpr auto subq =
    bound(31, records({
                  capacity("bit capacity", "bits", "Most bits the subqueue holds at once."),
                  capacity("pk capacity", "pks", "Most packets the subqueue holds at once."),
              }));
constexpr auto pttxch = bound(23, records(plain_channel));
constexpr auto ptrxch = bound(21, records(plain_channel));
constexpr auto butxch = bound(16, records(plain_channel));
constexpr auto burxch = bound(14, records(plain_channel));

constexpr auto ratxch =
    bound(28, records({
                  radio_data_rate,
                  packet_formats,
                  bandwidth,
                  min_frequency,
                  spreading_code,
                  rec("power", Dbl, 1, 27, 1, "Transmission power of the channel.")
                      .units("W")
                      .num(100)
                      .limits(incl(0), unlimited)
                      .test(obj_hndl_dposeq_test),
              }));

constexpr auto rarxch =
    bound(26, records({
                  radio_data_rate,
                  packet_formats,
                  bandwidth,
                  min_frequency,
                  spreading_code,
                  rec("processing gain", SymDbl, 1, 27, 1,
                      "Gain of despreading, or the ratio of the band", "to the data rate.")
                      .units("dB")
                      .symbols("channel bw/dr"),
              }));

/* ------------------------------------------------------------------------
** Compound arrays
*/
/* "count" and "list" of a compound whose rows are the n records of rows,
** described by info; count_test checks a new number of rows. */
constexpr std::array<AttrT_Static_Def, NdC_Comp_Attr_Count>
compound(AttrT_Test_Hndl count_test, const AttrT_Static_Def *rows, int n, AttrT_Info_Hndl info) {
    return records({
        rec("count", Int, 1, 3, 4, "Number of rows.")
            .num(1)
            .test(count_test)
            .post(obj_hndl_count_post_insert),
        rec("list", Rows, 1, 3, 1, "The rows, each with its own attributes.")
            .sub(rows, n)
            .info(info),
    });
}

constexpr auto subq_comp =
    compound(obj_hndl_null_test, NdI_Subq_Static_Attr_Def, NdC_Subq_Attr_Count, nd_hndl_subq_info);
constexpr auto pttxch_comp = compound(obj_hndl_ipos_test, NdI_Pttxch_Static_Attr_Def,
                                      NdC_Pttxch_Attr_Count, nd_hndl_pttxch_info);
constexpr auto ptrxch_comp = compound(obj_hndl_ipos_test, NdI_Ptrxch_Static_Attr_Def,
                                      NdC_Ptrxch_Attr_Count, nd_hndl_ptrxch_info);
constexpr auto butxch_comp = compound(obj_hndl_ipos_test, NdI_Butxch_Static_Attr_Def,
                                      NdC_Butxch_Attr_Count, nd_hndl_butxch_info);
constexpr auto burxch_comp = compound(obj_hndl_ipos_test, NdI_Burxch_Static_Attr_Def,
                                      NdC_Burxch_Attr_Count, nd_hndl_burxch_info);
constexpr auto ratxch_comp = compound(obj_hndl_ipos_test, NdI_Ratxch_Static_Attr_Def,
                                      NdC_Ratxch_Attr_Count, nd_hndl_ratxch_info);
constexpr auto rarxch_comp = compound(obj_hndl_ipos_test, NdI_Rarxch_Static_Attr_Def,
                                      NdC_Rarxch_Attr_Count, nd_hndl_rarxch_info);

} // namespace

extern "C" {

ATTR_DEFINE(NdI_Subq_Static_Attr_Def, 2, subq);
ATTR_DEFINE(NdI_Pttxch_Static_Attr_Def, 2, pttxch);
ATTR_DEFINE(NdI_Ptrxch_Static_Attr_Def, 2, ptrxch);
ATTR_DEFINE(NdI_Butxch_Static_Attr_Def, 2, butxch);
ATTR_DEFINE(NdI_Burxch_Static_Attr_Def, 2, burxch);
ATTR_DEFINE(NdI_Ratxch_Static_Attr_Def, 6, ratxch);
ATTR_DEFINE(NdI_Rarxch_Static_Attr_Def, 6, rarxch);

ATTR_DEFINE(NdI_Subq_Static_Comp_Attr_Def, 2, subq_comp);
ATTR_DEFINE(NdI_Pttxch_Static_Comp_Attr_Def, 2, pttxch_comp);
ATTR_DEFINE(NdI_Ptrxch_Static_Comp_Attr_Def, 2, ptrxch_comp);
ATTR_DEFINE(NdI_Butxch_Static_Comp_Attr_Def, 2, butxch_comp);
ATTR_DEFINE(NdI_Burxch_Static_Comp_Attr_Def, 2, burxch_comp);
ATTR_DEFINE(NdI_Ratxch_Static_Comp_Attr_Def, 2, ratxch_comp);
ATTR_DEFINE(NdI_Rarxch_Static_Comp_Attr_Def, 2, rarxch_comp);

/* Run-time arrays: zero until the object library fills them. */
AttrT_Def NdI_Subq_Attr_Def[NdC_Subq_Attr_Count];
AttrT_Def NdI_Pttxch_Attr_Def[NdC_Pttxch_Attr_Count];
AttrT_Def NdI_Ptrxch_Attr_Def[NdC_Ptrxch_Attr_Count];
AttrT_Def NdI_Butxch_Attr_Def[NdC_Butxch_Attr_Count];
AttrT_Def NdI_Burxch_Attr_Def[NdC_Burxch_Attr_Count];
AttrT_Def NdI_Ratxch_Attr_Def[NdC_Ratxch_Attr_Count];
AttrT_Def NdI_Rarxch_Attr_Def[NdC_Rarxch_Attr_Count];

AttrT_Def NdI_Subq_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Pttxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Ptrxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Butxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Burxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Ratxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
AttrT_Def NdI_Rarxch_Comp_Attr_Def[NdC_Comp_Attr_Count];

} // extern "C"
