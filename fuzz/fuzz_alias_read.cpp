/*
** libFuzzer target of the node alias file reader: any bytes are written as
** an alias file and imported into a small network of five nodes in two
** subnets.  The import must refuse what it cannot take with an error
** print and leave the model as it was, never crash, leak or read out of
** bounds; whatever it takes leaves no node repeating an alias of its own,
** and exporting the aliases then importing them over empty nodes gives
** every node the same aliases again.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "hux_driver.h"
#include "nt_int.h"

namespace {

NtT_Model model;
std::vector<NtT_Site *> nodes;
/* The sites' attributes: a name is all the alias file reads. */
AttrT_Static_Def site_sdefs[1];
AttrT_Def site_defs[1];

NtT_Site *site_add(int type, const char *name, int parent_id) {
    NtT_Site *s = nt_site_alloc();
    if (!s || obj_object_create(s, site_defs, 1, &s->attr_obj) != 1) abort();
    s->type = type;
    s->parent_id = parent_id;
    obj_attr_set_str(s->attr_obj, "name", 0, name);
    if (NT_SITE_IS_SUBNET(type) && !(s->subnet_data = nt_subnet_data_alloc())) abort();
    if (nt_objbase_site_add(&model, s) != 1) abort();
    return s;
}

using Aliases = std::vector<std::vector<std::string>>;

Aliases aliases_of() {
    Aliases out;
    for (NtT_Site *s : nodes) {
        std::vector<std::string> a;
        const KelT_Textlist *t = s->alias_obj ? Nt_Node_Aliases_Get(s) : nullptr;
        for (int i = 0; t && i < t->count; i++) a.push_back(static_cast<const char *>(t->items[i]));
        out.push_back(a);
    }
    return out;
}

void import(const std::string &path, int overwrite) {
    KelT_Ll_Desc *dups = nt_aliases_import_from_text(path.c_str(), overwrite);
    if (!dups) abort();
    Nt_Hname_Alias_Pair_List_Destroy(dups);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_attr_static_def_init(&site_sdefs[0], "name", AttrC_String);
    if (obj_attr_def_array_build(site_sdefs, site_defs, 1, nullptr) != 1) abort();
    if (nt_model_init(&model) != 1 || nt_model_top_subnet_add(&model) != 1) abort();
    NtT_Site *sub = site_add(NtC_Site_Fixed_Subnet, "campus", 0);
    nodes = {site_add(NtC_Site_Fixed_Node, "r1", 0), site_add(NtC_Site_Mobile_Node, "r.2", 0),
             site_add(NtC_Site_Fixed_Node, "r1", sub->id),
             site_add(NtC_Site_Sat_Node, "gw", sub->id), site_add(NtC_Site_Fixed_Node, "", 0)};
    NtI_Model_Ptr = &model;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string in = fuzz::work_dir() + "/in.txt", out = fuzz::work_dir() + "/out.txt";
    for (NtT_Site *s : nodes) Nt_Node_Aliases_Set(s, Kel_Textlist_Create());
    fuzz::file_put(in, data, size);
    KelX_Errors_Clear();
    import(in, size > 0 && (data[0] & 1));
    Aliases got = aliases_of();
    if (KelX_Error_Count() > 0) {
        /* refused: every node as it was, without aliases */
        for (const auto &a : got)
            if (!a.empty()) abort();
    }
    for (auto a : got) { /* the uniqueness check leaves no repeat within a node */
        std::sort(a.begin(), a.end());
        if (std::adjacent_find(a.begin(), a.end()) != a.end()) abort();
    }
    nt_aliases_export_to_text(out.c_str());
    for (NtT_Site *s : nodes) Nt_Node_Aliases_Set(s, Kel_Textlist_Create());
    import(out, 1);
    Aliases back = aliases_of();
    for (size_t i = 0; i < got.size(); i++) {
        std::sort(got[i].begin(), got[i].end());
        std::sort(back[i].begin(), back[i].end());
        if (got[i] != back[i]) abort();
    }
    for (HuxT_Dbox *d : hux::driver::dialogs()) Hux_Dbox_Destroy(d); /* the imports' windows */
    fuzz::clear_logs();
    return 0;
}
