/*
 * Drives extraction over a MemoryArchive. Each entry is reached by index and its name made safe.
 * It is then written through the EntryWriter as a folder or as a file streamed chunk by chunk. The
 * listener gets the reports in the order ExtractionListener describes.
 */
#include "installer/extraction.h"

#include "installer/entry_name.h"

namespace installer {

bool ExtractEntry(MemoryArchive& archive, uint64_t index, EntryWriter& writer) {
    EntryInfo info;
    if (!archive.Seek(index) || !archive.CurrentInfo(info))
        return false;
    const std::string name = SafeEntryName(info.name);
    // Names that reduce to nothing, such as "../", count as failures and write nothing.
    if (name.empty())
        return false;
    if (info.isFolder)
        return writer.MakeFolder(name);
    std::unique_ptr<EntryWriter::File> file = writer.CreateEntryFile(name);
    if (!file)
        return false;
    bool read =
        archive.ReadCurrent([&](std::span<const uint8_t> bytes) { return file->Write(bytes); });
    // Finish runs even after a failed read, so the file is always completed; the entry succeeds
    // only if both steps did.
    bool finished = file->Finish(info.dosDateTime, info.attributes);
    return read && finished;
}

void ExtractPayload(const void* data, size_t size, EntryWriter& writer,
                    ExtractionListener& listener) {
    MemoryArchive archive;
    if (!archive.Open(data, size) || archive.EntryCount() == 0) {
        listener.Failed();
        return;
    }
    const uint64_t count = archive.EntryCount();
    // Integer division: 130 units over 40 entries gives a step of 3 (120 in all), and over 131 or
    // more entries a step of 0; AllDone then sets the bar to 90 in every case.
    listener.Opened(static_cast<int>(kEntryUnits / count));
    for (uint64_t i = 0; i < count; ++i) {
        // The result is ignored so one bad entry does not stop the rest.
        ExtractEntry(archive, i, writer);
        listener.EntryDone();
    }
    archive.Close();
    listener.AllDone(kPositionAfterEntries);
    listener.Ending();
}

uint64_t PayloadSizeKb(const void* data, size_t size) {
    MemoryArchive archive;
    if (!archive.Open(data, size))
        return 0;
    uint64_t bytes = 0;
    EntryInfo info;
    for (uint64_t i = 0; i < archive.EntryCount(); ++i)
        if (archive.Seek(i) && archive.CurrentInfo(info))
            bytes += info.size;
    // Rounds up: 1025 bytes give 2 KB. Entries whose info cannot be read add nothing.
    return (bytes + 1023) / 1024;
}

} // namespace installer
