// Packs the installed tree into the installer's payload: a ZIP archive whose
// bytes depend only on the inputs (fixed order, fixed time stamp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace payload {

struct PayloadItem {
    std::string entry;            // below the top folder, '/' between parts
    std::filesystem::path source; // empty for a folder entry
};

// Every file of the sources with its entry name, plus one folder entry per
// folder on the way, sorted by entry name. A source that is a folder brings
// all files below it. Throws std::runtime_error for a missing source.
struct Source {
    std::string entry;          // where it lands ("" for the top folder)
    std::filesystem::path path; // file or folder
};
std::vector<PayloadItem> CollectItems(const std::vector<Source>& sources);

// Time stamp that every entry carries (MS-DOS date and time).
uint32_t PayloadTimeStamp();

// Writes the archive: every entry under top + "/", deflated, with the fixed
// time stamp and the archive attribute (folders: the folder attribute).
void WritePayload(const std::filesystem::path& archive, const std::string& top,
                  const std::vector<PayloadItem>& items);

} // namespace payload
