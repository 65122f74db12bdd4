/*
** What the model dialogs of the palette share: the derived node and link
** model editors and the node and link model description views are built
** once (nt_model_edit.cpp, nt_model_view.cpp) over a record of what one
** model family differs in (NtT_Model_Kind: typed-file kinds, texts, the
** model utilities' readers, writers and caches, the self-description's
** record, and the procedures that are its own).  Here also the small
** pieces they use: control placement, texts, error prints, the cascade of
** their positions.
*/
#ifndef NT_MODEL_DBOX_H
#define NT_MODEL_DBOX_H

#include <dlfcn.h>
#include <stdio.h>

#include "edskel_intf.h"
#include "nt_int.h"

namespace nt_model_dbox {

inline char *text_dup(const char *t) {
    char *c = nullptr;
    Kel_Str_Dyn_Replace(&c, t ? t : "");
    return c;
}

inline HuxT_Bbox box(int x, int y, int w, int h) {
    return HuxT_Bbox{(short)x, (short)y, (short)(x + w), (short)(y + h)};
}

/* The control once the dialog took it, else null. */
inline HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *c) {
    return c && Hux_Dbox_Ctl_Add(d, c) == 1 ? c : nullptr;
}

inline HuxT_Control *button(HuxT_Dbox *d, const char *name, const char *label, int x, int y,
                            HuxT_Ctl_Proc proc) {
    HuxT_Bbox b = box(x, y, 130, 24);
    return add(d, Hux_Ctl_Button_Create(name, &b, 0, label, proc));
}

inline HuxT_Control *label(HuxT_Dbox *d, const char *name, const char *text, int x, int y,
                           int w) {
    HuxT_Bbox b = box(x, y, w, 20);
    return add(d, Hux_Ctl_Label_Create(name, &b, 0, text));
}

/* Severity 2: fmt of the name, then the second text (or none). */
inline void error2(const char *fmt, const char *name, const char *second) {
    char line[KELC_TFILE_NAME_MAX + 128];
    snprintf(line, sizeof line, fmt, name ? name : "");
    Kel_Error_Print(2, KelS_Program_Name, line, second, nullptr);
}

/* The location global's point, raised by 20 for the next dialog. */
inline HuxT_Point cascade_next(HuxT_Point &at) {
    HuxT_Point here = at;
    at.x = (short)(at.x + 20);
    at.y = (short)(at.y + 20);
    return here;
}

/* Stores the dialog's top left corner in the location global. */
inline void cascade_store(HuxT_Point &at, HuxT_Dbox *d) {
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(d, &r);
    at = HuxT_Point{(short)r.x1, (short)r.y1};
}

typedef void (*Selfdesc_Update_Proc)(NdT_Selfdesc *new_record, void *client_state,
                                     int inherited, void *update_data);
typedef HuxT_Dbox *(*Selfdesc_Open_Proc)(void **slot, void *client_state,
                                         Selfdesc_Update_Proc update, const char *name,
                                         int options, void *update_data);

/* Opens the node editor's self-description palette on *slot, refused
** while the slot's record shows one already: 1, or -1 after its message.
** The node editor library comes later in the link order (it links the
** interface tables, which link this library): its entry is found by name. */
inline int node_selfdesc_open(NdT_Selfdesc **slot, void *client_state, Selfdesc_Update_Proc update,
                              const char *name, int options, void *update_data) {
    if (*slot && (*slot)->dbox) {
        Hux_Msg(1, "The node self-description dialog box is already open", nullptr, nullptr);
        return -1;
    }
    auto open = reinterpret_cast<Selfdesc_Open_Proc>(dlsym(RTLD_DEFAULT, "Nd_Dbox_Pal_Selfdesc_Open"));
    if (!open) {
        Kel_Error_Print(2, KelS_Program_Name, "The node editor is not loaded:",
                        "its self-description dialog cannot open.", nullptr);
        return -1;
    }
    open(reinterpret_cast<void **>(slot), client_state, update, name, options, update_data);
    return 1;
}

/* ========================================================================
** A model family
*/
struct NtT_Model_View_State;
struct NtT_Model_Edit_State;

/* What the node and the link model dialogs differ in.  Texts with "%s"
** take the model's name. */
struct NtT_Model_Kind {
    int base_kind;        /* typed-file kind of a base model: 6 or 50 */
    int deriv_kind;       /* of a derived model: 49 or 51 */
    HuxT_Point *location; /* where the next view or editor of the family opens */

    /* The supported object types: rows in this order, the model data's
    ** icon name field of each, and what switching one on gives it. */
    int type_count;
    const char *const *type_names;    /* "fixed", ... / "simplex", ... */
    const char *const *default_icons; /* "fixed_comm", ... / "simp_pt_lk", ... */
    const char *const *type_titles;   /* of the editor's "obj_types" columns */
    const char *types_refusal;        /* "At least one node type must be supported." */

    /* The model utilities' model data record (icon names, then doc_file
    ** and tooltip) and the self-description record of the family. */
    int data_fields; /* the record's texts, icon names first */
    char **(*data_field)(void *data, int i);
    void (*data_destroy)(void *data);
    /* The model's icon names (type_count buffers of OBJC_TEXT_SIZE): 1 or -1. */
    int (*icon_names_get)(const char *name, char icons[][OBJC_TEXT_SIZE]);
    ObjT_Deriv_Mod_Read_Proc data_read;
    ObjT_Deriv_Mod_Write_Proc data_write;
    ObjT_Deriv_Mod_Selfdesc_Read_Proc selfdesc_read;
    ObjT_Deriv_Mod_Selfdesc_Get_Proc selfdesc_get;
    ObjT_Deriv_Mod_Write_Proc selfdesc_write;
    void *(*selfdesc_create)(void);
    void *(*selfdesc_copy)(const void *selfdesc); /* null: an empty one */
    void (*selfdesc_destroy)(void *selfdesc);
    /* Closes a dialog open on the self-description record (null: none
    ** needs it). */
    void (*selfdesc_close)(void *selfdesc);
    /* A base model's comments, keywords, model data and self-description,
    ** each a new copy: 1, or -1 when the model cannot be read. */
    int (*base_take)(const char *name, KelT_Textlist **comments, KelT_Textlist **keywords,
                     void **data, void **selfdesc);
    /* The caches of derived models, model data and keywords. */
    void (*dmod_cache_clear)(void);
    int (*data_cache_replace)(const char *name, const void *data);
    int (*keywords_cache_replace)(const char *name, const KelT_Textlist *keywords);

    /* Texts. */
    const char *base_exists;       /* "A base node model %s already exists" */
    const char *deriv_unreadable;  /* "Unable to read derived node model (%s)." */
    const char *parent_unreadable; /* "Unable to read parent node model (%s)." */
    const char *record_failed;     /* "Unable to create derived node model." */
    const char *edit_failed;       /* "Unable to create node model edit dialog." */
    const char *edit_package;      /* package of "Tried to create ..." */
    const char *edit_help_card;    /* "derived_node_models" */
    const char *edit_types_label;  /* "Node Types:" */
    const char *doc_button;        /* "Node Documentation" */
    const char *edit_doc_help;     /* "Set the online documentation for this node" */
    const char *view_category;     /* "node model view state" */
    const char *edit_category;     /* "node model edit state" */
    const char *view_title;        /* "Node Model Description: %s" */
    const char *view_help_card;    /* "nt_node_model_desc" */
    const char *view_doc_help;     /* "View the online documentation for this node" */
    const char *view_types_label;  /* "Supported Node Types:" */
    const char *const *view_type_titles; /* "Node Type", "Default Icon" */
    const char *view_failed;       /* "Unable to create node model view dialog." */
    const char *view_lists_failed; /* ... when its lists cannot be made */
    const char *view_unreadable;   /* "Could not load node model (%s)." */
    const char *view_base_unreadable;   /* "Could not load base node model (%s)." */
    const char *derive_base_unreadable; /* "Could not load parent base node model (%s)." */
    const char *derive_deriv_unreadable; /* "Could not load parent derived node model (%s)." */

    /* The family's own procedures (the rest are the same for both). */
    HuxT_Ctl_Proc view_parent_op, view_selfdesc, edit_selfdesc, view_doc;
    void (*changed_set)(HuxT_Dbox *edit_dbox_ptr, int changed);
    int (*view)(const char *model_name);
    void (*edit)(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr);

    /* The interface: the attributes a base model offers with its
    ** assignments (the model utilities' procedure; null: none), the
    ** documentation dialog's title, and the rules the family adds to the
    ** attribute table (EDSC_INTF_* bits). */
    ObjT_Deriv_Mod_Attrs_Get_Proc attrs_get;
    const char *doc_title;
    int attr_rules;
};

/* The node family (nt_node_view.cpp) and the link family (nt_link_view.cpp). */
extern const NtT_Model_Kind NtI_Node_Model_Kind;
extern const NtT_Model_Kind NtI_Link_Model_Kind;

/* Frees a derived model record with what it holds of the model
** utilities' (its model data and self-description); null does nothing. */
void record_free(const NtT_Model_Kind &k, ObjT_Deriv_Mod *r);
/* The memory category of the family's view (view 1) or editor states. */
KelT_Catmem_Desc *state_category(const NtT_Model_Kind &k, int view);

/* ------------------------------------------------------------------------
** The description view (nt_model_view.cpp)
*/
struct NtT_Model_View_State {
    const NtT_Model_Kind *kind;
    ObjT_Deriv_Mod *deriv_mod; /* the record read for the view */
    char *model_name;
    char *parent_name; /* "(none)" for a base model */
    KelT_Textlist *type_names;
    KelT_Textlist *type_icons;
    KelT_Textlist *comments;
    KelT_Textlist *keywords;
    void *model_data;
    KelT_Ll_Desc *attr_defs;         /* AttrT_Def *, copies */
    KelT_Ll_Desc *attr_assignments;  /* ObjT_Attr_Assign *: status and value */
    void *selfdesc;                  /* the view's own copy */
    ObjT_AD_Dbox_Registry attr_dbox_registry; /* the properties dialogs opened here */
    EdsT_Intf_Tables tables;         /* the keyword table's record */
};

NtT_Model_View_State *view_state(HuxT_Dbox *d);
int view_open(const NtT_Model_Kind &k, const char *model_name);
const char *view_attr_display(HuxT_Control *ctl, int row, int column);
int view_attr_edit(HuxT_Control *ctl, int row, int column);
const char *view_objtype_display(HuxT_Control *ctl, int row, int column);
int view_props(HuxT_Control *ctl);
int view_doc(HuxT_Control *ctl);
int view_close(HuxT_Control *ctl);
int view_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *);
int view_edit_op(HuxT_Control *ctl);
int view_derive_op(HuxT_Control *ctl);
/* The name of the button's data (View Parent) or of the icon control. */
int view_parent_op(const NtT_Model_Kind &k, HuxT_Control *ctl);
int view_icon_op(const NtT_Model_Kind &k, HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** The derived model editor (nt_model_edit.cpp)
*/
struct NtT_Model_Edit_State {
    const NtT_Model_Kind *kind;
    HuxT_Dbox *dbox;
    ObjT_Deriv_Mod *deriv_mod; /* owned; its model_data and selfdesc too */
    char *model_name;          /* "" for a new model until its first save */
    char *save_name;
    int changed;
    int lock_flag;       /* the lock word of the model's file */
    void *selfdesc;      /* working copy */
    int selfdesc_db_current;
    KelT_Ll_Desc *attr_defs; /* the parent's attributes (copies) */
    /* The assignments as read at opening, the parent's hidden ones with
    ** them: the names those hide stay in use whatever a save does to the
    ** record's list. */
    KelT_Ll_Desc *orig_assignments;
    ObjT_AD_Dbox_Registry attr_dbox_registry;
    EdsT_Intf_Tables tables; /* assignments: one per row, by the row's name */
};

NtT_Model_Edit_State *edit_state(HuxT_Dbox *d);
void edit_open(const NtT_Model_Kind &k, const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr);
void edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed);
int edit_close_op(HuxT_Control *ctl);
int edit_view_op(HuxT_Control *ctl);
int edit_save_op(HuxT_Control *ctl);
int edit_save(const char *model_name, void *edit_dbox_ptr);
int edit_save_model(NtT_Model_Edit_State *st);
int edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *);
void edit_save_cancel(void *);

} // namespace nt_model_dbox

#endif /* NT_MODEL_DBOX_H */
