/*
** The packet trace import: the dialog "Import Packet Trace" in which the
** user picks a comma-separated trace (typed file kind 78), a client and a
** server host found in it, the quantity and the calculation method of a
** density, and names it; the trace summary library computes the density
** and writes its model, and its result lines are shown in "PDF Calculation
** Results" and kept in a typed file of kind 25 named like the model.
*/
#include <stdint.h>
#include <string.h>

#include <string>

#include "brovsum.h"
#include "kel.h"
#include "nt_import_int.h"

namespace {

constexpr int kResultsKind = 25;

/* The quantities in the order of "calc_type_popup" (its index is the
** quantity passed on), the methods in that of "calc_method_popup". */
const char *const kQuantityItems[] = {"Server Response Generation Time",
                                      "Client Request Generation Time", "Server Response Size",
                                      "Client Request Size"};
// Parallel to kMethodPassed: nt_import_pdf_ok uses the pop-up's index to look up the constant
// there, so both arrays must keep the same order and length. Item 1, "Exact Values", passes
// ORVC_PDF_METHOD_EXACT.
const char *const kMethodItems[] = {"Average Values", "Exact Values", "Continuous Values"};
const int kMethodPassed[] = {ORVC_PDF_METHOD_AVERAGE, ORVC_PDF_METHOD_EXACT,
                             ORVC_PDF_METHOD_CONTINUOUS};

// Builds a list from the first count texts; null when the list can't be created. The caller owns
// the result and destroys it.
KelT_Textlist *items_of(const char *const *texts, int count) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (int i = 0; l && i < count; ++i) Kel_Textlist_Append(l, texts[i]);
    return l;
}

HuxT_Control *ctl(HuxT_Dbox *dbox, const char *name) { return Hux_Dbox_Ctl_Get(dbox, name); }

// The null case becomes "", so callers can build a std::string from the result directly.
const char *popup_text(HuxT_Dbox *dbox, const char *name) {
    const char *t = Hux_Ctl_Popup_Current_Text(ctl(dbox, name));
    return t ? t : "";
}

/* The full path of the trace file of that name, "" when there is none. */
std::string trace_path(const char *name) {
    char path[KELC_TFILE_PATH_SIZE] = "";
    if (Kel_Tfile_Full_Path(ORVC_TRACE_FILE_KIND, name, path) != 1) path[0] = '\0';
    return path;
}

/* The pop-up takes the items; its current item becomes keep when it is
** among them, else the first. */
void popup_refill(HuxT_Control *popup, const KelT_Textlist *items, const std::string &keep) {
    int current = 0;
    for (int i = 0; i < Kel_Textlist_Count(items); ++i)
        if (keep == Kel_Textlist_Line_Get(items, i)) {
            current = i;
            break;
        }
    Hux_Ctl_Popup_Items_Set(popup, items, current);
    Hux_Ctl_Refresh(popup);
}

void box(HuxT_Bbox *b, int x1, int y1, int x2, int y2) { *b = {x1, y1, x2, y2}; }

// Settles ownership of a new control: once added it is the dialog's, otherwise it is destroyed
// here and false tells the caller that the dialog is incomplete.
bool add(HuxT_Dbox *dbox, HuxT_Control *c) {
    if (c != nullptr && Hux_Dbox_Ctl_Add(dbox, c) == 1) return true;
    Hux_Ctl_Destroy(c);
    return false;
}

} // namespace

// Brings the rest of the dialog in line with the chosen trace: OK is usable just when the trace
// yields host names, and both host pop-ups are refilled from it. Runs once when the dialog opens
// and again at each pick in the trace pop-up.
void nt_import_pdf_popups_recalc(HuxT_Dbox *dbox_ptr, char *csv_file_name) {
    KEL_FN("nt_import_pdf_popups_recalc");
    HuxT_Control *ok = ctl(dbox_ptr, "ok");
    // "NONE" is the item that nt_import_packet_trace puts in the pop-up when no trace exists, so
    // it is not looked up as a file.
    if (csv_file_name == nullptr || strcmp(csv_file_name, "NONE") == 0) {
        Hux_Ctl_Disable(ok);
        return;
    }
    std::string path = trace_path(csv_file_name);
    char text[ORVC_TEXT_SIZE] = "";
    KelT_Textlist *names = Orv_Snifftrace_Hostnames_Get(path.c_str(), text);
    if (names == nullptr) {
        Hux_Msg(2, "Unable to obtain set of host names from Sniffer trace file.",
                "Make sure that the specified file is a valid trace file", nullptr);
        Hux_Ctl_Disable(ok);
        return;
    }
    // An earlier pick may have disabled the button, so a readable trace has to enable it again.
    Hux_Ctl_Enable(ok);
    Kel_Textlist_Sort(names, Kel_String_Order);
    // Both choices are copied before either pop-up is refilled, because the refill replaces the
    // items they are read from. A host that also occurs in the new trace therefore stays chosen.
    const std::string client = popup_text(dbox_ptr, "client_name_popup");
    const std::string server = popup_text(dbox_ptr, "server_name_popup");
    popup_refill(ctl(dbox_ptr, "client_name_popup"), names, client);
    popup_refill(ctl(dbox_ptr, "server_name_popup"), names, server);
    Kel_Textlist_Destroy(names);
}

int nt_import_pdf_file_popup(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_import_pdf_file_popup");
    // Copied into a string because the recalculation takes a writable char pointer, which data()
    // on a non-const string gives.
    std::string name = Hux_Ctl_Popup_Current_Text(ctl_ptr) ? Hux_Ctl_Popup_Current_Text(ctl_ptr) : "";
    nt_import_pdf_popups_recalc(Hux_Ctl_Owner(ctl_ptr), name.data());
    return 0;
}

int nt_import_trace_draw(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_import_trace_draw");
    /* A groove 10 pixels above the client host's label, from x 1 to the
    ** width less 2: the trace's choice above it, the rest below. */
    HuxT_Bbox label{}, bounds{};
    Hux_Ctl_Bounds_Get(ctl(dbox_ptr, "client_label"), &label);
    Hux_Dbox_Bounds_Get(dbox_ptr, &bounds);
    // With the label's top at 88 the lines lie at y 78 and 79. The right end is a width, not a
    // screen position: bounds from x 100 to 530 give 430 - 2 = 428.
    const int y = label.y1 - 10, right = bounds.x2 - bounds.x1 - 2;
    for (int i = 0; i < 2; ++i) { /* a dark line over a light one */
        HuxT_Point a{1, static_cast<short>(y + i)}, b{static_cast<short>(right), static_cast<short>(y + i)};
        Hux_Dbox_Draw_Line(dbox_ptr, &a, &b, i);
    }
    return 1;
}

void nt_import_pdf_status_display(KelT_Ll_Desc *tlptr) {
    KEL_FN("nt_import_pdf_status_display");
    HuxT_Bbox rect = {10, 10, 600, 500};
    Hux_Pad_Dbox_Open_Basic("PDF Calculation Results", tlptr, &rect, 87, nullptr);
}

// The typed file is opened just to create it and learn its path. It is closed again before the
// line writer gets that path, so two handles don't hold the file at once. Returns -1 when it can't
// be opened, else the writer's result.
int nt_import_pdf_status_write(KelT_Ll_Desc *tlptr, char *base_filename, OrvT_Trace_Pdf_Type) {
    KEL_FN("nt_import_pdf_status_write");
    KelT_File *file = Kel_Tfile_Open_Write(kResultsKind, base_filename);
    if (file == nullptr) return -1;
    std::string path = Kel_File_Path(file);
    Kel_Tfile_Close(file);
    return Hux_Edit_Area_Line_List_File_Write(tlptr, path.c_str(), 0);
}

// Gathers the choices from the hidden dialog, runs the calculation, then shows and stores its
// result lines. The dialog is destroyed last, since its controls are read up to the calculation; a
// failed calculation closes it too.
int nt_import_pdf_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_import_pdf_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    Hux_Dbox_Hide(dbox);
    const std::string trace = popup_text(dbox, "csv_popup");
    int type = Hux_Ctl_Popup_Current_Get(ctl(dbox, "calc_type_popup"));
    // An index outside the four quantities falls back to 0, the server response generation time.
    if (type < 0 || type > 3) type = 0;
    const char *typed = static_cast<const char *>(Hux_Ctl_Data_Get(ctl(dbox, "pdf_field")));
    char output[ORVC_TEXT_SIZE] = "";
    // The model's name is derived from the typed name and the quantity. The same output text later
    // names the results file, which ties the two together.
    Orv_Trace_Pdf_Type_Gdf_Filename_Convert(typed ? typed : "", type, output);
    const std::string client = popup_text(dbox, "client_name_popup");
    const std::string server = popup_text(dbox, "server_name_popup");
    const std::string path = trace_path(trace.c_str());
    int item = Hux_Ctl_Popup_Current_Get(ctl(dbox, "calc_method_popup"));
    int method = item >= 0 && item < 3 ? kMethodPassed[item] : 0;

    KelT_Textlist *results = Kel_Textlist_Create();
    int rc = Orv_Snifftrace_Pdf_Calc(path.c_str(), type, method, client.c_str(), server.c_str(),
                                     output, results);
    // Return codes 1 and 2 are the failures; with any other code the lines are shown and written.
    if (rc == 1 || rc == 2) {
        Hux_Msg(2, "An error occurred calculating a pdf from the specified trace file.",
                "Make sure that a valid sniffer trace file was specified", nullptr);
    } else {
        nt_import_pdf_status_display(results);
        nt_import_pdf_status_write(results, output, type);
    }
    Kel_Textlist_Destroy(results);
    Hux_Dbox_Destroy(dbox);
    return 0;
}

int nt_import_pdf_cancel(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_import_pdf_cancel");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    Hux_Dbox_Hide(dbox);
    Hux_Dbox_Destroy(dbox);
    return 0;
}

// Builds the dialog from tables of labels and pop-ups, shows it and loads the hosts of the first
// trace. It returns with the dialog open; the work goes on in the callbacks of the trace pop-up,
// OK and Cancel, and the last two destroy the dialog.
extern "C" void nt_import_packet_trace(void) {
    KEL_FN("nt_import_packet_trace");
    HuxT_Bbox r;
    // Provisional bounds, replaced once the controls are in place.
    box(&r, 10, 10, 100, 100);
    HuxT_Dbox *d = Hux_Dbox_Create("Import Packet Trace", &r, 21, nullptr);
    if (d == nullptr) return;
    KelT_Textlist *files = Kel_Tfile_Name_List(ORVC_TRACE_FILE_KIND);
    const bool have_files = files != nullptr && Kel_Textlist_Count(files) > 0;
    // An empty list is treated like a missing one: a single "NONE" item takes its place, and
    // have_files remembers the difference for the end of the function.
    if (!have_files) {
        Kel_Textlist_Destroy(files);
        files = Kel_Textlist_Create();
        Kel_Textlist_Append(files, "NONE");
    }
    KelT_Textlist *none = Kel_Textlist_Create();
    Kel_Textlist_Append(none, "NONE");
    KelT_Textlist *types = Kel_Textlist_Create();
    Kel_Textlist_Append(types, "Sniffer Trace (CSV)");
    KelT_Textlist *quantities = items_of(kQuantityItems, 4);
    KelT_Textlist *methods = items_of(kMethodItems, 3);

    struct Label {
        const char *name, *text;
        int top;
    };
    // A label and its pop-up share a row through equal tops. Row 44 gives a label box from (10,
    // 44) to (160, 59) and a pop-up box from (180, 44) to (420, 68), so moving a row means
    // changing both tables.
    const Label labels[] = {{"type_label", "Source Trace File Type:", 10},
                            {"csv_label", "Source Traffic File:", 44},
                            {"client_label", "Client Host Name:", 88},
                            {"server_label", "Server Host Name:", 122},
                            {"calc_label", "Type of PDF to generate:", 176},
                            {"calc_method_label", "PDF Calculation Method:", 220},
                            {"pdf_label", "Name of output PDF file:", 264}};
    struct Popup {
        const char *name;
        KelT_Textlist *items;
        int top;
    };
    const Popup popups[] = {{"type_popup", types, 10},          {"csv_popup", files, 44},
                            {"client_name_popup", none, 88},    {"server_name_popup", none, 122},
                            {"calc_type_popup", quantities, 176}, {"calc_method_popup", methods, 220}};
    // Below, add stands to the left of && so that it runs for each control even after a failure;
    // the other way round, later controls would be created but neither added nor destroyed.
    bool ok = true;
    for (const Label &l : labels) {
        box(&r, 10, l.top, 160, l.top + 15);
        ok = add(d, Hux_Ctl_Label_Create(l.name, &r, 0, l.text)) && ok;
    }
    for (const Popup &p : popups) {
        box(&r, 180, p.top, 420, p.top + 24);
        HuxT_Control *c =
            Hux_Ctl_Popup_Menu_Create(p.name, &r, 0, p.items, 0, Kel_Textlist_Count(p.items));
        ok = add(d, c) && ok;
        if (c && strcmp(p.name, "csv_popup") == 0) Hux_Ctl_Action_Set(c, 0, nt_import_pdf_file_popup);
    }
    box(&r, 180, 264, 420, 286);
    ok = add(d, Hux_Ctl_Edit_Field_Create("pdf_field", &r, 0, "unnamed")) && ok;
    box(&r, 340, 306, 420, 330);
    HuxT_Control *okb = Hux_Ctl_Button_Create("ok", &r, 0, "OK", nt_import_pdf_ok);
    ok = add(d, okb) && ok;
    if (okb) Hux_Dbox_Ctl_Default_Set(d, okb);
    box(&r, 250, 306, 330, 330);
    ok = add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_import_pdf_cancel)) && ok;
    // The list none serves two pop-ups but appears here once, so that it is destroyed once.
    for (KelT_Textlist *l : {files, none, types, quantities, methods}) Kel_Textlist_Destroy(l);
    if (!ok) {
        Hux_Dbox_Destroy(d);
        return;
    }
    /* The dialog holds its controls, with their left margin on the right
    ** and below. */
    Hux_Dbox_Bounds_Compute(d, 430, 340, &r);
    // The furthest control edges are 420 and 330; the margin of 10 makes the 430 and 340 used for
    // the computation.
    Hux_Dbox_Bounds_Set(d, &r);
    Hux_Dbox_Action_Set(d, 4, nt_import_trace_draw);
    Hux_Dbox_Show(d);
    // The host pop-ups hold "NONE" until this call fills them. An unreadable first trace leaves
    // the dialog open with OK disabled, so another can be picked.
    if (have_files) {
        std::string first = popup_text(d, "csv_popup");
        nt_import_pdf_popups_recalc(d, first.data());
    } else {
        Hux_Ctl_Disable(okb);
    }
    Hux_Dbox_Refresh_Force(d);
}
