/*
 * Stores the configuration in the native build. Paths are narrowed through std::filesystem and
 * files are read whole through stdio. A rewrite goes to a mkstemp file beside the target, which
 * fsync and rename put in its place on Commit.
 */
#include "config/profile_storage.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool NarrowPath(const std::wstring& path, std::string& narrow) {
    try {
        // Conversion can throw for text the native encoding cannot hold; such a path counts as
        // unopenable.
        narrow = std::filesystem::path(path).string();
        return true;
    } catch (...) {
        return false;
    }
}

std::unique_ptr<IProfileOutput> ReplacingOutput(std::FILE* file, const std::string& temp,
                                                const std::string& target) {
    // The temp lies in the target's folder, so the rename stays within one file system and
    // replaces the target in one step.
    return std::make_unique<CReplacingOutput>(
        file, ReplaceSteps{[](std::FILE* f) { return fsync(fileno(f)) == 0; },
                           [=] { return std::rename(temp.c_str(), target.c_str()) == 0; },
                           [=] { unlink(temp.c_str()); }});
}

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
        struct stat status {};
        if (stat(name.c_str(), &status) != 0)
            return nullptr;
        // mkstemp fills in the six X's and creates a new file for this call alone.
        std::string temp = name + ".XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd < 0)
            return nullptr;
        // The replacement keeps the permissions of the file it replaces.
        std::FILE* file = fchmod(fd, status.st_mode & 07777) == 0 ? fdopen(fd, "wb") : nullptr;
        if (!file) {
            // The failed temp is closed and removed, so no stray file stays beside the target.
            close(fd);
            unlink(temp.c_str());
            return nullptr;
        }
        return ReplacingOutput(file, temp, name);
    }
};

} // namespace

IProfileStorage& DefaultProfileStorage() {
    static CPosixStorage storage;
    return storage;
}
