/*
 * Holds the rules behind the manual page, kept apart from the windows. It sorts folder names into
 * documents and a viewer, builds the relative paths and the command line, and reads the shell's
 * answer.
 */
#include "pages/manual_listing.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr size_t kShortestDocumentName = 5;
constexpr std::intptr_t kShellNoAssociation = 31; // SE_ERR_NOASSOC
constexpr std::intptr_t kShellLastError = 32;     // results above this are a success
constexpr std::uint32_t kErrorNoAssociation = 1155;

bool EndsInExe(const std::wstring& name) {
    static const std::wstring exe = L".exe";
    if (name.size() < exe.size())
        return false;
    // Compares the last four characters, lowered, with ".exe": "View.EXE" matches, while "exe" is
    // too short.
    return std::equal(
        exe.begin(), exe.end(), name.end() - static_cast<std::ptrdiff_t>(exe.size()),
        [](wchar_t want, wchar_t got) { return want == static_cast<wchar_t>(std::towlower(got)); });
}

} // namespace

ManualListing ListManualFolder(const std::vector<std::wstring>& fileNames) {
    ManualListing listing;
    for (const std::wstring& name : fileNames) {
        // "a.pdf" (five characters) is kept; "a.db" (four) is dropped before the .exe test.
        if (name.size() < kShortestDocumentName)
            continue;
        // Each document goes to the front, so folder order A, B, C lists as C, B, A.
        if (EndsInExe(name))
            listing.viewer = name;
        else
            listing.documents.insert(listing.documents.begin(), name);
    }
    return listing;
}

std::wstring ManualDocumentPath(const std::wstring& document) {
    return L"manual\\" + document;
}

std::wstring ViewerCommandLine(const std::wstring& viewer, const std::wstring& document) {
    return L"\"manual\\" + viewer + L"\" \"manual\\" + document + L"\"";
}

bool NoProgramForType(std::intptr_t shellResult, std::uint32_t lastError) {
    // Results of 33 and up are a success; a result of 31, or any failure with last error 1155,
    // counts as no program.
    if (shellResult > kShellLastError)
        return false;
    return shellResult == kShellNoAssociation || lastError == kErrorNoAssociation;
}
