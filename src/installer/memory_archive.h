// A ZIP archive read in place from a memory block (the loaded resource):
// minizip's unzip over our own file-function table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace installer {

struct EntryInfo {
    std::string name;         // as stored, UTF-8
    uint32_t dosDateTime = 0; // MS-DOS date (high word) and time (low word)
    uint32_t attributes = 0;  // MS-DOS attributes (FILE_ATTRIBUTE_* values)
    uint64_t size = 0;        // uncompressed
    bool isFolder = false;    // name ends with a separator
};

class MemoryArchive {
  public:
    MemoryArchive() = default;
    ~MemoryArchive();
    MemoryArchive(const MemoryArchive&) = delete;
    MemoryArchive& operator=(const MemoryArchive&) = delete;

    // The block must outlive the archive.
    bool Open(const void* data, size_t size);
    void Close();
    bool IsOpen() const { return m_zip != nullptr; }

    // Number of entries, as the central directory tells.
    uint64_t EntryCount() const { return m_count; }

    // Moves to entry index (cheap when going forwards one at a time).
    bool Seek(uint64_t index);
    bool CurrentInfo(EntryInfo& info);
    // Inflates the current entry and hands its bytes to sink in pieces; a
    // false from sink stops. True when every byte was read and checked.
    bool ReadCurrent(const std::function<bool(std::span<const uint8_t>)>& sink);

  private:
    struct Block {
        const uint8_t* data = nullptr;
        uint64_t size = 0;
        uint64_t position = 0;
    };

    void* m_zip = nullptr;
    Block m_block;
    uint64_t m_count = 0;
    uint64_t m_index = 0;

    friend struct MemoryFileFunctions;
};

} // namespace installer
