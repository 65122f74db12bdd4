/*
** Export of the network to the diagram program: the "Export to Visio"
** dialog, the copy of the drawing template into the chosen folder, the
** start of the export program on the network model file as last saved,
** and the message at its end, with the first text of its error file when
** it failed.  The program runs on its own; its completion runs when the
** host's event loop collects it (Kel_Process_Completions_Run).
**
** A dialog exports the network of the window that opened it, whichever
** window is current when Export is pressed, and closes with that window.
** Every run of the program writes the same error file, so one run goes
** at a time: an export asked for while one runs waits for it, and the
** error file of an earlier run is removed before each start, so that the
** text a failed run shows is its own.
*/
#include <stdio.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "nt_dbox_layout.h"
#include "nt_int.h"

namespace {

const char *const kTemplate = "Import_Network_Model.vst";
const char *const kProgram = "qz_export_visio";
/* The most of the error file's first text that is read (it is shown cut
** to the caller's buffer). */
constexpr size_t kErrTextRead = 65536;

std::string admin_tmp() { return std::string(KelE_Env_Admin_Dir) + "/tmp"; }

std::string err_path() { return admin_tmp() + "/" + kProgram + ".err"; }

/* The open export dialogs; each one's state is the window it exports. */
std::vector<HuxT_Dbox *> &open_dialogs() {
    static std::vector<HuxT_Dbox *> dialogs;
    return dialogs;
}

/* One run of the program: its twelve arguments' texts. */
struct Export_Run {
    std::string name, width, height, folder;
};

/* The run under way, and the runs asked for after it, in order. */
bool g_running = false;
std::deque<Export_Run> &waiting_runs() {
    static std::deque<Export_Run> runs;
    return runs;
}

/* Starts the program on run: 1, or -1 when it could not be started. */
int run_start(const Export_Run &run) {
    std::remove(err_path().c_str()); /* an earlier run's text is not this one's */
    const char *argv[12] = {"-m",           run.name.c_str(),   "-page_width", run.width.c_str(),
                            "-page_height", run.height.c_str(), "-export_path",
                            run.folder.c_str(), "-win_height", "200", "-win_width", "200"};
    std::string program = std::string(Kel_Sys_Bin_Dir_Get()) + "/" + kProgram;
    if (Kel_Process_Launch(program.c_str(), 12, argv, nt_visio_export_cb, nullptr, 1) == -1)
        return -1;
    g_running = true;
    return 1;
}

/* The next waiting run that starts; each that cannot is said. */
void next_run_start() {
    auto &runs = waiting_runs();
    while (!g_running && !runs.empty()) {
        Export_Run run = runs.front();
        runs.pop_front();
        if (run_start(run) == -1) Hux_Msg(1, "Cannot start qz_export_visio.", nullptr, nullptr);
    }
}

/* A page field as inches: false unless the whole text (blanks around
** allowed) is a number above 0. */
bool page_inches(HuxT_Dbox *d, const char *field, double *value) {
    std::string text = nt_layout::field_text(d, field);
    if (!Kel_Str_Is_Double(text.c_str())) return false;
    *value = Kel_Str_To_Double(text.c_str());
    return *value > 0;
}

} // namespace

extern "C" int nt_visio_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto &dialogs = open_dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dbox), dialogs.end());
    return 0;
}

void nt_visio_env_close(NtT_Env_State *env) {
    KEL_FN("nt_visio_env_close");
    std::vector<HuxT_Dbox *> mine;
    for (HuxT_Dbox *d : open_dialogs())
        if (Hux_Dbox_State_Get(d) == env) mine.push_back(d);
    for (HuxT_Dbox *d : mine) Hux_Dbox_Destroy(d); /* each leaves the list */
}

extern "C" void nt_visio_dbox_choose_ok(void *client_state_ptr, const char *path) {
    nt_layout::field_put(static_cast<HuxT_Dbox *>(client_state_ptr), "path_field", path);
}

extern "C" void nt_visio_dbox_choose_close(void *) {}

extern "C" int nt_visio_dbox_choose(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    /* The chooser picks a folder: no file filter. */
    Hux_File_Chooser_Open("Choose Export Directory", "Choose",
                          nt_layout::field_text(d, "path_field").c_str(), nullptr, d,
                          nt_visio_dbox_choose_ok, nt_visio_dbox_choose_close);
    return 0;
}

extern "C" int nt_visio_dbox_cancel(HuxT_Control *ctl) { return nt_layout::owner_close(ctl); }

extern "C" int nt_visio_dbox_export(HuxT_Control *ctl) {
    KEL_FN("nt_visio_dbox_export");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    double width = 0, height = 0;
    if (!page_inches(d, "page_width_field", &width) ||
        !page_inches(d, "page_height_field", &height)) {
        /* The program needs a page: the dialog stays for a correction. */
        Hux_Msg(1, "Page width and height must be numbers above 0.", nullptr, nullptr);
        return 0;
    }
    std::string path = nt_layout::field_text(d, "path_field");
    if (path.empty()) {
        /* "" would put the template at "/Import_Network_Model.vst". */
        Hux_Msg(1, "Export path must not be empty.", nullptr, nullptr);
        return 0;
    }
    /* The network of the window the dialog was opened over; the current
    ** one for a dialog opened with no window installed. */
    auto *env = static_cast<NtT_Env_State *>(Hux_Dbox_State_Get(d));
    NtT_Model *model = env ? env->model : NtI_Model_Ptr;
    std::string name = model ? model->name : "";
    Hux_Dbox_Destroy(d);
    if (model) nt_visio_net_export(name.c_str(), width, height, path.c_str());
    return 0;
}

extern "C" void nt_visio_dbox_show(void) {
    KEL_FN("nt_visio_dbox_show");
    using nt_layout::box;
    HuxT_Bbox rect = box(50, 50, 60, 60);
    HuxT_Dbox *d = Hux_Dbox_Create("Export to Visio", &rect, 17, NtI_Env_State_Ptr);
    if (!d) return;
    open_dialogs().push_back(d);
    Hux_Dbox_Action_Set(d, 6, nt_visio_dbox_destroy);
    struct Text {
        bool field;
        const char *name, *text;
        HuxT_Bbox rect;
    };
    std::string path = admin_tmp();
    const Text texts[] = {
        {false, "Page Dimensions (inches):", "Page Dimensions (inches):", box(10, 10, 160, 35)},
        {false, "page_width_label", "Width:", box(10, 45, 60, 70)},
        {true, "page_width_field", "8.5", box(70, 45, 110, 70)},
        {false, "page_height_label", "Height:", box(130, 45, 180, 70)},
        {true, "page_height_field", "11", box(190, 45, 230, 70)},
        {false, "path_label", "Export Path:", box(10, 90, 85, 115)},
        {true, "path_field", path.c_str(), box(10, 125, 310, 150)},
    };
    for (const Text &t : texts)
        Hux_Dbox_Ctl_Add(d, t.field ? Hux_Ctl_Edit_Field_Create(t.name, &t.rect, 0, t.text)
                                    : Hux_Ctl_Label_Create(t.name, &t.rect, 0, t.text));
    HuxT_Bbox r = box(320, 125, 400, 150);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("choose", &r, 0, "Choose", nt_visio_dbox_choose));
    r = box(230, 170, 310, 195);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_visio_dbox_cancel));
    r = box(320, 170, 400, 195);
    HuxT_Control *go = Hux_Ctl_Button_Create("export", &r, 0, "Export", nt_visio_dbox_export);
    if (Hux_Dbox_Ctl_Add(d, go) == 1) Hux_Dbox_Ctl_Default_Set(d, go);
    Hux_Dbox_Activate(d);
}

extern "C" void nt_visio_export(void) {
    KEL_FN("nt_visio_export");
    if (!NtI_Model_Ptr) return;
    if (!NtI_Model_Ptr->saved)
        Hux_Msg(2, "Network has not been saved recently.", "Exporting saved version.", nullptr);
    nt_visio_dbox_show();
}

extern "C" int nt_visio_net_export(const char *net_name, double page_width, double page_height,
                                   const char *export_path) {
    KEL_FN("nt_visio_net_export");
    std::string name = net_name ? net_name : "";
    std::string from = std::string(Kel_Sys_Dir_Get()) + "/etc/" + kTemplate;
    std::string to = std::string(export_path ? export_path : "") + "/" + kTemplate;
    /* The program builds the drawing from the copy: without it the export
    ** would fail later, or run on a template left there before. */
    if (Kel_File_Copy(from.c_str(), to.c_str()) != 1) {
        std::string line = "Unable to copy the drawing template to \"" + to + "\".";
        Hux_Msg(2, "Error during export.", line.c_str(), nullptr);
        return -1;
    }
    if (!Kel_Tfile_Exists(4, name.c_str())) {
        std::string line = "Network \"" + name + "\" does not exist yet.";
        Hux_Msg(2, "Error during export.", line.c_str(), nullptr);
        return -1;
    }
    char width[KELC_NUM_TEXT_SIZE], height[KELC_NUM_TEXT_SIZE];
    Kel_Strict_Str_From_Double(page_width, width);
    Kel_Strict_Str_From_Double(page_height, height);
    /* A relative folder keeps its meaning and never reads as an option. */
    std::string folder(to.size() + 3, '\0');
    Kel_Process_Path_Arg(export_path ? export_path : "", folder.data(), folder.size());
    Export_Run run{name, width, height, folder.c_str()};
    if (g_running) {
        waiting_runs().push_back(run);
        Hux_Msg(2, "Export in process.", "It starts when the export before it has ended.",
                nullptr);
        return 1;
    }
    if (run_start(run) == -1) {
        Hux_Msg(1, "Cannot start qz_export_visio.", nullptr, nullptr);
        return -1;
    }
    Hux_Msg(2, "Export in process.", "This may take several minutes.", nullptr);
    return 1;
}

extern "C" void nt_visio_err_read(char *err_str, size_t size) {
    if (!err_str || !size) return;
    err_str[0] = '\0';
    std::string path = err_path();
    /* No error file is no reason: the text stays empty, quietly. */
    if (Kel_File_Verify(path.c_str()) != 1) return;
    KelT_File *f = Kel_File_Open(path.c_str(), 1);
    if (!f) return;
    /* A longer text is cut rather than lost: read with room to spare. */
    std::vector<char> text(kErrTextRead);
    if (Kel_File_Ptbl_Read_String(f, text.data(), text.size()) == 1)
        snprintf(err_str, size, "%s", text.data());
    Kel_File_Close(f);
}

extern "C" void nt_visio_export_cb(void *, int child_status) {
    KEL_FN("nt_visio_export_cb");
    g_running = false;
    if (child_status == 0) {
        Hux_Msg(1, "Visio export complete.", nullptr, nullptr);
    } else {
        char err[512]; /* read before the next run removes the file */
        nt_visio_err_read(err, sizeof err);
        Hux_Msg(3, "Visio export aborted.", "An error occured during the export.", err);
    }
    next_run_start();
}
