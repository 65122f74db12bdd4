/*
** Statistic dialogs of the node editor: the node statistics dialog, in
** which the user picks the statistics the node model promotes, and the
** query procedure of a statistic wire's "src stat", which offers the
** source module's statistics in the statistic selection dialog.
**
** The promotion dialog answers later, maybe while another node window is
** current or after its own window closed: its state is the model it was
** opened for, and every answer acts on that model alone.  nd_close closes
** a model's open promotion dialog (nd_model_dialogs_close).
*/
#include <stdio.h>
#include <string.h>

#include "nd_int.h"
#include "stat_dbox.h"

namespace {

/* The statistics a wire's source offers: the submodule's when the wire
** names one, else the module's own.  Shows the message of an empty list
** and gives null then. */
KelT_Ll_Desc *source_stats(NdT_Module *module, const char *submodule) {
    KelT_Ll_Desc *list = nullptr;
    if (submodule[0] != '\0' && strcmp(submodule, "NONE") != 0) {
        list = Nd_Submodule_Stat_Desc_List_Get(module, submodule);
        if (list && list->count > 0) return list;
        if (strcmp(submodule, "esys") == 0)
            Hux_Msg(2, "This esys module has no esys ports which can be",
                             "used as source statistics.", " ");
        else
            Hux_Msg(1, "This type of module has no built-in statistics.", "", "");
    } else {
        list = Nd_Module_Stat_Desc_List_Get(module);
        if (list && list->count > 0) return list;
        if (module->type == NdC_Module_Processor || module->type == NdC_Module_Esys)
            Hux_Msg(1, "This module's process model has no external statistics.", "",
                             "");
        else
            Hux_Msg(2, "A submodule (channel) must be designated",
                             "before a statistic can be selected.", " ");
    }
    Stat_Desc_List_Destroy(list);
    return nullptr;
}

/* The statistic a default text names ("group.name [index]" or
** "name [index]"), or null; *index receives the parsed index. */
StatT_Desc *preselection(KelT_Ll_Desc *list, const char *text, int *index) {
    char name[OBJC_TEXT_SIZE];
    *index = 0;
    if (!text) return nullptr;
    const char *dot = strchr(text, '.');
    if (!dot) {
        Stat_Name_Parse(text, name, sizeof name, index);
        return Stat_Desc_List_Find_From_Name(list, name);
    }
    char group[OBJC_TEXT_SIZE];
    size_t len = static_cast<size_t>(dot - text);
    if (len >= sizeof group) len = sizeof group - 1;
    memcpy(group, text, len);
    group[len] = '\0';
    Stat_Name_Parse(dot + 1, name, sizeof name, index);
    return Stat_Desc_List_Find_From_Name_And_Group(list, name, group);
}

} // namespace

/* ========================================================================
** Node statistics dialog
*/
extern "C" void nd_stat_dbox_ok(void *state, KelT_Ll_Desc *list) {
    KEL_FN("nd_stat_dbox_ok");
    auto *model = static_cast<NdT_Model *>(state);
    KelT_Ll_Desc *copy = Stat_Intf_Desc_List_Copy(list);
    if (copy) { /* out of memory: the promoted statistics stay as they were */
        Stat_Intf_Desc_List_Destroy(model->promoted_stats);
        model->promoted_stats = copy;
        nd_model_changed(model);
    }
    model->stat_dbox = nullptr;
}

extern "C" void nd_stat_dbox_cancel(void *state, KelT_Ll_Desc *) {
    KEL_FN("nd_stat_dbox_cancel");
    static_cast<NdT_Model *>(state)->stat_dbox = nullptr;
}

extern "C" void nd_stat_dbox(void) {
    KEL_FN("nd_stat_dbox");
    NdT_Model *model = NdI_Model_Ptr;
    if (!model) return;
    if (model->stat_dbox) {
        Hux_Msg(1, "The node statistics dialog box is already open", nullptr, nullptr);
        return;
    }
    KelT_Ll_Desc *avail = Stat_Desc_List_Create();
    if (avail && nd_stat_mod_desc_list_obtain(model, avail) == 1)
        model->stat_dbox = Stat_Dbox_Intf_Desc_Open(model->promoted_stats, nd_stat_dbox_ok,
                                                    nd_stat_dbox_cancel, avail, model);
    Stat_Desc_List_Destroy(avail);
    Hux_Restore_Button();
}

/* ========================================================================
** Query of a statistic wire's "src stat"
*/
extern "C" void ndsp_hndl_stat_query_ok(void *state, StatT_Desc *desc, int index) {
    KEL_FN("ndsp_hndl_stat_query_ok");
    auto *qstate = static_cast<ObjT_Attr_Query_State *>(state);
    if (!desc) {
        obj_attr_query_complete(qstate, nullptr, 1);
        return;
    }
    const char *name = desc->name ? desc->name : "";
    bool grouped = desc->group && desc->group[0] != '\0';
    char text[1024];
    if (desc->count > 0 && grouped)
        snprintf(text, sizeof text, "%s.%s [%d]", desc->group, name, index);
    else if (desc->count > 0)
        snprintf(text, sizeof text, "%s [%d]", name, index);
    else if (grouped)
        snprintf(text, sizeof text, "%s.%s", desc->group, name);
    else
        snprintf(text, sizeof text, "%s", name);
    obj_attr_query_complete(qstate, text, 0);
}

extern "C" void ndsp_hndl_stat_query_cancel(void *state, StatT_Desc *, int) {
    KEL_FN("ndsp_hndl_stat_query_cancel");
    obj_attr_query_complete(static_cast<ObjT_Attr_Query_State *>(state), nullptr, 1);
}

extern "C" void *ndsp_hndl_stat_query(ObjT_Attr_Query_State *qstate) {
    KEL_FN("ndsp_hndl_stat_query");
    if (!qstate) return nullptr;
    auto *conn =
        qstate->object ? static_cast<NdT_Connection *>(obj_object_owner_get(qstate->object)) : nullptr;
    NdT_Module *module =
        conn && NdI_Model_Ptr ? nd_module_id_to_ptr(NdI_Model_Ptr, conn->src_module_id) : nullptr;
    if (!module) {
        obj_attr_query_complete(qstate, nullptr, 1);
        return nullptr;
    }
    char submodule[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, qstate->object, "submodule", submodule);
    KelT_Ll_Desc *list = source_stats(module, submodule);
    if (!list) {
        obj_attr_query_complete(qstate, nullptr, 1);
        return nullptr;
    }
    int index = 0;
    StatT_Desc *current = preselection(list, Stat_Query_Current_Text(qstate), &index);
    HuxT_Dbox *dbox = Stat_Dbox_Sel_Query_Open(qstate, list, ndsp_hndl_stat_query_ok,
                                               ndsp_hndl_stat_query_cancel, current, index,
                                               "Edit / Nd");
    Stat_Desc_List_Destroy(list);
    return dbox;
}
