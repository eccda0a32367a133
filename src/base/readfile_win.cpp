/*
 * Opens files for reading on Windows with CreateFileW, which already matches names regardless of
 * case. Sharing read and write keeps the file usable by other programs meanwhile.
 */
#include <windows.h>

#include "base/readfile.h"

namespace {

class CWinReadFile : public CReadFile {
  public:
    explicit CWinReadFile(HANDLE hFile) : m_hFile(hFile) {}
    ~CWinReadFile() override { CloseHandle(m_hFile); }
    CWinReadFile(const CWinReadFile&) = delete;
    CWinReadFile& operator=(const CWinReadFile&) = delete;

    std::int64_t GetLength() override {
        LARGE_INTEGER length{};
        // A failed size query reads as an empty file.
        return GetFileSizeEx(m_hFile, &length) ? length.QuadPart : 0;
    }

    std::size_t ReadAt(std::int64_t nOffset, void* pBuffer, std::size_t nCount) override {
        LARGE_INTEGER position{};
        position.QuadPart = nOffset;
        DWORD nRead = 0;
        // Each read seeks from the start of the file. A negative offset or a failed seek or read
        // gives 0, as does reading at or past the end.
        if (nOffset < 0 || !SetFilePointerEx(m_hFile, position, nullptr, FILE_BEGIN) ||
            !ReadFile(m_hFile, pBuffer, static_cast<DWORD>(nCount), &nRead, nullptr)) {
            return 0;
        }
        return nRead;
    }

  private:
    HANDLE m_hFile;
};

} // namespace

std::unique_ptr<CReadFile> OpenPlatformReadFile(const std::wstring& path) {
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<CWinReadFile>(hFile);
}
