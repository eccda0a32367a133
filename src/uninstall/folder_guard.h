// Whether a folder may be removed as an installation of the suite. The
// uninstaller takes the folder it runs from and the removal helper takes any
// folder it is given, so both check it first: it must be a full path, hold
// the suite's programs, and be neither a drive root nor a system or user
// folder, nor a folder above one.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class FolderCheck {
    Installation,
    // Empty, relative or with "." or ".." in it.
    NotFullPath,
    SystemFolder,
    NotInstallation,
};

// folder and systemFolders are Windows paths; letter case does not matter.
// isFile tells whether a path names an existing file.
FolderCheck CheckInstallationFolder(const std::wstring& folder,
                                    const std::vector<std::wstring>& systemFolders,
                                    const std::function<bool(const std::wstring&)>& isFile);

// What the user is told when the check refuses the folder.
std::wstring RefusalText(FolderCheck check, const std::wstring& folder);

// Windows only: the check against this system's folders and files, on the
// folder's full long-name form.
FolderCheck CheckInstallationFolderOnSystem(const std::wstring& folder);
