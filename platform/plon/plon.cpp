/*
** Web report stand-in: writes a scenario's report page from its results
** file and records what it was asked (docs/web-report-file.md).
*/
#include "plon.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "kel.h"
#include "ve.h"
#include "yarutl_ov.h"

namespace {

// Turns the results file of a project and scenario into an HTML table, one row per statistic or
// tagged series, and keeps a running text log of the calls made. The two names are checked and
// joined into one report name, which both finds the results file and names the page. Rows are
// gathered in memory and the results file is closed before the page is opened for writing, so a
// refusal while reading leaves an earlier page alone. The log is one string shared by the whole
// process, and a generate call is logged before its names are checked, so refused calls appear in
// it too.
const char *const kPackage = "Web Reports";

// Built on first use, so it is ready whatever the start-up order. PlonX_Requests hands out a
// pointer into this string, which is why a later append or clear ends that pointer's validity.
std::string &requests() {
    static std::string text;
    return text;
}

void request_add(const char *what, const char *project_name, const char *scenario_name) {
    // A null name adds nothing but its separator stays: a view with no project and scenario "S"
    // gives "view  S" with two spaces.
    requests() += std::string(what) + " " + (project_name ? project_name : "") + " " +
                  (scenario_name ? scenario_name : "") + "\n";
}

/* The report's name "P-S" into out (KELC_TFILE_NAME_MAX + 1 bytes): true,
** or false with an error print when either name or the whole is no model
** name. */
bool report_name(const char *project_name, const char *scenario_name, char *out) {
    out[0] = '\0';
    if (!project_name || !scenario_name) {
        Kel_Error_Print(2, kPackage, "A report needs a project and a scenario name", nullptr,
                        nullptr);
        return false;
    }
    if (Kel_Tfile_Name_Valid(project_name) != 1 || Kel_Tfile_Name_Valid(scenario_name) != 1)
        return false;
    // snprintf returns the length the whole text needs, so a result above KELC_TFILE_NAME_MAX
    // means the name was cut. Two names that are each valid can still fail here once joined.
    int n = snprintf(out, KELC_TFILE_NAME_MAX + 1, "%s-%s", project_name, scenario_name);
    if (n < 0 || n > KELC_TFILE_NAME_MAX) {
        out[0] = '\0';
        Kel_Error_Print(2, kPackage, "Report name too long", project_name, scenario_name);
        return false;
    }
    return true;
}

/* The text with the five characters HTML gives a meaning escaped. */
std::string html(const char *text) {
    std::string out;
    // Each input character is looked at once, so the ampersands this adds are not escaped again:
    // "a<b>" becomes "a&lt;b&gt;". The text must not be null.
    for (const char *p = text; *p; p++) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += *p;
        }
    }
    return out;
}

/* The table rows of every statistic and tagged series of the file, in
** file order: its path, its mean over the ordinary values ("none" when it
** has none) and its number of values.  False when a vector is refused
** (the reader's error print names it). */
bool statistic_rows(OvT_File *file, std::string &rows) {
    OvT_Element *root = Ov_File_Root_Element_Get(file);
    const int count = Ov_File_Element_Descendant_Count_Get(root);
    VeT_Vector vec;
    // One vector serves every element in the loop and is freed once at the end. A refusal
    // therefore breaks out of the loop instead of returning, so that Ve_Free still runs.
    Ve_Init(&vec);
    bool ok = true;
    for (int i = 0; ok && i < count; i++) {
        OvT_Element *e = Ov_File_Element_Descendant_Get_At(root, i);
        const int type = Ov_File_Element_Type_Get(e);
        if (type != OvC_Elem_Statistic && type != OvC_Elem_Report) continue;
        char path[4 * (OvC_Text_Max + 1)];
        if (Ov_File_Element_Path_Determine(e, path, sizeof path) != 1 ||
            Ov_File_Element_Vector_Build(e, &vec) != 1) {
            ok = false;
            break;
        }
        double stats[VeC_Stats_Count];
        char mean[64] = "none";
        // The length test keeps an empty vector from asking for the range 0 to -1. When no mean
        // can be had, the text stays "none". The count column uses the full length, special values
        // included: 4, undefined, 8 shows mean 6 and 3 values.
        if (vec.length > 0 && Ve_Stats(&vec, 0, vec.length - 1, 1, stats) == 1)
            snprintf(mean, sizeof mean, "%.6g", stats[0]);
        rows += "<tr><td>" + html(path) + "</td><td>" + mean + "</td><td>" +
                std::to_string(vec.length) + "</td></tr>\n";
    }
    Ve_Free(&vec);
    return ok;
}

} // namespace

extern "C" int plon_report_path_get(const char *project_name, const char *scenario_name,
                                    char *path, size_t size) {
    if (!path || size == 0) return -1;
    // Cleared before the names are checked, so each later -1 leaves an empty string.
    path[0] = '\0';
    char name[KELC_TFILE_NAME_MAX + 1];
    if (!report_name(project_name, scenario_name, name)) return -1;
    const char *dir = Kel_Tfile_Dir_Get(0);
    int n = snprintf(path, size, "%s/%s.html", dir ? dir : ".", name);
    // A cut path is refused as a whole, since its beginning could name some other file. n leaves
    // out the terminating null, so n equal to size is already too long.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        path[0] = '\0';
        return -1;
    }
    return 1;
}

extern "C" int plon_ui_report_generate(const char *project_name, const char *scenario_name) {
    KEL_FN("plon_ui_report_generate");
    request_add("generate", project_name, scenario_name);
    char name[KELC_TFILE_NAME_MAX + 1], path[4096];
    if (!report_name(project_name, scenario_name, name) ||
        plon_report_path_get(project_name, scenario_name, path, sizeof path) != 1)
        return -1;
    OvT_File *file = Ov_File_Open(name); /* its error print tells why it is refused */
    if (!file) {
        Kel_Error_Print(2, kPackage, "No results to report for", name, nullptr);
        return -1;
    }
    std::string rows;
    const bool ok = statistic_rows(file, rows);
    // Closed before ok is looked at, so the refused case releases the file as well.
    Ov_File_Close(file);
    if (!ok) {
        Kel_Error_Print(2, kPackage, "Results file refused; report not written", name, nullptr);
        return -1;
    }
    const std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Web report " +
        html(name) + "</title>\n</head>\n<body>\n<h1>Project " + html(project_name) +
        ", scenario " + html(scenario_name) + "</h1>\n<p>Results file " + html(name) +
        "</p>\n<table>\n<tr><th>Statistic</th><th>Mean</th><th>Values</th></tr>\n" + rows +
        "</table>\n</body>\n</html>\n";
    KelT_File *out = Kel_File_Open(path, 2);
    if (!out) return -1;
    // After a failed write the file is ended by Kel_File_Abort alone; Kel_File_Close is kept for
    // the complete page, and its result decides whether the call succeeded.
    if (Kel_File_Write(out, page.data(), page.size()) != 1) {
        Kel_File_Abort(out);
        return -1;
    }
    return Kel_File_Close(out) == 1 ? 1 : -1;
}

extern "C" int plon_report_generate(const char *project_name, const char *scenario_name,
                                    int option1, int option2, int option3, int option4,
                                    int option5, int option6) {
    std::string options;
    for (int o : {option1, option2, option3, option4, option5, option6})
        options += (options.empty() ? "" : " ") + std::to_string(o);
    request_add("report", project_name, scenario_name);
    // request_add has just ended the text with a newline, so size() - 1 is that newline's position
    // and the options land before it: "report P S" becomes "report P S 0 0 0 0 1 0". This has to
    // come before the generate call, which appends a line of its own.
    requests().insert(requests().size() - 1, " " + options);
    return plon_ui_report_generate(project_name, scenario_name);
}

extern "C" void plon_ui_report_view(const char *project_name, const char *scenario_name) {
    request_add("view", project_name, scenario_name);
}

extern "C" const char *PlonX_Requests(void) { return requests().c_str(); }

extern "C" void PlonX_Requests_Clear(void) { requests().clear(); }
