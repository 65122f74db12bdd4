// The packet format and packet field sets (rows 56 and 57): their records
// in order with types, defaults and flags, and the packet format editor's
// handler in every slot the sets name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attrtab.h"
#include "pk.h"

namespace {

// Expected values of one record, filled by position: in {"size", AttrC_Offered, "32", 1, 3, 5} the
// last three numbers are flags_a 1, flags_b 3 and class_word 5. All three are plain ints, so
// swapping members here would still compile and compare the wrong words.
struct Rec {
    const char *name;
    int type;
    // Null also leaves the record's default text uncompared, whereas "" demands an empty string,
    // as for "default value" and "conversion order".
    const char *dflt_text; /* null: none */
    int flags_a, flags_b, class_word;
};

// The length of the walk comes from recs, since a bare pointer carries no count. The table must
// hold at least that many records, and records past the list are not looked at, so callers check
// the row's count as well.
void expect_records(const AttrT_Static_Def *defs, const std::vector<Rec> &recs) {
    for (size_t i = 0; i < recs.size(); i++) {
        const AttrT_Static_Def &d = defs[i];
        const Rec &r = recs[i];
        // Only this check prints the index; the others print the expected name. A record inserted
        // in the table shows up as a run of name mismatches starting at its position.
        EXPECT_STREQ(d.name, r.name) << i;
        EXPECT_EQ(d.type, r.type) << r.name;
        if (r.dflt_text) {
            EXPECT_STREQ(d.default_text, r.dflt_text) << r.name;
        }
        EXPECT_EQ(d.flags_a, r.flags_a) << r.name;
        EXPECT_EQ(d.flags_b, r.flags_b) << r.name;
        EXPECT_EQ(d.class_word, r.class_word) << r.name;
    }
}

// The counts 5 and 12 equal the lengths of the two lists below, which ties the walk to the whole
// set. Adding a record means changing both the count and the list.
TEST(PacketSets, RowsHoldTheRecordsInOrderAndAreTheFlaggedRows) {
    EXPECT_EQ(ZorI_Object_Table[56].static_defs, PkI_Packet_Obj_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[56].count, 5);
    EXPECT_EQ(ZorI_Object_Table[57].static_defs, PkI_Fd_Obj_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[57].count, 12);
    // Covers the whole table, so a flag set on another row fails just as a missing one on 56 or 57
    // does.
    for (int i = 0; i < ZorI_Object_Table_Count; i++)
        EXPECT_EQ(ZorI_Object_Table[i].format_flag, i == 56 || i == 57 ? 1 : 0) << i;
    expect_records(PkI_Packet_Obj_Static_Attr_Def,
                   {{"supports conversion", AttrC_Toggle, nullptr, 1, 3, 1},
                    {"bulk fill pattern", AttrC_String, "0x0", 1, 3, 1},
                    {"conversion method", AttrC_Typed_File, "NONE", 1, 3, 1},
                    {"comments", AttrC_Text_List, nullptr, 1, 3, 1},
                    {"edit conv. method", AttrC_Action, nullptr, 1, 0, 1}});
    expect_records(PkI_Fd_Obj_Static_Attr_Def,
                   {{"name", AttrC_String, "field", 3, 3, 5},
                    {"comments", AttrC_Text_List, nullptr, 1, 3, 1},
                    {"type", AttrC_Offered, "integer", 1, 3, 3},
                    {"encoding", AttrC_Offered, "signed, big endian", 3, 3, 1},
                    {"size", AttrC_Offered, "32", 1, 3, 5},
                    {"default value", AttrC_String, "", 3, 3, 1},
                    {"set at creation", AttrC_Offered, "set", 1, 3, 1},
                    {"conversion method", AttrC_Typed_File, "NONE", 1, 3, 1},
                    {"color", AttrC_Color, nullptr, 1, 3, 5},
                    {"conversion order", AttrC_Offered, "", 3, 3, 1},
                    {"edit conv. method", AttrC_Action, nullptr, 1, 0, 1},
                    {"doc file", AttrC_String, "pk_field", 5, 19, 0}});
    // Both "conversion method" records agree in type, default "NONE" and flags; the file type is
    // what tells the packet's (60) from the field's (62).
    EXPECT_EQ(PkI_Packet_Obj_Static_Attr_Def[2].file_type, 60);
    EXPECT_EQ(PkI_Fd_Obj_Static_Attr_Def[7].file_type, 62);
    // A colour keeps its default as a number, so "color" has no text in the list above and its 42
    // is compared here.
    EXPECT_EQ(PkI_Fd_Obj_Static_Attr_Def[8].default_value, 42);
    EXPECT_STREQ(PkI_Fd_Obj_Static_Attr_Def[4].units, "bits");
}

// The indices are positions in the lists of the test above: p[4] is "edit conv. method" and f[4]
// is "size". Inserting a record in either set shifts every later index here.
TEST(PacketSets, EveryNamedSlotHoldsTheEditorsHandler) {
    const AttrT_Static_Def *p = PkI_Packet_Obj_Static_Attr_Def, *f = PkI_Fd_Obj_Static_Attr_Def;
    EXPECT_EQ(p[1].test_hndl, pksp_hndl_fillpat_test);
    EXPECT_EQ(p[1].pre_insert_hndl, pksp_hndl_fillpat_pre_insert);
    EXPECT_EQ(p[1].post_insert_hndl, pksp_hndl_fillpat_post_insert);
    // An action attribute has no value to test; the handler that opens the stage sits in the
    // post-insert slot, here and in f[10].
    EXPECT_EQ(p[4].post_insert_hndl, pksp_hndl_edit_conv_stage);
    EXPECT_EQ(f[0].test_hndl, pksp_hndl_fd_name_test);
    EXPECT_EQ(f[0].pre_insert_hndl, pksp_hndl_fd_name_pre_insert);
    EXPECT_EQ(f[0].post_insert_hndl, pksp_hndl_fd_name_post_insert);
    EXPECT_EQ(f[2].post_insert_hndl, pksp_hndl_fd_type_post_insert);
    EXPECT_EQ(f[3].enum_hndl, pksp_hndl_fd_encoding_enum);
    EXPECT_EQ(f[4].test_hndl, pksp_hndl_fd_size_test);
    EXPECT_EQ(f[4].pre_insert_hndl, pksp_hndl_fd_size_pre_insert);
    EXPECT_EQ(f[4].post_insert_hndl, pksp_hndl_fd_size_post_insert);
    EXPECT_EQ(f[4].enum_hndl, pksp_hndl_fd_size_enum);
    EXPECT_EQ(f[5].test_hndl, pksp_hndl_fd_def_val_test);
    EXPECT_EQ(f[6].enum_hndl, pksp_hndl_fd_set_enum);
    EXPECT_EQ(f[8].post_insert_hndl, pksp_hndl_fd_color_post_insert);
    EXPECT_EQ(f[9].pre_insert_hndl, pksp_hndl_fd_conv_order_pre_insert);
    EXPECT_EQ(f[9].enum_hndl, pksp_hndl_fd_conv_order_enum);
    EXPECT_EQ(f[10].post_insert_hndl, pksp_hndl_edit_fd_conv_stage);
    /* The attributes without a handler of the editor keep the defaults. */
    EXPECT_EQ(p[0].test_hndl, obj_hndl_iposeq_test);
    // The default handler follows the kind of attribute: the toggle p[0] has the integer test,
    // while the typed file f[7] and the string f[11] share the string test.
    EXPECT_EQ(f[7].test_hndl, obj_hndl_string_test);
    EXPECT_EQ(f[11].test_hndl, obj_hndl_string_test);
    EXPECT_EQ(f[1].enum_hndl, nullptr);
}

} // namespace
