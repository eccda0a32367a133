#!/usr/bin/env bash
# Makes the ready test prefix that every end-to-end test copies:
# fonts, virtual desktop, real user folders, no menu builder.
# Usage: make-prefix.sh PREFIX_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

target=$(realpath -m "$1")
stamp="$target/.ready"
[ -f "$stamp" ] && exit 0

rm -rf "$target"
mkdir -p "$(dirname "$target")"
export WINEPREFIX="$target"
log="$target.log"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$target.display" >"$log.xvfb" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$target.display"' EXIT
for _ in $(seq 100); do
  [ -s "$target.display" ] && break
  sleep 0.05
done
export DISPLAY=":$(cat "$target.display")"

"$WINE" wineboot -i >>"$log" 2>&1

# Shortcuts must land inside the prefix, not in the host's home.
for link in "$target"/drive_c/users/*/*; do
  if [ -L "$link" ]; then
    rm "$link"
    mkdir -p "$link"
  fi
done

cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
   /usr/share/wine/fonts/marlett.ttf "$target/drive_c/windows/Fonts/"

reg="$target/rig-settings.reg"
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"
REG
"$WINE" regedit /S "$reg" >>"$log" 2>&1
rm -f "$reg"
# Wait for the server to flush the registry before anyone copies the prefix.
"$WINESERVER" -w
touch "$stamp"
