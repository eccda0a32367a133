/*
 * Runs CUsbServer on a loopback port in a background thread and talks to it through CWireClient, a
 * socket client that speaks the server's wire format. Each request is a one-byte letter and a pipe
 * byte followed by little-endian 32-bit fields, and each answer starts with a little-endian 32-bit
 * result. The tests check that written frames reach the handheld and that replies come back
 * through reads. They also check that a finished transfer ends up as piece files, and that a drop
 * fault closes the connection so later connections fail.
 */
#include "usb_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "device/model.h"
#include "handheld_test_frames.h"
#include "piece_files.h"

namespace {

// The stand-in library's side of the wire, over a real loopback socket.
class CWireClient {
  public:
    // A failed connect is recorded rather than thrown, so tests can assert on it; the destructor
    // still closes the socket.
    explicit CWireClient(std::uint16_t port) {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CWireClient() { close(m_socket); }

    bool Connected() const { return m_connected; }

    // The request is 'W', the pipe, the byte count and the bytes. The answer is the count the
    // server took, or -1 if either send or receive failed.
    int Write(int pipe, const std::vector<std::uint8_t>& bytes) {
        std::vector<std::uint8_t> request = {'W', static_cast<std::uint8_t>(pipe)};
        PutU32(request, static_cast<std::uint32_t>(bytes.size()));
        request.insert(request.end(), bytes.begin(), bytes.end());
        return Send(request) ? ReceiveI32() : -1;
    }

    // The result, and the bytes when it is positive.
    int Read(std::uint32_t capacity, std::uint32_t timeoutMs, std::vector<std::uint8_t>& reply) {
        // The request is 'R', a zero second byte, the most bytes wanted and the longest wait. A
        // positive result is followed by exactly that many reply bytes.
        std::vector<std::uint8_t> request = {'R', 0};
        PutU32(request, capacity);
        PutU32(request, timeoutMs);
        const int result = Send(request) ? ReceiveI32() : -1;
        // A zero or negative result leaves the reply empty.
        reply.assign(static_cast<std::size_t>(std::max(result, 0)), 0);
        if (result > 0 && !Receive(reply.data(), reply.size()))
            return -1;
        return result;
    }

  private:
    // Least significant byte first, so 16 goes out as 10 00 00 00.
    static void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    bool Send(const std::vector<std::uint8_t>& bytes) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE, and a
        // partial send counts as failure.
        return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    bool Receive(std::uint8_t* bytes, std::size_t length) {
        // recv may return fewer bytes than asked, so this loops until all arrive; 0 means the peer
        // closed.
        for (std::size_t done = 0; done < length;) {
            const ssize_t n = recv(m_socket, bytes + done, length - done, 0);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    int ReceiveI32() {
        std::uint8_t bytes[4];
        if (!Receive(bytes, 4))
            return -1;
        // The top byte is widened to unsigned before shifting, so a set high bit does not shift
        // into an int's sign. The cast back makes FF FF FF FF read as -1.
        return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                         std::uint32_t{bytes[3]} << 24);
    }

    int m_socket;
    bool m_connected = false;
};

// A server on a free port, run on its own thread.
class ServerOverLoopback : public testing::Test {
  protected:
    // The handheld is built first because the server is given a reference to it. Port 0 lets the
    // system pick a free port, which is read back through Port().
    void Start(HandheldFaults faults = {}) {
        m_handheld = std::make_unique<CUsbHandheld>(std::move(faults));
        m_server = std::make_unique<CUsbServer>(*m_handheld, ServerSettings{0, 50});
        std::string error;
        ASSERT_TRUE(m_server->Listen(error)) << error;
        m_thread = std::thread([this] { m_server->Run(); });
    }
    // Stop comes before the join that waits for Run. The members are then destroyed in reverse
    // order: thread, then server, then the handheld it refers to.
    void TearDown() override {
        if (m_server)
            m_server->Stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    std::unique_ptr<CUsbHandheld> m_handheld;
    std::unique_ptr<CUsbServer> m_server;
    std::thread m_thread;
};

TEST_F(ServerOverLoopback, IdentifiesTransfersAndWritesThePieces) {
    // The process id keeps parallel runs from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("usb_server_test_" + std::to_string(::getpid()));
    Start();
    // Set before any client connects, so it is in place when 02 is accepted.
    m_handheld->onFinished = [&](const ReceivedPackage& package) {
        WritePieceFiles(folder, package);
    };
    CWireClient client(m_server->Port());
    ASSERT_TRUE(client.Connected());

    std::vector<std::uint8_t> reply;
    // Write answers with the number of bytes taken; the identification reply is fetched by a
    // separate read.
    ASSERT_EQ(client.Write(1, Command(0x06)), 16);
    ASSERT_EQ(client.Read(16, 5000, reply), 16);
    EXPECT_EQ(std::memcmp(reply.data() + 3, kZp75ModelCode, 5), 0);

    // Nothing waiting: the read waits at most the cap, then says 0.
    const auto before = std::chrono::steady_clock::now();
    // Asks for up to 5000 ms but must return within 3 s.
    EXPECT_EQ(client.Read(16, 5000, reply), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));

    const std::vector<std::uint8_t> first = Bytes(5000, 1);
    const std::vector<std::uint8_t> second = Bytes(100, 2);
    const std::vector<std::uint8_t> block0(first.begin(), first.begin() + 4352);
    const std::vector<std::uint8_t> block1(first.begin() + 4352, first.end());
    const std::pair<int, std::vector<std::uint8_t>> frames[] = {{1, Command(0x0B)},
                                                                {1, Command(0x06)},
                                                                {1, Command(0x03, 2)},
                                                                {1, Command(0x01, 4352, 0)},
                                                                {3, DataFrame(block0, 4352)},
                                                                {1, Command(0x01, 648, 1)},
                                                                {3, DataFrame(block1, 4352)},
                                                                {1, Command(0x04, 1)},
                                                                {1, Command(0x01, 100, 0)},
                                                                {3, DataFrame(second, 4096)},
                                                                {1, Command(0x02)}};
    // 0A is written alone because the handheld sends no reply to it, so a read here would only
    // wait.
    ASSERT_EQ(client.Write(1, Command(0x0A)), 16);
    for (const auto& [pipe, frame] : frames) {
        ASSERT_EQ(client.Write(pipe, frame), static_cast<int>(frame.size()));
        ASSERT_EQ(client.Read(16, 5000, reply), 16);
        // Data frames get 0x05. Their frame[2] is a mark byte, so only commands are expected to
        // echo their code plus 0x80.
        EXPECT_TRUE(reply[2] == 0x05 || reply[2] == frame[2] + 0x80) << int{frame[2]};
    }

    // WritePieceFiles writes these files from the callback; each is read back whole as bytes.
    std::ifstream firstFile(folder / kFirstPieceFile, std::ios::binary);
    std::ifstream secondFile(folder / kSecondPieceFile, std::ios::binary);
    EXPECT_TRUE(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(firstFile), {}) == first);
    EXPECT_TRUE(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(secondFile), {}) ==
                second);
    std::filesystem::remove_all(folder);
}

TEST_F(ServerOverLoopback, DropUnplugsTheHandheld) {
    HandheldFaults faults;
    // 0A is frame 1 and 0B frame 2, so 0B trips the drop.
    faults.dropAfterFrames = 2;
    Start(faults);
    {
        CWireClient client(m_server->Port());
        std::vector<std::uint8_t> reply;
        ASSERT_EQ(client.Write(1, Command(0x0A)), 16);
        EXPECT_EQ(client.Write(1, Command(0x0B)), 16); // taken, then the cable goes
        // After the drop the connection is closed, so the read fails.
        EXPECT_EQ(client.Read(16, 5000, reply), -1);
    }
    // A fresh connection fails once the handheld has been unplugged.
    CWireClient again(m_server->Port());
    EXPECT_FALSE(again.Connected());
}

} // namespace
