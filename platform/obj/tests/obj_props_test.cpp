// Tests of attribute descriptions: the flag word and its bound kinds,
// references (blank, copied, public and private), the description file's
// writer and reader (every part read back, each refusal with its reason,
// the bundled seeds of its fuzz target), the file's read with the name in
// its message, and the definition operations added attributes use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "obj.h"

namespace {

// The writer hands over a text the caller must free, so it is copied into a std::string first and
// released here. A null result becomes an empty string, since std::string cannot be built from a
// null pointer.
std::string text_of(const ObjT_Attr_Props_Ref *ref) {
    char *t = obj_attr_props_model_text_write(ref);
    std::string s = t ? t : "";
    Kel_Free_Memory(t);
    return s;
}

/* Reads text: the reference (null when refused) and the reason. */
ObjT_Attr_Props_Ref *read(const std::string &text, std::string *why_out = nullptr) {
    ObjT_Attr_Props_Ref *ref = nullptr;
    char why[OBJC_TEXT_SIZE];
    // Data and length are passed apart, so the text needs no terminator of its own. The fixed
    // "name" becomes the public name of the reference, which is why the seed tests expect exactly
    // that string.
    obj_attr_props_model_text_read(text.data(), text.size(), "name", &ref, why);
    if (why_out) *why_out = why;
    return ref;
}

// The path starts at NME_SOURCE_DIR, so the working directory of the test run does not matter. A
// file that cannot be opened gives an empty text, which the reader refuses as malformed or
// truncated.
std::string seed(const char *name) {
    std::ifstream in(std::string(NME_SOURCE_DIR) + "/fuzz/corpus/attr_desc/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/* A description text of the members given (those of a description). */
std::string desc(const std::string &members, int version = 1) {
    // The members are spliced in as raw JSON, so callers write their own quotes and commas. For
    // example, desc("\"type\": 1", 0) yields a whole file of version 0 whose description holds
    // just the type.
    return "{\"format\": \"attribute description\", \"version\": " + std::to_string(version) +
           ", \"description\": {" + members + "}}";
}

TEST(ObjDescFlags, BoundKindsLiveInTheLimitKinds) {
    ObjT_Attr_Props_Ref *ref = obj_attr_props_ref_create(nullptr);
    ASSERT_NE(ref, nullptr);
    ObjT_Attr_Props *p = ref->desc;
    EXPECT_EQ(obj_attr_props_flags_get(p), 0);
    struct Case {
        int flags, low, high, back;
    };
    // Columns are the word set, the two kinds it must give, and the word read back. Bit 1 bounds
    // the low side and bit 2 makes it exclusive; 4 and 8 do the same for the high side. So 12 | 1
    // | 32 is 45: low inclusive, high exclusive, with 32 carried through unchanged. An exclusive
    // bit without its bound bit is lost, so 8 reads back as 0.
    const Case cases[] = {
        {1, AttrC_Limit_Inclusive, AttrC_Limit_None, 1},
        {3, AttrC_Limit_Exclusive, AttrC_Limit_None, 3},
        {2, AttrC_Limit_None, AttrC_Limit_None, 0}, /* 2 is no kind: unbounded */
        {4 | 16, AttrC_Limit_None, AttrC_Limit_Inclusive, 20},
        {12 | 1 | 32, AttrC_Limit_Inclusive, AttrC_Limit_Exclusive, 45},
        {8, AttrC_Limit_None, AttrC_Limit_None, 0},
    };
    for (const Case &c : cases) {
        // One description serves all the cases, so a set has to replace what the case before left.
        // After 3 the low kind is exclusive, and setting 2 must bring it back to none; after 45,
        // setting 8 must also drop the 32.
        obj_attr_props_flags_set(p, c.flags);
        EXPECT_EQ(p->low_limit_kind, c.low) << c.flags;
        EXPECT_EQ(p->high_limit_kind, c.high) << c.flags;
        EXPECT_EQ(obj_attr_props_flags_get(p), c.back) << c.flags;
    }
    obj_attr_props_ref_destroy(ref);
}

// A reference counts as public while it carries a public name. The test follows that name through
// copying and through making the original private again.
TEST(ObjDescRef, PublicPrivateAndCopies) {
    ObjT_Attr_Props_Ref *ref = obj_attr_props_ref_create(nullptr);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(obj_attr_props_ref_is_public(ref), 0);
    EXPECT_EQ(ref->desc->type, AttrC_Integer);
    ASSERT_EQ(obj_attr_props_ref_mk_public(ref, "speed"), 1);
    EXPECT_EQ(obj_attr_props_ref_is_public(ref), 1);
    EXPECT_STREQ(ref->public_name, "speed");
    ObjT_Attr_Props_Ref *copy = obj_attr_props_ref_copy(ref);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->public_name, "speed");
    // The copy has a description of its own, so either reference can be destroyed without touching
    // the other.
    EXPECT_NE(copy->desc, ref->desc);
    obj_attr_props_ref_mk_private(ref);
    EXPECT_EQ(obj_attr_props_ref_is_public(ref), 0);
    // Making the original private leaves the copy's name alone, so the name is not shared between
    // them.
    EXPECT_EQ(obj_attr_props_ref_is_public(copy), 1);
    EXPECT_EQ(text_of(copy), text_of(ref)); /* the name is no part of the description */
    obj_attr_props_ref_destroy(copy);
    obj_attr_props_ref_destroy(ref);
    // Null is accepted by both calls; the refusal test below depends on this when it destroys the
    // null reference of a refused text.
    obj_attr_props_ref_destroy(nullptr);
    EXPECT_EQ(obj_attr_props_ref_is_public(nullptr), 0);
}

// Each seed is read, written, read again and written again. The comparison is between the two
// written texts, so the spacing and member order of the seed itself do not matter.
TEST(ObjDescFile, EverySeedThatReadsWritesWhatItRead) {
    for (const char *name : {"double_bounded.ad.json", "integer_symbols.ad.json", "text_list.ad.json",
                             "typed_file.ad.json", "compound_rows.ad.json"}) {
        std::string why;
        ObjT_Attr_Props_Ref *ref = read(seed(name), &why);
        ASSERT_NE(ref, nullptr) << name << ": " << why;
        EXPECT_STREQ(ref->public_name, "name");
        std::string once = text_of(ref);
        ObjT_Attr_Props_Ref *back = read(once, &why);
        ASSERT_NE(back, nullptr) << name << ": " << why;
        EXPECT_EQ(text_of(back), once) << name;
        obj_attr_props_ref_destroy(back);
        obj_attr_props_ref_destroy(ref);
    }
}

TEST(ObjDescFile, PartsReadAsTheyStand) {
    ObjT_Attr_Props_Ref *ref = read(seed("double_bounded.ad.json"));
    ASSERT_NE(ref, nullptr);
    ObjT_Attr_Props *p = ref->desc;
    EXPECT_EQ(p->type, AttrC_Double);
    // 29 is 1 + 4 + 8 + 16: a low bound that is inclusive, a high bound that is exclusive, and the
    // 16 that has no part in the bound kinds. The kinds checked below must agree with it.
    EXPECT_EQ(obj_attr_props_flags_get(p), 29);
    EXPECT_EQ(p->low_limit, 0);
    EXPECT_EQ(p->high_limit, 10);
    EXPECT_EQ(p->low_limit_kind, AttrC_Limit_Inclusive);
    EXPECT_EQ(p->high_limit_kind, AttrC_Limit_Exclusive);
    EXPECT_STREQ(p->units, "kg");
    EXPECT_EQ(tk::lines(p->comments), (std::vector<std::string>{"How much it weighs.", "Never below zero."}));
    EXPECT_EQ(p->value.dval, 2.5);
    obj_attr_props_ref_destroy(ref);

    ref = read(seed("integer_symbols.ad.json"));
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(ref->desc->symbol_count, 2);
    EXPECT_STREQ(ref->desc->symbols[1], "high");
    ASSERT_NE(ref->desc->symbol_values, nullptr);
    // The first symbol carries its own value, 10, while the second falls back to its index, so
    // both ways of getting a value are seen in one array.
    EXPECT_EQ(ref->desc->symbol_values[0].dval, 10);
    EXPECT_EQ(ref->desc->symbol_values[1].dval, 1); /* no value of its own: its position */
    EXPECT_EQ(ref->desc->low_limit, AttrC_None_Dbl); /* no bound given */
    obj_attr_props_ref_destroy(ref);

    ref = read(seed("compound_rows.ad.json"));
    ASSERT_NE(ref, nullptr);
    // A compound always shows two parts here: index 0 is the count and index 1 the list, whose own
    // comp_defs are the sub-attributes of a row.
    ASSERT_EQ(ref->comp_count, 2);
    EXPECT_STREQ(ref->comp_defs[0].name, "count");
    EXPECT_EQ(ref->comp_defs[0].props->low_limit, 0);
    // This refers into the reference, so it must not be used after the destroy at the end of the
    // test.
    const AttrT_Def &list = ref->comp_defs[1];
    EXPECT_STREQ(list.name, "list");
    ASSERT_EQ(list.comp_count, 3);
    EXPECT_STREQ(list.comp_defs[1].name, "rate");
    EXPECT_STREQ(list.comp_defs[1].props->units, "bits/sec");
    ASSERT_EQ(list.comp_defs[2].comp_count, 2); /* a compound inside the compound */
    EXPECT_STREQ(list.comp_defs[2].comp_defs[1].comp_defs[0].name, "weight");
    /* The parts are definitions objects can be made of. */
    ObjT_Object *row = nullptr;
    // The sub-attributes of the list serve as the definitions of an ordinary object. The row is
    // destroyed before the reference that holds those definitions.
    ASSERT_EQ(obj_object_create(nullptr, list.comp_defs, list.comp_count, &row), 1);
    EXPECT_EQ(obj_attr_set_dbl(row, "rate", 0, 9.6e3), 1);
    obj_object_destroy(row);
    obj_attr_props_ref_destroy(ref);
}

TEST(ObjDescFile, RefusalsSayWhy) {
    // A value object of type 1. Placed in a description of type 0, as a default or as a symbol's
    // value, it must be refused for the mismatch.
    const std::string dbl = "{\"type\": 1, \"flags\": 2, \"ival\": 0, \"dval\": 1}";
    struct Case {
        std::string text, why;
    };
    // Reasons are compared word for word, so rewording a message means changing this table. Some
    // neighbours differ on purpose: type 11 is within range but names no type, while 15 is out of
    // range. With both version and description missing, the version is the one reported. Version 1
    // is read although the message gives 2 as the newest. The bound "a" fails although the symbol
    // exists, because type 4 is not numeric.
    const Case cases[] = {
        {seed("truncated.ad.json"), "the file is malformed or truncated"},
        {seed("newer_version.ad.json"), "file version 3 is newer than this program reads (2)"},
        {seed("foreign_format.ad.json"), "not an attribute description file"},
        {seed("nested_deeply.ad.json"), "nested too deeply"},
        {"", "the file is malformed or truncated"},
        {"[1, 2]", "not an attribute description file"},
        {"{\"format\": \"attribute description\"}", "member \"version\" is missing"},
        {desc("\"type\": 1", 0), "file version 0 is not known to this program"},
        {"{\"format\": \"attribute description\", \"version\": \"1\"}", "member \"version\" is not an integer"},
        {"{\"format\": \"attribute description\", \"version\": 1}", "member \"description\" is missing"},
        {"{\"format\": \"attribute description\", \"version\": 1, \"description\": {\"type\": 1}, \"x\": 0}",
         "unknown member \"x\""},
        {desc("\"flags\": 1"), "a description has no \"type\""},
        {desc("\"type\": 11"), "type 11 is no attribute type"},
        {desc("\"type\": 15"), "type is out of range"},
        {desc("\"type\": 1, \"flags\": 64"), "flags is out of range"},
        {desc("\"type\": 1, \"colour\": 2"), "unknown member \"colour\""},
        {desc("\"type\": 1, \"units\": 5"), "units is not a text"},
        {desc("\"type\": 1, \"low\": true"), "\"low\" is not a finite number or a symbol"},
        {desc("\"type\": 1, \"low\": \"0\""),
         "the bound \"0\" names no symbol of a numeric description"},
        {desc("\"type\": 4, \"high\": \"a\", \"symbols\": [{\"name\": \"a\"}]"),
         "the bound \"a\" names no symbol of a numeric description"},
        {desc("\"type\": 1, \"comments\": [\"a\", 2]"), "\"comments\" holds a line that is not a text"},
        {desc("\"type\": 0, \"default\": " + dbl), "the default is not of the description's type"},
        {desc("\"type\": 0, \"symbols\": [{\"name\": \"a\"}, {\"name\": \"a\"}]"),
         "the symbol \"a\" appears twice"},
        {desc("\"type\": 0, \"symbols\": [{\"name\": \"\"}]"), "a symbol has an empty name"},
        {desc("\"type\": 0, \"symbols\": [{\"name\": \"a\", \"value\": " + dbl + "}]"),
         "the value of the symbol \"a\" is not of the description's type"},
        {desc("\"type\": 14"), "a compound description has no \"compound\""},
        {desc("\"type\": 1, \"compound\": {\"count\": {\"type\": 0}, \"attributes\": []}"),
         "a description that is not compound has a \"compound\""},
        {desc("\"type\": 14, \"compound\": {\"count\": {\"type\": 1}, \"attributes\": []}"),
         "the count of a compound is not an integer"},
        {desc("\"type\": 14, \"compound\": {\"count\": {\"type\": 0}}"),
         "a compound has no array \"attributes\""},
        {desc("\"type\": 14, \"compound\": {\"count\": {\"type\": 0}, \"attributes\": "
              "[{\"name\": \"a\", \"description\": {\"type\": 0}}, {\"name\": \"a\", \"description\": {\"type\": 0}}]}"),
         "the compound holds \"a\" twice"},
    };
    for (const Case &c : cases) {
        std::string why;
        ObjT_Attr_Props_Ref *ref = read(c.text, &why);
        EXPECT_EQ(ref, nullptr) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
        // Normally null here; if a text was wrongly accepted, the reference is still released and
        // the loop goes on.
        obj_attr_props_ref_destroy(ref);
    }
}

TEST(ObjDescFile, NestingBoundsOnBothSides) {
    /* Descriptions nest through compounds: 15 levels read, 16 do not. */
    auto nested = [](int levels) {
        // Built from the inside out: the innermost description is a plain type 0, and each turn
        // wraps it as the only sub-attribute of a new compound. A wrap adds four brackets, so 16
        // levels open 66 in all, far below 256; the refusal therefore comes from the compound
        // limit and not from the bracket limit.
        std::string d = "{\"type\": 0}";
        for (int i = 0; i < levels; i++)
            d = "{\"type\": 14, \"compound\": {\"count\": {\"type\": 0}, \"attributes\": "
                "[{\"name\": \"a\", \"description\": " + d + "}]}}";
        return "{\"format\": \"attribute description\", \"version\": 1, \"description\": " + d + "}";
    };
    std::string why;
    ObjT_Attr_Props_Ref *ref = read(nested(15), &why);
    EXPECT_NE(ref, nullptr) << why;
    obj_attr_props_ref_destroy(ref);
    EXPECT_EQ(read(nested(16), &why), nullptr);
    EXPECT_EQ(why, "compound descriptions are nested too deeply");
    /* Arrays and objects: 256 levels are parsed (and refused as no
    ** description), 257 are refused before parsing. */
    auto brackets = [](int levels) {
        // The outer object is a level too, hence the minus one: brackets(256) is one object around
        // 255 arrays. The arrays stand where the description belongs, so a text that passes the
        // depth check is still refused, with a different reason.
        return "{\"format\": \"attribute description\", \"version\": 1, \"description\": " +
               std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    EXPECT_EQ(read(brackets(256), &why), nullptr);
    EXPECT_EQ(why, "a description is not an object");
    EXPECT_EQ(read(brackets(257), &why), nullptr);
    EXPECT_EQ(why, "nested too deeply");
    /* Quoted brackets are no nesting. */
    ref = read(desc("\"type\": 4, \"units\": \"" + std::string(300, '[') + "\""), &why);
    EXPECT_NE(ref, nullptr) << why;
    obj_attr_props_ref_destroy(ref);
}

TEST(ObjDescFile, ReadOfAFileNamesItInTheMessage) {
    tk::Temp_Dir dir("obj_desc_file");
    const char *dirs[] = {dir.c_str()};
    // Reads and writes by name now go to the temporary directory. Echo is turned off and the
    // stored errors are cleared, so that the counts below start from zero.
    Kel_Tfile_Dirs_Set(1, dirs);
    KelX_Error_Echo_Set(0);
    KelX_Errors_Clear();
    EXPECT_EQ(obj_attr_props_model_read("absent"), nullptr);
    EXPECT_EQ(KelX_Error_Count(), 0); /* nothing stored: no fault */
    ObjT_Attr_Props_Ref *ref = read(seed("double_bounded.ad.json"));
    // The public name decides the file name. The helper read the seed as "name", so it is renamed
    // first and the file becomes weight.ad.m.
    ASSERT_EQ(obj_attr_props_ref_mk_public(ref, "weight"), 1);
    ASSERT_EQ(obj_file_attr_props_model_write(ref), 1);
    auto *back = static_cast<ObjT_Attr_Props_Ref *>(obj_attr_props_model_read("weight"));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->public_name, "weight");
    EXPECT_EQ(text_of(back), text_of(ref));
    obj_attr_props_model_free(back);
    // Replaces the good file just written with one of a newer version, so the same name that was
    // read before is now refused.
    ASSERT_TRUE(tk::file_put(dir.path() + "/weight.ad.m", seed("newer_version.ad.json")));
    EXPECT_EQ(obj_attr_props_model_read("weight"), nullptr);
    // Exactly one error: the absent file added none, and the refused one added a single message
    // that joins the file name and the reader's reason.
    ASSERT_EQ(KelX_Error_Count(), 1);
    EXPECT_STREQ(KelX_Error_Text(0), "Unable to read attribute description file weight.ad.m: | "
                                     "file version 3 is newer than this program reads (2)");
    /* A private reference has no file to be written as. */
    obj_attr_props_ref_mk_private(ref);
    EXPECT_EQ(obj_file_attr_props_model_write(ref), -1);
    obj_attr_props_ref_destroy(ref);
    // The list is emptied before the temporary directory and the array naming it go out of scope.
    Kel_Tfile_Dirs_Set(0, nullptr);
}

TEST(ObjDefChange, TypeNameAndFlagsOfACreatedDefinition) {
    AttrT_Def *def = obj_attr_def_create(0);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->props, nullptr);
    obj_attr_def_flags_change(def, 2, 0); /* no properties yet: nothing */
    // Without properties, the type change creates them, with the base flags and no bounds; the
    // flag change before it had nothing to act on.
    obj_attr_def_change_type(def, AttrC_String);
    ASSERT_NE(def->props, nullptr);
    EXPECT_EQ(def->props->type, AttrC_String);
    EXPECT_EQ(obj_attr_def_flags_get(def), AttrC_Flag_B_Base);
    EXPECT_EQ(def->props->low_limit_kind, AttrC_Limit_None);
    def->props->flags_b = 27;
    // The second argument selects the bits and the third gives their new values. 27 with bit 2
    // selected and 0 given becomes 25; selecting 68 and giving 68 then adds both bits, which makes
    // 93.
    obj_attr_def_flags_change(def, 2, 0);
    EXPECT_EQ(obj_attr_def_flags_get(def), 25);
    obj_attr_def_flags_change(def, 4 | 64, 68);
    EXPECT_EQ(obj_attr_def_flags_get(def), 25 | 4 | 64);
    EXPECT_EQ(obj_attr_def_name_change(def, "label"), 1);
    EXPECT_STREQ(def->name, "label");
    // A null name is refused with 0 and the old name stays in place.
    EXPECT_EQ(obj_attr_def_name_change(def, nullptr), 0);
    EXPECT_STREQ(def->name, "label");
    obj_attr_def_change_type(def, AttrC_Double); /* the type changes, the rest stays */
    EXPECT_EQ(def->props->type, AttrC_Double);
    EXPECT_EQ(obj_attr_def_flags_get(def), 25 | 4 | 64);
    // 42 is no attribute type, so the call leaves the type as it was.
    obj_attr_def_change_type(def, 42);
    EXPECT_EQ(def->props->type, AttrC_Double);
    obj_attr_def_destroy(def);
}

} // namespace

namespace {

/* A compound description: a count of default 3 and one sub-attribute,
** "size". */
ObjT_Attr_Props_Ref *compound_ref() {
    ObjT_Attr_Props_Ref *ref = obj_attr_props_ref_create(nullptr);
    if (ref == nullptr || obj_attr_props_ref_type_change(ref, AttrC_Compound) != 1) return ref;
    ObjT_Attr_Props_Ref *count = obj_attr_props_ref_create(nullptr);
    ObjT_Attr_Props_Ref *size = obj_attr_props_ref_create(nullptr);
    // Both number fields are set to the same 3; count_of reads the integer one.
    count->desc->value.ival = 3;
    count->desc->value.dval = 3;
    ObjT_Attr_Props_Ref *subs[] = {size};
    const char *names[] = {"size"};
    // The references and names are parallel arrays of the length given last. The parts are copied
    // in, so count and size can be destroyed right after.
    EXPECT_EQ(obj_attr_props_ref_comp_set(ref, count, subs, names, 1), 1);
    obj_attr_props_ref_destroy(count);
    obj_attr_props_ref_destroy(size);
    return ref;
}

// Gives -1 when there is no count attribute, which cannot be confused with a count of 0.
int count_of(ObjT_Object *comp) {
    ObjT_Attr *count = nullptr;
    return obj_attr_obtain_by_name(comp, "count", &count) == 1 ? count->value.ival : -1;
}

// Gives -1 when the list is missing or has no row storage, as opposed to storage that holds 0
// rows.
int rows_of(ObjT_Object *comp) {
    ObjT_Attr *list = nullptr;
    return obj_attr_obtain_by_name(comp, "list", &list) == 1 && list->value.rows
               ? list->value.rows->count
               : -1;
}

TEST(ObjCompDefault, MadeOfThePartsAndMovedOntoAPairOfItsOwn) {
    ObjT_Attr_Props_Ref *ref = compound_ref();
    ASSERT_NE(ref, nullptr);
    // The default value is built from the description's parts: the count takes its default of 3,
    // and the list gets as many rows. Its definitions still belong to the description, so the
    // owned check gives 0.
    ObjT_Object *comp = obj_comp_attr_value_create_from_props(ref);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(count_of(comp), 3);
    EXPECT_EQ(rows_of(comp), 3);
    EXPECT_EQ(obj_comp_adef_owned(comp), 0);

    // Returns two blank definitions, count first and list second, for the caller to fill in that
    // order of index. They belong to the object, so the test does not free them.
    AttrT_Def *pair = obj_comp_adef_create(comp);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(obj_comp_adef_create(comp), nullptr) << "one pair per object";
    ASSERT_EQ(obj_attr_def_copy(&pair[0], &ref->comp_defs[0], 1), 1);
    EXPECT_EQ(obj_comp_adef_owned(comp), 0) << "not before both are filled";
    EXPECT_EQ(obj_attr_def_copy(&pair[0], &ref->comp_defs[0], 1), -1) << "a filled one";
    // Filling the second definition completes the pair, and only then does the object stand on its
    // own definitions. Destroying the description before this point would leave it using
    // definitions that are gone.
    ASSERT_EQ(obj_attr_def_copy(&pair[1], &ref->comp_defs[1], 1), 1);
    EXPECT_EQ(obj_comp_adef_owned(comp), 1);
    /* It outlives the description, and so does its copy. */
    obj_attr_props_ref_destroy(ref);
    EXPECT_EQ(count_of(comp), 3);
    EXPECT_EQ(rows_of(comp), 3);
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(obj_object_copy(comp, &copy, nullptr), 1);
    // Copying an object that owns its pair gives the copy a pair too, so the original can be
    // destroyed first.
    EXPECT_EQ(obj_comp_adef_owned(copy), 1);
    obj_object_destroy(comp);
    EXPECT_EQ(count_of(copy), 3);
    obj_object_destroy(copy);

    /* Not compound: no default, no pair. */
    ObjT_Attr_Props_Ref *plain = obj_attr_props_ref_create(nullptr);
    EXPECT_EQ(obj_comp_attr_value_create_from_props(plain), nullptr);
    obj_attr_props_ref_destroy(plain);
    EXPECT_EQ(obj_comp_attr_value_create_from_props(nullptr), nullptr);
    EXPECT_EQ(obj_comp_adef_create(nullptr), nullptr);
}

TEST(ObjCompDefault, ACopyOfTheDescriptionHasADefaultOfItsOwnParts) {
    ObjT_Attr_Props_Ref *ref = compound_ref();
    ASSERT_NE(ref, nullptr);
    // The description holds the default from here on, so the test does not destroy the object
    // itself.
    ref->desc->value.object = obj_comp_attr_value_create_from_props(ref);
    ASSERT_NE(ref->desc->value.object, nullptr);
    ObjT_Attr_Props_Ref *copy = obj_attr_props_ref_copy(ref);
    ASSERT_NE(copy, nullptr);
    obj_attr_props_ref_destroy(ref);
    ASSERT_NE(copy->desc->value.object, nullptr);
    // The copied default must point at the copy's definitions. Had it kept those of the original,
    // the destroy above would have left it dangling.
    EXPECT_EQ(copy->desc->value.object->defs, copy->comp_defs);
    EXPECT_EQ(count_of(copy->desc->value.object), 3);
    /* New parts take the default with them. */
    ObjT_Attr_Props_Ref *count = obj_attr_props_ref_create(nullptr);
    // Replacing the parts, here with a count and no sub-attributes, discards the default, because
    // it was built on the definitions being replaced.
    ASSERT_EQ(obj_attr_props_ref_comp_set(copy, count, nullptr, nullptr, 0), 1);
    EXPECT_EQ(copy->desc->value.object, nullptr);
    obj_attr_props_ref_destroy(count);
    obj_attr_props_ref_destroy(copy);
}

} // namespace
