/*
 * Presents a ZIP held in memory to minizip through custom file functions, so no file is read.
 * MemoryArchive keeps the unzip handle and the index of the current entry. Seek walks forward with
 * unzGoToNextFile and restarts from the first entry only when going back. CurrentInfo reads the
 * current entry's header, and ReadCurrent streams its data to a sink. Seek, CurrentInfo and
 * ReadCurrent return false until Open has succeeded.
 */
#include "installer/memory_archive.h"

#include <cstring>
#include <minizip/unzip.h>

namespace installer {

// minizip's file functions over one memory block. The "file" handle is the
// block itself; the archive opens it exactly once.
struct MemoryFileFunctions {
    using Block = MemoryArchive::Block;

    static voidpf ZCALLBACK Open(voidpf opaque, const void*, int mode) {
        // Only read mode is accepted; any write or create mode fails the open.
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
            return nullptr;
        auto* block = static_cast<Block*>(opaque);
        // Opening rewinds the block, and the block itself becomes the stream handle the other
        // functions receive.
        block->position = 0;
        return block;
    }

    static uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto* block = static_cast<Block*>(stream);
        // Bytes left stay at zero when the position is at or past the end, so such a read copies
        // nothing.
        uint64_t left = block->position < block->size ? block->size - block->position : 0;
        // Example: 100 bytes asked with 30 left copies 30 and moves the position to the end.
        uLong count = size < left ? size : static_cast<uLong>(left);
        if (count > 0)
            std::memcpy(buffer, block->data + block->position, count);
        block->position += count;
        return count;
    }

    // Writes always report 0 bytes written.
    static uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

    static ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) {
        return static_cast<Block*>(stream)->position;
    }

    static long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto* block = static_cast<Block*>(stream);
        uint64_t base = 0;
        switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = block->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = block->size;
            break;
        default:
            return -1;
        }
        // Targets past the end are refused: with size 100, SEEK_END and offset 1 fails, while
        // offset 0 lands on 100. Testing offset first keeps size - offset from underflowing.
        if (offset > block->size || base > block->size - offset)
            return -1;
        block->position = base + offset;
        return 0;
    }

    // Closing releases nothing, as the block belongs to the caller; Error always reports none.
    static int ZCALLBACK CloseFile(voidpf, voidpf) { return 0; }
    static int ZCALLBACK Error(voidpf, voidpf) { return 0; }
};

MemoryArchive::~MemoryArchive() {
    Close();
}

bool MemoryArchive::Open(const void* data, size_t size) {
    // An archive opened earlier is closed first, so a failed Open leaves none open.
    Close();
    m_block = Block{static_cast<const uint8_t*>(data), size, 0};
    zlib_filefunc64_def functions{};
    functions.zopen64_file = MemoryFileFunctions::Open;
    functions.zread_file = MemoryFileFunctions::Read;
    functions.zwrite_file = MemoryFileFunctions::Write;
    functions.ztell64_file = MemoryFileFunctions::Tell;
    functions.zseek64_file = MemoryFileFunctions::Seek;
    functions.zclose_file = MemoryFileFunctions::CloseFile;
    functions.zerror_file = MemoryFileFunctions::Error;
    // opaque points at m_block, so the MemoryArchive must not move while an archive is open.
    functions.opaque = &m_block;
    unzFile zip = unzOpen2_64("payload", &functions);
    if (!zip)
        return false;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK || unzGoToFirstFile(zip) != UNZ_OK) {
        unzClose(zip);
        return false;
    }
    m_zip = zip;
    // m_index mirrors minizip's current entry, which unzGoToFirstFile has just set to 0.
    m_count = global.number_entry;
    m_index = 0;
    return true;
}

void MemoryArchive::Close() {
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
    m_zip = nullptr;
    m_count = 0;
    m_index = 0;
}

bool MemoryArchive::Seek(uint64_t index) {
    if (!m_zip || index >= m_count)
        return false;
    auto zip = static_cast<unzFile>(m_zip);
    // minizip moves only forward, so going back restarts from entry 0: Seek(2) after Seek(5) steps
    // 0, 1, 2.
    if (index < m_index) {
        if (unzGoToFirstFile(zip) != UNZ_OK)
            return false;
        m_index = 0;
    }
    while (m_index < index) {
        if (unzGoToNextFile(zip) != UNZ_OK)
            return false;
        ++m_index;
    }
    return true;
}

bool MemoryArchive::CurrentInfo(EntryInfo& info) {
    if (!m_zip)
        return false;
    auto zip = static_cast<unzFile>(m_zip);
    unz_file_info64 file{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &file, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // A name longer than the buffer is cut to 1023 bytes.
    size_t length = file.size_filename < sizeof name ? file.size_filename : sizeof name - 1;
    info.name.assign(name, length);
    info.dosDateTime = static_cast<uint32_t>(file.dosDate);
    // Only the low byte of the external attributes is kept; this is where DOS attributes such as
    // archive (0x20) sit.
    info.attributes = static_cast<uint32_t>(file.external_fa & 0xFF);
    info.size = file.uncompressed_size;
    // An entry counts as a folder when its name ends in either separator.
    info.isFolder = !info.name.empty() && (info.name.back() == '/' || info.name.back() == '\\');
    return true;
}

bool MemoryArchive::ReadCurrent(const std::function<bool(std::span<const uint8_t>)>& sink) {
    if (!m_zip)
        return false;
    auto zip = static_cast<unzFile>(m_zip);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    // Each call takes 64 KB of stack for this buffer.
    uint8_t buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        int got = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // A false from the sink stops reading early, and the call returns false.
        if (!sink(std::span<const uint8_t>(buffer, static_cast<size_t>(got)))) {
            ok = false;
            break;
        }
    }
    // Closing checks the CRC once the whole entry was read.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    return ok;
}

} // namespace installer
