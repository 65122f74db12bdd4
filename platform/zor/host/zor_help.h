/*
** The host's own help on its script language: for every command its
** synopsis, one line on what it does and an example, as `help` prints them
** and as a wrong argument count quotes the synopsis (docs/zor-script.md is
** the whole reference).
*/
#ifndef ZOR_HELP_H
#define ZOR_HELP_H

#include <string>
#include <vector>

namespace zor::help {

struct Entry {
    const char *name;     /* the command */
    const char *synopsis; /* "click X Y [MODIFIERS]" */
    const char *summary;  /* one line, no full stop */
    const char *example;  /* a line of a script */
};

/* Every command's entry, in the order of the reference. */
const std::vector<Entry> &entries();

/* The entry of a command, or null for a name that is none. */
const Entry *of(const std::string &name);

} /* namespace zor::help */

#endif /* ZOR_HELP_H */
