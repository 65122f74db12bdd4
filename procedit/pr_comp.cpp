/*
** Compilation of the current process model (always written first), the
** model access source code, the list of child process models, the display
** of the generated source, and the compile errors dialog: the C
** compiler's messages read in any of four layouts and mapped, through the
** markers of the generated source, to the block or state executive where
** the user wrote the line.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <string>

#include "bim.h"
#include "comp.h"
#include "pr_int.h"

/* ========================================================================
** Compiling
*/
/* The compiler's message file: the last compile's own (comp.h). */
static std::string err_file_path() {
    char path[4096];
    Comp_Cc_Err_Path(path, sizeof path);
    return path;
}

// Adapts the model writer to the untyped callback that Kel_Tfile_Write_Protect takes.
static int plain_write(void *model) { return pr_model_write_file(static_cast<PrT_Model *>(model)); }

// Adapts pr_model_compile_confirm to a callback that receives just the name.
static void compile_confirm_proc(const char *name) { pr_model_compile_confirm(name, nullptr); }

extern "C" void pr_code_file(void) {
    KEL_FN("pr_code_file");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return;
    // An unnamed model needs a name from the user first, and the compile goes on from the
    // callback. Otherwise the model's own name is used at once.
    if (Kel_String_Equal(m->name, "unnamed"))
        Hux_Tfile_Write_Protect(PRC_MODEL_FILE_KIND, m->name, compile_confirm_proc, m->new_file, 0);
    else
        pr_model_compile_confirm(m->name, nullptr);
}

extern "C" int pr_model_compile_confirm(const char *name, void *) {
    KEL_FN("pr_model_compile_confirm");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m || !name) return -1;
    std::string chosen = name; /* name may be the model's own field, which the write sets */
    // This is a warning and nothing more: a name of 16 characters or more is still written and
    // compiled.
    if (chosen.size() > 15)
        Hux_Msg(3, "Warning: When binding a simulation, only the first",
                "15 char. will be recognized by the linker. Other",
                "proc. models with the same base will cause an error.");
    // The last argument is 1 while the model has unsaved changes. Any result but 1 means that the
    // file was not written, and then neither the saved marks change nor a compile starts.
    int rc = Kel_Tfile_Write_Protect(PRC_MODEL_FILE_KIND, chosen.c_str(), m->name, m, plain_write,
                                     &m->lock, m->saved != 1 ? 1 : 0);
    if (rc == 1) {
        mdep_replace(YarI_Process_Model_Depot, chosen.c_str());
        m->saved = 1;
        m->backed_up = 1;
        m->new_file = 0;
        Hux_Set_Tool_Filename(chosen.c_str());
        Hux_Tool_Saved_Set();
        pr_code_comp();
    }
    Hux_Restore_Button();
    return rc;
}

extern "C" void pr_code_comp(void) {
    KEL_FN("pr_code_comp");
    PrT_Model *m = PrI_Model_Ptr;
    if (m) {
        // The values stay at -1 if the operation does not set them. A status other than 0 or 1
        // produces no message here.
        int status = -1, exit_status = -1, is_c = 1;
        pr_model_compile_op(m, &status, &exit_status, &is_c);
        if (status == 0) {
            Hux_Msg(1, "Process model object file produced.", nullptr, nullptr);
            Kel_Ring(0);
        } else if (status == 1) {
            // Status 1 means that the compiler left messages. is_c goes along because it decides
            // which generated source is shown if none of them can be read.
            pr_code_comp_errors_display(err_file_path().c_str(), is_c);
        }
    }
    Hux_Restore_Button();
}

/* ========================================================================
** Model access source, child process models, generated source
*/
extern "C" void pr_bim_code_gen(void) {
    KEL_FN("pr_bim_code_gen");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return;
    Bim_Init(2, 0, 0);
    eds_bim_code_gen(bim_pr_model_to_db(m), m->name, ".bim.c");
}

extern "C" void pr_ref_list_open(void) {
    KEL_FN("pr_ref_list_open");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return;
    HuxT_Point corner = {0, 0};
    Hux_Sector_Corner(&corner);
    // The open flag is passed by address, so the model itself keeps track of whether the list is
    // open.
    Hux_Tfile_Pvase_Open(&corner, PRC_MODEL_FILE_KIND, m->process_refs, &m->process_refs_open);
    pr_model_changed(m);
    Hux_Restore_Button();
}

/* Opens the generated source of the kind in a pad: 1 when the file
** exists (a pad that failed to open says so), 0 when it does not. */
static int code_pad_open(PrT_Model *m, int kind, const char *failure) {
    char path[4096];
    if (Kel_Tfile_Path_Get(kind, m->name, path, sizeof path) != 1) return 0;
    HuxT_Bbox rect = {0, 0, static_cast<short>(HuxE_Epad_Width),
                      static_cast<short>(HuxE_Epad_Height)};
    int status = 0;
    // A null dialog alone is not reported; the failure message needs a status of -1 as well.
    if (!Hux_Pad_Dbox_File_Open(path, &rect, 1, 512, &status) && status == -1)
        Hux_Msg(1, failure, nullptr, nullptr);
    return 1;
}

extern "C" void pr_list_code(void) {
    KEL_FN("pr_list_code");
    PrT_Model *m = PrI_Model_Ptr;
    // The C file is tried first and the C++ file just when there is none. The general message
    // appears when neither exists, because code_pad_open returns 1 even if the pad failed to open.
    if (m && !code_pad_open(m, 8, "Unable to access C file.") &&
        !code_pad_open(m, 65, "Unable to access C++ file."))
        Hux_Msg(1, "Unable to access generated code file.", nullptr, nullptr);
    Hux_Restore_Button();
}

/* ========================================================================
** Compile error records
*/
extern "C" PrT_Comp_Err_Record *pr_comp_err_record_create(int line_num, const char *err_str,
                                                          const char *file_name) {
    auto *r = static_cast<PrT_Comp_Err_Record *>(Kel_Alloc_Memory(sizeof(PrT_Comp_Err_Record)));
    if (!r) return nullptr;
    // Zeroing leaves the section at 0, which the dialog shows as Unknown until the record has been
    // mapped to a block.
    memset(r, 0, sizeof *r);
    r->line_num = line_num;
    // Text longer than the field is cut to fit, and a null pointer is stored as empty text.
    snprintf(r->file_name, sizeof r->file_name, "%s", file_name ? file_name : "");
    snprintf(r->err_str, sizeof r->err_str, "%s", err_str ? err_str : "");
    return r;
}

extern "C" void pr_comp_err_record_destroy(PrT_Comp_Err_Record *record) { Kel_Free_Memory(record); }

static PrT_Comp_Err_Record *record_at(KelT_Ll_Desc *records, int i) {
    return static_cast<PrT_Comp_Err_Record *>(records->items[i]);
}

// The list refers to the records without freeing them, so they go first. A null list skips the
// loop.
static void records_destroy(KelT_Ll_Desc *records) {
    for (int i = 0; records && i < records->count; i++)
        pr_comp_err_record_destroy(record_at(records, i));
    Kel_Ll_Destroy(records);
}

/* ========================================================================
** Reading the message file
*/
namespace {

bool starts_with(const std::string &s, const char *prefix) {
    return s.compare(0, strlen(prefix), prefix) == 0;
}

bool has_parens(const std::string &s) {
    return s.find('(') != std::string::npos && s.find(')') != std::string::npos;
}

/* The layout of the messages from the first line that decides it: 0 to 3,
** or -1 while the line leaves it open. */
int form_of(const std::string &line, const std::string &head) {
    if (!head.empty() && head[0] == '"') {
        size_t comma = head.find(',');
        if (comma != std::string::npos && starts_with(head.substr(comma + 1), " line ")) return 1;
        return -1;
    }
    // Takes lines such as pr.c(12) : error C1: bad, where the number in parentheses comes before
    // the first colon.
    if (has_parens(head)) return 2;
    if (starts_with(line, "cc: \"")) return 3;
    // A head of one character is a drive letter, as in C:\pr.c(12) : error. Its colon comes before
    // the parentheses, so the whole line has to be searched for them.
    if (head.size() == 1 && has_parens(line)) return 2;
    // Any other line with a colon settles on file:line:message, so this layout is the fallback.
    return 0;
}

/* The text after the first n colon-separated fields of text ("" when it
** has fewer colons). */
std::string after_fields(const std::string &text, int n) {
    // For "12:5: bad", n = 1 gives "5: bad" and n = 2 gives " bad".
    size_t at = 0;
    for (int i = 0; i < n; i++) {
        size_t colon = text.find(':', at);
        if (colon == std::string::npos) return "";
        at = colon + 1;
    }
    return text.substr(at);
}

// The layout is decided once and then holds for the rest of the file, so the lines must come in
// order to one reader. The list has to be set before the first line and does not belong to the
// reader.
struct Message_Reader {
    int form = -1;
    int last_line = -1;
    KelT_Ll_Desc *records;

    /* One line of the message file: a new record when it names a line
    ** other than the last one recorded. */
    void line(const std::string &l) {
        size_t colon = l.find(':');
        if (colon == std::string::npos) return;
        std::string head = l.substr(0, colon);
        if (form < 0 && (form = form_of(l, head)) < 0) return;
        std::string file, rest;
        size_t comma = l.find(','), paren = l.find('(');
        switch (form) {
        case 0:
            file = head;
            rest = l.substr(colon + 1);
            break;
        case 1:
        case 3: {
            if (comma == std::string::npos || comma == 0) return;
            std::string t = l.substr(0, comma);
            if (form == 1) {
                if (t[0] != '"') return;
                // Drops the two quotes: the six characters of "pr.c" with its quotes leave the
                // four in between.
                file = t.size() >= 2 ? t.substr(1, t.size() - 2) : "";
            } else {
                if (t.size() < 6) return;
                // The text before the comma starts with the five characters cc: " and ends in a
                // quote. With pr.c it is 10 long, and 10 - 6 = 4 characters from position 5 give
                // the name. Less than 6 characters cannot hold both parts.
                file = t.substr(5, t.size() - 6);
            }
            rest = l.substr(comma + 1);
            break;
        }
        default:
            if (paren == std::string::npos || paren == 0) return;
            // For pr.c(12) : error C1: bad the rest is 12) : error C1: bad, so the number ends at
            // the closing parenthesis and the message follows the second colon.
            file = l.substr(0, paren);
            rest = l.substr(paren + 1);
        }
        if (rest.find(':') == std::string::npos) return;
        std::string number;
        if (form == 0) {
            number = rest.substr(0, rest.find(':'));
        } else if (form == 2) {
            number = rest.substr(0, rest.find(')'));
        } else {
            if (!starts_with(rest, " line ")) return;
            // The prefix " line " is six characters long, so the number starts right behind it.
            std::string after = rest.substr(6);
            number = after.substr(0, after.find(':'));
        }
        // Drops lines that have the right shape but no line number. In pr.c: In function 'f': the
        // second field is text, so it makes no record.
        if (Kel_Str_Is_Integer_Strict(number.c_str()) != 1) return;
        int value = Kel_Str_To_Int(number.c_str());
        if (value == last_line) return;
        last_line = value;
        std::string message = after_fields(rest, form == 2 ? 2 : 1);
        PrT_Comp_Err_Record *r = pr_comp_err_record_create(value, message.c_str(), file.c_str());
        // The list takes the record over when the append succeeds; otherwise it has to be freed
        // here.
        if (r && Kel_Ll_Append_Tail(records, r) != 1) pr_comp_err_record_destroy(r);
    }
};

/* The two pads shown when no message was recognised: the generated
** source at the first error line the OS layer finds, the messages below. */
void raw_pads_open(const char *path, int is_c) {
    PrT_Model *m = PrI_Model_Ptr;
    char source[4096] = "";
    if (m) Kel_Tfile_Path_Get(is_c ? 8 : 65, m->name, source, sizeof source);
    HuxT_Point c = {0, 0};
    Hux_Sector_Corner(&c);
    int x1 = c.x + 15, y1 = c.y + 15;
    // The lower bounds keep the pad at least 100 wide and 85 high in a small window. With the
    // corner at 0, a tool width of 1000 gives x2 = 915, and a width of 150 gives 115 instead of
    // 65.
    int x2 = std::max(x1 + Hux_Tool_Width() - 100, x1 + 100);
    int y2 = std::max(c.y + Hux_Tool_Height() - 200, c.y + 100);
    int first = kel_parse_compile_errors(path);
    // The pad counts lines from 0, so the value must be at least 1 before 1 is subtracted.
    if (first < 1) first = 1;
    HuxT_Bbox rect = {static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                      static_cast<short>(y2)};
    int status = 0;
    Hux_Pad_Dbox_File_Open(source, &rect, first - 1, 512, &status);
    // The same rectangle is reused for the messages: as wide as the source pad, 10 below it and
    // 180 high.
    rect.y1 = static_cast<short>(y2 + 10);
    rect.y2 = static_cast<short>(rect.y1 + 180);
    Hux_Pad_Dbox_File_Open(path, &rect, 0, 0, &status);
}

} // namespace

extern "C" int pr_code_comp_errors_display(const char *path, int is_c) {
    KEL_FN("pr_code_comp_errors_display");
    std::ifstream in(path ? path : "");
    if (!in) return -1;
    KelT_Textlist *raw = Kel_Textlist_Create();
    Message_Reader reader;
    reader.records = Kel_Ll_Create();
    if (!raw || !reader.records) {
        Kel_Textlist_Destroy(raw);
        Kel_Ll_Destroy(reader.records);
        return -1;
    }
    // Each line goes both into the raw text and through the reader, so the dialog can still show
    // lines that made no record.
    for (std::string l; std::getline(in, l);) {
        Kel_Textlist_Append(raw, l.c_str());
        reader.line(l);
    }
    if (reader.records->count > 0) {
        // The records are mapped before the dialog opens, because its table shows the block and
        // the line within it.
        pr_code_comp_err_record_section_fill(reader.records);
        pr_code_comp_err_dbox_open(reader.records, raw); /* both the dialog's now */
    } else {
        records_destroy(reader.records);
        Kel_Textlist_Destroy(raw);
        raw_pads_open(path, is_c);
    }
    // The result is 1 whichever display was used; -1 is kept for a message file that cannot be
    // read or lists that cannot be created.
    return 1;
}

/* ========================================================================
** Mapping records to the blocks and states of the model
*/
namespace {
// When a source line contains the text, the section changes and the line count restarts at the
// offset, a negative number that covers the generated lines between the marker and the user's
// first line.
struct Marker {
    const char *text; /* null: a form with the model's name */
    int offset;
    int section;
};
} // namespace

extern "C" void pr_code_comp_err_record_section_fill(KelT_Ll_Desc *records) {
    KEL_FN("pr_code_comp_err_record_section_fill");
    if (!records || records->count == 0) return;
    std::ifstream in(record_at(records, 0)->file_name);
    if (!in) return;
    const std::string name = PrI_Model_Ptr ? PrI_Model_Ptr->name : "";
    // The table below keeps pointers into these strings, so they must live as long as it does.
    // Both functions lead to section 6, as does the interrupt procedure, so an error in the
    // declarations of any of the three points to the same block.
    const std::string diag = name + "_diag (void)", term = name + "_terminate (void)";
    const Marker before[] = {{"/* Header Block */", -2, 1},
                             {"/* Termination Block */", -2, 8},
                             {"/* State variable definitions */", -6, 2},
                             {"/* Function Block */", -3, 3},
                             {"/* Process model interrupt handling procedure */", -10, 6},
                             {diag.c_str(), -8, 6},
                             {term.c_str(), -8, 6}};
    int line_num = 0, offset = 0, section = 0, enter_exit = 0;
    std::string state_name;
    for (std::string l; std::getline(in, l);) {
        line_num++;
        offset++;
        // Records are filled in before the line is tested for a marker, so an error on a marker
        // line still belongs to the section before it. Several records may match the same line.
        for (int i = 0; i < records->count; i++) {
            PrT_Comp_Err_Record *r = record_at(records, i);
            if (r->line_num != line_num) continue;
            r->section = section;
            r->offset = offset;
            r->enter_exit = enter_exit;
            snprintf(r->state_name, sizeof r->state_name, "%s", state_name.c_str());
        }
        bool applied = false;
        for (const Marker &mk : before)
            if (l.find(mk.text) != std::string::npos) {
                offset = mk.offset;
                section = mk.section;
                applied = true;
                break;
            }
        if (applied) continue;
        if (l.find("FSM_BLOCK_SWITCH") != std::string::npos) {
            section = 5;
            continue;
        }
        bool enter = l.find("FSM_STATE_ENTER") != std::string::npos;
        // State markers count just after the block switch has been seen, which keeps the same
        // words elsewhere in the source from being taken for a state.
        if (section == 5 && (enter || l.find("FSM_STATE_EXIT") != std::string::npos)) {
            offset = -2;
            enter_exit = enter ? 0 : 1;
            // The state's name is the quoted text on the marker line. Without a closing quote the
            // rest of the line is taken, and without any quote the previous name stays in force.
            size_t q = l.find('"');
            if (q != std::string::npos) {
                size_t q2 = l.find('"', q + 1);
                state_name = l.substr(q + 1, q2 == std::string::npos ? q2 : q2 - q - 1);
            }
            continue;
        }
        if (l.find("/* Diagnostic Block */") != std::string::npos) {
            offset = -4;
            section = 7;
        }
    }
}

/* ========================================================================
** The dialog
*/
namespace {

/* The dialog's state: its records, and the compiler's messages as they
** were when it opened (the message file is overwritten by the next
** compile, so Show raw errors shows this copy). */
struct Err_Dbox_State {
    KelT_Ll_Desc *records;
    KelT_Textlist *raw;
};

// Gives null once the destroy action has cleared the state, so callers have to test the result.
Err_Dbox_State *state_of(HuxT_Dbox *dbox) {
    return static_cast<Err_Dbox_State *>(Hux_Dbox_State_Get(dbox));
}

const char *block_name(const PrT_Comp_Err_Record *r) {
    switch (r->section) {
    case 1: return "Header Block";
    case 2: return "State Variables";
    case 3: return "Function Block";
    // Points into the record itself, so the text lives no longer than the record does.
    case 5: return r->state_name;
    case 6: return "Temp Variables";
    case 7: return "Diagnostic Block";
    case 8: return "Termination Block";
    default: return "Unknown";
    }
}

int err_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Err_Dbox_State *st = state_of(dbox);
    if (!st) return 1;
    // The state is detached before it is freed, so a later event on the dialog finds null instead
    // of freed memory.
    Hux_Dbox_State_Set(dbox, nullptr);
    records_destroy(st->records);
    Kel_Textlist_Destroy(st->raw);
    delete st;
    return 1;
}

void strings_set(HuxT_Control *ctl, const char *help, const char *action) {
    Hux_Ctl_Strings_Set(ctl, help, action, nullptr, nullptr);
}

} // namespace

extern "C" HuxT_Dbox *pr_code_comp_err_dbox_open(KelT_Ll_Desc *records, KelT_Textlist *raw) {
    KEL_FN("pr_code_comp_err_dbox_open");
    // From here on both lists belong to this function, on failure too: if the state or the dialog
    // cannot be created they are destroyed here, and the caller must not touch them again.
    auto *st = new (std::nothrow) Err_Dbox_State{records, raw};
    HuxT_Bbox small = {10, 10, 10, 10};
    HuxT_Dbox *dbox = st ? Hux_Dbox_Create("Compile errors and warnings", &small, 9, st) : nullptr;
    if (!dbox) {
        records_destroy(records);
        Kel_Textlist_Destroy(raw);
        delete st;
        return nullptr;
    }
    // This action frees the records, the raw text and the state, however the dialog comes to be
    // destroyed.
    Hux_Dbox_Action_Set(dbox, 6, err_dbox_destroy);
    static const int widths[3] = {60, 120, 600};
    HuxT_Control *table = Hux_Ctl_Table_Create(
        "err_table", &small, 2, 0, records->count, 3, widths, pr_code_comp_err_table_left,
        pr_code_comp_err_table_display, pr_code_comp_err_table_convert,
        pr_code_comp_err_table_store, pr_code_comp_err_table_filter);
    Hux_Dbox_Ctl_Add(dbox, table);
    strings_set(table, "Display code section corresponding to reported error line",
                "Jump to an error");
    // The number of visible rows has to be set before the bounds are read, since the buttons are
    // placed below the table.
    Hux_Ctl_Table_Rows_Vis_Set(table, 8);
    HuxT_Bbox tb;
    Hux_Ctl_Bounds_Get(table, &tb);
    // The button is 80 wide and 24 high, lines up with the table's right edge and lies 20 below
    // it.
    HuxT_Bbox close_box = {static_cast<short>(tb.x2 - 80), static_cast<short>(tb.y2 + 20), tb.x2,
                           static_cast<short>(tb.y2 + 44)};
    HuxT_Control *close =
        Hux_Ctl_Button_Create("Close", &close_box, 0, "Close", pr_code_comp_err_dbox_close);
    Hux_Dbox_Ctl_Add(dbox, close);
    Hux_Dbox_Ctl_Default_Set(dbox, close);
    strings_set(close, "Close compile errors/warnings dialog box", "Invoke Operation");
    HuxT_Bbox bounds;
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    // The dialog started with an empty box; its far corner is now set 10 beyond the Close button,
    // the lowest and rightmost control.
    bounds.x2 = static_cast<short>(close_box.x2 + 10);
    bounds.y2 = static_cast<short>(close_box.y2 + 10);
    Hux_Dbox_Bounds_Set(dbox, &bounds);
    // Lies to the left of Close with a gap of 20 and is 160 wide: with Close starting at 400 it
    // runs from 220 to 380.
    HuxT_Bbox show_box = {static_cast<short>(close_box.x1 - 20 - 160), close_box.y1,
                          static_cast<short>(close_box.x1 - 20), close_box.y2};
    HuxT_Control *show = Hux_Ctl_Button_Create("show_cc_err", &show_box, 0, "Show raw errors",
                                               pr_code_comp_err_dbox_cc_show);
    Hux_Dbox_Ctl_Add(dbox, show);
    strings_set(show, "Show raw error messages from the compiler", "Invoke Operation");
    Hux_Dbox_Show(dbox);
    return dbox;
}

static PrT_Comp_Err_Record *row_record(HuxT_Control *table, int row) {
    Err_Dbox_State *st = state_of(Hux_Ctl_Owner(table));
    // Turns away the title row, which is -1, rows past the last record, and a dialog whose state
    // is already gone.
    if (!st || row < 0 || row >= st->records->count) return nullptr;
    return record_at(st->records, row);
}

extern "C" const char *pr_code_comp_err_table_display(HuxT_Control *table, int row, int col) {
    static const char *const titles[3] = {"Line", "Block", "Error"};
    // One buffer serves all line numbers, so a returned number must be used before the next one is
    // asked for.
    static char text[512];
    if (row == -1) return col >= 0 && col < 3 ? titles[col] : "";
    PrT_Comp_Err_Record *r = row_record(table, row);
    if (!r) return "";
    switch (col) {
    // The stored offset counts from 0 and the user sees lines counted from 1: offset 3 is shown as
    // 4.
    case 0: snprintf(text, sizeof text, "%d", r->offset + 1); return text;
    case 1: return block_name(r);
    case 2: return r->err_str;
    default: return "";
    }
}

extern "C" int pr_code_comp_err_table_left(HuxT_Control *table, int row, int) {
    Hux_Ctl_Table_Cell_Read_Only(table);
    if (PrT_Comp_Err_Record *r = row_record(table, row))
        pr_code_comp_err_goto(r->offset, r->section, r->enter_exit, r->state_name);
    return 0;
}

// The cells are read only, so this and the two procedures after it have nothing to do and answer
// 0.
extern "C" int pr_code_comp_err_table_convert(HuxT_Control *, int, int, const char *,
                                              HuxT_Value *) {
    return 0;
}
extern "C" int pr_code_comp_err_table_store(HuxT_Control *, int, int, HuxT_Value *) { return 0; }
extern "C" int pr_code_comp_err_table_filter(HuxT_Control *, int, int) { return 0; }

extern "C" PrT_Tl_Area *pr_code_comp_err_area_from_section(int section) {
    PrT_Model *m = PrI_Model_Ptr;
    if (!m) return nullptr;
    // Section 5 has no area, because its code belongs to the single states; pr_code_comp_err_goto
    // takes the null as the sign to look for a state.
    switch (section) {
    case 1: return &m->hb_area;
    case 2: return &m->sv_area;
    case 3: return &m->fb_area;
    case 6: return &m->tv_area;
    case 7: return &m->db_area;
    case 8: return &m->tb_area;
    default: return nullptr;
    }
}

extern "C" void pr_code_comp_err_goto(int offset, int section, int enter_exit,
                                      const char *state_name) {
    KEL_FN("pr_code_comp_err_goto");
    if (PrT_Tl_Area *area = pr_code_comp_err_area_from_section(section)) {
        bool was_open = area->visible != 0;
        if (!was_open) pr_tl_area_open(area);
        // The flag is read again after the attempt to open, as that may have failed.
        if (!area->visible) return;
        if (HuxT_Dbox *pad = Hux_Dbox_Area_Index_To_Ptr(area->pad_index)) {
            Hux_Pad_Dbox_Cursor_Line_Set(pad, offset);
            if (was_open) Hux_Dbox_Activate(pad);
        }
        return;
    }
    PrT_Model *m = PrI_Model_Ptr;
    if (section != 5 || !m || !state_name) return;
    // Looks the state up by the name found in the generated source. If it was renamed or removed
    // since the compile, the loop ends and nothing opens.
    for (int i = 0; m->states && i < m->states->count; i++) {
        auto *s = static_cast<PrT_State *>(m->states->items[i]);
        char name[OBJC_TEXT_SIZE];
        pr_object_name_get(s->attr_obj, name);
        if (!s->icon || strcmp(name, state_name) != 0) continue;
        ObjT_Attr *attr = nullptr;
        // enter_exit is 1 after an exit marker and 0 after an enter marker, and so selects which
        // of the state's two code attributes to open.
        if (obj_attr_obtain_by_name(s->attr_obj, enter_exit == 1 ? "Exit Execs" : "Enter Execs",
                                    &attr) != 1)
            return;
        HuxT_Point point = {static_cast<short>(s->x + 36), Hux_Point.y};
        // An editor already open for this attribute is brought forward, so that the same text is
        // not opened twice.
        HuxT_Dbox *d = Obj_Dbox_Textlist_Dbox_Get(s->attr_obj, attr, &point);
        if (d) Hux_Dbox_Activate(d);
        else d = Obj_Dbox_Textlist_Open(0, s->attr_obj, attr, &point, 2);
        Hux_Pad_Dbox_Cursor_Line_Set(d, offset);
        return;
    }
}

extern "C" int pr_code_comp_err_dbox_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl)); /* its destroy action frees the records */
    return 0;
}

extern "C" int pr_code_comp_err_dbox_cc_show(HuxT_Control *ctl) {
    Err_Dbox_State *st = state_of(Hux_Ctl_Owner(ctl));
    if (!st) return 0;
    HuxT_Bbox rect = {10, 10, 650, 480};
    Hux_Pad_Dbox_Open_Basic(err_file_path().c_str(), st->raw, &rect, 0, nullptr);
    return 0;
}
