/*
 * POSIX profile storage: reads whole files, and rewrites existing ones through a temporary file
 * beside the target that Commit flushes, syncs and renames over it. A rewrite dropped without a
 * successful Commit removes its temporary file and leaves the target as it was.
 */
#include "app/profile_storage.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The wide-to-narrow conversion can throw on characters it cannot represent; that becomes false.
bool NarrowPath(const std::wstring& path, std::string& narrow) {
    try {
        narrow = std::filesystem::path(path).string();
        return true;
    } catch (...) {
        return false;
    }
}

class CPosixOutput : public IProfileOutput {
  public:
    CPosixOutput(std::string target, std::string temp, std::FILE* file)
        : m_strTarget(std::move(target)), m_strTemp(std::move(temp)), m_pFile(file) {}
    CPosixOutput(const CPosixOutput&) = delete;
    CPosixOutput& operator=(const CPosixOutput&) = delete;

    // Without a commit the temporary file is removed, which is what leaves the target untouched.
    ~CPosixOutput() override {
        if (m_pFile)
            std::fclose(m_pFile);
        if (!m_bCommitted)
            unlink(m_strTemp.c_str());
    }

    bool Write(const char* data, std::size_t size) override {
        return m_pFile && std::fwrite(data, 1, size, m_pFile) == size;
    }

    bool Commit() override {
        if (!m_pFile)
            return false;
        // The data must be on disk before the rename makes it the file.
        bool ok = std::fflush(m_pFile) == 0 && fsync(fileno(m_pFile)) == 0;
        // The file is closed even when flushing failed, and any earlier failure is kept in ok.
        ok = std::fclose(m_pFile) == 0 && ok;
        m_pFile = nullptr;
        // rename replaces the target in one step on the same file system, so readers see either
        // the old or the new content.
        if (!ok || std::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
            return false;
        m_bCommitted = true;
        return true;
    }

  private:
    std::string m_strTarget;
    std::string m_strTemp;
    std::FILE* m_pFile;
    bool m_bCommitted = false;
};

class CPosixStorage : public IProfileStorage {
  public:
    bool ReadAll(const std::wstring& path, std::string& bytes) override {
        std::string name;
        if (!NarrowPath(path, name))
            return false;
        std::FILE* file = std::fopen(name.c_str(), "rb");
        if (!file)
            return false;
        const bool ok = ReadWholeStream(file, bytes);
        std::fclose(file);
        return ok;
    }

    std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring& path) override {
        std::string name;
        if (!NarrowPath(path, name))
            return nullptr;
        // "r+" fails on a missing or read-only file, as opening for writing must.
        std::FILE* probe = std::fopen(name.c_str(), "r+b");
        if (!probe)
            return nullptr;
        std::fclose(probe);
        // The target's mode is read so that the temporary file can take it over.
        struct stat status {};
        if (stat(name.c_str(), &status) != 0)
            return nullptr;
        // mkstemp replaces the six X characters; the file sits in the target's directory, so the
        // rename stays within one file system.
        std::string temp = name + ".XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd < 0)
            return nullptr;
        // The replacement keeps the permissions of the file it replaces.
        std::FILE* file = fchmod(fd, status.st_mode & 07777) == 0 ? fdopen(fd, "wb") : nullptr;
        // The descriptor and the temporary file are cleaned up here because no CPosixOutput owns
        // them yet.
        if (!file) {
            close(fd);
            unlink(temp.c_str());
            return nullptr;
        }
        return std::make_unique<CPosixOutput>(name, temp, file);
    }
};

} // namespace

IProfileStorage& DefaultProfileStorage() {
    static CPosixStorage storage;
    return storage;
}
