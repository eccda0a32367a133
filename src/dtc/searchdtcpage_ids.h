// Resource numbers of the trouble-code search page.
#pragma once

#define IDD_SEARCH_DTC_PAGE 130
#define IDC_DTC_LIST 1001
#define IDC_DTC_BOX 1030
