/*
** The simulation-set library stand-in: execution of a sequence.  Each set
** of the sequence is one run, a process of its "sim program" started from
** the system's executable directory with an argument vector (the sequence
** file, the set's name, the model directories), never through a shell.
** Runs are independent: up to the preference "ex_parallel_runs" of them
** (default the machine's cores) go at once.  The completion runs once,
** after the last run has ended, from the host's event loop.
*/
#include "tavro.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char *kProgram = "tavro";
constexpr const char *kParallelPref = "ex_parallel_runs";

enum class Run_State { Waiting, Running, Ended };

struct Exec;

struct Run {
    Exec *exec = nullptr;
    std::string set_name;
    std::string program; /* the set's "sim program" */
    Run_State state = Run_State::Waiting;
    int status = 0;       /* the exit status once ended; -1 could not start */
    std::string out_path; /* the program's standard output while it runs */
    std::string last_line; /* its last progress line once ended */
    bool mark = false;     /* no run: an empty sequence's completion */
    long long read_at = 0; /* of out_path: what was handed over */
    std::string partial;   /* a line begun and not yet ended */
    int share = -1;        /* percent done, from its last progress line; -1 none */
};

struct Exec {
    ExT_Model *seq = nullptr;
    ExT_Exec_Completion_Proc proc = nullptr;
    void *state = nullptr;
    void (*state_free)(void *state) = nullptr;
    int mode = 0;
    std::string seq_path; /* the sequence file the programs read */
    std::deque<Run> runs; /* stable addresses: the runs' completions hold them */
    bool started = false;
    bool completed = false;
};

std::vector<Exec *> &executions() {
    static std::vector<Exec *> all;
    return all;
}

Exec *exec_of(const ExT_Model *seq) {
    for (Exec *e : executions())
        if (e->seq == seq) return e;
    return nullptr;
}

void parallel_pref_define() {
    if (Kel_Pref_Type(kParallelPref) != 0) return;
    unsigned cores = std::thread::hardware_concurrency();
    Kel_Pref_Define(kParallelPref, KELC_PREF_INT, std::to_string(cores ? cores : 1).c_str(), nullptr);
}

/* The preference is there from the library's load, as the editors' are. */
[[maybe_unused]] const bool kParallelPrefDefined = (parallel_pref_define(), true);

int parallel_runs() {
    parallel_pref_define();
    int n = Kel_Pref_Int(kParallelPref);
    return n > 0 ? n : 1;
}

/* The last complete line of the file, "" when none. */
std::string last_line_of(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

void files_remove(Exec *e) {
    for (Run &r : e->runs)
        if (!r.out_path.empty()) {
            std::remove(r.out_path.c_str());
            r.out_path.clear();
        }
    if (!e->seq_path.empty()) std::remove(e->seq_path.c_str());
    e->seq_path.clear();
}

ExT_Exec_Progress_Proc &progress_proc() {
    static ExT_Exec_Progress_Proc proc = nullptr;
    return proc;
}

/* The share done a progress line "simulated T of D seconds" says, as a
** percent from 0 to 100; -1 for another line. */
int share_of(const std::string &line) {
    double t = 0, d = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "simulated %lf of %lf seconds%n", &t, &d, &used) != 2 ||
        static_cast<size_t>(used) != line.size() || !(d > 0) || !(t >= 0))
        return -1;
    double share = 100 * t / d;
    return share >= 100 ? 100 : static_cast<int>(share);
}

/* Hands over the lines the run's program wrote since the last look (with
** all set, the line it had begun too): the number of lines. */
int lines_deliver(Run &r, bool all) {
    if (r.out_path.empty()) return 0;
    std::FILE *f = std::fopen(r.out_path.c_str(), "rb");
    if (!f) return 0;
    std::string fresh;
    if (std::fseek(f, static_cast<long>(r.read_at), SEEK_SET) == 0) {
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) fresh.append(block, n);
    }
    std::fclose(f);
    r.read_at += static_cast<long long>(fresh.size());
    r.partial += fresh;
    int lines = 0;
    for (size_t nl; (nl = r.partial.find('\n')) != std::string::npos || (all && !r.partial.empty());) {
        std::string line = r.partial.substr(0, nl);
        r.partial.erase(0, nl == std::string::npos ? std::string::npos : nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const int share = share_of(line);
        if (share >= 0) {
            r.share = share;
            line += " (" + std::to_string(share) + "% done)";
        }
        if (progress_proc()) progress_proc()(r.set_name.c_str(), line.c_str());
        lines++;
    }
    return lines;
}

void run_done(void *data, int exit_status);

/* Starts the waiting runs while fewer than the preference run. */
void runs_start(Exec *e) {
    int running = 0;
    for (const Run &r : e->runs) running += r.state == Run_State::Running;
    static unsigned counter = 0;
    for (Run &r : e->runs) {
        if (running >= parallel_runs()) break;
        if (r.state != Run_State::Waiting) continue;
        r.state = Run_State::Running;
        running++;
        r.out_path = std::string(KelE_Env_Admin_Dir) + "/.sim-" + std::to_string(getpid()) + "-" +
                     std::to_string(++counter) + ".out";
        std::string prog = std::string(Kel_Sys_Bin_Dir_Get()) + "/" + r.program;
        std::vector<std::string> args = {e->seq_path, r.set_name};
        for (int i = 0; i < Kel_Tfile_Dir_Count(); i++) args.push_back(Kel_Tfile_Dir_Get(i));
        std::vector<const char *> argv;
        for (const std::string &a : args) argv.push_back(a.c_str());
        /* A program name is a plain name of the executable directory. */
        bool plain = !r.program.empty() && r.program.find('/') == std::string::npos &&
                     r.program != "." && r.program != "..";
        if (!plain || Kel_Process_Launch_Output(prog.c_str(), static_cast<int>(argv.size()),
                                                argv.data(), r.out_path.c_str(), run_done, &r) < 0) {
            std::remove(r.out_path.c_str());
            r.out_path.clear();
            r.last_line = "cannot start " + prog;
            Kel_Process_Post(run_done, &r, -1);
        }
    }
}

void run_done(void *data, int exit_status) {
    Run &r = *static_cast<Run *>(data);
    Exec *e = r.exec;
    r.state = Run_State::Ended;
    r.status = exit_status;
    /* The rest of its lines, then its progress is over. */
    lines_deliver(r, true);
    r.partial.clear();
    r.read_at = 0;
    r.share = -1;
    if (!r.out_path.empty()) {
        std::string last = last_line_of(r.out_path);
        if (!last.empty()) r.last_line = last;
        std::remove(r.out_path.c_str());
        r.out_path.clear();
    }
    runs_start(e);
    for (const Run &other : e->runs)
        if (other.state != Run_State::Ended) return;
    /* The last run has ended: the completion, once. */
    int ok = 1;
    for (const Run &other : e->runs) ok = ok && other.status == 0;
    files_remove(e);
    e->completed = true;
    if (e->proc) {
        ExT_Exec_Completion_Proc proc = e->proc;
        e->proc = nullptr;
        int status = ok;
        proc(nullptr, e->state, &status);
    }
}

/* The sequence ends with its execution: its programs are ended and reaped,
** its files removed, and no completion runs. */
void exec_end(ExT_Model *seq) {
    auto &all = executions();
    for (size_t i = 0; i < all.size(); i++) {
        if (all[i]->seq != seq) continue;
        Exec *e = all[i];
        for (Run &r : e->runs) Kel_Process_Cancel(&r);
        files_remove(e);
        if (e->proc && e->state_free) e->state_free(e->state); /* no completion will */
        all.erase(all.begin() + static_cast<long>(i));
        delete e;
        break;
    }
    seq->exec_end = nullptr;
}

Exec *exec_get(ExT_Model *seq) {
    Exec *e = exec_of(seq);
    if (e) return e;
    e = new (std::nothrow) Exec;
    if (!e) return nullptr;
    e->seq = seq;
    executions().push_back(e);
    seq->exec_end = exec_end;
    return e;
}

const char *state_text(const Run &r, std::string &out) {
    switch (r.state) {
    case Run_State::Waiting: out = "waiting"; break;
    case Run_State::Running: {
        std::string last = r.out_path.empty() ? "" : last_line_of(r.out_path);
        /* The newest share: the last line's, else the last one handed over. */
        const int share = share_of(last) >= 0 ? share_of(last) : r.share;
        out = "running";
        if (share >= 0) out += ", " + std::to_string(share) + "% done";
        if (!last.empty()) out += ": " + last;
        break;
    }
    case Run_State::Ended:
        out = r.status < 0 ? "not started: " + r.last_line
                           : "ended, exit status " + std::to_string(r.status) +
                                 (r.last_line.empty() ? "" : ": " + r.last_line);
        break;
    }
    return out.c_str();
}

} // namespace

extern "C" int ex_exec_completion_callback_register(ExT_Model *seq, ExT_Exec_Completion_Proc proc,
                                                    void *state) {
    if (!seq) return -1;
    Exec *e = exec_get(seq);
    if (!e || e->started) return -1;
    e->proc = proc;
    e->state = state;
    return 1;
}

extern "C" int ex_exec_state_free_register(ExT_Model *seq, void (*state_free)(void *state)) {
    Exec *e = seq ? exec_get(seq) : nullptr;
    if (!e) return -1;
    e->state_free = state_free;
    return 1;
}

extern "C" int ex_execute_continue(ExT_Model *seq, int mode) {
    KEL_FN("ex_execute_continue");
    if (!seq || !seq->simsets) return -1;
    Exec *e = exec_get(seq);
    if (!e || e->started) return -1;
    size_t size = 0;
    char *text = ex_model_file_text(seq, &size);
    static unsigned counter = 0;
    e->seq_path = std::string(KelE_Env_Admin_Dir) + "/.sim-" + std::to_string(getpid()) + "-" +
                  std::to_string(++counter) + ".seq";
    bool written = false;
    if (text) {
        std::FILE *f = std::fopen(e->seq_path.c_str(), "wb");
        if (f) {
            written = std::fwrite(text, 1, size, f) == size;
            written = std::fclose(f) == 0 && written;
        }
        Kel_Free_Memory(text);
    }
    if (!written) {
        std::remove(e->seq_path.c_str());
        e->seq_path.clear();
        Kel_Error_Print(2, kProgram, "Simulation sequence cannot be started:", seq->name,
                        "its sequence file cannot be written");
        return -1;
    }
    e->mode = mode;
    e->started = true;
    for (int i = 0; i < Kel_Ll_Count(seq->simsets); i++) {
        auto *set = static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, i));
        Run r;
        r.exec = e;
        r.set_name = ex_simset_name_get(set);
        char prog[OBJC_TEXT_SIZE] = "";
        ex_simset_prog_get(set, prog);
        r.program = prog;
        e->runs.push_back(r);
    }
    if (e->runs.empty()) {
        /* Nothing to run: the completion still comes from the event loop. */
        Run r;
        r.exec = e;
        r.state = Run_State::Running;
        r.mark = true;
        e->runs.push_back(r);
        Kel_Process_Post(run_done, &e->runs.back(), 0);
        return 1;
    }
    runs_start(e);
    return 1;
}

extern "C" int ex_model_running(ExT_Model *seq) {
    Exec *e = exec_of(seq);
    return e && e->started && !e->completed ? 1 : 0;
}

namespace {
std::vector<std::string> &exec_messages() {
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

extern "C" int ex_exec_message_append(void *, const char *text, int) {
    if (!text) return -1;
    try {
        exec_messages().emplace_back(text);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 1;
}

extern "C" char *ex_exec_progress_text(void) {
    std::string text;
    for (Exec *e : executions()) {
        if (!e->started) continue;
        int ended = 0, running = 0, runs = 0;
        for (const Run &r : e->runs) {
            if (r.mark) continue;
            runs++;
            ended += r.state == Run_State::Ended;
            running += r.state == Run_State::Running;
        }
        text += "Simulation sequence " + std::string(e->seq->name) + ": " +
                std::to_string(runs) + " runs, " + std::to_string(running) +
                " running, " + std::to_string(ended) + " ended" +
                (e->completed ? ", complete" : "") + "\n";
        for (const Run &r : e->runs) {
            if (r.mark) continue;
            std::string s;
            text += "  " + r.set_name + ": " + state_text(r, s) + "\n";
        }
    }
    for (const std::string &m : exec_messages()) text += "message: " + m + "\n";
    char *out = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

extern "C" void ex_exec_progress_proc_set(ExT_Exec_Progress_Proc proc) { progress_proc() = proc; }

extern "C" int ex_exec_progress_poll(void) {
    int lines = 0;
    for (Exec *e : executions())
        for (Run &r : e->runs)
            if (r.state == Run_State::Running && !r.mark) lines += lines_deliver(r, false);
    return lines;
}
