/*
 * Holds the installed profile storage, falling back to the platform default while it is null, and
 * provides the shared stream reader.
 */
#include "app/profile_storage.h"

#include <new>

namespace {
IProfileStorage* g_pProfileStorage = nullptr;
}

IProfileStorage& ProfileStorage() {
    return g_pProfileStorage ? *g_pProfileStorage : DefaultProfileStorage();
}

void SetProfileStorage(IProfileStorage* storage) {
    g_pProfileStorage = storage;
}

// Content builds in a local and is swapped into bytes only on success, so bytes keeps its old
// value on failure; running out of memory while growing it becomes a false return.
bool ReadWholeStream(std::FILE* file, std::string& bytes) {
    std::string content;
    char chunk[64 * 1024];
    try {
        std::size_t count;
        while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            content.append(chunk, count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::ferror(file))
        return false;
    bytes.swap(content);
    return true;
}
