/*
** The object library's derived model reader and the registry of value
** dialogs held as sensitive areas of the objects they edit.
*/
#include <string.h>

#include <unordered_map>

#include "obj.h"

/* ------------------------------------------------------------------------
** Derived model reader
*/
extern "C" void obj_deriv_mod_init(ObjT_Deriv_Mod_State *state) {
    if (state) memset(state, 0, sizeof *state);
}

extern "C" int obj_deriv_mod_tfile_read(int kind, const char *name, int a3, int a4,
                                        ObjT_Deriv_Mod_Read_Proc reader,
                                        ObjT_Deriv_Mod_State *state, void *a7, int options) {
    (void)a3;
    (void)a4;
    (void)a7;
    (void)options;
    if (!state || !reader || !name || Kel_Tfile_Exists(kind, name) != 1) return -1;
    size_t size = 0;
    char *text = Kel_Tfile_Read(kind, name, &size);
    if (!text) return -1;
    int rc = reader(state, text, size);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    state->kind = kind;
    return 1;
}

extern "C" void obj_deriv_mod_reset(ObjT_Deriv_Mod_State *state) {
    if (state) memset(state, 0, sizeof *state);
}

/* No derived model records are kept: no name is a derived model's. */
extern "C" int obj_dmod_base_name_get(const char *, int, char *) { return -1; }

/* No help viewer: nothing to show. */
extern "C" void Obj_Object_Help(ObjT_Object *) {}

/* ------------------------------------------------------------------------
** Sensitive areas of value dialogs
*/
namespace {
std::unordered_map<void *, ObjT_Object *> &sensareas() {
    static auto *m = new std::unordered_map<void *, ObjT_Object *>; /* lives for the process */
    return *m;
}
} // namespace

extern "C" void obj_hux_sensarea_register(ObjT_Object *obj, void *dbox) {
    if (dbox) sensareas()[dbox] = obj;
}

extern "C" void obj_hux_sensarea_deregister(ObjT_Object *obj, void *dbox) {
    (void)obj;
    sensareas().erase(dbox);
}

extern "C" ObjT_Object *obj_hux_sensarea_object_get(void *dbox) {
    auto it = sensareas().find(dbox);
    return it == sensareas().end() ? nullptr : it->second;
}

extern "C" void obj_hux_sensareas_close(ObjT_Object *obj) {
    if (!obj) return;
    for (auto it = sensareas().begin(); it != sensareas().end();)
        it = it->second == obj ? sensareas().erase(it) : std::next(it);
}
