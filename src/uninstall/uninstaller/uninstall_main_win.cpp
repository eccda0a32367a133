// Entry point of Uninstall.
#include "uninstall/uninstaller/uninstallapp_win.h"

CUninstallApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return theApp.Run(instance);
}
