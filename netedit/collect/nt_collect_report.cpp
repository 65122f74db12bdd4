/*
** The report browser: the global statistics tree over the project's
** network in a dialog with "Import All Statistics", "Save", "Save As" and
** "Cancel", and the "Save Report Model" dialog that names the report
** before its report probe file (typed-file kind 80) is written.
**
** The browser owns the report probe model from its opening: it frees the
** model when the file has been written, and when it closes without having
** written it (Import All hands the model on to the browser it reopens).
** A write that fails says so and keeps the model, the browser and the
** "Save Report Model" dialog open.
*/
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

#include "nt_collect.h"
#include "yarutl_gstat.h"

// Builds the report dialog around a statistics tree and carries its buttons through to a written
// probe file. A record hung on the browser's state holds the save callback and a flag saying who
// frees the model. Save and Save As first bring the model up to date from the tree, then call that
// callback, which writes at once or opens the naming dialog. Each path that ends the browser
// passes through its destroy action, so ownership has to be settled in the flag before the browser
// is destroyed.
typedef HuxT_Dbox *(*NtT_Collect_Report_Save_Proc)(int is_save_as, HuxT_Dbox *browser,
                                                   void *client_data);

namespace {

// Hangs on the browser state's client_state_ptr, from where report_client fetches it;
// ntl_report_state_destroy frees it. save_proc may be null, in which case a save only updates the
// model.
struct Ntl_Report_Client {
    NtT_Collect_Report_Save_Proc save_proc;
    void *client_data;
    HuxT_Dbox *dbox;
    bool owns_model; /* the browser frees its probe model when it closes */
};

// Lives as long as the naming dialog, whose destroy action frees it. Both pointers are borrowed:
// freeing this record touches neither the model nor the browser.
struct Ntl_Save_As_State {
    PbT_Model *model;
    HuxT_Dbox *browser;
};

NtT_Collect_Dbox_State *browser_state(HuxT_Dbox *browser) {
    return static_cast<NtT_Collect_Dbox_State *>(Hux_Dbox_State_Get(browser));
}

// Casts without a check, so it is meant only for browsers made by
// Nt_Collect_Report_Browser_Create, which stores a record of this type there. Returns null when
// the dialog has no state or the record is already gone.
Ntl_Report_Client *report_client(HuxT_Dbox *browser) {
    NtT_Collect_Dbox_State *st = browser_state(browser);
    return st ? static_cast<Ntl_Report_Client *>(st->client_state_ptr) : nullptr;
}

/* The network whose statistics a report offers: the project's, or without
** the project editor the network of the current network window. */
NtT_Model *report_network() {
    NtT_Model *m = nt_collect_pj_tool_global_network_model_get();
    return m ? m : NtI_Model_Ptr;
}

} // namespace

// Derives the button row from the tree's box alone, so creation and resizing give the same layout.
// Import All hangs from the left edge, the other three are chained leftwards from the right edge.
// A tree of {10, 10, 490, 322} gives Import All {10, 332, 140, 354}, Save {410, 332, 490, 356},
// Save As {320, 332, 400, 356} and Cancel {230, 332, 310, 356}.
extern "C" void nt_collect_report_browser_determine_contrl_bounds(const HuxT_Bbox *t,
                                                                  HuxT_Bbox *import_all,
                                                                  HuxT_Bbox *cancel,
                                                                  HuxT_Bbox *save,
                                                                  HuxT_Bbox *save_as) {
    *import_all = {t->x1, t->y2 + 10, t->x1 + 130, t->y2 + 32};
    *save = {t->x2 - 80, t->y2 + 10, t->x2, t->y2 + 34};
    *save_as = {save->x1 - 90, save->y1, save->x1 - 10, save->y2};
    *cancel = {save_as->x1 - 90, save->y1, save_as->x1 - 10, save->y2};
}

static void ntl_report_buttons_place(HuxT_Dbox *d, const HuxT_Bbox &tree) {
    HuxT_Bbox r[4];
    nt_collect_report_browser_determine_contrl_bounds(&tree, &r[0], &r[1], &r[2], &r[3]);
    // The order must match the out parameters of the bounds function: import, cancel, save, save
    // as. A swap here would move the wrong button on resize.
    const char *names[4] = {"Import All Statistics", "Cancel", "Save", "Save As"};
    for (int i = 0; i < 4; i++) Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, names[i]), &r[i]);
}

extern "C" int nt_collect_report_browser_resize_callback(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // Keeps a margin of 10 at the left, top and right, and 78 below the tree for the button row. A
    // content area of 500 by 400 gives {10, 10, 490, 322}, and the buttons then end at 356.
    HuxT_Bbox tree = {10, 10, w - 10, h - 78};
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "Stats Collection Browser"), &tree);
    ntl_report_buttons_place(d, tree);
    return 1;
}

/* Every close of a report browser: one report browser fewer, its model
** freed unless it was written or handed on, then the browsers' own
** destroy. */
static int ntl_report_state_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *ev) {
    NtT_Collect_Dbox_State *st = browser_state(d);
    // A client record implies a state, so the block can use st without a test of its own.
    if (Ntl_Report_Client *c = report_client(d)) {
        if (c->owns_model) pb_model_destroy(st->pb_model_ptr);
        Kel_Unimem_Free(c);
        // Cleared because the shared destroy below still receives this dialog, and the record it
        // pointed to is freed.
        st->client_state_ptr = nullptr;
    }
    // Counterpart of the increment at the end of Nt_Collect_Report_Browser_Create; the test keeps
    // the count from going below zero.
    if (NtL_Chooser_Type > 0) NtL_Chooser_Type--;
    return nt_collect_state_destroy(d, ev);
}

// Common part of Save and Save As. The tree goes into the model first, so whatever the callback
// writes already holds the current choices.
static void ntl_save_pass_and_proc(HuxT_Control *ctl, int is_save_as) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Collect_Dbox_State *st = browser_state(d);
    Ntl_Report_Client *c = report_client(d);
    if (!st || !c) return;
    nt_collect_stats_tv_save_to_pb_model(st->pb_model_ptr, st->root, nullptr);
    // Must stay the last step: a successful direct write destroys the browser and frees the model
    // and the client record, so d, st and c may all be dangling afterwards.
    if (c->save_proc) c->save_proc(is_save_as, d, c->client_data);
}

extern "C" int nt_collect_report_browser_save_proc(HuxT_Control *ctl) {
    KEL_FN("nt_collect_report_browser_save_proc");
    ntl_save_pass_and_proc(ctl, 0);
    return 1;
}

extern "C" int nt_collect_report_browser_saveas_proc(HuxT_Control *ctl) {
    KEL_FN("nt_collect_report_browser_saveas_proc");
    ntl_save_pass_and_proc(ctl, 1);
    return 1;
}

extern "C" int nt_collect_show_all(HuxT_Control *ctl) {
    KEL_FN("nt_collect_show_all");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Collect_Dbox_State *st = browser_state(d);
    Ntl_Report_Client *c = report_client(d);
    if (!st || !c) return 1;
    // Fetched before the destroy, which ends the life of the state it is read from.
    PbT_Model *model = st->pb_model_ptr;
    c->owns_model = false; /* handed on to the browser opened next */
    Hux_Dbox_Destroy(d);
    // The new browser's tree is built from the model alone. Choices made in the old tree since its
    // last save pass are not carried over, as no pass runs here.
    Nt_Collect_Report_Stats_Chooser_Create(model, 1);
    return 1;
}

// Takes over root: when the client record can't be allocated the tree is destroyed here. The
// caller shows the dialog and sets owns_model, because only it knows whether the model should go
// with the browser. Returns null on failure.
extern "C" HuxT_Dbox *Nt_Collect_Report_Browser_Create(HuxT_Tree_Node *root,
                                                       PbT_Model *pb_model_ptr, const char *title,
                                                       int dbox_pt,
                                                       NtT_Collect_Report_Save_Proc save_proc,
                                                       void *client_data) {
    KEL_FN("Nt_Collect_Report_Browser_Create");
    nt_collect_startup();
    auto *c = static_cast<Ntl_Report_Client *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(Ntl_Report_Client)));
    if (!c) {
        Hux_Tree_Node_Destroy(root);
        return nullptr;
    }
    c->save_proc = save_proc;
    c->client_data = client_data;
    // Title and model name are joined, so "Define Report" with a model named "traffic" reads
    // "Define Report: traffic". A null title or model contributes an empty text.
    std::string full = std::string(title ? title : "") + ": " + (pb_model_ptr ? pb_model_ptr->name : "");
    HuxT_Bbox t;
    HuxT_Dbox *d =
        nt_collect_browser_create_stat_tree_only(root, dbox_pt, full.c_str(), pb_model_ptr, c, &t);
    if (!d) {
        Kel_Unimem_Free(c);
        return nullptr;
    }
    c->dbox = d;
    // Replaces the destroy action with the report's own, which ends by calling the browsers'
    // shared one. Without it the client record would not be freed.
    Hux_Dbox_Action_Set(d, 6, ntl_report_state_destroy);
    HuxT_Bbox r[4];
    // t was filled in by the tree creation above. The slots come back as 0 import, 1 cancel, 2
    // save, 3 save as, hence the indexes used below.
    nt_collect_report_browser_determine_contrl_bounds(&t, &r[0], &r[1], &r[2], &r[3]);
    HuxT_Control *all = Hux_Ctl_Button_Create("Import All Statistics", &r[0], 0,
                                              "Import All Statistics", nt_collect_show_all);
    Hux_Ctl_Strings_Set(all, nullptr, "Show all stats (not just ones collectable in current scenario)",
                        nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, all);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Save", &r[2], 0, "Save",
                                              nt_collect_report_browser_save_proc));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Save As", &r[3], 0, "Save As",
                                              nt_collect_report_browser_saveas_proc));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Cancel", &r[1], 0, "Cancel", nt_collect_cancel));
    Hux_Dbox_Action_Set(d, 7, nt_collect_report_browser_resize_callback);
    NtL_Chooser_Type++;
    return d;
}

/* Writes the report probe file under the model's name; on success the
** model is freed and the browser (with "Save Report Model", its dependant)
** closes.  A failed write is reported and changes nothing. */
static bool ntl_report_write(PbT_Model *model, HuxT_Dbox *browser) {
    if (Pb_Model_Write_File(model, 80) != 1) {
        std::string text = std::string("Unable to save report model (") + model->name + ").";
        Hux_Msg(1, text.c_str(), "", "");
        return false;
    }
    Ntl_Report_Client *c = report_client(browser);
    // Has to come before the browser's destroy, whose action would otherwise free the model a
    // second time.
    if (c) c->owns_model = false;
    pb_model_destroy(model);
    Hux_Dbox_Destroy(browser);
    return true;
}

static void ntl_save_as_state_free(void *state) { Kel_Unimem_Free(state); }

// Runs on each close of the naming dialog, whether through Cancel or along with the browser, and
// so is the one place that frees the state once the dialog exists.
static int ntl_save_as_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    ntl_save_as_state_free(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

/* Takes the name of the field into the model (within its name field). */
static void ntl_name_take(HuxT_Dbox *save_as, PbT_Model *model) {
    auto *text = static_cast<const char *>(
        Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(save_as, "rep_file_name_edit")));
    // snprintf cuts the text to the size of the name array and always terminates it; an empty or
    // missing field gives an empty name.
    std::snprintf(model->name, sizeof model->name, "%s", text ? text : "");
}

// Reached from Yes of the overwrite question. The name is read from the field again at this point
// instead of being passed along from the OK button.
extern "C" void nt_collect_report_overwrite_file_confirm(HuxT_Dbox *save_as) {
    auto *st = static_cast<Ntl_Save_As_State *>(Hux_Dbox_State_Get(save_as));
    if (!st) return;
    ntl_name_take(save_as, st->model);
    ntl_report_write(st->model, st->browser);
}

static void ntl_overwrite_yes(void *client) {
    nt_collect_report_overwrite_file_confirm(static_cast<HuxT_Dbox *>(client));
}
static void ntl_overwrite_no(void *) {}

extern "C" int nt_collect_report_saveas_ok(HuxT_Control *ctl) {
    KEL_FN("nt_collect_report_saveas_ok");
    HuxT_Dbox *save_as = Hux_Ctl_Owner(ctl);
    auto *st = static_cast<Ntl_Save_As_State *>(Hux_Dbox_State_Get(save_as));
    if (!st) return 1;
    auto *text = static_cast<const char *>(
        Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(save_as, "rep_file_name_edit")));
    std::string name = text ? text : "";
    // An existing file defers the write to the answer: this call returns with the model's name
    // untouched, and only Yes takes the name and writes. No does nothing, which leaves the naming
    // dialog open for another name.
    if (Kel_Tfile_Exists(80, name.c_str())) {
        std::string q = "Report '" + name + "' already exists, overwrite?";
        HuxT_Dbox *c = Hux_Confirm_Dbox_Create((10 << 16) | 10, q.c_str(), save_as,
                                               ntl_overwrite_yes, ntl_overwrite_no);
        if (c) Hux_Dbox_Show(c);
        return 1;
    }
    ntl_name_take(save_as, st->model);
    ntl_report_write(st->model, st->browser);
    return 1;
}

extern "C" int nt_collect_report_saveas_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

// Takes ownership of the state passed in: it is freed here if the dialog can't be created, and by
// the dialog's destroy action otherwise.
extern "C" HuxT_Dbox *nt_collect_report_save_as_dialog_open(void *save_as_state) {
    KEL_FN("nt_collect_report_save_as_dialog_open");
    auto *st = static_cast<Ntl_Save_As_State *>(save_as_state);
    HuxT_Bbox rect = {50, 10, 310, 210};
    HuxT_Dbox *d = Hux_Dbox_Create("Save Report Model", &rect, 21, st);
    if (!d) {
        Kel_Error_Print(1, "Report Save", "Dialog box could not be created.", nullptr, nullptr);
        ntl_save_as_state_free(st);
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 6, ntl_save_as_destroy);
    Hux_Dbox_Title_Set(d, "Save Report Model");
    Hux_Dbox_Help_Card_Set(d, "report_save_as");
    HuxT_Bbox label = {10, 10, 80, 30};
    // The layout is chained from the label: the field becomes {90, 10, 250, 32}, OK {170, 42, 250,
    // 66} and Cancel {80, 42, 160, 66}.
    HuxT_Bbox field = {label.x2 + 10, 10, label.x2 + 170, 32};
    HuxT_Bbox ok = {field.x2 - 80, field.y2 + 10, field.x2, field.y2 + 34};
    HuxT_Bbox cancel = {ok.x1 - 90, ok.y1, ok.x1 - 10, ok.y2};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("file_label", &label, 0, "Report name:"));
    HuxT_Control *f = Hux_Ctl_Edit_Field_Create("rep_file_name_edit", &field, 0, st->model->name);
    Hux_Dbox_Ctl_Add(d, f);
    // Selects the whole current name, from 0 to its length, so that typing replaces it.
    Hux_Ctl_Edit_Range_Set(f, 0, (int)std::strlen(st->model->name));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Cancel", &cancel, 0, "Cancel",
                                              nt_collect_report_saveas_cancel));
    HuxT_Control *okb = Hux_Ctl_Button_Create("OK", &ok, 0, "OK", nt_collect_report_saveas_ok);
    Hux_Dbox_Ctl_Add(d, okb);
    Hux_Dbox_Ctl_Default_Set(d, okb);
    /* It closes with its browser: an answer never reaches a closed one. */
    Hux_Dbox_Depend_Register(d, st->browser);
    Hux_Dbox_Show(d);
    return d;
}

extern "C" HuxT_Dbox *nt_collect_report_pb_save(int is_save_as, HuxT_Dbox *browser,
                                                void *report_pb_mptr) {
    auto *model = static_cast<PbT_Model *>(report_pb_mptr);
    // A model still called "unnamed", in any mix of case, is sent through the naming dialog even
    // for a plain Save. Other names are written straight away under the name they have.
    if (is_save_as || strcasecmp(model->name, "unnamed") == 0) {
        auto *st = static_cast<Ntl_Save_As_State *>(
            Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(Ntl_Save_As_State)));
        if (!st) return nullptr;
        st->model = model;
        st->browser = browser;
        return nt_collect_report_save_as_dialog_open(st);
    }
    ntl_report_write(model, browser);
    return nullptr;
}

// Opens the report browser on a model, which then belongs to the browser. The model is passed both
// as the tree's model and as the client data that nt_collect_report_pb_save gets back. Import All
// comes through here again with all_models set to 1.
extern "C" void Nt_Collect_Report_Stats_Chooser_Create(PbT_Model *report_pb_mptr, int all_models) {
    KEL_FN("Nt_Collect_Report_Stats_Chooser_Create");
    HuxT_Tree_Node *top = nt_global_collect_node_create(report_network(), report_pb_mptr, all_models);
    HuxT_Dbox *d = Nt_Collect_Report_Browser_Create(top, report_pb_mptr, "Define Report",
                                                    (20 << 16) | 20, nt_collect_report_pb_save,
                                                    report_pb_mptr);
    if (!d) return;
    // Set only once the browser exists; from here on a close without a written file frees the
    // model.
    report_client(d)->owns_model = true;
    Hux_Dbox_Help_Card_Set(d, "define_report_stats");
    Hux_Dbox_Show(d);
}
