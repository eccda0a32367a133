/*
 * Tests CDataSheet, which opens .cbf data sheets from the program folder and finds records by
 * identifier, on sheets made by BuildSheet. Each test gets its own folder as the program folder.
 * The file opener is replaced by OpenCounted, so tests can count opens and reads through g_nOpens
 * and g_nReads. The cases cover lookup, magic and version checks, field splitting, and the read
 * cost of the sequential hint. They also cover naming files by language and type, the hidden-name
 * fallback, and rejection of corrupt or truncated files.
 */
#include "textlib/datasheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/programfolder.h"
#include "textlib/codepage.h"
#include "textlib/hiddenname.h"
#include "textlib/sheetwriter.h"

namespace {

// The totals run on across tests, so each test compares the difference taken before and after a
// call.
int g_nOpens = 0;
int g_nReads = 0;

// Counts opens and reads of the files that the sheet reads.
class CCountingFile : public CReadFile {
  public:
    // Forwards to the wrapped file and counts every ReadAt.
    explicit CCountingFile(std::unique_ptr<CReadFile> file) : m_file(std::move(file)) {}
    std::int64_t GetLength() override { return m_file->GetLength(); }
    std::size_t ReadAt(std::int64_t nOffset, void* pBuffer, std::size_t nCount) override {
        ++g_nReads;
        return m_file->ReadAt(nOffset, pBuffer, nCount);
    }

  private:
    std::unique_ptr<CReadFile> m_file;
};

std::unique_ptr<CReadFile> OpenCounted(const std::wstring& path) {
    // Only successful opens are counted and wrapped; a null file passes straight through.
    std::unique_ptr<CReadFile> file = OpenPlatformReadFile(path);
    if (!file) {
        return nullptr;
    }
    ++g_nOpens;
    return std::make_unique<CCountingFile>(std::move(file));
}

CBinary Id(unsigned char nNumber) {
    // Six-byte identifiers that differ only in the last byte, so their order follows nNumber.
    const unsigned char bytes[] = {0xFF, 0, 0, 0, 0, nNumber};
    return CBinary(bytes, sizeof bytes);
}

std::string Text(const CBinary& value) {
    return std::string(reinterpret_cast<const char*>(value.GetBuffer()), value.GetSize());
}

std::vector<unsigned char> TestKey(std::size_t nLength = 300) {
    std::vector<unsigned char> key(nLength);
    for (std::size_t i = 0; i < nLength; ++i) {
        // A key of varied bytes. i * 7 + 3 wraps modulo 256: index 40 gives 283, which is stored
        // as 27.
        key[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return key;
}

SheetOptions Enciphered(std::uint16_t nVersion = sheet::kShippedVersion) {
    SheetOptions options;
    options.nVersion = nVersion;
    options.key = TestKey();
    return options;
}

SheetOptions Plain() {
    SheetOptions options;
    // Version 0x0100 with no key gives a sheet whose text stays readable in the raw bytes.
    options.nVersion = 0x0100;
    return options;
}

std::vector<SheetRecord> TextRecords(std::initializer_list<unsigned char> numbers) {
    std::vector<SheetRecord> records;
    for (unsigned char nNumber : numbers) {
        records.push_back({Id(nNumber), {"text " + std::to_string(nNumber)}});
    }
    return records;
}

class DataSheetTest : public testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path keeps each test's files apart.
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("datasheet_" + std::to_string(getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "language");
        SetProgramFolderOverride(m_folder.wstring());
        // Kept so that TearDown can put the previous opener back.
        m_previousOpener = SetReadFileOpener(&OpenCounted);
        g_nTextLanguage = 0;
    }
    void TearDown() override {
        SetReadFileOpener(m_previousOpener);
        SetProgramFolderOverride(L"");
        std::filesystem::remove_all(m_folder);
    }

    void WriteFile(const std::filesystem::path& name, const std::vector<unsigned char>& bytes) {
        std::ofstream(m_folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<unsigned char> Build(std::vector<SheetRecord> records,
                                     const SheetOptions& options = Enciphered()) {
        SheetImage image = BuildSheet(std::move(records), options);
        // EXPECT rather than ASSERT, so a build error still returns its bytes and the test goes
        // on.
        EXPECT_EQ(image.error, "");
        return image.bytes;
    }
    // Writes "t.cbf" and opens it.
    bool OpenBuilt(CDataSheet& sheet, const std::vector<unsigned char>& bytes) {
        WriteFile("t.cbf", bytes);
        // Names are relative to the program folder set in SetUp.
        return sheet.Open("t.cbf");
    }

    std::filesystem::path m_folder;
    ReadFileOpener m_previousOpener = nullptr;
};

TEST_F(DataSheetTest, FindsEveryRecordAndNothingElse) {
    std::vector<SheetRecord> records;
    // Even identifiers 0 to 170; the odd ones between them must not be found.
    for (int i = 0; i < 86; ++i) {
        records.push_back({Id(static_cast<unsigned char>(i * 2)), {"text " + std::to_string(i)}});
    }
    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, Build(records)));
    for (int i = 85; i >= 0; --i) { // backwards: no sequential hint helps
        EXPECT_EQ(sheet.GetText(Id(static_cast<unsigned char>(i * 2))),
                  "text " + std::to_string(i));
        EXPECT_EQ(sheet.GetText(Id(static_cast<unsigned char>(i * 2 + 1))), "");
    }
    const unsigned char other[] = {0xFE, 0, 0, 0, 0, 2};
    // Same length and last byte but a different first byte is no match.
    EXPECT_EQ(sheet.GetRecord(CBinary(other, 6)).GetCount(), 0);
    sheet.Close();
    // After Close every lookup is empty.
    EXPECT_EQ(sheet.GetText(Id(2)), "");
}

TEST_F(DataSheetTest, WrongMagicDoesNotOpen) {
    std::vector<unsigned char> bytes = Build(TextRecords({1}));
    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, bytes));
    // Byte 5 lies in the magic. The failed reopen also drops the sheet that was open.
    bytes[5] = 'X';
    EXPECT_FALSE(OpenBuilt(sheet, bytes));
    EXPECT_EQ(sheet.GetText(Id(1)), "");
}

TEST_F(DataSheetTest, VersionDecidesDeciphering) {
    const std::string kText = "plain words";
    for (const auto& [nVersion, bEnciphered] :
         {std::pair{0x0100, false}, std::pair{0x0101, true}, std::pair{0x0210, true}}) {
        const SheetOptions options = bEnciphered ? Enciphered(nVersion) : Plain();
        const std::vector<unsigned char> bytes = Build({{Id(1), {kText}}}, options);
        const std::string raw(bytes.begin(), bytes.end());
        // Versions 0x0101 and 0x0210 must hide the text, and 0x0100 must leave it visible.
        EXPECT_EQ(raw.find(kText) == std::string::npos, bEnciphered) << nVersion;

        CDataSheet sheet;
        ASSERT_TRUE(OpenBuilt(sheet, bytes)) << nVersion;
        EXPECT_EQ(sheet.GetText(Id(1)), kText) << nVersion;
    }
}

TEST_F(DataSheetTest, IdentifierOfAnotherLengthReadsNothing) {
    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, Build(TextRecords({1, 2, 3}))));
    const int nReadsBefore = g_nReads;
    const unsigned char shortId[] = {0xFF, 0, 0, 0, 2};
    // Identifiers of another length, 5 bytes or none, are refused without any read.
    EXPECT_EQ(sheet.GetRecord(CBinary(shortId, 5)).GetCount(), 0);
    EXPECT_EQ(sheet.GetRecord(CBinary()).GetCount(), 0);
    EXPECT_EQ(g_nReads, nReadsBefore);
}

TEST_F(DataSheetTest, SequentialHintProbesOncePosition) {
    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, Build(TextRecords({1, 2, 4, 5, 6, 7, 8}))));
    EXPECT_EQ(sheet.GetText(Id(1)), "text 1");

    // Found by the hint: one index probe, then offset, count, length and body.
    int nReadsBefore = g_nReads;
    EXPECT_EQ(sheet.GetText(Id(2)), "text 2");
    EXPECT_EQ(g_nReads - nReadsBefore, 5);

    // The hint's single probe misses: no search follows.
    nReadsBefore = g_nReads;
    EXPECT_EQ(sheet.GetText(Id(3)), "");
    // After id 2 the next entry holds id 4, so the lookup of id 3 ends after that one read.
    EXPECT_EQ(g_nReads - nReadsBefore, 1);

    // Not a successor of the last found one: the normal search finds it.
    EXPECT_EQ(sheet.GetText(Id(4)), "text 4");
    EXPECT_EQ(sheet.GetText(Id(5)), "text 5");
    // Past the last entry the hint has no position to probe.
    EXPECT_EQ(sheet.GetText(Id(8)), "text 8");
    nReadsBefore = g_nReads;
    EXPECT_EQ(sheet.GetText(Id(9)), "");
    EXPECT_EQ(g_nReads, nReadsBefore);
}

TEST_F(DataSheetTest, RecordFields) {
    const std::string big(40000, 'b');
    std::string bigDistinct = big;
    // Distinct bytes on both sides of the 32700-byte boundary make any misplaced split show in the
    // joined text.
    bigDistinct[32699] = 'x';
    bigDistinct[32700] = 'y';
    std::vector<SheetRecord> records = {
        {Id(1), {"abc", "", "def"}},
        {Id(2), {"first ", "second"}},
        {Id(3), {"one", "two", "three"}},
        {Id(4), {std::string("cut\0off", 7)}},
        {Id(5), {std::string("fi\0rst", 6), "second"}},
        {Id(6), {bigDistinct}},
        {Id(7), {}},
        {Id(8), {"", "after an empty field"}},
    };
    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, Build(records)));

    CBinaryGroup group = sheet.GetRecord(Id(1));
    ASSERT_EQ(group.GetCount(), 1);
    // Of the fields "abc", "" and "def", the group holds only "abc".
    EXPECT_EQ(Text(group.GetAt(0)), "abc");

    group = sheet.GetRecord(Id(6));
    ASSERT_EQ(group.GetCount(), 2);
    // The 40000 bytes come back as 32700 plus 7300.
    EXPECT_EQ(group.GetAt(0).GetSize(), 32700);
    EXPECT_EQ(group.GetAt(1).GetSize(), 7300);
    EXPECT_EQ(Text(group.GetAt(0)) + Text(group.GetAt(1)), bigDistinct);

    struct Case {
        unsigned char nId;
        std::string expected;
    } texts[] = {
        {1, "abc"}, {2, "first second"}, {3, "one"}, {4, "cut"},
        {5, "fi"},  {6, bigDistinct},    {7, ""},    {8, ""},
    };
    // GetText stops at an embedded zero, as records 4 and 5 show, and it joins record 6's two
    // parts.
    for (const Case& c : texts) {
        EXPECT_EQ(sheet.GetText(Id(c.nId)), c.expected) << int(c.nId);
    }
}

TEST_F(DataSheetTest, OpenSheetNamesFilesByLanguageAndType) {
    const std::vector<unsigned char> bytes = Build(TextRecords({1}));
    WriteFile("language/ru_TEXT.cbf", bytes); // shipped spelling, looked up as "ru_text.cbf"
    WriteFile("menu.cbf", bytes);

    // Text language 4 makes sheet 0 the ru_text.cbf file in the language folder.
    g_nTextLanguage = 4;
    CDataSheet sheet;
    EXPECT_FALSE(sheet.OpenSheet(0)); // the program folder itself has none
    // false makes OpenSheet look in the language folder.
    sheet.SetProgramFolder(false);
    const int nOpensBefore = g_nOpens;
    ASSERT_TRUE(sheet.OpenSheet(0));
    EXPECT_TRUE(sheet.OpenSheet(0)); // already open
    // Asking again for the sheet that is already open opens no file.
    EXPECT_EQ(g_nOpens - nOpensBefore, 1);
    EXPECT_EQ(sheet.GetText(Id(1)), "text 1");

    g_nTextLanguage = 99; // unknown: English
    // An unknown language falls back to English, which has no file here. The failed open also
    // closes the sheet.
    EXPECT_FALSE(sheet.OpenSheet(2));
    EXPECT_EQ(sheet.GetText(Id(1)), "");
    EXPECT_FALSE(sheet.OpenSheet(7));
    EXPECT_FALSE(sheet.OpenSheet(-1));

    sheet.SetProgramFolder(true);
    // Type 1 in the program folder maps to menu.cbf.
    EXPECT_TRUE(sheet.OpenSheet(1)); // no language prefix
    EXPECT_FALSE(sheet.Open(""));
}

TEST_F(DataSheetTest, HiddenNameStandsInForMissingFile) {
    const std::wstring hidden = HiddenFileName(L"en_text.cbf");
    ASSERT_FALSE(hidden.empty());
    // Only the hidden form of en_text.cbf exists in the language folder, yet sheet 0 opens through
    // it.
    WriteFile(std::filesystem::path(L"language") / hidden, Build(TextRecords({1})));
    CDataSheet sheet;
    sheet.SetProgramFolder(false);
    ASSERT_TRUE(sheet.OpenSheet(0));
    EXPECT_EQ(sheet.GetText(Id(1)), "text 1");
}

TEST(HiddenFileNameTest, ScramblesKeyAndStem) {
    const HiddenNameKeys keys = {
        {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0},
        {0xBF, 1, 1, 1, 1, 1, 1},
    };
    // Key bytes 'A' and 'H' meet 0xBF and wrap to 0, which becomes 1; bytes
    // below 0x10 are written with one digit. The stem "A." keeps its dot.
    EXPECT_EQ(HiddenFileName(L"a.cbf", keys), L"143444546474874A4B4C18270");
    // Letter case is ignored. A name without the cbf extension, or without a stem, yields an empty
    // name.
    EXPECT_EQ(HiddenFileName(L"A.CbF", keys), HiddenFileName(L"a.cbf", keys));
    EXPECT_EQ(HiddenFileName(L"a.txt", keys), L"");
    EXPECT_EQ(HiddenFileName(L"cbf", keys), L"");
    EXPECT_NE(HiddenFileName(L"en_text.cbf"), HiddenFileName(L"ru_text.cbf"));
}

TEST_F(DataSheetTest, CorruptHeadersAndKeyTablesDoNotOpen) {
    const std::vector<unsigned char> good = Build(TextRecords({1, 2}));
    auto withKeyLength = [&](int nLength) {
        std::vector<unsigned char> bytes = Build(TextRecords({1, 2}));
        // The file's last two bytes hold the key-table length, low byte first, so 401 is written
        // as 0x91, 0x01.
        bytes[bytes.size() - 2] = static_cast<unsigned char>(nLength);
        bytes[bytes.size() - 1] = static_cast<unsigned char>(nLength >> 8);
        return bytes;
    };
    auto withCount = [&](std::uint32_t nCount) {
        std::vector<unsigned char> bytes = good;
        for (int i = 0; i < 4; ++i) {
            // The count is written high byte first at kCountOffset, so 5 becomes 00 00 00 05.
            bytes[sheet::kCountOffset + i] = static_cast<unsigned char>(nCount >> (24 - 8 * i));
        }
        return bytes;
    };
    // Only the first 19 bytes of a valid sheet.
    const std::vector<unsigned char> shortHeader(good.begin(), good.begin() + 19);
    const std::vector<std::vector<unsigned char>> corrupt = {
        shortHeader,
        withKeyLength(254),
        withKeyLength(401),
        withKeyLength(65535),
        withCount(0x80000000u), // negative
        withCount(5),           // the index would reach into the key table
        withCount(0x7FFFFFFF),
    };
    CDataSheet sheet;
    for (const auto& bytes : corrupt) {
        EXPECT_FALSE(OpenBuilt(sheet, bytes));
        // A failed open leaves every lookup empty.
        EXPECT_EQ(sheet.GetText(Id(1)), "");
    }
    // Writing the true key length, 300, back keeps the file readable.
    EXPECT_TRUE(OpenBuilt(sheet, withKeyLength(300)));
    EXPECT_TRUE(OpenBuilt(sheet, withCount(1))); // fewer entries than written is readable
    // The single remaining entry, id 1, is still found.
    EXPECT_EQ(sheet.GetText(Id(1)), "text 1");
}

TEST_F(DataSheetTest, RecordsOutsideTheFileAreNotFound) {
    std::vector<unsigned char> bytes = Build(TextRecords({1, 2, 3}), Plain());
    // Entries are 10 bytes: the 6-byte id, then the record offset. So byte 6 is the offset's
    // leading byte.
    const std::size_t nEntry = sheet::kIndexStart + 1 * 10; // entry of id 2
    bytes[nEntry + 6] = 0x7F;                               // offset far past the end
    // The third record starts 9 bytes before the end: 1 byte, a 2-byte field length, then the 6
    // characters of "text 3".
    const std::size_t nThirdRecord = bytes.size() - (1 + 2 + 6);
    bytes[nThirdRecord + 1] = 0xFF; // field length past the end

    CDataSheet sheet;
    ASSERT_TRUE(OpenBuilt(sheet, bytes));
    EXPECT_EQ(sheet.GetText(Id(1)), "text 1");
    EXPECT_EQ(sheet.GetRecord(Id(2)).GetCount(), 0);
    EXPECT_EQ(sheet.GetRecord(Id(3)).GetCount(), 0);
}

TEST_F(DataSheetTest, EveryTruncationOpensCleanlyOrNotAtAll) {
    for (const SheetOptions& options : {Plain(), Enciphered()}) {
        const std::vector<unsigned char> bytes = Build(TextRecords({1, 2, 3, 4}), options);
        for (std::size_t nLength = 0; nLength < bytes.size(); ++nLength) {
            CDataSheet sheet;
            // Every prefix shorter than the file must either fail to open or give only correct or
            // empty text.
            if (!OpenBuilt(sheet, {bytes.begin(), bytes.begin() + nLength})) {
                continue;
            }
            for (unsigned char nId = 1; nId <= 4; ++nId) {
                const std::string text = sheet.GetText(Id(nId));
                EXPECT_TRUE(text.empty() || text == "text " + std::to_string(nId)) << nLength;
            }
        }
    }
}

} // namespace
