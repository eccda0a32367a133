/*
 * Reads whole files and rewrites files on Windows without touching the target until the new
 * content is complete. OpenRewrite first checks that the target can be opened for update, then
 * creates a temporary file in the target's folder and returns a CWinOutput that owns it. Write
 * appends to the temporary file, and Commit forces it to disk and moves it over the target. If
 * Commit is never called, or fails, the destructor deletes the temporary file.
 * DefaultProfileStorage hands out one shared instance.
 */
#include "app/profile_storage.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <utility>

namespace {

// The folder part of a path, with its separator; "." for a bare name.
std::wstring FolderOf(const std::wstring& path) {
    // The separators include ':', so a drive-relative name keeps its drive: "C:\cfg\a.ini" gives
    // "C:\cfg\", and "C:a.ini" gives "C:".
    const std::size_t end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring(L".") : path.substr(0, end + 1);
}

class CWinOutput : public IProfileOutput {
  public:
    CWinOutput(std::wstring target, std::wstring temp, std::FILE* file)
        : m_strTarget(std::move(target)), m_strTemp(std::move(temp)), m_pFile(file) {}
    CWinOutput(const CWinOutput&) = delete;
    CWinOutput& operator=(const CWinOutput&) = delete;

    // After a successful Commit the temporary file has been moved away. In every other case it is
    // removed here, and the target keeps its old content.
    ~CWinOutput() override {
        if (m_pFile)
            std::fclose(m_pFile);
        if (!m_bCommitted)
            DeleteFileW(m_strTemp.c_str());
    }

    // Returns false after Commit has closed the file, and on any short write.
    bool Write(const char* data, std::size_t size) override {
        return m_pFile && std::fwrite(data, 1, size, m_pFile) == size;
    }

    bool Commit() override {
        if (!m_pFile)
            return false;
        // The data must be on disk before the move makes it the file.
        bool ok = std::fflush(m_pFile) == 0 && _commit(_fileno(m_pFile)) == 0;
        // fclose is evaluated before ok, so the stream is closed even when the flush or _commit
        // failed.
        ok = std::fclose(m_pFile) == 0 && ok;
        // Cleared so that the destructor does not close the stream again, and so that later Write
        // or Commit calls return false.
        m_pFile = nullptr;
        // On failure m_bCommitted stays false, so the destructor deletes the temporary file.
        if (!ok || !MoveFileExW(m_strTemp.c_str(), m_strTarget.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        m_bCommitted = true;
        return true;
    }

  private:
    std::wstring m_strTarget;
    std::wstring m_strTemp;
    std::FILE* m_pFile;
    bool m_bCommitted = false;
};

class CWinStorage : public IProfileStorage {
  public:
    // Returns false only when the file cannot be opened; otherwise the result is whatever
    // ReadWholeStream reports.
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
        // With a unique value of 0, GetTempFileNameW creates an empty file with a fresh name. It
        // is placed in the target's folder, so the move in Commit stays on one volume.
        wchar_t temp[MAX_PATH];
        if (!GetTempFileNameW(FolderOf(path).c_str(), L"cfg", 0, temp))
            return nullptr;
        // "wb" truncates the empty file that GetTempFileNameW just created.
        std::FILE* file = _wfopen(temp, L"wb");
        if (!file) {
            // Removes the empty file left by GetTempFileNameW.
            DeleteFileW(temp);
            return nullptr;
        }
        return std::make_unique<CWinOutput>(path, temp, file);
    }
};

} // namespace

// The function-local static is built on the first call, and every later caller shares that one
// instance.
IProfileStorage& DefaultProfileStorage() {
    static CWinStorage storage;
    return storage;
}
