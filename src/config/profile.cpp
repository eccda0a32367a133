/*
 * Reads and rewrites the INI-style configuration file. CTextFile holds one file loaded whole
 * through ProfileStorage and hands out its lines as raw bytes or ANSI-decoded text, with static
 * tests that classify each line. GetString walks to the section and returns the first matching
 * key's value. WriteString opens a replacing output and lets Rewrite copy every byte except the
 * one changed or added line.
 */
#include "config/profile.h"

#include "base/message_sink.h"
#include "config/profile_storage.h"
#include "textlib/codepage.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr std::wstring_view kComment = L"//";
constexpr wchar_t kBlanks[] = L" \t\r\n\v\f";
constexpr std::size_t npos = std::wstring::npos;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

struct Brackets {
    std::size_t open;
    std::size_t close;
};

// Where a header's name lies, or false when the line is no section header.
bool FindBrackets(const std::wstring& line, Brackets& brackets) {
    brackets.open = line.find(L'[');
    if (brackets.open == npos)
        return false;
    brackets.close = line.find(L']', brackets.open + 1);
    if (brackets.close == npos)
        return false;
    // No "//" may appear before the ']': "[Setting] // x" is a header, while "// [Setting]" and
    // "[a//b]" are not.
    return line.find(kComment) > brackets.close;
}

// atoi's reading, clamped to the int range instead of overflowing.
int ReadInt(const std::wstring& text) {
    // The limit is one past INT_MAX, so "-2147483648" gives INT_MIN while "99999999999" clamps to
    // INT_MAX. "12ab" gives 12 and "" gives 0.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    const bool negative = !text.empty() && text[0] == L'-';
    std::size_t i = !text.empty() && (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
    long long number = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        number = std::min(number * 10 + (text[i] - L'0'), kLimit);
    if (negative)
        return static_cast<int>(-number);
    return static_cast<int>(std::min<long long>(number, INT_MAX));
}

std::string NewKeyLine(const std::wstring& key, const std::wstring& value) {
    return ToNarrowAnsi(key + L" = " + value + L"\r\n");
}

// The file's new content, built by the writer's rules from the loaded one.
std::string Rewrite(CProfile::CTextFile& file, const std::wstring& section, const std::wstring& key,
                    const std::wstring& value) {
    using CTextFile = CProfile::CTextFile;
    std::string out;
    bool inside = false;
    bool sectionFound = false;
    while (!file.IsEnd()) {
        const std::string_view bytes = file.ReadLineBytes();
        const std::wstring line = ToWideAnsi(std::string(bytes));
        if (!inside) {
            out += bytes;
            // Lines before the section are copied unchanged; once its header passes, the key
            // search stays on until the next header.
            inside = sectionFound = CTextFile::IsSectionOf(line, section);
            continue;
        }
        // Headers first, as the reader sees them: the new key must land where
        // the reader finds it.
        if (CTextFile::IsSectionLine(line)) {
            // The key is missing from its section, so it goes just before the next header.
            out += NewKeyLine(key, value);
            out += bytes;
            out += file.Rest();
            return out;
        }
        if (CTextFile::IsKeyOf(line, key)) {
            // Only the first matching key changes; everything after it is copied unchanged.
            out += ToNarrowAnsi(CTextFile::ReplaceValue(line, value));
            out += file.Rest();
            return out;
        }
        out += bytes;
    }
    // A missing section is appended: "a=1" becomes "a=1\r\n[Setting]\r\nLanguage = 3\r\n", and an
    // empty file starts with a bare CRLF.
    if (!sectionFound)
        out += "\r\n[" + ToNarrowAnsi(section) + "]\r\n";
    else if (!out.empty() && !IsLineEnd(out.back()))
        out += "\r\n";
    out += NewKeyLine(key, value);
    return out;
}

} // namespace

bool CProfile::CTextFile::Load(const std::wstring& path) {
    m_pBuffer.reset();
    m_nPos = 0;
    std::string bytes;
    if (!ProfileStorage().ReadAll(path, bytes))
        return false;
    m_pBuffer = std::make_unique<std::string>(std::move(bytes));
    return true;
}

bool CProfile::CTextFile::IsEnd() const {
    return !m_pBuffer || m_nPos >= m_pBuffer->size();
}

std::string_view CProfile::CTextFile::ReadLineBytes() {
    if (!m_pBuffer)
        return {};
    const std::string& text = *m_pBuffer;
    const std::size_t start = m_nPos;
    std::size_t end = start;
    while (end < text.size() && !IsLineEnd(text[end]))
        ++end;
    // One more CR or LF joins the line: "a\r\nb" gives "a\r\n" then "b", and "a\n\nb" gives
    // "a\n\n" then "b".
    if (end < text.size()) {
        ++end;
        if (end < text.size() && IsLineEnd(text[end]))
            ++end;
    }
    m_nPos = end;
    return std::string_view(text).substr(start, end - start);
}

std::wstring CProfile::CTextFile::ReadLine() {
    return ToWideAnsi(std::string(ReadLineBytes()));
}

std::string_view CProfile::CTextFile::Rest() const {
    if (!m_pBuffer)
        return {};
    return std::string_view(*m_pBuffer).substr(m_nPos);
}

bool CProfile::CTextFile::IsSectionLine(const std::wstring& line) {
    Brackets brackets;
    return FindBrackets(line, brackets);
}

bool CProfile::CTextFile::IsSectionOf(const std::wstring& line, const std::wstring& name) {
    Brackets brackets;
    if (!FindBrackets(line, brackets))
        return false;
    const std::size_t start = brackets.open + 1;
    // The name must equal the bracketed text exactly, letter case included, and must first appear
    // right after '['. So "a[a]" is no header of "a", and an empty name never matches.
    return line.compare(start, brackets.close - start, name) == 0 && line.find(name) == start;
}

bool CProfile::CTextFile::IsKeyLine(const std::wstring& line) {
    const std::size_t equals = line.find(L'=');
    // "a = 1 // x" is a key line, but "// a = 1" is not.
    return equals != npos && line.find(kComment) > equals;
}

bool CProfile::CTextFile::IsKeyOf(const std::wstring& line, const std::wstring& key) {
    if (!IsKeyLine(line))
        return false;
    const std::size_t at = line.find(key);
    // The key text need only appear before the '=', so key "Lang" also matches "Language = 3".
    return at != npos && at + key.size() <= line.find(L'=');
}

std::wstring CProfile::CTextFile::ValueOf(const std::wstring& line) {
    const std::size_t equals = line.find(L'=');
    if (equals == npos)
        return {};
    std::wstring value = line.substr(equals + 1);
    // "Language =  3 // x\r\n" gives "3"; an all-blank value gives empty text.
    value.resize(std::min(value.size(), value.find(kComment)));
    const std::size_t first = value.find_first_not_of(kBlanks);
    if (first == npos)
        return {};
    return value.substr(first, value.find_last_not_of(kBlanks) + 1 - first);
}

std::wstring CProfile::CTextFile::ReplaceValue(const std::wstring& line,
                                               const std::wstring& value) {
    if (!IsKeyLine(line))
        return line;
    const std::size_t equals = line.find(L'=');
    // An empty value keeps what follows the "=", comment and line end included.
    if (ValueOf(line).empty())
        return line.substr(0, equals + 1) + L" " + value + line.substr(equals + 1);
    // Otherwise everything after the '=' is replaced, comment and line end too: "Key=1 // c"
    // becomes "Key= 5\r\n". In the empty case, "Key =\r\n" becomes "Key = 5\r\n".
    return line.substr(0, equals) + L"= " + value + L"\r\n";
}

std::wstring CProfile::GetString(const std::wstring& file, const std::wstring& section,
                                 const std::wstring& key, const std::wstring& def) {
    CTextFile text;
    if (!text.Load(file))
        return def;
    bool inside = false;
    while (!text.IsEnd()) {
        const std::wstring line = text.ReadLine();
        if (!inside) {
            inside = CTextFile::IsSectionOf(line, section);
            continue;
        }
        // A later header ends the section without a match.
        if (CTextFile::IsSectionLine(line))
            break;
        // The first match wins; an empty value returns empty text, not the default.
        if (CTextFile::IsKeyOf(line, key))
            return CTextFile::ValueOf(line);
    }
    return def;
}

int CProfile::GetInt(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                     int def) {
    // The default travels as text, so "-5" reads back as -5, while a key that is present but empty
    // reads as 0.
    return ReadInt(GetString(file, section, key, std::to_wstring(def)));
}

bool CProfile::WriteString(const std::wstring& file, const std::wstring& section,
                           const std::wstring& key, const std::wstring& value) {
    CTextFile text;
    // An existing file that cannot be read is not rewritten: its content would be lost.
    std::unique_ptr<IProfileOutput> output;
    if (text.Load(file))
        output = ProfileStorage().OpenRewrite(file);
    if (!output) {
        MessageSink().Show(L"Write error");
        return false;
    }
    const std::string content = Rewrite(text, section, key, value);
    if (!output->Write(content.data(), content.size()) || !output->Commit()) {
        MessageSink().Show(L"Write Error");
        return false;
    }
    return true;
}

bool CProfile::WriteInt(const std::wstring& file, const std::wstring& section,
                        const std::wstring& key, int value) {
    return WriteString(file, section, key, std::to_wstring(value));
}
