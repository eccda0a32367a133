/*
 * Tests CDtcHistory, which keeps the trouble codes looked up in the [DTC] section of a
 * configuration file. The fixture routes CProfile reads and writes to CMemoryDisk and silences
 * messages through CSilentSink. WriteHistory seeds the file with a HistoryNum count and numbered
 * keys; Count and Entry read back what Record wrote.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "config/profile.h"
#include "config/profile_storage.h"
#include "dtc/dtc_history.h"

namespace {

const std::wstring kConfig = L"ovalo.cfg";

// Configuration files in memory; writing can be made to fail.
class CMemoryDisk : public IProfileStorage {
  public:
    // Reading an unknown path fails and leaves bytes untouched.
    bool ReadAll(const std::wstring& path, std::string& bytes) override {
        const auto file = m_files.find(path);
        if (file == m_files.end())
            return false;
        bytes = file->second;
        return true;
    }
    // Returns nullptr when writes are set to fail or the file does not exist yet, so only existing
    // files can be rewritten.
    std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring& path) override {
        if (m_bWritesFail || !m_files.contains(path))
            return nullptr;
        return std::make_unique<COutput>(m_files[path]);
    }

    std::map<std::wstring, std::string> m_files;
    bool m_bWritesFail = false;

  private:
    // Collects written bytes and replaces the target file's contents only on Commit, so an
    // uncommitted rewrite leaves the file as it was.
    class COutput : public IProfileOutput {
      public:
        explicit COutput(std::string& target) : m_target(target) {}
        bool Write(const char* data, std::size_t size) override {
            m_content.append(data, size);
            return true;
        }
        bool Commit() override {
            m_target = m_content;
            return true;
        }

      private:
        // Refers into CMemoryDisk::m_files, so the output must not outlive the disk that opened
        // it.
        std::string& m_target;
        std::string m_content;
    };
};

class CSilentSink : public IMessageSink {
  public:
    void Show(const std::wstring&) override {}
};

class DtcHistoryTest : public testing::Test {
  protected:
    void SetUp() override {
        SetProfileStorage(&m_disk);
        SetMessageSink(&m_sink);
        // Each test starts from a file holding only a [Setting] section, so the history starts
        // empty.
        m_disk.m_files[kConfig] = "[Setting]\r\nLanguage = 0\r\n";
    }
    void TearDown() override {
        // Clearing the global storage and sink keeps later code from reaching members of a
        // destroyed fixture.
        SetProfileStorage(nullptr);
        SetMessageSink(nullptr);
    }

    void WriteHistory(const std::vector<std::string>& values) {
        std::string text = "[DTC]\r\nHistoryNum = " + std::to_string(values.size()) + "\r\n";
        for (size_t i = 0; i < values.size(); ++i) {
            // Keys are numbered from 1, the same keys Entry reads.
            const std::wstring key = DtcHistoryKey(static_cast<int>(i + 1));
            text += std::string(key.begin(), key.end()) + " = " + values[i] + "\r\n";
        }
        m_disk.m_files[kConfig] = text;
    }

    int Count() { return CProfile::GetInt(kConfig, L"DTC", L"HistoryNum", 0); }
    std::wstring Entry(int number) {
        return CProfile::GetString(kConfig, L"DTC", DtcHistoryKey(number), L"");
    }

    CMemoryDisk m_disk;
    CSilentSink m_sink;
};

// Right-aligns n over the zeros of "P0000": 7 replaces from index 4 to give "P0007", and 20
// replaces from index 3 to give "P0020".
std::wstring CodeNumber(int n) {
    std::wstring code = L"P0000";
    code.replace(5 - std::to_wstring(n).size(), std::wstring::npos, std::to_wstring(n));
    return code;
}

TEST(DtcHistoryKeyTest, TwoDigitsAtLeast) {
    EXPECT_EQ(DtcHistoryKey(1), L"HistoryNum01");
    EXPECT_EQ(DtcHistoryKey(26), L"HistoryNum26");
    // From 100 on the key has three digits; the number is not cut to two.
    EXPECT_EQ(DtcHistoryKey(100), L"HistoryNum100");
}

TEST_F(DtcHistoryTest, LoadsTheFirstTwentyKeysSkippingPartialCodes) {
    // Keys 1 to 20 are read: the partial "P04" and the empty value are dropped but the repeated
    // P0100 stays, so 18 codes load. Keys 21 to 25 are not loaded.
    std::vector<std::string> values = {"P0100", "P04", "P0100", "", "C0035"};
    while (values.size() < 20)
        values.push_back("U0101");
    values.insert(values.end(), {"B0001", "B0002", "B0003", "B0004", "B0005"}); // keys 21 to 25
    WriteHistory(values);

    CDtcHistory history(kConfig);
    const std::vector<std::wstring> entries = history.Load();
    std::vector<std::wstring> expected = {L"P0100", L"P0100", L"C0035"};
    expected.insert(expected.end(), 15, L"U0101");
    EXPECT_EQ(entries, expected);

    // Loaded codes count as recorded; a new one goes after the 25 in the file.
    EXPECT_FALSE(history.Record(L"C0035", 5));
    // Count becomes 26 while key 20 keeps its loaded value.
    EXPECT_TRUE(history.Record(L"P0420", 5));
    EXPECT_EQ(Count(), 26);
    EXPECT_EQ(Entry(26), L"P0420");
    EXPECT_EQ(Entry(20), L"U0101");

    // The next run reads only keys 1 to 20, so the P0420 at key 26 is not among its entries.
    CDtcHistory nextRun(kConfig);
    const std::vector<std::wstring> reloaded = nextRun.Load();
    EXPECT_EQ(reloaded, expected);
}

TEST_F(DtcHistoryTest, RecordsEachNewFullCodeOnce) {
    CDtcHistory history(kConfig);
    EXPECT_TRUE(history.Load().empty());

    // The second argument is the length of the typed text; below 5 the completed code is not
    // recorded.
    EXPECT_FALSE(history.Record(L"P0100", 2)); // completed from "P0": too short to record
    EXPECT_FALSE(history.Record(L"P0100", 4));
    EXPECT_EQ(Count(), 0);

    EXPECT_TRUE(history.Record(L"P0100", 5));
    // Recording the same code again returns false and writes nothing.
    EXPECT_FALSE(history.Record(L"P0100", 5));
    EXPECT_TRUE(history.Record(L"C0035", 5));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Entry(1), L"P0100");
    EXPECT_EQ(Entry(2), L"C0035");

    CDtcHistory nextRun(kConfig);
    EXPECT_EQ(nextRun.Load(), (std::vector<std::wstring>{L"P0100", L"C0035"}));
}

TEST_F(DtcHistoryTest, StopsRecordingAtTwentyCodes) {
    CDtcHistory history(kConfig);
    history.Load();
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(history.Record(CodeNumber(i), 5)) << i;
    // The 21st new code is refused, as is a repeat, and the file stops at HistoryNum 20 with no
    // key 21.
    EXPECT_FALSE(history.Record(CodeNumber(21), 5));
    EXPECT_FALSE(history.Record(CodeNumber(1), 5));
    EXPECT_EQ(Count(), 20);
    EXPECT_EQ(Entry(20), CodeNumber(20));
    EXPECT_EQ(Entry(21), L"");
}

TEST_F(DtcHistoryTest, FailedWriteStillListsTheCode) {
    CDtcHistory history(kConfig);
    history.Load();
    m_disk.m_bWritesFail = true;
    // Record still returns true and remembers the code, so the retry at 503 is refused, yet the
    // file never gets a HistoryNum.
    EXPECT_TRUE(history.Record(L"P0100", 5));
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(history.Record(L"P0100", 5));
}

} // namespace
