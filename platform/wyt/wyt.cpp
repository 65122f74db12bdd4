/*
** This is the implementation of the traffic data library stand-in's
** records: data lists with their set, the manager's locations, sources,
** destinations and data, its modification pass and its merge.  The
** traffic file is wyt_file.cpp's.
*/
#include "wyt.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "kel.h"

namespace {

bool value_ok(double v) { return std::isfinite(v) && v >= 0; }

void interval_check(double from, double to) {
    if (!std::isfinite(from) || !std::isfinite(to) || !(to > from))
        throw WytT_File_Exception("an interval's end is not after its start");
}

/* The part [a, b) of an element, its values in proportion of time. */
WytT_Data_Element part(const WytT_Data_Element &e, double a, double b) {
    double f = (b - a) / e.get_range();
    return WytT_Data_Element(a, b, e.get_bits() * f, e.get_packets() * f);
}

/* Runs f, turning a failed allocation into the library's exception. */
template <class F> void guarded(F f) {
    try {
        f();
    } catch (const std::bad_alloc &) {
        throw WytT_Mem_Exception("memory ran out");
    }
}

} // namespace

/* ========================================================================
** Data lists
*/

WytT_Data_List::WytT_Data_List(bool) {}

const WytT_Data_Element *WytT_Data_List::head() const {
    return elements_.empty() ? nullptr : &elements_.front();
}
const WytT_Data_Element *WytT_Data_List::tail() const {
    return elements_.empty() ? nullptr : &elements_.back();
}
const WytT_Data_Element *WytT_Data_List::operator[](int index) const {
    return index >= 0 && index < size() ? &elements_[(size_t)index] : nullptr;
}

const WytT_Data_Element *WytT_Data_List::find_overlap(double t, WytT_Data_Element *element) const {
    /* The first element ending after t; it holds t when it starts by t. */
    auto it = std::upper_bound(elements_.begin(), elements_.end(), t,
                               [](double v, const WytT_Data_Element &e) { return v < e.end_; });
    if (it == elements_.end() || it->start_ > t) return nullptr;
    if (element) *element = *it;
    return &*it;
}

void WytT_Data_List::append(double start, double end, double bits, double packets) {
    interval_check(start, end);
    if (!value_ok(bits) || !value_ok(packets))
        throw WytT_File_Exception("an element's bits or packets are negative or not finite");
    if (!elements_.empty() && start < elements_.back().end_)
        throw WytT_File_Exception("an element starts before the one before it ends");
    guarded([&] { elements_.emplace_back(start, end, bits, packets); });
}

void WytT_Data_List::set(double from, double to, double bits, double packets,
                         WytT_Set_Proc proc) {
    interval_check(from, to);
    if (!value_ok(bits) || !value_ok(packets))
        throw WytT_File_Exception("the totals are negative or not finite");
    std::vector<WytT_Data_Element> out;
    guarded([&] {
        out.reserve(elements_.size() + 3);
        bool placed = false; /* the range's own element, without a procedure */
        for (const WytT_Data_Element &e : elements_) {
            if (e.end_ <= from || e.start_ >= to) {
                if (!proc && !placed && e.start_ >= to) {
                    out.emplace_back(from, to, bits, packets);
                    placed = true;
                }
                out.push_back(e);
                continue;
            }
            if (e.start_ < from) out.push_back(part(e, e.start_, from));
            if (proc) {
                WytT_Data_Element in = part(e, std::max(e.start_, from), std::min(e.end_, to));
                double nb = in.bits_, np = in.packets_;
                proc(in.start_, in.end_, in.bits_, in.packets_, bits, packets, nb, np);
                in.bits_ = value_ok(nb) ? nb : 0;
                in.packets_ = value_ok(np) ? np : 0;
                out.push_back(in);
            } else if (!placed) {
                out.emplace_back(from, to, bits, packets);
                placed = true;
            }
            if (e.end_ > to) out.push_back(part(e, to, e.end_));
        }
        if (!proc && !placed) out.emplace_back(from, to, bits, packets);
    });
    elements_.swap(out);
}

/* ========================================================================
** The manager: locations, sources and destinations, data
*/

WytT_Manager::WytT_Manager(int) {}

WytT_Manager::~WytT_Manager() = default;

void WytT_Manager::check_location(int id) const {
    if (!locations_.count(id))
        throw WytT_File_Exception("location id " + std::to_string(id) + " names no location");
}

int WytT_Manager::get_location_id(const char *full_name) const {
    auto it = location_ids_.find(full_name ? full_name : "");
    if (it == location_ids_.end())
        throw WytT_File_Exception(std::string("no location is named \"") +
                                  (full_name ? full_name : "") + "\"");
    return it->second;
}

int WytT_Manager::add_mapping(const char *full_name) {
    std::string name(full_name ? full_name : "");
    auto it = location_ids_.find(name);
    if (it != location_ids_.end()) return it->second;
    /* The traffic file is UTF-8 text: a name it cannot hold is refused
    ** here rather than making the next save unreadable. */
    if (Kel_Str_Utf8_Valid(name.c_str()) != 1)
        throw WytT_File_Exception("a location name is not UTF-8 text");
    int id = next_id_;
    guarded([&] {
        locations_.emplace(id, name);
        location_ids_.emplace(name, id);
    });
    next_id_++;
    need_saving_ = true;
    return id;
}

void WytT_Manager::remove_mapping(int id) {
    auto it = locations_.find(id);
    if (it == locations_.end()) return;
    shape_changed();
    sources_.erase(id);
    for (auto &s : sources_) s.second.erase(id);
    location_ids_.erase(it->second);
    locations_.erase(it);
    need_saving_ = true;
}

const char *WytT_Manager::get_location_name(int id) const {
    auto it = locations_.find(id);
    return it == locations_.end() ? nullptr : it->second.c_str();
}

int WytT_Manager::get_source_id(int i) const {
    if (i < 0 || i >= get_num_sources()) return -1;
    Source_Cursor &c = source_cursor_;
    if (c.shape != shape_ || i < c.at) c = {shape_, 0, sources_.begin()};
    c.it = std::next(c.it, i - c.at);
    c.at = i;
    return c.it->first;
}

void WytT_Manager::add_source(int id, int) {
    check_location(id);
    if (sources_.count(id)) return;
    shape_changed();
    guarded([&] { sources_[id]; });
    need_saving_ = true;
}

void WytT_Manager::remove_source(int id) {
    shape_changed();
    if (sources_.erase(id)) need_saving_ = true;
}

int WytT_Manager::get_num_destinations(int source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? 0 : (int)it->second.size();
}

int WytT_Manager::get_destination_id(int source, int j) const {
    Destination_Cursor &c = destination_cursor_;
    if (c.shape != shape_ || c.source != source || j < c.at) {
        auto it = sources_.find(source);
        if (it == sources_.end()) return -1;
        c = {shape_, source, 0, (int)it->second.size(), it->second.begin()};
    }
    if (j < 0 || j >= c.count) return -1;
    c.it = std::next(c.it, j - c.at);
    c.at = j;
    return c.it->first;
}

bool WytT_Manager::is_destination_id(int source, int destination) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.count(destination);
}

void WytT_Manager::add_destination(int source, int destination, bool) {
    check_location(source);
    check_location(destination);
    if (is_destination_id(source, destination)) return;
    shape_changed();
    guarded([&] { sources_[source][destination]; });
    need_saving_ = true;
}

void WytT_Manager::remove_destination(int source, int destination) {
    auto it = sources_.find(source);
    shape_changed();
    if (it != sources_.end() && it->second.erase(destination)) need_saving_ = true;
}

WytT_Data_List *WytT_Manager::get_data(int source, int destination) const {
    auto *list = new (std::nothrow) WytT_Data_List(true);
    if (!list) throw WytT_Mem_Exception("memory ran out");
    auto s = sources_.find(source);
    if (s == sources_.end()) return list;
    auto d = s->second.find(destination);
    if (d == s->second.end()) return list;
    try {
        *list = d->second;
    } catch (const std::bad_alloc &) {
        delete list;
        throw WytT_Mem_Exception("memory ran out");
    }
    return list;
}

void WytT_Manager::insert_data(int source, int destination, const WytT_Data_List *list) {
    check_location(source);
    check_location(destination);
    shape_changed();
    guarded([&] {
        WytT_Data_List copy = list ? *list : WytT_Data_List(true);
        sources_[source][destination] = std::move(copy);
    });
    need_saving_ = true;
}

void WytT_Manager::insert_data(int source, int destination, WytT_Data_List &&list) {
    check_location(source);
    check_location(destination);
    shape_changed();
    guarded([&] { sources_[source][destination].elements_ = std::move(list.elements_); });
    list.elements_.clear();
    need_saving_ = true;
}

void WytT_Manager::remove_data(int source, int destination) {
    auto s = sources_.find(source);
    if (s == sources_.end()) return;
    auto d = s->second.find(destination);
    if (d == s->second.end() || d->second.elements_.empty()) return;
    d->second.elements_.clear();
    need_saving_ = true;
}

/* ========================================================================
** Files, modification and merge
*/

void WytT_Manager::attach(const char *name) {
    if (!name || Kel_Valid_Name(name) != 1)
        throw WytT_File_Exception(std::string("\"") + (name ? name : "") +
                                  "\" is not a valid traffic file name");
    guarded([&] { file_ = name; });
}

void WytT_Manager::detach() { file_.clear(); }

void WytT_Manager::save() {
    if (file_.empty()) throw WytT_File_Exception("the traffic is attached to no file");
    write_file(file_.c_str());
    need_saving_ = false;
}

void WytT_Manager::save_as(const char *name) {
    if (!name || Kel_Valid_Name(name) != 1)
        throw WytT_File_Exception(std::string("\"") + (name ? name : "") +
                                  "\" is not a valid traffic file name");
    write_file(name);
}

void WytT_Manager::modify_data(WytT_Modify_Proc proc, void *user_data) {
    if (!proc) return;
    for (auto &s : sources_)
        for (auto &d : s.second) {
            /* One pass over each pair's contiguous elements; a value that is
            ** not a finite number of 0 or more (NaN fails both tests) is 0. */
            WytT_Data_Element *e = d.second.elements_.data();
            WytT_Data_Element *const end = e + d.second.elements_.size();
            for (; e != end; ++e) {
                double nb = e->bits_, np = e->packets_;
                proc(e->start_, e->end_, nb, np, user_data, nb, np);
                e->bits_ = value_ok(nb) ? nb : 0;
                e->packets_ = value_ok(np) ? np : 0;
            }
        }
    need_saving_ = true;
}

namespace {

double combined(double a, double b, int mode) {
    return mode == 1 ? std::min(a, b) : mode == 2 ? a + b : std::max(a, b);
}

/* The two lists combined interval by interval: wherever either has an
** element, the parts of both there (0 where one has none) combined. */
std::vector<WytT_Data_Element> lists_merged(const WytT_Data_List &x, const WytT_Data_List &y,
                                            int mode) {
    std::vector<WytT_Data_Element> out;
    size_t i = 0, j = 0;
    int n = x.size(), m = y.size();
    double at = -INFINITY; /* the sweep's position */
    while (i < (size_t)n || j < (size_t)m) {
        const WytT_Data_Element *a = i < (size_t)n ? x[(int)i] : nullptr;
        const WytT_Data_Element *b = j < (size_t)m ? y[(int)j] : nullptr;
        double sa = a ? std::max(a->get_start_time(), at) : INFINITY;
        double sb = b ? std::max(b->get_start_time(), at) : INFINITY;
        double start = std::min(sa, sb);
        /* The piece runs to the next boundary of either list. */
        double end = INFINITY;
        for (const WytT_Data_Element *e : {a, b}) {
            if (!e) continue;
            double s = std::max(e->get_start_time(), at);
            end = std::min(end, s > start ? s : e->get_end_time());
        }
        auto share = [&](const WytT_Data_Element *e, double *bits, double *packets) {
            *bits = *packets = 0;
            if (!e || e->get_start_time() > start || e->get_end_time() < end) return;
            double f = (end - start) / e->get_range();
            *bits = e->get_bits() * f;
            *packets = e->get_packets() * f;
        };
        double ab, ap, bb, bp;
        share(a, &ab, &ap);
        share(b, &bb, &bp);
        out.emplace_back(start, end, combined(ab, bb, mode), combined(ap, bp, mode));
        at = end;
        if (a && a->get_end_time() <= at) i++;
        if (b && b->get_end_time() <= at) j++;
    }
    return out;
}

} // namespace

void WytT_Data_List::merge(const WytT_Data_List &other, int mode) {
    if (&other == this) return;
    guarded([&] { elements_ = lists_merged(*this, other, mode); });
}

void WytT_Manager::merge(const WytT_Manager &other, int mode) {
    if (&other == this) return;
    shape_changed();
    guarded([&] {
        /* Each of the other's ids mapped here once, in the order they are
        ** met (so new ids come as they would one name at a time). */
        std::unordered_map<int, int> here;
        auto mapped = [&](int id) {
            auto it = here.find(id);
            if (it != here.end()) return it->second;
            const int mine = add_mapping(other.locations_.at(id).c_str());
            here.emplace(id, mine);
            return mine;
        };
        for (const auto &s : other.sources_) {
            const int src = mapped(s.first);
            std::map<int, WytT_Data_List> &to = sources_[src];
            for (const auto &d : s.second) {
                WytT_Data_List &mine = to[mapped(d.first)];
                mine.elements_ = lists_merged(mine, d.second, mode);
            }
        }
    });
    need_saving_ = true;
}
