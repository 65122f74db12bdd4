/*
** Filter model files: the readers of the model body (filter model file,
** kind 31) and of the compiled filter (kind 46, the body and its aliases),
** and the writer of the compiled form's aliases.  The body itself is
** written by the model utilities (fi_model_write); docs/filter-model-file.md
** and docs/compiled-filter-file.md give the format.
*/
#include <cstring>

#include "fi_int.h"

namespace {

/* Counts above this are taken as a damaged file rather than allocated. */
constexpr int kCountMax = 1 << 24;

// Zero is a valid count and means an empty list. The largest accepted is 16777216; a negative
// count or 16777217 fails the read.
bool read_count(KelT_File *f, int *n) {
    return Kel_File_Ptbl_Read_Int(f, n) == 1 && *n >= 0 && *n <= kCountMax;
}

/* A coordinate: an integer that a signed 16-bit value holds. */
bool read_coord(KelT_File *f, int16_t *c) {
    // The range is checked on the full integer before narrowing: 32767 passes, while 40000 is
    // refused instead of turning into a negative coordinate.
    int v = 0;
    if (Kel_File_Ptbl_Read_Int(f, &v) != 1 || v < INT16_MIN || v > INT16_MAX) return false;
    *c = static_cast<int16_t>(v);
    return true;
}

// Reads a count, then the alias text and the qualified name of each pair.
bool read_aliases(KelT_File *f, KelT_Ll_Desc *list) {
    int n = 0;
    if (!read_count(f, &n)) return false;
    for (int i = 0; i < n; i++) {
        auto *a = static_cast<FiT_Alias *>(Kel_Alloc_Memory(sizeof(FiT_Alias)));
        // The alias joins the list before its texts are read, so when a read fails it is released
        // with the model. Only an alias that never joined is freed here.
        if (a == nullptr || Kel_Ll_Append_Tail(list, a) != 1) {
            Kel_Free_Memory(a);
            return false;
        }
        if (Kel_File_Ptbl_Read_String(f, a->alias, sizeof a->alias) != 1 ||
            Kel_File_Ptbl_Read_String(f, a->name, sizeof a->name) != 1)
            return false;
    }
    return true;
}

// The order of count, alias text and name must stay the one read_aliases expects.
void write_aliases(KelT_File *f, const KelT_Ll_Desc *list) {
    Kel_File_Ptbl_Write_Int(f, list->count);
    for (int i = 0; i < list->count; i++) {
        auto *a = static_cast<const FiT_Alias *>(list->items[i]);
        Kel_File_Ptbl_Write_String(f, a->alias);
        Kel_File_Ptbl_Write_String(f, a->name);
    }
}

} // namespace

// Reads one element in file order: id, position, inputs, then attributes. *elem_pptr stays null
// unless the whole element was read, so on -1 the caller has nothing of it to free.
extern "C" int fi_elem_read(FiT_Elem **elem_pptr, KelT_File *fdesc) {
    KEL_FN("fi_elem_read");
    *elem_pptr = nullptr;
    obj_attr_def_array_get(2);
    auto *e = static_cast<FiT_Elem *>(Kel_Alloc_Memory(sizeof(FiT_Elem)));
    if (e == nullptr) return -1;
    e->input_ll = Kel_Ll_Create();
    e->dest_ll = Kel_Ll_Create();
    int k = 0;
    // The chain stops at the first read that fails, and ok then keeps every later step from
    // running on a misplaced file position.
    bool ok = e->input_ll && e->dest_ll && Kel_File_Ptbl_Read_Int(fdesc, &e->id) == 1 &&
              read_coord(fdesc, &e->x) && read_coord(fdesc, &e->y) && read_count(fdesc, &k);
    for (int i = 0; ok && i < k; i++) {
        auto *in = static_cast<FiT_Input_Desc *>(Kel_Alloc_Memory(sizeof(FiT_Input_Desc)));
        // The input is linked before it is filled, so a failed read below leaves its release to
        // the one fi_elem_free at the end.
        ok = in && Kel_Ll_Append_Tail(e->input_ll, in) == 1;
        if (!ok) {
            Kel_Free_Memory(in);
            break;
        }
        ok = Kel_File_Ptbl_Read_String(fdesc, in->name, sizeof in->name) == 1 &&
             Kel_File_Ptbl_Read_Int(fdesc, &in->conn_id) == 1;
    }
    ok = ok && obj_object_create(e, FiI_Elem_Attr_Def, FiC_Elem_Attr_Count, &e->attr_obj) == 1 &&
         obj_file_object_read(fdesc, e->attr_obj, FiC_Elem_Attr_Count, FiI_Elem_Attr_Def) == 1;
    if (!ok) {
        fi_elem_free(e);
        return -1;
    }
    // The kind is not stored in the file; it follows from the filter name among the attributes,
    // which must be read first.
    e->kind = fi_elem_type_from_name(fi_elem_filter_name(e));
    fi_elem_icon_set(e);
    if (e->icon == nullptr) /* read all the same */
        Hux_Icon_Error_Print(fi_elem_text(e, "icon name"), "Filter", fi_elem_name(e));
    *elem_pptr = e;
    return 1;
}

// Reads one connection: its ids, the destination input, the points of its path, then the
// attributes. As with elements, the result pointer is set only after a complete read.
extern "C" int fi_conn_read(FiT_Conn **conn_pptr, KelT_File *fdesc) {
    KEL_FN("fi_conn_read");
    *conn_pptr = nullptr;
    obj_attr_def_array_get(1);
    auto *c = static_cast<FiT_Conn *>(Kel_Alloc_Memory(sizeof(FiT_Conn)));
    if (c == nullptr) return -1;
    c->path.points = Kel_Ll_Create();
    int p = 0;
    bool ok = c->path.points && Kel_File_Ptbl_Read_Int(fdesc, &c->id) == 1 &&
              Kel_File_Ptbl_Read_Int(fdesc, &c->src_elem_id) == 1 &&
              Kel_File_Ptbl_Read_Int(fdesc, &c->dest_elem_id) == 1 &&
              Kel_File_Ptbl_Read_Int(fdesc, &c->dest_index) == 1 && read_count(fdesc, &p);
    for (int i = 0; ok && i < p; i++) {
        auto *pt = static_cast<HuxT_Point *>(Kel_Alloc_Memory(sizeof(HuxT_Point)));
        ok = pt && Kel_Ll_Append_Tail(c->path.points, pt) == 1;
        if (!ok) {
            Kel_Free_Memory(pt);
            break;
        }
        ok = read_coord(fdesc, &pt->x) && read_coord(fdesc, &pt->y);
    }
    ok = ok && obj_object_create(c, FiI_Conn_Attr_Def, FiC_Conn_Attr_Count, &c->attr_obj) == 1 &&
         obj_file_object_read(fdesc, c->attr_obj, FiC_Conn_Attr_Count, FiI_Conn_Attr_Def) == 1;
    if (!ok) {
        fi_conn_free(c);
        return -1;
    }
    // The path keeps its own copy of the color for drawing, taken from the attributes just read.
    // The width is not in the file and is fixed at 1.
    obj_attr_get(nullptr, c->attr_obj, "color", &c->path.color);
    c->path.width = 1.0;
    *conn_pptr = c;
    return 1;
}

// Reads elements, then connections, appending to the lists of m, which should therefore be empty
// beforehand.
extern "C" int fi_model_read(FiT_Model *m, KelT_File *fdesc) {
    KEL_FN("fi_model_read");
    int n = 0;
    if (Kel_File_Ptbl_Read_Int(fdesc, &m->next_elem_id) != 1 || !read_count(fdesc, &n)) return -1;
    for (int i = 0; i < n; i++) {
        FiT_Elem *e = nullptr;
        if (fi_elem_read(&e, fdesc) != 1 || Kel_Ll_Append_Tail(m->elem_ll, e) != 1) {
            fi_elem_free(e);
            fi_model_clear(m);
            return -1;
        }
    }
    // A failure here returns with the elements still in the model, so a caller that gets -1 must
    // clear or free it.
    if (Kel_File_Ptbl_Read_Int(fdesc, &m->next_conn_id) != 1 || !read_count(fdesc, &n)) return -1;
    for (int i = 0; i < n; i++) {
        FiT_Conn *c = nullptr;
        if (fi_conn_read(&c, fdesc) != 1 || Kel_Ll_Append_Tail(m->conn_ll, c) != 1) {
            fi_conn_free(c);
            fi_model_clear(m);
            return -1;
        }
    }
    // Destinations are resolved once everything is loaded, since a connection stores only the
    // element's id. For an element with two inputs, indexes 0 and 1 keep the pointer and index 2
    // sets it to null.
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        c->dest_elem = fi_model_elem_from_id(m, c->dest_elem_id);
        /* An index the element does not have is kept, never followed. */
        if (c->dest_elem && (c->dest_index < 0 || c->dest_index >= c->dest_elem->input_ll->count))
            c->dest_elem = nullptr;
    }
    return 1;
}

// *model_pptr is set before the reading starts. On -1 it may hold a partly read model, which the
// caller must free.
extern "C" int fi_model_read_exec(FiT_Model **model_pptr, KelT_File *fdesc) {
    KEL_FN("fi_model_read_exec");
    FiT_Model *m = fi_model_create();
    *model_pptr = m;
    if (m == nullptr) return -1;
    if (fi_model_read(m, fdesc) != 1) return -1;
    if (!read_aliases(fdesc, m->param_alias_ll) || !read_aliases(fdesc, m->input_alias_ll))
        return -1;
    return 1;
}

extern "C" int fi_model_write_exec(FiT_Model *m, KelT_File *fdesc) {
    KEL_FN("fi_model_write_exec");
    fi_model_write(m, fdesc);
    // Parameter aliases come before input aliases, in the order fi_model_read_exec reads them.
    // Both are lists of the same form, so swapping them on one side would go unnoticed by the
    // reader.
    write_aliases(fdesc, m->param_alias_ll);
    write_aliases(fdesc, m->input_alias_ll);
    return 1;
}
