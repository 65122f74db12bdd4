/*
** Model access library: converted models that programs read through
** generated access code.  Our own tiny stand-in: it records the options a
** conversion ran with and writes a small C source listing the model.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef BIM_H
#define BIM_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BimT_Model {
    int init_options;  /* Bim_Init's first word at conversion time */
    int props_sharing; /* sharing words at conversion time */
    int equal_props_sharing;
    int object_count; /* objects converted */
    char name[128];
    int node_model; /* 1: made by bim_nd_model_to_db */
} BimT_Model;

/* 1 after a successful operation, 0 after a failed one. */
extern int BimS_Oper_Status;

void Bim_Init(int options, ...);
void Bim_Props_Sharing_Set(int on);
/* ours */
int Bim_Props_Sharing_Get(void);
void Bim_Equal_Props_Sharing_Set(int on);
int Bim_Equal_Props_Sharing_Get(void);
/* A new converted model of object_count objects named name, or null. */
/* ours */
BimT_Model *Bim_Model_Create(const char *name, int object_count);
void Bim_Model_Destroy(BimT_Model *model);
/* The model access database of a node model (one object per module and
** connection), or null; freed with Bim_Model_Destroy. */
struct NdT_Model;
BimT_Model *bim_nd_model_to_db(struct NdT_Model *model);
/* The external system definition converted (one object for the model and
** one per port), or null. */
struct EsdT_Model;
BimT_Model *bim_esd_to_db(struct EsdT_Model *model);
/* The model access database of a process model (one object per state and
** transition), or null. */
struct PrT_Model;
BimT_Model *bim_pr_model_to_db(struct PrT_Model *model);
/* The probe model converted (one object for the model and one per
** probe), or null. */
struct PbT_Model;
BimT_Model *bim_pb_model_to_db(struct PbT_Model *model);
/* Writes "<name>.zor.c" for a node model, else "<name>.bim.c", in the
** current directory; sets
** BimS_Oper_Status.
** A name that is empty, holds a '/' or starts with '.' is refused (the
** file always lands in the current directory). */
void Bim_Model_Code_Gen(BimT_Model *model, const char *name);

#ifdef __cplusplus
}
#endif

#endif /* BIM_H */
