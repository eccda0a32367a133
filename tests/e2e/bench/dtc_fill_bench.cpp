// Times the search page filling its list with the trouble-code list of the
// configured language, as the program does at start, against reading the
// same list into the tables alone. Run in the installation folder; writes its
// figures to the file named on the command line (a GUI program has no console).
#include "dtc/dtc_list_loader.h"
#include "dtc/searchdtcpage_win.h"
#include "pagehost/page_host.h"
#include "winui/dialog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr UINT kHostTemplate = 100;
constexpr int kRepeats = 5;
constexpr int kLanguage = 0;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Handles what the fill left queued (the one repaint of the list).
void DrainMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

int ListRows(const CSearchDtcPage& page) {
    return ListView_GetItemCount(page.GetDlgItem(IDC_DTC_LIST));
}

struct CTimes {
    double median, min, max;
};

CTimes Repeat(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        const Clock::time_point start = Clock::now();
        run();
        times.push_back(Milliseconds(start));
    }
    std::sort(times.begin(), times.end());
    return {times[kRepeats / 2], times.front(), times.back()};
}

void PrintTimes(FILE* out, const char* what, const CTimes& times) {
    std::fprintf(out, "%s: median %.1f ms (min %.1f, max %.1f)\n", what, times.median, times.min,
                 times.max);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    FILE* out = _wfopen(commandLine, L"w");
    if (!out)
        return 2;
    INITCOMMONCONTROLSEX controls{sizeof(controls), 0xFF};
    ::InitCommonControlsEx(&controls);

    CDialog host(kHostTemplate);
    if (!host.Create(kHostTemplate, nullptr))
        return 1;
    NullPageHost pageHost;
    CSearchDtcPage page(pageHost);
    const Clock::time_point start = Clock::now();
    if (!page.Create(CSearchDtcPage::IDD, &host))
        return 1;
    // As the settings page has it done at start.
    page.LoadDtcDatabase(kLanguage);
    page.MoveWindow(host.GetClientRect());
    page.ShowWindow(SW_SHOW);
    DrainMessages();
    std::fprintf(out, "page created, first fill and paint: %.1f ms\n", Milliseconds(start));

    PrintTimes(out, "tables alone", Repeat([] {
                   CDtcDatabase database;
                   ::LoadDtcDatabase(kLanguage, database, {});
               }));
    PrintTimes(out, "tables and list, emptied first", Repeat([&page] {
                   page.LoadDtcDatabase(kLanguage);
                   ::UpdateWindow(page.GetDlgItem(IDC_DTC_LIST));
                   DrainMessages();
               }));
    std::fprintf(out, "list rows: %d\n", ListRows(page));
    std::fclose(out);
    return ListRows(page) > 0 ? 0 : 1;
}
