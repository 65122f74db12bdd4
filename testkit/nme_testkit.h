/*
** The test kit every folder's tests link (library nme_testkit): temporary
** directories removed with their owner, and small readers of what the OS
** layer keeps (text lists, recorded error prints, file contents).
**
** The layers above it: nme_testkit_net.h (network object tables, site and
** link builders, node model files, toolkit messages) and
** nme_testkit_netenv.h (an installed network editor environment); beside
** it, nme_testkit_dirs.h (a test's own model and administration
** directories, header only).
*/
#ifndef NME_TESTKIT_H
#define NME_TESTKIT_H

#include <set>
#include <string>
#include <vector>

#include "kel.h"

namespace tk {

/* A new empty directory under the system's temporary directory, named
** <tag>_<pid>_<n>, removed with everything in it when the owner goes. */
class Temp_Dir {
public:
    explicit Temp_Dir(const std::string &tag);
    ~Temp_Dir();
    Temp_Dir(const Temp_Dir &) = delete;
    Temp_Dir &operator=(const Temp_Dir &) = delete;

    const std::string &path() const { return path_; }
    const char *c_str() const { return path_.c_str(); }
    /* The path of a name inside the directory. */
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/* The lines of a text list (none for a null list). */
std::vector<std::string> lines(const KelT_Textlist *tl);
/* The kept error prints (the latest ones), one line each. */
std::string errors_text();
/* The whole content of a file ("" when it cannot be read). */
std::string file_text(const std::string &path);
/* Writes text as the whole file; false when it cannot. */
bool file_put(const std::string &path, const std::string &text);
/* The example of a document of docs/ (a file name there): the first
** indented block after its "## Example" heading, each line without its
** four-space indent and ended by a line feed; "" when it has none. */
std::string doc_example(const std::string &document);
/* The names a shared library of the build exports (defined, dynamic),
** read from `nm -D` of lib/<file> in the build folder, but for what a
** sanitizer build adds (AddressSanitizer's indicators beside exported
** data, the function type information of clang's function check); empty
** when nm gave nothing. */
std::set<std::string> exported_names(const std::string &file);
/* The names a public header (a path below the source folder) marks with
** its export macro at the start of a line: each function or data item
** declared, and each name of a run that a declaring macro of the editor
** skeleton (edskel/edskel_decl.h) declares with that export macro. */
std::set<std::string> declared_names(const std::string &header, const std::string &macro);

/* What may stand under a file's name that no reader may read: a folder, a
** FIFO without a writer (whose open waits for one for ever), a link to
** /dev/zero (which never ends) and a sparse file of a chosen size (no
** disk, no time: only its size tells it from a small file). */
enum class Special { Folder, Fifo, Zero, Sparse };
extern const Special specials[4];
/* Its name in a test's trace: "a folder", "a FIFO", "/dev/zero", "a sparse
** file". */
const char *special_name(Special kind);
/* Makes it at path, where nothing is (the sparse file sparse_size bytes
** long): false when it cannot be made. */
bool special_make(Special kind, const std::string &path, long long sparse_size = 0);
/* The reason a reader by path gives for refusing it (Kel_File_Open_Regular),
** when it takes files of at most max bytes and the sparse file is one
** byte longer: "it is a FIFO, not a regular file", "it is 101 bytes long,
** more than the 100 its reader takes". */
std::string special_why(Special kind, size_t max);
/* What stands at path, to see that a refusal changed nothing: its type
** and, for a regular file, its size ("folder", "fifo", "link /dev/zero",
** "file 2147483649", "none"). */
std::string special_state(const std::string &path);

/* Ends the test program with a failure when its owner lives longer than
** seconds, so that a call that waits for ever (the open of a FIFO, a read
** of /dev/zero) fails its test rather than hangs it: a message naming
** what ran over on the standard error, then exit status 1. */
class Hang_Guard {
public:
    explicit Hang_Guard(unsigned seconds, const std::string &what = "");
    ~Hang_Guard();
    Hang_Guard(const Hang_Guard &) = delete;
    Hang_Guard &operator=(const Hang_Guard &) = delete;
};

/* Procedures of a persistent-state client whose states are texts of the
** heap (malloc, freed by text_state_destroy, which counts its calls in
** text_states_destroyed): a block holds the text as its one value. */
void *text_state_read(const KelT_Pstate_Id *id, KelT_Pstate_Block *block);
int text_state_write(const KelT_Pstate_Id *id, void *state, KelT_Pstate_Block *block);
void *text_state_copy(const KelT_Pstate_Id *id, void *state);
void text_state_destroy(const KelT_Pstate_Id *id, void *state);
extern int text_states_destroyed;

} // namespace tk

#endif /* NME_TESTKIT_H */
