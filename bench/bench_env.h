/*
** What the network editor benchmarks share: the test kit's installed
** environment over the real object table with drawing off and model files
** in a private folder, and nodes placed the way a user's placement makes
** them.
*/
#ifndef BENCH_ENV_H
#define BENCH_ENV_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "nme_testkit_netenv.h"

namespace bench {

struct Env {
    tk::Net_Env net; /* over the real object table, drawing off */
    NtT_Env_State *env = net.env;
    std::string dir = net.dir(); /* the model folder, removed with the environment */

    /* tag names the folder: <tmp>/nme_bench_<tag>_<pid>_<n>. */
    explicit Env(const char *tag, bool show_top = false)
        : net(std::string("nme_bench_") + tag, {tk::Table::Real, true, show_top, false}) {}

    NtT_Model *model() { return env->model; }

    /* Empties the model down to its top subnet, made current. */
    void clear() {
        nt_model_free(model());
        nt_model_init(model());
        nt_model_top_subnet_add(model());
        model()->current_subnet = 0;
    }
};

/* Places n fixed nodes in the current subnet, each with the default name a
** placement gives, on a grid of the given columns from (x0, y0) with the
** steps dx and dy; false when one is refused. */
inline bool nodes_place(int n, int columns, double x0, double y0, double dx, double dy) {
    int row = nt_site_type_id(NtC_Site_Fixed_Node);
    AttrT_Def *defs = obj_attr_def_array_get(row);
    int count = obj_attr_def_count_get(row);
    char name[OBJC_TEXT_SIZE];
    for (int i = 0; i < n; i++) {
        nt_site_new_name(NtC_Site_Fixed_Node, name);
        double x = x0 + (i % columns) * dx, y = y0 + (i / columns) * dy;
        NtT_Site *site = nullptr;
        if (nt_site_locate_core(NtC_Site_Fixed_Node, defs, count, nullptr, "fixed", nullptr,
                                nullptr, name, x, y, 0, 0, &site) != 1)
            return false;
    }
    return true;
}

/* The limit of object creation: a plain loop doing what an object needs
** at the least, allocating the record, its 14 attributes and its name,
** and inserting it into two hash maps (by id and by name).  run makes n
** such records (after freeing those of the run before); the records live
** until the next run or the loop's end. */
class Plain_Loop {
public:
    ~Plain_Loop() { clear(); }
    void clear() {
        for (Record *r : records_) {
            free(r->attrs);
            free(r->name);
            free(r);
        }
        records_.clear();
        by_id_ = {};
        by_name_ = {};
    }
    /* Frees the last run's records and reserves for n (not part of what a
    ** run costs). */
    void prepare(int n) {
        clear();
        records_.reserve(static_cast<size_t>(n));
    }
    /* The size of the name index, for the caller to keep. */
    size_t run(int n) {
        char name[OBJC_TEXT_SIZE];
        for (int i = 0; i < n; i++) {
            auto *r = static_cast<Record *>(calloc(1, sizeof(Record)));
            r->attrs = static_cast<ObjT_Attr *>(calloc(14, sizeof(ObjT_Attr)));
            int len = snprintf(name, sizeof name, "node_%d", i);
            r->name = static_cast<char *>(malloc(static_cast<size_t>(len) + 1));
            memcpy(r->name, name, static_cast<size_t>(len) + 1);
            r->site.id = i + 1;
            records_.push_back(r);
            by_id_.emplace(r->site.id, r);
            by_name_.emplace(std::string(r->name, static_cast<size_t>(len)), r);
        }
        return by_name_.size();
    }

private:
    struct Record {
        NtT_Site site;
        ObjT_Attr *attrs;
        char *name;
    };
    std::vector<Record *> records_;
    std::unordered_map<int, Record *> by_id_;
    std::unordered_map<std::string, Record *> by_name_;
};

/* Pastes the network clipboard into the subnet shown (its data snd) by
** dragging the outline so that its corner lands on (x, y); the message of
** the paste is the toolkit's last. */
inline void paste_at(NtT_Subnet_Data *snd, double x, double y) {
    nt_obj_paste();
    HuxT_Point from, to;
    nt_unit_to_virtual(snd, NtI_Ref_Coord[0], NtI_Ref_Coord[1], &from);
    nt_unit_to_virtual(snd, x, y, &to);
    hux::driver::press(0, 0);
    hux::driver::drag(to.x - from.x, to.y - from.y);
}

} // namespace bench

#endif /* BENCH_ENV_H */
