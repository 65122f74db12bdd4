/*
** What the database stand-in's sources share: a SQLite database opened on
** an image in memory, refusing what is not a database of the expected
** kind and version, and the image of a database made in memory.
*/
#ifndef JOR_INT_H
#define JOR_INT_H

#include <sqlite3.h>

#include <string>
#include <vector>

#include "jor.h"

namespace jor {

#define JORC_QA_APP_ID 0x4a4f5251       /* "JORQ", the database header's application id */
#define JORC_SELFDESC_APP_ID 0x4a4f5253 /* "JORS" */

/* A database connection, closed with its owner. */
struct Db {
    sqlite3 *db = nullptr;
    Db() = default;
    ~Db() {
        if (db) sqlite3_close(db);
    }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
};

/* A prepared statement, finalized with its owner. */
struct Stmt {
    sqlite3_stmt *st = nullptr;
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
};

/* Opens a read-only database on a copy of the image and checks that it is
** of that application id, of a version from 1 to max_version, and holds
** the tables named (each a plain table).  true, or false with the reason
** in *why. */
bool image_open(Db &db, const void *data, size_t size, int app_id, int max_version,
                const char *what, const std::vector<const char *> &tables, std::string *why);
/* A new empty database in memory with the schema and header values. */
bool memory_open(Db &db, const char *schema, int app_id, int version, std::string *why);
/* The image of a database in memory (empty, with *why, when SQLite fails). */
std::vector<unsigned char> memory_image(Db &db, std::string *why);
/* The error print of a refused file: "<what> (<source>) cannot be read:"
** and the reason. */
void refuse(const char *what, const char *source, const std::string &why);

/* The text of a column, whole (an empty text for NULL), and whether a
** column of text type holds a NUL byte: such a text would be written back
** cut at it, so a reader refuses it. */
std::string column_text(sqlite3_stmt *st, int col);
bool text_holds_nul(sqlite3_stmt *st, int col);

/* SQLite's own lock on the database file of that kind and name, held while
** its owner lives, so that a program working on the file through SQLite
** and these readers and writers keep out of each other's way: shared for
** a read (barred while another process writes the file), exclusive for a
** replace (barred while another reads or writes it).  Never waits. */
class File_Lock {
public:
    /* false with the reason in *why when another process holds a lock
    ** that bars this one; true, holding the lock, otherwise (also when
    ** there is no file, or one that is no database: nothing to lock). */
    bool take(int kind, const char *name, bool exclusive, std::string *why);

private:
    Db db_;
};

} // namespace jor

#endif /* JOR_INT_H */
