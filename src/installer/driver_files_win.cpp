/*
 * Installs the USB serial driver on Windows. The release is queried first: bitness from
 * IsWow64Process, version from the workstation info, build from GetVersionExW. PlanDriverCopies
 * then picks the source files, and they are copied into the Windows folder. For a 32-bit process
 * on 64-bit Windows, file-system redirection is switched off around the copies so they reach the
 * real system folder, then switched back. The driver package installer is started separately.
 */
#include "installer/driver_files_win.h"

#include "winui/win32.h"

#include <lm.h>
#include <shellapi.h>
#include <shlobj.h>

namespace installer {

namespace {

std::wstring WindowsFolder() {
    // The buffer starts zeroed, so a failed lookup returns an empty string.
    wchar_t path[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, path, CSIDL_WINDOWS, FALSE);
    return path;
}

// File-system redirection of a 32-bit program on 64-bit Windows, looked up
// at run time as older systems lack it.
using DisableRedirection = BOOL(WINAPI*)(PVOID*);
using RevertRedirection = BOOL(WINAPI*)(PVOID);

// Null when kernel32 lacks the export; callers test the pointer before calling it.
template <class Function> Function Kernel32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), name)));
}

} // namespace

bool IsWindows64Bit() {
    auto isWow64 = Kernel32Function<BOOL(WINAPI*)(HANDLE, PBOOL)>("IsWow64Process");
    BOOL wow64 = FALSE;
    // True only when the export exists, the call succeeds and it reports that this process runs
    // under WOW64.
    return isWow64 && isWow64(::GetCurrentProcess(), &wow64) && wow64;
}

WindowsRelease QueryWindowsRelease() {
    WindowsRelease release;
    release.is64Bit = IsWindows64Bit();
    WKSTA_INFO_100* info = nullptr;
    // major and minor stay 0 if the call fails; the buffer is freed whenever one came back.
    if (::NetWkstaGetInfo(nullptr, 100, reinterpret_cast<LPBYTE*>(&info)) == NERR_Success && info) {
        release.major = info->wki100_ver_major;
        release.minor = info->wki100_ver_minor;
    }
    if (info)
        ::NetApiBufferFree(info);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // build stays 0 if this fails, and PlanDriverCopies then looks for no build-specific file.
    if (::GetVersionExW(&version))
        release.build = version.dwBuildNumber;
#pragma GCC diagnostic pop
    return release;
}

void InstallDriverFiles(const std::wstring& root) {
    const WindowsRelease release = QueryWindowsRelease();
    const std::vector<FileCopy> copies =
        PlanDriverCopies(root, WindowsFolder(), release, [](const std::wstring& path) {
            return static_cast<uint32_t>(::GetFileAttributesW(path.c_str()));
        });

    PVOID redirection = nullptr;
    bool redirectionOff = false;
    // redirectionOff records whether disabling worked, so the revert runs only in that case.
    if (release.is64Bit) {
        if (auto disable = Kernel32Function<DisableRedirection>("Wow64DisableWow64FsRedirection"))
            redirectionOff = disable(&redirection) != FALSE;
    }
    // Copy failures are not checked; FALSE lets an existing target be overwritten.
    for (const FileCopy& copy : copies)
        ::CopyFileW(copy.source.c_str(), copy.target.c_str(), FALSE);
    if (redirectionOff) {
        if (auto revert = Kernel32Function<RevertRedirection>("Wow64RevertWow64FsRedirection"))
            revert(redirection);
    }
}

void StartDriverPackage(const std::wstring& root) {
    const std::wstring package = DriverPackagePath(root, IsWindows64Bit());
    // The installer's working folder is OvaloZP75 below the root.
    const std::wstring folder = root + L"OvaloZP75";
    ::ShellExecuteW(nullptr, L"open", package.c_str(), nullptr, folder.c_str(), SW_SHOW);
}

} // namespace installer
