#include "app/veltradlg_win.h"

#include "app/resource.h"

CVeltraDlg::CVeltraDlg() : CDialog(IDD_OVALOHD_DIALOG) {}

BOOL CVeltraDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}
