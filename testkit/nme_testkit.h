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
