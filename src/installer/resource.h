// Resource identifiers of VeltraInstall.
#pragma once

// Loaded by the main dialog as both its big and small window icon.
#define IDR_MAINFRAME 128
#define IDD_VELTRAINSTALL_DIALOG 102
#define IDD_INSTALL_COPY 131
#define IDR_PAYLOAD 133
#define IDB_PROGRESS_SKIN 153
#define IDC_COPY_PROGRESS 1005
