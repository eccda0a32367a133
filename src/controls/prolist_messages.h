// The progress list's protocol: messages a transfer worker sends to the list
// (SendMessage), so the list has handled each one when the call returns.
#pragma once

#define UM_LIST_PROGRESS 0x753 // wParam row, lParam percent 0 to 100
#define UM_LIST_STATUS 0x754   // wParam row, lParam const std::wstring* status text
#define UM_LIST_MARK 0x755     // wParam 0, lParam row
#define UM_LIST_FAILED 0x756   // wParam 0, lParam 0
#define UM_LIST_DONE 0x757     // wParam 0, lParam 0
#define UM_LIST_UNCHECK 0x758  // wParam 0, lParam row
