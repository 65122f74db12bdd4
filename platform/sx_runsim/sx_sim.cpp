/*
** The simulation programs' model: events in time order on one heap, each a
** packet offered by a node or a packet reaching a node; a packet that
** reaches a node other than its destination is queued on the link of the
** node's next hop (first come, first served, at the link's data rate).
*/
#include "sx_sim.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>

namespace sx {

namespace {

// Marks an event as an offer instead of naming a slot of the packet table; slots are numbered from
// 0, so the largest value stays out of their way.
constexpr uint32_t kOffer = std::numeric_limits<uint32_t>::max();
constexpr int kDropLogLines = 100; /* unreachable destinations logged, at most */

struct Event {
    double t;
    uint32_t packet; /* kOffer: the node offers its next packet */
    int32_t node;
};

struct Later {
    // The standard heap functions keep the greatest element at the front, so the comparison is
    // reversed to bring the earliest event there.
    bool operator()(const Event &a, const Event &b) const { return a.t > b.t; }
};

struct Packet {
    int32_t dst;
    double birth;
};

/* A generator of its own, the same on every machine for one seed. */
struct Random {
    uint64_t s;
    explicit Random(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() { /* splitmix64 */
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, which a double holds exactly, so rounding can't produce 1;
    // exponential() relies on that, as the logarithm of 0 is infinite.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; } /* [0, 1) */
    // Inverts the exponential distribution: at rate 2 a draw of 0.5 gives 0.693 / 2, about 0.35
    // seconds. The rate must be above 0.
    double exponential(double rate) { return -std::log1p(-unit()) / rate; }
};

struct Edge {
    int32_t from, to, link;
    double tx; /* seconds a packet takes */
};

/* What one probe gathers a sample: the sum and, for a mean, the count. */
struct Gather {
    std::vector<double> sum;
    std::vector<uint32_t> count;
};

std::string lower(const std::string &s) {
    std::string out = s;
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

Quantity quantity_of(const std::string &statistic, Scope scope) {
    std::string s = lower(statistic);
    auto has = [&](const char *w) { return s.find(w) != std::string::npos; };
    // The first match wins, so the order decides names holding several words: "throughput
    // received" is Throughput. "Utilisation" outside a link falls through to Packets, as does an
    // empty name.
    if (has("delay")) return Quantity::Delay;
    if (has("util") && scope == Scope::Link) return Quantity::Utilisation;
    if (has("throughput")) return Quantity::Throughput;
    if (has("received") || has("rcvd")) return Quantity::Received;
    if (has("sent")) return Quantity::Sent;
    return Quantity::Packets;
}

Outcome simulate(const Network &net, const Config &config, std::vector<Probe> &probes,
                 const Progress &progress, const Log &log) {
    Outcome out;
    const int n = static_cast<int>(net.nodes.size());
    const int samples = std::max(config.samples, 1);
    const double duration = config.duration;
    const double bucket = duration / samples;
    // With 600 seconds and 50 samples a bucket is 12 seconds, so t = 30 falls in sample 2. t = 600
    // would give 50 and is held to 49, as is a transmission that a queue makes start after the
    // end.
    auto sample_of = [&](double t) {
        int b = static_cast<int>(t / bucket);
        return b < 0 ? 0 : (b >= samples ? samples - 1 : b);
    };

    /* Directed edges: 2l from a to b, 2l + 1 back when duplex. */
    std::vector<Edge> edges;
    std::vector<std::vector<int32_t>> in_edges(n);
    for (size_t l = 0; l < net.links.size(); l++) {
        const Link &k = net.links[l];
        // A link with a missing end, or with both ends on one node, gets no edge. Its index is
        // still used up, so edge.link goes on matching net.links, the link probes and the
        // animation columns.
        if (k.a < 0 || k.b < 0 || k.a >= n || k.b >= n || k.a == k.b) continue;
        double tx = config.packet_bits / (k.rate > 0 ? k.rate : 1e6);
        edges.push_back({k.a, k.b, static_cast<int32_t>(l), tx});
        in_edges[k.b].push_back(static_cast<int32_t>(edges.size() - 1));
        if (k.duplex) {
            edges.push_back({k.b, k.a, static_cast<int32_t>(l), tx});
            in_edges[k.a].push_back(static_cast<int32_t>(edges.size() - 1));
        }
    }
    // One time per edge, not per link, so the two directions of a duplex link queue independently.
    std::vector<double> link_free(edges.size(), 0);
    /* The edge each node sends on towards a destination, made when first
    ** needed: a breadth-first search back from the destination. */
    std::vector<std::vector<int32_t>> next_edge(n);
    // An empty table means not yet searched. In a chain 0-1-2 of duplex links, edges 0 and 2 lead
    // forward, and the table for destination 2 is {0, 2, -1}. The destination itself and nodes
    // that can't reach it hold -1.
    auto route = [&](int dst) -> const std::vector<int32_t> & {
        std::vector<int32_t> &r = next_edge[dst];
        if (!r.empty()) return r;
        r.assign(n, -1);
        std::vector<int32_t> queue{dst};
        std::vector<char> seen(n, 0);
        seen[dst] = 1;
        for (size_t q = 0; q < queue.size(); q++)
            for (int32_t e : in_edges[queue[q]]) {
                int32_t from = edges[e].from;
                // The first edge to reach a node lies on a path of fewest hops, so later ones are
                // ignored; among equal paths the order of the links decides.
                if (seen[from]) continue;
                seen[from] = 1;
                r[from] = e;
                queue.push_back(from);
            }
        return r;
    };

    /* The probes of each object. */
    std::vector<std::vector<int>> node_probes(n), link_probes(net.links.size());
    std::vector<int> global_probes;
    std::vector<Gather> gather(probes.size());
    for (size_t i = 0; i < probes.size(); i++) {
        Probe &p = probes[i];
        gather[i].sum.assign(samples, 0);
        if (p.quantity == Quantity::Delay) gather[i].count.assign(samples, 0);
        // A probe whose index is out of range joins no list, yet its values are still filled at
        // the end: kUndefined for a delay, 0 otherwise.
        if (p.scope == Scope::Node && p.object >= 0 && p.object < n)
            node_probes[p.object].push_back(static_cast<int>(i));
        else if (p.scope == Scope::Link && p.object >= 0 &&
                 p.object < static_cast<int>(net.links.size()))
            link_probes[p.object].push_back(static_cast<int>(i));
        else if (p.scope == Scope::Global)
            global_probes.push_back(static_cast<int>(i));
    }
    const size_t anim_width = net.nodes.size() + net.links.size();
    const int frames = config.anim_frames;
    if (frames > 0) out.anim.assign(static_cast<size_t>(frames) * anim_width, 0);
    auto frame_of = [&](double t) {
        int f = static_cast<int>(t / (duration / frames));
        return f < 0 ? 0 : (f >= frames ? frames - 1 : f);
    };

    Random rng(config.seed);
    std::vector<Event> heap;
    std::vector<Packet> packets;
    std::vector<uint32_t> free_packets;
    auto push = [&](Event e) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end(), Later());
    };
    if (log)
        for (int i = 0; i < n; i++) {
            char text[96];
            std::snprintf(text, sizeof text, "offers %g packets a second",
                          net.nodes[i].rate * config.scale);
            log(0, net.nodes[i].name, text);
        }
    // Drawing a destination divides by n - 1, so a lone node must offer nothing. The heap then
    // stays empty and the probes still get their values.
    if (n >= 2)
        for (int i = 0; i < n; i++) {
            double rate = net.nodes[i].rate * config.scale;
            // A node left out here never offers, since later offers are pushed only when an
            // earlier one is handled. This also keeps a zero or infinite rate out of
            // exponential().
            if (rate > 0 && std::isfinite(rate)) push({rng.exponential(rate), kOffer, i});
        }

    /* A packet offered (Sent) or received (Received, with its delay) counted
    ** by the probes of a node or the global ones. */
    auto count = [&](const std::vector<int> &list, Quantity q, int b, double delay) {
        for (int pi : list) {
            Quantity pq = probes[pi].quantity;
            // A Packets probe counts packets offered, not those received.
            if (pq == q || (q == Quantity::Sent && pq == Quantity::Packets)) gather[pi].sum[b] += 1;
            else if (q == Quantity::Received && pq == Quantity::Throughput)
                gather[pi].sum[b] += config.packet_bits;
            else if (q == Quantity::Received && pq == Quantity::Delay) {
                gather[pi].sum[b] += delay;
                gather[pi].count[b]++;
            }
        }
    };

    double next_progress = duration / 10;
    int dropped_logged = 0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), Later());
        Event ev = heap.back();
        heap.pop_back();
        // Packets still queued or on a link at this point count as neither received nor dropped,
        // so sent may exceed the sum of the two.
        if (ev.t > duration) break; /* the heap holds nothing sooner */
        // A loop, because a quiet stretch between two events may pass several tenths of the
        // duration.
        while (progress && ev.t >= next_progress) {
            progress(next_progress);
            next_progress += duration / 10;
        }
        out.events++;
        int node = ev.node;
        uint32_t pid = ev.packet;
        if (pid == kOffer) {
            /* A new packet to another node, and the node's next offer. */
            int dst = static_cast<int>(rng.next() % static_cast<uint64_t>(n - 1));
            // Skips the node itself: with 5 nodes, node 2 draws 0 to 3, and 2 and 3 become 3 and
            // 4.
            if (dst >= node) dst++;
            // Reusing the slots of finished packets keeps the table at the size of the most
            // packets in flight at once, not of all those sent.
            if (free_packets.empty()) {
                pid = static_cast<uint32_t>(packets.size());
                packets.push_back({dst, ev.t});
            } else {
                pid = free_packets.back();
                free_packets.pop_back();
                packets[pid] = {dst, ev.t};
            }
            out.sent++;
            int b = sample_of(ev.t);
            count(node_probes[node], Quantity::Sent, b, 0);
            count(global_probes, Quantity::Sent, b, 0);
            if (frames > 0) out.anim[frame_of(ev.t) * anim_width + node] += 1;
            // Each offering node thus keeps one offer on the heap. The new packet has no event
            // yet: it goes on below and is routed within this same event.
            push({ev.t + rng.exponential(net.nodes[node].rate * config.scale), kOffer, node});
        }
        // The reference holds because nothing below adds to packets in this pass.
        Packet &p = packets[pid];
        if (node == p.dst) {
            out.received++;
            int b = sample_of(ev.t);
            double delay = ev.t - p.birth;
            count(node_probes[node], Quantity::Received, b, delay);
            count(global_probes, Quantity::Received, b, delay);
            // The slot can be reused at once, as a packet has at most one event on the heap and
            // this one was it.
            free_packets.push_back(pid);
            continue;
        }
        int32_t e = route(p.dst)[node];
        if (e < 0) {
            // This happens only at the node that offered the packet, because each edge of a route
            // leads to the destination or to a node that has a route. The packet is already
            // counted as sent.
            out.dropped++;
            if (log && dropped_logged < kDropLogLines) {
                dropped_logged++;
                log(ev.t, net.nodes[node].name,
                    "no route to " + net.nodes[p.dst].name + ": packet dropped");
            }
            free_packets.push_back(pid);
            continue;
        }
        const Edge &edge = edges[e];
        // Events come in time order, so the time the edge falls free is all the queue needs. With
        // 0.5 seconds a packet and the edge busy until 3.2, a packet at 3.0 starts at 3.2, waits
        // 0.2 and reaches the next node at 3.7.
        double start = std::max(ev.t, link_free[e]);
        link_free[e] = start + edge.tx;
        int b = sample_of(start);
        for (int pi : link_probes[edge.link]) {
            Gather &g = gather[pi];
            switch (probes[pi].quantity) {
            case Quantity::Delay:
                // A link's delay is the wait in its queue, without the transmission; a node's
                // delay runs from the offer to the arrival.
                g.sum[b] += start - ev.t;
                g.count[b]++;
                break;
            case Quantity::Throughput: g.sum[b] += config.packet_bits; break;
            // The whole transmission is charged to the sample in which it starts, even when it
            // ends in a later one.
            case Quantity::Utilisation: g.sum[b] += edge.tx; break;
            default: g.sum[b] += 1; break;
            }
        }
        if (frames > 0) out.anim[frame_of(start) * anim_width + net.nodes.size() + edge.link] += 1;
        push({link_free[e], pid, edge.to});
    }
    if (progress) progress(duration);

    for (size_t i = 0; i < probes.size(); i++) {
        Probe &p = probes[i];
        Gather &g = gather[i];
        p.values.assign(samples, 0);
        for (int b = 0; b < samples; b++) {
            switch (p.quantity) {
            // A sample without packets has no mean, so it gets the marker instead of a 0 that
            // would read as no delay.
            case Quantity::Delay: p.values[b] = g.count[b] ? g.sum[b] / g.count[b] : kUndefined; break;
            case Quantity::Throughput: p.values[b] = g.sum[b] / bucket; break;
            // Both directions of a duplex link add to one sum, and a transmission may run past its
            // bucket, so the share is capped: 14 seconds in a bucket of 12 gives 1.
            case Quantity::Utilisation: p.values[b] = std::min(1.0, g.sum[b] / bucket); break;
            default: p.values[b] = g.sum[b]; break;
            }
        }
    }
    if (log) {
        // For a duplex link this is the later of its two directions. It may lie beyond the
        // duration when packets were still queued, and is 0 for a link that carried nothing.
        std::vector<double> busy(net.links.size(), 0);
        for (size_t e = 0; e < edges.size(); e++)
            busy[edges[e].link] = std::max(busy[edges[e].link], link_free[e]);
        for (size_t l = 0; l < net.links.size(); l++) {
            char text[96];
            std::snprintf(text, sizeof text, "busy until %g", busy[l]);
            log(duration, net.links[l].name, text);
        }
    }
    return out;
}

} // namespace sx
