/*
** Generation of a process model's C source and its compilation by the
** system's C compiler.  Each block of the model lands in the source right
** after its marker line, a fixed number of lines below it, so that a
** compiler message about a source line can be traced back to the block
** and the line within it (docs/process-model-compiler.md).
*/
#include "comp.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "obj.h"

namespace {

std::string &cc_program() {
    static std::string program = "cc";
    return program;
}

struct Source {
    std::string text;
    void line(const std::string &l) { text += l + "\n"; }
    void blank(int n) {
        for (int i = 0; i < n; i++) text += "\n";
    }
    void lines(const KelT_Textlist *list) {
        for (int i = 0; i < Kel_Textlist_Count(list); i++) line(Kel_Textlist_Line_Get(list, i));
    }
};

/* A state variable line as C: the backslash that the block writes before
** each name goes (one line stays one line). */
std::string sv_line(const char *l) {
    std::string out;
    for (const char *p = l; *p; p++)
        if (*p != '\\') out += *p;
    return out;
}

/* A state's name as the text of a C string literal. */
std::string quoted(const char *name) {
    std::string out = "\"";
    for (const char *p = name; *p; p++) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

KelT_Textlist *text_attr(ObjT_Object *obj, const char *name) {
    KelT_Textlist *list = nullptr;
    if (!obj || obj_attr_get(nullptr, obj, name, &list) != 1) return nullptr;
    return list;
}

std::string generate(PrT_Model *m) {
    Source s;
    const std::string name = m->name;
    s.line("/* " + name + ".pr.c: C source generated from the process model " + name + ". */");
    s.line("#define FSM_STATE_ENTER(state_name)");
    s.line("#define FSM_STATE_EXIT(state_name)");
    s.blank(1);
    s.line("/* Header Block */"); /* its first line 2 below */
    s.blank(1);
    s.lines(m->hb_area.text);
    s.blank(1);
    s.line("/* State variable definitions */"); /* 6 below */
    s.line("/* One definition per variable, at file scope: the backslash");
    s.line("** written before each name is left out, so the state executives");
    s.line("** and the functions reach the variables by name. */");
    s.blank(2);
    for (int i = 0; i < Kel_Textlist_Count(m->sv_area.text); i++)
        s.line(sv_line(Kel_Textlist_Line_Get(m->sv_area.text, i)));
    s.blank(1);
    s.line("/* Function Block */"); /* 3 below */
    s.blank(2);
    s.lines(m->fb_area.text);
    s.blank(1);
    s.line("/* Process model interrupt handling procedure */"); /* 10 below */
    s.blank(1);
    s.line("void");
    s.line(name + "_fsm (void)");
    s.line("\t{");
    s.line("\t/* Temporary variables */");
    s.blank(4);
    s.lines(m->tv_area.text);
    s.blank(1);
    s.line("\t/* FSM_BLOCK_SWITCH */");
    for (int i = 0; m->states && i < m->states->count; i++) {
        auto *st = static_cast<PrT_State *>(m->states->items[i]);
        char state_name[OBJC_TEXT_SIZE] = "";
        if (!st->attr_obj) continue;
        obj_attr_get(nullptr, st->attr_obj, "name", state_name);
        const char *parts[2] = {"Enter Execs", "Exit Execs"};
        for (int k = 0; k < 2; k++) {
            s.line(std::string("\t") + (k == 0 ? "FSM_STATE_ENTER (" : "FSM_STATE_EXIT (") +
                   quoted(state_name) + ")"); /* 2 below */
            s.line("\t\t{");
            s.lines(text_attr(st->attr_obj, parts[k]));
            s.line("\t\t}");
        }
    }
    s.line("\t}");
    s.blank(1);
    const char *tails[2] = {"_diag (void)", "_terminate (void)"};
    for (int k = 0; k < 2; k++) {
        s.line("void");
        s.line(name + tails[k]); /* 8 below */
        s.line("\t{");
        s.line("\t/* Temporary variables */");
        s.blank(5);
        s.lines(m->tv_area.text);
        s.blank(1);
        if (k == 0) {
            s.line("\t/* Diagnostic Block */"); /* 4 below */
            s.blank(3);
            s.lines(m->db_area.text);
        } else {
            s.line("\t/* Termination Block */"); /* 2 below */
            s.blank(1);
            s.lines(m->tb_area.text);
        }
        s.line("\t}");
        s.blank(1);
    }
    return s.text;
}

/* A path the compiler reads as a file, never as an option. */
std::string as_file_arg(const char *path) {
    std::vector<char> out(strlen(path) + 3);
    Kel_Process_Path_Arg(path, out.data(), out.size());
    return out.data();
}

/* Runs the compiler with its messages written to the message file: its
** exit status, or -1 when it could not be started. */
int run_compiler(const std::string &src, const std::string &obj, const std::string &err_path) {
    const char *args[] = {"-c", "-o", obj.c_str(), src.c_str()};
    return Kel_Process_Launch_Wait_Output(cc_program().c_str(), 4, args, err_path.c_str());
}

} // namespace

extern "C" void Comp_Cc_Program_Set(const char *program) {
    cc_program() = program && *program ? program : "cc";
}

/* ------------------------------------------------------------------------
** Message files
**
** Each compile writes its messages to a file of its own, in a folder of
** this process made with mkdtemp in the administration directory (mode
** 0700: no other user reads or replaces it, and no other process of the
** same user shares it).  The previous compile's file goes when the next
** compile starts; the folder and the last file go at exit.
*/
namespace {

struct Message_Files {
    std::string admin;  /* the administration directory the folder is in */
    std::string folder; /* "" until made */
    std::string last;   /* the last compile's message file, "" before one */
    unsigned count = 0;
    std::vector<std::string> folders; /* every folder made, for the exit */
};
Message_Files &messages() {
    static Message_Files m;
    return m;
}

void message_files_remove(void) {
    Message_Files &m = messages();
    if (!m.last.empty()) unlink(m.last.c_str());
    for (const std::string &f : m.folders) rmdir(f.c_str()); /* only when empty */
}

/* The path of a new message file, the last one removed; "" with an error
** print (the folder's path and the reason) when no folder can be made. */
std::string message_file_new() {
    Message_Files &m = messages();
    if (!m.last.empty()) unlink(m.last.c_str());
    m.last.clear();
    std::string admin = KelE_Env_Admin_Dir ? KelE_Env_Admin_Dir : "";
    if (m.folder.empty() || admin != m.admin) {
        std::string tmpl = admin + "/cc.XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            int err = errno;
            Kel_Error_Print(2, KelS_Program_Name,
                            "Unable to make a folder for the C compiler's messages:", tmpl.c_str(),
                            strerror(err));
            return "";
        }
        if (m.folders.empty()) atexit(message_files_remove);
        m.folders.push_back(tmpl);
        m.admin = admin;
        m.folder = tmpl;
    }
    m.last = m.folder + "/cc_err." + std::to_string(++m.count);
    return m.last;
}

} // namespace

extern "C" void Comp_Cc_Err_Path(char *path, size_t size) {
    if (path && size) snprintf(path, size, "%s", messages().last.c_str());
}

/* A failed compilation says how many errors and warnings the compiler's
** messages hold (its lines "file:line:col: error: ..." and "... warning:
** ..."), as a note beside the messages the editor shows. */
static void compile_summary(const char *err_path, const char *source) {
    std::ifstream in(err_path);
    int errors = 0, warnings = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" error: ") != std::string::npos) errors++;
        else if (line.find(" warning: ") != std::string::npos) warnings++;
    }
    std::string counts = std::to_string(errors) + (errors == 1 ? " error and " : " errors and ") +
                         std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    Kel_Error_Print(1, "comp", ("The compilation failed: " + counts + " in").c_str(), source,
                    nullptr);
}

extern "C" void pr_model_compile_op(PrT_Model *model, int *status, int *exit_status, int *is_c) {
    if (status) *status = -1;
    if (exit_status) *exit_status = -1;
    if (is_c) *is_c = 1;
    if (!model) return;
    std::string text = generate(model);
    if (Kel_Tfile_Write(8, model->name, text.data(), text.size(), nullptr) != 1) return;
    char src[4096];
    if (Kel_Tfile_Path_Get(8, model->name, src, sizeof src) != 1) return;
    std::string src_arg = as_file_arg(src);
    std::string obj_arg = src_arg.substr(0, src_arg.size() - 2) + ".o"; /* ".pr.c" -> ".pr.o" */
    std::string err_path = message_file_new();
    if (err_path.empty()) return; /* said why: no folder for the messages */
    int rc = run_compiler(src_arg, obj_arg, err_path);
    if (exit_status) *exit_status = rc;
    if (rc < 0) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to start the C compiler:",
                        cc_program().c_str(), "");
        return;
    }
    if (status) *status = rc == 0 ? 0 : 1;
    if (rc != 0) compile_summary(err_path.c_str(), src);
}
