// Where the report printer puts things on a page, in device units, and how
// the lines fall onto pages. All figures come from the printer's metrics.
#pragma once

#include <string>
#include <vector>

struct PrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PrintRect&) const = default;
};

// Font sizes in points and the fixed distances, before scaling to the printer.
inline constexpr int kTitlePoints = 16;
inline constexpr int kBodyPoints = 14;
inline constexpr int kFooterPoints = 12;
inline constexpr int kSpacingPoints = 2;
inline constexpr int kMarginPoints = 25;
inline constexpr int kBodyTopGap = 5;
inline constexpr int kRuleWidth = 10;

// Device units per point: the vertical resolution in dots per inch over 72.
inline int PrinterScale(int dotsPerInchY) {
    return dotsPerInchY / 72;
}

// Font cell heights in device units.
inline int FontHeight(int points, int scale) {
    return points * scale;
}

// What the printer context reports once the fonts are made.
struct PrinterMetrics {
    int pageWidth = 0;     // W
    int pageHeight = 0;    // H
    int scale = 1;         // s
    int titleLine = 0;     // L16: character height plus external leading
    int bodyLine = 0;      // L14
    int footerLine = 0;    // L12
    int titleAverage = 0;  // A16: average character width
    int footerAverage = 0; // A12
};

struct ReportLayout {
    int spacing = 0; // G
    int margin = 0;  // M
    PrintRect header;
    PrintRect body;
    PrintRect footer;
};

ReportLayout LayOutReport(const PrinterMetrics& metrics);

// The lines each page takes, as a first index and a count. The body's first
// line sits 5 units below its top and each next one bodyLine + spacing lower;
// a line that would cross the body's bottom starts the next page, yet every
// page takes at least one line. No lines give one empty page.
struct PageLines {
    int first = 0;
    int count = 0;
    bool operator==(const PageLines&) const = default;
};
std::vector<PageLines> PaginateLines(int lineCount, const ReportLayout& layout,
                                     const PrinterMetrics& metrics);

// Left edge of text of `length` characters centred by average width.
int CentredTextLeft(const PrintRect& area, int length, int averageWidth);

// "- n -", the footer's page text.
std::wstring PageNumberText(int page);

// "YYYY-MM-DD HH:MM:SS", every field but the year with two digits.
std::wstring PrintTimeText(int year, int month, int day, int hour, int minute, int second);
