// The entry writer of the platform: entries land below one target folder.
#pragma once

#include "installer/extraction.h"

#include <filesystem>
#include <memory>

namespace installer {

std::unique_ptr<EntryWriter> MakeTargetWriter(const std::filesystem::path& target);

} // namespace installer
