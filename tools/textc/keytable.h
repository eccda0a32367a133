// The key table of a compiled text library: a fixed function of the language
// and the source, so that builds are reproducible.
#pragma once

#include <string_view>
#include <vector>

std::vector<unsigned char> MakeKeyTable(std::string_view languageCode, std::string_view source);
