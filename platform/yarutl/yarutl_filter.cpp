/*
** Model utilities, filter section: the writers of the filter model body.
** The filter editor library reads what these write (fi_model_read).
*/
#include <algorithm>

#include "yarutl_filter.h"

namespace {

int elem_write(KelT_File *f, const FiT_Elem *e) {
    int ok = Kel_File_Ptbl_Write_Int(f, e->id);
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, e->x));
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, e->y));
    int k = e->input_ll ? e->input_ll->count : 0;
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, k));
    for (int i = 0; i < k; i++) {
        auto *in = static_cast<const FiT_Input_Desc *>(e->input_ll->items[i]);
        ok = std::min(ok, Kel_File_Ptbl_Write_String(f, in->name));
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, in->conn_id));
    }
    return std::min(ok, obj_file_object_write(f, e->attr_obj));
}

int conn_write(KelT_File *f, const FiT_Conn *c) {
    int ok = Kel_File_Ptbl_Write_Int(f, c->id);
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, c->src_elem_id));
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, c->dest_elem_id));
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, c->dest_index));
    int p = c->path.points ? c->path.points->count : 0;
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, p));
    for (int i = 0; i < p; i++) {
        auto *pt = static_cast<const HuxT_Point *>(c->path.points->items[i]);
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, pt->x));
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(f, pt->y));
    }
    return std::min(ok, obj_file_object_write(f, c->attr_obj));
}

} // namespace

extern "C" int fi_model_write(FiT_Model *model_ptr, KelT_File *fdesc) {
    KEL_FN("fi_model_write");
    const FiT_Model *m = model_ptr;
    int ok = Kel_File_Ptbl_Write_Int(fdesc, m->next_elem_id);
    int n = m->elem_ll ? m->elem_ll->count : 0;
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, n));
    for (int i = 0; i < n; i++)
        ok = std::min(ok, elem_write(fdesc, static_cast<const FiT_Elem *>(m->elem_ll->items[i])));
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, m->next_conn_id));
    int c = m->conn_ll ? m->conn_ll->count : 0;
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, c));
    for (int i = 0; i < c; i++)
        ok = std::min(ok, conn_write(fdesc, static_cast<const FiT_Conn *>(m->conn_ll->items[i])));
    return ok;
}

extern "C" int fi_model_write_file(FiT_Model *model_ptr) {
    KEL_FN("fi_model_write_file");
    /* The model's own lock lets its holder write; another holder's refuses. */
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 31, model_ptr->name, &model_ptr->lock, 0);
    if (f == nullptr) return -1;
    if (fi_model_write(model_ptr, f) != 1) {
        Kel_File_Abort(f);
        return -1;
    }
    return Kel_Tfile_Close(f);
}
