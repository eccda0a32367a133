/*
 * Tests CUsbLink and CUsbBinding against a fake loader, device and clock. The binding loads the
 * USB library and resolves its read and write exports, and it counts open links so the library is
 * freed when the last link closes. The two exports reach the test's FakeDevice through a global
 * pointer. The device replays queued write results and timed reads while advancing the fake clock,
 * so timeouts and retry windows are checked without real waiting. A second namespace uses real
 * threads to check that one link's write and its reads are never interleaved with another link's.
 */
#include "device/usb_link.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FakeClock final : public IClock {
  public:
    // Time advances only through Sleep and through the fake reads.
    std::uint32_t TickCount() override { return now; }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }

    // Starts 64 ms before the 32-bit tick count wraps, so elapsed-time checks in the link cross
    // the wrap.
    std::uint32_t now = 0xFFFFFFC0; // wraps during the tests
    std::vector<std::uint32_t> sleeps;
};

struct ReadStep {
    int result;
    std::uint32_t takesMs; // time the read blocks
    std::vector<std::uint8_t> bytes;
};

struct Call {
    int pipe;
    int length;
    int timeoutMs;
};

// The library's two functions reach the test's device through this pointer.
struct FakeDevice;
// Set and cleared by FakeDevice's constructor and destructor. At most one device may exist at a
// time.
FakeDevice* g_device = nullptr;

struct FakeDevice {
    explicit FakeDevice(FakeClock& clock) : clock(clock) { g_device = this; }
    ~FakeDevice() { g_device = nullptr; }

    FakeClock& clock;
    std::deque<int> writeResults; // when used up, writes take all bytes
    std::deque<ReadStep> reads;   // when used up, reads find nothing after 10 ms
    std::vector<Call> writes;
    std::vector<std::vector<std::uint8_t>> written;
    std::vector<Call> readCalls;
};

// Records the call and a copy of the bytes. Returns the next queued result, or the full length
// when the queue is empty.
int OVALO_STDCALL FakeWrite(int pipe, void* bytes, int length, int timeoutMs) {
    FakeDevice& device = *g_device;
    device.writes.push_back({pipe, length, timeoutMs});
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    device.written.emplace_back(first, first + length);
    if (device.writeResults.empty())
        return length;
    const int result = device.writeResults.front();
    device.writeResults.pop_front();
    return result;
}

// Advances the clock by the step's duration before returning, which simulates a blocking read.
// With nothing queued it returns 0 after 10 ms.
int OVALO_STDCALL FakeRead(int pipe, void* buffer, int capacity, int timeoutMs) {
    FakeDevice& device = *g_device;
    device.readCalls.push_back({pipe, capacity, timeoutMs});
    ReadStep step{0, 10, {}};
    if (!device.reads.empty()) {
        step = device.reads.front();
        device.reads.pop_front();
    }
    device.clock.now += step.takesMs;
    // Copies only the scripted bytes, so a reply shorter than the capacity leaves the rest of the
    // buffer untouched.
    std::copy(step.bytes.begin(), step.bytes.end(), static_cast<std::uint8_t*>(buffer));
    return step.result;
}

class FakeLoader final : public IUsbLibraryLoader {
  public:
    // Records the requested name even when the library is absent. Only successful loads are
    // counted.
    Module Load(const wchar_t* name) override {
        loadedName = name;
        if (!present)
            return nullptr;
        ++loads;
        // The member's address is the module handle that Resolve and Free check against.
        return &module;
    }
    UsbTransferFn Resolve(Module from, const char* name) override {
        EXPECT_EQ(from, &module);
        resolved.push_back(name);
        if (missing.count(name))
            return nullptr;
        // Any name other than the read export resolves to FakeWrite.
        return std::string(name) == kUsbReadExport ? &FakeRead : &FakeWrite;
    }
    void Free(Module from) override {
        EXPECT_EQ(from, &module);
        ++frees;
    }

    bool present = true;
    std::set<std::string> missing;
    std::wstring loadedName;
    std::vector<std::string> resolved;
    int loads = 0;
    int frees = 0;

  private:
    int module = 0;
};

class UsbLinkTest : public ::testing::Test {
  protected:
    FakeLoader loader;
    // Declared before the links in each test, so links that are still open at the end of a test
    // are destroyed before the binding.
    CUsbBinding binding{loader};
    FakeClock clock;
    FakeDevice device{clock};
    // A 16-byte command frame whose contents are only compared, never parsed.
    const std::uint8_t frame[16] = {0x55, 0xAA, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
    std::uint8_t reply[16] = {};
};

TEST_F(UsbLinkTest, MissingLibraryOrFunctionLeavesLinkClosed) {
    struct Case {
        bool present;
        const char* missing;
    };
    const Case cases[] = {{false, ""}, {true, kUsbReadExport}, {true, kUsbWriteExport}};
    for (const Case& c : cases) {
        loader.present = c.present;
        // {""} means no export is missing.
        loader.missing = {c.missing};
        CUsbLink link(binding, clock);
        EXPECT_FALSE(link.Open());
        EXPECT_EQ(link.WriteData(frame, 16, 1), -1);
        EXPECT_EQ(link.ReadData(reply, 16), -1);
        EXPECT_TRUE(device.writes.empty());
        // A failed Open must free whatever it loaded, so loads and frees stay equal in each case.
        EXPECT_EQ(loader.loads, loader.frees) << "a library without a link stays loaded";
    }
}

TEST_F(UsbLinkTest, OpenLoadsByBareNameAndResolvesReadBeforeWrite) {
    CUsbLink link(binding, clock);
    ASSERT_TRUE(link.Open());
    // Opening again succeeds without loading the library a second time.
    EXPECT_TRUE(link.Open());
    EXPECT_EQ(loader.loadedName, L"hxUSBDev.dll");
    // The read export is resolved before the write export.
    EXPECT_THAT(loader.resolved, ElementsAre("hxUSB_ReadData", "hxUSB_WriteData"));
    EXPECT_EQ(loader.loads, 1);

    EXPECT_EQ(link.WriteData(frame, 16, 3), 16);
    device.reads.push_back({4, 0, {1, 2, 3, 4}});
    EXPECT_EQ(link.ReadData(reply, 16), 4);
    EXPECT_EQ(device.writes[0].pipe, 3);
    // The last WriteData argument is in seconds: 3 becomes a 3000 ms write timeout.
    EXPECT_EQ(device.writes[0].timeoutMs, 3000);
    EXPECT_EQ(device.readCalls[0].pipe, 0);
    EXPECT_EQ(device.readCalls[0].length, 16);
    // ReadData reads on pipe 0 with a fixed 5000 ms timeout and the full capacity.
    EXPECT_EQ(device.readCalls[0].timeoutMs, 5000);
}

TEST_F(UsbLinkTest, LibraryStaysLoadedUntilLastOpenLinkCloses) {
    auto first = std::make_unique<CUsbLink>(binding, clock);
    CUsbLink second(binding, clock);
    ASSERT_TRUE(first->Open());
    ASSERT_TRUE(second.Open());
    EXPECT_EQ(loader.loads, 1);

    EXPECT_TRUE(first->Close());
    // Closing twice must not release the library's reference a second time.
    EXPECT_TRUE(first->Close()); // a second close must not count again
    EXPECT_EQ(loader.frees, 0);
    EXPECT_EQ(second.WriteData(frame, 16, 1), 16);
    // A closed link refuses to write while the other link keeps working.
    EXPECT_EQ(first->WriteData(frame, 16, 1), -1);

    first.reset(); // destroying a closed link changes nothing
    EXPECT_EQ(loader.frees, 0);
    second.Close();
    // Only the last open link's Close frees the library, and a later Open loads it again.
    EXPECT_EQ(loader.frees, 1);

    ASSERT_TRUE(second.Open());
    EXPECT_EQ(loader.loads, 2);
}

TEST_F(UsbLinkTest, DestroyingAnOpenLinkReleasesTheLibrary) {
    {
        CUsbLink link(binding, clock);
        ASSERT_TRUE(link.Open());
    }
    EXPECT_EQ(loader.frees, 1);
}

TEST_F(UsbLinkTest, TransactReturnsFirstAnswerAfterOneMillisecond) {
    CUsbLink link(binding, clock);
    ASSERT_TRUE(link.Open());
    // Two empty reads of 30 ms each, then a 16-byte answer. All of them end within the 100 ms
    // window after the write.
    device.reads = {{0, 30, {}}, {0, 30, {}}, {16, 5, {0x55, 0xAA, 0x86, 0x00, '7'}}};

    EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), 16);
    EXPECT_EQ(reply[2], 0x86);
    EXPECT_EQ(reply[4], '7');
    EXPECT_THAT(device.written, ElementsAre(std::vector<std::uint8_t>(frame, frame + 16)));
    EXPECT_EQ(device.writes[0].pipe, 1);
    EXPECT_EQ(device.readCalls.size(), 3u);
    // The only sleep is 1 ms, and empty reads do not trigger extra sleeps.
    EXPECT_THAT(clock.sleeps, ElementsAre(1u));
}

TEST_F(UsbLinkTest, TransactRetriesFailedWriteThreeTimesWithPauses) {
    // Both a failed write (-1) and a zero-byte write count as failures.
    for (int failure : {-1, 0}) {
        CUsbLink link(binding, clock);
        ASSERT_TRUE(link.Open());
        device.writes.clear();
        device.readCalls.clear();
        clock.sleeps.clear();
        device.writeResults = {failure, failure, failure};

        // Three failed writes give result 0 with no read attempted, and each failure is followed
        // by a 100 ms pause.
        EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), 0);
        EXPECT_EQ(device.writes.size(), 3u);
        EXPECT_THAT(device.readCalls, IsEmpty());
        EXPECT_THAT(clock.sleeps, ElementsAre(100u, 100u, 100u));
    }
}

TEST_F(UsbLinkTest, TransactSendsAgainAfterFailedWrite) {
    CUsbLink link(binding, clock);
    ASSERT_TRUE(link.Open());
    device.writeResults = {-1};
    device.reads = {{16, 0, {0x55, 0xAA, 0x05}}};

    EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), 16);
    EXPECT_EQ(device.writes.size(), 2u);
    // One failed write pauses 100 ms, and the resend then succeeds and gets its answer.
    EXPECT_THAT(clock.sleeps, ElementsAre(100u, 1u));
}

// Reads that find nothing are repeated until more than the reply window has
// passed since the write: at 50 ms a read, reads end at 50, 100 and 150 ms.
TEST_F(UsbLinkTest, TransactReadsAgainWithinReplyWindowThenGivesUp) {
    for (int empty : {0, -1}) {
        CUsbLink link(binding, clock);
        ASSERT_TRUE(link.Open());
        device.writes.clear();
        device.readCalls.clear();
        clock.sleeps.clear();
        device.reads.assign(9, {empty, 50, {}});

        // The result of the last read is returned, whether that is 0 or -1.
        EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), empty);
        EXPECT_EQ(device.writes.size(), 3u);
        EXPECT_EQ(device.readCalls.size(), 9u);
        // No pauses between reads or before the resends when the writes themselves succeed.
        EXPECT_THAT(clock.sleeps, IsEmpty());
    }
}

TEST_F(UsbLinkTest, TransactReportsLastReadEvenWhenLaterWritesFail) {
    CUsbLink link(binding, clock);
    ASSERT_TRUE(link.Open());
    // The first write succeeds. The read fails after 200 ms, which is past the window, and the two
    // resends fail.
    device.writeResults = {16, -1, -1};
    device.reads = {{-1, 200, {}}};

    EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), -1);
    // The writes that fail never lead to a read, so the -1 comes from the one earlier read.
    EXPECT_EQ(device.readCalls.size(), 1u);
}

TEST_F(UsbLinkTest, TransactZeroesReplyWithinItsCapacityOnly) {
    CUsbLink link(binding, clock);
    ASSERT_TRUE(link.Open());
    std::uint8_t buffer[24];
    // 0xEE marks bytes that Transact must not touch.
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);

    EXPECT_EQ(link.Transact(frame, 16, 100, buffer, 16, 1), 0);
    EXPECT_THAT(std::vector<std::uint8_t>(buffer, buffer + 16), Each(0));
    EXPECT_THAT(std::vector<std::uint8_t>(buffer + 16, buffer + 24), Each(0xEE));
}

TEST_F(UsbLinkTest, TransactOnClosedLinkFails) {
    CUsbLink link(binding, clock);
    // A link that was never opened returns 0 without touching the device.
    EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), 0);
    EXPECT_THAT(device.writes, IsEmpty());
}

} // namespace

// Two threads on two links of one binding: each write is followed by the
// reads for its own reply before the other thread may write.
namespace exchange_order {

struct Step {
    std::thread::id thread;
    char op; // 'w' or 'r'
};

// The log is shared by both threads and is guarded by g_logLock.
std::mutex g_logLock;
std::vector<Step> g_log;
// One counter per thread slot: the number of reads since that thread's last write.
std::atomic<int> g_readsSinceWrite[2];
// Set by each thread at its start to pick its counter.
thread_local int t_slot = 0;

void Log(char op) {
    std::lock_guard guard(g_logLock);
    g_log.push_back({std::this_thread::get_id(), op});
}

int OVALO_STDCALL Write(int, void*, int length, int) {
    Log('w');
    g_readsSinceWrite[t_slot] = 0;
    // Yields after each write, inviting the other thread to step in if the link did not serialise
    // whole exchanges.
    std::this_thread::yield();
    return length;
}

// Nothing on the first read of an exchange, the answer on the second.
int OVALO_STDCALL Read(int, void* buffer, int, int) {
    Log('r');
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    // Each exchange therefore takes exactly one write and two reads, which the check below relies
    // on.
    if (g_readsSinceWrite[t_slot]++ == 0)
        return 0;
    static_cast<std::uint8_t*>(buffer)[0] = 0x55;
    return 16;
}

class Loader final : public IUsbLibraryLoader {
  public:
    Module Load(const wchar_t*) override { return this; }
    UsbTransferFn Resolve(Module, const char* name) override {
        return std::string(name) == kUsbReadExport ? &Read : &Write;
    }
    void Free(Module) override {}
};

class Clock final : public IClock {
  public:
    // The clock never advances, so the reply window never runs out and reads repeat until an
    // answer comes.
    std::uint32_t TickCount() override { return 0; }
    void Sleep(std::uint32_t) override {}
};

TEST(UsbLinkExchange, ExchangesOfTwoThreadsAreNeverInterleaved) {
    Loader loader;
    CUsbBinding binding(loader);
    Clock clock;
    constexpr int kExchanges = 300;
    auto run = [&](int slot) {
        t_slot = slot;
        CUsbLink link(binding, clock);
        ASSERT_TRUE(link.Open());
        const std::uint8_t frame[16] = {0x55, 0xAA};
        std::uint8_t reply[16];
        for (int i = 0; i < kExchanges; ++i)
            EXPECT_EQ(link.Transact(frame, 16, 100, reply, 16, 1), 16);
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();

    // Each of the 600 exchanges logs one write and two reads.
    ASSERT_EQ(g_log.size(), 2u * kExchanges * 3);
    // Every group of three steps must be a write followed by two reads from the same thread.
    for (std::size_t i = 0; i < g_log.size(); i += 3) {
        EXPECT_EQ(g_log[i].op, 'w') << "at step " << i;
        for (std::size_t j = i + 1; j < i + 3; ++j) {
            EXPECT_EQ(g_log[j].op, 'r') << "at step " << j;
            EXPECT_EQ(g_log[j].thread, g_log[i].thread) << "another thread read at step " << j;
        }
    }
}

} // namespace exchange_order
