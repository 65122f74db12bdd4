/*
** The drawing template of the diagram export program: the reader of
** "Import_Network_Model.vst" (docs/diagram-template-file.md), which the
** program reads from the export folder, and the drawing the program
** writes from it.  Shared by the program and its fuzz target.
*/
#ifndef VST_TEMPLATE_H
#define VST_TEMPLATE_H

#include <string>
#include <vector>

namespace vst {

/* The one version of the template this reader knows. */
constexpr int kVersion = 1;
/* Bounds on what a template may hold. */
constexpr size_t kMaxBytes = 1 << 20;
constexpr size_t kMaxLine = 1024;
constexpr size_t kMaxName = 64;
constexpr double kMaxInches = 100.0;

struct Shape {
    std::string kind; /* "node", "subnet" or "link" */
    std::string name;
    double width = 0;
    double height = 0;
};

struct Template {
    std::string title;
    double margin = 0;
    std::vector<Shape> shapes; /* in file order */
};

/* Reads a whole template.  true with *out filled, or false with *error
** the reason ("line 3: ..."); *out is then left as it was. */
bool parse(const std::string &text, Template *out, std::string *error);

/* What the drawing is made from: the program's arguments as given and
** their values. */
struct Drawing_Args {
    std::vector<std::string> words; /* argv after the program's name */
    std::string model;
    double page_width = 0, page_height = 0;
    std::string export_path;
    int win_height = 0, win_width = 0;
};

/* Reads the command line (argv after the program's name): true, or false
** with *error the reason. */
bool parse_args(const std::vector<std::string> &words, Drawing_Args *out, std::string *error);

/* The drawing's text (docs/diagram-template-file.md, "The drawing"). */
std::string drawing_text(const Drawing_Args &args, const Template &tpl);

} // namespace vst

#endif /* VST_TEMPLATE_H */
