/*
** What the external-tool interface's benchmarks share: a clock read in
** seconds, and the counters of a figure timed beside its plain loop in the
** same iteration.
*/
#ifndef BENCH_RUV_H
#define BENCH_RUV_H

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

/* The plain loop's time ("plain_ms", per iteration), the rate of the n
** items of an iteration under the name given, and the ratio of the two
** sides' times ("x_plain"). */
inline void ratio_counters(benchmark::State &state, int n, double ours_s, double plain_s,
                           const char *rate_name) {
    state.counters["plain_ms"] = benchmark::Counter(plain_s * 1e3, benchmark::Counter::kAvgIterations);
    state.counters[rate_name] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_plain"] = ours_s / plain_s;
    state.SetComplexityN(n);
}

} // namespace bench

#endif
