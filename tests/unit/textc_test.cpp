/*
 * Tests for the text compiler tool. Each case runs the built ovalo_textc through the shell on a
 * source file, then checks its exit status, its error output and the library it writes. Libraries
 * are read back with CDataSheet from a temporary program folder set by SetProgramFolderOverride.
 * Their texts, widened with the language's code page, are compared with the same source parsed by
 * ReadSourceEntries. The cases cover every shipped language, reproducible output, the source
 * syntax and error messages naming file and line.
 */
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/programfolder.h"
#include "textlib/codepage_platform.h"
#include "textlib/datasheet.h"
#include "textlib/languageinfo.h"

namespace fs = std::filesystem;

namespace {

// Both folders come from OVALO_BINARY_DIR and OVALO_SOURCE_DIR, macros set by the build.
const fs::path kCompiler = fs::path(OVALO_BINARY_DIR) / "tools/textc/ovalo_textc";
const fs::path kTextSources = fs::path(OVALO_SOURCE_DIR) / "data/text";

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::wstring FromUtf8(const std::string& text) {
    iconv_t converter = iconv_open("WCHAR_T", "UTF-8");
    // One wide character per input byte is always enough, because UTF-8 never yields more
    // characters than bytes.
    std::wstring wide(text.size(), L'\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(wide.data());
    std::size_t outLeft = wide.size() * sizeof(wchar_t);
    const bool bConverted = iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    // A failed conversion fails the test, but the part converted so far is still returned.
    EXPECT_TRUE(bConverted) << text;
    // outLeft counts the unused bytes, so this trims to the characters written: for "\xD0\x96" the
    // buffer holds 2, one is written, and the size becomes 1.
    wide.resize(wide.size() - outLeft / sizeof(wchar_t));
    return wide;
}

// The entries of a source as the test reads them: identifier digits -> text.
std::map<std::string, std::wstring> ReadSourceEntries(const fs::path& path) {
    std::map<std::string, std::wstring> entries;
    std::istringstream lines(ReadAll(path));
    for (std::string line; std::getline(lines, line);) {
        // Trailing blanks, tabs and CR go first, so CRLF sources and trailing whitespace give the
        // texts the compiler stores.
        while (!line.empty() &&
               (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
            line.pop_back();
        }
        // Only whole-line comments are skipped; a "#" later in a line is part of the text.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The layout is fixed: 12 identifier digits, then " = ", with the text from column 15.
        // "FF0000000001 = two" gives "two", and "FF0000000002 =" gives an empty text.
        std::string raw = line.size() > 15 ? line.substr(15) : "";
        std::string text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\') {
                // "\n" becomes a newline and any other backslash pair becomes one backslash, so
                // "back\\\\slash" yields "back\\slash".
                text += raw[++i] == 'n' ? '\n' : '\\';
            } else {
                text += raw[i];
            }
        }
        // The key stays as written, letter case included; map order sorts the identifiers.
        entries[line.substr(0, 12)] = FromUtf8(text);
    }
    return entries;
}

// Each pair of hex digits becomes one byte: "FF0000000001" gives the six bytes FF 00 00 00 00 01.
CBinary IdFromDigits(const std::string& digits) {
    CBinary id;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        id.Append(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return id;
}

class TextCompilerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The folder is named after the process and the test, so parallel runs never share files.
        m_folder = fs::path(testing::TempDir()) /
                   ("textc_" + std::to_string(getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
        // Lets CDataSheet::Open find a library in this folder by its bare name.
        SetProgramFolderOverride(m_folder.wstring());
    }
    void TearDown() override {
        SetProgramFolderOverride(L"");
        fs::remove_all(m_folder);
    }

    // Runs the compiler; its error output lands in m_errors.
    int Compile(const std::string& code, const fs::path& source, const fs::path& output) {
        const fs::path errors = m_folder / "errors.txt";
        const std::string command = kCompiler.string() + " " + code + " '" + source.string() +
                                    "' '" + output.string() + "' 2>'" + errors.string() + "'";
        const int nStatus = std::system(command.c_str());
        m_errors = ReadAll(errors);
        return nStatus;
    }

    fs::path WriteSource(const std::string& name, const std::string& content) {
        std::ofstream(m_folder / name, std::ios::binary) << content;
        return m_folder / name;
    }

    fs::path m_folder;
    std::string m_errors;
};

TEST_F(TextCompilerTest, EveryLanguageSourceComesBackFromItsLibrary) {
    const fs::path english = kTextSources / "en.txt";
    ASSERT_TRUE(fs::exists(english)) << english;
    std::vector<std::string> englishIds;
    // The English source fixes the identifier list that every other language must match, in the
    // map's sorted order.
    for (const auto& [digits, text] : ReadSourceEntries(english)) {
        englishIds.push_back(digits);
    }

    int nLanguages = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(kTextSources)) {
        const std::string code = file.path().stem().string();
        const LanguageInfo* language = FindLanguageByCode(code);
        // Only .txt files whose stem is a known language code are compiled and counted.
        if (file.path().extension() != ".txt" || !language) {
            continue;
        }
        ++nLanguages;
        const std::string name = code + "_TEXT.cbf";
        ASSERT_EQ(Compile(code, file.path(), m_folder / name), 0) << m_errors;

        const std::string bytes = ReadAll(m_folder / name);
        ASSERT_GT(bytes.size(), 22u);
        // The file starts with a fixed eight-byte signature and holds a fixed value at byte 10.
        EXPECT_EQ(bytes.substr(0, 8), std::string("ZORNAK\x10\x02", 8)) << code;
        EXPECT_EQ(bytes[10], 6) << code;
        // The last two bytes hold the key length, low byte first: 2C 01 gives 300, inside the
        // accepted 255 to 400.
        const int nKeyLength = static_cast<unsigned char>(bytes[bytes.size() - 2]) |
                               static_cast<unsigned char>(bytes[bytes.size() - 1]) << 8;
        EXPECT_GE(nKeyLength, 255) << code;
        EXPECT_LE(nKeyLength, 400) << code;

        const std::map<std::string, std::wstring> entries = ReadSourceEntries(file.path());
        std::vector<std::string> ids;
        CDataSheet sheet;
        ASSERT_TRUE(sheet.Open(name)) << code;
        for (const auto& [digits, text] : entries) {
            ids.push_back(digits);
            const std::string stored = sheet.GetText(IdFromDigits(digits));
            EXPECT_EQ(codepage_platform::Widen(stored, language->nCodePage), text)
                << code << " " << digits;
        }
        // Both lists come out of sorted maps, so any missing or extra identifier makes them
        // differ.
        EXPECT_EQ(ids, englishIds) << code << " lacks or adds identifiers";
    }
    EXPECT_EQ(nLanguages, 11);
}

// Compiling the same source twice must give byte-identical files.
TEST_F(TextCompilerTest, OutputIsReproducible) {
    const fs::path source = kTextSources / "ru.txt";
    ASSERT_EQ(Compile("ru", source, m_folder / "a.cbf"), 0) << m_errors;
    ASSERT_EQ(Compile("ru", source, m_folder / "b.cbf"), 0) << m_errors;
    EXPECT_EQ(ReadAll(m_folder / "a.cbf"), ReadAll(m_folder / "b.cbf"));
}

TEST_F(TextCompilerTest, SourceSyntax) {
    // Covers a byte-order mark, CRLF ends, a comment and a blank line, a lowercase identifier, an
    // empty text, a blank kept after the one-space separator, "=" and "#" kept inside text, and a
    // last line without a newline.
    const fs::path source = WriteSource("en.txt", "\xEF\xBB\xBF# comment line\r\n"
                                                  "\r\n"
                                                  "FF0000000001 = two\\nlines \t \r\n"
                                                  "ff000000000a = back\\\\slash\\\\n\n"
                                                  "FF0000000002 =\n"
                                                  "FF0000000003 =  leading blank kept\n"
                                                  "FF0000000004 = a = b # not a comment");
    ASSERT_EQ(Compile("en", source, m_folder / "en_TEXT.cbf"), 0) << m_errors;
    CDataSheet sheet;
    ASSERT_TRUE(sheet.Open("en_TEXT.cbf"));
    const struct {
        unsigned char nId;
        std::string text;
    } cases[] = {
        {0x01, "two\nlines"},          {0x0A, "back\\slash\\n"},        {0x02, ""},
        {0x03, " leading blank kept"}, {0x04, "a = b # not a comment"},
    };
    for (const auto& c : cases) {
        // The identifier written in the source as "FF00000000" followed by two digits.
        const unsigned char id[] = {0xFF, 0, 0, 0, 0, c.nId};
        EXPECT_EQ(sheet.GetText(CBinary(id, 6)), c.text) << int(c.nId);
    }
}

// Each faulty source must fail with a nonzero status and an error containing the given fragment,
// and must leave no output file.
TEST_F(TextCompilerTest, FaultsNameFileAndLine) {
    const struct {
        std::string code;
        std::string content;
        std::string message;
    } cases[] = {
        {"hu", "# Hungarian\nFF0000000001 = ok\nFF0000000002 = Gy\xC5\x91r\n",
         "hu.txt:3: character U+0151"},
        {"en", "FF0000000001 = \xD0\x96\n", "en.txt:1:"},
        {"pl", "FF0000000001 = \xC5\x82\xC4\x85\xE2\x82\xAC\n", "U+20AC"},
        {"en", "\nFF00000001 = short identifier\n", "en.txt:2:"},
        {"en", "FF0000000001 text without separator\n", "en.txt:1:"},
        {"en", "FF0000000001 = a\nFF0000000001 = b\n", "on line 1"},
        {"en", "FF0000000001 = tab\\t\n", "escape"},
        {"en", "FF0000000001 = \xC3\n", "UTF-8"},
        {"xx", "FF0000000001 = a\n", "unknown language"},
    };
    for (const auto& c : cases) {
        const std::string name = c.code + ".txt";
        const fs::path output = m_folder / "out.cbf";
        EXPECT_NE(Compile(c.code, WriteSource(name, c.content), output), 0) << c.content;
        EXPECT_NE(m_errors.find(c.message), std::string::npos) << m_errors;
        EXPECT_FALSE(fs::exists(output)) << c.content;
    }
}

} // namespace
