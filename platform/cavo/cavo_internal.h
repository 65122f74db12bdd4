/*
** Internals shared by the object editing dialogs' sources; not part of
** cavo.h.
*/
#ifndef CAVO_INTERNAL_H
#define CAVO_INTERNAL_H

#include <string>
#include <vector>

#include "cavo.h"

namespace cavo {

/* What every dialog of this library keeps: its toolkit dialog and the
** object it edits.  obj turns null when the object is destroyed while the
** dialog is open (the dialog is then closed at once). */
struct Obj_Dbox {
    HuxT_Dbox *dbox = nullptr;
    ObjT_Object *obj = nullptr;
    ObjT_AD_Dbox_Registry *registry = nullptr; /* the registry it was opened in, or null */
    virtual ~Obj_Dbox() = default;
};

/* The open dialogs of the library, in opening order. */
std::vector<Obj_Dbox *> &open_dboxes();
/* Adds the dialog to the open ones and watches its object, so that the
** object's destruction closes it. */
void watch(Obj_Dbox *d);
/* Takes the dialog off the open ones (its destroy procedure calls this);
** the object's watch goes with its last dialog. */
void unwatch(Obj_Dbox *d);
/* The dialog state behind a toolkit dialog of this library, or null. */
Obj_Dbox *dbox_of(HuxT_Dbox *dbox);

/* The attribute's value as a dialog or description shows it; holder is
** the object it was found in (an attribute at its default shares a record
** that names no object). */
std::string value_text(ObjT_Attr *attr, ObjT_Object *holder);

/* The type code of an attribute (-1 when its definition is not built). */
int attr_type(const ObjT_Attr *attr);

/* Stores text into attr (of obj, or of the compound row of obj that holds
** it) with the options 7; a refusal is reported (obj_attr_error).  true
** when stored. */
bool value_store(ObjT_Object *obj, ObjT_Attr *attr, const char *text);

} // namespace cavo

#endif /* CAVO_INTERNAL_H */
