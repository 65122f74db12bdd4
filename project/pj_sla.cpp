/*
** Service level thresholds and their probes: one threshold per statistic
** of the agreement dialog's tree, chosen and unchosen by clicks, read from
** the agreement's probes and written back into them before a save.  The
** probes of an agreement are found through an index made once per read
** or write, so both stay linear in the tree and the agreement.
*/
#include "pj_sla.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "yarutl_cmode.h"

extern "C" {
// Keeps thresholds in the nodes of the statistics tree and moves them between the agreement's
// probes and the dialog's controls. pj_sla_node_create fills the chosen nodes from the probes, a
// click in pj_sla_node_left stores the controls into the current threshold and shows the clicked
// one, and pj_sla_probe_sync writes the chosen nodes back. The state's current pointer aliases a
// threshold owned by a node, so freeing the thresholds clears it too. The tree must stand before
// pj_sla_node_create runs, and the thresholds must be freed before the tree is destroyed.
const char *const pji_sla_operators[2] = {"above", "below"};
const char *const pji_sla_attr_operators[2] = {">=", "<="};
const char *const pji_sla_time_units[5] = {"Week(s)", "Day(s)", "Hour(s)", "Minute(s)",
                                           "Second(s)"};
}

namespace {

// Seconds in a unit, in the order of pji_sla_time_units and of the unit menu, so one bucket_unit
// indexes all three; a unit inserted in one must be inserted in the others at the same place.
constexpr double kUnitSeconds[5] = {604800, 86400, 3600, 60, 1};

/* The node selected at the previous click, shared by every dialog; it is
** forgotten whenever a tree goes, so a node made later at the same address
** is never taken for a repeat. */
HuxT_Tree_Node *pjl_sla_prev_node = nullptr;

struct Icons {
    HuxT_Icon *checkbox, *blank, *dot, *anim;
};
const Icons &icons() {
    static const Icons i{Hux_Find_Icon("checkbox", 0), Hux_Find_Icon("blank_checkbox", 0),
                         Hux_Find_Icon("dot_checkbox", 0), Hux_Find_Icon("anim_checkbox", 0)};
    return i;
}

NtT_Collect_Node_State *node_state(HuxT_Tree_Node *n) {
    return n ? static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(n)) : nullptr;
}
/* The node kind: 0 category (also the stateless "top"), 1 statistic, 2 group. */
int node_kind(NtT_Collect_Node_State *s) { return s ? s->node_type : 0; }
PjT_Sla_Threshold *threshold_of(NtT_Collect_Node_State *s) {
    return s ? static_cast<PjT_Sla_Threshold *>(s->client_word) : nullptr;
}
void icon_set(HuxT_Tree_Node *n, HuxT_Icon *icon) { Hux_Tree_Node_Icons_Set(n, icon, icon); }

PjT_Sla_State *state_of_tree(HuxT_Control *tree) {
    return tree ? static_cast<PjT_Sla_State *>(Hux_Ctl_Data_Get(tree)) : nullptr;
}
HuxT_Tree_Node *root_of(PjT_Sla_State *s) {
    return s && s->tree ? Hux_Ctl_Tree_Root_Get(s->tree) : nullptr;
}

/* Every node of the tree, parents before children. */
template <typename F> void each_node(HuxT_Tree_Node *root, F &&f) {
    // The callable travels to the map as a bare pointer, so it has to outlive the map call.
    // Callers pass a lambda written in place: with a named one F would be a reference and F *
    // would not compile.
    if (!root) return;
    Hux_Tree_Node_Map(
        root, [](HuxT_Tree_Node *n, void *c) { (*static_cast<F *>(c))(n); }, &f);
}

/* ------------------------------------------------------------------------
** The agreement's probes by statistic, group, probe kind and object
*/
/* The key into the caller's buffer, which keeps its room from key to key. */
const std::string &probe_key(std::string &k, const char *stat, const char *group, int kind,
                             const char *object) {
    // The separator between the texts keeps "ab" with "c" apart from "a" with "bc". The kind takes
    // exactly one character, so the object follows it without a separator: kind 1 and object
    // "top.a" end the key in "1top.a". A null text counts as an empty one.
    k.assign(stat ? stat : "");
    k += '\x1f';
    k += group ? group : "";
    k += '\x1f';
    k += static_cast<char>('0' + kind); /* probe kinds 0 to 7 */
    k += object ? object : "";
    return k;
}

/* The object a statistic node names, as a probe of its kind names it: none
** for a global statistic. */
const char *node_object(const NtT_Collect_Node_State *s, int kind) {
    return kind == PbC_Probe_Globstat || !s->hier_name ? "" : s->hier_name;
}

// Answers, for a tree node, which probe collects its statistic on its object. It does not own the
// probes it points at, so it lives within one read or write.
class Probe_Index {
public:
    explicit Probe_Index(PbT_Model *model) {
        KelT_Ll_Desc *probes = model ? model->probes : nullptr;
        const int n = Kel_Ll_Count(probes);
        by_key_.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) {
            auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes, i));
            if (!p || p->type == PbC_Probe_Statanim) continue;
            char stat[OBJC_TEXT_SIZE], group[OBJC_TEXT_SIZE], object[1024] = "";
            pj_attr_text_get(p->object, "statistic", stat);
            pj_attr_text_get(p->object, "group", group);
            /* A global statistic names no object.  A link probe's channel
            ** is no part of the object the tree names: the tree knows the
            ** link, not its channel. */
            const int mask = p->type == PbC_Probe_Link ? 0x1E : 62;
            if (p->type != PbC_Probe_Globstat &&
                pb_objbase_target_object_name_get(p, mask, 0, object) != 1)
                object[0] = '\0';
            by_key_.emplace(probe_key(key_, stat, group, p->type, object), p); /* the first one holds */
        }
    }
    PbT_Probe *find(const NtT_Collect_Node_State *s, int kind) const {
        const StatT_Desc *d = s->stat_dptr;
        // node_object mirrors the constructor: empty for a global statistic, else the node's
        // hier_name. Both sides must go on naming objects alike, or a saved probe is not found and
        // its threshold reads as the defaults. Callers check stat_dptr first, as it is followed
        // here without a test.
        auto it = by_key_.find(probe_key(key_, d->name, d->group, kind, node_object(s, kind)));
        return it == by_key_.end() ? nullptr : it->second;
    }
    void add(const NtT_Collect_Node_State *s, int kind, PbT_Probe *p) {
        const StatT_Desc *d = s->stat_dptr;
        by_key_.emplace(probe_key(key_, d->name, d->group, kind, node_object(s, kind)), p);
    }

private:
    std::unordered_map<std::string, PbT_Probe *> by_key_;
    mutable std::string key_; /* the key being made */
};

/* The threshold a probe carries. */
void threshold_from_probe(PjT_Sla_Threshold *t, PbT_Probe *p) {
    char cmp[OBJC_TEXT_SIZE], mode[OBJC_TEXT_SIZE];
    pj_attr_text_get(p->object, "threshold comparison", cmp);
    // Anything but the exact text ">=" reads as below, including an operator this dialog does not
    // write.
    t->comparison = std::strcmp(cmp, ">=") == 0 ? 0 : 1;
    obj_attr_get(nullptr, p->object, "threshold value", &t->threshold_value);
    obj_attr_get(nullptr, p->object, "threshold percent", &t->percent);
    pj_attr_text_get(p->object, "capture mode", mode);
    // Starts at 0 so that a mode giving no period ends as 0 seconds, unit 4, and not as an
    // undefined number. The period comes back in the largest unit it reaches: 5400 seconds,
    // entered as 90 minutes, are shown as 1.5 hours.
    double seconds = 0;
    pb_cmode_parse(mode, nullptr, nullptr, &seconds, nullptr, nullptr, nullptr);
    pj_sla_interval_reduce(seconds, &t->bucket_value, &t->bucket_unit);
}

/* The probe carries the threshold and collects the statistic in its
** buckets. */
void probe_from_threshold(PjT_Sla_State *s, PbT_Probe *p, const NtT_Collect_Node_State *ns,
                          const PjT_Sla_Threshold *t) {
    pj_sla_network_attributes_set(p, ns->source_kind, ns->hier_name);
    pj_attr_text_set(p->object, "threshold comparison",
                     pji_sla_attr_operators[t->comparison == 0 ? 0 : 1]);
    obj_attr_set(nullptr, p->object, "threshold value", 0, t->threshold_value);
    obj_attr_set(nullptr, p->object, "threshold percent", 0, t->percent);
    pb_probe_position_set(p, s->agreement->probes, &s->batch);
    int bucket_mode = 0;
    pb_cmode_parse(ns->stat_dptr->capture_mode ? ns->stat_dptr->capture_mode : "", nullptr, nullptr,
                   nullptr, nullptr, &bucket_mode, nullptr);
    // Only the bucket mode is taken from the statistic's own capture mode, and only when it is 5
    // or 6; anything else becomes 7. The period comes from the threshold: 30 in unit 3 is written
    // as 1800 seconds.
    if (bucket_mode != 5 && bucket_mode != 6) bucket_mode = 7;
    char mode[256];
    pb_cmode_format(mode, 2, 0, pj_sla_interval_calc(t->bucket_value, t->bucket_unit), "",
                    bucket_mode);
    pj_attr_text_set(p->object, "capture mode", mode);
    pj_attr_text_set(p->object, "draw style", "bar chart");
}

void text_field_set(HuxT_Control *c, double v) {
    char buf[KELC_NUM_TEXT_SIZE];
    Kel_Str_From_Double(v, buf);
    if (c) Hux_Ctl_Data_Set(c, buf);
}
const char *field_text(HuxT_Control *c) {
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return t ? t : "";
}
void popup_set(HuxT_Control *c, int pos) {
    if (c) Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(pos)));
}

/* Every ancestor whose children all show the blank box shows it too; a
** group among them is no longer chosen. */
void ancestors_blank(HuxT_Tree_Node *node) {
    // The walk reads the children's icons, so the node's own must be blank already. Each ancestor
    // is settled before its parent is looked at, so blanking the last chosen statistic can blank
    // its group and then the category in one walk.
    for (HuxT_Tree_Node *up = Hux_Tree_Node_Parent_Get(node); up; up = Hux_Tree_Node_Parent_Get(up)) {
        bool all_blank = true;
        for (int i = 0; all_blank && i < Hux_Tree_Node_Child_Count(up); i++)
            all_blank = Hux_Tree_Node_Open_Icon_Get(Hux_Tree_Node_Child_Get(up, i)) == icons().blank;
        if (!all_blank) continue;
        icon_set(up, icons().blank);
        NtT_Collect_Node_State *us = node_state(up);
        if (node_kind(us) == 2) us->chosen = 0;
    }
}

void ancestors_dot(HuxT_Tree_Node *node) {
    for (HuxT_Tree_Node *up = Hux_Tree_Node_Parent_Get(node); up; up = Hux_Tree_Node_Parent_Get(up)) {
        icon_set(up, icons().dot);
        NtT_Collect_Node_State *us = node_state(up);
        if (node_kind(us) == 2) us->chosen = 1;
    }
}

} // namespace

/* ========================================================================
** Thresholds and bucket durations
*/

extern "C" PjT_Sla_Threshold *pj_sla_threshold_create(void) {
    auto *t = static_cast<PjT_Sla_Threshold *>(Kel_Alloc_Memory(sizeof(PjT_Sla_Threshold)));
    if (!t) return nullptr;
    *t = PjT_Sla_Threshold{1, 1, 95, 30, 3};
    return t;
}

// Tests the units from the largest down and keeps the first one reached: 1800 seconds give 30 in
// unit 3, 172800 give 2 in unit 1. A period under a minute, zero and negative ones included, stays
// in seconds. Either result pointer may be null.
extern "C" void pj_sla_interval_reduce(double seconds, double *value, int *unit) {
    int u = 4;
    if (seconds >= 604800) u = 0;
    else if (seconds >= 86400) u = 1;
    else if (seconds >= 3600) u = 2;
    else if (seconds >= 60) u = 3;
    if (value) *value = seconds / kUnitSeconds[u];
    if (unit) *unit = u;
}

// Undoes pj_sla_interval_reduce: 30 in unit 3 gives 1800. A unit outside 0 to 4 would index past
// the table, so the value is then passed through as if in seconds.
extern "C" double pj_sla_interval_calc(double value, int unit) {
    return unit >= 0 && unit <= 4 ? value * kUnitSeconds[unit] : value;
}

/* ========================================================================
** The threshold controls
*/

extern "C" int pj_sla_threshold_ctl_store(PjT_Sla_State *s, PjT_Sla_Threshold *t) {
    if (!s || !t) return -1;
    const char *value = field_text(s->value_field);
    if (!Kel_Str_Is_Double(value)) {
        Hux_Msg(1, "Invalid threshold value", nullptr, nullptr);
        return -1;
    }
    t->threshold_value = Kel_Str_To_Double(value);
    t->comparison = Hux_Ctl_Popup_Current_Get(s->operator_menu);
    const char *percent = field_text(s->percent_field);
    if (!Kel_Str_Is_Double(percent)) {
        Hux_Msg(1, "Invalid percentage value for compliance field", nullptr, nullptr);
        return -1;
    }
    const double p = Kel_Str_To_Double(percent);
    // The percent stays in a local until its range is known: 0 and 100 pass, while 100.5 is
    // refused and the threshold keeps its former percent.
    if (p < 0 || p > 100) {
        Hux_Msg(1, "Compliance percentage value must be between 0 and 100", nullptr, nullptr);
        return -1;
    }
    t->percent = p;
    const char *bucket = field_text(s->bucket_field);
    if (!Kel_Str_Is_Double(bucket)) {
        Hux_Msg(1, "Invalid bucket duration", nullptr, nullptr);
        return -1;
    }
    t->bucket_value = Kel_Str_To_Double(bucket);
    t->bucket_unit = Hux_Ctl_Popup_Current_Get(s->unit_menu);
    return 1;
}

extern "C" void pj_sla_threshold_ctl_retrieve(PjT_Sla_State *s, const PjT_Sla_Threshold *t) {
    if (!s || !t) return;
    text_field_set(s->value_field, t->threshold_value);
    text_field_set(s->percent_field, t->percent);
    text_field_set(s->bucket_field, t->bucket_value);
    popup_set(s->operator_menu, t->comparison);
    popup_set(s->unit_menu, t->bucket_unit);
}

extern "C" void pj_sla_threshold_ctl_refresh(PjT_Sla_State *s) {
    if (!s) return;
    for (HuxT_Control *c : {s->value_field, s->percent_field, s->bucket_field, s->operator_menu,
                            s->unit_menu})
        if (c) Hux_Ctl_Refresh(c);
}

namespace {
std::vector<HuxT_Control *> threshold_controls(PjT_Sla_State *s) {
    return {s->show_label,    s->stat_is_label, s->empty_label, s->percent_label,
            s->bucket_label,  s->operator_menu, s->value_field, s->percent_field,
            s->bucket_field,  s->unit_menu};
}
void threshold_controls_enable(PjT_Sla_State *s, int on) {
    if (!s) return;
    for (HuxT_Control *c : threshold_controls(s))
        if (c) {
            Hux_Ctl_Enable_Set(c, on);
            Hux_Ctl_Refresh(c);
        }
}
} // namespace

extern "C" void pj_sla_ctl_enable(PjT_Sla_State *s) { threshold_controls_enable(s, 1); }
extern "C" void pj_sla_ctl_disable(PjT_Sla_State *s) { threshold_controls_enable(s, 0); }

// Catches values typed since the last click, which do not clear the flag by themselves. Texts are
// compared as numbers, so 95 and 95.0 do not differ. Nothing is stored in the threshold, and the
// flag can only go from 1 to 0 here.
extern "C" void pj_sla_unsaved_check(PjT_Sla_State *s) {
    if (!s || !s->saved || !s->current) return;
    const PjT_Sla_Threshold &t = *s->current;
    auto differs = [](HuxT_Control *c, double v) { return Kel_Str_To_Double(field_text(c)) != v; };
    if (differs(s->value_field, t.threshold_value) ||
        Hux_Ctl_Popup_Current_Get(s->operator_menu) != t.comparison ||
        differs(s->percent_field, t.percent) || differs(s->bucket_field, t.bucket_value) ||
        Hux_Ctl_Popup_Current_Get(s->unit_menu) != t.bucket_unit)
        s->saved = 0;
}

/* ========================================================================
** The tree: thresholds of an agreement read, freed, and clicks
*/

extern "C" void pj_sla_node_create(PjT_Sla_State *s) {
    KEL_FN("pj_sla_node_create");
    if (!s) return;
    const Probe_Index index(s->agreement);
    each_node(root_of(s), [&](HuxT_Tree_Node *n) {
        NtT_Collect_Node_State *ns = node_state(n);
        // Nodes that already own a threshold are passed over, so a second call neither leaks nor
        // overwrites edited values. Unchosen ones get theirs at their first click or, when chosen
        // through a group, at the save.
        if (node_kind(ns) != 1 || !ns->chosen || threshold_of(ns)) return;
        PjT_Sla_Threshold *t = pj_sla_threshold_create();
        if (!t) return;
        ns->client_word = t;
        const int kind = nt_collect_probe_type_determine(ns->source_kind);
        if (PbT_Probe *p = ns->stat_dptr && kind >= 0 ? index.find(ns, kind) : nullptr)
            threshold_from_probe(t, p);
    });
}

extern "C" void pj_sla_node_destroy(PjT_Sla_State *s) {
    if (!s) return;
    each_node(root_of(s), [](HuxT_Tree_Node *n) {
        NtT_Collect_Node_State *ns = node_state(n);
        if (!ns || !ns->client_word) return;
        Kel_Free_Memory(ns->client_word);
        ns->client_word = nullptr;
    });
    // Both pointers would dangle: current named one of the thresholds just freed, and the
    // remembered node belongs to a tree the callers go on to replace.
    s->current = nullptr;
    pjl_sla_prev_node = nullptr;
}

// The first click on a statistic chooses it, or merely shows it when it is chosen already; a
// second click in a row unchooses it. Three clicks on an unchosen one thus leave it chosen,
// unchosen and chosen again. Its threshold stays in the node throughout, so the values return with
// the choice.
extern "C" void pj_sla_node_left(HuxT_Control *tree, HuxT_Tree_Node *node) {
    KEL_FN("pj_sla_node_left");
    PjT_Sla_State *s = state_of_tree(tree);
    if (!s || !node) return;
    s->saved = 0;
    HuxT_Tree_Node *selected = Hux_Ctl_Tree_Selected_Node_Get(tree);
    // The tree's selected node is compared, not the clicked one, and the memory is shared, so a
    // click in another dialog in between makes the next click here a first one.
    const bool repeat = selected && selected == pjl_sla_prev_node;
    pjl_sla_prev_node = selected;
    /* A refusal here has shown its message; the click goes on. */
    if (s->current) pj_sla_threshold_ctl_store(s, s->current);
    NtT_Collect_Node_State *ns = node_state(node);
    const int kind = node_kind(ns);
    s->current = nullptr;
    if (kind == 1) {
        if (!threshold_of(ns)) ns->client_word = pj_sla_threshold_create();
        s->current = threshold_of(ns);
        pj_sla_threshold_ctl_retrieve(s, s->current);
        pj_sla_threshold_ctl_refresh(s);
    }
    if (kind == 0) {
        pj_sla_ctl_disable(s);
    } else if (ns->chosen && repeat) {
        ns->chosen = 0;
        pj_sla_ctl_disable(s);
        icon_set(node, icons().blank);
        ancestors_blank(node);
    } else {
        ns->chosen = 1;
        if (kind == 1) pj_sla_ctl_enable(s);
        else pj_sla_ctl_disable(s);
        icon_set(node, kind == 2 ? icons().dot : icons().checkbox);
        ancestors_dot(node);
    }
    if (kind == 2)
        for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
            // Only direct children follow their group. They get no threshold here;
            // pj_sla_probe_sync gives the defaults to those still without one when it writes.
            HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, i);
            if (NtT_Collect_Node_State *cs = node_state(c)) cs->chosen = ns->chosen;
            icon_set(c, ns->chosen ? icons().checkbox : icons().blank);
        }
    Hux_Ctl_Refresh(tree);
}

extern "C" void pj_sla_node_right(HuxT_Control *tree, HuxT_Tree_Node *node) {
    pj_sla_node_left(tree, node);
}
extern "C" void pj_sla_node_dbl_left(HuxT_Control *, HuxT_Tree_Node *) {}
extern "C" void pj_sla_node_compute_children(HuxT_Control *, HuxT_Tree_Node *) {}

/* ========================================================================
** The tree's choices written into the agreement's probes
*/

extern "C" void pj_sla_network_attributes_set(PbT_Probe *probe, int stat_kind,
                                              const char *object_name) {
    if (!probe) return;
    ObjT_Object *o = probe->object;
    /* The name split at its last periods: fields[n - 1] the last. */
    std::vector<std::string> fields;
    const std::string name = object_name ? object_name : "";
    // Cuts the given number of names off the end, puts them into fields in their order and returns
    // what is left, or "top" when nothing is. With 2, "top.west.hub.cpu" returns "top.west" and
    // leaves "hub" and "cpu" in fields; with 1, "hub" alone returns "top".
    auto rest_before = [&](int last_fields) {
        std::string rest = name;
        for (int i = 0; i < last_fields; i++) {
            const size_t dot = rest.rfind('.');
            fields.insert(fields.begin(), dot == std::string::npos ? rest : rest.substr(dot + 1));
            rest = dot == std::string::npos ? "" : rest.substr(0, dot);
        }
        return rest.empty() ? std::string("top") : rest;
    };
    auto set = [&](const char *attr, const std::string &v) { pj_attr_text_set(o, attr, v.c_str()); };
    // In the cases that use the object name the subnet comes first, because computing it is what
    // fills fields; reading fields[0] before that would go past the end of an empty vector.
    switch (stat_kind) {
    case 2:
        set("subnet", rest_before(1));
        set("node", fields[0]);
        set("module", "");
        set("submodule", "");
        break;
    case 3:
        set("subnet", rest_before(1));
        set("link", fields[0]);
        set("channel", "channel [0]");
        break;
    case 4:
        set("subnet", rest_before(2));
        set("node", fields[0]);
        set("module", fields[1]);
        set("submodule", "");
        break;
    case 5:
        set("subnet", rest_before(3));
        set("node", fields[0]);
        set("module", fields[1]);
        set("submodule", fields[2]);
        break;
    case 6:
        set("subnet", "*");
        set("node", "*");
        break;
    case 7:
        set("subnet", "*");
        set("link", "*");
        set("channel", "channel [0]");
        break;
    default: /* 1, a global statistic: no object */
        break;
    }
}

extern "C" int pj_sla_probe_sync(PjT_Sla_State *s, const char *) {
    KEL_FN("pj_sla_probe_sync");
    if (!s || !s->agreement) return -1;
    // The values on screen are taken in first, so a threshold typed but not yet clicked away from
    // is written too, and a refused text ends the call before a probe is touched.
    if (s->current && pj_sla_threshold_ctl_store(s, s->current) != 1) return -1;
    KelT_Ll_Desc *probes = s->agreement->probes;
    Probe_Index index(s->agreement);
    /* Only the probes of unchosen statistics are marked for the removal. */
    for (int i = 0; i < Kel_Ll_Count(probes); i++)
        static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes, i))->selected = 0;
    bool removals = false;
    each_node(root_of(s), [&](HuxT_Tree_Node *n) {
        NtT_Collect_Node_State *ns = node_state(n);
        if (node_kind(ns) == 0 || !ns->stat_dptr) return;
        const int kind = nt_collect_probe_type_determine(ns->source_kind);
        if (kind < 0) return;
        PjT_Sla_Threshold *t = threshold_of(ns);
        if (ns->chosen) {
            /* A statistic chosen through its group, or never shown, takes
            ** the default threshold rather than being left out. */
            if (!t) ns->client_word = t = pj_sla_threshold_create();
            if (!t) return;
            // A probe is looked up only for a node marked as having one; a miss falls through to
            // making a new probe instead of leaving the chosen statistic without one.
            PbT_Probe *p = ns->probe_found ? index.find(ns, kind) : nullptr;
            if (!p) {
                p = pb_objbase_probe_stat_desc_create(ns->stat_dptr, kind, s->agreement);
                // Until the list has accepted the probe it belongs to this function, which frees
                // it on failure and goes on with the next node; the next save tries this one
                // again.
                if (!p || pb_objbase_probe_add(probes, p, 1) != 1) {
                    pb_probe_free(p);
                    return;
                }
                index.add(ns, kind, p);
            }
            ns->probe_found = 1;
            probe_from_threshold(s, p, ns, t);
        } else if (ns->probe_found) {
            if (PbT_Probe *p = index.find(ns, kind)) {
                // Marked now and removed after the walk in one call, since the index still points
                // at the probe while later nodes are looked up in it.
                p->selected = 1;
                removals = true;
            }
            ns->probe_found = 0;
        }
    });
    if (removals) pb_objbase_free(probes, 1);
    return 1;
}
