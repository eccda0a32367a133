/*
 * Returns the first nonempty line of content, split on '\n' with one trailing '\r' removed; empty
 * when every line is empty.
 */
#include "app/version_text.h"

std::string FirstNonEmptyLine(std::string_view content) {
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            return std::string(line);
        if (end == std::string_view::npos)
            break;
        content.remove_prefix(end + 1);
    }
    return {};
}
