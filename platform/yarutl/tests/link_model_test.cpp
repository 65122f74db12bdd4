/*
** Tests of the link model readers of the model utilities: the link model
** depot's record (keywords, comments, data, self-description) and its
** refusals, the derived link model's self-description members, and the
** derived link model self-description read through the parent chain.
*/
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "nme_testkit_net.h"
#include "yarutl_mdata.h"

namespace {

class LinkModel : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"lk_model"};
    void SetUp() override {
        tk::net_table_install();
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        YarX_Depot_Empty(YarI_Link_Model_Depot);
    }
    void TearDown() override {
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    static void write(int kind, const char *name, const std::string &text) {
        ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
    }
    static std::string link_text(const std::string &more) {
        return R"({"format":"nme-link-model","version":3,"data":{"bus_icon":"b"})" + more + "}";
    }
    /* A derived link model of that parent with the members given. */
    static void derived(const char *name, const char *parent, const std::string &more) {
        write(NTC_DERIV_LINK_MODEL_FILE_KIND, name,
              std::string(R"({"format":"nme-derived-link-model","version":4,"base":")") + parent +
                  R"(","data":{})" + more + "}");
    }
    /* The priority of the self-description read for the name, or -100
    ** when the read fails. */
    static int priority_read(const char *name) {
        SelfdescT_Base *b = Selfdesc_Base_Create();
        int p = Yar_Deriv_Link_Model_Selfdesc_Read(name, b) == 1 ? b->priority : -100;
        Selfdesc_Base_Destroy(b);
        return p;
    }
};

} // namespace

TEST_F(LinkModel, TheDepotKeepsKeywordsCommentsDataAndSelfDescription) {
    write(NTC_LINK_MODEL_FILE_KIND, "ptp",
          link_text(R"(,"keywords":["wan",7,"t1"],"comments":["first","second"],)"
                    R"("selfdesc":{"priority":4,"reqs":[{"name":"rate","comparator":2,)"
                    R"("value":"1 TO 9"}],"assgns":[{"name":"x","type":1,"value":"y"}]})"));
    void *v = nullptr;
    ASSERT_EQ(yardep_obtain(YarI_Link_Model_Depot, "ptp", &v), 1);
    auto *m = static_cast<NtT_Link_Model *>(v);
    EXPECT_EQ(tk::lines(m->keywords), (std::vector<std::string>{"wan", "t1"}));
    EXPECT_EQ(tk::lines(m->comments), (std::vector<std::string>{"first", "second"}));
    EXPECT_STREQ(m->data->bus_icon, "b");
    EXPECT_EQ(m->selfdesc->priority, 4);
    ASSERT_EQ(m->selfdesc->reqs->count, 1);
    EXPECT_STREQ(static_cast<SelfdescT_Req *>(m->selfdesc->reqs->items[0])->value, "1 TO 9");

    /* The base model's end of a chain: a copy, the depot's own untouched. */
    auto *copy = static_cast<SelfdescT_Base *>(nt_link_model_selfdesc_get("ptp"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m->selfdesc);
    EXPECT_EQ(copy->priority, 4);
    Selfdesc_Base_Destroy(copy);
    EXPECT_EQ(nt_link_model_selfdesc_get("none"), nullptr);

    /* A file of the earlier versions: no comments, an empty description. */
    write(NTC_LINK_MODEL_FILE_KIND, "old",
          R"({"format":"nme-link-model","version":2,"keywords":["k"],"data":{}})");
    ASSERT_EQ(yardep_obtain(YarI_Link_Model_Depot, "old", &v), 1);
    m = static_cast<NtT_Link_Model *>(v);
    EXPECT_EQ(Kel_Textlist_Count(m->comments), 0);
    EXPECT_EQ(m->selfdesc->reqs->count, 0);
    EXPECT_EQ(m->selfdesc->priority, 0);
}

TEST_F(LinkModel, AMalformedSelfDescriptionRefusesTheFileWithTheReason) {
    const char *bad[] = {
        R"(,"selfdesc":[])",
        R"(,"selfdesc":{"priority":"high"})",
        R"(,"selfdesc":{"reqs":{}})",
        R"(,"selfdesc":{"reqs":[{"comparator":9}]})",
        R"(,"selfdesc":{"assgns":[{"name":3}]})",
    };
    for (const char *more : bad) {
        SCOPED_TRACE(more);
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        KelX_Errors_Clear();
        write(NTC_LINK_MODEL_FILE_KIND, "bad", link_text(more));
        void *v = nullptr;
        EXPECT_NE(yardep_obtain(YarI_Link_Model_Depot, "bad", &v), 1);
        ASSERT_GE(KelX_Error_Count(), 1);
        std::string text = KelX_Error_Text(KelX_Error_Count() - 1);
        EXPECT_EQ(text.rfind("Link model does not read: | bad | its self-description: ", 0), 0u)
            << text;
        EXPECT_EQ(nt_link_model_selfdesc_get("bad"), nullptr);
    }
}

TEST_F(LinkModel, DerivedSelfDescriptionMembersReadAndWriteBack) {
    struct Case {
        const char *members;
        int rc, inherited, priority; /* priority -1: no own record */
    } cases[] = {
        {R"({"selfdesc":{"priority":5}})", 1, 0, 5},
        {R"({"selfdesc_inherited":true,"selfdesc":{"priority":5}})", 1, 1, -1},
        {R"({"selfdesc_inherited":0})", 1, 0, -1},
        {R"({"selfdesc":null})", 1, 0, -1},
        {R"({"selfdesc_inherited":2})", -1, 0, -1},
        {R"({"selfdesc_inherited":"yes"})", -1, 0, -1},
        {R"({"selfdesc":"x"})", -1, 0, -1},
        {R"({"selfdesc":{"reqs":[{"comparator":-1}]}})", -1, 0, -1},
        {R"([])", -1, 0, -1},
        {R"({"selfdesc":)", -1, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.members);
        ObjT_Deriv_Mod r;
        obj_deriv_mod_init(&r);
        std::string text = c.members;
        ASSERT_EQ(Selfdesc_File_Base_Read(&r, text.data(), text.size()), c.rc);
        if (c.rc != 1) {
            EXPECT_EQ(r.selfdesc, nullptr);
            continue;
        }
        EXPECT_EQ(r.selfdesc_inherited, c.inherited);
        auto *b = static_cast<SelfdescT_Base *>(r.selfdesc);
        EXPECT_EQ(b ? b->priority : -1, c.priority);
        /* What is written reads back the same. */
        char *out = nullptr;
        ASSERT_EQ(Selfdesc_File_Base_Write(&r, &out), 1);
        ObjT_Deriv_Mod again;
        obj_deriv_mod_init(&again);
        ASSERT_EQ(Selfdesc_File_Base_Read(&again, out, strlen(out)), 1) << out;
        EXPECT_EQ(again.selfdesc_inherited, c.inherited);
        auto *b2 = static_cast<SelfdescT_Base *>(again.selfdesc);
        /* A missing own record is written as an empty one. */
        EXPECT_EQ(b2 ? b2->priority : -1, c.inherited ? -1 : (b ? b->priority : 0));
        Kel_Free_Memory(out);
        Selfdesc_Base_Destroy(b);
        Selfdesc_Base_Destroy(b2);
    }
}

TEST_F(LinkModel, TheDerivedSelfDescriptionIsReadThroughTheParentChain) {
    write(NTC_LINK_MODEL_FILE_KIND, "base_lk", link_text(R"(,"selfdesc":{"priority":1})"));
    derived("own", "base_lk", R"(,"selfdesc":{"priority":2})");
    derived("mid", "own", R"(,"selfdesc_inherited":true)");
    derived("top", "mid", R"(,"selfdesc_inherited":true)");
    derived("from_base", "base_lk", R"(,"selfdesc_inherited":true)");
    derived("loop_a", "loop_b", R"(,"selfdesc_inherited":true)");
    derived("loop_b", "loop_a", R"(,"selfdesc_inherited":true)");
    derived("bad_parent", "../x", R"(,"selfdesc_inherited":true)");
    struct Case {
        const char *name;
        int priority;
    } cases[] = {{"base_lk", 1},     {"own", 2},         {"top", 2},
                 {"from_base", 1},   {"loop_a", -100},   {"bad_parent", -100},
                 {"missing", -100}};
    for (const Case &c : cases) EXPECT_EQ(priority_read(c.name), c.priority) << c.name;
}

/* The model data cache refuses a link model file as the depot does: the
** palette's questions (icon names, keywords) get no answer from a file
** whose attributes, assignments or self-description the depot refuses. */
TEST_F(LinkModel, TheModelDataCacheRefusesWhatTheDepotRefuses) {
    const char *const bad[] = {
        R"(,"attributes":[1])",
        R"(,"attributes":{"":1})",
        R"(,"attributes":{"a":1},"assignments":7)",
        R"(,"attributes":{"a":1},"assignments":[{"name":"b","status":1}])",
        R"(,"selfdesc":{"priority":"high"})",
    };
    for (const char *more : bad) {
        SCOPED_TRACE(more);
        write(NTC_LINK_MODEL_FILE_KIND, "lk", link_text(std::string(R"(,"keywords":["wan"])") + more));
        YarX_Depot_Empty(YarI_Link_Model_Depot);
        void *v = nullptr;
        EXPECT_NE(yardep_obtain(YarI_Link_Model_Depot, "lk", &v), 1);
        char bus[OBJC_TEXT_SIZE] = "unchanged";
        EXPECT_EQ(nt_link_model_data_icon_names_get("lk", nullptr, nullptr, bus, nullptr, nullptr,
                                                    nullptr),
                  -1);
        EXPECT_STREQ(bus, "unchanged");
        EXPECT_EQ(nt_link_model_read_keywords("lk", nullptr), -1);
    }
    /* The same file with its members in order reads in both. */
    write(NTC_LINK_MODEL_FILE_KIND, "lk",
          link_text(R"(,"keywords":["wan"],"attributes":{"a":1},)"
                    R"("assignments":[{"name":"a","status":1,"value":{"type":1,"dval":2}}])"));
    char bus[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(nt_link_model_data_icon_names_get("lk", nullptr, nullptr, bus, nullptr, nullptr, nullptr),
              1);
    EXPECT_STREQ(bus, "b");
    EXPECT_EQ(nt_link_model_read_keywords("lk", nullptr), 1);
}

/* The attribute names of network objects by kind: the bits of the node,
** subnet and link kinds, each name once; no kind, or a bit outside them,
** is refused. */
TEST_F(LinkModel, TheNetworkObjectsAttributeNamesByKind) {
    using Names = std::vector<std::string>;
    const Names link = {"name", "model", "data rate", "color", "packet formats", "Extended Attrs."};
    const Names node = {"name",     "model",     "x position", "y position",     "threshold",
                        "icon name", "priority", "condition",  "doc file",       "Extended Attrs."};
    const struct {
        int kind;
        Names names;
    } cases[] = {{16, link}, {240, link}, {7, node}, {1 | 128, [&] {
                     Names n = node;
                     for (const char *l : {"data rate", "color", "packet formats"}) n.push_back(l);
                     return n;
                 }()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        KelT_Textlist *names = Kel_Textlist_Create();
        ASSERT_EQ(nt_attr_inst_attrs_names_get(c.kind, names), 1);
        EXPECT_EQ(tk::lines(names), c.names);
        Kel_Textlist_Destroy(names);
    }
    KelT_Textlist *all = Kel_Textlist_Create();
    ASSERT_EQ(nt_attr_inst_attrs_names_get(255, all), 1);
    EXPECT_GE(Kel_Textlist_Line_Find(all, "x span"), 0); /* the subnets' */
    EXPECT_GE(Kel_Textlist_Line_Find(all, "data rate"), 0);
    Kel_Textlist_Destroy(all);
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    for (int bad : {0, -1, 256, 255 | 512}) EXPECT_EQ(nt_attr_inst_attrs_get(bad, defs), -1) << bad;
    EXPECT_EQ(nd_attr_inst_attrs_get(0xFFFFFF, defs), 1); /* no module rows here: none */
    EXPECT_EQ(nd_attr_inst_attrs_get(5, defs), -1);
    EXPECT_EQ(defs->count, 0);
    Kel_Ll_Destroy(defs);
}

/* Every reader of the model data files (the link model depot, the derived
** model reader with its data readers, the model data cache) refuses a
** header this release does not read, a data member that is no text and a
** text nested deeper than any model file may be,
** and the first two say why, naming the file. */
TEST_F(LinkModel, ModelDataHeadersAndDataAreCheckedByEveryReader) {
    /* levels nested arrays around a number */
    auto nested = [](int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); };
    struct Kind {
        int kind;
        const char *format, *base, *icon;
        int version;
    } kinds[] = {
        {NDC_DERIV_MODEL_FILE_KIND, "nme-derived-node-model", R"("base":"parent",)",
         "fixed_icon", OBJC_DERIV_MOD_VERSION},
        {NTC_LINK_MODEL_FILE_KIND, "nme-link-model", "", "bus_icon", NTC_LINK_MODEL_VERSION},
        {NTC_DERIV_LINK_MODEL_FILE_KIND, "nme-derived-link-model", R"("base":"parent",)",
         "bus_icon", OBJC_DERIV_MOD_VERSION},
    };
    for (const Kind &k : kinds) {
        const std::string current = std::to_string(k.version), later = std::to_string(k.version + 1);
        const std::string format = std::string(R"("format":")") + k.format + "\"";
        const std::string icon = std::string(R"({")") + k.icon + R"(":)";
        struct Case {
            std::string header, data;
            const char *why; /* null: it reads */
        } cases[] = {
            {format + R"(,"version":)" + current, icon + R"("x"})", nullptr},
            {format + R"(,"version":1)", icon + R"("x"})", nullptr},
            {format, icon + R"("x"})", "it has no version"},
            {format + R"(,"version":")" + current + "\"", icon + R"("x"})",
             "its version is no integer above 0"},
            {format + R"(,"version":0)", "{}", "its version is no integer above 0"},
            {format + R"(,"version":-1)", "{}", "its version is no integer above 0"},
            {format + R"(,"version":2.5)", "{}", "its version is no integer above 0"},
            {format + R"(,"version":)" + later, "{}", nullptr},
            {R"("format":"nme-other","version":1)", "{}", nullptr},
            {format + R"(,"version":1)", icon + "7}", nullptr},
            {format + R"(,"version":1)", R"({"tooltip":{"a":1}})", nullptr},
            /* Nesting at the bound is judged as data; one level more is
            ** refused before anything walks it. */
            {format + R"(,"version":1)", icon + nested(OBJC_JSON_DEPTH_MAX - 2) + "}",
             nullptr},
            {format + R"(,"version":1)", icon + nested(OBJC_JSON_DEPTH_MAX - 1) + "}",
             "nested too deeply"},
        };
        std::string reasons[] = {"", "", "", "", "", "", "",
                                 "written by a later release (version " + later +
                                     ", this release reads up to " + current + ")",
                                 std::string("its format is not \"") + k.format + "\"",
                                 std::string("its data member \"") + k.icon + "\" is no text",
                                 "its data member \"tooltip\" is no text",
                                 std::string("its data member \"") + k.icon + "\" is no text",
                                 ""};
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
            const Case &c = cases[i];
            std::string why = c.why ? c.why : reasons[i];
            SCOPED_TRACE(std::string(k.format) + ": " + c.header + " " + c.data);
            YarX_Depot_Empty(YarI_Link_Model_Depot);
            KelX_Errors_Clear();
            /* A name of its own: the cache knows each file it read. */
            const std::string name = "m" + std::to_string(k.kind) + "_" + std::to_string(i);
            write(k.kind, name.c_str(), "{" + c.header + "," + k.base + R"("data":)" + c.data + "}");
            int read;
            if (k.kind == NTC_LINK_MODEL_FILE_KIND) {
                void *v = nullptr;
                read = yardep_obtain(YarI_Link_Model_Depot, name.c_str(), &v) == 1 && v ? 1 : -1;
            } else {
                ObjT_Deriv_Mod *r = obj_deriv_mod_create();
                read = obj_deriv_mod_read(k.kind, name.c_str(),
                                          k.kind == NDC_DERIV_MODEL_FILE_KIND
                                              ? nd_file_model_data_read
                                              : nt_link_model_data_file_read,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, r, nullptr,
                                          nullptr, OBJC_DMOD_PART_PARENT | OBJC_DMOD_PART_DATA);
                if (r->model_data) {
                    if (k.kind == NDC_DERIV_MODEL_FILE_KIND)
                        nd_model_data_destroy(static_cast<NdT_Model_Data *>(r->model_data));
                    else
                        nt_link_model_data_destroy(static_cast<NtT_Link_Model_Data *>(r->model_data));
                }
                obj_deriv_mod_destroy(r);
            }
            EXPECT_EQ(read, why.empty() ? 1 : -1);
            if (!why.empty()) {
                ASSERT_GE(KelX_Error_Count(), 1);
                EXPECT_EQ(KelX_Error_Text(KelX_Error_Count() - 1),
                          std::string(k.kind == NTC_LINK_MODEL_FILE_KIND ? "Link" : "Derived") +
                              " model does not read: | " + name + " | " + why);
            }
            /* The cache of the palettes reads it as the readers do. */
            KelT_Textlist *words = Kel_Textlist_Create();
            int cached = k.kind == NDC_DERIV_MODEL_FILE_KIND
                             ? nd_model_read_keywords(name.c_str(), words)
                             : nt_link_model_read_keywords(name.c_str(), words);
            Kel_Textlist_Destroy(words);
            EXPECT_EQ(cached, why.empty() ? 1 : -1);
        }
    }
}

/* The examples of the link and derived model documents read as they say:
** the link model's keywords, self-description and data, the derived node
** model's base, keywords and icons. */
TEST_F(LinkModel, TheDocumentsExamplesRead) {
    const std::string link = tk::doc_example("link-model-file.md");
    ASSERT_NE(link, "");
    write(NTC_LINK_MODEL_FILE_KIND, "t1", link);
    void *v = nullptr;
    ASSERT_EQ(yardep_obtain(YarI_Link_Model_Depot, "t1", &v), 1) << tk::errors_text();
    auto *m = static_cast<NtT_Link_Model *>(v);
    EXPECT_EQ(tk::lines(m->keywords), (std::vector<std::string>{"wan", "T1"}));
    EXPECT_EQ(m->selfdesc->priority, 2);
    EXPECT_STREQ(m->data->duplex_icon, "duplex");

    const std::string derived = tk::doc_example("derived-model-file.md");
    ASSERT_NE(derived, "");
    write(NDC_DERIV_MODEL_FILE_KIND, "edge_router", derived);
    ObjT_Deriv_Mod *r = obj_deriv_mod_create();
    ASSERT_EQ(obj_deriv_mod_read(NDC_DERIV_MODEL_FILE_KIND, "edge_router", nd_file_model_data_read,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, r, nullptr, nullptr,
                                 OBJC_DMOD_PART_PARENT | OBJC_DMOD_PART_DATA),
              1)
        << tk::errors_text();
    EXPECT_STREQ(r->parent_name, "router");
    auto *data = static_cast<NdT_Model_Data *>(r->model_data);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->fixed_icon, "fixed_comm");
    EXPECT_STREQ(data->tooltip, "A router");
    nd_model_data_destroy(data);
    obj_deriv_mod_destroy(r);
}
