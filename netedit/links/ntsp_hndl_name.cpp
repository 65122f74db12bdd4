/*
** Attribute special handlers of the names of network objects: renaming a
** node or subnet renames the transceiver values and generated link names
** that hold its name, renaming a bus renames its taps, renames are passed
** to the project editor, and the name test refuses bad names.
**
** Also the state these handlers share with the geometry handlers: the
** values a pre-insert keeps for its post-insert and the drawing origin.
*/
#include <dlfcn.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "zor.h"

char NtI_Hndl_Old_Site_Name[NTC_HNDL_TEXT_SIZE];
char NtI_Hndl_Old_Link_Name[NTC_HNDL_TEXT_SIZE];
double NtI_Hndl_Preins_Pos = 0.0;
double NtI_Hndl_Preins_Span = 0.0;
HuxT_Point NtI_Hndl_Org = {0, 0};

namespace {

/* Type word of the project editor's environments. */
const int kProjectEnvType = 5;

/* ------------------------------------------------------------------------
** Helpers
*/
NtT_Site *site_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Site *>(obj->owner) : nullptr; }
NtT_Link *link_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Link *>(obj->owner) : nullptr; }

std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

/* The attribute's current value as text into out (NTC_HNDL_TEXT_SIZE);
** "" when it holds none. */
void current_text(ObjT_Attr *attr, char *out) {
    int status = 0;
    if (!attr || obj_attr_value_get(&status, attr, out) != 1) out[0] = '\0';
}

NtT_Link *tap_bus(NtT_Model *m, const NtT_Link *tap) {
    auto *e = nt_link_tap_end(tap);
    if (!e) return nullptr;
    return e->bus ? e->bus : nt_link_id_to_ptr(m, e->bus_id);
}

/* Replaces the prefix of one transceiver value; a value that would grow
** past the text size is left as it is, with an error print. */
void trx_value_rename(ObjT_Object *obj, const char *attr_name, const std::string &p,
                      const std::string &q) {
    ObjT_Attr *attr = nullptr;
    char value[OBJC_TEXT_SIZE];
    if (obj_attr_obtain_by_name(obj, attr_name, &attr) != 1) return;
    current_text(attr, value);
    if (strncmp(value, p.c_str(), p.size()) != 0) return;
    std::string renamed = q + (value + p.size());
    if (renamed.size() >= NTC_HNDL_TEXT_SIZE) {
        Kel_Error_Print(2, KelS_Program_Name, "Transceiver name too long after rename:", value,
                        attr_name);
        return;
    }
    int status = 0;
    obj_attr_value_set_from_text(&status, obj, attr, 0, renamed.c_str());
}

/* Stores the link's newly generated name (option 6) and re-indexes it. */
void gen_name_store(NtT_Model *m, NtT_Link *l) {
    char name[OBJC_TEXT_SIZE];
    nt_link_new_name(m, l, name);
    if (!name[0]) return;
    int status = 0;
    obj_attr_set(&status, l->attr_obj, "name", ObjC_Set_Insert | ObjC_Set_Local, name);
    nt_objbase_link_update(m, l);
}

bool begins_with(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

/* Passes a rename to the project editor when its environment is current.
** The project editor is a later library: it is looked up by name when
** needed, so this library loads and works without it. */
template <typename Record>
void project_rename_pass(const char *entry, Record *record, const char *old_name) {
    ZorT_Env *env = Zor_Current_Env_Ptr();
    if (!env || env->type != kProjectEnvType) return;
    using Fn = void (*)(Record *, const char *);
    auto fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, entry));
    if (fn) fn(record, old_name);
    else Kel_Error_Print(2, KelS_Program_Name, "Project editor entry not found:", entry, nullptr);
}

void link_old_name_keep(ObjT_Attr *attr) { current_text(attr, NtI_Hndl_Old_Link_Name); }

} // namespace

/* ========================================================================
** Link ends
*/
namespace {

/* The end record of the link read as the record of its kind. */
template <class End> End *end_of(const NtT_Link *link, int kind) {
    return link && link->type == kind ? static_cast<End *>(link->end_data) : nullptr;
}

} // namespace

extern "C" NtT_Link_Simplex_End *nt_link_simplex_end(const NtT_Link *link) {
    return end_of<NtT_Link_Simplex_End>(link, NtC_Link_Simplex);
}

extern "C" NtT_Link_Duplex_End *nt_link_duplex_end(const NtT_Link *link) {
    return end_of<NtT_Link_Duplex_End>(link, NtC_Link_Duplex);
}

extern "C" NtT_Link_Tap_End *nt_link_tap_end(const NtT_Link *link) {
    return end_of<NtT_Link_Tap_End>(link, NtC_Link_Tap);
}

extern "C" void nt_link_end_ids_get(const NtT_Link *link, int *src, int *dest) {
    KEL_FN("nt_link_end_ids_get");
    *src = *dest = -1;
    if (NtT_Link_Simplex_End *e = nt_link_simplex_end(link)) {
        *src = e->src_site ? e->src_site->id : e->src_site_id;
        *dest = e->dest_site ? e->dest_site->id : e->dest_site_id;
    } else if (NtT_Link_Duplex_End *e = nt_link_duplex_end(link)) {
        *src = e->a_site ? e->a_site->id : e->a_site_id;
        *dest = e->b_site ? e->b_site->id : e->b_site_id;
    } else if (NtT_Link_Tap_End *e = nt_link_tap_end(link)) {
        *dest = e->site ? e->site->id : e->site_id;
    }
}

/* ========================================================================
** Transceiver values and generated link names
*/
/* Renames the transceiver values of the links at site_id's ends from the
** prefix p to q. */
static void link_trx_values_rename(NtT_Model *m, int site_id, const std::string &p,
                                   const std::string &q) {
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        int src, dest;
        nt_link_end_ids_get(l, &src, &dest);
        /* Each end on its own: a loop-back link has the site at both. */
        switch (l->type) {
        case NtC_Link_Simplex:
            if (src == site_id) trx_value_rename(l->attr_obj, "transmitter", p, q);
            if (dest == site_id) trx_value_rename(l->attr_obj, "receiver", p, q);
            break;
        case NtC_Link_Duplex:
            if (src == site_id) {
                trx_value_rename(l->attr_obj, "transmitter a", p, q);
                trx_value_rename(l->attr_obj, "receiver a", p, q);
            }
            if (dest == site_id) {
                trx_value_rename(l->attr_obj, "transmitter b", p, q);
                trx_value_rename(l->attr_obj, "receiver b", p, q);
            }
            break;
        case NtC_Link_Tap:
            if (dest == site_id) {
                trx_value_rename(l->attr_obj, "transmitter", p, q);
                trx_value_rename(l->attr_obj, "receiver", p, q);
            }
            break;
        default: break;
        }
    }
}

extern "C" void nt_site_update_trx_names(int site_id, const char *old_prefix,
                                         const char *new_prefix) {
    KEL_FN("nt_site_update_trx_names");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !m->link_list || !old_prefix || !new_prefix) return;
    std::string p = old_prefix, q = new_prefix;
    link_trx_values_rename(m, site_id, p, q);
    /* Level by level up, links reach the site through its subnets' names,
    ** while the prefixes fit. */
    for (NtT_Site *site = nt_site_id_to_ptr(m, site_id); site && site->parent_id != 0;) {
        NtT_Site *parent = nt_site_id_to_ptr(m, site->parent_id);
        if (!parent) return;
        std::string s = name_of(parent->attr_obj);
        p = s + "." + p, q = s + "." + q;
        if (p.size() >= NTC_HNDL_TEXT_SIZE || q.size() >= NTC_HNDL_TEXT_SIZE) return;
        link_trx_values_rename(m, parent->id, p, q);
        site = parent;
    }
}

extern "C" void nt_site_update_gen_link_names(NtT_Site *site, NtT_Model *model,
                                              const char *old_name) {
    KEL_FN("nt_site_update_gen_link_names");
    if (!site || !model || !model->link_list || !old_name) return;
    const std::string o = old_name;
    /* Stores may reorder nothing, but go by a copy of the list all the same. */
    KelT_Ll_Desc *links = Kel_Ll_Clone_Addresses(model->link_list);
    if (!links) return;
    for (int i = 0; i < links->count; i++) {
        auto *l = static_cast<NtT_Link *>(links->items[i]);
        if (l->parent_id != site->parent_id) continue;
        int src, dest;
        nt_link_end_ids_get(l, &src, &dest);
        auto end_name = [&](int id) {
            if (id == site->id) return o;
            NtT_Site *s = nt_site_id_to_ptr(model, id);
            return s ? name_of(s->attr_obj) : std::string();
        };
        std::string expected;
        if (l->type == NtC_Link_Simplex && (src == site->id || dest == site->id))
            expected = end_name(src) + " -> " + end_name(dest);
        else if (l->type == NtC_Link_Duplex && (src == site->id || dest == site->id))
            expected = end_name(src) + " <-> " + end_name(dest);
        else if (l->type == NtC_Link_Tap && dest == site->id) {
            NtT_Link *bus = tap_bus(model, l);
            expected = (bus ? name_of(bus->attr_obj) : std::string()) + " - " + o;
        } else continue;
        if (begins_with(name_of(l->attr_obj), expected)) gen_name_store(model, l);
    }
    Kel_Ll_Destroy(links);
}

extern "C" void nt_bus_update_gen_link_names(NtT_Link *bus, NtT_Model *model,
                                             const char *old_bus_name) {
    KEL_FN("nt_bus_update_gen_link_names");
    if (!bus || !model || !model->link_list || !old_bus_name) return;
    KelT_Ll_Desc *links = Kel_Ll_Clone_Addresses(model->link_list);
    if (!links) return;
    for (int i = 0; i < links->count; i++) {
        auto *l = static_cast<NtT_Link *>(links->items[i]);
        if (l->parent_id != bus->parent_id || l->type != NtC_Link_Tap || tap_bus(model, l) != bus)
            continue;
        int src, dest;
        nt_link_end_ids_get(l, &src, &dest);
        NtT_Site *node = nt_site_id_to_ptr(model, dest);
        std::string expected =
            std::string(old_bus_name) + " - " + (node ? name_of(node->attr_obj) : std::string());
        if (begins_with(name_of(l->attr_obj), expected)) gen_name_store(model, l);
    }
    Kel_Ll_Destroy(links);
}

/* ========================================================================
** Handlers
*/
extern "C" void ntsp_hndl_site_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_site_name_preins");
    NtT_Site *site = site_of(obj);
    NtT_Site *cur = nt_current_subnet(NtI_Model_Ptr);
    if (site && cur && site->parent_id == cur->id)
        nt_site_name_draw(cur->subnet_data, site, &NtI_Hndl_Org); /* removes the old name */
    current_text(attr, NtI_Hndl_Old_Site_Name);
}

extern "C" void ntsp_hndl_site_name_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_site_name_postins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *site = site_of(obj);
    if (!m || !site || !value || !value->text) return;
    char old_name[NTC_HNDL_TEXT_SIZE];
    snprintf(old_name, sizeof old_name, "%s", NtI_Hndl_Old_Site_Name);
    if (site->attr_obj == obj) nt_objbase_site_update(m, site);
    NtT_Site *cur = nt_current_subnet(m);
    if (cur && site->parent_id == cur->id) nt_site_name_draw(cur->subnet_data, site, &NtI_Hndl_Org);
    std::string p = std::string(old_name) + ".", q = std::string(value->text) + ".";
    nt_site_update_trx_names(site->id, p.c_str(), q.c_str());
    nt_site_update_gen_link_names(site, m, old_name);
    project_rename_pass("pj_tool_hndl_site_name_postins", site, old_name);
}

extern "C" void ntsp_hndl_link_name_preins(ObjT_Object *, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_name_preins");
    link_old_name_keep(attr);
}

extern "C" void ntsp_hndl_bus_link_name_preins(ObjT_Object *, ObjT_Attr *attr,
                                               const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_bus_link_name_preins");
    link_old_name_keep(attr);
}

extern "C" void ntsp_hndl_link_name_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_name_postins");
    NtT_Link *link = link_of(obj);
    if (!link) return;
    char old_name[NTC_HNDL_TEXT_SIZE];
    snprintf(old_name, sizeof old_name, "%s", NtI_Hndl_Old_Link_Name);
    if (NtI_Model_Ptr && link->attr_obj == obj) nt_objbase_link_update(NtI_Model_Ptr, link);
    project_rename_pass("pj_tool_hndl_link_name_postins", link, old_name);
}

extern "C" void ntsp_hndl_bus_link_name_postins(ObjT_Object *obj, ObjT_Attr *,
                                                const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_bus_link_name_postins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Link *bus = link_of(obj);
    if (!m || !bus) return;
    char old_name[NTC_HNDL_TEXT_SIZE];
    snprintf(old_name, sizeof old_name, "%s", NtI_Hndl_Old_Link_Name);
    if (bus->attr_obj == obj) nt_objbase_link_update(m, bus);
    nt_bus_update_gen_link_names(bus, m, old_name);
}

extern "C" int ntsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_name_test");
    const char *c = value && value->text ? value->text : "";
    char current[NTC_HNDL_TEXT_SIZE];
    int status = 0;
    if (attr && obj_attr_value_get(&status, attr, current) == 1 && strcmp(current, c) == 0)
        return 1;
    if (nt_object_name_exists(c)) {
        obj_attr_error_string_set("Name already exists for another object within subnet.");
        return -1;
    }
    if (strcmp(c, "top") == 0) {
        obj_attr_error_string_set("'top' is a reserved name.");
        return -1;
    }
    if (strchr(c, '.')) {
        obj_attr_error_string_set("Names may not contain a '.'");
        return -1;
    }
    return obj_hndl_string_test(obj, attr, value);
}
