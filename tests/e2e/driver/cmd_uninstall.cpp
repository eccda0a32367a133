// Stand-ins and checks for the uninstaller's tests: processes by image name,
// shortcuts, special folders, files held open, programs started the way the
// system starts them.
#include "command.h"

#include "winui/handles.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cwctype>
#include <vector>

namespace {

bool SameName(std::wstring a, std::wstring b) {
    for (auto* text : {&a, &b})
        for (auto& c : *text)
            c = static_cast<wchar_t>(std::towupper(c));
    return a == b;
}

std::vector<DWORD> ProcessesNamed(const std::wstring& name) {
    std::vector<DWORD> ids;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry)) {
        if (SameName(entry.szExeFile, name))
            ids.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(snapshot);
    return ids;
}

// sleep MS: does nothing for that long; copies of the driver stand in for
// other programs by their file name.
int StandIn(const Args& args) {
    ::Sleep(static_cast<DWORD>(Number(args.size() > 1 ? args[1] : L"600000")));
    return 0;
}

// processes NAME: how many processes with that image name run (any letter case).
int Processes(const Args& args) {
    if (args.size() < 2)
        return 2;
    Print(std::to_wstring(ProcessesNamed(args[1]).size()));
    return 0;
}

// wait-no-process NAME [TIMEOUT]: until no process with that image name runs.
int WaitNoProcess(const Args& args) {
    if (args.size() < 2)
        return 2;
    const DWORD start = ::GetTickCount();
    while (!ProcessesNamed(args[1]).empty()) {
        if (::GetTickCount() - start > Timeout(args, 2))
            return 1;
        ::Sleep(50);
    }
    return 0;
}

// end-process NAME: ends every process with that image name.
int EndProcess(const Args& args) {
    if (args.size() < 2)
        return 2;
    for (DWORD id : ProcessesNamed(args[1])) {
        winui::UniqueKernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, id));
        if (process)
            ::TerminateProcess(process.get(), 0);
    }
    return 0;
}

// special-folder desktop|programs|temp: the folder's path.
int SpecialFolder(const Args& args) {
    if (args.size() < 2)
        return 2;
    wchar_t path[MAX_PATH] = {};
    if (args[1] == L"temp") {
        ::GetTempPathW(MAX_PATH, path);
    } else {
        const int id = args[1] == L"desktop" ? CSIDL_DESKTOPDIRECTORY : CSIDL_PROGRAMS;
        if (FAILED(::SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path)))
            return 1;
    }
    Print(path);
    return 0;
}

// make-shortcut FILE TARGET [WORKDIR]: saves a shell link, making its folder.
int MakeShortcut(const Args& args) {
    if (args.size() < 3)
        return 2;
    const std::wstring& file = args[1];
    const std::wstring folder = file.substr(0, file.rfind(L'\\'));
    ::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    bool saved = false;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
        link->SetPath(args[2].c_str());
        if (args.size() > 3)
            link->SetWorkingDirectory(args[3].c_str());
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            saved = SUCCEEDED(persist->Save(file.c_str(), TRUE));
            persist->Release();
        }
        link->Release();
    }
    ::CoUninitialize();
    return saved ? 0 : 1;
}

// shortcut-target FILE: the target path and working folder of a shell link, on two lines.
int ShortcutTarget(const Args& args) {
    if (args.size() < 2)
        return 2;
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    int result = 1;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            wchar_t target[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            if (SUCCEEDED(persist->Load(args[1].c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
                SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH))) {
                Print(target);
                Print(folder);
                result = 0;
            }
            persist->Release();
        }
        link->Release();
    }
    ::CoUninitialize();
    return result;
}

// shell-open FILE [PARAMETERS]: starts a program through the shell, hidden,
// as the uninstaller starts its helper.
int ShellOpen(const Args& args) {
    if (args.size() < 2)
        return 2;
    const wchar_t* parameters = args.size() > 2 ? args[2].c_str() : nullptr;
    const auto started = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", args[1].c_str(), parameters, nullptr, SW_HIDE));
    return started > 32 ? 0 : 1;
}

// start COMMAND-LINE [FOLDER]: starts a program with exactly that command
// line, as the list of installed programs runs an uninstall string, and
// prints its process id.
int Start(const Args& args) {
    if (args.size() < 2)
        return 2;
    std::wstring line = args[1];
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          args.size() > 2 ? args[2].c_str() : nullptr, &startup, &process))
        return 1;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    Print(std::to_wstring(process.dwProcessId));
    return 0;
}

// wait-exit PID [TIMEOUT]: until that process has ended.
int WaitExit(const Args& args) {
    if (args.size() < 2)
        return 2;
    winui::UniqueKernelHandle process(
        ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(Number(args[1]))));
    if (!process)
        return 0;
    return ::WaitForSingleObject(process.get(), Timeout(args, 2)) == WAIT_OBJECT_0 ? 0 : 1;
}

// hold FILE [MS]: keeps a file open without sharing, as a program using it does.
int Hold(const Args& args) {
    if (args.size() < 2)
        return 2;
    winui::UniqueKernelHandle file(::CreateFileW(args[1].c_str(), GENERIC_READ, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return 1;
    }
    ::Sleep(static_cast<DWORD>(Number(args.size() > 2 ? args[2] : L"600000")));
    return 0;
}

const CommandRegistration kCommands[] = {
    {L"sleep", StandIn},
    {L"wait-exit", WaitExit},
    {L"processes", Processes},
    {L"wait-no-process", WaitNoProcess},
    {L"end-process", EndProcess},
    {L"special-folder", SpecialFolder},
    {L"make-shortcut", MakeShortcut},
    {L"shortcut-target", ShortcutTarget},
    {L"shell-open", ShellOpen},
    {L"start", Start},
    {L"hold", Hold},
};

} // namespace
