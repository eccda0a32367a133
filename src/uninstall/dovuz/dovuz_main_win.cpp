// Entry point of Dovuz.
#include "uninstall/dovuz/dovuzapp_win.h"

CDovuzApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return theApp.Run(instance);
}
