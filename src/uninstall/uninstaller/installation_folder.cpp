/*
 * Cuts the uninstaller's own command line down to the folder of its program file. For example,
 * "C:\P\Uninstall.exe" with a trailing blank gives C:\P.
 */
#include "uninstall/uninstaller/installation_folder.h"

std::wstring InstallationFolderFromCommandLine(const std::wstring& commandLine) {
    std::wstring path = commandLine;
    path.erase(0, path.find_first_not_of(L'"'));
    while (!path.empty() && path.back() == L' ')
        path.pop_back();
    while (!path.empty() && path.back() == L'"')
        path.pop_back();
    const auto slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
