/*
 * Builds real ZIP archives with minizip in a scratch folder and reads them back into memory. The
 * tests drive MemoryArchive, ExtractPayload with a target writer and a listener, and
 * PayloadSizeKb. RecordingListener appends each callback to a string so that a whole sequence can
 * be compared at once. The Extraction fixture makes a fresh scratch/root/target for every test and
 * removes the scratch folder afterwards.
 */
#include "installer/dos_time.h"
#include "installer/extraction.h"
#include "installer/memory_archive.h"
#include "installer/target_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TestEntry {
    std::string name;
    std::string content;
    bool deflate = true;
};

// Used both when packing and when checking the restored modification time.
const uint32_t kStamp = installer::JoinDosDateTime({2019, 4, 14, 12, 0, 0});

// A ZIP archive in memory, written by minizip as the packer writes ours.
std::string MakeArchive(const std::vector<TestEntry>& entries, const fs::path& scratch) {
    // minizip writes only to a file. The archive is written beside root, read back whole and
    // deleted.
    fs::path file = scratch / "archive.zip";
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const TestEntry& e : entries) {
        zip_fileinfo info{};
        info.dosDate = kStamp;
        // A trailing slash marks a folder entry. It gets the DOS directory bit 0x10; files get the
        // archive bit 0x20.
        info.external_fa = e.name.back() == '/' ? 0x10 : 0x20;
        // Method 0 with level 0 stores the bytes uncompressed. Otherwise the entry is deflated at
        // level 9.
        EXPECT_EQ(zipOpenNewFileInZip64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        e.deflate ? Z_DEFLATED : 0, e.deflate ? 9 : 0, 0),
                  ZIP_OK);
        // Nothing is written for empty content, leaving a zero-length entry.
        if (!e.content.empty())
            zipWriteInFileInZip(zip, e.content.data(), static_cast<unsigned>(e.content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class RecordingListener : public installer::ExtractionListener {
  public:
    void Opened(int step) override { events += "opened " + std::to_string(step) + ";"; }
    void EntryDone() override { ++entries; }
    void AllDone(int position) override { events += "done " + std::to_string(position) + ";"; }
    void Ending() override { events += "ending;"; }
    void Failed() override { events += "failed;"; }
    std::string events;
    int entries = 0;
};

class Extraction : public ::testing::Test {
  protected:
    // The target sits two levels down so that a test can check nothing landed beside it in root.
    void SetUp() override {
        char pattern[] = "/tmp/installer-test.XXXXXX";
        scratch = mkdtemp(pattern);
        target = scratch / "root" / "target";
        fs::create_directories(target);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Returns every event recorded so far. The listener lives as long as the fixture, so a test
    // that extracts more than once must reset it first.
    std::string Extract(const std::string& archive) {
        auto writer = installer::MakeTargetWriter(target);
        installer::ExtractPayload(archive.data(), archive.size(), *writer, listener);
        return listener.events;
    }

    fs::path scratch, target;
    RecordingListener listener;
};

TEST_F(Extraction, MemoryReaderListsAndInflatesEntries) {
    // Every seventh byte is varied so that the deflated data is not a single trivial run.
    std::string big(100000, 'x');
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = static_cast<char>('a' + i % 26);
    std::string archive = MakeArchive(
        {{"Top/", ""}, {"Top/big.bin", big}, {"Top/stored.txt", "V1.00", false}, {"Top/empty", ""}},
        scratch);

    installer::MemoryArchive reader;
    ASSERT_TRUE(reader.Open(archive.data(), archive.size()));
    ASSERT_EQ(reader.EntryCount(), 4u);
    std::vector<std::string> names, contents;
    // Backwards too: seeking restarts from the first entry.
    for (uint64_t i : {0, 1, 2, 3, 1}) {
        // The last index goes back to 1 after 3, so seeking must also work backwards.
        ASSERT_TRUE(reader.Seek(i));
        installer::EntryInfo info;
        ASSERT_TRUE(reader.CurrentInfo(info));
        EXPECT_EQ(info.dosDateTime, kStamp);
        EXPECT_EQ(info.isFolder, i == 0);
        EXPECT_EQ(info.attributes, i == 0 ? 0x10u : 0x20u);
        std::string content;
        EXPECT_TRUE(reader.ReadCurrent([&](std::span<const uint8_t> bytes) {
            content.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return true;
        }));
        // The size reported for an entry must equal the number of bytes that ReadCurrent delivers,
        // for stored, deflated and empty entries alike.
        EXPECT_EQ(info.size, content.size());
        names.push_back(info.name);
        contents.push_back(content);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Top/", "Top/big.bin", "Top/stored.txt", "Top/empty",
                                               "Top/big.bin"}));
    EXPECT_EQ(contents[1], big);
    EXPECT_EQ(contents[2], "V1.00");
    EXPECT_EQ(contents[4], big);
    // Only indexes 0 to 3 exist.
    EXPECT_FALSE(reader.Seek(4));
}

// Folder entries are counted as well, so five entries give five EntryDone calls. update/deep has
// no entry of its own and must be created for its file.
TEST_F(Extraction, WritesTreeWithStoredTimesAndReportsEveryStep) {
    std::string archive = MakeArchive({{"OvaloZP75/", ""},
                                       {"OvaloZP75/language/", ""},
                                       {"OvaloZP75/language/en_TEXT.cbf", "text"},
                                       {"OvaloZP75/version.txt", "V1.00"},
                                       {"OvaloZP75/update/deep/file.bin", "bytes"}},
                                      scratch);
    // An existing, newer file is replaced.
    fs::create_directories(target / "OvaloZP75");
    // A newer existing file is still overwritten, so extraction does not compare times.
    std::ofstream(target / "OvaloZP75/version.txt") << "V9.99 newer";

    EXPECT_EQ(Extract(archive), "opened 26;done 90;ending;");
    EXPECT_EQ(listener.entries, 5);
    EXPECT_EQ(ReadFile(target / "OvaloZP75/language/en_TEXT.cbf"), "text");
    EXPECT_EQ(ReadFile(target / "OvaloZP75/version.txt"), "V1.00");
    EXPECT_EQ(ReadFile(target / "OvaloZP75/update/deep/file.bin"), "bytes");

    struct stat info {};
    ASSERT_EQ(stat((target / "OvaloZP75/version.txt").c_str(), &info), 0);
    std::tm local{};
    // The stored DOS time is read back as local time, so the file time was set from local time.
    localtime_r(&info.st_mtime, &local);
    EXPECT_EQ(local.tm_year + 1900, 2019);
    EXPECT_EQ(local.tm_mon + 1, 4);
    EXPECT_EQ(local.tm_mday, 14);
    EXPECT_EQ(local.tm_hour, 12);
}

// Each name goes through SafeEntryName. ".." and "a/.." reduce to empty names but are still
// counted.
TEST_F(Extraction, HostileNamesStayInsideTheTarget) {
    std::string archive = MakeArchive({{"../outside.txt", "1"},
                                       {"a/../../outside2.txt", "2"},
                                       {"..\\..\\outside3.txt", "3"},
                                       {"/tmp/abs.txt", "4"},
                                       {"C:\\drive.txt", "5"},
                                       {"..", "6"},
                                       {"a/..", "7"}},
                                      scratch);
    // "/tmp/abs.txt" loses its leading slash and lands at target/tmp/abs.txt.
    EXPECT_EQ(Extract(archive), "opened 18;done 90;ending;");
    EXPECT_EQ(listener.entries, 7);
    // Nothing beside the target; the names landed inside it.
    std::vector<fs::path> besideTarget;
    // root must hold the target and nothing else.
    for (const auto& entry : fs::directory_iterator(scratch / "root"))
        besideTarget.push_back(entry.path());
    EXPECT_EQ(besideTarget, std::vector<fs::path>{target});
    EXPECT_EQ(ReadFile(target / "outside.txt"), "1");
    EXPECT_EQ(ReadFile(target / "outside2.txt"), "2");
    EXPECT_EQ(ReadFile(target / "outside3.txt"), "3");
    EXPECT_EQ(ReadFile(target / "tmp/abs.txt"), "4");
    EXPECT_EQ(ReadFile(target / "drive.txt"), "5");
}

TEST_F(Extraction, DamagedEntryIsSkippedAndStillCounted) {
    std::string archive =
        MakeArchive({{"a.txt", std::string(1000, 'a')}, {"b.txt", "bbb", false}}, scratch);
    // Spoil the stored bytes of b.txt: its CRC check fails.
    size_t at = archive.find("bbb");
    // b.txt is stored uncompressed, so its content appears as-is in the archive bytes.
    ASSERT_NE(at, std::string::npos);
    archive[at] = 'X';
    // The damaged entry is still reported through EntryDone. The run ends normally, not with
    // Failed.
    EXPECT_EQ(Extract(archive), "opened 65;done 90;ending;");
    EXPECT_EQ(listener.entries, 2);
    EXPECT_EQ(ReadFile(target / "a.txt"), std::string(1000, 'a'));
}

// An empty buffer, non-ZIP bytes, an archive with no entries and a truncated archive all produce
// Failed alone. None of them creates anything in the target.
TEST_F(Extraction, UnreadableOrEmptyArchiveFailsWithoutSteps) {
    const std::string cases[] = {"", "not a zip archive at all", MakeArchive({}, scratch),
                                 MakeArchive({{"a.txt", "a"}}, scratch).substr(0, 40)};
    for (const std::string& archive : cases) {
        // Resets the recorded events and count before each case, because Extract reuses the
        // fixture's listener.
        listener = RecordingListener();
        EXPECT_EQ(Extract(archive), "failed;");
        EXPECT_EQ(listener.entries, 0);
    }
    EXPECT_TRUE(fs::is_empty(target));
}

TEST(PayloadSize, SumsUncompressedSizesInKilobytes) {
    char pattern[] = "/tmp/installer-size.XXXXXX";
    fs::path scratch = mkdtemp(pattern);
    std::string archive =
        MakeArchive({{"a", std::string(1024, 'a')}, {"b", std::string(1025, 'b')}}, scratch);
    // 1024 + 1025 = 2049 bytes gives 3, not 2, so the kilobytes are rounded up. Bytes that are not
    // an archive give 0.
    EXPECT_EQ(installer::PayloadSizeKb(archive.data(), archive.size()), 3u);
    EXPECT_EQ(installer::PayloadSizeKb("junk", 4), 0u);
    fs::remove_all(scratch);
}

} // namespace
