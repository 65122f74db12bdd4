/*
** The filter editor library (gilda): filter models of built-in and macro
** filters, their files, and the execution interface through which another
** library (the analysis editor) applies a filter to result vectors.
**
** Only what is declared here is exported from the library.
**
** Execution interface.  A filter is named by a compiled filter file
** (typed-file kind 46) or by a built-in filter name ("gain", "adder", ...).
** Fi_Exec_Open gives an integer handle, counted from 0 and never reused;
** the queries list a filter's input names and its parameter names with
** their defaults; Fi_Execute runs it any number of times; Fi_Exec_Close
** ends it.  Every call returns 1 for success and -1 for failure.
**
** Ownership of the caller's lists (all KelT_Ll_Desc):
**  - Fi_Execute's input list holds pairs in turn: a name (a Kel_Alloc_Memory
**    text), then that input's VeT_Vector (a record of OvI_Obtype_Vector);
**    its parameter list pairs of a name and a double (a Kel_Alloc_Memory
**    block).  Both lists end empty in every case: the run owns what they
**    held and releases it.
**  - The lists the queries fill hold Kel_Alloc_Memory texts that then
**    belong to the caller.
*/
#ifndef FI_H
#define FI_H

#include "kel.h"
#include "ve.h"

#if defined(__GNUC__)
#define FI_EXPORT __attribute__((visibility("default")))
#else
#define FI_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the filter of that name; *desc_ptr receives the handle.  A name
** that is neither built in nor a readable compiled filter gives -1 with no
** message and consumes no handle. */
FI_EXPORT int Fi_Exec_Open(const char *model_name, int *desc_ptr);
/* Fills the list (emptied first) with the filter's input names. */
FI_EXPORT int Fi_Exec_Inputs_Query(int desc, KelT_Ll_Desc *input_name_ll_ptr);
/* Fills the lists (emptied first) with the parameter names and their
** defaults as text. */
FI_EXPORT int Fi_Exec_Params_Query(int desc, KelT_Ll_Desc *param_name_ll_ptr,
                                   KelT_Ll_Desc *default_ll_ptr);
/* Runs the filter; on success the result's points go into vec_ptr, whose
** draw style becomes 3.  On failure vec_ptr is untouched. */
FI_EXPORT int Fi_Execute(int desc, KelT_Ll_Desc *ext_input_ll_ptr, KelT_Ll_Desc *ext_param_ll_ptr,
                         VeT_Vector *vec_ptr);
/* Closes the handle; -1 when it is not open. */
FI_EXPORT int Fi_Exec_Close(int desc);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* FI_H */
