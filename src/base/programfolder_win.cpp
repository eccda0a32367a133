/*
 * Finds the folder of the running executable on Windows.
 */
#include <windows.h>

#include "base/programfolder.h"

std::wstring GetProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nLength =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (nLength == 0) {
            return {};
        }
        // A length equal to the buffer size means the name was cut off; the buffer then doubles,
        // from 260 to 520 and on.
        if (nLength < path.size()) {
            path.resize(nLength);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(kPathSeparator) + 1);
    return path;
}
