/*
** Persistent client state: the types a tool registers with its four
** procedures, the states it attaches to the network model, the active
** project and single sites and links, and the typed values its procedures
** write into and read from a state block.
**
** A type is registered with the operating-system layer's persistent-state
** registry under the tool's name, with the four redirectors below for
** procedures and the tool's procedures (a record never freed) as client
** data: the layer calls a redirector with the type's registration record,
** and the redirector calls the tool's procedure it finds there.  The
** holders keep one slot per registered type (the network model's and the
** project's slot arrays, the object library's per-object slots); they are
** always given the registration record, never the type number.  The
** project's slots are the project editor's, reached through its functions
** found by name (RuvT_Project_Ops).
*/
#include <dlfcn.h>
#include <stdio.h>

#include "ruv_int.h"

namespace {

const char *const Pkg = "RUV Pstate";

void pstate_error(const char *text1, const char *text2 = nullptr) {
    ruv_error(2, Pkg, text1, text2);
}

/* The tool's procedures of a type, in the order the layer's handlers list
** them: copy-create, destroy, write, read. */
struct RuvT_Client_State_Handlers {
    RuvT_Client_State_Copy_Create_Proc copy_create;
    RuvT_Client_State_Destroy_Proc destroy;
    RuvT_Client_State_Write_Proc write;
    RuvT_Client_State_Read_Proc read;
};

const RuvT_Client_State_Handlers *handlers_of(const KelT_Pstate_Id *id) {
    return static_cast<const RuvT_Client_State_Handlers *>(id->client_data);
}

RuvT_State_Block_Handle block_handle_of(KelT_Pstate_Block *block) {
    return {Kel_Pstate_Block_Number(block), block};
}

/* ------------------------------------------------------------------------
** The redirectors the layer calls
*/
void *ruv_client_state_copy_create_handler(const KelT_Pstate_Id *pstate_ID_ptr,
                                           void *orig_state_ptr) {
    const RuvT_Client_State_Handlers *h = handlers_of(pstate_ID_ptr);
    return h->copy_create ? h->copy_create(orig_state_ptr) : nullptr;
}

void ruv_client_state_destroy_handler(const KelT_Pstate_Id *pstate_ID_ptr, void *state_ptr) {
    const RuvT_Client_State_Handlers *h = handlers_of(pstate_ID_ptr);
    if (h->destroy) h->destroy(state_ptr);
}

void *ruv_client_state_read_handler(const KelT_Pstate_Id *pstate_ID_ptr,
                                    KelT_Pstate_Block *pstate_block_ptr) {
    const RuvT_Client_State_Handlers *h = handlers_of(pstate_ID_ptr);
    return h->read ? h->read(block_handle_of(pstate_block_ptr)) : nullptr;
}

int ruv_client_state_write_handler(const KelT_Pstate_Id *pstate_ID_ptr, void *state_ptr,
                                   KelT_Pstate_Block *pstate_block_ptr) {
    const RuvT_Client_State_Handlers *h = handlers_of(pstate_ID_ptr);
    return h->write && h->write(state_ptr, block_handle_of(pstate_block_ptr)) == 1 ? 1 : -1;
}

/* A registration record of the layer that this interface made: its
** procedures are the redirectors.  Records of the layer's other clients
** (whose states are not the tool's to touch) are never taken for one. */
bool ruv_registered(const KelT_Pstate_Id *id) {
    return id && id->client_data && id->copy == ruv_client_state_copy_create_handler &&
           id->destroy == ruv_client_state_destroy_handler &&
           id->read == ruv_client_state_read_handler && id->write == ruv_client_state_write_handler;
}

RuvT_Client_Id client_id_failure(void) { return {-1, nullptr}; }

/* The ID's registration record when the ID is valid (its record is the
** registry's own of its type number, and one of this interface), else
** null.  The record a tool hands back is compared with the registry's
** before anything of it is read. */
const KelT_Pstate_Id *ruv_client_ruv_client_ID_valid(RuvT_Client_Id id) {
    if (id.pstate_id_ptr == nullptr) return nullptr;
    const KelT_Pstate_Id *known = Kel_Pstate_ID_Nth(id.type_num - 1);
    if (known != id.pstate_id_ptr || known->type != id.type_num) return nullptr;
    return ruv_registered(known) ? known : nullptr;
}

/* The block of a valid handle (its number the block's own), else null
** after the message. */
KelT_Pstate_Block *ruv_client_block_handle_valid(RuvT_State_Block_Handle h) {
    auto *block = static_cast<KelT_Pstate_Block *>(h.block_ptr);
    if (block == nullptr || Kel_Pstate_Block_Number(block) != h.block_num) {
        pstate_error("RUV state block handle is invalid. Read failed.");
        return nullptr;
    }
    return block;
}

/* The network model of a handle, or null after the message. */
NtT_Model *network_model_of(RuvT_Model_Handle h) {
    if (ruv_model_is_invalid(h)) {
        pstate_error("invalid ruv model handle");
        return nullptr;
    }
    if (h.mdl_type != RuvC_Model_Nt || h.mdl_ptr == nullptr) {
        pstate_error("unsupported ruv model handle type");
        return nullptr;
    }
    return static_cast<NtT_Model *>(h.mdl_ptr);
}

/* The attribute object of a site or link handle, or null (after the
** message for any other type). */
ObjT_Object *holder_object_of(RuvT_Obj_Handle h, const char *wrong_type) {
    if (!ruv_hndl_check(h, Pkg)) return nullptr;
    if (!ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Site) &&
        !ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Link)) {
        pstate_error(wrong_type);
        return nullptr;
    }
    return ruv_obj_base_ptr_get(h);
}

/* Step 2 of every Set: the state attached already is refused. */
bool same_state_refused(void *attached, void *state, const char *holder_text) {
    if (attached != state) return false;
    pstate_error(holder_text, "state that is already installed.");
    return true;
}

} // namespace

/* ========================================================================
** Registration
*/
RuvT_Client_Id Ruv_Client_State_Handlers_Register(const char *client_state_type,
                                                  RuvT_Client_State_Copy_Create_Proc copy_create_proc,
                                                  RuvT_Client_State_Destroy_Proc destroy_proc,
                                                  RuvT_Client_State_Read_Proc read_proc,
                                                  RuvT_Client_State_Write_Proc write_proc) {
    KEL_FN("Ruv_Client_State_Handlers_Register");
    if (Hux_Tool_RUV_Init_Completeed() == 1) {
        pstate_error("TELVO RUV initialization phase has already passed.",
                     "Client state can not be registered after this phase has completed.");
        return client_id_failure();
    }
    const char *name = client_state_type ? client_state_type : "";
    if (kel_client_state_id_find(name) != nullptr) {
        char buffer[512];
        snprintf(buffer, sizeof buffer, "Registration of state type (%s) failed.", name);
        pstate_error(buffer, "This state type is already registered.");
        return client_id_failure();
    }
    auto *handlers = static_cast<RuvT_Client_State_Handlers *>(
        Kel_Alloc_Memory(sizeof(RuvT_Client_State_Handlers)));
    if (handlers == nullptr) {
        ruv_error(3, Pkg, "Out of memory.");
        return client_id_failure();
    }
    handlers->copy_create = copy_create_proc;
    handlers->destroy = destroy_proc;
    handlers->write = write_proc;
    handlers->read = read_proc;
    const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        name, ruv_client_state_copy_create_handler, ruv_client_state_destroy_handler,
        ruv_client_state_read_handler, ruv_client_state_write_handler, handlers);
    if (id == nullptr) return client_id_failure(); /* the record is not reused */
    return {id->type, const_cast<KelT_Pstate_Id *>(id)};
}

RuvT_Client_Id Ruv_Client_State_By_Name_Get(const char *client_state_type) {
    KEL_FN("Ruv_Client_State_By_Name_Get");
    const KelT_Pstate_Id *id = kel_client_state_id_find(client_state_type);
    if (!ruv_registered(id)) return client_id_failure();
    return {id->type, const_cast<KelT_Pstate_Id *>(id)};
}

/* ========================================================================
** The network model
*/
int Ruv_Model_Network_State_Set(RuvT_Model_Handle model_hndl, RuvT_Client_Id client_ID,
                                void *client_state_ptr) {
    KEL_FN("Ruv_Model_Network_State_Set");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV network state set called with an invalid Client ID");
        return 0;
    }
    NtT_Model *model = network_model_of(model_hndl);
    if (model == nullptr) return 0;
    if (same_state_refused(Nt_Client_State_Access(model, id), client_state_ptr,
                           "Setting state on network model that is equal to"))
        return 0;
    return Nt_Client_State_Store(model, id, client_state_ptr) == 1 ? 1 : 0;
}

void *Ruv_Model_Network_State_Access(RuvT_Model_Handle model_hndl, RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Model_Network_State_Access");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV network state access called with an invalid Client ID");
        return nullptr;
    }
    NtT_Model *model = network_model_of(model_hndl);
    return model ? Nt_Client_State_Access(model, id) : nullptr;
}

void *Ruv_Model_Network_State_Get(RuvT_Model_Handle model_hndl, RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Model_Network_State_Get");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV network state get called with an invalid Client ID");
        return nullptr;
    }
    NtT_Model *model = network_model_of(model_hndl);
    return model ? Nt_Client_State_Fetch(model, id) : nullptr;
}

/* ========================================================================
** The active project
*/
namespace {

const RuvT_Project_Ops *RuvI_Project_Ops_Given = nullptr;

template <class F> void by_name(F &f, const char *name) {
    if (!f) f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

/* The project editor's operations: those given, or those found by name
** (looked for again while any is missing: the editor may load later). */
const RuvT_Project_Ops &project_ops(void) {
    if (RuvI_Project_Ops_Given) return *RuvI_Project_Ops_Given;
    static RuvT_Project_Ops found{};
    by_name(found.project_get, "pj_tool_global_project_get");
    by_name(found.store, "Pj_Client_State_Store");
    by_name(found.access, "Pj_Client_State_Access");
    by_name(found.fetch, "Pj_Client_State_Fetch");
    by_name(found.unsave, "pj_tool_unsave");
    return found;
}

/* The active project, or null after the two texts of the operation. */
PjT_Project *active_project(const char *failed_text) {
    const RuvT_Project_Ops &ops = project_ops();
    bool whole = ops.project_get && ops.store && ops.access && ops.fetch && ops.unsave;
    PjT_Project *p = whole ? ops.project_get() : nullptr;
    if (p == nullptr) pstate_error(failed_text, "project.");
    return p;
}

} // namespace

void ruv_pstate_project_ops_set(const RuvT_Project_Ops *ops) { RuvI_Project_Ops_Given = ops; }

int Ruv_Model_Project_State_Set(RuvT_Client_Id client_ID, void *client_state_ptr) {
    KEL_FN("Ruv_Model_Project_State_Set");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV project state set called with an invalid Client ID");
        return 0;
    }
    PjT_Project *p = active_project("RUV project state set failed becase there is no active");
    if (p == nullptr) return 0;
    const RuvT_Project_Ops &ops = project_ops();
    if (same_state_refused(ops.access(p, id), client_state_ptr,
                           "Setting state on project that is equal to"))
        return 0;
    if (ops.store(p, id, client_state_ptr) != 1) return 0;
    ops.unsave();
    return 1;
}

void *Ruv_Model_Project_State_Access(RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Model_Project_State_Access");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV project state access called with an invalid Client ID");
        return nullptr;
    }
    PjT_Project *p = active_project("RUV project state access failed becase there is no active");
    return p ? project_ops().access(p, id) : nullptr;
}

void *Ruv_Model_Project_State_Get(RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Model_Project_State_Get");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV project state get called with an invalid Client ID");
        return nullptr;
    }
    PjT_Project *p = active_project("RUV project state get failed becase there is no active");
    return p ? project_ops().fetch(p, id) : nullptr;
}

/* ========================================================================
** Sites and links
*/
int Ruv_Obj_Client_State_Set(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID,
                             void *client_state_ptr) {
    KEL_FN("Ruv_Obj_Client_State_Set");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV object state set called with an invalid Client ID");
        return 0;
    }
    ObjT_Object *obj =
        holder_object_of(obj_hndl, "RUV object state can only be set on site and link object types.");
    if (obj == nullptr) return 0;
    if (same_state_refused(Obj_Object_Client_State_Access(obj, id), client_state_ptr,
                           "Setting state on object that is equal to"))
        return 0;
    if (Obj_Object_Client_State_Store(obj, id, client_state_ptr) != 1) return 0;
    nt_model_unsave();
    return 1;
}

void *Ruv_Obj_Client_State_Access(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Obj_Client_State_Access");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV object state access called with an invalid Client ID");
        return nullptr;
    }
    ObjT_Object *obj = holder_object_of(
        obj_hndl, "RUV object state can only be access on site and link object types.");
    return obj ? Obj_Object_Client_State_Access(obj, id) : nullptr;
}

void *Ruv_Obj_Client_State_Get(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID) {
    KEL_FN("Ruv_Obj_Client_State_Get");
    const KelT_Pstate_Id *id = ruv_client_ruv_client_ID_valid(client_ID);
    if (id == nullptr) {
        pstate_error("RUV object state get called with an invalid Client ID");
        return nullptr;
    }
    ObjT_Object *obj = holder_object_of(
        obj_hndl, "RUV object state can only be obtained from site and link object types.");
    void *state = obj ? Obj_Object_Client_State_Fetch(obj, id) : nullptr;
    if (state) nt_model_unsave();
    return state;
}

/* ========================================================================
** State blocks
*/
void Ruv_State_Block_Int_Write(RuvT_State_Block_Handle block_handle, int int_val) {
    KEL_FN("Ruv_State_Block_Int_Write");
    if (KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle))
        Kel_Pstate_Block_Int_Write(block, int_val);
}

void Ruv_State_Block_Double_Write(RuvT_State_Block_Handle block_handle, double dbl_val) {
    KEL_FN("Ruv_State_Block_Double_Write");
    if (KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle))
        Kel_Pstate_Block_Double_Write(block, dbl_val);
}

void Ruv_State_Block_String_Write(RuvT_State_Block_Handle block_handle, const char *str_ptr) {
    KEL_FN("Ruv_State_Block_String_Write");
    KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle);
    if (block == nullptr) return;
    if (str_ptr == nullptr) {
        pstate_error("Pointer to string is NULL. Write failed.");
        return;
    }
    Kel_Pstate_Block_String_Write(block, str_ptr);
}

int Ruv_State_Block_Int_Read(RuvT_State_Block_Handle block_handle, int *int_ptr) {
    KEL_FN("Ruv_State_Block_Int_Read");
    KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle);
    if (block == nullptr) return 0;
    if (int_ptr == nullptr) {
        pstate_error("Pointer for integer value is NULL. Read failed.");
        return 0;
    }
    return Kel_Pstate_Block_Int_Read(block, int_ptr) == 1 ? 1 : 0;
}

int Ruv_State_Block_Double_Read(RuvT_State_Block_Handle block_handle, double *dbl_ptr) {
    KEL_FN("Ruv_State_Block_Double_Read");
    KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle);
    if (block == nullptr) return 0;
    if (dbl_ptr == nullptr) {
        pstate_error("Pointer for double value is NULL. Read failed.");
        return 0;
    }
    return Kel_Pstate_Block_Double_Read(block, dbl_ptr) == 1 ? 1 : 0;
}

int Ruv_State_Block_String_Size_Read(RuvT_State_Block_Handle block_handle, int *string_size_ptr) {
    KEL_FN("Ruv_State_Block_String_Size_Read");
    KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle);
    if (block == nullptr) return 0;
    if (string_size_ptr == nullptr) {
        pstate_error("Pointer for string length value is NULL. Read failed.");
        return 0;
    }
    return Kel_Pstate_Block_String_Size_Read(block, string_size_ptr) == 1 ? 1 : 0;
}

int Ruv_State_Block_String_Read(RuvT_State_Block_Handle block_handle, char *string_buf) {
    KEL_FN("Ruv_State_Block_String_Read");
    KelT_Pstate_Block *block = ruv_client_block_handle_valid(block_handle);
    if (block == nullptr) return 0;
    if (string_buf == nullptr) {
        pstate_error("Pointer for string buffer is NULL. Read failed.");
        return 0;
    }
    return Kel_Pstate_Block_String_Read(block, string_buf) == 1 ? 1 : 0;
}
