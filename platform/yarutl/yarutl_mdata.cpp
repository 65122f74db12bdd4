/*
** Model utilities, model data section: node and link model data (icon
** names, documentation file, tooltip) from node models, link model files
** and derived models, the link model depot, process references, and the
** vector speed texts.  The file formats are in
** docs/link-model-file.md and docs/derived-model-file.md.
*/
#include <stdio.h>
#include <string.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_set>

#include "yarutl_mdata.h"
#include "yarutl_mdata_internal.h"
#include "yarutl_node_edit.h"
#include "yarutl_node_file_ext.h"

using json = nlohmann::json;

static const char *const kProgram = "yarutl";

namespace {

/* ------------------------------------------------------------------------
** Texts and documents
*/
char *text_dup(const char *t) {
    if (!t) return nullptr;
    size_t n = strlen(t) + 1;
    char *c = static_cast<char *>(Kel_Alloc_Memory(n));
    if (c) memcpy(c, t, n);
    return c;
}

/* The reason a parsed document is no link model document this release
** reads (the object library's header check, obj_doc_header_check, made on
** the document the reader parsed once), or "". */
std::string link_header_fault(const json &doc) {
    if (!doc.is_object()) return "it is no JSON object";
    auto f = doc.find("format");
    if (f == doc.end() || !f->is_string() || *f != "nme-link-model")
        return "its format is not \"nme-link-model\"";
    auto v = doc.find("version");
    if (v == doc.end()) return "it has no version";
    if (!v->is_number_unsigned() || v->get<unsigned long long>() < 1)
        return "its version is no integer above 0";
    const unsigned long long n = v->get<unsigned long long>();
    if (n > NTC_LINK_MODEL_VERSION)
        return "written by a later release (version " + std::to_string(n) +
               ", this release reads up to " + std::to_string(NTC_LINK_MODEL_VERSION) + ")";
    return "";
}

/* The members of a link model document its reader hands to the object
** library's readers (the bulk of a large model). */
enum { kModelAttrs, kIntfDescs, kAssignments, kListCount };
const char *const kListKeys[kListCount] = {"model_attrs", "intf_descs", "assignments"};

/* A link model text cut into its list members, as the text holds them,
** and an object text of the other members, which is all the document
** parser sees. */
struct Split_Doc {
    std::string rest;
    std::string_view lists[kListCount];
    bool has(int which) const { return lists[which].data() != nullptr; }
};

bool json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/* Past the end of the text in quotes at p, or null. */
const char *quoted_end(const char *p, const char *end) {
    for (p++; p < end; p++) {
        if (*p == '\\') p++;
        else if (*p == '"') return p + 1;
    }
    return nullptr;
}

/* Past the end of the value at p (its brackets matched, texts skipped),
** or null.  What it holds is for a parser to check. */
const char *value_end(const char *p, const char *end) {
    if (p >= end) return nullptr;
    if (*p == '"') return quoted_end(p, end);
    if (*p == '{' || *p == '[') {
        int depth = 0;
        for (; p < end; p++) {
            if (*p == '"') {
                if (!(p = quoted_end(p, end))) return nullptr;
                p--;
            } else if (*p == '{' || *p == '[') {
                depth++;
            } else if ((*p == '}' || *p == ']') && --depth == 0) {
                return p + 1;
            }
        }
        return nullptr;
    }
    while (p < end && !json_space(*p) && *p != ',' && *p != '}' && *p != ']') p++;
    return p;
}

/* Cuts an object text into *out: false when its shape is not the plain
** one (an escaped name, a list member twice, anything but one object),
** and the caller parses the whole text instead. */
bool split_doc(const char *text, size_t size, Split_Doc *out) {
    const char *p = text, *end = text + size;
    const auto skip = [&] {
        while (p < end && json_space(*p)) p++;
    };
    skip();
    if (p == end || *p != '{') return false;
    p++;
    out->rest = "{";
    skip();
    if (p < end && *p == '}') p++;
    else
        for (;;) {
            skip();
            if (p == end || *p != '"') return false;
            const char *key = p;
            if (!(p = quoted_end(p, end))) return false;
            const std::string_view name(key + 1, static_cast<size_t>(p - key - 2));
            if (name.find('\\') != std::string_view::npos) return false;
            skip();
            if (p == end || *p != ':') return false;
            p++;
            skip();
            const char *value = p;
            if (!(p = value_end(p, end)) || p == value) return false;
            int which = -1;
            for (int i = 0; i < kListCount; i++)
                if (name == kListKeys[i]) which = i;
            if (which >= 0) {
                if (out->has(which)) return false;
                out->lists[which] = std::string_view(value, static_cast<size_t>(p - value));
            } else {
                if (out->rest.size() > 1) out->rest += ',';
                out->rest.append(key, static_cast<size_t>(p - key));
            }
            skip();
            if (p < end && *p == ',') {
                p++;
                continue;
            }
            if (p < end && *p == '}') {
                p++;
                break;
            }
            return false;
        }
    skip();
    out->rest += '}';
    return p == end;
}

/* The "data" object of a model data document of the kind (49 derived
** node, 50 link, 51 derived link model) into *data: "" when the text is
** such a document of a version this release reads, whose data members
** are all texts; else the reason.  With whole, the parsed document too
** (a link model's is parsed once). */
std::string data_doc(const char *text, size_t size, int kind, json *data, json *whole = nullptr) {
    char why[256] = "";
    json doc;
    if (kind == NTC_LINK_MODEL_FILE_KIND) {
        if (obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) != 1) return "nested too deeply";
        doc = json::parse(text, text + size, nullptr, false);
        if (std::string fault = link_header_fault(doc); !fault.empty()) return fault;
    } else {
        if (obj_deriv_mod_doc_check(kind, text, size, why, sizeof why) != 1) return why;
        doc = json::parse(text, text + size, nullptr, false);
    }
    auto d = doc.find("data");
    if (d == doc.end() || !d->is_object()) return "its data is no object";
    for (auto it = d->begin(); it != d->end(); ++it)
        if (!it->is_string()) return "its data member \"" + it.key() + "\" is no text";
    *data = *d;
    if (whole) *whole = std::move(doc);
    return "";
}

/* The members as a new JSON object text in *out: 1, or -1 when memory
** runs out. */
int members_text(const json &members, char **out) {
    std::string text = members.dump(-1, ' ', false, json::error_handler_t::replace);
    *out = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (!*out) return -1;
    memcpy(*out, text.c_str(), text.size() + 1);
    return 1;
}

/* A text member of the data, or null when absent or not a text.  Ownership
** of the result passes to the caller. */
char *member_text(const json &data, const char *key) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_string()) return nullptr;
    return text_dup(it->get_ref<const std::string &>().c_str());
}

/* ------------------------------------------------------------------------
** Node model data
*/
NdT_Model_Data *node_data_new(const NdT_Model_Data &src) {
    auto *d = static_cast<NdT_Model_Data *>(Kel_Alloc_Memory(sizeof(NdT_Model_Data)));
    if (!d) return nullptr;
    d->fixed_icon = text_dup(src.fixed_icon);
    d->mobile_icon = text_dup(src.mobile_icon);
    d->sat_icon = text_dup(src.sat_icon);
    d->doc_file = text_dup(src.doc_file);
    d->tooltip = text_dup(src.tooltip);
    return d;
}

NdT_Model_Data *node_data_from_doc(const char *text, size_t size) {
    json data;
    if (!data_doc(text, size, NDC_DERIV_MODEL_FILE_KIND, &data).empty()) return nullptr;
    auto *d = static_cast<NdT_Model_Data *>(Kel_Alloc_Memory(sizeof(NdT_Model_Data)));
    if (!d) return nullptr;
    d->fixed_icon = member_text(data, "fixed_icon");
    d->mobile_icon = member_text(data, "mobile_icon");
    d->sat_icon = member_text(data, "sat_icon");
    d->doc_file = member_text(data, "doc_file");
    d->tooltip = member_text(data, "tooltip");
    return d;
}

/* ------------------------------------------------------------------------
** Link model data
*/
/* The data of a link or derived link model text (kind 50 or 51), or null
** with the reason in *why (may be null). */
NtT_Link_Model_Data *link_data_from_doc(const char *text, size_t size, int kind,
                                        std::string *why = nullptr, json *whole = nullptr) {
    json data;
    std::string fault = data_doc(text, size, kind, &data, whole);
    if (why) *why = fault;
    if (!fault.empty()) return nullptr;
    auto *d = static_cast<NtT_Link_Model_Data *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model_Data)));
    if (!d) return nullptr;
    d->simplex_icon = member_text(data, "simplex_icon");
    d->duplex_icon = member_text(data, "duplex_icon");
    d->bus_icon = member_text(data, "bus_icon");
    d->tap_icon = member_text(data, "tap_icon");
    d->doc_file = member_text(data, "doc_file");
    d->tooltip = member_text(data, "tooltip");
    return d;
}

NtT_Link_Model_Data *link_data_copy(const NtT_Link_Model_Data &src) {
    auto *d = static_cast<NtT_Link_Model_Data *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model_Data)));
    if (!d) return nullptr;
    d->simplex_icon = text_dup(src.simplex_icon);
    d->duplex_icon = text_dup(src.duplex_icon);
    d->bus_icon = text_dup(src.bus_icon);
    d->tap_icon = text_dup(src.tap_icon);
    d->doc_file = text_dup(src.doc_file);
    d->tooltip = text_dup(src.tooltip);
    return d;
}

void link_model_free(NtT_Link_Model *m) {
    if (!m) return;
    Kel_Textlist_Destroy(m->keywords);
    Kel_Textlist_Destroy(m->comments);
    nt_link_model_data_destroy(m->data);
    Selfdesc_Base_Destroy(m->selfdesc);
    obj_attrdlist_destroy(m->attr_defs);
    obj_attr_assignlist_destroy(m->assignments);
    Kel_Free_Memory(m);
}

/* The texts of an array member into list (absent or not an array: none; a
** line that is no text is skipped, as the keywords always were). */
bool lines_in(const json &doc, const char *key, KelT_Textlist *list) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) return true;
    for (const json &line : *it)
        if (line.is_string() &&
            Kel_Textlist_Append(list, line.get_ref<const std::string &>().c_str()) < 0)
            return false;
    return true;
}

/* The attributes a link of the model offers, from "attributes" (name to
** a number or a text: a definition of that type with the value as its
** default), and the model's "assignments" (the object library's list
** form, version 4 on), each named by an offered attribute.  "" or the
** reason of a refusal. */
/* What an assignment of a version 6 file may name besides what
** "attributes" offers: a model attribute, the name an interface
** description shows, or a built-in attribute of the link kinds (which the
** editor shows though "attributes" holds only numbers and texts). */
std::unordered_set<std::string> v6_assignable(const KelT_Ll_Desc *model_attrs,
                                              const KelT_Ll_Desc *intf_descs) {
    std::unordered_set<std::string> names;
    for (int i = 0; model_attrs && i < model_attrs->count; i++)
        if (const char *n = static_cast<AttrT_Def *>(model_attrs->items[i])->name) names.insert(n);
    for (int i = 0; intf_descs && i < intf_descs->count; i++)
        if (const char *n = static_cast<ObjT_Attr_Intf_Desc *>(intf_descs->items[i])->attr_name)
            names.insert(n);
    KelT_Ll_Desc *builtin = Kel_Ll_Create();
    if (builtin && nt_attr_inst_attrs_get(240, builtin) == 1)
        for (int i = 0; i < builtin->count; i++)
            if (const char *n = static_cast<AttrT_Def *>(builtin->items[i])->name) names.insert(n);
    Kel_Ll_Destroy(builtin);
    return names;
}

/* The version of a document whose header was checked. */
int doc_version(const json &doc) {
    auto v = doc.find("version");
    return v != doc.end() && v->is_number_integer() ? v->get<int>() : 0;
}

std::string link_attrs_in(const json &doc, const Split_Doc *split, NtT_Link_Model *m,
                          const KelT_Ll_Desc *model_attrs, const KelT_Ll_Desc *intf_descs) {
    const bool v6 = doc_version(doc) >= 6;
    if (auto a = doc.find("attributes"); a != doc.end()) {
        if (!a->is_object()) return "attributes: no object";
        for (auto it = a->begin(); it != a->end(); ++it) {
            if (it.key().empty()) return "attributes: an empty name";
            if (!it->is_number() && !it->is_string()) continue; /* skipped, as always */
            AttrT_Def *def = obj_attr_def_named_create(
                it.key().c_str(), it->is_string() ? AttrC_String : AttrC_Double);
            if (!def) return "out of memory";
            std::string dflt = it->is_string() ? it->get<std::string>() : it->dump();
            if (obj_value_set_from_text_symbol(def, dflt.c_str(), &def->props->value) != 1 &&
                it->is_number()) {
                /* Say so rather than offer links a 0 the file does not hold. */
                obj_attr_def_destroy(def);
                return "attributes: " + it.key() + " is not a number this program reads";
            }
            if (Kel_Ll_Append_Tail(m->attr_defs, def) != 1) {
                obj_attr_def_destroy(def);
                return "out of memory";
            }
        }
    }
    std::string text;
    if (split ? split->has(kAssignments) : doc.contains("assignments")) {
        if (split) text = split->lists[kAssignments];
        else text = doc.find("assignments")->dump();
        KelT_Ll_Desc *list = nullptr;
        char why[OBJC_TEXT_SIZE] = "";
        if (obj_attr_assignlist_text_read(text.data(), text.size(), &list, why) != 1)
            return std::string("assignments: ") + why;
        obj_attr_assignlist_destroy(m->assignments);
        m->assignments = list;
        std::unordered_set<std::string> offered;
        for (int j = 0; j < m->attr_defs->count; j++)
            offered.insert(static_cast<AttrT_Def *>(m->attr_defs->items[j])->name);
        if (v6) offered.merge(v6_assignable(model_attrs, intf_descs));
        for (int i = 0; i < list->count; i++) {
            auto *as = static_cast<ObjT_Attr_Assign *>(list->items[i]);
            if (!offered.count(as->name ? as->name : ""))
                return std::string("assignments: no attribute ") + (as->name ? as->name : "");
        }
        /* A value the interface's row does not take (a text of no text, a
        ** number beyond the row's limits) is said here, where the file is
        ** read, not when a save of the model fails on it. */
        const std::string unfit = yarmdata::link_assignments_refusal(model_attrs, intf_descs, list);
        if (!unfit.empty()) return "assignments: " + unfit;
    }
    return "";
}

/* An object library list member of the document (absent: an empty list)
** into *out through its reader: "" or the reason.  With split, its text
** as the file holds it. */
std::string obj_list_member(const json &doc, const Split_Doc *split, int which,
                            int (*read)(const char *, size_t, KelT_Ll_Desc **, char *),
                            KelT_Ll_Desc **out) {
    const char *key = kListKeys[which];
    std::string text;
    if (split) {
        if (!split->has(which)) {
            *out = Kel_Ll_Create();
            return *out ? "" : "out of memory";
        }
        if (split->lists[which].front() != '[') return std::string(key) + ": no array";
        text = split->lists[which];
    } else {
        auto it = doc.find(key);
        if (it == doc.end()) {
            *out = Kel_Ll_Create();
            return *out ? "" : "out of memory";
        }
        if (!it->is_array()) return std::string(key) + ": no array";
        text = it->dump();
    }
    char why[OBJC_TEXT_SIZE] = "";
    if (read(text.data(), text.size(), out, why) != 1) return std::string(key) + ": " + why;
    return "";
}

/* The link model of a kind-50 text, or null with the reason.  With
** model_attrs and intf_descs, the file's model attributes and interface
** descriptions (version 6) too, new lists the caller takes. */
NtT_Link_Model *link_model_parse(const char *text, size_t size, const Split_Doc *split,
                                 std::string *why, KelT_Ll_Desc **model_attrs_out,
                                 KelT_Ll_Desc **intf_descs_out) {
    auto *m = static_cast<NtT_Link_Model *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model)));
    if (!m) {
        *why = "out of memory";
        return nullptr;
    }
    m->keywords = Kel_Textlist_Create();
    m->comments = Kel_Textlist_Create();
    m->selfdesc = Selfdesc_Base_Create();
    m->attr_defs = Kel_Ll_Create();
    m->assignments = Kel_Ll_Create();
    std::string fault;
    json doc;
    if (split) m->data = link_data_from_doc(split->rest.data(), split->rest.size(),
                                            NTC_LINK_MODEL_FILE_KIND, &fault, &doc);
    else m->data = link_data_from_doc(text, size, NTC_LINK_MODEL_FILE_KIND, &fault, &doc);
    if (!m->data) *why = fault.empty() ? "out of memory" : fault;
    else if (!m->keywords || !m->comments || !m->selfdesc || !m->attr_defs || !m->assignments ||
             !lines_in(doc, "keywords", m->keywords) || !lines_in(doc, "comments", m->comments))
        *why = "out of memory";
    else if (auto sd = doc.find("selfdesc"); sd != doc.end() && !sd->is_null()) {
        try {
            yarnode::selfdesc_base_in(*sd, m->selfdesc);
        } catch (const std::exception &e) {
            *why = std::string("its self-description: ") + e.what();
        }
    }
    KelT_Ll_Desc *model_attrs = nullptr, *intf_descs = nullptr;
    if (why->empty())
        *why = obj_list_member(doc, split, kModelAttrs, obj_attrdlist_desc_text_read, &model_attrs);
    if (why->empty())
        *why = obj_list_member(doc, split, kIntfDescs, obj_attr_idlist_text_read, &intf_descs);
    if (why->empty()) *why = link_attrs_in(doc, split, m, model_attrs, intf_descs);
    if (why->empty() && model_attrs_out && intf_descs_out) {
        *model_attrs_out = model_attrs;
        *intf_descs_out = intf_descs;
    } else {
        obj_attrdlist_destroy(model_attrs);
        obj_attr_idlist_destroy(intf_descs);
    }
    if (why->empty()) return m;
    link_model_free(m);
    return nullptr;
}

/* The link model of a kind-50 text, or null with the reason.  The lists go
** to their readers as the file holds them; when that fails, or the
** document's shape asks for a parser, the whole text is read again as one
** document, so that a refusal reads as it always did. */
NtT_Link_Model *link_model_from_doc(const char *text, size_t size, std::string *why,
                                    KelT_Ll_Desc **model_attrs_out = nullptr,
                                    KelT_Ll_Desc **intf_descs_out = nullptr) {
    Split_Doc split;
    try {
        if (text && split_doc(text, size, &split)) {
            if (NtT_Link_Model *m =
                    link_model_parse(text, size, &split, why, model_attrs_out, intf_descs_out))
                return m;
            why->clear();
        }
    } catch (const std::bad_alloc &) {
        why->clear();
    }
    return link_model_parse(text, size, nullptr, why, model_attrs_out, intf_descs_out);
}

void *link_depot_read(const char *name) {
    size_t size = 0;
    if (Kel_Tfile_Exists(NTC_LINK_MODEL_FILE_KIND, name) != 1) return nullptr;
    char *text = Kel_Tfile_Read_Text(NTC_LINK_MODEL_FILE_KIND, name, &size);
    if (!text) return nullptr;
    std::string why;
    NtT_Link_Model *m = link_model_from_doc(text, size, &why);
    Kel_Free_Memory(text);
    if (!m) Kel_Error_Print(2, kProgram, "Link model does not read:", name, why.c_str());
    return m;
}

void link_depot_free(void *model) { link_model_free(static_cast<NtT_Link_Model *>(model)); }

} // namespace

std::string yarmdata::link_model_attrs_read(const char *text, size_t size,
                                            std::vector<Link_Attr> *out) {
    std::string why;
    NtT_Link_Model *m = link_model_from_doc(text, size, &why);
    if (!m) return why.empty() ? "it does not read" : why;
    std::vector<Link_Attr> attrs;
    for (int i = 0; i < m->attr_defs->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(m->attr_defs->items[i]);
        const ObjT_Attr_Value &v = def->props->value;
        if (def->props->type == AttrC_String)
            attrs.push_back({def->name, true, 0, v.text ? v.text : ""});
        else
            attrs.push_back({def->name, false, v.dval, ""});
    }
    link_model_free(m);
    out->insert(out->end(), attrs.begin(), attrs.end());
    return "";
}

NtT_Link_Model *yarmdata::link_model_text_read(const char *text, size_t size, std::string *why,
                                               KelT_Ll_Desc **model_attrs,
                                               KelT_Ll_Desc **intf_descs) {
    why->clear();
    NtT_Link_Model *m = link_model_from_doc(text, size, why, model_attrs, intf_descs);
    if (!m && why->empty()) *why = "out of memory";
    return m;
}

void yarmdata::link_model_destroy(NtT_Link_Model *m) { link_model_free(m); }

YarT_Depot *YarI_Link_Model_Depot = yardep_create("link model", link_depot_read, link_depot_free);

/* ========================================================================
** Node model data
*/
extern "C" void nd_model_mdl_data_get(const char *name, NdT_Model_Data **data_out) {
    if (!data_out) return;
    *data_out = nullptr;
    NdT_Model *m = nullptr;
    if (nt_node_base_model_read(name, &m) == 1 && m) *data_out = node_data_new(m->node_type_icons);
}

extern "C" void nd_model_data_destroy(NdT_Model_Data *data) {
    if (!data) return;
    char *texts[] = {data->fixed_icon, data->mobile_icon, data->sat_icon, data->doc_file,
                     data->tooltip};
    for (char *t : texts) Kel_Free_Memory(t);
    Kel_Free_Memory(data);
}

extern "C" int nd_file_model_data_read(ObjT_Deriv_Mod *state, const char *text, size_t size) {
    if (!state || !text) return -1;
    NdT_Model_Data *d = node_data_from_doc(text, size);
    if (!d) return -1;
    state->model_data = d;
    return 1;
}

extern "C" int nd_file_model_data_write(ObjT_Deriv_Mod *record, char **members_out) {
    if (!record || !members_out) return -1;
    auto *d = static_cast<const NdT_Model_Data *>(record->model_data);
    auto text = [](const char *t) { return t ? json(t) : json(""); };
    json data = json::object();
    if (d)
        data = {{"fixed_icon", text(d->fixed_icon)}, {"mobile_icon", text(d->mobile_icon)},
                {"sat_icon", text(d->sat_icon)},     {"doc_file", text(d->doc_file)},
                {"tooltip", text(d->tooltip)}};
    return members_text(json{{"data", data}}, members_out);
}

extern "C" int nd_model_data_nd_types_supported(const NdT_Model_Data *data) {
    if (!data) return 0;
    auto on = [](const char *t) { return t && *t; };
    return (on(data->fixed_icon) ? 1 : 0) | (on(data->mobile_icon) ? 2 : 0) |
           (on(data->sat_icon) ? 4 : 0);
}

extern "C" void nd_refs_process_get(NdT_Model *node_model, KelT_Textlist *refs) {
    if (!node_model || !refs || !node_model->processes) return;
    for (int i = 0; i < Kel_Textlist_Count(node_model->processes); i++)
        Kel_Textlist_Append_Unique(refs, Kel_Textlist_Line_Get(node_model->processes, i));
}

/* ========================================================================
** Link model data
*/
extern "C" void nt_link_model_data_get(const char *name, NtT_Link_Model_Data **data_out) {
    if (!data_out) return;
    *data_out = nullptr;
    void *v = nullptr;
    if (name && *name && yardep_obtain(YarI_Link_Model_Depot, name, &v) == 1 && v)
        *data_out = link_data_copy(*static_cast<NtT_Link_Model *>(v)->data);
}

extern "C" int nt_link_model_read_comments(const char *name, KelT_Textlist *comments) {
    void *v = nullptr;
    if (!comments || !name || !*name || yardep_obtain(YarI_Link_Model_Depot, name, &v) != 1 || !v)
        return -1;
    const KelT_Textlist *from = static_cast<NtT_Link_Model *>(v)->comments;
    for (int i = 0; i < Kel_Textlist_Count(from); i++)
        if (Kel_Textlist_Append(comments, Kel_Textlist_Line_Get(from, i)) != 1) return -1;
    return 1;
}

extern "C" void nt_link_model_data_destroy(NtT_Link_Model_Data *data) {
    if (!data) return;
    char *texts[] = {data->simplex_icon, data->duplex_icon, data->bus_icon,
                     data->tap_icon,     data->doc_file,    data->tooltip};
    for (char *t : texts) Kel_Free_Memory(t);
    Kel_Free_Memory(data);
}

extern "C" int nt_link_model_data_file_read(ObjT_Deriv_Mod *state, const char *text,
                                            size_t size) {
    if (!state || !text) return -1;
    NtT_Link_Model_Data *d = link_data_from_doc(text, size, NTC_DERIV_LINK_MODEL_FILE_KIND);
    if (!d) return -1;
    state->model_data = d;
    return 1;
}

extern "C" int nt_link_model_data_file_write(ObjT_Deriv_Mod *record, char **members_out) {
    if (!record || !members_out) return -1;
    auto *d = static_cast<const NtT_Link_Model_Data *>(record->model_data);
    auto text = [](const char *t) { return t ? json(t) : json(""); };
    json data = json::object();
    if (d)
        data = {{"simplex_icon", text(d->simplex_icon)}, {"duplex_icon", text(d->duplex_icon)},
                {"bus_icon", text(d->bus_icon)},         {"tap_icon", text(d->tap_icon)},
                {"doc_file", text(d->doc_file)},         {"tooltip", text(d->tooltip)}};
    return members_text(json{{"data", data}}, members_out);
}

extern "C" int nt_link_model_data_link_types_supported(const NtT_Link_Model_Data *data) {
    if (!data) return 0;
    auto on = [](const char *t) { return t && *t; };
    return (on(data->simplex_icon) ? 16 : 0) | (on(data->duplex_icon) ? 32 : 0) |
           (on(data->bus_icon) ? 64 : 0) | (on(data->tap_icon) ? 128 : 0);
}

extern "C" void *nt_link_model_selfdesc_get(const char *name) {
    void *v = nullptr;
    if (!name || !*name || yardep_obtain(YarI_Link_Model_Depot, name, &v) != 1 || !v) return nullptr;
    SelfdescT_Base *copy = Selfdesc_Base_Create();
    if (copy && Selfdesc_Base_Transfer(copy, static_cast<NtT_Link_Model *>(v)->selfdesc) != 1) {
        Selfdesc_Base_Destroy(copy);
        return nullptr;
    }
    return copy;
}

extern "C" int nt_link_model_attrs_get(const char *name, KelT_Ll_Desc *attr_defs,
                                       KelT_Ll_Desc *assignments) {
    void *v = nullptr;
    if (!name || !*name || !attr_defs || yardep_obtain(YarI_Link_Model_Depot, name, &v) != 1 || !v)
        return -1;
    auto *m = static_cast<NtT_Link_Model *>(v);
    /* Copies, through an interface that changes nothing. */
    if (obj_attrdlist_idlist_apply(m->attr_defs, nullptr, attr_defs) < 0) return -1;
    if (assignments && obj_assignlist_unique_add(assignments, m->assignments) < 0) return -1;
    return 1;
}

/* ========================================================================
** Attributes from models
*/
extern "C" int nt_object_attr_site_update(NtT_Model *model, NtT_Site *site, ObjT_Object *obj,
                                          int option) {
    (void)model;
    (void)site;
    (void)option;
    return obj ? 1 : -1;
}

/* ========================================================================
** Vector speeds
*/
const char *const NtI_Vector_Speed_Strings[] = {"mph", "km/h", "knots", "mach"};
const int NtI_Vector_Speed_Strings_Count = 4;
const char *const NtI_Vector_Length_Strings[] = {"meters", "kilometers", "feet", "miles",
                                                 "nautical miles"};
const int NtI_Vector_Length_Strings_Count = 5;
const char *const NtI_Vector_Time_Strings[] = {"second", "minute", "hour", "day"};
const int NtI_Vector_Time_Strings_Count = 4;

static int unit_index(const char *const *names, int count, const std::string &unit) {
    for (int i = 0; i < count; i++)
        if (unit == names[i]) return i;
    return -1;
}

extern "C" int Nt_Vector_Speed_Parse(const char *text, int *is_speed, double *value,
                                     int *speed_index, int *length_index, int *time_index) {
    int s = 1, si = 0, li = 0, ti = 0;
    double v = 0.0;
    int rc = 1;
    std::string t = text ? text : "";
    size_t b = t.find_first_not_of(' ');
    if (b != std::string::npos) {
        size_t sp = t.find(' ', b);
        std::string number = t.substr(b, sp == std::string::npos ? std::string::npos : sp - b);
        std::string unit = sp == std::string::npos ? "" : t.substr(t.find_first_not_of(' ', sp));
        size_t slash = unit.rfind('/');
        int speed = unit_index(NtI_Vector_Speed_Strings, NtI_Vector_Speed_Strings_Count, unit);
        if (!Kel_Str_Is_Double_Strict(number.c_str())) {
            rc = -1;
        } else if (speed >= 0) {
            v = Kel_Str_To_Double(number.c_str());
            si = speed;
        } else if (slash != std::string::npos) {
            li = unit_index(NtI_Vector_Length_Strings, NtI_Vector_Length_Strings_Count,
                            unit.substr(0, slash));
            ti = unit_index(NtI_Vector_Time_Strings, NtI_Vector_Time_Strings_Count,
                            unit.substr(slash + 1));
            if (li < 0 || ti < 0) {
                rc = -1;
                li = ti = 0;
            } else {
                v = Kel_Str_To_Double(number.c_str());
                s = 0;
            }
        } else {
            rc = -1;
        }
    }
    if (is_speed) *is_speed = s;
    if (value) *value = v;
    if (speed_index) *speed_index = si;
    if (length_index) *length_index = li;
    if (time_index) *time_index = ti;
    return rc;
}

extern "C" void Nt_Vector_Speed_Format(int is_speed, double value, int speed_index,
                                       int length_index, int time_index, char *out) {
    if (!out) return;
    auto in_range = [](int i, int n) { return i >= 0 && i < n ? i : 0; };
    char number[KELC_NUM_TEXT_SIZE];
    Kel_Str_From_Double(value, number);
    if (is_speed)
        snprintf(out, OBJC_TEXT_SIZE, "%s %s", number,
                 NtI_Vector_Speed_Strings[in_range(speed_index, NtI_Vector_Speed_Strings_Count)]);
    else
        snprintf(out, OBJC_TEXT_SIZE, "%s %s/%s", number,
                 NtI_Vector_Length_Strings[in_range(length_index, NtI_Vector_Length_Strings_Count)],
                 NtI_Vector_Time_Strings[in_range(time_index, NtI_Vector_Time_Strings_Count)]);
}

extern "C" int nt_link_stat_groupname_is(const char *group_name) {
    static const char *const kGroups[] = {"point-to-point", "bus", "bus transceiver", "radio link"};
    if (!group_name) return 0;
    for (const char *g : kGroups)
        if (strcmp(g, group_name) == 0) return 1;
    return 0;
}
