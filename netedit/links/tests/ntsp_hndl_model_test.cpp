/*
** Tests of the model handlers and enumerations: model tests, model
** references, node and link model changes, the model enumerations and the
** transceiver enumerations.
*/
#include <algorithm>

#include "nme_testkit_netenv.h"

namespace {

namespace drv = hux::driver;
using tk::Data;

// Fixture for the model handler tests. Its helpers call a handler directly or lay down node
// models; tests that need the whole chain of handlers set the attribute through set_text instead.
struct Model : tk::Hndl_Base {
    // Wraps a text the way a handler receives it. The value only borrows the pointer, so the text
    // must outlive it; the const is cast away just to fit the field.
    static ObjT_Attr_Value text_value(const char *t) {
        ObjT_Attr_Value v{};
        v.text = const_cast<char *>(t);
        return v;
    }
    // Runs the test handler alone, so the node keeps its old model whatever the result. The error
    // string is emptied first: a text read afterwards then comes from this call and not from an
    // earlier refusal.
    int node_test(NtT_Site *s, const char *model) {
        ObjT_Attr_Value v = text_value(model);
        obj_attr_error_string_set("");
        return ntsp_hndl_model_test(s->attr_obj, nullptr, &v);
    }
    // Three models for links at 1e6. m_rx and m_fast have receivers of the same names, but in
    // m_fast rx runs at 2e6, so only rx2 still fits such a link.
    void ptp_models() {
        node_model("m_tx", {{NdC_Module_Pttx, "tx", 1e6}, {NdC_Module_Ptrx, "rx", 1e6}},
                   {{{"fixed_icon", "fix"}}});
        node_model("m_rx", {{NdC_Module_Ptrx, "rx", 1e6}, {NdC_Module_Ptrx, "rx2", 1e6}},
                   {{{"fixed_icon", "fix"}}});
        node_model("m_fast", {{NdC_Module_Ptrx, "rx", 2e6}, {NdC_Module_Ptrx, "rx2", 1e6}},
                   {{{"fixed_icon", "fix"}}});
    }
};

TEST_F(Model, NodeModelTestRefusesMissingUnreadableAndUnsupportedModels) {
    // An empty icon name counts as no support for that kind of node: this model suits fixed nodes
    // and is refused for mobile ones.
    node_model("fixed_only", {}, {{{"fixed_icon", "fix"}, {"mobile_icon", ""}}});
    // The file exists but holds no readable model, which takes the handler down another path than
    // a missing file does.
    ASSERT_EQ(Kel_Tfile_Write(49, "broken", "{", 1, nullptr), 1);
    NtT_Site *fixed = node(NtC_Site_Fixed_Node, "f", "NONE", 1, 1);
    NtT_Site *mobile = node(NtC_Site_Mobile_Node, "mo", "NONE", 2, 2);
    EXPECT_EQ(node_test(fixed, "absent"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "File is not valid.");
    EXPECT_EQ(node_test(fixed, "fixed_only"), 1);
    EXPECT_EQ(node_test(mobile, "fixed_only"), -1);
    // A model of the wrong kind is refused by the result alone, with no text.
    EXPECT_STREQ(obj_attr_error_string_get(), "");
    EXPECT_EQ(node_test(fixed, "broken"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "");
    // An unreadable model is reported as a message naming the model, while the attribute error
    // string stays empty.
    EXPECT_EQ(last_message(), "Unable to read node model data: broken");
}

// The icons given in a link model decide which links may use it: ptp has simplex and duplex icons,
// so the simplex link takes it and the bus does not. A name without a file is refused for any
// link.
TEST_F(Model, LinkModelTestFollowsTheLinkKind) {
    data_file(50, "ptp", {{{"simplex_icon", "s"}, {"duplex_icon", "d"}}});
    data_file(51, "bus_deriv", {{{"bus_icon", "b"}}});
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
    NtT_Link *simplex = link(NtC_Link_Simplex, "s", a, a);
    NtT_Link *bus = link(NtC_Link_Bus, "b", nullptr, nullptr);
    struct Case {
        NtT_Link *l;
        const char *model;
        int result;
    } cases[] = {
        {simplex, "ptp", 1}, {bus, "ptp", -1}, {bus, "bus_deriv", 1}, {simplex, "nope", -1}};
    for (const Case &c : cases) {
        ObjT_Attr_Value v = text_value(c.model);
        EXPECT_EQ(ntsp_hndl_link_model_test(c.l->attr_obj, nullptr, &v), c.result) << c.model;
    }
}

// The handlers are called directly, so nothing is stored in the objects and the reference lists
// show the work of the pre-insert step alone.
TEST_F(Model, PreInsertRegistersModelAndProcessReferences) {
    node_model("m1", {}, {{{"fixed_icon", "fix"}}});
    data_file(50, "lm", {{{"simplex_icon", "s"}}});
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
    NtT_Link *l = link(NtC_Link_Simplex, "s", a, a);
    ObjT_Attr_Value v = text_value("m1"), lv = text_value("lm"), absent = text_value("absent");
    ntsp_hndl_model_preins(a->attr_obj, nullptr, &v);
    ntsp_hndl_model_preins(a->attr_obj, nullptr, &absent);
    ntsp_hndl_link_model_preins(l->attr_obj, nullptr, &lv);
    // The second call, for a model that has no file, adds no line.
    EXPECT_EQ(lines(m()->node_refs), std::vector<std::string>{"m1"});
    // The search gives a line's position or -1, so 0 means that proc_a was found as the first
    // line.
    EXPECT_EQ(Kel_Textlist_Line_Find(m()->process_refs, "proc_a"), 0);
    // Link models are listed apart from node models, in the first slot of yar_kept_b, which must
    // be cast to a text list before it is read.
    EXPECT_EQ(lines(static_cast<KelT_Textlist *>(m()->yar_kept_b[0])),
              std::vector<std::string>{"lm"});
}

/* Model-given values follow every model change; a value the user set
** stays. */
TEST_F(Model, NodeModelChangeSetsIconDocAndTooltipFromTheModel) {
    node_model("m1", {}, {{{"fixed_icon", "icon1"}, {"doc_file", "doc1"}, {"tooltip", "tip1"}}});
    // The empty tooltip is there to show that a model without a value does not wipe the one the
    // previous model gave.
    node_model("m2", {}, {{{"fixed_icon", "icon2"}, {"doc_file", "doc2"}, {"tooltip", ""}}});
    data_file(49, "d3", {{{"fixed_icon", "icon3"}, {"doc_file", "doc3"}}});
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
    ASSERT_EQ(set_text(a->attr_obj, "model", "m1"), 1);
    EXPECT_EQ(text(a->attr_obj, "icon name"), "icon1");
    EXPECT_EQ(text(a->attr_obj, "doc file"), "doc1");
    EXPECT_EQ(text(a->attr_obj, "tooltip"), "tip1");
    ASSERT_EQ(set_text(a->attr_obj, "model", "m2"), 1);
    EXPECT_EQ(text(a->attr_obj, "icon name"), "icon2");
    EXPECT_EQ(text(a->attr_obj, "tooltip"), "tip1"); /* the model gives none */
    // ObjC_Set_Intended marks the text as the user's own. The change to d3 below therefore brings
    // icon3 but not doc3.
    ASSERT_EQ(set_text(a->attr_obj, "doc file", "mine", ObjC_Set_Intended), 1);
    ASSERT_EQ(set_text(a->attr_obj, "model", "d3"), 1);
    EXPECT_EQ(text(a->attr_obj, "icon name"), "icon3");
    EXPECT_EQ(text(a->attr_obj, "doc file"), "mine");
}

TEST_F(Model, NodeModelChangeRechoosesWithoutMarkingACorrectLinkIncorrect) {
    ptp_models();
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "m_tx", 1, 1);
    NtT_Site *b = node(NtC_Site_Fixed_Node, "b", "m_rx", 5, 1);
    NtT_Link *l = link(NtC_Link_Simplex, "a -> b", a, b);
    // Both ends are set without ObjC_Set_Local, so they do not count as chosen locally and a model
    // change may choose them again.
    set_text(l->attr_obj, "transmitter", "a.tx", 0);
    set_text(l->attr_obj, "receiver", "b.rx", 0);
    obj_attr_set_dbl(l->attr_obj, "data rate", 0, 1e6);
    // The link must start out free of errors, or the check after the model change would prove
    // nothing.
    nt_link_pkfmt_gen_DS_init(l);
    nt_link_consistency_check(m(), l);
    ASSERT_EQ(l->cons_errors, nullptr);
    // In m_fast the receiver rx runs at 2e6 against the link's 1e6, so b.rx no longer fits and
    // b.rx2 takes its place. The end at a is not touched.
    ASSERT_EQ(set_text(b->attr_obj, "model", "m_fast"), 1);
    EXPECT_EQ(l->cons_errors, nullptr);
    EXPECT_EQ(text(l->attr_obj, "transmitter"), "a.tx");
    EXPECT_EQ(text(l->attr_obj, "receiver"), "b.rx2"); /* chosen again from the new model */
}

TEST_F(Model, LinkModelChangeLeavesLocallyChosenTransceiversAlone) {
    data_file(50, "lm", {{{"simplex_icon", "s"}, {"doc_file", "ldoc"}, {"tooltip", "ltip"}}});
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "NONE", 1, 1);
    NtT_Site *b = node(NtC_Site_Fixed_Node, "b", "NONE", 5, 1);
    NtT_Link *plain = link(NtC_Link_Simplex, "a -> b", a, b);
    NtT_Link *local = link(NtC_Link_Simplex, "a -> b 2", a, b);
    // One transceiver set with ObjC_Set_Local is enough for the whole link to count as locally
    // modified.
    set_text(local->attr_obj, "transmitter", "a.tx", ObjC_Set_Local);
    EXPECT_EQ(nt_link_trx_modified_local(local), 1);
    EXPECT_EQ(nt_link_trx_modified_local(plain), 0);
    ASSERT_EQ(set_text(plain->attr_obj, "model", "lm"), 1);
    ASSERT_EQ(set_text(local->attr_obj, "model", "lm"), 1);
    EXPECT_EQ(text(plain->attr_obj, "doc file"), "ldoc");
    EXPECT_EQ(text(plain->attr_obj, "tooltip"), "ltip");
    // The model is accepted on this link too, but its documentation file is not passed on.
    EXPECT_NE(text(local->attr_obj, "doc file"), "ldoc");
    // Node a has the model NONE and so no module tx, yet the model change records no error on the
    // link.
    EXPECT_EQ(local->cons_errors, nullptr);
}

/* The enumerations ask the model list query for the models of the
** object's own kind: a fixed-only model is not offered to a mobile node,
** nor a simplex-only link model to a bus. */
TEST_F(Model, ModelEnumerationsQueryByKindAndKeepTheCurrentValue) {
    node_model("beta", {}, {{{"mobile_icon", "m"}}});
    node_model("Delta", {}, {{{"mobile_icon", "m"}}});
    node_model("a_fixed", {}, {{{"fixed_icon", "f"}, {"mobile_icon", ""}}});
    data_file(50, "l_bus", {{{"bus_icon", "b"}}});
    data_file(50, "l_simplex", {{{"simplex_icon", "s"}}});
    NtT_Site *mob = node(NtC_Site_Mobile_Node, "mo", "NONE", 1, 1);
    // No model of this name was written. The enumeration still lists it, as the node's current
    // value, and sorts it in ignoring case: beta, charlie, Delta.
    set_text(mob->attr_obj, "model", "charlie", 0);
    KelT_Textlist *list = Kel_Textlist_Create();
    ObjT_Attr *attr = nullptr;
    obj_attr_obtain_by_name(mob->attr_obj, "model", &attr);
    ntsp_hndl_node_model_enum(mob->attr_obj, attr, list);
    EXPECT_EQ(lines(list), (std::vector<std::string>{"beta", "charlie", "Delta", "Edit..."}));
    // The current value is compared ignoring case, so BETA is taken as beta and adds no second
    // line.
    set_text(mob->attr_obj, "model", "BETA", 0);
    // The list is used again without being emptied here; charlie is gone because the handler
    // starts it afresh.
    ntsp_hndl_node_model_enum(mob->attr_obj, attr, list);
    EXPECT_EQ(lines(list), (std::vector<std::string>{"beta", "Delta", "Edit..."}));
    NtT_Link *bus = link(NtC_Link_Bus, "b", nullptr, nullptr);
    obj_attr_obtain_by_name(bus->attr_obj, "model", &attr);
    ntsp_hndl_link_model_enum(bus->attr_obj, attr, list);
    std::vector<std::string> offered = lines(list);
    // The bus's current value may be listed as well, so the test counts single names instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "l_bus"), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "l_simplex"), 0);
    EXPECT_EQ(offered.back(), "Edit...");
    Kel_Textlist_Destroy(list);
}

// Unlike the enumerations above, the full lists hold neither the current value (NONE for this
// node) nor the closing "Edit..." line, and the handlers work without an attribute.
TEST_F(Model, FullModelListsHoldTheModelsOfTheKindSortedIgnoringCase) {
    node_model("b_fixed", {}, {{{"fixed_icon", "f"}, {"mobile_icon", ""}}});
    node_model("C_mobile", {}, {{{"fixed_icon", ""}, {"mobile_icon", "m"}}});
    data_file(49, "a_deriv", {{{"fixed_icon", "f"}}});
    data_file(50, "l_simplex", {{{"simplex_icon", "s"}}});
    data_file(51, "K_tap", {{{"tap_icon", "t"}}});
    NtT_Site *f = node(NtC_Site_Fixed_Node, "f", "NONE", 1, 1);
    NtT_Link *bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
    NtT_Link *tap = link(NtC_Link_Tap, "t", f, nullptr, 0, bus);
    KelT_Textlist *list = Kel_Textlist_Create();
    ntsp_hndl_node_model_enum_other(f->attr_obj, nullptr, list);
    // Models written by node_model and by data_file are merged into one list; C_mobile drops out
    // for its empty fixed icon.
    EXPECT_EQ(lines(list), (std::vector<std::string>{"a_deriv", "b_fixed"}));
    ntsp_hndl_link_model_enum_other(tap->attr_obj, nullptr, list);
    EXPECT_EQ(lines(list), std::vector<std::string>{"K_tap"});
    Kel_Textlist_Destroy(list);
}

TEST_F(Model, TransceiverEnumerationsOfferTheOwnChoiceThenTheFreeOnes) {
    ptp_models();
    NtT_Site *a = node(NtC_Site_Fixed_Node, "a", "m_tx", 1, 1);
    NtT_Site *b = node(NtC_Site_Fixed_Node, "b", "m_rx", 5, 1);
    NtT_Link *dup = link(NtC_Link_Duplex, "a <-> b", a, b);
    // The link now holds b.rx2, so the list for this end starts with it and the free b.rx follows,
    // although the model names rx first.
    set_text(dup->attr_obj, "receiver b", "b.rx2", 0);
    KelT_Textlist *list = Kel_Textlist_Create();
    ObjT_Attr *attr = nullptr;
    obj_attr_obtain_by_name(dup->attr_obj, "receiver b", &attr);
    ntsp_hndl_ptrx_enum(dup->attr_obj, attr, list);
    EXPECT_EQ(lines(list), (std::vector<std::string>{"b.rx2", "b.rx"}));
    // The attribute name selects the end of the duplex link: "receiver a" looks at node a, whose
    // model has a single receiver.
    obj_attr_obtain_by_name(dup->attr_obj, "receiver a", &attr);
    ntsp_hndl_ptrx_enum(dup->attr_obj, attr, list);
    EXPECT_EQ(lines(list), std::vector<std::string>{"a.rx"});
    obj_attr_obtain_by_name(dup->attr_obj, "transmitter a", &attr);
    ntsp_hndl_pttx_enum(dup->attr_obj, attr, list);
    EXPECT_EQ(lines(list), std::vector<std::string>{"a.tx"});
    node_model("m_bus", {{NdC_Module_Butx, "btx", 1e6}}, {{{"fixed_icon", "fix"}}});
    NtT_Site *c = node(NtC_Site_Fixed_Node, "c", "m_bus", 3, 5);
    NtT_Link *bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
    NtT_Link *tap = link(NtC_Link_Tap, "t", c, nullptr, 0, bus);
    obj_attr_obtain_by_name(tap->attr_obj, "transmitter", &attr);
    ntsp_hndl_butx_enum(tap->attr_obj, attr, list);
    // For a tap NONE closes the list, so the end can be left open; the lists of the duplex link
    // above have no such line.
    EXPECT_EQ(lines(list), (std::vector<std::string>{"c.btx", "NONE"}));
    ntsp_hndl_burx_enum(tap->attr_obj, attr, list);
    // Node c has a bus transmitter but no bus receiver, which leaves NONE alone.
    EXPECT_EQ(lines(list), std::vector<std::string>{"NONE"});
    Kel_Textlist_Destroy(list);
}

} // namespace
