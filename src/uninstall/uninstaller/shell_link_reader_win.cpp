#include "uninstall/uninstaller/shell_link_reader_win.h"

#include "winui/win32.h"

#include <shlobj.h>

namespace {

template <class Interface> struct Released {
    Interface* pointer = nullptr;
    ~Released() {
        if (pointer)
            pointer->Release();
    }
};

} // namespace

std::optional<std::wstring> ShellLinkReader::Target(const std::wstring& shortcut) {
    Released<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link.pointer))))
        return std::nullopt;
    Released<IPersistFile> file;
    if (FAILED(link.pointer->QueryInterface(IID_IPersistFile,
                                            reinterpret_cast<void**>(&file.pointer))) ||
        FAILED(file.pointer->Load(shortcut.c_str(), STGM_READ)))
        return std::nullopt;
    // No search dialog for a shortcut whose target has gone: the walk passes
    // every shortcut of the Start menu, most of them other programs'.
    if (FAILED(link.pointer->Resolve(nullptr, SLR_ANY_MATCH | SLR_NO_UI)))
        return std::nullopt;
    wchar_t target[MAX_PATH] = {};
    if (FAILED(link.pointer->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return std::nullopt;
    return std::wstring(target);
}
