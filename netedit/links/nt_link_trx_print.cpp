/*
** Diagnostic prints of transceiver objects and of their lists, to
** standard output.
*/
#include <stdio.h>

#include "nt_int.h"

// The flag lines report tests already passed: nt_trxs_available sets 1 and 2, nt_link_compat sets
// 4. A missing line can mean failed or not yet tested. Flags of 5 print site A and the compatible
// line.
extern "C" void nt_trx_object_print(const NtT_Trx_Object *trx_obj_ptr) {
    KEL_FN("nt_trx_object_print");
    if (!trx_obj_ptr) {
        printf("object pointer is NIL\n\n");
        return;
    }
    printf("object #1: %s\n", trx_obj_ptr->trx_name[0]);
    if (trx_obj_ptr->count == 2) printf("object #2: %s\n", trx_obj_ptr->trx_name[1]);
    if (trx_obj_ptr->flags & 1) printf("Available in site A.\n");
    if (trx_obj_ptr->flags & 2) printf("Available in site B.\n");
    if (trx_obj_ptr->flags & 4) printf("Compatible with link.\n");
    printf("\n");
}

// A null list prints nothing, while a null item prints the NIL line.
extern "C" void nt_trx_object_list_print(const KelT_Ll_Desc *obj_lptr) {
    KEL_FN("nt_trx_object_list_print");
    for (int i = 0; obj_lptr && i < obj_lptr->count; i++)
        nt_trx_object_print(static_cast<const NtT_Trx_Object *>(obj_lptr->items[i]));
}

// Takes a list of lists; a null inner list is passed over silently.
extern "C" void nt_trx_object_list_list_print(const KelT_Ll_Desc *list_lptr) {
    KEL_FN("nt_trx_object_list_list_print");
    for (int i = 0; list_lptr && i < list_lptr->count; i++)
        nt_trx_object_list_print(static_cast<const KelT_Ll_Desc *>(list_lptr->items[i]));
}
