/*
** The simulation programs' model (docs/simulation-program.md): a small
** deterministic discrete-event simulation of packets offered by the nodes
** of a network, sent along shortest-hop paths over its point-to-point
** links and queued at each link's data rate.  Ours: the programs
** sx_runsim and sx_cosim stand in for the outside simulation kernel.
*/
#ifndef SX_SIM_H
#define SX_SIM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sx {

struct Node {
    std::string name; /* hierarchical, from the top subnet: "top.west.gw" */
    double rate = 1;  /* packets offered a second, before the scaling factor */
};

struct Link {
    std::string name;
    int a = -1, b = -1;  /* node indices */
    bool duplex = true;  /* a simplex link carries a to b only */
    double rate = 1e6;   /* bits a second */
};

struct Network {
    std::vector<Node> nodes;
    std::vector<Link> links;
};

/* The value of a sample that holds none: a mean over no packet. */
constexpr double kUndefined = 2.0e100;

/* What a statistic probe collects. */
enum class Quantity { Sent, Received, Delay, Throughput, Utilisation, Packets };
enum class Scope { Node, Link, Global };

struct Probe {
    Scope scope = Scope::Global;
    int object = -1; /* node or link index; -1 for a global statistic */
    Quantity quantity = Quantity::Packets;
    std::vector<double> values; /* filled: one a sample */
};

/* The quantity a statistic name asks for (see the program's document). */
Quantity quantity_of(const std::string &statistic, Scope scope);

struct Config {
    double duration = 1;      /* seconds */
    int samples = 100;        /* "collect count": samples over the duration */
    uint64_t seed = 128;
    double scale = 1;         /* "Traffic Scaling Factor" */
    double packet_bits = 1000;
    int anim_frames = 0;      /* frames of the animation history, 0 none */
};

struct Outcome {
    uint64_t events = 0;      /* packet events handled */
    uint64_t sent = 0, received = 0, dropped = 0;
    /* Animation frames: per frame, per node then per link, the packets
    ** sent by the node or carried by the link in the frame. */
    std::vector<double> anim;
};

/* Progress: the simulated time reached. */
using Progress = std::function<void(double simulated)>;
/* A log line about an object (its name) at a simulated time. */
using Log = std::function<void(double time, const std::string &object, const std::string &text)>;

/* Runs the simulation, filling every probe's values (config.samples each):
** the figures in Outcome.  Deterministic for one seed. */
Outcome simulate(const Network &net, const Config &config, std::vector<Probe> &probes,
                 const Progress &progress = nullptr, const Log &log = nullptr);

} // namespace sx

#endif /* SX_SIM_H */
