/*
** Shared internals of the network section of the model utilities: the
** object base indexes and the text-list helpers that the record, file and
** depot sources use.  Not part of the public header.
*/
#ifndef YARUTL_NET_INTERNAL_H
#define YARUTL_NET_INTERNAL_H

#include <string>
#include <unordered_map>
#include <vector>

#include "yarutl_annot.h"
#include "yarutl_net.h"

namespace yarnet {

/* The sites, links and annotations of an object base by the id of their
** subnet, each in list order: built in one pass over the lists, so that a
** walk of the subnet tree visits each object once however deep the
** subnets nest. */
struct Children {
    std::unordered_map<int, std::vector<NtT_Site *>> sites;
    std::unordered_map<int, std::vector<NtT_Link *>> links;
    std::unordered_map<int, std::vector<AnnotT_Obj *>> annots;
    explicit Children(NtT_Model *base);
};

/* Text lists of the model (reference lists, keywords, comments). */
KelT_Textlist *tl_create();
void tl_destroy(KelT_Textlist *list);
int tl_append(KelT_Textlist *list, const char *line);
int tl_count(KelT_Textlist *list);
const char *tl_line(KelT_Textlist *list, int n);

/* The link model references list of the model (kept word). */
KelT_Textlist *&link_refs(NtT_Model *model);

/* Inserts a site or link read from a file under its stored id; parent and
** end references are resolved later by nt_objbase_index_rebuild. */
int objbase_site_insert_raw(NtT_Model *model, NtT_Site *site);
int objbase_link_insert_raw(NtT_Model *model, NtT_Link *link);
/* Resolves parent and end references from ids; -1 with a reason in why
** when an id names no record of the right kind. */
int objbase_resolve(NtT_Model *model, std::string &why);

/* The next id the object base would give; the reader restores it. */
int &next_id(NtT_Model *model);

/* Frees the annotations of the list (through the annotation section). */
void annot_list_free(KelT_Ll_Desc *list);

/* Tells the watches of frees that the site, link or annotation record is
** about to be freed. */
void record_freed(void *rec);

/* Registered client state identifiers, by slot. */
int pstate_slot_count();

/* The steps the network and node model files share.  model_file_adopt,
** after a file was read: takes its name and, when lock_flag is 1, its lock
** (a file another holder locks is still read; the lock word then stays 0).
** model_file_put writes text as the typed file kind/name through the
** atomic write: 1, or -1. */
void model_file_adopt(int kind, const char *name, int lock_flag, char *name_out, size_t name_size,
                      int *locked);
int model_file_put(int kind, const char *name, const std::string &text, int *locked);
/* Reads the typed file kind/name and hands its text (a padded block) to
** parse; when the file cannot be read, empty runs instead.  After a good
** parse the name and lock are adopted as model_file_adopt does.  1, or -1. */
template <class Parse, class Empty>
int model_file_read(int kind, const char *name, int lock_flag, char *name_out, size_t name_size,
                    int *locked, Parse parse, Empty empty) {
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, name, &size);
    if (!text) {
        empty();
        return -1;
    }
    int rc = parse(text, size);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    model_file_adopt(kind, name, lock_flag, name_out, name_size, locked);
    return 1;
}

} // namespace yarnet

#endif /* YARUTL_NET_INTERNAL_H */
