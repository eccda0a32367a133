// Prints a plain text on a Windows printer as numbered pages: a centred bold
// title with a rule under it, the text broken into lines of the page width,
// and a footer with a rule, the print date and time and the page number.
// Calling order: SetTitle, SelectPrinter, and PrintText only when that
// returned true.
#pragma once

#include "print/report_layout.h"
#include "winui/handles.h"

#include <windows.h>

#include <string>
#include <vector>

class CDiagSystemPrinter {
  public:
    CDiagSystemPrinter() = default;
    CDiagSystemPrinter(const CDiagSystemPrinter&) = delete;
    CDiagSystemPrinter& operator=(const CDiagSystemPrinter&) = delete;
    virtual ~CDiagSystemPrinter();

    void SetTitle(const std::wstring& title) { m_strTitle = title; }
    // Shows the print dialog (whole document only) over owner and prepares
    // the chosen printer; false when the user cancelled.
    bool SelectPrinter(HWND owner = nullptr);
    // Prints with the prepared printer and releases it; true when the whole
    // document was printed and ended.
    bool PrintText(const std::wstring& text);

  private:
    void MeasureFonts();
    int BreakText(const std::wstring& text);
    void DrawHeader();
    void DrawBody(const PageLines& lines);
    void DrawFooter(int page);
    void DrawRule(int x1, int y1, int x2, int y2);
    void Release();

    winui::UniqueFont m_titleFont;
    winui::UniqueFont m_bodyFont;
    winui::UniqueFont m_footerFont;
    PrinterMetrics m_metrics;
    ReportLayout m_layout;
    winui::UniqueDc m_printer;
    std::wstring m_strPrintTime;
    std::wstring m_strTitle;
    int m_nLineCount = 0;
    std::vector<std::wstring> m_aLines;
};
