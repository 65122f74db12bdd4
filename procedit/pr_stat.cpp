/*
** Statistic declarations of a process model: the local and the global
** list, each edited in the statistic description dialog.  A dialog's
** callbacks get the model it was opened on, which need not be the current
** one when OK comes.
*/
#include "pr_int.h"
#include "stat_dbox.h"

namespace {

void list_replace(KelT_Ll_Desc *&slot, KelT_Ll_Desc *edited) {
    KelT_Ll_Desc *copy = Stat_Desc_List_Copy(edited);
    if (!copy) return; /* no memory: the declarations stay as they were */
    Stat_Desc_List_Destroy(slot);
    slot = copy;
    Hux_Tool_Unsave();
}

void dbox_open(KelT_Ll_Desc *list, StatT_Dbox_Ok_Proc ok, StatT_Dbox_Ok_Proc cancel,
               const char *title) {
    if (PrI_Model_Ptr)
        pr_model_dbox_tie(PrI_Model_Ptr,
                          Stat_Dbox_Base_Desc_Open(list, ok, cancel, PrI_Model_Ptr, title));
    Hux_Restore_Button();
}

} // namespace

extern "C" void pr_stat_dbox_local_ok(void *state, KelT_Ll_Desc *list) {
    if (auto *m = static_cast<PrT_Model *>(state)) list_replace(m->local_stat_descs, list);
}
extern "C" void pr_stat_dbox_local_cancel(void *, KelT_Ll_Desc *) {}
extern "C" void pr_stat_dbox_global_ok(void *state, KelT_Ll_Desc *list) {
    if (auto *m = static_cast<PrT_Model *>(state)) list_replace(m->global_stat_descs, list);
}
extern "C" void pr_stat_dbox_global_cancel(void *, KelT_Ll_Desc *) {}

extern "C" void pr_stat_dbox_local(void) {
    KEL_FN("pr_stat_dbox_local");
    PrT_Model *m = PrI_Model_Ptr;
    dbox_open(m ? m->local_stat_descs : nullptr, pr_stat_dbox_local_ok, pr_stat_dbox_local_cancel,
              "Declare Local Statistics");
}

extern "C" void pr_stat_dbox_global(void) {
    KEL_FN("pr_stat_dbox_global");
    PrT_Model *m = PrI_Model_Ptr;
    dbox_open(m ? m->global_stat_descs : nullptr, pr_stat_dbox_global_ok,
              pr_stat_dbox_global_cancel, "Declare Global Statistics");
}
