/*
** Benchmarks of the ICI format editor at 100,000 rows: the format's file
** written from the table and read back into it, beside the same lines
** written and read plainly through the OS layer's typed-file lines; and
** the report of 10,000 to 100,000 fields (linear in the rows).  Part of
** nme_bench_pm:
**
**   build/bin/nme_bench_pm --benchmark_filter=Icf_
*/
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_pm_env.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pm_int.h"

namespace {

constexpr int kRows = 100000;

/* An ICI format editor whose table holds n fields and the empty row,
** named "bench"; the typed files go to a folder of its own. */
struct Format_Editor : bench::Pm_Editor {
    std::vector<std::string> lines;
    explicit Format_Editor(int n) : Pm_Editor("pmicfbench", pm_icf_init_env) {
        KelT_Textlist *list = Kel_Textlist_Create();
        char text[96];
        for (int i = 0; i < n; i++) {
            std::snprintf(text, sizeof text, "field_%d\t%s\t%d", i, i % 2 ? "double" : "integer", i);
            lines.push_back(text);
            Kel_Textlist_Append(list, text);
        }
        lines.push_back("\t\t");
        Kel_Textlist_Append(list, "\t\t");
        Hux_Table_Lines_Free(m()->table_index);
        Hux_Table_Set_List(m()->table_index, list);
        Kel_Textlist_Destroy(list);
        std::snprintf(m()->name, sizeof m()->name, "bench");
    }
};

void Icf_File_Write(benchmark::State &state) {
    Format_Editor e(kRows);
    for (auto _ : state)
        if (pm_icf_model_write(e.m()) != 1) return state.SkipWithError("the file was not written");
    state.SetItemsProcessed(state.iterations() * kRows);
}

/* The whole open: the file read and checked, the table's rows replaced. */
void Icf_File_Read(benchmark::State &state) {
    Format_Editor e(kRows);
    if (pm_icf_model_write(e.m()) != 1) return state.SkipWithError("the file was not written");
    for (auto _ : state)
        if (pm_icf_read_confirm("bench") != 1) return state.SkipWithError("the file did not read");
    if (Hux_Table_Num_Rows(e.m()->table_index) != kRows + 1) state.SkipWithError("rows lost");
    state.SetItemsProcessed(state.iterations() * kRows);
}

/* The limits: the same lines in the same frame written one print each,
** and read back one line each into strings. */
void write_plain(const Format_Editor &e) {
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_ICF_FILE_KIND, "plain", nullptr,
                                  KELC_TFILE_FRAMED);
    for (const std::string &l : e.lines) Kel_File_Print(f, "$|", l.c_str());
    Kel_Tfile_Update_Close(f, PMC_ICF_FILE_KIND, 1);
}

void Icf_Plain_Lines_Write(benchmark::State &state) {
    Format_Editor e(kRows);
    for (auto _ : state) write_plain(e);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Icf_Plain_Lines_Read(benchmark::State &state) {
    Format_Editor e(kRows);
    write_plain(e);
    std::vector<char> buf(HUXC_TABLE_TEXT_MAX + 1);
    for (auto _ : state) {
        KelT_File *f =
            Kel_Tfile_Open(KELC_TFILE_READ, PMC_ICF_FILE_KIND, "plain", nullptr, KELC_TFILE_FRAMED);
        std::vector<std::string> read;
        while (Kel_File_Read_Line(f, buf.data(), buf.size()) == 1) read.emplace_back(buf.data());
        Kel_Tfile_Close(f);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Icf_Report(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Format_Editor e(n);
    for (auto _ : state) pm_print_rep();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(Icf_File_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Icf_Plain_Lines_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Icf_File_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Icf_Plain_Lines_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Icf_Report)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
