// How the two helper programs read their argument: the shell starts them as
// "<quoted path of the .exe>" <argument>, so the argument starts six
// characters after the first ".exe" (the marker, the closing quote, a blank).
#pragma once

#include <string>

// Letters A to Z turned into a to z; every other character stays.
std::wstring LowerAscii(std::wstring text);

// The argument of a helper's command line, lower-cased. Empty when the line
// is too short to hold one.
std::wstring CommandLineArgument(const std::wstring& commandLine);
