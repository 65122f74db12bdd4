/*
** The interface tables of the model dialogs ("attrs", "keywords",
** "obj_types"): see edskel_intf.h.
*/
#include "edskel_intf.h"

#include <stdio.h>
#include <string.h>

const char *const EdsI_Intf_Status_Names[2] = {"promoted", "set"};

namespace {

void changed(EdsT_Intf_Tables *t) {
    if (t->changed_set) t->changed_set(t->dbox, 1);
}

void enable(EdsT_Intf_Tables *t, const char *name, int on) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(t->dbox, name)) Hux_Ctl_Enable_Set(c, on);
}

bool slot_set(char **slot) { return slot && *slot && **slot; }

AttrT_Def *row_def(EdsT_Intf_Tables *t, int row) {
    if (!t->rows || row < 0 || row >= t->rows->count) return nullptr;
    return static_cast<AttrT_Def *>(t->rows->items[row]);
}

bool promoted(EdsT_Intf_Tables *t, const AttrT_Def *def) {
    return t->assignments && Kel_Textlist_Line_Find(t->assignments, def->name) >= 0;
}

} // namespace

EdsT_Intf_Tables *eds_intf_tables(HuxT_Control *tbl) {
    return tbl ? static_cast<EdsT_Intf_Tables *>(Hux_Ctl_Data_Get(tbl)) : nullptr;
}

void eds_intf_tables_release(EdsT_Intf_Tables *t) {
    if (!t) return;
    for (char *&icon : t->saved_icons) {
        Kel_Free_Memory(icon);
        icon = nullptr;
    }
}

KelT_Ll_Desc *eds_intf_rows_build(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *intf_descs) {
    KelT_Ll_Desc *rows = Kel_Ll_Clone_Addresses(defs);
    if (!rows) return nullptr;
    obj_attrdlist_idlist_apply(rows, intf_descs);
    obj_attr_def_order(rows);
    return rows;
}

void eds_intf_dbox_closed(HuxT_Dbox *dbox, HuxT_Dbox **intf_dbox, HuxT_Point *location) {
    if (intf_dbox && *intf_dbox == dbox) *intf_dbox = nullptr;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(dbox, &r);
    if (location) *location = HuxT_Point{static_cast<short>(r.x1), static_cast<short>(r.y1)};
}

/* ========================================================================
** "attrs"
*/
const char *eds_intf_attr_display(HuxT_Control *tbl, int row, int col) {
    static char text[OBJC_TEXT_SIZE];
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    static const char *const titles[] = {"Attribute Name", "Status", "Initial Value"};
    if (row < 0) return col >= 0 && col < 3 ? titles[col] : "";
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def) return "";
    switch (col) {
    case 0: return def->name;
    case 1: return EdsI_Intf_Status_Names[promoted(t, def) ? 0 : 1];
    case 2:
        text[0] = '\0';
        if (def->sdef && def->sdef->default_text)
            snprintf(text, sizeof text, "%s", def->sdef->default_text);
        return text;
    default: return "";
    }
}

int eds_intf_attr_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || !t->rows || t->rows->count == 0) return -1;
    if (!row_def(t, row)) {
        Hux_Ctl_Table_Selection_Set(tbl, -1, -1);
        enable(t, "edit_props", 0);
        return -1;
    }
    if (col == 0) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        Hux_Ctl_Table_Selection_Set(tbl, row, 0);
        enable(t, "edit_props", 1);
        return 1;
    }
    if (col == 1) {
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, EdsI_Intf_Status_Names, 2);
        return 1;
    }
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* initial values are the definitions' */
    return -1;
}

int eds_intf_attr_convert(HuxT_Control *tbl, int row, int col, const char *text,
                          HuxT_Value *value) {
    (void)tbl;
    (void)row;
    if (col != 1 || !text) return 0;
    for (int i = 0; i < 2; i++)
        if (strcmp(text, EdsI_Intf_Status_Names[i]) == 0) {
            Hux_Dbox_Value_Int_Set(value, i);
            return 1;
        }
    return 0;
}

int eds_intf_attr_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def || col != 1 || !value) return -1;
    if (!t->assignments && !(t->assignments = Kel_Textlist_Create())) return -1;
    changed(t);
    int at = Kel_Textlist_Line_Find(t->assignments, def->name);
    if (value->ival == 0 && at < 0) Kel_Textlist_Append(t->assignments, def->name);
    if (value->ival != 0 && at >= 0) Kel_Textlist_Delete_Position(t->assignments, at);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 1;
}

/* ========================================================================
** "keywords"
*/
const char *eds_intf_keyword_display(HuxT_Control *tbl, int row, int col) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || row < 0 || row >= Kel_Textlist_Count(t->keywords)) return "";
    return Kel_Textlist_Line_Get(t->keywords, row);
}

int eds_intf_keyword_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return -1;
    if (t->variant == EDSC_INTF_MODEL && (row < 0 || row >= Kel_Textlist_Count(t->keywords))) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
    if (t->variant == EDSC_INTF_DERIVED) Hux_Ctl_Table_Selection_Set(tbl, row, col);
    enable(t, "Delete", 1);
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 0);
    return 1;
}

int eds_intf_keyword_convert(HuxT_Control *tbl, int row, int col, const char *text,
                             HuxT_Value *value) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 0;
    if (!text) text = "";
    bool holds = row >= 0 && row < Kel_Textlist_Count(t->keywords);
    if (!*text) {
        if (t->variant == EDSC_INTF_DERIVED) {
            Hux_Msg(1, "Keywords must contain at least one character.", nullptr, nullptr);
            return 0;
        }
        /* A keyword just added (still empty) may be left empty: it goes. */
        if (holds && *Kel_Textlist_Line_Get(t->keywords, row)) {
            Hux_Msg(2, "Keywords must contain at least one character.",
                    "Use Delete button to delete a keyword.", nullptr);
            return 0;
        }
    } else if (strchr(text, ' ')) {
        Hux_Msg(1, "Keywords must not contain spaces.", nullptr, nullptr);
        return 0;
    } else if (strcmp(text, "custom_model_list") == 0) {
        Hux_Msg(2, "Invalid keyword entered.", "Keyword is reserved.", nullptr);
        return 0;
    }
    if (t->variant == EDSC_INTF_DERIVED) enable(t, "Delete", 0);
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

int eds_intf_keyword_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || !t->keywords || row < 0) return -1;
    changed(t);
    const char *text = value && value->text ? value->text : "";
    bool holds = row < Kel_Textlist_Count(t->keywords);
    if (*text && holds) {
        Kel_Textlist_Line_Set(t->keywords, row, text);
    } else if (*text) {
        Kel_Textlist_Append(t->keywords, text);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
    } else if (holds) {
        Kel_Textlist_Delete_Position(t->keywords, row);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
        if (t->variant == EDSC_INTF_MODEL) {
            Hux_Ctl_Table_Selection_Set(tbl, -2, -2);
            enable(t, "Delete", 0);
        }
    }
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 1);
    return 1;
}

int eds_intf_keyword_add_op(HuxT_Control *button) {
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(button), "keywords");
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 1;
    if (!t->keywords && !(t->keywords = Kel_Textlist_Create())) return 1;
    if (Kel_Textlist_Append(t->keywords, "") < 0) return 1;
    int rows = Kel_Textlist_Count(t->keywords);
    Hux_Ctl_Table_Rows_Set(tbl, rows, 1);
    Hux_Ctl_Table_Cell_Edit_Begin(tbl, rows - 1, 0);
    Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
    enable(t, "Delete", 1);
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 0);
    return 1;
}

int eds_intf_keyword_delete_op(HuxT_Control *button) {
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(button), "keywords");
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 1;
    changed(t);
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    Hux_Ctl_Table_Cell_Edit_Quit(tbl); /* the edit of the row that goes */
    Hux_Ctl_Table_Selection_Set(tbl, t->variant == EDSC_INTF_MODEL ? -2 : -1,
                                t->variant == EDSC_INTF_MODEL ? -2 : -1);
    if (row >= 0 && row < Kel_Textlist_Count(t->keywords)) {
        Kel_Textlist_Delete_Position(t->keywords, row);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
    }
    enable(t, "Delete", 0);
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 1);
    return 1;
}

/* ========================================================================
** "obj_types"
*/
const char *eds_intf_objtype_display(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    static const char *const node_titles[] = {"Node Type", "Supported", "Default Icon"};
    const char *const *titles = t && t->type_titles ? t->type_titles : node_titles;
    if (row < 0) return col >= 0 && col < 3 ? titles[col] : "";
    if (!t || row >= t->type_count) return "";
    char **slot = t->type_slots[row];
    switch (col) {
    case 0: return t->type_labels[row] ? t->type_labels[row] : "";
    case 1: return slot_set(slot) ? "yes" : "no";
    case 2: return slot && *slot ? *slot : "";
    default: return "";
    }
}

int eds_intf_objtype_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* cells change by clicks, never by typing */
    if (!t || row < 0 || row >= t->type_count) return -1;
    if (col == 0) return 1;
    if (col != 1) return -1;
    char **slot = t->type_slots[row];
    if (!slot) return -1;
    if (!slot_set(slot)) {
        const char *icon = t->saved_icons[row] ? t->saved_icons[row] : t->default_icons[row];
        if (Kel_Str_Dyn_Replace(slot, icon ? icon : "") != 1) return -1;
        Kel_Free_Memory(t->saved_icons[row]);
        t->saved_icons[row] = nullptr;
    } else {
        int supported = 0;
        for (int i = 0; i < t->type_count; i++) supported += slot_set(t->type_slots[i]);
        if (supported == 1) {
            Hux_Msg(2, "Unable to set to 'no'.",
                    t->types_refusal ? t->types_refusal
                                     : "At least one node type must be supported.",
                    nullptr);
            return -1;
        }
        Kel_Free_Memory(t->saved_icons[row]);
        t->saved_icons[row] = *slot;
        *slot = nullptr;
    }
    changed(t);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 1;
}

int eds_intf_objtype_convert(HuxT_Control *, int, int, const char *, HuxT_Value *) { return 1; }
int eds_intf_objtype_store(HuxT_Control *, int, int, HuxT_Value *) { return 1; }
