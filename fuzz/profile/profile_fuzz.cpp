// Arbitrary bytes as a configuration file: reading must cope with anything,
// and a write must read back while every other line stays as it was.
#include "config/profile.h"
#include "config/profile_storage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every CProfile call gets this name. CMemoryStorage ignores it, so all calls act on m_content.
const std::wstring kFile = L"ovalo.cfg";

// Keeps the configuration in memory. Reads return m_content, and a rewrite replaces it only when
// committed.
class CMemoryStorage : public IProfileStorage {
  public:
    bool ReadAll(const std::wstring&, std::string& bytes) override {
        bytes = m_content;
        return true;
    }

    std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring&) override {
        return std::make_unique<COutput>(m_content);
    }

    std::string m_content;

  private:
    // Collects what is written and copies it into the storage's string only on Commit. A rewrite
    // that is never committed leaves the old content in place.
    class COutput : public IProfileOutput {
      public:
        explicit COutput(std::string& target) : m_target(target) {}
        bool Write(const char* data, std::size_t size) override {
            m_written.append(data, size);
            return true;
        }
        bool Commit() override {
            m_target = m_written;
            return true;
        }

      private:
        // Refers to the storage's m_content. The output must not outlive the storage, which in
        // this target is static.
        std::string& m_target;
        std::string m_written;
    };
};

// Lines as CProfile splits them: up to the first CR or LF and one more of either.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    const auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isEnd(text[end]))
            ++end;
        // After a CR or LF, one more CR or LF belongs to the same line. So "a\n\nb" splits into
        // "a\n\n" and "b", and "a\r\nb" splits into "a\r\n" and "b".
        if (end < text.size() && ++end < text.size() && isEnd(text[end]))
            ++end;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// True when at most one line of before is missing or changed in after.
bool KeepsOtherLines(std::string_view before, std::string_view after) {
    // Counts the equal lines from the start, then from the end; the old lines left between them
    // are the ones missing or changed. Example: before "a\nb\nc\n" and after "a\nX\nc\n" give same
    // 1 and sameAtEnd 1, leaving 3-1-1 = 1, so the result is true. Extra lines in after are not
    // counted.
    const auto oldLines = Lines(before);
    const auto newLines = Lines(after);
    std::size_t same = 0;
    while (same < oldLines.size() && same < newLines.size() && oldLines[same] == newLines[same])
        ++same;
    std::size_t sameAtEnd = 0;
    // Both limits subtract same, so the match from the end never reuses lines already matched from
    // the start. Because same is at most either size, the subtractions cannot wrap.
    while (sameAtEnd < oldLines.size() - same && sameAtEnd < newLines.size() - same &&
           oldLines[oldLines.size() - 1 - sameAtEnd] == newLines[newLines.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    return oldLines.size() - same - sameAtEnd <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The storage is static and registered again on each run. m_content is reset from the input
    // for every target, so each write starts from the original bytes.
    static CMemoryStorage storage;
    SetProfileStorage(&storage);
    const std::string input(reinterpret_cast<const char*>(data), size);

    const struct {
        const wchar_t* section;
        const wchar_t* key;
    } targets[] = {{L"Setting", L"Language"},
                   {L"DTC", L"HistoryNum"},
                   {L"DTC", L"HistoryNum05"},
                   {L"Update", L"zp75"}};
    for (const auto& target : targets) {
        storage.m_content = input;
        CProfile::GetString(kFile, target.section, target.key, L"");
        CProfile::GetInt(kFile, target.section, target.key, 0);

        // For each key, the write must succeed, read back as "V7", and change at most one of the
        // original lines.
        if (!CProfile::WriteString(kFile, target.section, target.key, L"V7"))
            std::abort();
        if (CProfile::GetString(kFile, target.section, target.key, L"") != L"V7")
            std::abort();
        if (!KeepsOtherLines(input, storage.m_content))
            std::abort();
    }
    return 0;
}
