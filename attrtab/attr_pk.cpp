/*
** Attribute definition tables, packet format section: the records of the
** packet format and of a packet field.  The packet format editor (nadro)
** exports every handler named here (pk.h).
*/
#include "attr_pk.h"

#include "attr_rec.h"
#include "pk.h"

namespace {

using namespace attrrec;

constexpr int TextList = AttrC_Text_List;

/* A record with its pre-insert and enumerate handlers. */
constexpr R pre(R r, AttrT_Pre_Insert_Hndl p) {
    r.pre_insert_hndl = p;
    return r;
}
constexpr R enumerate(R r, AttrT_Enum_Hndl e) {
    r.enum_hndl = e;
    return r;
}

constexpr R comments = rec("comments", TextList, 1, 3, 1, "Comments about the object.")
                           .symbols("name");

constexpr auto packet = records({
    rec("supports conversion", Toggle, 1, 3, 1,
        "Whether packets of this format can be converted", "to and from other formats.")
        .num(1)
        .test(obj_hndl_iposeq_test),
    pre(rec("bulk fill pattern", Str, 1, 3, 1, "Bit pattern that fills the packet's bulk:",
            "hexadecimal ('0x1f', '1fh') or binary ('011111').")
            .text("0x0")
            .test(pksp_hndl_fillpat_test)
            .post(pksp_hndl_fillpat_post_insert),
        pksp_hndl_fillpat_pre_insert),
    rec("conversion method", File, 1, 3, 1, "Conversion method of the packet format.")
        .file(60)
        .text("NONE")
        .test(obj_hndl_string_test),
    comments,
    rec("edit conv. method", Action, 1, 0, 1, "Opens the packet's conversion method for editing.")
        .post(pksp_hndl_edit_conv_stage),
});

constexpr auto field = records({
    pre(rec("name", Str, 3, 3, 5, "Name of the field, unique in the packet format.")
            .text("field")
            .test(pksp_hndl_fd_name_test)
            .post(pksp_hndl_fd_name_post_insert),
        pksp_hndl_fd_name_pre_insert),
    comments,
    rec("type", Offered, 1, 3, 3, "Type of the field's value.")
        .text("integer")
        .symbols("integer,floating point,structure,packet,information")
        .post(pksp_hndl_fd_type_post_insert),
    enumerate(rec("encoding", Offered, 3, 3, 1, "How the field's value is encoded.")
                  .text("signed, big endian"),
              pksp_hndl_fd_encoding_enum),
    enumerate(pre(rec("size", Offered, 1, 3, 5, "Size of the field in bits, or 'inherited'",
                      "for a packet field.")
                      .units("bits")
                      .text("32")
                      .test(pksp_hndl_fd_size_test)
                      .post(pksp_hndl_fd_size_post_insert),
                  pksp_hndl_fd_size_pre_insert),
              pksp_hndl_fd_size_enum),
    rec("default value", Str, 3, 3, 1, "Value of the field in a new packet, or empty.")
        .text("")
        .test(pksp_hndl_fd_def_val_test),
    enumerate(rec("set at creation", Offered, 1, 3, 1,
                  "Whether the field holds its default value in a new packet.")
                  .text("set"),
              pksp_hndl_fd_set_enum),
    rec("conversion method", File, 1, 3, 1, "Conversion method of the field.")
        .file(62)
        .text("NONE")
        .test(obj_hndl_string_test),
    rec("color", Color, 1, 3, 5, "Colour of the field's box.")
        .num(42)
        .post(pksp_hndl_fd_color_post_insert),
    enumerate(pre(rec("conversion order", Offered, 3, 3, 1,
                      "Position of the field in the order of conversion.")
                      .text(""),
                  pksp_hndl_fd_conv_order_pre_insert),
              pksp_hndl_fd_conv_order_enum),
    rec("edit conv. method", Action, 1, 0, 1, "Opens the field's conversion method for editing.")
        .post(pksp_hndl_edit_fd_conv_stage),
    doc_file("pk_field").flags(5, 19, 0),
});

} // namespace

extern "C" {

ATTR_DEFINE(PkI_Packet_Obj_Static_Attr_Def, 5, packet);
ATTR_DEFINE(PkI_Fd_Obj_Static_Attr_Def, 12, field);

/* Run-time arrays: zero until the object library fills them. */
AttrT_Def PkI_Packet_Obj_Attr_Def[PkC_Packet_Obj_Attr_Count];
AttrT_Def PkI_Fd_Obj_Attr_Def[PkC_Fd_Obj_Attr_Count];

} // extern "C"
