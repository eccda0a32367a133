/*
 * Searches a snapshot of the running processes for an image name.
 */
#include "uninstall/process_list.h"

#include "winui/handles.h"

#include <tlhelp32.h>

std::optional<std::uint32_t> FindProcessByImageName(std::wstring_view imageName) {
    winui::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Either failure value is released from the wrapper before returning.
    if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE) {
        snapshot.release();
        return std::nullopt;
    }
    PROCESSENTRY32W entry{};
    // dwSize must be set before Process32FirstW fills the entry.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        // Only the first match is returned.
        if (ImageNameIs(entry.szExeFile, imageName))
            return entry.th32ProcessID;
    }
    return std::nullopt;
}
