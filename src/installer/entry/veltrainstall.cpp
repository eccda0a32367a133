// Entry point of VeltraInstall.
#include "installer/veltrainstallapp_win.h"

CVeltraInstallApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return theApp.Run(instance);
}
