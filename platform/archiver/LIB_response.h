// The response files of the archiver stand-in "LIB": the parse of their
// text, apart from the program so that tests and the fuzz target call it.
// Our own; not part of the archiver's command line contract.
#ifndef LIB_RESPONSE_H
#define LIB_RESPONSE_H

#include <string>
#include <vector>

// Appends the object file names of a response file's text to `names`:
// names are separated by blanks or line breaks, and a name in double quotes
// may hold blanks (quotes are not escaped; "" names nothing).  Answers 1,
// or -1 with `error` set for an unterminated quote (`names` then holds the
// names before it).
int lib_response_split(const std::string &text, std::vector<std::string> *names,
                       std::string *error);

#endif // LIB_RESPONSE_H
