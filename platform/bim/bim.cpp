/*
** Model access library stand-in: conversion records and code generation.
*/
#include "bim.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "kel.h"
#include "yarutl.h"

// Copies the options in force into a small record for each converted model, and writes a short C
// source from such a record. The converters need little from their models: a name and a count of
// objects, which they pass to Bim_Model_Create. The options live in file-wide variables shared by
// all callers, so a setter affects the records made after it and leaves earlier ones alone. Code
// generation alone sets BimS_Oper_Status.
int BimS_Oper_Status = 0;
static int bim_init_options = 0;
static int bim_props_sharing = 0;
static int bim_equal_props_sharing = 0;
static int bim_zor_source = 0;

extern "C" void Bim_Init(int options, ...) { bim_init_options = options; }
extern "C" void Bim_Props_Sharing_Set(int on) { bim_props_sharing = on; }
extern "C" int Bim_Props_Sharing_Get(void) { return bim_props_sharing; }
extern "C" void Bim_Equal_Props_Sharing_Set(int on) { bim_equal_props_sharing = on; }
extern "C" int Bim_Equal_Props_Sharing_Get(void) { return bim_equal_props_sharing; }
// Stored as 0 or 1, whatever nonzero word comes in; the two sharing words above are kept as given.
extern "C" void Bim_Zor_Source_Set(int on) { bim_zor_source = on != 0; }
extern "C" int Bim_Zor_Source_Get(void) { return bim_zor_source; }

extern "C" BimT_Model *Bim_Model_Create(const char *name, int object_count) {
    auto *m = static_cast<BimT_Model *>(Kel_Alloc_Memory(sizeof(BimT_Model)));
    if (!m) return nullptr;
    m->init_options = bim_init_options;
    m->props_sharing = bim_props_sharing;
    m->equal_props_sharing = bim_equal_props_sharing;
    m->object_count = object_count;
    m->zor_source = bim_zor_source;
    // The name is copied, so the record does not depend on the caller's string; it is cut to 127
    // bytes, and null becomes an empty name.
    snprintf(m->name, sizeof m->name, "%s", name ? name : "");
    return m;
}

extern "C" void Bim_Model_Destroy(BimT_Model *model) { Kel_Free_Memory(model); }

extern "C" void Bim_Model_Code_Gen(BimT_Model *model, const char *name) {
    Bim_Model_Code_Gen_In(model, name, nullptr);
}

extern "C" void Bim_Model_Code_Gen_In(BimT_Model *model, const char *name, const char *dir) {
    // Cleared first, so that every early return below reports a failure.
    BimS_Oper_Status = 0;
    if (!model || !name || !*name || name[0] == '.' || strchr(name, '/')) return;
    char text[256];
    // A model "net" of 12 objects gives the comment "model access code of net: 12 objects" and the
    // line "int bim_object_count = 12;".
    int size = snprintf(text, sizeof text,
                        "/* model access code of %s: %d objects */\nint bim_object_count = %d;\n",
                        model->name, model->object_count, model->object_count);
    if (size < 0 || static_cast<size_t>(size) >= sizeof text) return;
    if (model->zor_source) {
        // The folder dir plays no part here: the typed-file layer places the file. An answer other
        // than 1 leaves the status 0.
        BimS_Oper_Status = Kel_Tfile_Write(34, name, text, static_cast<size_t>(size), nullptr) == 1;
        return;
    }
    char path[KELC_TFILE_PATH_SIZE];
    const int made = dir && *dir ? snprintf(path, sizeof path, "%s/%s.bim.c", dir, name)
                                 : snprintf(path, sizeof path, "%s.bim.c", name);
    // A path that does not fit is refused, since a cut one would name another file.
    if (made < 0 || static_cast<size_t>(made) >= sizeof path) return;
    FILE *f = fopen(path, "w");
    if (!f) return;
    int ok = fputs(text, f) >= 0;
    // fclose stands first in the expression so that the file is closed even after a failed fputs.
    // Its own result counts too, because buffered text may fail to reach the disk only at the
    // close.
    ok = fclose(f) == 0 && ok;
    BimS_Oper_Status = ok ? 1 : 0;
}

extern "C" BimT_Model *bim_nt_model_to_db(NtT_Model *model) {
    // A missing site list refuses the model, while a missing link list below counts as no links.
    if (!model || !model->site_list) return nullptr;
    return Bim_Model_Create(model->name, model->site_list->count +
                                             (model->link_list ? model->link_list->count : 0));
}

extern "C" BimT_Model *bim_sm_model_to_db(ExT_Model *sequence) {
    if (!sequence) return nullptr;
    return Bim_Model_Create(sequence->name, sequence->simsets ? sequence->simsets->count : 0);
}

extern "C" BimT_Model *bim_pj_to_db(PjT_Project *project) {
    if (!project) return nullptr;
    return Bim_Model_Create(project->name, 1 + pj_project_scenario_count_get(project));
}

extern "C" BimT_Model *Bim_Model_Read(int type, const char *name) {
    KEL_FN("Bim_Model_Read");
    if (type != 4) {
        Kel_Error_Print(2, "Model Access", "Unknown type of stored model", name, nullptr);
        return nullptr;
    }
    OvT_File *file = Ov_File_Open(name); /* its error print tells why it is refused */
    if (!file) return nullptr;
    // The root itself plus everything under it. Counted before the close, while the root element's
    // file is still open.
    const int elements = 1 + Ov_File_Element_Descendant_Count_Get(Ov_File_Root_Element_Get(file));
    Ov_File_Close(file);
    return Bim_Model_Create(name, elements);
}

extern "C" BimT_Model *bim_nd_model_to_db(NdT_Model *model) {
    if (!model) return nullptr;
    int count = (model->modules ? model->modules->count : 0) +
                (model->connections ? model->connections->count : 0);
    BimT_Model *db = Bim_Model_Create(model->name, count);
    // Set after the creation, so a node model gets the typed source file even while
    // Bim_Zor_Source_Set is off.
    if (db) db->zor_source = 1;
    return db;
}

namespace {

/* A model-access source of a parameter model: named name, count objects. */
BimT_Model *zor_source_create(const char *name, long long count) {
    // Counts are summed as long long and held at the largest int here, so the cast below cannot
    // change the value.
    if (count > 0x7fffffff) count = 0x7fffffff;
    BimT_Model *db = Bim_Model_Create(name, static_cast<int>(count));
    if (db) db->zor_source = 1;
    return db;
}

long long function_objects(const PmT_Function *f) {
    // num_samples counts only when there are values: 100 samples and 3 impulses make 103 objects,
    // and the same function without values makes 3.
    return (f->values ? f->num_samples : 0) + (f->impulses ? f->impulses->count : 0);
}

} // namespace

extern "C" BimT_Model *bim_md_model_to_db(PmT_Function *function) {
    return function ? zor_source_create(function->name, function_objects(function)) : nullptr;
}

extern "C" BimT_Model *bim_pdf_model_to_db(PmT_Function *function) {
    return bim_md_model_to_db(function);
}

extern "C" BimT_Model *bim_pat_model_to_db(int num_planes, PmT_Function *planes) {
    if (!planes || num_planes < 1) return nullptr;
    long long count = 0;
    // A plane without values adds nothing but does not refuse the pattern; the record takes the
    // first plane's name.
    for (int i = 0; i < num_planes; i++) count += planes[i].values ? planes[i].num_samples : 0;
    return zor_source_create(planes[0].name, count);
}

extern "C" BimT_Model *bim_icf_model_to_db(KelT_Ll_Desc *table_text) {
    // The text list gives no name, so the record's stays empty; the file's name comes from the
    // argument of the code generation.
    return table_text ? zor_source_create("", table_text->count) : nullptr;
}

extern "C" BimT_Model *bim_lnk_model_to_db(PmT_Link_Model *model) {
    if (!model) return nullptr;
    return zor_source_create("", 1 + (model->assignments ? model->assignments->count : 0));
}

extern "C" BimT_Model *bim_pb_model_to_db(PbT_Model *model) {
    if (!model) return nullptr;
    return Bim_Model_Create(model->name, 1 + (model->probes ? model->probes->count : 0));
}

extern "C" BimT_Model *bim_esd_to_db(EsdT_Model *model) {
    if (!model) return nullptr;
    return Bim_Model_Create(model->name, 1 + (model->ports ? model->ports->count : 0));
}

extern "C" BimT_Model *bim_pr_model_to_db(PrT_Model *model) {
    if (!model) return nullptr;
    return Bim_Model_Create(model->name, (model->states ? model->states->count : 0) +
                                             (model->transitions ? model->transitions->count : 0));
}
