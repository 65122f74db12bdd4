/*
** libFuzzer target of the diagram export program's template reader: any
** bytes are read as a drawing template.  The reader must accept or refuse
** with a reason, never crash, leak or read out of bounds; a template it
** accepts has a title and shapes, and written back in the file's form it
** reads as the same template.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "kel.h"
#include "vst_template.h"

static std::string number(double v) {
    char buf[KELC_NUM_TEXT_SIZE];
    return Kel_Str_From_Double(v, buf);
}

static bool same(const vst::Template &a, const vst::Template &b) {
    if (a.title != b.title || a.margin != b.margin || a.shapes.size() != b.shapes.size())
        return false;
    for (size_t i = 0; i < a.shapes.size(); i++) {
        const vst::Shape &x = a.shapes[i], &y = b.shapes[i];
        if (x.kind != y.kind || x.name != y.name || x.width != y.width || x.height != y.height)
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    vst::Template t;
    std::string error;
    bool ok = vst::parse(std::string(reinterpret_cast<const char *>(data), size), &t, &error);
    if (!ok) {
        if (error.empty()) abort();
        return 0;
    }
    if (t.title.empty() || t.shapes.empty()) abort();
    std::string text = "diagram_template 1\ntitle " + t.title + "\nmargin " + number(t.margin) + "\n";
    for (const vst::Shape &s : t.shapes)
        text += "shape " + s.kind + " " + s.name + " " + number(s.width) + " " + number(s.height) +
                "\n";
    text += "end\n";
    vst::Template again;
    if (!vst::parse(text, &again, &error) || !same(t, again)) abort();
    vst::Drawing_Args args;
    args.model = "m";
    vst::drawing_text(args, t);
    return 0;
}
