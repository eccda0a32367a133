/*
 * Stores the configuration on Windows, opening files with wide paths through _wfopen. A rewrite
 * writes a GetTempFileNameW file in the target's folder, which _commit flushes and MoveFileExW
 * moves over the target on Commit.
 */
#include "config/profile_storage.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

namespace {

// The folder part of a path, with its separator; "." for a bare name.
std::wstring FolderOf(const std::wstring& path) {
    // Colons count as separators, so "C:ovalo.cfg" gives "C:".
    const std::size_t end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring(L".") : path.substr(0, end + 1);
}

std::unique_ptr<IProfileOutput> ReplacingOutput(std::FILE* file, const std::wstring& temp,
                                                const std::wstring& target) {
    return std::make_unique<CReplacingOutput>(
        file, ReplaceSteps{[](std::FILE* f) { return _commit(_fileno(f)) == 0; },
                           [=] {
                               // Replacing an existing target is allowed, and write-through makes
                               // the call return only once the move has reached the disk.
                               return MoveFileExW(temp.c_str(), target.c_str(),
                                                  MOVEFILE_REPLACE_EXISTING |
                                                      MOVEFILE_WRITE_THROUGH) != FALSE;
                           },
                           [=] { DeleteFileW(temp.c_str()); }});
}

class CWinStorage : public IProfileStorage {
  public:
    bool ReadAll(const std::wstring& path, std::string& bytes) override {
        std::FILE* file = _wfopen(path.c_str(), L"rb");
        if (!file)
            return false;
        const bool ok = ReadWholeStream(file, bytes);
        std::fclose(file);
        return ok;
    }

    std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring& path) override {
        // "r+" fails on a missing or read-only file, as opening for writing must.
        std::FILE* probe = _wfopen(path.c_str(), L"r+b");
        if (!probe)
            return nullptr;
        std::fclose(probe);
        wchar_t temp[MAX_PATH];
        // With 0 as its unique number, the call creates an empty file under a new name, so the
        // folder must be writable.
        if (!GetTempFileNameW(FolderOf(path).c_str(), L"cfg", 0, temp))
            return nullptr;
        // "wb" reopens the created file empty; if that fails, the file is deleted.
        std::FILE* file = _wfopen(temp, L"wb");
        if (!file) {
            DeleteFileW(temp);
            return nullptr;
        }
        return ReplacingOutput(file, temp, path);
    }
};

} // namespace

IProfileStorage& DefaultProfileStorage() {
    static CWinStorage storage;
    return storage;
}
