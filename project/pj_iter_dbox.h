/*
** The declarative dialog builder of the project editor: a dialog made from
** a sequence of element declarations placed at a cursor that runs left to
** right along rows, with enable and value dependencies between elements
** and validators on edit fields.  The traffic growth dialog
** (pj_iter_config.cpp) is built on it.  Internal to pralo.
**
** Ownership: the state owns its elements, and an element owns the
** dependency pairs handed to it in its declaration (also when the
** declaration is refused).  The state is the toolkit dialog's state record
** (Hux_Dbox_State_Set), so a control finds its element; a dialog that needs
** more state derives its record from PjT_Iter_Dbox_State.
*/
#ifndef PJ_ITER_DBOX_H
#define PJ_ITER_DBOX_H

#include <memory>
#include <unordered_map>
#include <vector>

#include "hux.h"

/* Element kinds. */
enum {
    PjC_Iter_Ui_Label = 0,
    PjC_Iter_Ui_Edit_Field = 1,
    PjC_Iter_Ui_Popup_Menu = 2,
    PjC_Iter_Ui_Table = 3,
    PjC_Iter_Ui_Checkbox = 4,
    PjC_Iter_Ui_Button = 5,
    PjC_Iter_Ui_Mutex_Boxes = 6,
    PjC_Iter_Ui_Hgroove = 7,
    PjC_Iter_Ui_Newline = 8,
    PjC_Iter_Ui_Hspace = 9,
    PjC_Iter_Ui_Vspace = 10 /* recorded as kind 9, as the horizontal space */
};

struct PjT_Iter_Ui_Elem;
/* An enable test: 1 enables the dependents, 0 disables them. */
typedef int (*PjT_Iter_Enable_Proc)(PjT_Iter_Ui_Elem *source);
/* A value dependency: updates the dependent from the source. */
typedef void (*PjT_Iter_Value_Proc)(PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *source);
/* A validator of an edit field: 1 accepts its text. */
typedef int (*PjT_Iter_Validator)(HuxT_Control *ctl);

/* A dependent's id and its procedure (one of the two, by the list that
** holds the pair). */
struct PjT_Iter_Dep_Pair {
    int id;
    PjT_Iter_Enable_Proc enable;
    PjT_Iter_Value_Proc value;
};

typedef std::vector<std::unique_ptr<PjT_Iter_Dep_Pair>> PjT_Iter_Dep_List;

struct PjT_Iter_Ui_Elem {
    HuxT_Dbox *dialog = nullptr;
    int kind = 0;
    HuxT_Control *control = nullptr; /* none for rows, grooves and spaces */
    short x = 0, y = 0, width = 0, height = 0;
    HuxT_Ctl_Proc previous_focus = nullptr; /* edit fields: the focus procedure replaced */
    int id = 0;                             /* several elements may share one */
    /* Shared by the boxes of one mutually exclusive group. */
    std::shared_ptr<PjT_Iter_Dep_List> enable_dependents;
    std::shared_ptr<PjT_Iter_Dep_List> value_dependents;
    PjT_Iter_Validator validator = nullptr; /* edit fields only */
};

struct PjT_Iter_Dbox_State {
    HuxT_Dbox *dialog = nullptr;
    std::vector<std::unique_ptr<PjT_Iter_Ui_Elem>> elements; /* in declaration order */
    short right_extent = 10;
    short bottom_extent = 10;
    short cursor_x = 10;
    short cursor_y = 10;
    int horizontal_spacing = 0;
    int vertical_spacing = 0;
    /* The element of each control, for the toolkit's callbacks. */
    std::unordered_map<HuxT_Control *, PjT_Iter_Ui_Elem *> by_control;
    virtual ~PjT_Iter_Dbox_State() = default;
};

/* A table column as declared: its title and width (-1: the title's width
** in font 4 plus 20). */
struct PjT_Iter_Table_Column {
    const char *title;
    int width;
};

/* The arguments of a declaration; each kind reads its own:
**   label: text
**   edit field: name, description, text (initial), width, height, deps
**   pop-up menu: name, description, options, current, items, deps
**   table: name, description, options, rows, visible_rows, columns, the
**          five procedures, deps
**   check box: name, description, label, options, current (state), deps
**   button: name, description, label, options, is_default, action
**   mutually exclusive boxes: name (the group's), description, options,
**          vertical, items (the labels), current (the checked index), deps
**   horizontal space: width; vertical space: height. */
struct PjT_Iter_Elem_Args {
    const char *text = "";
    const char *name = "";
    const char *description = "";
    const char *label = "";
    int options = 0;
    int width = 0;
    int height = 0;
    int current = 0;
    int vertical = 0;
    int is_default = 0;
    std::vector<const char *> items;
    int rows = 0;
    int visible_rows = 0;
    std::vector<PjT_Iter_Table_Column> columns;
    HuxT_Table_Cell_Proc click = nullptr;
    HuxT_Table_Display_Proc display = nullptr;
    HuxT_Table_Convert_Proc convert = nullptr;
    HuxT_Table_Store_Proc store = nullptr;
    HuxT_Table_Cell_Proc tab = nullptr;
    HuxT_Ctl_Proc action = nullptr;
    /* Pairs made by the two creators below; the element takes them. */
    std::vector<PjT_Iter_Dep_Pair *> enable_deps;
    std::vector<PjT_Iter_Dep_Pair *> value_deps;
};

/* A button of a right-to-left row. */
struct PjT_Iter_Button_Decl {
    int id;
    const char *name;
    const char *description;
    int options;
    int is_default;
    const char *label;
    HuxT_Ctl_Proc action;
};

/* Empty element list, cursor and extents at (10, 10); the spacings stay
** as they were (0 in a new state). */
void pj_iter_hux_dbox_state_init(PjT_Iter_Dbox_State *state);
void pj_iter_hux_dbox_horiz_spacing_set(PjT_Iter_Dbox_State *state, int pixels);
void pj_iter_hux_dbox_vert_spacing_set(PjT_Iter_Dbox_State *state, int pixels);

/* Places the element and its control at the cursor, adds the control to
** the dialog and advances the cursor.  An unknown kind reports "Invalid UI
** element type." and adds nothing. */
void pj_iter_hux_dbox_elem_add(PjT_Iter_Dbox_State *state, int kind, int id,
                               const PjT_Iter_Elem_Args &args);
/* A row of buttons ending at the right extent, each next one 10 pixels
** left of the previous one, at the cursor's row; the cursor and the right
** extent stay. */
void pj_iter_hux_dbox_right_to_left_buttons_add(PjT_Iter_Dbox_State *state, int count,
                                                const PjT_Iter_Button_Decl *buttons);

/* New pairs, the caller's until handed to a declaration; null (and "Out of
** memory.") when memory runs out. */
PjT_Iter_Dep_Pair *pj_iter_elem_id_enable_dep_func_pair_create(int id, PjT_Iter_Enable_Proc proc);
PjT_Iter_Dep_Pair *pj_iter_elem_id_value_dep_func_pair_create(int id, PjT_Iter_Value_Proc proc);

/* The first element of that id, or null. */
PjT_Iter_Ui_Elem *pj_iter_ui_elem_by_id_get(PjT_Iter_Dbox_State *state, int id);
/* Every element of that id, in declaration order. */
std::vector<PjT_Iter_Ui_Elem *> pj_iter_ui_elems_by_id_get(PjT_Iter_Dbox_State *state, int id);
/* The element of the control in its dialog's builder state, or null. */
PjT_Iter_Ui_Elem *pj_iter_ui_elem_by_ctl_get(HuxT_Control *ctl);

/* The dialog's box: (4, 4, right extent + 24, bottom extent + 46). */
void pj_iter_hux_dbox_bounds_get(PjT_Iter_Dbox_State *state, HuxT_Bbox *box);
/* The keyboard focus to the element's control ("Lookup on UI elem id
** failed." when no element has the id). */
void pj_iter_hux_dbox_elem_focus_set(PjT_Iter_Dbox_State *state, int id);
/* Centres the labels of each row in the row's height (after all adds). */
void pj_iter_long_term_study_config_arrange_labels(HuxT_Dbox *dialog);

/* Every element's enable (value) dependencies in element order, then the
** dialog redrawn. */
void pj_iter_hux_dbox_elems_enable_dependencies_handle(PjT_Iter_Dbox_State *state);
void pj_iter_hux_dbox_elems_value_dependencies_handle(PjT_Iter_Dbox_State *state);
/* One element's enable, then value dependencies (a table's store
** procedure runs this for its element). */
void pj_iter_ui_elem_dependencies_handle(PjT_Iter_Ui_Elem *elem);
/* The dialog's draw handler: a horizontal groove at every groove's top. */
int pj_iter_long_term_study_config_draw_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
/* The width of the text's box in that toolkit font. */
int pj_iter_str_width_get(const char *text, int font);

#endif
