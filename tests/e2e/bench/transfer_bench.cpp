// Times writing an update package into the simulated handheld through the
// program's own transfer code and the USB transfer library, without windows,
// and sets it against the least time the protocol allows.
//
//   transfer_bench PACKAGE [LINK_BYTES_PER_SECOND]
//
// The floor is the pause after the first frame, the pause after every answer
// (CUsbLink::kAnswerPauseMs) and every byte of frames and answers at the link
// speed. The default speed is the most that bulk transfers carry over USB full
// speed: 19 packets of 64 bytes per 1 ms frame. The simulator's loopback link
// carries bytes far faster, so the floor without byte time is printed too.
#include "device/device_check.h"
#include "device/usb_link.h"
#include "update/package_format.h"
#include "update/package_transfer.h"
#include "update/transfer_clock_win.h"
#include "update/transfer_protocol.h"

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr double kFullSpeedBulkBytesPerSecond = 19.0 * 64 * 1000;
constexpr int kPauseSamples = 200;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts what crosses the link: frames, answered exchanges and bytes.
class CCountingLink : public IUsbLink {
  public:
    explicit CCountingLink(IUsbLink& link) : m_link(link) {}

    long long bytes = 0;
    long answered = 0;
    long unanswered = 0;

    bool Open() override { return m_link.Open(); }
    bool Close() override { return m_link.Close(); }
    int WriteData(const void* data, int length, int pipe) override {
        const int written = m_link.WriteData(data, length, pipe);
        bytes += written > 0 ? written : 0;
        ++unanswered;
        return written;
    }
    int ReadData(void* buffer, int capacity) override { return m_link.ReadData(buffer, capacity); }
    int Transact(const void* data, int length, int replyWindowMs, void* reply, int replyCapacity,
                 int pipe) override {
        const int received =
            m_link.Transact(data, length, replyWindowMs, reply, replyCapacity, pipe);
        if (received > 0) {
            bytes += length + received;
            ++answered;
        }
        return received;
    }

  private:
    IUsbLink& m_link;
};

class CQuietProgress : public IProgressSink {
  public:
    int reports = 0;
    void Progress(int, int) override { ++reports; }
    void Status(int, TextNumber) override {}
    void PercentStatus(int, int, TextNumber) override {}
};

class CPrintedAlerts : public IAlertSink {
  public:
    void Alert(TextNumber text) override { std::fprintf(stderr, "message FF0000000%02X\n", text); }
    void RefusalAlert(int detail) override {
        std::fprintf(stderr, "message: frame refused, detail %d\n", detail);
    }
};

// How long a 1 ms pause lasts here while the transfer's resolution is raised.
double MeasuredPauseMs(ITransferClock& clock) {
    clock.RaiseTimerResolution();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kPauseSamples; ++i)
        clock.Sleep(1);
    const double average = SecondsSince(start) * 1000 / kPauseSamples;
    clock.RestoreTimerResolution();
    return average;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: transfer_bench PACKAGE [LINK_BYTES_PER_SECOND]\n", stderr);
        return 2;
    }
    const std::wstring path = argv[1];
    const double linkSpeed =
        argc > 2 ? std::wcstod(argv[2], nullptr) : kFullSpeedBulkBytesPerSecond;
    const std::optional<std::vector<std::uint8_t>> package = ReadPackageFile(path);
    const PackageSplit split = package ? SplitPackage(*package) : PackageSplit{};
    if (!package || split.check != PackageCheck::Ok || linkSpeed <= 0) {
        std::fputs("transfer_bench: no valid package or link speed\n", stderr);
        return 2;
    }

    // No device check runs here; the simulator stands for a seen device.
    g_nLinkMode = kLinkModeUsbSeen;
    CUsbLink usb;
    CCountingLink link(usb);
    CQuietProgress progress;
    CPrintedAlerts alerts;
    ITransferClock& clock = SystemTransferClock();
    const TransferServices services{link, clock, progress, alerts};

    const Clock::time_point start = Clock::now();
    const int result = TransferPackage(services, path, 0);
    const double elapsed = SecondsSince(start);
    if (result != 0) {
        std::fprintf(stderr, "transfer_bench: the transfer failed after %.3f s\n", elapsed);
        return 1;
    }

    const double pauses = transfer::kPauseAfterBeginMs / 1000.0 +
                          static_cast<double>(link.answered) * CUsbLink::kAnswerPauseMs / 1000.0;
    const double byteTime = static_cast<double>(link.bytes) / linkSpeed;
    const double floor = pauses + byteTime;
    std::printf("package: %zu bytes, pieces of %zu and %zu bytes\n", package->size(),
                split.pieces.firstLength, split.pieces.secondLength);
    std::printf("link: %ld answered exchanges, %ld frames without answer, %lld bytes, "
                "%d progress reports\n",
                link.answered, link.unanswered, link.bytes, progress.reports);
    std::printf("elapsed: %.3f s\n", elapsed);
    std::printf("floor at %.0f bytes/s: %.3f s (pauses %.3f s, bytes %.3f s)\n", linkSpeed, floor,
                pauses, byteTime);
    std::printf("ratio elapsed / floor: %.2f\n", elapsed / floor);
    std::printf("floor without byte time: %.3f s, ratio %.2f\n", pauses, elapsed / pauses);
    std::printf("1 ms pause with the raised timer resolution: %.3f ms\n", MeasuredPauseMs(clock));
    return 0;
}
