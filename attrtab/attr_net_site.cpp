/*
** Attribute definition tables, network section: the sets of the network
** sites (fixed, mobile and satellite nodes and subnets), current and of
** earlier releases.
*/
#include "attr_net_rec.h"

namespace {

using namespace ntrec;

/* ------------------------------------------------------------------------
** Records of the sites
*/
constexpr R name(const char *dflt) {
    // Only the default text varies by set. The attribute name must stay as spelled, because
    // NtI_Pending_Slots finds the record by it to fill the test, pre-insert and post-insert slots;
    // renamed, those entries would match no record and the build would stop.
    return rec("name", Str, 3, 3, 5, "Name of the site, unique within its subnetwork.").text(dflt);
}
// Only the node sets 34, 35 and 36 hold this record, and there the bindings fill its test, both
// insert and both enumerate slots. Set no enumerate handler here: slot_bind stops the build with
// "two enumerate handlers" when the slot is already taken.
constexpr R node_model =
    rec("model", Offered, 3, 3, 3, "Node model that gives the node its modules",
        "and the kinds of links it takes.")
        .text("NONE");
// The range 0 to 32000 serves mobile and satellite nodes and, through subnet_priority, the
// subnets. The fixed node alone replaces it with -32000 to 32000 in its own set.
constexpr R node_priority = rec("priority", Int, 1, 27, 1, "Priority of the node among the nodes.")
                                .num(0)
                                .limits(incl(0), incl(32000));
// A changed copy, since the shared record is constexpr: type, default 0 and limits follow
// node_priority, and only the second flag number differs, 11 for 27. A change to the node limits
// therefore reaches the subnets too.
constexpr R subnet_priority = node_priority.flags(1, 11, 1);
constexpr R subnet_user_id = user_id.flags(1, 11, 1);
constexpr R condition =
    rec("condition", Toggle, 1, 27, 1, "Whether the node works (1) or has failed (0).")
        .num(1)
        .test(obj_hndl_iposeq_test);
// Nodes only. The release 3.5 node sets drop it by this exact name, so a renaming has to be
// carried into their edit lists.
constexpr R wyt_source =
    rec("WYT source", Str, 1, 27, 0, "Traffic source the node's demands come from.")
        .text("none")
        .test(obj_hndl_string_test);
// Unlike the spans, a position has no limits, so it may be negative. The x and y records share
// their entries in NtI_Pending_Slots, which put the same four handlers (test, pre-insert,
// post-insert, present) on both.
constexpr R x_position =
    rec("x position", Dbl, 1, 3, 5, "Horizontal position of the site in its", "subnetwork's units.")
        .num(0);
constexpr R y_position =
    rec("y position", Dbl, 1, 3, 5, "Vertical position of the site in its", "subnetwork's units.")
        .num(0);
constexpr R node_altitude =
    rec("altitude", Dbl, 1, 27, 0, "Height of the site above the ground.").num(0);
// Used by the mobile and satellite subnets. The fixed subnet has no altitude, which is why the
// "altitude" entry in NtI_Pending_Slots lists 40 and 41 but not 39.
constexpr R subnet_altitude = node_altitude.flags(1, 3, 0);
// All six current sets hold this record; the mobile node takes it with a last flag number of 1 in
// place of 5.
constexpr R threshold =
    rec("threshold", Dbl, 1, 3, 5, "Scale below which the site is drawn as a dot.")
        .units("pixels/unit")
        .num(0);
constexpr R icon(const char *dflt) {
    return rec("icon name", Icon, 1, 3, 5, "Icon that shows the site.").text(dflt);
}
constexpr R node_doc = doc_file("nt_node");

/* Extent of a subnet. */
constexpr R x_span = rec("x span", Dbl, 1, 3, 5, "Width of the area the subnet covers.")
                         .num(0)
                         .limits(incl(0), unlimited);
// The default 0 lies exactly on the lower limit, so that limit has to stay inclusive for the
// default to be a legal value. The same holds for x span.
constexpr R y_span = rec("y span", Dbl, 1, 3, 5, "Height of the area the subnet covers.")
                         .num(0)
                         .limits(incl(0), unlimited);
constexpr R map = rec("map", File, 1, 3, 3, "Background map drawn under the subnet's contents.")
                      .file(39)
                      .text("NONE");
// The same function, ntsp_hndl_net_box_draw, is bound to both the pre-insert and the post-insert
// slot, so it is named for either side of a change. The release 3.5 fixed subnet replaces the
// default 3 with 31.
constexpr R outline_color =
    rec("outline color", Color, 1, 3, 5, "Colour of the subnet's extent box.").num(3);
constexpr R attr_promotion = rec("attribute promotion", Toggle, 1, 3, 0,
                                 "Whether the subnet offers the unset attributes of its contents.")
                                 .num(0);
// Nodes keep the flags that doc_file gives, while subnets put 1, 51, 0 in their place. Each subnet
// kind passes its own document name.
constexpr R subnet_doc(const char *dflt) { return doc_file(dflt).flags(1, 51, 0); }

/* Mobile sites: a trajectory file, or a vector given by bearing and speeds. */
constexpr R trajectory = rec("trajectory", File, 3, 11, 5,
                             "Trajectory the site follows, or NONE to move", "along its vector.")
                             .file(24)
                             .text("NONE");
// Shares the name "color" with orbit_color. No set holds both, and the bindings tell them apart by
// set id: 35 and 40 take the trajectory handler, 36 and 41 the orbit handler.
constexpr R traj_color =
    rec("color", Color, 1, 3, 5, "Colour of the trajectory or vector.").num(12);
// The range is half open: 0 and 359.5 are in it, 360 is not, so each direction has a single value.
constexpr R bearing = rec("bearing", Dbl, 1, 11, 5, "Direction of the vector, in degrees.")
                          .num(0)
                          .limits(incl(0), excl(360));
// Held as a string, not as a number like bearing, and given no default text here. Its query
// procedure, nt_attr_vector_speed_query_proc, also serves ascent rate.
constexpr R ground_speed =
    rec("ground speed", Str, 1, 11, 5, "Speed of the vector over the ground.")
        .test(obj_hndl_string_test);
constexpr R ascent_rate = rec("ascent rate", Str, 1, 11, 5, "Rate at which the vector climbs.")
                              .test(obj_hndl_string_test);

/* Satellite sites: an orbit file and the phase on it. */
constexpr R orbit =
    rec("orbit", File, 3, 11, 5, "Orbit the satellite follows.").file(23).num(0).text("NONE");
// Although this is an action, its function is bound to the query slot, whereas the "Subnet View"
// actions have theirs in the post-insert slot.
constexpr R import_orbit =
    rec("Import STK Orbit", Action, 33, 0, 0, "Make the orbit from an STK ephemeris.");
// Satellite subnets reuse this record with a second flag number of 11 in place of 27.
constexpr R node_phase =
    rec("phase", Dbl, 3, 27, 5, "Time offset of the satellite along its orbit.")
        .units("sec.")
        .num(0);
constexpr R orbit_color = rec("color", Color, 1, 3, 5, "Colour of the orbit.").num(61);

/* ------------------------------------------------------------------------
** Current sets
*/
constexpr auto node_fix = set(34, {
                                      name("f"),
                                      node_model,
                                      user_id,
                                      node_priority.limits(incl(-32000), incl(32000)),
                                      condition,
                                      wyt_source,
                                      x_position,
                                      y_position,
                                      node_altitude,
                                      threshold,
                                      icon("fixed_comm"),
                                      ext_attrs,
                                      node_doc,
                                      tooltip,
                                  });

// The set is built and bound at compile time. NtI_Pending_Slots names trajectory, color, bearing,
// both speeds and others for set 35, so taking one of those records out stops the build until its
// entry is changed as well.
constexpr auto node_mob = set(
    35, {
            name("m"),           node_model, user_id,      node_priority, condition,
            wyt_source,          x_position, y_position,   node_altitude, trajectory,
            traj_color,          bearing,    ground_speed, ascent_rate,   threshold.flags(1, 3, 1),
            icon("mobile_comm"), ext_attrs,  node_doc,     tooltip,
        });

constexpr auto node_sat = set(36, {
                                      name("s"),
                                      node_model,
                                      user_id,
                                      node_priority,
                                      condition,
                                      wyt_source,
                                      x_position,
                                      y_position,
                                      node_altitude,
                                      orbit,
                                      import_orbit,
                                      node_phase,
                                      orbit_color,
                                      threshold,
                                      icon("sat_comm"),
                                      ext_attrs,
                                      node_doc,
                                      tooltip,
                                  });

// A subnet has no model, condition, traffic source or tooltip, and this fixed kind has no altitude
// either. The edits for releases 4.0 and 3.5 give positions as numbers, so inserting or moving a
// record here shifts where their additions land.
constexpr auto subnet_fix = set(39, {
                                        name("fixed_n"),
                                        subnet_priority,
                                        subnet_user_id,
                                        x_position,
                                        y_position,
                                        x_span,
                                        y_span,
                                        threshold,
                                        map,
                                        icon("subnet"),
                                        outline_color,
                                        ext_attrs,
                                        attr_promotion,
                                        subnet_doc("nt_fixed_subnet"),
                                    });

// Altitude comes ahead of the spans, which makes map the tenth record here but the ninth in
// subnet_fix. The release 4.0 edits depend on that difference.
constexpr auto subnet_mob = set(40, {
                                        name("mobile_n"),
                                        subnet_priority,
                                        subnet_user_id,
                                        x_position,
                                        y_position,
                                        subnet_altitude,
                                        x_span,
                                        y_span,
                                        threshold,
                                        map,
                                        icon("subnet (mobile)"),
                                        outline_color,
                                        trajectory,
                                        traj_color,
                                        bearing,
                                        ground_speed,
                                        ascent_rate,
                                        ext_attrs,
                                        attr_promotion,
                                        subnet_doc("nt_mobile_subnet"),
                                    });

// Follows the mobile subnet up to outline color, then has the four orbit records in place of the
// five motion records, hence 19 records against 20.
constexpr auto subnet_sat = set(41, {
                                        name("sat_n"),
                                        subnet_priority,
                                        subnet_user_id,
                                        x_position,
                                        y_position,
                                        subnet_altitude,
                                        x_span,
                                        y_span,
                                        threshold,
                                        map,
                                        icon("subnet (satellite)"),
                                        outline_color,
                                        orbit,
                                        node_phase.flags(3, 11, 5),
                                        orbit_color,
                                        import_orbit,
                                        ext_attrs,
                                        attr_promotion,
                                        subnet_doc("nt_satellite_subnet"),
                                    });

/* ------------------------------------------------------------------------
** Sets of earlier releases
*/
/* Records only the earlier releases have. */
constexpr R ext_attrs_35 =
    rec("extended attrs.", Ext, 1, 0, 0, "The user's own attributes of the object.");
// Differs from subnet_view_35 only in the case of its letters. The two must stay separate, as
// NtI_Pending_Slots lists this spelling for sets 62, 63 and 64 and the lower-case one for 77.
constexpr R subnet_view_40 =
    rec("Subnet View", Action, 1, 0, 5, "Show the contents of the subnet.");
constexpr R subnet_view_35 =
    rec("subnet view", Action, 1, 0, 5, "Show the contents of the subnet.");
// Only set 77 has the two centre records, and the pending entries that name them list that set
// alone.
constexpr R x_center =
    rec("x center", Dbl, 1, 3, 5, "Horizontal position of the centre of the", "subnet's extent.")
        .num(0);
constexpr R y_center =
    rec("y center", Dbl, 1, 3, 5, "Vertical position of the centre of the", "subnet's extent.")
        .num(0);

/* Release 6.0C: no tooltip, the documentation file is an ordinary value. */
constexpr auto node_fix_60c =
    derive<13>(83, node_fix, {drop("tooltip"), flags_of("doc file", 1, 19)});
// The source set is already bound, so its handlers come along with the records, and no pending
// entry names 84. Listing 84 for "ground speed" would stop the build with "two query procedures",
// because that slot is already filled.
constexpr auto node_mob_60c =
    derive<18>(84, node_mob, {drop("tooltip"), flags_of("doc file", 1, 19)});
constexpr auto node_sat_60c =
    derive<17>(85, node_sat, {drop("tooltip"), flags_of("doc file", 1, 19)});

/* Release 5.1A: no orbit import. */
constexpr auto node_sat_51a = derive<16>(
    80, node_sat, {drop("Import STK Orbit"), drop("tooltip"), flags_of("doc file", 1, 19)});
// There is no tooltip to drop, as subnets have none, so one drop takes 19 records to 18. The first
// flag number of "doc file" is 5 here, against 1 in the node sets.
constexpr auto subnet_sat_51a =
    derive<18>(81, subnet_sat, {drop("Import STK Orbit"), flags_of("doc file", 5, 19)});

/* Release 4.0: subnets open through "Subnet View". */
constexpr auto subnet_fix_40 =
    derive<14>(62, subnet_fix, {drop("doc file"), add(9, subnet_view_40)});
// The position is 10, against 9 for the fixed subnet, because altitude adds a record ahead of map.
// One drop and one addition leave the count at 20.
constexpr auto subnet_mob_40 =
    derive<20>(63, subnet_mob, {drop("doc file"), add(10, subnet_view_40)});
// Both dropped records come after map, so position 10 is the same as for the mobile subnet. The
// count is 19 - 2 + 1 = 18.
constexpr auto subnet_sat_40 = derive<18>(
    64, subnet_sat, {drop("Import STK Orbit"), drop("doc file"), add(10, subnet_view_40)});

/* Release 3.5: "extended attrs.", no vector motion, no traffic source. */
constexpr auto node_mob_35 =
    derive<13>(76, node_mob,
               {drop("WYT source"), drop("bearing"), drop("ground speed"), drop("ascent rate"),
                drop("Extended Attrs."), drop("doc file"), drop("tooltip"), add(12, ext_attrs_35)});
// Five drops leave 13 of the 18 records, the same number that is passed as the position of
// "extended attrs."; one more or one fewer drop changes both it and the total of 14.
constexpr auto node_sat_35 = derive<14>(
    78, node_sat,
    {drop("WYT source"), drop("Import STK Orbit"), drop("Extended Attrs."), drop("doc file"),
     drop("tooltip"), add(13, ext_attrs_35), flag_a("orbit", 1), flag_a("phase", 1)});
// The numbers hang together: three drops leave 11 records, the first three additions make 14,
// which is the position given for "extended attrs.", and the last makes 15. Reordering the
// additions or changing a drop means working them out again.
constexpr auto subnet_fix_35 =
    derive<15>(77, subnet_fix,
               {drop("Extended Attrs."), drop("attribute promotion"), drop("doc file"),
                add(5, x_center), add(6, y_center), add(11, subnet_view_35), add(14, ext_attrs_35),
                default_of("outline color", 31)});

} // namespace

extern "C" {

// The number repeats the set's record count and has to follow it. A record added to node_mob, for
// example, turns its 19 into 20 and, unless the older sets drop it, also raises the 18 of
// node_mob_60c and the 13 of node_mob_35, both here and in their derive calls.
ATTR_DEFINE(NtI_Node_Fix_Static_Attr_Def, 14, node_fix);
ATTR_DEFINE(NtI_Node_Mob_Static_Attr_Def, 19, node_mob);
ATTR_DEFINE(NtI_Node_Sat_Static_Attr_Def, 18, node_sat);
ATTR_DEFINE(NtI_Subnet_Fix_Static_Attr_Def, 14, subnet_fix);
ATTR_DEFINE(NtI_Subnet_Mob_Static_Attr_Def, 20, subnet_mob);
ATTR_DEFINE(NtI_Subnet_Sat_Static_Attr_Def, 19, subnet_sat);
ATTR_DEFINE(NtI_Node_Fix60C_Static_Attr_Def, 13, node_fix_60c);
ATTR_DEFINE(NtI_Node_Mob60C_Static_Attr_Def, 18, node_mob_60c);
ATTR_DEFINE(NtI_Node_Sat60C_Static_Attr_Def, 17, node_sat_60c);
ATTR_DEFINE(NtI_Node_Sat51A_Static_Attr_Def, 16, node_sat_51a);
ATTR_DEFINE(NtI_Subnet_Sat51A_Static_Attr_Def, 18, subnet_sat_51a);
ATTR_DEFINE(NtI_Subnet_Fix40_Static_Attr_Def, 14, subnet_fix_40);
ATTR_DEFINE(NtI_Subnet_Mob40_Static_Attr_Def, 20, subnet_mob_40);
ATTR_DEFINE(NtI_Subnet_Sat40_Static_Attr_Def, 18, subnet_sat_40);
ATTR_DEFINE(NtI_Node_Mob35_Static_Attr_Def, 13, node_mob_35);
ATTR_DEFINE(NtI_Node_Sat35_Static_Attr_Def, 14, node_sat_35);
ATTR_DEFINE(NtI_Subnet_Fix35_Static_Attr_Def, 15, subnet_fix_35);

/* Run-time arrays and count words: zero until the object library fills them. */
AttrT_Def NtI_Node_Fix_Attr_Def[NtC_Node_Fix_Attr_Count];
// The length comes from a named constant and not from node_mob, so a change in the number of
// records has to reach that constant too.
AttrT_Def NtI_Node_Mob_Attr_Def[NtC_Node_Mob_Attr_Count];
AttrT_Def NtI_Node_Sat_Attr_Def[NtC_Node_Sat_Attr_Count];
AttrT_Def NtI_Subnet_Fix_Attr_Def[NtC_Subnet_Fix_Attr_Count];
AttrT_Def NtI_Subnet_Mob_Attr_Def[NtC_Subnet_Mob_Attr_Count];
AttrT_Def NtI_Subnet_Sat_Attr_Def[NtC_Subnet_Sat_Attr_Count];
AttrT_Def NtI_Node_Fix60C_Attr_Def[NtC_Node_Fix60C_Attr_Count];
AttrT_Def NtI_Node_Mob60C_Attr_Def[NtC_Node_Mob60C_Attr_Count];
AttrT_Def NtI_Node_Sat60C_Attr_Def[NtC_Node_Sat60C_Attr_Count];
AttrT_Def NtI_Node_Sat51A_Attr_Def[NtC_Node_Sat51A_Attr_Count];
AttrT_Def NtI_Subnet_Sat51A_Attr_Def[NtC_Subnet_Sat51A_Attr_Count];
AttrT_Def NtI_Subnet_Fix40_Attr_Def[NtC_Subnet_Fix40_Attr_Count];
AttrT_Def NtI_Subnet_Mob40_Attr_Def[NtC_Subnet_Mob40_Attr_Count];
AttrT_Def NtI_Subnet_Sat40_Attr_Def[NtC_Subnet_Sat40_Attr_Count];
AttrT_Def NtI_Node_Mob35_Attr_Def[NtC_Node_Mob35_Attr_Count];
AttrT_Def NtI_Node_Sat35_Attr_Def[NtC_Node_Sat35_Attr_Count];
AttrT_Def NtI_Subnet_Fix35_Attr_Def[NtC_Subnet_Fix35_Attr_Count];

int NtI_Node_Fix_Unhint_Attr_Count;
int NtI_Node_Mob_Unhint_Attr_Count;
int NtI_Node_Sat_Unhint_Attr_Count;
int NtI_Node_Fix60C_Unhint_Attr_Count;
int NtI_Node_Mob60C_Unhint_Attr_Count;
int NtI_Node_Sat60C_Unhint_Attr_Count;
int NtI_Node_Sat51A_Unhint_Attr_Count;
int NtI_Node_Mob35_Unhint_Attr_Count;
int NtI_Node_Sat35_Unhint_Attr_Count;
// The only subnet set with a count word of this kind here; the others belong to node sets.
int NtI_Subnet_Fix35_Unhint_Attr_Count;
int NtI_Node_Fix40_Unhint_Attr_Count;
int NtI_Node_Mob40_Unhint_Attr_Count;
int NtI_Node_Sat40_Unhint_Attr_Count;

} // extern "C"
