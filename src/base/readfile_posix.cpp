/*
 * Opens files for reading in the native build the way Windows would find them. When the exact path
 * is missing, a folder entry whose name differs only in ASCII letter case is used instead. Only
 * regular files are accepted, and reads use pread at explicit offsets, so reads share no file
 * position.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/readfile.h"

namespace {

class CPosixReadFile : public CReadFile {
  public:
    explicit CPosixReadFile(int fd) : m_fd(fd) {}
    ~CPosixReadFile() override { close(m_fd); }
    CPosixReadFile(const CPosixReadFile&) = delete;
    CPosixReadFile& operator=(const CPosixReadFile&) = delete;

    std::int64_t GetLength() override {
        struct stat info {};
        // A failed stat reads as an empty file.
        return fstat(m_fd, &info) == 0 ? info.st_size : 0;
    }

    std::size_t ReadAt(std::int64_t nOffset, void* pBuffer, std::size_t nCount) override {
        std::size_t nDone = 0;
        // pread may return fewer bytes than asked, so the loop reads on. A 0 at the end of the
        // file or a -1 on an error stops it, and a negative offset reads nothing.
        while (nDone < nCount && nOffset >= 0) {
            const ssize_t nRead = pread(m_fd, static_cast<char*>(pBuffer) + nDone, nCount - nDone,
                                        static_cast<off_t>(nOffset + nDone));
            if (nRead <= 0) {
                break;
            }
            nDone += static_cast<std::size_t>(nRead);
        }
        return nDone;
    }

  private:
    int m_fd;
};

wchar_t FoldCase(wchar_t c) {
    // Only A to Z fold; every other character must match exactly.
    return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// The entry of the file's folder whose name equals the file's name apart from
// letter case, as Windows would find it; the path itself when none does.
std::filesystem::path MatchLetterCase(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        return path;
    }
    // Only the last part of the path is matched, so folder names must already have their right
    // case. A bare name is looked up in the working directory.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::wstring name = path.filename().wstring();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (SameNameIgnoringCase(it->path().filename().wstring(), name)) {
            return it->path();
        }
    }
    return path;
}

} // namespace

std::unique_ptr<CReadFile> OpenPlatformReadFile(const std::wstring& path) {
    if (path.empty()) {
        return nullptr;
    }
    const int fd = open(MatchLetterCase(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    // Folders and other non-regular files are refused, and the descriptor is closed first.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<CPosixReadFile>(fd);
}
