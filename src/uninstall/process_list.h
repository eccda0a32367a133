// The process list, searched by image name as the helpers and the uninstaller
// do: the name alone, compared after turning a to z into upper case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

bool ImageNameIs(std::wstring_view listed, std::wstring_view wanted);

// Windows only: the id of the first listed process with that image name.
std::optional<std::uint32_t> FindProcessByImageName(std::wstring_view imageName);
