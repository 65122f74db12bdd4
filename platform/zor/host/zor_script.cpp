/*
** This is the implementation of the host's script runner: a tokenizer, a
** table of commands with their argument counts, and one small handler per
** command over the editor manager (zor.h) and the toolkit's driver
** (hux_driver.h).
*/
#include "zor_script.h"
#include "zor_filter.h"
#include "zor_help.h"
#include "zor_names.h"
#include "zor_results.h"

#include "yarutl_ov.h"

#include "hux.h"
#include "hux_driver.h"
#include "kel.h"
#include "tavro.h"
#include "yat.h"
#include "zor.h"

#include <sys/stat.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <list>
#include <ostream>
#include <stdexcept>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

/* The project editor's scenario, named only: the host calls through
** pointers of the entries' own types. */
struct PjT_Scenario;

/* The analysis library's panel record, which the host only hands back. */
typedef struct AnT_Panel AnT_Panel;

/* The records of the editors whose command packets a script sends: the
** host hands them on, so their names are all it needs. */
struct NtT_Env_State;
struct PjT_Tool_Env_State;

namespace zor::script {
namespace {

namespace drv = hux::driver;

/* Where a command packet holds its text slot "scenario name". */
constexpr int kPacketNameOffset = 540;

using Args = std::vector<std::string>;

/* A script error: the runner adds the source and line, the line of the
** command that ran unless it names another (a question asked earlier). */
struct Script_Error : std::runtime_error {
    explicit Script_Error(const std::string &text, int at = 0) : std::runtime_error(text), line(at) {}
    int line; /* 0: the line that ran */
};

[[noreturn]] void error(const std::string &text) { throw Script_Error(text); }
[[noreturn]] void error_at(int line, const std::string &text) { throw Script_Error(text, line); }

/* ------------------------------------------------------------------------
** Tokens and argument values
*/

/* Splits a line into words.  A word is a run of non-blank characters or a
** double-quoted text in which \" and \\ stand for " and \.  A word that
** begins with # outside quotes starts a comment.  A NUL byte is refused:
** every word goes on as a C string, which would end there. */
Args tokenize(const std::string &line) {
    Args words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
            continue;
        }
        if (c == '#') break;
        size_t nul = line.find('\0', i);
        if (nul != std::string::npos) error("a NUL byte in column " + std::to_string(nul + 1));
        std::string word;
        if (c == '"') {
            i++;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    d = line[i++];
                word += d;
            }
            if (!closed) error("unterminated quoted text");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

} // namespace

bool split_words(const std::string &line, std::vector<std::string> &words, std::string &why) {
    try {
        words = tokenize(line);
        return true;
    } catch (const Script_Error &e) {
        why = e.what();
        return false;
    }
}

namespace {

/* The whole text must be the number: strtol stops at a NUL byte, which
** would read "12<NUL>3" as 12. */
long number(const std::string &text, long low, long high, const char *what) {
    errno = 0;
    char *end = nullptr;
    long v = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < low || v > high)
        error(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not \"" + text + "\"");
    return v;
}

int coord(const std::string &text) {
    return static_cast<int>(number(text, -32768, 32767, "a coordinate"));
}

/* Modifier words after the coordinates: toggle, extend. */
int modifiers(const Args &a, size_t from) {
    int mods = 0;
    for (size_t i = from; i < a.size(); i++) {
        if (a[i] == "toggle") mods |= QELC_STATE_TOGGLE;
        else if (a[i] == "extend") mods |= QELC_STATE_EXTEND;
        else error("unknown modifier \"" + a[i] + "\" (toggle or extend)");
    }
    return mods;
}

bool on_off(const std::string &text) {
    if (text == "on" || text == "yes") return true;
    if (text == "off" || text == "no") return false;
    error("expected on or off, not \"" + text + "\"");
}

/* ------------------------------------------------------------------------
** The runner
*/

class Runner {
public:
    Runner(std::ostream &out, std::string script_dir)
        : out_(out), script_dir_(std::move(script_dir)) {}

    using Handler = void (Runner::*)(const Args &);
    struct Command {
        const char *name;
        size_t min_args;
        size_t max_args;
        bool settles; /* pending questions are answered afterwards */
        Handler handler;
    };
    /* The command a line's words name, its argument count checked; a
    ** script error otherwise.  Nothing runs. */
    static const Command &command_of(const Args &words);
    static std::vector<std::string> names_of_commands();

    /* Runs the words of line number line: a script error when the command
    ** fails, when the editor refused what it was given (unless the line
    ** expects it), or when a question it asked was left unanswered. */
    void execute(const Args &words, int line);
    /* The end of the script: the programs started see their end, the
    ** questions still pending are answered, and an answer queued that
    ** nothing used is a script error at the line that queued it. */
    void finish();

private:
    static const Command kCommands[];

    void run_command(const Command &c, const Args &args);
    void after_line(int pending_before);
    void questions_check(int pending_before);
    void queue(const char *kind, const Args &a, const char *command);
    [[noreturn]] void unknown_kind_error(const std::string &kind);

    ZorT_Env *env_arg(const std::string &text);
    HuxT_Dbox *dialog_arg(const std::string &title);
    [[noreturn]] void control_error(HuxT_Dbox *dbox, const std::string &title,
                                    const std::string &name, const std::string &what,
                                    const std::string &whats,
                                    std::initializer_list<const char *> kinds);
    int window_arg(const Args &a, size_t at);
    void need(bool ok, const std::string &what);
    void need_zor(bool ok);

    /* Editor manager */
    void cmd_load(const Args &a);
    void cmd_editor(const Args &a);
    void cmd_canvas(const Args &a);
    void cmd_open(const Args &a);
    void cmd_install(const Args &a);
    void cmd_close(const Args &a);
    void cmd_envs(const Args &a);
    void cmd_entry(const Args &a);
    void cmd_call(const Args &a);
    void cmd_functions(const Args &a);
    void cmd_pref(const Args &a);
    /* Canvas */
    void cmd_press(const Args &a) { drv::press(coord(a[0]), coord(a[1]), modifiers(a, 2)); }
    void cmd_release(const Args &a) { drv::release(coord(a[0]), coord(a[1]), modifiers(a, 2)); }
    void cmd_click(const Args &a) { drv::click(coord(a[0]), coord(a[1]), modifiers(a, 2)); }
    void cmd_double_click(const Args &a) {
        drv::double_click(coord(a[0]), coord(a[1]), modifiers(a, 2));
    }
    void cmd_no_double_click(const Args &) { drv::no_double_click(); }
    void cmd_middle_click(const Args &a) {
        drv::middle_click(coord(a[0]), coord(a[1]), modifiers(a, 2));
    }
    void cmd_right_click(const Args &a) {
        drv::right_click(coord(a[0]), coord(a[1]), modifiers(a, 2));
    }
    void cmd_hover(const Args &a) { drv::hover(coord(a[0]), coord(a[1])); }
    void cmd_drag(const Args &a) {
        need(drv::drag(coord(a[0]), coord(a[1]), modifiers(a, 2)), "nothing took the drag");
    }
    void cmd_area(const Args &a) {
        drv::drag_area(coord(a[0]), coord(a[1]), coord(a[2]), coord(a[3]), modifiers(a, 4));
    }
    void cmd_path_click(const Args &a) {
        drv::path_click(coord(a[0]), coord(a[1]), modifiers(a, 2));
    }
    void cmd_path_complete(const Args &a) {
        drv::path_complete(coord(a[0]), coord(a[1]), modifiers(a, 2));
    }
    void cmd_path_abort(const Args &) { drv::path_abort(); }
    void cmd_scroll(const Args &a) {
        auto bars = drv::scroll_bars();
        long n = number(a[0], 1, 1000000, "a scroll bar number");
        need(static_cast<size_t>(n) <= bars.size(), "there is no scroll bar " + a[0]);
        int part = static_cast<int>(number(a[1], 0, 4, "a scroll bar part"));
        int top = a.size() > 2 ? static_cast<int>(number(a[2], 0, 1000000, "a thumb position")) : 0;
        drv::scroll(bars[static_cast<size_t>(n - 1)], part, top);
    }
    /* Dialogs and menus */
    void cmd_field(const Args &a);
    void cmd_area_line(const Args &a);
    void cmd_check(const Args &a);
    void cmd_focus(const Args &a);
    void cmd_button(const Args &a);
    void cmd_popup(const Args &a);
    void cmd_icon(const Args &a) { icon_click(a, false); }
    void cmd_icon_right(const Args &a) { icon_click(a, true); }
    void icon_click(const Args &a, bool right);
    void cmd_cell(const Args &a);
    void cmd_cell_click(const Args &a);
    void cmd_cell_menu(const Args &a);
    void cmd_tree(const Args &a) { tree_click(a, false); }
    void cmd_tree_right(const Args &a) { tree_click(a, true); }
    void cmd_tree_double(const Args &a);
    void tree_click(const Args &a, bool right);
    void cmd_tree_print(const Args &a);
    void cmd_dialog_click(const Args &a);
    void cmd_dialog_drag(const Args &a);
    void cmd_dialog_hover(const Args &a);
    void cmd_dialog_key(const Args &a);
    void cmd_dialog_resize(const Args &a);
    void cmd_dialog_move(const Args &a);
    void cmd_dialog_close(const Args &a);
    void cmd_tool_scroll(const Args &a);
    void cmd_pick(const Args &a);
    void cmd_pick_cancel(const Args &a) {
        need(drv::pick_cancel(dialog_arg(a[0])), "\"" + a[0] + "\" is no open pick list");
    }
    void cmd_menu(const Args &a);
    void cmd_palette(const Args &a) {
        need(drv::choose_color(static_cast<int>(number(a[0], 0, 63, "a colour"))),
             "no colour palette is open");
    }
    void cmd_menu_close(const Args &) { need(drv::close_menu(), "no menu is open"); }
    void cmd_menu_in(const Args &a) {
        const std::vector<std::string> entries = drv::menu_entries_in(a[0]);
        need(!entries.empty(), "no menu \"" + a[0] + "\" is open");
        need(drv::choose_menu_in(a[0], a[1]),
             "the menu \"" + a[0] + "\" has no entry \"" + a[1] + "\"" +
                 names::did_you_mean(entries, a[1]) + "; its entries: " + names::quoted_list(entries, 40));
    }
    void cmd_menu_entries(const Args &a);
    void cmd_menubar(const Args &a);
    void cmd_dialogs(const Args &a);
    void cmd_dialog(const Args &a);
    /* Answers to the next questions */
    void cmd_confirm(const Args &a) {
        drv::answer_confirm(on_off(a[0]));
        queue("confirm", a, "confirm");
    }
    void cmd_menu_answer(const Args &a) {
        drv::answer_menu(a[0]);
        queue("menu", a, "menu_answer");
    }
    /* One word a field of the prompt. */
    void cmd_prompt(const Args &a) {
        if (a.size() == 1) drv::answer_prompt(a[0]);
        else drv::answer_prompt(std::vector<std::string>(a.begin(), a.end()));
        queue("prompt", a, "prompt");
    }
    void cmd_prompt_cancel(const Args &a) {
        drv::cancel_prompt();
        queue("prompt", a, "prompt_cancel");
    }
    void cmd_file(const Args &a) {
        drv::answer_file(a[0]);
        queue("file", a, "file");
    }
    void cmd_file_cancel(const Args &a) {
        drv::cancel_file();
        queue("file", a, "file_cancel");
    }
    void cmd_settle(const Args &) { drv::settle(); }
    void cmd_wait(const Args &);
    void cmd_help(const Args &a);
    void cmd_expect_refusal(const Args &a);
    void cmd_runs(const Args &);
    void cmd_results_list(const Args &);
    /* What the user sees */
    void cmd_display(const Args &a);
    void cmd_svg(const Args &a) { write_svg(a, false); }
    void cmd_svg_fit(const Args &a) { write_svg(a, true); }
    void write_svg(const Args &a, bool fit);
    void cmd_echo(const Args &a);
    void cmd_verify(const Args &a);
    void cmd_packet(const Args &a);
    /* The model directories */
    void cmd_model_dirs(const Args &a);
    void cmd_models(const Args &a);
    void cmd_filter_run(const Args &a);
    /* External tools */
    void cmd_tool(const Args &a);
    void cmd_tool_action(const Args &a);
    void cmd_tool_load(const Args &a);
    void cmd_tool_init_done(const Args &a);
    void cmd_results_write(const Args &a);
    void cmd_results_panel(const Args &a);
    void cmd_results_top(const Args &a);
    void cmd_pad_print(const Args &a);
    void cmd_import_auto(const Args &a);
    void cmd_clock(const Args &a);
    void cmd_mono(const Args &a);
    std::string script_path(const std::string &d) const;
    std::string library_arg(const std::string &library) const;

    std::ostream &out_;
    std::string script_dir_; /* folder of the script, for "@" paths */
    int line_ = 0;           /* the line running */
    bool expecting_refusal_ = false; /* the line is an expect_refusal */
    std::vector<std::string> refusals_; /* what the editor refused on this line */
    /* The lines of the answers queued and not yet used, by answer kind
    ** (confirm, prompt, file, menu), oldest first, with their commands. */
    std::map<std::string, std::deque<std::pair<int, std::string>>> queued_;
    /* The lines that asked the questions still pending, oldest first. */
    std::deque<int> asking_;
};

#define ZOR_CMD(name, lo, hi, settles)                                                             \
    { #name, lo, hi, settles, &Runner::cmd_##name }
const Runner::Command Runner::kCommands[] = {
    ZOR_CMD(load, 1, 1, false),
    ZOR_CMD(runs, 0, 0, false),
    ZOR_CMD(results_list, 1, 1, false),
    ZOR_CMD(editor, 3, 4, false),
    ZOR_CMD(canvas, 2, 3, false),
    ZOR_CMD(open, 1, 2, true),
    ZOR_CMD(install, 1, 1, true),
    ZOR_CMD(close, 0, 0, true),
    ZOR_CMD(envs, 0, 0, false),
    ZOR_CMD(entry, 1, 2, true),
    ZOR_CMD(call, 1, 2, true),
    ZOR_CMD(functions, 0, 1, false),
    ZOR_CMD(pref, 1, 2, false),
    ZOR_CMD(press, 2, 4, false),
    ZOR_CMD(release, 2, 4, false),
    ZOR_CMD(click, 2, 4, false),
    ZOR_CMD(double_click, 2, 4, false),
    ZOR_CMD(no_double_click, 0, 0, false),
    ZOR_CMD(middle_click, 2, 4, false),
    ZOR_CMD(right_click, 2, 4, false),
    ZOR_CMD(hover, 2, 2, false),
    ZOR_CMD(drag, 2, 4, false),
    ZOR_CMD(area, 4, 6, false),
    ZOR_CMD(path_click, 2, 4, false),
    ZOR_CMD(path_complete, 2, 4, false),
    ZOR_CMD(path_abort, 0, 0, false),
    ZOR_CMD(scroll, 2, 3, false),
    ZOR_CMD(field, 3, 3, false),
    ZOR_CMD(area_line, 4, 4, false),
    ZOR_CMD(check, 3, 3, false),
    ZOR_CMD(focus, 2, 2, false),
    ZOR_CMD(button, 2, 2, false),
    ZOR_CMD(popup, 3, 3, false),
    ZOR_CMD(icon, 2, 3, false),
    ZOR_CMD(icon_right, 2, 3, false),
    ZOR_CMD(cell, 5, 5, false),
    ZOR_CMD(cell_click, 4, 5, false),
    ZOR_CMD(cell_menu, 3, 3, false),
    ZOR_CMD(tree, 3, 3, false),
    ZOR_CMD(tree_right, 3, 3, false),
    ZOR_CMD(tree_double, 3, 3, false),
    ZOR_CMD(tree_print, 2, 2, false),
    ZOR_CMD(dialog_click, 3, 4, false),
    ZOR_CMD(dialog_drag, 5, 5, false),
    ZOR_CMD(dialog_hover, 3, 3, false),
    ZOR_CMD(dialog_key, 2, 2, false),
    ZOR_CMD(dialog_resize, 3, 3, false),
    ZOR_CMD(dialog_move, 3, 3, false),
    ZOR_CMD(dialog_close, 1, 1, false),
    ZOR_CMD(tool_scroll, 2, 2, false),
    ZOR_CMD(pick, 1, SIZE_MAX, false),
    ZOR_CMD(pick_cancel, 1, 1, false),
    ZOR_CMD(menu, 1, 8, false),
    ZOR_CMD(palette, 1, 1, false),
    ZOR_CMD(menu_close, 0, 0, false),
    ZOR_CMD(menu_in, 2, 2, false),
    ZOR_CMD(menu_entries, 0, 8, false),
    ZOR_CMD(menubar, 1, 3, false),
    ZOR_CMD(dialogs, 0, 0, false),
    ZOR_CMD(dialog, 1, 1, false),
    ZOR_CMD(confirm, 1, 1, false),
    ZOR_CMD(menu_answer, 1, 1, false),
    ZOR_CMD(prompt, 1, SIZE_MAX, false),
    ZOR_CMD(prompt_cancel, 0, 0, false),
    ZOR_CMD(file, 1, 1, false),
    ZOR_CMD(file_cancel, 0, 0, false),
    ZOR_CMD(settle, 0, 0, false),
    ZOR_CMD(wait, 0, 0, true),
    ZOR_CMD(display, 0, 1, false),
    ZOR_CMD(svg, 1, 2, false),
    ZOR_CMD(svg_fit, 1, 2, false),
    ZOR_CMD(mono, 1, 1, false),
    ZOR_CMD(echo, 0, SIZE_MAX, false),
    ZOR_CMD(verify, 2, 4, false),
    ZOR_CMD(packet, 1, 2, true),
    ZOR_CMD(model_dirs, 1, SIZE_MAX, false),
    ZOR_CMD(models, 1, 1, false),
    ZOR_CMD(filter_run, 2, SIZE_MAX, false),
    ZOR_CMD(tool, 2, 2, true),
    ZOR_CMD(tool_action, 5, 5, false),
    ZOR_CMD(tool_load, 2, 2, true),
    ZOR_CMD(tool_init_done, 0, 0, false),
    ZOR_CMD(results_write, 2, 2, false),
    ZOR_CMD(results_panel, 3, 5, false),
    ZOR_CMD(results_top, 1, 2, false),
    ZOR_CMD(pad_print, 1, 1, false),
    ZOR_CMD(import_auto, 1, 1, true),
    ZOR_CMD(clock, 1, 2, false),
    ZOR_CMD(expect_refusal, 1, SIZE_MAX, false),
    ZOR_CMD(help, 0, 1, false),
};
#undef ZOR_CMD

std::vector<std::string> Runner::names_of_commands() {
    std::vector<std::string> names;
    for (const Command &c : kCommands) names.emplace_back(c.name);
    return names;
}

const Runner::Command &Runner::command_of(const Args &words) {
    const std::string &name = words[0];
    for (const Command &c : kCommands) {
        if (name != c.name) continue;
        size_t count = words.size() - 1;
        if (count < c.min_args || count > c.max_args) {
            std::string range = c.min_args == c.max_args ? std::to_string(c.min_args)
                                : c.max_args == SIZE_MAX ? "at least " + std::to_string(c.min_args)
                                                         : std::to_string(c.min_args) + " to " +
                                                               std::to_string(c.max_args);
            const help::Entry *h = help::of(name);
            error("\"" + name + "\" takes " + range + " argument" + (range == "1" ? "" : "s") +
                  ", got " + std::to_string(count) +
                  (h ? std::string("; usage: ") + h->synopsis : std::string()));
        }
        return c;
    }
    error("unknown command \"" + name + "\"" + names::did_you_mean(command_names(), name));
}

/* Runs a command, then answers the questions it asked when it is one that
** settles.  A save that failed on the way (a refused name, a model
** directory that does not exist or cannot be written) fails the line,
** whatever the editor went on to do. */
void Runner::run_command(const Command &c, const Args &args) {
    const long failed_writes = KelX_Write_Failure_Count();
    (this->*c.handler)(args);
    if (c.settles) drv::settle();
    if (KelX_Write_Failure_Count() != failed_writes)
        error(std::string("cannot save ") + KelX_Write_Failure_Text());
}

static std::string refusal_text(const std::string &r);

void Runner::execute(const Args &words, int line) {
    line_ = line;
    expecting_refusal_ = false;
    refusals_.clear();
    const Command &c = command_of(words);
    const int pending_before = drv::pending_questions();
    run_command(c, Args(words.begin() + 1, words.end()));
    after_line(pending_before);
}

/* What the user saw on the line that the script must not pass over: what
** the editor refused (the line's own refusals, a prompt's text or a file
** name the editor refused, a results file the analysis editor could not
** read), then the questions left unanswered. */
void Runner::after_line(int pending_before) {
    for (const std::string &r : drv::refusals()) refusals_.push_back(r);
    for (const drv::Error_Print &e : drv::error_prints())
        if (e.program == "ov" && e.text.rfind("Output vector file does not read:", 0) == 0)
            refusals_.push_back("results file: " + e.text);
    if (expecting_refusal_) {
        need(!refusals_.empty(), "expect_refusal: the editor refused nothing on this line");
        for (const std::string &r : refusals_)
            out_ << (r == "cell" ? std::string("cell: refused") : "refused: " + r) << "\n";
    } else if (!refusals_.empty()) {
        error(refusal_text(refusals_.front()) +
              " (a line that shows a refusal begins with expect_refusal)");
    }
    questions_check(pending_before);
}

/* What a refusal says: "cell", a driver's "prompt: <title> -> <text>" or
** "file: <title> -> <name>", or "results file: <the reader's print>". */
static std::string refusal_text(const std::string &r) {
    if (r == "cell") return "the table refused the cell's value (its edit stays open)";
    const size_t colon = r.find(": ");
    const std::string kind = r.substr(0, colon), rest = colon == std::string::npos ? "" : r.substr(colon + 2);
    if (kind == "results file") return "the analysis editor could not read a results file: " + rest;
    const size_t arrow = rest.rfind(" -> ");
    const std::string title = rest.substr(0, arrow);
    const std::string given = arrow == std::string::npos ? "" : rest.substr(arrow + 4);
    if (kind == "prompt")
        return "the editor refused \"" + given + "\" at the prompt \"" + title + "\" (it asks again)";
    return "the editor refused the name \"" + given + "\" of the file choice \"" + title +
           "\" (it asks again)";
}

/* The kind of answer a question takes, as the driver queues them. */
static std::string answer_kind(const std::string &question_kind) {
    if (question_kind == "confirm" || question_kind == "prompt" || question_kind == "menu")
        return question_kind;
    return "file";
}

/* What a script says to answer a question of the kind. */
static std::string answer_how(const std::string &kind) {
    if (kind == "confirm") return "confirm yes or confirm no";
    if (kind == "prompt") return "prompt TEXT or prompt_cancel";
    if (kind == "menu") return "menu_answer ENTRY";
    return "file NAME or file_cancel";
}

/* The questions answered since the line began, in the order they were
** answered, each paired with the line that asked it: the questions
** pending are answered oldest first, so the first ones answered are those
** pending before the line, then those the line asked (a modal menu is
** asked and answered at once, by the line).  Each answer used leaves the
** lines queued; a question left unanswered, or a modal menu answered by a
** text it does not offer, is a script error at the line that asked. */
void Runner::questions_check(int pending_before) {
    std::vector<drv::Question> asked = drv::questions();
    int settled = 0;
    for (const drv::Question &q : asked) settled += q.kind != "menu";
    const int new_ones = drv::pending_questions() - pending_before + settled;
    /* The pending list mirrored: what was pending, then this line's. */
    while (static_cast<int>(asking_.size()) < pending_before) asking_.push_front(line_);
    for (int i = 0; i < new_ones; i++) asking_.push_back(line_);
    for (const drv::Question &q : asked) {
        int at = line_;
        if (q.kind != "menu" && !asking_.empty()) {
            at = asking_.front();
            asking_.pop_front();
        }
        const std::string kind = answer_kind(q.kind);
        if (q.answered && !queued_[kind].empty()) queued_[kind].pop_front();
        if (!q.answered)
            error_at(at, "the " +
                             (kind == "menu"      ? std::string("menu \"")
                              : kind == "file"    ? std::string("file choice \"")
                              : kind == "confirm" ? std::string("confirmation \"")
                                                  : std::string("prompt \"")) +
                             q.text + "\"" +
                                 " was left unanswered: queue its answer (" + answer_how(kind) +
                                 ") before the line that asks");
        if (kind == "menu" && !q.accepted) {
            std::vector<std::string> entries;
            std::string rest = q.text;
            for (size_t bar; (bar = rest.find(" | ")) != std::string::npos; rest.erase(0, bar + 3))
                entries.push_back(rest.substr(0, bar));
            entries.push_back(rest);
            error_at(at, "the menu has no entry \"" + q.answer + "\"" +
                             names::did_you_mean(entries, q.answer) +
                             "; its entries: " + names::quoted_list(entries, 40));
        }
    }
    while (static_cast<int>(asking_.size()) > drv::pending_questions()) asking_.pop_back();
}

/* An answer queued: its line and command are kept until a question uses it. */
void Runner::queue(const char *kind, const Args &a, const char *command) {
    std::string text = command;
    for (const std::string &w : a) text += " " + w;
    queued_[kind].emplace_back(line_, text);
}

void Runner::finish() {
    expecting_refusal_ = false;
    refusals_.clear();
    const int pending_before = drv::pending_questions();
    const bool programs = Kel_Process_Pending_Count() > 0;
    cmd_wait(Args());
    if (programs || drv::pending_questions() > 0) drv::settle();
    after_line(pending_before);
    drv::forget_seen();
    /* The answers no question took, the earliest first. */
    int at = 0;
    std::string what;
    for (const auto &[kind, lines] : queued_) {
        const int left = std::min<int>(drv::queued_answers(kind), static_cast<int>(lines.size()));
        if (left > 0) {
            const auto &first = lines[lines.size() - static_cast<size_t>(left)];
            if (!at || first.first < at) {
                at = first.first;
                what = first.second;
            }
        }
    }
    if (at)
        error_at(at, "the answer \"" + what +
                         "\" was never used: no question took it by the end of the script");
}

void Runner::need(bool ok, const std::string &what) {
    if (!ok) error(what);
}

/* A manager call's result: its failure text is read after the call. */
void Runner::need_zor(bool ok) {
    if (!ok) error(ZorX_Last_Error());
}

ZorT_Env *Runner::env_arg(const std::string &text) {
    int id = static_cast<int>(number(text, 1, INT_MAX, "an environment id"));
    ZorT_Env *env = ZorX_Env_By_Id(id);
    if (!env) error("no open environment " + text);
    return env;
}

/* The titles of the open dialogs, each once, in the order they opened. */
std::vector<std::string> dialog_titles() {
    std::vector<std::string> titles;
    for (HuxT_Dbox *dbox : drv::dialogs()) {
        const char *title = Hux_Dbox_Title_Get(dbox);
        std::string t = title ? title : "";
        if (std::find(titles.begin(), titles.end(), t) == titles.end()) titles.push_back(t);
    }
    return titles;
}

HuxT_Dbox *Runner::dialog_arg(const std::string &title) {
    HuxT_Dbox *dbox = drv::dialog(title);
    if (dbox) return dbox;
    std::vector<std::string> titles = dialog_titles();
    error("no open dialog \"" + title + "\"" + names::did_you_mean(titles, title) +
          (titles.empty() ? "; no dialog is open" : "; open dialogs: " + names::quoted_list(titles)));
}

/* Why a control action found nothing to act on: the control is of another
** kind or disabled, or there is none of that name (then the nearest names
** and the dialog's controls of the kind).  what and whats name the kind
** for the user ("field", "fields"); kinds are the kinds that serve, as
** describe names them. */
void Runner::control_error(HuxT_Dbox *dbox, const std::string &title, const std::string &name,
                           const std::string &what, const std::string &whats,
                           std::initializer_list<const char *> kinds) {
    std::vector<drv::Control_Info> controls = drv::controls(dbox);
    auto serves = [&kinds](const drv::Control_Info &c) {
        for (const char *k : kinds)
            if (c.kind == k) return true;
        return false;
    };
    std::vector<std::string> names_of_kind;
    for (const drv::Control_Info &c : controls) {
        if (c.name == name && !serves(c))
            error("\"" + name + "\" in \"" + title + "\" is a " + c.kind + ", not a " + what);
        if (c.name == name && !c.enabled)
            error("the " + what + " \"" + name + "\" in \"" + title + "\" is disabled");
        if (serves(c)) names_of_kind.push_back(c.name);
    }
    if (!drv::dialog_enabled(dbox)) error("the dialog \"" + title + "\" is disabled");
    error("no " + what + " \"" + name + "\" in \"" + title + "\"" +
          names::did_you_mean(names_of_kind, name) +
          (names_of_kind.empty() ? "; it has none"
                                 : "; its " + whats + ": " + names::quoted_list(names_of_kind)));
}

/* The window of an environment id argument; 0 is the toolkit's canvas
** window, no argument the current window. */
int Runner::window_arg(const Args &a, size_t at) {
    if (a.size() <= at) {
        need(Zor_Current_Env_Ptr() != nullptr,
             "no editor window is open to draw (open one, or name window 0, the toolkit's "
             "canvas)");
        return -1;
    }
    if (a[at] == "0") return 0;
    int window = ZorX_Env_Window(env_arg(a[at]));
    if (window < 0) error("environment " + a[at] + " has no window");
    return window;
}

/* ------------------------------------------------------------------------
** Editor manager commands
*/

/* wait: the event loop's turn for ended programs, until every program
** started with a completion has ended and its completion has run (the
** completions may start more, and ask questions: the command settles).
** Meanwhile each simulation run's lines are printed as they come. */
void Runner::cmd_wait(const Args &) {
    while (Kel_Process_Pending_Count() > 0) {
        const int ended = Kel_Process_Completions_Run(0);
        const int lines = ex_exec_progress_poll();
        if (ended == 0 && lines == 0) usleep(2000);
    }
    ex_exec_progress_poll();
}

/* help [COMMAND]: every command with one line, or one command's synopsis,
** what it does and an example. */
void Runner::cmd_help(const Args &a) {
    if (a.empty()) {
        for (const help::Entry &e : help::entries()) {
            std::string name = e.name;
            name.resize(std::max<size_t>(name.size() + 1, 16), ' ');
            out_ << name << e.summary << "\n";
        }
        out_ << "help COMMAND gives its synopsis and an example; docs/zor-script.md is the "
                "whole language\n";
        return;
    }
    const help::Entry *e = help::of(a[0]);
    if (!e)
        error("no command \"" + a[0] + "\"" + names::did_you_mean(command_names(), a[0]) +
              " (help lists them)");
    out_ << "usage: " << e->synopsis << "\n" << e->summary << "\n" << "example: " << e->example << "\n";
}

/* expect_refusal COMMAND...: the command runs; that the editor refuses
** what it is given is what the line shows (the refusal is printed), and a
** line where it refuses nothing is an error. */
void Runner::cmd_expect_refusal(const Args &a) {
    need(a[0] != "expect_refusal", "expect_refusal takes a command other than itself");
    const Command &c = command_of(a);
    expecting_refusal_ = true;
    run_command(c, Args(a.begin() + 1, a.end()));
}

void Runner::cmd_runs(const Args &) {
    char *text = ex_exec_progress_text();
    out_ << (text ? text : "");
    Kel_Free_Memory(text);
}

/* A library argument: "@NAME" is lib<NAME>.so in the script's folder (the
** file NAME there when NAME ends in ".so" or holds a '/'); anything else
** goes to the manager as it is (a name without '/' from the library
** folder, a path from the current folder). */
std::string Runner::library_arg(const std::string &library) const {
    if (library.empty() || library[0] != '@') return library;
    std::string rest = library.substr(library.size() > 1 && library[1] == '/' ? 2 : 1);
    if (rest.empty())
        error("\"" + library + "\" names the script's folder, not a library: @NAME is lib<NAME>.so there");
    const bool file = rest.find('/') != std::string::npos ||
                      (rest.size() > 3 && rest.compare(rest.size() - 3, 3, ".so") == 0);
    return script_dir_ + "/" + (file ? rest : "lib" + rest + ".so");
}

void Runner::cmd_load(const Args &a) { need_zor(ZorX_Library_Load(library_arg(a[0]).c_str()) == 1); }

void Runner::cmd_editor(const Args &a) {
    int word = static_cast<int>(number(a[2], INT_MIN, INT_MAX, "a type word"));
    need_zor(ZorX_Editor_Register(a[0].c_str(), a[1].c_str(), word,
                                  a.size() > 3 ? a[3].c_str() : nullptr) == 1);
}

void Runner::cmd_canvas(const Args &a) {
    if (a.size() == 3) {
        need_zor(ZorX_Editor_Canvas_Entry_Set(a[0].c_str(), a[1].c_str(), a[2].c_str()) == 1);
        return;
    }
    const char *fn = ZorX_Editor_Canvas_Entry_Get(a[0].c_str(), a[1].c_str());
    need(fn != nullptr, "unknown editor \"" + a[0] + "\" or canvas event \"" + a[1] + "\"");
    out_ << "canvas " << a[0] << " " << a[1] << " = " << (*fn ? fn : "(none)") << "\n";
}

/* The model directories, quoted and joined. */
std::string model_dirs_text() {
    std::vector<std::string> dirs;
    for (int n = 0; n < Kel_Tfile_Dir_Count(); n++) dirs.push_back(Kel_Tfile_Dir_Get(n));
    return names::quoted_list(dirs);
}

/* Why a named model did not open in an editor of the type word: no file
** of its kind (perhaps one of another kind), or a file its editor
** refused, with the last error print the refusal made. */
std::string open_failure(int word, const std::string &type_name, const std::string &model) {
    const char *suffix = Kel_Tfile_Suffix(word);
    if (!suffix) return "the " + type_name + " editor did not open \"" + model + "\"";
    if (!Kel_Tfile_Exists(word, model.c_str())) {
        std::vector<std::string> others;
        for (int kind = 0; kind < 128; kind++) {
            const char *other = kind == word ? nullptr : Kel_Tfile_Suffix(kind);
            if (!other || !Kel_Tfile_Exists(kind, model.c_str())) continue;
            const char *name = ZorX_Editor_Type_Name(kind);
            others.push_back((name ? std::string("a ") + name + " model" : std::string("a file")) +
                             " (" + model + other + ")");
        }
        if (!others.empty()) {
            std::string list;
            for (size_t i = 0; i < others.size(); i++) list += (i ? " and " : "") + others[i];
            return "\"" + model + "\" is " + list + ", not a " + type_name + " model";
        }
        return "no " + type_name + " model \"" + model + "\" (" + model + suffix +
               ") in the model directories " + model_dirs_text();
    }
    std::string why = "its editor refused the file";
    for (const drv::Error_Print &e : drv::error_prints())
        if (e.severity >= 2) why = e.text;
    return "cannot read " + type_name + " model \"" + model + "\": " + why;
}

/* Opens an environment, on a model when one is named.  A model named with
** its kind's suffix is the model without it.  A model that did not open
** (the editor left its window unnamed) stops the script; the environment
** stays, showing no model, and the host's record of it says the same. */
void Runner::cmd_open(const Args &a) {
    std::string model = a.size() > 1 ? a[1] : "";
    const int word = ZorX_Editor_Type_Word(a[0].c_str());
    if (word < 0) unknown_kind_error(a[0]);
    const char *suffix = word >= 0 ? Kel_Tfile_Suffix(word) : nullptr;
    const size_t n = suffix ? std::strlen(suffix) : 0;
    if (n && model.size() > n && model.compare(model.size() - n, n, suffix) == 0)
        model.resize(model.size() - n);
    /* A project that is not there is an error, as a missing model is; a
    ** new project is "open project" without a name. */
    if (!model.empty() && word == 5 && suffix && !Kel_Tfile_Exists(word, model.c_str()))
        error("no project \"" + model + "\" (" + model + suffix + ") in the model directories " +
              model_dirs_text() + ": \"open project\" without a name makes a new one");
    ZorT_Env *env = ZorX_Env_Open(a[0].c_str(), model.empty() ? nullptr : model.c_str());
    need_zor(env != nullptr);
    if (model.empty()) return;
    /* A project window shows the project with its scenario
    ** ("campus-baseline"); every other window the model itself. */
    const std::string shown = ZorX_Env_Model_Name(env);
    const bool project = std::strncmp(env->prefix, "pj_", 3) == 0;
    if (shown == model || (project && shown.rfind(model + "-", 0) == 0)) return;
    env->model_name[0] = '\0';
    error(open_failure(word, env->type_name, model));
}

/* An editor kind that is none: the nearest names and those known. */
void Runner::unknown_kind_error(const std::string &kind) {
    std::vector<std::string> kinds;
    KelT_Textlist *list = ZorX_Editor_Names();
    for (int i = 0; list && i < Kel_Textlist_Count(list); i++) kinds.emplace_back(Kel_Textlist_Line_Get(list, i));
    Kel_Textlist_Destroy(list);
    error("unknown editor \"" + kind + "\"" + names::did_you_mean(kinds, kind) +
          "; the editors: " + names::quoted_list(kinds, 40));
}

void Runner::cmd_install(const Args &a) { Zor_Install_Environment(env_arg(a[0])); }

void Runner::cmd_close(const Args &) {
    need(Zor_Current_Env_Ptr() != nullptr, "no environment is open");
    Zor_Close_Environment();
}

void Runner::cmd_envs(const Args &) {
    for (int n = 0; n < ZorX_Env_Count(); n++) {
        ZorT_Env *env = ZorX_Env_Nth(n);
        out_ << "env " << env->id << ": " << env->type_name << " \"" << ZorX_Env_Model_Name(env)
             << "\" type " << env->type << (env == Zor_Current_Env_Ptr() ? " (current)" : "")
             << "\n";
    }
}

void Runner::cmd_entry(const Args &a) {
    ZorT_Env *env = Zor_Current_Env_Ptr();
    need(env != nullptr, "no environment is open");
    need(a.size() == 1 || a[0] == "save", "only \"save\" takes a name");
    int result = 0;
    need_zor(ZorX_Env_Entry_Call_Named(env, a[0].c_str(), a.size() > 1 ? a[1].c_str() : nullptr,
                                       &result) == 1);
    /* Of the entries the quit check and the project's save answer
    ** something worth printing. */
    if (a[0] == "quit_check") out_ << "quit_check: " << result << "\n";
    if (a[0] == "save") out_ << "save: " << result << "\n";
}

/* The functions a script may call now, sorted. */
std::vector<std::string> function_names() {
    std::vector<std::string> names;
    KelT_Textlist *list = ZorX_Function_Names();
    for (int n = 0; list && n < Kel_Textlist_Count(list); n++)
        names.emplace_back(Kel_Textlist_Line_Get(list, n));
    Kel_Textlist_Destroy(list);
    return names;
}

/* call FUNCTION [INT]: a command taking nothing, or with INT one taking an
** int (void name(int)). */
void Runner::cmd_call(const Args &a) {
    if (a.size() > 1) {
        int value = static_cast<int>(number(a[1], INT_MIN, INT_MAX, "an integer"));
        if (ZorX_Call_Int(a[0].c_str(), value) == 1) return;
    } else if (ZorX_Call(a[0].c_str()) == 1) {
        return;
    }
    std::string why = ZorX_Last_Error();
    if (why.rfind("unknown function", 0) == 0) why += names::did_you_mean(function_names(), a[0]);
    error(why);
}

/* functions [PREFIX]: the functions of the loaded libraries a script may
** call, those beginning with the prefix when one is given. */
void Runner::cmd_functions(const Args &a) {
    for (const std::string &name : function_names())
        if (a.empty() || name.compare(0, a[0].size(), a[0]) == 0)
            out_ << "function: " << name << "\n";
}

void Runner::cmd_pref(const Args &a) {
    if (a.size() == 2) {
        need_zor(ZorX_Pref_Set(a[0].c_str(), script_path(a[1]).c_str()) == 1);
        return;
    }
    const char *value = ZorX_Pref_Get(a[0].c_str());
    need(value != nullptr, "unknown preference \"" + a[0] + "\"");
    out_ << "pref " << a[0] << " = " << value << "\n";
}

/* ------------------------------------------------------------------------
** Dialog commands
*/

/* Replaces one line of an edit area (from 1; one past the last adds a
** line), as the user would type over it. */
void Runner::cmd_area_line(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    HuxT_Control *area = Hux_Dbox_Ctl_Get(dbox, a[1].c_str());
    need(area && Hux_Ctl_Type_Get(area) == HUXC_CTL_EDIT_AREA,
         "\"" + a[0] + "\" has no edit area \"" + a[1] + "\"");
    const auto *lines = static_cast<const KelT_Textlist *>(Hux_Ctl_Data_Get(area));
    const int count = Kel_Textlist_Count(lines);
    const long n = number(a[2], 1, count + 1, "a line number");
    std::string text;
    for (int i = 0; i < std::max<int>(count, static_cast<int>(n)); i++) {
        if (i) text += '\n';
        text += i + 1 == n ? a[3] : std::string(Kel_Textlist_Line_Get(lines, i));
    }
    need(drv::set_field(dbox, a[1], text), "\"" + a[0] + "\" takes no edit");
}

void Runner::cmd_field(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (!drv::set_field(dbox, a[1], a[2])) control_error(dbox, a[0], a[1], "field", "fields", {"field"});
}

void Runner::cmd_check(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (!drv::set_check(dbox, a[1], on_off(a[2])))
        control_error(dbox, a[0], a[1], "check box", "check boxes", {"checkbox"});
}

/* The keyboard focus moves to the control; the field it leaves runs its
** focus-change procedure. */
void Runner::cmd_focus(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (!drv::focus_control(dbox, a[1]))
        control_error(dbox, a[0], a[1], "control", "controls",
                      {"button", "label", "checkbox", "field", "area", "icon", "popup", "table",
                       "tree"});
}

void Runner::cmd_button(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (!drv::press_button(dbox, a[1]))
        control_error(dbox, a[0], a[1], "button", "buttons", {"button", "icon"});
}

/* A pop-up that is there and enabled but has no such entry names its
** entries. */
void Runner::cmd_popup(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (drv::choose_popup(dbox, a[1], a[2])) return;
    for (const drv::Control_Info &c : drv::controls(dbox))
        if (c.name == a[1] && c.kind == "popup" && c.enabled && drv::dialog_enabled(dbox))
            error("no entry \"" + a[2] + "\" in pop-up \"" + a[1] + "\" of \"" + a[0] + "\"" +
                  names::did_you_mean(c.entries, a[2]) +
                  "; its entries: " + names::quoted_list(c.entries, 40));
    control_error(dbox, a[0], a[1], "pop-up", "pop-ups", {"popup"});
}

/* An icon not there is named with the labels of the palette's icons (as
** describe shows them: icon NAME: "LABEL" ICON), the nearest first. */
void Runner::icon_click(const Args &a, bool right) {
    std::string icon = a.size() > 2 ? a[2] : "";
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (drv::click_icon(dbox, a[1], icon, right)) return;
    std::vector<std::string> labels;
    std::istringstream lines(drv::describe(dbox));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  icon ", 0) != 0) continue;
        const size_t open = line.find(": \"");
        const size_t close = open == std::string::npos ? open : line.find('"', open + 3);
        if (close == std::string::npos) continue;
        std::string label = line.substr(open + 3, close - open - 3);
        if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    error("no icon \"" + a[1] + "\"" + (icon.empty() ? "" : " (" + icon + ")") + " in \"" + a[0] + "\"" +
          names::did_you_mean(labels, a[1]) +
          (labels.empty() ? "; it has no icons" : "; its icons: " + names::quoted_list(labels, 40)));
}

/* A row or column outside a table is named with the rows and columns it
** has (row -1, its title row, is the caller's); a table that is not there
** is left to the action, which names it. */
static void table_range_check(HuxT_Dbox *dbox, const std::string &title, const std::string &table,
                              int row, int col) {
    HuxT_Control *tbl = drv::control(dbox, table);
    if (!tbl || Hux_Ctl_Type_Get(tbl) != HUXC_CTL_TABLE) return;
    const int rows = Hux_Ctl_Table_Rows_Get(tbl), cols = Hux_Ctl_Table_Cols_Get(tbl);
    auto range = [](int n, const char *what) {
        return n <= 0 ? std::string("it has no ") + what + "s"
                      : std::string("its ") + what + "s: " + (n == 1 ? "0" : "0 to " + std::to_string(n - 1));
    };
    if (row >= rows)
        error("no row " + std::to_string(row) + " in table \"" + table + "\" of \"" + title + "\"; " +
              range(rows, "row"));
    if (cols > 0 && col >= cols)
        error("no column " + std::to_string(col) + " in table \"" + table + "\" of \"" + title + "\"; " +
              range(cols, "column"));
}

void Runner::cmd_cell(const Args &a) {
    int row = static_cast<int>(number(a[2], 0, INT_MAX, "a row"));
    int col = static_cast<int>(number(a[3], 0, INT_MAX, "a column"));
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    table_range_check(dbox, a[0], a[1], row, col);
    int stored = drv::edit_cell(dbox, a[1], row, col, a[4]);
    need(stored != -1, "cell " + a[2] + " " + a[3] + " of table \"" + a[1] + "\" cannot be edited");
    if (stored == 0) refusals_.push_back("cell");
}

/* Row -1 is the title row: a click on a column's title.  A row given by
** a text is the first whose cell in the column shows it. */
void Runner::cmd_cell_click(const Args &a) {
    int col = static_cast<int>(number(a[3], 0, INT_MAX, "a column"));
    int clicks = a.size() > 4 ? static_cast<int>(number(a[4], 1, 2, "a click count")) : 1;
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    int row = -2;
    if (a[2].empty() || a[2].find_first_not_of("-0123456789") != std::string::npos) {
        HuxT_Control *tbl = drv::control(dbox, a[1]);
        for (int r = 0; tbl && row < 0 && r < Hux_Ctl_Table_Rows_Get(tbl); r++)
            if (drv::cell_text(dbox, a[1], r, col) == a[2]) row = r;
        need(row >= 0, "no row \"" + a[2] + "\" in column " + a[3] + " of table \"" + a[1] +
                           "\" of \"" + a[0] + "\"");
    } else {
        row = static_cast<int>(number(a[2], -1, INT_MAX, "a row"));
        table_range_check(dbox, a[0], a[1], row, col);
    }
    need(row == -1 ? drv::click_header(dbox, a[1], col)
                   : drv::click_cell(dbox, a[1], row, col, clicks),
         "no cell " + a[2] + " " + a[3] + " in table \"" + a[1] + "\" of \"" + a[0] + "\"");
}

/* The choice goes through the table's convert and store as typed text. */
void Runner::cmd_cell_menu(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    int stored = drv::choose_cell_menu(dbox, a[1], a[2]);
    if (stored == -1) {
        const std::vector<std::string> entries = drv::cell_menu_entries(dbox, a[1]);
        error("no entry \"" + a[2] + "\" in an open menu of table \"" + a[1] + "\" of \"" + a[0] +
              "\"" + names::did_you_mean(entries, a[2]) +
              (entries.empty() ? "; no menu of the table is open (cell_click opens one)"
                               : "; its entries: " + names::quoted_list(entries, 40)));
    }
    if (stored == 0) refusals_.push_back("cell");
}

/* tree DIALOG TREE PATH, tree_right: a click on the node named by its
** texts from the root, joined by "/" (each node on the way opened first);
** tree_print DIALOG TREE: the tree one node a line. */
void Runner::tree_click(const Args &a, bool right) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    if (drv::click_tree_node(dbox, a[1], a[2], right)) return;
    if (drv::tree_text(dbox, a[1]).empty()) control_error(dbox, a[0], a[1], "tree", "trees", {"tree"});
    /* The deepest node on the path names its children, as a path writes
    ** them ("\\/" for a '/' inside a name). */
    const std::string picture = drv::tree_text(dbox, a[1]), root = picture.substr(0, picture.find(" ["));
    const std::vector<std::string> names = drv::tree_path_names(a[2]);
    auto written = [](const std::string &name) {
        std::string w;
        for (char ch : name) w += ch == '/' ? std::string("\\/") : std::string(1, ch);
        return w;
    };
    auto joined = [&](size_t count) {
        std::string path;
        for (size_t i = 0; i < count; i++) path += (i ? "/" : "") + written(names[i]);
        return path;
    };
    size_t known = names.size();
    HuxT_Tree_Node *at = nullptr;
    while (!at && known > 1) at = drv::tree_node(dbox, a[1], joined(--known));
    std::vector<std::string> kids;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(at); i++)
        kids.push_back(written(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(at, i))));
    const std::string missing = at ? written(names[known]) : "";
    error("no node \"" + a[2] + "\" in tree \"" + a[1] + "\" of \"" + a[0] + "\"" +
          (at ? "; \"" + joined(known) + "\" holds" +
                    (kids.empty() ? std::string(" nothing") : ": " + names::quoted_list(kids, 40)) +
                    names::did_you_mean(kids, missing)
              : "; its root is \"" + written(root) + "\""));
}

/* tree_double DIALOG TREE PATH: a double click on the node; one that is
** not there is named as tree's clicks name it. */
void Runner::cmd_tree_double(const Args &a) {
    if (drv::double_click_tree_node(dialog_arg(a[0]), a[1], a[2])) return;
    tree_click(a, false);
}

void Runner::cmd_tree_print(const Args &a) {
    HuxT_Dbox *dbox = dialog_arg(a[0]);
    std::string text = drv::tree_text(dbox, a[1]);
    if (text.empty()) control_error(dbox, a[0], a[1], "tree", "trees", {"tree"});
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out_ << "tree: " << line << "\n";
}

void Runner::cmd_dialog_click(const Args &a) {
    int x = static_cast<int>(number(a[1], 0, 32767, "a position"));
    int y = static_cast<int>(number(a[2], 0, 32767, "a position"));
    int button = 0;
    if (a.size() > 3) {
        if (a[3] == "middle") button = 1;
        else if (a[3] == "right") button = 2;
        else if (a[3] != "left") error("unknown button \"" + a[3] + "\" (left, middle or right)");
    }
    need(drv::press_dialog_at(dialog_arg(a[0]), x, y, button), "\"" + a[0] + "\" takes no click");
}

void Runner::cmd_dialog_drag(const Args &a) {
    int at[4];
    for (int i = 0; i < 4; i++) at[i] = static_cast<int>(number(a[(size_t)i + 1], 0, 32767, "a position"));
    need(drv::drag_dialog(dialog_arg(a[0]), at[0], at[1], at[2], at[3]), "\"" + a[0] + "\" takes no drag");
}

/* The dialog actions of a window the user moves, resizes, closes, types
** into or rests the pointer on. */
void Runner::cmd_dialog_hover(const Args &a) {
    int x = static_cast<int>(number(a[1], 0, 32767, "a position"));
    int y = static_cast<int>(number(a[2], 0, 32767, "a position"));
    need(drv::hover_dialog(dialog_arg(a[0]), x, y), "\"" + a[0] + "\" shows no tooltip");
    /* A tooltip shown is a line of the log; none is said. */
    if (drv::tooltip_lines().empty()) out_ << "tooltip: (none)\n";
}

void Runner::cmd_dialog_key(const Args &a) {
    int code = static_cast<int>(number(a[1], 0, 255, "a key code"));
    need(drv::key_dialog(dialog_arg(a[0]), code), "\"" + a[0] + "\" takes no key");
}

void Runner::cmd_dialog_resize(const Args &a) {
    int w = static_cast<int>(number(a[1], 1, 32767, "a width"));
    int h = static_cast<int>(number(a[2], 1, 32767, "a height"));
    need(drv::resize_dialog(dialog_arg(a[0]), w, h), "\"" + a[0] + "\" cannot be resized");
}

void Runner::cmd_dialog_move(const Args &a) {
    need(drv::move_dialog(dialog_arg(a[0]), coord(a[1]), coord(a[2])),
         "\"" + a[0] + "\" cannot be moved");
}

void Runner::cmd_dialog_close(const Args &a) {
    need(drv::close_dialog(dialog_arg(a[0])), "\"" + a[0] + "\" cannot be closed");
}

void Runner::cmd_tool_scroll(const Args &a) {
    double at[2];
    for (int i = 0; i < 2; i++) {
        errno = 0;
        char *end = nullptr;
        at[i] = a[i].empty() ? -1 : std::strtod(a[i].c_str(), &end);
        if (a[i].empty() || end != a[i].c_str() + a[i].size() || errno == ERANGE ||
            !(at[i] >= 0 && at[i] <= 1))
            error("a scroll position must be a number from 0 to 1, not \"" + a[i] + "\"");
    }
    Hux_Set_Scroll_Bars(at[0], at[1]);
}

void Runner::cmd_pick(const Args &a) {
    HuxT_Dbox *pick = dialog_arg(a[0]);
    std::vector<std::string> names(a.begin() + 1, a.end());
    need(drv::pick_set(pick, names), "\"" + a[0] + "\" is no open pick list offering those names");
    drv::pick_accept(pick);
}

void Runner::cmd_dialogs(const Args &) {
    for (HuxT_Dbox *dbox : drv::dialogs()) {
        const char *title = Hux_Dbox_Title_Get(dbox);
        out_ << "dialog: " << (title ? title : "") << "\n";
    }
}

/* The entries of the open menu as the user sees them, on one line. */
/* menubar HEADER [ITEM [N]]: opens a header of the current window's menu
** bar and prints its items ("-" a separator), or chooses the item of that
** name (the N-th of that name, from 1, when several share it). */
void Runner::cmd_menubar(const Args &a) {
    std::string headers;
    for (const std::string &h : drv::menubar_headers()) headers += (headers.empty() ? "" : ", ") + h;
    need(drv::menubar_header(a[0]) != nullptr,
         "the menu bar has no header \"" + a[0] + "\"" + names::did_you_mean(drv::menubar_headers(), a[0]) +
             " (" + headers + ")");
    if (a.size() == 1) {
        std::vector<std::string> items;
        drv::menubar_open(a[0], &items);
        out_ << "menubar " << a[0] << ":";
        for (size_t i = 0; i < items.size(); i++) out_ << (i ? " | " : " ") << items[i];
        out_ << "\n";
        return;
    }
    int n = a.size() > 2 ? static_cast<int>(number(a[2], 1, 100000, "an item's occurrence")) : 1;
    if (drv::menubar_choose(a[0], a[1], n)) return;
    std::vector<std::string> items;
    drv::menubar_open(a[0], &items);
    items.erase(std::remove(items.begin(), items.end(), "-"), items.end());
    error("the header \"" + a[0] + "\" has no item \"" + a[1] + "\"" +
          (n > 1 ? " " + std::to_string(n) + " times" : "") + names::did_you_mean(items, a[1]) +
          "; its items: " + names::quoted_list(items, 40));
}

/* The entries of a menu as menu_entries_at shows them, as the user reads
** their texts: without their state marks, separators left out. */
static std::vector<std::string> menu_texts(const std::vector<std::string> &shown) {
    std::vector<std::string> texts;
    for (std::string e : shown) {
        if (e == "---") continue;
        for (const char *mark : {"[x] ", "[ ] ", "(grey) ", "!"})
            if (e.rfind(mark, 0) == 0) e.erase(0, std::strlen(mark));
        if (e.size() > 2 && e.compare(e.size() - 2, 2, " >") == 0) e.resize(e.size() - 2);
        texts.push_back(e);
    }
    return texts;
}

/* menu ENTRY...: the entry the texts lead to; one that is not there is
** named with the nearest entries of the menu where the path stopped. */
void Runner::cmd_menu(const Args &a) {
    if (drv::choose_menu_path(a)) return;
    std::string path;
    for (const std::string &t : a) path += (path.empty() ? "\"" : " > \"") + t + "\"";
    Args known;
    std::vector<std::string> entries = menu_texts(drv::menu_entries_at(known));
    need(!entries.empty() || !drv::menu_entries().empty(),
         "no open menu has the entry " + path + " to choose; no menu is open");
    if (entries.empty()) entries = drv::menu_entries();
    for (size_t i = 0; i + 1 < a.size(); i++) {
        known.push_back(a[i]);
        std::vector<std::string> deeper = menu_texts(drv::menu_entries_at(known));
        if (deeper.empty()) break;
        entries = deeper;
    }
    const std::string &missing = a[known.size() < a.size() ? known.size() : a.size() - 1];
    const bool there = std::find(entries.begin(), entries.end(), missing) != entries.end();
    error("no open menu has the entry " + path + " to choose" +
          (there ? "; \"" + missing + "\" is greyed or opens a submenu"
                 : names::did_you_mean(entries, missing)) +
          "; its entries: " + names::quoted_list(entries, 40));
}

void Runner::cmd_menu_entries(const Args &a) {
    std::vector<std::string> entries = drv::menu_entries_at(a);
    need(!entries.empty(), a.empty() ? "no menu is open" : "the open menu has no such submenu");
    out_ << "menu:";
    for (size_t i = 0; i < entries.size(); i++) out_ << (i ? " | " : " ") << entries[i];
    out_ << "\n";
}

void Runner::cmd_dialog(const Args &a) { out_ << drv::describe(dialog_arg(a[0])) << "\n"; }

/* ------------------------------------------------------------------------
** Display commands
*/

void Runner::cmd_display(const Args &a) {
    for (const drv::Figure &f : drv::display_list(window_arg(a, 0)))
        out_ << "figure: " << drv::figure_text(f) << "\n";
}

/* Writes the picture beside the target and renames it over, so a failed
** write leaves no half-written file.  The second word is an environment's
** id, or a dialog's title: that window drawn anew.  fit frames a window's
** picture to what is drawn rather than to the visible part of the canvas
** (a dialog's picture is the dialog). */
void Runner::write_svg(const Args &a, bool fit) {
    std::string picture;
    if (a.size() > 1 && a[1] == "hardcopy") {
        /* The toolkit's hard copy: what the last graphic print drew. */
        const int hc = Hux_Window_Find("hardcopy");
        need(hc >= 0, "no graphic print was made (the hard copy is drawn by Print Graphic)");
        picture = drv::svg(hc, true);
    } else if (a.size() > 1 && !a[1].empty() && a[1].find_first_not_of("0123456789") != std::string::npos) {
        HuxT_Dbox *d = dialog_arg(a[1]);
        Hux_Dbox_Refresh_Force(d);
        picture = drv::dialog_svg(d);
    } else {
        picture = drv::svg(window_arg(a, 1), fit);
    }
    need(!picture.empty(), "no window to draw");
    const std::string &path = a[0];
    std::string temp = path + ".tmp." + std::to_string(getpid());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << picture;
        file.flush();
        if (!file) {
            std::remove(temp.c_str());
            error("cannot write \"" + path + "\"");
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error("cannot write \"" + path + "\"");
    }
}

void Runner::cmd_echo(const Args &a) {
    for (size_t i = 0; i < a.size(); i++) out_ << (i ? " " : "") << a[i];
    out_ << "\n";
}

/* verify ELEMENT OPTION [X Y]: runs a verification element of the current
** window under one of its options (or, at a point, the window's left
** click handler, which dumps what lies there) and prints the lines. */
void Runner::cmd_verify(const Args &a) {
    need(a.size() != 3, "\"verify\" takes a point as X and Y, got X only");
    HuxT_Point point{0, 0}; /* coord keeps a coordinate within the point's range */
    if (a.size() == 4) {
        point.x = static_cast<decltype(point.x)>(coord(a[2]));
        point.y = static_cast<decltype(point.y)>(coord(a[3]));
    }
    ZorT_Env *env = Zor_Current_Env_Ptr();
    need(env != nullptr, "no environment is open");
    std::string name = ZorX_Env_Window_Name(env);
    /* A project window registers its scenario's editors under the window's
    ** name and the scenario's ("project 1-baseline"). */
    if (std::strcmp(env->prefix, "pj_tool") == 0) {
        const std::string shown = ZorX_Env_Model_Name(env);
        const size_t hyphen = shown.find('-');
        if (hyphen != std::string::npos) name += shown.substr(hyphen);
    }
    const char *element = a[0].c_str(), *option = a[1].c_str();
    need(Hux_Verify_Registered(name.c_str(), element, nullptr) == 1,
         "no verification element \"" + a[0] + "\" is registered for \"" + name +
             "\" (entry verify_elements_register registers them)");
    need(Hux_Verify_Registered(name.c_str(), element, option) == 1,
         "verification element \"" + a[0] + "\" has no option \"" + a[1] + "\"");
    KelT_Textlist *lines = Kel_Textlist_Create();
    need(lines != nullptr, "cannot make the list of verification lines");
    int ran = -1;
    if (a.size() == 4) ran = Hux_Verify_Click(name.c_str(), element, option, point, 1, lines);
    else ran = Hux_Verify_Run(name.c_str(), element, option, nullptr, lines);
    for (int n = 0; ran == 1 && n < Kel_Textlist_Count(lines); n++)
        out_ << "verify: " << Kel_Textlist_Line_Get(lines, n) << "\n";
    Kel_Textlist_Destroy(lines);
    need(ran == 1, "\"" + name + "\" has no " +
                       (a.size() == 4 ? "click handler" : "dump for \"" + a[0] + "\""));
}

/* packet CODE [TEXT]: a command packet to the current window's editor, as
** the asynchronous command interface delivers one: the code in its field
** "command" (at 4), the text in its 256-byte slot "scenario name" (at
** 540), a text of 256 characters or more filling the slot without an end. */
void Runner::cmd_packet(const Args &a) {
    ZorT_Env *env = Zor_Current_Env_Ptr();
    need(env != nullptr, "no environment is open");
    errno = 0;
    char *end = nullptr;
    const long code = std::strtol(a[0].c_str(), &end, 0);
    need(!a[0].empty() && *end == '\0' && errno == 0 && code >= INT_MIN && code <= INT_MAX,
         "\"" + a[0] + "\" is not a command code (a whole number, 0x for hexadecimal)");
    const std::string prefix = env->prefix;
    void *fn = ZorX_Function_Find((prefix + "_aci_cmd_handler").c_str());
    need(fn && (prefix == "pj_tool" || prefix == "nt"),
         "the " + std::string(env->type_name) + " editor takes no command packets");
    YatT_Packet packet = Yat_Packet_Create(kPacketNameOffset + YATC_TEXT_SIZE);
    need(packet.data != nullptr, "cannot make a packet");
    const int command = static_cast<int>(code);
    Yat_Packet_Field_Set(packet, 4, "command", YATC_INTEGER, &command);
    if (a.size() > 1)
        std::memcpy(packet.data + kPacketNameOffset, a[1].data(),
                    std::min(a[1].size(), static_cast<size_t>(YATC_TEXT_SIZE)));
    if (prefix == "pj_tool")
        reinterpret_cast<void (*)(YatT_Packet, PjT_Tool_Env_State *)>(fn)(
            packet, static_cast<PjT_Tool_Env_State *>(env->state));
    else
        reinterpret_cast<void (*)(YatT_Packet, NtT_Env_State *)>(fn)(
            packet, static_cast<NtT_Env_State *>(env->state));
    Yat_Packet_Destroy(&packet);
}

/* ------------------------------------------------------------------------
** Model directory commands
*/

/* A path beginning with "@" lies in the script's folder: "@models" and
** "@/models" are its folder models, "@" the folder itself. */
std::string Runner::script_path(const std::string &d) const {
    if (d.empty() || d[0] != '@') return d;
    std::string rest = d.substr(d.size() > 1 && d[1] == '/' ? 2 : 1);
    return rest.empty() ? script_dir_ : script_dir_ + "/" + rest;
}

void Runner::cmd_model_dirs(const Args &a) {
    std::vector<std::string> paths;
    for (const std::string &d : a) {
        paths.push_back(script_path(d));
        struct stat info;
        need(stat(paths.back().c_str(), &info) == 0 && S_ISDIR(info.st_mode),
             "no folder \"" + paths.back() + "\"" +
                 (paths.back() == d ? "" : " (\"" + d + "\" lies in the script's folder)"));
    }
    std::vector<const char *> dirs;
    for (const std::string &d : paths) dirs.push_back(d.c_str());
    need(Kel_Tfile_Dirs_Set(static_cast<int>(dirs.size()), dirs.data()) == 1,
         "cannot use these model directories");
}

void Runner::cmd_models(const Args &a) {
    int kind = static_cast<int>(number(a[0], 0, INT_MAX, "a typed-file kind"));
    need(Kel_Tfile_Suffix(kind) != nullptr, "unknown typed-file kind " + a[0]);
    KelT_Textlist *names = Kel_Tfile_Name_List(kind);
    need(names != nullptr, "cannot list the models of kind " + a[0]);
    for (int n = 0; n < Kel_Textlist_Count(names); n++)
        out_ << "model: " << Kel_Textlist_Line_Get(names, n) << "\n";
    Kel_Textlist_Destroy(names);
}

/* ------------------------------------------------------------------------
** Filter runs
*/

/* filter_run FILTER OUTPUT [INPUT...] [NAME=VALUE...]: words holding "="
** are parameters, the others input vector files. */
void Runner::cmd_filter_run(const Args &a) {
    std::vector<std::string> inputs, params;
    for (size_t i = 2; i < a.size(); i++)
        if (a[i].find('=') != std::string::npos) params.push_back(a[i]);
        else inputs.push_back(script_path(a[i]));
    std::string why =
        zor::filter::run(a[0], a[1] == "-" ? a[1] : script_path(a[1]), inputs, params, out_);
    need(why.empty(), why);
}

/* ------------------------------------------------------------------------
** External tools
*/

/* The tool's void FUNCTION(void) of the tool library (loaded when it is not). */
static HuxT_Ruv_Action_Proc tool_proc(const std::string &library, const std::string &function) {
    void *fn = ZorX_Library_Function_Find(library.c_str(), function.c_str());
    if (!fn) error(ZorX_Last_Error());
    return reinterpret_cast<HuxT_Ruv_Action_Proc>(fn);
}

/* tool LIBRARY FUNCTION: runs the tool on the current network window (or
** project window, whose scenario's network the network editor edits) as a
** tool action runs it, performed under the function's name at (0, 0). */
void Runner::cmd_tool(const Args &a) {
    ZorT_Env *env = Zor_Current_Env_Ptr();
    const std::string type = env ? env->type_name : "";
    need(type == "network" || type == "project",
         "a tool runs on a network or project window: open one first (open network NAME)");
    HuxX_Ruv_Action_Bind(a[1].c_str(), tool_proc(library_arg(a[0]), a[1]));
    KelT_Textlist *description = Kel_Textlist_Create();
    need(description != nullptr, "cannot make the tool action's description");
    Hux_Ruv_Action_Perform(Hux_Point_Pack(0, 0), a[1].c_str(), description);
}

/* tool_action TYPE SHORTCUT ACTION LIBRARY FUNCTION: the objects of the
** type offer the action under the mouse shortcut, and performing it runs
** the tool. */
void Runner::cmd_tool_action(const Args &a) {
    HuxT_Ruv_Action_Proc proc = tool_proc(library_arg(a[3]), a[4]);
    HuxX_Ruv_Action_Register(a[0].c_str(), a[1].c_str(), a[2].c_str());
    HuxX_Ruv_Action_Bind(a[2].c_str(), proc);
}

/* tool_load LIBRARY FUNCTION: runs the tool's registration (what it keeps
** with models, by type) while the interface's initialisation phase lasts,
** outside any window and action. */
void Runner::cmd_tool_load(const Args &a) { tool_proc(library_arg(a[0]), a[1])(); }

/* tool_init_done: closes the interface's initialisation phase (the first
** tool run closes it too): registrations are refused from now on. */
void Runner::cmd_tool_init_done(const Args &) { HuxX_Tool_RUV_Init_Complete_Set(1); }

/* ------------------------------------------------------------------------
** Results files and their panels
*/

/* results_write FILE DESC: the results file FILE of the description DESC
** (docs/results-description.md). */
void Runner::cmd_results_write(const Args &a) {
    std::string why = zor::results::write(script_path(a[1]), script_path(a[0]));
    need(why.empty(), why);
}

/* results_panel OVFILE PATH SVGFILE [WIDTH HEIGHT]: the panel the analysis
** editor builds for one element of a results file, as its picture. */
void Runner::cmd_results_list(const Args &a) {
    const std::string ov = script_path(a[0]);
    OvT_File *file = Ov_File_Open_Path(ov.c_str());
    need(file != nullptr, "cannot read the results file \"" + a[0] + "\"");
    static const char *const kKinds[] = {"", "", "object", "group", "statistic", "series"};
    OvT_Element *root = Ov_File_Root_Element_Get(file);
    VeT_Vector v;
    Ve_Init(&v);
    for (int i = 0; i < Ov_File_Element_Descendant_Count_Get(root); i++) {
        OvT_Element *e = Ov_File_Element_Descendant_Get_At(root, i);
        int type = Ov_File_Element_Type_Get(e);
        char path[65 * 512] = "";
        Ov_File_Element_Path_Determine(e, path, sizeof path);
        out_ << (type >= 2 && type <= 5 ? kKinds[type] : "element") << " " << path;
        if ((type == 4 || type == 5) && Ov_File_Element_Vector_Build(e, &v) == 1)
            out_ << ": " << v.length << " values";
        Ve_Free(&v);
        out_ << "\n";
    }
    Ov_File_Close(file);
}

void Runner::cmd_results_panel(const Args &a) {
    need(a.size() != 4, "\"results_panel\" takes a width and a height, got the width only");
    int width = a.size() > 3 ? static_cast<int>(number(a[3], 100, 10000, "a width")) : 640;
    int height = a.size() > 4 ? static_cast<int>(number(a[4], 100, 10000, "a height")) : 480;
    need_zor(ZorX_Library_Load("silta") == 1 && ZorX_Library_Load("merix") == 1);
    /* The analysis library's entries, by their own types (an.h). */
    using Build = AnT_Panel *(*)(const char *, OvT_Element *, int, int, int);
    using Capture = void (*)(AnT_Panel *, const char *, int);
    using Destroy = void (*)(AnT_Panel *);
    auto build = reinterpret_cast<Build>(dlsym(RTLD_DEFAULT, "An_Panel_Create_From_Ov_File_Element_Core"));
    auto capture = reinterpret_cast<Capture>(dlsym(RTLD_DEFAULT, "An_Panel_Capture_Bitmap"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "an_panel_destroy"));
    need(build && capture && destroy, "the analysis library lacks its results panels");
    const std::string ov = script_path(a[0]);
    OvT_File *file = Ov_File_Open_Path(ov.c_str());
    need(file != nullptr, "cannot read the results file \"" + a[0] + "\"");
    OvT_Element *element = Ov_File_Element_Find(file, a[1].c_str());
    if (!element) {
        Ov_File_Close(file);
        error("no element \"" + a[1] + "\" in \"" + a[0] + "\"");
    }
    /* The statistics name the file by its name without folder or suffix. */
    std::string name = ov.substr(ov.rfind('/') == std::string::npos ? 0 : ov.rfind('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".ov") == 0) name.resize(name.size() - 3);
    /* The builder's window spans width - 1 by height - 1 pixels (its
    ** right and bottom edges are the size less one): a picture of the
    ** size asked for takes one more. */
    AnT_Panel *panel = build(name.c_str(), element, width + 1, height + 1, 0);
    if (panel) {
        capture(panel, script_path(a[2]).c_str(), 0);
        destroy(panel);
    }
    Ov_File_Close(file);
    need(panel != nullptr, "no memory for the panel of \"" + a[1] + "\"");
}

/* results_top NAME [BUTTON]: the top results browser on the results file
** of that name, its top objects dialogs with the custom button BUTTON,
** which prints "custom: <object name>". */
namespace {
std::ostream *g_custom_out = nullptr;
void custom_object_print(const char *name) {
    if (g_custom_out) *g_custom_out << "custom: " << (name ? name : "") << "\n";
}
} // namespace

void Runner::cmd_results_top(const Args &a) {
    need_zor(ZorX_Library_Load("silta") == 1 && ZorX_Library_Load("merix") == 1);
    /* The analysis library's entry, by its own type (an.h). */
    using Custom = void (*)(const char *);
    using Open = HuxT_Dbox *(*)(const char *, HuxT_Point, const char *, Custom);
    auto open = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, "an_collected_stat_minmax_browser_create"));
    need(open != nullptr, "the analysis library lacks its top results browser");
    g_custom_out = &out_;
    HuxT_Point at{0, 0};
    static std::list<std::string> buttons; /* each browser keeps the caller's text */
    if (a.size() > 1) buttons.push_back(a[1]);
    open(a[0].c_str(), at, a.size() > 1 ? buttons.back().c_str() : nullptr, a.size() > 1 ? custom_object_print : nullptr);
}

/* pad_print TITLE: what a print of the text pad hands the printer, its
** arguments ("print: ...") and its lines ("pad: ..."). */
void Runner::cmd_pad_print(const Args &a) {
    HuxT_Dbox *pad = dialog_arg(a[0]);
    std::vector<std::string> args = drv::pad_print_args(pad);
    out_ << "print:";
    for (const std::string &w : args) out_ << " \"" << w << "\"";
    out_ << "\n";
    for (const std::string &l : drv::pad_lines(pad)) out_ << "pad: " << l << "\n";
}

/* import_auto topology|traffic: the automatic topology or traffic import
** of the project window's current scenario, with the settings its last
** import saved; prints "import_auto <what>: <result>" (1 the run ended, -1
** it stopped). */
void Runner::cmd_import_auto(const Args &a) {
    const char *entry = a[0] == "topology" ? "nt_import_topology_automatic"
                        : a[0] == "traffic" ? "nt_import_traffic_automatic"
                                            : nullptr;
    need(entry != nullptr, "\"import_auto\" takes topology or traffic, not \"" + a[0] + "\"");
    need_zor(ZorX_Library_Load("tovanimport") == 1);
    /* The project editor's and the import's entries, by their own types. */
    using Scenario = PjT_Scenario *(*)(void);
    using Import = int (*)(PjT_Scenario *);
    auto scenario = reinterpret_cast<Scenario>(dlsym(RTLD_DEFAULT, "pj_tool_global_scenario_get"));
    PjT_Scenario *sc = scenario ? scenario() : nullptr;
    need(sc != nullptr, "\"import_auto\" imports into the current scenario: open a project first");
    auto import = reinterpret_cast<Import>(dlsym(RTLD_DEFAULT, entry));
    need(import != nullptr, "the network import library lacks its automatic " + a[0] + " import");
    const int result = import(sc);
    out_ << "import_auto " << a[0] << ": " << result << "\n";
}

/* clock SECONDS [STEP]: the OS layer's clock fixed at SECONDS since the
** epoch (UTC), moving on by STEP seconds (default 0) at every read, so that
** what is logged with a date reads the same at every run; "clock system"
** gives the system's clock back. */
void Runner::cmd_clock(const Args &a) {
    if (a[0] == "system") {
        need(a.size() == 1, "\"clock system\" takes nothing more");
        KelX_Clock_Release();
        return;
    }
    auto number = [&](const std::string &t) {
        char *end = nullptr;
        errno = 0;
        long long v = strtoll(t.c_str(), &end, 10);
        need(!t.empty() && end && *end == '\0' && errno == 0 && v >= 0,
             "\"clock\" takes whole seconds of 0 or more, not \"" + t + "\"");
        return v;
    };
    KelX_Clock_Set(number(a[0]), a.size() > 1 ? number(a[1]) : 0);
}

/* mono on|off: the toolkit's display in monochrome or in colour. */
void Runner::cmd_mono(const Args &a) {
    need(a[0] == "on" || a[0] == "off", "\"mono\" takes on or off, not \"" + a[0] + "\"");
    HuxS_Imp_Mono = a[0] == "on" ? 1 : 0;
}

/* ------------------------------------------------------------------------
** Reading the script
*/

enum class Line_Read { line, end, too_long, failed };

/* The next line of the script, without its end of line, into line.  A line
** holds at most kMaxLineLength characters: a longer one (a file of no line
** ends, such as /dev/zero) is refused before it is read whole. */
Line_Read read_line(std::istream &in, std::string &line) {
    line.clear();
    char c;
    while (in.get(c)) {
        if (c == '\n') return Line_Read::line;
        if (line.size() == kMaxLineLength) return Line_Read::too_long;
        line += c;
    }
    if (in.bad()) return Line_Read::failed;
    return line.empty() ? Line_Read::end : Line_Read::line;
}

/* Hands the words of every line that holds any to act, in order, and stops
** at the first error, which goes to err as "<source>:<line>: ...".  0 when
** every line was taken, 1 after a script error, 2 when the script cannot
** be read (a read error, a line longer than kMaxLineLength). */
template <class Act> int each_line(std::istream &in, const std::string &source, std::ostream &out,
                                   std::ostream &err, Act act) {
    std::string line;
    int line_no = 0;
    auto fail = [&](int code, const std::string &what, int at = 0) {
        out.flush();
        err << source << ":" << (at ? at : line_no) << ": " << what << "\n";
        return code;
    };
    for (;;) {
        Line_Read got = read_line(in, line);
        if (got == Line_Read::end) return 0;
        line_no++;
        if (got == Line_Read::too_long)
            return fail(2, "line longer than " + std::to_string(kMaxLineLength) + " characters");
        if (got == Line_Read::failed) return fail(2, "cannot read the script");
        try {
            Args words = tokenize(line);
            if (!words.empty()) act(words, line_no);
        } catch (const Script_Error &e) {
            return fail(1, e.what(), e.line);
        }
    }
}

} /* namespace */

int run(std::istream &in, const std::string &source, std::ostream &out, std::ostream &err,
        const std::string &script_dir) {
    Runner runner(out, script_dir.empty() ? "." : script_dir);
    /* Everything the user would see is printed as it happens; the error
    ** prints come through the same log, so the OS layer stops echoing them. */
    KelX_Error_Echo_Set(0);
    drv::set_event_hook([&out](const std::string &line) { out << line << "\n" << std::flush; });
    /* The session log's lines are printed as comments: what the user's
    ** log file gets, not what the user sees. */
    static std::ostream *log_out = nullptr;
    log_out = &out;
    KelX_Session_Log_Hook_Set([](const char *text) {
        std::string t = text ? text : "";
        size_t start = 0;
        for (size_t nl; (nl = t.find('\n', start)) != std::string::npos; start = nl + 1)
            *log_out << "# log: " << t.substr(start, nl - start) << "\n";
        *log_out << "# log: " << t.substr(start) << "\n" << std::flush;
    });
    /* A report printed is the printer's: its markup stream is printed as
    ** comments too, one line a call of the report writer. */
    HuxX_Report_Hook_Set([](const char *line) { *log_out << "# report: " << line << "\n"; });
    /* Each simulation run's lines, as they come. */
    ex_exec_progress_proc_set([](const char *set_name, const char *line) {
        *log_out << "run " << (set_name ? set_name : "") << ": " << (line ? line : "") << "\n"
                 << std::flush;
    });
    int status = each_line(in, source, out, err, [&runner](const Args &words, int line_no) {
        runner.execute(words, line_no);
        /* What the user saw is printed: the toolkit need not keep it. */
        drv::forget_seen();
    });
    /* A script that ran to its end sees the end of the programs it started,
    ** and no answer it queued may be left unused. */
    if (status == 0) {
        try {
            runner.finish();
        } catch (const Script_Error &e) {
            out.flush();
            err << source << ":" << e.line << ": " << e.what() << "\n";
            status = 1;
        }
    }
    ex_exec_progress_proc_set(nullptr);
    drv::set_event_hook(nullptr);
    KelX_Session_Log_Hook_Set(nullptr);
    HuxX_Report_Hook_Set(nullptr);
    KelX_Error_Echo_Set(1);
    return status;
}

std::vector<std::string> command_names() { return Runner::names_of_commands(); }

int check(std::istream &in, const std::string &source, std::ostream &err) {
    return each_line(in, source, err, err, [](const Args &words, int) {
        const Args *w = &words;
        Args inner;
        /* A line that expects a refusal is checked as its command. */
        if (words[0] == "expect_refusal" && words.size() > 1) {
            inner.assign(words.begin() + 1, words.end());
            w = &inner;
        }
        Runner::command_of(*w);
    });
}

} /* namespace zor::script */
