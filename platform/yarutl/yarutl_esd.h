/*
** Model utilities, external system section: the external system
** definition (a chip with ports on its four edges), its ports and display
** options, and the external system definition file (typed-file kind 57,
** docs/esd-model-file.md).
**
** Field order and meaning of every record are fixed: the external system
** editor reads and writes the named fields directly.  Words marked "kept"
** belong to this library (the model graphics library's drawing fields).
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_ESD_H
#define YARUTL_ESD_H

#include <stddef.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Typed-file kinds of external system definitions and simulator
** descriptions. */
#define ESDC_MODEL_FILE_KIND 57
#define ESDC_SIM_DESC_FILE_KIND 58
/* Object table rows of a port's and a model's attributes. */
#define ESDC_PORT_OBJ_TYPE 58
#define ESDC_MODEL_OBJ_TYPE 59

/* Port sides: 1 top, 2 bottom (they count toward the chip's width), 3 left,
** 4 right (toward its height). */
enum { EsdC_Side_Top = 1, EsdC_Side_Bottom = 2, EsdC_Side_Left = 3, EsdC_Side_Right = 4 };

/* Port footprint, spacing, length, show names (1 or 0) and the grid unit
** (always footprint + spacing). */
typedef struct EsdT_Display_Options {
    int port_footprint;
    int port_spacing;
    int port_length;
    int show_names;
    int grid_unit;
} EsdT_Display_Options;

typedef struct EsdT_Port {
    int id;
    int color;             /* copy of "color" */
    int offset;            /* along its side in grid units, from 0 */
    ObjT_Object *attr_obj; /* object table row 58; owned by the port */
    int side;              /* EsdC_Side_* */
    HuxT_Rect rect;        /* x, y the centre; width, height */
    int selected;          /* 1 or 0 */
    int drawn_direction;   /* kept: the direction the port is drawn with */
} EsdT_Port;

typedef struct EsdT_Model {
    ObjT_Object *attr_obj; /* object table row 59; owned by the model */
    KelT_Ll_Desc *ports;   /* EsdT_Port *, in creation order */
    short chip_x;
    short chip_y;
    short chip_width; /* canvas units */
    short chip_height;
    KelT_Textlist *comments;
    int color;  /* copy of "color" */
    int locked; /* the typed-file lock word; 0 when none is held */
    int next_port_id;
    int saved;     /* 1 when nothing is unsaved */
    int backed_up; /* 1 when the memory backup is current */
    char name[128];
    int chip_selected;
    EsdT_Display_Options display_options;
} EsdT_Model;

/* The default display options: 18, 6, 36, 1, 24. */
/* ours */
void esd_display_options_default(EsdT_Display_Options *options);

/* An integer attribute of the object (0 when it has none) and a text
** attribute into text (OBJC_TEXT_SIZE; "" when none). */
/* ours */
int esd_attr_int(ObjT_Object *obj, const char *name);
/* ours */
void esd_attr_text(ObjT_Object *obj, const char *name, char *text);

/* Prepares an allocated model record: an empty port list and comments;
** the attribute object is the caller's to create.  1, or -1 when memory
** runs out. */
int esd_model_init(EsdT_Model *model);
/* Releases the ports (records and attribute objects), the model's
** attribute object and comments; the record and its display options stay
** for reuse.  Null does nothing. */
void esd_model_free(EsdT_Model *model);

/* A zero-filled port record (no attribute object) taking the model's next
** port id (when a model is given), or null.  The port is not put into the model. */
EsdT_Port *esd_port_alloc(EsdT_Model *model);
/* Frees the record only. */
void esd_port_dealloc(EsdT_Port *port);
/* Frees the record and its attribute object. */
void esd_port_free(EsdT_Port *port);
/* Copies every field of src into dest (the attribute object pointer too:
** a shallow copy). */
void esd_port_copy(EsdT_Port *dest, const EsdT_Port *src);

/* Reads the file into the model (emptied and initialised first): ports,
** comments, attribute objects, chip position and display options; with
** lock_flag 1 the file is locked.  1; or -1 with an error print naming the
** file and the reason, the model left empty. */
int esd_model_read_file(EsdT_Model *model, const char *name, int lock_flag);
/* Writes the model under its name: 1, or -1. */
int esd_model_write_file(EsdT_Model *model);
/* The file text of the model as a new Kel_Alloc_Memory block, or null. */
/* ours */
char *esd_model_file_text(EsdT_Model *model, size_t *size_out);
/* Reads the text (any bytes) into the model as esd_model_read_file reads
** a file; source names it in the error print. */
/* ours */
int esd_model_file_text_read(EsdT_Model *model, const char *text, size_t size, const char *source);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_ESD_H */
