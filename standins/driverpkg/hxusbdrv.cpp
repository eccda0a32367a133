// Stand-in for the USB driver package installers: shows nothing and ends.
// When OVALO_DRIVERPKG_LOG names a file, the program appends its own name to
// it, so that a test can tell that the installer started it.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t log[MAX_PATH];
    DWORD length = ::GetEnvironmentVariableW(L"OVALO_DRIVERPKG_LOG", log, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 0;
    wchar_t self[MAX_PATH];
    DWORD selfLength = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    HANDLE file = ::CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    char line[MAX_PATH * 3 + 2];
    int bytes = ::WideCharToMultiByte(CP_UTF8, 0, self, static_cast<int>(selfLength), line,
                                      MAX_PATH * 3, nullptr, nullptr);
    line[bytes++] = '\n';
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(bytes), &written, nullptr);
    ::CloseHandle(file);
    return 0;
}
