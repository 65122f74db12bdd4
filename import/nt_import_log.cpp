/*
** This is the implementation of the import logs: one typed file of kind
** 83 per project and scenario, named "<project>-<scenario>", to which
** every import into the scenario appends lines of text
** (docs/import-log-file.md).  The state names a log; the operations
** append to it, and keep it in step when its scenario is renamed,
** duplicated or deleted.  No failure here stops the caller: each is an
** error print and a result the caller may report.
*/
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kel.h"
#include "nt_import_int.h"

namespace {

// Every open, close, lookup, move, copy and remove of a log passes this one kind. Changing the
// number would leave logs stored under the old one out of reach.
constexpr int kLogKind = 83;

void null_state_print() {
    Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Attempt to access a null",
                    "import log state object.", nullptr);
}

// The second half of the message holds because the opener goes through
// Nt_Import_Log_Tfile_Name_Get, which prints its own error when no name can be formed.
void open_failed_print() {
    Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to open log file corresponding",
                    "to import log state object.", "Error should be reported earlier.");
}

/* Writes a text as lines: each "\n" ends one, and a text that does not end
** with one ends its last line all the same.  1, or -1 at a failed write. */
int lines_write(KelT_File *file, const char *text) {
    // The loop tests at its end, so an empty text still writes one blank line. "a\nb" writes "a"
    // and "b"; "a\n" writes only "a", because nothing is left after the break; "a\n\n" writes "a"
    // and a blank line.
    std::string_view rest(text);
    do {
        size_t nl = rest.find('\n');
        // With no break left, nl is npos and substr takes all that remains. The copy is needed
        // because a string_view piece has no terminating null of its own.
        std::string line(rest.substr(0, nl));
        if (Kel_File_Write_Line(file, line.c_str()) != 1) return -1;
        // The test for npos must stay: npos + 1 wraps to 0, so substr would give back the same
        // text and the loop would never end.
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    } while (!rest.empty());
    return 1;
}

} // namespace

extern "C" const char *const NtC_Import_Log_Package_Name =
    "Network Data Import / Message Logging Subpackage";

/* ========================================================================
** The state
*/

extern "C" NtT_Import_Log_State *Nt_Import_Log_State_Create(const char *project_name_str,
                                                             const char *scenario_name_str) {
    KEL_FN("Nt_Import_Log_State_Create");
    auto *s =
        static_cast<NtT_Import_Log_State *>(Kel_Alloc_Memory(sizeof(NtT_Import_Log_State)));
    // If the first replacement fails, the second field has not been touched when the state is
    // destroyed, so this relies on the allocation handing back zeroed fields.
    if (!s || Kel_Str_Dyn_Replace(&s->project_name, project_name_str) != 1 ||
        Kel_Str_Dyn_Replace(&s->scenario_name, scenario_name_str) != 1) {
        // Destroy accepts null, so this one path serves both a failed allocation and a failed
        // name, and frees whatever had been set by then.
        Nt_Import_Log_State_Destroy(s);
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Out of memory.", nullptr, nullptr);
        return nullptr;
    }
    return s;
}

// Starts with null for both names; the two setters can fill them in later.
extern "C" NtT_Import_Log_State *Nt_Import_Log_State_Blank_Create(void) {
    return Nt_Import_Log_State_Create(nullptr, nullptr);
}

extern "C" void Nt_Import_Log_State_Destroy(NtT_Import_Log_State *state_ptr) {
    if (!state_ptr) return;
    Kel_Free_Memory(state_ptr->project_name);
    Kel_Free_Memory(state_ptr->scenario_name);
    Kel_Free_Memory(state_ptr);
}

// Hands out the state's own pointer, not a copy. The caller must not free it, nor keep it past a
// later set of the name or the destruction of the state.
extern "C" const char *Nt_Import_Log_Project_Name_Get(NtT_Import_Log_State *state_ptr) {
    if (!state_ptr) {
        null_state_print();
        return nullptr;
    }
    return state_ptr->project_name;
}

extern "C" const char *Nt_Import_Log_Scenario_Name_Get(NtT_Import_Log_State *state_ptr) {
    if (!state_ptr) {
        null_state_print();
        return nullptr;
    }
    return state_ptr->scenario_name;
}

extern "C" void Nt_Import_Log_Project_Name_Set(NtT_Import_Log_State *state_ptr,
                                               const char *project_name_str) {
    // Returning a call to a void function is legal in a void function; it prints and leaves in one
    // statement.
    if (!state_ptr) return null_state_print();
    // A failure is only printed. The caller gets no result, so Nt_Import_Log_Rename carries on
    // after one.
    if (Kel_Str_Dyn_Replace(&state_ptr->project_name, project_name_str) != 1)
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Out of memory.", nullptr, nullptr);
}

extern "C" void Nt_Import_Log_Scenario_Name_Set(NtT_Import_Log_State *state_ptr,
                                                const char *scenario_name_str) {
    if (!state_ptr) return null_state_print();
    if (Kel_Str_Dyn_Replace(&state_ptr->scenario_name, scenario_name_str) != 1)
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Out of memory.", nullptr, nullptr);
}

// Looks only for null pointers, so an empty name counts as present. A null state gives 0 without
// an error print, which lets callers test quietly before they ask for the file name.
extern "C" int nt_import_log_state_complete_is(const NtT_Import_Log_State *state_ptr) {
    return state_ptr && state_ptr->project_name && state_ptr->scenario_name ? 1 : 0;
}

// Joins the two names with a hyphen: "roads" and "base" give "roads-base". The result lies in a
// static buffer that the next successful call overwrites, whichever state it is for, so a caller
// that needs two names must copy the first. Two threads must not use it at once.
extern "C" const char *Nt_Import_Log_Tfile_Name_Get(NtT_Import_Log_State *state_ptr) {
    static char name[KELC_TFILE_NAME_MAX + 1]; /* shared by every call */
    if (!state_ptr) {
        null_state_print();
        return nullptr;
    }
    if (!nt_import_log_state_complete_is(state_ptr)) {
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Operation requires complete",
                        "import log state object.", nullptr);
        return nullptr;
    }
    /* A pair that forms no model name (too long, a slash) names no file:
    ** no operation may then touch one. */
    std::string n = std::string(state_ptr->project_name) + "-" + state_ptr->scenario_name;
    if (!Kel_Valid_Name(n.c_str())) {
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "The import log's name is not a valid "
                        "file name:", n.c_str(), nullptr);
        return nullptr;
    }
    // The buffer is written only after all checks have passed, so a failed call leaves the
    // previous name in it.
    std::snprintf(name, sizeof name, "%s", n.c_str());
    return name;
}

// Null means either that no name could be formed or that the open failed. The caller owns the open
// file and must end it with a close or an abort.
extern "C" KelT_File *nt_import_log_filedes_get(NtT_Import_Log_State *state_ptr) {
    const char *name = Nt_Import_Log_Tfile_Name_Get(state_ptr);
    return name ? Kel_Tfile_Open(KELC_TFILE_APPEND, kLogKind, name, nullptr, 0) : nullptr;
}

/* ========================================================================
** Appending
*/

extern "C" int Nt_Import_Log_Message_String_Append(NtT_Import_Log_State *state_ptr,
                                                   const char *str) {
    KEL_FN("Nt_Import_Log_Message_String_Append");
    // A null text is nothing to append and counts as success; it returns before the state is
    // looked at, so even a null state passes here.
    if (!str) return 1;
    KelT_File *file = nt_import_log_filedes_get(state_ptr);
    if (!file) {
        open_failed_print();
        return -1;
    }
    /* An append opens at the end of what the log holds. */
    if (lines_write(file, str) != 1) {
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Error writing to log file.", nullptr,
                        nullptr);
        Kel_File_Abort(file); /* the log stays as it was */
        return -1;
    }
    if (Kel_Tfile_Update_Close(file, kLogKind, 1) != 1)
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to close log file",
                        "after writing.", nullptr); /* not fatal: reported, 1 all the same */
    return 1;
}

extern "C" int Nt_Import_Log_Message_List_Append(NtT_Import_Log_State *state_ptr,
                                                 KelT_Ll_Desc *tlptr) {
    KEL_FN("Nt_Import_Log_Message_List_Append");
    // The file is opened once for the whole list, so its entries go in as one append. An empty
    // list still opens and closes the log and returns 1.
    KelT_File *file = nt_import_log_filedes_get(state_ptr);
    if (!file) {
        open_failed_print();
        return -1;
    }
    for (int i = 0; i < Kel_Ll_Count(tlptr); i++) {
        auto *line = static_cast<const char *>(Kel_Ll_Position_N(tlptr, i));
        if (!line) break; /* a missing line ends the list quietly */
        // An entry may hold several lines, since it is split in the same way as a single message.
        if (lines_write(file, line) != 1) {
            Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Error writing to log file.",
                            nullptr, nullptr);
            // Aborting drops the entries already written in this call too, so a list goes in whole
            // or not at all.
            Kel_File_Abort(file);
            return -1;
        }
    }
    if (Kel_File_Close(file) != 1)
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to close log file",
                        "after writing.", nullptr);
    return 1;
}

/* ========================================================================
** Following the scenario
*/

extern "C" int Nt_Import_Log_Delete(NtT_Import_Log_State *state_ptr) {
    KEL_FN("Nt_Import_Log_Delete");
    const char *name = Nt_Import_Log_Tfile_Name_Get(state_ptr);
    if (!name) {
        Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to generate log file name",
                        "from import log state object.", "Error should be reported earlier.");
        return -1;
    }
    // The result of the removal goes to the caller as it is. The state keeps its names and still
    // has to be destroyed.
    return Kel_Tfile_Remove(kLogKind, name);
}

// Gives the state its new names and moves its file along. With "roads-base", a null project and
// "peak", the file moves to "roads-peak". Only a null state returns -1; a failed move is printed,
// and the state keeps the new names.
extern "C" int Nt_Import_Log_Rename(NtT_Import_Log_State *state_ptr,
                                    const char *new_project_name_str,
                                    const char *new_scenario_name_str) {
    KEL_FN("Nt_Import_Log_Rename");
    if (!state_ptr) {
        null_state_print();
        return -1;
    }
    /* The old name leaves the shared buffer before the new one is formed. */
    std::string old;
    // Testing for completeness first lets a blank state take its names without an error print. The
    // old name then stays empty and no file is moved.
    if (nt_import_log_state_complete_is(state_ptr))
        if (const char *from = Nt_Import_Log_Tfile_Name_Get(state_ptr)) old = from;
    // A null project name means keep the present one; the scenario name has no such rule and is
    // passed on as given. Both must be set before the target name is formed, since that is built
    // from the state.
    if (new_project_name_str) Nt_Import_Log_Project_Name_Set(state_ptr, new_project_name_str);
    Nt_Import_Log_Scenario_Name_Set(state_ptr, new_scenario_name_str);
    // A scenario that was never imported into has no log, which is no error: only the state
    // changes.
    if (!old.empty() && Kel_Tfile_Exists(kLogKind, old.c_str())) {
        const char *to = Nt_Import_Log_Tfile_Name_Get(state_ptr);
        if (!to || Kel_Tfile_Move(kLogKind, old.c_str(), to) != 1)
            Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to rename import log file.",
                            nullptr, nullptr);
    }
    return 1;
}

// A duplicate stays in the same project, so null is passed for the project name.
extern "C" NtT_Import_Log_State *Nt_Import_Log_Duplicate(NtT_Import_Log_State *orig_state_ptr,
                                                          const char *new_scenario_name_str) {
    KEL_FN("Nt_Import_Log_Duplicate");
    return Nt_Import_Log_Copy_To(orig_state_ptr, nullptr, new_scenario_name_str);
}

// Leaves the original state as it is and returns a new one, which the caller must destroy. Null
// comes back only for a null original or a failed creation; a failed file copy is printed and the
// new state is returned all the same.
extern "C" NtT_Import_Log_State *Nt_Import_Log_Copy_To(NtT_Import_Log_State *orig_state_ptr,
                                                       const char *new_project_name_str,
                                                       const char *new_scenario_name_str) {
    KEL_FN("Nt_Import_Log_Copy_To");
    if (!orig_state_ptr) {
        null_state_print();
        return nullptr;
    }
    NtT_Import_Log_State *copy = Nt_Import_Log_State_Create(
        new_project_name_str ? new_project_name_str : orig_state_ptr->project_name,
        new_scenario_name_str);
    if (!copy) return nullptr;
    // The source name is copied out because forming the target name below overwrites the shared
    // buffer.
    std::string old;
    if (nt_import_log_state_complete_is(orig_state_ptr))
        if (const char *from = Nt_Import_Log_Tfile_Name_Get(orig_state_ptr)) old = from;
    if (!old.empty() && Kel_Tfile_Exists(kLogKind, old.c_str())) {
        const char *to = Nt_Import_Log_Tfile_Name_Get(copy);
        if (!to || Kel_Tfile_Copy(kLogKind, old.c_str(), to) != 1)
            Kel_Error_Print(2, NtC_Import_Log_Package_Name, "Unable to copy import log file.",
                            nullptr, nullptr);
    }
    return copy;
}

/* ========================================================================
** Showing the current scenario's log
*/

extern "C" PjT_Scenario *nt_import_current_scenario(void) {
    /* The getter's own C type, so that a call through it is checked. */
    using Getter = PjT_Scenario *(*)(void);
    // The function is looked up by name at run time, so this code links without it. If no loaded
    // module exports it, the result is the same as having no current scenario.
    auto get = reinterpret_cast<Getter>(dlsym(RTLD_DEFAULT, "pj_tool_global_scenario_get"));
    return get ? get() : nullptr;
}

extern "C" PjT_Project *nt_import_current_project(void) {
    using Getter = PjT_Project *(*)(void);
    auto get = reinterpret_cast<Getter>(dlsym(RTLD_DEFAULT, "pj_tool_global_project_get"));
    return get ? get() : nullptr;
}

extern "C" void nt_import_log_edit(void) {
    KEL_FN("nt_import_log_edit");
    PjT_Scenario *sc = nt_import_current_scenario();
    if (!sc) {
        Kel_Error_Print(2, KelS_Program_Name, "There is no current scenario.", nullptr, nullptr);
        return;
    }
    // The project is taken from the scenario rather than from nt_import_current_project, so the
    // two halves of the log's name belong together.
    PjT_Project *p = pj_scenario_project_get(sc);
    if (!p) {
        Kel_Error_Print(2, KelS_Program_Name, "There is no current project.", nullptr, nullptr);
        return;
    }
    // This state serves only to form the file name. From here on every path must reach the destroy
    // at the end, which is why the failures below branch instead of returning.
    NtT_Import_Log_State *log =
        Nt_Import_Log_State_Create(pj_project_name_get(p), pj_scenario_name_get(sc));
    if (!log) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Import log state could not be created", nullptr);
        return;
    }
    const char *name = Nt_Import_Log_Tfile_Name_Get(log);
    if (!name) {
        Kel_Error_Print(1, KelS_Program_Name, "Unable to generate name of import log file.",
                        nullptr, nullptr);
    } else {
        char path[KELC_TFILE_PATH_SIZE];
        // Having no path is answered with a message to the user, not an error print, since a
        // scenario may simply have no log yet.
        if (Kel_Tfile_Path(kLogKind, name, path, sizeof path) != 1) {
            Hux_Msg(1, "There is no import log for this scenario.", nullptr, nullptr);
        } else {
            HuxT_Bbox bounds = {10, 10, 500, 300};
            // Set beforehand so that only a -1 stored by the call below is taken as a failure.
            int status = 0;
            Hux_Pad_Dbox_File_Open(path, &bounds, 0, 0, &status);
            if (status == -1)
                Kel_Error_Print(1, KelS_Program_Name,
                                "Unable to open editor for viewing import log.", nullptr,
                                nullptr);
        }
    }
    Nt_Import_Log_State_Destroy(log);
}

/* ========================================================================
** What the imports write
*/

void nt_import_log_text(NtT_Import_Log_State *log, const std::string &text) {
    // The pointer is never null here, so an empty text is not skipped but writes a blank line.
    // Failure ends in a print, so an import goes on without its log.
    if (Nt_Import_Log_Message_String_Append(log, text.c_str()) != 1)
        Kel_Error_Print(2, KelS_Program_Name, "Error writing message to import log.", nullptr,
                        nullptr);
}

std::string nt_import_log_time_text(const char *format) {
    const char *now = Kel_Time_String();
    if (!now) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to get a string",
                        "representation of the current", "date.");
        return "";
    }
    char text[256];
    // The format must hold exactly one conversion, a %s for the time text. A result longer than
    // 255 characters is cut to fit.
    snprintf(text, sizeof text, format, now);
    return text;
}

long long nt_import_log_date_now() {
    long long now = 0;
    if (Kel_Date_Current_Get(&now) != 1) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to get the current date.",
                        "Will not log import times", "in the import log.");
        // Zero stands for "time unknown"; nt_import_log_duration_text checks for it.
        return 0;
    }
    return now;
}

std::string nt_import_log_duration_text(const char *lead, long long start, long long end) {
    // An unknown start or end gives no duration, rather than one measured from zero. A caller
    // should test for the empty result, as nt_import_log_text would turn it into a blank line.
    if (start == 0 || end == 0) return "";
    char words[256];
    if (Kel_Date_Time_Length_To_English_Convert(end - start, words, sizeof words) != 1) return "";
    // The lead must bring its own trailing space: "Import took " with the words "2 minutes" gives
    // "Import took 2 minutes."
    return std::string(lead) + words + ".";
}
