/*
** Model utilities, filter section: the filter model record with its
** elements, connections, inputs, destinations and aliases, and the writers
** of the filter model body (typed-file kinds 31 and 46; the filter editor
** library reads both forms, docs/filter-model-file.md).
**
** Field order and meaning of every record are fixed: the filter editor
** reads and writes the fields directly.
*/
#ifndef YARUTL_FILTER_H
#define YARUTL_FILTER_H

#include <stdint.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_ids.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FiC_Name_Size 512       /* input and alias texts: 511 and the NUL */
#define FiC_Model_Name_Size 128 /* model names: 127 and the NUL */

/* ------------------------------------------------------------------------
** Model records
*/
typedef struct FiT_Input_Desc {
    char name[FiC_Name_Size];
    int conn_id; /* the feeding connection, -1 when open */
    int fired;
} FiT_Input_Desc;

typedef struct FiT_Output_Desc {
    int dest_elem_id;
    int dest_index;
} FiT_Output_Desc;

typedef struct FiT_Alias {
    char alias[FiC_Name_Size]; /* the name a user of the compiled filter sees */
    char name[FiC_Name_Size];  /* the qualified name it stands for */
} FiT_Alias;

typedef struct FiT_Model FiT_Model;

typedef struct FiT_Elem {
    int id;
    int kind; /* 0 to 18 a built-in filter, 19 a macro filter */
    int fired;
    int selected;
    int16_t x, y;
    ObjT_Object *attr_obj;  /* "name", "filter model", "icon name", "doc file" */
    HuxT_Icon *icon;        /* the toolkit's icon (its registry's), or null */
    KelT_Ll_Desc *input_ll; /* FiT_Input_Desc, owned */
    KelT_Ll_Desc *dest_ll;  /* FiT_Output_Desc, owned */
    FiT_Model *loaded;      /* the compiled filter while a visit is in progress */
} FiT_Elem;

typedef struct FiT_Conn {
    int id;
    int src_elem_id;
    int dest_elem_id;
    FiT_Elem *dest_elem;
    int dest_index;
    int selected;
    ObjT_Object *attr_obj; /* "dest input", "color", "Align Path", ... */
    /* The path: its points (HuxT_Point records, owned), line width,
    ** colour (the "color" attribute) and highlight flag (selected, set by
    ** drawing from the selected flag). */
    HuxT_Path path;
} FiT_Conn;

struct FiT_Model {
    KelT_Ll_Desc *elem_ll; /* FiT_Elem, owned */
    int next_elem_id;
    KelT_Ll_Desc *conn_ll; /* FiT_Conn, owned */
    int next_conn_id;
    char name[FiC_Model_Name_Size];
    int saved;
    int backed_up;
    int lock;
    int exec_handle;
    KelT_Ll_Desc *param_alias_ll; /* FiT_Alias, owned */
    KelT_Ll_Desc *input_alias_ll; /* FiT_Alias, owned */
};

/* Writes the model body to an open descriptor: next element id, the
** element records, next connection id, the connection records, each value
** through the portable-table writes and each attribute object in the
** object library's file form.  1, or -1 (the file then fails at close). */
int fi_model_write(FiT_Model *model_ptr, KelT_File *fdesc);
/* Writes the model as the filter model file (kind 31) of the model's name,
** atomically, under the model's lock word (a file another holder locks is
** refused): 1, or -1 with the old file untouched. */
int fi_model_write_file(FiT_Model *model_ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_FILTER_H */
