/*
** This is the model subpackage of the external-tool interface: the handle
** of the network model being edited, attribute-description models (made,
** copied, stored as public descriptions and released), the selected
** objects of the network model, the redraw, and the mark that the network
** model changed.
*/
#include <cstring>

#include "ruv_int.h"

namespace {

// Looks at the type tag alone; whether the pointer names a description is a separate question,
// which desc_missing answers.
bool is_attr_desc(RuvT_Model_Handle h) { return h.mdl_type == RuvC_Model_Attr_Desc; }

// The cast is unchecked, so it is correct only for a handle that has passed is_attr_desc: mdl_ptr
// is untyped and may equally hold a network model.
ObjT_Attr_Props_Ref *ref_of(RuvT_Model_Handle h) {
    return static_cast<ObjT_Attr_Props_Ref *>(h.mdl_ptr);
}

void not_implemented() { ruv_error(2, RuvC_Pkg_Model, "not implemented"); }

/* An attribute-description handle that names no description. */
bool desc_missing(RuvT_Model_Handle h) {
    // Tests the pointer and not the type, so the caller rules out other model types first, as
    // Ruv_Model_Write does.
    if (h.mdl_ptr != nullptr) return false;
    ruv_error(2, RuvC_Pkg_Model, "invalid ruv model handle");
    return true;
}

/* ========================================================================
** The walk of the selected objects
*/
bool selected(int phase, const void *rec) {
    // The phase decides how the untyped record is read: 0 a site, 1 a link, anything else an
    // annotation. These numbers must agree with the lists ruv_walk_list returns for the same
    // phases, or a record is read as the wrong structure.
    switch (phase) {
    case 0: return static_cast<const NtT_Site *>(rec)->selected != 0;
    case 1: return static_cast<const NtT_Link *>(rec)->selected != 0;
    default: return static_cast<const AnnotT_Obj *>(rec)->selection_state != AnnotC_Unselected;
    }
}

int type_of(int phase, const void *rec) {
    switch (phase) {
    case 0: return ruv_obj_nt_site_type_convert(static_cast<const NtT_Site *>(rec)->type);
    case 1: return ruv_obj_nt_link_type_convert(static_cast<const NtT_Link *>(rec)->type);
    default: return ruv_obj_annot_type_get(static_cast<const AnnotT_Obj *>(rec));
    }
}

/* Offers the selected sites, links and annotations from where the walk
** stands; true when a fetch stopped on one (the walk stands at it). */
bool selected_walk(RuvT_Walk *w, RuvT_Model_Handle mdl, int index, RuvT_Obj_Handle *result,
                   int *count) {
    // Position and phase live in the walk, not in locals, so a later call can go on from where
    // this one stopped. The position returns to 0 only when the phase advances: after 7 sites the
    // walk goes from phase 0, position 7 to phase 1, position 0.
    for (; w->phase < 3; w->phase++, w->pos = 0) {
        const KelT_Ll_Desc *list = ruv_walk_list(w->model, w->phase);
        for (; list && w->pos < list->count; w->pos++) {
            void *rec = list->items[w->pos];
            if (!selected(w->phase, rec)) continue;
            // Returning here skips both loop increments, which is what leaves the walk standing on
            // this record.
            if (ruv_iterator_success_handler(w->state, rec, type_of(w->phase, rec), mdl, index,
                                             RuvC_Obj_Mtype_All, result, count))
                return true;
        }
    }
    // Reached only with the phase at 3 or more, when all three lists are used up.
    return false;
}

} // namespace

// Serves two callers: with a count it tallies the selection, with a result and no count it fetches
// one object by index. Nothing is returned, so a refusal shows only in the defaults and the
// reported error.
void ruv_model_selected_iterator_helper(RuvT_Model_Handle mdl_hndl, int index,
                                        RuvT_Obj_Handle *result, int *count) {
    // The defaults are set before any check, so every early return below leaves a count of 0 or an
    // object of invalid type.
    if (count) *count = 0;
    if (result) {
        result->obj_type = RuvC_Obj_Type_Invalid;
        // A negative index ends the fetch quietly, with no error reported.
        if (index < 0) return;
    }
    if (ruv_model_is_invalid(mdl_hndl)) {
        ruv_error(2, RuvC_Pkg_Model, "invalid ruv model handle");
        return;
    }
    // The type must be settled before the cast below, since a description's pointer is no
    // NtT_Model.
    if (mdl_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Model, "unsupported ruv model handle type");
        return;
    }
    auto *model = static_cast<NtT_Model *>(mdl_hndl.mdl_ptr);
    if (model == nullptr) {
        ruv_error(2, RuvC_Pkg_Model, "invalid ruv model handle");
        return;
    }
    // Tried for fetches only; a count has to visit the whole selection. When it returns true the
    // walk below is not needed.
    if (!count && ruv_walk_fast_fetch(RuvC_Walk_Selected, nullptr, mdl_hndl, RuvC_Obj_Mtype_All,
                                      model, index, result))
        return;
    RuvT_Walk_Key key{RuvC_Walk_Selected, {nullptr, mdl_hndl.mdl_ptr, mdl_hndl.mdl_type, 0},
                      ruv_obj_invalid(), RuvC_Obj_Mtype_All, 0};
    // A count gets a walk of its own from the start, while a fetch asks ruv_walk_fetch_begin for
    // one suited to the index.
    RuvT_Walk *w = count ? ruv_walk_new(&key, model, 0, 0)
                         : ruv_walk_fetch_begin(&key, model, index, 0, 0);
    if (w == nullptr) {
        ruv_error(2, RuvC_Pkg_Model, "out of memory");
        return;
    }
    bool stopped = selected_walk(w, mdl_hndl, index, result, count);
    // Each walk goes back the way it came: the count's own is freed, the fetch's is handed over
    // with the index and whether it stopped on an object.
    if (count) ruv_walk_free(w);
    else ruv_walk_fetch_end(w, index, stopped);
}

void ruv_model_not_saved(RuvT_Model_Handle mdl_hndl) {
    if (ruv_model_is_invalid(mdl_hndl)) {
        ruv_error(2, RuvC_Pkg_Model, "invalid model handle");
        return;
    }
    if (mdl_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Model, "unsupported model type");
        return;
    }
    auto *model = static_cast<NtT_Model *>(mdl_hndl.mdl_ptr);
    if (model == nullptr) return;
    // Both marks are cleared together, so a change counts as neither saved nor backed up.
    model->saved = 0;
    model->backed_up = 0;
}

/* ========================================================================
** Exported operations
*/
RuvT_Model_Handle Ruv_Model_Current_Get(int mdl_type) {
    KEL_FN("Ruv_Model_Current_Get");
    if (mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Model, "model type not supported");
        return ruv_model_invalid();
    }
    // Having no model open is an ordinary state, so the invalid handle is returned without an
    // error.
    if (NtI_Model_Ptr == nullptr) return ruv_model_invalid();
    ruv_hndl_model_given(NtI_Model_Ptr);
    return {NtI_Model_Ptr, RuvC_Model_Nt};
}

void Ruv_Model_Current_Set(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Model_Current_Set");
    (void)mdl_hndl; /* the model being edited is the editor's to choose */
}

RuvT_Model_Handle Ruv_Model_Read(int mdl_type, const char *mdl_name, int *status) {
    KEL_FN("Ruv_Model_Read");
    (void)mdl_name;
    (void)status; /* left as the tool set it */
    // Both branches end in an invalid handle; they differ only in the message, which sends a tool
    // with a description to the calls that do the loading.
    if (mdl_type == RuvC_Model_Attr_Desc)
        ruv_error(2, RuvC_Pkg_Model,
                  "To read the values of a public attr desc, first\n"
                  "use Ruv_Obj_Extended_Attr_Desc_Public_Load () on a blank attr desc returned "
                  "from\nRuv_Model_Create ().  Then use the Ruv_Obj_Attr_Desc_..._Get () "
                  "functions.\n");
    else
        not_implemented();
    return ruv_model_invalid();
}

int Ruv_Model_Write(RuvT_Model_Handle mdl_hndl, const char *mdl_name) {
    KEL_FN("Ruv_Model_Write");
    if (!is_attr_desc(mdl_hndl)) {
        not_implemented();
        return 0;
    }
    if (desc_missing(mdl_hndl)) return 0;
    ObjT_Attr_Props_Ref *ref = ref_of(mdl_hndl);
    // Starts as failure, so a null name or a refused obj_attr_props_ref_mk_public skips the write
    // and still meets the -1 test below.
    int status = -1;
    if (mdl_name != nullptr && obj_attr_props_ref_mk_public(ref, mdl_name) == 1) {
        /* The protected write copies the chosen name into its name field:
        ** a buffer of ours, since the tool's text may be read-only.  Its
        ** lock word is the writer's: the interface holds no lock (a word
        ** of 1 would stand for the holder of token 1 and write through
        ** that holder's lock), so a file another editor locks is refused. */
        char name_field[KELC_TFILE_NAME_MAX + 1];
        // strncpy adds no terminator when the name fills the space, so the last byte is set by
        // hand. A longer name is cut in this buffer only; mdl_name itself is passed whole.
        std::strncpy(name_field, mdl_name, sizeof name_field - 1);
        name_field[sizeof name_field - 1] = '\0';
        int lock_word = 0;
        status = Kel_Tfile_Write_Protect(OBJC_ATTR_PROPS_FILE_KIND, mdl_name, name_field, ref,
                                         obj_file_attr_props_model_write, &lock_word, 0);
    }
    // A null name leaves the status at -1, so mdep_replace is never given one.
    if (status == -1) obj_attr_props_ref_mk_private(ref); /* the cache stays as it was */
    else mdep_replace(ObjI_Attr_Props_Model_Depot, mdl_name);
    return ruv_kel_status_convert(status);
}

RuvT_Model_Handle Ruv_Model_Create(int mdl_type) {
    KEL_FN("Ruv_Model_Create");
    // The invalid type is answered with an invalid handle and no error, unlike the other
    // unsupported types below.
    if (mdl_type == RuvC_Model_Invalid) return ruv_model_invalid();
    if (mdl_type != RuvC_Model_Attr_Desc) {
        not_implemented();
        return ruv_model_invalid();
    }
    ObjT_Attr_Props_Ref *ref = obj_attr_props_ref_create(nullptr);
    if (ref == nullptr) {
        ruv_error(3, RuvC_Pkg_Model, "out of memory");
        return ruv_model_invalid();
    }
    /* Both bounds unbounded, 16 set and 32 cleared. */
    int flags = obj_attr_props_flags_get(ref->desc);
    // Changes only the bits named and keeps the rest: flags of 47 (32 + 15) become 16, and a
    // higher bit such as 64 would survive.
    flags = (flags & ~(15 | ObjC_Desc_Flag_32)) | ObjC_Desc_Flag_16;
    obj_attr_props_flags_set(ref->desc, flags);
    return {ref, RuvC_Model_Attr_Desc};
}

void Ruv_Model_Destroy(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Model_Destroy");
    if (!is_attr_desc(mdl_hndl)) {
        not_implemented();
        return;
    }
    // The handle came by value, so the tool's own copy still holds the old pointer after this and
    // must not be used again.
    obj_attr_props_ref_destroy(ref_of(mdl_hndl));
}

RuvT_Model_Handle Ruv_Model_Copy(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Model_Copy");
    if (!is_attr_desc(mdl_hndl)) {
        not_implemented();
        return ruv_model_invalid();
    }
    ObjT_Attr_Props_Ref *copy = obj_attr_props_ref_copy(ref_of(mdl_hndl));
    if (copy == nullptr) {
        ruv_error(2, RuvC_Pkg_Model, "unable to copy attr props ref");
        return ruv_model_invalid();
    }
    return {copy, RuvC_Model_Attr_Desc};
}

void Ruv_Model_Name_Get(RuvT_Model_Handle mdl_hndl, char *mdl_name) {
    KEL_FN("Ruv_Model_Name_Get");
    (void)mdl_name; /* written by Ruv_Obj_Attr_Desc_Public_Name_Get */
    // The name buffer is never written, so the tool finds in it whatever it held before the call.
    if (is_attr_desc(mdl_hndl))
        ruv_error(4, RuvC_Pkg_Model,
                  "To determine what (if any) public attr desc, the attr desc references, use "
                  "Ruv_Obj_Attr_Desc_Public_Name_Get ().\n");
    else
        not_implemented();
}

void Ruv_Model_Name_Set(RuvT_Model_Handle mdl_hndl, const char *mdl_name) {
    KEL_FN("Ruv_Model_Name_Set");
    (void)mdl_name;
    if (is_attr_desc(mdl_hndl))
        ruv_error(4, RuvC_Pkg_Model,
                  "To make an attr desc public, use Ruv_Model_Write ().\nTo reference a public "
                  "attr desc, use Ruv_Obj_Extended_Attr_Desc_Public_Load ().\n");
    else
        not_implemented();
}

// Judges the type alone and reports nothing; a handle with a valid type and a null pointer is not
// called invalid here.
int Ruv_Model_Invalid(RuvT_Model_Handle mdl_hndl) {
    return mdl_hndl.mdl_type == RuvC_Model_Invalid ? 1 : 0;
}

int Ruv_Model_Selected_Count_Get(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Model_Selected_Count_Get");
    int count = 0;
    // The index is ignored because no result is passed. A refused handle also yields 0, so 0 alone
    // does not prove an empty selection.
    ruv_model_selected_iterator_helper(mdl_hndl, 0, nullptr, &count);
    return count;
}

RuvT_Obj_Handle Ruv_Model_Selected_Get(RuvT_Model_Handle mdl_hndl, int index) {
    RuvT_Obj_Handle result;
    // This quick path runs ahead of KEL_FN and reads the result only when the fetch succeeded, as
    // the variable is not yet initialised.
    if (ruv_walk_model_fast_fetch(RuvC_Walk_Selected, mdl_hndl, RuvC_Obj_Mtype_All, index, &result))
        return result;
    KEL_FN("Ruv_Model_Selected_Get");
    // The helper resets only the object type on its early returns, so the whole handle is filled
    // in first.
    result = ruv_obj_invalid();
    ruv_model_selected_iterator_helper(mdl_hndl, index, &result, nullptr);
    return result;
}

void Ruv_Model_Redraw(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Model_Redraw");
    if (ruv_model_is_invalid(mdl_hndl)) {
        ruv_error(2, RuvC_Pkg_Model, "invalid ruv model handle");
        return;
    }
    // A type other than the network model is reported by this call, and the invalid handle it
    // returns then leads to the second message below.
    RuvT_Model_Handle current = Ruv_Model_Current_Get(mdl_hndl.mdl_type);
    // The current handle is tested first so that two null pointers cannot pass for the same model.
    if (!ruv_model_is_invalid(current) && mdl_hndl.mdl_ptr == current.mdl_ptr)
        Hux_Reset();
    else
        ruv_error(4, RuvC_Pkg_Model, "attempt to re-draw a non-current model");
}
