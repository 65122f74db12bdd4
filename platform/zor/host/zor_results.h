/*
** The host's results descriptions: a text that names the elements of a
** results file (output vector file, typed-file kind 29) and the vector
** files holding their data (docs/results-description.md), read and written
** out as a results file by the script command results_write.
*/
#ifndef ZOR_RESULTS_H
#define ZOR_RESULTS_H

#include <string>
#include <vector>

namespace zor::results {

/* Element kinds, the results file's element types. */
enum Kind { kObject = 2, kGroup = 3, kStatistic = 4, kReport = 5 };

/* One element line of a description. */
struct Element {
    int line = 0;  /* in the description, from 1 */
    int depth = 0; /* 0 below the file's root */
    int kind = kObject;
    std::string name, annotation;
    std::string data;       /* vector file of its points ("" none) */
    int units = 0;          /* 0 seconds, 1 months, 2 generic */
    int style = 3;          /* the draw style the results suggest */
    bool bounds = false;    /* declared bounds given */
    double lower = 0, upper = 0;
    int threshold = 0;      /* 0 none, 1 ">", 2 "<", 3 ">=", 4 "<=" */
    double threshold_value = 0;
    double compliance = 0;  /* percent of values that must comply */
    std::string totals, violations;   /* compliance series (vector files) */
    std::string sum_min, sum_max, sum_sd; /* summary series (vector files) */
    std::string dictionary; /* enumerated: the dictionary's name */
};

struct Description {
    std::string date, time; /* of abscissa 0 ("" none given) */
    std::vector<Element> elements; /* in file order, each after its parent */
};

/* The longest description line, and the most elements and levels. */
constexpr size_t kMaxLine = 65536;
constexpr size_t kMaxElements = 100000;
constexpr int kMaxDepth = 32;

/* Reads a description's text into out: "" on success, else "line N: what
** is wrong" (out then partly filled, to be dropped). */
std::string parse(const std::string &text, Description &out);

/* Reads the description file, the vector files it names (paths relative to
** the description's folder) and writes the results file at ov_path (a
** plain file, written whole or not at all): "" on success, else
** "<description>:<line>: what is wrong" or why the write failed. */
std::string write(const std::string &description_path, const std::string &ov_path);

} // namespace zor::results

#endif
