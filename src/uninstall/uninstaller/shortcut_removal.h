// Removing the suite's shortcuts: those whose target lies directly in the
// installation folder. A shortcut into a subfolder of it (the manual, say) or
// anywhere else stays.
#pragma once

#include "uninstall/file_tree.h"

#include <optional>
#include <string>

// Whether the last four characters are ".lnk" in any letter case.
bool IsShortcutFile(const std::wstring& path);

// Whether target, cut before its last backslash, names folder. Windows paths
// do not depend on letter case, so neither does this.
bool TargetLiesDirectlyIn(const std::wstring& target, const std::wstring& folder);

class ShortcutReader {
  public:
    virtual ~ShortcutReader() = default;
    // The target path of a shortcut file; nothing when it cannot be read.
    virtual std::optional<std::wstring> Target(const std::wstring& shortcut) = 0;
};

enum class Subfolders { Skip, Search };

// Deletes the suite's shortcuts in folder and, with Subfolders::Search, below
// it; there a subfolder that held one is removed once it is empty. folder
// itself always stays, and links to other folders are not followed.
void RemoveSuiteShortcuts(FileTree& tree, ShortcutReader& reader, const std::wstring& folder,
                          const std::wstring& installationFolder, Subfolders subfolders);
