/*
** Tests of the node editor's part of the node model file (version 2):
** promoted statistics, assignment names and the self-description survive
** a write and a read; a version 1 file reads without them; a malformed
** part is refused and leaves the model empty.
*/
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "yarutl_node_edit.h"
#include "yarutl_node_file_ext.h"

namespace {

// Adds one requirement to the end of b's list and hands it back. The list holds the same pointer,
// so the result is not the caller's to free; b->reqs must already exist.
SelfdescT_Req *req(SelfdescT_Base *b, const char *name, int cmp, const char *value) {
    SelfdescT_Req *r = selfdesc_base_req_create();
    Yar_Text_Set(&r->name, name);
    Yar_Text_Set(&r->value, value);
    r->comparator = cmp;
    Kel_Ll_Append_Tail(b->reqs, r);
    return r;
}

// Builds a model by hand with something in each section of the editor part, writes it to text,
// reads that text into a second model and compares field by field. Writing the second model again
// then covers members that have no check of their own.
TEST(NodeFileEditorPart, SurvivesAWriteAndARead) {
    NdT_Model *m = nd_model_create();
    m->promoted_stats = Kel_Ll_Create();
    StatT_Intf_Desc *d = Stat_Intf_Desc_Create();
    Yar_Text_Set(&d->orig_name, "queue size (packets)");
    Yar_Text_Set(&d->prom_name, "q size");
    d->override_desc = 1;
    Kel_Textlist_Append(d->prom_desc_tl, "line one");
    Kel_Ll_Append_Tail(m->promoted_stats, d);
    KelT_Ll_Desc *assign = Kel_Ll_Create();
    // A promoted assignment has no value yet, hence the null; the two assignments after it pass
    // one.
    Kel_Ll_Append_Tail(assign, obj_attr_assign_create("x position", ObjC_Assign_Promoted, nullptr));
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    v.type = AttrC_Double;
    v.dval = 2.5;
    v.flags = ObjC_Value_Own | ObjC_Value_Set;
    Kel_Ll_Append_Tail(assign, obj_attr_assign_create("y position", ObjC_Assign_Set, &v));
    // The same v serves the next assignment: type and text change, while the flags set above stay,
    // so the string value also goes in as owned and set.
    v.type = AttrC_String;
    v.text = const_cast<char *>("ground");
    Kel_Ll_Append_Tail(assign, obj_attr_assign_create("terrain", ObjC_Assign_Hidden, &v));
    m->assignments = assign;
    m->intf_descs = Kel_Ll_Create();
    // One description standing for two attributes: it has its own name, "position", and lists the
    // attributes it covers in names. Its default is kept as text, so "1.5" must come back as that
    // string and not as a number.
    ObjT_Attr_Intf_Desc *merge = obj_attr_intf_desc_create("position", ObjC_Intf_Set, "1.5");
    merge->names = Kel_Textlist_Create();
    Kel_Textlist_Append(merge->names, "x position");
    Kel_Textlist_Append(merge->names, "y position");
    Kel_Ll_Append_Tail(m->intf_descs, merge);
    // The opposite case, with no default and no list of names. The null default has to read back
    // as null, not as an empty string.
    Kel_Ll_Append_Tail(m->intf_descs, obj_attr_intf_desc_create("terrain", ObjC_Intf_Hidden, nullptr));
    NdT_Selfdesc *s = Nd_Selfdesc_Create();
    s->core->priority = 3;
    req(s->core, "vendor", SelfdescC_One_Of, "a,b");
    NdT_Selfdesc_Portgroup *ps = nd_selfdesc_portgroup_create();
    ASSERT_NE(ps, nullptr);
    Kel_Ll_Append_Tail(s->portgroups, ps);
    // The two names differ so that a reader mixing them up is noticed, and so that the joined form
    // checked further down can only come from both.
    Yar_Text_Set(&ps->xmit_name, "tx<n>");
    Yar_Text_Set(&ps->rcv_name, "rx");
    // None of the three numbers is 0, the value from and to take when a file leaves them out, so a
    // dropped bound cannot pass for a kept one.
    ps->from = 2;
    ps->to = 11;
    ps->padding = 2;
    req(ps->selfdesc, "speed", SelfdescC_Range, "1 TO 10");
    SelfdescT_Assgn *a = selfdesc_base_assgn_create();
    Yar_Text_Set(&a->name, "data rate");
    // The value is the name of the requirement added to this same port set just above, not a
    // literal rate.
    Yar_Text_Set(&a->value, "speed");
    a->type = SelfdescC_Characteristic;
    Kel_Ll_Append_Tail(ps->selfdesc->assgns, a);
    m->selfdesc = s;
    /* Model attributes of each value kind, defaults exact. */
    m->model_attrs = Kel_Ll_Create();
    // This table drives both the building of the attributes and the checks after the read, in the
    // same order. The defaults are picked to be awkward: 0.1 has no exact binary form, and the
    // label holds quotes that must be escaped in JSON.
    const struct {
        const char *name;
        int type;
        const char *dflt;
    } attrs[] = {{"hops", AttrC_Integer, "8"},
                 {"cost", AttrC_Double, "0.1"},
                 {"enabled", AttrC_Toggle, "1"},
                 {"label", AttrC_String, "edge \"a\""}};
    for (const auto &at : attrs) {
        AttrT_Def *def = obj_attr_def_named_create(at.name, at.type);
        // The text is converted by the type given to the definition and stored straight into its
        // default value, so the definition must be created with its type first. A result of 1
        // means the text was accepted.
        ASSERT_EQ(obj_value_set_from_text_symbol(def, at.dflt, obj_attr_def_default_value(def)), 1);
        Kel_Ll_Append_Tail(m->model_attrs, def);
    }

    size_t size = 0;
    char *text = nd_model_file_text(m, &size);
    ASSERT_NE(text, nullptr);
    // The expected number comes from the writer's own constant, so raising the version needs no
    // change here. The blank after the colon is part of the match and ties the test to the
    // writer's layout.
    EXPECT_NE(strstr(text, ("\"version\": " + std::to_string(yarnode::kEditorPartVersion)).c_str()),
              nullptr);
    NdT_Model *r = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(r, text, size, "t"), 1);
    ASSERT_NE(r->promoted_stats, nullptr);
    ASSERT_EQ(r->promoted_stats->count, 1);
    // List items are untyped, so the cast has to name what this list is known to hold. The count
    // is asserted first because reading items[0] of an empty list would be out of bounds.
    auto *rd = static_cast<StatT_Intf_Desc *>(r->promoted_stats->items[0]);
    EXPECT_STREQ(rd->orig_name, "queue size (packets)");
    EXPECT_STREQ(rd->prom_name, "q size");
    EXPECT_EQ(rd->override_desc, 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(rd->prom_desc_tl, 0), "line one");
    auto *ra = static_cast<KelT_Ll_Desc *>(r->assignments);
    ASSERT_NE(ra, nullptr);
    ASSERT_EQ(ra->count, 3);
    auto *a0 = static_cast<ObjT_Attr_Assign *>(ra->items[0]);
    auto *a1 = static_cast<ObjT_Attr_Assign *>(ra->items[1]);
    auto *a2 = static_cast<ObjT_Attr_Assign *>(ra->items[2]);
    EXPECT_STREQ(a0->name, "x position");
    EXPECT_EQ(a0->status, ObjC_Assign_Promoted);
    EXPECT_EQ(a1->status, ObjC_Assign_Set);
    EXPECT_EQ(a1->value.dval, 2.5);
    // Both bits must return: a value that came back without them would have the right number but
    // no longer count as owned and set.
    EXPECT_EQ(a1->value.flags, ObjC_Value_Own | ObjC_Value_Set);
    EXPECT_EQ(a2->status, ObjC_Assign_Hidden);
    EXPECT_STREQ(a2->value.text, "ground");
    ASSERT_EQ(Kel_Ll_Count(r->intf_descs), 2);
    auto *d0 = static_cast<ObjT_Attr_Intf_Desc *>(r->intf_descs->items[0]);
    auto *d1 = static_cast<ObjT_Attr_Intf_Desc *>(r->intf_descs->items[1]);
    EXPECT_STREQ(d0->attr_name, "position");
    EXPECT_STREQ(d0->default_text, "1.5");
    ASSERT_EQ(Kel_Textlist_Count(d0->names), 2);
    EXPECT_STREQ(Kel_Textlist_Line_Get(d0->names, 1), "y position");
    EXPECT_EQ(d1->status, ObjC_Intf_Hidden);
    EXPECT_EQ(d1->default_text, nullptr);
    ASSERT_EQ(Kel_Ll_Count(r->model_attrs), 4);
    for (int i = 0; i < 4; i++) {
        auto *def = static_cast<AttrT_Def *>(r->model_attrs->items[i]);
        EXPECT_STREQ(def->name, attrs[i].name);
        EXPECT_EQ(def->props->type, attrs[i].type);
    }
    EXPECT_EQ(obj_attr_def_default_value(static_cast<AttrT_Def *>(r->model_attrs->items[0]))->ival, 8);
    // Compared exactly, not within a tolerance: the writer must put out enough digits for the
    // reader to arrive at the very same double.
    EXPECT_EQ(obj_attr_def_default_value(static_cast<AttrT_Def *>(r->model_attrs->items[1]))->dval, 0.1);
    // A toggle keeps its state in ival like an integer, so "1" reads as 1 there.
    EXPECT_EQ(obj_attr_def_default_value(static_cast<AttrT_Def *>(r->model_attrs->items[2]))->ival, 1);
    EXPECT_STREQ(obj_attr_def_default_value(static_cast<AttrT_Def *>(r->model_attrs->items[3]))->text,
                 "edge \"a\"");
    auto *rs = static_cast<NdT_Selfdesc *>(r->selfdesc);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->core->priority, 3);
    ASSERT_EQ(rs->core->reqs->count, 1);
    EXPECT_EQ(static_cast<SelfdescT_Req *>(rs->core->reqs->items[0])->comparator, SelfdescC_One_Of);
    ASSERT_EQ(rs->portgroups->count, 1);
    auto *rps = static_cast<NdT_Selfdesc_Portgroup *>(rs->portgroups->items[0]);
    EXPECT_STREQ(rps->xmit_name, "tx<n>");
    EXPECT_STREQ(rps->rcv_name, "rx");
    EXPECT_EQ(rps->from, 2);
    EXPECT_EQ(rps->to, 11);
    EXPECT_EQ(rps->padding, 2);
    /* The joined names are kept for readers that know only a set's name. */
    EXPECT_NE(strstr(text, "tx<n> / rx"), nullptr);
    ASSERT_EQ(rps->selfdesc->assgns->count, 1);
    EXPECT_EQ(static_cast<SelfdescT_Assgn *>(rps->selfdesc->assgns->items[0])->type,
              SelfdescC_Characteristic);
    /* Written again, the text is the same. */
    size_t size2 = 0;
    char *text2 = nd_model_file_text(r, &size2);
    // Comparing by size as well as content catches any difference between the two texts. It cannot
    // show a member that the writer leaves out both times, which is why the fields are checked one
    // by one above.
    EXPECT_EQ(std::string(text, size), std::string(text2, size2));
    // The texts belong to the caller and are released apart from the models they were made from.
    Kel_Free_Memory(text);
    Kel_Free_Memory(text2);
    nd_model_destroy(m);
    nd_model_destroy(r);
}

TEST(NodeFileEditorPart, VersionOneFilesReadWithoutIt) {
    const char *v1 = R"({"format":"nme-node-model","version":1,"modules":[],"connections":[]})";
    NdT_Model *m = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(m, v1, strlen(v1), "v1"), 1);
    EXPECT_EQ(m->selfdesc, nullptr);
    // Either no list or an empty one is accepted here, so code using promoted_stats has to cope
    // with both. The self-description, by contrast, must be null.
    EXPECT_TRUE(!m->promoted_stats || m->promoted_stats->count == 0);
    nd_model_destroy(m);
}

/* Version 2 kept the names of the core assignments only: they read as
** promoted assignments without a value. */
TEST(NodeFileEditorPart, AssignmentNamesOfVersionTwoReadAsPromoted) {
    // The assignments are plain strings here, where the current form has objects with name, status
    // and value. The reader has to accept both forms in the same array.
    const char *text = R"({"format":"nme-node-model","version":2,"modules":[],"connections":[],)"
                       R"("editor":{"assignments":["x position","y position"]}})";
    NdT_Model *m = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(m, text, strlen(text), "old"), 1);
    auto *list = static_cast<KelT_Ll_Desc *>(m->assignments);
    ASSERT_EQ(Kel_Ll_Count(list), 2);
    for (int i = 0; i < 2; i++) {
        auto *a = static_cast<ObjT_Attr_Assign *>(list->items[i]);
        EXPECT_EQ(a->status, ObjC_Assign_Promoted);
        EXPECT_EQ(a->value.text, nullptr);
    }
    EXPECT_STREQ(static_cast<ObjT_Attr_Assign *>(list->items[1])->name, "y position");
    nd_model_destroy(m);
}

// An older port set has a single "name". It goes whole into xmit_name, without being split, and
// rcv_name becomes an empty string; EXPECT_STREQ would fail on a null. Bounds that are not given
// read as 0.
TEST(NodeFileEditorPart, PortSetsOfEarlierWritersKeepTheirNameAsTransmitterName) {
    const char *text = R"({"format":"nme-node-model","version":2,"modules":[],"connections":[],)"
                       R"("editor":{"selfdesc":{"port_sets":[{"name":"ports 0"}]}}})";
    NdT_Model *m = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(m, text, strlen(text), "old"), 1);
    auto *s = static_cast<NdT_Selfdesc *>(m->selfdesc);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->portgroups->count, 1);
    auto *g = static_cast<NdT_Selfdesc_Portgroup *>(s->portgroups->items[0]);
    EXPECT_STREQ(g->xmit_name, "ports 0");
    EXPECT_STREQ(g->rcv_name, "");
    EXPECT_EQ(g->from, 0);
    EXPECT_EQ(g->to, 0);
    nd_model_destroy(m);
}

TEST(NodeFileEditorPart, MalformedPartsAreRefused) {
    // The head is well formed and stops right after "editor":, so a part and one closing brace
    // complete the document. With the part "[]" it ends in "editor":[]}, and the refusal can only
    // be due to the part.
    const std::string head =
        R"({"format":"nme-node-model","version":2,"modules":[],"connections":[],"editor":)";
    // Each entry is valid JSON with one thing wrong in it: an object where a list belongs or the
    // reverse, a value of the wrong type, a number out of range such as status 3 or from -1, or a
    // missing name. A new rule in the reader should get an entry of its own.
    const char *parts[] = {
        "[]",
        R"({"promoted_stats":{}})",
        R"({"promoted_stats":[{"orig_name":7}]})",
        R"({"promoted_stats":[{"override_desc":2}]})",
        R"({"assignments":[1]})",
        R"({"assignments":{}})",
        R"({"assignments":[{"status":1}]})",
        R"({"assignments":[{"name":"a","status":3}]})",
        R"({"assignments":[{"name":"a","status":1,"value":{"text":5}}]})",
        R"({"assignments":[{"name":"a","status":1,"value":{"lines":[2]}}]})",
        R"({"intf_descs":[{"name":1}]})",
        R"({"intf_descs":[{"name":"a","status":4}]})",
        R"({"intf_descs":[{"name":"a","default":[]}]})",
        R"({"selfdesc":{"core":{"reqs":[{"comparator":9}]}}})",
        R"({"selfdesc":{"port_sets":[{"base":{}}]}})",
        R"({"selfdesc":{"port_sets":[{"name":"a","from":-1}]}})",
        R"({"selfdesc":{"port_sets":[{"name":"a","rcv_name":4}]}})",
        R"({"selfdesc":{"core":{"assgns":[{"type":"x"}]}}})",
    };
    // The refusals are expected, so their messages are kept from being echoed into the test
    // output.
    KelX_Error_Echo_Set(0);
    for (const char *part : parts) {
        std::string text = head + part + "}";
        // A new model for each part, so nothing left from one refusal can affect the next. The
        // checks are EXPECT and not ASSERT, so one failing part does not hide the others.
        NdT_Model *m = nd_model_create();
        EXPECT_EQ(nd_model_file_text_read(m, text.c_str(), text.size(), "bad"), -1) << part;
        // The modules list in the head is valid and comes before the editor part, so null here
        // shows that a late error leaves nothing of the earlier sections behind.
        EXPECT_EQ(m->modules, nullptr) << part;
        EXPECT_EQ(m->selfdesc, nullptr) << part;
        nd_model_destroy(m);
    }
}

} // namespace

namespace {

TEST(NodeFileEditorPart, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    NdT_Model *m = nd_model_create();
    KelT_Ll_Desc *assign = Kel_Ll_Create();
    // The byte 0xff never occurs in UTF-8. The blank after it also ends the hex escape, which
    // would otherwise take in the "b" of "byte" as another digit.
    Kel_Ll_Append_Tail(assign, obj_attr_assign_create("bad \xff byte", ObjC_Assign_Promoted, nullptr));
    m->assignments = assign;
    size_t size = 0;
    char *text = nd_model_file_text(m, &size);
    ASSERT_NE(text, nullptr);
    NdT_Model *r = nd_model_create();
    ASSERT_EQ(nd_model_file_text_read(r, text, size, "t"), 1);
    auto *ra = static_cast<KelT_Ll_Desc *>(r->assignments);
    ASSERT_EQ(Kel_Ll_Count(ra), 1);
    // The one bad byte became U+FFFD, which is three bytes in UTF-8 (ef bf bd), so the name grows
    // from 10 bytes to 12 and the text around it is untouched.
    EXPECT_STREQ(static_cast<ObjT_Attr_Assign *>(ra->items[0])->name, "bad \xef\xbf\xbd byte");
    Kel_Free_Memory(text);
    nd_model_destroy(m);
    nd_model_destroy(r);
}

} // namespace
