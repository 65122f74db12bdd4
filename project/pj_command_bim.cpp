/*
** This is the implementation of the project menu's model-access code
** generation, for the current network model or for every model of the
** project, and of its two small commands on models: the density viewer
** opened on a chosen density, and Import Traffic, which does nothing.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bim.h"
#include "edskel.h"
#include "zor.h"

namespace {

/* The model access library set up for a generation while it lives:
** initialised, property sharing and equal-property sharing on (the latter
** given back as it was), sources written as kind-34 files. */
class Bim_Session {
public:
    Bim_Session() {
        Bim_Init(2, 0, 0);
        Bim_Props_Sharing_Set(1);
        equal_kept_ = Bim_Equal_Props_Sharing_Get();
        Bim_Equal_Props_Sharing_Set(1);
        Bim_Zor_Source_Set(1);
    }
    ~Bim_Session() {
        Bim_Zor_Source_Set(0);
        Bim_Equal_Props_Sharing_Set(equal_kept_);
        Bim_Props_Sharing_Set(0);
    }
    Bim_Session(const Bim_Session &) = delete;
    Bim_Session &operator=(const Bim_Session &) = delete;

private:
    int equal_kept_;
};

/* One database generated under the base name with the suffix ("-nt"),
** then destroyed (null: nothing). */
void generate_as(BimT_Model *db, const char *base, const char *suffix) {
    if (!db) return;
    char final_name[PJC_NAME_SIZE + 8];
    std::snprintf(final_name, sizeof final_name, "%s%s", base, suffix);
    pj_command_partial_bim_code_gen(db, base, final_name);
    Bim_Model_Destroy(db);
}

} // namespace

/* ========================================================================
** Model-access code
*/
extern "C" void pj_command_bim_code_gen(void) {
    KEL_FN("pj_command_bim_code_gen");
    NtT_Model *model = pj_tool_global_network_model_get();
    if (!model) return;
    BimT_Model *db;
    {
        Bim_Session session;
        db = bim_nt_model_to_db(model);
    }
    /* A null database fails the generation. */
    eds_bim_code_gen(db, model->name, ".zor.c");
}

extern "C" void pj_command_full_bim_code_gen(void) {
    KEL_FN("pj_command_full_bim_code_gen");
    PjT_Project *project = pj_tool_global_project_get();
    if (!project) return;
    {
        Bim_Session session;
        for (int i = 0; i < pj_project_scenario_count_get(project); i++) {
            PjT_Scenario *sc = pj_project_scenario_get_at(project, i);
            char base[PJC_NAME_SIZE];
            if (pj_tool_scenario_ps_name(sc, base) != 1) continue;
            /* A getter answers null for a model a separate window holds:
            ** that model is left out. */
            if (NtT_Model *nt = pj_tool_scenario_network_model_get(sc))
                generate_as(bim_nt_model_to_db(nt), base, "-nt");
            if (PbT_Model *pb = pj_tool_scenario_probe_model_get(sc))
                generate_as(bim_pb_model_to_db(pb), base, "-pb");
            if (ExT_Model *seq = pj_tool_scenario_simulation_model_get(sc))
                generate_as(bim_sm_model_to_db(seq), base, "-seq");
            if (Kel_Tfile_Exists(PJC_RESULTS_FILE_KIND, base))
                generate_as(Bim_Model_Read(4, base), base, "-ov");
        }
        if (BimT_Model *db = bim_pj_to_db(project)) {
            pj_command_partial_bim_code_gen(db, pj_project_name_get(project), nullptr);
            Bim_Model_Destroy(db);
        }
    }
    Hux_Restore_Button();
}

extern "C" void pj_command_partial_bim_code_gen(BimT_Model *model_id, const char *base_name,
                                                const char *final_name) {
    KEL_FN("pj_command_partial_bim_code_gen");
    Bim_Model_Code_Gen(model_id, base_name);
    const int status = BimS_Oper_Status; /* before the move, which may print */
    const char *shown = base_name;
    if (final_name && std::strcmp(final_name, base_name) != 0) {
        /* Moved whatever the status: a failed file still goes to its name. */
        Kel_Tfile_Move(BIMC_SOURCE_FILE_KIND, base_name, final_name);
        shown = final_name;
    }
    char line[PJC_NAME_SIZE + 16];
    std::snprintf(line, sizeof line, "'%s.zor.c'", shown);
    if (status == 1) Hux_Msg(2, "produced BIM source code in file:", line, "");
    else Hux_Msg(2, "unable to produce source in file:", line, "");
}

/* ========================================================================
** The density viewer and Import Traffic
*/
extern "C" void pj_command_pdf_view(void) {
    KEL_FN("pj_command_pdf_view");
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    Hux_Tfile_Menu_Open(19, &corner, pj_command_pdf_open_select, pj_command_pdf_open_abort, 1);
}

extern "C" void pj_command_pdf_open_select(void) {
    KEL_FN("pj_command_pdf_open_select");
    const std::string name = Hux_String; /* the answer whole: a cut name would open another file */
    if (Hux_Env_Open_From_Name("pdfview", nullptr, name.c_str()) != 1)
        Hux_Tfile_Status_Report("PDF Viewer", name.c_str());
}

extern "C" void pj_command_pdf_open_abort(void) {}

extern "C" void pj_command_import_traffic(void) { pj_tool_qlt_import(); }
