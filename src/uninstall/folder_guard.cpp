/*
 * Decides whether a folder may be removed by normalising paths and comparing them. Split turns a
 * drive or UNC path into a lower-cased root and components, refusing relative, device and dotted
 * paths. EqualOrAbove tests whether one path is the other or an ancestor of it.
 * CheckInstallationFolder applies its tests in a fixed order: full path, then system folder, then
 * the suite's programs present. RefusalText words the result for the user.
 */
#include "uninstall/folder_guard.h"

#include "uninstall/suite_names.h"

#include <algorithm>
#include <optional>

namespace {

// A full Windows path split into its root ("c:" or "\\server") and lower-cased
// components; a UNC share counts as part of the root.
struct SplitPath {
    std::wstring root;
    std::vector<std::wstring> parts;
};

// Only ASCII letters are lowered; every other character compares exactly.
wchar_t LowerLetter(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Windows drops trailing dots and blanks of a name: "Windows. " is "Windows".
void AddComponent(std::vector<std::wstring>& parts, std::wstring part) {
    // "." and ".." stay untrimmed so that Split can refuse them. Any other name made only of dots
    // and blanks, such as "...", becomes empty and is dropped, as are the empty names left by
    // doubled or trailing backslashes.
    if (part != L"." && part != L"..") {
        while (!part.empty() && (part.back() == L'.' || part.back() == L' '))
            part.pop_back();
    }
    if (!part.empty())
        parts.push_back(part);
}

std::vector<std::wstring> Components(const std::wstring& text) {
    std::vector<std::wstring> parts;
    std::wstring part;
    for (wchar_t c : text) {
        if (c == L'\\') {
            AddComponent(parts, part);
            part.clear();
        } else {
            part += LowerLetter(c);
        }
    }
    AddComponent(parts, part);
    return parts;
}

std::optional<SplitPath> Split(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    SplitPath split;
    if (path.size() >= 2 && path[1] == L':' &&
        ((path[0] >= L'a' && path[0] <= L'z') || (path[0] >= L'A' && path[0] <= L'Z'))) {
        // "c:" alone names the drive; "c:name" is relative to its current folder.
        if (path.size() > 2 && path[2] != L'\\')
            return std::nullopt;
        split.root = {LowerLetter(path[0]), L':'};
        split.parts = Components(path.substr(2));
    } else if (path.rfind(L"\\\\", 0) == 0) {
        // For "\\server\share\app" the root becomes "\\server\share" and the parts ["app"]; "\\?\"
        // and "\\.\" device paths are refused.
        std::vector<std::wstring> parts = Components(path.substr(2));
        if (parts.empty() || parts[0] == L"?" || parts[0] == L".")
            return std::nullopt;
        split.root = L"\\\\" + parts[0];
        if (parts.size() > 1)
            split.root += L"\\" + parts[1];
        parts.erase(parts.begin(), parts.begin() + std::min<size_t>(parts.size(), 2));
        split.parts = std::move(parts);
    } else {
        // A single leading backslash or a bare name is relative, so it is not a full path.
        return std::nullopt;
    }
    for (const std::wstring& part : split.parts) {
        if (part == L"." || part == L"..")
            return std::nullopt;
    }
    return split;
}

// Whether folder is other or lies above it.
bool EqualOrAbove(const SplitPath& folder, const SplitPath& other) {
    return folder.root == other.root && folder.parts.size() <= other.parts.size() &&
           std::equal(folder.parts.begin(), folder.parts.end(), other.parts.begin());
}

} // namespace

FolderCheck CheckInstallationFolder(const std::wstring& folder,
                                    const std::vector<std::wstring>& systemFolders,
                                    const std::function<bool(const std::wstring&)>& isFile) {
    const std::optional<SplitPath> split = Split(folder);
    if (!split)
        return FolderCheck::NotFullPath;
    // A path with no components is a drive or share root.
    if (split->parts.empty())
        return FolderCheck::SystemFolder;
    for (const std::wstring& system : systemFolders) {
        const std::optional<SplitPath> other = Split(system);
        // System folders that do not split are skipped. For example, "c:\program files" lies above
        // "c:\program files\common files" and is refused.
        if (other && EqualOrAbove(*split, *other))
            return FolderCheck::SystemFolder;
    }
    // The programs are looked for under the folder as given, not its lowered form; trailing
    // separators are stripped so that none is doubled.
    std::wstring base = folder;
    while (!base.empty() && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    for (const wchar_t* program : {suite::kMainProgram, suite::kUninstaller}) {
        if (!isFile(base + L"\\" + program))
            return FolderCheck::NotInstallation;
    }
    return FolderCheck::Installation;
}

std::wstring RefusalText(FolderCheck check, const std::wstring& folder) {
    const std::wstring product = suite::kProductName;
    const std::wstring quoted = L"\"" + folder + L"\"";
    const std::wstring nothing = L" Nothing was removed.";
    switch (check) {
    case FolderCheck::Installation:
        return {};
    case FolderCheck::NotFullPath:
        return L"No installation folder of " + product + L" was named: " + quoted +
               L" is not the full path of a folder." + nothing;
    case FolderCheck::SystemFolder:
        return quoted +
               L" is a drive, a folder of Windows or a user's folder, and is never "
               L"removed." +
               nothing;
    case FolderCheck::NotInstallation:
        return quoted + L" is not an installation folder of " + product + L": it does not hold " +
               suite::kMainProgram + L" and " + suite::kUninstaller + L"." + nothing;
    }
    // Reached only for a value outside the enumeration.
    return {};
}
