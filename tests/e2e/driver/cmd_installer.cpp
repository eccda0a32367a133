// The installer's traces: special folders, shortcut files, the uninstall
// entry, and a payload swapped for a test's own.
#include "command.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace {

// folder CSIDL: the special folder's path.
int Folder(const Args& args) {
    // Too few arguments returns 2, a usage error, while a failed lookup below returns 1.
    if (args.size() < 2)
        return 2;
    wchar_t path[MAX_PATH] = {};
    // The CSIDL arrives as a decimal argument; FALSE means a missing folder is not created, so the
    // call fails instead.
    if (!::SHGetSpecialFolderPathW(nullptr, path, static_cast<int>(Number(args[1])), FALSE))
        return 1;
    Print(path);
    return 0;
}

// link FILE: the shortcut's target, working folder and description, a line
// each.
int Link(const Args& args) {
    if (args.size() < 2)
        return 2;
    ::CoInitialize(nullptr);
    // Both pointers start null so the releases at the end touch only the interfaces actually
    // obtained.
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    int status = 1;
    // The && chain stops at the first failing step, leaving status at 1; whatever was obtained
    // before that point is still released below.
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(args[1].c_str(), STGM_READ))) {
        wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {}, description[MAX_PATH] = {};
        // SLGP_RAWPATH returns the target as stored, without expanding environment variables.
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        link->GetDescription(description, MAX_PATH);
        // Joined by newlines so one Print gives a line per value; an empty value still keeps its
        // line, so the order stays fixed.
        Print(std::wstring(target) + L"\n" + folder + L"\n" + description);
        status = 0;
    }
    if (file)
        file->Release();
    if (link)
        link->Release();
    return status;
}

// uninstall-entry: the values of the installer's uninstall key in the 32-bit
// view, "Name=Data" in stored order (DWORDs in decimal).
int UninstallEntry(const Args&) {
    HKEY key = nullptr;
    // KEY_WOW64_32KEY opens the 32-bit registry view, where a 32-bit installer's entry lands on
    // 64-bit Windows.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OvaloZP75", 0,
                        KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return 1;
    std::wstring lines;
    // The loop ends at the first index RegEnumValueW does not return ERROR_SUCCESS for, normally
    // when no values remain.
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Both lengths are reset each pass because RegEnumValueW overwrites them with the sizes it
        // found.
        DWORD nameLength = 256, type = 0;
        BYTE data[2048];
        DWORD dataLength = sizeof data;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataLength) !=
            ERROR_SUCCESS)
            break;
        std::wstring value;
        if (type == REG_SZ)
            value = reinterpret_cast<const wchar_t*>(data);
        else if (type == REG_DWORD)
            value = std::to_wstring(*reinterpret_cast<const DWORD*>(data));
        else
            value = L"(type " + std::to_wstring(type) + L")";
        // A newline goes only between entries, so the output has no trailing newline.
        lines += (lines.empty() ? L"" : L"\n") + std::wstring(name) + L"=" + value;
    }
    ::RegCloseKey(key);
    Print(lines);
    return 0;
}

// set-resource EXE TYPE ID FILE: replaces a resource of a program file.
int SetResource(const Args& args) {
    if (args.size() < 5)
        return 2;
    HANDLE source = ::CreateFileW(args[4].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return 1;
    // The buffer is sized from the file, but only the count actually read is passed on as resource
    // data.
    std::string bytes(::GetFileSize(source, nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(source, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(source);
    // FALSE keeps the program's other resources; only the one named below is replaced.
    HANDLE update = ::BeginUpdateResourceW(args[1].c_str(), FALSE);
    if (!update)
        return 1;
    bool ok = ::UpdateResourceW(update, args[2].c_str(), MAKEINTRESOURCEW(Number(args[3])),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), bytes.data(), read);
    // EndUpdateResourceW runs first in every case; passing !ok discards the changes when
    // UpdateResourceW failed, so the file is rewritten only on success.
    return ::EndUpdateResourceW(update, !ok) && ok ? 0 : 1;
}

const CommandRegistration folder(L"folder", Folder);
const CommandRegistration link(L"link", Link);
const CommandRegistration uninstallEntry(L"uninstall-entry", UninstallEntry);
const CommandRegistration setResource(L"set-resource", SetResource);

} // namespace
