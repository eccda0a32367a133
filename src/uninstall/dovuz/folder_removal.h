// Deleting a folder with everything in it, and what the user is told after.
#pragma once

#include "uninstall/file_tree.h"

#include <string>

// Deletes what it can below folder, then the folder itself. Read-only and
// hidden entries are made normal first; an entry that cannot be deleted (in
// use, no right) stays and the walk goes on. Links are removed, not followed.
// An empty path deletes nothing.
void RemoveFolderTree(FileTree& tree, const std::wstring& folder);

// The closing message: success only when the folder is gone.
std::wstring ClosingMessage(const std::wstring& folder, bool folderRemains);
