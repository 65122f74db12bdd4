/*
** The host's filter runs: a compiled or built-in filter applied through
** the filter editor library's execution interface to vectors read from
** vector files (docs/vector-file.md).
*/
#ifndef ZOR_FILTER_H
#define ZOR_FILTER_H

#include <ostream>
#include <string>
#include <vector>

#include "ve.h"

namespace zor::filter {

/* Runs filter on the vectors of the input files (one per filter input, in
** the order the filter lists its inputs) with the NAME=VALUE parameters;
** the result goes to the output file, or to out as "point: X Y" lines when
** output is "-".  An empty text on success, else what went wrong. */
std::string run(const std::string &filter, const std::string &output,
                const std::vector<std::string> &inputs, const std::vector<std::string> &params,
                std::ostream &out);

/* Reads a vector file (docs/vector-file.md) into a new vector record that
** the caller destroys with Ve_Destroy; null with why set when the file
** cannot be read or holds a line that is not a point. */
VeT_Vector *vector_read(const std::string &path, std::string &why);

} // namespace zor::filter

#endif
