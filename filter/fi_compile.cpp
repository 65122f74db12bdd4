/*
** Compilation of the filter model being edited into its compiled filter
** file (kind 46): the analysis (parameters and qualified open inputs,
** output resolution, firing order), then the modeless prompts that give
** the open inputs and promoted parameters their aliases, and the write.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "fi_int.h"

FiT_Model *FiI_Model_Ptr = nullptr;

namespace {

constexpr int kHighlightMode = 12; /* drawn twice, the rectangle goes */

void nothing() {} /* the prompt's third procedure */

/* What one compilation carries from one prompt to the next.  The open
** inputs are kept by their qualified names, not by their descriptors: an
** edit between two prompts may rebuild an element's inputs. */
struct Compile_Stage {
    KelT_Ll_Desc *params = nullptr; /* AttrT_Def, named "<element>.<name>", owned */
    std::vector<std::string> inputs;
    HuxT_Rect *rect = nullptr; /* the highlight drawn, or null */
};

Compile_Stage *stage() {
    HuxT_State *st = Hux_State_Ptr();
    return st ? static_cast<Compile_Stage *>(st->client) : nullptr;
}

void not_executable(const char *why) {
    Hux_Msg(3, why, "Filter is not executable.", "Compilation failed.");
}

void defs_free(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        obj_attr_def_free_contents(static_cast<AttrT_Def *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

/* Moves every element of from to the tail of to. */
void elems_append(KelT_Ll_Desc *to, KelT_Ll_Desc *from) {
    for (int i = 0; i < from->count; i++) Kel_Ll_Append_Tail(to, from->items[i]);
    Kel_Ll_Clear(from);
}

void alias_list_clear(KelT_Ll_Desc *list) {
    for (int i = 0; i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Clear(list);
}

bool alias_used(const KelT_Ll_Desc *list, const char *alias) {
    for (int i = 0; i < list->count; i++)
        if (std::strcmp(static_cast<const FiT_Alias *>(list->items[i])->alias, alias) == 0)
            return true;
    return false;
}

/* The element whose name and a point begin the qualified name, or null. */
FiT_Elem *elem_of_qualified(FiT_Model *m, const std::string &q) {
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        std::string prefix = std::string(fi_elem_name(e)) + ".";
        if (q.compare(0, prefix.size(), prefix) == 0) return e;
    }
    return nullptr;
}

/* A fresh interaction state carrying the stage, without a rectangle. */
void stage_restate(Compile_Stage *cs) {
    Hux_Dealloc_State();
    HuxT_State *st = Hux_Alloc_State();
    if (st) st->client = cs;
}

void rect_remove(Compile_Stage *cs) {
    if (cs->rect == nullptr) return;
    Hux_Draw_Rect(cs->rect, kHighlightMode);
    Kel_Free_Memory(cs->rect);
    cs->rect = nullptr;
}

/* Opens the prompt for the qualified name q with the highlight on its
** element; false when no element bears its name any more. */
bool prompt_open(Compile_Stage *cs, const std::string &q, const char *format, HuxT_Proc accept) {
    FiT_Elem *e = elem_of_qualified(FiI_Model_Ptr, q);
    if (e == nullptr) {
        Hux_Msg(2, "Model has changed since compilation started.", "Compilation aborted.", "");
        fi_compile_abort_quiet();
        return false;
    }
    int w = e->icon ? e->icon->width : 0, h = e->icon ? e->icon->height : 0;
    HuxT_Point corner = {static_cast<short>(std::max(0, e->x - Hux_Tool_Width() / 2)),
                         static_cast<short>(std::max(0, e->y - Hux_Tool_Height() / 2))};
    Hux_Relocate(&corner);
    cs->rect = static_cast<HuxT_Rect *>(Kel_Alloc_Memory(sizeof(HuxT_Rect)));
    if (cs->rect) {
        *cs->rect = {static_cast<short>(e->x - w / 2 - 2), static_cast<short>(e->y - h / 2 - 2),
                     static_cast<short>(w + 4), static_cast<short>(h + 4)};
        Hux_Draw_Rect(cs->rect, kHighlightMode);
    }
    char text[FiC_Name_Size + 64];
    std::snprintf(text, sizeof text, format, q.c_str());
    int where = Hux_Point_Pack(e->x - w / 2, e->y + h / 2 + 20);
    Hux_Prompt_Open(text, where, q.c_str(), accept, fi_compile_abort, nothing, 1);
    return true;
}

/* The answer to the head prompt: recorded as an alias of q in list when
** it differs from q; false (the stage ended) when it clashes. */
bool alias_record(Compile_Stage *cs, KelT_Ll_Desc *list, const std::string &q,
                  const char *clash_format) {
    rect_remove(cs);
    std::string answer = Hux_String;
    if (answer == q) return true;
    if (alias_used(list, answer.c_str())) {
        char line[FiC_Name_Size + 64];
        std::snprintf(line, sizeof line, clash_format, answer.c_str());
        Hux_Msg(2, line, "Compilation aborted.", "");
        fi_compile_abort_quiet();
        return false;
    }
    auto *alias = static_cast<FiT_Alias *>(Kel_Alloc_Memory(sizeof(FiT_Alias)));
    if (alias == nullptr || Kel_Ll_Append_Tail(list, alias) != 1) {
        Kel_Free_Memory(alias);
        Hux_Msg(1, "Compilation aborted.", "", "");
        fi_compile_abort_quiet();
        return false;
    }
    std::snprintf(alias->alias, sizeof alias->alias, "%s", answer.c_str());
    std::snprintf(alias->name, sizeof alias->name, "%s", q.c_str());
    return true;
}

} // namespace

/* ------------------------------------------------------------------------
** Analysis
*/
extern "C" int fi_compile(void) {
    FiT_Model *m = FiI_Model_Ptr;
    if (m == nullptr) return -1;
    KelT_Ll_Desc *stack = Kel_Ll_Create(), *in = Kel_Ll_Create(), *params = Kel_Ll_Create();
    KelT_Ll_Desc *inputs = Kel_Ll_Create(); /* the open inputs' own descriptors */
    auto release = [&] {
        Kel_Ll_Destroy(stack);
        Kel_Ll_Destroy(in);
        Kel_Ll_Destroy(inputs);
    };
    if (!stack || !in || !params || !inputs) {
        release();
        defs_free(params);
        return -1;
    }
    /* The compiled form takes the model's name: an element that leads back
    ** to it (or to any filter that contains itself) would make a filter no
    ** run can execute, so the model stands on the stack of the visits. */
    Kel_Ll_Insert_Head(stack, m);
    int loops = fi_elem_visit_loops_found();
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        /* The visit's other refusals have shown their messages; compiling
        ** goes on. */
        fi_elem_visit(e, e->attr_obj, stack, in, params, fi_elem_param_pre_upd,
                      fi_elem_param_post_upd);
        fi_elem_inputs_update(e, m, 1);
        for (int k = 0; k < e->input_ll->count; k++) {
            auto *input = static_cast<FiT_Input_Desc *>(e->input_ll->items[k]);
            if (input->conn_id != -1) continue;
            std::string q = std::string(fi_elem_name(e)) + "." + input->name;
            std::snprintf(input->name, sizeof input->name, "%s", q.c_str());
            Kel_Ll_Append_Tail(inputs, input);
        }
    }
    if (fi_elem_visit_loops_found() != loops) {
        not_executable("A filter contains itself.");
        release();
        defs_free(params);
        return -1;
    }
    if (fi_compile_outputs_build() != 1 || fi_compile_exec_list_build() != 1) {
        release();
        defs_free(params);
        return -1;
    }
    alias_list_clear(m->param_alias_ll);
    alias_list_clear(m->input_alias_ll);
    fi_compile_aliases_set(params, inputs);
    release();
    Hux_Restore_Button();
    return 1;
}

extern "C" int fi_compile_outputs_build(void) {
    int without = fi_exec_outputs_build(FiI_Model_Ptr);
    if (without == 1) return 1;
    not_executable(without == 0 ? "Feedback paths exist." : "More than one output is unresolved.");
    return -1;
}

extern "C" int fi_compile_exec_list_build(void) {
    KelT_Ll_Desc *elems = FiI_Model_Ptr->elem_ll;
    KelT_Ll_Desc *exec = Kel_Ll_Create();
    if (exec == nullptr) return -1;
    for (int i = 0; i < elems->count; i++) {
        auto *e = static_cast<FiT_Elem *>(elems->items[i]);
        for (int k = 0; k < e->input_ll->count; k++)
            static_cast<FiT_Input_Desc *>(e->input_ll->items[k])->fired = 0;
    }
    /* One pass over the waiting elements: those ready fire and move to the
    ** execution list; false when a firing fails (all back in the model). */
    auto pass = [&](bool first) {
        for (int i = 0; i < elems->count;) {
            auto *e = static_cast<FiT_Elem *>(elems->items[i]);
            bool ready = true;
            for (int k = 0; k < e->input_ll->count && ready; k++) {
                auto *input = static_cast<FiT_Input_Desc *>(e->input_ll->items[k]);
                ready = input->conn_id == -1 || (!first && input->fired);
            }
            if (!ready) {
                i++;
                continue;
            }
            if (fi_compile_elem_fire(e, exec) != 1) return false;
            Kel_Ll_Delete_Position(elems, i);
            Kel_Ll_Append_Tail(exec, e);
        }
        return true;
    };
    bool ok = pass(true);
    for (int previous = -1; ok;) {
        if (elems->count == 0) {
            elems_append(elems, exec);
            Kel_Ll_Destroy(exec);
            return 1;
        }
        if (exec->count == previous) {
            not_executable("Feedback paths exist.");
            elems_append(elems, exec);
            break;
        }
        previous = exec->count;
        ok = pass(false);
    }
    Kel_Ll_Destroy(exec);
    return -1;
}

extern "C" int fi_compile_elem_fire(FiT_Elem *e, KelT_Ll_Desc *exec_ll) {
    e->fired = 1;
    for (int i = 0; i < e->dest_ll->count; i++) {
        auto *d = static_cast<FiT_Output_Desc *>(e->dest_ll->items[i]);
        FiT_Elem *dest = fi_model_elem_from_id(FiI_Model_Ptr, d->dest_elem_id);
        if (dest == nullptr || d->dest_index < 0 || d->dest_index >= dest->input_ll->count) {
            not_executable("Feedback paths exist.");
            elems_append(FiI_Model_Ptr->elem_ll, exec_ll);
            return -1;
        }
        static_cast<FiT_Input_Desc *>(dest->input_ll->items[d->dest_index])->fired = 1;
    }
    return 1;
}

/* ------------------------------------------------------------------------
** The alias stage: one modeless prompt after the other
*/
extern "C" void fi_compile_aliases_set(KelT_Ll_Desc *param_ll, KelT_Ll_Desc *input_ll) {
    auto *cs = new (std::nothrow) Compile_Stage;
    HuxT_State *st = cs ? Hux_Alloc_State() : nullptr;
    if (st == nullptr) {
        delete cs;
        defs_free(param_ll);
        Hux_Msg(1, "Compilation aborted.", "", "");
        return;
    }
    cs->params = param_ll;
    for (int i = 0; i < input_ll->count; i++)
        cs->inputs.push_back(static_cast<FiT_Input_Desc *>(input_ll->items[i])->name);
    st->client = cs;
    fi_compile_input_alias_prompt();
}

extern "C" void fi_compile_input_alias_prompt(void) {
    Compile_Stage *cs = stage();
    if (cs == nullptr) return;
    if (cs->inputs.empty()) {
        fi_compile_param_alias_prompt();
        return;
    }
    prompt_open(cs, cs->inputs.front(), "Assign name to input (%s)>", fi_compile_input_alias_set);
}

extern "C" void fi_compile_input_alias_set(void) {
    Compile_Stage *cs = stage();
    if (cs == nullptr || cs->inputs.empty()) return;
    std::string q = cs->inputs.front();
    cs->inputs.erase(cs->inputs.begin());
    if (!alias_record(cs, FiI_Model_Ptr->input_alias_ll, q, "Input name (%s) already used."))
        return;
    stage_restate(cs);
    fi_compile_input_alias_prompt();
}

extern "C" void fi_compile_param_alias_prompt(void) {
    Compile_Stage *cs = stage();
    if (cs == nullptr) return;
    if (cs->params->count == 0) {
        fi_compile_finish();
        return;
    }
    auto *def = static_cast<AttrT_Def *>(cs->params->items[0]);
    prompt_open(cs, def->name ? def->name : "", "Assign name to parameter (%s)>",
                fi_compile_param_alias_set);
}

extern "C" void fi_compile_param_alias_set(void) {
    Compile_Stage *cs = stage();
    if (cs == nullptr || cs->params->count == 0) return;
    auto *def = static_cast<AttrT_Def *>(cs->params->items[0]);
    Kel_Ll_Delete_Position(cs->params, 0);
    std::string q = def->name ? def->name : "";
    obj_attr_def_free_contents(def);
    if (!alias_record(cs, FiI_Model_Ptr->param_alias_ll, q, "Parameter name (%s) already used."))
        return;
    stage_restate(cs);
    fi_compile_param_alias_prompt();
}

extern "C" void fi_compile_abort_quiet(void) {
    Compile_Stage *cs = stage();
    if (cs == nullptr) return;
    rect_remove(cs);
    defs_free(cs->params);
    delete cs;
    Hux_Dealloc_State();
    Hux_Home();
}

extern "C" void fi_compile_abort(void) {
    fi_compile_abort_quiet();
    Hux_Msg(1, "Compilation aborted.", "", "");
}

/* The open and the close of the compiled file are both tested: a file that
** cannot be opened or written is reported, never "Compilation successful.". */
extern "C" void fi_compile_finish(void) {
    Compile_Stage *cs = stage();
    if (cs) {
        defs_free(cs->params);
        delete cs;
        Hux_Dealloc_State();
    }
    Hux_Home();
    FiT_Model *m = FiI_Model_Ptr;
    KelT_File *f = Kel_Tfile_Open_Write(46, m->name);
    bool written = f != nullptr;
    if (f) {
        int wrote = fi_model_write_exec(m, f);
        written = Kel_Tfile_Close(f) == 1 && wrote == 1;
    }
    if (written) {
        Hux_Msg(1, "Compilation successful.", "", "");
        return;
    }
    char line[FiC_Model_Name_Size + 64];
    std::snprintf(line, sizeof line, "Unable to write compiled filter file (%s).", m->name);
    Hux_Msg(2, line, "Compilation failed.", "");
}
