/*
** This is the implementation of three small services the project
** editor's commands share: the rule for project and scenario names, the
** Scenario Recovery dialog offered when a project's folder holds files of
** scenarios the project does not know, and the dialog of error lines.
*/
#include "pj_int.h"

#include <climits>
#include <cstdio>
#include <string>

/* ========================================================================
** Name rules
*/

extern "C" int pj_command_project_name_valid(const char *candidate) {
    if (!Kel_Valid_Name(candidate)) return 0;
    // The name-matching procedure of the project commands compares a project name with the head of
    // a model name, cut at '-'. A project name with '-' in it would not survive that cut: "a-b"
    // would be compared with "a".
    if (Kel_String_Char_Occurences(candidate, '-') > 0) return 0;
    /* The project file keeps its names as UTF-8: a name that is not would
    ** come back repaired, no longer the name of its files. */
    return Kel_Str_Utf8_Valid(candidate) ? 1 : 0;
}

// Gives the first broken rule in the order of the checks, so "a/b-c" is answered with the '/' line
// alone. The results are string literals, which callers must not free. An empty result says only
// that none of these checks applied; whether a name is accepted is decided by
// pj_command_project_name_valid.
extern "C" const char *pj_command_name_refusal(const char *candidate) {
    // A null candidate becomes the empty name, since building a std::string from null is
    // undefined.
    const std::string name = candidate ? candidate : "";
    if (name.find('/') != std::string::npos) return "A name must not hold '/'.";
    if (name.find('-') != std::string::npos) return "A name must not hold '-'.";
    if (name.empty()) return "A name must not be empty.";
    if (name == "." || name == "..") return "A name must not be \".\" or \"..\".";
    // size() counts bytes, so a letter that takes two bytes in UTF-8 uses up two of the limit.
    if (name.size() > KELC_TFILE_NAME_MAX) return "A name must not be longer than 127 characters.";
    if (!Kel_Str_Utf8_Valid(name.c_str())) return "The text holds bytes that are not UTF-8.";
    return "";
}

extern "C" int pj_command_scenario_name_valid(const char *candidate) {
    // Scenario names follow the project rule in full, '-' included, so a change to that rule
    // changes both.
    return pj_command_project_name_valid(candidate);
}

/* ========================================================================
** Scenario Recovery
*/

extern "C" const char *const PjI_Command_Orphans_Text[19] = {
    "Some files have been discovered which seem to belong to the",
    "above scenarios, which are not recognized by the current",
    "project.",
    "",
    "The discovered files may exist because another process is",
    "editing the same project or because a previous session",
    "aborted abnormally.",
    "",
    "You may recover these files into new scenarios added to the",
    "end of this project.",
    "The names of these new scenarios will end with \"_RECOVERED\".",
    "Afterward, you may use the Manage Scenario operation to",
    "delete, rename, or reorder these scenarios.",
    "",
    "If you think that another process is editing this project,",
    "then you should not recover the discovered files.",
    "Instead, you should either leave this editor completely or",
    "proceed with care, not saving or running simulations.",
    ".END",
};

namespace {

/* The dialog's own copy of the discovered names goes with the dialog,
** whichever way it goes. */
int orphans_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(Hux_Dbox_State_Get(dbox)));
    // Clearing the state leaves no pointer to the freed list on the dialog.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 1;
}

void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

} // namespace

// Only puts the question: the work is done by the handlers of the two buttons. The caller keeps
// its own list, which is copied here, and an empty list opens no dialog.
extern "C" void pj_command_orphans_query(KelT_Textlist *scenario_name_lptr) {
    KEL_FN("pj_command_orphans_query");
    if (Kel_Textlist_Count(scenario_name_lptr) == 0) return;
    KelT_Textlist *names = Kel_Textlist_Copy(scenario_name_lptr);
    KelT_Textlist *lines = Kel_Textlist_Create();
    HuxT_Bbox rect{5, 5, 500, 450};
    // A failed copy or list leaves dbox null, so all three failures share the one exit below.
    HuxT_Dbox *dbox = names && lines ? Hux_Dbox_Create("Scenario Recovery", &rect, 5, names)
                                     : nullptr;
    if (!dbox) {
        Kel_Textlist_Destroy(names);
        Kel_Textlist_Destroy(lines);
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.",
                        "Scenario Recovery", nullptr);
        return;
    }
    // From here on the dialog releases names. The exit above comes before this call and has to
    // destroy the copy itself.
    Hux_Dbox_Action_Set(dbox, 6, orphans_destroy);
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(dbox, &w, &h);
    // Both buttons are placed from the bottom right corner of the content area. Were that 500 by
    // 450, Ignore would span 370 to 490 across and 416 to 440 down, Recover 240 to 360, and the
    // text area would end at 406, ten above them.
    HuxT_Bbox ignore_box{(short)(w - 130), (short)(h - 34), (short)(w - 10), (short)(h - 10)};
    HuxT_Control *ignore = Hux_Ctl_Button_Create("Ignore", &ignore_box, 0, "Ignore Files",
                                                 pj_command_orphans_query_ignore_handle);
    Hux_Ctl_Strings_Set(ignore, nullptr, "Ignore discovered files", nullptr, nullptr);
    HuxT_Bbox recover_box{(short)(w - 260), (short)(h - 34), (short)(w - 140), (short)(h - 10)};
    HuxT_Control *recover = Hux_Ctl_Button_Create("Recover", &recover_box, 0, "Recover Files",
                                                  pj_command_orphans_query_recover_handle);
    Hux_Ctl_Strings_Set(recover, nullptr, "Recover discovered files into new scenarios", nullptr,
                        nullptr);
    // The names go in first because the fixed text speaks of the "above scenarios".
    for (int i = 0; i < Kel_Textlist_Count(names); i++)
        Kel_Textlist_Append(lines,
                            ("    \"" + std::string(Kel_Textlist_Line_Get(names, i)) + "\"").c_str());
    Kel_Textlist_Append(lines, "");
    // No count is passed with the array, whose last entry is ".END"; new lines of text belong
    // before that entry.
    Kel_Textlist_Block_Append(lines, PjI_Command_Orphans_Text);
    HuxT_Bbox area_box{10, 10, (short)(w - 10), (short)(h - 44)};
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Area_Create("Orphans Information", &area_box, 3, INT_MAX,
                                                    lines));
    // The text lines were needed only to create the area, while names stays with the dialog for
    // the Recover handler.
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Ctl_Add(dbox, ignore);
    Hux_Dbox_Ctl_Add(dbox, recover);
    // Ignore is the default because its handler just closes the dialog and leaves the project as
    // it is.
    Hux_Dbox_Ctl_Default_Set(dbox, ignore);
    Hux_Dbox_Show(dbox);
}

// Tries each name in turn, and a failure does not stop the rest. Each failure gets its own
// message. Success is told by name for a single file, or by one summary when several all succeed.
// With three names and one failure, the user sees just the failure, and the two successes are in
// the session log.
extern "C" int pj_command_orphans_query_recover_handle(HuxT_Control *ctl) {
    KEL_FN("pj_command_orphans_query_recover_handle");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    auto *names = static_cast<KelT_Textlist *>(dbox ? Hux_Dbox_State_Get(dbox) : nullptr);
    PjT_Project *project = pj_tool_global_project_get();
    int n = Kel_Textlist_Count(names), recovered = 0;
    for (int i = 0; i < n; i++) {
        std::string name = Kel_Textlist_Line_Get(names, i);
        log_write("STARTED RECOVERING SCENARIO: " + name + "\n\tINTO PROJECT: " +
                  pj_project_name_get(project));
        PjT_Scenario *sc = project ? pj_project_scenario_recover(project, name.c_str()) : nullptr;
        if (sc) {
            recovered++;
            if (n == 1) {
                // The name shown is that of the new scenario, which can differ from the discovered
                // one: the dialog text promises a "_RECOVERED" ending.
                std::string line = "Added scenario (" + std::string(sc->name) + ") to project.";
                Hux_Msg(1, line.c_str(), "", "");
            }
            log_write("FINISHED RECOVERING SCENARIO: " + name + "\n\tAS SCENARIO: " + sc->name);
        } else {
            std::string line = "Unable to add scenario for (" + name + ") to project.";
            Hux_Msg(1, line.c_str(), "", "");
            log_write("FINISHED RECOVERING SCENARIO: " + name + "\n\tUNSUCCESSFUL");
        }
    }
    if (n > 1 && recovered == n) {
        std::string line = "Added " + std::to_string(n) + " scenarios to project.";
        /* Two lines: the toolkit shows as many as it is told. */
        Hux_Msg(2, line.c_str(), "Use Manage Scenarios to delete, rename, or reorder them.", "");
    }
    // This must come last, since names belongs to the dialog and is released with it.
    Hux_Dbox_Destroy(dbox);
    return 1;
}

extern "C" int pj_command_orphans_query_ignore_handle(HuxT_Control *ctl) {
    KEL_FN("pj_command_orphans_query_ignore_handle");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

/* ========================================================================
** Error lines
*/

extern "C" void pj_command_errors_notify(KelT_Textlist *err_msgs) {
    KEL_FN("pj_command_errors_notify");
    // When the prompt cannot be created, the first error line still reaches the user through the
    // error print. The list stays the caller's: the save failure notice destroys its own after
    // this call.
    if (!Hux_Prompt_Dbox_Generic_Create("", err_msgs, 1, "Close",
                                        pj_command_errors_notify_close_handler, nullptr))
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.",
                        Kel_Textlist_Line_Get(err_msgs, 0), nullptr);
}

// The prompt was created with a null state, so there is nothing to release here.
extern "C" int pj_command_errors_notify_close_handler(HuxT_Dbox *, void *) { return 2; }
