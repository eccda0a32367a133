// Times programs from process start to their first painted main window:
//   startup_bench OUTPUT REPEATS PROGRAM [PROGRAM...]
// Each program is started REPEATS times from the current directory. Its start
// counts as done once it shows a top-level dialog, every page it creates as a
// child dialog exists, and no window of it has anything left to paint. The
// figures go to OUTPUT (a GUI program has no console).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTimeoutMs = 60000;

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindDialogOfProcess(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    if (pid == search->pid && ::IsWindowVisible(wnd) && std::wstring(name) == L"#32770") {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

struct Pending {
    int dialogs = 0;
    bool paint = false;
};

BOOL CALLBACK CheckChild(HWND child, LPARAM param) {
    auto* pending = reinterpret_cast<Pending*>(param);
    wchar_t name[16] = {};
    ::GetClassNameW(child, name, 16);
    if (std::wstring(name) == L"#32770")
        ++pending->dialogs;
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE))
        pending->paint = true;
    return TRUE;
}

// True once the window has answered a message (its start-up code has run)
// and neither it nor a visible child waits to be painted.
bool Painted(HWND wnd, int pages) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result))
        return false;
    if (::GetUpdateRect(wnd, nullptr, FALSE))
        return false;
    Pending pending;
    ::EnumChildWindows(wnd, CheckChild, reinterpret_cast<LPARAM>(&pending));
    return pending.dialogs >= pages && !pending.paint;
}

// Milliseconds to the first painted window, or a negative value on failure.
double TimeStart(const std::wstring& program, int pages) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + program + L"\"";
    const Clock::time_point start = Clock::now();
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return -1;
    double elapsed = -1;
    while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kTimeoutMs) {
        Search search{process.dwProcessId, nullptr};
        ::EnumWindows(FindDialogOfProcess, reinterpret_cast<LPARAM>(&search));
        if (search.found && Painted(search.found, pages)) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        ::Sleep(1);
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return elapsed;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc < 4)
        return 2;
    FILE* out = _wfopen(argv[1], L"w");
    if (!out)
        return 2;
    const int repeats = std::max(1, _wtoi(argv[2]));
    int status = 0;
    std::vector<double> medians;
    for (int i = 3; i < argc; ++i) {
        const std::wstring program = argv[i];
        // The main program counts as started once its six pages exist.
        const int pages = program == L"OvaloHD.exe" ? 6 : 0;
        std::vector<double> times;
        for (int run = 0; run < repeats; ++run) {
            const double ms = TimeStart(program, pages);
            if (ms < 0) {
                status = 1;
                break;
            }
            times.push_back(ms);
        }
        if (times.empty()) {
            std::fprintf(out, "%ls: did not start\n", program.c_str());
            medians.push_back(0);
            continue;
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        medians.push_back(median);
        std::fprintf(out,
                     "%ls: first painted window median %.1f ms (min %.1f, max %.1f, %zu runs)\n",
                     program.c_str(), median, times.front(), times.back(), times.size());
    }
    if (medians.size() >= 2 && medians[1] > 0)
        std::fprintf(out, "ratio %ls / %ls: %.2f\n", argv[3], argv[4], medians[0] / medians[1]);
    std::fclose(out);
    ::LocalFree(argv);
    return status;
}
