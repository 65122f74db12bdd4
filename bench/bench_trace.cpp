// Benchmarks of the packet trace reader: a trace of 1,000,000 rows in the
// analysers' export form read for its hosts and for a density of each
// method, beside a plain pass over the same file that only counts its
// lines (the floor any reader stands on).
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "brovsum.h"
#include "nme_testkit.h"

namespace {

/* The trace "bench.csv" of rows rows in a model directory of its own: a
** client and a server in a conversation of requests of two packets and
** responses of three, and every tenth row between two other hosts. */
struct Trace_Setup {
    tk::Temp_Dir temp{"bench_trace"};
    std::string path;
    size_t bytes = 0;
    explicit Trace_Setup(int rows) {
        const char *dirs[] = {temp.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelX_Error_Echo_Set(0);
        path = temp.file("bench.csv");
        FILE *f = fopen(path.c_str(), "wb");
        fputs("\"No.\",\"Time\",\"Source\",\"Destination\",\"Protocol\",\"Length\",\"Info\"\n", f);
        for (int i = 0; i < rows; ++i) {
            const char *src = "192.168.1.20", *dst = "10.20.30.40";
            if (i % 10 == 9) src = "192.168.1.77", dst = "192.168.1.1";
            else if (i % 5 >= 2) std::swap(src, dst);
            fprintf(f, "\"%d\",\"%.6f\",\"%s\",\"%s\",\"TCP\",\"%d\",\"51000 > 80 [ACK] Seq=%d Len=%d\"\n",
                    i + 1, i * 0.0005, src, dst, 60 + i % 1400, i, i % 1400);
        }
        bytes = size_t(ftell(f));
        fclose(f);
    }
    ~Trace_Setup() { Kel_Tfile_Dirs_Set(0, nullptr); }
};

Trace_Setup &setup() {
    static Trace_Setup s(1000000);
    return s;
}

void BM_Trace_Hostnames(benchmark::State &state) {
    Trace_Setup &s = setup();
    char text[ORVC_TEXT_SIZE];
    for (auto _ : state) {
        KelT_Textlist *l = Orv_Snifftrace_Hostnames_Get(s.path.c_str(), text);
        if (l == nullptr || Kel_Textlist_Count(l) != 4) state.SkipWithError(text);
        Kel_Textlist_Destroy(l);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}
BENCHMARK(BM_Trace_Hostnames)->Unit(benchmark::kMillisecond);

void BM_Trace_Pdf_Calc(benchmark::State &state) {
    Trace_Setup &s = setup();
    const int method = int(state.range(0));
    for (auto _ : state) {
        KelT_Textlist *results = Kel_Textlist_Create();
        int rc = Orv_Snifftrace_Pdf_Calc(s.path.c_str(), ORVC_PDF_SERVER_RESPONSE_SIZE, method,
                                         "192.168.1.20", "10.20.30.40", "bench_pdf", results);
        if (rc != ORVC_PDF_CALC_DONE) state.SkipWithError("the calculation failed");
        Kel_Textlist_Destroy(results);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}
BENCHMARK(BM_Trace_Pdf_Calc)
    ->Arg(ORVC_PDF_METHOD_AVERAGE)
    ->Arg(ORVC_PDF_METHOD_CONTINUOUS)
    ->Arg(ORVC_PDF_METHOD_EXACT)
    ->Unit(benchmark::kMillisecond);

/* The floor: the file read in the same blocks, its line ends counted. */
void BM_Trace_Plain_Line_Count(benchmark::State &state) {
    Trace_Setup &s = setup();
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        FILE *f = fopen(s.path.c_str(), "rb");
        long lines = 0;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), f)) > 0)
            for (const char *p = buf.data(), *end = p + n;
                 (p = static_cast<const char *>(memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
                ++lines;
        fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}
BENCHMARK(BM_Trace_Plain_Line_Count)->Unit(benchmark::kMillisecond);

} // namespace
