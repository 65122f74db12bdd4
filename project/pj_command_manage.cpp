/*
** Manage Scenarios: the rows of the dialog's table.  Each row is a copy of
** one scenario's name, order, saved state, results status and simulation
** configuration, read once when the dialog opens; the edits stay in the
** rows, so the project and its files are untouched until OK applies them.
** Rows added in the dialog ("<new>", "<duplicate> ") get the next free name
** of their stem among all rows.
*/
#include "pj_int.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

const char kNew[] = "<new>";
const char kDuplicate[] = "<duplicate> ";

/* Copies text into a buffer of size bytes, cut to fit. */
void text_copy(char *out, size_t size, const char *text) {
    std::snprintf(out, size, "%s", text ? text : "");
}

/* The units as the units menu words them; another text is kept. */
void units_worded(const char *stored, char *out) {
    static const char *const kPairs[][2] = {{"seconds", "second(s)"}, {"minutes", "minute(s)"},
                                            {"hours", "hour(s)"},     {"days", "day(s)"},
                                            {"weeks", "week(s)"}};
    for (const auto &pair : kPairs)
        if (std::strcmp(stored, pair[0]) == 0) {
            text_copy(out, PJC_MANAGE_UNITS_SIZE, pair[1]);
            return;
        }
    text_copy(out, PJC_MANAGE_UNITS_SIZE, stored);
}

std::string lowered(const char *text) {
    std::string out(text ? text : "");
    for (char &ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

PjT_Command_Manage_Row *row_alloc() {
    auto *row = static_cast<PjT_Command_Manage_Row *>(
        Kel_Alloc_Memory(sizeof(PjT_Command_Manage_Row)));
    if (row) std::memset(row, 0, sizeof *row);
    return row;
}

/* A row read from the scenario at index of the project, or null. */
PjT_Command_Manage_Row *row_read(PjT_Project *pj_ptr, int index) {
    PjT_Scenario *sc_ptr = pj_project_scenario_get_at(pj_ptr, index);
    PjT_Command_Manage_Row *row = sc_ptr ? row_alloc() : nullptr;
    if (!row) return nullptr;
    text_copy(row->name, sizeof row->name, pj_scenario_name_get(sc_ptr));
    row->index = index;
    row->number = index;
    /* The status and saved state first: the configuration's read may make
    ** the scenario's simulation set, which marks its sequence changed. */
    row->results = pj_tool_scenario_results_status_get(sc_ptr);
    row->saved = pj_tool_scenario_saved_is(sc_ptr) == 1;
    char units[OBJC_TEXT_SIZE] = "";
    char program[OBJC_TEXT_SIZE] = "";
    /* A scenario without a simulation set reads as zeros and empty texts. */
    pj_tool_scenario_simulation_configuration_get(sc_ptr, &row->duration_read, units,
                                                  &row->collect_count_read, &row->seed_read,
                                                  &row->log_read, program);
    units_worded(units, row->units_read);
    text_copy(row->program, sizeof row->program, program);
    row->duration = row->duration_read;
    row->collect_count = row->collect_count_read;
    row->seed = row->seed_read;
    row->log = row->log_read;
    std::memcpy(row->units, row->units_read, sizeof row->units);
    return row;
}

int row_count(const PjT_Command_Manage_State *state) {
    return state && state->rows ? Kel_Ll_Count(state->rows) : 0;
}

/* The first row whose whole name is name, or null. */
PjT_Command_Manage_Row *row_named(const PjT_Command_Manage_State *state, const char *name) {
    for (int i = 0; i < row_count(state); i++) {
        PjT_Command_Manage_Row *row = pj_command_manage_row_get(state, i);
        if (std::strcmp(row->name, name) == 0) return row;
    }
    return nullptr;
}

const char *results_text(const PjT_Command_Manage_Row *row) {
    if (row->discard && row->collect) return "<recollect>";
    if (row->discard) return "<discard>";
    if (row->collect) return "<collect>";
    switch (row->results) {
    case 0: return "none requested";
    case 2: return "out of date";
    case 3: return "up to date";
    default: return "uncollected";
    }
}

const char *state_text(const PjT_Command_Manage_Row *row) {
    if (row->delete_mark) return "<delete>";
    if (row->source) return "<duplicate>";
    if (row->is_new) return "<new>";
    return row->saved ? "saved" : "unsaved";
}

} // namespace

extern "C" {

PjT_Command_Manage_State *pj_command_manage_state_create(PjT_Project *pj_ptr) {
    KEL_FN("pj_command_manage_state_create");
    auto *state = static_cast<PjT_Command_Manage_State *>(
        Kel_Alloc_Memory(sizeof(PjT_Command_Manage_State)));
    if (!state) return nullptr;
    std::memset(state, 0, sizeof *state);
    state->project = pj_ptr;
    state->selected = -1;
    state->rows = Kel_Ll_Create();
    const int count = pj_project_scenario_count_get(pj_ptr);
    for (int i = 0; state->rows && i < count; i++) {
        PjT_Command_Manage_Row *row = row_read(pj_ptr, i);
        if (!row || Kel_Ll_Append_Tail(state->rows, row) != 1) {
            if (row) Kel_Free_Memory(row);
            pj_command_manage_state_destroy(state);
            return nullptr;
        }
    }
    if (!state->rows) {
        Kel_Free_Memory(state);
        return nullptr;
    }
    return state;
}

void pj_command_manage_state_destroy(PjT_Command_Manage_State *state) {
    if (!state) return;
    if (state->rows) {
        Kel_Ll_Dealloc(state->rows);
        Kel_Ll_Destroy(state->rows);
    }
    Kel_Free_Memory(state);
}

PjT_Command_Manage_Row *pj_command_manage_row_get(const PjT_Command_Manage_State *state, int row) {
    if (row < 0 || row >= row_count(state)) return nullptr;
    return static_cast<PjT_Command_Manage_Row *>(Kel_Ll_Position_N(state->rows, row));
}

int pj_command_manage_name_next(const PjT_Command_Manage_State *state, const char *base,
                                char *out) {
    const std::string name(base ? base : "");
    size_t stem = name.size();
    while (stem > 0 && std::isdigit(static_cast<unsigned char>(name[stem - 1]))) stem--;
    if (name.size() - stem > 18) stem = name.size(); /* too long to count on */
    unsigned long long n = 0;
    for (size_t i = stem; i < name.size(); i++) n = 10 * n + static_cast<unsigned>(name[i] - '0');
    /* One set of the rows' names, so that each candidate is one look-up. */
    std::unordered_set<std::string> taken;
    for (int i = 0; i < row_count(state); i++)
        taken.insert(lowered(pj_command_manage_row_get(state, i)->name));
    const std::string lower_stem = lowered(name.substr(0, stem).c_str());
    /* Among count rows at most count candidates are taken. */
    for (unsigned long long k = n + 1; k <= n + 1 + taken.size(); k++) {
        const std::string digits = std::to_string(k);
        if (stem + digits.size() > KELC_TFILE_NAME_MAX) return -1;
        if (taken.count(lower_stem + digits)) continue;
        text_copy(out, PJC_MANAGE_NAME_SIZE, (name.substr(0, stem) + digits).c_str());
        return 1;
    }
    return -1;
}

PjT_Command_Manage_Row *pj_command_manage_row_add(PjT_Command_Manage_State *state,
                                                  const char *value) {
    KEL_FN("pj_command_manage_row_add");
    if (!state || !state->rows || !value) return nullptr;
    PjT_Command_Manage_Row *from = nullptr;
    if (std::strncmp(value, kDuplicate, sizeof kDuplicate - 1) == 0) {
        from = row_named(state, value + sizeof kDuplicate - 1);
        if (!from) return nullptr;
    } else if (std::strcmp(value, kNew) != 0) {
        return nullptr;
    }
    char name[PJC_MANAGE_NAME_SIZE];
    if (pj_command_manage_name_next(state, from ? from->name : "scenario0", name) != 1)
        return nullptr;
    PjT_Command_Manage_Row *row = row_alloc();
    if (!row) return nullptr;
    if (from) {
        *row = *from; /* results status, configuration read and edited, marks */
        row->delete_mark = 0;
        row->source = from->is_new ? from->source : from;
    } else {
        row->duration = 1.0;
        text_copy(row->units, sizeof row->units, "hour(s)"); /* written "hours" */
        row->log = 1;
    }
    text_copy(row->name, sizeof row->name, name);
    row->index = -1;
    row->is_new = 1;
    row->number = row_count(state);
    row->saved = 0;
    if (Kel_Ll_Append_Tail(state->rows, row) != 1) {
        Kel_Free_Memory(row);
        return nullptr;
    }
    return row;
}

const char *pj_command_manage_cell_text(const PjT_Command_Manage_State *state, int row, int col,
                                        char *buf) {
    static const char *const kHeaders[] = {"# ",      "Scenario Name", "Saved",
                                           "Results", "Sim Duration",  "Time Units"};
    buf[0] = '\0';
    if (col < 0 || col > 5) return buf;
    if (row < 0) return kHeaders[col];
    const PjT_Command_Manage_Row *r = pj_command_manage_row_get(state, row);
    if (!r) return buf; /* the extra row */
    switch (col) {
    case 0:
        if (r->number >= 0) std::snprintf(buf, PJC_MANAGE_PROGRAM_SIZE, "%d", r->number + 1);
        return buf;
    case 1: return r->name;
    case 2: return state_text(r);
    case 3: return results_text(r);
    case 4: return Kel_Str_From_Double(r->duration, buf);
    default: return r->units;
    }
}

} /* extern "C" */
