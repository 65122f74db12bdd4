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
    char path[160];
    snprintf(path, sizeof path, "%s%s", name, model->node_model ? ".zor.c" : ".bim.c");
    FILE *f = fopen(path, "w");
    if (!f) return;
    int ok = fprintf(f, "/* model access code of %s: %d objects */\nint bim_object_count = %d;\n",
                     model->name, model->object_count, model->object_count) > 0;
    ok = fclose(f) == 0 && ok;
    BimS_Oper_Status = ok ? 1 : 0;
}

extern "C" BimT_Model *bim_nd_model_to_db(NdT_Model *model) {
    if (!model) return nullptr;
    int count = (model->modules ? model->modules->count : 0) +
                (model->connections ? model->connections->count : 0);
    BimT_Model *db = Bim_Model_Create(model->name, count);
    if (db) db->node_model = 1;
    return db;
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
