/*
 * Selects the storage in use and holds what the platform storages share: reading a stream whole,
 * and an output that writes a temporary file and moves it over the target only on Commit.
 */
#include "config/profile_storage.h"

#include <new>
#include <utility>

namespace {
IProfileStorage* g_pProfileStorage = nullptr;
}

IProfileStorage& ProfileStorage() {
    return g_pProfileStorage ? *g_pProfileStorage : DefaultProfileStorage();
}

void SetProfileStorage(IProfileStorage* storage) {
    g_pProfileStorage = storage;
}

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
    // A read error or lack of memory leaves bytes as they were.
    bytes.swap(content);
    return true;
}

CReplacingOutput::CReplacingOutput(std::FILE* temp, ReplaceSteps steps)
    : m_pFile(temp), m_steps(std::move(steps)) {}

CReplacingOutput::~CReplacingOutput() {
    if (m_pFile)
        std::fclose(m_pFile);
    if (!m_bCommitted)
        m_steps.removeTemp();
}

bool CReplacingOutput::Write(const char* data, std::size_t size) {
    return m_pFile && std::fwrite(data, 1, size, m_pFile) == size;
}

bool CReplacingOutput::Commit() {
    if (!m_pFile)
        return false;
    // The data must be on disk before the move makes it the file.
    bool ok = std::fflush(m_pFile) == 0 && m_steps.syncToDisk(m_pFile);
    // The close is counted even after a failed flush, and clearing the pointer keeps the
    // destructor from closing the file twice. On any failure the destructor removes the temp.
    ok = std::fclose(m_pFile) == 0 && ok;
    m_pFile = nullptr;
    if (!ok || !m_steps.replaceTarget())
        return false;
    m_bCommitted = true;
    return true;
}
