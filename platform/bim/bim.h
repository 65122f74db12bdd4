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
    /* 1 for a node or parameter model: its source is "<name>.zor.c", the
    ** typed file of kind 34 (generated model-access source) */
    int zor_source;
} BimT_Model;

/* Typed-file kind of generated model-access sources ("<name>.zor.c"). */
#define BIMC_SOURCE_FILE_KIND 34

/* 1 after a successful operation, 0 after a failed one. */
extern int BimS_Oper_Status;

void Bim_Init(int options, ...);
void Bim_Props_Sharing_Set(int on);
/* ours */
int Bim_Props_Sharing_Get(void);
void Bim_Equal_Props_Sharing_Set(int on);
int Bim_Equal_Props_Sharing_Get(void);
/* While on (off at first), every database made writes its source as the
** kind-34 file "<name>.zor.c" (see Bim_Model_Code_Gen), whatever model it
** was made from. */
/* ours */
void Bim_Zor_Source_Set(int on);
/* ours */
int Bim_Zor_Source_Get(void);
/* A new converted model of object_count objects named name, or null. */
/* ours */
BimT_Model *Bim_Model_Create(const char *name, int object_count);
void Bim_Model_Destroy(BimT_Model *model);
/* The model access database of a network model (one object per site and
** link), of a simulation sequence (one per simulation set) and of a
** project (one for the project and one per scenario), or null; named as
** the model is. */
struct NtT_Model;
struct ExT_Model;
struct PjT_Project;
BimT_Model *bim_nt_model_to_db(struct NtT_Model *model);
BimT_Model *bim_sm_model_to_db(struct ExT_Model *sequence);
BimT_Model *bim_pj_to_db(struct PjT_Project *project);
/* The database of a stored model: type 4 reads the results file of that
** name (typed-file kind 29; one object per element).  Null with an error
** print for another type or a results file that is missing or refused. */
BimT_Model *Bim_Model_Read(int type, const char *name);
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
/* The parameter models converted: a modulation curve or a density (one
** object per sample, and one per impulse), the planes of an antenna
** pattern (one object per sample of every plane), an interface control
** information format (one object per line of its table's text) and a link
** model (one object for the model and one per assignment); null for a
** null model or when memory runs out. */
struct PmT_Function;
struct PmT_Link_Model;
struct KelT_Ll_Desc;
BimT_Model *bim_md_model_to_db(struct PmT_Function *function);
BimT_Model *bim_pdf_model_to_db(struct PmT_Function *function);
BimT_Model *bim_pat_model_to_db(int num_planes, struct PmT_Function *planes);
BimT_Model *bim_icf_model_to_db(struct KelT_Ll_Desc *table_text);
BimT_Model *bim_lnk_model_to_db(struct PmT_Link_Model *model);
/* Writes the model's source and sets BimS_Oper_Status.  The source of a
** node or parameter model is "<name>.zor.c", written atomically as the
** typed file of kind 34 in the first model directory (so that a project
** keeps it with its models); any other's is "<name>.bim.c" in the current
** directory.  A name that is empty, holds a '/' or starts with '.' is
** refused (the file never lands outside its directory). */
void Bim_Model_Code_Gen(BimT_Model *model, const char *name);
/* The same with "<name>.bim.c" written in the folder dir (null or empty:
** the current directory), as the model's own files are. */
/* ours */
void Bim_Model_Code_Gen_In(BimT_Model *model, const char *name, const char *dir);

#ifdef __cplusplus
}
#endif

#endif /* BIM_H */
