/*
** The generators of rapid configuration: the frame every topology
** dialog's OK follows (read, check, test the bounds, hide, deselect,
** create, release, mark the model changed), the cancel procedures, the
** four topologies on a circle (ring, star, full mesh, randomized mesh), the
** bus, the tree and the unconnected net.
*/
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include <initializer_list>

#include "rapid/nt_rapid.h"

namespace {
NtT_Rapid_Data *rd() { return NtI_Rapid_Data_Ptr; }

// The generators call this before run_begin, so after a refusal the dialog is still up with its
// fields as typed and the model has not been changed.
void refuse(const char *text) { Hux_Msg(2, text, "Operation canceled.", ""); }

/* A size refusal: the counters of objects and names are 32-bit. */
void refuse_size() {
    Hux_Msg(2, "Too many objects for one network: reduce the number.", "Operation canceled.",
            "");
}

// No current subnet counts as out of bounds. The test ends at the first point that fails, so the
// user gets one message however many points lie outside.
bool in_bounds(std::initializer_list<std::pair<double, double>> points) {
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    for (const auto &p : points) {
        if (!sub || nt_site_position_verify(sub, p.first, p.second) == -1) {
            refuse("Configuration must be within subnet bounds.");
            return false;
        }
    }
    return true;
}

const HuxT_Bbox kAll = {0, 0, INT_MAX, INT_MAX};

/* Frame steps 5 to 7.  The canvas's hit grids and its set of the objects
** that may be selected are dropped for the run, to be rebuilt on their
** next question from what is then in the model (the grid with cells fitted
** to it), rather than following every object the run makes. */
void run_begin(HuxT_Dbox *d) {
    // Once this has run, the generator has to reach run_end, which closes the run and shows the
    // overlap areas again. That is why the input checks and the allocation of the records come
    // before it, and why a failed creation leaves the loops instead of the function.
    Hux_Dbox_Hide(d);
    rd()->up = 0;
    nt_obj_deselect_all(NtI_Model_Ptr);
    nt_site_grid_drop(NtI_Model_Ptr, nullptr);
    nt_selection_forget(NtI_Model_Ptr);
    Hux_Sensarea_Overlap_Hide(&kAll);
    nt_rapid_run_begin();
}

/* Frame steps 9 to 11. */
void run_end(NtT_Rapid_Site_Info *infos, int count) {
    nt_rapid_run_end();
    // The bus and the unconnected net keep no records and pass null with a count of 0.
    nt_rapid_site_info_destroy(infos, count);
    Hux_Sensarea_Overlap_Show(&kAll);
    Hux_Restore_Button();
    // Done after a run that stopped early as well, because the objects made up to then stay in the
    // model.
    nt_model_unsave();
}

// The dialog is hidden, not destroyed, so its pointer in the rapid data stays usable for the next
// time it is shown.
int cancel(HuxT_Dbox *d) {
    Hux_Dbox_Hide(d);
    rd()->up = 0;
    Hux_Restore_Button();
    return 0;
}

bool is_none(const char *model) { return strcmp(model, "NONE") == 0; }

// A unit of 0 is what the bus and the unconnected net treat as degrees, where y grows upwards.
// Without a subnet or its data the answer is 1, so y is taken to grow downwards.
int subnet_unit() {
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    return sub && sub->subnet_data ? sub->subnet_data->unit : 1;
}

// Room for at least one record is asked for even when n is 0 or less. The count is widened to
// size_t before the multiplication, so the product is not formed in int.
NtT_Rapid_Site_Info *infos_alloc(int n) {
    return static_cast<NtT_Rapid_Site_Info *>(
        Kel_Alloc_Memory(sizeof(NtT_Rapid_Site_Info) * static_cast<size_t>(n > 0 ? n : 1)));
}

/* A set of node indexes 0..n-1 in order, counted in a binary indexed tree:
** whether one is in the set, how many before an index are, and the n-th
** of them, each in log n. */
class Open_Nodes {
public:
    // The tree counts from 1, hence the extra entry. top_ becomes the largest power of two not
    // above n, the first step of the search in nth: for n = 5 it is 4.
    explicit Open_Nodes(int n)
        : tree_(static_cast<size_t>(n) + 1, 0), in_(static_cast<size_t>(n), 0) {
        while (top_ * 2 <= n) top_ *= 2;
    }
    void set(int i, bool in) {
        // Setting a member again, or clearing one that is not in the set, must do nothing, or the
        // tree and total_ would count it twice. The generators rely on this when they set every
        // index without looking at its present state.
        if ((in_[static_cast<size_t>(i)] != 0) == in) return;
        in_[static_cast<size_t>(i)] = in ? 1 : 0;
        int d = in ? 1 : -1;
        total_ += d;
        // k & (~k + 1) is the lowest set bit of k; adding it moves to the next entry whose range
        // covers this index. With 5 nodes, index 2 updates entries 3 and 4, and the next one, 8,
        // is past the end.
        for (size_t k = static_cast<size_t>(i) + 1; k < tree_.size(); k += k & (~k + 1))
            tree_[k] += d;
    }
    int total() const { return total_; }
    /* How many of the set are below i. */
    int before(int i) const {
        int c = 0;
        // Taking off the lowest set bit moves to the range just before the one added: for i = 5
        // the entries are 5, which covers index 4, and 4, which covers indexes 0 to 3. An i of 0
        // gives 0.
        for (size_t k = static_cast<size_t>(i); k > 0; k -= k & (~k + 1)) c += tree_[k];
        return c;
    }
    /* The n-th index of the set (from 0); n < total(). */
    int nth(int n) const {
        size_t pos = 0; /* the tree's entries up to pos hold fewer than n + 1 */
        int left = n + 1;
        // Walks down in halving steps, passing a block when it holds too few members. For the set
        // 1, 3, 4 of 5 nodes and n = 1, left is 2: entry 4 holds 2 and is not passed, entry 2
        // holds 1 and is, entry 3 holds none and is. pos ends at 3, which is the second member.
        for (size_t step = static_cast<size_t>(top_); step > 0; step /= 2) {
            size_t next = pos + step;
            if (next < tree_.size() && tree_[next] < left) {
                pos = next;
                left -= tree_[next];
            }
        }
        // pos counts the entries passed, and since the tree counts from 1 it is also the index,
        // from 0, of the next node, the one looked for.
        return static_cast<int>(pos);
    }

private:
    std::vector<int> tree_;
    std::vector<char> in_;
    int total_ = 0;
    int top_ = 1;
};

/* The circle's nodes: node 0 from the model, the others copies, each
** position kept in its record.  on_node runs after each creation (the
** randomized mesh draws a quota there).  false when a creation yields
** nothing: the run stops there. */
template <typename F>
bool circle_nodes(NtT_Rapid_Site_Info *infos, int n, const char *model, double x, double y,
                  double r, int32_t *counter, F on_node) {
    for (int i = 0; i < n; i++) {
        NtT_Rapid_Site_Info &s = infos[i];
        if (i == 0) {
            s.xpos = x;
            s.ypos = y + r;
            s.site_ptr = nt_rapid_fixnode_create(model, s.xpos, s.ypos, counter);
        } else {
            // The angle is measured from the y axis, hence sin for x and cos for y, in line with
            // node 0 at y + r. Taking NTC_RAPID_TURN as a full circle, four nodes of radius 10
            // around 0, 0 lie at (0, 10), (10, 0), (0, -10) and (-10, 0).
            double theta = i * NTC_RAPID_TURN / n;
            s.xpos = x + r * sin(theta);
            s.ypos = y + r * cos(theta);
            s.site_ptr = nt_rapid_node_copy_create(infos[0].site_ptr, s.xpos, s.ypos, counter);
        }
        if (!s.site_ptr) return false;
        on_node(s);
    }
    return true;
}

/* Links of one run: the first from the model, the others copies. */
struct Linker {
    const char *model;
    bool duplex;
    int32_t counter = 0;
    NtT_Link *first = nullptr;
    bool failed = false;
    // Makes one link and tells whether the caller may go on. A failure is remembered, so later
    // calls return false without creating anything, and callers with nested loops or a closing
    // link can test or ignore the result. first is kept from the first success and serves as the
    // pattern for the copies, so duplex matters for that link alone.
    bool operator()(NtT_Rapid_Site_Info *a, NtT_Rapid_Site_Info *b) {
        if (failed) return false;
        NtT_Link *l = first ? nt_rapid_pt_link_copy_create(first, a, b, &counter)
                      : duplex ? nt_rapid_dptlink_create(a, b, model, &counter)
                               : nt_rapid_sptlink_create(a, b, model, &counter);
        if (!first) first = l;
        failed = !l;
        return l != nullptr;
    }
};

struct Circle_Inputs {
    int n;
    double x, y, r;
};

/* Reads "f_number", "f_x", "f_y", "f_radius": false after the reader's
** message. */
bool circle_read(HuxT_Dbox *d, Circle_Inputs *in) {
    // The reads stop at the first bad field, so one message at most appears, and the fields of in
    // after that one are left unset. Callers must return on false.
    return nt_rapid_int_get(d, "f_number", &in->n, "number value") == 1 &&
           nt_rapid_double_get(d, "f_x", &in->x, "x value") == 1 &&
           nt_rapid_double_get(d, "f_y", &in->y, "y value") == 1 &&
           nt_rapid_double_get(d, "f_radius", &in->r, "radius") == 1;
}

bool circle_bounds(const Circle_Inputs &in) {
    // Two opposite corners of the square around the circle are tested, which may refuse a circle
    // whose nodes alone would have fitted.
    return in_bounds({{in.x - in.r, in.y - in.r}, {in.x + in.r, in.y + in.r}});
}

char *text_of(HuxT_Dbox *d, const char *popup, char *buf) {
    nt_rapid_popup_str_get(d, popup, buf);
    return buf;
}
} // namespace

/* ========================================================================
** Cancel procedures
*/
extern "C" int nt_rapid_ring_cancel(HuxT_Control *) { return cancel(rd()->ring_dbox); }
extern "C" int nt_rapid_star_cancel(HuxT_Control *) { return cancel(rd()->star_dbox); }
extern "C" int nt_rapid_full_cancel(HuxT_Control *) { return cancel(rd()->full_dbox); }
extern "C" int nt_rapid_rand_cancel(HuxT_Control *) { return cancel(rd()->rand_dbox); }
extern "C" int nt_rapid_bus_cancel(HuxT_Control *) { return cancel(rd()->bus_dbox); }
extern "C" int nt_rapid_tree_cancel(HuxT_Control *) { return cancel(rd()->tree_dbox); }
extern "C" int nt_rapid_unco_cancel(HuxT_Control *) { return cancel(rd()->unco_dbox); }

/* ========================================================================
** Ring
*/
extern "C" int nt_rapid_ring_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_ring_ok");
    HuxT_Dbox *d = rd()->ring_dbox;
    Circle_Inputs in;
    if (!circle_read(d, &in)) return 0;
    char node[NTC_RAPID_FIELD_BUFFER], link[NTC_RAPID_FIELD_BUFFER], type[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "node model", node);
    text_of(d, "link model", link);
    text_of(d, "link_type", type);
    if (in.n <= 1) return refuse("At least two nodes must be specified."), 0;
    if (is_none(node) || is_none(link))
        return refuse("Invalid node or link model selected."), 0;
    if (!circle_bounds(in)) return 0;
    NtT_Rapid_Site_Info *infos = infos_alloc(in.n);
    if (!infos) return refuse("Insufficient memory to create object."), 0;
    run_begin(d);
    int32_t nodes = 0;
    // Any type text other than "Simplex" gives duplex links.
    Linker links{link, strcmp(type, "Simplex") != 0};
    if (circle_nodes(infos, in.n, node, in.x, in.y, in.r, &nodes, [](NtT_Rapid_Site_Info &) {})) {
        // The work is done in the loop condition: node i is linked to node i + 1 until the last
        // pair is reached or a link fails.
        for (int i = 0; i + 1 < in.n && links(&infos[i], &infos[i + 1]); i++) {
        }
        // Closes the ring from the last node to node 0. After a failure in the loop this call does
        // nothing, because the Linker remembers it. With two nodes it is a second link between the
        // same pair, in the opposite direction.
        links(&infos[in.n - 1], &infos[0]);
    }
    run_end(infos, in.n);
    return 0;
}

/* ========================================================================
** Star
*/
extern "C" int nt_rapid_star_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_star_ok");
    HuxT_Dbox *d = rd()->star_dbox;
    Circle_Inputs in;
    if (!circle_read(d, &in)) return 0;
    char cen[NTC_RAPID_FIELD_BUFFER], per[NTC_RAPID_FIELD_BUFFER], link[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "cen node model", cen);
    text_of(d, "per node model", per);
    text_of(d, "link model", link);
    if (in.n <= 0) return refuse("At least one node must be specified."), 0;
    // The records number n + 1, one for the centre, and that sum must not overflow an int.
    if (in.n == INT_MAX) return refuse_size(), 0;
    if (is_none(cen)) return refuse("A center node model must be selected."), 0;
    if (is_none(per)) return refuse("A peripheral node model must be selected."), 0;
    if (is_none(link)) return refuse("A link model must be selected."), 0;
    if (!circle_bounds(in)) return 0;
    NtT_Rapid_Site_Info *infos = infos_alloc(in.n + 1);
    if (!infos) return refuse("Insufficient memory to create object."), 0;
    run_begin(d);
    int32_t nodes = 0;
    Linker links{link, true};
    // The centre takes the record after the peripheral ones, so that circle_nodes can fill 0 to n
    // - 1 as it does for the other topologies: with 4 peripheral nodes it is infos[4].
    NtT_Rapid_Site_Info &centre = infos[in.n];
    if (circle_nodes(infos, in.n, per, in.x, in.y, in.r, &nodes, [](NtT_Rapid_Site_Info &) {})) {
        centre.xpos = in.x;
        centre.ypos = in.y;
        centre.site_ptr = nt_rapid_fixnode_create(cen, in.x, in.y, &nodes);
        // Links run from the centre outwards. A centre that could not be created skips the loop
        // and the run still ends in order.
        for (int i = 0; centre.site_ptr && i < in.n && links(&centre, &infos[i]); i++) {
        }
    }
    run_end(infos, in.n + 1);
    return 0;
}

/* ========================================================================
** Full mesh
*/
extern "C" int nt_rapid_full_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_full_ok");
    HuxT_Dbox *d = rd()->full_dbox;
    Circle_Inputs in;
    if (!circle_read(d, &in)) return 0;
    char node[NTC_RAPID_FIELD_BUFFER], link[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "node model", node);
    text_of(d, "link model", link);
    if (in.n <= 0) return refuse("At least one node must be specified."), 0;
    if (is_none(node) || is_none(link))
        return refuse("Invalid node or link model selected."), 0;
    /* N (N - 1) / 2 links must fit the link counter. */
    if (static_cast<int64_t>(in.n) * (in.n - 1) / 2 > INT_MAX) return refuse_size(), 0;
    if (!circle_bounds(in)) return 0;
    NtT_Rapid_Site_Info *infos = infos_alloc(in.n);
    if (!infos) return refuse("Insufficient memory to create object."), 0;
    run_begin(d);
    int32_t nodes = 0;
    Linker links{link, true};
    // Taking q above p joins each pair of nodes once: 4 nodes give 3 + 2 + 1 = 6 links. A failed
    // link ends just the inner loop, so the outer one tests links.failed itself.
    if (circle_nodes(infos, in.n, node, in.x, in.y, in.r, &nodes, [](NtT_Rapid_Site_Info &) {}))
        for (int p = 0; p + 1 < in.n && !links.failed; p++)
            for (int q = p + 1; q < in.n && links(&infos[p], &infos[q]); q++) {
            }
    run_end(infos, in.n);
    return 0;
}

/* ========================================================================
** Randomized mesh
*/
extern "C" int nt_rapid_rand_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_rand_ok");
    HuxT_Dbox *d = rd()->rand_dbox;
    Circle_Inputs in;
    int lo, hi;
    if (!circle_read(d, &in) || nt_rapid_int_get(d, "f_min", &lo, "min value") != 1 ||
        nt_rapid_int_get(d, "f_max", &hi, "max value") != 1)
        return 0;
    char node[NTC_RAPID_FIELD_BUFFER], link[NTC_RAPID_FIELD_BUFFER], type[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "node model", node);
    text_of(d, "link model", link);
    text_of(d, "link_type", type);
    if (in.n <= 0) return refuse("At least one node must be specified."), 0;
    if (is_none(node) || is_none(link))
        return refuse("Invalid node or link model selected."), 0;
    if (!circle_bounds(in)) return 0;
    // The two corrections depend on their order: the maximum is cut to the number of other nodes
    // first, and the minimum is then fitted to it. With 5 nodes, a minimum of 6 and a maximum of
    // 9, the maximum becomes 4 and then the minimum 4.
    if (hi >= in.n) {
        Hux_Msg(3, "Maximum number of connections is greater",
                "than or equal to the number of nodes.", "Maximum set to Number - 1.");
        hi = in.n - 1;
    }
    if (hi < lo) {
        Hux_Msg(3, "Maximum number of connections is less",
                "than the minimum number of connections.", "Minimum set to Maximum.");
        lo = hi;
    }
    // Tested after the corrections, which can carry a negative maximum into the minimum. A single
    // node passes with both at 0 and gets no links.
    if (hi < 0 || lo < 0) return refuse("Number of connections cannot be less than 0."), 0;
    /* At most N x max links: they must fit the link counter. */
    if (static_cast<int64_t>(in.n) * hi > INT_MAX) return refuse_size(), 0;
    NtT_Rapid_Site_Info *infos = infos_alloc(in.n);
    if (!infos) return refuse("Insufficient memory to create object."), 0;
    run_begin(d);
    int32_t nodes = 0;
    bool duplex = strcmp(type, "Simplex") != 0;
    Linker links{link, duplex};
    // Each whole number from lo to hi gets an equal share of the draw: with lo 2, hi 4 and a draw
    // of 0.5 the quota is 2 + floor(1.5) = 3.
    auto quota = [lo, hi](NtT_Rapid_Site_Info &s) {
        s.conns_left = lo + static_cast<int32_t>(floor(Kel_Random_Number() * (hi - lo + 1)));
        s.conns_made = 0;
    };
    if (circle_nodes(infos, in.n, node, in.x, in.y, in.r, &nodes, quota)) {
        /* Each node h draws its partners from a candidate list in node
        ** order, taking the k-th of it for a draw k and removing it: the
        ** list is kept as a count of open nodes, so a draw costs log N
        ** instead of a walk over the nodes. */
        Open_Nodes open(in.n);
        // Picks one of the size open nodes at or above from. The open nodes below from are counted
        // and skipped, so that nth, which counts from the start of the set, lands on the k-th
        // candidate. size must be above 0 and no larger than the number of those candidates.
        auto take = [&open](int from, int size) {
            int k = static_cast<int>(floor(Kel_Random_Number() * static_cast<double>(size)));
            return open.nth(open.before(from) + k);
        };
        if (!duplex) {
            /* Candidates: every node but h. */
            for (int j = 0; j < in.n; j++) open.set(j, true);
            std::vector<int> taken;
            for (int h = 0; h < in.n && !links.failed; h++) {
                // A node must not link to itself, so h leaves the set for its own turn and is put
                // back at the end of it.
                open.set(h, false);
                taken.clear();
                while (infos[h].conns_left > 0 && open.total() > 0) {
                    int m = take(0, open.total());
                    // Removing the partner stops h from drawing it twice. The opposite direction
                    // stays possible, because m may draw h on its own turn; here a quota counts
                    // just the links a node starts.
                    open.set(m, false);
                    taken.push_back(m);
                    if (!links(&infos[h], &infos[m])) break;
                    infos[h].conns_left--;
                }
                // Putting back the nodes drawn restores the full candidate set at the cost of the
                // draws made, without setting every node again.
                for (int m : taken) open.set(m, true);
                open.set(h, true);
            }
        } else {
            /* Candidates: the nodes after h with connections left. */
            for (int j = 0; j < in.n; j++) open.set(j, infos[j].conns_left > 0);
            std::vector<int> taken;
            // The last node has no turn, as there is no node after it to draw; its connections
            // come from earlier nodes.
            for (int h = 0; h + 1 < in.n && !links.failed; h++) {
                taken.clear();
                while (infos[h].conns_left > 0) {
                    // before(h + 1) counts the open nodes up to and including h, so what remains
                    // are the candidates after h. With 1, 3 and 4 open and h = 2 that is 3 - 1 =
                    // 2. None left ends the turn even when h still has quota.
                    int size = open.total() - open.before(h + 1);
                    if (size <= 0) break;
                    int m = take(h + 1, size);
                    open.set(m, false);
                    taken.push_back(m);
                    if (!links(&infos[h], &infos[m])) break;
                    infos[h].conns_left--;
                    // A duplex link uses up quota at both ends, so a node may come to its own turn
                    // with part or all of its connections already made by nodes before it.
                    infos[m].conns_left--;
                    infos[h].conns_made++;
                    infos[m].conns_made++;
                }
                // A partner returns to the set just while it has quota left, which keeps later
                // nodes from linking to a node that is full.
                for (int m : taken) open.set(m, infos[m].conns_left > 0);
                // conns_made includes links started by earlier nodes. A shortfall is reported and
                // the run goes on; after a failed link the message is left out, since the net was
                // not the cause.
                if (!links.failed && infos[h].conns_made < lo)
                    Hux_Msg(2, "Net saturated before node could",
                            "connect to minimum number of other nodes.", "");
            }
        }
    }
    run_end(infos, in.n);
    return 0;
}

/* ========================================================================
** Bus
*/
extern "C" int nt_rapid_bus_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_bus_ok");
    HuxT_Dbox *d = rd()->bus_dbox;
    int n;
    double x, y, len, tap_len;
    if (nt_rapid_int_get(d, "f_number", &n, "number value") != 1 ||
        nt_rapid_double_get(d, "f_x", &x, "x value") != 1 ||
        nt_rapid_double_get(d, "f_y", &y, "y value") != 1 ||
        nt_rapid_double_get(d, "f_bus_len", &len, "bus length") != 1 ||
        nt_rapid_double_get(d, "f_tap_len", &tap_len, "tap length") != 1)
        return 0;
    char tap[NTC_RAPID_FIELD_BUFFER], node[NTC_RAPID_FIELD_BUFFER], bus[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "tap model", tap);
    text_of(d, "node model", node);
    text_of(d, "link model", bus);
    int horiz = nt_rapid_ckbox_get(d, "c_horiz"), vert = nt_rapid_ckbox_get(d, "c_vert");
    int top = nt_rapid_ckbox_get(d, "c_top"), bot = nt_rapid_ckbox_get(d, "c_bot");
    int left = nt_rapid_ckbox_get(d, "c_left"), right = nt_rapid_ckbox_get(d, "c_right");
    if (n <= 0) return refuse("At least one node must be specified."), 0;
    if (n == INT_MAX) return refuse_size(), 0; /* n taps and the bus */
    if (is_none(node) || is_none(bus) || is_none(tap))
        return refuse("Invalid node, bus, or tap model selected."), 0;
    if ((horiz && !top && !bot) || (vert && !left && !right))
        return refuse("At least one placement checkbox must be checked."), 0;
    bool h = horiz != 0;
    bool degrees = subnet_unit() == 0;
    // Top means a larger y in degrees and a smaller y in other units, so the sign of the tap
    // length changes with the unit.
    double y_top = degrees ? y + tap_len : y - tap_len, y_bot = degrees ? y - tap_len : y + tap_len;
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    // The area to test depends on the sides in use, so the corners are gathered first: the start
    // of the bus, and for each ticked side the far end of the bus shifted by the tap length.
    std::vector<std::pair<double, double>> corners = {{x, y}};
    if (h) {
        if (top) corners.push_back({x + len, y_top});
        if (bot) corners.push_back({x + len, y_bot});
    } else {
        if (left) corners.push_back({x - tap_len, y + len});
        if (right) corners.push_back({x + tap_len, y + len});
    }
    for (const auto &c : corners)
        if (!sub || nt_site_position_verify(sub, c.first, c.second) == -1)
            return refuse("Configuration must be within subnet bounds."), 0;
    run_begin(d);
    int32_t nodes = 0, links = 0;
    NtT_Link *bus_link =
        nt_rapid_buslink_create(bus, x, y, h ? x + len : x, h ? y : y + len, &links);
    NtT_Site *first = nullptr;
    NtT_Link *first_tap = nullptr;
    // Used when one side is ticked: true puts every node at the top or right, false at the bottom
    // or left. With both ticked, nodes alternate and node 0 goes to the top or right.
    bool first_side = h ? top != 0 : right != 0;
    bool both = h ? (top && bot) : (left && right);
    for (int i = 0; bus_link && i < n; i++) {
        bool side = both ? (i % 2 == 0) : first_side; /* true: top or right */
        // Each node sits in the middle of its equal share of the bus: 4 nodes on a length of 8
        // stand at 1, 3, 5 and 7. The tap meets the bus at the same distance along it, so it
        // stands at right angles to the bus.
        double along = (i + 0.5) / n * len;
        double nx, ny, bx, by;
        if (h) {
            nx = x + along;
            ny = side ? y_top : y_bot;
            bx = nx;
            by = y;
        } else {
            ny = y + along;
            nx = side ? x + tap_len : x - tap_len;
            bx = x;
            by = ny;
        }
        NtT_Site *s = first ? nt_rapid_node_copy_create(first, nx, ny, &nodes)
                            : nt_rapid_fixnode_create(node, nx, ny, &nodes);
        if (!s) break;
        if (!first) first = s;
        // Like the nodes, the first tap is made from the model and then copied. Bus and taps share
        // one counter, which is why a count of INT_MAX nodes was refused above.
        NtT_Link *t = first_tap
                          ? nt_rapid_tap_link_copy_create(first_tap, s, bus_link, bx, by, nx, ny,
                                                          &links)
                          : nt_rapid_taplink_create(s, bus_link, tap, bx, by, nx, ny, &links);
        if (!t) break;
        if (!first_tap) first_tap = t;
    }
    run_end(nullptr, 0);
    return 0;
}

/* ========================================================================
** Tree
*/
extern "C" double nt_rapid_tree_bounds_compute(int levels, double width) {
    // Gives the radius of the first ring around the root such that the radii, halved at each level
    // by Tree_Run::create, add up to width. For 4 levels and a width of 70, s is 1 + 0.5 + 0.25 =
    // 1.75, so the radius is 40 and 40 + 20 + 10 = 70. With 2 levels or fewer the whole width is
    // returned.
    double s = 1, term = 1;
    for (int k = 1; k < levels - 1; k++) {
        term /= 2;
        s += term;
    }
    return width / s;
}

namespace {
// Holds what all the recursive calls of one tree share: the counters, the first node of each kind
// to copy from, and the failed flag that brings every level's loop to a stop.
struct Tree_Run {
    int lo, hi;
    const char *inner_model, *leaf_model, *link_model;
    int32_t nodes = 0;
    Linker links;
    NtT_Site *first_inner = nullptr;
    NtT_Site *first_leaf = nullptr;
    bool failed = false;

    int draw_count() const {
        // With lo 1, hi 3 and a draw of 0.9 the count is 1 + 2 = 3, the fraction of 2.7 being cut
        // off.
        return lo + static_cast<int>(Kel_Random_Number() * (hi - lo + 1));
    }
    NtT_Site *node(bool inner, double x, double y) {
        // Inner nodes and leaves come from separate models, so each kind keeps its own first node;
        // the reference lets the same code fill whichever applies.
        NtT_Site *&first = inner ? first_inner : first_leaf;
        NtT_Site *s = first ? nt_rapid_node_copy_create(first, x, y, &nodes)
                            : nt_rapid_fixnode_create(inner ? inner_model : leaf_model, x, y,
                                                      &nodes);
        if (!first) first = s;
        if (!s) failed = true;
        return s;
    }
    /* The children of parent; the leaves on the bottom level below it. */
    int create(NtT_Rapid_Site_Info *parent, int depth, double rx, double ry, int count,
               double alpha) {
        // A tree of one level has just its root, which then counts as the bottom level. Returning
        // 1 keeps nt_rapid_tree_ok from reporting that the bottom is empty.
        if (depth <= 0) return 1;
        int leaves = 0;
        for (int i = 0; i < count && !failed; i++) {
            // alpha is the direction in which the parent itself was placed. An odd count puts the
            // first child on it; an even count starts half a share further on, so two children
            // stand a quarter turn to either side.
            double theta = count % 2 ? alpha + static_cast<double>(i) / count * NTC_RAPID_TURN
                                     : alpha + (i + 0.5) / count * NTC_RAPID_TURN;
            NtT_Rapid_Site_Info child{};
            child.xpos = parent->xpos + rx * cos(theta);
            child.ypos = parent->ypos + ry * sin(theta);
            // The child's own number of children is drawn before the node is made, since a child
            // with none becomes a leaf and is made from the leaf model. On the bottom level the
            // draw is ignored.
            int k = draw_count();
            if (depth != 1 && k != 0) {
                child.site_ptr = node(true, child.xpos, child.ypos);
                if (!child.site_ptr) break;
                leaves += create(&child, depth - 1, rx / 2, ry / 2, k, theta);
            } else {
                child.site_ptr = node(false, child.xpos, child.ypos);
                if (!child.site_ptr) break;
                // A leaf higher up, made because its draw was 0, is not counted: the total tells
                // whether any branch reached the bottom level.
                if (depth == 1) leaves++;
            }
            // The link to the parent comes after the whole subtree below the child, so links are
            // created from the bottom up. A failure inside the subtree leaves this child unlinked.
            if (!failed && !links(parent, &child)) failed = true;
            // The child's record lives on the stack and is not among those run_end destroys, which
            // is just the root's. Candidate lists it has gathered must be freed before it goes out
            // of scope.
            for (KelT_Ll_Desc *l : {child.tx_cand_lptr, child.rx_cand_lptr}) {
                if (!l) continue;
                nd_chanobjs_list_free(l);
                Kel_Ll_Destroy(l);
            }
        }
        return leaves;
    }
};

/* The largest number of nodes a tree of the levels may have. */
double tree_size_bound(int levels, int lo, int hi) {
    // Takes the larger limit as the number of children everywhere: 3 levels with at most 4
    // children give 1 + 4 + 16 = 21. Doubles hold the products, and the loop ends once the total
    // passes INT_MAX, so a large number of levels cannot overflow it.
    double top = hi > lo ? hi : lo;
    if (top < 0) top = 0;
    double total = 1, level = 1;
    for (int k = 1; k < levels && total <= INT_MAX; k++) {
        level *= top;
        total += level;
    }
    return total;
}
} // namespace

extern "C" int nt_rapid_tree_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_tree_ok");
    HuxT_Dbox *d = rd()->tree_dbox;
    int levels, lo, hi;
    double x, y, w, h;
    if (nt_rapid_int_get(d, "f_levels", &levels, "levels") != 1 ||
        nt_rapid_int_get(d, "f_min", &lo, "min value") != 1 ||
        nt_rapid_int_get(d, "f_max", &hi, "max value") != 1 ||
        nt_rapid_double_get(d, "f_x", &x, "x value") != 1 ||
        nt_rapid_double_get(d, "f_y", &y, "y value") != 1 ||
        nt_rapid_double_get(d, "f_width", &w, "width") != 1 ||
        nt_rapid_double_get(d, "f_height", &h, "height") != 1)
        return 0;
    char inner[NTC_RAPID_FIELD_BUFFER], leaf[NTC_RAPID_FIELD_BUFFER], link[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "node model", inner);
    text_of(d, "leaf node model", leaf);
    text_of(d, "link model", link);
    if (is_none(inner) || is_none(leaf) || is_none(link))
        return refuse("Invalid node or link model selected."), 0;
    if (tree_size_bound(levels, lo, hi) > INT_MAX) return refuse_size(), 0;
    // Here x and y are the centre of the tree, and width and height reach half to each side, which
    // is why halves go into the radii below.
    if (!in_bounds({{x - w / 2, y - h / 2}, {x + w / 2, y + h / 2}})) return 0;
    NtT_Rapid_Site_Info *root = infos_alloc(1);
    if (!root) return refuse("Insufficient memory to create object."), 0;
    run_begin(d);
    // The values are matched to the fields of Tree_Run by position, the 0 being the node counter,
    // so the order of the fields there must not change without this line.
    Tree_Run run{lo, hi, inner, leaf, link, 0, Linker{link, true}};
    root->xpos = x;
    root->ypos = y;
    root->site_ptr = run.node(true, x, y);
    if (root->site_ptr) {
        // The root comes from the inner model even when it draws no children; with more than one
        // level that leads to the message about the bottom level.
        int count = run.draw_count();
        double rx = nt_rapid_tree_bounds_compute(levels, w / 2);
        double ry = nt_rapid_tree_bounds_compute(levels, h / 2);
        int leaves = run.create(root, levels - 1, rx, ry, count, 1.57079635);
        if (leaves == 0 && !run.failed) Hux_Msg(1, "No children on bottom level.", "", "");
    }
    run_end(root, 1);
    return 0;
}

/* ========================================================================
** Unconnected net
*/
extern "C" int nt_rapid_unco_ok(HuxT_Control *) {
    KEL_FN("nt_rapid_unco_ok");
    HuxT_Dbox *d = rd()->unco_dbox;
    int n;
    double x, y, w, h;
    if (nt_rapid_int_get(d, "f_number", &n, "number value") != 1 ||
        nt_rapid_double_get(d, "f_x", &x, "x value") != 1 ||
        nt_rapid_double_get(d, "f_y", &y, "y value") != 1 ||
        nt_rapid_double_get(d, "f_width", &w, "width") != 1 ||
        nt_rapid_double_get(d, "f_height", &h, "height") != 1)
        return 0;
    char type[NTC_RAPID_FIELD_BUFFER], node[NTC_RAPID_FIELD_BUFFER];
    text_of(d, "node_type", type);
    text_of(d, "node model", node);
    if (n <= 0) return refuse("At least one node must be specified."), 0;
    if (is_none(node)) return refuse("Invalid node model selected."), 0;
    bool degrees = subnet_unit() == 0;
    // x and y name the corner from which the area extends, downwards on the screen in either case:
    // y falls in degrees and grows in other units. The node positions below use the same rule, so
    // they stay inside the tested area.
    double y_far = degrees ? y - h : y + h;
    if (!in_bounds({{x, y}, {x + w, y_far}})) return 0;
    run_begin(d);
    int32_t nodes = 0;
    NtT_Site *first = nullptr;
    for (int i = 0; i < n; i++) {
        double px = x + Kel_Random_Number() * w;
        double u2 = Kel_Random_Number();
        double py = degrees ? y - u2 * h : y + u2 * h;
        // The type is looked at for the first node alone, as the rest are copies of it. Any text
        // other than "Fixed" or "Mobile" creates a satellite node.
        NtT_Site *s;
        if (first)
            s = nt_rapid_node_copy_create(first, px, py, &nodes);
        else if (strcmp(type, "Fixed") == 0)
            s = nt_rapid_fixnode_create(node, px, py, &nodes);
        else if (strcmp(type, "Mobile") == 0)
            s = nt_rapid_mobnode_create(node, px, py, &nodes);
        else
            s = nt_rapid_satnode_create(node, px, py, &nodes);
        // The nodes made so far stay, and the run is still closed below.
        if (!s) break;
        if (!first) first = s;
    }
    run_end(nullptr, 0);
    return 0;
}
