// The update worker's call on Windows: writes the package at `path` into the
// handheld, reporting to `list`, the update page's package list, for `row`.
// 0 when written, -1 otherwise (the user has been told why where due).
#pragma once

#include <windows.h>

#include <string>

// Its message boxes are owned by `owner`.
int TransferPackage(HWND list, const std::wstring& path, int row, HWND owner);
