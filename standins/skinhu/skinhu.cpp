// SkinHu.dll stand-in: the skin engine's two exports over our .she files.
// It checks and keeps the skin; it does not repaint other programs' windows.
#include "she_format.h"

#include <windows.h>

#include <string>

namespace {

struct EngineState {
    bool attached = false;
    SheSkin skin;
    int aero = 0;
};

EngineState g_engine;

std::string ToUtf8(const wchar_t* text) {
    if (!text || !*text)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// Up to kSheMaxSize + 1 bytes, enough to tell a skin from anything larger.
std::string ReadSkinFile(const wchar_t* path) {
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(kSheMaxSize + 1, '\0');
    DWORD read = 0;
    if (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    ::CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// One line per call into the file that OVALO_SKIN_TRACE names, if any.
void Trace(const std::string& line) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"OVALO_SKIN_TRACE", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

} // namespace

extern "C" __declspec(dllexport) int __stdcall SkinH_AttachEx(const wchar_t* file,
                                                              const wchar_t* password) {
    const std::string bytes = file ? ReadSkinFile(file) : std::string{};
    const auto skin = ParseShe(bytes);
    const bool accepted = skin && SheOpensWith(bytes, ToUtf8(password));
    if (accepted) {
        g_engine.skin = *skin;
        g_engine.attached = true;
    }
    Trace("attach " + ToUtf8(file) + (accepted ? " accepted" : " refused"));
    return accepted ? 1 : 0;
}

extern "C" __declspec(dllexport) int __stdcall SkinH_SetAero(int on) {
    g_engine.aero = on;
    Trace("aero " + std::to_string(on));
    return 1;
}
