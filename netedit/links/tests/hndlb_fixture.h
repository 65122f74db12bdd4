/*
** Helpers of the tests of the model, action and value dialog handlers, on
** top of the attribute handler fixture: model files written into the
** fixture's model directory, canvas points of subnet positions, and a
** query state that records its answers.
*/
#ifndef HNDLB_FIXTURE_H
#define HNDLB_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include "ntsp_hndl_fixture.h"

namespace hndlb {

struct Module {
    int type;
    const char *name;
    double rate;
};

/* Model data texts of a model file: icons by object kind, doc, tooltip. */
struct Data {
    std::vector<std::pair<const char *, const char *>> members;
    std::string json() const {
        std::string s = "{";
        for (size_t i = 0; i < members.size(); i++)
            s += std::string(i ? "," : "") + "\"" + members[i].first + "\":\"" + members[i].second + "\"";
        return s + "}";
    }
};

struct Base : hndl_fixture::Hndl {
    /* A node model file (kind 6) with the modules and model data. */
    void node_model(const char *name, const std::vector<Module> &mods, const Data &data = {}) {
        NdT_Model *nd = nd_model_create();
        snprintf(nd->name, sizeof nd->name, "%s", name);
        for (const Module &mm : mods) {
            NdT_Module *mod = nd_module_alloc(mm.type, mm.name);
            obj_attr_set_dbl(mod->attr_obj, "channel [0].data rate", 0, mm.rate);
            obj_attr_set_str(mod->attr_obj, "channel [0].packet formats", 0, "ip");
            ASSERT_EQ(nd_module_add(nd, mod), 1);
        }
        NdT_Model_Data &d = nd->node_type_icons;
        for (auto [key, value] : data.members) {
            char **slot = std::string(key) == "fixed_icon"    ? &d.fixed_icon
                          : std::string(key) == "mobile_icon" ? &d.mobile_icon
                          : std::string(key) == "sat_icon"    ? &d.sat_icon
                          : std::string(key) == "doc_file"    ? &d.doc_file
                                                              : &d.tooltip;
            Kel_Free_Memory(*slot);
            *slot = static_cast<char *>(Kel_Alloc_Memory(strlen(value) + 1));
            strcpy(*slot, value);
        }
        Kel_Textlist_Append(nd->processes, "proc_a");
        ASSERT_EQ(nd_model_write_file(nd), 1);
        nd_model_destroy(nd);
        yardep_replace(YarI_Node_Model_Depot, name);
    }
    /* A model data file of another kind (49, 50, 51) in its format. */
    void data_file(int kind, const char *name, const Data &data) {
        const char *format = kind == 49 ? "nme-derived-node-model"
                             : kind == 50 ? "nme-link-model" : "nme-derived-link-model";
        std::string text = std::string("{\"format\":\"") + format + "\",\"version\":1,\"data\":" +
                           data.json() + "}";
        ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
        if (kind == 50) yardep_replace(YarI_Link_Model_Depot, name);
    }
    HuxT_Point canvas(double x, double y) {
        HuxT_Point p;
        nt_unit_to_virtual(nt_current_subnet(m())->subnet_data, x, y, &p);
        return p;
    }
    NtT_Site *node(int type, const char *name, const char *model, double x, double y) {
        NtT_Site *s = site(type, name, 0, x, y);
        obj_attr_set_str(s->attr_obj, "model", 0, model);
        nt_default_icon_set(s);
        return s;
    }
    static std::vector<std::string> lines(const KelT_Textlist *l) {
        std::vector<std::string> v;
        for (int i = 0; i < Kel_Textlist_Count(l); i++) v.push_back(Kel_Textlist_Line_Get(l, i));
        return v;
    }
    std::string last_message() {
        auto msgs = hux::driver::messages();
        return msgs.empty() ? "" : hux::driver::message_text(msgs.back());
    }
};

/* A query state built by the caller that records every answer. */
struct Query {
    ObjT_Attr_Query_State q{};
    std::vector<std::pair<std::string, int>> answers; /* text ("<null>"), cancelled */
    static void done(ObjT_Attr_Query_State *qs, const char *text, int cancelled) {
        auto *self = static_cast<Query *>(qs->client_data);
        self->answers.push_back({text ? text : "<null>", cancelled});
    }
    Query(ObjT_Object *obj, const char *attr_name) {
        q.object = obj;
        if (obj) obj_attr_obtain_by_name(obj, attr_name, &q.attr);
        q.attr_def = q.attr ? q.attr->def : nullptr;
        q.completion = done;
        q.client_data = this;
    }
    Query(const Query &) = delete;
};

} // namespace hndlb

#endif /* HNDLB_FIXTURE_H */
