// Read-only random access to a file, opened so that others may still read and
// write it. Every open goes through one replaceable opener, so tests can count
// or fake file opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CReadFile {
  public:
    virtual ~CReadFile() = default;
    virtual std::int64_t GetLength() = 0;
    // Reads up to nCount bytes at nOffset; returns how many were read, fewer
    // (or 0) at the end of the file or on an error.
    virtual std::size_t ReadAt(std::int64_t nOffset, void* pBuffer, std::size_t nCount) = 0;
};

using ReadFileOpener = std::unique_ptr<CReadFile> (*)(const std::wstring& path);

// Null when the file cannot be opened. File names match regardless of letter
// case, as on Windows.
std::unique_ptr<CReadFile> OpenReadFile(const std::wstring& path);
// Installs the opener that OpenReadFile uses and returns the previous one.
ReadFileOpener SetReadFileOpener(ReadFileOpener opener);
// The platform's opener, the one in use unless replaced.
std::unique_ptr<CReadFile> OpenPlatformReadFile(const std::wstring& path);
