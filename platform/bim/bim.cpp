/*
** Model access library stand-in: conversion records and code generation.
*/
#include "bim.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "kel.h"
#include "yarutl.h"

int BimS_Oper_Status = 0;
static int bim_init_options = 0;
static int bim_props_sharing = 0;
static int bim_equal_props_sharing = 0;

extern "C" void Bim_Init(int options, ...) { bim_init_options = options; }
extern "C" void Bim_Props_Sharing_Set(int on) { bim_props_sharing = on; }
extern "C" int Bim_Props_Sharing_Get(void) { return bim_props_sharing; }
extern "C" void Bim_Equal_Props_Sharing_Set(int on) { bim_equal_props_sharing = on; }
extern "C" int Bim_Equal_Props_Sharing_Get(void) { return bim_equal_props_sharing; }

extern "C" BimT_Model *Bim_Model_Create(const char *name, int object_count) {
    auto *m = static_cast<BimT_Model *>(Kel_Alloc_Memory(sizeof(BimT_Model)));
    if (!m) return nullptr;
    m->init_options = bim_init_options;
    m->props_sharing = bim_props_sharing;
    m->equal_props_sharing = bim_equal_props_sharing;
    m->object_count = object_count;
    snprintf(m->name, sizeof m->name, "%s", name ? name : "");
    return m;
}

extern "C" void Bim_Model_Destroy(BimT_Model *model) { Kel_Free_Memory(model); }

extern "C" void Bim_Model_Code_Gen(BimT_Model *model, const char *name) {
    BimS_Oper_Status = 0;
    if (!model || !name || !*name || name[0] == '.' || strchr(name, '/')) return;
    char text[256];
    int size = snprintf(text, sizeof text,
                        "/* model access code of %s: %d objects */\nint bim_object_count = %d;\n",
                        model->name, model->object_count, model->object_count);
    if (size < 0 || static_cast<size_t>(size) >= sizeof text) return;
    if (model->zor_source) {
        BimS_Oper_Status = Kel_Tfile_Write(34, name, text, static_cast<size_t>(size), nullptr) == 1;
        return;
    }
    char path[160];
    snprintf(path, sizeof path, "%s.bim.c", name);
    FILE *f = fopen(path, "w");
    if (!f) return;
    int ok = fputs(text, f) >= 0;
    ok = fclose(f) == 0 && ok;
    BimS_Oper_Status = ok ? 1 : 0;
}

extern "C" BimT_Model *bim_nd_model_to_db(NdT_Model *model) {
    if (!model) return nullptr;
    int count = (model->modules ? model->modules->count : 0) +
                (model->connections ? model->connections->count : 0);
    BimT_Model *db = Bim_Model_Create(model->name, count);
    if (db) db->zor_source = 1;
    return db;
}

namespace {

/* A model-access source of a parameter model: named name, count objects. */
BimT_Model *zor_source_create(const char *name, long long count) {
    if (count > 0x7fffffff) count = 0x7fffffff;
    BimT_Model *db = Bim_Model_Create(name, static_cast<int>(count));
    if (db) db->zor_source = 1;
    return db;
}

long long function_objects(const PmT_Function *f) {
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
    for (int i = 0; i < num_planes; i++) count += planes[i].values ? planes[i].num_samples : 0;
    return zor_source_create(planes[0].name, count);
}

extern "C" BimT_Model *bim_icf_model_to_db(KelT_Ll_Desc *table_text) {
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
