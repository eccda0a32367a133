/*
 * Counts page objects by scanning the raw bytes for each "/Type" whose value, after PDF white
 * space, is the name "/Page".
 */
#include "pdf_pages.h"

namespace {

bool IsPdfSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

// A PDF name ends at white space or a delimiter.
bool EndsName(char c) {
    return IsPdfSpace(c) || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '(' ||
           c == ')' || c == '{' || c == '}' || c == '%';
}

} // namespace

int CountPdfPages(std::string_view bytes) {
    // -1 only for a missing header; a PDF without page objects gives 0.
    if (bytes.substr(0, 5) != "%PDF-")
        return -1;
    constexpr std::string_view type = "/Type";
    constexpr std::string_view page = "/Page";
    int pages = 0;
    for (size_t at = bytes.find(type); at != std::string_view::npos;
         at = bytes.find(type, at + 1)) {
        size_t value = at + type.size();
        while (value < bytes.size() && IsPdfSpace(bytes[value]))
            ++value;
        const size_t end = value + page.size();
        // The character after "/Page" must end the name, so "/Type /Pages" is not counted while
        // "/Type/Page" and "/Type /Page>>" are.
        if (bytes.substr(value, page.size()) == page &&
            (end == bytes.size() || EndsName(bytes[end])))
            ++pages;
    }
    return pages;
}
