/*
** The special handlers of the external system port's and model's
** attributes: the erase and draw hooks that keep the canvas in step with a
** change, and the tests that refuse a name or a size that would break the
** chip's geometry.  The object handed in is the attribute object; its
** owner is the port or the model.  Drawing goes to the current model with
** the handlers' origin.
*/
#include <string.h>

#include "esys_int.h"

// The handlers work in pairs around a change of an attribute: the pre hook runs while the old
// value is in place and takes the old picture away, and the post hook brings derived geometry up
// to date and draws the new one. The tests decide beforehand whether a value is accepted. The
// owner is cast without a check of its type, so port handlers may be attached only to port objects
// and model handlers only to model objects.
static EsdT_Port *owner_port(ObjT_Object *obj) {
    return obj ? static_cast<EsdT_Port *>(obj->owner) : nullptr;
}
static EsdT_Model *owner_model(ObjT_Object *obj) {
    return obj ? static_cast<EsdT_Model *>(obj->owner) : nullptr;
}

/* Drawing reaches the canvas only for a port of the current model: a port
** on the clipboard or being built has no picture to keep in step. */
static bool drawn(EsdT_Port *p) {
    // Membership is looked up in the port list on each call, so a port counts as drawn only while
    // it is in the current model's list.
    EsdT_Model *m = EsdI_Model_Ptr;
    return p && m && m->ports && Kel_Ll_Position_Of(m->ports, p) >= 0;
}

/* ========================================================================
** Drawing hooks
*/
extern "C" void esdsp_hndl_name_pre_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    // The same draw call serves both hooks: before the insert it goes over the old name, after it
    // puts up the new one. The two calls must stay paired, with the same origin.
    EsdT_Port *p = owner_port(obj);
    if (drawn(p)) esys_port_name_draw(EsdI_Model_Ptr, p, &EsdI_Hndl_Org);
}
extern "C" void esdsp_hndl_name_post_insert(ObjT_Object *obj, ObjT_Attr *a,
                                            const ObjT_Attr_Value *v) {
    esdsp_hndl_name_pre_insert(obj, a, v);
}

// The test for a drawn port sits here and in port_draw, so the hooks below can call them for any
// port.
static void port_erase(ObjT_Object *obj) {
    EsdT_Port *p = owner_port(obj);
    if (drawn(p)) esys_port_erase(EsdI_Model_Ptr, p, &EsdI_Hndl_Org);
}
static void port_draw(ObjT_Object *obj) {
    EsdT_Port *p = owner_port(obj);
    if (drawn(p)) esys_port_draw(EsdI_Model_Ptr, p, &EsdI_Hndl_Org);
}

extern "C" void esdsp_hndl_dimension_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                                const ObjT_Attr_Value *) {
    port_erase(obj);
}
extern "C" void esdsp_hndl_dimension_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                                 const ObjT_Attr_Value *) {
    port_draw(obj);
}
extern "C" void esdsp_hndl_expand_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *) {
    port_erase(obj);
}
extern "C" void esdsp_hndl_expand_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                              const ObjT_Attr_Value *) {
    port_draw(obj);
}
extern "C" void esdsp_hndl_direction_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                                const ObjT_Attr_Value *) {
    port_erase(obj);
}
extern "C" void esdsp_hndl_direction_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                                 const ObjT_Attr_Value *) {
    // Must come before the drawing, which would otherwise show the port as it was for the old
    // direction. It is not limited to drawn ports, so a port off the canvas is updated too.
    esys_gfx_port_update_direction(owner_port(obj));
    port_draw(obj);
}

extern "C" void esdsp_hndl_port_color_set(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *v) {
    EsdT_Port *p = owner_port(obj);
    if (!p || !v) return;
    // Drawn once in the old colour and once in the new, on either side of the assignment; the
    // port's stored colour has to change between the two. A port off the canvas gets the new
    // colour without any drawing.
    port_draw(obj);
    p->color = v->ival;
    port_draw(obj);
}

extern "C" void esdsp_hndl_esd_name_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                               const ObjT_Attr_Value *) {
    EsdT_Model *m = owner_model(obj);
    // A model that is not current has no picture on the canvas to keep in step, so its name change
    // draws nothing.
    if (m && m == EsdI_Model_Ptr) esys_gfx_esd_name_draw(m, &EsdI_Hndl_Org);
}
extern "C" void esdsp_hndl_esd_name_post_insert(ObjT_Object *obj, ObjT_Attr *a,
                                                const ObjT_Attr_Value *v) {
    esdsp_hndl_esd_name_pre_insert(obj, a, v);
}

extern "C" void esdsp_hndl_esd_xyport_pre_insert(ObjT_Object *obj, ObjT_Attr *,
                                                 const ObjT_Attr_Value *) {
    EsdT_Model *m = owner_model(obj);
    if (!m || m != EsdI_Model_Ptr) return;
    // Everything is erased while the old size still holds, the ports first and then the chip; the
    // post hook draws in the opposite order, chip first.
    for (int i = 0; m->ports && i < m->ports->count; i++)
        esys_port_erase(m, static_cast<EsdT_Port *>(m->ports->items[i]), &EsdI_Hndl_Org);
    esys_chip_erase(m, &EsdI_Hndl_Org);
}

extern "C" void esdsp_hndl_esd_xyport_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                                  const ObjT_Attr_Value *) {
    EsdT_Model *m = owner_model(obj);
    if (!m) return;
    // The chip's dimensions come first, because the port rectangles are then recalculated against
    // them.
    esys_chip_dimension_calc(m);
    bool current = m == EsdI_Model_Ptr;
    if (current) esys_chip_draw(m, &EsdI_Hndl_Org);
    for (int i = 0; m->ports && i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        // Geometry is recalculated for any model, current or not; only the drawing depends on the
        // model being current. Skipping it for the others would leave their ports placed for the
        // old chip size.
        esys_gfx_port_rect_calc(m, p);
        if (current) esys_port_draw(m, p, &EsdI_Hndl_Org);
    }
}

extern "C" void esdsp_hndl_esd_color_set(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *v) {
    EsdT_Model *m = owner_model(obj);
    if (!m || !v) return;
    bool current = m == EsdI_Model_Ptr;
    // As with a port's colour, the chip is drawn before and after the change, while a model that
    // is not current just takes the new value.
    if (current) esys_chip_draw(m, &EsdI_Hndl_Org);
    m->color = v->ival;
    if (current) esys_chip_draw(m, &EsdI_Hndl_Org);
}

/* ========================================================================
** Tests
*/
/* A name some other port of the current model already has is refused; the
** port's own name, set again, is accepted. */
extern "C" int esdsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *v) {
    // A missing value or text is compared as an empty name.
    const char *name = v && v->text ? v->text : "";
    EsdT_Port *self = owner_port(obj);
    EsdT_Model *m = EsdI_Model_Ptr;
    // The names come from the current model even when the port itself is not in it, so a port
    // still being built is held to the same rule. The comparison is exact, so "In" and "in" count
    // as different names.
    for (int i = 0; m && m->ports && i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        if (p == self) continue;
        char text[OBJC_TEXT_SIZE];
        esys_port_name_get(p, text);
        if (strcmp(text, name) == 0) {
            obj_attr_error_string_set("Name already exists for another object.");
            return -1;
        }
    }
    if (strchr(name, '.')) {
        obj_attr_error_string_set("Name may not contain a '.'");
        return -1;
    }
    // A name that passes both checks still has to satisfy the general string test, whose answer is
    // returned as it is.
    return obj_hndl_string_test(obj, attr, v);
}

// One test serves both sizes and tells them apart by the attribute's name: "width" is checked
// against the ports on the top and bottom, and any other name is handled as the height. 1 accepts
// and -1 refuses, with the reason left in the error string.
extern "C" int esdsp_hndl_esd_xyport_test(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *v) {
    EsdT_Model *m = owner_model(obj);
    int value = v ? v->ival : 0;
    bool width = attr && attr->def && attr->def->name && strcmp(attr->def->name, "width") == 0;
    if (width) {
        if (esys_esd_width_valid(m, value)) return 1;
        obj_attr_error_string_set(
            "Width must be enough to support existing ports on the top and bottom.");
        return -1;
    }
    if (esys_esd_height_valid(m, value)) return 1;
    obj_attr_error_string_set(
        "Height must be enough to support existing ports on the left and right.");
    return -1;
}

// The caller passes the dimension the port would have after the change, so the fit is checked
// before anything is stored.
static int vector_test(EsdT_Port *p, int dimension) {
    if (esys_vector_fits(p, dimension, 5)) return 1;
    obj_attr_error_string_set("Expanded vector port can't overlap an existing port or ESD edge");
    return -1;
}

// Combines the new expand value with the stored dimension. With a stored dimension of 8, setting
// expand to 1 checks the room for 8, while setting it to 0 is accepted at once, as is any expand
// value on a port of dimension 0.
extern "C" int esdsp_hndl_expand_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *v) {
    EsdT_Port *p = owner_port(obj);
    int dimension = esd_attr_int(obj, "dimension");
    if (!p || dimension == 0 || !v || v->ival == 0) return 1;
    return vector_test(p, dimension);
}

// The mirror of the expand test: here the dimension is new and the expand setting is the stored
// one. On an expanded port a change from 8 to 16 is checked with 16; on one not expanded any
// dimension passes, and the fit is checked when expand is turned on. Together they cover either
// order of setting the two.
extern "C" int esdsp_hndl_dimension_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *v) {
    EsdT_Port *p = owner_port(obj);
    int d = v ? v->ival : 0;
    if (!p || d == 0 || esd_attr_int(obj, "expand vector") == 0) return 1;
    return vector_test(p, d);
}
