/*
** Attribute definition tables, external system section: the records of
** the external system port and model, their handler slots holding the
** external system editor's special handlers (esys.h).
*/
#include "attr_esd.h"

#include "attr_rec.h"
#include "esys.h"

namespace {

using namespace attrrec;

// The port array takes its first element from this record. Its pre- and post-insert handlers also
// serve the "comment" record, so a change to either one reaches both attributes. Only the name
// carries the name test.
constexpr R name_rec =
    rec("name", Str, 1, 3, 1, "Name of the port, unique within the external system.")
        .text("p")
        .test(esdsp_hndl_name_test)
        .pre(esdsp_hndl_name_pre_insert)
        .post(esdsp_hndl_name_post_insert);

// Array order is table order, and the eight records match EsdC_Port_Attr_Count. The default
// dimension 0 lies on the inclusive lower bound, so a scalar port is within range.
constexpr R port[] = {
    name_rec,
    rec("comment", Str, 1, 3, 1, "A comment shown beside the port's name.")
        .text("")
        .pre(esdsp_hndl_name_pre_insert)
        .post(esdsp_hndl_name_post_insert),
    rec("dimension", Int, 1, 3, 5, "Number of elements of a vector port; 0 for a scalar port.")
        .num(0)
        .limits(incl(0), unlimited)
        .test(esdsp_hndl_dimension_test)
        .pre(esdsp_hndl_dimension_pre_insert)
        .post(esdsp_hndl_dimension_post_insert),
    rec("direction", Int, 1, 3, 1,
        "This attribute is used to determine the direction of data-flow through",
        "an external system port, with respect to the external system. e.g. an 'in' port")
        .num(0)
        .symbols("In,Out,In/Out,NC")
        .pre(esdsp_hndl_direction_pre_insert)
        .post(esdsp_hndl_direction_post_insert),
    rec("type", Int, 1, 3, 1, "Data type of the values the port carries.")
        .num(4)
        .symbols("integer,double,string,boolean,stdlogic,bit,character,pointer,undefined"),
    rec("expand vector", Toggle, 1, 3, 5, "Whether a vector port is drawn as one cell per element.")
        .num(0)
        .test(esdsp_hndl_expand_test)
        .pre(esdsp_hndl_expand_pre_insert)
        .post(esdsp_hndl_expand_post_insert),
    rec("color", Color, 1, 3, 5, "Colour the port is drawn in.")
        .num(8)
        .post(esdsp_hndl_port_color_set),
    rec("extended attrs.", Ext, 1, 0, 0, "The user's own attributes of the port."),
};

/* The chip's width or height in cells, at least 1, tested for the room
** the ports need. */
constexpr R chip_size(const char *name, double dflt, const char *help) {
    // Called twice by the model array, with default 8 for the width and 9 for the height. Both
    // records get the same unit, lower bound and three handlers, so an edit here changes both
    // sides of the chip.
    return rec(name, Int, 1, 3, 5, help)
        .num(dflt)
        .units("ports")
        .limits(incl(1), unlimited)
        .test(esdsp_hndl_esd_xyport_test)
        .pre(esdsp_hndl_esd_xyport_pre_insert)
        .post(esdsp_hndl_esd_xyport_post_insert);
}

// These seven records match EsdC_Model_Attr_Count. The name and colour use handlers of their own,
// not those of the port records.
constexpr R model[] = {
    rec("name", Str, 1, 3, 1, "Name shown inside the external system's chip.")
        .text("External System")
        .pre(esdsp_hndl_esd_name_pre_insert)
        .post(esdsp_hndl_esd_name_post_insert),
    rec("simulator", File, 1, 3, 3, "External system simulator description the system runs with.")
        .text("NONE")
        .file(58),
    rec("source description", Str, 1, 3, 1, "Description of the source the simulator views.")
        .text(""),
    chip_size("width", 8, "Width of the chip in ports (top and bottom sides)."),
    chip_size("height", 9, "Height of the chip in ports (left and right sides)."),
    rec("color", Color, 1, 3, 5, "Colour the chip is drawn in.")
        .num(63)
        .post(esdsp_hndl_esd_color_set),
    rec("extended attrs.", Ext, 1, 0, 0, "The user's own attributes of the external system."),
};

// The sets are built at compile time from the arrays above, so the order of the records there
// carries through.
constexpr auto port_set = records(port);
constexpr auto model_set = records(model);

} // namespace

extern "C" {
// The literals 8 and 7 repeat the header's count macros. Adding or removing a record means
// changing the array, the literal and the macro together.
ATTR_DEFINE(EsdI_Port_Static_Attr_Def, 8, port_set);
ATTR_DEFINE(EsdI_Model_Static_Attr_Def, 7, model_set);
// Writable and without an initialiser, so every element is zero when the program starts.
AttrT_Def EsdI_Port_Attr_Def[EsdC_Port_Attr_Count];
AttrT_Def EsdI_Model_Attr_Def[EsdC_Model_Attr_Count];
int EsdI_Port_Unhint_Attr_Count;
int EsdI_Model_Unhint_Attr_Count;
}
