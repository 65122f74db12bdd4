/*
** Model utilities, process section: the process model file (typed-file
** kind 9), a JSON document of our own described in
** docs/process-model-file.md.  The model is written straight into that
** text and the text read straight into the model (the model files' shared
** JSON writer and readers, yarutl_json.h), through the OS layer's typed
** files.
**
** The reader never trusts the file: every member is checked for its JSON
** type, ids must be unique and leave a next id, every transition end must
** name a state, a path needs two points (a self-transition three) and the
** initial state must be one of the states; any fault ends the read with
** one error print naming the file and the reason, leaving the model empty.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <unordered_set>

#include "yarutl_json.h"
#include "yarutl_net_internal.h"
#include "yarutl_proc.h"
#include "yarutl_stat.h"

using namespace yarjson;

static const char *const kProgram = "yarutl";
static const char *const kFormat = "nme-process-model";
static const int kVersion = 4; /* 1 to 3 are read too */

namespace {

struct Block {
    const char *key;
    PrT_Tl_Area PrT_Model::*area;
};
/* In key order, as the writer keeps members. */
const Block kBlocks[] = {{"db", &PrT_Model::db_area}, {"fb", &PrT_Model::fb_area},
                         {"hb", &PrT_Model::hb_area}, {"sv", &PrT_Model::sv_area},
                         {"tb", &PrT_Model::tb_area}, {"tv", &PrT_Model::tv_area}};

HuxT_Point point_at(od::value v, const char *what) {
    HuxT_Point p{0, 0};
    point_in(v, what, &p.x, &p.y);
    return p;
}

void area_out(Json_Out &out, const PrT_Tl_Area &a) {
    out.begin_object();
    out.key("bounds");
    out.begin_array();
    for (int b : a.bounds) out.int_value(b);
    out.end_array();
    out.int_member("line_num", a.line_num);
    out.key("text");
    text_list_out(out, a.text);
    out.end_object();
}

void area_in(PrT_Tl_Area *a, od::value v) {
    for_each_member(as_object(v), [&](std::string_view k, od::value m) {
        if (k == "bounds") {
            od::array arr;
            if (!exact_array(m, 4, arr)) bad("block bounds are not four numbers");
            int i = 0;
            for_each_element(arr, [&](od::value n) {
                a->bounds[i++] = static_cast<int>(as_int64(n, "block bounds", -32768, 32767));
            });
        } else if (k == "line_num") {
            a->line_num = static_cast<int>(as_int64(m, "block line_num", 0, INT_MAX));
        } else if (k == "text") {
            Kel_Textlist_Lines_Dealloc(a->text);
            text_list_in(m, "block text", a->text);
        } else {
            consume(m);
        }
    });
}

/* Statistic declarations: each with its name, group, capture mode and
** draw style (left out while unset), count, description lines and
** bounds. */
void stat_list_out(Json_Out &out, const KelT_Ll_Desc *list) {
    out.begin_array();
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<const StatT_Desc *>(list->items[i]);
        out.begin_object();
        if (d->capture_mode) out.str_member("capture_mode", d->capture_mode);
        out.int_member("count", d->count);
        out.key("desc");
        text_list_out(out, d->desc_tl);
        if (d->draw_style) out.str_member("draw_style", d->draw_style);
        if (d->group) out.str_member("group", d->group);
        out.dbl_member("high_bound", d->high_bound);
        out.dbl_member("low_bound", d->low_bound);
        if (d->name) out.str_member("name", d->name);
        out.end_object();
    }
    out.end_array();
}

struct Stat_List_Free {
    void operator()(KelT_Ll_Desc *l) const { Stat_Desc_List_Destroy(l); }
};

/* Reads a list of statistic declarations whole, then puts it in the
** model's slot in place of what was there. */
void stat_list_in(od::value v, const char *what, KelT_Ll_Desc *&slot) {
    std::unique_ptr<KelT_Ll_Desc, Stat_List_Free> list(Kel_Ll_Create());
    if (!list) bad("out of memory");
    for_each_element(as_array(v, what), [&](od::value dv) {
        StatT_Desc *d = Stat_Desc_Create();
        if (!d || Kel_Ll_Append_Tail(list.get(), d) != 1) {
            Stat_Desc_Destroy(d);
            bad("out of memory");
        }
        for_each_member(as_object(dv), [&](std::string_view k, od::value fv) {
            auto text = [&](char **field) {
                if (Yar_Text_Set(field, std::string(as_str(fv, what)).c_str()) != 1)
                    bad("out of memory");
            };
            if (k == "name") text(&d->name);
            else if (k == "group") text(&d->group);
            else if (k == "capture_mode") text(&d->capture_mode);
            else if (k == "draw_style") text(&d->draw_style);
            else if (k == "count") d->count = static_cast<int>(as_int64(fv, what, 0, INT_MAX));
            else if (k == "desc") text_list_in(fv, what, d->desc_tl);
            else if (k == "low_bound") d->low_bound = as_dbl(fv, what);
            else if (k == "high_bound") d->high_bound = as_dbl(fv, what);
            else consume(fv);
        });
    });
    Stat_Desc_List_Destroy(slot);
    slot = list.release();
}

/* A list the object library writes as JSON text, as the member key. */
void obj_list_out(Json_Out &out, const char *key, char *text) {
    if (!text) throw std::runtime_error("out of memory");
    out.key(key);
    out.json_value(text);
    Kel_Free_Memory(text);
}

/* The member's list through the object library's reader (replacing the
** model's list). */
template <class Read, class Destroy>
void obj_list_in(od::value v, const char *key, void **slot, Read read, Destroy destroy) {
    std::string_view text = ok(as_array(v, key).raw_json());
    KelT_Ll_Desc *list = nullptr;
    char why[OBJC_TEXT_SIZE] = "";
    if (read(text.data(), text.size(), &list, why) != 1) bad(std::string(key) + ": " + why);
    destroy(static_cast<KelT_Ll_Desc *>(*slot));
    *slot = list;
}

void model_out(Json_Out &out, PrT_Model *m) {
    out.begin_object();
    obj_list_out(out, "attr_assigns",
                 obj_attr_assignlist_text_write(static_cast<const KelT_Ll_Desc *>(m->attr_assigns)));
    obj_list_out(out, "attr_intf_descs", obj_attr_idlist_text_write(m->attr_intf_descs));
    out.key("blocks");
    out.begin_object();
    for (const Block &b : kBlocks) {
        out.key(b.key);
        area_out(out, m->*b.area);
    }
    out.end_object();
    out.key("comments");
    text_list_out(out, m->comments);
    out.key("ext_file_set");
    text_list_out(out, m->ext_file_set);
    out.str_member("format", kFormat);
    out.key("global_stats");
    stat_list_out(out, m->global_stat_descs);
    out.int_member("init_state_id", m->init_state_id);
    out.key("local_stats");
    stat_list_out(out, m->local_stat_descs);
    obj_list_out(out, "model_attrs", obj_attrdlist_text_write(m->model_attrs));
    out.str_member("name", m->name);
    out.int_member("next_state_id", m->next_state_id);
    out.int_member("next_transition_id", m->next_transition_id);
    out.key("pkf_decls");
    text_list_out(out, m->pkf_decls);
    out.key("process_refs");
    text_list_out(out, m->process_refs);
    obj_list_out(out, "sim_attrs", obj_attrdlist_text_write(m->sim_attrs));
    out.key("states");
    out.begin_array();
    for (int i = 0; i < m->states->count; i++) {
        auto *s = static_cast<PrT_State *>(m->states->items[i]);
        out.begin_object();
        out.int_member("id", s->id);
        out.key("object");
        attr_object_out(out, s->attr_obj);
        out.key("pos");
        point_out(out, s->x, s->y);
        out.end_object();
    }
    out.end_array();
    out.key("transitions");
    out.begin_array();
    for (int i = 0; i < m->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(m->transitions->items[i]);
        out.begin_object();
        out.int_member("color", t->path.color);
        out.int_member("dest", t->dest_state_id);
        out.int_member("has_condition", t->path.drawing_style);
        out.int_member("id", t->id);
        out.key("label");
        point_out(out, t->label_x, t->label_y);
        out.key("object");
        attr_object_out(out, t->attr_obj);
        out.key("path");
        out.begin_array();
        for (int k = 0; t->path.points && k < t->path.points->count; k++) {
            auto *p = static_cast<HuxT_Point *>(t->path.points->items[k]);
            point_out(out, p->x, p->y);
        }
        out.end_array();
        out.int_member("spline", t->path.line_style);
        out.int_member("src", t->src_state_id);
        out.end_object();
    }
    out.end_array();
    out.int_member("version", kVersion);
    out.end_object();
}

/* An id: 0 or more and below the highest int, so that a next id exists. */
int id_in(od::value v, const char *what) {
    long long id = as_int64(v, what, 0, INT_MAX);
    if (id == INT_MAX) bad(std::string(what) + " " + std::to_string(id) + " leaves no next id");
    return static_cast<int>(id);
}

ObjT_Object *object_make(void *owner, bool is_state) {
    AttrT_Def *defs = nullptr;
    int count = 0;
    ObjT_Object *obj = nullptr;
    if (pr_object_defs(is_state ? 1 : 0, &defs, &count) != 1 ||
        obj_object_create(owner, defs, count, &obj) != 1)
        bad("out of memory");
    return obj;
}

void state_in(PrT_Model *m, od::value sv, std::unordered_set<int> &ids, int &highest) {
    od::object o = as_object(sv);
    static const char *const keys[] = {"id", "pos", "object"};
    Required req(keys);
    int id = 0;
    HuxT_Point pos{0, 0};
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "id") id = id_in(v, "state id");
        else if (k == "pos") pos = point_at(v, "state position");
        else if (k != "object") consume(v);
    });
    req.check();
    if (!ids.insert(id).second) bad("state id " + std::to_string(id) + " is used twice");
    auto *s = static_cast<PrT_State *>(Kel_Alloc_Memory(sizeof(PrT_State)));
    if (!s) bad("out of memory");
    s->id = id;
    s->select_info = -1;
    s->x = pos.x;
    s->y = pos.y;
    if (Kel_Ll_Append_Tail(m->states, s) != 1) {
        Kel_Free_Memory(s);
        bad("out of memory");
    }
    s->attr_obj = object_make(s, true);
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (k == "object") attr_object_in(s->attr_obj, v);
    });
    highest = std::max(highest, id);
}

void transition_in(PrT_Model *m, od::value tv, std::unordered_set<int> &ids, int &highest) {
    od::object o = as_object(tv);
    static const char *const keys[] = {"id", "src", "dest", "path", "object"};
    Required req(keys);
    int id = 0, src = 0, dest = 0, color = 63, spline = 1, has_cond = 0;
    HuxT_Point label{0, 0};
    for_each_member(o, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "id") id = id_in(v, "transition id");
        else if (k == "src") src = as_int(v, "transition source");
        else if (k == "dest") dest = as_int(v, "transition destination");
        else if (k == "color") color = as_int(v, "transition color");
        else if (k == "spline") spline = static_cast<int>(as_int64(v, "transition spline", 0, 1));
        else if (k == "has_condition")
            has_cond = static_cast<int>(as_int64(v, "transition has_condition", 0, 1));
        else if (k == "label") label = point_at(v, "transition label");
        else if (k != "object" && k != "path") consume(v);
    });
    req.check();
    if (!ids.insert(id).second) bad("transition id " + std::to_string(id) + " is used twice");
    auto *t = static_cast<PrT_Transition *>(Kel_Alloc_Memory(sizeof(PrT_Transition)));
    if (!t) bad("out of memory");
    t->id = id;
    t->select_info = -1;
    t->src_state_id = src;
    t->dest_state_id = dest;
    t->path.color = color;
    t->path.line_style = spline;
    t->path.drawing_style = has_cond;
    t->path.tail_arrow = 1;
    t->label_x = label.x;
    t->label_y = label.y;
    t->path.points = Kel_Ll_Create();
    if (!t->path.points || Kel_Ll_Append_Tail(m->transitions, t) != 1) {
        Kel_Ll_Destroy(t->path.points);
        Kel_Free_Memory(t);
        bad("out of memory");
    }
    t->attr_obj = object_make(t, false);
    ok(o.reset());
    for_each_member(o, [&](std::string_view k, od::value v) {
        if (k == "path") {
            for_each_element(as_array(v, "transition path"), [&](od::value pv) {
                HuxT_Point p = point_at(pv, "transition path point");
                if (Hux_Path_Point_Append(&t->path, p.x, p.y) != 1) bad("out of memory");
            });
        } else if (k == "object") {
            attr_object_in(t->attr_obj, v);
        }
    });
    int need = src == dest ? 3 : 2;
    if (t->path.points->count < need)
        bad("transition " + std::to_string(id) + " has a path of " +
            std::to_string(t->path.points->count) + " points (at least " +
            std::to_string(need) + " needed)");
    highest = std::max(highest, id);
}

void model_in(PrT_Model *m, Reader &reader) {
    header_check(reader.root("the file is not a JSON object"), kFormat, kVersion,
                 "not a process model file");
    od::object top = reader.again();
    static const char *const keys[] = {"states", "transitions"};
    Required req(keys);
    std::unordered_set<int> state_ids, trans_ids;
    int state_high = -1, trans_high = -1, next_state = -1, next_trans = -1, init = -1;
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "states")
            for_each_element(as_array(v, "states"),
                             [&](od::value sv) { state_in(m, sv, state_ids, state_high); });
        else if (k == "transitions")
            for_each_element(as_array(v, "transitions"),
                             [&](od::value tv) { transition_in(m, tv, trans_ids, trans_high); });
        else if (k == "blocks")
            for_each_member(as_object(v), [&](std::string_view bk, od::value bv) {
                for (const Block &b : kBlocks)
                    if (bk == b.key) return area_in(&(m->*b.area), bv);
                consume(bv);
            });
        else if (k == "comments") text_list_in(v, "comments", m->comments);
        else if (k == "attr_assigns")
            obj_list_in(v, "attr_assigns", &m->attr_assigns, obj_attr_assignlist_text_read,
                        obj_attr_assignlist_destroy);
        else if (k == "attr_intf_descs")
            obj_list_in(v, "attr_intf_descs", reinterpret_cast<void **>(&m->attr_intf_descs),
                        obj_attr_idlist_text_read, obj_attr_idlist_destroy);
        else if (k == "model_attrs")
            obj_list_in(v, "model_attrs", reinterpret_cast<void **>(&m->model_attrs),
                        obj_attrdlist_text_read, obj_attrdlist_destroy);
        else if (k == "sim_attrs")
            obj_list_in(v, "sim_attrs", reinterpret_cast<void **>(&m->sim_attrs),
                        obj_attrdlist_text_read, obj_attrdlist_destroy);
        else if (k == "ext_file_set") text_list_in(v, "ext_file_set", m->ext_file_set);
        else if (k == "pkf_decls") text_list_in(v, "pkf_decls", m->pkf_decls);
        else if (k == "process_refs") text_list_in(v, "process_refs", m->process_refs);
        else if (k == "global_stats") stat_list_in(v, "global_stats", m->global_stat_descs);
        else if (k == "local_stats") stat_list_in(v, "local_stats", m->local_stat_descs);
        else if (k == "init_state_id") init = as_int(v, "init_state_id");
        else if (k == "next_state_id") next_state = as_int(v, "next_state_id");
        else if (k == "next_transition_id") next_trans = as_int(v, "next_transition_id");
        else consume(v);
    });
    reader.finish();
    req.check();
    for (int i = 0; i < m->transitions->count; i++) {
        auto *t = static_cast<PrT_Transition *>(m->transitions->items[i]);
        if (!state_ids.count(t->src_state_id) || !state_ids.count(t->dest_state_id))
            bad("transition " + std::to_string(t->id) + " names a missing state");
    }
    if (!state_ids.empty() && !state_ids.count(init))
        bad("the initial state " + std::to_string(init) + " is not a state of the model");
    m->next_state_id = std::max(state_high + 1, next_state);
    m->next_transition_id = std::max(trans_high + 1, next_trans);
    m->init_state_id = init;
}

bool model_text(PrT_Model *model, std::string &text) {
    Json_Out out(' ', 1);
    try {
        model_out(out, model);
    } catch (const std::exception &e) { /* memory */
        Kel_Error_Print(2, kProgram, "Process model file cannot be written:", model->name,
                        e.what());
        return false;
    }
    out.text() += "\n";
    text = std::move(out.text());
    return true;
}

int model_text_read(PrT_Model *model, const char *text, size_t size, const char *source,
                    bool padded) {
    if (!model || pr_model_init(model) != 1) return -1;
    try {
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(model, reader);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Process model file cannot be read:", source ? source : "",
                        e.what());
        pr_model_init(model); /* empty, as a new model */
        return -1;
    }
    model->saved = 1;
    model->backed_up = 1;
    return 1;
}

} // namespace

extern "C" char *pr_model_file_text(PrT_Model *model, size_t *size_out) {
    std::string text;
    if (!model || !model->states || !model_text(model, text)) return nullptr;
    return text_block(text, size_out);
}

extern "C" int pr_model_file_text_read(PrT_Model *model, const char *text, size_t size,
                                       const char *source) {
    return model_text_read(model, text, size, source, false);
}

extern "C" int pr_model_read_file(PrT_Model *model, const char *name, int, int lock_flag) {
    if (!model || !name) return -1;
    std::string chosen = name; /* name may be the model's own field */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(PRC_MODEL_FILE_KIND, chosen.c_str(), &size);
    if (!text) {
        pr_model_init(model);
        return -1;
    }
    int rc = model_text_read(model, text, size, chosen.c_str(), true);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    yarnet::model_file_adopt(PRC_MODEL_FILE_KIND, chosen.c_str(), lock_flag, model->name,
                             sizeof model->name, &model->lock);
    return 1;
}

extern "C" int pr_model_write_file(PrT_Model *model) {
    std::string text;
    if (!model || !model->states || !model_text(model, text)) return -1;
    if (yarnet::model_file_put(PRC_MODEL_FILE_KIND, model->name, text, &model->lock) != 1)
        return -1;
    model->new_file = 0;
    return 1;
}
