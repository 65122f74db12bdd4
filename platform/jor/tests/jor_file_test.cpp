/*
** Tests of the two database files: a project's database and the
** self-description database written and read back whole, the refusal of
** files that are not such databases or that a change made inconsistent
** (each with its reason, nothing of it kept), a failed write leaving the
** old file whole, and the self-description database built from models.
*/
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "jor.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "yarutl.h"

namespace {

class JorFile : public tk::Model_Dirs_Test {
protected:
    JorFile() : Model_Dirs_Test("jor_file") {}

    /* A project database: a root, a node with two pairs and a port. */
    static void fill(Jor_Response_Tree &t) {
        Jor_Response_Tree_Node *root = t.root_make("net");
        Jor_Response_Tree_Node *n = root->add_child("r1", JorC_Type_Node, "net.r1");
        auto *q = new Jor_Response_Tree_Pair("machine type", "");
        q->set_required(JorC_Yes);
        n->get_entry()->add_pair(q);
        auto *a = new Jor_Response_Tree_Pair("node model", "router");
        a->set_intend(JorC_Yes);
        n->get_entry()->add_pair(a);
        n->add_child("p0", JorC_Type_Port, nullptr);
        root->add_child("l1", JorC_Type_Link, "net.l1");
    }
    /* A link model (kind 50) whose self-description of priority 3 has
    ** the requirements (JSON objects, comma separated); the model depot
    ** reads it anew. */
    static void link_model(const char *name, const std::string &reqs) {
        const std::string t = R"({"format":"nme-link-model","version":3,"data":{},)" + selfdesc_json(reqs) + "}";
        ASSERT_EQ(Kel_Tfile_Write(50, name, t.data(), t.size(), nullptr), 1);
        yardep_replace(YarI_Link_Model_Depot, name);
    }
    static std::string selfdesc_json(const std::string &reqs) {
        return R"("selfdesc":{"priority":3,"reqs":[)" + reqs + "]}";
    }
    /* Runs SQL on the database file of that kind and name. */
    void sql(int kind, const std::string &name, const std::string &text) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path(kind, name).c_str(), &db), SQLITE_OK);
        char *err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    /* Writes the tree into the typed file of that name opened for writing. */
    static void write_into(Jor_Response_Tree &t, const char *name) {
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, JORC_QA_FILE_KIND, name, nullptr, 0);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(t.write(f), 1);
        ASSERT_EQ(Kel_Tfile_Update_Close(f, JORC_QA_FILE_KIND, 1), 1);
    }
    static std::string last_error() {
        return KelX_Error_Count() ? KelX_Error_Text(KelX_Error_Count() - 1) : "";
    }
};

/* The tree's elements as "name/type/unique: charact=value(required,intend) ...". */
std::string dump(const Jor_Response_Tree_Node *n, int depth = 0) {
    if (!n) return "";
    std::string out = std::string(depth * 2, ' ') + n->get_name() + "/" +
                      std::to_string(n->get_entry()->get_type()) + "/" + n->get_entry()->get_unique_name() + ":";
    for (int i = 0; i < n->get_entry()->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *p = n->get_entry()->get_pair(i);
        out += std::string(" ") + p->get_charact() + "=" + p->get_value() + "(" +
               std::to_string(p->get_required()) + std::to_string(p->get_intend()) + ")";
    }
    out += "\n";
    for (int i = 0; i < n->num_children(); i++) out += dump(n->get_child(i), depth + 1);
    return out;
}

} // namespace

TEST_F(JorFile, AProjectDatabaseReadsBackAsItWasWritten) {
    Jor_Response_Tree t;
    fill(t);
    write_into(t, "campus");
    EXPECT_EQ(text(JORC_QA_FILE_KIND, "campus").rfind("SQLite format 3", 0), 0u);

    Jor_Response_Tree back("campus");
    EXPECT_EQ(dump(back.get_root()), dump(t.get_root()));
    EXPECT_EQ(dump(back.get_root()),
              "net/1/net:\n"
              "  r1/2/net.r1: machine type=(01) node model=router(10)\n"
              "    p0/3/net.r1.p0:\n"
              "  l1/4/net.l1:\n");
    EXPECT_STREQ(back.get_name(), "campus");
    /* Written again under its own name, a change reads back. */
    back.get_root()->get_child(0)->get_entry()->get_pair(0)->set_value("Cisco 7000");
    ASSERT_EQ(back.write(), 1);
    Jor_Response_Tree again;
    ASSERT_EQ(again.read("campus"), JorC_Tree_Read);
    EXPECT_STREQ(again.get_root()->get_child(0)->get_entry()->get_pair(0)->get_value(), "Cisco 7000");
    EXPECT_EQ(KelX_Error_Count(), 0);
}

TEST_F(JorFile, AMissingOrEmptyDatabaseGivesAnEmptyTree) {
    Jor_Response_Tree none("nothing");
    EXPECT_EQ(none.get_root(), nullptr);
    EXPECT_EQ(none.read("nothing"), JorC_Tree_Failed);
    EXPECT_EQ(KelX_Error_Count(), 0); /* a missing file is not an error */
    ASSERT_EQ(none.write(), 1);       /* an empty tree is a file of no elements */
    Jor_Response_Tree back;
    EXPECT_EQ(back.read("nothing"), JorC_Tree_Read);
    EXPECT_EQ(back.get_root(), nullptr);
    Jor_Response_Tree unnamed;
    EXPECT_EQ(unnamed.write(), -1);
}

TEST_F(JorFile, ABadFileIsRefusedWithItsReasonAndTheTreeKept) {
    const struct Case {
        const char *change; /* SQL run on a good file, or a text put in its place */
        bool text;
        const char *reason;
    } cases[] = {
        {"an import log, not a database\n", true, "it is not a question and answer database (no database header)"},
        {"", true, "it is not a question and answer database (no database header)"},
        {"PRAGMA application_id = 7", false, "it is a database, but not a question and answer database"},
        {"PRAGMA user_version = 2", false, "it is of version 2, newer than the 1 this program reads"},
        {"PRAGMA user_version = 0", false, "its version 0 is not one"},
        {"DROP TABLE pair", false, "it has no table pair"},
        {"UPDATE pair SET intend = 2 WHERE position = 1", false,
         "element 2, characteristic \"node model\": the intend flag 2 is not 0 or 1"},
        {"UPDATE pair SET required = 'yes' WHERE position = 0", false,
         "element 2, characteristic \"machine type\": the required flag yes is not 0 or 1"},
        {"UPDATE element SET type = 5 WHERE id = 4", false, "element 4: its type 5 is not 1 to 4"},
        {"UPDATE element SET type = 0 WHERE id = 4", false, "element 4: its type 0 is not 1 to 4"},
        {"UPDATE element SET parent = 9 WHERE id = 3", false,
         "element 3 names the parent 9, which is not an element"},
        {"UPDATE element SET parent = 3 WHERE id = 2", false, "element 2 is in a cycle of parents"},
        {"UPDATE element SET parent = 2 WHERE id = 1", false,
         "every element has a parent: the parents make a cycle"},
        {"UPDATE element SET parent = NULL WHERE id = 4", false, "2 elements have no parent; one is the root"},
        {"UPDATE pair SET element = 8 WHERE position = 0", false, "a pair names element 8, which is not there"},
        /* A NUL inside a text would be written back cut at it; one at the
        ** end of the text's bytes alike. */
        {"UPDATE element SET name = CAST(X'7200' AS TEXT) WHERE id = 4", false, "element 4: its name holds a NUL byte"},
        {"UPDATE element SET unique_name = CAST(X'007A' AS TEXT) WHERE id = 4", false,
         "element 4: its name holds a NUL byte"},
        {"UPDATE pair SET value = CAST(X'61006200' AS TEXT) WHERE position = 1", false,
         "element 2, characteristic \"node model\": a text holds a NUL byte"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        Jor_Response_Tree good;
        fill(good);
        write_into(good, "bad");
        if (c.text) put(JORC_QA_FILE_KIND, "bad", c.change);
        else sql(JORC_QA_FILE_KIND, "bad", c.change);
        KelX_Errors_Clear();
        Jor_Response_Tree kept;
        kept.root_make("kept");
        EXPECT_EQ(kept.read("bad"), JorC_Tree_Failed);
        EXPECT_EQ(last_error(), std::string("Question and answer database (bad) cannot be read: | ") + c.reason);
        EXPECT_EQ(dump(kept.get_root()), "kept/1/kept:\n");
    }
    /* The deepest tree that reads, and one level more. */
    for (int levels : {JORC_QA_DEPTH_MAX, JORC_QA_DEPTH_MAX + 1}) {
        Jor_Response_Tree deep;
        Jor_Response_Tree_Node *n = deep.root_make("top");
        for (int i = 1; i < levels; i++) n = n->add_child("s", JorC_Type_Subnet, "u");
        std::vector<unsigned char> image = deep.image();
        ASSERT_EQ(Kel_Tfile_Write(JORC_QA_FILE_KIND, "deep", image.data(), image.size(), nullptr), 1);
        KelX_Errors_Clear();
        EXPECT_EQ(Jor_Response_Tree().read("deep"), levels > JORC_QA_DEPTH_MAX ? JorC_Tree_Failed : JorC_Tree_Read);
        if (levels > JORC_QA_DEPTH_MAX) {
            EXPECT_EQ(last_error(), "Question and answer database (deep) cannot be read: | element 1001 lies deeper "
                                    "than 1000 levels");
        }
    }
    /* The unchanged file reads: the changes above are what was refused. */
    Jor_Response_Tree good;
    fill(good);
    ASSERT_EQ(Kel_Tfile_Write(JORC_QA_FILE_KIND, "good", good.image().data(), good.image().size(), nullptr), 1);
    EXPECT_EQ(Jor_Response_Tree().read("good"), JorC_Tree_Read);
}

TEST_F(JorFile, AWriteThatFailsLeavesTheOldFileWhole) {
    Jor_Response_Tree t("proj");
    fill(t);
    ASSERT_EQ(t.write(), 1);
    const std::string old = text(JORC_QA_FILE_KIND, "proj");
    t.get_root()->add_child("more", JorC_Type_Node, nullptr);
    for (long at : {0L, 100L, 4096L}) {
        KelX_Tfile_Write_Fail_After(at);
        EXPECT_EQ(t.write(), -1) << at;
        EXPECT_EQ(text(JORC_QA_FILE_KIND, "proj"), old) << at;
    }
    KelX_Tfile_Write_Fail_After(-1);
    ASSERT_EQ(t.write(), 1);
    EXPECT_NE(text(JORC_QA_FILE_KIND, "proj"), old);
}

TEST_F(JorFile, TheSelfDescriptionDatabaseIsBuiltFromTheModelsAndReadBack) {
    tk::net_table_install();
    link_model("ptp", R"({"name":"interface type","comparator":1,"value":"Ethernet, FDDI,10"},)"
                     R"({"name":"data rate","comparator":2,"value":"1 TO 9"})");
    link_model("bus", R"({"name":"layout","comparator":0,"value":"bus"})");
    put(50, "broken", "not a link model");
    Jor_Database db;
    EXPECT_EQ(db.get_status(), 0);
    EXPECT_EQ(db.update(JorC_Update_New, nullptr), JorC_Db_Failed); /* no name yet */
    ASSERT_EQ(db.create_file("selfdesc"), JorC_Db_Done);
    std::vector<int> steps;
    static std::vector<int> *seen;
    seen = &steps;
    ASSERT_EQ(db.update(JorC_Update_New, [](char *, int n) { seen->push_back(n); }), JorC_Db_Done);
    EXPECT_EQ(steps, (std::vector<int>{3, 1, 1, 1, -2}));
    ASSERT_EQ(db.models().size(), 2u); /* the broken one left out */
    EXPECT_EQ(db.is_dirty(), 1);
    ASSERT_EQ(db.write(), JorC_Db_Done);
    EXPECT_EQ(db.is_dirty(), 0);

    KelX_Errors_Clear();
    Jor_Database back("selfdesc", nullptr);
    EXPECT_EQ(back.get_status(), 1);
    ASSERT_EQ(back.models().size(), 2u);
    EXPECT_EQ(back.models()[1].name, "ptp");
    EXPECT_EQ(back.models()[1].priority, 3);
    ASSERT_EQ(back.models()[1].characts.size(), 2u);
    EXPECT_EQ(back.models()[1].characts[1].comparator, SelfdescC_Range);
    /* One-of lists give each value, numbers and ranges none. */
    KelT_Textlist *types = back.get_dict()->get_values_as_textlist("interface type");
    EXPECT_EQ(tk::lines(types), (std::vector<std::string>{"Ethernet", "FDDI"}));
    Kel_Textlist_Destroy(types);
    EXPECT_EQ(back.get_dict()->get_values_as_textlist("data rate"), nullptr);

    /* Unchanged models: current; a model changed: stale, until validated. */
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Stale); /* "broken" is not in it */
    Kel_Tfile_Remove(50, "broken");
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Current);
    link_model("star", R"({"name":"layout","comparator":0,"value":"star"})");
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Stale);
    ASSERT_EQ(back.update(JorC_Update_Validate, nullptr), JorC_Db_Done);
    EXPECT_EQ(back.is_dirty(), 1);
    ASSERT_EQ(back.write(), JorC_Db_Done);
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Current);
    KelT_Textlist *layouts = back.get_dict()->get_values_as_textlist("layout");
    EXPECT_EQ(tk::lines(layouts), (std::vector<std::string>{"bus", "star"}));
    Kel_Textlist_Destroy(layouts);
}

/* Derived node and link models are there beside the base models, each
** with the self-description it shows: its own, or its parent's through the
** chain; one whose chain does not read is left out.  A parent's change
** makes the database stale, and validation gives its children the new
** self-description. */
TEST_F(JorFile, TheSelfDescriptionDatabaseHoldsDerivedModelsWithWhatTheyShow) {
    tk::net_table_install();
    /* A derived model (kind 49 or 51) of the parent: its own requirements,
    ** or none to inherit. */
    auto derived = [&](int kind, const char *name, const char *parent, const char *reqs) {
        std::string t = std::string(R"({"format":")") +
                        (kind == 49 ? "nme-derived-node-model" : "nme-derived-link-model") +
                        R"(","version":6,"base":")" + parent + R"(","data":{},)" +
                        (reqs ? "\"selfdesc_inherited\":false," + selfdesc_json(reqs)
                              : std::string(R"("selfdesc_inherited":true)")) +
                        "}";
        ASSERT_EQ(Kel_Tfile_Write(kind, name, t.data(), t.size(), nullptr), 1);
    };
    link_model("ptp", R"({"name":"layout","comparator":0,"value":"ptp"})");
    derived(51, "fast", "ptp", R"({"name":"layout","comparator":0,"value":"fast"})");
    derived(51, "same", "ptp", nullptr);
    derived(51, "same_again", "same", nullptr); /* inherits through a derived parent */
    derived(51, "orphan", "nowhere", nullptr);
    tk::Node_Model nd;
    ASSERT_TRUE(tk::node_model_write("router", nd));
    derived(49, "edge", "router", nullptr);

    Jor_Database db;
    ASSERT_EQ(db.create_file("selfdesc"), JorC_Db_Done);
    ASSERT_EQ(db.update(JorC_Update_New, nullptr), JorC_Db_Done);
    ASSERT_EQ(db.write(), JorC_Db_Done);
    auto shown = [](const Jor_Database &d) {
        std::vector<std::string> out;
        for (const Jor_Selfdesc_Model &m : d.models()) {
            std::string line = std::to_string(m.kind) + " " + m.name + " (" + std::to_string(m.family()) + "):";
            for (const Jor_Selfdesc_Charact &c : m.characts) line += " " + c.name + "=" + c.value;
            out.push_back(line);
        }
        return out;
    };
    Jor_Database back;
    ASSERT_EQ(back.read("selfdesc", nullptr), JorC_Db_Stale); /* "orphan" is not in it */
    EXPECT_EQ(shown(back), (std::vector<std::string>{
                               "1 router (1):",
                               "2 ptp (2): layout=ptp",
                               "3 edge (1):",
                               "4 fast (2): layout=fast",
                               "4 same (2): layout=ptp",
                               "4 same_again (2): layout=ptp",
                           }));
    Kel_Tfile_Remove(51, "orphan");
    ASSERT_EQ(back.read("selfdesc", nullptr), JorC_Db_Current);

    /* The parent changes: stale, and validation brings its children along. */
    link_model("ptp", R"({"name":"layout","comparator":0,"value":"ring"})");
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Stale);
    ASSERT_EQ(back.update(JorC_Update_Validate, nullptr), JorC_Db_Done);
    EXPECT_EQ(back.is_dirty(), 1);
    EXPECT_EQ(shown(back)[4], "4 same (2): layout=ring");
    EXPECT_EQ(shown(back)[5], "4 same_again (2): layout=ring");
    EXPECT_EQ(shown(back)[3], "4 fast (2): layout=fast");
    ASSERT_EQ(back.write(), JorC_Db_Done);
    EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Current);
    /* Nothing changed: validation leaves the database clean. */
    ASSERT_EQ(back.update(JorC_Update_Validate, nullptr), JorC_Db_Done);
    EXPECT_EQ(back.is_dirty(), 0);
}

/* The document's example, made a database, reads as it says. */
TEST_F(JorFile, TheSelfDescriptionDatabaseDocumentsExampleReads) {
    const std::string example = tk::doc_example("selfdesc-database-file.md");
    ASSERT_NE(example.find("PRAGMA user_version = 2;"), std::string::npos) << example;
    sql(JORC_SELFDESC_FILE_KIND, "selfdesc", example);
    Jor_Database db;
    ASSERT_NE(db.read("selfdesc", nullptr), JorC_Db_Failed) << last_error();
    ASSERT_EQ(db.models().size(), 3u);
    EXPECT_EQ(db.models()[2].name, "fast_ethernet");
    EXPECT_EQ(db.models()[2].kind, JorC_Sd_Deriv_Link_Model);
    EXPECT_EQ(db.models()[2].family(), JorC_Sd_Link_Model);
    EXPECT_EQ(db.models()[0].characts.size(), 2u);
}

TEST_F(JorFile, ABadSelfDescriptionDatabaseIsRefusedWithItsReason) {
    Jor_Database db;
    ASSERT_EQ(db.create_file("selfdesc"), JorC_Db_Done);
    tk::net_table_install();
    std::string t = R"({"format":"nme-link-model","version":3,"data":{},"selfdesc":{"reqs":[{"name":"a","comparator":0,"value":"b"}]}})";
    ASSERT_EQ(Kel_Tfile_Write(50, "m", t.data(), t.size(), nullptr), 1);
    ASSERT_EQ(db.update(JorC_Update_New, nullptr), JorC_Db_Done);
    const struct {
        const char *change, *reason;
    } cases[] = {
        {"UPDATE charact SET comparator = 4", "model 1, characteristic \"a\": its comparator 4 is not 0 to 3"},
        {"UPDATE charact SET comparator = -1", "model 1, characteristic \"a\": its comparator -1 is not 0 to 3"},
        {"UPDATE model SET kind = 5",
         "model 1: its kind 5 is not 1 (node), 2 (link), 3 (derived node) or 4 (derived link)"},
        {"UPDATE model SET kind = 0",
         "model 1: its kind 0 is not 1 (node), 2 (link), 3 (derived node) or 4 (derived link)"},
        /* Version 1 held no derived models. */
        {"PRAGMA user_version = 1; UPDATE model SET kind = 3",
         "model 1: its kind 3 is not 1 (node) or 2 (link)"},
        {"UPDATE charact SET model = 5", "a characteristic names model 5, which is not there"},
        {"UPDATE model SET name = CAST(X'6D0078' AS TEXT)", "model 1: its name holds a NUL byte"},
        {"UPDATE charact SET value = CAST(X'6200' AS TEXT)", "model 1, characteristic \"a\": a text holds a NUL byte"},
        {"PRAGMA user_version = 3", "it is of version 3, newer than the 2 this program reads"},
        {"PRAGMA user_version = 9", "it is of version 9, newer than the 2 this program reads"},
        {"PRAGMA application_id = 1246712401", "it is a database, but not a self-description database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(db.write(), JorC_Db_Done);
        sql(JORC_SELFDESC_FILE_KIND, "selfdesc", c.change);
        KelX_Errors_Clear();
        Jor_Database back;
        EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Failed);
        EXPECT_EQ(back.get_status(), 0);
        EXPECT_EQ(last_error(), std::string("Self-description database (selfdesc) cannot be read: | ") + c.reason);
    }
    /* What each version holds reads: a version 1 file of node and link
    ** models, a version 2 file of derived models too. */
    const struct {
        const char *change;
        int kind;
    } reads[] = {
        {"PRAGMA user_version = 1; UPDATE model SET kind = 1", 1},
        {"PRAGMA user_version = 1", 2},
        {"UPDATE model SET kind = 3", 3},
        {"UPDATE model SET kind = 4", 4},
    };
    for (const auto &c : reads) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(db.write(), JorC_Db_Done);
        sql(JORC_SELFDESC_FILE_KIND, "selfdesc", c.change);
        Jor_Database back;
        EXPECT_NE(back.read("selfdesc", nullptr), JorC_Db_Failed) << last_error();
        ASSERT_EQ(back.models().size(), 1u);
        EXPECT_EQ(back.models()[0].kind, c.kind);
    }
    /* A project's database is not a self-description database. */
    Jor_Response_Tree qa;
    qa.root_make("x");
    std::vector<unsigned char> image = qa.image();
    EXPECT_EQ(Jor_Database().read_image(image.data(), image.size(), "qa"), JorC_Db_Failed);
}

namespace {

/* Another process that holds SQLite's lock on a database file, of the
** strength its statements take, until its pipe is closed. */
struct Db_Holder {
    pid_t pid = -1;
    int tell = -1;
    bool holding = false;
    Db_Holder(const std::string &path, const char *statements) {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) return;
        std::fflush(nullptr);
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(hold[1]);
            sqlite3 *db = nullptr;
            char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 'y'
                          : 'n';
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(hold[0], &c, 1); /* until the test closes its end */
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        char ok = 'n';
        holding = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
        tell = hold[1];
    }
    ~Db_Holder() {
        if (pid <= 0) return;
        close(tell);
        waitpid(pid, nullptr, 0);
    }
};

} // namespace

/* A program working on the database file through SQLite and the readers
** and writers here keep out of each other's way through SQLite's own
** lock: a replace is refused, nothing written, while another process reads
** or writes the file, and a read while another writes it; once that
** process lets its lock go, both go through. */
TEST_F(JorFile, AnotherProcessHoldingTheDatabaseLockIsNeverWrittenOver) {
    const struct {
        const char *holder;
        const char *statements;
        bool read_refused;
    } cases[] = {
        {"a writer in its commit (exclusive)", "BEGIN EXCLUSIVE", true},
        {"a writer before its commit (reserved)", "BEGIN IMMEDIATE", false},
        {"a reader (shared)", "BEGIN; SELECT count(*) FROM element", false},
    };
    Jor_Response_Tree t;
    fill(t);
    write_into(t, "campus");
    const std::string before = text(JORC_QA_FILE_KIND, "campus");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.holder);
        {
            Db_Holder other(path(JORC_QA_FILE_KIND, "campus"), c.statements);
            ASSERT_TRUE(other.holding);
            Jor_Response_Tree back;
            KelX_Errors_Clear();
            EXPECT_EQ(back.read("campus"), c.read_refused ? JorC_Tree_Failed : JorC_Tree_Read);
            if (c.read_refused) {
                EXPECT_EQ(last_error(), "Question and answer database (campus) cannot be read: | "
                                        "another process holds its database lock (it writes the "
                                        "file)");
            }
            KelX_Errors_Clear();
            Jor_Response_Tree changed;
            changed.root_make("other");
            EXPECT_EQ(changed.write_as("campus"), -1);
            EXPECT_EQ(last_error(), "Question and answer database (campus) cannot be written: | "
                                    "another process holds its database lock (it reads or "
                                    "writes the file); nothing was written");
            EXPECT_EQ(text(JORC_QA_FILE_KIND, "campus"), before);
            EXPECT_EQ(tk::special_state(path(JORC_QA_FILE_KIND, "campus") + "-journal"), "none");
        }
        /* The other process is gone: the read and the replace go through. */
        Jor_Response_Tree back;
        ASSERT_EQ(back.read("campus"), JorC_Tree_Read);
        ASSERT_EQ(back.write(), 1);
        EXPECT_EQ(dump(back.get_root()), dump(t.get_root()));
    }
    /* A replace locks only the file it replaces, in the first directory:
    ** a file of that name further down, which another process reads (a
    ** bundled project another program opens), neither stops the save nor
    ** is touched by it. */
    {
        const std::string mine = temp_.file("mine");
        mkdir(mine.c_str(), 0755);
        const char *dirs[] = {mine.c_str(), models.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(2, dirs), 1);
        Db_Holder other(path(JORC_QA_FILE_KIND, "campus"), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.holding);
        Jor_Response_Tree changed;
        changed.root_make("other");
        KelX_Errors_Clear();
        EXPECT_EQ(changed.write_as("campus"), 1) << last_error();
        EXPECT_EQ(text(JORC_QA_FILE_KIND, "campus"), before);
        struct stat st;
        EXPECT_EQ(::stat((mine + "/campus" + Kel_Tfile_Suffix(JORC_QA_FILE_KIND)).c_str(), &st), 0);
        const char *back[] = {models.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, back), 1);
    }
    /* The self-description database keeps the same rule. */
    Jor_Database db;
    ASSERT_EQ(db.create_file("selfdesc"), JorC_Db_Done);
    ASSERT_EQ(db.write(), JorC_Db_Done);
    const std::string sd = text(JORC_SELFDESC_FILE_KIND, "selfdesc");
    {
        Db_Holder other(path(JORC_SELFDESC_FILE_KIND, "selfdesc"), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.holding);
        Jor_Database back;
        EXPECT_EQ(back.read("selfdesc", nullptr), JorC_Db_Failed);
        EXPECT_EQ(db.write(), JorC_Db_Failed);
        EXPECT_EQ(text(JORC_SELFDESC_FILE_KIND, "selfdesc"), sd);
    }
    EXPECT_EQ(db.write(), JorC_Db_Done);
}
