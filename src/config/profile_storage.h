// File access of CProfile, behind an interface so that tests can put memory or
// a failing disk behind it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// A rewrite in progress. The new content goes beside the file and replaces it
// only on Commit, so a failed write leaves the old content in place.
class IProfileOutput {
  public:
    // Without a successful Commit the file stays as it was.
    virtual ~IProfileOutput() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
    virtual bool Commit() = 0;
};

class IProfileStorage {
  public:
    virtual ~IProfileStorage() = default;
    // The whole file; false when it cannot be opened or read.
    virtual bool ReadAll(const std::wstring& path, std::string& bytes) = 0;
    // Null when the file is missing or cannot be written. Never creates it.
    virtual std::unique_ptr<IProfileOutput> OpenRewrite(const std::wstring& path) = 0;
};

// The platform's own files.
IProfileStorage& DefaultProfileStorage();

// The storage in use; SetProfileStorage(nullptr) returns to the platform's own.
IProfileStorage& ProfileStorage();
void SetProfileStorage(IProfileStorage* storage);

// For the platform storages: reads an open stream to its end.
bool ReadWholeStream(std::FILE* file, std::string& bytes);

// For the platform storages: the output that writes a temporary file beside
// the target and moves it over the target on Commit. The platform supplies the
// steps that differ: forcing the data to disk, the move, removing the temp.
struct ReplaceSteps {
    std::function<bool(std::FILE*)> syncToDisk;
    std::function<bool()> replaceTarget;
    std::function<void()> removeTemp;
};

class CReplacingOutput : public IProfileOutput {
  public:
    CReplacingOutput(std::FILE* temp, ReplaceSteps steps);
    ~CReplacingOutput() override;
    CReplacingOutput(const CReplacingOutput&) = delete;
    CReplacingOutput& operator=(const CReplacingOutput&) = delete;

    bool Write(const char* data, std::size_t size) override;
    bool Commit() override;

  private:
    std::FILE* m_pFile;
    ReplaceSteps m_steps;
    bool m_bCommitted = false;
};
