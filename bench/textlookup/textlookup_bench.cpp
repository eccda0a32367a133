// The text lookup over the generated English text library: a text from the
// cache, a text that misses it (one file open and one search each), and a
// run of consecutive identifiers read from one open sheet.
#include <benchmark/benchmark.h>

#include <string>

#include "base/programfolder.h"
#include "textlib/codepage.h"
#include "textlib/datasheet.h"
#include "textlib/textlookup.h"

namespace {

// More identifiers than the cache holds, so that cycling through them misses every time.
constexpr int kRunLength = 64;

void UseInstallData() {
    SetProgramFolderOverride(L"" INSTALL_DATA_DIR);
    SettleInterfaceLanguage(0);
    ResetTextLookup();
}

bool EnglishLibraryPresent(benchmark::State& state) {
    if (!adsGetStdText(StdTextId(0)).empty())
        return true;
    state.SkipWithError("the English text library is missing");
    return false;
}

void BM_CachedText(benchmark::State& state) {
    UseInstallData();
    if (!EnglishLibraryPresent(state))
        return;
    const CBinary id = StdTextId(0x01);
    for (auto _ : state)
        benchmark::DoNotOptimize(adsGetStdText(id));
}
BENCHMARK(BM_CachedText);

void BM_UncachedText(benchmark::State& state) {
    UseInstallData();
    if (!EnglishLibraryPresent(state))
        return;
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(adsGetStdText(StdTextId(static_cast<TextNumber>(number))));
        number = (number + 1) % kRunLength;
    }
}
BENCHMARK(BM_UncachedText)->Unit(benchmark::kMicrosecond);

void BM_ConsecutiveIdsOneSheet(benchmark::State& state) {
    UseInstallData();
    CDataSheet sheet;
    sheet.SetProgramFolder(false);
    if (!sheet.OpenSheet(0)) {
        state.SkipWithError("the English text library is missing");
        return;
    }
    for (auto _ : state) {
        for (int number = 0; number < kRunLength; ++number)
            benchmark::DoNotOptimize(sheet.GetText(StdTextId(static_cast<TextNumber>(number))));
    }
    state.SetItemsProcessed(state.iterations() * kRunLength);
}
BENCHMARK(BM_ConsecutiveIdsOneSheet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
