/*
** This is the implementation of the link model edit dialog, the whole view
** of the link model editor: the model's comments, documentation, keywords,
** supported link types with their palette icons, and the attribute
** interface (which attributes a link of the model shows, with which status
** and initial value, under which names).  It works on copies held in its
** state; the save (and the disk store and code generation) moves them into
** the link model (pm_lnk_pr_attr_edit_save).
**
** The three tables and the buttons that open the object editing dialogs
** are the interface tables every model dialog shares (edskel_intf.h), in
** the variant of a dialog on an open model and with the link family's
** rules; what is this dialog's own is its layout, its state, where it
** opens, the default icons of a model that supports no type, and which
** clicks mark the model itself changed: a keyword cell starting to edit
** and any click in the link type or attribute tables set the model's
** saved and backed-up flags to 0, while the dialog's own changes (stores,
** adds, deletes, the documentation, properties and rename dialogs) set
** only its changed flag.
*/
#include "pm_int.h"

#include <cstring>

// Top left corner of the next dialog to open. Opening moves it 20 down and right, and closing
// hands its address to eds_intf_dbox_closed.
HuxT_Point LnkI_Pr_Attr_Dbox_Location = {2, 2};

namespace {

// Set only when registration returned a descriptor, so a registration that failed is tried again
// at the next opening.
int LnkL_Obinit_Editstate = 0;
KelT_Catmem_Desc *LnkL_Obtype_Editstate = nullptr;

// The index 0 to 3 is shared by the type names, the default icons, the rows of the type table and
// the first four slots of data_field. Reordering one of them alone would pair a type with another
// type's icon: row 2 is "bus", "bus_lk" and bus_icon.
constexpr int kTypes = 4;
const char *const kTypeNames[kTypes] = {"ptsimp", "ptdup", "bus", "bus tap"};
const char *const kDefaultIcons[kTypes] = {"simp_pt_lk", "dup_pt_lk", "bus_lk", "bus_tap"};
const char *const kTypeTitles[3] = {"Link Type", "Supported", "Palette Icon"};
/* The dialog's title, by which scripts find it. */
const char *const kTitle = "Link Model";

/* The link family's rules of the attribute table, as the network editor's
** derived link model editor has them. */
constexpr int kLinkAttrRules = EDSC_INTF_VALUE_WITH_STATUS | EDSC_INTF_PACKET_FORMATS_KEEP;

// Gives the address of a string member, so that callers can read, free or replace it in place.
// Index 0 to 3 are the icons in the order of kTypeNames, 4 is the documentation file and 5 the
// tooltip. There is no range check: callers must stay within 0 to 5. The result points into d and
// is valid as long as d is.
char **data_field(NtT_Link_Model_Data *d, int i) {
    char **f[] = {&d->simplex_icon, &d->duplex_icon, &d->bus_icon,
                  &d->tap_icon,     &d->doc_file,    &d->tooltip};
    return f[i];
}

// Frees the six strings but not the record, because the dialog's record is a member of its state
// and goes with that block. The slots are set to null so that none is left pointing at freed text.
void data_free(NtT_Link_Model_Data *d) {
    for (int i = 0; i < 6; i++) {
        Kel_Free_Memory(*data_field(d, i));
        *data_field(d, i) = nullptr;
    }
}

// A null pointer and "" both count as no value; an icon slot that is empty in this sense means the
// type is not supported.
bool empty(const char *t) { return !t || !*t; }

// A null control gives a null state, as does a dialog whose state was already detached, so callers
// have one test to make.
LnkT_Edit_State *state_of_ctl(HuxT_Control *ctl) {
    return pm_lnk_edit_state(ctl ? Hux_Ctl_Owner(ctl) : nullptr);
}

/* The model the dialog edits marked changed (not its link-read flag: the
** file is the same until a write). */
void model_touch(LnkT_Edit_State *st) {
    if (!st || !st->env || !st->env->model) return;
    st->env->model->saved = 0;
    st->env->model->backed_up = 0;
}

// Serves both an opening that failed halfway and the normal close, so some of the members may
// still be null here. The link model and the environment are borrowed and are left alone. The
// tables hold pointers into link_data and to the lists, which is why they are released before any
// of those are freed.
void state_free(LnkT_Edit_State *st) {
    eds_intf_tables_release(&st->tables); /* its property dialog first */
    Kel_Free_Memory(st->name);
    obj_attrdlist_destroy(st->tables.rows);
    obj_attrdlist_destroy(st->attr_defs);
    obj_attr_idlist_destroy(st->intf_descs);
    obj_attr_assignlist_destroy(st->tables.assignments);
    Kel_Textlist_Destroy(st->tables.keywords);
    data_free(&st->link_data);
    Kel_Unimem_Free(st);
}

HuxT_Bbox box(int left, int top, int right, int bottom) {
    // The casts are needed because brace initialization refuses to narrow an int to a short;
    // coordinates must therefore fit a short.
    return HuxT_Bbox{static_cast<short>(left), static_cast<short>(top), static_cast<short>(right),
                     static_cast<short>(bottom)};
}

// Accepts a null control, so the create calls can be passed in directly. The result is non-null
// only when the dialog took the control, and callers that go on to change a control test for that.
HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *c, const char *help = nullptr,
                  const char *tooltip = nullptr) {
    if (!c) return nullptr;
    if (help || tooltip) Hux_Ctl_Strings_Set(c, help, tooltip, nullptr, nullptr);
    return Hux_Dbox_Ctl_Add(d, c) == 1 ? c : nullptr;
}

HuxT_Control *label(HuxT_Dbox *d, const char *text, int l, int t, int r, int b) {
    HuxT_Bbox rect = box(l, t, r, b);
    return add(d, Hux_Ctl_Label_Create(text, &rect, 0, text));
}

HuxT_Control *button(HuxT_Dbox *d, const char *name, const char *text, int l, int t, int r, int b,
                     HuxT_Ctl_Proc proc, const char *help, const char *tooltip) {
    HuxT_Bbox rect = box(l, t, r, b);
    return add(d, Hux_Ctl_Button_Create(name, &rect, 0, text, proc), help, tooltip);
}

HuxT_Control *table(HuxT_Dbox *d, LnkT_Edit_State *st, const char *name, int style, int rows,
                    int cols, const int *widths, const HuxT_Bbox &rect, HuxT_Table_Cell_Proc edit,
                    HuxT_Table_Display_Proc display, HuxT_Table_Convert_Proc convert,
                    HuxT_Table_Store_Proc store, const char *help, const char *tooltip) {
    HuxT_Control *t = Hux_Ctl_Table_Create(name, &rect, style, 0, rows, cols, widths, edit, display,
                                           convert, store, nullptr);
    // The control gets the address of the state's own tables member, not a copy, so that pointer
    // is good only while the state block lives.
    if (t) Hux_Ctl_Data_Set(t, &st->tables);
    return add(d, t, help, tooltip);
}

extern "C" {
// Declared ahead because build and the opening function take the addresses of these procedures
// before their definitions further down.
int pm_lnk_pr_attr_edit_keyword_entry_edit(HuxT_Control *ctl, int row, int column);
const char *pm_lnk_pr_attr_edit_keyword_entry_display(HuxT_Control *ctl, int row, int column);
int pm_lnk_pr_attr_edit_keyword_entry_convert(HuxT_Control *ctl, int row, int col,
                                              const char *text, HuxT_Value *value);
int pm_lnk_pr_attr_edit_keyword_entry_store(HuxT_Control *ctl, int row, int column,
                                            HuxT_Value *value);
int pm_lnk_pr_attr_edit_attr_edit(HuxT_Control *ctl, int row, int column);
const char *pm_lnk_pr_attr_edit_attr_display(HuxT_Control *ctl, int row, int column);
int pm_lnk_pr_attr_edit_attr_convert(HuxT_Control *ctl, int row, int col, const char *text,
                                     HuxT_Value *value);
int pm_lnk_pr_attr_edit_attr_store(HuxT_Control *ctl, int row, int column, HuxT_Value *value);
int pm_lnk_pr_attr_edit_objtype_entry_edit(HuxT_Control *ctl, int row, int column);
const char *pm_lnk_pr_attr_edit_objtype_entry_display(HuxT_Control *ctl, int row, int column);
int pm_lnk_pr_attr_edit_objtype_entry_convert(HuxT_Control *ctl, int row, int col,
                                              const char *text, HuxT_Value *value);
int pm_lnk_pr_attr_edit_objtype_entry_store(HuxT_Control *ctl, int row, int column,
                                            HuxT_Value *value);
int pm_lnk_pr_attr_edit_doc(HuxT_Control *ctl);
int pm_lnk_pr_attr_edit_keyword_add_op(HuxT_Control *ctl);
int pm_lnk_pr_attr_edit_keyword_delete_op(HuxT_Control *ctl);
int pm_lnk_pr_attr_edit_props(HuxT_Control *ctl);
int pm_lnk_pr_attr_edit_ids(HuxT_Control *ctl);
void pm_lnk_pr_attr_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed);
int pm_lnk_pr_attr_edit_state_destroy(HuxT_Dbox *edit_dbox_ptr, HuxT_Dbox_Event_Record *event);
}

// Lays the controls out in coordinates relative to the dialog, which is 660 by 450; the rightmost
// edge used is 650 and the lowest 440. The row counts are read from the keyword list and the
// attribute rows, so the state must be completely filled before this runs.
void build(HuxT_Dbox *d, LnkT_Edit_State *st) {
    HuxT_Bbox r;
    label(d, "Comments:", 10, 10, 75, 34);
    r = box(85, 11, 500, 100);
    // The area is filled straight from the link model's comments, with no copy made here. Edited
    // text comes back at the save, through the comments that eds_intf_copies_make delivers.
    add(d, Hux_Ctl_Edit_Area_Create("comments", &r, 22, 2147483647, st->link_model->comments));
    button(d, "Link Documentation", "Link Documentation", 510, 10, 650, 34, pm_lnk_pr_attr_edit_doc,
           "Link Documentation", "Set the online documentation for this link");
    label(d, "Keywords:", 10, 120, 90, 144);
    const int kw_widths[] = {130};
    table(d, st, "keywords", 9, Kel_Textlist_Count(st->tables.keywords), 1, kw_widths,
          box(100, 120, 230, 255), pm_lnk_pr_attr_edit_keyword_entry_edit,
          pm_lnk_pr_attr_edit_keyword_entry_display, pm_lnk_pr_attr_edit_keyword_entry_convert,
          pm_lnk_pr_attr_edit_keyword_entry_store, nullptr, "Edit Keyword");
    button(d, "Add", "Add", 10, 154, 90, 178, pm_lnk_pr_attr_edit_keyword_add_op, nullptr,
           "Add Keyword");
    if (HuxT_Control *del = button(d, "Delete", "Delete", 10, 188, 90, 212,
                                   pm_lnk_pr_attr_edit_keyword_delete_op, nullptr, "Delete Keyword"))
        Hux_Ctl_Enable_Set(del, 0);
    label(d, "Link Types:", 240, 120, 330, 144);
    // The column widths add up to the width of the table's box: 80 + 80 + 150 = 310 = 650 - 340.
    // The keyword table (130) and the attribute table (230 + 80 + 190 = 500) keep the same rule,
    // so a box and its widths have to change together.
    const int type_widths[] = {80, 80, 150};
    table(d, st, "obj_types", 4, kTypes, 3, type_widths, box(340, 120, 650, 260),
          pm_lnk_pr_attr_edit_objtype_entry_edit, pm_lnk_pr_attr_edit_objtype_entry_display,
          pm_lnk_pr_attr_edit_objtype_entry_convert, pm_lnk_pr_attr_edit_objtype_entry_store,
          "Modify Supported Link Types for this Model", "Edit Table Cell");
    label(d, "Attributes:", 10, 270, 140, 294);
    const int attr_widths[] = {230, 80, 190};
    table(d, st, "attrs", 0, st->tables.rows->count, 3, attr_widths, box(150, 270, 650, 405),
          pm_lnk_pr_attr_edit_attr_edit, pm_lnk_pr_attr_edit_attr_display,
          pm_lnk_pr_attr_edit_attr_convert, pm_lnk_pr_attr_edit_attr_store,
          "Edit Attribute Interface Descriptions", "Edit Table Cell");
    // Starts disabled like Delete, since it works on a selected attribute.
    if (HuxT_Control *props =
            button(d, "edit_props", "Edit Properties", 10, 325, 140, 349, pm_lnk_pr_attr_edit_props,
                   "Edit Selected Attribute's Properties", "Invoke Operation"))
        Hux_Ctl_Enable_Set(props, 0);
    button(d, "Rename/Merge Attributes", "Rename/Merge Attributes", 230, 416, 430, 440,
           pm_lnk_pr_attr_edit_ids, "Rename/Merge Attributes", "Invoke Operation");
}

void alloc_failed() {
    Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                    "Unable to create link model edit dialog.", nullptr);
}

} // namespace

// Returns null for a null dialog and for one that is closing, as the close detaches the state
// first. The functions here take that as nothing to do.
LnkT_Edit_State *pm_lnk_edit_state(HuxT_Dbox *edit_dbox_ptr) {
    return edit_dbox_ptr ? static_cast<LnkT_Edit_State *>(Hux_Dbox_State_Get(edit_dbox_ptr))
                         : nullptr;
}

/* ========================================================================
** Building
*/
int pm_lnk_dbox_attrib_hints(void) {
    // Opens the dialog on the current link model unless one is open already. It runs at the start
    // of the tool and again after a read or a clear, both of which close the old dialog
    // beforehand. It returns 0 on success and on failure alike, so callers can't learn the outcome
    // from the result; env->link_dbox shows it.
    KEL_FN("pm_lnk_dbox_attrib_hints");
    PmT_Env_State *env = PmI_Env_State_Ptr;
    PmT_Model *m = Pmptr;
    if (!env || !m || m->ed_mode != PMC_KIND_LINK || env->link_dbox || !m->link_model) {
        Hux_Restore_Button();
        return 0;
    }
    if (!LnkL_Obinit_Editstate) {
        LnkL_Obtype_Editstate = Kel_Catmem_Register("link model edit state", sizeof(LnkT_Edit_State));
        LnkL_Obinit_Editstate = LnkL_Obtype_Editstate != nullptr;
    }
    auto *st = static_cast<LnkT_Edit_State *>(
        LnkL_Obtype_Editstate ? Kel_Catmem_Alloc(LnkL_Obtype_Editstate, sizeof(LnkT_Edit_State))
                              : nullptr);
    if (!st) {
        alloc_failed();
        return 0;
    }
    PmT_Link_Model *lm = m->link_model;
    // Borrowed, not copied: the dialog must be closed before the link model's contents are emptied
    // or read anew, which is what release in pm_lnk.cpp takes care of.
    st->link_model = lm;
    st->env = env;
    Kel_Str_Dyn_Replace(&st->name, m->name);
    for (int i = 0; i < kTypes; i++) st->type_names[i] = kTypeNames[i];

    /* A link model that supports no type supports all four. */
    if (!lm->data) lm->data = nt_link_model_data_create();
    // Stays true only if all four icon slots are empty. A model with just a bus icon keeps its
    // other three types unsupported, while one without any icon gets the four defaults. They are
    // written into the link model itself, before the dialog takes its copy.
    bool none = true;
    for (int i = 0; lm->data && i < kTypes; i++) none = none && empty(*data_field(lm->data, i));
    if (lm->data && none)
        for (int i = 0; i < kTypes; i++) Kel_Str_Dyn_Replace(data_field(lm->data, i), kDefaultIcons[i]);
    bool ok = lm->data && pm_lnk_model_data_copy(&st->link_data, lm->data) == 1;
    // Turns "" into null in the copy, so that the dialog has one form of "no value" in its slots:
    // a tooltip stored as "" is freed and its slot becomes null.
    for (int i = 0; ok && i < 6; i++)
        if (*data_field(&st->link_data, i) && !**data_field(&st->link_data, i)) {
            Kel_Free_Memory(*data_field(&st->link_data, i));
            *data_field(&st->link_data, i) = nullptr;
        }

    EdsT_Intf_Tables &t = st->tables;
    // From here a failure travels on as null: without definitions there are no rows, and without
    // rows no assignments. The single test before Hux_Dbox_Create catches all of them, so the
    // steps between need no exits of their own.
    st->attr_defs = ok ? pm_lnk_intf_attr_defs(lm) : nullptr;
    st->intf_descs = obj_attr_idlist_copy(lm->intf_descs);
    Obj_AD_Dbox_Registry_Init(&st->ad_registry);
    t.variant = EDSC_INTF_MODEL;
    t.attr_rules = kLinkAttrRules;
    // The shared table code reports a change through this callback, which sets the dialog's
    // changed flag and redraws it.
    t.changed_set = pm_lnk_pr_attr_edit_changed_set;
    t.keywords = Kel_Textlist_Copy(lm->keywords);
    t.rows = st->attr_defs && st->intf_descs ? eds_intf_rows_build(st->attr_defs, st->intf_descs)
                                             : nullptr;
    t.assignments = t.rows ? obj_attr_assignlist_copy(lm->assignments) : nullptr;
    // Works on the dialog's copy, against the rows just built; the link model's own assignments
    // stay as they are until a save.
    if (t.assignments) obj_attr_assignlist_invalid_strip(t.assignments, t.rows);
    // A plain second pointer to the list the state owns. Whoever replaces st->attr_defs must set
    // this one too, as pm_lnk_dbox_attrs_refresh does. The interface descriptions are handed over
    // by address instead, so a list swapped through the tables is seen by the state as well.
    t.attr_defs = st->attr_defs;
    t.intf_descs = &st->intf_descs;
    t.registry = &st->ad_registry;
    // Documentation, tooltip and type slots point into st->link_data, so what is written through
    // them lands directly in the copy that the save reads.
    t.doc_file = data_field(&st->link_data, 4);
    t.tooltip = data_field(&st->link_data, 5);
    t.doc_title = "Link Attributes";
    t.type_count = kTypes;
    t.type_titles = kTypeTitles;
    t.types_refusal = "At least one link type must be supported.";
    for (int i = 0; i < kTypes; i++) {
        t.type_labels[i] = kTypeNames[i];
        t.default_icons[i] = kDefaultIcons[i];
        t.type_slots[i] = data_field(&st->link_data, i);
    }

    // With the initial point (2, 2) the box runs from (2, 2) to (662, 452).
    const HuxT_Point at = LnkI_Pr_Attr_Dbox_Location;
    HuxT_Bbox rect = box(at.x, at.y, at.x + 660, at.y + 450);
    HuxT_Dbox *d = ok && st->name && t.keywords && t.rows && t.assignments
                       ? Hux_Dbox_Create(kTitle, &rect, 16, st)
                       : nullptr;
    if (!d) {
        // The close procedure is not attached yet, so nobody else would free the state; it has to
        // be done by hand here.
        state_free(st);
        alloc_failed();
        return 0;
    }
    t.dbox = d;
    // Marks the dialog as open: from now on a further call of this function returns without
    // building a second one.
    env->link_dbox = d;
    Hux_Dbox_Help_Card_Set(d, "edit_link_model");
    // From here the state belongs to the dialog and is freed by its close procedure, no longer by
    // this function.
    Hux_Dbox_Action_Set(d, 6, pm_lnk_pr_attr_edit_state_destroy);
    build(d, st);
    Hux_Dbox_Show(d);
    // The next dialog is offset so that it does not cover this one exactly: after (2, 2) comes
    // (22, 22).
    LnkI_Pr_Attr_Dbox_Location.x = static_cast<short>(LnkI_Pr_Attr_Dbox_Location.x + 20);
    LnkI_Pr_Attr_Dbox_Location.y = static_cast<short>(LnkI_Pr_Attr_Dbox_Location.y + 20);
    Hux_Restore_Button();
    return 0;
}

/* ========================================================================
** The save and the close
*/
int pm_lnk_pr_attr_edit_save(HuxT_Dbox *edit_dbox_ptr) {
    // Moves the dialog's copies into the link model in two phases: first everything that can fail
    // is allocated, then the old contents are replaced. It returns 1 when done or when there is no
    // state, and -1 with the link model as it was.
    KEL_FN("pm_lnk_pr_attr_edit_save");
    LnkT_Edit_State *st = pm_lnk_edit_state(edit_dbox_ptr);
    if (!st) return 1;
    PmT_Link_Model *lm = st->link_model;
    EdsT_Intf_Copies c; /* everything copied first: a failure changes nothing */
    // This also returns other than 1 for values that do not validate; the -1 then passes through
    // prepare and stops the write before the file is touched.
    if (eds_intf_copies_make(&st->tables, &c) != 1) return -1;
    NtT_Link_Model_Data *data = nt_link_model_data_create();
    if (!data || pm_lnk_model_data_copy(data, &st->link_data) != 1) {
        // The link model is still untouched at this point. The four copies in c belong to this
        // function by now, so each has to be freed before leaving.
        nt_link_model_data_destroy(data);
        Kel_Textlist_Destroy(c.comments);
        obj_attr_idlist_destroy(c.intf_descs);
        obj_attr_assignlist_destroy(c.assignments);
        Kel_Textlist_Destroy(c.keywords);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", "Model is not saved.", nullptr);
        return -1;
    }
    /* The lists of the record stay; their contents are replaced. */
    Kel_Textlist_Lines_Dealloc(lm->comments);
    for (int i = 0; i < Kel_Textlist_Count(c.comments); i++)
        Kel_Textlist_Append(lm->comments, Kel_Textlist_Line_Get(c.comments, i));
    Kel_Textlist_Destroy(c.comments);
    /* The record's lists stay; their entries are the copies'. */
    auto move_into = [](KelT_Ll_Desc *into, KelT_Ll_Desc *from, void (*destroy_one)(void *)) {
        // The old entries are destroyed, then the new ones change owner by pointer, and
        // Kel_Ll_Destroy drops just the emptied-out shell of the source list. With 3 old and 5 new
        // entries, 3 are destroyed and 5 appended. Between the destroying and the clear the list
        // holds dangling pointers, so nothing may read it there.
        for (int i = 0; i < into->count; i++) destroy_one(into->items[i]);
        Kel_Ll_Clear(into);
        for (int i = 0; i < from->count; i++) Kel_Ll_Append_Tail(into, from->items[i]);
        Kel_Ll_Destroy(from);
    };
    move_into(lm->intf_descs, c.intf_descs, [](void *d) {
        obj_attr_intf_desc_destroy(static_cast<ObjT_Attr_Intf_Desc *>(d));
    });
    move_into(lm->assignments, c.assignments,
              [](void *a) { obj_attr_assign_destroy(static_cast<ObjT_Attr_Assign *>(a)); });
    // Unlike the lists, this record is replaced as a whole, so a pointer to lm->data must not be
    // kept across a save. The dialog's slots point into its own link_data and stay valid.
    nt_link_model_data_destroy(lm->data);
    lm->data = data;
    Kel_Textlist_Lines_Dealloc(lm->keywords);
    // The transfer fills the link model's list, but the source list itself remains ours to
    // destroy.
    Kel_Textlist_Transfer(lm->keywords, c.keywords);
    Kel_Textlist_Destroy(c.keywords);
    // Reached only after all parts are moved; a save that failed leaves the changed flag as it
    // was.
    st->changed = 0;
    return 1;
}

// Called by the shared tables, possibly for a dialog whose state is already detached, which is
// then ignored. The forced refresh makes the change visible at once.
extern "C" void pm_lnk_pr_attr_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    LnkT_Edit_State *st = pm_lnk_edit_state(edit_dbox_ptr);
    if (!st) return;
    st->changed = changed;
    Hux_Dbox_Refresh_Force(edit_dbox_ptr);
}

// Runs when the dialog closes. A second call finds no state and does nothing, so the state is not
// freed twice.
extern "C" int pm_lnk_pr_attr_edit_state_destroy(HuxT_Dbox *edit_dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("pm_lnk_pr_attr_edit_state_destroy");
    LnkT_Edit_State *st = pm_lnk_edit_state(edit_dbox_ptr);
    if (!st) return 1;
    // Detached before anything is freed, so that a callback arriving during the teardown finds no
    // state instead of a half-freed one.
    Hux_Dbox_State_Set(edit_dbox_ptr, nullptr);
    // Passes the address of the environment's dialog pointer, since a new dialog can open only
    // when that pointer is null. This must come before state_free, because st->env is read here.
    eds_intf_dbox_closed(edit_dbox_ptr, st->env ? &st->env->link_dbox : nullptr,
                         &LnkI_Pr_Attr_Dbox_Location);
    state_free(st);
    return 1;
}

extern "C" int pm_lnk_pr_attr_edit_attr_table_data_destroy(HuxT_Control *) { return 1; }

void pm_lnk_dbox_attrs_refresh(PmT_Env_State *env) {
    // Without an open dialog there is nothing to update; the next opening builds its definitions
    // from the link model anyway.
    LnkT_Edit_State *st = env ? pm_lnk_edit_state(env->link_dbox) : nullptr;
    if (!st) return;
    KelT_Ll_Desc *defs = pm_lnk_intf_attr_defs(st->link_model);
    if (!defs) return; /* out of memory: the dialog shows what it showed */
    // The new definitions exist before the old ones go, and both pointers to them are set in one
    // step, so neither the state nor the tables keep the freed list.
    obj_attrdlist_destroy(st->attr_defs);
    st->attr_defs = st->tables.attr_defs = defs;
    // The order matters: the rows are refilled from the new definitions first, and the assignments
    // are then checked against those rows. Stripping before the refill would judge them by the old
    // attributes.
    eds_intf_rows_refill(&st->tables);
    if (st->tables.rows && st->tables.assignments)
        obj_attr_assignlist_invalid_strip(st->tables.assignments, st->tables.rows);
    eds_intf_assignments_changed(&st->tables);
    Hux_Dbox_Refresh_Force(env->link_dbox);
}

/* ========================================================================
** The tables: the shared procedures, and the clicks that mark the model
*/
extern "C" int pm_lnk_pr_attr_edit_keyword_entry_edit(HuxT_Control *ctl, int row, int column) {
    LnkT_Edit_State *st = state_of_ctl(ctl);
    if (!st) return -1;
    const int rc = eds_intf_keyword_edit(ctl, row, column);
    // The shared procedure is asked first, and the model is marked only when it answers 1. The
    // other two tables mark the model before they ask.
    if (rc == 1) model_touch(st);
    return rc;
}

extern "C" const char *pm_lnk_pr_attr_edit_keyword_entry_display(HuxT_Control *ctl, int row,
                                                                 int column) {
    return eds_intf_keyword_display(ctl, row, column);
}

extern "C" int pm_lnk_pr_attr_edit_keyword_entry_convert(HuxT_Control *ctl, int row, int col,
                                                         const char *text, HuxT_Value *value) {
    return eds_intf_keyword_convert(ctl, row, col, text, value);
}

extern "C" int pm_lnk_pr_attr_edit_keyword_entry_store(HuxT_Control *ctl, int row, int column,
                                                       HuxT_Value *value) {
    return eds_intf_keyword_store(ctl, row, column, value);
}

extern "C" int pm_lnk_pr_attr_edit_keyword_add_op(HuxT_Control *ctl) {
    return eds_intf_keyword_add_op(ctl);
}

extern "C" int pm_lnk_pr_attr_edit_keyword_delete_op(HuxT_Control *ctl) {
    return eds_intf_keyword_delete_op(ctl);
}

extern "C" int pm_lnk_pr_attr_edit_objtype_entry_edit(HuxT_Control *ctl, int row, int column) {
    LnkT_Edit_State *st = state_of_ctl(ctl);
    // A row outside the four types is turned away before the model is marked: rows 0 to 3 mark it,
    // -1 and 4 leave it alone. The column is not checked here.
    if (!st || row < 0 || row >= kTypes) return -1;
    model_touch(st); /* any click in the table, a refused one too */
    return eds_intf_objtype_edit(ctl, row, column);
}

extern "C" const char *pm_lnk_pr_attr_edit_objtype_entry_display(HuxT_Control *ctl, int row,
                                                                 int column) {
    return eds_intf_objtype_display(ctl, row, column);
}

// Answers 1 without looking at the text or setting a value. Together with the store below, which
// does the same, this means no typed text reaches the type slots by this way.
extern "C" int pm_lnk_pr_attr_edit_objtype_entry_convert(HuxT_Control *, int, int, const char *,
                                                         HuxT_Value *) {
    return 1;
}

extern "C" int pm_lnk_pr_attr_edit_objtype_entry_store(HuxT_Control *, int, int, HuxT_Value *) {
    return 1;
}

extern "C" int pm_lnk_pr_attr_edit_attr_edit(HuxT_Control *ctl, int row, int column) {
    LnkT_Edit_State *st = state_of_ctl(ctl);
    if (!st) return -1;
    // Only a click on an existing row marks the model: with 12 rows, row 11 does and row 12 does
    // not. The click goes on to the shared procedure in both cases, and its answer is returned.
    if (row >= 0 && st->tables.rows && row < st->tables.rows->count) model_touch(st);
    return eds_intf_attr_edit(ctl, row, column);
}

extern "C" const char *pm_lnk_pr_attr_edit_attr_display(HuxT_Control *ctl, int row, int column) {
    return eds_intf_attr_display(ctl, row, column);
}

extern "C" int pm_lnk_pr_attr_edit_attr_convert(HuxT_Control *ctl, int row, int col,
                                                const char *text, HuxT_Value *value) {
    return eds_intf_attr_convert(ctl, row, col, text, value);
}

extern "C" int pm_lnk_pr_attr_edit_attr_store(HuxT_Control *ctl, int row, int column,
                                              HuxT_Value *value) {
    return eds_intf_attr_store(ctl, row, column, value);
}

/* ========================================================================
** The buttons
*/
extern "C" int pm_lnk_pr_attr_edit_doc(HuxT_Control *ctl) {
    // The result of the shared operation is dropped and the button reports 1 regardless, whereas
    // the properties button passes its result on.
    eds_intf_doc_op(ctl);
    return 1;
}

extern "C" int pm_lnk_pr_attr_edit_props(HuxT_Control *ctl) { return eds_intf_props_op(ctl); }

/* Rename/Merge Attributes: the names in use are those of every network
** object's attributes, the model's own attributes and those the interface
** can show. */
extern "C" int pm_lnk_pr_attr_edit_ids(HuxT_Control *ctl) {
    LnkT_Edit_State *st = state_of_ctl(ctl);
    if (!st) return 1;
    // Static, so that its address stays valid after this function has returned, however long the
    // rename dialog uses it.
    static const EdsT_Intf_Names_Source objects = {nt_attr_inst_attrs_names_get, 255};
    // The model attributes are looked up at the click, not kept from the opening, so a list that
    // attrs_store has put in place meanwhile is the one used.
    eds_intf_ids_open(&st->tables, &objects, 1, nullptr, st->link_model->model_attrs);
    return 1;
}
