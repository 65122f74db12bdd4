/*
** Model utilities, parameter model section: the sampled function of the
** parameter model editors (a modulation curve, a probability density, a
** plane of an antenna pattern), its rules of initialisation, resampling,
** smoothing and copying, its file form, and the link model record of the
** link model editor.
**
** A function samples a curve on a uniform abscissa grid: sample i lies at
** x_min + i * x_spacing, and the function's abscissa range is x_min to
** x_min + num_samples * x_spacing (one spacing beyond the last sample).
** Every rule below is this stand-in's own; the tests pin each one by a
** table of cases.
**
** The file form of a function and what its reader refuses:
** docs/parameter-function-file.md.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_PM_H
#define YARUTL_PM_H

#include "kel.h"
#include "obj.h"
#include "yarutl_mdata.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PMC_PAT_FILE_KIND 17 /* antenna pattern */
#define PMC_PDF_FILE_KIND 19 /* probability density function */
#define PMC_MOD_FILE_KIND 21 /* modulation curve */
/* ours: the simulation form of a density, written beside it (".pd.s") */
#define PMC_PDF_SIM_FILE_KIND 20

#define PMC_FUNCTION_NAME_SIZE 128
/* The most samples a function holds: a larger count (from a resize, an
** initialisation or a file) is refused as memory running out would be. */
#define PMC_FUNCTION_SAMPLES_MAX 50000000

/* One impulse of a density: a point mass at x of the given area (> 0). */
typedef struct PmT_Impulse {
    double x;
    double area;
} PmT_Impulse;

/* A sampled function.  values holds num_samples doubles (a Kel_Alloc_Memory
** block), or is null with num_samples 0 for a function without samples;
** impulses is a list of PmT_Impulse records (Kel_Alloc_Memory), or null
** for none.  Both belong to the record: pm_function_contents_free releases
** them. */
typedef struct PmT_Function {
    double x_min;         /* abscissa of sample 0 */
    double x_spacing;     /* distance between samples, above 0 */
    double y_min, y_max;  /* the ordinate range, y_min below y_max */
    double *values;       /* the samples */
    int num_samples;
    KelT_Ll_Desc *impulses;
    char name[PMC_FUNCTION_NAME_SIZE]; /* shown by the verification dump */
} PmT_Function;

/* ------------------------------------------------------------------------
** Making, copying and releasing functions.  A function given to init or
** read, or as the target of xfer, holds no samples and no impulses (a new
** zero-filled record, or one whose contents were freed): what it held is
** not released.
*/
/* Gives f num_samples samples from x_min in steps of spacing over the
** ordinate range y_min to y_max, each sample 0.0 held within that range
** (y_min when the range lies above 0, y_max when below), and no impulses;
** the name stays.  1; -1 when num_samples is below 1 or above
** PMC_FUNCTION_SAMPLES_MAX, a number is not finite, spacing is not above
** 0, y_min is not below y_max, or memory runs out: f then holds no samples
** and its other fields are as they were. */
int pm_function_init(PmT_Function *f, double x_min, double y_min, double y_max, double spacing,
                     int num_samples);
/* Releases the samples and the impulses: f holds none afterwards (values
** and impulses null, num_samples 0); the grid, the ranges and the name
** stay.  Null does nothing. */
void pm_function_contents_free(PmT_Function *f);
/* to becomes a copy of from with samples and impulses of its own.  1, or
** -1 when memory runs out (to then holds no samples and no impulses). */
int pm_function_xfer(const PmT_Function *from, PmT_Function *to);
/* Every sample becomes 0.0 and the impulses go; the grid, the ranges and
** the name stay. */
void pm_function_reset(PmT_Function *f);

/* ------------------------------------------------------------------------
** Resampling and smoothing
*/
/* Resamples f over x_lo to x_hi: its count becomes the nearest integer of
** (x_hi - x_lo) / spacing (halves away from 0), at least 1; sample j lies
** at x_lo + j * spacing and takes the value of the old samples at that
** abscissa, interpolated linearly between the two old samples around it,
** or the first or the last old sample's value for an abscissa before the
** first or after the last old sample (0.0 for a function that had none);
** an interpolated value lies between the two, so it is finite when they are.
** The ordinate range becomes y_lo to y_hi; the values are not clipped to
** it, and the impulses stay as they are.  1; -1, with f unchanged, when a
** number is not finite, x_lo is not below x_hi, y_lo is not below y_hi,
** spacing is not above 0, the count would exceed PMC_FUNCTION_SAMPLES_MAX,
** or memory runs out. */
int pm_function_resize(PmT_Function *f, double x_lo, double y_lo, double x_hi, double y_hi,
                       double spacing);
/* Smooths the samples with the weights 1, 2, 1: sample i becomes
** (v[i-1] + 2 v[i] + v[i+1]) / 4, where a missing neighbour of an end
** sample counts as the end sample itself (a constant does not change, nor
** do the inner samples of a straight line; a function of one sample does
** not change at all).  Each new sample lies between its neighbours' and
** its own values, so finite samples stay finite, also near the largest
** double.  The impulses stay.  1, or -1 when memory runs out (the samples
** unchanged). */
int pm_function_smooth(PmT_Function *f);

/* ------------------------------------------------------------------------
** Densities.  The mass of a function is its samples' integral by the
** rectangle rule (each sample stands for its value over the cell from its
** abscissa to the next one: the sum of the samples times x_spacing) plus
** the areas of its impulses.
*/
/* Scales a density to mass 1: every sample and every impulse area is
** divided by the mass, the impulses keep their order and abscissae, the
** grid and the ordinate range stay (the samples are not held within it).
** 1; -1 with f unchanged when the mass is not a finite number above 0 (no
** samples and no impulses, all zero, or too large to sum). */
int pm_function_normalize(PmT_Function *f);
/* Adds an impulse at x of the given area after the impulses f holds:
** impulses stay in the order they were added, which is the order they are
** drawn in.  Any finite x is taken, also outside the function's range.  1;
** -1, with nothing added, when x or area is not finite, area is not above
** 0, or memory runs out. */
int pm_function_impulse_add(PmT_Function *f, double x, double area);

/* The simulation form of a density (docs/density-simulation-form.md): its
** cumulative distribution as steps in abscissa order.  Step i puts the
** probability cumulative[i] - cumulative[i-1] (cumulative[0] for the first)
** evenly over abscissae[i] to abscissae[i] + widths[i]: a sample's cell
** (width x_spacing) or an impulse (width 0); at one abscissa an impulse
** comes before a cell.  mass is the density's mass the probabilities were
** divided by. */
/* ours */
typedef struct PmT_Pdf_Sim_Form {
    char name[PMC_FUNCTION_NAME_SIZE];
    double mass;
    int count;
    double *abscissae, *widths, *cumulative; /* count each (Kel_Alloc_Memory) */
} PmT_Pdf_Sim_Form;

/* Writes the simulation form of f as the typed file of kind
** PMC_PDF_SIM_FILE_KIND named name, atomically (an old form stays when the
** write fails).  model is the name of the density's model.  1; -1 with an
** error print naming the file when the write fails or the density has no
** mass (then an old form of that name is removed: no form outlives the
** density it was made of). */
int pm_pdf_sim_form_write(const char *model, const PmT_Function *f);
/* Reads the simulation form of that name into form (which holds nothing
** before).  1; -1 with an error print naming the file and the reason when
** it is missing or does not read whole (form then holds nothing). */
/* ours */
int pm_pdf_sim_form_read(const char *name, PmT_Pdf_Sim_Form *form);
/* Releases the arrays; the form then holds nothing.  Null does nothing. */
/* ours */
void pm_pdf_sim_form_free(PmT_Pdf_Sim_Form *form);

/* ------------------------------------------------------------------------
** Arrays of functions (the phi planes of an antenna pattern)
*/
/* count zero-filled function records in one Kel_Alloc_Memory block, or
** null when count is below 1 or memory runs out. */
/* ours */
PmT_Function *pm_function_array_alloc(int count);
/* Releases the contents of the first count records and the array.  Null
** does nothing. */
void pm_mem_plane_array_free(PmT_Function *array, int count);

/* ------------------------------------------------------------------------
** The file form of a function (docs/parameter-function-file.md): portable
** table values, written by the OS layer's portable-table operations.  A
** modulation curve file (kind 21) and a density file (kind 19) hold one
** function each.
*/
/* Why the reader would refuse f's file form (its reason, as the table of
** docs/parameter-function-file.md gives it: a number that is no finite
** number, x_spacing not above 0, y_min not below y_max, no sample or more
** than a function holds, an impulse's area not above 0), or null when it
** would read f back.  The writers below refuse such a function before
** they write anything. */
/* ours */
const char *pm_function_write_refusal(const PmT_Function *f);
/* Writes f at the file's position: 1, or -1 (the whole write then fails
** when the file is closed; nothing is written of a function that
** pm_function_write_refusal refuses). */
/* ours */
int pm_function_write_to_file(KelT_File *file, const PmT_Function *f);
/* Reads one function at the file's position into f (see above: f holds no
** samples).  A function that does not read whole is refused with an error
** print naming source and the reason: -1, and f holds no samples and no
** impulses (its other fields are unspecified). */
/* ours */
int pm_function_read_from_file(KelT_File *file, PmT_Function *f, const char *source);
/* Reads the typed file of that kind and name into f (see above), which
** takes the file's name as its own.  With lock_flag 1 the file is then
** locked for the holder of *lock; a file another holder locks is read all
** the same and *lock is 0 afterwards (read-only).  1; -1 with an error
** print when the file is missing or does not read (f holds no samples,
** *lock is unchanged). */
int pm_function_read(int kind, const char *name, PmT_Function *f, int lock_flag, int *lock);
/* Writes f as the typed file of that kind and name through the atomic
** write, refused when another holder than *lock locks the file or when
** pm_function_write_refusal refuses f (before the file is opened).
** options is accepted for the callers' argument lists.  1, or -1 with an
** error print naming the file and, for a refused function, the reason
** (the old file untouched). */
int pm_function_write(int kind, const char *name, const PmT_Function *f, int options, int *lock);

/* ------------------------------------------------------------------------
** The antenna pattern file (kind 17, docs/antenna-pattern-file.md): inside
** the OS layer's typed-file frame, the number of planes N as a portable
** table integer, then the N planes in plane order, each in the function
** form above.  Plane i stands for phi = i x 180 / N degrees and holds 2N
** samples of gain over theta, the first at 0 and one every 180 / N.
*/
/* The most planes a pattern holds (a tenth of a degree apart). */
#define PMC_PAT_PLANES_MAX 1800
/* Reads N and the planes at the file's position (after its frame) into
** *num_planes and *planes (a new array of pm_function_array_alloc), and
** checks that nothing follows them.  Refused, with an error print naming
** the reason: N below 1 or above PMC_PAT_PLANES_MAX, a plane that does not
** read (as pm_function_read_from_file refuses it, the end of the file
** among them), a plane that breaks the rule above (its count, its first
** abscissa, its spacing), or text after the last plane.  1; -1 with
** *num_planes 0 and *planes null (nothing left allocated). */
int pm_pat_model_read_from_file(KelT_File *file, int *num_planes, PmT_Function **planes);

/* ------------------------------------------------------------------------
** The link model record as the link model editor uses it.  The lists are
** never null while the record lives; each owns what it holds.
*/
typedef struct PmT_Link_Model {
    KelT_Textlist *keywords;
    KelT_Textlist *comments;
    NtT_Link_Model_Data *data;     /* icon names, documentation; null for none */
    KelT_Ll_Desc *model_attrs;     /* AttrT_Def *: the model's own attributes
                                      (obj_attrdlist_destroy) */
    struct HuxT_Dbox *model_attr_dbox; /* the open model attribute dialog, or null;
                                          the editor's, never closed here */
    KelT_Ll_Desc *intf_descs;      /* ObjT_Attr_Intf_Desc * */
    KelT_Ll_Desc *assignments;     /* ObjT_Attr_Assign * (obj_attr_assignlist_destroy) */
    SelfdescT_Base *selfdesc;      /* the model's self-description */
} PmT_Link_Model;

/* A new empty link model in *slot: 1, or -1 when memory runs out (*slot
** null, nothing left allocated). */
int pm_lnk_model_alloc(PmT_Link_Model **slot);
/* Empties the link model: no keywords, comments, data, attributes,
** descriptions or assignments, an empty self-description; the model
** attribute dialog is forgotten.  Null does nothing.  _reset and
** _contents_dealloc, the names the editor's clear and read call it by,
** do the same. */
void pm_lnk_model_init(PmT_Link_Model *model);
void pm_lnk_model_reset(PmT_Link_Model *model);
void pm_lnk_model_contents_dealloc(PmT_Link_Model *model);
/* Frees *slot with all it holds and sets it to null.  Null does nothing. */
void pm_lnk_model_free(PmT_Link_Model **slot);

/* The link model file (kind 50, docs/link-model-file.md, version 6).
** The read replaces what the model holds by the file's contents, and with
** a lock word locks the file for it (*lock 0 when another holder has it:
** read-only); 1, or -1 after the error print "Link model does not read:"
** with the name and the reason (or the OS layer's, for a file that cannot
** be read), the model then empty and *lock untouched; an assignment whose
** value the interface's row does not take is such a reason, naming the
** attribute.  The write puts the whole model in the file atomically,
** refused when another holder than *lock locks it, and before anything is
** written when the file would not read back what the model holds (a
** number that is none, pm_lnk_model_attrs_check; an assignment the
** interface's row does not take): 1, or -1 with an error print naming the
** reason (the old file untouched).
** Besides the model's own lists the file holds "attributes", what a link
** of the model offers (the attribute interface's rows that have an
** assignment or are model attributes, with the value a link takes), for
** the network editor's palette and derived link models. */
int pm_lnk_model_read(PmT_Link_Model *model, const char *name, int *lock);
int pm_lnk_model_write(const PmT_Link_Model *model, const char *name, int *lock);
/* The text of the file of the model (a new Kel_Alloc_Memory text, its
** length in *size when not null), or null when memory runs out, a model
** attribute has a type the file does not hold or the write would refuse
** the model (above); and the read of such a text
** into the model (no print; the reason in why, OBJC_TEXT_SIZE, may be
** null).  For the reader's tests, benchmark and fuzz target. */
/* ours */
char *pm_lnk_model_text_write(const PmT_Link_Model *model, size_t *size);
/* ours */
int pm_lnk_model_text_read(PmT_Link_Model *model, const char *text, size_t size, char *why);

/* Whether the link model file holds the numbers of the definitions as
** they are (the model attributes, or a list offered to become them): 1;
** -1 with the reason naming the attribute in why (OBJC_TEXT_SIZE, may be
** null) for a bound that is no finite number and names no symbol, or a
** default or a symbol's value whose number is none, which the file would
** refuse or read back as another number.  The write refuses such a model
** before it writes anything. */
/* ours */
int pm_lnk_model_attrs_check(const KelT_Ll_Desc *defs, char *why);

/* A new empty link data record (every text none), or null. */
NtT_Link_Model_Data *nt_link_model_data_create(void);
/* Makes dest's texts copies of src's (null src: none): 1, or -1 when
** memory runs out (dest unchanged). */
int pm_lnk_model_data_copy(NtT_Link_Model_Data *dest, const NtT_Link_Model_Data *src);
/* The link model's data replaced by a copy of data: 1 or -1 (unchanged). */
int pm_lnk_model_data_transfer(PmT_Link_Model *model, const NtT_Link_Model_Data *data);
/* Appends to list copies of the link model's own attribute definitions,
** each marked promoted by its model (AttrC_Flag_B_8), new definitions the
** caller frees (obj_attr_def_destroy): their count, or -1 when memory runs
** out. */
int pm_lnk_mdlp_attrs_obtain(const PmT_Link_Model *model, KelT_Ll_Desc *list);
/* The attributes the link model's interface can show: the built-in
** attributes of the link kinds its object library promotes (copies) and
** the model attributes (pm_lnk_mdlp_attrs_obtain), sorted by name; a new
** list freed with obj_attrdlist_destroy, or null. */
/* ours */
KelT_Ll_Desc *pm_lnk_intf_attr_defs(const PmT_Link_Model *model);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_PM_H */
