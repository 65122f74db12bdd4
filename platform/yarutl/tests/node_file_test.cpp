/*
** Tests of the node section of the model utilities: the node model file
** round trip and its refusals, the transceiver objects with their pairs,
** module names and packet format lists.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nme_testkit_net.h"
#include "yarutl_node.h"

namespace {

class NodeModel : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"nd_model"};
    void SetUp() override {
        tk::net_table_install();
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    void TearDown() override { Kel_Tfile_Dirs_Set(0, nullptr); }
    /* tx (1e6, "ip, tcp") associated with rx, and a processor. */
    NdT_Model *sample(const char *name) {
        NdT_Model *m = nd_model_create();
        snprintf(m->name, sizeof m->name, "%s", name);
        NdT_Module *tx = nd_module_alloc(NdC_Module_Pttx, "tx");
        obj_attr_set_dbl(tx->attr_obj, "channel [0].data rate", 0, 1e6);
        obj_attr_set_str(tx->attr_obj, "channel [0].packet formats", 0, " ip , tcp,,");
        tx->pos = {12, -7};
        nd_module_add(m, tx);
        nd_module_add(m, nd_module_alloc(NdC_Module_Ptrx, "rx"));
        nd_module_add(m, nd_module_alloc(NdC_Module_Processor, "proc"));
        NdT_Connection *c = nd_connection_alloc(NdC_Conn_Assoc, 0, 1);
        auto *p = static_cast<NdT_Pos *>(Kel_Alloc_Memory(sizeof(NdT_Pos)));
        *p = {3, 4};
        Kel_Ll_Append_Tail(c->path.points, p);
        nd_connection_add(m, c);
        Kel_Textlist_Append(m->keywords, "router");
        return m;
    }
};

TEST_F(NodeModel, FileRoundTrip) {
    NdT_Model *m = sample("n1");
    ASSERT_EQ(nd_model_write_file(m), 1);
    NdT_Model *r = nd_model_create();
    nd_model_free(r);
    ASSERT_EQ(nd_model_read_file(r, "n1", 0), 1);
    ASSERT_EQ(r->modules->count, 3);
    EXPECT_EQ(r->next_module_id, 3);
    EXPECT_EQ(r->next_connection_id, 1);
    NdT_Module *tx = nd_module_find_by_name(r, NdC_Module_Pttx, "tx");
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->pos.x, 12);
    EXPECT_EQ(tx->pos.y, -7);
    double rate = 0;
    obj_attr_get(nullptr, tx->attr_obj, "channel [0].data rate", &rate);
    EXPECT_EQ(rate, 1e6);
    NdT_Connection *c = static_cast<NdT_Connection *>(r->connections->items[0]);
    EXPECT_EQ(c->type, NdC_Conn_Assoc);
    EXPECT_EQ(c->path.points->count, 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(r->keywords, 0), "router");
    EXPECT_STREQ(r->node_type_icons.fixed_icon, "fixed_comm");
    /* The text the reader is given back is the text the writer made. */
    size_t n1 = 0, n2 = 0;
    char *t1 = nd_model_file_text(m, &n1), *t2 = nd_model_file_text(r, &n2);
    EXPECT_EQ(std::string(t1, n1), std::string(t2, n2));
    Kel_Free_Memory(t1);
    Kel_Free_Memory(t2);
    nd_model_destroy(m);
    nd_model_destroy(r);
}

/* A connection's path keeps the look the connection tool gave it (its
** styles and arrows) through the file; a path without one is written
** without those members, as before. */
TEST_F(NodeModel, ConnectionPathsKeepTheirLook) {
    NdT_Model *m = sample("look");
    NdT_Connection *stream = nd_connection_alloc(NdC_Conn_Stream, 2, 0);
    stream->path.tail_arrow = 1;
    stream->path.drawing_style = 2;
    stream->path.line_style = 1;
    stream->path.head_arrow = 255;
    nd_connection_add(m, stream);
    ASSERT_EQ(nd_model_write_file(m), 1);
    NdT_Model *r = nd_model_create();
    nd_model_free(r);
    ASSERT_EQ(nd_model_read_file(r, "look", 0), 1);
    ASSERT_EQ(r->connections->count, 2);
    const HuxT_Path &plain = static_cast<NdT_Connection *>(r->connections->items[0])->path;
    const HuxT_Path &drawn = static_cast<NdT_Connection *>(r->connections->items[1])->path;
    EXPECT_EQ((std::vector<int>{plain.drawing_style, plain.line_style, plain.head_arrow,
                                plain.tail_arrow}),
              (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>{drawn.drawing_style, drawn.line_style, drawn.head_arrow,
                                drawn.tail_arrow}),
              (std::vector<int>{2, 1, 255, 1}));
    size_t n = 0;
    char *text = nd_model_file_text(m, &n);
    std::string written(text, n);
    Kel_Free_Memory(text);
    EXPECT_EQ(written.find("\"tail_arrow\": 1"), written.rfind("\"tail_arrow\"")) << written;
    EXPECT_NE(written.find("\"tail_arrow\": 1"), std::string::npos) << written;
    nd_model_destroy(m);
    nd_model_destroy(r);
    /* A look beyond its range is refused. */
    std::string bad = R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[0,0],"object":{}}],"connections":[{"id":0,"type":0,"src":0,"dest":0,"tail_arrow":256,"object":{}}]})";
    NdT_Model *refused = nd_model_create();
    EXPECT_EQ(nd_model_file_text_read(refused, bad.c_str(), bad.size(), "bad"), -1);
    nd_model_destroy(refused);
}

/* As in the network model file, a text that is not UTF-8 never fails the
** save: its bad bytes are written as U+FFFD. */
TEST_F(NodeModel, TextThatIsNotUtf8IsWrittenWithReplacements) {
    NdT_Model *m = sample("n2");
    Kel_Textlist_Append(m->keywords, "\xff\xfe");
    ASSERT_EQ(nd_model_write_file(m), 1);
    EXPECT_EQ(KelX_Error_Count(), 0);
    NdT_Model *r = nd_model_create();
    ASSERT_EQ(nd_model_read_file(r, "n2", 0), 1);
    ASSERT_EQ(Kel_Textlist_Count(r->keywords), 2);
    EXPECT_STREQ(Kel_Textlist_Line_Get(r->keywords, 1), "\xef\xbf\xbd\xef\xbf\xbd");
    nd_model_destroy(m);
    nd_model_destroy(r);
}

TEST_F(NodeModel, MalformedFilesAreRefusedAndLeaveTheModelEmpty) {
    const char *bad[] = {
        "{",
        R"({"format":"nme-network-model","version":1,"modules":[],"connections":[]})",
        R"({"format":"nme-node-model","version":9,"modules":[],"connections":[]})",
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[0,0],"object":{}},{"id":0,"type":5,"pos":[0,0],"object":{}}],"connections":[]})",
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[0,0],"object":{}}],"connections":[{"id":0,"type":2,"src":0,"dest":7,"object":{}}]})",
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":44,"pos":[0,0],"object":{}}],"connections":[]})",
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[0,99999],"object":{}}],"connections":[]})",
        /* Points of another length, after the parse started on them. */
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[0,0,0],"object":{}}],"connections":[]})",
        R"({"format":"nme-node-model","version":1,"modules":[{"id":0,"type":4,"pos":[[1,2]],"object":{}}],"connections":[]})",
    };
    for (const char *text : bad) {
        NdT_Model *m = nd_model_create();
        int errs = KelX_Error_Count();
        EXPECT_EQ(nd_model_file_text_read(m, text, strlen(text), "bad"), -1) << text;
        EXPECT_EQ(m->modules, nullptr) << text;
        EXPECT_GT(KelX_Error_Count(), errs) << text;
        nd_model_destroy(m);
    }
}

/* Ids that leave no next id, and a path point out of 16-bit range after
** others were read (nothing of it may stay allocated: the sanitizer run
** checks for leaks). */
TEST_F(NodeModel, IdsWithoutANextIdAndFarPathPointsAreRefused) {
    const std::string head = R"({"format":"nme-node-model","version":1,"modules":[)";
    struct Case {
        const char *what;
        std::string text;
        const char *reason;
    } cases[] = {
        {"module id",
         head + R"({"id":2147483647,"type":4,"pos":[0,0],"object":{}}],"connections":[]})",
         "module id 2147483647 leaves no next id"},
        {"connection id",
         head +
             R"({"id":0,"type":4,"pos":[0,0],"object":{}}],"connections":[{"id":2147483647,"type":2,"src":0,"dest":0,"object":{}}]})",
         "connection id 2147483647 leaves no next id"},
        {"path point",
         head +
             R"({"id":0,"type":4,"pos":[0,0],"object":{}}],"connections":[{"id":0,"type":2,"src":0,"dest":0,"path":[[1,2],[3,70000]],"object":{}}]})",
         "connection path point is out of range"},
        /* Digits past what a 64-bit integer holds are refused by the
        ** parser, not summed (the sanitizer run holds the overflow). */
        {"long id",
         head + R"({"id":12345678901234567890,"type":4,"pos":[0,0],"object":{}}],"connections":[]})",
         "module id is not an integer"},
    };
    for (const Case &c : cases) {
        NdT_Model *m = nd_model_create();
        KelX_Errors_Clear();
        EXPECT_EQ(nd_model_file_text_read(m, c.text.data(), c.text.size(), c.what), -1) << c.what;
        ASSERT_GE(KelX_Error_Count(), 1) << c.what;
        EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find(c.reason),
                  std::string::npos)
            << KelX_Error_Text(KelX_Error_Count() - 1);
        EXPECT_EQ(m->modules, nullptr) << c.what;
        nd_model_destroy(m);
    }
    /* One below the highest int is the last id a file may hold. */
    std::string last =
        head + R"({"id":2147483646,"type":4,"pos":[0,0],"object":{}}],"connections":[]})";
    NdT_Model *m = nd_model_create();
    EXPECT_EQ(nd_model_file_text_read(m, last.data(), last.size(), "last"), 1);
    EXPECT_EQ(m->next_module_id, 2147483647);
    nd_model_destroy(m);
}

TEST_F(NodeModel, TransceiverObjectsModuleNamesAndFormats) {
    NdT_Model *m = sample("n2");
    ASSERT_EQ(nd_model_write_file(m), 1);
    nd_model_destroy(m);
    yardep_replace(YarI_Node_Model_Depot, "n2");
    KelT_Ll_Desc *list = Kel_Ll_Create();
    ASSERT_EQ(nd_chanobjs_obtain("n2", NdC_Module_Pttx, list, 0), 1);
    ASSERT_EQ(list->count, 2); /* tx alone, then the pair tx + rx */
    auto *single = static_cast<NtT_Trx_Object *>(list->items[0]);
    auto *pair = static_cast<NtT_Trx_Object *>(list->items[1]);
    EXPECT_EQ(single->count, 1);
    EXPECT_EQ(pair->count, 2);
    EXPECT_STREQ(pair->trx_name[1], "rx");
    ASSERT_EQ(nd_chanobj_pf_aspec_set(single->chanobj[0]), 1);
    ObjT_Attr *pf = nullptr;
    obj_attr_obtain_by_name(single->chanobj[0], "packet formats", &pf);
    KelT_Textlist *formats = nd_chanobj_pf_list_get(&pf->value);
    ASSERT_NE(formats, nullptr);
    ASSERT_EQ(formats->count, 2);
    EXPECT_STREQ(Kel_Textlist_Line_Get(formats, 0), "ip");
    EXPECT_STREQ(Kel_Textlist_Line_Get(formats, 1), "tcp");
    nd_chanobjs_list_free(list);
    EXPECT_EQ(nd_chanobjs_obtain("no_such_model", NdC_Module_Pttx, list, 0), -1);
    Kel_Ll_Destroy(list);
    KelT_Textlist *names = nullptr;
    ASSERT_EQ(nd_modnames_obtain("n2", NdC_Module_Ptrx, &names), 1);
    ASSERT_EQ(names->count, 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(names, 0), "rx");
    Kel_Textlist_Destroy(names);
}

} // namespace

namespace {

/* A derived node model is no node model file: the node model depot
** answers -1 for its name without a word (a node of it is placed as any
** other, and "no such file" was printed for it); a chain of derived
** models that loops is said so, naming the model. */
TEST_F(NodeModel, TheDepotPassesOverDerivedModelsAndNamesAChainThatLoops) {
    NdT_Model *base = sample("router");
    ASSERT_EQ(nd_model_write_file(base), 1);
    nd_model_destroy(base);
    auto derived = [](const char *name, const char *parent) {
        std::string text = std::string("{\"format\": \"nme-derived-node-model\", \"version\": 1, "
                                       "\"base\": \"") +
                           parent + "\", \"data\": {}}";
        ASSERT_EQ(Kel_Tfile_Write(NDC_DERIV_MODEL_FILE_KIND, name, text.data(), text.size(),
                                  nullptr),
                  1);
    };
    derived("edge", "router");
    derived("core", "edge");
    derived("selfy", "selfy");
    derived("ping", "pong");
    derived("pong", "ping");
    struct Case {
        const char *name;
        std::string said; /* "" nothing */
    } cases[] = {
        {"edge", ""},
        {"core", ""}, /* two steps from its base */
        {"selfy", "Derived model file | selfy.nd.d: | derives from itself\n"},
        {"ping", "Derived model file | ping.nd.d: | derives from itself\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KelX_Errors_Clear();
        NdT_Model *m = nullptr;
        EXPECT_EQ(nt_node_base_model_read(c.name, &m), -1);
        EXPECT_EQ(m, nullptr);
        EXPECT_EQ(tk::errors_text(), c.said);
    }
    NdT_Model *m = nullptr;
    EXPECT_EQ(nt_node_base_model_read("router", &m), 1); /* a node model reads as ever */
    KelX_Errors_Clear();
    EXPECT_EQ(nt_node_base_model_read("nowhere", &m), -1); /* a missing one is still said */
    EXPECT_NE(tk::errors_text().find("no such file"), std::string::npos);
}

/* A chain found to end at its base is not read again at the next node of
** it (each placement asks), until a typed file changes: then it is read
** anew, and what it became is said. */
TEST_F(NodeModel, AChainFoundToEndIsReadAgainOnlyAfterATypedFileChanged) {
    NdT_Model *base = sample("router");
    ASSERT_EQ(nd_model_write_file(base), 1);
    nd_model_destroy(base);
    auto derived = [](const char *name, const std::string &text) {
        ASSERT_EQ(Kel_Tfile_Write(NDC_DERIV_MODEL_FILE_KIND, name, text.data(), text.size(),
                                  nullptr),
                  1);
    };
    auto doc = [](const char *parent) {
        return std::string("{\"format\": \"nme-derived-node-model\", \"version\": 1, "
                           "\"base\": \"") +
               parent + "\", \"data\": {}}";
    };
    derived("edge", doc("router"));
    derived("core", doc("edge"));
    NdT_Model *m = nullptr;
    KelX_Errors_Clear();
    EXPECT_EQ(nt_node_base_model_read("core", &m), -1);
    EXPECT_EQ(tk::errors_text(), "");

    /* Spoiled in place, as no save does: the chain is not read again. */
    char path[KELC_TFILE_PATH_SIZE];
    ASSERT_EQ(Kel_Tfile_Path(NDC_DERIV_MODEL_FILE_KIND, "edge", path, sizeof path), 1);
    ASSERT_TRUE(tk::file_put(path, "not a model"));
    EXPECT_EQ(nt_node_base_model_read("core", &m), -1);
    EXPECT_EQ(nt_node_base_model_read("edge", &m), -1); /* passed on the way: known too */
    EXPECT_EQ(tk::errors_text(), "");

    derived("edge", doc("core")); /* a save: the loop it makes is said */
    EXPECT_EQ(nt_node_base_model_read("core", &m), -1);
    EXPECT_EQ(tk::errors_text(), "Derived model file | core.nd.d: | derives from itself\n");
    EXPECT_EQ(m, nullptr);
}

} // namespace
