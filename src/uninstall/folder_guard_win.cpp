#include "uninstall/folder_guard.h"

#include "winui/win32.h"

#include <shlobj.h>

namespace {

// Folders of Windows and of users that no removal may take, nor a folder above them.
std::vector<std::wstring> SystemFolders() {
    static const int kFolders[] = {
        CSIDL_WINDOWS,
        CSIDL_SYSTEM,
        CSIDL_SYSTEMX86,
        CSIDL_PROGRAM_FILES,
        CSIDL_PROGRAM_FILESX86,
        CSIDL_PROGRAM_FILES_COMMON,
        CSIDL_PROGRAM_FILES_COMMONX86,
        CSIDL_PROFILE,
        CSIDL_DESKTOPDIRECTORY,
        CSIDL_PERSONAL,
        CSIDL_APPDATA,
        CSIDL_LOCAL_APPDATA,
        CSIDL_STARTMENU,
        CSIDL_PROGRAMS,
        CSIDL_COMMON_APPDATA,
        CSIDL_COMMON_DESKTOPDIRECTORY,
        CSIDL_COMMON_DOCUMENTS,
        CSIDL_COMMON_STARTMENU,
        CSIDL_COMMON_PROGRAMS,
    };
    std::vector<std::wstring> folders;
    wchar_t path[MAX_PATH];
    for (int folder : kFolders) {
        if (SUCCEEDED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
            folders.emplace_back(path);
    }
    // A 32-bit program on 64-bit Windows is shown the 32-bit program-files folders only.
    for (const wchar_t* variable : {L"ProgramW6432", L"CommonProgramW6432"}) {
        const DWORD length = ::GetEnvironmentVariableW(variable, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            folders.emplace_back(path);
    }
    if (const DWORD length = ::GetTempPathW(MAX_PATH, path); length > 0 && length < MAX_PATH)
        folders.emplace_back(path);
    return folders;
}

// The folder with its short (8.3) names spelt out, so that it compares with the system's.
std::wstring LongName(const std::wstring& folder) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetLongPathNameW(folder.c_str(), path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : folder;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

FolderCheck CheckInstallationFolderOnSystem(const std::wstring& folder) {
    return CheckInstallationFolder(folder.empty() ? folder : LongName(folder), SystemFolders(),
                                   IsFile);
}
