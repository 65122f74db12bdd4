/*
** The self-description database (kind 70): per node and link model of the
** model directories, base or derived, the characteristics its self-description requires,
** built from the models, kept as a SQLite database image
** (docs/selfdesc-database-file.md) and read back whole.
*/
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "jor_int.h"
#include "obj.h"
#include "yarutl.h"
#include "yarutl_node_edit.h"

namespace {

const char *kSdWhat = "self-description database";

// The INSERT statements in image() name no columns and bind by number, so the column order here
// and the bindings there must change together. No foreign key ties charact to model, which is why
// sd_rows_read() looks up the owner of a characteristic itself. position keeps a model's
// characteristics in their order.
const char *kSdSchema =
    "CREATE TABLE model(id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL,"
    " priority INTEGER NOT NULL, stamp REAL NOT NULL);"
    "CREATE UNIQUE INDEX model_name ON model(kind, name);"
    "CREATE TABLE charact(model INTEGER NOT NULL, position INTEGER NOT NULL,"
    " part INTEGER NOT NULL, name TEXT NOT NULL, comparator INTEGER NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY(model, position));";

/* Model kinds and the typed-file kinds they are read from. */
const struct {
    // The order of the rows counts: update() collects the model files in it, and so the models it
    // holds afterwards follow it too.
    int kind, tfile_kind;
} kModelKinds[] = {{JorC_Sd_Node_Model, 6},
                   {JorC_Sd_Link_Model, 50},
                   {JorC_Sd_Deriv_Node_Model, 49},
                   {JorC_Sd_Deriv_Link_Model, 51}};

// Gives -1 for a kind that is not in the table. update() takes its kinds from that same table, so
// it does not meet that case.
int tfile_kind_of(int kind) {
    for (const auto &mk : kModelKinds)
        if (mk.kind == kind) return mk.tfile_kind;
    return -1;
}

std::string col_text(sqlite3_stmt *st, int col) { return jor::column_text(st, col); }

// Reads the models first, so that a characteristic can be matched to its owner by id, then the
// characteristics. The first bad row ends the reading, with the reason in *why and out partly
// filled, so a caller must drop out on false. The returns use the comma operator: the reason is
// assigned, then false is returned.
bool sd_rows_read(sqlite3 *db, std::vector<Jor_Selfdesc_Model> &out, std::string *why) {
    std::map<sqlite3_int64, size_t> by_id;          /* model id -> index in out */
    std::set<std::pair<int, std::string>> names;    /* kind and name, each once */
    /* Version 1 held the node and link models only. */
    int version = 0;
    {
        jor::Stmt v(db, "PRAGMA user_version");
        if (v.st && sqlite3_step(v.st) == SQLITE_ROW) version = sqlite3_column_int(v.st, 0);
    }
    // The range test on the kind below relies on the kind constants running from 1 without gaps. A
    // version 1 file that holds kind 3 is refused, while a version 2 file may hold it.
    const sqlite3_int64 last_kind = version >= 2 ? JorC_Sd_Deriv_Link_Model : JorC_Sd_Link_Model;
    const char *kinds = version >= 2 ? "1 (node), 2 (link), 3 (derived node) or 4 (derived link)"
                                     : "1 (node) or 2 (link)";
    {
        jor::Stmt s(db, "SELECT id, name, kind, priority, stamp FROM model ORDER BY kind, name");
        if (!s.st) return *why = sqlite3_errmsg(db), false;
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            Jor_Selfdesc_Model m;
            sqlite3_int64 id = sqlite3_column_int64(s.st, 0);
            std::string at = "model " + col_text(s.st, 0) + ": ";
            // SQLite's declared column types are affinities and do not force what a row stores, so
            // the stored type is looked at row by row.
            if (sqlite3_column_type(s.st, 0) != SQLITE_INTEGER) return *why = "a model id is not an integer", false;
            if (sqlite3_column_type(s.st, 1) != SQLITE_TEXT) return *why = at + "its name is not a text", false;
            if (jor::text_holds_nul(s.st, 1)) return *why = at + "its name holds a NUL byte", false;
            m.name = col_text(s.st, 1);
            sqlite3_int64 kind = sqlite3_column_int64(s.st, 2);
            if (sqlite3_column_type(s.st, 2) != SQLITE_INTEGER || kind < 1 || kind > last_kind)
                return *why = at + "its kind " + col_text(s.st, 2) + " is not " + kinds, false;
            m.kind = static_cast<int>(kind);
            sqlite3_int64 prio = sqlite3_column_int64(s.st, 3);
            // The value is fetched in 64 bits and checked before it is narrowed: 2147483648 is
            // refused here, where a cast to int would turn it into another number.
            if (sqlite3_column_type(s.st, 3) != SQLITE_INTEGER || prio < INT32_MIN || prio > INT32_MAX)
                return *why = at + "its priority is not an integer", false;
            m.priority = static_cast<int>(prio);
            m.stamp = sqlite3_column_double(s.st, 4);
            if (!names.insert({m.kind, m.name}).second) return *why = at + "the model is there twice", false;
            // out.size() is the index the model gets from the push_back that follows, so this must
            // come before it: the first model is mapped to 0.
            if (!by_id.emplace(id, out.size()).second) return *why = at + "the id is there twice", false;
            out.push_back(std::move(m));
        }
        // The loop ends on whatever is not a row. Without this test an error halfway through the
        // table would pass for a shorter database.
        if (rc != SQLITE_DONE) return *why = sqlite3_errmsg(db), false;
    }
    // position serves for sorting and is not itself read, so gaps in it do no harm. image()
    // numbers the characteristics afresh from 0.
    jor::Stmt s(db, "SELECT model, part, name, comparator, value FROM charact ORDER BY model, position");
    if (!s.st) return *why = sqlite3_errmsg(db), false;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        // A model reference that is not an integer is treated as unknown, because
        // sqlite3_column_int64() would convert a text such as "12" and could match a model by it.
        auto it = sqlite3_column_type(s.st, 0) == SQLITE_INTEGER ? by_id.find(sqlite3_column_int64(s.st, 0))
                                                                 : by_id.end();
        if (it == by_id.end())
            return *why = "a characteristic names model " + col_text(s.st, 0) + ", which is not there", false;
        std::string at = "model " + col_text(s.st, 0) + ", characteristic \"" + col_text(s.st, 2) + "\": ";
        sqlite3_int64 part = sqlite3_column_int64(s.st, 1), cmp = sqlite3_column_int64(s.st, 3);
        if (sqlite3_column_type(s.st, 1) != SQLITE_INTEGER || part < 0 || part > INT32_MAX)
            return *why = at + "its part is not 0 or a port set", false;
        if (sqlite3_column_type(s.st, 3) != SQLITE_INTEGER || cmp < SelfdescC_Equals || cmp > SelfdescC_Contains)
            return *why = at + "its comparator " + col_text(s.st, 3) + " is not 0 to 3", false;
        if (sqlite3_column_type(s.st, 2) != SQLITE_TEXT || sqlite3_column_type(s.st, 4) != SQLITE_TEXT)
            return *why = at + "a text is not a text", false;
        if (jor::text_holds_nul(s.st, 2) || jor::text_holds_nul(s.st, 4))
            return *why = at + "a text holds a NUL byte", false;
        out[it->second].characts.push_back(
            {static_cast<int>(part), col_text(s.st, 2), static_cast<int>(cmp), col_text(s.st, 4)});
    }
    if (rc != SQLITE_DONE) return *why = sqlite3_errmsg(db), false;
    return true;
}

// Appends the requirements of one part to the model as copies, so the caller still owns base and
// may destroy it afterwards. A null base or one without a list adds nothing, and a requirement
// without a name is skipped. A null value becomes an empty text, since a std::string cannot be
// made from a null pointer.
void base_add(Jor_Selfdesc_Model &m, int part, const SelfdescT_Base *base) {
    if (!base || !base->reqs) return;
    for (int i = 0; i < base->reqs->count; i++) {
        auto *r = static_cast<const SelfdescT_Req *>(Kel_Ll_Position_N(base->reqs, i));
        if (!r || !r->name) continue;
        m.characts.push_back({part, r->name, r->comparator, r->value ? r->value : ""});
    }
}

/* The self-description a derived node model shows: its own, or the one
** it inherits through its parents (a new record), or null when the model
** or a parent does not read.  (A derived link model's is read by
** Yar_Deriv_Link_Model_Selfdesc_Read.) */
NdT_Selfdesc *deriv_node_selfdesc_get(const char *name) {
    ObjT_Deriv_Mod *r = obj_deriv_mod_create();
    if (!r) return nullptr;
    NdT_Selfdesc *sd = nullptr;
    // Only the self-description part is asked for. On success its ownership passes to the caller
    // through sd; otherwise whatever the reading left in the record is destroyed here and null is
    // returned.
    if (obj_deriv_mod_read(49, name, nullptr, nullptr, Nd_File_Selfdesc_Read, nullptr, nullptr,
                           Nd_Model_Selfdesc_Get, r, nullptr, nullptr, OBJC_DMOD_PART_SELFDESC) == 1)
        sd = static_cast<NdT_Selfdesc *>(r->selfdesc);
    else
        Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(r->selfdesc));
    // Cleared before the record is destroyed, so that this cannot reach a self-description that
    // now belongs to the caller or is already gone.
    r->selfdesc = nullptr;
    obj_deriv_mod_destroy(r);
    return sd;
}

/* A derived link model's self-description (a new record), or null. */
SelfdescT_Base *deriv_link_selfdesc_get(const char *name) {
    SelfdescT_Base *base = Selfdesc_Base_Create();
    // The record is created first and filled by the read, so a failed read has to destroy it here.
    // When the creation itself fails, the null falls through to the return below.
    if (base && Yar_Deriv_Link_Model_Selfdesc_Read(name, base) != 1) {
        Selfdesc_Base_Destroy(base);
        return nullptr;
    }
    return base;
}

/* The model of that kind and name read from its file; false when it does
** not read. */
bool model_read(int kind, const char *name, double stamp, Jor_Selfdesc_Model &m) {
    // Starts from a clean record with priority 0 and no characteristics. A node model without a
    // core part keeps that priority.
    m = Jor_Selfdesc_Model{name, kind, 0, stamp, {}};
    const bool derived = kind == JorC_Sd_Deriv_Node_Model || kind == JorC_Sd_Deriv_Link_Model;
    if (m.family() == JorC_Sd_Node_Model) {
        auto *sd = derived ? deriv_node_selfdesc_get(name)
                           : static_cast<NdT_Selfdesc *>(Nd_Model_Selfdesc_Get(name));
        if (!sd) return false;
        if (sd->core) m.priority = sd->core->priority;
        base_add(m, 0, sd->core);
        for (int g = 0; sd->portgroups && g < sd->portgroups->count; g++) {
            auto *pg = static_cast<NdT_Selfdesc_Portgroup *>(Kel_Ll_Position_N(sd->portgroups, g));
            // Part 0 is the core, so port groups count from 1: the third group (g = 2) becomes
            // part 3. A null entry adds nothing but still uses up its number, so the groups after
            // it keep theirs.
            if (pg) base_add(m, g + 1, pg->selfdesc);
        }
        Nd_Selfdesc_Destroy(sd);
        return true;
    }
    auto *base = derived ? deriv_link_selfdesc_get(name)
                         : static_cast<SelfdescT_Base *>(nt_link_model_selfdesc_get(name));
    if (!base) return false;
    m.priority = base->priority;
    base_add(m, 0, base);
    Selfdesc_Base_Destroy(base);
    return true;
}

// The callback takes a writable text, so it is handed a copy, which is gone once the call returns:
// a callback must not keep the pointer. Without a callback nothing happens.
void progress(JorT_Progress_Proc proc, const char *text, int n) {
    if (!proc) return;
    std::string copy = text;
    proc(copy.data(), n);
}

} // namespace

// The state read() returns is dropped here. A failed read leaves name_ unset, and update() and
// write() fail for as long as it is empty.
Jor_Database::Jor_Database(const char *name, JorT_Progress_Proc proc) { read(name, proc); }

// Reads into a local vector and moves it into place only when the whole image was accepted, so a
// refused image leaves the held models as they were. The result Current means no more than that
// the image was read; read() goes on to compare it with the model files. name_ is not touched.
int Jor_Database::read_image(const void *data, size_t size, const char *source) {
    jor::Db db;
    std::string why;
    std::vector<Jor_Selfdesc_Model> models;
    if (!jor::image_open(db, data, size, JORC_SELFDESC_APP_ID, JORC_SELFDESC_VERSION, kSdWhat,
                         {"model", "charact"}, &why) ||
        !sd_rows_read(db.db, models, &why)) {
        jor::refuse("Self-description database", source, why);
        return JorC_Db_Failed;
    }
    models_ = std::move(models);
    available_ = 1;
    dirty_ = 0;
    dict_built_ = 0;
    return JorC_Db_Current;
}

// Loads the database file, then compares it with the model files. A stale database is still loaded
// and named, and can be used or brought up to date with update(); a failed one changes neither the
// models nor the name.
int Jor_Database::read(const char *name, JorT_Progress_Proc proc) {
    if (!name || !Kel_Tfile_Exists(JORC_SELFDESC_FILE_KIND, name)) return JorC_Db_Failed;
    jor::File_Lock lock; /* held while the file is read */
    std::string why;
    if (!lock.take(JORC_SELFDESC_FILE_KIND, name, false, &why)) {
        jor::refuse("Self-description database", name, why);
        return JorC_Db_Failed;
    }
    size_t size = 0;
    char *data = Kel_Tfile_Read_Text(JORC_SELFDESC_FILE_KIND, name, &size);
    if (!data) return JorC_Db_Failed;
    progress(proc, "Reading self-description database.", 1);
    int st = read_image(data, size, name);
    // The text can go now: image_open() works on a copy of it, and the models hold their own
    // strings.
    Kel_Free_Memory(data);
    progress(proc, "", 1);
    progress(proc, "", -2);
    if (st == JorC_Db_Failed) return st;
    name_ = name;
    /* Current while every model it holds is there unchanged and no other
    ** is. */
    size_t seen = 0; /* model files found */
    for (const auto &mk : kModelKinds) {
        KelT_Textlist *names = Kel_Tfile_Name_List(mk.tfile_kind);
        for (int i = 0; names && i < names->count; i++) {
            const char *n = Kel_Textlist_Line_Get(names, i);
            double stamp = 0;
            Kel_Tfile_Modification_Timestamp_Get(mk.tfile_kind, n, &stamp);
            auto it = std::find_if(models_.begin(), models_.end(), [&](const Jor_Selfdesc_Model &m) {
                return m.kind == mk.kind && m.name == n;
            });
            // Stamps are compared for exact equality, which works because a REAL column stores the
            // full double. A model file that update() could not read has no entry, so the database
            // stays stale while that file is there.
            if (it == models_.end() || it->stamp != stamp) st = JorC_Db_Stale;
            seen++;
        }
        Kel_Textlist_Destroy(names);
    }
    // Catches models whose file is gone, which the loop cannot see. With three models held and one
    // file deleted, the two files left both match, but 2 is not 3, so the result is stale.
    return seen == models_.size() ? st : JorC_Db_Stale;
}

// Starts an empty database under the name in memory only. No file is written until write(), and
// models held before are dropped.
int Jor_Database::create_file(const char *name) {
    if (!name || Kel_Tfile_Name_Valid(name) != 1) return JorC_Db_Failed;
    name_ = name;
    models_.clear();
    available_ = 1;
    dirty_ = 1;
    dict_built_ = 0;
    return JorC_Db_Done;
}

// Builds the new list beside the old one, which is needed for the comparison until the end. With
// JorC_Update_Validate a base model with an unchanged stamp is taken over without reading its
// file; in other modes the files are all read again. The result goes to memory only, and write()
// stores it.
int Jor_Database::update(int mode, JorT_Progress_Proc proc) {
    if (name_.empty()) return JorC_Db_Failed;
    std::vector<Jor_Selfdesc_Model> next;
    std::vector<std::pair<int, std::string>> files; /* model kind and name */
    for (const auto &mk : kModelKinds) {
        KelT_Textlist *names = Kel_Tfile_Name_List(mk.tfile_kind);
        for (int i = 0; names && i < names->count; i++)
            files.push_back({mk.kind, Kel_Textlist_Line_Get(names, i)});
        Kel_Textlist_Destroy(names);
    }
    progress(proc, "Updating self-description database.", static_cast<int>(files.size()));
    bool changed = mode == JorC_Update_New; /* anything differs from what was held */
    for (const auto &[kind, name] : files) {
        double stamp = 0;
        Kel_Tfile_Modification_Timestamp_Get(tfile_kind_of(kind), name.c_str(), &stamp);
        // The kind and name are captured under new names because a C++17 lambda cannot capture
        // structured bindings directly.
        auto held = std::find_if(models_.begin(), models_.end(), [&, k = kind, &n = name](const Jor_Selfdesc_Model &m) {
            return m.kind == k && m.name == n;
        });
        /* A derived model may show its parent's self-description: its own
        ** file unchanged says nothing of it, so it is read again. */
        const bool inherits = kind == JorC_Sd_Deriv_Node_Model || kind == JorC_Sd_Deriv_Link_Model;
        Jor_Selfdesc_Model m;
        if (mode == JorC_Update_Validate && held != models_.end() && held->stamp == stamp && !inherits) {
            next.push_back(*held);
        } else if (model_read(kind, name.c_str(), stamp, m)) {
            // A model that was read again but equals the held one is no change, so it does not by
            // itself make the database dirty.
            changed = changed || held == models_.end() || !(*held == m);
            next.push_back(std::move(m));
        } else {
            /* A model that does not read is left out; the next update tries
            ** it again. */
            changed = changed || held != models_.end();
        }
        progress(proc, "", 1);
    }
    progress(proc, "", -2);
    // Catches held models whose file has gone, since the loop visits existing files only: A, B and
    // C held with B's file deleted gives 2 against 3.
    changed = changed || next.size() != models_.size();
    models_ = std::move(next);
    available_ = 1;
    // An earlier change not yet written keeps the database dirty even when this update finds
    // nothing new.
    dirty_ = dirty_ || changed;
    dict_built_ = 0;
    return JorC_Db_Done;
}

// Builds the whole database anew from the held models. An empty result means failure, already
// printed here; a database without models still gives a non-empty image, because it holds the
// schema.
std::vector<unsigned char> Jor_Database::image() const {
    jor::Db db;
    std::string why;
    bool ok = jor::memory_open(db, kSdSchema, JORC_SELFDESC_APP_ID, JORC_SELFDESC_VERSION, &why);
    if (ok) {
        sqlite3_exec(db.db, "BEGIN", nullptr, nullptr, nullptr);
        jor::Stmt ms(db.db, "INSERT INTO model VALUES(?1, ?2, ?3, ?4, ?5)");
        jor::Stmt cs(db.db, "INSERT INTO charact VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        ok = ms.st && cs.st;
        for (size_t i = 0; ok && i < models_.size(); i++) {
            const Jor_Selfdesc_Model &m = models_[i];
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset comes first in each round.
            sqlite3_reset(ms.st);
            // Ids are the index plus one, so the third model gets 3, and its characteristics are
            // stored under the same number. They are given anew for each image and do not identify
            // a model from one file to the next.
            sqlite3_bind_int64(ms.st, 1, static_cast<sqlite3_int64>(i + 1));
            // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. That holds
            // because the strings belong to models_, which does not change during this method.
            sqlite3_bind_text(ms.st, 2, m.name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(ms.st, 3, m.kind);
            sqlite3_bind_int(ms.st, 4, m.priority);
            sqlite3_bind_double(ms.st, 5, m.stamp);
            ok = sqlite3_step(ms.st) == SQLITE_DONE;
            for (size_t c = 0; ok && c < m.characts.size(); c++) {
                sqlite3_reset(cs.st);
                sqlite3_bind_int64(cs.st, 1, static_cast<sqlite3_int64>(i + 1));
                sqlite3_bind_int64(cs.st, 2, static_cast<sqlite3_int64>(c));
                sqlite3_bind_int(cs.st, 3, m.characts[c].part);
                sqlite3_bind_text(cs.st, 4, m.characts[c].name.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int(cs.st, 5, m.characts[c].comparator);
                sqlite3_bind_text(cs.st, 6, m.characts[c].value.c_str(), -1, SQLITE_STATIC);
                ok = sqlite3_step(cs.st) == SQLITE_DONE;
            }
        }
        // The message is fetched before another SQLite call can replace it.
        if (!ok) why = sqlite3_errmsg(db.db);
        ok = ok && sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::vector<unsigned char> out;
    if (ok) out = jor::memory_image(db, &why);
    if (out.empty())
        Kel_Error_Print(2, "Jor", "Self-description database cannot be written:", why.c_str(), nullptr);
    return out;
}

// The image is made before the lock is taken, so other programs are kept out only for the
// replacing itself. An empty image skips the lock and fails, its error having been printed by
// image(). dirty_ is cleared only after the file was written, so a failed write can be repeated.
int Jor_Database::write() {
    if (name_.empty()) return JorC_Db_Failed;
    std::vector<unsigned char> data = image();
    jor::File_Lock lock; /* the old file is replaced under its lock */
    std::string why;
    if (!data.empty() && !lock.take(JORC_SELFDESC_FILE_KIND, name_.c_str(), true, &why)) {
        Kel_Error_Print(2, "Jor", "Self-description database cannot be written:", why.c_str(),
                        nullptr);
        return JorC_Db_Failed;
    }
    if (data.empty() ||
        Kel_Tfile_Write(JORC_SELFDESC_FILE_KIND, name_.c_str(), data.data(), data.size(), nullptr) != 1)
        return JorC_Db_Failed;
    dirty_ = 0;
    return JorC_Db_Done;
}

// Built on the first call and again after read_image(), create_file() or update() has reset
// dict_built_. The pointer is to a member: the database keeps ownership, and a rebuild replaces
// the contents behind it.
Jor_Dict *Jor_Database::get_dict() {
    if (!dict_built_) {
        dict_ = Jor_Dict();
        for (const Jor_Selfdesc_Model &m : models_)
            for (const Jor_Selfdesc_Charact &c : m.characts) {
                if (c.comparator == SelfdescC_Range) continue; /* bounds, not values */
                std::string rest = c.value;
                size_t at = 0;
                // The test includes at == size, so an empty last piece is passed through and
                // dropped below. "red, blue," gives "red" from 0, "blue" from 4, and an empty
                // piece at 10, where no comma is found and the loop ends.
                while (at <= rest.size()) {
                    // Only a one-of value is a list. With the other comparators a comma belongs to
                    // the value, which is taken whole.
                    size_t comma = c.comparator == SelfdescC_One_Of ? rest.find(',', at) : std::string::npos;
                    std::string v = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                    v.erase(0, v.find_first_not_of(' '));
                    // For a piece of blanks alone the line above has already erased everything.
                    // find_last_not_of() then gives npos, npos + 1 wraps to 0, and erasing from 0
                    // in an empty string is allowed.
                    v.erase(v.find_last_not_of(' ') + 1);
                    // Numbers are kept out of the dictionary, which collects words only.
                    if (!v.empty() && Kel_Str_Is_Double_Strict(v.c_str()) != 1)
                        dict_.add_entry(c.name.c_str(), v.c_str());
                    if (comma == std::string::npos) break;
                    at = comma + 1;
                }
            }
        dict_built_ = 1;
    }
    return &dict_;
}
