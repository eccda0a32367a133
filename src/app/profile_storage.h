// File access of CProfile, behind an interface so that tests can put memory or
// a failing disk behind it.
#pragma once

#include <cstddef>
#include <cstdio>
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
