// Resource numbers of the main program.
#pragma once

#define IDD_OVALOHD_DIALOG 102
#define IDC_STATUS_LINE 1018
#define IDC_NOTICE_LINE 1019
#define IDC_DEVICE_STATE 1029
#define IDC_PICTURE_PLACE 1038

// Caption buttons, created by the main window.
#define IDC_CLOSE_BUTTON 10087
#define IDC_MINIMIZE_BUTTON 10088
