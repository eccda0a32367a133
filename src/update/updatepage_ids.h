// Resource numbers of the update page.
#pragma once

#define IDD_UPDATE_PAGE 129
#define IDC_PACKAGE_LIST 1003
