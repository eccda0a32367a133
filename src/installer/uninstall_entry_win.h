// The entry in the system's list of installed programs.
#pragma once

#include "installer/registration.h"

#include <vector>

namespace installer {

// Creates or opens the uninstall key in the 32-bit view of the registry
// (where the shipped 32-bit program lands anyway; a 64-bit build of the same
// sources lands there too) and writes the values in their order; nothing
// when the key cannot be had.
void WriteUninstallEntry(const std::vector<RegistryValue>& values);

} // namespace installer
