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

// Accepts 0 and any finite positive number. NaN and infinities fail isfinite, so no such value
// reaches the proportional arithmetic on elements.
bool value_ok(double v) { return std::isfinite(v) && v >= 0; }

// Demands a strictly positive length, so an empty interval (from equal to to) is refused as well.
// part() and lists_merged() divide by an element's range and depend on this.
void interval_check(double from, double to) {
    if (!std::isfinite(from) || !std::isfinite(to) || !(to > from))
        throw WytT_File_Exception("an interval's end is not after its start");
}

/* The part [a, b) of an element, its values in proportion of time. */
WytT_Data_Element part(const WytT_Data_Element &e, double a, double b) {
    // The caller keeps a and b inside the element. For [0, 10) with 100 bits, the part [5, 10) has
    // f = 0.5 and gets 50 bits.
    double f = (b - a) / e.get_range();
    return WytT_Data_Element(a, b, e.get_bits() * f, e.get_packets() * f);
}

/* Runs f, turning a failed allocation into the library's exception. */
template <class F> void guarded(F f) {
    // Only std::bad_alloc is translated; any other exception f throws, such as a
    // WytT_File_Exception from a nested call, passes through unchanged.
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
// An index out of range, negative ones included, gives null rather than an exception.
const WytT_Data_Element *WytT_Data_List::operator[](int index) const {
    return index >= 0 && index < size() ? &elements_[(size_t)index] : nullptr;
}

// The binary search works because elements are sorted and do not overlap, so their ends ascend
// too. Ends are exclusive: with [0, 10) and [20, 30), t = 10 skips the first element and finds the
// second, whose start is past 10, so the result is null; t = 20 finds the second. The pointer
// returned refers into the list and lasts only until the list changes.
const WytT_Data_Element *WytT_Data_List::find_overlap(double t, WytT_Data_Element *element) const {
    /* The first element ending after t; it holds t when it starts by t. */
    auto it = std::upper_bound(elements_.begin(), elements_.end(), t,
                               [](double v, const WytT_Data_Element &e) { return v < e.end_; });
    if (it == elements_.end() || it->start_ > t) return nullptr;
    // The caller's copy is written only on a hit; on a miss it keeps what it held.
    if (element) *element = *it;
    return &*it;
}

// Adds at the end only, which keeps the list sorted and free of overlap. All checks come before
// the list is touched, so a refused element leaves it as it was.
void WytT_Data_List::append(double start, double end, double bits, double packets) {
    interval_check(start, end);
    if (!value_ok(bits) || !value_ok(packets))
        throw WytT_File_Exception("an element's bits or packets are negative or not finite");
    // A start equal to the previous end is allowed, since ends are exclusive; gaps are allowed
    // too.
    if (!elements_.empty() && start < elements_.back().end_)
        throw WytT_File_Exception("an element starts before the one before it ends");
    guarded([&] { elements_.emplace_back(start, end, bits, packets); });
}

// Rebuilds the list with the range [from, to) replaced. Without a procedure the range becomes one
// element holding the given totals: [0, 10) with 100 bits, set over 5 to 15 with 60 bits, becomes
// [0, 5) with 50 and [5, 15) with 60. With a procedure, only the parts of existing elements inside
// the range are rewritten, and gaps stay gaps.
void WytT_Data_List::set(double from, double to, double bits, double packets,
                         WytT_Set_Proc proc) {
    interval_check(from, to);
    if (!value_ok(bits) || !value_ok(packets))
        throw WytT_File_Exception("the totals are negative or not finite");
    // The result is built aside and swapped in at the end, so an exception from an allocation or
    // from proc leaves the old elements in place.
    std::vector<WytT_Data_Element> out;
    guarded([&] {
        // Cutting at from and at to adds at most two elements to the old count, so this
        // reservation covers the whole pass.
        out.reserve(elements_.size() + 3);
        bool placed = false; /* the range's own element, without a procedure */
        for (const WytT_Data_Element &e : elements_) {
            // An element that merely touches the range, ending at from or starting at to, is
            // outside it and is copied whole.
            if (e.end_ <= from || e.start_ >= to) {
                // The range fell in a gap, or its overlapped elements are already done. If its
                // element is still missing it must go in before this later one, or the order would
                // break.
                if (!proc && !placed && e.start_ >= to) {
                    out.emplace_back(from, to, bits, packets);
                    placed = true;
                }
                out.push_back(e);
                continue;
            }
            // The piece before the range keeps its share by time; the piece after it is treated
            // likewise below. An element spanning the whole range yields both.
            if (e.start_ < from) out.push_back(part(e, e.start_, from));
            if (proc) {
                WytT_Data_Element in = part(e, std::max(e.start_, from), std::min(e.end_, to));
                // The results start as the current values, so a procedure that leaves them alone
                // keeps the part unchanged. It also receives the range's totals as given, not
                // scaled to this part.
                double nb = in.bits_, np = in.packets_;
                proc(in.start_, in.end_, in.bits_, in.packets_, bits, packets, nb, np);
                in.bits_ = value_ok(nb) ? nb : 0;
                in.packets_ = value_ok(np) ? np : 0;
                out.push_back(in);
            } else if (!placed) {
                // Later elements overlapping the same range find placed set and add nothing more
                // for it, so their inside parts are dropped.
                out.emplace_back(from, to, bits, packets);
                placed = true;
            }
            if (e.end_ > to) out.push_back(part(e, to, e.end_));
        }
        // Reached with placed unset when the list is empty or every element ends by from.
        if (!proc && !placed) out.emplace_back(from, to, bits, packets);
    });
    elements_.swap(out);
}

/* ========================================================================
** The manager: locations, sources and destinations, data
*/

WytT_Manager::WytT_Manager(int) {}

WytT_Manager::~WytT_Manager() = default;

namespace {

/* The first entry of a sorted array whose id is not below id. */
template <class V> auto id_lower_bound(V &v, int id) {
    return std::lower_bound(v.begin(), v.end(), id, [](const auto &e, int i) { return e.id < i; });
}

} // namespace

// Remembers the index of the last hit, which spares the search when the same source is asked for
// repeatedly. The index may go stale when sources are inserted or removed, so its bound and id are
// checked before use. Even const lookups update it.
const WytT_Manager::Source *WytT_Manager::source_find(int id) const {
    if (last_source_ < sources_.size() && sources_[last_source_].id == id) return &sources_[last_source_];
    auto it = id_lower_bound(sources_, id);
    if (it == sources_.end() || it->id != id) return nullptr;
    last_source_ = (size_t)(it - sources_.begin());
    return &*it;
}

WytT_Manager::Source *WytT_Manager::source_find(int id) {
    return const_cast<Source *>(static_cast<const WytT_Manager *>(this)->source_find(id));
}

// Finds or creates the source, keeping the array sorted. Creating one may move the others, so
// pointers and references to sources obtained earlier must not be used afterwards.
WytT_Manager::Source &WytT_Manager::source_at(int id) {
    if (sources_.empty() || sources_.back().id < id) { /* in order: appended */
        sources_.push_back(Source{id, {}});
        return sources_.back();
    }
    auto it = id_lower_bound(sources_, id);
    if (it == sources_.end() || it->id != id) it = sources_.insert(it, Source{id, {}});
    return *it;
}

const WytT_Manager::Destination *WytT_Manager::destination_find(const Source &s, int id) {
    auto it = id_lower_bound(s.destinations, id);
    return it == s.destinations.end() || it->id != id ? nullptr : &*it;
}

// Finds or creates the destination in id order, with an empty list when new. The reference is good
// until the source's destinations next change.
WytT_Data_List &WytT_Manager::destination_at(Source &s, int id) {
    std::vector<Destination> &v = s.destinations;
    if (v.empty() || v.back().id < id) {
        v.push_back(Destination{id, WytT_Data_List(true)});
        return v.back().list;
    }
    auto it = id_lower_bound(v, id);
    if (it == v.end() || it->id != id) it = v.insert(it, Destination{id, WytT_Data_List(true)});
    return it->list;
}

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

// A name already known gives its existing id and does not mark the traffic as changed. New ids
// come from next_id_, which is advanced once both maps hold the entry.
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

// Removes every use of the id along with the name: the source with all its destinations, then the
// id as a destination of each other source. This keeps the rule that each id in the arrays names a
// location, which merge() needs when it looks names up. An unknown id does nothing.
void WytT_Manager::remove_mapping(int id) {
    auto it = locations_.find(id);
    if (it == locations_.end()) return;
    if (Source *s = source_find(id)) sources_.erase(sources_.begin() + (s - sources_.data()));
    for (Source &s : sources_) {
        auto d = id_lower_bound(s.destinations, id);
        if (d != s.destinations.end() && d->id == id) s.destinations.erase(d);
    }
    // The name entry goes first because its key is read through it, which the next erase
    // invalidates.
    location_ids_.erase(it->second);
    locations_.erase(it);
    need_saving_ = true;
}

const char *WytT_Manager::get_location_name(int id) const {
    auto it = locations_.find(id);
    return it == locations_.end() ? nullptr : it->second.c_str();
}

// Here i is a position in ascending id order, not an id, so adding or removing a source can shift
// it. Out of range gives -1.
int WytT_Manager::get_source_id(int i) const {
    return i < 0 || i >= get_num_sources() ? -1 : sources_[(size_t)i].id;
}

void WytT_Manager::add_source(int id, int) {
    check_location(id);
    if (source_find(id)) return;
    guarded([&] { source_at(id); });
    need_saving_ = true;
}

void WytT_Manager::remove_source(int id) {
    Source *s = source_find(id);
    if (!s) return;
    sources_.erase(sources_.begin() + (s - sources_.data()));
    need_saving_ = true;
}

// An unknown source counts as having no destinations.
int WytT_Manager::get_num_destinations(int source) const {
    const Source *s = source_find(source);
    return s ? (int)s->destinations.size() : 0;
}

int WytT_Manager::get_destination_id(int source, int j) const {
    const Source *s = source_find(source);
    if (!s || j < 0 || j >= (int)s->destinations.size()) return -1;
    return s->destinations[(size_t)j].id;
}

bool WytT_Manager::is_destination_id(int source, int destination) const {
    const Source *s = source_find(source);
    return s && destination_find(*s, destination);
}

// Creates the source too if it is not there yet. An existing pair keeps its data and leaves
// need_saving_ alone.
void WytT_Manager::add_destination(int source, int destination, bool) {
    check_location(source);
    check_location(destination);
    if (is_destination_id(source, destination)) return;
    guarded([&] { destination_at(source_at(source), destination); });
    need_saving_ = true;
}

void WytT_Manager::remove_destination(int source, int destination) {
    Source *s = source_find(source);
    if (!s) return;
    auto d = id_lower_bound(s->destinations, destination);
    if (d == s->destinations.end() || d->id != destination) return;
    s->destinations.erase(d);
    need_saving_ = true;
}

// Returns a separate list that the caller owns and must delete, and never null: an unknown pair
// gives an empty list. Changes to it do not reach the manager until it is handed to insert_data().
WytT_Data_List *WytT_Manager::get_data(int source, int destination) const {
    auto *list = new (std::nothrow) WytT_Data_List(true);
    if (!list) throw WytT_Mem_Exception("memory ran out");
    const Source *s = source_find(source);
    const Destination *d = s ? destination_find(*s, destination) : nullptr;
    if (!d) return list;
    try {
        *list = d->list;
    } catch (const std::bad_alloc &) {
        delete list;
        throw WytT_Mem_Exception("memory ran out");
    }
    return list;
}

// Replaces the pair's data, creating the pair if needed; a null list stores an empty one.
void WytT_Manager::insert_data(int source, int destination, const WytT_Data_List *list) {
    check_location(source);
    check_location(destination);
    guarded([&] {
        // Copied before the pair is created, so a failed copy adds no source or destination.
        WytT_Data_List copy = list ? *list : WytT_Data_List(true);
        destination_at(source_at(source), destination) = std::move(copy);
    });
    need_saving_ = true;
}

// Takes over the elements instead of copying them.
void WytT_Manager::insert_data(int source, int destination, WytT_Data_List &&list) {
    check_location(source);
    check_location(destination);
    guarded([&] { destination_at(source_at(source), destination).elements_ = std::move(list.elements_); });
    // A moved-from vector has no promised content, so it is emptied explicitly.
    list.elements_.clear();
    need_saving_ = true;
}

// Empties the pair's list but keeps the destination, unlike remove_destination(). Nothing is
// marked as changed when there was no data to drop.
void WytT_Manager::remove_data(int source, int destination) {
    Source *s = source_find(source);
    if (!s) return;
    auto d = id_lower_bound(s->destinations, destination);
    if (d == s->destinations.end() || d->id != destination || d->list.elements_.empty()) return;
    d->list.elements_.clear();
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

// The flag is cleared only after write_file() returns, so if it throws, the traffic still counts
// as unsaved.
void WytT_Manager::save() {
    if (file_.empty()) throw WytT_File_Exception("the traffic is attached to no file");
    write_file(file_.c_str());
    need_saving_ = false;
}

// Writes a copy elsewhere: the attached file stays the same, and need_saving_ is not cleared.
void WytT_Manager::save_as(const char *name) {
    if (!name || Kel_Valid_Name(name) != 1)
        throw WytT_File_Exception(std::string("\"") + (name ? name : "") +
                                  "\" is not a valid traffic file name");
    write_file(name);
}

void WytT_Manager::modify_data(WytT_Modify_Proc proc, void *user_data) {
    if (!proc) return;
    for (Source &s : sources_)
        for (Destination &d : s.destinations) {
            /* One pass over each pair's contiguous elements; a value that is
            ** not a finite number of 0 or more (NaN fails both tests) is 0. */
            WytT_Data_Element *e = d.list.elements_.data();
            WytT_Data_Element *const end = e + d.list.elements_.size();
            for (; e != end; ++e) {
                // Current values go in as nb and np, which also receive the results, so a
                // procedure that sets neither leaves the element as it was.
                double nb = e->bits_, np = e->packets_;
                proc(e->start_, e->end_, nb, np, user_data, nb, np);
                e->bits_ = value_ok(nb) ? nb : 0;
                e->packets_ = value_ok(np) ? np : 0;
            }
        }
    need_saving_ = true;
}

namespace {

// Mode 1 takes the smaller, mode 2 the sum, and any other value the larger.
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
        // An element partly swept already counts from the sweep's position; an exhausted list
        // counts as infinitely far, so the other one decides the start.
        double sa = a ? std::max(a->get_start_time(), at) : INFINITY;
        double sb = b ? std::max(b->get_start_time(), at) : INFINITY;
        // Jumps straight over time that neither list covers, so no piece is made for it.
        double start = std::min(sa, sb);
        /* The piece runs to the next boundary of either list. */
        double end = INFINITY;
        for (const WytT_Data_Element *e : {a, b}) {
            if (!e) continue;
            double s = std::max(e->get_start_time(), at);
            // An element that begins later bounds the piece by its start, one already running by
            // its end.
            end = std::min(end, s > start ? s : e->get_end_time());
        }
        auto share = [&](const WytT_Data_Element *e, double *bits, double *packets) {
            *bits = *packets = 0;
            // An element that has not begun by this piece contributes 0.
            if (!e || e->get_start_time() > start || e->get_end_time() < end) return;
            // The share is of the element's full range, not of what remains of it, so the pieces
            // of one element add up to its totals.
            double f = (end - start) / e->get_range();
            *bits = e->get_bits() * f;
            *packets = e->get_packets() * f;
        };
        double ab, ap, bb, bp;
        share(a, &ab, &ap);
        share(b, &bb, &bp);
        out.emplace_back(start, end, combined(ab, bb, mode), combined(ap, bp, mode));
        at = end;
        // Both may advance in one step when the two elements end together.
        if (a && a->get_end_time() <= at) i++;
        if (b && b->get_end_time() <= at) j++;
    }
    return out;
}

} // namespace

// Merging a list with itself changes nothing, even in mode 2. Otherwise the result is complete
// before it replaces the elements being read.
void WytT_Data_List::merge(const WytT_Data_List &other, int mode) {
    if (&other == this) return;
    guarded([&] { elements_ = lists_merged(*this, other, mode); });
}

// Works in three steps: map the other manager's ids to this one's by location name, build the
// merged lists aside, then move everything into a new source array. The sources stay untouched
// until the last step, though names mapped earlier have already been added. The other manager is
// only read.
void WytT_Manager::merge(const WytT_Manager &other, int mode) {
    if (&other == this) return;
    guarded([&] {
        /* Each of the other's ids mapped here once, in the order they are
        ** met (so new ids come as they would one name at a time). */
        std::unordered_map<int, int> here;
        auto mapped = [&](int id) {
            auto it = here.find(id);
            if (it != here.end()) return it->second;
            // Locations are matched by name because the same id may stand for different places in
            // the two managers.
            const int mine = add_mapping(other.locations_.at(id).c_str());
            here.emplace(id, mine);
            return mine;
        };
        /* The other's pairs under this manager's ids, sorted as its own. */
        struct Incoming {
            int id;
            const WytT_Data_List *list;
        };
        struct Incoming_Source {
            int id;
            std::vector<Incoming> destinations;
        };
        auto by_id = [](const auto &x, const auto &y) { return x.id < y.id; };
        std::vector<Incoming_Source> in;
        in.reserve(other.sources_.size());
        for (const Source &s : other.sources_) {
            Incoming_Source is{mapped(s.id), {}};
            is.destinations.reserve(s.destinations.size());
            for (const Destination &d : s.destinations) is.destinations.push_back({mapped(d.id), &d.list});
            // Mapping can change the order: ids 1 and 2 there may be 7 and 3 here. The walks below
            // need ascending ids.
            std::sort(is.destinations.begin(), is.destinations.end(), by_id);
            in.push_back(std::move(is));
        }
        std::sort(in.begin(), in.end(), by_id);

        /* Everything that allocates first: each incoming source's new
        ** destinations, a pair of both or of the other folded, a pair of
        ** this manager's alone left to be moved over (place in the new
        ** array, place in the old). */
        struct Built {
            std::vector<Destination> destinations;
            std::vector<std::pair<size_t, size_t>> kept;
        };
        const WytT_Data_List none(true);
        // Runs parallel to in: built[k] holds the destinations for in[k].
        std::vector<Built> built(in.size());
        size_t count = sources_.size();
        for (size_t k = 0; k < in.size(); k++) {
            const Source *mine = source_find(in[k].id);
            // Counts this manager's sources plus the incoming ones it lacks, which is the exact
            // size of the final array.
            if (!mine) count++;
            static const std::vector<Destination> no_destinations;
            const std::vector<Destination> &old = mine ? mine->destinations : no_destinations;
            const std::vector<Incoming> &add = in[k].destinations;
            Built &b = built[k];
            b.destinations.reserve(old.size() + add.size());
            size_t i = 0, j = 0;
            // Walks two sorted id lists together. With 1 and 3 here and 2 and 3 incoming, 1 is
            // kept, 2 is merged with the empty list, and 3 is merged from both.
            while (i < old.size() || j < add.size()) {
                if (j == add.size() || (i < old.size() && old[i].id < add[j].id)) {
                    // Notes both places before either index moves on; the empty list pushed next
                    // is a placeholder filled in the last step.
                    b.kept.emplace_back(b.destinations.size(), i);
                    b.destinations.push_back(Destination{old[i++].id, WytT_Data_List(true)});
                    continue;
                }
                const bool both = i < old.size() && old[i].id == add[j].id;
                Destination d{add[j].id, WytT_Data_List(true)};
                d.list.elements_ = lists_merged(both ? old[i].list : none, *add[j].list, mode);
                b.destinations.push_back(std::move(d));
                if (both) i++;
                j++;
            }
        }
        std::vector<Source> all;
        // With the room reserved, the push_backs below cannot reallocate, so a memory failure
        // cannot strike once sources have begun to be moved out.
        all.reserve(count);

        /* Then only moves: the sources in id order, old and new. */
        size_t i = 0;
        // Runs one round past the last incoming source to carry over the remaining own ones. With
        // 1, 4 and 6 here and 4 and 5 incoming, the order is 1, merged 4, 5, 6.
        for (size_t k = 0;; k++) {
            while (i < sources_.size() && (k == in.size() || sources_[i].id < in[k].id))
                all.push_back(std::move(sources_[i++]));
            if (k == in.size()) break;
            Built &b = built[k];
            if (i < sources_.size() && sources_[i].id == in[k].id) {
                // Only the placeholders are filled; the pairs present on both sides already hold
                // their merged elements. The old source is then skipped, since the new entry
                // replaces it.
                for (const auto &kept : b.kept)
                    b.destinations[kept.first].list.elements_ =
                        std::move(sources_[i].destinations[kept.second].list.elements_);
                i++;
            }
            all.push_back(Source{in[k].id, std::move(b.destinations)});
        }
        // The emptied old sources end up in all and are destroyed with it.
        sources_.swap(all);
    });
    need_saving_ = true;
}
