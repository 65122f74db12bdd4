/*
** Tests of the packet and field attribute handlers, driven as the object
** library drives them: values typed into attributes (test, pre- and
** post-insert handlers), the offered lists, and the conversion method
** pads.
*/
#include "pk_fixture.h"

namespace {

using pk_fixture::Packet;
namespace drv = hux::driver;

/* What the attribute's enumerate handler offers. */
std::vector<std::string> offered(ObjT_Object *obj, const char *name) {
    ObjT_Attr *a = nullptr;
    if (obj_attr_obtain_by_name(obj, name, &a) != 1) return {};
    // The list belongs to the caller, so its lines are copied out as strings before it is
    // destroyed.
    KelT_Textlist *l = obj_attr_enum_list(obj, a, 0);
    std::vector<std::string> v = tk::lines(l);
    Kel_Textlist_Destroy(l);
    return v;
}

// Fill patterns are tested on the packet, default values on a field, whose type decides which form
// they may take: "-4.5" passes for an integer, "7" fails for information because it has none of
// the three pattern forms, and a structure takes no value.
TEST_F(Packet, FillPatternsAndDefaultValuesAreTestedByForm) {
    struct Case {
        const char *type, *attr, *value;
        const char *error; /* null: accepted */
    } cases[] = {
        {nullptr, "bulk fill pattern", "  0x1f", nullptr},
        {nullptr, "bulk fill pattern", "1fh", nullptr},
        {nullptr, "bulk fill pattern", "011111", nullptr},
        {nullptr, "bulk fill pattern", "", nullptr},
        {nullptr, "bulk fill pattern", "0x", "Value must be of the form '0x1f', '1fh', or '011111'."},
        {nullptr, "bulk fill pattern", "12", "Value must be of the form '0x1f', '1fh', or '011111'."},
        {"integer", "default value", "-4.5", nullptr},
        {"integer", "default value", "four", "Value must be numeric, or empty"},
        {"information", "default value", "0xff", nullptr},
        {"information", "default value", "7", "Value must be of the form '0x1f', '1fh', or '011111'."},
        {"structure", "default value", "1", "Field type does not allow a default value"},
        {"packet", "default value", "", nullptr},
    };
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    for (const Case &c : cases) {
        ObjT_Object *obj = c.type ? f->object : m()->packet;
        if (c.type) {
            ASSERT_EQ(type_value(obj, "type", c.type), 1);
        }
        // The error string is emptied so that a message left by the case before cannot pass for
        // this one's.
        obj_attr_error_string_set("");
        int rc = type_value(obj, c.attr, c.value);
        EXPECT_EQ(rc, c.error ? -1 : 1) << c.attr << " '" << c.value << "'";
        if (c.error) {
            EXPECT_STREQ(obj_attr_error_string_get(), c.error) << c.value;
        } else {
            EXPECT_EQ(attr(obj, c.attr), c.value);
        }
    }
}

TEST_F(Packet, NamesMustBeFreeAndNotEmpty) {
    PkT_Field *a = place_at(0, 0);
    ASSERT_NE(place_at(0, 30), nullptr);
    EXPECT_EQ(type_value(a->object, "name", "field_1"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "Field name (field_1) already in use.");
    EXPECT_EQ(type_value(a->object, "name", ""), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "Field name can not be empty.");
    // The search for a taken name has to pass over the field itself, or retyping an unchanged name
    // would be refused.
    EXPECT_EQ(type_value(a->object, "name", "field_0"), 1); /* its own name */
    EXPECT_EQ(type_value(a->object, "name", "hdr"), 1);
    /* The box shows the new name, once. */
    int shown = 0;
    for (const auto &fig : drv::display_list()) {
        EXPECT_NE(fig.text, "field_0");
        if (fig.text == "hdr") shown++;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(Packet, SizesAreStoredInTheFieldOrRefusedWithTheBox) {
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    // The size is kept twice, as attribute text and as a number in the field, and it also sets the
    // box width: 12 bits at 5 units each give 60.
    ASSERT_EQ(type_value(f->object, "size", "12"), 1);
    EXPECT_EQ(f->size, 12);
    EXPECT_EQ(f->box.width, 60);
    struct Case {
        const char *type, *value, *reason;
    } cases[] = {
        {"integer", "inherited", "Value 'inherited' is only permitted for packet fields."},
        {"integer", "-1", "Field size must a non-negative number."},
        {"integer", " 8", "Field size must a non-negative number."},
        {"packet", "big", "Field size must be 'inherited' or a non-negative number."},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(type_value(f->object, "type", c.type), 1);
        EXPECT_EQ(type_value(f->object, "size", c.value), -1) << c.value;
        EXPECT_EQ(last_message(), std::string("Value entered for attribute 'size' is invalid. | ") +
                                      c.reason + " | Original value for 'size' restored.");
        // A refusal must leave both copies at 12; a restored attribute with a changed number would
        // leave the field at odds with its dialog.
        EXPECT_EQ(attr(f->object, "size"), "12");
        EXPECT_EQ(f->size, 12);
    }
    // The last case left the type at packet, so "inherited" is accepted now. It is held as -1 and
    // gets a box 160 wide, the same as 32 bits.
    ASSERT_EQ(type_value(f->object, "size", "inherited"), 1); /* a packet field */
    EXPECT_EQ(f->size, -1);
    EXPECT_EQ(f->box.width, 160);
}

TEST_F(Packet, OfferedListsFollowTheFieldType) {
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(type_value(f->object, "type", "packet"), 1);
    ASSERT_EQ(type_value(f->object, "size", "12"), 1);
    // The current value comes first, then the fixed choices; 12 is not one of them. "inherited" is
    // offered for the packet type and is gone again for integer below.
    EXPECT_EQ(offered(f->object, "size"),
              (std::vector<std::string>{"12", "0", "4", "8", "16", "32", "64", "128", "inherited",
                                        "Edit..."}));
    EXPECT_EQ(offered(f->object, "encoding"), (std::vector<std::string>{"Edit..."}));
    EXPECT_EQ(offered(f->object, "set at creation"), (std::vector<std::string>{"unset"}));
    ASSERT_EQ(type_value(f->object, "type", "floating point"), 1);
    EXPECT_EQ(offered(f->object, "encoding"),
              (std::vector<std::string>{"big endian", "little endian", "Edit..."}));
    EXPECT_EQ(offered(f->object, "set at creation"), (std::vector<std::string>{"unset", "set"}));
    ASSERT_EQ(type_value(f->object, "type", "integer"), 1);
    EXPECT_EQ(offered(f->object, "size"),
              (std::vector<std::string>{"12", "0", "4", "8", "16", "32", "64", "128", "Edit..."}));
    EXPECT_EQ(offered(f->object, "encoding").size(), 5u);
}

TEST_F(Packet, ATypeChangeResetsWhatTheNewTypeForbids) {
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(type_value(f->object, "type", "packet"), 1);
    ASSERT_EQ(type_value(f->object, "size", "inherited"), 1);
    // A packet field is offered no encoding but "Edit...", so the value is put in with
    // obj_attr_set instead of being typed.
    obj_attr_set(nullptr, f->object, "encoding", 0, "big endian");
    // Messages from the set-up are dropped, so that last_message() below can only show one made by
    // the type change.
    drv::forget_seen();
    ASSERT_EQ(type_value(f->object, "type", "integer"), 1);
    EXPECT_EQ(last_message(), "Change of field type has reset attributes | 'size', 'encoding'");
    // "inherited" is for packet fields only, so the size goes back to 32 and the number in the
    // field follows from -1 to 32.
    EXPECT_EQ(attr(f->object, "size"), "32");
    EXPECT_EQ(f->size, 32);
    EXPECT_EQ(attr(f->object, "encoding"), "signed, big endian");
    /* Floating point to structure: default value and "set at creation". */
    ASSERT_EQ(type_value(f->object, "type", "floating point"), 1);
    ASSERT_EQ(type_value(f->object, "default value", "2.5"), 1);
    ASSERT_EQ(type_value(f->object, "set at creation", "set"), 1);
    drv::forget_seen();
    ASSERT_EQ(type_value(f->object, "type", "structure"), 1);
    EXPECT_EQ(last_message(),
              "Change of field type has reset attributes | 'default value', 'set at creation'");
    EXPECT_EQ(attr(f->object, "default value"), "");
    EXPECT_EQ(attr(f->object, "set at creation"), "unset");
    drv::forget_seen();
    ASSERT_EQ(type_value(f->object, "type", "packet"), 1); /* nothing left to reset */
    EXPECT_TRUE(drv::messages().empty());
}

TEST_F(Packet, ConversionOrdersStayAPermutation) {
    for (int y : {0, 30, 60, 90}) ASSERT_NE(place_at(0, y), nullptr);
    // The string gives the orders by the fields' places in the list, not sorted, and covers the
    // first four only.
    auto orders = [this] {
        std::string s;
        for (int i = 0; i < 4; i++) s += attr(field(i)->object, "conversion order") + ",";
        return s;
    };
    /* Giving the fields their first orders in turn appends each. */
    for (int i = 0; i < 4; i++)
        ASSERT_EQ(type_value(field(i)->object, "conversion order", std::to_string(i + 1).c_str()),
                  1);
    ASSERT_EQ(orders(), "1,2,3,4,");
    // Field 0 goes from 1 to 3: the orders it passes close up, 2 to 1 and 3 to 2, and 4 stays.
    ASSERT_EQ(type_value(field(0)->object, "conversion order", "3"), 1);
    EXPECT_EQ(orders(), "3,1,2,4,");
    // Field 3 goes from 4 to 2, so the orders 2 and 3 move up by one: 3 becomes 4, 2 becomes 3,
    // and 1 stays.
    ASSERT_EQ(type_value(field(3)->object, "conversion order", "2"), 1);
    EXPECT_EQ(orders(), "4,1,3,2,");
    EXPECT_EQ(offered(field(1)->object, "conversion order"),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // Field 2 has order 3, which heads the list and is not repeated in its usual place.
    EXPECT_EQ(offered(field(2)->object, "conversion order"),
              (std::vector<std::string>{"3", "1", "2", "4"}));
    /* A new field gets its place at the front: the rest move up. */
    PkT_Field *e = place_at(0, 120);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(type_value(e->object, "conversion order", "1"), 1);
    // With the new field at 1, the others go from 4,1,3,2 to 5,2,4,3, and the five orders are
    // again 1 to 5 without a gap.
    EXPECT_EQ(orders(), "5,2,4,3,");
}

TEST_F(Packet, AColourChangeRefillsTheBox) {
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    ObjT_Attr *a = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(f->object, "color", &a), 1);
    ASSERT_EQ(obj_attr_value_set(nullptr, f->object, a, 0, 7, "17"), 1);
    // The typed text is a colour index; the field holds what Hux_Mid_Color_Get makes of it.
    EXPECT_EQ(f->color, Hux_Mid_Color_Get(17));
    int fills = 0;
    for (const auto &fig : drv::display_list())
        if (fig.kind == "fill_box") {
            fills++;
            EXPECT_EQ(fig.color, f->color);
        }
    EXPECT_EQ(fills, 1);
}

/* Presses the packet's "edit conv. method" in its dialog. */
void press(ObjT_Object *packet) { obj_attr_set(nullptr, packet, "edit conv. method", ObjC_Set_Insert); }

TEST_F(Packet, ConversionMethodPadsOpenOncePerMethod) {
    ASSERT_EQ(Kel_Tfile_Write(PKC_PK_CONV_FILE_KIND, "conv", "line one\n", 9, nullptr), 1);
    ObjT_Object *p = m()->packet;
    obj_attr_set(nullptr, p, "conversion method", 0, "missing");
    press(p);
    EXPECT_EQ(last_message(), "Unable to locate model (missing) for editing");
    obj_attr_set(nullptr, p, "conversion method", 0, "NONE");
    press(p);
    EXPECT_EQ(m()->conv_dboxes->count, 0);
    obj_attr_set(nullptr, p, "conversion method", 0, "conv");
    press(p);
    HuxT_Dbox *pad = drv::dialog("Packet Conversion Method (conv)");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(drv::pad_lines(pad), (std::vector<std::string>{"line one"}));
    press(p); /* the same method again */
    // A second pad on one method could save over the first one's edits, so the open pad gets the
    // focus instead.
    EXPECT_EQ(m()->conv_dboxes->count, 1);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), pad);
    ASSERT_TRUE(drv::set_pad_lines(pad, {"line two"}));
    // Saving writes the file with a newline after the line, and takes the pad off the list.
    ASSERT_TRUE(drv::pad_save(pad));
    EXPECT_EQ(m()->conv_dboxes->count, 0);
    char path[4096];
    ASSERT_EQ(Kel_Tfile_Path_Get(PKC_PK_CONV_FILE_KIND, "conv", path, sizeof path), 1);
    EXPECT_EQ(tk::file_text(path), "line two\n");
    /* Closing writes nothing. */
    press(p);
    // The first pad is gone after its save, so the new one has to be looked up by its title.
    pad = drv::dialog("Packet Conversion Method (conv)");
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(drv::set_pad_lines(pad, {"dropped"}));
    ASSERT_TRUE(drv::pad_close(pad));
    EXPECT_EQ(m()->conv_dboxes->count, 0);
    EXPECT_EQ(tk::file_text(path), "line two\n");
}

} // namespace

namespace {

using pk_fixture::Packet;
namespace drv = hux::driver;

/* A pad still open when its window closes would save into a freed
** record: closing the window closes its pads. */
TEST_F(Packet, ClosingTheWindowClosesItsConversionPads) {
    // A field's method is read from another file kind than the packet's.
    ASSERT_EQ(Kel_Tfile_Write(PKC_FD_CONV_FILE_KIND, "fconv", "x\n", 2, nullptr), 1);
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    obj_attr_set(nullptr, f->object, "conversion method", 0, "fconv");
    obj_attr_set(nullptr, f->object, "edit conv. method", ObjC_Set_Insert);
    // The pad must be open before the close, or its absence afterwards would prove nothing.
    ASSERT_NE(drv::dialog("Field Conversion Method (fconv)"), nullptr);
    pk_close(env);
    // TearDown closes env unless it is null, so clearing it keeps the window from being closed
    // twice.
    env = nullptr;
    EXPECT_EQ(drv::dialog("Field Conversion Method (fconv)"), nullptr);
    EXPECT_EQ(PkI_Model_Ptr, nullptr);
}

} // namespace
