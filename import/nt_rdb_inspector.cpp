/*
** The inspector of the question and answer browser, "Response
** Characteristics": one element's characteristics in a table of
** characteristic, value and who set it, edited on a working copy that OK
** hands back to the element; the value menus of known values and built-in
** hints that the group assignment shares; the override of the element's
** model; and the Suggestions text of what the element still needs.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "nt_rdb.h"

namespace {

const char *const kLayoutHints[] = {"star", "bus", "none", nullptr};
const char *const kPositionTypeHints[] = {"relative", "absolute", "sequence", "center", nullptr};
const char *const kUnitsHints[] = {"Degrees", "Meters", "Kilometers", "Feet", "Miles", nullptr};

/* A hints entry from its name and texts ended by a null entry. */
NtT_RDb_Hints hints_make(const char *charact, const char *const *hints) {
    int count = 0;
    while (hints[count]) count++;
    return NtT_RDb_Hints{charact, count, hints};
}

const int kVisibleRows = 6;
const char *const kElementStrings[] = {"Element:", "Node:", "Link:", "Port:", "Subnet:"};
const char *kEdit = "Edit..."; /* the value menu's last entry */


NtT_RDb_Inspector_State *state_of(HuxT_Dbox *d) {
    return d ? static_cast<NtT_RDb_Inspector_State *>(Hux_Dbox_State_Get(d)) : nullptr;
}
NtT_RDb_Inspector_State *state_of_ctl(HuxT_Control *c) { return state_of(Hux_Ctl_Owner(c)); }

/* The label of an element's entry type. */
const char *element_label(int entry_type) {
    switch (entry_type) {
    case JorC_Type_Node: return kElementStrings[1];
    case JorC_Type_Link: return kElementStrings[2];
    case JorC_Type_Port: return kElementStrings[3];
    case JorC_Type_Subnet: return kElementStrings[4];
    default: return kElementStrings[0];
    }
}

/* An abandoned new pair goes; one in the working copy stays there. */
void editing_drop(NtT_RDb_Inspector_State *st) {
    if (st->editing && !st->existing) delete st->editing;
    st->editing = nullptr;
    st->existing = 0;
}

/* The working copy and the pairs taken out of it go. */
void working_drop(NtT_RDb_Inspector_State *st) {
    editing_drop(st);
    delete st->working;
    delete st->model_pair;
    delete st->if_group_pair;
    st->working = nullptr;
    st->model_pair = st->if_group_pair = nullptr;
}

void table_resize(HuxT_Control *tbl, NtT_RDb_Inspector_State *st) {
    Hux_Ctl_Table_Rows_Set(tbl, nt_rdb_inspector_table_rows(st->working->num_pairs(), kVisibleRows), 1);
    Hux_Ctl_Table_Rows_Vis_Set(tbl, kVisibleRows);
}

void override_label_set(HuxT_Dbox *d) {
    NtT_RDb_Inspector_State *st = state_of(d);
    if (HuxT_Control *old = Hux_Dbox_Ctl_Get(d, "override_label")) Hux_Dbox_Ctl_Remove(d, old);
    std::string text = "Override model";
    if (st->model_pair)
        text = std::string(std::strcmp(st->model_pair->get_charact(), "link model") == 0 ? "Override link model:  "
                                                                                        : "Override node model:  ") +
               st->model_pair->get_value();
    HuxT_Bbox r{30, 245, 450, 270};
    HuxT_Control *label = Hux_Ctl_Label_Create("override_label", &r, 0, text.c_str());
    Hux_Dbox_Ctl_Add(d, label);
    if (!st->model_pair) Hux_Ctl_Enable_Set(label, 0);
}

/* ------------------------------------------------------------------------
** The table
*/

int table_edit(HuxT_Control *tbl, int row, int col) {
    NtT_RDb_Inspector_State *st = state_of_ctl(tbl);
    HuxT_Dbox *d = Hux_Ctl_Owner(tbl);
    const int pairs = st ? st->working->num_pairs() : 0;
    if (!st || row < 0 || row > pairs || col < 0 || col > 1) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 0;
    }
    /* A click into the text edit that "Edit..." opened goes on typing. */
    if (Hux_Ctl_Table_Cell_Edit_Open(tbl) && st->editing) return 1;
    editing_drop(st);
    if (row < pairs) {
        st->editing = st->working->get_pair(row);
        st->existing = 1;
    } else {
        st->editing = new Jor_Response_Tree_Pair("", "");
        st->existing = 0;
    }
    if (col == 0) {
        Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "delete"), 1);
        return 1;
    }
    if (!*st->editing->get_charact() && !st->existing) {
        /* No value before the characteristic has a name. */
        editing_drop(st);
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 0;
    }
    if (!nt_rdb_value_menu_edit(tbl, st->editing->get_charact(), st->dictionary))
        Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "delete"), 1);
    return 1;
}

const char *table_display(HuxT_Control *tbl, int row, int col) {
    static const char *const titles[] = {"Characteristic", "Value", "Set by"};
    if (row == -1) return col >= 0 && col < 3 ? titles[col] : "";
    NtT_RDb_Inspector_State *st = state_of_ctl(tbl);
    Jor_Response_Tree_Pair *p = st && st->working ? st->working->get_pair(row) : nullptr;
    if (!p) return "";
    const bool empty = !*p->get_value();
    switch (col) {
    case 0: return p->get_charact();
    case 1: {
        if (!empty) return p->get_value();
        const char *def = Jor_Import_Default_Value_Get(p->get_charact());
        return def ? def : "";
    }
    case 2: return empty ? "default" : p->get_intend() == JorC_No ? "system" : "user";
    default: return "";
    }
}

int table_store(HuxT_Control *tbl, int, int col, HuxT_Value *value) {
    NtT_RDb_Inspector_State *st = state_of_ctl(tbl);
    HuxT_Dbox *d = Hux_Ctl_Owner(tbl);
    if (!st || !value || value->kind != 3) return 0;
    std::string text = Hux_Dbox_Value_String_Get(value);
    if (col == 1 && st->editing) {
        st->editing->set_value(text.c_str());
        st->editing->set_intend(JorC_Yes);
    } else if (col == 0) {
        size_t from = text.find_first_not_of(" \t"), to = text.find_last_not_of(" \t");
        text = from == std::string::npos ? "" : text.substr(from, to - from + 1);
        if (!st->editing) {
            Kel_Error_Print(4, "Edit / Nt", "Unexpected NIL response pair pointer encountered", nullptr, nullptr);
        } else if (text.empty()) {
            if (!st->existing) editing_drop(st); /* an existing pair keeps its name */
        } else {
            st->editing->set_charact(text.c_str());
            st->editing->set_intend(JorC_Yes);
            if (!st->existing) {
                st->working->add_pair(st->editing);
                st->existing = 1;
            }
        }
    }
    table_resize(tbl, st);
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "delete"), 0);
    return 1;
}

/* ------------------------------------------------------------------------
** The buttons
*/

int delete_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Inspector_State *st = state_of(d);
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "charact_table");
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    if (!st || row < 0) return 1;
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    if (Jor_Response_Tree_Pair *p = st->working->remove_pair(row)) {
        /* The pair being edited goes with its row. */
        if (p == st->editing) {
            st->editing = nullptr;
            st->existing = 0;
        }
        delete p;
    }
    table_resize(tbl, st);
    Hux_Ctl_Refresh(tbl);
    return 1;
}

int override_check_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Inspector_State *st = state_of(d);
    if (!st || !st->model_pair) return 1;
    st->model_pair->set_intend(Hux_Ctl_Data_Get(ctl) ? JorC_Yes : JorC_No);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "override"), st->model_pair->get_intend() == JorC_Yes);
    return 1;
}

void model_chosen(void *arg) {
    auto *d = static_cast<HuxT_Dbox *>(arg);
    override_label_set(d);
    Hux_Dbox_Refresh_Force(d);
}

int override_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Inspector_State *st = state_of(d);
    if (st && st->model_pair) {
        HuxT_Dbox *chooser = nt_rdb_model_choose_dbox_create(st->model_pair, model_chosen, d);
        if (chooser) Hux_Dbox_Depend_Register(chooser, d);
    }
    return 1;
}

/* The node of the tree showing the element, or null. */
HuxT_Tree_Node *element_node(HuxT_Control *tree, Jor_Response_Tree_Node *element) {
    std::pair<Jor_Response_Tree_Node *, HuxT_Tree_Node *> find{element, nullptr};
    Hux_Tree_Node_Map(
        Hux_Ctl_Tree_Root_Get(tree),
        [](HuxT_Tree_Node *n, void *client) {
            auto *f = static_cast<std::pair<Jor_Response_Tree_Node *, HuxT_Tree_Node *> *>(client);
            auto *ns = static_cast<NtT_RDb_Node_State *>(Hux_Tree_Node_State_Get(n));
            if (!f->second && ns && ns->element == f->first) f->second = n;
        },
        &find);
    return find.second;
}

int ok_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Inspector_State *st = state_of(d);
    if (!st || !st->entry || !st->element) {
        Hux_Dbox_Destroy(d);
        return 1;
    }
    if (st->model_pair && st->model_pair->get_intend() == JorC_Yes &&
        (!*st->model_pair->get_value() || std::strcmp(st->model_pair->get_value(), "NONE") == 0)) {
        Hux_Msg(1, "You must specify a valid model name.", "", "");
        return 1;
    }
    editing_drop(st);
    st->working->add_pair(st->model_pair);
    st->working->add_pair(st->if_group_pair);
    st->model_pair = st->if_group_pair = nullptr;
    st->entry->update(st->working);
    NtT_RDb_Edit_State *browser = st->browser;
    HuxT_Control *tree = nt_rdb_browser_tree(browser->browser);
    Jor_Response_Tree_Pair *group = st->entry->get_pair("if group");
    Jor_Response_Tree_Pair *type = st->entry->get_pair("interface type");
    if (group && type) {
        browser->subtree->get_tree()->get_values()->set_values_by_key("if group", group->get_value(),
                                                                       "interface type", type->get_value());
        int flag = 0;
        nt_rdb_recursive_color_filter_apply(Hux_Ctl_Tree_Root_Get(tree), &flag);
    }
    if (st->element->get_parent()) st->element->get_parent()->sort_children();
    if (st->tree_node) nt_rdb_color_filter_apply(tree, st->tree_node);
    Hux_Ctl_Refresh(tree);
    Hux_Dbox_Destroy(d);
    return 1;
}

int cancel_action(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int sug_action(HuxT_Control *ctl) {
    NtT_RDb_Inspector_State *st = state_of_ctl(ctl);
    if (!st) return 1;
    KelT_Textlist *lines = nt_rdb_inspector_sug_lines(st);
    HuxT_Bbox r{80, 80, 580, 500};
    Hux_Pad_Dbox_Open_Basic("Suggestions", lines, &r, 135, nullptr); /* the pad keeps a copy */
    Kel_Textlist_Destroy(lines);
    return 1;
}

int inspector_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    NtT_RDb_Inspector_State *st = state_of(d);
    if (!st) return 1;
    Hux_Dbox_State_Set(d, nullptr);
    working_drop(st);
    if (st->browser && st->browser->inspector == d) st->browser->inspector = nullptr;
    Kel_Unimem_Free(st);
    return 1;
}

} // namespace

void nt_rdb_inspector_tree_changed(HuxT_Dbox *inspector, HuxT_Control *tree) {
    NtT_RDb_Inspector_State *st = state_of(inspector);
    if (st) st->tree_node = st->element && tree ? element_node(tree, st->element) : nullptr;
}

NtT_RDb_Hints NtI_RDb_Builtin_Hints[3] = {hints_make("layout", kLayoutHints),
                                          hints_make("position type", kPositionTypeHints),
                                          hints_make("units", kUnitsHints)};

int nt_rdb_inspector_table_rows(int total, int visible) { return total < visible ? visible : total + 1; }

KelT_Textlist *nt_rdb_tl_get(const char *charact, Jor_Dict *dict) {
    KelT_Textlist *list = dict ? dict->get_values_as_textlist(charact) : nullptr;
    if (!list) return nullptr;
    if (Kel_Textlist_Count(list) == 0) {
        Kel_Textlist_Destroy(list);
        return nullptr;
    }
    for (const NtT_RDb_Hints &h : NtI_RDb_Builtin_Hints) {
        if (std::strcmp(h.charact, charact) != 0) continue;
        for (int i = 0; i < h.count; i++)
            if (Kel_Textlist_Line_Find(list, h.hints[i]) < 0)
                Kel_Textlist_Insert_Ordered(list, h.hints[i], Kel_String_Order);
    }
    Kel_Textlist_Append(list, kEdit);
    return list;
}

HuxT_Dbox *nt_response_db_inspector(NtT_RDb_Edit_State *browser) {
    auto *st = static_cast<NtT_RDb_Inspector_State *>(
        nt_rdb_alloc("Response Db inspector state", sizeof(NtT_RDb_Inspector_State)));
    if (!st) return nullptr;
    st->browser = browser;
    st->dictionary = browser->dictionary;
    st->working = new Jor_Response_Tree_Value_Entry(0, "");
    HuxT_Bbox box{560, 50, 1020, 365};
    HuxT_Dbox *d = Hux_Dbox_Create("Response Characteristics", &box, 1, st);
    if (!d) {
        working_drop(st);
        Kel_Unimem_Free(st);
        return nullptr;
    }
    Hux_Dbox_Help_Card_Set(d, "import_topology");
    Hux_Dbox_Action_Set(d, 6, inspector_destroy);
    Hux_Dbox_Depend_Register(d, browser->browser);
    HuxT_Bbox r{10, 10, 75, 34};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("model", &r, 0, kElementStrings[0]));
    r = {85, 10, 300, 34};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("model_name", &r, 0, ""));
    static const int widths[] = {180, 190, 70};
    r = {10, 50, 450, 235};
    HuxT_Control *tbl = Hux_Ctl_Table_Create("charact_table", &r, 0, 0, nt_rdb_inspector_table_rows(0, kVisibleRows),
                                             3, widths, table_edit, table_display, nt_rdb_value_convert, table_store,
                                             nullptr);
    Hux_Dbox_Ctl_Add(d, tbl);
    Hux_Ctl_Table_Rows_Vis_Set(tbl, kVisibleRows);
    r = {10, 245, 30, 270};
    HuxT_Control *check = Hux_Ctl_Checkbox_Create("c_override", &r, 0, "", 1);
    Hux_Dbox_Ctl_Add(d, check);
    Hux_Ctl_Action_Set(check, 0, override_check_action);
    override_label_set(d);
    r = {370, 245, 450, 270};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("sug", &r, 0, "Suggestions", sug_action));
    r = {10, 280, 110, 305};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("override", &r, 0, "Select Model:", override_action));
    r = {210, 280, 270, 305};
    HuxT_Control *del = Hux_Ctl_Button_Create("delete", &r, 0, "Delete", delete_action);
    Hux_Dbox_Ctl_Add(d, del);
    Hux_Ctl_Enable_Set(del, 0);
    r = {280, 280, 360, 305};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", cancel_action));
    r = {370, 280, 450, 305};
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", ok_action);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    return d;
}

void nt_response_db_inspector_update(HuxT_Dbox *d, HuxT_Tree_Node *node) {
    NtT_RDb_Inspector_State *st = state_of(d);
    auto *ns = node ? static_cast<NtT_RDb_Node_State *>(Hux_Tree_Node_State_Get(node)) : nullptr;
    if (!st || !ns) return;
    working_drop(st);
    st->entry = ns->element->get_entry();
    st->working = st->entry->clone();
    st->model_pair = st->working->remove_pair("link model");
    if (!st->model_pair) st->model_pair = st->working->remove_pair("node model");
    st->if_group_pair = st->working->remove_pair("if group");
    override_label_set(d);
    HuxT_Control *check = Hux_Dbox_Ctl_Get(d, "c_override");
    HuxT_Control *override = Hux_Dbox_Ctl_Get(d, "override");
    const bool user_model = st->model_pair && st->model_pair->get_intend() == JorC_Yes;
    Hux_Ctl_Enable_Set(check, st->model_pair != nullptr);
    Hux_Ctl_Data_Set(check, reinterpret_cast<void *>(static_cast<intptr_t>(user_model)));
    Hux_Ctl_Enable_Set(override, user_model);
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "charact_table");
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    table_resize(tbl, st);
    st->tree_node = node;
    st->element = ns->element;
    Hux_Ctl_Label_Set(Hux_Dbox_Ctl_Get(d, "model"), element_label(st->entry->get_type()));
    Hux_Ctl_Label_Set(Hux_Dbox_Ctl_Get(d, "model_name"), ns->element->get_name());
    Hux_Dbox_Refresh_Force(d);
}

/* ========================================================================
** Suggestions
*/

KelT_Textlist *nt_rdb_inspector_sug_lines(NtT_RDb_Inspector_State *st) {
    KelT_Textlist *out = Kel_Textlist_Create();
    auto add = [out](std::initializer_list<const char *> lines) {
        for (const char *l : lines) Kel_Textlist_Append(out, l);
    };
    std::vector<std::string> questions; /* "\t%s\n" of each open question */
    bool answered = false;
    for (int i = 0; i < st->working->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *p = st->working->get_pair(i);
        if (p->get_required() != JorC_Yes) continue;
        if (p->get_intend() != JorC_Yes) {
            if (std::strcmp(p->get_charact(), "node model") != 0 && std::strcmp(p->get_charact(), "link model") != 0)
                questions.push_back(std::string("\t") + p->get_charact() + "\n");
        } else {
            answered = true;
        }
    }
    const bool missing = st->model_pair && st->model_pair->get_required() == JorC_Yes;
    Jor_Response_Tree_Node *element = st->element;
    /* The kind by the pairs: a node model makes a node, a link model a link,
    ** a parent with a node model a port, anything else a subnet. */
    int kind = 4;
    if (st->entry && st->entry->get_pair("node model")) kind = 1;
    else if (st->entry && st->entry->get_pair("link model")) kind = 2;
    else if (element && element->get_parent() && element->get_parent()->get_entry()->get_pair("node model")) kind = 3;
    auto question_lines = [&]() {
        for (const std::string &q : questions) Kel_Textlist_Append(out, q.c_str());
    };
    if (kind == 2 || kind == 1) {
        const char *what = kind == 2 ? "link" : "node";
        bool ports = false; /* a port of the node needs attention */
        for (int i = 0; kind == 1 && element && i < element->num_children(); i++)
            ports = ports || nt_rdb_filter_apply(element->get_child(i), 0, 1);
        if (questions.empty() && kind == 2) {
            if (!missing) add({"There are no questions for this link, and there is",
                               "a model specified.  This link does not require attention.\n"});
            else if (!answered) add({"There are no questions remaining for this link, and the",
                                     "link model is not specified.  There is not a link in the",
                                     "model library that matches this link.\n"});
            else add({"There are no questions remaining for this link, and the",
                      "link model is not specified.  New questions have been answered",
                      "since the last import.  This link does not need any more",
                      "attention currently.  After dealing with the rest of the objects",
                      "that need attention, please re-import.\n"});
        } else if (questions.empty() && !ports) {
            if (answered) {
                add({"There are no questions remaining for this node or any of its ports, and the",
                     "node model is not specified.  New questions have been answered",
                     "since the last import.  This node does not need any more",
                     "attention currently.  After dealing with the rest of the objects",
                     "that need attention, please re-import.\n"});
            } else if (!missing) {
                add({"There are no questions for this node or any of its ports, and there is",
                     "a model specified.  This node does not require attention.\n"});
            } else {
                add({"There are no questions remaining for this node or any of its ports, and the",
                     "node model is not specified.  There is not a node in the",
                     "model library that matches this node.\n", "\n",
                     "NOTE:  If you have modified the characteristics of this node or",
                     "any of its ports since the last import, re-importing may choose a model",
                     "for this node.\n", "\n",
                     "You may be able to use the Device Creator to create a matching model.",
                     "Please attempt to create a node model with machine type"});
                const Jor_Response_Tree_Pair *mt = st->working->get_pair("machine type");
                std::string line = std::string("(") + (mt ? mt->get_value() : "unknown") + ")";
                Kel_Textlist_Append(out, line.c_str());
                add({"and the following interfaces:\n"});
                std::vector<std::pair<std::string, int>> interfaces; /* in order of first appearance */
                for (int i = 0; element && i < element->num_children(); i++) {
                    const Jor_Response_Tree_Pair *t = element->get_child(i)->get_entry()->get_pair("interface type");
                    std::string text = !t ? "Not available" : !*t->get_value() ? "Needs attention" : t->get_value();
                    auto it = std::find_if(interfaces.begin(), interfaces.end(),
                                           [&](const auto &e) { return e.first == text; });
                    if (it == interfaces.end()) interfaces.push_back({text, 1});
                    else it->second++;
                }
                for (const auto &[text, n] : interfaces) {
                    std::string l = "\t(" + std::to_string(n) + ") " + text + "\n";
                    Kel_Textlist_Append(out, l.c_str());
                }
                add({"\n", "Note that if this machine type is not available in the",
                     "Device Creator, you can choose a different machine type",
                     "that will meet your requirements.\n"});
            }
        }
        if (!questions.empty()) {
            if (missing) {
                add({"In order to allow for accurate model selection,please provide values for the following "
                     "characteristics:\n"});
            } else {
                std::string first = std::string("A model has been chosen for this ") + what + ", but";
                Kel_Textlist_Append(out, first.c_str());
                add({"providing values for the following characteristics",
                     "will allow for possibly better model selection:\n"});
            }
            question_lines();
        }
        if (kind == 1 && ports) {
            if (missing)
                add({"\n", "NOTE:  This node's ports need attention.",
                     "Providing the ports with this additional information",
                     "will allow for model selection for this node.\n"});
            else
                add({"\n", "NOTE:  This node's ports need attention.",
                     "Although a model has been chosen for this node,",
                     "providing the ports with this additional information",
                     "will allow for possibly better model selection.\n"});
        }
        std::string w1 = std::string("WARNING:  Overriding the ") + what + " model can cause problems during simulation";
        std::string w2 = std::string("due to an invalid ") + what + " model being chosen.  Only override the " + what +
                         " model";
        std::string w3 = std::string("if you are certain of what you are doing.  Any time you override a ") + what;
        add({"\n", w1.c_str(), w2.c_str(), w3.c_str(), "model, be sure to use the 'Verify Links' operation.\n"});
        return out;
    }
    /* A port or a subnet. */
    const std::string what = kind == 3 ? "port" : "subnet";
    if (questions.empty() && !answered) {
        std::string a = "There are no questions for this " + what + ".", b = "This " + what + " does not require attention.\n";
        add({a.c_str(), b.c_str()});
    } else if (questions.empty()) {
        std::string a = "There are no questions remaining for this " + what + ".",
                    b = "This " + what + " does not need any more attention currently.";
        add({a.c_str(), "New questions have been answered since the last import.", b.c_str(),
             "After dealing with the rest of the objects", "that need attention, please re-import.\n"});
    } else {
        add({"Please provide values for the following characteristics:\n"});
        question_lines();
    }
    if (kind == 4 && st->tree_node) {
        bool below = false; /* a direct child shown not green */
        for (int i = 0; i < Hux_Tree_Node_Child_Count(st->tree_node); i++) {
            auto *c = static_cast<NtT_RDb_Node_State *>(Hux_Tree_Node_State_Get(Hux_Tree_Node_Child_Get(st->tree_node, i)));
            below = below || (c && c->color != NtC_RDb_Green);
        }
        if (below) add({"\n", "NOTE:  This subnet has descendants that require attention.\n"});
    }
    return out;
}
