/*
 * Implements FileTree on the Win32 file functions for the Windows build.
 */
#include "uninstall/file_tree.h"

#include "winui/win32.h"

namespace {

// Closes the search handle on every way out of List.
struct FindCloser {
    HANDLE find;
    ~FindCloser() { ::FindClose(find); }
};

class WindowsFileTree : public FileTree {
  public:
    std::wstring Join(const std::wstring& folder, const std::wstring& name) const override {
        return folder + L"\\" + name;
    }

    std::vector<Entry> List(const std::wstring& folder) override {
        std::vector<Entry> entries;
        WIN32_FIND_DATAW data{};
        const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return entries;
        FindCloser closer{find};
        // A do-while, because FindFirstFileW has already filled data with the first entry;
        // continue still reaches FindNextFileW in the condition.
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            // Reparse points, which include symbolic links and junctions, are marked as links.
            entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                               (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
        } while (::FindNextFileW(find, &data));
        return entries;
    }

    Kind KindOf(const std::wstring& path) override {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return Kind::Missing;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
    }

    // FILE_ATTRIBUTE_NORMAL clears every other attribute, read-only and hidden included; a failure
    // is ignored.
    void MakeNormal(const std::wstring& path) override {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    bool RemoveFile(const std::wstring& path) override {
        return ::DeleteFileW(path.c_str()) != FALSE;
    }

    // RemoveDirectoryW fails on a folder that is not empty.
    bool RemoveEmptyFolder(const std::wstring& path) override {
        return ::RemoveDirectoryW(path.c_str()) != FALSE;
    }
};

} // namespace

std::unique_ptr<FileTree> SystemFileTree() {
    return std::make_unique<WindowsFileTree>();
}
