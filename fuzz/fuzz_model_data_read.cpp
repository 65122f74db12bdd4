/*
** libFuzzer target of the model data readers: any bytes are handed to the
** link model reader (typed-file kind 50, through the link model depot and
** into the link model editor's record, whose write must read back) and
** to the derived node and link model readers (kinds 49 and 51), the
** self-description readers of both derived kinds and the object library's
** read of a derived node and a derived link model file with its parent
** chain (a link model's self-description from the depot at its end).  Each must
** refuse what is not its document with -1 and nothing left behind, never
** crash, leak or read out of bounds; what one takes must be freeable.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_mdata.h"
#include "yarutl_node_edit.h"
#include "yarutl_pm.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *text = reinterpret_cast<const char *>(data);

    /* Link model: the depot reads the file on first use. */
    fuzz::file_put(fuzz::tfile_path(NTC_LINK_MODEL_FILE_KIND, "fuzz"), data, size);
    NtT_Link_Model_Data *link = nullptr;
    nt_link_model_data_get("fuzz", &link);
    nt_link_model_data_destroy(link);
    Selfdesc_Base_Destroy(static_cast<SelfdescT_Base *>(nt_link_model_selfdesc_get("fuzz")));
    KelT_Ll_Desc *link_defs = Kel_Ll_Create(), *link_assigns = Kel_Ll_Create();
    nt_link_model_attrs_get("fuzz", link_defs, link_assigns);
    obj_attrdlist_destroy(link_defs);
    obj_attr_assignlist_destroy(link_assigns);
    YarX_Depot_Empty(YarI_Link_Model_Depot);

    /* The link model editor's record: a text it takes it writes again as
    ** a text that reads back to the same text; one it refuses leaves the
    ** record empty. */
    PmT_Link_Model *editor = nullptr;
    if (pm_lnk_model_alloc(&editor) == 1) {
        if (pm_lnk_model_text_read(editor, text, size, nullptr) == 1) {
            size_t n = 0, again_n = 0;
            char *written = pm_lnk_model_text_write(editor, &n);
            if (written) {
                if (pm_lnk_model_text_read(editor, written, n, nullptr) != 1) abort();
                char *again = pm_lnk_model_text_write(editor, &again_n);
                if (!again || again_n != n || memcmp(again, written, n) != 0) abort();
                Kel_Free_Memory(again);
                Kel_Free_Memory(written);
            }
        } else if (Kel_Textlist_Count(editor->keywords) || editor->model_attrs->count ||
                   editor->assignments->count || editor->data) {
            abort();
        }
        pm_lnk_model_free(&editor);
    }

    /* Derived node and link models, from the text. */
    ObjT_Deriv_Mod state;
    obj_deriv_mod_init(&state);
    int rc = nd_file_model_data_read(&state, text, size);
    if ((rc == 1) != (state.model_data != nullptr)) abort();
    nd_model_data_destroy(static_cast<NdT_Model_Data *>(state.model_data));

    obj_deriv_mod_init(&state);
    rc = nt_link_model_data_file_read(&state, text, size);
    if ((rc == 1) != (state.model_data != nullptr)) abort();
    nt_link_model_data_destroy(static_cast<NtT_Link_Model_Data *>(state.model_data));

    /* The derived node model's self-description: its reader on the text,
    ** and the whole read of the file (its parent chain included). */
    obj_deriv_mod_init(&state);
    rc = Nd_File_Selfdesc_Read(&state, text, size);
    if (rc != 1 && state.selfdesc) abort();
    Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(state.selfdesc));
    fuzz::file_put(fuzz::tfile_path(NDC_DERIV_MODEL_FILE_KIND, "fuzz"), data, size);
    ObjT_Deriv_Mod *record = obj_deriv_mod_create();
    if (record) {
        /* With the attributes and assignments of the chain too. */
        KelT_Ll_Desc *defs = Kel_Ll_Create(), *assigns = Kel_Ll_Create();
        rc = obj_deriv_mod_read(NDC_DERIV_MODEL_FILE_KIND, "fuzz", nd_file_model_data_read, nullptr,
                                Nd_File_Selfdesc_Read, nullptr, nd_model_attrs_get,
                                Nd_Model_Selfdesc_Get, record, defs, assigns, 0);
        if (rc != 1 && record->selfdesc) abort();
        obj_attrdlist_destroy(defs);
        obj_attr_assignlist_destroy(assigns);
        nd_model_data_destroy(static_cast<NdT_Model_Data *>(record->model_data));
        Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(record->selfdesc));
        obj_deriv_mod_destroy(record);
    }

    /* The derived link model's: the same, through the link readers. */
    obj_deriv_mod_init(&state);
    rc = Selfdesc_File_Base_Read(&state, text, size);
    if (rc != 1 && state.selfdesc) abort();
    Selfdesc_Base_Destroy(static_cast<SelfdescT_Base *>(state.selfdesc));
    fuzz::file_put(fuzz::tfile_path(NTC_DERIV_LINK_MODEL_FILE_KIND, "fuzz"), data, size);
    record = obj_deriv_mod_create();
    if (record) {
        rc = obj_deriv_mod_read(NTC_DERIV_LINK_MODEL_FILE_KIND, "fuzz", nt_link_model_data_file_read,
                                nullptr, Selfdesc_File_Base_Read, nullptr, nullptr,
                                nt_link_model_selfdesc_get, record, nullptr, nullptr, 0);
        if (rc != 1 && record->selfdesc) abort();
        nt_link_model_data_destroy(static_cast<NtT_Link_Model_Data *>(record->model_data));
        Selfdesc_Base_Destroy(static_cast<SelfdescT_Base *>(record->selfdesc));
        obj_deriv_mod_destroy(record);
    }
    YarX_Depot_Empty(YarI_Link_Model_Depot);

    fuzz::clear_logs();
    return 0;
}
