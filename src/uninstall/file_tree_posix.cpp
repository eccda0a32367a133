// The native tree, used by the tests. Deleting follows Windows: a file or
// folder without its owner's write permission counts as read-only and stays.
#include "uninstall/file_tree.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Reads the entry itself, not a link's target, so a link never counts as read-only; an entry whose
// status cannot be read counts as writable.
bool ReadOnly(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && !fs::is_symlink(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

class PosixFileTree : public FileTree {
  public:
    std::wstring Join(const std::wstring& folder, const std::wstring& name) const override {
        return folder + L"/" + name;
    }

    std::vector<Entry> List(const std::wstring& folder) override {
        std::vector<Entry> entries;
        std::error_code error;
        // With an error code, the iterator of an unreadable folder starts at its end, so the list
        // comes back empty.
        for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
            std::error_code ignored;
            // is_directory follows links, so a link to a folder is listed with both folder and
            // link set, and the walk removes it as a folder.
            const bool link = item.is_symlink(ignored);
            entries.push_back({item.path().filename().wstring(), item.is_directory(ignored), link});
        }
        return entries;
    }

    Kind KindOf(const std::wstring& path) override {
        std::error_code error;
        // status follows links, so a link whose target is gone counts as Missing.
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status))
            return Kind::Missing;
        return fs::is_directory(status) ? Kind::Folder : Kind::File;
    }

    void MakeNormal(const std::wstring& path) override {
        std::error_code error;
        // Links are skipped, since permissions would change the link's target instead.
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    }

    bool RemoveFile(const std::wstring& path) override {
        std::error_code error;
        // symlink_status keeps a link to a folder out of the folder test, so such a link is
        // deleted here like a file.
        if (ReadOnly(path) || fs::is_directory(fs::symlink_status(path, error)))
            return false;
        return fs::remove(path, error);
    }

    bool RemoveEmptyFolder(const std::wstring& path) override {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (error || ReadOnly(path))
            return false;
        // fs::remove fails on a folder that still holds entries, as the interface requires; a link
        // of either kind is removed itself, and a plain file is refused.
        if (fs::is_symlink(status) || fs::is_directory(status))
            return fs::remove(path, error);
        return false;
    }
};

} // namespace

std::unique_ptr<FileTree> SystemFileTree() {
    return std::make_unique<PosixFileTree>();
}
