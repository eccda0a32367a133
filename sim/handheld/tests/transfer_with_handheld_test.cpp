// The program's transfer, through its USB link, against the simulated
// handheld in the same process: the library's two functions call straight
// into the simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "device/device_check.h"
#include "device/usb_link.h"
#include "package_test_data.h"
#include "transfer_fakes.h"
#include "update/package_format.h"
#include "update/package_transfer.h"
#include "usb_handheld.h"

namespace {

// The USB library's read and write are plain function pointers, so they reach the simulator
// through these globals. Connect sets them before each test.
CUsbHandheld* g_pHandheld = nullptr;
// Once the handheld's Write returns false, every later read and write returns -1, as with a drawn
// cable.
bool g_bUnplugged = false;

// Hands the bytes to the handheld and always reports them all written. A false from Write only
// marks the link unplugged for the calls that follow.
int OVALO_STDCALL SimWrite(int pipe, void* bytes, int length, int) {
    if (g_bUnplugged)
        return -1;
    g_bUnplugged = !g_pHandheld->Write(pipe, static_cast<const std::uint8_t*>(bytes),
                                       static_cast<std::size_t>(length));
    return length;
}

// Returns the handheld's next reply, cut to the caller's buffer; bytes beyond capacity are lost
// along with the reply. When no reply is pending, the read gives 0 bytes.
int OVALO_STDCALL SimRead(int, void* buffer, int capacity, int) {
    if (g_bUnplugged)
        return -1;
    const std::optional<std::vector<std::uint8_t>> reply = g_pHandheld->TakeReply();
    if (!reply)
        return 0;
    const int length = std::min(capacity, static_cast<int>(reply->size()));
    std::copy_n(reply->begin(), length, static_cast<std::uint8_t*>(buffer));
    return length;
}

// Resolves the read export to SimRead and every other name to SimWrite, and returns itself as the
// module, so loading never fails.
class CSimLibraryLoader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t*) override { return this; }
    UsbTransferFn Resolve(Module, const char* name) override {
        return std::string(name) == kUsbReadExport ? &SimRead : &SimWrite;
    }
    void Free(Module) override {}
};

// Time passes only when the link looks at the clock or sleeps.
class CSteppingClock final : public IClock {
  public:
    // Each TickCount call moves time 10 ms forward and Sleep moves it by its argument. Waits
    // inside the link therefore end after a bounded number of calls without real time passing.
    std::uint32_t TickCount() override { return m_now += 10; }
    void Sleep(std::uint32_t milliseconds) override { m_now += milliseconds; }

  private:
    std::uint32_t m_now = 0;
};

std::vector<std::uint8_t> ReadInstalledPackage() {
    std::ifstream file(InstalledPackagePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class TransferWithHandheld : public testing::Test {
  protected:
    // Creates a fresh handheld with the given faults, points the globals at it and sets the link
    // mode to USB seen, so each test starts plugged in.
    void Connect(HandheldFaults faults = {}) {
        m_handheld = std::make_unique<CUsbHandheld>(std::move(faults));
        g_pHandheld = m_handheld.get();
        g_bUnplugged = false;
        g_nLinkMode = kLinkModeUsbSeen;
    }
    // Clears the globals so that no handheld or link mode carries over into the next test.
    void TearDown() override {
        g_pHandheld = nullptr;
        g_nLinkMode = 0;
    }

    int TransferInstalledPackage() {
        const std::wstring path = std::filesystem::path(InstalledPackagePath()).wstring();
        return TransferPackage(m_services, path, 0);
    }

    std::unique_ptr<CUsbHandheld> m_handheld;
    CSimLibraryLoader m_loader;
    CUsbBinding m_binding{m_loader};
    CSteppingClock m_clock;
    // Members are built in declaration order, and that order matters: the binding needs the
    // loader, the link needs the binding and the clock, and the services need the link and the
    // world.
    CUsbLink m_link{m_binding, m_clock};
    FakeTransferWorld m_world;
    TransferServices m_services{m_link, m_world.clock, m_world.progress, m_world.alerts};
};

TEST_F(TransferWithHandheld, HandheldReceivesTheInstalledPackagesPieces) {
    Connect();
    // A result of 0 is success. The handheld must then hold exactly the first and second pieces
    // that SplitPackage finds in the installed package, and no alert may have been raised.
    ASSERT_EQ(TransferInstalledPackage(), 0);

    const std::vector<std::uint8_t> package = ReadInstalledPackage();
    const PackageSplit split = SplitPackage(package);
    ASSERT_EQ(split.check, PackageCheck::Ok);
    const auto first = package.begin() + static_cast<std::ptrdiff_t>(split.pieces.firstOffset);
    const auto second = first + static_cast<std::ptrdiff_t>(split.pieces.firstLength);
    ASSERT_TRUE(m_handheld->LastReceived());
    EXPECT_TRUE(m_handheld->LastReceived()->first == std::vector<std::uint8_t>(first, second));
    EXPECT_TRUE(m_handheld->LastReceived()->second ==
                std::vector<std::uint8_t>(second, package.end()));
    EXPECT_TRUE(m_world.Alerts().empty());
}

struct FaultCase {
    const char* name;
    HandheldFaults faults;
    int result;
    std::vector<std::string> alerts;
};

class TransferAgainstFault : public TransferWithHandheld,
                             public testing::WithParamInterface<FaultCase> {};

// Each case checks the transfer result and the alerts raised. It also checks that the handheld
// kept a package exactly when the result is 0.
TEST_P(TransferAgainstFault, EndsAsTheProtocolSays) {
    Connect(GetParam().faults);
    EXPECT_EQ(TransferInstalledPackage(), GetParam().result);
    EXPECT_EQ(m_world.Alerts(), GetParam().alerts);
    EXPECT_EQ(m_handheld->LastReceived().has_value(), GetParam().result == 0);
}

// These helpers dereference the result of ParseFrameSelector, so they take only valid selectors
// such as "01@60".
HandheldFaults Busy(const char* frame, int times, std::uint8_t detail) {
    HandheldFaults faults;
    faults.busy.push_back({*ParseFrameSelector(frame), times, detail});
    return faults;
}

HandheldFaults Refusal(const char* frame, std::uint8_t detail) {
    HandheldFaults faults;
    faults.refusals.push_back({*ParseFrameSelector(frame), detail});
    return faults;
}

HandheldFaults Silence(const char* frame) {
    HandheldFaults faults;
    faults.silences.push_back(*ParseFrameSelector(frame));
    return faults;
}

HandheldFaults Drop(int frames) {
    HandheldFaults faults;
    faults.dropAfterFrames = frames;
    return faults;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TransferAgainstFault,
    testing::Values(FaultCase{"BusyHeaderThreeTimes", Busy("01@60", 3, 5), 0, {}},
                    FaultCase{"BusyHeaderFourTimes", Busy("01@60", 4, 5), -1, {"refusal 5"}},
                    FaultCase{"BusyDataFrame", Busy("data@3", 2, 7), 0, {}},
                    FaultCase{"RefusedDetail1", Refusal("04", 1), -1, {"refusal 1"}},
                    FaultCase{"RefusedDataFrame", Refusal("data@100", 2), -1, {"refusal 2"}},
                    FaultCase{"SilentAnnouncement", Silence("03"), -1, {"alert 57"}},
                    FaultCase{"CableDrawnMidTransfer", Drop(40), -1, {"alert 43"}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
