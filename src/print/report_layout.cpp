/*
 * Derives the page regions from printer metrics, assigns lines to pages by stepping a y position
 * down the body, and builds the footer's page and time text.
 */
#include "print/report_layout.h"

#include <cstdio>

ReportLayout LayOutReport(const PrinterMetrics& m) {
    ReportLayout layout;
    // At 600 dpi the scale is 8, so spacing is 16 and the margin 200 device units.
    layout.spacing = kSpacingPoints * m.scale;
    layout.margin = kMarginPoints * m.scale;
    layout.header = {0, 0, m.pageWidth, 3 * m.titleLine};
    layout.footer = {0, m.pageHeight - 3 * m.footerLine, m.pageWidth, m.pageHeight};
    // The body runs between the margins and ends one body line above the footer's top.
    layout.body = {layout.margin, layout.header.bottom, m.pageWidth - layout.margin,
                   layout.footer.top - m.bodyLine};
    return layout;
}

std::vector<PageLines> PaginateLines(int lineCount, const ReportLayout& layout,
                                     const PrinterMetrics& metrics) {
    std::vector<PageLines> pages;
    int next = 0;
    // A do-while, so zero lines still yields one page with count 0.
    do {
        PageLines page{next, 0};
        int y = layout.body.top + kBodyTopGap;
        while (next < lineCount) {
            ++page.count;
            ++next;
            y += metrics.bodyLine + layout.spacing;
            // The line just counted stays on this page; the check asks whether one more line would
            // still fit.
            if (layout.body.bottom < y + metrics.bodyLine)
                break;
        }
        pages.push_back(page);
    } while (next < lineCount);
    return pages;
}

int CentredTextLeft(const PrintRect& area, int length, int averageWidth) {
    // Centring uses the average width, so a string of wide characters can end up off centre.
    return area.left + (area.right - area.left - length * averageWidth) / 2;
}

std::wstring PageNumberText(int page) {
    return L"- " + std::to_wstring(page) + L" -";
}

namespace {

// printf's padding blanks become zeros.
std::wstring ZeroPadded(const char* formatted) {
    std::wstring text;
    for (const char* c = formatted; *c; ++c)
        text += *c == ' ' ? L'0' : static_cast<wchar_t>(*c);
    return text;
}

} // namespace

std::wstring PrintTimeText(int year, int month, int day, int hour, int minute, int second) {
    char date[48];
    char time[48];
    // The %2d fields pad with blanks, which ZeroPadded turns into zeros, giving 2024-03-05 for
    // month 3, day 5.
    std::snprintf(date, sizeof(date), "%4d-%2d-%2d", year, month, day);
    std::snprintf(time, sizeof(time), "%2d:%2d:%2d", hour, minute, second);
    return ZeroPadded(date) + L" " + ZeroPadded(time);
}
