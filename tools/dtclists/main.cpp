// Build-time generator of the per-language trouble-code lists:
//   ovalo_dtclists <reference.tsv> <translations folder> <output folder>
// Writes <file code>_OBDII.txt for every interface language and prints how
// many rows each language has translated.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "dtc_list_builder.h"
#include "textlib/languageinfo.h"

namespace fs = std::filesystem;

namespace {

// English is the reference itself; German starts from the reference's column.
TranslationColumn TextsOfLanguage(const CReferenceTable& reference, const std::string& code,
                                  const fs::path& translationFolder,
                                  std::vector<std::string>& warnings) {
    // The English column is never empty, because ReadReferenceTable rejects rows without English,
    // so the English list counts every row as translated.
    if (code == "en")
        return ReferenceColumn(reference, &CReferenceRow::strEnglish);
    const fs::path file = translationFolder / (code + ".tsv");
    // A language without its .tsv file gets an all-empty column of the reference's size, so its
    // list is entirely English.
    TranslationColumn ours = fs::exists(file) ? ReadTranslations(reference, file, warnings)
                                              : TranslationColumn(reference.aRows.size());
    // For German, the reference's German column is the base and the file's lines replace it row by
    // row where they have text.
    if (code == "de")
        return Overlay(ReferenceColumn(reference, &CReferenceRow::strGerman), ours);
    return ours;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the encoded CR LF line ends byte for byte, and trunc replaces any older
    // list.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, whose state also reflects a failed open or a failed write.
    if (!stream.flush())
        throw std::runtime_error(file.string() + ": cannot be written");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: ovalo_dtclists <reference.tsv> <translations folder> <output folder>\n";
        return 2;
    }
    try {
        // Any fault in reading, building or writing is caught below and exits with status 1.
        const CReferenceTable reference = ReadReferenceTable(argv[1]);
        const fs::path translationFolder = argv[2];
        const fs::path outputFolder = argv[3];

        // Every list is built before any is written, so a fault leaves no half-made set.
        std::vector<std::string> warnings;
        std::vector<std::pair<fs::path, CEncodedList>> lists;
        for (const LanguageInfo& language : AllLanguages()) {
            const std::string code = language.pszCode;
            const TranslationColumn texts =
                TextsOfLanguage(reference, code, translationFolder, warnings);
            lists.emplace_back(outputFolder / (code + "_OBDII.txt"),
                               BuildDtcList(reference, texts, language.nCodePage));
        }
        // Warnings from all languages are printed together, only after every list has built
        // without a fault.
        for (const std::string& warning : warnings)
            std::cerr << "warning: " << warning << '\n';

        // Created only now, so a fault while building leaves no new folder behind.
        fs::create_directories(outputFolder);
        const size_t total = reference.aRows.size();
        for (const auto& [file, list] : lists) {
            WriteFile(file, list.bytes);
            // The percentage is guarded against an empty reference; for example, 150 of 600 rows
            // prints 25.0%.
            std::printf("%s: %d/%zu rows translated (%.1f%%)\n", file.filename().c_str(),
                        list.nTranslated, total, total ? 100.0 * list.nTranslated / total : 0.0);
        }
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
