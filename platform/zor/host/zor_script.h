/*
** The script runner of the host: executes the line-oriented command
** language of docs/zor-script.md against the editor manager and the
** toolkit's driver.
*/
#ifndef ZOR_SCRIPT_H
#define ZOR_SCRIPT_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace zor::script {

/* The longest script line, its end of line not counted. */
constexpr size_t kMaxLineLength = 65536;

/* Runs the script read from in; source names it in error reports.  What the
** user sees (messages, error prints, answered questions) and the output of
** printing commands go to out, script errors ("<source>:<line>: ...") to
** err.  Stops at the first script error.  0 when every line ran, 1 after a
** script error, 2 when the script cannot be read (a read error, a line
** longer than kMaxLineLength).  script_dir is the folder that "@" paths of
** the script name ("" is the current folder).  What the user saw is
** forgotten by the toolkit after each line, once printed. */
int run(std::istream &in, const std::string &source, std::ostream &out, std::ostream &err,
        const std::string &script_dir = "");

/* The commands of the language, in the order of the reference. */
std::vector<std::string> command_names();

/* Reads the script from in as run does, without running it: every line is
** split into words, and its command and argument count are checked.  The
** first error goes to err as run reports it.  0 when every line reads, 1
** after a script error, 2 when the script cannot be read. */
int check(std::istream &in, const std::string &source, std::ostream &err);

/* Splits a line into words as a script line is split (blanks, double
** quotes with \" and \\, a # word starting a comment): true, or false with
** why set for a NUL byte or an unterminated quoted text. */
bool split_words(const std::string &line, std::vector<std::string> &words, std::string &why);

} /* namespace zor::script */

#endif /* ZOR_SCRIPT_H */
