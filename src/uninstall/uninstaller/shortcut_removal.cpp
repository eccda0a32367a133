/*
 * Deletes the suite's shortcuts through the FileTree and ShortcutReader interfaces. RemoveIn lists
 * a folder once. When asked, it first recurses into its real subfolders, then deletes each .lnk
 * file whose target sits directly in the installation folder. It reports whether it deleted one,
 * so the caller can remove a subfolder that is left empty.
 */
#include "uninstall/uninstaller/shortcut_removal.h"

#include "uninstall/helper_argument.h"

namespace {

// Returns whether folder held a shortcut of the suite.
bool RemoveIn(FileTree& tree, ShortcutReader& reader, const std::wstring& folder,
              const std::wstring& installationFolder, Subfolders subfolders) {
    const std::vector<FileTree::Entry> entries = tree.List(folder);
    // A subfolder is offered for removal only when it held a suite shortcut itself. A folder whose
    // suite shortcuts all lay deeper down therefore stays, even if it ends up empty.
    if (subfolders == Subfolders::Search) {
        for (const FileTree::Entry& entry : entries) {
            if (!entry.folder || entry.link)
                continue;
            const std::wstring path = tree.Join(folder, entry.name);
            if (RemoveIn(tree, reader, path, installationFolder, subfolders))
                tree.RemoveEmptyFolder(path);
        }
    }
    bool held = false;
    for (const FileTree::Entry& entry : entries) {
        const std::wstring path = tree.Join(folder, entry.name);
        if (entry.folder || !IsShortcutFile(path))
            continue;
        const std::optional<std::wstring> target = reader.Target(path);
        // A shortcut whose target cannot be read is kept.
        if (!target || !TargetLiesDirectlyIn(*target, installationFolder))
            continue;
        tree.RemoveFile(path);
        held = true;
    }
    return held;
}

} // namespace

bool IsShortcutFile(const std::wstring& path) {
    return path.size() >= 4 && LowerAscii(path.substr(path.size() - 4)) == L".lnk";
}

bool TargetLiesDirectlyIn(const std::wstring& target, const std::wstring& folder) {
    const auto slash = target.rfind(L'\\');
    // An empty folder never matches, so a folder that could not be found deletes nothing.
    if (slash == std::wstring::npos || folder.empty())
        return false;
    // Example: the target C:\P\OvaloHD.exe cut at its last backslash gives C:\P, which equals c:\p
    // in lower case; C:\P\Doc\m.pdf gives C:\P\Doc and does not match.
    return LowerAscii(target.substr(0, slash)) == LowerAscii(folder);
}

void RemoveSuiteShortcuts(FileTree& tree, ShortcutReader& reader, const std::wstring& folder,
                          const std::wstring& installationFolder, Subfolders subfolders) {
    RemoveIn(tree, reader, folder, installationFolder, subfolders);
}
