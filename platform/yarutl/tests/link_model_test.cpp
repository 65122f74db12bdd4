/*
** Tests of the link model readers of the model utilities: the link model
** depot's record (keywords, comments, data, self-description) and its
** refusals, the derived link model's self-description members, and the
** derived link model self-description read through the parent chain.
*/
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nme_testkit_net.h"
#include "yarutl_mdata.h"
#include "yarutl_pm.h"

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
    /* The editor's record: its model attribute and interface too. */
    PmT_Link_Model *pm = nullptr;
    ASSERT_EQ(pm_lnk_model_alloc(&pm), 1);
    char why[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(pm_lnk_model_text_read(pm, link.data(), link.size(), why), 1) << why;
    ASSERT_EQ(pm->model_attrs->count, 1);
    auto *framing = static_cast<AttrT_Def *>(pm->model_attrs->items[0]);
    EXPECT_STREQ(framing->name, "framing");
    EXPECT_STREQ(framing->props->value.text, "ESF");
    EXPECT_EQ(framing->props->symbol_count, 2);
    EXPECT_EQ(pm->intf_descs->count, 1);
    pm_lnk_model_free(&pm);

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

/* ------------------------------------------------------------------------
** The link model editor's record and its file
*/
namespace {

/* A model attribute of every part its file form keeps: units, comments,
** a default, bounds, symbols with values and the definition's flags. */
AttrT_Def *rich_attr(const char *name) {
    AttrT_Def *d = obj_attr_def_named_create(name, AttrC_Double);
    ObjT_Attr_Props *p = d->props;
    Kel_Str_Dyn_Replace(&p->own_units, "bits/sec");
    p->units = p->own_units;
    p->comments = Kel_Textlist_Create();
    Kel_Textlist_Append(p->comments, "How fast it goes.");
    obj_attr_value_init(&p->value);
    p->value.type = AttrC_Double;
    p->value.dval = 9600;
    p->low_limit = 0;
    p->low_limit_kind = AttrC_Limit_Inclusive;
    p->high_limit = 1e9;
    p->high_limit_kind = AttrC_Limit_Exclusive;
    p->symbol_count = 2;
    p->symbols = static_cast<char **>(Kel_Alloc_Memory(2 * sizeof(char *)));
    p->symbol_values = static_cast<ObjT_Attr_Value *>(Kel_Alloc_Memory(2 * sizeof(ObjT_Attr_Value)));
    const char *names[] = {"slow", "fast"};
    const double values[] = {1200, 56000};
    for (int i = 0; i < 2; i++) {
        p->symbols[i] = nullptr;
        Kel_Str_Dyn_Replace(&p->symbols[i], names[i]);
        obj_attr_value_init(&p->symbol_values[i]);
        p->symbol_values[i].type = AttrC_Double;
        p->symbol_values[i].dval = values[i];
    }
    p->flags_a = AttrC_Flag_A_Base;
    p->flags_b = AttrC_Flag_B_Base;
    p->class_word = 3;
    return d;
}

/* A link model of every list: keywords, comments, data, a
** self-description, two model attributes, a rename of one of them and
** three assignments (a built-in attribute, which the test kit's table
** does not promote, the renamed attribute under both its names). */
PmT_Link_Model *full_model() {
    PmT_Link_Model *m = nullptr;
    if (pm_lnk_model_alloc(&m) != 1) return nullptr;
    Kel_Textlist_Append(m->keywords, "bus");
    Kel_Textlist_Append(m->keywords, "bus tap");
    Kel_Textlist_Append(m->comments, "A campus bus.");
    m->data = nt_link_model_data_create();
    Kel_Str_Dyn_Replace(&m->data->bus_icon, "bus_lk");
    Kel_Str_Dyn_Replace(&m->data->tap_icon, "bus_tap");
    Kel_Str_Dyn_Replace(&m->data->tooltip, "A bus");
    m->selfdesc->priority = 3;
    SelfdescT_Req *req = selfdesc_base_req_create();
    Kel_Str_Dyn_Replace(&req->name, "rate");
    Kel_Ll_Append_Tail(m->selfdesc->reqs, req);
    Kel_Ll_Append_Tail(m->model_attrs, rich_attr("line rate"));
    AttrT_Def *label = obj_attr_def_named_create("label", AttrC_String);
    Kel_Ll_Append_Tail(m->model_attrs, label);
    ObjT_Attr_Intf_Desc *rename = obj_attr_intf_desc_create("speed", ObjC_Intf_Set, nullptr);
    rename->names = Kel_Textlist_Create();
    Kel_Textlist_Append(rename->names, "line rate");
    Kel_Ll_Append_Tail(m->intf_descs, rename);
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    v.type = AttrC_Double;
    v.dval = 1e6;
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("data rate", ObjC_Assign_Set, &v));
    v.dval = 19200;
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("line rate", ObjC_Assign_Hidden, &v));
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("speed", ObjC_Assign_Promoted, nullptr));
    return m;
}

std::string text_of(const PmT_Link_Model *m) {
    size_t size = 0;
    char *t = pm_lnk_model_text_write(m, &size);
    std::string s = t ? std::string(t, size) : "";
    Kel_Free_Memory(t);
    return s;
}

} // namespace

/* Everything the editor keeps comes back from the file as it went in, and
** the readers that do not open the model in full (the depot, the palette's
** cache) read the same file. */
TEST_F(LinkModel, TheEditorsRecordReadsBackWhatItWrote) {
    PmT_Link_Model *m = full_model(), *back = nullptr;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(pm_lnk_model_alloc(&back), 1);
    int lock = 0;
    ASSERT_EQ(pm_lnk_model_write(m, "campus_bus", &lock), 1);
    ASSERT_EQ(pm_lnk_model_read(back, "campus_bus", &lock), 1);
    EXPECT_NE(lock, 0); /* locked for this reader */
    EXPECT_EQ(text_of(back), text_of(m));
    EXPECT_EQ(tk::lines(back->keywords), (std::vector<std::string>{"bus", "bus tap"}));
    EXPECT_EQ(back->selfdesc->priority, 3);
    ASSERT_EQ(back->model_attrs->count, 2);
    auto *rate = static_cast<AttrT_Def *>(back->model_attrs->items[0]);
    EXPECT_STREQ(rate->name, "line rate");
    EXPECT_STREQ(rate->props->units, "bits/sec");
    EXPECT_EQ(rate->props->value.dval, 9600);
    EXPECT_EQ(rate->props->high_limit_kind, AttrC_Limit_Exclusive);
    ASSERT_EQ(rate->props->symbol_count, 2);
    EXPECT_STREQ(rate->props->symbols[1], "fast");
    EXPECT_EQ(rate->props->symbol_values[1].dval, 56000);
    EXPECT_EQ(rate->props->class_word, 3);
    ASSERT_EQ(back->intf_descs->count, 1);
    EXPECT_STREQ(static_cast<ObjT_Attr_Intf_Desc *>(back->intf_descs->items[0])->attr_name, "speed");
    ASSERT_EQ(back->assignments->count, 3);
    EXPECT_EQ(obj_attr_assignlist_find(back->assignments, "line rate")->value.dval, 19200);

    /* What a link of the model offers: the assigned rows and the model
    ** attributes, with the value a link takes (a promoted one its
    ** default), and the assignments of no row with their own values. */
    KelT_Ll_Desc *defs = Kel_Ll_Create(), *assigns = Kel_Ll_Create();
    ASSERT_EQ(nt_link_model_attrs_get("campus_bus", defs, assigns), 1);
    std::vector<std::string> names;
    for (int i = 0; i < defs->count; i++) names.push_back(static_cast<AttrT_Def *>(defs->items[i])->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data rate", "label", "line rate", "speed"}));
    EXPECT_EQ(assigns->count, 3);
    obj_attrdlist_destroy(defs);
    obj_attr_assignlist_destroy(assigns);
    char bus[OBJC_TEXT_SIZE] = "", simplex[OBJC_TEXT_SIZE] = "x";
    ASSERT_EQ(nt_link_model_data_icon_names_get("campus_bus", simplex, nullptr, bus, nullptr, nullptr,
                                                nullptr),
              1);
    EXPECT_STREQ(bus, "bus_lk");
    EXPECT_STREQ(simplex, "");
    Kel_Tfile_Unlock(NTC_LINK_MODEL_FILE_KIND, "campus_bus", &lock);

    /* An assignment of nothing the interface shows goes to "attributes"
    ** with its own value; without one it is not written (no reader could
    ** take it), and the file still reads. */
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    v.type = AttrC_Double;
    v.dval = 4;
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("legacy", ObjC_Assign_Set, &v));
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("gone", ObjC_Assign_Promoted, nullptr));
    const std::string text = text_of(m);
    EXPECT_NE(text.find("\"legacy\": 4"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"gone\""), std::string::npos);
    char why[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(pm_lnk_model_text_read(back, text.data(), text.size(), why), 1) << why;
    EXPECT_EQ(back->assignments->count, 4);
    pm_lnk_model_free(&m);
    pm_lnk_model_free(&back);
}

/* The lists go to their readers as the text holds them; a text of another
** layout, an escaped member name or a list given twice (the last stands)
** reads as the document it is. */
TEST_F(LinkModel, TheEditorsReaderReadsEveryLayoutOfTheSameDocument) {
    PmT_Link_Model *m = full_model(), *back = nullptr;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(pm_lnk_model_alloc(&back), 1);
    const std::string text = text_of(m);
    const auto replaced = [&](const std::string &from, const std::string &to) {
        std::string t = text;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::string layouts[] = {
        text,
        nlohmann::json::parse(text).dump(4),
        nlohmann::json::parse(text).dump(),
        replaced("\"model_attrs\"", "\"model\\u005fattrs\""),
        replaced("{", R"({"intf_descs":[{"name":"other","status":1}],)"),
        replaced("{", " \t\r\n{ "),
    };
    for (const std::string &layout : layouts) {
        SCOPED_TRACE(layout.substr(0, 60));
        char why[OBJC_TEXT_SIZE] = "";
        ASSERT_EQ(pm_lnk_model_text_read(back, layout.data(), layout.size(), why), 1) << why;
        EXPECT_EQ(text_of(back), text);
    }
    pm_lnk_model_free(&m);
    pm_lnk_model_free(&back);
}

/* A version 5 file is a model without model attributes or descriptions;
** a file another holder locks reads all the same, read-only. */
TEST_F(LinkModel, TheEditorReadsAVersion5FileAndAFileLockedElsewhere) {
    write(NTC_LINK_MODEL_FILE_KIND, "old",
          R"({"format":"nme-link-model","version":5,"keywords":["wan"],"attributes":{"rate":1},)"
          R"("assignments":[{"name":"rate","status":1,"value":{"type":1,"dval":2}}],)"
          R"("data":{"simplex_icon":"s"}})");
    int other = 0, mine = 0;
    ASSERT_EQ(Kel_Tfile_Lock(NTC_LINK_MODEL_FILE_KIND, "old", &other), 1);
    PmT_Link_Model *m = nullptr;
    ASSERT_EQ(pm_lnk_model_alloc(&m), 1);
    ASSERT_EQ(pm_lnk_model_read(m, "old", &mine), 1);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(m->model_attrs->count, 0);
    EXPECT_EQ(m->intf_descs->count, 0);
    EXPECT_EQ(m->assignments->count, 1);
    EXPECT_STREQ(m->data->simplex_icon, "s");
    /* Its writer refuses the file the other holder locks: it stays as it was. */
    KelX_Error_Echo_Set(0);
    EXPECT_EQ(pm_lnk_model_write(m, "old", &mine), -1);
    size_t size = 0;
    char *kept = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, "old", &size);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(std::string(kept, size).find("\"version\":5"), std::string::npos);
    Kel_Free_Memory(kept);
    Kel_Tfile_Unlock(NTC_LINK_MODEL_FILE_KIND, "old", &other);
    pm_lnk_model_free(&m);
}

/* What the reader would refuse, or read back as another number, is never
** written: the write says why before it touches the file.  The largest
** doubles are numbers the file holds. */
TEST_F(LinkModel, TheEditorsWriterRefusesANumberItsReaderWouldNotTakeBack) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMax = std::numeric_limits<double>::max();
    const auto rate = [](PmT_Link_Model *m) {
        return static_cast<AttrT_Def *>(m->model_attrs->items[0])->props;
    };
    const struct {
        const char *what;
        std::function<void(PmT_Link_Model *)> make;
        const char *why; /* null: written and read back */
    } cases[] = {
        {"the largest doubles",
         [&](PmT_Link_Model *m) {
             rate(m)->low_limit = -kMax;
             rate(m)->high_limit = kMax;
             rate(m)->value.dval = kMax;
             rate(m)->symbol_values[0].dval = -kMax;
             obj_attr_assignlist_find(m->assignments, "line rate")->value.dval = kMax / 2;
         },
         nullptr},
        {"a low bound nan", [&](PmT_Link_Model *m) { rate(m)->low_limit = kNan; },
         "a bound of attribute (line rate) is not a number"},
        {"a high bound inf", [&](PmT_Link_Model *m) { rate(m)->high_limit = kInf; },
         "a bound of attribute (line rate) is not a number"},
        {"a default nan", [&](PmT_Link_Model *m) { rate(m)->value.dval = kNan; },
         "the default of attribute (line rate) is not a number"},
        {"a symbol's value inf", [&](PmT_Link_Model *m) { rate(m)->symbol_values[1].dval = -kInf; },
         "a symbol's value of attribute (line rate) is not a number"},
        {"a value set nan",
         [](PmT_Link_Model *m) { obj_attr_assignlist_find(m->assignments, "line rate")->value.dval = kNan; },
         "the value set for attribute (line rate) is not a number"},
        {"a text of no text",
         [](PmT_Link_Model *m) {
             ObjT_Attr_Value v;
             obj_attr_value_init(&v);
             v.type = AttrC_String;
             Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("label", ObjC_Assign_Set, &v));
         },
         "the value of \"label\" is not one the attribute takes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PmT_Link_Model *m = full_model(), *back = nullptr;
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(pm_lnk_model_write(m, "kept", nullptr), 1);
        size_t size = 0;
        char *before = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, "kept", &size);
        ASSERT_NE(before, nullptr);
        const std::string old(before, size);
        Kel_Free_Memory(before);
        c.make(m);
        KelX_Errors_Clear();
        const int rc = pm_lnk_model_write(m, "kept", nullptr);
        char *now = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, "kept", &size);
        ASSERT_NE(now, nullptr);
        const std::string text(now, size);
        Kel_Free_Memory(now);
        if (c.why) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(text, old) << "the old file stays";
            EXPECT_EQ(text_of(m), "") << "no text of it either";
            ASSERT_GE(KelX_Error_Count(), 1);
            EXPECT_EQ(KelX_Error_Text(KelX_Error_Count() - 1),
                      std::string("Unable to write link model | kept | ") + c.why);
        } else {
            ASSERT_EQ(rc, 1) << (KelX_Error_Count() ? KelX_Error_Text(KelX_Error_Count() - 1) : "");
            ASSERT_EQ(pm_lnk_model_alloc(&back), 1);
            char why[OBJC_TEXT_SIZE] = "";
            ASSERT_EQ(pm_lnk_model_text_read(back, text.data(), text.size(), why), 1) << why;
            EXPECT_EQ(rate(back)->low_limit, -kMax);
            EXPECT_EQ(rate(back)->high_limit, kMax);
            EXPECT_EQ(rate(back)->value.dval, kMax);
            EXPECT_EQ(rate(back)->symbol_values[0].dval, -kMax);
            EXPECT_EQ(obj_attr_assignlist_find(back->assignments, "line rate")->value.dval, kMax / 2);
            EXPECT_EQ(text_of(back), text_of(m));
            pm_lnk_model_free(&back);
        }
        pm_lnk_model_free(&m);
    }
    /* What the model attribute dialog offers is checked the same way. */
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(defs, rich_attr("ok"));
    char why[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(pm_lnk_model_attrs_check(defs, why), 1);
    EXPECT_STREQ(why, "");
    static_cast<AttrT_Def *>(defs->items[0])->props->low_limit = kNan;
    EXPECT_EQ(pm_lnk_model_attrs_check(defs, why), -1);
    EXPECT_STREQ(why, "a bound of attribute (ok) is not a number");
    obj_attrdlist_destroy(defs);
}

/* A malformed definition or description refuses the whole file, with the
** reason, and leaves the model empty; so does every depot refusal. */
TEST_F(LinkModel, TheEditorsReaderRefusesAMalformedListWhole) {
    const std::string head = R"({"format":"nme-link-model","version":6,"keywords":["k"],)";
    const std::string tail = R"("data":{"bus_icon":"b"}})";
    const std::string def = R"({"name":"a","description":{"type":1}})";
    const struct {
        std::string members;
        const char *why;
    } cases[] = {
        {R"("model_attrs":[)" + def + "],", nullptr},
        {R"("model_attrs":7,)", "model_attrs: no array"},
        {R"("model_attrs":[)" + def + "," + def + "],",
         "model_attrs: the attribute \"a\" is defined twice"},
        {R"("model_attrs":[{"name":"a"}],)", "model_attrs: the attribute \"a\" has no description"},
        {R"("model_attrs":[{"name":"","description":{"type":1}}],)",
         "model_attrs: an attribute definition has an empty name"},
        {R"("model_attrs":[{"name":"a","colour":1,"description":{"type":1}}],)",
         "model_attrs: unknown member \"colour\" of an attribute definition"},
        {R"("model_attrs":[{"name":"a","description":{"type":1,"default":"x"}}],)",
         "model_attrs: a value is not an object"},
        {R"("model_attrs":[{"name":"a","description":{"type":14,"compound":{"count":{"type":0},"attributes":[]}}}],)",
         "model_attrs: the attribute \"a\" is a compound, which no list holds"},
        {R"("intf_descs":[{"name":"t","status":9}],)", "intf_descs: "},
        {R"("intf_descs":[{"status":1}],)", "intf_descs: "},
        /* Assignments of a version 6 file name what the editor shows. */
        {R"("model_attrs":[)" + def + R"(],"assignments":[{"name":"a","status":0}],)", nullptr},
        {R"("assignments":[{"name":"data rate","status":0}],)", nullptr},
        {R"("intf_descs":[{"name":"t","status":1,"names":["color"]}],"assignments":[{"name":"t","status":0}],)",
         nullptr},
        {R"("assignments":[{"name":"nothing","status":0}],)", "assignments: no attribute nothing"},
        /* A value the attribute it names takes, under its own name or the
        ** interface's; one that it does not take is said before anything
        ** reads (a text of no text, a number beyond an inclusive bound). */
        {R"("model_attrs":[{"name":"s","description":{"type":4}}],)"
         R"("assignments":[{"name":"s","status":1,"value":{"type":4,"text":"x"}}],)",
         nullptr},
        {R"("model_attrs":[{"name":"s","description":{"type":4}}],)"
         R"("assignments":[{"name":"s","status":1,"value":{"type":4}}],)",
         "assignments: the value of \"s\" is not one the attribute takes"},
        {R"("model_attrs":[{"name":"s","description":{"type":4}}],)"
         R"("assignments":[{"name":"s","status":2,"value":{"type":4,"text":null}}],)",
         "assignments: the value of \"s\" is not one the attribute takes"},
        {R"("model_attrs":[{"name":"s","description":{"type":4}}],)"
         R"("intf_descs":[{"name":"t","status":0,"names":["s"]}],)"
         R"("assignments":[{"name":"t","status":1,"value":{"type":4}}],)",
         "assignments: the value of \"t\" is not one the attribute takes"},
        {R"("model_attrs":[{"name":"s","description":{"type":4}}],)"
         R"("assignments":[{"name":"s","status":0}],)",
         nullptr},
        {R"("model_attrs":[{"name":"r","description":{"type":1,"flags":4,"high":10}}],)"
         R"("assignments":[{"name":"r","status":1,"value":{"type":1,"dval":10}}],)",
         nullptr},
        {R"("model_attrs":[{"name":"r","description":{"type":1,"flags":4,"high":10}}],)"
         R"("assignments":[{"name":"r","status":1,"value":{"type":1,"dval":10.5}}],)",
         "assignments: the value of \"r\" is not one the attribute takes"},
        /* A list that does not parse: the whole file does not. */
        {R"("model_attrs":[{],)", "it is no JSON object"},
        {R"("intf_descs":[{"name":"t"}]],)", "it is no JSON object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.members);
        const std::string text = head + c.members + tail;
        PmT_Link_Model *m = full_model();
        ASSERT_NE(m, nullptr);
        char why[OBJC_TEXT_SIZE] = "";
        int rc = pm_lnk_model_text_read(m, text.data(), text.size(), why);
        EXPECT_EQ(rc, c.why ? -1 : 1) << why;
        /* The reason, or (ending in ": ") its head. */
        if (c.why) {
            EXPECT_EQ(std::string(why).rfind(c.why, 0), 0u) << why;
        }
        if (c.why && std::string(c.why).back() != ' ') {
            EXPECT_STREQ(why, c.why);
        }
        if (rc != 1) {
            EXPECT_NE(why[0], '\0');
            EXPECT_EQ(Kel_Textlist_Count(m->keywords), 0);
            EXPECT_EQ(m->model_attrs->count, 0);
            EXPECT_EQ(m->assignments->count, 0);
            EXPECT_EQ(m->data, nullptr);
        }
        pm_lnk_model_free(&m);
    }
    /* The file of a name: the print names it and the reason. */
    write(NTC_LINK_MODEL_FILE_KIND, "bad", head + R"("model_attrs":7,)" + tail);
    PmT_Link_Model *m = full_model();
    int lock = 0;
    KelX_Errors_Clear();
    EXPECT_EQ(pm_lnk_model_read(m, "bad", &lock), -1);
    EXPECT_EQ(lock, 0);
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_EQ(KelX_Error_Text(KelX_Error_Count() - 1),
              std::string("Link model does not read: | bad | model_attrs: no array"));
    EXPECT_EQ(pm_lnk_model_read(m, "missing", &lock), -1);
    EXPECT_EQ(Kel_Textlist_Count(m->keywords), 0);
    pm_lnk_model_free(&m);
}
