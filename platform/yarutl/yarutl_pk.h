/*
** Model utilities, packet format section: the packet format record (a
** packet object and its fields, each a box on the editor's grid), the
** field operations the packet format editor relies on, the records of its
** open conversion method pads, and the packet format file (typed-file
** kind 64, docs/packet-format-file.md).
**
** Field order and meaning of every record are fixed: the editor reads and
** writes the named fields directly.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_PK_H
#define YARUTL_PK_H

#include <stddef.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Typed-file kinds: packet formats and the conversion methods of a packet
** and of a field. */
#define PKC_MODEL_FILE_KIND 64
#define PKC_PK_CONV_FILE_KIND 60
#define PKC_FD_CONV_FILE_KIND 62
/* Object table rows of the packet object and of a field object. */
#define PKC_PACKET_OBJ_TYPE 56
#define PKC_FIELD_OBJ_TYPE 57
/* The grid every field's top-left corner lies on. */
/* ours */
#define PKC_GRID_X 5
/* ours */
#define PKC_GRID_Y 30

/* One field: a box on the canvas carrying the field's attributes. */
typedef struct PkT_Field {
    ObjT_Object *object; /* row 57's attributes; its owner is this record */
    HuxT_Rect box;       /* top-left on the grid; size from the field's size */
    int color;           /* toolkit colour value that fills the box */
    int selected;        /* nonzero when selected */
    int size;            /* size in bits shown in the box; -1 inherited */
} PkT_Field;

/* A packet format. */
typedef struct PkT_Model {
    char name[128];             /* also its typed-file name; "unnamed" when new */
    ObjT_Object *packet;        /* row 56's attributes */
    KelT_Ll_Desc *fields;       /* PkT_Field *, owned; drawing and report order */
    int saved;                  /* 1 when the model equals its file */
    int backed_up;              /* 1 when a memory backup of this state exists */
    int lock;                   /* typed-file lock word; 0 when not locked */
    KelT_Ll_Desc *conv_dboxes;  /* PkT_Conv_Edit_State *, the open conversion pads */
} PkT_Model;

/* One open conversion method pad of a model. */
typedef struct PkT_Conv_Edit_State {
    int edit_type;  /* 0 the packet's conversion method, 1 a field's */
    int kind;       /* 60 or 62 */
    char name[512]; /* the conversion method's model name */
    HuxT_Dbox *dbox;
} PkT_Conv_Edit_State;

/* ------------------------------------------------------------------------
** Models
*/
/* A new model named "unnamed", saved and backed up, with no fields and a
** packet object of row 56's defaults; null when memory runs out or the
** object table has no packet definitions. */
PkT_Model *pk_empty_model_create(void);
/* Frees the model, its fields with their objects and the records of its
** open conversion pads (not the pads).  Null does nothing. */
void pk_model_destroy(PkT_Model *model);
/* (ours) Empties the model in place: no fields, a packet object of the
** defaults again; name, flags, lock and conversion pads stay.  1, or -1
** when memory runs out (the model then has no packet object). */
int pk_model_empty(PkT_Model *model);
void pk_model_set_name(PkT_Model *model, const char *name);

/* Reads the packet format file of that name into the model, which is
** emptied first; lock_flag 1 locks the file for the model (lock word).  1,
** or -1 after one error print naming the file and the reason: the model is
** then empty. */
int pk_model_read_file(PkT_Model *model, const char *name, int lock_flag);
/* Writes the model to the file of its name (atomically): 1, or -1. */
int pk_model_write_file(PkT_Model *model);
/* (ours) The file text of the model, a Kel_Alloc_Memory block the caller
** frees, its length in *size_out; null when memory runs out. */
char *pk_model_file_text(PkT_Model *model, size_t *size_out);
/* (ours) Reads a file text into the model as pk_model_read_file does (no
** lock); source names it in the error print. */
int pk_model_file_text_read(PkT_Model *model, const char *text, size_t size, const char *source);

/* ------------------------------------------------------------------------
** Fields
*/
/* A new field of row 57's defaults (name "field", size 32, colour 42), its
** box at 0, 0 of a 32-bit field's size; null when memory runs out. */
PkT_Field *pk_field_create(void);
/* An independent copy with its own object (selected flag kept); null. */
PkT_Field *pk_field_copy(const PkT_Field *field);
void pk_field_destroy(PkT_Field *field);
/* Sets the box's width and height for a field of size bits (-1
** inherited); x and y stay.  A field is 30 high and 5 wide per bit, from 4
** bits (20) to 128 bits (640); an inherited one is as wide as 32 bits. */
void pk_field_gfx_w_h_assign(int size, HuxT_Rect *box);
/* The 1-based position of the field object's "type" in its symbol list: 1
** integer, 2 floating point, 3 structure, 4 packet, 5 information; 0 when
** the object has no type. */
int pk_field_type(ObjT_Object *obj);
/* (ours) The field's "name" into text (OBJC_TEXT_SIZE); "" when none. */
void pk_field_name_get(const PkT_Field *field, char *text);

/* Enters a new field at the end of the model's list: 1, or -1. */
int pk_model_field_add(PkT_Model *model, PkT_Field *field);
/* Takes the field out of the model for good (the caller owns it): 1, or
** -1 when the model does not hold it. */
int pk_model_field_remove(PkT_Model *model, PkT_Field *field);
/* Takes a field out and puts it back during a move (flags: 1); the same
** as the two above, the field keeping no place of its own. */
int pk_model_field_remove_core(PkT_Model *model, PkT_Field *field, int flags);
int pk_model_field_add_core(PkT_Model *model, PkT_Field *field, int flags);
/* The first field of that name, or null. */
PkT_Field *pk_model_field_lookup(PkT_Model *model, const char *name);

/* Frees a conversion pad record (the pad itself is the toolkit's). */
void pksp_hndl_edit_state_destroy(PkT_Conv_Edit_State *state);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_PK_H */
