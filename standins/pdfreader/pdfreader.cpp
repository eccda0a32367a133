// "PDF Reader.exe": a stand-in for the outside document viewer. It opens the
// document named by its first argument (relative to the current folder, as
// the manual page passes it) and shows its file name, its number of pages and
// the command line it was started with, so that a test can read them.
#include "pdf_pages.h"

#include <windows.h>
// (keep after windows.h)
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kDialog = 100;
constexpr int kIdFileName = 1001;
constexpr int kIdPages = 1002;
constexpr int kIdCommandLine = 1003;

struct Document {
    std::wstring fileName;
    std::wstring pages;
};

std::wstring FirstArgument() {
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring first = args && count > 1 ? args[1] : L"";
    ::LocalFree(args);
    return first;
}

Document Open(const std::wstring& path) {
    if (path.empty())
        return {L"(none)", L"no document given"};
    const size_t slash = path.find_last_of(L"\\/");
    Document document{slash == std::wstring::npos ? path : path.substr(slash + 1), {}};
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        document.pages = L"cannot open the document";
        return document;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const int pages = CountPdfPages(bytes);
    document.pages = pages < 0 ? L"not a PDF document" : std::to_wstring(pages);
    return document;
}

INT_PTR CALLBACK ViewerProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto* document = reinterpret_cast<const Document*>(lp);
        ::SetDlgItemTextW(dialog, kIdFileName, document->fileName.c_str());
        ::SetDlgItemTextW(dialog, kIdPages, document->pages.c_str());
        ::SetDlgItemTextW(dialog, kIdCommandLine, ::GetCommandLineW());
        ::SetWindowTextW(dialog, (document->fileName + L" - PDF Reader").c_str());
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            ::EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    const Document document = Open(FirstArgument());
    ::DialogBoxParamW(instance, MAKEINTRESOURCEW(kDialog), nullptr, ViewerProc,
                      reinterpret_cast<LPARAM>(&document));
    return 0;
}
