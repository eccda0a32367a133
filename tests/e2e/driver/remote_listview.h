// Reading a list-view control of another process. List-view messages carry
// pointers that the system does not copy between processes, so the structure
// and the text buffer are placed in the owner's memory.
#pragma once

#include "winui/win32.h"

#include <string>

std::wstring RemoteListItemText(HWND list, int row, int column);
std::wstring RemoteListColumnHeading(HWND list, int column);
// Bounds of a cell (LVIR_BOUNDS), in the list's client coordinates.
RECT RemoteListSubItemRect(HWND list, int row, int column);
// Sets an item's state as the user would, so the owner hears LVN_ITEMCHANGED.
// Returns once the list has handled it or after waitMs, whichever is first:
// the owner may answer the change with a modal box.
bool RemoteListSetItemState(HWND list, int row, UINT state, UINT mask, DWORD waitMs);
