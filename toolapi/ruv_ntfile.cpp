/*
** This is the model side of the network subpackage: comment lines added
** to the header of the network model's file, the model's keywords, named
** procedures a tool has called whenever a network model has been loaded
** into the editor, and the aliases of a node.
*/
#include "ruv_int.h"

namespace {

const char *const Pkg = RuvC_Pkg_Network;

/* The network model of a handle, or null after saying why it is none. */
NtT_Model *network_of(RuvT_Model_Handle h) {
    if (ruv_model_is_invalid(h) || h.mdl_ptr == nullptr) {
        ruv_error(2, Pkg, "invalid ruv model handle");
        return nullptr;
    }
    if (h.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, Pkg, "invalid ruv model handle type");
        return nullptr;
    }
    return static_cast<NtT_Model *>(h.mdl_ptr);
}

/* What the interface registers for a tool's load callback. */
struct Load_Callback {
    RuvT_Nt_Load_Callback proc;
    void *state;
};

void ruv_nt_load_callback_redirector(NtT_Model *, void *record) {
    auto *cb = static_cast<Load_Callback *>(record);
    /* The tool is told the model being edited, whichever record was read. */
    RuvT_Model_Handle current = Ruv_Model_Current_Get(RuvC_Model_Nt);
    cb->proc(current, cb->state);
}

NtT_Site *node_of(RuvT_Obj_Handle h) {
    if (!ruv_hndl_check(h, Pkg)) return nullptr;
    if (h.obj_ptr == nullptr || !ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Site)) {
        ruv_error(2, Pkg, "ruv object must be a node");
        return nullptr;
    }
    return static_cast<NtT_Site *>(h.obj_ptr);
}

} // namespace

int Ruv_Nt_Comments_Add(RuvT_Model_Handle mdl_hndl, const KelT_Textlist *comments) {
    KEL_FN("Ruv_Nt_Comments_Add");
    NtT_Model *model = network_of(mdl_hndl);
    if (model == nullptr) return 0;
    if (model->locked == 0) {
        ruv_error(2, Pkg, "Model or file opened read-only.", "Unable to add comments.",
                  "Operation unsuccessful.");
        return 0;
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_UPDATE, NTC_MODEL_FILE_KIND, model->name,
                                     &model->locked, 0);
    if (file == nullptr) {
        ruv_error(2, Pkg, "Unable to open file for read/write.", "Operation unsuccessful.");
        return 0;
    }
    if (Kel_Tfile_Hdr_Comments_Add(file, NTC_MODEL_FILE_KIND, comments) == -1) {
        ruv_error(2, Pkg, "Unable to insert comments into file:", Kel_File_Path(file));
        Kel_Tfile_Close(file);
        return 0;
    }
    if (Kel_Tfile_Update_Close(file, NTC_MODEL_FILE_KIND, 1) != 1) return 0;
    /* The model keeps its file's comments: the next save writes them. */
    auto *kept = static_cast<KelT_Textlist *>(model->comments);
    for (int i = 0; kept && i < Kel_Textlist_Count(comments); i++)
        Kel_Textlist_Append(kept, Kel_Textlist_Line_Get(comments, i));
    return 1;
}

int Ruv_Nt_Model_Keywords_Get(RuvT_Model_Handle mdl_hndl, KelT_Textlist *keywords) {
    KEL_FN("Ruv_Nt_Model_Keywords_Get");
    NtT_Model *model = network_of(mdl_hndl);
    if (model == nullptr) return 0;
    Nt_Model_Keywords_Get(model, keywords);
    return 1;
}

int Ruv_Nt_Model_Keywords_Set(RuvT_Model_Handle mdl_hndl, const KelT_Textlist *keywords) {
    KEL_FN("Ruv_Nt_Model_Keywords_Set");
    NtT_Model *model = network_of(mdl_hndl);
    if (model == nullptr) return 0;
    Nt_Model_Keywords_Set(model, keywords);
    return 1;
}

void Ruv_Nt_Load_Callback_Register(RuvT_Nt_Load_Callback proc, const char *name, void *state) {
    KEL_FN("Ruv_Nt_Load_Callback_Register");
    if (name == nullptr) name = "";
    if (name[0] != '\0' && Nt_Load_Callback_Find(name) != nullptr) {
        void *dropped = nullptr;
        Ruv_Nt_Load_Callback_Deregister(name, &dropped);
    }
    auto *cb = static_cast<Load_Callback *>(Kel_Alloc_Memory(sizeof(Load_Callback)));
    if (cb == nullptr) return;
    cb->proc = proc;
    cb->state = state;
    if (Nt_Load_Callback_Register(ruv_nt_load_callback_redirector, name, cb) != 1)
        Kel_Free_Memory(cb);
}

int Ruv_Nt_Load_Callback_Deregister(const char *name, void **state_place) {
    KEL_FN("Ruv_Nt_Load_Callback_Deregister");
    if (name == nullptr || name[0] == '\0') return 0;
    NtT_Load_Callback_Pair *entry = Nt_Load_Callback_Find(name);
    if (entry == nullptr) return 0;
    auto *cb = static_cast<Load_Callback *>(entry->user_data);
    if (state_place) *state_place = cb->state;
    Kel_Free_Memory(cb);
    Nt_Load_Callback_Deregister(name);
    return 1;
}

int Ruv_Nt_Node_Aliases_Set(RuvT_Obj_Handle node_hndl, const KelT_Textlist *aliases) {
    KEL_FN("Ruv_Nt_Node_Aliases_Set");
    NtT_Site *site = node_of(node_hndl);
    if (site == nullptr) return 0;
    /* The node takes a copy: the tool keeps its list. */
    KelT_Textlist *copy = aliases ? Kel_Textlist_Copy(aliases) : Kel_Textlist_Create();
    if (copy == nullptr) return 0;
    return Nt_Node_Aliases_Set(site, copy) == 1 ? 1 : 0;
}

KelT_Textlist *Ruv_Nt_Node_Aliases_Get(RuvT_Obj_Handle node_hndl) {
    KEL_FN("Ruv_Nt_Node_Aliases_Get");
    NtT_Site *site = node_of(node_hndl);
    return site ? Nt_Node_Aliases_Get(site) : nullptr;
}
