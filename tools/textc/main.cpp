// Text-library compiler: turns one language's UTF-8 text source into its
// enciphered text-library file, in the language's code page.
//   ovalo_textc <language code> <source.txt> <output.cbf>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "keytable.h"
#include "textlib/codepage_platform.h"
#include "textlib/languageinfo.h"
#include "textlib/sheetwriter.h"
#include "textsource.h"

namespace {

// Describes the code page for messages: the system ANSI sentinel is given in words, and any other
// value by number, e.g. "code page 1252".
std::string CodePageName(const LanguageInfo& language) {
    return language.nCodePage == codepage_platform::kSystemAnsi
               ? "the system ANSI code page"
               : "code page " + std::to_string(language.nCodePage);
}

// The first character of text that the code page cannot represent.
wchar_t FirstUnrepresentable(const std::wstring& text, int nCodePage) {
    // Narrows one character at a time so the failing one can be named, and returns 0 if every
    // character converts on its own.
    for (const wchar_t c : text) {
        bool bLossless = true;
        codepage_platform::Narrow(std::wstring(1, c), nCodePage, &bLossless);
        if (!bLossless) {
            return c;
        }
    }
    return 0;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    // An ifstream that could not open the path has failbit set, so good() is false and the read
    // counts as failed.
    return in.good() || in.eof();
}

// Writes beside the target and renames, so a failed run leaves no half file.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code error;
    // The result is not checked here because error is reused by the rename, so a missing directory
    // shows up as a failed open or rename.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Prefixes the tool name and returns exit status 1, so main can return the result directly.
int Fail(const std::string& message) {
    std::cerr << "ovalo_textc: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage, 1 a failure reported through Fail, and 0 success.
    if (argc != 4) {
        std::cerr << "usage: ovalo_textc <language code> <source.txt> <output.cbf>\n";
        return 2;
    }
    const std::string sourcePath = argv[2];
    const LanguageInfo* language = FindLanguageByCode(argv[1]);
    if (!language) {
        return Fail(std::string("unknown language code '") + argv[1] + "'");
    }
    std::string content;
    if (!ReadWholeFile(sourcePath, content)) {
        return Fail(sourcePath + ": cannot be read");
    }
    const TextSource source = ParseTextSource(content);
    if (!source.error.empty()) {
        return Fail(sourcePath + ":" + std::to_string(source.nErrorLine) + ": " + source.error);
    }

    // All narrowing finishes before anything is written, so the first entry the code page cannot
    // hold stops the run with its line.
    std::vector<SheetRecord> records;
    for (const TextEntry& entry : source.entries) {
        bool bLossless = true;
        const std::string text =
            codepage_platform::Narrow(entry.text, language->nCodePage, &bLossless);
        if (!bLossless) {
            char code[16];
            // %04X pads to four hex digits, e.g. é gives U+00E9, and the 16-byte buffer also fits
            // longer values.
            std::snprintf(
                code, sizeof code, "U+%04X",
                static_cast<unsigned>(FirstUnrepresentable(entry.text, language->nCodePage)));
            return Fail(sourcePath + ":" + std::to_string(entry.nLine) + ": character " + code +
                        " cannot be written in " + CodePageName(*language) + " of language '" +
                        language->pszCode + "'");
        }
        records.push_back({CBinary(entry.id.data(), static_cast<int>(entry.id.size())), {text}});
    }

    SheetOptions options;
    // The key comes from the language code and the raw file content, comment and blank lines
    // included, not from the parsed entries.
    options.key = MakeKeyTable(language->pszCode, content);
    const SheetImage image = BuildSheet(std::move(records), options);
    if (!image.error.empty()) {
        return Fail(sourcePath + ": " + image.error);
    }
    if (!WriteWholeFile(argv[3], image.bytes)) {
        return Fail(std::string(argv[3]) + ": cannot be written");
    }
    return 0;
}
