/*
** Probe model files and menu covers: import, the reads with and without
** drawing, the post-read icons, writing under a name, Save As, Save and
** the covers the host binds by name.  The file itself is the model
** utilities' (Pb_Model_Read_File, pb_model_write_file); every typed-file
** kind is that of the model's type.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "pb_int.h"

/* The icon names of the probe types, in type order. */
static const char *const kIconNames[PBC_PROBE_TYPE_COUNT] = {
    "std_probe_node", "cpl_probe", "anim_probe",      "probe_ca",
    "sa_probe",       "gs_probe",  "stat_anim_probe", "std_probe_link"};

// Gives the probes of a model the icon of their type, which the hit test needs: it passes over
// probes without an icon. The icons are kept between calls and looked up again only where an
// earlier look-up gave null. A probe with a type outside the table keeps the icon it had.
extern "C" void pb_model_read_post_ops(PbT_Model *model, const char *) {
    KEL_FN("pb_model_read_post_ops");
    static HuxT_Icon *icons[PBC_PROBE_TYPE_COUNT] = {};
    for (int t = 0; t < PBC_PROBE_TYPE_COUNT; t++)
        if (!icons[t]) icons[t] = Hux_Find_Icon(kIconNames[t], 1);
    for (int i = 0; model && model->probes && i < model->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(model->probes->items[i]);
        if (p->type >= 0 && p->type < PBC_PROBE_TYPE_COUNT) p->icon = icons[p->type];
    }
}

// Replaces the contents of the current model by those of another file while the model keeps its
// own name. When the read fails, the model is left empty rather than half read.
extern "C" void pb_model_read_import(const char *name, int post_read) {
    KEL_FN("pb_model_read_import");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !name) return;
    // Both names are copied first because the read overwrites the model, and the caller's text
    // might lie in storage that changes with it.
    std::string chosen = name, kept = m->name;
    int type = m->type;
    if (Pb_Model_Read_File(m, type, chosen.c_str(), 0) == 1) {
        if (post_read) pb_model_read_post_ops(m, chosen.c_str());
    } else {
        Hux_Tfile_Status_Report("Probe", chosen.c_str());
        pb_model_free(m);
        pb_model_init(m);
        // Set again after the initialisation, since the type decides the file kind used for the
        // model.
        m->type = type;
    }
    // Put back on both paths, so a later save goes to the model's own file and not to the imported
    // one.
    snprintf(m->name, sizeof m->name, "%s", kept.c_str());
    pb_model_unsave();
}

extern "C" void pb_model_read_confirm_no_update(const char *name) {
    KEL_FN("pb_model_read_confirm_no_update");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !name) return;
    std::string chosen = name;
    // Released before the read, while the model still holds the name and lock of the file it is
    // leaving.
    eds_unlock(pb_editor(m->type), m);
    if (Pb_Model_Read_File(m, PbI_Tool_Type, chosen.c_str(), 1) == 1) {
        // A read that succeeds but leaves no lock is reported too, and the model stays loaded.
        if (m->lock == 0) Hux_Tfile_Status_Report("Probe", chosen.c_str());
        pb_model_read_post_ops(m, chosen.c_str());
    } else {
        Hux_Tfile_Status_Report("Probe", chosen.c_str());
        eds_model_unname(pb_editor(m->type), m);
    }
}

extern "C" void pb_model_read_confirm_update(const char *name) {
    KEL_FN("pb_model_read_confirm_update");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !name) return;
    Hux_Close_All_Areas(0);
    Hux_Reset_Scroll_Bars();
    pb_model_read_confirm_no_update(name);
    // Copied because setting the network may overwrite the model's own network, where this name is
    // stored.
    std::string network = m->own_network.name;
    pb_set_network_by_name(m, network.c_str());
    // Comes after the network is set, so that a change mark made during loading does not remain.
    pb_model_saved();
    Hux_Set_Tool_Filename(m->name);
    Hux_Reset();
}

EDS_READ_ENTRIES(pb_installed_editor(), pb_model_read, pb_model_open,
                 pb_model_read_confirm_update)

extern "C" int pb_model_open_no_update(const char *name) {
    // Reads without touching areas, scroll bars or the tool's file name, and returns 0 whatever
    // the outcome of the read.
    KEL_FN("pb_model_open_no_update");
    pb_model_read_confirm_no_update(name);
    pb_model_saved();
    return 0;
}

/* ========================================================================
** Writing
*/
static int write_and_update(void *model) {
    // The editor is chosen at each call, so the write follows the type of the model current at
    // that time.
    return eds_write_and_update(pb_installed_editor(), model);
}

EDS_WRITE_CONFIRM_ENTRY(pb_installed_editor(), pb_model_write_confirm, write_and_update)
EDS_WRITE_ENTRIES(pb_installed_editor(), pb_model_write, pb_model_save, pb_model_write_confirm_name)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(pb, pb_model_save, pb_model_write, pb_model_read)
