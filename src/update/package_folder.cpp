/*
 * Lists the .bin files of the update folder with their sizes, and turns those that fit the
 * handheld into catalogue rows. Listing errors never throw. A failure of the folder itself ends
 * the listing with what has been gathered so far, and a failure on one entry leaves only that
 * entry out. The rows follow the file-system order of the listing.
 */
#include "update/package_folder.h"

#include <system_error>

namespace {

bool HasPackageExtension(const std::filesystem::path& name) {
    return UpperCase(name.extension().wstring()) == L".BIN";
}

} // namespace

std::vector<PackageFileEntry> ListPackageFiles(const std::filesystem::path& folder) {
    std::vector<PackageFileEntry> files;
    std::error_code error;
    // The non-throwing iterator reports through error. A missing folder fails in the constructor
    // and gives an empty list; a later failure stops the loop and keeps the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path name = it->path().filename();
        // An entry that vanished or cannot be read since the listing is not offered.
        std::error_code entryError;
        // The name is tested first, so only .bin entries cost a file-system query; a directory
        // that happens to be named *.bin is skipped.
        if (!HasPackageExtension(name) || it->is_directory(entryError) || entryError)
            continue;
        const std::uintmax_t size = it->file_size(entryError);
        if (!entryError)
            files.push_back({name.wstring(), size});
    }
    return files;
}

std::vector<CatalogueRow> BuildCatalogue(const std::vector<PackageFileEntry>& files,
                                         const std::wstring& modelKey,
                                         const std::wstring& languageCode) {
    std::vector<CatalogueRow> rows;
    // A file whose name does not fit the key or language is dropped without notice.
    for (const PackageFileEntry& file : files)
        if (std::optional<CatalogueRow> row =
                MakeCatalogueRow(file.name, file.size, modelKey, languageCode))
            rows.push_back(*std::move(row));
    return rows;
}
