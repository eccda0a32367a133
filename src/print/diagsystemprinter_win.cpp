/*
 * Prints a report text on a printer the user picks. SelectPrinter takes the printer's context,
 * measures three fonts at the printer's resolution, lays out header, body and footer, and notes
 * the print time. PrintText breaks the text into lines that fit the body width, pages them and
 * draws each page. PrintText must follow a successful SelectPrinter and releases the context and
 * fonts at its end, so each print needs a new selection. Line breaking works on ANSI bytes,
 * measuring each character with the body font selected in the printer context.
 */
#include "print/diagsystemprinter_win.h"

#include "print/line_breaking.h"
#include "textlib/codepage.h"

#include <commdlg.h>

namespace {

const wchar_t kFontFace[] = L"Arial";

// The height is in printer device units; a zero width lets the font mapper choose the width.
winui::UniqueFont MakeFont(int height, int weight) {
    return winui::UniqueFont(::CreateFontW(
        height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFontFace));
}

// Line height (character height plus external leading) and average width.
TEXTMETRICW MetricsOf(HDC dc, HFONT font) {
    // The font is selected only for the measuring, so the metrics are those of this font.
    winui::ScopedSelect select(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

// Characters measured in the font selected in the printer context; lead bytes
// by the system's ANSI code page, so that a Western text keeps its accented
// letters as characters of one byte.
class CPrinterMeasure final : public ICharMeasure {
  public:
    explicit CPrinterMeasure(HDC dc) : m_dc(dc) {}
    int Width(std::string_view character) override {
        // A character of one or two bytes is widened through the ANSI code page and measured in
        // whatever font the context holds; BreakText selects the body font first.
        const std::wstring wide = ToWideAnsi(std::string(character));
        SIZE size{};
        ::GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }
    bool IsLeadByte(unsigned char byte) const override { return ::IsDBCSLeadByte(byte); }

  private:
    HDC m_dc;
};

void DrawText(HDC dc, int x, int y, const std::wstring& text) {
    ::TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

} // namespace

CDiagSystemPrinter::~CDiagSystemPrinter() = default;

bool CDiagSystemPrinter::SelectPrinter(HWND owner) {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // PD_RETURNDC makes the dialog return a printer context; page range, selection and
    // print-to-file choices are not offered.
    dialog.Flags = PD_RETURNDC | PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
                   PD_USEDEVMODECOPIESANDCOLLATE;
    const BOOL chosen = ::PrintDlgW(&dialog);
    // The dialog hands back its mode and names blocks in global memory; they are not used here and
    // are freed whether or not a printer was chosen.
    if (dialog.hDevMode)
        ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        ::GlobalFree(dialog.hDevNames);
    // Cancel, or a dialog failure, leaves any earlier printer state as it was.
    if (!chosen || !dialog.hDC)
        return false;
    // From here the printer context belongs to m_printer, and Release drops it.
    m_printer.reset(dialog.hDC);
    ::SetMapMode(m_printer.get(), MM_TEXT);

    // MM_TEXT makes one logical unit one device pixel, so page sizes and text metrics share a
    // unit.
    m_metrics.pageWidth = ::GetDeviceCaps(m_printer.get(), HORZRES);
    m_metrics.pageHeight = ::GetDeviceCaps(m_printer.get(), VERTRES);
    // The scale follows the printer's vertical dots per inch and sizes every font.
    m_metrics.scale = PrinterScale(::GetDeviceCaps(m_printer.get(), LOGPIXELSY));
    MeasureFonts();
    // Laid out after MeasureFonts, because the layout reads the line heights just stored in
    // m_metrics.
    m_layout = LayOutReport(m_metrics);

    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // Taken once per selection, so every page of the next print shows the same time.
    m_strPrintTime =
        PrintTimeText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    return true;
}

void CDiagSystemPrinter::MeasureFonts() {
    const int s = m_metrics.scale;
    m_titleFont = MakeFont(FontHeight(kTitlePoints, s), FW_BOLD);
    m_bodyFont = MakeFont(FontHeight(kBodyPoints, s), FW_NORMAL);
    m_footerFont = MakeFont(FontHeight(kFooterPoints, s), FW_NORMAL);
    const TEXTMETRICW title = MetricsOf(m_printer.get(), m_titleFont.get());
    const TEXTMETRICW body = MetricsOf(m_printer.get(), m_bodyFont.get());
    const TEXTMETRICW footer = MetricsOf(m_printer.get(), m_footerFont.get());
    // The average widths let centred and right-aligned texts be placed without measuring them.
    m_metrics.titleLine = title.tmHeight + title.tmExternalLeading;
    m_metrics.titleAverage = title.tmAveCharWidth;
    m_metrics.bodyLine = body.tmHeight + body.tmExternalLeading;
    m_metrics.footerLine = footer.tmHeight + footer.tmExternalLeading;
    m_metrics.footerAverage = footer.tmAveCharWidth;
}

bool CDiagSystemPrinter::PrintText(const std::wstring& text) {
    if (!m_printer)
        return false;
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = m_strTitle.c_str();
    m_nLineCount = BreakText(text);

    bool printed = ::StartDocW(m_printer.get(), &document) > 0;
    if (printed) {
        int page = 0;
        // Pages are numbered from 1, counted as they are drawn.
        for (const PageLines& lines : PaginateLines(m_nLineCount, m_layout, m_metrics)) {
            // Any failing page call stops the loop; the document is then aborted instead of ended.
            if (::StartPage(m_printer.get()) <= 0) {
                printed = false;
                break;
            }
            DrawHeader();
            DrawBody(lines);
            DrawFooter(++page);
            if (::EndPage(m_printer.get()) <= 0) {
                printed = false;
                break;
            }
        }
        if (printed)
            printed = ::EndDoc(m_printer.get()) > 0;
        else
            ::AbortDoc(m_printer.get());
    }
    // Runs on success and failure alike, so the next PrintText returns false until SelectPrinter
    // is called again.
    Release();
    return printed;
}

int CDiagSystemPrinter::BreakText(const std::wstring& text) {
    m_aLines.clear();
    // The body font stays selected for the whole breaking, so CPrinterMeasure measures in it; the
    // width is the body rectangle's.
    winui::ScopedSelect select(m_printer.get(), m_bodyFont.get());
    CPrinterMeasure measure(m_printer.get());
    const int width = m_layout.body.right - m_layout.body.left;
    // The breaker works on bytes, so the text goes narrow for breaking and each line back to wide
    // for drawing.
    for (const std::string& line : BreakIntoLines(ToNarrowAnsi(text), width, measure))
        m_aLines.push_back(ToWideAnsi(line));
    return static_cast<int>(m_aLines.size());
}

void CDiagSystemPrinter::DrawHeader() {
    const PrintRect& header = m_layout.header;
    {
        winui::ScopedSelect select(m_printer.get(), m_titleFont.get());
        // Centred by an estimate from character count and average width, not by the measured
        // width.
        const int x =
            CentredTextLeft(header, static_cast<int>(m_strTitle.size()), m_metrics.titleAverage);
        DrawText(m_printer.get(), x, m_metrics.titleLine, m_strTitle);
    }
    // The rule sits one title line below the title: with a title line of 100, the title is drawn
    // at y 100 and the rule at 200.
    const int y = 2 * m_metrics.titleLine;
    DrawRule(header.left + m_layout.margin, y, header.right - m_layout.margin, y);
}

void CDiagSystemPrinter::DrawBody(const PageLines& lines) {
    winui::ScopedSelect select(m_printer.get(), m_bodyFont.get());
    // Each line advances by the body line height plus the layout's spacing; lines.first and
    // lines.count pick this page's slice of m_aLines.
    int y = m_layout.body.top + kBodyTopGap;
    for (int i = lines.first; i < lines.first + lines.count; ++i) {
        DrawText(m_printer.get(), m_layout.body.left, y, m_aLines[i]);
        y += m_metrics.bodyLine + m_layout.spacing;
    }
}

void CDiagSystemPrinter::DrawFooter(int page) {
    const PrintRect& footer = m_layout.footer;
    const PrintRect& header = m_layout.header;
    // The footer rule spans the same width as the header rule, because it uses the header's edges.
    DrawRule(header.left + m_layout.margin, footer.top, header.right - m_layout.margin, footer.top);
    winui::ScopedSelect select(m_printer.get(), m_footerFont.get());
    // Both footer texts stand two footer lines above the footer's bottom.
    const int y = footer.bottom - 2 * m_metrics.footerLine;
    DrawText(m_printer.get(), footer.left + m_layout.margin, y, m_strPrintTime);
    const std::wstring number = PageNumberText(page);
    // Right-aligned by estimate: a three-character number with average width 40, where
    // footer.right minus margin is 4700, starts at 4580.
    const int x =
        footer.right - m_layout.margin - static_cast<int>(number.size()) * m_metrics.footerAverage;
    DrawText(m_printer.get(), x, y, number);
}

void CDiagSystemPrinter::DrawRule(int x1, int y1, int x2, int y2) {
    // A new pen is made for each rule and held only while its one line is drawn.
    winui::UniquePen pen(::CreatePen(PS_SOLID, kRuleWidth, RGB(0, 0, 0)));
    winui::ScopedSelect select(m_printer.get(), pen.get());
    ::MoveToEx(m_printer.get(), x1, y1, nullptr);
    ::LineTo(m_printer.get(), x2, y2);
}

void CDiagSystemPrinter::Release() {
    // Everything SelectPrinter set up is dropped, the layout included.
    m_titleFont.reset();
    m_bodyFont.reset();
    m_footerFont.reset();
    m_printer.reset();
    m_layout = ReportLayout{};
}
