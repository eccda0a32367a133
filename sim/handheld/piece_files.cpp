/*
 * Writes the two pieces of a received package into a folder, creating the folder first. An error
 * while creating it is ignored and shows up as a failed write.
 */
#include "piece_files.h"

#include <fstream>

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream state after close is false if opening, writing or closing failed.
    return static_cast<bool>(file);
}

} // namespace

bool WritePieceFiles(const std::filesystem::path& folder, const ReceivedPackage& package) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return WriteFile(folder / kFirstPieceFile, package.first) &&
           WriteFile(folder / kSecondPieceFile, package.second);
}
