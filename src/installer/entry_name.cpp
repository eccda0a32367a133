#include "installer/entry_name.h"

#include <vector>

namespace installer {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Only dots and blanks, with at least two dots: Windows trims trailing dots
// and blanks of a path component, which can turn such a name into "..".
bool IsParentStep(std::string_view part) {
    size_t dots = 0;
    for (char c : part) {
        if (c == '.')
            ++dots;
        else if (c != ' ')
            return false;
    }
    return dots >= 2;
}

bool IsEmptyStep(std::string_view part) {
    return part.find_first_not_of(". ") == std::string_view::npos;
}

} // namespace

std::string SafeEntryName(std::string_view name) {
    if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':')
        name.remove_prefix(2);
    const bool folder = !name.empty() && IsSeparator(name.back());

    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        std::string_view part = name.substr(start, end - start);
        if (IsParentStep(part))
            parts.clear();
        else if (!IsEmptyStep(part))
            parts.push_back(part);
        start = end + 1;
    }

    std::string safe;
    for (std::string_view part : parts) {
        if (!safe.empty())
            safe += '/';
        safe += part;
    }
    if (folder && !safe.empty())
        safe += '/';
    return safe;
}

} // namespace installer
