/*
 * Wraps the system shell-link COM object and saves it as a .lnk file in a special folder,
 * optionally below a subfolder created on demand. ShellLink::Create must succeed on a thread where
 * COM is initialised. Until it does, Set does nothing and SaveShortcut returns false.
 */
#include "installer/shell_links_win.h"

#include <shlobj.h>

namespace installer {

namespace {

// Creates folder below base when no entry is found there yet.
void EnsureFolder(const std::wstring& base, const wchar_t* folder) {
    WIN32_FIND_DATAW found{};
    // An existing folder yields at least one match, so any match means there is nothing to create.
    // A CreateDirectoryW failure is ignored.
    HANDLE search = ::FindFirstFileW((base + folder + L"\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
        return;
    }
    ::CreateDirectoryW((base + folder).c_str(), nullptr);
}

} // namespace

bool ShellLink::Create() {
    return SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IShellLinkW, reinterpret_cast<void**>(m_link.put())));
}

void ShellLink::Set(const ShortcutFields& fields) {
    if (!m_link)
        return;
    m_link->SetPath(fields.target.c_str());
    m_link->SetWorkingDirectory(fields.workingFolder.c_str());
    m_link->SetDescription(fields.description.c_str());
}

bool SaveShortcut(int specialFolder, const ShellLink& link, const wchar_t* name,
                  bool withSubfolder) {
    if (!link.get())
        return false;
    wchar_t path[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, path, specialFolder, FALSE);
    std::wstring base = path;
    std::wstring file;
    if (withSubfolder) {
        // The parent comes first, since CreateDirectoryW makes only one level.
        EnsureFolder(base, L"\\Tavrin");
        EnsureFolder(base, L"\\Tavrin\\OvaloZP75");
        file = base + L"\\Tavrin\\OvaloZP75\\" + name;
    } else {
        file = base + L"\\" + name;
    }
    winui::ComPtr<IPersistFile> persist;
    if (FAILED(
            link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put()))))
        return false;
    // The result of Save is ignored, so true only means the IPersistFile interface was obtained.
    persist->Save(file.c_str(), TRUE);
    return true;
}

} // namespace installer
