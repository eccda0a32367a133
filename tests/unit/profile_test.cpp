/*
 * Tests CProfile, which reads and rewrites keys in an ini-style text file, together with its line
 * reader CTextFile and its static line helpers. Each test gets a fresh folder holding one
 * ovalo.cfg. Messages go to a recording sink, and CFaultyDisk can be installed as storage to make
 * reading or writing fail. Reads use the first section with the name and the first key line in it
 * that starts with the key. Writes change that one line or insert one, and every other byte of the
 * file must survive.
 */
#include "base/message_sink.h"
#include "config/profile.h"
#include "config/profile_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;
using CTextFile = CProfile::CTextFile;

namespace {

// Reads raw bytes, so line ends and zero bytes arrive untouched.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Replaces the first occurrence only. The text must contain from, since find's npos makes replace
// throw std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

class CRecordingSink : public IMessageSink {
  public:
    void Show(const std::wstring& text) override { m_texts.push_back(text); }
    std::vector<std::wstring> m_texts;
};

// The real disk, except that reading fails or writing stops after a number of bytes.
class CFaultyDisk : public IProfileStorage {
  public:
    CFaultyDisk(bool bReadFails, std::size_t nWriteLimit)
        : m_bReadFails(bReadFails), m_nWriteLimit(nWriteLimit) {}

    bool ReadAll(const std::wstring& path, std::string& bytes) override {
        return !m_bReadFails && DefaultProfileStorage().ReadAll(path, bytes);
    }

    // Wraps the real rewrite output so that only the first m_nWriteLimit bytes, summed over all
    // writes, get through. A null output from the real storage stays null.
    std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring& path) override {
        auto output = DefaultProfileStorage().OpenRewrite(path);
        return output ? std::make_unique<CLimitedOutput>(std::move(output), m_nWriteLimit)
                      : nullptr;
    }

  private:
    class CLimitedOutput : public IProfileOutput {
      public:
        CLimitedOutput(std::unique_ptr<IProfileOutput> output, std::size_t nLeft)
            : m_output(std::move(output)), m_nLeft(nLeft) {}
        // Forwards at most the bytes still allowed, and reports failure once a call is cut short
        // even though its leading part was forwarded. A limit of 0 fails the first non-empty
        // write.
        bool Write(const char* data, std::size_t size) override {
            const std::size_t count = std::min(size, m_nLeft);
            m_nLeft -= count;
            return m_output->Write(data, count) && count == size;
        }
        bool Commit() override { return m_output->Commit(); }

      private:
        std::unique_ptr<IProfileOutput> m_output;
        std::size_t m_nLeft;
    };

    bool m_bReadFails;
    std::size_t m_nWriteLimit;
};

class ProfileTest : public testing::Test {
  protected:
    // The folder name joins the process id and the test name, and any leftover folder is removed
    // first, so each test starts empty.
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("profile_test_" + std::to_string(getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        SetMessageSink(&m_sink);
    }

    // Clears both global hooks, whose objects die with the test, before the folder goes.
    void TearDown() override {
        SetMessageSink(nullptr);
        SetProfileStorage(nullptr);
        fs::remove_all(m_folder);
    }

    fs::path CfgPath() const { return m_folder / "ovalo.cfg"; }
    std::wstring Cfg() const { return CfgPath().wstring(); }

    // Overwrites ovalo.cfg and returns its path; looping tests call it once per case so each case
    // starts from its own content.
    std::wstring MakeCfg(const std::string& content) const {
        WriteBytes(CfgPath(), content);
        return Cfg();
    }

    // Used to show that a rewrite leaves no second file behind and that a failed write creates
    // none.
    std::size_t FilesInFolder() const {
        return std::distance(fs::directory_iterator(m_folder), fs::directory_iterator());
    }

    fs::path m_folder;
    CRecordingSink m_sink;
};

std::string InstalledCfg() {
    return ReadBytes(fs::path(OVALO_SOURCE_DIR) / "data/install/ovalo.cfg");
}

// A line keeps its line end of one or two characters in any pair of CR and LF, so CR CR CR splits
// after two and leaves a line holding one CR. Zero bytes stay inside a line, and an empty file
// yields no line.
TEST_F(ProfileTest, ReadLineEndsAtOneOrTwoLineEndCharacters) {
    const struct {
        std::string content;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"a\r\nb", {L"a\r\n", L"b"}},
        {"a\n\rb", {L"a\n\r", L"b"}},
        {"a\r\rb", {L"a\r\r", L"b"}},
        {"a\n\nb\n", {L"a\n\n", L"b\n"}},
        {"a\r\r\rb", {L"a\r\r", L"\r", L"b"}},
        {"a\r\n\r\n", {L"a\r\n", L"\r\n"}},
        {"\n\n\n", {L"\n\n", L"\n"}},
        {"a\0b\r\nc"s, {L"a\0b\r\n"s, L"c"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        CTextFile file;
        ASSERT_TRUE(file.Load(MakeCfg(c.content)));
        std::vector<std::wstring> lines;
        while (!file.IsEnd())
            lines.push_back(file.ReadLine());
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(file.Rest().empty());
    }
}

// A failed Load leaves the reader at its end: ReadLine gives empty text and Rest has no data
// pointer.
TEST_F(ProfileTest, NothingLoadedReadsAsEnd) {
    CTextFile file;
    EXPECT_FALSE(file.Load((m_folder / "missing.cfg").wstring()));
    EXPECT_TRUE(file.IsEnd());
    EXPECT_EQ(file.ReadLine(), L"");
    EXPECT_EQ(file.Rest().data(), nullptr);
}

// A section line needs an opening and a closing bracket before any //, with any text around them.
// IsSectionOf compares the bracketed name exactly, with case and spaces. DTC[DTC] is still
// refused, although its bracketed part matches.
TEST(ProfileLineTest, SectionHeaders) {
    const struct {
        std::wstring line;
        bool isSection;
        bool isDtc;
    } cases[] = {
        {L"[DTC]\r\n", true, true},
        {L"[DTC]", true, true},
        {L"  [DTC] // search history\r\n", true, true},
        {L"x[DTC]y\r\n", true, true},
        {L"// [DTC]\r\n", false, false},
        {L"[DTC // old]\r\n", false, false},
        {L"[ DTC ]\r\n", true, false},
        {L"[dtc]\r\n", true, false},
        {L"[DTC2]\r\n", true, false},
        {L"DTC[DTC]\r\n", true, false},
        {L"[Setting=1]\r\n", true, false},
        {L"[DTC\r\n", false, false},
        {L"DTC]\r\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(CTextFile::IsSectionLine(c.line), c.isSection);
        EXPECT_EQ(CTextFile::IsSectionOf(c.line, L"DTC"), c.isDtc);
    }
}

// A key line has = before any //. IsKeyOf needs the text before the first = to start with the key,
// case-sensitively, so HistoryNum01 matches HistoryNum and Lang does not match Language. ValueOf
// takes the text after the first = up to any //, trimmed of blanks, tabs, vertical tabs and form
// feeds, so a link is cut to http:. It does this even on lines that are not key lines.
TEST(ProfileLineTest, KeyLinesAndValues) {
    const struct {
        std::wstring line;
        std::wstring key;
        bool isKeyLine;
        bool isKeyOf;
        std::wstring value;
    } cases[] = {
        {L"Language = 3 // German\r\n", L"Language", true, true, L"3"},
        {L"HistoryNum= 4\r\n", L"HistoryNum", true, true, L"4"},
        {L"HistoryNum01 = P0136\r\n", L"HistoryNum", true, true, L"P0136"},
        {L"historynum = 1\r\n", L"HistoryNum", true, false, L"1"},
        {L"Lang = 1\r\n", L"Language", true, false, L"1"},
        {L"x = Language = 1\r\n", L"Language", true, false, L"Language = 1"},
        {L"Skin =\r\n", L"Skin", true, true, L""},
        {L"a = \t b c \v\f\r\n", L"a", true, true, L"b c"},
        {L"DownloadLink = http://host/Update/\r\n", L"DownloadLink", true, true, L"http:"},
        {L"// Skin = 1\r\n", L"Skin", false, false, L"1"},
        {L"Skin // = 1\r\n", L"Skin", false, false, L"1"},
        {L"Skin 2\r\n", L"Skin", false, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(CTextFile::IsKeyLine(c.line), c.isKeyLine);
        EXPECT_EQ(CTextFile::IsKeyOf(c.line, c.key), c.isKeyOf);
        EXPECT_EQ(CTextFile::ValueOf(c.line), c.value);
    }
}

// A non-empty old value is replaced, together with its comment and line end, by the new value and
// CRLF, one space after =. An empty old value keeps the rest of the line, the new value going
// right after =, so Skin = without a line end gets none. Lines that are not key lines come back
// unchanged.
TEST(ProfileLineTest, ReplaceValue) {
    const struct {
        std::wstring line;
        std::wstring value;
        std::wstring result;
    } cases[] = {
        {L"HistoryNum= 4\r\n", L"5", L"HistoryNum= 5\r\n"},
        {L"Language  =10 // note\n", L"2", L"Language  = 2\r\n"},
        {L"zp75 = V3.08", L"V3.10", L"zp75 = V3.10\r\n"},
        {L"Skin =\r\n", L"2", L"Skin = 2\r\n"},
        {L"Skin =  // chosen skin\n", L"2", L"Skin = 2  // chosen skin\n"},
        {L"Skin =", L"2", L"Skin = 2"},
        {L"[Setting]\r\n", L"2", L"[Setting]\r\n"},
        {L"// Skin = 1\r\n", L"2", L"// Skin = 1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(CTextFile::ReplaceValue(c.line, c.value), c.result);
    }
}

// Only the first section with the name counts, and its first key line starting with the key wins,
// so HistoryNum01 answers for HistoryNum when it comes first. The default appears only when no
// such line exists. GetInt reads a sign and leading digits, gives 0 for text like P0136 and clamps
// overflow to INT_MAX or INT_MIN.
TEST_F(ProfileTest, ReadsFirstMatchingLineOfFirstSection) {
    const struct {
        std::string content;
        std::wstring section;
        std::wstring key;
        std::wstring text; // default L"def"
        int number;        // default -7
    } cases[] = {
        {"[DTC]\r\nHistoryNum= 4\r\n\r\nHistoryNum01 = P0136\r\n", L"DTC", L"HistoryNum", L"4", 4},
        {"[DTC]\r\nHistoryNum01 = P0136\r\n", L"DTC", L"HistoryNum", L"P0136", 0},
        {"[Setting]\r\nLanguage = 3 // Deutsch\r\n", L"Setting", L"Language", L"3", 3},
        {"[Update]\r\nzp75 = V3.08\r\n", L"Update", L"zp75", L"V3.08", 0},
        {"[A]\r\nk = -42\r\n", L"A", L"k", L"-42", -42},
        {"[A]\r\nk = +17x\r\n", L"A", L"k", L"+17x", 17},
        {"[A]\r\nk = 99999999999\r\n", L"A", L"k", L"99999999999", INT_MAX},
        {"[A]\r\nk = -99999999999\r\n", L"A", L"k", L"-99999999999", INT_MIN},
        {"[A]\r\nk =  // none yet\r\n", L"A", L"k", L"", 0},
        {"[A]\nx = 0\n\n\nk = 5\n", L"A", L"k", L"5", 5},
        {"[A]\rk = 5", L"A", L"k", L"5", 5},
        {"[A]\r\nk = 1\r\n[B]\r\nk = 2\r\n", L"B", L"k", L"2", 2},
        {"[A]\r\nx = 1\r\n[B]\r\nk = 2\r\n", L"A", L"k", L"def", -7},
        {"[A]\r\nx = 1\r\n[A]\r\nk = 3\r\n", L"A", L"k", L"def", -7},
        {"k = 1\r\n[A]\r\n", L"A", L"k", L"def", -7},
        {"[A]\r\n// k = 1\r\n", L"A", L"k", L"def", -7},
        {"", L"A", L"k", L"def", -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        const std::wstring file = MakeCfg(c.content);
        EXPECT_EQ(CProfile::GetString(file, c.section, c.key, L"def"), c.text);
        EXPECT_EQ(CProfile::GetInt(file, c.section, c.key, -7), c.number);
    }
}

// A missing file yields the defaults, not an error.
TEST_F(ProfileTest, MissingFileReadsAsDefault) {
    const std::wstring missing = (m_folder / "missing.cfg").wstring();
    EXPECT_EQ(CProfile::GetString(missing, L"Setting", L"Language", L"def"), L"def");
    EXPECT_EQ(CProfile::GetInt(missing, L"Setting", L"Language", 3), 3);
}

// A matching line is rewritten with ReplaceValue. A missing key gets key = value CRLF before the
// section's next header, even one like [B=1], after a CRLF if the last line had none. A missing
// section is appended as a blank line, the header and the key, even to an empty file. In the
// odd-ends case, k = 1 CR CR becomes k = 2 CRLF.
TEST_F(ProfileTest, WriteSetsKeyInPlaceAndKeepsEveryOtherByte) {
    const struct {
        const char* what;
        std::string before;
        std::wstring section;
        std::wstring key;
        std::wstring value;
        std::string after;
    } cases[] = {
        {"replace keeps spacing before =", "[DTC]\r\nHistoryNum= 4\r\nHistoryNum01 = P0136\r\n",
         L"DTC", L"HistoryNum", L"5", "[DTC]\r\nHistoryNum= 5\r\nHistoryNum01 = P0136\r\n"},
        {"one byte shorter", "[Setting]\r\nLanguage = 10\r\nSkin = 2\r\n", L"Setting", L"Language",
         L"2", "[Setting]\r\nLanguage = 2\r\nSkin = 2\r\n"},
        {"old comment and line end go", "[Setting]\nLanguage = 1 // old\nSkin = 2\n", L"Setting",
         L"Language", L"2", "[Setting]\nLanguage = 2\r\nSkin = 2\n"},
        {"empty value keeps comment", "[Setting]\r\nSkin = // picked\r\n", L"Setting", L"Skin",
         L"2", "[Setting]\r\nSkin = 2 // picked\r\n"},
        {"insert before next header", "[Update]\r\nzp75 = V3.08\r\n[DTC]\r\nHistoryNum= 0\r\n",
         L"Update", L"zp71", L"V2.10",
         "[Update]\r\nzp75 = V3.08\r\nzp71 = V2.10\r\n[DTC]\r\nHistoryNum= 0\r\n"},
        {"append missing section", "[DTC]\r\nHistoryNum= 0\r\n", L"Update", L"zp75", L"V3.08",
         "[DTC]\r\nHistoryNum= 0\r\n\r\n[Update]\r\nzp75 = V3.08\r\n"},
        {"append to empty file", "", L"A", L"k", L"1", "\r\n[A]\r\nk = 1\r\n"},
        {"append after last line without end", "[Setting]\r\nLanguage = 0", L"Setting", L"Skin",
         L"2", "[Setting]\r\nLanguage = 0\r\nSkin = 2\r\n"},
        {"empty value", "[DTC]\r\n", L"DTC", L"HistoryNum05", L"", "[DTC]\r\nHistoryNum05 = \r\n"},
        {"first section wins", "[A]\r\nx = 1\r\n[A]\r\nk = 1\r\n", L"A", L"k", L"2",
         "[A]\r\nx = 1\r\nk = 2\r\n[A]\r\nk = 1\r\n"},
        {"key before any header stays", "k = 1\r\n[A]\r\n", L"A", L"k", L"2",
         "k = 1\r\n[A]\r\nk = 2\r\n"},
        {"header with = closes the section", "[A]\r\n[B=1]\r\nk = 1\r\n", L"A", L"k", L"2",
         "[A]\r\nk = 2\r\n[B=1]\r\nk = 1\r\n"},
        {"odd line ends survive", "[A]\n\r\r\nk = 1\r\rtail", L"A", L"k", L"2",
         "[A]\n\r\r\nk = 2\r\ntail"},
        {"zero bytes survive", "x\0y\r\n[A]\r\nk = 1\r\nz\0\r\n"s, L"A", L"k", L"2",
         "x\0y\r\n[A]\r\nk = 2\r\nz\0\r\n"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring file = MakeCfg(c.before);
        EXPECT_TRUE(CProfile::WriteString(file, c.section, c.key, c.value));
        EXPECT_EQ(ReadBytes(CfgPath()), c.after);
        EXPECT_EQ(CProfile::GetString(file, c.section, c.key, L"def"), c.value);
    }
    // After all cases no message was shown and ovalo.cfg is still the only file.
    EXPECT_TRUE(m_sink.m_texts.empty());
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The shipped file ends in CRLF and 18 bare LFs, and the part before those LFs holds 19 CRs and 19
// LFs. The first CRLF CRLF starts 13 characters, the length of HistoryNum= 4, after that line
// begins.
TEST_F(ProfileTest, InstalledFileLayout) {
    const std::string installed = InstalledCfg();
    ASSERT_GE(installed.size(), 20u);
    EXPECT_EQ(installed.substr(installed.size() - 20), "\r\n" + std::string(18, '\n'));
    const std::string lines = installed.substr(0, installed.size() - 18);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\r'), 19);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 19);
    EXPECT_EQ(lines.find("\r\n\r\n"), lines.find("HistoryNum= 4\r\n") + 13);
}

// Keys missing from their section, or present only in another section, give the default.
TEST_F(ProfileTest, ReadsInstalledFile) {
    const std::wstring file = MakeCfg(InstalledCfg());
    const struct {
        std::wstring section;
        std::wstring key;
        std::wstring value;
    } cases[] = {
        {L"DTC", L"HistoryNum", L"4"},       {L"DTC", L"HistoryNum03", L"P1458"},
        {L"Update", L"zp75", L"V3.08"},      {L"Update", L"zp70", L"V1.00"},
        {L"Update", L"ZP70", L"V1.00"},      {L"Update", L"zp72", L"V2.10"},
        {L"Setting", L"Language", L"0"},     {L"Setting", L"Skin", L"2"},
        {L"Setting", L"AutoUpdate", L"0"},   {L"Setting", L"DownloadLink", L"http:"},
        {L"Setting", L"HistoryNum", L"def"}, {L"Update", L"zp74", L"def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        EXPECT_EQ(CProfile::GetString(file, c.section, c.key, L"def"), c.value);
    }
    EXPECT_EQ(CProfile::GetInt(file, L"DTC", L"HistoryNum", 0), 4);
}

// Each expected text is built from the previous one. The new DTC key lands just before the
// [Setting] header, and writing 10 and then 2 leaves the file one byte shorter than with 10.
TEST_F(ProfileTest, WritesIntoInstalledFile) {
    const std::string installed = InstalledCfg();
    const std::wstring file = MakeCfg(installed);

    ASSERT_TRUE(CProfile::WriteInt(file, L"DTC", L"HistoryNum", 5));
    std::string expected = Replaced(installed, "HistoryNum= 4\r\n", "HistoryNum= 5\r\n");
    EXPECT_EQ(ReadBytes(CfgPath()), expected);

    ASSERT_TRUE(CProfile::WriteString(file, L"DTC", L"HistoryNum05", L"P0420"));
    expected = Replaced(expected, "[Setting]", "HistoryNum05 = P0420\r\n[Setting]");
    EXPECT_EQ(ReadBytes(CfgPath()), expected);

    ASSERT_TRUE(CProfile::WriteString(file, L"Update", L"zp75", L"V3.10"));
    expected = Replaced(expected, "zp75 = V3.08", "zp75 = V3.10");
    EXPECT_EQ(ReadBytes(CfgPath()), expected);

    ASSERT_TRUE(CProfile::WriteInt(file, L"Setting", L"Language", 10));
    const std::size_t sizeWithTen = ReadBytes(CfgPath()).size();
    ASSERT_TRUE(CProfile::WriteInt(file, L"Setting", L"Language", 2));
    EXPECT_EQ(ReadBytes(CfgPath()), Replaced(expected, "Language = 0", "Language = 2"));
    EXPECT_EQ(ReadBytes(CfgPath()).size(), sizeWithTen - 1);

    EXPECT_EQ(CProfile::GetInt(file, L"DTC", L"HistoryNum", 0), 5);
    EXPECT_EQ(CProfile::GetString(file, L"DTC", L"HistoryNum01", L""), L"P0136");
    EXPECT_EQ(CProfile::GetString(file, L"DTC", L"HistoryNum05", L""), L"P0420");
    EXPECT_TRUE(m_sink.m_texts.empty());
}

// The write fails with Write error and creates neither the file nor the folder.
TEST_F(ProfileTest, MissingFileIsNeverCreated) {
    for (const fs::path& missing : {m_folder / "missing.cfg", m_folder / "no" / "ovalo.cfg"}) {
        SCOPED_TRACE(missing.string());
        m_sink.m_texts.clear();
        EXPECT_FALSE(CProfile::WriteInt(missing.wstring(), L"Setting", L"Language", 2));
        EXPECT_EQ(m_sink.m_texts, std::vector<std::wstring>{L"Write error"});
        EXPECT_FALSE(fs::exists(missing));
    }
    EXPECT_EQ(FilesInFolder(), 0u);
}

// Lines of 10000 characters around the keys, the last without a line end, survive a rewrite
// unchanged, and a 10000-character value is written and read back whole.
TEST_F(ProfileTest, LinesLongerThan4095CharactersSurvive) {
    const std::string note(10000, 'x');
    const std::wstring longValue(10000, L'y');
    const std::string before = "[A]\r\n" + note + "\r\nk = 1\r\nlong = short\r\n" + note;
    const std::wstring file = MakeCfg(before);

    ASSERT_TRUE(CProfile::WriteString(file, L"A", L"k", L"2"));
    EXPECT_EQ(ReadBytes(CfgPath()), Replaced(before, "k = 1", "k = 2"));

    ASSERT_TRUE(CProfile::WriteString(file, L"A", L"long", longValue));
    EXPECT_EQ(ReadBytes(CfgPath()), Replaced(Replaced(before, "k = 1", "k = 2"), "short",
                                             std::string(longValue.begin(), longValue.end())));
    EXPECT_EQ(CProfile::GetString(file, L"A", L"long", L""), longValue);
    EXPECT_EQ(CProfile::GetString(file, L"A", L"k", L""), L"2");
}

// Each case expects one message, the old bytes and no extra file. A failing output gives Write
// Error with a capital E, while an unreadable file gives Write error, the same text as a missing
// file.
TEST_F(ProfileTest, FailedWriteKeepsOldContent) {
    const struct {
        const char* what;
        bool bReadFails;
        std::size_t nWriteLimit;
        const wchar_t* message;
    } cases[] = {
        {"write stops part-way", false, 10, L"Write Error"},
        {"nothing can be written", false, 0, L"Write Error"},
        {"existing file cannot be read", true, SIZE_MAX, L"Write error"},
    };
    const std::string installed = InstalledCfg();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFaultyDisk disk(c.bReadFails, c.nWriteLimit);
        SetProfileStorage(&disk);
        m_sink.m_texts.clear();
        const std::wstring file = MakeCfg(installed);
        EXPECT_FALSE(CProfile::WriteInt(file, L"Setting", L"Language", 2));
        EXPECT_EQ(m_sink.m_texts, std::vector<std::wstring>{c.message});
        EXPECT_EQ(ReadBytes(CfgPath()), installed);
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

// Sets mode 0644 before the rewrite and expects exactly the same mode after it.
TEST_F(ProfileTest, RewriteKeepsFilePermissions) {
    const std::wstring file = MakeCfg("[Setting]\r\nLanguage = 0\r\n");
    fs::permissions(CfgPath(), fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(CProfile::WriteInt(file, L"Setting", L"Language", 1));
    EXPECT_EQ(fs::status(CfgPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read |
                                                       fs::perms::others_read);
}

} // namespace
