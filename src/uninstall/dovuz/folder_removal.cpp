/*
 * Walks a folder depth first, deleting what it can, and words the closing message from whether the
 * folder survived.
 */
#include "uninstall/dovuz/folder_removal.h"

#include "uninstall/suite_names.h"

void RemoveFolderTree(FileTree& tree, const std::wstring& folder) {
    if (folder.empty())
        return;
    for (const FileTree::Entry& entry : tree.List(folder)) {
        const std::wstring path = tree.Join(folder, entry.name);
        // Attributes are cleared before every deletion, since a read-only entry cannot be deleted.
        tree.MakeNormal(path);
        // A linked folder is removed as a folder itself and never walked into; other links and
        // plain files go through RemoveFile.
        if (entry.folder && !entry.link)
            RemoveFolderTree(tree, path);
        else if (entry.folder)
            tree.RemoveEmptyFolder(path);
        else
            tree.RemoveFile(path);
    }
    // Fails, leaving the folder, when any entry below it could not be deleted; no return value is
    // checked.
    tree.RemoveEmptyFolder(folder);
}

std::wstring ClosingMessage(const std::wstring& folder, bool folderRemains) {
    const std::wstring product = suite::kProductName;
    if (!folderRemains)
        return product + L" is uninstalled completely from your computer.";
    return product + L" could not be removed completely: the folder \"" + folder +
           L"\" is still there, with files that are in use or that may not be deleted. Close "
           L"the programs that use them and delete the folder by hand.";
}
