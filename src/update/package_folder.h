// The package files in the update folder, as the catalogue lists them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "update/package_catalogue.h"

struct PackageFileEntry {
    std::wstring name; // without the folder
    std::uint64_t size = 0;
};

// Files named *.bin (any letter case) in the folder, in the order the file
// system gives them; folders are left out. Empty when the folder is missing.
std::vector<PackageFileEntry> ListPackageFiles(const std::filesystem::path& folder);

// The rows of the files that fit the model key and the language code.
std::vector<CatalogueRow> BuildCatalogue(const std::vector<PackageFileEntry>& files,
                                         const std::wstring& modelKey,
                                         const std::wstring& languageCode);
