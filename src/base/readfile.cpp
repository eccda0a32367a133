/*
 * Sends every open through one opener held atomically, so a test can swap it while other threads
 * open files.
 */
#include "base/readfile.h"

#include <atomic>

namespace {

std::atomic<ReadFileOpener> g_opener{&OpenPlatformReadFile};

} // namespace

std::unique_ptr<CReadFile> OpenReadFile(const std::wstring& path) {
    return g_opener.load()(path);
}

ReadFileOpener SetReadFileOpener(ReadFileOpener opener) {
    return g_opener.exchange(opener);
}
