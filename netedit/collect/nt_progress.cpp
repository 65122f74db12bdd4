/*
** The progress of long model operations: a network model carries a
** progress procedure and a title, which the model utilities call while an
** operation runs, and this procedure drives the toolkit's progress bar.
** A caller brackets one long operation with nt_progress_register and
** nt_progress_destroy.
*/
#include "nt_int.h"

/* The model utilities hand the procedure the model's progress data (its
** title): a count of 0 or more starts the bar with that total, -2 ends it,
** any other negative value advances it by one. */
extern "C" void nt_progress_state_update(void *title, int n) {
    if (n >= 0) Hux_Progress_Bar_Start(static_cast<const char *>(title), n);
    else if (n == -2) Hux_Progress_Bar_End();
    else Hux_Progress_Bar_Advance(1);
}

extern "C" void nt_progress_register(NtT_Model *model, const char *title) {
    KEL_FN("nt_progress_register");
    if (!model) return;
    char *copy = nullptr;
    /* Out of memory: the bar shows no title, and the operation goes on. */
    Kel_Str_Dyn_Replace(&copy, title ? title : "");
    Kel_Free_Memory(model->progress_data);
    model->progress_data = copy;
    model->progress_proc = nt_progress_state_update;
}

extern "C" void nt_progress_destroy(NtT_Model *model) {
    KEL_FN("nt_progress_destroy");
    if (!model) return;
    if (model->progress_proc) Hux_Progress_Bar_End();
    Kel_Free_Memory(model->progress_data);
    model->progress_proc = nullptr;
    model->progress_data = nullptr;
}
