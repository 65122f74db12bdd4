/*
** Writing a statistics tree into a probe model: one pass over the tree
** creates the probes of newly chosen statistics and animations, adds or
** removes statistic animation probes, brings capture modes and draw styles
** of existing probes up to date and removes the probes of statistics no
** longer chosen.
**
** The probe library links this library, so its grid rule is found by name
** in the running process; without the probe library new probes keep the
** position they were made with.
*/
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "nt_collect.h"

namespace {

// Turns the choices in a statistics tree into probes of a model, and asks for confirmation before
// costly captures. Both save entries run the same pass, which visits each node with one shared
// state holding the model, a fallback object name and a placement counter. For a node it looks up
// the existing probes, then removes, creates or updates them according to the chosen value. The
// confirmation walks the tree separately, collects matching statistics and, if there are some,
// opens a dialog that keeps the browser's OK button as its state. Yes then runs that button's OK
// with the warning switched off.
struct Ntl_Map_State {
    PbT_Model *pb_model_ptr;
    char default_name[1024];
    int position_counter;
};

using Ntl_Position_Set = void (*)(PbT_Probe *, KelT_Ll_Desc *, int *);

// The counter belongs to the whole pass, so successive new probes are placed with the same running
// counter.
void ntl_place(PbT_Probe *p, KelT_Ll_Desc *list, int *counter) {
    auto f = reinterpret_cast<Ntl_Position_Set>(dlsym(RTLD_DEFAULT, "pb_probe_position_set"));
    if (f) f(p, list, counter);
}

/* Removes exactly this probe from the model: its attribute dialog closes
** first, as a cut closes it, and no other probe is touched whatever the
** probe editor's selection. */
void ntl_probe_remove(KelT_Ll_Desc *list, PbT_Probe *p) {
    // Null is accepted so that the caller can pass an animation probe that was not found.
    if (!p) return;
    if (p->dialog) Hux_Dbox_Destroy(p->dialog);
    // The probe leaves the list before it is freed, so the list never holds a freed element.
    Kel_Ll_Delete_Element(list, p);
    pb_probe_free(p);
}

// Reads an attribute as text. An empty result alone is ambiguous: has tells an attribute that is
// empty from one that is missing or could not be read.
std::string ntl_text(PbT_Probe *p, const char *attr, bool *has = nullptr) {
    char value[OBJC_TEXT_SIZE] = "";
    bool ok = p && p->object && obj_attr_get(nullptr, p->object, attr, value) == 1;
    if (has) *has = ok;
    return value;
}

/* Sets the probe's attribute to the text when it has the attribute and
** holds another text. */
void ntl_update(PbT_Probe *p, const char *attr, const char *text) {
    bool has = false;
    std::string now = ntl_text(p, attr, &has);
    // A null text counts as empty. The comparison avoids setting an attribute that already holds
    // the wanted text.
    if (has && now != (text ? text : "")) obj_attr_set_str(p->object, attr, 0, text ? text : "");
}

/* Splits the last "."-field off name: the field is returned, name keeps
** the rest. */
std::string ntl_tail(std::string &name) {
    // "top.west.n1" returns "n1" and leaves "top.west". Without a dot the whole text is returned
    // and name becomes empty, which callers use to detect a missing subnet.
    size_t dot = name.rfind('.');
    std::string tail = dot == std::string::npos ? name : name.substr(dot + 1);
    name = dot == std::string::npos ? "" : name.substr(0, dot);
    return tail;
}

// Gives the window's box relative to the work box's origin, with both edges counted in the size. A
// window from x 100 to 299 and a work box starting at 40 give x 60 and width 200.
void ntl_anim_box(int *x, int *y, int *w, int *h) {
    HuxT_Bbox b{};
    Hux_Window_Bbox(&b);
    *x = b.x1 - HuxI_Work_Box.x1;
    *y = b.y1 - HuxI_Work_Box.y1;
    *w = b.x2 - b.x1 + 1;
    *h = b.y2 - b.y1 + 1;
}

// Creates a statistic probe and sets the given attributes on its object. Returns null without a
// descriptor or when creation fails; the attributes are then skipped.
PbT_Probe *ntl_stat_probe(StatT_Desc *d, int type, PbT_Model *model,
                          std::initializer_list<std::pair<const char *, std::string>> attrs) {
    PbT_Probe *p = d ? pb_objbase_probe_stat_desc_create(d, type, model) : nullptr;
    for (const auto &[name, value] : attrs)
        if (p) obj_attr_set_str(p->object, name, 0, value.c_str());
    return p;
}

} // namespace

extern "C" PbT_Probe *nt_collect_auto_anim_probe_create(PbT_Model *pb_model_ptr,
                                                        const char *subnet_path,
                                                        const char *node_name,
                                                        const char *module_name) {
    int x, y, w, h;
    ntl_anim_box(&x, &y, &w, &h);
    return pb_objbase_probe_auto_anim_create(pb_model_ptr, subnet_path, node_name, module_name, x,
                                             y, w, h);
}

extern "C" PbT_Probe *nt_collect_stat_anim_probe_create(PbT_Probe *pb_ptr, StatT_Desc *stat_dptr,
                                                        PbT_Model *pb_model_ptr) {
    char stat[OBJC_TEXT_SIZE], object[OBJC_TEXT_SIZE];
    // Statistic and object names are read back from the statistic probe, so that probe must exist,
    // with its attributes set, before its animation probe is made.
    pb_objbase_stat_name_get(pb_ptr, 0, stat);
    pb_objbase_target_object_name_get(pb_ptr, 2, 0, object);
    int x, y, w, h;
    ntl_anim_box(&x, &y, &w, &h);
    return pb_objbase_probe_stat_anim_create(pb_model_ptr, stat_dptr, stat, object, x, y, w, h);
}

/* One node of a save pass. */
extern "C" void nt_collect_browser_local_probe_gen(HuxT_Tree_Node *node, void *map_state_ptr) {
    auto *ms = static_cast<Ntl_Map_State *>(map_state_ptr);
    auto *s = static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(node));
    if (!s || s->node_type == NTC_COLLECT_ROOT || s->node_type == NTC_COLLECT_GROUP) return;
    PbT_Model *model = ms->pb_model_ptr;
    KelT_Ll_Desc *list = model->probes;
    StatT_Desc *d = s->stat_dptr;
    // Nodes without a path of their own use the pass's default, such as "*.*", which kind 2 below
    // splits into subnet "*" and node "*".
    std::string obj = s->hier_name ? s->hier_name : ms->default_name;
    int kind = s->source_kind;
    int type = nt_collect_probe_type_determine(kind);
    PbT_Probe *p = nullptr, *a = nullptr;
    // Probes of type 2 are found by object name alone, as they carry no statistic. For the rest,
    // the animation probe is searched only through a found statistic probe, because its key is the
    // statistic name read from that one.
    if (type == 2) {
        p = pb_objbase_probe_find(list, nullptr, nullptr, 2, obj.c_str());
    } else if (type >= 0 && d && s->probe_found) {
        p = nt_collect_stat_probe_find(list, d, kind, obj.c_str());
        if (p && s->anim_found) {
            char stat[OBJC_TEXT_SIZE];
            pb_objbase_stat_name_get(p, 0, stat);
            a = nt_collect_stat_anim_probe_find(list, stat);
        }
    }
    if (s->chosen == 0) {
        if (p) {
            // The animation probe goes with its statistic; a was looked up above, while p could
            // still be read.
            ntl_probe_remove(list, p);
            ntl_probe_remove(list, a);
        }
        return;
    }
    /* A link's probe saved without a group takes its statistic's group, so
    ** that the results hold it below the group as the tree does. */
    if (p && kind == 3 && d && d->group && *d->group && ntl_text(p, "group").empty())
        obj_attr_set_str(p->object, "group", 0, d->group);
    bool new_probe = !p;
    bool new_anim = s->chosen == 2 && !a;
    // Going from 2 to 1 drops only the animation probe; the statistic's own probe stays.
    if (s->chosen == 1 && a) {
        ntl_probe_remove(list, a);
        a = nullptr;
    }
    if (new_probe || new_anim) {
        // A working copy that ntl_tail eats from the right, while obj keeps the full path.
        std::string rest = obj;
        switch (kind) {
        case 1:
            if (new_probe) p = ntl_stat_probe(d, 5, model, {});
            break;
        case 2:
        case 4:
        // Fields come off right to left, so the order of the three calls matters. For kind 5,
        // "top.west.n1.mac.q" gives submodule "q", module "mac", node "n1" and subnet "top.west".
        // Kind 4 has no submodule, and kind 2 neither submodule nor module.
        case 5: {
            std::string sub = kind == 5 ? ntl_tail(rest) : "";
            std::string mod = kind >= 4 ? ntl_tail(rest) : "";
            std::string nd = ntl_tail(rest);
            // A path with nothing above the node, such as "n1", is placed in the subnet "top".
            if (rest.empty()) rest = "top";
            if (new_probe)
                p = ntl_stat_probe(d, 0, model,
                                   {{"subnet", rest}, {"node", nd}, {"module", mod},
                                    {"submodule", sub}});
            break;
        }
        case 3: {
            // "top.west.l1" gives link "l1" in subnet "top.west".
            std::string link = ntl_tail(rest);
            if (rest.empty()) rest = "top";
            if (new_probe)
                p = ntl_stat_probe(d, 7, model,
                                   {{"subnet", rest}, {"link", link}, {"channel", "channel [0]"}});
            break;
        }
        case 6:
            if (new_probe) p = ntl_stat_probe(d, 0, model, {{"subnet", "*"}, {"node", "*"}});
            // A probe over all nodes gets no animation probe, even when 2 was chosen; the same
            // holds for all links in kind 7.
            new_anim = false;
            break;
        case 7:
            if (new_probe)
                p = ntl_stat_probe(d, 7, model,
                                   {{"subnet", "*"}, {"link", "*"}, {"channel", "channel [0]"}});
            new_anim = false;
            break;
        case 13:
            // The full path serves as the subnet here; null for node and module marks that no
            // deeper object is meant.
            if (new_probe) p = nt_collect_auto_anim_probe_create(model, obj.c_str(), nullptr, nullptr);
            break;
        case 14:
        case 15: {
            std::string mod = kind == 15 ? ntl_tail(rest) : "";
            std::string nd = ntl_tail(rest);
            if (rest.empty()) rest = "top";
            // Kind 14 stops at the node and passes a null module, not an empty one.
            if (new_probe)
                p = nt_collect_auto_anim_probe_create(model, rest.c_str(), nd.c_str(),
                                                      kind == 15 ? mod.c_str() : nullptr);
            break;
        }
        default:
            // Clears both flags so that a kind not listed adds nothing.
            new_probe = new_anim = false;
            break;
        }
        // Creation may have failed, so p is tested again. The position is settled before the probe
        // joins the list.
        if (new_probe && p) {
            ntl_place(p, list, &ms->position_counter);
            pb_objbase_probe_add(list, p, 1);
        }
        // Comes after the statistic probe is made, since the animation probe takes its names from
        // p, whether new or found earlier.
        if (new_anim && p && d) a = nt_collect_stat_anim_probe_create(p, d, model);
        if (new_anim && a) {
            ntl_place(a, list, &ms->position_counter);
            // An indexed statistic is animated over all its indexes: "queue size" becomes "queue
            // size [*]".
            if (d && d->count > 0) {
                std::string stat = ntl_text(a, "statistic") + " [*]";
                obj_attr_set_str(a->object, "statistic", 0, stat.c_str());
            }
            pb_objbase_probe_add(list, a, 1);
        }
        return;
    }
    // Type 2 probes are left out because capture mode and draw style come from a statistic
    // descriptor.
    if (p && type != 2 && d) {
        ntl_update(p, "capture mode", d->capture_mode);
        ntl_update(p, "draw style", d->draw_style);
    }
}

static void ntl_save_pass(PbT_Model *model, HuxT_Tree_Node *root, const char *default_name) {
    if (!model || !model->probes) return;
    // Zeroed, so the placement counter starts afresh with each pass.
    Ntl_Map_State ms{};
    ms.pb_model_ptr = model;
    std::snprintf(ms.default_name, sizeof ms.default_name, "%s", default_name);
    Hux_Tree_Node_Map(root, nt_collect_browser_local_probe_gen, &ms);
    // Cleared after every pass, even one that changed no probe.
    model->saved = 0;
}

extern "C" void nt_collect_browser_local_ok(PbT_Model *pb_model_ptr, HuxT_Tree_Node *root,
                                            void *client_state_ptr) {
    KEL_FN("nt_collect_browser_local_ok");
    ntl_save_pass(pb_model_ptr, root, static_cast<const char *>(client_state_ptr));
}

extern "C" void nt_collect_stats_tv_save_to_pb_model(PbT_Model *pb_model_ptr,
                                                     HuxT_Tree_Node *root, void *) {
    KEL_FN("nt_collect_stats_tv_save_to_pb_model");
    ntl_save_pass(pb_model_ptr, root, "*.*");
}

/* ------------------------------------------------------------------------
** The low-level statistics warning: before a local or global browser
** saves, the chosen statistics captured with "all values" are named and
** the user confirms.  The warning is a dependant of its browser, so Yes
** never reaches a closed one.
*/
int ntl_collect_warn_advanced = 1;

namespace {

struct Ntl_Low_Check_State {
    PbT_Model *pb_model_ptr;
    std::vector<StatT_Desc *> stats;
};

/* Runs OK of the browser with the warning off. */
void ntl_ok_unwarned(HuxT_Control *ok) {
    // Restoring the earlier value instead of 1 preserves a "don't show again" ticked in the dialog
    // before Yes.
    int was = ntl_collect_warn_advanced;
    ntl_collect_warn_advanced = 0;
    nt_collect_ok(ok);
    ntl_collect_warn_advanced = was;
}

// Joins the names as in a sentence: one gives "a", two give "a" and "b", three give "a", "b" and
// "c".
std::string ntl_quoted_names(const std::vector<StatT_Desc *> &stats) {
    std::string out;
    for (size_t i = 0; i < stats.size(); i++) {
        if (i) out += i + 1 == stats.size() ? " and " : ", ";
        out += std::string("\"") + (stats[i]->name ? stats[i]->name : "") + "\"";
    }
    return out;
}

} // namespace

extern "C" void nt_collect_local_probe_low_check(HuxT_Tree_Node *node, void *low_check_state_ptr) {
    auto *lc = static_cast<Ntl_Low_Check_State *>(low_check_state_ptr);
    auto *s = static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(node));
    if (!s || !s->stat_dptr || s->chosen == 0) return;
    if (Kel_Compare_String(s->stat_dptr->capture_mode ? s->stat_dptr->capture_mode : "",
                           "all values") != 0)
        return;
    // Compared by descriptor pointer, so a descriptor shared by several chosen nodes is named
    // once, in the order first met.
    for (StatT_Desc *d : lc->stats)
        if (d == s->stat_dptr) return;
    lc->stats.push_back(s->stat_dptr);
}

extern "C" int nt_collect_low_check_ok(HuxT_Control *ctl) {
    HuxT_Dbox *warning = Hux_Ctl_Owner(ctl);
    // Fetched before the warning is destroyed, because it is kept as that dialog's state.
    auto *ok = static_cast<HuxT_Control *>(Hux_Dbox_State_Get(warning));
    Hux_Dbox_Destroy(warning);
    ntl_ok_unwarned(ok);
    return 1;
}

extern "C" int nt_collect_low_check_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

extern "C" int nt_collect_low_check_not(HuxT_Control *ctl) {
    // Takes effect when the box changes, not on Yes, so answering No afterwards does not undo it.
    ntl_collect_warn_advanced = Hux_Ctl_Data_Get(ctl) ? 0 : 1;
    return 1;
}

extern "C" void nt_collect_low_check(HuxT_Control *ok) {
    KEL_FN("nt_collect_low_check");
    HuxT_Dbox *browser = Hux_Ctl_Owner(ok);
    auto *st = static_cast<NtT_Collect_Dbox_State *>(Hux_Dbox_State_Get(browser));
    if (!st) return;
    Ntl_Low_Check_State lc{st->pb_model_ptr, {}};
    Hux_Tree_Node_Map(st->root, nt_collect_local_probe_low_check, &lc);
    // With nothing to warn about the save goes on at once, with the flag lowered just as after
    // Yes.
    if (lc.stats.empty()) {
        ntl_ok_unwarned(ok);
        return;
    }
    HuxT_Bbox rect = {150, 150, 250, 250};
    // The OK button travels as the dialog's state, which is how nt_collect_low_check_ok knows what
    // to resume.
    HuxT_Dbox *d = Hux_Dbox_Create("Low-Level Statistics Selected", &rect, 0x815, ok);
    if (!d) return;
    KelT_Textlist *text = Kel_Textlist_Create();
    for (const std::string &line :
         {std::string("You have selected the following low-level statistics to be collected:"),
          std::string(), ntl_quoted_names(lc.stats), std::string(),
          std::string("These statistics will have all values collected, instead of being "
                      "sampled; this may result in many megabytes of data being written to "
                      "disk.")})
        Kel_Textlist_Append(text, line.c_str());
    HuxT_Bbox area = {10, 10, 500, 250}, label = {10, 270, 500, 285};
    HuxT_Bbox yes = {420, 305, 500, 329}, no = {330, 305, 410, 329}, not_again = {10, 305, 380, 329};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Area_Create("low_lowel_question", &area, 17, 0, text));
    Kel_Textlist_Destroy(text);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("label", &label, 2,
                                             "Are you sure you want to collect low-level statistics?"));
    HuxT_Control *y = Hux_Ctl_Button_Create("yes", &yes, 0, "Yes", nt_collect_low_check_ok);
    Hux_Ctl_Strings_Set(y, "collect selected low-level statistics", nullptr, nullptr, nullptr);
    HuxT_Control *n = Hux_Ctl_Button_Create("no", &no, 0, "No", nt_collect_low_check_cancel);
    Hux_Ctl_Strings_Set(n, "don't collect low-level statistics", nullptr, nullptr, nullptr);
    HuxT_Control *c = Hux_Ctl_Checkbox_Create("don't_ask", &not_again, 0,
                                              "Don't show this warning again during this session", 0);
    Hux_Ctl_Action_Set(c, 4, nt_collect_low_check_not);
    Hux_Dbox_Ctl_Add(d, y);
    Hux_Dbox_Ctl_Add(d, n);
    Hux_Dbox_Ctl_Add(d, c);
    // No is the default button, so the large capture needs a deliberate Yes.
    Hux_Dbox_Ctl_Default_Set(d, n);
    Hux_Dbox_Depend_Register(d, browser);
    Hux_Dbox_Show(d);
}
