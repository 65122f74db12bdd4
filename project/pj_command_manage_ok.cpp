/*
** Manage Scenarios' OK: the rows' edits applied to the project in a fixed
** order -- renames, new and duplicated scenarios, deletions, the scenario
** shown, the order, simulation settings, discarded results, the runs that
** collect results, and last the project's own name.
**
** Renames run in table order, but a name another scenario still bears
** waits until that scenario has moved on; names that go round in a circle
** (A and B exchanged) move one scenario through a temporary name, so no
** file is ever moved over another.  A step that fails leaves every
** scenario with one name and its own files and is reported in one notice.
*/
#include "pj_int.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

std::string lowered(const std::string &text) {
    std::string out = text;
    for (char &ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

/* The rows in table order. */
std::vector<PjT_Command_Manage_Row *> rows_of(const PjT_Command_Manage_State *s) {
    std::vector<PjT_Command_Manage_Row *> rows;
    for (int i = 0; i < Kel_Ll_Count(s->rows); i++)
        rows.push_back(pj_command_manage_row_get(s, i));
    return rows;
}

/* The renames of one OK.  Each scenario moves once to its row's name when
** that name is free; one whose name another scenario still bears waits,
** and the scenario that frees a name takes its waiter along at once.  Each
** scenario waits on at most one and is waited on by at most one, so what
** is left after the pass in table order are circles of names (or waiters
** behind a rename that failed). */
class Renames {
public:
    Renames(PjT_Project *p, const char *project_name, KelT_Textlist *errors)
        : p_(p), project_name_(project_name), errors_(errors) {}

    void run(const std::vector<PjT_Command_Manage_Row *> &rows,
             const std::vector<PjT_Scenario *> &scenarios) {
        rows_ = &rows;
        for (PjT_Command_Manage_Row *r : rows) {
            if (r->index < 0) continue;
            PjT_Scenario *sc = scenarios[static_cast<size_t>(r->index)];
            /* A name changed in letter case only is a rename too: its files
            ** and models take the name the row shows. */
            if (std::strcmp(r->name, sc->name) == 0) continue;
            moves_.push_back({sc, r, sc->name, r->name, false, false});
        }
        if (moves_.empty()) return;
        for (size_t i = 0; i < moves_.size(); i++) {
            target_of_[moves_[i].to] = i;
            move_of_[moves_[i].sc] = i;
        }
        for (size_t i = 0; i < moves_.size(); i++)
            if (!moves_[i].done && !holder(moves_[i].to)) chain(i);
        for (size_t i = 0; i < moves_.size(); i++) {
            if (moves_[i].done) continue;
            if (!in_circle(i)) {
                fail(i);
                continue;
            }
            /* One of the circle steps aside; the others go round after it. */
            std::string temporary;
            if (!temporary_name(&temporary) || !move(moves_[i].sc, temporary)) {
                fail(i);
                continue;
            }
            chain(target_of_.at(moves_[i].from));
            chain(i);
        }
        /* A row keeps the name its scenario really has. */
        for (Move &m : moves_)
            if (m.failed) std::snprintf(m.row->name, sizeof m.row->name, "%s", m.sc->name);
    }
    /* The scenario bearing the name now, or null: the names are gathered
    ** on the first question. */
    PjT_Scenario *holder(const std::string &name) {
        if (!held_ready_) {
            for (int i = 0; i < pj_project_scenario_count_get(p_); i++) {
                PjT_Scenario *sc = pj_project_scenario_get_at(p_, i);
                held_[sc->name] = sc;
            }
            held_ready_ = true;
        }
        auto it = held_.find(name);
        return it == held_.end() ? nullptr : it->second;
    }
    void hold(PjT_Scenario *sc) { held_[sc->name] = sc; }

private:
    struct Move {
        PjT_Scenario *sc;
        PjT_Command_Manage_Row *row;
        std::string from, to; /* the scenario's name when OK began, and its row's */
        bool done, failed;
    };

    /* The move still waiting of the scenario bearing i's name, or -1. */
    long waited_on(size_t i) {
        PjT_Scenario *sc = holder(moves_[i].to);
        auto it = sc ? move_of_.find(sc) : move_of_.end();
        return it == move_of_.end() || moves_[it->second].done ? -1 : static_cast<long>(it->second);
    }
    /* Whether the scenarios i waits on, one after another, come back to i. */
    bool in_circle(size_t i) {
        long at = waited_on(i);
        for (size_t steps = 0; at >= 0 && steps <= moves_.size(); steps++) {
            if (static_cast<size_t>(at) == i) return true;
            at = waited_on(static_cast<size_t>(at));
        }
        return false;
    }
    /* Moves i, then each scenario waiting on the name the last one freed. */
    void chain(size_t i) {
        for (size_t at = i;;) {
            Move &m = moves_[at];
            if (m.done || holder(m.to)) return;
            const std::string freed = m.sc->name;
            log_write("STARTED CREATING SCENARIO: " + m.to + "\n\tBY RENAMING SCENARIO: " +
                      m.from + "\n\tIN PROJECT: " + pj_project_name_get(p_));
            if (!move(m.sc, m.to)) {
                fail(at);
                return;
            }
            log_write("FINISHED CREATING SCENARIO: " + m.to);
            m.done = true;
            auto waiter = target_of_.find(freed);
            if (waiter == target_of_.end()) return;
            at = waiter->second;
        }
    }
    bool move(PjT_Scenario *sc, const std::string &name) {
        const std::string before = sc->name;
        pj_tool_scenario_rename(sc, project_name_, name.c_str());
        if (name != pj_scenario_name_get(sc)) return false;
        held_.erase(before);
        held_[name] = sc;
        return true;
    }
    void fail(size_t i) {
        Move &m = moves_[i];
        m.done = m.failed = true;
        const std::string line = "Cannot rename scenario (" + m.from + ") to (" + m.to +
                                 "): it is named (" + m.sc->name + ").";
        Kel_Textlist_Append(errors_, line.c_str());
    }
    /* A name no scenario bears, no row names and no file has. */
    bool temporary_name(std::string *out) {
        char ps[PJC_NAME_SIZE];
        if (taken_.empty())
            for (const PjT_Command_Manage_Row *r : *rows_) taken_.insert(lowered(r->name));
        while (counter_ < 100000) {
            const std::string name = "renaming" + std::to_string(++counter_);
            if (holder(name) || taken_.count(name) || pj_files_scenario_exists(p_, name.c_str()))
                continue;
            if (pj_files_project_scenario_name_compose(project_name_, name.c_str(), ps) != 1)
                return false;
            *out = name;
            return true;
        }
        return false;
    }

    PjT_Project *p_;
    const char *project_name_;
    KelT_Textlist *errors_;
    std::vector<Move> moves_;
    std::unordered_map<std::string, size_t> target_of_; /* a row's name: its move */
    std::unordered_map<PjT_Scenario *, size_t> move_of_;
    std::unordered_map<std::string, PjT_Scenario *> held_; /* the scenarios' names now */
    bool held_ready_ = false;
    const std::vector<PjT_Command_Manage_Row *> *rows_ = nullptr;
    std::unordered_set<std::string> taken_;                 /* the rows' names, lower case */
    unsigned counter_ = 0;
};

/* The units as stored: the menu's "hour(s)" is "hours". */
std::string units_stored(const char *units) {
    std::string out;
    for (const char *c = units; *c; c++)
        if (*c != '(' && *c != ')') out += *c;
    return out;
}

bool configuration_changed(const PjT_Command_Manage_Row *r) {
    return r->duration != r->duration_read || r->collect_count != r->collect_count_read ||
           r->seed != r->seed_read || r->log != r->log_read ||
           std::strcmp(r->units, r->units_read) != 0;
}

/* Adds the scenarios of the rows added in the dialog, in table order: a
** duplicate copies its source's scenario, results included (the sources
** are all still there); a new one starts without files. */
void scenarios_add(PjT_Project *p, const std::vector<PjT_Command_Manage_Row *> &rows,
                   Renames *names, KelT_Textlist *errors) {
    std::vector<PjT_Scenario *> sources;
    for (PjT_Command_Manage_Row *r : rows)
        sources.push_back(r->index < 0 && !r->delete_mark && r->source && r->source->index >= 0
                              ? pj_project_scenario_get_at(p, r->source->index)
                              : nullptr);
    for (size_t i = 0; i < rows.size(); i++) {
        PjT_Command_Manage_Row *r = rows[i];
        if (r->index >= 0 || r->delete_mark) continue;
        /* Only a rename that failed can leave a scenario under this name. */
        PjT_Scenario *sc = names->holder(r->name) ? nullptr : pj_scenario_create(r->name);
        if (!sc) {
            Kel_Textlist_Append(errors,
                                ("Cannot create scenario (" + std::string(r->name) + ").").c_str());
            continue;
        }
        if (!sources[i]) pj_tool_scenario_files_overwrite(p, r->name);
        const int index = pj_project_scenario_count_get(p);
        if (pj_project_scenario_append(p, sc) != 1) {
            pj_scenario_destroy(sc);
            Kel_Textlist_Append(errors,
                                ("Cannot create scenario (" + std::string(r->name) + ").").c_str());
            continue;
        }
        r->index = index;
        names->hold(sc);
        if (sources[i]) pj_tool_scenario_duplicate(sources[i], sc, 1);
    }
}

/* Deletes the scenarios of the rows marked, in table order; the scenario
** to show becomes the project's current one as it then stands. */
void scenarios_delete(PjT_Project *p, const std::vector<PjT_Command_Manage_Row *> &rows,
                      PjT_Scenario **show) {
    for (PjT_Command_Manage_Row *r : rows) {
        if (!r->delete_mark || r->index < 0) continue;
        PjT_Scenario *sc = pj_project_scenario_get_at(p, r->index);
        if (!sc) continue;
        pj_tool_scenario_delete(sc);
        for (PjT_Command_Manage_Row *other : rows)
            if (other->index > r->index) other->index--;
        r->index = -1;
        *show = pj_project_current_scenario_get(p);
    }
}

/* Moves each scenario to the position of its row among the rows that
** have a scenario, keeping the rows' indexes those of the project.  The
** project's list is always the scenarios placed so far, then the others
** in their first order: a scenario's index is the count placed plus the
** others before it, counted in a tree of sums (log n a row, not a walk of
** the later rows per move). */
void scenarios_reorder(PjT_Project *p, const std::vector<PjT_Command_Manage_Row *> &rows) {
    const int count = pj_project_scenario_count_get(p);
    std::vector<PjT_Scenario *> first(static_cast<size_t>(count));
    std::vector<int> tree(static_cast<size_t>(count) + 1, 0); /* of the others, 1 each */
    auto add = [&](int at, int d) {
        for (int i = at + 1; i <= count; i += i & -i) tree[static_cast<size_t>(i)] += d;
    };
    auto before = [&](int at) {
        int n = 0;
        for (int i = at; i > 0; i -= i & -i) n += tree[static_cast<size_t>(i)];
        return n;
    };
    for (int i = 0; i < count; i++) {
        first[static_cast<size_t>(i)] = pj_project_scenario_get_at(p, i);
        add(i, 1);
    }
    int position = 0;
    for (PjT_Command_Manage_Row *r : rows) {
        const int at_first = r->index;
        if (at_first < 0 || at_first >= count) continue;
        const int from = position + before(at_first);
        if (from != position) pj_tool_scenario_reorder(first[static_cast<size_t>(at_first)], position);
        add(at_first, -1);
        r->index = position++;
    }
}

} // namespace

extern "C" {

void pj_command_manage_apply(PjT_Command_Manage_State *state, int selected,
                             const char *new_project_name) {
    KEL_FN("pj_command_manage_apply");
    if (!state) return;
    PjT_Project *p = state->project;
    const std::vector<PjT_Command_Manage_Row *> rows = rows_of(state);
    std::vector<PjT_Scenario *> scenarios;
    for (int i = 0; i < pj_project_scenario_count_get(p); i++)
        scenarios.push_back(pj_project_scenario_get_at(p, i));
    KelT_Textlist *errors = Kel_Textlist_Create();
    PjT_Scenario *show = pj_project_current_scenario_get(p);

    /* Renames: the import logs go where the project is going. */
    const std::string project_name = new_project_name ? new_project_name : pj_project_name_get(p);
    Renames names(p, project_name.c_str(), errors);
    for (PjT_Command_Manage_Row *r : rows)
        if (r->index >= static_cast<int>(scenarios.size())) r->index = -1;
    names.run(rows, scenarios);

    scenarios_add(p, rows, &names, errors);
    scenarios_delete(p, rows, &show);

    /* The scenario shown: a new "scenario1" when none is left. */
    if (pj_project_scenario_count_get(p) == 0) {
        pj_tool_scenario_files_overwrite(p, "scenario1");
        PjT_Scenario *sc = pj_scenario_create("scenario1");
        if (sc && pj_project_scenario_append(p, sc) == 1) show = sc;
        else pj_scenario_destroy(sc);
    } else if (selected >= 0 && selected < static_cast<int>(rows.size()) &&
               rows[static_cast<size_t>(selected)]->index >= 0) {
        show = pj_project_scenario_get_at(p, rows[static_cast<size_t>(selected)]->index);
    }
    if (!show) show = pj_project_current_scenario_make(p);
    if (show) pj_tool_scenario_existing_start(show);

    scenarios_reorder(p, rows);

    /* Simulation settings and the discard list in one pass; then the runs. */
    KelT_Ll_Desc *discard = Kel_Ll_Create(), *run = Kel_Ll_Create();
    for (PjT_Command_Manage_Row *r : rows) {
        PjT_Scenario *sc = r->index >= 0 ? pj_project_scenario_get_at(p, r->index) : nullptr;
        if (!sc) continue;
        if (configuration_changed(r)) {
            char program[OBJC_TEXT_SIZE];
            std::snprintf(program, sizeof program, "%s", r->program);
            /* A new scenario's set holds its program already. */
            if (r->is_new && !r->source)
                pj_tool_scenario_simulation_configuration_get(sc, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, program);
            if (pj_tool_scenario_simulation_configuration_set(
                    sc, r->duration, units_stored(r->units).c_str(), r->collect_count, r->seed,
                    r->log, program) != 1)
                Kel_Textlist_Append(errors, ("Cannot set the simulation of scenario (" +
                                             std::string(sc->name) + ").")
                                                .c_str());
        }
        if (r->discard && discard) Kel_Ll_Append_Tail(discard, sc);
    }
    if (Kel_Ll_Count(discard) > 0) pj_tool_scenario_results_discard(discard);
    for (PjT_Command_Manage_Row *r : rows) {
        PjT_Scenario *sc = r->index >= 0 ? pj_project_scenario_get_at(p, r->index) : nullptr;
        if (sc && r->collect && run) Kel_Ll_Append_Tail(run, sc);
    }
    if (Kel_Textlist_Count(errors) > 0) pj_command_errors_notify(errors);
    if (Kel_Ll_Count(run) > 0) pj_tool_scenario_list_execute(run, 0);

    if (new_project_name && pj_command_project_save_as_do(new_project_name) == -1)
        pj_command_project_save_failure_notify(PJC_SAVE_NOTICE_SAVE_AS);

    Kel_Ll_Destroy(discard);
    Kel_Ll_Destroy(run);
    Kel_Textlist_Destroy(errors);
    pj_command_manage_state_destroy(state);
}

int pj_command_scenarios_manage_ok_handle(HuxT_Control *ctl) {
    KEL_FN("pj_command_scenarios_manage_ok_handle");
    HuxT_Dbox *dialog = Hux_Ctl_Owner(ctl);
    auto *s = static_cast<PjT_Command_Manage_State *>(Hux_Dbox_State_Get(dialog));
    if (!s || Hux_Ctl_Table_Cell_Edit_Close(s->table) != 1) return 1;
    if (s != Hux_Dbox_State_Get(dialog)) return 1; /* the close's store took the dialog */
    const int selected = s->selected;
    const std::string name = static_cast<const char *>(Hux_Ctl_Data_Get(s->project_name))
                                 ? static_cast<const char *>(Hux_Ctl_Data_Get(s->project_name))
                                 : "";
    if (!pj_command_project_name_valid(name.c_str())) {
        Hux_Msg(1, ("Invalid project name: (" + name + ").").c_str(), "", "");
        return 1;
    }
    const bool rename = strcasecmp(name.c_str(), pj_project_name_get(s->project)) != 0;
    if (rename) {
        if (PjT_Project *other = pj_project_find(name.c_str())) {
            pj_project_destroy(other);
            Hux_Msg(1, "Project name already exists.", "", "");
            return 1;
        }
    }
    /* The edits apply to the window's project: another window's would be
    ** changed through its globals. */
    if (s->project != pj_tool_global_project_get()) {
        Hux_Msg(1, "The project of these scenarios is not the current one.", "", "");
        return 1;
    }
    Hux_Dbox_State_Set(dialog, nullptr);
    Hux_Dbox_Destroy(dialog);
    s->dialog = nullptr;
    pj_command_manage_apply(s, selected, rename ? name.c_str() : nullptr);
    return 1;
}

} /* extern "C" */
