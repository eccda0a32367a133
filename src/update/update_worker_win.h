// The thread that writes one package into the handheld and reports to the
// package list, which it reaches only by SendMessage.
#pragma once

#include "winui/win32.h"

#include <string>

// Starts the worker for the package at `path`, shown in `row` of `list`;
// false when the thread could not be started. The worker's message boxes are
// owned by `owner`, so that they stay in front of it.
bool StartUpdateWorker(HWND list, int row, const std::wstring& path, HWND owner);
