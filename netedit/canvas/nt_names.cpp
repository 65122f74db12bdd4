/*
** Default names of placed objects: the highest index in use for a name
** template ("node_%d": a prefix, a decimal number, a suffix) among the
** sites or links of a subnet.
**
** Each template asked for is kept per model and subnet with the indexes
** its names use and their counts.  The first question gathers them from
** the subnet's names (one pass over the object base's name table); from
** then on every name that enters or leaves the table (the object base's
** name watch) updates the templates it matches, so each later question is
** one hash look-up and a map's last key.
*/
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nt_int.h"

namespace {

/* The indexes in use of one template and how many names use each: small
** indexes (the usual, numbered from 0 upwards) in an array, far ones in a
** map, and the highest in use kept. */
class Used {
public:
    void add(int n, int delta) {
        auto sit = sparse_.find(n);
        if (sit == sparse_.end() && n < dense_limit()) {
            size_t i = static_cast<size_t>(n);
            if (i >= dense_.size()) {
                if (delta < 0) return; /* never counted */
                dense_.resize(i + 1);
            }
            dense_[i] = std::max(0, dense_[i] + delta);
        } else if (sit != sparse_.end()) {
            if ((sit->second += delta) <= 0) sparse_.erase(sit);
        } else if (delta > 0) {
            sparse_[n] = delta;
        }
        if (delta > 0 && n > max_) max_ = n;
        if (delta < 0 && n == max_) max_find();
    }
    /* The highest index in use, -1 for none. */
    int max() const { return max_; }

private:
    /* Indexes below this go to the array: it never grows past a few
    ** times the names it counts. */
    int dense_limit() const { return 4 * (static_cast<int>(dense_.size()) + 1024); }
    void max_find() {
        while (!dense_.empty() && dense_.back() == 0) dense_.pop_back();
        max_ = static_cast<int>(dense_.size()) - 1;
        if (!sparse_.empty()) max_ = std::max(max_, sparse_.rbegin()->first);
    }
    std::vector<int> dense_;
    std::map<int, int> sparse_;
    int max_ = -1;
};

/* The indexes in use of each template asked for, by template key; a
** template stays once asked for, also when it empties. */
using Templates = std::unordered_map<std::string, Used>;

struct Model_Templates {
    std::unordered_map<int, Templates> by_subnet[2]; /* [0] sites, [1] links */
};

std::unordered_map<const NtT_Model *, Model_Templates> &models() {
    static std::unordered_map<const NtT_Model *, Model_Templates> m;
    return m;
}

/* The key of a template: the prefix's length, prefix and suffix.  key is
** overwritten (kept by callers to spare allocations). */
void key_set(std::string &key, size_t prefix_len, std::string_view prefix,
             std::string_view suffix) {
    key = std::to_string(prefix_len);
    key += ':';
    key += prefix;
    key += suffix;
}

/* Calls f(prefix_len, n, number_len) for every reading of name as prefix,
** canonical number n (0 .. INT_MAX), suffix. */
template <class F> void for_each_number(std::string_view name, F f) {
    const size_t len = name.size();
    for (size_t i = 0; i < len; i++) {
        if (name[i] < '0' || name[i] > '9') continue;
        if (name[i] == '0') {
            f(i, 0, static_cast<size_t>(1));
            continue;
        }
        long long v = 0;
        for (size_t j = i; j < len && name[j] >= '0' && name[j] <= '9'; j++) {
            v = v * 10 + (name[j] - '0');
            if (v > INT_MAX) break;
            f(i, static_cast<int>(v), j - i + 1);
        }
    }
}

/* The number name holds between prefix and suffix, or -1 when it does not
** read so (a canonical decimal number up to INT_MAX). */
long long template_number(std::string_view name, std::string_view prefix, std::string_view suffix) {
    const size_t fixed = prefix.size() + suffix.size();
    if (name.size() <= fixed || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return -1;
    std::string_view digits = name.substr(prefix.size(), name.size() - fixed);
    if (digits.size() > 1 && digits[0] == '0') return -1; /* not canonical */
    long long v = 0;
    for (char c : digits)
        if (c < '0' || c > '9' || (v = v * 10 + (c - '0')) > INT_MAX) return -1;
    return v;
}

/* The table asked for last: a tool naming one object after another in a
** subnet asks for the same template each time.  The tables' records stay
** where they are while others are added, so it holds until its model's
** tables are dropped. */
struct Last_Used {
    const NtT_Model *model = nullptr;
    int parent_id = 0, w = -1;
    std::string prefix, suffix;
    Used *used = nullptr;
} g_last_used;

/* The object base's name watch: keeps the templates asked for exact, and
** the canvas's hit index (nt_site_grid.cpp). */
void name_watch(NtT_Model *model, int parent_id, int which, const char *name, int delta,
                void *rec) {
    nt_site_grid_name_watch(model, parent_id, which, name, delta, rec);
    auto &all = models();
    if (all.empty()) return;
    auto mit = all.find(model);
    if (mit == all.end()) return;
    if (!name) { /* every table of the model dropped */
        if (g_last_used.model == model) g_last_used.used = nullptr;
        all.erase(mit);
        return;
    }
    auto sit = mit->second.by_subnet[which].find(parent_id);
    if (sit == mit->second.by_subnet[which].end()) return;
    Templates &templates = sit->second;
    std::string_view nv(name);
    /* A name matches a template in at most one reading: with few templates
    ** (the usual one or two) each is tried, else each reading of the name
    ** (their number grows with the square of its digits) is looked up. */
    if (templates.size() <= 4) {
        for (auto &[k, used] : templates) {
            std::string_view kv(k);
            size_t colon = kv.find(':');
            size_t plen = 0; /* the key's leading count (key_set) */
            for (char c : kv.substr(0, colon)) plen = plen * 10 + static_cast<size_t>(c - '0');
            std::string_view fixed = kv.substr(colon + 1);
            long long v = template_number(nv, fixed.substr(0, plen), fixed.substr(plen));
            if (v >= 0) used.add(static_cast<int>(v), delta);
        }
        return;
    }
    std::string key;
    for_each_number(nv, [&](size_t p, int n, size_t nlen) {
        key_set(key, p, nv.substr(0, p), nv.substr(p + nlen));
        auto tit = templates.find(key);
        if (tit != templates.end()) tit->second.add(n, delta);
    });
}

/* Installed when the library is loaded: the object base then reports
** every name change, whichever model it is made in. */
const bool watch_installed = (nt_objbase_name_watch_set(name_watch), true);

struct Gather {
    std::string_view prefix, suffix;
    Used *used;
};

void gather_name(const char *name, int count, void *data) {
    auto *g = static_cast<Gather *>(data);
    long long v = template_number(name, g->prefix, g->suffix);
    if (v >= 0) g->used->add(static_cast<int>(v), count);
}


/* The indexes in use of a template, gathered on its first question. */
const Used &template_used(NtT_Model *m, int parent_id, int w, std::string_view prefix,
                          std::string_view suffix) {
    Last_Used &last = g_last_used;
    if (last.used != nullptr && last.model == m && last.parent_id == parent_id && last.w == w &&
        last.prefix == prefix && last.suffix == suffix)
        return *last.used;
    std::string key;
    key_set(key, prefix.size(), prefix, suffix);
    auto [it, fresh] = models()[m].by_subnet[w][parent_id].try_emplace(key);
    if (fresh) {
        Gather g{prefix, suffix, &it->second};
        nt_objbase_names_visit(m, parent_id, 1 << w, gather_name, &g);
    }
    last.model = m;
    last.parent_id = parent_id;
    last.w = w;
    last.prefix.assign(prefix);
    last.suffix.assign(suffix);
    last.used = &it->second;
    return it->second;
}

} // namespace

extern "C" int nt_name_index_max(NtT_Model *m, int parent_id, int which, const char *prefix,
                                 const char *suffix) {
    KEL_FN("nt_name_index_max");
    (void)watch_installed;
    if (!m || !prefix || !suffix || !m->name_index) return -1;
    int best = -1;
    for (int w = 0; w < 2; w++) {
        if (!(which & (1 << w))) continue;
        best = std::max(best, template_used(m, parent_id, w, prefix, suffix).max());
    }
    return best;
}
