#!/usr/bin/env bash
# The installer in a fresh prefix: quitting, a whole installation checked
# against the packer's list, a second run over it, a hostile payload, and the
# installed program started from the desktop shortcut.
source "$(dirname "$0")/rig/lib.sh"
rig_begin installer

list="$OVALO_WIN_BIN/../payload.list"
[ -s "$list" ] || rig_fail "no payload list at $list"
installer="$T/VeltraInstall.exe"
cp "$OVALO_WIN_BIN/VeltraInstall.exe" "$installer"
strip="title=ovalo"
# The driver package stand-ins note their start here.
export OVALO_DRIVERPKG_LOG='C:\driverpkg.log'
driver_log="$WINEPREFIX/drive_c/driverpkg.log"

start_installer() {
  local exe=${1:-$installer}
  (cd "$T" && exec "$WINE" "$exe" >>"$ART/wine.log" 2>&1) &
  INSTALLER_PID=$!
}

# Waits for the installer to end by itself; prints the seconds it took.
wait_installer() {
  local started=$1
  for _ in $(seq 600); do
    kill -0 "$INSTALLER_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$INSTALLER_PID" 2>/dev/null && rig_fail "installer did not end"
  echo "$(($(date +%s%N) / 1000000 - started))"
}

programs=$(drv folder 2) || rig_fail "no programs folder"
desktop=$(drv folder 16) || rig_fail "no desktop folder"
menu_link="$programs\\Tavrin\\OvaloZP75\\OvaloHD.lnk"
menu_uninstall="$programs\\Tavrin\\OvaloZP75\\Uninstall.lnk"
desktop_link="$desktop\\OvaloHD.lnk"

# Quit question: No changes nothing, Yes ends at once and registers nothing.
start_installer
drv wait-window "$strip" >/dev/null || rig_fail "no installer strip"
drv post "$strip" 0x10 0 0
expect_eq "$(drv box)" $'Confirm\nAre you sure to quit the install of OvaloZP75 ?'
rig_shot quit-question
drv answer 7
drv wait-no-window box || rig_fail "question stayed"
expect_eq "$(drv count-windows "$strip")" 1 "strip after No"
drv post "$strip" 0x10 0 0
drv answer 6 || rig_fail "no question the second time"
drv wait-no-window "$strip" 5000 || rig_fail "strip stayed after Yes"
wait_installer "$(($(date +%s%N) / 1000000))" >/dev/null
drv uninstall-entry >/dev/null && rig_fail "uninstall entry after quitting"
for link in "$menu_link" "$menu_uninstall" "$desktop_link"; do
  drv link "$link" >/dev/null && rig_fail "shortcut $link after quitting"
done

# A whole installation over what the quit left behind.
started=$(($(date +%s%N) / 1000000))
start_installer
drv wait-window "$strip" >/dev/null || rig_fail "no installer strip"
rig_shot extracting
sleep 4
rig_shot climbing
took=$(wait_installer "$started")
echo "installation took ${took} ms"

check_tree() {
  local files=0 entry source
  while IFS=$'\t' read -r entry source; do
    local installed="$INSTALL_DIR/${entry#OvaloZP75/}"
    cmp -s "$installed" "$source" || rig_fail "$entry differs from $source"
    expect_eq "$(date -r "$installed" '+%F %H:%M')" "2019-04-14 12:00" "time of $entry"
    files=$((files + 1))
  done <"$list"
  expect_eq "$(find "$INSTALL_DIR" -type f | wc -l)" "$files" "files installed"
}
check_tree

size_kb=$(cut -f2 "$list" | while read -r source; do stat -c %s "$source"; done |
  awk '{ bytes += $1 } END { print int((bytes + 1023) / 1024) }')
expected_entry="DisplayIcon=$INSTALL_WIN\\OvaloHD.exe
UninstallString=\"$INSTALL_WIN\\Uninstall.exe\"
DisplayVersion=1.00
DisplayName=OvaloZP75
Publisher=Tavrin
InstallLocation=$INSTALL_WIN
EstimatedSize=$size_kb
NoModify=1
NoRepair=1"
# The registry lists values by name, not in the order they were written.
expected_entry=$(sort <<<"$expected_entry")
expect_eq "$(drv uninstall-entry | sort)" "$expected_entry" "uninstall entry"

expect_eq "$(drv link "$menu_link")" "$INSTALL_WIN\\OvaloHD.exe
$INSTALL_WIN
Launch OvaloZP75" "Start-menu program shortcut"
expect_eq "$(drv link "$menu_uninstall")" "$INSTALL_WIN\\Uninstall.exe
$INSTALL_WIN
Uninstall OvaloZP75" "Start-menu uninstall shortcut"
desktop_target=$(drv link "$desktop_link") || rig_fail "no desktop shortcut"
expect_eq "$desktop_target" "$(drv link "$menu_link")" "desktop shortcut"
drv link "$desktop\\Uninstall.lnk" >/dev/null && rig_fail "uninstall shortcut on the desktop"

# A 64-bit program is no 32-bit program on 64-bit Windows: the x86 package.
grep -q 'hxUSBDrv(x86).exe' "$driver_log" 2>/dev/null || rig_fail "driver package not started"

# A second run replaces files, also a newer one, and rewrites the key.
echo "changed" >"$INSTALL_DIR/version.txt"
touch -d '2030-01-01' "$INSTALL_DIR/version.txt" "$INSTALL_DIR/OvaloHD.exe"
"$WINE" reg delete 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\OvaloZP75' /v Publisher /f \
  /reg:32 >>"$ART/wine.log" 2>&1 || true
"$WINE" reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\OvaloZP75' /v DisplayName /d old /f \
  /reg:32 >>"$ART/wine.log" 2>&1 || true
start_installer
wait_installer "$(($(date +%s%N) / 1000000))" >/dev/null
check_tree
expect_eq "$(drv uninstall-entry | sort)" "$expected_entry" "uninstall entry after the second run"

# A hostile payload writes nothing outside the installation root.
python3 - "$T/hostile.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name in ["../../evil-parent.txt", "OvaloZP75/../../../evil-deep.txt", "..\\..\\evil-back.txt",
                 "C:\\evil-drive.txt", "C:evil-relative.txt", "/evil-root.txt", "\\\\server\\share\\evil-unc.txt",
                 "OvaloZP75/./evil-dot.txt"]:
        z.writestr(name, "evil")
PY
cp "$installer" "$T/hostile.exe"
drv set-resource "Z:$T/hostile.exe" ZIP 133 "Z:$T/hostile.zip" || rig_fail "could not swap the payload"
start_installer "$T/hostile.exe"
wait_installer "$(($(date +%s%N) / 1000000))" >/dev/null
root="$WINEPREFIX/drive_c/Program Files/Tavrin"
expect_eq "$(find "$WINEPREFIX" "$T" -name 'evil-*' | grep -v -F "$root/" | wc -l)" 0 "hostile entries outside"
expect_eq "$(find "$root" -name 'evil-*' | wc -l)" 8 "hostile entries inside"

# A payload that cannot be read: a clear message, and the installer ends.
printf 'not a zip archive' >"$T/broken.zip"
cp "$installer" "$T/broken.exe"
drv set-resource "Z:$T/broken.exe" ZIP 133 "Z:$T/broken.zip" || rig_fail "could not swap the payload"
start_installer "$T/broken.exe"
expect_eq "$(drv box)" $'OvaloZP75\nThe installation data inside this program cannot be read. Nothing was installed.'
rig_shot broken-payload
drv answer 1
wait_installer "$(($(date +%s%N) / 1000000))" >/dev/null

# The installed program from the desktop shortcut's target and working folder.
expect_eq "$(echo "$desktop_target" | sed -n 2p)" "$INSTALL_WIN" "working folder"
rig_start OvaloHD.exe
drv wait-window exe=OvaloHD.exe >/dev/null || rig_fail "installed program did not open"
rig_shot installed-program
echo "installer: passed"
