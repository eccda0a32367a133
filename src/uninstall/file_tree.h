// The file operations that the removal walks need. The system's tree behaves
// like the Windows file system in both builds: a read-only file cannot be
// deleted until it is made normal again.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FileTree {
  public:
    struct Entry {
        std::wstring name;
        bool folder = false;
        // A symbolic link or junction: removed itself, never walked into.
        bool link = false;
    };
    enum class Kind { Missing, File, Folder };

    virtual ~FileTree() = default;

    virtual std::wstring Join(const std::wstring& folder, const std::wstring& name) const = 0;
    // The entries of a folder without "." and ".."; empty when it cannot be read.
    virtual std::vector<Entry> List(const std::wstring& folder) = 0;
    virtual Kind KindOf(const std::wstring& path) = 0;
    // Clears the read-only and hidden attributes.
    virtual void MakeNormal(const std::wstring& path) = 0;
    virtual bool RemoveFile(const std::wstring& path) = 0;
    // Fails while the folder holds anything.
    virtual bool RemoveEmptyFolder(const std::wstring& path) = 0;
};

std::unique_ptr<FileTree> SystemFileTree();
