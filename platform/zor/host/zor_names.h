/*
** Names a script writer can find: the nearest of a list of names to a word
** that named nothing, for the "did you mean" of the host's errors.
*/
#ifndef ZOR_NAMES_H
#define ZOR_NAMES_H

#include <string>
#include <vector>

namespace zor::names {

/* The names of the list nearest to word, nearest first, at most most of
** them: those that differ from it by a few letters (a third of its length,
** at least two) and by at most one more than the nearest, or that hold it
** or are held by it.  None when nothing is near. */
std::vector<std::string> nearest(const std::vector<std::string> &names, const std::string &word,
                                 size_t most = 3);

/* " (did you mean "a", "b" or "c"?)" for the nearest names, or "". */
std::string did_you_mean(const std::vector<std::string> &names, const std::string &word);

/* The names quoted and joined: "a", "b", "c" (at most most, then ", …"). */
std::string quoted_list(const std::vector<std::string> &names, size_t most = 12);

} /* namespace zor::names */

#endif /* ZOR_NAMES_H */
