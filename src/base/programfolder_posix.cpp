/*
 * Finds the program folder in the native build: a test's override when one is set, otherwise the
 * folder of the executable that /proc/self/exe points to.
 */
#include <filesystem>
#include <mutex>

#include "base/programfolder.h"

namespace {

std::mutex g_overrideLock;
std::wstring g_override;

} // namespace

void SetProgramFolderOverride(const std::wstring& folder) {
    std::lock_guard lock(g_overrideLock);
    g_override = folder;
    // Adds the trailing separator that GetProgramFolder promises: "/tmp/t" becomes "/tmp/t/".
    if (!g_override.empty() && g_override.back() != kPathSeparator) {
        g_override += kPathSeparator;
    }
}

std::wstring GetProgramFolder() {
    {
        std::lock_guard lock(g_overrideLock);
        if (!g_override.empty()) {
            return g_override;
        }
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link yields an empty folder.
    return error ? std::wstring() : executable.parent_path().wstring() + kPathSeparator;
}
