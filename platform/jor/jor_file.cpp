/*
** The question and answer database file (kind 69): a SQLite database
** image of elements and pairs (docs/qa-database-file.md), read whole into
** a tree and written whole from one, both through the OS layer's typed
** files; and the SQLite helpers the self-description database shares.
*/
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "jor_int.h"

namespace jor {

// Reading runs from the file lock through the typed file's bytes to a private in-memory SQLite
// copy, then into plain rows, and only rows that pass each check become tree nodes. Writing goes
// the other way: the tree is inserted into a new in-memory database, whose serialized bytes go out
// while the old file's lock is held. The helpers in namespace jor know nothing of elements; they
// report a failure by a false or empty result and a reason in why, and their callers print it.
// Pairs belong to the row buffer until the tree takes them, so a refusal at any point before that
// frees them and leaves the old tree alone.
void refuse(const char *what, const char *source, const std::string &why) {
    std::string head = std::string(what) + " (" + (source ? source : "") + ") cannot be read:";
    Kel_Error_Print(2, "Jor", head.c_str(), why.c_str(), nullptr);
}

// Checks from the cheapest to the dearest: header bytes, then a private copy opened by SQLite,
// then the two numbers that mark the format, then the tables. Row contents are not looked at here;
// the caller does that on the open db.
bool image_open(Db &db, const void *data, size_t size, int app_id, int max_version,
                const char *what, const std::vector<const char *> &tables, std::string *why) {
    static const char magic[] = "SQLite format 3"; /* with its NUL: the header's 16 bytes */
    // 100 bytes is the size of SQLite's file header. The size is tested first, so the 16 bytes
    // compared are there, and an empty image is refused without data being touched.
    if (size < 100 || std::memcmp(data, magic, sizeof magic) != 0) {
        *why = std::string("it is not a ") + what + " (no database header)";
        return false;
    }
    if (sqlite3_open_v2(":memory:", &db.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *why = "no database connection could be made";
        return false;
    }
    /* A file from outside: no function of its schema runs with rights. */
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // The buffer has to come from SQLite's own allocator, because FREEONCLOSE below hands it to
    // the connection, which releases it with sqlite3_free. The caller's data is thus not needed
    // after this function returns.
    auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(size));
    if (!copy) {
        *why = "out of memory";
        return false;
    }
    std::memcpy(copy, data, size);
    // When this call fails with FREEONCLOSE set, SQLite has already freed copy, so the error path
    // must not free it again.
    if (sqlite3_deserialize(db.db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        *why = std::string("it is not a ") + what;
        return false;
    }
    auto pragma = [&](const char *sql, int *value) {
        Stmt s(db.db, sql);
        if (!s.st || sqlite3_step(s.st) != SQLITE_ROW) return false;
        *value = sqlite3_column_int(s.st, 0);
        return true;
    };
    int id = 0, version = 0;
    if (!pragma("PRAGMA application_id", &id) || !pragma("PRAGMA user_version", &version)) {
        *why = std::string("it is not a ") + what + " (" + sqlite3_errmsg(db.db) + ")";
        return false;
    }
    // The application id is tested before the version, since a version number means something only
    // within its own format.
    if (id != app_id) {
        *why = std::string("it is a database, but not a ") + what;
        return false;
    }
    // With max_version 1, a file of version 2 is refused as newer, 0 or a negative number falls to
    // the next test, and 1 passes. A database whose version was never set reads as 0.
    if (version > max_version) {
        *why = "it is of version " + std::to_string(version) + ", newer than the " +
               std::to_string(max_version) + " this program reads";
        return false;
    }
    if (version < 1) {
        *why = "its version " + std::to_string(version) + " is not one";
        return false;
    }
    for (const char *table : tables) {
        Stmt s(db.db, "SELECT type FROM sqlite_schema WHERE name = ?1");
        if (!s.st) {
            *why = sqlite3_errmsg(db.db);
            return false;
        }
        sqlite3_bind_text(s.st, 1, table, -1, SQLITE_STATIC);
        // The type is compared as well as the name: a view called "element" answers "view" and is
        // refused, so the later queries read real tables.
        const unsigned char *type = sqlite3_step(s.st) == SQLITE_ROW ? sqlite3_column_text(s.st, 0) : nullptr;
        if (!type || std::strcmp(reinterpret_cast<const char *>(type), "table") != 0) {
            *why = std::string("it has no table ") + table;
            return false;
        }
    }
    return true;
}

// Makes the empty database an image is built in. The two numbers set here are the ones image_open
// tests, so both sides must be given the same id and a version the reader accepts.
bool memory_open(Db &db, const char *schema, int app_id, int version, std::string *why) {
    if (sqlite3_open_v2(":memory:", &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        *why = "no database connection could be made";
        return false;
    }
    // Without a journal nothing can be rolled back. That suits a scratch database which is dropped
    // whole on an error, but code using it must not count on ROLLBACK.
    std::string sql = std::string("PRAGMA journal_mode = OFF; PRAGMA application_id = ") +
                      std::to_string(app_id) + "; PRAGMA user_version = " + std::to_string(version) +
                      ";" + schema;
    if (sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db.db);
        return false;
    }
    return true;
}

// Answers false only when another process holds a conflicting lock. A missing file, one that is
// not regular, or one that SQLite cannot open or lock for another reason gives true, so true does
// not prove that a lock is held. On success the transaction is left open in db_, and it is this
// open transaction that keeps the lock.
bool File_Lock::take(int kind, const char *name, bool exclusive, std::string *why) {
    char path[KELC_TFILE_PATH_SIZE];
    struct stat st;
    /* A read locks the file it reads, the first the directories hold; a
    ** replace the one it replaces, in the first directory, where writes go
    ** (a file of that name further down is another process's to read). */
    int found = -1;
    if (name && !exclusive) found = Kel_Tfile_Path(kind, name, path, sizeof path);
    else if (name && Kel_Tfile_Dir_Count() > 0)
        found = Kel_Tfile_Compose_Path(kind, name, Kel_Tfile_Dir_Get(0), path, sizeof path);
    if (found != 1 || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return true; /* no file, or one its read refuses */
    const int flags = exclusive ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path, &db_.db, flags, nullptr) != SQLITE_OK) return true;
    // No waiting: a conflicting lock is reported at once instead of stalling the caller.
    sqlite3_busy_timeout(db_.db, 0);
    // BEGIN EXCLUSIVE conflicts with readers as well as writers, while the read side takes a
    // shared lock, so several readers can go on together.
    int rc = sqlite3_exec(db_.db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !exclusive) { /* a deferred transaction locks at its first read */
        // Reading the version touches the file and so takes the shared lock. Because of the BEGIN
        // before it, the lock outlasts this statement; without the transaction it would go when
        // the statement ends.
        Stmt s(db_.db, "PRAGMA user_version");
        rc = s.st ? sqlite3_step(s.st) : sqlite3_errcode(db_.db);
    }
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return true; /* held, or no database to lock */
    *why = exclusive ? "another process holds its database lock (it reads or writes the file); "
                       "nothing was written"
                     : "another process holds its database lock (it writes the file)";
    return false;
}

std::vector<unsigned char> memory_image(Db &db, std::string *why) {
    sqlite3_int64 size = 0;
    // Flags of 0 ask for a copy in SQLite's memory, which is why it is released with sqlite3_free
    // once the vector has its own.
    unsigned char *data = sqlite3_serialize(db.db, "main", &size, 0);
    if (!data) {
        *why = "the database image could not be made";
        return {};
    }
    std::vector<unsigned char> out(data, data + size);
    sqlite3_free(data);
    return out;
}

std::string column_text(sqlite3_stmt *st, int col) {
    // The text is asked for before the byte count, because the call may convert the value to UTF-8
    // and the count must be that of the converted text. A NULL column gives an empty string.
    const unsigned char *t = sqlite3_column_text(st, col);
    return t ? std::string(reinterpret_cast<const char *>(t), sqlite3_column_bytes(st, col)) : "";
}

// Names and pair texts go on to the tree as C strings, which end at the first NUL: "a", NUL, "b"
// would silently become "a". The reader uses this test to refuse such a text instead.
bool text_holds_nul(sqlite3_stmt *st, int col) {
    const unsigned char *t = sqlite3_column_text(st, col);
    const int n = sqlite3_column_bytes(st, col);
    return t && memchr(t, 0, static_cast<size_t>(n)) != nullptr;
}

} // namespace jor

/* ========================================================================
** Reading a question and answer database
*/

namespace {

const char *kQaWhat = "question and answer database";

// The inserts in image() give their values by position, so the column order here and the parameter
// numbers there must change together. A NULL parent marks the root, and the key of pair allows one
// pair per position of an element.
const char *kQaSchema =
    "CREATE TABLE element(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT NOT NULL,"
    " type INTEGER NOT NULL, unique_name TEXT NOT NULL);"
    "CREATE INDEX element_unique ON element(unique_name, type);"
    "CREATE TABLE pair(element INTEGER NOT NULL, position INTEGER NOT NULL,"
    " charact TEXT NOT NULL, value TEXT NOT NULL, required INTEGER NOT NULL,"
    " intend INTEGER NOT NULL, PRIMARY KEY(element, position)) WITHOUT ROWID;";

/* One element row as read, before the tree is made. */
struct Row {
    sqlite3_int64 id, parent;
    // Tells a root from an element whose parent is 0: a NULL parent also reads as 0 in the field
    // above, so that field counts only when this one is true.
    bool has_parent;
    std::string name, unique_name;
    int type;
    std::vector<size_t> children;                       /* row indexes */
    std::vector<Jor_Response_Tree_Pair *> pairs;        /* owned until handed to the tree */
};

std::string text_of(sqlite3_stmt *st, int col) { return jor::column_text(st, col); }

bool is_int(sqlite3_stmt *st, int col) { return sqlite3_column_type(st, col) == SQLITE_INTEGER; }
bool is_text(sqlite3_stmt *st, int col) { return sqlite3_column_type(st, col) == SQLITE_TEXT; }

/* Frees the pairs of rows not handed over. */
struct Rows {
    std::vector<Row> rows;
    ~Rows() {
        for (Row &r : rows)
            for (Jor_Response_Tree_Pair *p : r.pairs) delete p;
    }
};

/* The row of an element id, or -1: the rows are in ascending order of id. */
long row_of(const Rows &rows, sqlite3_int64 id) {
    // Needs ids that rise strictly, which the element pass enforces. With ids 1, 4 and 9, asking
    // for 4 gives index 1; asking for 5 lands on 9, which does not match, and gives -1.
    auto at = std::lower_bound(rows.rows.begin(), rows.rows.end(), id,
                               [](const Row &r, sqlite3_int64 v) { return r.id < v; });
    return at != rows.rows.end() && at->id == id ? static_cast<long>(at - rows.rows.begin()) : -1;
}

// Loads the elements, attaches the pairs, links children to parents, then walks from the root to
// prove that the rows form one tree. On false, out may be partly filled; its destructor frees the
// pairs already made.
bool qa_rows_read(sqlite3 *db, Rows &out, std::string *why) {
    {
        jor::Stmt s(db, "SELECT id, parent, name, type, unique_name FROM element ORDER BY id");
        // The comma form used throughout this function stores the reason first and then returns
        // false.
        if (!s.st) return *why = sqlite3_errmsg(db), false;
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            Row r{};
            if (!is_int(s.st, 0)) return *why = "an element has an id that is not an integer", false;
            r.id = sqlite3_column_int64(s.st, 0);
            auto at = [&r] { return "element " + std::to_string(r.id) + ": "; }; /* made on a refusal only */
            r.has_parent = sqlite3_column_type(s.st, 1) != SQLITE_NULL;
            if (r.has_parent && !is_int(s.st, 1)) return *why = at() + "its parent is not an element id", false;
            r.parent = sqlite3_column_int64(s.st, 1);
            if (!is_text(s.st, 2) || !is_text(s.st, 4)) return *why = at() + "its name is not a text", false;
            if (jor::text_holds_nul(s.st, 2) || jor::text_holds_nul(s.st, 4))
                return *why = at() + "its name holds a NUL byte", false;
            r.name.assign(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 2)), sqlite3_column_bytes(s.st, 2));
            r.unique_name.assign(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 4)),
                                 sqlite3_column_bytes(s.st, 4));
            // The range is tested on the 64-bit value, before it is narrowed: 4294967297 would
            // become 1 as a 32-bit int and pass for a subnet.
            sqlite3_int64 type = sqlite3_column_int64(s.st, 3);
            if (!is_int(s.st, 3) || type < 1 || type > 4)
                return *why = at() + "its type " + text_of(s.st, 3) + " is not 1 to 4", false;
            r.type = static_cast<int>(type);
            // A foreign file may declare id without a primary key, so duplicates can occur. The
            // sort puts them side by side, which makes a comparison with the last row enough.
            if (!out.rows.empty() && out.rows.back().id >= r.id) return *why = at() + "the id is there twice", false;
            out.rows.push_back(std::move(r));
        }
        if (rc != SQLITE_DONE) return *why = sqlite3_errmsg(db), false;
    }
    {
        // The sort brings an element's pairs together and in order. The positions themselves are
        // not kept: 0, 5 and 7 become indexes 0, 1 and 2, and the next write numbers them that
        // way.
        jor::Stmt s(db, "SELECT element, charact, value, required, intend FROM pair"
                        " ORDER BY element, position");
        if (!s.st) return *why = sqlite3_errmsg(db), false;
        int rc;
        long row = -1;             /* the row of the pairs' element */
        sqlite3_int64 element = 0; /* its id */
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            sqlite3_int64 el = sqlite3_column_int64(s.st, 0);
            // The row is searched for only when the element id changes, so a run of pairs of one
            // element costs a single search. An id that is not an integer resets the row to -1 and
            // is refused just below.
            if (row < 0 || el != element || !is_int(s.st, 0)) {
                row = is_int(s.st, 0) ? row_of(out, el) : -1;
                element = el;
            }
            if (row < 0) return *why = "a pair names element " + text_of(s.st, 0) + ", which is not there", false;
            auto at = [&] {
                return "element " + std::to_string(el) + ", characteristic \"" + text_of(s.st, 1) + "\": ";
            };
            if (!is_text(s.st, 1) || !is_text(s.st, 2)) return *why = at() + "a text is not a text", false;
            if (jor::text_holds_nul(s.st, 1) || jor::text_holds_nul(s.st, 2))
                return *why = at() + "a text holds a NUL byte", false;
            // The setters turn anything but 0 into JorC_No, so a 2 would be changed without
            // notice; the strict test refuses it first.
            for (int col : {3, 4}) {
                sqlite3_int64 f = sqlite3_column_int64(s.st, col);
                if (!is_int(s.st, col) || (f != JorC_Yes && f != JorC_No))
                    return *why = at() + (col == 3 ? "the required flag " : "the intend flag ") +
                                  text_of(s.st, col) + " is not 0 or 1",
                           false;
            }
            auto *p = new Jor_Response_Tree_Pair(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 1)),
                                                 reinterpret_cast<const char *>(sqlite3_column_text(s.st, 2)));
            p->set_required(sqlite3_column_int(s.st, 3));
            p->set_intend(sqlite3_column_int(s.st, 4));
            out.rows[row].pairs.push_back(p);
        }
        if (rc != SQLITE_DONE) return *why = sqlite3_errmsg(db), false;
    }
    /* The parents: one root, every parent an element, no cycle. */
    size_t roots = 0, root = 0;
    // The links wait until all rows are in, because a file may give a parent a higher id than its
    // child. As the index rises, each children list ends up in ascending order of id.
    for (size_t i = 0; i < out.rows.size(); i++) {
        Row &r = out.rows[i];
        if (!r.has_parent) {
            roots++;
            root = i;
            continue;
        }
        long p = row_of(out, r.parent);
        if (p < 0)
            return *why = "element " + std::to_string(r.id) + " names the parent " +
                          std::to_string(r.parent) + ", which is not an element",
                   false;
        out.rows[p].children.push_back(i);
    }
    // A database without elements is valid and gives an empty tree. It holds no pairs either,
    // since any pair would have been refused above for naming an absent element.
    if (out.rows.empty()) return true;
    if (roots != 1) {
        if (roots == 0) return *why = "every element has a parent: the parents make a cycle", false;
        return *why = std::to_string(roots) + " elements have no parent; one is the root", false;
    }
    // An explicit stack keeps a deep file from using up the call stack before the depth test
    // refuses it. Level 1000 still passes, 1001 does not. Each row has at most one parent and the
    // root has none, so the walk meets no row twice and ends even when the file holds a cycle
    // elsewhere.
    std::vector<std::pair<size_t, int>> stack{{root, 1}}; /* row and its depth */
    size_t reached = 0;
    while (!stack.empty()) {
        auto [i, depth] = stack.back();
        stack.pop_back();
        if (depth > JORC_QA_DEPTH_MAX)
            return *why = "element " + std::to_string(out.rows[i].id) + " lies deeper than " +
                          std::to_string(JORC_QA_DEPTH_MAX) + " levels",
                   false;
        reached++;
        for (size_t c : out.rows[i].children) stack.push_back({c, depth + 1});
    }
    // Take element 1 as the root, 2 below 1, and 3 and 4 as each other's parent: there is one root
    // and every parent exists, yet the walk reaches 2 of 4 rows.
    if (reached != out.rows.size()) {
        for (size_t i = 0; i < out.rows.size(); i++) {
            /* An element below no root: its parents make a cycle. */
            sqlite3_int64 at = out.rows[i].id;
            // Climbs from row i towards the root. A chain without a repeat has fewer moves than
            // there are rows, so one that still has a parent after the limit is going round; in
            // the example above, element 3 is the one reported.
            size_t steps = 0, j = i;
            while (out.rows[j].has_parent && steps++ <= out.rows.size()) j = row_of(out, out.rows[j].parent);
            if (out.rows[j].has_parent)
                return *why = "element " + std::to_string(at) + " is in a cycle of parents", false;
        }
    }
    return true;
}

} // namespace

// Everything that can be refused is tested on the separate rows before clear() runs, which is what
// keeps the present tree intact on failure. The source text serves only the error print.
JorT_Status Jor_Response_Tree::read_image(const void *data, size_t size, const char *source) {
    jor::Db db;
    std::string why;
    Rows rows;
    if (!jor::image_open(db, data, size, JORC_QA_APP_ID, JORC_QA_VERSION, kQaWhat,
                         {"element", "pair"}, &why) ||
        !qa_rows_read(db.db, rows, &why)) {
        jor::refuse("Question and answer database", source, why);
        return JorC_Tree_Failed;
    }
    clear();
    if (rows.rows.empty()) return JorC_Tree_Read;
    /* The tree, made from the root down in the order of the ids. */
    size_t root = 0;
    while (rows.rows[root].has_parent) root++;
    // Each entry holds a row and the node already made for its parent, so a node is made after its
    // parent.
    std::vector<std::pair<size_t, Jor_Response_Tree_Node *>> stack{{root, nullptr}};
    while (!stack.empty()) {
        auto [i, parent] = stack.back();
        stack.pop_back();
        Row &r = rows.rows[i];
        Jor_Response_Tree_Node *n = node_make(parent, r.name.c_str(), r.type, r.unique_name.c_str());
        // Only the first entry has no parent, as the checks allowed exactly one root.
        if (!parent) root_ = n;
        for (Jor_Response_Tree_Pair *p : r.pairs) n->entry_->add_pair(p);
        // The entry now owns these pairs. Without the clear, the destructor of rows would delete
        // them a second time.
        r.pairs.clear();
        // Pushed last to first, so the child with the lowest id comes off next: for children 2 and
        // 5, the whole subtree of 2 is made before 5.
        for (auto it = r.children.rbegin(); it != r.children.rend(); ++it) stack.push_back({*it, n});
    }
    return JorC_Tree_Read;
}

JorT_Status Jor_Response_Tree::read(const char *name) {
    size_t size = 0;
    // A missing database is an ordinary case and fails without an error print, unlike a locked or
    // damaged one.
    if (!name || !Kel_Tfile_Exists(JORC_QA_FILE_KIND, name)) return JorC_Tree_Failed;
    jor::File_Lock lock; /* held while the file is read */
    std::string why;
    if (!lock.take(JORC_QA_FILE_KIND, name, false, &why)) {
        jor::refuse("Question and answer database", name, why);
        return JorC_Tree_Failed;
    }
    char *data = Kel_Tfile_Read_Text(JORC_QA_FILE_KIND, name, &size);
    if (!data) return JorC_Tree_Failed;
    JorT_Status st = read_image(data, size, name);
    // The image was copied while it was being opened and the tree holds its own texts, so the
    // bytes can go whatever the result.
    Kel_Free_Memory(data);
    // The name changes only after a successful read, so a later write() after a failure still goes
    // to the file the tree came from.
    if (st != JorC_Tree_Failed) name_ = name;
    return st;
}

/* ========================================================================
** Writing
*/

std::vector<unsigned char> Jor_Response_Tree::image() const {
    jor::Db db;
    std::string why;
    if (!jor::memory_open(db, kQaSchema, JORC_QA_APP_ID, JORC_QA_VERSION, &why)) {
        Kel_Error_Print(2, "Jor", "Question and answer database cannot be written:", why.c_str(), nullptr);
        return {};
    }
    // One transaction spans all the inserts instead of one for each row. Its result need not be
    // tested here: if it did not start, the COMMIT below fails and the image is refused.
    sqlite3_exec(db.db, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true; /* every row went in */
    {
        jor::Stmt el(db.db, "INSERT INTO element VALUES(?1, ?2, ?3, ?4, ?5)");
        jor::Stmt pr(db.db, "INSERT INTO pair VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        ok = el.st && pr.st;
        /* Ids in depth-first order from 1, so a reader meets every parent
        ** before its children. */
        sqlite3_int64 next = 1;
        // The number is the parent's id. Ids start at 1, which leaves 0 free to mean no parent; it
        // is stored as NULL.
        std::vector<std::pair<const Jor_Response_Tree_Node *, sqlite3_int64>> stack;
        if (root_) stack.push_back({root_, 0});
        while (ok && !stack.empty()) {
            auto [n, parent] = stack.back();
            stack.pop_back();
            sqlite3_int64 id = next++;
            // A statement that has been stepped must be reset before SQLite accepts new bindings
            // for it.
            sqlite3_reset(el.st);
            sqlite3_bind_int64(el.st, 1, id);
            if (parent) sqlite3_bind_int64(el.st, 2, parent);
            else sqlite3_bind_null(el.st, 2);
            // SQLITE_STATIC spares a copy and is sound because the tree's text stays unchanged
            // until the step below has used it.
            sqlite3_bind_text(el.st, 3, n->name_.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(el.st, 4, n->entry_->get_type());
            sqlite3_bind_text(el.st, 5, n->entry_->get_unique_name(), -1, SQLITE_STATIC);
            ok = sqlite3_step(el.st) == SQLITE_DONE;
            for (int i = 0; ok && i < n->entry_->num_pairs(); i++) {
                const Jor_Response_Tree_Pair *p = n->entry_->get_pair(i);
                sqlite3_reset(pr.st);
                sqlite3_bind_int64(pr.st, 1, id);
                sqlite3_bind_int(pr.st, 2, i);
                sqlite3_bind_text(pr.st, 3, p->get_charact(), -1, SQLITE_STATIC);
                sqlite3_bind_text(pr.st, 4, p->get_value(), -1, SQLITE_STATIC);
                sqlite3_bind_int(pr.st, 5, p->get_required());
                sqlite3_bind_int(pr.st, 6, p->get_intend());
                ok = sqlite3_step(pr.st) == SQLITE_DONE;
            }
            // For a root A with children B and C, and D below B, the ids are A 1, B 2, D 3, C 4.
            // Siblings get rising ids in their present order, and the reader restores that order
            // from the ids.
            for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back({*it, id});
        }
    }
    if (ok) ok = sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        Kel_Error_Print(2, "Jor", "Question and answer database cannot be written:",
                        sqlite3_errmsg(db.db), nullptr);
        return {};
    }
    std::vector<unsigned char> out = jor::memory_image(db, &why);
    // An empty tree still yields an image with its tables, so an empty vector means failure and
    // nothing else; write() relies on this.
    if (out.empty())
        Kel_Error_Print(2, "Jor", "Question and answer database cannot be written:", why.c_str(), nullptr);
    return out;
}

// The file stays open on every path, also after a failure; ending it is left to the caller, as
// write_as does below.
int Jor_Response_Tree::write(KelT_File *file) {
    if (!file) return -1;
    std::vector<unsigned char> data = image();
    if (data.empty()) return -1;
    return Kel_File_Write(file, data.data(), data.size());
}

int Jor_Response_Tree::write() {
    if (name_.empty()) {
        Kel_Error_Print(2, "Jor", "Question and answer database cannot be written:",
                        "it has no name", nullptr);
        return -1;
    }
    return write_as(name_.c_str());
}

int Jor_Response_Tree::write_as(const char *name) {
    /* The old file is replaced under its database lock, taken before
    ** anything is written and held until the new file is in its place. */
    jor::File_Lock lock;
    std::string why;
    if (!lock.take(JORC_QA_FILE_KIND, name, true, &why)) {
        std::string head = std::string("Question and answer database (") + (name ? name : "") +
                           ") cannot be written:";
        Kel_Error_Print(2, "Jor", head.c_str(), why.c_str(), nullptr);
        return -1;
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_WRITE, JORC_QA_FILE_KIND, name, nullptr, 0);
    if (!file) return -1;
    // Covers both an image that could not be made and a write that fell short. The file is then
    // given up through the abort call; the closing call below is kept for a file written whole.
    if (write(file) != 1) {
        Kel_File_Abort(file);
        return -1;
    }
    return Kel_Tfile_Update_Close(file, JORC_QA_FILE_KIND, 1);
}
