/*
** Tests of the bounds every model file reader shares: how deeply a file may
** nest its objects and arrays, whatever member holds them.  Each reader is
** given a file its own writer wrote, with a member it does not know (or
** the part it reads on its own) nested to either side of the bound and far
** beyond it, where a walk of the nesting would have run out of stack.
*/
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "attr_objtab.h"
#include "nme_testkit.h"
#include "yarutl.h"

namespace {

/* A file's text and the read of such a text: 1, or -1 with the reason in
** the error prints. */
struct Reader_Case {
    const char *what;
    std::function<std::string()> written;
    std::function<int(const std::string &)> read;
};

/* The text a writer made (Kel_Alloc_Memory, size in *n), freed. */
template <class W, class M> std::string written_by(W writer, M *m) {
    size_t n = 0;
    char *text = writer(m, &n);
    std::string s(text ? text : "", text ? n : 0);
    Kel_Free_Memory(text);
    return s;
}

/* A reader's case over models made by make and freed by drop: the text
** write gives of a new model, and read(model, text) into another. */
template <class Make, class Drop, class Write, class Read>
Reader_Case reader_case(const char *what, Make make, Drop drop, Write write, Read read) {
    return {what,
            [=] {
                auto *m = make();
                std::string s = written_by(write, m);
                drop(m);
                return s;
            },
            [=](const std::string &t) {
                auto *m = make();
                int rc = read(m, t.data(), t.size());
                drop(m);
                return rc;
            }};
}

/* A model record of the caller's, emptied by init and freed by free. */
template <class M> M *held(int (*init)(M *)) {
    M *m = new M{};
    init(m);
    return m;
}
template <class M> auto let_go(void (*free_model)(M *)) {
    return [free_model](M *m) {
        free_model(m);
        delete m;
    };
}

/* The readers with the text of an empty model of each, as its writer
** writes it. */
std::vector<Reader_Case> readers() {
    std::vector<Reader_Case> cases;
    cases.push_back(reader_case(
        "network",
        [] {
            NtT_Model *m = held(nt_model_init);
            nt_model_top_subnet_add(m);
            return m;
        },
        let_go(nt_model_free), nt_model_file_text,
        [](NtT_Model *m, const char *t, size_t n) { return nt_model_file_text_read(m, t, n, "b"); }));
    cases.push_back(reader_case(
        "node", [] { return held(nd_model_init); }, let_go(nd_model_free), nd_model_file_text,
        [](NdT_Model *m, const char *t, size_t n) { return nd_model_file_text_read(m, t, n, "b"); }));
    cases.push_back(reader_case(
        "process", pr_model_create, pr_model_destroy, pr_model_file_text,
        [](PrT_Model *m, const char *t, size_t n) { return pr_model_file_text_read(m, t, n, "b"); }));
    cases.push_back(reader_case(
        "probe", [] { return held(pb_model_init); }, let_go(pb_model_free), pb_model_file_text,
        [](PbT_Model *m, const char *t, size_t n) {
            return pb_model_file_text_read(m, 0, t, n, "b");
        }));
    cases.push_back(reader_case(
        "packet format", pk_empty_model_create, pk_model_destroy, pk_model_file_text,
        [](PkT_Model *m, const char *t, size_t n) { return pk_model_file_text_read(m, t, n, "b"); }));
    cases.push_back(reader_case(
        "external system",
        [] {
            EsdT_Model *m = held(esd_model_init);
            esd_display_options_default(&m->display_options); /* as the editor does */
            return m;
        },
        let_go(esd_model_free), esd_model_file_text,
        [](EsdT_Model *m, const char *t, size_t n) { return esd_model_file_text_read(m, t, n, "b"); }));
    cases.push_back(reader_case(
        "project", [] { return pj_project_create("b"); }, pj_project_destroy, pj_project_file_text,
        [](PjT_Project *p, const char *t, size_t n) { return pj_project_file_text_read(p, t, n, "b"); }));
    cases.push_back(reader_case(
        "simulation sequence", [] { return ex_model_create("b"); }, ex_model_destroy,
        ex_model_file_text,
        [](ExT_Model *m, const char *t, size_t n) { return ex_model_file_text_read(m, t, n, "b"); }));
    /* The derived node model file, through the object library's read of
    ** its file with the model data reader. */
    cases.push_back({"derived node model",
                     [] {
                         return std::string(R"({"format": "nme-derived-node-model", "version": 1,
 "base": "router", "data": {"fixed_icon": "fixed_comm", "mobile_icon": "",
 "sat_icon": "", "doc_file": "", "tooltip": ""}})");
                     },
                     [](const std::string &t) {
                         if (Kel_Tfile_Write(NDC_DERIV_MODEL_FILE_KIND, "b", t.data(), t.size(),
                                             nullptr) != 1)
                             return -2;
                         ObjT_Deriv_Mod *r = obj_deriv_mod_create();
                         int rc = obj_deriv_mod_tfile_read(NDC_DERIV_MODEL_FILE_KIND, "b", 0, 0,
                                                           nd_file_model_data_read, r, nullptr,
                                                           OBJC_DMOD_PART_PARENT);
                         nd_model_data_destroy(static_cast<NdT_Model_Data *>(r->model_data));
                         obj_deriv_mod_destroy(r);
                         return rc;
                     }});
    return cases;
}

/* The text with a first member "zz" holding levels nested arrays (or
** objects of one member each) around a number. */
std::string with_nesting(const std::string &text, int levels, bool objects) {
    std::string open, close;
    for (int i = 0; i < levels; i++) {
        open += objects ? "{\"a\": " : "[";
        close += objects ? "}" : "]";
    }
    size_t brace = text.find('{');
    return text.substr(0, brace + 1) + "\"zz\": " + open + "1" + close + ", " +
           text.substr(brace + 1);
}

/* The text read (taken) or refused as nested too deeply. */
void expect_read(const Reader_Case &c, const std::string &text, bool taken) {
    KelX_Errors_Clear();
    int rc = c.read(text);
    if (taken) {
        EXPECT_EQ(rc, 1) << tk::errors_text();
        return;
    }
    EXPECT_EQ(rc, -1);
    EXPECT_NE(tk::errors_text().find("nested too deeply"), std::string::npos) << tk::errors_text();
}

class ReaderBounds : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"reader_bounds"};
    void SetUp() override {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        KelX_Error_Echo_Set(0);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    void TearDown() override {
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
};

TEST_F(ReaderBounds, EveryReaderTakesNestingUpToTheBoundAndRefusesDeeperWithoutWalkingIt) {
    static_assert(OBJC_JSON_DEPTH_MAX == 256, "the bound the documents give");
    for (const Reader_Case &c : readers()) {
        SCOPED_TRACE(c.what);
        KelX_Errors_Clear();
        std::string text = c.written();
        ASSERT_FALSE(text.empty()) << tk::errors_text();
        KelX_Errors_Clear();
        ASSERT_EQ(c.read(text), 1) << tk::errors_text();
        /* The top-level object is one level: a member nested 255 deep
        ** reaches the bound, one more passes it.  45,000 and 100,000
        ** levels took the whole stack of the walks that skipped them. */
        struct Depth {
            int levels;
            bool taken;
        } depths[] = {{255, true}, {256, false}, {45000, false}, {100000, false}};
        for (bool objects : {false, true})
            for (const Depth &d : depths) {
                SCOPED_TRACE(std::to_string(d.levels) + (objects ? " objects" : " arrays"));
                expect_read(c, with_nesting(text, d.levels, objects), d.taken);
            }
    }
}

/* The node editor's part of a node model file is read on its own, by
** another parser: the bound counts from the file's top all the same. */
TEST_F(ReaderBounds, TheNodeEditorsPartIsBoundAsTheFileIs) {
    Reader_Case node = readers()[1];
    std::string text = node.written();
    size_t at = text.find("\"editor\": {");
    ASSERT_NE(at, std::string::npos) << text;
    at += std::string("\"editor\": {").size();
    /* The top object and the part are two levels. */
    for (int levels : {254, 255, 100000}) {
        SCOPED_TRACE(levels);
        std::string deep = text.substr(0, at) + "\"zz\": " + std::string(levels, '[') +
                           std::string(levels, ']') + ", " + text.substr(at);
        expect_read(node, deep, levels == 254);
    }
}

TEST_F(ReaderBounds, TheDepthScanCountsBracketsOutsideTextsOnly) {
    struct Case {
        const char *text;
        int max;
        int result;
    } cases[] = {
        {"[[[]]]", 3, 1},
        {"[[[]]]", 2, -1},
        {"{\"a\": [{}]}", 3, 1},
        {"{\"a\": [{}]}", 2, -1},
        {"[\"[[[[\"]", 1, 1},         /* brackets in a text */
        {"[\"\\\"[[[[\"]", 1, 1},     /* past an escaped quote, still in the text */
        {"[\"\\\\\", [[]]]", 2, -1},  /* an escaped backslash ends before the quote */
        {"]]]][", 1, 1},              /* closings without openings count nothing */
        {"", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(obj_json_depth_check(c.text, strlen(c.text), c.max), c.result);
    }
}

} // namespace

/* ------------------------------------------------------------------------
** Object ids
*/
/* A family of objects with ids: its counter in a model that its reader
** reads, and how one object of it is added there (1, or -1). */
struct Id_Case {
    const char *what;
    const Reader_Case *file; /* the model's reader */
    std::function<void *()> make;
    std::function<void(void *)> drop;
    std::function<int *(void *)> counter;
    std::function<int(void *)> add;
    std::function<std::string(void *)> write;
};

TEST_F(ReaderBounds, TheLastIdIsGivenAndTheNextObjectRefusedAndEveryModelSavedReadsBack) {
    std::vector<Reader_Case> files = readers();
    auto node = [](void *m) { return static_cast<NdT_Model *>(m); };
    auto proc = [](void *m) { return static_cast<PrT_Model *>(m); };
    auto esd = [](void *m) { return static_cast<EsdT_Model *>(m); };
    auto probe = [](void *m) { return static_cast<PbT_Model *>(m); };
    int probe_ids = 0; /* the process's counter, for the probe case */
    Id_Case cases[] = {
        {"node modules", &files[1], [] { return static_cast<void *>(held(nd_model_init)); },
         [&](void *m) { let_go(nd_model_free)(node(m)); },
         [&](void *m) { return &node(m)->next_module_id; },
         [&](void *m) {
             NdT_Module *q = nd_module_alloc(NdC_Module_Queue, "q");
             int rc = nd_module_add(node(m), q);
             if (rc != 1) nd_module_dealloc(q);
             return rc;
         },
         [&](void *m) { return written_by(nd_model_file_text, node(m)); }},
        {"node connections", &files[1],
         [] {
             NdT_Model *m = held(nd_model_init);
             nd_module_add(m, nd_module_alloc(NdC_Module_Queue, "a"));
             nd_module_add(m, nd_module_alloc(NdC_Module_Queue, "b"));
             return static_cast<void *>(m);
         },
         [&](void *m) { let_go(nd_model_free)(node(m)); },
         [&](void *m) { return &node(m)->next_connection_id; },
         [&](void *m) {
             NdT_Connection *c = nd_connection_alloc(NdC_Conn_Stream, 0, 1);
             int rc = nd_connection_add(node(m), c);
             if (rc != 1) nd_connection_dealloc(c);
             return rc;
         },
         [&](void *m) { return written_by(nd_model_file_text, node(m)); }},
        {"process states", &files[2], [] { return static_cast<void *>(pr_model_create()); },
         [&](void *m) { pr_model_destroy(proc(m)); },
         [&](void *m) { return &proc(m)->next_state_id; },
         [&](void *m) {
             PrT_State *s = pr_state_alloc(proc(m));
             if (!s || Kel_Ll_Append_Tail(proc(m)->states, s) != 1) return -1;
             proc(m)->init_state_id = s->id;
             return 1;
         },
         [&](void *m) { return written_by(pr_model_file_text, proc(m)); }},
        {"process transitions", &files[2],
         [] {
             PrT_Model *m = pr_model_create();
             Kel_Ll_Append_Tail(m->states, pr_state_alloc(m));
             Kel_Ll_Append_Tail(m->states, pr_state_alloc(m));
             m->init_state_id = 0;
             return static_cast<void *>(m);
         },
         [&](void *m) { pr_model_destroy(proc(m)); },
         [&](void *m) { return &proc(m)->next_transition_id; },
         [&](void *m) {
             PrT_Transition *t = pr_transition_alloc(proc(m));
             if (!t) return -1;
             t->src_state_id = 0;
             t->dest_state_id = 1;
             for (int i = 0; i < 2; i++) {
                 auto *p = static_cast<HuxT_Point *>(Kel_Alloc_Memory(sizeof(HuxT_Point)));
                 *p = {static_cast<short>(i * 10), 0};
                 Kel_Ll_Append_Tail(t->path.points, p);
             }
             return Kel_Ll_Append_Tail(proc(m)->transitions, t) == 1 ? 1 : -1;
         },
         [&](void *m) { return written_by(pr_model_file_text, proc(m)); }},
        {"external system ports", &files[5],
         [] {
             EsdT_Model *m = held(esd_model_init);
             esd_display_options_default(&m->display_options);
             return static_cast<void *>(m);
         },
         [&](void *m) { let_go(esd_model_free)(esd(m)); },
         [&](void *m) { return &esd(m)->next_port_id; },
         [&](void *m) {
             EsdT_Port *p = esd_port_alloc(esd(m));
             if (!p) return -1;
             p->side = 1;
             return Kel_Ll_Append_Tail(esd(m)->ports, p) == 1 ? 1 : -1;
         },
         [&](void *m) { return written_by(esd_model_file_text, esd(m)); }},
        /* Probe ids come from one counter of the process. */
        {"probes", &files[3], [] { return static_cast<void *>(held(pb_model_init)); },
         [&](void *m) { let_go(pb_model_free)(probe(m)); },
         [&](void *) { return &probe_ids; },
         [&](void *m) {
             YarX_Probe_Next_Id_Set(probe_ids);
             PbT_Probe *p = pb_probe_alloc();
             probe_ids = YarX_Probe_Next_Id_Set(0);
             return p && pb_objbase_probe_add(probe(m)->probes, p, 1) == 1 ? 1 : -1;
         },
         [&](void *m) { return written_by(pb_model_file_text, probe(m)); }},
    };
    for (const Id_Case &c : cases) {
        SCOPED_TRACE(c.what);
        void *m = c.make();
        /* One id left: it is given, and the model reads back. */
        *c.counter(m) = INT_MAX - 1;
        KelX_Errors_Clear();
        ASSERT_EQ(c.add(m), 1) << tk::errors_text();
        EXPECT_EQ(*c.counter(m), INT_MAX);
        /* None left: refused with the reason, the counter as it was. */
        KelX_Errors_Clear();
        EXPECT_EQ(c.add(m), -1);
        EXPECT_NE(tk::errors_text().find("the model has no object id left"), std::string::npos)
            << tk::errors_text();
        EXPECT_EQ(*c.counter(m), INT_MAX);
        KelX_Errors_Clear();
        EXPECT_EQ(c.file->read(c.write(m)), 1) << tk::errors_text();
        c.drop(m);
    }
}

/* ------------------------------------------------------------------------
** Versions
*/
/* Versions count from 1: a model file of version 0 or below names none,
** and every model file reader refuses it, naming the version, as it
** refuses a later one.  (The model data documents of the derived models
** keep their own versions.) */
TEST_F(ReaderBounds, EveryModelFileReaderRefusesAVersionBelowOne) {
    std::vector<Reader_Case> cases = readers();
    cases.pop_back(); /* the derived node model */
    for (const Reader_Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.written();
        size_t at = text.find("\"version\": ");
        ASSERT_NE(at, std::string::npos) << text;
        at += std::string("\"version\": ").size();
        size_t end = text.find_first_not_of("0123456789", at);
        for (int version : {1, 0, -1}) {
            SCOPED_TRACE(version);
            std::string v = text.substr(0, at) + std::to_string(version) + text.substr(end);
            KelX_Errors_Clear();
            int rc = c.read(v);
            if (version == 1) {
                EXPECT_EQ(rc, 1) << tk::errors_text();
                continue;
            }
            EXPECT_EQ(rc, -1);
            EXPECT_NE(tk::errors_text().find("version " + std::to_string(version) + " is"),
                      std::string::npos)
                << tk::errors_text();
        }
    }
}
