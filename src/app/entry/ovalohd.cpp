// Entry point of OvaloHD.
#include "app/veltraapp_win.h"

CVeltraApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return theApp.Run(instance);
}
