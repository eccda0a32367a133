// Archive entry names as paths below the extraction target.
#pragma once

#include <string>
#include <string_view>

namespace installer {

// Makes an archive entry name safe to append to the extraction target: a
// leading drive letter and leading separators go, and everything up to and
// including the last parent step is dropped, so no entry leaves the target.
// Components made only of dots count as parent steps (Windows trims trailing
// dots, so "..." can act as ".."); "." steps and empty steps vanish. The
// result uses '/' between components and keeps a trailing '/' for folder
// entries; it is empty when nothing of the name is left.
std::string SafeEntryName(std::string_view name);

} // namespace installer
