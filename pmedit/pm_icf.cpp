/*
** This is the implementation of the ICI format editor (kind 5): an
** interface control information format is a list of fields, each an
** attribute name, a type and a default value, edited as a table of the
** toolkit with an empty row at the end to type the next field into.  The
** table holds the format while it is edited; the editor writes its rows
** to the ICI format file (typed-file kind 37, docs/ici-format-file.md)
** and reads them back.
*/
#include "pm_int.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zor.h"

const char *const PmI_Icf_Col_Header[] = {"Attr Name", "Type", "Default Value", nullptr};
const int PmI_Icf_Col_Req[] = {1, 1, 1};

namespace {

constexpr int kCols = 3;
const int kWidths[kCols] = {32, 16, 24};
const char *const kTypes[] = {"integer", "double", "structure"};
/* The answer of the type column to a phase it does not edit in. */
constexpr int kNoEdit = -12345678;

HuxT_Table_Col_Proc const kProcs[kCols] = {pm_icf_set_prompt, pm_icf_set_type, pm_icf_set_prompt};

int write_and_update(void *model) { return eds_write_and_update(PmI_Kind_Icf.editor, model); }

void name_set(PmT_Model *m, const char *name) {
    std::snprintf(m->name, sizeof m->name, "%s", name ? name : "");
}

/* The table in the tool's area less 220 pixels (at least 100 high), and
** the point below it where the editor's dialogs open.  A table that
** cannot open leaves the model without one. */
void table_open(PmT_Model *m) {
    Hux_Table_Init();
    Hux_Table_Title_Set("ICI Format");
    for (int c = 0; c < kCols; c++) Hux_Table_Column_Add(PmI_Icf_Col_Header[c], kProcs[c], kWidths[c]);
    const HuxT_Bbox box = {2, 2, Hux_Tool_Width() - 4, std::max(100, Hux_Tool_Height() - 220)};
    Hux_Sensarea_Init_Move_Suppress();
    m->table_index = Hux_Table_Open(&box, pm_write_model, pm_icf_table_abort, 0, 0, 0, 1);
    if (m->table_index != -1) {
        Hux_Dbox_Help_Card_Set(Hux_Table_Dbox(m->table_index), "edit_ici_format");
        Hux_Table_Help_Card_Set(m->table_index, "edit_ici_format");
    } else {
        Kel_Error_Print(2, "Pm", "Unable to open ICI format table",
                        "Automatically quitting editor mode.", nullptr);
    }
    m->table_pos = HuxT_Point{2, static_cast<short>(box.y2 + 17)};
}

void release(PmT_Model *m) {
    Hux_Table_Close(m->table_index);
    m->table_index = -1;
}

/* The table's rows as a new text list, or null. */
KelT_Textlist *table_text(const PmT_Model *m) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (list && Hux_Table_Textlist(m->table_index, list) != 1) {
        Kel_Textlist_Destroy(list);
        return nullptr;
    }
    return list;
}

BimT_Model *to_db(PmT_Model *m) {
    KelT_Textlist *list = m->table_index != -1 ? table_text(m) : nullptr;
    BimT_Model *db = list ? bim_icf_model_to_db(list) : nullptr;
    if (list) Kel_Textlist_Destroy(list);
    return db;
}

/* The model whose table holds the cell: the cell's table's owner. */
PmT_Model *owner_of(HuxT_Table_Cell *cell) { return pm_table_owner(Hux_Table_Cell_Table(cell)); }

/* Why line line_no of the body (counted from 1, after the frame) is not a
** row: the number of its raw tabs tells a wrong count of cells from a bad
** escape. */
std::string row_fault(const char *line, int line_no) {
    const long tabs = std::count(line, line + std::strlen(line), '\t');
    return "line " + std::to_string(line_no) +
           (tabs != kCols - 1 ? " does not hold three cells" : " holds a bad escape");
}

void pm_icf_quit_core(void) {
    KEL_FN("pm_icf_quit_core");
    pm_quit_core_of(PmI_Kind_Icf);
}

} // namespace

const PmT_Kind PmI_Kind_Icf = {
    .mode = PMC_KIND_ICI,
    .editor = pm_editor(PMC_ICF_FILE_KIND, "ICI Format"),
    .at_table = 1,
    .stores = 1,
    .read = pm_icf_read_confirm,
    .open_confirms = 1,
    .write = pm_icf_write_confirm,
    .model_write = pm_icf_model_write,
    .clear = pm_icf_clear,
    .to_db = to_db,
    .release = release,
};

/* ========================================================================
** Initialisation and reset
*/
extern "C" int pm_icf_init_env(void) {
    KEL_FN("pm_icf_init_env");
    if (!pm_init_common(PMC_KIND_ICI)) return 1;
    PmT_Model *m = Pmptr;
    table_open(m);
    Hux_Restore_Button();
    Hux_Tool_Active_Tfile_Type_Set(PMC_ICF_FILE_KIND);
    m->saved = 1;
    m->backed_up = 1;
    pm_draw_header(m);
    return 1;
}

void pm_icf_clear(PmT_Model *m) {
    if (!m) return;
    release(m);
    table_open(m);
}

/* ========================================================================
** Cell editing
*/
int pm_icf_set_prompt(HuxT_Table_Cell *cell, int when, const char *, KelT_Textlist **) {
    KEL_FN("pm_icf_set_prompt");
    if (when == 30) return HUXC_TABLE_EDIT_PROMPT;
    if (when != 40) return 1;
    PmT_Model *m = owner_of(cell);
    if (!m) return 1;
    /* A name typed into the last row opens the next one below it. */
    const int row = Hux_Table_Cell_Row(cell);
    if (Hux_Table_Cell_Col(cell) == 0 && row + 1 == Hux_Table_Num_Rows(m->table_index))
        Hux_Table_Add_Blank_Line(m->table_index);
    m->saved = 0;
    m->backed_up = 0;
    return 1;
}

/* Opening the choice counts as a change, even when it is cancelled. */
int pm_icf_set_type(HuxT_Table_Cell *cell, int when, const char *, KelT_Textlist **choices) {
    KEL_FN("pm_icf_set_type");
    if (when != 30 || !choices) return kNoEdit;
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const char *type : kTypes)
        if (list) Kel_Textlist_Append(list, type);
    *choices = list;
    if (PmT_Model *m = owner_of(cell)) {
        m->saved = 0;
        m->backed_up = 0;
    }
    return HUXC_TABLE_EDIT_CHOICE;
}

int pm_icf_table_abort(void) {
    KEL_FN("pm_icf_table_abort");
    pm_icf_quit();
    return 0;
}

/* ========================================================================
** Reading
*/
int pm_icf_read_file(KelT_Textlist *list, const char *name, int *locked) {
    KEL_FN("pm_icf_read_file");
    if (!list || !name) return -1;
    Kel_Textlist_Lines_Dealloc(list);
    const std::string chosen = name;
    /* A file that is not there is no read: nothing is said. */
    if (Kel_Tfile_Exists(PMC_ICF_FILE_KIND, chosen.c_str()) != 1) return -1;
    KelT_File *file =
        Kel_Tfile_Open(KELC_TFILE_READ, PMC_ICF_FILE_KIND, chosen.c_str(), nullptr, KELC_TFILE_FRAMED);
    std::string why;
    if (file) {
        /* A line that does not fit is refused, not cut. */
        std::vector<char> buf(HUXC_TABLE_TEXT_MAX + 1);
        for (int line_no = 1; why.empty(); line_no++) {
            const int rc = Kel_File_Read_Line(file, buf.data(), buf.size());
            if (rc == 0) break;
            if (rc != 1)
                why = "line " + std::to_string(line_no) + " is longer than " +
                      std::to_string(HUXC_TABLE_TEXT_MAX) + " bytes";
            else if (Hux_Table_Text_Check(buf.data(), kCols) != 1)
                why = row_fault(buf.data(), line_no);
            else if (Kel_Textlist_Append(list, buf.data()) != 1)
                why = "no memory for line " + std::to_string(line_no);
        }
        Kel_Tfile_Close(file);
    } else {
        why = "the frame does not read"; /* said by the OS layer */
    }
    if (!why.empty()) {
        Kel_Textlist_Lines_Dealloc(list);
        if (file) Kel_Error_Print(2, "Pm", "ICI format does not read:", chosen.c_str(), why.c_str());
        Hux_Tfile_Status_Report(PmI_Kind_Icf.editor.status_word, chosen.c_str());
        return -1;
    }
    if (locked && Kel_Tfile_Lock(PMC_ICF_FILE_KIND, chosen.c_str(), locked) != 1) *locked = 0;
    return 1;
}

/* The model takes the file's name only once the file read whole: a file
** refused on the way leaves the model as it was, under its own name. */
int pm_icf_read_confirm(const char *mdl_name) {
    KEL_FN("pm_icf_read_confirm");
    PmT_Model *m = Pmptr;
    if (!m || !mdl_name) return -1;
    const std::string name = mdl_name; /* it may be the model's own name */
    Kel_Tfile_Unlock(PMC_ICF_FILE_KIND, m->name, &m->locked);
    int rc = -1;
    KelT_Textlist *list = m->table_index != -1 ? Kel_Textlist_Create() : nullptr;
    if (list && pm_icf_read_file(list, name.c_str(), &m->locked) == 1) {
        Hux_Table_Lines_Free(m->table_index);
        rc = Hux_Table_Set_List(m->table_index, list);
        /* A file of no rows still leaves the row to type into. */
        if (Hux_Table_Num_Rows(m->table_index) == 0) Hux_Table_Add_Blank_Line(m->table_index);
        name_set(m, name.c_str());
        if (m->locked == 0) {
            Kel_Ring(1);
            char text[PMC_NAME_SIZE + 64];
            std::snprintf(text, sizeof text, "ICI Format (%s) is read-only.", name.c_str());
            Hux_Msg(1, text, nullptr, nullptr);
        }
        m->saved = 1;
        m->backed_up = 1;
    }
    if (list) Kel_Textlist_Destroy(list);
    Hux_Restore_Button();
    pm_draw_header(m);
    return rc;
}

/* ========================================================================
** Writing
*/
int pm_icf_write_file(PmT_Model *m, KelT_Textlist *list) {
    KEL_FN("pm_icf_write_file");
    if (!m || !list) return -1;
    KelT_File *file =
        Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_ICF_FILE_KIND, m->name, &m->locked, KELC_TFILE_FRAMED);
    if (!file) return -1;
    for (int i = 0; i < Kel_Textlist_Count(list); i++)
        Kel_File_Print(file, "$|", Kel_Textlist_Line_Get(list, i));
    /* A print that failed fails the close: the old file stays. */
    return Kel_Tfile_Update_Close(file, PMC_ICF_FILE_KIND, m->saved != 1 ? 1 : 0) == 1 ? 1 : -1;
}

int pm_icf_model_write(void *pmptr) {
    KEL_FN("pm_icf_model_write");
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m || m->table_index == -1) return -1;
    KelT_Textlist *list = table_text(m);
    if (!list) return -1;
    const int rc = pm_icf_write_file(m, list);
    Kel_Textlist_Destroy(list);
    return rc;
}

int pm_icf_write_confirm(const char *mdl_name, void *) {
    KEL_FN("pm_icf_write_confirm");
    if (!Pmptr || Pmptr->table_index == -1) return -1;
    return eds_write_confirm(PmI_Kind_Icf.editor, mdl_name, write_and_update);
}

/* ========================================================================
** Quitting
*/
extern "C" void pm_icf_quit(void) {
    KEL_FN("pm_icf_quit");
    pm_quit_of(PmI_Kind_Icf, pm_icf_quit_core);
}

extern "C" int pm_icf_quit_check(void) {
    KEL_FN("pm_icf_quit_check");
    return pm_quit_check_of(PmI_Kind_Icf);
}
