# Wine settings shared by the rig. Sourced, not run.
# OVALO_WINE picks the Wine: wine64 (default) runs the x86_64 build; wine32
# runs the PE32 build under the 32-bit Wine that scripts/setup-wine32 prepared.
if [ "${OVALO_WINE:-wine64}" == wine32 ]; then
  wine32_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/wine32" && pwd)
  export WINE="$wine32_dir/wine"
  export WINESERVER="$wine32_dir/wineserver"
  unset WINELOADER WINEARCH
else
  export WINE=/usr/lib/wine/wine64
  export WINELOADER=/usr/lib/wine/wine64
  export WINESERVER=/usr/lib/wine/wineserver64
  export WINEARCH=win64
fi
export WINEDEBUG=${WINEDEBUG:--all}
# No menu builder, no Mono or Gecko prompts, and no debugger: a crash ends the
# program instead of waiting in winedbg.
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml,winedbg.exe=d"
