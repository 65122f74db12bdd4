/*
** An import library that lacks its tree destroy entry, for the tests of
** the binding: the other four entries answer nothing.
*/
#include "varlu.h"

extern "C" {
Gaw_Model *Vlimport_Convert(const char *, const char *, const char *, const char *, int, int,
                            const char *, int, int, int, int, int, int, int) {
    return nullptr;
}
VlimportT_Tree_Element *Vlimport_Submap_Name_Tree(const char *) { return nullptr; }
void Vlimport_Convert_State_Reset(void) {}
VlimportT_Tree_Element *Vlimport_Tree_Element_Create(void) { return nullptr; }
}
