/*
** Model utilities, the link model record of the link model editor
** (PmT_Link_Model) and its file, typed-file kind 50
** (docs/link-model-file.md): the whole model (keywords, comments, link
** data, self-description, model attributes, interface descriptions,
** assignments) and, for the readers that do not open it in full (the
** link model depot, the model data cache), what a link of the model
** offers.  The reader is the depot's: one format, one set of refusals.
*/
#include <string.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "yarutl_mdata_internal.h"
#include "yarutl_node_edit.h"
#include "yarutl_node_file_ext.h"
#include "yarutl_pm.h"

using json = nlohmann::json;

static const char *const kProgram = "yarutl";

namespace {

/* A Kel_Alloc_Memory copy of the text, or null (none, or out of memory). */
char *text_dup(const char *t) {
    char *c = nullptr;
    if (t) Kel_Str_Dyn_Replace(&c, t);
    return c;
}

char **data_field(NtT_Link_Model_Data *d, int i) {
    char **f[] = {&d->simplex_icon, &d->duplex_icon, &d->bus_icon,
                  &d->tap_icon,     &d->doc_file,    &d->tooltip};
    return f[i];
}
const char *data_field(const NtT_Link_Model_Data *d, int i) {
    return *data_field(const_cast<NtT_Link_Model_Data *>(d), i);
}
constexpr int kDataFields = 6;
const char *const kDataKeys[kDataFields] = {"simplex_icon", "duplex_icon", "bus_icon",
                                            "tap_icon",     "doc_file",    "tooltip"};

void idlist_clear(KelT_Ll_Desc *l) {
    for (int i = 0; l && i < l->count; i++)
        obj_attr_intf_desc_destroy(static_cast<ObjT_Attr_Intf_Desc *>(l->items[i]));
    Kel_Ll_Clear(l);
}

void assignlist_clear(KelT_Ll_Desc *l) {
    for (int i = 0; l && i < l->count; i++)
        obj_attr_assign_destroy(static_cast<ObjT_Attr_Assign *>(l->items[i]));
    Kel_Ll_Clear(l);
}

void link_lists_empty(PmT_Link_Model *m) {
    Kel_Textlist_Lines_Dealloc(m->keywords);
    Kel_Textlist_Lines_Dealloc(m->comments);
    nt_link_model_data_destroy(m->data);
    m->data = nullptr;
    obj_attrdlist_reset(m->model_attrs);
    idlist_clear(m->intf_descs);
    assignlist_clear(m->assignments);
    m->model_attr_dbox = nullptr;
}

/* Moves every item of from to the end of to (from left empty). */
void items_move(KelT_Ll_Desc *from, KelT_Ll_Desc *to) {
    for (int i = 0; i < from->count; i++) Kel_Ll_Append_Tail(to, from->items[i]);
    Kel_Ll_Clear(from);
}

/* The definitions the interface of a link model is made of, in the order
** of their names: the built-in attributes of the link kinds that are
** promoted, and the model's own.  The list owns none; null when memory
** runs out. */
KelT_Ll_Desc *intf_defs_in_order(const KelT_Ll_Desc *model_attrs) {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    const int own = model_attrs ? model_attrs->count : 0;
    bool ok = defs && nt_attr_inst_attrs_get(240, defs) == 1;
    if (ok) {
        obj_attrdlist_nonprom_prune(defs);
        ok = Kel_Ll_Reserve(defs, defs->count + own) == 1;
        for (int i = 0; ok && i < own; i++)
            ok = Kel_Ll_Append_Tail(defs, model_attrs->items[i]) == 1;
    }
    if (!ok) {
        Kel_Ll_Destroy(defs);
        return nullptr;
    }
    obj_attr_def_order(defs);
    return defs;
}

/* The value a link of the model takes for an attribute of the interface,
** as "attributes" holds it: a number, a text, or null for a type that
** form does not hold. */
json offered_value(int type, const ObjT_Attr_Value &row_value, const ObjT_Attr_Assign *as) {
    const ObjT_Attr_Value &v = as && as->status != ObjC_Assign_Promoted ? as->value : row_value;
    switch (type) {
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name: return json(v.text ? v.text : "");
    case AttrC_Offered:
        if (v.text) return json(v.text);
        return json(v.ival);
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: return json(v.ival);
    case AttrC_Double:
    case AttrC_Symbolic_Double:
        return std::isfinite(v.dval) ? json(v.dval) : json(nullptr);
    default: return json(nullptr);
    }
}

/* The number or text of an assignment's own value, or null. */
json assigned_value(const ObjT_Attr_Assign *as) {
    if (as->status == ObjC_Assign_Promoted) return json(nullptr);
    const ObjT_Attr_Value &v = as->value;
    switch (v.type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: return json(v.ival);
    case AttrC_Double:
    case AttrC_Symbolic_Double: return std::isfinite(v.dval) ? json(v.dval) : json(nullptr);
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name: return json(v.text ? v.text : "");
    case AttrC_Offered: return v.text ? json(v.text) : json(v.ival);
    default: return json(nullptr);
    }
}

/* "attributes" and "assignments": the interface's rows that have an
** assignment or are the model's own, each a number or a text; and the
** assignments, of which one that names no row goes to "attributes" with
** its own value, or is left out when it has none a reader could take (it
** names nothing the model shows, and would make the file unreadable). */
void offered_json(const PmT_Link_Model *m, json *offered, KelT_Ll_Desc *kept) {
    *offered = json::object();
    /* The interface's rows are walked, not made: their definitions stay
    ** the object library's and the model's. */
    struct Owned {
        KelT_Ll_Desc *list;
        ~Owned() { Kel_Ll_Destroy(list); }
    } defs{intf_defs_in_order(m->model_attrs)};
    /* Each row's assignment and whether it is a model attribute, found by
    ** name in constant time. */
    struct Walk {
        json *offered;
        std::unordered_map<std::string_view, const ObjT_Attr_Assign *> assigned;
        std::unordered_set<std::string_view> own_names, shown;
    } w{offered, {}, {}, {}};
    w.assigned.reserve(static_cast<size_t>(m->assignments->count));
    for (int i = 0; i < m->assignments->count; i++) {
        auto *as = static_cast<const ObjT_Attr_Assign *>(m->assignments->items[i]);
        w.assigned.emplace(as->name ? as->name : "", as);
    }
    for (int j = 0; j < m->model_attrs->count; j++)
        if (const char *n = static_cast<AttrT_Def *>(m->model_attrs->items[j])->name) w.own_names.insert(n);
    /* A row is its definition under the description's name, with the
    ** description's default when that reads for the definition. */
    const auto row = [](void *client, const AttrT_Def *def, const ObjT_Attr_Intf_Desc *d) {
        auto *w = static_cast<Walk *>(client);
        const char *name = d ? d->attr_name : def->name;
        if (!name) return 1;
        w->shown.insert(name);
        auto found = w->assigned.find(name);
        const ObjT_Attr_Assign *as = found == w->assigned.end() ? nullptr : found->second;
        if (!as && !w->own_names.count(name)) return 1;
        ObjT_Attr_Value dflt;
        obj_attr_value_init(&dflt);
        const bool own_default = d && d->default_text &&
                                 obj_value_set_from_text_symbol(def, d->default_text, &dflt) == 1;
        json v = offered_value(def->props->type, own_default ? dflt : def->props->value, as);
        obj_attr_value_reset(&dflt);
        if (!v.is_null()) (*w->offered)[name] = v;
        return 1;
    };
    bool ok = defs.list && obj_attrdlist_idlist_walk(defs.list, m->intf_descs, row, &w) == 1;
    for (int i = 0; ok && i < m->assignments->count; i++) {
        auto *as = static_cast<ObjT_Attr_Assign *>(m->assignments->items[i]);
        const std::string name = as->name ? as->name : "";
        if (!w.shown.count(name)) {
            json v = assigned_value(as);
            if (v.is_null() || name.empty()) continue;
            if (!offered->contains(name)) (*offered)[name] = v;
        }
        ok = Kel_Ll_Append_Tail(kept, as) == 1;
    }
    if (!ok) throw std::bad_alloc();
}

/* The text of an object library list, taken over (null: out of memory). */
std::string list_text(char *text) {
    if (!text) throw std::bad_alloc();
    std::string s = text;
    Kel_Free_Memory(text);
    return s;
}

json lines(const KelT_Textlist *l) {
    json a = json::array();
    for (int i = 0; l && i < Kel_Textlist_Count(l); i++) a.push_back(Kel_Textlist_Line_Get(l, i));
    return a;
}

/* "<what> (<name>) is not a number" into why (OBJC_TEXT_SIZE): -1. */
int refused(char *why, const char *what, const char *name) {
    if (why) snprintf(why, OBJC_TEXT_SIZE, "%s (%s) is not a number", what, name ? name : "");
    return -1;
}

/* Whether the file holds the numbers of the assignments as they are: the
** value of every assignment that is not promoted is written with its
** number, which must be one the reader takes back. */
int assignment_numbers_check(const KelT_Ll_Desc *assignments, char *why) {
    for (int i = 0; assignments && i < assignments->count; i++) {
        auto *as = static_cast<const ObjT_Attr_Assign *>(assignments->items[i]);
        if (as->status != ObjC_Assign_Promoted && !std::isfinite(as->value.dval))
            return refused(why, "the value set for attribute", as->name);
    }
    return 1;
}

/* The text of the file of the model, or null with the reason in why
** (OBJC_TEXT_SIZE): what the reader would refuse or read back otherwise
** is never written. */
char *link_text_write(const PmT_Link_Model *m, size_t *size, char *why);

} // namespace

/* ========================================================================
** What the file holds of the interface
*/
std::string yarmdata::link_assignments_refusal(const KelT_Ll_Desc *model_attrs,
                                               const KelT_Ll_Desc *intf_descs,
                                               const KelT_Ll_Desc *assignments) {
    if (!assignments || assignments->count == 0) return "";
    struct Lists {
        KelT_Ll_Desc *defs, *checked;
        std::vector<ObjT_Attr_Assign *> copies;
        ~Lists() {
            for (ObjT_Attr_Assign *a : copies) obj_attr_assign_destroy(a);
            Kel_Ll_Destroy(checked);
            Kel_Ll_Destroy(defs);
        }
    } l{intf_defs_in_order(model_attrs), Kel_Ll_Create(), {}};
    using Rows = std::unordered_map<std::string_view, const AttrT_Def *>;
    Rows rows; /* each row's name and definition, the first of a name */
    const auto row = [](void *client, const AttrT_Def *def, const ObjT_Attr_Intf_Desc *d) {
        if (const char *name = d ? d->attr_name : def->name)
            static_cast<Rows *>(client)->emplace(name, def);
        return 1;
    };
    try {
        if (!l.defs || !l.checked || obj_attrdlist_idlist_walk(l.defs, intf_descs, row, &rows) != 1)
            return "out of memory";
        /* Those that name a row are checked, as the editor's save checks
        ** them; a compound's rows are bound to the row on a copy. */
        if (Kel_Ll_Reserve(l.checked, assignments->count) != 1) return "out of memory";
        for (int i = 0; i < assignments->count; i++) {
            auto *as = static_cast<ObjT_Attr_Assign *>(assignments->items[i]);
            auto found = rows.find(as->name ? as->name : "");
            if (as->status == ObjC_Assign_Promoted || found == rows.end()) continue;
            if (found->second->props->type == AttrC_Compound) {
                as = obj_attr_assign_create(as->name, as->status, &as->value);
                if (!as) return "out of memory";
                l.copies.push_back(as);
            }
            Kel_Ll_Append_Tail(l.checked, as);
        }
    } catch (const std::bad_alloc &) {
        return "out of memory";
    }
    char bad[OBJC_TEXT_SIZE] = "";
    const int rc = obj_attrdlist_idlist_validate(l.defs, intf_descs, l.checked, bad);
    if (rc == 1) return "";
    if (rc == -2) return "out of memory";
    return std::string("the value of \"") + bad + "\" is not one the attribute takes";
}

extern "C" int pm_lnk_model_attrs_check(const KelT_Ll_Desc *defs, char *why) {
    if (why) *why = '\0';
    for (int i = 0; defs && i < defs->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(defs->items[i]);
        const ObjT_Attr_Props *p = def ? def->props : nullptr;
        if (!p) continue;
        if ((!p->low_symbol && !std::isfinite(p->low_limit)) ||
            (!p->high_symbol && !std::isfinite(p->high_limit)))
            return refused(why, "a bound of attribute", def->name);
        if (!std::isfinite(p->value.dval))
            return refused(why, "the default of attribute", def->name);
        for (int k = 0; p->symbol_values && k < p->symbol_count; k++)
            if (!std::isfinite(p->symbol_values[k].dval))
                return refused(why, "a symbol's value of attribute", def->name);
    }
    return 1;
}

/* ========================================================================
** The record
*/
extern "C" int pm_lnk_model_alloc(PmT_Link_Model **slot) {
    if (!slot) return -1;
    *slot = nullptr;
    auto *m = static_cast<PmT_Link_Model *>(Kel_Alloc_Memory(sizeof(PmT_Link_Model)));
    if (!m) return -1;
    m->keywords = Kel_Textlist_Create();
    m->comments = Kel_Textlist_Create();
    m->model_attrs = Kel_Ll_Create();
    m->intf_descs = Kel_Ll_Create();
    m->assignments = Kel_Ll_Create();
    m->selfdesc = Selfdesc_Base_Create();
    if (!m->keywords || !m->comments || !m->model_attrs || !m->intf_descs || !m->assignments ||
        !m->selfdesc) {
        pm_lnk_model_free(&m);
        return -1;
    }
    *slot = m;
    return 1;
}

extern "C" void pm_lnk_model_init(PmT_Link_Model *model) {
    if (!model) return;
    link_lists_empty(model);
    /* Empties the self-description.  Deliberately not fatal: without memory
    ** for its new empty lists it keeps what it held. */
    Selfdesc_Base_Transfer(model->selfdesc, nullptr);
}

extern "C" void pm_lnk_model_reset(PmT_Link_Model *model) { pm_lnk_model_init(model); }

extern "C" void pm_lnk_model_contents_dealloc(PmT_Link_Model *model) { pm_lnk_model_init(model); }

extern "C" void pm_lnk_model_free(PmT_Link_Model **slot) {
    if (!slot || !*slot) return;
    PmT_Link_Model *m = *slot;
    link_lists_empty(m);
    Kel_Textlist_Destroy(m->keywords);
    Kel_Textlist_Destroy(m->comments);
    obj_attrdlist_destroy(m->model_attrs);
    Kel_Ll_Destroy(m->intf_descs);
    Kel_Ll_Destroy(m->assignments);
    Selfdesc_Base_Destroy(m->selfdesc);
    Kel_Free_Memory(m);
    *slot = nullptr;
}

/* ========================================================================
** Link data and attributes
*/
extern "C" NtT_Link_Model_Data *nt_link_model_data_create(void) {
    auto *d = static_cast<NtT_Link_Model_Data *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model_Data)));
    if (d) *d = NtT_Link_Model_Data{};
    return d;
}

extern "C" int pm_lnk_model_data_copy(NtT_Link_Model_Data *dest, const NtT_Link_Model_Data *src) {
    if (!dest) return -1;
    char *copies[kDataFields] = {};
    for (int i = 0; src && i < kDataFields; i++)
        if (data_field(src, i) && !(copies[i] = text_dup(data_field(src, i)))) {
            for (char *c : copies) Kel_Free_Memory(c);
            return -1;
        }
    for (int i = 0; i < kDataFields; i++) {
        Kel_Free_Memory(*data_field(dest, i));
        *data_field(dest, i) = copies[i];
    }
    return 1;
}

extern "C" int pm_lnk_model_data_transfer(PmT_Link_Model *model, const NtT_Link_Model_Data *data) {
    if (!model) return -1;
    NtT_Link_Model_Data *copy = nt_link_model_data_create();
    if (!copy || pm_lnk_model_data_copy(copy, data) != 1) {
        nt_link_model_data_destroy(copy);
        return -1;
    }
    nt_link_model_data_destroy(model->data);
    model->data = copy;
    return 1;
}

extern "C" int pm_lnk_mdlp_attrs_obtain(const PmT_Link_Model *model, KelT_Ll_Desc *list) {
    if (!model || !list) return -1;
    const int before = list->count;
    if (obj_attrdlist_idlist_apply(model->model_attrs, nullptr, list) < 0) return -1;
    for (int i = before; i < list->count; i++)
        obj_attr_def_flags_change(static_cast<AttrT_Def *>(list->items[i]), AttrC_Flag_B_8,
                                  AttrC_Flag_B_8);
    return list->count - before;
}

extern "C" KelT_Ll_Desc *pm_lnk_intf_attr_defs(const PmT_Link_Model *model) {
    KelT_Ll_Desc *in_order = model ? intf_defs_in_order(model->model_attrs) : nullptr;
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    bool ok = in_order && defs && Kel_Ll_Reserve(defs, in_order->count) == 1;
    /* Copies; the model's own attributes are the ones its links may promote. */
    std::vector<const void *> own;
    if (ok) own.assign(model->model_attrs->items, model->model_attrs->items + model->model_attrs->count);
    std::sort(own.begin(), own.end());
    for (int i = 0; ok && i < in_order->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(in_order->items[i]);
        if (!def->props) continue;
        AttrT_Def *copy = obj_attr_def_create(0);
        ok = copy && obj_attr_def_transfer(def, copy, 0) == 1 && Kel_Ll_Append_Tail(defs, copy) == 1;
        if (!ok) obj_attr_def_destroy(copy);
        else if (std::binary_search(own.begin(), own.end(), static_cast<const void *>(def)))
            obj_attr_def_flags_change(copy, AttrC_Flag_B_8, AttrC_Flag_B_8);
    }
    Kel_Ll_Destroy(in_order);
    if (!ok) {
        obj_attrdlist_destroy(defs);
        return nullptr;
    }
    return defs;
}

/* ========================================================================
** The file
*/
/* The document is written member by member in the order of their names:
** the object library's lists as its writers give them (one line each),
** the others indented. */
extern "C" char *pm_lnk_model_text_write(const PmT_Link_Model *m, size_t *size) {
    return link_text_write(m, size, nullptr);
}

namespace {

char *link_text_write(const PmT_Link_Model *m, size_t *size, char *why) {
    if (why) snprintf(why, OBJC_TEXT_SIZE, "%s", "out of memory");
    if (!m) return nullptr;
    if (pm_lnk_model_attrs_check(m->model_attrs, why) != 1 ||
        assignment_numbers_check(m->assignments, why) != 1)
        return nullptr;
    const std::string unfit =
        yarmdata::link_assignments_refusal(m->model_attrs, m->intf_descs, m->assignments);
    if (!unfit.empty()) {
        if (why) snprintf(why, OBJC_TEXT_SIZE, "%s", unfit.c_str());
        return nullptr;
    }
    if (why) snprintf(why, OBJC_TEXT_SIZE, "%s", "out of memory");
    KelT_Ll_Desc *kept = Kel_Ll_Create(); /* the assignments written, not owned */
    if (!kept) return nullptr;
    try {
        json data = json::object();
        const NtT_Link_Model_Data *d = m->data;
        for (int i = 0; i < kDataFields; i++)
            data[kDataKeys[i]] = d && data_field(d, i) ? data_field(d, i) : "";
        json offered;
        offered_json(m, &offered, kept);
        char *model_attrs = obj_attrdlist_desc_text_write(m->model_attrs);
        if (!model_attrs) {
            Kel_Ll_Destroy(kept);
            if (why)
                snprintf(why, OBJC_TEXT_SIZE, "%s",
                         "out of memory, or a model attribute of a type the file does not hold");
            return nullptr;
        }
        const std::string attrs = list_text(model_attrs);
        const auto pretty = [](const json &j) {
            return j.dump(1, ' ', false, json::error_handler_t::replace);
        };
        const std::pair<const char *, std::string> members[] = {
            {"assignments", list_text(obj_attr_assignlist_text_write(kept))},
            {"attributes", pretty(offered)},
            {"comments", pretty(lines(m->comments))},
            {"data", pretty(data)},
            {"format", "\"nme-link-model\""},
            {"intf_descs", list_text(obj_attr_idlist_text_write(m->intf_descs))},
            {"keywords", pretty(lines(m->keywords))},
            {"model_attrs", attrs},
            {"selfdesc", pretty(yarnode::selfdesc_base_out(m->selfdesc))},
            {"version", std::to_string(NTC_LINK_MODEL_VERSION)},
        };
        Kel_Ll_Destroy(kept);
        kept = nullptr;
        std::string text = "{";
        size_t whole = 8;
        for (const auto &[key, value] : members) whole += std::strlen(key) + value.size() + 8;
        text.reserve(whole);
        for (const auto &[key, value] : members) {
            text += text.size() > 1 ? ",\n \"" : "\n \"";
            text += key;
            text += "\": ";
            text += value;
        }
        text += "\n}\n";
        char *out = text_dup(text.c_str());
        if (out && size) *size = text.size();
        return out;
    } catch (const std::exception &) {
        Kel_Ll_Destroy(kept);
        return nullptr;
    }
}

} // namespace

extern "C" int pm_lnk_model_text_read(PmT_Link_Model *m, const char *text, size_t size,
                                      char *why) {
    if (why) *why = '\0';
    if (!m) return -1;
    std::string fault;
    KelT_Ll_Desc *model_attrs = nullptr, *intf_descs = nullptr;
    NtT_Link_Model *read =
        text ? yarmdata::link_model_text_read(text, size, &fault, &model_attrs, &intf_descs)
             : nullptr;
    pm_lnk_model_init(m);
    if (!read) {
        if (why) snprintf(why, OBJC_TEXT_SIZE, "%s", text ? fault.c_str() : "no text");
        return -1;
    }
    /* Every list of the read record moves into the model's own. */
    Kel_Textlist_Transfer(m->keywords, read->keywords);
    Kel_Textlist_Transfer(m->comments, read->comments);
    m->data = read->data;
    read->data = nullptr;
    SelfdescT_Base *sd = m->selfdesc;
    m->selfdesc = read->selfdesc;
    read->selfdesc = sd;
    items_move(model_attrs, m->model_attrs);
    items_move(intf_descs, m->intf_descs);
    items_move(read->assignments, m->assignments);
    Kel_Ll_Destroy(model_attrs);
    Kel_Ll_Destroy(intf_descs);
    yarmdata::link_model_destroy(read);
    return 1;
}

extern "C" int pm_lnk_model_read(PmT_Link_Model *model, const char *name, int *lock) {
    if (!model || !name) return -1;
    pm_lnk_model_init(model);
    if (Kel_Tfile_Exists(NTC_LINK_MODEL_FILE_KIND, name) != 1) {
        Kel_Error_Print(2, kProgram, "Link model does not read:", name, "there is no such file");
        return -1;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, name, &size);
    if (!text) return -1; /* the OS layer said why */
    char why[OBJC_TEXT_SIZE];
    int rc = pm_lnk_model_text_read(model, text, size, why);
    Kel_Free_Memory(text);
    if (rc != 1) {
        Kel_Error_Print(2, kProgram, "Link model does not read:", name, why);
        return -1;
    }
    if (lock && Kel_Tfile_Lock(NTC_LINK_MODEL_FILE_KIND, name, lock) != 1) *lock = 0;
    return 1;
}

extern "C" int pm_lnk_model_write(const PmT_Link_Model *model, const char *name, int *lock) {
    if (!model || !name) return -1;
    size_t size = 0;
    char why[OBJC_TEXT_SIZE];
    char *text = link_text_write(model, &size, why);
    if (!text) {
        Kel_Error_Print(2, kProgram, "Unable to write link model", name, why);
        return -1;
    }
    int rc = Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, name, text, size, lock);
    Kel_Free_Memory(text);
    return rc == 1 ? 1 : -1;
}

/* ========================================================================
** Self-descriptions
*/
extern "C" SelfdescT_Base *Selfdesc_Base_Copy(const SelfdescT_Base *src) {
    SelfdescT_Base *copy = Selfdesc_Base_Create();
    if (copy && Selfdesc_Base_Transfer(copy, src) != 1) {
        Selfdesc_Base_Destroy(copy);
        return nullptr;
    }
    return copy;
}
