/*
** Test kit: compound attribute definitions for tests that make their own
** object tables (header only; the test links the object library).
*/
#ifndef NME_TESTKIT_COMPOUND_H
#define NME_TESTKIT_COMPOUND_H

#include "obj.h"

namespace tk {

/* Makes def the compound attribute called name whose rows hold the
** row_count definitions of rows: comp (two records) becomes its "count"
** (default 1, with the object library's count handler) and its "list"; the
** compound's own post-insert handler is the library's.  The records must
** live as long as definitions built from them. */
inline void compound_static_def(AttrT_Static_Def *def, const char *name, AttrT_Static_Def comp[2],
                                const AttrT_Static_Def *rows, int row_count) {
    obj_attr_static_def_init(&comp[0], "count", AttrC_Integer);
    comp[0].default_value = 1;
    comp[0].post_insert_hndl = obj_hndl_count_post_insert;
    obj_attr_static_def_init(&comp[1], "list", AttrC_Row_List);
    comp[1].comp_defs = rows;
    comp[1].comp_count = row_count;
    obj_attr_static_def_init(def, name, AttrC_Compound);
    def->comp_defs = comp;
    def->comp_count = 2;
    def->post_insert_hndl = obj_comp_attr_post_insert;
}

} // namespace tk

#endif /* NME_TESTKIT_COMPOUND_H */
