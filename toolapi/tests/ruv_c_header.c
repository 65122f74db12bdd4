/*
** The public header is plain C: this file includes it alone, in strict C99,
** and uses each of its kinds of names, so that a tool written in C builds.
*/
#include "ruv.h"

int ruv_c_header_check(void);

int ruv_c_header_check(void) {
    RuvT_Model_Handle m;
    RuvT_Obj_Handle o;
    m.mdl_ptr = 0;
    m.mdl_type = RuvC_Model_Invalid;
    o.obj_ptr = 0;
    o.mdl_ptr = m.mdl_ptr;
    o.mdl_type = RuvC_Model_None;
    o.obj_type = RuvC_Obj_Type_Invalid;
    /* The numbers tools rely on. */
    if (RuvC_Obj_Mtype_All != 0 || RuvC_Obj_Type_Annot_Shape_Ellipse != 20 ||
        RuvC_Obj_Type_Comp_Child != 24 || RuvC_Obj_Type_Invalid != 25)
        return 0;
    if (RuvC_Model_Nt != 0 || RuvC_Model_Attr_Desc != 1 || RuvC_Model_None != 2)
        return 0;
    if (RuvC_Attr_Type_Tfile != 6 || RuvC_Attr_Type_Invalid != 7 || RuvC_Topo_Assoc_Dir_Out != 1)
        return 0;
    return Ruv_Obj_Invalid(o) == 1 && Ruv_Model_Invalid(m) == 1 && Ruv_Obj_Type_Get(o) == 25;
}
