/*
** Small pieces the model dialogs of the palette share (the derived model
** editors and the model description views): control placement, texts,
** error prints and the release of a derived node model record.
*/
#ifndef NT_MODEL_DBOX_H
#define NT_MODEL_DBOX_H

#include <dlfcn.h>
#include <stdio.h>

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

/* Frees a derived node model record with what it holds of the model
** utilities' (its model data and self-description). */
inline void node_record_free(ObjT_Deriv_Mod *r) {
    if (!r) return;
    nd_model_data_destroy(static_cast<NdT_Model_Data *>(r->model_data));
    Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(r->selfdesc));
    r->model_data = r->selfdesc = nullptr;
    obj_deriv_mod_destroy(r);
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

} // namespace nt_model_dbox

#endif /* NT_MODEL_DBOX_H */
