// The extraction of the payload, with the steps the copy page is told about.
#pragma once

#include "installer/memory_archive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace installer {

// Writes entries below the extraction target. Names are safe relative
// names (see SafeEntryName), '/' between components.
class EntryWriter {
  public:
    class File {
      public:
        virtual ~File() = default;
        virtual bool Write(std::span<const uint8_t> bytes) = 0;
        // Completes the file with the stored time and attributes.
        virtual bool Finish(uint32_t dosDateTime, uint32_t attributes) = 0;
    };

    virtual ~EntryWriter() = default;
    // Creates the folder and every missing folder above it.
    virtual bool MakeFolder(const std::string& name) = 0;
    // Creates or replaces the file, making its folders first.
    virtual std::unique_ptr<File> CreateEntryFile(const std::string& name) = 0;
};

// What the extraction reports, in this order: Opened once, EntryDone per
// entry, AllDone, Ending. Failed instead of all of them when the archive
// cannot be read or holds no entries.
class ExtractionListener {
  public:
    virtual ~ExtractionListener() = default;
    virtual void Opened(int barStep) = 0;
    virtual void EntryDone() = 0;
    virtual void AllDone(int barPosition) = 0;
    virtual void Ending() = 0;
    virtual void Failed() = 0;
};

// The bar's units for all entries together, and where the bar stands when
// they are done.
constexpr int kEntryUnits = 130;
constexpr int kPositionAfterEntries = 90;

// Writes one entry; false when it failed (and nothing more is done for it).
bool ExtractEntry(MemoryArchive& archive, uint64_t index, EntryWriter& writer);

// Extracts every entry of the archive in the block. A failing entry is
// skipped and still reported as done.
void ExtractPayload(const void* data, size_t size, EntryWriter& writer,
                    ExtractionListener& listener);

// The uncompressed size of all entries, in KB rounded up.
uint64_t PayloadSizeKb(const void* data, size_t size);

} // namespace installer
