/*
** Two dialogs of the question and answer browser: the group assignment,
** "Group Characteristic Assignment", which gives one value to a
** characteristic in every element selected in the browser and can set
** their node and link models; and the model chooser, "Set Model", which
** picks a model name of a custom model list for a model pair.
*/
#include <dlfcn.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "nt_rdb.h"

namespace {

/* The state of one group dialog. */
struct NtT_RDb_Group_Row {
    std::string charact, value;
    int changed = 0;
};
struct NtT_RDb_Group_State {
    int intend_filter, required_filter;
    KelT_Ll_Desc *selection; /* the browser's */
    HuxT_Dbox *browser;
    Jor_Dict *dictionary;                        /* the browser's */
    Jor_Response_Tree_Pair *node_model = nullptr; /* owned, or null */
    Jor_Response_Tree_Pair *link_model = nullptr; /* owned, or null */
    std::vector<NtT_RDb_Group_Row> rows;
    ~NtT_RDb_Group_State() {
        delete node_model;
        delete link_model;
    }
};

/* The state of one Set Model dialog. */
struct NtT_RDb_Model_Choose_State {
    Jor_Response_Tree_Pair *pair;
    NtT_RDb_Model_Done_Proc done;
    void *arg;
};

Jor_Response_Tree_Node *element_of(void *tree_node) {
    auto *ns = static_cast<NtT_RDb_Node_State *>(Hux_Tree_Node_State_Get(static_cast<HuxT_Tree_Node *>(tree_node)));
    return ns ? ns->element : nullptr;
}

bool is_valid_model(const Jor_Response_Tree_Pair *p) {
    return *p->get_value() && std::strcmp(p->get_value(), "NONE") != 0;
}

NtT_RDb_Group_State *group_of(HuxT_Control *c) {
    return static_cast<NtT_RDb_Group_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(c)));
}

/* The network editor's custom model list functions and current model,
** found by name: the network editor links this library. */
template <typename T> T editor_symbol(const char *name) { return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name)); }

/* ------------------------------------------------------------------------
** The group table
*/

int group_edit(HuxT_Control *tbl, int row, int col) {
    NtT_RDb_Group_State *g = group_of(tbl);
    if (!g || row < 0 || row >= static_cast<int>(g->rows.size()) || col != 1) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 0;
    }
    if (Hux_Ctl_Table_Cell_Edit_Open(tbl)) return 1; /* "Edit..." opened a text edit */
    nt_rdb_value_menu_edit(tbl, g->rows[row].charact.c_str(), g->dictionary);
    return 1;
}

const char *group_display(HuxT_Control *tbl, int row, int col) {
    static const char *const titles[] = {"Characteristic", "Value"};
    if (row == -1) return col == 0 || col == 1 ? titles[col] : "";
    NtT_RDb_Group_State *g = group_of(tbl);
    if (!g || row < 0 || row >= static_cast<int>(g->rows.size())) return "";
    return col == 0 ? g->rows[row].charact.c_str() : col == 1 ? g->rows[row].value.c_str() : "";
}

int group_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    NtT_RDb_Group_State *g = group_of(tbl);
    if (!g || row < 0 || row >= static_cast<int>(g->rows.size()) || (col != 0 && col != 1)) return 0;
    (col == 0 ? g->rows[row].charact : g->rows[row].value) = Hux_Dbox_Value_String_Get(value);
    g->rows[row].changed = 1;
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    return 1;
}

/* ------------------------------------------------------------------------
** The model rows and the buttons
*/

void model_label_set(HuxT_Dbox *d, bool link) {
    NtT_RDb_Group_State *g = static_cast<NtT_RDb_Group_State *>(Hux_Dbox_State_Get(d));
    const char *name = link ? "link_override_label" : "node_override_label";
    HuxT_Control *old = Hux_Dbox_Ctl_Get(d, name);
    HuxT_Bbox r{160, 205, 450, 230};
    if (old) {
        Hux_Ctl_Bounds_Get(old, &r);
        Hux_Dbox_Ctl_Remove(d, old);
    }
    Jor_Response_Tree_Pair *p = link ? g->link_model : g->node_model;
    std::string text = std::string(link ? "Override link model:  " : "Override node model:  ") +
                       (*p->get_value() ? p->get_value() : "NONE");
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(name, &r, 0, text.c_str()));
}

int model_check(HuxT_Control *ctl, bool link) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Group_State *g = group_of(ctl);
    Jor_Response_Tree_Pair *p = link ? g->link_model : g->node_model;
    p->set_intend(Hux_Ctl_Data_Get(ctl) ? JorC_Yes : JorC_No);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, link ? "b_link_override" : "b_node_override"), p->get_intend() == JorC_Yes);
    return 1;
}
int node_check(HuxT_Control *ctl) { return model_check(ctl, false); }
int link_check(HuxT_Control *ctl) { return model_check(ctl, true); }

void node_chosen(void *d) {
    model_label_set(static_cast<HuxT_Dbox *>(d), false);
    Hux_Dbox_Refresh_Force(static_cast<HuxT_Dbox *>(d));
}
void link_chosen(void *d) {
    model_label_set(static_cast<HuxT_Dbox *>(d), true);
    Hux_Dbox_Refresh_Force(static_cast<HuxT_Dbox *>(d));
}

int model_button(HuxT_Control *ctl, bool link) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Group_State *g = group_of(ctl);
    HuxT_Dbox *chooser = nt_rdb_model_choose_dbox_create(link ? g->link_model : g->node_model,
                                                         link ? link_chosen : node_chosen, d);
    if (chooser) Hux_Dbox_Depend_Register(chooser, d);
    return 1;
}
int node_button(HuxT_Control *ctl) { return model_button(ctl, false); }
int link_button(HuxT_Control *ctl) { return model_button(ctl, true); }

int group_ok(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Group_State *g = group_of(ctl);
    for (Jor_Response_Tree_Pair *p : {g->node_model, g->link_model})
        if (p && p->get_intend() == JorC_Yes && !is_valid_model(p)) {
            Hux_Msg(1, "You must specifying a valid model name.", "", "");
            return 1;
        }
    /* The last row first. */
    for (auto it = g->rows.rbegin(); it != g->rows.rend(); ++it) {
        if (!it->changed || it->value.empty()) continue;
        nt_rdb_charact_set(g->selection, it->charact.c_str(), it->value.c_str(), 1, g->intend_filter,
                           g->required_filter);
        if (Kel_Str_Is_Double_Strict(it->value.c_str()) != 1) g->dictionary->add_entry(it->charact.c_str(), it->value.c_str());
    }
    g->rows.clear();
    if (g->node_model && g->node_model->get_intend() == JorC_Yes)
        nt_rdb_charact_set(g->selection, "node model", g->node_model->get_value(), 1, g->intend_filter,
                           g->required_filter);
    if (g->link_model && g->link_model->get_intend() == JorC_Yes)
        nt_rdb_charact_set(g->selection, "link model", g->link_model->get_value(), 1, g->intend_filter,
                           g->required_filter);
    HuxT_Control *tree = nt_rdb_browser_tree(g->browser);
    int flag = 0;
    nt_rdb_recursive_color_filter_apply(Hux_Ctl_Tree_Root_Get(tree), &flag);
    Hux_Ctl_Refresh(tree);
    Hux_Dbox_Destroy(d);
    return 1;
}

int group_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int group_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    delete static_cast<NtT_RDb_Group_State *>(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

/* ------------------------------------------------------------------------
** Set Model
*/

bool is_link_pair(const Jor_Response_Tree_Pair *p) { return std::strcmp(p->get_charact(), "link model") == 0; }

void model_menu_fill(HuxT_Dbox *d, const char *list_name) {
    auto *m = static_cast<NtT_RDb_Model_Choose_State *>(Hux_Dbox_State_Get(d));
    KelT_Textlist *names = nt_rdb_model_list_create(is_link_pair(m->pair), list_name);
    Hux_Ctl_Popup_Items_Set(Hux_Dbox_Ctl_Get(d, "model menu"), names, 0);
    Kel_Textlist_Destroy(names);
}

int cml_popup_action(HuxT_Control *ctl) {
    model_menu_fill(Hux_Ctl_Owner(ctl), Hux_Ctl_Popup_Current_Text(ctl));
    return 1;
}

int choose_ok(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    auto *m = static_cast<NtT_RDb_Model_Choose_State *>(Hux_Dbox_State_Get(d));
    const char *chosen = Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "model menu"));
    m->pair->set_value(chosen ? chosen : "");
    m->pair->set_intend(JorC_Yes);
    NtT_RDb_Model_Done_Proc done = m->done;
    void *arg = m->arg;
    Hux_Dbox_Destroy(d);
    if (done) done(arg);
    return 1;
}

int choose_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int choose_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    delete static_cast<NtT_RDb_Model_Choose_State *>(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

} // namespace

/* ========================================================================
** Characteristics of the selection
*/

void nt_rdb_characts_get(KelT_Ll_Desc *selection, KelT_Textlist *names, int intend_filter, int required_filter) {
    for (int i = 0; selection && i < selection->count; i++) {
        Jor_Response_Tree_Node *el = element_of(Kel_Ll_Position_N(selection, i));
        Jor_Response_Tree_Value_Entry *e = el ? el->get_entry() : nullptr;
        for (int k = 0; e && k < e->num_pairs(); k++) {
            const Jor_Response_Tree_Pair *p = e->get_pair(k);
            if (nt_rdb_filter_compare(p->get_intend(), intend_filter) &&
                nt_rdb_filter_compare(p->get_required(), required_filter))
                Kel_Textlist_Append_Unique(names, p->get_charact());
        }
    }
}

void nt_rdb_charact_set(KelT_Ll_Desc *selection, const char *charact, const char *value, int set_intend,
                        int intend_filter, int required_filter) {
    const bool interface_type = std::strcmp(charact, "interface type") == 0;
    /* Each element of an interface group passes its interface type to the
    ** whole group, in the selection's order: the last one's stands.  The
    ** groups are given their types once, at the end. */
    std::map<std::string, std::string> groups; /* interface group -> its type */
    Jor_Response_Tree *tree = nullptr;
    for (int i = 0; selection && i < selection->count; i++) {
        Jor_Response_Tree_Node *el = element_of(Kel_Ll_Position_N(selection, i));
        if (!el) continue;
        Jor_Response_Tree_Value_Entry *e = el->get_entry();
        bool passed = false; /* a pair of this element took the value */
        for (int k = 0; k < e->num_pairs(); k++) {
            Jor_Response_Tree_Pair *p = e->get_pair(k);
            if (std::strcmp(p->get_charact(), charact) != 0 ||
                !nt_rdb_filter_compare(p->get_intend(), intend_filter) ||
                !nt_rdb_filter_compare(p->get_required(), required_filter))
                continue;
            p->set_value(value);
            if (set_intend) p->set_intend(JorC_Yes);
            passed = true;
        }
        Jor_Response_Tree_Pair *group = interface_type ? e->get_pair("if group") : nullptr;
        Jor_Response_Tree_Pair *type = interface_type ? e->get_pair("interface type") : nullptr;
        if (!group || !type) continue;
        tree = el->get_tree();
        auto at = groups.find(group->get_value());
        /* What the element passes on: its own type, which an earlier
        ** element of its group set unless it took the value itself. */
        std::string passes = passed || at == groups.end() ? type->get_value() : at->second;
        groups[group->get_value()] = passes;
    }
    for (const auto &[group, type] : groups)
        tree->get_values()->set_values_by_key("if group", group.c_str(), "interface type", type.c_str());
}

HuxT_Dbox *nt_rdb_group_assign_dbox_create(HuxT_Dbox *browser) {
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(browser);
    if (!st) return nullptr;
    auto *g = new NtT_RDb_Group_State{st->intend_filter, st->required_filter, st->selection, browser,
                                      st->dictionary, nullptr, nullptr, {}};
    KelT_Textlist *names = Kel_Textlist_Create();
    nt_rdb_characts_get(st->selection, names, st->intend_filter, st->required_filter);
    for (const char *model : {"node model", "link model", "if group"}) {
        int at = Kel_Textlist_Line_Find(names, model);
        if (at < 0) continue;
        Kel_Textlist_Delete_Position(names, at);
        if (std::strcmp(model, "node model") == 0) g->node_model = new Jor_Response_Tree_Pair("node model", "");
        if (std::strcmp(model, "link model") == 0) g->link_model = new Jor_Response_Tree_Pair("link model", "");
    }
    for (int i = 0; i < Kel_Textlist_Count(names); i++) g->rows.push_back({Kel_Textlist_Line_Get(names, i), "", 0});
    Kel_Textlist_Destroy(names);

    int y = 205; /* the next row's top */
    const int bottom = y + 35 * ((g->node_model != nullptr) + (g->link_model != nullptr)) + 25;
    HuxT_Bbox box{100, 100, 560, 100 + bottom + 10};
    HuxT_Dbox *d = Hux_Dbox_Create("Group Characteristic Assignment", &box, 1, g);
    if (!d) {
        delete g;
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 6, group_destroy);
    Hux_Dbox_Depend_Register(d, browser);
    static const int widths[] = {220, 220};
    HuxT_Bbox r{10, 10, 450, 195};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Table_Create("charact_table", &r, 0, 0, static_cast<int>(g->rows.size()), 2, widths,
                                             group_edit, group_display, nt_rdb_value_convert, group_store, nullptr));
    const struct {
        Jor_Response_Tree_Pair *pair;
        const char *button, *check, *label, *text;
        HuxT_Ctl_Proc press, toggle;
        bool link;
    } model_rows[] = {
        {g->node_model, "b_node_override", "c_node_override", "node_override_label", "Select Node Model", node_button,
         node_check, false},
        {g->link_model, "b_link_override", "c_link_override", "link_override_label", "Select Link Model", link_button,
         link_check, true},
    };
    for (const auto &m : model_rows) {
        if (!m.pair) continue;
        r = {10, y, 130, y + 25};
        HuxT_Control *b = Hux_Ctl_Button_Create(m.button, &r, 0, m.text, m.press);
        Hux_Dbox_Ctl_Add(d, b);
        Hux_Ctl_Enable_Set(b, 0);
        r = {140, y, 160, y + 25};
        HuxT_Control *c = Hux_Ctl_Checkbox_Create(m.check, &r, 0, "", 0);
        Hux_Dbox_Ctl_Add(d, c);
        Hux_Ctl_Action_Set(c, 0, m.toggle);
        r = {160, y, 450, y + 25};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(m.label, &r, 0, ""));
        model_label_set(d, m.link);
        y += 35;
    }
    r = {280, y, 360, y + 25};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", group_cancel));
    r = {370, y, 450, y + 25};
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", group_ok);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    Hux_Dbox_Show(d);
    return d;
}

/* ========================================================================
** Set Model
*/

KelT_Textlist *nt_rdb_model_list_create(int link, const char *list_name) {
    using Query = KelT_Textlist *(*)(const KelT_Textlist *, int, KelT_Textlist *);
    KelT_Textlist *keywords = Kel_Textlist_Create();
    Kel_Textlist_Append(keywords, "custom_model_list");
    Kel_Textlist_Append(keywords, list_name ? list_name : "");
    auto query = editor_symbol<Query>("Nt_Cml_Model_List_Query");
    KelT_Textlist *names = query ? query(keywords, link ? 481 : 30, nullptr) : nullptr;
    Kel_Textlist_Destroy(keywords);
    if (!names) names = Kel_Textlist_Create();
    if (Kel_Textlist_Count(names) == 0) Kel_Textlist_Append(names, "NONE");
    return names;
}

HuxT_Dbox *nt_rdb_model_choose_dbox_create(Jor_Response_Tree_Pair *pair, NtT_RDb_Model_Done_Proc done, void *arg) {
    if (!pair) return nullptr;
    auto *m = new NtT_RDb_Model_Choose_State{pair, done, arg};
    HuxT_Bbox box{150, 150, 370, 262};
    HuxT_Dbox *d = Hux_Dbox_Create("Set Model", &box, 1, m);
    if (!d) {
        delete m;
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 6, choose_destroy);
    KelT_Textlist *lists = Kel_Tfile_Name_List(56);
    if (!lists) lists = Kel_Textlist_Create();
    if (Kel_Textlist_Count(lists) == 0) Kel_Textlist_Append(lists, "NONE");
    /* The list the current network model's palette uses, when it is one. */
    int start = 0;
    auto *model_ptr = editor_symbol<NtT_Model **>("NtI_Model_Ptr");
    auto is_cml = editor_symbol<int (*)(const KelT_Textlist *)>("Nt_Keywords_Is_Cml");
    auto cml_name = editor_symbol<void (*)(const KelT_Textlist *, char *)>("Nt_Keywords_Cml_Name_Get");
    if (model_ptr && *model_ptr && is_cml && cml_name && is_cml((*model_ptr)->keywords)) {
        char name[KELC_TFILE_NAME_MAX + 1] = "";
        cml_name((*model_ptr)->keywords, name);
        int at = Kel_Textlist_Line_Find(lists, name);
        if (at >= 0) start = at;
    }
    HuxT_Bbox r{10, 10, 90, 34};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("cml label", &r, 0, "Model List"));
    r = {10, 44, 90, 68};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("mod label", &r, 0, "Model Name"));
    r = {100, 10, 210, 34};
    HuxT_Control *cml = Hux_Ctl_Popup_Menu_Create("cml menu", &r, 0, lists, start, Kel_Textlist_Count(lists));
    Hux_Dbox_Ctl_Add(d, cml);
    Hux_Ctl_Action_Set(cml, 0, cml_popup_action);
    KelT_Textlist *none = Kel_Textlist_Create();
    Kel_Textlist_Append(none, "NONE");
    r = {100, 44, 210, 68};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Popup_Menu_Create("model menu", &r, 0, none, 0, 8));
    Kel_Textlist_Destroy(none);
    r = {40, 78, 120, 102};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", choose_cancel));
    r = {130, 78, 210, 102};
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", choose_ok);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    model_menu_fill(d, Kel_Textlist_Line_Get(lists, start));
    Kel_Textlist_Destroy(lists);
    Hux_Dbox_Show(d);
    return d;
}
