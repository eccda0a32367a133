/*
 * Runs TransferPackage against the fake link, progress and alert services in FakeTransferWorld,
 * using package files written into a temporary folder. Each test builds a package with
 * PackageBytes and calls TransferPackage with a row number. It then inspects what the fakes
 * recorded: frames on the link, progress rows and the journal of alerts. Success returns 0, and
 * every failure shown here returns -1.
 */
#include "update/package_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "base/readfile.h"
#include "device/device_check.h"
#include "package_test_data.h"
#include "transfer_fakes.h"

namespace {

class TransferPackageTest : public testing::Test {
  protected:
    // Naming the folder after the process id keeps concurrent test processes apart. The link mode
    // is set so that TransferPackage goes on to send.
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("package_transfer_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        g_nLinkMode = kLinkModeUsbSeen;
    }
    // Resets the global link mode so it does not carry into later tests.
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        g_nLinkMode = 0;
    }

    // Writes the bytes to package.bin, replacing what an earlier call left there, and returns the
    // path as the wide string TransferPackage takes.
    std::wstring Write(const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = m_folder / "package.bin";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }

    std::filesystem::path m_folder;
    FakeTransferWorld m_world;
};

TEST_F(TransferPackageTest, WritesThePiecesThenReportsCompletion) {
    const std::vector<std::uint8_t> package = PackageBytes({{1, 300}, {2, 40}, {3, 5000}}, 9000);
    ASSERT_EQ(TransferPackage(m_world.services, Write(package), 4), 0);

    // The pieces start at offset 40 and run to the end of the file.
    std::vector<std::uint8_t> received;
    // Joins the frames on pipe 3, each without its first four bytes. The first piece is file bytes
    // 40 up to 300, so those 260 bytes lead the joined data.
    for (const SentFrame& frame : m_world.link.Transacted()) {
        if (frame.pipe == 3)
            received.insert(received.end(), frame.bytes.begin() + 4, frame.bytes.end());
    }
    // One data frame of the first piece (4356 bytes after its mark), then the second piece.
    ASSERT_GE(received.size(), 4356u + 4096u);
    EXPECT_TRUE(std::equal(package.begin() + 40, package.begin() + 300, received.begin()));
    EXPECT_TRUE(
        std::equal(package.begin() + 300, package.begin() + 300 + 4096, received.begin() + 4356));

    // The last two progress rows are the 100 percent update with no text, then the completion text
    // on row 4, the row passed in.
    const std::vector<RowUpdate>& updates = m_world.progress.updates;
    ASSERT_GE(updates.size(), 2u);
    EXPECT_EQ(updates[updates.size() - 2].percent, 100);
    EXPECT_EQ(updates[updates.size() - 2].text, 0);
    EXPECT_EQ(updates.back().text, kTextPackageWritten);
    EXPECT_EQ(updates.back().row, 4);
    EXPECT_TRUE(m_world.Alerts().empty());
}

TEST_F(TransferPackageTest, InstalledPackageRunsToOneHundredPercent) {
    const std::wstring path = std::filesystem::path(InstalledPackagePath()).wstring();
    // The installed package takes 3 + 112 + 1 + 3258 + 1 = 3375 link transactions, and its
    // progress passes 99 just before the closing 100.
    ASSERT_EQ(TransferPackage(m_world.services, path, 0), 0);
    const std::vector<int> percentages = m_world.progress.Percentages();
    EXPECT_EQ(percentages.back(), 100);
    EXPECT_EQ(percentages[percentages.size() - 2], 99);
    EXPECT_EQ(m_world.link.Transacted().size(), 3 + 2 * 56 + 1 + 2 * 1629 + 1u);
}

TEST_F(TransferPackageTest, FailedWriteReportsNoCompletion) {
    // A link that refuses to open gives -1, exactly one alert and no progress row at all.
    m_world.link.openResult = false;
    const std::vector<std::uint8_t> package = PackageBytes({{1, 11}, {2, 20}}, 30);
    EXPECT_EQ(TransferPackage(m_world.services, Write(package), 0), -1);
    EXPECT_EQ(m_world.Alerts(), std::vector<std::string>{"alert 42"});
    EXPECT_TRUE(m_world.progress.updates.empty());
}

TEST_F(TransferPackageTest, LinkModeOtherThanThreeSendsNothingAndSaysNothing) {
    // With link mode 0 the journal stays empty: no frame and no alert.
    g_nLinkMode = 0;
    const std::vector<std::uint8_t> package = PackageBytes({{1, 11}, {2, 20}}, 30);
    EXPECT_EQ(TransferPackage(m_world.services, Write(package), 0), -1);
    EXPECT_TRUE(m_world.journal.empty());
}

TEST_F(TransferPackageTest, MissingFileIsUnreadable) {
    // A file that does not exist gives -1 and the same single alert as the short read below.
    EXPECT_EQ(TransferPackage(m_world.services, (m_folder / "none.bin").wstring(), 0), -1);
    EXPECT_EQ(m_world.journal, std::vector<std::string>{"alert 3F"});
}

// Every package that cannot be split is refused before the link is opened.
struct RefusalCase {
    const char* name;
    std::vector<PartEntry> entries;
    std::size_t length;
};

// Runs the refusal test once for each RefusalCase, on the same fixture as above.
class PackageRefusal : public TransferPackageTest,
                       public testing::WithParamInterface<RefusalCase> {};

TEST_P(PackageRefusal, TellsTheUserAndSendsNothing) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(TransferPackage(m_world.services, Write(PackageBytes(c.entries, c.length)), 0), -1);
    EXPECT_EQ(m_world.journal, std::vector<std::string>{"alert 53"});
}

// The cases are: two parts both numbered 2; a single part; an 11-byte table (1 + 5 * 2) in an
// 8-byte file, which PackageBytes cuts short; a file of no bytes; and a part offset of 31 in a
// 30-byte file. The name function turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Packages, PackageRefusal,
                         testing::Values(RefusalCase{"BadNumbering", {{2, 11}, {2, 20}}, 30},
                                         RefusalCase{"OnePart", {{1, 6}}, 30},
                                         RefusalCase{"TableLongerThanFile", {{1, 11}, {2, 20}}, 8},
                                         RefusalCase{"EmptyFile", {}, 0},
                                         RefusalCase{"OffsetBeyondFile", {{1, 11}, {2, 31}}, 30}),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return info.param.name;
                         });

// A file that claims more bytes than it delivers.
class CShortFile : public CReadFile {
  public:
    // Claims 100 bytes, but every read returns one byte fewer than asked, so no read ever
    // completes.
    std::int64_t GetLength() override { return 100; }
    std::size_t ReadAt(std::int64_t, void*, std::size_t count) override { return count - 1; }
};

TEST_F(TransferPackageTest, ShortReadIsUnreadable) {
    // Swaps the global file opener so TransferPackage reads through CShortFile. The previous
    // opener is restored before any expectation is checked, so later tests open real files.
    const ReadFileOpener previous =
        SetReadFileOpener([](const std::wstring&) -> std::unique_ptr<CReadFile> {
            return std::make_unique<CShortFile>();
        });
    const int result = TransferPackage(m_world.services, L"package.bin", 0);
    SetReadFileOpener(previous);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(m_world.journal, std::vector<std::string>{"alert 3F"});
}

} // namespace
