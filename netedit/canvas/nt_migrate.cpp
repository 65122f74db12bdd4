/*
** The migration information of the network editor (a warning dialog when
** a network editor window starts, and a read-only text on request) and the
** selection of every node or link that uses the same model as a given one.
*/
#include <stdint.h>
#include <stdio.h>

#include "nt_int.h"
#include "zor.h"

/* ========================================================================
** Migration information
*/
const char *const NtI_Migration_Info_Text[NTC_MIGRATION_INFO_LINES] = {
    "This release of TELVO provides an improved workflow that",
    "includes projects and scenarios.  Network models, probe files",
    "simulation sequences, analysis configurations, and output",
    "vector files are components of a scenario.",
    "",
    "The Network Editor, Probe Editor, Simulation Tool and Analysis",
    "Tool can still be used as they were before.  It is recommended,",
    "however, that you import these components into a scenario and",
    "work in the project/scenario environment.  The instructions",
    "for each kind of component are given below.  Components that",
    "are imported into a scenario are kept with the project, so",
    "they are found and saved together.",
    "",
    "NETWORK MODEL",
    "-------------",
    "A network model becomes the network of a scenario, which is",
    "edited in the project window.",
    "1. Open the project and the scenario that is to hold the",
    "   network model.",
    "2. Choose \"Import Components\" from the \"Scenarios\" menu and",
    "   select the network model.",
    "3. The imported network model is copied to the name P-S, for",
    "   project P and scenario S.  References to the old name, in",
    "   probe files or simulation sequences for example, must be",
    "   changed to the new name.",
    "4. Work on the network in the project window: nodes, links",
    "   and subnets are placed, edited and connected there as in",
    "   the Network Editor.",
    "",
    "PROBE FILE",
    "----------",
    "A probe file becomes the set of statistics that a scenario",
    "collects.",
    "1. Choose \"Import Components\" from the \"Scenarios\" menu and",
    "   select the probe file.  It is copied to the name P-S, so",
    "   references to the old name must be changed.",
    "2. In the project window, choose the statistics to collect",
    "   with \"Choose Results\" in the \"Results\" menu or on an",
    "   object's right-click menu.",
    "3. \"Choose Results (Advanced)\" opens the Probe Editor on the",
    "   scenario's probe file.",
    "4. The statistics chosen are collected when the scenario's",
    "   simulation runs.",
    "Custom animation and coupled statistic probes remain limited",
    "to the Probe Editor.",
    "",
    "SIMULATION SEQUENCE",
    "-------------------",
    "A simulation sequence becomes the simulation settings of a",
    "scenario.",
    "1. Choose \"Import Components\" from the \"Scenarios\" menu and",
    "   select the simulation sequence.  Only one simulation set",
    "   object, named \"scenario\", can be imported into a scenario.",
    "2. In the project window, set the simulation parameters with",
    "   \"Configure Simulation\" in the \"Simulation\" menu.",
    "3. \"Configure Simulation (Advanced)\" opens the Simulation Tool",
    "   on the scenario's simulation sequence.",
    "4. Run the simulation from the project window; its results",
    "   belong to the scenario.",
    "Run-time attribute values, parametric scalar simulation set",
    "environment files, real-time animation and multiple",
    "simulation set objects remain limited to the Simulation Tool.",
    "",
    "ANALYSIS CONFIGURATION",
    "----------------------",
    "An analysis configuration becomes the graphs that a scenario",
    "shows with its network.",
    "1. Choose \"Import Components\" from the \"Scenarios\" menu and",
    "   select the analysis configuration.  The analysis file is",
    "   copied to the name P-S, so references to the old name must",
    "   be changed.",
    "2. In the project window, the graphs of the configuration are",
    "   shown in front of the network.",
    "3. Hide or show the graphs through the \"Results\" menu or the",
    "   right-click menu of a panel.",
    "4. Choose \"View Results\" in the \"Results\" menu for graphs of",
    "   further results of the scenario.",
    "",
    "OUTPUT VECTOR FILE",
    "------------------",
    "An output vector file becomes results of a scenario, beside",
    "the results of the scenario's own simulation runs.",
    "1. Choose \"Import Components\" from the \"Scenarios\" menu and",
    "   then choose \"Results\" to import the output vector file",
    "   into the scenario.",
    "2. In the project window, view graphs of the results with",
    "   \"View Results\" in the \"Results\" menu.",
    "3. \"View Results (Advanced)\" opens the Analysis Tool on the",
    "   scenario's results.",
    "4. The imported results stay with the scenario and are shown",
    "   again when the scenario is opened.",
    ".END",
};

namespace {

/* A new text list of the migration text, or null when memory runs out. */
KelT_Textlist *migration_text_create() {
    KelT_Textlist *lines = Kel_Textlist_Create();
    // The append reports success with 1, so on another result the half-built list is destroyed
    // here and callers see either a filled list or null. No line count is passed; the array closes
    // with a ".END" entry, which should stay last when the text is edited.
    if (lines && Kel_Textlist_Block_Append(lines, NtI_Migration_Info_Text) != 1) {
        Kel_Textlist_Destroy(lines);
        return nullptr;
    }
    return lines;
}

// Gives a control its help text, adds it to the dialog and hands it back, or returns null when it
// could not be created or added. A null ctl is accepted, so callers can pass the result of a
// create call straight in and test once. A null help leaves the control's strings untouched, as
// for the text area.
HuxT_Control *dbox_ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl, const char *help) {
    if (!ctl) return nullptr;
    if (help) Hux_Ctl_Strings_Set(ctl, "", help, "", "");
    if (Hux_Dbox_Ctl_Add(dbox, ctl) != 1) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_warning_open:", "control not added",
                        Hux_Ctl_Name_Get(ctl));
        return nullptr;
    }
    return ctl;
}

} // namespace

// Opens the text in a pad window. If the list could not be built the open call is skipped and pad
// stays null, so running out of memory ends in the same message as a pad that fails to open.
extern "C" void nt_migration_info_show(void) {
    KEL_FN("nt_migration_info_show");
    KelT_Textlist *lines = migration_text_create();
    HuxT_Bbox rect = {5, 5, 550, 450};
    // Starts at -1 so that a pad whose id was not filled in counts as a failure below, even if a
    // dialog pointer came back.
    int pad_id = -1;
    HuxT_Dbox *pad =
        lines ? Hux_Pad_Dbox_Open_Basic("Migration Information", lines, &rect, 87, &pad_id)
              : nullptr;
    if (!pad || pad_id == -1)
        Hux_Msg(2, "Unable to open text edit pad to", "display migration information.", nullptr);
    // The list belongs to this function and is released on success and failure alike, after the
    // open call has used it.
    Kel_Textlist_Destroy(lines);
}

// Builds the start-up warning from the bottom row upwards: two buttons, the checkbox, then the
// text area in the space left over. It shows the dialog and returns; the outcome arrives later
// through the three handlers below. Without a dialog it returns silently, and a control that fails
// is left out while the rest still appears.
extern "C" void nt_warning_open(void) {
    KEL_FN("nt_warning_open");
    HuxT_Bbox rect = {5, 5, 500, 450};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Migration Information", &rect, 5, nullptr);
    if (!dbox) return;
    int w = 0, h = 0;
    // The layout is computed from the content area, not from rect. With w = 490 and h = 440,
    // Continue spans x 400 to 480, Leave 310 to 390 and the checkbox 10 to 300, all at y 406 to
    // 430. The text area takes 10,10 to 480,396, which keeps gaps of 10 pixels throughout.
    Hux_Dbox_Content_Area_Get(dbox, &w, &h);
    // The explicit casts are needed because brace initialization rejects a narrowing from int to
    // the short fields of the box.
    auto box = [](int x1, int y1, int x2, int y2) {
        return HuxT_Bbox{static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                         static_cast<short>(y2)};
    };
    HuxT_Bbox r = box(w - 90, h - 34, w - 10, h - 10);
    HuxT_Control *cont = dbox_ctl_add(
        dbox, Hux_Ctl_Button_Create("Continue", &r, 0, "Continue", nt_warning_continue_handle),
        "Continue using Network Editor");
    // The default is set after the control has been added, and skipped when dbox_ctl_add returned
    // null.
    if (cont) Hux_Dbox_Ctl_Default_Set(dbox, cont);
    r = box(w - 180, h - 34, w - 100, h - 10);
    dbox_ctl_add(dbox,
                 Hux_Ctl_Button_Create("Leave", &r, 0, "Leave Editor", nt_warning_leave_handle),
                 "Leave the Network Editor now");
    r = box(10, h - 34, w - 190, h - 10);
    // The box starts ticked when the setting equals 1 exactly, which is why
    // nt_warning_use_warn_check stores nothing but 0 or 1.
    HuxT_Control *check = Hux_Ctl_Checkbox_Create("UseWarning", &r, 0, "Show This Warning",
                                                  ZorE_Use_Network_Editor_Warning == 1);
    // The action is attached before dbox_ctl_add checks the pointer, so a failed creation has to
    // be tested for here as well.
    if (check) Hux_Ctl_Action_Set(check, 0, nt_warning_use_warn_check);
    dbox_ctl_add(dbox, check,
                 "Sets whether this information is display for each new Network Editor");
    KelT_Textlist *lines = migration_text_create();
    r = box(10, 10, w - 10, h - 44);
    dbox_ctl_add(dbox, Hux_Ctl_Edit_Area_Create("Migration Information", &r, 3, 2147483647, lines),
                 nullptr);
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Show(dbox);
}

// Closes the warning and leaves the editor running. The dialog is found through the control, so no
// global has to remember it; ctl must not be used once its owner is destroyed.
extern "C" int nt_warning_continue_handle(HuxT_Control *ctl) {
    KEL_FN("nt_warning_continue_handle");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

// Takes the warning down first and then closes the whole environment, so the dialog is already
// gone when the shutdown begins.
extern "C" int nt_warning_leave_handle(HuxT_Control *ctl) {
    KEL_FN("nt_warning_leave_handle");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    Zor_Close_Environment();
    return 1;
}

// Stores the checkbox state as soon as it is toggled, whichever button is pressed afterwards. The
// order matters: the global is set first, the environment attribute is changed from its address,
// and the sync comes last so that it covers the new value.
extern "C" int nt_warning_use_warn_check(HuxT_Control *ctl) {
    KEL_FN("nt_warning_use_warn_check");
    // The control's data is an integer carried in a pointer; it goes through intptr_t to convert
    // without a size mismatch, and a nonzero value becomes 1.
    ZorE_Use_Network_Editor_Warning =
        static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(ctl))) ? 1 : 0;
    Kel_Env_Attr_Value_Change("use_network_editor_warning", &ZorE_Use_Network_Editor_Warning);
    Hux_Admin_Envdb_Sync();
    return 1;
}

/* ========================================================================
** Similar-object selection
*/
namespace {

/* The object's "model" text ("" when it has none). */
void model_of(ObjT_Object *obj, char *text) {
    // The text is emptied before the call and again after a failure, so a partly written value
    // cannot be taken for a model name. The caller must supply OBJC_TEXT_SIZE characters.
    text[0] = '\0';
    if (obj_attr_get(nullptr, obj, "model", text) != 1) text[0] = '\0';
}

// Shows a line such as "3 nodes selected". A count of 0 is reported too, and snprintf cuts the
// text at the 64-byte buffer instead of running past it.
void count_report(int count, const char *what) {
    Hux_Reset();
    char msg[64];
    snprintf(msg, sizeof msg, "%d %s selected", count, what);
    Hux_Msg(1, msg, nullptr, nullptr);
}

} // namespace

// Walks the site list of the entire model, with no test of the parent, so nodes in other subnets
// are selected as well. Earlier selections are not cleared. The given site matches itself when it
// is in the list, and is part of the count. A subnet as the starting object does nothing, not even
// a report.
extern "C" void nt_similar_site_select(NtT_Model *model, NtT_Site *site) {
    KEL_FN("nt_similar_site_select");
    if (!model || !model->site_list || !site || NT_SITE_IS_SUBNET(site->type)) return;
    char want[OBJC_TEXT_SIZE], have[OBJC_TEXT_SIZE];
    model_of(site->attr_obj, want);
    // The count takes in matching sites that were selected before the call, so it gives the number
    // of matches, not of changes.
    int count = 0;
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(s->type)) continue;
        model_of(s->attr_obj, have);
        // A site without a model gives an empty want, so the search then selects the other nodes
        // that have no model either.
        if (!Kel_String_Equal(have, want)) continue;
        s->selected = 1;
        nt_selection_note(0, s);
        nt_selection_touch();
        count++;
    }
    count_report(count, "nodes");
}

// The counterpart for links, with the same rules on scope, earlier selections and empty models.
// There is no filter by type, so bus links take part too. The first argument of nt_selection_note
// is 1 for a link, where sites pass 0.
extern "C" void nt_similar_link_select(NtT_Model *model, NtT_Link *link) {
    KEL_FN("nt_similar_link_select");
    if (!model || !model->link_list || !link) return;
    char want[OBJC_TEXT_SIZE], have[OBJC_TEXT_SIZE];
    model_of(link->attr_obj, want);
    int count = 0;
    for (int i = 0; i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        model_of(l->attr_obj, have);
        if (!Kel_String_Equal(have, want)) continue;
        l->selected = 1;
        nt_selection_note(1, l);
        nt_selection_touch();
        count++;
    }
    count_report(count, "links");
}
