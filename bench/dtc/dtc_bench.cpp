// Loading the generated English trouble-code list, and single completions
// early in, late in and across the whole of a letter's rows.
#include <benchmark/benchmark.h>

#include <string>

#include "dtc/dtc_list_loader.h"

namespace {

// Loads the English list with code page 1252. The row callback passes each row number plus the
// code and description lengths to DoNotOptimize, so every row's strings are used and the load
// cannot be optimised away.
void LoadEnglishList(CDtcDatabase& database) {
    LoadDtcFile(DTC_ENGLISH_LIST, 1252, database,
                [](int row, const std::wstring& code, const std::wstring& description) {
                    benchmark::DoNotOptimize(row + code.size() + description.size());
                });
}

void BM_LoadEnglishList(benchmark::State& state) {
    for (auto _ : state) {
        CDtcDatabase database;
        LoadEnglishList(database);
        // A count of zero after loading marks the run as skipped instead of timing an empty load.
        if (database.m_nDtcCount == 0)
            state.SkipWithError("the English list is missing or empty");
        benchmark::DoNotOptimize(database.m_nDtcCount);
    }
}
BENCHMARK(BM_LoadEnglishList)->Unit(benchmark::kMillisecond);

// The list is loaded once before the timed loop, so each capture measures only CompleteDtcCode
// with its own prefix.
void BM_CompleteDtcCode(benchmark::State& state, const std::wstring& text) {
    CDtcDatabase database;
    LoadEnglishList(database);
    for (auto _ : state)
        benchmark::DoNotOptimize(database.CompleteDtcCode(text));
}
BENCHMARK_CAPTURE(BM_CompleteDtcCode, first_P_rows, std::wstring(L"P04"));
BENCHMARK_CAPTURE(BM_CompleteDtcCode, last_U_rows, std::wstring(L"U3FF"));
BENCHMARK_CAPTURE(BM_CompleteDtcCode, all_P_rows_no_match, std::wstring(L"PFFFF"));

void BM_FindDtcRow(benchmark::State& state) {
    CDtcDatabase database;
    LoadEnglishList(database);
    for (auto _ : state)
        benchmark::DoNotOptimize(database.FindDtcRow(L"P0420"));
}
BENCHMARK(BM_FindDtcRow);

} // namespace

BENCHMARK_MAIN();
