# Wine settings shared by the rig. Sourced, not run.
# Only the 64-bit loader runs on our machines; the test programs are x86_64.
export WINE=/usr/lib/wine/wine64
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
export WINEARCH=win64
