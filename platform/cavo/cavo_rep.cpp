/*
** Object reports: a printed report of a model's objects, one entry per
** object with its attributes.  Headless, a closed report is shown in a
** text pad and kept as the latest report.
*/
#include <string>
#include <vector>

#include "cavo_internal.h"

using namespace cavo;

namespace {

// Builds one text report at a time as a list of lines: obj_rep_open starts it, the print functions
// append to it, and obj_rep_close shows it in a pad and keeps a copy. Two static reports carry the
// state: current() takes the new lines, latest() is what the obj_rep_last_ functions read. The
// print functions add nothing unless a report is open.
struct Report {
    bool open = false;
    std::string name;  /* the report's kind ("firep", ...) */
    std::string title; /* the title and the model's name */
    std::vector<std::string> lines;
};

// Allocated on first use and never deleted, so the report stays usable while other statics are
// destroyed at exit.
Report &current() {
    static auto *r = new Report;
    return *r;
}

Report &latest() {
    static auto *r = new Report;
    return *r;
}

/* Whether the report lists the attribute: one that holds a value, or with
** verbose also the actions and the holders of compound, row and user
** attributes.  A promoted value is never listed. */
bool listed(const ObjT_Attr *attr, int verbose) {
    if (attr->value.flags & ObjC_Value_Promoted) return false;
    int t = attr_type(attr);
    bool structural =
        t == AttrC_Action || t == AttrC_Compound || t == AttrC_Row_List || t == AttrC_Extended;
    return verbose || !structural;
}

void attr_line(Report &r, ObjT_Object *obj, ObjT_Attr *attr, int verbose) {
    // The null checks come before listed(), which reads the attribute without checking it.
    if (attr && attr->def && attr->def->name && listed(attr, verbose))
        r.lines.push_back("  " + std::string(attr->def->name) + ": " + value_text(attr, obj));
}

} // namespace

extern "C" int obj_rep_open(const char *report_name, const char *title, const char *model_name,
                            const char *header_1, const char *header_2) {
    Report &r = current();
    // Checked before the reset below, so a refused second open leaves the lines gathered so far
    // untouched.
    if (r.open || !report_name || !*report_name) return -1;
    // The lines of the last closed report are still in here, as closing clears only the flag.
    r = Report{};
    r.open = true;
    r.name = report_name;
    // Joined with nothing between, so a separator must come with the title: "Node Model Report: "
    // and "m1" give "Node Model Report: m1".
    r.title = std::string(title ? title : "") + (model_name ? model_name : "");
    for (const char *h : {header_1, header_2})
        if (h && *h) r.lines.push_back(h);
    return 1;
}

extern "C" void obj_rep_object_print(ObjT_Object *obj, const char *heading, const char *name,
                                     int verbose) {
    Report &r = current();
    if (!r.open) return;
    r.lines.push_back(std::string(heading ? heading : "") + ": " + (name ? name : ""));
    // A null object still gets its heading line, with no attributes under it.
    if (!obj) return;
    for (int i = 0; i < obj->count; i++) attr_line(r, obj, obj->attrs[i], verbose);
    for (int i = 0; i < obj_ext_attr_count(obj); i++)
        attr_line(r, obj, obj_ext_attr_nth(obj, i), verbose);
}

extern "C" void obj_rep_model_header_print(const KelT_Textlist *comments,
                                           const KelT_Textlist *keywords,
                                           const KelT_Textlist *type_names,
                                           const KelT_Textlist *icon_names, const char *label) {
    Report &r = current();
    if (!r.open) return;
    std::string prefix = label ? label : "";
    r.lines.push_back(prefix + "Comments:");
    for (int i = 0; comments && i < Kel_Textlist_Count(comments); i++)
        r.lines.push_back(std::string("    ") + Kel_Textlist_Line_Get(comments, i));
    // A null list leaves the line out, while an empty one gives "Keywords: " with nothing after
    // it.
    if (keywords) {
        std::string words;
        for (int i = 0; i < Kel_Textlist_Count(keywords); i++)
            words += (i ? ", " : "") + std::string(Kel_Textlist_Line_Get(keywords, i));
        r.lines.push_back("Keywords: " + words);
    }
    for (int i = 0; type_names && i < Kel_Textlist_Count(type_names); i++) {
        // Icons are matched to types by index and may run short: with three types and one icon,
        // the last two read "not supported", as does an empty icon name.
        const char *icon = i < Kel_Textlist_Count(icon_names) ? Kel_Textlist_Line_Get(icon_names, i) : "";
        r.lines.push_back(prefix + "type " + Kel_Textlist_Line_Get(type_names, i) + ": " +
                          (icon && *icon ? icon : "not supported"));
    }
}

extern "C" void obj_rep_adef_list_print(KelT_Ll_Desc *defs, KelT_Ll_Desc *intf_descs,
                                        void *assignments, int, const char *title) {
    Report &r = current();
    if (!r.open) return;
    r.lines.push_back(std::string(title ? title : "") + ":");
    auto *assigns = static_cast<const KelT_Ll_Desc *>(assignments);
    for (int i = 0; defs && i < defs->count; i++) {
        auto *def = static_cast<AttrT_Def *>(defs->items[i]);
        std::string line = "  " + std::string(def->name ? def->name : "");
        const ObjT_Attr_Assign *a = obj_attr_assignlist_find(assigns, def->name);
        ObjT_Attr_Intf_Desc *d = obj_attr_intf_desc_list_proname_search(intf_descs, def->name);
        // An assignment that is not promoted wins over the interface default. A promoted one falls
        // through to the default, and with neither the line is just the name.
        if (a && a->status != ObjC_Assign_Promoted) {
            char text[OBJC_TEXT_SIZE];
            obj_value_present(def, &a->value, text);
            line += " (" + std::string(obj_attr_assign_op_name(a->status)) + ") = " + text;
        } else if (d && d->default_text) {
            line += " = " + std::string(d->default_text);
        }
        r.lines.push_back(line);
    }
}

extern "C" void obj_rep_blank_lines_print(int count) {
    Report &r = current();
    for (int i = 0; r.open && i < count; i++) r.lines.emplace_back();
}

extern "C" int obj_rep_textlist_print(const KelT_Textlist *lines, int, const char *title) {
    Report &r = current();
    // An empty list returns 0 before the title is written, so no heading stands without lines.
    if (!r.open || Kel_Textlist_Count(lines) == 0) return 0;
    r.lines.push_back(std::string(title ? title : "") + ":");
    for (int i = 0; i < Kel_Textlist_Count(lines); i++)
        r.lines.push_back(std::string("    ") + Kel_Textlist_Line_Get(lines, i));
    return 1;
}

extern "C" void obj_rep_textlist_as_attr_print(const KelT_Textlist *list, const char *label, int,
                                               const char *, int) {
    Report &r = current();
    if (!r.open) return;
    std::string head = label ? label : "";
    // Unlike obj_rep_textlist_print, this states an empty list as "(none)" on the label's own
    // line.
    if (!list || Kel_Textlist_Count(list) == 0) {
        r.lines.push_back(head + ": (none)");
        return;
    }
    r.lines.push_back(head + ":");
    for (int i = 0; i < Kel_Textlist_Count(list); i++)
        r.lines.push_back(std::string("    ") + Kel_Textlist_Line_Get(list, i));
}

extern "C" HuxT_Dbox *obj_rep_close(void) {
    Report &r = current();
    if (!r.open) return nullptr;
    r.open = false;
    KelT_Textlist *text = Kel_Textlist_Create();
    for (const std::string &line : r.lines)
        if (text) Kel_Textlist_Append(text, line.c_str());
    HuxT_Dbox *pad = Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(r.title.c_str(), text, nullptr, 0,
                                                           nullptr, nullptr, nullptr);
    // Destroyed while the pad may still be open, so the pad must not go on using this list.
    if (text) Kel_Textlist_Destroy(text);
    // A copy, readable until the next close replaces it, even while another report is being built.
    latest() = r;
    return pad;
}

// The pointer belongs to the stored report and may go stale at the next obj_rep_close. Before the
// first close the name is empty.
extern "C" const char *obj_rep_last_name(void) { return latest().name.c_str(); }

extern "C" int obj_rep_last_line_count(void) { return static_cast<int>(latest().lines.size()); }

extern "C" const char *obj_rep_last_line(int n) {
    const Report &r = latest();
    // Out of range gives null and not "", so a caller can tell a blank line from the end.
    return n >= 0 && n < static_cast<int>(r.lines.size()) ? r.lines[static_cast<size_t>(n)].c_str()
                                                          : nullptr;
}
