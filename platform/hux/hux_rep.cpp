/*
** The report writer of the hard copy: one report open at a time, whose
** calls are recorded in order as the markup stream that a printer would
** get.  When the report closes, the stream goes line by line to the
** report hook (the host prints it) and stays readable as the latest
** report.
*/
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "hux_internal.h"

namespace {

// The stream grows only while open is true, and closing the report moves it to latest().
struct Report {
    bool open = false;
    std::vector<std::string> stream;
};

Report &current() {
    // Made on first use and never deleted, so it can still be reached while other static objects
    // are being destroyed at exit.
    static auto *r = new Report;
    return *r;
}

std::vector<std::string> &latest() {
    static auto *l = new std::vector<std::string>;
    return *l;
}

void (*report_hook)(const char *line) = nullptr;

/* A text argument as the stream shows it: quoted, with \" and \\. */
std::string quoted(const char *text) {
    std::string out = "\"";
    // A null text is shown like an empty one, as a pair of quotes. The text a"b becomes "a\"b".
    for (const char *p = text ? text : ""; *p; p++) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

void record(const std::string &call) {
    Report &r = current();
    // Calls made while no report is open leave no trace.
    if (r.open) r.stream.push_back(call);
}

std::string ints(std::initializer_list<int> values) {
    std::string out;
    // The separator goes before each value but the first, so 3, 12 and 1 give "3, 12, 1".
    for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

} // namespace

void hux_report_reset() {
    // An open report is dropped without reaching the hook. The hook itself stays set.
    current() = Report{};
    latest().clear();
}

extern "C" {

int Hux_Hc_Rep_Open(const char *name, const char *title, const char *model_name) {
    Report &r = current();
    // A refused open leaves the report already under way untouched. A name is required, while a
    // null title or model name is recorded as an empty text.
    if (r.open || !name || !*name) return -1;
    r = Report{};
    r.open = true;
    r.stream.push_back("Hux_Hc_Rep_Open(" + quoted(name) + ", " + quoted(title) + ", " +
                       quoted(model_name) + ")");
    return 1;
}

void Hux_Hc_Rep_Close(void) {
    Report &r = current();
    if (!r.open) return;
    r.stream.push_back("Hux_Hc_Rep_Close()");
    r.open = false;
    latest() = std::move(r.stream);
    // A vector that was moved from has unspecified contents, so it is emptied explicitly.
    r.stream.clear();
    // latest() is already replaced here, so a hook that reads the last report gets the one being
    // sent.
    if (report_hook)
        for (const std::string &line : latest()) report_hook(line.c_str());
}

void Rep_Header(const char *header_1, const char *header_2, int lines) {
    record("Rep_Header(" + quoted(header_1) + ", " + quoted(header_2) + ", " +
           std::to_string(lines) + ")");
}

void Rep_Font_Load(int family, int size, int slot) {
    record("Rep_Font_Load(" + ints({family, size, slot}) + ")");
}

void Rep_Text_Init(int font) { record("Rep_Text_Init(" + std::to_string(font) + ")"); }

void Rep_Page_Reserve(int lines) { record("Rep_Page_Reserve(" + std::to_string(lines) + ")"); }

void Rep_Softtab_Set(int first, ...) {
    std::string out = std::to_string(first);
    va_list ap;
    va_start(ap, first);
    // The caller must end the tabs with -1, which is recorded too: 10, 20, -1 gives "10, 20, -1".
    // If first is itself -1, no further argument is read.
    for (int tab = first; tab != -1;) {
        tab = va_arg(ap, int);
        out += ", " + std::to_string(tab);
    }
    va_end(ap);
    record("Rep_Softtab_Set(" + out + ")");
}

void Rep_Vbox(int left, int right, int a, int b) {
    record("Rep_Vbox(" + ints({left, right, a, b}) + ")");
}

void Rep_Put(const char *format, ...) {
    char fixed[1024];
    std::string text;
    va_list ap;
    va_start(ap, format);
    va_list again;
    // The first vsnprintf uses up ap, so a second pass over the arguments needs its own copy.
    va_copy(again, ap);
    const int n = std::vsnprintf(fixed, sizeof fixed, format ? format : "", ap);
    // n leaves out the terminating zero, so 1023 characters still fit and 1024 take the second
    // pass. A negative n, a formatting error, records an empty text.
    if (n >= 0 && static_cast<size_t>(n) < sizeof fixed) {
        text = fixed;
    } else if (n >= 0) {
        // One extra place for the zero that vsnprintf writes, cut off again below. A null format
        // cannot get here, since it gives n = 0.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    va_end(ap);
    record("Rep_Put(" + quoted(text.c_str()) + ")");
}

void Rep_Vline_Start(int x) { record("Rep_Vline_Start(" + std::to_string(x) + ")"); }

void Rep_Vline_Stop(int x) { record("Rep_Vline_Stop(" + std::to_string(x) + ")"); }

void Rep_Hline(int from, int to) { record("Rep_Hline(" + ints({from, to}) + ")"); }

int Hux_Hc_Rep_Last_Count(void) { return static_cast<int>(latest().size()); }

// The pointer lasts until the next report closes or hux_report_reset runs. Null marks an index out
// of range, so it cannot be mistaken for a line.
const char *Hux_Hc_Rep_Last_Line(int n) {
    const auto &l = latest();
    return n >= 0 && n < static_cast<int>(l.size()) ? l[static_cast<size_t>(n)].c_str() : nullptr;
}

// The hook is consulted only at close, so one set in the middle of a report still gets the whole
// stream. Null turns it off.
void HuxX_Report_Hook_Set(void (*hook)(const char *line)) { report_hook = hook; }

} /* extern "C" */
