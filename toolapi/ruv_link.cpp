/*
** This is the network link consistency subpackage: a tool that checks
** links by rules of its own marks a link inconsistent or consistent and
** gives it the lines that explain the problem.  The link keeps them as
** its consistency error text, the text the editor's own link check sets;
** a link with a text is drawn as an incorrect link.
*/
#include "ruv_int.h"

namespace {

const char *const Pkg = RuvC_Pkg_Link_Cons;

/* The link of a handle, or null after saying why it is none. */
NtT_Link *link_verify(RuvT_Obj_Handle h) {
    if (Ruv_Obj_Invalid(h)) {
        ruv_error(2, Pkg, "invalid ruv object handle");
        return nullptr;
    }
    if (!ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Link)) {
        ruv_error(2, Pkg, "object is not a link");
        return nullptr;
    }
    return static_cast<NtT_Link *>(h.obj_ptr);
}

/* Gives the link the text in place of its former one, which is freed. */
void link_text_replace(NtT_Link *link, KelT_Textlist *text) {
    nt_link_consistency_clear(link);
    link->cons_errors = text;
}

} // namespace

int Ruv_Nt_Link_Consistency_Set(RuvT_Obj_Handle link_obj_hndl, int state) {
    KEL_FN("Ruv_Nt_Link_Consistency_Set");
    NtT_Link *link = link_verify(link_obj_hndl);
    if (link == nullptr) return 0;
    if (state == 0) {
        nt_link_consistency_clear(link);
        return 1;
    }
    KelT_Textlist *text = Kel_Textlist_Create();
    if (text == nullptr || Kel_Textlist_Append(text, " ") != 1) {
        Kel_Textlist_Destroy(text);
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    link_text_replace(link, text);
    return 1;
}

int Ruv_Nt_Link_Consistency_Get(RuvT_Obj_Handle link_obj_hndl) {
    KEL_FN("Ruv_Nt_Link_Consistency_Get");
    NtT_Link *link = link_verify(link_obj_hndl);
    return link != nullptr && link->cons_errors != nullptr ? 1 : 0;
}

int Ruv_Nt_Link_Consistency_Error_Msg_Set(RuvT_Obj_Handle link_obj_hndl,
                                          const KelT_Textlist *msg_tlist) {
    KEL_FN("Ruv_Nt_Link_Consistency_Error_Msg_Set");
    NtT_Link *link = link_verify(link_obj_hndl);
    if (link == nullptr) return 0;
    if (msg_tlist == nullptr) {
        ruv_error(2, Pkg, "Message text list is NIL");
        return 0;
    }
    KelT_Textlist *text = Kel_Textlist_Copy(msg_tlist);
    if (text == nullptr) {
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    link_text_replace(link, text);
    return 1;
}

KelT_Textlist *Ruv_Nt_Link_Consistency_Error_Msg_Get(RuvT_Obj_Handle link_obj_hndl) {
    KEL_FN("Ruv_Nt_Link_Consistency_Error_Msg_Get");
    /* Checked as the others are: any other object is no link to read. */
    NtT_Link *link = link_verify(link_obj_hndl);
    return link != nullptr ? link->cons_errors : nullptr;
}

void Ruv_Nt_Link_Consistency_Update_Display(void) {
    KEL_FN("Ruv_Nt_Link_Consistency_Update_Display");
    Hux_Force_Gfx();
}
