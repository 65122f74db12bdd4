/*
** The self-description database of a test (docs/selfdesc-database-file.md):
** its tables, and a writer of them with the models a test gives, so that
** each test states only its models.  Header only; the program links
** SQLite.
*/
#ifndef NME_TESTKIT_SELFDESC_H
#define NME_TESTKIT_SELFDESC_H

#include <sqlite3.h>

#include <string>

namespace tk {

/* The format's header and tables. */
inline const char *selfdesc_schema() {
    return "PRAGMA application_id = 1246712403;\n"
           "PRAGMA user_version = 1;\n"
           "CREATE TABLE model(id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL,\n"
           "  priority INTEGER NOT NULL, stamp REAL NOT NULL);\n"
           "CREATE UNIQUE INDEX model_name ON model(kind, name);\n"
           "CREATE TABLE charact(model INTEGER NOT NULL, position INTEGER NOT NULL,\n"
           "  part INTEGER NOT NULL, name TEXT NOT NULL, comparator INTEGER NOT NULL,\n"
           "  value TEXT NOT NULL, PRIMARY KEY(model, position));\n";
}

/* Writes the database file at path: the tables, then the statements given
** (the test's INSERTs).  True when SQLite took them all. */
inline bool selfdesc_write(const std::string &path, const std::string &inserts) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const std::string sql = std::string(selfdesc_schema()) + inserts;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace tk

#endif /* NME_TESTKIT_SELFDESC_H */
