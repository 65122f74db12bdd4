/*
** The startup wizard's machinery: its entry points, the record and the
** values of a run, the flow between the pages with its skip rules, the
** parts every page shares (open, destroy, close, the Next, Back and Quit
** buttons), the layout helpers and the saving of the two preferences the
** wizard edits.  The pages themselves are in nt_swiz_pages.cpp and
** nt_swiz_size.cpp, the installation of the network in nt_swiz_install.cpp.
*/
#include <stdint.h>
#include <string.h>

#include "nt_import.h"
#include "nt_swiz.h"
#include "zor.h"

/* ========================================================================
** The page procedure tables
*/
const NtT_Swiz_Page_Proc nti_swiz_init_procs[NTC_SWIZ_PAGES] = {
    nt_swiz_initial_dbox_init,    nt_swiz_import_dbox_init, nt_swiz_scale_dbox_init,
    nt_swiz_enterprise_dbox_init, nt_swiz_size_dbox_init,   nt_swiz_grid_dbox_init,
    nt_swiz_custom_dbox_init,     nt_swiz_final_dbox_init};
// All five tables are indexed by the same page number, the one held in current_dialog and used for
// dbox and dbox_inited. A page added, removed or moved has to change at the same position in each
// table, and the jumps in nt_swiz_skip_to_dbox and nt_swiz_skip_back_dbox count on this order too.
const NtT_Swiz_Page_Proc nti_swiz_destroy_procs[NTC_SWIZ_PAGES] = {
    nt_swiz_initial_dbox_destroy,    nt_swiz_import_dbox_destroy, nt_swiz_scale_dbox_destroy,
    nt_swiz_enterprise_dbox_destroy, nt_swiz_size_dbox_destroy,   nt_swiz_grid_dbox_destroy,
    nt_swiz_custom_dbox_destroy,     nt_swiz_final_dbox_destroy};
const NtT_Swiz_Page_Proc nti_swiz_open_procs[NTC_SWIZ_PAGES] = {
    nt_swiz_initial_dbox_open,    nt_swiz_import_dbox_open, nt_swiz_scale_dbox_open,
    nt_swiz_enterprise_dbox_open, nt_swiz_size_dbox_open,   nt_swiz_grid_dbox_open,
    nt_swiz_custom_dbox_open,     nt_swiz_final_dbox_open};
const NtT_Swiz_Page_Proc nti_swiz_close_procs[NTC_SWIZ_PAGES] = {
    nt_swiz_initial_dbox_close,    nt_swiz_import_dbox_close, nt_swiz_scale_dbox_close,
    nt_swiz_enterprise_dbox_close, nt_swiz_size_dbox_close,   nt_swiz_grid_dbox_close,
    nt_swiz_custom_dbox_close,     nt_swiz_final_dbox_close};
const NtT_Swiz_Page_Proc nti_swiz_set_values_procs[NTC_SWIZ_PAGES] = {
    nt_swiz_initial_dbox_values_set, nt_swiz_import_dbox_values_set,
    nt_swiz_scale_dbox_values_set,   nt_swiz_enterprise_dbox_values_set,
    nt_swiz_size_dbox_values_set,    nt_swiz_grid_dbox_values_set,
    nt_swiz_custom_dbox_values_set,  nt_swiz_final_dbox_values_set};

static void swiz_error(int severity, const char *text1, const char *text2 = nullptr) {
    Kel_Error_Print(severity, NTC_SWIZ_PACKAGE, text1, text2, nullptr);
}

/* Switches the installed environment's drawing on: every way out of the
** wizard does, so that a canvas the project editor left dark is drawn. */
static void draw_on() { nt_env_draw_state_set(NtI_Env_State_Ptr, 1); }

/* ========================================================================
** Entry points
*/
extern "C" void Nt_Swiz_Top(void) {
    KEL_FN("Nt_Swiz_Top");
    nt_swiz_core();
}

// Runs the wizard only while the use_startup_wizard preference is on; Nt_Swiz_Top ignores that
// preference.
extern "C" void Nt_Swiz_Start(void) {
    KEL_FN("Nt_Swiz_Start");
    if (ZorE_Use_Startup_Wizard) nt_swiz_core();
}

extern "C" void nt_swiz_core(void) {
    KEL_FN("nt_swiz_core");
    NtT_Swiz_Data *data = NtI_Swiz_Data_Ptr;
    /* The objects test comes first: it wins over a wizard already up. */
    if (NtI_Model_Ptr && NtI_Model_Ptr->site_list && NtI_Model_Ptr->site_list->count > 1) {
        Hux_Msg(3, "Unable to run the Startup Wizard because an object",
                "already exists in the scenario. Execute 'Clear Model'", "to remove all objects.");
        draw_on();
        return;
    }
    // A missing record ends the call silently, with no message and without switching the drawing
    // on.
    if (!data) return;
    if (data->up == 1) {
        Hux_Msg(2, "Startup Wizard package is already up.", "Operation canceled.", nullptr);
        return;
    }
    // nt_swiz_destroy clears inited at the end of a run, so each new run passes through
    // nt_swiz_init again and reads fresh map and model lists.
    if (data->inited == 0 && nt_swiz_init(data) != 1) {
        swiz_error(2, "Failed to initial the Startup Wizard.");
        draw_on();
        return;
    }
    nt_swiz_run(data);
}

/* ========================================================================
** The record and the state of a run
*/
/* The custom model lists offered: a '-' in a name keeps it out. */
static KelT_Textlist *model_lists_get() {
    // Without an installed environment the names are fetched with a null filter.
    NtT_Tfile_Filter_Proc filter = NtI_Env_State_Ptr ? NtI_Env_State_Ptr->tfile_filter : nullptr;
    KelT_Textlist *all = Kel_Tfile_Filtered_Name_List_Get(NTC_CML_FILE_KIND, filter);
    KelT_Textlist *kept = Kel_Textlist_Create();
    for (int i = 0; all && kept && i < Kel_Textlist_Count(all); i++) {
        const char *name = Kel_Textlist_Line_Get(all, i);
        if (!strchr(name, '-')) Kel_Textlist_Append(kept, name);
    }
    // The full list is only an intermediate and goes here; the kept list belongs to the caller and
    // is freed by nt_swiz_destroy. When there is no full list the result is an empty list, not
    // null.
    Kel_Textlist_Destroy(all);
    return kept;
}

extern "C" int nt_swiz_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_init");
    // Wipes the record without freeing anything, so it must own nothing at this point.
    // nt_swiz_core ensures that by calling only while inited is 0, which is how nt_swiz_destroy
    // leaves it.
    memset(data, 0, sizeof *data);
    NtT_Swiz_State *state = nt_swiz_state_create();
    if (!state) {
        swiz_error(1, "Failed to initial the Startup Wizard.");
        return -1;
    }
    // Only a failed state makes the init fail. The three lists below may end up null and the
    // wizard still starts.
    nt_swiz_dstate_state_set(data, state);
    state->import_type = NtC_Swiz_Import_Empty;
    data->unit_names = Kel_Textlist_Create();
    for (int u = 0; data->unit_names && u < NTC_UNIT_COUNT; u++)
        Kel_Textlist_Append(data->unit_names, nt_unit_index_to_name(u));
    data->model_lists = model_lists_get();
    data->maps = Kel_Tfile_Name_List(NTC_MAP_FILE_KIND);
    if (!data->maps) data->maps = Kel_Textlist_Create();
    data->init_procs = nti_swiz_init_procs;
    data->destroy_procs = nti_swiz_destroy_procs;
    data->open_procs = nti_swiz_open_procs;
    data->close_procs = nti_swiz_close_procs;
    data->set_values_procs = nti_swiz_set_values_procs;
    // Takes the snapshot of the preferences before any page can change them.
    nt_swiz_state_init(state);
    data->inited = 1;
    return 1;
}

// Needs a record prepared by nt_swiz_init, since the flow goes straight to open_procs and the
// state. up is set first because nt_swiz_leave ignores the buttons while it is 0.
extern "C" void nt_swiz_run(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_run");
    data->up = 1;
    data->current_dialog = NtC_Swiz_Page_Initial;
    nt_swiz_flow(data, NtC_Swiz_Ev_Start);
}

extern "C" NtT_Swiz_State *nt_swiz_state_create(void) {
    KEL_FN("nt_swiz_state_create");
    auto *state = static_cast<NtT_Swiz_State *>(Kel_Alloc_Memory(sizeof(NtT_Swiz_State)));
    // If the state could not be allocated no list is tried, so the single test below covers both
    // failures and a half-built state is never returned.
    KelT_Textlist *technologies = state ? Kel_Textlist_Create() : nullptr;
    if (!technologies) {
        Kel_Free_Memory(state);
        swiz_error(1, "Memory allocation failed.", "Unable to open Wizard.");
        return nullptr;
    }
    state->technologies = technologies;
    return state;
}

// Remembers both preferences as they stand at the start of a run; nt_swiz_save_env_attrs compares
// against them to decide whether anything has to be written.
extern "C" void nt_swiz_state_init(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_state_init");
    state->initial_use_startup_wizard = ZorE_Use_Startup_Wizard;
    state->initial_use_metric = ZorE_Use_Metric;
}

// The pointer is cleared after the free, so the map data can be dropped in the middle of a run and
// nt_swiz_state_destroy, which calls this again, does not free the same block twice.
extern "C" void nt_swiz_state_map_data_forget(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_state_map_data_forget");
    Kel_Free_Memory(state->map_data);
    state->map_data = nullptr;
}

// Frees what the state owns before the state itself. The caller's pointer is stale afterwards,
// which is why nt_swiz_destroy sets data->state to null right after.
extern "C" void nt_swiz_state_destroy(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_state_destroy");
    if (!state) return;
    Kel_Free_Memory(state->map_name);
    Kel_Free_Memory(state->subnet_name);
    Kel_Free_Memory(state->cml_name);
    nt_swiz_state_map_data_forget(state);
    Kel_Textlist_Destroy(state->technologies);
    Kel_Free_Memory(state);
}

extern "C" NtT_Swiz_State *nt_swiz_dstate_state_get(NtT_Swiz_Data *data) {
    return data ? data->state : nullptr;
}

// Replaces the pointer only: a state already held is not freed here.
extern "C" void nt_swiz_dstate_state_set(NtT_Swiz_Data *data, NtT_Swiz_State *state) {
    if (data) data->state = state;
}

// Goes from a control to its dialog box and takes the record from there. It works for pages built
// by nt_swiz_page_create, which hands the record to Hux_Dbox_Create.
extern "C" NtT_Swiz_Data *nt_swiz_ctl_data(HuxT_Control *ctl) {
    return static_cast<NtT_Swiz_Data *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

// Releases what the record holds but not the record, which the next run fills again. The page
// destroy procedures run before the state is freed, because they receive the record and may still
// look at its state.
extern "C" int nt_swiz_destroy(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_destroy");
    Kel_Textlist_Destroy(data->unit_names);
    Kel_Textlist_Destroy(data->model_lists);
    Kel_Textlist_Destroy(data->maps);
    data->unit_names = data->model_lists = data->maps = nullptr;
    for (int i = 0; i < NTC_SWIZ_PAGES; i++)
        if (data->dbox[i] && data->dbox_inited[i] == 1 && data->destroy_procs)
            data->destroy_procs[i](data);
    nt_swiz_state_destroy(data->state);
    data->state = nullptr;
    // Makes nt_swiz_core initialize again and turns a later nt_swiz_env_end into a no-op.
    data->inited = 0;
    return 1;
}

extern "C" void nt_swiz_env_end(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_env_end");
    if (!data || !data->inited) return;
    // Cleared before the pages go, so a button callback arriving during the teardown is turned
    // away by nt_swiz_leave. Unlike run_end, this path leaves the drawing state alone; neither
    // saves the preferences.
    data->up = 0;
    nt_swiz_destroy(data);
}

/* ========================================================================
** Flow
*/
extern "C" void nt_swiz_skip_to_dbox(NtT_Swiz_Data *data, int current) {
    KEL_FN("nt_swiz_skip_to_dbox");
    int scale = data->state->scale;
    // Counting from the tables, Scale is page 2. A logical network goes 2 + 3 + 1 = 6, the Custom
    // page, passing over Enterprise, Size and Grid. The next test cannot apply as well, since
    // current is then 5 and no longer the Scale page.
    if (current == NtC_Swiz_Page_Scale && scale == NtC_Swiz_Scale_Logical) current += 3;
    // Any other scale but enterprise passes over the Enterprise page: 2 + 1 + 1 = 4, the Size
    // page. An enterprise network simply goes on to page 3.
    if (current == NtC_Swiz_Page_Scale && scale != NtC_Swiz_Scale_Enterprise) current += 1;
    data->current_dialog = current + 1;
}

extern "C" void nt_swiz_skip_back_dbox(NtT_Swiz_Data *data, int current) {
    KEL_FN("nt_swiz_skip_back_dbox");
    int scale = data->state->scale;
    // Mirrors the forward jumps, so Back returns to the page the user came from: Size to Scale is
    // 4 - 1 - 1 = 2, and for a logical network Custom to Scale is 6 - 3 - 1 = 2. A change to one
    // function needs the matching change in the other.
    if (current == NtC_Swiz_Page_Size && scale != NtC_Swiz_Scale_Enterprise) current -= 1;
    if (current == NtC_Swiz_Page_Custom && scale == NtC_Swiz_Scale_Logical) current -= 3;
    data->current_dialog = current - 1;
}

/* The open procedure of the current page (its result is not looked at). */
static void page_open(NtT_Swiz_Data *data) {
    int page = data->current_dialog;
    // A page number outside the tables opens nothing.
    if (page >= 0 && page < NTC_SWIZ_PAGES) data->open_procs[page](data);
}

/* The end of a run: everything freed, then the leaving action, then the
** environment's drawing on. */
static void run_end(NtT_Swiz_Data *data, void (*then)(void)) {
    // Cleared first so that nt_swiz_leave ignores callbacks while the pages are being destroyed.
    // The state is gone once nt_swiz_destroy returns, so whatever needs it, such as installing or
    // saving, has to happen before run_end, and the leaving action must not rely on it.
    data->up = 0;
    nt_swiz_destroy(data);
    if (then) then();
    draw_on();
}

extern "C" int nt_swiz_flow(NtT_Swiz_Data *data, int event) {
    KEL_FN("nt_swiz_flow");
    switch (event) {
    case NtC_Swiz_Ev_Start:
        data->current_dialog = NtC_Swiz_Page_Initial;
        page_open(data);
        break;
    case NtC_Swiz_Ev_Next:
        // The new page is worked out from the current one and the scale in the state, so a page
        // must have stored its choice before the flow gets the event.
        nt_swiz_skip_to_dbox(data, data->current_dialog);
        page_open(data);
        break;
    case NtC_Swiz_Ev_Back:
        nt_swiz_skip_back_dbox(data, data->current_dialog);
        page_open(data);
        break;
    case NtC_Swiz_Ev_Finish:
        nt_swiz_install_state(data->state); /* a failure has said why; the run ends */
        run_end(data, nullptr);
        break;
    case NtC_Swiz_Ev_Quit:
        nt_swiz_save_env_attrs(data->state);
        run_end(data, nullptr);
        break;
    /* The imports do not save the preferences. */
    case NtC_Swiz_Ev_Import_First: run_end(data, nt_import); break;
    case NtC_Swiz_Ev_Import_Second: run_end(data, nt_pelso_import); break;
    // An unknown event is reported but changes nothing: the run stays up and the current page
    // number is kept.
    default: swiz_error(3, "Internal Error."); break;
    }
    // The result is 1 whatever happened, including a failed installation or a page that did not
    // open.
    return 1;
}

/* ========================================================================
** What every page shares
*/
extern "C" int nt_swiz_base_dbox_open(NtT_Swiz_Data *data, int index) {
    KEL_FN("nt_swiz_base_dbox_open");
    // A page is built the first time it is opened. If it was only hidden on closing, dbox_inited
    // is still 1 and the same dialog box is shown again.
    if (data->dbox_inited[index] != 1 && data->init_procs[index](data) != 1) return -1;
    Hux_Dbox_Show(data->dbox[index]);
    Hux_Dbox_Activate(data->dbox[index]);
    // The values are set on every open, not just after building, so a page reached again through
    // Back or Next shows the present state.
    return data->set_values_procs[index](data) == 1 ? 1 : -1;
}

extern "C" int nt_swiz_base_dbox_destroy(NtT_Swiz_Data *data, int index) {
    KEL_FN("nt_swiz_base_dbox_destroy");
    Hux_Dbox_Destroy(data->dbox[index]);
    // Both entries are reset together: the null pointer keeps nt_swiz_destroy from destroying the
    // page a second time, and the cleared flag makes the next open build it anew.
    data->dbox[index] = nullptr;
    data->dbox_inited[index] = 0;
    return 1;
}

// With destroy 0 the dialog box is only hidden and keeps its controls for a later visit; otherwise
// it is thrown away and rebuilt when needed.
extern "C" int nt_swiz_page_close(NtT_Swiz_Data *data, int index, int destroy) {
    KEL_FN("nt_swiz_page_close");
    Hux_Dbox_Hide(data->dbox[index]);
    if (destroy) nt_swiz_base_dbox_destroy(data, index);
    return 1;
}

extern "C" int nt_swiz_leave(NtT_Swiz_Data *data, int event) {
    KEL_FN("nt_swiz_leave");
    // A callback that comes without a record, or after the run has ended, does nothing.
    if (!data || !data->up) return 1;
    // The close has to come before the flow, which moves current_dialog to another page or frees
    // the pages and the state. After a Finish, Quit or import event the caller must not touch
    // data->state.
    data->close_procs[data->current_dialog](data);
    return nt_swiz_flow(data, event);
}

extern "C" int nt_swiz_base_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_base_dbox_next_cb");
    nt_swiz_leave(nt_swiz_ctl_data(ctl), NtC_Swiz_Ev_Next);
    return 1;
}

extern "C" int nt_swiz_base_dbox_back_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_base_dbox_back_cb");
    nt_swiz_leave(nt_swiz_ctl_data(ctl), NtC_Swiz_Ev_Back);
    return 1;
}

extern "C" int nt_swiz_base_dbox_cancel_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_base_dbox_cancel_cb");
    nt_swiz_leave(nt_swiz_ctl_data(ctl), NtC_Swiz_Ev_Quit);
    return 1;
}

extern "C" void nt_swiz_save_env_attrs(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_save_env_attrs");
    // Compares with the start of the run, so a box switched on and off again writes nothing. If
    // just one preference differs, say use_metric went from 0 to 1, both are still written,
    // followed by one sync.
    if (!state || (ZorE_Use_Startup_Wizard == state->initial_use_startup_wizard &&
                   ZorE_Use_Metric == state->initial_use_metric))
        return;
    Kel_Env_Attr_Value_Change("use_metric", &ZorE_Use_Metric);
    Kel_Env_Attr_Value_Change("use_startup_wizard", &ZorE_Use_Startup_Wizard);
    Hux_Admin_Envdb_Sync();
}

/* ========================================================================
** Page building
*/
extern "C" HuxT_Bbox nt_swiz_bbox(int left, int top, int right, int bottom) {
    // Coordinates are stored as 16-bit values, so sums made by the layout helpers have to stay
    // between -32768 and 32767.
    return HuxT_Bbox{static_cast<short>(left), static_cast<short>(top), static_cast<short>(right),
                     static_cast<short>(bottom)};
}

extern "C" HuxT_Control *nt_swiz_ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl, const char *help,
                                         const char *short_help) {
    KEL_FN("nt_swiz_ctl_add");
    // Accepts a null control so that a create call can be passed in directly. The caller has one
    // result to test: null means the control was either not created or not added.
    if (!ctl) return nullptr;
    if (help || short_help) Hux_Ctl_Strings_Set(ctl, help, short_help, "", "");
    if (Hux_Dbox_Ctl_Add(dbox, ctl) != 1) return nullptr;
    return ctl;
}

extern "C" HuxT_Dbox *nt_swiz_page_create(NtT_Swiz_Data *data, int index, const char *dbox_name,
                                          const char *title, const char *desc_name,
                                          const char *text) {
    KEL_FN("nt_swiz_page_create");
    // The first page is wide, 350 by 300, the others are tall, 300 by 350.
    HuxT_Bbox rect = index == NtC_Swiz_Page_Initial ? nt_swiz_bbox(10, 10, 360, 310)
                                                    : nt_swiz_bbox(10, 10, 310, 360);
    HuxT_Dbox *dbox = Hux_Dbox_Create(dbox_name, &rect, 17, data);
    if (!dbox) return nullptr;
    // Recorded before any control is added, but the page counts as built only once
    // nt_swiz_page_done has set dbox_inited.
    data->dbox[index] = dbox;
    Hux_Dbox_Title_Set(dbox, title);
    Hux_Dbox_Help_Card_Set(dbox, NTC_SWIZ_HELP_CARD);
    HuxT_Bbox desc = nt_swiz_bbox(10, 10, 230, 210);
    // The result is not looked at: a page without its description text is still usable.
    nt_swiz_ctl_add(dbox, Hux_Ctl_Edit_Field_Create(desc_name, &desc, 113, text), nullptr, nullptr);
    return dbox;
}

// Lays the row out from right to left, each button placed relative to the one before. Call it
// after the page's other controls are in, because the row goes 10 below the content area as
// measured at that moment. With a content area of 310 by 210, Next spans x 230 to 310, Back 140 to
// 220 and Quit 50 to 130, all from y 220 to 244.
extern "C" void nt_swiz_page_buttons_add(HuxT_Dbox *dbox, const char *next_label,
                                         HuxT_Ctl_Proc next, const char *next_help,
                                         const char *next_short, int back) {
    KEL_FN("nt_swiz_page_buttons_add");
    HuxT_Bbox r;
    nt_swiz_control_lower_right(dbox, &r, 10, 80, 24);
    HuxT_Control *n = nt_swiz_ctl_add(
        dbox, Hux_Ctl_Button_Create("next_button", &r, 0, next_label, next), next_help, next_short);
    if (n) Hux_Dbox_Ctl_Default_Set(dbox, n);
    if (back) {
        HuxT_Bbox b;
        nt_swiz_control_left(&r, &b, 10, 80, 24);
        nt_swiz_ctl_add(
            dbox, Hux_Ctl_Button_Create("back_button", &b, 0, "Back", nt_swiz_base_dbox_back_cb),
            "Back to the previous dialog box.", "Back");
        // Back becomes the reference for Quit. Without a Back button Quit is placed against Next
        // and takes that position, leaving no hole in the row.
        r = b;
    }
    HuxT_Bbox q;
    nt_swiz_control_left(&r, &q, 10, 80, 24);
    nt_swiz_ctl_add(
        dbox, Hux_Ctl_Button_Create("cancel_button", &q, 0, "Quit", nt_swiz_base_dbox_cancel_cb),
        "Exit the Startup Wizard", "Exit the Startup Wizard");
}

extern "C" HuxT_Control *nt_swiz_checkbox_add(HuxT_Dbox *dbox, const char *name,
                                              const HuxT_Bbox *rect, int style, const char *label,
                                              int value, HuxT_Ctl_Proc action, const char *help,
                                              const char *short_help) {
    KEL_FN("nt_swiz_checkbox_add");
    HuxT_Control *c = Hux_Ctl_Checkbox_Create(name, rect, style, label, value != 0);
    // The action is attached before the control joins the dialog box. A control that was not
    // created falls through to nt_swiz_ctl_add, which returns null.
    if (c) Hux_Ctl_Action_Set(c, 0, action);
    return nt_swiz_ctl_add(dbox, c, help, short_help);
}

// A check box keeps its value in its data pointer: null is off, anything else on.
extern "C" int nt_swiz_checkbox_value(HuxT_Control *ctl) { return Hux_Ctl_Data_Get(ctl) ? 1 : 0; }

extern "C" void nt_swiz_checkbox_set(HuxT_Dbox *dbox, const char *name, int on) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    // A name that is not on the page is ignored.
    if (!c) return;
    // The number is stored as the pointer itself, not as an address, so it must never be
    // dereferenced or freed. Going through intptr_t gives it pointer width before the cast.
    Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
    Hux_Ctl_Refresh(c);
}

extern "C" HuxT_Control *nt_swiz_table_add(HuxT_Dbox *dbox, const char *name, int style, int top,
                                           int right, int rows, int visible, int cols,
                                           const int *widths, HuxT_Table_Cell_Proc action,
                                           HuxT_Table_Display_Proc display, const char *help,
                                           const char *short_help) {
    KEL_FN("nt_swiz_table_add");
    // The height follows from the visible rows, not from the total number of rows. The left edge
    // is fixed at 240, which leaves 10 beside the description field that nt_swiz_page_create ends
    // at 230.
    HuxT_Bbox r = nt_swiz_bbox(240, top, right, top + hux_ctl_table_height_compute(visible, 0));
    return nt_swiz_ctl_add(dbox,
                           Hux_Ctl_Table_Create(name, &r, style, 0, rows, cols, widths, action,
                                                display, nullptr, nullptr, nullptr),
                           help, short_help);
}

// The last step of building a page. The flag is what nt_swiz_base_dbox_open and nt_swiz_destroy
// test, and the returned 1 is the value the open expects from an init procedure.
extern "C" int nt_swiz_page_done(NtT_Swiz_Data *data, int index) {
    data->dbox_inited[index] = 1;
    return 1;
}

/* ========================================================================
** Layout helpers
*/
extern "C" void nt_swiz_control_left(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap, int width,
                                     int height) {
    // The new box keeps the top of the reference, not its height. For a reference starting at x
    // 230, a gap of 10 and a width of 80 give 140 to 220. The result is complete before it is
    // stored, so out may be the reference itself.
    int left = reference->x1 - gap - width;
    *out = nt_swiz_bbox(left, reference->y1, left + width, reference->y1 + height);
}

extern "C" void nt_swiz_control_right(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap,
                                      int width, int height) {
    int left = reference->x2 + gap;
    *out = nt_swiz_bbox(left, reference->y1, left + width, reference->y1 + height);
}

extern "C" void nt_swiz_control_below(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap,
                                      int width, int height) {
    // Aligned with the left edge of the reference, starting the gap under its bottom edge; the
    // width is the caller's, not the reference's.
    int top = reference->y2 + gap;
    *out = nt_swiz_bbox(reference->x1, top, reference->x1 + width, top + height);
}

extern "C" void nt_swiz_control_lower_right(HuxT_Dbox *dbox, HuxT_Bbox *out, int gap, int width,
                                            int height) {
    int right = 0, bottom = 0;
    Hux_Dbox_Content_Area_Get(dbox, &right, &bottom);
    /* The toolkit gives two 16-bit values. */
    right = static_cast<short>(right);
    // The cast keeps the low 16 bits with their sign, so 65526 turns into -10.
    bottom = static_cast<short>(bottom);
    *out = nt_swiz_bbox(right - width, bottom + gap, right, bottom + gap + height);
}

extern "C" int nt_swiz_str_pix_len(const char *text) {
    // Starts as all zeros, so the length is 0 if the toolkit fills nothing in.
    HuxT_Bbox box{};
    Hux_String_Box_Calc(text, 8, &box);
    return box.x2 - box.x1;
}

// Image sizes pass through unchanged, with no scaling applied.
extern "C" int nt_swiz_image_width(int width) { return width; }
extern "C" int nt_swiz_image_height(int height) { return height; }
