// What the manual page shows of the "manual" folder, and how it opens a
// document when the system has no program for its type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ManualListing {
    // In the order the list shows them: the reverse of the folder's order.
    std::vector<std::wstring> documents;
    // The last program file of the folder; empty when there is none.
    std::wstring viewer;
};

// fileNames: the files of the folder (no folders), in the file system's order.
// Names of four characters or fewer are no documents; a name ending in ".exe"
// (any letter case) is the viewer, and a later one replaces an earlier one.
ManualListing ListManualFolder(const std::vector<std::wstring>& fileNames);

// The path the shell is asked to open, relative to the installation folder.
std::wstring ManualDocumentPath(const std::wstring& document);

// The viewer's command line: both paths relative and quoted.
std::wstring ViewerCommandLine(const std::wstring& viewer, const std::wstring& document);

// Whether a failed shell start means the system knows no program for the
// file type. Windows says so by the last error 1155; Wine and some Windows
// set-ups answer the result 31 with another last error instead.
bool NoProgramForType(std::intptr_t shellResult, std::uint32_t lastError);
