// The print page: collects the report text that the handheld sends while the
// page is shown, and prints, copies or clears it.
#pragma once

#include "device/report_link.h"
#include "pagehost/hosted_page_win.h"

#include <memory>

class CDiagSystemPrinter;

class CPrintPage : public CHostedPage, private IReportReceiver {
  public:
    enum { IDD = 200 };
    explicit CPrintPage(IPageHost& host);
    ~CPrintPage() override;

    void StartReportLink();
    void StopReportLink();
    void Clear();

    bool PreTranslateMessage(MSG* msg) override;
    // Showing the page starts the report link; leaving it stops the link and
    // empties the report.
    void OnShown(bool shown) override;
    // While the page is shown, the link runs as long as the handheld is there.
    void OnDeviceStateChanged() override;

  protected:
    BOOL OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnCommand(WORD id, WORD code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;

  private:
    void AppendReceivedText();
    void Print();
    void Copy();
    std::wstring ReportText() const;

    // From the report link.
    bool NotifyReportText() override;
    void SetModel(const std::wstring& model) override;

    std::unique_ptr<CDiagSystemPrinter> m_pPrinter;
    CReportLink m_link;
    HWND m_hReport = nullptr;
    bool m_bShown = false;
};
