// Page count of a PDF document, for the viewer stand-in.
#pragma once

#include <string_view>

// The number of page objects ("/Type /Page") in the file's bytes; -1 when the
// bytes do not start like a PDF file. Pages kept in compressed object streams
// are not seen.
int CountPdfPages(std::string_view bytes);
