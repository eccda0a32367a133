/*
 * Carries out the uninstaller's steps against the system. It writes the removal helper from a
 * resource into the temporary folder, stops the companion program and removes its autostart value,
 * and deletes the suite's shortcuts and uninstall entry. Finally it starts the helper on the
 * installation folder. The steps share no state except the helper path: WriteRemovalHelper returns
 * it and StartRemovalHelper is later given it. Every registry access uses the 32-bit view.
 */
#include "uninstall/uninstaller/uninstall_steps_win.h"

#include "uninstall/dovuz/removal_command.h"
#include "uninstall/file_tree.h"
#include "uninstall/process_list.h"
#include "uninstall/uninstaller/resource.h"
#include "uninstall/uninstaller/shell_link_reader_win.h"
#include "uninstall/uninstaller/shortcut_removal.h"
#include "winui/handles.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr wchar_t kCompanionImage[] = L"SPROCKET.EXE";
constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kCompanionRunValue[] = L"ovalo Sprocket";
constexpr wchar_t kUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OvaloZP75";
// The suite is a 32-bit program and keeps its keys in the 32-bit view.
constexpr REGSAM kView = KEY_WOW64_32KEY;

// An empty result stands for a folder the shell could not name, and the callers then skip that
// folder.
std::wstring SpecialFolder(int id) {
    wchar_t path[MAX_PATH];
    if (FAILED(::SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

} // namespace

// Any old copy is deleted first. The helper's path is returned on every path through the function,
// whether or not the file was written.
std::wstring WriteRemovalHelper(HINSTANCE instance) {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring helper = std::wstring(temp) + L"Dovuz.exe";
    ::DeleteFileW(helper.c_str());

    const HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(IDR_REMOVAL_HELPER), L"EXE");
    const HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return helper;
    // The exclusive, CREATE_ALWAYS open replaces whatever file was left at the path; the whole
    // resource, SizeofResource bytes, is written in one call.
    winui::UniqueKernelHandle file(::CreateFileW(helper.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return helper;
    }
    DWORD written = 0;
    ::WriteFile(file.get(), bytes, ::SizeofResource(instance, found), &written, nullptr);
    return helper;
}

void EnableDebugPrivilege() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    // Owning the token closes it however the function returns.
    winui::UniqueKernelHandle owned(token);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // Only the debug privilege is requested, and the outcome of the adjustment is not checked.
    if (::LookupPrivilegeValueW(nullptr, SE_DEBUG_NAME, &privileges.Privileges[0].Luid))
        ::AdjustTokenPrivileges(token, FALSE, &privileges, sizeof(privileges), nullptr, nullptr);
}

void StopCompanionProgram() {
    // Only the one process id that the lookup returns is opened and stopped, with exit code 0;
    // when no process matches, only the Run value is touched.
    if (const auto id = FindProcessByImageName(kCompanionImage)) {
        winui::UniqueKernelHandle process(::OpenProcess(PROCESS_ALL_ACCESS, FALSE, *id));
        if (process)
            ::TerminateProcess(process.get(), 0);
    }
    HKEY key = nullptr;
    // The Run key is opened in the 32-bit view with just the right to set values, enough to delete
    // the companion's autostart value.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE | kView, &key) ==
        ERROR_SUCCESS) {
        ::RegDeleteValueW(key, kCompanionRunValue);
        ::RegCloseKey(key);
    }
}

void RemoveShortcutsOfSuite(const std::wstring& installationFolder) {
    // One file tree and one shell-link reader serve both folders. The desktop is searched without
    // subfolders and the Start-menu programs with them.
    const auto tree = SystemFileTree();
    ShellLinkReader reader;
    const std::wstring desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
    if (!desktop.empty())
        RemoveSuiteShortcuts(*tree, reader, desktop, installationFolder, Subfolders::Skip);
    const std::wstring programs = SpecialFolder(CSIDL_PROGRAMS);
    if (!programs.empty())
        RemoveSuiteShortcuts(*tree, reader, programs, installationFolder, Subfolders::Search);
}

void DeleteUninstallEntry() {
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, kView, 0);
}

void StartRemovalHelper(const std::wstring& helperFile, const std::wstring& installationFolder) {
    // The removal command and the folder are joined with nothing in between. ShellExecuteW returns
    // once the hidden helper is started, so the uninstaller can finish while the helper runs.
    const std::wstring parameters = kRemovalCommand + installationFolder;
    ::ShellExecuteW(nullptr, L"open", helperFile.c_str(), parameters.c_str(), nullptr, SW_HIDE);
}
