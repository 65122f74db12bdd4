/*
** The process's resident memory for the benchmarks that report what an
** operation holds: now (from /proc/self/statm) and at its peak (getrusage).
** The peak is the whole process's, so a benchmark that reads it runs alone.
*/
#ifndef BENCH_MEM_H
#define BENCH_MEM_H

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

/* Resident memory of the process now and at its peak, in bytes. */
inline double rss_now() {
    long pages = 0, resident = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
inline double rss_peak() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) * 1024.0;
}

} // namespace bench

#endif // BENCH_MEM_H
