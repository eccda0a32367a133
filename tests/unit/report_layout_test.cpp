/*
 * Checks the arithmetic of the printed report. PrinterScale turns the printer's dots per inch into
 * a whole-number scale. FontHeight, and the margin and spacing from LayOutReport, grow with that
 * scale. LayOutReport also splits the page into header, body and footer rectangles from the line
 * heights in PrinterMetrics. PaginateLines then shares line ranges out to pages by that body, and
 * small helpers format the print time, centre the title and write page numbers.
 */
#include "print/report_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// Every case gives 16, 14 and 12 times the scale for the title, body and footer heights, and 25
// and 2 times the scale for margin and spacing. A resolution below 150 still gets scale 1.
TEST(ReportLayout, FiguresForPrinterResolutions) {
    const struct {
        int dpi;
        int scale;
        int title, body, footer;
        int margin, spacing;
    } cases[] = {
        {600, 8, 128, 112, 96, 200, 16},
        {300, 4, 64, 56, 48, 100, 8},
        {72, 1, 16, 14, 12, 25, 2},
        {100, 1, 16, 14, 12, 25, 2},
    };
    for (const auto& t : cases) {
        const int s = PrinterScale(t.dpi);
        EXPECT_EQ(s, t.scale) << t.dpi;
        EXPECT_EQ(FontHeight(kTitlePoints, s), t.title) << t.dpi;
        EXPECT_EQ(FontHeight(kBodyPoints, s), t.body) << t.dpi;
        EXPECT_EQ(FontHeight(kFooterPoints, s), t.footer) << t.dpi;
        PrinterMetrics metrics;
        metrics.scale = s;
        const ReportLayout layout = LayOutReport(metrics);
        EXPECT_EQ(layout.margin, t.margin) << t.dpi;
        EXPECT_EQ(layout.spacing, t.spacing) << t.dpi;
    }
}

// The header is three title lines (3 × 147 = 441) and the footer three footer lines (3 × 110 =
// 330). The body is inset by the 200 margin on both sides and ends one body line (129) above the
// footer.
TEST(ReportLayout, RectanglesOfAnA4PageAt600Dpi) {
    PrinterMetrics m;
    m.pageWidth = 4960;
    m.pageHeight = 7016;
    m.scale = 8;
    m.titleLine = 147;
    m.bodyLine = 129;
    m.footerLine = 110;
    const ReportLayout layout = LayOutReport(m);
    EXPECT_EQ(layout.header, (PrintRect{0, 0, 4960, 441}));
    EXPECT_EQ(layout.footer, (PrintRect{0, 7016 - 330, 4960, 7016}));
    EXPECT_EQ(layout.body, (PrintRect{200, 441, 4760, 7016 - 330 - 129}));
}

// Each page is a {first line, line count} pair. At 41 lines a page, 100 lines split into 41, 41
// and 18.
TEST(ReportLayout, LinesFallOntoPages) {
    // Body from 30 to 950, lines 20 high and 2 apart, the first at 35: the
    // 42nd line would end at 35 + 41 * 22 + 20 = 957, below the body.
    PrinterMetrics m;
    m.pageWidth = 1000;
    m.pageHeight = 1000;
    m.scale = 1;
    m.titleLine = 10;
    m.footerLine = 10;
    m.bodyLine = 20;
    const ReportLayout layout = LayOutReport(m);
    ASSERT_EQ(layout.body.top, 30);
    ASSERT_EQ(layout.body.bottom, 950);

    const struct {
        int lines;
        std::vector<PageLines> pages;
    } cases[] = {
        {0, {{0, 0}}},
        {1, {{0, 1}}},
        {41, {{0, 41}}},
        {42, {{0, 41}, {41, 1}}},
        {100, {{0, 41}, {41, 41}, {82, 18}}},
    };
    for (const auto& t : cases)
        EXPECT_EQ(PaginateLines(t.lines, layout, m), t.pages) << t.lines;

    // A body too low for one line still prints one line a page.
    m.bodyLine = 2000;
    EXPECT_THAT(PaginateLines(2, LayOutReport(m), m),
                ElementsAre(PageLines{0, 1}, PageLines{1, 1}));
}

// Every field is zero-padded, and the year is padded to four digits, as 999 becomes 0999.
TEST(ReportLayout, PrintTimeHasTwoDigitFields) {
    EXPECT_EQ(PrintTimeText(2026, 1, 2, 3, 4, 5), L"2026-01-02 03:04:05");
    EXPECT_EQ(PrintTimeText(2026, 12, 31, 23, 59, 59), L"2026-12-31 23:59:59");
    EXPECT_EQ(PrintTimeText(999, 10, 10, 0, 0, 0), L"0999-10-10 00:00:00");
}

// Nine characters at an average width of 30 take 270, so the left edge is (2479 − 270) / 2 = 1104
// in whole pixels.
TEST(ReportLayout, TitleIsCentredByAverageWidth) {
    EXPECT_EQ(CentredTextLeft({0, 0, 2479, 100}, 9, 30), (2479 - 270) / 2);
    EXPECT_EQ(PageNumberText(12), L"- 12 -");
}
