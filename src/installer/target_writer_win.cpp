// Windows writer: files created or replaced below the target, with the
// stored time stamps and attributes.
#include "installer/target_writer.h"

#include "winui/handles.h"

namespace installer {

namespace {

// Two passes: the first asks for the UTF-16 length, and the second fills a string of exactly that
// size. A failure gives length 0 and an empty string.
std::wstring Widen(const std::string& utf8) {
    int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

// Creates every missing folder of path (a folder path, backslashes).
bool MakeFolders(const std::wstring& path) {
    // Tries the whole path first and recurses into the parent only when that fails, then retries.
    // For C:\a\b with neither folder present, it creates C:\a and then C:\a\b.
    if (::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    size_t slash = path.find_last_of(L'\\');
    // A path with no backslash, or only a leading one, has no parent left to create.
    if (slash == std::wstring::npos || slash == 0)
        return false;
    if (!MakeFolders(path.substr(0, slash)))
        return false;
    return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

class WinFile : public EntryWriter::File {
  public:
    WinFile(std::wstring path, HANDLE file) : m_path(std::move(path)), m_file(file) {}

    bool Write(std::span<const uint8_t> bytes) override {
        DWORD written = 0;
        return ::WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                           nullptr) &&
               written == bytes.size();
    }

    bool Finish(uint32_t dosDateTime, uint32_t attributes) override {
        FILETIME local{}, utc{};
        // DOS times are local, so they are converted to UTC before being set as creation, access
        // and write time.
        bool ok = ::DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
                  ::LocalFileTimeToFileTime(&local, &utc) &&
                  ::SetFileTime(m_file.get(), &utc, &utc, &utc);
        // The handle is closed before the attributes are set, whatever the time result.
        m_file.reset();
        // Only these four bits are applied. When none is set, the file gets FILE_ATTRIBUTE_NORMAL,
        // which must be used alone.
        DWORD kept = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                   FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
        return ::SetFileAttributesW(m_path.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL) && ok;
    }

  private:
    std::wstring m_path;
    winui::UniqueKernelHandle m_file;
};

class WinWriter : public EntryWriter {
  public:
    explicit WinWriter(std::wstring target) : m_target(std::move(target)) {}

    bool MakeFolder(const std::string& name) override {
        std::wstring path = Path(name);
        // Folder entries end with a separator; without trimming, the parent search would split at
        // that trailing backslash.
        while (!path.empty() && path.back() == L'\\')
            path.pop_back();
        return MakeFolders(path);
    }

    std::unique_ptr<File> CreateEntryFile(const std::string& name) override {
        std::wstring path = Path(name);
        size_t slash = path.find_last_of(L'\\');
        if (slash != std::wstring::npos)
            MakeFolders(path.substr(0, slash));
        // A read-only or hidden file in the way is replaced all the same.
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others out until Finish
        // closes the handle.
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return nullptr;
        return std::make_unique<WinFile>(path, file);
    }

  private:
    std::wstring Path(const std::string& name) const {
        std::wstring relative = Widen(name);
        for (wchar_t& c : relative)
            if (c == L'/')
                c = L'\\';
        // MakeTargetWriter ensures m_target ends with a backslash, so the relative name is
        // appended directly.
        return m_target + relative;
    }

    std::wstring m_target;
};

} // namespace

std::unique_ptr<EntryWriter> MakeTargetWriter(const std::filesystem::path& target) {
    std::wstring folder = target.wstring();
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return std::make_unique<WinWriter>(folder);
}

} // namespace installer
