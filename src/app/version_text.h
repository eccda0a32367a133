// The version text painted into the main window's header band: the first
// non-empty line of the installation's version file.
#pragma once

#include <string>
#include <string_view>

// Lines end in "\n" or "\r\n"; empty when every line is empty.
std::string FirstNonEmptyLine(std::string_view content);
