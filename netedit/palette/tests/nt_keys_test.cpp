/*
** Tests of the keyword rule: which models a keyword list matches, the
** reserved keyword "hidden", unreadable models, and the model data cache
** that the rule reads through (a changed file is read again, no other).
*/
#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

struct Keys : Palette_Test {};

TEST_F(Keys, KeywordRule) {
    struct Case {
        Words palette, model;
        int match;
    } cases[] = {
        {{}, {"router"}, 1},                   /* empty list: every visible model */
        {{""}, {}, 1},                         /* an empty keyword is skipped */
        {{}, {"hidden"}, 0},                   /* hidden stays out */
        {{""}, {"Hidden"}, 0},                 /* in any capitals */
        {{"Router"}, {"router"}, 1},           /* case is ignored */
        {{"router", "ip"}, {"router"}, 0},     /* every keyword is needed */
        {{"", "router"}, {"ip", "router"}, 1}, /* surplus model keywords do not matter */
        {{"HIDDEN"}, {"hidden"}, 1},           /* a hidden palette shows hidden models */
        {{"hidden", "router"}, {"router"}, 0}, /* ... and no others */
        {{"hidden", "router"}, {"Router", "hidden"}, 1},
        {{"router"}, {"router", "hidden"}, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string name = "m" + std::to_string(n++);
        node(name.c_str(), {"f"}, c.model);
        KelT_Textlist *kw = words(c.palette);
        EXPECT_EQ(nt_browser_node_keys_match(kw, name.c_str()), c.match)
            << "palette " << ::testing::PrintToString(c.palette) << " model "
            << ::testing::PrintToString(c.model);
        Kel_Textlist_Destroy(kw);
    }
    EXPECT_TRUE(error_texts().empty());
}

TEST_F(Keys, LinkModelsAndDerivedModelsCarryTheirOwnKeywords) {
    link("ptp", {"s"}, {"wan", "T1"});
    data_model(51, "ptp_fast", {"s"}, {"wan", "fast"});
    data_model(49, "d_router", {"f"}, {"hidden"});
    KelT_Textlist *kw = words({"t1"});
    EXPECT_EQ(nt_browser_link_keys_match(kw, "ptp"), 1);
    EXPECT_EQ(nt_browser_link_keys_match(kw, "ptp_fast"), 0);
    EXPECT_EQ(nt_browser_node_keys_match(nullptr, "d_router"), 0);
    Kel_Textlist_Destroy(kw);
}

TEST_F(Keys, AnUnreadableModelNeverMatchesAndIsNamed) {
    ASSERT_EQ(Kel_Tfile_Write(6, "broken", "{", 1, nullptr), 1);
    KelT_Textlist *kw = words({});
    EXPECT_EQ(nt_browser_node_keys_match(kw, "broken"), 0);
    EXPECT_EQ(nt_browser_link_keys_match(kw, "absent"), 0);
    std::vector<drv::Error_Print> prints = drv::error_prints();
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back().text,
              "Could not read keywords for (absent). | Ignoring this model's keywords.");
    EXPECT_EQ(prints.back().severity, 2);
    bool broken_named = false;
    for (const drv::Error_Print &p : prints)
        broken_named =
            broken_named ||
            p.text == "Could not read keywords for (broken). | Ignoring this model's keywords.";
    EXPECT_TRUE(broken_named);
    Kel_Textlist_Destroy(kw);
}

TEST_F(Keys, TheCacheRereadsOnlyAChangedFile) {
    node("a", {"f"}, {"x"});
    node("b", {"f"}, {"x"});
    link("l", {"s"}, {"x"});
    KelT_Textlist *kw = words({"x"});
    auto ask_all = [&] {
        return nt_browser_node_keys_match(kw, "a") + nt_browser_node_keys_match(kw, "b") +
               nt_browser_link_keys_match(kw, "l");
    };
    EXPECT_EQ(ask_all(), 3);
    long reads = YarX_Mdata_Cache_Reads();
    EXPECT_EQ(ask_all(), 3);
    EXPECT_EQ(YarX_Mdata_Cache_Reads(), reads);
    node("b", {"f"}, {"y"}); /* rewritten: the next question reads it again */
    EXPECT_EQ(ask_all(), 2);
    EXPECT_EQ(YarX_Mdata_Cache_Reads(), reads + 1);
    ASSERT_EQ(Kel_Tfile_Delete(50, "l"), 1);
    EXPECT_EQ(ask_all(), 1);
    Kel_Textlist_Destroy(kw);
}

} // namespace

namespace {

using namespace palette_test;

struct Model_Data : Palette_Test {};

/* A link model's attribute values reach a link that takes the model; an
** attribute the link lacks, or a value of another type, is left out. */
TEST_F(Model_Data, ALinkTakesItsModelsAttributeValues) {
    std::string text =
        "{\"format\":\"nme-link-model\",\"version\":2,\"attributes\":{\"data rate\":2048,"
        "\"no such\":1,\"packet formats\":\"ip\",\"name\":[1]},\"data\":{\"duplex_icon\":\"d\"}}";
    ASSERT_EQ(Kel_Tfile_Write(50, "fast", text.data(), text.size(), nullptr), 1);
    NtT_Link *l = tk::add_link(m(), NtC_Link_Duplex, "l", nullptr, nullptr);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(obj_attr_set_str(l->attr_obj, "model", 0, "fast"), 1);
    EXPECT_EQ(nt_object_attr_link_update(m(), l, l->attr_obj, 0), 1);
    EXPECT_EQ(tk::attr_text(l->attr_obj, "data rate"), "2048");
    EXPECT_EQ(tk::attr_text(l->attr_obj, "packet formats"), "ip");
    EXPECT_EQ(tk::attr_text(l->attr_obj, "name"), "l");
    EXPECT_EQ(nt_object_attr_link_update(m(), l, nullptr, 0), -1);
}

} // namespace
