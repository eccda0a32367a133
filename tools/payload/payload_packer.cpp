/*
 * Turns file and folder sources into a sorted set of archive entries and writes them to a ZIP file
 * with minizip. CollectItems fills a map keyed by entry name and adds a folder entry with an empty
 * source for each parent, so each folder appears once. The map's order becomes the archive's
 * order. WritePayload adds the top folder, then each entry under top + "/", reading a file's bytes
 * only when it is written. Folder entries end in "/" and have an empty source, and both functions
 * rely on that pairing.
 */
#include "payload_packer.h"

#include "installer/dos_time.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <minizip/zip.h>
#include <stdexcept>

namespace payload {

namespace fs = std::filesystem;

namespace {

// MS-DOS directory and archive attribute bits, stored as each entry's external attributes.
constexpr uint32_t kFolderAttribute = 0x10;
constexpr uint32_t kArchiveAttribute = 0x20;

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Example: entry a/b/c.txt also adds a/b/ and a/. The entry itself is assigned, so a later source
// with the same entry replaces the earlier one, while emplace leaves existing parent entries
// unchanged.
void AddWithParents(std::map<std::string, fs::path>& items, const std::string& entry,
                    const fs::path& source) {
    items[entry] = source;
    // slash > 0 stops at a leading slash, so no empty folder name is added. For a folder entry
    // ending in "/", the first slash found re-adds the entry itself, which emplace ignores.
    for (size_t slash = entry.rfind('/'); slash != std::string::npos && slash > 0;
         slash = entry.rfind('/', slash - 1))
        items.emplace(entry.substr(0, slash) + "/", fs::path());
}

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::vector<PayloadItem> CollectItems(const std::vector<Source>& sources) {
    std::map<std::string, fs::path> items; // ordered by entry name
    for (const Source& source : sources) {
        if (fs::is_regular_file(source.path)) {
            AddWithParents(items, source.entry, source.path);
        } else if (fs::is_directory(source.path)) {
            // An empty entry means the top folder, which WritePayload adds itself.
            if (!source.entry.empty())
                AddWithParents(items, source.entry + "/", fs::path());
            for (const auto& file : fs::recursive_directory_iterator(source.path)) {
                // generic_string gives '/' separators on every platform, matching the entry names.
                std::string relative = fs::relative(file.path(), source.path).generic_string();
                if (file.is_regular_file())
                    AddWithParents(items, Join(source.entry, relative), file.path());
                else if (file.is_directory())
                    AddWithParents(items, Join(source.entry, relative) + "/", fs::path());
            }
        } else {
            throw std::runtime_error("no such file or folder: " + source.path.string());
        }
    }
    std::vector<PayloadItem> sorted;
    // The map is already sorted by entry name, so this copy keeps that order.
    for (auto& [entry, path] : items)
        sorted.push_back({entry, path});
    return sorted;
}

uint32_t PayloadTimeStamp() {
    // The same time stamp on every entry keeps archives built at different times byte-identical.
    return installer::JoinDosDateTime({2019, 4, 14, 12, 0, 0});
}

void WritePayload(const fs::path& archive, const std::string& top,
                  const std::vector<PayloadItem>& items) {
    zipFile zip = zipOpen64(archive.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create " + archive.string());
    auto add = [&](const std::string& name, const std::vector<char>& bytes, bool folder) {
        zip_fileinfo info{};
        info.dosDate = PayloadTimeStamp();
        info.external_fa = folder ? kFolderAttribute : kArchiveAttribute;
        // Folders are stored without compression, while files are deflated at the best level.
        int level = folder ? 0 : Z_BEST_COMPRESSION;
        int method = folder ? 0 : Z_DEFLATED;
        // An empty file skips the write call, but its entry is still opened and closed.
        bool ok =
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                  level, 0) == ZIP_OK &&
            (bytes.empty() || zipWriteInFileInZip(zip, bytes.data(),
                                                  static_cast<unsigned>(bytes.size())) == ZIP_OK) &&
            zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) {
            // The archive is closed before throwing, so the handle is released.
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot write entry " + name);
        }
    };
    // The top folder comes first, ahead of every sorted entry.
    add(top + "/", {}, true);
    for (const PayloadItem& item : items) {
        bool folder = item.source.empty();
        add(top + "/" + item.entry, folder ? std::vector<char>() : ReadAll(item.source), folder);
    }
    // Closing writes the end of the archive, so a failure here leaves it incomplete.
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot finish " + archive.string());
}

} // namespace payload
