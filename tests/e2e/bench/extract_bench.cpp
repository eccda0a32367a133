// Timing of the installer's extraction phase under Wine: the payload read
// into memory as the resource is, then extracted by the installer's own code
// into a folder. Prints the best of a few runs in milliseconds.
//   extract_bench PAYLOAD.ZIP TARGET_FOLDER [RUNS]
#include "installer/extraction.h"
#include "installer/target_writer.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class CountingListener : public installer::ExtractionListener {
  public:
    void Opened(int) override {}
    void EntryDone() override { ++entries; }
    void AllDone(int) override {}
    void Ending() override {}
    void Failed() override { failed = true; }
    int entries = 0;
    bool failed = false;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: extract_bench PAYLOAD.ZIP TARGET_FOLDER [RUNS]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string payload((std::istreambuf_iterator<char>(in)), {});
    const int runs = argc > 3 ? _wtoi(argv[3]) : 3;
    double best = 0;
    int entries = 0;
    for (int run = 0; run < runs; ++run) {
        auto writer = installer::MakeTargetWriter(argv[2]);
        CountingListener listener;
        LARGE_INTEGER frequency, start, end;
        ::QueryPerformanceFrequency(&frequency);
        ::QueryPerformanceCounter(&start);
        installer::ExtractPayload(payload.data(), payload.size(), *writer, listener);
        ::QueryPerformanceCounter(&end);
        if (listener.failed)
            return 1;
        double ms = (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
        if (run == 0 || ms < best)
            best = ms;
        entries = listener.entries;
    }
    std::printf("entries %d\nextraction_ms %.1f\n", entries, best);
    return 0;
}
