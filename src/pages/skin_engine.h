// The skin engine SkinHu.dll, linked at load time: OvaloHD does not start
// without it.
#pragma once

extern "C" {
__declspec(dllimport) int __stdcall SkinH_AttachEx(const wchar_t* file, const wchar_t* password);
__declspec(dllimport) int __stdcall SkinH_SetAero(int on);
}
